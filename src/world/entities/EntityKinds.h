#pragma once
// The concrete kinds of entity: characters (Actor), usable objects and containers (Item), a room's floor
// (Floor), doors and stairs (Portal) and objects of no particular kind (UnknownEntity).

#include "world/entities/GameEntity.h"

#include <string_view>
#include <vector>

namespace Brakk::Game {

class ActorMovementBase;

// What the world asks of an actor's brain; the logic's ActorBrain implements it.
class IActorBrain {
  public:
    virtual ~IActorBrain() = default;
    virtual bool IsJasko() const = 0;
    virtual bool IsNeighbor() const = 0;
    virtual bool IsMother() const = 0;
    virtual bool IsMirelle() const = 0;
    // Whether the character may be steered directly (by stick or keys).
    virtual bool AllowsDirectMovement() const = 0;
};

class Actor : public GameEntity {
  public:
    static constexpr std::string_view ActorsLayerName = "Actors";
    static constexpr std::string_view PlayerActorLayerName = "PlayerActor";

    template <class F>
    static void Reflect(F& f) {
        GameEntity::Reflect(f);
        f.Field("ignoreInPathFinding", &Actor::mIgnoreInPathFinding);
        f.Field("ignoreInNoiseManager", &Actor::mIgnoreInNoiseManager);
    }

    // The brain on the actor's node, or none.
    IActorBrain* Brain() const;
    bool HasBrain() const { return Brain() != nullptr; }
    // The movement controller on the actor's node, or none.
    ActorMovementBase* MoveController() const;
    bool IsInHideOut() const;
    bool IsNoiseBlocked() const;
    bool IgnoreInPathFinding() const { return mIgnoreInPathFinding; }
    void SetIgnoreInPathFinding(bool ignore) { mIgnoreInPathFinding = ignore; }
    bool IgnoreInNoiseManager() const { return mIgnoreInNoiseManager; }
    void SetIgnoreInNoiseManager(bool ignore) { mIgnoreInNoiseManager = ignore; }

    std::optional<std::string> GetActionName(bool) const override { return std::nullopt; }

  protected:
    void OnCreated() override;

  private:
    bool mIgnoreInPathFinding = false;
    bool mIgnoreInNoiseManager = false;
    mutable Engine::Handle<Engine::Component> mBrain;
    mutable Engine::Handle<ActorMovementBase> mMoveCtrl;
};

class Item : public GameEntity {
  public:
    template <class F>
    static void Reflect(F& f) {
        GameEntity::Reflect(f);
    }
    std::optional<std::string> GetActionName(bool isInvItemSelected) const override;

  protected:
    void OnCreated() override;
};

class Floor : public Item {
  public:
    static constexpr std::string_view GenericFloorName = "floor";

    template <class F>
    static void Reflect(F& f) {
        Item::Reflect(f);
        f.Field("adjustWorldObjectName", &Floor::mAdjustWorldObjectName);
    }
    bool IsFloor() const override { return true; }
    std::optional<std::string> GetActionName(bool isInvItemSelected) const override;
    // Names the floor after its room: "kitchen/floor".
    void FixWorldObjectName();

  protected:
    void OnCreated() override;

  private:
    bool mAdjustWorldObjectName = true;
};

class Portal : public GameEntity {
  public:
    template <class F>
    static void Reflect(F& f) {
        GameEntity::Reflect(f);
        f.Field("targetPortalName", &Portal::mTargetPortalName);
        f.Field("targetPortal", &Portal::mTargetPortal);
        f.Field("cost", &Portal::mCost);
        f.Field("allowDirectMove", &Portal::mAllowDirectMove);
    }

    const std::string& TargetPortalName() const { return mTargetPortalName; }
    void SetTargetPortalName(std::string name) { mTargetPortalName = std::move(name); }
    Portal* TargetPortal() const { return mTargetPortal.Get(); }
    void SetTargetPortal(Portal* portal);
    int Cost() const { return mCost; }
    void SetCost(int cost) { mCost = cost; }
    bool AllowDirectMove() const { return mAllowDirectMove; }
    LevelRoom* TargetRoom() const;

    void LockTwoWays();
    void UnlockTwoWays();
    // Moves each named actor's out and plain anchors onto its in anchor (or the plain onto the out).
    void AlignAnchors(const std::vector<std::string>& actorNames);
    void AlignAnchorsForAllActors();

    std::optional<std::string> GetActionName(bool isInvItemSelected) const override;

  protected:
    void OnCreated() override;

  private:
    std::string mTargetPortalName = "<UnnamedPortal>";
    Engine::Handle<Portal> mTargetPortal;
    int mCost = 1000;
    bool mAllowDirectMove = false;
};

class UnknownEntity : public GameEntity {
  public:
    template <class F>
    static void Reflect(F& f) {
        GameEntity::Reflect(f);
    }
    std::optional<std::string> GetActionName(bool) const override { return std::nullopt; }

  protected:
    void OnCreated() override;
};

// Two authored entity references without behaviour.
class ToggleHandler : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("defaultEntity", &ToggleHandler::mDefaultEntity);
        f.Field("toggledEntity", &ToggleHandler::mToggledEntity);
    }

  private:
    Engine::Handle<GameEntity> mDefaultEntity;
    Engine::Handle<GameEntity> mToggledEntity;
};

}  // namespace Brakk::Game
