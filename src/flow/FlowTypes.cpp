/*
 * Binds three component classes and four asset classes to their type names in the registry handed
 * in.
 */
#include "flow/FlowTypes.h"

#include "flow/AchievementSet.h"
#include "flow/GameAudioPlayer.h"
#include "flow/LevelAudioSet.h"
#include "flow/LevelSet.h"
#include "flow/PlatformController.h"
#include "flow/UserDataController.h"

#include "engine/scene/Registry.h"

namespace Brakk::Game {

// The strings stand apart from the C++ names: renaming a class leaves its string valid, while
// changing a string breaks content that uses it.
void RegisterFlowTypes(Engine::Registry& registry) {
    registry.RegisterComponent<PlatformController>("Brakk.Game.PlatformController");
    registry.RegisterComponent<UserDataController>("Brakk.Game.UserDataController");
    registry.RegisterComponent<GameAudioPlayer>("Brakk.Game.GameAudioPlayer");
    registry.RegisterAsset<LevelSet>("Brakk.Game.LevelSet");
    registry.RegisterAsset<LevelSetSequence>("Brakk.Game.LevelSetSequence");
    registry.RegisterAsset<LevelAudioSet>("Brakk.Game.LevelAudioSet");
    registry.RegisterAsset<AchievementSet>("Brakk.Game.AchievementSet");
}

}  // namespace Brakk::Game
