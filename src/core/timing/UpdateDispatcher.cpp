/*
 * Drives one frame in two passes, first the tasks and then the systems, each over a snapshot so
 * that the lists may change while it runs. Schedule puts tasks in mNewTasks, Update moves them to
 * mActiveTasks, and they leave once Completed() answers true. Child dispatchers are registered as
 * systems of their parent, so updating the parent reaches them in its system pass. After Dispose,
 * Schedule and Register raise ObjectDisposedException.
 */
#include "core/timing/UpdateDispatcher.h"

#include "core/Exception.h"
#include "core/TypeName.h"
#include "core/logging/Logger.h"

#include <algorithm>
#include <array>

namespace Brakk::Platform::Timing {

using Logging::Logger;

namespace {
// The short name of the object's own (most derived) type.
template <class T>
std::string TypeNameOf(const T& object) {
    return Core::ShortTypeName(typeid(object));
}
}  // namespace

UpdateDispatcher::UpdateDispatcher(bool logNotUnregisteredSystems)
    : mLogNotUnregisteredSystems(logNotUnregisteredSystems) {}

UpdateDispatcher::~UpdateDispatcher() {
    // mParent is a plain pointer, so living children must forget this object before it goes, or
    // their own Dispose or destructor would follow it into freed memory.
    for (auto& weak : mChildren) {
        if (auto child = weak.lock()) child->mParent = nullptr;
    }
    if (mParent) {
        std::erase_if(mParent->mChildren, [this](const std::weak_ptr<UpdateDispatcher>& c) {
            return c.expired() || c.lock().get() == this;
        });
    }
}

void UpdateDispatcher::ThrowIfDisposed() const {
    if (mIsDisposed) throw Core::ObjectDisposedException("UpdateDispatcher");
}

void UpdateDispatcher::Schedule(std::shared_ptr<IUpdatableTask> task) {
    ThrowIfDisposed();
    mNewTasks.push_back(std::move(task));
}

void UpdateDispatcher::Register(std::shared_ptr<IUpdatableSystem> system) {
    ThrowIfDisposed();
    mUpdatableSystems.push_back(std::move(system));
}

void UpdateDispatcher::Unregister(const IUpdatableSystem* system) {
    auto it = std::find_if(mUpdatableSystems.begin(), mUpdatableSystems.end(),
                           [system](const auto& s) { return s.get() == system; });
    if (it != mUpdatableSystems.end()) mUpdatableSystems.erase(it);
}

std::shared_ptr<IUpdateDispatcher> UpdateDispatcher::CreateChildDispatcher() {
    auto child = std::make_shared<UpdateDispatcher>(mLogNotUnregisteredSystems);
    child->mParent = this;
    std::erase_if(mChildren, [](const auto& c) { return c.expired(); });
    // This weak pointer does not keep the child alive; the registration as a system does, until
    // the child is disposed or unregistered.
    mChildren.push_back(child);
    Register(child);
    return child;
}

void UpdateDispatcher::Dispose() {
    if (mIsDisposed) return;
    if (mParent) {
        mParent->Unregister(this);
        mParent = nullptr;
    }
    mNewTasks.clear();
    mActiveTasks.clear();
    // Must come before the clear, since it names the systems still in the list.
    if (mLogNotUnregisteredSystems) LogNotUnregisteredSystems();
    mUpdatableSystems.clear();
    mIsDisposed = true;
}

void UpdateDispatcher::Update(const IDeltaTime& delta) {
    for (auto& task : mNewTasks) mActiveTasks.push_back(std::move(task));
    mNewTasks.clear();

    mTasksToUpdate.assign(mActiveTasks.begin(), mActiveTasks.end());
    for (auto& task : mTasksToUpdate) {
        try {
            task->Update(delta);
        } catch (const std::exception& error) {
            Logger::Default()->Error(
                "An error occurred while updating an updatable task of type '{0}'.\r\n{1}", TypeNameOf(*task),
                Core::ErrorText(error));
            // A failed task still runs its callback, if it has one, but only Completed() removes
            // it, so one that has not completed is updated again next frame.
            if (task->Callback()) task->Callback()();
        }
        if (task->Completed()) {
            // The task may already be gone, as a Dispose called from a task clears mActiveTasks.
            auto it = std::find(mActiveTasks.begin(), mActiveTasks.end(), task);
            if (it != mActiveTasks.end()) mActiveTasks.erase(it);
        }
    }
    mTasksToUpdate.clear();

    // Taken after the task pass, so a system registered by a task is updated in this same frame,
    // while one registered by a system waits for the next.
    mSystemsToUpdate.assign(mUpdatableSystems.begin(), mUpdatableSystems.end());
    for (auto& system : mSystemsToUpdate) {
        try {
            system->Update(delta);
        } catch (const std::exception& error) {
            Logger::Default()->Error(
                "An error occurred while updating an updatable system of type '{0}'.\r\n{1}",
                TypeNameOf(*system), Core::ErrorText(error));
        }
    }
    mSystemsToUpdate.clear();
}

void UpdateDispatcher::LogNotUnregisteredSystems() {
    if (mUpdatableSystems.empty()) return;
    std::string names;
    for (auto& system : mUpdatableSystems) names += TypeNameOf(*system) + "\n";
    // The finished text goes out as a message of its own, so it passes the safe formatting once more.
    std::string text = Core::FormatComposite(
        "{0}.{1}():\n{2}",
        std::array<std::string, 3>{"UpdateDispatcher", "LogNotUnregisteredSystems", names}.data(), 3);
    Logger::Default()->Error(text);
}

}  // namespace Brakk::Platform::Timing
