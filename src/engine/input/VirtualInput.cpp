/*
 * Plays scripted keyboard, mouse, touch and controller input by pushing system events into a queue
 * and running the frames that read it. Plain down, up, move and axis calls only push, so several
 * can land in one frame; the gestures built on them run frames between their steps. The mouse
 * position and the held fingers are remembered between calls, so a later press or release can
 * report where it happens.
 */
#include "engine/input/VirtualInput.h"

#include <algorithm>

namespace Brakk::Engine {

// A count of zero or less runs nothing, so the tap helpers raise theirs to 1; otherwise down and
// up would reach the same frame.
void VirtualInput::Frames(int count) {
    for (int i = 0; i < count; ++i) mRunFrame();
}

void VirtualInput::KeyDown(std::string_view key) {
    Push(SystemEvent::Key{std::string(key), true, false, false, false, false});
}

void VirtualInput::KeyUp(std::string_view key) {
    Push(SystemEvent::Key{std::string(key), false, false, false, false, false});
}

void VirtualInput::KeyTap(std::string_view key, int frames) {
    KeyDown(key);
    Frames(std::max(1, frames));
    KeyUp(key);
    Frames();
}

void VirtualInput::KeyHold(std::string_view key, int frames) {
    KeyDown(key);
    Frames();
    // Starts at 1 because the press has used the first frame: for 3 frames the key goes down,
    // repeats twice and is released. With 1 or less there is no repeat, but still one held frame.
    for (int i = 1; i < frames; ++i) {
        Push(SystemEvent::Key{std::string(key), true, true, false, false, false});
        Frames();
    }
    KeyUp(key);
    Frames();
}

void VirtualInput::MouseMove(Vec2 to) {
    // Taken before mMouse is overwritten; afterwards the delta would be zero.
    Vec2 delta = to - mMouse;
    mMouse = to;
    Push(SystemEvent::MouseMove{to, delta});
}

void VirtualInput::MouseDown(MouseButton button) {
    Push(SystemEvent::MouseButtonChange{button, true, mMouse});
}

void VirtualInput::MouseUp(MouseButton button) {
    Push(SystemEvent::MouseButtonChange{button, false, mMouse});
}

void VirtualInput::ClickAt(Vec2 at, MouseButton button) {
    MouseMove(at);
    Frames();
    MouseDown(button);
    Frames();
    MouseUp(button);
    Frames();
}

void VirtualInput::DragMouse(Vec2 from, Vec2 to, int steps, MouseButton button) {
    // Without at least one step the button would be let go at `from`.
    steps = std::max(1, steps);
    MouseMove(from);
    Frames();
    MouseDown(button);
    Frames();
    for (int i = 1; i <= steps; ++i) {
        // Measured from the start each time, so rounding does not add up: x from 0 to 100 in 4
        // steps gives 25, 50, 75 and 100.
        MouseMove(from + (to - from) * (float(i) / float(steps)));
        Frames();
    }
    MouseUp(button);
    Frames();
}

void VirtualInput::Scroll(Vec2 delta) {
    Push(SystemEvent::MouseWheel{delta});
    Frames();
}

void VirtualInput::MouseLeave() {
    Push(SystemEvent::MousePresence{false});
    Frames();
}

void VirtualInput::FingerDown(std::int64_t finger, Vec2 at) {
    std::erase_if(mFingers, [&](const FingerAt& f) { return f.id == finger; });
    mFingers.push_back({finger, at});
    Push(SystemEvent::Touch{SystemEvent::Touch::Phase::Began, finger, at / mWindowSize});
}

void VirtualInput::FingerMove(std::int64_t finger, Vec2 to) {
    for (auto& f : mFingers) {
        if (f.id == finger) f.at = to;
    }
    Push(SystemEvent::Touch{SystemEvent::Touch::Phase::Moved, finger, to / mWindowSize});
}

// The position is the one last remembered for this finger, read before its entry is erased. A
// finger that is not held reports (0, 0).
void VirtualInput::FingerUp(std::int64_t finger) {
    Vec2 at{0, 0};
    for (auto& f : mFingers) {
        if (f.id == finger) at = f.at;
    }
    std::erase_if(mFingers, [&](const FingerAt& f) { return f.id == finger; });
    Push(SystemEvent::Touch{SystemEvent::Touch::Phase::Ended, finger, at / mWindowSize});
}

void VirtualInput::FingerTap(Vec2 at, int frames, std::int64_t finger) {
    FingerDown(finger, at);
    Frames(std::max(1, frames));
    FingerUp(finger);
    Frames();
}

void VirtualInput::FingerDrag(Vec2 from, Vec2 to, int steps, std::int64_t finger) {
    steps = std::max(1, steps);
    FingerDown(finger, from);
    Frames();
    for (int i = 1; i <= steps; ++i) {
        FingerMove(finger, from + (to - from) * (float(i) / float(steps)));
        Frames();
    }
    FingerUp(finger);
    Frames();
}

void VirtualInput::ConnectController(int id, std::string_view kind, std::string_view name) {
    // The event takes the name before the kind, the reverse of the parameters; both are strings,
    // so a swap would still compile.
    Push(SystemEvent::ControllerAdded{id, std::string(name), std::string(kind)});
    Frames();
}

void VirtualInput::DisconnectController(int id) {
    Push(SystemEvent::ControllerRemoved{id});
    Frames();
}

void VirtualInput::ButtonDown(int controller, std::string_view button) {
    Push(SystemEvent::ControllerButton{controller, std::string(button), true});
}

void VirtualInput::ButtonUp(int controller, std::string_view button) {
    Push(SystemEvent::ControllerButton{controller, std::string(button), false});
}

void VirtualInput::ButtonTap(int controller, std::string_view button, int frames) {
    ButtonDown(controller, button);
    Frames(std::max(1, frames));
    ButtonUp(controller, button);
    Frames();
}

void VirtualInput::StickPush(int controller, std::string_view stick, Vec2 value) {
    std::string base(stick);
    // Both axes are pushed ahead of the single frame, so it sees the whole stick position; "left"
    // becomes "leftx" and "lefty".
    Axis(controller, base + "x", value.x);
    Axis(controller, base + "y", value.y);
    Frames();
}

void VirtualInput::Axis(int controller, std::string_view axis, float value) {
    Push(SystemEvent::ControllerAxis{controller, std::string(axis), value});
}

void VirtualInput::Focus(bool hasFocus) {
    Push(SystemEvent::FocusChanged{hasFocus});
    Frames();
}

}  // namespace Brakk::Engine
