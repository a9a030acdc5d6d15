/*
 * Drives a loop of states, piano, ball, window, flower and back to the piano, with side branches
 * for tricks and repairs. State methods return early while he is moving and then queue an
 * ActionScript that names the next state. Commands pass through MayHandleCommand and
 * HandleCommand, which records a ring in phoneRingingEvent; Run later turns that into a state
 * change. The football has a brain of its own, so its flight runs beside his playing and reports
 * back through OnFootballLanded. Flags such as isFootballInFlight and isCarryingBowlingBall carry
 * facts from one state to another.
 */
#include "scripts/piano/NeighborBrain.h"

#include "logic/commands/Command.h"
#include "logic/jobs/CallbackJob.h"

#include "world/entities/Anchor.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"

namespace Brakk::Game::LevelPiano {

using Scripts::FirstPresent;
using Scripts::IsPresent;

// Replaces an event left from before, so a ring recorded earlier is dropped. InitState creates the
// event only if it is still absent.
void NeighborBrain::OnEnabled() {
    NeighborBrakk1::OnEnabled();
    phoneRingingEvent.emplace(std::string(Triggers::Phone));
}

bool NeighborBrain::Run(ActorBrain& brain) {
    // The phone stores no way back: after it he goes on with the ball or the flower.
    if (phoneRingingEvent && phoneRingingEvent->CheckAndReset()) GoTo(STATE(RunToPhoneState));
    ReactToSlip(brain, groundSoapEvent);
    ReactToDirtyMicrowave();
    ReactToSmearedPortrait();
    ReactToStuffedToilet();
    return NeighborBrakk1::Run(brain);
}

// The ring is merely recorded here. Run consumes it with CheckAndReset, so one recorded ring
// causes one change to RunToPhoneState.
void NeighborBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    NeighborBrakk1::HandleCommand(brain, command);
    if (command && phoneRingingEvent) phoneRingingEvent->Handle(*command);
}

bool NeighborBrain::ShouldIgnoreNoise() {
    const State& state = GetState();
    return state == STATE(RunToPhoneState) || state == STATE(RunToToiletState) ||
           state == STATE(RepairToiletState) || state == STATE(RepairPortraitState) ||
           state == STATE(SlipOnGroundState) || state == STATE(RepairMicrowaveState);
}

Logic::HandleAbleTag NeighborBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const State& state = GetState();
    // During the opening everything waits, as in every house level.
    const bool opening = state == STATE(InitState) || state == STATE(IdleState);
    // A ring is refused during the states in ShouldIgnoreNoise, put off while he is in no room or
    // his jobs should not be interrupted, and accepted otherwise. For example, it gets No during
    // RepairPortraitState, but Later in GoToFlowerState if ShouldInterruptJobs returns false.
    // Anything not decided here falls through to the base class.
    if (!opening && command.MayExecute(&brain)) {
        if (Engine::NameEquals(command.Name(), Triggers::Phone)) {
            if (ShouldIgnoreNoise()) return HandleAbleTag::No;
            if (!brain.CurrentRoom()) return HandleAbleTag::Later;
            return brain.ShouldInterruptJobs(command.GetDestinationRoom()) ? HandleAbleTag::Yes
                                                                           : HandleAbleTag::Later;
        }
        // The stuffed toilet is put off while he runs there to be sick, because RunToToiletState
        // deals with it itself on arrival.
        if (Engine::NameEquals(command.Name(), House::Triggers::ToiletStuffed))
            return state == STATE(RunToToiletState) ? HandleAbleTag::Later : HandleAbleTag::Yes;
    }
    return NeighborBrakk1::MayHandleCommand(brain, command);
}

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk1::InitState(brain);
    AssignCachedItems();
    if (!phoneRingingEvent) phoneRingingEvent.emplace(std::string(Triggers::Phone));
    // The flags are members and outlive a state, so a new start must clear them. Otherwise a
    // bowling ball kicked earlier would keep the football from ever flying in.
    bowlingBallHasBeenKicked = false;
    isCarryingBowlingBall = false;
    didStinkyFlowerAlready = false;
    isFootballInFlight = false;
    didLogNoBall = false;
    // The football is outside until it flies in.
    if (theFootball) theFootball->SetIsActiveInWorld(false);
    GoTo(STATE(GoToPianoState));
}

void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, thePianoScore, WorldObjects::PianoScore);
    Scripts::Fetch(logic, thePianoScoreSmeared, WorldObjects::PianoScoreSmeared);
    Scripts::Fetch(logic, theFootball, WorldObjects::Football);
    Scripts::Fetch(logic, theBowlingFootball, WorldObjects::BowlingFootball);
    Scripts::Fetch(logic, theWindow, WorldObjects::Window);
    Scripts::Fetch(logic, theFlower, WorldObjects::Flower);
    Scripts::Fetch(logic, theFlowerStinky, WorldObjects::StinkyFlower);
    Scripts::Fetch(logic, thePhone, WorldObjects::Phone);
    Scripts::Fetch(logic, thePhoneRinging, WorldObjects::RingingPhone);
}

// The stored return state must be replaced before the base class runs. Otherwise the finished
// repair would lead back into the slip instead of on to the toilet.
void NeighborBrain::GoToStuffedToiletState(ActorBrain& brain) {
    if (postRepairToiletState == STATE(SlipOnGroundState)) postRepairToiletState = STATE(RunToToiletState);
    NeighborBrakk1::GoToStuffedToiletState(brain);
}

// --- the routine

void NeighborBrain::GoToPianoState(ActorBrain& brain) {
    ShowBubble(brain, thePianoScore);
    Item* score = FirstPresent({thePianoScore, thePianoScoreSmeared});
    if (!score) {
        GoTo(STATE(GoToWindowState));
        return;
    }
    if (EnteringObject(brain, score)) return;

    ActionScript script(brain);
    if (score == thePianoScoreSmeared) {
        script.AddStoppableAction(score, Anims::PlayPianoOffKey);
        // While seated he is a child of the seat, so his parent entity is what he has to leave.
        // Without a parent there is nothing to leave and he goes straight to the shout.
        if (GameEntity* seat = brain.Entity()->ParentEntity()) script.AddLeave(seat);
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .Execute(STATE(RepairPianoState), Switch::AtOnce);
        return;
    }
    // This flag stays set until the next InitState. From the first kicked bowling ball on, the
    // round is piano, window, flower, and no further flight is started.
    if (bowlingBallHasBeenKicked) {
        script.AddAction(score, Anims::PlayPianoNoAngry).Execute(STATE(GoToWindowState), Switch::AtOnce);
        return;
    }
    if (IsPresent(theFootball) || IsPresent(theBowlingFootball)) {
        // The ball is in flight: he waits for it. A ball already lying in the kitchen, whose landing
        // was overwritten by a reaction, he fetches now.
        if (!isFootballInFlight) GoTo(STATE(GoToFootBallState));
        return;
    }
    StartFootballFlight(brain, score);
}

// Starts two scripts side by side, one on his brain and one on the football's. Both keep their
// state, so after his last action he is back in GoToPianoState, which waits as long as
// isFootballInFlight is set.
void NeighborBrain::StartFootballFlight(ActorBrain& brain, Item* score) {
    ActorBrain* ballBrain = theFootball ? theFootball->GetNode().GetComponent<ActorBrain>() : nullptr;
    if (!ballBrain) {
        // Without a football there is nothing to interrupt his playing.
        ActionScript(brain)
            .AddStoppableAction(score, Anims::PlayPianoNormally)
            .Execute(KeepState, Switch::AtEnd);
        return;
    }
    theFootball->SetIsActiveInWorld(true);
    theFootball->SetIsHidden(false);
    // The ball cannot be interacted with during the flight; the callback at the end of its script
    // turns this on again.
    theFootball->SetIsInteractible(false);

    ActionScript(brain)
        .AddStoppableAction(score, Anims::PlayPianoNormally)
        .AddAction(score, Anims::LookAngry)
        .AddSetBubble(std::string(Icons::Noise))
        .Execute(KeepState, Switch::AtEnd);

    // The ball was made visible above, so Inv is played directly as well as queued, to keep it out
    // of sight until its script takes over. The flag is set before the flight is executed, so that
    // the landing cannot be overwritten by a late assignment.
    theFootball->PlayAnimByName(Anims::Inv);
    isFootballInFlight = true;
    ActionScript flight(*ballBrain);
    // The callback runs after the flight animation, so it holds handles, not raw pointers: the
    // ball or the brain may be gone by then. The dynamic_cast also covers a brain that by now runs
    // a different script.
    flight.AddAction(theFootball, Anims::Inv)
        .AddAction(theFootball, Anims::FlyIntoKitchen)
        .AddJob(Logic::CallbackJob::Create(
            [ball = theFootball->GetHandle<GameEntity>(), self = brain.GetHandle<ActorBrain>()](ActorBrain&) {
                if (GameEntity* football = ball.Get()) football->SetIsInteractible(true);
                ActorBrain* neighbor = self.Get();
                auto* script = neighbor ? dynamic_cast<NeighborBrain*>(neighbor->GetBrainScript()) : nullptr;
                if (script) script->OnFootballLanded();
                return true;
            }))
        .Execute(KeepState, Switch::AtEnd);
}

// The flag is cleared whatever state he is in. If it stayed set, a later pass through
// GoToPianoState would go on waiting for a ball that already lies in the kitchen.
void NeighborBrain::OnFootballLanded() {
    isFootballInFlight = false;
    // Only while he waits at the piano: a reaction that has him now (the phone, a slip, a repair) is not
    // cut short; the phone sends him to the ball afterwards, the piano finds it lying there.
    if (GetState() == STATE(GoToPianoState)) GoTo(STATE(GoToFootBallState));
}

void NeighborBrain::RepairPianoState(ActorBrain& brain) {
    RunRepairObjectActions(brain, thePianoScoreSmeared, thePianoScore, Anims::Repair, STATE(GoToPianoState),
                           true, true);
}

// The bowling ball is looked for first, so it wins if both are present, while the bubble still
// shows the football he expects.
void NeighborBrain::GoToFootBallState(ActorBrain& brain) {
    ShowBubble(brain, theFootball);
    Actor* ball = FirstPresent({theBowlingFootball, theFootball});
    if (!ball) {
        // Taken from the world by something else: he has nothing to kick and goes on to the window.
        if (!didLogNoBall) Engine::Log::Error("NeighborBrain: No Football nor BowlingBall found ....");
        didLogNoBall = true;
        GoTo(STATE(GoToWindowState));
        return;
    }
    // Finding a ball rearms the error message, so a run of visits without one logs a single line.
    didLogNoBall = false;
    if (MovingToObject(brain, ball)) return;

    ActionScript script(brain);
    // The kicked football is removed, so on his next turn at the piano neither ball is present and
    // a new flight can start.
    if (ball == theFootball) {
        script.AddAction(ball, Anims::Kick)
            .AddRemoveObject(ball)
            .Execute(STATE(GoToWindowState), Switch::AtOnce);
        return;
    }
    bowlingBallHasBeenKicked = true;
    script.AddAction(ball, Anims::Kick)
        .AddShout(ShoutCategory::Standard, Facing::Front, WithShoutBubble)
        .AddMakeTrick(TrickCallbackFlag::None)
        .Execute(STATE(RepairBowlingballState), Switch::AtOnce);
}

// The football, if it was fetched, serves as the walking target although the bowling ball is what
// he picks up. The bowling ball's presence is checked after the walk, since it may have vanished
// on the way.
void NeighborBrain::RepairBowlingballState(ActorBrain& brain) {
    ShowBubble(brain, theBowlingFootball);
    if (MovingToObject(brain, theFootball ? static_cast<GameEntity*>(theFootball) : theBowlingFootball))
        return;
    if (!IsPresent(theBowlingFootball)) {
        GoTo(STATE(GoToWindowState));
        return;
    }
    // GoToWindowState reads this flag to decide on the throw. The carrying move type is set by a
    // job behind the removal, so it does not apply before he has the ball.
    isCarryingBowlingBall = true;
    ActionScript(brain)
        .AddAction(brain.Entity(), Anims::TakeLow)
        .AddRemoveObject(theBowlingFootball)
        .AddJob(Logic::BrainScriptBase::CreateSetMoveTypeCBJob(
            MoveTypeOr(brain, MoveType::CarryBowlingBall, MoveType::Walk)))
        .Execute(STATE(GoToWindowState), Switch::AtOnce);
}

void NeighborBrain::GoToWindowState(ActorBrain& brain) {
    ShowBubble(brain, theWindow);
    if (MovingToObject(brain, theWindow)) return;

    ActionScript script(brain);
    // The flag is cleared as the throw is queued, so the ball is thrown once. The walk is restored
    // even without a window, or he would keep the carrying gait.
    if (isCarryingBowlingBall) {
        isCarryingBowlingBall = false;
        script.AddJob(Logic::BrainScriptBase::CreateSetMoveTypeCBJob(MoveType::Walk));
        if (theWindow) script.AddAction(theWindow, Anims::ThrowBowling);
    }
    script.AddSetBubble(std::string(Icons::Shout));
    if (theWindow) script.AddAction(theWindow, Anims::Shout);
    script.Execute(STATE(GoToFlowerState), Switch::AtOnce);
}

void NeighborBrain::GoToFlowerState(ActorBrain& brain) {
    ShowBubble(brain, theFlower);
    Item* flower = FirstPresent({theFlowerStinky, theFlower});
    // He is sick once per InitState. If the flower still stinks or stinks again later, he goes
    // straight to repairing it.
    if (didStinkyFlowerAlready && flower && flower == theFlowerStinky) {
        GoTo(STATE(RepairFlowerState));
        return;
    }
    if (!flower) {
        GoTo(STATE(GoToPianoState));
        return;
    }
    if (MovingToObject(brain, theFlower ? theFlower : flower)) return;

    ActionScript script(brain);
    // The trick begun here ends in RunToToiletState, so the two states form a pair: AddTrickBegin
    // now, AddTrickEnd after he has been sick.
    if (flower == theFlowerStinky) {
        didStinkyFlowerAlready = true;
        AddTrickBegin(script, TrickCallbackFlag::NoGrumbleAnim)
            .AddAction(flower, Anims::Sniff)
            .Execute(STATE(RunToToiletState), Switch::AtOnce);
        return;
    }
    script.AddStoppableAction(flower, Anims::Sniff).Execute(STATE(GoToPianoState), Switch::AtOnce);
}

void NeighborBrain::RunToToiletState(ActorBrain& brain) {
    ShowBubble(brain, theToilet);
    brain.SetMoveType(MoveTypeOr(brain, MoveType::RunToToilet, MoveType::Run));
    Item* toilet = FirstPresent({theToilet, theToiletStuffed});
    if (MovingToObject(brain, theToilet ? theToilet : toilet)) return;
    brain.SetMoveType(MoveType::Walk);

    ActionScript script(brain);
    script.AddAction(brain.Entity(), Anims::Puke);
    // A toilet stuffed in the meantime is cleaned within the same script, between being sick and
    // the end of the trick.
    if (toilet && toilet == theToiletStuffed) {
        ShowBubble(brain, toilet);
        if (HasAction(toilet, Anims::Anger)) script.AddAction(toilet, Anims::Anger);
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddAction(toilet, Anims::Clean)
            .AddSwitchObject(theToiletStuffed, theToilet, OwnDrawLayer, "");
    }
    AddTrickEnd(script).Execute(STATE(RepairFlowerState), Switch::AtEnd);
}

void NeighborBrain::RepairFlowerState(ActorBrain& brain) {
    ShowBubble(brain, theFlowerStinky);
    brain.SetMoveType(MoveType::Walk);
    // The fresh flower comes first here, the reverse of GoToFlowerState: if it is present there is
    // nothing to repair.
    Item* flower = FirstPresent({theFlower, theFlowerStinky});
    if (!flower || flower != theFlowerStinky) {
        GoTo(STATE(GoToFlowerState));
        return;
    }
    if (MovingToObject(brain, flower, flower->GetOutAnchorByTargetName(brain.Entity()->WorldObjectName())))
        return;
    ActionScript(brain)
        .AddAction(flower, Anims::Repair)
        .AddSwitchObject(theFlowerStinky, theFlower, OwnDrawLayer, "")
        .Execute(STATE(GoToPianoState), Switch::AtOnce);
}

void NeighborBrain::RunToPhoneState(ActorBrain& brain) {
    ShowBubble(brain, thePhoneRinging);
    brain.SetMoveType(MoveType::Run);
    LogicController* logic = Logic();
    // Fast music accompanies the run. Arrival is where the bubble is cleared and the normal music
    // and walk return.
    if (MovingToObject(brain, thePhone ? thePhone : thePhoneRinging)) {
        if (logic) logic->PlayMusic(Logic::MusicType::Fast, false);
        return;
    }
    if (logic) {
        logic->ClearActorBubble(brain);
        logic->PlayMusic(Logic::MusicType::Normal, false);
    }
    brain.SetMoveType(MoveType::Walk);

    ActionScript script(brain);
    // The swap to the silent phone is run at once instead of being queued, so it takes effect
    // before the call is played. If the ringing has stopped by the time he arrives, he is merely
    // surprised and no trick is counted.
    if (IsPresent(thePhoneRinging)) {
        // It stops ringing as he picks it up.
        if (thePhone)
            brain.AddAndRunJob(
                Logic::BrainScriptBase::CreateSwitchObjectCBJob(thePhoneRinging, thePhone, OwnDrawLayer, ""));
        script.AddAction(thePhoneRinging, Anims::Phone)
            .AddShout(ShoutCategory::Standard, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddSetBubble(std::string(Icons::Noise)).AddAction(brain.Entity(), Anims::Surprise);
    }
    // The football is present from the start of its flight, so he heads for it even if it has not
    // landed yet.
    const bool ball = IsPresent(theFootball) || IsPresent(theBowlingFootball);
    script.Execute(ball ? STATE(GoToFootBallState) : STATE(GoToFlowerState), Switch::AtOnce);
}

}  // namespace Brakk::Game::LevelPiano
