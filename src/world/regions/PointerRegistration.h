#pragma once
// Registering a component that is also a world pointer target with the input service's world raycaster,
// and the one question every region asks at start: whether the player plays with a pointer.

#include "engine/input/Pointers.h"
#include "engine/scene/Component.h"

namespace Brakk::Game {

// Mouse or touch control as the level logic reports it; without a running level, the pointer.
bool IsPointerControlled(Engine::Engine& engine);

// Registers `target` (a part of `component`) anew; the new id, or 0 without an input service.
int RegisterPointerTarget(Engine::Component& component, Engine::WorldPointerTarget* target, int previousId);
// Always 0.
int UnregisterPointerTarget(Engine::Engine& engine, int id);

}  // namespace Brakk::Game
