#pragma once
// What widgets answer to. A component takes a kind of event by deriving from its handler below; the
// event system finds the handlers on a widget's node (every enabled component that derives from it)
// or, for pointer events, on the nearest node up the tree that has one, so a label inside a button
// lets the button take the click and a button inside a scroll view lets the view take the drag.
//
// Pointer positions in these events are window pixels with the origin at the top left, as the input
// module gives them; UIRect::PointerToLocal turns one into a widget's own units.

#include "engine/base/Math.h"
#include "engine/input/Pointers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <cstdint>

namespace Brakk::Engine::UI {

// An event of the selection: submit, cancel, select and deselect. A handler that consumed it sets `used`.
struct UIEvent {
    bool used = false;
};

enum class MoveDirection : std::uint8_t { Left, Up, Right, Down };

// A step of keyboard or pad navigation on the selected widget.
struct MoveEvent : UIEvent {
    MoveDirection direction = MoveDirection::Up;
    Vec2 vector{0, 0};  // the navigation axes as read, -1..1
};

// --- handlers

class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};
class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEvent& event) = 0;
};
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};
// Down and up on the same widget without a drag in between.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& /*event*/) {}
    virtual void OnDrag(PointerEvent& event) = 0;
    virtual void OnEndDrag(PointerEvent& /*event*/) {}
};
// The mouse wheel over the widget; `scrollDelta` in notches, y positive away from the user.
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEvent& event) = 0;
};
class SelectHandler {
  public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect(UIEvent& event) = 0;
    virtual void OnDeselect(UIEvent& /*event*/) {}
};
class MoveHandler {
  public:
    virtual ~MoveHandler() = default;
    virtual void OnMove(MoveEvent& event) = 0;
};
class SubmitHandler {
  public:
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit(UIEvent& event) = 0;
};
class CancelHandler {
  public:
    virtual ~CancelHandler() = default;
    virtual void OnCancel(UIEvent& event) = 0;
};

// Calls `call(handler)` for every enabled component of `node` that derives from H, in component order;
// returns how many there were. Nothing on an inactive node.
template <class H, class F>
int SendToNode(Node& node, F&& call) {
    if (!node.ActiveInHierarchy()) return 0;
    int count = 0;
    auto components =
        std::vector<std::shared_ptr<Component>>(node.Components().begin(), node.Components().end());
    for (auto& component : components) {
        if (!component->Enabled() || component->IsDestroyRequested()) continue;
        if (auto* handler = ComponentCast<H>(component.get())) {
            call(*handler);
            ++count;
        }
    }
    return count;
}

// The nearest node from `node` up (itself included) with an enabled H on it, or nullptr.
template <class H>
Node* FindHandlerNode(Node* node) {
    for (; node; node = node->Parent()) {
        if (!node->ActiveInHierarchy()) continue;
        for (auto& component : node->Components()) {
            if (component->Enabled() && !component->IsDestroyRequested() && ComponentCast<H>(component.get()))
                return node;
        }
    }
    return nullptr;
}

// Sends the submit or cancel event to the handlers on `node` (what a widget's own controls use to pass
// the selection's events on to a panel).
inline int SendSubmit(Node& node, UIEvent& event) {
    return SendToNode<SubmitHandler>(node, [&](SubmitHandler& h) { h.OnSubmit(event); });
}
inline int SendCancel(Node& node, UIEvent& event) {
    return SendToNode<CancelHandler>(node, [&](CancelHandler& h) { h.OnCancel(event); });
}

}  // namespace Brakk::Engine::UI
