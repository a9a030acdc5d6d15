#pragma once
// The rectangle of a widget, in canvas units (reference pixels: 1920 x 1080 on a full-HD screen scaled
// 1:1), placed in its parent's rectangle by anchors:
//
//   anchorMin, anchorMax  fractions of the parent's rectangle (0, 0 its lower-left corner); equal anchors
//                         pin the widget to one point, different ones stretch it with the parent
//   pivot                 the widget's own point (a fraction of its size) that `position` places
//   position              from the anchors' reference point to the pivot
//   size                  the size where the anchors meet; where they span, what is added to the span
//
// The UI service works the rectangles out once a frame, top down from each canvas, and writes each
// widget's place into its node's local position; a node's own rotation and scale still apply (punches,
// spinners). A node inside a canvas without a UIRect fills its parent's rectangle. Widget geometry is
// given in "screen" units: output pixels, y up from the lower-left corner.

#include "engine/base/Math.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Component.h"

#include <array>
#include <optional>

namespace Brakk::Engine::UI {

class Canvas;

class UIRect : public Component {
  public:
    Vec2 AnchorMin() const { return mAnchorMin; }
    Vec2 AnchorMax() const { return mAnchorMax; }
    void SetAnchorMin(Vec2 anchor) { mAnchorMin = anchor; }
    void SetAnchorMax(Vec2 anchor) { mAnchorMax = anchor; }
    void SetAnchors(Vec2 min, Vec2 max) {
        mAnchorMin = min;
        mAnchorMax = max;
    }
    Vec2 Pivot() const { return mPivot; }
    void SetPivot(Vec2 pivot) { mPivot = pivot; }
    Vec2 Position() const { return mPosition; }
    void SetPosition(Vec2 position) { mPosition = position; }
    Vec2 Size() const { return mSize; }
    void SetSize(Vec2 size) { mSize = size; }
    // The edges from the anchors: the lower-left corner and the upper-right one.
    Vec2 OffsetMin() const { return mPosition - mSize * mPivot; }
    Vec2 OffsetMax() const { return mPosition + mSize * (Vec2{1, 1} - mPivot); }
    void SetOffsets(Vec2 min, Vec2 max);
    // Makes the rectangle this wide (or tall) under its current anchors, as last laid out.
    void SetWidth(float width);
    void SetHeight(float height);

    // --- as last laid out
    // The rectangle relative to the pivot, in the widget's own units.
    Rect LocalRect() const { return mRect; }
    Vec2 RectSize() const { return {mRect.width, mRect.height}; }
    // From the widget's own units to screen units.
    const Affine2& ToScreen() const { return mToScreen; }
    // Lower left, upper left, upper right, lower right, in screen units.
    std::array<Vec2, 4> ScreenCorners() const;
    // The upright bounds of the corners in screen units.
    Rect ScreenBounds() const;
    // A screen point in the widget's own units; none when the widget is flattened to nothing.
    std::optional<Vec2> ScreenToLocal(Vec2 screen) const;
    // A pointer position (window pixels, origin top left) in the widget's own units.
    std::optional<Vec2> PointerToLocal(Vec2 pointer) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // Whether the last layout pass reached it (it lies inside an active canvas).
    bool IsLaidOut() const { return mLaidOut; }

    template <class F>
    static void Reflect(F& f) {
        f.Field("anchorMin", &UIRect::mAnchorMin);
        f.Field("anchorMax", &UIRect::mAnchorMax);
        f.Field("pivot", &UIRect::mPivot);
        f.Field("position", &UIRect::mPosition);
        f.Field("size", &UIRect::mSize);
    }

  private:
    friend class UIService;
    friend class LayoutPass;

    Vec2 mAnchorMin{0.5f, 0.5f};
    Vec2 mAnchorMax{0.5f, 0.5f};
    Vec2 mPivot{0.5f, 0.5f};
    Vec2 mPosition{0, 0};
    Vec2 mSize{100, 100};

    Rect mRect{-50, -50, 100, 100};
    Vec2 mParentSize{0, 0};
    Affine2 mToScreen{1.0f};
    bool mLaidOut = false;
};

// What a layout group reads of a child besides its rectangle. Sizes below 0 are unset.
class LayoutElement : public Component {
  public:
    bool IgnoreLayout() const { return mIgnoreLayout; }
    void SetIgnoreLayout(bool ignore) { mIgnoreLayout = ignore; }
    float PreferredWidth() const { return mPreferredWidth; }
    float PreferredHeight() const { return mPreferredHeight; }
    void SetPreferredWidth(float width) { mPreferredWidth = width; }
    void SetPreferredHeight(float height) { mPreferredHeight = height; }
    // A share of the room left over, against the other children's shares.
    float FlexibleWidth() const { return mFlexibleWidth; }
    float FlexibleHeight() const { return mFlexibleHeight; }
    void SetFlexibleWidth(float share) { mFlexibleWidth = share; }
    void SetFlexibleHeight(float share) { mFlexibleHeight = share; }

    template <class F>
    static void Reflect(F& f) {
        f.Field("ignoreLayout", &LayoutElement::mIgnoreLayout);
        f.Field("preferredWidth", &LayoutElement::mPreferredWidth);
        f.Field("preferredHeight", &LayoutElement::mPreferredHeight);
        f.Field("flexibleWidth", &LayoutElement::mFlexibleWidth);
        f.Field("flexibleHeight", &LayoutElement::mFlexibleHeight);
    }

  private:
    bool mIgnoreLayout = false;
    float mPreferredWidth = -1;
    float mPreferredHeight = -1;
    float mFlexibleWidth = 0;
    float mFlexibleHeight = 0;
};

}  // namespace Brakk::Engine::UI
