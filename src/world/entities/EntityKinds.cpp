/*
 * Gives each kind of entity its object class at creation and its own answer to which action a
 * click would perform. Actors also find their brain and movement controller, floors take their
 * name from the room around them, and portals work in pairs through a handle to the other side.
 * The action names select the hint animation that the base entity shows.
 */
#include "world/entities/EntityKinds.h"

#include "world/WorldServices.h"
#include "world/entities/Anchor.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"
#include "world/movement/ActorMovement.h"

#include "engine/base/Names.h"
#include "engine/scene/Node.h"

namespace Brakk::Game {

// --- Actor

IActorBrain* Actor::Brain() const {
    // The brain is an interface, so the component behind it is what the handle keeps, and it is
    // cast back on each call. A failed search stores nothing, so a brain added later is still
    // found.
    if (auto* cached = mBrain.Get()) return Engine::ComponentCast<IActorBrain>(cached);
    for (auto* component : GetNode().GetComponents<Engine::Component>()) {
        if (auto* brain = Engine::ComponentCast<IActorBrain>(component)) {
            mBrain = component->GetHandle<Engine::Component>();
            return brain;
        }
    }
    return nullptr;
}

ActorMovementBase* Actor::MoveController() const {
    if (!mMoveCtrl) {
        if (auto* controller = GetNode().GetComponent<ActorMovementBase>())
            mMoveCtrl = controller->GetHandle<ActorMovementBase>();
    }
    return mMoveCtrl.Get();
}

bool Actor::IsInHideOut() const {
    // Being inside a hideout means that the actor's node is a direct child of the hideout's node.
    GameEntity* parent = ParentEntity();
    return parent && (parent->GetFlag(EntityFlag::HideOut) || parent->GetFlag(EntityFlag::HideOutNeighbor));
}

bool Actor::IsNoiseBlocked() const {
    GameEntity* parent = ParentEntity();
    return parent && parent->GetFlag(EntityFlag::NoiseBlockingHideOut);
}

void Actor::OnCreated() {
    // The base call must come first, because it resets the class to Unspecified.
    GameEntity::OnCreated();
    SetObjectClass(ObjectClass::Actor);
    Brain();
    MoveController();
}

// --- Item and Floor

void Item::OnCreated() {
    GameEntity::OnCreated();
    SetObjectClass(ObjectClass::Item);
}

// A selected inventory item decides first, then the hideout flag, then the look action. "unhide"
// is offered only if the player is hidden and is the actor found inside this very item.
std::optional<std::string> Item::GetActionName(bool isInvItemSelected) const {
    if (isInvItemSelected) return GetFlag(EntityFlag::MiniGame) ? "use_with_game" : "use_with";
    if (GetFlag(EntityFlag::HideOut)) {
        ILevelLogic* logic = WorldServices::Of(GetEngine()).Logic();
        Actor* player = logic ? logic->PlayerActor() : nullptr;
        auto* inside = const_cast<Engine::Node&>(GetNode()).GetComponentInChildren<Actor>(true);
        if (player && player->IsHidden() && inside == player) return "unhide";
        return "hide";
    }
    if (Engine::NameEquals(DefaultActionName(), "look")) return "look";
    return GetFlag(EntityFlag::MiniGame) ? "use_game" : "use";
}

void Floor::OnCreated() {
    // The room is looked up through the node's parents, so a floor created outside a room keeps
    // its authored name.
    Item::OnCreated();
    if (mAdjustWorldObjectName) FixWorldObjectName();
}

void Floor::FixWorldObjectName() {
    if (LevelRoom* room = CurrentRoom())
        SetWorldObjectName(room->GetLogicName() + "/" + std::string(GenericFloorName));
}

std::optional<std::string> Floor::GetActionName(bool isInvItemSelected) const {
    LevelRoom* room = CurrentRoom();
    if (isInvItemSelected && room && room->AllowFloorCombine())
        return GetFlag(EntityFlag::MiniGame) ? "use_with_game" : "use_with";
    return std::nullopt;
}

// --- Portal

void Portal::OnCreated() {
    GameEntity::OnCreated();
    SetObjectClass(ObjectClass::Portal);
}

void Portal::SetTargetPortal(Portal* portal) {
    mTargetPortal = portal ? portal->GetHandle<Portal>() : Engine::Handle<Portal>();
}

LevelRoom* Portal::TargetRoom() const {
    Portal* target = TargetPortal();
    return target ? target->CurrentRoom() : nullptr;
}

void Portal::LockTwoWays() {
    // Without a target portal only this side changes.
    SetIsLocked(true);
    if (Portal* target = TargetPortal()) target->SetIsLocked(true);
}

void Portal::UnlockTwoWays() {
    SetIsLocked(false);
    if (Portal* target = TargetPortal()) target->SetIsLocked(false);
}

void Portal::AlignAnchors(const std::vector<std::string>& actorNames) {
    for (const std::string& name : actorNames) {
        if (name.empty()) continue;
        Anchor* in = GetInAnchorByTargetName(name);
        Anchor* out = GetOutAnchorByTargetName(name);
        Anchor* plain = GetAnchorByTargetName(name);
        // The in anchor takes precedence: with in at x = 2 and out at x = 5, both out and plain go
        // to 2. If only one of the three exists, nothing moves.
        if (in) {
            if (out) out->SetPosition(in->Position());
            if (plain) plain->SetPosition(in->Position());
        } else if (out && plain) {
            plain->SetPosition(out->Position());
        }
    }
}

void Portal::AlignAnchorsForAllActors() {
    AlignAnchors({"jasko", "neighbor", "mirelle", "mother"});
}

std::optional<std::string> Portal::GetActionName(bool) const {
    // Portals flagged neither left nor right get the vertical door name, stairs included.
    return GetFlag(EntityFlag::ToLeft) || GetFlag(EntityFlag::ToRight) ? "door_x" : "door_y";
}

void UnknownEntity::OnCreated() {
    GameEntity::OnCreated();
    SetObjectClass(ObjectClass::Unknown);
}

}  // namespace Brakk::Game
