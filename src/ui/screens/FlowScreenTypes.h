#pragma once
// Registers the flow screens (title, main menu, level select, loading, intro, pause, level end) with the
// engine's class registry, so that scenes and templates can name them.

namespace Brakk::Engine {
class Engine;
}

namespace Brakk::Game::UI {

void RegisterFlowScreenTypes(Engine::Engine& engine);

}  // namespace Brakk::Game::UI
