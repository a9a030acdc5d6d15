/*
 * Keeps the progress record in memory: per-level results that only improve through their setters
 * and merging, the completed tutorials, and the conversion between local times and stored stamps.
 * Both lists are optional, and a record without a list is kept apart from one with an empty list.
 * Level and tutorial names are matched ignoring case, except in the sums for given levels and in
 * sorting. The last played level is not maintained by the setters; UpdateLastPlayedLevel derives
 * it from the stats when called.
 */
#include "flow/SaveGameData.h"

#include "core/StringExtensions.h"
#include "core/timing/TimeProvider.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace Brakk::Game {

using Core::StringExtensions;

namespace {

constexpr std::uint64_t StampFlag = std::uint64_t{1} << 63;
// The low 62 bits hold the ticks. The last tick of the year 9999 is about 3.16e18 and 2^62 about
// 4.61e18, so the savegame's whole range fits below the two top bits.
constexpr std::uint64_t TickMask = (std::uint64_t{1} << 62) - 1;
constexpr std::int64_t TicksPerSecond = 10'000'000;

// The local zone's offset from universal time at a universal time, in ticks; 0 where the C library
// cannot tell (far outside its calendar).
std::int64_t OffsetAt(std::int64_t universalTicksSinceEpoch) {
    std::time_t seconds = static_cast<std::time_t>(universalTicksSinceEpoch / TicksPerSecond);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

// Indexed by the value of TutorialID, so the order must be that of the enumeration. The assertion
// below checks only the count against the last member; two swapped names would still compile.
constexpr std::array<std::string_view, 21> TutorialNames = {
    "None",         "Alert",          "Avoid",      "Beating",
    "Chain",        "Collect",        "Combine",    "Combo",
    "Container",    "Escape",         "Explore",    "Goal",
    "Habits",       "Hide",           "Lives",      "MinigameDexterity",
    "MinigameHide", "MinigameSearch", "Perishable", "Setup",
    "Sneak",
};
static_assert(static_cast<std::size_t>(TutorialID::Sneak) + 1 == TutorialNames.size());

// Keeps the low 32 bits, so a sum past the range wraps: 2147483648 becomes -2147483648. Adding up
// in 64 bits first avoids signed overflow on the way.
std::int32_t Sum(std::int64_t total) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(total));
}

}  // namespace

LocalTime LocalNow() {
    return std::chrono::floor<Ticks>(Platform::Time::ATimeProvider::Current().Now());
}

std::int64_t ToTimeStamp(LocalTime time) {
    std::int64_t local = time.time_since_epoch().count();
    // The offset of the universal time near this local time; a second look settles changes of the
    // offset between the two.
    std::int64_t universal = local - OffsetAt(local);
    // Example with an offset that goes from +1 to +2 hours at 01:00 universal: for local 01:30 the
    // first look gives +2 and 23:30, the second sees +1 there and gives the right 00:30.
    universal = local - OffsetAt(universal);
    // The clamp keeps the ticks inside the 62 bits, so that neither a negative count nor a huge
    // one can disturb the flag added below.
    std::int64_t ticks =
        std::clamp<std::int64_t>(universal + TicksAtEpoch, 0, static_cast<std::int64_t>(TickMask));
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | StampFlag);
}

LocalTime FromTimeStamp(std::int64_t stamp) {
    auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(stamp) & TickMask);
    std::int64_t universal = ticks - TicksAtEpoch;
    // The lower bound matters west of universal time, where a negative offset would carry a stamp
    // near tick 0 to before the year 1.
    return LocalTime(Ticks(std::max(universal + OffsetAt(universal), -TicksAtEpoch)));
}

PlayedLevelStats::PlayedLevelStats(std::string levelName) {
    mRecord.levelName = std::move(levelName);
}

void PlayedLevelStats::Reset() {
    // The new record is complete before it is assigned, so the name can move out of the old one
    // and back. The other fields return to their initialisers: the solve time to NeverSolved, not
    // to 0.
    mRecord = Record{std::move(mRecord.levelName)};
}

void PlayedLevelStats::SetMaxCoinsAchieved(std::int32_t coins) {
    if (coins > mRecord.maxCoinsAchieved) mRecord.maxCoinsAchieved = coins;
}

void PlayedLevelStats::SetMaxScoreAchieved(std::int32_t score) {
    if (score > mRecord.maxScoreAchieved) mRecord.maxScoreAchieved = score;
}

void PlayedLevelStats::SetMinSolveTime(float seconds) {
    if (seconds > 0 && seconds < mRecord.minSolveTime) mRecord.minSolveTime = seconds;
}

// Compares stamps, not local times, so a change of zone or of summer time does not reorder plays.
// NeverPlayed is the top bit alone, tick 0, so a time after the year 1 replaces it.
void PlayedLevelStats::SetLastPlayedTime(LocalTime time) {
    std::int64_t stamp = ToTimeStamp(time);
    if (stamp > mRecord.lastPlayedTime) mRecord.lastPlayedTime = stamp;
}

// Takes the larger count instead of adding: 5 and 7 plays give 7, so merging the same record again
// changes nothing. Each field is chosen on its own, and the result can mix both records.
// NeverSolved is the largest float, so a real solve time wins the minimum.
bool PlayedLevelStats::RefreshFrom(const PlayedLevelStats* other) {
    if (!other || !StringExtensions::EqualsIgnoreCase(LevelName(), other->LevelName())) return false;
    const Record& o = other->mRecord;
    mRecord.timesPlayed = std::max(mRecord.timesPlayed, o.timesPlayed);
    mRecord.timesSolved = std::max(mRecord.timesSolved, o.timesSolved);
    mRecord.timesPerfect = std::max(mRecord.timesPerfect, o.timesPerfect);
    mRecord.maxCoinsAchieved = std::max(mRecord.maxCoinsAchieved, o.maxCoinsAchieved);
    mRecord.maxScoreAchieved = std::max(mRecord.maxScoreAchieved, o.maxScoreAchieved);
    mRecord.minSolveTime = std::min(mRecord.minSolveTime, o.minSolveTime);
    mRecord.lastPlayedTime = std::max(mRecord.lastPlayedTime, o.lastPlayedTime);
    return true;
}

SaveGameData::SaveGameData() : SaveTime(LocalNow()) {}

// Differs from the copy constructor: the copy's save time is now and its last played level is
// empty, because CloneFrom leaves both alone.
SaveGameData SaveGameData::CopyOf(const SaveGameData& other) {
    SaveGameData copy;
    copy.CloneFrom(&other);
    return copy;
}

void SaveGameData::CloneFrom(const SaveGameData* other) {
    if (!other) return;
    Version = other->Version;
    PlayerName = other->PlayerName;
    HasWatchedIntro = other->HasWatchedIntro;
    HasWatchedOutro = other->HasWatchedOutro;
    Season02BonusCoins = other->Season02BonusCoins;
    // A missing list becomes an empty one here and in the next line, so a clone can compare
    // unequal to its source.
    mLevelStats = other->mLevelStats.value_or(std::vector<PlayedLevelStats>{});
    mCompletedTutorials = other->mCompletedTutorials.value_or(std::vector<std::string>{});
}

// The pointer leads into the stats vector, so appending a level or replacing the list can
// invalidate it.
const PlayedLevelStats* SaveGameData::GetPlayedLevelData(std::string_view levelName) const {
    if (!mLevelStats) return nullptr;
    for (const PlayedLevelStats& stats : *mLevelStats) {
        if (StringExtensions::EqualsIgnoreCase(stats.LevelName(), levelName)) return &stats;
    }
    return nullptr;
}

PlayedLevelStats* SaveGameData::GetPlayedLevelData(std::string_view levelName) {
    return const_cast<PlayedLevelStats*>(std::as_const(*this).GetPlayedLevelData(levelName));
}

void SaveGameData::SetPlayedLevelData(const PlayedLevelStats& stats) {
    if (stats.LevelName().empty()) return;
    if (!mLevelStats) {
        mLevelStats = std::vector<PlayedLevelStats>{stats};
        return;
    }
    // The whole record is replaced, including the spelling of the name, even where the new results
    // are worse; RefreshFrom is the one that merges.
    if (PlayedLevelStats* existing = GetPlayedLevelData(stats.LevelName())) {
        *existing = stats;
    } else {
        mLevelStats->push_back(stats);
    }
}

std::vector<PlayedLevelStats> SaveGameData::GetAllLevelStats(bool sorted) const {
    std::vector<PlayedLevelStats> all = mLevelStats.value_or(std::vector<PlayedLevelStats>{});
    if (sorted) {
        std::stable_sort(all.begin(), all.end(), [](const PlayedLevelStats& a, const PlayedLevelStats& b) {
            return a.LevelName() < b.LevelName();
        });
    }
    return all;
}

void SaveGameData::GetTotalCoinsAndScore(std::int32_t& coins, std::int32_t& score) const {
    std::int64_t totalCoins = 0, totalScore = 0;
    if (mLevelStats) {
        for (const PlayedLevelStats& stats : *mLevelStats) {
            totalCoins += stats.MaxCoinsAchieved();
            totalScore += stats.MaxScoreAchieved();
        }
    }
    coins = Sum(totalCoins);
    score = Sum(totalScore);
}

void SaveGameData::GetCoinsAndScoreSumsForLevels(std::int32_t& coins, std::int32_t& score,
                                                 std::span<const std::string> levelNames) const {
    std::int64_t totalCoins = 0, totalScore = 0;
    if (mLevelStats) {
        for (const PlayedLevelStats& stats : *mLevelStats) {
            // The loop runs over the stats, so a name given twice in levelNames still counts its
            // level once.
            if (std::find(levelNames.begin(), levelNames.end(), stats.LevelName()) == levelNames.end())
                continue;
            totalCoins += stats.MaxCoinsAchieved();
            totalScore += stats.MaxScoreAchieved();
        }
    }
    coins = Sum(totalCoins);
    score = Sum(totalScore);
}

// Returns the state before the call: the first call with setCompleted gives false and records the
// tutorial, the next gives true. Even a mere query turns a missing list into an empty one.
bool SaveGameData::CheckTutorialCompleted(TutorialID id, bool setCompleted) {
    if (!mCompletedTutorials) mCompletedTutorials.emplace();
    std::string_view name = TutorialName(id);
    for (const std::string& done : *mCompletedTutorials) {
        if (StringExtensions::EqualsIgnoreCase(done, name)) return true;
    }
    if (setCompleted) mCompletedTutorials->emplace_back(name);
    return false;
}

std::vector<TutorialID> SaveGameData::GetCompletedTutorials() const {
    std::vector<TutorialID> ids;
    if (!mCompletedTutorials) return ids;
    for (const std::string& name : *mCompletedTutorials) {
        std::optional<TutorialID> id = ParseTutorialName(name);
        // Names without a TutorialID are skipped, and spellings that differ only in case collapse
        // into one id.
        if (id && std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
    }
    return ids;
}

void SaveGameData::SetCompletedTutorials(std::span<const TutorialID> ids) {
    std::vector<std::string> names;
    for (TutorialID id : ids) {
        std::string name(TutorialName(id));
        // An exact comparison is enough here, as the names all come from the same table.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    mCompletedTutorials = std::move(names);
}

void SaveGameData::ClearCompletedTutorials() {
    if (mCompletedTutorials) mCompletedTutorials->clear();
}

// Without a list the old name stays, while a list in which no level has coins sets it to "".
void SaveGameData::UpdateLastPlayedLevel() {
    if (!mLevelStats) return;
    LocalTime best = EarliestTime;
    std::string name;
    for (const PlayedLevelStats& stats : *mLevelStats) {
        if (stats.MaxCoinsAchieved() <= 0) continue;
        LocalTime played = stats.LastPlayedTime();
        if (played > best) {
            best = played;
            name = stats.LevelName();
        }
    }
    LastPlayedLevelName = name;
}

std::string_view TutorialName(TutorialID id) {
    // The unsigned cast lets one comparison reject both ends, since a negative value turns into a
    // huge index.
    auto index = static_cast<std::size_t>(id);
    return index < TutorialNames.size() ? TutorialNames[index] : std::string_view{};
}

std::optional<TutorialID> ParseTutorialName(std::string_view name) {
    for (std::size_t i = 0; i < TutorialNames.size(); ++i) {
        if (StringExtensions::EqualsIgnoreCase(TutorialNames[i], name)) return static_cast<TutorialID>(i);
    }
    return std::nullopt;
}

}  // namespace Brakk::Game
