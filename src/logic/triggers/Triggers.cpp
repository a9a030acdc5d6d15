/*
 * Turns authored trigger assets into run-time triggers, tests them against the world and hands
 * those that fire to their brains as commands. Two lists carry the flow: the watched triggers,
 * filled when the level is initialised, and the queue, filled by the probing half of a poll or
 * directly by CauseTrigger. The second half of the same poll offers the queue to the owners, and a
 * refused trigger stays queued for the next poll. Brains and subjects are held by handle, so a
 * trigger may outlive them and then reads them as null.
 */
#include "logic/triggers/Triggers.h"

#include "logic/brains/ActorBrain.h"
#include "logic/commands/Commands.h"
#include "logic/controller/LogicController.h"
#include "logic/controller/LogicMath.h"

#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Names.h"
#include "engine/scene/FlagNames.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <cstdint>

namespace Brakk::Game::Logic {

namespace {
// Cross-casts from the interface to the component that implements it. A null subject, or one that
// is no component, gives an empty handle.
Engine::Handle<Engine::Component> SubjectHandle(ITriggerSubject* subject) {
    if (auto* component = dynamic_cast<Engine::Component*>(subject))
        return component->GetHandle<Engine::Component>();
    return {};
}
}  // namespace

// --- assets

TriggerBase& TriggerBase::Initialize(std::string behavior, std::string actionActor, TriggerFlag flags,
                                     bool repeat) {
    mBehaviorName = std::move(behavior);
    mActionActorName = std::move(actionActor);
    mFlags = flags;
    mIsRepeating = repeat;
    return *this;
}

// Can be called repeatedly to collect objects: each call overwrites the behaviour, actor, flags
// and repeat setting, but only adds to the names. After "Door" and then "door" the list still
// holds just "Door".
ObjectTrigger& ObjectTrigger::Initialize(std::string behavior, std::string actionActor, TriggerFlag flags,
                                         bool repeat, std::string triggerWorldObject) {
    TriggerBase::Initialize(std::move(behavior), std::move(actionActor), flags, repeat);
    bool present =
        std::any_of(mTriggerObjectNames.begin(), mTriggerObjectNames.end(),
                    [&](const std::string& name) { return Engine::NameEquals(name, triggerWorldObject); });
    if (!present) mTriggerObjectNames.push_back(std::move(triggerWorldObject));
    return *this;
}

NoiseTrigger& NoiseTrigger::Initialize(std::string behavior, std::string actionActor, TriggerFlag flags,
                                       bool repeat, int noise) {
    TriggerBase::Initialize(std::move(behavior), std::move(actionActor), flags, repeat);
    mNoiseLevel = noise;
    return *this;
}

// --- run-time triggers

RuntimeTrigger::RuntimeTrigger(ActorBrain* owner, std::string behavior, TriggerFlag flags,
                               ActorBrain* actionActor, ITriggerSubject* subject, int noiseLevel)
    : mBehaviorName(std::move(behavior)), mNoiseLevel(noiseLevel), mFlags(flags) {
    if (owner) mOwner = owner->GetHandle<ActorBrain>();
    // Without an actor to test, the owner is tested itself. A caller that wants no actor at all
    // must therefore clear it after construction.
    ActorBrain* tested = actionActor ? actionActor : owner;
    if (tested) mActionActor = tested->GetHandle<ActorBrain>();
    mSubject = SubjectHandle(subject);
}

ITriggerSubject* RuntimeTrigger::Subject() const {
    return Engine::ComponentCast<ITriggerSubject>(mSubject.Get());
}

// Compares what defines a trigger and leaves out IsActive, which is only its momentary state.
// Owners, actors and subjects are compared as resolved pointers, so two destroyed subjects count
// as equal.
bool RuntimeTrigger::IsSame(const RuntimeTrigger& other) const {
    return mIsRepeating == other.mIsRepeating && mNoiseLevel == other.mNoiseLevel && mFlags == other.mFlags &&
           Owner() == other.Owner() && ActionActor() == other.ActionActor() && Subject() == other.Subject() &&
           Engine::NameEquals(mBehaviorName, other.mBehaviorName);
}

// --- handler

void TriggerHandler::OnCreated() {
    mRuntimeTriggers.clear();
    mTriggersToHandle.clear();
    mMostRecentTriggeredSubject.Reset();
    // Without a controller at this point nothing is subscribed, and the level's triggers are then
    // made only if CreateRuntimeTriggersForLevel is called directly.
    if (LogicController* logic = LogicController::Instance()) {
        logic->OnLevelWasInitialized.Add(this, &TriggerHandler::OnLevelWasInitialized);
        mSubscribed = true;
    }
}

void TriggerHandler::OnStarted() {
    mMostRecentTriggeredSubject.Reset();
    if (LogicController* logic = LogicController::Instance()) {
        if (ActorBrain* player = logic->GetActorBrainByName(LogicController::PlayerName))
            mPlayerBrain = player->GetHandle<ActorBrain>();
    }
}

void TriggerHandler::OnDestroyed() {
    if (mSubscribed) {
        if (LogicController* logic = LogicController::Instance())
            logic->OnLevelWasInitialized.Remove(this, &TriggerHandler::OnLevelWasInitialized);
    }
    mPlayerBrain.Reset();
    mMostRecentTriggeredSubject.Reset();
    mRuntimeTriggers.clear();
    mTriggersToHandle.clear();
}

// Goes straight to the queue and is not probed, so no visibility or distance condition applies.
// Each call makes a new trigger, so two calls with the same name are delivered as two commands.
// With a null target the entry has no owner and the next poll drops it.
void TriggerHandler::CauseTrigger(std::string_view triggerName, ActorBrain* target, ITriggerSubject* source) {
    mTriggersToHandle.push_back(std::make_shared<RuntimeTrigger>(target, std::string(triggerName),
                                                                 TriggerFlag::Always, target, source));
}

ITriggerSubject* TriggerHandler::MostRecentTriggeredSubject() const {
    return Engine::ComponentCast<ITriggerSubject>(mMostRecentTriggeredSubject.Get());
}

bool TriggerHandler::IsSameAlreadyInList(const RuntimeTrigger& trigger) const {
    return std::any_of(mRuntimeTriggers.begin(), mRuntimeTriggers.end(),
                       [&](const TriggerPtr& t) { return t && t->IsSame(trigger); });
}

// Keeps at most one entry per trigger object and moves it to the back, which is the end that the
// delivery loop in PollTriggers starts from.
void TriggerHandler::RemoveAndAdd(std::vector<TriggerPtr>& list, const TriggerPtr& trigger) {
    std::erase(list, trigger);
    list.push_back(trigger);
}

// Adds to the watched list without clearing it; the IsSame check keeps a second call from doubling
// triggers still in it. A one-shot trigger that has fired is no longer in the list, so a second
// call makes it anew.
void TriggerHandler::CreateRuntimeTriggersForLevel(LevelRoot* level) {
    if (!level) return;
    for (ActorBrain* brain : level->GetNode().GetComponentsInChildren<ActorBrain>(true)) {
        for (auto& trigger : CreateRuntimeTriggersForActor(brain)) {
            if (!IsSameAlreadyInList(*trigger)) mRuntimeTriggers.push_back(trigger);
        }
    }
}

// Gives one trigger for each object name that resolves, and one for each noise asset: an asset
// with three names, one of them unknown to the level, yields two. The result is empty until the
// controller reports the level as initialised, because the names are looked up in that level.
std::vector<TriggerPtr> TriggerHandler::CreateRuntimeTriggersForActor(ActorBrain* brain) {
    std::vector<TriggerPtr> out;
    LogicController* logic = LogicController::Instance();
    if (!brain || brain->TriggerAssetCount() == 0 || !logic || !logic->IsCurrentLevelInitialized())
        return out;
    for (auto& asset : brain->TriggerAssets()) {
        if (!asset) continue;
        ActorBrain* actionActor = brain;
        bool actorMissing = false;
        if (!asset->ActionActorName().empty()) {
            actionActor = logic->GetActorBrainByName(asset->ActionActorName());
            actorMissing = actionActor == nullptr;
        }
        auto make = [&](ITriggerSubject* subject, int noise) {
            auto trigger = std::make_shared<RuntimeTrigger>(brain, asset->BehaviorName(), asset->Flags(),
                                                            actionActor, subject, noise);
            // A named actor that the level lacks makes a trigger that never fires.
            if (actorMissing) trigger->ClearActionActor();
            trigger->SetIsRepeating(asset->IsRepeating());
            return trigger;
        };
        if (auto* objectTrigger = dynamic_cast<ObjectTrigger*>(asset.get())) {
            for (const std::string& name : objectTrigger->TriggerObjectNames()) {
                // The order decides when names collide: a room wins over an item, and an item over
                // any other entity.
                ITriggerSubject* subject = logic->GetRoomByName(name);
                if (!subject) subject = logic->GetItemByName(name);
                if (!subject) subject = logic->GetEntityByName(name);
                if (!subject) continue;
                out.push_back(make(subject, 0));
            }
        } else if (auto* noiseTrigger = dynamic_cast<NoiseTrigger*>(asset.get())) {
            out.push_back(make(nullptr, noiseTrigger->NoiseLevel()));
        }
    }
    return out;
}

// The actor must exist, be visible and active, and the subject must lead to a room, even under
// Always. After that only the first matching flag in the order below is tested, so NearObject
// combined with InSameRoom asks for the room alone.
bool TriggerHandler::ProbeTrigger(ActorBrain* actionActor, ITriggerSubject* subject, TriggerFlag conditions) {
    if (!actionActor) return false;
    GameEntity* actor = actionActor->Entity();
    auto* subjectRoom = dynamic_cast<LevelRoom*>(subject);
    auto* subjectEntity = dynamic_cast<GameEntity*>(subject);
    // An inactive entity is treated as no subject; it then yields no room and the probe fails.
    if (subjectEntity && !subjectEntity->IsActiveInWorld()) subjectEntity = nullptr;
    LevelRoom* room = subjectRoom ? subjectRoom : (subjectEntity ? subjectEntity->CurrentRoom() : nullptr);
    if (!actor || actor->IsHidden() || !room || !actor->IsActiveInWorld() ||
        (subjectEntity && subjectEntity->IsHidden()))
        return false;
    if (HasAnyFlag(conditions, TriggerFlag::Always)) return true;
    if (HasAnyFlag(conditions, TriggerFlag::InSameHouse)) return true;
    if (HasAnyFlag(conditions, TriggerFlag::InSameRoom)) return room == actor->CurrentRoom();
    if (HasAnyFlag(conditions, TriggerFlag::NearObject)) {
        if (!subjectEntity || room != actor->CurrentRoom() || !room->RoomPath()) return false;
        // The actor has to stand at the height of the room's path, so being level with the object
        // in x is not enough while off that line.
        if (!Approximately(actor->Position().y, room->RoomPath()->Begin.y)) return false;
        // Measured along x to the anchor meant for this actor, or else to the entity's position.
        // With the actor at 2.0, an anchor at 2.25 is near and one at 2.5 is not.
        float x = subjectEntity->GetAnchorOrEntityPositionByTargetName(actor->WorldObjectName()).x;
        return std::fabs(actor->Position().x - x) < TriggerDistanceThreshold;
    }
    return false;
}

// Probes first and delivers second, so a trigger that fires is offered to its brain within the
// same poll.
void TriggerHandler::PollTriggers(bool) {
    auto queued = [this](const TriggerPtr& t) {
        return std::find(mTriggersToHandle.begin(), mTriggersToHandle.end(), t) != mTriggersToHandle.end();
    };
    // Runs backwards so that erasing a fired one-shot trigger moves only entries already visited.
    for (int i = static_cast<int>(mRuntimeTriggers.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(mRuntimeTriggers.size())) continue;
        TriggerPtr trigger = mRuntimeTriggers[static_cast<std::size_t>(i)];
        if (!trigger) continue;
        ITriggerSubject* subject = trigger->Subject();
        const bool probeable = dynamic_cast<LevelRoom*>(subject) || dynamic_cast<GameEntity*>(subject);
        const bool near = trigger->GetFlag(TriggerFlag::NearObject);
        // Noise triggers have no subject and a destroyed subject reads as null, so both end here
        // unprobed.
        if (!probeable) {
            if (near && !queued(trigger)) trigger->SetIsActive(false);
            continue;
        }
        if (ProbeTrigger(trigger->ActionActor(), subject, trigger->Flags())) {
            mMostRecentTriggeredSubject = SubjectHandle(subject);
            // A NearObject trigger fires on arrival, not on each tick spent there: IsActive blocks
            // it until a probe fails while it is not queued. The other conditions queue a
            // repeating trigger again on each poll in which they hold, and RemoveAndAdd keeps that
            // to a single entry.
            if (!(near && trigger->IsActive())) {
                trigger->SetIsActive(true);
                RemoveAndAdd(mTriggersToHandle, trigger);
            }
            // A one-shot trigger now lives only in the queue, which keeps it until its brain
            // accepts it.
            if (!trigger->IsRepeating()) mRuntimeTriggers.erase(mRuntimeTriggers.begin() + i);
        } else if (near && !queued(trigger)) {
            trigger->SetIsActive(false);
        }
    }

    // Offers the newest entry first: a queue of A, B, C is offered as C, B, A.
    for (int i = static_cast<int>(mTriggersToHandle.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(mTriggersToHandle.size())) continue;
        // Copied, not referenced, so the trigger stays alive if handling the command changes the
        // queue.
        TriggerPtr trigger = mTriggersToHandle[static_cast<std::size_t>(i)];
        ActorBrain* owner = trigger ? trigger->Owner() : nullptr;
        if (!owner) {
            mTriggersToHandle.erase(mTriggersToHandle.begin() + i);
            continue;
        }
        CommandPtr command =
            TriggerCommand::GetTriggerCommand(trigger->BehaviorName(), trigger->Subject(), trigger->Flags());
        // The queue offers it again: the brain must not keep a second copy for later.
        if (owner->HandleTriggerCommand(command, false)) {
            // Searched again by pointer because the brain's reaction may have altered the queue,
            // and index i could then name another trigger.
            auto it = std::find(mTriggersToHandle.begin(), mTriggersToHandle.end(), trigger);
            if (it != mTriggersToHandle.end()) mTriggersToHandle.erase(it);
        }
    }
}

}  // namespace Brakk::Game::Logic

namespace Brakk::Engine {

bool FieldCodec<Game::Logic::TriggerFlag>::Read(Game::Logic::TriggerFlag& out, const Value& v,
                                                ReadContext& ctx) {
    using Game::Logic::TriggerFlag;
    auto byName = [](std::string_view text, std::uint64_t& bits) {
        for (auto& [name, flag] : EnumNames<TriggerFlag>::Get()) {
            if (NameEquals(text, name)) {
                // Never matches with zero bits, so success is told by the return value and not by
                // the bits.
                bits = static_cast<std::uint64_t>(flag);
                return true;
            }
        }
        return false;
    };
    std::uint64_t bits = 0;
    const bool ok = Detail::ParseFlagNames(v, ctx, "trigger condition", byName, bits);
    // Written even when parsing fails; a caller must look at the result to tell a failed read from
    // a genuine Never.
    out = static_cast<TriggerFlag>(bits);
    return ok;
}

}  // namespace Brakk::Engine
