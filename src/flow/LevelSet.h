#pragma once
// The seasons: a LevelSet lists its levels by logic name (each record's integer data is the level's
// achievable coins) and the best coins and scores of the previous season that unlock it; a
// LevelSetSequence orders up to four seasons. Lock states live only in memory, in the season objects;
// the user data recomputes them from the savegame.

#include "flow/SaveGameUpgrade.h"
#include "world/descriptions/DescriptionSets.h"

#include "engine/scene/Asset.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game {

class LevelSet : public DescriptionSet {
  public:
    static constexpr std::string_view SceneNamePrefix = "level_";
    static constexpr char SplitChar = '_';

    template <class F>
    static void Reflect(F& f) {
        DescriptionSet::Reflect(f);
        f.Field("nextLevelSet", &LevelSet::mNextLevelSet);
        f.Field("minCoinsToUnlock", &LevelSet::mMinCoinsToUnlock);
        f.Field("minScoreToUnlock", &LevelSet::mMinScoreToUnlock);
        f.Field("isUnlocked", &LevelSet::mIsUnlocked);
    }

    // The level names in stored order (the same as the scene names).
    std::vector<std::string> LevelNames() const;
    std::vector<std::string> SceneNames() const { return LevelNames(); }
    int LevelCount() const { return Count(); }

    LevelSet* NextLevelSet() const { return mNextLevelSet.get(); }
    void SetNextLevelSet(std::shared_ptr<LevelSet> next) { mNextLevelSet = std::move(next); }
    bool IsUnlocked() const { return mIsUnlocked; }
    void SetIsUnlocked(bool unlocked) { mIsUnlocked = unlocked; }
    std::int32_t GetMinCoinsToUnlock() const { return mMinCoinsToUnlock; }
    std::int32_t GetMinScoreToUnlock() const { return mMinScoreToUnlock; }
    void SetUnlockThresholds(std::int32_t coins, std::int32_t score) {
        mMinCoinsToUnlock = coins;
        mMinScoreToUnlock = score;
    }

    // Unlocked exactly when both sums reach this season's thresholds.
    void RefreshLockedState(std::int32_t coins, std::int32_t score);

    // The level's achievable coins (name ignoring case), 0 when it is not in the season.
    int GetAchievableCoins(std::string_view levelName);
    void SetAchievableCoins(std::string_view levelName, int coins);
    int GetTotalAchievableCoins() const;
    bool ContainsLevelName(std::string_view levelName) const;

    // "Level_Peep_House" gives "level_peep": the lower-case prefix and the text up to the next '_'.
    // False (and "") for a name that is only the prefix or does not start with it.
    static bool TrySanitizeSceneName(std::string_view sceneName, std::string& sanitized);

  private:
    std::shared_ptr<LevelSet> mNextLevelSet;
    std::int32_t mMinCoinsToUnlock = 0;
    std::int32_t mMinScoreToUnlock = 0;
    bool mIsUnlocked = false;
};

class LevelSetSequence : public Engine::Asset {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("levelSets", &LevelSetSequence::mLevelSets);
    }

    LevelSetSequence() = default;
    explicit LevelSetSequence(std::vector<std::shared_ptr<LevelSet>> levelSets)
        : mLevelSets(std::move(levelSets)) {}

    std::span<const std::shared_ptr<LevelSet>> LevelSets() const { return mLevelSets; }
    int LevelCount() const;
    // Entries 0 to 3; none when the sequence is shorter.
    LevelSet* FirstSeason() const { return SeasonAt(0); }
    LevelSet* SecondSeason() const { return SeasonAt(1); }
    LevelSet* ThirdSeason() const { return SeasonAt(2); }
    LevelSet* FourthSeason() const { return SeasonAt(3); }
    LevelSet* SeasonAt(std::size_t index) const {
        return index < mLevelSets.size() ? mLevelSets[index].get() : nullptr;
    }

    std::vector<std::string> GetAllLevelNames() const;
    std::optional<std::string> FirstLevelName() const;
    std::optional<std::string> LastLevelName() const;
    std::vector<std::string> GetAllUnlockedLevelNames() const;

    // Whether the level's season is unlocked; with `lockAllAfterFirstLocked`, also no earlier season
    // may be locked. False for a level in no season.
    bool IsLevelUnlocked(std::string_view levelName, bool lockAllAfterFirstLocked) const;
    // The level after this one; the very first level for an empty name; none after the last level
    // and for a level in no season.
    std::optional<std::string> GetNextLevelName(std::string_view levelName) const;
    LevelSet* GetLevelSet(std::string_view levelName) const;
    DescriptionRecord* GetDescriptionByName(std::string_view levelName) const;

    // What the savegame upgrade needs of the seasons, in sequence order.
    std::vector<SeasonLevels> ToSeasonLevels() const;

  private:
    std::vector<std::shared_ptr<LevelSet>> mLevelSets;
};

}  // namespace Brakk::Game
