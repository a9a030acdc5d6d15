#pragma once
// The UI controller of the start-up scene. It waits for the user data, loads the master scene in the
// background with its activation held back while a progress bar fills, shows the title screen (or the
// main menu on a return) once everything is ready, applies the player's saved options, starts the title
// music, and lets the master scene become active when the player starts. It is also the controller the
// platform host uses for message boxes while no level UI exists.

#include "ui/framework/UIControllerBase.h"
#include "ui/screens/LaunchScreen.h"
#include "ui/screens/MenuScreen.h"

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Brakk::Game {
class GameOptions;
}

namespace Brakk::Game::Flow {

class LaunchUI : public UI::UIControllerBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        UIControllerBase::Reflect(f);
        f.Field("masterSceneName", &LaunchUI::masterSceneName);
        f.Field("levelSelectScreenPrefab", &LaunchUI::levelSelectScreenPrefab);
        f.Field("launchScreen", &LaunchUI::launchScreen);
        f.Field("menuScreen", &LaunchUI::menuScreen);
        f.Field("launchScreenButton", &LaunchUI::launchScreenButton);
        f.Field("loadingProgressBar", &LaunchUI::loadingProgressBar);
        f.Field("skipMenuScreen", &LaunchUI::skipMenuScreen);
        f.Field("skipLaunchScreen", &LaunchUI::skipLaunchScreen);
    }

    LaunchUI();
    ~LaunchUI() override;

    static LaunchUI* Instance();
    static bool HasInstance() { return sInstance.Get() != nullptr; }

    bool IsMenuScreenVisible() const;
    bool IsLaunchScreenVisible() const;
    void ShowLaunchScreen();
    void ShowMenuScreen();
    void GoBackToMainMenu();
    // None takes the user data's current options.
    void ApplyGameOptions(GameOptions* options);
    // The player's preferred device when it is present; without one, the mouse where there is one.
    void ApplyPreferredInput(const GameOptions& options);
    bool IsMenuScreenBlocked() const;
    bool IsLoadMasterSceneBlocked() const;
    void StartFirstLevel() { wasStartGameButtonPressed = true; }
    void StartMasterScene() { wasStartGameButtonPressed = true; }
    bool WasStartGameButtonPressed() const { return wasStartGameButtonPressed; }
    bool IsMasterSceneLoaded() const { return isMasterSceneLoaded; }
    // The bar's fill, 0..1, and whether it shows.
    float LoadingProgress() const;

    // The title screen's controls; the scene binds its full-screen button to the submit handler.
    void HandleLaunchScreenSubmit();
    void HandleLaunchScreenCancel();
    void HandleMenuScreenSubmit();
    void HandleMenuScreenCancel();

    // The engine's start-up splash screen: whether it has finished (there is none unless set).
    static inline std::function<bool()> IsSplashScreenFinished;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnStarted() override;

  private:
    Engine::Routine LoadMasterScene();
    Engine::Routine ActivateMenu();
    Engine::Routine PlayTitleMusic(float delay);
    void HandleOptionsChanged(GameOptions* options) { ApplyGameOptions(options); }
    void HandleTitleClicked(Engine::UI::Button&) { HandleLaunchScreenSubmit(); }
    void SetProgress(float progress, bool shown);

    static inline Engine::Handle<LaunchUI> sInstance;

    std::string masterSceneName = "Level__Master";
    // The template of the level select that the master scene opens on, read while the menu shows.
    std::string levelSelectScreenPrefab;
    Engine::Handle<UI::LaunchScreen> launchScreen;
    Engine::Handle<UI::MenuScreen> menuScreen;
    Engine::Handle<Engine::UI::Button> launchScreenButton;
    // A filled image inside the bar's node; the node shows and hides with the bar.
    Engine::Handle<Engine::UI::Image> loadingProgressBar;
    bool skipMenuScreen = false;
    bool skipLaunchScreen = false;
    std::string loadingText = "Loading";
    std::string readyText = "ready";
    bool isMasterSceneLoaded = false;
    bool wasStartGameButtonPressed = false;
};

}  // namespace Brakk::Game::Flow
