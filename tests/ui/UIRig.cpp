/*
 * Sets an engine up for UI tests with content folders, services and component types, and can put a
 * camera and a room sprite behind the screens. ShowRoomBehind uses the sprite library without a
 * null check, so InstallUI, which makes sure there is one, has to run first.
 */
#include "UIRig.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweener.h"

namespace Brakk::Game::UI::Testing {

void InstallUI(Engine::Engine& engine) {
    engine.GetPaths().SetContentFolder(ContentFolder());
    engine.GetPaths().SetGeneratedFolder(BRAKK_GENERATED_TEXT);
    Localization::TextResources::SetRoots({ContentFolder(), BRAKK_GENERATED_TEXT});
    Engine::UseContentScenes(engine);
    // An engine that already has a sprite library keeps it.
    if (!engine.GetService<Engine::SpriteLibrary>())
        engine.AddService(std::make_unique<Engine::SpriteLibrary>(ContentFolder()));
    Engine::RegisterRenderClasses(engine);
    Engine::UI::UIService::Install(engine);
    Engine::Tweener::Install(engine);
    RegisterUIFrameworkTypes(engine);
}

void ShowRoomBehind(Engine::Engine& engine) {
    auto* camera = engine.CreateNode("Camera")->AddComponent<Engine::Camera>();
    camera->GetNode().SetLocalPosition({0, 0, -10});
    camera->SetMain(true);
    camera->SetOrthographicSize(3.0f);
    auto* room = engine.CreateNode("Room")->AddComponent<Engine::SpriteRenderer>();
    room->SetSprite(engine.GetService<Engine::SpriteLibrary>()->Get("maps/house/lir.svg"));
    room->SetSortingLayer("Background");
}

}  // namespace Brakk::Game::UI::Testing
