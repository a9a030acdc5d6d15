#pragma once
// The collider areas through which the player reaches the world. Click regions take pointer clicks on an
// entity; hot regions are the zones the player walks into under a game controller, testing the player's
// position against them each logic tick; an info-only hot region only gives information about its
// entity. Which set is live is decided once, when each region starts: under pointer control the click
// regions stay and the ordinary hot regions switch themselves off, under a controller the click regions
// switch themselves off.

#include "engine/base/Math.h"
#include "engine/input/Pointers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderPointerShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"

#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Brakk::Game {

class GameEntity;
class LevelRoom;

class RegionHandler : public Engine::Component {
  public:
    // Its member name is the name of the region's physics layer.
    enum class RegionTypeTag : int { ClickRegion = 0, HotRegion = 1 };

    static constexpr std::string_view ClickRegionLayerName = "ClickRegion";
    static constexpr std::string_view HotRegionLayerName = "HotRegion";
    static constexpr std::string_view SyncLayerToTypeMethodName = "SyncLayerToType";
    // Authoring display colours.
    static constexpr Engine::Color ClickRegionColor{1, 1, 0, 0.3f};
    static constexpr Engine::Color HotRegionColor{1, 0, 0, 0.3f};
    static constexpr Engine::Color InfoRegionColor{0.2f, 0.9f, 1, 0.4f};

    template <class F>
    static void Reflect(F& f) {
        f.Field("regionType", &RegionHandler::mRegionType);
        f.Field("infoProviderOnly", &RegionHandler::mInfoProviderOnly);
        f.Field("entity", &RegionHandler::mEntity);
    }

    virtual RegionTypeTag RegionType() const { return mRegionType; }
    bool InfoProviderOnly() const { return mInfoProviderOnly; }
    void SetInfoProviderOnly(bool infoOnly) { mInfoProviderOnly = infoOnly; }
    // The nearest entity among the region's parents (its own node included), cached.
    GameEntity* Entity();
    const std::vector<Engine::Handle<Engine::Collider2D>>& Colliders() const { return mColliders; }

    // Active, enabled, and one of its colliders contains the point.
    bool IsInsideRegion(Engine::Vec2 pos) const;
    // Puts the region's node on the physics layer named after its type.
    void SyncLayerToType();
    // A routine that synchronises the layer at the end of the current frame.
    Engine::Routine SyncLayerToTypeCoroutine();
    // Adds a box collider to the region's node and refreshes the collider list.
    Engine::BoxCollider2D* AddBoxCollider2D(Engine::Vec2 offset, Engine::Vec2 size, bool trigger);

    // A new node named after the type under `parent`, with a region of `parent`'s entity.
    static RegionHandler* Create(RegionTypeTag regionType, Engine::Node& parent);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void SetRegionType(RegionTypeTag type) { mRegionType = type; }
    // Finds the entity when none is set and collects the colliders anew.
    void Refresh();
    virtual void OnCollidersChanged() {}

  private:
    RegionTypeTag mRegionType = RegionTypeTag::ClickRegion;
    bool mInfoProviderOnly = false;
    Engine::Handle<GameEntity> mEntity;
    std::vector<Engine::Handle<Engine::Collider2D>> mColliders;
};

// An entity's click region: the pointer's clicks and drops on its colliders reach the level logic. A click
// region that belongs to no entity knows its room instead.
class ClickRegion : public RegionHandler, public Engine::WorldPointerTarget {
  public:
    template <class F>
    static void Reflect(F& f) {
        RegionHandler::Reflect(f);
    }

    ~ClickRegion() override;

    RegionTypeTag RegionType() const override { return RegionTypeTag::ClickRegion; }
    LevelRoom* ParentRoom();

    // --- pointer target on the "ClickRegion" layer
    const Engine::PointerShape* GetPointerShape() const override { return &mShape; }
    std::string_view PointerLayer() const override { return ClickRegionLayerName; }
    bool PointerAlive() const override;
    void OnPointerEnter(Engine::PointerEvent&) override {}
    void OnPointerExit(Engine::PointerEvent&) override {}
    void OnPointerClick(Engine::PointerEvent& e) override;
    void OnDrop(Engine::PointerEvent& e) override;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnCollidersChanged() override;

  private:
    Engine::Handle<LevelRoom> mParentRoom;
    Engine::ColliderPointerShape mShape;
    int mRegistration = 0;
};

}  // namespace Brakk::Game

namespace Brakk::Engine {

template <>
struct EnumNames<Game::RegionHandler::RegionTypeTag> {
    static constexpr bool kDefined = true;
    static auto Get() {
        return std::to_array<std::pair<std::string_view, Game::RegionHandler::RegionTypeTag>>(
            {{"ClickRegion", Game::RegionHandler::RegionTypeTag::ClickRegion},
             {"HotRegion", Game::RegionHandler::RegionTypeTag::HotRegion}});
    }
};

}  // namespace Brakk::Engine
