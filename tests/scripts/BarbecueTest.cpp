// The Barbecue level's circuit (the grill's and the table's animations say what lies on them), its tricks,
// the fire with either extinguisher, the shoe steak with the pinned chair, and the bottle that follows
// the glass.

#include "HouseFixture.h"

#include "scripts/barbecue/NeighborBrain.h"

#include "logic/commands/Commands.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Plays the Barbecue level and compares the neighbour's recorded actions with the round he should
// go. The grill must read as empty when he first looks at it, so the tests begin with
// StartWithEmptyGrill() rather than Start(); items are swapped before it to lay a trick, or after
// it to change the level in play. While RunUntil() polls, the conditions also sample things that
// are gone by the end, such as the switched-off win check or his answer to a trigger during the
// fire.
struct BarbecueFixture : HouseFixture {
    BarbecueFixture()
        : HouseFixture(std::make_shared<LevelBarbecue::NeighborBrain>(),
                       HouseOptions{.auxScript = std::make_shared<LevelBarbecue::AuxBrain>()}) {}
    // Gives the tests the level's own type, for questions such as HasFoughtMonsterPlant() and
    // IsShoeSteak().
    LevelBarbecue::NeighborBrain& Script() { return dynamic_cast<LevelBarbecue::NeighborBrain&>(Neighbor()); }
    // The grill is empty when play starts (he reads it first at the meat bowl).
    void StartWithEmptyGrill() {
        // The animation is set once play has started and before the test runs on, so that his
        // first look finds "empty" and he lays the meat on the grill. Without that the expected
        // "bal/barbecue:give" right after the first meat bowl would not be certain.
        Start();
        bbq->PlayAnimByName("empty");
    }
};

TEST(Barbecue, TheCircuitGrillsServesEatsAndDrinks) {
    BarbecueFixture f;
    f.StartWithEmptyGrill();
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("lir/glass:drink") == 2; }, 60000));
    // The eight actions both rounds share. The first round puts a "bal/barbecue:give" in front of
    // them and the second does not, so the story is 3 + 8 + 1 + 8 = 20 entries long.
    const std::vector<std::string> tail{"bal/beer:take",     "bal/barbecue:pour_beer", "bal/spray:spray",
                                        "bal/barbecue:take", "bal/barbecue:give",      "lir/table:give",
                                        "lir/table:eat",     "lir/glass:drink"};
    std::vector<std::string> expected{"jasko:start", "kit/meatbowl:take", "bal/barbecue:give"};
    expected.insert(expected.end(), tail.begin(), tail.end());
    // The grill is laid already on the second round.
    expected.push_back("kit/meatbowl:take");
    expected.insert(expected.end(), tail.begin(), tail.end());
    // The whole story is compared, so an extra action fails the test just as a missing one does.
    EXPECT_EQ(f.Story(), expected);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Barbecue, EachPreparedObjectIsATrickAndTurnedBackAfterUse) {
    struct Case {
        const char* name;
        // Pointers to members, because each case builds its own fixture and the items exist only
        // then; f.*c.intact picks the item out of the current one.
        Item* HouseFixture::*intact;
        Item* HouseFixture::*prepared;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases{
        {"shoe in the bowl",
         &HouseFixture::meatBowl,
         &HouseFixture::meatBowlShoe,
         {"lir/table:giveshoes", "lir/table:eatshoes", "neighbor:spitshoes", "neighbor:shout2",
          "lir/glass:drink"}},
        {"vinegar in the glass",
         &HouseFixture::glass,
         &HouseFixture::glassVinegar,
         {"lir/glass_vinegar:drink", "neighbor:shout2", "kit/meatbowl:take"}},
        {"pins on the chair",
         &HouseFixture::chair,
         &HouseFixture::chairPins,
         {"lir/table:give", "lir/table:cry", "lir/chair_pins:anger", "neighbor:shout2", "lir/table:eat",
          "lir/glass:drink"}},
        {"fuel in the beer",
         &HouseFixture::bbqBeer,
         &HouseFixture::fuelBeer,
         {"bal/fuelbeer:take", "bal/barbecue:pour_fuel", "bed/extinguisher:take",
          "bal/barbecue_burn:extinguish", "neighbor:shout0_medium", "bal/barbecue_burn:repair",
          "bal/spray:spray"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BarbecueFixture f;
        f.Prepare(f.*c.intact, f.*c.prepared);
        f.StartWithEmptyGrill();
        bool frameOpened = false;
        ASSERT_TRUE(f.RunUntil(
            [&] {
                // Sampled before the stop condition, so the poll that ends the run counts too. The
                // flag stays true once set, as the win check is expected on again afterwards.
                frameOpened = frameOpened || !f.logic->IsGameWonCheckEnabled();
                // The last step alone would stop too early: "kit/meatbowl:take" closes the vinegar
                // case but is also his first action of the game, long before he reaches the glass.
                // Only the full list shows that the trick has run.
                return f.Did(c.steps.back()) && HouseFixture::Contains(f.Story(), c.steps);
            },
            60000))
            << ::testing::PrintToString(f.Story());
        // A few more frames after the last step, so that the swaps and the win check are read once
        // things have settled.
        f.Frames(30);
        EXPECT_TRUE(HouseFixture::Contains(f.Story(), c.steps)) << ::testing::PrintToString(f.Story());
        EXPECT_TRUE(frameOpened);
        EXPECT_TRUE((f.*c.intact)->IsActiveInWorld());
        // Checked beside the intact item, because a swap done by half would leave both in the
        // world.
        EXPECT_FALSE((f.*c.prepared)->IsActiveInWorld());
        EXPECT_FALSE(f.Script().IsTrickFrameOpen());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Barbecue, TheKnottedExtinguisherGoesOffAndIsNotPutBack) {
    BarbecueFixture f;
    // Two preparations are needed: the fuel lights the fire, and only the fire sends him for the
    // extinguisher.
    f.Prepare(f.bbqBeer, f.fuelBeer);
    f.Prepare(f.extinguisher, f.extinguisherKnotted);
    f.StartWithEmptyGrill();
    bool refusedWhileBurning = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // The question is put on each poll spent in this state and the answer overwritten, so
            // the final value is the one from the last such poll. If he never entered the state it
            // would stay false and the test would fail.
            if (f.StateName() == "ExtinguishBBQState") {
                auto fight =
                    Logic::TriggerCommand::Create("electrotrap", nullptr, Logic::TriggerFlag::Always);
                // The command is only shown to the brain, not triggered. Later means that the trap
                // is put off until the fire is dealt with.
                refusedWhileBurning =
                    f.Script().MayHandleCommand(*f.neighborBrain, *fight) == Logic::HandleAbleTag::Later;
            }
            return f.Did("bal/spray:spray");
        },
        60000));
    EXPECT_TRUE(refusedWhileBurning);
    EXPECT_TRUE(HouseFixture::Contains(
        f.Story(), {"bed/extinguisher_knotted:take", "bal/barbecue_burn:extinguish_explo",
                    "bal/barbecue_burn:repair_extinguisher", "bal/barbecue_burn:extinguish",
                    "bal/barbecue_burn:repair", "bal/spray:spray"}))
        << ::testing::PrintToString(f.Story());
    EXPECT_FALSE(f.extinguisherKnotted->IsActiveInWorld());
    EXPECT_TRUE(f.bbq->IsActiveInWorld());
    // The fire must not leave him with another way of moving for the rounds that follow.
    EXPECT_EQ(f.neighborBrain->GetMoveType(), MoveType::Walk);
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

TEST(Barbecue, AfterTheMonsterPlantHeWaitsAtTheGrillInstead) {
    BarbecueFixture f;
    f.Prepare(f.spray, f.growSpray);
    f.StartWithEmptyGrill();
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("bal/barbecue:pour_beer") == 2; }, 60000));
    // Two waits, because the plant belongs to the first round and the change it causes to the
    // second: there he pours the beer, waits at the grill and takes the steak without touching the
    // spray.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("lir/table:eat") == 2; }, 60000));
    EXPECT_TRUE(
        HouseFixture::Contains(f.Story(), {"bal/growspray:growspray", "bal/plant:grow", "bal/plant:fight",
                                           "neighbor:shout2", "bal/barbecue:take"}));
    EXPECT_TRUE(HouseFixture::Contains(f.Story(),
                                       {"bal/barbecue:pour_beer", "bal/barbecue:wait", "bal/barbecue:take"}));
    EXPECT_EQ(f.CountOf("bal/plant:fight"), 1);
    EXPECT_TRUE(f.Script().HasFoughtMonsterPlant());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Barbecue, ShoeSteakAndPinnedChairMakeOneTrickThatEndsWithTheSpitShoe) {
    BarbecueFixture f;
    f.Prepare(f.meatBowl, f.meatBowlShoe);
    f.Prepare(f.chair, f.chairPins);
    f.StartWithEmptyGrill();
    bool openThroughTheRepair = true;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // The window runs from the pins to the spat-out shoe. The flag starts true and a
            // single poll with the win check on turns it false for good, which would mean two
            // tricks instead of one. Had he never cried, it would stay true untested, but the
            // story check below asks for that step.
            if (f.Did("lir/table:cry") && !f.Did("neighbor:spitshoes"))
                openThroughTheRepair = openThroughTheRepair && !f.logic->IsGameWonCheckEnabled();
            return f.Did("lir/glass:drink");
        },
        60000));
    EXPECT_TRUE(openThroughTheRepair);
    EXPECT_TRUE(
        HouseFixture::Contains(f.Story(), {"lir/table:giveshoes", "lir/table:cry", "lir/chair_pins:anger",
                                           "neighbor:shout2", "lir/table:eatshoes", "neighbor:spitshoes"}))
        << ::testing::PrintToString(f.Story());
    // The pins interrupt the meal after it is served; he goes on with the same steak and does not
    // serve it again.
    EXPECT_EQ(f.CountOf("lir/table:giveshoes"), 1);
    EXPECT_FALSE(f.Script().IsShoeSteak());
    EXPECT_TRUE(f.chair->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Barbecue, TheBottleFollowsTheGlassBothWays) {
    BarbecueFixture f;
    f.StartWithEmptyGrill();
    // Only the glass is swapped, here and on the way back. The bottle has to change by itself
    // within the three frames that follow.
    f.Prepare(f.glass, f.glassVinegar);
    f.Frames(3);
    EXPECT_TRUE(f.bottleVinegar->IsActiveInWorld());
    EXPECT_FALSE(f.bottle->IsActiveInWorld());
    f.Prepare(f.glassVinegar, f.glass);
    f.Frames(3);
    EXPECT_TRUE(f.bottle->IsActiveInWorld());
    EXPECT_FALSE(f.bottleVinegar->IsActiveInWorld());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
