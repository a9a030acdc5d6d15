/*
 * Loads the settings as UTF-16 JSON through the host's store and falls back to defaults when there
 * is no usable text. The ways through a load meet in HandleOptionsLoaded, which either parses the
 * text or, for an empty one, creates defaults and saves them. A damaged file goes through
 * KeepDamagedFile first, which sets the hold flag that SaveOptions obeys. ToBytes and FromBytes
 * convert between the UTF-8 used in memory and the file's encoding.
 */
#include "flow/SettingsFile.h"

#include "core/logging/Logger.h"

#include "engine/base/Utf8.h"

#include <sstream>

namespace Brakk::Game {

using namespace Platform::Commons;
using Platform::Logging::Logger;
using Platform::Promises::IPromise;
using Platform::Promises::Nothing;
using Platform::Promises::Promise;
using Platform::Promises::PromisePtr;

namespace {

// Low byte first: 0x20AC is written as AC 20.
void AppendUnit(std::string& out, std::uint16_t unit) {
    out.push_back(static_cast<char>(unit & 0xff));
    out.push_back(static_cast<char>(unit >> 8));
}

}  // namespace

PromisePtr<std::shared_ptr<GameOptions>> SettingsFile::LoadOptions() {
    mLoadOptionsCompleted = false;
    auto result = Promise<std::shared_ptr<GameOptions>>::Create();
    ISavegameStorage* storage = mHost.SavegameStorage();
    // True while a read is still under way; the result is then left to its handlers. With no store
    // or no file it stays false, and the defaults are set at the end.
    bool pending = false;
    // A file that opens but does not decode is told to the player and kept aside, whole, before the
    // defaults are written in its place.
    auto toDefaults = [this, result](const std::exception& error) {
        Logger::Default()->Warning("{0}", Core::ErrorText(error));
        mHost.HandlePlatformError(PlatformError::SettingsCorrupted);
        // Has to come before HandleOptionsLoaded, which saves the defaults at once: by then the
        // old file is gone from its name or the hold flag stops the save.
        KeepDamagedFile();
        if (!result->HasFinished()) result->Set(HandleOptionsLoaded(""));
    };
    if (storage && storage->Exists(SettingsFileName, Extension)) {
        try {
            auto read = storage->Read(SettingsFileName, Extension, StorageOperationFlags::DisableCorruptMsg);
            pending = !read->HasFinished();
            read->Then([this, result, toDefaults](IPromise<ReadStream>& done) {
                try {
                    std::string text = FromBytes(ReadAll(done.Value()));
                    Logger::Default()->Info("{0}", text);
                    // A file with no bytes, or with nothing but a byte-order mark, gives an empty
                    // text here and so yields defaults without any error being reported.
                    result->Set(HandleOptionsLoaded(text));
                } catch (const std::exception& error) {
                    toDefaults(error);
                }
            });
            read->OnError([this, result](IPromise<ReadStream>& failed) {
                mHost.HandlePlatformError(ErrorOf(failed.Error(), PlatformError::SettingsCorrupted));
                KeepDamagedFile();
                if (!result->HasFinished()) result->Set(HandleOptionsLoaded(""));
            });
        } catch (const std::exception& error) {
            pending = false;
            Logger::Default()->Warning("{0}", Core::ErrorText(error));
        }
    }
    // Catches what no handler has answered: no store, no file, or a read that threw.
    if (!pending && !result->HasFinished()) result->Set(HandleOptionsLoaded(""));
    return result;
}

void SettingsFile::KeepDamagedFile() {
    // Moved aside, whole, so that the defaults can take its place; when even that fails it stays as it
    // is, and the defaults live in memory only.
    ISavegameStorage* store = mHost.SavegameStorage();
    // Assigned either way, so a successful move also lifts an earlier hold.
    mHeldBack = !store || !MoveAsideDamagedFile(*store, SettingsFileName, Extension);
    if (mHeldBack) {
        Logger::Default()->Warning(
            "[PlatformController] The settings file cannot be read nor moved aside; it is kept and "
            "settings are not saved.");
    }
}

std::shared_ptr<GameOptions> SettingsFile::HandleOptionsLoaded(const std::string& text) {
    // Cleared before parsing: if FromJson throws, neither an old record nor the completed flag
    // suggests a finished load. LoadOptions then calls again with an empty text.
    mLoadedOptions.reset();
    if (text.empty()) {
        mLoadedOptions = std::make_shared<GameOptions>();
        // The save may be skipped or fail; the defaults are still returned and used in memory.
        SaveOptions(mLoadedOptions.get());
    } else {
        mLoadedOptions = std::make_shared<GameOptions>(GameOptions::FromJson(text));
    }
    mLoadOptionsCompleted = true;
    return mLoadedOptions;
}

// The callback runs only after a successful write; the early returns drop it without a call.
void SettingsFile::SaveOptions(const GameOptions* options, std::function<void()> onSaved) {
    if (!options || !mHost.IsReady()) return;
    ISavegameStorage* storage = mHost.SavegameStorage();
    if (!storage) return;
    if (mHeldBack) {
        Logger::Default()->Warning(
            "[PlatformController] Settings not written: the unreadable settings file is kept.");
        return;
    }
    // The JSON is made here, so the handlers don't need the caller's options after the call.
    MemoryStream data(ToBytes(options->ToJson()));
    StorageParams request{SettingsFileName, Extension, "Settings", "", "Settings", "Settings", ""};
    auto written = storage->Write(request, data, StorageOperationFlags::DisableCorruptMsg);
    written->Then([onSaved = std::move(onSaved)](IPromise<Nothing>&) {
        if (onSaved) onSaved();
    });
    written->OnError([this](IPromise<Nothing>& failed) {
        Logger::Default()->Warning("[PlatformController] Cannot write settings.");
        mHost.HandlePlatformError(ErrorOf(failed.Error(), PlatformError::SettingsCorrupted));
    });
}

void SettingsFile::DeleteOptions() {
    ISavegameStorage* storage = mHost.SavegameStorage();
    if (!mHost.IsReady() || !storage) return;
    auto deleted = storage->Delete(SettingsFileName, Extension);
    // Only a successful delete lifts the hold, since the unreadable file is then no longer there
    // to protect.
    deleted->Then([this](IPromise<Nothing>&) { mHeldBack = false; });
    deleted->OnError([this](IPromise<Nothing>& failed) {
        mHost.HandlePlatformError(ErrorOf(failed.Error(), PlatformError::DeleteError));
    });
}

bool SettingsFile::DoesOptionsExist() {
    ISavegameStorage* storage = mHost.SavegameStorage();
    return storage && storage->Exists(SettingsFileName, Extension);
}

// Goes through the text one code point at a time; Next moves the index on, so the loop has no step
// of its own.
std::string SettingsFile::ToBytes(std::string_view text) {
    std::string bytes;
    // Two bytes for each input byte cover the densest case, ASCII; a four-byte character also
    // needs just four.
    bytes.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = Engine::Utf8::Next(text, i);
        // Code points above 0xFFFF need a surrogate pair. U+1F600 less 0x10000 is 0xF600; its
        // upper bits 0x3D give 0xD83D, its lower ten bits 0x200 give 0xDE00, written as 3D D8 00
        // DE.
        if (c >= 0x10000 && c <= 0x10ffff) {
            c -= 0x10000;
            AppendUnit(bytes, static_cast<std::uint16_t>(0xd800 + (c >> 10)));
            AppendUnit(bytes, static_cast<std::uint16_t>(0xdc00 + (c & 0x3ff)));
        } else {
            AppendUnit(bytes, static_cast<std::uint16_t>(c <= 0xffff ? c : 0xfffd));
        }
    }
    return bytes;
}

// Without a mark the bytes are read as little-endian UTF-16, the form ToBytes writes. Text behind
// a UTF-8 mark is returned as it stands, without a check for broken sequences.
std::string SettingsFile::FromBytes(std::string_view bytes) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && byte(0) == 0xef && byte(1) == 0xbb && byte(2) == 0xbf)
        return std::string(bytes.substr(3));
    bool bigEndian = false;
    std::size_t start = 0;
    if (bytes.size() >= 2 && byte(0) == 0xff && byte(1) == 0xfe) {
        start = 2;
    } else if (bytes.size() >= 2 && byte(0) == 0xfe && byte(1) == 0xff) {
        start = 2;
        bigEndian = true;
    }
    // Reads two bytes, so the caller must make sure that i + 1 is in range.
    auto unit = [&](std::size_t i) -> char32_t {
        return bigEndian ? (byte(i) << 8) | byte(i + 1) : byte(i) | (byte(i + 1) << 8);
    };
    std::string text;
    text.reserve(bytes.size() / 2);
    std::size_t i = start;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        // A high surrogate needs a whole second unit, hence i + 3. D83D DE00 gives 0x10000 + (0x3D
        // << 10) + 0x200 = 0x1F600; the extra step of 2 skips the low half.
        if (c >= 0xd800 && c <= 0xdbff && i + 3 < bytes.size()) {
            char32_t low = unit(i + 2);
            if (low >= 0xdc00 && low <= 0xdfff) {
                Engine::Utf8::Append(text, 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00));
                i += 2;
                continue;
            }
        }
        // A surrogate without its partner becomes U+FFFD and the next unit is read on its own:
        // D83D 0041 gives U+FFFD and then "A".
        Engine::Utf8::Append(text, c >= 0xd800 && c <= 0xdfff ? 0xfffd : c);
    }
    if (i < bytes.size()) Engine::Utf8::Append(text, 0xfffd);  // a byte left over
    return text;
}

}  // namespace Brakk::Game
