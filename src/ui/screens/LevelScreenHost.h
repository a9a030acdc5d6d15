#pragma once
// Who shows the master scene's flow screens (level select, loading, level intro, pause and level end),
// and what those screens ask of the scene flow. Each side registers itself here while it exists; while
// one is missing the other does without.
// Header only; owned by the engine as a service.

#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Brakk::Game {
class GameScore;
}

namespace Brakk::Game::UI {

class LevelSelectScreen;
class LevelLoadingScreen;
class LevelIntroScreen;
class LevelPauseScreen;
class LevelEndScreen;

class ILevelScreenHost {
  public:
    virtual ~ILevelScreenHost() = default;
    // Each Show makes the screen from its template on first use; each getter gives the screen while it
    // exists (none before its first showing or after it was destroyed).
    virtual LevelSelectScreen* ShowLevelSelectScreen() = 0;
    virtual void HideLevelSelectScreen() = 0;
    virtual LevelSelectScreen* GetLevelSelectScreen() const = 0;
    virtual LevelLoadingScreen* ShowLevelLoadingScreen() = 0;
    virtual void HideLevelLoadingScreen() = 0;
    virtual LevelLoadingScreen* GetLevelLoadingScreen() const = 0;
    virtual LevelIntroScreen* ShowLevelIntroScreen(std::string title,
                                                   std::shared_ptr<Engine::Sprite> icon) = 0;
    virtual void HideLevelIntroScreen() = 0;
    virtual LevelIntroScreen* GetLevelIntroScreen() const = 0;
    virtual bool IsLevelIntroScreenVisible() const = 0;
    virtual LevelPauseScreen* ShowPauseScreen() = 0;
    virtual void HidePauseScreen() = 0;
    // The pause screen's tutorial browser; false when this host has none.
    virtual bool ShowPauseTutorialsScreen() = 0;
    virtual void HidePauseTutorialsScreen() = 0;
    // The in-level options; false when this host has none.
    virtual bool ShowOptionsScreen() = 0;
    virtual LevelEndScreen* ShowLevelEndScreen(const GameScore& score, bool hasWon) = 0;
    virtual void HideLevelEndScreen() = 0;
    virtual void SetHudVisible(bool visible) = 0;
    // While a level loads behind the loading screen: has the pictures of the hidden HUD made ahead, so
    // that the frame that shows it does not make them.
    virtual void PrefetchHud() {}
    // Once the loading screen shows its level: has its pictures made ahead on the workers, so that its
    // first draw does not make them one after another.
    virtual void PrefetchLevelLoadingScreen() {}
};

// What the pause and end screens ask of the scene flow; the master scene's scene controller implements it.
class ILevelFlow {
  public:
    virtual ~ILevelFlow() = default;
    virtual void ReloadCurrentLevelScene() = 0;
    virtual void LoadStartupScene(bool forceLaunchScreen, bool blockInputDeviceDetection) = 0;
    virtual std::optional<std::string> NextUnsolvedAndUnlockedLevelName() const = 0;
    virtual std::optional<std::string> NextLevelName() const = 0;
    virtual void ShowLevelSelect(std::optional<std::string> levelName) = 0;
};

// The intro video as the scene flow plays it: `onFinished` runs once when the video has ended, was
// skipped, or could not be played. The video screen's owner registers it.
class IIntroVideo {
  public:
    virtual ~IIntroVideo() = default;
    virtual void PlayIntro(std::function<void()> onFinished) = 0;
};

class LevelScreenHosts : public Engine::EngineService {
  public:
    static LevelScreenHosts& Of(Engine::Engine& engine) {
        if (auto* service = engine.GetService<LevelScreenHosts>()) return *service;
        return *engine.AddService(std::make_unique<LevelScreenHosts>());
    }
    static ILevelScreenHost* Current() {
        Engine::Engine* engine = Engine::Engine::Current();
        return engine ? Of(*engine).Host() : nullptr;
    }
    static ILevelFlow* CurrentFlow() {
        Engine::Engine* engine = Engine::Engine::Current();
        return engine ? Of(*engine).Flow() : nullptr;
    }
    // Not owned; stays registered until cleared with nullptr.
    ILevelScreenHost* Host() const { return mHost; }
    void SetHost(ILevelScreenHost* host) { mHost = host; }
    ILevelFlow* Flow() const { return mFlow; }
    void SetFlow(ILevelFlow* flow) { mFlow = flow; }
    IIntroVideo* IntroVideo() const { return mIntroVideo; }
    void SetIntroVideo(IIntroVideo* video) { mIntroVideo = video; }

  private:
    ILevelScreenHost* mHost = nullptr;
    ILevelFlow* mFlow = nullptr;
    IIntroVideo* mIntroVideo = nullptr;
};

}  // namespace Brakk::Game::UI
