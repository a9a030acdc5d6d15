#pragma once
// A button: a click, or a submit while it is selected, raises Clicked when it is interactable.

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace Brakk::Engine::UI {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
  public:
    Event<Button&> Clicked;

    // Raises Clicked as a click would (when interactable).
    void Press();

    void OnPointerClick(PointerEvent& event) override;
    void OnSubmit(UIEvent& event) override;

    template <class F>
    static void Reflect(F& f) {
        Selectable::Reflect(f);
    }
};

}  // namespace Brakk::Engine::UI
