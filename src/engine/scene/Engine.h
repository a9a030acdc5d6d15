#pragma once
// The engine object: it owns every piece of state (clock, random source, log, folders, preferences,
// scenes, the services) so that a test can start and end the game many times in one process.
//
// One frame, in order:
//   clock -> services' event polling -> services' frame begin (input) -> pending starts -> physics steps
//   (components' OnPhysicsStep, then the services') -> OnFrame by execution order -> timed calls and routines
//   -> services' after-frame (animation, tweens) -> OnLateFrame -> services' render -> end-of-frame routines
//   and OnEndOfFrame -> services' frame end -> destruction.

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Paths.h"
#include "engine/system/Preferences.h"
#include "engine/system/SystemEvents.h"

#include <array>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace Brakk::Engine {

class Registry;
class Scheduler;

// A subsystem of the engine (renderer, audio, input, physics, animation ...), owned by the engine and
// called at its points of the frame.
class EngineService {
  public:
    virtual ~EngineService() = default;
    // Gathers the operating system's events into the engine's queue (the window service).
    virtual void OnPollEvents(Engine&) {}
    // Runs after the queue holds this frame's events (input reads them here).
    virtual void OnFrameBegin(Engine&) {}
    virtual void OnPhysicsStep(Engine&, float /*stepSeconds*/) {}
    virtual void OnAfterFrame(Engine&) {}
    virtual void OnRender(Engine&) {}
    virtual void OnFrameEnd(Engine&) {}
    virtual void OnShutdown(Engine&) {}
};

struct EngineOptions {
    Paths paths;
    std::uint64_t seed = 1;
    // Offscreen runs and tests: every frame lasts exactly 1 / virtualFrameRate seconds.
    bool virtualClock = false;
    int virtualFrameRate = 60;
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine being run (the newest alive), or nullptr.
    static Engine* Current();

    Time& GetTime() { return mTime; }
    Random& GetRandom() { return mRandom; }
    Log& GetLog() { return mLog; }
    const Paths& GetPaths() const { return mPaths; }
    Paths& GetPaths() { return mPaths; }
    Preferences& GetPreferences() { return mPreferences; }
    SceneManager& Scenes() { return *mScenes; }
    Registry& GetRegistry() { return *mRegistry; }
    Scheduler& GetScheduler() { return *mScheduler; }
    SystemEventQueue& Events() { return mEvents; }
    bool UsesVirtualClock() const { return mOptions.virtualClock; }
    const EngineOptions& Options() const { return mOptions; }

    // --- services, looked up by type
    template <class T>
    T* AddService(std::unique_ptr<T> service) {
        T* raw = service.get();
        mServiceByType[std::type_index(typeid(T))] = raw;
        mServices.push_back(std::move(service));
        return raw;
    }
    template <class T>
    T* GetService() const {
        auto it = mServiceByType.find(std::type_index(typeid(T)));
        return it == mServiceByType.end() ? nullptr : static_cast<T*>(it->second);
    }

    // --- layers: names for the 32 node layers (physics, ray casts); content sets them at start-up
    void SetLayerNames(std::vector<std::string> names) { mLayerNames = std::move(names); }
    const std::vector<std::string>& LayerNames() const { return mLayerNames; }
    // The index of a named layer, or -1.
    int LayerIndex(std::string_view name) const;

    // --- nodes
    // A new top-level node in the active scene (or the given one), active, with no components.
    Node* CreateNode(std::string name, Scene* scene = nullptr);
    // A deep copy of `original` (components copied through the registry, references inside the copy
    // remapped to the copy) below `parent`, or at the top of the original's scene.
    Node* Instantiate(const Node& original, Node* parent = nullptr);
    void Destroy(Node* node);
    void Destroy(Component* component);
    // Destroys at once, with the hooks; for scene unloading and shutdown.
    void DestroyImmediate(Node* node);

    // Every component of type T in the loaded scenes (survivors last), in scene order.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) {
        std::vector<T*> out;
        for (Scene* scene : mScenes->LoadedScenes()) {
            for (auto& root : scene->Roots()) {
                for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
            }
        }
        return out;
    }
    template <class T>
    T* FindFirst(bool includeInactive = false) {
        for (Scene* scene : mScenes->LoadedScenes()) {
            for (auto& root : scene->Roots()) {
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
            }
        }
        return nullptr;
    }
    // A node by name anywhere in the loaded scenes (active ones only, unless asked).
    Node* FindNode(std::string_view name, bool includeInactive = false);

    // --- running
    // Runs one frame; on the virtual clock `realSeconds` is ignored.
    void RunFrame(double realSeconds = 0);
    void RequestQuit() { mQuitRequested = true; }
    bool QuitRequested() const { return mQuitRequested; }
    // Calls every component's OnQuit, saves the preferences and stops the services.
    void Quit();
    void SetFocus(bool hasFocus);
    bool HasFocus() const { return mHasFocus; }

    // While a subtree is being built (scene loading, instantiation) its hooks wait until it is whole.
    class BuildScope {
      public:
        explicit BuildScope(Engine& engine) : mEngine(engine) { ++mEngine.mBuildDepth; }
        ~BuildScope() { --mEngine.mBuildDepth; }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Engine& mEngine;
    };
    bool IsBuilding() const { return mBuildDepth > 0; }
    // Runs the created/enabled hooks of a finished subtree that is active.
    void Activate(Node& root);

    // --- used by nodes and components
    void Track(Component& component);
    void QueueStart(Component& component);
    void QueueDestroy(Node& node);
    void QueueDestroy(Component& component);
    // Runs pending OnStarted hooks (also called by the logic before its first tick).
    void FlushStarts();
    // Counts the changes of any node's active flag, destruction or parent: whether a node is active in
    // the hierarchy, once worked out, holds while the count stays (Node::ActiveInHierarchy).
    std::uint64_t HierarchyChanges() const { return mHierarchyChanges; }
    void NoteHierarchyChange() { ++mHierarchyChanges; }
    // Counts the changes of any node's local transform or parent; a node keeps the count of its own last
    // change (Node::TransformHeldSince).
    std::uint64_t TransformChanges() const { return mTransformChanges; }
    std::uint64_t NoteTransformChange() { return ++mTransformChanges; }

  private:
    template <class F>
    void ForEachComponent(F&& f, std::uint8_t hook = 0);
    void ProcessDestroys();
    void DestroyNow(Node& node);
    void DestroyComponentNow(Component& component);

    EngineOptions mOptions;
    Log mLog;
    Time mTime;
    Random mRandom;
    Paths mPaths;
    Preferences mPreferences;
    SystemEventQueue mEvents;
    std::unique_ptr<Registry> mRegistry;
    std::unique_ptr<Scheduler> mScheduler;
    std::unique_ptr<SceneManager> mScenes;
    std::vector<std::unique_ptr<EngineService>> mServices;
    std::vector<std::string> mLayerNames{"Default"};
    std::map<std::type_index, EngineService*> mServiceByType;

    // Every live component by execution order, then in the order they were created.
    struct Tracked {
        std::weak_ptr<Component> component;
        Component* raw;  // read only while `component` has not expired
    };
    using TrackedByOrder = std::map<int, std::vector<Tracked>>;
    TrackedByOrder mByOrder;
    // The same for each frame hook (physics step, frame, late frame, end of frame), without those whose
    // class leaves the hook as it is: they drop out after their first call, and the passes that run
    // several times a frame skip the many components that have no hook at all.
    std::array<TrackedByOrder, 4> mByHook;
    std::vector<std::weak_ptr<Component>> mPendingStarts;
    std::vector<std::weak_ptr<Node>> mPendingNodeDestroys;
    std::vector<std::weak_ptr<Component>> mPendingComponentDestroys;
    float mPhysicsAccumulator = 0;
    int mBuildDepth = 0;
    std::uint64_t mHierarchyChanges = 1;  // a new node has worked out nothing (0)
    std::uint64_t mTransformChanges = 0;
    bool mQuitRequested = false;
    bool mQuitDone = false;
    bool mHasFocus = true;
};

}  // namespace Brakk::Engine
