#include "logic/jobs/CallbackJob.h"

#include "logic/actions/EntityAction.h"
#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/managers/LevelManagers.h"
#include "logic/triggers/Triggers.h"

#include "world/inventory/Inventory.h"

#include "world/anim/EntityAnimation.h"
#include "world/entities/Anchor.h"
#include "world/level/LevelRoom.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::Logic {

std::shared_ptr<CallbackJob> CallbackJob::Create(CallbackPtr callback) {
    return std::make_shared<CallbackJob>(std::move(callback));
}

std::shared_ptr<CallbackJob> CallbackJob::Create(std::function<bool(ActorBrain&)> function) {
    return Create(std::make_shared<DelegateJobCallback>(std::move(function)));
}

bool CallbackJob::Run(ActorBrain& brain) {
    if (!mCallback || mCallback->Do(brain)) {
        SignalOnJobFinished(brain);
        return true;
    }
    return false;
}

bool DelegateJobCallback::Do(ActorBrain& brain) {
    Engine::Log::Info("DelegateCallbackJob: 'DOing' callback on brain {0}", brain.GetNode().Name());
    return mCallback ? mCallback(brain) : true;
}

bool MultiCallback::Do(ActorBrain& brain) {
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
    bits = value ? bits | static_cast<int>(flag) : bits & ~static_cast<int>(flag);
    mFlags = static_cast<TrickCallbackFlag>(bits);
}

bool TrickCallback::Do(ActorBrain& brain) {
    return GetFlag(TrickCallbackFlag::Start) ? Begin(brain) : End(brain);
}

bool TrickCallback::Begin(ActorBrain& brain) {
    LogicController* logic = LogicController::Instance();
    if (!logic) return true;
    if (!mIsStarting) {
        mIsStarting = true;
        logic->SetIsGameWonCheckEnabled(false);
        mTrickCamTargetReached = true;
        if (GetFlag(TrickCallbackFlag::EnableTrickCam)) {
            // While a mini game runs the frame opens without camera and pauses, one run later.
            if (logic->IsMiniGameRunning()) return false;
            logic->SetIsLogicTrickCamReady(true);
            logic->TriggerTutorial(TutorialID::Alert, true);
            LogicPresentation& presentation = logic->Presentation();
            LevelRoom* room = brain.CurrentRoom();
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

bool TrickCallback::End(ActorBrain& brain) {
    LogicController* logic = LogicController::Instance();
    if (!logic) return true;
    logic->SetIsLogicTrickCamReady(false);
    if (GetFlag(TrickCallbackFlag::EnableTrickCam)) {
        LogicPresentation& presentation = logic->Presentation();
        if (ILevelCamera* camera = logic->Services().Camera()) camera->RestoreFocusTargets();
        if (!GetFlag(TrickCallbackFlag::DontPauseMother)) presentation.SetMotherPausedForTrickCam(false);
        if (!GetFlag(TrickCallbackFlag::DontPauseJasko)) {
            if (ActorBrain* player = logic->GetActorBrainByName(LogicController::PlayerName)) {
                player->SetIsPaused(false);
                presentation.RestoreGameCamFocus();
            }
        }
        presentation.DeactivateTrickCam(&brain, false);
    }
    logic->SetIsGameWonCheckEnabled(true);
    return true;
}

// --- animation

PlayAnimationJobCallback::PlayAnimationJobCallback(GameEntity* target, std::string animName, bool blocking,
                                                   int startFrame)
    : mAnimName(std::move(animName)), mBlocking(blocking), mStartFrame(startFrame) {
    if (target) {
        mTarget = target->GetHandle<GameEntity>();
        if (!target->GetAnimByName(mAnimName))
            Engine::Log::Error(
                "PlayAnimationJobCallback: animation named '{0}' not found on targetEntity '{1}'", mAnimName,
                target->WorldObjectName());
    }
    *mIsJobFinished = !blocking;
}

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
    std::weak_ptr<bool> finished = mIsJobFinished;
    auto onEnd = mBlocking ? std::function<void()>([finished] {
        if (auto flag = finished.lock()) *flag = true;
    })
                           : std::function<void()>{};
    EntityAnimation* anim = target->GetAnimByName(mAnimName);
    bool started = anim ? EntityAnims::Play(*target, *anim, mStartFrame, onEnd)
                        : EntityAnims::PlayByName(*target, mAnimName, mStartFrame, onEnd);
    // Missing, clipless or instant animations end at once.
    if (!started || !anim || anim->Length() <= 0) *mIsJobFinished = true;
    mStartedClip = anim ? anim->Name() : mAnimName;
    return *mIsJobFinished;
}

// --- switch

SwitchObjectsCallback::SwitchObjectsCallback(GameEntity* oldEntity, GameEntity* newEntity, int drawLayer,
                                             std::string animName)
    : mDrawLayer(drawLayer), mAnimName(std::move(animName)) {
    if (oldEntity) mOldEntity = oldEntity->GetHandle<GameEntity>();
    if (newEntity) mNewEntity = newEntity->GetHandle<GameEntity>();
    if (mAnimName.empty()) {
        EntityAnimation* fallback = newEntity ? newEntity->DefaultAnim() : nullptr;
        mAnimName = fallback ? fallback->Name() : "ms";
    }
}

bool SwitchObjectsCallback::Do(ActorBrain&) {
    LogicController* logic = LogicController::Instance();
    GameEntity* oldEntity = mOldEntity.Get();
    if (!logic || !oldEntity) return true;
    if (!oldEntity->IsActiveInWorld())
        Engine::Log::Error(
            "SwitchObjectsJobCallback.Do() : old GameEntity.IsActiveInWorld is false ( object not in world "
            "). {0}",
            oldEntity->WorldObjectName());
    LevelRoom* room = oldEntity->CurrentRoom();
    if (!room)
        Engine::Log::Error("SwitchObjectsJobCallback.Do() : old GameEntity not in a room. {0}",
                           oldEntity->WorldObjectName());
    logic->RemoveEntityFromWorld(oldEntity);
    logic->AddEntityToWorld(mNewEntity.Get(), room, mDrawLayer, mAnimName);
    return true;
}

// --- factories

namespace Callbacks {
namespace {
Engine::Handle<GameEntity> HandleOf(GameEntity* entity) {
    return entity ? entity->GetHandle<GameEntity>() : Engine::Handle<GameEntity>{};
}
template <class F>
JobPtr Once(F effect) {
    return CallbackJob::Create([effect = std::move(effect)](ActorBrain& brain) mutable {
        effect(brain);
        return true;
    });
}
LogicController* Logic() {
    return LogicController::Instance();
}
}  // namespace

JobPtr AddObject(GameEntity* entity, LevelRoom* room, int drawLayer, std::string animName) {
    if (animName.empty()) animName = "ms";
    Engine::Handle<LevelRoom> roomHandle = room ? room->GetHandle<LevelRoom>() : Engine::Handle<LevelRoom>{};
    return Once([e = HandleOf(entity), roomHandle, drawLayer, animName](ActorBrain&) {
        if (LogicController* logic = Logic())
            logic->AddEntityToWorld(e.Get(), roomHandle.Get(), drawLayer, animName);
    });
}

JobPtr RemoveObject(GameEntity* entity) {
    return Once([e = HandleOf(entity)](ActorBrain&) {
        if (LogicController* logic = Logic()) logic->RemoveEntityFromWorld(e.Get());
    });
}

JobPtr SwitchObjects(GameEntity* oldEntity, GameEntity* newEntity, int drawLayer, std::string animName) {
    return CallbackJob::Create(
        std::make_shared<SwitchObjectsCallback>(oldEntity, newEntity, drawLayer, std::move(animName)));
}

JobPtr SetEntityHidden(GameEntity* entity, bool hidden) {
    return Once([e = HandleOf(entity), hidden](ActorBrain&) {
        if (GameEntity* target = e.Get()) target->SetIsHidden(hidden);
    });
}

JobPtr SetEntityLocked(GameEntity* entity, bool locked) {
    return Once([e = HandleOf(entity), locked](ActorBrain&) {
        if (GameEntity* target = e.Get()) target->SetIsLocked(locked);
    });
}

JobPtr SetEntityFlag(GameEntity* entity, EntityFlag flags, bool value) {
    return Once([e = HandleOf(entity), flags, value](ActorBrain&) {
        if (GameEntity* target = e.Get()) target->SetFlag(flags, value);
    });
}

JobPtr SetEntityRoom(GameEntity* entity, LevelRoom* room) {
    Engine::Handle<LevelRoom> roomHandle = room ? room->GetHandle<LevelRoom>() : Engine::Handle<LevelRoom>{};
    return Once([e = HandleOf(entity), roomHandle](ActorBrain&) {
        if (GameEntity* target = e.Get()) target->SetCurrentRoom(roomHandle.Get(), false, false);
    });
}

JobPtr SetActorRoom(LevelRoom* room) {
    Engine::Handle<LevelRoom> roomHandle = room ? room->GetHandle<LevelRoom>() : Engine::Handle<LevelRoom>{};
    return Once([roomHandle](ActorBrain& brain) {
        GameEntity* self = brain.Entity();
        if (self && self->CurrentRoom() != roomHandle.Get())
            self->SetCurrentRoom(roomHandle.Get(), false, false);
    });
}

JobPtr SetPosition(Engine::Vec3 position) {
    return Once([position](ActorBrain& brain) {
        if (GameEntity* self = brain.Entity()) self->SetPosition(position);
    });
}

JobPtr MoveActorToEntity(GameEntity* entity) {
    return Once([e = HandleOf(entity)](ActorBrain& brain) {
        GameEntity* target = e.Get();
        GameEntity* self = brain.Entity();
        if (target && self)
            self->SetPosition(target->GetAnchorOrEntityPositionByTargetName(self->WorldObjectName()));
    });
}

JobPtr SetSpriteLayer(GameEntity* entity, int drawLayer) {
    return Once([e = HandleOf(entity), drawLayer](ActorBrain&) {
        if (LogicController* logic = Logic()) logic->SetSpriteLayer(e.Get(), drawLayer);
    });
}

JobPtr SetMoveType(MoveType type) {
    return Once([type](ActorBrain& brain) { brain.SetMoveType(type); });
}

JobPtr SetDirectMove(bool enable) {
    return Once([enable](ActorBrain& brain) {
        if (enable) {
            brain.ActivateDirectMove();
        } else {
            brain.DeactivateDirectMove();
        }
    });
}

JobPtr SetGameWonCheck(bool enable) {
    return Once([enable](ActorBrain&) {
        if (LogicController* logic = Logic()) logic->SetIsGameWonCheckEnabled(enable);
    });
}

JobPtr SetBrainScriptState(ActorBrain* target, State state) {
    Engine::Handle<ActorBrain> targetHandle =
        target ? target->GetHandle<ActorBrain>() : Engine::Handle<ActorBrain>{};
    return Once([targetHandle, state](ActorBrain&) {
        ActorBrain* brain = targetHandle.Get();
        if (!state || !brain) return;
        if (BrainScriptBase* script = brain->GetBrainScript()) script->SetState(state, false);
    });
}

JobPtr SetActorInactive(ActorBrain* target, bool inactive) {
    Engine::Handle<ActorBrain> targetHandle =
        target ? target->GetHandle<ActorBrain>() : Engine::Handle<ActorBrain>{};
    return Once([targetHandle, inactive](ActorBrain&) {
        ActorBrain* brain = targetHandle.Get();
        if (!brain) return;
        brain->SetIsInactive(inactive);
        if (LogicController* logic = Logic())
            logic->SetHeadAnim(*brain, inactive ? "inactive" : "normal", true);
    });
}

JobPtr SetHeadAnim(ActorBrain* target, std::string animName, bool loop) {
    Engine::Handle<ActorBrain> targetHandle =
        target ? target->GetHandle<ActorBrain>() : Engine::Handle<ActorBrain>{};
    return Once([targetHandle, animName = std::move(animName), loop](ActorBrain&) {
        ActorBrain* brain = targetHandle.Get();
        if (LogicController* logic = Logic(); logic && brain) logic->SetHeadAnim(*brain, animName, loop);
    });
}

JobPtr SetActorBubble(std::string iconName) {
    return Once([iconName = std::move(iconName)](ActorBrain& brain) {
        if (LogicController* logic = Logic()) logic->SetActorBubble(brain, iconName);
    });
}

JobPtr PlayAudio(std::string sfxName) {
    return Once([sfxName = std::move(sfxName)](ActorBrain&) {
        if (LogicController* logic = Logic()) logic->PlaySoundFx(sfxName);
    });
}

JobPtr PlayAudio(JingleType jingle) {
    return Once([jingle](ActorBrain&) {
        if (LogicController* logic = Logic()) logic->PlaySoundFx(jingle);
    });
}

JobPtr PlayAnim(GameEntity* target, std::string animName, bool blocking, int startFrame) {
    if (!target) return nullptr;
    return CallbackJob::Create(
        std::make_shared<PlayAnimationJobCallback>(target, std::move(animName), blocking, startFrame));
}

JobPtr SetGameCamFocus(IFocusable* focusable, bool backupPrevious) {
    return Once([focusable, backupPrevious](ActorBrain&) {
        if (LogicController* logic = Logic())
            logic->Presentation().SetGameCamFocus(focusable, backupPrevious);
    });
}

JobPtr RestoreGameCamFocus() {
    return Once([](ActorBrain&) {
        if (LogicController* logic = Logic()) logic->Presentation().RestoreGameCamFocus();
    });
}

JobPtr ActivateTrickCam(bool activate, bool force) {
    return Once([activate, force](ActorBrain& brain) {
        LogicController* logic = Logic();
        if (!logic) return;
        if (activate) {
            logic->Presentation().ActivateTrickCam(brain.Entity());
        } else {
            logic->Presentation().DeactivateTrickCam(&brain, force);
        }
    });
}

JobPtr SetInputState(InputState state) {
    return Once([state](ActorBrain&) {
        if (LogicController* logic = Logic()) {
            if (ILevelInput* input = logic->Services().Input()) input->SetState(state);
        }
    });
}

JobPtr TrickBegin(bool enableTrickCam, TrickCallbackFlag flags) {
    flags = flags | TrickCallbackFlag::Start;
    if (enableTrickCam) flags = flags | TrickCallbackFlag::EnableTrickCam;
    return CallbackJob::Create(std::make_shared<TrickCallback>(flags));
}

JobPtr TrickEnd(bool enableTrickCam, TrickCallbackFlag flags) {
    if (enableTrickCam) flags = flags | TrickCallbackFlag::EnableTrickCam;
    return CallbackJob::Create(std::make_shared<TrickCallback>(flags));
}

JobPtr CauseTrigger(std::string triggerName, ActorBrain* target, ITriggerSubject* source) {
    Engine::Handle<ActorBrain> targetHandle =
        target ? target->GetHandle<ActorBrain>() : Engine::Handle<ActorBrain>{};
    auto* component = dynamic_cast<Engine::Component*>(source);
    auto sourceHandle = std::make_shared<Engine::Handle<Engine::Component>>(
        component ? component->GetHandle<Engine::Component>() : Engine::Handle<Engine::Component>{});
    return CallbackJob::Create(
        [triggerName = std::move(triggerName), targetHandle, sourceHandle](ActorBrain& brain) {
            if (!*sourceHandle && brain.Entity())
                *sourceHandle = brain.Entity()->GetHandle<Engine::Component>();
            LogicController* logic = Logic();
            if (logic && logic->Triggers())
                logic->Triggers()->CauseTrigger(triggerName, targetHandle.Get(),
                                                dynamic_cast<ITriggerSubject*>(sourceHandle->Get()));
            return true;
        });
}

JobPtr MakeNoise(int noiseLevel) {
    return Once([noiseLevel](ActorBrain&) {
        if (LogicController* logic = Logic(); logic && logic->TheNoiseManager())
            logic->TheNoiseManager()->AddNoise(noiseLevel);
    });
}

JobPtr PutInContainer(GameEntity* container, std::shared_ptr<InventoryItem> item) {
    return Once([c = HandleOf(container), item = std::move(item)](ActorBrain& brain) {
        LogicController* logic = Logic();
        if (!logic || !item) return;
        logic->RemoveFromContainer(brain.Entity(), item.get(), 1);
        logic->AddToContainer(c.Get(), item, 1);
    });
}

JobPtr TakeFromContainer(GameEntity* container, std::shared_ptr<InventoryItem> item) {
    return Once([c = HandleOf(container), item = std::move(item)](ActorBrain& brain) {
        LogicController* logic = Logic();
        if (!logic || !item) return;
        if (logic->RemoveFromContainer(c.Get(), item.get(), 1) > 0)
            logic->AddToContainer(brain.Entity(), item, 1);
    });
}

JobPtr SetInteractible(GameEntity* entity, bool interactible) {
    return Once([e = HandleOf(entity), interactible](ActorBrain&) {
        if (GameEntity* target = e.Get()) target->SetIsInteractible(interactible);
    });
}

JobPtr StopHunterMode() {
    return Once([](ActorBrain&) {
        if (LogicController* logic = Logic()) logic->StopHunterMode();
    });
}

JobPtr TriggerTutorial(TutorialID id, IFocusable* cameraFocus) {
    return Once([id, cameraFocus](ActorBrain&) {
        LogicController* logic = Logic();
        if (!logic) return;
        logic->TriggerTutorial(id, true);
        if (cameraFocus) logic->Presentation().SetGameCamFocus(cameraFocus, true);
    });
}

JobPtr Shout(ShoutCategory category) {
    return Once([category](ActorBrain&) {
        if (LogicController* logic = Logic()) logic->Presentation().SetNeighborShoutHeadAnim(category);
    });
}

}  // namespace Callbacks

// --- shout

bool CheckBonusCallback::Do(ActorBrain& brain) {
    if (mFinished) return true;
    mFinished = true;
    LogicController* logic = LogicController::Instance();
    std::string action = mAnimName;
    if (logic && logic->TheGameScore().HasAchievedBonus() && mShoutCategory != ShoutCategory::HighBrakk2) {
        action = mBonusAnimName;
        mShoutCategory = ShoutCategory::Heavy;
    }
    if (EntityActionHandler::ActionFor(brain.Entity(), action, &brain))
        brain.AddJob(ActionJob::Create(brain.Entity(), action, false, false));
    if (logic) logic->Presentation().SetNeighborShoutHeadAnim(mShoutCategory);
    return false;
}
}  // namespace Brakk::Game::Logic
