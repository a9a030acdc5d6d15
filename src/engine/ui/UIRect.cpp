/*
 * Converts a widget's rectangle between its stored form and edges, widths or screen points, and
 * tests points against it. The setters change only the stored size and position; mRect and
 * mToScreen, which the screen queries read, keep the last layout's values until the next pass.
 */
#include "engine/ui/UIRect.h"

#include "engine/scene/Engine.h"
#include "engine/ui/UIService.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace Brakk::Engine::UI {

// The inverse of OffsetMin and OffsetMax: min (10, 10), max (110, 60) and pivot (0.5, 0.5) give
// size (100, 50) and position (60, 35).
void UIRect::SetOffsets(Vec2 min, Vec2 max) {
    mSize = max - min;
    mPosition = min + mSize * mPivot;
}

void UIRect::SetWidth(float width) {
    // Where the anchors span, the size is what is added to the span.
    float span = (mAnchorMax.x - mAnchorMin.x) * mParentSize.x;
    // Anchors 0 to 1 in a parent 400 wide store a width of 300 as -100.
    mSize.x = width - span;
}

void UIRect::SetHeight(float height) {
    float span = (mAnchorMax.y - mAnchorMin.y) * mParentSize.y;
    mSize.y = height - span;
}

std::array<Vec2, 4> UIRect::ScreenCorners() const {
    const Rect& r = mRect;
    return {Transform(mToScreen, {r.XMin(), r.YMin()}), Transform(mToScreen, {r.XMin(), r.YMax()}),
            Transform(mToScreen, {r.XMax(), r.YMax()}), Transform(mToScreen, {r.XMax(), r.YMin()})};
}

Rect UIRect::ScreenBounds() const {
    auto corners = ScreenCorners();
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<Vec2> UIRect::ScreenToLocal(Vec2 screen) const {
    float det = glm::determinant(mToScreen);
    // Negated so that a NaN determinant also gives none.
    if (!(std::abs(det) > 1e-12f)) return std::nullopt;
    return Transform(glm::inverse(mToScreen), screen);
}

std::optional<Vec2> UIRect::PointerToLocal(Vec2 pointer) const {
    auto* service = GetEngine().GetService<UIService>();
    return ScreenToLocal(service ? service->FromPointer(pointer) : pointer);
}

bool UIRect::ContainsScreenPoint(Vec2 screen) const {
    auto local = ScreenToLocal(screen);
    return local && mRect.Contains(*local);
}

}  // namespace Brakk::Engine::UI
