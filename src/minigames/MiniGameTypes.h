#pragma once
// Registers the mini games' components with the class registry ("Brakk.Game.MiniGames.TrickMiniGame",
// "Brakk.Game.MiniGames.MiniGameHandler", "Brakk.Game.MiniGames.Widget.DragArea" ...) and names the
// physics layer "MiniGame" on which the games' bodies meet only each other. Call it after the world's
// classes and layers are registered.

namespace Brakk::Engine {
class Engine;
}

namespace Brakk::Game::MiniGames {

void RegisterMiniGameTypes(Engine::Engine& engine);

}  // namespace Brakk::Game::MiniGames
