/*
 * Drives the neighbour's washing circuit as a chain of states and lets triggers break into it. A
 * state walks him to its prop, builds an ActionScript for the variant of the prop that is in the
 * world, and names the state that follows. HandleCommand feeds the trigger events, Run turns a
 * raised event into a state change, and the interrupted state is stored so that the reaction can
 * lead back to it. The states share item pointers, which InitState fetches before it enters the
 * circuit. The dove is separate and only answers changes of presence.
 */
#include "scripts/laundry/NeighborBrain.h"

#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/MovementJobs.h"
#include "logic/jobs/SimpleJobs.h"

#include "world/anim/EntityAnimation.h"

#include "engine/base/Names.h"

namespace Brakk::Game::LevelLaundry {

using Scripts::FirstPresent;
using Scripts::IsPresent;

// emplace destroys an event that exists already and builds a new one, so nothing raised earlier is
// carried over. InitState, by contrast, only fills in events that are still missing.
void NeighborBrain::OnEnabled() {
    NeighborBrakk1::OnEnabled();
    ironBurnEvent.emplace(std::string(Triggers::IronBurn));
    dirtyCarpetEvent.emplace(std::string(Triggers::DirtyCarpet));
}

bool NeighborBrain::Run(ActorBrain& brain) {
    // When the trap reaction takes this run, the events below are neither read nor reset, so a
    // raised one waits for a later run. The base class runs in both cases.
    if (!ReactToElectroTrap()) {
        // The reactions of one run chain up, each keeping the state the one before chose: the carpet is
        // cleaned first, then the ironing board is seen to, then the slip, then the circuit goes on.
        ReactToSlip(brain, groundMarblesEvent);
        if (ironBurnEvent && ironBurnEvent->CheckAndReset()) {
            // Example: both triggers are raised in GoToAquariumState. This block stores that state
            // and goes to GoToIronBurnState; the carpet block then stores GoToIronBurnState and
            // goes to DiscoverDirtyCarpetState. He cleans first, returns to the board, and from
            // there to the aquarium.
            postRepairIronBoardState = GetState();
            GoTo(STATE(GoToIronBurnState));
        }
        // A dirty carpet while he is at the carpet already is spent.
        if (dirtyCarpetEvent && dirtyCarpetEvent->CheckAndReset() && !ShouldIgnoreDirtyCarpet()) {
            // CheckAndReset comes first in the condition, so an ignored event is reset too. With
            // the tests swapped it would stay raised and start another round as soon as he left
            // the carpet.
            postCleanCarpetState = GetState();
            GoTo(STATE(DiscoverDirtyCarpetState));
        }
    }
    return NeighborBrakk1::Run(brain);
}

// The events only take note of the command here; the reaction starts in Run, which asks them
// through CheckAndReset.
void NeighborBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    NeighborBrakk1::HandleCommand(brain, command);
    if (!command) return;
    if (ironBurnEvent) ironBurnEvent->Handle(*command);
    if (dirtyCarpetEvent) dirtyCarpetEvent->Handle(*command);
}

// Answers for the level's two triggers and leaves the remaining commands to the base class,
// including those whose MayExecute fails. Nothing is accepted in InitState or IdleState, where
// there is no circuit state to come back to.
Logic::HandleAbleTag NeighborBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const State& state = GetState();
    if (state == STATE(InitState) || state == STATE(IdleState)) return HandleAbleTag::No;
    if (command.MayExecute(&brain)) {
        if (dirtyCarpetEvent && dirtyCarpetEvent->MayHandle(command))
            return ShouldIgnoreDirtyCarpet() ? HandleAbleTag::No : HandleAbleTag::Yes;
        if (ironBurnEvent && ironBurnEvent->MayHandle(command)) {
            // Run stores whatever state is current when the burn event is raised. Accepting the
            // trigger in one of these two states would make the repair return to itself instead of
            // to the circuit.
            return state == STATE(GoToIronBurnState) || state == STATE(RepairIronBoardState)
                       ? HandleAbleTag::No
                       : HandleAbleTag::Yes;
        }
    }
    return NeighborBrakk1::MayHandleCommand(brain, command);
}

bool NeighborBrain::ShouldIgnoreDirtyCarpet() {
    return GetState() == STATE(DiscoverDirtyCarpetState) || GetState() == STATE(CleanCarpetState);
}

// The base class goes first and GoTo last, so the circuit starts at the detergent whatever state
// the base has chosen. The items must be fetched before that, because the states use the pointers
// directly.
void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk1::InitState(brain);
    AssignCachedItems();
    if (!ironBurnEvent) ironBurnEvent.emplace(std::string(Triggers::IronBurn));
    if (!dirtyCarpetEvent) dirtyCarpetEvent.emplace(std::string(Triggers::DirtyCarpet));
    hasDetectedIronBurn = false;
    GoTo(STATE(GetDetergentState));
}

// Both the normal and the tricked variant of a prop are fetched, since the states tell them apart
// by comparing pointers with what FirstPresent returns.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theCarpet, WorldObjects::Carpet);
    Scripts::Fetch(logic, theCarpetDirty, WorldObjects::CarpetDirty);
    Scripts::Fetch(logic, theVacuumCleaner, WorldObjects::VacuumCleaner);
    Scripts::Fetch(logic, theVacuumCleanerHole, WorldObjects::VacuumCleanerHole);
    Scripts::Fetch(logic, theDetergent, WorldObjects::Detergent);
    Scripts::Fetch(logic, theWashingMachine, WorldObjects::WashingMachine);
    Scripts::Fetch(logic, theWashingMachineWine, WorldObjects::WashingMachineWine);
    Scripts::Fetch(logic, theTumbleDrier, WorldObjects::TumbleDrier);
    Scripts::Fetch(logic, theTumbleDrierBroken, WorldObjects::TumbleDrierBroken);
    Scripts::Fetch(logic, theLaundryRackEmpty, WorldObjects::LaundryRackEmpty);
    Scripts::Fetch(logic, theLaundryRackClothes, WorldObjects::LaundryRackClothes);
    Scripts::Fetch(logic, theLaundryRackFood, WorldObjects::LaundryRackFood);
    Scripts::Fetch(logic, theFishFood, WorldObjects::FishFood);
    Scripts::Fetch(logic, theFishFoodSoap, WorldObjects::FishFoodSoap);
    Scripts::Fetch(logic, theAquarium, WorldObjects::Aquarium);
    Scripts::Fetch(logic, theIronBoard, WorldObjects::IroningBoard);
    Scripts::Fetch(logic, theIronBoardClothes, WorldObjects::IroningBoardClothes);
    Scripts::Fetch(logic, theIronBoardBurn, WorldObjects::IroningBoardBurn);
    Scripts::Fetch(logic, theLiving, Rooms::Living);
    Scripts::Fetch(logic, theWorkroom, Rooms::Workroom);
    // The trap and its outlet are the house's: this level needs them.
    Scripts::Fetch(logic, theElectroTrap, WorldObjects::ElectroTrap);
    Scripts::Fetch(logic, theOutlet, WorldObjects::Outlet);
}

// An entity without an anger animation adds no step, so callers can use this for a prop without
// checking it first.
void NeighborBrain::AddAnger(ActionScript& script, Item* entity) const {
    if (HasAction(entity, Anims::Anger)) script.AddAction(entity, Anims::Anger);
}

// --- the circuit

void NeighborBrain::GetDetergentState(ActorBrain& brain) {
    ShowBubble(brain, theDetergent);
    // While he is still walking, the call ends here with the state unchanged, and the next call
    // tries again. The script below is therefore built only once he has arrived. The other walking
    // states follow the same pattern.
    if (MovingToObject(brain, theDetergent)) return;
    // The detergent stays where it is.
    ActionScript(brain)
        .AddAction(theDetergent, Anims::Take)
        .Execute(STATE(GoToWashingMachineState), Switch::AtOnce);
}

void NeighborBrain::GoToWashingMachineState(ActorBrain& brain) {
    ShowBubble(brain, theWashingMachine);
    if (MovingToObject(brain, theWashingMachine)) return;

    Item* machine = FirstPresent({theWashingMachine, theWashingMachineWine});
    ActionScript script(brain);
    if (machine) {
        script.AddAction(machine, Anims::Give)
            .AddAction(machine, Anims::Wash)
            .AddAction(machine, Anims::GetClothes);
    }
    // The null test matters: if neither machine is there and the wine pointer is null as well, the
    // comparison alone would be true and the trick would be played on nothing. The same guard
    // recurs in the states below.
    if (machine && machine == theWashingMachineWine) {
        // The wash has run by now, so he notices the wine when he takes out the clothes. The
        // repair has to come before the switch, because it plays on the variant that the switch
        // takes away.
        script.AddShout(ShoutCategory::Medium, Facing::Backwards, WithShoutBubble)
            .AddAction(theWashingMachineWine, Anims::Repair)
            .AddSwitchObject(theWashingMachineWine, theWashingMachine, OwnDrawLayer, "")
            .AddMakeTrick(TrickCallbackFlag::None);
    }
    script.Execute(STATE(GoToTumbleDrierState), Switch::AtOnce);
}

void NeighborBrain::GoToTumbleDrierState(ActorBrain& brain) {
    ShowBubble(brain, theTumbleDrier);
    if (MovingToObject(brain, theTumbleDrier)) return;

    Item* drier = FirstPresent({theTumbleDrier, theTumbleDrierBroken});
    ActionScript script(brain);
    if (drier) {
        // Both variants share these steps; they differ only after drying, where the smashed drier
        // explodes and the normal one lets him take the clothes.
        script.AddAction(drier, Anims::Give)
            .AddPlayAnim(brain.Entity(), std::string(Anims::Wait), false)
            .AddAction(drier, Anims::Dry);
    }
    if (drier && drier == theTumbleDrierBroken) {
        script.AddAction(theTumbleDrierBroken, Anims::TumbleDrierExplode)
            .AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble)
            .AddAction(theTumbleDrierBroken, Anims::Repair)
            .AddSwitchObject(theTumbleDrierBroken, theTumbleDrier, OwnDrawLayer, "")
            .AddMakeTrick(TrickCallbackFlag::None);
    } else if (drier) {
        script.AddAction(drier, Anims::Take);
    }
    script.Execute(STATE(GoToIroningBoardState), Switch::AtOnce);
}

// Visited twice in a round, and the variant of the board tells which visit it is. The plain board
// means fresh washing: he puts it down and goes on to the rack. The board with clothes means the
// rack is done: he irons, and the round starts again at the detergent.
void NeighborBrain::GoToIroningBoardState(ActorBrain& brain) {
    ShowBubble(brain, theIronBoard);
    if (MovingToObject(brain, theIronBoard)) return;

    Item* board = FirstPresent({theIronBoard, theIronBoardClothes, theIronBoardBurn});
    if (board && board == theIronBoardBurn) {
        // He finds the board burnt: the reaction starts here, also when the trigger that should have
        // started it was lost (refused during a fight); then the board is as he left it.
        postRepairIronBoardState = STATE(GoToIroningBoardState);
        GoTo(STATE(GoToIronBurnState));
        return;
    }
    ActionScript script(brain);
    if (board && board == theIronBoardClothes) {
        script.AddAction(theIronBoardClothes, Anims::Iron)
            .AddSwitchObject(theIronBoardClothes, theIronBoard, OwnDrawLayer, "")
            .Execute(STATE(GetDetergentState), Switch::AtOnce);
        return;
    }
    script.AddAction(theIronBoard, Anims::Give)
        .AddSwitchObject(theIronBoard, theIronBoardClothes, OwnDrawLayer, "")
        .Execute(STATE(GoToLaundryRackState), Switch::AtOnce);
}

// Also visited twice in a round: the empty rack is filled and leads to the aquarium, the full one
// is cleared and leads to the ironing board. Food on the clothes puts a cleaning pass before that.
void NeighborBrain::GoToLaundryRackState(ActorBrain& brain) {
    ShowBubble(brain, theLaundryRackClothes);
    if (MovingToObject(brain, theLaundryRackClothes)) return;

    Item* rack = FirstPresent({theLaundryRackEmpty, theLaundryRackClothes, theLaundryRackFood});
    ActionScript script(brain);
    if (rack && rack == theLaundryRackFood) {
        AddAnger(script, theLaundryRackFood);
        // KeepState runs this state again after the script. By then the rack has been switched to
        // theLaundryRackClothes, so the second pass takes the branch below and clears it normally.
        script.AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble)
            .AddAction(theLaundryRackFood, Anims::Repair)
            .AddMakeTrick(TrickCallbackFlag::None)
            .AddSwitchObject(theLaundryRackFood, theLaundryRackClothes, OwnDrawLayer, "")
            .Execute(KeepState, Switch::AtEnd);
        return;
    }
    if (rack && rack == theLaundryRackClothes) {
        // The next state is chosen now, while the script is built, not when it ends. If the board
        // no longer holds clothes, for example after a burn was repaired, there is nothing to iron
        // and he goes straight to the detergent.
        script.AddAction(theLaundryRackClothes, Anims::Take)
            .AddSwitchObject(theLaundryRackClothes, theLaundryRackEmpty, OwnDrawLayer, "")
            .Execute(IsPresent(theIronBoardClothes) ? STATE(GoToIroningBoardState) : STATE(GetDetergentState),
                     Switch::AtOnce);
        return;
    }
    script.AddAction(theLaundryRackEmpty, Anims::PutLaundry)
        .AddSwitchObject(theLaundryRackEmpty, theLaundryRackClothes, OwnDrawLayer, "")
        .Execute(STATE(GoToAquariumState), Switch::AtOnce);
}

void NeighborBrain::GoToAquariumState(ActorBrain& brain) {
    ShowBubble(brain, theAquarium);
    if (MovingToObject(brain, theAquarium)) return;

    Item* food = FirstPresent({theFishFood, theFishFoodSoap});
    ActionScript script(brain);
    // Whichever tin stands there leaves the world first, so the normal one added at the end does
    // not join a soapy one. With no tin at all he still feeds the fish and a new tin appears.
    if (food) script.AddRemoveObject(food);
    if (food && food == theFishFoodSoap) {
        script.AddAction(theAquarium, Anims::FeedSoap);
        AddAnger(script, theAquarium);
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddAction(theAquarium, Anims::Repair)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(theAquarium, Anims::Feed);
    }
    // The tin he puts back is always the normal food.
    script.AddAddObject(theFishFood, theWorkroom, OwnDrawLayer, "")
        .Execute(STATE(GoToLaundryRackState), Switch::AtOnce);
}

// --- the dirty carpet

void NeighborBrain::DiscoverDirtyCarpetState(ActorBrain& brain) {
    if (auto search = Logic::ActionJob::Create(brain.Entity(), Anims::Search, false, false))
        brain.AddAndRunJob(search);
    // The state moves on in this same call, even when no search job could be created. Both carpet
    // states count in ShouldIgnoreDirtyCarpet, so the change opens no gap for another trigger.
    GoTo(STATE(CleanCarpetState));
}

void NeighborBrain::CleanCarpetState(ActorBrain& brain) {
    // The fallback covers a visit with no stored state, for which the round begins again at the
    // detergent. The script switches to this state only at its end, so ShouldIgnoreDirtyCarpet
    // holds for the whole cleaning.
    const State after = postCleanCarpetState ? postCleanCarpetState : STATE(GetDetergentState);
    // A carpet that is clean again by now needs nothing.
    if (!IsPresent(theCarpetDirty)) {
        GoTo(after);
        return;
    }
    ShowBubble(brain, theVacuumCleaner);
    if (MovingToObject(brain, theVacuumCleaner)) return;

    Item* vacuum = FirstPresent({theVacuumCleaner, theVacuumCleanerHole});
    ActionScript script(brain);
    if (vacuum) script.AddAction(vacuum, Anims::Take).AddRemoveObject(vacuum);
    script.AddJob(Logic::GotoObjectJob::Create(theCarpetDirty, false));
    if (vacuum && vacuum == theVacuumCleanerHole) {
        // The holed cleaner fails halfway: he gets angry, it explodes, he repairs it, and Vacuum2
        // finishes the job. Both branches thus end with a vacuumed carpet, which the common steps
        // below switch to the clean one.
        script.AddAction(theCarpetDirty, Anims::VacuumHole);
        AddAnger(script, theCarpetDirty);
        script.AddAction(theCarpetDirty, Anims::VacuumExplode)
            .AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble)
            .AddAction(theCarpetDirty, Anims::Repair)
            .AddAction(theCarpetDirty, Anims::Vacuum2)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(theCarpetDirty, Anims::Vacuum);
    }
    // The cleaner that goes back is the normal one.
    script.AddSwitchObject(theCarpetDirty, theCarpet, OwnDrawLayer, "")
        .AddJob(Logic::GotoObjectJob::Create(theVacuumCleaner, false))
        .AddAction(theVacuumCleaner, Anims::Give)
        .AddAddObject(theVacuumCleaner, theLiving, OwnDrawLayer, "")
        .Execute(after, Switch::AtEnd);
}

// --- the burnt ironing board

void NeighborBrain::GoToIronBurnState(ActorBrain& brain) {
    // No shout is asked for here, because RepairIronBoardState adds its own after he has looked at
    // the clothes.
    RunDetectDestroyedObjectActions(brain, theIronBoardBurn, STATE(RepairIronBoardState),
                                    postRepairIronBoardState, ShoutCategory::None);
}

// Runs in two passes told apart by hasDetectedIronBurn: the first looks at the clothes and shouts,
// the second repairs. KeepState at the end of the first script brings him back for the second.
void NeighborBrain::RepairIronBoardState(ActorBrain& brain) {
    if (IsPresent(theIronBoardBurn) && MovingToObject(brain, theIronBoardBurn)) return;
    if (!hasDetectedIronBurn && IsPresent(theIronBoardBurn)) {
        hasDetectedIronBurn = true;
        Logic::ActionScript(brain)
            .AddAction(theIronBoardBurn, Anims::LookClothes)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .Execute(KeepState, Switch::AtEnd);
        return;
    }
    // Cleared before the repair so that the next burn starts with the look again. If the burnt
    // board is already gone, the first pass is skipped and this part runs directly.
    hasDetectedIronBurn = false;
    RunRepairObjectActions(brain, theIronBoardBurn, theIronBoard, Anims::Repair, postRepairIronBoardState,
                           true, true);
}

// --- the dove

void DoveBrain::PresenceChanged(ActorBrain& brain, bool someoneIsIn) {
    // It answers only in the matching pose.
    EntityAnimation* anim = brain.Entity()->CurrentAnim();
    // Without a current animation the pose stays empty and matches neither name, so the dove does
    // nothing.
    const std::string_view pose = anim ? std::string_view(anim->Name()) : std::string_view();
    if (someoneIsIn) {
        // Someone arriving while the dove is away finds another pose, so no second flight out is
        // started.
        if (Engine::NameEquals(pose, Anims::DoveSit)) {
            if (auto flyOut = Logic::ActionJob::Create(DoveActor(), Anims::DoveFlyOut, false, false))
                brain.AddAndRunJob(flyOut);
        }
    } else if (Engine::NameEquals(pose, Anims::DoveAway)) {
        // The wait is part of the script, so the flight back begins 1.5 seconds after the room has
        // emptied.
        Logic::ActionScript(brain)
            .AddJob(Logic::WaitJob::CreateSecs(ReturnDelay, false))
            .AddAction(DoveActor(), Anims::DoveFlyIn)
            .Execute(KeepState, Switch::AtEnd);
    }
}

}  // namespace Brakk::Game::LevelLaundry
