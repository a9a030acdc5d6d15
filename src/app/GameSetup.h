// What every program that runs the real game shares: the registration of the game's classes and
// services with the engine. `brakk` and the test programs under tools/ start the same game this way.

#pragma once

namespace Brakk::Engine {
class Engine;
}

namespace Brakk::Game {

// Registers every layer's classes and joins the layers' services; called once per engine.
void RegisterGame(Engine::Engine& engine);
// Starts reading on workers what the game's first scene needs, while the window opens (the options'
// readAhead): the language table.
void ReadAheadGame(Engine::Engine& engine);

}  // namespace Brakk::Game
