#pragma once
// The two records of a room's floor layout: a rectangle of floor or wall, and the room's walk line.

#include "engine/base/Math.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace Brakk::Game {

class GameEntity;

struct RoomRegion {
    RoomRegion() = default;
    RoomRegion(Engine::Vec2 position, Engine::Vec2 size)
        : regionRect{position.x, position.y, size.x, size.y} {}

    template <class F>
    static void Reflect(F& f) {
        f.Field("isWall", &RoomRegion::isWall);
        f.Field("rect", &RoomRegion::regionRect);
        f.Field("anchor", &RoomRegion::anchor);
        f.Field("allowedEntities", &RoomRegion::allowedEntities);
    }

    const Engine::Rect& RegionRect() const { return regionRect; }
    Engine::Vec3 AnchorPosition() const { return anchor; }
    void SetAnchorPosition(Engine::Vec3 position) { anchor = position; }
    const std::vector<Engine::Handle<GameEntity>>& AllowedEntities() const { return allowedEntities; }

    // A wall area rather than floor.
    bool isWall = false;
    // Relative to the room.
    Engine::Rect regionRect;
    Engine::Vec3 anchor{0, 0, 0};
    // The entities admitted to this area when the floor test is asked for one.
    std::vector<Engine::Handle<GameEntity>> allowedEntities;
};

struct SimplePath {
    SimplePath() = default;
    SimplePath(Engine::Vec3 begin, Engine::Vec3 end) : Begin(begin), End(end) {}

    template <class F>
    static void Reflect(F& f) {
        f.Field("begin", &SimplePath::Begin);
        f.Field("end", &SimplePath::End);
    }

    Engine::Vec3 Begin{0, 0, 0};
    Engine::Vec3 End{0, 0, 0};
};

}  // namespace Brakk::Game
