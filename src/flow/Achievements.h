#pragma once
// The achievements the game triggers after a won level, and what it needs of the achievement registry,
// which the online services provide (the app installs their factory on the platform host).

#include "platform/OnlineServices.h"
#include "platform/SavegameStorage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Brakk::Game {

enum class AchievementShort : std::int32_t {
    Pilot = 0,
    SecondSeason = 1,
    FirstStrike = 2,
    ThirdSeason = 3,
    SecondStrike = 4,
    FourthSeason = 5,
    ThirdStrike = 6,
    Finale = 7,
    HomeRun = 8,
    AllThatsWell = 9,
    PrankMaster = 10,
};
std::string_view ToString(AchievementShort achievement);

class IAchievementSystem {
  public:
    virtual ~IAchievementSystem() = default;
    virtual void Load() = 0;
    // One step of that achievement; the back end unlocks it once for the signed-in user.
    virtual void TriggerAchievement(AchievementShort achievement) = 0;
    // Sends every achievement with steps again (after the online state changed).
    virtual void UpdateAllAchievements() = 0;
};

// Builds the registry over the achievement back end and the file store.
using AchievementSystemFactory = std::function<std::shared_ptr<IAchievementSystem>(
    std::shared_ptr<Platform::Commons::IAchievementStorage>, Platform::Commons::ISavegameStorage&)>;

}  // namespace Brakk::Game
