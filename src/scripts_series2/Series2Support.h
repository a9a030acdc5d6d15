#pragma once
// Small pieces that the second series' level scripts share beyond the neighbour's and the characters'
// bases: reaching another actor's brain, pushing an action onto it, asking where a character sits,
// exchanging an object for its twin on the spot, and getting up from a taken twin.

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
// When the character lies in `guarded` (the twin of `free` that marks it as taken), queues its getting
// up: `wakeAction` there (none when empty), leaving it, and `free` back in its place. Answers whether
// it lay there.
bool AddGettingUp(Logic::ActionScript& script, Logic::ActorBrain& brain, GameEntity* guarded,
                  GameEntity* free, std::string_view wakeAction);

}  // namespace Brakk::Game::Series2
