/*
 * Implements named items with a text record, counted slots that hold them, and the filling-in of
 * combination data. Slots are matched by item name, not by object, so two objects with one name
 * share a slot. Adding, removing and clearing change the list first and then raise the content
 * event, so handlers read the new state. Slots may stand at a count of 0; the item queries skip
 * those, while the name search behind adding and removing still finds them.
 */
#include "world/inventory/Inventory.h"

#include "world/descriptions/LanguageResolverBase.h"

#include "engine/base/Names.h"

namespace Brakk::Game {

// --- InventoryItem

const std::string& InventoryItem::ItemName() const {
    // Static, because the method returns a reference and the placeholder must outlive the call.
    static const std::string unnamed(UnnamedItemName);
    return mItemName.empty() ? unnamed : mItemName;
}

DescriptionRecord* InventoryItem::Description() const {
    return mRuntimeDescription ? mRuntimeDescription.get() : mDescription.get();
}

std::string InventoryItem::PrettyName() const {
    DescriptionRecord* record = Description();
    // Falls back to the raw name, so an unnamed item yields an empty string here, not the
    // placeholder.
    if (!record || record->PrettyName().empty()) return mItemName;
    return record->PrettyName();
}

std::string InventoryItem::DescriptionText() const {
    DescriptionRecord* record = Description();
    return record ? record->DescriptionText() : std::string();
}

std::shared_ptr<Engine::Sprite> InventoryItem::NormalSprite() const {
    return mDescription ? mDescription->IconSprite() : nullptr;
}

DescriptionRecord* InventoryItem::RuntimeDescription() {
    // The copy is taken once; later changes to the authored record do not reach it.
    if (!mRuntimeDescription && mDescription)
        mRuntimeDescription = std::make_shared<DescriptionRecord>(*mDescription);
    return mRuntimeDescription.get();
}

void InventoryItem::Localize(Localization::LanguageManager* /*mgr*/, std::string_view baseKey) {
    // The lookups read the current manager, which is the one handed in by the level root.
    if (!RuntimeDescription()) return;
    LanguageResolverBase::LocalizeDescription(*mRuntimeDescription, baseKey);
}

InventoryItem& InventoryItem::Initialize(std::string name, std::string prettyName, std::string description,
                                         std::shared_ptr<Engine::Sprite> defaultSprite,
                                         std::shared_ptr<Engine::Sprite> hoveredSprite,
                                         std::shared_ptr<Engine::Sprite> pressedSprite) {
    mItemName = std::move(name);
    // Reads mItemName because `name` has already been moved from.
    mDescription = std::make_shared<DescriptionRecord>(mItemName, std::move(prettyName),
                                                       std::move(description), "", "", "");
    mDescription->SetIconSprite(std::move(defaultSprite));
    mHoveredSprite = std::move(hoveredSprite);
    mPressedSprite = std::move(pressedSprite);
    return *this;
}

// --- InventoryHandler

InventoryItem* InventoryHandler::GetFirstItem() const {
    // IsEmpty rests on this, so a list with only zero-count slots counts as empty.
    for (const auto& slot : mItemSlots) {
        if (slot.item && slot.count > 0) return slot.item.get();
    }
    return nullptr;
}

InventoryItem* InventoryHandler::Item(int index) const {
    if (index < 0 || index >= SlotCount()) return nullptr;
    const Slot& slot = mItemSlots[static_cast<std::size_t>(index)];
    return slot.count > 0 ? slot.item.get() : nullptr;
}

InventoryItem* InventoryHandler::GetItemByName(std::string_view itemName) const {
    for (const auto& slot : mItemSlots) {
        if (slot.item && slot.count > 0 && Engine::NameEquals(slot.item->ItemName(), itemName))
            return slot.item.get();
    }
    return nullptr;
}

std::vector<InventoryItem*> InventoryHandler::GetContent() const {
    std::vector<InventoryItem*> content;
    for (const auto& slot : mItemSlots) {
        if (slot.item && slot.count > 0) content.push_back(slot.item.get());
    }
    return content;
}

InventoryHandler::Slot* InventoryHandler::FindSlot(std::string_view itemName) {
    for (auto& slot : mItemSlots) {
        if (slot.item && Engine::NameEquals(slot.item->ItemName(), itemName)) return &slot;
    }
    return nullptr;
}

int InventoryHandler::GetCount(const InventoryItem* item) const {
    if (!item) return 0;
    // The cast only reuses the non-const search; nothing is changed.
    Slot* slot = const_cast<InventoryHandler*>(this)->FindSlot(item->ItemName());
    return slot ? slot->count : 0;
}

int InventoryHandler::GetTotalCount() const {
    int total = 0;
    for (const auto& slot : mItemSlots) total += slot.count;
    return total;
}

void InventoryHandler::Add(const std::shared_ptr<InventoryItem>& newItem, int count) {
    if (!newItem) return;
    if (Slot* slot = FindSlot(newItem->ItemName())) {
        // Merging keeps the item object already in the slot and raises only its count: 990 plus 20
        // gives 999.
        slot->count = std::min(slot->count + count, MaximalItemCount);
    } else {
        mItemSlots.push_back({newItem, count});
    }
    OnContentChanged.Raise(this);
}

int InventoryHandler::Remove(const InventoryItem* oldItem, int count) {
    if (!oldItem || mItemSlots.empty()) return 0;
    // The slot may be the last owner of `oldItem`, so the pointer must not be read after the erase
    // below.
    Slot* slot = FindSlot(oldItem->ItemName());
    if (!slot) return 0;
    int removed = 0;
    // With 5 in the slot, asking for 2 leaves 3 and returns 2; asking for 8 erases the slot and
    // returns 5. A count of 0 or less takes nothing, yet the event is still raised.
    if (count <= 0) {
        removed = 0;  // nothing asked for, nothing taken
    } else if (count < slot->count) {
        slot->count -= count;
        removed = count;
    } else {
        removed = slot->count;
        // FindSlot returns a pointer into the vector, so subtracting data() gives the index to
        // erase.
        mItemSlots.erase(mItemSlots.begin() + (slot - mItemSlots.data()));
    }
    OnContentChanged.Raise(this);
    return removed;
}

int InventoryHandler::RemoveAll(const InventoryItem* oldItem) {
    if (!oldItem) return 0;
    Slot* slot = FindSlot(oldItem->ItemName());
    if (!slot) return 0;
    int count = slot->count;
    mItemSlots.erase(mItemSlots.begin() + (slot - mItemSlots.data()));
    OnContentChanged.Raise(this);
    return count;
}

void InventoryHandler::ClearAll() {
    mItemSlots.clear();
    OnContentChanged.Raise(this);
}

void InventoryHandler::OnStarted() {
    if (!mRemoveEmptySlotsOnStart) return;
    // Runs from the back so that an erase shifts only slots already checked.
    for (std::size_t i = mItemSlots.size(); i-- > 0;) {
        if (mItemSlots[i].count < 1) mItemSlots.erase(mItemSlots.begin() + static_cast<std::ptrdiff_t>(i));
    }
    OnContentChanged.Raise(this);
}

// --- Combination

void Combination::Initialize(std::string name, std::string animation, int layer, bool trick, bool wrong,
                             std::vector<Ingredient> ingredients) {
    // Overwrites every field, the whole ingredient list included.
    mCombinationName = std::move(name);
    mResultAnimNameToPlay = std::move(animation);
    mResultSpriteLayer = layer;
    mIsTrick = trick;
    mIsInvalid = wrong;
    mIngredients = std::move(ingredients);
}

}  // namespace Brakk::Game
