/*
 * Turns a screen width and a HUD preset into a scale factor, and each frame brings a canvas's
 * scale factor and reference pixels per unit up to date. The width picks a row of a fixed table
 * and the preset's value an entry in that row. The scaler works out its pair in Factors,
 * multiplies the first by the extra factor and writes only what differs from the values it
 * remembers. OnEnabled has to find the canvas before Handle has an effect; OnDisabled resets both
 * the canvas and the remembered values.
 */
#include "ui/framework/UIScaling.h"

#include "ui/framework/ScreenModeInfo.h"

#include "flow/GameOptions.h"

#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UIService.h"

#include <algorithm>
#include <cmath>

namespace Brakk::Game::UI {

namespace {

// Gives 0 when there is no current engine or no window; the callers take that as an unknown
// density.
float CurrentDpi() {
    Engine::Engine* engine = Engine::Engine::Current();
    auto* window = engine ? engine->GetService<Engine::Window>() : nullptr;
    return window ? window->Dpi() : 0;
}

}  // namespace

// The rows must stay in rising order of width, because the lookup stops at the first row that is
// wide enough.
const std::array<std::pair<int, UIScaling::Factors>, 5>& UIScaling::ScaleFactorsDict() {
    static const std::array<std::pair<int, Factors>, 5> rows = {{
        {800, {1.0f, 0.9f, 1.15f, 1.0f}},
        {1280, {1.0f, 0.82f, 1.15f, 1.0f}},
        {1920, {1.0f, 0.75f, 1.15f, 1.0f}},
        {2560, {0.95f, 0.75f, 1.1f, 1.0f}},
        {3840, {0.75f, 0.65f, 0.85f, 0.95f}},
    }};
    return rows;
}

const UIScaling::Factors& UIScaling::DefaultHUDScaleFactors() {
    return GetScaleFactorArray(1920);
}

bool UIScaling::HasValidScreenDpi() {
    float dpi = CurrentDpi();
    return dpi > 0 && dpi < 5000;
}

// Takes the first listed preset with a greater value, which is the nearest one only while
// HUDPresets is listed by rising value. From the greatest it wraps to the front.
HUDPreset UIScaling::GetNextHUDPreset(HUDPreset preset) {
    for (HUDPreset p : HUDPresets) {
        if (static_cast<int>(p) > static_cast<int>(preset)) return p;
    }
    return HUDPresets.front();
}

// The same walk from the back, wrapping from the smallest value to the last listed preset.
HUDPreset UIScaling::GetPreviousHUDPreset(HUDPreset preset) {
    for (auto it = HUDPresets.rbegin(); it != HUDPresets.rend(); ++it) {
        if (static_cast<int>(*it) < static_cast<int>(preset)) return *it;
    }
    return HUDPresets.back();
}

HUDPreset UIScaling::FindBestHUDPreset(int horizontalRes) {
    return horizontalRes > 1920 ? HUDPreset::Small : HUDPreset::Default;
}

const UIScaling::Factors& UIScaling::GetScaleFactorArray(int horizontalRes) {
    // A width of 1366 passes the rows 800 and 1280 and takes 1920; exactly 1280 takes its own row.
    // A width above 3840 matches none and gets the last row.
    for (const auto& [width, factors] : ScaleFactorsDict()) {
        if (width >= horizontalRes) return factors;
    }
    return ScaleFactorsDict().back().second;
}

float UIScaling::GetHUDScaleFactor(HUDPreset preset, int horizontalRes) {
    const Factors& row = GetScaleFactorArray(horizontalRes);
    auto index = static_cast<std::size_t>(static_cast<int>(preset));
    // The sign is tested on the int, since a negative value has already become a huge index. A
    // preset outside the row gets the row's first factor.
    return static_cast<int>(preset) >= 0 && index < row.size() ? row[index] : row[0];
}

float UIScaling::GetHUDScaleFactor(HUDPreset preset) {
    return GetHUDScaleFactor(preset, ScreenModeInfo::Current().WindowSize.x);
}

void UIScaling::RegisterBestHUDPresetSource() {
    // The window width is read when the source is called, not when it is registered.
    GameOptions::SetBestHUDPresetSource(
        [] { return FindBestHUDPreset(ScreenModeInfo::Current().WindowSize.x); });
}

// --- CanvasScalerEx

void CanvasScalerEx::SetReferenceResolution(Engine::Vec2 resolution) {
    // ScreenSizeFactor divides by both sides, so a side too near zero is moved out to the limit
    // with its sign kept; zero itself becomes positive.
    constexpr float kMin = 0.00001f;
    auto keep = [](float v) { return std::abs(v) < kMin ? (v < 0 ? -kMin : kMin) : v; };
    m_ReferenceResolution = {keep(resolution.x), keep(resolution.y)};
}

float CanvasScalerEx::ScreenSizeFactor(Engine::Vec2 screen, Engine::Vec2 reference, CanvasMatchMode mode,
                                       float match) {
    switch (mode) {
        case CanvasMatchMode::MatchWidthOrHeight: {
            // Blending logarithms lets doubling and halving cancel out. At twice the reference
            // width, half its height and a match of 0.5, the logs 1 and -1 blend to 0 and the
            // factor is 1, where a plain average would give 1.25.
            float logWidth = std::log2(screen.x / reference.x);
            float logHeight = std::log2(screen.y / reference.y);
            float blended = logWidth + (logHeight - logWidth) * match;
            return std::pow(kLogBase, blended);
        }
        case CanvasMatchMode::Expand:
            return std::min(screen.x / reference.x, screen.y / reference.y);
        case CanvasMatchMode::Shrink:
            return std::max(screen.x / reference.x, screen.y / reference.y);
    }
    return 0;
}

void CanvasScalerEx::OnEnabled() {
    auto* canvas = GetNode().GetComponent<Engine::UI::Canvas>();
    m_Canvas = canvas ? canvas->GetHandle<Engine::UI::Canvas>() : nullptr;
    Handle();
}

void CanvasScalerEx::Handle() {
    Engine::UI::Canvas* canvas = m_Canvas.Get();
    if (!canvas || !canvas->IsRootCanvas()) return;
    auto [factor, pixelsPerUnit] = Factors();
    SetScaleFactorOnCanvas(factor);
    SetReferencePixelsPerUnitOnCanvas(pixelsPerUnit);
}

std::pair<float, float> CanvasScalerEx::Factors() const {
    float unitsPerInch = 1;
    switch (m_PhysicalUnit) {
        case PhysicalUnit::Centimeters:
            unitsPerInch = 2.54f;
            break;
        case PhysicalUnit::Millimeters:
            unitsPerInch = 25.4f;
            break;
        case PhysicalUnit::Inches:
            unitsPerInch = 1;
            break;
        case PhysicalUnit::Points:
            unitsPerInch = 72;
            break;
        case PhysicalUnit::Picas:
            unitsPerInch = 6;
            break;
    }
    switch (m_UiScaleMode) {
        case CanvasScaleMode::ConstantPixelSize:
            break;
        case CanvasScaleMode::ScaleWithScreenSize: {
            Engine::Vec2 screen{1920, 1080};
            if (auto* ui = GetEngine().GetService<Engine::UI::UIService>()) screen = ui->ScreenSize();
            return {ScreenSizeFactor(screen, m_ReferenceResolution, m_ScreenMatchMode, m_MatchWidthOrHeight),
                    m_ReferencePixelsPerUnit};
        }
        case CanvasScaleMode::ConstantPhysicalSize: {
            float dpi = CurrentDpi();
            if (dpi == 0) dpi = m_FallbackScreenDPI;
            // For points at 96 dpi the factor is 96 / 72 = 1.33, and with a sprite density of 96 a
            // reference of 100 pixels per unit becomes 100 * 72 / 96 = 75.
            return {dpi / unitsPerInch, m_ReferencePixelsPerUnit * unitsPerInch / m_DefaultSpriteDPI};
        }
    }
    return {m_ScaleFactor, m_ReferencePixelsPerUnit};
}

void CanvasScalerEx::SetScaleFactorOnCanvas(float factor) {
    // Both parts are compared, so a change of the extra factor alone is still written. The
    // remembered values start at 1, so a first result of 1 with an extra factor of 1 writes
    // nothing and is not counted.
    if (factor == m_PrevScaleFactor && m_ExtraScaleFactor == m_PrevExtraScaleFactor) return;
    if (Engine::UI::Canvas* canvas = m_Canvas.Get()) canvas->SetScaleFactor(factor * m_ExtraScaleFactor);
    m_PrevScaleFactor = factor;
    m_PrevExtraScaleFactor = m_ExtraScaleFactor;
    ++mAppliedCount;
}

void CanvasScalerEx::SetReferencePixelsPerUnitOnCanvas(float ppu) {
    if (ppu == m_PrevReferencePixelsPerUnit) return;
    if (Engine::UI::Canvas* canvas = m_Canvas.Get()) canvas->SetReferencePixelsPerUnit(ppu);
    m_PrevReferencePixelsPerUnit = ppu;
}

void CanvasScalerEx::OnDisabled() {
    if (Engine::UI::Canvas* canvas = m_Canvas.Get()) {
        canvas->SetScaleFactor(1);
        canvas->SetReferencePixelsPerUnit(100);
    }
    // These must match what the canvas was just given: otherwise enabling again with an unchanged
    // factor would be skipped and the canvas would stay at 1.
    m_PrevScaleFactor = 1;
    m_PrevExtraScaleFactor = 1;
    m_PrevReferencePixelsPerUnit = 100;
}

}  // namespace Brakk::Game::UI
