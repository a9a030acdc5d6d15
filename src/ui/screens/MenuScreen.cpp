/*
 * Runs the main menu: buttons report an id, and the screen answers by swapping sub-panels, opening
 * prompts or raising its own events. Triggers are subscribed once at creation, and
 * HandleMenuSubmit maps each id to an action. Panel changes go through ShowSubMenuPanel, which
 * hides the old panel, shows the new one and moves the selection. Before a panel opens, the
 * pressed button is remembered, so that OnCancel can go up to the parent panel or the main menu
 * and select that button again.
 */
#include "ui/screens/MenuScreen.h"

#include "flow/input/UIInput.h"
#include "ui/framework/NodeSearch.h"
#include "ui/framework/UIControllerBase.h"

#include "flow/GameAudioPlayer.h"
#include "flow/UserDataController.h"
#include "logic/services/LogicServices.h"
#include "ui/framework/PlatformProviders.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace Brakk::Game::UI {

namespace EUI = Engine::UI;

// --- the trigger

bool MenuEventTrigger::IsInteractable() const {
    // A selectable on the node decides alone; being active in the hierarchy counts only for nodes
    // without one.
    if (auto* selectable = GetNode().GetComponent<EUI::Selectable>()) return selectable->Interactable();
    return GetNode().ActiveInHierarchy();
}

// The node goes out with the id because the screen remembers it as the place to return the
// selection to. A trigger marked skipInInitialStart stays silent as long as isInitialStart holds.
void MenuEventTrigger::Press() {
    if (!IsInteractable() || (isInitialStart && skipInInitialStart)) return;
    OnClickOrSubmit.Raise(_id, &GetNode());
}

void MenuEventTrigger::Back() {
    if (!IsInteractable() || (isInitialStart && skipInInitialStart)) return;
    OnBackOrCancel.Raise(_id, &GetNode());
}

void MenuEventTrigger::OnCreated() {
    isInitialStart = true;
    if (auto* button = GetNode().GetComponent<EUI::Button>())
        button->Clicked.Add(this, &MenuEventTrigger::HandleClicked);
}

void MenuEventTrigger::OnDestroyed() {
    if (auto* button = GetNode().GetComponent<EUI::Button>())
        button->Clicked.Remove(this, &MenuEventTrigger::HandleClicked);
}

// --- the online pieces

void OnlineSpriteProvider::OnEnabled() {
    if (auto* image = GetNode().GetComponent<EUI::Image>()) image->SetSprite(androidSprite);
}

// --- the screen

void MenuScreen::OnCreated() {
    ScreenHandler::OnCreated();
    // A bar assigned in the template wins; the search only fills a gap.
    if (!submitCancelPanel) {
        if (auto* bar = FirstInChildren<SubmitCancelPanel>(GetNode(), true))
            submitCancelPanel = bar->GetHandle<SubmitCancelPanel>();
    }
    // Only reports: creation goes on, and later uses check each handle. The tutorial, controller,
    // game options and cloud panels are not part of the check, so their absence is not logged
    // here.
    if (!profileNameLabel || !mainMenuPanel || !creditsPanel || !videoPanel || !audioOptionsPanel ||
        !optionsPanel || !extrasPanel || !submitCancelPanel)
        Engine::Log::Error("MenuScreen: one or more sub-component assignments are missing...");
    for (auto& node : DevModeDisableSelectables) {
        if (Engine::Node* n = node.Get()) n->SetActive(false);
    }
    // Only triggers that are in the tree now get connected; a button added later must be
    // subscribed by whoever adds it.
    for (MenuEventTrigger* trigger : GetNode().GetComponentsInChildren<MenuEventTrigger>(true))
        trigger->OnClickOrSubmit.Add(this, &MenuScreen::HandleMenuSubmit);
}

void MenuScreen::OnEnabled() {
    ScreenHandler::OnEnabled();
    UserDataController* userData = UserDataController::Instance();
    // Without user data the outro stays closed.
    SetOutroButtonInteractable(userData && userData->IsLastLevelCompleted());
    for (auto& node : toHide) {
        if (Engine::Node* n = node.Get()) n->SetActive(true);
    }
    ShowMainMenu();
}

void MenuScreen::Show(float fade) {
    ScreenHandler::Show(fade);
    // ShowSubMenuPanel returns early for the panel that is already current, so currentPanel is
    // cleared to make the main menu show again. Any other panel must be hidden before that, as
    // afterwards nothing would know that it is open.
    SubMenuPanel* current = currentPanel.Get();
    if (current && current != mainMenuPanel.Get()) current->Hide();
    currentPanel.Reset();
    ShowMainMenu();
}

void MenuScreen::OnFrame() {
    if (EUI::Text* label = profileNameLabel.Get()) label->SetText("");
}

// Holds one button only: each call replaces the last, and a null source clears it.
void MenuScreen::Remember(Engine::Node* source) {
    prevPanelButton = source ? source->GetHandle() : nullptr;
}

// Makes a missing panel a no-op. Passed straight to ShowSubMenuPanel, null would mean the main
// menu.
void MenuScreen::ShowIfNotCurrent(SubMenuPanel* panel) {
    if (panel && panel != currentPanel.Get()) ShowSubMenuPanel(panel);
}

void MenuScreen::HandleMenuSubmit(MenuButtonID id, Engine::Node* source) {
    switch (id) {
        case MenuButtonID::Invalid:
            Engine::Log::Error("MenuScreen: received invalid ButtonID from GameObject [{0}]",
                               source ? source->Name() : std::string("null"));
            break;
        case MenuButtonID::StartGame:
            // Goes through HandleScreenSubmit, so the start is reported only while the main menu
            // is the current panel.
            Remember(source);
            HandleScreenSubmit();
            break;
        case MenuButtonID::Extras:
            Remember(source);
            ShowIfNotCurrent(extrasPanel.Get());
            break;
        case MenuButtonID::Setup:
            Remember(source);
            ShowIfNotCurrent(optionsPanel.Get());
            break;
        case MenuButtonID::ControllerHelp:
            Remember(source);
            ShowIfNotCurrent(controllerPanel.Get());
            break;
        case MenuButtonID::AudioSetup:
            Remember(source);
            ShowIfNotCurrent(audioOptionsPanel.Get());
            break;
        case MenuButtonID::Tutorials:
            Remember(source);
            ShowIfNotCurrent(tutorialPanel.Get());
            break;
        case MenuButtonID::Credits:
            Remember(source);
            ShowIfNotCurrent(creditsPanel.Get());
            break;
        case MenuButtonID::GameSetup:
            Remember(source);
            ShowIfNotCurrent(gameOptionsPanel.Get());
            break;
        case MenuButtonID::ResetSetup:
        case MenuButtonID::ResetSaveGames: {
            Remember(source);
            UserDataController* userData = UserDataController::Instance();
            if (!userData) break;
            // The prompt belongs to the panel that holds its button: options for the setup, extras
            // for the savegames.
            SubMenuPanel* owner = id == MenuButtonID::ResetSetup ? optionsPanel.Get() : extrasPanel.Get();
            auto ownerHandle = owner ? owner->GetHandle<PanelHandlerBase>() : nullptr;
            // Takes whatever arguments the prompt passes and ignores them, so every answer leads
            // back to the owner. If the owner is still current, ShowSubMenuPanel just sets the
            // input state to UI and returns.
            auto back = [this, ownerHandle](auto&&...) { HandleMessageBoxEvent(ownerHandle.Get()); };
            if (id == MenuButtonID::ResetSetup)
                userData->DisplayResetOptionsPrompt(owner, back);
            else
                userData->DisplayResetSaveGamesPrompt(owner, back);
            break;
        }
        case MenuButtonID::Intro:
        case MenuButtonID::Outro:
            // Both videos share one panel. It is shown first, and the chosen video then starts
            // even if the panel was already current.
            Remember(source);
            ShowIfNotCurrent(videoPanel.Get());
            if (auto* player = dynamic_cast<IMenuVideoPanel*>(videoPanel.Get())) {
                if (id == MenuButtonID::Intro)
                    player->PlayIntroVideo();
                else
                    player->PlayOutroVideo();
            }
            break;
        case MenuButtonID::SwitchInputDevice:
            // This case and the achievements open no sub-panel, so the remembered button is left
            // as it was.
            if (IUIInput* input = UIInput::Current()) input->DisplaySwitchControlsPrompt();
            break;
        case MenuButtonID::Achievements:
            if (sAchievementsButton) sAchievementsButton();
            break;
        case MenuButtonID::CloudSave:
            Remember(source);
            TryOpenCloudSavePanel();
            break;
        default:
            // The rest are handled by their own controls (or not offered here).
            break;
    }
}

void MenuScreen::TryOpenCloudSavePanel() {
    SubMenuPanel* panel = cloudPanel.Get();
    auto* cloud = dynamic_cast<IMenuCloudPanel*>(panel);
    if (!cloud || panel == currentPanel.Get()) return;
    // The answer arrives from a routine, possibly after the menu is gone; the handle is looked up
    // again then, where a plain pointer could dangle.
    auto self = GetHandle<MenuScreen>();
    StartRoutine(cloud->CheckIfCanOpen([self](bool canOpen) {
        if (MenuScreen* menu = self.Get()) menu->OnCanOpenCloudSavePanel(canOpen);
    }));
}

void MenuScreen::OnCanOpenCloudSavePanel(bool canOpen) {
    if (canOpen) ShowSubMenuPanel(cloudPanel.Get());
}

void MenuScreen::HandleMessageBoxEvent(PanelHandlerBase* owner) {
    if (auto* panel = dynamic_cast<SubMenuPanel*>(owner)) ShowSubMenuPanel(panel);
}

// Null means the main menu. The input state is set before the early return, so even a call for the
// current panel hands input to the UI.
void MenuScreen::ShowSubMenuPanel(SubMenuPanel* panel) {
    if (Logic::ILevelInput* input = Logic::LogicServices::Of(GetEngine()).Input())
        input->SetState(Logic::InputState::UI);
    if (!panel) panel = mainMenuPanel.Get();
    if (!panel || panel == currentPanel.Get()) return;
    previousPanel = currentPanel;
    if (EUI::Image* background = PanelBackground()) {
        // A panel may bring its own backdrop; the others show the screen's own.
        auto* provider = panel->GetNode().GetComponent<PanelSpriteProvider>();
        if (provider && provider->Background())
            background->SetSprite(provider->Background());
        else if (background->GetSprite() != backgroundSpriteAtStart)
            background->SetSprite(backgroundSpriteAtStart);
    }
    SubMenuPanel* current = currentPanel.Get();
    // A popup leaves the panel beneath it visible. Going back from it hides the popup, which is
    // current by then, and calls Show on the lower panel again.
    if (current && !panel->IsPopup()) current->Hide();
    // A panel that has not had its first start yet would hide itself at it.
    panel->FirstInit();
    panel->Show();
    currentPanel = panel->GetHandle<SubMenuPanel>();
    if (EUI::Text* label = profileNameLabel.Get()) {
        label->SetCulled(panel != mainMenuPanel.Get());
        label->SetText("");
    }
    // Must follow Show, which can make the panel active; inside an inactive tree the selection
    // stays untouched.
    if (panel->GetNode().ActiveInHierarchy())
        UIInput::Of(GetEngine()).SetSelected(GetEngine(), panel->DefaultSelected(), false);
    if (SubmitCancelPanel* bar = submitCancelPanel.Get()) bar->SetComboStyle(panel->GetNavPanelStyle());
}

void MenuScreen::ShowMainMenu() {
    ShowSubMenuPanel(mainMenuPanel.Get());
    // Replaces the panel's default selection with the screen's own, and does so even when the main
    // menu was already current and nothing was switched.
    UIInput::Of(GetEngine()).SetSelected(GetEngine(), DefaultSelected(), false);
}

void MenuScreen::HandleScreenSubmit() {
    if (currentPanel.Get() == mainMenuPanel.Get()) OnScreenSubmitPressed.Raise();
}

void MenuScreen::HandleScreenCancel() {
    if (currentPanel.Get() == mainMenuPanel.Get()) OnScreenCancelPressed.Raise();
}

void MenuScreen::OnCancel(EUI::UIEvent& evt) {
    ScreenHandler::OnCancel(evt);
    // The base class goes first; an event it has used, or one that comes while the screen is
    // hidden, ends here.
    if (evt.used || !IsVisible()) return;
    evt.used = true;
    SubMenuPanel* current = currentPanel.Get();
    if (!current || current == mainMenuPanel.Get()) {
        HandleScreenCancel();
        return;
    }
    // Leaving the video panel also has to take down the video screen, which belongs to the UI
    // controller, and let the music run on.
    if (current == videoPanel.Get()) {
        UIControllerBase* controller = UIControllerBase::InstanceOrNull();
        if (IVideoScreen* video = controller ? controller->VideoScreen() : nullptr) {
            if (video->IsVideoScreenVisible()) video->HideVideoScreen();
        }
        if (GameAudioPlayer* audio = GameAudioPlayer::Instance()) audio->UnPauseMusic();
    }
    // One step up: a panel whose parent is the extras panel returns there, and one without a
    // sub-menu parent returns to the main menu.
    auto* parent = dynamic_cast<SubMenuPanel*>(current->ParentPanel());
    ShowSubMenuPanel(parent ? parent : mainMenuPanel.Get());
    // Has to come after ShowSubMenuPanel, which selects the panel's default control.
    UIInput::Of(GetEngine()).SetSelected(GetEngine(), prevPanelButton.Get(), false);
}

void MenuScreen::HandleInputDeviceChanged(InputDevice newDevice) {
    if (!handleInputDeviceChanges || mouseModeHiddenSelectables.empty()) return;
    // Any device other than mouse with keyboard or touch counts as a pad, so a new enum value
    // would show these nodes.
    bool pad = newDevice != InputDevice::MouseKeyboard && newDevice != InputDevice::Touch;
    for (auto& node : mouseModeHiddenSelectables) {
        if (Engine::Node* n = node.Get()) n->SetActive(pad);
    }
}

void MenuScreen::SetOutroButtonInteractable(bool interactable) {
    // With no extras panel the search starts at the screen's own node.
    SetMenuButtonInteractable(MenuButtonID::Outro, interactable,
                              extrasPanel ? &extrasPanel->GetNode() : nullptr);
}

// Opens or closes the first button with this id and keeps up/down navigation in step. For A, B, C
// in a column, closing B sets A's down to C and C's up to A; opening it points both back at B. B's
// own links are not changed, which is how its neighbours are found again.
void MenuScreen::SetMenuButtonInteractable(MenuButtonID id, bool interactable, Engine::Node* start) {
    Engine::Node& root = start ? *start : GetNode();
    MenuEventTrigger* trigger = nullptr;
    for (MenuEventTrigger* t : root.GetComponentsInChildren<MenuEventTrigger>(true)) {
        if (t->ID() == id) {
            trigger = t;
            break;
        }
    }
    if (!trigger) return;
    auto* button = trigger->GetNode().GetComponent<EUI::Selectable>();
    if (!button) return;
    EUI::Selectable* up = button->FindSelectableOnUp();
    EUI::Selectable* down = button->FindSelectableOnDown();
    auto relink = [](EUI::Selectable* control, bool downwards, EUI::Selectable* target) {
        if (!control) return;
        EUI::Navigation nav = control->GetNavigation();
        // Only explicit links are stored targets; in other modes there is nothing to rewrite.
        if (nav.mode != EUI::NavigationMode::Explicit) return;
        auto handle = target ? target->GetHandle<EUI::Selectable>() : nullptr;
        (downwards ? nav.down : nav.up) = handle;
        control->SetNavigation(std::move(nav));
    };
    if (interactable) {
        relink(up, true, button);
        relink(down, false, button);
    } else {
        relink(up, true, down);
        relink(down, false, up);
    }
    button->SetInteractable(interactable);
}

// Affects SetMenuButtonInteractable too: controls moved out of Explicit mode are no longer
// relinked there.
void MenuScreen::ChangeAllNavigationMode(EUI::NavigationMode mode) {
    for (EUI::Selectable* control : GetNode().GetComponentsInChildren<EUI::Selectable>(false)) {
        EUI::Navigation nav = control->GetNavigation();
        nav.mode = mode;
        control->SetNavigation(std::move(nav));
    }
}

void MenuScreen::EnableSubmitCancelPanel(bool enabled) {
    if (SubmitCancelPanel* bar = submitCancelPanel.Get()) bar->SetEnabled(enabled);
}

}  // namespace Brakk::Game::UI
