/*
 * Carries out tree moves, transform maths and component hooks for scene nodes. Changes to
 * activity, parentage and local transforms are counted by the engine: one count tells when a
 * cached activity is stale, the other whether a world transform has held. SetActive and SetParent
 * compare activity before and after the change and run hooks over the subtree when it flips, while
 * Attach runs them for a single component. None of the three runs hooks while the engine is
 * building. World positions are not cached but worked out on request through the parents.
 */
#include "engine/scene/Node.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/scene/ComponentHooks.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace Brakk::Engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

Node::Node(Engine& engine, std::string name)
    : mEngine(&engine), mName(std::move(name)), mTransformChanged(engine.NoteTransformChange()) {}

Node::~Node() = default;

// On a stale count the question climbs through the parents, and each ancestor asked stores its own
// answer, so a sibling asked next stops at the shared parent. Code that changes mActive,
// mDestroyed or mParent must call NoteHierarchyChange, or the old answer stands.
bool Node::ActiveInHierarchy() const {
    const std::uint64_t changes = mEngine->HierarchyChanges();
    if (mActiveWorkedOut != changes) {
        mActiveInHierarchy = mActive && !mDestroyed && (!mParent || mParent->ActiveInHierarchy());
        mActiveWorkedOut = changes;
    }
    return mActiveInHierarchy;
}

void Node::SetActive(bool active) {
    if (mActive == active) return;
    bool was = ActiveInHierarchy();
    mActive = active;
    // Needed before activity is asked again: without it the second call would return the answer
    // cached for `was`, and no flip would be seen.
    mEngine->NoteHierarchyChange();
    bool now = ActiveInHierarchy();
    // Below an inactive parent both answers are false, so the flag changes without any hook
    // running.
    if (was == now || mEngine->IsBuilding()) return;
    if (now) {
        RunActivation();
    } else {
        RunDeactivation();
    }
}

void Node::RunActivation() {
    Visit([](Node& node) {
        if (!node.ActiveInHierarchy()) return false;
        // Hooks may attach components to this node, so the loop walks a copy, which also keeps
        // each component alive through its own hook.
        auto components = node.mComponents;
        for (auto& c : components) {
            if (c->mDestroyRequested || c->mDestroyed) continue;
            if (!c->mCreated) {
                // Set before the hook runs, so that a hook which toggles activity and comes back
                // here does not get a second OnCreated.
                c->mCreated = true;
                node.mEngine->Track(*c);
                CallHook(*c, "OnCreated", [&] { c->OnCreated(); });
                // The hook may have switched the node off; the rest of its components and its
                // children then stay untouched until the next activation.
                if (!node.ActiveInHierarchy()) return false;
            }
            // mEnabled is read after OnCreated, so a component that disables itself there is
            // neither queued for its start nor told it is enabled.
            if (c->mEnabled && !c->mEnabledCalled && !c->mDestroyRequested) {
                c->mEnabledCalled = true;
                node.mEngine->QueueStart(*c);
                CallHook(*c, "OnEnabled", [&] { c->OnEnabled(); });
                if (!node.ActiveInHierarchy()) return false;
            }
        }
        return true;
    });
}

// Needs no activity test: parts of the subtree that were already inactive have mEnabledCalled
// cleared and get no second OnDisabled. mCreated stays set, so a later activation skips OnCreated.
void Node::RunDeactivation() {
    Visit([](Node& node) {
        auto components = node.mComponents;
        for (auto& c : components) {
            // Routines die with their node's activity.
            node.mEngine->GetScheduler().StopAll(*c);
            if (c->mEnabledCalled) {
                c->mEnabledCalled = false;
                CallHook(*c, "OnDisabled", [&] { c->OnDisabled(); });
            }
        }
        return true;
    });
}

// On an inactive node, or during building, the component is just stored with mCreated false, which
// leaves its hooks to a later RunActivation.
Component* Node::Attach(std::shared_ptr<Component> component) {
    Component* raw = component.get();
    raw->mNode = this;
    // Held here too, so that a hook which destroys the node at once does not free it mid-call.
    std::shared_ptr<Component> keep = component;
    mComponents.push_back(std::move(component));
    if (mEngine->IsBuilding() || !ActiveInHierarchy()) return raw;
    if (!raw->mCreated) {
        raw->mCreated = true;
        mEngine->Track(*raw);
        CallHook(*raw, "OnCreated", [&] { raw->OnCreated(); });
    }
    // Activity is asked again because OnCreated may have switched the node off.
    if (raw->mEnabled && !raw->mEnabledCalled && !raw->mDestroyRequested && ActiveInHierarchy()) {
        raw->mEnabledCalled = true;
        mEngine->QueueStart(*raw);
        CallHook(*raw, "OnEnabled", [&] { raw->OnEnabled(); });
    }
    return raw;
}

void Node::DetachFromParent() {
    if (mParent) {
        auto& siblings = mParent->mChildren;
        siblings.erase(
            std::remove_if(siblings.begin(), siblings.end(), [this](auto& n) { return n.get() == this; }),
            siblings.end());
        mParent = nullptr;
        mEngine->NoteHierarchyChange();
        NoteTransformChange();
    } else if (mScene) {
        mScene->TakeRoot(this);
    }
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (parent == mParent) return;
    // Such a move would close a loop of parents, and every walk up to the root would never end.
    if (parent && (parent == this || parent->IsDescendantOf(this))) {
        Log::Error("Node: cannot put '{0}' below its own descendant '{1}'", Path(), parent->Path());
        return;
    }
    // Both are read while the old parent is still linked, since each depends on it.
    Vec3 world = Position();
    bool was = ActiveInHierarchy();
    // The old parent's list owns this node; without this reference, detaching could free it in the
    // middle of the move.
    auto self = shared_from_this();
    DetachFromParent();
    Scene* scene = parent ? parent->mScene : mScene;
    if (parent) {
        mParent = parent;
        // Detaching a scene root does not count a hierarchy change here, so the new parent has to
        // be noted for cached activity to be dropped.
        mEngine->NoteHierarchyChange();
        parent->mChildren.push_back(self);
    } else if (scene) {
        scene->AddRoot(self);
    }
    NoteTransformChange();
    Visit([scene](Node& n) {
        n.mScene = scene;
        return true;
    });
    if (keepWorld) SetPosition(world);
    bool now = ActiveInHierarchy();
    if (was != now && !mEngine->IsBuilding()) {
        if (now) {
            RunActivation();
        } else {
            RunDeactivation();
        }
    }
}

int Node::SiblingIndex() const {
    if (mParent) {
        for (std::size_t i = 0; i < mParent->mChildren.size(); ++i) {
            if (mParent->mChildren[i].get() == this) return static_cast<int>(i);
        }
    } else if (mScene) {
        auto roots = mScene->Roots();
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (roots[i].get() == this) return static_cast<int>(i);
        }
    }
    return -1;
}

// Reorders the siblings without touching activity or transforms, so no change is noted.
void Node::SetSiblingIndex(int index) {
    std::vector<std::shared_ptr<Node>>* list =
        mParent ? &mParent->mChildren : (mScene ? &mScene->mRoots : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& n) { return n.get() == this; });
    if (it == list->end()) return;
    auto self = *it;
    list->erase(it);
    // Clamped to the list without this node: among 4 siblings 3 remain, so an index of 9 becomes 3
    // and puts the node last.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, self);
}

Node* Node::Root() {
    Node* n = this;
    while (n->mParent) n = n->mParent;
    return n;
}

bool Node::IsDescendantOf(const Node* other) const {
    for (const Node* n = mParent; n; n = n->mParent) {
        if (n == other) return true;
    }
    return false;
}

// Takes one name per turn: "a/b" looks for "a" here, then "b" below it. The first match is final,
// with no return to a second child also called "a". Destroyed children are passed over.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Node* next = nullptr;
        for (auto& child : current->mChildren) {
            if (!child->mDestroyed && NameEquals(child->mName, part)) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    // An empty path never leaves this node and gives nullptr, not the node itself.
    return const_cast<Node*>(current == this ? nullptr : current);
}

Node* Node::FindInSubtree(std::string_view name) {
    Node* found = nullptr;
    Visit([&](Node& n) {
        if (found) return false;
        if (NameEquals(n.mName, name)) found = &n;
        return found == nullptr;
    });
    return found;
}

std::string Node::Path() const {
    std::string path = mName;
    for (const Node* n = mParent; n; n = n->mParent) path.insert(0, "/").insert(0, n->mName);
    return path;
}

// The constructor has already stamped the child with a fresh transform count, and it has no
// components yet, so neither a transform note nor hooks are needed.
Node* Node::CreateChild(std::string name) {
    auto child = std::make_shared<Node>(*mEngine, std::move(name));
    child->mParent = this;
    mEngine->NoteHierarchyChange();
    child->mScene = mScene;
    mChildren.push_back(child);
    return child.get();
}

// Scales, then rotates, then moves, and hands the result to the parent. With scale (2, 1), 90
// degrees and position (10, 0, 1), local (3, 0, 0) becomes (6, 0), then (0, 6), then (10, 6, 1).
Vec3 Node::LocalToWorld(Vec3 local) const {
    // Most nodes are not turned: their sine and cosine are known.
    float c = 1, s = 0;
    if (mLocalRotation != 0) {
        float r = mLocalRotation * kDegToRad;
        c = std::cos(r);
        s = std::sin(r);
    }
    float x = local.x * mLocalScale.x, y = local.y * mLocalScale.y;
    Vec3 p{c * x - s * y + mLocalPosition.x, s * x + c * y + mLocalPosition.y, local.z + mLocalPosition.z};
    return mParent ? mParent->LocalToWorld(p) : p;
}

// Undoes LocalToWorld in reverse, starting from the root: move back, rotate back, divide by the
// scale. An axis with scale 0 has no inverse and gives 0 instead of a division by zero.
Vec3 Node::WorldToLocal(Vec3 world) const {
    Vec3 p = mParent ? mParent->WorldToLocal(world) : world;
    float c = 1, s = 0;
    if (mLocalRotation != 0) {
        float r = -mLocalRotation * kDegToRad;
        c = std::cos(r);
        s = std::sin(r);
    }
    float x = p.x - mLocalPosition.x, y = p.y - mLocalPosition.y;
    float rx = c * x - s * y, ry = s * x + c * y;
    return {mLocalScale.x != 0 ? rx / mLocalScale.x : 0, mLocalScale.y != 0 ? ry / mLocalScale.y : 0,
            p.z - mLocalPosition.z};
}

Vec3 Node::Position() const {
    return mParent ? mParent->LocalToWorld(mLocalPosition) : mLocalPosition;
}

void Node::SetPosition(Vec3 world) {
    SetLocalPosition(mParent ? mParent->WorldToLocal(world) : world);
}

void Node::SetLocalPosition(Vec3 position) {
    mLocalPosition = position;
    NoteTransformChange();
}

void Node::SetLocalScale(Vec2 scale) {
    mLocalScale = scale;
    NoteTransformChange();
}

void Node::SetLocalRotation(float degrees) {
    mLocalRotation = degrees;
    NoteTransformChange();
}

void Node::NoteTransformChange() {
    mTransformChanged = mEngine->NoteTransformChange();
}

// A stamp equal to `changes` still counts as held: a node stamped 7 has held since 7 but not since
// 6.
bool Node::TransformHeldSince(std::uint64_t changes) const {
    for (const Node* n = this; n; n = n->mParent) {
        if (n->mTransformChanged > changes) return false;
    }
    return true;
}

// Multiplies the scales axis by axis and takes no account of rotations in between.
Vec2 Node::LossyScale() const {
    Vec2 s = mLocalScale;
    for (const Node* n = mParent; n; n = n->mParent) s *= n->mLocalScale;
    return s;
}

// A plain sum that is not wrapped: 300 below 100 gives 400.
float Node::Rotation() const {
    float r = mLocalRotation;
    for (const Node* n = mParent; n; n = n->mParent) r += n->mLocalRotation;
    return r;
}

}  // namespace Brakk::Engine
