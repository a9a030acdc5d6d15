/*
 * Carries the joint components' settings to Box2D joints in two ways. A setter for something fixed
 * at creation marks the joint changed, and Physics::SyncJoint then builds a new one; a setter for
 * something Box2D can alter calls UpdateLive, which applies it at once if a joint exists. The
 * values are kept in the component either way, so they can be set before it enters the world.
 * Create gets both anchors in world units and stores them in each body's own frame, and SyncJoint
 * runs Update right after it.
 */
#include "engine/physics/Joint2D.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <box2d/box2d.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cfloat>

namespace Brakk::Engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

// --- the base

Joint2D::~Joint2D() {
    Leave();
}

void Joint2D::OnEnabled() {
    Physics* physics = GetEngine().GetService<Physics>();
    if (!physics) {
        Log::Error("Joint on '{0}': the engine has no physics service", GetNode().Path());
        return;
    }
    physics->Register(*this);
}

void Joint2D::OnDisabled() {
    Leave();
}
void Joint2D::OnDestroyed() {
    Leave();
}

void Joint2D::Leave() {
    // Disabling, destruction and the destructor all come here; Unregister clears mPhysics, so the
    // later calls do nothing.
    if (mPhysics) mPhysics->Unregister(*this);
}

void Joint2D::Destroy() {
    // When Box2D has destroyed the joint along with a body, Physics::JointGone has already cleared
    // mJoint, so it is not destroyed twice.
    if (mJoint && mPhysics) mPhysics->World().DestroyJoint(mJoint);
    mJoint = nullptr;
    mBuiltOwn = mBuiltOther = nullptr;
}

void Joint2D::UpdateLive() {
    if (mJoint) Update(*mJoint);
}

void Joint2D::SetConnectedBody(RigidBody2D* body) {
    mConnectedBody = body ? body->GetHandle<RigidBody2D>() : Handle<RigidBody2D>();
    MarkChanged();
}

void Joint2D::SetAnchor(Vec2 anchor) {
    mAnchor = anchor;
    MarkChanged();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    mConnectedAnchor = anchor;
    // Otherwise SyncJoint would overwrite the given anchor when it builds the joint again.
    mAutoConfigureConnectedAnchor = false;
    MarkChanged();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    mAutoConfigureConnectedAnchor = automatic;
    MarkChanged();
}

void Joint2D::SetEnableCollision(bool enable) {
    mEnableCollision = enable;
    MarkChanged();
}

RigidBody2D* Joint2D::AttachedBody() const {
    return mPhysics ? mPhysics->FindBodyFor(GetNode()) : nullptr;
}

// --- hinge

b2Joint* HingeJoint2D::Create(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor, Vec2 otherAnchor) {
    b2RevoluteJointDef def;
    // Box2D measures the angle as B's minus A's, so with this body as B a positive angle or motor
    // speed turns it counter-clockwise against the other.
    def.bodyA = &other;
    def.bodyB = &own;
    def.localAnchorA = other.GetLocalPoint(ToB2(otherAnchor));
    def.localAnchorB = own.GetLocalPoint(ToB2(ownAnchor));
    // The present difference becomes angle 0: with this body at 30 degrees and the other at 10,
    // the reference is 20 degrees and JointAngle starts at 0. A rebuild takes a new reference.
    def.referenceAngle = own.GetAngle() - other.GetAngle();
    def.collideConnected = EnableCollision();
    return world.CreateJoint(&def);
}

void HingeJoint2D::Update(b2Joint& joint) {
    auto& hinge = static_cast<b2RevoluteJoint&>(joint);
    hinge.SetLimits(mLowerAngle * kDegToRad, mUpperAngle * kDegToRad);
    hinge.EnableLimit(mUseLimits);
    hinge.SetMotorSpeed(mMotorSpeed * kDegToRad);
    hinge.SetMaxMotorTorque(mMaxMotorTorque);
    hinge.EnableMotor(mUseMotor);
}

void HingeJoint2D::SetUseLimits(bool use) {
    mUseLimits = use;
    UpdateLive();
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    // Box2D asserts that the lower limit is not above the upper. Limits of 90 and -90 are kept as
    // -90 and 90.
    if (lowerDegrees > upperDegrees) {
        Log::Warning("Hinge on '{0}': lower limit {1} is above the upper {2}; swapped", GetNode().Path(),
                     lowerDegrees, upperDegrees);
        std::swap(lowerDegrees, upperDegrees);
    }
    mLowerAngle = lowerDegrees;
    mUpperAngle = upperDegrees;
    UpdateLive();
}

void HingeJoint2D::SetUseMotor(bool use) {
    mUseMotor = use;
    UpdateLive();
}

void HingeJoint2D::SetMotorSpeed(float degreesPerSecond) {
    mMotorSpeed = degreesPerSecond;
    UpdateLive();
}

void HingeJoint2D::SetMaxMotorTorque(float torque) {
    mMaxMotorTorque = std::max(0.0f, torque);
    UpdateLive();
}

float HingeJoint2D::JointAngle() const {
    auto* hinge = static_cast<const b2RevoluteJoint*>(Live());
    return hinge ? hinge->GetJointAngle() / kDegToRad : 0.0f;
}

float HingeJoint2D::JointSpeed() const {
    auto* hinge = static_cast<const b2RevoluteJoint*>(Live());
    return hinge ? hinge->GetJointSpeed() / kDegToRad : 0.0f;
}

// --- spring

b2Joint* SpringJoint2D::Create(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor, Vec2 otherAnchor) {
    // Measured again at each rebuild, so the spring starts at rest: anchors at (0, 0) and (3, 4)
    // give 5.
    if (mAutoConfigureDistance) mDistance = glm::distance(ownAnchor, otherAnchor);
    b2DistanceJointDef def;
    def.bodyA = &other;
    def.bodyB = &own;
    def.localAnchorA = other.GetLocalPoint(ToB2(otherAnchor));
    def.localAnchorB = own.GetLocalPoint(ToB2(ownAnchor));
    def.length = std::max(mDistance, b2_linearSlop);
    def.minLength = def.maxLength = def.length;
    def.collideConnected = EnableCollision();
    return world.CreateJoint(&def);
}

void SpringJoint2D::Update(b2Joint& joint) {
    auto& spring = static_cast<b2DistanceJoint&>(joint);
    // Returns the length it kept, which is raised to Box2D's slop when mDistance is smaller; the
    // rod below needs that value.
    float length = spring.SetLength(mDistance);
    if (mFrequency > 0) {
        float stiffness = 0, damping = 0;
        // Stiffness and damping depend on the masses of both bodies, as they are at this moment.
        b2LinearStiffness(stiffness, damping, mFrequency, mDampingRatio, spring.GetBodyA(),
                          spring.GetBodyB());
        spring.SetStiffness(stiffness);
        spring.SetDamping(damping);
        // Free to stretch and squeeze: only the spring holds the distance.
        spring.SetMinLength(0);
        spring.SetMaxLength(FLT_MAX);
    } else {
        // No spring: a rod of exactly that length.
        spring.SetStiffness(0);
        spring.SetDamping(0);
        spring.SetMaxLength(FLT_MAX);  // limits clamp against each other: open the range first
        // If the old maximum of 5 were still in place, a minimum of 8 would be clamped down to 5.
        spring.SetMinLength(length);
        spring.SetMaxLength(length);
    }
}

void SpringJoint2D::SetDistance(float distance) {
    mDistance = std::max(0.0f, distance);
    // Keeps the next rebuild from measuring the distance over the given one.
    mAutoConfigureDistance = false;
    UpdateLive();
}

void SpringJoint2D::SetAutoConfigureDistance(bool automatic) {
    mAutoConfigureDistance = automatic;
    MarkChanged();
}

void SpringJoint2D::SetFrequency(float hertz) {
    mFrequency = std::max(0.0f, hertz);
    UpdateLive();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    mDampingRatio = std::max(0.0f, ratio);
    UpdateLive();
}

}  // namespace Brakk::Engine
