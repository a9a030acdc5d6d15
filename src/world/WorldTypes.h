#pragma once
// Registers every component and data asset of the world with the class registry, so that content can
// build them ("Brakk.Game.Item", "Brakk.Game.EntityAnimSet" ...).

namespace Brakk::Engine {
class Registry;
}

namespace Brakk::Game {

void RegisterWorldTypes(Engine::Registry& registry);

}  // namespace Brakk::Game
