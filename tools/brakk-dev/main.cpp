// brakk-dev: opens one of the developer scenes in a window.
//
//   brakk-dev developer        frame-rate and frame-time overlays, debug panel, screen and timing controls
//   brakk-dev animation-test   the cast's clips one after another, with their sounds

#include "devtools/DevToolsTypes.h"
#include "engine/runtime/Application.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Developer scenes live in the content's "scenes/dev" folder; a name is a plain file name without folders.
bool IsSceneName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: brakk-dev SCENE\n"
        "  developer        frame-rate and frame-time overlays, debug panel, screen and timing controls\n"
        "  animation-test   the cast's clips one after another, with their sounds\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Usage();
    std::string_view name = argv[1];
    if (name == "-h" || name == "--help") {
        Usage();
        return 0;
    }
    if (!IsSceneName(name)) return Usage();

    Brakk::Engine::ApplicationOptions options;
    options.firstScene = "scenes/dev/" + std::string(name) + ".yaml";
    options.registerClasses = [](Brakk::Engine::Engine& engine) {
        Brakk::DevTools::RegisterDevToolsTypes(engine.GetRegistry());
    };
    std::string error;
    auto app = Brakk::Engine::Application::Create(options, error);
    if (!app) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return app->Run();
}
