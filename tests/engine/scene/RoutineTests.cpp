/*
 * Drives routines and timed calls through an engine on a virtual clock of 10 frames a second, so
 * that the frame in which each goes on can be worked out. A routine started on the fixture's host
 * runs to its first wait at once; after that it moves on as Frames runs the engine. Routines
 * report through vectors and flags passed by reference, which the tests compare after a known
 * number of frames. The last tests do the same with named and delayed calls.
 */
#include "engine/scene/Engine.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Brakk::Engine;

namespace {

class Host : public Component {};

struct RoutineFixture : ::testing::Test {
    Engine engine{EngineOptions{.virtualClock = true, .virtualFrameRate = 10}};
    Host* host = nullptr;
    std::vector<std::string> log;
    RoutineFixture() {
        engine.GetLog().SetEcho(false);
        host = engine.CreateNode("host")->AddComponent<Host>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("first");
    co_await NextFrame();
    log.push_back("frame");
    co_await WaitSeconds(0.25f);
    log.push_back("seconds");
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child begins");
    co_await NextFrame();
    log.push_back("child ends");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent begins");
    co_await Child(log);
    log.push_back("parent goes on");
}

Routine Throws(std::vector<std::string>& log) {
    log.push_back("before");
    co_await NextFrame();
    // The wait above makes this throw happen while a frame runs, not inside StartRoutine.
    throw std::runtime_error("boom");
}

}  // namespace

TEST_F(RoutineFixture, FirstStepRunsInsideStartThenWaitsForFramesAndSeconds) {
    RoutineHandle r = host->StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(r.IsRunning());
    Frames(1);
    EXPECT_EQ(log.back(), "frame");
    Frames(2);  // 0.2 s of 0.25
    EXPECT_EQ(log.back(), "frame");
    // The wait began at 0.1 s, so it is due at 0.35 s: the frames at 0.2 and 0.3 s are too early,
    // the one at 0.4 s ends it.
    Frames(1);
    EXPECT_EQ(log.back(), "seconds");
    EXPECT_FALSE(r.IsRunning());
}

TEST_F(RoutineFixture, ScaledWaitsStandStillAtTimeScaleZeroButRealOnesGoOn) {
    bool scaled = false, real = false;
    // The flag is a parameter, not a capture: a coroutine keeps its parameters in its own frame,
    // while captures would live in the lambda object, which is gone when this statement ends.
    host->StartRoutine([](bool& done) -> Routine {
        co_await WaitSeconds(0.1f);
        done = true;
    }(scaled));
    host->StartRoutine([](bool& done) -> Routine {
        co_await WaitRealSeconds(0.1f);
        done = true;
    }(real));
    engine.GetTime().SetScale(0);
    Frames(5);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    engine.GetTime().SetScale(1);
    Frames(2);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineFixture, AwaitingAChildGoesOnInTheFrameTheChildEnds) {
    host->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    Frames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent goes on"}));
}

TEST_F(RoutineFixture, StoppedOrOrphanedRoutinesEndAndAnExceptionEndsOnlyItsRoutine) {
    RoutineHandle stopped = host->StartRoutine(Steps(log));
    stopped.Stop();
    EXPECT_FALSE(stopped.IsRunning());

    std::vector<std::string> other;
    RoutineHandle survivor = host->StartRoutine(Steps(other));
    RoutineHandle thrower = host->StartRoutine(Throws(log));
    Frames(1);
    EXPECT_FALSE(thrower.IsRunning());
    EXPECT_EQ(engine.GetLog().ErrorCount(), 1);
    EXPECT_TRUE(survivor.IsRunning());

    // Deactivating the owner's node ends its routines; destroying it too.
    host->GetNode().SetActive(false);
    // No frame runs in between: the routine has already ended when SetActive returns.
    EXPECT_FALSE(survivor.IsRunning());
    host->GetNode().SetActive(true);
    RoutineHandle last = host->StartRoutine(Steps(other));
    // The host goes with its node, so from here on only the handle and the scheduler are asked.
    engine.Destroy(&host->GetNode());
    Frames(1);
    EXPECT_FALSE(last.IsRunning());
    EXPECT_EQ(engine.GetScheduler().RoutineCount(), 0u);
}

TEST_F(RoutineFixture, WaitUntilChecksItsConditionEachFrame) {
    int counter = 0;
    bool done = false;
    host->StartRoutine([](int& c, bool& d) -> Routine {
        co_await WaitUntil([&c] { return c >= 3; });
        d = true;
    }(counter, done));
    for (int i = 0; i < 3; ++i) {
        // The counter is 1, 2 and 3 in the three frames, so the flag must still be unset at the
        // top of each pass and is set by the last frame.
        EXPECT_FALSE(done);
        ++counter;
        Frames(1);
    }
    EXPECT_TRUE(done);
}

TEST_F(RoutineFixture, ARepeatingCallCatchesUpAndSeesItsScheduledTime) {
    std::vector<float> times;
    // 10 frames a second and a call every 0.04 s: some frames call it three times.
    host->InvokeRepeating("tick", 0, 0.04f, [&] { times.push_back(engine.GetTime().Now()); });
    Frames(2);
    // Two frames reach 0.2 s, which covers the calls at 0, 0.04, 0.08, 0.12 and 0.16 s. A sixth
    // falls right on 0.2 s, where float rounding may decide, so the count is only a lower bound.
    ASSERT_GE(times.size(), 5u);
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], 0.04f * static_cast<float>(i), 1e-5f);
    EXPECT_TRUE(host->IsInvoking("tick"));
    host->CancelInvoke("tick");
    auto count = times.size();
    Frames(2);
    EXPECT_EQ(times.size(), count);
    EXPECT_FALSE(host->IsInvoking("tick"));
}

TEST_F(RoutineFixture, ATimedCallThatThrowsIsLoggedAndTheOthersRun) {
    bool ran = false;
    // Both calls have the same delay and fall due in the one frame below, with the throwing one
    // registered first.
    host->Invoke("bad", 0.05f, [] { throw std::runtime_error("bad"); });
    host->Invoke("good", 0.05f, [&] { ran = true; });
    Frames(1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(engine.GetLog().ErrorCount(), 1);
}

TEST_F(RoutineFixture, RealTimeDelayedCallsIgnoreTheTimeScale) {
    bool ran = false;
    engine.GetTime().SetScale(0);
    engine.GetScheduler().CallAfterRealSeconds(0.15f, [&] { ran = true; });
    Frames(1);
    EXPECT_FALSE(ran);
    Frames(1);
    EXPECT_TRUE(ran);
}
