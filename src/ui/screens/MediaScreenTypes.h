#pragma once
// Registers the tutorial, video and credits screens' components with the engine's class registry, so
// that templates can name them ("Brakk.Game.UI.VideoScreen").

namespace Brakk::Engine {
class Engine;
}

namespace Brakk::Game::UI {

void RegisterMediaScreenTypes(Engine::Engine& engine);

}  // namespace Brakk::Game::UI
