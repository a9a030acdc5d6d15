#pragma once
// Registers the options' components with the engine's class registry, so that templates can name them
// ("Brakk.Game.UI.GameOptionsPanel").

namespace Brakk::Engine {
class Engine;
}

namespace Brakk::Game::UI {

void RegisterOptionsTypes(Engine::Engine& engine);

}  // namespace Brakk::Game::UI
