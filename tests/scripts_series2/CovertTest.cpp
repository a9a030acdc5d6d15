// Covert: the neighbour's round of mat, rake, sea and bridge; his wait in the sea, unseen and unheard,
// until Mirelle has carried a toy offshore and the kid brings it back; the shark's trick around his
// look; the crayfish mat, the rake on the ground and in the weed, the damaged bridge with and without
// the eel; and Mirelle, who waits for a locked toy and goes back to her mat without one.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/covert/Covert.h"

#include "logic/commands/Commands.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Builds four rooms around two brains, the neighbour's and Mirelle's; the kid has no script of his
// own here and acts through actions played on him and the toys. The two brains are tied together
// by a command: the neighbour's use of his mat sends Mirelle "kid_cry", she carries a toy out, and
// the toy offshore ends his wait in the sea. Tests prepare twins, start the level and compare the
// story with the expected steps. Short-lived facts are caught by flags set inside the RunUntil
// condition.
struct CovertFixture : MapFixture {
    CovertFixture() : MapFixture({"pond", "beachright", "beachleft", "shop"}) {
        AddCharacter("shop", "jasko", 9, std::make_shared<Unknown::UnnamedBrain>());
        neighbor = AddCharacter("beachright", "neighbor", 1, std::make_shared<LevelCovert::NeighborBrain>());
        mirelle = AddCharacter("beachleft", "mirelle", 2, std::make_shared<LevelCovert::MirelleBrain>());
        kid = AddCharacter("beachleft", "kid", 8, std::make_shared<Unknown::UnnamedBrain>());

        // The mat has four pictures from two independent facts: whether he is on it, and whether
        // the crayfish is in it. Prepare swaps the two free ones, and his actions belong to the
        // two guarded ones.
        mat = AddItem("beachright", "beachright/mat_hn", 3);
        matGuarded = AddTwin(mat, "beachright/mat_hn_guarded");
        matCrayfish = AddTwin(mat, "beachright/mat_hn_manip");
        matCrayfishGuarded = AddTwin(mat, "beachright/mat_hn_guarded_manip");
        ocean = AddItem("beachright", "beachright/theocean", 8);
        oceanShark = AddTwin(ocean, "beachright/theocean_shark");
        // The toys at sea are items of their own in another room, not twins of the toys on the
        // beach. They start outside the world and appear when Mirelle has carried one out.
        subOffshore = AddItem("beachright", "sub", 9, false);
        sharkOffshore = AddItem("beachright", "shark", 9, false);
        rake = AddItem("pond", "pond/rake", 4);
        rakeGround = AddTwin(rake, "pond/rake_ground");
        rakeWeed = AddTwin(rake, "pond/rake_ground_weed");
        bridge = AddItem("pond", "pond/bridge", 7);
        bridgeDamaged = AddTwin(bridge, "pond/bridge_damaged");
        // The eel is no twin of anything. It is a second condition, which changes what happens on
        // the damaged bridge while it is in the world.
        eel = AddItem("pond", "pond/pond_eel", 5, false);
        herMat = AddItem("beachleft", "beachleft/mat_mirelle", 3);
        herMatGuarded = AddTwin(herMat, "beachleft/mat_mirelle_guarded");
        sub = AddItem("beachleft", "beachleft/sub", 6);
        subGuarded = AddTwin(sub, "beachleft/sub_guarded");
        shark = AddTwin(sub, "beachleft/shark");
        sharkGuarded = AddTwin(sub, "beachleft/shark_guarded");

        for (const char* own : {"shout2", "shout2_hard", "freakout1", "freakout2", "freakout3"})
            AddAction(neighbor, own, neighbor);
        AddAnims(neighbor, {"waitsea", "seesub", "seeshark"}, 1);
        // His beer at the mat makes the kid cry for Mirelle.
        for (Item* m : {matGuarded, matCrayfishGuarded}) {
            // Both guarded mats send the cry, so Mirelle sets out whether or not the crayfish
            // trick is in place.
            AddAction(m, "use", neighbor, 0.2f, "kid_cry", mirelle);
            AddAction(m, "enter", neighbor);
            AddAction(m, "leave", neighbor);
        }
        AddAction(matCrayfishGuarded, "repair", neighbor);
        for (Item* o : {ocean, oceanShark}) {
            AddAction(o, "enter", neighbor);
            AddAction(o, "leave", neighbor);
        }
        // On bare ground the rake is merely used and he stays silent; in the weed it makes him
        // crash and shout. Both end in a repair.
        AddAction(rakeGround, "use", neighbor);
        AddAction(rakeWeed, "crash", neighbor);
        for (Item* r : {rakeGround, rakeWeed}) AddAction(r, "repair", neighbor);
        AddAction(bridge, "look", neighbor);
        for (const char* a : {"crash", "electrify", "leave", "repair"}) AddAction(bridgeDamaged, a, neighbor);
        AddAction(herMatGuarded, "wakeup", mirelle);
        AddAction(herMatGuarded, "enter", mirelle);
        AddAction(herMatGuarded, "leave", mirelle);
        // She takes a toy through its guarded twin, so a take appears in the story as
        // "beachleft/sub_guarded:take".
        AddAction(subGuarded, "take", mirelle);
        AddAction(sharkGuarded, "take", mirelle);
        AddAction(subOffshore, "dive", kid);
        AddAction(sharkOffshore, "dive", kid);
        // Only the sub can be run ashore. Whichever toy went out, it is the sub that comes back.
        AddAction(sub, "run_ashore", kid);
        AddAnims(sub, {"inv"});
        AddAction(kid, "cry", kid);
    }
    static ActorBrain* BrainOf(Actor* actor) { return actor->GetNode().GetComponent<ActorBrain>(); }
    ActorBrain* NeighborBrain() const { return BrainOf(neighbor); }
    ActorBrain* MirelleBrain() const { return BrainOf(mirelle); }
    // His own steps, without Mirelle's and the kid's.
    std::vector<std::string> NeighborStory() const {
        std::vector<std::string> story = Story();
        // The toys on the beach fall under "beachleft/", while "sub:" and "shark:" are the ones
        // offshore. For example, "shark:dive" is dropped and "pond/bridge:look" stays.
        std::erase_if(story, [](const std::string& s) {
            return s.starts_with("beachleft/") || s.starts_with("kid:") || s.starts_with("sub:") ||
                   s.starts_with("shark:");
        });
        return story;
    }
    // Used as the message of failed waits, to show where both brains stood.
    std::string States() const { return StateOf(NeighborBrain()) + " / " + StateOf(MirelleBrain()); }

    Actor *neighbor, *mirelle, *kid;
    Item *mat, *matGuarded, *matCrayfish, *matCrayfishGuarded, *ocean, *oceanShark, *subOffshore,
        *sharkOffshore, *rake, *rakeGround, *rakeWeed, *bridge, *bridgeDamaged, *eel, *herMat, *herMatGuarded,
        *sub, *subGuarded, *shark, *sharkGuarded;
};

TEST(Covert, TheRoundGoesMatRakeSeaBridgeWhileMirelleTakesTheSubOutAndTheKidBringsItBack) {
    CovertFixture f;
    f.Start();
    // Both flags are latched: the condition is evaluated again and again, and a moment seen once
    // must still count when the run is over.
    bool hiddenAtSea = false;
    bool trick = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // Hidden, ignored by the noise manager and with a toy offshore must all hold at the
            // same moment. Seeing them one after another would not prove the wait in the sea.
            hiddenAtSea = hiddenAtSea || (f.neighbor->IsHidden() && f.neighbor->IgnoreInNoiseManager() &&
                                          f.subOffshore->IsActiveInWorld());
            trick = trick || !f.logic->IsGameWonCheckEnabled();
            // The second use of the mat closes a full lap, so rake, sea and bridge all lie between
            // the two.
            return f.CountOf("beachright/mat_hn_guarded:use") >= 2;
        },
        20000))
        << f.States() << ::testing::PrintToString(f.Story());
    EXPECT_TRUE(MapFixture::InOrder(
        f.Story(), {"beachright/mat_hn_guarded:use", "kid:cry", "beachleft/mat_mirelle_guarded:wakeup",
                    "beachleft/sub_guarded:take", "sub:dive", "beachleft/sub:run_ashore", "pond/bridge:look",
                    "beachright/mat_hn_guarded:use"}))
        << ::testing::PrintToString(f.Story());
    EXPECT_TRUE(hiddenAtSea);
    // An undisturbed lap must never switch the game-won check off, because that would count it as
    // a trick.
    EXPECT_FALSE(trick);
    EXPECT_FALSE(f.Did("neighbor:shout2"));
    // Both flags have to be undone when he leaves the water, or he would stay unseen for the rest
    // of the level.
    EXPECT_FALSE(f.neighbor->IsHidden());
    EXPECT_FALSE(f.neighbor->IgnoreInNoiseManager());
    // The toy is back on the beach, Mirelle back on her mat.
    EXPECT_TRUE(f.sub->IsActiveInWorld());
    EXPECT_FALSE(f.subOffshore->IsActiveInWorld());
    EXPECT_EQ(f.mirelle->ParentEntity(), f.herMatGuarded);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Covert, WithNoToyOffshoreHeSwimsUnseenUntilOneFloatsThereAndMirelleGoesBackWithoutOne) {
    CovertFixture f;
    // With no toy on the beach before the start, Mirelle has nothing to carry out, and his wait
    // has no natural end.
    f.sub->SetIsActiveInWorld(false);
    f.Start();
    // The state alone is not enough, since it also covers his walk to the water. The animation
    // shows that he is in it.
    ASSERT_TRUE(f.RunUntil(
        [&] {
            return f.StateOf(f.NeighborBrain()) == "GoToWaterState" &&
                   f.neighbor->CurrentAnimName() == "waitsea";
        },
        6000))
        << f.States();
    // Long enough for a wait that ends by itself to be noticed; state and flags must be unchanged
    // afterwards.
    f.Frames(MapFixture::Seconds(20));
    EXPECT_EQ(f.StateOf(f.NeighborBrain()), "GoToWaterState");
    EXPECT_TRUE(f.neighbor->IsHidden());
    EXPECT_TRUE(f.neighbor->IgnoreInNoiseManager());
    // The cry found no toy on the beach: she lies down again.
    EXPECT_TRUE(f.Did("kid:cry"));
    EXPECT_FALSE(f.Did("beachleft/sub_guarded:take"));
    EXPECT_EQ(f.mirelle->ParentEntity(), f.herMatGuarded);
    // The test stands in for Mirelle and puts the toy offshore. That alone must release him.
    f.logic->AddEntityToWorld(f.subOffshore, nullptr, -1, "");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("pond/bridge:look"); }, 6000)) << f.States();
    // The toy was taken off the beach before the start, so its presence shows that the kid has
    // brought it ashore.
    EXPECT_TRUE(f.sub->IsActiveInWorld());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Covert, TheSharkOffshoreIsATrickAroundHisLookAndTheKidComesAshoreWithTheSub) {
    CovertFixture f;
    f.Prepare(f.sub, f.shark);
    f.Start();
    bool sharkInTheSea = false;
    bool trickWhileLooking = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // The disabled check counts only while the shark shows in the sea, so another trick on
            // the lap could not make this pass.
            if (f.oceanShark->IsActiveInWorld()) {
                sharkInTheSea = true;
                trickWhileLooking = trickWhileLooking || !f.logic->IsGameWonCheckEnabled();
            }
            // The bridge follows the sea in his round, so the shark's trick is over when he looks
            // at it.
            return f.Did("pond/bridge:look");
        },
        20000))
        << f.States() << ::testing::PrintToString(f.Story());
    EXPECT_TRUE(MapFixture::InOrder(
        f.Story(), {"beachleft/shark_guarded:take", "shark:dive", "neighbor:shout2", "pond/bridge:look"}))
        << ::testing::PrintToString(f.Story());
    EXPECT_TRUE(sharkInTheSea);
    EXPECT_TRUE(trickWhileLooking);
    // The check is on again, and the sea shows its plain picture: the trick opened at his look has
    // been closed.
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_TRUE(f.ocean->IsActiveInWorld());
    EXPECT_FALSE(f.oceanShark->IsActiveInWorld());
    // The shark is gone for good: the kid brought the sub ashore.
    EXPECT_TRUE(f.sub->IsActiveInWorld());
    EXPECT_FALSE(f.shark->IsActiveInWorld());
    EXPECT_FALSE(f.sharkOffshore->IsActiveInWorld());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

// One case for each trick on his own round. Each one checks the steps, the one shout or none, the
// end of the trick and the mending.
TEST(Covert, TheCrayfishMatTheRakesAndTheDamagedBridgeAreTricksThatHeMends) {
    struct Case {
        const char* name;
        // Pointers to members, because the table is built before any fixture exists. Each case
        // applies them to its own fixture, as in f.*c.whole.
        Item* CovertFixture::*whole;
        Item* CovertFixture::*prepared;
        bool eel;
        std::vector<std::string> steps;
        const char* shout;  // the shout of the trick, none for a silent one
    };
    const std::vector<Case> cases{
        {"crayfish mat",
         &CovertFixture::mat,
         &CovertFixture::matCrayfish,
         false,
         {"beachright/mat_hn_guarded_manip:use", "neighbor:shout2", "beachright/mat_hn_guarded_manip:repair"},
         "neighbor:shout2"},
        {"rake on the ground",
         &CovertFixture::rake,
         &CovertFixture::rakeGround,
         false,
         {"pond/rake_ground:use", "pond/rake_ground:repair"},
         nullptr},
        {"rake in the weed",
         &CovertFixture::rake,
         &CovertFixture::rakeWeed,
         false,
         {"pond/rake_ground_weed:crash", "neighbor:shout2", "pond/rake_ground_weed:repair"},
         "neighbor:shout2"},
        {"damaged bridge",
         &CovertFixture::bridge,
         &CovertFixture::bridgeDamaged,
         false,
         {"pond/bridge_damaged:crash", "neighbor:shout2", "pond/bridge_damaged:repair"},
         "neighbor:shout2"},
        {"damaged bridge with the eel",
         &CovertFixture::bridge,
         &CovertFixture::bridgeDamaged,
         true,
         {"pond/bridge_damaged:crash", "pond/bridge_damaged:electrify", "neighbor:shout2_hard",
          "pond/bridge_damaged:repair"},
         "neighbor:shout2_hard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CovertFixture f;
        f.Prepare(f.*c.whole, f.*c.prepared);
        // The eel is switched on by hand, since Prepare deals only with an item and its twin.
        if (c.eel) f.eel->SetIsActiveInWorld(true);
        f.Start();
        bool trick = false;
        ASSERT_TRUE(f.RunUntil(
            [&] {
                trick = trick || !f.logic->IsGameWonCheckEnabled();
                // Only the plain guarded mat is counted. In the crayfish case his first use is
                // "mat_hn_guarded_manip:use", so one plain use already lies in the second lap. The
                // other tricks come after a plain first use and need two.
                return f.CountOf("beachright/mat_hn_guarded:use") >= (c.whole == &CovertFixture::mat ? 1 : 2);
            },
            20000))
            << f.States() << ::testing::PrintToString(f.Story());
        EXPECT_TRUE(MapFixture::Contains(f.NeighborStory(), c.steps))
            << ::testing::PrintToString(f.NeighborStory());
        // He has to leave the damaged bridge once in both bridge cases, with or without the eel;
        // the other cases never put him on it.
        EXPECT_EQ(f.CountOf("pond/bridge_damaged:leave"), c.whole == &CovertFixture::bridge ? 1 : 0);
        EXPECT_TRUE(trick);
        // The two shouts are added up, so a wrong extra one is noticed as well. The eel case, for
        // example, must give no shout2 and one shout2_hard, and the rake on the ground gives none
        // of either.
        EXPECT_EQ(f.CountOf("neighbor:shout2") + f.CountOf("neighbor:shout2_hard"), c.shout ? 1 : 0);
        if (c.shout) {
            EXPECT_EQ(f.CountOf(c.shout), 1);
        }
        // The parentheses are needed, because the arrow binds more tightly than the
        // pointer-to-member operator.
        EXPECT_FALSE((f.*c.prepared)->IsActiveInWorld());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Covert, MirelleWaitsWhileTheToyIsLockedAndTakesItOnceItIsFree) {
    CovertFixture f;
    f.Start();
    // Locked right after the start, well before the cry sends Mirelle to the toy.
    f.sub->SetIsLocked(true);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kid:cry"); }, 3000)) << f.States();
    // Ten seconds in which she must neither take the toy nor give up and return to her mat.
    f.Frames(MapFixture::Seconds(10));
    EXPECT_EQ(f.StateOf(f.MirelleBrain()), "GoToSubState");
    EXPECT_FALSE(f.Did("beachleft/sub_guarded:take"));
    EXPECT_TRUE(f.sub->IsActiveInWorld());
    f.sub->SetIsLocked(false);
    // The short limit shows that she was already waiting at the toy and takes it soon after it is
    // free.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("beachleft/sub_guarded:take"); }, 200)) << f.States();
    // After the take she must end up on her mat again, as in an ordinary round.
    ASSERT_TRUE(f.RunUntil([&] { return f.mirelle->ParentEntity() == f.herMatGuarded; }, 3000));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing

namespace Brakk::Game::Testing {
namespace {

TEST(Covert, TenMinutesOfEveryTrickKeepTheRoundAndTheToyGoing) {
    CovertFixture f;
    f.userData.autoTrickCam = true;
    f.AddFocusAnchors();
    f.Start();
    // The player keeps out of sight throughout.
    f.jasko->SetIsHidden(true);
    // Each minute the player prepares one thing while the neighbour is away from it.
    const std::vector<std::pair<Item*, Item*>> tricks{
        {f.mat, f.matCrayfish}, {f.rake, f.rakeGround}, {f.sub, f.shark}, {f.bridge, f.bridgeDamaged},
        {f.rake, f.rakeWeed},   {f.mat, f.matCrayfish}, {f.sub, f.shark}, {f.bridge, f.bridgeDamaged},
        {f.rake, f.rakeGround}, {f.mat, f.matCrayfish}};
    for (int minute = 0; minute < 10; ++minute) {
        auto [whole, prepared] = tricks[minute];
        // Nothing is swapped in a room where he is, so no item changes under his hands.
        ASSERT_TRUE(f.RunUntil([&] { return f.neighbor->CurrentRoom() != whole->CurrentRoom(); }, 6000));
        // Toys are swapped only while they lie on the beach, and Mirelle is not at them.
        const bool free = whole != f.sub || f.StateOf(f.MirelleBrain()) == "GoToMirelleMatState";
        // Should the toy be out at sea or an earlier trick still be open, this minute adds nothing
        // new.
        if (free && whole->IsActiveInWorld() && !prepared->IsActiveInWorld()) f.Prepare(whole, prepared);
        // The bridge is damaged in the fourth and the eighth minute. Adding the eel in the sixth
        // lets the first of them run without it.
        if (minute == 5) f.eel->SetIsActiveInWorld(true);
        f.Frames(MapFixture::Seconds(60));
    }
    // A lap shows either a look at the whole bridge or a crash on the damaged one, so both
    // together count the laps.
    const int rounds = f.CountOf("pond/bridge:look") + f.CountOf("pond/bridge_damaged:crash");
    EXPECT_GE(rounds, 8);
    // The shark is offered twice, but a swap is skipped when Mirelle is busy with the toys, so a
    // single dive is required.
    EXPECT_GE(f.CountOf("shark:dive"), 1);
    EXPECT_GE(f.CountOf("sub:dive"), 4);
    // One more lap after the last trick shows that the round still runs.
    ASSERT_TRUE(f.RunUntil(
        [&] { return f.CountOf("pond/bridge:look") + f.CountOf("pond/bridge_damaged:crash") > rounds; },
        20000))
        << f.States();
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
