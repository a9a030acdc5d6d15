/*
 * Drives the crayfish from a single state that decides afresh on each run. InitState looks up the
 * entity, its room and its animations, then hands over to BaseRunState, which chooses the next
 * animation from what is playing and from who is in the room. Between runs the script itself keeps
 * just these cached pointers.
 */
#include "scripts_series2/AuxBrainBrakk2.h"

#include "world/anim/EntityAnimation.h"
#include "world/level/LevelRoom.h"

namespace Brakk::Game {

void AuxBrainBrakk2::InitState(ActorBrain&) {
    // Must come first: room and animations are read from the crayfish, and without one they stay
    // null and BaseRunState returns at once.
    AssignCachedItems();
    crayfishRoom = theCrayfish ? theCrayfish->CurrentRoom() : nullptr;
    animMS = theCrayfish ? theCrayfish->GetAnimByName("ms") : nullptr;
    animHide = theCrayfish ? theCrayfish->GetAnimByName("hide") : nullptr;
    animUnhide = theCrayfish ? theCrayfish->GetAnimByName("unhide") : nullptr;
    SetState(STATE(BaseRunState), false);
}

void AuxBrainBrakk2::AssignCachedItems() {
    Logic::LogicController* logic = Logic() ? Logic() : Logic::LogicController::Instance();
    Scripts::Fetch(logic, theCrayfish, crayfishName);
    // The characters are looked for by their brains in the room; not every level has all four.
    Scripts::Fetch(logic, theJasko, Logic::LogicController::PlayerName, false);
    Scripts::Fetch(logic, theNeighbor, Logic::LogicController::NeighborName, false);
    Scripts::Fetch(logic, theMirelle, "mirelle", false);
    Scripts::Fetch(logic, theMother, Logic::LogicController::MotherName, false);
}

void AuxBrainBrakk2::BaseRunState(ActorBrain&) {
    if (!theCrayfish || !theCrayfish->IsActiveInWorld()) return;
    EntityAnimation* current = theCrayfish->CurrentAnim();
    const float time = theCrayfish->CurrentAnimTime();
    // With a length of 2, a time of 0.5 returns here, while 0 or 2 goes on to a new choice.
    if (current && time > 0 && time < current->Length()) return;
    if (IsAnyOtherActorInMyRoom()) {
        // Once "hide" is current nothing is started, so it does not hide again.
        if (current && (current == animMS || current == animUnhide)) theCrayfish->PlayAnim(animHide);
        return;
    }
    theCrayfish->PlayAnim(animUnhide);
}

bool AuxBrainBrakk2::IsAnyOtherActorInMyRoom() {
    // A room missing at InitState is looked up again; once found it is kept.
    if (!crayfishRoom && theCrayfish) crayfishRoom = theCrayfish->CurrentRoom();
    if (!crayfishRoom) return false;
    for (Actor* actor : crayfishRoom->GetActors(true)) {
        if (!actor || actor->IsHidden()) continue;
        auto* brain = actor->GetNode().GetComponent<Logic::ActorBrain>();
        if (!brain) continue;
        if (brain->IsJasko() || brain->IsMirelle() || brain->IsNeighbor() || brain->IsMother()) return true;
    }
    return false;
}

}  // namespace Brakk::Game
