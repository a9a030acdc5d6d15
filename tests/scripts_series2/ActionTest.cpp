// Action: the neighbour's circuit of throne, whip, cigars, bench, bull ride and cliff; the throne's
// stages, the whip with and without the spikes, the prepared cigars, bench and bull ride, and the cliff
// with the droppings and the boat; the mother's to and fro; the helper's wheel and parrot; and his
// answers to commands.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/action/Action.h"

#include "logic/commands/Commands.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Sets up the level's rooms, the three scripted characters and their items, and follows the
// neighbour round his stops. Each stop has a plain item and mostly a prepared twin, and the twin
// he meets decides which actions enter the story. Tests prepare a stop, run until the next stop or
// the next round is reached, and then check the steps, the items left in the world and whether the
// game-won check was disabled meanwhile. The lookaround at the throne opens each round, so its
// count serves as the round counter. The mother and the helper run alongside, and their steps land
// in the same story.
struct ActionFixture : MapFixture {
    ActionFixture() : MapFixture({"topright", "midleft", "midright", "bottomleft", "bottomright"}) {
        AddCharacter("bottomleft", "jasko", 9, std::make_shared<Unknown::UnnamedBrain>());
        neighbor = AddCharacter("topright", "neighbor", 1, std::make_shared<LevelAction::NeighborBrain>());
        mother = AddCharacter("midleft", "mother", 7, std::make_shared<LevelAction::MotherBrain>());
        helper = AddCharacter("topright", "helper", 9, std::make_shared<LevelAction::AuxBrain>());

        hands = AddItem("topright", "topright/hands", 3);
        // The throne is one place with five stages: the empty one is the plain item and the other
        // four are its twins. Going from one stage to another means changing which of them is in
        // the world.
        throneEmpty = AddItem("topright", "topright/throne_empty", 5);
        throneHalf = AddTwin(throneEmpty, "topright/throne_half");
        throneHalf2 = AddTwin(throneEmpty, "topright/throne_half_2");
        throneHalfRight = AddTwin(throneEmpty, "topright/throne_half_right");
        throneFull = AddTwin(throneEmpty, "topright/throne_full");
        // The last argument keeps an item out of the world at the start. The rubies appear when
        // they are dropped, the spikes and the boat when a test puts them there.
        ruby = AddItem("topright", "topright/ruby", 6, false);
        ruby2 = AddItem("topright", "topright/ruby_2", 6, false);
        wheel = AddItem("topright", "topright/wheel", 8);
        wheelTurning = AddTwin(wheel, "topright/wheel_turning");
        whip = AddItem("midright", "midright/whip", 3);
        whipManip = AddTwin(whip, "midright/whip_manip");
        spikesOpen = AddItem("midright", "midright/spikes_open", 5, false);
        statue = AddItem("midright", "midright/statue_hideout", 8);
        cigars = AddItem("midleft", "midleft/cigars", 3);
        cigarsManip = AddTwin(cigars, "midleft/cigars_manip");
        bench = AddItem("midleft", "midleft/bank", 5);
        benchManip = AddTwin(bench, "midleft/bank_manip");
        redBull = AddItem("midleft", "midleft/red_bull", 8);
        ride = AddItem("bottomleft", "bottomleft/bullride", 4);
        rideManip = AddTwin(ride, "bottomleft/bullride_manip");
        coins = AddItem("bottomleft", "bottomleft/coins", 6, false);
        cliff = AddItem("bottomright", "bottomright/cliff", 2);
        water = AddItem("bottomright", "bottomright/water", 5);
        waterExit = AddItem("bottomright", "bottomright/water_exit", 8);
        boat = AddItem("bottomright", "bottomright/boat", 5, false);
        // Stands in for the boat after he has crashed into it. In a run without the boat it stays
        // out of the world too.
        rentABoat = AddTwin(boat, "bottomright/rent_a_boat");
        parrot = AddItem("bottomright", "bottomright/parrot", 3);
        parrotManip = AddTwin(parrot, "bottomright/parrot_manip");
        droppings = AddItem("bottomright", "bottomright/parrot_shit", 2, false);

        for (const char* own : {"lookaround", "shout2", "shout2_hard", "freakout1", "freakout2", "freakout3"})
            AddAction(neighbor, own, neighbor);
        // The throne gestures hang on the hands rather than on a stage, so their steps read the
        // same whichever stage he finds.
        for (const char* a : {"miss", "hit", "repair", "sit"}) AddAction(hands, a, neighbor);
        AddAction(whip, "use", neighbor);
        for (const char* a : {"use", "crash", "repair"}) AddAction(whipManip, a, neighbor);
        for (Item* c : {cigars, cigarsManip}) AddAction(c, "use", neighbor);
        for (Item* b : {bench, benchManip}) {
            AddAction(b, "enter", neighbor);
            AddAction(b, "leave", neighbor);
        }
        AddAction(benchManip, "repair", neighbor);
        AddAction(redBull, "crash", neighbor);
        AddAction(redBull, "use", mother);
        // A plain bench leads to wakeup_normal, the prepared one to wakeup, after which the bull
        // runs him down.
        AddAnims(redBull, {"wakeup", "wakeup_normal"});
        AddAction(statue, "use", mother);
        for (Item* r : {ride, rideManip}) AddAction(r, "use", neighbor);
        AddAction(rideManip, "repair", neighbor);
        AddAnims(coins, {"appear"});
        AddAction(cliff, "enter", neighbor);
        AddAction(cliff, "use", neighbor);
        AddAction(droppings, "crash", neighbor);
        AddAction(boat, "crash", neighbor);
        AddAction(water, "use", neighbor);
        AddAction(waterExit, "enter", neighbor);
        AddAction(waterExit, "leave", neighbor);
        for (Item* p : {parrot, parrotManip}) AddAnims(p, {"leave", "return"});
        // Only the prepared parrot has an action for the helper, and playing it is what brings the
        // droppings.
        AddAction(parrotManip, "use", helper);
        // Animations enter the story, as item~name, for watched items. The tests look for those of
        // the bull and the coins.
        WatchAnims(redBull);
        WatchAnims(coins);
    }
    static ActorBrain* BrainOf(Actor* actor) { return actor->GetNode().GetComponent<ActorBrain>(); }
    ActorBrain* NeighborBrain() const { return BrainOf(neighbor); }
    std::vector<std::string> NeighborStory() const {
        std::vector<std::string> story = Story();
        // Both parts of the test are needed: the step must be a use and must belong to the statue,
        // which is the mother's.
        std::erase_if(story, [](const std::string& s) {
            return s.ends_with(":use") && s.find("statue") != std::string::npos;
        });
        // The bull's use is hers as well, but its crash is his, so that step is matched by its
        // full text and the crash stays in.
        std::erase_if(story, [](const std::string& s) {
            return s == "midleft/red_bull:use" || s.find('~') != std::string::npos;
        });
        return story;
    }
    // The first lookaround comes right at the start, so the default of 2 means one completed
    // round.
    bool UntilThroneAgain(int rounds = 2) {
        return RunUntil([&] { return CountOf("neighbor:lookaround") >= rounds; }, 30000);
    }
    // Answers whether the game-won check was seen disabled at any moment when during() held, while
    // running until until() holds. The result of the run itself is not passed on: false may also
    // mean that the limit was reached, so callers check separately that the expected steps took
    // place.
    bool Trick(const std::function<bool()>& during, const std::function<bool()>& until) {
        bool seen = false;
        RunUntil(
            [&] {
                if (during()) seen = seen || !logic->IsGameWonCheckEnabled();
                return until();
            },
            30000);
        return seen;
    }

    Actor *neighbor, *mother, *helper;
    Item *hands, *throneEmpty, *throneHalf, *throneHalf2, *throneHalfRight, *throneFull, *ruby, *ruby2,
        *wheel, *wheelTurning, *whip, *whipManip, *spikesOpen, *statue, *cigars, *cigarsManip, *bench,
        *benchManip, *redBull, *ride, *rideManip, *coins, *cliff, *water, *waterExit, *boat, *rentABoat,
        *parrot, *parrotManip, *droppings;
};

TEST(Action, TheCircuitWithNothingPreparedAndTheMotherGoingToAndFro) {
    ActionFixture f;
    f.Start();
    ASSERT_TRUE(f.UntilThroneAgain());
    // The story is compared whole, which works because the mother's steps and the animations are
    // filtered out and the run stops at the second lookaround.
    EXPECT_EQ(f.NeighborStory(), (std::vector<std::string>{"neighbor:lookaround", "topright/hands:sit",
                                                           "midright/whip:use", "midleft/cigars:use",
                                                           "bottomleft/bullride:use", "bottomright/cliff:use",
                                                           "bottomright/water:use", "neighbor:lookaround"}));
    EXPECT_TRUE(f.Did("midleft/red_bull~wakeup_normal"));
    EXPECT_TRUE(f.Did("midleft/red_bull:use"));
    EXPECT_TRUE(f.Did("midright/statue_hideout:use"));
    // The empty throne leaves the wheel still.
    EXPECT_TRUE(f.wheel->IsActiveInWorld());
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Action, EachThroneStageHasItsBlowItsRubyAndItsNextStage) {
    struct Case {
        const char* stage;
        const char* blow;  // none: he only sits
        const char* shout;
        const char* rubyKey;
        const char* after;
    };
    // A full throne, for example, gives a hit, drops topright/ruby and becomes throne_half_right.
    // Sitting on that stage changes nothing, so its blow, shout and ruby are null and the stage
    // after is the same one.
    for (const Case& c :
         {Case{"topright/throne_half", "topright/hands:miss", "neighbor:shout2", "topright/ruby",
               "topright/throne_empty"},
          Case{"topright/throne_half_2", "topright/hands:miss", "neighbor:shout2", "topright/ruby_2",
               "topright/throne_empty"},
          Case{"topright/throne_full", "topright/hands:hit", "neighbor:shout2", "topright/ruby",
               "topright/throne_half_right"},
          Case{"topright/throne_half_right", nullptr, nullptr, nullptr, "topright/throne_half_right"}}) {
        SCOPED_TRACE(c.stage);
        ActionFixture f;
        Item* stage = nullptr;
        // Finds the item by the name in the case. A stage added to the table has to be in this
        // list too, or the pointer stays null.
        for (Item* s : {f.throneHalf, f.throneHalf2, f.throneHalfRight, f.throneFull})
            if (s->WorldObjectName() == c.stage) stage = s;
        f.Prepare(f.throneEmpty, stage);
        f.Start();
        // Rubies on the throne keep the wheel turning.
        f.Frames(2);
        EXPECT_TRUE(f.wheelTurning->IsActiveInWorld());
        // The window runs from the lookaround to the whip, the stop after the throne. The whip is
        // not prepared here, so a disabled check can only come from the throne.
        const bool trick =
            f.Trick([&] { return f.Did("neighbor:lookaround"); }, [&] { return f.Did("midright/whip:use"); });
        if (c.blow) {
            EXPECT_TRUE(trick);
            EXPECT_TRUE(MapFixture::InOrder(
                f.Story(), {"neighbor:lookaround", c.blow, c.shout, "topright/hands:repair"}));
            // Wrapping the key in a std::string compares the text; two plain char pointers would
            // compare addresses.
            Item* dropped = std::string(c.rubyKey) == "topright/ruby" ? f.ruby : f.ruby2;
            EXPECT_TRUE(dropped->IsActiveInWorld());
            EXPECT_EQ(dropped->CurrentRoom(), f.Room("topright"));
        } else {
            EXPECT_FALSE(trick);
            EXPECT_TRUE(f.Did("topright/hands:sit"));
            EXPECT_FALSE(f.ruby->IsActiveInWorld());
        }
        Item* now = f.logic->GetItemByName(c.after);
        EXPECT_TRUE(now->IsActiveInWorld());
        // The plain wheel is back only if the throne ended empty. After throne_full it goes on
        // turning, because throne_half_right still holds rubies.
        EXPECT_EQ(f.wheel->IsActiveInWorld(), now == f.throneEmpty);
    }
}

TEST(Action, TheWhipHurtsMoreWithTheSpikesOpen) {
    for (bool spikes : {false, true}) {
        SCOPED_TRACE(spikes ? "spikes open" : "spikes shut");
        ActionFixture f;
        f.Prepare(f.whip, f.whipManip);
        // The spikes are no twin of the whip but an item of their own, so they are put into the
        // world directly beside the prepared whip.
        if (spikes) f.spikesOpen->SetIsActiveInWorld(true);
        f.Start();
        // The cigars come after the whip, so the repair and the change back to the plain whip are
        // done by then.
        ASSERT_TRUE(f.RunUntil([&] { return f.Did("midleft/cigars:use"); }, 30000));
        EXPECT_TRUE(MapFixture::InOrder(
            f.Story(), {spikes ? "midright/whip_manip:crash" : "midright/whip_manip:use",
                        spikes ? "neighbor:shout2_hard" : "neighbor:shout2", "midright/whip_manip:repair"}));
        EXPECT_TRUE(f.whip->IsActiveInWorld());
    }
}

TEST(Action, ThePreparedBenchWakesTheBullWhichRunsHimDownWithTheMotherGoingOn) {
    ActionFixture f;
    f.Prepare(f.bench, f.benchManip);
    f.Start();
    // Goes up by one at each check in which the prepared bench is his parent, so it measures the
    // time he sits in ticks.
    int sat = 0;
    bool motherPaused = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            if (f.neighbor->ParentEntity() == f.benchManip) ++sat;
            // The mother is looked at only while the trick is running, since that is when she must
            // not be paused.
            if (!f.logic->IsGameWonCheckEnabled())
                motherPaused = motherPaused || ActionFixture::BrainOf(f.mother)->IsPaused();
            return f.Did("bottomleft/bullride:use");
        },
        30000));
    // He sits for the bench's time (five seconds at 50 ticks a second), give or take the steps around it.
    EXPECT_NEAR(sat, 250, 15);
    EXPECT_FALSE(motherPaused);
    EXPECT_TRUE(MapFixture::InOrder(f.Story(),
                                    {"midleft/red_bull~wakeup", "midleft/red_bull:crash", "neighbor:shout2",
                                     "midleft/bank_manip:repair", "bottomleft/bullride:use"}));
    EXPECT_TRUE(f.bench->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

TEST(Action, ThePreparedBullRideSpillsTheCoinsOnce) {
    ActionFixture f;
    f.Prepare(f.ride, f.rideManip);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bottomleft/bullride_manip:repair"); }, 30000));
    EXPECT_TRUE(f.coins->IsActiveInWorld());
    EXPECT_TRUE(MapFixture::InOrder(f.Story(), {"bottomleft/bullride_manip:use", "neighbor:shout2"}));
    // The repair can be in the record before the plain ride is back in the world. The second
    // preparation waits for the ride, so that it starts from the normal state.
    ASSERT_TRUE(f.RunUntil([&] { return f.ride->IsActiveInWorld(); }, 100));
    f.Prepare(f.ride, f.rideManip);
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("bottomleft/bullride_manip:repair") == 2; }, 30000));
    // The trick itself has run twice by now, but the coins were already lying there, so their
    // animation must not play again.
    EXPECT_EQ(f.CountOf("bottomleft/coins~appear"), 1);
    EXPECT_TRUE(f.coins->IsActiveInWorld());
}

TEST(Action, AtTheCliffTheDroppingsAndTheBoatEachMakeACrashAndBothAWorseOne) {
    struct Case {
        bool droppings;
        bool boat;
        const char* shout;  // none: no trick
    };
    // Either hazard alone earns the plain shout and both together the hard one. With neither he
    // dives as usual and no trick takes place.
    for (const Case& c : {Case{false, false, nullptr}, Case{true, false, "neighbor:shout2"},
                          Case{false, true, "neighbor:shout2"}, Case{true, true, "neighbor:shout2_hard"}}) {
        SCOPED_TRACE(testing::Message() << "droppings " << c.droppings << ", boat " << c.boat);
        ActionFixture f;
        // The parrot drops its droppings through the helper; the test prepares the parrot for them.
        if (c.droppings) f.Prepare(f.parrot, f.parrotManip);
        if (c.boat) f.boat->SetIsActiveInWorld(true);
        f.Start();
        if (c.droppings) {
            // The helper needs a moment to use the parrot. Waiting here makes sure that the
            // droppings lie at the cliff before he gets there.
            ASSERT_TRUE(f.RunUntil([&] { return f.droppings->IsActiveInWorld(); }, 100));
            EXPECT_TRUE(f.Did("bottomright/parrot_manip:use"));
        }
        // The window opens with his first step at the cliff, whichever of the three it is. Did
        // stays true from then on, so the window lasts until the next round begins.
        const bool trick = f.Trick(
            [&] {
                return f.Did("bottomright/cliff:enter") || f.Did("bottomright/cliff:use") ||
                       f.Did("bottomright/parrot_shit:crash");
            },
            [&] { return f.CountOf("neighbor:lookaround") == 2; });
        EXPECT_EQ(trick, c.shout != nullptr);
        const std::vector<std::string> story = f.Story();
        // Each hazard replaces one step: the droppings take the place of the use of the cliff, the
        // boat that of the use of the water. With the boat alone the order is cliff:use, then
        // boat:crash.
        EXPECT_TRUE(MapFixture::InOrder(
            story, {c.droppings ? "bottomright/parrot_shit:crash" : "bottomright/cliff:use",
                    c.boat ? "bottomright/boat:crash" : "bottomright/water:use"}));
        if (c.shout) {
            EXPECT_TRUE(MapFixture::InOrder(
                story, {c.boat ? "bottomright/boat:crash" : "bottomright/water:use", c.shout}));
        } else {
            EXPECT_FALSE(f.Did("neighbor:shout2"));
        }
        // The crash changes the boat for rent_a_boat, so the boat is gone at the end in all four
        // cases.
        EXPECT_EQ(f.rentABoat->IsActiveInWorld(), c.boat);
        EXPECT_FALSE(f.boat->IsActiveInWorld());
        EXPECT_FALSE(f.droppings->IsActiveInWorld());
        // The prepared parrot is the normal one again, and drops nothing more.
        EXPECT_TRUE(f.parrot->IsActiveInWorld());
        EXPECT_FALSE(f.parrotManip->IsActiveInWorld());
        EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    }
}

TEST(Action, HeTakesOnlyTheCatchAndTheHuntAndTheHuntAlsoInHunterMode) {
    ActionFixture f;
    f.Start();
    f.logic->SetIsHunterModeActive(true);
    auto ask = [&](const char* name) {
        // The script is asked directly and nothing is sent, so his round is not disturbed between
        // the questions.
        return f.NeighborBrain()->GetBrainScript()->MayHandleCommand(
            *f.NeighborBrain(), Logic::TriggerCommand(name, nullptr, Logic::TriggerFlag::Never));
    };
    EXPECT_EQ(ask("run"), Logic::HandleAbleTag::Yes);
    EXPECT_EQ(ask("fight"), Logic::HandleAbleTag::Yes);
    EXPECT_EQ(ask("call"), Logic::HandleAbleTag::No);
    EXPECT_EQ(ask("mirelle_fight"), Logic::HandleAbleTag::No);
    // Marking him as fighting turns the answer to run from yes to no, while hunter mode stays on.
    f.NeighborBrain()->SetIsFighting(true);
    EXPECT_EQ(ask("run"), Logic::HandleAbleTag::No);
}

TEST(Action, TenMinutesOfEveryTrickKeepTheCircuitGoing) {
    ActionFixture f;
    f.Start();
    const std::vector<std::pair<Item*, Item*>> tricks{
        {f.throneEmpty, f.throneFull}, {f.whip, f.whipManip}, {f.cigars, f.cigarsManip},
        {f.bench, f.benchManip},       {f.ride, f.rideManip}, {f.parrot, f.parrotManip}};
    for (int minute = 0; minute < 10; ++minute) {
        // Six pairs over ten minutes: the throne, whip, cigars and bench come up twice, the ride
        // and the parrot once.
        auto [whole, prepared] = tricks[minute % tricks.size()];
        // A pair is skipped while its plain item is away or its twin is still waiting for him. The
        // throne shows why: once struck when full it is left at throne_half_right, and the empty
        // stage does not come back for its second turn.
        if (whole->IsActiveInWorld() && !prepared->IsActiveInWorld()) f.Prepare(whole, prepared);
        // Puts the boat out in minutes 3 and 7.
        if (minute % 4 == 3) f.boat->SetIsActiveInWorld(true);
        f.Frames(MapFixture::Seconds(60));
    }
    // Keeps the count reached so far. One more lookaround after it shows that he is still going
    // round and has not come to a halt late in the run.
    const int rounds = f.CountOf("neighbor:lookaround");
    EXPECT_GE(rounds, 5);
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("neighbor:lookaround") > rounds; }, 30000));
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
