#pragma once
// The one component through which the game reads the player's devices. It wraps the engine's input
// service (player 0, the actions of content/input/actions.yaml, their maps by controller type, category
// and layout) and the engine's own mouse, touch and Escape key, and offers three things: the device in
// use with its configuration and announcement; the input state, which decides which maps are live and
// which actions are made; and, each frame, a queue of actions and a few axes that the level logic drains
// in the same frame (it runs before the logic by its execution order).
//
// It sits on a start-up-scene object that survives scene loads; later copies remove themselves. It
// registers itself as the level logic's input and the HUD's pointer input while it lives: the HUD's
// pointer buttons leave their action pending here.

#include "flow/input/TouchManager.h"

#include "flow/input/HudServices.h"
#include "flow/input/UIInput.h"

#include "logic/services/LogicServices.h"
#include "platform/NotificationUi.h"

#include "engine/base/Math.h"
#include "engine/input/Pointers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Routine.h"

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {
class Input;
class Node;
struct Controller;
}  // namespace Brakk::Engine

namespace Brakk::Game {

using Logic::InputAction;
using Logic::InputDevice;
using Logic::InputState;

std::string_view InputDeviceName(InputDevice device);

class InputController : public Engine::Component, public Logic::ILevelInput, public IHudPointerInput {
  public:
    static constexpr float SetSelectedDelay = 0.5f;  // seconds of real time
    static constexpr const char* SwitchControlsPromptTitleKey = "UI|MessageBox|SwitchControlsTitle";
    static constexpr const char* SwitchControlsPromptBodyKey = "UI|MessageBox|SwitchControlsBody";

    template <class F>
    static void Reflect(F& f) {
        f.Field("launchState", &InputController::mLaunchState);
        f.Field("dontDestroyOnLoad", &InputController::mDontDestroyOnLoad);
        f.Field("currentInputDevice", &InputController::mCurrentDevice);
        f.Field("playMouseClickSound", &InputController::mPlayMouseClickSound);
        f.Field("playerId", &InputController::mPlayerId);
        f.Field("hardwareNameRecognizer", &InputController::mHardwareNameRecognizer);
        f.Field("hardwareNameToIgnore", &InputController::mHardwareNameToIgnore);
    }

    InputController();
    ~InputController() override;

    // Before the level logic (-100) and everything else (0): the queue is refilled before it is drained.
    int ExecutionOrder() const override { return -150; }

    // --- the instance
    static InputController* Instance();
    static bool HasInstance() { return sInstance != nullptr; }
    // While set, the per-frame step does nothing (a blocking platform panel sets it).
    static bool IsInputBlock() { return sInputBlock; }
    static void SetInputBlock(bool block) { sInputBlock = block; }
    // True while a recognised PS4 controller is connected.
    static bool PS4Hardware() { return sPS4Hardware; }

    // --- devices (without an instance: None and false)
    static InputDevice CurrentInputDevice();
    static bool IsMouseOrTouchControlled();
    static bool IsGamePadControlled();
    static bool IsTouchControlled();
    static bool IsMouseControlled();
    static bool ItsMouseOrTouchController(InputDevice device) {
        return device == InputDevice::MouseKeyboard || device == InputDevice::Touch;
    }
    static bool HasInputDevice(InputDevice device);
    // Both device kinds other than the current one are present.
    static bool HasOtherInputDevice();
    // Whether a touch screen has been seen this run (a finger touched it).
    static bool HasTouchScreen();
    // From mouse or touch to the game controller; from the controller to touch where there is a touch
    // screen, else to the mouse.
    static void SwitchControllerDevice();
    // The device that SwitchControllerDevice goes to is present (a controller under mouse or touch; touch
    // or the mouse under a controller).
    static bool CanSwitchControllerDevice();
    // The prompt of the switch: Ok switches the device and goes back to the main menu (outside the menus,
    // the start-up scene is loaded with the title); the box is returned, none without a UI controller.
    static std::shared_ptr<Platform::Commons::IMessageBox> DisplaySwitchControlsPrompt();
    static bool SetCurrentInputDevice(InputDevice device);
    static void EnableInputDevices(bool enable, InputDevice limit);
    static void EnableCurrentInputDevice(bool enable);
    static void TriggerInputDeviceChange();
    static bool IsEnforceSelectedActive();
    static void SetEnforceSelectedActive(bool active);
    // Selects a UI node; only under a game controller unless forced. With `noUIEffect` the node's effect
    // handler stays quiet for this selection.
    static void SetSelected(Engine::Node* node, bool noUIEffect = false, bool forceSelection = false);
    // The UI's own input: the navigation, submit and cancel actions and the pointer switches of the
    // device in use (Activate), or none of them (Deactivate).
    static void ActivateInput();
    static void DeactivateInput();
    // The kind of the controller used last: a joystick is GamePad, the mouse or the keyboard
    // MouseKeyboard, anything else (touch, nothing yet) None.
    static InputDevice LastActiveInputDevice();
    // Switches the controller used last on or off: that joystick, or the mouse and the keyboard.
    static void EnableController(bool enable);
    // The hits at a window position, in the one list that every such query reuses.
    static const std::vector<Engine::PointerHit>& DoRaycastAll(Engine::Vec2 screen);

    // --- state
    void SetState(InputState state) override;
    InputState State() const override { return mState; }
    bool IsGameStateActive() const override { return mState == InputState::Game; }
    bool IsUIStateActive() const { return mState == InputState::UI; }

    // --- this frame
    InputAction NextAction() override { return GetAction(); }
    InputAction GetAction();
    void ClearActions() { mActions.clear(); }
    // Delivered with the next mouse or touch frame.
    void EnqueueMouseAction(InputAction action) { mMouseAction = action; }
    void SetPendingPointerAction(InputAction action) override { EnqueueMouseAction(action); }
    InputDevice CurrentDevice() const override { return mCurrentDevice; }
    Engine::Vec2 MoveAxis() const override { return mMoveAxis; }
    Engine::Vec2 CameraPanAxis() const override { return mCameraPanAxis; }
    Engine::Vec2 CameraPanKeyAxis() const override { return mCameraPanKeyAxis; }
    float WheelAxis() const override { return mMouseWheelAxis; }
    // Window pixels the mouse moved this frame, raw and scaled by the mouse-delta factor.
    Engine::Vec2 MouseDeltaUnscaled() const { return mMouseDelta; }
    Engine::Vec2 MouseDelta() const { return mMouseDelta * mMouseDeltaFactor; }
    float MouseWheelAxis() const { return mMouseWheelAxis; }
    bool WasAnyMouseButtonPressed() const override { return mWasAnyMouseButtonPressed; }
    bool WasConfirmButtonPressed() const { return mWasConfirmButtonPressed; }
    bool WasMouseMoved() const { return mWasMouseMoved; }
    Engine::Vec2 MousePosition() const override { return mMousePosition; }
    bool IsFingerUsingCamera(std::int64_t pointerId) const override {
        return mTouches.IsFingerUsingCamera(pointerId);
    }
    bool IsPointOverUi() const override { return IsPointOverUI(mMousePosition); }
    bool IsPointOverUiAt(Engine::Vec2 screen) const override { return IsPointOverUI(screen); }
    // Over a HUD element at a window position; false outside a level.
    bool IsPointOverUI(Engine::Vec2 screen) const;
    // The touch of that index this frame, or one with finger id -1.
    TouchInfo GetTouchInput(int index) const;
    TouchManager& Touches() { return mTouches; }

    // The value that stands for the input-device service among the input back-ends.
    static constexpr int InputSystem() { return 2; }
    // A PlayStation pad never swaps its confirm and cancel buttons here.
    static constexpr bool PS4EnterIsCircle() { return false; }
    // Set once the application quits.
    static bool IsQuitting() { return sIsQuitting; }
    // Logs the event system's current and first selection ("<null>" for none).
    void DumpCurrentSelected() const;

    // Loads the maps of the player's controllers (of all controllers with `all`) and enables them.
    void LoadAllInputMaps(bool all = false);

    // --- events
    static inline Engine::Event<InputDevice> OnInputDeviceChanged;
    // A controller came or went, or the player switched the controls.
    static inline Engine::Event<> OnInputSwitch;
    // The UI-related actions as they are queued.
    Engine::Event<InputAction> OnUIStateInput;
    // The end of a drag, as TriggerDropEvent reports it.
    Engine::Event<Engine::PointerEvent&> OnEndDrag;
    // Raises OnEndDrag with a dragging pointer event that no handler has used yet.
    void TriggerDropEvent();

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void OnFocus(bool hasFocus) override;
    void OnQuit() override;

  private:
    static InputDevice SwitchTarget();
    Engine::Input* InputService() const;
    void ConfigureDevice(InputDevice device);
    void SwitchMaps(InputState state);
    void Queue(InputAction action, bool ui = false);
    void GameStep(Engine::Input& input);
    void UIStep(Engine::Input& input);
    void HandleControllerAdded(const Engine::Controller& controller);
    void HandleControllerRemoved(const Engine::Controller& controller);
    void CheckHardwareName(std::string_view name, bool connecting);
    void StartSelectionKeeper();
    void StopSelectionKeeper();
    Engine::Routine SelectionKeeper();
    void RegisterWithUI(bool registering);

    // What the screens and panels read of this controller (UIInput), a face of its own because its
    // selection rule takes an effect flag where the static SetSelected takes a force flag.
    class UIFace;
    std::unique_ptr<UIFace> mUIFace;

    static inline InputController* sInstance = nullptr;
    static inline bool sInputBlock = false;
    static inline bool sPS4Hardware = false;
    static inline bool sIsQuitting = false;
    static inline std::vector<Engine::PointerHit> sRaycastResults;

    // Settings.
    InputState mLaunchState = InputState::UI;
    bool mDontDestroyOnLoad = true;
    InputDevice mCurrentDevice = InputDevice::None;  // from the scene; none: decided at creation
    bool mPlayMouseClickSound = true;
    int mPlayerId = 0;
    std::vector<std::string> mHardwareNameRecognizer;
    std::vector<std::string> mHardwareNameToIgnore;

    bool mValid = false;
    InputState mState = InputState::Disabled;
    InputState mPreviousState = InputState::UI;
    bool mStateSetOnce = false;
    std::deque<InputAction> mActions;
    InputAction mMouseAction = InputAction::None;
    Engine::Vec2 mMoveAxis{0, 0};
    Engine::Vec2 mCameraPanAxis{0, 0};
    Engine::Vec2 mCameraPanKeyAxis{0, 0};  // mCameraPanAxis before the edge pan is added
    Engine::Vec2 mMouseDelta{0, 0};
    Engine::Vec2 mMousePosition{0, 0};
    float mMouseWheelAxis = 0;
    float mMouseDeltaFactor = 1;
    bool mWasMouseMoved = false;
    bool mWasAnyMouseButtonPressed = false;
    bool mWasConfirmButtonPressed = false;
    bool mWasSneak = false;
    bool mWasStand = false;
    bool mTouchSeen = false;
    TouchManager mTouches;
    Engine::RoutineHandle mSelectionKeeper;
    bool mSelectionKeeperRunning = false;
    Engine::Handle<Engine::Node> mPreviousSelected;
};

}  // namespace Brakk::Game

namespace Brakk::Engine {

template <>
struct EnumNames<Game::Logic::InputState> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using S = Game::Logic::InputState;
        return std::to_array<std::pair<std::string_view, S>>(
            {{"Disabled", S::Disabled}, {"Game", S::Game}, {"UI", S::UI}});
    }
};

template <>
struct EnumNames<Game::Logic::InputDevice> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using D = Game::Logic::InputDevice;
        return std::to_array<std::pair<std::string_view, D>>({{"None", D::None},
                                                              {"GamePad", D::GamePad},
                                                              {"MouseKeyboard", D::MouseKeyboard},
                                                              {"Touch", D::Touch}});
    }
};

}  // namespace Brakk::Engine
