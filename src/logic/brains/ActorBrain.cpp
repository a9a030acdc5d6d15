/*
 * Drives an actor through a stack of jobs whose bottom entry is its brain script. Each tick runs
 * the top job and moves on to the one beneath as long as jobs report that they are finished, while
 * a trigger command is offered down the stack until a job decides on it. The script is created on
 * first demand, once asset and actor are known, and no job runs before OnStarted has set
 * mHasStartRun. Pausing suspends the jobs without removing them. Movement calls are passed to the
 * entity's movement and do nothing where it has none. The level's brain at the end has only a
 * script and no jobs.
 */
#include "logic/brains/ActorBrain.h"

#include "logic/commands/Command.h"
#include "logic/controller/LogicController.h"
#include "logic/paths/PathFinding.h"

#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Brakk::Game::Logic {

// --- BrainBase, EntityBrain

LogicController* BrainBase::Logic() const {
    return LogicController::Instance();
}

void EntityBrain::OnCreated() {
    FindEntity();
}

void EntityBrain::FindEntity() {
    // An entity that is already set is kept; only an empty handle is filled from the node.
    if (!mEntity) {
        if (auto* entity = GetNode().GetComponent<GameEntity>()) mEntity = entity->GetHandle<GameEntity>();
    }
}

void EntityBrain::SetLockingEntity(GameEntity* entity) {
    mLockingEntity = entity ? entity->GetHandle<GameEntity>() : Engine::Handle<GameEntity>{};
}

LevelRoom* EntityBrain::CurrentRoom() const {
    GameEntity* entity = Entity();
    return entity ? entity->CurrentRoom() : nullptr;
}

// --- life cycle

void ActorBrain::OnCreated() {
    // Has to come first, since the cast below needs the entity that the base class finds.
    EntityBrain::OnCreated();
    mHasStartRun = false;
    auto* actor = dynamic_cast<Actor*>(Entity());
    if (!actor) {
        Engine::Log::Error("ActorBrain: requires an GameEntity of type Actor to work on");
        // mActor stays empty here, which keeps BrainScriptPtr from creating a script for this
        // brain later on.
        return;
    }
    mActor = actor->GetHandle<Actor>();
    GetBrainScript();
}

void ActorBrain::OnEnabled() {
    if (BrainScriptBase* script = GetBrainScript(); script && mActor) {
        // Runs at every enabling and not just the first, so a script is initialised again after
        // its object was switched off and on.
        script->Initialize();
        if (mDebugOutput) Engine::Log::Info("Brainscript Init: {0}", mActor->WorldObjectName());
    }
}

void ActorBrain::OnStarted() {
    if (mBrainScript && !mScriptPushed) {
        // The script lies at the bottom even when a job was pushed before the brain started.
        mJobStack.PushBottom(mBrainScript);
        mScriptPushed = true;
    }
    // From here on Tick and AddAndRunJob really run jobs; before, they are only collected on the
    // stack.
    mHasStartRun = true;
    mPrePauseMoveType = MoveType::Idle;
}

void ActorBrain::OnDisabled() {
    // Reads the member instead of calling GetBrainScript, so that disabling doesn't create a
    // script just to reset it.
    if (mResetBrainScriptOnDisable && mBrainScript) {
        mBrainScript->Reset();
        if (mDebugOutput && mActor) Engine::Log::Info("Brainscript Reset: {0}", mActor->WorldObjectName());
    }
}

void ActorBrain::OnDestroyed() {
    UnloadBrainScript(false);
}

// --- script

const std::shared_ptr<BrainScriptBase>& ActorBrain::BrainScriptPtr() {
    // Makes this brain's own instance from the asset, once. After UnloadBrainScript has dropped
    // it, the next call creates a fresh one if asset and actor are still there.
    if (!mBrainScript && mBrainScriptAsset && mActor)
        mBrainScript = Core::ExtendedSO::CreateInstance(mBrainScriptAsset);
    return mBrainScript;
}

BrainScriptBase* ActorBrain::GetBrainScript() {
    return BrainScriptPtr().get();
}

void ActorBrain::InitializeBrainScript() {
    if (BrainScriptBase* script = GetBrainScript()) {
        // Puts the script back under the jobs after StopAllJobs took it off. Before the start this
        // is left to OnStarted, and mScriptPushed keeps the two from pushing it twice.
        if (!mScriptPushed && mHasStartRun) {
            mJobStack.PushBottom(mBrainScript);
            mScriptPushed = true;
        }
        script->EnterInitState();
    }
}

void ActorBrain::EnterIdleState() {
    if (BrainScriptBase* script = GetBrainScript()) script->EnterIdleState();
}

void ActorBrain::StopBrainScript() {
    if (BrainScriptBase* script = GetBrainScript()) script->Stop(*this);
}

void ActorBrain::UnloadBrainScript(bool stopBeforeRemove) {
    if (!mBrainScript) return;
    if (stopBeforeRemove) mBrainScript->Stop(*this);
    mBrainScript.reset();
}

TriggerBase* ActorBrain::GetTrigger(std::string_view behaviorName) const {
    for (auto& trigger : mTriggerAssets) {
        if (trigger && Engine::NameEquals(trigger->BehaviorName(), behaviorName)) return trigger.get();
    }
    return nullptr;
}

// --- jobs

void ActorBrain::AddJob(JobPtr job) {
    if (job) mJobStack.Push(std::move(job));
}

void ActorBrain::AddAndRunJob(const JobPtr& job) {
    if (!job) return;
    mJobStack.Push(job);
    // Before the start the job just stays on the stack and gets its first run from a later tick.
    if (!mHasStartRun) return;
    // True from Run means finished, so such a job is gone again before this call returns.
    if (job->Run(*this)) mJobStack.Pop();
}

void ActorBrain::StopAllJobs() {
    JobPtr top;
    // Each job is off the stack before its Stop runs, and a job that Stop returns as a replacement
    // is dropped, unlike in HandleTriggerCommand. The script goes too, hence the cleared flag,
    // which lets InitializeBrainScript push it again.
    while (mJobStack.TryPop(top)) {
        top->Stop(*this);
        if (top == mBrainScript) mScriptPushed = false;
    }
}

void ActorBrain::Tick() {
    if (!mHasStartRun) return;
    if (mIsPaused) {
        GameEntity* entity = Entity();
        // The jobs stand still during a pause. The check for "wait" already playing keeps the
        // animation from starting over at every tick.
        if (IsMoving() && entity && entity->HasAnimName("wait") && !EntityAnims::IsPlaying(*entity, "wait"))
            EntityAnims::PlayByName(*entity, "wait", 0, nullptr);
        return;
    }
    if (mJobStack.Empty()) {
        // Jobs that a listener pushes here get their run in the next tick.
        OnJobStackEmpty.Raise(this);
        return;
    }
    RunJobs();
}

void ActorBrain::RunJobs() {
    JobPtr top;
    while (mJobStack.TryPeek(top)) {
        // Held here: the job may be popped during its own run.
        if (!top->Run(*this)) break;
        // The run may itself have emptied the stack, for instance through StopAllJobs.
        if (!mJobStack.Empty()) mJobStack.Pop();
    }
}

bool ActorBrain::HandleTriggerCommand(const CommandPtr& command, bool keepLater) {
    // A command put off earlier is forgotten as soon as another one arrives, even if that one is
    // null.
    mUnhandledPlayerCommand.reset();
    if (!command || mJobStack.Empty()) return false;

    HandleAbleTag decision = HandleAbleTag::No;
    int deciding = -1;
    bool aboveStoppable = true;
    for (int i = 0; i < mJobStack.Count(); ++i) {
        JobPtr job = mJobStack.At(i);
        HandleAbleTag answer = job->MayHandleCommand(*this, *command);
        if (answer == HandleAbleTag::No) {
            // Collects whether all jobs asked before the deciding one can be stopped; a single one
            // that can't is enough to block a Yes.
            aboveStoppable = aboveStoppable && job->IsStoppable();
            continue;
        }
        decision = answer;
        deciding = i;
        break;
    }

    switch (decision) {
        case HandleAbleTag::Yes: {
            // Checked before anything is stopped, so a blocked command leaves the stack as it was.
            if (!aboveStoppable) return false;
            JobPtr decidingJob = mJobStack.At(deciding);
            std::vector<JobPtr> replacements;
            JobPtr top;
            while (mJobStack.TryPeek(top) && top != decidingJob) {
                JobPtr replacement = top->Stop(*this);
                mJobStack.Pop();
                // Inserting at the front keeps the order of the stack. With A above B above the
                // deciding job, the list ends as B's replacement, then A's; pushed in that order,
                // A's is on top again.
                if (replacement) replacements.insert(replacements.begin(), std::move(replacement));
            }
            decidingJob->HandleCommand(*this, command);
            // Pushed only after the command was handled, so the replacements lie above any job
            // that HandleCommand pushed.
            for (auto& replacement : replacements) mJobStack.Push(std::move(replacement));
            return true;
        }
        case HandleAbleTag::Later:
            if (IsJasko() && keepLater) mUnhandledPlayerCommand = command;
            return false;
        case HandleAbleTag::No:
            // Reached when every job answered No: the result is true although nothing was stopped
            // or handled.
            return true;
    }
    return false;
}

void ActorBrain::ProcessUnhandledCommand() {
    if (!mUnhandledPlayerCommand) return;
    // The local copy holds on to the command, because HandleTriggerCommand clears the member
    // before it does anything else.
    CommandPtr waiting = mUnhandledPlayerCommand;
    HandleTriggerCommand(waiting);
}

bool ActorBrain::ShouldInterruptJobs(LevelRoom* destRoom) {
    // Only an actor without a current room, that is between two rooms, needs the comparison of
    // routes below.
    if (CurrentRoom()) return true;
    if (!RoomChangeSource() || !RoomChangeDestination() || !destRoom || !Entity()) return false;
    Dijkstra search;
    const std::string& name = Entity()->WorldObjectName();
    const auto fromSource = search.Find(name, RoomChangeSource(), destRoom);
    const auto fromDestination = search.Find(name, RoomChangeDestination(), destRoom);
    // Turning back wins only when it is strictly shorter; equal routes finish the room change first.
    return fromSource.size() < fromDestination.size();
}

void ActorBrain::SetRoomChangeDestination(LevelRoom* room) {
    mRoomChangeDestination = room ? room->GetHandle<LevelRoom>() : Engine::Handle<LevelRoom>{};
}

void ActorBrain::SetRoomChangeSource(LevelRoom* room) {
    mRoomChangeSource = room ? room->GetHandle<LevelRoom>() : Engine::Handle<LevelRoom>{};
}

// --- pausing

void ActorBrain::SetIsPaused(bool paused) {
    // Pausing twice must not get past this line: the second call would save the Idle that the
    // first one set as the type to return to.
    if (paused == mIsPaused) return;
    GameEntity* entity = Entity();
    auto standsFree = [&] {
        return entity && !entity->ParentEntity() && !entity->IsHidden() &&
               !EntityAnims::IsPlaying(*entity, "inv");
    };
    // Uses the entity unchecked, so it may be called only after standsFree has returned true.
    auto playStand = [&] {
        if (IActorMovement* movement = Movement())
            EntityAnims::PlayByName(*entity, movement->StandAnimName(GetMoveDir()), 0, nullptr);
    };
    if (paused) {
        // Has to be read before StopMovement, which sets the type to Idle.
        mPrePauseMoveType = GetMoveType();
        DeactivateDirectMove();
        if (entity) EntityAnims::PauseCurrent(*entity);
        StopMovement();
        if (standsFree()) playStand();
    } else if (standsFree()) {
        // Only an actor standing free gets its stand animation, direct move and saved move type
        // back; for one that is hidden, has a parent entity or plays "inv", just the flag changes.
        playStand();
        if (LogicController* logic = Logic(); logic && logic->IsDirectControlled()) ActivateDirectMove();
        SetMoveType(mPrePauseMoveType);
    }
    mIsPaused = paused;
}

// --- respawn period

void ActorBrain::BeginRespawnPeriod(float seconds) {
    const float now = GetEngine().GetTime().Now();
    // Set before the routine starts, because BlinkRoutine works out its total time from it.
    mRespawnEndTime = now + seconds;
    Invoke(EndRespawnPeriodMethodName, seconds, [this] { EndRespawnPeriod(); });
    // Ends the blinking of an earlier period, as two routines would toggle the same drawables
    // against each other.
    mRespawnBlinker.Stop();
    mRespawnBlinker = StartRoutine(BlinkRoutine());
}

Engine::Routine ActorBrain::BlinkRoutine() {
    float delay = RespawnBlinkStartDelay;
    const float total = mRespawnEndTime - GetEngine().GetTime().Now();
    while (mRespawnEndTime > GetEngine().GetTime().Now()) {
        ToggleRendererVisible();
        co_await Engine::EndOfFrame();
        co_await Engine::WaitSeconds(delay);
        ToggleRendererVisible();
        co_await Engine::EndOfFrame();
        float remaining = mRespawnEndTime - GetEngine().GetTime().Now();
        // The share of the period that has passed. With 4 seconds in total and 1 left it is 1 -
        // 1/4 = 0.75, so the delay has gone three quarters of the way from its start value to
        // 0.02. A total of 0 or less counts as fully passed, which avoids the division.
        float fraction = total > 0 ? 1.0f - remaining / total : 1.0f;
        delay = RespawnBlinkStartDelay + (0.02f - RespawnBlinkStartDelay) * std::clamp(fraction, 0.0f, 1.0f);
        co_await Engine::WaitSeconds(delay);
    }
    SetRendererVisible(true);
}

void ActorBrain::EndRespawnPeriod() {
    mRespawnBlinker.Stop();
    mRespawnBlinker = {};
    // The blinker may have been stopped in the half of its round in which the drawables were
    // switched off.
    SetRendererVisible(true);
    mRespawnEndTime = -1;
}

bool ActorBrain::IsRespawning() const {
    return mRespawnEndTime > GetEngine().GetTime().Now();
}

void ActorBrain::SetRendererVisible(bool visible) {
    for (auto* drawable : GetNode().GetComponents<Engine::Drawable>()) drawable->SetEnabled(visible);
}

void ActorBrain::ToggleRendererVisible() {
    // Flips each drawable from its own state, so drawables that differ beforehand still differ
    // afterwards.
    for (auto* drawable : GetNode().GetComponents<Engine::Drawable>())
        drawable->SetEnabled(!drawable->Enabled());
}

// --- movement

IActorMovement* ActorBrain::Movement() const {
    GameEntity* entity = Entity();
    // Looked up on each call and null without an entity or a movement, so every caller has to
    // check the result.
    return entity ? FindMovement(*entity) : nullptr;
}

void ActorBrain::SetMoveType(MoveType type) {
    if (IActorMovement* movement = Movement()) movement->SetActiveMoveType(type);
}

MoveType ActorBrain::GetMoveType() const {
    IActorMovement* movement = Movement();
    return movement ? movement->ActiveMoveType() : MoveType::Undefined;
}

bool ActorBrain::HasMoveType(MoveType type) const {
    IActorMovement* movement = Movement();
    return movement && movement->HasMoveType(type);
}

const MoveSpeed* ActorBrain::GetMoveSpeed(MoveType type) const {
    IActorMovement* movement = Movement();
    return movement ? movement->GetMoveSpeed(type) : nullptr;
}

MoveDir ActorBrain::GetMoveDir() const {
    IActorMovement* movement = Movement();
    return movement ? movement->ActiveMoveDir() : MoveDir::Undefined;
}

void ActorBrain::SetMoveDir(MoveDir dir) {
    if (IActorMovement* movement = Movement()) movement->SetActiveMoveDir(dir);
}

void ActorBrain::StopMovement() {
    if (IActorMovement* movement = Movement()) {
        // Both are needed: IsMoving goes by the move type during direct move and by the velocity
        // otherwise.
        movement->SetVelocity({0, 0});
        movement->SetActiveMoveType(MoveType::Idle);
    }
}

void ActorBrain::ActivateDirectMove() {
    if (!mAllowDirectMove) return;
    if (IActorMovement* movement = Movement()) movement->SetDirectMove(true);
}

void ActorBrain::DeactivateDirectMove() {
    if (IActorMovement* movement = Movement()) movement->SetDirectMove(false);
}

void ActorBrain::SetAllowDirectMove(bool allow) {
    mAllowDirectMove = allow;
    // Forbidding ends a direct move at once, while allowing it starts none; that takes a call of
    // ActivateDirectMove.
    if (!allow) DeactivateDirectMove();
}

bool ActorBrain::IsStanding() const {
    IActorMovement* movement = Movement();
    return movement && movement->ActiveMoveType() == MoveType::Idle;
}

bool ActorBrain::IsMoving() const {
    IActorMovement* movement = Movement();
    if (!movement || !movement->IsMovementEnabled()) return false;
    if (movement->IsDirectMove()) {
        auto type = static_cast<int>(movement->ActiveMoveType());
        // Relies on the order of the MoveType values: whatever is declared from Sneak to Stair
        // counts as moving, so a value inserted between them would too.
        return type >= static_cast<int>(MoveType::Sneak) && type <= static_cast<int>(MoveType::Stair);
    }
    Engine::Vec2 velocity = movement->Velocity();
    return velocity.x != 0 || velocity.y != 0;
}

bool ActorBrain::ShouldSneak() const {
    IActorMovement* movement = Movement();
    return movement && movement->IsPlayerMovement() && movement->ShouldSneak();
}

// --- identity

bool ActorBrain::IsNamed(std::string_view name) const {
    GameEntity* entity = Entity();
    // Without an entity the brain has no name, and all the checks below answer false.
    return entity && Engine::NameEquals(entity->WorldObjectName(), name);
}

bool ActorBrain::IsJasko() const {
    return IsNamed("jasko");
}
bool ActorBrain::IsNeighbor() const {
    return IsNamed("neighbor");
}
bool ActorBrain::IsMother() const {
    return IsNamed("mother");
}
bool ActorBrain::IsMirelle() const {
    return IsNamed("mirelle");
}
bool ActorBrain::IsDog() const {
    return IsNamed("dog");
}
bool ActorBrain::IsChili() const {
    return IsNamed("chili");
}
bool ActorBrain::IsFifi() const {
    return IsNamed("fifi");
}

// --- LevelBrain

void LevelBrain::OnCreated() {
    if (!mLevel) {
        if (auto* level = GetNode().GetComponent<LevelRoot>()) mLevel = level->GetHandle<LevelRoot>();
    }
    if (mBrainScriptAsset) {
        mBrainScript = Core::ExtendedSO::CreateInstance(mBrainScriptAsset);
        // Initialised right at creation, whereas an actor's script waits until its brain is
        // enabled.
        if (mBrainScript) mBrainScript->Initialize();
    }
}

void LevelBrain::OnDestroyed() {
    mLevel.Reset();
    mBrainScript.reset();
}

}  // namespace Brakk::Game::Logic
