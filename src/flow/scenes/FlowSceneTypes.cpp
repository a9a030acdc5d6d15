/*
 * Ties the platform host to the scene flow: registration makes the component types known to the
 * engine by name, then hands the host the objects it calls back through. The links hold no
 * pointers of their own; each call looks up the launch UI, scene controller or level screen host
 * of that moment, so they stay usable across scene changes.
 */
#include "flow/scenes/FlowSceneTypes.h"

#include "flow/scenes/LaunchUI.h"
#include "flow/scenes/SceneController.h"

#include "ui/framework/NotificationBridge.h"
#include "ui/screens/FlowScreenTypes.h"
#include "ui/screens/LevelScreenHost.h"

#include "flow/PlatformController.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

#include <memory>

namespace Brakk::Game::Flow {

namespace {

// The platform host's links to the launch UI and the scene flow.
class FlowHostLinks : public IPlatformHostLinks {
  public:
    bool ShowLaunchScreen() override {
        LaunchUI* launch = LaunchUI::Instance();
        // False tells the caller that no launch UI was there to show the title.
        if (!launch) return false;
        launch->ShowLaunchScreen();
        return true;
    }
    bool HasLaunchUI() override { return LaunchUI::Instance() != nullptr; }
    void GoBackToMainMenu() override {
        if (LaunchUI* launch = LaunchUI::Instance()) launch->GoBackToMainMenu();
    }
    bool LoadStartupSceneWithLaunchScreen() override {
        if (!SceneController::HasInstance()) return false;
        SceneController::Instance()->LoadStartupScene(true, false);
        return true;
    }
    bool IsInLevelUiWithoutMenu() override {
        // A current level is the whole test; without a scene controller the answer is false.
        return SceneController::HasInstance() && SceneController::Instance()->CurrentLevel() != nullptr;
    }
    void OpenPauseScreen() override {
        if (UI::ILevelScreenHost* host = UI::LevelScreenHosts::Current()) host->ShowPauseScreen();
    }
};

}  // namespace

void RegisterFlowSceneTypes(Engine::Engine& engine) {
    UI::RegisterFlowScreenTypes(engine);
    Engine::Registry& registry = engine.GetRegistry();
    registry.RegisterComponent<LaunchUI>("Brakk.Game.LaunchUI");
    registry.RegisterComponent<SceneController>("Brakk.Game.SceneController");
    PlatformController::SetLinks(std::make_shared<FlowHostLinks>());
    // Platform notifications open their boxes through the UI controller of the scene.
    PlatformController::SetNotificationUi(std::make_shared<UI::NotificationBridge>());
}

}  // namespace Brakk::Game::Flow
