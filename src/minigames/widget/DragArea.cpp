/*
 * Turns pointer events into world positions and drag movement, and raises the click and drag
 * handles for listeners. Movement is kept twice: as the delta of the latest drag event and as a
 * running sum that lasts until ConsumeDragMovement takes it.
 */
#include "minigames/widget/DragArea.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::MiniGames::Widget {

DragArea::DragArea() {
    SetLayer(std::string(MiniGameLayerName));
    SetDraggable(true);
}

Engine::Vec2 DragArea::WorldPoint(const Engine::PointerEvent& e) const {
    if (Engine::Camera* camera = Engine::Camera::Main(GetEngine())) return camera->ScreenToWorld(e.position);
    return e.hitPosition;
}

Engine::Vec2 DragArea::ConsumeDragMovement() {
    const Engine::Vec2 moved = mUnreadMovement;
    mUnreadMovement = {0, 0};
    return moved;
}

// Leaves the unread sum alone, so movement not yet consumed outlives the end of a drag.
void DragArea::ResetDragValue(const Engine::PointerEvent& e) {
    const Engine::Vec2 at = WorldPoint(e);
    mNewDragPosition = mOldDragPosition = {at.x, at.y, 0};
    mDragDelta = {0, 0, 0};
}

void DragArea::CalculateDragDelta(const Engine::PointerEvent& e) {
    const Engine::Vec2 at = WorldPoint(e);
    mNewDragPosition = {at.x, at.y, 0};
    mDragDelta = mNewDragPosition - mOldDragPosition;
    mOldDragPosition = mNewDragPosition;
    // Several drag events may arrive between two reads: x going 1.0, 1.5, 1.75 leaves a delta of
    // 0.25 but 0.75 unread.
    mUnreadMovement += Engine::Vec2{mDragDelta.x, mDragDelta.y};
}

void DragArea::OnPointerDown(Engine::PointerEvent& e) {
    mPressPosition = WorldPoint(e);
    PointerTarget::OnPointerDown(e);
}

void DragArea::OnPointerClick(Engine::PointerEvent& e) {
    // A click that arrives during a drag is not raised, though the base still receives it.
    if (!mIsDragging) ClickHandle.Raise(*this, e);
    PointerTarget::OnPointerClick(e);
}

void DragArea::OnBeginDrag(Engine::PointerEvent& e) {
    mIsDragging = true;
    BeginDragHandle.Raise(*this, e);
    ResetDragValue(e);
    PointerTarget::OnBeginDrag(e);
}

void DragArea::OnDrag(Engine::PointerEvent& e) {
    const Engine::Vec2 at = WorldPoint(e);
    mDragPosition = {at.x, at.y, 0};
    // Listeners run before the delta is recalculated, so they see the new drag position with the
    // previous event's delta.
    DragHandle.Raise(*this, e);
    CalculateDragDelta(e);
    PointerTarget::OnDrag(e);
}

void DragArea::OnEndDrag(Engine::PointerEvent& e) {
    mIsDragging = false;
    EndDragHandle.Raise(*this, e);
    ResetDragValue(e);
    PointerTarget::OnEndDrag(e);
}

}  // namespace Brakk::Game::MiniGames::Widget
