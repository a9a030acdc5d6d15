/*
 * Values set from code, the pointer or keys all end in Set, which clamps the value, stores it,
 * moves the rectangles and only then raises ValueChanged. A pointer position becomes a 0..1
 * fraction along the track before it is scaled to the range, while a key move adds a step to the
 * value itself. The minimum may be larger than the maximum: clamping sorts the two, but fractions
 * keep them in the order given.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace Brakk::Engine::UI {

float Slider::Clamp(float value) const {
    float lo = std::min(mMin, mMax), hi = std::max(mMin, mMax);
    // A NaN would pass through std::clamp, so any value that is not finite, even plus infinity,
    // becomes the lower bound.
    if (!std::isfinite(value)) value = lo;
    value = std::clamp(value, lo, hi);
    if (mWholeNumbers) value = static_cast<float>(RoundToInt(value));
    return value;
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetRange(float min, float max) {
    mMin = min;
    mMax = max;
    Set(mValue, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    mWholeNumbers = whole;
    Set(mValue, true);
}

float Slider::NormalizedValue() const {
    // Equal ends would divide by zero. A range given backwards works: from 10 to 0, a value of 7.5
    // gives -2.5 / -10 = 0.25.
    if (mMax == mMin) return 0;
    return std::clamp((mValue - mMin) / (mMax - mMin), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    Set(mMin + std::clamp(normalized, 0.0f, 1.0f) * (mMax - mMin), true);
}

void Slider::Set(float value, bool notify) {
    value = Clamp(value);
    // An unchanged value can still have to move on screen: 5 in 0..10 sits at 0.5, but at 0.25
    // once the range is 0..20. No event is raised for that.
    if (value == mValue) {
        UpdateVisuals();
        return;
    }
    mValue = value;
    UpdateVisuals();
    if (notify) ValueChanged.Raise(*this, mValue);
}

void Slider::SetFillRect(UIRect* rect) {
    mFillRect = rect ? rect->GetHandle<UIRect>() : Handle<UIRect>();
    UpdateVisuals();
}

void Slider::SetHandleRect(UIRect* rect) {
    mHandleRect = rect ? rect->GetHandle<UIRect>() : Handle<UIRect>();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = IsHorizontal() ? 0 : 1;
    if (UIRect* fill = mFillRect.Get()) {
        Vec2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
        // At n = 0.25 the fill spans 0.75..1 when reversed and 0..0.25 otherwise; the anchors of
        // the other axis stay as they were.
        if (IsReversed()) {
            lo[axis] = 1 - n;
            hi[axis] = 1;
        } else {
            lo[axis] = 0;
            hi[axis] = n;
        }
        fill->SetAnchors(lo, hi);
    }
    if (UIRect* handle = mHandleRect.Get()) {
        Vec2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
        lo[axis] = hi[axis] = IsReversed() ? 1 - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(Vec2 pointer) {
    // The track is what the handle (or the fill) moves in; else the slider itself.
    UIRect* track = nullptr;
    // The handle's parent is tried first; the fill's counts only if that gave no UIRect.
    for (UIRect* part : {mHandleRect.Get(), mFillRect.Get()}) {
        if (part && part->GetNode().Parent() && !track)
            track = part->GetNode().Parent()->GetComponent<UIRect>();
    }
    if (!track) track = GetNode().GetComponent<UIRect>();
    if (!track) return;
    auto local = track->PointerToLocal(pointer);
    Rect r = track->LocalRect();
    if (!local) return;
    // With r.x = -100 and a width of 200, a local x of 50 gives 0.75, or 0.25 once reversed. A
    // track without extent reads as 0 instead of dividing by zero.
    float n = IsHorizontal() ? (r.width > 0 ? (local->x - r.x) / r.width : 0)
                             : (r.height > 0 ? (local->y - r.y) / r.height : 0);
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(IsReversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (event.button == MouseButton::Left && IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnBeginDrag(PointerEvent& event) {
    if (event.button == MouseButton::Left && IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEvent& event) {
    if (event.button == MouseButton::Left && IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnMove(MoveEvent& event) {
    if (!IsInteractable()) return;
    bool horizontal = event.direction == MoveDirection::Left || event.direction == MoveDirection::Right;
    if (horizontal != IsHorizontal()) return;
    float range = std::abs(mMax - mMin);
    float step = mStep > 0 ? mStep : range / 10;
    if (mWholeNumbers) step = std::max(1.0f, std::round(step));
    bool forward = event.direction == MoveDirection::Right || event.direction == MoveDirection::Up;
    if (IsReversed()) forward = !forward;
    // The sign follows the screen, not the number: from 10 to 0, left to right, a move to the
    // right lowers the value, and the handle still goes right.
    float sign = (mMax >= mMin) == forward ? 1.0f : -1.0f;
    Set(mValue + sign * step, true);
    event.used = true;
}

void Slider::OnCreated() {
    Selectable::OnCreated();
    // Clamped directly and not through Set, so that correcting the initial value raises no event.
    mValue = Clamp(mValue);
    UpdateVisuals();
}

}  // namespace Brakk::Engine::UI
