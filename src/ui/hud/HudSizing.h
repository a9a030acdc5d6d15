#pragma once
// The HUD's size: the preset in use (default, small, large), its scale factor for the window's width,
// and how the factor reaches the HUD's canvas, the trick-camera overlay and the pause screens.

#include "ui/framework/UIScaling.h"

#include "flow/OptionTypes.h"

namespace Brakk::Game::UI {

class GameUI;
class PanelHandlerBase;

class HudSizing {
  public:
    explicit HudSizing(GameUI& ui) : mUi(ui) {}
    HudSizing(const HudSizing&) = delete;
    HudSizing& operator=(const HudSizing&) = delete;

    HUDPreset CurrentPreset() const { return mPreset; }
    void SetCurrentPreset(HUDPreset preset) { mPreset = preset; }
    // Nothing while the trick-camera overlay is shown.
    void ApplyHUDPreset(HUDPreset preset);
    void ApplyNextPreset() { ApplyHUDPreset(UIScaling::GetNextHUDPreset(mPreset)); }
    void SetHUDScaleFactor(float scale, bool adjustCanvasScaleMode);
    float GetHUDScaleFactor() const;
    void SetHUDScalerEXValue(PanelHandlerBase& screen, float scale);
    void UpdateHUDScalerEx(PanelHandlerBase& screen);
    // Makes a scaler scale with the screen size at the reference 1920 x 1080, matching the width.
    static void UpdateScaleMode(CanvasScalerEx& scaler);
    // The player's preset when the options allow HUD scaling.
    void ApplyOptions();

  private:
    GameUI& mUi;
    HUDPreset mPreset = HUDPreset::Default;
};

}  // namespace Brakk::Game::UI
