#pragma once
// Registers the second-series character scripts with the engine's registry, under the class names the
// level files use.

namespace Brakk::Engine {
class Engine;
}

namespace Brakk::Game::Scripts {

void RegisterScriptsSeries2Types(Engine::Engine& engine);

}  // namespace Brakk::Game::Scripts
