#pragma once
// Input as a player makes it, for tests and the offscreen player: each helper pushes the system events
// that a real device would, spread over frames where a person's hand would take them. `runFrame` runs
// one frame of whatever reads the queue (the engine, or an input service in a test).

#include "engine/base/Math.h"
#include "engine/system/SystemEvents.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Brakk::Engine {

class VirtualInput {
  public:
    VirtualInput(SystemEventQueue& queue, std::function<void()> runFrame, Vec2 windowSize = {1280, 720})
        : mQueue(queue), mRunFrame(std::move(runFrame)), mWindowSize(windowSize) {}

    // Touch positions are given in window pixels and sent as the window's fractions of this size.
    void SetWindowSize(Vec2 pixels) { mWindowSize = pixels; }
    void Frames(int count = 1);

    // --- keyboard
    void KeyDown(std::string_view key);
    void KeyUp(std::string_view key);
    // Down for `frames` frames, then up.
    void KeyTap(std::string_view key, int frames = 1);
    // Held for `frames` frames with the system's repeats on each, then up.
    void KeyHold(std::string_view key, int frames);

    // --- mouse, in window pixels
    void MouseMove(Vec2 to);
    void MouseDown(MouseButton button = MouseButton::Left);
    void MouseUp(MouseButton button = MouseButton::Left);
    void ClickAt(Vec2 at, MouseButton button = MouseButton::Left);
    // Presses at `from`, moves to `to` in `steps` frames and lets go there.
    void DragMouse(Vec2 from, Vec2 to, int steps = 10, MouseButton button = MouseButton::Left);
    void Scroll(Vec2 delta);
    void MouseLeave();

    // --- touch, in window pixels
    void FingerDown(std::int64_t finger, Vec2 at);
    void FingerMove(std::int64_t finger, Vec2 to);
    void FingerUp(std::int64_t finger);
    // Down and up `frames` frames later.
    void FingerTap(Vec2 at, int frames = 1, std::int64_t finger = 0);
    void FingerDrag(Vec2 from, Vec2 to, int steps = 10, std::int64_t finger = 0);

    // --- controllers
    void ConnectController(int id, std::string_view kind = "xbox", std::string_view name = "Test Pad");
    void DisconnectController(int id);
    void ButtonDown(int controller, std::string_view button);
    void ButtonUp(int controller, std::string_view button);
    void ButtonTap(int controller, std::string_view button, int frames = 1);
    // Sets a stick (x, y as the device reports them, y down) and runs a frame; a centred stick lets go.
    void StickPush(int controller, std::string_view stick, Vec2 value);
    void Axis(int controller, std::string_view axis, float value);

    // --- window
    void Focus(bool hasFocus);

    Vec2 MousePosition() const { return mMouse; }

  private:
    void Push(SystemEventData event) { mQueue.Push(std::move(event)); }

    SystemEventQueue& mQueue;
    std::function<void()> mRunFrame;
    Vec2 mWindowSize;
    Vec2 mMouse{0, 0};
    struct FingerAt {
        std::int64_t id;
        Vec2 at;
    };
    std::vector<FingerAt> mFingers;
};

}  // namespace Brakk::Engine
