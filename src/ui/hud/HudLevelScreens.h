#pragma once
// The level screens of the in-level UI controller: level select, loading, intro, pause, pause options,
// pause tutorials, level end and tutorial. Each is made from its template on first show, prepared, and
// shown and hidden through the controller's screen steps; a screen destroyed on hiding is forgotten and
// made again next time. Also the level's rule for screens: a blocking screen opened while the level runs
// pauses it, and closing a tutorial, or the pause screen without its options, resumes it.

#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"

#include <array>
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

class HudLevelScreens {
  public:
    static constexpr int Count = 8;

    explicit HudLevelScreens(GameUI& ui) : mUi(ui) {}
    HudLevelScreens(const HudLevelScreens&) = delete;
    HudLevelScreens& operator=(const HudLevelScreens&) = delete;

    ScreenHandler* Get(LevelScreen screen) const { return mScreens[Index(screen)].Get(); }
    bool IsVisible(LevelScreen screen) const;
    bool IsAnyMenuScreenVisible() const;
    bool IsFadeInProgress() const;
    // The pause screens that exist.
    std::vector<PanelHandlerBase*> PauseScreens() const;

    ScreenHandler* ShowLevelSelectScreen(std::string_view levelName);
    ScreenHandler* ShowLevelLoadingScreen();
    ScreenHandler* ShowLevelIntroScreen(std::string_view levelName,
                                        const std::shared_ptr<Engine::Sprite>& icon);
    ScreenHandler* ShowLevelPauseScreen() { return Show(LevelScreen::LevelPause); }
    ScreenHandler* ShowLevelPauseOptionsScreen() { return Show(LevelScreen::LevelPauseOptions); }
    ScreenHandler* ShowLevelPauseTutorialsScreen() { return Show(LevelScreen::LevelPauseTutorials); }
    ScreenHandler* ShowLevelEndScreen(const GameScore& score, bool won);
    ScreenHandler* ShowTutorialScreen(TutorialID tutorial);
    void Hide(LevelScreen screen);
    void HideLevelIntroScreen();
    void HideAllScreens();

    // Subscribes the pause rule to the controller's screen events once (or only unsubscribes).
    void SubscribePauseRule(bool subscribe);
    void HandleScreenOpened(ScreenHandler* screen);
    void HandleScreenClosed(ScreenHandler* screen);

  private:
    static std::size_t Index(LevelScreen screen) { return static_cast<std::size_t>(screen); }
    // The screen, made from its template when it does not exist; none without a template.
    ScreenHandler* Ensure(LevelScreen screen);
    ScreenHandler* Show(LevelScreen screen);
    bool Is(const ScreenHandler* screen, LevelScreen which) const {
        return screen && screen == mScreens[Index(which)].Get();
    }

    GameUI& mUi;
    std::array<Engine::Handle<ScreenHandler>, Count> mScreens;
};

}  // namespace Brakk::Game::UI
