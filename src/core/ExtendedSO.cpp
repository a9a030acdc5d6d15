/*
 * Compares, copies and destroys data assets, relying on the template pointer that CreateInstance
 * sets on each copy. Item types match by identity of these objects, not by content, and
 * destruction sets a flag and runs hooks without freeing memory.
 */
#include "core/ExtendedSO.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

namespace Brakk::Core {

namespace {
template <class T>
bool SameItemType(const T* self, const T* otherItem) {
    if (!otherItem || otherItem->IsDestroyed()) return false;
    const T* mine = self->Template().get();
    const T* theirs = otherItem->Template().get();
    // An object without a template matches itself and the copies made directly from it.
    if (!mine) return otherItem == self || theirs == self;
    if (!theirs) return otherItem == self || mine == otherItem;
    return mine == theirs;
}
}  // namespace

std::shared_ptr<ExtendedSO> ExtendedSO::EngineCopy(const std::shared_ptr<ExtendedSO>& tmpl) {
    Engine::Engine* engine = Engine::Engine::Current();
    // A null result sends CreateInstance on to the virtual CloneAsset.
    if (!engine) return nullptr;
    const Engine::TypeInfo* type = engine->GetRegistry().FindFor(*tmpl);
    if (!type || !type->createAsset) return nullptr;
    auto copy = std::dynamic_pointer_cast<ExtendedSO>(engine->GetRegistry().CloneAsset(tmpl));
    if (copy) copy->mName = tmpl->mName;
    return copy;
}

bool ExtendedSO::IsSameItemType(const ExtendedSO* otherItem) const {
    return SameItemType(this, otherItem);
}

void ExtendedSO::Destroy() {
    if (mDestroyed) return;
    // Set before the hooks run, so a hook that calls Destroy again returns at once.
    mDestroyed = true;
    OnDisabled();
    OnDestroyed();
}

bool BaseScriptableObject::IsSameItemType(const BaseScriptableObject* otherItem) const {
    return SameItemType(this, otherItem);
}

void BaseScriptableObject::Destroy() {
    if (mDestroyed) return;
    mDestroyed = true;
    OnDestroyed();
}

bool BaseScriptableObject::UnloadIfAsset(BaseScriptableObject& asset) {
    if (!asset.IsAsset()) return false;
    // An asset lives in memory as long as its owners hold it; unloading marks it released.
    asset.mUnloaded = true;
    // A later Destroy then returns early, without running OnDestroyed.
    asset.mDestroyed = true;
    return true;
}

}  // namespace Brakk::Core
