// Clouds: the neighbour's round of platform, shoe cleaner, elephant and statue with their tricks; the
// electrified tap, whose second shock keeps the way back of the first; and the helper's elephant.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/clouds/Clouds.h"

#include "logic/commands/Commands.h"
#include "world/movement/MoveTypes.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Sets the level up in its constructor: five rooms, the characters with the brains under test, and
// the items with the actions those brains may carry out. A test swaps items for their twins with
// Prepare, calls StartLevel, then runs frames until something has happened. It reads the outcome
// from Story, Did and CountOf, where an action is written as its owner and its name, such as
// "altar/statue:take". World flags and the names of brain states complete the checks. State is
// shared only within one fixture, so each run that needs a clean level builds its own.
struct CloudsFixture : MapFixture {
    CloudsFixture() : MapFixture({"altar", "tadj_mahal", "amusement", "elephant", "bazar"}) {
        // The result is dropped because the tests reach him through jasko, which is not declared
        // in this struct but inherited from MapFixture.
        AddCharacter("bazar", "jasko", 9, std::make_shared<Unknown::UnnamedBrain>());
        neighbor = AddCharacter("amusement", "neighbor", 1, std::make_shared<LevelClouds::NeighborBrain>());
        fakir = AddCharacter("amusement", "amusement/fakir", 8, std::make_shared<Unknown::UnnamedBrain>());
        // Both fakirs stand at the same place, and the tests keep one of them in the world at a
        // time: StartLevel takes this one out, and a test that wants the balloon swaps the two.
        fakirBalloon = AddCharacter("amusement", "amusement/fakir_balloon", 8,
                                    std::make_shared<Unknown::UnnamedBrain>());
        helper = AddCharacter("bazar", "helper", 1, std::make_shared<LevelClouds::AuxBrain>());

        platform = AddItem("amusement", "amusement/platform", 4);
        seesaw = AddItem("amusement", "amusement/seesaw", 6);
        // A twin is the same object in another state. A trick puts the twin in place of the whole
        // item, and mending brings the whole one back, which is why the tests look at the active
        // flags of both.
        seesawShovel = AddTwin(seesaw, "amusement/seesaw_shovel");
        cleaner = AddItem("tadj_mahal", "tadj_mahal/shoe_cleaner", 5);
        cleanerBlades = AddTwin(cleaner, "tadj_mahal/shoe_cleaner_blades");
        elephant = AddItem("elephant", "elephant/elephant", 5);
        elephantLine = AddTwin(elephant, "elephant/elephant_line");
        elephantGone = AddTwin(elephant, "elephant/elephant_gone");
        // Unlike the other items the line starts outside the world. It shows up during a round
        // with the elephant trick, or when a test sets it active by hand.
        line = AddItem("elephant", "elephant/line", 7, false);
        tap = AddItem("elephant", "elephant/tap", 2);
        tapElectricity = AddTwin(tap, "elephant/tap_electricity");
        statue = AddItem("altar", "altar/statue", 5);
        statueSnake = AddTwin(statue, "altar/statue_snake");

        // His own actions hang on himself, so the story shows them as "neighbor:shout2" and not
        // under an item.
        for (const char* own : {"lookaround", "shout2", "shout2_high", "freakout1", "freakout2", "freakout3"})
            AddAction(neighbor, own, neighbor);
        for (Actor* f : {fakir, fakirBalloon}) {
            AddAction(f, "play", f);
            AddAction(f, "stop", f);
        }
        AddAction(platform, "enter", neighbor);
        AddAction(platform, "leave", neighbor);
        AddAction(platform, "crash", neighbor);
        // He meets either the whole seesaw or its twin, depending on the trick, so both need the
        // action he performs there. Only the twin can be repaired. The cleaner and the elephant
        // below follow the same pattern.
        for (Item* s : {seesaw, seesawShovel}) AddAction(s, "crash", neighbor);
        AddAction(seesawShovel, "repair", neighbor);
        for (Item* c : {cleaner, cleanerBlades}) AddAction(c, "use", neighbor);
        AddAction(cleanerBlades, "repair", neighbor);
        for (Item* e : {elephant, elephantLine}) AddAction(e, "fool", neighbor);
        AddAction(elephantLine, "repair", neighbor);
        // These belong to the helper, not to the neighbour: it is the helper's brain that brings
        // the elephant back, and the story then shows "elephant/elephant:return".
        AddAction(elephant, "return", helper);
        AddAction(elephantLine, "return", helper);
        for (Item* s : {statue, statueSnake}) AddAction(s, "take", neighbor);
        AddAction(tapElectricity, "electrify", neighbor, 1);
        AddAction(tapElectricity, "repair", neighbor);
    }
    // Callers use the result without a check, so pass only actors that were added with a brain.
    static ActorBrain* BrainOf(Actor* actor) { return actor->GetNode().GetComponent<ActorBrain>(); }
    ActorBrain* NeighborBrain() const { return BrainOf(neighbor); }
    // Starts the level with the plain fakir alone. The balloon fakir is removed after Start, so a
    // test that wants him must add him after this call; added earlier, he would be taken out again
    // here.
    void StartLevel() {
        Start();
        logic->RemoveEntityFromWorld(fakirBalloon);
        Frames(1);
    }

    // None of these pointers has an initialiser. A new member must be assigned in the constructor
    // before a test reads it.
    Actor *neighbor, *fakir, *fakirBalloon, *helper;
    Item *platform, *seesaw, *seesawShovel, *cleaner, *cleanerBlades, *elephant, *elephantLine, *elephantGone,
        *line, *tap, *tapElectricity, *statue, *statueSnake;
};

// Runs one round twice, each time on a fresh fixture: first with nothing prepared, then with all
// four tricks in place before the level starts.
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
        // This swap has to follow StartLevel, which removes the balloon fakir.
        if (prepared) {
            f.logic->RemoveEntityFromWorld(f.fakir);
            f.logic->AddEntityToWorld(f.fakirBalloon, nullptr, -1, "");
        }
        // Either twin of the statue ends the round, so one condition serves both runs. The limit
        // is counted in the same unit that Frames takes.
        ASSERT_TRUE(
            f.RunUntil([&] { return f.Did("altar/statue:take") || f.Did("altar/statue_snake:take"); }, 20000))
            << ::testing::PrintToString(f.Story()) << f.StateOf(f.NeighborBrain());
        // The condition above stops at the take itself. These extra frames let him shout about the
        // snake and let the whole statue return, both of which are checked below.
        f.Frames(50);
        // Fifteen steps with the tricks, seven without. A mended trick reads as action, shout,
        // repair, for example the cleaner's blades: use, shout2, repair. The statue has no repair
        // step, yet it must be whole again afterwards.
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
        // True in both runs. In the prepared one the test itself removed this fakir, so the level
        // must have brought him back during the round.
        EXPECT_EQ(f.fakir->IsActiveInWorld(), true);
        // The line was outside the world at the start of both runs, so only the elephant trick can
        // have put it there.
        EXPECT_EQ(f.line->IsActiveInWorld(), prepared);
        // The check is off while a trick runs. Finding it on shows that the last trick was closed
        // properly.
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    }
}

TEST(Clouds, ASecondShockFromTheTapKeepsTheWayBackOfTheFirst) {
    CloudsFixture f;
    f.StartLevel();
    // He must be on his way to the cleaner before the shocks come, because that is the way back
    // they have to preserve.
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "GoToShoeCleanerState"; }, 20000));
    f.Prepare(f.tap, f.tapElectricity);
    // Two shocks arrive before the first has run: the second must not take the shock for the way back.
    f.Trigger(f.NeighborBrain(), "electrify");
    // No frame runs between the two triggers, so the second one arrives while the first is still
    // waiting.
    f.Trigger(f.NeighborBrain(), "electrify");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("elephant/tap_electricity:repair"); }, 3000));
    // Using the cleaner is the proof: he returned to the state he was in before the first shock,
    // not to a shock state.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("tadj_mahal/shoe_cleaner:use"); }, 3000))
        << f.StateOf(f.NeighborBrain());
    EXPECT_TRUE(f.tap->IsActiveInWorld());
    EXPECT_FALSE(f.tapElectricity->IsActiveInWorld());
    // Without an electrified tap a shock sends him straight back.
    f.Trigger(f.NeighborBrain(), "electrify");
    // Looking around is what follows the cleaner in the round, so he has picked up his work again.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("neighbor:lookaround"); }, 3000));
    // Three shocks were sent in all, but the tap was repaired once: the doubled shock led to one
    // repair, and the last one found no electrified tap.
    EXPECT_EQ(f.CountOf("elephant/tap_electricity:repair"), 1);
}

TEST(Clouds, TheGoneElephantReturnsOnceThePlayerLooksAwayAndTheLineGoesWithIt) {
    CloudsFixture f;
    f.Prepare(f.elephant, f.elephantGone);
    // The line starts outside the world, so it is put in by hand to give the level something to
    // remove.
    f.line->SetIsActiveInWorld(true);
    // The player stands in the elephant's room from the start, which holds back the return.
    f.jasko->SetCurrentRoom(f.Room("elephant"), false, false);
    f.StartLevel();
    f.Frames(5);
    // The line goes at once, even with the player watching; only the elephant waits for him to
    // leave.
    EXPECT_FALSE(f.line->IsActiveInWorld());
    EXPECT_TRUE(f.elephantGone->IsActiveInWorld());
    f.jasko->SetCurrentRoom(f.Room("bazar"), false, false);
    // The limit is short on purpose: the return must follow soon after the player has changed
    // rooms.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("elephant/elephant:return"); }, 100));
    EXPECT_TRUE(f.elephant->IsActiveInWorld());
    EXPECT_FALSE(f.elephantGone->IsActiveInWorld());
}

}  // namespace
}  // namespace Brakk::Game::Testing

namespace Brakk::Game::Testing {
namespace {

// The whole bazaar: the mother, her pet and what the errand needs besides the round.
struct BazaarFixture : CloudsFixture {
    // The base constructor has already run, so the neighbour exists and can be named as the actor
    // or the target of the actions added here.
    BazaarFixture() {
        mother = AddCharacter("bazar", "mother", 5, std::make_shared<LevelClouds::MotherBrain>());
        fifi = AddCharacter("bazar", "fifi", 2, std::make_shared<LevelClouds::FifiBrain>());
        dressingRoom = AddItem("bazar", "bazar/dressing_room", 8);
        // The pet's place has three pictures: the primary one, the secondary one shown until he
        // has put her right, and the empty place while she is away.
        fifi1 = AddItem("bazar", "bazar/fifi_primary", 4);
        fifi2 = AddTwin(fifi1, "bazar/fifi_secondary");
        fifiGone = AddTwin(fifi1, "bazar/fifi_gone");
        rake1 = AddItem("bazar", "bazar/rake_primary", 3);
        rake2 = AddTwin(rake1, "bazar/rake_secondary");
        rakeGround = AddTwin(rake1, "bazar/rake_ground");
        // Beyond the rake, so that he does not pass the blades on his way to it.
        blades = AddItem("bazar", "bazar/blades", 6);
        hideout = AddItem("bazar", "bazar/hideout", 1);
        shop = AddItem("bazar", "bazar/shop", 7);
        snake = AddItem("altar", "bazar/snake", 8);
        AddAnims(snake, {"hide", "unhide"});
        AddAnchor(fifiGone, "fifi", 0.5f);

        AddAction(dressingRoom, "enter", mother);
        AddAction(dressingRoom, "leave", mother);
        // The last two arguments send a command on: her call gives the neighbour "call", and her
        // order gives him "order". These two commands drive his part of the errand.
        AddAction(mother, "callneighbor", mother, 0.2f, "call", neighbor);
        AddAction(mother, "order_left", mother, 0.2f, "order", neighbor);
        AddAnims(mother, {"wait"});
        AddAction(fifi, "take3", neighbor);
        AddAction(fifi2, "put", neighbor);
        AddAction(fifi2, "repair", neighbor);
        AddAnims(fifi2, {"inv"});
        AddAction(rakeGround, "crash", neighbor);
        AddAction(rakeGround, "repair", neighbor);
        // CloudsFixture gives him neither animations nor a speed for carrying the pet. The names
        // are taken from MoveAnimNames, so they follow the real list.
        for (auto& anim : MoveAnimNames::GetAnimNames(MoveType::CarryFifi)) AddAnims(neighbor, {anim});
        neighbor->GetNode().GetComponent<Logic::Testing::StillMovement>()->speeds.emplace(
            MoveType::CarryFifi, MoveSpeed("CarryFifi", {2.5f, 1}, {0, 0}, 50, 0.5f));
        AddAnims(neighbor, {"ms0"});
    }
    // Takes the running pet out once the level has started. She belongs in the world only between
    // "create_fifi" and the moment he picks her up.
    void StartBazaar() {
        StartLevel();
        logic->RemoveEntityFromWorld(fifi);
        Frames(1);
    }

    Actor *mother, *fifi;
    Item *dressingRoom, *fifi1, *fifi2, *fifiGone, *rake1, *rake2, *rakeGround, *blades, *hideout, *shop,
        *snake;
};

TEST(Clouds, TenMinutesOfEveryTrickKeepTheRoundAndTheMothersErrandGoing) {
    BazaarFixture f;
    f.userData.autoTrickCam = true;
    f.AddFocusAnchors();
    f.StartBazaar();
    // The player keeps out of sight throughout.
    f.jasko->SetIsHidden(true);
    ActorBrain* helper = CloudsFixture::BrainOf(f.helper);
    // Each minute the player prepares one thing while the neighbour is away from it.
    const std::vector<std::pair<Item*, Item*>> tricks{
        {f.seesaw, f.seesawShovel},  {f.cleaner, f.cleanerBlades}, {f.elephant, f.elephantLine},
        {f.statue, f.statueSnake},   {f.fifi1, f.fifiGone},        {f.tap, f.tapElectricity},
        {f.rake1, f.rakeGround},     {f.elephant, f.elephantGone}, {f.fifi1, f.fifiGone},
        {f.cleaner, f.cleanerBlades}};
    // The index runs straight into the table, so the bound and its ten entries must change
    // together.
    for (int minute = 0; minute < 10; ++minute) {
        // The pair is copied, so whole can be pointed at another picture below without touching
        // the table.
        auto [whole, prepared] = tricks[minute];
        // The pet and the rake show their second pictures while the other is out of place.
        if (whole == f.fifi1 && f.fifi2->IsActiveInWorld()) whole = f.fifi2;
        if (whole == f.rake1 && f.rake2->IsActiveInWorld()) whole = f.rake2;
        ASSERT_TRUE(f.RunUntil([&] { return f.neighbor->CurrentRoom() != whole->CurrentRoom(); }, 6000));
        // If an earlier trick is still open the swap is skipped, and the minute simply passes
        // without a new one.
        if (whole->IsActiveInWorld() && !prepared->IsActiveInWorld()) {
            f.Prepare(whole, prepared);
            // The pet runs off to its hideout, as the level's trigger lets it.
            if (prepared == f.fifiGone) f.Trigger(helper, "create_fifi");
            // The tap is no stop on his round, so swapping it alone would go unnoticed. The shock
            // is what sends him there.
            if (prepared == f.tapElectricity) f.Trigger(f.NeighborBrain(), "electrify");
        }
        if (minute == 2) {
            f.logic->RemoveEntityFromWorld(f.fakir);
            f.logic->AddEntityToWorld(f.fakirBalloon, nullptr, -1, "");
        }
        f.Frames(MapFixture::Seconds(60));
    }
    // This counts looks, not full rounds. The first test shows two of them on the way to the
    // statue, so eight looks may be as few as four rounds.
    const int rounds = f.CountOf("neighbor:lookaround");
    EXPECT_GE(rounds, 8);
    // The pet is sent off in the fifth and the ninth minute, and both times he must have fetched
    // her.
    EXPECT_GE(f.CountOf("fifi:take3"), 2);
    EXPECT_TRUE(f.Did("bazar/rake_ground:crash"));
    EXPECT_TRUE(f.Did("elephant/tap_electricity:repair"));
    // One more look after the last trick shows that he is not stuck in some state.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("neighbor:lookaround") > rounds; }, 20000))
        << f.StateOf(f.NeighborBrain()) << " " << f.StateOf(CloudsFixture::BrainOf(f.mother));
    EXPECT_TRUE(f.fifi1->IsActiveInWorld());
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

// The errand on its own: with the pet gone and the rake on the ground, the mother's call sends him over
// the rake first; she orders him off only once he stands at the blades, and when he has brought the pet
// back both go back to what they did.
TEST(Clouds, CalledForThePetHeFallsForTheRakeFirstAndIsOrderedOnlyAtTheBlades) {
    BazaarFixture f;
    f.StartBazaar();
    ActorBrain* mother = CloudsFixture::BrainOf(f.mother);
    // The player is elsewhere, so the pet runs straight to its hideout.
    f.jasko->SetCurrentRoom(f.Room("tadj_mahal"), false, false);
    f.Prepare(f.fifi1, f.fifiGone);
    // The rake has to lie on the ground before the pet runs off, so that it is already in his way
    // when the mother calls.
    f.Prepare(f.rake1, f.rakeGround);
    f.Trigger(CloudsFixture::BrainOf(f.helper), "create_fifi");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("mother:callneighbor"); }, MapFixture::Seconds(60)))
        << f.StateOf(mother);
    EXPECT_TRUE(f.fifi->IsActiveInWorld());

    // Until he stands at the blades she waits; when she orders he is there, over the rake, which shows its
    // second picture while the pet is away.
    ASSERT_TRUE(
        f.RunUntil([&] { return f.StateOf(mother) == "WaitForFifiReturnState"; }, MapFixture::Seconds(60)))
        << f.StateOf(f.NeighborBrain()) << " " << f.StateOf(mother);
    // The blades were added at 6 and the rake at 3, so this tolerance cannot mistake one for the
    // other.
    EXPECT_NEAR(f.neighbor->Position().x, f.blades->Position().x, 0.1f);
    EXPECT_TRUE(MapFixture::InOrder(
        f.Story(), {"mother:callneighbor", "bazar/rake_ground:crash", "bazar/rake_ground:repair"}))
        << ::testing::PrintToString(f.Story());
    EXPECT_TRUE(f.rake2->IsActiveInWorld());
    EXPECT_FALSE(f.rakeGround->IsActiveInWorld());

    ASSERT_TRUE(f.RunUntil([&] { return f.fifi1->IsActiveInWorld(); }, MapFixture::Seconds(60)))
        << f.StateOf(f.NeighborBrain());
    // The order comes after the rake is mended and before he takes the pet, which ties the
    // mother's wait to his arrival at the blades.
    EXPECT_TRUE(MapFixture::InOrder(
        f.Story(), {"mother:callneighbor", "bazar/rake_ground:repair", "mother:order_left", "fifi:take3",
                    "bazar/fifi_secondary:put", "bazar/fifi_secondary:repair"}))
        << ::testing::PrintToString(f.Story());
    // With the primary picture back, the running pet and the other two pictures must all be gone,
    // or she would be seen twice.
    EXPECT_FALSE(f.fifi->IsActiveInWorld());
    EXPECT_FALSE(f.fifiGone->IsActiveInWorld());
    EXPECT_FALSE(f.fifi2->IsActiveInWorld());
    // She goes back to the dressing room, he to his round.
    ASSERT_TRUE(
        f.RunUntil([&] { return f.StateOf(mother) == "GoToDressingRoomState"; }, MapFixture::Seconds(5)));
    // Counted first, so that looks from before the errand cannot satisfy the wait below.
    const int rounds = f.CountOf("neighbor:lookaround");
    ASSERT_TRUE(
        f.RunUntil([&] { return f.CountOf("neighbor:lookaround") > rounds; }, MapFixture::Seconds(120)))
        << f.StateOf(f.NeighborBrain());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
