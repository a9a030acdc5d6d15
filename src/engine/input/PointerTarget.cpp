/*
 * Gives a scene component an area the pointer can hit and keeps it registered with the world
 * raycaster while it is enabled. Enabling stores a registration id and disabling hands it back; in
 * between, the raycaster asks for shape, layer and liveness at every test, so changes to them need
 * no new registration.
 */
#include "engine/input/PointerTarget.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace Brakk::Engine {

PointerTarget::PointerTarget() = default;
PointerTarget::~PointerTarget() = default;

bool PointerTarget::NodeShape::Contains(Vec2 world) const {
    Vec3 local = mOwner.GetNode().WorldToLocal({world.x, world.y, 0});
    Vec2 p{local.x, local.y};
    if (mOwner.mPolygon.size() >= 3) return PolygonContains(mOwner.mPolygon, p);
    // The default rectangle has no size, so a target without an authored area is never hit.
    return mOwner.mRect.width > 0 && mOwner.mRect.height > 0 && mOwner.mRect.Contains(p);
}

const PointerShape* PointerTarget::GetPointerShape() const {
    return mExternalShape ? mExternalShape.get() : &mNodeShape;
}

std::string_view PointerTarget::PointerLayer() const {
    if (!mLayer.empty()) return mLayer;
    const auto& names = GetEngine().LayerNames();
    int layer = GetNode().Layer();
    // A layer number without a name gives an empty view.
    return layer >= 0 && static_cast<std::size_t>(layer) < names.size() ? std::string_view(names[layer])
                                                                        : std::string_view();
}

bool PointerTarget::PointerAlive() const {
    return !IsDestroyed() && IsActiveAndEnabled();
}

void PointerTarget::OnEnabled() {
    Input* input = GetEngine().GetService<Input>();
    if (!input) {
        Log::Warning("PointerTarget on '{}': the engine has no input service", GetNode().Path());
        return;
    }
    if (mRegistration) input->Pointers().World().Unregister(mRegistration);
    // Shares the component's ownership but points at its WorldPointerTarget base, so the component
    // must already be held by a shared_ptr.
    std::shared_ptr<WorldPointerTarget> self(shared_from_this(), static_cast<WorldPointerTarget*>(this));
    mRegistration = input->Pointers().World().Register(self);
}

void PointerTarget::OnDisabled() {
    if (!mRegistration) return;
    if (Input* input = GetEngine().GetService<Input>()) input->Pointers().World().Unregister(mRegistration);
    mRegistration = 0;
}

}  // namespace Brakk::Engine
