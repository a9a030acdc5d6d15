#pragma once
// The task kinds of the update dispatcher and the wrappers that turn other things into systems.

#include "core/timing/DeltaTime.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Brakk::Platform::Timing {

using TimeSpan = std::chrono::duration<double>;

// Waits a delay of scaled time, then finishes and runs its callback.
class DelayTask : public IUpdatableTask {
  public:
    explicit DelayTask(float delayInSeconds) : mDelayInSeconds(delayInSeconds) {}

    bool Completed() const override { return mCompleted; }
    const std::function<void()>& Callback() const override { return mCallback; }
    void SetCallback(std::function<void()> callback) override { mCallback = std::move(callback); }
    void Update(const IDeltaTime& delta) override;
    // Marks it completed without running its callback.
    void Abort() { mCompleted = true; }
    std::string ToString() const;

  protected:
    virtual void Finish();

    float mDelayInSeconds;
    float mElapsedTime = 0;
    bool mCompleted = false;
    std::function<void()> mCallback;
};

// Runs its action when the delay has passed, before the callback.
class DelayedAction : public DelayTask {
  public:
    DelayedAction(float delayInSeconds, std::function<void()> action)
        : DelayTask(delayInSeconds), mAction(std::move(action)) {}

  protected:
    void Finish() override;

  private:
    std::function<void()> mAction;
};

// Runs its action every frame; never completes.
class UpdatableAction : public IUpdatableTask {
  public:
    explicit UpdatableAction(std::function<void()> actionToUpdate)
        : mActionToUpdate(std::move(actionToUpdate)) {}

    bool Completed() const override { return false; }
    const std::function<void()>& Callback() const override { return mCallback; }
    void SetCallback(std::function<void()> callback) override { mCallback = std::move(callback); }
    void Update(const IDeltaTime& delta) override;

  private:
    std::function<void()> mActionToUpdate;
    std::function<void()> mCallback;
};

// Waits until Finish() or until the time-out (scaled seconds), which logs its message as an error.
class WaitForCallbackTask : public IUpdatableTask {
  public:
    WaitForCallbackTask(float timeOutInSeconds, std::string timeOutMessage)
        : mTimeOutInSeconds(timeOutInSeconds), mTimeOutMessage(std::move(timeOutMessage)) {}

    bool Completed() const override { return mCompleted; }
    const std::function<void()>& Callback() const override { return mCallback; }
    void SetCallback(std::function<void()> callback) override { mCallback = std::move(callback); }
    void Update(const IDeltaTime& delta) override;
    void Finish() { mCompleted = true; }

  private:
    float mTimeOutInSeconds;
    std::string mTimeOutMessage;
    float mTime = 0;
    bool mCompleted = false;
    std::function<void()> mCallback;
};

// A system made of a function of the frame's scaled time.
class UpdatableActionToUpdatableWrapper : public IUpdatableSystem {
  public:
    explicit UpdatableActionToUpdatableWrapper(std::function<void(TimeSpan)> updateAction)
        : mUpdateAction(std::move(updateAction)) {}
    void Update(const IDeltaTime& delta) override;

  private:
    std::function<void(TimeSpan)> mUpdateAction;
};

class UpdatableSytemExtensions {
  public:
    // Updates the wrapped system only once strictly more than `mInterval` of real time has gathered, with
    // both deltas set to the gathered time; the surplus is dropped.
    class TimeSteppedUpdatableSystem : public IUpdatableSystem {
      public:
        TimeSteppedUpdatableSystem(std::shared_ptr<IUpdatableSystem> system, TimeSpan interval)
            : mInterval(interval), mUpdatableSystem(std::move(system)) {}
        void Update(const IDeltaTime& delta) override;

      private:
        TimeSpan mInterval;
        std::shared_ptr<IUpdatableSystem> mUpdatableSystem;
        TimeSpan mTimeSinceLastUpdate{0};
    };

    static std::shared_ptr<TimeSteppedUpdatableSystem> WithInterval(std::shared_ptr<IUpdatableSystem> system,
                                                                    TimeSpan timeSpan) {
        return std::make_shared<TimeSteppedUpdatableSystem>(std::move(system), timeSpan);
    }
};

}  // namespace Brakk::Platform::Timing
