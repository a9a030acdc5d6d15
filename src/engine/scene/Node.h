#pragma once
// A node of the scene tree: a name, an active flag, a 2D transform (with a depth z that is carried
// along but never rotated), children and components. Nodes are owned by their parent or, at the top,
// by their scene; Destroy() takes effect at the end of the frame.

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

class Scene;
class Engine;

class Node : public std::enable_shared_from_this<Node>, public Lifetime {
  public:
    // Use Engine::CreateNode / Node::CreateChild.
    Node(Engine& engine, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Engine& GetEngine() const { return *mEngine; }
    Scene* GetScene() const { return mScene; }
    Handle<Node> GetHandle() { return Handle<Node>(shared_from_this()); }

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    // Physics and ray-cast layer, 0..31.
    int Layer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }

    bool ActiveSelf() const { return mActive; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return mDestroyed; }
    bool IsDestroyRequested() const { return mDestroyRequested; }

    // --- hierarchy
    Node* Parent() const { return mParent; }
    // Moves this node below `parent` (nullptr: to the top of its scene), at the end of the children.
    // With keepWorld the world position stays; otherwise the local one does.
    void SetParent(Node* parent, bool keepWorld = true);
    std::span<const std::shared_ptr<Node>> Children() const { return mChildren; }
    std::size_t ChildCount() const { return mChildren.size(); }
    Node* Child(std::size_t index) const {
        return index < mChildren.size() ? mChildren[index].get() : nullptr;
    }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    Node* Root();
    bool IsDescendantOf(const Node* other) const;
    // A direct child by name (case-insensitive), or a path "a/b/c" of them.
    Node* Find(std::string_view path) const;
    // The first node of this subtree (itself included, depth first) with that name.
    Node* FindInSubtree(std::string_view name);
    std::string Path() const;
    Node* CreateChild(std::string name);

    // --- transform (world units, degrees counter-clockwise)
    Vec3 LocalPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vec3 position);
    Vec2 LocalScale() const { return mLocalScale; }
    void SetLocalScale(Vec2 scale);
    float LocalRotation() const { return mLocalRotation; }
    void SetLocalRotation(float degrees);
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec2 LossyScale() const;
    float Rotation() const;
    Vec3 LocalToWorld(Vec3 local) const;
    Vec3 WorldToLocal(Vec3 world) const;
    // Whether no node from this one up to its root has had its local transform or its parent changed
    // since the engine's count of transform changes was `changes` (Engine::TransformChanges): its world
    // transform is then the same as at that count.
    bool TransformHeldSince(std::uint64_t changes) const;

    // --- components, in the order added
    std::span<const std::shared_ptr<Component>> Components() const { return mComponents; }
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto component = std::make_shared<T>(std::forward<A>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Attaches a component made elsewhere (the class registry). Runs its hooks when the node is active.
    Component* Attach(std::shared_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (auto& c : mComponents) {
            if (c->IsDestroyRequested()) continue;
            if (auto* t = ComponentCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : mComponents) {
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        }
        return out;
    }
    // This node first, then its subtree depth first; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        Visit([&](Node& n) {
            if (found) return false;  // later siblings must not undo the find
            if (!includeInactive && !n.ActiveInHierarchy()) return false;
            found = n.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        Visit([&](Node& n) {
            if (!includeInactive && !n.ActiveInHierarchy()) return false;
            for (T* t : n.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This node first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->mParent) {
            if (T* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Depth-first, parent before children; `visit` returns false to skip a node's children.
    template <class F>
    void Visit(F&& visit) {
        if (!visit(*this)) return;
        // Children may change while visiting: walk a copy.
        auto children = mChildren;
        for (auto& child : children) child->Visit(visit);
    }

  private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Component;

    void RunActivation();    // created/enabled hooks for a subtree that became active
    void RunDeactivation();  // disabled hooks for a subtree that became inactive
    void DetachFromParent();
    void NoteTransformChange();

    Engine* mEngine;
    Scene* mScene = nullptr;
    Node* mParent = nullptr;
    std::string mName;
    int mLayer = 0;
    bool mActive = true;
    bool mDestroyRequested = false;
    bool mDestroyed = false;
    // ActiveInHierarchy as last worked out, at the engine's count of hierarchy changes then: asked for
    // every component's hooks, every pointer target and widget many times a frame, and the walk up to
    // the root gives the same answer until some node's flag, destruction or parent changes.
    mutable bool mActiveInHierarchy = false;
    mutable std::uint64_t mActiveWorkedOut = 0;
    Vec3 mLocalPosition{0, 0, 0};
    Vec2 mLocalScale{1, 1};
    float mLocalRotation = 0;
    // The engine's count of transform changes when the local transform or the parent last changed.
    std::uint64_t mTransformChanged = 0;
    std::vector<std::shared_ptr<Node>> mChildren;
    std::vector<std::shared_ptr<Component>> mComponents;
};

}  // namespace Brakk::Engine
