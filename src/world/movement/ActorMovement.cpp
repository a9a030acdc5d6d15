/*
 * Turns move types and direction vectors into animation sets, speeds and body velocities for
 * actors. Prepare finds the actor, builds the sets and activates Idle; after that
 * SetActiveMoveType picks the type and copies its speed, which scales the move vector into a
 * velocity. Without direct control the vector is just stored for others to read. With it,
 * UpdateDirectMoveVector records the stick input and OnPhysicsStep spends it on the rigid body,
 * limited by the room's path. Derived controllers extend the virtual list of sets, which the base
 * methods loop over. ActorCollisionHandler stands apart: it reports hot regions and follows the
 * actor's hidden state.
 */
#include "world/movement/ActorMovement.h"

#include "world/WorldServices.h"
#include "world/anim/EntityAnimSet.h"
#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"
#include "world/regions/RegionHandler.h"

#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Brakk::Game {

// Prepare makes this the active speed, and it stays so when there is no Idle set to activate.
const MoveSpeed MoveSpeed::Zero{"ZeroSpeed", {0, 0}, {0, 0}, 0, 0};

// --- ActorMovementBase

std::vector<std::pair<MoveType, std::shared_ptr<MovementAnimSet>*>> ActorMovementBase::Sets() {
    // Each pair points at the member slot itself, so looping callers fill and empty the members
    // through it. The pointers are good only as long as this controller lives.
    return {{MoveType::Idle, &idleSet},
            {MoveType::Walk, &walkSet},
            {MoveType::Sneak, &sneakSet},
            {MoveType::Run, &runSet}};
}

// Null has two meanings here: the type is not in the list, or its slot has not been filled.
MovementAnimSet* ActorMovementBase::SetOf(MoveType type) {
    for (auto& [setType, slot] : Sets()) {
        if (setType == type) return slot->get();
    }
    return nullptr;
}

MovementAnimSet* ActorMovementBase::GetAnimSet(MoveType moveType) {
    switch (moveType) {
        case MoveType::Idle:
        case MoveType::Sneak:
        case MoveType::Walk:
        case MoveType::Run:
            return SetOf(moveType);
        default:
            Engine::Log::Error("ActorMovementBase: unhandled movetype {0}", ToString(moveType));
            return nullptr;
    }
}

void ActorMovementBase::ClearAnimSets() {
    for (auto& [type, slot] : Sets()) {
        // Dropping the pointer gives up just this reference, so the set is destroyed explicitly
        // before its slot is emptied.
        if (*slot) (*slot)->Destroy();
        slot->reset();
    }
}

// Without keepExisting all sets are destroyed and built anew, so set pointers taken earlier must
// not be used afterwards. With it, only empty slots are filled.
void ActorMovementBase::FillAnimSets(const EntityAnimSet* fullSet, bool keepExisting) {
    if (!keepExisting) ClearAnimSets();
    for (auto& [type, slot] : Sets()) {
        if (!*slot) *slot = EntityAnimSet::CreateDirectionalAnimSet(fullSet, type);
    }
}

bool ActorMovementBase::SetActiveMoveType(MoveType moveType, bool /*silent*/) {
    if (moveType == MoveType::Undefined) return true;
    if (!GetAnimSet(moveType)) return false;
    mActiveMoveType = moveType;
    // A missing record is logged but does not stop the change: the type becomes active with no
    // speed, and computed velocities are zero. The record is copied, so later edits to the
    // dictionary take effect only when a type is activated again.
    const MoveSpeed* speed = GetMoveSpeed(moveType, false);
    mActiveMoveSpeed = speed ? std::optional<MoveSpeed>(*speed) : std::nullopt;
    return true;
}

const MoveSpeed* ActorMovementBase::GetMoveSpeed(MoveType moveType, bool quiet) const {
    for (const auto& [type, speed] : mMoveSpeeds) {
        // The result points into the dictionary; copy it, as SetActiveMoveType does, if it must
        // outlast a change there.
        if (type == moveType) return &speed;
    }
    if (!quiet)
        Engine::Log::Error("{0}.GetMoveSpeed():  no speed assigned  for movetype '{1}'", GetNode().Name(),
                           ToString(moveType));
    return nullptr;
}

Engine::Vec2 ActorMovementBase::CurrentVelocity() const {
    // OnPhysicsStep clears the move vector after using it, so under direct control the body is the
    // one that knows the speed.
    if (IsDirectMoveActive()) {
        if (Engine::RigidBody2D* body = mRigidBody.Get()) return body->Velocity();
    }
    Engine::Vec2 normal = mActiveMoveSpeed ? mActiveMoveSpeed->Normal : Engine::Vec2{0, 0};
    // Multiplied per axis: a vector of (1, -1) with a normal speed of (2.4, 1.2) gives (2.4,
    // -1.2).
    return mMoveVector * normal;
}

MoveDir ActorMovementBase::GetActiveMoveDir() const {
    // Taken from the facing rather than the move vector, so an actor that has been stopped still
    // has a direction.
    return Movement8AnimSet::VectorToDirection(mFacing);
}

void ActorMovementBase::SetActiveMoveDir(MoveDir dir) {
    mFacing = Movement8AnimSet::DirectionToVector(dir);
    // Under the player's direct control the move vector is the stick's, which walks him at the next
    // step: turning him to face something only turns him.
    if (!IsDirectMoveActive()) mMoveVector = mFacing;
}

// Under direct control only the body is halted; the stick's vector stays and is applied at the
// next physics step.
void ActorMovementBase::SetVelocityZero() {
    if (IsDirectMoveActive()) {
        if (Engine::RigidBody2D* body = mRigidBody.Get()) body->SetVelocity({0, 0});
    } else {
        mMoveVector = {0, 0};
    }
}

void ActorMovementBase::SetIsPlayerControlled(bool controlled) {
    mIsPlayerControlled = controlled;
    if (!controlled) return;
    for (auto& handle : otherActorMoveHandlers) {
        // The flag is written directly on the others, and handles whose controller is gone are
        // skipped. Giving up control, by contrast, hands it to nobody.
        if (ActorMovementBase* other = handle.Get()) other->mIsPlayerControlled = false;
    }
}

Engine::RigidBody2D* ActorMovementBase::AddRigidBody(Actor* actor) {
    // Null does not mean that the actor has no body: it is also the answer when one already
    // exists. Callers that want the existing body must fetch it themselves.
    if (!actor || actor->GetNode().GetComponent<Engine::RigidBody2D>()) return nullptr;
    auto* body = actor->GetNode().AddComponent<Engine::RigidBody2D>();
    body->SetGravityScale(0);
    // A character stays upright when it runs into a wall.
    body->SetFixedRotation(true);
    return body;
}

// The order matters: the sets must exist before Idle can be activated, and the collider handle
// must be known before direct control is switched off, since the player's override disables that
// collider. It runs from OnCreated rather than a constructor, so the virtual calls reach the
// derived controller.
bool ActorMovementBase::Prepare() {
    Actor* actor = GetNode().GetComponent<Actor>();
    if (!actor) {
        Engine::Log::Error("ActorController: required 'Actor' component not found [{0}]", GetNode().Name());
        return false;
    }
    mActor = actor->GetHandle<Actor>();
    mActiveMoveSpeed = MoveSpeed::Zero;
    if (auto* capsule = GetNode().GetComponent<Engine::CapsuleCollider2D>())
        mMoveCollider = capsule->GetHandle<Engine::CapsuleCollider2D>();
    otherActorMoveHandlers.clear();
    for (ActorMovementBase* other : GetEngine().FindAll<ActorMovementBase>(true)) {
        if (other != this) otherActorMoveHandlers.push_back(other->GetHandle<ActorMovementBase>());
    }
    if (EntityAnimSet* set = actor->AnimSet()) FillAnimSets(set, false);
    // Undefined leaves type and speed as they are, so an actor without an Idle set keeps the zero
    // speed assigned above.
    SetActiveMoveType(GetAnimSet(MoveType::Idle) ? MoveType::Idle : MoveType::Undefined);
    SetIsDirectMoveActive(false);
    return true;
}

void ActorMovementBase::OnCreated() {
    Prepare();
}

void ActorMovementBase::OnDisabled() {
    // Clears both the body and the vector, whichever mode is active, so that no leftover motion
    // resumes on enabling. Facing and move type are kept.
    if (Engine::RigidBody2D* body = mRigidBody.Get()) body->SetVelocity({0, 0});
    mMoveVector = {0, 0};
}

// --- NeighborMovement

std::vector<std::pair<MoveType, std::shared_ptr<MovementAnimSet>*>> NeighborMovement::Sets() {
    // The base loops fill and clear whatever is listed here. A new move type needs an entry both
    // here and in the GetAnimSet switch: with the switch alone its lookup gives null, with the
    // list alone its set is built but walking is returned.
    auto sets = ActorMovementBase::Sets();
    sets.insert(sets.end(), {{MoveType::RunToToilet, &runToToiletSet},
                             {MoveType::Skating, &skatingSet},
                             {MoveType::CarryBowlingBall, &bowlingBallSet},
                             {MoveType::CarryPie, &carryPieSet},
                             {MoveType::CarrySki, &carrySkiSet},
                             {MoveType::CarryFifi, &carryFifiSet}});
    return sets;
}

MovementAnimSet* NeighborMovement::GetAnimSet(MoveType moveType) {
    switch (moveType) {
        case MoveType::Idle:
        case MoveType::Sneak:
        case MoveType::Walk:
        case MoveType::Run:
        case MoveType::RunToToilet:
        case MoveType::Skating:
        case MoveType::CarryBowlingBall:
        case MoveType::CarryPie:
        case MoveType::CarrySki:
        case MoveType::CarryFifi:
            return SetOf(moveType);
        default:
            // Once the walk set exists, HasAnimSet is therefore true for unlisted types too, and
            // SetActiveMoveType accepts them. The speed is still looked up under the requested
            // type, not under Walk.
            Engine::Log::Info("NeighborMovement: fallback 'Walk' used for unassigned movetype {0}",
                              ToString(moveType));
            return walkSet.get();
    }
}

void NeighborMovement::OnCreated() {
    if (!Prepare()) return;
    if (EntityAnimSet* set = GetActor()->AnimSet()) FillAnimSets(set, false);
    // Reached only with an actor present; it switches the controller on even if it was disabled
    // before.
    SetEnabled(true);
}

// --- JaskoMovement

std::vector<std::pair<MoveType, std::shared_ptr<MovementAnimSet>*>> JaskoMovement::Sets() {
    auto sets = ActorMovementBase::Sets();
    sets.insert(
        sets.end(),
        {{MoveType::Start, &startSet}, {MoveType::SneakFast, &sneakFastSet}, {MoveType::Stair, &stairSet}});
    return sets;
}

// Unlike the neighbour there is no fallback: an unlisted type gives null, so SetActiveMoveType
// refuses it and the previous type stays active.
MovementAnimSet* JaskoMovement::GetAnimSet(MoveType moveType) {
    switch (moveType) {
        case MoveType::Idle:
        case MoveType::Sneak:
        case MoveType::Walk:
        case MoveType::Run:
        case MoveType::Start:
        case MoveType::SneakFast:
        case MoveType::Stair:
            return SetOf(moveType);
        default:
            Engine::Log::Error("JaskoMovement: unhandled movetype {0}", ToString(moveType));
            return nullptr;
    }
}

void JaskoMovement::SetIsDirectMoveActive(bool active) {
    // Set before anything else, because SetVelocityZero at the end branches on it: with the flag
    // already off, it clears the move vector.
    mIsDirectMoveActive = active;
    // The level builds the movement before the brain that allows direct control: the body comes with
    // the first request for it.
    if (active && !mRigidBody.Get()) {
        if (auto* added = AddRigidBody(GetActor())) mRigidBody = added->GetHandle<Engine::RigidBody2D>();
    }
    if (auto* collider = mMoveCollider.Get()) collider->SetEnabled(active);
    if (auto* body = mRigidBody.Get()) {
        // A kinematic body goes on at the speed it has: without direct control it has none, or it would
        // carry him away from wherever the logic walks him, step after step.
        if (!active) body->SetVelocity({0, 0});
        body->SetBodyType(active ? Engine::BodyType2D::Dynamic : Engine::BodyType2D::Kinematic);
    }
    if (!active) SetVelocityZero();
}

void JaskoMovement::UpdateDirectMoveVector(Engine::Vec2 newValue) {
    mMoveVector = newValue;
    // Without direct control the vector is only stored; neither the animation nor the level logic
    // is touched.
    if (!mIsDirectMoveActive) {
        mFacing = newValue;
        return;
    }
    Actor* actor = GetActor();
    // The facing is left alone when the stick is released, so the idle animation looks the way he
    // last walked.
    if (Engine::NearlyEqual(newValue, Engine::Vec2{0, 0})) {
        if (mActiveMoveType != MoveType::Idle) SetActiveMoveType(MoveType::Idle);
        MovementAnimSet* idle = GetAnimSet(MoveType::Idle);
        EntityAnimation* anim = idle ? idle->GetAnim(mFacing) : nullptr;
        // Comparing first keeps repeated stand input from playing the same idle animation again.
        if (actor && anim && actor->CurrentAnim() != anim) actor->PlayAnim(anim);
    } else {
        // The type comes first because it selects both the set and the speed used below. If it is
        // refused, the type active before supplies the set.
        SetActiveMoveType(mShouldSneak ? MoveType::Sneak : MoveType::Walk);
        // The facing keeps the stick's own vector and chooses the animation; snapping is applied
        // to the move vector alone.
        mFacing = mMoveVector;
        if (MovementAnimSet* set = GetAnimSet(mActiveMoveType)) {
            if (actor) {
                if (EntityAnimation* anim = set->GetAnim(mFacing)) actor->PlayAnim(anim);
            }
            mMoveVector = set->Snap(mMoveVector);
        }
        // Only longer vectors are shortened: (1, 1), about 1.41 long, becomes about (0.71, 0.71),
        // while (0.5, 0) stays as it is.
        if (glm::length(mMoveVector) > 1) mMoveVector = glm::normalize(mMoveVector);
    }
    if (ILevelLogic* logic = WorldServices::Of(GetEngine()).Logic()) logic->SetLogicMoveVector(mMoveVector);
}

void JaskoMovement::OnCreated() {
    if (!Prepare()) return;
    // An existing body is looked for first, since AddRigidBody answers null for an actor that has
    // one.
    if (auto* body = GetNode().GetComponent<Engine::RigidBody2D>()) {
        mRigidBody = body->GetHandle<Engine::RigidBody2D>();
    } else if (IActorBrain* brain = GetActor()->Brain(); brain && brain->AllowsDirectMovement()) {
        if (auto* added = AddRigidBody(GetActor())) mRigidBody = added->GetHandle<Engine::RigidBody2D>();
    }
    // Prepare made this call before the body was known and left the flag off. Repeating it now
    // makes the body kinematic and takes away its velocity.
    SetIsDirectMoveActive(mIsDirectMoveActive);
    if (EntityAnimSet* set = GetActor()->AnimSet()) FillAnimSets(set, false);
}

void JaskoMovement::OnPhysicsStep() {
    if (!mIsDirectMoveActive) return;
    Engine::RigidBody2D* body = mRigidBody.Get();
    if (!body) return;
    Engine::Vec2 normal = mActiveMoveSpeed ? mActiveMoveSpeed->Normal : Engine::Vec2{0, 0};
    // Only the direction counts here, so a half-pushed stick walks at full speed: (0.5, 0) becomes
    // (1, 0). The length test is needed because a zero vector cannot be normalized.
    Engine::Vec2 direction = glm::length(mMoveVector) > 0 ? glm::normalize(mMoveVector) : Engine::Vec2{0, 0};
    Engine::Vec2 velocity = direction * normal;
    // The room's walk path bounds him: a step that would leave it is not taken along that axis.
    Actor* actor = GetActor();
    LevelRoom* room = actor ? actor->CurrentRoom() : nullptr;
    if (room && room->RoomPath()) {
        const SimplePath& path = *room->RoomPath();
        const Engine::Vec3 p = actor->Position();
        const float step = GetEngine().GetTime().FixedStep();
        auto blocked = [step](float at, float speed, float a, float b) {
            const float next = at + speed * step;
            // Begin and End may lie in either order. With a path from x 8 to 2, a position of
            // 7.98, speed 2.4 and a step of 0.02, next is 8.028 and the move is blocked. From
            // outside, at 9 with speed -2.4, next is 8.952 and he may walk back in.
            return (speed < 0 && next < std::min(a, b)) || (speed > 0 && next > std::max(a, b));
        };
        // Each axis is tested alone, so he can slide along a limit instead of stopping dead. Where
        // Begin and End share a coordinate, he cannot leave that line along its axis.
        if (blocked(p.x, velocity.x, path.Begin.x, path.End.x)) velocity.x = 0;
        if (blocked(p.y, velocity.y, path.Begin.y, path.End.y)) velocity.y = 0;
    }
    body->SetVelocity(velocity);
    // The vector is used up by one step: without new input the next step sets a velocity of zero
    // and he stops.
    mMoveVector = {0, 0};
}

// --- ActorCollisionHandler

RegionHandler* ActorCollisionHandler::TriggeredRegion() const {
    return mTriggeredRegion.Get();
}

bool ActorCollisionHandler::CollideWithRoomBounds() const {
    Engine::Physics* physics = GetEngine().GetService<Engine::Physics>();
    // A negative index counts as no such layer, which is also the state before OnCreated; the
    // answer is then false.
    return physics && mRoomBoundsLayer >= 0 && physics->LayersCollide(GetNode().Layer(), mRoomBoundsLayer);
}

void ActorCollisionHandler::SetCollideWithRoomBounds(bool collide) {
    Engine::Physics* physics = GetEngine().GetService<Engine::Physics>();
    if (physics && mRoomBoundsLayer >= 0)
        physics->SetLayersCollide(GetNode().Layer(), mRoomBoundsLayer, collide);
}

void ActorCollisionHandler::OnTriggerEnter2D(Engine::Collider2D& other) {
    auto* region = other.GetNode().GetComponent<RegionHandler>();
    if (!region || region->RegionType() != RegionHandler::RegionTypeTag::HotRegion) return;
    // Stored before the event is raised, so listeners can already read TriggeredRegion. The region
    // entered last replaces an earlier one.
    mTriggeredRegion = region->GetHandle<RegionHandler>();
    OnHotRegionEnter.Raise(this, region);
}

void ActorCollisionHandler::OnTriggerExit2D(Engine::Collider2D& other) {
    auto* region = other.GetNode().GetComponent<RegionHandler>();
    if (!region || region->RegionType() != RegionHandler::RegionTypeTag::HotRegion) return;
    // Cleared before the event is raised, so listeners get the region left behind only as the
    // argument.
    mTriggeredRegion.Reset();
    OnHotRegionExit.Raise(this, region);
}

void ActorCollisionHandler::OnCreated() {
    // The search goes up through the parents, so the handler may sit on a node below its actor.
    if (auto* actor = GetNode().GetComponentInParent<Actor>()) mActor = actor->GetHandle<Actor>();
    mTriggeredRegion.Reset();
    mRoomBoundsLayer = GetEngine().LayerIndex(LevelRoom::RoomBoundsLayerName);
    if (!mActor) {
        Engine::Log::Error("ActorCollisionHandler: not attached to an Actor Entity, disabling...");
        SetEnabled(false);
    }
}

void ActorCollisionHandler::OnEnabled() {
    Actor* actor = mActor.Get();
    // Hiding and showing the actor switches this component off and on, so enabling happens
    // repeatedly; the flag keeps it to one subscription. It is not dropped on disabling, because
    // this very event is what enables the handler again.
    if (mListening || !actor) return;
    mListening = true;
    actor->OnHiddenStateChanged.Add(this, &ActorCollisionHandler::OnHiddenStateChanged);
}

void ActorCollisionHandler::OnDestroyed() {
    // The subscription lasts until destruction and ends here, so the actor does not call a handler
    // that is gone.
    if (Actor* actor = mActor.Get(); actor && mListening)
        actor->OnHiddenStateChanged.Remove(this, &ActorCollisionHandler::OnHiddenStateChanged);
}

void ActorCollisionHandler::OnHiddenStateChanged(GameEntity* entity) {
    // No entity, a hidden one or one not active in the world turns the handler off; the same event
    // turns it on again once none of these holds.
    SetEnabled(entity && !entity->IsHidden() && entity->IsActiveInWorld());
}

}  // namespace Brakk::Game

namespace Brakk::Engine {

std::vector<std::pair<std::string_view, Game::MoveType>> EnumNames<Game::MoveType>::Get() {
    std::vector<std::pair<std::string_view, Game::MoveType>> names;
    // Starts at -1 to include the value below zero and stops before MoveTypeCount, so the enum's
    // values must stay contiguous for each number to have a name.
    for (int i = -1; i < static_cast<int>(Game::MoveType::MoveTypeCount); ++i) {
        auto type = static_cast<Game::MoveType>(i);
        names.emplace_back(Game::ToString(type), type);
    }
    return names;
}

}  // namespace Brakk::Engine
