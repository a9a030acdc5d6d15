#pragma once
// One-shot effects on the world that must happen at a definite place in a job sequence: hide an object,
// swap a broken object for its twin, set a bubble, play a jingle, switch another character's state. A
// callback is such an effect as an object; CallbackJob carries one on the stack and calls it until it
// reports done. Most act once; a few wait (a blocking animation, a trick start during a mini game).

#include "logic/brains/ActorJob.h"
#include "logic/scripts/BrainScriptBase.h"
#include "logic/services/LogicServices.h"

#include "world/entities/EntityFlags.h"
#include "world/movement/MoveTypes.h"

#include "engine/base/Math.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brakk::Game {
class GameEntity;
class IFocusable;
class InventoryItem;
class ITriggerSubject;
class LevelRoom;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class IJobCallback {
  public:
    virtual ~IJobCallback() = default;
    // True when done; false to be asked again on the job's next run.
    virtual bool Do(ActorBrain& brain) = 0;
};

using CallbackPtr = std::shared_ptr<IJobCallback>;

class CallbackJob : public JobBase {
  public:
    explicit CallbackJob(CallbackPtr callback) : JobBase(false), mCallback(std::move(callback)) {}
    static std::shared_ptr<CallbackJob> Create(CallbackPtr callback);
    static std::shared_ptr<CallbackJob> Create(std::function<bool(ActorBrain&)> function);
    std::string_view Name() const override { return "CallbackJob"; }
    bool Run(ActorBrain& brain) override;

  private:
    CallbackPtr mCallback;
};

class DelegateJobCallback : public IJobCallback {
  public:
    explicit DelegateJobCallback(std::function<bool(ActorBrain&)> callback)
        : mCallback(std::move(callback)) {}
    bool Do(ActorBrain& brain) override;

  private:
    std::function<bool(ActorBrain&)> mCallback;
};

// Calls its callbacks until each has reported done once.
class MultiCallback : public IJobCallback {
  public:
    void AddCallback(CallbackPtr callback) { mCallbacks.push_back(std::move(callback)); }
    bool Do(ActorBrain& brain) override;

  private:
    std::vector<CallbackPtr> mCallbacks;
};

enum class TrickCallbackFlag : int {
    None = 0,
    Start = 1,
    DontPauseMother = 2,
    DontPauseJasko = 4,
    FocusRoom = 8,
    EnableTrickCam = 16,
    NoGrumbleAnim = 32,
    Default = 0,
    DefaultWithActiveMother = 2,
};
constexpr TrickCallbackFlag operator|(TrickCallbackFlag a, TrickCallbackFlag b) {
    return static_cast<TrickCallbackFlag>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(TrickCallbackFlag flags, TrickCallbackFlag flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// The start (with Start) or the end of a framed trick: the win check off and on, the trick camera, and
// the pausing of the mother and the player around it.
class TrickCallback : public IJobCallback {
  public:
    explicit TrickCallback(TrickCallbackFlag flags) : mFlags(flags) {}
    bool Do(ActorBrain& brain) override;
    bool GetFlag(TrickCallbackFlag flag) const { return HasFlag(mFlags, flag); }
    void SetFlag(TrickCallbackFlag flag, bool value);

  private:
    bool Begin(ActorBrain& brain);
    bool End(ActorBrain& brain);

    TrickCallbackFlag mFlags;
    bool mIsStarting = false;
    bool mTrickCamTargetReached = false;
};

// Plays an animation on an entity; a blocking one waits for its end. An animation that cannot be started
// (missing, without a clip) or one that is replaced before it ends does not hold the sequence: the
// callback is done then.
class PlayAnimationJobCallback : public IJobCallback {
  public:
    PlayAnimationJobCallback(GameEntity* target, std::string animName, bool blocking, int startFrame);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mTarget;
    std::string mAnimName;
    bool mBlocking;
    int mStartFrame;
    bool mHasAnimStarted = false;
    std::shared_ptr<bool> mIsJobFinished = std::make_shared<bool>(false);
    std::string mStartedClip;
};

class SwitchObjectsCallback : public IJobCallback {
  public:
    SwitchObjectsCallback(GameEntity* oldEntity, GameEntity* newEntity, int drawLayer, std::string animName);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mOldEntity;
    Engine::Handle<GameEntity> mNewEntity;
    int mDrawLayer;
    std::string mAnimName;
};

// A shout that turns into a freak-out while the level's bonus is achieved: pushes the action on the
// character and waits for it.
class CheckBonusCallback : public IJobCallback {
  public:
    CheckBonusCallback(std::string animName, std::string bonusAnimName, ShoutCategory category)
        : mAnimName(std::move(animName)),
          mBonusAnimName(std::move(bonusAnimName)),
          mShoutCategory(category) {}
    bool Do(ActorBrain& brain) override;

  private:
    bool mFinished = false;
    std::string mAnimName;
    std::string mBonusAnimName;
    ShoutCategory mShoutCategory;
};

// The factories of the callbacks that act at once; each answers a not-stoppable CallbackJob.
namespace Callbacks {
JobPtr AddObject(GameEntity* entity, LevelRoom* room, int drawLayer, std::string animName);
JobPtr RemoveObject(GameEntity* entity);
JobPtr SwitchObjects(GameEntity* oldEntity, GameEntity* newEntity, int drawLayer, std::string animName);
JobPtr SetEntityHidden(GameEntity* entity, bool hidden);
JobPtr SetEntityLocked(GameEntity* entity, bool locked);
JobPtr SetEntityFlag(GameEntity* entity, EntityFlag flags, bool value);
JobPtr SetEntityRoom(GameEntity* entity, LevelRoom* room);
JobPtr SetActorRoom(LevelRoom* room);
JobPtr SetPosition(Engine::Vec3 position);
JobPtr MoveActorToEntity(GameEntity* entity);
JobPtr SetSpriteLayer(GameEntity* entity, int drawLayer);
JobPtr SetMoveType(MoveType type);
JobPtr SetDirectMove(bool enable);
JobPtr SetGameWonCheck(bool enable);
JobPtr SetBrainScriptState(ActorBrain* target, State state);
JobPtr SetActorInactive(ActorBrain* target, bool inactive);
JobPtr SetHeadAnim(ActorBrain* target, std::string animName, bool loop);
JobPtr SetActorBubble(std::string iconName);
JobPtr PlayAudio(std::string sfxName);
JobPtr PlayAudio(JingleType jingle);
JobPtr PlayAnim(GameEntity* target, std::string animName, bool blocking, int startFrame = 0);
JobPtr SetGameCamFocus(IFocusable* focusable, bool backupPrevious);
JobPtr RestoreGameCamFocus();
JobPtr ActivateTrickCam(bool activate, bool force);
JobPtr SetInputState(InputState state);
JobPtr TrickBegin(bool enableTrickCam, TrickCallbackFlag flags);
JobPtr TrickEnd(bool enableTrickCam, TrickCallbackFlag flags);
// Without a source the running character's entity is the trigger's subject.
JobPtr CauseTrigger(std::string triggerName, ActorBrain* target, ITriggerSubject* source = nullptr);
JobPtr MakeNoise(int noiseLevel);
JobPtr PutInContainer(GameEntity* container, std::shared_ptr<InventoryItem> item);
JobPtr TakeFromContainer(GameEntity* container, std::shared_ptr<InventoryItem> item);
JobPtr SetInteractible(GameEntity* entity, bool interactible);
JobPtr StopHunterMode();
JobPtr TriggerTutorial(TutorialID id, IFocusable* cameraFocus);
JobPtr Shout(ShoutCategory category);
}  // namespace Callbacks

}  // namespace Brakk::Game::Logic
