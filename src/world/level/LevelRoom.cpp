/*
 * Answers where things are in a room and who stands in the way, from authored rectangles and the
 * entity nodes below it. Creation finds the level, shifts the walk line into the world and gathers
 * the hot regions; starting then sets the floor's name, which house levels refresh when the
 * language changes while the room is enabled. A position counts as occupied when it is off the
 * allowed floor or near another actor. Focus is kept on the anchor when there is one, otherwise in
 * the room itself.
 */
#include "world/level/LevelRoom.h"

#include "world/descriptions/DescriptionHandler.h"
#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoot.h"

#include "world/regions/PointerRegistration.h"
#include "world/regions/RegionHandler.h"
#include "world/regions/RoomClickRegion.h"

#include "localization/LanguageManager.h"
#include "localization/LocalizedKeys.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include "engine/scene/Node.h"

namespace Brakk::Game {

std::string LevelRoom::GetLevelName() const {
    LevelRoot* level = Level();
    return level ? level->LevelName() : std::string();
}

DescriptionRecord* LevelRoom::Description() const {
    return DescriptionHandler::DescriptionOn(GetNode(), mDescriptionHandler);
}

Engine::Node* LevelRoom::Transform() const {
    return &GetNode();
}

Engine::Vec3 LevelRoom::Position() const {
    return GetNode().Position();
}

bool LevelRoom::IsFocused() const {
    Anchor* anchor = FocusAnchor();
    return anchor ? anchor->IsFocused() : mIsFocusedBacking;
}

void LevelRoom::SetIsFocused(bool focused) {
    if (Anchor* anchor = FocusAnchor()) {
        anchor->SetIsFocused(focused);
    } else {
        mIsFocusedBacking = focused;
    }
}

Engine::Vec3 LevelRoom::FocusCenter() const {
    if (Anchor* anchor = FocusAnchor()) return anchor->Position();
    // With the default size of 1900 by 1424, the centre lies at x + 950 and y - 712 from the
    // room's position, or at y + 712 with a bottom-left origin.
    float halfHeight = mUseBottomLeftOrigin ? mSize.y / 2 : -mSize.y / 2;
    return Position() + Engine::Vec3{mSize.x / 2, halfHeight, mSize.z / 2};
}

Floor* LevelRoom::FloorEntity() {
    // A miss is not remembered, so the search runs again on the next call; outside house levels no
    // search is made.
    if (!mFloorEntity) {
        LevelRoot* level = Level();
        if (level && level->IsHouseLevel()) {
            if (auto* floor = GetNode().GetComponentInChildren<Floor>(true))
                mFloorEntity = floor->GetHandle<Floor>();
        }
    }
    return mFloorEntity.Get();
}

bool LevelRoom::AllowFloorCombine() const {
    // Does no lookup of its own: false until FloorEntity has found a floor.
    Floor* floor = mFloorEntity.Get();
    return floor && floor->IsActiveInWorld();
}

namespace {
template <class T>
std::vector<T*> Below(Engine::Node& node, bool includeInactive) {
    return node.GetComponentsInChildren<T>(includeInactive);
}
}  // namespace

std::vector<GameEntity*> LevelRoom::GetEntities(bool includeInactive) const {
    return Below<GameEntity>(GetNode(), includeInactive);
}
std::vector<Actor*> LevelRoom::GetActors(bool includeInactive) const {
    return Below<Actor>(GetNode(), includeInactive);
}
std::vector<Item*> LevelRoom::GetItems(bool includeInactive) const {
    return Below<Item>(GetNode(), includeInactive);
}
std::vector<Portal*> LevelRoom::GetPortals(bool includeInactive) const {
    return Below<Portal>(GetNode(), includeInactive);
}

Portal* LevelRoom::GetFirstDirectPortalToRoom(const LevelRoom* targetRoom) const {
    for (Portal* portal : GetPortals(false)) {
        if (portal->TargetRoom() == targetRoom) return portal;
    }
    return nullptr;
}

Engine::Vec2 LevelRoom::RegionOffset() const {
    Engine::Vec3 room = Position();
    Engine::Vec2 offset{room.x, room.y};
    // The level root's position is added on top of the room's world position, as the layouts were
    // authored against it.
    if (LevelRoot* level = Level()) offset += Engine::Vec2{level->Origin().x, level->Origin().y};
    return offset;
}

bool LevelRoom::Contains(const RoomRegion& region, Engine::Vec3 position) const {
    Engine::Vec2 o = RegionOffset();
    const Engine::Rect& r = region.regionRect;
    float x = position.x;
    float y = position.y;
    // The lower edges belong to the region and the upper ones do not, so a shared edge falls to
    // one region only. With a room at x 100, a level root at 50 and a rectangle at 0 that is 200
    // wide, x runs from 150 up to but not including 350.
    return x >= r.x + o.x && x < r.x + o.x + r.width && y >= r.y + o.y && y < r.y + o.y + r.height;
}

bool LevelRoom::IsInsideRoomBounds(Engine::Vec3 position, bool ignoreWalls) const {
    if (mRoomRegions.empty()) return false;
    bool walkedFloor = false;
    for (const RoomRegion& region : mRoomRegions) {
        if (ignoreWalls && region.isWall) continue;
        if (!region.isWall) walkedFloor = true;
        if (Contains(region, position)) return true;
    }
    // True anywhere when no floor region was tested, as in a room that has only wall regions; an
    // empty list was already answered with false.
    return !walkedFloor;
}

const RoomRegion* LevelRoom::GetRoomRegionFromPosition(Engine::Vec3 position, bool ignoreWalls) const {
    for (const RoomRegion& region : mRoomRegions) {
        if (ignoreWalls && region.isWall) continue;
        // Where regions overlap, the first in the list wins. The pointer leads into mRoomRegions
        // and can dangle once that vector changes.
        if (Contains(region, position)) return &region;
    }
    return nullptr;
}

bool LevelRoom::IsInsideFloorRegion(Engine::Vec3 position, const GameEntity* ignoredEntity) const {
    if (mIgnoreRoomRegions || mRoomRegions.empty()) return true;
    for (const RoomRegion& region : mRoomRegions) {
        // Goes on after a region that does not list the entity, because an overlapping one further
        // on may allow it. Without an entity, being inside any region is enough.
        if (!Contains(region, position)) continue;
        if (!ignoredEntity) return true;
        for (const auto& allowed : region.allowedEntities) {
            if (allowed.Get() == ignoredEntity) return true;
        }
    }
    return false;
}

Actor* LevelRoom::GetBlockingActor(Engine::Vec3 worldPos, Engine::Vec3 tolerance,
                                   const Actor* ignoredActor) const {
    for (Actor* actor : GetActors(false)) {
        // Actors with a parent entity do not block.
        if (actor == ignoredActor || actor->ParentEntity()) continue;
        Engine::Vec3 a = actor->Position();
        // Both bounds are exclusive and z is ignored. With a tolerance of 50, an actor at x 100
        // blocks from 60 but not from 50, and a tolerance of 0 blocks nothing.
        if (worldPos.x - tolerance.x < a.x && a.x < worldPos.x + tolerance.x &&
            worldPos.y - tolerance.y < a.y && a.y < worldPos.y + tolerance.y)
            return actor;
    }
    return nullptr;
}

bool LevelRoom::IsPositionOccupied(Engine::Vec3 roomPos, Engine::Vec3 tolerance,
                                   const Actor* ignoredActor) const {
    // The actor plays two parts: the floor must admit it, and it does not block itself.
    if (!IsInsideFloorRegion(roomPos, ignoredActor)) return true;
    return GetBlockingActor(roomPos, tolerance, ignoredActor) != nullptr;
}

void LevelRoom::OnCreated() {
    if (auto* level = GetNode().GetComponentInParent<LevelRoot>()) mLevel = level->GetHandle<LevelRoot>();
    if (mRoomRelativePath) {
        Engine::Vec3 room = Position();
        // Computed once from the position at creation; moving the room or setting another relative
        // path later does not update it.
        mWorldRelativePath = SimplePath(mRoomRelativePath->Begin + room, mRoomRelativePath->End + room);
    } else {
        mWorldRelativePath.reset();
    }
    constexpr EntityFlag directions =
        EntityFlag::ToBack | EntityFlag::ToFront | EntityFlag::ToLeft | EntityFlag::ToRight;
    for (Portal* portal : GetPortals(true)) {
        // A portal needs at least one of the four directions; a missing one is logged and creation
        // goes on.
        if ((portal->Flags() & directions) == EntityFlag::None) {
            Engine::Log::Error("Portal '{0}' ( LevelRoom '{1}' ): missing direction flag assignment...",
                               portal->GetNode().Name(), mRoomName);
        }
    }
    Description();
    RefreshHotRegions();
}

void LevelRoom::OnStarted() {
    if (IsPointerControlled(GetEngine())) RoomClickRegion::Create(this, true);
    UpdateFloorName(Localization::LanguageManager::HasInstance() ? Localization::LanguageManager::Instance()
                                                                 : nullptr);
}

void LevelRoom::OnEnabled() {
    using Localization::LanguageManager;
    LevelRoot* level = Level();
    if (!LanguageManager::HasInstance() || !level || !level->IsHouseLevel()) return;
    auto& event = LanguageManager::Instance()->OnChangeLanguage;
    // Removing first keeps a repeated enable from registering a second handler.
    event.Remove(this, 1);
    event.Add(this, 1, [this](LanguageManager& manager) { UpdateFloorName(&manager); });
}

void LevelRoom::OnDisabled() {
    if (Localization::LanguageManager::HasInstance())
        Localization::LanguageManager::Instance()->OnChangeLanguage.Remove(this, 1);
}

void LevelRoom::UpdateFloorName(Localization::LanguageManager* manager) {
    // This lookup also fills the handle that AllowFloorCombine reads.
    Floor* floor = FloorEntity();
    if (!floor) return;
    std::string name = floor->DescriptionName();
    if (!name.empty()) {
        mFloorPrettyName = std::move(name);
        return;
    }
    std::string key = Localization::LocalizedKeyProvider::ToLevelKey(
        GetLevelName(), {Localization::LocalizedKeyProvider::CategoryName, Floor::GenericFloorName});
    // A missing key gives an empty name rather than keeping the old one.
    mFloorPrettyName = manager && manager->HasKey(key)
                           ? manager->GetTextValue(key, true).value_or(std::string())
                           : std::string();
}

bool LevelRoom::RefreshHotRegions() {
    mHasHotRegionList = true;
    std::size_t before = mHotRegions.size();
    mHotRegions.clear();
    for (RegionHandler* region : GetNode().GetComponentsInChildren<RegionHandler>(true))
        mHotRegions.push_back(region->GetHandle<RegionHandler>());
    // Walks backwards so that erasing does not skip an element.
    for (std::size_t i = mHotRegions.size(); i-- > 0;) {
        RegionHandler* region = mHotRegions[i].Get();
        if (!region || region->RegionType() != RegionHandler::RegionTypeTag::HotRegion)
            mHotRegions.erase(mHotRegions.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Compares lengths only: swapping one hot region for another returns false.
    return mHotRegions.size() != before;
}

GameEntity* LevelRoom::GetRegionEntityFromPosition(Engine::Vec3 position,
                                                   RegionHandler::RegionTypeTag regionType) const {
    if (regionType != RegionHandler::RegionTypeTag::HotRegion || !mHasHotRegionList) return nullptr;
    // Where regions overlap (a microwave on a table), the entity nearest to the position wins, so that
    // walking along the line reaches each of them.
    GameEntity* best = nullptr;
    float bestDistance = 0;
    for (const auto& handle : mHotRegions) {
        RegionHandler* region = handle.Get();
        if (!region || !region->IsInsideRegion({position.x, position.y})) continue;
        GameEntity* entity = region->Entity();
        if (!entity) continue;
        // Only the x distance counts, and on a tie the earlier region stays. With entities at 100
        // and 160, a point at 120 picks the first (20 against 40) and one at 140 the second.
        const float distance = std::fabs(entity->Position().x - position.x);
        if (!best || distance < bestDistance) {
            best = entity;
            bestDistance = distance;
        }
    }
    return best;
}

Engine::Vec3 LevelRoom::GetRoomRegionCenter(const RoomRegion* region) const {
    Engine::Vec3 room = Position();
    if (region) {
        const Engine::Rect& r = region->RegionRect();
        float halfHeight = mUseBottomLeftOrigin ? r.height / 2 : -r.height / 2;
        return room + Engine::Vec3{r.x + r.width / 2, r.y + halfHeight, 0};
    }
    if (mUseBottomLeftOrigin) return room + Engine::Vec3{mSize.x / 2, mSize.y / 2, mSize.z / 2};
    return room + Engine::Vec3{mSize.x / 2, -mSize.y / 2, 0};
}

void LevelRoom::SetFocusAnchor(Anchor* newAnchor, bool updateExisting) {
    if (Anchor* old = FocusAnchor()) {
        if (updateExisting && newAnchor) {
            old->SetPosition(newAnchor->Position());
            old->SetTargetName(newAnchor->TargetName());
            old->SetIsFocused(newAnchor->IsFocused());
        } else {
            // A null `newAnchor`, or a call that does not ask for an update, destroys the old
            // anchor's node.
            GetEngine().Destroy(&old->GetNode());
        }
    }
    mFocusAnchor = newAnchor ? newAnchor->GetHandle<Anchor>() : Engine::Handle<Anchor>();
}

Anchor* LevelRoom::CreateFocusAnchor(bool useRoomRegionCenters) {
    // An existing anchor is returned as it is, and the flag then has no effect.
    if (Anchor* existing = FocusAnchor()) return existing;
    Engine::Vec3 at = FocusCenter();
    if (useRoomRegionCenters && !mRoomRegions.empty()) {
        Engine::Vec3 room = Position();
        // The centre is that of the box around all regions, not a mean of their centres: spans of
        // 0 to 400 and 400 to 1000 give 500, plus the room's x. The huge start values give way to
        // the first region.
        float xMin = 1e30f, yMin = 1e30f, xMax = -1e30f, yMax = -1e30f;
        for (const RoomRegion& region : mRoomRegions) {
            const Engine::Rect& r = region.RegionRect();
            xMin = std::min(xMin, r.x + room.x);
            yMin = std::min(yMin, r.y + room.y);
            xMax = std::max(xMax, r.x + r.width + room.x);
            yMax = std::max(yMax, r.y + r.height + room.y);
        }
        at = {(xMin + xMax) / 2, (yMin + yMax) / 2, room.z};
    }
    Anchor* anchor =
        Anchor::Create(GetEngine(), Anchor::CreateTargetName(mRoomName, Anchor::FocusAnchorName), &GetNode());
    anchor->GetNode().SetSiblingIndex(0);
    anchor->SetPosition(at);
    mFocusAnchor = anchor->GetHandle<Anchor>();
    return anchor;
}

}  // namespace Brakk::Game
