/*
 * Offers level scripts two ways to change things: PushAction and AddGettingUp queue work on a
 * brain or script, while SwapAtOnce alters the world during the call. A missing brain or logic
 * controller ends the call early.
 */
#include "scripts_series2/Series2Support.h"

#include "logic/jobs/ActionJobs.h"

namespace Brakk::Game::Series2 {

Logic::ActorBrain* BrainOf(Actor* actor) {
    return actor ? actor->GetNode().GetComponent<Logic::ActorBrain>() : nullptr;
}

bool IsInside(Logic::ActorBrain& brain, const GameEntity* entity) {
    const GameEntity* self = brain.Entity();
    // The test of `entity` keeps a character without a parent from counting as inside a null
    // entity.
    return self && entity && self->ParentEntity() == entity;
}

void PushAction(Actor* actor, GameEntity* target, std::string_view actionName, bool allowStop) {
    Logic::ActorBrain* brain = BrainOf(actor);
    if (!brain || !target) return;
    if (auto job = Logic::ActionJob::Create(target, actionName, false, allowStop)) brain->AddJob(job);
}

void SwapAtOnce(Logic::LogicController* logic, GameEntity* from, GameEntity* to, LevelRoom* room) {
    if (!logic) return;
    if (from) logic->RemoveEntityFromWorld(from);
    if (to) logic->AddEntityToWorld(to, room, OwnDrawLayer, "");
}

bool AddGettingUp(Logic::ActionScript& script, Logic::ActorBrain& brain, GameEntity* guarded,
                  GameEntity* free, std::string_view wakeAction) {
    if (!IsInside(brain, guarded)) return false;
    if (!wakeAction.empty()) script.AddAction(guarded, wakeAction);
    // The leave comes before the switch, because the switch takes away the entity the character
    // lies in.
    script.AddLeave(guarded).AddSwitchObject(guarded, free, OwnDrawLayer, "");
    return true;
}

}  // namespace Brakk::Game::Series2
