/*
 * Drives coroutine routines and timed callbacks from the frame loop. Start runs a routine to its
 * first wait; after that ResumeFrame and ResumeEndOfFrame ask Ready about the wait stored in the
 * coroutine's promise, and Step resumes it and turns a timed wait into a deadline. Stop and Finish
 * clear `running`, and Resume later drops such entries from mRoutines. RunTimedCalls is a separate
 * path for Invoke and CallAfterRealSeconds. gRunning is set for the length of a Step, so code
 * inside a routine can reach its scheduler.
 */
#include "engine/scene/Scheduler.h"

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

#include <algorithm>

namespace Brakk::Engine {

namespace {
// The scheduler that runs routines right now; awaiting a child routine needs it.
Scheduler* gRunning = nullptr;

// Steps nest: a routine that awaits a child runs the child's first step inside its own. Putting
// back the previous scheduler, not null, keeps gRunning valid for the rest of the outer step.
struct RunningScope {
    Scheduler* previous;
    explicit RunningScope(Scheduler* s) : previous(gRunning) { gRunning = s; }
    ~RunningScope() { gRunning = previous; }
};
}  // namespace

RoutineState::~RoutineState() {
    if (coroutine) coroutine.destroy();
}

// --- Routine --------------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    // Rethrowing is how the exception's type is found. Nothing leaves this function, so the
    // coroutine goes on to its final suspend point.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine: {0}", e.what());
    } catch (...) {
        Log::Error("Routine: unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (mHandle) mHandle.destroy();
        mHandle = o.mHandle;
        o.mHandle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (mHandle) mHandle.destroy();
}

Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

bool Routine::ChildAwaiter::await_suspend(Routine::Handle parent) {
    RoutineState* parentState = parent.promise().state;
    Scheduler* scheduler = gRunning;
    if (!parentState || !scheduler) return false;
    auto owner = parentState->owner.lock();
    if (!owner) return false;
    // Start already runs the child's first step. No parent link exists yet, so a child that ends
    // there does not try to step the parent, which is still inside this co_await.
    RoutineHandle handle = scheduler->Start(*owner, std::move(child));
    auto childState = handle.State();
    if (!childState || !childState->running) return false;  // finished in its first step
    // The parent's own state object is found through the scheduler's list.
    for (auto& s : scheduler->mRoutines) {
        if (s.get() == parentState) childState->parent = s;
    }
    // The parent's wait holds the child's state strongly while the child's link back is weak, so
    // the two do not keep each other alive.
    parent.promise().wait = WaitRequest{WaitKind::Routine, 0, {}, childState};
    return true;
}

bool RoutineHandle::IsRunning() const {
    auto s = mState.lock();
    return s && s->running;
}

void RoutineHandle::Stop() {
    auto s = mState.lock();
    if (s && s->running && gRunning) {
        gRunning->Stop(*s);
    } else if (s && s->running) {
        if (auto owner = s->owner.lock()) {
            owner->GetEngine().GetScheduler().Stop(*s);
        } else {
            s->running = false;
        }
    }
}

WaitAwaiter WaitFor(const RoutineHandle& routine) {
    auto state = routine.State();
    if (!state || !state->running) return {WaitRequest{WaitKind::None}};
    return {WaitRequest{WaitKind::Routine, 0, {}, state}};
}

// --- Scheduler ------------------------------------------------------------------------------

Scheduler::Scheduler(Engine& engine) : mEngine(engine) {}

Scheduler::~Scheduler() {
    for (auto& s : mRoutines) s->running = false;
    mRoutines.clear();
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->coroutine = routine.Release();
    state->coroutine.promise().state = state.get();
    state->owner = owner.weak_from_this();
    // The state must be in the list before its first step, because ChildAwaiter searches mRoutines
    // for the parent when that step awaits a child.
    mRoutines.push_back(state);
    Step(state);
    return RoutineHandle(state);
}

void Scheduler::Step(const std::shared_ptr<RoutineState>& state) {
    if (!state->running || !state->coroutine || state->resuming) return;
    RunningScope scope(this);
    state->resuming = true;
    state->coroutine.promise().wait = {};
    state->coroutine.resume();
    state->resuming = false;
    // Taken after the resume, so a Frame wait counts from the frame it began in: begun in frame 7,
    // it is ready once FrameCount is 8.
    state->startedFrame = mEngine.GetTime().FrameCount();
    if (!state->running || state->coroutine.done()) {
        Finish(state);
        return;
    }
    WaitRequest& wait = state->coroutine.promise().wait;
    // The deadline counts from the suspension: 0.5 seconds asked for at 10.0 gives 10.5.
    if (wait.kind == WaitKind::Seconds) state->waitUntil = mEngine.GetTime().NowPrecise() + wait.seconds;
    if (wait.kind == WaitKind::RealSeconds)
        state->waitUntil = mEngine.GetTime().RealNowPrecise() + wait.seconds;
}

void Scheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    // False when Stop was called during the routine's own step. The parent is then not stepped
    // here; its wait ends when ResumeFrame next asks Ready.
    bool wasRunning = state->running;
    state->running = false;
    if (state->coroutine) {
        state->coroutine.destroy();
        state->coroutine = nullptr;
    }
    // A parent waiting for this child goes on at once, in the same frame.
    if (auto parent = state->parent.lock(); parent && wasRunning && parent->running) {
        auto& wait = parent->coroutine.promise().wait;
        if (wait.kind == WaitKind::Routine && wait.routine == state) {
            wait.routine.reset();
            Step(parent);
        }
    }
}

void Scheduler::Stop(RoutineState& state) {
    if (!state.running) return;
    state.running = false;
    // A coroutine cannot be destroyed while it executes; in that case only the flag changes, and
    // Step calls Finish once control returns.
    if (!state.resuming && state.coroutine) {
        state.coroutine.destroy();
        state.coroutine = nullptr;
    }
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& s : mRoutines) {
        auto o = s->owner.lock();
        if (o.get() == &owner) Stop(*s);
    }
}

bool Scheduler::Ready(RoutineState& state, bool endOfFrame) {
    const WaitRequest& wait = state.coroutine.promise().wait;
    const Time& time = mEngine.GetTime();
    switch (wait.kind) {
        case WaitKind::None:
            return !endOfFrame;
        case WaitKind::Frame:
            return !endOfFrame && time.FrameCount() > state.startedFrame;
        case WaitKind::EndOfFrame:
            return endOfFrame;
        case WaitKind::Seconds:
            return !endOfFrame && time.NowPrecise() >= state.waitUntil;
        case WaitKind::RealSeconds:
            return !endOfFrame && time.RealNowPrecise() >= state.waitUntil;
        case WaitKind::Until:
            if (endOfFrame) return false;
            try {
                return !wait.condition || wait.condition();
            } catch (const std::exception& e) {
                Log::Error("Routine: wait condition failed: {0}", e.what());
                // The routine ends without another step, and Resume removes it at the end of the
                // pass.
                state.running = false;
                return false;
            }
        case WaitKind::Routine:
            return !endOfFrame && (!wait.routine || !wait.routine->running);
    }
    return false;
}

void Scheduler::ResumeFrame() {
    Resume(false);
}

void Scheduler::ResumeEndOfFrame() {
    Resume(true);
}

void Scheduler::Resume(bool endOfFrame) {
    // A step may start routines and so grow mRoutines, which would break iteration over it.
    // Routines started meanwhile are first checked in a later pass.
    auto snapshot = mRoutines;
    for (auto& s : snapshot) {
        if (!s->running) continue;
        auto owner = s->owner.lock();
        if (!owner || owner->IsDestroyed()) {
            Stop(*s);
            continue;
        }
        if (Ready(*s, endOfFrame)) Step(s);
    }
    std::erase_if(mRoutines, [](auto& s) { return !s->running; });
}

void Scheduler::Invoke(Component& owner, std::string_view name, float delay, float period,
                       std::function<void()> call) {
    auto timed = std::make_shared<TimedCall>();
    timed->owner = owner.weak_from_this();
    timed->ownerKey = &owner;
    timed->name = std::string(name);
    timed->due = mEngine.GetTime().NowPrecise() + std::max(0.0f, delay);
    timed->period = period;
    timed->call = std::move(call);
    mTimed.push_back(std::move(timed));
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& t : mTimed) {
        // Marked, not erased: RunTimedCalls may be working through a copy of the list that shares
        // these objects, and the mark reaches it there.
        if (t->ownerKey == &owner && t->name == name) t->cancelled = true;
    }
}

void Scheduler::CancelAllInvokes(const Component& owner) {
    for (auto& t : mTimed) {
        if (t->ownerKey == &owner) t->cancelled = true;
    }
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(mTimed.begin(), mTimed.end(), [&](auto& t) {
        return !t->cancelled && t->ownerKey == &owner && t->name == name && !t->owner.expired();
    });
}

void Scheduler::RunTimedCalls() {
    Time& time = mEngine.GetTime();
    const double now = time.NowPrecise();
    // Only calls that exist now take part; calls made during this pass run from the next frame.
    auto pass = mTimed;
    // Bounds the catch-up of very short periods; calls still due stay in mTimed for the next
    // RunTimedCalls.
    constexpr int kMaxCalls = 10000;
    for (int calls = 0; calls < kMaxCalls; ++calls) {
        std::shared_ptr<TimedCall> next;
        // The earliest due call goes first, and on a tie the one added first. With now at 1.0, A
        // due at 0.25 with period 0.25 runs for 0.25, 0.5, 0.75 and 1.0, and B due at 0.6 runs
        // between 0.5 and 0.75.
        for (auto& t : pass) {
            if (t->cancelled || t->due > now) continue;
            if (!next || t->due < next->due) next = t;
        }
        if (!next) break;
        auto owner = next->owner.lock();
        if (!owner || owner->IsDestroyed()) {
            next->cancelled = true;
            continue;
        }
        double scheduled = next->due;
        if (next->period > 0) {
            // Settled before the call, so a cancel made inside it holds. Adding to the due time,
            // not to `now`, keeps late frames from shifting the rhythm.
            next->due += next->period;
        } else {
            next->cancelled = true;
        }
        time.SetOverrideNow(scheduled);
        try {
            next->call();
        } catch (const std::exception& e) {
            Log::Error("{0}: timed call '{1}' failed: {2}", owner->ClassName(), next->name, e.what());
        }
        time.ClearOverrideNow();
    }
    std::erase_if(mTimed, [](auto& t) { return t->cancelled || t->owner.expired(); });

    const double real = time.RealNowPrecise();
    std::vector<RealCall> due;
    // Due entries leave mReal before the first of them runs, since a call may add new ones through
    // CallAfterRealSeconds. They run in the order they were added, not by due time.
    for (auto it = mReal.begin(); it != mReal.end();) {
        if (it->due <= real) {
            due.push_back(std::move(*it));
            it = mReal.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& r : due) {
        try {
            r.call();
        } catch (const std::exception& e) {
            Log::Error("Scheduler: delayed call failed: {0}", e.what());
        }
    }
}

std::size_t Scheduler::RoutineCount() const {
    // Stopped entries stay in the list until a Resume pass ends, so its size could count too many.
    return static_cast<std::size_t>(
        std::count_if(mRoutines.begin(), mRoutines.end(), [](auto& s) { return s->running; }));
}

void Scheduler::CallAfterRealSeconds(float seconds, std::function<void()> call) {
    mReal.push_back({mEngine.GetTime().RealNowPrecise() + std::max(0.0f, seconds), std::move(call)});
}

}  // namespace Brakk::Engine
