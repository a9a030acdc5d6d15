// Clouds: the neighbour's round of platform, shoe cleaner, elephant and statue with their tricks; the
// electrified tap, whose second shock keeps the way back of the first; and the helper's elephant.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/clouds/Clouds.h"

#include "logic/commands/Commands.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

struct CloudsFixture : MapFixture {
    CloudsFixture() : MapFixture({"altar", "tadj_mahal", "amusement", "elephant", "bazar"}) {
        AddCharacter("bazar", "jasko", 9, std::make_shared<Unknown::UnnamedBrain>());
        neighbor = AddCharacter("amusement", "neighbor", 1, std::make_shared<LevelClouds::NeighborBrain>());
        fakir = AddCharacter("amusement", "amusement/fakir", 8, std::make_shared<Unknown::UnnamedBrain>());
        fakirBalloon = AddCharacter("amusement", "amusement/fakir_balloon", 8,
                                    std::make_shared<Unknown::UnnamedBrain>());
        helper = AddCharacter("bazar", "helper", 1, std::make_shared<LevelClouds::AuxBrain>());

        platform = AddItem("amusement", "amusement/platform", 4);
        seesaw = AddItem("amusement", "amusement/seesaw", 6);
        seesawShovel = AddTwin(seesaw, "amusement/seesaw_shovel");
        cleaner = AddItem("tadj_mahal", "tadj_mahal/shoe_cleaner", 5);
        cleanerBlades = AddTwin(cleaner, "tadj_mahal/shoe_cleaner_blades");
        elephant = AddItem("elephant", "elephant/elephant", 5);
        elephantLine = AddTwin(elephant, "elephant/elephant_line");
        elephantGone = AddTwin(elephant, "elephant/elephant_gone");
        line = AddItem("elephant", "elephant/line", 7, false);
        tap = AddItem("elephant", "elephant/tap", 2);
        tapElectricity = AddTwin(tap, "elephant/tap_electricity");
        statue = AddItem("altar", "altar/statue", 5);
        statueSnake = AddTwin(statue, "altar/statue_snake");

        for (const char* own : {"lookaround", "shout2", "shout2_high", "freakout1", "freakout2", "freakout3"})
            AddAction(neighbor, own, neighbor);
        for (Actor* f : {fakir, fakirBalloon}) {
            AddAction(f, "play", f);
            AddAction(f, "stop", f);
        }
        AddAction(platform, "enter", neighbor);
        AddAction(platform, "leave", neighbor);
        AddAction(platform, "crash", neighbor);
        for (Item* s : {seesaw, seesawShovel}) AddAction(s, "crash", neighbor);
        AddAction(seesawShovel, "repair", neighbor);
        for (Item* c : {cleaner, cleanerBlades}) AddAction(c, "use", neighbor);
        AddAction(cleanerBlades, "repair", neighbor);
        for (Item* e : {elephant, elephantLine}) AddAction(e, "fool", neighbor);
        AddAction(elephantLine, "repair", neighbor);
        AddAction(elephant, "return", helper);
        AddAction(elephantLine, "return", helper);
        for (Item* s : {statue, statueSnake}) AddAction(s, "take", neighbor);
        AddAction(tapElectricity, "electrify", neighbor, 1);
        AddAction(tapElectricity, "repair", neighbor);
    }
    static ActorBrain* BrainOf(Actor* actor) { return actor->GetNode().GetComponent<ActorBrain>(); }
    ActorBrain* NeighborBrain() const { return BrainOf(neighbor); }
    void StartLevel() {
        Start();
        logic->RemoveEntityFromWorld(fakirBalloon);
        Frames(1);
    }

    Actor *neighbor, *fakir, *fakirBalloon, *helper;
    Item *platform, *seesaw, *seesawShovel, *cleaner, *cleanerBlades, *elephant, *elephantLine, *elephantGone,
        *line, *tap, *tapElectricity, *statue, *statueSnake;
};

TEST(Clouds, TheRoundGoesPlatformCleanerElephantStatueAndEachTrickIsMended) {
    for (bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "every trick prepared" : "nothing prepared");
        CloudsFixture f;
        if (prepared) {
            f.Prepare(f.seesaw, f.seesawShovel);
            f.Prepare(f.cleaner, f.cleanerBlades);
            f.Prepare(f.elephant, f.elephantLine);
            f.Prepare(f.statue, f.statueSnake);
        }
        f.StartLevel();
        if (prepared) {
            f.logic->RemoveEntityFromWorld(f.fakir);
            f.logic->AddEntityToWorld(f.fakirBalloon, nullptr, -1, "");
        }
        ASSERT_TRUE(
            f.RunUntil([&] { return f.Did("altar/statue:take") || f.Did("altar/statue_snake:take"); }, 20000))
            << ::testing::PrintToString(f.Story()) << f.StateOf(f.NeighborBrain());
        f.Frames(50);
        const std::vector<std::string> steps =
            prepared ? std::vector<std::string>{"amusement/fakir_balloon:play",
                                                "amusement/platform:crash",
                                                "amusement/seesaw_shovel:crash",
                                                "neighbor:shout2_high",
                                                "amusement/seesaw_shovel:repair",
                                                "tadj_mahal/shoe_cleaner_blades:use",
                                                "neighbor:shout2",
                                                "tadj_mahal/shoe_cleaner_blades:repair",
                                                "neighbor:lookaround",
                                                "elephant/elephant_line:fool",
                                                "neighbor:shout2",
                                                "elephant/elephant_line:repair",
                                                "neighbor:lookaround",
                                                "altar/statue_snake:take",
                                                "neighbor:shout2"}
                     : std::vector<std::string>{
                           "amusement/fakir:play", "amusement/fakir:stop",   "tadj_mahal/shoe_cleaner:use",
                           "neighbor:lookaround",  "elephant/elephant:fool", "neighbor:lookaround",
                           "altar/statue:take"};
        EXPECT_TRUE(MapFixture::InOrder(f.Story(), steps)) << ::testing::PrintToString(f.Story());
        for (Item* whole : {f.seesaw, f.cleaner, f.elephant, f.statue}) EXPECT_TRUE(whole->IsActiveInWorld());
        EXPECT_EQ(f.fakir->IsActiveInWorld(), true);
        EXPECT_EQ(f.line->IsActiveInWorld(), prepared);
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    }
}

TEST(Clouds, ASecondShockFromTheTapKeepsTheWayBackOfTheFirst) {
    CloudsFixture f;
    f.StartLevel();
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "GoToShoeCleanerState"; }, 20000));
    f.Prepare(f.tap, f.tapElectricity);
    // Two shocks arrive before the first has run: the second must not take the shock for the way back.
    f.Trigger(f.NeighborBrain(), "electrify");
    f.Trigger(f.NeighborBrain(), "electrify");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("elephant/tap_electricity:repair"); }, 3000));
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("tadj_mahal/shoe_cleaner:use"); }, 3000))
        << f.StateOf(f.NeighborBrain());
    EXPECT_TRUE(f.tap->IsActiveInWorld());
    EXPECT_FALSE(f.tapElectricity->IsActiveInWorld());
    // Without an electrified tap a shock sends him straight back.
    f.Trigger(f.NeighborBrain(), "electrify");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("neighbor:lookaround"); }, 3000));
    EXPECT_EQ(f.CountOf("elephant/tap_electricity:repair"), 1);
}

TEST(Clouds, TheGoneElephantReturnsOnceThePlayerLooksAwayAndTheLineGoesWithIt) {
    CloudsFixture f;
    f.Prepare(f.elephant, f.elephantGone);
    f.line->SetIsActiveInWorld(true);
    f.jasko->SetCurrentRoom(f.Room("elephant"), false, false);
    f.StartLevel();
    f.Frames(5);
    EXPECT_FALSE(f.line->IsActiveInWorld());
    EXPECT_TRUE(f.elephantGone->IsActiveInWorld());
    f.jasko->SetCurrentRoom(f.Room("bazar"), false, false);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("elephant/elephant:return"); }, 100));
    EXPECT_TRUE(f.elephant->IsActiveInWorld());
    EXPECT_FALSE(f.elephantGone->IsActiveInWorld());
}

}  // namespace
}  // namespace Brakk::Game::Testing
