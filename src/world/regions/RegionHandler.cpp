/*
 * Ties a node's colliders to a game entity or room, answers whether a point lies inside them, and
 * passes pointer clicks and drops to the level logic. The base class gathers collider handles in
 * Refresh() and then calls a hook through which ClickRegion updates its pointer shape. At start
 * the control scheme decides which regions stay active: click regions need a pointer, while other
 * regions need an entity and, unless they only provide information, control without a pointer.
 */
#include "world/regions/RegionHandler.h"

#include "world/WorldServices.h"
#include "world/entities/GameEntity.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"
#include "world/regions/PointerRegistration.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace Brakk::Game {

// --- RegionHandler

GameEntity* RegionHandler::Entity() {
    // Searches the parents only while the handle is empty, so an entity found once is kept.
    if (!mEntity) {
        if (auto* entity = GetNode().GetComponentInParent<GameEntity>())
            mEntity = entity->GetHandle<GameEntity>();
    }
    return mEntity.Get();
}

void RegionHandler::Refresh() {
    Entity();
    mColliders.clear();
    for (Engine::Collider2D* collider : GetNode().GetComponentsInChildren<Engine::Collider2D>(true))
        mColliders.push_back(collider->GetHandle<Engine::Collider2D>());
    // Must come after the list is rebuilt, because ClickRegion's override copies Colliders() into
    // its shape.
    OnCollidersChanged();
}

bool RegionHandler::IsInsideRegion(Engine::Vec2 pos) const {
    if (!IsActiveAndEnabled()) return false;
    for (const auto& handle : mColliders) {
        Engine::Collider2D* collider = handle.Get();
        // Handles can go empty between refreshes, hence the null test before the collider is used.
        if (collider && collider->IsInWorld() && collider->OverlapPoint(pos)) return true;
    }
    return false;
}

void RegionHandler::SyncLayerToType() {
    std::string_view name =
        RegionType() == RegionTypeTag::HotRegion ? HotRegionLayerName : ClickRegionLayerName;
    int layer = GetEngine().LayerIndex(name);
    if (layer < 0) {
        Engine::Log::Warning("RegionHandler '{0}': no physics layer named '{1}'", GetNode().Name(), name);
        // An unknown layer name leaves the node on its current layer.
        return;
    }
    GetNode().SetLayer(layer);
}

Engine::Routine RegionHandler::SyncLayerToTypeCoroutine() {
    co_await Engine::EndOfFrame();
    SyncLayerToType();
}

Engine::BoxCollider2D* RegionHandler::AddBoxCollider2D(Engine::Vec2 offset, Engine::Vec2 size, bool trigger) {
    auto* box = GetNode().AddComponent<Engine::BoxCollider2D>();
    box->SetOffset(offset);
    box->SetSize(size);
    box->SetTrigger(trigger);
    // Without this the new box would be missing from mColliders, and IsInsideRegion would ignore
    // it.
    Refresh();
    return box;
}

RegionHandler* RegionHandler::Create(RegionTypeTag regionType, Engine::Node& parent) {
    bool click = regionType == RegionTypeTag::ClickRegion;
    Engine::Node* node = parent.CreateChild(click ? "ClickRegion" : "HotRegion");
    RegionHandler* region = click ? node->AddComponent<ClickRegion>() : node->AddComponent<RegionHandler>();
    if (auto* entity = parent.GetComponentInParent<GameEntity>())
        region->mEntity = entity->GetHandle<GameEntity>();
    region->mRegionType = regionType;
    // Reads the region type, so it has to follow the assignment above.
    region->SyncLayerToType();
    return region;
}

void RegionHandler::OnCreated() {
    Refresh();
}

void RegionHandler::OnEnabled() {
    SyncLayerToType();
    Entity();
}

void RegionHandler::OnStarted() {
    // ClickRegion replaces this rule with its own and does not call it.
    if (!Entity() || (!mInfoProviderOnly && IsPointerControlled(GetEngine()))) GetNode().SetActive(false);
}

// --- ClickRegion

ClickRegion::~ClickRegion() = default;

LevelRoom* ClickRegion::ParentRoom() {
    // A room is looked up only for regions without an entity; for the others this normally stays
    // null.
    if (!mParentRoom && !Entity()) {
        if (auto* room = GetNode().GetComponentInParent<LevelRoom>())
            mParentRoom = room->GetHandle<LevelRoom>();
    }
    return mParentRoom.Get();
}

bool ClickRegion::PointerAlive() const {
    return !IsDestroyed() && IsActiveAndEnabled();
}

void ClickRegion::OnPointerClick(Engine::PointerEvent& e) {
    ILevelLogic* logic = WorldServices::Of(GetEngine()).Logic();
    if (!logic) return;
    // The entity, possibly null, is set before the click is handled, so the logic already has this
    // region's target when HandleMouseClick runs.
    logic->SetHoveredEntity(Entity(), e);
    logic->HandleMouseClick(e);
}

void ClickRegion::OnDrop(Engine::PointerEvent& e) {
    if (!e.dragged) return;
    if (ILevelLogic* logic = WorldServices::Of(GetEngine()).Logic()) logic->HandleMouseDrop(e);
}

void ClickRegion::OnCreated() {
    // Set before the base call, whose Refresh() invokes the collider hook.
    SetRegionType(RegionTypeTag::ClickRegion);
    RegionHandler::OnCreated();
}

void ClickRegion::OnEnabled() {
    RegionHandler::OnEnabled();
    // Dropping the cached room forces a new search, so a region moved under another room while
    // disabled picks up the current one.
    mParentRoom.Reset();
    ParentRoom();
    mRegistration =
        RegisterPointerTarget(*this, static_cast<Engine::WorldPointerTarget*>(this), mRegistration);
}

void ClickRegion::OnDisabled() {
    // Stores the returned 0, so a repeated disable does nothing and the next enable has no old id
    // to remove.
    mRegistration = UnregisterPointerTarget(GetEngine(), mRegistration);
}

void ClickRegion::OnStarted() {
    if (!IsPointerControlled(GetEngine())) GetNode().SetActive(false);
}

void ClickRegion::OnCollidersChanged() {
    mShape.SetColliders(Colliders());
}

}  // namespace Brakk::Game
