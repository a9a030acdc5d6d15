/*
 * Turns clicks on the on-screen controls into pending input actions, and shows which input device
 * is in use. A click on the trick-camera or pause button, or a flip of the zoom toggle, reaches
 * MouseControlPanel, which checks that the game is being played and hands an action to the pointer
 * input instead of carrying it out itself. The same input service raises the event that locks and
 * unlocks the zoom toggle. The information button works by holding: press shows entity icons
 * through the panel, release hides them. The device overlay stands apart and listens to the UI
 * input controller.
 */
#include "ui/hud/PointerControls.h"

#include "flow/input/HudServices.h"
#include "flow/input/UIInput.h"
#include "ui/framework/NodeSearch.h"

#include "logic/services/LogicServices.h"

#include "world/entities/GameEntity.h"

#include "engine/base/Log.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/EventSystem.h"

namespace Brakk::Game::UI {

using Logic::InputAction;

// --- zoom switch

void ZoomCamToggle::OnStarted() {
    Engine::UI::Selectable::OnStarted();
    // Brings the image's alpha in line with the initial state without a visible fade.
    PlayEffect(true);
}

// A locked toggle refuses changes from code as well as from clicks, and setting the present value
// raises no event. Listeners run last, when state and picture already agree.
void ZoomCamToggle::Set(bool value, bool sendCallback) {
    if (value == isOn || isLocked) return;
    isOn = value;
    if (auto* image = TargetImage.Get()) {
        const auto& sprite = isOn ? OnSprite : OffSprite;
        if (sprite) image->SetSprite(sprite);
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Raise(isOn);
}

void ZoomCamToggle::PlayEffect(bool instant) {
    auto* image = TargetImage.Get();
    if (!image) return;
    float alpha = isOn ? 1.0f : 0.0f;
    auto& tweener = Engine::Tweener::Install(GetEngine());
    if (instant) {
        image->SetAlpha(alpha);
        return;
    }
    // Unscaled time lets the fade finish even while game time is slowed or stopped.
    tweener.FadeTo(*image, alpha, 0.1f).SetUnscaledTime();
}

// Common path of click and submit. Unlike Set, it also demands that the toggle is active and
// interactable, and it always notifies.
void ZoomCamToggle::InternalToggle() {
    if (!IsActiveAndEnabled() || !IsInteractable() || isLocked) return;
    Set(!isOn, true);
}

void ZoomCamToggle::OnPointerClick(Engine::PointerEvent& event) {
    if (event.button != Engine::MouseButton::Left || isLocked) return;
    InternalToggle();
}

void ZoomCamToggle::OnSubmit(Engine::UI::UIEvent&) {
    if (!isLocked) InternalToggle();
}

// --- pointer-mode panel

void MouseControlPanel::OnCreated() {
    PanelHandlerBase::OnCreated();
    // A missing part is logged but not fatal: the code below skips whatever is not assigned.
    if (!trickCamButton || !zoomCamToggle || !pauseButton || !infoButton)
        Engine::Log::Error("MouseControlPanel: missing some Button assignments...");
    for (auto* button : {trickCamButton.Get(), pauseButton.Get()}) {
        if (!button) continue;
        // Clear drops every earlier listener, so this panel's handler is the only one left at this
        // point. Listeners that others add before the panel is created are lost.
        button->Clicked.Clear();
        button->Clicked.Add(this, &MouseControlPanel::HandleButtonClicked);
    }
    if (auto* toggle = zoomCamToggle.Get()) {
        toggle->onValueChanged.Clear();
        toggle->onValueChanged.Add(this, &MouseControlPanel::HandleToggleChanged);
    }
    SubscribeLocker(true);
}

void MouseControlPanel::OnDestroyed() {
    // Gone with the panel: the input controller must not call into it any more.
    SubscribeLocker(false);
    PanelHandlerBase::OnDestroyed();
}

// Removing first makes a repeated subscribe harmless: ToggleLocker stays registered once. With
// false, only the removal happens.
void MouseControlPanel::SubscribeLocker(bool subscribe) {
    IHudPointerInput* input = HudServices::Of(GetEngine()).PointerInput();
    if (!input) return;
    input->OnGameStateActive.Remove(this, &MouseControlPanel::ToggleLocker);
    if (subscribe) input->OnGameStateActive.Add(this, &MouseControlPanel::ToggleLocker);
}

void MouseControlPanel::OnStarted() {
    PanelHandlerBase::OnStarted();
    if (auto* toggle = zoomCamToggle.Get()) {
        auto* camera = Logic::LogicServices::Of(GetEngine()).Camera();
        // The state is written before the lock goes on, because Set ignores changes on a locked
        // toggle. Without a camera the toggle starts as off, and it stays locked until
        // ToggleLocker reports an active game state.
        toggle->SetIsOnWithoutNotify(camera && camera->IsZoomed());
        toggle->SetIsLocked(true);
    }
}

// The pointer input's answer is final when that service exists; the logic input state is asked
// only in its absence. With neither, the answer is no.
bool MouseControlPanel::IsPlaying() const {
    auto& engine = GetEngine();
    if (IHudPointerInput* input = HudServices::Of(engine).PointerInput()) return input->IsGameStateActive();
    auto* input = Logic::LogicServices::Of(engine).Input();
    return input && input->State() == Logic::InputState::Game;
}

// Leaves the action with the pointer input; without that service the request is dropped.
void MouseControlPanel::Pend(int action) const {
    if (IHudPointerInput* input = HudServices::Of(GetEngine()).PointerInput())
        input->SetPendingPointerAction(static_cast<InputAction>(action));
}

void MouseControlPanel::SetZoomCamToggleOn(bool flag) {
    if (auto* toggle = zoomCamToggle.Get()) toggle->SetIsOnWithoutNotify(flag);
}

void MouseControlPanel::HandleButtonClicked(Engine::UI::Button& button) {
    // Clicks made outside play are discarded, not kept for later.
    if (!IsPlaying()) return;
    if (&button == trickCamButton.Get())
        Pend(static_cast<int>(InputAction::ToggleTrickCam));
    else if (&button == pauseButton.Get())
        Pend(static_cast<int>(InputAction::OpenMenu));
}

// The new value is ignored because the action asks for a switch, not for a particular state. A
// toggle left selected could be flipped again by a later submit event, so the selection is cleared
// first, whether or not the game is being played.
void MouseControlPanel::HandleToggleChanged(bool) {
    if (auto* events = Engine::UI::EventSystem::Current(GetEngine()))
        if (zoomCamToggle && events->Selected() == &zoomCamToggle->GetNode()) events->SetSelected(nullptr);
    if (IsPlaying()) Pend(static_cast<int>(InputAction::ToggleZoomCam));
}

void MouseControlPanel::ToggleLocker(bool isGameStateActive) {
    if (auto* toggle = zoomCamToggle.Get()) toggle->SetIsLocked(!isGameStateActive);
}

// Does nothing without an info object, as every entity needs it to show its icon. Entities are
// looked up at each call, so those created since the last press are included.
void MouseControlPanel::ShowInformation() {
    GameEntityInteractionInfo* info = _info.Get();
    if (!info) return;
    for (auto* entity : GetEngine().FindAll<GameEntity>()) entity->ShowIcon(*info, false);
}

void MouseControlPanel::HideInformation() {
    for (auto* entity : GetEngine().FindAll<GameEntity>()) entity->HideIcon(false);
}

// --- information button

void InfoHoldButton::OnPointerDown(Engine::PointerEvent& event) {
    // mHeld pairs each show with one hide, so a second press during a hold is ignored. It is set
    // only once a panel is found, because there would be nothing to hide otherwise.
    if (event.button != Engine::MouseButton::Left || mHeld) return;
    auto* button = GetNode().GetComponent<Engine::UI::Button>();
    if (button && !button->IsInteractable()) return;
    auto* panel = GetNode().GetComponentInParent<MouseControlPanel>();
    if (!panel) return;
    mHeld = true;
    panel->ShowInformation();
}

void InfoHoldButton::OnPointerUp(Engine::PointerEvent& event) {
    if (event.button == Engine::MouseButton::Left) Release();
}

// Sliding off the button ends the hold. The pointer-up that may follow finds mHeld already false
// and does nothing.
void InfoHoldButton::OnPointerExit(Engine::PointerEvent&) {
    Release();
}

// A button disabled during a hold may get no pointer-up, so the icons are taken down here.
void InfoHoldButton::OnDisabled() {
    Release();
}

void InfoHoldButton::Release() {
    if (!mHeld) return;
    mHeld = false;
    if (auto* panel = GetNode().GetComponentInParent<MouseControlPanel>()) panel->HideInformation();
}

// --- device overlay

void InputDeviceHintOverlay::OnCreated() {
    // Assigned references win; the children are searched only for what is missing.
    if (!deviceImage) {
        if (auto* image = FirstInChildren<Engine::UI::Image>(GetNode(), true))
            deviceImage = image->GetHandle<Engine::UI::Image>();
    }
    if (!panel) {
        if (auto* found = FirstInChildren<PanelHandlerBase>(GetNode(), true))
            panel = found->GetHandle<PanelHandlerBase>();
    }
    if (auto* shown = panel.Get()) {
        // Hidden from the start, so the overlay first appears on a device change.
        shown->SetHideAtStart(true);
        shown->Hide(0);
    }
}

void InputDeviceHintOverlay::OnEnabled() {
    if (IUIInput* input = UIInput::Of(GetEngine()).Controller()) {
        input->OnInputDeviceChanged.Remove(this, &InputDeviceHintOverlay::HandleInputDeviceChanged);
        input->OnInputDeviceChanged.Add(this, &InputDeviceHintOverlay::HandleInputDeviceChanged);
    }
}

void InputDeviceHintOverlay::OnDisabled() {
    // Without the cancel, the pending hide could still fire after the overlay was disabled.
    CancelInvoke(HideOverlayMethodName);
    if (auto* shown = panel.Get()) shown->Hide(0);
    if (IUIInput* input = UIInput::Of(GetEngine()).Controller())
        input->OnInputDeviceChanged.Remove(this, &InputDeviceHintOverlay::HandleInputDeviceChanged);
}

void InputDeviceHintOverlay::HandleInputDeviceChanged(InputDevice device) {
    if (auto* image = deviceImage.Get()) {
        // Touch counts as a pointer and shares the mouse picture; every other device gets the
        // gamepad one. If the chosen sprite is missing, the old picture stays and the overlay is
        // shown anyway.
        bool pointer = device == InputDevice::MouseKeyboard || device == InputDevice::Touch;
        const auto& sprite = pointer ? mouseInputSprite : gamepadInputSprite;
        if (sprite) image->SetSprite(sprite);
    }
    ShowOverlay();
}

void InputDeviceHintOverlay::ShowOverlay() {
    // Each change restarts the full stay. With a stay of 3 seconds, changes at 0 and 2 hide the
    // overlay at 5, not at 3.
    CancelInvoke(HideOverlayMethodName);
    if (auto* shown = panel.Get()) shown->SetIsVisible(true);
    Invoke(HideOverlayMethodName, stayDuration, [this] { HideOverlay(); });
}

void InputDeviceHintOverlay::HideOverlay() {
    // Hiding early also removes the timer, which could otherwise cut a later showing short.
    CancelInvoke(HideOverlayMethodName);
    if (auto* shown = panel.Get()) shown->SetIsVisible(false);
}

}  // namespace Brakk::Game::UI
