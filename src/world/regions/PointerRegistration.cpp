/*
 * Wraps the input service's world pointer registry behind integer ids, with 0 meaning not
 * registered, so a caller keeps a single id and passes it back to renew or end its registration.
 */
#include "world/regions/PointerRegistration.h"

#include "world/WorldServices.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace Brakk::Game {

bool IsPointerControlled(Engine::Engine& engine) {
    ILevelLogic* logic = WorldServices::Of(engine).Logic();
    return logic ? logic->IsMouseOrTouchControlled() : true;
}

int RegisterPointerTarget(Engine::Component& component, Engine::WorldPointerTarget* target, int previousId) {
    Engine::Input* input = component.GetEngine().GetService<Engine::Input>();
    if (!input) return 0;
    // The old id goes first, so that enabling again does not leave two registrations.
    if (previousId) input->Pointers().World().Unregister(previousId);
    // Aliasing constructor: the pointer addresses `target` but shares ownership of the component
    // that contains it.
    std::shared_ptr<Engine::WorldPointerTarget> self(component.shared_from_this(), target);
    return input->Pointers().World().Register(self);
}

int UnregisterPointerTarget(Engine::Engine& engine, int id) {
    if (!id) return 0;
    if (Engine::Input* input = engine.GetService<Engine::Input>()) input->Pointers().World().Unregister(id);
    // Lets the caller clear its stored id in the same assignment.
    return 0;
}

}  // namespace Brakk::Game
