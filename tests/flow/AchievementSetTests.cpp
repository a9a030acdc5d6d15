// The achievement table as authored: its records, their defaults, and the copy an owner works on.

#include "flow/AchievementSet.h"
#include "flow/FlowTypes.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace Brakk;
using namespace Brakk::Game;
namespace fs = std::filesystem;

TEST(AchievementSet, ReadsItsRecordsWithDefaultsAndCopiesThem) {
    Engine::Engine engine{Engine::EngineOptions{
        .paths = Engine::Paths(fs::path(BRAKK_SOURCE_DIR) / "content", {}), .virtualClock = true}};
    engine.GetLog().SetEcho(false);
    engine.GetPaths().SetGeneratedFolder(fs::path(BRAKK_SOURCE_DIR) / "tests" / "data" / "flow");
    // The flow types are registered ahead of the load, which has to build an AchievementSet and
    // its records from the document.
    RegisterFlowTypes(engine.GetRegistry());
    auto* assets = engine.AddService(std::make_unique<Engine::AssetDatabase>(engine));
    auto authored = assets->Load<AchievementSet>("achievements.yaml");
    ASSERT_TRUE(authored);
    EXPECT_EQ(engine.GetLog().ErrorCount(), 0);

    // Copied by value, so the list can be compared with the instance made further down.
    const std::vector<AchievementRecord> records(authored->begin(), authored->end());
    // An assertion that ends the test, because records[0] and records[1] are indexed right after
    // it.
    ASSERT_EQ(records.size(), 2u);
    const AchievementRecord& pilot = records[0];
    EXPECT_EQ(pilot.id, AchievementID::Pilot);
    EXPECT_EQ(pilot.idPS4, 3);
    EXPECT_EQ(pilot.idXbox, 12);
    EXPECT_EQ(pilot.idSteam, "ACH_PILOT");
    EXPECT_EQ(pilot.idSwitch, 7);
    EXPECT_EQ(pilot.PointsPS4, 15);
    EXPECT_EQ(pilot.PointsXbox, 20);
    EXPECT_EQ(pilot.PointsSteam, 1);
    EXPECT_EQ(pilot.PointsSwitch, 2);
    EXPECT_EQ(pilot.DisplayName, "First flight");
    EXPECT_EQ(pilot.Description, "Win the first level.");
    EXPECT_EQ(pilot.Grade, MedalGrade::Gold);

    // The second record shows the defaults: -1 for the numeric platform ids, 0 points, an empty
    // Steam id and the Bronze grade.
    const AchievementRecord& master = records[1];
    EXPECT_EQ(master.id, AchievementID::PrankMaster);
    EXPECT_EQ(master.idPS4, -1);
    EXPECT_EQ(master.idXbox, -1);
    EXPECT_EQ(master.idSwitch, -1);
    EXPECT_EQ(master.PointsSteam, 0);
    EXPECT_EQ(master.idSteam, "");
    EXPECT_EQ(master.Grade, MedalGrade::Bronze);

    // The copy holds the same records and remembers its template; changing it leaves the template be.
    auto copy = Core::ExtendedSO::CreateInstance(authored);
    // Ends the test on a null instance, which the lines below dereference.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Template(), authored);
    EXPECT_EQ(std::vector<AchievementRecord>(copy->begin(), copy->end()), records);
    // Writes through the copy's own list; if the two shared their records, the template's first
    // name would change with it.
    copy->Achievements()[0].DisplayName = "Changed";
    EXPECT_EQ(authored->begin()->DisplayName, "First flight");

    // A table without records enumerates none.
    AchievementSet empty;
    // Built directly, without a document or the asset database, so begin and end must agree on a
    // table that was not filled.
    EXPECT_EQ(empty.begin(), empty.end());
    EXPECT_EQ(empty.Count(), 0u);
}
