/*
 * Runs small steps for an actor's brain: lists of jobs, the player's commands, waits and idle
 * animations. A Run that returns false expects another call, and one that returns true has
 * signalled the end first. Jobs that start another job, such as MultiJob and PlayerActionJob, keep
 * their progress in members, so the next Run goes on from there. CommandJob picks the job that
 * suits the used or combined things.
 */
#include "logic/jobs/SimpleJobs.h"

#include "logic/actions/EntityAction.h"
#include "logic/exit/LevelExit.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/ItemJobs.h"
#include "logic/jobs/RoomChangeJobs.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"

#include "engine/scene/Node.h"

namespace Brakk::Game::Logic {

std::shared_ptr<MultiJob> MultiJob::Create(bool allowStop) {
    return std::make_shared<MultiJob>(allowStop);
}

std::shared_ptr<MultiJob> MultiJob::Create(bool allowStop, std::initializer_list<JobPtr> jobs) {
    auto multi = Create(allowStop);
    for (const JobPtr& job : jobs) {
        if (job) multi->AddJob(job);
    }
    return multi;
}

// Takes the job off the list before it runs, so the next Run finds the following one. Three jobs
// need four Runs, the last of which ends the list job; an empty list ends on the first.
bool MultiJob::Run(ActorBrain& brain) {
    if (!mJobs.empty()) {
        JobPtr next = mJobs.front();
        mJobs.erase(mJobs.begin());
        brain.AddAndRunJob(next);
        return false;
    }
    SignalOnJobFinished(brain);
    return true;
}

PlayerActionJob::PlayerActionJob(JobPtr child, std::string actionText, bool sneaking, bool playStopSound)
    : JobBase(true),
      mChildJob(std::move(child)),
      mActionText(std::move(actionText)),
      mPlayStopSound(playStopSound),
      mEnableSneak(sneaking) {}

std::shared_ptr<PlayerActionJob> PlayerActionJob::Create(JobPtr child, std::string actionText, bool sneaking,
                                                         bool playStopSound) {
    return std::make_shared<PlayerActionJob>(std::move(child), std::move(actionText), sneaking,
                                             playStopSound);
}

// The first Run sets the gait and starts the child; the next one switches to normal music and ends
// the job. The interrupt sound belongs to Stop alone.
bool PlayerActionJob::Run(ActorBrain& brain) {
    if (!mIsInitialized) {
        brain.SetMoveType(mEnableSneak ? MoveType::Sneak : MoveType::Walk);
        brain.AddAndRunJob(mChildJob);
        if (LogicController* logic = Logic()) logic->SetStatusText(mActionText);
        mIsInitialized = true;
        return false;
    }
    if (LogicController* logic = Logic()) logic->PlayMusic(MusicType::Normal, false);
    SignalOnJobFinished(brain);
    return true;
}

JobPtr PlayerActionJob::Stop(ActorBrain&) {
    if (LogicController* logic = Logic()) {
        logic->PlayMusic(MusicType::Normal, false);
        if (mPlayStopSound) logic->PlaySoundFx(JingleType::ActionInterrupt);
    }
    return nullptr;
}

bool DummyJob::Run(ActorBrain& brain) {
    SignalOnJobFinished(brain);
    return true;
}

std::shared_ptr<RunDelegateJob> RunDelegateJob::Create(Delegate function) {
    auto job = std::make_shared<RunDelegateJob>();
    if (function) {
        // The function hangs on the job's own finish signal, so it is called at the end and not
        // here. The lambda holds no shared pointer to the job, which would keep it alive.
        job->OnJobFinished.Add(
            job.get(), 0,
            [function = std::move(function)](ActorBrain* brain, JobBase* self) { function(*brain, *self); });
    }
    return job;
}

std::shared_ptr<WaitJob> WaitJob::CreateTicks(int tickDuration, bool allowStop) {
    return std::make_shared<WaitJob>(static_cast<float>(tickDuration), false, allowStop);
}

std::shared_ptr<WaitJob> WaitJob::CreateSecs(float seconds, bool allowStop) {
    return std::make_shared<WaitJob>(seconds, true, allowStop);
}

bool WaitJob::Run(ActorBrain& brain) {
    if (!mUseRealTime) {
        // Counts down first and tests then: 3 ticks return false twice and end on the third Run,
        // while 0 and 1 both end on the first.
        mTicksOrSecs -= 1;
        if (mTicksOrSecs > 0) return false;
    } else {
        const float now = brain.GetEngine().GetTime().Now();
        // A negative start time means not started, so the wait counts from the first Run and not
        // from creation. The test is strict: even 0 seconds need another Run with a later clock.
        if (mStartTime < 0) mStartTime = now;
        if (!(now - mStartTime > mTicksOrSecs)) return false;
    }
    SignalOnJobFinished(brain);
    return true;
}

}  // namespace Brakk::Game::Logic

// --- CommandJob

namespace Brakk::Game::Logic {

CommandJob::CommandJob(ICombinable* itemA, ICombinable* itemB, Engine::Vec3 position, bool isUseItemCommand)
    : JobBase(true),
      mItemA(itemA),
      mItemB(itemB),
      mResultPosition(position),
      mIsUseItemCommand(isUseItemCommand) {}

// The flag is set before the work, which thus happens once; the second Run just signals the end.
bool CommandJob::Run(ActorBrain& brain) {
    if (mIsFinished) {
        SignalOnJobFinished(brain);
        return true;
    }
    mIsFinished = true;
    if (mIsUseItemCommand) {
        UseItem(brain);
    } else {
        Combine(brain);
    }
    return false;
}

// The order decides for an entity with several traits: container, portal, hideout, exit, and a
// look at it as the last resort. A portal without a target room and a hideout he already sits in
// give no new job.
void CommandJob::UseItem(ActorBrain& brain) {
    LogicController* logic = Logic();
    GameEntity* entity = LogicRegistries::GetActiveEntityOrAlternative(mItemA.Entity());
    if (!entity || !logic) return;
    JobPtr job;
    if (entity->GetFlag(EntityFlag::Container)) {
        job = ShowContainerJob::Create(entity);
    } else if (auto* portal = dynamic_cast<Portal*>(entity)) {
        if (LevelRoom* room = portal->TargetRoom()) job = ChangeRoomJob::Create(room, portal);
    } else if (entity->GetFlag(EntityFlag::HideOut)) {
        if (!brain.Entity() || brain.Entity()->ParentEntity() != entity) job = HideJob::Create(entity);
    } else if (entity->GetFlag(EntityFlag::EndGame)) {
        auto* exit = dynamic_cast<LevelExit*>(entity);
        if (!exit || exit->IsLocked()) {
            job = LookAtObjectJob::Create(entity);
        } else if (exit->ExitAtFirstUse() || !logic->IsMouseOrTouchControlled()) {
            job = ActionJob::Create(entity, LevelExit::ActionNameEndGame, false, false);
        } else {
            job = LookAtObjectJob::Create(entity);
            exit->SetExitAtFirstUse(true);
        }
    } else {
        job = LookAtObjectJob::Create(entity);
    }
    brain.AddJob(job);
}

void CommandJob::Combine(ActorBrain& brain) {
    LogicController* logic = Logic();
    if (!logic) return;
    JobPtr job;
    std::string errorText;
    const bool both = mItemA && mItemB;
    GameEntity* entityA = mItemA.Entity();
    GameEntity* entityB = mItemB.Entity();
    InventoryItem* itemA = mItemA.Item();
    InventoryItem* itemB = mItemB.Item();
    bool decline = false;
    // A single thing is used, not combined. With both references empty no job results, and the
    // actor declines.
    if (!both) {
        const CombinableRef& single = mItemA ? mItemA : mItemB;
        if (GameEntity* entity = single.Entity()) {
            job = logic->UseGameEntity(entity, mResultPosition);
        } else if (InventoryItem* item = single.Item()) {
            job = logic->UseInventoryItem(item, mResultPosition);
        }
        decline = !job;
    } else if (itemA && mItemB.Room()) {
        job = logic->CombineInventoryItemWithRoom(itemA, mItemB.Room(), mResultPosition, errorText);
        decline = !job;
    } else if (itemA && itemB) {
        // Two items are merged by the controller itself, which reports success and gives no job,
        // hence the early return. A failure while he is inside a parent entity ends without a
        // decline action.
        if (logic->CombineInventoryItems(brain, itemA, itemB, mResultPosition, errorText)) return;
        if (brain.Entity() && brain.Entity()->ParentEntity()) return;
        decline = true;
    } else if (itemA && entityB) {
        job = logic->CombineInventoryItemWithGameEntity(itemA, entityB, mResultPosition, errorText);
        decline = !job;
    } else if (entityA && itemB) {
        job = logic->CombineInventoryItemWithGameEntity(itemB, entityA, mResultPosition, errorText);
        decline = !job;
    } else {
        decline = true;
    }
    if (!decline) {
        if (both) logic->TriggerTutorial(TutorialID::Combine, true);
        brain.AddJob(job);
        logic->ShowComboSuccess(true);
        return;
    }
    GameEntity* self = brain.Entity();
    if (self) {
        if (errorText.empty()) {
            brain.AddJob(ActionJob::Create(self, "decline", false, true));
        } else {
            brain.AddJob(
                ActionJob::CreateWithText(self, "declinetext", errorText, TextCategory::Wrong, false, true));
        }
    }
    logic->ShowComboSuccess(false);
}

// --- IdleJob

std::shared_ptr<IdleJob> IdleJob::Create() {
    LogicController* logic = LogicController::Instance();
    const int rate = logic ? logic->LogicTickRate() : LogicController::DefaultLogicTickRate;
    return std::make_shared<IdleJob>(2 * rate);
}

std::shared_ptr<IdleJob> IdleJob::Create(float timeoutSecs) {
    LogicController* logic = LogicController::Instance();
    const int rate = logic ? logic->LogicTickRate() : LogicController::DefaultLogicTickRate;
    // Never under two seconds: at 20 ticks a second, 1.5 s gives max(40, 30) = 40 ticks and 5 s
    // gives 100.
    return std::make_shared<IdleJob>(
        std::max(2 * rate, Engine::RoundToInt(static_cast<float>(rate) * timeoutSecs)));
}

bool IdleJob::Run(ActorBrain& brain) {
    LogicController* logic = Logic();
    const int now = logic ? logic->LogicTicks() : 0;
    if (!mIsInitialized) {
        mIsInitialized = true;
        mLastIdleAnimTickTime = now;
    }
    // More than mIdleTimeTicks must pass: with 40 ticks from tick 100, tick 140 still waits and
    // 141 plays. The count then starts anew, so the job repeats until a picked name has no action.
    if (mLastIdleAnimTickTime + mIdleTimeTicks >= now) return false;
    mLastIdleAnimTickTime = now;
    std::string_view name = IdleActionNames[static_cast<std::size_t>(
        brain.GetEngine().GetRandom().Range(0, static_cast<int>(IdleActionNames.size())))];
    EntityAction* action = EntityActionHandler::ActionOf(brain.Entity(), name);
    if (!action) {
        SignalOnJobFinished(brain);
        return true;
    }
    brain.AddAndRunJob(ActionJob::CreateFromAction(brain.Entity(), action, false, true));
    return false;
}

}  // namespace Brakk::Game::Logic
