/*
 * Spreads resource loads over frames and loads scenes out of bundles. LoadResourceAsync queues an
 * operation, and a routine on the framework's node works the queue off each frame until a time
 * limit is reached, marking each operation done. The limit is kept by TimeLimiter, whose own
 * thread sleeps for the allotted time and then changes a state. Scene references go from GUID to
 * path to bundle and hold a reference on the bundle while the scene loads.
 */
#include "online/content/ResourceUtil.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "online/bridge/Framework.h"
#include "online/content/RuntimeSettings.h"

#include <chrono>

namespace Brakk::Vusk {

TimeLimiter::TimeLimiter(float limitMilliseconds) : mLimitMilliseconds(limitMilliseconds) {
    ContentManagement::RuntimeUtil::Quitting().Add(this, 0, [this] { Dispose(); });
    // Started last, once the members that Loop uses have been set up.
    mThread = std::thread([this] { Loop(); });
}

TimeLimiter::~TimeLimiter() {
    Dispose();
    // A joinable std::thread must not be destroyed. Signal does not cut short a sleep in progress,
    // so this can block for the rest of it.
    if (mThread.joinable()) mThread.join();
}

void TimeLimiter::StartTimer() {
    // Set before the signal; the other way round, a short sleep could finish first and its WAITING
    // would be overwritten by RUNNING.
    mState = State::RUNNING;
    Signal();
}

void TimeLimiter::StartTimer(float limitMilliseconds) {
    mLimitMilliseconds = limitMilliseconds;
    StartTimer();
}

void TimeLimiter::Signal() {
    {
        std::lock_guard lock(mEventLock);
        // A flag and not a count: two signals before the thread wakes make one round. Setting it
        // under the lock keeps the waiting thread from missing it.
        mSignalled = true;
    }
    mEvent.notify_one();
}

void TimeLimiter::Dispose() {
    // Quitting and the destructor can both get here; the exchange lets just the first go on, and
    // sets the flag before Signal wakes the thread to see it.
    if (mDisposed.exchange(true)) return;
    ContentManagement::RuntimeUtil::Quitting().Remove(this, 0);
    Signal();
}

void TimeLimiter::Loop() {
    while (true) {
        {
            std::unique_lock lock(mEventLock);
            mEvent.wait(lock, [this] { return mSignalled; });
            // Cleared before the sleep, so a signal that arrives during it starts another round.
            mSignalled = false;
        }
        if (mDisposed) break;
        int sleep = SleepMilliseconds();
        if (sleep > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(sleep));
        } else {
            std::this_thread::yield();
        }
        // Checked again because disposal may have come during the sleep.
        if (mDisposed) break;
        mState = State::WAITING;
    }
    mState = State::DISPOSED;
}

}  // namespace Brakk::Vusk

namespace Brakk::Vusk::ContentManagement::AssetBundles {

namespace {

using Handle = std::shared_ptr<AsyncOp<std::shared_ptr<BundleObject>>>;

struct Operation {
    Handle AsyncOperation;
    std::string ResourcePath;
    std::optional<std::string> Extension;
};

// The queue of asynchronous loads and its per-frame routine.
struct AsyncLoadManager {
    std::deque<Operation> pendingOperations;
    std::unique_ptr<TimeLimiter> limiter;
    bool disposed = false;

    void Dispose() {
        disposed = true;
        if (limiter) limiter->Dispose();
    }
};

std::shared_ptr<AsyncLoadManager>& Manager() {
    static std::shared_ptr<AsyncLoadManager> manager;
    return manager;
}

// Holds the manager by value, so after DisposeQueue lets go it stays alive until this loop sees
// the disposed flag and ends.
Engine::Routine ManagementRoutine(std::shared_ptr<AsyncLoadManager> manager) {
    while (!manager->disposed) {
        if (!manager->pendingOperations.empty()) {
            manager->limiter->StartTimer(ResourceUtil::AsyncLoadTimeLimit);
            // Under the virtual clock a frame has no wall-clock budget: it works off the whole queue,
            // so that a scripted run does not depend on the speed of the machine.
            const Engine::Engine* engine = Engine::Engine::Current();
            const bool unbudgeted = engine && engine->UsesVirtualClock();
            // Checked between loads, not during one: with a limit of 10 ms and loads of 4 ms, the
            // third starts at about 8, ends near 12, and the fourth waits for a later frame.
            while ((unbudgeted || !manager->limiter->LimitReached()) && !manager->pendingOperations.empty()) {
                Operation operation = std::move(manager->pendingOperations.front());
                // Off the queue before loading, so a failing load is not tried again.
                manager->pendingOperations.pop_front();
                // A load that fails ends only itself, without a result.
                try {
                    operation.AsyncOperation->Result = AssetBundleManager::LoadResource<BundleObject>(
                        operation.ResourcePath, operation.Extension, std::nullopt);
                } catch (const std::exception& e) {
                    Engine::Log::Error("ResourceUtil: loading '{0}' failed: {1}", operation.ResourcePath,
                                       e.what());
                    // An empty result makes Value return a null pointer.
                    operation.AsyncOperation->Result.reset();
                }
                // Set after the result on both paths, so a waiter that sees it can read the final
                // outcome.
                operation.AsyncOperation->IsDone = true;
            }
            if (!manager->limiter->LimitReached()) manager->limiter->Reset();
        }
        co_await Engine::NextFrame();
    }
}

// The operation owns this routine, so the routine holds it weakly: a strong hold would keep both alive.
Engine::Routine WaitUntilDone(std::weak_ptr<AsyncOp<std::shared_ptr<BundleObject>>> weak) {
    for (;;) {
        {
            // The inner scope drops this strong handle before the suspension; held across it, the
            // operation and its routine would own each other.
            Handle op = weak.lock();
            if (!op || op->IsDone) co_return;
        }
        co_await Engine::NextFrame();
    }
}

}  // namespace

Engine::Scene* ResourceUtil::LoadScene(const std::string& name, Engine::LoadMode mode) {
    Engine::Engine* engine = Engine::Engine::Current();
    return engine ? engine->Scenes().Load(name, mode) : nullptr;
}

std::shared_ptr<Engine::SceneOperation> ResourceUtil::LoadSceneAsync(const std::string& name,
                                                                     Engine::LoadMode mode) {
    Engine::Engine* engine = Engine::Engine::Current();
    return engine ? engine->Scenes().LoadAsync(name, mode) : nullptr;
}

std::shared_ptr<AsyncOp<std::shared_ptr<BundleObject>>> ResourceUtil::LoadResourceAsync(
    std::string path, std::optional<std::string> extension) {
    auto& manager = Manager();
    if (!manager || manager->disposed) {
        Engine::Node* node = Framework::GetGameObject();
        Engine::Component* host =
            node && !node->Components().empty() ? node->Components().front().get() : nullptr;
        // Thrown before a manager is made, so a later call can still set up the queue.
        if (!host) throw std::logic_error("ResourceUtil: the framework must be started before queued loads");
        manager = std::make_shared<AsyncLoadManager>();
        // The quit handler holds it weakly so that the handler list does not keep the manager
        // alive.
        std::weak_ptr<AsyncLoadManager> weak = manager;
        RuntimeUtil::Quitting().Add(manager.get(), 0, [weak] {
            if (auto m = weak.lock()) m->Dispose();
        });
        // Must exist before the routine starts, which uses it without a null check.
        manager->limiter = std::make_unique<TimeLimiter>(AsyncLoadTimeLimit);
        host->StartRoutine(ManagementRoutine(manager));
    }
    auto op = std::make_shared<AsyncOp<std::shared_ptr<BundleObject>>>();
    op->SetCoroutine(WaitUntilDone(op));
    manager->pendingOperations.push_back({op, std::move(path), std::move(extension)});
    return op;
}

Engine::Routine ResourceUtil::LoadingRoutine(std::shared_ptr<AsyncOp<std::shared_ptr<BundleObject>>> handle,
                                             std::string path, std::optional<std::string> extension) {
    // Loads at once, bypassing the queue. If this throws, the handle is not marked done.
    auto result = AssetBundleManager::LoadResource<BundleObject>(path, extension, std::nullopt);
    handle->IsDone = true;
    handle->Result = std::move(result);
    co_return;
}

std::size_t ResourceUtil::PendingLoads() {
    // An operation already taken off for loading is no longer counted.
    auto& manager = Manager();
    return manager ? manager->pendingOperations.size() : 0;
}

void ResourceUtil::DisposeQueue() {
    if (auto& manager = Manager()) {
        // The handler was registered under this address, so it is removed while the manager still
        // exists.
        RuntimeUtil::Quitting().Remove(manager.get(), 0);
        manager->Dispose();
        manager.reset();
    }
}

std::pair<std::string, std::string> SceneReference::Locate() const {
    BundleContent& index = BundleContent::Instance();
    std::optional<std::string> path = guid ? index.GuidToAssetPath(*guid) : std::nullopt;
    std::optional<std::string> bundle = path ? index.GetBundleForAsset(*path) : std::nullopt;
    // A missing GUID, path or bundle all end here, so past this line both optionals hold a value.
    if (!bundle) throw std::runtime_error("SceneReference: unknown GUID " + guid.value_or("(none)"));
    return {*path, *bundle};
}

Engine::Scene* SceneReference::LoadScene(Engine::LoadMode mode) {
    auto [path, bundle] = Locate();
    AssetBundleManager::LoadAssetBundle(bundle, AssetBundleLifecycleMode::REFERENCE_COUNTED, false);
    // Holds the bundle while the scene loads from it; the release below gives back this one
    // reference.
    AssetBundleManager::AddReference(bundle);
    Engine::Scene* scene = ResourceUtil::LoadScene(path, mode);
    AssetBundleManager::ReleaseReference(bundle);
    return scene;
}

Engine::Routine SceneReference::LoadSceneAsync(Engine::LoadMode mode) {
    auto [path, bundle] = Locate();
    co_await AssetBundleManager::LoadAssetBundleAsync(bundle, AssetBundleLifecycleMode::REFERENCE_COUNTED,
                                                      false);
    // Leaves before taking a reference, so there is none to release.
    if (!AssetBundleManager::IsLoaded(bundle)) co_return;
    AssetBundleManager::AddReference(bundle);
    // The reference spans the frames spent waiting. Without an engine the operation is null and
    // the wait is skipped.
    auto operation = ResourceUtil::LoadSceneAsync(path, mode);
    while (operation && !operation->IsDone()) co_await Engine::NextFrame();
    AssetBundleManager::ReleaseReference(bundle);
}

}  // namespace Brakk::Vusk::ContentManagement::AssetBundles
