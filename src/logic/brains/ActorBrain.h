#pragma once
// The brains of a level. An ActorBrain steers one character: it owns the character's stack of jobs, runs
// it once per logic tick, and offers commands to the jobs from the top down. The character's script lies
// at the bottom of the stack and never finishes. The brain also carries the character's run-time flags,
// its identity by name, its pass-through to the movement controller and the blinking after the player is
// caught. A LevelBrain belongs to a level root and only holds the level's script.

#include "logic/brains/ActorJob.h"
#include "logic/brains/WorldLinks.h"
#include "logic/scripts/BrainScriptBase.h"
#include "logic/triggers/Triggers.h"

#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Brakk::Game {
class LevelRoom;
class LevelRoot;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class BrainScriptBase;
class TriggerBase;

class BrainBase : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("debugOutput", &BrainBase::mDebugOutput);
    }
    virtual void Tick() = 0;
    LogicController* Logic() const;
    bool DebugOutput() const { return mDebugOutput; }

  protected:
    bool mDebugOutput = false;
};

class EntityBrain : public BrainBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        BrainBase::Reflect(f);
        f.Field("entity", &EntityBrain::mEntity);
    }
    GameEntity* Entity() const { return mEntity.Get(); }
    // The entity that holds this character in a fight, or none.
    GameEntity* LockingEntity() const { return mLockingEntity.Get(); }
    void SetLockingEntity(GameEntity* entity);
    LevelRoom* CurrentRoom() const;

  protected:
    void OnCreated() override;
    // The entity on the same node when none was authored.
    void FindEntity();

    Engine::Handle<GameEntity> mEntity;
    Engine::Handle<GameEntity> mLockingEntity;
};

class ActorBrain : public EntityBrain, public IActorBrain {
  public:
    static constexpr float RespawnBlinkStartDelay = 0.07f;  // seconds
    static constexpr std::string_view EndRespawnPeriodMethodName = "EndRespawnPeriod";

    template <class F>
    static void Reflect(F& f) {
        EntityBrain::Reflect(f);
        f.Field("brainScript", &ActorBrain::mBrainScriptAsset);
        f.Field("resetBrainScriptOnDisable", &ActorBrain::mResetBrainScriptOnDisable);
        f.Field("triggers", &ActorBrain::mTriggerAssets);
    }

    // Raised by a tick that finds the stack empty.
    Engine::Event<ActorBrain*> OnJobStackEmpty;

    Actor* GetActor() const { return mActor.Get(); }

    // --- jobs
    // Pushed on top; runs from the next tick.
    void AddJob(JobPtr job);
    // Pushed and, once the brain has started, run at once (popped when that run finishes it).
    void AddAndRunJob(const JobPtr& job);
    // Pops every job from the top down, stopping each; replacements are dropped.
    void StopAllJobs();
    // Offers a command to the jobs from the top down; true when it is done with (executed or refused by
    // all), false when it was not executed. A player's command answered Later waits in the brain and is
    // offered again each tick; a queued trigger passes keepLater false, since its queue offers it again.
    bool HandleTriggerCommand(const std::shared_ptr<Command>& command, bool keepLater = true);
    // Offers the player's command that waited with Later again.
    void ProcessUnhandledCommand();
    const std::shared_ptr<Command>& UnhandledPlayerCommand() const { return mUnhandledPlayerCommand; }
    // Whether a command leading to `destRoom` should interrupt a room change in progress now.
    bool ShouldInterruptJobs(LevelRoom* destRoom);
    bool HasAnyJob() const { return !mJobStack.Empty(); }
    const JobStack& Jobs() const { return mJobStack; }

    // --- script
    BrainScriptBase* GetBrainScript();
    const std::shared_ptr<BrainScriptBase>& BrainScriptPtr();
    bool HasBrainScript() { return GetBrainScript() != nullptr; }
    void SetBrainScriptAsset(std::shared_ptr<BrainScriptBase> asset) { mBrainScriptAsset = std::move(asset); }
    void InitializeBrainScript();
    void EnterIdleState();
    void StopBrainScript();
    void UnloadBrainScript(bool stopBeforeRemove);
    bool ResetBrainOnDisable() const { return mResetBrainScriptOnDisable; }
    void SetResetBrainOnDisable(bool reset) { mResetBrainScriptOnDisable = reset; }

    // --- triggers that watch this character
    const std::vector<std::shared_ptr<TriggerBase>>& TriggerAssets() const { return mTriggerAssets; }
    int TriggerAssetCount() const { return static_cast<int>(mTriggerAssets.size()); }
    void AddTriggerAsset(std::shared_ptr<TriggerBase> trigger) {
        mTriggerAssets.push_back(std::move(trigger));
    }
    // The first trigger asset of that behaviour (ignoring case), or none.
    TriggerBase* GetTrigger(std::string_view behaviorName) const;

    void Tick() override;

    // --- flags
    bool IsPaused() const { return mIsPaused; }
    void SetIsPaused(bool paused);
    bool IsFighting() const { return mIsFighting; }
    void SetIsFighting(bool fighting) { mIsFighting = fighting; }
    bool IsInactive() const { return mIsInactive; }
    void SetIsInactive(bool inactive) { mIsInactive = inactive; }
    bool IsAvoiding() const { return mIsAvoiding; }
    void SetIsAvoiding(bool avoiding) { mIsAvoiding = avoiding; }
    LevelRoom* RoomChangeDestination() const { return mRoomChangeDestination.Get(); }
    void SetRoomChangeDestination(LevelRoom* room);
    LevelRoom* RoomChangeSource() const { return mRoomChangeSource.Get(); }
    void SetRoomChangeSource(LevelRoom* room);
    bool HasStarted() const { return mHasStartRun; }

    // --- respawn period after the player was caught
    void BeginRespawnPeriod(float seconds);
    void EndRespawnPeriod();
    bool IsRespawning() const;

    // --- movement pass-throughs (nothing, or the answers given, without a movement controller)
    IActorMovement* Movement() const;
    void SetMoveType(MoveType type);
    MoveType GetMoveType() const;
    bool HasMoveType(MoveType type) const;
    const MoveSpeed* GetMoveSpeed(MoveType type) const;
    MoveDir GetMoveDir() const;
    void SetMoveDir(MoveDir dir);
    void StopMovement();
    void ActivateDirectMove();
    void DeactivateDirectMove();
    bool IsStanding() const;
    bool IsMoving() const;
    bool ShouldSneak() const;
    bool AllowDirectMove() const { return mAllowDirectMove; }
    void SetAllowDirectMove(bool allow);

    // --- identity by world-object name
    bool IsJasko() const override;
    bool IsPlayer() const { return IsJasko(); }
    bool IsNeighbor() const override;
    bool IsMother() const override;
    bool IsMirelle() const override;
    bool IsDog() const;
    bool IsChili() const;
    bool IsPet() const { return IsDog() || IsChili(); }
    bool IsFifi() const;
    bool AllowsDirectMovement() const override { return mAllowDirectMove; }
    bool IsNamed(std::string_view name) const;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    void RunJobs();
    Engine::Routine BlinkRoutine();
    void SetRendererVisible(bool visible);
    void ToggleRendererVisible();

    std::shared_ptr<BrainScriptBase> mBrainScriptAsset;
    bool mResetBrainScriptOnDisable = true;
    std::vector<std::shared_ptr<TriggerBase>> mTriggerAssets;
    JobStack mJobStack;
    Engine::Handle<Actor> mActor;
    bool mIsPaused = false;
    std::shared_ptr<BrainScriptBase> mBrainScript;
    MoveType mPrePauseMoveType = MoveType::Idle;
    bool mHasStartRun = false;
    bool mScriptPushed = false;
    bool mAllowDirectMove = false;
    float mRespawnEndTime = -1;
    Engine::RoutineHandle mRespawnBlinker;
    std::shared_ptr<Command> mUnhandledPlayerCommand;
    Engine::Handle<LevelRoom> mRoomChangeDestination;
    Engine::Handle<LevelRoom> mRoomChangeSource;
    bool mIsFighting = false;
    bool mIsInactive = false;
    bool mIsAvoiding = false;
};

class LevelBrain : public BrainBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        BrainBase::Reflect(f);
        f.Field("brainScript", &LevelBrain::mBrainScriptAsset);
        f.Field("level", &LevelBrain::mLevel);
    }
    LevelRoot* Level() const { return mLevel.Get(); }
    BrainScriptBase* BrainScript() const { return mBrainScript.get(); }
    // A hook; the level's script is never pushed on a stack.
    void Tick() override {}

  protected:
    void OnCreated() override;
    void OnDestroyed() override;

  private:
    std::shared_ptr<BrainScriptBase> mBrainScriptAsset;
    Engine::Handle<LevelRoot> mLevel;
    std::shared_ptr<BrainScriptBase> mBrainScript;
};

}  // namespace Brakk::Game::Logic
