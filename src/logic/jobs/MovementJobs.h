#pragma once
// The jobs with which an actor walks: to a room (GotoRoomJob), to a point of a room and then perhaps a job
// there (GotoPositionJob), to an entity's standing point and then perhaps a job there (GotoObjectJob), the
// route follower from room to room (MoveJob) and the step job toward a point inside the room, one step a
// logic tick (MoveInRoomJob). A character other than the directly steered player walks onto the room's walk
// line, along it and off it only at the target's x.

#include "logic/brains/ActorJob.h"

#include "world/movement/MoveTypes.h"

#include "engine/base/Math.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <optional>
#include <vector>

namespace Brakk::Game {
class Anchor;
class GameEntity;
class LevelRoom;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class GotoRoomJob : public JobBase {
  public:
    GotoRoomJob(LevelRoom* room, MoveType moveType, bool allowStop);
    static std::shared_ptr<GotoRoomJob> Create(LevelRoom* room, MoveType moveType = MoveType::Walk);
    static std::shared_ptr<GotoRoomJob> CreateWalk(LevelRoom* room) { return Create(room, MoveType::Walk); }
    static std::shared_ptr<GotoRoomJob> CreateRun(LevelRoom* room) { return Create(room, MoveType::Run); }
    std::string_view Name() const override { return "GotoRoomJob"; }
    bool Run(ActorBrain& brain) override;
    JobPtr Stop(ActorBrain& brain) override;

  private:
    Engine::Handle<LevelRoom> mTargetRoom;
    bool mMoveJobStarted = false;
    MoveType mMoveType;
    MoveType mBackupMoveType = MoveType::Walk;
};

class GotoPositionJob : public JobBase {
  public:
    GotoPositionJob(LevelRoom* room, Engine::Vec3 destPos, JobPtr jobAtDestination, bool allowStop);
    static std::shared_ptr<GotoPositionJob> Create(LevelRoom* room, Engine::Vec3 destPos,
                                                   JobPtr jobAtTarget = nullptr, bool allowStop = true);
    std::string_view Name() const override { return "GotoPositionJob"; }
    bool Run(ActorBrain& brain) override;

  private:
    Engine::Handle<LevelRoom> mDestRoom;
    Engine::Vec3 mDestPos;
    JobPtr mJobAtDestination;
    bool mAtDestination = false;
    bool mMoveJobStarted = false;
};

class GotoObjectJob : public JobBase {
  public:
    GotoObjectJob(GameEntity* target, Anchor* anchor, JobPtr jobAtTarget, bool allowStop);
    static std::shared_ptr<GotoObjectJob> Create(GameEntity* target, bool allowStop) {
        return Create(target, nullptr, nullptr, allowStop);
    }
    static std::shared_ptr<GotoObjectJob> Create(GameEntity* target, JobPtr jobAtTarget, bool allowStop) {
        return Create(target, nullptr, std::move(jobAtTarget), allowStop);
    }
    static std::shared_ptr<GotoObjectJob> Create(GameEntity* target, Anchor* anchor, JobPtr jobAtTarget,
                                                 bool allowStop);
    std::string_view Name() const override { return "GotoObjectJob"; }
    bool Run(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mTargetEntity;
    Engine::Handle<Anchor> mTargetAnchor;
    bool mHasAnchor = false;
    bool mMoveJobStarted = false;
    bool mAtDestination = false;
    JobPtr mJobAtTarget;
};

class MoveJob : public JobBase {
  public:
    static constexpr std::string_view AnimNameDecline = "decline";

    MoveJob(LevelRoom* room, std::optional<Engine::Vec3> destPos);
    // To the door of the room.
    static std::shared_ptr<MoveJob> Create(LevelRoom* room) {
        return std::make_shared<MoveJob>(room, std::nullopt);
    }
    static std::shared_ptr<MoveJob> Create(LevelRoom* room, Engine::Vec3 destPos) {
        return std::make_shared<MoveJob>(room, destPos);
    }
    std::string_view Name() const override { return "MoveJob"; }
    bool Run(ActorBrain& brain) override;

  private:
    bool StartMove(ActorBrain& brain);

    Engine::Handle<LevelRoom> mDestRoom;
    Engine::Vec3 mDestPos{0, 0, 0};
    std::vector<Engine::Handle<LevelRoom>> mRoomSequence;
    bool mStopAtDoor;
    bool mIsStarted = false;
    bool mNoPath = false;
};

class MoveInRoomJob : public JobBase {
  public:
    static constexpr int NodeCountMax = 128;

    MoveInRoomJob(Engine::Vec3 destination, Engine::Vec3 pathBegin, Engine::Vec3 pathEnd,
                  bool horizontalFirst);
    // On the room's walk line (or, without one, on the destination's height).
    static std::shared_ptr<MoveInRoomJob> Create(Engine::Vec3 destination, LevelRoom* room,
                                                 bool horizontalFirst);
    static std::shared_ptr<MoveInRoomJob> Create(Engine::Vec3 destination, Engine::Vec3 pathBegin,
                                                 Engine::Vec3 pathEnd, bool horizontalFirst) {
        return std::make_shared<MoveInRoomJob>(destination, pathBegin, pathEnd, horizontalFirst);
    }
    void SetPath(Engine::Vec3 begin, Engine::Vec3 end) {
        mPathBegin = begin;
        mPathEnd = end;
    }
    std::string_view Name() const override { return "MoveInRoomJob"; }
    bool Run(ActorBrain& brain) override;
    JobPtr Stop(ActorBrain& brain) override;
    std::string GetStateInfo(ActorBrain& brain) const override;

  private:
    bool MoveActor(ActorBrain& brain);
    Engine::Vec3 CalcNextPosition(ActorBrain& brain);
    Engine::Vec3 CalcNextPosNoRail(ActorBrain& brain, Engine::Vec3 position, Engine::Vec3 target) const;
    Engine::Vec3 CalcNextPosRail(ActorBrain& brain, Engine::Vec3 position, Engine::Vec3 target) const;
    Engine::Vec2 StepLength(ActorBrain& brain) const;

    Engine::Vec3 mDestination;
    Engine::Vec3 mPathBegin;
    Engine::Vec3 mPathEnd;
    MoveDir mLastMoveDir = MoveDir::Undefined;
    std::vector<Engine::Vec3> mPathPositions;
    bool mHorizontalFirst;
    bool mWasDirectMoved = false;
    bool mMouseControlActive = false;
};

}  // namespace Brakk::Game::Logic
