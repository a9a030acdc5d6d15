#pragma once
// Registers the UI framework's components and assets with the engine's class registry, so that
// templates can name them ("Brakk.Game.UI.MessageBox").

namespace Brakk::Engine {
class Engine;
}

namespace Brakk::Game::UI {

void RegisterUIFrameworkTypes(Engine::Engine& engine);

}  // namespace Brakk::Game::UI
