#include "world/entities/GameEntity.h"

#include "world/WorldServices.h"
#include "world/descriptions/DescriptionHandler.h"
#include "world/entities/Anchor.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Registry.h"

#include <glm/geometric.hpp>

namespace Brakk::Game {

// --- NamedValuesDictionary

bool NamedValuesDictionary::TryGetValue(std::string_view name, float& value) const {
    for (const auto& e : mEntries) {
        if (Engine::NameEquals(e.name, name)) {
            value = e.value;
            return true;
        }
    }
    value = 0;
    return false;
}

void NamedValuesDictionary::Set(std::string_view name, float value) {
    for (auto& e : mEntries) {
        if (Engine::NameEquals(e.name, name)) {
            e.value = value;
            return;
        }
    }
    mEntries.push_back({std::string(name), value});
}

bool NamedValuesDictionary::Remove(std::string_view name) {
    return std::erase_if(mEntries, [&](const Entry& e) { return Engine::NameEquals(e.name, name); }) > 0;
}

// --- identity, flags and states

std::string GameEntity::GetLevelName() const {
    LevelRoot* root = NearestLevelRoot();
    return root ? root->LevelName() : std::string();
}

LevelRoot* GameEntity::NearestLevelRoot() const {
    return GetNode().GetComponentInParent<LevelRoot>();
}

bool GameEntity::IsContainer() const {
    return GetFlag(EntityFlag::Container) || (Inventory() != nullptr && !IsActor());
}

bool GameEntity::GetFlagAny(std::span<const EntityFlag> flags) const {
    for (EntityFlag flag : flags) {
        if (GetFlag(flag)) return true;
    }
    return false;
}

void GameEntity::SetFlag(EntityFlag flag, bool value) {
    mFlags = value ? (mFlags | flag) : (mFlags & ~flag);
}

void GameEntity::SetIsHidden(bool hidden) {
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

bool GameEntity::IsSamePosition(Engine::Vec3 pos1, Engine::Vec3 pos2) {
    return glm::distance(pos1, pos2) <= 0.001f;
}

Engine::Vec3 GameEntity::FocusCenter() const {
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
                                bool /*refreshHotRegions*/) {
    LevelRoom* current = CurrentRoom();
    if (targetRoom == current) return;
    ILevelLogic* logic = WorldServices::Of(GetEngine()).Logic();
    LevelRoot* level = logic ? logic->CurrentLevel() : nullptr;
    if (!level) level = NearestLevelRoot();

    Engine::Vec3 origin = current ? current->Position() : (level ? level->Origin() : Engine::Vec3{0, 0, 0});
    Engine::Vec3 roomRelative = Position() - origin;
    Engine::Node* parent = targetRoom ? &targetRoom->GetNode() : (level ? &level->GetNode() : nullptr);
    if (!parent) {
        Engine::Log::Warning("GameEntity '{0}': no level root to move into", mWorldObjectName);
        return;
    }
    GetNode().SetParent(parent, true);
    if (keepRoomRelativePosition) GetNode().SetLocalPosition(roomRelative);
}

GameEntity* GameEntity::ParentEntity() const {
    Engine::Node* parent = GetNode().Parent();
    return parent ? parent->GetComponent<GameEntity>() : nullptr;
}

void GameEntity::SetParentEntity(GameEntity* targetEntity, bool allowSameRoomOnly) {
    if (!targetEntity || (allowSameRoomOnly && targetEntity->CurrentRoom() != CurrentRoom())) {
        // Back into the room the entity stands in (the room of the entity it leaves).
        LevelRoom* room = CurrentRoom();
        if (room) GetNode().SetParent(&room->GetNode(), true);
        return;
    }
    GetNode().SetParent(&targetEntity->GetNode(), true);
}

// --- anchors

std::vector<Anchor*> GameEntity::Anchors() {
    if (!mAnchors) {
        mAnchors.emplace();
        for (Anchor* anchor : GetNode().GetComponentsInChildren<Anchor>(true))
            mAnchors->push_back(anchor->GetHandle<Anchor>());
    }
    std::vector<Anchor*> live;
    for (auto& handle : *mAnchors) {
        if (Anchor* anchor = handle.Get()) live.push_back(anchor);
    }
    return live;
}

Anchor* GameEntity::GetAnchorByTargetName(std::string_view targetName) {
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
    if (targetName.empty()) return nullptr;
    Anchor* anchor = GetAnchorByTargetName(targetName);
    return anchor ? anchor->Transform() : &GetNode();
}

Engine::Vec3 GameEntity::GetAnchorOrEntityPositionByTargetName(std::string_view targetName) {
    Anchor* anchor = GetAnchorByTargetName(targetName);
    return anchor ? anchor->Position() : Position();
}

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
    if (!mAnimSet && mAnimSetAsset) mAnimSet = GetEngine().GetRegistry().Clone(mAnimSetAsset);
    return mAnimSet.get();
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
        if (set->Item(i) && Engine::NameEquals(set->Item(i)->Name(), newDefaultAnim->Name())) {
            set->MoveToFront(i);
            break;
        }
    }
}

// --- description and inventory

DescriptionRecord* GameEntity::Description() const {
    if (!mDescriptionHandler) {
        if (auto* handler = GetNode().GetComponent<DescriptionHandler>())
            mDescriptionHandler = handler->GetHandle<DescriptionHandler>();
    }
    DescriptionHandler* handler = mDescriptionHandler.Get();
    return handler ? handler->Description() : nullptr;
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
    Description();
    DescriptionHandler* handler = mDescriptionHandler.Get();
    if (!handler) {
        handler = GetNode().AddComponent<DescriptionHandler>();
        mDescriptionHandler = handler->GetHandle<DescriptionHandler>();
    }
    handler->SetDescription(newDescription);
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
    if (InventoryHandler* inventory = Inventory()) return inventory;
    auto* inventory = GetNode().AddComponent<InventoryHandler>();
    mInventory = inventory->GetHandle<InventoryHandler>();
    return inventory;
}

NamedValuesDictionary& GameEntity::NamedValues() {
    if (!mNamedValues) {
        mNamedValues.emplace();
        for (auto& e : mNamedValueEntries) mNamedValues->Set(e.name, e.value);
    }
    return *mNamedValues;
}

// --- life cycle

void GameEntity::Initialize() {
    AnimSet();
    Inventory();
    Description();

    if (GetFlag(EntityFlag::MiniGame)) {
        if (auto* offer = GetNode().GetComponent<IMiniGameOffer>()) {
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
        if (mTutorial != TutorialID::None) return;
    }
    if (IsContainer() && !GetFlag(EntityFlag::AutoTake)) {
        mTutorial = TutorialID::Container;
    } else if (GetFlag(EntityFlag::HideOut)) {
        mTutorial = TutorialID::Hide;
    }
}

void GameEntity::OnCreated() {
    mClass = ObjectClass::Unspecified;
    Initialize();
    mIsHidden = false;
}

void GameEntity::OnStarted() {
    if (LevelRoom* room = CurrentRoom()) mInitialRoom = room->GetHandle<LevelRoom>();
}

void GameEntity::OnDestroyed() {
    mAnimSet.reset();
}

}  // namespace Brakk::Game
