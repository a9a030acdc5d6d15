/*
 * Builds a pointer target from a room's rectangles and turns a click on it into a click on that
 * room for the level logic. Create sets the owner before it makes colliders, because
 * CreateColliders does nothing without one; a region with no owner or no boxes yet gets them in
 * OnStarted. The shape holds a list of colliders taken at one moment, so RefreshShape must run
 * after boxes are added. The pointer registration is made in OnEnabled and given back in
 * OnDisabled.
 */
#include "world/regions/RoomClickRegion.h"

#include "world/WorldServices.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"
#include "world/regions/PointerRegistration.h"
#include "world/regions/RegionHandler.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"

namespace Brakk::Game {

namespace {
// The shared material that marks a wall's box; none without a physics service.
std::shared_ptr<Engine::PhysicsMaterial2D> WallMaterial(Engine::Engine& engine) {
    Engine::Physics* physics = engine.GetService<Engine::Physics>();
    return physics ? physics->Material(RoomClickRegion::IsWallTagName) : nullptr;
}
}  // namespace

RoomClickRegion::~RoomClickRegion() = default;

LevelRoom* RoomClickRegion::OwnerRoom() const {
    return mOwnerRoom.Get();
}

void RoomClickRegion::SetOwnerRoom(LevelRoom* room) {
    mOwnerRoom = room ? room->GetHandle<LevelRoom>() : Engine::Handle<LevelRoom>();
}

RoomClickRegion* RoomClickRegion::Create(LevelRoom* room, bool doCreateColliders) {
    if (!room) return nullptr;
    Engine::Node& roomNode = room->GetNode();
    RoomClickRegion* region = roomNode.GetComponentInChildren<RoomClickRegion>(true);
    if (!region) region = roomNode.CreateChild(std::string(GameObjectName))->AddComponent<RoomClickRegion>();
    region->SetOwnerRoom(room);
    Engine::Node& node = region->GetNode();
    node.SetName(std::string(GameObjectName));
    // A negative index means that no such layer was found; the node then keeps the layer it has.
    int layer = room->GetEngine().LayerIndex(RegionHandler::ClickRegionLayerName);
    if (layer >= 0) node.SetLayer(layer);
    node.SetParent(&roomNode, false);
    node.SetLocalPosition({0, 0, zOffset});
    node.SetSiblingIndex(0);
    if (doCreateColliders) CreateColliders(region);
    return region;
}

void RoomClickRegion::CreateColliders(RoomClickRegion* rcRegion) {
    if (!rcRegion || !rcRegion->OwnerRoom()) return;
    auto wall = WallMaterial(rcRegion->GetEngine());
    for (const RoomRegion& region : rcRegion->OwnerRoom()->RoomRegions()) {
        const Engine::Rect& r = region.RegionRect();
        auto* box = rcRegion->GetNode().AddComponent<Engine::BoxCollider2D>();
        box->SetTrigger(true);
        box->SetSize({r.width, r.height});
        // The offset is the box's centre, while the rectangle gives its lower corner: x 2 and
        // width 4 put the centre at 4.
        box->SetOffset({r.x + r.width / 2, r.y + r.height / 2});
        if (region.isWall && wall) box->SetMaterial(wall);
        // Set inside the loop, so a room without rectangles leaves it false and OnStarted tries
        // once more.
        rcRegion->mHasColliders = true;
    }
    rcRegion->RefreshShape();
}

void RoomClickRegion::RefreshShape() {
    std::vector<Engine::Handle<Engine::Collider2D>> colliders;
    for (Engine::Collider2D* collider : GetNode().GetComponents<Engine::Collider2D>())
        colliders.push_back(collider->GetHandle<Engine::Collider2D>());
    mShape.SetColliders(std::move(colliders));
}

std::string_view RoomClickRegion::PointerLayer() const {
    return RegionHandler::ClickRegionLayerName;
}

bool RoomClickRegion::PointerAlive() const {
    return !IsDestroyed() && IsActiveAndEnabled();
}

void RoomClickRegion::OnPointerClick(Engine::PointerEvent& e) {
    if (e.clickCount <= 0) return;
    ILevelLogic* logic = WorldServices::Of(GetEngine()).Logic();
    if (!logic) return;
    // Both hover calls come before the click is handled, so that the logic sees this room, and no
    // entity left from earlier, as the thing clicked.
    logic->SetHoveredEntity(nullptr, e);
    logic->SetHoveredRoom(OwnerRoom(), e);
    logic->HandleMouseClick(e);
}

void RoomClickRegion::OnEnabled() {
    RefreshShape();
    mRegistration =
        RegisterPointerTarget(*this, static_cast<Engine::WorldPointerTarget*>(this), mRegistration);
}

void RoomClickRegion::OnDisabled() {
    mRegistration = UnregisterPointerTarget(GetEngine(), mRegistration);
}

void RoomClickRegion::OnStarted() {
    if (!mOwnerRoom) SetOwnerRoom(GetNode().GetComponentInParent<LevelRoom>());
    // Without a room or a pointer the whole node goes inactive, which also makes PointerAlive
    // false.
    if (!OwnerRoom() || !IsPointerControlled(GetEngine())) {
        GetNode().SetActive(false);
        return;
    }
    if (!mHasColliders) CreateColliders(this);
}

}  // namespace Brakk::Game
