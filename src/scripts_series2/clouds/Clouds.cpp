/*
 * Drives a neighbour, a mother, a pet and a helper as four state machines for one level. A state
 * method runs again on later ticks until GoTo or an executed script moves the brain on, so most of
 * them show a bubble, return while still walking, and only then act. The brains hold no pointers
 * to each other's state. They meet through which variant of an object is present in the world,
 * through positions, and through commands. The object pointers are filled in InitState, before the
 * first state can use them.
 */
#include "scripts_series2/clouds/Clouds.h"

#include "scripts_series2/Series2Support.h"

#include "logic/commands/Command.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/MovementJobs.h"
#include "logic/jobs/RoomChangeJobs.h"

#include "world/level/LevelRoom.h"

#include "engine/base/Names.h"

namespace Brakk::Game::LevelClouds {

using Logic::HandleAbleTag;
using Scripts::FirstPresent;
using Scripts::IsPresent;
using Series2::BrainOf;
using Series2::SwapAtOnce;

// --- the neighbour

void NeighborBrain::InitState(ActorBrain& brain) {
    // The base class is set up first and the objects are fetched before GoTo, because the very
    // first state already reads thePlatform.
    NeighborBrakk2::InitState(brain);
    AssignCachedItems();
    didEnableTrickCam = false;
    GoTo(STATE(GoToPlatformState));
}

// Names are looked up once here. The states afterwards compare pointers, as in elephant ==
// theElephantGone, so a variant missing from this list can't be recognised later.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, thePlatform, WorldObjects::Platform);
    Scripts::Fetch(logic, theShoeCleaner, WorldObjects::ShoeCleaner);
    Scripts::Fetch(logic, theShoeCleanerBlades, WorldObjects::ShoeCleanerBlades);
    Scripts::Fetch(logic, theElephant, WorldObjects::Elephant);
    Scripts::Fetch(logic, theElephantLine, WorldObjects::ElephantLine);
    Scripts::Fetch(logic, theElephantGone, WorldObjects::ElephantGone);
    Scripts::Fetch(logic, theStatue, WorldObjects::Statue);
    Scripts::Fetch(logic, theStatueSnake, WorldObjects::StatueSnake);
    Scripts::Fetch(logic, theSeesaw, WorldObjects::Seesaw);
    Scripts::Fetch(logic, theSeesawShovel, WorldObjects::SeesawShovel);
    Scripts::Fetch(logic, theTap, WorldObjects::Tap);
    Scripts::Fetch(logic, theTapElectricity, WorldObjects::TapElectricity);
    Scripts::Fetch(logic, theFifi1, WorldObjects::Fifi1);
    Scripts::Fetch(logic, theFifi2, WorldObjects::Fifi2);
    Scripts::Fetch(logic, theFifiGone, WorldObjects::FifiGone);
    Scripts::Fetch(logic, theFifiHideout, WorldObjects::Hideout);
    Scripts::Fetch(logic, theRake1, WorldObjects::Rake1);
    Scripts::Fetch(logic, theRakeGround, WorldObjects::RakeGround);
    Scripts::Fetch(logic, theLine, WorldObjects::Line);
    Scripts::Fetch(logic, theBlades, WorldObjects::Blades);
    Scripts::Fetch(logic, theMotherActor, LogicController::MotherName);
    Scripts::Fetch(logic, theFifiActor, WorldObjects::FifiActor);
    Scripts::Fetch(logic, theFakirActor, WorldObjects::Fakir);
    Scripts::Fetch(logic, theFakirBalloonActor, WorldObjects::FakirBalloon);
}

// An electrify command that fails MayExecute is not refused here. It falls through to the base
// class, which decides on it as on the other commands.
Logic::HandleAbleTag NeighborBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    if (Engine::NameEquals(command.Name(), Triggers::Electrify) && command.MayExecute(&brain))
        return HandleAbleTag::Yes;
    return NeighborBrakk2::MayHandleCommand(brain, command);
}

// Executes the command first and only then looks at its name. A command with any other name is
// executed and leaves his state as it was.
void NeighborBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (!command) return;
    command->Execute(brain);
    const std::string& name = command->Name();
    if (Engine::NameEquals(name, Triggers::Electrify)) {
        // A second shock keeps the way back of the first: it would otherwise return to itself.
        if (!(GetState() == STATE(GetElectrifiedState))) postElectrifyState = GetState();
        GoTo(STATE(GetElectrifiedState));
    } else if (Engine::NameEquals(name, Series2::Triggers::Call)) {
        // Keeps the point in his round where ReturnFifiState lets him resume. Called during
        // GoToStatueState, he passes through RunToMotherState, WaitForMotherOrderState,
        // GetFifiState and ReturnFifiState, and then starts GoToStatueState again.
        postRunToMotherState = GetState();
        GoTo(STATE(RunToMotherState));
    } else if (Engine::NameEquals(name, Series2::Triggers::Order)) {
        // Nothing is saved here, so the state stored by the call still holds when the pet has been
        // returned.
        GoTo(STATE(GetFifiState));
    }
}

// The two fakir actors are variants of one figure. This gives the one now in the world, so callers
// need not know whether the balloon has been swapped in.
Actor* NeighborBrain::PlayingFakir() const {
    return FirstPresent({theFakirActor, theFakirBalloonActor});
}

// The animation is queued on the fakir's own brain, so it takes no place among the neighbour's
// jobs. When no brain is found, nothing is queued.
void NeighborBrain::PushFakirAction(std::string_view actionName) const {
    Actor* fakir = PlayingFakir();
    if (ActorBrain* fakirBrain = BrainOf(fakir))
        fakirBrain->AddJob(Logic::ActionJob::Create(fakir, actionName, false, false));
}

// The fakir is told to play on the one run where the neighbour has arrived. Pushing it from
// HoverOnPlatformState instead could queue it again on repeated runs.
void NeighborBrain::GoToPlatformState(ActorBrain& brain) {
    ShowBubble(brain, thePlatform);
    if (MovingToObject(brain, thePlatform)) return;
    PushFakirAction(Anims::Play);
    GoTo(STATE(HoverOnPlatformState));
}

// Has two ways through, a crash when the balloon fakir is present and a timed hover otherwise.
// Both end in ResetFakirState, which puts the fakir right for the next round.
void NeighborBrain::HoverOnPlatformState(ActorBrain& brain) {
    ShowBubble(brain, thePlatform);
    // The null test is needed because PlayingFakir may itself give null, and two null pointers
    // would compare equal and crash the platform.
    if (theFakirBalloonActor && PlayingFakir() == theFakirBalloonActor) {
        Item* seesaw = FirstPresent({theSeesaw, theSeesawShovel});
        ActionScript script(brain);
        script.AddAction(thePlatform, Anims::Crash);
        // When AddUse returns false, the Medium shout and the trick are added by hand, so the fall
        // is still answered if the seesaw did not provide its own reaction.
        if (!AddUse(script, seesaw, Anims::Crash, theSeesawShovel, theSeesaw, ShoutCategory::HighBrakk2,
                    Series2::Anims::Repair)) {
            script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
                .AddMakeTrick(TrickCallbackFlag::None);
        }
        script.Execute(STATE(ResetFakirState), Switch::AtOnce);
        return;
    }
    // With the default of 10 for platformTimeSeconds he stays for Ticks(10) before moving on.
    EnterObjectForWhile(brain, thePlatform, Ticks(platformTimeSeconds), STATE(ResetFakirState), true, false,
                        std::string(Icons::Inactive));
}

// Undoes what the platform visit left behind. A balloon fakir is exchanged for the ordinary one;
// otherwise the fakir is told to stop the playing that GoToPlatformState began.
void NeighborBrain::ResetFakirState(ActorBrain& brain) {
    ShowBubble(brain, thePlatform);
    LogicController* logic = Logic();
    if (logic && IsPresent(theFakirBalloonActor)) {
        SwapAtOnce(logic, theFakirBalloonActor, theFakirActor);
    } else {
        PushFakirAction(Anims::Stop);
    }
    GoTo(STATE(GoToShoeCleanerState));
}

// He walks to theShoeCleaner whichever variant is present. The variant is chosen only on arrival,
// so blades put in while he is on his way still count.
void NeighborBrain::GoToShoeCleanerState(ActorBrain& brain) {
    ShowBubble(brain, theShoeCleaner);
    if (MovingToObject(brain, theShoeCleaner)) return;
    Item* cleaner = FirstPresent({theShoeCleaner, theShoeCleanerBlades});
    ActionScript script(brain);
    // The pair is given in the same order as in the other AddUse calls, the prepared variant first
    // and the plain one second. Exchanging them would reverse the meaning of the trick.
    AddUse(script, cleaner, Anims::Use, theShoeCleanerBlades, theShoeCleaner, ShoutCategory::Light,
           Series2::Anims::Repair);
    script.Execute(STATE(GoToElephantState), Switch::AtOnce);
}

void NeighborBrain::GoToElephantState(ActorBrain& brain) {
    ShowBubble(brain, theElephant);
    if (MovingToObject(brain, theElephant)) return;
    Item* elephant = FirstPresent({theElephant, theElephantGone, theElephantLine});
    // With the elephant gone there is nothing to fool about with, so he goes on to the statue
    // without queuing a script. The null test keeps a missing elephant from matching a null
    // theElephantGone.
    if (elephant && elephant == theElephantGone) {
        GoTo(STATE(GoToStatueState));
        return;
    }
    ActionScript script(brain);
    script.AddAction(brain.Entity(), Anims::LookAround);
    // A true result means theLine is also laid into the elephant's room as an object of its own.
    // It keeps its own sprite layer; OwnDrawLayer stands in only when theLine is null.
    if (AddUse(script, elephant, Anims::Fool, theElephantLine, theElephant, ShoutCategory::Medium,
               Series2::Anims::Repair)) {
        LogicController* logic = Logic();
        script.AddAddObject(theLine, logic ? logic->GetRoomByName(Rooms::Elephant) : nullptr,
                            theLine ? theLine->SpriteOrderLayer() : OwnDrawLayer, "");
    }
    script.Execute(STATE(GoToStatueState), Switch::AtOnce);
}

// Last stop of the round, leading back to the platform. LookAround and Take play with or without
// the snake; the snake variant adds a Light shout, the change back to theStatue and the trick.
void NeighborBrain::GoToStatueState(ActorBrain& brain) {
    ShowBubble(brain, theStatue);
    if (MovingToObject(brain, theStatue)) return;
    Item* statue = FirstPresent({theStatue, theStatueSnake});
    ActionScript script(brain);
    script.AddAction(brain.Entity(), Anims::LookAround).AddAction(statue, Anims::Take);
    if (statue && statue == theStatueSnake) {
        script.AddShout(ShoutCategory::Light, Facing::Front, WithShoutBubble)
            .AddSwitchObject(theStatueSnake, theStatue, OwnDrawLayer, "")
            .AddMakeTrick(TrickCallbackFlag::None);
    }
    script.Execute(STATE(GoToPlatformState), Switch::AtOnce);
}

void NeighborBrain::GetElectrifiedState(ActorBrain& brain) {
    // HandleCommand stores the way back before it enters this state. The platform is the fallback
    // when no state has been stored.
    const State back = postElectrifyState ? postElectrifyState : STATE(GoToPlatformState);
    // Without the electrified tap there is no shock to play, so he resumes at once and no trick is
    // counted.
    if (!IsPresent(theTapElectricity)) {
        GoTo(back);
        return;
    }
    // The order matters: the shock and the repair both play on theTapElectricity, so it may be
    // switched to theTap only at the end. After that the presence test above fails until the tap
    // is electrified again.
    ActionScript(brain)
        .AddAction(theTapElectricity, Anims::Electrify)
        .AddShout(ShoutCategory::Light, Facing::Front, WithShoutBubble)
        .AddMakeTrick(TrickCallbackFlag::None)
        .AddJob(Logic::GotoObjectJob::Create(theTap, false))
        .AddAction(theTapElectricity, Series2::Anims::Repair)
        .AddSwitchObject(theTapElectricity, theTap, OwnDrawLayer, "")
        .Execute(back, Switch::AtOnce);
}

// Works in stages over several runs: leave whatever he is inside, deal with a rake on the ground,
// then run to theBlades, where the mother expects him.
void NeighborBrain::RunToMotherState(ActorBrain& brain) {
    ShowBubble(brain, theMotherActor);
    // A parent entity means he is inside an object. Only the leave job is queued on this run; a
    // later run finds no parent and gets past this test.
    if (GameEntity* parent = brain.Entity() ? brain.Entity()->ParentEntity() : nullptr) {
        brain.AddJob(Logic::LeaveJob::Create(parent, "leave"));
        return;
    }
    brain.SetMoveType(MoveType::Run);
    // The rake comes before the meeting place, so he can't pass it by. KeepState brings him back
    // into this method after the script, and once theRakeGround is no longer present he heads for
    // theBlades.
    if (IsPresent(theRakeGround)) {
        if (MovingToObject(brain, theRakeGround)) return;
        ActionScript script(brain);
        AddUse(script, theRakeGround, Anims::Crash, theRakeGround, theRake1, ShoutCategory::Light,
               Series2::Anims::Repair);
        script.Execute(KeepState, Switch::AtOnce);
        return;
    }
    if (MovingToObject(brain, theBlades)) return;
    // Walking is restored on arrival; otherwise the running set above would carry over into his
    // later walks.
    brain.SetMoveType(MoveType::Walk);
    GoTo(STATE(WaitForMotherOrderState));
}

// Has no exit of its own. The order command, through HandleCommand, sends him on to GetFifiState.
void NeighborBrain::WaitForMotherOrderState(ActorBrain& brain) {
    if (GameEntity* self = brain.Entity()) self->PlayAnimByName(Anims::Stand);
}

// Here the pet is still an actor. She is removed only after Take3 has played on her, and from then
// on the items theFifi1 and theFifi2 represent her.
void NeighborBrain::GetFifiState(ActorBrain& brain) {
    ShowBubble(brain, theFifiActor);
    if (MovingToObject(brain, theFifiHideout)) return;
    ActionScript(brain)
        .AddAction(theFifiActor, Anims::Take3)
        .AddRemoveObject(theFifiActor)
        .Execute(STATE(ReturnFifiState), Switch::AtOnce);
}

void NeighborBrain::ReturnFifiState(ActorBrain& brain) {
    ShowBubble(brain, theFifiActor);
    // Set on every run while he carries her, and put back to Walk on arrival so that his round
    // continues at the normal pace.
    brain.SetMoveType(MoveType::CarryFifi);
    if (MovingToObject(brain, theFifiGone)) return;
    brain.SetMoveType(MoveType::Walk);
    LogicController* logic = Logic();
    // Put plays on theFifi2, so it has to be in the world before the script starts. It begins with
    // the invisible animation, because theFifiGone is still present until the script removes it.
    if (logic && theFifi2) {
        logic->AddEntityToWorld(theFifi2, logic->GetRoomByName(Rooms::Bazar), OwnDrawLayer, "");
        theFifi2->PlayAnimByName(Anims::Invisible);
    }
    // The place goes from theFifiGone to theFifi2 and, after the repair animation, to theFifi1.
    // That is the item the mother walks to on her next look.
    ActionScript(brain)
        .AddAction(theFifi2, Anims::Put)
        .AddRemoveObject(theFifiGone)
        .AddAction(theFifi2, Series2::Anims::Repair)
        .AddSwitchObject(theFifi2, theFifi1, OwnDrawLayer, "")
        .Execute(postRunToMotherState ? postRunToMotherState : STATE(GoToPlatformState), Switch::AtOnce);
}

// --- the mother

void MotherBrain::InitState(ActorBrain& brain) {
    LogicController* logic = Logic();
    theDressingRoom = logic ? logic->GetItemByName(WorldObjects::DressingRoom) : nullptr;
    theFifi1 = logic ? logic->GetItemByName(WorldObjects::Fifi1) : nullptr;
    theFifi2 = logic ? logic->GetItemByName(WorldObjects::Fifi2) : nullptr;
    theFifiGone = logic ? logic->GetItemByName(WorldObjects::FifiGone) : nullptr;
    theBlades = logic ? logic->GetItemByName(WorldObjects::Blades) : nullptr;
    theNeighborActor = logic ? logic->GetActorByName(LogicController::NeighborName) : nullptr;
    // WaitForNeighborState changes her layer, so the original is kept here for
    // WaitForFifiReturnState to restore.
    if (GameEntity* self = brain.Entity()) startSpriteLayer = self->SpriteOrderLayer();
    GoTo(STATE(GoToDressingRoomState));
}

// While she is inside an object, such as the dressing room, she refuses commands without asking
// MayExecute.
Logic::HandleAbleTag MotherBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const GameEntity* self = brain.Entity();
    if (self && self->ParentEntity()) return HandleAbleTag::No;
    return command.MayExecute(&brain) ? HandleAbleTag::Yes : HandleAbleTag::No;
}

void MotherBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (command) command->Execute(brain);
}

// First half of her loop. By default she stays for Ticks(30) and then goes to look at the pet.
void MotherBrain::GoToDressingRoomState(ActorBrain& brain) {
    ShowBubble(brain, theDressingRoom);
    if (MovingToObject(brain, theDressingRoom)) return;
    EnterObjectForWhile(brain, theDressingRoom, Ticks(dressingTimeSeconds), STATE(GoToFifiState), true, true,
                        std::string(Icons::Inactive));
}

void MotherBrain::GoToFifiState(ActorBrain& brain) {
    ShowBubble(brain, theFifi1);
    if (MovingToObject(brain, theFifi1)) return;
    // theFifiGone comes last in the list, so it is chosen only when neither pet item is present.
    // The second test keeps a null theFifiGone from matching an empty result.
    if (FirstPresent({theFifi1, theFifi2, theFifiGone}) == theFifiGone && theFifiGone) {
        ActionScript(brain)
            .AddAction(brain.Entity(), Anims::CallNeighbor)
            .Execute(STATE(WaitForNeighborState), Switch::AtOnce);
        return;
    }
    GoTo(STATE(GoToDressingRoomState));
}

void MotherBrain::WaitForNeighborState(ActorBrain& brain) {
    ShowBubble(brain, theNeighborActor);
    if (MovingToObject(brain, theFifiGone)) return;
    GameEntity* self = brain.Entity();
    // Places her one layer below the neighbour: if he is on 12, she gets 11. It is worked out
    // again on each run that gets this far, so she follows a change of his layer.
    if (self && theNeighborActor) self->SetSpriteOrderLayer(theNeighborActor->SpriteOrderLayer() - 1);
    Anchor* anchor = theBlades && theNeighborActor
                         ? theBlades->GetAnchorByTargetName(theNeighborActor->WorldObjectName())
                         : nullptr;
    // She gives the order only when he stands at his own anchor on theBlades, the object
    // RunToMotherState takes him to. Until then this state simply runs again.
    if (!theNeighborActor || !IsAtPosition(theNeighborActor, theBlades, anchor)) return;
    ActionScript(brain)
        .AddAction(self, Anims::OrderLeft)
        .Execute(STATE(WaitForFifiReturnState), Switch::AtOnce);
}

void MotherBrain::WaitForFifiReturnState(ActorBrain& brain) {
    ShowBubble(brain, theNeighborActor);
    if (MovingToObject(brain, theFifiGone)) return;
    GameEntity* self = brain.Entity();
    // theFifi2 precedes theFifiGone in the list, so she is released as soon as ReturnFifiState
    // adds theFifi2, even though theFifiGone has not been removed yet.
    if (FirstPresent({theFifi1, theFifi2, theFifiGone}) != theFifiGone) {
        if (self) self->SetSpriteOrderLayer(startSpriteLayer);
        GoTo(STATE(GoToDressingRoomState));
        return;
    }
    if (self) self->PlayAnimByName(Anims::Wait);
}

// --- the pet

void FifiBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    theFifiHideout = logic ? logic->GetItemByName(WorldObjects::Hideout) : nullptr;
    theShop = logic ? logic->GetItemByName(WorldObjects::Shop) : nullptr;
    theJaskoActor = logic ? logic->GetActorByName(LogicController::PlayerName) : nullptr;
    GoTo(STATE(DoNothingState));
}

Logic::HandleAbleTag FifiBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    return command.MayExecute(&brain) ? HandleAbleTag::Yes : HandleAbleTag::No;
}

void FifiBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (command) command->Execute(brain);
}

// Waits until she is in the bazaar. AuxBrain::HandleCommand puts her there, and this state notices
// it on its next run.
void FifiBrain::DoNothingState(ActorBrain& brain) {
    const LevelRoom* room = brain.Entity() ? brain.Entity()->CurrentRoom() : nullptr;
    if (room && Engine::NameEquals(room->RoomName(), Rooms::Bazar)) GoTo(STATE(RunFreeState));
}

void FifiBrain::RunFreeState(ActorBrain& brain) {
    const GameEntity* self = brain.Entity();
    // The rooms are compared on every run. Once the player is elsewhere she makes for the hideout,
    // and no state here leads back to running free.
    if (self && theJaskoActor && theJaskoActor->CurrentRoom() == self->CurrentRoom()) {
        // She runs about the shop while the player is near.
        MovingToObject(brain, theShop);
        return;
    }
    GoTo(STATE(RunToHideoutState));
}

// The last state of her chain. The neighbour collects her at the hideout in GetFifiState.
void FifiBrain::RunToHideoutState(ActorBrain& brain) {
    MovingToObject(brain, theFifiHideout);
}

// --- the helper

void AuxBrain::InitState(ActorBrain& brain) {
    brain.SetResetBrainOnDisable(false);
    LogicController* logic = Logic();
    if (!logic) return;
    theSnake = logic->GetItemByName(WorldObjects::Snake);
    theLine = logic->GetItemByName(WorldObjects::Line);
    theFifi1 = logic->GetItemByName(WorldObjects::Fifi1);
    theFifi2 = logic->GetItemByName(WorldObjects::Fifi2);
    theFifiGone = logic->GetItemByName(WorldObjects::FifiGone);
    theRake1 = logic->GetItemByName(WorldObjects::Rake1);
    theRake2 = logic->GetItemByName(WorldObjects::Rake2);
    theRakeGround = logic->GetItemByName(WorldObjects::RakeGround);
    theElephant = logic->GetItemByName(WorldObjects::Elephant);
    theElephantLine = logic->GetItemByName(WorldObjects::ElephantLine);
    theElephantGone = logic->GetItemByName(WorldObjects::ElephantGone);
    theBazarRoom = logic->GetRoomByName(Rooms::Bazar);
    // The rooms are remembered now, while the plain items can still tell them. Later theElephant
    // may be swapped out, and SwapAtOnce needs the room to bring it back.
    theSnakeRoom = theSnake ? theSnake->CurrentRoom() : nullptr;
    theElephantRoom = theElephant ? theElephant->CurrentRoom() : nullptr;
    theJaskoActor = logic->GetActorByName(LogicController::PlayerName);
    theNeighborActor = logic->GetActorByName(LogicController::NeighborName);
    theFifiActor = logic->GetActorByName(WorldObjects::FifiActor);
    GoTo(STATE(RunState));
}

// Accepts a single command, which is why HandleCommand below needs no test of the name.
Logic::HandleAbleTag AuxBrain::MayHandleCommand(ActorBrain&, const Command& command) {
    return Is(command, Commands::CreateFifi) ? HandleAbleTag::Yes : HandleAbleTag::No;
}

void AuxBrain::HandleCommand(ActorBrain&, const CommandPtr&) {
    LogicController* logic = Logic();
    // theFifiGone must be present, since its anchor for the pet supplies the starting position.
    // She is added to the room first and then moved to that spot.
    if (!logic || !theFifiActor || !IsPresent(theFifiGone)) return;
    logic->AddEntityToWorld(theFifiActor, theBazarRoom, OwnDrawLayer, "");
    logic->MoveEntityToPosition(
        theFifiActor, theFifiGone->GetAnchorOrEntityPositionByTargetName(theFifiActor->WorldObjectName()));
}

// Stays in this state for good and repeats the four checks. They start from what is present in the
// world, so they need no record of earlier runs.
void AuxBrain::RunState(ActorBrain& brain) {
    HandleSnake();
    HandleElephant(brain);
    HandleLine();
    HandleFifi();
}

void AuxBrain::HandleSnake() {
    if (!IsPresent(theSnake)) return;
    // Either the player or the neighbour in its room is enough to make the snake hide.
    const bool watched = (theJaskoActor && theJaskoActor->CurrentRoom() == theSnakeRoom) ||
                         (theNeighborActor && theNeighborActor->CurrentRoom() == theSnakeRoom);
    theSnake->PlayAnimByName(watched ? Anims::Hide : Anims::Unhide);
}

void AuxBrain::HandleElephant(ActorBrain& brain) {
    Item* elephant = FirstPresent({theElephant, theElephantLine, theElephantGone});
    if (!elephant) return;
    // The elephant is left alone while the player is in its room and not hidden. It comes back
    // when he is away or in hiding.
    if (theJaskoActor && theJaskoActor->CurrentRoom() == theElephantRoom && !theJaskoActor->IsHidden())
        return;
    LogicController* logic = Logic();
    if (elephant == theElephantGone && logic) {
        SwapAtOnce(logic, theElephantGone, theElephant, theElephantRoom);
        brain.AddJob(Logic::ActionJob::Create(theElephant, Anims::Return, false, false));
    } else if (elephant == theElephantLine &&
               Engine::NameEquals(theElephantLine->CurrentAnimName(), Anims::Idle)) {
        brain.AddJob(Logic::ActionJob::Create(theElephantLine, Anims::Return, false, false));
    }
}

// Clears away the line that GoToElephantState may have laid down, as soon as the elephant is found
// gone.
void AuxBrain::HandleLine() {
    LogicController* logic = Logic();
    if (logic && IsPresent(theElephantGone) && IsPresent(theLine)) logic->RemoveEntityFromWorld(theLine);
}

void AuxBrain::HandleFifi() {
    LogicController* logic = Logic();
    if (!logic) return;
    // With the rake on the ground theFifi1 gives way to theFifi2; with the pet gone theRake1 gives
    // way to theRake2. Each swap removes an item its own condition asks for, so it is not repeated
    // on the next run.
    if (IsPresent(theRakeGround) && IsPresent(theFifi1)) SwapAtOnce(logic, theFifi1, theFifi2, theBazarRoom);
    if (IsPresent(theFifiGone) && IsPresent(theRake1)) SwapAtOnce(logic, theRake1, theRake2, theBazarRoom);
}

}  // namespace Brakk::Game::LevelClouds
