#pragma once
// The job contract of a character's stack. A job runs once per logic tick while it is on top; it finishes
// by signalling and answering true from Run, after which the brain pops it and runs the job below in the
// same tick. A job that pushes another job answers not finished in that run. Jobs are held shared: one may
// be popped during its own run.

#include "engine/scene/Event.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game::Logic {

class ActorBrain;
class Command;
using CommandPtr = std::shared_ptr<Command>;
class LogicController;

// A job's answer to a command.
enum class HandleAbleTag : int { Yes = 0, No = 1, Later = 2 };

class IActorJob {
  public:
    virtual ~IActorJob() = default;
    virtual std::string_view Name() const = 0;
    virtual bool IsStoppable() const = 0;
    virtual void SetIsStoppable(bool stoppable) = 0;
    // One step; true when finished.
    virtual bool Run(ActorBrain& brain) = 0;
    // The job is removed by a command; the replacement to push back afterwards, or none.
    virtual std::shared_ptr<IActorJob> Stop(ActorBrain& brain) = 0;
    virtual void HandleCommand(ActorBrain& brain, const std::shared_ptr<Command>& command) = 0;
    virtual HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) = 0;
    virtual std::string GetStateInfo(ActorBrain& brain) const = 0;
};

using JobPtr = std::shared_ptr<IActorJob>;

class JobBase : public IActorJob, public std::enable_shared_from_this<JobBase> {
  public:
    explicit JobBase(bool allowStop);

    // Raised with the brain and the job when the job finishes.
    Engine::Event<ActorBrain*, JobBase*> OnJobFinished;

    bool IsStoppable() const override { return mIsStoppable; }
    void SetIsStoppable(bool stoppable) override { mIsStoppable = stoppable; }
    JobPtr Stop(ActorBrain&) override { return nullptr; }
    void HandleCommand(ActorBrain&, const std::shared_ptr<Command>&) override {}
    HandleAbleTag MayHandleCommand(ActorBrain&, const Command&) override { return HandleAbleTag::No; }
    std::string GetStateInfo(ActorBrain&) const override { return std::string(Name()); }
    virtual void SignalOnJobFinished(ActorBrain& brain) { OnJobFinished.Raise(&brain, this); }

  protected:
    // The level-logic controller when the job was made; may be none outside a level.
    LogicController* Logic() const { return mLogic; }

  private:
    bool mIsStoppable;
    LogicController* mLogic;
};

// Last in, first out.
class JobStack {
  public:
    void Push(JobPtr job) { mJobs.push_back(std::move(job)); }
    bool TryPeek(JobPtr& result) const;
    bool TryPop(JobPtr& result);
    JobPtr Pop();
    bool Empty() const { return mJobs.empty(); }
    int Count() const { return static_cast<int>(mJobs.size()); }
    // From the top down.
    JobPtr At(int fromTop) const { return mJobs[mJobs.size() - 1 - static_cast<std::size_t>(fromTop)]; }
    // Puts a job under every other (the character's script).
    void PushBottom(JobPtr job) { mJobs.insert(mJobs.begin(), std::move(job)); }

  private:
    std::vector<JobPtr> mJobs;
};

}  // namespace Brakk::Game::Logic
