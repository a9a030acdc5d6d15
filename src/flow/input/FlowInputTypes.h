#pragma once
// Registers the classes of the player's input and the game camera that content names.

namespace Brakk::Engine {
class Registry;
}

namespace Brakk::Game {

void RegisterFlowInputTypes(Engine::Registry& registry);

}  // namespace Brakk::Game
