#pragma once
// What the UI needs of the input controller: the device in use, the UI-state actions, the movement axis,
// the controller family and the selection rule. The input controller implements IUIInput and registers
// itself with the engine's UIInput service; until one is registered the UI works without it: no device
// is in use, no UI-state action arrives and selections go straight to the event system.
//
// Header only, so that the input controller can register without linking the UI library.

#include "flow/OptionTypes.h"
#include "logic/services/LogicServices.h"

#include "engine/base/Math.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Event.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"

#include <functional>
#include <memory>

namespace Brakk::Game {

using InputAction = Logic::InputAction;

class IUIInput {
  public:
    virtual ~IUIInput() = default;

    virtual InputDevice CurrentDevice() const = 0;
    // The movement axis of the UI state, -1..1 each, y up.
    virtual Engine::Vec2 MovementAxis() const = 0;
    // The game controller in use is of the PlayStation family.
    virtual bool IsPS4Hardware() const = 0;
    // Selects `node` (none clears) through the event system, but only under a game controller. Without
    // `withEffect` the effect handlers of the new selection stay quiet (UIInput::SelectNow does that).
    virtual void SetSelected(Engine::Node* node, bool withEffect) = 0;
    // Whether the device that a switch of the controls would go to is present.
    virtual bool CanSwitchControllerDevice() const { return false; }
    // Asks the player whether to switch the controls (a warning box with Ok and Cancel).
    virtual void DisplaySwitchControlsPrompt() {}

    bool IsMouseOrTouchControlled() const {
        InputDevice device = CurrentDevice();
        return device == InputDevice::MouseKeyboard || device == InputDevice::Touch;
    }
    bool IsMouseControlled() const { return CurrentDevice() == InputDevice::MouseKeyboard; }

    // Raised with the new device when the device in use changes.
    Engine::Event<InputDevice> OnInputDeviceChanged;
    // The actions of the UI input state (Submit, Cancel, NavigateUI, AnyButtonUI ...), one raise each.
    Engine::Event<InputAction> OnUIStateInput;
    // Raised when the player switches between controller families or devices.
    Engine::Event<> OnInputSwitched;
};

class UIInput : public Engine::EngineService {
  public:
    static UIInput& Of(Engine::Engine& engine) {
        if (auto* service = engine.GetService<UIInput>()) return *service;
        return *engine.AddService(std::make_unique<UIInput>());
    }
    // The registered input controller of the running engine, or none.
    static IUIInput* Current() {
        Engine::Engine* engine = Engine::Engine::Current();
        return engine ? Of(*engine).Controller() : nullptr;
    }

    // Not owned; stays registered until cleared with nullptr.
    IUIInput* Controller() const { return mController; }
    void SetController(IUIInput* controller) { mController = controller; }

    InputDevice CurrentDevice() const {
        return mController ? mController->CurrentDevice() : InputDevice::None;
    }
    bool IsMouseOrTouchControlled() const { return mController && mController->IsMouseOrTouchControlled(); }

    // The selection rule: through the controller when there is one, else at once.
    void SetSelected(Engine::Engine& engine, Engine::Node* node, bool withEffect = true) {
        if (mController)
            mController->SetSelected(node, withEffect);
        else
            SelectNow(engine, node, withEffect);
    }
    // Selects through the event system now; effect handlers read IsSelectingQuietly while it runs.
    void SelectNow(Engine::Engine& engine, Engine::Node* node, bool withEffect) {
        auto* events = Engine::UI::EventSystem::Current(engine);
        if (!events) return;
        bool before = mQuiet;
        mQuiet = !withEffect;
        events->SetSelected(node);
        mQuiet = before;
    }
    bool IsSelectingQuietly() const { return mQuiet; }

    // The UI's click sound, which the input controller plays when a mouse button goes down; the UI
    // controller sets it.
    void SetClickSound(std::function<void()> play) { mClickSound = std::move(play); }
    void PlayClickSound() const {
        if (mClickSound) mClickSound();
    }

  private:
    IUIInput* mController = nullptr;
    bool mQuiet = false;
    std::function<void()> mClickSound;
};

}  // namespace Brakk::Game
