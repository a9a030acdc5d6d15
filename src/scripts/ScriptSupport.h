#pragma once
// Small pieces every character script uses: the words for when an ActionScript switches state, the
// start of a script copy, null-tolerant presence tests and fetching an entity once by its key.

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/scripts/ActionScript.h"
#include "logic/scripts/BrainScriptBase.h"

#include "world/entities/EntityKinds.h"

#include <initializer_list>
#include <string_view>

namespace Brakk::Game {

// The second argument of ActionScript::Execute: the next state is set as the jobs are queued (a
// reaction that interrupts them returns to it), or by the last job (an interrupted step is done again).
namespace Switch {
inline constexpr bool AtOnce = true;
inline constexpr bool AtEnd = false;
}  // namespace Switch

// The first argument of ActionScript::Execute when the step changes no state: the same state runs again
// once the jobs are done.
inline const Logic::State KeepState{};

// The arguments of ActionScript::AddShout: which way he faces while he shouts, and the "shout" icon in
// his bubble.
namespace Facing {
inline constexpr bool Backwards = true;
inline constexpr bool Front = false;
}  // namespace Facing
inline constexpr bool WithShoutBubble = true;

// The draw layer of ActionScript::AddSwitchObject and AddAddObject: the entity's own.
inline constexpr int OwnDrawLayer = -1;

namespace Scripts {

// A fresh copy's start: runnable, not stoppable, standing idle when authored so, else in its first state.
inline void StartScript(Logic::BrainScriptBase& script) {
    script.Initialize(false);
    if (script.StartsInIdleState()) {
        script.EnterIdleState();
    } else {
        script.EnterInitState();
    }
}

// Active in the world and not hidden; none is not present (and, unlike the logic's test, not an error).
inline bool IsPresent(const GameEntity* entity) {
    return entity && entity->IsActiveInWorld() && !entity->IsHidden();
}

// The first present entity of a list of twins (intact, prepared, broken ...), or none.
template <class T>
T* FirstPresent(std::initializer_list<T*> entities) {
    for (T* entity : entities) {
        if (IsPresent(entity)) return entity;
    }
    return nullptr;
}

// Fetches the item, actor or portal of that key into `field` while it is unset; a missing key that the
// script needs (`required`) is logged once.
void Fetch(Logic::LogicController* logic, Item*& field, std::string_view key, bool required = true);
void Fetch(Logic::LogicController* logic, Actor*& field, std::string_view key, bool required = true);
void Fetch(Logic::LogicController* logic, Portal*& field, std::string_view key, bool required = true);
void Fetch(Logic::LogicController* logic, LevelRoom*& field, std::string_view key, bool required = true);

// The action of that name on the entity, or none.
Logic::EntityAction* ActionOf(const GameEntity* entity, std::string_view actionName);

}  // namespace Scripts
}  // namespace Brakk::Game
