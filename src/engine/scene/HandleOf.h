#pragma once
// The handle of a component that may be missing, and handles kept of the components under a node.

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <optional>
#include <vector>

namespace Brakk::Engine {

// The handle of `component`, or an empty one when there is none.
template <class T>
Handle<T> HandleOf(T* component) {
    return component ? component->template GetHandle<T>() : Handle<T>{};
}

// The components of type T in `node`'s subtree, inactive ones too, as they were found on the first call
// (their handles kept in `found`), less those destroyed since.
template <class T>
std::vector<T*> KeptComponentsInChildren(Node& node, std::optional<std::vector<Handle<T>>>& found) {
    if (!found) {
        found.emplace();
        for (T* component : node.GetComponentsInChildren<T>(true)) found->push_back(HandleOf(component));
    }
    std::vector<T*> live;
    for (const Handle<T>& handle : *found) {
        if (T* component = handle.Get()) live.push_back(component);
    }
    return live;
}

}  // namespace Brakk::Engine
