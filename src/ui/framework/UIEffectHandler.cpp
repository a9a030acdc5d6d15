/*
 * Turns select, submit, pointer-down and click events into feedback on a control, and gives cycle
 * buttons their stepping and label handling. Each event handler checks the effect mask and whether
 * the control may act, then goes through DoEffect, which plays a sound and starts one scale punch
 * under the handler's own tween id. The mask follows the input device through the controller's
 * change event, while the colour block is rewritten on enabling from colours captured at creation.
 * Cycle buttons call DoEffect directly on their arrow's handler, so those checks don't apply
 * there.
 */
#include "ui/framework/UIEffectHandler.h"

#include "ui/framework/PanelHandlerBase.h"
#include "ui/framework/UIControllerBase.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweener.h"

namespace Brakk::Game::UI {

namespace EUI = Engine::UI;

// --- UIEffectHandler

UIEffectHandler::UIEffectHandler() : mTweenID(NextInstanceNumber()) {}

void UIEffectHandler::OnCreated() {
    // Taken before AdaptToDevice can alter the mask, because this copy is what a return to another
    // device restores.
    effectMaskAtLaunch = _effectMask;
    IUIInput* input = UIInput::Of(GetEngine()).Controller();
    if (adaptToInputDevice && input) {
        // The event reports only later changes, so the device already in use is applied by hand.
        AdaptToDevice(input->CurrentDevice());
        input->OnInputDeviceChanged.Add(this, &UIEffectHandler::AdaptToDevice);
        mSubscribed = input;
    }
    if (!currentColorSelector) {
        if (auto* selectable = GetNode().GetComponent<EUI::Selectable>())
            currentColorSelector = selectable->GetHandle<EUI::Selectable>();
    }
    if (EUI::Selectable* selectable = currentColorSelector.Get()) {
        // Captured once, before OnEnabled overwrites the block. Reading them again on a later
        // enable could pick up the touch colours instead of the configured ones.
        selectedColor = selectable->Colors().selected;
        pressColor = selectable->Colors().pressed;
    }
}

void UIEffectHandler::AdaptToDevice(InputDevice device) {
    if (!adaptToInputDevice) return;
    if (device == InputDevice::MouseKeyboard || device == InputDevice::Touch) {
        // Swaps the select bit for pointer-enter and keeps the rest: select and submit, 1 | 4 = 5,
        // become (5 & ~1) | 8 = 12. A second call finds no select bit and changes nothing.
        if (HasFlag(_effectMask, UIEventMask::OnSelect)) {
            int bits = (static_cast<int>(_effectMask) & ~static_cast<int>(UIEventMask::OnSelect)) |
                       static_cast<int>(UIEventMask::OnPointerEnter);
            _effectMask = static_cast<UIEventMask>(bits);
        }
    } else {
        // Restores the whole mask from creation, so a mask given through SetEffectMask since then
        // is replaced too.
        _effectMask = effectMaskAtLaunch;
    }
}

void UIEffectHandler::OnEnabled() {
    EUI::Selectable* selectable = currentColorSelector.Get();
    if (!selectable) return;
    EUI::ColorBlock colors = selectable->Colors();
    if (UIInput::Of(GetEngine()).CurrentDevice() == InputDevice::Touch) {
        // On touch, highlight and selection look like the normal state, and the selected colour
        // marks the press instead.
        colors.highlighted = colors.normal;
        colors.pressed = selectedColor;
        colors.selected = colors.normal;
    } else {
        colors.highlighted = selectedColor;
        colors.pressed = pressColor;
        colors.selected = selectedColor;
    }
    selectable->SetColors(colors);
}

void UIEffectHandler::OnDisabled() {
    // Finishes a running punch so that the node isn't left at a scale partway through it.
    Engine::Tweener::Install(GetEngine()).Complete(Engine::TweenId(mTweenID));
}

void UIEffectHandler::OnDestroyed() {
    // Only while the controller it subscribed to is still the registered one.
    if (mSubscribed && UIInput::Of(GetEngine()).Controller() == mSubscribed)
        mSubscribed->OnInputDeviceChanged.Remove(this, &UIEffectHandler::AdaptToDevice);
    // A plain pointer that doesn't keep the controller alive, hence the comparison above before it
    // is used.
    mSubscribed = nullptr;
}

bool UIEffectHandler::MayAct() const {
    auto* selectable = GetNode().GetComponent<EUI::Selectable>();
    // A node without a selectable may always act; the interactable test counts only when the skip
    // flag is set.
    return !_skipIfNotInteractable || !selectable || selectable->IsInteractable();
}

void UIEffectHandler::OnSelect(EUI::UIEvent&) {
    // A quiet selection gives neither sound nor punch, whatever the mask says.
    if (UIInput::Of(GetEngine()).IsSelectingQuietly()) return;
    if (HasFlag(_effectMask, UIEventMask::OnSelect) && MayAct()) DoEffect();
}

void UIEffectHandler::OnSubmit(EUI::UIEvent&) {
    if (HasFlag(_effectMask, UIEventMask::OnSubmit) && MayAct() && IsActiveAndEnabled()) DoEffect();
}

void UIEffectHandler::OnPointerDown(Engine::PointerEvent&) {
    if (HasFlag(_effectMask, UIEventMask::OnPointerDown) && MayAct()) DoEffect();
}

void UIEffectHandler::OnPointerClick(Engine::PointerEvent&) {
    if (HasFlag(_effectMask, UIEventMask::OnPointerClick) && MayAct()) DoEffect();
}

void UIEffectHandler::DoEffect() {
    if (_isAudioEnabled) UIControllerBase::PlaySound(_effectAudio);
    Engine::Node& node = GetNode();
    auto& tweener = Engine::Tweener::Install(GetEngine());
    // A punch still running comes back to its start first, so the scale never drifts.
    if (tweener.IsTweening(node)) tweener.Complete(Engine::TweenId(mTweenID));
    // Read after the completion above, since the punch strength is a share of the resting scale:
    // at scale 2 a factor of 0.1 gives 0.2.
    Engine::Vec2 scale = node.LocalScale();
    Engine::TweenHandle punch;
    if (UIInput::Of(GetEngine()).IsMouseOrTouchControlled()) {
        // The big scale wins when both pointer options are set.
        if (doInputBigScale)
            punch = tweener.PunchScale(node, scale * _bigScaleFactor, 0.8f, 0, 0);
        else if (doPointerInputPunchScale)
            punch = tweener.PunchScale(node, scale * pointerPunchScaleFactor, 1, 5, 0.5f);
    } else {
        punch = tweener.PunchScale(node, scale * _punchScaleFactor, 1, 5, 0.5f);
    }
    // The id lets OnDisabled and the next DoEffect find this punch; unscaled time keeps it moving
    // while game time is stopped.
    punch.SetId(Engine::TweenId(mTweenID)).SetUnscaledTime();
}

// --- CycleButtonBase

void CycleButtonBase::OnStarted() {
    if (auto* button = GetNode().GetComponent<EUI::Button>()) {
        thisButton = button->GetHandle<EUI::Button>();
        if (!label) {
            if (auto* text = button->GetNode().GetComponent<EUI::Text>())
                label = text->GetHandle<EUI::Text>();
        }
    }
}

std::string CycleButtonBase::LabelText() {
    // Looks on the node itself and keeps the result, so a label can be read before OnStarted has
    // run. SetLabelText does no such search and drops the text while no label is known.
    if (!label) {
        if (auto* text = GetNode().GetComponent<EUI::Text>()) label = text->GetHandle<EUI::Text>();
    }
    EUI::Text* text = label.Get();
    return text ? text->GetText() : std::string();
}

void CycleButtonBase::SetLabelText(std::string text) {
    if (EUI::Text* target = label.Get()) target->SetText(std::move(text));
}

void CycleButtonBase::OnMove(EUI::MoveEvent& evt) {
    switch (evt.direction) {
        case EUI::MoveDirection::Right:
            StepForward(true);
            break;
        case EUI::MoveDirection::Left:
            StepBackward(true);
            break;
        case EUI::MoveDirection::Up:
        case EUI::MoveDirection::Down:
            CancelStep();
            break;
    }
}

void CycleButtonBase::StepForward(bool doEffect) {
    // A missing button or effect handler skips only the feedback; the event below is raised
    // regardless, so listeners must find the new value already in place.
    if (EUI::Button* button = forwardButton.Get(); doEffect && button) {
        if (auto* effect = button->GetNode().GetComponent<UIEffectHandler>()) effect->DoEffect();
    }
    OnValueChanged.Raise(*this);
}

void CycleButtonBase::StepBackward(bool doEffect) {
    if (EUI::Button* button = backwardButton.Get(); doEffect && button) {
        if (auto* effect = button->GetNode().GetComponent<UIEffectHandler>()) effect->DoEffect();
    }
    OnValueChanged.Raise(*this);
}

}  // namespace Brakk::Game::UI
