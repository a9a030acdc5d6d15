#pragma once
// Calls one of a component's hooks so that what it throws is logged with the component's class, the
// hook's name and the node's path, and goes no further: one faulty component does not stop the others.

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <exception>

namespace Brakk::Engine {

template <class Hook>
void CallHook(Component& c, const char* hookName, Hook&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        Log::Error("{0}.{1} on '{2}': {3}", c.ClassName().empty() ? "Component" : c.ClassName(), hookName,
                   c.GetNode().Path(), e.what());
    }
}

}  // namespace Brakk::Engine
