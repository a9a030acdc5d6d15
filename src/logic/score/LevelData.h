#pragma once
// The tuning of one level, authored on its level root's object: the coins required to leave and the
// coins possible, the rage ceiling and decay, the level's inventory items and its tricks. The logic adds
// one with the defaults when a level has none.

#include "logic/score/LevelTrick.h"
#include "world/WorldInterfaces.h"

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Brakk::Game {

class InventoryItem;
class LevelRoot;

class LevelData : public Engine::Component, public ILevelItems {
  public:
    static constexpr float RespawnTime = 6.0f;       // seconds
    static constexpr float HuntingDuration = 20.0f;  // seconds
    static constexpr int DefaultUnrageDeltaPerSecond = 360;
    static constexpr int SleepSpeedMax = 100;
    static constexpr int NoiseThreshold = 500;
    static constexpr int NoiseLevelMax = 1000;
    // Noise lost per legacy tick.
    static constexpr int LegacyNoiseDecrement = 10;
    static constexpr int MinimalRageLevelMax = 100000;

    template <class F>
    static void Reflect(F& f) {
        f.Field("requiredCoins", &LevelData::mRequiredCoins);
        f.Field("achievableCoins", &LevelData::mAchievableCoins);
        f.Field("lockAchievableCount", &LevelData::mLockAchievableCount);
        f.Field("playerHighScore", &LevelData::mPlayerHighScore);
        f.Field("rageLevelMax", &LevelData::mRageLevelMax);
        f.Field("ragePerTrickMulti", &LevelData::mRagePerTrickMulti);
        f.Field("unrageDeltaPerSecond", &LevelData::mUnrageDeltaPerSecond);
        f.Field("inventoryItems", &LevelData::mInventoryItemAssets);
        f.Field("tricks", &LevelData::mLevelTrickAssets);
    }

    Engine::Event<LevelData*> OnInventoryItemsChanged;
    // Raised by validation when the number of tricks changed.
    Engine::Event<LevelData*> OnLevelTricksChanged;

    // The level's data on its root, added with the defaults when missing; none for no level.
    static LevelData* Of(LevelRoot* level);

    // Drops empty trick entries, sums the coins and brings the figures into range.
    void Validate();

    const std::vector<std::shared_ptr<InventoryItem>>& InventoryItems() const override {
        return mInventoryItemAssets;
    }
    const std::vector<std::shared_ptr<LevelTrick>>& LevelTrickAssets() const { return mLevelTrickAssets; }
    void SetLevelTrickAssets(std::vector<std::shared_ptr<LevelTrick>> tricks) {
        mLevelTrickAssets = std::move(tricks);
    }
    int AchievableCoins() const { return mAchievableCoins; }
    // Ignored while the achievable count is locked.
    void SetAchievableCoins(int coins);
    void SetLockAchievableCount(bool locked) { mLockAchievableCount = locked; }
    int RequiredCoins() const { return mRequiredCoins; }
    void SetRequiredCoins(int coins) { mRequiredCoins = coins; }
    int RageLevelMax() const { return mRageLevelMax; }
    // At least 100000.
    void SetRageLevelMax(int rage);
    float RagePerTrickMulti() const { return mRagePerTrickMulti; }
    void SetRagePerTrickMulti(float multi) { mRagePerTrickMulti = multi; }
    int UnrageDeltaPerSecond() const { return mUnrageDeltaPerSecond; }
    void SetUnrageDeltaPerSecond(int delta) { mUnrageDeltaPerSecond = delta; }
    int PlayerHighScore() const { return mPlayerHighScore; }
    // Only rises.
    void SetPlayerHighScore(int score);
    void ResetPlayerHighScore() { mPlayerHighScore = 0; }

    // Replaces an item of the same name (ignoring case) and appends.
    void AddInventoryItem(std::shared_ptr<InventoryItem> item);
    void ClearInventoryItems();
    InventoryItem* GetInventoryItemByName(std::string_view itemName) const;
    LevelTrick* GetLevelTrickByName(std::string_view trickName) const;

  protected:
    void OnCreated() override { Validate(); }

  private:
    int mRequiredCoins = 0;
    int mAchievableCoins = 0;
    bool mLockAchievableCount = false;
    int mPlayerHighScore = 0;
    int mRageLevelMax = 120000;
    float mRagePerTrickMulti = 1.0f;
    int mUnrageDeltaPerSecond = DefaultUnrageDeltaPerSecond;
    int mOldTrickCount = -1;
    std::vector<std::shared_ptr<InventoryItem>> mInventoryItemAssets;
    std::vector<std::shared_ptr<LevelTrick>> mLevelTrickAssets;
};

}  // namespace Brakk::Game
