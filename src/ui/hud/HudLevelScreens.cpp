#include "ui/hud/HudLevelScreens.h"

#include "ui/framework/ScreenHandler.h"
#include "ui/framework/UIInput.h"
#include "ui/hud/GameUI.h"
#include "ui/hud/LevelScreenHooks.h"

#include "logic/controller/LogicController.h"

#include "engine/assets/SceneFile.h"
#include "engine/base/Log.h"

namespace Brakk::Game::UI {

using Logic::LogicController;

bool HudLevelScreens::IsVisible(LevelScreen screen) const {
    ScreenHandler* handler = Get(screen);
    return handler && handler->IsVisible();
}

bool HudLevelScreens::IsAnyMenuScreenVisible() const {
    for (LevelScreen screen :
         {LevelScreen::LevelIntro, LevelScreen::LevelLoading, LevelScreen::LevelPauseOptions,
          LevelScreen::LevelPause, LevelScreen::LevelEnd, LevelScreen::Tutorial, LevelScreen::LevelSelect}) {
        if (IsVisible(screen)) return true;
    }
    return false;
}

bool HudLevelScreens::IsFadeInProgress() const {
    for (LevelScreen screen :
         {LevelScreen::LevelIntro, LevelScreen::LevelPause, LevelScreen::LevelPauseOptions,
          LevelScreen::LevelEnd, LevelScreen::LevelSelect}) {
        if (ScreenHandler* handler = Get(screen); handler && handler->IsFading()) return true;
    }
    return false;
}

std::vector<PanelHandlerBase*> HudLevelScreens::PauseScreens() const {
    std::vector<PanelHandlerBase*> screens;
    for (LevelScreen screen :
         {LevelScreen::LevelPause, LevelScreen::LevelPauseOptions, LevelScreen::LevelPauseTutorials}) {
        if (ScreenHandler* handler = Get(screen)) screens.push_back(handler);
    }
    return screens;
}

ScreenHandler* HudLevelScreens::Ensure(LevelScreen screen) {
    if (ScreenHandler* existing = Get(screen)) return existing;
    const std::string& path = mUi.TemplateOf(screen);
    if (path.empty()) return nullptr;
    Engine::Node* node = Engine::InstantiateTemplate(mUi.GetEngine(), path, &mUi.GetNode());
    auto* handler = node ? node->GetComponent<ScreenHandler>() : nullptr;
    if (!handler) {
        Engine::Log::Error("GameUI: the template '{0}' holds no screen", path);
        if (node) mUi.GetEngine().Destroy(node);
        return nullptr;
    }
    mScreens[Index(screen)] = handler->GetHandle<ScreenHandler>();
    return handler;
}

ScreenHandler* HudLevelScreens::Show(LevelScreen screen) {
    ScreenHandler* handler = Ensure(screen);
    if (!handler) return nullptr;
    return mUi.ShowScreenInternal(handler);
}

void HudLevelScreens::Hide(LevelScreen screen) {
    ScreenHandler* handler = Get(screen);
    if (!handler) return;
    ScreenHandler* kept = mUi.HideScreenInternal(handler);
    mScreens[Index(screen)] = kept ? kept->GetHandle<ScreenHandler>() : nullptr;
}

ScreenHandler* HudLevelScreens::ShowLevelSelectScreen(std::string_view levelName) {
    ScreenHandler* handler = Ensure(LevelScreen::LevelSelect);
    if (!handler) return nullptr;
    if (auto* select = dynamic_cast<ILevelSelectScreen*>(handler); select && !levelName.empty()) {
        if (Engine::Node* button = select->GetButtonByLevelName(levelName))
            handler->SetDefaultSelected(button);
        if (UIInput::Of(mUi.GetEngine()).IsMouseOrTouchControlled())
            select->SelectButtonByLevelName(levelName);
    }
    return mUi.ShowScreenInternal(handler);
}

ScreenHandler* HudLevelScreens::ShowLevelLoadingScreen() {
    ScreenHandler* handler = Ensure(LevelScreen::LevelLoading);
    if (!handler) return nullptr;
    if (auto* loading = dynamic_cast<ILevelLoadingScreen*>(handler)) loading->SetUICamera(mUi.UICamera());
    return mUi.ShowScreenInternal(handler);
}

ScreenHandler* HudLevelScreens::ShowLevelIntroScreen(std::string_view levelName,
                                                     const std::shared_ptr<Engine::Sprite>&) {
    ScreenHandler* handler = Ensure(LevelScreen::LevelIntro);
    if (!handler) return nullptr;
    mUi.HideAllHintIconSlots();
    if (UIInput::Of(mUi.GetEngine()).CurrentDevice() == InputDevice::MouseKeyboard) {
        mUi.SetStatusText("", 0);
        mUi.SetStatusTextLock(true);
    }
    handler->SetCaption(levelName);
    return mUi.ShowScreenInternal(handler);
}

void HudLevelScreens::HideLevelIntroScreen() {
    mUi.SetStatusTextLock(false);
    Hide(LevelScreen::LevelIntro);
}

ScreenHandler* HudLevelScreens::ShowLevelEndScreen(const GameScore& score, bool won) {
    ScreenHandler* handler = Ensure(LevelScreen::LevelEnd);
    if (!handler) return nullptr;
    mUi.HideAllHintIconSlots();
    // Filled before it shows, so its fade never shows the last level's values.
    if (auto* end = dynamic_cast<ILevelEndScreen*>(handler)) end->DisplayResult(score, won);
    return mUi.ShowScreenInternal(handler);
}

ScreenHandler* HudLevelScreens::ShowTutorialScreen(TutorialID tutorial) {
    ScreenHandler* handler = Ensure(LevelScreen::Tutorial);
    if (!handler) return nullptr;
    if (auto* screen = dynamic_cast<ITutorialScreen*>(handler)) {
        auto* camera = Logic::LogicServices::Of(mUi.GetEngine()).Camera();
        screen->SetWasTrickCamActive(LogicController::HasInstance() && camera && camera->IsTrickCamActive());
        screen->SetTutorial(tutorial);
    }
    return mUi.ShowScreenInternal(handler);
}

void HudLevelScreens::HideAllScreens() {
    Hide(LevelScreen::Tutorial);
    Hide(LevelScreen::LevelEnd);
    Hide(LevelScreen::LevelPauseOptions);
    Hide(LevelScreen::LevelPause);
    HideLevelIntroScreen();
    Hide(LevelScreen::LevelLoading);
    Hide(LevelScreen::LevelSelect);
}

void HudLevelScreens::SubscribePauseRule(bool subscribe) {
    mUi.OnScreenOpened.Remove(this, &HudLevelScreens::HandleScreenOpened);
    mUi.OnScreenClosed.Remove(this, &HudLevelScreens::HandleScreenClosed);
    if (!subscribe) return;
    mUi.OnScreenOpened.Add(this, &HudLevelScreens::HandleScreenOpened);
    mUi.OnScreenClosed.Add(this, &HudLevelScreens::HandleScreenClosed);
}

void HudLevelScreens::HandleScreenOpened(ScreenHandler* screen) {
    if (!screen || !LogicController::HasInstance()) return;
    LogicController* logic = LogicController::Instance();
    if (!logic || !logic->IsCurrentLevelInitialized() || !screen->IsBlocking() || logic->IsPaused()) return;
    // The intro, the level end and the tutorials keep the sound going.
    bool keepSound = Is(screen, LevelScreen::LevelIntro) || Is(screen, LevelScreen::LevelEnd) ||
                     Is(screen, LevelScreen::Tutorial);
    logic->PauseGame(!keepSound);
}

void HudLevelScreens::HandleScreenClosed(ScreenHandler* screen) {
    if (!screen || !LogicController::HasInstance()) return;
    LogicController* logic = LogicController::Instance();
    if (!logic) return;
    if (Is(screen, LevelScreen::Tutorial) ||
        (Is(screen, LevelScreen::LevelPause) && !IsVisible(LevelScreen::LevelPauseOptions)))
        logic->UnPauseGame();
}

}  // namespace Brakk::Game::UI
