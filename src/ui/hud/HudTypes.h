#pragma once
// Registers the HUD's components with the engine's class registry, so that templates can name them
// ("Brakk.Game.UI.GameUI", "Brakk.Game.UI.InventoryHUDPanel").

namespace Brakk::Engine {
class Engine;
}

namespace Brakk::Game::UI {

// The UI framework's classes first (it registers them when they are not yet).
void RegisterHudTypes(Engine::Engine& engine);

}  // namespace Brakk::Game::UI
