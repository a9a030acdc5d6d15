/*
 * Implements how screens pass on animation events, how sub-panels take companion objects along,
 * and how the submit and cancel bar talks to its panel. For the bar, actions arrive from the input
 * controller through HandleBarAction or from button clicks, and both end in SendBarAction, which
 * sends a UI event to the receiver found at creation. A device change rebuilds the click listeners
 * and the visible buttons.
 */
#include "ui/framework/ScreenHandler.h"

#include "ui/framework/UIControllerBase.h"

#include "engine/base/Log.h"
#include "engine/ui/EventSystem.h"

namespace Brakk::Game::UI {

using Engine::Node;
namespace EUI = Engine::UI;

// --- ScreenHandler

void ScreenHandler::HandleFadeAnimEvent(const Engine::ClipEvent& evt) {
    if (!OnAnimationEvent.Empty()) OnAnimationEvent.Raise(*this, evt);
}

// Returning false tells the caller that the event was not handled here. Only the function name is
// compared, so the event's other data reaches the listeners unchecked.
bool ScreenHandler::OnClipEvent(const Engine::ClipEventCall& call) {
    if (call.FunctionName() != FadeAnimEventName) return false;
    HandleFadeAnimEvent(call.event);
    return true;
}

// --- SubMenuPanel

void SubMenuPanel::OnEnabled() {
    PanelHandlerBase::OnEnabled();
    // No control keeps a highlighted look from an earlier visit.
    auto* events = EUI::EventSystem::Current(GetEngine());
    // Without an event system this is null, which equals no node's address, so every control found
    // below gets deselected.
    Node* selected = events ? events->Selected() : nullptr;
    for (auto* selectable : GetNode().GetComponentsInChildren<EUI::Selectable>(false)) {
        if (&selectable->GetNode() == selected) continue;
        EUI::UIEvent evt;
        selectable->OnDeselect(evt);
    }
}

void SubMenuPanel::Show() {
    // The overload with an argument belongs to the base class, so this does not call itself.
    Show(0);
    for (auto& handle : toHideWithPanel) {
        if (Node* node = handle.Get()) node->SetActive(true);
    }
}

void SubMenuPanel::Hide() {
    Hide(0);
    for (auto& handle : toHideWithPanel) {
        // A handle whose node is gone resolves to null and is skipped, so the list may outlive its
        // objects.
        if (Node* node = handle.Get()) node->SetActive(false);
    }
}

// --- SubmitCancelPanel

void SubmitCancelPanel::OnCreated() {
    PanelHandlerBase::OnCreated();
    Node* parent = GetNode().Parent();
    // The search starts at the parent because the bar is a PanelHandlerBase too and could
    // otherwise find itself as the receiver. With no parent or no panel above, the handle stays
    // null and SendBarAction does nothing.
    auto* receiver = parent ? parent->GetComponentInParent<PanelHandlerBase>() : nullptr;
    receiverPanel = receiver ? receiver->GetHandle<PanelHandlerBase>() : nullptr;
}

void SubmitCancelPanel::OnEnabled() {
    PanelHandlerBase::OnEnabled();
    if (IUIInput* input = UIInput::Of(GetEngine()).Controller()) {
        // Removing first keeps a single subscription if this runs twice in a row. A second one
        // would send each action twice.
        input->OnUIStateInput.Remove(this, &SubmitCancelPanel::HandleBarAction);
        input->OnUIStateInput.Add(this, &SubmitCancelPanel::HandleBarAction);
    }
}

void SubmitCancelPanel::OnDisabled() {
    if (IUIInput* input = UIInput::Of(GetEngine()).Controller())
        input->OnUIStateInput.Remove(this, &SubmitCancelPanel::HandleBarAction);
    PanelHandlerBase::OnDisabled();
}

void SubmitCancelPanel::OnStarted() {
    PanelHandlerBase::OnStarted();
    ConfigureChildNodes();
}

// Child order decides the roles: the first is submit, the second cancel, and further children are
// ignored. With fewer than two, both handles are left as they were.
void SubmitCancelPanel::ConfigureChildNodes() {
    Node& node = GetNode();
    if (node.ChildCount() < 2) {
        Engine::Log::Error("SubmitCancelPanel: required number of child nodes (2) not found");
        return;
    }
    _submitNode = node.Child(0)->GetHandle();
    _cancelNode = node.Child(1)->GetHandle();
}

void SubmitCancelPanel::SetComboStyle(NavPanelStyle newStyle) {
    if (!_submitNode || !_cancelNode) ConfigureChildNodes();
    // Under mouse or touch the submit part is taken out: SubmitCancel becomes Cancel and Submit
    // becomes Empty. Cancel and Empty pass unchanged.
    if (handleInputDeviceChanges && pointerModeHidesSubmit &&
        UIInput::Of(GetEngine()).IsMouseOrTouchControlled()) {
        if (newStyle == NavPanelStyle::SubmitCancel)
            newStyle = NavPanelStyle::Cancel;
        else if (newStyle == NavPanelStyle::Submit)
            newStyle = NavPanelStyle::Empty;
    }
    style = newStyle;
    if (Node* submit = _submitNode.Get())
        submit->SetActive(style == NavPanelStyle::SubmitCancel || style == NavPanelStyle::Submit);
    if (Node* cancel = _cancelNode.Get())
        cancel->SetActive(style == NavPanelStyle::SubmitCancel || style == NavPanelStyle::Cancel);
}

void SubmitCancelPanel::HandleBarAction(InputAction act) {
    // A screen that follows the UI actions itself has this one already: passing it on as well would
    // cancel twice (two panels back, or out of the menu).
    PanelHandlerBase* receiver = receiverPanel.Get();
    if (receiver && receiver->HandlesUIInputActions() && act == InputAction::Cancel) return;
    SendBarAction(act);
}

// Clicks come here directly and so skip the test for a receiver that handles cancel itself, since
// that receiver gets no UI action from a click.
void SubmitCancelPanel::SendBarAction(InputAction act) {
    PanelHandlerBase* receiver = receiverPanel.Get();
    if (!IsActiveAndEnabled() || !receiver || !UIInput::Of(GetEngine()).Controller()) return;
    if (UIControllerBase::IsMessageBoxInTheWayOf(receiver)) return;
    EUI::UIEvent evt;
    if (act == InputAction::Cancel)
        EUI::SendCancel(receiver->GetNode(), evt);
    else if (act == InputAction::Submit)
        EUI::SendSubmit(receiver->GetNode(), evt);
    evt.used = true;
}

void SubmitCancelPanel::HandleInputDeviceChanged(InputDevice newDevice) {
    if (!handleInputDeviceChanges) return;
    if (!_submitNode || !_cancelNode) ConfigureChildNodes();
    bool pointer = newDevice == InputDevice::MouseKeyboard || newDevice == InputDevice::Touch;
    for (Node* node : {_submitNode.Get(), _cancelNode.Get()}) {
        if (!node) continue;
        // With a gamepad the button components are switched off, but their nodes can stay visible
        // as hints.
        for (auto* button : node->GetComponents<EUI::Button>()) button->SetEnabled(pointer);
    }
    SetComboStyle(style);
    Node* submit = _submitNode.Get();
    Node* cancel = _cancelNode.Get();
    for (auto* button : GetNode().GetComponentsInChildren<EUI::Button>(false)) {
        // Clearing before adding keeps repeated device changes from piling up listeners. It
        // removes listeners set by others as well, so code that adds its own must do so again
        // after a device change.
        button->Clicked.Clear();
        if (!pointer) continue;
        Node* at = &button->GetNode();
        InputAction action = InputAction::None;
        if (submit && (at == submit || at->IsDescendantOf(submit)))
            action = InputAction::Submit;
        else if (cancel && (at == cancel || at->IsDescendantOf(cancel)))
            action = InputAction::Cancel;
        if (action == InputAction::None) continue;
        // The action is captured by value because the variable ends with this loop pass.
        button->Clicked.Add(this, static_cast<int>(action),
                            [this, action](EUI::Button&) { SendBarAction(action); });
    }
}

}  // namespace Brakk::Game::UI
