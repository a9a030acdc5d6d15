#pragma once
// Values shared by the platform interface, the file store and the notification queue.

#include "core/Exception.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Brakk::Platform::Commons {

// What a platform notification reports. The member names are also texts (logs, message bodies).
enum class PlatformError : std::int32_t {
    NoError = 0,
    NoUser = 1,
    SignOut = 2,
    StorageCreationError = 3,
    StorageOutOfStorage = 4,
    StorageCorrupted = 5,
    SavegameError = 6,
    NoOnlineUser = 7,
    NoMultiplayerPriviledge = 8,
    UnableToCreateLobby = 9,
    UnableToJoinLobby = 10,
    UnableToJoinLobbyWithCurrentUser = 11,
    HostDisconnected = 12,
    ClientDisconnected = 13,
    ServiceDisconnected = 14,
    NetworkDisconnected = 15,
    ConnectionError = 16,
    KickedOut = 17,
    GameCouldNotBeLoaded = 18,
    PlayerUnresponsive = 19,
    LevelCouldNotBeloaded = 20,
    UserDataCorrupted = 21,
    CampaignDataCorrupted = 22,
    SettingsCorrupted = 23,
    ControllerDisconnected = 24,
    LoadgameError = 25,
    DeleteError = 26,
};
// The member name; the number for a value outside the enumeration.
std::string ToString(PlatformError error);

// Presence tags; the member name is the presence text.
enum class RichPresence : std::int32_t {
    MAINMENU = 0,
    LEVEL_ABOARD,
    LEVEL_ACTION,
    LEVEL_AMBITION,
    LEVEL_ART,
    LEVEL_BARBECUE,
    LEVEL_BATH,
    LEVEL_CLOUDS,
    LEVEL_COVERT,
    LEVEL_DARLING,
    LEVEL_DIY,
    LEVEL_EATEN,
    LEVEL_ENLIGHTENMENT,
    LEVEL_FITNESS,
    LEVEL_TARVO,
    LEVEL_GONG,
    LEVEL_HUNTER,
    LEVEL_LAUNDRY,
    LEVEL_MAIL,
    LEVEL_OCCUPIED,
    LEVEL_OVERBOARD,
    LEVEL_PANIC,
    LEVEL_PEEP,
    LEVEL_PIANO,
    LEVEL_PIE,
    LEVEL_PIG,
    LEVEL_SHOT,
    LEVEL_SOFA,
    LEVEL_SUNTAN,
};
std::string ToString(RichPresence presence);

enum class HardwareVersion : std::int32_t { Default = 0, XboxOne, XboxOneS, XboxOneX, Ps4, Ps4Pro, NSW };
enum class PlatformPrivilege : std::int32_t { Multiplayer = 0 };

struct StatRecord {
    std::int32_t StatId = 0;
};

class Stats {
  public:
    enum class StatName : std::int32_t { EnemiesDefeated = 0, StealthKill = 1, ExplosiveKill = 2 };
    static const std::map<StatName, StatRecord>& StatRecords();
};

// Per-platform switches.
struct PlatformSettings {
    bool UseCustomSavegameUi = false;
    bool CanSwitchUser = false;
    bool AutoAssignJoysticks = false;
    std::int32_t MaxSavegames = -1;
    bool SaveSettingPerUser = false;
};

class IUser {
  public:
    virtual ~IUser() = default;
    virtual std::string Name() const = 0;
    virtual bool IsSignedIn() const = 0;
};

class AUser : public IUser {
  public:
    std::string ToString() const { return Name(); }
};

// The error that carries a platform error through a failed promise: "PlatformError: " and the name.
class PlatformException : public Core::Exception {
  public:
    explicit PlatformException(Commons::PlatformError error)
        : Core::Exception("PlatformError: " + Commons::ToString(error)), PlatformError(error) {}
    std::string_view TypeName() const override { return "PlatformException"; }
    Core::ErrorPtr Clone() const override { return std::make_shared<PlatformException>(*this); }

    Commons::PlatformError PlatformError;
};

}  // namespace Brakk::Platform::Commons

namespace Brakk::Platform {

// The user of the Android platform; the platform never makes one.
class AndroidUser : public Commons::AUser {
  public:
    std::string Name() const override { return mName; }
    bool IsSignedIn() const override { return mIsSignedIn; }

  private:
    bool mIsSignedIn = true;
    std::string mName;
};

}  // namespace Brakk::Platform
