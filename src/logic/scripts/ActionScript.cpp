/*
 * Builds a sequence of jobs through chained calls and hands it to an actor's brain as one job. The
 * Add methods create a job and pass it to AddJob, which keeps a lone job as it is and wraps it in
 * a multi job once a second arrives. mSingleJob points at whatever stands for the whole sequence,
 * so Execute has one thing to queue. Execute does not empty the builder; Reset must come before a
 * new sequence is built with it.
 */
#include "logic/scripts/ActionScript.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/RoomChangeJobs.h"

#include "engine/base/Log.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::Logic {

// The brain is kept as a handle and looked up again at each use, so a script can outlive it.
ActionScript::ActionScript(ActorBrain& brain)
    : mBrain(brain.GetHandle<ActorBrain>()), mBrainScript(brain.GetBrainScript()) {}

// Adding A stores A alone; adding B makes a multi job of A and B; C then joins that same multi
// job.
ActionScript& ActionScript::AddJob(JobPtr job) {
    if (mMultiJob) {
        mMultiJob->AddJob(std::move(job));
    } else if (mHasSingleJob && mSingleJob) {
        mMultiJob = MultiJob::Create(mIsStoppable);
        mMultiJob->AddJob(mSingleJob);
        mMultiJob->AddJob(std::move(job));
        // From here both members name the same job, so Execute and AddMakeTrick need not know
        // whether there is one job or several.
        mSingleJob = mMultiJob;
    } else {
        // A null first job leaves the builder empty; the next one replaces it.
        mSingleJob = std::move(job);
        mHasSingleJob = mSingleJob != nullptr;
    }
    return *this;
}

ActionScript& ActionScript::AddAction(GameEntity* target, std::string_view actionName, bool showProgress) {
    return AddJob(ActionJob::Create(target, actionName, showProgress, false));
}

// A missing target or action gives a null job instead of a call to the factory.
ActionScript& ActionScript::AddAction(GameEntity* target, EntityAction* action, bool showProgress) {
    return AddJob(target && action ? ActionJob::CreateFromAction(target, action, showProgress, false)
                                   : nullptr);
}

ActionScript& ActionScript::AddStoppableAction(GameEntity* target, std::string_view actionName,
                                               bool showProgress) {
    // The flag belongs to the whole script, not just to this action: Execute applies it to the
    // outer job, and it holds until Reset.
    mIsStoppable = true;
    return AddJob(ActionJob::Create(target, actionName, showProgress, true));
}

ActionScript& ActionScript::AddDoubleAction(GameEntity* target1, std::string_view actionName1,
                                            GameEntity* target2, std::string_view actionName2,
                                            bool showProgress) {
    return AddJob(ActionJob::Create(target1, actionName1, target2, actionName2, showProgress, false));
}

ActionScript& ActionScript::AddShout(ShoutCategory category, bool facingBackwards, bool changeBubble) {
    // The bubble is a job of its own placed ahead of the shout, so this call can add two jobs.
    if (changeBubble) AddSetBubble("shout");
    ActorBrain* brain = mBrain.Get();
    return AddJob(brain ? BrainScriptBase::CreateShoutCBJob(*brain, category, facingBackwards) : nullptr);
}

ActionScript& ActionScript::AddTutorial(TutorialID id, IFocusable* cameraFocus) {
    return AddJob(BrainScriptBase::CreateTriggerTutorialCBJob(id, cameraFocus));
}

ActionScript& ActionScript::AddEnter(GameEntity* entity) {
    return AddJob(EnterJob::Create(entity, nullptr));
}

ActionScript& ActionScript::AddLeave(GameEntity* entity) {
    return AddJob(LeaveJob::Create(entity, "leave"));
}

ActionScript& ActionScript::AddPlayAnim(GameEntity* target, std::string animName, bool isBlocking) {
    return AddJob(BrainScriptBase::CreatePlayAnimCBJob(target, std::move(animName), isBlocking));
}

ActionScript& ActionScript::AddSetBubble(std::string iconName) {
    return AddJob(BrainScriptBase::CreateSetActorBubbleCBJob(std::move(iconName)));
}

ActionScript& ActionScript::AddAddObject(GameEntity* entity, LevelRoom* room, int drawLayer,
                                         std::string animName) {
    return AddJob(BrainScriptBase::CreateAddObjectCBJob(entity, room, drawLayer, std::move(animName)));
}

ActionScript& ActionScript::AddRemoveObject(GameEntity* entity) {
    return AddJob(BrainScriptBase::CreateRemoveObjectCBJob(entity));
}

ActionScript& ActionScript::AddSwitchObject(GameEntity* oldEntity, GameEntity* newEntity, int drawLayer,
                                            std::string animName) {
    // -1 asks for the layer to be taken from the new entity: the sorting order of its drawable or,
    // without one, its sprite layer. With no new entity the -1 is passed on.
    if (drawLayer == -1 && newEntity) {
        // The picture is on the entity's own node, or hangs below it.
        auto* drawable = newEntity->GetNode().GetComponent<Engine::Drawable>();
        drawLayer = drawable ? drawable->SortingOrder() : newEntity->SpriteOrderLayer();
    }
    return AddJob(
        BrainScriptBase::CreateSwitchObjectCBJob(oldEntity, newEntity, drawLayer, std::move(animName)));
}

ActionScript& ActionScript::AddTrickBegin(bool enableTrickCam, TrickCallbackFlag flags) {
    return AddJob(BrainScriptBase::CreateTrickBeginCBJob(enableTrickCam, flags));
}

ActionScript& ActionScript::AddTrickEnd(bool enableTrickCam, TrickCallbackFlag flags) {
    return AddJob(BrainScriptBase::CreateTrickEndCBJob(enableTrickCam, flags));
}

ActionScript& ActionScript::AddMakeTrick(TrickCallbackFlag flags) {
    // The frame takes in all that was collected so far and becomes the multi job, so later jobs
    // are added to the frame. After A, B and this call, adding C puts C into the frame beside the
    // wrapped pair.
    auto frame = BrainScriptBase::CreateTrickCBJob(mSingleJob, flags);
    mMultiJob = frame;
    mSingleJob = frame;
    mHasSingleJob = true;
    return *this;
}

// Queues the collected jobs and, if `nextState` is set, arranges the change of state. The change
// is made either at once, before the jobs are queued, or by a job of its own.
void ActionScript::Execute(State nextState, bool switchStateAtStart) {
    ActorBrain* brain = mBrain.Get();
    if (!brain) {
        Engine::Log::Error("ActionScript.Execute(): asigned ActorBrain is <null>...");
        return;
    }
    if (nextState) {
        // Without a brain script an immediate switch is not possible, and the change falls through
        // to the job branches.
        if (switchStateAtStart && mBrainScript) {
            mBrainScript->SetState(nextState, false);
        } else if (mSingleJob && brain->HasBrainScript()) {
            // Added last, so the state change comes after the collected jobs.
            AddJob(BrainScriptBase::CreateSetBrainScriptStateCBJob(brain, nextState));
        } else {
            // With nothing collected, the state change is the only job.
            mSingleJob = BrainScriptBase::CreateSetBrainScriptStateCBJob(brain, nextState);
            mMultiJob.reset();
            mHasSingleJob = true;
        }
    }
    if (mSingleJob) {
        // Set only now because a stoppable action may have been added after the multi job was
        // created with the earlier flag.
        mSingleJob->SetIsStoppable(mIsStoppable);
        brain->AddJob(mSingleJob);
    }
    mHasExecuted = true;
}

// Keeps the brain and its script, so the builder can be filled again for the same actor. Without
// this, new jobs would join the multi job already handed to the brain.
void ActionScript::Reset() {
    mSingleJob.reset();
    mMultiJob.reset();
    mHasSingleJob = false;
    mHasExecuted = false;
    mIsStoppable = false;
}

}  // namespace Brakk::Game::Logic
