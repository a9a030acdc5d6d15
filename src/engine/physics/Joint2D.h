#pragma once
// Joints tie the body on their node (or the nearest one above it) to a connected body, or to a fixed
// world point when there is none. Anchors are in the frame of their node: `anchor` on the joint's
// node, `connectedAnchor` on the connected body's node, or in world units without a connected body.
// With automatic configuration the connected anchor (and a spring's distance) are taken from where the
// bodies are when the joint enters the world, so that it starts at rest. A hinge configures its
// connected anchor automatically at first, a spring its distance (its connected anchor is the connected
// body's origin until set).

#include "engine/base/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Brakk::Engine {

class Joint2D : public Component {
  public:
    ~Joint2D() override;

    RigidBody2D* ConnectedBody() const { return mConnectedBody.Get(); }
    void SetConnectedBody(RigidBody2D* body);
    Vec2 Anchor() const { return mAnchor; }
    void SetAnchor(Vec2 anchor);
    Vec2 ConnectedAnchor() const { return mConnectedAnchor; }
    void SetConnectedAnchor(Vec2 anchor);
    bool AutoConfigureConnectedAnchor() const { return mAutoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    // Whether the two joined bodies still collide with each other.
    bool EnableCollision() const { return mEnableCollision; }
    void SetEnableCollision(bool enable);

    // The body the joint moves, or nullptr.
    RigidBody2D* AttachedBody() const;
    bool IsInWorld() const { return mJoint != nullptr; }

    template <class F>
    static void Reflect(F& f) {
        f.Field("connectedBody", &Joint2D::mConnectedBody);
        f.Field("anchor", &Joint2D::mAnchor);
        f.Field("connectedAnchor", &Joint2D::mConnectedAnchor);
        f.Field("autoConfigureConnectedAnchor", &Joint2D::mAutoConfigureConnectedAnchor);
        f.Field("enableCollision", &Joint2D::mEnableCollision);
    }

  protected:
    explicit Joint2D(bool autoConfigureConnectedAnchor)
        : mAutoConfigureConnectedAnchor(autoConfigureConnectedAnchor) {}
    // Makes the joint between `own` and `other` (the connected body or the world's ground), given the
    // anchors in world units. Runs when the joint enters the world or after a change that needs a new one.
    virtual b2Joint* Create(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor, Vec2 otherAnchor) = 0;
    // Applies the settings that can change on a live joint.
    virtual void Update(b2Joint& /*joint*/) {}
    b2Joint* Live() const { return mJoint; }
    void MarkChanged() { mChanged = true; }
    void UpdateLive();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    friend class Physics;
    void Leave();
    void Destroy();

    Handle<RigidBody2D> mConnectedBody;
    Vec2 mAnchor{0, 0};
    Vec2 mConnectedAnchor{0, 0};
    bool mAutoConfigureConnectedAnchor;
    bool mEnableCollision = false;

    Physics* mPhysics = nullptr;
    std::uint64_t mId = 0;
    b2Joint* mJoint = nullptr;
    b2Body* mBuiltOwn = nullptr;
    b2Body* mBuiltOther = nullptr;
    bool mChanged = true;
};

// Turns the body about the anchor, optionally within limits and driven by a motor.
class HingeJoint2D : public Joint2D {
  public:
    HingeJoint2D() : Joint2D(true) {}
    bool UseLimits() const { return mUseLimits; }
    void SetUseLimits(bool use);
    // Degrees, relative to the bodies' angle when the joint entered the world; lower <= upper.
    float LowerAngle() const { return mLowerAngle; }
    float UpperAngle() const { return mUpperAngle; }
    void SetLimits(float lowerDegrees, float upperDegrees);
    bool UseMotor() const { return mUseMotor; }
    void SetUseMotor(bool use);
    // Degrees per second, counter-clockwise.
    float MotorSpeed() const { return mMotorSpeed; }
    void SetMotorSpeed(float degreesPerSecond);
    // Newton-metres.
    float MaxMotorTorque() const { return mMaxMotorTorque; }
    void SetMaxMotorTorque(float torque);

    // The body's angle about the hinge, in degrees from where it started, and its speed in degrees per
    // second; 0 while the joint is not in the world.
    float JointAngle() const;
    float JointSpeed() const;

    template <class F>
    static void Reflect(F& f) {
        Joint2D::Reflect(f);
        f.Field("useLimits", &HingeJoint2D::mUseLimits);
        f.Field("lowerAngle", &HingeJoint2D::mLowerAngle);
        f.Field("upperAngle", &HingeJoint2D::mUpperAngle);
        f.Field("useMotor", &HingeJoint2D::mUseMotor);
        f.Field("motorSpeed", &HingeJoint2D::mMotorSpeed);
        f.Field("maxMotorTorque", &HingeJoint2D::mMaxMotorTorque);
    }

  protected:
    b2Joint* Create(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor, Vec2 otherAnchor) override;
    void Update(b2Joint& joint) override;

  private:
    bool mUseLimits = false;
    float mLowerAngle = 0;
    float mUpperAngle = 359;
    bool mUseMotor = false;
    float mMotorSpeed = 0;
    float mMaxMotorTorque = 10000;
};

// Keeps the anchors `distance` apart like a spring: it oscillates `frequency` times a second, and a
// damping ratio of 1 stops it without overshoot. A frequency of 0 makes a rigid rod.
class SpringJoint2D : public Joint2D {
  public:
    SpringJoint2D() : Joint2D(false) {}
    float Distance() const { return mDistance; }
    void SetDistance(float distance);
    bool AutoConfigureDistance() const { return mAutoConfigureDistance; }
    void SetAutoConfigureDistance(bool automatic);
    float Frequency() const { return mFrequency; }
    void SetFrequency(float hertz);
    float DampingRatio() const { return mDampingRatio; }
    void SetDampingRatio(float ratio);

    template <class F>
    static void Reflect(F& f) {
        Joint2D::Reflect(f);
        f.Field("distance", &SpringJoint2D::mDistance);
        f.Field("autoConfigureDistance", &SpringJoint2D::mAutoConfigureDistance);
        f.Field("frequency", &SpringJoint2D::mFrequency);
        f.Field("dampingRatio", &SpringJoint2D::mDampingRatio);
    }

  protected:
    b2Joint* Create(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor, Vec2 otherAnchor) override;
    void Update(b2Joint& joint) override;

  private:
    float mDistance = 1;
    bool mAutoConfigureDistance = true;
    float mFrequency = 1;
    float mDampingRatio = 0;
};

}  // namespace Brakk::Engine
