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

// The achievements and the registry are the platform layer's, shared with the online services.
using AchievementShort = Platform::Commons::AchievementShort;
using IAchievementSystem = Platform::Commons::IAchievementSystem;
using AchievementSystemFactory = Platform::Commons::OnlineServices::AchievementSystemFactory;

std::string_view ToString(AchievementShort achievement);

}  // namespace Brakk::Game
