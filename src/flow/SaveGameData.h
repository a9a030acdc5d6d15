#pragma once
// The player's progress: the watched flags of the intro and outro videos, the second season's bonus
// coins, the last played level, one PlayedLevelStats a level and the names of the completed tutorials.

#include "world/entities/EntityFlags.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game {

// The savegame's unit of time, 100 nanoseconds; its times reach from the year 1 to the year 9999.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using LocalTime = std::chrono::local_time<Ticks>;

// Ticks from 1 January of the year 1 to the clock epoch (1970).
inline constexpr std::int64_t TicksAtEpoch = 621'355'968'000'000'000;
// The earliest time there is: 1 January of the year 1.
inline constexpr LocalTime EarliestTime = LocalTime(Ticks(-TicksAtEpoch));

// The local time now, from the platform layer's clock.
LocalTime LocalNow();
// The stored form of a local time: its universal tick count since the year 1 with the top bit set, so
// that stored values order by time when compared as signed numbers.
std::int64_t ToTimeStamp(LocalTime time);
LocalTime FromTimeStamp(std::int64_t stamp);

// One level's results.
class PlayedLevelStats {
  public:
    static constexpr float NeverSolved = std::numeric_limits<float>::max();  // seconds
    static constexpr std::int64_t NeverPlayed = std::numeric_limits<std::int64_t>::min();

    // The stored fields, in stream order.
    struct Record {
        std::string levelName;
        std::int32_t timesPlayed = 0;
        std::int32_t timesSolved = 0;
        std::int32_t timesPerfect = 0;
        std::int32_t maxCoinsAchieved = 0;
        std::int32_t maxScoreAchieved = 0;
        float minSolveTime = NeverSolved;
        std::int64_t lastPlayedTime = NeverPlayed;  // a time stamp (ToTimeStamp)
        bool operator==(const Record&) const = default;
    };

    explicit PlayedLevelStats(std::string levelName = {});
    explicit PlayedLevelStats(Record record) : mRecord(std::move(record)) {}

    // The initial values again, keeping the name.
    void Reset();
    void CloneFrom(const PlayedLevelStats& other) { mRecord = other.mRecord; }
    const Record& Stored() const { return mRecord; }

    const std::string& LevelName() const { return mRecord.levelName; }
    std::int32_t TimesPlayed() const { return mRecord.timesPlayed; }
    std::int32_t TimesSolved() const { return mRecord.timesSolved; }
    std::int32_t TimesPerfect() const { return mRecord.timesPerfect; }
    std::int32_t MaxCoinsAchieved() const { return mRecord.maxCoinsAchieved; }
    std::int32_t MaxScoreAchieved() const { return mRecord.maxScoreAchieved; }
    float MinSolveTime() const { return mRecord.minSolveTime; }
    LocalTime LastPlayedTime() const { return FromTimeStamp(mRecord.lastPlayedTime); }

    // The best-keeping setters: each stores only a better value (more coins or score, a shorter
    // solve time above 0, a later play).
    void SetMaxCoinsAchieved(std::int32_t coins);
    void SetMaxScoreAchieved(std::int32_t score);
    void SetMinSolveTime(float seconds);
    void SetLastPlayedTime(LocalTime time);

    void IncreaseTimesPlayed() { ++mRecord.timesPlayed; }
    void IncreaseTimesSolved() { ++mRecord.timesSolved; }
    void IncreaseTimesPerfect() { ++mRecord.timesPerfect; }

    // For the same level (ignoring case): the larger counts, coins and score, the smaller solve time
    // and the later play of both; false, changing nothing, for none or another level.
    bool RefreshFrom(const PlayedLevelStats* other);

    bool operator==(const PlayedLevelStats&) const = default;

  private:
    Record mRecord;
};

class SaveGameData {
  public:
    static constexpr std::int32_t Season02V2CoinIncrease = 17;

    std::int32_t Version = 2;
    std::string PlayerName = "Jasko";
    bool HasWatchedIntro = false;
    bool HasWatchedOutro = false;
    std::int32_t Season02BonusCoins = 0;
    LocalTime SaveTime;  // set at every save
    std::string LastPlayedLevelName;

    // A new record: no stats, no completed tutorials, saved now.
    SaveGameData();
    // A new record that takes the other's progress (CloneFrom).
    static SaveGameData CopyOf(const SaveGameData& other);

    // Copies the version, player name, watched flags, bonus coins, stats and tutorials (not the save
    // time nor the last played level); nothing for none.
    void CloneFrom(const SaveGameData* other);

    // The stored list, none when the record has none.
    const std::optional<std::vector<PlayedLevelStats>>& LevelStats() const { return mLevelStats; }
    int LevelStatsCount() const { return mLevelStats ? static_cast<int>(mLevelStats->size()) : 0; }
    // The first stats of that level (ignoring case), or none.
    const PlayedLevelStats* GetPlayedLevelData(std::string_view levelName) const;
    PlayedLevelStats* GetPlayedLevelData(std::string_view levelName);
    // Replaces the stats of the same level in place, or appends them; ignored for an empty name.
    void SetPlayedLevelData(const PlayedLevelStats& stats);
    void SetAllLevelStats(std::optional<std::vector<PlayedLevelStats>> stats) {
        mLevelStats = std::move(stats);
    }
    // A copy, in stored order or by level name.
    std::vector<PlayedLevelStats> GetAllLevelStats(bool sorted) const;

    // Sums of best coins and best scores, over all stats or over those whose name is one of the given
    // names (compared exactly, case and all).
    void GetTotalCoinsAndScore(std::int32_t& coins, std::int32_t& score) const;
    void GetCoinsAndScoreSumsForLevels(std::int32_t& coins, std::int32_t& score,
                                       std::span<const std::string> levelNames) const;

    // Whether the tutorial is recorded (ignoring case); when not and `setCompleted`, records it.
    bool CheckTutorialCompleted(TutorialID id, bool setCompleted);
    // The recorded tutorials that name a TutorialID, once each, in first-occurrence order.
    std::vector<TutorialID> GetCompletedTutorials() const;
    void SetCompletedTutorials(std::span<const TutorialID> ids);
    void ClearCompletedTutorials();
    // The stored names, none when the record has no list.
    const std::optional<std::vector<std::string>>& CompletedTutorialNames() const {
        return mCompletedTutorials;
    }
    void SetCompletedTutorialNames(std::optional<std::vector<std::string>> names) {
        mCompletedTutorials = std::move(names);
    }

    // The level with coins that was played last (the earlier entry on a tie), "" when none has coins.
    void UpdateLastPlayedLevel();

    bool operator==(const SaveGameData&) const = default;

  private:
    std::optional<std::vector<PlayedLevelStats>> mLevelStats;
    std::optional<std::vector<std::string>> mCompletedTutorials = std::vector<std::string>{};
};

// The member name of a tutorial ("Alert"), or "" for a value outside the enumeration.
std::string_view TutorialName(TutorialID id);
// The tutorial of a member name, compared ignoring case.
std::optional<TutorialID> ParseTutorialName(std::string_view name);

}  // namespace Brakk::Game
