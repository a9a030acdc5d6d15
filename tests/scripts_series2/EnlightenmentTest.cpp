// Enlightenment: the neighbour's sunbathing and the errand with the dog on the mother's call and order;
// the hedgehog in his chair, the bone with the diving board (oiled, over a full or an emptied pool), the
// bat at the bar with the mother's beating; the dog following his decision on the bat; the mother, who
// lets a second alarm wait while she watches the player; Mirelle's bra; and the pool helper.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/enlightenment/Enlightenment.h"

#include "logic/commands/Commands.h"
#include "world/movement/MoveTypes.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// The four rooms stand in a row in the order given, with a door only between neighbours, so a walk
// from the beach to the bar passes through the pool. The x values are places within a room ten
// units wide. Each twin shares the place of its intact item and starts out of the world.
struct EnlightenmentFixture : MapFixture {
    EnlightenmentFixture() : MapFixture({"beachleft", "beachright", "pool", "bar"}) {
        // The name matters: AddCharacter makes the character called "jasko" the player, and the
        // alarm test moves him from room to room through that pointer.
        AddCharacter("bar", "jasko", 9, std::make_shared<Unknown::UnnamedBrain>());
        neighbor =
            AddCharacter("beachleft", "neighbor", 1, std::make_shared<LevelEnlightenment::NeighborBrain>());
        mother = AddCharacter("pool", "mother", 2, std::make_shared<LevelEnlightenment::MotherBrain>());
        mirelle =
            AddCharacter("beachleft", "mirelle", 6, std::make_shared<LevelEnlightenment::MirelleBrain>());
        fifi = AddCharacter("pool", "fifi", 8, std::make_shared<LevelEnlightenment::FifiBrain>());
        helper = AddCharacter("bar", "helper", 1, std::make_shared<LevelEnlightenment::AuxBrain>());

        chair = AddItem("beachleft", "beachleft/deckchair", 2);
        chairGuarded = AddTwin(chair, "beachleft/deckchair_guarded");
        chairHedgehog = AddTwin(chair, "beachleft/deckchair_hedgehog");
        // Passing false leaves an item out of the world at the start. The pole, the bra, the bone,
        // the basket and the bat begin this way, and a test or a script brings them in.
        pole = AddItem("beachleft", "beachleft/pole_damaged", 3, false);
        mat = AddItem("beachleft", "beachleft/mat_mirelle", 5);
        matGuarded = AddTwin(mat, "beachleft/mat_mirelle_guarded");
        shower = AddItem("beachleft", "beachleft/shower", 7);
        showerGuarded = AddTwin(shower, "beachleft/shower_guarded");
        bra = AddItem("beachleft", "beachleft/bra", 7, false);
        braGuarded = AddTwin(bra, "beachleft/bra_guarded");
        valve = AddItem("beachleft", "beachleft/poolvalve", 9);
        valveHelp = AddTwin(valve, "beachleft/poolvalve_help");
        octopus = AddTwin(valve, "beachleft/octopus");
        shop = AddItem("beachright", "beachright/turbanshop", 5);
        shopOctopus = AddTwin(shop, "beachright/turbanshop_octopus");
        shopHedgehog = AddTwin(shop, "beachright/turbanshop_hedgehog");
        motherChair = AddItem("pool", "pool/deckchair", 2);
        // The anchor lies 1.5 units to the right of her chair, at x 3.5 in the pool room.
        AddAnchor(motherChair, "neighbor", 1.5f);
        board = AddItem("pool", "pool/divingboard", 4);
        boardOil = AddTwin(board, "pool/divingboard_oil");
        fifiSleep = AddItem("pool", "pool/fifi_sleep", 6);
        fifiBone = AddTwin(fifiSleep, "pool/fifi_bone");
        bone = AddItem("pool", "pool/bone", 6, false);
        basket = AddItem("pool", "pool/dogbasket", 7, false);
        ladder = AddItem("pool", "pool/pool", 5);
        ladderEmpty = AddTwin(ladder, "pool/pool_empty");
        water = AddItem("pool", "pool/fullpool", 5);
        noWater = AddTwin(water, "pool/emptypool");
        elephant = AddItem("bar", "bar/elefant", 4);
        bat = AddItem("bar", "bar/bat", 6, false);
        // These anchors are created under his own node, one unit to his right.
        AddAnchor(neighbor, "fifi_1", 1);
        AddAnchor(neighbor, "fifi_3", 1);

        for (const char* own :
             {"search", "fifi_bat", "shout2", "shout2_hard", "freakout1", "freakout2", "freakout3"})
            AddAction(neighbor, own, neighbor);
        AddAnims(neighbor, {"wait"});
        // AddCharacter queues the clips for Idle, Walk, Run and Sneak only, so walking with the
        // dog in his arms needs its own clips here, and a speed entry below.
        for (auto& anim : MoveAnimNames::GetAnimNames(MoveType::CarryFifi)) AddAnims(neighbor, {anim});
        neighbor->GetNode().GetComponent<Logic::Testing::StillMovement>()->speeds.emplace(
            MoveType::CarryFifi, MoveSpeed("CarryFifi", {2.5f, 1}, {0, 0}, 50, 0.5f));
        // Entries that end in ":enter" or ":leave" are dropped by Story, so these actions have to
        // exist for the scripts but never show up in the expected steps.
        for (Item* entered : {chairGuarded, chairHedgehog, ladder, ladderEmpty})
            AddAction(entered, "leave", neighbor);
        for (Item* entered : {matGuarded, showerGuarded}) AddAction(entered, "leave", mirelle);
        for (Item* c : {chairGuarded, chairHedgehog}) AddAction(c, "wakeup", neighbor);
        AddAction(chairHedgehog, "electrify", neighbor);
        AddAction(chairHedgehog, "repair", neighbor);
        for (Item* f : {fifiSleep, fifiBone}) AddAction(f, "tickle", neighbor);
        AddAction(board, "fall", neighbor);
        AddAction(boardOil, "fall_water", neighbor);
        AddAction(boardOil, "fall_empty", neighbor);
        AddAction(fifiBone, "take_bone", neighbor);
        AddAction(fifiSleep, "take", neighbor);
        AddAction(fifiSleep, "put", neighbor);
        AddAnims(fifiSleep, {"inv"});
        // The dog is the entity but he is the actor, so "fifi:put1" is played by him and noted
        // from his brain, even while her own actor is out of the world.
        for (const char* a : {"put1", "put3", "take1", "take3"}) AddAction(fifi, a, neighbor);
        AddAnims(fifi, {"inv"});
        for (Item* s : {shop, shopOctopus, shopHedgehog}) AddAction(s, "try_turban", neighbor);
        AddAction(shopOctopus, "repair", neighbor);
        // Here the dog is the actor and the elephant the entity: her attack is logged as
        // "bar/elefant:dogattack", or with "_bat" when the bat is used. Neither action carries a
        // behaviour for another character.
        AddAction(elephant, "dogattack", fifi);
        AddAction(elephant, "dogattack_bat", fifi);
        AddAction(fifi, "fall", fifi);
        AddAnims(bat, {"disappear"});

        // The last two arguments name a behaviour and the character it is meant for, here "call"
        // and then "order" for the neighbour. That is how her actions reach his script.
        AddAction(mother, "callneighbor", mother, 0.2f, "call", neighbor);
        AddAction(mother, "order", mother, 0.2f, "order", neighbor);
        // She is the actor and he is the entity, so her beating is logged as "neighbor:fight". It
        // lasts one second and carries "mother_fight" for him.
        AddAction(neighbor, "fight", mother, 1, "mother_fight", neighbor);
        AddAnims(motherChair, {"sleep", "awake"});
        AddAction(motherChair, "enter", mother);
        AddAction(motherChair, "leave", mother);

        AddAction(matGuarded, "wakeup", mirelle);
        AddAction(showerGuarded, "putbra", mirelle);
        AddAction(showerGuarded, "takebra", mirelle);
        AddAnims(showerGuarded, {"searchbra"});
        AddAnims(braGuarded, {"appear", "disappear"});
        AddAction(valveHelp, "flush", helper);
        // Searching is an animation of the shower and not an action of hers, so it enters the log
        // only because the shower is watched, as "beachleft/shower_guarded~searchbra".
        WatchAnims(showerGuarded);
    }
    static ActorBrain* BrainOf(Actor* actor) { return actor->GetNode().GetComponent<ActorBrain>(); }
    ActorBrain* NeighborBrain() const { return BrainOf(neighbor); }
    ActorBrain* MotherBrain() const { return BrainOf(mother); }
    // Starts the level with the dog asleep at the pool: her actor is out of the world until he puts her
    // down.
    void StartLevel() {
        // Start comes first because it waits until the scripts of the characters, hers included,
        // have left InitState. Only then is she taken out.
        Start();
        logic->RemoveEntityFromWorld(fifi);
        Frames(1);
    }
    // Runs the level; the put-down action shows the dog, as the level's own action animates her.
    bool Run(const std::function<bool()>& done, int limit = 20000) {
        return RunUntil(
            [&] {
                // The condition is evaluated before each frame. At the first put-down the count is
                // 1 against 0 shown, so she is animated once and the counter becomes 1; on the
                // following frames 1 > 1 is false and nothing restarts. A test that goes past a
                // put-down needs this method, since plain RunUntil leaves her without the
                // animation.
                if (CountOf("fifi:put1") > shownDogs) {
                    shownDogs = CountOf("fifi:put1");
                    fifi->PlayAnimByName("ms");
                }
                return done();
            },
            limit);
    }
    // Puts the question straight to the script and returns its answer. No trigger is caused, so
    // asking leaves nothing waiting for the brain.
    Logic::HandleAbleTag Ask(ActorBrain* brain, const char* name) const {
        return brain->GetBrainScript()->MayHandleCommand(
            *brain, Logic::TriggerCommand(name, nullptr, Logic::TriggerFlag::Never));
    }
    // Mirelle goes about her own round at the same time, so her entries can fall anywhere between
    // his. They are recognised by the item: "beachleft/mat" also covers the guarded mat. The
    // entries of the mother and the dog stay in.
    std::vector<std::string> NeighborStory() const {
        std::vector<std::string> story = Story();
        std::erase_if(story, [](const std::string& s) {
            return s.starts_with("beachleft/mat") || s.starts_with("beachleft/shower") ||
                   s.starts_with("beachleft/bra");
        });
        return story;
    }

    Actor *neighbor, *mother, *mirelle, *fifi, *helper;
    Item *chair, *chairGuarded, *chairHedgehog, *pole, *mat, *matGuarded, *shower, *showerGuarded, *bra,
        *braGuarded, *valve, *valveHelp, *octopus, *shop, *shopOctopus, *shopHedgehog, *motherChair, *board,
        *boardOil, *fifiSleep, *fifiBone, *bone, *basket, *ladder, *ladderEmpty, *water, *noWater, *elephant,
        *bat;
    // The number of "fifi:put1" entries that Run has already answered with the dog's animation.
    int shownDogs = 0;
};

TEST(Enlightenment, TheMotherCallsAndOrdersAndHeTakesTheDogOnHerErrandAndBackToHisChair) {
    EnlightenmentFixture f;
    f.StartLevel();
    ASSERT_TRUE(f.Run([&] { return f.Did("pool/fifi_sleep:put"); }))
        << ::testing::PrintToString(f.Story()) << f.StateOf(f.NeighborBrain()) << " "
        << f.StateOf(f.MotherBrain()) << ::testing::PrintToString(f.WarningsAndErrors());
    // InOrder allows other entries in between. The errand sets the dog down twice on the way, with
    // put3 and take3 around the shop and put1 and take1 around the elephant, before she is laid
    // back to sleep at the pool.
    EXPECT_TRUE(MapFixture::InOrder(
        f.NeighborStory(),
        {"mother:callneighbor", "mother:order", "pool/fifi_sleep:tickle", "pool/fifi_sleep:take", "fifi:put3",
         "beachright/turbanshop:try_turban", "fifi:take3", "fifi:put1", "bar/elefant:dogattack", "fifi:take1",
         "pool/fifi_sleep:put"}))
        << ::testing::PrintToString(f.NeighborStory());
    // No bat lies in the bar here, so he has nothing to give her and she makes the plain attack.
    EXPECT_FALSE(f.Did("neighbor:fifi_bat"));
    // With her asleep again she is shown by the pool item, so neither the basket nor her walking
    // actor may be left in the world.
    EXPECT_FALSE(f.basket->IsActiveInWorld());
    EXPECT_FALSE(f.fifi->IsActiveInWorld());
    // Back in his chair for another sleep.
    ASSERT_TRUE(f.Run([&] { return f.chairGuarded->IsActiveInWorld(); }));
    EXPECT_EQ(f.StateOf(f.NeighborBrain()), "SleepInDeckChairState");
    // Start empties the log when it is done, so this covers the whole errand but not the building
    // of the level.
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Enlightenment, TheHedgehogInHisChairElectrifiesOnlyWithThePoleDamagedAndIsTakenOut) {
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "pole damaged" : "pole whole");
        EnlightenmentFixture f;
        // Done before the start, so that the hedgehog is already in the chair on his first visit.
        f.Prepare(f.chair, f.chairHedgehog);
        if (damaged) f.pole->SetIsActiveInWorld(true);
        bool trick = false;
        f.StartLevel();
        ASSERT_TRUE(f.RunUntil(
            [&] {
                // The win check is switched off only for a while, so it is sampled before every
                // frame and a single hit is remembered. Looking once at the end would miss it.
                trick = trick || !f.logic->IsGameWonCheckEnabled();
                return f.chairGuarded->IsActiveInWorld();
            },
            3000));
        EXPECT_TRUE(trick);
        // Both runs must shout and repair; only the electric shock depends on the pole.
        EXPECT_EQ(f.Did("beachleft/deckchair_hedgehog:electrify"), damaged);
        EXPECT_TRUE(MapFixture::InOrder(f.NeighborStory(),
                                        {"neighbor:shout2", "beachleft/deckchair_hedgehog:repair"}));
        EXPECT_TRUE(f.chairGuarded->IsActiveInWorld());
        EXPECT_FALSE(f.chairHedgehog->IsActiveInWorld());
    }
}

TEST(Enlightenment, TheBoneThrowsHimOffTheBoardAndTheOiledBoardIntoThePoolWhichStaysLockedMeanwhile) {
    struct Case {
        const char* name;
        bool oiled, emptied;
        std::vector<std::string> steps;
        // Whether the fall leaves the bone lying as an item of its own. The same flag then tells
        // whether she has the bone again after he puts her down.
        bool boneDropped;
    };
    // The three outcomes differ in who ends up with the bone. After the plain fall and the fall
    // into water it lies by itself when he picks her up. In the emptied pool he climbs out, takes
    // it from her with "take_bone", and it is never dropped.
    const std::vector<Case> cases{
        {"plain board",
         false,
         false,
         {"pool/fifi_bone:tickle", "pool/divingboard:fall", "pool/fifi_sleep:take"},
         true},
        {"oiled, full pool",
         true,
         false,
         {"pool/fifi_bone:tickle", "pool/divingboard_oil:fall_water", "neighbor:shout2",
          "pool/fifi_sleep:take"},
         true},
        {"oiled, emptied pool",
         true,
         true,
         {"pool/fifi_bone:tickle", "pool/divingboard_oil:fall_empty", "neighbor:shout2_hard",
          "pool/fifi_bone:take_bone", "pool/fifi_sleep:take"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnlightenmentFixture f;
        f.Prepare(f.fifiSleep, f.fifiBone);
        if (c.oiled) f.Prepare(f.board, f.boardOil);
        // The ladder and the water are separate items, so an emptied pool means swapping both.
        if (c.emptied) {
            f.Prepare(f.ladder, f.ladderEmpty);
            f.Prepare(f.water, f.noWater);
        }
        f.StartLevel();
        bool lockedInTheFall = false;
        bool emptiedInTheFall = false;
        ASSERT_TRUE(f.RunUntil(
            [&] {
                if (f.ladder->IsLocked()) {
                    // The lock on the ladder marks the time of his fall, which is when the valve
                    // must not take effect.
                    lockedInTheFall = true;
                    // The valve is opened while he falls: the pool waits for him.
                    if (!f.valveHelp->IsActiveInWorld()) f.Prepare(f.valve, f.valveHelp);
                    // Stays false as long as the emptied ladder does not appear while the full one
                    // is locked.
                    emptiedInTheFall = emptiedInTheFall || f.ladderEmpty->IsActiveInWorld();
                }
                return f.Did("pool/fifi_sleep:take");
            },
            20000));
        EXPECT_TRUE(MapFixture::InOrder(f.NeighborStory(), c.steps))
            << ::testing::PrintToString(f.NeighborStory());
        EXPECT_EQ(f.bone->IsActiveInWorld(), c.boneDropped);
        // The lock must be gone from both twins, whichever of them is in place, or the pool would
        // stay shut for the rest of the level.
        EXPECT_FALSE(f.ladder->IsLocked());
        EXPECT_FALSE(f.ladderEmpty->IsLocked());
        if (c.oiled && !c.emptied) {
            EXPECT_TRUE(lockedInTheFall);
            EXPECT_FALSE(emptiedInTheFall);
            // With the lock released, the helper's work at the valve may finish: the octopus takes
            // the valve's place and both pool items change to their empty twins.
            ASSERT_TRUE(f.RunUntil([&] { return f.octopus->IsActiveInWorld(); }, 200));
            EXPECT_TRUE(f.ladderEmpty->IsActiveInWorld());
            EXPECT_TRUE(f.noWater->IsActiveInWorld());
            EXPECT_FALSE(f.water->IsActiveInWorld());
        }
        // The dropped bone goes back to her when he puts her down.
        ASSERT_TRUE(f.Run([&] { return f.Did("pool/fifi_sleep:put"); }));
        // An action is logged when it starts, so "put" does not yet mean that she lies there.
        // These frames let it finish and the items settle.
        f.Frames(30);
        EXPECT_FALSE(f.bone->IsActiveInWorld());
        EXPECT_EQ(f.fifiBone->IsActiveInWorld(), c.boneDropped);
    }
}

// He looks at the bat before he sets her down, and she attacks later. What counts is his look, so
// the bat is changed in the gap between the two.
TEST(Enlightenment, TheDogFollowsHisDecisionOnTheBatEvenWhenTheBatChangesMeanwhile) {
    struct Case {
        const char* name;
        bool batAtFirst;
    };
    for (const Case c :
         {Case{"bat taken away after he saw it", true}, Case{"bat laid down after he looked", false}}) {
        SCOPED_TRACE(c.name);
        EnlightenmentFixture f;
        if (c.batAtFirst) f.bat->SetIsActiveInWorld(true);
        f.StartLevel();
        // This entry appears as the put-down begins, after his look and before her attack.
        ASSERT_TRUE(f.Run([&] { return f.Did("fifi:put1"); }));
        // The bat changes between his look and hers.
        if (c.batAtFirst) {
            f.logic->RemoveEntityFromWorld(f.bat);
        } else {
            f.logic->AddEntityToWorld(f.bat, f.Room("bar"), -1, "");
        }
        if (c.batAtFirst) {
            // The dog's attack carries no behaviour in this fixture, so the test sends the mother
            // her "crash" itself, once he is waiting for the beating.
            ASSERT_TRUE(
                f.Run([&] { return f.StateOf(f.NeighborBrain()) == "WaitForMotherFightState"; }, 100));
            f.Trigger(f.MotherBrain(), "crash");
        }
        ASSERT_TRUE(f.Run([&] { return f.Did("pool/fifi_sleep:put"); }))
            << f.StateOf(f.NeighborBrain()) << " " << f.StateOf(EnlightenmentFixture::BrainOf(f.fifi));
        if (c.batAtFirst) {
            EXPECT_TRUE(
                MapFixture::InOrder(f.NeighborStory(), {"neighbor:fifi_bat", "bar/elefant:dogattack_bat",
                                                        "neighbor:fight", "neighbor:shout2", "fifi:take1"}))
                << ::testing::PrintToString(f.NeighborStory());
        } else {
            EXPECT_TRUE(MapFixture::InOrder(f.NeighborStory(), {"bar/elefant:dogattack", "fifi:take1"}));
            // The bat now lies in the bar, yet she must not use it, because he saw none.
            EXPECT_FALSE(f.Did("bar/elefant:dogattack_bat"));
        }
        // After the beating his brain must be running again and the win check back on; either one
        // left behind would hold up the level.
        EXPECT_FALSE(f.NeighborBrain()->IsInactive());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    }
}

TEST(Enlightenment, ASecondAlarmWhileTheMotherWatchesThePlayerWaitsAndSheGoesBackToWhatSheDid) {
    EnlightenmentFixture f;
    f.StartLevel();
    ActorBrain* mother = f.MotherBrain();
    // She has to be in her chair first, so that the alarm interrupts something she can go back to.
    ASSERT_TRUE(f.RunUntil([&] { return f.mother->ParentEntity() == f.motherChair; }));
    f.jasko->SetCurrentRoom(f.Room("pool"), false, false);
    f.Trigger(mother, "run", f.jasko);
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(mother) == "KillJaskoState"; }, 200));
    // Later means that the command is kept and not refused, which the real second trigger below
    // relies on.
    EXPECT_EQ(f.Ask(mother, "run"), Logic::HandleAbleTag::Later);
    f.Trigger(mother, "run", f.jasko);
    f.Frames(20);
    // The player's leaving is what ends her watch.
    f.jasko->SetCurrentRoom(f.Room("bar"), false, false);
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(mother) != "KillJaskoState"; }, 200));
    EXPECT_EQ(f.StateOf(mother), "GoToDeckChairState");
    // The waiting alarm is taken now, with the player gone: she returns at once again.
    f.Frames(20);
    EXPECT_EQ(f.StateOf(mother), "GoToDeckChairState");
}

TEST(Enlightenment, MirelleStaysInTheShowerSearchingWhileThePlayerHasHerBra) {
    EnlightenmentFixture f;
    f.StartLevel();
    ASSERT_TRUE(f.RunUntil([&] { return f.bra->IsActiveInWorld(); }, 3000));
    // Taking the bra out of the world stands for the player picking it up.
    f.logic->RemoveEntityFromWorld(f.bra);
    // Long enough to show that she does not give up: she must still be in the same state and
    // inside the shower afterwards.
    f.Frames(MapFixture::Seconds(15));
    EXPECT_EQ(f.StateOf(EnlightenmentFixture::BrainOf(f.mirelle)), "TakeBraState");
    EXPECT_TRUE(f.Did("beachleft/shower_guarded~searchbra"));
    EXPECT_EQ(f.mirelle->ParentEntity(), f.showerGuarded);
    f.logic->AddEntityToWorld(f.bra, nullptr, -1, "");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("beachleft/shower_guarded:takebra"); }, 200));
    // With the bra back she finishes the visit and returns to her mat, and the shower is free
    // again.
    ASSERT_TRUE(f.RunUntil([&] { return f.mirelle->ParentEntity() == f.matGuarded; }, 2000));
    EXPECT_TRUE(f.shower->IsActiveInWorld());
}

}  // namespace
}  // namespace Brakk::Game::Testing
