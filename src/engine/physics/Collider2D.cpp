/*
 * Ties scene colliders to the Box2D world: a collider registers with the physics service while
 * enabled, describes its shape as convex polygons, circles and edges through Pieces, and answers
 * bounds, point and contact queries from its fixtures. Setters that alter the geometry mark the
 * shape as changed, and the bounds and point queries have the service bring the collider up to
 * date before they read fixtures. Outlines that Box2D cannot take whole are cut into triangles by
 * Triangulate.
 */
#include "engine/physics/Collider2D.h"

#include "engine/base/Log.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <box2d/box2d.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Brakk::Engine {

namespace {

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

// Relies on the fixture's user data holding the address of a Collider2D; the cast checks nothing.
Collider2D* ColliderOf(b2Fixture* fixture) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps user data as an integer
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Twice the signed area of the triangle o, a, b: positive for a left turn (y up), zero when the
// points are in line. (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counterclockwise points. The unit square from (0,0) by way of (1,0)
// adds 0, 1, 1 and 0, and half of that is 1.
float SignedArea(const std::vector<Vec2>& points) {
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - a.y * b.x;
    }
    return area * 0.5f;
}

// Needs a, b, c counterclockwise. Points on an edge or corner count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

// --- the base

Collider2D::~Collider2D() {
    // The service was handed a reference to this object, so it must let go before the memory does.
    Leave();
}

void Collider2D::OnEnabled() {
    Physics* physics = GetEngine().GetService<Physics>();
    if (!physics) {
        Log::Error("Collider on '{0}': the engine has no physics service", GetNode().Path());
        return;
    }
    physics->Register(*this);
}

void Collider2D::OnDisabled() {
    Leave();
}
void Collider2D::OnDestroyed() {
    Leave();
}

void Collider2D::Leave() {
    if (mPhysics) mPhysics->Unregister(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
    mOffset = offset;
    MarkShapeChanged();
}

void Collider2D::SetTrigger(bool trigger) {
    mTrigger = trigger;
}

std::shared_ptr<PhysicsMaterial2D> Collider2D::Material() const {
    return mMaterial;
}

void Collider2D::SetMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    // The name is read before the move, which leaves `material` null.
    mMaterialName = material ? material->name : std::string();
    mMaterial = std::move(material);
}

void Collider2D::SetMaterial(std::string_view name) {
    mMaterialName = std::string(name);
    // The lookup needs the service; without it only the name is kept and the material is null.
    mMaterial = (mPhysics && !name.empty()) ? mPhysics->Material(name) : nullptr;
}

RigidBody2D* Collider2D::AttachedBody() const {
    return mBody;
}

Rect Collider2D::Bounds() const {
    // Catching up with the node is not a change the caller can see.
    if (mPhysics) mPhysics->SyncOne(const_cast<Collider2D&>(*this));
    return FixtureBounds();
}

Rect Collider2D::FixtureBounds() const {
    bool any = false;
    b2AABB total;
    for (b2Fixture* f : mFixtures) {
        const b2Shape* shape = f->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            // The body's transform puts each box in world space, so boxes of different fixtures
            // can be combined.
            shape->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
            // Polygons and edges carry a thin skin for the solver; the bounds are of the shape itself.
            if (shape->GetType() != b2Shape::e_circle) {
                // Circles are left out because their m_radius is the real size, not a skin.
                box.lowerBound += b2Vec2(shape->m_radius, shape->m_radius);
                box.upperBound -= b2Vec2(shape->m_radius, shape->m_radius);
            }
            if (any) {
                total.Combine(box);
            } else {
                // `total` has no usable value until the first box is copied in, so that one cannot
                // go through Combine.
                total = box;
                any = true;
            }
        }
    }
    if (!any) {
        // With no fixtures the result is an empty rectangle at the node's position.
        Vec3 p = GetNode().Position();
        return {p.x, p.y, 0, 0};
    }
    return {total.lowerBound.x, total.lowerBound.y, total.upperBound.x - total.lowerBound.x,
            total.upperBound.y - total.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!mPhysics) return false;
    mPhysics->SyncOne(const_cast<Collider2D&>(*this));
    // Every pointer target's colliders are asked at every frame, for points that are mostly far away.
    if (!mBody && !mPointBox.Contains(point)) return false;
    // Box2D's edge shapes contain no points, so an edge collider answers false everywhere.
    return std::any_of(mFixtures.begin(), mFixtures.end(),
                       [&](b2Fixture* f) { return f->TestPoint(ToB2(point)); });
}

// Looks through the contacts of the body that holds the first fixture. That list also covers other
// colliders on the body, so both sides are compared, in either order.
bool Collider2D::IsTouching(const Collider2D& other) const {
    if (!mPhysics || mFixtures.empty() || other.mFixtures.empty()) return false;
    for (b2ContactEdge* e = mFixtures.front()->GetBody()->GetContactList(); e; e = e->next) {
        // Box2D keeps a contact as soon as the bounding boxes overlap; the shapes themselves may
        // still be apart.
        if (!e->contact->IsTouching()) continue;
        Collider2D* a = ColliderOf(e->contact->GetFixtureA());
        Collider2D* b = ColliderOf(e->contact->GetFixtureB());
        if ((a == this && b == &other) || (a == &other && b == this)) return true;
    }
    return false;
}

// --- shapes

void BoxCollider2D::SetSize(Vec2 size) {
    mSize = size;
    MarkShapeChanged();
}

std::vector<Collider2D::Piece> BoxCollider2D::Pieces() const {
    // Size (2, 4) with offset (1, 0) gives corners (0, -2), (2, -2), (2, 2) and (0, 2).
    Vec2 h = mSize * 0.5f;
    Vec2 o = Offset();
    return {Piece{Piece::Kind::Polygon,
                  {o + Vec2(-h.x, -h.y), o + Vec2(h.x, -h.y), o + Vec2(h.x, h.y), o + Vec2(-h.x, h.y)}}};
}

void CircleCollider2D::SetRadius(float radius) {
    mRadius = radius;
    MarkShapeChanged();
}

std::vector<Collider2D::Piece> CircleCollider2D::Pieces() const {
    return {Piece{Piece::Kind::Circle, {Offset()}, mRadius}};
}

void CapsuleCollider2D::SetSize(Vec2 size) {
    mSize = size;
    MarkShapeChanged();
}

// A circle at each end and a rectangle between them, along the longer side. Size (1, 3) gives
// radius 0.5 and reach 1: circles at y -1 and 1, joined by a rectangle 1 wide and 2 high.
std::vector<Collider2D::Piece> CapsuleCollider2D::Pieces() const {
    Vec2 size{std::abs(mSize.x), std::abs(mSize.y)};
    bool standing = size.y >= size.x;
    float radius = (standing ? size.x : size.y) * 0.5f;
    float reach = (standing ? size.y : size.x) * 0.5f - radius;  // centre to each end's circle
    Vec2 axis = standing ? Vec2(0, 1) : Vec2(1, 0);
    Vec2 side = standing ? Vec2(1, 0) : Vec2(0, 1);
    Vec2 o = Offset();
    std::vector<Piece> pieces{Piece{Piece::Kind::Circle, {o + axis * reach}, radius},
                              Piece{Piece::Kind::Circle, {o - axis * reach}, radius}};
    if (reach > 0) {
        pieces.push_back(Piece{Piece::Kind::Polygon,
                               {o - axis * reach - side * radius, o - axis * reach + side * radius,
                                o + axis * reach + side * radius, o + axis * reach - side * radius}});
    } else {
        // Equal sides make the reach zero and both circles coincide, so one is enough.
        pieces.pop_back();
    }
    return pieces;
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    mPoints = std::move(points);
    MarkShapeChanged();
}

std::vector<Collider2D::Piece> PolygonCollider2D::Pieces() const {
    std::vector<Vec2> points;
    for (Vec2 p : mPoints) points.push_back(p + Offset());
    // A convex polygon that the world takes whole collides more smoothly than its triangles.
    if (points.size() >= 3 && points.size() <= b2_maxPolygonVertices) {
        // Corners that all turn the same way give exactly one flag. An L shape sets both and
        // points in one line set neither; those go on to Triangulate.
        bool left = false, right = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            float turn = Cross(points[i], points[(i + 1) % points.size()], points[(i + 2) % points.size()]);
            left |= turn > 0;
            right |= turn < 0;
        }
        if (left != right) return {Piece{Piece::Kind::Polygon, std::move(points)}};
    }
    std::vector<Piece> pieces;
    for (auto& triangle : Triangulate(points))
        pieces.push_back(Piece{Piece::Kind::Polygon, std::move(triangle)});
    if (pieces.empty() && !mPoints.empty()) {
        Log::Warning("Polygon collider on '{0}' has no area", GetNode().Path());
    }
    return pieces;
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    mPoints = std::move(points);
    MarkShapeChanged();
}

std::vector<Collider2D::Piece> EdgeCollider2D::Pieces() const {
    std::vector<Piece> pieces;
    // The line stays open: 3 points make 2 edges. Writing i + 1 on the left keeps an empty list
    // from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < mPoints.size(); ++i) {
        pieces.push_back(Piece{Piece::Kind::Edge, {mPoints[i] + Offset(), mPoints[i + 1] + Offset()}});
    }
    return pieces;
}

// Ear clipping: near-duplicate points are merged, the outline is made counterclockwise, then
// corners whose triangle holds no other point are cut off until three remain. An outline with no
// area gives an empty result.
std::vector<std::vector<Vec2>> Triangulate(std::span<const Vec2> polygon, float weld) {
    std::vector<Vec2> points;
    for (Vec2 p : polygon) {
        // Compared with the last point kept, not the last one read: with weld 0.1, x values 0,
        // 0.06 and 0.12 keep the first and third.
        if (points.empty() || glm::distance(p, points.back()) > weld) points.push_back(p);
    }
    while (points.size() > 1 && glm::distance(points.front(), points.back()) <= weld) points.pop_back();
    if (points.size() < 3 || std::abs(SignedArea(points)) <= weld * weld) return {};
    // The turn test and InTriangle below both depend on counterclockwise order.
    if (SignedArea(points) < 0) std::reverse(points.begin(), points.end());

    // Holds indices into `points`, so cutting a corner leaves the points themselves in place.
    std::vector<std::size_t> ring(points.size());
    std::iota(ring.begin(), ring.end(), 0);
    std::vector<std::vector<Vec2>> triangles;
    auto at = [&](std::size_t i) { return points[ring[i % ring.size()]]; };
    // Each pass removes one corner or returns, so the loop ends; 5 corners take two passes.
    while (ring.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size() && !clipped; ++i) {
            std::size_t prev = (i + ring.size() - 1) % ring.size();
            Vec2 a = at(prev), b = at(i), c = at(i + 1);
            float turn = Cross(a, b, c);
            // The turn is an area, hence the squared weld distance.
            if (std::abs(turn) <= weld * weld) {
                // A point on the line between its neighbours adds nothing.
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            if (turn < 0) continue;  // a reflex corner is no ear
            bool blocked = false;
            for (std::size_t j = 0; j < ring.size() && !blocked; ++j) {
                if (j == prev || j == i || j == (i + 1) % ring.size()) continue;
                Vec2 p = points[ring[j]];
                // InTriangle counts corners as inside, so a second point at the same place would
                // otherwise block this ear.
                if (p == a || p == b || p == c) continue;
                blocked = InTriangle(p, a, b, c);
            }
            if (blocked) continue;
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) {
            // No corner could be removed, so the triangles cut so far are all that is returned.
            Log::Warning("Polygon crosses itself; only part of it collides");
            return triangles;
        }
    }
    // The last three points may lie in one line and then add no triangle.
    if (ring.size() == 3 && std::abs(Cross(at(0), at(1), at(2))) > weld * weld) {
        triangles.push_back({at(0), at(1), at(2)});
    }
    return triangles;
}

}  // namespace Brakk::Engine
