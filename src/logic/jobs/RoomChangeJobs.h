#pragma once
// The jobs that take an actor across a boundary: through a portal from one room into the next
// (ChangeRoomJob), into an entity such as a hideout (EnterJob) and out of it again (LeaveJob). A room
// change stopped halfway through a portal leaves a replacement that takes the actor back the way he came.

#include "logic/brains/ActorJob.h"

#include "engine/scene/Handle.h"

#include <memory>
#include <string>

namespace Brakk::Game {
class GameEntity;
class LevelRoom;
class Portal;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class ChangeRoomJob : public JobBase {
  public:
    enum class State : int {
        Start = 0,
        InPoint = 1,
        EnterPortal = 2,
        LeavePortal = 3,
        Finish = 4,
        Suicide = 5
    };

    ChangeRoomJob(LevelRoom* destRoom, Portal* portal);
    static std::shared_ptr<ChangeRoomJob> Create(LevelRoom* destRoom, Portal* portal) {
        return std::make_shared<ChangeRoomJob>(destRoom, portal);
    }
    void SetStartRoom(LevelRoom* room);
    std::string_view Name() const override { return "ChangeRoomJob"; }
    bool Run(ActorBrain& brain) override;
    JobPtr Stop(ActorBrain& brain) override;
    State GetState() const { return mState; }

  private:
    void SetPlayerMoveType(ActorBrain& brain) const;
    void WalkToInPoint(ActorBrain& brain);
    void BeginCrossing(ActorBrain& brain);
    void EnterPortal(ActorBrain& brain);
    void GoThroughPortal(ActorBrain& brain);
    void ChangeRoomOnFoot(ActorBrain& brain);
    void LeaveThroughTarget(ActorBrain& brain);
    void FinishRoomChange(ActorBrain& brain);
    int LogicTicks() const;

    State mState = State::Start;
    Engine::Handle<Portal> mPortal;
    Engine::Handle<LevelRoom> mDestinationRoom;
    Engine::Handle<LevelRoom> mStartRoom;
    bool mWasStartRoomSet = false;
    int mStartTicks = 0;
    int mStartFrame = 0;
};

class EnterJob : public JobBase {
  public:
    EnterJob(GameEntity* destination, GameEntity* secondaryDestination);
    static std::shared_ptr<EnterJob> Create(GameEntity* destination,
                                            GameEntity* secondaryDestination = nullptr) {
        return std::make_shared<EnterJob>(destination, secondaryDestination);
    }
    std::string_view Name() const override { return "EnterJob"; }
    bool Run(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mDestination;
    Engine::Handle<GameEntity> mSecondaryDestination;
    bool mEntered = false;
};

class LeaveJob : public JobBase {
  public:
    static constexpr std::string_view ActionNameLeave = "out";

    LeaveJob(GameEntity* entity, std::string animName);
    static std::shared_ptr<LeaveJob> Create(GameEntity* entity, std::string animName = "leave") {
        return std::make_shared<LeaveJob>(entity, std::move(animName));
    }
    std::string_view Name() const override { return "LeaveJob"; }
    bool Run(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mDestinationEntity;
    std::string mAnimName;
    bool mLeft = false;
};

}  // namespace Brakk::Game::Logic
