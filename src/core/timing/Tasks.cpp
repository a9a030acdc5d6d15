/*
 * Advances tasks and wrapped systems by one frame for each Update call. The delay and waiting
 * tasks add up scaled time until a limit, then set mCompleted, which UpdateDispatcher reads
 * through Completed() to drop them. Callbacks are optional, so each is tested before it runs.
 */
#include "core/timing/Tasks.h"

#include "core/logging/Logger.h"

#include <fmt/format.h>

namespace Brakk::Platform::Timing {

void DelayTask::Update(const IDeltaTime& delta) {
    if (mCompleted) return;
    mElapsedTime += delta.ScaledDeltaTime();
    if (mElapsedTime >= mDelayInSeconds) Finish();
}

void DelayTask::Finish() {
    mCompleted = true;
    if (mCallback) mCallback();
}

std::string DelayTask::ToString() const {
    return fmt::format("{0}(delay: {1})", "DelayTask", mDelayInSeconds);
}

void DelayedAction::Finish() {
    if (mAction) mAction();
    mCompleted = true;
    if (mCallback) mCallback();
}

void UpdatableAction::Update(const IDeltaTime&) {
    if (mActionToUpdate) mActionToUpdate();
    if (mCallback) mCallback();
}

void WaitForCallbackTask::Update(const IDeltaTime& delta) {
    mTime += delta.ScaledDeltaTime();
    if (mTime >= mTimeOutInSeconds) {
        mCompleted = true;
        Logging::Logger::Default()->Error(mTimeOutMessage);
    }
    if (mCompleted && mCallback) {
        // The callback is moved out and mCallback emptied first, so it runs once; if it throws,
        // UpdateDispatcher, which runs Callback() after an error, finds none.
        auto callback = std::move(mCallback);
        mCallback = nullptr;
        callback();
    }
}

void UpdatableActionToUpdatableWrapper::Update(const IDeltaTime& delta) {
    if (mUpdateAction) mUpdateAction(TimeSpan(delta.ScaledDeltaTime()));
}

void UpdatableSytemExtensions::TimeSteppedUpdatableSystem::Update(const IDeltaTime& delta) {
    mTimeSinceLastUpdate += TimeSpan(delta.FixedDeltaTime());
    // With an interval of 0.5 s and fixed deltas of 0.25 s, the second call gathers 0.5 and still
    // waits; the third passes on 0.75 and restarts from 0.
    if (mTimeSinceLastUpdate <= mInterval) return;
    float gathered = static_cast<float>(mTimeSinceLastUpdate.count());
    mUpdatableSystem->Update(DeltaTime(gathered, gathered));
    mTimeSinceLastUpdate = TimeSpan(0);
}

}  // namespace Brakk::Platform::Timing
