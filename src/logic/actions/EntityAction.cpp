/*
 * Stores the actions of an entity and turns the names they were authored with into brains and
 * animation records. A handler first marks its actions as its own with all other references empty,
 * then resolves them at its start through the LogicController, which must by then have a current
 * level. Lookups by performer compare the resolved brains, so their answers depend on that step
 * having run. The static functions at the end lead from an entity to its handler and on to an
 * action, giving null where a link of that chain is missing.
 */
#include "logic/actions/EntityAction.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"

#include "world/anim/EntityAnimation.h"

#include "engine/base/Names.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::Logic {

// Converted anew on each call by the running controller. Without a controller both ticks are 0, so
// the movement has no length.
int ActionTranslation::StartTick() const {
    LogicController* logic = LogicController::Instance();
    return logic ? logic->ConvertSecondsToLogicTicks(startTime) : 0;
}

int ActionTranslation::EndTick() const {
    LogicController* logic = LogicController::Instance();
    return logic ? logic->ConvertSecondsToLogicTicks(endTime) : 0;
}

// The parameters come in another order than the members, and eight of them in a row are strings,
// so a swapped pair still compiles. Progress display, tricks and translations are not covered here
// and keep their defaults.
EntityAction::EntityAction(std::string actionName, std::string actorName, std::string objectAnimName,
                           std::string actorAnimName, std::string objectNextAnimName,
                           std::string actorNextAnimName, std::string behaviorName,
                           std::string behaviorActorName, bool triggerAlways, float duration, int noiseLevel)
    : mActionName(std::move(actionName)),
      mNoiseLevel(noiseLevel),
      mDuration(duration),
      mObjectAnimName(std::move(objectAnimName)),
      mObjectNextAnimName(std::move(objectNextAnimName)),
      mActorName(std::move(actorName)),
      mActorAnimName(std::move(actorAnimName)),
      mActorNextAnimName(std::move(actorNextAnimName)),
      mBehaviorName(std::move(behaviorName)),
      mBehaviorActorName(std::move(behaviorActorName)),
      mTriggerAlways(triggerAlways) {}

void EntityAction::AddTranslation(Engine::Vec3 destination, float startTime, float endTime,
                                  bool translateObject) {
    mTranslations.push_back(ActionTranslation{destination, startTime, endTime, translateObject});
}

// Null stores an empty handle, which marks the action as one without a resolved performer.
void EntityAction::SetActorBrain(ActorBrain* brain) {
    mActorBrain = brain ? brain->GetHandle<ActorBrain>() : Engine::Handle<ActorBrain>{};
}

void EntityAction::SetBehaviorActorBrain(ActorBrain* brain) {
    mBehaviorActorBrain = brain ? brain->GetHandle<ActorBrain>() : Engine::Handle<ActorBrain>{};
}

// Overwrites all seven references at once; a null argument clears what was there, so a caller that
// wants to keep a reference has to pass it in again.
void EntityAction::SetRuntimeReferences(ActorBrain* actorBrain, EntityAnimation* objectAnim,
                                        EntityAnimation* objectNextAnim, EntityAnimation* actorAnim,
                                        EntityAnimation* actorNextAnim, ActorBrain* behaviorActorBrain,
                                        EntityActionHandler* handler) {
    SetActorBrain(actorBrain);
    mObjectAnim = objectAnim;
    mObjectNextAnim = objectNextAnim;
    mActorAnim = actorAnim;
    mActorNextAnim = actorNextAnim;
    SetBehaviorActorBrain(behaviorActorBrain);
    mHandler = handler;
}

float EntityAction::AnimationLength() const {
    // -1 stands for "no animation" and not for a length. The two follow-up animations don't count
    // towards the result.
    if (!mObjectAnim && !mActorAnim) return -1;
    if (!mObjectAnim) return mActorAnim->Length();
    if (!mActorAnim) return mObjectAnim->Length();
    return EntityAnimation::GetLongestAnimLength(mObjectAnim, mActorAnim);
}

std::string EntityAction::CreateActorActionName(std::string_view actorName, std::string_view actionName) {
    if (actorName.empty()) return std::string(actionName);
    return fmt::format("{0}_{1}", actorName, actionName);
}

// --- handler

GameEntity* EntityActionHandler::Entity() const {
    // The node is searched only while the handle is empty, so an authored entity takes precedence.
    // The handle is mutable so that this const getter can keep what it found.
    if (!mEntity) {
        if (auto* entity = GetNode().GetComponent<GameEntity>()) mEntity = entity->GetHandle<GameEntity>();
    }
    return mEntity.Get();
}

void EntityActionHandler::OnCreated() {
    // Called only for its side effect of filling mEntity.
    Entity();
    for (auto& action : mActions) {
        // Only the handler is known at this point; brains and animations stay null until
        // SetRuntimeReferencesForActions runs at the start.
        if (action) action->SetRuntimeReferences(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, this);
    }
}

EntityAction* EntityActionHandler::GetActionByName(std::string_view actionName) const {
    for (auto& action : mActions) {
        // Unnamed actions are passed over, and among equal names the first in the list wins,
        // whoever performs it.
        if (action && !action->Name().empty() && Engine::NameEquals(action->Name(), actionName))
            return action.get();
    }
    return nullptr;
}

EntityAction* EntityActionHandler::GetActionByNameForActor(std::string_view actionName,
                                                           const ActorBrain* brain) const {
    for (auto& action : mActions) {
        // Compares the resolved brain and not the actor's name. Until references are resolved, or
        // where a name led to no brain, an action that names an actor therefore also matches a
        // null brain.
        if (action && !action->Name().empty() && action->GetActorBrain() == brain &&
            Engine::NameEquals(action->Name(), actionName))
            return action.get();
    }
    return nullptr;
}

EntityAction* EntityActionHandler::GetActionByObjectAnimName(std::string_view animName) const {
    for (auto& action : mActions) {
        if (action && Engine::NameEquals(action->ObjectAnimName(), animName)) return action.get();
    }
    return nullptr;
}

void EntityActionHandler::Add(ActionPtr action) {
    if (!action) return;
    // Brains decide only when both actions have one; otherwise the actor names do. Adding "open"
    // for "neighbor" thus removes an earlier "open" for "neighbor" but keeps the "open" for
    // "jasko". Null entries are left in place.
    std::erase_if(mActions, [&](const ActionPtr& existing) {
        // Before the level runs no brain is resolved: the performers' names tell them apart.
        bool samePerformer = existing && existing->GetActorBrain() && action->GetActorBrain()
                                 ? existing->GetActorBrain() == action->GetActorBrain()
                                 : existing && Engine::NameEquals(existing->ActorName(), action->ActorName());
        return samePerformer && Engine::NameEquals(existing->Name(), action->Name());
    });
    // Hands the action its own references back, so that only the handler changes. Animation names
    // are not looked up here: an action added after the start needs its references set beforehand
    // or another SetRuntimeReferencesForActions. This must come before the move below, which
    // empties the pointer.
    action->SetRuntimeReferences(action->GetActorBrain(), action->ObjectAnim(), action->ObjectNextAnim(),
                                 action->ActorAnim(), action->ActorNextAnim(), action->BehaviorActorBrain(),
                                 this);
    mActions.push_back(std::move(action));
}

LevelTrick* EntityActionHandler::GetFirstTrickForAction(EntityAction& action) {
    for (auto& trick : action.TrickAssets()) {
        // Dummy tricks and empty entries are skipped, so an action with nothing else yields null.
        if (trick && !trick->IsDummy()) return trick.get();
    }
    return nullptr;
}

void EntityActionHandler::SetRuntimeReferencesForActions() {
    GameEntity* entity = Entity();
    LogicController* logic = LogicController::Instance();
    // Leaves the present references untouched when there is no entity, controller or level to
    // resolve against.
    if (!entity || !logic || !logic->CurrentLevel()) return;
    // Checks the animation set before asking for a record, so an owner without one yields null, as
    // does an empty name.
    auto find = [](GameEntity* owner, const std::string& name) -> EntityAnimation* {
        if (!owner || name.empty() || !owner->AnimSet()) return nullptr;
        return owner->GetAnimByName(name);
    };
    for (auto& action : mActions) {
        if (!action) continue;
        Actor* actor = action->ActorName().empty() ? nullptr : logic->GetActorByName(action->ActorName());
        ActorBrain* actorBrain = actor ? actor->GetNode().GetComponent<ActorBrain>() : nullptr;
        ActorBrain* behaviorBrain = action->BehaviorActorName().empty()
                                        ? nullptr
                                        : logic->GetActorBrainByName(action->BehaviorActorName());
        // Object animations come from this entity's set and actor animations from the performer's.
        // Names that lead nowhere give null, and references set by hand earlier are replaced as
        // well.
        action->SetRuntimeReferences(actorBrain, find(entity, action->ObjectAnimName()),
                                     find(entity, action->ObjectNextAnimName()),
                                     find(actor, action->ActorAnimName()),
                                     find(actor, action->ActorNextAnimName()), behaviorBrain, this);
    }
}

bool EntityActionHandler::HasActorAction(const IActorBrain* actorBrain, std::string_view actionName) const {
    return GetActionForActor(actionName, actorBrain) != nullptr;
}

IEntityAction* EntityActionHandler::GetActionForActor(std::string_view actionName,
                                                      const IActorBrain* actorBrain) const {
    // The cast gives null for a null brain and for one that isn't an ActorBrain; the search is
    // then for an action without a performer.
    return GetActionByNameForActor(actionName, dynamic_cast<const ActorBrain*>(actorBrain));
}

EntityActionHandler* EntityActionHandler::Of(const GameEntity* entity) {
    return entity ? entity->GetNode().GetComponent<EntityActionHandler>() : nullptr;
}

EntityAction* EntityActionHandler::ActionFor(const GameEntity* entity, std::string_view actionName,
                                             const ActorBrain* brain) {
    EntityActionHandler* handler = Of(entity);
    return handler ? handler->GetActionByNameForActor(actionName, brain) : nullptr;
}

EntityAction* EntityActionHandler::ActionOf(const GameEntity* entity, std::string_view actionName) {
    EntityActionHandler* handler = Of(entity);
    return handler ? handler->GetActionByName(actionName) : nullptr;
}

}  // namespace Brakk::Game::Logic
