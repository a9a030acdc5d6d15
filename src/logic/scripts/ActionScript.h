#pragma once
// The builder with which a state method writes a routine in order and hands it to the character's brain
// in one piece: a single job, or a sequence once there are two, optionally wrapped in a trick frame; on
// Execute it is pushed and the next state is set at once or after the routine has run.
//
//   ActionScript(brain).AddPlayAnim(sofa, "crash", true).AddSwitchObject(sofa, sofaBroken, -1, "")
//       .Execute(STATE(RepairState), false);

#include "logic/jobs/CallbackJob.h"
#include "logic/jobs/SimpleJobs.h"
#include "logic/scripts/BrainScriptBase.h"

#include <memory>
#include <string>

namespace Brakk::Game::Logic {

class EntityAction;

class ActionScript {
  public:
    explicit ActionScript(ActorBrain& brain);

    ActionScript& AddJob(JobPtr job);
    ActionScript& AddAction(GameEntity* target, std::string_view actionName, bool showProgress = false);
    ActionScript& AddAction(GameEntity* target, EntityAction* action, bool showProgress = false);
    // Makes the whole routine stoppable.
    ActionScript& AddStoppableAction(GameEntity* target, std::string_view actionName,
                                     bool showProgress = false);
    ActionScript& AddDoubleAction(GameEntity* target1, std::string_view actionName1, GameEntity* target2,
                                  std::string_view actionName2, bool showProgress = false);
    ActionScript& AddShout(ShoutCategory category, bool facingBackwards, bool changeBubble);
    ActionScript& AddTutorial(TutorialID id, IFocusable* cameraFocus);
    ActionScript& AddEnter(GameEntity* entity);
    ActionScript& AddLeave(GameEntity* entity);
    ActionScript& AddPlayAnim(GameEntity* target, std::string animName, bool isBlocking);
    ActionScript& AddSetBubble(std::string iconName);
    ActionScript& AddAddObject(GameEntity* entity, LevelRoom* room, int drawLayer, std::string animName);
    ActionScript& AddRemoveObject(GameEntity* entity);
    // A draw layer of -1 takes the new entity's layer now.
    ActionScript& AddSwitchObject(GameEntity* oldEntity, GameEntity* newEntity, int drawLayer,
                                  std::string animName);
    ActionScript& AddTrickBegin(bool enableTrickCam, TrickCallbackFlag flags);
    ActionScript& AddTrickEnd(bool enableTrickCam, TrickCallbackFlag flags);
    // Wraps everything so far in a trick frame (begin, the jobs, end); later jobs run after the end.
    ActionScript& AddMakeTrick(TrickCallbackFlag flags);

    // Pushes the routine; the next state is set at once (switchStateAtStart) or after the routine.
    void Execute(State nextState, bool switchStateAtStart);
    void Reset();

    bool IsStoppable() const { return mIsStoppable; }
    void SetIsStoppable(bool stoppable) { mIsStoppable = stoppable; }
    bool HasExecuted() const { return mHasExecuted; }
    const JobPtr& CollectedJob() const { return mSingleJob; }

  private:
    Engine::Handle<ActorBrain> mBrain;
    JobPtr mSingleJob;
    std::shared_ptr<MultiJob> mMultiJob;
    bool mHasSingleJob = false;
    bool mHasExecuted = false;
    bool mIsStoppable = false;
    BrainScriptBase* mBrainScript = nullptr;
};

}  // namespace Brakk::Game::Logic
