/*
 * Joins a mini game's two pointer areas into one source of clicks, drag starts and movement. The
 * areas are held by handle and looked up on each use, so one that is missing adds no movement and
 * gets no subscription. Their notifications come back here and go on to the game as a flag and a
 * point.
 */
#include "minigames/widget/DragSystem.h"

namespace Brakk::Game::MiniGames::Widget {

void DragSystem::SetAreas(DragArea* inner, DragArea* outer) {
    mDragInArea = inner ? inner->GetHandle<DragArea>() : Engine::Handle<DragArea>{};
    mDragOutArea = outer ? outer->GetHandle<DragArea>() : Engine::Handle<DragArea>{};
    Subscribe();
}

void DragSystem::Subscribe() {
    for (DragArea* area : {DragInArea(), DragOutArea()}) {
        if (!area) continue;
        // SetAreas and OnCreated both lead here, so the old subscription is removed before it is
        // added again.
        area->ClickHandle.Remove(this, &DragSystem::OnClickArea);
        area->ClickHandle.Add(this, &DragSystem::OnClickArea);
    }
    if (DragArea* inner = DragInArea()) {
        inner->BeginDragHandle.Remove(this, &DragSystem::OnBeginDragArea);
        inner->BeginDragHandle.Add(this, &DragSystem::OnBeginDragArea);
    }
}

Engine::Vec2 DragSystem::DragInDelta() const {
    DragArea* area = DragInArea();
    return area ? Engine::Vec2{area->DragDelta().x, area->DragDelta().y} : Engine::Vec2{0, 0};
}

Engine::Vec2 DragSystem::DragOutDelta() const {
    DragArea* area = DragOutArea();
    return area ? Engine::Vec2{area->DragDelta().x, area->DragDelta().y} : Engine::Vec2{0, 0};
}

Engine::Vec2 DragSystem::ConsumeDragMovement() {
    Engine::Vec2 moved{0, 0};
    for (DragArea* area : {DragInArea(), DragOutArea()}) {
        if (area) moved += area->ConsumeDragMovement();
    }
    return moved;
}

void DragSystem::OnClickArea(DragArea& area, Engine::PointerEvent& /*e*/) {
    // The flag compares addresses: an area other than the current inner one counts as outside.
    ClickHandle.Raise(&area == DragInArea(), area.PressPosition());
}

void DragSystem::OnBeginDragArea(DragArea& area, Engine::PointerEvent& /*e*/) {
    BeginDragHandle.Raise(&area == DragInArea(), area.PressPosition());
}

}  // namespace Brakk::Game::MiniGames::Widget
