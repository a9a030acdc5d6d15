#pragma once
// The effect of a control: a sound and a punch of its scale when it is selected, submitted, pressed or
// clicked, with colours and triggers that follow the input device; and the base of the cycle buttons,
// which step through values with left and right.

#include "flow/input/UIInput.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvents.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brakk::Game::UI {

// The events that trigger an effect (flags). Only select, submit, pointer click and pointer down
// have receivers.
enum class UIEventMask : int {
    None = 0,
    OnSelect = 1,
    OnSubmit = 4,
    OnPointerEnter = 8,
    OnPointerHover = 32,
    OnPointerClick = 64,
    OnPointerDown = 128,
};
constexpr UIEventMask operator|(UIEventMask a, UIEventMask b) {
    return static_cast<UIEventMask>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(UIEventMask mask, UIEventMask flag) {
    return (static_cast<int>(mask) & static_cast<int>(flag)) != 0;
}

class UIEffectHandler : public Engine::Component,
                        public Engine::UI::SelectHandler,
                        public Engine::UI::SubmitHandler,
                        public Engine::UI::PointerDownHandler,
                        public Engine::UI::PointerClickHandler {
  public:
    UIEffectHandler();

    template <class F>
    static void Reflect(F& f) {
        f.Field("punchScaleFactor", &UIEffectHandler::_punchScaleFactor);
        f.Field("doPointerInputPunchScale", &UIEffectHandler::doPointerInputPunchScale);
        f.Field("pointerPunchScaleFactor", &UIEffectHandler::pointerPunchScaleFactor);
        f.Field("doInputBigScale", &UIEffectHandler::doInputBigScale);
        f.Field("bigScaleFactor", &UIEffectHandler::_bigScaleFactor);
        f.Field("skipIfNotInteractable", &UIEffectHandler::_skipIfNotInteractable);
        f.Field("adaptToInputDevice", &UIEffectHandler::adaptToInputDevice);
        f.Field("isAudioEnabled", &UIEffectHandler::_isAudioEnabled);
        f.Field("effectAudio", &UIEffectHandler::_effectAudio);
        f.Field("effectMask", &UIEffectHandler::_effectMask);
        f.Field("colorSelector", &UIEffectHandler::currentColorSelector);
    }

    // Plays the sound and punches the scale.
    void DoEffect();

    UIEventMask EffectMask() const { return _effectMask; }
    void SetEffectMask(UIEventMask mask) { _effectMask = mask; }
    float PunchScaleFactor() const { return _punchScaleFactor; }
    void SetPunchScaleFactor(float factor) { _punchScaleFactor = factor; }
    bool IsAudioEnabled() const { return _isAudioEnabled; }
    void SetIsAudioEnabled(bool enabled) { _isAudioEnabled = enabled; }
    const std::shared_ptr<Engine::AudioClip>& AudioClip() const { return _effectAudio; }
    void SetAudioClip(std::shared_ptr<Engine::AudioClip> clip) { _effectAudio = std::move(clip); }
    std::int64_t TweenID() const { return mTweenID; }

    void OnSelect(Engine::UI::UIEvent& event) override;
    void OnSubmit(Engine::UI::UIEvent& event) override;
    void OnPointerDown(Engine::PointerEvent& event) override;
    void OnPointerClick(Engine::PointerEvent& event) override;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    void AdaptToDevice(InputDevice device);
    bool MayAct() const;

    float _punchScaleFactor = 0.1f;
    bool doPointerInputPunchScale = false;
    float pointerPunchScaleFactor = 0.05f;
    bool doInputBigScale = false;
    float _bigScaleFactor = 0.05f;
    bool _skipIfNotInteractable = true;
    bool adaptToInputDevice = true;
    bool _isAudioEnabled = false;
    std::shared_ptr<Engine::AudioClip> _effectAudio;
    UIEventMask _effectMask = UIEventMask::OnSelect;
    Engine::Handle<Engine::UI::Selectable> currentColorSelector;
    Engine::Color selectedColor{1, 1, 1, 1};
    Engine::Color pressColor{1, 1, 1, 1};
    std::int64_t mTweenID;
    UIEventMask effectMaskAtLaunch = UIEventMask::OnSelect;
    IUIInput* mSubscribed = nullptr;
};

// Steps through values with left and right; up and down cancel a step and let the selection move on.
class CycleButtonBase : public Engine::Component, public Engine::UI::MoveHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("backwardButton", &CycleButtonBase::backwardButton);
        f.Field("forwardButton", &CycleButtonBase::forwardButton);
        f.Field("label", &CycleButtonBase::label);
    }

    Engine::Event<CycleButtonBase&> OnValueChanged;

    // The label's text (the label found on the node when none is set), or the empty text.
    std::string LabelText();
    void SetLabelText(std::string text);
    Engine::UI::Button* ThisButton() const { return thisButton.Get(); }

    void OnMove(Engine::UI::MoveEvent& evt) override;
    virtual void CancelStep() {}
    // Subclasses change their value, then call these.
    virtual void StepForward(bool doEffect);
    virtual void StepBackward(bool doEffect);

  protected:
    void OnStarted() override;

    Engine::Handle<Engine::UI::Button> backwardButton;
    Engine::Handle<Engine::UI::Button> forwardButton;
    Engine::Handle<Engine::UI::Button> thisButton;
    Engine::Handle<Engine::UI::Text> label;
};

}  // namespace Brakk::Game::UI
