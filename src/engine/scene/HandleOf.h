#pragma once
// The handle of a component that may be missing.

#include "engine/scene/Component.h"

namespace Brakk::Engine {

// The handle of `component`, or an empty one when there is none.
template <class T>
Handle<T> HandleOf(T* component) {
    return component ? component->template GetHandle<T>() : Handle<T>{};
}

}  // namespace Brakk::Engine
