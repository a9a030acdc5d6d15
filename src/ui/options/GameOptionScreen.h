#pragma once
// A plain options screen over a level: three volume displays with mute switches for the master and the
// music, the trick-camera switch, and buttons that close it back to the level.

#include "ui/framework/ScreenHandler.h"

#include "flow/GameOptions.h"

#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace Brakk::Game::UI {

class ProgressBarHandler;

// A volume shown as a bar, with a mute switch: a muted volume hides the bar's fill and its caption.
class VolumeSliderHandler : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F&) {}

    bool IsMuted() const;
    void SetIsMuted(bool muted);
    // 0..1.
    void SetVolume(float volume);

    ProgressBarHandler* ProgressBar() const { return progressBar.Get(); }
    Engine::UI::Toggle* MuteToggle() const { return toggle.Get(); }

  protected:
    void OnCreated() override;

  private:
    Engine::Handle<ProgressBarHandler> progressBar;  // among the children
    Engine::Handle<Engine::UI::Toggle> toggle;       // among the children
};

class GameOptionScreen : public ScreenHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        ScreenHandler::Reflect(f);
        f.Field("masterSlider", &GameOptionScreen::masterSlider);
        f.Field("effectsSlider", &GameOptionScreen::effectsSlider);
        f.Field("musicSlider", &GameOptionScreen::musicSlider);
        f.Field("masterMuteToggle", &GameOptionScreen::masterMuteToggle);
        f.Field("musicMuteToggle", &GameOptionScreen::musicMuteToggle);
        f.Field("trickCamToggle", &GameOptionScreen::trickCamToggle);
        f.Field("resetButton", &GameOptionScreen::resetButton);
    }

    void RefreshDisplayedValues(const GameOptions& options);
    void HandleButtonClicked(Engine::UI::Button& button);
    void HandleToggleChanged(Engine::UI::Toggle& toggle);

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    Engine::Handle<VolumeSliderHandler> masterSlider, effectsSlider, musicSlider;
    Engine::Handle<Engine::UI::Toggle> masterMuteToggle, musicMuteToggle, trickCamToggle;
    Engine::Handle<Engine::UI::Button> resetButton;
};

}  // namespace Brakk::Game::UI
