#include "logic/jobs/SimpleJobs.h"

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

bool MultiJob::Run(ActorBrain& brain) {
    if (!mJobs.empty()) {
        JobPtr next = mJobs.front();
        mJobs.erase(mJobs.begin());
        brain.AddAndRunJob(std::move(next));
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
        mTicksOrSecs -= 1;
        if (mTicksOrSecs > 0) return false;
    } else {
        const float now = brain.GetEngine().GetTime().Now();
        if (mStartTime < 0) mStartTime = now;
        if (!(now - mStartTime > mTicksOrSecs)) return false;
    }
    SignalOnJobFinished(brain);
    return true;
}

}  // namespace Brakk::Game::Logic
