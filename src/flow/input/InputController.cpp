/*
 * Turns the state of mouse, keyboard, controllers and fingers into one current device, one input
 * state and a queue of actions that lasts a frame. OnFrame empties the queue, reads the pointer
 * and then runs GameStep or UIStep by state; GetAction hands the actions out in order, and those
 * meant for the UI are raised as an event as well. SetCurrentInputDevice configures pointers and
 * controllers first and then sets the state again, so that the enabled maps match the new device.
 * The static functions reach the one live instance through Instance() and have to cope with there
 * being none.
 */
#include "flow/input/InputController.h"

#include "flow/PlatformController.h"
#include "flow/PromptTexts.h"
#include "flow/camera/GameCamHandler.h"
#include "flow/input/InputConsts.h"

#include "logic/controller/LogicController.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cctype>

namespace Brakk::Game {

// The face that the UI holds instead of the controller itself. Questions go straight to the owner;
// the controller's events come back through the three Handle functions, which raise them again for
// the UI's listeners.
class InputController::UIFace : public IUIInput {
  public:
    explicit UIFace(InputController& owner) : mOwner(owner) {}
    InputDevice CurrentDevice() const override { return mOwner.CurrentDevice(); }
    Engine::Vec2 MovementAxis() const override { return mOwner.MoveAxis(); }
    bool IsPS4Hardware() const override { return InputController::PS4Hardware(); }
    void SetSelected(Engine::Node* node, bool withEffect) override {
        // Only a game controller works with a selection here, so under any other device the call
        // has no effect.
        if (mOwner.CurrentDevice() != InputDevice::GamePad) return;
        UIInput::Of(mOwner.GetEngine()).SelectNow(mOwner.GetEngine(), node, withEffect);
    }
    bool CanSwitchControllerDevice() const override { return InputController::CanSwitchControllerDevice(); }
    void DisplaySwitchControlsPrompt() override { InputController::DisplaySwitchControlsPrompt(); }
    void HandleDeviceChanged(InputDevice device) { OnInputDeviceChanged.Raise(device); }
    void HandleSwitched() { OnInputSwitched.Raise(); }
    void HandleUIAction(InputAction action) { OnUIStateInput.Raise(action); }

  private:
    InputController& mOwner;
};

// Removing the three handlers before adding them keeps a repeated registration from delivering
// each event twice. With false only the removal is left, and the UI's controller is cleared only
// while it is still this face, so that another one registered since then stays.
void InputController::RegisterWithUI(bool registering) {
    auto& ui = UIInput::Of(GetEngine());
    if (!mUIFace) mUIFace = std::make_unique<UIFace>(*this);
    UIFace* face = mUIFace.get();
    OnInputDeviceChanged.Remove(face, &UIFace::HandleDeviceChanged);
    OnInputSwitch.Remove(face, &UIFace::HandleSwitched);
    OnUIStateInput.Remove(face, &UIFace::HandleUIAction);
    if (!registering) {
        if (ui.Controller() == face) ui.SetController(nullptr);
        return;
    }
    OnInputDeviceChanged.Add(face, &UIFace::HandleDeviceChanged);
    OnInputSwitch.Add(face, &UIFace::HandleSwitched);
    OnUIStateInput.Add(face, &UIFace::HandleUIAction);
    ui.SetController(face);
}

namespace A = InputConsts::Action;
namespace L = InputConsts::Layout;

std::string_view InputDeviceName(InputDevice device) {
    switch (device) {
        case InputDevice::None:
            return "None";
        case InputDevice::GamePad:
            return "GamePad";
        case InputDevice::MouseKeyboard:
            return "MouseKeyboard";
        case InputDevice::Touch:
            return "Touch";
    }
    // Reached only by a value outside the enum, since each named device returns above.
    return "None";
}

namespace {

std::string UpperCase(std::string_view text) {
    std::string out(text);
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the step through unsigned char.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Defaulted here, below the definition of UIFace, because destroying mUIFace needs the complete
// type.
InputController::InputController() = default;
InputController::~InputController() = default;

// While sInstance is unset, before OnCreated or after OnDestroyed, the running engine is searched
// instead. Both ways can fail, so callers have to expect null.
InputController* InputController::Instance() {
    if (sInstance) return sInstance;
    if (Engine::Engine* engine = Engine::Engine::Current()) return engine->FindFirst<InputController>(true);
    return nullptr;
}

// Looked up at each call and not stored; the result may be null, which the callers check.
Engine::Input* InputController::InputService() const {
    return GetEngine().GetService<Engine::Input>();
}

// --- life cycle

void InputController::OnCreated() {
    if (sInstance && sInstance != this) {
        // A later copy from a reloaded start-up scene: the first one stays.
        SetEnabled(false);
        GetNode().SetActive(false);
        GetEngine().Destroy(&GetNode());
        // Leaving here keeps mValid unset on the copy, so its OnEnabled, OnDisabled, OnDestroyed
        // and OnFrame return at once and cannot touch what the first instance has registered.
        return;
    }
    sInstance = this;
    mValid = true;
    if (Engine::Input* input = InputService()) {
        LoadAllInputMaps(false);
        input->OnControllerAdded.Add(this, &InputController::HandleControllerAdded);
        input->OnControllerRemoved.Add(this, &InputController::HandleControllerRemoved);
    } else {
        Engine::Log::Error("InputController: no input service, the game reads no device...");
    }
    // OnEnabled copies mPreviousState into mState, so the launch state is put there for the next
    // enabling to pick up.
    mPreviousState = mLaunchState;
    // Without a device given by the scene: the mouse where there is one, else a connected controller,
    // else touch.
    if (mCurrentDevice == InputDevice::None) {
        Engine::Input* input = InputService();
        mCurrentDevice = input && input->MousePresent()           ? InputDevice::MouseKeyboard
                         : input && !input->Controllers().empty() ? InputDevice::GamePad
                                                                  : InputDevice::Touch;
    }
    // Called directly because SetCurrentInputDevice returns early for a device that is already
    // current. The UI's face is hooked up only further down, so it does not relay the event this
    // raises.
    ConfigureDevice(mCurrentDevice);
    if (mDontDestroyOnLoad) GetEngine().Scenes().KeepAcrossLoads(GetNode().Root());
    Logic::LogicServices::Of(GetEngine()).SetInput(this);
    HudServices::Of(GetEngine()).SetPointerInput(this);
    RegisterWithUI(true);
}

// Together with OnDisabled this brings back the state held before: Game is stored on disabling,
// replaced by Disabled, and returns here. The state is assigned without SetState, so no maps are
// switched and no listener is told.
void InputController::OnEnabled() {
    if (!mValid) return;
    mState = mPreviousState;
    Logic::LogicServices::Of(GetEngine()).SetInput(this);
}

void InputController::OnDisabled() {
    if (!mValid) return;
    mPreviousState = mState;
    // In this state OnFrame returns at once, and the selection keeper, which acts only in the UI
    // state, rests as well.
    mState = InputState::Disabled;
}

void InputController::OnDestroyed() {
    if (!mValid) return;
    if (Engine::Input* input = InputService()) {
        input->OnControllerAdded.Remove(this, &InputController::HandleControllerAdded);
        input->OnControllerRemoved.Remove(this, &InputController::HandleControllerRemoved);
    }
    auto& services = Logic::LogicServices::Of(GetEngine());
    // Each service is cleared only while it still points at this object; one that has since been
    // given another input keeps it.
    if (services.Input() == this) services.SetInput(nullptr);
    if (auto& hud = HudServices::Of(GetEngine()); hud.PointerInput() == this) hud.SetPointerInput(nullptr);
    RegisterWithUI(false);
    if (sInstance == this) {
        sInstance = nullptr;
        // The flag is static and would otherwise outlast the controller that set it.
        sPS4Hardware = false;
    }
}

void InputController::OnQuit() {
    sIsQuitting = true;
    if (Engine::Input* input = InputService()) {
        // Under a game controller the cursor is hidden, so it is shown and unlocked before the
        // program ends.
        input->GetCursor().SetVisible(true);
        input->GetCursor().SetLock(Engine::CursorLock::None);
    }
}

void InputController::OnFocus(bool hasFocus) {
    if (hasFocus) return;
    Logic::LogicController* logic = Logic::LogicServices::Of(GetEngine()).Controller();
    // Losing the focus asks for a pause only when a level logic exists and is not paused yet. The
    // request takes the place of any pending pointer action and waits for OnFrame, which queues it
    // under mouse or touch.
    if (logic && !logic->IsPaused()) mMouseAction = InputAction::Pause;
}

// --- devices

InputDevice InputController::CurrentInputDevice() {
    InputController* self = Instance();
    return self ? self->mCurrentDevice : InputDevice::None;
}

bool InputController::IsMouseOrTouchControlled() {
    return ItsMouseOrTouchController(CurrentInputDevice());
}

bool InputController::IsGamePadControlled() {
    return CurrentInputDevice() == InputDevice::GamePad;
}

bool InputController::IsTouchControlled() {
    return CurrentInputDevice() == InputDevice::Touch;
}

bool InputController::IsMouseControlled() {
    return CurrentInputDevice() == InputDevice::MouseKeyboard;
}

// Tells whether the hardware is there, not whether it is in use. None is answered with true when
// there is neither a mouse nor a controller.
bool InputController::HasInputDevice(InputDevice device) {
    InputController* self = Instance();
    Engine::Input* input = self ? self->InputService() : nullptr;
    if (!input) return false;
    switch (device) {
        case InputDevice::None:
            return !input->MousePresent() && input->Controllers().empty();
        case InputDevice::GamePad:
            return !input->Controllers().empty();
        case InputDevice::MouseKeyboard:
            return input->MousePresent();
        case InputDevice::Touch:
            return HasTouchScreen();
    }
    return false;
}

bool InputController::HasOtherInputDevice() {
    switch (CurrentInputDevice()) {
        case InputDevice::MouseKeyboard:
            return HasInputDevice(InputDevice::GamePad) && HasInputDevice(InputDevice::Touch);
        case InputDevice::GamePad:
            return HasInputDevice(InputDevice::MouseKeyboard) && HasInputDevice(InputDevice::Touch);
        case InputDevice::Touch:
            return HasInputDevice(InputDevice::MouseKeyboard) && HasInputDevice(InputDevice::GamePad);
        case InputDevice::None:
            return false;
    }
    return false;
}

bool InputController::HasTouchScreen() {
    InputController* self = Instance();
    // Touch hardware is not queried: OnFrame sets mTouchSeen at the first finger it sees, so a
    // touch screen that nobody has touched yet counts as absent.
    return self && self->mTouchSeen;
}

void InputController::SwitchControllerDevice() {
    // From the controller to touch only where there is a touch screen: else touch control would leave
    // the player with nothing that works.
    if (InputDevice target = SwitchTarget(); target != InputDevice::None) SetCurrentInputDevice(target);
}

// The device a switch would lead to, shared by the check and the switch itself so that both agree.
// Under a controller, for example, it is MouseKeyboard until a finger has been seen and Touch from
// then on. None means that there is nothing to switch to.
InputDevice InputController::SwitchTarget() {
    if (IsMouseOrTouchControlled()) return InputDevice::GamePad;
    if (IsGamePadControlled()) return HasTouchScreen() ? InputDevice::Touch : InputDevice::MouseKeyboard;
    return InputDevice::None;
}

// A target alone is not enough: under the mouse the target is GamePad, yet the answer stays false
// while no controller is connected.
bool InputController::CanSwitchControllerDevice() {
    InputDevice target = SwitchTarget();
    return target != InputDevice::None && HasInputDevice(target);
}

// Shows the question and returns the box at once, or null when there is no message box controller.
// What follows an answer happens in the handler, so a caller cannot count on a new device when
// this returns.
std::shared_ptr<Platform::Commons::IMessageBox> InputController::DisplaySwitchControlsPrompt() {
    using Platform::Commons::MessageBoxEvent;
    using Prompts::PromptText;
    Platform::Commons::IMessageBoxController* ui = PlatformController::UICtrl();
    if (!ui) return nullptr;
    auto handler = [](Platform::Commons::IMessageBox&, MessageBoxEvent event, bool willClose) {
        if (event == MessageBoxEvent::Ok) {
            Engine::Log::Info("SwitchControlsPrompt: 'Ok' was pressed");
            IPlatformHostLinks& links = PlatformController::Links();
            // With a launch UI the device is switched in place and the main menu opens; without
            // one the start-up scene is loaded and no device is set here. OnInputSwitch follows in
            // both cases.
            if (links.HasLaunchUI()) {
                SwitchControllerDevice();
                links.GoBackToMainMenu();
            } else {
                links.LoadStartupSceneWithLaunchScreen();
            }
            OnInputSwitch.Raise();
        } else {
            Engine::Log::Info("SwitchControlsPrompt: 'Cancel' was pressed");
            // A box that is about to close by itself is left alone. Otherwise it is closed here,
            // with the controller fetched anew because the handler captures nothing and the
            // controller may be gone by then.
            if (!willClose) {
                if (Platform::Commons::IMessageBoxController* box = PlatformController::UICtrl())
                    box->CloseMessageBox(MessageBoxEvent::None);
            }
        }
    };
    return ui->ShowMessageBox(PromptText(SwitchControlsPromptTitleKey),
                              PromptText(SwitchControlsPromptBodyKey), PromptText("TRC|GENERIC|Ok"),
                              PromptText("TRC|GENERIC|Cancel"), Platform::Commons::MessageType::Warning,
                              handler);
}

// Returns false without an instance, for the device that is already current, and for the mouse
// when none is present; in that last case the old device stays.
bool InputController::SetCurrentInputDevice(InputDevice device) {
    InputController* self = Instance();
    if (!self || device == self->mCurrentDevice) return false;
    // What the old device reported must not act on under the new one. OnFrame clears the move axis
    // and the mouse delta by itself, but the pan axes are written only by GameStep and would keep
    // their values in a menu.
    self->mMoveAxis = {0, 0};
    self->mCameraPanAxis = {0, 0};
    self->mCameraPanKeyAxis = {0, 0};
    self->mMouseDelta = {0, 0};
    bool result = true;
    switch (device) {
        case InputDevice::GamePad:
        case InputDevice::Touch:
            self->mCurrentDevice = device;
            self->ConfigureDevice(device);
            break;
        case InputDevice::MouseKeyboard: {
            Engine::Input* input = self->InputService();
            if (input && input->MousePresent()) {
                self->mCurrentDevice = device;
                self->ConfigureDevice(device);
            } else {
                result = false;
            }
            break;
        }
        case InputDevice::None:
            break;
    }
    // The state stays the same, but SwitchMaps chooses by device and has to run again. In Game,
    // going from mouse to controller turns the mouse and keyboard maps off and the joystick map
    // on. It must come after mCurrentDevice has changed.
    self->SetState(self->mState);
    return result;
}

// Sets the cursor, the selection keeper and the pointers for a device; mCurrentDevice is the
// caller's to set beforehand. Listeners are told at the end, when pointers and controllers are
// ready, but before SetCurrentInputDevice has switched the maps.
void InputController::ConfigureDevice(InputDevice device) {
    Engine::Input* input = InputService();
    switch (device) {
        case InputDevice::GamePad:
            Engine::Log::Info("Use Gamepad");
            if (input) input->GetCursor().SetVisible(false);
            StartSelectionKeeper();
            if (input) {
                input->Pointers().SetMouseEnabled(false);
                input->Pointers().SetTouchEnabled(false);
            }
            break;
        case InputDevice::MouseKeyboard: {
            if (input) input->GetCursor().SetVisible(true);
            StopSelectionKeeper();
            // The level logic sets the engine's frame rate to its own target.
            const int rate = Logic::LogicServices::Of(GetEngine()).Controller()
                                 ? GetEngine().GetTime().TargetFrameRate()
                                 : Logic::LogicController::DefaultTargetFrameRate;
            // The length of one frame in seconds, at a target rate of 60 about 0.0167. A rate of
            // zero or less is taken as 60, which also rules out a division by zero.
            mMouseDeltaFactor = 1.0f / static_cast<float>(rate > 0 ? rate : 60);
            if (input) {
                input->Pointers().SetMouseEnabled(true);
                input->Pointers().SetTouchEnabled(true);
            }
            break;
        }
        // The selection keeper is not stopped here. One left running from a controller stays idle,
        // because it checks the device itself on each pass.
        case InputDevice::Touch:
            if (input) {
                input->Pointers().SetMouseEnabled(false);
                input->Pointers().SetTouchEnabled(true);
            }
            break;
        case InputDevice::None:
            break;
    }
    EnableInputDevices(true, device);
    OnInputDeviceChanged.Raise(device);
}

// The limit narrows what an enabling turns on, and None stands for no limit. With true and
// MouseKeyboard, for example, mouse and keyboard are on while touch and all controllers are off.
void InputController::EnableInputDevices(bool enable, InputDevice limit) {
    InputController* self = Instance();
    Engine::Input* input = self ? self->InputService() : nullptr;
    if (!input) return;
    const bool touch = enable && (limit == InputDevice::None || limit == InputDevice::Touch);
    const bool mouse = enable && (limit == InputDevice::None || limit == InputDevice::MouseKeyboard);
    const bool pad = enable && (limit == InputDevice::None || limit == InputDevice::GamePad);
    Engine::InputPlayer& player = input->Player();
    // Touch also needs the player's mouse and the mouse pointer below, but not the keyboard.
    player.SetUsesMouse(touch || mouse);
    player.SetUsesKeyboard(mouse);
    input->SetAllControllersEnabled(pad);
    input->Pointers().SetMouseEnabled(mouse || touch);
    input->Pointers().SetTouchEnabled(touch);
}

// With false the limit has no effect: everything goes off, not just the current device.
void InputController::EnableCurrentInputDevice(bool enable) {
    EnableInputDevices(enable, CurrentInputDevice());
}

void InputController::TriggerInputDeviceChange() {
    OnInputDeviceChanged.Raise(CurrentInputDevice());
}

// --- maps and state

void InputController::LoadAllInputMaps(bool /*all: every controller is the one player's here*/) {
    Engine::Input* input = InputService();
    if (!input) return;
    Engine::InputPlayer& player = input->Player();
    // The maps for menus and for play are both turned on here. That is only a starting point,
    // which SwitchMaps narrows to one state and device at the next SetState.
    const int category = InputConsts::Category::Default;
    for (int layout : {L::Keyboard::UI, L::Keyboard::Game})
        player.SetMapsEnabled(Engine::ControllerType::Keyboard, category, layout, true);
    for (int layout : {L::Mouse::UI, L::Mouse::Game})
        player.SetMapsEnabled(Engine::ControllerType::Mouse, category, layout, true);
    for (int layout : {L::Joystick::UI, L::Joystick::Game})
        player.SetMapsEnabled(Engine::ControllerType::Joystick, category, layout, true);
    // Controllers that are already connected are checked here, so the hardware flag does not
    // depend on HandleControllerAdded alone.
    for (const Engine::Controller& controller : input->Controllers())
        CheckHardwareName(controller.name, true);
}

// All maps go off first, so that only those of one state and device answer and a state other than
// Game or UI leaves none on. The joystick maps serve every device except MouseKeyboard, touch
// included.
void InputController::SwitchMaps(InputState state) {
    Engine::Input* input = InputService();
    if (!input) return;
    Engine::InputPlayer& player = input->Player();
    player.SetAllMapsEnabled(false);
    const int category = InputConsts::Category::Default;
    const bool mouse = mCurrentDevice == InputDevice::MouseKeyboard;
    if (state == InputState::Game) {
        if (mouse) {
            player.SetMapsEnabled(Engine::ControllerType::Mouse, category, L::Mouse::Game, true);
            player.SetMapsEnabled(Engine::ControllerType::Keyboard, category, L::Keyboard::Game, true);
        } else {
            player.SetMapsEnabled(Engine::ControllerType::Joystick, category, L::Joystick::Game, true);
        }
    } else if (state == InputState::UI) {
        if (mouse) {
            player.SetMapsEnabled(Engine::ControllerType::Mouse, category, L::Mouse::UI, true);
            player.SetMapsEnabled(Engine::ControllerType::Keyboard, category, L::Keyboard::UI, true);
        } else {
            player.SetMapsEnabled(Engine::ControllerType::Joystick, category, L::Joystick::UI, true);
        }
    }
}

// Does its work even when the state is the same, because a device change or a new controller needs
// the maps set again. Only the log line and the cursor's saving and return depend on a change.
void InputController::SetState(InputState state) {
    if (state != mState || !mStateSetOnce) {
        if (state != mState)
            Engine::Log::Info("InputState: {0} / {1}", UpperCase(Logic::ToString(state)),
                              InputDeviceName(mCurrentDevice));
    }
    // In a level under mouse or touch the menus get the arrow and the HUD's pointer controls rest; play
    // gets its cursor back.
    if (IInputHud* hud = HudServices::Of(GetEngine()).InputHud();
        hud && ItsMouseOrTouchController(mCurrentDevice)) {
        // The first call counts as a change even if it sets the launch state again. Later repeats
        // do not: saving a second time in the menus would replace the saved play cursor with the
        // arrow.
        const bool changed = state != mState || !mStateSetOnce;
        if (state != InputState::Game) {
            if (changed) hud->SaveCursorForMenus();
            hud->SetHUDReceivesPointerInput(false);
        } else {
            if (changed) hud->RestoreCursorForPlay();
            hud->SetHUDReceivesPointerInput(true);
        }
    }
    mStateSetOnce = true;
    mState = state;
    // Raised at each call, so a listener can get the same value twice in a row. It finds mState
    // already new but the maps still those from before.
    OnGameStateActive.Raise(state == InputState::Game);
    SwitchMaps(state);
}

// --- the frame

InputAction InputController::GetAction() {
    // None stands for an empty queue, so a caller can take actions until it comes. What nobody has
    // taken is dropped when OnFrame clears the queue.
    if (mActions.empty()) return InputAction::None;
    InputAction action = mActions.front();
    mActions.pop_front();
    return action;
}

// An action for the UI goes both ways: it stays in the queue for GetAction and is raised at once,
// while the rest of the frame has yet to be read.
void InputController::Queue(InputAction action, bool ui) {
    mActions.push_back(action);
    if (ui) OnUIStateInput.Raise(action);
}

void InputController::OnFrame() {
    // This check comes before the clearing below, so while input is blocked or disabled the queue
    // and the axes keep what the last active frame left in them.
    if (!mValid || sInputBlock || mState == InputState::Disabled) return;
    Engine::Input* input = InputService();
    if (!input) return;
    const Engine::InputPlayer& player = input->Player();
    // Read before the branches by device, so a touch screen is also discovered while a controller
    // or the mouse is in use.
    if (!input->Fingers().empty()) mTouchSeen = true;

    mMouseDelta = {0, 0};
    mMoveAxis = {0, 0};
    mWasConfirmButtonPressed = player.State(A::MenuConfirm).pressed || player.State(A::GameConfirm).pressed;
    mWasMouseMoved = false;
    mWasAnyMouseButtonPressed = false;
    mActions.clear();

    if (ItsMouseOrTouchController(mCurrentDevice)) {
        // A pointer action left since the last frame goes in ahead of all others and is used up,
        // so that it runs only once.
        if (mMouseAction != InputAction::None) {
            Queue(mMouseAction);
            mMouseAction = InputAction::None;
        }
        mWasAnyMouseButtonPressed = input->AnyMouseButtonPressed();
        if (mCurrentDevice == InputDevice::Touch && !input->Fingers().empty()) {
            // The first finger points, as the mouse would.
            const Engine::Finger& finger = input->Fingers().front();
            mMousePosition = finger.position;
            mMouseDelta = finger.delta;
            // A finger that has just come down counts as a button press, so whoever asks for any
            // mouse button also notices a tap.
            if (finger.phase == Engine::TouchPhase::Began) mWasAnyMouseButtonPressed = true;
        } else {
            // Touch comes here too while no finger is down.
            mMousePosition = input->MousePosition();
            mMouseDelta = input->MouseDelta();
        }
        mMouseWheelAxis = input->MouseWheel().y;
        if (mMouseDelta != Engine::Vec2{0, 0}) {
            // UIStep reads this flag later in the same frame and takes the movement as navigation.
            mWasMouseMoved = true;
            Queue(InputAction::MouseMoved);
        }
        if (mPlayMouseClickSound && input->AnyMouseButtonPressed()) UIInput::Of(GetEngine()).PlayClickSound();
    }

    if (mState == InputState::Game) {
        GameStep(*input);
    } else if (mState == InputState::UI) {
        // A level screen in mid-fade takes no navigation, submit or cancel: a press would land on a
        // screen that is going or not yet there.
        if (IInputHud* hud = HudServices::Of(GetEngine()).InputHud(); hud && hud->IsFadeInProgress())
            Engine::Log::Info("Blocked UIInputAction because of screenfade ");
        else
            UIStep(*input);
    }

    // Read outside the two steps, so these are asked for in either state and even during a fade.
    // Options wins when both are pressed in the same frame.
    if (player.State(A::MenuOptions).pressed) {
        Queue(InputAction::OpenMenu, true);
    } else if (player.State(A::MenuView).pressed) {
        Queue(InputAction::View, true);
    }
    if (player.State(A::SwitchProfile).pressed) {
        Engine::Log::Info("Switchuser");
        if (PlatformController* host = PlatformController::Instance(); host && host->GetPlatform())
            host->GetPlatform()->SwitchUser();
    }
}

void InputController::GameStep(Engine::Input& input) {
    const Engine::InputPlayer& player = input.Player();
    mMoveAxis = {player.State(A::MoveJaskoX).value, player.State(A::MoveJaskoY).value};
    mCameraPanAxis = {player.State(A::MoveCameraX).value, player.State(A::MoveCameraY).value};
    // Keeps what the pan actions alone ask for. The screen-edge pan may replace mCameraPanAxis
    // further down, and the two could not be told apart afterwards.
    mCameraPanKeyAxis = mCameraPanAxis;
    // For a controller whose movement comes from buttons and leaves the analog value at zero. A
    // held direction then counts as full deflection, the positive one first if both are held: X
    // held negative and Y held positive give {-1, 1}.
    if (mCurrentDevice == InputDevice::GamePad && mMoveAxis == Engine::Vec2{0, 0}) {
        auto digital = [](const Engine::ActionState& s) {
            return s.held ? 1.0f : (s.negativeHeld ? -1.0f : 0);
        };
        mMoveAxis = {digital(player.State(A::MoveJaskoX)), digital(player.State(A::MoveJaskoY))};
    }
    if (ItsMouseOrTouchController(mCurrentDevice) && mCameraPanAxis == Engine::Vec2{0, 0}) {
        // InputPan belongs to GameCamHandler, hence the cast. It gives null for a missing camera
        // or one of another class, and the axis then stays at zero.
        if (auto* camera = dynamic_cast<GameCamHandler*>(Logic::LogicServices::Of(GetEngine()).Camera()))
            mCameraPanAxis = camera->InputPan();
    }

    const bool sneak = player.State(A::Sneak).held;
    // Only the change is queued, one action when sneaking starts and one when it ends, with
    // mWasSneak holding the state between frames. As this step runs only in Game, a button let go
    // in a menu is noticed after the return to play.
    if (sneak && !mWasSneak) {
        mWasSneak = true;
        Queue(InputAction::ActivateSneak);
    } else if (!sneak && mWasSneak) {
        mWasSneak = false;
        Queue(InputAction::DeactivateSneak);
    }

    // Stand is queued once, when the axis comes to rest; Move is queued again in each frame in
    // which the axis is not zero.
    if (mMoveAxis == Engine::Vec2{0, 0}) {
        if (!mWasStand) {
            mWasStand = true;
            Queue(InputAction::Stand);
        }
    } else {
        mWasStand = false;
        Queue(InputAction::Move);
    }

    if (player.State(A::GamePause).pressed) {
        Queue(InputAction::Pause);
        Engine::Log::Info("Game Pause");
    }
    if (player.State(A::Action0).pressed) {
        Logic::LogicController* logic = Logic::LogicServices::Of(GetEngine()).Controller();
        // While the level logic wants its special minigame behaviour the press is logged and
        // dropped. Without a level logic the action goes through.
        if (logic && logic->IsNeedSpecialMiniGameBehaviour()) {
            Engine::Log::Info("Lock Input Click on action");
        } else {
            Queue(InputAction::DoAction);
        }
    }
    // In this pair and the three below, the first action wins when both are pressed in one frame.
    // The pairs do not exclude each other, so one frame can still queue an action from each.
    if (player.State(A::InventoryLeft).pressed) {
        Queue(InputAction::InventoryLeft);
    } else if (player.State(A::InventoryRight).pressed) {
        Queue(InputAction::InventoryRight);
    }
    if (player.State(A::InspectWorld).pressed) {
        Queue(InputAction::InspectWorld);
    } else if (player.State(A::InspectInventory).pressed) {
        Queue(InputAction::InspectInventory);
    }
    if (player.State(A::GameConfirm).pressed) {
        Queue(InputAction::GameSubmit);
    } else if (player.State(A::GameCancel).pressed) {
        Queue(InputAction::GameCancel);
    }
    if (player.State(A::ActionCam).pressed) {
        Queue(InputAction::ToggleTrickCam);
    } else if (player.State(A::ZoomCamera).pressed) {
        Queue(InputAction::ToggleZoomCam);
    }
    // The action carries no amount; whoever takes it has to read the direction from the pan axis.
    if (mCameraPanAxis != Engine::Vec2{0, 0}) Queue(InputAction::PanCamera);
    // Under touch SwitchMaps enables only joystick maps, so the key is read from the input service
    // directly and not through an action.
    if (mCurrentDevice == InputDevice::Touch && input.KeyPressed("escape"))
        Queue(InputAction::OpenMenu, true);
}

void InputController::UIStep(Engine::Input& input) {
    const Engine::InputPlayer& player = input.Player();
    mMoveAxis = {player.State(A::MenuNavStickX).value, player.State(A::MenuNavStickY).value};
    // A press of up or down replaces the stick for this frame, sideways part included. Up is
    // tested last and wins if both are pressed.
    if (player.State(A::MenuNavDown).pressed) mMoveAxis = {0, -1};
    if (player.State(A::MenuNavUp).pressed) mMoveAxis = {0, 1};
    // A mouse movement counts as navigation even with the axis at zero, so a taker of NavigateUI
    // must not expect a direction.
    if (mMoveAxis != Engine::Vec2{0, 0} || mWasMouseMoved) Queue(InputAction::NavigateUI, true);
    if (player.State(A::MenuPause).pressed) Queue(InputAction::Pause, true);
    if (input.KeyPressed("escape")) Queue(InputAction::Cancel, true);
    if (player.State(A::MenuConfirm).pressed) {
        Engine::Log::Info("MenuConfirmPlayer");
        Queue(InputAction::Submit, true);
    } else if (player.State(A::MenuCancel).pressed) {
        Queue(InputAction::Cancel, true);
    }
}

// Logs the selected node and the event system's first one for debugging; a missing node or event
// system shows as <null>.
void InputController::DumpCurrentSelected() const {
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current(GetEngine());
    auto name = [](Engine::Node* node) { return node ? node->Name() : std::string("<null>"); };
    Engine::Log::Info("EventSystem: {0} | {1}", name(events ? events->Selected() : nullptr),
                      name(events ? events->FirstSelected() : nullptr));
}

// --- pointer queries

bool InputController::IsPointOverUI(Engine::Vec2 screen) const {
    // Without a HUD there is no UI to hit, so the answer is false before any ray is cast.
    if (!Logic::LogicServices::Of(GetEngine()).Hud()) return false;
    Engine::Input* input = InputService();
    if (!input) return false;
    // Fills the same static list that DoRaycastAll returns by reference, so a result still held
    // from there changes with this call.
    sRaycastResults = input->Pointers().RaycastAll(screen);
    for (const Engine::PointerHit& hit : sRaycastResults) {
        // A hit does not keep its handler alive. One that has gone locks to null and is passed
        // over, and a live one is held until its type has been checked.
        std::shared_ptr<Engine::PointerHandler> handler = hit.handler.lock();
        // Everything that is not a world target belongs to the UI's raycaster.
        if (handler && !dynamic_cast<Engine::WorldPointerTarget*>(handler.get())) return true;
    }
    return false;
}

TouchInfo InputController::GetTouchInput(int index) const {
    Engine::Input* input = InputService();
    // The index is a place in the current list of fingers, not a finger's id, and can mean another
    // finger in the next frame. Out of range, or without input, a default TouchInfo comes back.
    if (!input || index < 0 || static_cast<std::size_t>(index) >= input->Fingers().size()) return {};
    const Engine::Finger& finger = input->Fingers()[static_cast<std::size_t>(index)];
    return TouchInfo{finger.id, finger.position, true, 0};
}

// --- controllers

void InputController::HandleControllerAdded(const Engine::Controller& controller) {
    CheckHardwareName(controller.name, true);
    if (Engine::Input* input = InputService()) {
        // A controller that arrives while mouse or touch is current is assigned to the player but
        // left disabled; EnableInputDevices turns it on when the device is switched.
        input->SetControllerEnabled(controller.id, mCurrentDevice == InputDevice::GamePad);
        // Players are tried from id 1 up to the first id that has none. Each gives the controller
        // up, so that it ends with the one player whose maps are managed here.
        for (int id = 1; Engine::InputPlayer* other = input->FindPlayer(id); ++id)
            other->RemoveController(controller.id);
        if (!input->Player().HasController(controller.id)) input->Player().AddController(controller.id);
    }
    LoadAllInputMaps(false);
    // Has to follow the loading above, which turns on the maps of both states; this cuts them back
    // to those of the current state.
    SetState(mState);
    // Touch with neither a touch screen nor a mouse is what a start with nothing to point with falls
    // back to: a controller that comes then is the player's device, or nothing would answer him.
    if (mCurrentDevice == InputDevice::Touch && !HasTouchScreen() &&
        !HasInputDevice(InputDevice::MouseKeyboard))
        SetCurrentInputDevice(InputDevice::GamePad);
    // Raised for each controller that arrives, even if the current device stays the same, so it
    // must not be read as a change of device.
    OnInputSwitch.Raise();
}

void InputController::HandleControllerRemoved(const Engine::Controller& controller) {
    CheckHardwareName(controller.name, false);
    // The current device is left as it is; responding to the loss is up to the listeners of this
    // event.
    OnInputSwitch.Raise();
}

// The name is compared in lower case and without spaces, so the fragments have to be written that
// way to match: "Wireless Controller" becomes "wirelesscontroller", which a fragment "wireless"
// fits. The ignore list is asked first and overrides the other.
void InputController::CheckHardwareName(std::string_view name, bool connecting) {
    std::string compact;
    for (char c : name) {
        if (c != ' ') compact += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    auto containsAny = [&](const std::vector<std::string>& fragments) {
        return std::any_of(fragments.begin(), fragments.end(), [&](const std::string& f) {
            // An empty fragment would be found in any name, so it is skipped.
            return !f.empty() && compact.find(f) != std::string::npos;
        });
    };
    if (containsAny(mHardwareNameToIgnore)) return;
    if (containsAny(mHardwareNameRecognizer)) {
        // A removal passes false and so clears the flag; a name that is not recognised leaves it
        // as it was.
        sPS4Hardware = connecting;
        Engine::Log::Warning("It's A PS4 CONTROLLER");
    }
}

// --- selection under a game controller

bool InputController::IsEnforceSelectedActive() {
    InputController* self = Instance();
    // The flag alone would still read true if the routine had ended without StopSelectionKeeper,
    // so the routine is asked as well.
    return self && self->mSelectionKeeperRunning && self->mSelectionKeeper.IsRunning();
}

void InputController::SetEnforceSelectedActive(bool active) {
    InputController* self = Instance();
    if (!self) return;
    self->StopSelectionKeeper();
    if (active) self->StartSelectionKeeper();
}

// Stopping first keeps two loops from running side by side. On an inactive node nothing is started
// and the flag stays false.
void InputController::StartSelectionKeeper() {
    StopSelectionKeeper();
    if (!GetNode().ActiveInHierarchy()) return;
    mSelectionKeeperRunning = true;
    mSelectionKeeper = StartRoutine(SelectionKeeper());
}

void InputController::StopSelectionKeeper() {
    mSelectionKeeperRunning = false;
    StopRoutine(mSelectionKeeper);
}

namespace {

// Fit to be selected means active in the hierarchy, with a Selectable that can be used. Null is
// accepted and does not qualify, so lookups can be passed in unchecked.
bool Qualifies(Engine::Node* node) {
    if (!node || !node->ActiveInHierarchy()) return false;
    auto* selectable = node->GetComponent<Engine::UI::Selectable>();
    return selectable && selectable->IsInteractable();
}

}  // namespace

// Runs until StopRoutine ends it and keeps a usable node selected for a controller in the menus.
// If the selected node no longer qualifies, the event system's first one is tried, then the first
// enabled Selectable that does. With none of these the selection is left as it is.
Engine::Routine InputController::SelectionKeeper() {
    while (true) {
        Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current(GetEngine());
        if (events && mState == InputState::UI && mCurrentDevice == InputDevice::GamePad) {
            Engine::Node* current = events->Selected();
            if (!Qualifies(current)) {
                current = Qualifies(events->FirstSelected()) ? events->FirstSelected() : nullptr;
                if (!current) {
                    for (auto* selectable : GetEngine().FindAll<Engine::UI::Selectable>(false)) {
                        // Qualifies does not look at whether the component itself is enabled, so
                        // that is asked here.
                        if (selectable->Enabled() && Qualifies(&selectable->GetNode())) {
                            current = &selectable->GetNode();
                            break;
                        }
                    }
                }
            }
            // Kept as a handle and not as a plain pointer, because the node may be destroyed
            // before anyone looks at it again.
            mPreviousSelected = current ? current->GetHandle() : Engine::Handle<Engine::Node>();
            // A selection that still qualifies is not set again, which leaves the player's own
            // choice untouched.
            if (current && events->Selected() != current) events->SetSelected(current);
        }
        // The wait gives control back to the engine; without it the loop would never let the frame
        // end. It counts real seconds, so it does not depend on the pace of game time.
        co_await Engine::WaitRealSeconds(SetSelectedDelay);
    }
}

void InputController::SetSelected(Engine::Node* node, bool noUIEffect, bool forceSelection) {
    InputController* self = Instance();
    if (!self) return;
    if (!Engine::UI::EventSystem::Current(self->GetEngine())) return;
    // forceSelection lets a selection through under mouse or touch as well.
    if (!forceSelection && self->mCurrentDevice != InputDevice::GamePad) return;
    // The flag is turned round on the way, because SelectNow takes whether to show the effect and
    // this function whether to leave it out.
    UIInput::Of(self->GetEngine()).SelectNow(self->GetEngine(), node, !noUIEffect);
}

// --- helpers for the UI's input and the controller used last

void InputController::ActivateInput() {
    InputController* self = Instance();
    if (!self) return;
    if (auto* events = Engine::UI::EventSystem::Current(self->GetEngine()))
        events->SetSendNavigationEvents(true);
    if (Engine::Input* input = self->InputService()) {
        // As the device's configuration leaves them.
        const InputDevice device = self->mCurrentDevice;
        // Touch keeps the mouse pointer on too, matching EnableInputDevices; under a controller
        // both pointers stay off.
        input->Pointers().SetMouseEnabled(ItsMouseOrTouchController(device));
        input->Pointers().SetTouchEnabled(device == InputDevice::Touch);
    }
}

// Silences only the UI's navigation events and the pointers. OnFrame still reads the devices and
// queues actions; ActivateInput is the way back.
void InputController::DeactivateInput() {
    InputController* self = Instance();
    if (!self) return;
    if (auto* events = Engine::UI::EventSystem::Current(self->GetEngine()))
        events->SetSendNavigationEvents(false);
    if (Engine::Input* input = self->InputService()) {
        input->Pointers().SetMouseEnabled(false);
        input->Pointers().SetTouchEnabled(false);
    }
}

// Goes by the hardware the engine saw in use last, which can differ from the device chosen here.
// Touch is never the answer: any kind other than controller or keyboard and mouse gives None.
InputDevice InputController::LastActiveInputDevice() {
    InputController* self = Instance();
    Engine::Input* input = self ? self->InputService() : nullptr;
    if (!input || input->LastUsedDevice() == Engine::InputDeviceKind::None) return InputDevice::None;
    Engine::Log::Info("InputController: last active controller {0}",
                      Engine::InputDeviceKindName(input->LastUsedDevice()));
    switch (input->LastUsedDevice()) {
        case Engine::InputDeviceKind::Controller:
            return InputDevice::GamePad;
        case Engine::InputDeviceKind::KeyboardMouse:
            return InputDevice::MouseKeyboard;
        default:
            return InputDevice::None;
    }
}

// Works on the device used last and not on the current one. For a controller that is the single
// one with the last used id, and a negative id is skipped; keyboard and mouse are switched
// together.
void InputController::EnableController(bool enable) {
    InputController* self = Instance();
    Engine::Input* input = self ? self->InputService() : nullptr;
    if (!input) return;
    switch (input->LastUsedDevice()) {
        case Engine::InputDeviceKind::Controller:
            if (input->LastUsedControllerId() >= 0)
                input->SetControllerEnabled(input->LastUsedControllerId(), enable);
            break;
        case Engine::InputDeviceKind::KeyboardMouse:
            input->Player().SetUsesMouse(enable);
            input->Player().SetUsesKeyboard(enable);
            break;
        default:
            break;
    }
}

// Returns a reference to a shared static list, which the next call or IsPointOverUI overwrites, so
// a caller that needs the hits for longer has to copy them. Clearing it first gives an empty list,
// not old hits, when there is no input.
const std::vector<Engine::PointerHit>& InputController::DoRaycastAll(Engine::Vec2 screen) {
    sRaycastResults.clear();
    InputController* self = Instance();
    if (Engine::Input* input = self ? self->InputService() : nullptr)
        sRaycastResults = input->Pointers().RaycastAll(screen);
    return sRaycastResults;
}

// Raises an end of drag that no pointer release has caused, at the position OnFrame read last. The
// event is marked as dragging and not yet used, so that listeners treat it as an open drop.
void InputController::TriggerDropEvent() {
    Engine::PointerEvent event;
    event.position = mMousePosition;
    event.dragging = true;
    event.used = false;
    OnEndDrag.Raise(event);
}

}  // namespace Brakk::Game
