/*
 * Keeps a Box2D world in step with the scene's nodes and reports its contacts to components. A
 * step brings bodies, colliders and joints up to date from their nodes, simulates, writes the
 * moved bodies back to their nodes and then delivers the queued notices. The overlap and ray
 * queries run the same sync first, so they see nodes moved since the last step. The world owns the
 * Box2D bodies, fixtures and joints; components hold bare pointers to them, which have to be
 * cleared when one is destroyed. Fixtures and joints point back to their component through their
 * user data.
 */
#include "engine/physics/Physics.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Registry.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <map>

namespace Brakk::Engine {

namespace {

// Nodes and components use degrees, Box2D uses radians; dividing by this goes the other way.
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Solver passes for each step: more of them hold contacts and joints more firmly and cost more
// time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// The longest ray the world takes; longer ones are cut to this.
constexpr float kMaxRayLength = 1e6f;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// Null for a fixture that carries no collider, which the callers check for.
Collider2D* ColliderOf(b2Fixture* fixture) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps user data as an integer
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

Vec2 Xy(Vec3 v) {
    return {v.x, v.y};
}

// Whether Box2D accepts the convex polygon: at least three points apart from each other, not all on a line.
bool IsSolidPolygon(const std::vector<b2Vec2>& points) {
    // b2PolygonShape::Set asserts on a count outside this range, so such a polygon has to be
    // refused before the call.
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return false;
    // Set merges points closer than this, and could then be left with too few of them.
    const float weld = 0.5f * b2_linearSlop;
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            if (b2DistanceSquared(points[i], points[j]) < weld * weld) return false;
        }
    }
    // The shoelace sum, which is twice the area. The square (0, 0), (1, 0), (1, 1), (0, 1) sums to
    // 2, an area of 1; points on one line sum to 0. The sign only tells the winding, so the
    // absolute value is tested.
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const b2Vec2& a = points[i];
        const b2Vec2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - a.y * b.x;
    }
    return std::abs(area) * 0.5f > 1e-6f;
}

}  // namespace

// Holds the world with its bookkeeping and hands Box2D's callbacks on to the service. The world
// keeps pointers to this object as its listener and filter, so it must stay at one address;
// Physics holds it by unique_ptr.
struct Physics::Impl : b2ContactListener, b2ContactFilter, b2DestructionListener {
    explicit Impl(Physics& owner) : owner(owner), world(b2Vec2(0, -9.81f)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetDestructionListener(this);
        // A default body is static, at the origin and unturned, so its local points are world
        // points. Joints without a connected body are tied to it.
        b2BodyDef def;
        ground = world.CreateBody(&def);
        matrix.fill(kAllLayers);
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return owner.ShouldCollide(*a, *b); }
    void BeginContact(b2Contact* contact) override { owner.BeginContact(*contact); }
    void EndContact(b2Contact* contact) override { owner.EndContact(*contact); }
    // Box2D makes these two calls for fixtures and joints that go down with their body, not for
    // those destroyed directly.
    void SayGoodbye(b2Fixture* fixture) override { owner.FixtureGone(*fixture); }
    void SayGoodbye(b2Joint* joint) override { owner.JointGone(*joint); }

    // A contact between two colliders, counted over their fixtures; the lower id first.
    struct Pair {
        // Fixture contacts now open between the two. A collider can have several fixtures, so
        // enter is reported for the first contact and exit when the last one ends.
        int count = 0;
        bool trigger = false;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
    };
    enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    // Held until the step's notifications go out; keeps both sides' memory alive until then.
    struct Event {
        EventKind kind;
        std::shared_ptr<Collider2D> a, b;
        std::shared_ptr<Node> nodeA, nodeB;
        Vec2 point{0, 0};
        Vec2 normal{0, 0};  // from a toward b
        // Taken at the contact point for a collision enter and from the bodies' linear velocity
        // for an exit; they stay zero for triggers.
        Vec2 velocityA{0, 0}, velocityB{0, 0};
    };

    Physics& owner;
    b2World world;
    b2Body* ground = nullptr;
    // Bit b of matrix[a] tells whether layers a and b meet. SetLayersCollide writes both [a] and
    // [b], so the order of asking does not matter.
    std::array<LayerMask, kLayerCount> matrix{};
    // Set when the matrix changes and handled by the next SyncTransforms, so many changes in a row
    // cost one pass.
    bool refilter = false;
    std::vector<std::shared_ptr<PhysicsMaterial2D>> materials;
    // In the order they entered the world, which keeps runs repeatable.
    std::vector<RigidBody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Joint2D*> joints;
    // Keyed by ids and not by pointers, whose order could differ from run to run and with it the
    // order of the stay notices.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> pairs;
    // Box2D can call the contact callbacks in the middle of a step, when the world must not be
    // changed. They only queue here, and handlers run later from DispatchQueue.
    std::vector<Event> events;
};

Physics::Physics(Engine& engine) : mEngine(engine), mImpl(std::make_unique<Impl>(*this)) {}

Physics::~Physics() {
    // The world goes with the service: leave the components holding nothing of it.
    for (Collider2D* c : mImpl->colliders) {
        c->mPhysics = nullptr;
        c->mBody = nullptr;
        c->mStaticBody = nullptr;
        c->mFixtures.clear();
        c->mBuiltKey.clear();
    }
    for (RigidBody2D* b : mImpl->bodies) {
        b->mPhysics = nullptr;
        b->mBody = nullptr;
    }
    for (Joint2D* j : mImpl->joints) {
        // With this null, a later Joint2D::Leave does nothing instead of calling into a service
        // that is gone.
        j->mPhysics = nullptr;
        j->mJoint = nullptr;
    }
    // The world is destroyed after this body has run, and must not call back into the service
    // while that happens.
    mImpl->world.SetContactListener(nullptr);
    mImpl->world.SetDestructionListener(nullptr);
}

b2World& Physics::World() {
    return mImpl->world;
}
b2Body& Physics::GroundBody() {
    return *mImpl->ground;
}

Vec2 Physics::Gravity() const {
    return FromB2(mImpl->world.GetGravity());
}

void Physics::SetGravity(Vec2 gravity) {
    mImpl->world.SetGravity(ToB2(gravity));
    // A sleeping body is not simulated and would hang where it is under the new gravity.
    for (RigidBody2D* b : mImpl->bodies) b->mBody->SetAwake(true);
}

// --- layers

int Physics::LayerFromName(std::string_view name) const {
    int layer = mEngine.LayerIndex(name);
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("Physics: no layer named '{0}'", name);
        // The callers test for this value: MaskOf leaves the name out, and LayersCollide answers
        // false.
        return -1;
    }
    return layer;
}

LayerMask Physics::MaskOf(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        int layer = LayerFromName(name);
        // Layers 0 and 3 give 1 | 8 = 9. An unknown name adds nothing, so a list of only unknown
        // names gives 0, which matches no collider.
        if (layer >= 0) mask |= LayerMask{1} << layer;
    }
    return mask;
}

bool Physics::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (mImpl->matrix[a] >> b) & 1u;
}

bool Physics::LayersCollide(std::string_view a, std::string_view b) const {
    return LayersCollide(LayerFromName(a), LayerFromName(b));
}

void Physics::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Error("Physics: no layer pair {0}, {1}", a, b);
        return;
    }
    // An unchanged pair must not ask for a refilter, which goes over all fixtures and wakes the
    // bodies that are not static.
    if (LayersCollide(a, b) == collide) return;
    if (collide) {
        mImpl->matrix[a] |= LayerMask{1} << b;
        mImpl->matrix[b] |= LayerMask{1} << a;
    } else {
        mImpl->matrix[a] &= ~(LayerMask{1} << b);
        mImpl->matrix[b] &= ~(LayerMask{1} << a);
    }
    mImpl->refilter = true;
}

void Physics::SetLayersCollide(std::string_view a, std::string_view b, bool collide) {
    int la = LayerFromName(a), lb = LayerFromName(b);
    if (la >= 0 && lb >= 0) SetLayersCollide(la, lb, collide);
}

int Physics::LayerOf(const Collider2D& collider) const {
    int layer = collider.GetNode().Layer();
    // A layer out of range counts as 0, so the result can index the matrix and shift a mask
    // without further checks.
    return layer >= 0 && layer < kLayerCount ? layer : 0;
}

// --- materials

std::shared_ptr<PhysicsMaterial2D> Physics::Material(std::string_view name) {
    // One object is shared by all who ask for the name, so a change to its friction or bounce
    // reaches each collider using it when that collider is next synced.
    if (auto found = FindMaterial(name)) return found;
    auto material = std::make_shared<PhysicsMaterial2D>();
    material->name = std::string(name);
    mImpl->materials.push_back(material);
    return material;
}

std::shared_ptr<PhysicsMaterial2D> Physics::FindMaterial(std::string_view name) const {
    for (auto& m : mImpl->materials) {
        if (NameEquals(m->name, name)) return m;
    }
    return nullptr;
}

// --- membership

void Physics::Register(RigidBody2D& body) {
    // The body starts from the node's pose and from the settings stored while it was out of the
    // world, the pending velocities included. No fixtures are made here: colliders find the new
    // body when they are next synced.
    body.mPhysics = this;
    body.mId = NextId();
    Node& node = body.GetNode();
    b2BodyDef def;
    switch (body.mType) {
        case BodyType2D::Dynamic:
            def.type = b2_dynamicBody;
            break;
        case BodyType2D::Kinematic:
            def.type = b2_kinematicBody;
            break;
        case BodyType2D::Static:
            def.type = b2_staticBody;
            break;
    }
    def.position = ToB2(Xy(node.Position()));
    def.angle = node.Rotation() * kDegToRad;
    def.linearVelocity = ToB2(body.mPendingVelocity);
    def.angularVelocity = body.mPendingAngularVelocity * kDegToRad;
    def.linearDamping = body.mLinearDamping;
    def.angularDamping = body.mAngularDamping;
    def.gravityScale = body.mGravityScale;
    def.fixedRotation = body.mFixedRotation;
    def.enabled = body.mSimulated;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body.mBody = World().CreateBody(&def);
    mImpl->bodies.push_back(&body);
    body.ApplyMass();
    // The pose just read from the node counts as known, so the next SyncBody does not take it for
    // a move.
    body.MarkSynced();
}

void Physics::Unregister(RigidBody2D& body) {
    // Fixtures go first, through DestroyFixtures, which also clears the collider's mBody and key.
    // At its next sync the collider is built again, on a body further up or on a static one of its
    // own.
    for (Collider2D* c : mImpl->colliders) {
        if (c->mBody == &body) DestroyFixtures(*c);
    }
    // Joints on the body are destroyed with it (JointGone) and made again once it is back.
    World().DestroyBody(body.mBody);
    body.mBody = nullptr;
    body.mPhysics = nullptr;
    std::erase(mImpl->bodies, &body);
}

void Physics::Register(Collider2D& collider) {
    collider.mPhysics = this;
    collider.mId = NextId();
    // What was recorded during an earlier stay in the world no longer holds, so the sync below has
    // to build.
    collider.mShapeChanged = true;
    if (!collider.mMaterial && !collider.mMaterialName.empty())
        collider.mMaterial = Material(collider.mMaterialName);
    mImpl->colliders.push_back(&collider);
    SyncCollider(collider);
}

void Physics::Unregister(Collider2D& collider) {
    // Fixtures are destroyed through the body they are on, so they go before the static body does.
    DestroyFixtures(collider);
    if (collider.mStaticBody) {
        World().DestroyBody(collider.mStaticBody);
        collider.mStaticBody = nullptr;
    }
    collider.mPhysics = nullptr;
    std::erase(mImpl->colliders, &collider);
}

void Physics::Register(Joint2D& joint) {
    joint.mPhysics = this;
    joint.mId = NextId();
    joint.mChanged = true;
    mImpl->joints.push_back(&joint);
    SyncJoint(joint);
}

void Physics::Unregister(Joint2D& joint) {
    joint.Destroy();
    joint.mPhysics = nullptr;
    std::erase(mImpl->joints, &joint);
}

// Walks from the node up to the root and returns the nearest body that is in the world. A body
// whose destruction has been requested is passed over, so a collider or joint moves on to the next
// one above, or gets nullptr.
RigidBody2D* Physics::FindBodyFor(const Node& node) const {
    // Asked for every collider at every step and at every pointer test: the bodies in the world are few,
    // so each parent is matched against them, not cast component by component. No lists are made.
    const std::vector<RigidBody2D*>& bodies = mImpl->bodies;
    if (bodies.empty()) return nullptr;
    for (const Node* n = &node; n; n = n->Parent()) {
        RigidBody2D* found = nullptr;
        int count = 0;
        for (RigidBody2D* body : bodies) {
            if (&body->GetNode() == n && !body->IsDestroyRequested() && body->mBody) {
                found = body;
                ++count;
            }
        }
        // A single match needs no look at the node's component list; only a tie does.
        if (count == 1) return found;
        if (count > 1) {
            // Several on one node: the first of its components.
            for (const auto& component : n->Components()) {
                for (RigidBody2D* body : bodies) {
                    if (static_cast<Component*>(body) == component.get() && !body->IsDestroyRequested() &&
                        body->mBody)
                        return body;
                }
            }
        }
    }
    return nullptr;
}

// --- keeping the world in step with the nodes

void Physics::SyncTransforms() {
    // Bodies come first: colliders work out their points in the body's frame from where the body
    // is now, and joints take anchors and the reference angle from the bodies' poses.
    for (RigidBody2D* b : mImpl->bodies) SyncBody(*b);
    for (Collider2D* c : mImpl->colliders) SyncCollider(*c);
    for (Joint2D* j : mImpl->joints) SyncJoint(*j);
    // Comes after the colliders, because ShouldCollide reads the layer that their sync has just
    // recorded.
    if (mImpl->refilter) Refilter();
}

// Brings a single collider up to date, its body first as in SyncTransforms. The other colliders
// stay as they are, so this serves a test on this one alone and not a search of the world.
void Physics::SyncOne(Collider2D& collider) {
    if (RigidBody2D* body = FindBodyFor(collider.GetNode())) {
        SyncBody(*body);
    } else if (StaticUpToDate(collider)) {
        return;
    }
    SyncCollider(collider);
}

// Kept for colliders without a body, and made again when their fixtures are built or their static
// body moves.
void Physics::KeepPointBox(Collider2D& collider) {
    // Far wider than the rounding by which the box and the fixtures' own point tests can differ.
    constexpr float kMargin = 0.01f;
    Rect box = collider.FixtureBounds();
    // Grown on both sides, hence twice the margin in the size: a box from 0 to 1 becomes one from
    // -0.01 to 1.01.
    collider.mPointBox = {box.x - kMargin, box.y - kMargin, box.width + 2 * kMargin,
                          box.height + 2 * kMargin};
}

void Physics::SyncBody(RigidBody2D& body) {
    Node& node = body.GetNode();
    Vec2 position = Xy(node.Position());
    float rotation = node.Rotation();
    if (position == body.mSyncedNodePosition && rotation == body.mSyncedNodeRotation) return;
    // Moved from outside the simulation: teleport.
    body.mBody->SetTransform(ToB2(position), rotation * kDegToRad);
    if (body.mType != BodyType2D::Static) body.mBody->SetAwake(true);
    body.MarkSynced();
}

namespace {

// What a collider's shape depends on besides its own fields: the local transforms of the nodes from
// the collider's node up to its body's node, and the scale of the body's node.
void ShapeKey(const Node& colliderNode, const Node* bodyNode, std::vector<float>& key) {
    // A collider one node below its body gives 5 + 2 = 7 numbers; one on the body's node, or
    // without a body, gives the 2 of the scale. The pose of the body's node is left out on purpose
    // of the comparison, so moving the body rebuilds nothing.
    key.clear();
    const Node* n = &colliderNode;
    if (bodyNode) {
        for (; n && n != bodyNode; n = n->Parent()) {
            Vec3 p = n->LocalPosition();
            Vec2 s = n->LocalScale();
            key.insert(key.end(), {p.x, p.y, n->LocalRotation(), s.x, s.y});
        }
        n = bodyNode;
    }
    // The scales above are local ones; this adds what the last node and those over it contribute.
    Vec2 scale = n->LossyScale();
    key.insert(key.end(), {scale.x, scale.y});
}

}  // namespace

// A cheap test that a static collider needs no sync: its settings match what was built, and its
// transform has held since mSyncedAt. A zero there, as left by a sync with a body, sends it down
// the full path. Whatever SyncCollider reacts to for a static collider has to be checked here as
// well, or the change would go unnoticed.
bool Physics::StaticUpToDate(const Collider2D& collider) const {
    if (collider.mSyncedAt == 0 || collider.mBody || !collider.mStaticBody || collider.mShapeChanged ||
        collider.mBuiltKey.empty() || collider.mTrigger != collider.mBuiltTrigger ||
        LayerOf(collider) != collider.mBuiltLayer)
        return false;
    // Without a material the defaults of PhysicsMaterial2D count, as in SyncCollider and
    // BuildCollider, so that the three agree.
    float friction = collider.mMaterial ? collider.mMaterial->friction : PhysicsMaterial2D{}.friction;
    float bounciness = collider.mMaterial ? collider.mMaterial->bounciness : PhysicsMaterial2D{}.bounciness;
    return friction == collider.mBuiltFriction && bounciness == collider.mBuiltBounciness &&
           collider.GetNode().TransformHeldSince(collider.mSyncedAt);
}

// Does the least that a change calls for: a rebuild for a new shape, body, scale or trigger flag,
// a move of the static body for a new pose, a refilter for a new layer, and new values on the
// fixtures for friction and bounce.
void Physics::SyncCollider(Collider2D& collider) {
    Node& node = collider.GetNode();
    RigidBody2D* body = FindBodyFor(node);
    // Every collider is looked at every step, and those of the pointer's targets at every pointer test:
    // one without a body whose nodes have not moved since it was brought up to date has nothing to do.
    if (!body && StaticUpToDate(collider)) return;
    // Taken before anything is read: a node moved while this runs leaves the collider to be looked at again.
    collider.mSyncedAt = body ? 0 : mEngine.TransformChanges();
    // Every collider is looked at every step: the key is made in one list kept for it.
    static std::vector<float> key;
    ShapeKey(node, body ? &body->GetNode() : nullptr, key);
    // DestroyFixtures leaves the key empty, which is how a collider that has lost its body comes
    // to be built again here.
    if (collider.mShapeChanged || collider.mBuiltKey.empty() || body != collider.mBody ||
        key != collider.mBuiltKey || collider.mTrigger != collider.mBuiltTrigger) {
        // The key is copied into the parameter, so the shared list stays usable for the next
        // collider.
        BuildCollider(collider, body, key);
        return;
    }
    // With a body there is nothing to move: the fixtures go where the body goes.
    if (!body && collider.mStaticBody) {
        Vec2 position = Xy(node.Position());
        float rotation = node.Rotation();
        if (position != collider.mStaticPosition || rotation != collider.mStaticRotation) {
            collider.mStaticBody->SetTransform(ToB2(position), rotation * kDegToRad);
            collider.mStaticPosition = position;
            collider.mStaticRotation = rotation;
            KeepPointBox(collider);
            for (b2Fixture* f : collider.mFixtures) WakeBodiesNear(*f);
        }
    }
    int layer = LayerOf(collider);
    if (layer != collider.mBuiltLayer) {
        // Stored before the refilter, since ShouldCollide decides by mBuiltLayer and not by the
        // node.
        collider.mBuiltLayer = layer;
        for (b2Fixture* f : collider.mFixtures) {
            f->Refilter();
            WakeBodiesNear(*f);
        }
    }
    float friction = collider.mMaterial ? collider.mMaterial->friction : PhysicsMaterial2D{}.friction;
    float bounciness = collider.mMaterial ? collider.mMaterial->bounciness : PhysicsMaterial2D{}.bounciness;
    if (friction != collider.mBuiltFriction || bounciness != collider.mBuiltBounciness) {
        collider.mBuiltFriction = friction;
        collider.mBuiltBounciness = bounciness;
        for (b2Fixture* f : collider.mFixtures) {
            f->SetFriction(friction);
            f->SetRestitution(bounciness);
        }
        if (!collider.mFixtures.empty()) {
            // Contacts keep the mixed values they began with.
            for (b2ContactEdge* e = collider.mFixtures.front()->GetBody()->GetContactList(); e; e = e->next) {
                // The contact list belongs to the whole body, so it also holds contacts of other
                // colliders on it, which are left alone.
                if (ColliderOf(e->contact->GetFixtureA()) == &collider ||
                    ColliderOf(e->contact->GetFixtureB()) == &collider) {
                    e->contact->ResetFriction();
                    e->contact->ResetRestitution();
                }
            }
        }
    }
}

// Makes all fixtures anew, either on the rigid body's Box2D body or on a static body of the
// collider's own. The state they are made from is recorded along the way, for later syncs to
// compare with.
void Physics::BuildCollider(Collider2D& collider, RigidBody2D* body, std::vector<float> key) {
    // Has to run first: it clears mBody and mBuiltKey, which are set again below, and has the
    // former body work out its mass without the old fixtures.
    DestroyFixtures(collider);
    Node& node = collider.GetNode();
    b2Body* target = nullptr;
    if (body) {
        // A collider that has gained a rigid body gives up its static one.
        if (collider.mStaticBody) {
            World().DestroyBody(collider.mStaticBody);
            collider.mStaticBody = nullptr;
        }
        target = body->mBody;
    } else {
        collider.mStaticPosition = Xy(node.Position());
        collider.mStaticRotation = node.Rotation();
        if (!collider.mStaticBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            collider.mStaticBody = World().CreateBody(&def);
        }
        // Placed before any fixture is made, because toBody reads this transform; a static body
        // kept from before may still be at an older pose.
        collider.mStaticBody->SetTransform(ToB2(collider.mStaticPosition),
                                           collider.mStaticRotation * kDegToRad);
        target = collider.mStaticBody;
    }

    collider.mBody = body;
    collider.mBuiltKey = std::move(key);
    collider.mShapeChanged = false;
    collider.mBuiltTrigger = collider.mTrigger;
    collider.mBuiltLayer = LayerOf(collider);
    collider.mBuiltFriction =
        collider.mMaterial ? collider.mMaterial->friction : PhysicsMaterial2D{}.friction;
    collider.mBuiltBounciness =
        collider.mMaterial ? collider.mMaterial->bounciness : PhysicsMaterial2D{}.bounciness;

    b2FixtureDef def;
    // Solid colliders carry the body's mass (RigidBody2D::ApplyMass sets the total); triggers none.
    def.density = collider.mTrigger ? 0.0f : 1.0f;
    def.friction = collider.mBuiltFriction;
    def.restitution = collider.mBuiltBounciness;
    def.isSensor = collider.mTrigger;
    // ColliderOf reads this to get from a fixture in a contact or query back to the collider.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);

    Vec2 scale = node.LossyScale();
    // A circle has only one radius, so an uneven scale takes its larger side: a radius of 0.5 at
    // scale (2, -3) becomes 1.5.
    float radiusScale = std::max(std::abs(scale.x), std::abs(scale.y));
    // Goes from the node's frame through the world into the body's, which takes in the offsets,
    // turns and scales of the nodes between them.
    auto toBody = [&](Vec2 p) { return target->GetLocalPoint(ToB2(Xy(node.LocalToWorld(Vec3(p, 0))))); };
    bool skipped = false;
    for (const Collider2D::Piece& piece : collider.Pieces()) {
        // These outlive the switch because def.shape points at one of them until CreateFixture,
        // which makes its own copy.
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2EdgeShape edge;
        switch (piece.kind) {
            case Collider2D::Piece::Kind::Polygon: {
                std::vector<b2Vec2> points;
                for (Vec2 p : piece.points) points.push_back(toBody(p));
                // Checked after scaling, since a good shape can become flat or tiny under the
                // node's scale.
                if (!IsSolidPolygon(points)) {
                    skipped = true;
                    continue;
                }
                polygon.Set(points.data(), static_cast<int32>(points.size()));
                def.shape = &polygon;
                break;
            }
            case Collider2D::Piece::Kind::Circle: {
                // The scaled radius counts here, so a node with zero scale drops its circles.
                if (piece.points.empty() || piece.radius * radiusScale <= b2_linearSlop * 0.5f) {
                    skipped = true;
                    continue;
                }
                circle.m_p = toBody(piece.points[0]);
                circle.m_radius = piece.radius * radiusScale;
                def.shape = &circle;
                break;
            }
            case Collider2D::Piece::Kind::Edge: {
                if (piece.points.size() < 2) continue;
                b2Vec2 a = toBody(piece.points[0]), b = toBody(piece.points[1]);
                if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) {
                    skipped = true;
                    continue;
                }
                edge.SetTwoSided(a, b);
                def.shape = &edge;
                break;
            }
        }
        collider.mFixtures.push_back(target->CreateFixture(&def));
    }
    // The remaining pieces still collide. With none left, the collider stays in the world without
    // fixtures.
    if (skipped) {
        Log::Warning("Physics: part of the collider on '{0}' is too small or flat to collide and is left out",
                     node.Path());
    }
    if (body) {
        // Adding fixtures that have density makes Box2D recompute the mass from them, so the
        // body's own mass settings have to be applied over that.
        body->ApplyMass();
        if (body->mType != BodyType2D::Static) body->mBody->SetAwake(true);
    } else {
        KeepPointBox(collider);
    }
    for (b2Fixture* f : collider.mFixtures) WakeBodiesNear(*f);
}

void Physics::DestroyFixtures(Collider2D& collider) {
    // Destroying a fixture ends its contacts (EndContact) and calls no destruction listener.
    auto fixtures = std::move(collider.mFixtures);
    // The pointers are out of the collider before any fixture is destroyed, so code called back
    // from the loop does not meet one that is already gone.
    collider.mFixtures.clear();
    for (b2Fixture* f : fixtures) f->GetBody()->DestroyFixture(f);
    // Needs mBody, and so comes before it is cleared. Without fixtures the mass has not changed.
    if (collider.mBody && !fixtures.empty()) collider.mBody->ApplyMass();
    collider.mBody = nullptr;
    collider.mBuiltKey.clear();
}

// Keeps a Box2D joint only while its two ends are different bodies in this world. Otherwise the
// joint is taken out and tried again at each sync, so components may enter the world in any order.
void Physics::SyncJoint(Joint2D& joint) {
    RigidBody2D* own = FindBodyFor(joint.GetNode());
    RigidBody2D* connected = joint.mConnectedBody.Get();
    b2Body* ownBody = own ? own->mBody : nullptr;
    // A connected body that is set but not in this world gives null and so no joint. The ground
    // stands in only when none is connected.
    b2Body* otherBody =
        connected ? (connected->mPhysics == this ? connected->mBody : nullptr) : mImpl->ground;
    if (!ownBody || !otherBody || ownBody == otherBody) {
        joint.Destroy();
        return;
    }
    // A Box2D joint cannot be moved to another body, so a changed end needs a new joint just as a
    // changed setting does.
    if (joint.mJoint && !joint.mChanged && joint.mBuiltOwn == ownBody && joint.mBuiltOther == otherBody)
        return;
    joint.Destroy();

    Vec2 ownAnchor = Xy(joint.GetNode().LocalToWorld(Vec3(joint.mAnchor, 0)));
    Vec2 otherAnchor;
    if (joint.mAutoConfigureConnectedAnchor) {
        // Both anchors start at the same world point, so the joint does not pull at first. The
        // connected one is stored in its own frame: with an anchor at world (4, 1) and no
        // connected body it becomes (4, 1).
        otherAnchor = ownAnchor;
        joint.mConnectedAnchor =
            connected ? Xy(connected->GetNode().WorldToLocal(Vec3(ownAnchor, 0))) : ownAnchor;
    } else {
        otherAnchor = connected ? Xy(connected->GetNode().LocalToWorld(Vec3(joint.mConnectedAnchor, 0)))
                                : joint.mConnectedAnchor;
    }
    joint.mJoint = joint.Create(World(), *ownBody, *otherBody, ownAnchor, otherAnchor);
    if (!joint.mJoint) return;
    // Lets JointGone find the component when Box2D destroys the joint along with one of its
    // bodies.
    joint.mJoint->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(&joint);
    joint.Update(*joint.mJoint);
    joint.mBuiltOwn = ownBody;
    joint.mBuiltOther = otherBody;
    joint.mChanged = false;
}

void Physics::Refilter() {
    mImpl->refilter = false;
    for (Collider2D* c : mImpl->colliders) {
        for (b2Fixture* f : c->mFixtures) f->Refilter();
    }
    for (RigidBody2D* b : mImpl->bodies) {
        // A new contact is not worked on while the bodies in it sleep, so layers that begin to
        // meet would have no effect on bodies at rest.
        if (b->mType != BodyType2D::Static) b->mBody->SetAwake(true);
    }
}

void Physics::WakeBodiesNear(b2Fixture& fixture) {
    // A sleeping body would not notice a collider that appears or moves over it.
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
            // Returning true goes on to the next fixture.
            return true;
        }
    } waker;
    // Only bounding boxes are compared, so a body close by may be woken without touching the
    // shape.
    for (int32 child = 0; child < fixture.GetShape()->GetChildCount(); ++child) {
        b2AABB box;
        fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), child);
        World().QueryAABB(&waker, box);
    }
}

// --- stepping

void Physics::OnPhysicsStep(Engine&, float stepSeconds) {
    Step(stepSeconds);
}

void Physics::Step(float seconds) {
    // Written this way round to turn away NaN too, for which seconds <= 0 would be false.
    if (!(seconds > 0)) return;
    SyncTransforms();
    World().Step(seconds, kVelocityIterations, kPositionIterations);
    // Comes before Dispatch, so that handlers find the nodes where this step has left them.
    WriteBack();
    Dispatch();
}

void Physics::WriteBack() {
    for (RigidBody2D* b : mImpl->bodies) {
        // The simulation does not move a static body; its node leads it.
        if (b->mType == BodyType2D::Static) continue;
        Vec2 position = FromB2(b->mBody->GetPosition());
        float angle = b->mBody->GetAngle();
        // Nothing has moved since the last sync, as with a sleeping body, so the node is not
        // touched.
        if (position == b->mSyncedBodyPosition && angle == b->mSyncedBodyAngle) continue;
        Node& node = b->GetNode();
        // The simulation has no depth, so the node keeps its own z.
        node.SetPosition(Vec3(position, node.Position().z));
        // A body's angle is a world angle, so the parents' share is taken off. A node at 50
        // degrees in the world and 20 locally has parents adding 30; with its body at 75 it gets a
        // local rotation of 45.
        float parentRotation = node.Rotation() - node.LocalRotation();
        node.SetLocalRotation(angle / kDegToRad - parentRotation);
        // Without this the next SyncBody would take the motion just written for a move from
        // outside, and teleport the body.
        b->MarkSynced();
    }
}

// --- contacts

bool Physics::ShouldCollide(b2Fixture& a, b2Fixture& b) const {
    Collider2D* ca = ColliderOf(&a);
    Collider2D* cb = ColliderOf(&b);
    if (!ca || !cb) return true;
    // Uses the layers recorded at the last sync, so a node's layer change takes hold together with
    // the refilter that goes with it.
    return LayersCollide(ca->mBuiltLayer, cb->mBuiltLayer);
}

// Queues an enter notice when the first fixtures of two colliders begin to touch, and only counts
// further ones. The collider with the lower id becomes `a`, so the pair has one key whichever way
// round Box2D names the fixtures.
void Physics::BeginContact(b2Contact& contact) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    bool swapped = ca->mId > cb->mId;
    if (swapped) {
        std::swap(ca, cb);
        // The fixtures stay on the side of their colliders, as the velocities below are read for
        // each side.
        std::swap(fa, fb);
    }
    Impl::Pair& pair = mImpl->pairs[{ca->mId, cb->mId}];
    // The first contact sees a count of 0 and goes on; a second sees 1 and stops here.
    if (pair.count++ > 0) return;
    pair.trigger = fa->IsSensor() || fb->IsSensor();
    pair.a = ca;
    pair.b = cb;

    Impl::Event event{pair.trigger ? Impl::EventKind::TriggerEnter : Impl::EventKind::CollisionEnter};
    if (!pair.trigger) {
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        if (contact.GetManifold()->pointCount > 0) event.point = FromB2(manifold.points[0]);
        // Box2D's normal points from its fixture A to its fixture B. After a swap it is turned
        // round to point from a to b: (0, 1) becomes (0, -1).
        event.normal = FromB2(manifold.normal) * (swapped ? -1.0f : 1.0f);
        event.velocityA = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(ToB2(event.point)));
        event.velocityB = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(ToB2(event.point)));
    }
    event.a = std::static_pointer_cast<Collider2D>(ca->weak_from_this().lock());
    event.b = std::static_pointer_cast<Collider2D>(cb->weak_from_this().lock());
    // A collider that no shared_ptr owns any more cannot be held for the queue. The pair stays
    // counted, but no notice goes out.
    if (!event.a || !event.b) return;
    // The nodes are held as well, since the colliders are asked for them during delivery.
    event.nodeA = ca->GetNode().weak_from_this().lock();
    event.nodeB = cb->GetNode().weak_from_this().lock();
    mImpl->events.push_back(std::move(event));
}

void Physics::EndContact(b2Contact& contact) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    // The same order as in BeginContact, or the pair would not be found.
    if (ca->mId > cb->mId) {
        std::swap(ca, cb);
        std::swap(fa, fb);
    }
    auto it = mImpl->pairs.find({ca->mId, cb->mId});
    if (it == mImpl->pairs.end()) return;
    // With three contacts open, the first two to end stop here and the third reports the exit.
    if (--it->second.count > 0) return;
    // Read before the erase, which makes the iterator invalid.
    bool trigger = it->second.trigger;
    mImpl->pairs.erase(it);

    Impl::Event event{trigger ? Impl::EventKind::TriggerExit : Impl::EventKind::CollisionExit};
    if (!trigger) {
        // An exit has no contact point to measure at: point and normal stay zero, and the
        // velocities are those of the bodies' centres of mass.
        event.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
        event.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
    }
    // A collider that is being deleted can no longer be handed out: its exit goes unreported.
    event.a = std::static_pointer_cast<Collider2D>(ca->weak_from_this().lock());
    event.b = std::static_pointer_cast<Collider2D>(cb->weak_from_this().lock());
    if (!event.a || !event.b) return;
    event.nodeA = ca->GetNode().weak_from_this().lock();
    event.nodeB = cb->GetNode().weak_from_this().lock();
    mImpl->events.push_back(std::move(event));
}

void Physics::FixtureGone(b2Fixture& fixture) {
    // The fixture went down with its body, so the collider forgets the pointer and DestroyFixtures
    // does not destroy it a second time.
    if (Collider2D* c = ColliderOf(&fixture)) std::erase(c->mFixtures, &fixture);
}

void Physics::JointGone(b2Joint& joint) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps user data as an integer
    if (auto* j = reinterpret_cast<Joint2D*>(joint.GetUserData().pointer)) {
        // With mJoint null and mChanged set, SyncJoint makes a new joint as soon as both ends are
        // in the world again.
        j->mJoint = nullptr;
        j->mChanged = true;
    }
}

namespace {

// Has a stay that Impl::EventKind lacks: stays are not queued but worked out in Dispatch from the
// pairs still open.
enum class Notice { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

std::string_view NoticeName(Notice n) {
    switch (n) {
        case Notice::TriggerEnter:
            return "OnTriggerEnter2D";
        case Notice::TriggerStay:
            return "OnTriggerStay2D";
        case Notice::TriggerExit:
            return "OnTriggerExit2D";
        case Notice::CollisionEnter:
            return "OnCollisionEnter2D";
        case Notice::CollisionExit:
            return "OnCollisionExit2D";
    }
    return "";
}

// Tells the receivers on `self`'s node, and on its body's node, about `other`.
void Deliver(Notice notice, Collider2D& self, Collider2D& other, const Collision2D& collision) {
    // An earlier handler may have destroyed the collider. The event still holds its memory, but
    // its receivers are no longer told.
    if (self.IsDestroyed()) return;
    Node* nodes[2] = {&self.GetNode(), nullptr};
    // The second entry stays null when the body is on the collider's own node, so receivers there
    // do not hear twice.
    if (RigidBody2D* body = self.AttachedBody(); body && &body->GetNode() != nodes[0])
        nodes[1] = &body->GetNode();
    for (Node* node : nodes) {
        if (!node) continue;
        // A copy that shares ownership, because a handler may add or remove components on this
        // node while the loop runs.
        std::vector<std::shared_ptr<Component>> components(node->Components().begin(),
                                                           node->Components().end());
        for (auto& component : components) {
            // Asked right before the call, as an earlier handler may have disabled this component.
            if (!component->IsActiveAndEnabled()) continue;
            auto* receiver = dynamic_cast<ContactReceiver2D*>(component.get());
            if (!receiver) continue;
            // An exception is logged here, so one failing handler does not keep the remaining
            // receivers from their notice or break off the step.
            try {
                switch (notice) {
                    case Notice::TriggerEnter:
                        receiver->OnTriggerEnter2D(other);
                        break;
                    case Notice::TriggerStay:
                        receiver->OnTriggerStay2D(other);
                        break;
                    case Notice::TriggerExit:
                        receiver->OnTriggerExit2D(other);
                        break;
                    case Notice::CollisionEnter:
                        receiver->OnCollisionEnter2D(collision);
                        break;
                    case Notice::CollisionExit:
                        receiver->OnCollisionExit2D(collision);
                        break;
                }
            } catch (const std::exception& error) {
                Log::Error("{0} on '{1}' failed: {2}", NoticeName(notice), node->Path(), error.what());
            } catch (...) {
                Log::Error("{0} on '{1}' failed", NoticeName(notice), node->Path());
            }
        }
    }
}

}  // namespace

void Physics::DispatchQueue() {
    // Handlers may start or end contacts (by moving, enabling or disabling colliders): those queue
    // further notices, which go out in this same pass.
    for (std::size_t i = 0; i < mImpl->events.size(); ++i) {
        // A copy and not a reference: a handler can queue more events, and the growing vector may
        // then move its elements.
        Impl::Event event = mImpl->events[i];
        Notice notice = Notice::TriggerEnter;
        switch (event.kind) {
            case Impl::EventKind::TriggerEnter:
                notice = Notice::TriggerEnter;
                break;
            case Impl::EventKind::TriggerExit:
                notice = Notice::TriggerExit;
                break;
            case Impl::EventKind::CollisionEnter:
                notice = Notice::CollisionEnter;
                break;
            case Impl::EventKind::CollisionExit:
                notice = Notice::CollisionExit;
                break;
        }
        // Each side gets a normal pointing away from itself, and the other's velocity minus its
        // own. With a at (2, 0) and b at (-1, 0), a is told (-3, 0) and b is told (3, 0).
        Collision2D toA{event.b.get(), event.b->AttachedBody(), event.point, event.normal,
                        event.velocityB - event.velocityA};
        Collision2D toB{event.a.get(), event.a->AttachedBody(), event.point, -event.normal,
                        event.velocityA - event.velocityB};
        Deliver(notice, *event.a, *event.b, toA);
        Deliver(notice, *event.b, *event.a, toB);
    }
    mImpl->events.clear();
}

void Physics::Dispatch() {
    // Enters and exits go out first, then a stay for each trigger pair still open, including one
    // entered in this step, and last whatever the stay handlers have queued.
    DispatchQueue();
    struct Stay {
        std::pair<std::uint64_t, std::uint64_t> key;
        std::shared_ptr<Collider2D> a, b;
    };
    // Listed before any handler is called, since handlers can add and erase pairs, which would
    // upset a loop over the map.
    std::vector<Stay> stays;
    for (auto& [key, pair] : mImpl->pairs) {
        if (!pair.trigger) continue;
        auto a = std::static_pointer_cast<Collider2D>(pair.a->weak_from_this().lock());
        auto b = std::static_pointer_cast<Collider2D>(pair.b->weak_from_this().lock());
        if (a && b) stays.push_back({key, std::move(a), std::move(b)});
    }
    for (Stay& stay : stays) {
        // An earlier handler may have ended this overlap.
        if (!mImpl->pairs.contains(stay.key)) continue;
        Deliver(Notice::TriggerStay, *stay.a, *stay.b, {});
        // The handlers on the first side may have ended the overlap as well.
        if (!mImpl->pairs.contains(stay.key)) continue;
        Deliver(Notice::TriggerStay, *stay.b, *stay.a, {});
    }
    DispatchQueue();
}

// --- queries

namespace {

// Gathers candidates only. A box query reports fixtures by their bounding boxes, so the callers
// test the real shapes afterwards.
struct FixtureCollector : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
};

bool InMask(int layer, LayerMask mask) {
    // A mask of 9 lets layers 0 and 3 through. The layer has to be a valid bit number, which
    // LayerOf sees to.
    return (mask >> layer) & 1u;
}

void SortFrontToBack(std::vector<Collider2D*>& colliders, const std::map<Collider2D*, std::uint64_t>& ids) {
    std::stable_sort(colliders.begin(), colliders.end(), [&](Collider2D* a, Collider2D* b) {
        float za = a->GetNode().Position().z, zb = b->GetNode().Position().z;
        if (za != zb) return za < zb;
        // Equal depths fall back on the ids, so the result does not depend on the order in which
        // Box2D reported the fixtures.
        return ids.at(a) < ids.at(b);
    });
}

}  // namespace

std::vector<Collider2D*> Physics::OverlapPoint(Vec2 point, LayerMask mask) {
    SyncTransforms();
    FixtureCollector collector;
    b2AABB box;
    // A tiny box around the point is enough to find the candidates; TestPoint then decides by the
    // shape.
    box.lowerBound = ToB2(point) - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = ToB2(point) + b2Vec2(b2_epsilon, b2_epsilon);
    World().QueryAABB(&collector, box);
    std::vector<Collider2D*> out;
    std::map<Collider2D*, std::uint64_t> ids;
    for (b2Fixture* f : collector.found) {
        Collider2D* c = ColliderOf(f);
        // A collider counts once, by the first of its fixtures that contains the point. The mask
        // is held against the built layer, which the sync above has just brought up to date.
        if (!c || ids.contains(c) || !InMask(c->mBuiltLayer, mask) || !f->TestPoint(ToB2(point))) continue;
        ids[c] = c->mId;
        out.push_back(c);
    }
    SortFrontToBack(out, ids);
    return out;
}

std::vector<Collider2D*> Physics::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
    SyncTransforms();
    b2PolygonShape box;
    // The size may be negative or zero: half extents are made positive and kept from vanishing, as
    // Box2D needs a polygon with area. A size of (4, -2) gives half extents 2 and 1.
    box.SetAsBox(std::max(std::abs(size.x) * 0.5f, 1e-4f), std::max(std::abs(size.y) * 0.5f, 1e-4f),
                 ToB2(center), angleDegrees * kDegToRad);
    // The centre and angle are already in the box's points, so the box itself needs no transform.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB bounds;
    box.ComputeAABB(&bounds, identity, 0);
    FixtureCollector collector;
    World().QueryAABB(&collector, bounds);
    std::vector<Collider2D*> out;
    std::map<Collider2D*, std::uint64_t> ids;
    for (b2Fixture* f : collector.found) {
        Collider2D* c = ColliderOf(f);
        if (!c || ids.contains(c) || !InMask(c->mBuiltLayer, mask)) continue;
        bool overlaps = false;
        for (int32 child = 0; child < f->GetShape()->GetChildCount() && !overlaps; ++child) {
            // Tests the shapes themselves, so edge colliders are found here although no point lies
            // inside them.
            overlaps = b2TestOverlap(&box, 0, f->GetShape(), child, identity, f->GetBody()->GetTransform());
        }
        if (!overlaps) continue;
        ids[c] = c->mId;
        out.push_back(c);
    }
    SortFrontToBack(out, ids);
    return out;
}

std::vector<RayHit2D> Physics::RayCastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    SyncTransforms();
    float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    distance = std::min(distance, kMaxRayLength);
    // Turns away a zero direction, a distance that is not positive, and NaN in either. Box2D
    // asserts on a ray without length.
    if (!(length > 0) || !(distance > 0)) return {};
    // Makes the distance count in world units, however long the given direction is: (3, 4) becomes
    // (0.6, 0.8).
    Vec2 unit = direction / length;
    struct Collector : b2RayCastCallback {
        LayerMask mask = kAllLayers;
        // One hit for each collider, the nearest of its fixtures. Box2D reports fixtures in no
        // fixed order, so a later report may replace an earlier one.
        std::map<Collider2D*, std::pair<float, RayHit2D>> nearest;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !InMask(c->mBuiltLayer, mask)) return -1;  // ignore this fixture
            auto it = nearest.find(c);
            if (it == nearest.end() || fraction < it->second.first) {
                nearest[c] = {fraction, RayHit2D{c, FromB2(point), FromB2(normal), 0}};
            }
            return 1;  // go on: every hit is wanted
        }
    } collector;
    collector.mask = mask;
    World().RayCast(&collector, ToB2(origin), ToB2(origin + unit * distance));
    std::vector<std::pair<std::pair<float, std::uint64_t>, RayHit2D>> hits;
    hits.reserve(collector.nearest.size());
    for (auto& [c, hit] : collector.nearest) {
        // The fraction runs from 0 to 1 along the ray: 0.25 on a ray of 8 is a distance of 2.
        hit.second.distance = hit.first * distance;
        // Sorted by fraction and then by id, because the map is ordered by address, which would
        // leave ties to chance.
        hits.push_back({{hit.first, c->mId}, hit.second});
    }
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<RayHit2D> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

std::optional<RayHit2D> Physics::RayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    auto hits = RayCastAll(origin, direction, distance, mask);
    if (hits.empty()) return std::nullopt;
    // The hits are sorted nearest first, so the front one is what the ray meets first.
    return hits.front();
}

void RegisterPhysicsComponents(Registry& registry) {
    // Only the concrete types are registered; Collider2D and Joint2D are abstract and no object
    // can be made of them.
    registry.RegisterComponent<RigidBody2D>("Brakk.Engine.RigidBody2D");
    registry.RegisterComponent<BoxCollider2D>("Brakk.Engine.BoxCollider2D");
    registry.RegisterComponent<CircleCollider2D>("Brakk.Engine.CircleCollider2D");
    registry.RegisterComponent<CapsuleCollider2D>("Brakk.Engine.CapsuleCollider2D");
    registry.RegisterComponent<PolygonCollider2D>("Brakk.Engine.PolygonCollider2D");
    registry.RegisterComponent<EdgeCollider2D>("Brakk.Engine.EdgeCollider2D");
    registry.RegisterComponent<HingeJoint2D>("Brakk.Engine.HingeJoint2D");
    registry.RegisterComponent<SpringJoint2D>("Brakk.Engine.SpringJoint2D");
}

}  // namespace Brakk::Engine
