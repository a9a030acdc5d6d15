#pragma once
// Canvases draw the widgets below them over the world. A root canvas covers the whole output (overlay)
// or one camera's viewport (camera space), in canvas units: output pixels divided by its scale factor.
// Root canvases draw after the world's cameras, in ascending sorting order (equal orders keep scene
// order); camera-space ones right after their camera. A canvas inside another draws in its place in the
// tree unless it overrides the sorting; a disabled canvas draws nothing of its tree. A root drawn after
// the cameras whose own image is an opaque flat fill hides all before it, which is then not drawn (the
// cameras' views and the roots below it).

#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Brakk::Engine::UI {

enum class CanvasMode : std::uint8_t { Overlay, Camera };

class Canvas : public Component {
  public:
    CanvasMode Mode() const { return mMode; }
    void SetMode(CanvasMode mode) { mMode = mode; }
    // Camera space: the camera whose viewport the canvas covers and after which it draws. Without an
    // active one the canvas is an overlay.
    Camera* GetCamera() const { return mCamera.Get(); }
    void SetCamera(Camera* camera);
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }
    // For a canvas inside another: draw by its own sorting order instead of in its place in the tree.
    bool OverrideSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool override) { mOverrideSorting = override; }

    // Output pixels per canvas unit (a scaler sets it); root canvases only.
    float ScaleFactor() const { return mScaleFactor; }
    void SetScaleFactor(float factor) { mScaleFactor = factor > 1e-4f ? factor : 1e-4f; }
    // Canvas units per world unit of a sprite: a sprite one unit wide is this wide at its natural size.
    float ReferencePixelsPerUnit() const { return mReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float ppu) { mReferencePixelsPerUnit = ppu > 0 ? ppu : 100; }

    bool IsRootCanvas() const;
    // The outermost enabled canvas this one lies in (itself for a root).
    Canvas* RootCanvas();
    // Draws by its own sorting: a root, or a nested canvas that overrides the sorting.
    bool IsDrawRoot() const { return IsRootCanvas() || mOverrideSorting; }
    // The area the root covers, in screen units (output pixels, y up), as last laid out.
    Rect ScreenRect() const { return mScreenRect; }
    // The root rectangle's size in canvas units, as last laid out.
    Vec2 Size() const;

    template <class F>
    static void Reflect(F& f) {
        f.Field("mode", &Canvas::mMode);
        f.Field("camera", &Canvas::mCamera);
        f.Field("sortingOrder", &Canvas::mSortingOrder);
        f.Field("overrideSorting", &Canvas::mOverrideSorting);
        f.Field("referencePixelsPerUnit", &Canvas::mReferencePixelsPerUnit);
    }

    // The UI service lays out the canvases that are enabled; each tells it when it comes and goes.
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend class UIService;
    friend class LayoutPass;

    CanvasMode mMode = CanvasMode::Overlay;
    Handle<Camera> mCamera;
    int mSortingOrder = 0;
    bool mOverrideSorting = false;
    float mScaleFactor = 1;
    float mReferencePixelsPerUnit = 100;
    Rect mScreenRect{0, 0, 0, 0};
};

enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode : std::uint8_t { MatchWidthOrHeight, Expand, Shrink };

// Sets the scale factor of the root canvas on its node each frame: a fixed factor, or the factor that
// fits a reference resolution to the screen. Disabled, it leaves the canvas at 1.
class CanvasScaler : public Component {
  public:
    ScaleMode Mode() const { return mMode; }
    void SetMode(ScaleMode mode) { mMode = mode; }
    // Constant pixel size.
    float ScaleFactor() const { return mScaleFactor; }
    void SetScaleFactor(float factor) { mScaleFactor = factor > 0.01f ? factor : 0.01f; }
    // Scale with screen size.
    Vec2 ReferenceResolution() const { return mReferenceResolution; }
    void SetReferenceResolution(Vec2 resolution) { mReferenceResolution = resolution; }
    ScreenMatchMode MatchMode() const { return mMatchMode; }
    void SetMatchMode(ScreenMatchMode mode) { mMatchMode = mode; }
    // 0 matches the width, 1 the height, and between them a blend in octaves.
    float MatchWidthOrHeight() const { return mMatch; }
    void SetMatchWidthOrHeight(float match) { mMatch = match; }

    // The factor for a screen of `screen` pixels in the current mode.
    float FactorFor(Vec2 screen) const;
    // The factor that fits `reference` to `screen`: matching blends the two axes' ratios in octaves,
    // expanding takes the smaller ratio (everything stays on screen), shrinking the larger.
    static float ScreenScaleFactor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match);

    template <class F>
    static void Reflect(F& f) {
        f.Field("mode", &CanvasScaler::mMode);
        f.Field("scaleFactor", &CanvasScaler::mScaleFactor);
        f.Field("referenceResolution", &CanvasScaler::mReferenceResolution);
        f.Field("matchMode", &CanvasScaler::mMatchMode);
        f.Field("matchWidthOrHeight", &CanvasScaler::mMatch);
    }

  protected:
    void OnDisabled() override;

  private:
    ScaleMode mMode = ScaleMode::ScaleWithScreenSize;
    float mScaleFactor = 1;
    Vec2 mReferenceResolution{1920, 1080};
    ScreenMatchMode mMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float mMatch = 0;
};

// Fades and switches a subtree: its alpha multiplies down the tree, and a group that is not interactable
// (or that lets the pointer through) makes every control below it so, up to a group that ignores its
// parents.
class CanvasGroup : public Component {
  public:
    float Alpha() const { return mAlpha; }
    void SetAlpha(float alpha) { mAlpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool interactable) { mInteractable = interactable; }
    bool BlocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { mBlocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return mIgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { mIgnoreParentGroups = ignore; }

    // The alpha that reaches `node`: the product of the enabled groups above it (itself included).
    static float AlphaAt(const Node& node);
    // Whether the controls of `node` may be used, by the groups above it.
    static bool InteractableAt(const Node& node);

    template <class F>
    static void Reflect(F& f) {
        f.Field("alpha", &CanvasGroup::mAlpha);
        f.Field("interactable", &CanvasGroup::mInteractable);
        f.Field("blocksRaycasts", &CanvasGroup::mBlocksRaycasts);
        f.Field("ignoreParentGroups", &CanvasGroup::mIgnoreParentGroups);
    }

  private:
    float mAlpha = 1;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    bool mIgnoreParentGroups = false;
};

// Lets the pointer reach the widgets of its canvas (and of the canvases inside it that have no raycaster
// of their own). Without one a canvas is only drawn.
class CanvasRaycaster : public Component {
  public:
    template <class F>
    static void Reflect(F&) {}
};

}  // namespace Brakk::Engine::UI

namespace Brakk::Engine {

template <>
struct EnumNames<UI::CanvasMode> {
    static constexpr bool kDefined = true;
    static auto Get() {
        return std::to_array<std::pair<std::string_view, UI::CanvasMode>>(
            {{"overlay", UI::CanvasMode::Overlay}, {"camera", UI::CanvasMode::Camera}});
    }
};
template <>
struct EnumNames<UI::ScaleMode> {
    static constexpr bool kDefined = true;
    static auto Get() {
        return std::to_array<std::pair<std::string_view, UI::ScaleMode>>(
            {{"constantPixelSize", UI::ScaleMode::ConstantPixelSize},
             {"scaleWithScreenSize", UI::ScaleMode::ScaleWithScreenSize}});
    }
};
template <>
struct EnumNames<UI::ScreenMatchMode> {
    static constexpr bool kDefined = true;
    static auto Get() {
        return std::to_array<std::pair<std::string_view, UI::ScreenMatchMode>>(
            {{"matchWidthOrHeight", UI::ScreenMatchMode::MatchWidthOrHeight},
             {"expand", UI::ScreenMatchMode::Expand},
             {"shrink", UI::ScreenMatchMode::Shrink}});
    }
};

}  // namespace Brakk::Engine
