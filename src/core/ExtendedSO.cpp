#include "core/ExtendedSO.h"

namespace Brakk::Core {

namespace {
template <class T>
bool SameItemType(const T* self, const T* otherItem) {
    if (!otherItem || otherItem->IsDestroyed()) return false;
    const T* mine = self->Template().get();
    const T* theirs = otherItem->Template().get();
    if (!mine) return otherItem == self || theirs == self;
    if (!theirs) return otherItem == self || mine == otherItem;
    return mine == theirs;
}
}  // namespace

bool ExtendedSO::IsSameItemType(const ExtendedSO* otherItem) const {
    return SameItemType(this, otherItem);
}

void ExtendedSO::Destroy() {
    if (mDestroyed) return;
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
    asset.mDestroyed = true;
    return true;
}

}  // namespace Brakk::Core
