/*
 * Fills a controller-hint slot, blinks a recording dot, flips an on/off button and times a resting
 * pointer. The slot and the sneak button look up their child widgets and keep them as handles, and
 * a missing widget or sprite just skips that step. Timers and waits are cancelled before they are
 * started again, so a second start does not run beside the first. The pieces do not call each
 * other; the trick-camera panel also forwards unused cancel events to the logic controller.
 */
#include "ui/hud/Overlays.h"

#include "ui/framework/NodeSearch.h"

#include "flow/input/UIInput.h"
#include "localization/LocalizedComponents.h"

#include "logic/controller/LogicController.h"

namespace Brakk::Game::UI {

// --- hint-icon slot

void HintIconSlotHandler::Initialize() {
    if (auto* image = FirstInChildren<Engine::UI::Image>(GetNode(), true))
        iconImage = image->GetHandle<Engine::UI::Image>();
    if (auto* text = FirstInChildren<Engine::UI::Text>(GetNode(), true))
        label = text->GetHandle<Engine::UI::Text>();
}

void HintIconSlotHandler::SetVisuals(std::shared_ptr<Engine::Sprite> sprite, std::string_view labelText) {
    // A slot that is not active may not have gone through OnCreated yet, so its picture and label
    // are looked up here before they are written.
    if (!IsActiveAndEnabled()) Initialize();
    if (sprite) {
        if (auto* image = iconImage.Get()) image->SetSprite(std::move(sprite));
    }
    if (auto* text = label.Get()) Localization::SetLocalizedText(*text, std::string(labelText));
}

// --- trick-camera overlay

void TrickCamHintPanel::OnEnabled() {
    PanelHandlerBase::OnEnabled();
    StartRecordBlinking();
}

void TrickCamHintPanel::OnDisabled() {
    StopRecordBlinking();
    PanelHandlerBase::OnDisabled();
}

void TrickCamHintPanel::StartRecordBlinking() {
    // Dropping the earlier timer keeps a single blink running. With the default delays the dot
    // flips first after 2 seconds and then once a second.
    CancelInvoke(BlinkerMethodName);
    InvokeRepeating(BlinkerMethodName, initialBlinkDelay, blinkDelay, [this] { Blink(); });
}

void TrickCamHintPanel::StopRecordBlinking() {
    CancelInvoke(BlinkerMethodName);
    // The blink can stop while the dot is culled, so it is made visible again and the next run
    // starts from the lit state.
    if (auto* dot = recBlinkRenderer.Get()) dot->SetCulled(false);
}

void TrickCamHintPanel::Blink() {
    if (auto* dot = recBlinkRenderer.Get()) dot->SetCulled(!dot->Culled());
}

void TrickCamHintPanel::OnCancel(Engine::UI::UIEvent& evt) {
    // Before the first start the panel swallows the event, as every panel does.
    PanelHandlerBase::OnCancel(evt);
    if (evt.used) return;
    auto* input = Logic::LogicServices::Of(GetEngine()).Input();
    // In the UI state the press is not passed on to the level logic; a missing input service does
    // not hold it back.
    if (input && input->State() == Logic::InputState::UI) return;
    if (!Logic::LogicController::HasInstance()) return;
    if (auto* logic = Logic::LogicController::Instance())
        logic->TriggerControlStateEvent(Logic::StateEventType::GamePadEast, 0);
}

// --- sneak switch

Engine::UI::Button* SneakButtonScript::SneakButton() {
    if (!sneakButton) {
        if (auto* button = FirstInChildren<Engine::UI::Button>(GetNode(), true))
            sneakButton = button->GetHandle<Engine::UI::Button>();
    }
    return sneakButton.Get();
}

Engine::UI::Image* SneakButtonScript::RenderImage() {
    if (!render) {
        if (auto* image = FirstInChildren<Engine::UI::Image>(GetNode(), true))
            render = image->GetHandle<Engine::UI::Image>();
    }
    return render.Get();
}

// Starts in the off state and brings the icon in line with it. Removing the handler before adding
// it keeps one subscription when this runs again; with two, one click would flip the state twice
// and change nothing.
void SneakButtonScript::Init() {
    sneakState = false;
    ChangeIcon(false);
    if (auto* button = SneakButton()) {
        button->Clicked.Remove(this, &SneakButtonScript::HandleClicked);
        button->Clicked.Add(this, &SneakButtonScript::HandleClicked);
    }
}

void SneakButtonScript::OnDestroyed() {
    // Uses the stored handle, because SneakButton() could start a new child search while the
    // component is being destroyed.
    if (auto* button = sneakButton.Get()) button->Clicked.Remove(this, &SneakButtonScript::HandleClicked);
}

void SneakButtonScript::OnButtonPressed() {
    sneakState = !sneakState;
    ChangeIcon(sneakState);
}

void SneakButtonScript::ChangeIcon(bool state) {
    const auto& sprite = GetRightIcon(state);
    if (auto* image = RenderImage(); image && sprite) image->SetSprite(sprite);
    if (activateDebug) {
        if (auto* back = background.Get())
            back->SetColor(state ? Engine::Color{0, 1, 0, 1} : Engine::Color{1, 0, 0, 1});
    }
}

// --- pointer rest

void PointerHoverHandler::OnCreated() {
    if (destroyWhenNoMouse && UIInput::Of(GetEngine()).CurrentDevice() != InputDevice::MouseKeyboard)
        GetEngine().Destroy(this);
}

void PointerHoverHandler::StartHovering() {
    // Set before the listener check, so IsPointerHovering() is right even when nobody listens.
    isPointerHovering = true;
    if (!HasListeners(onHoverStart)) return;
    StopRoutine(hoverDelayCoroutine);
    if (_onPointerHoverDelay > 0)
        hoverDelayCoroutine = StartRoutine(HoverDelay(_onPointerHoverDelay));
    else
        onHoverStart.Raise();
}

Engine::Routine PointerHoverHandler::HoverDelay(float seconds) {
    co_await Engine::WaitRealSeconds(seconds);
    // Listeners may have been removed during the wait, so they are counted again.
    if (HasListeners(onHoverStart)) onHoverStart.Raise();
    hoverDelayCoroutine = {};
}

// Leaving after 1 second of a 3-second delay cancels the wait, so onHoverStart is not raised, but
// onHoverStop still is.
void PointerHoverHandler::StopHovering() {
    StopRoutine(hoverDelayCoroutine);
    isPointerHovering = false;
    hoverDelayCoroutine = {};
    if (HasListeners(onHoverStop)) onHoverStop.Raise();
}

}  // namespace Brakk::Game::UI
