#pragma once
// Scenes hold top-level nodes. The scene manager loads scenes from the content's scene list by name or
// index, alone or additively, at once or in the background with activation held back, moves nodes
// between scenes and keeps the nodes that survive loads in a scene of their own.

#include "engine/scene/Event.h"
#include "engine/scene/Node.h"

#include <any>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

class Engine;

class Scene {
  public:
    Scene(Engine& engine, std::string name, std::string path, int buildIndex);
    ~Scene();

    const std::string& Name() const { return mName; }
    // The content path it was loaded from ("scenes/startup.yaml"), or "" for a scene made in code.
    const std::string& Path() const { return mPath; }
    int BuildIndex() const { return mBuildIndex; }
    bool IsLoaded() const { return mLoaded; }
    std::span<const std::shared_ptr<Node>> Roots() const { return mRoots; }

    Node* CreateRoot(std::string name);
    // A top-level node by name (case-insensitive), or a path from it.
    Node* Find(std::string_view path) const;
    void AddRoot(std::shared_ptr<Node> node);

  private:
    friend class SceneManager;
    friend class Node;
    std::shared_ptr<Node> TakeRoot(Node* node);

    Engine* mEngine;
    std::string mName;
    std::string mPath;
    int mBuildIndex;
    bool mLoaded = true;
    std::vector<std::shared_ptr<Node>> mRoots;
};

enum class LoadMode { Single, Additive };

// One scene of the build: its name and its path in the content folder.
struct SceneInfo {
    std::string name;
    std::string path;
};

// Turns a scene file into nodes. Parse may run on a worker thread and touches no engine state;
// Prepare and Build run on the main thread, and Build fills the scene.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    virtual std::any Parse(const SceneInfo& info) = 0;
    // Whether a background load reads this scene over several frames (a long read): parsed on a worker,
    // then prepared while workers read what its build will ask for. Otherwise it is parsed in the frame
    // the load begins, and built from the next.
    virtual bool ReadsInBackground(const SceneInfo& /*info*/) const { return false; }
    // After the parse of such a load, on the main thread: starts on workers what the build will ask for.
    virtual void StartPreparing(Engine& /*engine*/, std::any& /*parsed*/) {}
    // Whether what StartPreparing began is done. Build may be called before; it then waits for it.
    virtual bool IsPrepared(Engine& /*engine*/, const std::any& /*parsed*/) { return true; }
    virtual bool Build(Engine& engine, Scene& scene, std::any& parsed) = 0;
};

// A background load or unload. Progress stops at 0.9 until activation is allowed.
//
// A background load reads its scene over the coming frames: the parse (on a worker where the source
// asks for one), the source's preparation, then the build in one frame once activation is allowed. In
// real time each step follows as soon as the one before is done; on the virtual clock each takes a fixed
// count of frames (waiting for its workers at the end of them), so that a run repeats exactly.
class SceneOperation {
  public:
    float Progress() const { return mProgress; }
    bool IsDone() const { return mDone; }
    bool AllowActivation() const { return mAllowActivation; }
    void SetAllowActivation(bool allow) { mAllowActivation = allow; }
    Scene* GetScene() const { return mScene; }
    bool Failed() const { return mFailed; }

  private:
    friend class SceneManager;
    float mProgress = 0;
    bool mDone = false;
    bool mAllowActivation = true;
    bool mFailed = false;
    bool mUnload = false;
    bool mCancelled = false;
    LoadMode mMode = LoadMode::Additive;
    SceneInfo mInfo;
    int mBuildIndex = -1;
    Scene* mScene = nullptr;
    std::any mParsed;
    std::future<std::any> mParsing;  // the parse on a worker
    int mStage = 0;
    std::int64_t mStageFrame = 0;  // the frame its stage began in
};

class SceneManager {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void SetSource(std::unique_ptr<SceneSource> source) { mSource = std::move(source); }
    void SetBuildList(std::vector<SceneInfo> scenes) { mBuild = std::move(scenes); }
    const std::vector<SceneInfo>& BuildList() const { return mBuild; }
    std::optional<int> BuildIndexOf(std::string_view nameOrPath) const;

    // Loads at once. Single mode destroys every other scene except the survivors' scene.
    Scene* Load(std::string_view nameOrPath, LoadMode mode = LoadMode::Single);
    Scene* Load(int buildIndex, LoadMode mode = LoadMode::Single);
    // Loads over the coming frames.
    std::shared_ptr<SceneOperation> LoadAsync(std::string_view nameOrPath,
                                              LoadMode mode = LoadMode::Additive);
    std::shared_ptr<SceneOperation> LoadAsync(int buildIndex, LoadMode mode = LoadMode::Additive);
    // Destroys a scene's nodes; done at the end of the frame.
    std::shared_ptr<SceneOperation> UnloadAsync(Scene* scene);
    // Drops a background load that has not built its scene yet: it ends as failed, and its scene never
    // comes. False when it is no load of this manager's or has already built its scene.
    bool CancelLoad(const std::shared_ptr<SceneOperation>& load);

    // Whether background loads read the scenes that their source reads in the background in steps (on
    // unless switched off). Off, such a scene is read as any other: where nothing is drawn meanwhile, so
    // that nothing is gained by it (offscreen).
    void SetStepwiseReading(bool on) { mStepwise = on; }
    // Whether a background load of this scene reads it in steps.
    bool ReadsInSteps(std::string_view nameOrPath) const;

    // Frames that each step of a background load takes on the virtual clock: its parse on a worker, and
    // its source's preparation.
    static constexpr int VirtualParseFrames = 4;
    static constexpr int VirtualPrepareFrames = 20;

    // An empty scene made in code (the start-up scene of a test, say).
    Scene* Create(std::string name);
    Scene* ActiveScene() const { return mActive; }
    void SetActiveScene(Scene* scene) { mActive = scene; }
    Scene* FindScene(std::string_view name) const;
    std::vector<Scene*> Scenes() const;
    // Scenes in load order, the survivors' scene last.
    std::vector<Scene*> LoadedScenes() const;

    // Moves a top-level node into another scene.
    void MoveToScene(Node* node, Scene* scene);
    // Moves a top-level node into the scene that survives loads.
    void KeepAcrossLoads(Node* node);
    Scene* SurvivorScene();

    // Raised when a scene has been loaded and activated, with the mode it was loaded in.
    Event<Scene*, LoadMode> OnSceneLoaded;
    Event<Scene*> OnSceneUnloaded;

    // Called once a frame by the engine.
    void Update();
    // Called at the very end of a frame.
    void FinishUnloads();
    // Destroys everything, the survivors included (engine shutdown).
    void Clear();

  private:
    Scene* BuildScene(const SceneInfo& info, int buildIndex, std::any& parsed, LoadMode mode);
    void UnloadNow(Scene* scene);
    // Moves a background load on by what this frame allows.
    void AdvanceLoad(SceneOperation& op);
    // Lets go of cancelled loads whose workers have ended.
    void ReleaseDroppedLoads();

    Engine& mEngine;
    // Shared with the parses under way on workers.
    std::shared_ptr<SceneSource> mSource;
    // Cancelled loads whose workers may still run: let go of once they have ended.
    struct DroppedLoad {
        std::future<std::any> parsing;
        std::any parsed;
    };
    std::vector<DroppedLoad> mDroppedLoads;
    bool mStepwise = true;
    std::vector<SceneInfo> mBuild;
    std::vector<std::unique_ptr<Scene>> mScenes;
    std::unique_ptr<Scene> mSurvivors;
    Scene* mActive = nullptr;
    std::vector<std::shared_ptr<SceneOperation>> mOperations;
};

}  // namespace Brakk::Engine
