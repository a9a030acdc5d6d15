/*
 * Ties a world object to the components on and below its node: room, drawing order, anchors,
 * animations, inventory, actions, regions and on-screen displays. Most of these are looked up on
 * first use and kept as handles, and the accessors answer null or a neutral value when nothing is
 * found. Creation fills the handles and chooses a tutorial, start records the first room and
 * begins the default animation, and destruction stops playback and releases the animation set. The
 * current room is not stored but read from the node's parents, so moving between rooms means
 * changing the parent.
 */
#include "world/entities/GameEntity.h"

#include "world/WorldServices.h"
#include "world/anim/AnimEvents.h"
#include "world/descriptions/DescriptionHandler.h"
#include "world/entities/Anchor.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/HandleOf.h"
#include "engine/scene/Node.h"
#include "engine/scene/Registry.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Brakk::Game {

// --- identity, flags and states

std::string GameEntity::GetLevelName() const {
    LevelRoot* root = NearestLevelRoot();
    return root ? root->LevelName() : std::string();
}

LevelRoot* GameEntity::NearestLevelRoot() const {
    return GetNode().GetComponentInParent<LevelRoot>();
}

bool GameEntity::IsContainer() const {
    // The Container flag is enough by itself. An inventory also makes a container, except on an
    // actor, where it holds what the character carries.
    return GetFlag(EntityFlag::Container) || (Inventory() != nullptr && !IsActor());
}

bool GameEntity::GetFlagAny(std::span<const EntityFlag> flags) const {
    for (EntityFlag flag : flags) {
        if (GetFlag(flag)) return true;
    }
    return false;
}

// Several flags may be passed at once: all their bits are set or cleared together and the other
// bits stay as they are.
void GameEntity::SetFlag(EntityFlag flag, bool value) {
    mFlags = value ? (mFlags | flag) : (mFlags & ~flag);
}

void GameEntity::SetIsHidden(bool hidden) {
    // Listeners hear of real changes only. The field is written before the event is raised, so a
    // listener that reads it sees the new state.
    if (hidden == mIsHidden) return;
    mIsHidden = hidden;
    OnHiddenStateChanged.Raise(this);
}

bool GameEntity::IsActiveInWorld() const {
    return GetNode().ActiveInHierarchy();
}

void GameEntity::SetIsActiveInWorld(bool active) {
    GetNode().SetActive(active);
}

// --- position

Engine::Node* GameEntity::Transform() const {
    return &GetNode();
}

Engine::Vec3 GameEntity::Position() const {
    return GetNode().Position();
}

void GameEntity::SetPosition(Engine::Vec3 newPosition) {
    GetNode().SetPosition(newPosition);
}

// The tolerance is inclusive and measured in all three axes: points 0.0005 apart count as the
// same, points 0.002 apart do not.
bool GameEntity::IsSamePosition(Engine::Vec3 pos1, Engine::Vec3 pos2) {
    return glm::distance(pos1, pos2) <= 0.001f;
}

Engine::Vec3 GameEntity::FocusCenter() const {
    // The focus is the centre of the bounds, not the node's position, and lies in the plane z = 0.
    Engine::Vec2 c = mBounds.Center();
    return {c.x, c.y, 0};
}

// --- rooms and parents

LevelRoom* GameEntity::CurrentRoom() const {
    return GetNode().GetComponentInParent<LevelRoom>();
}

LevelRoom* GameEntity::InitialRoom() const {
    return mInitialRoom.Get();
}

void GameEntity::SetCurrentRoom(LevelRoom* targetRoom, bool keepRoomRelativePosition,
                                bool refreshHotRegions) {
    LevelRoom* current = CurrentRoom();
    if (targetRoom == current) return;
    // A room change ends any hiding behind a cover, so the borrowed drawing place is given back
    // first.
    DrawInOwnPlace();
    ILevelLogic* logic = WorldServices::Of(GetEngine()).Logic();
    LevelRoot* level = logic ? logic->CurrentLevel() : nullptr;
    // The level that the logic is running comes first; the level above the node serves when there
    // is no logic or it has no current level.
    if (!level) level = NearestLevelRoot();

    // The offset has to be taken before the parent changes, since it is measured from the room
    // being left, or from the level's origin when the entity is in no room.
    Engine::Vec3 origin = current ? current->Position() : (level ? level->Origin() : Engine::Vec3{0, 0, 0});
    Engine::Vec3 roomRelative = Position() - origin;
    // A null target room is allowed and puts the entity directly under the level, outside every
    // room.
    Engine::Node* parent = targetRoom ? &targetRoom->GetNode() : (level ? &level->GetNode() : nullptr);
    if (!parent) {
        Engine::Log::Warning("GameEntity '{0}': no level root to move into", mWorldObjectName);
        return;
    }
    GetNode().SetParent(parent, true);
    // With the old room at x = 10 and the entity at x = 12 the offset is 2, so in an unscaled,
    // unrotated room at x = 30 the entity ends at x = 32. Without this option it is only
    // reparented.
    if (keepRoomRelativePosition) GetNode().SetLocalPosition(roomRelative);
    if (refreshHotRegions && targetRoom) targetRoom->RefreshHotRegions();
}

// Only the direct parent node is examined. An entity with a plain node between itself and another
// entity has no parent entity.
GameEntity* GameEntity::ParentEntity() const {
    Engine::Node* parent = GetNode().Parent();
    return parent ? parent->GetComponent<GameEntity>() : nullptr;
}

void GameEntity::SetParentEntity(GameEntity* targetEntity, bool allowSameRoomOnly) {
    // Asked before the own drawing place is restored, because that call discards the saved place
    // and the answer would be lost.
    const bool wasBehind = IsDrawnBehind();
    DrawInOwnPlace();
    // A target in another room is treated like no target when only the same room is allowed: the
    // entity also leaves its present parent instead of staying there. If it stands in no room, the
    // parent is kept.
    if (!targetEntity || (allowSameRoomOnly && targetEntity->CurrentRoom() != CurrentRoom())) {
        // Back into the room the entity stands in (the room of the entity it leaves).
        LevelRoom* room = CurrentRoom();
        if (room) GetNode().SetParent(&room->GetNode(), true);
        return;
    }
    GetNode().SetParent(&targetEntity->GetNode(), true);
    // Moved on into the object that replaces his cover, he stays behind it.
    if (wasBehind) DrawBehind(*targetEntity);
}

// --- drawing order

void GameEntity::DrawBehind(GameEntity& cover) {
    Game::SpriteAnimPlayer* own = SpriteAnimPlayer();
    Game::SpriteAnimPlayer* covering = cover.SpriteAnimPlayer();
    Engine::Drawable* picture = own ? own->SpriteRenderer() : nullptr;
    Engine::Drawable* coverPicture = covering ? covering->SpriteRenderer() : nullptr;
    // Both entities need a picture, and they must not share one, or the picture would be placed
    // behind itself.
    if (!picture || !coverPicture || picture == coverPicture) return;
    // The place is saved only once. With own order 5, going behind a cover of order 10 gives 9,
    // and moving on behind one of order 20 gives 19, yet the saved order remains 5 and not the
    // borrowed 9.
    if (!mOwnDrawPlace) mOwnDrawPlace.emplace(picture->SortingLayer(), picture->SortingOrder());
    picture->SetSortingLayer(coverPicture->SortingLayer());
    // The order is copied at this moment, so a later change of the cover's order is not followed.
    picture->SetSortingOrder(coverPicture->SortingOrder() - 1);
}

void GameEntity::DrawInOwnPlace() {
    if (!mOwnDrawPlace) return;
    Game::SpriteAnimPlayer* own = SpriteAnimPlayer();
    if (Engine::Drawable* picture = own ? own->SpriteRenderer() : nullptr) {
        picture->SetSortingLayer(mOwnDrawPlace->first);
        picture->SetSortingOrder(mOwnDrawPlace->second);
    }
    // Cleared even if the picture is gone, so that a stale place is not applied to a later one.
    mOwnDrawPlace.reset();
}

// --- anchors

std::vector<Anchor*> GameEntity::Anchors() {
    return Engine::KeptComponentsInChildren(GetNode(), mAnchors);
}

Anchor* GameEntity::GetAnchorByTargetName(std::string_view targetName) {
    // Without this test an empty name would match the first anchor that has no target name.
    if (targetName.empty()) return nullptr;
    for (Anchor* anchor : Anchors()) {
        if (Engine::NameEquals(anchor->TargetName(), targetName)) return anchor;
    }
    return nullptr;
}

Anchor* GameEntity::GetInAnchorByTargetName(std::string_view targetName) {
    return GetAnchorByTargetName(Anchor::CreateTargetName(targetName, AnchorType::In));
}

Anchor* GameEntity::GetOutAnchorByTargetName(std::string_view targetName) {
    return GetAnchorByTargetName(Anchor::CreateTargetName(targetName, AnchorType::Out));
}

Anchor* GameEntity::GetProgressAnchorByTargetName(std::string_view targetName) {
    return GetAnchorByTargetName(Anchor::CreateTargetName(targetName, Anchor::ProgressBarAnchorName));
}

Engine::Node* GameEntity::GetAnchorOrEntityTransform(std::string_view targetName) {
    // An empty name yields null here, whereas the position lookup below falls back to the entity
    // in that case. Only a name that was given but not found leads to the entity's own node.
    if (targetName.empty()) return nullptr;
    Anchor* anchor = GetAnchorByTargetName(targetName);
    return anchor ? anchor->Transform() : &GetNode();
}

Engine::Vec3 GameEntity::GetAnchorOrEntityPositionByTargetName(std::string_view targetName) {
    Anchor* anchor = GetAnchorByTargetName(targetName);
    return anchor ? anchor->Position() : Position();
}

// Matches by prefix: "jasko" collects "jasko", "jasko_in" and "jasko_out", but also any longer
// name that begins the same way. An empty name collects every anchor.
std::vector<Anchor*> GameEntity::GetAnchorsForTargetName(std::string_view targetName) {
    std::vector<Anchor*> out;
    for (Anchor* anchor : Anchors()) {
        std::string_view name = anchor->TargetName();
        if (name.size() >= targetName.size() &&
            Engine::NameEquals(name.substr(0, targetName.size()), targetName))
            out.push_back(anchor);
    }
    return out;
}

// --- animation set

EntityAnimSet* GameEntity::AnimSet() {
    // The instance is made from the asset on first use, and later calls share it. The entity
    // reorders this set when its default animation changes, so the work is done on the instance
    // and not on the asset.
    if (!mAnimSet && mAnimSetAsset) mAnimSet = Core::ExtendedSO::CreateInstance(mAnimSetAsset);
    return mAnimSet.get();
}

void GameEntity::SetAnimSet(std::shared_ptr<EntityAnimSet> set) {
    mAnimSet = std::move(set);
    // Sound is set up only while no source is kept; replacing the set later leaves an existing
    // source as it is configured.
    if (!mAnimAudioSource) ConfigureAnimAudioSource();
}

void GameEntity::ConfigureAnimAudioSource() {
    EntityAnimSet* set = mAnimSet.get();
    if (!set || set->Count() == 0) return;
    // An entity whose animations trigger no sounds gets no audio source from here. Empty slots in
    // the set are tolerated.
    if (std::none_of(set->begin(), set->end(),
                     [](const auto& anim) { return anim && anim->HasSoundTriggers(); }))
        return;
    auto* source = GetNode().GetComponent<Engine::AudioSource>();
    if (!source) source = GetNode().AddComponent<Engine::AudioSource>();
    // The source waits for animation events to use it, so it must not start by itself when
    // enabled.
    source->SetPlayOnEnable(false);
    source->SetSpatialBlend(1);
    source->SetDopplerLevel(0);
    source->SetMinDistance(0.9f);
    source->SetMaxDistance(8);
    if (IGameAudio* audio = WorldServices::Of(GetEngine()).Audio())
        source->SetOutput(audio->SoundEffectGroup());
    mAnimAudioSource = source->GetHandle<Engine::AudioSource>();
    if (Game::SpriteAnimPlayer* player = SpriteAnimPlayer()) {
        // The event handler belongs on the animation player's node, which may be a child, while
        // the source sits on the entity's node; handing over the source joins the two.
        auto* handler = player->GetNode().GetComponent<AnimEventHandler>();
        if (!handler) handler = player->GetNode().AddComponent<AnimEventHandler>();
        handler->SetAudioSource(source);
    }
}

EntityAnimation* GameEntity::DefaultAnim() {
    EntityAnimSet* set = AnimSet();
    return set ? set->DefaultAnim() : nullptr;
}

EntityAnimation* GameEntity::GetAnimByName(std::string_view animName) {
    EntityAnimSet* set = AnimSet();
    return set ? set->GetAnimByName(animName) : nullptr;
}

bool GameEntity::TryGetAnimByName(std::string_view animName, EntityAnimation*& anim) {
    anim = GetAnimByName(animName);
    return anim != nullptr;
}

void GameEntity::SetDefaultAnimation(const EntityAnimation* newDefaultAnim) {
    EntityAnimSet* set = AnimSet();
    if (!newDefaultAnim || !set) return;
    for (int i = 0; i < set->Count(); ++i) {
        // The match is by name, so an animation from another set selects its namesake in this one.
        // The match moves to the front, and the set is then asked for its default again. If no
        // name matches, the order stays and the player receives the present default.
        if (set->Item(i) && Engine::NameEquals(set->Item(i)->Name(), newDefaultAnim->Name())) {
            set->MoveToFront(i);
            break;
        }
    }
    if (Game::SpriteAnimPlayer* player = SpriteAnimPlayer())
        player->SetDefaultAnim(set->DefaultAnim(), nullptr);
}

// --- description and inventory

DescriptionRecord* GameEntity::Description() const {
    return DescriptionHandler::DescriptionOn(GetNode(), mDescriptionHandler);
}

std::string GameEntity::PrettyName() const {
    DescriptionRecord* record = Description();
    return record ? record->PrettyName() : std::string();
}

IconDefinition* GameEntity::Icon() const {
    DescriptionRecord* record = Description();
    return record ? record->Icon() : nullptr;
}

std::string GameEntity::DescriptionName() const {
    DescriptionRecord* record = Description();
    return record ? record->DescriptionText() : std::string();
}

void GameEntity::SetDescription(const DescriptionRecord& newDescription) {
    // Called for its effect: it lets an existing handler be found and kept, so that a second one
    // is not added below.
    Description();
    DescriptionHandler* handler = mDescriptionHandler.Get();
    if (!handler) {
        handler = GetNode().AddComponent<DescriptionHandler>();
        mDescriptionHandler = handler->GetHandle<DescriptionHandler>();
    }
    handler->SetDescription(newDescription);
    // The logic name is written after the new record is in place, because it has to follow this
    // object and not the record that was passed in.
    handler->Description()->SetLogicName(mWorldObjectName);
}

InventoryHandler* GameEntity::Inventory() const {
    if (!mInventory) {
        if (auto* inventory = GetNode().GetComponent<InventoryHandler>())
            mInventory = inventory->GetHandle<InventoryHandler>();
    }
    return mInventory.Get();
}

void GameEntity::SetInventory(InventoryHandler* inventory) {
    mInventory = inventory ? inventory->GetHandle<InventoryHandler>() : Engine::Handle<InventoryHandler>();
}

InventoryHandler* GameEntity::AddInventory() {
    // Repeated calls return the inventory already there, so an entity does not gain a second one.
    if (InventoryHandler* inventory = Inventory()) return inventory;
    auto* inventory = GetNode().AddComponent<InventoryHandler>();
    mInventory = inventory->GetHandle<InventoryHandler>();
    return inventory;
}

// --- life cycle

void GameEntity::Initialize() {
    // The results of these calls are dropped on purpose; they fill the handles so that later use
    // finds them ready.
    AnimSet();
    AnimAudioSource();
    SpriteAnimPlayer();
    ActionHandler();
    Inventory();
    Description();

    if (GetFlag(EntityFlag::MiniGame)) {
        if (auto* offer = GetNode().GetComponent<IMiniGameOffer>()) {
            // A mini game that is present decides the tutorial outright and overrides an authored
            // one, even with None for an undefined kind.
            switch (offer->GetMiniGameType()) {
                case MiniGameType::HideMiniGame:
                    mTutorial = TutorialID::MinigameHide;
                    break;
                case MiniGameType::SearchMiniGame:
                    mTutorial = TutorialID::MinigameSearch;
                    break;
                case MiniGameType::TrickMiniGame:
                    mTutorial = TutorialID::MinigameDexterity;
                    break;
                default:
                    mTutorial = TutorialID::None;
                    break;
            }
            return;
        }
        // Flagged as a mini game but without an offer on the node, the entity keeps an authored
        // tutorial; only with None does it go on to the container and hideout rules.
        if (mTutorial != TutorialID::None) return;
    }
    // The container rule wins over the hideout rule, so an object that is both teaches containers.
    // With AutoTake set, the same object falls through and teaches hiding.
    if (IsContainer() && !GetFlag(EntityFlag::AutoTake)) {
        mTutorial = TutorialID::Container;
    } else if (GetFlag(EntityFlag::HideOut)) {
        mTutorial = TutorialID::Hide;
    }
}

void GameEntity::OnCreated() {
    // Reset before anything else; derived kinds call this method first and then set their own
    // class.
    mClass = ObjectClass::Unspecified;
    Initialize();
    // Assigned directly, so the hidden-state event is not raised during creation.
    mIsHidden = false;
}

void GameEntity::OnStarted() {
    if (LevelRoom* room = CurrentRoom()) mInitialRoom = room->GetHandle<LevelRoom>();
    Game::SpriteAnimPlayer* player = SpriteAnimPlayer();
    // An animation that was begun between creation and start is left running, and a hidden entity
    // is not given one.
    if (!mIsHidden && !(player && player->CurrentAnim())) LoadDefaultAnimation(false);
}

void GameEntity::OnDestroyed() {
    // Playback stops before the sprites are cleared, so the player is not still running an
    // animation while its pictures are emptied. The player is destroyed next, and the animation
    // set goes last.
    StopAllAnims();
    for (auto* renderer : GetNode().GetComponentsInChildren<Engine::SpriteRenderer>(true))
        renderer->SetSprite(nullptr);
    if (Game::SpriteAnimPlayer* player = mSpriteAnimPlayer.Get()) GetEngine().Destroy(player);
    mSpriteAnimPlayer.Reset();
    if (mAnimSet) mAnimSet->Destroy();
    mAnimSet.reset();
}

// --- sprite animation player

Game::SpriteAnimPlayer* GameEntity::SpriteAnimPlayer() {
    if (!mSpriteAnimPlayer) {
        // Inactive children are searched too, so a player on a switched-off node is found.
        if (auto* player = GetNode().GetComponentInChildren<Game::SpriteAnimPlayer>(true))
            mSpriteAnimPlayer = player->GetHandle<Game::SpriteAnimPlayer>();
    }
    return mSpriteAnimPlayer.Get();
}

Engine::AudioSource* GameEntity::AnimAudioSource() {
    if (!mAnimAudioSource) {
        // Only the entity's own node is searched, in contrast to the animation player, which may
        // sit on a child.
        if (auto* source = GetNode().GetComponent<Engine::AudioSource>())
            mAnimAudioSource = source->GetHandle<Engine::AudioSource>();
    }
    return mAnimAudioSource.Get();
}

EntityAnimation* GameEntity::CurrentAnim() {
    Game::SpriteAnimPlayer* player = SpriteAnimPlayer();
    return player ? player->CurrentAnim() : nullptr;
}

std::string GameEntity::CurrentAnimName() {
    EntityAnimation* anim = CurrentAnim();
    return anim ? anim->Name() : std::string();
}

bool GameEntity::IsPlayingInvisibleAnim() {
    return CurrentAnimName() == "inv";
}

float GameEntity::CurrentAnimTime() {
    Game::SpriteAnimPlayer* player = SpriteAnimPlayer();
    return player ? player->CurrentAnimTime() : 0.0f;
}

int GameEntity::CurrentAnimStartTicks() {
    Game::SpriteAnimPlayer* player = SpriteAnimPlayer();
    if (!player || !player->CurrentAnim()) return 0;
    ILevelLogic* logic = WorldServices::Of(GetEngine()).Logic();
    // Without a running level, the logic's default rate.
    const int tickRate = logic ? logic->LogicTickRate() : 50;
    // Elapsed seconds are turned into logic ticks and rounded: an animation begun 1.5 seconds ago
    // at 50 ticks per second gives 75.
    return Engine::RoundToInt((GetEngine().GetTime().Now() - player->CurrentAnimStartTime()) *
                              static_cast<float>(tickRate));
}

std::shared_ptr<Engine::Sprite> GameEntity::DefaultSprite() {
    Game::SpriteAnimPlayer* player = SpriteAnimPlayer();
    return player ? player->DefaultSprite() : nullptr;
}

void GameEntity::SetDefaultSprite(std::shared_ptr<Engine::Sprite> newDefaultSprite) {
    if (Game::SpriteAnimPlayer* player = SpriteAnimPlayer())
        player->SetDefaultSprite(std::move(newDefaultSprite));
}

bool GameEntity::PlayAnim(EntityAnimation* anim, SpriteAnimPlayer::EndCallback onAnimEndCallback) {
    Game::SpriteAnimPlayer* player = SpriteAnimPlayer();
    // False means that there is no player; the callback is then dropped without being called, so a
    // caller that waits for it must check the result. The two variants below behave the same way.
    if (!player) return false;
    player->Play(anim, std::move(onAnimEndCallback));
    return true;
}

bool GameEntity::PlayAnimFromFrame(EntityAnimation* anim, int startFrame,
                                   SpriteAnimPlayer::EndCallback onAnimEndCallback) {
    Game::SpriteAnimPlayer* player = SpriteAnimPlayer();
    if (!player) return false;
    player->PlayFromFrame(anim, startFrame, nullptr, std::move(onAnimEndCallback));
    return true;
}

bool GameEntity::PlayAnimFromTime(EntityAnimation* anim, float startTime,
                                  SpriteAnimPlayer::EndCallback onAnimEndCallback) {
    Game::SpriteAnimPlayer* player = SpriteAnimPlayer();
    if (!player) return false;
    player->PlayFromTime(anim, startTime, nullptr, std::move(onAnimEndCallback));
    return true;
}

bool GameEntity::PlayAnimByName(std::string_view animName, int startFrame,
                                SpriteAnimPlayer::EndCallback onAnimEndCallback) {
    EntityAnimation* anim = GetAnimByName(animName);
    // A missing animation also drops the callback, and the animation that is playing continues.
    if (!anim) {
        Engine::Log::Warning("PlayAnim: skipped missing anim '{0}' on '{1}'", animName, mWorldObjectName);
        return false;
    }
    return startFrame == 0 ? PlayAnim(anim, std::move(onAnimEndCallback))
                           : PlayAnimFromFrame(anim, startFrame, std::move(onAnimEndCallback));
}

bool GameEntity::PlayStandAnim(MoveDir dir) {
    // An undefined direction stands facing down.
    PlayAnimByName(
        MoveAnimNames::GetAnimName(MoveType::Idle, dir == MoveDir::Undefined ? MoveDir::Down : dir));
    return true;
}

void GameEntity::LoadDefaultAnimation(bool paused) {
    Game::SpriteAnimPlayer* player = SpriteAnimPlayer();
    EntityAnimation* anim = DefaultAnim();
    if (player && anim) player->Play(anim, paused);
}

void GameEntity::StopAllAnims() {
    if (Game::SpriteAnimPlayer* player = SpriteAnimPlayer()) player->Stop();
}

void GameEntity::PauseCurrentAnim() {
    if (Game::SpriteAnimPlayer* player = SpriteAnimPlayer()) player->Pause();
}

void GameEntity::UnpauseCurrentAnim() {
    if (Game::SpriteAnimPlayer* player = SpriteAnimPlayer()) player->Play();
}

void GameEntity::RewindCurrentAnim() {
    if (Game::SpriteAnimPlayer* player = SpriteAnimPlayer()) player->Rewind();
}

void GameEntity::AdvanceCurrentAnimFrames(int frameCount) {
    if (Game::SpriteAnimPlayer* player = SpriteAnimPlayer()) player->AdvanceFrames(frameCount);
}

void GameEntity::ClearOnAnimEndCallback() {
    if (Game::SpriteAnimPlayer* player = SpriteAnimPlayer()) player->ClearOnEndCallback();
}

int GameEntity::SpriteOrderLayer() {
    Game::SpriteAnimPlayer* player = SpriteAnimPlayer();
    // Here -1 means that there is no player.
    return player ? player->SpriteOrderLayer() : -1;
}

void GameEntity::SetSpriteOrderLayer(int order) {
    if (Game::SpriteAnimPlayer* player = SpriteAnimPlayer()) player->SetSpriteOrderLayer(order);
}

// --- actions

IEntityActionHandler* GameEntity::ActionHandler() const {
    // The handler is an interface, so the component that implements it is kept and cast back. Once
    // that component is gone, the node is searched again.
    if (auto* cached = mActionHandler.Get()) return Engine::ComponentCast<IEntityActionHandler>(cached);
    for (auto* component : GetNode().GetComponents<Engine::Component>()) {
        if (auto* handler = Engine::ComponentCast<IEntityActionHandler>(component)) {
            mActionHandler = component->GetHandle<Engine::Component>();
            return handler;
        }
    }
    return nullptr;
}

bool GameEntity::HasAction(std::string_view actionName) const {
    IEntityActionHandler* handler = ActionHandler();
    return handler && !actionName.empty() && handler->HasAction(actionName);
}

bool GameEntity::HasActorAction(const IActorBrain* actorBrain, std::string_view actionName) const {
    // Without a brain the question becomes whether the action exists for anyone.
    if (!actorBrain) return HasAction(actionName);
    IEntityActionHandler* handler = ActionHandler();
    return handler && handler->HasActorAction(actorBrain, actionName);
}

IEntityAction* GameEntity::GetAction(std::string_view actionName) const {
    // HasAction is true only when a handler exists, which is why the second lookup is used without
    // a null test.
    return HasAction(actionName) ? ActionHandler()->GetAction(actionName) : nullptr;
}

IEntityAction* GameEntity::GetActionForActor(std::string_view actionName,
                                             const IActorBrain* actorBrain) const {
    return HasAction(actionName) ? ActionHandler()->GetActionForActor(actionName, actorBrain) : nullptr;
}

IEntityAction* GameEntity::GetActionByObjectAnim(std::string_view animName) const {
    IEntityActionHandler* handler = ActionHandler();
    if (!handler || !handler->HasActions()) return nullptr;
    return handler->GetActionByObjectAnim(animName);
}

// --- regions

bool GameEntity::IsInteractible() const {
    // Inactive regions are fetched as well, and each node's state in the hierarchy is then tested;
    // one active region is enough.
    for (RegionHandler* region : GetNode().GetComponentsInChildren<RegionHandler>(true)) {
        if (region->GetNode().ActiveInHierarchy()) return true;
    }
    return false;
}

void GameEntity::SetIsInteractible(bool interactible) {
    for (RegionHandler* region : GetNode().GetComponentsInChildren<RegionHandler>(true))
        region->SetEnabled(interactible);
}

RegionHandler* GameEntity::FindRegion(bool includeInactive, std::optional<RegionHandler::RegionTypeTag> type,
                                      std::optional<bool> infoOnly) const {
    // A filter left unset accepts every region, and the first region that passes both filters is
    // returned.
    for (RegionHandler* region : GetNode().GetComponentsInChildren<RegionHandler>(includeInactive)) {
        if (type && region->RegionType() != *type) continue;
        if (infoOnly && region->InfoProviderOnly() != *infoOnly) continue;
        return region;
    }
    return nullptr;
}

RegionHandler* GameEntity::GetClickRegion(bool includeInactive) const {
    return FindRegion(includeInactive, RegionHandler::RegionTypeTag::ClickRegion, std::nullopt);
}

RegionHandler* GameEntity::GetHotRegion(bool includeInactive) const {
    // Hot and info regions share one region type; the info-only mark alone tells them apart.
    return FindRegion(includeInactive, RegionHandler::RegionTypeTag::HotRegion, false);
}

RegionHandler* GameEntity::GetInfoRegion(bool includeInactive) const {
    return FindRegion(includeInactive, RegionHandler::RegionTypeTag::HotRegion, true);
}

void GameEntity::HandleRegionTriggered(RegionHandler& handler, Engine::Collider2D* /*otherCol*/) {
    GameEntity* entity = handler.Entity();
    Engine::Log::Info("Hello Trigger: {0} / {1}", entity ? entity->GetNode().Name() : std::string(),
                      handler.RegionType() == RegionHandler::RegionTypeTag::HotRegion
                          ? RegionHandler::HotRegionLayerName
                          : RegionHandler::ClickRegionLayerName);
}

// --- progress bar and text bubble

namespace {
template <class I>
I* Panel(const Engine::Handle<Engine::Component>& handle) {
    // Panels are known by interface but kept as component handles, so each use casts back and
    // yields null when nothing is held.
    return Engine::ComponentCast<I>(handle.Get());
}
template <class I>
Engine::Handle<Engine::Component> PanelHandle(I* panel, std::string_view what) {
    if (!panel) return {};
    // The cast crosses from the interface to the component that implements it. If the object is no
    // component, an error is logged and an empty handle is stored.
    auto* component = dynamic_cast<Engine::Component*>(panel);
    if (!component) {
        Engine::Log::Error("GameEntity: the {0} is not a component and cannot be kept", what);
        return {};
    }
    return component->GetHandle<Engine::Component>();
}
}  // namespace

IProgressDisplay* GameEntity::ProgressDisplay() const {
    return Panel<IProgressDisplay>(mProgressDisplay);
}

void GameEntity::SetWorldSpaceProgressBar(IProgressDisplay* progressBar) {
    mProgressDisplay = PanelHandle(progressBar, "progress bar");
    IWorldPositionAttachment* attachment = progressBar ? progressBar->WorldAttachment() : nullptr;
    if (!attachment) return;
    if (Anchor* anchor = GetAnchorByTargetName(Anchor::ProgressBarAnchorName)) {
        attachment->SetTarget(anchor->Transform());
    } else {
        // Without a "progressbar" anchor there is nothing to follow, so the attachment is switched
        // off.
        attachment->SetAttachmentEnabled(false);
    }
}

void GameEntity::ShowProgressDisplay(float progress, bool attached) {
    ILevelUI* ui = WorldServices::Of(GetEngine()).LevelUI();
    // The bar is made on the first call and reused afterwards, so `attached` counts only at
    // creation; later calls just update the progress.
    if (!ProgressDisplay() && ui) {
        IProgressDisplay* bar = ui->CreateProgressBar(mWorldObjectName);
        mProgressDisplay = PanelHandle(bar, "progress bar");
        if (IWorldPositionAttachment* attachment = bar ? bar->WorldAttachment() : nullptr) {
            ILevelLogic* logic = WorldServices::Of(GetEngine()).Logic();
            Engine::Camera* camera = logic ? logic->GameCamera() : nullptr;
            attachment->SetCamera(camera ? camera : Engine::Camera::Main(GetEngine()));
            Anchor* anchor = GetAnchorByTargetName(Anchor::ProgressBarAnchorName);
            if (anchor) attachment->SetTarget(anchor->Transform());
            // Following needs both the caller's wish and an anchor to follow.
            attachment->SetAttachmentEnabled(attached && anchor);
        }
    }
    if (IProgressDisplay* bar = ProgressDisplay()) bar->SetProgress(progress);
}

void GameEntity::HideProgressDisplay() {
    if (IProgressDisplay* bar = ProgressDisplay()) bar->HideDisplay();
}

void GameEntity::PinWorldSpaceProgressBar(Engine::Node* anchor, Engine::Vec3 position) {
    IProgressDisplay* bar = ProgressDisplay();
    IWorldPositionAttachment* attachment = bar ? bar->WorldAttachment() : nullptr;
    if (!attachment) return;
    // Switched on explicitly, because the bar may have been created unattached or unpinned
    // earlier.
    attachment->SetAttachmentEnabled(true);
    attachment->SetAnchoredOffset(position);
    attachment->SetTarget(anchor);
}

void GameEntity::UnPinWorldSpaceProgressBar() {
    IProgressDisplay* bar = ProgressDisplay();
    // Only the following stops; the bar stays visible, and its target and offset are kept.
    if (IWorldPositionAttachment* attachment = bar ? bar->WorldAttachment() : nullptr)
        attachment->SetAttachmentEnabled(false);
}

ITextBubble* GameEntity::TextBubble() const {
    return Panel<ITextBubble>(mTextBubble);
}

void GameEntity::SetTextBubble(ITextBubble* bubble) {
    mTextBubble = PanelHandle(bubble, "text bubble");
}

// --- hint icon

void GameEntity::ShowIcon(GameEntityInteractionInfo& info, bool disableIcon) {
    ILevelUI* ui = WorldServices::Of(GetEngine()).LevelUI();
    // Without a level interface the action is chosen as if no inventory item were selected.
    EntityAnimation* anim = info.FindAnimation(GetActionName(ui && ui->IsInvItemSelected()));
    RegionHandler* region = GetClickRegion(false);
    // Recorded before the checks below, so it holds even when no icon can be shown now. While it
    // is set, an ordinary HideIcon call leaves the icon alone.
    if (disableIcon) mDisableInfoIcon = true;
    if (!anim || !region || !region->IsActiveAndEnabled()) return;
    // The icon is created and placed once; later calls reuse it where it is, even if the click
    // region has moved within the entity.
    if (!mInfoIcon) {
        Engine::Node* prefab = info.InfoIconPrefab();
        if (!prefab) {
            Engine::Log::Warning("GameEntity '{0}': the hint icon has no template", mWorldObjectName);
            return;
        }
        Engine::Vec3 at = region->GetNode().Position();
        if (auto* box = region->GetNode().GetComponent<Engine::BoxCollider2D>()) {
            // The collider's offset is local to the region, so it is converted to world space: a
            // region at (4, 1) with offset (0.5, 1), unscaled and unrotated, puts the icon at
            // (4.5, 2).
            Engine::Vec3 center = region->GetNode().LocalToWorld({box->Offset().x, box->Offset().y, 0});
            at = {center.x, center.y, 0};
        }
        // As a child of the entity's node, the icon moves along with it.
        Engine::Node* icon = GetEngine().Instantiate(*prefab, &GetNode());
        icon->SetPosition(at);
        icon->SetLocalRotation(0);
        mInfoIcon = icon->GetHandle();
    }
    Engine::Node* icon = mInfoIcon.Get();
    icon->SetActive(true);
    if (auto* playback = icon->GetComponentInChildren<Engine::ClipPlayer>(true); playback && anim->AnimClip())
        playback->Play(anim->AnimClip());
}

void GameEntity::HideIcon(bool forceHide) {
    Engine::Node* icon = mInfoIcon.Get();
    // A forced hide gets past the mark and clears it, after which ordinary hiding works again.
    // Without an icon the mark is left unchanged.
    if (!icon || (mDisableInfoIcon && !forceHide)) return;
    icon->SetActive(false);
    mDisableInfoIcon = false;
}

void GameEntityInteractionInfo::SetInfoIconPrefab(Engine::Node* prefab) {
    mInfoIconPrefab = prefab ? prefab->GetHandle() : Engine::Handle<Engine::Node>();
}

EntityAnimation* GameEntityInteractionInfo::FindAnimation(const std::optional<std::string>& action) const {
    // No action or a blocked one gives null, and ShowIcon then shows nothing. Blocked names must
    // match exactly, including case.
    if (!action) return nullptr;
    for (const std::string& blocked : mBlockedAnimations) {
        if (blocked == *action) return nullptr;
    }
    return GetAnimByName(*action);
}

EntityAnimation* GameEntityInteractionInfo::GetAnimByName(std::string_view animName) const {
    if (!mAnimSet || mAnimSet->Count() == 0) return nullptr;
    return mAnimSet->GetAnimByName(animName);
}

}  // namespace Brakk::Game
