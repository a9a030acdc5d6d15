/*
 * Drives the player's character through a level as a chain of states. InitState gathers the
 * level's objects and picks the movement state, then the opening runs through an optional walk in
 * from the porch, StartState, StartGameLoopState and, in the hall, the tutorials, before it
 * settles in theMoveState. What InitState locks or hides for the opening is released by the later
 * states, so none of them can be left out lightly. Commands arrive beside this chain: "won" leads
 * through TriumphState to WinState, the others are passed on to the level logic.
 */
#include "scripts/JaskoBrain.h"

#include "logic/commands/Command.h"
#include "logic/exit/LevelExit.h"
#include "logic/jobs/MovementJobs.h"
#include "logic/jobs/RoomChangeJobs.h"
#include "logic/managers/LevelManagers.h"

#include "world/entities/Anchor.h"
#include "world/movement/ActorMovement.h"
#include "world/movement/MovementAnimSet.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"

namespace Brakk::Game {

using Logic::HandleAbleTag;
using Logic::StateEventType;

namespace {
constexpr std::string_view WonCommand = "won";
constexpr std::string_view DieCommand = "die";
constexpr std::string_view StartleCommand = "startle_jasko";
constexpr std::string_view EndGameCommand = "endgame";
constexpr std::string_view StartAction = "start";
constexpr std::string_view TriumphAction = "triumph";
constexpr std::string_view LeaveAction = "leave";
}  // namespace

// Prefers the script's own controller and falls back to the global instance. Both may be missing,
// so callers test the result for null.
Logic::LogicController* JaskoBrain::TheLogic() const {
    Logic::LogicController* logic = Logic();
    return logic ? logic : Logic::LogicController::Instance();
}

void JaskoBrain::Initialize() {
    BrainScriptBase::Initialize(false, STATE(InitState));
}

bool JaskoBrain::Run(ActorBrain& brain) {
    // The script runs only as the top job: he has nothing else to do.
    if (Logic::LogicController* logic = TheLogic()) logic->TriggerControlStateEvent(StateEventType::NoJob, 0);
    return BrainScriptBase::Run(brain);
}

// Yes takes the command now, Later keeps it waiting and No refuses it. Under direct control an
// executable command is taken at once; otherwise the brain decides, by the command's destination
// room, whether it may interrupt the running jobs.
HandleAbleTag JaskoBrain::MayHandleCommand(ActorBrain& brain, const Logic::Command& command) {
    if (command.MayExecute(&brain)) {
        Logic::LogicController* logic = TheLogic();
        if (logic && logic->IsDirectControlled()) return HandleAbleTag::Yes;
        return brain.ShouldInterruptJobs(command.GetDestinationRoom()) ? HandleAbleTag::Yes
                                                                       : HandleAbleTag::Later;
    }
    // "won" waits until he may take it (for instance after a fight); the comparison is exact on purpose.
    return command.Name() == WonCommand ? HandleAbleTag::Later : HandleAbleTag::No;
}

void JaskoBrain::HandleCommand(ActorBrain& brain, const Logic::CommandPtr& command) {
    if (!command) return;
    // The command's own effect comes first, for every command; the names below only add a reaction
    // of the script. "won" needs nothing but a state change, so it is tested before the check for
    // a missing logic.
    command->Execute(brain);
    const std::string& name = command->Name();
    Logic::LogicController* logic = TheLogic();
    if (Engine::NameEquals(name, WonCommand)) {
        SetState(STATE(TriumphState), false);
    } else if (!logic) {
        return;
    } else if (Engine::NameEquals(name, DieCommand)) {
        // Lives and the respawn belong to the control states and the level logic.
        logic->TriggerControlStateEvent(StateEventType::Caught, 0);
    } else if (Engine::NameEquals(name, StartleCommand)) {
        logic->TriggerControlStateEvent(StateEventType::GetStartled, 0);
    } else if (Engine::NameEquals(name, EndGameCommand)) {
        logic->CheckGameWon(true, true);
    }
}

// Runs once, since every path that finds a logic sets another state at its end. Without a logic it
// returns with the state unchanged.
void JaskoBrain::InitState(ActorBrain& brain) {
    Logic::LogicController* logic = TheLogic();
    ticksPassed = 0;
    Actor* self = brain.GetActor();
    if (!logic) return;
    if (!self) {
        // Nothing of the opening can run without his actor: said once, and the script stops.
        Engine::Log::Error("JaskoBrain: the player's entity is no Actor, the level cannot start...");
        SetState(State{}, false);
        return;
    }
    jaskoMoveCtrl = dynamic_cast<JaskoMovement*>(self->MoveController());
    // Chosen once here and kept: the opening states later go to theMoveState without asking for
    // the control mode again.
    theMoveState =
        logic->IsDirectControlled() || forceDirectMove ? STATE(DirectMoveState) : STATE(LogicMoveState);

    theNeighborBrain = logic->GetActorBrainByName(Logic::LogicController::NeighborName);
    if (theNeighborBrain) {
        // He stands still during the opening.
        if (GameEntity* neighbor = theNeighborBrain->Entity()) {
            neighbor->SetIsActiveInWorld(true);
            neighbor->SetFlag(EntityFlag::Bad, true);
        }
        // Undone in StartGameLoopState, which starts his brain script.
        theNeighborBrain->EnterIdleState();
    }
    // Held until StartGameLoopState unlocks it.
    logic->Presentation().SetUserPanningLock(true);

    // A level counts as a house level when it has the hall room. Only then are the two front doors
    // looked up; elsewhere both stay null.
    isHouseLevel = logic->GetRoomByName(HallRoom) != nullptr;
    theLevelExit = logic->EndGameExit();
    theDoorOut = isHouseLevel ? logic->GetPortalByName(DoorOut) : nullptr;
    theDoorIn = isHouseLevel ? logic->GetPortalByName(DoorIn) : nullptr;
    // He stays unseen until StartGameLoopState shows him at the place where play begins.
    self->SetIsHidden(true);

    State next = STATE(StartState);
    if (isHouseLevel && self->CurrentRoom() &&
        Engine::NameEquals(self->CurrentRoom()->RoomName(), PorchRoom)) {
        // Input comes back with the script job that StartState adds last, so the walk in from the
        // porch cannot be disturbed before that.
        logic->SetInputState(Logic::InputState::Disabled);
        next = STATE(EnterFromFrontPorchState);
    }
    SetState(next, false);
    logic->TriggerControlStateEvent(StateEventType::Start, 0);
}

// Sends him to a point one unit short of the end of the hall's path: an End of (8, 2, 0) gives the
// target (7, 2, 0). Without a hall or a path the script stays empty and simply leads on to
// StartState.
void JaskoBrain::EnterFromFrontPorchState(ActorBrain& brain) {
    Logic::LogicController* logic = TheLogic();
    LevelRoom* hall = logic ? logic->GetRoomByName(HallRoom) : nullptr;
    Logic::ActionScript script(brain);
    if (hall && hall->RoomPath()) {
        Engine::Vec3 end = hall->RoomPath()->End;
        script.AddJob(Logic::GotoPositionJob::Create(hall, {end.x - 1, end.y, end.z}));
    }
    script.Execute(STATE(StartState), Switch::AtOnce);
}

// Builds the opening as one script: the start action, then the exchange of doors for the exit in a
// house level, then the input state for play. StartGameLoopState follows when the script is done.
void JaskoBrain::StartState(ActorBrain& brain) {
    Logic::LogicController* logic = TheLogic();
    if (!logic) return;
    logic->PlayApplause(Logic::ApplauseType::LevelStart);
    Logic::ActionScript script(brain);
    script.AddAction(brain.Entity(), StartAction);
    if (theLevelExit) {
        if (isHouseLevel) {
            // The front door gives way to the level exit in its place.
            script.AddAddObject(theLevelExit, theLevelExit->CurrentRoom(), OwnDrawLayer, "");
            if (theDoorOut) script.AddRemoveObject(theDoorOut);
            if (theDoorIn) script.AddRemoveObject(theDoorIn);
        }
        // A direct call, not a step of the script, so the exit is locked before the script is
        // executed.
        theLevelExit->Lock(true);
    }
    script.AddJob(Logic::BrainScriptBase::CreateSetInputStateCBJob(Logic::InputState::Game));
    script.Execute(STATE(StartGameLoopState), Switch::AtOnce);
}

// Ends the opening: releases the panning lock, wakes the neighbour and shows the player in a
// standing pose.
void JaskoBrain::StartGameLoopState(ActorBrain& brain) {
    Logic::LogicController* logic = TheLogic();
    if (!logic) return;
    logic->Presentation().SetUserPanningLock(false);
    logic->PlayMusic(Logic::MusicType::Normal, false);
    if (theNeighborBrain) theNeighborBrain->InitializeBrainScript();
    GameEntity* self = brain.Entity();
    self->SetIsHidden(false);
    brain.SetMoveDir(MoveDir::DownLeft);
    brain.SetMoveType(MoveType::Idle);
    // Plays the standing animation for the same direction that was just set, so picture and facing
    // agree from the first moment.
    if (Logic::IActorMovement* movement = brain.Movement())
        Logic::EntityAnims::PlayByName(*self, movement->StandAnimName(MoveDir::DownLeft), 0, nullptr);
    LevelRoom* room = brain.CurrentRoom();
    const bool inHall = room && Engine::NameEquals(room->RoomName(), HallRoom);
    // The tutorials belong to the hall; from any other room play begins at once.
    SetState(inHall ? STATE(ShowHouseTutorialsState) : theMoveState, false);
}

void JaskoBrain::ShowHouseTutorialsState(ActorBrain& brain) {
    LevelRoom* room = brain.CurrentRoom();
    if (!room || !Engine::NameEquals(room->RoomName(), HallRoom)) {
        SetState(theMoveState, false);
        return;
    }
    Logic::ActionScript(brain)
        .AddTutorial(TutorialID::Explore, nullptr)
        .AddTutorial(TutorialID::Habits, nullptr)
        .AddTutorial(TutorialID::Avoid, nullptr)
        .Execute(theMoveState, Switch::AtOnce);
}

// Does no more than switch direct movement off; in this mode he is moved by jobs.
void JaskoBrain::LogicMoveState(ActorBrain& brain) {
    ticksPassed = 0;
    brain.DeactivateDirectMove();
}

// Sets no following state, so it stays current until something else replaces it. With a direction
// given it handles leaving an object and the noise of a step; without one it only adjusts his
// facing.
void JaskoBrain::DirectMoveState(ActorBrain& brain) {
    ticksPassed = 0;
    brain.ActivateDirectMove();
    Logic::LogicController* logic = TheLogic();
    Actor* self = brain.GetActor();
    if (!logic || !self) return;
    const Engine::Vec3 p = self->Position();
    LevelRoom* room = brain.CurrentRoom();

    if (room && logic->CalculateMoveDir() != MoveDir::Undefined) {
        // While he is attached to something he must leave it first. The return ends this pass, so
        // no noise is made for a step that has not happened yet.
        if (GameEntity* parent = self->ParentEntity()) {
            brain.AddAndRunJob(Logic::LeaveJob::Create(parent, std::string(LeaveAction)));
            return;
        }
        const Engine::Vec2 step = logic->LogicMoveVector();
        const Engine::Vec3 n{p.x + step.x, p.y + step.y, p.z};
        // The tolerance is zero in z, so only x and y leave room around a position.
        const Engine::Vec3 tolerance{Logic::LogicController::MinimalActorDistances.x,
                                     Logic::LogicController::MinimalActorDistances.y, 0};
        // No noise when the step would not change his position, or when the place ahead or the one
        // he stands on is occupied.
        if (GameEntity::IsSamePosition(n, p) || room->IsPositionOccupied(n, tolerance, self) ||
            room->IsPositionOccupied(p, tolerance, self))
            return;
        // The step itself is made by the movement controller; a step is heard.
        if (Logic::NoiseManager* noise = logic->TheNoiseManager())
            noise->AddNoise(logic->CalculateActorNoise(brain));
        return;
    }

    GameEntity* hot = logic->HotEntity();
    // He keeps his facing when he has none to change, when nothing is hot, or when the hot entity
    // is a portal.
    if (brain.GetMoveDir() == MoveDir::Undefined || !hot || hot->IsPortal()) return;
    // Standing still, he turns towards what the pointer or the controller's focus is on.
    if (hot->GetFlag(EntityFlag::ToLeft)) {
        brain.SetMoveDir(MoveDir::Left);
    } else if (hot->GetFlag(EntityFlag::ToRight)) {
        brain.SetMoveDir(MoveDir::Right);
    } else if (hot->GetFlag(EntityFlag::ToBack)) {
        brain.SetMoveDir(MoveDir::Up);
    } else if (hot->GetFlag(EntityFlag::ToFront)) {
        brain.SetMoveDir(MoveDir::Down);
    } else {
        // Without a facing flag the direction comes from the target's position. A target off the
        // path's starting height counts as only 0.1 above or below him: with Begin.y 2, t.y 5 and
        // p.y 2, t.y becomes 2.1, so the distance in x dominates unless he stands almost level
        // with it. A target at that height and exactly on one end of the path is moved in x
        // instead, so he faces outwards past that end.
        Engine::Vec3 t = hot->GetAnchorOrEntityPositionByTargetName(self->WorldObjectName());
        if (room && room->RoomPath()) {
            const auto& path = *room->RoomPath();
            if (path.Begin.y < t.y) {
                t.y = p.y + 0.1f;
            } else if (path.Begin.y > t.y) {
                t.y = p.y - 0.1f;
            } else if (t.x == path.Begin.x) {
                t.x = p.x - 0.1f;
            } else if (t.x == path.End.x) {
                t.x = p.x + 0.1f;
            }
        }
        brain.SetMoveDir(Movement8AnimSet::VectorToDirection({t.x - p.x, t.y - p.y}));
    }
}

// The counter must be cleared before the state starts, because InterruptDirectMoveState compares
// it with the new duration on its first run.
void JaskoBrain::InterruptDirectMove(int ticks) {
    ticksPassed = 0;
    interruptionTickDuration = ticks;
    SetState(STATE(InterruptDirectMoveState), false);
}

// With a duration of 2 the runs see 0, 1 and 2, and the third one hands back to DirectMoveState. A
// duration of 0 or less hands back on the first run. The increment after the switch does no harm,
// as DirectMoveState clears the counter.
void JaskoBrain::InterruptDirectMoveState(ActorBrain& brain) {
    brain.DeactivateDirectMove();
    if (ticksPassed >= interruptionTickDuration) {
        ticksPassed = 0;
        SetState(STATE(DirectMoveState), false);
    }
    ++ticksPassed;
}

void JaskoBrain::TriumphState(ActorBrain& brain) {
    brain.DeactivateDirectMove();
    Logic::LogicController* logic = TheLogic();
    if (logic) {
        if (Logic::ILevelHud* hud = logic->Services().Hud()) hud->SetJaskoBubbleVisible(false);
    }
    GameEntity* self = brain.Entity();
    Logic::ActionScript script(brain);
    // He has to leave whatever he is attached to before the triumph action plays, so this step
    // goes into the script first.
    if (GameEntity* parent = self->ParentEntity()) script.AddLeave(parent);
    script.AddAction(self, TriumphAction).Execute(STATE(WinState), Switch::AtOnce);
}

void JaskoBrain::WinState(ActorBrain&) {
    // The state is emptied before the game ends, so a further tick cannot call EndGame a second
    // time.
    SetState(State{}, false);
    if (Logic::LogicController* logic = TheLogic()) logic->EndGame(true);
}

}  // namespace Brakk::Game
