#pragma once
// The first component of a type in a subtree: the node itself first, then its children depth first, in
// tree order; inactive nodes only when asked.

#include "engine/scene/Node.h"

namespace Brakk::Game::UI {

template <class T>
T* FirstInChildren(Engine::Node& node, bool includeInactive) {
    if (!includeInactive && !node.ActiveInHierarchy()) return nullptr;
    if (T* found = node.GetComponent<T>()) return found;
    for (const auto& child : node.Children()) {
        if (T* found = FirstInChildren<T>(*child, includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace Brakk::Game::UI
