#pragma once
// The master scene's flow screens, made from their templates on first use below the scene's UI
// controller and shown and hidden through it: level select, loading, level intro, pause with its
// sub-screens, and level end. It registers itself as the scene's screen host and, while no other is
// registered, as the level logic's screens (pause and level end). A screen opened from the pause screen
// keeps the level paused; leaving the pause screen by resume resumes it.

#include "ui/screens/LevelEndScreen.h"
#include "ui/screens/LevelLoadingScreen.h"
#include "ui/screens/LevelScreenHost.h"
#include "ui/screens/LevelSelectScreen.h"

#include "logic/services/LogicServices.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Brakk::Game::UI {

class ScreenHandler;
class UIControllerBase;

class LevelScreens : public Engine::Component, public ILevelScreenHost, public Logic::ILevelScreens {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("levelSelectTemplate", &LevelScreens::levelSelectTemplate);
        f.Field("loadingTemplate", &LevelScreens::loadingTemplate);
        f.Field("introTemplate", &LevelScreens::introTemplate);
        f.Field("pauseTemplate", &LevelScreens::pauseTemplate);
        f.Field("endTemplate", &LevelScreens::endTemplate);
    }

    // --- the scene's screen host
    LevelSelectScreen* ShowLevelSelectScreen() override;
    void HideLevelSelectScreen() override;
    LevelSelectScreen* GetLevelSelectScreen() const override;
    LevelLoadingScreen* ShowLevelLoadingScreen() override;
    void HideLevelLoadingScreen() override;
    LevelLoadingScreen* GetLevelLoadingScreen() const override;
    LevelIntroScreen* ShowLevelIntroScreen(std::string title, std::shared_ptr<Engine::Sprite> icon) override;
    void HideLevelIntroScreen() override;
    LevelIntroScreen* GetLevelIntroScreen() const override;
    bool IsLevelIntroScreenVisible() const override;
    LevelPauseScreen* ShowPauseScreen() override;
    void HidePauseScreen() override;
    bool ShowPauseTutorialsScreen() override { return false; }
    void HidePauseTutorialsScreen() override {}
    bool ShowOptionsScreen() override { return false; }
    LevelEndScreen* ShowLevelEndScreen(const GameScore& score, bool hasWon) override;
    void HideLevelEndScreen() override;
    void SetHudVisible(bool visible) override;

    // --- the level logic's screens
    void ShowTutorial(TutorialID id) override;
    bool IsTutorialShown() const override { return false; }
    void ShowLevelEnd(const GameScore& score, bool hasWon) override { ShowLevelEndScreen(score, hasWon); }
    void PlayOutro(std::function<void()> onFinished) override;
    bool IsPauseScreenShown() const override;
    bool MayTogglePause() const override;
    void SetPauseScreenShown(bool shown) override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    template <class T>
    T* Make(Engine::Handle<T>& slot, const std::string& path);
    template <class T>
    void HideInto(Engine::Handle<T>& slot);
    UIControllerBase* Controller() const;
    Engine::Routine ResumeUnlessBlocked();

    std::string levelSelectTemplate;
    std::string loadingTemplate;
    std::string introTemplate;
    std::string pauseTemplate;
    std::string endTemplate;
    Engine::Handle<LevelSelectScreen> mLevelSelect;
    Engine::Handle<LevelLoadingScreen> mLoading;
    Engine::Handle<LevelIntroScreen> mIntro;
    Engine::Handle<LevelPauseScreen> mPause;
    Engine::Handle<LevelEndScreen> mEnd;
    bool mRegisteredAsLogicScreens = false;
    // The pause screen paused the level, and resumes it when it is left by resume.
    bool mPausedByPause = false;
};

}  // namespace Brakk::Game::UI
