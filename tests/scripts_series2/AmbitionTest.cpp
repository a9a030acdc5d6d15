// Ambition: the neighbour's round of fakir, palace, coals, ice cream and cow; the commands he drops
// behind the curtain and keeps waiting while he comes out; the fuel in the groove, the coal in his shoes
// with the gully closed or open, the hot coals with and without fuel in the trough, the dirty machine and
// the open cow; the mother, who takes commands only outside the dressing room; and the helper's cow.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/ambition/Ambition.h"

#include "logic/commands/Commands.h"
#include "world/regions/RegionHandler.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Five rooms with the neighbour, the mother and the helper on their level scripts, while the
// player, the fakir and both cows get a plain UnnamedBrain. Most objects come as a whole item and
// a twin for its prepared state, and a test swaps the two with Prepare. Each action is registered
// on the exact item it belongs to, so the name in the story tells which of the two he met:
// groove:burn or groove_fuel:burn.
struct AmbitionFixture : MapFixture {
    AmbitionFixture() : MapFixture({"fire_fakir", "tadj_mahal", "coal_area", "bazar", "holy_cow"}) {
        AddCharacter("holy_cow", "jasko", 9, std::make_shared<Unknown::UnnamedBrain>());
        neighbor =
            AddCharacter("fire_fakir", "neighbor", 1, std::make_shared<LevelAmbition::NeighborBrain>());
        fakir = AddCharacter("fire_fakir", "fire_fakir/fakir", 8, std::make_shared<Unknown::UnnamedBrain>());
        cow = AddCharacter("holy_cow", "holy_cow/cow", 5, std::make_shared<Unknown::UnnamedBrain>());
        cowOpen = AddCharacter("holy_cow", "holy_cow/cow_open", 5, std::make_shared<Unknown::UnnamedBrain>());
        mother = AddCharacter("bazar", "mother", 5, std::make_shared<LevelAmbition::MotherBrain>());
        helper = AddCharacter("bazar", "helper", 1, std::make_shared<LevelAmbition::AuxBrain>());
        // He rides whichever cow is in the world, so both need a spot for him.
        for (Actor* c : {cow, cowOpen}) AddAnchor(c, "neighbor", -2);

        groove = AddItem("fire_fakir", "fire_fakir/groove", 5);
        grooveFuel = AddTwin(groove, "fire_fakir/groove_fuel");
        shoeMatEmpty = AddItem("tadj_mahal", "tadj_mahal/shoe_mat_empty", 3);
        // The mat has three states: empty, with his shoes, and with coal in the shoes. Both others
        // are twins of the empty one, which is the one in the world while he wears his shoes.
        shoeMat = AddTwin(shoeMatEmpty, "tadj_mahal/shoe_mat");
        shoeMatCoal = AddTwin(shoeMatEmpty, "tadj_mahal/shoe_mat_coal");
        curtain = AddItem("tadj_mahal", "tadj_mahal/curtain", 5);
        gully = AddItem("tadj_mahal", "tadj_mahal/gully", 7);
        gullyOpen = AddTwin(gully, "tadj_mahal/gully_open");
        coal = AddItem("coal_area", "coal_area/coal", 5);
        hotCoal = AddTwin(coal, "coal_area/hot_coal");
        trough = AddItem("coal_area", "coal_area/trough", 7);
        troughFuel = AddTwin(trough, "coal_area/trough_fuel");
        machine = AddItem("bazar", "bazar/icecream_machine", 3);
        machineDirt = AddTwin(machine, "bazar/icecream_machine_dirt");
        shop = AddItem("bazar", "bazar/shop", 6);
        dressingRoom = AddItem("bazar", "bazar/dressing_room", 8);
        crap = AddItem("holy_cow", "holy_cow/crap", 3);
        // The region sits on the crap's own node, so the helper's test can read whether a click
        // would reach it.
        crapRegion = RegionHandler::Create(RegionHandler::RegionTypeTag::ClickRegion, crap->GetNode());

        for (const char* own : {"lookaround", "shout2", "shout2_hard", "freakout1", "freakout2", "freakout3"})
            AddAction(neighbor, own, neighbor);
        AddAction(fakir, "spit", fakir);
        // Burning works on either groove, but only the fuelled one can be repaired. The trough,
        // the machine and the cow follow the same pattern.
        for (Item* g : {groove, grooveFuel}) AddAction(g, "burn", neighbor);
        AddAction(grooveFuel, "repair", neighbor);
        AddAction(shoeMat, "put", neighbor);
        AddAction(shoeMatEmpty, "take", neighbor);
        AddAnims(shoeMatEmpty, {"shoes"});
        AddAction(shoeMatCoal, "burn", neighbor);
        for (Item* g : {gully, gullyOpen}) AddAction(g, "jump", neighbor);
        AddAction(curtain, "enter", neighbor);
        AddAction(curtain, "leave", neighbor);
        // The coal's heat picks the item and the fuel in the trough picks the action, which gives
        // four combinations. Hot coals with fuel, for example, show up as hot_coal:walk_fuel, cold
        // coals with fuel as coal:walk_fuel.
        for (Item* c : {coal, hotCoal}) {
            AddAction(c, "walk", neighbor);
            AddAction(c, "walk_fuel", neighbor);
        }
        AddAction(hotCoal, "enter", neighbor);
        AddAction(hotCoal, "leave", neighbor);
        // Here it is the other way round: the fuel picks the item and the coal's heat picks the
        // animation, so hot coals over a fuelled trough give trough_fuel~walk_hot.
        for (Item* t : {trough, troughFuel}) AddAnims(t, {"walk", "walk_hot"}, 0.5f);
        AddAction(troughFuel, "repair", neighbor);
        for (Item* m : {machine, machineDirt}) AddAction(m, "take", neighbor);
        AddAction(machineDirt, "repair", neighbor);
        for (Actor* c : {cow, cowOpen}) {
            AddAction(c, "ride", neighbor);
            AddAction(c, "standup", c);
        }
        AddAction(cowOpen, "repair", neighbor);
        AddAction(crap, "crap", cow, 1);
        AddAction(shop, "use", mother);
        AddAction(dressingRoom, "enter", mother);
        AddAction(dressingRoom, "leave", mother);
        // Steps written with a tilde, such as coal_area/trough~walk, are animations rather than
        // actions. These three items are watched because the expected stories name their
        // animations.
        for (Item* watched : {shoeMatEmpty, trough, troughFuel}) WatchAnims(watched);
    }
    static ActorBrain* BrainOf(Actor* actor) { return actor->GetNode().GetComponent<ActorBrain>(); }
    ActorBrain* NeighborBrain() const { return BrainOf(neighbor); }
    // The cast gives null for a brain with another script. The tests dereference the result
    // directly, so pass only the neighbour's brain.
    static const NeighborBrakk2* NeighborBrakk2Of(ActorBrain* brain) {
        return dynamic_cast<const NeighborBrakk2*>(brain->GetBrainScript());
    }
    // Both cows are added as ordinary characters, not as twins, so both stand in the world after
    // Start. The level begins with the closed one, hence the open one is taken out here. A test
    // that wants the open cow from the beginning has to call Start itself.
    void StartLevel() {
        Start();
        logic->RemoveEntityFromWorld(cowOpen);
        Frames(1);
    }
    // Puts the question straight to the script without sending anything, so asking leaves no
    // command waiting and sets no latch. Trigger is the call that really sends one.
    Logic::HandleAbleTag Ask(ActorBrain* brain, const char* name) const {
        return brain->GetBrainScript()->MayHandleCommand(
            *brain, Logic::TriggerCommand(name, nullptr, Logic::TriggerFlag::Never));
    }
    // His own steps, without the mother's.
    std::vector<std::string> NeighborStory() const {
        // The mother shops on her own schedule, so her entries can fall between any two of his
        // steps. The list is a copy, and erasing from it leaves the recorded story whole. The
        // prefix spares his own bazar steps, since those begin with bazar/icecream_machine.
        std::vector<std::string> story = Story();
        std::erase_if(story, [](const std::string& s) { return s.starts_with("bazar/shop"); });
        return story;
    }

    Actor *neighbor, *fakir, *cow, *cowOpen, *mother, *helper;
    Item *groove, *grooveFuel, *shoeMatEmpty, *shoeMat, *shoeMatCoal, *curtain, *gully, *gullyOpen, *coal,
        *hotCoal, *trough, *troughFuel, *machine, *machineDirt, *shop, *dressingRoom, *crap;
    // Whether the player can click the crap.
    RegionHandler* crapRegion;
};

// The undisturbed round: no trick may start and no shout may be heard. The run lasts until the
// second burn at the groove, so the story holds one full round and the start of the next, which
// proves that the cow leads back to the fakir.
TEST(Ambition, TheRoundGoesFakirPalaceCoalsIceCreamCowAndTheMotherShopsAndChanges) {
    AmbitionFixture f;
    f.StartLevel();
    // Both flags are gathered inside the run's condition, because what they record exists only for
    // a while in the middle of the run and can no longer be seen at its end.
    bool hiddenInside = false;
    bool trick = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // All parts must hold at the same moment: he is a child of the curtain, he is hidden,
            // and the mat with his shoes has replaced the empty one.
            hiddenInside =
                hiddenInside || (f.neighbor->ParentEntity() == f.curtain && f.neighbor->IsHidden() &&
                                 f.shoeMat->IsActiveInWorld() && !f.shoeMatEmpty->IsActiveInWorld());
            // The check for a won game is switched off while a trick runs, so seeing it off even
            // once means that a trick was begun.
            trick = trick || !f.logic->IsGameWonCheckEnabled();
            return f.CountOf("fire_fakir/groove:burn") >= 2;
        },
        20000))
        << f.StateOf(f.NeighborBrain()) << ::testing::PrintToString(f.Story());
    EXPECT_TRUE(MapFixture::InOrder(
        f.NeighborStory(),
        {"fire_fakir/fakir:spit", "fire_fakir/groove:burn", "tadj_mahal/shoe_mat:put",
         "tadj_mahal/shoe_mat_empty~shoes", "tadj_mahal/shoe_mat_empty:take", "coal_area/trough~walk",
         "coal_area/coal:walk", "bazar/icecream_machine:take", "neighbor:lookaround", "holy_cow/cow:ride",
         "fire_fakir/fakir:spit", "fire_fakir/groove:burn"}))
        << ::testing::PrintToString(f.NeighborStory());
    EXPECT_TRUE(hiddenInside);
    EXPECT_FALSE(trick);
    EXPECT_FALSE(f.Did("neighbor:shout2"));
    EXPECT_FALSE(f.neighbor->IsHidden());
    EXPECT_TRUE(f.shoeMatEmpty->IsActiveInWorld());
    // The mother goes back and forth between the shop and the dressing room.
    EXPECT_GE(f.CountOf("bazar/shop:use"), 2);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // messages themselves.
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

// Follows the three answers through one visit to the palace: No behind the curtain, where a
// command is lost; Later while he comes out, where it is kept; and Yes on the way to the coals,
// where the kept one is taken.
TEST(Ambition, BehindTheCurtainHeDropsCommandsAndWhileHeComesOutTheyWait) {
    AmbitionFixture f;
    f.StartLevel();
    ActorBrain* neighbor = f.NeighborBrain();
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(neighbor) == "InsideTadjMahalState"; }, 3000));
    EXPECT_EQ(f.Ask(neighbor, "fight"), Logic::HandleAbleTag::No);
    // This phase sends mother_fight and the next one mirelle_fight. With two different names, a
    // latch found at the end can't stem from the command that was dropped here.
    f.Trigger(neighbor, "mother_fight");
    f.Frames(5);
    EXPECT_FALSE(f.NeighborBrakk2Of(neighbor)->IsLatched("mother_fight"));
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(neighbor) == "LeaveTadjMahalState"; }, 1000));
    EXPECT_EQ(f.Ask(neighbor, "fight"), Logic::HandleAbleTag::Later);
    f.Trigger(neighbor, "mirelle_fight");
    f.Frames(5);
    // Not latched yet, although it was sent five frames ago: Later means the command is still
    // waiting, not that the script has accepted it.
    EXPECT_FALSE(f.NeighborBrakk2Of(neighbor)->IsLatched("mirelle_fight"));
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(neighbor) == "GoToCoalState"; }, 1000));
    // Taken now, by the base's rules.
    f.Frames(2);
    // Nothing was sent again since he came out, so this latch can only come from the command that
    // waited.
    EXPECT_TRUE(f.NeighborBrakk2Of(neighbor)->IsLatched("mirelle_fight"));
    EXPECT_EQ(f.Ask(neighbor, "fight"), Logic::HandleAbleTag::Yes);
    EXPECT_TRUE(f.Did("tadj_mahal/shoe_mat_empty:take"));
}

// Runs the same path twice, each time on a fresh level, with the gully as the only difference. The
// shout is the same in both; what changes is the item he jumps into.
TEST(Ambition, CoalInHisShoesThrowsHimIntoTheGullyTheOpenOneTheWorse) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "gully open" : "gully closed");
        AmbitionFixture f;
        if (open) f.Prepare(f.gully, f.gullyOpen);
        f.StartLevel();
        ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "InsideTadjMahalState"; }, 3000));
        // The coal can't be laid in before the start, because the mat with his shoes is in the
        // world only while he is behind the curtain. The gully has no such limit and is prepared
        // up front.
        f.Prepare(f.shoeMat, f.shoeMatCoal);
        bool trick = false;
        ASSERT_TRUE(f.RunUntil(
            [&] {
                trick = trick || !f.logic->IsGameWonCheckEnabled();
                return f.Did("coal_area/coal:walk");
            },
            3000));
        EXPECT_TRUE(MapFixture::InOrder(
            f.NeighborStory(),
            {"tadj_mahal/shoe_mat_coal:burn", open ? "tadj_mahal/gully_open:jump" : "tadj_mahal/gully:jump",
             "neighbor:shout2", "coal_area/coal:walk"}))
            << ::testing::PrintToString(f.NeighborStory());
        EXPECT_TRUE(trick);
        // Burning himself replaces the normal taking of the shoes. The mat must still end up
        // empty, or the next visit would begin with the wrong one in place.
        EXPECT_FALSE(f.Did("tadj_mahal/shoe_mat_empty:take"));
        EXPECT_TRUE(f.shoeMatEmpty->IsActiveInWorld());
        EXPECT_FALSE(f.shoeMatCoal->IsActiveInWorld());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

// Each row prepares some objects, plays one full round on a fresh level and names the steps, the
// shout and the final state to expect. The row with cold coals is the exception that shows fuel in
// the trough alone is no trick.
TEST(Ambition, TheGrooveTheCoalsTheMachineAndTheCowAreTricksThatHeMends) {
    struct Case {
        const char* name;
        // Pointers to members, since the table is built before any fixture exists; each row is
        // applied to its own fixture later. The order within a pair is the whole object first,
        // then the prepared one.
        std::vector<std::pair<Item * AmbitionFixture::*, Item * AmbitionFixture::*>> prepared;
        // The cows are characters, not items, so they don't fit into the pairs above and get a
        // flag of their own.
        bool cowOpen;
        std::vector<std::string> steps;
        // Null means that no trick is expected. The checks on the trick, on the number of shouts
        // and on the mending all depend on it.
        const char* shout;
    };
    const std::vector<Case> cases{
        {"fuel in the groove",
         {{&AmbitionFixture::groove, &AmbitionFixture::grooveFuel}},
         false,
         {"fire_fakir/groove_fuel:burn", "neighbor:shout2", "fire_fakir/groove_fuel:repair"},
         "neighbor:shout2"},
        {"hot coals",
         {{&AmbitionFixture::coal, &AmbitionFixture::hotCoal}},
         false,
         {"coal_area/trough~walk_hot", "coal_area/hot_coal:walk", "neighbor:shout2"},
         "neighbor:shout2"},
        {"hot coals and fuel in the trough",
         {{&AmbitionFixture::coal, &AmbitionFixture::hotCoal},
          {&AmbitionFixture::trough, &AmbitionFixture::troughFuel}},
         false,
         {"coal_area/trough_fuel~walk_hot", "coal_area/hot_coal:walk_fuel", "neighbor:shout2_hard",
          "coal_area/trough_fuel:repair"},
         "neighbor:shout2_hard"},
        {"fuel in the trough, cold coals",
         {{&AmbitionFixture::trough, &AmbitionFixture::troughFuel}},
         false,
         {"coal_area/trough_fuel~walk", "coal_area/coal:walk_fuel"},
         nullptr},
        {"dirty machine",
         {{&AmbitionFixture::machine, &AmbitionFixture::machineDirt}},
         false,
         {"bazar/icecream_machine_dirt:take", "neighbor:shout2", "bazar/icecream_machine_dirt:repair"},
         "neighbor:shout2"},
        {"open cow",
         {},
         true,
         {"holy_cow/cow_open:ride", "neighbor:shout2", "holy_cow/cow_open:repair"},
         "neighbor:shout2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AmbitionFixture f;
        for (auto [whole, prepared] : c.prepared) f.Prepare(f.*whole, f.*prepared);
        // Start instead of StartLevel, because StartLevel takes the open cow out in every case.
        // The two lines below leave exactly one cow in the world.
        f.Start();
        if (!c.cowOpen) f.logic->RemoveEntityFromWorld(f.cowOpen);
        if (c.cowOpen) f.logic->RemoveEntityFromWorld(f.cow);
        bool trick = false;
        ASSERT_TRUE(f.RunUntil(
            [&] {
                trick = trick || !f.logic->IsGameWonCheckEnabled();
                // The second spit comes after the whole round, so he has passed every station and
                // had time to mend what he met.
                return f.CountOf("fire_fakir/fakir:spit") >= 2;
            },
            20000))
            << f.StateOf(f.NeighborBrain()) << ::testing::PrintToString(f.NeighborStory());
        EXPECT_TRUE(MapFixture::Contains(f.NeighborStory(), c.steps))
            << ::testing::PrintToString(f.NeighborStory());
        EXPECT_EQ(trick, c.shout != nullptr);
        // The sum rules out a second shout of either kind, and the check below it pins down which
        // one it was. Hot coals with fuel must give 0 for shout2 and 1 for shout2_hard.
        EXPECT_EQ(f.CountOf("neighbor:shout2") + f.CountOf("neighbor:shout2_hard"), c.shout ? 1 : 0);
        if (c.shout) {
            EXPECT_EQ(f.CountOf(c.shout), 1);
        }
        for (auto [whole, prepared] : c.prepared) {
            // Cold coals leave the fuel in the trough.
            const bool mended = c.shout != nullptr;
            // After a trick the whole object is back and its twin gone, and that goes for the hot
            // coals too, although their row lists no repair. With cold coals over fuel both checks
            // turn round: the trough stays out and its fuelled twin stays in.
            EXPECT_EQ((f.*whole)->IsActiveInWorld(), mended);
            EXPECT_EQ((f.*prepared)->IsActiveInWorld(), !mended);
        }
        if (c.cowOpen) {
            EXPECT_TRUE(f.cow->IsActiveInWorld());
            EXPECT_FALSE(f.cowOpen->IsActiveInWorld());
        }
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Ambition, TheMotherTakesCommandsOnlyOutsideTheDressingRoom) {
    AmbitionFixture f;
    f.StartLevel();
    ActorBrain* mother = AmbitionFixture::BrainOf(f.mother);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bazar/shop:use"); }, 1000));
    EXPECT_EQ(f.Ask(mother, "fight"), Logic::HandleAbleTag::Yes);
    ASSERT_TRUE(f.RunUntil([&] { return f.mother->ParentEntity() == f.dressingRoom; }, 1000));
    // The answer is No and not Later, so a command sent now would be lost rather than wait for her
    // to come out.
    EXPECT_EQ(f.Ask(mother, "fight"), Logic::HandleAbleTag::No);
    EXPECT_EQ(f.Ask(mother, "run"), Logic::HandleAbleTag::No);
}

TEST(Ambition, TheHelperMakesTheCowDropItsCrapOutOfReachAndStandUpOnlyWhenClosed) {
    AmbitionFixture f;
    f.StartLevel();
    ActorBrain* helper = AmbitionFixture::BrainOf(f.helper);
    f.Trigger(helper, "crap");
    bool dropSeen = false;
    // Starts as true so that the check below fails if the drop is never seen.
    bool reachableWhileDropping = true;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // Looks at the region once, at the first check that finds the drop in the story. Later
            // checks would already see it enabled again.
            if (!dropSeen && f.Did("holy_cow/crap:crap")) {
                dropSeen = true;
                reachableWhileDropping = f.crapRegion->Enabled();
            }
            // The drop has to come first. Without that condition a region that is still enabled
            // from the start would end the run at once.
            return dropSeen && f.crapRegion->Enabled();
        },
        500));
    EXPECT_FALSE(reachableWhileDropping);
    EXPECT_TRUE(f.crapRegion->Enabled());
    EXPECT_EQ(f.StateOf(helper), "DoNothingState");
    // With only the open cow there, standing up waits until the closed cow is back.
    f.logic->RemoveEntityFromWorld(f.cow);
    f.logic->AddEntityToWorld(f.cowOpen, nullptr, -1, "");
    f.Trigger(helper, "standup");
    f.Frames(50);
    // The helper stays in the state and keeps the request while the closed cow is missing. Once
    // she is back, the cow stands up without a second trigger.
    EXPECT_EQ(f.StateOf(helper), "StandupState");
    EXPECT_FALSE(f.Did("holy_cow/cow:standup"));
    f.logic->RemoveEntityFromWorld(f.cowOpen);
    f.logic->AddEntityToWorld(f.cow, nullptr, -1, "");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("holy_cow/cow:standup"); }, 50));
    EXPECT_EQ(f.StateOf(helper), "DoNothingState");
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing

namespace Brakk::Game::Testing {
namespace {

TEST(Ambition, TenMinutesOfEveryTrickKeepTheRoundGoing) {
    AmbitionFixture f;
    // With this on, a trick also goes through the trick camera, so the long run covers switching
    // it on and giving control back each time.
    f.userData.autoTrickCam = true;
    f.AddFocusAnchors();
    f.StartLevel();
    // The player keeps out of sight throughout.
    f.jasko->SetIsHidden(true);
    ActorBrain* helper = AmbitionFixture::BrainOf(f.helper);
    // Each minute the player prepares one thing while the neighbour is away from it; the coal goes into
    // his shoes while he is behind the curtain.
    const std::vector<std::pair<Item*, Item*>> tricks{{f.groove, f.grooveFuel}, {f.shoeMat, f.shoeMatCoal},
                                                      {f.coal, f.hotCoal},      {f.machine, f.machineDirt},
                                                      {f.trough, f.troughFuel}, {f.coal, f.hotCoal},
                                                      {f.gully, f.gullyOpen},   {f.shoeMat, f.shoeMatCoal},
                                                      {f.groove, f.grooveFuel}, {f.machine, f.machineDirt}};
    for (int minute = 0; minute < 10; ++minute) {
        auto [whole, prepared] = tricks[minute];
        // The general rule, waiting until he is in another room, can't work for the shoes: they
        // stand on the mat only while he is in that very room behind the curtain.
        if (whole == f.shoeMat) {
            ASSERT_TRUE(
                f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "InsideTadjMahalState"; }, 6000));
        } else {
            ASSERT_TRUE(f.RunUntil([&] { return f.neighbor->CurrentRoom() != whole->CurrentRoom(); }, 6000));
        }
        // Skips the swap when the object isn't in its whole state, for instance because an earlier
        // trick on it hasn't been mended yet.
        if (whole->IsActiveInWorld() && !prepared->IsActiveInWorld()) f.Prepare(whole, prepared);
        if (minute == 4) {
            // The player opens the cow while the neighbour is elsewhere.
            ASSERT_TRUE(f.RunUntil([&] { return f.neighbor->CurrentRoom() != f.cow->CurrentRoom(); }, 6000));
            f.logic->RemoveEntityFromWorld(f.cow);
            f.logic->AddEntityToWorld(f.cowOpen, nullptr, -1, "");
        }
        // The crap is asked for in minutes 0, 3, 6 and 9 and the standing up in minutes 1, 4 and
        // 7. Minute 4 is also when the cow is opened, so that request may have to wait for his
        // repair.
        if (minute % 3 == 0) f.Trigger(helper, "crap");
        if (minute % 3 == 1) f.Trigger(helper, "standup");
        f.Frames(MapFixture::Seconds(60));
    }
    const int rounds = f.CountOf("fire_fakir/fakir:spit");
    EXPECT_GE(rounds, 6);
    // The cow is opened only once in the run, so this one repair must have come from that.
    EXPECT_TRUE(f.Did("holy_cow/cow_open:repair"));
    EXPECT_GE(f.CountOf("holy_cow/cow:standup"), 2);
    // Counts on from the number just read, so he has to begin yet another round after the last
    // trick. A neighbour stuck in some state would pass the count above but not this.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("fire_fakir/fakir:spit") > rounds; }, 20000))
        << f.StateOf(f.NeighborBrain());
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    // Still off here would mean that one of the tricks began and never ended.
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
