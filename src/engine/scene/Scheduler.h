#pragma once
// Runs the routines and timed calls of every component, and the engine's own delayed calls on real
// time. Owned by the engine; components reach it through their own StartRoutine / Invoke.

#include "engine/scene/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

class Engine;
class Component;

struct RoutineState {
    Routine::Handle coroutine;
    std::weak_ptr<Component> owner;
    std::weak_ptr<RoutineState> parent;  // a routine waiting for this one as its child
    std::uint64_t startedFrame = 0;
    double waitUntil = 0;
    bool running = true;
    bool resuming = false;
    ~RoutineState();
};

class Scheduler {
  public:
    explicit Scheduler(Engine& engine);
    ~Scheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    // Runs every routine whose wait is over (after the frame hooks), or those waiting for the frame end.
    void ResumeFrame();
    void ResumeEndOfFrame();
    void StopAll(const Component& owner);
    void Stop(RoutineState& state);

    void Invoke(Component& owner, std::string_view name, float delay, float period,
                std::function<void()> call);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    void RunTimedCalls();

    // Calls `call` on the main thread after `seconds` of real (unscaled) time.
    void CallAfterRealSeconds(float seconds, std::function<void()> call);

    // Routines still running.
    std::size_t RoutineCount() const;

  private:
    friend struct Routine::ChildAwaiter;
    // Steps every running routine that is ready at this point of the frame; drops those of gone owners.
    void Resume(bool endOfFrame);
    void Step(const std::shared_ptr<RoutineState>& state);
    bool Ready(RoutineState& state, bool endOfFrame);
    void Finish(const std::shared_ptr<RoutineState>& state);

    struct TimedCall {
        std::weak_ptr<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        float period;  // 0: once
        std::function<void()> call;
        bool cancelled = false;
    };
    struct RealCall {
        double due;
        std::function<void()> call;
    };

    Engine& mEngine;
    std::vector<std::shared_ptr<RoutineState>> mRoutines;
    std::vector<std::shared_ptr<TimedCall>> mTimed;
    std::vector<RealCall> mReal;
};

}  // namespace Brakk::Engine
