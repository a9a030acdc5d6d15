// Brakk: takes no arguments. Opens the window, loads the content's first scene and plays.

#include "app/GameSetup.h"

#include "engine/runtime/Application.h"

#include <cstdio>

int main() {
    Brakk::Engine::ApplicationOptions options;
    options.registerClasses = [](Brakk::Engine::Engine& engine) { Brakk::Game::RegisterGame(engine); };
    options.readAhead = [](Brakk::Engine::Engine& engine) { Brakk::Game::ReadAheadGame(engine); };
    std::string error;
    auto app = Brakk::Engine::Application::Create(options, error);
    if (!app) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return app->Run();
}
