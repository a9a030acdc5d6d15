#pragma once
// Small developer components for a scene: a label that takes debug texts, a screen-settings panel, the
// build label and timing controls on the keyboard.

#include "devtools/DevText.h"
#include "devtools/GuiWidgets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace Brakk::DevTools {

// A label that others write debug lines into: the first text below it, inactive ones included.
class DebugTextLabel : public Engine::Component {
  public:
    void SetDebugText(std::string text);
    void Clear() { SetDebugText(""); }
    TextComponent* Text() const { return mGlyfText.Get(); }

    template <class F>
    static void Reflect(F&) {}

  protected:
    void OnCreated() override;

  private:
    Engine::Handle<TextComponent> mGlyfText;
};

// Toggles for the screen mode (one per mode: exclusive full screen, full-screen window, maximised
// window, windowed) and for the vertical-sync count (0 to 4), and the number of queued frames with a
// button each way to change it.
class ScreenControlPanel : public Engine::Component {
  public:
    void SyncDisplayedValues();
    void IncreasePreRenderFrames();
    void DecreasePreRenderFrames();
    void HandleToggleValueChanged(GuiToggle* toggle);

    const std::vector<GuiToggle*>& ScreenToggles() const { return mScreenToggles; }
    const std::vector<GuiToggle*>& VSyncToggles() const { return mVSyncToggles; }

    template <class F>
    static void Reflect(F& f) {
        f.Field("screenGroup", &ScreenControlPanel::mScreenGroup);
        f.Field("vSyncGroup", &ScreenControlPanel::mVSyncGroup);
        f.Field("preRenderCountLabel", &ScreenControlPanel::mPreRenderCountLabel);
        f.Field("increaseButton", &ScreenControlPanel::mIncreaseButton);
        f.Field("decreaseButton", &ScreenControlPanel::mDecreaseButton);
    }

  protected:
    void OnStarted() override;

  private:
    static std::vector<GuiToggle*> TogglesUnder(GuiToggleGroup* group);
    static int IndexOf(const std::vector<GuiToggle*>& toggles, const GuiToggle* toggle);

    Engine::Handle<GuiToggleGroup> mScreenGroup;
    Engine::Handle<GuiToggleGroup> mVSyncGroup;
    Engine::Handle<TextComponent> mPreRenderCountLabel;
    Engine::Handle<GuiButton> mIncreaseButton;
    Engine::Handle<GuiButton> mDecreaseButton;
    std::vector<GuiToggle*> mScreenToggles;
    std::vector<GuiToggle*> mVSyncToggles;
    bool mWarnedMissing = false;
};

// The build's version figures.
struct BuildInfo {
    static constexpr std::string_view BUILD_VERSION = "1.0";
    static constexpr std::string_view BUILD_SVN_REVISION = "1620";
    static constexpr std::string_view BUILD_TIME = "202105251431";  // year, month, day, hour, minute
    static std::string_view EngineVersion();
};

// Writes the build's version into the text on its node, or removes itself when asked to.
class BuildVersionLabel : public Engine::Component {
  public:
    // "1.0 - Rev 1620 - 202105251431"
    static std::string GetBuildText();

    template <class F>
    static void Reflect(F& f) {
        f.Field("removeInReleaseBuild", &BuildVersionLabel::mRemoveInReleaseBuild);
    }

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    bool mRemoveInReleaseBuild = true;
};

// Timing controls: Space held slows time to a tenth; the calls below are for buttons and sliders.
class KeyboardInput : public Engine::Component {
  public:
    void SetApplicationFrameRate(int fps);
    void CycleVSync(TextComponent* text);
    // A slider's value in steps a second.
    void SetFixedTimeStep(float stepsPerSecond);
    TextComponent* SliderText() const { return mSliderText.Get(); }

    template <class F>
    static void Reflect(F& f) {
        f.Field("sliderText", &KeyboardInput::mSliderText);
    }

  protected:
    void OnStarted() override;
    void OnFrame() override;

  private:
    Engine::Handle<TextComponent> mSliderText;
};

}  // namespace Brakk::DevTools
