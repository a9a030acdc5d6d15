#pragma once
// A rigid body: moves its node (position and rotation) by the simulation, carrying the colliders on
// its node and below it. Moving the node from elsewhere teleports the body. Values set before the body
// is in the world are kept and applied when it enters.

#include "engine/base/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

#include <array>
#include <utility>

namespace Brakk::Engine {

// Dynamic: moved by forces and contacts. Kinematic: moved only by its velocity and its node, pushes
// dynamic bodies and is not pushed. Static: never moves by itself.
enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

template <>
struct EnumNames<BodyType2D> {
    static constexpr bool kDefined = true;
    static std::array<std::pair<const char*, BodyType2D>, 3> Get() {
        return {{{"Dynamic", BodyType2D::Dynamic},
                 {"Kinematic", BodyType2D::Kinematic},
                 {"Static", BodyType2D::Static}}};
    }
};

class RigidBody2D : public Component {
  public:
    RigidBody2D() = default;
    ~RigidBody2D() override;

    BodyType2D BodyType() const { return mType; }
    void SetBodyType(BodyType2D type);
    // Off: out of the simulation (no contacts, no motion) but still on its node.
    bool Simulated() const { return mSimulated; }
    void SetSimulated(bool simulated);

    // Kilograms, spread over the solid colliders' area; 1 at first.
    float Mass() const { return mMass; }
    void SetMass(float kilograms);
    // Per second; 0 for none.
    float LinearDamping() const { return mLinearDamping; }
    void SetLinearDamping(float damping);
    float AngularDamping() const { return mAngularDamping; }
    void SetAngularDamping(float damping);
    // Multiplies the world's gravity for this body (0: floats).
    float GravityScale() const { return mGravityScale; }
    void SetGravityScale(float scale);
    bool FixedRotation() const { return mFixedRotation; }
    void SetFixedRotation(bool fixed);

    // World pose; setting either teleports the body and its node.
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    float Rotation() const;
    void SetRotation(float degrees);

    // World units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // A force (newtons, over the next step) or an impulse (newton-seconds, at once) through the centre
    // of mass, or at a world point.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode = ForceMode2D::Force);
    // Newton-metres (or their impulse), counter-clockwise.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // A body at rest sleeps until something touches, pushes or moves it.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    bool IsInWorld() const { return mBody != nullptr; }

    template <class F>
    static void Reflect(F& f) {
        f.Field("bodyType", &RigidBody2D::mType);
        f.Field("simulated", &RigidBody2D::mSimulated);
        f.Field("mass", &RigidBody2D::mMass);
        f.Field("linearDamping", &RigidBody2D::mLinearDamping);
        f.Field("angularDamping", &RigidBody2D::mAngularDamping);
        f.Field("gravityScale", &RigidBody2D::mGravityScale);
        f.Field("fixedRotation", &RigidBody2D::mFixedRotation);
    }

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    friend class Physics;
    friend class Collider2D;
    friend class Joint2D;
    void Leave();
    // Sets the body's mass from mMass after its colliders changed.
    void ApplyMass();
    // Records the node's and the body's pose after they were brought together.
    void MarkSynced();

    BodyType2D mType = BodyType2D::Dynamic;
    bool mSimulated = true;
    float mMass = 1;
    float mLinearDamping = 0;
    float mAngularDamping = 0.05f;
    float mGravityScale = 1;
    bool mFixedRotation = false;
    // Kept until the body enters the world.
    Vec2 mPendingVelocity{0, 0};
    float mPendingAngularVelocity = 0;

    Physics* mPhysics = nullptr;
    std::uint64_t mId = 0;
    b2Body* mBody = nullptr;
    Vec2 mSyncedNodePosition{0, 0};
    float mSyncedNodeRotation = 0;
    Vec2 mSyncedBodyPosition{0, 0};
    float mSyncedBodyAngle = 0;  // radians
};

}  // namespace Brakk::Engine
