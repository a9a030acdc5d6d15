#pragma once
// Routines: C++20 coroutines owned by a component. The first step runs inside StartRoutine; a routine
// then waits for the next frame, the end of the frame, scaled or real seconds, a condition, or another
// routine. It can be stopped, and it dies with its owner (when the owner is destroyed or its node is
// deactivated). An exception thrown in a routine is logged and ends that routine only.
//
//   Routine Blink(SpriteRenderer& sprite) {
//       for (int i = 0; i < 6; ++i) {
//           sprite.SetEnabled(!sprite.Enabled());
//           co_await WaitSeconds(0.1f);
//       }
//   }

#include <coroutine>
#include <functional>
#include <memory>
#include <string>

namespace Brakk::Engine {

class Scheduler;
struct RoutineState;

enum class WaitKind { None, Frame, EndOfFrame, Seconds, RealSeconds, Until, Routine };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> routine;
};

// A running or finished routine; holding it keeps nothing alive.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : mState(std::move(state)) {}
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineState> State() const { return mState.lock(); }

  private:
    std::weak_ptr<RoutineState> mState;
};

class Routine {
  public:
    struct promise_type {
        WaitRequest wait;
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : mHandle(h) {}
    Routine(Routine&& o) noexcept : mHandle(o.mHandle) { o.mHandle = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives the coroutine to its runner.
    Handle Release() {
        Handle h = mHandle;
        mHandle = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(mHandle); }

    // Awaiting a routine inside another starts it as a child of the same owner and waits for its end.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

  private:
    Handle mHandle;
};

// What a routine waits for. Each is an awaitable.
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() {
    return {WaitRequest{WaitKind::Frame}};
}
inline WaitAwaiter EndOfFrame() {
    return {WaitRequest{WaitKind::EndOfFrame}};
}
inline WaitAwaiter WaitSeconds(float seconds) {
    return {WaitRequest{WaitKind::Seconds, seconds}};
}
inline WaitAwaiter WaitRealSeconds(float seconds) {
    return {WaitRequest{WaitKind::RealSeconds, seconds}};
}
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitRequest{WaitKind::Until, 0, std::move(condition)}};
}
inline WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}
// Waits for a routine started elsewhere; returns at once when it is not running.
WaitAwaiter WaitFor(const RoutineHandle& routine);

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.Valid(); }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}
};

}  // namespace Brakk::Engine
