// Brakk: takes no arguments. Opens the window, loads the content's first scene and plays.

#include "engine/runtime/Application.h"
#include "flow/FlowTypes.h"
#include "localization/LocalizedAssets.h"
#include "logic/LogicTypes.h"
#include "ui/framework/UIFrameworkTypes.h"
#include "world/WorldTypes.h"

#include <cstdio>

int main() {
    Brakk::Engine::ApplicationOptions options;
    options.registerClasses = [](Brakk::Engine::Engine& engine) {
        Brakk::Game::Localization::RegisterLocalizationTypes(engine);
        Brakk::Game::RegisterWorldTypes(engine.GetRegistry());
        Brakk::Game::RegisterWorldLayers(engine);
        Brakk::Game::Logic::RegisterLogicTypes(engine.GetRegistry());
        Brakk::Game::RegisterFlowTypes(engine.GetRegistry());
        Brakk::Game::UI::RegisterUIFrameworkTypes(engine);
    };
    std::string error;
    auto app = Brakk::Engine::Application::Create(std::move(options), error);
    if (!app) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return app->Run();
}
