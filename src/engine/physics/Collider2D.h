#pragma once
// Colliders: the shapes of the physics world. A collider moves with the nearest rigid body on its node
// or above it; with none it is static where its node is. Its shape follows the node's scale. A trigger
// senses overlaps without pushing anything. Contacts need at least one dynamic body: static and
// kinematic colliders do not meet each other.
//
// Components that implement ContactReceiver2D hear about the contacts of the colliders on their node,
// and of the colliders that move with the body on their node.

#include "engine/base/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

class RigidBody2D;

struct Collision2D {
    Collider2D* collider = nullptr;  // the other collider
    RigidBody2D* body = nullptr;     // the body it moves with, or nullptr
    Vec2 point{0, 0};                // a world point of the contact (its first)
    Vec2 normal{0, 0};               // unit, from the receiving collider toward the other
    Vec2 relativeVelocity{0, 0};     // the other's velocity minus the receiver's, at the point
};

class ContactReceiver2D {
  public:
    virtual ~ContactReceiver2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    // Once a step for every overlap that lasts.
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    // Centre of the shape in the node's frame, before the node's scale.
    Vec2 Offset() const { return mOffset; }
    void SetOffset(Vec2 offset);
    bool IsTrigger() const { return mTrigger; }
    void SetTrigger(bool trigger);
    // The shared material (nullptr: friction 0.4, no bounce).
    std::shared_ptr<PhysicsMaterial2D> Material() const;
    void SetMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    // By name, through the physics service (made when missing).
    void SetMaterial(std::string_view name);

    // The body it moves with, or nullptr when it is static on its node.
    RigidBody2D* AttachedBody() const;
    // Whether it is in the world now (enabled, on an active node, with a physics service).
    bool IsInWorld() const { return mPhysics != nullptr; }
    // The world box around the shape; an empty box at the node when it is not in the world.
    Rect Bounds() const;
    // Whether the world point lies inside the shape (edges contain no point).
    bool OverlapPoint(Vec2 point) const;
    // Whether the two touched at the last step (for triggers: overlapped).
    bool IsTouching(const Collider2D& other) const;

    template <class F>
    static void Reflect(F& f) {
        f.Field("offset", &Collider2D::mOffset);
        f.Field("isTrigger", &Collider2D::mTrigger);
        f.Field("material", &Collider2D::mMaterialName);
    }

    // One piece of a shape, in the node's frame before scaling: a convex polygon of 3 to 8 points, a
    // circle (one point and a radius) or an edge (two points).
    struct Piece {
        enum class Kind { Polygon, Circle, Edge } kind = Kind::Polygon;
        std::vector<Vec2> points;
        float radius = 0;
    };

  protected:
    Collider2D() = default;
    // The pieces of the shape, offset included.
    virtual std::vector<Piece> Pieces() const = 0;
    // Call when a property that shapes the pieces changes.
    void MarkShapeChanged() { mShapeChanged = true; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    friend class Physics;
    void Leave();
    // The world box around the fixtures as they are, without bringing them up to date.
    Rect FixtureBounds() const;

    Vec2 mOffset{0, 0};
    bool mTrigger = false;
    std::string mMaterialName;
    std::shared_ptr<PhysicsMaterial2D> mMaterial;

    // Kept by the physics service while the collider is in the world.
    Physics* mPhysics = nullptr;
    std::uint64_t mId = 0;
    RigidBody2D* mBody = nullptr;   // the body its fixtures are on, or nullptr
    b2Body* mStaticBody = nullptr;  // its own static body when it has no rigid body
    std::vector<b2Fixture*> mFixtures;
    std::vector<float> mBuiltKey;  // the node chain's transform the fixtures were built for
    Vec2 mStaticPosition{0, 0};
    float mStaticRotation = 0;
    int mBuiltLayer = 0;
    float mBuiltFriction = 0;
    float mBuiltBounciness = 0;
    bool mBuiltTrigger = false;
    bool mShapeChanged = true;
    // Without a body: the engine's count of transform changes when it was last brought up to date.
    std::uint64_t mSyncedAt = 0;
    // Without a body: a box a little wider than the fixtures, which a point outside it is in none of.
    Rect mPointBox{0, 0, 0, 0};
};

// A box of `size` (full width and height) around the offset.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 Size() const { return mSize; }
    void SetSize(Vec2 size);

    template <class F>
    static void Reflect(F& f) {
        Collider2D::Reflect(f);
        f.Field("size", &BoxCollider2D::mSize);
    }

  protected:
    std::vector<Piece> Pieces() const override;

  private:
    Vec2 mSize{1, 1};
};

class CircleCollider2D : public Collider2D {
  public:
    float Radius() const { return mRadius; }
    void SetRadius(float radius);

    template <class F>
    static void Reflect(F& f) {
        Collider2D::Reflect(f);
        f.Field("radius", &CircleCollider2D::mRadius);
    }

  protected:
    std::vector<Piece> Pieces() const override;

  private:
    float mRadius = 0.5f;
};

// A capsule of `size` (full width and height): a box with round ends, standing (ends up and down)
// when it is taller than wide and lying otherwise.
class CapsuleCollider2D : public Collider2D {
  public:
    Vec2 Size() const { return mSize; }
    void SetSize(Vec2 size);

    template <class F>
    static void Reflect(F& f) {
        Collider2D::Reflect(f);
        f.Field("size", &CapsuleCollider2D::mSize);
    }

  protected:
    std::vector<Piece> Pieces() const override;

  private:
    Vec2 mSize{0.5f, 1};
};

// A simple polygon (not crossing itself; convex or not, either winding), offset by the offset.
class PolygonCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& Points() const { return mPoints; }
    void SetPoints(std::vector<Vec2> points);

    template <class F>
    static void Reflect(F& f) {
        Collider2D::Reflect(f);
        f.Field("points", &PolygonCollider2D::mPoints);
    }

  protected:
    std::vector<Piece> Pieces() const override;

  private:
    std::vector<Vec2> mPoints{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open line through the points, solid from both sides.
class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& Points() const { return mPoints; }
    void SetPoints(std::vector<Vec2> points);

    template <class F>
    static void Reflect(F& f) {
        Collider2D::Reflect(f);
        f.Field("points", &EdgeCollider2D::mPoints);
    }

  protected:
    std::vector<Piece> Pieces() const override;

  private:
    std::vector<Vec2> mPoints{{-0.5f, 0}, {0.5f, 0}};
};

// Splits a simple polygon into triangles (ear clipping); points closer than `weld` merge first.
std::vector<std::vector<Vec2>> Triangulate(std::span<const Vec2> polygon, float weld = 1e-4f);

}  // namespace Brakk::Engine
