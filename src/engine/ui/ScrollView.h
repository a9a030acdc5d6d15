#pragma once
// A scroll view moves its content inside its viewport (clip the viewport with a RectMask): by dragging
// it, by the mouse wheel over it, or from code. The content stays inside the view where it is larger,
// and keeps to the top (and left) where it is smaller. Positions are normalised: 0..1 across the part
// of the content that does not fit, vertically 1 at the top.

#include "engine/scene/Event.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIRect.h"

namespace Brakk::Engine::UI {

class ScrollView : public Component, public DragHandler, public ScrollHandler {
  public:
    UIRect* Content() const { return mContent.Get(); }
    void SetContent(UIRect* content);
    // The view: the viewport, or the scroll view's own rectangle without one.
    UIRect* Viewport() const;
    void SetViewport(UIRect* viewport);
    bool Horizontal() const { return mHorizontal; }
    bool Vertical() const { return mVertical; }
    void SetHorizontal(bool on) { mHorizontal = on; }
    void SetVertical(bool on) { mVertical = on; }
    // Canvas units a notch of the wheel moves.
    float ScrollSensitivity() const { return mScrollSensitivity; }
    void SetScrollSensitivity(float units) { mScrollSensitivity = units; }

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    // The content's bounds and the view's, in the view's own units, as last laid out.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // Moves the content by the least that brings `item` (inside the content) wholly into view.
    void ScrollTo(const UIRect& item);

    // The normalised position after every move.
    Event<Vec2> ValueChanged;

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    template <class F>
    static void Reflect(F& f) {
        f.Field("content", &ScrollView::mContent);
        f.Field("viewport", &ScrollView::mViewport);
        f.Field("horizontal", &ScrollView::mHorizontal);
        f.Field("vertical", &ScrollView::mVertical);
        f.Field("scrollSensitivity", &ScrollView::mScrollSensitivity);
    }

  protected:
    void OnLateFrame() override;

  private:
    // Moves the content by `delta` view units, then keeps it in bounds.
    void MoveContent(Vec2 delta);
    Vec2 ClampOffset(Vec2 delta) const;
    // View units per content parent unit (scales between them).
    Vec2 ViewDeltaToContent(Vec2 delta) const;

    Handle<UIRect> mContent;
    Handle<UIRect> mViewport;
    bool mHorizontal = false;
    bool mVertical = true;
    float mScrollSensitivity = 60;
    Vec2 mDragStartPointer{0, 0};
    Vec2 mDragStartContent{0, 0};
    bool mDragging = false;
};

}  // namespace Brakk::Engine::UI
