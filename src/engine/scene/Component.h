#pragma once
// The base of every behaviour attached to a node. The engine calls the hooks below in its frame order;
// see docs/engine.md for the life cycle. A component is owned by its node and reached elsewhere through
// a Handle or, within one frame, a plain pointer.

#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace Brakk::Engine {

class Node;
class Engine;

class Component : public std::enable_shared_from_this<Component>, public Lifetime {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *mNode; }
    Engine& GetEngine() const;
    // The registered class name ("Brakk.Engine.SpriteRenderer"), or "" for unregistered classes.
    const std::string& ClassName() const { return mClassName; }

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // Enabled and its node active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return mDestroyed; }
    bool IsCreated() const { return mCreated; }
    bool IsStarted() const { return mStarted; }
    bool IsDestroyRequested() const { return mDestroyRequested; }

    // Components with a lower order run their frame hooks first; equal orders keep scene order.
    virtual int ExecutionOrder() const { return 0; }

    template <class T = Component>
    Handle<T> GetHandle() {
        return Handle<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

    // Routines (see Routine.h). Starting one on an inactive node logs a warning and starts nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& routine);
    void StopAllRoutines();

    // Timed calls on scaled time, named so that they can be cancelled and queried.
    void Invoke(std::string_view name, float delaySeconds, std::function<void()> call);
    // The first call after `delaySeconds`, then every `periodSeconds`; a long frame calls it once per
    // period missed, each time with Time::Now() at its scheduled time.
    void InvokeRepeating(std::string_view name, float delaySeconds, float periodSeconds,
                         std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelAllInvokes();
    bool IsInvoking(std::string_view name) const;

  protected:
    // Once, when the node is first active (or at once when added to an active node).
    virtual void OnCreated() {}
    // Each time it becomes enabled with its node active.
    virtual void OnEnabled() {}
    // Once, before its first frame and before the first logic tick after it was enabled.
    virtual void OnStarted() {}
    // The frame hooks that a class does not override tell the engine so when first called, and are not
    // called again: most components have none, and the engine runs every frame hook of every component
    // several times a frame. An override never calls these.
    virtual void OnFrame() { mFrameHooks &= ~kFrameHook; }
    virtual void OnLateFrame() { mFrameHooks &= ~kLateFrameHook; }
    virtual void OnEndOfFrame() { mFrameHooks &= ~kEndOfFrameHook; }
    virtual void OnPhysicsStep() { mFrameHooks &= ~kPhysicsStepHook; }
    virtual void OnDisabled() {}
    // Once, when it is destroyed, if OnCreated ran.
    virtual void OnDestroyed() {}
    virtual void OnFocus(bool /*hasFocus*/) {}
    virtual void OnQuit() {}

  private:
    friend class Node;
    friend class Engine;
    friend class Registry;

    static constexpr std::uint8_t kFrameHook = 1, kLateFrameHook = 2, kEndOfFrameHook = 4,
                                  kPhysicsStepHook = 8;
    std::uint8_t mFrameHooks = kFrameHook | kLateFrameHook | kEndOfFrameHook | kPhysicsStepHook;

    Node* mNode = nullptr;
    std::string mClassName;
    bool mEnabled = true;
    bool mCreated = false;
    bool mStarted = false;
    bool mEnabledCalled = false;  // OnEnabled ran and OnDisabled has not yet
    bool mDestroyRequested = false;
    bool mDestroyed = false;
    bool mStartQueued = false;
};

// A value worked out once for each most-derived class of component and kept for each thread: `make`
// gives it for the first component of a class that is asked about. Each `Tag` has tables of its own.
template <class Tag, class Value, class Make>
Value PerClass(Component& component, Make&& make) {
    // A small table by the class's address answers nearly every ask; the map holds every class. Both
    // live on the heap of the threads that ask: every thread of the program gets a copy of each
    // thread_local, and there is one pair for each tag.
    struct Slot {
        const std::type_info* type = nullptr;
        Value value{};
    };
    constexpr std::size_t kSlots = 64;
    struct Known {
        Slot recent[kSlots];
        std::unordered_map<const std::type_info*, Value> all;
    };
    thread_local std::unique_ptr<Known> known;
    if (!known) known = std::make_unique<Known>();
    const std::type_info* type = &typeid(component);
    Slot& slot = known->recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
    if (slot.type != type) {
        auto it = known->all.find(type);
        if (it == known->all.end()) it = known->all.emplace(type, make(component)).first;
        slot = {type, it->second};
    }
    return slot.value;
}

// dynamic_cast<T*>(component), remembered for each class of component. A cast that fails walks the
// class's whole tree of bases, comparing type names as strings, and the engine asks nodes for their
// components by kind (or by the handlers they implement) thousands of times a frame. For one most-derived
// class the cast always gives the same answer and moves the pointer by the same amount, so each class is
// cast for real once per thread.
template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
        auto* bytes = reinterpret_cast<char*>(component);
        std::ptrdiff_t offset = PerClass<T, std::ptrdiff_t>(*component, [&](Component& c) {
            T* cast = dynamic_cast<T*>(&c);
            return cast ? reinterpret_cast<char*>(cast) - bytes : kNone;
        });
        return offset == kNone ? nullptr : reinterpret_cast<T*>(bytes + offset);
    }
}
template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace Brakk::Engine
