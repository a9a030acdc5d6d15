// The Pie level's routine: the pie warmed in the microwave and eaten with cream, then aftershave and hair
// grease at the basin and back on the shelf; the foam cream, the glued aftershave, the other grease and
// a microwave found dirty on arrival.

#include "HouseFixture.h"

#include "scripts/pie/NeighborBrain.h"

#include "world/movement/MoveTypes.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Drives the neighbour's brain through a simulated house and compares the actions it logs with the
// expected order. The fixture hands a fresh NeighborBrain to HouseFixture, then furnishes the
// kitchen and bathroom with the items and actions the script plays. A test swaps items for their
// twins with Prepare where it needs a trick, calls Start, and advances the game with RunUntil or
// Frames before it reads Story, CountOf or Did. Prepare comes before Start so that he meets the
// swapped item on his first round. Each test ends by requiring an empty list of warnings and
// errors.
struct PieFixture : HouseFixture {
    PieFixture() : HouseFixture(std::make_shared<LevelPie::NeighborBrain>()) {
        pie = Furnish(kitchen, "kit/applepie", 2, {"take"});
        cream = Furnish(kitchen, "kit/whippedcream", 7, {"put_cream"});
        foam = FurnishTwin(cream, "kit/foamcream", {"put_cream"});
        AddAction(microwave, "put_apple_pie", "neighbor", 0.2f);
        AddAction(microwave, "cook", "neighbor", 0.2f);
        AddAction(microwave, "take_apple_pie", "neighbor", 0.2f);
        // The basin holds both outcomes of each step: shave or shave_glue, grease_hair or
        // grow_hair. The item he took beforehand decides which one is logged.
        basin = Furnish(bathroom, "toi/basin", 8, {"shave", "shave_glue", "grease_hair", "grow_hair"});
        aftershave = Furnish(bathroom, "toi/aftershave", 6.5f, {"take", "give"});
        // The twins get take but no give. He puts back the ordinary item, so a round begun with a
        // twin still ends in toi/aftershave:give and toi/grease:give.
        aftershaveGlue = FurnishTwin(aftershave, "toi/aftershave_glue", {"take"});
        grease = Furnish(bathroom, "toi/grease", 6.5f, {"take", "give"});
        greaseOther = FurnishTwin(grease, "toi/grease_exchanged", {"take"});
        NeighborActions({"eat", "eat_foam"});
        // CarryPie needs a speed entry as well as its animations on the neighbour; both use the
        // same MoveType, so change them together.
        neighbor->GetNode().GetComponent<Logic::Testing::StillMovement>()->speeds.emplace(
            MoveType::CarryPie, MoveSpeed("CarryPie", {2.5f, 1}, {0, 0}, 50, 0.5f));
        Anims(neighbor, MoveAnimNames::GetAnimNames(MoveType::CarryPie));
    }

    // These have no default value and are set only in the constructor body, so a new item must be
    // furnished there before a test uses it.
    Item *pie, *cream, *foam, *basin, *aftershave, *aftershaveGlue, *grease, *greaseOther;
};

// One undisturbed round as item:action. Both bottles are taken before the first basin action and
// returned after the last, so toi/grease:give marks the end of a round.
const std::vector<std::string> Round{"kit/applepie:take",
                                     "kit/microwave:put_apple_pie",
                                     "kit/microwave:cook",
                                     "kit/microwave:take_apple_pie",
                                     "kit/whippedcream:put_cream",
                                     "neighbor:eat",
                                     "toi/aftershave:take",
                                     "toi/grease:take",
                                     "toi/basin:shave",
                                     "toi/basin:grease_hair",
                                     "toi/aftershave:give",
                                     "toi/grease:give"};

TEST(Pie, PieMicrowaveCreamThenAftershaveAndGreaseAtTheBasinAndBack) {
    PieFixture f;
    f.Start();
    // Stopping at the second grease:give yields exactly two rounds: 1 start entry plus 2 x 12
    // steps, 25 entries in all.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("toi/grease:give") == 2; }, 6000));
    std::vector<std::string> expected{"jasko:start"};
    for (int round = 0; round < 2; ++round) expected.insert(expected.end(), Round.begin(), Round.end());
    EXPECT_EQ(f.Story(), expected);
    // The wait ends as soon as the last give is logged; the extra frames let the put-back finish
    // before the world is read.
    f.Frames(20);
    EXPECT_TRUE(f.aftershave->IsActiveInWorld());
    EXPECT_TRUE(f.grease->IsActiveInWorld());
    EXPECT_EQ(f.aftershave->CurrentRoom(), f.bathroom);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Pie, FoamCreamIsOneTrickAndTheNextPieGetsCream) {
    PieFixture f;
    f.Prepare(f.cream, f.foam);
    f.Start();
    // The first pie ends in eat_foam, so a plain eat can only come from the second one, with the
    // ordinary cream.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("neighbor:eat"); }, 6000));
    EXPECT_TRUE(HouseFixture::Contains(f.Story(),
                                       {"kit/foamcream:put_cream", "neighbor:eat_foam", "neighbor:shout2"}));
    EXPECT_EQ(f.CountOf("neighbor:eat"), 1);
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Pie, GluedAftershaveAndOtherGreaseAreOneTrickAndPlayOnce) {
    struct Case {
        const char* name;
        bool glue, other;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases{
        {"glue", true, false, {"toi/basin:shave_glue", "toi/basin:grease_hair", "neighbor:shout2"}},
        {"grease", false, true, {"toi/basin:shave", "toi/basin:grow_hair", "neighbor:shout2"}},
        {"both", true, true, {"toi/basin:shave_glue", "toi/basin:grow_hair", "neighbor:shout2"}},
    };
    // Each case gets its own house. A failed ASSERT leaves the whole test, so later cases are then
    // not run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PieFixture f;
        if (c.glue) f.Prepare(f.aftershave, f.aftershaveGlue);
        if (c.other) f.Prepare(f.grease, f.greaseOther);
        f.Start();
        ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("toi/grease:give") == 2; }, 8000));
        EXPECT_TRUE(HouseFixture::Contains(f.Story(), c.steps)) << ::testing::PrintToString(f.Story());
        // One shout even in the "both" case: the glue and the other grease are answered together,
        // after grow_hair.
        EXPECT_EQ(f.CountOf("neighbor:shout2"), 1);
        // Two rounds are played. With glue the first logs shave_glue, leaving 1 plain shave;
        // without it both log shave, giving 2.
        EXPECT_EQ(f.CountOf("toi/basin:shave"), c.glue ? 1 : 2);
        EXPECT_FALSE(f.aftershaveGlue->IsActiveInWorld());
        EXPECT_FALSE(f.greaseOther->IsActiveInWorld());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Pie, AMicrowaveFoundDirtyIsCleanedAndThenHeWarmsHisPie) {
    PieFixture f;
    f.Prepare(f.microwave, f.microwaveDirty);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("neighbor:eat"); }, 6000));
    // The pie goes into kit/microwave, not kit/microwavedirty, which shows that cleaning swapped
    // the ordinary one back in.
    EXPECT_TRUE(
        HouseFixture::Contains(f.Story(), {"kit/microwavedirty:anger", "neighbor:shout0_medium",
                                           "kit/microwavedirty:clean", "kit/microwave:put_apple_pie"}));
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Pie, KeepsToHisRoutineForTenMinutes) {
    PieFixture f;
    f.Start();
    f.HideJasko();
    f.Frames(HouseFixture::Seconds(600));
    // A round is about a minute of walking between the kitchen and the bathroom.
    EXPECT_GE(f.CountOf("kit/applepie:take"), 8);
    // At about a minute a round, ten minutes hold roughly ten rounds; a floor of 8 leaves room for
    // slower ones.
    EXPECT_GE(f.CountOf("toi/basin:shave"), 8);
    EXPECT_TRUE(f.jasko->IsHidden());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
