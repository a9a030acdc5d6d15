/*
 * Remembers whether someone was in the dove's room and reports to the level's subclass only when
 * that answer changes.
 */
#include "scripts/DoveBrainBase.h"

namespace Brakk::Game::Scripts {

namespace {
// Every house level names its dove so.
constexpr std::string_view DoveKey = "aux";
}  // namespace

void DoveBrainBase::InitState(ActorBrain& brain) {
    Logic::LogicController* logic = Logic() ? Logic() : Logic::LogicController::Instance();
    Fetch(logic, theDoveActor, DoveKey);
    // Without a dove actor the brain's own room is watched.
    doveRoom = theDoveActor ? theDoveActor->CurrentRoom() : brain.CurrentRoom();
    // Starting from false, someone already in the room is reported as a newcomer on the first
    // active tick.
    someOneWasInRoom = false;
    SetState(STATE(BaseRunState), false);
}

void DoveBrainBase::BaseRunState(ActorBrain& brain) {
    GameEntity* self = brain.Entity();
    // The remembered answer stays untouched here, so a change during the dove's absence is
    // reported once it is active again.
    if (!self || !self->IsActiveInWorld()) return;
    const bool someoneIsIn = IsAnyOtherActorInMyRoom();
    if (someoneIsIn == someOneWasInRoom) return;
    someOneWasInRoom = someoneIsIn;
    PresenceChanged(brain, someoneIsIn);
}

}  // namespace Brakk::Game::Scripts
