#pragma once
// What the settings file and the savegame file need of the platform host: its file store, whether it is
// ready, and its map from platform errors to notifications.

#include "platform/PlatformTypes.h"
#include "platform/SavegameStorage.h"

#include <exception>
#include <string>

namespace Brakk::Game {

class IUserFileHost {
  public:
    virtual ~IUserFileHost() = default;
    // None while there is no store.
    virtual Platform::Commons::ISavegameStorage* SavegameStorage() = 0;
    virtual bool IsReady() const = 0;
    virtual void HandlePlatformError(Platform::Commons::PlatformError error) = 0;
};

// The platform error a failed operation carries, or `fallback` when it carries none.
Platform::Commons::PlatformError ErrorOf(const Core::ErrorPtr& error,
                                         Platform::Commons::PlatformError fallback);

// Moves a damaged or unreadable file aside before anything replaces it: renamed whole to a name of its
// own ("savegame.sav.damaged-1", then -2 and so on, never over an earlier one). False when it could not be
// moved; the file is then where it was, and must not be written over.
bool MoveAsideDamagedFile(Platform::Commons::ISavegameStorage& storage, const std::string& name,
                          const std::string& extension);

}  // namespace Brakk::Game
