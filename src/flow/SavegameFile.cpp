/*
 * Saves, loads and deletes savegames through the host's store, whose promises carry the outcome to
 * handlers that tell the host about failures. A load that can't decode or read its file tries to
 * move it aside; if that fails, the name goes into a set that saving checks before it writes. A
 * successful delete takes the name out again. Loading settles the damaged file's fate before it
 * hands over its result, because the receiver may save a new game at once.
 */
#include "flow/SavegameFile.h"

#include "core/logging/Logger.h"
#include "engine/base/Log.h"
#include "engine/formats/NrbfGraph.h"
#include "flow/SaveGameSerializer.h"

#include <sstream>

namespace Brakk::Game {

using namespace Platform::Commons;
using Platform::Logging::Logger;
using Platform::Promises::IPromise;
using Platform::Promises::Nothing;
using Platform::Promises::Promise;
using Platform::Promises::PromisePtr;

namespace {

using Result = std::shared_ptr<SaveGameData>;

// A view, not a copy: the string must outlive it.
std::span<const std::byte> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}

}  // namespace

bool SavegameFile::SaveSaveGame(SaveGameData& data, std::function<void()> onSaveGame) {
    return SaveSaveGame(ProperSaveGameFileName, data, std::move(onSaveGame));
}

// The steps run from the record to the store, so a record that can't be serialized never touches
// the file. The callback runs only after a successful write, not when this returns false early.
bool SavegameFile::SaveSaveGame(const std::string& fileName, SaveGameData& data,
                                std::function<void()> onSaveGame) {
    ISavegameStorage* storage = mHost.SavegameStorage();
    if (!mHost.IsReady() || !storage) return false;
    // Both are set before serializing, so the bytes contain them. They stay changed in the
    // caller's record even if the save is then refused.
    data.SaveTime = LocalNow();
    data.UpdateLastPlayedLevel();
    std::vector<std::byte> bytes;
    try {
        bytes = SaveGameSerializer::SerializeToByteArray(data);
    } catch (const std::exception& error) {
        Engine::Log::Error("SaveGameData: failed to serialize data: {}", error.what());
        return false;
    }
    if (IsHeldBack(fileName)) {
        Logger::Default()->Warning(
            "[PlatformController] Savegame '{0}' not written: its unreadable file is kept.", fileName);
        return false;
    }
    MemoryStream stream(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    StorageParams request{fileName, Extension, "Savegame", "", "", "", ""};
    auto written = storage->Write(request, stream, StorageOperationFlags::DisableCorruptMsg);
    written->Then([onSaveGame = std::move(onSaveGame)](IPromise<Nothing>&) {
        if (onSaveGame) onSaveGame();
    });
    // The handler uses this object, which must therefore outlive a pending write.
    written->OnError([this](IPromise<Nothing>& failed) {
        Logger::Default()->Warning("[PlatformController] Cannot write savegane.");
        mHost.HandlePlatformError(ErrorOf(failed.Error(), PlatformError::SavegameError));
    });
    // A write still under way counts as success. If it fails later, only the error handler above
    // hears of it.
    return !(written->HasFinished() && written->Error());
}

PromisePtr<Result> SavegameFile::LoadSaveGame() {
    return LoadSaveGame(ProperSaveGameFileName);
}

// A null promise means there was nothing to try; a promise with a null record means the bytes did
// not decode.
PromisePtr<Result> SavegameFile::LoadSaveGame(const std::string& fileName) {
    ISavegameStorage* storage = mHost.SavegameStorage();
    if (!mHost.IsReady() || !storage || !storage->Exists(fileName, Extension)) return nullptr;
    auto result = Promise<Result>::Create();
    try {
        auto read = storage->Read(fileName, Extension, StorageOperationFlags::DisableCorruptMsg);
        read->Then([this, fileName, result](IPromise<ReadStream>& done) {
            std::string bytes = ReadAll(done.Value());
            // Stays null if decoding throws, and is passed on as null below.
            Result data;
            try {
                data = std::make_shared<SaveGameData>(
                    SaveGameSerializer::DeserializeFromByteArray(AsBytes(bytes)));
            } catch (const Engine::Formats::NrbfError& error) {
                Engine::Log::Error("SaveGameData: failed to deserialize data: {}", error.what());
                // The caller replaces an undecodable savegame with a new game: the player is told, and
                // the file is moved aside first, or kept.
                mHost.HandlePlatformError(PlatformError::LoadgameError);
                if (!MoveAsideDamagedFile(*mHost.SavegameStorage(), fileName, Extension)) HoldBack(fileName);
            }
            // Set only after the file has been moved or held back: UserDataController answers a
            // null record by saving a default game under the same name.
            if (!result->HasFinished()) result->Set(std::move(data));
        });
        read->OnError([this, fileName, result](IPromise<ReadStream>& failed) {
            FailedRead(fileName, failed.Error(), result);
        });
    } catch (const std::exception& error) {
        Logger::Default()->Warning("{0}", Core::ErrorText(error));
        // Once the result is set, a later exception is only logged; the file is not treated as
        // unreadable.
        if (!result->HasFinished()) FailedRead(fileName, Core::ToError(error), result);
    }
    return result;
}

// Ends a load whose file could not be read. Unlike the decoding failure, it yields a default
// record instead of null.
void SavegameFile::FailedRead(const std::string& fileName, const Core::ErrorPtr& error,
                              const std::shared_ptr<Promise<Result>>& result) {
    mHost.HandlePlatformError(ErrorOf(error, PlatformError::LoadgameError));
    // The file cannot be read: it is moved aside, whole, so that a new game can be saved; when even that
    // fails it stays where it is and is not written over.
    ISavegameStorage* storage = mHost.SavegameStorage();
    // Having no store counts as a failed move, so the name is held back then too.
    if (!storage || !MoveAsideDamagedFile(*storage, fileName, Extension)) HoldBack(fileName);
    if (!result->HasFinished()) result->Set(std::make_shared<SaveGameData>());
}

void SavegameFile::HoldBack(const std::string& fileName) {
    mHeldBack.insert(fileName);
    Logger::Default()->Warning(
        "[PlatformController] Savegame '{0}' cannot be moved aside; it is kept and not overwritten.",
        fileName);
}

void SavegameFile::DeleteSaveGame(std::function<void()> onDeleteGame) {
    DeleteSaveGame(ProperSaveGameFileName, std::move(onDeleteGame));
}

void SavegameFile::DeleteSaveGame(const std::string& fileName, std::function<void()> onDeleteGame) {
    ISavegameStorage* storage = mHost.SavegameStorage();
    if (!mHost.IsReady() || !storage) return;
    auto deleted = storage->Delete(fileName, Extension);
    // The hold is lifted before the callback runs, so a save started from the callback is
    // accepted. A failed delete leaves the hold in place.
    deleted->Then([this, fileName, onDeleteGame = std::move(onDeleteGame)](IPromise<Nothing>&) {
        mHeldBack.erase(fileName);
        if (onDeleteGame) onDeleteGame();
    });
    deleted->OnError([this](IPromise<Nothing>& failed) {
        mHost.HandlePlatformError(ErrorOf(failed.Error(), PlatformError::DeleteError));
    });
}

// Looks for the standard name only and doesn't ask whether the host is ready, which LoadSaveGame
// does.
bool SavegameFile::DoesSaveGameExist() {
    ISavegameStorage* storage = mHost.SavegameStorage();
    return storage && storage->Exists(ProperSaveGameFileName, Extension);
}

}  // namespace Brakk::Game
