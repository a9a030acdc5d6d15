#include "UIRig.h"

#include "engine/tween/Tweener.h"

namespace Brakk::Game::UI::Testing {

void InstallUI(Engine::Engine& engine) {
    engine.GetPaths().SetContentFolder(ContentFolder());
    engine.GetPaths().SetGeneratedFolder(BRAKK_GENERATED_TEXT);
    Localization::TextResources::SetRoots({ContentFolder(), BRAKK_GENERATED_TEXT});
    Engine::UseContentScenes(engine);
    if (!engine.GetService<Engine::SpriteLibrary>())
        engine.AddService(std::make_unique<Engine::SpriteLibrary>(ContentFolder()));
    Engine::RegisterRenderClasses(engine);
    Engine::UI::UIService::Install(engine);
    Engine::Tweener::Install(engine);
    RegisterUIFrameworkTypes(engine);
}

}  // namespace Brakk::Game::UI::Testing
