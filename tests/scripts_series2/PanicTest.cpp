// Panic: the neighbour's round of shower, bouquet, door, pistol and hatch; the bucket at Mirelle's shower
// and the prepared bouquet (her beatings), the prepared pistol (the mother's), the hatches, the captain's
// crash that frees the wheel and the prepared wheel that ends the level; the mother's answers, the
// captain's shout and the parakeet's flights; and the punishers, who finish a beating before anything else.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/panic/Panic.h"

#include "logic/commands/Commands.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Puts the Panic brains of the neighbour, Mirelle, the mother, the captain and the parakeet into
// five rooms; jasko gets an UnnamedBrain, and the tests place him with SetCurrentRoom. A test
// builds the fixture, usually swaps items with Prepare, calls Start and then reads what was
// recorded as "item:action". The member pointers have no initialisers, so a new one must be
// assigned in this constructor before a test reads it.
struct PanicFixture : MapFixture {
    PanicFixture() : MapFixture({"topleft", "topright", "bridge", "bottomleft", "bottomright"}) {
        AddCharacter("bottomright", "jasko", 9, std::make_shared<Unknown::UnnamedBrain>());
        neighbor = AddCharacter("bottomleft", "neighbor", 2, std::make_shared<LevelPanic::NeighborBrain>());
        mirelle = AddCharacter("topleft", "mirelle", 2, std::make_shared<LevelPanic::MirelleBrain>());
        mother = AddCharacter("topright", "mother", 4, std::make_shared<LevelPanic::MotherBrain>());
        captain = AddCharacter("bridge", "captain", 5, std::make_shared<LevelPanic::CaptainBrain>());
        parakeet =
            AddCharacter("topleft", "topleft/parakeet", 7, std::make_shared<LevelPanic::ParakeetBrain>());

        // The bouquet has two twins for two later conditions: Prepare swaps bouquetManip in as the
        // trick, and bouquetEmpty is what the beating test expects to find once the trick has been
        // used.
        bouquet = AddItem("topleft", "topleft/bouquet", 3);
        bouquetManip = AddTwin(bouquet, "topleft/bouquet_manip");
        bouquetEmpty = AddTwin(bouquet, "topleft/bouquet_empty");
        pillar = AddItem("topleft", "topleft/pillar", 8);
        deadParrot = AddItem("topleft", "topleft/parakeet_dead", 7, false);
        door = AddItem("topright", "topright/door_closed", 8);
        deckChair = AddItem("topright", "topright/deckchair", 4);
        // The wheel with the captain at it is the base item here, so the level starts with him
        // steering. The free wheel comes into the world after his crash, and only then is there a
        // plain wheel that a test can swap for steeringManip.
        steeringCaptain = AddItem("bridge", "bridge/steering_captain", 5);
        steering = AddTwin(steeringCaptain, "bridge/steering");
        steeringManip = AddTwin(steeringCaptain, "bridge/steering_manip");
        grog = AddItem("bridge", "bridge/grog", 3);
        grogManip = AddTwin(grog, "bridge/grog_manip");
        grogGuarded = AddTwin(grog, "bridge/grog_guarded");
        glass = AddItem("bridge", "bridge/glass", 8);
        glassClean = AddTwin(glass, "bridge/glass_clean");
        shower = AddItem("bottomleft", "bottomleft/shipshower", 3);
        showerGuarded = AddTwin(shower, "bottomleft/shipshower_guarded");
        // The bucket and the mop start out of the world. A test either switches the bucket on
        // itself or waits until Mirelle brings both in on her first shower.
        bucket = AddItem("bottomleft", "bottomleft/washbucket", 4, false);
        bucketManip = AddTwin(bucket, "bottomleft/washbucket_manip");
        mop = AddItem("bottomleft", "bottomleft/mop", 5, false);
        pistol = AddItem("bottomleft", "bottomleft/pistol", 8);
        pistolManip = AddTwin(pistol, "bottomleft/pistol_manip");
        // This pistol starts out of the world, and the room given here is not where it turns up:
        // the prepared pistol test expects it in "topright", beside the mother's chair.
        pistolGround = AddItem("bottomleft", "bottomleft/pistol_ground", 6, false);
        // One hatch is four items, because it can be open or closed and each of these plain or
        // prepared. The hatch test goes through them in the order open, prepared open, closed,
        // prepared closed.
        hatchOpen = AddItem("bottomright", "bottomright/hatch_open", 3);
        hatchClosed = AddTwin(hatchOpen, "bottomright/hatch_closed");
        hatchOpenManip = AddTwin(hatchOpen, "bottomright/hatch_open_manip");
        hatchClosedManip = AddTwin(hatchOpen, "bottomright/hatch_closed_manip");
        fish = AddItem("bottomright", "bottomright/fish", 4, false);
        reling = AddItem("bottomright", "bottomright/reling", 7);
        AddAnchor(deckChair, "neighbor", 2);
        // Mirelle steps out of the shower beside him, not where he stands.
        for (Item* s : {shower, showerGuarded}) AddAnchor(s, "mirelle_out", 1.5f);
        AddAnchor(pistolGround, "neighbor", 1);

        // Here the neighbour is both the target and the one who acts, so these are recorded under
        // his own name, for example "neighbor:shout2".
        for (const char* own : {"lookaround", "shout2", "shout2_hard", "freakout1", "freakout2", "freakout3"})
            AddAction(neighbor, own, neighbor);
        AddAnims(neighbor, {"wait"});
        AddAction(shower, "use", neighbor);
        AddAction(showerGuarded, "use", neighbor);
        // The trailing arguments are a command and the character who gets it. This crash therefore
        // tells mirelle "crash", which links his accident in the shower to her beating; without it
        // she would not learn of it.
        AddAction(showerGuarded, "crash", neighbor, 0.2f, "crash", mirelle);
        for (Item* s : {shower, showerGuarded}) {
            AddAction(s, "enter", mirelle);
            AddAction(s, "leave", mirelle);
        }
        AddAction(showerGuarded, "bucket", mirelle);
        AddAction(showerGuarded, "mop", mirelle);
        for (Item* i : {bucket, bucketManip, mop}) AddAnims(i, {"disappear", "appear"});
        AddAction(bouquet, "use", neighbor);
        AddAction(bouquetManip, "use", neighbor, 0.2f, "crash", mirelle);
        AddAnims(mirelle, {"flowers", "ms2"});
        AddAction(mirelle, "wait", mirelle);
        // In both beatings the neighbour is the target and also gets the closing command. Either
        // one is recorded as "neighbor:fight", so that entry alone does not tell who beat him; the
        // tests know it from the trick they prepared.
        AddAction(neighbor, "fight", mirelle, 1, "mirelle_fight", neighbor);
        AddAction(neighbor, "fight", mother, 1, "mother_fight", neighbor);
        AddAction(door, "use", neighbor);
        for (Item* w : {steering, steeringManip, steeringCaptain}) AddAction(w, "use", neighbor);
        AddAction(steeringCaptain, "sleep", captain, 2);
        AddAction(steeringCaptain, "use", captain);
        AddAction(steeringCaptain, "crash", captain);
        AddAction(steeringCaptain, "shout", captain);
        for (Item* g : {grog, grogManip, grogGuarded}) AddAnims(g, {"drink", "disappear"});
        AddAction(pistol, "use", neighbor);
        AddAction(pistolManip, "use", neighbor);
        AddAction(pistolManip, "give", neighbor);
        AddAction(pistolGround, "use", neighbor);
        AddAnims(pistolGround, {"appear"});
        AddAction(deckChair, "enter", mother);
        AddAction(deckChair, "leave", mother);
        // The mother is both the one who acts and the one who is told "crash", so the shot at her
        // chair reaches her own brain as a command.
        AddAction(deckChair, "die", mother, 0.2f, "crash", mother);
        AddAnims(deckChair, {"awake", "sleep"});
        AddAction(reling, "use", mother);
        AddAction(hatchOpen, "use", neighbor);
        AddAction(hatchClosed, "use", neighbor);
        // Only the prepared open hatch has a "close" action, as that trick leaves the hatch closed
        // behind him. The prepared closed one is just used and left.
        for (const char* a : {"use", "leave", "close"}) AddAction(hatchOpenManip, a, neighbor);
        for (const char* a : {"use", "leave"}) AddAction(hatchClosedManip, a, neighbor);
        AddAnims(fish, {"appear"});
        AddAction(glass, "use", parakeet);
        AddAction(glassClean, "use", parakeet);
        AddAction(pillar, "return", parakeet);
        // Animations of these three items are recorded as "item~animation". NeighborStory does not
        // filter such entries out, so watching an item that animates in the plain round would
        // break the exact comparison in the first test.
        WatchAnims(bucket);
        WatchAnims(pistolGround);
        WatchAnims(fish);
    }
    // Static and general, so that tests can also reach the captain's and the parakeet's brains,
    // which have no accessor of their own here.
    static ActorBrain* BrainOf(Actor* actor) { return actor->GetNode().GetComponent<ActorBrain>(); }
    ActorBrain* NeighborBrain() const { return BrainOf(neighbor); }
    ActorBrain* MotherBrain() const { return BrainOf(mother); }
    ActorBrain* MirelleBrain() const { return BrainOf(mirelle); }
    // The neighbour's own story, without the other characters' steps.
    std::vector<std::string> NeighborStory(std::size_t from = 0) const {
        std::vector<std::string> story = Story(from);
        // Entries carry the item and the action but not who acted, so the filter can go by text
        // alone. It drops "bottomleft/shipshower_guarded:bucket" and keeps
        // "bottomleft/washbucket~disappear". It also drops the neighbour's own
        // "bridge/steering_captain:use", so tests must look for that one with Did.
        std::erase_if(story, [](const std::string& s) {
            return s.find("steering_captain:") != std::string::npos || s.ends_with(":return") ||
                   s.starts_with("bridge/glass") || s.starts_with("bottomright/reling") ||
                   s.ends_with(":bucket") || s.ends_with(":mop");
        });
        return story;
    }

    // The tests keep using these pointers after an item has left the world, for instance to ask a
    // swapped-out item IsActiveInWorld.
    Actor *neighbor, *mirelle, *mother, *captain, *parakeet;
    Item *bouquet, *bouquetManip, *bouquetEmpty, *pillar, *deadParrot, *door, *deckChair, *steeringCaptain,
        *steering, *steeringManip, *grog, *grogManip, *grogGuarded, *glass, *glassClean, *shower,
        *showerGuarded, *bucket, *bucketManip, *mop, *pistol, *pistolManip, *pistolGround, *hatchOpen,
        *hatchClosed, *hatchOpenManip, *hatchClosedManip, *fish, *reling;
};

// Runs to the second shower so that the list closes the circle: five stops and the first one
// again. The comparison is exact, so an extra stop or a repeated one fails it, which InOrder would
// let through.
TEST(Panic, TheRoundWithNothingPreparedGoesShowerBouquetDoorPistolHatch) {
    PanicFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("bottomleft/shipshower:use") == 2; }));
    EXPECT_EQ(f.NeighborStory(),
              (std::vector<std::string>{"bottomleft/shipshower:use", "topleft/bouquet:use",
                                        "topright/door_closed:use", "bottomleft/pistol:use",
                                        "bottomright/hatch_open:use", "bottomleft/shipshower:use"}));
    // Nobody has touched the bouquet, so Mirelle has had no reason to leave her idle state.
    EXPECT_EQ(f.StateOf(f.MirelleBrain()), "DoNothingState");
    // The tests read a disabled game-won check as the sign that a trick is running. True at this
    // point means that the plain round left no trick open.
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Panic, AtTheGuardedShowerTheBucketVanishesAroundHisPeekAndOnlyThePreparedOneIsATrick) {
    for (bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "prepared bucket" : "plain bucket");
        PanicFixture f;
        // The guarded shower is swapped in by hand, so this test does not need the bouquet beating
        // that otherwise leads to it.
        f.Prepare(f.shower, f.showerGuarded);
        f.bucket->SetIsActiveInWorld(true);
        if (prepared) f.Prepare(f.bucket, f.bucketManip);
        f.Start();
        bool trickWhilePeeking = false;
        // The trick is over again by the time he reaches the bouquet, so asking after the run
        // would miss it. The flag is sampled inside the condition, from his look around until the
        // bouquet, and once set it stays set.
        ASSERT_TRUE(f.RunUntil([&] {
            if (f.Did("neighbor:lookaround") && !f.Did("topleft/bouquet:use"))
                trickWhilePeeking = trickWhilePeeking || !f.logic->IsGameWonCheckEnabled();
            return f.Did("topleft/bouquet:use");
        }));
        EXPECT_EQ(trickWhilePeeking, prepared);
        if (prepared) {
            EXPECT_TRUE(MapFixture::InOrder(f.NeighborStory(),
                                            {"neighbor:lookaround", "bottomleft/shipshower_guarded:crash",
                                             "neighbor:fight", "neighbor:shout2", "topleft/bouquet:use"}))
                << ::testing::PrintToString(f.NeighborStory());
            // After the trick the plain bucket is back and the prepared one is gone, so the same
            // pair can be prepared again in a later round.
            EXPECT_TRUE(f.bucket->IsActiveInWorld());
            EXPECT_FALSE(f.bucketManip->IsActiveInWorld());
        } else {
            EXPECT_TRUE(MapFixture::InOrder(
                f.NeighborStory(),
                {"neighbor:lookaround", "bottomleft/shipshower_guarded:use", "topleft/bouquet:use"}))
                << ::testing::PrintToString(f.NeighborStory());
            // This reads the full story for the watched plain bucket. The prepared bucket is not
            // watched, so the other branch has no such entry to look for.
            EXPECT_TRUE(MapFixture::InOrder(f.Story(), {"bottomleft/washbucket~disappear"}))
                << ::testing::PrintToString(f.Story());
            EXPECT_FALSE(f.Did("neighbor:fight"));
        }
        // Holds for both cases: whether or not he was beaten, he must be active again, or the
        // round would stop here.
        EXPECT_FALSE(f.NeighborBrain()->IsInactive());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    }
}

TEST(Panic, AfterTheBouquetBeatingHeGoesOnAtTheDoorAndMirelleShowersFromThenOn) {
    PanicFixture f;
    f.Prepare(f.bouquet, f.bouquetManip);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("topright/door_closed:use"); }));
    EXPECT_TRUE(MapFixture::InOrder(f.NeighborStory(), {"topleft/bouquet_manip:use", "neighbor:fight",
                                                        "neighbor:shout2", "topright/door_closed:use"}))
        << ::testing::PrintToString(f.NeighborStory());
    EXPECT_TRUE(f.bouquetEmpty->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    // She brings the bucket and the mop in once, on her first shower, and stays in the guarded shower.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bottomleft/shipshower_guarded:mop"); }));
    // Being inside an item shows as having it as ParentEntity. The plain shower is out of the
    // world from now on, so his next visits go to the guarded one.
    EXPECT_EQ(f.mirelle->ParentEntity(), f.showerGuarded);
    EXPECT_TRUE(f.bucket->IsActiveInWorld());
    EXPECT_TRUE(f.mop->IsActiveInWorld());
    EXPECT_FALSE(f.shower->IsActiveInWorld());
    // The empty bouquet is passed on the next round.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("topright/door_closed:use") == 2; }));
    // He has been at the door twice, yet the prepared bouquet was used once and the plain one not
    // at all, so the second round went past the empty vase without stopping.
    EXPECT_EQ(f.CountOf("topleft/bouquet_manip:use"), 1);
    EXPECT_EQ(f.CountOf("topleft/bouquet:use"), 0);
    EXPECT_EQ(f.CountOf("bottomleft/shipshower_guarded:bucket"), 1);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Panic, ThePreparedPistolWakesTheMotherWhoBeatsHimAndHeBringsThePistolBack) {
    PanicFixture f;
    f.Prepare(f.pistol, f.pistolManip);
    f.Start();
    bool motherPaused = false;
    // Starts true and is combined with "and", so a single sample that finds him active between the
    // shot and the beating makes it false for good. motherPaused works the other way round: it
    // starts false and one bad sample sets it.
    bool inactiveUntilBeaten = true;
    // He picks the pistol up again before the run ends, so its room has to be noted while it still
    // lies there.
    LevelRoom* pistolLanded = nullptr;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // The mother is sampled only while the trick is running. A pause in that time would
            // keep her from getting up to beat him.
            if (!f.logic->IsGameWonCheckEnabled()) motherPaused = motherPaused || f.MotherBrain()->IsPaused();
            if (f.pistolGround->IsActiveInWorld()) pistolLanded = f.pistolGround->CurrentRoom();
            if (f.Did("bottomleft/pistol_manip:use") && !f.Did("neighbor:fight"))
                inactiveUntilBeaten = inactiveUntilBeaten && f.NeighborBrain()->IsInactive();
            return f.Did("bottomleft/pistol_manip:give");
        },
        20000));
    EXPECT_FALSE(motherPaused);
    EXPECT_TRUE(inactiveUntilBeaten);
    EXPECT_TRUE(MapFixture::InOrder(
        f.NeighborStory(),
        {"bottomleft/pistol_ground~appear", "bottomleft/pistol_manip:use", "neighbor:fight",
         "neighbor:shout2", "bottomleft/pistol_ground:use", "bottomleft/pistol_manip:give"}))
        << ::testing::PrintToString(f.NeighborStory());
    EXPECT_TRUE(f.Did("topright/deckchair:die"));
    EXPECT_EQ(pistolLanded, f.Room("topright"));
    EXPECT_FALSE(f.pistolGround->IsActiveInWorld());
    // The run above stops as soon as "give" is recorded, and the plain pistol may come back
    // slightly later, so it gets a short wait of its own.
    ASSERT_TRUE(f.RunUntil([&] { return f.pistol->IsActiveInWorld(); }, 50));
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.StateOf(f.MotherBrain()), "SleepInDeckChairState");
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Panic, WhileTheMotherSleepsHeWaitsAtThePistol) {
    PanicFixture f;
    f.Start();
    // "standup" is the command that sends her to sleep, and her being hidden is the sign that she
    // sleeps. Waiting for that first makes sure that he arrives at the pistol after she has dozed
    // off.
    f.Trigger(f.MotherBrain(), "standup");
    ASSERT_TRUE(f.RunUntil([&] { return f.mother->IsHidden(); }));
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "UsePistolState"; }));
    // That something does not happen can be shown only by letting time pass: after twenty seconds
    // he must still be in the same state with the pistol unused.
    f.Frames(MapFixture::Seconds(20));
    EXPECT_EQ(f.StateOf(f.NeighborBrain()), "UsePistolState");
    EXPECT_FALSE(f.Did("bottomleft/pistol:use"));
}

// Caught, Jasko comes back on the fore deck, by the deck chair: while he stays there his mother glares
// at him, out of her chair, and the neighbour waits at the pistol; the round goes on once he has gone.
TEST(Panic, WhileTheMotherGlaresAtThePlayerHeWaitsAtThePistolUntilThePlayerHasGone) {
    PanicFixture f;
    f.Start();
    // She has to be lying in her chair before the player arrives, so that the chase starts from
    // there and the later wait for the chair really means that she has come back.
    ASSERT_TRUE(f.RunUntil([&] { return f.mother->ParentEntity() == f.deckChair; }));
    f.jasko->SetCurrentRoom(f.Room("topright"), false, false);
    // SetCurrentRoom only places jasko, so the test sends her the "run" command itself and names
    // him as the one to chase.
    f.Trigger(f.MotherBrain(), "run", f.jasko);
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.MotherBrain()) == "KillJaskoState"; }, 50));
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "UsePistolState"; }));
    f.Frames(MapFixture::Seconds(60));
    EXPECT_EQ(f.StateOf(f.NeighborBrain()), "UsePistolState");
    EXPECT_FALSE(f.Did("bottomleft/pistol:use"));
    f.jasko->SetCurrentRoom(f.Room("bottomright"), false, false);
    // The two waits are in order: first she is back in her chair, and then he may use the pistol.
    ASSERT_TRUE(f.RunUntil([&] { return f.mother->ParentEntity() == f.deckChair; }));
    EXPECT_TRUE(f.RunUntil([&] { return f.Did("bottomleft/pistol:use"); }));
}

TEST(Panic, TheHatchesAreTricksAndTheClosedOneIsPassedForGood) {
    PanicFixture f;
    f.Prepare(f.hatchOpen, f.hatchOpenManip);
    f.Start();
    // The second shower marks one full round, so he has come past the prepared open hatch once.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("bottomleft/shipshower:use") == 2; }));
    EXPECT_TRUE(MapFixture::InOrder(
        f.NeighborStory(),
        {"bottomright/hatch_open_manip:use", "bottomright/hatch_open_manip:close", "neighbor:shout2"}))
        << ::testing::PrintToString(f.NeighborStory());
    EXPECT_TRUE(f.hatchClosed->IsActiveInWorld());

    // This pair can be prepared only now, because the first trick is what brought the closed hatch
    // into the world.
    f.Prepare(f.hatchClosed, f.hatchClosedManip);
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("bottomleft/shipshower:use") == 3; }));
    EXPECT_TRUE(MapFixture::InOrder(
        f.NeighborStory(),
        {"bottomright/fish~appear", "bottomright/hatch_closed_manip:use", "neighbor:shout2_hard"}))
        << ::testing::PrintToString(f.NeighborStory());
    EXPECT_TRUE(f.fish->IsActiveInWorld());
    // The count is kept and compared later. The shower count then goes from 3 to 5, which is two
    // more rounds past the hatch, and the number of uses must not have grown.
    const int hatchUses = f.CountOf("bottomright/hatch_closed_manip:use");
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("bottomleft/shipshower:use") == 5; }, 20000));
    EXPECT_EQ(f.CountOf("bottomright/hatch_closed_manip:use"), hatchUses);
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

TEST(Panic, ThePreparedGrogFreesTheWheelAndOnlyThePreparedWheelEndsTheLevel) {
    PanicFixture f;
    f.Start();
    // Taking the door out of the world stands for opening it: his way then leads on to the bridge.
    f.logic->RemoveEntityFromWorld(f.door);
    // The door is open but the captain still steers: the neighbour only uses his wheel.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bridge/steering_captain:use"); }));
    // Waiting until he is at the pistol puts the bridge behind him, so the check below covers his
    // whole visit to the captain's wheel and not just its start.
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "UsePistolState"; }));
    EXPECT_FALSE(f.screens.levelEnd.has_value());

    f.Prepare(f.grog, f.grogManip);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bridge/steering_captain:crash"); }, 20000));
    ASSERT_TRUE(f.RunUntil([&] { return !f.grogManip->IsActiveInWorld(); }));
    EXPECT_TRUE(f.steering->IsActiveInWorld());
    EXPECT_FALSE(f.steeringCaptain->IsActiveInWorld());
    // The captain is out of the game after his crash. If he went on with his round, he would want
    // back the wheel that has just become free.
    EXPECT_EQ(f.StateOf(PanicFixture::BrainOf(f.captain)), "DoNothingState");

    f.Prepare(f.steering, f.steeringManip);
    ASSERT_TRUE(f.RunUntil([&] { return f.screens.levelEnd.has_value(); }, 20000));
    // levelEnd is empty until the level ends. The wait above asks only whether it is set; this
    // looks at the value inside.
    EXPECT_TRUE(*f.screens.levelEnd);
    EXPECT_TRUE(MapFixture::InOrder(f.NeighborStory(), {"bridge/steering_manip:use", "neighbor:shout2_hard"}))
        << ::testing::PrintToString(f.NeighborStory());
}

TEST(Panic, APunisherOnHerWayToBeatHimLetsOtherCommandsWait) {
    // Mirelle, sent to the pillar by "flowers", and the mother, sent to sleep by "standup", on their way to
    // the beating: without it he would stay inactive for ever.
    struct Case {
        const char* name;
        // Chooses all that differs between the cases: true prepares the pistol and follows the
        // mother, false prepares the bouquet and follows Mirelle.
        bool mother;
        const char* command;
    };
    for (const Case& c : {Case{"Mirelle", false, "flowers"}, Case{"the mother", true, "standup"}}) {
        SCOPED_TRACE(c.name);
        PanicFixture f;
        if (c.mother) {
            f.Prepare(f.pistol, f.pistolManip);
        } else {
            f.Prepare(f.bouquet, f.bouquetManip);
        }
        f.Start();
        ActorBrain* punisher = c.mother ? f.MotherBrain() : f.MirelleBrain();
        // The command has to arrive in the gap between her setting out and the first blow, so it
        // is sent as soon as she enters this state.
        ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(punisher) == "HurtNeighborState"; }));
        f.Trigger(punisher, c.command);
        ASSERT_TRUE(f.RunUntil([&] { return f.Did("neighbor:fight"); }));
        ASSERT_TRUE(f.RunUntil([&] { return !f.NeighborBrain()->IsInactive(); }));
        // The waiting command is taken once the beating is over.
        const char* after = c.mother ? "SleepInDeckChairState" : "GoToParrotState";
        ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(punisher) == after; }));
        ASSERT_TRUE(f.RunUntil([&] { return f.Did("neighbor:shout2"); }));
        EXPECT_TRUE(f.RunUntil([&] { return f.logic->IsGameWonCheckEnabled(); }, 50));
    }
}

TEST(Panic, TheMotherChasesThePlayerOnceAtATimeAndKeepsOtherCommandsQueued) {
    PanicFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.mother->ParentEntity() == f.deckChair; }));
    auto* script = f.MotherBrain()->GetBrainScript();
    // Puts the question to her script directly instead of sending a command through Trigger, so
    // the test sees the answer itself: Later means that the command is to be kept, not refused.
    auto ask = [&](const char* name) {
        return script->MayHandleCommand(*f.MotherBrain(),
                                        Logic::TriggerCommand(name, nullptr, Logic::TriggerFlag::Never));
    };
    EXPECT_EQ(ask("other"), Logic::HandleAbleTag::Later);
    f.jasko->SetCurrentRoom(f.Room("topright"), false, false);
    f.Trigger(f.MotherBrain(), "run", f.jasko);
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.MotherBrain()) == "KillJaskoState"; }, 50));
    // A second "run" during the chase is put off as well, so one chase cannot start on top of
    // another.
    EXPECT_EQ(ask("run"), Logic::HandleAbleTag::Later);
    f.jasko->SetCurrentRoom(f.Room("bottomright"), false, false);
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.MotherBrain()) == "LieAwakeState"; }, 50));
}

TEST(Panic, TheCaptainWakesOnAShoutAndWaitsForALockedGrog) {
    PanicFixture f;
    f.Start();
    ActorBrain* captain = PanicFixture::BrainOf(f.captain);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bridge/steering_captain:sleep"); }));
    f.Trigger(captain, "shout");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bridge/steering_captain:shout"); }, 30));
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bridge/steering_captain:use"); }, 100));
    // Still one sleep: the shout woke him and he went on to drink, without dozing off again first.
    EXPECT_EQ(f.CountOf("bridge/steering_captain:sleep"), 1);
    // The grog must be back in the world before it is locked, so that the captain finds it there
    // but cannot take it.
    ASSERT_TRUE(f.RunUntil([&] { return f.grog->IsActiveInWorld(); }, 50));

    f.grog->SetIsLocked(true);
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(captain) == "DrinkGrogState"; }));
    f.Frames(MapFixture::Seconds(5));
    // His drinking is recorded at the wheel as "use". Five seconds in front of the locked grog
    // must leave that count at 1; unlocking it lets it rise to 2.
    EXPECT_EQ(f.CountOf("bridge/steering_captain:use"), 1);
    f.grog->SetIsLocked(false);
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("bridge/steering_captain:use") == 2; }, 100));
}

TEST(Panic, TheParakeetFliesOncePerVisitAndDiesAtTheCleanGlass) {
    PanicFixture f;
    f.Start();
    ActorBrain* parakeet = PanicFixture::BrainOf(f.parakeet);
    // The neighbour comes into its room for the bouquet.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("topleft/bouquet:use"); }));
    // The flight starts when the neighbour comes in, before he uses the bouquet, and by then there
    // must have been exactly one.
    EXPECT_EQ(f.CountOf("bridge/glass:use"), 1);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("topleft/pillar:return"); }));
    // The bird is back on its pillar only after the neighbour has left, so a single visit cannot
    // send it off twice.
    EXPECT_NE(f.neighbor->CurrentRoom(), f.Room("topleft"));

    f.Prepare(f.glass, f.glassClean);
    // The player's coming into the room sets the parakeet off too, so the test need not wait for
    // the neighbour's next round.
    f.jasko->SetCurrentRoom(f.Room("topleft"), false, false);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bridge/glass_clean:use"); }, 100));
    ASSERT_TRUE(f.RunUntil([&] { return f.deadParrot->IsActiveInWorld(); }, 100));
    EXPECT_FALSE(f.parakeet->IsActiveInWorld());
    // The count for the ordinary glass has not moved, so the last flight went to the clean one.
    EXPECT_EQ(f.CountOf("bridge/glass:use"), 1);
    (void)parakeet;
}

TEST(Panic, TenMinutesOfEveryTrickBeforeTheWheelKeepTheRoundGoing) {
    PanicFixture f;
    f.Start();
    // Without this the bucket would be missing until Mirelle brings it on her first shower, and
    // its turn in the list could be skipped.
    f.bucket->SetIsActiveInWorld(true);
    const std::vector<std::pair<Item*, Item*>> tricks{{f.bouquet, f.bouquetManip},
                                                      {f.pistol, f.pistolManip},
                                                      {f.hatchOpen, f.hatchOpenManip},
                                                      {f.bucket, f.bucketManip}};
    for (int minute = 0; minute < 10; ++minute) {
        // The four tricks take turns: minute 0 is the bouquet, 1 the pistol, 2 the open hatch, 3
        // the bucket, and minute 4 is the bouquet again. A turn is skipped if the plain item is
        // gone or its twin is still waiting, as with the bouquet once it is empty.
        auto [whole, prepared] = tricks[minute % tricks.size()];
        if (whole->IsActiveInWorld() && !prepared->IsActiveInWorld()) f.Prepare(whole, prepared);
        f.Frames(MapFixture::Seconds(60));
    }
    EXPECT_GE(f.CountOf("neighbor:fight"), 3);
    // A visit to the shower can be recorded in three ways, depending on whether it is guarded and
    // the bucket prepared. The sum counts visits whatever stage the tricks have reached, and one
    // more visit shows that he is not stuck.
    const int showers = f.CountOf("bottomleft/shipshower:use") +
                        f.CountOf("bottomleft/shipshower_guarded:use") +
                        f.CountOf("bottomleft/shipshower_guarded:crash");
    ASSERT_TRUE(f.RunUntil(
        [&] {
            return f.CountOf("bottomleft/shipshower:use") + f.CountOf("bottomleft/shipshower_guarded:use") +
                       f.CountOf("bottomleft/shipshower_guarded:crash") >
                   showers;
        },
        30000));
    EXPECT_FALSE(f.screens.levelEnd.has_value());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
