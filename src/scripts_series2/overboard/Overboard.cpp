/*
 * Runs four characters of one level as state machines: the neighbour, Mirelle, the mother and a
 * helper. The neighbour's states pass him from station to station, and a prepared item sends him
 * on a detour that later rejoins the round. Commands cut in from outside: the phone command makes
 * him remember his state and come back to it, and Mirelle's commands pick her next state. The two
 * meet at the women's WC, where he waits on mirelleFightEvent while she goes to beat him. The
 * helper has a single state that looks at the pet, the handbag and the player's room again on each
 * call.
 */
#include "scripts_series2/overboard/Overboard.h"

#include "scripts_series2/Series2Support.h"

#include "logic/commands/Command.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/CallbackJob.h"
#include "logic/jobs/MovementJobs.h"
#include "logic/jobs/SimpleJobs.h"

#include "world/level/LevelRoom.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"

namespace Brakk::Game::LevelOverboard {

using Logic::HandleAbleTag;
using Scripts::FirstPresent;
using Scripts::IsPresent;
using Series2::SwapAtOnce;

// --- the neighbour

void NeighborBrain::InitState(ActorBrain&) {
    // His latches were made when the script was enabled.
    AssignCachedItems();
    didEnableTrickCam = false;
    // The plain round is dish, rod, boat, life vest, diving gear and back to the dish.
    GoTo(STATE(GoToDishState));
}

void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theDish, WorldObjects::Dish);
    Scripts::Fetch(logic, theDishManip, WorldObjects::DishManip);
    Scripts::Fetch(logic, theWCLeftM, WorldObjects::WCLeft);
    Scripts::Fetch(logic, theWCRightF, WorldObjects::WCRight);
    Scripts::Fetch(logic, theWCSign, WorldObjects::WCSign);
    Scripts::Fetch(logic, theWCSignManip, WorldObjects::WCSignManip);
    Scripts::Fetch(logic, theRod, WorldObjects::Rod);
    Scripts::Fetch(logic, theRodManip, WorldObjects::RodManip);
    Scripts::Fetch(logic, theBoat, WorldObjects::Boat);
    Scripts::Fetch(logic, theBoatManip, WorldObjects::BoatManip);
    Scripts::Fetch(logic, theBoatGone, WorldObjects::BoatGone);
    Scripts::Fetch(logic, theLadder, WorldObjects::Ladder);
    Scripts::Fetch(logic, theLifeVest, WorldObjects::Lifevest);
    Scripts::Fetch(logic, theLifeVestManip, WorldObjects::LifevestManip);
    Scripts::Fetch(logic, theDiveGear, WorldObjects::Diving);
    Scripts::Fetch(logic, theDiveGearManip, WorldObjects::DivingManip);
    Scripts::Fetch(logic, theCabinPhone, WorldObjects::CabinPhone);
    Scripts::Fetch(logic, thePhone, WorldObjects::Phone);
    Scripts::Fetch(logic, thePhoneManip, WorldObjects::PhoneManip);
    Scripts::Fetch(logic, theKidManip, WorldObjects::KidManip);
}

// Phone commands are judged here and other names by the base class. A second ring during
// RunToPhoneState has to wait: accepting it would store RunToPhoneState as the state to return to,
// and he would go from the phone back to the phone.
Logic::HandleAbleTag NeighborBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    if (!Engine::NameEquals(command.Name(), Triggers::Phone))
        return NeighborBrakk2::MayHandleCommand(brain, command);
    if (!command.MayExecute(&brain)) return HandleAbleTag::Later;
    const State& state = GetState();
    if (state == STATE(InitState) || state == STATE(RunToPhoneState)) return HandleAbleTag::Later;
    return HandleAbleTag::Yes;
}

void NeighborBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    NeighborBrakk2::HandleCommand(brain, command);
    if (!command || !Engine::NameEquals(command->Name(), Triggers::Phone)) return;
    // The state has to be saved before GoTo replaces it. If the ring catches him on the way to the
    // rod, GoToRodState is stored and he heads for the rod again after the phone.
    preRunToPhoneState = GetState();
    GoTo(STATE(RunToPhoneState));
    // The cabin phone rings as soon as the command is taken, while he may still have the whole way
    // to run.
    if (theCabinPhone) theCabinPhone->PlayAnimByName(Anims::Ring);
}

void NeighborBrain::GoToDishState(ActorBrain& brain) {
    ShowBubble(brain, theDish);
    brain.SetMoveType(MoveType::Walk);
    if (MovingToObject(brain, theDish)) return;

    Item* dish = FirstPresent({theDish, theDishManip});
    ActionScript script(brain);
    // The null check keeps a missing dish from counting as prepared, since a null result would
    // equal a null theDishManip. The trick begun here is ended in RunToWCState when he reaches the
    // men's WC.
    if (dish && dish == theDishManip) {
        // The trick ends at the WC.
        BeginTrick(script)
            .AddAction(theDishManip, Anims::Use)
            .AddPlayAnim(theDishManip, std::string(Anims::Stand), false)
            .AddSwitchObject(theDishManip, theDish, OwnDrawLayer, "")
            .Execute(STATE(RunToWCState), Switch::AtOnce);
        return;
    }
    script.AddAction(theDish, Anims::Use).Execute(STATE(GoToRodState), Switch::AtOnce);
}

void NeighborBrain::RunToWCState(ActorBrain& brain) {
    ShowBubble(brain, theWCLeftM);
    brain.SetMoveType(MoveType::Run);
    // With the signs swapped he takes the women's WC for his.
    const bool women = IsPresent(theWCSignManip);
    // The sign is read on each call, so his goal changes if the signs are swapped while he is
    // still running.
    Item* wc = women ? theWCRightF : theWCLeftM;
    if (MovingToObject(brain, wc)) return;
    // Running lasts until he arrives; without this line he would go on to the next station at a
    // run.
    brain.SetMoveType(MoveType::Walk);

    ActionScript script(brain);
    script.AddAction(wc, Anims::Puke);
    if (women) {
        // In the women's WC he is made inactive, and the script moves him to the beat anchor and
        // shows his fear. There is no shout or EndTrick in this branch: the next state takes over
        // with the wait for Mirelle.
        brain.SetIsInactive(true);
        Anchor* beat = wc ? wc->GetAnchorByTargetName(Anchors::Beat) : nullptr;
        script.AddJob(Logic::GotoObjectJob::Create(wc, beat, nullptr, false))
            .AddPlayAnim(brain.Entity(), std::string(Anims::Fear), false)
            .Execute(STATE(WaitForMirelleFightState), Switch::AtOnce);
        return;
    }
    // At the men's WC nobody beats him, so the dish trick closes here with a medium shout and the
    // round goes on at the rod.
    script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble);
    EndTrick(script).Execute(STATE(GoToRodState), Switch::AtOnce);
}

void NeighborBrain::WaitForMirelleFightState(ActorBrain& brain) {
    // He leaves this state for the sign repair by way of mirelleFightEvent, so the wait depends on
    // Mirelle getting to HurtNeighborState.
    AwaitBeating(brain, mirelleFightEvent, Series2::Icons::HurtByMirelle, ShoutCategory::Medium,
                 STATE(RepairWCSignState));
}

void NeighborBrain::RepairWCSignState(ActorBrain& brain) {
    // Mending the sign brings the regular one back, so the next run from the dish leads to the
    // men's WC until the signs are swapped again.
    RunRepairObjectActions(brain, theWCSignManip, theWCSign, Series2::Anims::Repair, STATE(GoToRodState),
                           true);
}

void NeighborBrain::GoToRodState(ActorBrain& brain) {
    ShowBubble(brain, theRod);
    if (MovingToObject(brain, theRod)) return;

    Item* rod = FirstPresent({theRod, theRodManip});
    ActionScript script(brain);
    script.AddAction(rod, Anims::Use);
    // Both rods get the same use animation. The prepared one is then swapped for the regular rod
    // before the shout, so the next round finds it unprepared.
    if (rod && rod == theRodManip) {
        script.AddSwitchObject(theRodManip, theRod, OwnDrawLayer, "")
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    }
    script.Execute(STATE(GoToBoatState), Switch::AtOnce);
}

void NeighborBrain::GoToBoatState(ActorBrain& brain) {
    // The boat drifted off for good.
    if (IsPresent(theBoatGone)) {
        // This check stands ahead of the walk, so he goes straight on to the life vest without a
        // bubble or a trip to the empty place.
        GoTo(STATE(GoToLifeVestState));
        return;
    }
    ShowBubble(brain, theBoat);
    if (MovingToObject(brain, theBoat)) return;

    Item* boat = FirstPresent({theBoat, theBoatManip});
    ActionScript script(brain);
    if (boat && boat == theBoatManip) {
        // The prepared boat spreads one trick over two states: it begins and deactivates him here,
        // and ClimbUpLadderState activates him again and ends it. Swapping in theBoatGone is what
        // makes later rounds skip the boat. The sprite layer is read from theBoatManip, which the
        // condition above has shown to be non-null.
        BeginTrick(script)
            .AddJob(Logic::BrainScriptBase::CreateDeactivateActorCBJob(&brain))
            .AddAction(brain.Entity(), Anims::LookAround)
            .AddAction(theBoatManip, Anims::Use)
            .AddSwitchObject(theBoatManip, theBoatGone, theBoatManip->SpriteOrderLayer(),
                             std::string(Anims::Gone))
            .Execute(STATE(ClimbUpLadderState), Switch::AtOnce);
        return;
    }
    script.AddAction(brain.Entity(), Anims::LookAround)
        .AddAction(boat, Anims::Use)
        .Execute(STATE(GoToLifeVestState), Switch::AtOnce);
}

void NeighborBrain::ClimbUpLadderState(ActorBrain& brain) {
    ShowBubble(brain, "");
    GameEntity* self = brain.Entity();
    LogicController* logic = Logic();
    // He is set down at the ladder directly instead of walking there, at the anchor that bears his
    // own object name or else at the ladder's position.
    if (self && theLadder && logic)
        logic->MoveEntityToPosition(
            self, theLadder->GetAnchorOrEntityPositionByTargetName(self->WorldObjectName()));
    ActionScript script(brain);
    // He becomes active again after the climb and before the shout, which undoes the deactivation
    // from GoToBoatState.
    script.AddAction(theLadder, Anims::Climb)
        .AddJob(Logic::BrainScriptBase::CreateActivateActorCBJob(&brain))
        .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble);
    EndTrick(script).Execute(STATE(GoToLifeVestState), Switch::AtOnce);
}

void NeighborBrain::UseGear(ActorBrain& brain, Item* gear, Item* gearManip, State next) {
    // Bubble and walk use the regular gear as the place to go, even when the prepared one is
    // present. The choice between the two is made on arrival, and AddUse gets both so that it can
    // tell a trick from plain use.
    ShowBubble(brain, gear);
    if (MovingToObject(brain, gear)) return;

    Item* target = FirstPresent({gear, gearManip});
    ActionScript script(brain);
    AddUse(script, target, Anims::Use, gearManip, gear, ShoutCategory::Medium, Anims::Repair);
    script.Execute(next, Switch::AtOnce);
}

void NeighborBrain::GoToLifeVestState(ActorBrain& brain) {
    UseGear(brain, theLifeVest, theLifeVestManip, STATE(GoToDiveGearState));
}

void NeighborBrain::GoToDiveGearState(ActorBrain& brain) {
    // The diving gear is the last station, so the round starts again at the dish.
    UseGear(brain, theDiveGear, theDiveGearManip, STATE(GoToDishState));
}

void NeighborBrain::RunToPhoneState(ActorBrain& brain) {
    ShowBubble(brain, theCabinPhone);
    brain.SetMoveType(MoveType::Run);
    if (MovingToObject(brain, theCabinPhone)) return;
    brain.SetMoveType(MoveType::Walk);

    // With the prepared kid present he gets the crash animation and a heavy shout, otherwise plain
    // use and a light one. The phone swap and the trick call follow in both cases.
    const bool kid = IsPresent(theKidManip);
    ActionScript script(brain);
    // At the end he returns to the state HandleCommand saved, or to the dish if none was saved.
    script.AddAction(theCabinPhone, kid ? Anims::Crash : Anims::Use)
        .AddShout(kid ? ShoutCategory::Heavy : ShoutCategory::Light, Facing::Front, WithShoutBubble)
        .AddSwitchObject(thePhoneManip, thePhone, OwnDrawLayer, "")
        .AddMakeTrick(TrickCallbackFlag::None)
        .Execute(preRunToPhoneState ? preRunToPhoneState : STATE(GoToDishState), Switch::AtOnce);
}

// --- Mirelle

void MirelleBrain::OnEnabled() {
    Engine::Log::Info("LevelOverboard: MirelleBrain enabled");
    Initialize();
}

void MirelleBrain::InitState(ActorBrain& brain) {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theWCRight, WorldObjects::WCRight);
    Scripts::Fetch(logic, theReling, WorldObjects::Reling);
    Scripts::Fetch(logic, theKid, WorldObjects::Kid);
    Scripts::Fetch(logic, theNeighborActor, LogicController::NeighborName);
    // Her own layer is kept because HurtNeighborState changes it; GoToRelingState puts it back.
    if (GameEntity* self = brain.Entity()) startSpriteLayer = self->SpriteOrderLayer();
    GoTo(STATE(GoToWCState));
}

Logic::HandleAbleTag MirelleBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const HandleAbleTag answer =
        AnswerOwn(brain, command,
                  {Triggers::Puke, Triggers::RodDone, Triggers::RodHook, Triggers::GoUp, Triggers::Bonbons});
    // On her way to beat him nothing takes her off: he would wait for the beating for ever.
    if (answer == HandleAbleTag::Yes && GetState() == STATE(HurtNeighborState)) return HandleAbleTag::Later;
    return answer;
}

void MirelleBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (!command) return;
    // The command is executed before the names are compared, so its own effect comes ahead of the
    // state change. A name that matches none of the five leaves her state alone.
    command->Execute(brain);
    if (Is(*command, Triggers::Puke)) {
        ActionScript(brain)
            .AddAction(theWCRight, Anims::Mad)
            .Execute(STATE(HurtNeighborState), Switch::AtOnce);
    } else if (Is(*command, Triggers::RodDone)) {
        GoTo(STATE(GoToRelingState));
    } else if (Is(*command, Triggers::RodHook)) {
        GoTo(STATE(LaughAtNeighborState));
    } else if (Is(*command, Triggers::GoUp)) {
        GoTo(STATE(GoToWCState));
    } else if (Is(*command, Triggers::Bonbons)) {
        GoTo(STATE(GoToKidState));
    }
}

bool MirelleBrain::IsInWC() const {
    // This is read from the WC's current animation and not from her own state, so it holds
    // whichever state she is in. A missing WC counts as not being inside.
    return theWCRight && Engine::NameEquals(theWCRight->CurrentAnimName(), Anims::UsedWC);
}

void MirelleBrain::GoToWCState(ActorBrain& brain) {
    if (MovingToObject(brain, theWCRight)) return;
    ActionScript(brain).AddAction(theWCRight, Anims::Enter).Execute(STATE(DoNothingState), Switch::AtOnce);
}

// She rests here, and no step of her own leads out: a command from HandleCommand moves her on.
void MirelleBrain::DoNothingState(ActorBrain&) {}

void MirelleBrain::GoToRelingState(ActorBrain& brain) {
    if (GameEntity* self = brain.Entity()) self->SetSpriteOrderLayer(startSpriteLayer);
    if (IsInWC()) {
        brain.AddJob(Logic::ActionJob::Create(theWCRight, Anims::Leave, false, false));
        // The state stays the same after the leave job is added. On a later call the WC no longer
        // shows "used", and she walks on to the railing.
        return;
    }
    if (MovingToObject(brain, theReling)) return;
    ActionScript(brain)
        .AddStoppableAction(theReling, Anims::Look)
        .Execute(STATE(DoNothingState), Switch::AtOnce);
}

void MirelleBrain::GoToKidState(ActorBrain& brain) {
    if (IsInWC()) {
        // She comes out first and then takes her time.
        brain.AddJob(Logic::WaitJob::CreateSecs(3, false));
        brain.AddJob(Logic::ActionJob::Create(theWCRight, Anims::Leave, false, false));
        return;
    }
    if (MovingToObject(brain, theKid)) return;
    // At the kid there is nothing to play, so she just rests until the next command.
    // LaughAtNeighborState goes to the same place but adds a laugh.
    GoTo(STATE(DoNothingState));
}

void MirelleBrain::LaughAtNeighborState(ActorBrain& brain) {
    if (IsInWC()) {
        brain.AddJob(Logic::ActionJob::Create(theWCRight, Anims::Leave, false, false));
        return;
    }
    // As at the railing, this line is reached on a call that finds her outside the WC.
    if (MovingToObject(brain, theKid)) return;
    ActionScript(brain).AddAction(theKid, Anims::Laugh).Execute(STATE(DoNothingState), Switch::AtOnce);
}

void MirelleBrain::HurtNeighborState(ActorBrain& brain) {
    // She is drawn behind him while she beats him.
    GameEntity* self = brain.Entity();
    // The layer follows his on each call: if he is on layer 5, she is put on 4.
    if (self && theNeighborActor) self->SetSpriteOrderLayer(theNeighborActor->SpriteOrderLayer() - 1);
    // After the fight she goes to the kid and not back into the WC.
    FightActor(brain, theNeighborActor, STATE(GoToKidState));
}

// --- the mother

void MotherBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    theDeckChair = logic ? logic->GetItemByName(WorldObjects::DeckChair) : nullptr;
    theKid = logic ? logic->GetItemByName(WorldObjects::Kid) : nullptr;
    theNeighborActor = logic ? logic->GetActorByName(LogicController::NeighborName) : nullptr;
    GoTo(STATE(SleepInDeckChairState));
}

Logic::HandleAbleTag MotherBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const State& state = GetState();
    // While she is in InitState or IdleState a command is put off whatever its name, before its
    // conditions are checked.
    if (state == STATE(InitState) || state == STATE(IdleState)) return HandleAbleTag::Later;
    const bool run = Is(command, Series2::Triggers::Run);
    // An alarm that may not execute yet is kept for later, while another command in the same
    // position is dropped with No.
    if (!command.MayExecute(&brain)) return run ? HandleAbleTag::Later : HandleAbleTag::No;
    // Run and fight are the two names she takes, and then only if her present jobs may be
    // interrupted for the destination room; until then the answer is Later.
    if (run || Is(command, Series2::Triggers::Fight))
        return brain.ShouldInterruptJobs(command.GetDestinationRoom()) ? HandleAbleTag::Yes
                                                                       : HandleAbleTag::Later;
    return HandleAbleTag::No;
}

void MotherBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (!command) return;
    // The command does its own work first. The state changes just for a run that finds her in the
    // deck chair; a fight leaves it as it was.
    command->Execute(brain);
    // The alarm took her out of the chair; she lies down again.
    if (GetState() == STATE(SleepInDeckChairState) && Is(*command, Series2::Triggers::Run))
        GoTo(STATE(AwokenInDeckChairState));
}

void MotherBrain::SleepInDeckChairState(ActorBrain& brain) {
    ShowBubble(brain, theDeckChair);
    // The time is set in seconds and turned into ticks here. With the default she sleeps 20
    // seconds and then goes to the kid.
    EnterObjectForWhile(brain, theDeckChair, Ticks(sleepTimeSeconds), STATE(GoToKidState), true, true,
                        std::string(Icons::Sleep));
}

void MotherBrain::AwokenInDeckChairState(ActorBrain&) {
    // This state hands over at once. Passing through it makes her enter the sleep state anew
    // instead of carrying on in it.
    GoTo(STATE(SleepInDeckChairState));
}

void MotherBrain::GoToKidState(ActorBrain& brain) {
    ShowBubble(brain, theKid);
    if (MovingToObject(brain, theKid)) return;
    // After shouting she returns to the chair, so her routine alternates between sleeping and the
    // kid.
    ActionScript(brain).AddAction(theKid, Anims::Shout).Execute(STATE(SleepInDeckChairState), Switch::AtOnce);
}

// --- the helper: handbag and pet

void AuxBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    // Without a logic controller the pointers stay null, and RunState then returns early because
    // theFifi is null.
    if (logic) {
        theFifi = logic->GetItemByName(WorldObjects::Fifi);
        theFifiManip = logic->GetItemByName(WorldObjects::FifiManip);
        theHandBag = logic->GetItemByName(WorldObjects::Handbag);
        theHandBagGuarded = logic->GetItemByName(WorldObjects::HandbagGuarded);
        theJaskoActor = logic->GetActorByName(LogicController::PlayerName);
    }
    GoTo(STATE(RunState));
}

void AuxBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    // Commands are executed and nothing more: the helper stays in its state whatever arrives.
    if (command) command->Execute(brain);
}

void AuxBrain::RunState(ActorBrain&) {
    // This state names no successor, so its checks are repeated. Once the handbag has been swapped
    // in and is present, the condition below turns false and the swap is not done again.
    LogicController* logic = Logic();
    // The prepared pet no longer watches the handbag.
    if (logic && IsPresent(theFifiManip) && !IsPresent(theHandBag))
        SwapAtOnce(logic, theHandBagGuarded, theHandBag);
    if (!theFifi) return;
    LevelRoom* playerRoom = theJaskoActor ? theJaskoActor->CurrentRoom() : nullptr;
    // The pet has to be present and the player's room has to be topright. With the player in
    // bottomleft, or in no room, it gets the standing animation.
    const bool snarls =
        IsPresent(theFifi) && playerRoom && Engine::NameEquals(playerRoom->RoomName(), Rooms::TopRight);
    theFifi->PlayAnimByName(snarls ? Anims::Snarl : Anims::Stand);
}

}  // namespace Brakk::Game::LevelOverboard
