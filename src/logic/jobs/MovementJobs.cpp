/*
 * Brings an actor to a room, a point or an object by splitting the way into smaller jobs. The goto
 * jobs add a MoveJob, which asks Dijkstra for the rooms on the way and then adds MoveInRoomJob and
 * ChangeRoomJob in turn, and MoveInRoomJob advances the actor by one step per Run. No job reports
 * success to the one that added it: MoveJob and the jobs with a point or an object compare the
 * actor's position with their goal when they run again. Move type, direction and the avoiding flag
 * live in the brain and are shared by all of them.
 */
#include "logic/jobs/MovementJobs.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/controller/LogicMath.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/RoomChangeJobs.h"
#include "logic/paths/PathFinding.h"

#include "world/entities/Anchor.h"
#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"
#include "world/movement/ActorMovement.h"

#include "engine/scene/HandleOf.h"

#include <algorithm>
#include <cmath>

namespace Brakk::Game::Logic {

using Engine::HandleOf;

// --- GotoRoomJob

GotoRoomJob::GotoRoomJob(LevelRoom* room, MoveType moveType, bool allowStop)
    : JobBase(allowStop), mTargetRoom(HandleOf(room)), mMoveType(moveType) {}

std::shared_ptr<GotoRoomJob> GotoRoomJob::Create(LevelRoom* room, MoveType moveType) {
    return std::make_shared<GotoRoomJob>(room, moveType, true);
}

// The first call switches the move type and adds the walk, the second restores the type and ends,
// whether or not the room was reached.
bool GotoRoomJob::Run(ActorBrain& brain) {
    if (!mMoveJobStarted) {
        mMoveJobStarted = true;
        mBackupMoveType = brain.GetMoveType();
        // A type the brain does not have is not set, and the actor walks with the one he has.
        if (mBackupMoveType != mMoveType && brain.HasMoveType(mMoveType)) brain.SetMoveType(mMoveType);
        brain.AddAndRunJob(MoveJob::Create(mTargetRoom.Get()));
        return false;
    }
    // Also replaces the Idle that MoveJob sets when it ends without a destination point.
    brain.SetMoveType(mBackupMoveType);
    SignalOnJobFinished(brain);
    return true;
}

JobPtr GotoRoomJob::Stop(ActorBrain& brain) {
    // Before the first Run the backup has not been read from the brain, so there is nothing to
    // restore.
    if (mMoveJobStarted) brain.SetMoveType(mBackupMoveType);
    return nullptr;
}

// --- GotoPositionJob

GotoPositionJob::GotoPositionJob(LevelRoom* room, Engine::Vec3 destPos, JobPtr jobAtDestination,
                                 bool allowStop)
    : JobBase(allowStop),
      mDestRoom(HandleOf(room)),
      mDestPos(destPos),
      mJobAtDestination(std::move(jobAtDestination)) {}

std::shared_ptr<GotoPositionJob> GotoPositionJob::Create(LevelRoom* room, Engine::Vec3 destPos,
                                                         JobPtr jobAtTarget, bool allowStop) {
    return std::make_shared<GotoPositionJob>(room, destPos, std::move(jobAtTarget), allowStop);
}

// The arrival test comes first, so an actor who already stands there starts the job at the
// destination without a walk. If the walk ended elsewhere, neither branch applies and the job ends
// without running it.
bool GotoPositionJob::Run(ActorBrain& brain) {
    GameEntity* actor = brain.Entity();
    if (!mAtDestination && actor && actor->CurrentRoom() == mDestRoom.Get() &&
        SamePoint(actor->Position(), mDestPos)) {
        mAtDestination = true;
        // Moved out of the member, so this job hands it over once and keeps no hold on it.
        JobPtr job = std::move(mJobAtDestination);
        brain.AddAndRunJob(job);
        return false;
    }
    if (!mAtDestination && !mMoveJobStarted) {
        mMoveJobStarted = true;
        brain.AddAndRunJob(MoveJob::Create(mDestRoom.Get(), mDestPos));
        return false;
    }
    SignalOnJobFinished(brain);
    return true;
}

// --- GotoObjectJob

GotoObjectJob::GotoObjectJob(GameEntity* target, Anchor* anchor, JobPtr jobAtTarget, bool allowStop)
    : JobBase(allowStop),
      mTargetEntity(HandleOf(target)),
      mTargetAnchor(HandleOf(anchor)),
      mHasAnchor(anchor),
      mJobAtTarget(std::move(jobAtTarget)) {}

std::shared_ptr<GotoObjectJob> GotoObjectJob::Create(GameEntity* target, Anchor* anchor, JobPtr jobAtTarget,
                                                     bool allowStop) {
    return std::make_shared<GotoObjectJob>(target, anchor, std::move(jobAtTarget), allowStop);
}

// Room and point are worked out anew on each call. If the target has moved away during the walk,
// the comparison below fails and the job ends without running the one at the target.
bool GotoObjectJob::Run(ActorBrain& brain) {
    GameEntity* target = mTargetEntity.Get();
    GameEntity* actor = brain.Entity();
    if (!target || !actor || mAtDestination) {
        SignalOnJobFinished(brain);
        return true;
    }
    // An anchor that was given but no longer exists falls back to the target's own anchor for this
    // actor, or to its position.
    Engine::Vec3 point = mHasAnchor && mTargetAnchor
                             ? mTargetAnchor->Position()
                             : target->GetAnchorOrEntityPositionByTargetName(actor->WorldObjectName());
    LevelRoom* room = target->CurrentRoom();
    if (!mMoveJobStarted) {
        mMoveJobStarted = true;
        brain.AddAndRunJob(MoveJob::Create(room, point));
        return false;
    }
    if (actor->IsAtPosition(point) && actor->CurrentRoom() == room) {
        // The actor must be out of his hideout before the job at the target starts. mAtDestination
        // stays false, so the next call checks his place again after he has left.
        if (GameEntity* parent = actor->ParentEntity()) {
            brain.AddJob(LeaveJob::Create(parent, "leave"));
            return false;
        }
        mAtDestination = true;
        JobPtr job = std::move(mJobAtTarget);
        brain.AddAndRunJob(job);
        return false;
    }
    SignalOnJobFinished(brain);
    return true;
}

// --- MoveJob

MoveJob::MoveJob(LevelRoom* room, std::optional<Engine::Vec3> destPos)
    : JobBase(true),
      mDestRoom(HandleOf(room)),
      mDestPos(destPos.value_or(Engine::Vec3{0, 0, 0})),
      mStopAtDoor(!destPos) {}

// Returns false without an actor or a route. An Idle actor is set to Walk first, so the way is not
// begun with the standing type.
bool MoveJob::StartMove(ActorBrain& brain) {
    mIsStarted = true;
    if (brain.GetMoveType() == MoveType::Idle) brain.SetMoveType(MoveType::Walk);
    GameEntity* actor = brain.Entity();
    if (!actor) return false;
    Dijkstra search;
    // Without a destination point, reaching the room is enough, so the search is given the room
    // alone.
    std::vector<LevelRoom*> route =
        mStopAtDoor ? search.Find(*actor, mDestRoom.Get()) : search.Find(*actor, mDestRoom.Get(), mDestPos);
    if (route.empty()) return false;
    // The first entry is the room the actor is in. A route of A, B, C leaves B, C to be entered,
    // and a route of A alone leaves nothing, which Run takes as being in the right room already.
    route.erase(route.begin());
    mRoomSequence.clear();
    for (LevelRoom* room : route) mRoomSequence.push_back(HandleOf(room));
    return true;
}

bool MoveJob::Run(ActorBrain& brain) {
    GameEntity* actor = brain.Entity();
    if (!actor) {
        SignalOnJobFinished(brain);
        return true;
    }
    // Comes before the route search, so the route starts from where the actor stands after leaving
    // the hideout.
    if (GameEntity* parent = actor->ParentEntity()) {
        brain.AddAndRunJob(LeaveJob::Create(parent, "leave"));
        return false;
    }
    if (!mIsStarted) {
        if (!StartMove(brain)) {
            // The player first shows that he declines, and the next call ends the job through this
            // flag. Other actors end in the same call.
            mNoPath = true;
            if (brain.IsPlayer()) {
                brain.AddJob(ActionJob::Create(actor, AnimNameDecline, false, true));
                return false;
            }
        }
    }
    if (mNoPath) {
        SignalOnJobFinished(brain);
        return true;
    }
    LevelRoom* current = actor->CurrentRoom();
    // No room is left to enter. With a destination point the last stretch is walked inside this
    // room, and the job ends once the actor stands on it; otherwise he stops right behind the
    // door.
    if (mRoomSequence.empty()) {
        if (mStopAtDoor || actor->IsAtPosition(mDestPos)) {
            if (mStopAtDoor) {
                brain.SetMoveType(MoveType::Idle);
                actor->PlayStandAnim(brain.GetMoveDir());
            }
            SignalOnJobFinished(brain);
            return true;
        }
        // Between rooms there is nothing to walk in, so the job waits for a later call.
        if (!current) return false;
        brain.AddAndRunJob(MoveInRoomJob::Create(mDestPos, current, false));
        return false;
    }
    LevelRoom* next = mRoomSequence.front().Get();
    if (!current || current == next) return false;
    Portal* portal = current->GetFirstDirectPortalToRoom(next);
    if (!portal) return false;
    Engine::Vec3 point = portal->GetAnchorOrEntityPositionByTargetName(actor->WorldObjectName());
    if (SamePoint(actor->Position(), point)) {
        // Removed before the change of room. If the entry stayed, the actor would afterwards be in
        // the room at the front of the list, and the test above would keep him waiting there.
        mRoomSequence.erase(mRoomSequence.begin());
        brain.AddAndRunJob(ChangeRoomJob::Create(next, portal));
    } else {
        // Walks to the door first. The next call finds him at the portal's point and changes the
        // room.
        brain.AddAndRunJob(MoveInRoomJob::Create(point, current, false));
    }
    return false;
}

// --- MoveInRoomJob

MoveInRoomJob::MoveInRoomJob(Engine::Vec3 destination, Engine::Vec3 pathBegin, Engine::Vec3 pathEnd,
                             bool horizontalFirst)
    : JobBase(true),
      mDestination(destination),
      mPathBegin(pathBegin),
      mPathEnd(pathEnd),
      mHorizontalFirst(horizontalFirst) {
    if (LogicController* logic = Logic()) mMouseControlActive = logic->IsMouseOrTouchControlled();
}

// The room's path serves as a rail. Without one, both ends fall on the destination, so the rail
// lies at the destination's height and the actor goes to that height first, then sideways.
std::shared_ptr<MoveInRoomJob> MoveInRoomJob::Create(Engine::Vec3 destination, LevelRoom* room,
                                                     bool horizontalFirst) {
    Engine::Vec3 begin = destination;
    Engine::Vec3 end = destination;
    if (room && room->RoomPath()) {
        begin = room->RoomPath()->Begin;
        end = room->RoomPath()->End;
    }
    return std::make_shared<MoveInRoomJob>(destination, begin, end, horizontalFirst);
}

std::string MoveInRoomJob::GetStateInfo(ActorBrain& brain) const {
    Engine::Vec3 p = brain.Entity() ? brain.Entity()->Position() : Engine::Vec3{0, 0, 0};
    return fmt::format("{0} ({1}, {2}, {3})->({4}, {5}, {6}) ", Name(), p.x, p.y, p.z, mDestination.x,
                       mDestination.y, mDestination.z);
}

bool MoveInRoomJob::Run(ActorBrain& brain) {
    IActorMovement* movement = brain.Movement();
    mWasDirectMoved = movement && movement->IsDirectMove();
    brain.DeactivateDirectMove();
    // One step per call, until MoveActor reports arrival. The actor then stands facing the way he
    // last walked.
    if (!MoveActor(brain)) return false;
    if (GameEntity* actor = brain.Entity()) actor->PlayStandAnim(mLastMoveDir);
    Stop(brain);
    SignalOnJobFinished(brain);
    return true;
}

JobPtr MoveInRoomJob::Stop(ActorBrain& brain) {
    brain.SetIsAvoiding(false);
    if (mWasDirectMoved) {
        brain.ActivateDirectMove();
    } else {
        brain.DeactivateDirectMove();
    }
    return nullptr;
}

Engine::Vec2 MoveInRoomJob::StepLength(ActorBrain& brain) const {
    const MoveSpeed* speed = brain.GetMoveSpeed(brain.GetMoveType());
    LogicController* logic = Logic();
    const float tick = logic ? logic->LogicTickLength() : 1.0f / LogicController::DefaultLogicTickRate;
    return speed ? speed->Normal * tick : Engine::Vec2{0, 0};
}

// Returns true on arrival, and also without an actor, so that the job can end.
bool MoveInRoomJob::MoveActor(ActorBrain& brain) {
    GameEntity* actor = brain.Entity();
    if (!actor) return true;
    const Engine::Vec3 from = actor->Position();
    const MoveType type = brain.GetMoveType();
    const Engine::Vec3 next = CalcNextPosition(brain);
    if (type == MoveType::Idle) brain.SetMoveType(brain.ShouldSneak() ? MoveType::Sneak : MoveType::Walk);

    // Sideways movement wins over up and down when both coordinates change.
    MoveDir dir = MoveDir::Undefined;
    if (next.x < from.x) {
        dir = MoveDir::Left;
    } else if (next.x > from.x) {
        dir = MoveDir::Right;
    } else if (next.y > from.y) {
        dir = MoveDir::Up;
    } else if (next.y < from.y) {
        dir = MoveDir::Down;
    }
    // The position has not changed, as when a detour has just been found, so the actor stands in
    // his present direction instead of walking on the spot.
    if (dir == MoveDir::Undefined) {
        dir = brain.GetMoveDir();
        actor->PlayStandAnim(dir);
    } else {
        int startFrame = 0;
        LogicController* logic = Logic();
        const MoveSpeed* speed = brain.GetMoveSpeed(type);
        if (logic && speed && speed->Duration > 0) {
            const int cycle = logic->ConvertSecondsToLogicTicks(speed->Duration);
            // A walk cycle shorter than half a tick starts every step at its first frame.
            if (cycle > 0) {
                // Keeps the gait in step when the animation changes, for example at a turn. With a
                // cycle of 10 ticks and 23 ticks since the current animation began, the phase is 3
                // and the new one starts at the frame for 3 ticks.
                const int phase = (logic->LogicTicks() - actor->CurrentAnimStartTicks()) % cycle;
                startFrame = logic->ConvertLogicTicksToAnimFrames(phase);
            }
        }
        std::string_view anim = MoveAnimNames::GetAnimName(type, dir);
        // An animation that is already playing is left alone; starting it on each tick would keep
        // setting it back.
        if (!EntityAnims::IsPlaying(*actor, anim) && actor->HasAnimName(anim))
            actor->PlayAnimByName(anim, startFrame);
        actor->SetPosition(next);
    }
    if (!brain.AllowDirectMove()) {
        brain.SetMoveDir(dir);
        if (dir != MoveDir::Undefined) mLastMoveDir = dir;
    }
    // The walk keeps its height: arrival is a matter of x and y.
    const float dx = next.x - mDestination.x;
    const float dy = next.y - mDestination.y;
    return std::sqrt(dx * dx + dy * dy) < LogicController::SamePositionTolerance;
}

// Heads for the first detour point if there is one, else for the destination. The rail is left for
// a detour, and for a player who does not steer by mouse or touch.
Engine::Vec3 MoveInRoomJob::CalcNextPosition(ActorBrain& brain) {
    GameEntity* actor = brain.Entity();
    const Engine::Vec3 position = actor->Position();
    const Engine::Vec3 target = mPathPositions.empty() ? mDestination : mPathPositions.front();
    LevelRoom* room = actor->CurrentRoom();
    const bool noRail = room && ((brain.IsPlayer() && !mMouseControlActive) || !mPathPositions.empty());
    Engine::Vec3 next =
        noRail ? CalcNextPosNoRail(brain, position, target) : CalcNextPosRail(brain, position, target);
    if (!room) return next;

    const Engine::Vec3 tolerance{LogicController::MinimalActorDistances.x,
                                 LogicController::MinimalActorDistances.y, 0};
    auto* self = brain.GetActor();
    bool admissible = false;
    Actor* blocker = nullptr;
    if (room->IsInsideFloorRegion(next, self)) {
        blocker = room->GetBlockingActor(next, tolerance, self);
        if (!blocker || blocker->IgnoreInPathFinding()) {
            admissible = true;
        } else {
            // Somebody stands too close to the next point. The step is still accepted while nobody
            // is too close to the present position; the search for a way round starts once both
            // are blocked.
            blocker = room->GetBlockingActor(position, tolerance, self);
            admissible = blocker == nullptr;
        }
    }
    if (admissible) {
        // A detour point that is reached is dropped, so the next call aims at the following one or
        // at the destination.
        if (!mPathPositions.empty() && SamePoint(next, target)) {
            mPathPositions.erase(mPathPositions.begin());
            brain.SetIsAvoiding(false);
        }
        return next;
    }
    // The old detour led to this obstacle, so it is discarded and a new one is sought from the
    // present position.
    mPathPositions.clear();
    if (blocker) {
        auto* blockerBrain = blocker->GetNode().GetComponent<ActorBrain>();
        // The other actor is already going round, so this one keeps his line; otherwise both would
        // swerve at once.
        if (blockerBrain && blockerBrain->IsAvoiding()) return next;
    }
    AStar search(LogicController::MinimalActorDistances.x, LogicController::MinimalActorDistances.y,
                 NodeCountMax);
    if (search.Find(mPathPositions, room, brain, position, mDestination)) {
        // The actor pauses for this step and follows the detour from the next call on. If none is
        // found he takes the blocked step anyway rather than being stuck.
        brain.SetIsAvoiding(true);
        return position;
    }
    return next;
}

namespace {
// Never passes the target: from 0.9 towards 1.0 with a step of 0.3 the result is 1.0, not 1.2.
float StepToward(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}
}  // namespace

// Moves along one axis per step, so the way has a corner and no diagonal. From (0, 0) to (2, 1)
// the actor first goes up to y 1 and then across to x 2, or the other way round with
// mHorizontalFirst.
Engine::Vec3 MoveInRoomJob::CalcNextPosNoRail(ActorBrain& brain, Engine::Vec3 p, Engine::Vec3 target) const {
    const Engine::Vec2 step = StepLength(brain);
    if (mHorizontalFirst) {
        if (!Approximately(p.x, target.x)) {
            p.x = StepToward(p.x, target.x, step.x);
        } else if (!Approximately(p.y, target.y)) {
            p.y = StepToward(p.y, target.y, step.y);
        }
    } else if (!Approximately(p.y, target.y)) {
        p.y = StepToward(p.y, target.y, step.y);
    } else if (!Approximately(p.x, target.x)) {
        p.x = StepToward(p.x, target.x, step.x);
    }
    return p;
}

// Goes to the rail's height, along it, and leaves it at the target's x. With the rail at y 0, a
// way from (0, 1) to (5, 2) leads down to (0, 0), across to (5, 0) and up to (5, 2). The test for
// x comes first, because otherwise an actor on the last, vertical part would be drawn back to the
// rail.
Engine::Vec3 MoveInRoomJob::CalcNextPosRail(ActorBrain& brain, Engine::Vec3 p, Engine::Vec3 target) const {
    const Engine::Vec2 step = StepLength(brain);
    if (Approximately(p.x, target.x)) {
        p.x = target.x;
        if (!Approximately(p.y, target.y)) p.y = StepToward(p.y, target.y, step.y);
    } else if (Approximately(p.y, mPathBegin.y)) {
        p.x = StepToward(p.x, target.x, step.x);
    } else {
        p.y = StepToward(p.y, mPathBegin.y, step.y);
    }
    return p;
}

}  // namespace Brakk::Game::Logic
