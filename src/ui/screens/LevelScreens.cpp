/*
 * Makes each flow screen on first use, keeps it in a handle slot of its own and shows and hides it
 * through the UI controller. Make fills a slot and HideInto empties it when the controller did not
 * keep the screen, so the next showing makes it anew. The pause runs across several calls:
 * ShowPauseScreen pauses the level and sets mPausedByPause, HidePauseScreen starts a routine that
 * may resume it a frame later, and ShowLevelEndScreen clears the flag so that this routine leaves
 * the level alone.
 */
#include "ui/screens/LevelScreens.h"

#include "ui/framework/UIControllerBase.h"
#include "ui/screens/LevelEndScreen.h"
#include "ui/screens/LevelLoadingScreen.h"
#include "ui/screens/LevelSelectScreen.h"

#include "logic/controller/LogicController.h"

#include "engine/assets/SceneFile.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::UI {

namespace {

Logic::LogicController* Logic() {
    return Logic::LogicController::HasInstance() ? Logic::LogicController::Instance() : nullptr;
}

template <class T>
bool IsShown(const Engine::Handle<T>& slot) {
    T* screen = slot.Get();
    return screen && screen->IsVisible();
}

}  // namespace

void LevelScreens::OnEnabled() {
    LevelScreenHosts::Of(GetEngine()).SetHost(this);
    auto& services = Logic::LogicServices::Of(GetEngine());
    // Screens registered earlier keep their place. The flag notes that this component took the
    // free slot, so that OnDisabled gives back only what was taken here.
    if (!services.Screens()) {
        services.SetScreens(this);
        mRegisteredAsLogicScreens = true;
    }
}

void LevelScreens::OnDisabled() {
    auto& hosts = LevelScreenHosts::Of(GetEngine());
    // A host that registered after this one must not be cleared away, hence the comparison.
    if (hosts.Host() == this) hosts.SetHost(nullptr);
    auto& services = Logic::LogicServices::Of(GetEngine());
    if (mRegisteredAsLogicScreens && services.Screens() == this) services.SetScreens(nullptr);
    mRegisteredAsLogicScreens = false;
}

UIControllerBase* LevelScreens::Controller() const {
    return UIControllerBase::Instance();
}

template <class T>
T* LevelScreens::Make(Engine::Handle<T>& slot, const std::string& path) {
    // The handle gives null once its screen was destroyed, so such a screen is made again from the
    // template.
    if (T* screen = slot.Get()) return screen;
    UIControllerBase* controller = Controller();
    if (!controller || path.empty()) {
        Engine::Log::Error("LevelScreens: cannot make a screen from '{0}' without a UI controller", path);
        return nullptr;
    }
    Engine::Node* node = Engine::InstantiateTemplate(GetEngine(), path, &controller->GetNode());
    T* screen = node ? node->GetComponent<T>() : nullptr;
    if (!screen) {
        Engine::Log::Error("LevelScreens: the template '{0}' holds no screen of its kind", path);
        // The node already hangs below the controller at this point; left there, each failed
        // showing would add another.
        if (node) GetEngine().Destroy(node);
        return nullptr;
    }
    // Shown before its first start: that start must not hide it again.
    screen->FirstInit();
    slot = screen->template GetHandle<T>();
    return screen;
}

template <class T>
void LevelScreens::HideInto(Engine::Handle<T>& slot) {
    T* screen = slot.Get();
    if (!screen) return;
    UIControllerBase* controller = Controller();
    // The controller returns the screen if it kept it, else null. Without a controller the screen
    // is hidden directly and counts as kept, so its slot stays filled.
    ScreenHandler* kept = controller ? controller->HideScreen(screen) : (screen->Hide(), screen);
    if (!kept) slot.Reset();
}

LevelSelectScreen* LevelScreens::ShowLevelSelectScreen() {
    LevelSelectScreen* screen = Make(mLevelSelect, levelSelectTemplate);
    if (screen && Controller()) Controller()->ShowScreen(screen);
    return screen;
}
void LevelScreens::HideLevelSelectScreen() {
    HideInto(mLevelSelect);
}
LevelSelectScreen* LevelScreens::GetLevelSelectScreen() const {
    return mLevelSelect.Get();
}

LevelLoadingScreen* LevelScreens::ShowLevelLoadingScreen() {
    LevelLoadingScreen* screen = Make(mLoading, loadingTemplate);
    if (screen && Controller()) Controller()->ShowScreen(screen);
    return screen;
}
void LevelScreens::HideLevelLoadingScreen() {
    HideInto(mLoading);
}
LevelLoadingScreen* LevelScreens::GetLevelLoadingScreen() const {
    return mLoading.Get();
}

LevelIntroScreen* LevelScreens::ShowLevelIntroScreen(std::string title,
                                                     std::shared_ptr<Engine::Sprite> icon) {
    LevelIntroScreen* screen = Make(mIntro, introTemplate);
    if (!screen) return nullptr;
    // Set before the showing, so that the screen already has its title and picture when its Show
    // runs.
    screen->SetLevel(std::move(title), std::move(icon));
    if (Controller()) Controller()->ShowScreen(screen);
    return screen;
}
void LevelScreens::HideLevelIntroScreen() {
    HideInto(mIntro);
}
LevelIntroScreen* LevelScreens::GetLevelIntroScreen() const {
    return mIntro.Get();
}
bool LevelScreens::IsLevelIntroScreenVisible() const {
    return IsShown(mIntro);
}

LevelPauseScreen* LevelScreens::ShowPauseScreen() {
    LevelPauseScreen* screen = Make(mPause, pauseTemplate);
    if (!screen) return nullptr;
    Logic::LogicController* logic = Logic();
    // If the level is paused already, the flag keeps its value: a pause made elsewhere is then not
    // undone by closing this screen, while one made here earlier still is.
    if (logic && !logic->IsPaused()) {
        logic->PauseGame(false);
        mPausedByPause = true;
    }
    if (Controller()) Controller()->ShowScreen(screen);
    return screen;
}

void LevelScreens::HidePauseScreen() {
    HideInto(mPause);
    // Options and tutorials open right after the pause screen hides; they keep the level paused.
    if (mPausedByPause) StartRoutine(ResumeUnlessBlocked());
}

// Decides a frame after the pause screen was hidden whether the level may go on, which gives a
// screen opened from it the time to become visible.
Engine::Routine LevelScreens::ResumeUnlessBlocked() {
    co_await Engine::NextFrame();
    // All of this can have changed during the frame: the level end may have cleared the flag, or
    // the pause screen may be back.
    if (!mPausedByPause || IsShown(mPause) || IsShown(mEnd)) co_return;
    bool blocked = false;
    if (UIControllerBase* controller = Controller()) {
        for (ScreenHandler* screen : controller->GetNode().GetComponentsInChildren<ScreenHandler>(false)) {
            blocked = blocked || (screen->IsVisible() && screen->IsBlocking());
        }
    }
    // The flag stays set here. When the blocking screen leads back to the pause screen, hiding
    // that one starts this routine again, and it can then resume the level.
    if (blocked) co_return;
    mPausedByPause = false;
    if (Logic::LogicController* logic = Logic(); logic && logic->IsPaused()) logic->UnPauseGame();
}

LevelEndScreen* LevelScreens::ShowLevelEndScreen(const GameScore& score, bool hasWon) {
    LevelEndScreen* screen = Make(mEnd, endTemplate);
    if (!screen) return nullptr;
    // A resume routine still waiting for its frame finds the flag cleared and ends, so the level
    // does not run on behind the result.
    mPausedByPause = false;
    Logic::LogicController* logic = Logic();
    screen->DisplayResult(score, hasWon, logic ? logic->LogicTickLength() : 1.0f / 60);
    if (Controller()) Controller()->ShowScreen(screen);
    return screen;
}
void LevelScreens::HideLevelEndScreen() {
    HideInto(mEnd);
}

void LevelScreens::SetHudVisible(bool visible) {
    if (Logic::ILevelHud* hud = Logic::LogicServices::Of(GetEngine()).Hud()) hud->SetHudVisible(visible);
}

void LevelScreens::ShowTutorial(TutorialID id) {
    Engine::Log::Warning("LevelScreens: no tutorial screen in this scene for tutorial {0}",
                         static_cast<int>(id));
}

void LevelScreens::PlayOutro(std::function<void()> onFinished) {
    Engine::Log::Warning("LevelScreens: no video screen in this scene; the outro is left out");
    // Called at once, so that a caller waiting for the end of the outro goes on.
    if (onFinished) onFinished();
}

bool LevelScreens::IsPauseScreenShown() const {
    return IsShown(mPause);
}

bool LevelScreens::MayTogglePause() const {
    // The pause screen is not among these checks, because the same toggle also has to close it.
    return !IsShown(mIntro) && !IsShown(mEnd) && !IsShown(mLoading) && !IsShown(mLevelSelect) &&
           !UIControllerBase::IsAnyMessageBoxOpen();
}

void LevelScreens::SetPauseScreenShown(bool shown) {
    if (shown)
        ShowPauseScreen();
    else
        HidePauseScreen();
}

}  // namespace Brakk::Game::UI
