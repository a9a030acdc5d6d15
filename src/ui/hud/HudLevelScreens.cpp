#include "ui/hud/HudLevelScreens.h"

#include "flow/input/UIInput.h"
#include "ui/framework/ScreenHandler.h"
#include "ui/hud/GameUI.h"
#include "ui/screens/LevelEndScreen.h"
#include "ui/screens/LevelLoadingScreen.h"
#include "ui/screens/LevelScreenHost.h"
#include "ui/screens/LevelSelectScreen.h"
#include "ui/screens/TutorialScreen.h"
#include "ui/screens/VideoScreen.h"

#include "logic/controller/LogicController.h"

#include "engine/assets/SceneFile.h"
#include "engine/base/Log.h"
#include "engine/runtime/TemplateReadAhead.h"

namespace Brakk::Game::UI {

using Logic::LogicController;

namespace {

LogicController* Logic() {
    return LogicController::HasInstance() ? LogicController::Instance() : nullptr;
}

}  // namespace

HudLevelScreens::~HudLevelScreens() {
    VideoScreen::OnVideoFinished.Remove(this, &HudLevelScreens::HandleVideoFinished);
}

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
    const std::string& path = mUi.TemplateOf(screen);
    auto& ahead = Engine::TemplateReadAhead::Of(mUi.GetEngine());
    if (ScreenHandler* existing = Get(screen)) {
        // What was read ahead for it is not needed.
        ahead.Drop(path);
        return existing;
    }
    if (path.empty()) return nullptr;
    // What was read ahead for it joins the asset database and the sprite library, held until its nodes
    // hold it.
    std::vector<std::shared_ptr<Engine::Sprite>> held = ahead.Take(path);
    Engine::Node* node = Engine::InstantiateTemplate(mUi.GetEngine(), path, &mUi.GetNode());
    auto* handler = node ? node->GetComponent<ScreenHandler>() : nullptr;
    if (!handler) {
        Engine::Log::Error("GameUI: the template '{0}' holds no screen", path);
        if (node) mUi.GetEngine().Destroy(node);
        return nullptr;
    }
    // Shown before its first start: that start must not hide it again.
    handler->FirstInit();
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
    const bool made = !Get(LevelScreen::LevelSelect);
    ScreenHandler* handler = Ensure(LevelScreen::LevelSelect);
    if (!handler) return nullptr;
    if (auto* select = dynamic_cast<LevelSelectScreen*>(handler); select && !levelName.empty()) {
        if (LevelSelectButton* button = select->GetButtonByLevelName(levelName))
            handler->SetDefaultSelected(&button->GetNode());
        if (UIInput::Of(mUi.GetEngine()).IsMouseOrTouchControlled())
            select->SelectButtonByLevelName(levelName);
    }
    ScreenHandler* shown = mUi.ShowScreenInternal(handler);
    // Its snapshots and prints are made on the renderer's workers while the documents it took over are
    // still parsed, not by its first draw.
    if (made && shown) mUi.PrefetchScreenPictures(*shown);
    return shown;
}

LevelSelectScreen* HudLevelScreens::ShowLevelSelectScreen() {
    return dynamic_cast<LevelSelectScreen*>(ShowLevelSelectScreen(std::string_view()));
}

LevelSelectScreen* HudLevelScreens::GetLevelSelectScreen() const {
    return dynamic_cast<LevelSelectScreen*>(Get(LevelScreen::LevelSelect));
}

LevelLoadingScreen* HudLevelScreens::ShowLevelLoadingScreen() {
    ScreenHandler* handler = Ensure(LevelScreen::LevelLoading);
    if (!handler) return nullptr;
    handler->SetUICamera(mUi.UICamera());
    return dynamic_cast<LevelLoadingScreen*>(mUi.ShowScreenInternal(handler));
}

LevelLoadingScreen* HudLevelScreens::GetLevelLoadingScreen() const {
    return dynamic_cast<LevelLoadingScreen*>(Get(LevelScreen::LevelLoading));
}

LevelIntroScreen* HudLevelScreens::ShowLevelIntroScreen(std::string title,
                                                        std::shared_ptr<Engine::Sprite> /*icon*/) {
    auto* intro = dynamic_cast<LevelIntroScreen*>(Ensure(LevelScreen::LevelIntro));
    if (!intro) return nullptr;
    mUi.HideAllHintIconSlots();
    if (UIInput::Of(mUi.GetEngine()).CurrentDevice() == InputDevice::MouseKeyboard) {
        mUi.SetStatusText("", 0);
        mUi.SetStatusTextLock(true);
    }
    // The level picture is not shown here: the card carries the name alone.
    intro->SetCaption(title);
    return dynamic_cast<LevelIntroScreen*>(mUi.ShowScreenInternal(intro));
}

void HudLevelScreens::HideLevelIntroScreen() {
    mUi.SetStatusTextLock(false);
    Hide(LevelScreen::LevelIntro);
}

LevelIntroScreen* HudLevelScreens::GetLevelIntroScreen() const {
    return dynamic_cast<LevelIntroScreen*>(Get(LevelScreen::LevelIntro));
}

LevelPauseScreen* HudLevelScreens::ShowPauseScreen() {
    return dynamic_cast<LevelPauseScreen*>(ShowLevelPauseScreen());
}

LevelEndScreen* HudLevelScreens::ShowLevelEndScreen(const GameScore& score, bool hasWon) {
    auto* end = dynamic_cast<LevelEndScreen*>(Ensure(LevelScreen::LevelEnd));
    if (!end) return nullptr;
    // Its Continue leads to the level select, which is read while the player looks at the result.
    LevelSelectScreen::ReadAhead(mUi.GetEngine(), mUi.TemplateOf(LevelScreen::LevelSelect));
    mUi.HideAllHintIconSlots();
    // Filled before it shows, so its fade never shows the last level's values.
    LogicController* logic = Logic();
    end->DisplayResult(score, hasWon, logic ? logic->LogicTickLength() : 1.0f / 50);
    return dynamic_cast<LevelEndScreen*>(mUi.ShowScreenInternal(end));
}

ScreenHandler* HudLevelScreens::ShowTutorialScreen(TutorialID tutorial) {
    ScreenHandler* handler = Ensure(LevelScreen::Tutorial);
    if (!handler) return nullptr;
    if (auto* screen = dynamic_cast<TutorialScreen*>(handler)) {
        // A tutorial that follows another on the screen before it has gone keeps what the first one
        // found: a trick camera that the first one's scene started stops when the last one closes.
        const bool following =
            screen->GetNode().ActiveInHierarchy() && (screen->IsVisible() || screen->IsFading());
        auto* camera = Logic::LogicServices::Of(mUi.GetEngine()).Camera();
        if (!following) screen->WasTrickCamActive = Logic() && camera && camera->IsTrickCamActive();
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

void HudLevelScreens::ReturnFromOptionsToPause() {
    // The pause screen first, so that the level never sees a moment without a pause screen.
    ShowLevelPauseScreen();
    Hide(LevelScreen::LevelPauseOptions);
}

void HudLevelScreens::SetHudVisible(bool visible) {
    mUi.SetIsHUDVisible(visible);
}

void HudLevelScreens::PrefetchHud() {
    mUi.PrefetchHudPictures();
}

void HudLevelScreens::PrefetchLevelLoadingScreen() {
    if (ScreenHandler* loading = Get(LevelScreen::LevelLoading)) mUi.PrefetchScreenPictures(*loading);
}

bool HudLevelScreens::MayTogglePause() const {
    // The pause screen's own sub-screens lead back to it by their Back; the key does not skip them.
    for (LevelScreen screen :
         {LevelScreen::LevelIntro, LevelScreen::LevelEnd, LevelScreen::LevelLoading, LevelScreen::LevelSelect,
          LevelScreen::LevelPauseOptions, LevelScreen::LevelPauseTutorials, LevelScreen::Tutorial}) {
        if (IsVisible(screen)) return false;
    }
    return !UIControllerBase::IsAnyMessageBoxOpen();
}

void HudLevelScreens::SetPauseScreenShown(bool shown) {
    if (shown)
        ShowLevelPauseScreen();
    else
        HidePauseScreen();
}

// --- videos

void HudLevelScreens::PlayIntro(std::function<void()> onFinished) {
    PlayVideo(true, std::move(onFinished));
}

void HudLevelScreens::PlayOutro(std::function<void()> onFinished) {
    // The outro closes the last level in place of its end screen: once it is over or skipped, the game
    // goes back to its title (the level behind it has ended and takes no input).
    PlayVideo(false, [onFinished = std::move(onFinished)] {
        if (onFinished) onFinished();
        if (ILevelFlow* flow = LevelScreenHosts::CurrentFlow()) flow->LoadStartupScene(true, false);
    });
}

void HudLevelScreens::PlayVideo(bool intro, std::function<void()> onFinished) {
    if (!VideoScreen::HasInstance()) UIControllerBase::CreateVideoScreen();
    if (!VideoScreen::HasInstance()) {
        Engine::Log::Warning("GameUI: no video screen; the {0} is left out", intro ? "intro" : "outro");
        if (onFinished) onFinished();
        return;
    }
    mOnVideoFinished = std::move(onFinished);
    VideoScreen::OnVideoFinished.Remove(this, &HudLevelScreens::HandleVideoFinished);
    VideoScreen::OnVideoFinished.Add(this, &HudLevelScreens::HandleVideoFinished);
    if (intro)
        VideoScreen::PlayIntro();
    else
        VideoScreen::PlayOutro();
}

void HudLevelScreens::HandleVideoFinished() {
    VideoScreen::OnVideoFinished.Remove(this, &HudLevelScreens::HandleVideoFinished);
    // Whoever asked for the video takes the screen down again.
    VideoScreen::SetIsVisibleStatic(false);
    std::function<void()> done = std::move(mOnVideoFinished);
    mOnVideoFinished = nullptr;
    if (done) done();
}

// --- registration and the pause rule

void HudLevelScreens::Register(bool registering) {
    Engine::Engine& engine = mUi.GetEngine();
    auto& hosts = LevelScreenHosts::Of(engine);
    auto& logic = Logic::LogicServices::Of(engine);
    if (registering) {
        hosts.SetHost(this);
        hosts.SetIntroVideo(this);
        logic.SetScreens(this);
        mRegistered = true;
        return;
    }
    if (!mRegistered) return;
    if (hosts.Host() == this) hosts.SetHost(nullptr);
    if (hosts.IntroVideo() == this) hosts.SetIntroVideo(nullptr);
    if (logic.Screens() == this) logic.SetScreens(nullptr);
    mRegistered = false;
}

void HudLevelScreens::SubscribePauseRule(bool subscribe) {
    mUi.OnScreenOpened.Remove(this, &HudLevelScreens::HandleScreenOpened);
    mUi.OnScreenClosed.Remove(this, &HudLevelScreens::HandleScreenClosed);
    if (!subscribe) return;
    mUi.OnScreenOpened.Add(this, &HudLevelScreens::HandleScreenOpened);
    mUi.OnScreenClosed.Add(this, &HudLevelScreens::HandleScreenClosed);
}

void HudLevelScreens::HandleScreenOpened(ScreenHandler* screen) {
    LogicController* logic = Logic();
    if (!screen || !logic) return;
    if (!logic->IsCurrentLevelInitialized() || !screen->IsBlocking() || logic->IsPaused()) return;
    // The intro, the level end and the tutorials keep the sound going.
    bool keepSound = Is(screen, LevelScreen::LevelIntro) || Is(screen, LevelScreen::LevelEnd) ||
                     Is(screen, LevelScreen::Tutorial);
    logic->PauseGame(!keepSound);
}

void HudLevelScreens::HandleScreenClosed(ScreenHandler* screen) {
    LogicController* logic = Logic();
    if (!screen || !logic || !logic->IsPaused()) return;
    // A screen opened from the pause screen keeps the level paused; its Back shows the pause screen.
    const bool pauseLeftForGood = Is(screen, LevelScreen::LevelPause) &&
                                  !IsVisible(LevelScreen::LevelPauseOptions) &&
                                  !IsVisible(LevelScreen::LevelPauseTutorials);
    if (Is(screen, LevelScreen::Tutorial) || pauseLeftForGood) logic->UnPauseGame();
}

}  // namespace Brakk::Game::UI
