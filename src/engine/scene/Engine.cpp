/*
 * Runs the frame loop and takes nodes and components from creation through start to destruction.
 * Components enter the ordered pass lists through Track and the start queue through QueueStart.
 * RunFrame flushes the starts several times between its hook passes and works off the queued
 * destroys near the end of the frame. The lists and queues hold weak pointers, so they keep
 * nothing alive, and hooks may add to them while they are being worked through. Instantiate builds
 * its copy with the hooks held back and activates it once it is whole.
 */
#include "engine/scene/Engine.h"

#include "engine/base/Names.h"
#include "engine/scene/ComponentHooks.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scheduler.h"

#include <unordered_map>
#include <vector>

namespace Brakk::Engine {

namespace {
// Live engines, newest last: the newest is the current one. An engine may end before a newer one (a test
// replacing its engine), so each leaves the list wherever it stands.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

// The engine enters the live list last, so until then Current() still answers with the engine
// before it.
Engine::Engine(EngineOptions options) : mOptions(std::move(options)) {
    mLog.Install();
    mPaths = mOptions.paths;
    mRandom.Seed(mOptions.seed);
    // Without a data folder the preferences live in memory alone; Quit makes the same check before
    // it saves.
    if (!mPaths.DataFolder().empty()) {
        mPreferences = Preferences(mPaths.DataFolder() / "preferences.json");
        mPreferences.Load();
    }
    mRegistry = std::make_unique<Registry>();
    mScheduler = std::make_unique<Scheduler>(*this);
    mScenes = std::make_unique<SceneManager>(*this);
    LiveEngines().push_back(this);
}

// The scenes go first because destroying a component still needs the scheduler. Every service then
// gets OnShutdown, newest first, before the first of them is deleted.
Engine::~Engine() {
    mScenes->Clear();
    ProcessDestroys();
    for (auto it = mServices.rbegin(); it != mServices.rend(); ++it) (*it)->OnShutdown(*this);
    mScheduler.reset();
    while (!mServices.empty()) mServices.pop_back();
    mServiceByType.clear();
    std::erase(LiveEngines(), this);
    mLog.Uninstall();
}

Engine* Engine::Current() {
    return LiveEngines().empty() ? nullptr : LiveEngines().back();
}

int Engine::LayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < mLayerNames.size(); ++i) {
        if (NameEquals(mLayerNames[i], name)) return static_cast<int>(i);
    }
    return -1;
}

Node* Engine::CreateNode(std::string name, Scene* scene) {
    if (!scene) scene = mScenes->ActiveScene();
    if (!scene) scene = mScenes->Create("Untitled");
    return scene->CreateRoot(std::move(name));
}

// Works in two passes: the first creates nodes and components and records which copy belongs to
// which original, the second copies the fields, when every target of a reference exists.
Node* Engine::Instantiate(const Node& original, Node* parent) {
    std::unordered_map<const Node*, Node*> nodes;
    std::unordered_map<const Component*, Component*> components;
    std::vector<std::pair<const Component*, Component*>> copies;
    std::shared_ptr<Node> top;
    {
        BuildScope building(*this);
        // Copy the tree's shape and the components' existence first, then their fields.
        auto copyNode = [&](auto& self, const Node& from, Node* into) -> Node* {
            Node* to = nullptr;
            // The top copy has no owner yet, so `top` holds it until a parent or a scene takes it
            // over.
            if (into) {
                to = into->CreateChild(from.Name());
            } else {
                top = std::make_shared<Node>(*this, from.Name());
                to = top.get();
            }
            // The flag is written directly, so the change must be noted by hand or cached activity
            // answers would stay in use.
            to->mActive = from.mActive;
            NoteHierarchyChange();
            to->mLayer = from.mLayer;
            to->mLocalPosition = from.mLocalPosition;
            to->mLocalRotation = from.mLocalRotation;
            to->mLocalScale = from.mLocalScale;
            nodes[&from] = to;
            for (auto& c : from.mComponents) {
                if (c->IsDestroyRequested()) continue;
                const TypeInfo* type = mRegistry->FindFor(*c);
                if (!type) {
                    Log::Error("Engine: cannot copy '{0}': its component is not registered", from.Path());
                    continue;
                }
                auto copy = mRegistry->CreateComponent(*type);
                copy->mEnabled = c->mEnabled;
                Component* raw = to->Attach(copy);
                components[c.get()] = raw;
                copies.emplace_back(c.get(), raw);
            }
            for (auto& child : from.mChildren) {
                if (!child->IsDestroyRequested()) self(self, *child, to);
            }
            return to;
        };
        copyNode(copyNode, original, nullptr);
        CopyContext ctx;
        // A reference to something outside the copied tree is not in the map and keeps its target;
        // one inside it moves to the copy.
        ctx.mapNode = [&](Node* n) {
            auto it = nodes.find(n);
            return it == nodes.end() ? n : it->second;
        };
        ctx.mapComponent = [&](Component* c) {
            auto it = components.find(c);
            return it == components.end() ? c : it->second;
        };
        for (auto& [from, to] : copies) {
            // The type cannot be null here: a component without one was skipped in the first pass
            // and never reached `copies`.
            const TypeInfo* type = mRegistry->FindFor(*from);
            mRegistry->CopyFields(*type, from, to, ctx);
        }
    }
    Node* result = top.get();
    if (parent) {
        // Links the copy by hand: parent pointer, both change counts, the owning child list, then
        // the parent's scene for the whole subtree.
        top->mParent = parent;
        NoteHierarchyChange();
        top->NoteTransformChange();
        parent->mChildren.push_back(top);
        top->Visit([scene = parent->mScene](Node& n) {
            n.mScene = scene;
            return true;
        });
    } else {
        Scene* scene = original.mScene ? original.mScene : mScenes->ActiveScene();
        if (!scene) scene = mScenes->Create("Untitled");
        scene->AddRoot(top);
    }
    // Inside an outer build the depth is still above zero, and the hooks are left to whoever
    // finishes that build.
    if (result->ActiveInHierarchy() && !IsBuilding()) Activate(*result);
    return result;
}

void Engine::Destroy(Node* node) {
    if (!node || node->mDestroyRequested || node->mDestroyed) return;
    QueueDestroy(*node);
}

void Engine::Destroy(Component* component) {
    if (!component || component->mDestroyRequested || component->mDestroyed) return;
    QueueDestroy(*component);
}

// Only marks and queues the node; it keeps its place in the tree until ProcessDestroys reaches it.
void Engine::QueueDestroy(Node& node) {
    node.mDestroyRequested = true;
    mPendingNodeDestroys.push_back(node.weak_from_this());
}

void Engine::QueueDestroy(Component& component) {
    component.mDestroyRequested = true;
    mPendingComponentDestroys.push_back(component.weak_from_this());
}

void Engine::DestroyImmediate(Node* node) {
    if (node) DestroyNow(*node);
}

// Scheduled work stops before the hooks run. Ending the lifetime afterwards drops the component's
// event subscriptions, even if something still holds a pointer to it.
void Engine::DestroyComponentNow(Component& c) {
    if (c.mDestroyed) return;
    // Holds the component to the end of this function, even if a hook releases its last other
    // owner.
    auto keep = c.shared_from_this();
    mScheduler->StopAll(c);
    mScheduler->CancelAllInvokes(c);
    if (c.mEnabledCalled) {
        // Cleared before the call, so that a nested destroy does not run OnDisabled twice.
        c.mEnabledCalled = false;
        CallHook(c, "OnDisabled", [&] { c.OnDisabled(); });
    }
    if (c.mCreated) CallHook(c, "OnDestroyed", [&] { c.OnDestroyed(); });
    c.mDestroyed = true;
    c.EndLifetime();
}

void Engine::DestroyNow(Node& node) {
    if (node.mDestroyed) return;
    auto keep = node.shared_from_this();
    node.mDestroyRequested = true;
    if (node.ActiveInHierarchy()) node.RunDeactivation();
    // Children go first, so that a component's OnDestroyed still finds its parent.
    auto children = node.mChildren;
    // The loop walks a copy because each child detaches itself from its parent at the end of its
    // own destruction.
    for (auto& child : children) DestroyNow(*child);
    auto components = node.mComponents;
    for (auto& c : components) DestroyComponentNow(*c);
    node.mDestroyed = true;
    NoteHierarchyChange();
    node.EndLifetime();
    node.DetachFromParent();
    node.mChildren.clear();
    node.mComponents.clear();
}

// Each round takes the components first, then the nodes. A node queued by a component's
// OnDestroyed is thus handled in the same round, while a component queued there waits for the
// next. After 64 rounds the rest stays queued for the next call.
void Engine::ProcessDestroys() {
    // Destroy hooks may destroy more; go on until nothing is pending.
    for (int round = 0; round < 64 && (!mPendingNodeDestroys.empty() || !mPendingComponentDestroys.empty());
         ++round) {
        auto components = std::move(mPendingComponentDestroys);
        mPendingComponentDestroys.clear();
        for (auto& weak : components) {
            auto c = weak.lock();
            if (!c || c->mDestroyed) continue;
            DestroyComponentNow(*c);
            if (c->mNode) {
                // DestroyComponentNow leaves the node's list alone, so the entry is removed here;
                // DestroyNow clears the whole list itself.
                auto& list = c->mNode->mComponents;
                std::erase_if(list, [&](auto& other) { return other == c; });
            }
        }
        auto nodes = std::move(mPendingNodeDestroys);
        mPendingNodeDestroys.clear();
        for (auto& weak : nodes) {
            if (auto n = weak.lock()) DestroyNow(*n);
        }
    }
}

Node* Engine::FindNode(std::string_view name, bool includeInactive) {
    for (Scene* scene : mScenes->LoadedScenes()) {
        for (auto& root : scene->Roots()) {
            Node* found = nullptr;
            root->Visit([&](Node& n) {
                if (found || n.mDestroyed) return false;
                // Nothing below an inactive node is active in the hierarchy, so its subtree need
                // not be searched.
                if (!includeInactive && !n.ActiveInHierarchy()) return false;
                if (NameEquals(n.Name(), name)) found = &n;
                return found == nullptr;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

void Engine::Activate(Node& root) {
    root.RunActivation();
}

// Adds the component to all four hook lists whatever its class does; ForEachComponent thins them
// out later. The execution order is read once, here.
void Engine::Track(Component& component) {
    Tracked tracked{component.weak_from_this(), &component};
    int order = component.ExecutionOrder();
    mByOrder[order].push_back(tracked);
    for (auto& byHook : mByHook) byHook[order].push_back(tracked);
}

void Engine::QueueStart(Component& component) {
    if (component.mStarted || component.mStartQueued) return;
    component.mStartQueued = true;
    mPendingStarts.push_back(component.weak_from_this());
}

// An OnStarted may create components whose starts are queued in turn; they run in the next round.
// The limit of 64 keeps an endless chain from hanging the frame.
void Engine::FlushStarts() {
    for (int round = 0; round < 64 && !mPendingStarts.empty(); ++round) {
        auto pending = std::move(mPendingStarts);
        mPendingStarts.clear();
        for (auto& weak : pending) {
            auto c = weak.lock();
            if (!c) continue;
            // Cleared before the checks below, so that a component skipped as disabled can be
            // queued again.
            c->mStartQueued = false;
            if (c->mStarted || c->mDestroyed) continue;
            // A component disabled before its start is queued again when it is enabled.
            if (!c->IsActiveAndEnabled()) continue;
            c->mStarted = true;
            CallHook(*c, "OnStarted", [&] { c->OnStarted(); });
        }
    }
}

// With `hook` 0 the pass covers all tracked components. Otherwise the single set bit picks the
// list: 4 is 1 << 2 and picks mByHook[2].
template <class F>
void Engine::ForEachComponent(F&& f, std::uint8_t hook) {
    TrackedByOrder* byOrder = &mByOrder;
    for (std::size_t i = 0; i < mByHook.size(); ++i) {
        if (hook == (1u << i)) byOrder = &mByHook[i];
    }
    // A frame hook that the component's class leaves as it is needs no call: such components (and the
    // destroyed) leave the hook's list once the pass is over.
    auto stale = [hook](const Tracked& t) {
        return t.component.expired() || (hook && !(t.raw->mFrameHooks & hook));
    };
    for (auto& [order, list] : *byOrder) {
        // Components created during this pass run from the next one.
        std::size_t count = list.size();
        bool prune = false;
        // Goes by index because a hook may create components, and the growing vector would
        // invalidate iterators.
        for (std::size_t i = 0; i < count && i < list.size(); ++i) {
            if (stale(list[i])) {
                prune = prune || hook != 0;
                continue;
            }
            // Alive, so `raw` may be read; only a component that is called is held for the call.
            if (!list[i].raw->mStarted || !list[i].raw->IsActiveAndEnabled()) continue;
            auto c = list[i].component.lock();
            if (!c) continue;
            f(*c);
            // The bit is read again after the call, since that call may have cleared it.
            if (hook && !(c->mFrameHooks & hook)) prune = true;
        }
        if (prune) std::erase_if(list, stale);
    }
}

void Engine::RunFrame(double realSeconds) {
    // A rate of 60 gives about 0.0167 seconds a frame; max() keeps a rate of 0 from dividing by
    // zero.
    double dt = mOptions.virtualClock ? 1.0 / std::max(1, mOptions.virtualFrameRate) : realSeconds;
    mTime.BeginFrame(dt);

    for (auto& s : mServices) s->OnPollEvents(*this);
    mEvents.BeginFrame();
    for (auto& s : mServices) s->OnFrameBegin(*this);
    mScenes->Update();
    FlushStarts();

    // Physics runs in fixed steps of scaled time; a long stall runs at most a few.
    mPhysicsAccumulator += mTime.Delta();
    const float step = mTime.FixedStep();
    // With a step of 0.02 and 0.05 seconds gathered, two steps run and 0.01 is carried into the
    // next frame.
    for (int steps = 0; mPhysicsAccumulator >= step; ++steps) {
        // At that step, one gathered second runs eight steps (0.16) and drops the other 0.84, so
        // slow frames cannot pile up ever more physics work.
        if (steps == 8) {
            mPhysicsAccumulator = 0;
            break;
        }
        FlushStarts();
        ForEachComponent([](Component& c) { CallHook(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); }); },
                         Component::kPhysicsStepHook);
        for (auto& s : mServices) s->OnPhysicsStep(*this, step);
        mPhysicsAccumulator -= step;
    }

    FlushStarts();
    ForEachComponent([](Component& c) { CallHook(c, "OnFrame", [&] { c.OnFrame(); }); },
                     Component::kFrameHook);
    FlushStarts();
    mScheduler->RunTimedCalls();
    mScheduler->ResumeFrame();
    for (auto& s : mServices) s->OnAfterFrame(*this);
    // Lets components created by OnFrame, timed calls or services start in time for this frame's
    // OnLateFrame.
    FlushStarts();
    ForEachComponent([](Component& c) { CallHook(c, "OnLateFrame", [&] { c.OnLateFrame(); }); },
                     Component::kLateFrameHook);
    for (auto& s : mServices) s->OnRender(*this);
    mScheduler->ResumeEndOfFrame();
    ForEachComponent([](Component& c) { CallHook(c, "OnEndOfFrame", [&] { c.OnEndOfFrame(); }); },
                     Component::kEndOfFrameHook);
    for (auto& s : mServices) s->OnFrameEnd(*this);

    ProcessDestroys();
    mScenes->FinishUnloads();
    // Passes without a hook do not prune, so mByOrder sheds its expired entries here, every 120
    // frames.
    if (mTime.FrameCount() % 120 == 0) {
        for (auto& [order, list] : mByOrder)
            std::erase_if(list, [](auto& t) { return t.component.expired(); });
    }
}

void Engine::Quit() {
    if (mQuitDone) return;
    // Set before the hooks, so an OnQuit that calls Quit returns at once. Saving comes after them
    // and includes preferences they change.
    mQuitDone = true;
    mQuitRequested = true;
    ForEachComponent([](Component& c) { CallHook(c, "OnQuit", [&] { c.OnQuit(); }); });
    if (!mPaths.DataFolder().empty() && mPreferences.IsDirty()) mPreferences.Save();
}

void Engine::SetFocus(bool hasFocus) {
    if (mHasFocus == hasFocus) return;
    // Set before the hooks, so HasFocus() already gives the new state inside OnFocus.
    mHasFocus = hasFocus;
    ForEachComponent([hasFocus](Component& c) { CallHook(c, "OnFocus", [&] { c.OnFocus(hasFocus); }); });
}

}  // namespace Brakk::Engine
