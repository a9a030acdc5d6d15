#pragma once
// The options: in the main menu the game and sound sub-panels share one working copy of the settings and
// write it when a panel closes after a change; inside a level the pause menu's options screen applies the
// volumes and the HUD size at once and writes the settings when it closes after a change.

#include "ui/framework/ScreenHandler.h"
#include "ui/framework/UIControllerBase.h"
#include "ui/options/OptionControls.h"

#include "flow/GameOptions.h"

#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <memory>
#include <string>

namespace Brakk::Game::UI {

// What the options screen of the pause menu asks of the in-level UI.
class IPauseOptionsHost {
  public:
    virtual ~IPauseOptionsHost() = default;
    // The HUD takes the size at once.
    virtual void ApplyHUDPreset(HUDPreset preset) = 0;
    // Hides the options screen and shows the pause screen again.
    virtual void ReturnFromOptionsToPause() = 0;
};

// Three volume controls: a minus button, a slider over 0..1 and a plus button.
struct VolumeControls {
    Engine::Handle<Engine::UI::Button> minus;
    Engine::Handle<Engine::UI::Slider> slider;
    Engine::Handle<Engine::UI::Button> plus;
};

class OptionsPanel : public SubMenuPanel {
  public:
    template <class F>
    static void Reflect(F& f) {
        SubMenuPanel::Reflect(f);
    }

    // The working copy shared by the menu's option panels.
    static GameOptions* PanelOptions() { return panelOptions.get(); }
    static bool HasBeenModified() { return hasBeenModified; }
    static std::shared_ptr<GameOptions> CreatePanelOptions();

    void RefreshLanguageButton();
    void HandleCycleButtonValueChanged(CycleButtonBase& button);
    void HandleToggleValueChanged(Engine::UI::Toggle& toggle);
    virtual void HandleGameOptionsChanged(GameOptions* newOptions);
    // The button below the panel that resets the settings (the menu handles its press), or none.
    Engine::UI::Button* ResetButton() const { return resetButton.Get(); }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    static inline std::shared_ptr<GameOptions> panelOptions;
    static inline bool hasBeenModified = false;
    std::string languageCodeAtStart;
    Engine::Handle<Engine::UI::Button> resetButton;

  private:
    std::vector<Engine::Handle<CycleButtonBase>> mCycleButtons;
};

class GameOptionsPanel : public OptionsPanel {
  public:
    template <class F>
    static void Reflect(F& f) {
        OptionsPanel::Reflect(f);
        f.Field("trickCamToggle", &GameOptionsPanel::trickCamToggle);
        f.Field("tutorialsToggle", &GameOptionsPanel::tutorialsToggle);
        f.Field("hudPresetButton", &GameOptionsPanel::hudPresetButton);
        f.Field("fullScreenToggle", &GameOptionsPanel::fullScreenToggle);
        f.Field("switchControlsButton", &GameOptionsPanel::switchControlsButton);
    }

    void RefreshPanelFromOptions(const GameOptions* options);
    void RefreshOptionsFromPanel();
    void HandleGameOptionsChanged(GameOptions* newOptions) override;
    void HandleFullScreenToggleChanged(bool on);
    void HandleScreenModeChanged(const ScreenModeInfo& oldInfo, const ScreenModeInfo& newInfo);
    // The switch-controls button is usable only while the device it would switch to is present.
    void HandleInputDeviceChanged(InputDevice newDevice) override;
    // Gives a control its four neighbours for keyboard and pad navigation; its navigation mode stays.
    static void ChangeCurrentNavigation(Engine::UI::Selectable* selectable, Engine::UI::Selectable* up,
                                        Engine::UI::Selectable* down, Engine::UI::Selectable* left,
                                        Engine::UI::Selectable* right);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

  private:
    Engine::Handle<Engine::UI::Toggle> trickCamToggle;
    Engine::Handle<Engine::UI::Toggle> tutorialsToggle;
    Engine::Handle<Engine::UI::Button> hudPresetButton;
    Engine::Handle<Engine::UI::Toggle> fullScreenToggle;
    Engine::Handle<Engine::UI::Button> switchControlsButton;
    bool wereTutorialsEnabledAtLaunch = false;
    Engine::Handle<UIControllerBase> mScreenModeSource;
};

class AudioOptionsPanel : public OptionsPanel {
  public:
    template <class F>
    static void Reflect(F& f) {
        OptionsPanel::Reflect(f);
        f.Field("volumeStep", &AudioOptionsPanel::volumeStep);
        f.Field("masterMinusButton", &AudioOptionsPanel::masterMinusButton);
        f.Field("masterSlider", &AudioOptionsPanel::masterSlider);
        f.Field("masterPlusButton", &AudioOptionsPanel::masterPlusButton);
        f.Field("effectsMinusButton", &AudioOptionsPanel::effectsMinusButton);
        f.Field("effectsSlider", &AudioOptionsPanel::effectsSlider);
        f.Field("effectsPlusButton", &AudioOptionsPanel::effectsPlusButton);
        f.Field("musicMinusButton", &AudioOptionsPanel::musicMinusButton);
        f.Field("musicSlider", &AudioOptionsPanel::musicSlider);
        f.Field("musicPlusButton", &AudioOptionsPanel::musicPlusButton);
    }

    void SetMasterVolume(float volume);
    void SetEffectsVolume(float volume);
    void SetMusicVolume(float volume);
    void IncreaseVolume(Engine::UI::Slider* slider) {
        ModifyVolumeByStep(slider, static_cast<float>(volumeStep) / 100);
    }
    void DecreseVolume(Engine::UI::Slider* slider) {
        ModifyVolumeByStep(slider, -static_cast<float>(volumeStep) / 100);
    }
    static void ModifyVolumeByStep(Engine::UI::Slider* slider, float step);
    void HandleSliderMoved(Engine::UI::Slider& slider);
    void HandleGameOptionsChanged(GameOptions* newOptions) override;
    void RefreshOptionsFromPanel();
    // Selects a volume row quietly, as its label's arrows do.
    void SetLabelSliderSelected(Engine::Node* node);

    Engine::UI::Slider* MasterSlider() const { return masterSlider.Get(); }
    Engine::UI::Slider* EffectsSlider() const { return effectsSlider.Get(); }
    Engine::UI::Slider* MusicSlider() const { return musicSlider.Get(); }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    int volumeStep = 10;  // percent
    Engine::Handle<Engine::UI::Button> masterMinusButton, effectsMinusButton, musicMinusButton;
    Engine::Handle<Engine::UI::Slider> masterSlider, effectsSlider, musicSlider;
    Engine::Handle<Engine::UI::Button> masterPlusButton, effectsPlusButton, musicPlusButton;
};

// The options screen of the pause menu.
class LevelPauseOptionScreen : public ScreenHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        ScreenHandler::Reflect(f);
        f.Field("volumeStep", &LevelPauseOptionScreen::volumeStep);
        f.Field("masterMinusButton", &LevelPauseOptionScreen::masterMinusButton);
        f.Field("masterSlider", &LevelPauseOptionScreen::masterSlider);
        f.Field("masterPlusButton", &LevelPauseOptionScreen::masterPlusButton);
        f.Field("effectsMinusButton", &LevelPauseOptionScreen::effectsMinusButton);
        f.Field("effectsSlider", &LevelPauseOptionScreen::effectsSlider);
        f.Field("effectsPlusButton", &LevelPauseOptionScreen::effectsPlusButton);
        f.Field("musicMinusButton", &LevelPauseOptionScreen::musicMinusButton);
        f.Field("musicSlider", &LevelPauseOptionScreen::musicSlider);
        f.Field("musicPlusButton", &LevelPauseOptionScreen::musicPlusButton);
        f.Field("trickCamToggle", &LevelPauseOptionScreen::trickCamToggle);
        f.Field("backButton", &LevelPauseOptionScreen::backButton);
    }

    void RefreshPanelFromOptions(GameOptions* options);
    std::shared_ptr<GameOptions> CreateOptionsFromPanel() const;
    void HandleSliderMoved(Engine::UI::Slider& slider);
    void HandleHUDPresetButtonChanged(CycleButtonBase& button);
    void HandleToggleValueChanged(Engine::UI::Toggle& toggle);
    void OnCancel(Engine::UI::UIEvent& evt) override;
    // Escape and the pad's B come as the base's cancel event; the sliders keep the pad's left and right.
    void HandleUIStateInput(InputAction act) override;
    bool HasBeenModified() const { return hasBeenModified; }

    Engine::UI::Slider* MasterSlider() const { return masterSlider.Get(); }
    Engine::UI::Slider* EffectsSlider() const { return effectsSlider.Get(); }
    Engine::UI::Slider* MusicSlider() const { return musicSlider.Get(); }
    Engine::UI::Toggle* TrickCamToggle() const { return trickCamToggle.Get(); }
    HUDPresetButtonHandler* HudScaleCycleButton() const { return hudScaleCycleButton.Get(); }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    int volumeStep = 10;  // percent
    Engine::Handle<Engine::UI::Button> masterMinusButton, effectsMinusButton, musicMinusButton;
    Engine::Handle<Engine::UI::Slider> masterSlider, effectsSlider, musicSlider;
    Engine::Handle<Engine::UI::Button> masterPlusButton, effectsPlusButton, musicPlusButton;
    Engine::Handle<Engine::UI::Toggle> trickCamToggle;
    Engine::Handle<HUDPresetButtonHandler> hudScaleCycleButton;
    // Cancel under the mouse and touch: back to the pause screen.
    Engine::Handle<Engine::UI::Button> backButton;
    bool hasBeenModified = false;
};

}  // namespace Brakk::Game::UI
