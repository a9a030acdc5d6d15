// The seasons as authored and the sequence's answers: names, order, locks, the next level and the scene
// names that lead to a level.

#include "flow/FlowTypes.h"
#include "flow/LevelSet.h"

#include "world/WorldTypes.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

using namespace Brakk;
using namespace Brakk::Game;
namespace fs = std::filesystem;

namespace {

// Builds a season in memory from pairs of level name and achievable coins, in the given order. The
// lock is set directly; no thresholds are given, so a test of RefreshLockedState has to set them
// first.
std::shared_ptr<LevelSet> Season(std::vector<std::pair<std::string, int>> levels, bool unlocked = false) {
    auto season = std::make_shared<LevelSet>();
    for (auto& [name, coins] : levels) {
        DescriptionRecord record(name);
        record.SetIntegerData(coins);
        season->Add(record);
    }
    season->SetIsUnlocked(unlocked);
    return season;
}

struct AuthoredSeasons : ::testing::Test {
    Engine::Engine engine{Engine::EngineOptions{
        .paths = Engine::Paths(fs::path(BRAKK_SOURCE_DIR) / "content", {}), .virtualClock = true}};
    std::shared_ptr<LevelSetSequence> sequence;
    void SetUp() override {
        // The types must be in the registry before the sequence is loaded, as the assets are built
        // from them.
        RegisterWorldTypes(engine.GetRegistry());
        RegisterFlowTypes(engine.GetRegistry());
        auto* assets = engine.AddService(std::make_unique<Engine::AssetDatabase>(engine));
        sequence = assets->Load<LevelSetSequence>("seasons/sequence.yaml");
        ASSERT_TRUE(sequence);
        // Load may return a sequence and still have logged errors, so both are checked. A fatal
        // failure here makes GoogleTest skip the test body.
        ASSERT_EQ(engine.GetLog().ErrorCount(), 0);
    }
};

TEST_F(AuthoredSeasons, FourSeasonsOfSevenFromPeepToPanicEachLevelOnce) {
    ASSERT_EQ(sequence->LevelSets().size(), 4u);
    std::vector<std::string> names = sequence->GetAllLevelNames();
    ASSERT_EQ(names.size(), 28u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 28u);
    EXPECT_EQ(sequence->FirstLevelName(), "level_peep");
    EXPECT_EQ(sequence->LastLevelName(), "level_panic");

    const std::set<std::string> house{"peep", "sofa",    "suntan", "piano",   "pie", "pig",      "mail",
                                      "bath", "fitness", "hunter", "laundry", "art", "barbecue", "diy"};
    for (std::size_t i = 0; i < 4; ++i) {
        LevelSet* season = sequence->SeasonAt(i);
        ASSERT_TRUE(season);
        EXPECT_EQ(season->LevelCount(), 7);
        int houseLevels = 0;
        // The set holds bare names, so the prefix is cut off first: "level_sofa" is looked up as
        // "sofa". Each hit adds 1, and 3 or 4 hits out of 7 leave 4 or 3 for the other series.
        for (const std::string& name : season->LevelNames())
            houseLevels += house.contains(name.substr(LevelSet::SceneNamePrefix.size()));
        // Both series in every season.
        EXPECT_TRUE(houseLevels == 3 || houseLevels == 4) << i;
        // The chain of next seasons follows the sequence.
        EXPECT_EQ(season->NextLevelSet(), sequence->SeasonAt(i + 1)) << i;
        EXPECT_EQ(season->IsUnlocked(), i == 0);
        if (i == 0) continue;
        // Opened by the previous season's winning coins: more than half of what it offers, never all.
        LevelSet* previous = sequence->SeasonAt(i - 1);
        // Doubling the threshold avoids the rounding of an integer division: of 15 coins on offer,
        // 7 would fail (14) and 8 would pass (16).
        EXPECT_GT(season->GetMinCoinsToUnlock() * 2, previous->GetTotalAchievableCoins()) << i;
        EXPECT_LT(season->GetMinCoinsToUnlock(), previous->GetTotalAchievableCoins()) << i;
        // What a season offers is its levels' real count of tricks, which need not grow from one season
        // to the next.
    }
}

TEST(LevelSetSequenceTest, OrderLocksAndLookups) {
    auto first = Season({{"level_a", 5}, {"level_b", 6}}, true);
    auto second = Season({{"level_c", 7}});
    auto third = Season({{"level_d", 8}, {"level_e", 9}}, true);
    LevelSetSequence sequence({first, second, third});

    EXPECT_EQ(sequence.LevelCount(), 5);
    EXPECT_EQ(sequence.FourthSeason(), nullptr);
    EXPECT_EQ(sequence.GetNextLevelName(""), "level_a");
    // The next level is found across the season border and regardless of locks, since level_c's
    // season is still closed here.
    EXPECT_EQ(sequence.GetNextLevelName("LEVEL_B"), "level_c");
    EXPECT_EQ(sequence.GetNextLevelName("level_e"), std::nullopt);
    EXPECT_EQ(sequence.GetNextLevelName("level_x"), std::nullopt);
    // A season that is open behind a locked one.
    EXPECT_TRUE(sequence.IsLevelUnlocked("level_d", false));
    // With true, the earlier seasons must be open as well, so the locked second season blocks
    // level_d; with false only the level's own season counts.
    EXPECT_FALSE(sequence.IsLevelUnlocked("level_d", true));
    EXPECT_FALSE(sequence.IsLevelUnlocked("level_c", false));
    EXPECT_FALSE(sequence.IsLevelUnlocked("level_x", false));
    // Each season is judged by its own lock here too, so the third season's levels are listed
    // although the second is closed.
    EXPECT_EQ(sequence.GetAllUnlockedLevelNames(),
              (std::vector<std::string>{"level_a", "level_b", "level_d", "level_e"}));
    EXPECT_EQ(sequence.GetLevelSet("Level_C"), second.get());
    EXPECT_EQ(third->GetAchievableCoins("LEVEL_E"), 9);
    EXPECT_EQ(third->GetTotalAchievableCoins(), 17);

    second->SetUnlockThresholds(10, 100);
    // Both thresholds must be met, and meeting them exactly is enough: 10 and 99 falls one short
    // on the second, 10 and 100 opens the season.
    second->RefreshLockedState(10, 99);
    EXPECT_FALSE(second->IsUnlocked());
    second->RefreshLockedState(10, 100);
    EXPECT_TRUE(second->IsUnlocked());
}

TEST(LevelSetSequenceTest, SanitizedSceneNames) {
    struct Case {
        const char* scene;
        bool ok;
        const char* sanitized;
    } cases[] = {
        {"LEVEL_Sofa_House", true, "level_sofa"}, {"level_peep", true, "level_peep"}, {"Level_", false, ""},
        {"levelsofa_house", false, ""},           {"menu_level_sofa", false, ""},
    };
    for (const Case& c : cases) {
        // Starts with a leftover value to show that a failed call empties the output. The prefix
        // must stand at the very start, in upper or lower case, and be followed by a name. What
        // comes after the next underscore is dropped and the rest put in lower case, so
        // "LEVEL_Sofa_House" becomes "level_sofa".
        std::string sanitized = "stale";
        EXPECT_EQ(LevelSet::TrySanitizeSceneName(c.scene, sanitized), c.ok) << c.scene;
        EXPECT_EQ(sanitized, c.sanitized) << c.scene;
    }
}

}  // namespace
