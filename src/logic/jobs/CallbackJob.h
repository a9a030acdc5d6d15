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

// --- the one-shot effects; each holds the values it was made with and is done on its first call

class ActivateTrickCamCallback : public IJobCallback {
  public:
    ActivateTrickCamCallback(bool activate, bool force) : mActivate(activate), mForce(force) {}
    bool Do(ActorBrain& brain) override;

  private:
    bool mActivate;
    bool mForce;
};

// Puts an entity into the world, playing the animation named ("ms" without a name).
class AddObjectCallback : public IJobCallback {
  public:
    AddObjectCallback(GameEntity* entity, LevelRoom* room, std::string animName, int drawLayer);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mEntityToAdd;
    Engine::Handle<LevelRoom> mTargetRoom;
    std::string mAnimNameToPlay;
    int mDrawLayer;
};

// Causes a trigger on a brain; without a source the running character's entity becomes it, for good.
class CauseTriggerCallback : public IJobCallback {
  public:
    CauseTriggerCallback(std::string triggerName, ActorBrain* target, ITriggerSubject* source = nullptr);
    bool Do(ActorBrain& brain) override;

  private:
    std::string mTriggerName;
    Engine::Handle<ActorBrain> mTargetBrain;
    Engine::Handle<Engine::Component> mTriggerSource;
};

class MakeNoiseCallback : public IJobCallback {
  public:
    explicit MakeNoiseCallback(int noiseLevel) : mNoiseLevel(noiseLevel) {}
    bool Do(ActorBrain& brain) override;

  private:
    int mNoiseLevel;
};

// Places the character at its anchor on the entity, or at the entity without one.
class MoveActorToEntityCallback : public IJobCallback {
  public:
    explicit MoveActorToEntityCallback(GameEntity* target);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mTargetEntity;
};

// A sound effect by name, or a jingle.
class PlayAudioCallback : public IJobCallback {
  public:
    explicit PlayAudioCallback(std::string sfxName) : mSfxName(std::move(sfxName)) {}
    explicit PlayAudioCallback(JingleType jingle) : mJingle(jingle), mPlayJingle(true) {}
    bool Do(ActorBrain& brain) override;

  private:
    std::string mSfxName;
    JingleType mJingle = JingleType::Start;
    bool mPlayJingle = false;
};

// One of the item from the character's inventory into the container.
class PutInContainerJobCallback : public IJobCallback {
  public:
    PutInContainerJobCallback(GameEntity* container, std::shared_ptr<InventoryItem> item);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mContainer;
    std::shared_ptr<InventoryItem> mInventoryItem;
};

class RemoveObjectCallback : public IJobCallback {
  public:
    explicit RemoveObjectCallback(GameEntity* entity);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mEntityToRemove;
};

class RestoreGameCamFocusCallback : public IJobCallback {
  public:
    bool Do(ActorBrain& brain) override;
};

// The character's bubble: the icon given, else the icon named.
class SetActorBubbleCallback : public IJobCallback {
  public:
    explicit SetActorBubbleCallback(std::string iconName) : mIconName(std::move(iconName)) {}
    explicit SetActorBubbleCallback(const IconDefinition* icon);
    bool Do(ActorBrain& brain) override;

  private:
    std::string mIconName;
    const IconDefinition* mIcon = nullptr;  // the level's description set owns it
};

// A character's inactive flag, its head showing "inactive" or "normal".
class SetActorIsInactiveFlagCallback : public IJobCallback {
  public:
    SetActorIsInactiveFlagCallback(ActorBrain* target, bool inactive);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<ActorBrain> mTargetBrain;
    bool mIsInactiveFlag;
};

// Puts the character into the room, when it is in another.
class SetActorRoomCallback : public IJobCallback {
  public:
    explicit SetActorRoomCallback(LevelRoom* room);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<LevelRoom> mTargetRoom;
};

class SetBrainScriptStateCallback : public IJobCallback {
  public:
    SetBrainScriptStateCallback(ActorBrain* target, State newState);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<ActorBrain> mTargetBrain;
    State mNewState;
};

class SetDirectMoveCallback : public IJobCallback {
  public:
    explicit SetDirectMoveCallback(bool enable) : mEnableFlag(enable) {}
    bool Do(ActorBrain& brain) override;

  private:
    bool mEnableFlag;
};

class SetEntityFlagCallback : public IJobCallback {
  public:
    SetEntityFlagCallback(GameEntity* target, EntityFlag flag, bool value);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mTargetEntity;
    EntityFlag mFlag;
    bool mFlagValue;
};

class SetEntityRoomCallback : public IJobCallback {
  public:
    SetEntityRoomCallback(GameEntity* target, LevelRoom* room);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mTargetEntity;
    Engine::Handle<LevelRoom> mTargetRoom;
};

class SetGameCamFocusCallback : public IJobCallback {
  public:
    SetGameCamFocusCallback(IFocusable* focusable, bool backupPrevious)
        : mFocusable(focusable), mBackupPrevious(backupPrevious) {}
    bool Do(ActorBrain& brain) override;

  private:
    IFocusable* mFocusable;  // an object of the level
    bool mBackupPrevious;
};

class SetGameWonCheckCallback : public IJobCallback {
  public:
    explicit SetGameWonCheckCallback(bool enable) : mEnableFlag(enable) {}
    bool Do(ActorBrain& brain) override;

  private:
    bool mEnableFlag;
};

class SetHeadAnimCallback : public IJobCallback {
  public:
    SetHeadAnimCallback(ActorBrain* target, std::string animName, bool loop);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<ActorBrain> mTargetBrain;
    std::string mAnimName;
    bool mLoop;
};

class SetInputStateCallback : public IJobCallback {
  public:
    explicit SetInputStateCallback(InputState state) : mTargetInputState(state) {}
    bool Do(ActorBrain& brain) override;

  private:
    InputState mTargetInputState;
};

class SetInteractibleCallback : public IJobCallback {
  public:
    SetInteractibleCallback(GameEntity* target, bool interactible);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mTargetEntity;
    bool mIsInteractibeFlag;
};

class SetMoveTypeCallback : public IJobCallback {
  public:
    explicit SetMoveTypeCallback(MoveType type) : mMoveType(type) {}
    bool Do(ActorBrain& brain) override;

  private:
    MoveType mMoveType;
};

// Hides or shows an entity, which tells its listeners of a change.
class SetObjectHiddenCallback : public IJobCallback {
  public:
    SetObjectHiddenCallback(GameEntity* target, bool hidden);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mTargetEntity;
    bool mIsHiddenFlag;
};

class SetObjectLockedCallback : public IJobCallback {
  public:
    SetObjectLockedCallback(GameEntity* target, bool locked);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mTargetEntity;
    bool mIsLockedFlag;
};

class SetPositionCallback : public IJobCallback {
  public:
    explicit SetPositionCallback(Engine::Vec3 position) : mTargetPosition(position) {}
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Vec3 mTargetPosition;
};

class SetSpriteLayerCallback : public IJobCallback {
  public:
    SetSpriteLayerCallback(GameEntity* target, int drawLayer);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mTargetEntity;
    int mNewDrawLayer;
};

// The neighbour's shout face for the category.
class ShoutCallback : public IJobCallback {
  public:
    explicit ShoutCallback(ShoutCategory category) : mCategory(category) {}
    bool Do(ActorBrain& brain) override;

  private:
    ShoutCategory mCategory;
};

class StopHunterModeCallback : public IJobCallback {
  public:
    bool Do(ActorBrain& brain) override;
};

// One of the item out of the container and, when there was one, into the character's inventory.
class TakeFromContainerJobCallback : public IJobCallback {
  public:
    TakeFromContainerJobCallback(GameEntity* container, std::shared_ptr<InventoryItem> item);
    bool Do(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mContainer;
    std::shared_ptr<InventoryItem> mInventoryItem;
};

// Triggers a tutorial (marking it completed) and, given a focus, turns the game camera to it.
class TriggerTutorialCallback : public IJobCallback {
  public:
    TriggerTutorialCallback(TutorialID id, IFocusable* cameraFocus) : mId(id), mCameraFocus(cameraFocus) {}
    bool Do(ActorBrain& brain) override;

  private:
    TutorialID mId;
    IFocusable* mCameraFocus;  // an object of the level
};

// The callback jobs that the script base has no factory for; each answers a not-stoppable CallbackJob.
namespace Callbacks {
JobPtr SetActorRoom(LevelRoom* room);
JobPtr MoveActorToEntity(GameEntity* entity);
JobPtr MakeNoise(int noiseLevel);
JobPtr PutInContainer(GameEntity* container, std::shared_ptr<InventoryItem> item);
JobPtr TakeFromContainer(GameEntity* container, std::shared_ptr<InventoryItem> item);
JobPtr Shout(ShoutCategory category);
}  // namespace Callbacks

}  // namespace Brakk::Game::Logic
