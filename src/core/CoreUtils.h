#pragma once
// Scene-object helpers, the free-memory estimate and the delayed call on real time.

#include "engine/base/Math.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Brakk::Core {

class CoreUtils {
  public:
    // A new top-level scene object with that name.
    static Engine::Node* QuickInstantiate(const std::string& name) {
        return Engine::Engine::Current()->CreateNode(name);
    }
    // The same below `parent` (keeping its world scale), at the parent's origin with no rotation.
    static Engine::Node* QuickInstantiate(const std::string& name, Engine::Node* parent) {
        Engine::Node* node = QuickInstantiate(name);
        node->SetParent(parent, true);
        node->SetLocalPosition({0, 0, 0});
        node->SetLocalRotation(0);
        return node;
    }
    static Engine::Node* QuickInstantiate(const std::string& name, Engine::Vec3 worldPosition) {
        Engine::Node* node = QuickInstantiate(name);
        node->SetPosition(worldPosition);
        return node;
    }
    static Engine::Node* QuickInstantiate(const std::string& name, Engine::Vec3 worldPosition,
                                          Engine::Node* parent) {
        Engine::Node* node = QuickInstantiate(name, parent);
        node->SetPosition(worldPosition);
        return node;
    }

    // The same, with a new component of type T added; returns the component.
    template <class T>
    static T* QuickInstantiate(const std::string& name) {
        return QuickInstantiate(name)->template AddComponent<T>();
    }
    template <class T>
    static T* QuickInstantiate(const std::string& name, Engine::Node* parent) {
        return QuickInstantiate(name, parent)->template AddComponent<T>();
    }
    template <class T>
    static T* QuickInstantiate(const std::string& name, Engine::Vec3 worldPosition) {
        return QuickInstantiate(name, worldPosition)->template AddComponent<T>();
    }
    template <class T>
    static T* QuickInstantiate(const std::string& name, Engine::Vec3 worldPosition, Engine::Node* parent) {
        return QuickInstantiate(name, worldPosition, parent)->template AddComponent<T>();
    }

    // Bytes: the device's memory (whole megabytes) times 1048576, less the heap in use now.
    static std::int64_t GetAllocateableMemory();
    // The device's memory in whole megabytes.
    static std::int64_t SystemMemorySizeMB();
    // Bytes of the heap in use (allocated and not yet freed).
    static std::int64_t HeapBytesInUse();

    // Returns at once; after `seconds` of real time, runs `action` on the main thread when present.
    // With 0 seconds (or fewer) the action runs before the call returns. Errors of the action propagate.
    static void InvokeActionAfterSecondsAsync(std::function<void()> action, float seconds);
};

}  // namespace Brakk::Core
