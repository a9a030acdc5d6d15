#pragma once
// A named piece of acting that an actor performs on an entity (open the fridge, enter the door, fall into
// the trick): the animations of actor and object, the time it takes, whether a progress bar shows, the
// tricks it scores, the movements meanwhile and the behaviour that a character's brain is told of
// afterwards. An entity's actions sit in its EntityActionHandler, through which the entity's own lookups
// go; the run-time references (brains and animation records) are resolved when the level starts.

#include "logic/score/LevelTrick.h"

#include "world/WorldInterfaces.h"
#include "world/entities/EntityKinds.h"

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game {
class EntityAnimation;
}

namespace Brakk::Game::Logic {

class ActorBrain;
class EntityAction;
class EntityActionHandler;

// A movement during an action: the moved entity travels by `destination` (x and y) between the two times.
struct ActionTranslation {
    template <class F>
    static void Reflect(F& f) {
        f.Field("destination", &ActionTranslation::destination);
        f.Field("startTime", &ActionTranslation::startTime);
        f.Field("endTime", &ActionTranslation::endTime);
        f.Field("translateObject", &ActionTranslation::translateObject);
    }
    // Logic ticks of the running level.
    int StartTick() const;
    int EndTick() const;

    Engine::Vec3 destination{0, 0, 0};
    float startTime = 0;  // seconds after the action's start
    float endTime = 0;
    // True moves the target entity, false the acting actor.
    bool translateObject = true;
};

class EntityAction : public IEntityAction {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("actionName", &EntityAction::mActionName);
        f.Field("noiseLevel", &EntityAction::mNoiseLevel);
        f.Field("duration", &EntityAction::mDuration);
        f.Field("showProgress", &EntityAction::mShowProgress);
        f.Field("objectAnim", &EntityAction::mObjectAnimName);
        f.Field("objectNextAnim", &EntityAction::mObjectNextAnimName);
        f.Field("actor", &EntityAction::mActorName);
        f.Field("actorAnim", &EntityAction::mActorAnimName);
        f.Field("actorNextAnim", &EntityAction::mActorNextAnimName);
        f.Field("behavior", &EntityAction::mBehaviorName);
        f.Field("behaviorActor", &EntityAction::mBehaviorActorName);
        f.Field("triggerAlways", &EntityAction::mTriggerAlways);
        f.Field("tricks", &EntityAction::mTrickAssets);
        f.Field("translations", &EntityAction::mTranslations);
    }

    EntityAction() = default;
    explicit EntityAction(std::string actionName) : mActionName(std::move(actionName)) {}
    EntityAction(std::string actionName, std::string actorName, std::string objectAnimName,
                 std::string actorAnimName, std::string objectNextAnimName, std::string actorNextAnimName,
                 std::string behaviorName, std::string behaviorActorName, bool triggerAlways, float duration,
                 int noiseLevel);

    std::string ActionName() const override { return mActionName; }
    const std::string& Name() const { return mActionName; }
    int NoiseLevel() const { return mNoiseLevel; }
    void SetNoiseLevel(int level) { mNoiseLevel = level; }
    // Seconds; negative: as long as the longer of its animations.
    float Duration() const { return mDuration; }
    void SetDuration(float seconds) { mDuration = seconds; }
    bool ShowProgress() const { return mShowProgress; }
    void SetShowProgress(bool show) { mShowProgress = show; }
    const std::string& ObjectAnimName() const { return mObjectAnimName; }
    const std::string& ObjectNextAnimName() const { return mObjectNextAnimName; }
    const std::string& ActorName() const { return mActorName; }
    const std::string& ActorAnimName() const { return mActorAnimName; }
    const std::string& ActorNextAnimName() const { return mActorNextAnimName; }
    const std::string& BehaviorName() const { return mBehaviorName; }
    const std::string& BehaviorActorName() const { return mBehaviorActorName; }
    bool TriggerAlways() const { return mTriggerAlways; }
    void SetTriggerAlways(bool always) { mTriggerAlways = always; }
    std::vector<std::shared_ptr<LevelTrick>>& TrickAssets() { return mTrickAssets; }
    const std::vector<ActionTranslation>& Translations() const { return mTranslations; }
    void AddTranslation(const ActionTranslation& translation) { mTranslations.push_back(translation); }
    void AddTranslation(Engine::Vec3 destination, float startTime, float endTime, bool translateObject);
    void ClearTranslations() { mTranslations.clear(); }

    // --- run-time references
    ActorBrain* GetActorBrain() const { return mActorBrain.Get(); }
    ActorBrain* BehaviorActorBrain() const { return mBehaviorActorBrain.Get(); }
    EntityAnimation* ObjectAnim() const { return mObjectAnim; }
    EntityAnimation* ObjectNextAnim() const { return mObjectNextAnim; }
    EntityAnimation* ActorAnim() const { return mActorAnim; }
    EntityAnimation* ActorNextAnim() const { return mActorNextAnim; }
    EntityActionHandler* Handler() const { return mHandler; }
    void SetActorBrain(ActorBrain* brain);
    void SetBehaviorActorBrain(ActorBrain* brain);
    void SetObjectAnim(EntityAnimation* anim) { mObjectAnim = anim; }
    void SetObjectNextAnim(EntityAnimation* anim) { mObjectNextAnim = anim; }
    void SetActorAnim(EntityAnimation* anim) { mActorAnim = anim; }
    void SetActorNextAnim(EntityAnimation* anim) { mActorNextAnim = anim; }
    void SetRuntimeReferences(ActorBrain* actorBrain, EntityAnimation* objectAnim,
                              EntityAnimation* objectNextAnim, EntityAnimation* actorAnim,
                              EntityAnimation* actorNextAnim, ActorBrain* behaviorActorBrain,
                              EntityActionHandler* handler);

    // Seconds: the longer of the object and actor animations; -1 without either.
    float AnimationLength() const;
    // "neighbor_leave", or the action name alone for no actor.
    static std::string CreateActorActionName(std::string_view actorName, std::string_view actionName);

  private:
    std::string mActionName;
    int mNoiseLevel = 0;
    float mDuration = -1;
    bool mShowProgress = false;
    std::string mObjectAnimName;
    std::string mObjectNextAnimName;
    std::string mActorName;
    std::string mActorAnimName;
    std::string mActorNextAnimName;
    std::string mBehaviorName;
    std::string mBehaviorActorName;
    bool mTriggerAlways = false;
    std::vector<std::shared_ptr<LevelTrick>> mTrickAssets;
    std::vector<ActionTranslation> mTranslations;

    Engine::Handle<ActorBrain> mActorBrain;
    Engine::Handle<ActorBrain> mBehaviorActorBrain;
    // Records of the entities' own animation sets; they live as long as those entities.
    EntityAnimation* mObjectAnim = nullptr;
    EntityAnimation* mObjectNextAnim = nullptr;
    EntityAnimation* mActorAnim = nullptr;
    EntityAnimation* mActorNextAnim = nullptr;
    EntityActionHandler* mHandler = nullptr;
};

using ActionPtr = std::shared_ptr<EntityAction>;

class EntityActionHandler : public Engine::Component, public IEntityActionHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("actions", &EntityActionHandler::mActions);
        f.Field("entity", &EntityActionHandler::mEntity);
    }

    const std::vector<ActionPtr>& Actions() const { return mActions; }
    int ActionCount() const { return static_cast<int>(mActions.size()); }
    // The authored entity, else the one on the same node (also before the handler was ever created).
    GameEntity* Entity() const;

    EntityAction* GetActionByName(std::string_view actionName) const;
    // The action of that name whose actor is the brain (none: an action without actor).
    EntityAction* GetActionByNameForActor(std::string_view actionName, const ActorBrain* brain) const;
    EntityAction* GetActionByObjectAnimName(std::string_view animName) const;
    // Replaces an action of the same name for the same actor brain, at the end.
    void Add(ActionPtr action);
    void Clear() { mActions.clear(); }
    static LevelTrick* GetFirstTrickForAction(EntityAction& action);
    // Resolves brains and animation records; needs a running level with registered actors.
    void SetRuntimeReferencesForActions();

    // --- the world's face
    bool HasActions() const override { return !mActions.empty(); }
    bool HasAction(std::string_view actionName) const override { return GetActionByName(actionName); }
    bool HasActorAction(const IActorBrain* actorBrain, std::string_view actionName) const override;
    IEntityAction* GetAction(std::string_view actionName) const override {
        return GetActionByName(actionName);
    }
    IEntityAction* GetActionForActor(std::string_view actionName,
                                     const IActorBrain* actorBrain) const override;
    IEntityAction* GetActionByObjectAnim(std::string_view animName) const override {
        return GetActionByObjectAnimName(animName);
    }

    // The handler of an entity, or none.
    static EntityActionHandler* Of(const GameEntity* entity);
    // The entity's action of that name for the brain (none: an action without actor), or none.
    static EntityAction* ActionFor(const GameEntity* entity, std::string_view actionName,
                                   const ActorBrain* brain);
    static EntityAction* ActionOf(const GameEntity* entity, std::string_view actionName);

  protected:
    void OnCreated() override;
    void OnStarted() override { SetRuntimeReferencesForActions(); }
    void OnDestroyed() override { mActions.clear(); }

  private:
    std::vector<ActionPtr> mActions;
    mutable Engine::Handle<GameEntity> mEntity;
};

}  // namespace Brakk::Game::Logic

namespace Brakk::Engine {

// An entity's actions are written in content as maps inside its handler and owned by it: a copy of the
// handler copies their authored fields, and the copy resolves its own run-time references when started.
template <>
struct FieldCodec<Game::Logic::ActionPtr> {
    static bool Read(Game::Logic::ActionPtr& out, const Value& v, ReadContext& ctx) {
        if (v.IsNull()) {
            out.reset();
            return true;
        }
        out = std::make_shared<Game::Logic::EntityAction>();
        return FieldCodec<Game::Logic::EntityAction>::Read(*out, v, ctx);
    }
    static void Copy(const Game::Logic::ActionPtr& from, Game::Logic::ActionPtr& to, const CopyContext& ctx) {
        if (!from) {
            to.reset();
            return;
        }
        to = std::make_shared<Game::Logic::EntityAction>();
        FieldCodec<Game::Logic::EntityAction>::Copy(*from, *to, ctx);
    }
};

}  // namespace Brakk::Engine
