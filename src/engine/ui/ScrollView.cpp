/*
 * Keeps a content rectangle placed inside a view and reports where it stands as a 0..1 position
 * per axis. That position is not stored but measured from the bounds of the last layout, in the
 * view's units. The wheel, calls from code and the check in each late frame go through
 * MoveContent, which clamps a delta, converts it, lays out again and raises ValueChanged. Dragging
 * places the content from the start of the gesture and corrects it afterwards. After a change of
 * position the layout must be updated before bounds are read again.
 */
#include "engine/ui/ScrollView.h"

#include "engine/scene/Node.h"
#include "engine/ui/UIService.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Brakk::Engine::UI {

namespace {

// A rectangle's corners in another's units.
Rect BoundsIn(const UIRect& rect, const UIRect& space) {
    // Starts inside out, so that the first corner sets both ends. A rotated rectangle yields the
    // upright box around it.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 corner : rect.ScreenCorners()) {
        Vec2 p = space.ScreenToLocal(corner).value_or(Vec2{0, 0});
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

void ScrollView::SetContent(UIRect* content) {
    mContent = content ? content->GetHandle<UIRect>() : Handle<UIRect>();
}

// Looked up at each call; null when no viewport is set and the node has no UIRect, which callers
// check.
UIRect* ScrollView::Viewport() const {
    if (UIRect* viewport = mViewport.Get()) return viewport;
    return GetNode().GetComponent<UIRect>();
}

void ScrollView::SetViewport(UIRect* viewport) {
    mViewport = viewport ? viewport->GetHandle<UIRect>() : Handle<UIRect>();
}

Rect ScrollView::ContentBounds() const {
    UIRect* content = Content();
    UIRect* view = Viewport();
    if (!content || !view) return {};
    return BoundsIn(*content, *view);
}

Rect ScrollView::ViewBounds() const {
    UIRect* view = Viewport();
    return view ? view->LocalRect() : Rect{};
}

// The share of the overflow lying before the view's lower left corner. Content 300 wide at x -50
// in a view 100 wide at 0 gives 50 / 200 = 0.25. An axis without overflow answers 0 across and 1
// up, matching the left and top rest place in ClampOffset, and avoids dividing by nearly zero.
Vec2 ScrollView::NormalizedPosition() const {
    Rect b = ContentBounds(), v = ViewBounds();
    float rangeX = b.width - v.width, rangeY = b.height - v.height;
    float x = rangeX > 1e-3f ? std::clamp((v.x - b.x) / rangeX, 0.0f, 1.0f) : 0.0f;
    float y = rangeY > 1e-3f ? std::clamp((v.y - b.y) / rangeY, 0.0f, 1.0f) : 1.0f;
    return {x, y};
}

// The inverse of NormalizedPosition: finds where the content's corner should lie and moves by the
// difference. An axis that fits gets no delta.
void ScrollView::SetNormalizedPosition(Vec2 position) {
    Rect b = ContentBounds(), v = ViewBounds();
    Vec2 delta{0, 0};
    if (b.width - v.width > 1e-3f)
        delta.x = (v.x - std::clamp(position.x, 0.0f, 1.0f) * (b.width - v.width)) - b.x;
    if (b.height - v.height > 1e-3f)
        delta.y = (v.y - std::clamp(position.y, 0.0f, 1.0f) * (b.height - v.height)) - b.y;
    MoveContent(delta);
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollView::ScrollTo(const UIRect& item) {
    UIRect* view = Viewport();
    if (!view || !Content()) return;
    Rect i = BoundsIn(item, *view), v = ViewBounds();
    Vec2 delta{0, 0};
    // At most one edge per axis is brought in, the top before the bottom and the right before the
    // left. In a view from 0 to 200, an item from 180 to 240 gives -40, and one from -50 to -10
    // gives 50.
    if (i.YMax() > v.YMax()) {
        delta.y = v.YMax() - i.YMax();
    } else if (i.y < v.y) {
        delta.y = v.y - i.y;
    }
    if (i.XMax() > v.XMax()) {
        delta.x = v.XMax() - i.XMax();
    } else if (i.x < v.x) {
        delta.x = v.x - i.x;
    }
    MoveContent(delta);
}

// Returns `delta` plus the correction that keeps the moved content in bounds. Content 300 wide at
// -50 in a view from 0 to 100, moved by 80, would start at 30; it is clamped to 0, so 50 comes
// back. The size tests also keep the lower limit of std::clamp below the upper one.
Vec2 ScrollView::ClampOffset(Vec2 delta) const {
    Rect b = ContentBounds(), v = ViewBounds();
    b.x += delta.x;
    b.y += delta.y;
    Vec2 out = delta;
    // Larger than the view: no gap at either end; smaller: at the top and the left.
    float x = b.width > v.width ? std::clamp(b.x, v.XMax() - b.width, v.x) : v.x;
    float y = b.height > v.height ? std::clamp(b.y, v.YMax() - b.height, v.y) : v.YMax() - b.height;
    // An axis that does not scroll is left where it is.
    if (!mHorizontal) x = b.x;
    if (!mVertical) y = b.y;
    out.x += x - b.x;
    out.y += y - b.y;
    return out;
}

Vec2 ScrollView::ViewDeltaToContent(Vec2 delta) const {
    UIRect* content = Content();
    UIRect* view = Viewport();
    if (!content || !view) return delta;
    // Through the screen, into the units of the content's parent (where its position lives).
    Vec2 screenDelta = Vec2(view->ToScreen() * glm::vec3(delta.x, delta.y, 0));
    // Taking the content's own local transform off its screen transform leaves its parent's. The
    // zero third component of the vectors drops translation, as a delta has none.
    Node& node = content->GetNode();
    Affine2 parentToScreen =
        content->ToScreen() * glm::inverse(Affine({node.LocalPosition().x, node.LocalPosition().y},
                                                  node.LocalRotation(), node.LocalScale()));
    if (std::abs(glm::determinant(parentToScreen)) < 1e-12f) return delta;
    return Vec2(glm::inverse(parentToScreen) * glm::vec3(screenDelta.x, screenDelta.y, 0));
}

void ScrollView::MoveContent(Vec2 delta) {
    UIRect* content = Content();
    if (!content || !content->IsLaidOut()) return;
    Vec2 before = NormalizedPosition();
    Vec2 clamped = ClampOffset(delta);
    // Without this threshold, rounding remnants would cause a new layout from OnLateFrame in every
    // frame.
    if (std::abs(clamped.x) < 1e-4f && std::abs(clamped.y) < 1e-4f) return;
    content->SetPosition(content->Position() + ViewDeltaToContent(clamped));
    // NormalizedPosition reads laid out bounds, so without this `after` would still equal `before`
    // and no event would be raised.
    if (auto* service = GetEngine().GetService<UIService>()) service->UpdateLayout();
    Vec2 after = NormalizedPosition();
    if (after != before) ValueChanged.Raise(after);
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    UIRect* view = Viewport();
    UIRect* content = Content();
    if (event.button != MouseButton::Left || !view || !content) return;
    mDragging = true;
    // From where the press began: the content follows the whole gesture, the threshold included.
    mDragStartPointer = view->PointerToLocal(event.pressPosition).value_or(Vec2{0, 0});
    mDragStartContent = content->Position();
}

void ScrollView::OnDrag(PointerEvent& event) {
    UIRect* view = Viewport();
    UIRect* content = Content();
    if (!mDragging || !view || !content) return;
    Vec2 now = view->PointerToLocal(event.position).value_or(mDragStartPointer);
    Vec2 moved = now - mDragStartPointer;
    // ClampOffset makes no correction on an axis that is switched off, so movement along it has to
    // be removed here.
    if (!mHorizontal) moved.x = 0;
    if (!mVertical) moved.y = 0;
    // From where the drag began, so that the content follows the finger back after hitting an end.
    Vec2 before = NormalizedPosition();
    content->SetPosition(mDragStartContent + ViewDeltaToContent(moved));
    if (auto* service = GetEngine().GetService<UIService>()) service->UpdateLayout();
    // The content is first placed unclamped and laid out, then the overshoot is measured and taken
    // back: a drag of 80 where 50 remain gives a fix of -30. `before` was read ahead of both
    // steps, so listeners hear only of the final place.
    Vec2 fix = ClampOffset({0, 0});
    if (fix != Vec2{0, 0}) {
        content->SetPosition(content->Position() + ViewDeltaToContent(fix));
        if (auto* service = GetEngine().GetService<UIService>()) service->UpdateLayout();
    }
    Vec2 after = NormalizedPosition();
    if (after != before) ValueChanged.Raise(after);
}

void ScrollView::OnEndDrag(PointerEvent&) {
    mDragging = false;
}

void ScrollView::OnScroll(PointerEvent& event) {
    Vec2 wheel = event.scrollDelta;
    Vec2 delta{0, 0};
    // A positive wheel.y moves the content down and shows what lies above: one notch at a
    // sensitivity of 60 gives -60.
    if (mVertical) delta.y = -wheel.y * mScrollSensitivity;
    if (mHorizontal) {
        // A wheel that only turns scrolls a row sideways.
        float along = !mVertical && std::abs(wheel.y) > std::abs(wheel.x) ? wheel.y : -wheel.x;
        delta.x = along * mScrollSensitivity;
    }
    MoveContent(delta);
}

void ScrollView::OnLateFrame() {
    UIRect* content = Content();
    // A drag does its own clamping, measured from its starting point, so this check waits until it
    // ends.
    if (!content || !content->IsLaidOut() || mDragging) return;
    // The content may have changed size since the last move.
    MoveContent({0, 0});
}

}  // namespace Brakk::Engine::UI
