/*
 * Keeps lists of top-level nodes per scene and loads, swaps and unloads those scenes for the
 * engine. A direct load parses and builds in one call, while a background load or unload is queued
 * as an operation that Update moves forward and FinishUnloads completes. Both load routes end in
 * BuildScene, and scene removal goes through UnloadNow, which clears a scene's loaded flag before
 * its object is erased from the list. A queued unload needs Update before FinishUnloads in a
 * frame, because Update marks it as due.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace Brakk::Engine {

Scene::Scene(Engine& engine, std::string name, std::string path, int buildIndex)
    : mEngine(&engine), mName(std::move(name)), mPath(std::move(path)), mBuildIndex(buildIndex) {}

Scene::~Scene() = default;

Node* Scene::CreateRoot(std::string name) {
    auto node = std::make_shared<Node>(*mEngine, std::move(name));
    node->mScene = this;
    mRoots.push_back(node);
    return node.get();
}

// Clearing the parent turns a former child into a top-level node. The scene pointer is then set
// through Visit, not just on the node passed in, since MoveToScene relies on it to find the owning
// scene.
void Scene::AddRoot(std::shared_ptr<Node> node) {
    if (node->mParent) {
        node->mParent = nullptr;
        mEngine->NoteHierarchyChange();
        node->NoteTransformChange();
    }
    node->Visit([this](Node& n) {
        n.mScene = this;
        return true;
    });
    mRoots.push_back(std::move(node));
}

std::shared_ptr<Node> Scene::TakeRoot(Node* node) {
    auto it = std::find_if(mRoots.begin(), mRoots.end(), [node](auto& n) { return n.get() == node; });
    if (it == mRoots.end()) return nullptr;
    // This second reference keeps the node alive while it is in no scene's list. Its scene pointer
    // still names the old scene until AddRoot runs.
    auto owned = *it;
    mRoots.erase(it);
    return owned;
}

// For "Level/Door/Handle" the first part is "Level" and the matching root is asked for
// "Door/Handle". When two roots share a name, a failed search in one goes on to the next.
Node* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& root : mRoots) {
        if (root->IsDestroyed() || !NameEquals(root->Name(), first)) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Node* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

SceneManager::SceneManager(Engine& engine) : mEngine(engine) {}

SceneManager::~SceneManager() = default;

// The lowest index wins when several entries match.
std::optional<int> SceneManager::BuildIndexOf(std::string_view nameOrPath) const {
    for (std::size_t i = 0; i < mBuild.size(); ++i) {
        if (NameEquals(mBuild[i].name, nameOrPath) || NameEquals(mBuild[i].path, nameOrPath)) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

Scene* SceneManager::Create(std::string name) {
    mScenes.push_back(std::make_unique<Scene>(mEngine, std::move(name), "", -1));
    Scene* scene = mScenes.back().get();
    if (!mActive) mActive = scene;
    return scene;
}

Scene* SceneManager::FindScene(std::string_view name) const {
    for (auto& s : mScenes) {
        if (s->mLoaded && NameEquals(s->mName, name)) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::Scenes() const {
    std::vector<Scene*> out;
    for (auto& s : mScenes) {
        if (s->mLoaded) out.push_back(s.get());
    }
    return out;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    auto out = Scenes();
    if (mSurvivors) out.push_back(mSurvivors.get());
    return out;
}

// Made on first use and held outside mScenes, so a Single load, which unloads what is in mScenes,
// passes it by. FindScene and Scenes do not see it either.
Scene* SceneManager::SurvivorScene() {
    if (!mSurvivors) mSurvivors = std::make_unique<Scene>(mEngine, "KeepAcrossLoads", "", -1);
    return mSurvivors.get();
}

void SceneManager::MoveToScene(Node* node, Scene* scene) {
    if (!node || !scene || node->GetScene() == scene) return;
    if (node->Parent()) {
        Log::Error("SceneManager: only top-level nodes move between scenes ('{0}')", node->Path());
        return;
    }
    Scene* from = node->GetScene();
    // A node without a scene has no list to be taken from, so ownership comes from the node
    // itself.
    std::shared_ptr<Node> owned = from ? from->TakeRoot(node) : node->shared_from_this();
    if (owned) scene->AddRoot(std::move(owned));
}

void SceneManager::KeepAcrossLoads(Node* node) {
    if (!node) return;
    // MoveToScene refuses nodes that have a parent, so for a child the whole tree moves by its
    // root.
    if (node->Parent()) node = node->Root();
    MoveToScene(node, SurvivorScene());
}

Scene* SceneManager::Load(std::string_view nameOrPath, LoadMode mode) {
    auto index = BuildIndexOf(nameOrPath);
    if (!index) {
        Log::Error("SceneManager: no scene '{0}' in the scene list", nameOrPath);
        return nullptr;
    }
    return Load(*index, mode);
}

Scene* SceneManager::Load(int buildIndex, LoadMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(mBuild.size())) {
        Log::Error("SceneManager: scene index {0} is not in the scene list", buildIndex);
        return nullptr;
    }
    if (!mSource) {
        Log::Error("SceneManager: no scene source");
        return nullptr;
    }
    const SceneInfo& info = mBuild[static_cast<std::size_t>(buildIndex)];
    std::any parsed = mSource->Parse(info);
    return BuildScene(info, buildIndex, parsed, mode);
}

Scene* SceneManager::BuildScene(const SceneInfo& info, int buildIndex, std::any& parsed, LoadMode mode) {
    if (mode == LoadMode::Single) {
        for (auto& s : mScenes) {
            if (s->mLoaded) UnloadNow(s.get());
        }
        // Erasing waits until the loop above has ended, because removing entries during it would
        // invalidate its iterator.
        std::erase_if(mScenes, [](auto& s) { return !s->mLoaded; });
        mActive = nullptr;
    }
    mScenes.push_back(std::make_unique<Scene>(mEngine, info.name, info.path, buildIndex));
    Scene* scene = mScenes.back().get();
    // An empty parse result skips Build. The scene still stays in the list, is announced and is
    // returned.
    bool ok = parsed.has_value() && mSource->Build(mEngine, *scene, parsed);
    if (!ok) Log::Error("SceneManager: scene '{0}' did not load whole", info.name);
    if (mode == LoadMode::Single || !mActive) mActive = scene;
    // Hooks run once the whole scene exists, top-level nodes in order.
    auto roots = scene->mRoots;
    // Walks a copy of the root list, so activation code may add or remove roots without breaking
    // the loop. The copy also keeps the nodes alive, which makes the destroyed check valid.
    for (auto& root : roots) {
        if (!root->IsDestroyed() && root->ActiveInHierarchy()) mEngine.Activate(*root);
    }
    OnSceneLoaded.Raise(scene, mode);
    return scene;
}

std::shared_ptr<SceneOperation> SceneManager::LoadAsync(std::string_view nameOrPath, LoadMode mode) {
    auto index = BuildIndexOf(nameOrPath);
    if (!index) {
        Log::Error("SceneManager: no scene '{0}' in the scene list", nameOrPath);
        auto failed = std::make_shared<SceneOperation>();
        // Callers get a finished, failed operation rather than null, so they can poll it like any
        // other.
        failed->mFailed = failed->mDone = true;
        failed->mProgress = 1;
        return failed;
    }
    return LoadAsync(*index, mode);
}

std::shared_ptr<SceneOperation> SceneManager::LoadAsync(int buildIndex, LoadMode mode) {
    auto op = std::make_shared<SceneOperation>();
    op->mMode = mode;
    op->mBuildIndex = buildIndex;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(mBuild.size()) || !mSource) {
        Log::Error("SceneManager: scene index {0} is not in the scene list", buildIndex);
        op->mFailed = op->mDone = true;
        op->mProgress = 1;
        return op;
    }
    // The operation keeps its own copy, so replacing the build list later does not change what it
    // reads.
    op->mInfo = mBuild[static_cast<std::size_t>(buildIndex)];
    mOperations.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadAsync(Scene* scene) {
    auto op = std::make_shared<SceneOperation>();
    op->mUnload = true;
    op->mScene = scene;
    // A null scene ends as failed, whereas one already unloaded counts as done without failure.
    if (!scene || !scene->mLoaded) {
        op->mDone = true;
        op->mFailed = scene == nullptr;
        op->mProgress = 1;
        return op;
    }
    mOperations.push_back(op);
    return op;
}

// Only the front operation advances, so a load whose activation is held back also holds up
// whatever is queued behind it.
void SceneManager::Update() {
    ReleaseDroppedLoads();
    // Operations run one at a time, in the order they were asked for.
    if (mOperations.empty()) return;
    auto op = mOperations.front();
    if (op->mUnload) {
        if (op->mStage == 0) {
            // FinishUnloads takes stage 1 alone. With two unloads queued, the first ends this
            // frame and the second, still at stage 0, waits for the next Update.
            op->mStage = 1;  // finished at the end of the frame
            op->mProgress = 0.5f;
        }
        return;
    }
    AdvanceLoad(*op);
    // Erased by value, not by position, as code run during the build may have changed the queue.
    if (op->mDone) std::erase(mOperations, op);
}

namespace {

// Stages of a load, kept in mStage, whose initial 0 is Begin. Unloads use the same field with
// their own 0 and 1.
enum LoadStage { Begin, Parsing, Preparing, Built };

bool IsReady(const std::future<std::any>& future) {
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

// Stages fall through within one call when nothing holds them. On the virtual clock, parsing
// entered at frame 10 ends at frame 14, and preparing, entered then, ends at frame 34, where the
// build may follow at once.
void SceneManager::AdvanceLoad(SceneOperation& op) {
    const bool paced = mEngine.UsesVirtualClock();
    const auto frame = static_cast<std::int64_t>(mEngine.GetTime().FrameCount());
    auto enter = [&](int stage, float progress) {
        op.mStage = stage;
        op.mStageFrame = frame;
        op.mProgress = progress;
    };
    if (op.mStage == Begin) {
        if (!mStepwise || !mSource->ReadsInBackground(op.mInfo)) {
            // Read and parsed this frame, built from the next.
            op.mParsed = mSource->Parse(op.mInfo);
            enter(Built, 0.9f);
            return;
        }
        // The worker captures the source pointer and the scene info by value, so it depends on
        // neither the operation nor the manager staying alive.
        op.mParsing = std::async(std::launch::async,
                                 [source = mSource, info = op.mInfo] { return source->Parse(info); });
        enter(Parsing, 0.1f);
        return;
    }
    if (op.mStage == Parsing) {
        if (paced ? frame - op.mStageFrame < VirtualParseFrames : !IsReady(op.mParsing)) return;
        try {
            // Blocks if the worker is still running, which can happen on the virtual clock, and
            // rethrows what the parse threw. After a throw mParsed stays empty and preparation is
            // not started.
            op.mParsed = op.mParsing.get();
        } catch (const std::exception& error) {
            Log::Error("SceneManager: scene '{0}' could not be read: {1}", op.mInfo.name, error.what());
        }
        if (op.mParsed.has_value()) mSource->StartPreparing(mEngine, op.mParsed);
        enter(Preparing, 0.5f);
    }
    if (op.mStage == Preparing) {
        // On the virtual clock the build waits for what is still being read.
        if (paced ? frame - op.mStageFrame < VirtualPrepareFrames : !mSource->IsPrepared(mEngine, op.mParsed))
            return;
        enter(Built, 0.9f);
    }
    // While activation is held back the operation rests here at 0.9 and is checked again on each
    // Update that reaches it.
    if (op.mStage == Built && op.mAllowActivation) {
        op.mScene = BuildScene(op.mInfo, op.mBuildIndex, op.mParsed, op.mMode);
        op.mParsed.reset();
        op.mProgress = 1;
        op.mDone = true;
        op.mFailed = op.mScene == nullptr;
    }
}

bool SceneManager::ReadsInSteps(std::string_view nameOrPath) const {
    auto index = BuildIndexOf(nameOrPath);
    return mStepwise && mSource && index &&
           mSource->ReadsInBackground(mBuild[static_cast<std::size_t>(*index)]);
}

bool SceneManager::CancelLoad(const std::shared_ptr<SceneOperation>& load) {
    auto it = std::find(mOperations.begin(), mOperations.end(), load);
    if (!load || load->mUnload || load->mDone || it == mOperations.end()) return false;
    mOperations.erase(it);
    // A running parse cannot be interrupted, and destroying its future would block until it ends.
    // The future or parsed data is therefore parked for ReleaseDroppedLoads; a load still at Begin
    // has neither.
    if (load->mParsing.valid() || load->mParsed.has_value())
        mDroppedLoads.push_back({std::move(load->mParsing), std::move(load->mParsed)});
    load->mParsing = {};
    load->mParsed.reset();
    load->mCancelled = load->mFailed = load->mDone = true;
    load->mProgress = 1;
    return true;
}

void SceneManager::ReleaseDroppedLoads() {
    std::erase_if(mDroppedLoads, [this](DroppedLoad& dropped) {
        if (dropped.parsing.valid()) {
            // Never prepared: once parsed, nothing else runs for it.
            return IsReady(dropped.parsing);
        }
        // Reading the result left the future invalid, so this load was past its parse and its
        // preparation may still be under way.
        return mSource->IsPrepared(mEngine, dropped.parsed);
    });
}

void SceneManager::FinishUnloads() {
    while (!mOperations.empty() && mOperations.front()->mUnload && mOperations.front()->mStage == 1) {
        auto op = mOperations.front();
        mOperations.erase(mOperations.begin());
        UnloadNow(op->mScene);
        std::erase_if(mScenes, [](auto& s) { return !s->mLoaded; });
        // The scene object was just erased, so the pointer held by the operation would dangle.
        op->mScene = nullptr;
        op->mProgress = 1;
        op->mDone = true;
    }
}

void SceneManager::UnloadNow(Scene* scene) {
    if (!scene || !scene->mLoaded) return;
    // Cleared first, so a nested call for the same scene returns at once while its nodes are being
    // destroyed.
    scene->mLoaded = false;
    auto roots = scene->mRoots;
    for (auto& root : roots) mEngine.DestroyImmediate(root.get());
    scene->mRoots.clear();
    if (mActive == scene) mActive = nullptr;
    // Listeners receive a scene object that still exists but has no roots left.
    OnSceneUnloaded.Raise(scene);
    if (!mActive) {
        // The first scene still loaded, in list order, takes over as active. This comes after the
        // event, so a listener's own choice of active scene stands.
        for (auto& s : mScenes) {
            if (s->mLoaded) {
                mActive = s.get();
                break;
            }
        }
    }
}

void SceneManager::Clear() {
    mOperations.clear();
    // Futures from std::async wait in their destructor, so this blocks until the workers of
    // cancelled loads have ended.
    mDroppedLoads.clear();
    for (auto& s : mScenes) UnloadNow(s.get());
    if (mSurvivors) UnloadNow(mSurvivors.get());
    mScenes.clear();
    mSurvivors.reset();
    mActive = nullptr;
}

}  // namespace Brakk::Engine
