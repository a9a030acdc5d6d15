#include "world/level/LevelRoom.h"

#include "world/descriptions/DescriptionHandler.h"
#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace Brakk::Game {

std::string LevelRoom::GetLevelName() const {
    LevelRoot* level = Level();
    return level ? level->LevelName() : std::string();
}

DescriptionRecord* LevelRoom::Description() const {
    if (!mDescriptionHandler) {
        if (auto* handler = GetNode().GetComponent<DescriptionHandler>())
            mDescriptionHandler = handler->GetHandle<DescriptionHandler>();
    }
    DescriptionHandler* handler = mDescriptionHandler.Get();
    return handler ? handler->Description() : nullptr;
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
    float halfHeight = mUseBottomLeftOrigin ? mSize.y / 2 : -mSize.y / 2;
    return Position() + Engine::Vec3{mSize.x / 2, halfHeight, mSize.z / 2};
}

Floor* LevelRoom::FloorEntity() {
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
    return !walkedFloor;
}

const RoomRegion* LevelRoom::GetRoomRegionFromPosition(Engine::Vec3 position, bool ignoreWalls) const {
    for (const RoomRegion& region : mRoomRegions) {
        if (ignoreWalls && region.isWall) continue;
        if (Contains(region, position)) return &region;
    }
    return nullptr;
}

bool LevelRoom::IsInsideFloorRegion(Engine::Vec3 position, const GameEntity* ignoredEntity) const {
    if (mIgnoreRoomRegions || mRoomRegions.empty()) return true;
    for (const RoomRegion& region : mRoomRegions) {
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
        if (actor == ignoredActor || actor->ParentEntity()) continue;
        Engine::Vec3 a = actor->Position();
        if (worldPos.x - tolerance.x < a.x && a.x < worldPos.x + tolerance.x &&
            worldPos.y - tolerance.y < a.y && a.y < worldPos.y + tolerance.y)
            return actor;
    }
    return nullptr;
}

bool LevelRoom::IsPositionOccupied(Engine::Vec3 roomPos, Engine::Vec3 tolerance,
                                   const Actor* ignoredActor) const {
    if (!IsInsideFloorRegion(roomPos, ignoredActor)) return true;
    return GetBlockingActor(roomPos, tolerance, ignoredActor) != nullptr;
}

void LevelRoom::OnCreated() {
    if (auto* level = GetNode().GetComponentInParent<LevelRoot>()) mLevel = level->GetHandle<LevelRoot>();
    if (mRoomRelativePath) {
        Engine::Vec3 room = Position();
        mWorldRelativePath = SimplePath(mRoomRelativePath->Begin + room, mRoomRelativePath->End + room);
    } else {
        mWorldRelativePath.reset();
    }
    constexpr EntityFlag directions =
        EntityFlag::ToBack | EntityFlag::ToFront | EntityFlag::ToLeft | EntityFlag::ToRight;
    for (Portal* portal : GetPortals(true)) {
        if ((portal->Flags() & directions) == EntityFlag::None) {
            Engine::Log::Error("Portal '{0}' ( LevelRoom '{1}' ): missing direction flag assignment...",
                               portal->GetNode().Name(), mRoomName);
        }
    }
    Description();
}

}  // namespace Brakk::Game
