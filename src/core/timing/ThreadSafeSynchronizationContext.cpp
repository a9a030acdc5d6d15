/*
 * Collects actions under a lock and runs them in batches on the thread that built the object. The
 * constructor stores that thread's id, Post appends to mFinishedActions, and Update compares ids
 * before it takes the whole list. An action therefore waits until the owning thread next calls
 * Update.
 */
#include "core/timing/ThreadSafeSynchronizationContext.h"

#include "core/logging/Logger.h"

#include <fmt/format.h>
#include <unistd.h>

namespace Brakk::Platform::Threading {

namespace {
std::int32_t CurrentThreadId() {
    return static_cast<std::int32_t>(gettid());
}
}  // namespace

ThreadSafeSynchronizationContext::ThreadSafeSynchronizationContext() : mCreationThreadId(CurrentThreadId()) {}

void ThreadSafeSynchronizationContext::Post(std::function<void()> action) {
    std::lock_guard lock(mLocker);
    mFinishedActions.push_back(std::move(action));
}

void ThreadSafeSynchronizationContext::Update() {
    if (!IsCurrentThreadMainThread()) {
        throw DispatchingThreadException(fmt::format(
            "Dispatch was called from a different thread [{0}] than the Dispatcher was created from [{1}].",
            CurrentThreadId(), mCreationThreadId));
    }
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(mLocker);
        // Swapping empties the shared list in one short locked step. An action that calls Post
        // while the batch runs does not block on mLocker; its new action lands in mFinishedActions
        // and runs at the next Update.
        actions.swap(mFinishedActions);
    }
    for (auto& action : actions) {
        try {
            if (action) action();
        } catch (const std::exception& error) {
            Logging::Logger::Default()->Error("{0}: a posted action failed.\n{1}", ToString(),
                                              Core::ErrorText(error));
        }
    }
}

bool ThreadSafeSynchronizationContext::IsCurrentThreadMainThread() const {
    return CurrentThreadId() == mCreationThreadId;
}

std::string ThreadSafeSynchronizationContext::ToString() const {
    return fmt::format("ThreadSafeSynchronizationContext [{0}]", mCreationThreadId);
}

}  // namespace Brakk::Platform::Threading
