#pragma once
// The savegame file "savegame"."sav" of the savegame store (SaveGameSerializer gives its bytes). A file
// that does not decode, or that the store cannot open (which is also reported), is moved aside before
// anything replaces it. When it cannot be moved, the file is left as it is and saves to it are held back
// for the rest of the run (until the file is deleted on purpose).

#include "core/promises/Promise.h"
#include "flow/SaveGameData.h"
#include "flow/UserFileHost.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace Brakk::Game {

class SavegameFile {
  public:
    static constexpr const char* ProperSaveGameFileName = "savegame";
    static constexpr const char* Extension = "sav";

    explicit SavegameFile(IUserFileHost& host) : mHost(host) {}

    // Sets the save time and the last played level, then writes the record. False when nothing was
    // written or the write has already failed.
    bool SaveSaveGame(SaveGameData& data, std::function<void()> onSaveGame = {});
    bool SaveSaveGame(const std::string& fileName, SaveGameData& data, std::function<void()> onSaveGame = {});
    // None while the host is not ready or there is no such file. Else a promise of the record: none
    // when the bytes are no savegame, a new default record when the file cannot be read.
    Platform::Promises::PromisePtr<std::shared_ptr<SaveGameData>> LoadSaveGame();
    Platform::Promises::PromisePtr<std::shared_ptr<SaveGameData>> LoadSaveGame(const std::string& fileName);
    void DeleteSaveGame(std::function<void()> onDeleteGame = {});
    void DeleteSaveGame(const std::string& fileName, std::function<void()> onDeleteGame = {});
    bool DoesSaveGameExist();

    // Whether saves to that file are held back because the damaged file could not be moved aside.
    bool IsHeldBack(const std::string& fileName) const { return mHeldBack.contains(fileName); }

  private:
    void HoldBack(const std::string& fileName);
    void FailedRead(
        const std::string& fileName, const Core::ErrorPtr& error,
        const std::shared_ptr<Platform::Promises::Promise<std::shared_ptr<SaveGameData>>>& result);

    IUserFileHost& mHost;
    std::set<std::string> mHeldBack;
};

}  // namespace Brakk::Game
