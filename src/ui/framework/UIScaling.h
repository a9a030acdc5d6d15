#pragma once
// The HUD's sizes: for five horizontal resolutions an extra scale factor per HUD preset, the preset that
// suits a screen and the steps between presets; and the canvas scaler of the HUD's screens, which
// multiplies the usual canvas scale factor by that extra factor.

#include "flow/OptionTypes.h"

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"

#include <array>
#include <span>
#include <utility>

namespace Brakk::Game::UI {

class UIScaling {
  public:
    using Factors = std::array<float, 4>;
    // Rows by the width they reach up to, in this order; the factors are indexed by the preset's value.
    static const std::array<std::pair<int, Factors>, 5>& ScaleFactorsDict();
    static constexpr std::array<HUDPreset, 3> HUDPresets = {HUDPreset::Default, HUDPreset::Small,
                                                            HUDPreset::Large};

    static const Factors& DefaultHUDScaleFactors();
    static bool HasValidScreenDpi();
    static HUDPreset GetNextHUDPreset(HUDPreset preset);
    static HUDPreset GetPreviousHUDPreset(HUDPreset preset);
    static HUDPreset FindBestHUDPreset(int horizontalRes);
    static const Factors& GetScaleFactorArray(int horizontalRes);
    static float GetHUDScaleFactor(HUDPreset preset, int horizontalRes);
    // For the window width of the display now.
    static float GetHUDScaleFactor(HUDPreset preset);
    // New settings records take the preset that suits the window.
    static void RegisterBestHUDPresetSource();
};

enum class CanvasScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class CanvasMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
enum class PhysicalUnit : int { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

class CanvasScalerEx : public Engine::Component {
  public:
    static constexpr float kLogBase = 2;

    template <class F>
    static void Reflect(F& f) {
        f.Field("uiScaleMode", &CanvasScalerEx::m_UiScaleMode);
        f.Field("referencePixelsPerUnit", &CanvasScalerEx::m_ReferencePixelsPerUnit);
        f.Field("scaleFactor", &CanvasScalerEx::m_ScaleFactor);
        f.Field("referenceResolution", &CanvasScalerEx::m_ReferenceResolution);
        f.Field("screenMatchMode", &CanvasScalerEx::m_ScreenMatchMode);
        f.Field("matchWidthOrHeight", &CanvasScalerEx::m_MatchWidthOrHeight);
        f.Field("physicalUnit", &CanvasScalerEx::m_PhysicalUnit);
        f.Field("fallbackScreenDPI", &CanvasScalerEx::m_FallbackScreenDPI);
        f.Field("defaultSpriteDPI", &CanvasScalerEx::m_DefaultSpriteDPI);
        f.Field("dynamicPixelsPerUnit", &CanvasScalerEx::m_DynamicPixelsPerUnit);
        f.Field("extraScaleFactor", &CanvasScalerEx::m_ExtraScaleFactor);
    }

    CanvasScaleMode uiScaleMode() const { return m_UiScaleMode; }
    void SetUiScaleMode(CanvasScaleMode mode) { m_UiScaleMode = mode; }
    float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float ppu) { m_ReferencePixelsPerUnit = ppu; }
    float scaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float factor) { m_ScaleFactor = factor < 0.01f ? 0.01f : factor; }
    Engine::Vec2 referenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Engine::Vec2 resolution);
    CanvasMatchMode screenMatchMode() const { return m_ScreenMatchMode; }
    void SetScreenMatchMode(CanvasMatchMode mode) { m_ScreenMatchMode = mode; }
    float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { m_MatchWidthOrHeight = match; }
    PhysicalUnit physicalUnit() const { return m_PhysicalUnit; }
    void SetPhysicalUnit(PhysicalUnit unit) { m_PhysicalUnit = unit; }
    float fallbackScreenDPI() const { return m_FallbackScreenDPI; }
    void SetFallbackScreenDPI(float dpi) { m_FallbackScreenDPI = dpi; }
    float defaultSpriteDPI() const { return m_DefaultSpriteDPI; }
    void SetDefaultSpriteDPI(float dpi) { m_DefaultSpriteDPI = dpi < 1 ? 1 : dpi; }
    float dynamicPixelsPerUnit() const { return m_DynamicPixelsPerUnit; }
    void SetDynamicPixelsPerUnit(float ppu) { m_DynamicPixelsPerUnit = ppu; }
    float extraScaleFactor() const { return m_ExtraScaleFactor; }
    void SetExtraScaleFactor(float factor) { m_ExtraScaleFactor = factor; }

    // The scale-with-screen-size factor for a screen of that size.
    static float ScreenSizeFactor(Engine::Vec2 screen, Engine::Vec2 reference, CanvasMatchMode mode,
                                  float match);
    // How many times the canvas's scale factor was written (tests see that repeats change nothing).
    int AppliedCount() const { return mAppliedCount; }
    // Applies the factors now (it also runs each frame).
    void Handle();
    // The scale factor (before the extra factor) and the reference pixels per unit that it gives its
    // canvas for the screen now, enabled or not.
    std::pair<float, float> Factors() const;

  protected:
    void OnEnabled() override;
    void OnFrame() override { Handle(); }
    void OnDisabled() override;

  private:
    void SetScaleFactorOnCanvas(float factor);
    void SetReferencePixelsPerUnitOnCanvas(float ppu);

    CanvasScaleMode m_UiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float m_ReferencePixelsPerUnit = 100;
    float m_ScaleFactor = 1;
    Engine::Vec2 m_ReferenceResolution{800, 600};
    CanvasMatchMode m_ScreenMatchMode = CanvasMatchMode::MatchWidthOrHeight;
    float m_MatchWidthOrHeight = 0;
    PhysicalUnit m_PhysicalUnit = PhysicalUnit::Points;
    float m_FallbackScreenDPI = 96;
    float m_DefaultSpriteDPI = 96;
    float m_DynamicPixelsPerUnit = 1;
    float m_ExtraScaleFactor = 1;
    Engine::Handle<Engine::UI::Canvas> m_Canvas;
    float m_PrevScaleFactor = 1;
    float m_PrevExtraScaleFactor = 1;
    float m_PrevReferencePixelsPerUnit = 100;
    int mAppliedCount = 0;
};

}  // namespace Brakk::Game::UI
