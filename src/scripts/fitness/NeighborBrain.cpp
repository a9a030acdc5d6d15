/*
 * Drives the neighbour's fitness round: a yoga part with book, fish and mat, then a row of
 * training stations, then back to the book. The stations share RunStation and RepairStation, which
 * differ from call to call only in their objects, animations and next states. A latched skate
 * trigger can break into the round from Run; it sends him out of the window and lets him rejoin at
 * the mixer. What he carries is out of the world meanwhile, so the states put the normal object
 * back themselves. InitState has to fetch the objects before any of this works.
 */
#include "scripts/fitness/NeighborBrain.h"

#include "logic/exit/LevelExit.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/MovementJobs.h"
#include "logic/jobs/SimpleJobs.h"

#include "engine/base/Names.h"

namespace Brakk::Game::LevelFitness {

using Scripts::FirstPresent;
using Scripts::IsPresent;
namespace Callbacks = Logic::Callbacks;

void NeighborBrain::OnEnabled() {
    NeighborBrakk1::OnEnabled();
    // Made this early so that a skate trigger arriving before InitState can already be latched.
    skateEvent.emplace(std::string(Triggers::Skate));
}

bool NeighborBrain::Run(ActorBrain& brain) {
    // One reaction a run; a latch found later stays set for a later run. The skate waits for the routine
    // to have begun (its objects are fetched by then).
    const bool routineRuns = GetState() != STATE(InitState) && GetState() != STATE(IdleState);
    if (!ReactToElectroTrap()) {
        // The order of the tests matters: CheckAndReset clears the latch, so it must not be
        // reached before the routine runs, or the trigger would be used up without effect. Marbles
        // are considered only when neither the trap nor the skate took this run.
        if (routineRuns && skateEvent && skateEvent->CheckAndReset()) {
            GoTo(STATE(SkateOutOfWindowState));
        } else {
            ReactToSlip(brain, groundMarblesEvent);
        }
    }
    return NeighborBrakk1::Run(brain);
}

void NeighborBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    NeighborBrakk1::HandleCommand(brain, command);
    // The base class sees the command first and the skate latch second. The latch only remembers
    // it; Run acts on it later.
    if (command && skateEvent) skateEvent->Handle(*command);
}

Logic::HandleAbleTag NeighborBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    if (skateEvent && skateEvent->MayHandle(command)) {
        // A second skate during the first is put off, not dropped. A skate command that may not
        // execute now falls through to the base class's answer.
        if (GetState() == STATE(SkateOutOfWindowState)) return HandleAbleTag::Later;
        if (command.MayExecute(&brain)) return HandleAbleTag::Yes;
    }
    return NeighborBrakk1::MayHandleCommand(brain, command);
}

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk1::InitState(brain);
    AssignCachedItems();
    // An existing latch is kept, since making a new one would lose a trigger it has already
    // caught.
    if (!skateEvent) skateEvent.emplace(std::string(Triggers::Skate));
    isWrongYogaBook = false;
    GoTo(STATE(GetYogaBookState));
}

void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theYogaBook, WorldObjects::YogaBook);
    Scripts::Fetch(logic, theWrongYogaBook, WorldObjects::WrongYogaBook);
    Scripts::Fetch(logic, theYogaMat, WorldObjects::YogaMat);
    Scripts::Fetch(logic, theExpander, WorldObjects::Expander);
    Scripts::Fetch(logic, theElasticExpander, WorldObjects::ElasticExpander);
    Scripts::Fetch(logic, theHomeTrainer, WorldObjects::Hometrainer);
    Scripts::Fetch(logic, theTongedHomeTrainer, WorldObjects::TongedHometrainer);
    Scripts::Fetch(logic, theMixer, WorldObjects::Mixer);
    Scripts::Fetch(logic, theSkippingRope, WorldObjects::SkippingRope);
    Scripts::Fetch(logic, theKnottedSkippingRope, WorldObjects::KnottedSkippingRope);
    Scripts::Fetch(logic, theBarbell, WorldObjects::Barbell);
    Scripts::Fetch(logic, theSawedBarbell, WorldObjects::SawedBarbell);
    Scripts::Fetch(logic, theTrampoline, WorldObjects::Trampoline);
    Scripts::Fetch(logic, theElasticTrampoline, WorldObjects::ElasticTrampoline);
    Scripts::Fetch(logic, theSkate, WorldObjects::Skate);
    Scripts::Fetch(logic, theWindow, WorldObjects::Window);
    Scripts::Fetch(logic, theFishfood, WorldObjects::Fishfood);
    Scripts::Fetch(logic, theFishfoodSteroids, WorldObjects::FishfoodSteroids);
    Scripts::Fetch(logic, theAquarium, WorldObjects::Aquarium);
    Scripts::Fetch(logic, theOutside, WorldObjects::Outside);
    Scripts::Fetch(logic, theInside, WorldObjects::Inside);
    // Two names are tried for each of the two doors, the level's own before the map's. The skate
    // script uses just the field and does not care which name filled it.
    Scripts::Fetch(logic, theDoorOut, WorldObjects::DoorOut, false);
    Scripts::Fetch(logic, theDoorOut, WorldObjects::MapDoorOut);
    Scripts::Fetch(logic, theDoorIn, WorldObjects::DoorIn, false);
    Scripts::Fetch(logic, theDoorIn, WorldObjects::MapDoorIn);
    Scripts::Fetch(logic, theWorkroom, Rooms::Workroom);
    Scripts::Fetch(logic, theHall, Rooms::Hall);
    Scripts::Fetch(logic, theFront, Rooms::Front);
    // Asked for only while it is still unknown, and only with a controller to ask.
    if (!theEndGameExit && logic) theEndGameExit = logic->EndGameExit();
    // The trap and its outlet are the house's: this level needs them.
    Scripts::Fetch(logic, theElectroTrap, WorldObjects::ElectroTrap);
    Scripts::Fetch(logic, theOutlet, WorldObjects::Outlet);
}

// --- the yoga round

void NeighborBrain::GetYogaBookState(ActorBrain& brain) {
    ShowBubble(brain, theYogaBook);
    if (MovingToObject(brain, theYogaBook)) return;

    Item* book = FirstPresent({theYogaBook, theWrongYogaBook});
    // With neither book there he leaves out the fish and the mat. ReturnYogaBookState then puts a
    // normal book back, which also repairs a round that was broken off while he was carrying it.
    if (!book) {
        GoTo(STATE(ReturnYogaBookState));
        return;
    }
    // Has to be remembered now: the script removes the book from the world, so GoToYogaMatState
    // can no longer look which one it was.
    isWrongYogaBook = book == theWrongYogaBook;
    ActionScript(brain)
        .AddAction(book, Anims::Take)
        .AddRemoveObject(book)
        .Execute(STATE(GoToAquariumState), Switch::AtOnce);
}

void NeighborBrain::GoToAquariumState(ActorBrain& brain) {
    ShowBubble(brain, theAquarium);
    if (MovingToObject(brain, theAquarium)) return;

    Item* food = FirstPresent({theFishfood, theFishfoodSteroids});
    ActionScript script(brain);
    // Without a tin there is nothing to remove, but he feeds the fish all the same and a normal
    // tin is put down afterwards.
    if (food) script.AddRemoveObject(food);
    if (food && food == theFishfoodSteroids) {
        script.AddAction(theAquarium, Anims::FeedSteroids)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(theAquarium, Anims::Feed);
    }
    // The tin he puts back is always the normal food: the steroids work once.
    if (theAquarium) script.AddAddObject(theFishfood, theAquarium->CurrentRoom(), OwnDrawLayer, "");
    script.Execute(STATE(GoToYogaMatState), Switch::AtOnce);
}

void NeighborBrain::GoToYogaMatState(ActorBrain& brain) {
    ShowBubble(brain, theYogaMat);
    if (MovingToObject(brain, theYogaMat)) return;

    ActionScript script(brain);
    // Decided by the flag from GetYogaBookState, so exchanging books after he has taken one
    // changes nothing in this round.
    if (isWrongYogaBook) {
        script.AddAction(theYogaMat, Anims::DoWrongYoga)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(theYogaMat, Anims::DoYoga);
    }
    script.Execute(STATE(ReturnYogaBookState), Switch::AtOnce);
}

void NeighborBrain::ReturnYogaBookState(ActorBrain& brain) {
    // He walks to the book's place also while the book is out of the world.
    ShowBubble(brain, theYogaBook);
    if (MovingToObject(brain, theYogaBook)) return;

    // Cleared together with the return. Whichever book he took, it is theYogaBook that goes back
    // to theWorkroom, so the wrong one works once.
    isWrongYogaBook = false;
    ActionScript(brain)
        .AddAction(theYogaBook, Anims::Take)
        .AddAddObject(theYogaBook, theWorkroom, OwnDrawLayer, "")
        .Execute(STATE(GoToTrampolineState), Switch::AtOnce);
}

// --- the training stations

void NeighborBrain::RunStation(ActorBrain& brain, Item* normal, Item* manipulated, std::string_view action,
                               std::string_view manipulatedAction, ShoutCategory shout, State repairState,
                               State nextState) {
    // Bubble and walk use the normal twin even when the tampered one has taken its place.
    ShowBubble(brain, normal);
    if (MovingToObject(brain, normal)) return;

    // The twin that stands there on his arrival decides.
    Item* station = FirstPresent({normal, manipulated});
    ActionScript script(brain);
    // If neither twin is present, `station` is null and he plays the normal action; the null test
    // keeps that from matching a tampered twin that was never found.
    if (station && station == manipulated) {
        // The frame opened here is not closed by this script. It stays open through the mending,
        // so `repairState` has to follow; when the skate gets in between, SkateOutOfWindowState
        // ends the frame.
        AddTrickBegin(script, TrickCallbackFlag::None)
            .AddAction(manipulated, manipulatedAction)
            .AddShout(shout, Facing::Front, WithShoutBubble)
            .Execute(repairState, Switch::AtOnce);
        return;
    }
    script.AddAction(normal, action).Execute(nextState, Switch::AtOnce);
}

void NeighborBrain::RepairStation(ActorBrain& brain, Item* manipulated, Item* normal, State nextState) {
    // Mends the tampered twin into the normal one and goes on. `nextState` must be the one
    // RunStation was given for the same station, or a trick would change the order of the round.
    RunRepairObjectActions(brain, manipulated, normal, Anims::Repair, nextState, true, true);
}

void NeighborBrain::GoToTrampolineState(ActorBrain& brain) {
    // Jump is passed twice because the same animation name is played on whichever twin stands
    // there. The untouched trampoline leads straight to the home trainer, the tampered one leads
    // there by way of RepairTrampolineState.
    RunStation(brain, theTrampoline, theElasticTrampoline, Anims::Jump, Anims::Jump, ShoutCategory::Heavy,
               STATE(RepairTrampolineState), STATE(GoToHomeTrainerState));
}

void NeighborBrain::RepairTrampolineState(ActorBrain& brain) {
    RepairStation(brain, theElasticTrampoline, theTrampoline, STATE(GoToHomeTrainerState));
}

void NeighborBrain::GoToHomeTrainerState(ActorBrain& brain) {
    RunStation(brain, theHomeTrainer, theTongedHomeTrainer, Anims::Train, Anims::Train, ShoutCategory::Medium,
               STATE(RepairHomeTrainerState), STATE(GoToMixerState));
}

void NeighborBrain::RepairHomeTrainerState(ActorBrain& brain) {
    RepairStation(brain, theTongedHomeTrainer, theHomeTrainer, STATE(GoToMixerState));
}

void NeighborBrain::GoToMixerState(ActorBrain& brain) {
    ShowBubble(brain, theMixer);
    // The skate rejoins the round here, also when it was gone before he reached it, so the walking
    // gait is set again.
    brain.SetMoveType(MoveType::Walk);
    if (MovingToObject(brain, theMixer)) return;

    ActionScript(brain)
        .AddAction(theMixer, Anims::Mix)
        .AddAction(brain.Entity(), Anims::Drink)
        .Execute(STATE(GoToExpanderState), Switch::AtOnce);
}

void NeighborBrain::GoToExpanderState(ActorBrain& brain) {
    RunStation(brain, theExpander, theElasticExpander, Anims::Train, Anims::Train, ShoutCategory::Medium,
               STATE(RepairExpanderState), STATE(GoToBarbellState));
}

void NeighborBrain::RepairExpanderState(ActorBrain& brain) {
    RepairStation(brain, theElasticExpander, theExpander, STATE(GoToBarbellState));
}

void NeighborBrain::GoToBarbellState(ActorBrain& brain) {
    // Unlike the other stations, the sawn barbell has an animation name of its own.
    RunStation(brain, theBarbell, theSawedBarbell, Anims::UseBarbell, Anims::UseSawedBarbell,
               ShoutCategory::Medium, STATE(RepairBarbellState), STATE(GoToSkippingRopeState));
}

void NeighborBrain::RepairBarbellState(ActorBrain& brain) {
    RepairStation(brain, theSawedBarbell, theBarbell, STATE(GoToSkippingRopeState));
}

void NeighborBrain::GoToSkippingRopeState(ActorBrain& brain) {
    ShowBubble(brain, theSkippingRope);
    if (MovingToObject(brain, theSkippingRope)) return;

    Item* rope = FirstPresent({theSkippingRope, theKnottedSkippingRope});
    GameEntity* self = brain.Entity();
    ActionScript script(brain);
    // The rope is taken out of the world before he skips, and the skipping is played on him and
    // not on the rope. With no rope there he skips anyway, and the script still leaves a normal
    // one in theHall.
    if (rope) script.AddAction(rope, Anims::Take).AddRemoveObject(rope);
    // Either way the normal rope goes back: the knot works once.
    if (rope && rope == theKnottedSkippingRope) {
        script.AddAction(self, Anims::SkipKnottedRope)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddAddObject(theSkippingRope, theHall, OwnDrawLayer, "")
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(self, Anims::SkipRope).AddAddObject(theSkippingRope, theHall, OwnDrawLayer, "");
    }
    // Closes the round: from here it begins again with the yoga book.
    script.Execute(STATE(GetYogaBookState), Switch::AtOnce);
}

// --- the skate

void NeighborBrain::SkateOutOfWindowState(ActorBrain& brain) {
    // A station's trick whose mending the skate replaced would stay open for good: it ends here.
    EndOpenTrickFrame(brain);
    if (LogicController* logic = Logic()) logic->SetActorBubble(brain, "shout");
    // Checked on each call, so he gives up the chase if the skate vanishes while he is on his way.
    if (!IsPresent(theSkate)) {
        GoTo(STATE(GoToMixerState));
        return;
    }
    if (MovingToObject(brain, theSkate)) return;

    // While he is outside the front door stands in for the level exit, and the player cannot use it. In
    // a house whose front door stays open all along (the porch is part of the level), the exit is only
    // taken away and the door locked for the player: the door must not go with the exit afterwards.
    const bool swapExit = IsPresent(theEndGameExit);
    // Both answers are taken once, before the script changes anything, and used again for the way
    // back. Asking the world later would mislead: after the switch theDoorOut is present in a
    // house where it normally is not.
    const bool doorStaysOpen = IsPresent(theDoorOut);
    GameEntity* self = brain.Entity();
    LogicController* logic = Logic();
    // A level without the dog gives null here, and the wake-up is then left out.
    ActorBrain* dog = logic ? logic->GetActorBrainByName(DogName) : nullptr;

    ActionScript script(brain);
    // He stays hidden from the moment the skate is removed until he has been placed outside.
    script.AddRemoveObject(theSkate).AddJob(BrainScriptBase::CreateSetEntityHiddenCBJob(self, true));
    // One frame covers the whole trip, from here to AddTrickEnd at the bottom, the way back
    // included.
    AddTrickBegin(script, TrickCallbackFlag::DontPauseJasko);
    // Three cases: exit and door both present, the exit goes and the door is locked; only the exit
    // present, theDoorOut replaces it and theDoorIn is added in theFront; no exit present, the
    // doors are left alone.
    if (swapExit && doorStaysOpen) {
        script.AddRemoveObject(theEndGameExit)
            .AddJob(BrainScriptBase::CreateSetInteractibleCBJob(theDoorOut, false));
    } else if (swapExit) {
        script.AddSwitchObject(theEndGameExit, theDoorOut, OwnDrawLayer, "")
            .AddJob(BrainScriptBase::CreateSetInteractibleCBJob(theDoorOut, false))
            .AddAddObject(theDoorIn, theFront, OwnDrawLayer, "");
    }
    script.AddJob(BrainScriptBase::CreateSetMoveTypeCBJob(MoveType::Skating));
    // Queued ahead of the ride to the window, so the dog is woken as he sets off.
    if (dog)
        script.AddJob(BrainScriptBase::CreateCauseTriggerCBJob(std::string(Triggers::WakeUp), dog, self));
    // After the fall he is given the new room first, then the new place, and is shown only when
    // both are done, so the jump from theWindow to theOutside is not seen. From there he runs to
    // theInside.
    script
        .AddJob(Logic::GotoObjectJob::Create(
            theWindow, Logic::ActionJob::Create(theWindow, Anims::FallOut, false, false), true))
        .AddJob(Logic::WaitJob::CreateTicks(1, false))
        .AddJob(Callbacks::SetActorRoom(theFront))
        .AddJob(Callbacks::MoveActorToEntity(theOutside))
        .AddJob(BrainScriptBase::CreateSetEntityHiddenCBJob(self, false))
        .AddJob(BrainScriptBase::CreateSetMoveTypeCBJob(MoveType::Run))
        .AddJob(Logic::GotoObjectJob::Create(theInside, false));
    // Mirrors the changes above with the same two flags, after he has reached theInside; the
    // player gets the door back before the exit returns.
    if (swapExit && doorStaysOpen) {
        // CurrentRoom is evaluated while the script is being built, when the exit has not been
        // removed yet, so it names the room the exit has to return to.
        script.AddJob(BrainScriptBase::CreateSetInteractibleCBJob(theDoorOut, true))
            .AddAddObject(theEndGameExit, theEndGameExit->CurrentRoom(), OwnDrawLayer, "");
    } else if (swapExit) {
        script.AddJob(BrainScriptBase::CreateSetInteractibleCBJob(theDoorOut, true))
            .AddSwitchObject(theDoorOut, theEndGameExit, OwnDrawLayer, "")
            .AddRemoveObject(theDoorIn);
    }
    // Ends the chain of gaits, skating to the window and running back in, so that he walks on in
    // the round.
    script.AddJob(BrainScriptBase::CreateSetMoveTypeCBJob(MoveType::Walk))
        .AddAction(self, Anims::Wheeze)
        .AddAction(self, Anims::Shout2);
    // The only script here that hands over with Switch::AtEnd; MayHandleCommand relies on the
    // current state to tell that a skate is under way.
    AddTrickEnd(script).Execute(STATE(GoToMixerState), Switch::AtEnd);
}

}  // namespace Brakk::Game::LevelFitness
