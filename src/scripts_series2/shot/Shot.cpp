/*
 * Drives two characters as state machines in one level: the neighbour goes round a loop of
 * errands, and the mother breaks into it with orders and beatings. A typical state shows a bubble,
 * walks to its object and returns until the walk is over, then looks which item, plain or
 * prepared, is present, builds a script of actions and item swaps, and names the state to follow.
 * The two brains meet through triggers held in latches, through the lock on a Fifi item and
 * through which items are present. Both fetch their items in InitState, because the states work on
 * those cached pointers.
 */
#include "scripts_series2/shot/Shot.h"

#include "logic/commands/Command.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/CallbackJob.h"
#include "logic/jobs/SimpleJobs.h"
#include "logic/triggers/Triggers.h"

#include "world/anim/EntityAnimation.h"
#include "world/anim/SpriteAnimPlayer.h"

#include "engine/base/Names.h"

namespace Brakk::Game::LevelShot {

using Logic::HandleAbleTag;
using Scripts::FirstPresent;
using Scripts::IsPresent;

// --- Fifi

void FifiPlaces::Fetch(Logic::LogicController* logic) {
    Scripts::Fetch(logic, topLeft, WorldObjects::TopLeftFifi);
    Scripts::Fetch(logic, topLeftAlone, WorldObjects::TopLeftFifiAlone);
    Scripts::Fetch(logic, bottomLeft, WorldObjects::BottomLeftFifi);
    Scripts::Fetch(logic, bottomLeft2, WorldObjects::BottomLeftFifi2);
    Scripts::Fetch(logic, bottomRight, WorldObjects::BottomRightFifi);
    Scripts::Fetch(logic, usedBlanket, WorldObjects::TopLeftUsedBlanket);
    Scripts::Fetch(logic, fleaBlanket, WorldObjects::TopleftFleaBlanket);
}

Item* FifiPlaces::FirstPresentFifi() const {
    return FirstPresent({topLeft, topLeftAlone, bottomLeft, bottomLeft2, bottomRight});
}

// Presence and animation together decide this, so scripts that move Fifi must keep both in step.
// With no blanket present the answer is true; with a blanket playing anything but "empty" it is
// false, and GetFifiState then puts her back on it. If both blankets were present, usedBlanket
// would be the one judged.
bool FifiPlaces::IsCarried() const {
    if (FirstPresentFifi()) return false;
    Item* blanket = FirstPresent({usedBlanket, fleaBlanket});
    return !blanket || Engine::NameEquals(blanket->CurrentAnimName(), Anims::Empty);
}

// --- the neighbour

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk2::InitState(brain);
    AssignCachedItems();
    didEnableTrickCam = false;
    // Each of these three flags is set where he picks something up and read in a later state, so a
    // restart must not inherit one from an unfinished errand.
    isFartCushion = false;
    isRubberHarpoon = false;
    isStickyDynamite = false;
    GoTo(STATE(WaitForMotherCallState));
}

// Plain items and their prepared twins are both kept, since the states tell a trick by comparing
// the present item's pointer with the twin's.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theDeckChair, WorldObjects::DeckChair);
    Scripts::Fetch(logic, thePillows, WorldObjects::Pillows);
    Scripts::Fetch(logic, thePillowsManip, WorldObjects::PillowsManip);
    Scripts::Fetch(logic, theDynamiteBox, WorldObjects::DynamiteBox);
    Scripts::Fetch(logic, theDynamiteBoxManip, WorldObjects::DynamiteBoxManip);
    Scripts::Fetch(logic, theReling, WorldObjects::Reling);
    Scripts::Fetch(logic, theRamp, WorldObjects::Ramp);
    Scripts::Fetch(logic, theRampManip, WorldObjects::RampManip);
    Scripts::Fetch(logic, theHarpoon, WorldObjects::Harpoon);
    Scripts::Fetch(logic, theHarpoonManip, WorldObjects::HarpoonManip);
    Scripts::Fetch(logic, theDumbbell, WorldObjects::Dumbbell);
    Scripts::Fetch(logic, theDumbbellManip, WorldObjects::DumbbellManip);
    Scripts::Fetch(logic, theBottomleftRabbit, WorldObjects::BottomleftRabbit);
    fifi.Fetch(logic);
    Scripts::Fetch(logic, theTopLeftRoom, Rooms::TopLeft);
    Scripts::Fetch(logic, theBottomLeftRoom, Rooms::BottomLeft);
    Scripts::Fetch(logic, theMotherActor, LogicController::MotherName);
    Scripts::Fetch(logic, theMirelleActor, "mirelle");
}

// The base answers first, and while he is busy with the mother's errand that answer stands
// unchanged. Otherwise a Yes stays a Yes, and any other answer to "mother_pillow" becomes Later.
// So a No from the base for that trigger turns into Later in WaitForMotherCallState but remains No
// in BringCushionState.
Logic::HandleAbleTag NeighborBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const State& state = GetState();
    const bool busy = state == STATE(RunToMotherState) || state == STATE(BringCushionState) ||
                      state == STATE(WaitForMotherFartFightState);
    const HandleAbleTag answer = NeighborBrakk2::MayHandleCommand(brain, command);
    if (!busy && answer == HandleAbleTag::Yes) return HandleAbleTag::Yes;
    if (!busy && Engine::NameEquals(command.Name(), Triggers::MotherPillow)) return HandleAbleTag::Later;
    return answer;
}

void NeighborBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    NeighborBrakk2::HandleCommand(brain, command);
    // Her call takes him from whatever he does.
    if (motherCalledEvent && motherCalledEvent->CheckAndReset()) GoTo(STATE(RunToMotherState));
}

// This copies his layer once and does not follow it afterwards. If he is on layer 10, an offset of
// -1 puts her on 9, and an offset of 0 puts her on 10 as well.
void NeighborBrain::SetMotherLayer(ActorBrain& brain, int offset) const {
    GameEntity* self = brain.Entity();
    if (self && theMotherActor) theMotherActor->SetSpriteOrderLayer(self->SpriteOrderLayer() + offset);
}

// There is no GoTo at the end, so he stays here until HandleCommand sees the mother's call. With
// no mother present nobody would call, and he begins the Fifi round directly.
void NeighborBrain::WaitForMotherCallState(ActorBrain& brain) {
    brain.SetMoveType(MoveType::Walk);
    if (!IsPresent(theMotherActor)) {
        GoTo(STATE(GetFifiState));
        return;
    }
    if (MovingToObject(brain, fifi.topLeft)) return;
    // He laughs at Fifi, waits a little, and laughs again until the mother calls.
    brain.AddJob(Logic::WaitJob::CreateSecs(0.75f, true));
    brain.AddJob(Logic::PlayAnimJob::Create(brain.Entity(), std::string(Anims::LaughLeft), false, true));
}

void NeighborBrain::RunToMotherState(ActorBrain& brain) {
    ShowBubble(brain, theMotherActor);
    brain.SetMoveType(MoveType::Run);
    // The call may have cut off the script at the weights, which sets Mirelle marvelling or
    // laughing, so she is put back to standing here.
    brain.AddAndRunJob(Logic::ActionJob::Create(theMirelleActor, Anims::Stand, false, false));
    if (MovingToObject(brain, theDeckChair)) return;
    GoTo(STATE(WaitForMotherOrderState));
}

void NeighborBrain::WaitForMotherOrderState(ActorBrain& brain) {
    if (GameEntity* self = brain.Entity()) self->PlayAnimByName(Anims::NeighborStand);
    // CheckAndReset uses up the latch, so one order starts one errand and an old order cannot
    // start the next.
    if (motherOrderedEvent && motherOrderedEvent->CheckAndReset()) GoTo(STATE(GrabCushionState));
}

void NeighborBrain::GrabCushionState(ActorBrain& brain) {
    ShowBubble(brain, Icons::BringPillow);
    brain.SetMoveType(MoveType::Run);
    if (MovingToObject(brain, thePillows)) return;

    // Which twin is there is looked up only after he has arrived, so a swap made during his walk
    // still counts. The other errands do the same.
    Item* cushion = FirstPresent({thePillows, thePillowsManip});
    // Remembered now because the script below exchanges the prepared pillows for the plain ones,
    // after which BringCushionState could no longer tell them apart.
    isFartCushion = cushion && cushion == thePillowsManip;
    ActionScript script(brain);
    script.AddAction(cushion, Anims::Take);
    if (isFartCushion) {
        // The trick ends when her beating is over.
        BeginTrick(script, TrickCallbackFlag::DontPauseMother)
            .AddSwitchObject(thePillowsManip, thePillows, OwnDrawLayer, "");
    }
    script.Execute(STATE(BringCushionState), Switch::AtOnce);
}

void NeighborBrain::BringCushionState(ActorBrain& brain) {
    ShowBubble(brain, Icons::BringPillow);
    brain.SetMoveType(MoveType::Run);
    if (MovingToObject(brain, theDeckChair)) return;

    ActionScript script(brain);
    script.AddAction(theDeckChair, Anims::Give);
    // Plain pillows end the errand here and he returns to Fifi. Prepared ones lead through
    // WaitForMotherFartFightState to FinishMotherFartFightState, where the trick begun in
    // GrabCushionState is ended. The trigger is raised before the giving script starts, because
    // the mother looks for it just once, right after the pillows reach her; if it came later she
    // would simply go to sleep.
    State next = STATE(GetFifiState);
    if (isFartCushion) {
        isFartCushion = false;
        LogicController* logic = Logic();
        ActorBrain* mother = theMotherActor ? theMotherActor->GetNode().GetComponent<ActorBrain>() : nullptr;
        if (logic && logic->Triggers() && mother)
            logic->Triggers()->CauseTrigger(Triggers::MotherFart, mother, brain.Entity());
        // He stands while she sits down on it.
        EntityAnimation* sitDown = theDeckChair ? theDeckChair->GetAnimByName(Anims::SitdownFart) : nullptr;
        // The wait lasts as long as the chair's sit-down animation, or zero seconds if the chair
        // has no such animation.
        script.AddJob(Logic::WaitJob::CreateSecs(sitDown ? sitDown->Length() : 0, false))
            .AddPlayAnim(brain.Entity(), std::string(Anims::Fear), false);
        next = STATE(WaitForMotherFartFightState);
    }
    script.Execute(next, Switch::AtOnce);
}

// He is made inactive on every pass until the fight latch is set. FinishMotherFartFightState makes
// him active again, so a new way out of this state would have to do that too.
void NeighborBrain::WaitForMotherFartFightState(ActorBrain& brain) {
    brain.SetIsInactive(true);
    ShowBubble(brain, Series2::Icons::HurtByMother);
    if (motherFightEvent && motherFightEvent->CheckAndReset()) GoTo(STATE(FinishMotherFartFightState));
}

void NeighborBrain::FinishMotherFartFightState(ActorBrain& brain) {
    ShowBubble(brain, Series2::Icons::HurtByMother);
    brain.SetIsInactive(false);
    ActionScript script(brain);
    script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble);
    // If he was holding Fifi he takes her home directly. GetFifiState would send him on to
    // ReturnFifiState in that case anyway.
    EndTrick(script).Execute(IsCarryingFifi() ? STATE(ReturnFifiState) : STATE(GetFifiState), Switch::AtOnce);
}

void NeighborBrain::GetFifiState(ActorBrain& brain) {
    ShowBubble(brain, fifi.topLeft);
    brain.SetMoveType(MoveType::Walk);
    if (IsCarryingFifi()) {
        GoTo(STATE(ReturnFifiState));
        return;
    }
    Item* dog = fifi.FirstPresentFifi();
    LogicController* logic = Logic();
    // Past the carrying test above, no present Fifi item can only mean that a blanket lies there
    // with an animation other than "empty".
    if (!dog && fifi.topLeft && logic) {
        // Her blanket is not empty, so she belongs on it.
        logic->AddEntityToWorld(fifi.topLeft, theTopLeftRoom, OwnDrawLayer, Anims::Invisible);
        dog = fifi.topLeft;
    }
    if (!dog) return;
    if (MovingToObject(brain, dog)) return;
    // The mother holds her while she calls him.
    if (dog->IsLocked()) return;

    Item* blanket = FirstPresent({fifi.usedBlanket, fifi.fleaBlanket});
    // Read before the script removes the item. The test is on the room and not on the item:
    // topLeftAlone, which ReturnFifiState adds to the top left room, also starts the ramp tour,
    // while a Fifi found in another room is only carried home.
    const bool fromTopLeft = dog->CurrentRoom() == theTopLeftRoom;
    ActionScript script(brain);
    if (dog == fifi.topLeft) {
        script.AddPlayAnim(brain.Entity(), std::string(Anims::NeighborTurn), false)
            .AddPlayAnim(brain.Entity(), std::string(Anims::LaughLeft), true);
        // The blanket must play "empty" before Fifi is removed. Otherwise no item would be present
        // beside a blanket that is not empty, IsCarried would say false, and the next GetFifiState
        // would put a second Fifi there while he holds her.
        if (blanket) {
            script.AddPlayAnim(blanket, std::string(Anims::Empty), false);
            // The flea blanket takes over already empty and on its own draw layer. Its presence
            // later tells ReturnFifiState to swap the used one back in.
            if (blanket == fifi.usedBlanket && fifi.fleaBlanket)
                script.AddSwitchObject(fifi.usedBlanket, fifi.fleaBlanket,
                                       fifi.fleaBlanket->SpriteOrderLayer(), std::string(Anims::Empty));
        }
        script.AddAction(dog, Anims::Take)
            .AddJob(Logic::BrainScriptBase::CreateSetMoveTypeCBJob(MoveType::CarryFifi))
            .AddRemoveObject(dog);
    } else {
        script.AddRemoveObject(dog)
            .AddAction(dog, Anims::Take)
            .AddJob(Logic::BrainScriptBase::CreateSetMoveTypeCBJob(MoveType::CarryFifi));
    }
    script.Execute(fromTopLeft ? STATE(GoToRampState) : STATE(ReturnFifiState), Switch::AtOnce);
}

void NeighborBrain::GoToRampState(ActorBrain& brain) {
    ShowBubble(brain, Icons::ShootTeddy);
    brain.SetMoveType(MoveType::CarryFifi);
    if (MovingToObject(brain, theRamp)) return;

    Item* ramp = FirstPresent({theRamp, theRampManip});
    ActionScript script(brain);
    // She is added to the room first, since the actions that follow play on that item. From then
    // on she no longer counts as carried.
    script.AddAddObject(fifi.bottomLeft, theBottomLeftRoom, OwnDrawLayer, std::string(Anims::Invisible))
        .AddAction(fifi.bottomLeft, Anims::Put)
        .AddPlayAnim(brain.Entity(), std::string(Anims::Invisible), false)
        .AddAction(ramp, Anims::Load);
    // On a prepared ramp she is made invisible but not removed, so her item stays present,
    // IsCarried stays false, and ShootRampState can still swap it for bottomLeft2.
    if (ramp && ramp == theRampManip) script.AddAction(fifi.bottomLeft, Anims::Invisible);
    script.Execute(STATE(GetHarpoonState), Switch::AtOnce);
}

void NeighborBrain::GetHarpoonState(ActorBrain& brain) {
    ShowBubble(brain, theHarpoon);
    brain.SetMoveType(MoveType::Walk);
    if (MovingToObject(brain, theHarpoon)) return;

    Item* harpoon = FirstPresent({theHarpoon, theHarpoonManip});
    // The kind of harpoon is fixed at the moment he takes it, and ShootRampState relies on this
    // flag alone.
    isRubberHarpoon = harpoon && harpoon == theHarpoonManip;
    ActionScript(brain).AddAction(harpoon, Anims::Take).Execute(STATE(ShootRampState), Switch::AtOnce);
}

void NeighborBrain::ShootRampState(ActorBrain& brain) {
    ShowBubble(brain, Icons::ShootTeddy);
    brain.SetMoveType(MoveType::Walk);
    if (MovingToObject(brain, theRamp)) return;

    // The ramp, unlike the harpoon, is looked up afresh, so a ramp prepared after the loading
    // still sends Fifi flying.
    Item* ramp = FirstPresent({theRamp, theRampManip});
    ActionScript script(brain);
    // The prepared ramp takes precedence over the rubber harpoon. With both, the harpoon only
    // changes the animation from "shootrabbit" to "rubberrabbit", and just one trick is begun.
    // EndTrick follows in WaitForMotherFifiRevengeState, and the ramp is already the plain one
    // again when the script is through.
    if (ramp && ramp == theRampManip) {
        // Fifi flies instead of the toy; the trick ends when the mother has avenged her.
        BeginTrick(script, TrickCallbackFlag::DontPauseMother)
            .AddAction(theRampManip, isRubberHarpoon ? Anims::RubberRabbit : Anims::ShootRabbit)
            .AddSwitchObject(fifi.bottomLeft, fifi.bottomLeft2,
                             fifi.bottomLeft2 ? fifi.bottomLeft2->SpriteOrderLayer() : OwnDrawLayer,
                             std::string(Anims::Invisible))
            .AddAction(fifi.bottomLeft2, Anims::Appear)
            .AddSwitchObject(theRampManip, theRamp, OwnDrawLayer, "")
            .Execute(STATE(WaitForMotherFifiRevengeState), Switch::AtOnce);
        return;
    }
    // With a plain ramp nobody avenges anything, so the rubber harpoon's trick is made in one step
    // inside the script, without the BeginTrick and EndTrick pair.
    if (isRubberHarpoon) {
        script.AddAction(theRamp, Anims::RubberBear)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(theRamp, Anims::ShootBear);
    }
    script.Execute(STATE(ReturnHarpoonState), Switch::AtOnce);
}

void NeighborBrain::WaitForMotherFifiRevengeState(ActorBrain& brain) {
    brain.SetIsInactive(true);
    ShowBubble(brain, Series2::Icons::HurtByMother);
    brain.SetMoveType(MoveType::Walk);
    // She is drawn behind him while she beats him.
    SetMotherLayer(brain, -1);
    // Until the fight latch is set he stays inactive and her layer is set again on each pass, as
    // SetMotherLayer does not track later changes to his.
    if (!motherFightEvent || !motherFightEvent->CheckAndReset()) return;
    brain.SetIsInactive(false);
    ActionScript script(brain);
    script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble);
    EndTrick(script).Execute(STATE(RepairRampState), Switch::AtOnce);
}

void NeighborBrain::RepairRampState(ActorBrain& brain) {
    brain.SetMoveType(MoveType::Walk);
    if (MovingToObject(brain, theRamp)) return;
    // Undoes the offset of -1 from the revenge state and puts her level with him.
    SetMotherLayer(brain, 0);
    ActionScript(brain)
        .AddAction(theRamp, Anims::Repair)
        .AddAddObject(theBottomleftRabbit, theBottomLeftRoom, OwnDrawLayer, "")
        .Execute(STATE(ReturnHarpoonState), Switch::AtOnce);
}

void NeighborBrain::ReturnHarpoonState(ActorBrain& brain) {
    ShowBubble(brain, "");
    brain.SetMoveType(MoveType::Walk);
    if (MovingToObject(brain, theHarpoon)) return;
    ActionScript script(brain);
    // The swap comes before the put action, which plays on the plain harpoon. It tests the item
    // present and not isRubberHarpoon, which keeps its value until GetHarpoonState sets it on the
    // next round.
    if (IsPresent(theHarpoonManip)) script.AddSwitchObject(theHarpoonManip, theHarpoon, OwnDrawLayer, "");
    script.AddAction(theHarpoon, Anims::Put).Execute(STATE(GetBottomLeftFifiState), Switch::AtOnce);
}

void NeighborBrain::GetBottomLeftFifiState(ActorBrain& brain) {
    ShowBubble(brain, fifi.bottomLeft);
    brain.SetMoveType(MoveType::Walk);
    if (MovingToObject(brain, fifi.bottomLeft)) return;
    // After a normal shot she is still bottomLeft; after the prepared ramp she lies there as
    // bottomLeft2. He walks to bottomLeft in both cases.
    Item* dog = FirstPresent({fifi.bottomLeft, fifi.bottomLeft2});
    ActionScript script(brain);
    script.AddAction(dog, Anims::Take)
        .AddJob(Logic::BrainScriptBase::CreateSetMoveTypeCBJob(MoveType::CarryFifi));
    if (dog) script.AddRemoveObject(dog);
    script.Execute(STATE(GoToWeightsState), Switch::AtOnce);
}

void NeighborBrain::GoToWeightsState(ActorBrain& brain) {
    ShowBubble(brain, theDumbbell);
    brain.SetMoveType(MoveType::CarryFifi);
    if (MovingToObject(brain, theDumbbell)) return;

    Item* dumbbell = FirstPresent({theDumbbell, theDumbbellManip});
    LogicController* logic = Logic();
    ActionScript script(brain);
    // Fifi has to be set down and his walk restored before he lifts the weights. The end of the
    // script takes her up again, so the next state finds him carrying her. Without a logic
    // controller the room is null.
    script
        .AddAddObject(fifi.bottomRight, logic ? logic->GetRoomByName(Rooms::BottomRight) : nullptr,
                      OwnDrawLayer, std::string(Anims::Invisible))
        .AddAction(fifi.bottomRight, Anims::Put)
        .AddJob(Logic::BrainScriptBase::CreateSetMoveTypeCBJob(MoveType::Walk))
        .AddAction(theMirelleActor, Anims::Marvel)
        .AddAction(dumbbell, Anims::Use);
    // This trick needs no revenge from the mother, so it is made at once and the plain dumbbell is
    // back before the next round.
    if (dumbbell && dumbbell == theDumbbellManip) {
        script.AddAction(theMirelleActor, Anims::Laugh)
            .AddSwitchObject(theDumbbellManip, theDumbbell, OwnDrawLayer, "")
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(theMirelleActor, Anims::Stand);
    }
    script.AddAction(fifi.bottomRight, Anims::Take)
        .AddRemoveObject(fifi.bottomRight)
        .AddJob(Logic::BrainScriptBase::CreateSetMoveTypeCBJob(MoveType::CarryFifi))
        .Execute(STATE(ReturnFifiState), Switch::AtOnce);
}

void NeighborBrain::ReturnFifiState(ActorBrain& brain) {
    // Without Fifi the dynamite comes next; the steps below still run (he sets off for her blanket, and
    // puts a Fifi there when he already stands by it).
    if (!IsCarryingFifi()) GoTo(STATE(GoToDynamiteBoxState));
    ShowBubble(brain, fifi.topLeft);
    brain.SetMoveType(MoveType::CarryFifi);
    if (MovingToObject(brain, fifi.topLeft)) return;

    ActionScript script(brain);
    // The reverse of the pick-up: the used blanket arrives playing "empty", Fifi is added, and
    // only then does the blanket leave "empty". At each step either she is present or the blanket
    // is empty, so IsCarried never reports a Fifi lost from her blanket.
    if (IsPresent(fifi.fleaBlanket)) {
        script
            .AddSwitchObject(fifi.fleaBlanket, fifi.usedBlanket,
                             fifi.usedBlanket ? fifi.usedBlanket->SpriteOrderLayer() : OwnDrawLayer,
                             std::string(Anims::Empty))
            .AddAddObject(fifi.topLeft, theTopLeftRoom, OwnDrawLayer, "")
            .AddAction(fifi.topLeft, Anims::Put)
            .AddAction(fifi.usedBlanket, Anims::Stand);
    } else {
        // With no flea blanket present she is set down as topLeftAlone. GetFifiState then leaves
        // the blankets alone when he takes her, but still goes on to the ramp.
        script.AddAddObject(fifi.topLeftAlone, theTopLeftRoom, OwnDrawLayer, "")
            .AddAction(fifi.topLeftAlone, Anims::Put);
    }
    script.AddJob(Logic::BrainScriptBase::CreateSetMoveTypeCBJob(MoveType::Walk))
        .Execute(STATE(GoToDynamiteBoxState), Switch::AtOnce);
}

void NeighborBrain::GoToDynamiteBoxState(ActorBrain& brain) {
    ShowBubble(brain, theDynamiteBox);
    brain.SetMoveType(MoveType::Walk);
    if (MovingToObject(brain, theDynamiteBox)) return;

    Item* bag = FirstPresent({theDynamiteBox, theDynamiteBoxManip});
    // Kept for GoToRelingState, because the prepared bag is replaced by the plain one before he
    // gets to the rail.
    isStickyDynamite = bag && bag == theDynamiteBoxManip;
    ActionScript script(brain);
    script.AddAction(bag, Anims::Take);
    if (isStickyDynamite) script.AddSwitchObject(theDynamiteBoxManip, theDynamiteBox, OwnDrawLayer, "");
    script.Execute(STATE(GoToRelingState), Switch::AtOnce);
}

void NeighborBrain::GoToRelingState(ActorBrain& brain) {
    ShowBubble(brain, theDynamiteBox);
    brain.SetMoveType(MoveType::Walk);
    if (MovingToObject(brain, theReling)) return;

    ActionScript script(brain);
    script.AddAction(brain.Entity(), Anims::LookAround);
    // Either way the round closes and starts again at GetFifiState. The flag is not cleared here;
    // the next visit to the dynamite sets it anew.
    if (isStickyDynamite) {
        script.AddAction(theReling, Anims::Explode)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(theReling, Anims::Fish);
    }
    script.Execute(STATE(GetFifiState), Switch::AtOnce);
}

// --- the mother

void MotherBrain::OnEnabled() {
    // The latches are made before the script starts, so they exist by the time her states or
    // HandleCommand use them.
    receivedPillowEvent.emplace(std::string(Triggers::MotherPillow));
    receivedFartPillowEvent.emplace(std::string(Triggers::MotherFart));
    Scripts::StartScript(*this);
}

void MotherBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theDeckChair, WorldObjects::DeckChair);
    fifi.Fetch(logic);
    Scripts::Fetch(logic, theRamp, WorldObjects::Ramp);
    Scripts::Fetch(logic, thePillowsManip, WorldObjects::PillowsManip);
    Scripts::Fetch(logic, theNeighbor, LogicController::NeighborName);
    if (!thePlayer && logic) thePlayer = logic->GetPlayer();
    Scripts::Fetch(logic, theBottomLeftRoom, Rooms::BottomLeft);
}

void MotherBrain::InitState(ActorBrain&) {
    AssignCachedItems();
    // Only a missing latch is made here, since replacing an existing one would lose a trigger it
    // already holds.
    if (!receivedPillowEvent) receivedPillowEvent.emplace(std::string(Triggers::MotherPillow));
    if (!receivedFartPillowEvent) receivedFartPillowEvent.emplace(std::string(Triggers::MotherFart));
    // Her head panel shows as soon as the level has a mother: the HUD follows the level's cast.
    GoTo(STATE(DoNothingState));
}

// The order of the tests matters. During InitState and IdleState everything is put off, even
// commands that are not hers. After that a foreign command gets No, and one of hers gets Later if
// it may not execute yet or if she is on her way to the ramp. Pillow, fart and Fifi triggers that
// pass get Yes at once, while Fight and Run must also be worth interrupting her jobs for. For
// example, Run is put off throughout HurtNeighborState, so it cannot pull her away from the
// beating.
Logic::HandleAbleTag MotherBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const State& state = GetState();
    if (state == STATE(InitState) || state == STATE(IdleState)) return HandleAbleTag::Later;
    const bool fightOrRun = IsAnyOf(command, {Series2::Triggers::Fight, Series2::Triggers::Run});
    if (Is(command, Series2::Triggers::Run) && state == STATE(HurtNeighborState)) return HandleAbleTag::Later;
    const bool hers = fightOrRun || IsAnyOf(command, {Triggers::MotherFifi, Triggers::MotherFart}) ||
                      (receivedPillowEvent && receivedPillowEvent->MayHandle(command));
    if (!hers) return HandleAbleTag::No;
    if (!command.MayExecute(&brain) || state == STATE(RescueFifiState)) return HandleAbleTag::Later;
    if (!fightOrRun) return HandleAbleTag::Yes;
    return brain.ShouldInterruptJobs(command.GetDestinationRoom()) ? HandleAbleTag::Yes
                                                                   : HandleAbleTag::Later;
}

// Pillow and fart triggers are only latched and wait until WaitForPillowState reads them. The Fifi
// trigger changes her state at once, whatever she was doing.
void MotherBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (!command) return;
    command->Execute(brain);
    if (receivedPillowEvent) receivedPillowEvent->Handle(*command);
    if (receivedFartPillowEvent) receivedFartPillowEvent->Handle(*command);
    if (Is(*command, Triggers::MotherFifi)) GoTo(STATE(RescueFifiState));
}

// The old lock is released before a new one is set, so at most one item is locked through this
// brain, even if it is called twice with true.
void MotherBrain::SetActiveFifiLock(bool isLocked) {
    // What she locked is hers to unlock, even when Fifi has been taken up or moved meanwhile.
    if (GameEntity* locked = lockedFifi.Get()) locked->SetIsLocked(false);
    lockedFifi = {};
    if (!isLocked) return;
    if (Item* dog = fifi.FirstPresentFifi()) {
        dog->SetIsLocked(true);
        lockedFifi = dog->GetHandle<GameEntity>();
    }
}

void MotherBrain::DoNothingState(ActorBrain& brain) {
    // This delay, 5 seconds by default, precedes the first throw only; later throws come straight
    // from AwakeInDeckChairState.
    brain.AddJob(Logic::WaitJob::CreateSecs(preFirstOrderDelay, true));
    GoTo(STATE(ThrowPillowState));
}

void MotherBrain::ThrowPillowState(ActorBrain& brain) {
    ShowBubble(brain, theDeckChair);
    if (MovingToObject(brain, theDeckChair)) return;
    ShowBubble(brain, theNeighbor);
    // She calls him only when his hands are free.
    if (IsNeighborCarryingFifi()) return;
    // Locked before the four-second wait and the call, so that a neighbour on his way to Fifi
    // stops in GetFifiState and does not pick her up meanwhile. WaitForNeighborState releases the
    // lock.
    SetActiveFifiLock(true);

    GameEntity* self = brain.Entity();
    ActionScript script(brain);
    // On a repeated call she may still be sitting in the chair and has to get out first; on the
    // first throw she normally is not in it.
    if (self && theDeckChair && self->ParentEntity() == theDeckChair) script.AddLeave(theDeckChair);
    script.AddJob(Logic::WaitJob::CreateSecs(4, true))
        .AddAction(theDeckChair, Anims::PillowSlip)
        .AddAction(self, Anims::CallNeighbor)
        .Execute(STATE(WaitForNeighborState), Switch::AtOnce);
}

void MotherBrain::WaitForNeighborState(ActorBrain& brain) {
    ShowBubble(brain, theNeighbor);
    if (MovingToObject(brain, theDeckChair)) return;
    if (!IsAtPosition(theNeighbor, theDeckChair, nullptr)) return;
    // He has reached the chair, so Fifi need not be held back any longer.
    SetActiveFifiLock(false);
    ShowBubble(brain, Icons::BringPillow);
    ActionScript(brain)
        .AddAction(brain.Entity(), Anims::Order)
        .Execute(STATE(WaitForPillowState), Switch::AtOnce);
}

void MotherBrain::WaitForPillowState(ActorBrain& brain) {
    ShowBubble(brain, "");
    // Returning here leaves the fart latch untouched, so a fart trigger that arrives before the
    // pillows is not lost. Pillows alone send her to sleep, both together lead to the beating, and
    // a fart trigger alone keeps her waiting.
    if (!receivedPillowEvent || !receivedPillowEvent->CheckAndReset()) return;
    // The fart is read only once she has the pillows.
    if (receivedFartPillowEvent && receivedFartPillowEvent->CheckAndReset()) {
        ActionScript(brain)
            .AddAction(theDeckChair, Anims::MotherFart)
            .Execute(STATE(HurtNeighborState), Switch::AtOnce);
        return;
    }
    GoTo(STATE(SleepInDeckChairState));
}

void MotherBrain::SleepInDeckChairState(ActorBrain& brain) {
    ShowBubble(brain, theDeckChair);
    brain.SetMoveType(MoveType::Walk);
    GameEntity* self = brain.Entity();
    // She does not doze off under the player's eyes.
    if (thePlayer && self && thePlayer->IsActiveInWorld() && !thePlayer->IsHidden() &&
        thePlayer->CurrentRoom() == self->CurrentRoom())
        return;
    // Sleep and waking name each other as the next state, so she alternates between them: 30 and
    // 15 seconds by default, a cycle of about 45 seconds plus the transitions.
    EnterObjectForWhile(brain, theDeckChair, Ticks(sleepTimeSeconds), STATE(AwakeInDeckChairState), true,
                        true, std::string(Icons::Sleep));
    // She may still be on her way to the chair, so she is hidden only once she is its child; from
    // then on the chair's own animation shows the sleeping.
    if (self && theDeckChair && self->ParentEntity() == theDeckChair) {
        ShowBubble(brain, "");
        self->SetIsHidden(true);
        theDeckChair->PlayAnimByName(Anims::SleepPillowLoop);
    }
}

// After the first errand, only prepared pillows make her call again. The neighbour must also be
// outside the bottom left room and have his hands free. The test is repeated on each pass, so she
// can call in the middle of her waking time as soon as all of this holds.
void MotherBrain::AwakeInDeckChairState(ActorBrain& brain) {
    ShowBubble(brain, theDeckChair);
    // The fart cushion lies ready: she sends him again.
    if (IsPresent(thePillowsManip) && theNeighbor && theNeighbor->CurrentRoom() != theBottomLeftRoom &&
        !IsNeighborCarryingFifi()) {
        GoTo(STATE(ThrowPillowState));
        return;
    }
    EnterObjectForWhile(brain, theDeckChair, Ticks(awakeTimeSeconds), STATE(SleepInDeckChairState), false,
                        true, std::string(Icons::Inactive));
    GameEntity* self = brain.Entity();
    // Undoes the hiding done during sleep, again only once she really is in the chair.
    if (self && theDeckChair && self->ParentEntity() == theDeckChair) {
        self->SetIsHidden(false);
        ShowBubble(brain, "");
        if (SpriteAnimPlayer* player = theDeckChair->SpriteAnimPlayer())
            player->PlayCustomLooped(theDeckChair->GetAnimByName(Anims::Look), 9, -1, 20, nullptr);
    }
}

// Entered from HandleCommand on "fifi_crash". She runs to the ramp, and the walk is restored on
// arrival so that running does not carry over into the states after the fight.
void MotherBrain::RescueFifiState(ActorBrain& brain) {
    ShowBubble(brain, Series2::Icons::HurtByMother);
    brain.SetMoveType(MoveType::Run);
    if (MovingToObject(brain, theRamp)) return;
    brain.SetMoveType(MoveType::Walk);
    GoTo(STATE(HurtNeighborState));
}

void MotherBrain::HurtNeighborState(ActorBrain& brain) {
    // She may come here out of the deck chair, and must have left it before she can fight. After
    // the fight she goes back to sleep, whichever trick brought her here.
    if (LeavingWhatItIsIn(brain)) return;
    ShowBubble(brain, Series2::Icons::HurtByMother);
    FightActor(brain, theNeighbor, STATE(SleepInDeckChairState));
}

}  // namespace Brakk::Game::LevelShot
