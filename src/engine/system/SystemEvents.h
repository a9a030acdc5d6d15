#pragma once
// Events from the operating system, in the engine's own terms. The window service translates the
// platform's events into this queue once a frame; the input service and the window read them.
// Tests and the offscreen player push events here directly, so they go the very way a player's do.

#include "engine/base/Math.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Brakk::Engine {

enum class MouseButton : std::uint8_t { Left, Right, Middle };

namespace SystemEvent {
struct Quit {};
struct FocusChanged {
    bool hasFocus;
};
// The drawable size of the window changed, in pixels.
struct Resized {
    int width, height;
};
// Keys are named by the engine's key codes (see Keys.h of the input module): lower-case key names
// such as "a", "escape", "return", "left", "space", "f11".
struct Key {
    std::string key;
    bool down;
    bool repeat;
    bool alt, ctrl, shift;
};
struct Text {
    std::string utf8;
};
// Positions are window pixels, origin at the top left.
struct MouseMove {
    Vec2 position;
    // The motion itself, in window pixels (y down): reported even while the cursor is locked in place.
    Vec2 delta{0, 0};
};
struct MouseButtonChange {
    MouseButton button;
    bool down;
    Vec2 position;
};
struct MouseWheel {
    Vec2 delta;
};
// Whether a mouse is present (it entered or left the window, or was plugged or unplugged).
struct MousePresence {
    bool present;
};
// Touch positions are normalised window coordinates 0..1, origin at the top left.
struct Touch {
    enum class Phase : std::uint8_t { Began, Moved, Ended, Cancelled } phase;
    std::int64_t finger;
    Vec2 position;
};
struct ControllerAdded {
    int id;
    std::string name;
    // "xbox", "playstation", "switch" or "generic": chooses the controller kind's action map.
    std::string kind;
};
struct ControllerRemoved {
    int id;
};
// Buttons and axes by their standard names ("a", "b", "x", "y", "back", "start", "leftshoulder",
// "dpup" ..., axes "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger").
struct ControllerButton {
    int id;
    std::string button;
    bool down;
};
struct ControllerAxis {
    int id;
    std::string axis;
    float value;  // -1..1, triggers 0..1
};
}  // namespace SystemEvent

using SystemEventData =
    std::variant<SystemEvent::Quit, SystemEvent::FocusChanged, SystemEvent::Resized, SystemEvent::Key,
                 SystemEvent::Text, SystemEvent::MouseMove, SystemEvent::MouseButtonChange,
                 SystemEvent::MouseWheel, SystemEvent::MousePresence, SystemEvent::Touch,
                 SystemEvent::ControllerAdded, SystemEvent::ControllerRemoved, SystemEvent::ControllerButton,
                 SystemEvent::ControllerAxis>;

// The events of the current frame. Filled before the frame's input step, cleared after the frame.
class SystemEventQueue {
  public:
    void Push(SystemEventData event) { mPending.push_back(std::move(event)); }
    // Makes the pending events the current frame's.
    void BeginFrame() {
        mCurrent.clear();
        mCurrent.swap(mPending);
    }
    const std::vector<SystemEventData>& Current() const { return mCurrent; }

  private:
    std::vector<SystemEventData> mPending;
    std::vector<SystemEventData> mCurrent;
};

}  // namespace Brakk::Engine
