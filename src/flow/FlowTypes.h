#pragma once
// Registers the game-flow classes that content names: the platform host, the user data, the game audio,
// the seasons and the level audio sets.

namespace Brakk::Engine {
class Registry;
}

namespace Brakk::Game {

void RegisterFlowTypes(Engine::Registry& registry);

}  // namespace Brakk::Game
