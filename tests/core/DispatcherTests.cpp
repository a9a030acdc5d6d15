/*
 * Exercises the frame-driven scheduler, its tasks and systems, the clock types and the queue that
 * carries actions over to one thread. Time passes through the DeltaTime values handed to Update,
 * so the tests choose each step and need no waiting. An update runs the tasks first and the
 * registered systems after them, and a failure in one is logged without stopping the others. The
 * log capture and the current time provider are process-wide, which is why the tests install or
 * reset them explicitly.
 */
#include "core/logging/Logger.h"
#include "core/timing/Tasks.h"
#include "core/timing/ThreadSafeSynchronizationContext.h"
#include "core/timing/TimeProvider.h"
#include "core/timing/UpdateDispatcher.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Brakk::Platform::Timing;
using Brakk::Engine::LogRecord;

namespace {
// Collects the texts of error records and ignores other levels. The sink holds a pointer to this
// object, so an instance must stay where it was built and must not be copied or moved.
struct LogCapture {
    Brakk::Engine::Log log;
    std::vector<std::string> errors;
    LogCapture() {
        log.SetEcho(false);
        log.AddSink([this](const LogRecord& r) {
            if (r.level == Brakk::Engine::LogLevel::Error) errors.push_back(r.text);
        });
        log.Install();
    }
};

struct CountingSystem : IUpdatableSystem {
    int updates = 0;
    float lastScaled = 0, lastFixed = 0;
    void Update(const IDeltaTime& d) override {
        ++updates;
        lastScaled = d.ScaledDeltaTime();
        lastFixed = d.FixedDeltaTime();
    }
};
struct FailingSystem : IUpdatableSystem {
    void Update(const IDeltaTime&) override { throw Brakk::Core::InvalidOperationException("system broke"); }
};
// Update throws before any time is gathered, so the 10 second delay is never worked off and the
// task does not complete.
struct FailingTask : DelayTask {
    FailingTask() : DelayTask(10) {}
    void Update(const IDeltaTime&) override { throw Brakk::Core::InvalidOperationException("task broke"); }
};
}  // namespace

TEST(UpdateDispatcher, TasksJoinNextFrameAndFinishOnTheirDelay) {
    UpdateDispatcher dispatcher(false);
    DeltaTime frame(0.2f, 0.2f);
    // Shared by all callbacks, so their sequence across tasks and frames can be compared.
    std::vector<std::string> order;
    auto delay = std::make_shared<DelayTask>(0.5f);
    delay->SetCallback([&] { order.push_back("delay done"); });
    dispatcher.Schedule(delay);
    auto spawner = std::make_shared<DelayedAction>(0, [&] {
        order.push_back("action");
        auto inner = std::make_shared<DelayedAction>(0, [&] { order.push_back("inner"); });
        // Scheduled while the dispatcher is in the middle of Update. The new task waits for the
        // next frame even though its delay is 0, so "inner" is missing from the first result.
        dispatcher.Schedule(inner);
    });
    spawner->SetCallback([&] { order.push_back("callback"); });
    dispatcher.Schedule(spawner);

    dispatcher.Update(frame);
    // The action itself comes before the completion callback of the same task. The 0.5 s task has
    // gathered 0.2 s here and 0.4 s after the next update.
    EXPECT_EQ(order, (std::vector<std::string>{"action", "callback"}));
    dispatcher.Update(frame);
    EXPECT_EQ(order.back(), "inner");
    EXPECT_FALSE(delay->Completed());
    dispatcher.Update(frame);  // 0.6 s gathered
    EXPECT_TRUE(delay->Completed());
    EXPECT_EQ(order.back(), "delay done");

    auto aborted = std::make_shared<DelayTask>(0);
    bool ran = false;
    aborted->SetCallback([&] { ran = true; });
    // A task aborted before it is scheduled is accepted by Schedule, but its callback does not
    // run, though a delay of 0 would otherwise finish it on the first update.
    aborted->Abort();
    dispatcher.Schedule(aborted);
    dispatcher.Update(frame);
    EXPECT_FALSE(ran);
    EXPECT_EQ(DelayTask(0.5f).ToString(), "DelayTask(delay: 0.5)");
}

TEST(UpdateDispatcher, ErrorsAreLoggedAndTheFrameGoesOn) {
    LogCapture capture;
    UpdateDispatcher dispatcher(true);
    auto task = std::make_shared<FailingTask>();
    int callbacks = 0;
    task->SetCallback([&] { ++callbacks; });
    dispatcher.Schedule(task);
    auto counting = std::make_shared<CountingSystem>();
    // Registered ahead of the counting system, so the latter is reached only if the loop survives
    // the exception.
    dispatcher.Register(std::make_shared<FailingSystem>());
    dispatcher.Register(counting);
    dispatcher.Update(DeltaTime(0.1f, 0.1f));
    dispatcher.Update(DeltaTime(0.1f, 0.1f));
    // The callback runs after each failed update too, hence one call per frame.
    EXPECT_EQ(callbacks, 2);  // the failing task stays active
    EXPECT_EQ(counting->updates, 2);
    // Two frames with two failures each, the task's before the system's, so index 0 is the task
    // and index 1 the system of the first frame.
    ASSERT_EQ(capture.errors.size(), 4u);
    // rfind with position 0 is a prefix test: whatever follows the exception message is left open.
    EXPECT_EQ(capture.errors[0].rfind(
                  "An error occurred while updating an updatable task of type 'FailingTask'.\r\n"
                  "InvalidOperationException: task broke",
                  0),
              0u);
    EXPECT_NE(capture.errors[1].find("updatable system of type 'FailingSystem'"), std::string::npos);

    // Dispose reports the systems still registered as one further error, in the order of
    // registration. Afterwards new work is refused with an exception, while Update may still be
    // called.
    dispatcher.Dispose();
    ASSERT_EQ(capture.errors.size(), 5u);
    EXPECT_EQ(capture.errors[4],
              "UpdateDispatcher.LogNotUnregisteredSystems():\nFailingSystem\nCountingSystem\n");
    EXPECT_THROW(dispatcher.Schedule(std::make_shared<DelayTask>(1)), Brakk::Core::ObjectDisposedException);
    EXPECT_THROW(dispatcher.CreateChildDispatcher(), Brakk::Core::ObjectDisposedException);
    EXPECT_NO_THROW(dispatcher.Update(DeltaTime(0.1f, 0.1f)));
}

TEST(UpdateDispatcher, ChildRunsInParentsSystemPassAndLeavesOnDispose) {
    auto parent = std::make_shared<UpdateDispatcher>(false);
    auto child = parent->CreateChildDispatcher();
    bool ran = false;
    child->Schedule(std::make_shared<DelayedAction>(0, [&] { ran = true; }));
    // Updating the parent is enough: the child gets its time from there, and a task scheduled
    // before this update already runs in it.
    parent->Update(DeltaTime(0.1f, 0.1f));
    EXPECT_TRUE(ran);
    auto counting = std::make_shared<CountingSystem>();
    child->Register(counting);
    // The child is handed out as an interface, so it is cast back to reach Dispose. Its system
    // then gets no updates, although it was never unregistered.
    std::static_pointer_cast<UpdateDispatcher>(child)->Dispose();
    parent->Update(DeltaTime(0.1f, 0.1f));
    EXPECT_EQ(counting->updates, 0);
}

TEST(UpdateDispatcher, WaitForCallbackTaskTimesOutWithItsMessage) {
    LogCapture capture;
    UpdateDispatcher dispatcher(false);
    auto waiting = std::make_shared<WaitForCallbackTask>(0.3f, "sign-in took too long");
    int callbacks = 0;
    waiting->SetCallback([&] { ++callbacks; });
    dispatcher.Schedule(waiting);
    // The limit of 0.3 s is passed on the second update, at 0.4 s. The two further updates show
    // that the timeout fires once and the task is gone.
    for (int i = 0; i < 4; ++i) dispatcher.Update(DeltaTime(0.2f, 0.2f));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(capture.errors, std::vector<std::string>{"sign-in took too long"});
}

TEST(TimeSteppedSystem, UpdatesOnlyPastTheInterval) {
    auto counting = std::make_shared<CountingSystem>();
    auto stepped = UpdatableSytemExtensions::WithInterval(counting, TimeSpan(1.0));
    for (int i = 0; i < 2; ++i) stepped->Update(DeltaTime(0.5f, 0.5f));
    EXPECT_EQ(counting->updates, 0);  // exactly 1 s is not more than the interval
    // The third step brings the sum to 1.5 s. The wrapped system gets that whole sum as its delta,
    // scaled and fixed alike, so no time is lost between its updates.
    stepped->Update(DeltaTime(0.5f, 0.5f));
    EXPECT_EQ(counting->updates, 1);
    EXPECT_FLOAT_EQ(counting->lastScaled, 1.5f);
    EXPECT_FLOAT_EQ(counting->lastFixed, 1.5f);
}

TEST(DeltaTime, EqualityAndHash) {
    // Made from scaled time alone, the fixed part is set to -1.
    EXPECT_EQ(DeltaTime::FromScaledTime(0.02f), DeltaTime(0.02f, -1));
    // 0.0 and -0.0 compare equal, so their hashes have to be equal as well, or hashed containers
    // would treat equal keys as different.
    EXPECT_EQ(DeltaTime(0.0f, -0.0f).GetHashCode(), DeltaTime(-0.0f, 0.0f).GetHashCode());
    DeltaTime nan(std::nanf(""), 1);
    EXPECT_TRUE(nan.Equals(&nan));
    // Differs from plain float comparison, where NaN is unequal to itself. Two separate NaN deltas
    // with the same fixed part count as equal here.
    EXPECT_TRUE(nan == DeltaTime(std::nanf(""), 1));
    EXPECT_FALSE(DeltaTime(1, 2).Equals(nullptr));
    EXPECT_EQ(std::hash<DeltaTime>{}(DeltaTime(3, 4)), std::hash<DeltaTime>{}(DeltaTime(3, 4)));
}

TEST(TimeProvider, ServerSyncedClockAndReplacement) {
    using namespace Brakk::Platform::Time;
    auto synced = std::make_shared<ServerSyncedTimeProvider>();
    // The server time lies 60 s ahead, so the provider must keep that offset and add it to the
    // running clock. The tolerance of 1 s covers the time between the two clock readings.
    synced->SyncWithServer(std::chrono::system_clock::now() + std::chrono::seconds(60));
    ATimeProvider::SetCurrent(synced);
    auto ahead = ATimeProvider::Current().UtcNow() - std::chrono::system_clock::now();
    EXPECT_NEAR(std::chrono::duration<double>(ahead).count(), 60, 1);
    EXPECT_THROW(ATimeProvider::SetCurrent(nullptr), Brakk::Core::ArgumentNullException);
    // The current provider is shared by the whole process, so the shifted clock has to be taken
    // out again.
    ATimeProvider::ResetToDefault();
    auto now = ATimeProvider::Current().UtcNow() - std::chrono::system_clock::now();
    EXPECT_NEAR(std::chrono::duration<double>(now).count(), 0, 1);
}

TEST(SynchronizationContext, RunsPostedActionsOnTheCreatingThreadOnly) {
    // Belongs to the thread that constructs it, here the test's own: that one may call Update,
    // while Post is open to others.
    Brakk::Platform::Threading::ThreadSafeSynchronizationContext context;
    std::vector<int> ran;
    std::thread poster([&] {
        context.Post([&] { ran.push_back(1); });
        context.Post([&] { ran.push_back(2); });
    });
    // Joining first makes sure both actions are queued, in their order, before anyone tries to run
    // them.
    poster.join();
    bool refused = false;
    // The exception has to be caught inside the thread function, as one that leaves it would end
    // the process.
    std::thread other([&] {
        try {
            context.Update();
        } catch (
            const Brakk::Platform::Threading::ThreadSafeSynchronizationContext::DispatchingThreadException&
                e) {
            refused = std::string(e.what()).find("Dispatch was called from a different thread") == 0;
        }
    });
    other.join();
    EXPECT_TRUE(refused);
    // The refusal comes before any action runs, so the queue is still complete for the update
    // below.
    EXPECT_TRUE(ran.empty());
    context.Update();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}
