// The running score and the level's tuning.

#include "logic/score/GameScore.h"
#include "logic/score/LevelData.h"

#include <gtest/gtest.h>

namespace Brakk::Game {
namespace {

// Checks the arithmetic and limits of the score and of the level's tuning on plain objects, with
// no level running. GameScore is fed ticks, coins and rage and asked for the derived figures, with
// the tick length passed in to turn ticks into seconds. LevelData is filled with raw values, which
// Validate or the setters bring into range.
constexpr float TickLength = 1.0f / 50;

TEST(GameScore, TimeScoreAndTotal) {
    GameScore score;
    struct Case {
        int ticks;
        int timeScore;
    };
    // The values fit 500000 divided by the seconds played: 3000 ticks are 60 s and give 8333.
    // Below 10 s the score stays at 50000, and beyond 900 s it stays at 556.
    for (Case c : {Case{0, 50000}, Case{500, 50000}, Case{3000, 8333}, Case{6000, 4167}, Case{45000, 556},
                   Case{90000, 556}}) {
        score.SetGameTimeTicks(c.ticks);
        EXPECT_EQ(score.TimeScore(TickLength), c.timeScore) << c.ticks;
    }
    score.SetMaxCoins(10);
    score.SetCoinCount(10);
    score.IncreaseBonusCount();
    score.IncreaseBonusCount();
    score.SetGameTimeTicks(6000);
    // Ten coins, three lives and two bonuses count 1000 each, then come the time score for 120 s
    // and 5000 more, 24167 in all.
    EXPECT_EQ(score.TotalScore(TickLength), (10 + 3 + 2) * 1000 + 4167 + 5000);
}

TEST(GameScore, CoinsAreCappedOnlyWhenSet) {
    GameScore score;
    score.SetMaxCoins(10);
    score.SetCoinCount(12);
    EXPECT_EQ(score.CoinCount(), 10);
    EXPECT_TRUE(score.HasAchievedPerfect());
    // Increasing is not capped as setting is: 10 becomes 12. The perfect mark needs the exact
    // maximum, so it is lost.
    score.IncreaseCoinCount(2);
    EXPECT_EQ(score.CoinCount(), 12);
    EXPECT_FALSE(score.HasAchievedPerfect());
    EXPECT_TRUE(GameScore().HasAchievedMinCoins());
}

TEST(GameScore, RageDecaysTwiceTheDelta) {
    // A delta of 7 takes off 14: 15 leaves 1, and 5 stops at 0 instead of going negative.
    for (auto [rage, after] : {std::pair{5, 0}, {14, 0}, {15, 1}, {100, 86}}) {
        GameScore score;
        score.SetRageLevel(rage);
        score.DecreaseRageLevel(7);
        EXPECT_EQ(score.RageLevel(), after) << rage;
    }
}

TEST(GameScore, NotificationsPauseAndResume) {
    GameScore score;
    int raised = 0;
    score.OnScoreChanged.Add(&score, 1, [&](GameScore*) { ++raised; });
    score.PauseNotifications();
    score.SetMaxCoins(4);
    score.SetLivesCount(2);
    EXPECT_EQ(raised, 0);
    // Two changes made during the pause are reported as one notification.
    score.UnPauseNotifications(true);
    EXPECT_EQ(raised, 1);
    score.DecreaseRageLevel(1);
    score.SetGameTimeTicks(9);
    EXPECT_EQ(raised, 1);
    score.Reset();
    EXPECT_EQ(score.LivesCount(), 3);
    EXPECT_EQ(raised, 1);
}

std::shared_ptr<LevelTrick> Trick(std::string name, int coins) {
    auto trick = std::make_shared<LevelTrick>();
    trick->Initialize(std::move(name), coins, 1000);
    return trick;
}

TEST(LevelData, ValidationSumsCoinsAndBringsFiguresIntoRange) {
    LevelData data;
    // The null entry is dropped, so the sum is 4 + 6.
    data.SetLevelTrickAssets({Trick("a", 4), nullptr, Trick("b", 6)});
    data.SetUnrageDeltaPerSecond(0);
    data.Validate();
    EXPECT_EQ(data.LevelTrickAssets().size(), 2u);
    EXPECT_EQ(data.AchievableCoins(), 10);
    EXPECT_EQ(data.RequiredCoins(), 10);
    EXPECT_EQ(data.UnrageDeltaPerSecond(), 360);

    LevelData locked;
    locked.SetLevelTrickAssets({Trick("a", 4), Trick("b", 6)});
    locked.SetAchievableCoins(8);
    // The lock keeps the achievable count at 8 although the tricks add up to 10, and the required
    // 9 is cut to 8.
    locked.SetLockAchievableCount(true);
    locked.SetRequiredCoins(9);
    locked.Validate();
    EXPECT_EQ(locked.AchievableCoins(), 8);
    EXPECT_EQ(locked.RequiredCoins(), 8);

    locked.SetPlayerHighScore(50);
    locked.SetPlayerHighScore(20);
    EXPECT_EQ(locked.PlayerHighScore(), 50);
    locked.SetRageLevelMax(5);
    EXPECT_EQ(locked.RageLevelMax(), 100000);
    // The trick was added as b, so the lookup ignores case.
    EXPECT_EQ(locked.GetLevelTrickByName("B")->CoinCount(), 6);
}

}  // namespace
}  // namespace Brakk::Game
