#pragma once
// A queue of actions that any thread posts and the creating thread runs, for handing work over to the
// main thread.

#include "core/Exception.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Brakk::Platform::Threading {

class ISynchronizationContext {
  public:
    virtual ~ISynchronizationContext() = default;
    virtual void Post(std::function<void()> action) = 0;
    virtual void Update() = 0;
};

class ThreadSafeSynchronizationContext : public ISynchronizationContext {
  public:
    BRAKK_DECLARE_EXCEPTION(DispatchingThreadException, ::Brakk::Core::Exception);

    ThreadSafeSynchronizationContext();

    // From any thread.
    void Post(std::function<void()> action) override;
    // On the creating thread only: runs the posted actions in posting order, outside the lock. An action
    // that raises an error is logged and the others still run.
    void Update() override;
    bool IsCurrentThreadMainThread() const;
    std::string ToString() const;

  private:
    std::vector<std::function<void()>> mFinishedActions;
    std::mutex mLocker;
    std::int32_t mCreationThreadId;
};

}  // namespace Brakk::Platform::Threading
