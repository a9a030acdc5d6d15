#pragma once
// The level screens of the in-level UI controller: level select, loading, intro, pause, pause options,
// pause tutorials, level end and tutorial. Each is made from its template on first show, prepared, and
// shown and hidden through the controller's screen steps; a screen destroyed on hiding is forgotten and
// made again next time. It is the master scene's one host of these screens: the scene flow and the
// screens reach it as their screen host, the level logic as its screens, and the scene flow plays the
// intro video through it.
//
// Also the level's rule for screens: a blocking screen opened while the level runs pauses it; closing a
// tutorial resumes it, and so does closing the pause screen unless one of the screens opened from it
// (options, tutorials) has taken its place.

#include "ui/screens/LevelScreenHost.h"

#include "logic/services/LogicServices.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Brakk::Game {
class GameScore;
enum class TutorialID : int;
}  // namespace Brakk::Game

namespace Brakk::Game::UI {

class GameUI;
class PanelHandlerBase;
class ScreenHandler;

enum class LevelScreen : int {
    LevelSelect = 0,
    LevelLoading,
    LevelIntro,
    LevelPause,
    LevelPauseOptions,
    LevelPauseTutorials,
    LevelEnd,
    Tutorial,
};

class HudLevelScreens : public ILevelScreenHost, public Logic::ILevelScreens, public IIntroVideo {
  public:
    static constexpr int Count = 8;

    explicit HudLevelScreens(GameUI& ui) : mUi(ui) {}
    ~HudLevelScreens() override;
    HudLevelScreens(const HudLevelScreens&) = delete;
    HudLevelScreens& operator=(const HudLevelScreens&) = delete;

    ScreenHandler* Get(LevelScreen screen) const { return mScreens[Index(screen)].Get(); }
    bool IsVisible(LevelScreen screen) const;
    bool IsAnyMenuScreenVisible() const;
    bool IsFadeInProgress() const;
    // The pause screens that exist.
    std::vector<PanelHandlerBase*> PauseScreens() const;

    ScreenHandler* ShowLevelSelectScreen(std::string_view levelName);
    ScreenHandler* ShowLevelPauseScreen() { return Show(LevelScreen::LevelPause); }
    ScreenHandler* ShowLevelPauseOptionsScreen() { return Show(LevelScreen::LevelPauseOptions); }
    ScreenHandler* ShowLevelPauseTutorialsScreen() { return Show(LevelScreen::LevelPauseTutorials); }
    ScreenHandler* ShowTutorialScreen(TutorialID tutorial);
    void Hide(LevelScreen screen);
    void HideAllScreens();
    // From the pause screen's options back to the pause screen.
    void ReturnFromOptionsToPause();

    // Registers this host with the scene flow's and the level logic's services (or withdraws it).
    void Register(bool registering);
    // Subscribes the pause rule to the controller's screen events once (or only unsubscribes).
    void SubscribePauseRule(bool subscribe);
    void HandleScreenOpened(ScreenHandler* screen);
    void HandleScreenClosed(ScreenHandler* screen);

    // --- the scene flow's screen host
    LevelSelectScreen* ShowLevelSelectScreen() override;
    void HideLevelSelectScreen() override { Hide(LevelScreen::LevelSelect); }
    LevelSelectScreen* GetLevelSelectScreen() const override;
    LevelLoadingScreen* ShowLevelLoadingScreen() override;
    void HideLevelLoadingScreen() override { Hide(LevelScreen::LevelLoading); }
    LevelLoadingScreen* GetLevelLoadingScreen() const override;
    LevelIntroScreen* ShowLevelIntroScreen(std::string title, std::shared_ptr<Engine::Sprite> icon) override;
    void HideLevelIntroScreen() override;
    LevelIntroScreen* GetLevelIntroScreen() const override;
    bool IsLevelIntroScreenVisible() const override { return IsVisible(LevelScreen::LevelIntro); }
    LevelPauseScreen* ShowPauseScreen() override;
    void HidePauseScreen() override { Hide(LevelScreen::LevelPause); }
    bool ShowPauseTutorialsScreen() override { return ShowLevelPauseTutorialsScreen() != nullptr; }
    void HidePauseTutorialsScreen() override { Hide(LevelScreen::LevelPauseTutorials); }
    bool ShowOptionsScreen() override { return ShowLevelPauseOptionsScreen() != nullptr; }
    LevelEndScreen* ShowLevelEndScreen(const GameScore& score, bool hasWon) override;
    void HideLevelEndScreen() override { Hide(LevelScreen::LevelEnd); }
    void SetHudVisible(bool visible) override;
    void PrefetchHud() override;
    void PrefetchLevelLoadingScreen() override;

    // --- the level logic's screens
    void ShowTutorial(TutorialID id) override { ShowTutorialScreen(id); }
    bool IsTutorialShown() const override { return IsVisible(LevelScreen::Tutorial); }
    void ShowLevelEnd(const GameScore& score, bool hasWon) override { ShowLevelEndScreen(score, hasWon); }
    void PlayOutro(std::function<void()> onFinished) override;
    bool IsPauseScreenShown() const override { return IsVisible(LevelScreen::LevelPause); }
    bool MayTogglePause() const override;
    void SetPauseScreenShown(bool shown) override;

    // --- the intro video, as the scene flow plays it
    void PlayIntro(std::function<void()> onFinished) override;

  private:
    static std::size_t Index(LevelScreen screen) { return static_cast<std::size_t>(screen); }
    // The screen, made from its template when it does not exist; none without a template.
    ScreenHandler* Ensure(LevelScreen screen);
    ScreenHandler* Show(LevelScreen screen);
    bool Is(const ScreenHandler* screen, LevelScreen which) const {
        return screen && screen == mScreens[Index(which)].Get();
    }
    // Plays a video on the persistent video screen; `onFinished` runs once when it ends, after the
    // screen is hidden.
    void PlayVideo(bool intro, std::function<void()> onFinished);
    void HandleVideoFinished();

    GameUI& mUi;
    std::array<Engine::Handle<ScreenHandler>, Count> mScreens;
    std::function<void()> mOnVideoFinished;
    bool mRegistered = false;
};

}  // namespace Brakk::Game::UI
