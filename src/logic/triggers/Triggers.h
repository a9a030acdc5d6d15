#pragma once
// Behaviour triggers: what makes the characters react to the world without an order from the player. A
// brain carries authored trigger assets (a behaviour name, the objects watched, the actor tested and the
// condition); when the level has been initialised the level's TriggerHandler turns them into run-time
// triggers, probes them at the start of every logic tick, queues those that fired, and offers each queued
// trigger to its brain as a command until the brain takes it. Game code causes triggers directly too
// ("won", "run", the behaviours of actions and callbacks).

#include "core/ExtendedSO.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game {
class GameEntity;
class ITriggerSubject;
class LevelRoom;
class LevelRoot;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class ActorBrain;

enum class TriggerFlag : std::uint32_t {
    Never = 0,
    NearObject = 1,
    InSameRoom = 2,
    InSameHouse = 4,
    Always = 8
};
constexpr TriggerFlag operator|(TriggerFlag a, TriggerFlag b) {
    return static_cast<TriggerFlag>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
// Any bit of `flag` is set.
constexpr bool HasAnyFlag(TriggerFlag flags, TriggerFlag flag) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(flag)) != 0;
}

class TriggerBase : public Core::ExtendedSOOf<TriggerBase> {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("behavior", &TriggerBase::mBehaviorName);
        f.Field("actionActor", &TriggerBase::mActionActorName);
        f.Field("repeating", &TriggerBase::mIsRepeating);
        f.Field("flags", &TriggerBase::mFlags);
    }
    TriggerBase& Initialize(std::string behavior, std::string actionActor, TriggerFlag flags, bool repeat);
    const std::string& BehaviorName() const { return mBehaviorName; }
    // Empty: the owner itself.
    const std::string& ActionActorName() const { return mActionActorName; }
    bool IsRepeating() const { return mIsRepeating; }
    TriggerFlag Flags() const { return mFlags; }
    bool GetFlag(TriggerFlag flag) const { return HasAnyFlag(mFlags, flag); }
    bool IsActive() const { return mIsActive; }
    void SetIsActive(bool active) { mIsActive = active; }

  protected:
    std::string mBehaviorName = "<UnnamedBehavior>";
    std::string mActionActorName;
    bool mIsRepeating = false;
    TriggerFlag mFlags = TriggerFlag::Never;
    bool mIsActive = false;
};

class ObjectTrigger : public Core::ExtendedSOOf<ObjectTrigger, TriggerBase> {
  public:
    template <class F>
    static void Reflect(F& f) {
        TriggerBase::Reflect(f);
        f.Field("objects", &ObjectTrigger::mTriggerObjectNames);
    }
    // Appends the object name unless present (ignoring case).
    ObjectTrigger& Initialize(std::string behavior, std::string actionActor, TriggerFlag flags, bool repeat,
                              std::string triggerWorldObject);
    const std::vector<std::string>& TriggerObjectNames() const { return mTriggerObjectNames; }
    bool HasMultiTriggerObjects() const { return mTriggerObjectNames.size() > 1; }

  private:
    std::vector<std::string> mTriggerObjectNames;
};

// Made from noise levels; such triggers never fire.
class NoiseTrigger : public Core::ExtendedSOOf<NoiseTrigger, TriggerBase> {
  public:
    template <class F>
    static void Reflect(F& f) {
        TriggerBase::Reflect(f);
        f.Field("noiseLevel", &NoiseTrigger::mNoiseLevel);
    }
    NoiseTrigger& Initialize(std::string behavior, std::string actionActor, TriggerFlag flags, bool repeat,
                             int noise);
    int NoiseLevel() const { return mNoiseLevel; }

  private:
    int mNoiseLevel = 0;
};

// A trigger of the running level: who receives its command, whose actor is tested, about what.
class RuntimeTrigger {
  public:
    RuntimeTrigger(ActorBrain* owner, std::string behavior, TriggerFlag flags, ActorBrain* actionActor,
                   ITriggerSubject* subject = nullptr, int noiseLevel = 0);

    const std::string& BehaviorName() const { return mBehaviorName; }
    ActorBrain* Owner() const { return mOwner.Get(); }
    ActorBrain* ActionActor() const { return mActionActor.Get(); }
    void ClearActionActor() { mActionActor.Reset(); }
    ITriggerSubject* Subject() const;
    TriggerFlag Flags() const { return mFlags; }
    bool GetFlag(TriggerFlag flag) const { return HasAnyFlag(mFlags, flag); }
    int NoiseLevel() const { return mNoiseLevel; }
    bool IsActive() const { return mIsActive; }
    void SetIsActive(bool active) { mIsActive = active; }
    bool IsRepeating() const { return mIsRepeating; }
    void SetIsRepeating(bool repeating) { mIsRepeating = repeating; }
    bool IsSame(const RuntimeTrigger& other) const;

  private:
    std::string mBehaviorName;
    Engine::Handle<ActorBrain> mOwner;
    Engine::Handle<ActorBrain> mActionActor;
    // A subject is an entity or a room, both components: held by handle so that a destroyed one reads as
    // none.
    Engine::Handle<Engine::Component> mSubject;
    int mNoiseLevel = 0;
    TriggerFlag mFlags;
    bool mIsActive = false;
    bool mIsRepeating = false;
};

using TriggerPtr = std::shared_ptr<RuntimeTrigger>;

class TriggerHandler : public Engine::Component {
  public:
    static constexpr float TriggerDistanceThreshold = 0.3f;

    template <class F>
    static void Reflect(F& f) {
        f.Field("handleLegacyNoiseTriggers", &TriggerHandler::mHandleLegacyNoiseTriggers);
    }

    // Queued; delivered at the next poll.
    void CauseTrigger(std::string_view triggerName, ActorBrain* target, ITriggerSubject* source);
    // Once per logic tick.
    void PollTriggers(bool ignoreFightingActors);
    ITriggerSubject* MostRecentTriggeredSubject() const;

    void CreateRuntimeTriggersForLevel(LevelRoot* level);
    std::vector<TriggerPtr> CreateRuntimeTriggersForActor(ActorBrain* brain);
    void ClearRuntimeTriggers() { mRuntimeTriggers.clear(); }
    bool IsSameAlreadyInList(const RuntimeTrigger& trigger) const;
    static void RemoveAndAdd(std::vector<TriggerPtr>& list, const TriggerPtr& trigger);

    const std::vector<TriggerPtr>& RuntimeTriggers() const { return mRuntimeTriggers; }
    const std::vector<TriggerPtr>& QueuedTriggers() const { return mTriggersToHandle; }

    static bool ProbeTrigger(ActorBrain* actionActor, ITriggerSubject* subject, TriggerFlag conditions);

  protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

  private:
    void OnLevelWasInitialized(LevelRoot* level) { CreateRuntimeTriggersForLevel(level); }

    bool mHandleLegacyNoiseTriggers = true;
    std::vector<TriggerPtr> mRuntimeTriggers;
    std::vector<TriggerPtr> mTriggersToHandle;
    Engine::Handle<Engine::Component> mMostRecentTriggeredSubject;
    Engine::Handle<ActorBrain> mPlayerBrain;
    bool mSubscribed = false;
};

}  // namespace Brakk::Game::Logic

namespace Brakk::Engine {
template <>
struct EnumNames<Game::Logic::TriggerFlag> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using Game::Logic::TriggerFlag;
        return std::to_array<std::pair<std::string_view, TriggerFlag>>(
            {{"Never", TriggerFlag::Never},
             {"NearObject", TriggerFlag::NearObject},
             {"InSameRoom", TriggerFlag::InSameRoom},
             {"InSameHouse", TriggerFlag::InSameHouse},
             {"Always", TriggerFlag::Always}});
    }
};
}  // namespace Brakk::Engine

namespace Brakk::Engine {
// A trigger's conditions are written in content as a name, a list of names or a number.
template <>
struct FieldCodec<Game::Logic::TriggerFlag> {
    static bool Read(Game::Logic::TriggerFlag& out, const Value& v, ReadContext& ctx);
    static void Copy(const Game::Logic::TriggerFlag& from, Game::Logic::TriggerFlag& to, const CopyContext&) {
        to = from;
    }
};
}  // namespace Brakk::Engine
