// The Bath level's routine: book, candy, pudding, and the tub filled one round and bathed in the next;
// the sticky book, the bath candy with and without a stuffed toilet, the foam, the hair and the towel.

#include "HouseFixture.h"

#include "scripts/bath/NeighborBrain.h"

#include "logic/commands/Commands.h"
#include "logic/triggers/Triggers.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Furnishes the Bath level's rooms on top of the shared house and checks the neighbour's routine
// against his recorded actions. The tub decides what a visit to the bathroom is: an empty one is
// filled, a filled one is bathed in, so a plain bath comes only every second round. Tests that
// want the bath at once swap in a filled tub before Start(). The others swap the prepared twin for
// the plain item and run until the expected steps appear.
struct BathFixture : HouseFixture {
    BathFixture() : HouseFixture(std::make_shared<LevelBath::NeighborBrain>()) {
        // A twin is made from the item it replaces, so the item must be furnished first; the
        // pointers below hold nothing usable until this body has set them.
        book = Furnish(living, "lir/book", 3, {"read_book"});
        bookSticky = FurnishTwin(book, "lir/stickybook", {"read_stickybook", "repair"});
        candy = Furnish(living, "lir/candy", 8, {"eat_candy"});
        candyBath = FurnishTwin(candy, "lir/bathcandy", {"eat_bathcandy"});
        milk = Furnish(kitchen, "kit/milkbottle", 6.5f, {"make_pudding"});
        foam = FurnishTwin(milk, "kit/foambottle", {"make_foampudding"});
        pudding = Furnish(kitchen, "kit/foampudding", 6.5f, {"repair"});
        // The spilt pudding is an item of its own and not a twin of the bottle, so it has to be
        // taken out of the world by hand or it would lie in the kitchen from the start.
        pudding->SetIsActiveInWorld(false);
        tubEmpty = Furnish(bathroom, "toi/tub_empty", 8.5f, {"give"});
        tubFull = FurnishTwin(tubEmpty, "toi/tub");
        tubHair = FurnishTwin(tubEmpty, "toi/tub_hair");
        // The bath is acted on this item, hair and black towel included, which is why the full tub
        // and the one with hair have no actions.
        shower = Furnish(bathroom, "toi/shower", 8.5f,
                         {"enter", "leave", "show_hair", "take_towel", "dry", "show_black"});
        towel = Furnish(bathroom, "toi/towel", 9);
        towelDirty = FurnishTwin(towel, "toi/dirtytowel");
        Anims(towel, {"empty"});
        Anims(towelDirty, {"empty"});
        NeighborActions({"puke"});
    }

    Item *book, *bookSticky, *candy, *candyBath, *milk, *foam, *pudding, *tubEmpty, *tubFull, *tubHair,
        *shower, *towel, *towelDirty;
};

// What a plain bath leaves in the story: the towel is taken, he dries himself, and the towel is
// handled once more.
const std::vector<std::string> Bath{"toi/shower:take_towel", "toi/shower:dry", "toi/shower:take_towel"};

TEST(Bath, TheFirstVisitFillsTheTubAndTheNextIsTheBath) {
    BathFixture f;
    f.Start();
    // The third reading marks the end of two rounds. The first ends with "toi/tub_empty:give", the
    // second with the three bath entries, which makes 1 + 4 + 6 + 1 = 12 entries.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("lir/book:read_book") == 3; }, 15000));
    std::vector<std::string> expected{
        "jasko:start",        "lir/book:read_book", "lir/candy:eat_candy", "kit/milkbottle:make_pudding",
        "toi/tub_empty:give", "lir/book:read_book", "lir/candy:eat_candy", "kit/milkbottle:make_pudding"};
    expected.insert(expected.end(), Bath.begin(), Bath.end());
    expected.push_back("lir/book:read_book");
    EXPECT_EQ(f.Story(), expected);
    // The bath has emptied the tub again, so the next visit would be one for filling.
    EXPECT_TRUE(f.tubEmpty->IsActiveInWorld());
    // He must not stay attached to another entity once he is out of the bath.
    EXPECT_EQ(f.neighbor->ParentEntity(), nullptr);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Bath, EachTrickAsHeFindsIt) {
    struct Case {
        const char* name;
        // A function rather than a pair of items, because some cases need two swaps.
        std::function<void(BathFixture&)> prepare;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases{
        {"sticky book",
         [](BathFixture& f) { f.Prepare(f.book, f.bookSticky); },
         {"lir/stickybook:read_stickybook", "neighbor:shout2", "lir/stickybook:repair",
          "lir/candy:eat_candy"}},
        {"bath candy",
         [](BathFixture& f) { f.Prepare(f.candy, f.candyBath); },
         {"lir/bathcandy:eat_bathcandy", "neighbor:puke", "neighbor:shout2", "kit/milkbottle:make_pudding"}},
        {"bath candy, stuffed toilet",
         [](BathFixture& f) {
             f.Prepare(f.candy, f.candyBath);
             // The stuffed toilet adds its own anger and cleaning to the candy trick, between the
             // second-degree shout and the pudding.
             f.Prepare(f.toilet, f.toiletStuffed);
         },
         {"lir/bathcandy:eat_bathcandy", "neighbor:puke", "neighbor:shout2", "toi/toiletstuffed:anger",
          "neighbor:shout0_medium", "toi/toiletstuffed:clean", "kit/milkbottle:make_pudding"}},
        {"foam",
         [](BathFixture& f) { f.Prepare(f.milk, f.foam); },
         {"kit/foambottle:make_foampudding", "neighbor:shout2", "kit/foampudding:repair",
          "toi/tub_empty:give"}},
        {"hair in the filled tub",
         [](BathFixture& f) { f.Prepare(f.tubEmpty, f.tubHair); },
         {"toi/shower:show_hair", "toi/shower:take_towel", "toi/shower:dry", "toi/shower:take_towel",
          "lir/book:read_book"}},
        {"dirty towel",
         [](BathFixture& f) {
             // The tub is filled beforehand so that the first round already ends in a bath; with
             // the empty one he would not reach the towel until the second.
             f.Prepare(f.tubEmpty, f.tubFull);
             f.Prepare(f.towel, f.towelDirty);
         },
         {"toi/shower:take_towel", "toi/shower:dry", "toi/shower:show_black", "toi/shower:dry",
          "toi/shower:take_towel", "lir/book:read_book"}},
        {"hair and dirty towel",
         [](BathFixture& f) {
             // A tub with hair counts as filled, so no further swap is needed. Hair comes first,
             // then the towel: show_hair, take_towel, dry, show_black, and drying once more.
             f.Prepare(f.tubEmpty, f.tubHair);
             f.Prepare(f.towel, f.towelDirty);
         },
         {"toi/shower:show_hair", "toi/shower:take_towel", "toi/shower:dry", "toi/shower:show_black",
          "toi/shower:dry", "toi/shower:take_towel", "lir/book:read_book"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BathFixture f;
        c.prepare(f);
        f.Start();
        // Each list ends with an action of the ordinary routine, so a match also shows that he
        // went on after the trick.
        ASSERT_TRUE(f.RunUntil([&] { return HouseFixture::Contains(f.Story(), c.steps); }, 15000))
            << ::testing::PrintToString(f.Story());
        f.Frames(20);
        // All the twins are checked in each case, not just the one laid, so one that was switched
        // on by mistake is found as well.
        for (Item* twin :
             {f.bookSticky, f.candyBath, f.foam, f.pudding, f.tubHair, f.towelDirty, f.toiletStuffed})
            EXPECT_FALSE(twin->IsActiveInWorld()) << twin->WorldObjectName();
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        EXPECT_FALSE(f.Neighbor().IsTrickFrameOpen());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Bath, AStuffedToiletOnHisWayThereWaitsUntilHeArrives) {
    BathFixture f;
    f.Prepare(f.candy, f.candyBath);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.StateName() == "RunToToiletState"; }, 15000));
    // Asks only whether he would take the trigger now. While he runs to the toilet the answer is
    // Later.
    EXPECT_EQ(
        f.Neighbor().MayHandleCommand(
            *f.neighborBrain, Logic::TriggerCommand("stuffed_toilet", nullptr, Logic::TriggerFlag::Never)),
        Logic::HandleAbleTag::Later);
    // The toilet is changed before the trigger is sent, so whoever handles it finds the stuffed
    // one in place.
    f.Prepare(f.toilet, f.toiletStuffed);
    f.Trigger("stuffed_toilet", f.toiletStuffed);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kit/milkbottle:make_pudding"); }, 15000));
    EXPECT_TRUE(
        HouseFixture::Contains(f.Story(), {"neighbor:puke", "neighbor:shout2", "toi/toiletstuffed:anger",
                                           "neighbor:shout0_medium", "toi/toiletstuffed:clean"}));
    // He could learn of the toilet twice, from the waiting trigger and by arriving at it. It must
    // be cleaned once.
    EXPECT_EQ(f.CountOf("toi/toiletstuffed:clean"), 1);
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Bath, KeepsToHisRoutineForTenMinutes) {
    BathFixture f;
    f.Start();
    // The player is hidden for the whole run, and the check at the end shows that he stayed so.
    f.HideJasko();
    f.Frames(HouseFixture::Seconds(600));
    // Lower bounds, since the exact count depends on walking times. They keep the ratio of the
    // routine: one bath to two readings.
    EXPECT_GE(f.CountOf("lir/book:read_book"), 8);
    EXPECT_GE(f.CountOf("toi/shower:dry"), 4);
    EXPECT_TRUE(f.jasko->IsHidden());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
