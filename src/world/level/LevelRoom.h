#pragma once
// One room of a level: a named node under the level root whose children are the room's entities. It
// answers the logic's geometric questions: whether a point lies in it, whether it is walkable floor for an
// entity, and whether a spot is taken by another actor. Rooms meet only through portals.

#include "world/WorldInterfaces.h"
#include "world/entities/Anchor.h"
#include "world/level/RoomLayout.h"
#include "world/regions/RegionHandler.h"

#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"

#include <optional>
#include <string>
#include <vector>

namespace Brakk::Game {

class Actor;
class DescriptionHandler;
namespace Localization {
class LanguageManager;
}
class Floor;
class GameEntity;
class Item;
class LevelRoot;
class Portal;

class LevelRoom : public NonVisualBase,
                  public ITriggerSubject,
                  public IFocusable,
                  public ICombinable,
                  public IDescribable {
  public:
    static constexpr Engine::Vec3 DefaultRoomSize{1900, 1424, 0};
    static constexpr std::string_view RoomBoundsLayerName = "RoomBounds";

    template <class F>
    static void Reflect(F& f) {
        NonVisualBase::Reflect(f);
        f.Field("roomName", &LevelRoom::mRoomName);
        f.Field("path", &LevelRoom::mRoomRelativePath);
        f.Field("ignoreRoomRegions", &LevelRoom::mIgnoreRoomRegions);
        f.Field("regions", &LevelRoom::mRoomRegions);
        f.Field("blockRespawn", &LevelRoom::mBlockRespawn);
        f.Field("focusAnchor", &LevelRoom::mFocusAnchor);
        f.Field("useBottomLeftOrigin", &LevelRoom::mUseBottomLeftOrigin);
        f.Field("size", &LevelRoom::mSize);
    }

    const std::string& RoomName() const { return mRoomName; }
    void SetRoomName(std::string name) { mRoomName = std::move(name); }
    std::string GetLogicName() const override { return mRoomName; }
    std::string GetLevelName() const override;
    DescriptionRecord* Description() const override;

    Engine::Node* Transform() const override;
    Engine::Vec3 Position() const;
    Engine::Vec3 Size() const { return mSize; }
    void SetSize(Engine::Vec3 size) { mSize = size; }
    LevelRoot* Level() const { return mLevel.Get(); }
    std::vector<RoomRegion>& RoomRegions() { return mRoomRegions; }
    // The walk line in world terms; none when no path was authored.
    const std::optional<SimplePath>& RoomPath() const { return mWorldRelativePath; }
    void SetRoomRelativePath(const std::optional<SimplePath>& path) { mRoomRelativePath = path; }
    bool IgnoreRoomRegions() const { return mIgnoreRoomRegions; }
    void SetIgnoreRoomRegions(bool ignore) { mIgnoreRoomRegions = ignore; }
    bool IsRespawnBlocked() const { return mBlockRespawn; }
    void SetIsRespawnBlocked(bool blocked) { mBlockRespawn = blocked; }
    Anchor* FocusAnchor() const { return mFocusAnchor.Get(); }
    const std::string& FloorPrettyName() const { return mFloorPrettyName; }
    void SetFloorPrettyName(std::string name) { mFloorPrettyName = std::move(name); }
    bool HasSleepingEnemy() const { return mHasSleepingEnemy; }
    void SetHasSleepingEnemy(bool value) { mHasSleepingEnemy = value; }
    bool UseBottomLeftOrigin() const { return mUseBottomLeftOrigin; }

    bool IsFocused() const override;
    void SetIsFocused(bool focused) override;
    Engine::Vec3 FocusCenter() const override;

    // In house levels the first floor below the room, looked up once.
    Floor* FloorEntity();
    // The floor known so far exists and is active.
    bool AllowFloorCombine() const;

    std::vector<GameEntity*> GetEntities(bool includeInactive) const;
    std::vector<Actor*> GetActors(bool includeInactive) const;
    std::vector<Item*> GetItems(bool includeInactive) const;
    std::vector<Portal*> GetPortals(bool includeInactive) const;
    Portal* GetFirstDirectPortalToRoom(const LevelRoom* targetRoom) const;

    bool IsInsideRoomBounds(Engine::Vec3 position, bool ignoreWalls) const;
    bool IsInsideFloorRegion(Engine::Vec3 position, const GameEntity* ignoredEntity) const;
    const RoomRegion* GetRoomRegionFromPosition(Engine::Vec3 position, bool ignoreWalls) const;
    Actor* GetBlockingActor(Engine::Vec3 worldPos, Engine::Vec3 tolerance, const Actor* ignoredActor) const;
    bool IsPositionOccupied(Engine::Vec3 roomPos, Engine::Vec3 tolerance, const Actor* ignoredActor) const;

    // Refills the list of hot regions below the room (inactive ones included); true when its length
    // changed.
    bool RefreshHotRegions();
    const std::vector<Engine::Handle<RegionHandler>>& HotRegions() const { return mHotRegions; }
    // The entity of the first hot region that contains the point; only for hot regions.
    GameEntity* GetRegionEntityFromPosition(Engine::Vec3 position,
                                            RegionHandler::RegionTypeTag regionType) const;
    // The floor's localised name: its description text, else the level's "NAME|floor" text.
    void UpdateFloorName(Localization::LanguageManager* manager);

    // Authoring operations.
    Engine::Vec3 GetRoomRegionCenter(const RoomRegion* region) const;
    void SetFocusAnchor(Anchor* newAnchor, bool updateExisting);
    Anchor* CreateFocusAnchor(bool useRoomRegionCenters);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

  private:
    // Where a region's rectangle lies in the world: the room's position plus the level root's.
    Engine::Vec2 RegionOffset() const;
    bool Contains(const RoomRegion& region, Engine::Vec3 position) const;

    std::string mRoomName = "<Unnamed Room>";
    std::optional<SimplePath> mRoomRelativePath;
    bool mIgnoreRoomRegions = true;
    std::vector<RoomRegion> mRoomRegions;
    bool mBlockRespawn = false;
    Engine::Handle<Anchor> mFocusAnchor;
    bool mUseBottomLeftOrigin = false;
    Engine::Vec3 mSize = DefaultRoomSize;
    mutable Engine::Handle<DescriptionHandler> mDescriptionHandler;
    Engine::Handle<LevelRoot> mLevel;
    std::optional<SimplePath> mWorldRelativePath;
    bool mIsFocusedBacking = false;
    Engine::Handle<Floor> mFloorEntity;
    std::string mFloorPrettyName;
    bool mHasSleepingEnemy = false;
    std::vector<Engine::Handle<RegionHandler>> mHotRegions;
    bool mHasHotRegionList = false;
};

}  // namespace Brakk::Game

namespace Brakk::Engine {

template <>
struct FieldCodec<std::optional<Game::SimplePath>> {
    static bool Read(std::optional<Game::SimplePath>& out, const Value& v, ReadContext& ctx) {
        if (v.IsNull()) {
            out.reset();
            return true;
        }
        out.emplace();
        return FieldCodec<Game::SimplePath>::Read(*out, v, ctx);
    }
    static void Copy(const std::optional<Game::SimplePath>& from, std::optional<Game::SimplePath>& to,
                     const CopyContext&) {
        to = from;
    }
};

}  // namespace Brakk::Engine
