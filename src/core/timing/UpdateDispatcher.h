#pragma once
// Runs tasks and systems once a frame. Tasks scheduled or systems registered during a frame join from
// the next frame on; an error raised by one of them is logged and does not stop the others.

#include "core/timing/DeltaTime.h"

#include <list>
#include <memory>
#include <vector>

namespace Brakk::Platform::Timing {

class UpdateDispatcher : public IUpdateDispatcher,
                         public IUpdatableSystem,
                         public std::enable_shared_from_this<UpdateDispatcher> {
  public:
    // With `logNotUnregisteredSystems`, disposal logs the systems still registered.
    explicit UpdateDispatcher(bool logNotUnregisteredSystems);
    ~UpdateDispatcher() override;
    UpdateDispatcher(const UpdateDispatcher&) = delete;
    UpdateDispatcher& operator=(const UpdateDispatcher&) = delete;

    void Schedule(std::shared_ptr<IUpdatableTask> task) override;
    // A system may be registered more than once.
    void Register(std::shared_ptr<IUpdatableSystem> system) override;
    // Removes the first registration; an unknown system is ignored.
    void Unregister(const IUpdatableSystem* system) override;
    // A dispatcher updated inside this one's system pass.
    std::shared_ptr<IUpdateDispatcher> CreateChildDispatcher() override;
    virtual void Dispose();
    void Update(const IDeltaTime& delta) override;

    void LogNotUnregisteredSystems();
    bool IsDisposed() const { return mIsDisposed; }

  private:
    void ThrowIfDisposed() const;

    std::list<std::shared_ptr<IUpdatableTask>> mActiveTasks;
    std::vector<std::shared_ptr<IUpdatableTask>> mTasksToUpdate;
    std::vector<std::shared_ptr<IUpdatableTask>> mNewTasks;
    UpdateDispatcher* mParent = nullptr;
    std::vector<std::weak_ptr<UpdateDispatcher>> mChildren;  // to clear their parent when this one goes
    std::vector<std::shared_ptr<IUpdatableSystem>> mUpdatableSystems;
    std::vector<std::shared_ptr<IUpdatableSystem>> mSystemsToUpdate;
    bool mLogNotUnregisteredSystems;
    bool mIsDisposed = false;
};

}  // namespace Brakk::Platform::Timing
