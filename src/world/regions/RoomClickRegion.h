#pragma once
// A room's floor as a pointer target: a click on it tells the level logic that the room (and no entity)
// was clicked, so that the player walks there. Its trigger boxes are the room's floor and wall
// rectangles; a wall's box carries the shared "WallRegionTag" material.

#include "engine/input/Pointers.h"
#include "engine/physics/ColliderPointerShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string_view>

namespace Brakk::Game {

class LevelRoom;

class RoomClickRegion : public Engine::Component, public Engine::WorldPointerTarget {
  public:
    static constexpr float zOffset = 0.1f;
    static constexpr std::string_view GameObjectName = "RoomClickRegions";
    static constexpr std::string_view IsWallTagName = "WallRegionTag";

    template <class F>
    static void Reflect(F& f) {
        f.Field("ownerRoom", &RoomClickRegion::mOwnerRoom);
    }

    ~RoomClickRegion() override;

    LevelRoom* OwnerRoom() const;
    void SetOwnerRoom(LevelRoom* room);
    bool HasColliders() const { return mHasColliders; }

    // The room's click region (the one among its children, else a new one), placed just behind the room's
    // entities; none for no room.
    static RoomClickRegion* Create(LevelRoom* room, bool doCreateColliders);
    // One trigger box for each of the owner room's floor and wall rectangles.
    static void CreateColliders(RoomClickRegion* rcRegion);

    // --- pointer target on the "ClickRegion" layer
    const Engine::PointerShape* GetPointerShape() const override { return &mShape; }
    std::string_view PointerLayer() const override;
    bool PointerAlive() const override;
    void OnPointerClick(Engine::PointerEvent& e) override;
    void OnPointerEnter(Engine::PointerEvent&) override {}
    void OnPointerExit(Engine::PointerEvent&) override {}

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

  private:
    void RefreshShape();

    Engine::Handle<LevelRoom> mOwnerRoom;
    bool mHasColliders = false;
    Engine::ColliderPointerShape mShape;
    int mRegistration = 0;
};

}  // namespace Brakk::Game
