// A small level built in code for the logic's tests: two rooms joined by a door, the player, the neighbour
// and a sofa, with nothing drawn. Scripts and jobs under test are plugged into the characters' brains.

#pragma once

#include "logic/brains/ActorBrain.h"
#include "logic/commands/Command.h"
#include "logic/controller/LogicController.h"
#include "logic/scripts/BrainScriptBase.h"

#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace Brakk::Game::Logic::Testing {

// A movement controller that moves nothing; it only keeps what it is told.
class StillMovement : public Engine::Component, public IActorMovement {
  public:
    bool IsMovementEnabled() const override { return Enabled(); }
    MoveType ActiveMoveType() const override { return type; }
    void SetActiveMoveType(MoveType t) override { type = t; }
    bool HasMoveType(MoveType) const override { return true; }
    float MoveSpeed(MoveType) const override { return 1; }
    MoveDir ActiveMoveDir() const override { return dir; }
    void SetActiveMoveDir(MoveDir d) override { dir = d; }
    Engine::Vec2 Velocity() const override { return velocity; }
    void SetVelocity(Engine::Vec2 v) override { velocity = v; }
    bool IsDirectMove() const override { return direct; }
    void SetDirectMove(bool d) override { direct = d; }
    void SetDirectMoveVector(Engine::Vec2 v) override { moveVector = v; }
    Engine::Vec2 MoveVector() const override { return moveVector; }
    bool IsPlayerMovement() const override { return false; }
    bool ShouldSneak() const override { return false; }
    void SetSneak(bool) override {}
    std::string StandAnimName(MoveDir d) const override {
        return std::string(MoveAnimNames::GetAnimName(MoveType::Idle, d));
    }

    MoveType type = MoveType::Idle;
    MoveDir dir = MoveDir::Right;
    Engine::Vec2 velocity{0, 0};
    Engine::Vec2 moveVector{0, 0};
    bool direct = false;
};

// A script whose states are set by the test; it records the commands it is offered.
class TestScript : public Core::ExtendedSOOf<TestScript, BrainScriptBase> {
  public:
    void InitState(ActorBrain& brain) override {
        ++initRuns;
        if (onInit) onInit(brain);
    }
    void OtherState(ActorBrain& brain) {
        ++otherRuns;
        if (onOther) onOther(brain);
    }
    HandleAbleTag MayHandleCommand(ActorBrain&, const Command&) override { return answer; }
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;

    State Other() { return STATE(OtherState); }

    HandleAbleTag answer = HandleAbleTag::No;
    int initRuns = 0;
    int otherRuns = 0;
    std::vector<std::string> handled;
    std::function<void(ActorBrain&)> onInit;
    std::function<void(ActorBrain&)> onOther;
};

// A job that records its runs, finishes after a number of them, and answers commands as told.
class ProbeJob : public JobBase {
  public:
    ProbeJob(std::string name, int runsToFinish, bool stoppable, std::vector<std::string>* log)
        : JobBase(stoppable), mName(std::move(name)), mRunsToFinish(runsToFinish), mLog(log) {}
    std::string_view Name() const override { return mName; }
    bool Run(ActorBrain& brain) override {
        if (mLog) mLog->push_back(mName);
        if (++runs < mRunsToFinish) return false;
        SignalOnJobFinished(brain);
        return true;
    }
    JobPtr Stop(ActorBrain&) override {
        if (mLog) mLog->push_back("stop " + mName);
        return replacement;
    }
    HandleAbleTag MayHandleCommand(ActorBrain&, const Command&) override { return answer; }
    void HandleCommand(ActorBrain&, const CommandPtr& command) override {
        if (mLog) mLog->push_back(mName + " handles " + command->Name());
    }

    int runs = 0;
    HandleAbleTag answer = HandleAbleTag::No;
    JobPtr replacement;

  private:
    std::string mName;
    int mRunsToFinish;
    std::vector<std::string>* mLog;
};

class LogicFixture {
  public:
    LogicFixture();
    ~LogicFixture();

    // Initialises the level and starts its logic (one frame first, so the controller has started).
    void Start();
    // Runs one logic tick directly.
    void Tick(int count = 1);

    Engine::Engine engine{Engine::EngineOptions{.virtualClock = true, .virtualFrameRate = 50}};
    Engine::Node* masterNode = nullptr;
    LogicController* logic = nullptr;
    Engine::Node* levelNode = nullptr;
    LevelRoot* level = nullptr;
    LevelRoom* hall = nullptr;
    LevelRoom* kitchen = nullptr;
    Actor* jasko = nullptr;
    ActorBrain* jaskoBrain = nullptr;
    std::shared_ptr<TestScript> jaskoScriptAsset = std::make_shared<TestScript>();
    Actor* neighbor = nullptr;
    ActorBrain* neighborBrain = nullptr;
    std::shared_ptr<TestScript> neighborScriptAsset = std::make_shared<TestScript>();
    Item* sofa = nullptr;
    Portal* hallDoor = nullptr;
    Portal* kitchenDoor = nullptr;

    TestScript& JaskoScript() { return static_cast<TestScript&>(*jaskoBrain->GetBrainScript()); }
    TestScript& NeighborScript() { return static_cast<TestScript&>(*neighborBrain->GetBrainScript()); }

  private:
    LevelRoom* AddRoom(std::string name, Engine::Vec3 position);
    template <class T>
    T* AddEntity(LevelRoom* room, std::string name, Engine::Vec3 local);
    ActorBrain* AddCharacter(LevelRoom* room, std::string name, Engine::Vec3 local,
                             std::shared_ptr<TestScript> script, Actor*& actor);
};

}  // namespace Brakk::Game::Logic::Testing
