#pragma once
// An actor's movement controller: one speed record per move type, the direction animation sets built
// from the actor's animation set, and the active move type, facing and move vector that the logic's
// brains and jobs read. The neighbour's controller adds six carrying and special move types; the
// player's adds start, fast-sneak and stair sets and direct control, in which the stick moves the player
// through a gravity-free rigid body at each physics step. ActorCollisionHandler watches an actor's
// contacts with hot regions and switches the actors' collisions with room walls.

#include "world/movement/MoveTypes.h"
#include "world/movement/MovementAnimSet.h"

#include "world/DataCodecs.h"

#include "engine/base/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Brakk::Game {

class Actor;
class EntityAnimSet;
class GameEntity;
class RegionHandler;

struct MoveSpeed {
    // A record named "ZeroSpeed" with every number 0.
    static const MoveSpeed Zero;

    MoveSpeed() = default;
    MoveSpeed(std::string name, Engine::Vec2 normal, Engine::Vec2 start, int noiseLevel, float duration)
        : name(std::move(name)), Start(start), Normal(normal), NoiseLevel(noiseLevel), Duration(duration) {}
    // A copy of `source`, or of Zero without one.
    static MoveSpeed CopyOf(const MoveSpeed* source) { return source ? *source : Zero; }

    template <class F>
    static void Reflect(F& f) {
        f.Field("name", &MoveSpeed::name);
        f.Field("start", &MoveSpeed::Start);
        f.Field("normal", &MoveSpeed::Normal);
        f.Field("noiseLevel", &MoveSpeed::NoiseLevel);
        f.Field("duration", &MoveSpeed::Duration);
    }

    std::string name;
    // Stored; the logic does not read it.
    Engine::Vec2 Start{0, 0};
    // World units a second along x and along y.
    Engine::Vec2 Normal{0, 0};
    // The noise an actor makes moving this way.
    int NoiseLevel = 0;
    // Seconds of one walk cycle.
    float Duration = 0;
};

// Move type to speed, as authored per actor ("Walk: {normal: [2.4, 1.2], ...}").
using MoveSpeedDictionary = Core::SerializableDictionaryEx<MoveType, MoveSpeed>;

class ActorMovementBase : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("isPlayerControlled", &ActorMovementBase::mIsPlayerControlled);
        f.Field("moveSpeeds", &ActorMovementBase::mMoveSpeeds);
    }

    Actor* GetActor() const { return mActor.Get(); }

    bool HasAnimSet(MoveType moveType) { return GetAnimSet(moveType) != nullptr; }
    bool HasMoveType(MoveType moveType) const { return mMoveSpeeds.ContainsKey(moveType); }
    virtual MovementAnimSet* GetAnimSet(MoveType moveType);
    virtual void ClearAnimSets();
    virtual void FillAnimSets(const EntityAnimSet* fullSet, bool keepExisting);

    MoveType GetActiveMoveType() const { return mActiveMoveType; }
    // Undefined changes nothing (true); a type without direction set answers false and changes nothing.
    virtual bool SetActiveMoveType(MoveType moveType, bool silent = false);
    // None (logged unless `quiet`) without a record.
    const MoveSpeed* GetMoveSpeed(MoveType moveType, bool quiet = false) const;
    const MoveSpeed* ActiveMoveSpeed() const { return mActiveMoveSpeed ? &*mActiveMoveSpeed : nullptr; }
    void AddMoveSpeed(MoveType newMoveType, MoveSpeed speed) {
        mMoveSpeeds.Set(newMoveType, std::move(speed));
    }
    void ClearMoveSpeed() { mMoveSpeeds.Clear(); }

    Engine::Vec2 Facing() const { return mFacing; }
    Engine::Vec2 CurrentMoveVector() const { return mMoveVector; }
    // The body's velocity under direct control, else the move vector times the active speed.
    Engine::Vec2 CurrentVelocity() const;
    virtual MoveDir GetActiveMoveDir() const;
    void SetActiveMoveDir(MoveDir dir);
    void SetVelocityZero();

    virtual bool IsDirectMoveActive() const { return false; }
    virtual void SetIsDirectMoveActive(bool /*active*/) {}
    bool IsPlayerControlled() const { return mIsPlayerControlled; }
    // At most one controller claims player control: claiming it releases every other.
    void SetIsPlayerControlled(bool controlled);

    Engine::RigidBody2D* RigidBody() const { return mRigidBody.Get(); }
    // A gravity-free body for the actor, when it has none yet; none otherwise.
    static Engine::RigidBody2D* AddRigidBody(Actor* actor);

  protected:
    void OnCreated() override;
    void OnDisabled() override;

    // The direction sets this controller holds, in the order they are built.
    virtual std::vector<std::pair<MoveType, std::shared_ptr<MovementAnimSet>*>> Sets();
    MovementAnimSet* SetOf(MoveType type);
    // The creation steps shared by every controller; false when the actor is missing.
    bool Prepare();

    bool mIsPlayerControlled = false;
    MoveSpeedDictionary mMoveSpeeds;
    std::shared_ptr<MovementAnimSet> idleSet, sneakSet, walkSet, runSet;
    Engine::Handle<Actor> mActor;
    Engine::Vec2 mMoveVector{0, 0};
    MoveType mActiveMoveType = MoveType::Undefined;
    std::optional<MoveSpeed> mActiveMoveSpeed;
    Engine::Vec2 mFacing{0, -1};
    std::vector<Engine::Handle<ActorMovementBase>> otherActorMoveHandlers;
    Engine::Handle<Engine::RigidBody2D> mRigidBody;
    Engine::Handle<Engine::CapsuleCollider2D> mMoveCollider;
};

class NeighborMovement : public ActorMovementBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        ActorMovementBase::Reflect(f);
    }
    // The six special types from their own sets, any other than the base's four falls back to walking.
    MovementAnimSet* GetAnimSet(MoveType moveType) override;

  protected:
    void OnCreated() override;
    std::vector<std::pair<MoveType, std::shared_ptr<MovementAnimSet>*>> Sets() override;

  private:
    std::shared_ptr<MovementAnimSet> runToToiletSet, skatingSet, bowlingBallSet, carryPieSet, carrySkiSet,
        carryFifiSet;
};

class JaskoMovement : public ActorMovementBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        ActorMovementBase::Reflect(f);
    }

    MovementAnimSet* GetAnimSet(MoveType moveType) override;
    bool IsDirectMoveActive() const override { return mIsDirectMoveActive; }
    // The move collider is on and the body simulated exactly while direct control is on.
    void SetIsDirectMoveActive(bool active) override;
    bool ShouldSneak() const { return mShouldSneak; }
    void SetShouldSneak(bool sneak) { mShouldSneak = sneak; }
    // The stick's vector (the level logic hands it on each move or stand input).
    void UpdateDirectMoveVector(Engine::Vec2 newValue);

  protected:
    void OnCreated() override;
    void OnPhysicsStep() override;
    std::vector<std::pair<MoveType, std::shared_ptr<MovementAnimSet>*>> Sets() override;

  private:
    std::shared_ptr<MovementAnimSet> startSet, sneakFastSet, stairSet;
    bool mIsDirectMoveActive = false;
    bool mShouldSneak = false;
};

class ActorCollisionHandler : public Engine::Component, public Engine::ContactReceiver2D {
  public:
    template <class F>
    static void Reflect(F&) {}

    Engine::Event<ActorCollisionHandler*, RegionHandler*> OnHotRegionEnter;
    Engine::Event<ActorCollisionHandler*, RegionHandler*> OnHotRegionExit;

    Actor* GetActor() const { return mActor.Get(); }
    RegionHandler* TriggeredRegion() const;
    // Whether the handler's layer meets the "RoomBounds" layer: a setting shared by every object on them.
    bool CollideWithRoomBounds() const;
    void SetCollideWithRoomBounds(bool collide);
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

  private:
    void OnHiddenStateChanged(GameEntity* entity);

    Engine::Handle<Actor> mActor;
    Engine::Handle<RegionHandler> mTriggeredRegion;
    int mRoomBoundsLayer = -1;
    bool mListening = false;
};

}  // namespace Brakk::Game

namespace Brakk::Engine {

template <>
struct EnumNames<Game::MoveType> {
    static constexpr bool kDefined = true;
    static std::vector<std::pair<std::string_view, Game::MoveType>> Get();
};

}  // namespace Brakk::Engine
