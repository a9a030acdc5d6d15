#pragma once
// Registers the character scripts with the engine's registry, under the class names the level files use.

namespace Brakk::Engine {
class Engine;
}

namespace Brakk::Game::Scripts {

void RegisterScriptTypes(Engine::Engine& engine);

}  // namespace Brakk::Game::Scripts
