#pragma once
// The generic jobs: a sequence that runs its members one after another on the character's stack
// (MultiJob), the wrapper that makes a player command's walk one interruptible action (PlayerActionJob),
// a job that only finishes (DummyJob) and its variant that calls a function then (RunDelegateJob), and a
// wait in ticks or seconds (WaitJob).

#include "logic/brains/ActorJob.h"
#include "logic/commands/Commands.h"

#include "engine/base/Math.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Brakk::Game::Logic {

class MultiJob : public JobBase {
  public:
    explicit MultiJob(bool allowStop) : JobBase(allowStop) {}
    static std::shared_ptr<MultiJob> Create(bool allowStop);
    // The non-null jobs, in order.
    static std::shared_ptr<MultiJob> Create(bool allowStop, std::initializer_list<JobPtr> jobs);
    // Appends, null included: an empty member still costs a tick.
    void AddJob(JobPtr job) { mJobs.push_back(std::move(job)); }
    int Count() const { return static_cast<int>(mJobs.size()); }

    std::string_view Name() const override { return "MultiJob"; }
    bool Run(ActorBrain& brain) override;

  private:
    std::vector<JobPtr> mJobs;
};

class PlayerActionJob : public JobBase {
  public:
    PlayerActionJob(JobPtr child, std::string actionText, bool sneaking, bool playStopSound);
    static std::shared_ptr<PlayerActionJob> Create(JobPtr child, std::string actionText, bool sneaking,
                                                   bool playStopSound);
    std::string_view Name() const override { return "PlayerActionJob"; }
    bool Run(ActorBrain& brain) override;
    JobPtr Stop(ActorBrain& brain) override;

  private:
    JobPtr mChildJob;
    std::string mActionText;
    bool mIsInitialized = false;
    bool mPlayStopSound;
    bool mEnableSneak;
};

class DummyJob : public JobBase {
  public:
    DummyJob() : JobBase(true) {}
    static std::shared_ptr<DummyJob> Create() { return std::make_shared<DummyJob>(); }
    std::string_view Name() const override { return "DummyJob"; }
    bool Run(ActorBrain& brain) override;
};

class RunDelegateJob : public DummyJob {
  public:
    using Delegate = std::function<void(ActorBrain&, JobBase&)>;
    // Calls `function` with the brain and the job when it finishes.
    static std::shared_ptr<RunDelegateJob> Create(Delegate function);
};

class WaitJob : public JobBase {
  public:
    WaitJob(float ticksOrSecs, bool useRealTime, bool allowStop)
        : JobBase(allowStop), mTicksOrSecs(ticksOrSecs), mUseRealTime(useRealTime) {}
    // Finishes on its N-th run (0 and 1 on the first).
    static std::shared_ptr<WaitJob> CreateTicks(int tickDuration, bool allowStop);
    // Seconds of scaled engine time from the first run.
    static std::shared_ptr<WaitJob> CreateSecs(float seconds, bool allowStop);
    std::string_view Name() const override { return "WaitJob"; }
    bool Run(ActorBrain& brain) override;

  private:
    float mTicksOrSecs;
    bool mUseRealTime;
    float mStartTime = -1;
};

class CommandJob : public JobBase {
  public:
    CommandJob(ICombinable* itemA, ICombinable* itemB, Engine::Vec3 position, bool isUseItemCommand);
    static std::shared_ptr<CommandJob> CreateUseItemCommandJob(ICombinable* item) {
        return std::make_shared<CommandJob>(item, nullptr, Engine::Vec3{0, 0, 0}, true);
    }
    static std::shared_ptr<CommandJob> CreateCombineCommandJob(ICombinable* itemA, ICombinable* itemB,
                                                               Engine::Vec3 position) {
        return std::make_shared<CommandJob>(itemA, itemB, position, false);
    }
    std::string_view Name() const override { return "CommandJob"; }
    bool Run(ActorBrain& brain) override;

  private:
    void UseItem(ActorBrain& brain);
    void Combine(ActorBrain& brain);

    CombinableRef mItemA;
    CombinableRef mItemB;
    Engine::Vec3 mResultPosition;
    bool mIsFinished = false;
    bool mIsUseItemCommand;
};

class IdleJob : public JobBase {
  public:
    static constexpr std::array<std::string_view, 2> IdleActionNames{"idle1", "idle2"};

    explicit IdleJob(int idleTimeTicks) : JobBase(true), mIdleTimeTicks(idleTimeTicks) {}
    // One idle action every 2 seconds, or every `timeoutSecs` when that is longer.
    static std::shared_ptr<IdleJob> Create();
    static std::shared_ptr<IdleJob> Create(float timeoutSecs);
    std::string_view Name() const override { return "IdleJob"; }
    bool Run(ActorBrain& brain) override;
    int IdleTimeTicks() const { return mIdleTimeTicks; }

  private:
    int mIdleTimeTicks;
    bool mIsInitialized = false;
    int mLastIdleAnimTickTime = 0;
};

}  // namespace Brakk::Game::Logic
