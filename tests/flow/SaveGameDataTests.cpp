/*
 * Pins down how progress is kept, merged, looked up and brought to another version, working on
 * records in memory without any savegame bytes. At and Stats build level results with fixed dates,
 * which the tests store in a SaveGameData or merge directly. The last test sends whole records
 * through UpgradeSaveGameData, which relies on the same level list. The tests share no state, so
 * their order does not matter.
 */
#include "flow/SaveGameData.h"
#include "flow/SaveGameUpgrade.h"

#include <gtest/gtest.h>

using namespace Brakk::Game;
using namespace std::chrono_literals;

namespace {
// Midnight at the start of the given day in March 2024, so At(3) is 3 March. Fixed days keep the
// checks for ties and order independent of the clock.
LocalTime At(int day) {
    return LocalTime(std::chrono::duration_cast<Ticks>(
        std::chrono::sys_days(std::chrono::year(2024) / 3 / day).time_since_epoch()));
}

PlayedLevelStats Stats(const std::string& name, int coins, int score, LocalTime played = At(1)) {
    PlayedLevelStats stats(name);
    stats.SetMaxCoinsAchieved(coins);
    stats.SetMaxScoreAchieved(score);
    stats.SetLastPlayedTime(played);
    return stats;
}
}  // namespace

TEST(PlayedLevelStats, KeepsOnlyBetterResults) {
    PlayedLevelStats stats("level_sofa");
    EXPECT_EQ(stats.MinSolveTime(), PlayedLevelStats::NeverSolved);
    EXPECT_EQ(stats.Stored().lastPlayedTime, PlayedLevelStats::NeverPlayed);
    // Zero and negative times are ignored; accepted as a minimum, they would block each real
    // result that follows.
    for (float ignored : {0.0f, -3.0f}) stats.SetMinSolveTime(ignored);
    EXPECT_EQ(stats.MinSolveTime(), PlayedLevelStats::NeverSolved);
    stats.SetMinSolveTime(90);
    stats.SetMinSolveTime(120);
    EXPECT_EQ(stats.MinSolveTime(), 90);
    stats.SetMaxCoinsAchieved(5);
    stats.SetMaxCoinsAchieved(3);
    EXPECT_EQ(stats.MaxCoinsAchieved(), 5);
    stats.SetLastPlayedTime(At(10));
    stats.SetLastPlayedTime(At(2));
    EXPECT_EQ(stats.LastPlayedTime(), At(10));
    stats.IncreaseTimesPlayed();
    // Reset clears the counters and best values but keeps the name, hence the comparison with a
    // new record of the same level.
    stats.Reset();
    EXPECT_EQ(stats, PlayedLevelStats("level_sofa"));
}

TEST(PlayedLevelStats, RefreshTakesTheBestOfBothForTheSameLevel) {
    PlayedLevelStats mine = Stats("level_pie", 4, 100, At(3));
    mine.IncreaseTimesPlayed();
    mine.SetMinSolveTime(50);
    PlayedLevelStats cloud = Stats("LEVEL_PIE", 2, 300, At(5));
    cloud.SetMinSolveTime(40);
    cloud.IncreaseTimesPlayed();
    cloud.IncreaseTimesPlayed();
    EXPECT_TRUE(mine.RefreshFrom(&cloud));
    EXPECT_EQ(mine.MaxCoinsAchieved(), 4);
    EXPECT_EQ(mine.MaxScoreAchieved(), 300);
    // The larger count, not the sum: 1 and 2 give 2, so refreshing again from the same source
    // changes nothing.
    EXPECT_EQ(mine.TimesPlayed(), 2);
    EXPECT_EQ(mine.MinSolveTime(), 40);
    EXPECT_EQ(mine.LastPlayedTime(), At(5));
    PlayedLevelStats other = Stats("level_pig", 9, 9);
    EXPECT_FALSE(mine.RefreshFrom(&other));
    EXPECT_FALSE(mine.RefreshFrom(nullptr));
    EXPECT_EQ(mine.MaxCoinsAchieved(), 4);
}

TEST(PlayedLevelStats, TimeStampsRoundTripAndOrderByTime) {
    LocalTime now = LocalNow();
    EXPECT_EQ(FromTimeStamp(ToTimeStamp(now)), now);
    EXPECT_LT(ToTimeStamp(At(1)), ToTimeStamp(At(2)));
    // Stamps are signed and compared as plain numbers. At(1) is already negative, so NeverPlayed
    // must lie lower still; a marker of zero would count as later than these dates.
    EXPECT_LT(PlayedLevelStats::NeverPlayed, ToTimeStamp(At(1)));
    EXPECT_LT(ToTimeStamp(At(1)), 0);  // the top bit is set
}

TEST(SaveGameData, StatsAreFoundAndReplacedIgnoringCase) {
    SaveGameData data;
    EXPECT_EQ(data.LevelStatsCount(), 0);
    EXPECT_EQ(data.GetPlayedLevelData("level_sofa"), nullptr);
    data.SetPlayedLevelData(Stats("", 1, 1));
    EXPECT_FALSE(data.LevelStats());
    data.SetPlayedLevelData(Stats("level_sofa", 1, 10));
    data.SetPlayedLevelData(Stats("level_pie", 2, 20));
    data.SetPlayedLevelData(Stats("LEVEL_SOFA", 3, 30));
    ASSERT_EQ(data.LevelStatsCount(), 2);
    EXPECT_EQ(data.LevelStats()->front().MaxCoinsAchieved(), 3);  // replaced in place
    EXPECT_EQ(data.GetAllLevelStats(true).front().LevelName(), "LEVEL_SOFA");

    std::int32_t coins = 0, score = 0;
    data.GetTotalCoinsAndScore(coins, score);
    EXPECT_EQ(coins, 5);
    EXPECT_EQ(score, 50);
    std::vector<std::string> names{"level_sofa", "level_pie"};
    // The call overwrites both outputs instead of adding to them: coins goes from 5 (3 + 2) to 2,
    // level_pie's alone.
    data.GetCoinsAndScoreSumsForLevels(coins, score, names);  // exact names: "LEVEL_SOFA" does not count
    EXPECT_EQ(coins, 2);
    EXPECT_EQ(score, 20);
}

TEST(SaveGameData, LastPlayedLevelIsTheLatestWithCoinsAndTheEarlierOnATie) {
    SaveGameData data;
    // level_c was played last, on day 9, but has no coins and is passed over. level_a and level_b
    // tie on day 4, and the first in the list wins.
    data.SetAllLevelStats(std::vector<PlayedLevelStats>{
        Stats("level_a", 1, 1, At(4)), Stats("level_b", 1, 1, At(4)), Stats("level_c", 0, 1, At(9))});
    data.UpdateLastPlayedLevel();
    EXPECT_EQ(data.LastPlayedLevelName, "level_a");
    data.SetAllLevelStats(std::vector<PlayedLevelStats>{Stats("level_c", 0, 1, At(9))});
    data.UpdateLastPlayedLevel();
    EXPECT_EQ(data.LastPlayedLevelName, "");
}

TEST(SaveGameData, TutorialsAreRecordedOnceAndParsedIgnoringCase) {
    SaveGameData data;
    // The result tells whether the tutorial was complete before the call; the second argument asks
    // to record it. So the first call leaves no trace, the second records but still answers false,
    // and the third answers true without adding a second entry.
    EXPECT_FALSE(data.CheckTutorialCompleted(TutorialID::Alert, false));
    EXPECT_FALSE(data.CheckTutorialCompleted(TutorialID::Alert, true));
    EXPECT_TRUE(data.CheckTutorialCompleted(TutorialID::Alert, true));
    EXPECT_EQ(data.CompletedTutorialNames()->size(), 1u);
    // The unknown name is skipped and "SNEAK" counts as a repeat of "sneak"; the order of first
    // appearance stays.
    data.SetCompletedTutorialNames(std::vector<std::string>{"sneak", "Bogus", "Alert", "SNEAK"});
    EXPECT_EQ(data.GetCompletedTutorials(), (std::vector<TutorialID>{TutorialID::Sneak, TutorialID::Alert}));
    std::vector<TutorialID> ids{TutorialID::Hide, TutorialID::Hide, TutorialID::MinigameSearch};
    data.SetCompletedTutorials(ids);
    EXPECT_EQ(*data.CompletedTutorialNames(), (std::vector<std::string>{"Hide", "MinigameSearch"}));
    data.ClearCompletedTutorials();
    EXPECT_TRUE(data.GetCompletedTutorials().empty());
}

TEST(SaveGameData, CopiesTakeProgressButNotTheSaveTimeOrLastLevel) {
    SaveGameData old;
    old.Version = 1;
    old.PlayerName = "Mila";
    old.HasWatchedOutro = true;
    old.LastPlayedLevelName = "level_pie";
    old.SaveTime = At(2);
    old.SetAllLevelStats(std::nullopt);
    old.SetCompletedTutorialNames(std::nullopt);
    SaveGameData copy = SaveGameData::CopyOf(old);
    EXPECT_EQ(copy.Version, 1);
    EXPECT_EQ(copy.PlayerName, "Mila");
    EXPECT_TRUE(copy.HasWatchedOutro);
    EXPECT_EQ(copy.LastPlayedLevelName, "");
    EXPECT_NE(copy.SaveTime, At(2));
    ASSERT_TRUE(copy.LevelStats());  // an empty list in place of none
    EXPECT_TRUE(copy.LevelStats()->empty());
    ASSERT_TRUE(copy.CompletedTutorialNames());
}

TEST(SaveGameUpgrade, NewerRecordsAreRelabelledAndOlderOnesCompleted) {
    std::vector<SeasonLevels> seasons{
        {{"level_a", "level_b"}, 0}, {{"level_c", "level_d"}, 10}, {{"level_e"}, 30}};
    auto newer = std::make_shared<SaveGameData>();
    newer->Version = 3;
    // A record newer than the target is changed in place and the same pointer comes back, while an
    // older one yields a new object.
    EXPECT_EQ(UpgradeSaveGameData(newer, 2, seasons), newer);
    EXPECT_EQ(newer->Version, 2);
    EXPECT_EQ(UpgradeSaveGameData(nullptr, 2, seasons), nullptr);

    struct Case {
        int secondSeasonCoins;
        int bonus;
    };
    // Only the second season's coins count towards the bonus: 13 + 17 reaches the 30 that the
    // third season asks for, 12 + 17 = 29 does not. The 2 coins of level_a and the 7 of level_x
    // are left out; with them 12 would have been enough.
    for (Case c : {Case{13, 17}, Case{12, 0}}) {  // 30 - 17 = 13 coins are enough
        auto old = std::make_shared<SaveGameData>();
        old->Version = 1;
        old->SetAllLevelStats(std::vector<PlayedLevelStats>{
            Stats("level_x", 7, 70), Stats("level_c", c.secondSeasonCoins, 5), Stats("level_a", 2, 20)});
        auto upgraded = UpgradeSaveGameData(old, 2, seasons);
        ASSERT_NE(upgraded, old);
        EXPECT_EQ(upgraded->Version, 2);
        EXPECT_EQ(upgraded->Season02BonusCoins, c.bonus) << c.secondSeasonCoins;
        // The old list is x, c, a. Inserting b at position 1, d at 3 and e at 4 gives x, b, c, d,
        // e, a. Existing entries are not sorted: level_x, unknown to the seasons, keeps its place
        // in front and level_a is pushed to the end.
        std::vector<std::string> names;
        for (const auto& stats : *upgraded->LevelStats()) names.push_back(stats.LevelName());
        // Missing levels at their sequence positions; the others keep their values.
        EXPECT_EQ(names, (std::vector<std::string>{"level_x", "level_b", "level_c", "level_d", "level_e",
                                                   "level_a"}));
        EXPECT_EQ(upgraded->GetPlayedLevelData("level_a")->MaxCoinsAchieved(), 2);
        EXPECT_EQ(*upgraded->GetPlayedLevelData("level_b"), PlayedLevelStats("level_b"));
    }
}
