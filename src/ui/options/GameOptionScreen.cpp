/*
 * Shows the sound and trick-camera options over a level and takes the player back to it.
 * RefreshDisplayedValues pushes a set of options into the bars and switches without raising change
 * events, while presses and flips come in through the handlers that OnStarted connects to the
 * buttons and toggles below the screen. A flip of the trick-camera switch goes straight into the
 * player's current options.
 */
#include "ui/options/GameOptionScreen.h"

#include "ui/hud/GameUI.h"
#include "ui/hud/ProgressBarHandler.h"

#include "flow/UserDataController.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::UI {

namespace EUI = Engine::UI;

// --- the volume display

void VolumeSliderHandler::OnCreated() {
    if (auto* bar = GetNode().GetComponentInChildren<ProgressBarHandler>(true))
        progressBar = bar->GetHandle<ProgressBarHandler>();
    if (auto* t = GetNode().GetComponentInChildren<EUI::Toggle>(true)) toggle = t->GetHandle<EUI::Toggle>();
}

// Without a toggle among the children the volume counts as not muted.
bool VolumeSliderHandler::IsMuted() const {
    EUI::Toggle* t = toggle.Get();
    return t && t->IsOn();
}

// Hides the caption and the fill but leaves the bar's progress alone, so unmuting shows the last
// volume again. The toggle is set silently, so no listener takes this for a press by the player.
void VolumeSliderHandler::SetIsMuted(bool muted) {
    if (ProgressBarHandler* bar = progressBar.Get()) {
        if (EUI::Text* caption = bar->ProgressLabel()) caption->SetEnabled(!muted);
        if (EUI::Image* fill = bar->ProgressImage()) fill->SetEnabled(!muted);
    }
    if (EUI::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(muted);
}

void VolumeSliderHandler::SetVolume(float volume) {
    if (ProgressBarHandler* bar = progressBar.Get()) bar->SetProgress(volume);
}

// --- the screen

void GameOptionScreen::OnCreated() {
    MarkCaptioned();
    ScreenHandler::OnCreated();
    if (EUI::Text* text = Caption()) text->SetRichText(true);
    if (!resetButton) Engine::Log::Error("GameOptionScreen: missing some Button assignments...");
}

void GameOptionScreen::OnStarted() {
    ScreenHandler::OnStarted();
    // One handler serves the buttons below the screen and tells them apart by address, so a button
    // added to the layout closes the screen unless it is the reset button.
    for (EUI::Button* button : GetNode().GetComponentsInChildren<EUI::Button>(true))
        button->Clicked.Add(this, &GameOptionScreen::HandleButtonClicked);
    for (EUI::Toggle* toggle : GetNode().GetComponentsInChildren<EUI::Toggle>(true))
        toggle->ValueChanged.Add(this, 0, [this](EUI::Toggle& t, bool) { HandleToggleChanged(t); });
}

void GameOptionScreen::RefreshDisplayedValues(const GameOptions& options) {
    if (VolumeSliderHandler* master = masterSlider.Get()) master->SetVolume(options.MasterVolume);
    if (VolumeSliderHandler* effects = effectsSlider.Get()) effects->SetVolume(options.EffectsVolume);
    if (VolumeSliderHandler* music = musicSlider.Get()) music->SetVolume(options.MusicVolume);
    if (EUI::Toggle* t = masterMuteToggle.Get()) t->SetIsOnWithoutNotify(options.MasterMute);
    if (EUI::Toggle* t = musicMuteToggle.Get()) t->SetIsOnWithoutNotify(options.MusicMute);
    if (EUI::Toggle* t = trickCamToggle.Get()) t->SetIsOnWithoutNotify(options.AutoTrickCam);
}

void GameOptionScreen::HandleButtonClicked(EUI::Button& button) {
    // What a reset here should do is not settled: it changes nothing.
    if (&button == resetButton.Get()) return;
    if (GameUI::HasInstance()) GameUI::Instance()->HideLevelPauseScreen();
}

void GameOptionScreen::HandleToggleChanged(EUI::Toggle& toggle) {
    if (&toggle != trickCamToggle.Get()) return;
    // The level's logic reads the trick-camera option from the player's current settings.
    if (UserDataController::HasInstance())
        UserDataController::Instance()->CurrentOptions().AutoTrickCam = toggle.IsOn();
}

}  // namespace Brakk::Game::UI
