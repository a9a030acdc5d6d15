/*
 * Raises Clicked for left clicks and submits while interactable; a submit also calls FlashPressed
 * and marks its event used, a click does neither.
 */
#include "engine/ui/Button.h"

namespace Brakk::Engine::UI {

void Button::Press() {
    if (IsInteractable()) Clicked.Raise(*this);
}

void Button::OnPointerClick(PointerEvent& event) {
    if (event.button != MouseButton::Left) return;
    Press();
}

void Button::OnSubmit(UIEvent& event) {
    if (!IsInteractable()) return;
    FlashPressed();
    event.used = true;
    Clicked.Raise(*this);
}

}  // namespace Brakk::Engine::UI
