/*
 * Lets a job queue run small pieces of game logic as jobs: a job wraps one callback and is done
 * once that callback returns true, while false means it is called again on a later run. Most
 * effects do their work at once and return true, even when the controller or their target is
 * missing, so a lost target can't hold up the queue. Constructors only store what is needed,
 * largely as handles, and the lookup happens when the step runs. The factories near the end build
 * the callbacks and wrap them. A trick is framed by a begin and an end step that share the win
 * check, the actor pauses and the trick camera, so the two must run as a pair with matching flags.
 */
#include "logic/jobs/CallbackJob.h"

#include "logic/actions/EntityAction.h"
#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/SimpleJobs.h"
#include "logic/managers/LevelManagers.h"
#include "logic/triggers/Triggers.h"

#include "world/descriptions/DescriptionRecord.h"
#include "world/inventory/Inventory.h"

#include "world/anim/EntityAnimation.h"
#include "world/entities/Anchor.h"
#include "world/level/LevelRoom.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/scene/HandleOf.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::Logic {

std::shared_ptr<CallbackJob> CallbackJob::Create(CallbackPtr callback) {
    return std::make_shared<CallbackJob>(std::move(callback));
}

// The function is wrapped in a DelegateJobCallback and so follows the same rule as other
// callbacks: it returns true when done and false to be called again.
std::shared_ptr<CallbackJob> CallbackJob::Create(std::function<bool(ActorBrain&)> function) {
    return Create(std::make_shared<DelegateJobCallback>(std::move(function)));
}

// A job without a callback counts as done on its first run. The finished signal is sent just in
// the run that completes, before true is returned, so a callback that returns false twice and then
// true signals once, on the third run.
bool CallbackJob::Run(ActorBrain& brain) {
    if (!mCallback || mCallback->Do(brain)) {
        SignalOnJobFinished(brain);
        return true;
    }
    return false;
}

// An empty function counts as done. The log line is written on each run, so a function that keeps
// returning false logs each time.
bool DelegateJobCallback::Do(ActorBrain& brain) {
    Engine::Log::Info("DelegateCallbackJob: 'DOing' callback on brain {0}", brain.GetNode().Name());
    return mCallback ? mCallback(brain) : true;
}

// Calls the callbacks that are still open, in their order, and keeps those that returned false for
// the next run. If the first of two is done at once and the second needs three runs, the first is
// called once and the second three times. Null entries are dropped, and an empty list is done
// straight away. The list is used up by this, so a second pass over the same object does nothing.
bool MultiCallback::Do(ActorBrain& brain) {
    // Collected in a separate list, because erasing from mCallbacks inside the loop would
    // invalidate its iterators.
    std::vector<CallbackPtr> pending;
    for (auto& callback : mCallbacks) {
        if (callback && !callback->Do(brain)) pending.push_back(callback);
    }
    mCallbacks = std::move(pending);
    return mCallbacks.empty();
}

// --- trick frame

void TrickCallback::SetFlag(TrickCallbackFlag flag, bool value) {
    int bits = static_cast<int>(mFlags);
    // Touches only the bits of the given flag: OR sets them, AND with the inverted mask clears
    // them, and the other flags keep their value. The detour through int is needed because a
    // scoped enum has no built-in bit operators.
    bits = value ? bits | static_cast<int>(flag) : bits & ~static_cast<int>(flag);
    mFlags = static_cast<TrickCallbackFlag>(bits);
}

// One class serves both ends of a trick; the Start flag alone decides which end this object is.
bool TrickCallback::Do(ActorBrain& brain) {
    return GetFlag(TrickCallbackFlag::Start) ? Begin(brain) : End(brain);
}

// Opens the trick frame. The set-up happens on the first run only, and later runs just report
// mTrickCamTargetReached. Without a controller there is nothing to set up and the step is done.
bool TrickCallback::Begin(ActorBrain& brain) {
    LogicController* logic = LogicController::Instance();
    if (!logic) return true;
    if (!mIsStarting) {
        // Set before the early return below, so that the run after a mini game stop skips the
        // set-up and finishes the step instead of turning things off again.
        mIsStarting = true;
        // Stays off until End turns it on again, so a begin step whose end never runs leaves the
        // win check disabled. This applies with and without the trick camera.
        logic->SetIsGameWonCheckEnabled(false);
        mTrickCamTargetReached = true;
        // Without this flag the frame does no more than suspend the win check: no camera, no
        // tutorial and no pauses.
        if (GetFlag(TrickCallbackFlag::EnableTrickCam)) {
            // While a mini game runs the frame opens without camera and pauses, one run later.
            if (logic->IsMiniGameRunning()) return false;
            logic->SetIsLogicTrickCamReady(true);
            logic->TriggerTutorial(TutorialID::Alert, true);
            LogicPresentation& presentation = logic->Presentation();
            LevelRoom* room = brain.CurrentRoom();
            // FocusRoom aims the camera at the focus anchor of the acting brain's room. If the
            // brain has no room, or the room has no anchor, a warning is logged and the acting
            // entity is used, as it is when the flag is not set.
            if (GetFlag(TrickCallbackFlag::FocusRoom)) {
                if (room && room->FocusAnchor()) {
                    presentation.ActivateTrickCam(room->FocusAnchor());
                } else {
                    Engine::Log::Warning(
                        "StartTrick: no focus anchor in room [{0}], using neighbor as focus instead...",
                        room ? room->RoomName() : std::string("<none>"));
                    presentation.ActivateTrickCam(brain.Entity());
                }
            } else {
                presentation.ActivateTrickCam(brain.Entity());
            }
            if (!GetFlag(TrickCallbackFlag::DontPauseMother)) {
                // An actor who is fighting is not paused, here or for the player below. The mother
                // is paused through the presentation, whereas the player's brain is paused
                // directly, and End has to undo each by the same route.
                if (ActorBrain* mother = logic->GetActorBrainByName(LogicController::MotherName);
                    mother && !mother->IsFighting())
                    presentation.SetMotherPausedForTrickCam(true);
            }
            if (!GetFlag(TrickCallbackFlag::DontPauseJasko)) {
                if (ActorBrain* player = logic->GetActorBrainByName(LogicController::PlayerName);
                    player && !player->IsFighting())
                    player->SetIsPaused(true);
            }
        }
    }
    return mTrickCamTargetReached;
}

// Closes the frame and needs the same EnableTrickCam and DontPause flags as its begin step: a
// pause set there but masked out here would stay on. It finishes in one run.
bool TrickCallback::End(ActorBrain& brain) {
    LogicController* logic = LogicController::Instance();
    if (!logic) return true;
    // Cleared whatever the flags say, which also covers a frame that was opened without the camera
    // because a mini game was running.
    logic->SetIsLogicTrickCamReady(false);
    if (GetFlag(TrickCallbackFlag::EnableTrickCam)) {
        LogicPresentation& presentation = logic->Presentation();
        if (ILevelCamera* camera = logic->Services().Camera()) camera->RestoreFocusTargets();
        // Pauses are lifted without asking whether Begin set them, since it leaves fighting actors
        // alone and the fight may have ended since then.
        if (!GetFlag(TrickCallbackFlag::DontPauseMother)) presentation.SetMotherPausedForTrickCam(false);
        if (!GetFlag(TrickCallbackFlag::DontPauseJasko)) {
            if (ActorBrain* player = logic->GetActorBrainByName(LogicController::PlayerName)) {
                player->SetIsPaused(false);
                // Tied to the player's unpausing: with DontPauseJasko set, or with no player
                // brain, this step leaves the game camera focus alone.
                presentation.RestoreGameCamFocus();
            }
        }
        presentation.DeactivateTrickCam(&brain, false);
    }
    // Counterpart of the switch in Begin, and outside the camera branch because Begin turns the
    // check off for each frame, camera or not.
    logic->SetIsGameWonCheckEnabled(true);
    return true;
}

// --- animation

PlayAnimationJobCallback::PlayAnimationJobCallback(GameEntity* target, std::string animName, bool blocking,
                                                   int startFrame)
    : mAnimName(std::move(animName)), mBlocking(blocking), mStartFrame(startFrame) {
    // A missing animation is logged here, when the job is built, but the job stays usable: Do
    // tries again by name and finishes at once if nothing starts.
    if (target) {
        mTarget = target->GetHandle<GameEntity>();
        if (!target->GetAnimByName(mAnimName))
            Engine::Log::Error(
                "PlayAnimationJobCallback: animation named '{0}' not found on targetEntity '{1}'", mAnimName,
                target->WorldObjectName());
    }
    *mIsJobFinished = !blocking;
}

// Starts the animation on the first run and afterwards only polls. The finished flag begins as
// true for a non-blocking job, so that one is done in the run that starts it; a blocking job waits
// until the end callback, a takeover by another animation or a failed start sets the flag. A
// target that has gone ends the job.
bool PlayAnimationJobCallback::Do(ActorBrain&) {
    GameEntity* target = mTarget.Get();
    if (!target) return true;
    if (mHasAnimStarted) {
        // Another animation took over before this one ended: it will never end.
        if (mBlocking && !*mIsJobFinished && !EntityAnims::IsPlaying(*target, mStartedClip))
            *mIsJobFinished = true;
        return *mIsJobFinished;
    }
    mHasAnimStarted = true;
    // The end callback can outlive this object, for instance when the job is dropped while the
    // animation still plays. It therefore holds the flag weakly and does nothing once the flag is
    // gone.
    std::weak_ptr<bool> finished = mIsJobFinished;
    auto onEnd = mBlocking ? std::function<void()>([finished] {
        if (auto flag = finished.lock()) *flag = true;
    })
                           : std::function<void()>{};
    EntityAnimation* anim = target->GetAnimByName(mAnimName);
    // The entity's own animation is preferred; if it has none of that name, the name is handed to
    // PlayByName, which may still start something.
    bool started = anim ? EntityAnims::Play(*target, *anim, mStartFrame, onEnd)
                        : EntityAnims::PlayByName(*target, mAnimName, mStartFrame, onEnd);
    // Missing, clipless or instant animations end at once.
    if (!started || !anim || anim->Length() <= 0) *mIsJobFinished = true;
    // Kept for the takeover check of later runs, which asks whether this clip is still the one
    // playing.
    mStartedClip = anim ? anim->Name() : mAnimName;
    return *mIsJobFinished;
}

// --- switch

SwitchObjectsCallback::SwitchObjectsCallback(GameEntity* oldEntity, GameEntity* newEntity, int drawLayer,
                                             std::string animName)
    : mDrawLayer(drawLayer), mAnimName(std::move(animName)) {
    if (oldEntity) mOldEntity = oldEntity->GetHandle<GameEntity>();
    if (newEntity) mNewEntity = newEntity->GetHandle<GameEntity>();
    // Without a given name, the new entity's default animation is chosen now, not when the switch
    // runs; \"ms\" is used when there is no new entity or it has no default.
    if (mAnimName.empty()) {
        EntityAnimation* fallback = newEntity ? newEntity->DefaultAnim() : nullptr;
        mAnimName = fallback ? fallback->Name() : "ms";
    }
}

// Puts the new entity into the world in place of the old one, in the same room. If the old entity
// no longer exists nothing is added, as there is no room to take over. The two error cases are
// only logged and the switch still goes on.
bool SwitchObjectsCallback::Do(ActorBrain&) {
    LogicController* logic = LogicController::Instance();
    GameEntity* oldEntity = mOldEntity.Get();
    if (!logic || !oldEntity) return true;
    if (!oldEntity->IsActiveInWorld())
        Engine::Log::Error(
            "SwitchObjectsJobCallback.Do() : old GameEntity.IsActiveInWorld is false ( object not in world "
            "). {0}",
            oldEntity->WorldObjectName());
    // Read before the removal below, because the old entity's room is where the new one has to go.
    LevelRoom* room = oldEntity->CurrentRoom();
    if (!room)
        Engine::Log::Error("SwitchObjectsJobCallback.Do() : old GameEntity not in a room. {0}",
                           oldEntity->WorldObjectName());
    logic->RemoveEntityFromWorld(oldEntity);
    logic->AddEntityToWorld(mNewEntity.Get(), room, mDrawLayer, mAnimName);
    return true;
}

// --- one-shot effects

using Engine::HandleOf;

namespace {
// Asked for anew at each use and not stored, as it can be null; callers test it before they use
// it.
LogicController* Controller() {
    return LogicController::Instance();
}
// Builds a callback of type C from the arguments and wraps it in a CallbackJob, so that each
// factory below needs to name just the callback class.
template <class C, class... Args>
JobPtr Job(Args&&... args) {
    return CallbackJob::Create(std::make_shared<C>(std::forward<Args>(args)...));
}
}  // namespace

bool ActivateTrickCamCallback::Do(ActorBrain& brain) {
    if (LogicController* logic = Controller()) {
        if (mActivate) {
            logic->Presentation().ActivateTrickCam(brain.Entity());
        } else {
            logic->Presentation().DeactivateTrickCam(&brain, mForce);
        }
    }
    return true;
}

AddObjectCallback::AddObjectCallback(GameEntity* entity, LevelRoom* room, std::string animName, int drawLayer)
    : mEntityToAdd(HandleOf(entity)),
      mTargetRoom(HandleOf(room)),
      mAnimNameToPlay(animName.empty() ? "ms" : std::move(animName)),
      mDrawLayer(drawLayer) {}

bool AddObjectCallback::Do(ActorBrain&) {
    if (LogicController* logic = Controller())
        logic->AddEntityToWorld(mEntityToAdd.Get(), mTargetRoom.Get(), mDrawLayer, mAnimNameToPlay);
    return true;
}

CauseTriggerCallback::CauseTriggerCallback(std::string triggerName, ActorBrain* target,
                                           ITriggerSubject* source)
    : mTriggerName(std::move(triggerName)), mTargetBrain(HandleOf(target)) {
    // The interface itself can't be held by a handle, so the source is cast to the component
    // behind it. A source that is no component is dropped, and Do then falls back on the acting
    // entity.
    if (auto* component = dynamic_cast<Engine::Component*>(source)) mTriggerSource = HandleOf(component);
}

bool CauseTriggerCallback::Do(ActorBrain& brain) {
    // With no source set, the entity of the brain that runs the job becomes the source. It is
    // stored, so a later run by another brain would keep the first one.
    if (!mTriggerSource && brain.Entity()) mTriggerSource = brain.Entity()->GetHandle<Engine::Component>();
    LogicController* logic = Controller();
    if (logic && logic->Triggers())
        logic->Triggers()->CauseTrigger(mTriggerName, mTargetBrain.Get(),
                                        dynamic_cast<ITriggerSubject*>(mTriggerSource.Get()));
    return true;
}

bool MakeNoiseCallback::Do(ActorBrain&) {
    if (LogicController* logic = Controller(); logic && logic->TheNoiseManager())
        logic->TheNoiseManager()->AddNoise(mNoiseLevel);
    return true;
}

MoveActorToEntityCallback::MoveActorToEntityCallback(GameEntity* target) : mTargetEntity(HandleOf(target)) {}

bool MoveActorToEntityCallback::Do(ActorBrain& brain) {
    GameEntity* target = mTargetEntity.Get();
    GameEntity* self = brain.Entity();
    // The target is asked for a position under the actor's own name, so the spot can differ from
    // actor to actor. The actor is placed there directly, without walking.
    if (target && self)
        self->SetPosition(target->GetAnchorOrEntityPositionByTargetName(self->WorldObjectName()));
    return true;
}

bool PlayAudioCallback::Do(ActorBrain&) {
    if (LogicController* logic = Controller()) {
        // The callback holds either a jingle or an effect name, and this flag tells which of the
        // two was given.
        if (mPlayJingle) {
            logic->PlaySoundFx(mJingle);
        } else {
            logic->PlaySoundFx(mSfxName);
        }
    }
    return true;
}

PutInContainerJobCallback::PutInContainerJobCallback(GameEntity* container,
                                                     std::shared_ptr<InventoryItem> item)
    : mContainer(HandleOf(container)), mInventoryItem(std::move(item)) {}

bool PutInContainerJobCallback::Do(ActorBrain& brain) {
    LogicController* logic = Controller();
    if (!logic || !mInventoryItem) return true;
    // The item goes into the container whatever this removal returns, unlike in
    // TakeFromContainerJobCallback, where the count decides.
    logic->RemoveFromContainer(brain.Entity(), mInventoryItem.get(), 1);
    logic->AddToContainer(mContainer.Get(), mInventoryItem, 1);
    return true;
}

RemoveObjectCallback::RemoveObjectCallback(GameEntity* entity) : mEntityToRemove(HandleOf(entity)) {}

bool RemoveObjectCallback::Do(ActorBrain&) {
    if (LogicController* logic = Controller()) logic->RemoveEntityFromWorld(mEntityToRemove.Get());
    return true;
}

bool RestoreGameCamFocusCallback::Do(ActorBrain&) {
    if (LogicController* logic = Controller()) logic->Presentation().RestoreGameCamFocus();
    return true;
}

SetActorBubbleCallback::SetActorBubbleCallback(const IconDefinition* icon)
    : mIconName(icon ? icon->Name() : std::string{}), mIcon(icon) {}

bool SetActorBubbleCallback::Do(ActorBrain& brain) {
    if (LogicController* logic = Controller()) {
        // A given icon goes straight to the presentation; otherwise the controller is asked to set
        // the bubble by the icon's name.
        if (mIcon) {
            logic->Presentation().SetActorBubble(brain, mIcon);
        } else {
            logic->SetActorBubble(brain, mIconName);
        }
    }
    return true;
}

SetActorIsInactiveFlagCallback::SetActorIsInactiveFlagCallback(ActorBrain* target, bool inactive)
    : mTargetBrain(HandleOf(target)), mIsInactiveFlag(inactive) {}

bool SetActorIsInactiveFlagCallback::Do(ActorBrain&) {
    ActorBrain* target = mTargetBrain.Get();
    if (!target) return true;
    // The flag and the head animation change together, so the display matches the state. Both
    // concern the stored target, which need not be the brain that runs the job.
    target->SetIsInactive(mIsInactiveFlag);
    if (LogicController* logic = Controller())
        logic->SetHeadAnim(*target, mIsInactiveFlag ? "inactive" : "normal", true);
    return true;
}

SetActorRoomCallback::SetActorRoomCallback(LevelRoom* room) : mTargetRoom(HandleOf(room)) {}

bool SetActorRoomCallback::Do(ActorBrain& brain) {
    GameEntity* self = brain.Entity();
    // Skipped when the actor is already in that room, so SetCurrentRoom isn't run again without a
    // change. SetEntityRoomCallback has no such test.
    if (self && self->CurrentRoom() != mTargetRoom.Get())
        self->SetCurrentRoom(mTargetRoom.Get(), false, false);
    return true;
}

SetBrainScriptStateCallback::SetBrainScriptStateCallback(ActorBrain* target, State newState)
    : mTargetBrain(HandleOf(target)), mNewState(newState) {}

bool SetBrainScriptStateCallback::Do(ActorBrain&) {
    ActorBrain* target = mTargetBrain.Get();
    // An empty state leaves the script in the state it has. The script is fetched when the job
    // runs, so a script exchanged after queuing is the one that gets the state.
    if (!mNewState || !target) return true;
    if (BrainScriptBase* script = target->GetBrainScript()) script->SetState(mNewState, false);
    return true;
}

bool SetDirectMoveCallback::Do(ActorBrain& brain) {
    if (mEnableFlag) {
        brain.ActivateDirectMove();
    } else {
        brain.DeactivateDirectMove();
    }
    return true;
}

SetEntityFlagCallback::SetEntityFlagCallback(GameEntity* target, EntityFlag flag, bool value)
    : mTargetEntity(HandleOf(target)), mFlag(flag), mFlagValue(value) {}

bool SetEntityFlagCallback::Do(ActorBrain&) {
    if (GameEntity* target = mTargetEntity.Get()) target->SetFlag(mFlag, mFlagValue);
    return true;
}

SetEntityRoomCallback::SetEntityRoomCallback(GameEntity* target, LevelRoom* room)
    : mTargetEntity(HandleOf(target)), mTargetRoom(HandleOf(room)) {}

bool SetEntityRoomCallback::Do(ActorBrain&) {
    if (GameEntity* target = mTargetEntity.Get()) target->SetCurrentRoom(mTargetRoom.Get(), false, false);
    return true;
}

bool SetGameCamFocusCallback::Do(ActorBrain&) {
    if (LogicController* logic = Controller())
        logic->Presentation().SetGameCamFocus(mFocusable, mBackupPrevious);
    return true;
}

bool SetGameWonCheckCallback::Do(ActorBrain&) {
    if (LogicController* logic = Controller()) logic->SetIsGameWonCheckEnabled(mEnableFlag);
    return true;
}

SetHeadAnimCallback::SetHeadAnimCallback(ActorBrain* target, std::string animName, bool loop)
    : mTargetBrain(HandleOf(target)), mAnimName(std::move(animName)), mLoop(loop) {}

bool SetHeadAnimCallback::Do(ActorBrain&) {
    ActorBrain* target = mTargetBrain.Get();
    if (LogicController* logic = Controller(); logic && target) logic->SetHeadAnim(*target, mAnimName, mLoop);
    return true;
}

bool SetInputStateCallback::Do(ActorBrain&) {
    if (LogicController* logic = Controller()) {
        if (ILevelInput* input = logic->Services().Input()) input->SetState(mTargetInputState);
    }
    return true;
}

SetInteractibleCallback::SetInteractibleCallback(GameEntity* target, bool interactible)
    : mTargetEntity(HandleOf(target)), mIsInteractibeFlag(interactible) {}

bool SetInteractibleCallback::Do(ActorBrain&) {
    if (GameEntity* target = mTargetEntity.Get()) target->SetIsInteractible(mIsInteractibeFlag);
    return true;
}

bool SetMoveTypeCallback::Do(ActorBrain& brain) {
    brain.SetMoveType(mMoveType);
    return true;
}

SetObjectHiddenCallback::SetObjectHiddenCallback(GameEntity* target, bool hidden)
    : mTargetEntity(HandleOf(target)), mIsHiddenFlag(hidden) {}

bool SetObjectHiddenCallback::Do(ActorBrain&) {
    if (GameEntity* target = mTargetEntity.Get()) target->SetIsHidden(mIsHiddenFlag);
    return true;
}

SetObjectLockedCallback::SetObjectLockedCallback(GameEntity* target, bool locked)
    : mTargetEntity(HandleOf(target)), mIsLockedFlag(locked) {}

bool SetObjectLockedCallback::Do(ActorBrain&) {
    if (GameEntity* target = mTargetEntity.Get()) target->SetIsLocked(mIsLockedFlag);
    return true;
}

bool SetPositionCallback::Do(ActorBrain& brain) {
    if (GameEntity* self = brain.Entity()) self->SetPosition(mTargetPosition);
    return true;
}

SetSpriteLayerCallback::SetSpriteLayerCallback(GameEntity* target, int drawLayer)
    : mTargetEntity(HandleOf(target)), mNewDrawLayer(drawLayer) {}

bool SetSpriteLayerCallback::Do(ActorBrain&) {
    if (LogicController* logic = Controller()) logic->SetSpriteLayer(mTargetEntity.Get(), mNewDrawLayer);
    return true;
}

bool ShoutCallback::Do(ActorBrain&) {
    if (LogicController* logic = Controller()) logic->Presentation().SetNeighborShoutHeadAnim(mCategory);
    return true;
}

bool StopHunterModeCallback::Do(ActorBrain&) {
    if (LogicController* logic = Controller()) logic->StopHunterMode();
    return true;
}

TakeFromContainerJobCallback::TakeFromContainerJobCallback(GameEntity* container,
                                                           std::shared_ptr<InventoryItem> item)
    : mContainer(HandleOf(container)), mInventoryItem(std::move(item)) {}

bool TakeFromContainerJobCallback::Do(ActorBrain& brain) {
    LogicController* logic = Controller();
    if (!logic || !mInventoryItem) return true;
    // The actor gets the item only if the container really gave one up. With a count of 0, say
    // because another actor took it first, nothing is added and the item isn't doubled.
    if (logic->RemoveFromContainer(mContainer.Get(), mInventoryItem.get(), 1) > 0)
        logic->AddToContainer(brain.Entity(), mInventoryItem, 1);
    return true;
}

bool TriggerTutorialCallback::Do(ActorBrain&) {
    LogicController* logic = Controller();
    if (!logic) return true;
    logic->TriggerTutorial(mId, true);
    // Without a focus the camera stays as it is; with one, the previous focus is backed up, as the
    // true asks for.
    if (mCameraFocus) logic->Presentation().SetGameCamFocus(mCameraFocus, true);
    return true;
}

// --- the script base's factories

JobPtr BrainScriptBase::CreateAddObjectCBJob(GameEntity* entity, LevelRoom* room, int drawLayer,
                                             std::string animName) {
    return Job<AddObjectCallback>(entity, room, std::move(animName), drawLayer);
}

JobPtr BrainScriptBase::CreateRemoveObjectCBJob(GameEntity* entity) {
    return Job<RemoveObjectCallback>(entity);
}

JobPtr BrainScriptBase::CreateSwitchObjectCBJob(GameEntity* oldEntity, GameEntity* newEntity, int drawLayer,
                                                std::string animName) {
    return Job<SwitchObjectsCallback>(oldEntity, newEntity, drawLayer, std::move(animName));
}

JobPtr BrainScriptBase::CreateSetEntityHiddenCBJob(GameEntity* entity, bool hidden) {
    return Job<SetObjectHiddenCallback>(entity, hidden);
}

JobPtr BrainScriptBase::CreateSetEntityLockedCBJob(GameEntity* entity, bool locked) {
    return Job<SetObjectLockedCallback>(entity, locked);
}

JobPtr BrainScriptBase::CreateSetEntityFlagCBJob(GameEntity* entity, EntityFlag flags, bool value) {
    return Job<SetEntityFlagCallback>(entity, flags, value);
}

JobPtr BrainScriptBase::CreateSetEntityRoomCBJob(GameEntity* entity, LevelRoom* room) {
    return Job<SetEntityRoomCallback>(entity, room);
}

JobPtr BrainScriptBase::CreateSetPositionCBJob(Engine::Vec3 position) {
    return Job<SetPositionCallback>(position);
}

JobPtr BrainScriptBase::CreateSetSpriteLayerCBJob(GameEntity* entity, int drawLayer) {
    return Job<SetSpriteLayerCallback>(entity, drawLayer);
}

JobPtr BrainScriptBase::CreateSetMoveTypeCBJob(MoveType type) {
    return Job<SetMoveTypeCallback>(type);
}

JobPtr BrainScriptBase::CreateSetDirectMoveCBJob(bool enable) {
    return Job<SetDirectMoveCallback>(enable);
}

JobPtr BrainScriptBase::CreateSetGameWonCheckCBJob(bool enable) {
    return Job<SetGameWonCheckCallback>(enable);
}

JobPtr BrainScriptBase::CreateSetBrainScriptStateCBJob(ActorBrain* target, State state) {
    return Job<SetBrainScriptStateCallback>(target, state);
}

// Activating means clearing the inactive flag, hence the false; the deactivating factory below
// passes true to the same callback.
JobPtr BrainScriptBase::CreateActivateActorCBJob(ActorBrain* targetBrain) {
    return Job<SetActorIsInactiveFlagCallback>(targetBrain, false);
}

JobPtr BrainScriptBase::CreateDeactivateActorCBJob(ActorBrain* targetBrain) {
    return Job<SetActorIsInactiveFlagCallback>(targetBrain, true);
}

JobPtr BrainScriptBase::CreateSetHeadAnimCBJob(ActorBrain* target, std::string animName, bool loop) {
    return Job<SetHeadAnimCallback>(target, std::move(animName), loop);
}

JobPtr BrainScriptBase::CreateSetActorBubbleCBJob(std::string iconName) {
    return Job<SetActorBubbleCallback>(std::move(iconName));
}

JobPtr BrainScriptBase::CreateSetActorBubbleCBJob(const IconDefinition* icon) {
    return Job<SetActorBubbleCallback>(icon);
}

JobPtr BrainScriptBase::CreatePlayAudioCBJob(std::string sfxName) {
    return Job<PlayAudioCallback>(std::move(sfxName));
}

JobPtr BrainScriptBase::CreatePlayAudioCBJob(JingleType jingle) {
    return Job<PlayAudioCallback>(jingle);
}

JobPtr BrainScriptBase::CreatePlayAnimCBJob(GameEntity* target, std::string animName, bool blocking,
                                            int startFrame) {
    // This is the one factory here that can return null, so its callers must be ready for a
    // missing job.
    if (!target) return nullptr;
    return Job<PlayAnimationJobCallback>(target, std::move(animName), blocking, startFrame);
}

JobPtr BrainScriptBase::CreateSetGameCamFocusCBJob(IFocusable* focusable, bool backupPrevious) {
    return Job<SetGameCamFocusCallback>(focusable, backupPrevious);
}

JobPtr BrainScriptBase::CreateRestorGameCamFocusCBJob() {
    return Job<RestoreGameCamFocusCallback>();
}

JobPtr BrainScriptBase::CreateActivateTrickCamCBJob(bool activate, bool force) {
    return Job<ActivateTrickCamCallback>(activate, force);
}

JobPtr BrainScriptBase::CreateSetInputStateCBJob(InputState state) {
    return Job<SetInputStateCallback>(state);
}

JobPtr BrainScriptBase::CreateTrickBeginCBJob(bool enableTrickCam, TrickCallbackFlag flags) {
    // Start makes the callback open the frame, so it is added here whatever the caller passed.
    flags = flags | TrickCallbackFlag::Start;
    if (enableTrickCam) flags = flags | TrickCallbackFlag::EnableTrickCam;
    return Job<TrickCallback>(flags);
}

// The flags are passed on without removing Start, so they must not contain it: with Start set the
// job would open a second frame instead of closing the first.
JobPtr BrainScriptBase::CreateTrickEndCBJob(bool enableTrickCam, TrickCallbackFlag flags) {
    if (enableTrickCam) flags = flags | TrickCallbackFlag::EnableTrickCam;
    return Job<TrickCallback>(flags);
}

// Puts a job between a begin and an end step. Both get the same flags, so what the first pauses
// the second releases.
std::shared_ptr<MultiJob> BrainScriptBase::CreateTrickCBJob(JobPtr job, TrickCallbackFlag flags) {
    LogicController* logic = Controller();
    // Read once, when the frame is built, so both steps agree on the camera even if the setting
    // changes while the trick is queued or running.
    const bool trickCam = logic && logic->AutoTrickCam();
    auto frame = MultiJob::Create(false);
    frame->AddJob(CreateTrickBeginCBJob(trickCam, flags));
    frame->AddJob(std::move(job));
    frame->AddJob(CreateTrickEndCBJob(trickCam, flags));
    return frame;
}

JobPtr BrainScriptBase::CreateCauseTriggerCBJob(std::string triggerName, ActorBrain* target,
                                                ITriggerSubject* source) {
    return Job<CauseTriggerCallback>(std::move(triggerName), target, source);
}

JobPtr BrainScriptBase::CreateSetInteractibleCBJob(GameEntity* entity, bool interactible) {
    return Job<SetInteractibleCallback>(entity, interactible);
}

JobPtr BrainScriptBase::CreateStopHunterModeCBJob() {
    return Job<StopHunterModeCallback>();
}

JobPtr BrainScriptBase::CreateTriggerTutorialCBJob(TutorialID id, IFocusable* cameraFocus) {
    return Job<TriggerTutorialCallback>(id, cameraFocus);
}

// --- the others

JobPtr Callbacks::SetActorRoom(LevelRoom* room) {
    return Job<SetActorRoomCallback>(room);
}

JobPtr Callbacks::MoveActorToEntity(GameEntity* entity) {
    return Job<MoveActorToEntityCallback>(entity);
}

JobPtr Callbacks::MakeNoise(int noiseLevel) {
    return Job<MakeNoiseCallback>(noiseLevel);
}

JobPtr Callbacks::PutInContainer(GameEntity* container, std::shared_ptr<InventoryItem> item) {
    return Job<PutInContainerJobCallback>(container, std::move(item));
}

JobPtr Callbacks::TakeFromContainer(GameEntity* container, std::shared_ptr<InventoryItem> item) {
    return Job<TakeFromContainerJobCallback>(container, std::move(item));
}

JobPtr Callbacks::Shout(ShoutCategory category) {
    return Job<ShoutCallback>(category);
}

// --- shout

bool CheckBonusCallback::Do(ActorBrain& brain) {
    if (mFinished) return true;
    // Set before anything is queued, so that further runs can't add the action again.
    mFinished = true;
    LogicController* logic = LogicController::Instance();
    std::string action = mAnimName;
    // With a bonus achieved, the bonus action replaces the normal one and the shout becomes Heavy.
    // HighBrakk2 is exempt and keeps its own action and category, bonus or not.
    if (logic && logic->TheGameScore().HasAchievedBonus() && mShoutCategory != ShoutCategory::HighBrakk2) {
        action = mBonusAnimName;
        mShoutCategory = ShoutCategory::Heavy;
    }
    // Tested first because ActionJob::Create logs an error and returns no job for a missing
    // action. Without the action, the head animation below is still set.
    if (EntityActionHandler::ActionFor(brain.Entity(), action, &brain))
        brain.AddJob(ActionJob::Create(brain.Entity(), action, false, false));
    if (logic) logic->Presentation().SetNeighborShoutHeadAnim(mShoutCategory);
    // False keeps this job open for one more run after the action has been added; the check at the
    // top then ends it.
    return false;
}
}  // namespace Brakk::Game::Logic
