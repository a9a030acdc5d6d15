/*
 * Turns a HUD preset into a scale factor and hands that factor to whichever scaler a canvas
 * carries. ApplyOptions() takes the preset from the player's options, ApplyHUDPreset() takes it
 * from a caller, and both end in SetHUDScaleFactor(), which passes the number on to the pause
 * screens as well. The preset is kept between calls, so a screen that turns up later can be
 * brought to the same size with UpdateHUDScalerEx().
 */
#include "ui/hud/HudSizing.h"

#include "ui/framework/ScreenModeInfo.h"
#include "ui/hud/GameUI.h"
#include "ui/hud/Overlays.h"

#include "flow/GameOptions.h"
#include "flow/UserDataController.h"

#include "engine/base/Log.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"

namespace Brakk::Game::UI {

// Every early return leaves both the stored preset and the present scale as they were. The false
// passed on below keeps a plain CanvasScaler in the mode it already has.
void HudSizing::ApplyOptions() {
    if (!UserDataController::HasInstance()) return;
    UserDataController* data = UserDataController::Instance();
    if (!data) return;
    const GameOptions& options = data->CurrentOptions();
    if (!options.AllowHUDScaling) return;
    mPreset = options.GetHUDScalePreset();
    SetHUDScaleFactor(UIScaling::GetHUDScaleFactor(mPreset), false);
}

void HudSizing::ApplyHUDPreset(HUDPreset preset) {
    // This comes before the preset is stored, so a refused change leaves CurrentPreset() alone and
    // ApplyNextPreset() later steps on from the same preset.
    if (mUi.IsTrickCamHintPanelVisible()) return;
    mPreset = preset;
    int width = ScreenModeInfo::Current().WindowSize.x;
    float factor = UIScaling::GetHUDScaleFactor(preset, width);
    SetHUDScaleFactor(factor, true);
    auto* window = mUi.GetEngine().GetService<Engine::Window>();
    Engine::Log::Info("GameUI: applying HUD preset [{0}] ( scale={1:0.00}, at screen width={2}, dpi={3}",
                      HUDPresetName(preset), factor, width, window ? window->Dpi() : 0.0f);
}

void HudSizing::SetHUDScaleFactor(float scale, bool adjustCanvasScaleMode) {
    if (Engine::UI::Canvas* canvas = mUi.HUDRootCanvas()) {
        Engine::Node& node = canvas->GetNode();
        if (auto* extended = node.GetComponent<CanvasScalerEx>()) {
            extended->SetExtraScaleFactor(scale);
        } else if (auto* scaler = node.GetComponent<Engine::UI::CanvasScaler>()) {
            bool constant = scaler->Mode() == Engine::UI::ScaleMode::ConstantPixelSize;
            if (adjustCanvasScaleMode && !constant)
                scaler->SetMode(Engine::UI::ScaleMode::ConstantPixelSize);
            else if (constant)
                scaler->SetScaleFactor(scale);
        }
    }
    if (TrickCamHintPanel* overlay = mUi.GetTrickCamHintPanel()) {
        if (auto* extended = overlay->GetNode().GetComponent<CanvasScalerEx>())
            extended->SetExtraScaleFactor(scale);
    }
    for (PanelHandlerBase* screen : mUi.Screens().PauseScreens()) SetHUDScalerEXValue(*screen, scale);
}

// Reads the factor back from the scaler, not from the preset. Without a canvas, or with no scaler
// that holds a constant factor, the answer is the neutral 1.
float HudSizing::GetHUDScaleFactor() const {
    Engine::UI::Canvas* canvas = mUi.HUDRootCanvas();
    if (!canvas) return 1;
    Engine::Node& node = canvas->GetNode();
    if (auto* extended = node.GetComponent<CanvasScalerEx>()) return extended->extraScaleFactor();
    if (auto* scaler = node.GetComponent<Engine::UI::CanvasScaler>();
        scaler && scaler->Mode() == Engine::UI::ScaleMode::ConstantPixelSize)
        return scaler->ScaleFactor();
    return 1;
}

void HudSizing::SetHUDScalerEXValue(PanelHandlerBase& screen, float scale) {
    auto* extended = screen.GetNode().GetComponent<CanvasScalerEx>();
    if (!extended) return;
    UpdateScaleMode(*extended);
    extended->SetExtraScaleFactor(scale);
}

void HudSizing::UpdateHUDScalerEx(PanelHandlerBase& screen) {
    SetHUDScalerEXValue(screen, UIScaling::GetHUDScaleFactor(mPreset));
}

void HudSizing::UpdateScaleMode(CanvasScalerEx& scaler) {
    // A scaler already in this mode keeps its own reference resolution and match value.
    if (scaler.uiScaleMode() == CanvasScaleMode::ScaleWithScreenSize) return;
    scaler.SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1920, 1080});
    scaler.SetScreenMatchMode(CanvasMatchMode::MatchWidthOrHeight);
    scaler.SetMatchWidthOrHeight(0);
    scaler.SetReferencePixelsPerUnit(100);
}

}  // namespace Brakk::Game::UI
