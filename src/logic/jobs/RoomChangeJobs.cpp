/*
 * Takes an actor through a portal, into an entity and out again, with jobs that do one step per
 * Run. Run returns false to be called again, and signals the end before it returns true.
 * ChangeRoomJob is a state machine that locks the portal pair, walks to it, crosses with no
 * current room, then puts the actor into the destination and unlocks. Stop reads the same state,
 * since an actor caught between rooms needs a job to bring him back. EnterJob and LeaveJob set and
 * clear the actor's parent entity.
 */
#include "logic/jobs/RoomChangeJobs.h"

#include "logic/actions/EntityAction.h"
#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/controller/LogicMath.h"
#include "logic/controlstates/ControlStateTypes.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/MovementJobs.h"

#include "world/entities/Anchor.h"
#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"

#include "engine/base/Log.h"
#include "engine/scene/HandleOf.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Brakk::Game::Logic {

using Engine::HandleOf;

namespace {
// Where the actor steps out of the entity: an out anchor found by his own object name, so actors
// can have different points, or else the entity's position.
Engine::Vec3 OutPoint(GameEntity& entity, const GameEntity& actor) {
    if (Anchor* out = entity.GetOutAnchorByTargetName(actor.WorldObjectName())) return out->Position();
    return entity.Position();
}

void Raise(ActorBrain& brain, StateEventType type) {
    if (!brain.IsJasko()) return;
    if (LogicController* logic = LogicController::Instance()) logic->TriggerControlStateEvent(type, 0);
}
}  // namespace

// --- ChangeRoomJob

ChangeRoomJob::ChangeRoomJob(LevelRoom* destRoom, Portal* portal)
    : JobBase(true), mPortal(HandleOf(portal)), mDestinationRoom(HandleOf(destRoom)) {}

// Needed for a way back: its actor has no current room from which Run could take the start room.
// The flag also keeps Run from overwriting the value later.
void ChangeRoomJob::SetStartRoom(LevelRoom* room) {
    mStartRoom = HandleOf(room);
    mWasStartRoomSet = true;
}

int ChangeRoomJob::LogicTicks() const {
    LogicController* logic = Logic();
    return logic ? logic->LogicTicks() : 0;
}

void ChangeRoomJob::SetPlayerMoveType(ActorBrain& brain) const {
    if (brain.IsJasko()) brain.SetMoveType(brain.ShouldSneak() ? MoveType::Sneak : MoveType::Walk);
}

bool ChangeRoomJob::Run(ActorBrain& brain) {
    SetPlayerMoveType(brain);
    GameEntity* actor = brain.Entity();
    if (!mWasStartRoomSet && actor && actor->CurrentRoom()) {
        mStartRoom = HandleOf(actor->CurrentRoom());
        mWasStartRoomSet = true;
    }
    Portal* portal = mPortal.Get();
    if (!portal || !portal->TargetPortal() || !actor) {
        SignalOnJobFinished(brain);
        return true;
    }
    switch (mState) {
        case State::Start:
            // While the portal is locked the job stays in Start and tests again on the next Run.
            // The lock is taken before the walk, so that another ChangeRoomJob waits here instead
            // of entering meanwhile.
            if (portal->IsLocked()) return false;
            portal->LockTwoWays();
            WalkToInPoint(brain);
            mState = State::EnterPortal;
            return false;
        case State::EnterPortal: {
            // Three ways across. With an enter action and ToBack, entering and leaving are two
            // actions, and the actor is moved in between. With an enter action alone, one job
            // plays both. Without one, he walks to the far side.
            const bool hasEnter = portal->HasActorAction(&brain, "enter");
            if (hasEnter && portal->GetFlag(EntityFlag::ToBack)) {
                EnterPortal(brain);
                mState = State::LeavePortal;
            } else if (hasEnter) {
                GoThroughPortal(brain);
                mState = State::Finish;
            } else {
                ChangeRoomOnFoot(brain);
                mState = State::Finish;
            }
            return false;
        }
        case State::LeavePortal:
            LeaveThroughTarget(brain);
            mState = State::Finish;
            return false;
        case State::Finish:
            FinishRoomChange(brain);
            mState = State::Suicide;
            return false;
        case State::Suicide:
            SignalOnJobFinished(brain);
            return true;
        case State::InPoint:
            return false;
    }
    return false;
}

// Prefers the in anchor for this actor, then his plain anchor, then the portal's position. The
// walk is given the current room, so it must come before BeginCrossing clears that.
void ChangeRoomJob::WalkToInPoint(ActorBrain& brain) {
    SetPlayerMoveType(brain);
    GameEntity* actor = brain.Entity();
    Portal* portal = mPortal.Get();
    Engine::Vec3 in = portal->Position();
    if (Anchor* anchor = portal->GetInAnchorByTargetName(actor->WorldObjectName())) {
        in = anchor->Position();
    } else if (Anchor* own = portal->GetAnchorByTargetName(actor->WorldObjectName())) {
        in = own->Position();
    }
    brain.AddAndRunJob(MoveInRoomJob::Create(in, actor->CurrentRoom(), false));
}

// The source is read before the current room is cleared. A way back starts with no current room,
// and then the source already set in the brain stays as it is.
void ChangeRoomJob::BeginCrossing(ActorBrain& brain) {
    GameEntity* actor = brain.Entity();
    brain.SetRoomChangeDestination(mDestinationRoom.Get());
    if (actor->CurrentRoom()) brain.SetRoomChangeSource(actor->CurrentRoom());
    actor->SetCurrentRoom(nullptr, false, false);
}

void ChangeRoomJob::EnterPortal(ActorBrain& brain) {
    Portal* portal = mPortal.Get();
    BeginCrossing(brain);
    if (portal->GetFlag(EntityFlag::ToLeft)) {
        Raise(brain, StateEventType::ChangeRoomsLeft);
    } else if (portal->GetFlag(EntityFlag::ToRight)) {
        Raise(brain, StateEventType::ChangeRoomsRight);
    } else {
        Raise(brain, StateEventType::ChangeRoomsUp);
    }
    auto job = ActionJob::Create(portal, "enter", false, IsStoppable());
    if (job) job->SetAnimationStartFrame(mStartFrame);
    LogicController* logic = Logic();
    // Dated back by the skipped frames, so that Stop counts them as played when a way back is
    // stopped in its turn. The start frame is cleared afterwards, because LeaveThroughTarget reads
    // it again and must begin at frame 0.
    mStartTicks = LogicTicks() - (logic ? logic->ConvertAnimFramesToLogicTicks(mStartFrame) : 0);
    mStartFrame = 0;
    brain.AddAndRunJob(job);
}

void ChangeRoomJob::GoThroughPortal(ActorBrain& brain) {
    Portal* portal = mPortal.Get();
    Portal* target = portal->TargetPortal();
    GameEntity* actor = brain.Entity();
    BeginCrossing(brain);
    // He is put at the far side before the job starts, as no LeavePortal state follows that would
    // move him.
    actor->SetPosition(OutPoint(*target, *actor));
    if (portal->GetFlag(EntityFlag::ToLeft)) {
        Raise(brain, StateEventType::ChangeRoomsLeft);
    } else if (portal->GetFlag(EntityFlag::ToRight)) {
        Raise(brain, StateEventType::ChangeRoomsRight);
    }
    auto job = ActionJob::Create(portal, "enter", target, "leave", false, IsStoppable());
    job->SetAnimationStartFrame(mStartFrame);
    brain.AddAndRunJob(job);
    LogicController* logic = Logic();
    mStartTicks = LogicTicks() - (logic ? logic->ConvertAnimFramesToLogicTicks(mStartFrame) : 0);
}

void ChangeRoomJob::ChangeRoomOnFoot(ActorBrain& brain) {
    Portal* portal = mPortal.Get();
    Portal* target = portal->TargetPortal();
    GameEntity* actor = brain.Entity();
    BeginCrossing(brain);
    if (brain.IsJasko()) {
        if (brain.ShouldSneak()) {
            brain.SetMoveType(MoveType::Sneak);
        } else if (portal->GetFlag(EntityFlag::Stairs) && brain.HasMoveType(MoveType::Stair)) {
            brain.SetMoveType(MoveType::Stair);
        } else {
            brain.SetMoveType(MoveType::Walk);
        }
    }
    if (portal->GetFlag(EntityFlag::ToLeft)) {
        Raise(brain, StateEventType::ChangeRoomsLeft);
    } else if (portal->GetFlag(EntityFlag::ToRight)) {
        Raise(brain, StateEventType::ChangeRoomsRight);
    } else {
        Raise(brain, portal->GetFlag(EntityFlag::ToBack) ? StateEventType::ChangeRoomsUp
                                                         : StateEventType::ChangeRoomsDown);
    }
    Engine::Vec3 out = OutPoint(*target, *actor);
    // The actor belongs to no room here, so the path is the straight line from where he stands to
    // the out point instead of a room's walk line.
    brain.AddAndRunJob(MoveInRoomJob::Create(out, actor->Position(), out, false));
    mStartTicks = LogicTicks();
}

void ChangeRoomJob::LeaveThroughTarget(ActorBrain& brain) {
    Portal* target = mPortal->TargetPortal();
    GameEntity* actor = brain.Entity();
    actor->SetPosition(OutPoint(*target, *actor));
    if (target->GetFlag(EntityFlag::ToBack)) Raise(brain, StateEventType::ChangeRoomsDown);
    auto job = ActionJob::Create(target, "leave", false, IsStoppable());
    if (job) job->SetAnimationStartFrame(mStartFrame);
    LogicController* logic = Logic();
    mStartTicks = LogicTicks() - (logic ? logic->ConvertAnimFramesToLogicTicks(mStartFrame) : 0);
    mStartFrame = 0;
    brain.AddAndRunJob(job);
}

void ChangeRoomJob::FinishRoomChange(ActorBrain& brain) {
    Portal* portal = mPortal.Get();
    Portal* target = portal->TargetPortal();
    GameEntity* actor = brain.Entity();
    LevelRoom* destination = mDestinationRoom.Get();
    SetPlayerMoveType(brain);
    // Brings him onto the destination's walk line unless the brain allows direct movement. Begin
    // may lie right of End, hence min and max: on a line from x 500 to 100, an actor at x 560
    // walks to x 500.
    if (!brain.AllowDirectMove() && destination && destination->RoomPath()) {
        const SimplePath& path = *destination->RoomPath();
        Engine::Vec3 onLine{std::clamp(actor->Position().x, std::min(path.Begin.x, path.End.x),
                                       std::max(path.Begin.x, path.End.x)),
                            path.Begin.y, actor->Position().z};
        brain.AddJob(MoveInRoomJob::Create(onLine, destination, false));
    }
    // He faces away from the door he came out of: a target that leads left turns him right.
    if (target->GetFlag(EntityFlag::ToBack)) {
        brain.SetMoveDir(MoveDir::Down);
    } else if (target->GetFlag(EntityFlag::ToFront)) {
        brain.SetMoveDir(MoveDir::Up);
    } else if (target->GetFlag(EntityFlag::ToLeft)) {
        brain.SetMoveDir(MoveDir::Right);
    } else if (target->GetFlag(EntityFlag::ToRight)) {
        brain.SetMoveDir(MoveDir::Left);
    }
    portal->UnlockTwoWays();
    brain.SetRoomChangeDestination(nullptr);
    brain.SetRoomChangeSource(nullptr);
    actor->SetCurrentRoom(destination, false, false);
    Raise(brain, StateEventType::InRoom);
}

// Returns the job that takes over, or null when nothing has to be reversed. Before the crossing it
// is enough to drop the brain's room change and, once past Start, the lock. In LeavePortal and
// Finish a new ChangeRoomJob must carry him back.
JobPtr ChangeRoomJob::Stop(ActorBrain& brain) {
    SetPlayerMoveType(brain);
    Portal* portal = mPortal.Get();
    GameEntity* actor = brain.Entity();
    if (!portal || !portal->TargetPortal() || !actor) return nullptr;
    // A way back that is stopped before it crossed leaves the actor where he stands: in the room he had
    // reached, never in none.
    auto keepInRoom = [&] {
        if (!actor->CurrentRoom())
            actor->SetCurrentRoom(mStartRoom ? mStartRoom.Get() : mDestinationRoom.Get(), false, false);
    };
    switch (mState) {
        case State::Start:
            brain.SetRoomChangeDestination(nullptr);
            brain.SetRoomChangeSource(nullptr);
            keepInRoom();
            return nullptr;
        case State::EnterPortal:
            portal->UnlockTwoWays();
            brain.SetRoomChangeDestination(nullptr);
            brain.SetRoomChangeSource(nullptr);
            keepInRoom();
            return nullptr;
        case State::InPoint:
        case State::Suicide:
            return nullptr;
        case State::LeavePortal:
        case State::Finish:
            break;
    }
    // Between rooms: the way back through the door he came by.
    auto back = ChangeRoomJob::Create(mStartRoom.Get(), portal->TargetPortal());
    back->SetStartRoom(mDestinationRoom.Get());
    // The way back plays the opposite action: stopped while entering, he leaves again; stopped
    // later, he enters again.
    const std::string animName = EntityAction::CreateActorActionName(
        actor->WorldObjectName(), mState == State::LeavePortal ? "leave" : "enter");
    EntityActionHandler* handler = EntityActionHandler::Of(portal);
    EntityAction* action = handler ? handler->GetActionByObjectAnimName(animName) : nullptr;
    // Begins past Start, which would wait on the lock that this job still holds. If he was stopped
    // during the enter action and a leave action exists, the leave half is enough.
    back->mState = State::EnterPortal;
    if (action) {
        if (mState == State::LeavePortal) back->mState = State::LeavePortal;
        LogicController* logic = Logic();
        if (mStartTicks != 0 && logic) {
            // The time already played is taken off the length of the opposite action, so the
            // reversal starts at the mirrored moment. After 0.5 s of a 2 s action that is frame (2
            // - 0.5) * 24 = 36.
            const float spent = logic->ConvertLogicTicksToSeconds(LogicTicks() - mStartTicks - 1);
            back->mStartFrame = Engine::RoundToInt((action->AnimationLength() - spent) * 24.0f);
        }
    }
    // The portal pair stays locked: the way back holds it from here on.
    return back;
}

// --- EnterJob

EnterJob::EnterJob(GameEntity* destination, GameEntity* secondaryDestination)
    : JobBase(false),
      mDestination(HandleOf(destination)),
      mSecondaryDestination(HandleOf(secondaryDestination)) {}

// The first Run attaches the actor and starts the enter action, if there is one; the next finds
// mEntered set and ends the job. An actor who already has a parent entity ends it at once.
bool EnterJob::Run(ActorBrain& brain) {
    GameEntity* actor = brain.Entity();
    if (!actor || actor->ParentEntity() || mEntered) {
        SignalOnJobFinished(brain);
        return true;
    }
    GameEntity* destination = mDestination.Get();
    if (mSecondaryDestination && (!destination || !destination->IsActiveInWorld()))
        destination = mSecondaryDestination.Get();
    if (!destination) {
        SignalOnJobFinished(brain);
        return true;
    }
    if (destination->GetFlag(EntityFlag::HideOut) || destination->GetFlag(EntityFlag::HideOutNeighbor))
        actor->SetIsHidden(true);
    actor->SetParentEntity(destination, false);
    // Crouched behind a curtain or a bush he is drawn behind it, so that it covers him.
    if (destination->GetFlag(EntityFlag::HideOut)) actor->DrawBehind(*destination);
    mEntered = true;
    if (EntityActionHandler::ActionFor(destination, "enter", &brain)) {
        brain.AddAndRunJob(ActionJob::Create(destination, "enter", false, false));
    }
    return false;
}

// --- LeaveJob

LeaveJob::LeaveJob(GameEntity* entity, std::string animName)
    : JobBase(false), mDestinationEntity(HandleOf(entity)), mAnimName(std::move(animName)) {}

// The Run that gets him out leaves the hidden flag alone. The one after it finds no parent entity,
// clears the flag and ends the job, so he stays hidden until the leave action has been handed
// over.
bool LeaveJob::Run(ActorBrain& brain) {
    GameEntity* actor = brain.Entity();
    GameEntity* entity = mDestinationEntity.Get();
    if (!actor || !actor->ParentEntity() || mLeft || !entity) {
        if (actor && !actor->ParentEntity()) actor->SetIsHidden(false);
        SignalOnJobFinished(brain);
        return true;
    }
    const Engine::Vec3 out = OutPoint(*entity, *actor);
    const Engine::Vec3 tolerance{LogicController::MinimalActorDistances.x,
                                 LogicController::MinimalActorDistances.y, 0};
    LevelRoom* room = entity->CurrentRoom();
    // While somebody occupies the out point, the actor stays inside with his parent unchanged, and
    // the next Run tries again.
    if (room && room->IsPositionOccupied(out, tolerance, brain.GetActor())) {
        if (Actor* blocker = room->GetBlockingActor(out, tolerance, brain.GetActor()))
            Engine::Log::Warning("LeaveJob [{0}] blocked by: [{1}] Dist: {2}", actor->GetLogicName(),
                                 blocker->GetLogicName(), Distance(out, blocker->Position()));
        return false;
    }
    actor->SetParentEntity(nullptr, false);
    actor->SetPosition(out);
    mLeft = true;
    brain.AddAndRunJob(ActionJob::Create(entity, "leave", false, false));
    return false;
}

}  // namespace Brakk::Game::Logic
