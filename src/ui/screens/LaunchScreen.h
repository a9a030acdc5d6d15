#pragma once
// The title screen of the start-up scene: a title that follows the input device (the pad's wording and
// button glyph under a game controller, the pointer's wording otherwise). Submit engages the user with
// the platform; cancel, or the exit button under the pointer, opens the exit prompt. The launch UI binds the
// title's own controls to its submit handler.

#include "ui/framework/ScreenHandler.h"

#include "engine/ui/Graphic.h"

#include <string>

namespace Brakk::Game::UI {

class LaunchScreen : public ScreenHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        ScreenHandler::Reflect(f);
        f.Field("engageUserOnAnyButton", &LaunchScreen::engageUserOnAnyButton);
        f.Field("buttonImage", &LaunchScreen::buttonImage);
        f.Field("exitButton", &LaunchScreen::exitButton);
        f.Field("titleKeyConsole", &LaunchScreen::titleKeyConsole);
        f.Field("titleKeyTouch", &LaunchScreen::titleKeyTouch);
        f.Field("titleKeyStandalone", &LaunchScreen::titleKeyStandalone);
    }

    void HandleInputAction(InputAction action);
    void HandleInputDeviceChanged(InputDevice newDevice) override;
    // The caption's key for the device in use.
    const std::string& TitleKeyFor(InputDevice device) const;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void RefreshTitle(InputDevice device);
    void HandleExitClicked(Engine::UI::Button&) { HandleInputAction(InputAction::Cancel); }

    bool engageUserOnAnyButton = true;
    Engine::Handle<Engine::UI::Image> buttonImage;
    // The pointer's way to the exit prompt (the pad's is its cancel button); shown under mouse and touch.
    Engine::Handle<Engine::UI::Button> exitButton;
    std::string titleKeyConsole = "UI|LaunchScreen|Title";
    std::string titleKeyTouch = "UI|LaunchScreen|TitleTouch";
    std::string titleKeyStandalone = "UI|LaunchScreen|TitleStandalone";
};

}  // namespace Brakk::Game::UI
