/*
 * Supplies a level's tuning data and keeps it consistent. Of finds the component on the level root
 * or adds and validates one, and Validate derives the coin figures from the trick list. The item
 * methods raise their event after the list has changed, so listeners see the new content. Lookups
 * hand out raw pointers that the lists' shared pointers keep alive.
 */
#include "logic/score/LevelData.h"

#include "world/inventory/Inventory.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Names.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Brakk::Game {

LevelData* LevelData::Of(LevelRoot* level) {
    if (!level) return nullptr;
    if (auto* data = level->GetNode().GetComponent<LevelData>()) return data;
    auto* data = level->GetNode().AddComponent<LevelData>();
    data->Validate();
    return data;
}

void LevelData::Validate() {
    if (mLevelTrickAssets.empty()) {
        mAchievableCoins = 0;
        return;
    }
    int sum = 0;
    // Runs backwards because erasing shifts only the entries behind the index, which were already
    // visited.
    for (auto i = static_cast<int>(mLevelTrickAssets.size()) - 1; i >= 0; --i) {
        auto& trick = mLevelTrickAssets[static_cast<std::size_t>(i)];
        if (!trick) {
            mLevelTrickAssets.erase(mLevelTrickAssets.begin() + i);
            // Recording the smaller size here means that dropping empty entries raises no change
            // event below.
            mOldTrickCount = static_cast<int>(mLevelTrickAssets.size());
            continue;
        }
        sum += trick->CoinCount();
    }
    if (!mLockAchievableCount) mAchievableCoins = sum;
    // Must follow the sum, as it compares with it. Tricks worth 2, 3 and 1 coins give 6: a
    // requirement of 0 or 9 becomes 6, while 4 stays.
    if (mRequiredCoins == 0 || mRequiredCoins > mAchievableCoins) mRequiredCoins = mAchievableCoins;
    if (mUnrageDeltaPerSecond <= 0) mUnrageDeltaPerSecond = DefaultUnrageDeltaPerSecond;
    const int count = static_cast<int>(mLevelTrickAssets.size());
    // -1 means that no count was recorded yet, so the first validation is not reported as a
    // change.
    if (!OnLevelTricksChanged.Empty() && mOldTrickCount != -1 && mOldTrickCount != count)
        OnLevelTricksChanged.Raise(this);
    mOldTrickCount = count;
}

void LevelData::SetAchievableCoins(int coins) {
    if (!mLockAchievableCount) mAchievableCoins = coins;
}

void LevelData::SetRageLevelMax(int rage) {
    mRageLevelMax = std::max(rage, MinimalRageLevelMax);
}

void LevelData::SetPlayerHighScore(int score) {
    if (score > mPlayerHighScore) mPlayerHighScore = score;
}

void LevelData::AddInventoryItem(std::shared_ptr<InventoryItem> item) {
    if (!item) return;
    auto same = std::find_if(mInventoryItemAssets.begin(), mInventoryItemAssets.end(), [&](auto& existing) {
        return existing && Engine::NameEquals(existing->ItemName(), item->ItemName());
    });
    // The replacement goes to the end of the list, not into the old item's place. `item` may be
    // moved only after the search, which still reads its name.
    if (same != mInventoryItemAssets.end()) mInventoryItemAssets.erase(same);
    mInventoryItemAssets.push_back(std::move(item));
    OnInventoryItemsChanged.Raise(this);
}

// Raises the event even when the list was already empty.
void LevelData::ClearInventoryItems() {
    mInventoryItemAssets.clear();
    OnInventoryItemsChanged.Raise(this);
}

InventoryItem* LevelData::GetInventoryItemByName(std::string_view itemName) const {
    for (auto& item : mInventoryItemAssets) {
        if (item && Engine::NameEquals(item->ItemName(), itemName)) return item.get();
    }
    return nullptr;
}

LevelTrick* LevelData::GetLevelTrickByName(std::string_view trickName) const {
    for (auto& trick : mLevelTrickAssets) {
        if (trick && Engine::NameEquals(trick->TrickName(), trickName)) return trick.get();
    }
    return nullptr;
}

}  // namespace Brakk::Game
