#pragma once
// The 2D physics service. It owns the simulation world with its gravity, the named layers and the
// matrix of which layers collide, the shared materials, and every body, collider and joint of the
// loaded scenes. The engine steps it once per fixed step, after the components' physics hooks; a step
// brings the bodies up to date with their nodes (a moved node teleports its body), simulates, writes
// the bodies' poses back to their nodes and then tells the colliders' components about contacts.
//
// Units: world units (the y axis points up), seconds, kilograms, degrees counter-clockwise.

#include "engine/base/Math.h"
#include "engine/scene/Engine.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;
class b2Contact;

namespace Brakk::Engine {
class Registry;
}

namespace Brakk::Engine {

class Collider2D;
class RigidBody2D;
class Joint2D;

// A set of layers, one bit a layer (bit n: layer n, the number a node carries in Node::Layer).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};

// Surface values shared by the colliders that name it. Changing them reaches those colliders at the
// next step or query.
struct PhysicsMaterial2D {
    std::string name;
    float friction = 0.4f;  // 0: ice; pairs mix as the square root of the product
    float bounciness = 0;   // 0: no bounce, 1: keeps its speed; pairs take the larger
};

struct RayHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
    float distance = 0;  // world units from the ray's origin
};

class Physics : public EngineService {
  public:
    static constexpr int kLayerCount = 32;

    explicit Physics(Engine& engine);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Engine& GetEngine() const { return mEngine; }

    // World units per second squared; (0, -9.81) at first.
    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // --- layers (their names are the engine's: Engine::SetLayerNames)
    // The layer of that name, or -1 (logged) when there is none.
    int LayerFromName(std::string_view name) const;
    // The mask of the named layers; unknown names are logged and left out.
    LayerMask MaskOf(std::initializer_list<std::string_view> names) const;

    // Whether colliders on the two layers meet (triggers included). Every pair does at first.
    bool LayersCollide(int a, int b) const;
    bool LayersCollide(std::string_view a, std::string_view b) const;
    // Takes effect at the next step: contacts of a pair switched off end (with their exit
    // notifications), and colliders of a pair switched on find each other again.
    void SetLayersCollide(int a, int b, bool collide);
    void SetLayersCollide(std::string_view a, std::string_view b, bool collide);

    // --- materials
    // The material of that name, made with the default values when it does not exist yet.
    std::shared_ptr<PhysicsMaterial2D> Material(std::string_view name);
    // The material of that name, or nullptr.
    std::shared_ptr<PhysicsMaterial2D> FindMaterial(std::string_view name) const;

    // --- queries (each brings the world up to date with the nodes first)
    // Every collider that contains the world point, triggers included, on the layers of the mask;
    // front to back: lower world z first, then in the order the colliders entered the world.
    std::vector<Collider2D*> OverlapPoint(Vec2 point, LayerMask mask = kAllLayers);
    // Every collider that overlaps the box (centre, full size, rotation in degrees), sorted as above.
    std::vector<Collider2D*> OverlapBox(Vec2 center, Vec2 size, float angleDegrees = 0,
                                        LayerMask mask = kAllLayers);
    // The nearest collider along the ray within `distance`. A ray that starts inside a shape does
    // not hit that shape.
    std::optional<RayHit2D> RayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask = kAllLayers);
    // Every collider along the ray, nearest first (the nearest point of each).
    std::vector<RayHit2D> RayCastAll(Vec2 origin, Vec2 direction, float distance,
                                     LayerMask mask = kAllLayers);

    // Brings bodies, colliders and joints up to date with their nodes and settings.
    void SyncTransforms();
    // One step of `seconds`: sync, simulate, write back, notify.
    void Step(float seconds);

    void OnPhysicsStep(Engine& engine, float stepSeconds) override;

  private:
    friend class Collider2D;
    friend class RigidBody2D;
    friend class Joint2D;
    struct Impl;

    b2World& World();
    b2Body& GroundBody();
    std::uint64_t NextId() { return ++mLastId; }
    int LayerOf(const Collider2D& collider) const;

    void Register(RigidBody2D& body);
    void Unregister(RigidBody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Joint2D& joint);
    void Unregister(Joint2D& joint);
    // The nearest body in the world on the collider's node or above it.
    RigidBody2D* FindBodyFor(const Node& node) const;

    // Brings one collider (and its body) up to date, for the collider's own tests.
    void SyncOne(Collider2D& collider);
    void SyncBody(RigidBody2D& body);
    void SyncCollider(Collider2D& collider);
    // Whether a collider without a body is as its fields, material, layer and nodes say it should be.
    bool StaticUpToDate(const Collider2D& collider) const;
    void KeepPointBox(Collider2D& collider);
    void SyncJoint(Joint2D& joint);
    void BuildCollider(Collider2D& collider, RigidBody2D* body, std::vector<float> key);
    void DestroyFixtures(Collider2D& collider);
    void Refilter();
    void WakeBodiesNear(b2Fixture& fixture);
    void WriteBack();
    void Dispatch();
    void DispatchQueue();

    // From the simulation's callbacks.
    bool ShouldCollide(b2Fixture& a, b2Fixture& b) const;
    void BeginContact(b2Contact& contact);
    void EndContact(b2Contact& contact);
    void FixtureGone(b2Fixture& fixture);
    void JointGone(b2Joint& joint);

    Engine& mEngine;
    std::unique_ptr<Impl> mImpl;
    std::uint64_t mLastId = 0;
};

// Registers the physics components with the class registry ("Brakk.Engine.RigidBody2D" ...).
void RegisterPhysicsComponents(Registry& registry);

}  // namespace Brakk::Engine
