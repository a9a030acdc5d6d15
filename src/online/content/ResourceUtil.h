#pragma once
// Loading resources by path, scenes by name, and resources over frames: queued loads are worked off by a
// per-frame routine within a time budget (5 ms by default) that a timer on a worker thread measures.

#include "engine/scene/Scene.h"
#include "online/content/AssetBundleManager.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Brakk::Vusk {

// A timer on a worker thread of its own: StartTimer lets it run; after the limit it reports the budget
// spent (WAITING). The fields it shares with the main thread are atomics; no lock is held between them.
class TimeLimiter {
  public:
    enum class State : int { WAITING = 1, RUNNING = 2, DISPOSED = 3 };

    explicit TimeLimiter(float limitMilliseconds);
    ~TimeLimiter();
    TimeLimiter(const TimeLimiter&) = delete;
    TimeLimiter& operator=(const TimeLimiter&) = delete;

    void StartTimer();
    void StartTimer(float limitMilliseconds);
    void Reset() { mState = State::WAITING; }
    bool LimitReached() const { return mState == State::WAITING; }
    bool IsRunning() const { return mState == State::RUNNING; }
    bool IsDisposed() const { return mDisposed; }
    State GetState() const { return mState; }
    float LimitMilliseconds() const { return mLimitMilliseconds; }
    void SetLimitMilliseconds(float limit) { mLimitMilliseconds = limit; }
    // The whole milliseconds a timing sleeps: the limit truncated toward zero.
    int SleepMilliseconds() const { return static_cast<int>(mLimitMilliseconds.load()); }
    void Dispose();

  private:
    void Loop();
    void Signal();

    std::atomic<bool> mDisposed{false};
    std::atomic<float> mLimitMilliseconds;
    std::atomic<State> mState{State::WAITING};
    // An auto-reset event: one signal releases one wait, and a signal given while nobody waits is kept.
    std::mutex mEventLock;
    std::condition_variable mEvent;
    bool mSignalled = false;
    std::thread mThread;
};

}  // namespace Brakk::Vusk

namespace Brakk::Vusk::ContentManagement::AssetBundles {

class ResourceUtil {
  public:
    static constexpr bool SIMULATION_MODE = false;
    // The per-frame budget of the queued loads in milliseconds; read again every frame.
    static inline float AsyncLoadTimeLimit = 5;

    template <class T>
    static std::shared_ptr<T> LoadResource(const std::string& path,
                                           const std::optional<std::string>& extension,
                                           std::optional<int> pack = std::nullopt) {
        return AssetBundleManager::LoadResource<T>(path, extension, pack);
    }
    template <class T>
    static std::shared_ptr<T> LoadResourceAsset(const std::string& path,
                                                std::optional<int> pack = std::nullopt) {
        return LoadResource<T>(path, ".asset", pack);
    }
    template <class T>
    static std::shared_ptr<T> LoadResourcePrefab(const std::string& path,
                                                 std::optional<int> pack = std::nullopt) {
        return LoadResource<T>(path, ".prefab", pack);
    }
    // A scene-object template.
    static std::shared_ptr<PrefabAsset> LoadResourcePrefab(const std::string& path,
                                                           std::optional<int> pack = std::nullopt) {
        return LoadResourcePrefab<PrefabAsset>(path, pack);
    }
    static std::shared_ptr<MaterialAsset> LoadResourceMaterial(const std::string& path,
                                                               std::optional<int> pack = std::nullopt) {
        return LoadResource<MaterialAsset>(path, ".mat", pack);
    }
    template <class T, class Filter = T>
    static std::vector<std::shared_ptr<T>> LoadAllResources(const std::string& path,
                                                            std::optional<int> pack = std::nullopt) {
        return AssetBundleManager::LoadAllResources<T, Filter>(path, pack);
    }
    static Engine::Scene* LoadScene(const std::string& name, Engine::LoadMode mode);
    static std::shared_ptr<Engine::SceneOperation> LoadSceneAsync(const std::string& name,
                                                                  Engine::LoadMode mode);

    // Queues a load; the handle completes in a later frame, with no result when nothing was found.
    static std::shared_ptr<AsyncOp<std::shared_ptr<BundleObject>>> LoadResourceAsync(
        std::string path, std::optional<std::string> extension);
    // A routine that loads one resource at its first step and completes the handle with it; the queue
    // does not need it.
    static Engine::Routine LoadingRoutine(std::shared_ptr<AsyncOp<std::shared_ptr<BundleObject>>> handle,
                                          std::string path, std::optional<std::string> extension);
    // Loads still queued (tests).
    static std::size_t PendingLoads();
    // Ends the queue as the application's end does: what is still queued stays incomplete.
    static void DisposeQueue();
};

// A reference to a scene asset by its GUID in the content index.
class SceneReference {
  public:
    std::optional<std::string> guid;
    Engine::Scene* LoadScene(Engine::LoadMode mode);
    Engine::Routine LoadSceneAsync(Engine::LoadMode mode);

  private:
    std::pair<std::string, std::string> Locate() const;
};

}  // namespace Brakk::Vusk::ContentManagement::AssetBundles
