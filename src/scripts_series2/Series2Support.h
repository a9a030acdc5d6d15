#pragma once
// Small pieces that the second series' level scripts share beyond the neighbour's and the characters'
// bases: reaching another actor's brain, pushing an action onto it, asking where a character sits, and
// exchanging an object for its twin on the spot.

#include "scripts/ScriptSupport.h"

#include <string_view>

namespace Brakk::Game::Series2 {

// The brain of the actor, or none.
Logic::ActorBrain* BrainOf(Actor* actor);
// Whether the character sits in that entity.
bool IsInside(Logic::ActorBrain& brain, const GameEntity* entity);
// Queues the actor's action on the target on top of what the actor does: the fakir's, the kid's or the
// cow's part in a trick runs on the actor's own brain.
void PushAction(Actor* actor, GameEntity* target, std::string_view actionName, bool allowStop = false);
// Takes `from` out of the world and puts `to` in at once, on its own draw layer and without a start
// animation (into `room`, or the room it stands in).
void SwapAtOnce(Logic::LogicController* logic, GameEntity* from, GameEntity* to, LevelRoom* room = nullptr);

}  // namespace Brakk::Game::Series2
