#pragma once
// The input service: the state of the keyboard, the mouse, the fingers on the screen and the game
// controllers in the current frame, read from the engine's system event queue at frame begin; the
// players with their actions; the device the player used last; the cursor's wanted state; and the
// pointer events delivered to what lies under the mouse or a finger.
//
// Nothing here talks to the platform: the window service fills the queue, and tests and the offscreen
// player push the same events (VirtualInput.h), so every path is the one a player's input takes.

#include "engine/base/Math.h"
#include "engine/base/Names.h"
#include "engine/input/ActionMap.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/Keys.h"
#include "engine/input/Pointers.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Event.h"
#include "engine/system/SystemEvents.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

struct ButtonState {
    bool held = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

// A finger on the screen. Positions are window pixels, origin at the top left. A finger that ended
// stays listed for the frame in which it ended.
struct Finger {
    std::int64_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};  // movement this frame
    Vec2 startPosition{0, 0};
};

struct Controller {
    int id = 0;
    std::string name;  // as the device reports it
    ControllerKind kind = ControllerKind::Generic;
    // A disabled controller feeds no action and does not count as the device in use.
    bool enabled = true;
    std::array<ButtonState, ControllerButtonCount> buttons{};
    std::array<float, ControllerAxisCount> rawAxes{};  // as reported
    std::array<float, ControllerAxisCount> axes{};     // after the dead zones

    const ButtonState& Button(ControllerButton b) const { return buttons[static_cast<std::size_t>(b)]; }
    float Axis(ControllerAxis a) const { return axes[static_cast<std::size_t>(a)]; }
};

// The kind of device the player used last.
enum class InputDeviceKind : std::uint8_t { None, KeyboardMouse, Touch, Controller };
std::string_view InputDeviceKindName(InputDeviceKind kind);

class Input : public EngineService {
  public:
    Input();
    ~Input() override;
    // Adds the input service to an engine and registers the input components with its class registry.
    static Input& Install(Engine& engine);

    // Reads this frame's events from the engine's queue, and passes a change of focus on to the engine.
    void OnFrameBegin(Engine& engine) override;
    // One frame from a list of events (what OnFrameBegin does with the queue).
    void Update(std::span<const SystemEventData> events);

    // --- window
    bool HasFocus() const { return mHasFocus; }
    // The drawable size in pixels; follows the resize events. Touch positions are scaled by it.
    Vec2 WindowSize() const { return mWindowSize; }
    void SetWindowSize(Vec2 pixels) { mWindowSize = pixels; }

    // --- keyboard, by key name (Keys.h); repeats of a held key are no new presses
    const ButtonState& Key(std::string_view key) const;
    bool KeyHeld(std::string_view key) const { return Key(key).held; }
    bool KeyPressed(std::string_view key) const { return Key(key).pressed; }
    bool KeyReleased(std::string_view key) const { return Key(key).released; }
    bool AnyKeyPressed() const { return mAnyKeyPressed; }

    // --- mouse, in window pixels, origin at the top left
    bool MousePresent() const { return mMousePresent; }
    Vec2 MousePosition() const { return mMousePosition; }
    Vec2 MouseDelta() const { return mMouseDelta; }
    Vec2 MouseWheel() const { return mMouseWheel; }
    const ButtonState& Mouse(MouseButton button) const {
        return mMouseButtons[static_cast<std::size_t>(button)];
    }
    bool AnyMouseButtonPressed() const;

    // --- touch, in the order the fingers went down
    std::span<const Finger> Fingers() const { return mFingers; }
    const Finger* FindFinger(std::int64_t id) const;

    // --- controllers, in the order they were connected
    std::span<const Controller> Controllers() const { return mControllers; }
    const Controller* FindController(int id) const;
    void SetControllerEnabled(int id, bool enabled);
    void SetAllControllersEnabled(bool enabled);
    // Radial, for each stick: below it a stick reads 0, above it the rest of the range is rescaled to 0..1.
    float StickDeadZone() const { return mStickDeadZone; }
    void SetStickDeadZone(float deadZone) { mStickDeadZone = deadZone; }
    float TriggerDeadZone() const { return mTriggerDeadZone; }
    void SetTriggerDeadZone(float deadZone) { mTriggerDeadZone = deadZone; }
    // Raised while the frame's events are read, with the controller as it is (removed: as it was).
    Event<const Controller&> OnControllerAdded;
    Event<const Controller&> OnControllerRemoved;

    // --- device detection
    InputDeviceKind LastUsedDevice() const { return mLastDevice; }
    // The controller that was used last, or -1.
    int LastUsedControllerId() const { return mLastControllerId; }
    // Raised at the end of the input step when the kind of device in use changed.
    Event<InputDeviceKind> OnDeviceChanged;

    // --- actions
    void SetActions(ActionSet actions);
    const ActionSet& Actions() const { return mActions; }
    // Player 0 exists from the start; new controllers go to it.
    InputPlayer& Player() { return *mPlayers.front(); }
    const InputPlayer& Player() const { return *mPlayers.front(); }
    InputPlayer* FindPlayer(int id);
    InputPlayer& AddPlayer(int id);

    // --- cursor and pointers
    Cursor& GetCursor() { return mCursor; }
    const Cursor& GetCursor() const { return mCursor; }
    PointerSystem& Pointers() { return mPointers; }

  private:
    void BeginFrame();
    void Apply(const SystemEventData& event);
    void ReleaseAll();
    void ApplyDeadZones(Controller& c) const;
    void NoteActivity(InputDeviceKind kind, int controllerId = -1);
    Controller* FindControllerMutable(int id);
    void MoveMouseTo(Vec2 position);

    bool mHasFocus = true;
    Vec2 mWindowSize{1280, 720};

    std::map<std::string, ButtonState, NameLess> mKeys;
    bool mAnyKeyPressed = false;

    bool mMousePresent = false;
    bool mMousePositionKnown = false;
    Vec2 mMousePosition{0, 0};
    Vec2 mMouseDelta{0, 0};
    Vec2 mMouseWheel{0, 0};
    std::array<ButtonState, 3> mMouseButtons{};

    std::vector<Finger> mFingers;
    std::vector<Controller> mControllers;
    float mStickDeadZone = 0.2f;
    float mTriggerDeadZone = 0.1f;

    InputDeviceKind mLastDevice = InputDeviceKind::None;
    InputDeviceKind mReportedDevice = InputDeviceKind::None;
    int mLastControllerId = -1;

    ActionSet mActions;
    std::vector<std::unique_ptr<InputPlayer>> mPlayers;

    Cursor mCursor;
    PointerSystem mPointers;
};

}  // namespace Brakk::Engine
