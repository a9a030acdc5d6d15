/*
 * Keeps one selected node and drives it from navigation input. In each frame the current event
 * system, if it sends navigation, turns two axis actions into timed steps for Move and passes
 * submit and cancel presses to the selection. Move offers a step to the selected node's handlers
 * first and looks for a neighbour only if they leave it unused. Selection changes go through
 * SetSelected, which tells the old node, then the new one.
 */
#include "engine/ui/EventSystem.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIService.h"

#include <cmath>

namespace Brakk::Engine::UI {

EventSystem* EventSystem::Current(Engine& engine) {
    auto* service = engine.GetService<UIService>();
    return service ? service->CurrentEventSystem() : nullptr;
}

void EventSystem::SetSelected(Node* node) {
    if (mSelecting) {
        Log::Warning(
            "EventSystem: a selection was asked for while the selection was changing; it is ignored");
        return;
    }
    Node* old = mSelected.Get();
    if (old == node) return;
    mSelecting = true;
    // Clears the flag on leaving the scope, even if a handler throws; a flag left set would refuse
    // every later selection.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{mSelecting};
    // Stored before the handlers run, so they already see the new selection while being told of
    // the change.
    mSelected = node ? node->GetHandle() : Handle<Node>();
    UIEvent event;
    if (old) SendToNode<SelectHandler>(*old, [&](SelectHandler& h) { h.OnDeselect(event); });
    if (node) SendToNode<SelectHandler>(*node, [&](SelectHandler& h) { h.OnSelect(event); });
}

void EventSystem::Move(MoveDirection direction, Vec2 vector) {
    Node* selected = mSelected.Get();
    if (!selected || !selected->ActiveInHierarchy()) {
        // With nothing usable selected, a step only brings the selection back to the first node;
        // it does not also move on from there.
        if (Node* first = mFirstSelected.Get(); first && first->ActiveInHierarchy()) SetSelected(first);
        return;
    }
    MoveEvent event;
    event.direction = direction;
    event.vector = vector;
    SendToNode<MoveHandler>(*selected, [&](MoveHandler& h) { h.OnMove(event); });
    // The move may have changed the selection, or been taken by the control itself.
    if (event.used || mSelected.Get() != selected) return;
    if (auto* selectable = selected->GetComponent<Selectable>()) {
        Selectable* next = selectable->FindSelectable(direction);
        if (next && next->IsActiveAndEnabled()) SetSelected(&next->GetNode());
    }
}

void EventSystem::Submit() {
    if (Node* selected = mSelected.Get()) {
        UIEvent event;
        SendSubmit(*selected, event);
    }
}

void EventSystem::Cancel() {
    if (Node* selected = mSelected.Get()) {
        UIEvent event;
        SendCancel(*selected, event);
    }
}

void EventSystem::OnEnabled() {
    if (auto* service = GetEngine().GetService<UIService>()) service->SetCurrentEventSystem(this);
}

void EventSystem::OnDisabled() {
    if (auto* service = GetEngine().GetService<UIService>()) service->ClearEventSystem(this);
}

void EventSystem::OnStarted() {
    // A selection made before the start is kept.
    if (Node* first = mFirstSelected.Get(); first && first->ActiveInHierarchy() && !mSelected.Get())
        SetSelected(first);
}

void EventSystem::OnFrame() {
    if (mSendNavigation && EventSystem::Current(GetEngine()) == this) ReadActions();
}

void EventSystem::ReadActions() {
    Input* input = GetEngine().GetService<Input>();
    if (!input) return;
    const ActionSet& actions = input->Actions();
    const InputPlayer& player = input->Player();
    // Unset names and names the action set lacks are screened out before State is asked; such an
    // axis reads as 0.
    auto known = [&](const std::string& name) { return !name.empty() && actions.IndexOf(name).has_value(); };
    float x = known(mHorizontalAction) ? player.State(mHorizontalAction).value : 0;
    float y = known(mVerticalAction) ? player.State(mVerticalAction).value : 0;

    constexpr float kDeadZone = 0.5f;
    // Tests the larger axis, not the length: (0.4, 0.4) is no step. Falling below the limit also
    // ends the hold, so the next push steps at once.
    if (std::max(std::abs(x), std::abs(y)) < kDeadZone) {
        mMoveHeld = false;
    } else {
        // Equal axes count as vertical: (0.7, 0.7) moves up.
        MoveDirection direction = std::abs(x) > std::abs(y)
                                      ? (x > 0 ? MoveDirection::Right : MoveDirection::Left)
                                      : (y > 0 ? MoveDirection::Up : MoveDirection::Down);
        float now = GetEngine().GetTime().RealNow();
        // A new push or a change of direction steps at once, then waits the longer or shorter
        // mRepeatDelay before repeating. With a delay of 0.5 and a rate of 0.1, steps come at 0,
        // 0.5 and 0.6 at the earliest.
        if (!mMoveHeld || direction != mHeldDirection) {
            mMoveHeld = true;
            mHeldDirection = direction;
            mNextRepeat = now + mRepeatDelay;
            Move(direction, {x, y});
        } else if (now >= mNextRepeat) {
            // mRepeatRate is the time between steps, so a larger value repeats more slowly.
            // Counting from now gives one step after a long frame, not a burst.
            mNextRepeat = now + mRepeatRate;
            Move(direction, {x, y});
        }
    }
    if (known(mSubmitAction) && player.State(mSubmitAction).pressed) Submit();
    if (known(mCancelAction) && player.State(mCancelAction).pressed) Cancel();
}

}  // namespace Brakk::Engine::UI
