// The Suntan level's routine: teeth, coffee, the folding chair and the flower with the watering can; the
// shoe brush, the soil coffee, the pinned chair, the closed sunshade with either lotion, the poisoned can
// and the banana peel.

#include "HouseFixture.h"

#include "scripts/suntan/NeighborBrain.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Follows the neighbour from bathroom to kitchen, balcony and hall and checks how each swapped
// item changes his day. The fixture furnishes every ordinary item with a twin, and tests exchange
// them through Prepare before Start. Much of what he does with brush, cup and can is logged under
// neighbor: and not under the item, so the ordinary and the tricked version differ in the action's
// name, such as water and water_to_death. Tests then run until a step or a whole sequence appears
// in the log and look at which twin is left in the world.
struct SuntanFixture : HouseFixture {
    SuntanFixture() : HouseFixture(std::make_shared<LevelSuntan::NeighborBrain>()) {
        toothBrush = Furnish(bathroom, "toi/toothbrushset", 8);
        shoeBrush = FurnishTwin(toothBrush, "toi/shoebrushset");
        Anims(toothBrush, {"empty"});
        Anims(shoeBrush, {"empty"});
        coffee = Furnish(kitchen, "kit/coffeebox", 6.5f, {"make_coffee"});
        coffeeSoil = FurnishTwin(coffee, "kit/coffeebox_soil", {"make_coffee"});
        // Sunshade and lotion decide how he sunbathes: with the shade open it is plain sunbath,
        // even beside sweet lotion; with it closed he uses lotion, and the sweet one leads on to
        // beeattack.
        chair = Furnish(balcony, "bal/foldingchair", 5,
                        {"sunbath", "sunbath_cream", "sunbath_cream_sweet", "beeattack"});
        chairPins = FurnishTwin(chair, "bal/foldingchair_pins", {"sunbath", "repair"});
        sunshade = Furnish(balcony, "bal/sunshade", 7);
        sunshadeClosed = FurnishTwin(sunshade, "bal/sunshade_closed");
        lotion = Furnish(balcony, "bal/suncream", 6);
        lotionSweet = FurnishTwin(lotion, "bal/suncream_sweet", {"disappear"});
        can = Furnish(balcony, "bal/ewer", 3);
        canPoisoned = FurnishTwin(can, "bal/ewer_poisoned");
        flower = Furnish(hall, "anc/flower", 8);
        // No test prepares this twin. The script brings it in itself after watering with the
        // poisoned can.
        deadFlower = FurnishTwin(flower, "anc/deadflower");
        NeighborActions({"take3", "brush_teeth", "brush_black_teeth", "show_black_teeth", "drink_coffee",
                         "drink_soil_coffee", "hurt", "take_low", "water", "water_to_death"});
    }
    LevelSuntan::NeighborBrain& Script() { return dynamic_cast<LevelSuntan::NeighborBrain&>(Neighbor()); }

    Item *toothBrush, *shoeBrush, *coffee, *coffeeSoil, *chair, *chairPins, *sunshade, *sunshadeClosed,
        *lotion, *lotionSweet, *can, *canPoisoned, *flower, *deadFlower;
};

// take3 is logged on both sides of the brushing. After a trick the second brushing may start
// without it, as in the shoe brush case.
const std::vector<std::string> Teeth{"neighbor:take3", "neighbor:brush_teeth", "neighbor:take3"};

TEST(Suntan, TeethCoffeeSunAndTheFlowerWateredWithTheCanThatGoesBack) {
    SuntanFixture f;
    f.Start();
    // The second coffee ends the first day. The log then has 12 entries: the start, 3 for the
    // teeth and the 8 steps listed below.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("kit/coffeebox:make_coffee") == 2; }, 12000));
    std::vector<std::string> expected{"jasko:start"};
    expected.insert(expected.end(), Teeth.begin(), Teeth.end());
    // The teeth are not repeated: after the second sunbath he goes straight to his coffee. The two
    // take_low entries around water are the can being fetched and put back.
    for (const char* step : {"kit/coffeebox:make_coffee", "neighbor:drink_coffee", "bal/foldingchair:sunbath",
                             "neighbor:take_low", "neighbor:water", "neighbor:take_low",
                             "bal/foldingchair:sunbath", "kit/coffeebox:make_coffee"})
        expected.push_back(step);
    EXPECT_EQ(f.Story(), expected);
    // Both the active flag and the room are checked, since the can has been carried to the hall
    // and must end up on the balcony again.
    EXPECT_TRUE(f.can->IsActiveInWorld());
    EXPECT_EQ(f.can->CurrentRoom(), f.balcony);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Suntan, EachTrickAsHeFindsIt) {
    // steps runs on past the trick into the ordinary routine, so a case also proves that he
    // recovers and where he resumes.
    struct Case {
        const char* name;
        std::function<void(SuntanFixture&)> prepare;
        std::vector<std::string> steps;
        std::function<bool(SuntanFixture&)> afterwards;
    };
    const std::vector<Case> cases{
        {"shoe brush",
         [](SuntanFixture& f) { f.Prepare(f.toothBrush, f.shoeBrush); },
         {"neighbor:take3", "neighbor:brush_black_teeth", "neighbor:show_black_teeth", "neighbor:shout2",
          "neighbor:brush_teeth", "neighbor:take3", "kit/coffeebox:make_coffee"},
         [](SuntanFixture& f) { return f.toothBrush->IsActiveInWorld() && !f.shoeBrush->IsActiveInWorld(); }},
        {"soil coffee sends him back to his teeth",
         [](SuntanFixture& f) { f.Prepare(f.coffee, f.coffeeSoil); },
         {"kit/coffeebox_soil:make_coffee", "neighbor:drink_soil_coffee", "neighbor:spit", "neighbor:take3",
          "neighbor:brush_teeth", "neighbor:take3", "kit/coffeebox:make_coffee", "neighbor:drink_coffee"},
         [](SuntanFixture& f) { return f.coffee->IsActiveInWorld() && !f.coffeeSoil->IsActiveInWorld(); }},
        {"pinned chair",
         [](SuntanFixture& f) { f.Prepare(f.chair, f.chairPins); },
         {"bal/foldingchair_pins:sunbath", "neighbor:hurt", "neighbor:shout2", "bal/foldingchair_pins:repair",
          "bal/foldingchair:sunbath", "neighbor:take_low"},
         [](SuntanFixture& f) { return f.chair->IsActiveInWorld() && !f.chairPins->IsActiveInWorld(); }},
        {"closed sunshade and sweet lotion",
         [](SuntanFixture& f) {
             // Both swaps are needed. The case with only the sweet lotion shows that he leaves it
             // alone while the sunshade is open.
             f.Prepare(f.sunshade, f.sunshadeClosed);
             f.Prepare(f.lotion, f.lotionSweet);
         },
         {"bal/suncream_sweet:disappear", "bal/foldingchair:sunbath_cream_sweet",
          "bal/foldingchair:beeattack", "neighbor:hurt", "neighbor:shout2_hard", "neighbor:take_low",
          "neighbor:water", "neighbor:take_low", "bal/foldingchair:sunbath_cream",
          "bal/foldingchair:sunbath"},
         [](SuntanFixture& f) { return f.lotion->IsActiveInWorld() && !f.lotionSweet->IsActiveInWorld(); }},
        {"open sunshade, no lotion",
         [](SuntanFixture& f) { f.Prepare(f.lotion, f.lotionSweet); },
         {"neighbor:drink_coffee", "bal/foldingchair:sunbath", "neighbor:take_low"},
         [](SuntanFixture& f) { return f.lotionSweet->IsActiveInWorld() && !f.Did("neighbor:hurt"); }},
        {"poisoned can kills the flower, then no more watering",
         [](SuntanFixture& f) { f.Prepare(f.can, f.canPoisoned); },
         {"bal/foldingchair:sunbath", "neighbor:take_low", "neighbor:water_to_death", "neighbor:shout2",
          "kit/coffeebox:make_coffee", "neighbor:drink_coffee", "neighbor:take_low",
          "bal/foldingchair:sunbath", "kit/coffeebox:make_coffee", "neighbor:drink_coffee",
          "bal/foldingchair:sunbath", "kit/coffeebox:make_coffee"},
         [](SuntanFixture& f) {
             // The poisoned can is replaced by the ordinary one, but the flower stays dead, and
             // with it the watering is dropped from his later days.
             return f.deadFlower->IsActiveInWorld() && !f.flower->IsActiveInWorld() &&
                    f.Script().IsFlowerDead() && f.can->IsActiveInWorld() &&
                    !f.canPoisoned->IsActiveInWorld();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SuntanFixture f;
        c.prepare(f);
        f.Start();
        // The story is searched again at each check, so the run ends as soon as the whole sequence
        // is there, not merely its last action.
        ASSERT_TRUE(f.RunUntil([&] { return HouseFixture::Contains(f.Story(), c.steps); }, 15000))
            << ::testing::PrintToString(f.Story());
        // Read without extra frames: the steps must go far enough for the items to have been
        // swapped back by the time the last one is logged.
        EXPECT_TRUE(c.afterwards(f));
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

// The can back in place, he sunbathes and has a coffee before the flower is due again.
TEST(Suntan, WithoutACanAfterHisCoffeeHeFirstPutsItBack) {
    SuntanFixture f;
    // Neither the can nor its poisoned twin is in the world now, so he finds nothing to water
    // with.
    f.can->SetIsActiveInWorld(false);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("neighbor:water"); }, 12000));
    // The first take_low has no water after it: that is the can being put back. Only after another
    // sunbath, coffee and sunbath does take_low lead to water.
    EXPECT_TRUE(HouseFixture::Contains(
        f.Story(), {"neighbor:drink_coffee", "neighbor:take_low", "bal/foldingchair:sunbath",
                    "kit/coffeebox:make_coffee", "neighbor:drink_coffee", "bal/foldingchair:sunbath",
                    "neighbor:take_low", "neighbor:water"}));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Suntan, ABananaPeelMakesHimSlipAndHeGoesOn) {
    SuntanFixture f;
    f.Start();
    // He is on his way to his first coffee, so drink_coffee cannot have been logged yet and its
    // later appearance proves that he carried on.
    ASSERT_TRUE(f.RunUntil([&] { return f.StateName() == "GoToCoffeeMakerState"; }));
    f.logic->AddEntityToWorld(f.soap, f.living, -1, "ms");
    // Placing the item in the room is not enough for this test; the trigger is fired with it as
    // well, after it has been added to the world.
    f.Trigger("banana_on_floor", f.soap);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("lir/soap:clean"); }, 12000));
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("neighbor:drink_coffee"); }, 12000));
    // Cleaning up must also remove the item, or he could meet it again on his next walk.
    EXPECT_FALSE(f.soap->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Suntan, KeepsToHisRoutineForTenMinutes) {
    SuntanFixture f;
    f.Start();
    f.HideJasko();
    f.Frames(HouseFixture::Seconds(600));
    // A day is about ninety seconds of walking between the bathroom, the kitchen, the balcony and the hall.
    EXPECT_GE(f.CountOf("neighbor:water"), 6);
    // 600 seconds at about 90 a day make some 6.7 days, so a floor of 6 leaves less than one day
    // to spare; lengthening his routine may require lowering it.
    EXPECT_GE(f.CountOf("kit/coffeebox:make_coffee"), 6);
    EXPECT_TRUE(f.jasko->IsHidden());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
