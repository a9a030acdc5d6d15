/*
 * Runs three brains that affect each other only through which objects are in the world. The
 * neighbour goes round throne, whip, cigars, bench, bull ride and cliff, and at each stop the twin
 * found on arrival decides between the plain action and a trick. The mother alternates between two
 * stops. The helper watches the throne, which player and neighbour change, to swap the wheel, and
 * lets the prepared parrot leave the droppings that the neighbour later meets at the cliff and
 * clears away.
 */
#include "scripts_series2/action/Action.h"

#include "scripts_series2/Series2Support.h"

#include "logic/commands/Command.h"
#include "logic/jobs/CallbackJob.h"

#include "engine/base/Names.h"

namespace Brakk::Game::LevelAction {

using Logic::HandleAbleTag;
using Scripts::FirstPresent;
using Scripts::IsPresent;
using Series2::SwapAtOnce;

// --- the neighbour

void NeighborBrain::InitState(ActorBrain& brain) {
    // The base is set up first, then the objects, and only then the first state, which already
    // needs them.
    NeighborBrakk2::InitState(brain);
    AssignCachedItems();
    // GoToCliffState changes his layer for the jump and returns to this value, so it has to be
    // read before his first round.
    if (GameEntity* self = brain.Entity()) startSpriteLayer = self->SpriteOrderLayer();
    GoTo(STATE(GoToThroneState));
}

// Looks up every twin by name, present in the world or not. The states tell the twins apart by
// comparing pointers with these fields.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theHands, WorldObjects::Hands);
    Scripts::Fetch(logic, theThroneEmpty, WorldObjects::ThroneEmpty);
    Scripts::Fetch(logic, theThroneHalf, WorldObjects::ThroneHalf);
    Scripts::Fetch(logic, theThroneHalf2, WorldObjects::ThroneHalf2);
    Scripts::Fetch(logic, theThroneHalfRight, WorldObjects::ThroneHalfRight);
    Scripts::Fetch(logic, theThroneFull, WorldObjects::ThroneFull);
    Scripts::Fetch(logic, theRuby, WorldObjects::Ruby);
    Scripts::Fetch(logic, theRuby2, WorldObjects::Ruby2);
    Scripts::Fetch(logic, theWhip, WorldObjects::Whip);
    Scripts::Fetch(logic, theWhipManip, WorldObjects::WhipManip);
    Scripts::Fetch(logic, theSpikesOpen, WorldObjects::SpikesOpen);
    Scripts::Fetch(logic, theCigars, WorldObjects::Cigar);
    Scripts::Fetch(logic, theCigarsManip, WorldObjects::CigarManip);
    Scripts::Fetch(logic, theBench, WorldObjects::Bench);
    Scripts::Fetch(logic, theBenchManip, WorldObjects::BenchManip);
    Scripts::Fetch(logic, theRedBull, WorldObjects::RedBull);
    Scripts::Fetch(logic, theBullRide, WorldObjects::Bull);
    Scripts::Fetch(logic, theBullRideManip, WorldObjects::BullManip);
    Scripts::Fetch(logic, theCoins, WorldObjects::Coins);
    Scripts::Fetch(logic, theCliff, WorldObjects::Cliff);
    Scripts::Fetch(logic, theBoat, WorldObjects::Boat);
    Scripts::Fetch(logic, theRentABoat, WorldObjects::RentABoat);
    Scripts::Fetch(logic, theWater, WorldObjects::Water);
    Scripts::Fetch(logic, theWaterExit, WorldObjects::WaterExit);
    Scripts::Fetch(logic, theParrot, WorldObjects::Parrot);
    Scripts::Fetch(logic, theParrotManip, WorldObjects::ParrotManip);
    Scripts::Fetch(logic, theParrotShit, WorldObjects::ParrotShit);
}

Logic::HandleAbleTag NeighborBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    // No mother calls him here and nobody beats him: he takes only the catching and the hunt.
    const bool his = Engine::NameEquals(command.Name(), Series2::Triggers::Fight) ||
                     Engine::NameEquals(command.Name(), Series2::Triggers::Die) ||
                     Engine::NameEquals(command.Name(), Series2::Triggers::Run);
    // A command that may not execute is refused for good, not put off; only one that is allowed
    // but should not break into his current jobs waits for later.
    if (!his || !command.MayExecute(&brain)) return HandleAbleTag::No;
    return brain.ShouldInterruptJobs(command.GetDestinationRoom()) ? HandleAbleTag::Yes
                                                                   : HandleAbleTag::Later;
}

void NeighborBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (command) command->Execute(brain);
}

// The walk aims at the empty throne whichever twin stands there. Only after arrival is the actual
// twin looked up, so a ruby placed during his walk still counts.
void NeighborBrain::GoToThroneState(ActorBrain& brain) {
    ShowBubble(brain, theThroneEmpty);
    if (MovingToObject(brain, theThroneEmpty)) return;

    Item* throne =
        FirstPresent({theThroneEmpty, theThroneHalf, theThroneHalf2, theThroneHalfRight, theThroneFull});
    ActionScript script(brain);
    script.AddAction(brain.Entity(), Anims::LookAround);
    Item* ruby = nullptr;
    // Either half-filled throne makes him miss, complain lightly and clear it to the empty one.
    // The null test keeps a missing throne from matching a twin that was not found.
    if (throne && (throne == theThroneHalf || throne == theThroneHalf2)) {
        script.AddAction(theHands, Anims::Miss)
            .AddShout(ShoutCategory::Light, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .AddAction(theHands, Anims::Repair)
            .AddSwitchObject(throne, theThroneEmpty, OwnDrawLayer, "");
        // Each half throne gives back its own ruby: theThroneHalf returns theRuby, theThroneHalf2
        // returns theRuby2.
        ruby = throne == theThroneHalf ? theRuby : theRuby2;
    } else if (throne && throne == theThroneFull) {
        script.AddAction(theHands, Anims::Hit)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .AddAction(theHands, Anims::Repair)
            .AddSwitchObject(theThroneFull, theThroneHalfRight, OwnDrawLayer, "");
        // A full throne loses only one ruby in this visit: it becomes theThroneHalfRight and
        // theRuby returns to the room.
        ruby = theRuby;
    } else {
        // The empty throne and theThroneHalfRight both end here. There is no ruby to give back, so
        // this branch must return before the shared ending below.
        script.AddAction(theHands, Anims::Sit).Execute(STATE(GoToWhipState), Switch::AtOnce);
        return;
    }
    LogicController* logic = Logic();
    // The ruby is put back as the last queued job, after the throne was exchanged, so it does not
    // lie in the room while the throne still shows it.
    script.AddAddObject(ruby, logic ? logic->GetRoomByName(Rooms::TopRight) : nullptr, OwnDrawLayer, "")
        .Execute(STATE(GoToWhipState), Switch::AtOnce);
}

void NeighborBrain::GoToWhipState(ActorBrain& brain) {
    ShowBubble(brain, theWhip);
    if (MovingToObject(brain, theWhip)) return;

    Item* whip = FirstPresent({theWhip, theWhipManip});
    ActionScript script(brain);
    if (whip && whip == theWhipManip) {
        // The spikes are checked when he reaches the whip. Open spikes turn the same prepared whip
        // from a light trick with the use animation into a heavy one with the crash.
        const bool spikes = IsPresent(theSpikesOpen);
        script.AddAction(theWhipManip, spikes ? Anims::Crash : Anims::Use);
        // Passing both twins and the repair animation lets the shared helper put the plain whip
        // back, so the next round starts from it.
        AddSprungTrick(script, spikes ? ShoutCategory::Heavy : ShoutCategory::Light, theWhipManip, theWhip,
                       Anims::Repair);
    } else {
        script.AddAction(theWhip, Anims::Use);
    }
    script.Execute(STATE(GoToCigarsState), Switch::AtOnce);
}

void NeighborBrain::GoToCigarsState(ActorBrain& brain) {
    ShowBubble(brain, theCigars);
    if (MovingToObject(brain, theCigars)) return;

    Item* cigars = FirstPresent({theCigars, theCigarsManip});
    ActionScript script(brain);
    // Both twins go to the shared helper, so this state, unlike the one at the whip, makes no
    // comparison of its own.
    AddUse(script, cigars, Anims::Use, theCigarsManip, theCigars, ShoutCategory::Light, {},
           TrickCallbackFlag::DontPauseMother);
    script.Execute(STATE(GoToBenchState), Switch::AtOnce);
}

void NeighborBrain::GoToBenchState(ActorBrain& brain) {
    // The bench bubble is shown only on the way; once he has arrived it is cleared, and the
    // sitting gets the inactive icon instead.
    if (MovingToObject(brain, theBench)) {
        ShowBubble(brain, theBench);
        return;
    }
    ShowBubble(brain, "");
    // Either bench will do for sitting down. Whether it was prepared is judged only when the time
    // is up, in RedBullAttackState, so the player can still prepare it while he sits.
    EnterObjectForWhile(brain, Scripts::FirstPresent<GameEntity>({theBench, theBenchManip}),
                        Ticks(benchTimeSeconds), STATE(RedBullAttackState), true, true,
                        std::string(Icons::Inactive));
}

void NeighborBrain::RedBullAttackState(ActorBrain& brain) {
    ShowBubble(brain, "");
    GameEntity* self = brain.Entity();
    // He normally comes here still sitting in the bench. The parent is remembered because he must
    // leave it before the next action, and the leave is skipped when he sits in nothing.
    GameEntity* in = self ? self->ParentEntity() : nullptr;
    ActionScript script(brain);
    // The bull wakes in both cases, but with a different animation: the prepared bench leads to
    // the crash and the repair, the plain one to the bull standing again and the bull ride.
    if (IsPresent(theBenchManip)) {
        script.AddPlayAnim(theRedBull, std::string(Anims::Wakeup), false);
        if (in) script.AddLeave(in);
        script.AddAction(theRedBull, Anims::Crash)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::FocusRoom | TrickCallbackFlag::DontPauseMother)
            .Execute(STATE(RepairBenchState), Switch::AtOnce);
        return;
    }
    script.AddPlayAnim(theRedBull, std::string(Anims::WakeupNormal), false);
    if (in) script.AddLeave(in);
    script.AddPlayAnim(theRedBull, std::string(Anims::Stand), false)
        .Execute(STATE(GoToBullRideState), Switch::AtOnce);
}

// Reached only through the crash, so the bubble can show the prepared bench; the repair brings
// back the plain one before the ride.
void NeighborBrain::RepairBenchState(ActorBrain& brain) {
    ShowBubble(brain, theBenchManip);
    RunRepairObjectActions(brain, theBenchManip, theBench, Series2::Anims::Repair, STATE(GoToBullRideState),
                           true);
}

// The ride itself plays the same animation on either twin; the prepared one adds the coins and the
// trick after it.
void NeighborBrain::GoToBullRideState(ActorBrain& brain) {
    ShowBubble(brain, theBullRide);
    if (MovingToObject(brain, theBullRide)) return;

    Item* ride = FirstPresent({theBullRide, theBullRideManip});
    ActionScript script(brain);
    script.AddAction(ride, Anims::Use);
    if (ride && ride == theBullRideManip) {
        LogicController* logic = Logic();
        // The coins spill once; they lie there until the player picks them up.
        if (theCoins && logic && !IsPresent(theCoins))
            logic->AddEntityToWorld(theCoins, logic->GetRoomByName(Rooms::BottomLeft), OwnDrawLayer,
                                    Anims::Appear);
        // Queued behind the ride, while the coins above enter the world during this call. Coins
        // still lying there from an earlier round are not added again but get this animation too.
        if (theCoins) script.AddPlayAnim(theCoins, std::string(Anims::Stand), false);
        AddSprungTrick(script, ShoutCategory::Medium, theBullRideManip, theBullRide, Anims::Repair);
    }
    script.Execute(STATE(GoToCliffState), Switch::AtOnce);
}

// Builds the whole jump as one script, with the combination of droppings and boat fixed
// beforehand. Changes made by the player once the script is queued do not alter this jump.
void NeighborBrain::GoToCliffState(ActorBrain& brain) {
    ShowBubble(brain, theCliff);
    if (MovingToObject(brain, theCliff)) return;

    const bool droppings = IsPresent(theParrotShit);
    const bool boat = IsPresent(theBoat);
    Item* parrot = FirstPresent({theParrot, theParrotManip});
    GameEntity* self = brain.Entity();
    Item* below = droppings ? theParrotShit : theCliff;
    // He is drawn one layer above what he lands on: with the cliff on layer 4 he jumps on 5.
    // Without such an object his normal layer is used.
    const int jumpLayer = below ? below->SpriteOrderLayer() + 1 : startSpriteLayer;

    ActionScript script(brain);
    // The actor is deactivated for the whole jump and activated again after he has left the water
    // exit; the two jobs belong together, and a path with only the first would leave him inactive.
    script.AddJob(Logic::BrainScriptBase::CreateDeactivateActorCBJob(&brain));
    if (parrot) script.AddPlayAnim(parrot, std::string(Anims::Leave), false);
    script.AddJob(Logic::BrainScriptBase::CreateSetSpriteLayerCBJob(self, jumpLayer))
        .AddAction(theCliff, Anims::Enter)
        .AddAction(droppings ? theParrotShit : theCliff, droppings ? Anims::Crash : Anims::Use);
    // The parrot flies off in either form but returns as the plain one. The prepared twin is
    // exchanged on its return, which also stops the helper from making new droppings.
    if (parrot && parrot == theParrotManip) {
        script.AddSwitchObject(theParrotManip, theParrot, theParrotManip->SpriteOrderLayer(),
                               std::string(Anims::Return));
    } else if (theParrot) {
        script.AddPlayAnim(theParrot, std::string(Anims::Return), false);
    }
    // Entering and leaving the water exit brings him out there, and his normal layer is restored
    // in between, before he can be seen walking again.
    script.AddAction(boat ? theBoat : theWater, boat ? Anims::Crash : Anims::Use)
        .AddEnter(theWaterExit)
        .AddJob(Logic::BrainScriptBase::CreateSetSpriteLayerCBJob(self, startSpriteLayer))
        .AddLeave(theWaterExit)
        .AddJob(Logic::BrainScriptBase::CreateActivateActorCBJob(&brain));
    // Both tricks share one shout and one score: droppings and boat together give a heavy shout,
    // either alone a light one, and neither gives no trick at all.
    if (droppings || boat) {
        script
            .AddShout(droppings && boat ? ShoutCategory::Heavy : ShoutCategory::Light, Facing::Front,
                      WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::FocusRoom);
    }
    if (boat) script.AddSwitchObject(theBoat, theRentABoat, OwnDrawLayer, "");
    // With the droppings gone and the prepared parrot exchanged, HandleParrot has to wait for the
    // player to prepare the parrot again.
    if (droppings) script.AddRemoveObject(theParrotShit);
    if (theParrot) script.AddPlayAnim(theParrot, std::string(Anims::Stand), false);
    script.Execute(STATE(GoToThroneState), Switch::AtOnce);
}

// --- the mother

void MotherBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    theStatue = logic ? logic->GetItemByName(WorldObjects::Statue) : nullptr;
    theRedBull = logic ? logic->GetItemByName(WorldObjects::RedBull) : nullptr;
    // The bull comes first; from there the two states name each other as successor, so her round
    // has no end of its own.
    GoTo(STATE(GoToBullState));
}

Logic::HandleAbleTag MotherBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    // Unlike the neighbour, she does not filter by command name, and a command that may not
    // execute now is refused, not put off.
    return command.MayExecute(&brain) ? HandleAbleTag::Yes : HandleAbleTag::No;
}

void MotherBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (command) command->Execute(brain);
}

void MotherBrain::GoToBullState(ActorBrain& brain) {
    ShowBubble(brain, theRedBull);
    if (MovingToObject(brain, theRedBull)) return;
    ActionScript(brain)
        .AddStoppableAction(theRedBull, Anims::Use)
        .Execute(STATE(GoToStatueState), Switch::AtOnce);
}

void MotherBrain::GoToStatueState(ActorBrain& brain) {
    ShowBubble(brain, theStatue);
    if (MovingToObject(brain, theStatue)) return;
    ActionScript(brain)
        .AddStoppableAction(theStatue, Anims::Use)
        .Execute(STATE(GoToBullState), Switch::AtOnce);
}

// --- the helper: wheel and parrot

void AuxBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    // A missing controller yields null for each item, and the handlers test for that before they
    // use one.
    auto item = [logic](std::string_view key) { return logic ? logic->GetItemByName(key) : nullptr; };
    theWheel = item(WorldObjects::Wheel);
    theWheelTurning = item(WorldObjects::WheelTurning);
    theParrotManip = item(WorldObjects::ParrotManip);
    theParrotShit = item(WorldObjects::ParrotShit);
    theThroneEmpty = item(WorldObjects::ThroneEmpty);
    theThroneHalf = item(WorldObjects::ThroneHalf);
    theThroneHalf2 = item(WorldObjects::ThroneHalf2);
    theThroneHalfRight = item(WorldObjects::ThroneHalfRight);
    theThroneFull = item(WorldObjects::ThroneFull);
    GoTo(STATE(RunState));
}

// Has no successor state, so both checks are repeated as long as the helper runs. They must
// therefore do nothing when the world already matches.
void AuxBrain::RunState(ActorBrain& brain) {
    HandleThrone();
    HandleParrot(brain);
}

void AuxBrain::HandleThrone() {
    LogicController* logic = Logic();
    if (!logic) return;
    Item* throne =
        FirstPresent({theThroneEmpty, theThroneHalf, theThroneHalf2, theThroneFull, theThroneHalfRight});
    // Whichever wheel is in the world tells whether a swap is still due, so a repeated pass does
    // not swap again.
    Item* wheel = FirstPresent({theWheel, theWheelTurning});
    // The wheel turns while there are rubies on the throne.
    if (throne && throne == theThroneEmpty && wheel && wheel == theWheelTurning) {
        SwapAtOnce(logic, theWheelTurning, theWheel);
    } else if ((!throne || throne != theThroneEmpty) && wheel && wheel == theWheel && theWheelTurning) {
        // No throne in the world counts as not empty here. The turning wheel must exist before the
        // still one is taken out, or the level would be left without a wheel.
        SwapAtOnce(logic, theWheel, theWheelTurning);
    }
}

void AuxBrain::HandleParrot(ActorBrain& brain) {
    // The droppings themselves serve as the memory of a finished run: while they lie there, the
    // parrot makes no more.
    if (!IsPresent(theParrotManip) || IsPresent(theParrotShit)) return;
    LogicController* logic = Logic();
    // The droppings appear only after the parrot's action, and the parrot then goes back to
    // standing. KeepState leaves the helper in RunState, so the throne continues to be watched.
    ActionScript(brain)
        .AddAction(theParrotManip, Anims::Use)
        .AddAddObject(theParrotShit, logic ? logic->GetRoomByName(Rooms::BottomRight) : nullptr, OwnDrawLayer,
                      std::string(Anims::Stand))
        .AddPlayAnim(theParrotManip, std::string(Anims::Stand), false)
        .Execute(KeepState, Switch::AtOnce);
}

}  // namespace Brakk::Game::LevelAction
