/*
 * Edits the player's options: a base panel with game and audio variants, and a separate screen for
 * the level pause. The panels work on a copy, panelOptions, made on enabling; closing reads the
 * controls back into it and saves it if hasBeenModified is set. The pause screen keeps no copy and
 * builds the options from its controls on closing. Sound volumes, the screen mode and the pause
 * screen's HUD size can take effect at once, ahead of the save. Options changed elsewhere arrive
 * through OnGameOptionsChanged and are put into the controls silently, so they do not count as
 * edits.
 */
#include "ui/options/OptionsPanel.h"

#include "flow/input/UIInput.h"
#include "ui/framework/UIControllerBase.h"
#include "ui/screens/MenuScreen.h"

#include "flow/GameAudioPlayer.h"
#include "flow/UserDataController.h"
#include "localization/LanguageManager.h"
#include "logic/managers/LevelManagers.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

#include <algorithm>

namespace Brakk::Game::UI {

namespace EUI = Engine::UI;
using Localization::LanguageManager;

namespace {

// Falls back to the default code without a manager or a loaded culture, so a comparison of two
// results needs no special case.
std::string LoadedLanguageCode() {
    if (!LanguageManager::HasInstance()) return LanguageManager::DefaultLanguage;
    const auto* culture = LanguageManager::Instance()->CurrentlyLoadedCulture();
    return culture ? culture->languageCode : LanguageManager::DefaultLanguage;
}

float SliderValue(const Engine::Handle<EUI::Slider>& slider, float fallback) {
    // A layout may lack the slider; the fallback then keeps the volume already in the options.
    const EUI::Slider* s = slider.Get();
    return s ? s->Value() : fallback;
}

void SetSlider(const Engine::Handle<EUI::Slider>& slider, float value) {
    // Filling a slider from the options must stay silent: a notice would land in
    // HandleSliderMoved, which sets the sound volume and marks the panel as modified.
    if (EUI::Slider* s = slider.Get()) s->SetValueWithoutNotify(value);
}

// A minus and a plus button that move their slider by a step.
template <class Owner>
void WireVolume(Owner& owner, int id, EUI::Button* minus, EUI::Slider* slider, EUI::Button* plus,
                float step) {
    // One volume takes three slots from id on, so callers space their ids: 10, 20 and 30 give 10
    // to 12, 20 to 22 and 30 to 32, clear of the pause screen's 40 and 41. Without a slider the
    // buttons stay unconnected.
    if (!slider) return;
    Engine::Handle<EUI::Slider> handle = slider->GetHandle<EUI::Slider>();
    if (minus)
        minus->Clicked.Add(&owner, id, [handle, step](EUI::Button&) {
            AudioOptionsPanel::ModifyVolumeByStep(handle.Get(), -step);
        });
    if (plus)
        plus->Clicked.Add(&owner, id + 1, [handle, step](EUI::Button&) {
            AudioOptionsPanel::ModifyVolumeByStep(handle.Get(), step);
        });
    slider->ValueChanged.Add(&owner, id + 2,
                             [&owner](EUI::Slider& moved, float) { owner.HandleSliderMoved(moved); });
}

}  // namespace

// --- OptionsPanel

std::shared_ptr<GameOptions> OptionsPanel::CreatePanelOptions() {
    auto options = std::make_shared<GameOptions>();
    if (UserDataController::HasInstance())
        options->CloneFrom(&UserDataController::Instance()->CurrentOptions());
    // The language in the copy is the one loaded now, even where the stored options name another.
    options->LanguageCode = LoadedLanguageCode();
    return options;
}

void OptionsPanel::OnCreated() {
    SubMenuPanel::OnCreated();
    // The last reset button below the panel; its press reaches the menu through its trigger.
    for (EUI::Button* button : GetNode().GetComponentsInChildren<EUI::Button>(true)) {
        auto* trigger = button->GetNode().GetComponent<MenuEventTrigger>();
        if (trigger && trigger->ID() == MenuButtonID::ResetSetup)
            resetButton = button->GetHandle<EUI::Button>();
    }
}

void OptionsPanel::OnEnabled() {
    SubMenuPanel::OnEnabled();
    hasBeenModified = false;
    // Kept to find out on closing whether the language was switched, since the switch goes through
    // the language manager and not through panelOptions.
    languageCodeAtStart = LoadedLanguageCode();
    if (UserDataController::HasInstance()) {
        auto& changed = UserDataController::Instance()->OnGameOptionsChanged;
        changed.Remove(this, &OptionsPanel::HandleGameOptionsChanged);
        changed.Add(this, &OptionsPanel::HandleGameOptionsChanged);
    } else if (EUI::Button* button = resetButton.Get()) {
        // Without user data there is nothing to reset.
        button->SetInteractable(false);
    }
    mCycleButtons.clear();
    for (auto* button : GetNode().GetComponentsInChildren<CycleButtonBase>(true)) {
        button->OnValueChanged.Remove(this, &OptionsPanel::HandleCycleButtonValueChanged);
        button->OnValueChanged.Add(this, &OptionsPanel::HandleCycleButtonValueChanged);
        mCycleButtons.push_back(button->GetHandle<CycleButtonBase>());
    }
    panelOptions = CreatePanelOptions();
}

void OptionsPanel::OnDisabled() {
    // Goes by the handles kept in OnEnabled, so the buttons unhooked are the ones hooked, and one
    // destroyed meanwhile is skipped.
    for (auto& handle : mCycleButtons) {
        if (CycleButtonBase* button = handle.Get())
            button->OnValueChanged.Remove(this, &OptionsPanel::HandleCycleButtonValueChanged);
    }
    mCycleButtons.clear();
    if (UserDataController::HasInstance()) {
        UserDataController* userData = UserDataController::Instance();
        userData->OnGameOptionsChanged.Remove(this, &OptionsPanel::HandleGameOptionsChanged);
        // With en at the start and de loaded now, the copy takes de and is saved even if no
        // control reported a change. After en, de and back to en this test adds nothing.
        std::string code = LoadedLanguageCode();
        if (LanguageManager::HasInstance() && code != languageCodeAtStart && panelOptions) {
            panelOptions->LanguageCode = code;
            hasBeenModified = true;
        }
        // The variants have copied their controls into panelOptions before calling this, so the
        // copy is complete here. It is written into the current options in place and then saved.
        if (hasBeenModified && panelOptions) {
            userData->CurrentOptions().CloneFrom(panelOptions.get());
            Engine::Log::Info("OptionsPanel: saving modified options ");
            userData->SaveGameOptions(userData->CurrentOptions());
            hasBeenModified = false;
        }
    }
    SubMenuPanel::OnDisabled();
}

void OptionsPanel::RefreshLanguageButton() {
    for (auto* button : GetNode().GetComponentsInChildren<LanguageButtonHandler>(true)) button->Refresh();
}

void OptionsPanel::HandleCycleButtonValueChanged(CycleButtonBase& /*button*/) {
    // No value is taken here; the panel collects its values when it closes, and the flag decides
    // whether they are saved.
    hasBeenModified = true;
}

void OptionsPanel::HandleToggleValueChanged(EUI::Toggle& /*toggle*/) {
    hasBeenModified = true;
}

void OptionsPanel::HandleGameOptionsChanged(GameOptions* newOptions) {
    if (!newOptions) return;
    // The panel listens before OnEnabled has made the copy, so a missing one is created here. What
    // the copy held is replaced, edits not yet saved included.
    if (!panelOptions) panelOptions = std::make_shared<GameOptions>();
    panelOptions->CloneFrom(newOptions);
    RefreshLanguageButton();
}

// --- GameOptionsPanel

void GameOptionsPanel::OnCreated() {
    OptionsPanel::OnCreated();
    // Missing controls are reported but not fatal; the code below tests these handles before using
    // them.
    if (!trickCamToggle || !tutorialsToggle || !hudPresetButton || !switchControlsButton)
        Engine::Log::Error("GameOptionsPanel: some inspector assignements are missing ...");
}

void GameOptionsPanel::HandleInputDeviceChanged(InputDevice newDevice) {
    OptionsPanel::HandleInputDeviceChanged(newDevice);
    IUIInput* input = UIInput::Current();
    if (EUI::Button* button = switchControlsButton.Get())
        button->SetInteractable(input && input->CanSwitchControllerDevice());
}

void GameOptionsPanel::OnStarted() {
    OptionsPanel::OnStarted();
    for (auto* toggle : {trickCamToggle.Get(), tutorialsToggle.Get()}) {
        if (toggle)
            toggle->ValueChanged.Add(this, 0, [this](EUI::Toggle& t, bool) { HandleToggleValueChanged(t); });
    }
    if (EUI::Toggle* toggle = fullScreenToggle.Get())
        toggle->ValueChanged.Add(this, 1,
                                 [this](EUI::Toggle&, bool on) { HandleFullScreenToggleChanged(on); });
}

void GameOptionsPanel::OnEnabled() {
    OptionsPanel::OnEnabled();
    // A controller plugged in or pulled out while the panel is open changes what the switch can do.
    if (IUIInput* input = UIInput::Current()) {
        input->OnInputSwitched.Remove(this, 3);
        input->OnInputSwitched.Add(this, 3,
                                   [this] { HandleInputDeviceChanged(UIInput::Current()->CurrentDevice()); });
    }
    hasBeenModified = false;
    wereTutorialsEnabledAtLaunch = tutorialsToggle && tutorialsToggle->IsOn();
    if (UserDataController::HasInstance()) {
        RefreshPanelFromOptions(panelOptions.get());
        // The state shown before the refresh is what the player saw last; the refreshed one is the truth.
        wereTutorialsEnabledAtLaunch = tutorialsToggle && tutorialsToggle->IsOn();
        UserDataController* userData = UserDataController::Instance();
        // When all tutorials are done the switch is turned off here, whatever the options say, and
        // the flag makes the change part of the save on closing. Taking it as off at launch
        // matters for OnDisabled: if the player turns it on again, the completed tutorials are
        // cleared. Left as true, that press would clear nothing.
        if (userData->AreAllTutorialsCompleted(Logic::TutorialManager::AvailableTutorialCount()) &&
            tutorialsToggle && tutorialsToggle->IsOn()) {
            tutorialsToggle->SetIsOnWithoutNotify(false);
            wereTutorialsEnabledAtLaunch = false;
            hasBeenModified = true;
        }
    }
    // A desktop window can always go full screen and back: the toggle follows the window.
    if (EUI::Toggle* toggle = fullScreenToggle.Get())
        toggle->SetIsOnWithoutNotify(ScreenModeInfo::EngineFullScreen());
    if (UIControllerBase* controller = UIControllerBase::InstanceOrNull()) {
        controller->OnScreenModeChanged.Remove(this, 2);
        controller->OnScreenModeChanged.Add(
            this, 2,
            [this](const ScreenModeInfo& o, const ScreenModeInfo& n) { HandleScreenModeChanged(o, n); });
        // OnDisabled unhooks from this very controller, even if another is the current one by
        // then.
        mScreenModeSource = controller->GetHandle<UIControllerBase>();
    }
}

void GameOptionsPanel::OnDisabled() {
    if (IUIInput* input = UIInput::Current()) input->OnInputSwitched.Remove(this, 3);
    if (UIControllerBase* controller = mScreenModeSource.Get())
        controller->OnScreenModeChanged.Remove(this, 2);
    if (UserDataController::HasInstance()) {
        UserDataController* userData = UserDataController::Instance();
        // Unhooked early, so a notice set off by clearing the tutorials cannot overwrite controls
        // that are still to be read.
        userData->OnGameOptionsChanged.Remove(this, &OptionsPanel::HandleGameOptionsChanged);
        // Completed tutorials are cleared when the switch went from off at opening to on at
        // closing. On, off and on again counts as no change.
        if (hasBeenModified && !wereTutorialsEnabledAtLaunch && tutorialsToggle && tutorialsToggle->IsOn())
            userData->ClearCompletedTutorials();
    }
    // Has to come before the base call, which saves panelOptions: the other way round the toggles'
    // new states would miss the save.
    RefreshOptionsFromPanel();
    OptionsPanel::OnDisabled();
}

void GameOptionsPanel::RefreshPanelFromOptions(const GameOptions* options) {
    if (!options) return;
    if (EUI::Toggle* toggle = trickCamToggle.Get()) toggle->SetIsOnWithoutNotify(options->AutoTrickCam);
    // The switch knows two states: a level above 0 shows as on, and RefreshOptionsFromPanel writes
    // 1 or 0 back, so 2 comes back as 1.
    if (EUI::Toggle* toggle = tutorialsToggle.Get()) toggle->SetIsOnWithoutNotify(options->TutorialLevel > 0);
    if (EUI::Button* button = hudPresetButton.Get()) {
        if (auto* handler = button->GetNode().GetComponent<HUDPresetButtonHandler>())
            handler->SetCurrentPreset(options->GetHUDScalePreset());
    }
}

void GameOptionsPanel::RefreshOptionsFromPanel() {
    if (!panelOptions) panelOptions = CreatePanelOptions();
    if (EUI::Toggle* toggle = trickCamToggle.Get()) panelOptions->AutoTrickCam = toggle->IsOn();
    if (EUI::Toggle* toggle = tutorialsToggle.Get()) panelOptions->TutorialLevel = toggle->IsOn() ? 1 : 0;
    if (EUI::Button* button = hudPresetButton.Get()) {
        if (auto* handler = button->GetNode().GetComponent<HUDPresetButtonHandler>())
            panelOptions->SetHUDScalePreset(handler->CurrentPreset());
    }
    panelOptions->LanguageCode = LoadedLanguageCode();
    panelOptions->SetPreferredInput(InputDevice::None);
}

void GameOptionsPanel::HandleGameOptionsChanged(GameOptions* newOptions) {
    // The copy is replaced first, then the controls, so both hold the same options when the panel
    // closes and reads them back.
    OptionsPanel::HandleGameOptionsChanged(newOptions);
    RefreshPanelFromOptions(newOptions);
}

void GameOptionsPanel::ChangeCurrentNavigation(EUI::Selectable* selectable, EUI::Selectable* up,
                                               EUI::Selectable* down, EUI::Selectable* left,
                                               EUI::Selectable* right) {
    if (!selectable) return;
    auto handle = [](EUI::Selectable* s) { return s ? s->GetHandle<EUI::Selectable>() : nullptr; };
    // Works on a copy of the present navigation, so what else it holds is kept; all four
    // directions are replaced, and a null neighbour clears its direction.
    EUI::Navigation nav = selectable->GetNavigation();
    nav.up = handle(up);
    nav.down = handle(down);
    nav.left = handle(left);
    nav.right = handle(right);
    selectable->SetNavigation(std::move(nav));
}

void GameOptionsPanel::HandleFullScreenToggleChanged(bool on) {
    hasBeenModified = true;
    UIControllerBase::SetScreenMode(
        on, on ? Engine::FullScreenMode::FullScreenWindow : Engine::FullScreenMode::Windowed);
}

void GameOptionsPanel::HandleScreenModeChanged(const ScreenModeInfo& /*oldInfo*/,
                                               const ScreenModeInfo& newInfo) {
    // Silent, because the window has already changed: a notice would go to
    // HandleFullScreenToggleChanged and ask for the mode once more.
    if (EUI::Toggle* toggle = fullScreenToggle.Get()) toggle->SetIsOnWithoutNotify(newInfo.FullScreen);
}

// --- AudioOptionsPanel

void AudioOptionsPanel::OnCreated() {
    OptionsPanel::OnCreated();
    panelOptions = CreatePanelOptions();
    // volumeStep is in hundredths of the slider's unit: 10 becomes 0.1, 5 becomes 0.05. The step
    // is worked out once here, so a later change of the field does not reach the buttons.
    float step = static_cast<float>(volumeStep) / 100;
    WireVolume(*this, 10, masterMinusButton.Get(), masterSlider.Get(), masterPlusButton.Get(), step);
    WireVolume(*this, 20, effectsMinusButton.Get(), effectsSlider.Get(), effectsPlusButton.Get(), step);
    WireVolume(*this, 30, musicMinusButton.Get(), musicSlider.Get(), musicPlusButton.Get(), step);
}

void AudioOptionsPanel::OnEnabled() {
    OptionsPanel::OnEnabled();
    if (UserDataController::HasInstance()) {
        UserDataController* userData = UserDataController::Instance();
        userData->OnGameOptionsChanged.Remove(this, &OptionsPanel::HandleGameOptionsChanged);
        userData->OnGameOptionsChanged.Add(this, &OptionsPanel::HandleGameOptionsChanged);
        HandleGameOptionsChanged(&userData->CurrentOptions());
    }
    hasBeenModified = false;
}

void AudioOptionsPanel::OnDisabled() {
    if (UserDataController::HasInstance())
        UserDataController::Instance()->OnGameOptionsChanged.Remove(this,
                                                                    &OptionsPanel::HandleGameOptionsChanged);
    // Before the base call for the same reason as in GameOptionsPanel: the base saves what this
    // writes.
    RefreshOptionsFromPanel();
    OptionsPanel::OnDisabled();
}

void AudioOptionsPanel::RefreshOptionsFromPanel() {
    if (!panelOptions) panelOptions = CreatePanelOptions();
    panelOptions->MasterVolume = SliderValue(masterSlider, panelOptions->MasterVolume);
    panelOptions->EffectsVolume = SliderValue(effectsSlider, panelOptions->EffectsVolume);
    panelOptions->MusicVolume = SliderValue(musicSlider, panelOptions->MusicVolume);
    // Mute is derived from the volume and replaces the stored flag: 0 gives true, 0.1 gives false.
    // A volume at zero and a mute are thus one state for these options.
    panelOptions->MasterMute = panelOptions->MasterVolume <= 0;
    panelOptions->EffectsMute = panelOptions->EffectsVolume <= 0;
    panelOptions->MusicMute = panelOptions->MusicVolume <= 0;
}

void AudioOptionsPanel::HandleGameOptionsChanged(GameOptions* newOptions) {
    OptionsPanel::HandleGameOptionsChanged(newOptions);
    // The base ignores a null on its own, but returning from it does not end this call, so the
    // test is needed again.
    if (!newOptions) return;
    SetMasterVolume(newOptions->MasterVolume);
    SetEffectsVolume(newOptions->EffectsVolume);
    SetMusicVolume(newOptions->MusicVolume);
}

void AudioOptionsPanel::SetMasterVolume(float volume) {
    SetSlider(masterSlider, volume);
}
void AudioOptionsPanel::SetEffectsVolume(float volume) {
    SetSlider(effectsSlider, volume);
}
void AudioOptionsPanel::SetMusicVolume(float volume) {
    SetSlider(musicSlider, volume);
}

void AudioOptionsPanel::SetLabelSliderSelected(Engine::Node* node) {
    UIInput::Of(GetEngine()).SetSelected(GetEngine(), node, false);
}

void AudioOptionsPanel::ModifyVolumeByStep(EUI::Slider* slider, float step) {
    if (!slider) return;
    // Steps land on whole tenths, so that 0.95 + 0.1 stops at the top and 0.05 - 0.1 at silence.
    float value = std::round((slider->Value() + step) * 1000) / 1000;
    // SetValue notifies, unlike SetSlider, so a step reaches HandleSliderMoved just as a drag
    // does.
    slider->SetValue(std::clamp(value, slider->MinValue(), slider->MaxValue()));
}

void AudioOptionsPanel::HandleSliderMoved(EUI::Slider& slider) {
    // The slider is recognised by its address and its value goes to the audio player at once, so
    // the change is heard before anything is saved.
    if (GameAudioPlayer::HasInstance()) {
        if (&slider == masterSlider.Get()) {
            GameAudioPlayer::SetMasterVolume(slider.Value());
        } else if (&slider == effectsSlider.Get()) {
            GameAudioPlayer::SetSFXVolume(slider.Value());
            // A test sound lets the new effects volume be heard; it is left out while
            // IsInitialStart holds.
            if (!IsInitialStart()) GameAudioPlayer::Instance()->PlayTestSound();
        } else if (&slider == musicSlider.Get()) {
            GameAudioPlayer::SetMusicVolume(slider.Value());
        }
    }
    // Set even without an audio player: the new volume is still to be saved.
    hasBeenModified = true;
}

// --- LevelPauseOptionScreen

void LevelPauseOptionScreen::OnCreated() {
    ScreenHandler::OnCreated();
    float step = static_cast<float>(volumeStep) / 100;
    WireVolume(*this, 10, masterMinusButton.Get(), masterSlider.Get(), masterPlusButton.Get(), step);
    WireVolume(*this, 20, effectsMinusButton.Get(), effectsSlider.Get(), effectsPlusButton.Get(), step);
    WireVolume(*this, 30, musicMinusButton.Get(), musicSlider.Get(), musicPlusButton.Get(), step);
    if (EUI::Toggle* toggle = trickCamToggle.Get())
        toggle->ValueChanged.Add(this, 40, [this](EUI::Toggle& t, bool) { HandleToggleValueChanged(t); });
    if (auto* handler = GetNode().GetComponentInChildren<HUDPresetButtonHandler>(true))
        hudScaleCycleButton = handler->GetHandle<HUDPresetButtonHandler>();
    if (EUI::Button* button = backButton.Get()) {
        // Makes up a cancel event, so the button leaves the screen by the same path as the cancel
        // input.
        button->Clicked.Add(this, 41, [this](EUI::Button&) {
            EUI::UIEvent evt;
            OnCancel(evt);
        });
    }
}

void LevelPauseOptionScreen::OnEnabled() {
    ScreenHandler::OnEnabled();
    if (UserDataController::HasInstance()) {
        UserDataController* userData = UserDataController::Instance();
        userData->OnGameOptionsChanged.Remove(this, &LevelPauseOptionScreen::RefreshPanelFromOptions);
        userData->OnGameOptionsChanged.Add(this, &LevelPauseOptionScreen::RefreshPanelFromOptions);
        RefreshPanelFromOptions(&userData->CurrentOptions());
    }
    hasBeenModified = false;
    if (HUDPresetButtonHandler* handler = hudScaleCycleButton.Get()) {
        handler->OnValueChanged.Remove(this, &LevelPauseOptionScreen::HandleHUDPresetButtonChanged);
        handler->OnValueChanged.Add(this, &LevelPauseOptionScreen::HandleHUDPresetButtonChanged);
    }
}

void LevelPauseOptionScreen::OnDisabled() {
    ScreenHandler::OnDisabled();
    if (HUDPresetButtonHandler* handler = hudScaleCycleButton.Get())
        handler->OnValueChanged.Remove(this, &LevelPauseOptionScreen::HandleHUDPresetButtonChanged);
    if (!UserDataController::HasInstance()) return;
    UserDataController* userData = UserDataController::Instance();
    // Unhooked before the options are set, so a notice from SetCurrentOptions no longer comes back
    // to this screen.
    userData->OnGameOptionsChanged.Remove(this, &LevelPauseOptionScreen::RefreshPanelFromOptions);
    if (hasBeenModified) {
        userData->SetCurrentOptions(CreateOptionsFromPanel());
        userData->SaveGameOptions(userData->CurrentOptions());
        hasBeenModified = false;
    }
}

void LevelPauseOptionScreen::RefreshPanelFromOptions(GameOptions* options) {
    if (!options) return;
    if (EUI::Toggle* toggle = trickCamToggle.Get()) toggle->SetIsOnWithoutNotify(options->AutoTrickCam);
    // Refresh redraws the label even for the same preset, where SetCurrentPreset would return
    // early.
    if (HUDPresetButtonHandler* handler = hudScaleCycleButton.Get())
        handler->Refresh(options->GetHUDScalePreset());
    SetSlider(masterSlider, options->MasterVolume);
    SetSlider(effectsSlider, options->EffectsVolume);
    SetSlider(musicSlider, options->MusicVolume);
}

std::shared_ptr<GameOptions> LevelPauseOptionScreen::CreateOptionsFromPanel() const {
    // Starts from a copy of the current options, so settings without a control here, the tutorials
    // for one, keep their values. A control missing from the layout leaves its value alone in the
    // same way.
    auto options = std::make_shared<GameOptions>();
    if (UserDataController::HasInstance())
        options->CloneFrom(&UserDataController::Instance()->CurrentOptions());
    if (const EUI::Toggle* toggle = trickCamToggle.Get()) options->AutoTrickCam = toggle->IsOn();
    if (const HUDPresetButtonHandler* handler = hudScaleCycleButton.Get())
        options->SetHUDScalePreset(handler->CurrentPreset());
    options->MasterVolume = SliderValue(masterSlider, options->MasterVolume);
    options->EffectsVolume = SliderValue(effectsSlider, options->EffectsVolume);
    options->MusicVolume = SliderValue(musicSlider, options->MusicVolume);
    options->MasterMute = options->MasterVolume <= 0;
    options->EffectsMute = options->EffectsVolume <= 0;
    options->MusicMute = options->MusicVolume <= 0;
    return options;
}

void LevelPauseOptionScreen::HandleSliderMoved(EUI::Slider& slider) {
    if (GameAudioPlayer::HasInstance()) {
        // The mixer's mute is sent along with the volume, so a slider at 0 mutes and dragging it
        // up again lifts the mute.
        bool muted = slider.Value() <= 0;
        if (&slider == masterSlider.Get()) {
            GameAudioPlayer::SetMasterVolume(slider.Value());
            GameAudioPlayer::SetMasterMixerMuted(muted);
        } else if (&slider == effectsSlider.Get()) {
            GameAudioPlayer::SetSFXVolume(slider.Value());
            GameAudioPlayer::SetSfxMixerMuted(muted);
            if (!IsInitialStart()) GameAudioPlayer::Instance()->PlayTestSound();
        } else if (&slider == musicSlider.Get()) {
            GameAudioPlayer::SetMusicVolume(slider.Value());
            GameAudioPlayer::SetMusicMixerMuted(muted);
        }
    }
    hasBeenModified = true;
}

void LevelPauseOptionScreen::HandleHUDPresetButtonChanged(CycleButtonBase& button) {
    if (auto* handler = dynamic_cast<HUDPresetButtonHandler*>(&button)) {
        // Where the UI controller is a pause-options host the size is applied straight away;
        // otherwise it is just marked for the save.
        if (auto* host = dynamic_cast<IPauseOptionsHost*>(UIControllerBase::InstanceOrNull()))
            host->ApplyHUDPreset(handler->CurrentPreset());
    }
    hasBeenModified = true;
}

void LevelPauseOptionScreen::HandleToggleValueChanged(EUI::Toggle& toggle) {
    if (&toggle == trickCamToggle.Get()) hasBeenModified = true;
}

void LevelPauseOptionScreen::HandleUIStateInput(InputAction act) {
    if (act == InputAction::Cancel) ScreenHandler::HandleUIStateInput(act);
}

void LevelPauseOptionScreen::OnCancel(EUI::UIEvent& evt) {
    ScreenHandler::OnCancel(evt);
    // The base goes first and may use up the event. A used event or a hidden screen ends it here,
    // so one cancel does not leave two screens.
    if (evt.used || !IsVisible()) return;
    evt.used = true;
    Engine::Log::Info("LevelPauseOptionScreen: OnCancel Event received");
    // A host puts the pause screen back itself; without one this screen just hides.
    if (auto* host = dynamic_cast<IPauseOptionsHost*>(UIControllerBase::InstanceOrNull())) {
        host->ReturnFromOptionsToPause();
        return;
    }
    SetIsVisible(false);
}

}  // namespace Brakk::Game::UI
