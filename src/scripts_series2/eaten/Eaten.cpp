/*
 * Runs three characters as state machines. In a typical state a character walks to an item, checks
 * which variant of it is there, queues an ActionScript for that variant and names the next state.
 * The neighbour and Mirelle go their own rounds and meet at the boat and at the bull ride.
 * Triggers stay in latches until the state that waits for them consumes them, and after a trick
 * that hits her too he stands in a waiting state until her beating is over. The mother walks to
 * and fro between two items and takes no part.
 */
#include "scripts_series2/eaten/Eaten.h"

#include "logic/commands/Command.h"
#include "logic/jobs/CallbackJob.h"
#include "logic/jobs/MovementJobs.h"
#include "logic/jobs/SimpleJobs.h"
#include "logic/triggers/Triggers.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"

namespace Brakk::Game::LevelEaten {

using Logic::HandleAbleTag;
using Scripts::FirstPresent;
using Scripts::IsPresent;

namespace {

// A latch that takes the command, for the answer while the character may not act.
bool AnyLatchTakes(std::initializer_list<const std::optional<Logic::TriggerEvent>*> latches,
                   const Logic::Command& command) {
    for (const auto* latch : latches) {
        // An empty optional counts as a latch that takes nothing, so callers may pass latches that
        // have not been created yet.
        if (*latch && (*latch)->MayHandle(command)) return true;
    }
    return false;
}

}  // namespace

// --- the neighbour

void NeighborBrain::OnEnabled() {
    NeighborBrakk2::OnEnabled();
    MakeLatches();
}

// Called from both OnEnabled and InitState, in whichever order they come. A latch that already
// exists is left alone, because emplacing it again would drop a trigger it has caught but no state
// has consumed.
void NeighborBrain::MakeLatches() {
    if (!gotoBoatEvent) gotoBoatEvent.emplace(std::string(Triggers::GoToBoat));
    if (!leaveEvent) leaveEvent.emplace(std::string(Triggers::Leave));
}

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk2::InitState(brain);
    AssignCachedItems();
    didEnableTrickCam = false;
    MakeLatches();
    // Both flags outlive a round: the states set them and nothing but this start clears them, so
    // each of the two tricks can work once per start.
    hasBullTrickBeenDone = false;
    hasPinataTrickBeenDone = false;
    GoTo(STATE(GoToRealBullState));
}

void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theBull, WorldObjects::Bull);
    Scripts::Fetch(logic, theBullManip, WorldObjects::BullManip);
    Scripts::Fetch(logic, theLimberWall, WorldObjects::LimberWall);
    Scripts::Fetch(logic, theHorseShoe, WorldObjects::HorseShoe);
    Scripts::Fetch(logic, theBeeHive, WorldObjects::BeeHive);
    Scripts::Fetch(logic, theCarnivore, WorldObjects::Carnivore);
    Scripts::Fetch(logic, theCarnivoreBig, WorldObjects::CarnivoreBig);
    Scripts::Fetch(logic, theCarnivoreBigManip, WorldObjects::CarnivoreBigManip);
    Scripts::Fetch(logic, theTortilla, WorldObjects::Tortilla);
    Scripts::Fetch(logic, theTortillaSharp, WorldObjects::TortillaSharp);
    Scripts::Fetch(logic, theTortillaTequila, WorldObjects::TortillaTequila);
    Scripts::Fetch(logic, theTortillaSharpTequila, WorldObjects::TortillaSharpTequila);
    Scripts::Fetch(logic, theBoat, WorldObjects::Picnic);
    Scripts::Fetch(logic, theBoatManip, WorldObjects::PicnicManip);
    Scripts::Fetch(logic, theWater, WorldObjects::Water);
    Scripts::Fetch(logic, thePinata, WorldObjects::Pinata);
    Scripts::Fetch(logic, thePinataManip, WorldObjects::PinataManip);
    Scripts::Fetch(logic, theBullRideControls, WorldObjects::Controls);
    Scripts::Fetch(logic, theBullRideControlsManip, WorldObjects::ControlsManip);
    Scripts::Fetch(logic, theBullRideMirelle, WorldObjects::BullRideMirelle);
    Scripts::Fetch(logic, theTub, WorldObjects::Tub);
    Scripts::Fetch(logic, theTubManip, WorldObjects::TubManip);
    Scripts::Fetch(logic, theMirelleActor, "mirelle");
}

// Decides when a command is taken. One that may not run now is put off if a latch is waiting for
// its trigger and refused otherwise, so that a trigger from Mirelle's side is not lost while he is
// busy.
Logic::HandleAbleTag NeighborBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    if (!command.MayExecute(&brain))
        return AnyLatchTakes({&mirelleFightEvent, &gotoBoatEvent, &leaveEvent}, command)
                   ? HandleAbleTag::Later
                   : HandleAbleTag::No;
    // Fight, Die and Run cut into what he is doing, so they are taken at once if the brain agrees
    // to interrupt its jobs for the command's destination room, and put off if not.
    const bool catchOrHunt = Engine::NameEquals(command.Name(), Series2::Triggers::Fight) ||
                             Engine::NameEquals(command.Name(), Series2::Triggers::Die) ||
                             Engine::NameEquals(command.Name(), Series2::Triggers::Run);
    if (!catchOrHunt) return HandleAbleTag::Yes;
    return brain.ShouldInterruptJobs(command.GetDestinationRoom()) ? HandleAbleTag::Yes
                                                                   : HandleAbleTag::Later;
}

void NeighborBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (!command) return;
    command->Execute(brain);
    // Every latch is offered the command, not just the first that fits, since each one decides for
    // itself whether the trigger is its own.
    for (auto* latch : {&mirelleFightEvent, &gotoBoatEvent, &leaveEvent}) {
        if (*latch) (*latch)->Handle(*command);
    }
}

// Sends a trigger to Mirelle's brain with the neighbour as its source. Without a logic controller,
// a trigger system or her brain, nothing is sent and the caller is not told.
void NeighborBrain::Tell(ActorBrain& brain, std::string_view triggerName) const {
    LogicController* logic = Logic();
    ActorBrain* mirelle = theMirelleActor ? theMirelleActor->GetNode().GetComponent<ActorBrain>() : nullptr;
    if (logic && logic->Triggers() && mirelle)
        logic->Triggers()->CauseTrigger(triggerName, mirelle, brain.Entity());
}

// First stop of the round. He walks to the wall, not to the bull, and does one of three things
// there: uses it while the bull is untouched, merely looks at it once the trick is over, or plays
// the crash in between.
void NeighborBrain::GoToRealBullState(ActorBrain& brain) {
    ShowBubble(brain, theBull);
    if (MovingToObject(brain, theLimberWall)) return;

    ActionScript script(brain);
    if (!IsPresent(theBullManip)) {
        script.AddAction(theLimberWall, Anims::Use);
    } else if (hasBullTrickBeenDone) {
        script.AddAction(theLimberWall, Anims::Look);
    } else {
        // The bull runs through the wall once a level.
        hasBullTrickBeenDone = true;
        LogicController* logic = Logic();
        // Horseshoe and prepared bull are hidden before the crash animation plays on the wall; the
        // bull gets its standing animation back afterwards. The beehive appears in the room on the
        // middle left as part of the same script, so it exists only after this trick.
        script.AddAction(theHorseShoe, Anims::Invisible)
            .AddAction(theBullManip, Anims::Invisible)
            .AddJob(Logic::BrainScriptBase::CreateSetSpriteLayerCBJob(theHorseShoe, 1))
            .AddAction(theLimberWall, Anims::Crash)
            .AddAddObject(theBeeHive, logic ? logic->GetRoomByName(Rooms::MidLeft) : nullptr, OwnDrawLayer,
                          "")
            .AddAction(theBullManip, Anims::Stand)
            .AddShout(ShoutCategory::HighBrakk2, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    }
    script.Execute(STATE(GoToCarnivoreState), Switch::AtOnce);
}

void NeighborBrain::GoToCarnivoreState(ActorBrain& brain) {
    ShowBubble(brain, theCarnivore);
    if (MovingToObject(brain, theCarnivore)) return;

    // At most one variant is picked, in the order listed, with the untouched plant first.
    Item* plant = FirstPresent({theCarnivore, theCarnivoreBig, theCarnivoreBigManip});
    ActionScript script(brain);
    script.AddAction(brain.Entity(), Anims::LookAround).AddAction(plant, Anims::Use);
    // Both big plants count as a trick, and the switch puts the small one back. The next round
    // therefore starts from the normal plant, and the trick can be set up again.
    if (plant && plant != theCarnivore) {
        script.AddSwitchObject(plant, theCarnivore, OwnDrawLayer, "")
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::DontPauseMother);
    }
    script.Execute(STATE(GoToTequillaState), Switch::AtOnce);
}

// The trigger for Mirelle goes out after the walking check, so it is sent once per visit and not
// on every pass while he is still on his way.
void NeighborBrain::GoToTequillaState(ActorBrain& brain) {
    ShowBubble(brain, theTortilla);
    if (MovingToObject(brain, theTortilla)) return;
    // Mirelle goes to the boat while he eats.
    Tell(brain, Triggers::GoToBoat);

    Item* tortilla =
        FirstPresent({theTortilla, theTortillaSharp, theTortillaTequila, theTortillaSharpTequila});
    ActionScript script(brain);
    script.AddAction(tortilla, Anims::Use);
    // The sharp variants hurt him and are swapped for the plain tortilla. Tequila alone is eaten
    // without shout or trick and stays where it is. The null test matters: with no tortilla
    // present, a null pointer would otherwise equal an item that was never found.
    if (tortilla && (tortilla == theTortillaSharp || tortilla == theTortillaSharpTequila)) {
        script.AddSwitchObject(tortilla, theTortilla, OwnDrawLayer, "")
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::DontPauseMother);
    }
    script.Execute(STATE(GoToBoatState), Switch::AtOnce);
}

void NeighborBrain::GoToBoatState(ActorBrain& brain) {
    ShowBubble(brain, theBoat);
    // The prepared boat is removed once it has tipped him out, so in later rounds he skips this
    // stop without walking there.
    if (!IsPresent(theBoat) && !IsPresent(theBoatManip)) {
        GoTo(STATE(GoToPinataState));
        return;
    }
    if (MovingToObject(brain, theBoat)) return;
    Item* boat = FirstPresent({theBoat, theBoatManip});
    // He gets in when the level says that Mirelle sits in it.
    if (!gotoBoatEvent || !gotoBoatEvent->CheckAndReset()) return;

    ActionScript script(brain);
    if (boat == theBoatManip) BeginTrick(script);
    script.AddEnter(boat).AddLeave(boat);
    // For the prepared boat the order is: in and out of the boat, in and out of the water, remove
    // the boat, go to the beating anchor, show fear, then wait for Mirelle. The state to follow
    // must be stored before the script hands over, because the waiting state reads it.
    if (boat != theBoat) {
        // The prepared boat tips him into the water; he waits there for Mirelle.
        postMirelleFightState = STATE(GoToPinataState);
        Anchor* beat = theWater ? theWater->GetAnchorByTargetName(Anchors::Beat) : nullptr;
        script.AddEnter(theWater)
            .AddLeave(theWater)
            .AddRemoveObject(theBoatManip)
            .AddJob(Logic::GotoObjectJob::Create(theWater, beat, nullptr, false))
            .AddPlayAnim(brain.Entity(), std::string(Anims::Fear), false)
            .Execute(STATE(WaitForMirelleFightState), Switch::AtOnce);
        return;
    }
    script.Execute(STATE(GoToPinataState), Switch::AtOnce);
}

void NeighborBrain::GoToPinataState(ActorBrain& brain) {
    ShowBubble(brain, thePinata);
    // Checked before the walk, so that he does not go to a broken pinata just to turn round again.
    if (hasPinataTrickBeenDone) {
        GoTo(STATE(GoToBullRideState));
        return;
    }
    if (MovingToObject(brain, thePinata)) return;

    Item* pinata = FirstPresent({thePinata, thePinataManip});
    ActionScript script(brain);
    script.AddAction(pinata, Anims::Use);
    if (pinata && pinata == thePinataManip) {
        // It stays broken: he passes it from now on.
        hasPinataTrickBeenDone = true;
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    }
    script.Execute(STATE(GoToBullRideState), Switch::AtOnce);
}

// Meeting point with Mirelle: he stands at the controls until she has reached her place at the
// bull, and only then sends the trigger she waits for there. The prepared controls lead to her
// beating and then to the repair, the normal ones to waiting for the end of the ride.
void NeighborBrain::GoToBullRideState(ActorBrain& brain) {
    ShowBubble(brain, theBullRideMirelle);
    if (MovingToObject(brain, theBullRideControls)) return;
    if (!IsAtPosition(theMirelleActor, theBullRideMirelle, nullptr)) return;
    Tell(brain, Triggers::GoToBullRide);

    Item* controls = FirstPresent({theBullRideControls, theBullRideControlsManip});
    ActionScript script(brain);
    if (controls && controls == theBullRideControlsManip) {
        postMirelleFightState = STATE(RepairBullRideMirelleState);
        BeginTrick(script)
            .AddAction(theBullRideControlsManip, Anims::Use)
            .Execute(STATE(WaitForMirelleFightState), Switch::AtOnce);
        return;
    }
    script.AddAction(theBullRideControls, Anims::Use)
        .Execute(STATE(WaitForBullRideFinishedState), Switch::AtOnce);
}

// Runs after the beating, not before it. Mirelle reads the same prepared controls to decide
// whether she is thrown off, so they have to stay in place until she has done so.
void NeighborBrain::RepairBullRideMirelleState(ActorBrain& brain) {
    ShowBubble(brain, theBullRideMirelle);
    RunRepairObjectActions(brain, theBullRideControlsManip, theBullRideControls, Series2::Anims::Repair,
                           STATE(GoToTubState), true);
}

// Has no script of its own: it is run again and again until the leave trigger has been caught, and
// consumes it so that the next ride waits for a new one.
void NeighborBrain::WaitForBullRideFinishedState(ActorBrain& brain) {
    ShowBubble(brain, theBullRideMirelle);
    if (leaveEvent && leaveEvent->CheckAndReset()) GoTo(STATE(GoToTubState));
}

// Last stop; from here the round starts over at the bull. A prepared tub adds a detour through the
// repair state, which puts the normal tub back, so this trick can be repeated.
void NeighborBrain::GoToTubState(ActorBrain& brain) {
    ShowBubble(brain, theTub);
    if (MovingToObject(brain, theTub)) return;

    Item* tub = FirstPresent({theTub, theTubManip});
    ActionScript script(brain);
    script.AddAction(brain.Entity(), Anims::LookAround).AddAction(tub, Anims::Use);
    if (tub && tub == theTubManip) {
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .Execute(STATE(RepairTubState), Switch::AtOnce);
        return;
    }
    script.Execute(STATE(GoToRealBullState), Switch::AtOnce);
}

void NeighborBrain::RepairTubState(ActorBrain& brain) {
    ShowBubble(brain, theTub);
    if (MovingToObject(brain, theTubManip)) return;
    ActionScript(brain)
        .AddAction(theTubManip, Anims::Repair)
        .AddSwitchObject(theTubManip, theTub, OwnDrawLayer, "")
        .Execute(STATE(GoToRealBullState), Switch::AtOnce);
}

// Shared by the boat and the bull ride, which differ in where he goes afterwards: on to the pinata
// from the boat, to the repair from the bull ride. If no state was stored, he goes to the pinata.
void NeighborBrain::WaitForMirelleFightState(ActorBrain& brain) {
    AwaitBeating(brain, mirelleFightEvent, Series2::Icons::HurtByMirelle, ShoutCategory::Medium,
                 postMirelleFightState ? postMirelleFightState : STATE(GoToPinataState));
}

// --- Mirelle

void MirelleBrain::OnEnabled() {
    // The trace line is the one of her script on the ship, which hers grew from.
    Engine::Log::Info("LevelOverboard: MirelleBrain enabled");
    // The latches exist before initialisation starts, so a trigger that arrives early finds
    // something to hold it.
    MakeLatches();
    Initialize();
}

void MirelleBrain::MakeLatches() {
    if (!gotoBoatEvent) gotoBoatEvent.emplace(std::string(Triggers::GoToBoat));
    if (!gotoBullEvent) gotoBullEvent.emplace(std::string(Triggers::GoToBullRide));
    if (!leaveEvent) leaveEvent.emplace(std::string(Triggers::Leave));
}

void MirelleBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, thePicnic, WorldObjects::Picnic);
    Scripts::Fetch(logic, thePicnicManip, WorldObjects::PicnicManip);
    Scripts::Fetch(logic, theWater, WorldObjects::Water);
    Scripts::Fetch(logic, theWater2, WorldObjects::Water2);
    Scripts::Fetch(logic, theBullRideMirelle, WorldObjects::BullRideMirelle);
    Scripts::Fetch(logic, theControlsManip, WorldObjects::ControlsManip);
    Scripts::Fetch(logic, theNeighborActor, LogicController::NeighborName);
    // The player is looked up just while the pointer is still empty; a later start keeps the one
    // already found.
    if (!theJaskoActor && logic) theJaskoActor = logic->GetPlayer();
}

void MirelleBrain::InitState(ActorBrain&) {
    AssignCachedItems();
    MakeLatches();
    GoTo(STATE(RunState));
}

// She has no special case for fight or chase commands as the neighbour has. What may run is taken,
// and what may not is kept for later if one of her latches wants it.
Logic::HandleAbleTag MirelleBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    if (command.MayExecute(&brain)) return HandleAbleTag::Yes;
    return AnyLatchTakes({&gotoBoatEvent, &gotoBullEvent, &leaveEvent}, command) ? HandleAbleTag::Later
                                                                                 : HandleAbleTag::No;
}

void MirelleBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (!command) return;
    for (auto* latch : {&gotoBoatEvent, &gotoBullEvent, &leaveEvent}) {
        if (*latch) (*latch)->Handle(*command);
    }
    command->Execute(brain);
}

// Lets the neighbour's triggers pull her out of a resting state. It is used while she idles at the
// start and while she works out; in her other states the triggers stay in their latches until a
// state asks for them.
void MirelleBrain::FollowLatches() {
    if (gotoBoatEvent && gotoBoatEvent->CheckAndReset()) GoTo(STATE(GoToBoatState));
    if (gotoBullEvent && gotoBullEvent->CheckAndReset()) GoTo(STATE(GoToBullRideState));
}

void MirelleBrain::RunState(ActorBrain&) {
    FollowLatches();
}

void MirelleBrain::GoToBoatState(ActorBrain& brain) {
    // Either boat will do for getting in. With neither left she goes straight on to the bull ride,
    // as the neighbour goes on to the pinata.
    Item* boat = FirstPresent({thePicnic, thePicnicManip});
    if (!boat) {
        GoTo(STATE(GoToBullRideState));
        return;
    }
    if (MovingToObject(brain, boat)) return;
    // She does not climb in over the player.
    if (theJaskoActor && IsInHotRegion(theJaskoActor, boat)) {
        // The wait ends this pass; after two seconds the state runs again and repeats the check,
        // for as long as the player stands in the boat's hot region.
        brain.AddJob(Logic::WaitJob::CreateSecs(2, true));
        return;
    }
    // The boat is closed to interaction before she gets in, and WaitInBoatState opens it again
    // when she leaves. A new way out of the boat has to do the same, or it stays closed.
    ActionScript(brain)
        .AddJob(Logic::BrainScriptBase::CreateSetInteractibleCBJob(boat, false))
        .AddEnter(boat)
        .Execute(STATE(WaitInBoatState), Switch::AtOnce);
}

void MirelleBrain::WaitInBoatState(ActorBrain& brain) {
    if (!leaveEvent || !leaveEvent->CheckAndReset()) return;
    Item* boat = FirstPresent({thePicnic, thePicnicManip});
    GameEntity* self = brain.Entity();
    // She leaves what she sits in, which is the boat unless it has gone meanwhile.
    GameEntity* in = self ? self->ParentEntity() : nullptr;
    GameEntity* boarded = in ? in : boat;
    ActionScript script(brain);
    if (in) script.AddLeave(in);
    if (boarded) script.AddJob(Logic::BrainScriptBase::CreateSetInteractibleCBJob(boarded, true));
    // Looks at the boat as it is now, not as it was when she got in. If the normal one is still
    // there she goes on to the bull; if it has been swapped for the prepared one, or has vanished,
    // she lands in the water and goes after the neighbour.
    if (!boat || boat != thePicnic) {
        script.AddEnter(theWater2).AddLeave(theWater2).Execute(STATE(HurtNeighborAfterBoatState),
                                                               Switch::AtOnce);
        return;
    }
    script.Execute(STATE(GoToBullRideState), Switch::AtOnce);
}

// Counterpart of the neighbour's WaitForMirelleFightState. Afterwards she heads for the bull ride,
// where he will look for her after the pinata.
void MirelleBrain::HurtNeighborAfterBoatState(ActorBrain& brain) {
    FightActor(brain, theNeighborActor, STATE(GoToBullRideState));
}

// She first walks to the bull and then waits for the trigger. This order fits the neighbour's
// side, who does not send it until he sees her in place; if she waited before walking, neither
// would move on.
void MirelleBrain::GoToBullRideState(ActorBrain& brain) {
    if (MovingToObject(brain, theBullRideMirelle)) return;
    if (!gotoBullEvent || !gotoBullEvent->CheckAndReset()) return;
    ActionScript script(brain);
    if (IsPresent(theControlsManip)) {
        script.AddAction(theBullRideMirelle, Anims::Crash)
            .Execute(STATE(HurtNeighborAfterBullState), Switch::AtOnce);
        return;
    }
    script.AddAction(theBullRideMirelle, Anims::Use).Execute(STATE(WaitOnBullState), Switch::AtOnce);
}

// Passes straight on: getting off the bull needs no trigger, unlike leaving the boat.
void MirelleBrain::WaitOnBullState(ActorBrain&) {
    GoTo(STATE(GoToWorkOutState));
}

void MirelleBrain::HurtNeighborAfterBullState(ActorBrain& brain) {
    FightActor(brain, theNeighborActor, STATE(GoToWorkOutState));
}

// Her resting state at the end of a round. She stays here until a trigger for the boat or the bull
// starts her off again.
void MirelleBrain::GoToWorkOutState(ActorBrain& brain) {
    FollowLatches();
    if (MovingToObject(brain, theWater)) return;
    GameEntity* self = brain.Entity();
    // The state runs repeatedly, so the animation is started only if it is not already the current
    // one; otherwise it would begin again on every pass.
    if (self && !Engine::NameEquals(self->CurrentAnimName(), Anims::WorkOut))
        self->PlayAnimByName(Anims::WorkOut);
}

// --- the mother

void MotherBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    theFlowers = logic ? logic->GetItemByName(WorldObjects::Flowers) : nullptr;
    theWater = logic ? logic->GetItemByName(WorldObjects::Water) : nullptr;
    GoTo(STATE(GoToFlowersState));
}

// She has no latches, so there is nothing to save a command for: what may not run now is refused,
// never put off.
Logic::HandleAbleTag MotherBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    return command.MayExecute(&brain) ? HandleAbleTag::Yes : HandleAbleTag::No;
}

void MotherBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (command) command->Execute(brain);
}

// One half of an endless loop with GoToWaterState. Neither state depends on a trigger or on the
// other characters.
void MotherBrain::GoToFlowersState(ActorBrain& brain) {
    ShowBubble(brain, theFlowers);
    if (MovingToObject(brain, theFlowers)) return;
    ActionScript(brain).AddAction(theFlowers, Anims::Use).Execute(STATE(GoToWaterState), Switch::AtOnce);
}

void MotherBrain::GoToWaterState(ActorBrain& brain) {
    ShowBubble(brain, theWater);
    if (MovingToObject(brain, theWater)) return;
    ActionScript(brain).AddAction(theWater, Anims::Use).Execute(STATE(GoToFlowersState), Switch::AtOnce);
}

}  // namespace Brakk::Game::LevelEaten
