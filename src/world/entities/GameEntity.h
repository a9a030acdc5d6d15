#pragma once
// The component that every interactive object of a level carries: characters, usable objects,
// containers, hideouts, doors and stairs, room floors and the level exit. It gives the object its logic
// name, object class and flags, its hidden, locked and focused states, and reaches what is attached to
// it: animation set and sprite animation player, actions, description, inventory, anchors, click and hot
// regions, progress bar, text bubble and hint icon. It knows its room and moves between rooms and into
// other entities. Each concrete kind sets its object class and answers its hint verb. Lookups of parts
// (anchors, actions, regions) work on entities that are inactive or were never activated.

#include "world/WorldInterfaces.h"
#include "world/anim/EntityAnimSet.h"
#include "world/anim/SpriteAnimPlayer.h"
#include "world/entities/EntityFlags.h"
#include "world/movement/MoveTypes.h"
#include "world/regions/RegionHandler.h"

#include "core/SerializableDictionaryEx.h"
#include "world/DataCodecs.h"

#include "engine/audio/AudioSource.h"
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
class GameEntityInteractionInfo;
class DescriptionRecord;
class IconDefinition;
class InventoryHandler;
class LevelRoom;
class LevelRoot;

// Names to numbers, looked up without regard to case; the noise calculation reads "noise" and
// "noise_mult".
class NamedValuesDictionary : public Core::SerializableDictionaryEx<std::string, float> {
  public:
    NamedValuesDictionary() : SerializableDictionaryEx(Core::OrdinalIgnoreCaseComparer()) {}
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
        f.Field("namedValues", &GameEntity::mNamedValues);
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
    // Leaving an entity, or the room, also puts the picture back in its own place (DrawBehind); one
    // drawn behind its cover that moves on into another entity is drawn behind that one.
    void SetParentEntity(GameEntity* targetEntity, bool allowSameRoomOnly);

    // --- drawing order
    // Draws this entity's picture just behind the cover's (on the cover's layer, one order below it),
    // remembering its own layer and order; nothing when either has no picture.
    void DrawBehind(GameEntity& cover);
    // Back to the layer and order it had before DrawBehind; nothing when it was not moved.
    void DrawInOwnPlace();
    bool IsDrawnBehind() const { return mOwnDrawPlace.has_value(); }

    // --- anchors (collected on first use, inactive ones included)
    std::vector<Anchor*> Anchors();
    Anchor* GetAnchorByTargetName(std::string_view targetName);
    Anchor* GetInAnchorByTargetName(std::string_view targetName);
    Anchor* GetOutAnchorByTargetName(std::string_view targetName);
    Anchor* GetProgressAnchorByTargetName(std::string_view targetName);
    Engine::Node* GetAnchorOrEntityTransform(std::string_view targetName);
    Engine::Vec3 GetAnchorOrEntityPositionByTargetName(std::string_view targetName);
    std::vector<Anchor*> GetAnchorsForTargetName(std::string_view targetName);

    // --- animation set and player
    // The entity's own copy of its authored set, made on first use.
    EntityAnimSet* AnimSet();
    // Stores the set; an entity without an audio source for its animations' sounds gets one set up
    // (ConfigureAnimAudioSource).
    void SetAnimSet(std::shared_ptr<EntityAnimSet> set);
    // When some animation of the set has sound triggers: the entity's audio source (added when missing),
    // positional, through the effects group, handed to the event handler beside the sprite player.
    void ConfigureAnimAudioSource();
    const std::shared_ptr<EntityAnimSet>& GetAnimSetAsset() const { return mAnimSetAsset; }
    void SetAnimSetAsset(std::shared_ptr<EntityAnimSet> asset) { mAnimSetAsset = std::move(asset); }
    EntityAnimation* DefaultAnim();
    EntityAnimation* GetAnimByName(std::string_view animName);
    bool HasAnimName(std::string_view animName) { return GetAnimByName(animName) != nullptr; }
    bool TryGetAnimByName(std::string_view animName, EntityAnimation*& anim);
    // Moves the animation of that name to the front of the set and makes it the player's default.
    void SetDefaultAnimation(const EntityAnimation* newDefaultAnim);

    // The cached player, else the first among the node and its children (inactive ones included).
    Game::SpriteAnimPlayer* SpriteAnimPlayer();
    Engine::AudioSource* AnimAudioSource();
    EntityAnimation* CurrentAnim();
    std::string CurrentAnimName();
    // The current animation is "inv".
    bool IsPlayingInvisibleAnim();
    float CurrentAnimTime();
    // Logic ticks since the current animation started.
    int CurrentAnimStartTicks();
    std::shared_ptr<Engine::Sprite> DefaultSprite();
    void SetDefaultSprite(std::shared_ptr<Engine::Sprite> newDefaultSprite);
    // True when there is a player to play on.
    bool PlayAnim(EntityAnimation* anim, SpriteAnimPlayer::EndCallback onAnimEndCallback = nullptr);
    bool PlayAnimFromFrame(EntityAnimation* anim, int startFrame,
                           SpriteAnimPlayer::EndCallback onAnimEndCallback = nullptr);
    bool PlayAnimFromTime(EntityAnimation* anim, float startTime,
                          SpriteAnimPlayer::EndCallback onAnimEndCallback = nullptr);
    // Logs a warning and answers false when the set has no such animation.
    bool PlayAnimByName(std::string_view animName, int startFrame = 0,
                        SpriteAnimPlayer::EndCallback onAnimEndCallback = nullptr);
    // The standing animation facing `dir` (down when undefined).
    bool PlayStandAnim(MoveDir dir);
    void LoadDefaultAnimation(bool paused);
    void StopAllAnims();
    void PauseCurrentAnim();
    void UnpauseCurrentAnim();
    void RewindCurrentAnim();
    void AdvanceCurrentAnimFrames(int frameCount);
    void ClearOnAnimEndCallback();
    // The player's sorting order, -1 without a player.
    int SpriteOrderLayer();
    void SetSpriteOrderLayer(int order);

    // --- actions (the action handler on the entity's node)
    const std::string& DefaultActionName() const { return mDefaultActionName; }
    void SetDefaultActionName(std::string name) { mDefaultActionName = std::move(name); }
    IEntityActionHandler* ActionHandler() const;
    bool HasAction(std::string_view actionName) const;
    bool HasActorAction(const IActorBrain* actorBrain, std::string_view actionName) const;
    IEntityAction* GetAction(std::string_view actionName) const;
    IEntityAction* GetActionForActor(std::string_view actionName, const IActorBrain* actorBrain) const;
    IEntityAction* GetActionByObjectAnim(std::string_view animName) const;

    // --- click and hot regions on the entity and its children
    // Some region on an active node exists (enabled or not).
    bool IsInteractible() const;
    // Enables or disables every region, those on inactive nodes included.
    void SetIsInteractible(bool interactible);
    RegionHandler* GetClickRegion(bool includeInactive) const;
    RegionHandler* GetHotRegion(bool includeInactive) const;
    RegionHandler* GetInfoRegion(bool includeInactive) const;

    // --- progress bar and text bubble (panels of the HUD)
    IProgressDisplay* ProgressDisplay() const;
    void SetWorldSpaceProgressBar(IProgressDisplay* progressBar);
    // Has the HUD make a bar when there is none; `attached` pins it to the "progressbar" anchor.
    void ShowProgressDisplay(float progress, bool attached);
    void HideProgressDisplay();
    void PinWorldSpaceProgressBar(Engine::Node* anchor, Engine::Vec3 position);
    void UnPinWorldSpaceProgressBar();
    ITextBubble* TextBubble() const;
    void SetTextBubble(ITextBubble* bubble);

    // --- interaction hint icon
    // Shows the icon of the entity's hint verb over its click region; `disableIcon` holds it on.
    void ShowIcon(GameEntityInteractionInfo& info, bool disableIcon);
    // Hides the icon unless it is held on; `forceHide` hides it anyway and releases the hold.
    void HideIcon(bool forceHide);
    Engine::Node* InfoIcon() const { return mInfoIcon.Get(); }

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
    NamedValuesDictionary& NamedValues() { return mNamedValues; }

    // A debugging receiver for region contacts; nothing connects it.
    void HandleRegionTriggered(RegionHandler& handler, Engine::Collider2D* otherCol);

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
    RegionHandler* FindRegion(bool includeInactive, std::optional<RegionHandler::RegionTypeTag> type,
                              std::optional<bool> infoOnly) const;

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
    NamedValuesDictionary mNamedValues;
    std::shared_ptr<EntityAnimSet> mAnimSet;
    std::optional<std::vector<Engine::Handle<Anchor>>> mAnchors;
    Engine::Handle<LevelRoom> mInitialRoom;
    Engine::Rect mBounds;
    mutable Engine::Handle<InventoryHandler> mInventory;
    mutable Engine::Handle<DescriptionHandler> mDescriptionHandler;
    Engine::Handle<Game::SpriteAnimPlayer> mSpriteAnimPlayer;
    mutable Engine::Handle<Engine::Component> mActionHandler;
    Engine::Handle<Engine::AudioSource> mAnimAudioSource;
    Engine::Handle<Engine::Component> mProgressDisplay;
    Engine::Handle<Engine::Component> mTextBubble;
    Engine::Handle<Engine::Node> mInfoIcon;
    bool mDisableInfoIcon = false;
    bool mIsHidden = false;
    bool mIsFocused = false;
    // The layer and order of the picture while it is drawn behind another entity's.
    std::optional<std::pair<std::string, int>> mOwnDrawPlace;
};

// Shared by a level's entities: the template of the interaction hint icon and the animations played on
// it, named after the hint verbs.
class GameEntityInteractionInfo : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("infoIconPrefab", &GameEntityInteractionInfo::mInfoIconPrefab);
        f.Field("animSet", &GameEntityInteractionInfo::mAnimSet);
        f.Field("blockedAnimations", &GameEntityInteractionInfo::mBlockedAnimations);
    }

    Engine::Node* InfoIconPrefab() const { return mInfoIconPrefab.Get(); }
    void SetInfoIconPrefab(Engine::Node* prefab);
    void SetAnimSet(std::shared_ptr<EntityAnimSet> set) { mAnimSet = std::move(set); }
    std::vector<std::string>& BlockedAnimations() { return mBlockedAnimations; }
    // None for no verb or a blocked one.
    EntityAnimation* FindAnimation(const std::optional<std::string>& action) const;
    EntityAnimation* GetAnimByName(std::string_view animName) const;

  private:
    Engine::Handle<Engine::Node> mInfoIconPrefab;
    std::shared_ptr<EntityAnimSet> mAnimSet;
    std::vector<std::string> mBlockedAnimations;
};

}  // namespace Brakk::Game
