// Brakk: takes no arguments. Opens the window, loads the content's first scene and plays.

#include "engine/runtime/Application.h"

#include <cstdio>

int main() {
    std::string error;
    auto app = Brakk::Engine::Application::Create({}, error);
    if (!app) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return app->Run();
}
