/*
 * Answers pointer hits and depth sorting from a list of collider handles, passing over any whose
 * collider is gone or out of the world.
 */
#include "engine/physics/ColliderPointerShape.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <optional>

namespace Brakk::Engine {

bool ColliderPointerShape::Contains(Vec2 world) const {
    return std::any_of(mColliders.begin(), mColliders.end(), [&](const Handle<Collider2D>& handle) {
        Collider2D* collider = handle.Get();
        return collider && collider->IsInWorld() && collider->OverlapPoint(world);
    });
}

float ColliderPointerShape::SortKey() const {
    std::optional<float> nearest;
    for (const Handle<Collider2D>& handle : mColliders) {
        Collider2D* collider = handle.Get();
        if (!collider || !collider->IsInWorld()) continue;
        float z = collider->GetNode().Position().z;
        nearest = nearest ? std::min(*nearest, z) : z;
    }
    // With colliders in the world at z 2 and 5 the nearest is 2, so the key is -2.
    return nearest ? -*nearest : 0.0f;
}

}  // namespace Brakk::Engine
