// Darling: the neighbour's round of diving board, bar, elephant, Mirelle's mat, the kid and his own mat,
// with the mother who swims only while he is away; the spring board into the mother's chair or into the
// awning; whiskey and the bucket at the bar; the crayfish shell and Mirelle's beating, which no other
// command of hers cuts short; the crayfish castle, with the hedgehog mat the castle breaks and Mirelle
// lifts him off; the hedgehog mat on its own; and the kid's tongue.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/darling/Darling.h"

#include "logic/commands/Commands.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Builds four rooms with five scripted characters who influence each other through commands sent
// by actions: a beating, a cry or a crash on one side starts a state on the other. The neighbour's
// lap leads through all four rooms, and the prepared twins decide which variant of each stop he
// plays. Tests start the level and wait with Run rather than with RunUntil, because Run also plays
// the lift of the ruined castle. They then compare the story, the world flags and the state names
// with what the lap should leave behind.
struct DarlingFixture : MapFixture {
    DarlingFixture() : MapFixture({"beachleft", "beachright", "pool", "bar"}) {
        AddCharacter("bar", "jasko", 9, std::make_shared<Unknown::UnnamedBrain>());
        neighbor = AddCharacter("pool", "neighbor", 1, std::make_shared<LevelDarling::NeighborBrain>());
        mother = AddCharacter("bar", "mother", 8, std::make_shared<LevelDarling::MotherBrain>());
        mirelle = AddCharacter("beachright", "mirelle", 6, std::make_shared<LevelDarling::MirelleBrain>());
        kid = AddCharacter("beachleft", "kid", 5, std::make_shared<LevelDarling::KidBrain>());
        keeper = AddCharacter("bar", "bar/keeper", 5, std::make_shared<LevelDarling::BarKeeperBrain>());
        AddAnchor(kid, "neighbor", -2);
        AddAnchor(keeper, "neighbor", -2);

        board = AddItem("pool", "pool/divingboard", 3);
        boardSpring = AddTwin(board, "pool/divingboard_spring");
        // Lies in the world only after a jump from the spring board that ends at the awning pole;
        // a jump into the mother's chair leaves none behind.
        spring = AddItem("pool", "pool/spring", 2, false);
        pool = AddItem("pool", "pool/pool", 5);
        chair = AddItem("pool", "pool/deckchair", 7);
        // She gets out on the far side from where he lands.
        AddAnchor(chair, "mother_out", 1.5f);
        awning = AddItem("pool", "pool/awning", 8);
        // The awning has three states, and they decide where the spring board throws him: closed,
        // he lands in the mother's chair; open or already a bare pole, he crashes at the pole.
        awningClosed = AddTwin(awning, "pool/awning_closed");
        awningPole = AddTwin(awning, "pool/awning_pole");
        handle = AddItem("pool", "pool/awning_handle", 8, false);
        elephant = AddItem("bar", "bar/elefant", 3);
        // The water is what makes the elephant spit at him. Afterwards the empty bucket is shown
        // in its place.
        bucketWater = AddItem("bar", "bar/bucket_water", 2, false);
        bucketEmpty = AddTwin(bucketWater, "bar/bucket_empty");
        // The guarded bucket turns into the one at the bar when the keeper has drunk the whiskey,
        // which makes it the visible sign of his being drunk.
        bucketGuarded = AddItem("bar", "bar/bucket_guarded", 6);
        bucketBar = AddTwin(bucketGuarded, "bar/bucket_bar");
        whiskey = AddItem("bar", "bar/bar_whiskey", 7, false);
        herMat = AddItem("beachright", "beachright/mat", 6);
        herMatGuarded = AddTwin(herMat, "beachright/mat_guarded");
        AddAnchor(herMat, "neighbor", -2);
        shell = AddItem("beachright", "beachright/shell", 4);
        shellCrayfish = AddTwin(shell, "beachright/shell_crayfish");
        castle = AddItem("beachleft", "beachleft/sandcastle", 6);
        castleCrayfish = AddTwin(castle, "beachleft/sandcastle_crayfish");
        // The ruin is final: it stays in place after Mirelle has lifted him off, and from then on
        // he no longer stops at the kid.
        castleDestroyed = AddTwin(castle, "beachleft/sandcastle_destroyed");
        bill = AddItem("beachleft", "beachleft/bill", 2);
        mat = AddItem("beachleft", "beachleft/mat", 8);
        matHedgehog = AddTwin(mat, "beachleft/mat_hedgehog");
        // Shown while he sleeps there, so the tests use its active flag as the sign that he has
        // reached the end of his lap.
        matGuarded = AddTwin(mat, "beachleft/mat_guarded");
        AddAnchor(mat, "neighbor", 1);
        AddAnchor(matGuarded, "neighbor", 1);

        for (const char* own :
             {"lookaround", "hurt_low", "shout2", "shout2_hard", "freakout1", "freakout2", "freakout3"})
            AddAction(neighbor, own, neighbor);
        AddAnims(neighbor, {"wait", "inv", "ms1", "fear"});
        for (Item* b : {board, boardSpring}) AddAction(b, "dive", neighbor);
        AddAction(boardSpring, "repair", neighbor);
        // The pool is used by two characters, the neighbour and the mother, so each of them needs
        // an enter and a leave of their own.
        for (const char* a : {"enter", "leave"}) {
            AddAction(pool, a, neighbor);
            AddAction(bill, a, neighbor);
            AddAction(matGuarded, a, neighbor);
            AddAction(chair, a, mother);
            AddAction(pool, a, mother);
        }
        // Catapulted into her chair, he wakes her to the beating.
        AddAction(chair, "enter", neighbor, 0.2f, "crash", mother);
        AddAction(chair, "leave", neighbor);
        AddAction(awningPole, "crash", neighbor);
        AddAnims(awningPole, {"nohandle", "handle"});
        AddAnims(handle, {"inv", "fall"});
        AddAnims(chair, {"crash", "awake"});
        // Two orders for one stop: the plain one, and the one he uses while whiskey is on the bar.
        AddAction(keeper, "order_drink", neighbor);
        AddAction(keeper, "order_drink_drunken", neighbor);
        AddAction(keeper, "drink", keeper);
        // The first is the harmless ending at the elephant. The other two belong together and
        // follow each other when there is water in the bucket.
        for (const char* a : {"spit_at_elefant", "spit_at_neighbor_1", "spit_at_neighbor_2"})
            AddAction(elephant, a, neighbor);
        AddAnims(bucketWater, {"hide"});
        AddAction(herMatGuarded, "shell", neighbor);
        // The crayfish pinches Mirelle, who beats him.
        AddAction(herMatGuarded, "shell_crayfish", neighbor, 0.2f, "crayfish", mirelle);
        AddAnims(herMat, {"shell", "shell_crayfish", "sun"});
        AddAnims(herMatGuarded, {"sun"});
        AddAction(herMatGuarded, "wakeup", mirelle);
        AddAction(herMatGuarded, "leave", mirelle);
        // Both beatings hang on the neighbour, so the story shows "neighbor:fight" whoever beats
        // him. The command sent along is what tells his brain which of the two it was.
        AddAction(neighbor, "fight", mirelle, 1, "mirelle_fight", neighbor);
        AddAction(neighbor, "fight", mother, 1, "mother_fight", neighbor);
        // Three endings of the same stop: plain castle, castle with crayfish, and castle with
        // crayfish while the hedgehog is in his mat.
        AddAction(kid, "splash", neighbor);
        AddAction(kid, "splash_crayfish", neighbor);
        // The broken castle makes the kid cry for Mirelle.
        AddAction(kid, "splash_crayfish_hedgehog", neighbor, 0.2f, "kid_cry", mirelle);
        AddAction(kid, "tongue", kid);
        AddAnims(kid, {"weep"});
        AddAnims(castleCrayfish, {"n_foot"});
        // The lift exists twice, as an animation here and as Mirelle's action below. Run joins the
        // two.
        AddAnims(castleDestroyed, {"n_lift"}, 1);
        AddAction(castleDestroyed, "fall", neighbor);
        AddAction(castleDestroyed, "n_lift", mirelle);
        AddAction(matHedgehog, "laydown", neighbor);
        AddAction(matHedgehog, "repair", neighbor);
        // Animations of watched things enter the story too, written with a tilde, as in
        // "pool/awning_handle~fall".
        WatchAnims(handle);
        WatchAnims(chair);
    }
    static ActorBrain* BrainOf(Actor* actor) { return actor->GetNode().GetComponent<ActorBrain>(); }
    ActorBrain* NeighborBrain() const { return BrainOf(neighbor); }
    ActorBrain* MirelleBrain() const { return BrainOf(mirelle); }
    // Runs the level; Mirelle's lift of the ruined castle plays its animation, as the level's action does.
    bool Run(const std::function<bool()>& done, int limit = 30000) {
        return RunUntil(
            [&] {
                // Compares counts instead of asking whether a lift has happened, so the animation
                // starts once for each new lift and not again on every later check.
                if (CountOf("beachleft/sandcastle_destroyed:n_lift") > lifts) {
                    lifts = CountOf("beachleft/sandcastle_destroyed:n_lift");
                    castleDestroyed->PlayAnimByName("n_lift");
                }
                // Asked last, so a lift that has just entered the story is played even when it
                // also ends the wait.
                return done();
            },
            limit);
    }
    // Asks the brain's script how it would take a command without sending it. The command is a
    // temporary, so a test can look at the answer first and then send the real one with Trigger.
    Logic::HandleAbleTag Ask(ActorBrain* brain, const char* name) const {
        return brain->GetBrainScript()->MayHandleCommand(
            *brain, Logic::TriggerCommand(name, nullptr, Logic::TriggerFlag::Never));
    }
    // Names the neighbour, the mother and Mirelle in that order, for the messages of failed waits.
    std::string States() const {
        return StateOf(NeighborBrain()) + " / " + StateOf(BrainOf(mother)) + " / " + StateOf(MirelleBrain());
    }

    Actor *neighbor, *mother, *mirelle, *kid, *keeper;
    Item *board, *boardSpring, *spring, *pool, *chair, *awning, *awningClosed, *awningPole, *handle,
        *elephant, *bucketWater, *bucketEmpty, *bucketGuarded, *bucketBar, *whiskey, *herMat, *herMatGuarded,
        *shell, *shellCrayfish, *castle, *castleCrayfish, *castleDestroyed, *bill, *mat, *matHedgehog,
        *matGuarded;
    // Kept in the fixture and not in Run, because a test calls Run several times and an old lift
    // must not be played again by a later call.
    int lifts = 0;
};

TEST(Darling, TheRoundGoesBoardBarElephantShellKidMatAndTheMotherSwimsWhileHeIsAway) {
    DarlingFixture f;
    f.Start();
    // She goes to her chair first: he waits at the board until she lies in it.
    bool waited = false;
    ASSERT_TRUE(f.Run([&] {
        // The waiting animation passes before the dive, so it is latched while the run goes on.
        waited = waited || f.neighbor->CurrentAnimName() == "wait";
        return f.Did("pool/divingboard:dive");
    }));
    EXPECT_TRUE(waited);
    // At the moment of his first dive she must be lying in the chair, since that is what he was
    // waiting for.
    EXPECT_EQ(f.mother->ParentEntity(), f.chair);
    bool swamWhileAway = false;
    ASSERT_TRUE(f.Run([&] {
        // Both halves have to hold at once: she is in the pool, and he is in another room.
        swamWhileAway = swamWhileAway ||
                        (f.mother->ParentEntity() == f.pool && f.neighbor->CurrentRoom() != f.Room("pool"));
        // The second dive closes the lap, so his whole absence from the pool has been observed.
        return f.CountOf("pool/divingboard:dive") >= 2;
    })) << f.States()
        << ::testing::PrintToString(f.Story());
    EXPECT_TRUE(MapFixture::InOrder(
        f.Story(),
        {"pool/divingboard:dive", "bar/keeper:order_drink", "bar/elefant:spit_at_elefant",
         "beachright/mat_guarded:shell", "neighbor:lookaround", "kid:splash", "pool/divingboard:dive"}))
        << ::testing::PrintToString(f.Story());
    EXPECT_TRUE(swamWhileAway);
    EXPECT_TRUE(f.mat->IsActiveInWorld());
    EXPECT_TRUE(f.shell->IsActiveInWorld());
    EXPECT_FALSE(f.Did("neighbor:shout2"));
    // Without whiskey on the bar the keeper has nothing to drink.
    EXPECT_FALSE(f.Did("bar/keeper:drink"));
    // Mirelle lies on her mat throughout.
    EXPECT_EQ(f.mirelle->ParentEntity(), f.herMatGuarded);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

// The same trick with three states of the awning. Closed, it ends in a beating by the mother; in
// the other two it ends at the pole, without one.
TEST(Darling, TheSpringBoardThrowsHimIntoTheMothersChairOrIntoTheAwning) {
    struct Case {
        const char* name;
        Item* DarlingFixture::*awningTwin;  // the awning's state; none keeps the open awning
        std::vector<std::string> steps;
        // Whether the spring still lies at the pool at the end. It also marks the two cases that
        // end at the pole.
        bool springLeft;
    };
    const std::vector<Case> cases{
        {"awning closed",
         &DarlingFixture::awningClosed,
         {"pool/divingboard_spring:dive", "neighbor:fight", "neighbor:shout2",
          "pool/divingboard_spring:repair", "bar/keeper:order_drink"},
         false},
        {"awning open",
         nullptr,
         {"pool/divingboard_spring:dive", "pool/awning_handle~fall", "pool/awning_pole:crash",
          "neighbor:shout2", "pool/divingboard_spring:repair", "bar/keeper:order_drink"},
         true},
        {"awning torn down already",
         &DarlingFixture::awningPole,
         {"pool/divingboard_spring:dive", "pool/awning_pole:crash", "neighbor:shout2",
          "pool/divingboard_spring:repair"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DarlingFixture f;
        f.Prepare(f.board, f.boardSpring);
        // None means that the awning stays as the fixture made it. A null pointer to member must
        // not be applied to the fixture, hence the test.
        if (c.awningTwin) f.Prepare(f.awning, f.*c.awningTwin);
        f.Start();
        bool inactive = false;
        bool trick = false;
        ASSERT_TRUE(f.Run([&] {
            // His brain goes inactive only for the time of a beating, so it has to be caught while
            // the run goes on.
            inactive = inactive || f.NeighborBrain()->IsInactive();
            trick = trick || !f.logic->IsGameWonCheckEnabled();
            // The bar is the stop after the pool. When he orders there, the trick and the repair
            // of the board are behind him.
            return f.Did("bar/keeper:order_drink");
        })) << f.States()
            << ::testing::PrintToString(f.Story());
        EXPECT_TRUE(MapFixture::InOrder(f.Story(), c.steps)) << ::testing::PrintToString(f.Story());
        EXPECT_TRUE(trick);
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        // Only the closed awning puts him into her chair, and only there is he beaten.
        EXPECT_EQ(inactive, c.awningTwin == &DarlingFixture::awningClosed);
        EXPECT_FALSE(f.NeighborBrain()->IsInactive());
        EXPECT_TRUE(f.board->IsActiveInWorld());
        EXPECT_FALSE(f.boardSpring->IsActiveInWorld());
        EXPECT_EQ(f.spring->IsActiveInWorld(), c.springLeft);
        // Gone in all three cases: it starts outside the world, and after its fall in the open
        // case it must leave again.
        EXPECT_FALSE(f.handle->IsActiveInWorld());
        if (c.springLeft) {
            // The awning stays a bare pole, and the handle only falls the first time.
            EXPECT_TRUE(f.awningPole->IsActiveInWorld());
            EXPECT_FALSE(f.awning->IsActiveInWorld());
            // With the awning open the pole is new, so the handle falls; with the pole prepared
            // beforehand he crashes into it without a fall.
            EXPECT_EQ(f.Did("pool/awning_handle~fall"), c.awningTwin == nullptr);
        }
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Darling, WhiskeyMakesTheBarKeeperDrunkOnceAndTheBucketMakesTheElephantSpitAtHim) {
    DarlingFixture f;
    f.whiskey->SetIsActiveInWorld(true);
    f.bucketWater->SetIsActiveInWorld(true);
    f.Start();
    // The short limit shows that the keeper drinks on his own, without waiting for the neighbour
    // to order.
    ASSERT_TRUE(f.Run([&] { return f.Did("bar/keeper:drink"); }, 100));
    EXPECT_TRUE(f.bucketBar->IsActiveInWorld());
    EXPECT_FALSE(f.bucketGuarded->IsActiveInWorld());
    // Mirelle's shell is the stop after the bar, so order, spitting and shout have all taken place
    // by then.
    ASSERT_TRUE(f.Run([&] { return f.Did("beachright/mat_guarded:shell"); }))
        << f.States() << ::testing::PrintToString(f.Story());
    EXPECT_TRUE(
        MapFixture::InOrder(f.Story(), {"bar/keeper:order_drink_drunken", "bar/elefant:spit_at_neighbor_1",
                                        "bar/elefant:spit_at_neighbor_2", "neighbor:shout2"}));
    EXPECT_FALSE(f.Did("bar/keeper:order_drink"));
    // The water is used up: the empty bucket replaces it, and the elephant has nothing left to
    // spit at him.
    EXPECT_TRUE(f.bucketEmpty->IsActiveInWorld());
    EXPECT_FALSE(f.bucketWater->IsActiveInWorld());
    // The whiskey gone, he orders the plain drink; the keeper stays drunk and drinks no more.
    f.logic->RemoveEntityFromWorld(f.whiskey);
    // Reaching the harmless ending takes a second lap, with the bucket empty and the whiskey gone.
    ASSERT_TRUE(f.Run([&] { return f.Did("bar/elefant:spit_at_elefant"); })) << f.States();
    // Still one drink after two visits to the bar: being drunk is not started a second time.
    EXPECT_EQ(f.CountOf("bar/keeper:drink"), 1);
    EXPECT_TRUE(f.Did("bar/keeper:order_drink"));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Darling, TheCrayfishShellGetsHimBeatenByMirelleWhoLetsTheKidsCryWaitMeanwhile) {
    DarlingFixture f;
    f.Prepare(f.shell, f.shellCrayfish);
    f.Start();
    ActorBrain* mirelle = f.MirelleBrain();
    ASSERT_TRUE(f.Run([&] { return f.StateOf(mirelle) == "HurtNeighborState"; }))
        << f.States() << ::testing::PrintToString(f.Story());
    // Mirelle enters her state first, and his brain goes inactive shortly after, when she has him.
    ASSERT_TRUE(f.Run([&] { return f.NeighborBrain()->IsInactive(); }, 100));
    EXPECT_EQ(f.StateOf(f.NeighborBrain()), "WaitForMirelleFightState");
    // The beating belongs to the crayfish trick, so the check stays off until it is over.
    EXPECT_FALSE(f.logic->IsGameWonCheckEnabled());
    // A cry of the kid on her way to him waits until the beating is over.
    EXPECT_EQ(f.Ask(mirelle, "kid_cry"), Logic::HandleAbleTag::Later);
    // The kid is watched from before the cry is sent. His weeping is the only trace of the cry
    // being taken, and it must not be missed.
    f.WatchAnims(f.kid);
    f.Trigger(mirelle, "kid_cry");
    // The splash lies one stop further on, so he has been beaten, has looked around and has taken
    // up his round again.
    ASSERT_TRUE(f.Run([&] { return f.Did("kid:splash"); })) << f.States();
    EXPECT_TRUE(MapFixture::InOrder(f.Story(), {"beachright/mat_guarded:shell_crayfish", "neighbor:fight",
                                                "neighbor:shout2", "neighbor:lookaround", "kid:splash"}));
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    // The shell he put back is the plain one; the waiting cry was taken after the beating.
    EXPECT_TRUE(f.Did("kid~weep"));
    EXPECT_TRUE(f.shell->IsActiveInWorld());
    EXPECT_FALSE(f.shellCrayfish->IsActiveInWorld());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

// The same castle trick with and without the hedgehog in his mat. The second combination ruins the
// castle and brings Mirelle in.
TEST(Darling, TheCrayfishCastleThrowsHimToHisMatAndWithTheHedgehogMatMirelleLiftsHimOffTheRuin) {
    for (bool hedgehog : {false, true}) {
        SCOPED_TRACE(hedgehog ? "hedgehog in his mat" : "plain mat");
        DarlingFixture f;
        f.Prepare(f.castle, f.castleCrayfish);
        if (hedgehog) f.Prepare(f.mat, f.matHedgehog);
        f.Start();
        // The guarded mat marks the end of both variants, whichever way he got there.
        ASSERT_TRUE(f.Run([&] { return f.matGuarded->IsActiveInWorld(); }))
            << f.States() << ::testing::PrintToString(f.Story());
        if (!hedgehog) {
            EXPECT_TRUE(MapFixture::InOrder(
                f.Story(), {"neighbor:lookaround", "kid:splash_crayfish", "neighbor:shout2"}));
            EXPECT_TRUE(f.castle->IsActiveInWorld());
            EXPECT_FALSE(f.castleCrayfish->IsActiveInWorld());
            EXPECT_FALSE(f.Did("neighbor:shout2_hard"));
            continue;
        }
        // The cry wakes Mirelle on the other beach, and her lift frees him. His hard shout comes
        // after the lift and not after the fall.
        EXPECT_TRUE(MapFixture::InOrder(
            f.Story(), {"kid:splash_crayfish_hedgehog", "beachleft/sandcastle_destroyed:fall",
                        "beachright/mat_guarded:wakeup", "beachleft/sandcastle_destroyed:n_lift",
                        "neighbor:shout2_hard"}))
            << ::testing::PrintToString(f.Story());
        EXPECT_FALSE(f.NeighborBrain()->IsInactive());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        EXPECT_TRUE(f.castleDestroyed->IsActiveInWorld());
        // The hedgehog went with the fall: he sleeps on the plain mat, without its trick.
        EXPECT_FALSE(f.Did("beachleft/mat_hedgehog:laydown"));
        // He is asleep already while she is still on her way, so she has no parent yet. The next
        // wait lets her lie down again.
        EXPECT_EQ(f.mirelle->ParentEntity(), nullptr);
        ASSERT_TRUE(f.Run([&] { return f.mirelle->ParentEntity() == f.herMatGuarded; }));
        // From now on he passes the kid by.
        const int looks = f.CountOf("neighbor:lookaround");
        // The second shell lies in the next lap. Waiting for it first keeps the mat he is lying on
        // now from ending the wait below too early.
        ASSERT_TRUE(f.Run([&] { return f.CountOf("beachright/mat_guarded:shell") >= 2; }));
        ASSERT_TRUE(f.Run([&] { return f.matGuarded->IsActiveInWorld(); }));
        // His look around belongs to the stop at the kid, so an unchanged count shows that a whole
        // lap went by without that stop.
        EXPECT_EQ(f.CountOf("neighbor:lookaround"), looks);
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Darling, TheHedgehogMatOnItsOwnHurtsHimAndHeSleepsOnTheMendedMat) {
    DarlingFixture f;
    f.Prepare(f.mat, f.matHedgehog);
    f.Start();
    // He sleeps on the guarded mat only after the hedgehog one is repaired, so the complete trick
    // is in the story by now.
    ASSERT_TRUE(f.Run([&] { return f.matGuarded->IsActiveInWorld(); })) << f.States();
    EXPECT_TRUE(
        MapFixture::InOrder(f.Story(), {"kid:splash", "beachleft/mat_hedgehog:laydown", "neighbor:hurt_low",
                                        "neighbor:shout2", "beachleft/mat_hedgehog:repair"}));
    EXPECT_FALSE(f.matHedgehog->IsActiveInWorld());
    // The plain mat returns when he gets up, and the pool is where the next lap begins.
    ASSERT_TRUE(f.Run([&] { return f.mat->IsActiveInWorld(); })) << f.States();
    EXPECT_EQ(f.StateOf(f.NeighborBrain()), "GoToPoolState");
    EXPECT_FALSE(f.matGuarded->IsActiveInWorld());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Darling, TheMotherWatchesThePlayerOnceAtATimeAndGoesBackToWhatSheDid) {
    DarlingFixture f;
    f.Start();
    ActorBrain* mother = DarlingFixture::BrainOf(f.mother);
    // She has to be settled in the chair first, so that the state she returns to is known.
    ASSERT_TRUE(f.Run([&] { return f.mother->ParentEntity() == f.chair; }, 3000));
    f.jasko->SetCurrentRoom(f.Room("pool"), false, false);
    // The alarm carries the player along as its subject, and he was moved into her room just
    // before.
    f.Trigger(mother, "run", f.jasko);
    ASSERT_TRUE(f.Run([&] { return f.StateOf(mother) == "KillJaskoState"; }, 200));
    // A second alarm waits, as does any command that is not hers; a crash she takes.
    EXPECT_EQ(f.Ask(mother, "run"), Logic::HandleAbleTag::Later);
    EXPECT_EQ(f.Ask(mother, "wave"), Logic::HandleAbleTag::Later);
    EXPECT_EQ(f.Ask(mother, "crash"), Logic::HandleAbleTag::Yes);
    // Sent although the answer was to wait, to see what becomes of an alarm that is still pending
    // when she gives up.
    f.Trigger(mother, "run", f.jasko);
    f.Frames(20);
    f.jasko->SetCurrentRoom(f.Room("bar"), false, false);
    ASSERT_TRUE(f.Run([&] { return f.StateOf(mother) != "KillJaskoState"; }, 200));
    EXPECT_EQ(f.StateOf(mother), "GoToDeckChairState");
    // Time for the pending alarm to take effect. Her state must not change, so the waiting alarm
    // does not start a second chase.
    f.Frames(20);
    EXPECT_EQ(f.StateOf(mother), "GoToDeckChairState");
}

TEST(Darling, TheKidTakesEveryCommandAndPutsHisTongueOutOnTongueAndRevenge) {
    DarlingFixture f;
    f.Start();
    ActorBrain* kid = DarlingFixture::BrainOf(f.kid);
    // The name is made up: he accepts commands that mean nothing to him.
    EXPECT_EQ(f.Ask(kid, "anything"), Logic::HandleAbleTag::Yes);
    f.Trigger(kid, "tongue");
    f.Frames(30);
    f.Trigger(kid, "revenge");
    f.Frames(30);
    // Accepted as well, but without a visible answer: three commands lead to two tongues in the
    // count below.
    f.Trigger(kid, "wave");
    f.Frames(30);
    EXPECT_EQ(f.CountOf("kid:tongue"), 2);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing

namespace Brakk::Game::Testing {
namespace {

TEST(Darling, TenMinutesOfEveryTrickKeepTheRoundGoing) {
    DarlingFixture f;
    f.userData.autoTrickCam = true;
    f.AddFocusAnchors();
    f.Start();
    // The player keeps out of sight throughout.
    f.jasko->SetIsHidden(true);
    using Tricks = std::vector<std::pair<Item*, Item*>>;
    // Each minute the player prepares what he can while the neighbour is away from it.
    const std::vector<Tricks> minutes{{{f.board, f.boardSpring}},
                                      {{f.shell, f.shellCrayfish}},
                                      {{f.mat, f.matHedgehog}},
                                      {{f.awning, f.awningClosed}, {f.board, f.boardSpring}},
                                      {{f.castle, f.castleCrayfish}},
                                      {{f.shell, f.shellCrayfish}, {f.board, f.boardSpring}},
                                      {{f.castle, f.castleCrayfish}, {f.mat, f.matHedgehog}},
                                      {{f.shell, f.shellCrayfish}},
                                      {{f.board, f.boardSpring}},
                                      {{f.mat, f.matHedgehog}}};
    // The index is used without a check, so the bound and the ten lists must change together.
    for (int minute = 0; minute < 10; ++minute) {
        // The order within a minute counts. In the fourth one the awning is closed before the
        // spring board is set, so the jump finds it closed.
        for (auto [whole, prepared] : minutes[minute]) {
            // Asked anew for each trick, because two tricks of one minute may lie in different
            // rooms, as the shell and the board do.
            ASSERT_TRUE(f.Run([&] { return f.neighbor->CurrentRoom() != whole->CurrentRoom(); }, 6000));
            if (whole->IsActiveInWorld() && !prepared->IsActiveInWorld()) f.Prepare(whole, prepared);
        }
        if (minute == 2) f.whiskey->SetIsActiveInWorld(true);
        // True in the second, fifth and eighth minute. Once the bucket has been emptied no water
        // is added any more.
        if (minute % 3 == 1 && !f.bucketEmpty->IsActiveInWorld()) f.bucketWater->SetIsActiveInWorld(true);
        // The condition never holds, so this runs the full minute. Frames would do the same
        // without the lift's animation, and Mirelle's lift depends on it.
        f.Run([] { return false; }, MapFixture::Seconds(60));
    }
    // A lap begins with a dive from one board or the other, so the sum counts the laps.
    const int rounds = f.CountOf("pool/divingboard:dive") + f.CountOf("pool/divingboard_spring:dive");
    EXPECT_GE(rounds, 6);
    // Beatings by Mirelle and by the mother are counted together, since the story does not tell
    // them apart.
    EXPECT_GE(f.CountOf("neighbor:fight"), 3);
    // The lift needs castle and hedgehog at the same time, so this shows that the combined trick
    // took place at least once.
    EXPECT_TRUE(f.Did("beachleft/sandcastle_destroyed:n_lift"));
    // A further dive after the last minute shows that he still goes round, with all the changes
    // left in the level.
    ASSERT_TRUE(f.Run([&] {
        return f.CountOf("pool/divingboard:dive") + f.CountOf("pool/divingboard_spring:dive") > rounds;
    })) << f.States();
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
