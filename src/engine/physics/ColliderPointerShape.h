#pragma once
// A pointer area made of colliders, so that a PointerTarget can take its area from the physics world
// (PointerTarget::SetShape): the pointer hits it where any of the colliders that are in the world
// contains the point.

#include "engine/base/Math.h"
#include "engine/input/Pointers.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace Brakk::Engine {

class ColliderPointerShape : public PointerShape {
  public:
    ColliderPointerShape() = default;
    explicit ColliderPointerShape(std::vector<Handle<Collider2D>> colliders)
        : mColliders(std::move(colliders)) {}

    const std::vector<Handle<Collider2D>>& Colliders() const { return mColliders; }
    void SetColliders(std::vector<Handle<Collider2D>> colliders) { mColliders = std::move(colliders); }

    bool Contains(Vec2 world) const override;
    // In front as the physics queries sort: a lower world z is nearer, so the key is minus the
    // smallest z among the live colliders (0 with none).
    float SortKey() const override;

  private:
    std::vector<Handle<Collider2D>> mColliders;
};

}  // namespace Brakk::Engine
