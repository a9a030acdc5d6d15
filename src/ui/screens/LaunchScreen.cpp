/*
 * Keeps the title in step with the input device and turns UI actions into calls on the platform
 * controller. Enabling the screen sets the title once for the current device and subscribes to the
 * input controller; from then on device changes lead to RefreshTitle and actions to
 * HandleInputAction, until disabling removes both handlers. The exit button takes the same path as
 * the Cancel action.
 */
#include "ui/screens/LaunchScreen.h"

#include "flow/input/UIInput.h"
#include "ui/framework/UIControllerBase.h"

#include "flow/PlatformController.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizedComponents.h"

#include "engine/scene/Node.h"

namespace Brakk::Game::UI {

const std::string& LaunchScreen::TitleKeyFor(InputDevice device) const {
    // Every device other than a game pad shares the touch key.
    return device == InputDevice::GamePad ? titleKeyConsole : titleKeyTouch;
}

void LaunchScreen::OnCreated() {
    ScreenHandler::OnCreated();
    if (Engine::UI::Button* exit = exitButton.Get())
        exit->Clicked.Add(this, &LaunchScreen::HandleExitClicked);
}

void LaunchScreen::OnEnabled() {
    ScreenHandler::OnEnabled();
    RefreshTitle(UIInput::Of(GetEngine()).CurrentDevice());
    if (IUIInput* input = UIInput::Of(GetEngine()).Controller()) {
        // Removing before adding keeps a single subscription if the screen is enabled again
        // without a disable in between; a doubled one would handle an action twice.
        input->OnUIStateInput.Remove(this, &LaunchScreen::HandleInputAction);
        input->OnUIStateInput.Add(this, &LaunchScreen::HandleInputAction);
        input->OnInputDeviceChanged.Remove(this, &LaunchScreen::HandleInputDeviceChanged);
        input->OnInputDeviceChanged.Add(this, &LaunchScreen::HandleInputDeviceChanged);
    }
}

void LaunchScreen::OnDisabled() {
    ScreenHandler::OnDisabled();
    if (IUIInput* input = UIInput::Of(GetEngine()).Controller()) {
        input->OnUIStateInput.Remove(this, &LaunchScreen::HandleInputAction);
        input->OnInputDeviceChanged.Remove(this, &LaunchScreen::HandleInputDeviceChanged);
    }
}

void LaunchScreen::HandleInputDeviceChanged(InputDevice newDevice) {
    RefreshTitle(newDevice);
}

void LaunchScreen::RefreshTitle(InputDevice device) {
    if (Engine::UI::Text* text = Caption()) {
        auto* localized = text->GetNode().GetComponent<Localization::LocalizedGlyphset>();
        // The language callback is called by hand after the new key is set, so that the text is
        // resolved now and not at the next language change.
        if (localized && Localization::LanguageManager::HasInstance()) {
            localized->SetLocalizedKey(TitleKeyFor(device));
            localized->OnChangeLanguage(*Localization::LanguageManager::Instance());
        }
    }
    if (Engine::UI::Image* glyph = buttonImage.Get())
        glyph->GetNode().SetActive(device == InputDevice::GamePad);
}

void LaunchScreen::HandleInputAction(InputAction action) {
    // The exit prompt over the title answers its own Cancel and Submit: taken here too, Escape would ask
    // again and Submit would engage the player behind it.
    if (!engageUserOnAnyButton || UIControllerBase::IsMessageBoxInTheWayOf(this)) return;
    // Without a platform controller both actions do nothing.
    if (action == InputAction::Cancel) {
        if (PlatformController* host = PlatformController::Instance()) host->DisplayExitApplicationPrompt();
    } else if (action == InputAction::Submit) {
        if (PlatformController* host = PlatformController::Instance()) {
            if (auto* platform = host->GetPlatform()) platform->EngageUser(true);
        }
    }
}

}  // namespace Brakk::Game::UI
