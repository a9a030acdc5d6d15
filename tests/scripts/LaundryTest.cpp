// The Laundry level's circuit and its tricks, the burnt ironing board and the dirty carpet (with their
// order when both come at once), and the dove that leaves its balcony to whoever comes.

#include "HouseFixture.h"

#include "scripts/laundry/NeighborBrain.h"

#include "logic/commands/Commands.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Runs the house with the laundry neighbour and, if asked, the dove as a second script. Without
// the dove that script is null, so the circuit tests have the neighbour alone to deal with.
struct LaundryFixture : HouseFixture {
    explicit LaundryFixture(bool withDove = false)
        : HouseFixture(
              std::make_shared<LevelLaundry::NeighborBrain>(),
              HouseOptions{.auxScript = withDove ? std::make_shared<LevelLaundry::DoveBrain>() : nullptr}) {}
    LevelLaundry::NeighborBrain& Script() { return dynamic_cast<LevelLaundry::NeighborBrain&>(Neighbor()); }
};

// One full round of twelve steps. The ironing board is visited twice: first to lay the clothes
// down before they are hung up, and again at the end, as "ironingboard_clothes", to iron them.
const std::vector<std::string> Circuit{"kit/detergent:take",       "bas/washingmachine:give",
                                       "bas/washingmachine:wash",  "bas/washingmachine:get_clothes",
                                       "bas/tumbledrier:give",     "bas/tumbledrier:dry",
                                       "bas/tumbledrier:take",     "bed/ironingboard:give",
                                       "bal/noclothes:putclothes", "wor/aquarium:feed",
                                       "bal/clothes:take",         "bed/ironingboard_clothes:iron"};

TEST(Laundry, TheCircuitWashesDriesHangsFeedsAndIrons) {
    LaundryFixture f;
    f.Start();
    // Ironing is the last step of the round, so the run stops with exactly two whole rounds told:
    // the start and 2 times 12 steps, 25 entries.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("bed/ironingboard_clothes:iron") == 2; }, 60000));
    std::vector<std::string> expected{"jasko:start"};
    for (int round = 0; round < 2; ++round) expected.insert(expected.end(), Circuit.begin(), Circuit.end());
    EXPECT_EQ(f.Story(), expected);
    // The second ironing has only just entered the story. He needs these frames to finish it, so
    // that the board, the rack and the fish food are in their plain form again.
    f.Frames(60);
    EXPECT_TRUE(f.ironingBoard->IsActiveInWorld());
    EXPECT_TRUE(f.rackEmpty->IsActiveInWorld());
    EXPECT_TRUE(f.fishfood->IsActiveInWorld());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Laundry, EachPreparedStationIsATrickAndMendedAfter) {
    // One prepared station. The preparation is a function because the cases swap different objects
    // at different moments, and the mended object is a pointer to a member because each case gets
    // a new house.
    struct Case {
        const char* name;
        // Prepares at the start, or once the clothes hang.
        std::function<void(HouseFixture&)> prepare;
        // True for the food on the clothes: that twin replaces the rack with clothes on it, which
        // is there only after he has hung them up.
        bool whenHanging;
        std::vector<std::string> steps;
        Item* HouseFixture::*mended;
    };
    // The mended object is the plain form of the twin, except for the rack. By the end of the
    // round he has taken the clothes off to iron them, so the empty rack is what must stand there.
    const std::vector<Case> cases{
        {"wine in the machine",
         [](HouseFixture& f) { f.Prepare(f.washingMachine, f.washingMachineWine); },
         false,
         {"bas/washingmachine_wine:get_clothes", "neighbor:shout0_medium", "bas/washingmachine_wine:repair",
          "bas/tumbledrier:give"},
         &HouseFixture::washingMachine},
        {"smashed drier",
         [](HouseFixture& f) { f.Prepare(f.tumbleDrier, f.tumbleDrierSmashed); },
         false,
         {"bas/tumbledrier_smashed:dry", "bas/tumbledrier_smashed:tumbledrier_explode",
          "neighbor:shout2_hard", "bas/tumbledrier_smashed:repair", "bed/ironingboard:give"},
         &HouseFixture::tumbleDrier},
        {"soap in the fish food",
         [](HouseFixture& f) { f.Prepare(f.fishfood, f.fishfoodSoap); },
         false,
         {"wor/aquarium:feedsoap", "wor/aquarium:anger", "neighbor:shout2", "wor/aquarium:repair",
          "bal/clothes:take"},
         &HouseFixture::fishfood},
        {"food on the clothes",
         [](HouseFixture& f) { f.Prepare(f.rackClothes, f.rackFood); },
         true,
         {"wor/aquarium:feed", "bal/clothes_food:anger", "neighbor:shout2_hard", "bal/clothes_food:repair",
          "bal/clothes:take", "bed/ironingboard_clothes:iron"},
         &HouseFixture::rackEmpty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaundryFixture f;
        if (!c.whenHanging) c.prepare(f);
        f.Start();
        if (c.whenHanging) {
            ASSERT_TRUE(f.RunUntil([&] { return f.Did("bal/noclothes:putclothes"); }, 30000));
            // The hanging has just entered the story. The frames let it come to its end, so that
            // the full rack is in place when it is swapped for its twin.
            f.Frames(20);
            c.prepare(f);
        }
        bool frameOpened = false;
        ASSERT_TRUE(f.RunUntil(
            [&] {
                // Kept once seen, since the win check is on again when the run is over.
                frameOpened = frameOpened || !f.logic->IsGameWonCheckEnabled();
                // One round is enough, because every station of the table lies before the ironing
                // or, as with the clothes, is dealt with on the way to it.
                return f.Did("bed/ironingboard_clothes:iron");
            },
            40000));
        f.Frames(60);
        EXPECT_TRUE(HouseFixture::Contains(f.Story(), c.steps)) << ::testing::PrintToString(f.Story());
        // Every case of this table is a trick, so there is no flag for it as there is for the kind
        // of step that merely goes on.
        EXPECT_TRUE(frameOpened);
        EXPECT_TRUE((f.*c.mended)->IsActiveInWorld());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Laundry, TheDirtyCarpetWithTheHoledVacuumAndASecondCarpetRefused) {
    LaundryFixture f;
    f.Start();
    // He must be in his routine already, because commands that come earlier are refused.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kit/detergent:take"); }, 20000));
    // The objects are changed before the trigger is sent, so that he finds the dirty carpet and
    // the holed vacuum when he comes to look.
    f.Prepare(f.carpet, f.carpetDirty);
    f.Prepare(f.vacuum, f.vacuumHole);
    f.Trigger("dirtycarpet");
    // The refusal belongs to the cleaning itself, so the second command has to wait until he is in
    // that state.
    ASSERT_TRUE(f.RunUntil([&] { return f.StateName() == "CleanCarpetState"; }, 2000));
    // This command is only shown to the script and never triggered, so the question leaves his
    // work undisturbed. The Always flag does not get it past the refusal.
    auto again = Logic::TriggerCommand::Create("DirtyCarpet", nullptr, Logic::TriggerFlag::Always);
    EXPECT_EQ(f.Script().MayHandleCommand(*f.neighborBrain, *again), Logic::HandleAbleTag::No);
    // The drier comes after the washing, so he has by now left the carpet and is well into his
    // circuit again.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bas/tumbledrier:give"); }, 30000));
    EXPECT_TRUE(HouseFixture::Contains(
        f.Story(), {"neighbor:search", "lir/vacuum_hole:take", "lir/dirtycarpet:vacuum_hole",
                    "lir/dirtycarpet:anger", "lir/dirtycarpet:vacuum_explode", "neighbor:shout2_hard",
                    "lir/dirtycarpet:repair", "lir/dirtycarpet:vacuum2", "lir/vacuum:give"}))
        << ::testing::PrintToString(f.Story());
    EXPECT_EQ(f.CountOf("neighbor:search"), 1);
    EXPECT_TRUE(f.carpet->IsActiveInWorld());
    // The vacuum he gives back is the plain one, and its holed twin must be gone; two active ones
    // would mean the swap was only half done.
    EXPECT_TRUE(f.vacuum->IsActiveInWorld());
    EXPECT_FALSE(f.vacuumHole->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Laundry, CarpetAndBurntBoardAtOnceTheCarpetComesFirstThenTheBoard) {
    LaundryFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kit/detergent:take"); }, 20000));
    f.Prepare(f.carpet, f.carpetDirty);
    f.Prepare(f.ironingBoard, f.ironingBoardBurn);
    // Sent before the carpet on purpose. The carpet must still be dealt with first, which shows
    // that the order does not follow from which trigger came first.
    f.Trigger("ironing");
    f.Trigger("dirtycarpet");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bed/ironingboard_burn:repair"); }, 30000));
    // The washing is the circuit's next step but one after the detergent. Waiting for it gives the
    // order check below both of its entries.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bas/washingmachine:wash"); }, 30000));
    // The vacuum is not prepared here, so the carpet is cleaned with the plain "vacuum" step and
    // not with "vacuum_hole".
    EXPECT_TRUE(f.Before("lir/dirtycarpet:vacuum", "bed/ironingboard_burn:look_clothes"));
    EXPECT_TRUE(HouseFixture::Contains(f.Story(), {"bed/ironingboard_burn:look_clothes", "neighbor:shout2",
                                                   "bed/ironingboard_burn:repair"}));
    EXPECT_TRUE(f.Before("bed/ironingboard_burn:repair", "bas/washingmachine:wash"));
    EXPECT_TRUE(f.ironingBoard->IsActiveInWorld());
    EXPECT_TRUE(f.carpet->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Laundry, ABurntBoardFoundWithoutItsTriggerIsStillMendedAndTheCircuitGoesOn) {
    LaundryFixture f;
    f.Prepare(f.ironingBoard, f.ironingBoardBurn);
    f.Start();
    // No trigger is sent, so he learns of the burnt board only when he brings the clothes from the
    // drier. He must still lay them on the mended board afterwards, or there would be nothing to
    // hang up.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bal/noclothes:putclothes"); }, 40000));
    EXPECT_TRUE(HouseFixture::Contains(
        f.Story(), {"bas/tumbledrier:take", "bed/ironingboard_burn:look_clothes", "neighbor:shout2",
                    "bed/ironingboard_burn:repair", "bed/ironingboard:give", "bal/noclothes:putclothes"}))
        << ::testing::PrintToString(f.Story());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_FALSE(f.Script().IsTrickFrameOpen());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Laundry, BeforeHisRoutineEveryCommandIsRefused) {
    LaundryFixture f;
    // Nothing is run after this, so he has not reached his routine when he is asked.
    f.Begin();
    for (const char* name : {"dirtycarpet", "ironing", "electrotrap", "fight"}) {
        SCOPED_TRACE(name);
        auto command = Logic::TriggerCommand::Create(name, nullptr, Logic::TriggerFlag::Always);
        EXPECT_EQ(f.Script().MayHandleCommand(*f.neighborBrain, *command), Logic::HandleAbleTag::No);
    }
}

TEST(Laundry, TheDoveFliesOffWhenSomeoneComesAndBackWhenTheBalconyIsEmpty) {
    LaundryFixture f(true);
    f.Start();
    f.dove->PlayAnimByName("sit");
    f.Frames(5);
    // Read afresh on each call, because the dove's animation changes while the test runs.
    auto pose = [&] { return f.dove->CurrentAnimName(); };
    f.Teleport(f.jasko, f.balcony, {3, 1, 0});
    ASSERT_TRUE(f.RunUntil([&] { return pose() == "inv"; }, 200));
    // While he stays it stays away.
    f.Frames(HouseFixture::Seconds(3));
    EXPECT_EQ(pose(), "inv");
    f.Teleport(f.jasko, f.hall, {7.5f, 1, 0});
    // The return must fall between 1.2 and 2.2 seconds after he has left: still away at the first
    // time, sitting again within one second more.
    f.Frames(HouseFixture::Seconds(1.2f));
    EXPECT_EQ(pose(), "inv");
    ASSERT_TRUE(f.RunUntil([&] { return pose() == "sit"; }, HouseFixture::Seconds(1)));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
