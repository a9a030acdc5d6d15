#pragma once
// The component that every interactive object of a level carries: characters, usable objects,
// containers, hideouts, doors and stairs, room floors and the level exit. It gives the object its logic
// name, object class and flags, its hidden, locked and focused states, and reaches what is attached to
// it: animation set, description, inventory and anchors. It knows its room and moves between rooms and
// into other entities. Each concrete kind sets its object class and answers its hint verb.

#include "world/WorldInterfaces.h"
#include "world/anim/EntityAnimSet.h"
#include "world/entities/EntityFlags.h"
#include "world/movement/MoveTypes.h"

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Brakk::Game {

class Anchor;
class DescriptionHandler;
class DescriptionRecord;
class IconDefinition;
class InventoryHandler;
class LevelRoom;
class LevelRoot;

// Names to numbers, looked up without regard to case; the noise calculation reads "noise" and
// "noise_mult".
class NamedValuesDictionary {
  public:
    struct Entry {
        std::string name;
        float value = 0;
        template <class F>
        static void Reflect(F& f) {
            f.Field("name", &Entry::name);
            f.Field("value", &Entry::value);
        }
    };

    bool TryGetValue(std::string_view name, float& value) const;
    // Sets or adds.
    void Set(std::string_view name, float value);
    bool Remove(std::string_view name);
    int Count() const { return static_cast<int>(mEntries.size()); }
    std::vector<Entry>& Entries() { return mEntries; }

  private:
    std::vector<Entry> mEntries;
};

class GameEntity : public Engine::Component,
                   public ITriggerSubject,
                   public IFocusable,
                   public ICombinable,
                   public IDescribable {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("worldObjectName", &GameEntity::mWorldObjectName);
        f.Field("animSet", &GameEntity::mAnimSetAsset);
        f.Field("useBottomLeftOrigin", &GameEntity::mUseBottomLeftOrigin);
        f.Field("defaultAction", &GameEntity::mDefaultActionName);
        f.Field("locked", &GameEntity::mIsLocked);
        f.Field("legacyRoomOffset", &GameEntity::mLegacyRoomOffset);
        f.Field("tutorial", &GameEntity::mTutorial);
        f.Field("flags", &GameEntity::mFlags);
        f.Field("alternatives", &GameEntity::mAlternatives);
        f.Field("namedValues", &GameEntity::mNamedValueEntries);
        f.Field("bounds", &GameEntity::mBounds);
    }

    // Raised with the entity whenever its hidden state changes.
    Engine::Event<GameEntity*> OnHiddenStateChanged;

    // --- identity and class
    const std::string& WorldObjectName() const { return mWorldObjectName; }
    void SetWorldObjectName(std::string name) { mWorldObjectName = std::move(name); }
    std::string GetLogicName() const override { return mWorldObjectName; }
    // The name of the nearest level root above, or "".
    std::string GetLevelName() const override;
    ObjectClass GetObjectClass() const { return mClass; }
    bool IsActor() const { return mClass == ObjectClass::Actor; }
    bool IsItem() const { return mClass == ObjectClass::Item; }
    virtual bool IsFloor() const { return false; }
    bool IsPortal() const { return mClass == ObjectClass::Portal; }
    virtual bool IsLevelExit() const { return false; }
    // The Container flag, or an inventory on something that is not an actor.
    bool IsContainer() const;
    bool IsHideout() const { return GetFlag(EntityFlag::HideOut); }
    bool IsHideoutNeighbor() const { return GetFlag(EntityFlag::HideOutNeighbor); }
    TutorialID Tutorial() const { return mTutorial; }

    // --- flags
    // Every bit of `flag` is set (0 is always true).
    bool GetFlag(EntityFlag flag) const { return (mFlags & flag) == flag; }
    // At least one element is fully set; false for none.
    bool GetFlagAny(std::span<const EntityFlag> flags) const;
    void SetFlag(EntityFlag flag, bool value);
    EntityFlag Flags() const { return mFlags; }

    // --- states
    bool IsHidden() const { return mIsHidden; }
    void SetIsHidden(bool hidden);
    bool IsLocked() const { return mIsLocked; }
    void SetIsLocked(bool locked) { mIsLocked = locked; }
    bool IsActiveInWorld() const;
    void SetIsActiveInWorld(bool active);
    bool IsFocused() const override { return mIsFocused; }
    void SetIsFocused(bool focused) override { mIsFocused = focused; }

    // --- position
    Engine::Node* Transform() const override;
    Engine::Vec3 Position() const;
    void SetPosition(Engine::Vec3 newPosition);
    bool IsAtPosition(Engine::Vec3 targetPos) const { return IsSamePosition(Position(), targetPos); }
    // Within 0.001 of each other.
    static bool IsSamePosition(Engine::Vec3 pos1, Engine::Vec3 pos2);
    Engine::Vec3 FocusCenter() const override;
    Engine::Vec3 Offset() const { return {mBounds.x, mBounds.y, 0}; }
    Engine::Vec3 Size() const { return {mBounds.width, mBounds.height, 0}; }

    // --- rooms and parents
    LevelRoom* CurrentRoom() const;
    LevelRoom* InitialRoom() const;
    void SetCurrentRoom(LevelRoom* targetRoom, bool keepRoomRelativePosition, bool refreshHotRegions);
    GameEntity* ParentEntity() const;
    void SetParentEntity(GameEntity* targetEntity, bool allowSameRoomOnly);

    // --- anchors (collected on first use, inactive ones included)
    std::vector<Anchor*> Anchors();
    Anchor* GetAnchorByTargetName(std::string_view targetName);
    Anchor* GetInAnchorByTargetName(std::string_view targetName);
    Anchor* GetOutAnchorByTargetName(std::string_view targetName);
    Anchor* GetProgressAnchorByTargetName(std::string_view targetName);
    Engine::Node* GetAnchorOrEntityTransform(std::string_view targetName);
    Engine::Vec3 GetAnchorOrEntityPositionByTargetName(std::string_view targetName);
    std::vector<Anchor*> GetAnchorsForTargetName(std::string_view targetName);

    // --- animation set
    // The entity's own copy of its authored set, made on first use.
    EntityAnimSet* AnimSet();
    void SetAnimSet(std::shared_ptr<EntityAnimSet> set) { mAnimSet = std::move(set); }
    const std::shared_ptr<EntityAnimSet>& GetAnimSetAsset() const { return mAnimSetAsset; }
    void SetAnimSetAsset(std::shared_ptr<EntityAnimSet> asset) { mAnimSetAsset = std::move(asset); }
    EntityAnimation* DefaultAnim();
    EntityAnimation* GetAnimByName(std::string_view animName);
    bool HasAnimName(std::string_view animName) { return GetAnimByName(animName) != nullptr; }
    bool TryGetAnimByName(std::string_view animName, EntityAnimation*& anim);
    // Moves the animation of that name to the front of the set.
    void SetDefaultAnimation(const EntityAnimation* newDefaultAnim);

    // --- actions
    const std::string& DefaultActionName() const { return mDefaultActionName; }
    void SetDefaultActionName(std::string name) { mDefaultActionName = std::move(name); }

    // --- description and inventory
    DescriptionRecord* Description() const override;
    std::string PrettyName() const;
    IconDefinition* Icon() const;
    // The description text (not its logic name), or "".
    std::string DescriptionName() const;
    void SetDescription(const DescriptionRecord& newDescription);
    InventoryHandler* Inventory() const;
    void SetInventory(InventoryHandler* inventory);
    InventoryHandler* AddInventory();

    std::vector<Engine::Handle<GameEntity>>& Alternatives() { return mAlternatives; }
    void SetAlternatives(std::vector<Engine::Handle<GameEntity>> alternatives) {
        mAlternatives = std::move(alternatives);
    }
    NamedValuesDictionary& NamedValues();

    // The hint verb shown for the entity ("use", "hide", "door_x" ...), or none.
    virtual std::optional<std::string> GetActionName(bool isInvItemSelected) const = 0;

  protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    // Fills the caches and adjusts the tutorial; run when created, before the kind sets its class.
    void Initialize();
    void SetObjectClass(ObjectClass objectClass) { mClass = objectClass; }

  private:
    LevelRoot* NearestLevelRoot() const;

    std::string mWorldObjectName;
    std::shared_ptr<EntityAnimSet> mAnimSetAsset;
    bool mUseBottomLeftOrigin = true;  // authoring only
    std::string mDefaultActionName;
    bool mIsLocked = false;
    ObjectClass mClass = ObjectClass::Unspecified;
    Engine::Vec3 mLegacyRoomOffset{0, 0, 0};  // authoring only
    TutorialID mTutorial = TutorialID::None;
    EntityFlag mFlags = EntityFlag::None;
    std::vector<Engine::Handle<GameEntity>> mAlternatives;
    std::vector<NamedValuesDictionary::Entry> mNamedValueEntries;
    std::optional<NamedValuesDictionary> mNamedValues;
    std::shared_ptr<EntityAnimSet> mAnimSet;
    std::optional<std::vector<Engine::Handle<Anchor>>> mAnchors;
    Engine::Handle<LevelRoom> mInitialRoom;
    Engine::Rect mBounds;
    mutable Engine::Handle<InventoryHandler> mInventory;
    mutable Engine::Handle<DescriptionHandler> mDescriptionHandler;
    bool mIsHidden = false;
    bool mIsFocused = false;
};

}  // namespace Brakk::Game
