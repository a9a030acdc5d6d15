/*
 * Gives errors and presence tags their text by using the enum value as an index into a table of
 * names, and maps each stat name to its record.
 */
#include "platform/PlatformTypes.h"

#include <array>

namespace Brakk::Platform::Commons {

std::string ToString(PlatformError error) {
    // The order must follow the values in PlatformError, 0 to 26. A new member needs its name at
    // the same position and a larger array size, or it is shown as a number.
    static constexpr std::array<std::string_view, 27> names = {
        "NoError",
        "NoUser",
        "SignOut",
        "StorageCreationError",
        "StorageOutOfStorage",
        "StorageCorrupted",
        "SavegameError",
        "NoOnlineUser",
        "NoMultiplayerPriviledge",
        "UnableToCreateLobby",
        "UnableToJoinLobby",
        "UnableToJoinLobbyWithCurrentUser",
        "HostDisconnected",
        "ClientDisconnected",
        "ServiceDisconnected",
        "NetworkDisconnected",
        "ConnectionError",
        "KickedOut",
        "GameCouldNotBeLoaded",
        "PlayerUnresponsive",
        "LevelCouldNotBeloaded",
        "UserDataCorrupted",
        "CampaignDataCorrupted",
        "SettingsCorrupted",
        "ControllerDisconnected",
        "LoadgameError",
        "DeleteError",
    };
    // A negative value becomes a huge index and fails the range check, so -1 gives "-1" and 27
    // gives "27".
    auto index = static_cast<std::size_t>(error);
    if (index < names.size()) return std::string(names[index]);
    return std::to_string(static_cast<std::int32_t>(error));
}

std::string ToString(RichPresence presence) {
    // Read row by row, the position is the enum value: LEVEL_GONG is 15, the first name of the
    // fourth row.
    static constexpr std::array<std::string_view, 29> names = {
        "MAINMENU",        "LEVEL_ABOARD", "LEVEL_ACTION",        "LEVEL_AMBITION", "LEVEL_ART",
        "LEVEL_BARBECUE",  "LEVEL_BATH",   "LEVEL_CLOUDS",        "LEVEL_COVERT",   "LEVEL_DARLING",
        "LEVEL_DIY",       "LEVEL_EATEN",  "LEVEL_ENLIGHTENMENT", "LEVEL_FITNESS",  "LEVEL_TARVO",
        "LEVEL_GONG",      "LEVEL_HUNTER", "LEVEL_LAUNDRY",       "LEVEL_MAIL",     "LEVEL_OCCUPIED",
        "LEVEL_OVERBOARD", "LEVEL_PANIC",  "LEVEL_PEEP",          "LEVEL_PIANO",    "LEVEL_PIE",
        "LEVEL_PIG",       "LEVEL_SHOT",   "LEVEL_SOFA",          "LEVEL_SUNTAN",
    };
    auto index = static_cast<std::size_t>(presence);
    if (index < names.size()) return std::string(names[index]);
    return std::to_string(static_cast<std::int32_t>(presence));
}

const std::map<Stats::StatName, StatRecord>& Stats::StatRecords() {
    // Ids start at 1 while StatName starts at 0: StealthKill has the value 1 but id 2.
    static const std::map<StatName, StatRecord> records = {
        {StatName::EnemiesDefeated, {1}}, {StatName::StealthKill, {2}}, {StatName::ExplosiveKill, {3}}};
    return records;
}

}  // namespace Brakk::Platform::Commons
