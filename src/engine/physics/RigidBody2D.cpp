/*
 * Keeps the settings of a rigid body and passes them on to a Box2D body while there is one.
 * Enabling registers the component with the Physics service; disabling, destroying and deleting it
 * all go through Leave, which saves the motion. Settings are stored first and forwarded if mBody
 * is set, while velocities live in the body or, without one, in the pending fields. Angles are
 * degrees here and radians in Box2D. Changes that make Box2D recompute the mass must end in
 * ApplyMass.
 */
#include "engine/physics/RigidBody2D.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace Brakk::Engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Below this a body would fly off at the first touch.
constexpr float kMinMass = 1e-4f;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        // Dynamic shares the final return with whatever value lies outside the enum.
        case BodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

RigidBody2D::~RigidBody2D() {
    Leave();
}

void RigidBody2D::OnEnabled() {
    Physics* physics = GetEngine().GetService<Physics>();
    // Without the service nothing is registered; the setters still store their values.
    if (!physics) {
        Log::Error("Rigid body on '{0}': the engine has no physics service", GetNode().Path());
        return;
    }
    physics->Register(*this);
}

void RigidBody2D::OnDisabled() {
    Leave();
}
void RigidBody2D::OnDestroyed() {
    Leave();
}

void RigidBody2D::Leave() {
    if (!mPhysics) return;
    // Keep the motion for when it comes back.
    mPendingVelocity = FromB2(mBody->GetLinearVelocity());
    // Kept in degrees, the unit AngularVelocity returns, and read before Unregister takes the body
    // out of the world.
    mPendingAngularVelocity = mBody->GetAngularVelocity() / kDegToRad;
    mPhysics->Unregister(*this);
}

void RigidBody2D::ApplyMass() {
    if (!mBody || mType != BodyType2D::Dynamic) return;
    // Starts again from the colliders, so that repeated calls do not build on an inertia that was
    // already scaled.
    mBody->ResetMassData();
    b2MassData data;
    mBody->GetMassData(&data);
    // Box2D gives the colliders' area-weighted mass (1 without solid colliders) and its inertia about
    // the body's origin; scale both to the wanted mass, keeping the centre.
    float mass = std::max(mMass, kMinMass);
    float centre = b2Dot(data.center, data.center);
    // Parallel axis theorem. With mass 2, squared centre distance 4 and inertia 11 about the
    // origin, the centre has 11 - 2 * 4 = 3; a wanted mass of 6 then gives 3 * 3 + 6 * 4 = 33.
    float inertiaAtCentre = data.I - data.mass * centre;
    data.I = inertiaAtCentre * (mass / data.mass) + mass * centre;
    data.mass = mass;
    mBody->SetMassData(&data);
}

void RigidBody2D::MarkSynced() {
    Node& node = GetNode();
    Vec3 p = node.Position();
    mSyncedNodePosition = {p.x, p.y};
    mSyncedNodeRotation = node.Rotation();
    if (mBody) {
        mSyncedBodyPosition = FromB2(mBody->GetPosition());
        mSyncedBodyAngle = mBody->GetAngle();
    }
}

void RigidBody2D::SetBodyType(BodyType2D type) {
    mType = type;
    if (!mBody) return;
    // A change of type makes Box2D recompute the mass from the colliders, so ApplyMass has to
    // follow.
    mBody->SetType(ToB2(type));
    ApplyMass();
}

void RigidBody2D::SetSimulated(bool simulated) {
    mSimulated = simulated;
    if (mBody) mBody->SetEnabled(simulated);
}

void RigidBody2D::SetMass(float kilograms) {
    // The negated comparison also catches NaN, which would pass a plain kilograms < kMinMass.
    if (!(kilograms >= kMinMass)) {
        Log::Warning("Rigid body on '{0}': mass {1} is too small; using {2}", GetNode().Path(), kilograms,
                     kMinMass);
        kilograms = kMinMass;
    }
    mMass = kilograms;
    ApplyMass();
}

void RigidBody2D::SetLinearDamping(float damping) {
    mLinearDamping = damping;
    if (mBody) mBody->SetLinearDamping(damping);
}

void RigidBody2D::SetAngularDamping(float damping) {
    mAngularDamping = damping;
    if (mBody) mBody->SetAngularDamping(damping);
}

void RigidBody2D::SetGravityScale(float scale) {
    mGravityScale = scale;
    if (!mBody) return;
    mBody->SetGravityScale(scale);
    // A sleeping body is not moved by gravity, so it would not react to the new scale until
    // something woke it.
    mBody->SetAwake(true);
}

void RigidBody2D::SetFixedRotation(bool fixed) {
    mFixedRotation = fixed;
    if (!mBody) return;
    mBody->SetFixedRotation(fixed);  // resets the mass from the colliders
    ApplyMass();
}

Vec2 RigidBody2D::Position() const {
    if (mBody) return FromB2(mBody->GetPosition());
    Vec3 p = GetNode().Position();
    return {p.x, p.y};
}

void RigidBody2D::SetPosition(Vec2 position) {
    Node& node = GetNode();
    // The simulation has no z, so the node keeps its own.
    node.SetPosition(Vec3(position, node.Position().z));
    if (!mBody) return;
    mBody->SetTransform(ToB2(position), mBody->GetAngle());
    if (mType != BodyType2D::Static) mBody->SetAwake(true);
    MarkSynced();
}

float RigidBody2D::Rotation() const {
    return mBody ? mBody->GetAngle() / kDegToRad : GetNode().Rotation();
}

void RigidBody2D::SetRotation(float degrees) {
    Node& node = GetNode();
    // The bracket is the rotation that comes from the parents. With a world rotation of 90 and a
    // local one of 30 it is 60, so asking for 100 sets the local rotation to 40.
    node.SetLocalRotation(degrees - (node.Rotation() - node.LocalRotation()));
    if (!mBody) return;
    mBody->SetTransform(mBody->GetPosition(), degrees * kDegToRad);
    if (mType != BodyType2D::Static) mBody->SetAwake(true);
    MarkSynced();
}

Vec2 RigidBody2D::Velocity() const {
    return mBody ? FromB2(mBody->GetLinearVelocity()) : mPendingVelocity;
}

void RigidBody2D::SetVelocity(Vec2 velocity) {
    if (mBody) {
        mBody->SetLinearVelocity(ToB2(velocity));
    } else {
        mPendingVelocity = velocity;
    }
}

float RigidBody2D::AngularVelocity() const {
    return mBody ? mBody->GetAngularVelocity() / kDegToRad : mPendingAngularVelocity;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    if (mBody) {
        mBody->SetAngularVelocity(degreesPerSecond * kDegToRad);
    } else {
        mPendingAngularVelocity = degreesPerSecond;
    }
}

void RigidBody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Without a body a push is dropped, not kept as a velocity is. The true below wakes a sleeping
    // body, which would otherwise ignore the push.
    if (!mBody) return;
    if (mode == ForceMode2D::Impulse) {
        mBody->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        mBody->ApplyForceToCenter(ToB2(force), true);
    }
}

void RigidBody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
    if (!mBody) return;
    if (mode == ForceMode2D::Impulse) {
        mBody->ApplyLinearImpulse(ToB2(force), ToB2(point), true);
    } else {
        mBody->ApplyForce(ToB2(force), ToB2(point), true);
    }
}

void RigidBody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!mBody) return;
    if (mode == ForceMode2D::Impulse) {
        mBody->ApplyAngularImpulse(torque, true);
    } else {
        mBody->ApplyTorque(torque, true);
    }
}

bool RigidBody2D::IsSleeping() const {
    return mBody && !mBody->IsAwake();
}

void RigidBody2D::Sleep() {
    // Box2D zeroes the velocities and forces of a body put to sleep, so waking it does not resume
    // the old motion.
    if (mBody) mBody->SetAwake(false);
}

void RigidBody2D::WakeUp() {
    if (mBody) mBody->SetAwake(true);
}

}  // namespace Brakk::Engine
