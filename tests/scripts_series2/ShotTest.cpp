// Shot: the mother's pillow errand (throw, call, order, the pillows, her sleep and waking) and the
// neighbour's Fifi circuit (blanket, ramp, harpoon, weights, home, dynamite, rail); the fart cushion and
// the prepared ramp (her beatings), the rubber harpoon, the prepared dumbbell and the sticky dynamite; a
// call while he carries Fifi; and the lock on Fifi, which she takes off the item she put it on.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/shot/Shot.h"

#include "logic/commands/Commands.h"

#include "world/movement/MoveTypes.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Gives the mother short times for her first order, her sleep and her waking, so that her cycle
// passes several times within a test. The values must be set before the brain is handed to
// AddCharacter. Tests that let time pass depend on them.
std::shared_ptr<LevelShot::MotherBrain> QuickMother() {
    auto mother = std::make_shared<LevelShot::MotherBrain>();
    mother->preFirstOrderDelay = 1;
    mother->sleepTimeSeconds = 4;
    mother->awakeTimeSeconds = 3;
    return mother;
}

// Sets up the four rooms with the neighbour's and the mother's Shot brains; jasko and mirelle have
// UnnamedBrains, and mirelle serves mainly as a target for the neighbour's actions. As in
// PanicFixture, tests swap items with Prepare before or after Start and read the recorded story.
struct ShotFixture : MapFixture {
    ShotFixture() : MapFixture({"topleft", "topright", "bottomleft", "bottomright"}) {
        AddCharacter("bottomright", "jasko", 9, std::make_shared<Unknown::UnnamedBrain>());
        neighbor = AddCharacter("topleft", "neighbor", 5, std::make_shared<LevelShot::NeighborBrain>());
        mother = AddCharacter("topleft", "mother", 1, QuickMother());
        mirelle = AddCharacter("bottomright", "mirelle", 6, std::make_shared<Unknown::UnnamedBrain>());
        // With Fifi in his arms the neighbour walks with a move type of its own, so its speed and
        // its animations are added here by hand. The neighbour must already exist, as the
        // component is fetched from his node.
        auto* movement = neighbor->GetNode().GetComponent<Logic::Testing::StillMovement>();
        movement->speeds.emplace(MoveType::CarryFifi,
                                 Game::MoveSpeed("CarryFifi", {2.5f, 1}, {0, 0}, 50, 0.5f));
        AddAnims(neighbor, MoveAnimNames::GetAnimNames(MoveType::CarryFifi));

        deckChair = AddItem("topleft", "topleft/deckchair", 3);
        AddAnchor(deckChair, "neighbor", 1.5f);
        AddAnchor(deckChair, "mother", 0);
        fifiTop = AddItem("topleft", "topleft/fifi", 7);
        fifiAlone = AddTwin(fifiTop, "topleft/fifialone");
        usedBlanket = AddItem("topleft", "topleft/usedblanket", 7);
        fleaBlanket = AddTwin(usedBlanket, "topleft/fleablanket");
        pillows = AddItem("topright", "topright/pillows", 3);
        pillowsManip = AddTwin(pillows, "topright/pillows_manip");
        bag = AddItem("topright", "topright/dynamitebag", 6);
        bagManip = AddTwin(bag, "topright/dynamitebag_manip");
        reling = AddItem("topright", "topright/reling", 9);
        ramp = AddItem("bottomleft", "bottomleft/ramp", 4);
        rampManip = AddTwin(ramp, "bottomleft/ramp_manip");
        harpoon = AddItem("bottomleft", "bottomleft/harpoon", 7);
        harpoonManip = AddTwin(harpoon, "bottomleft/harpoon_manip");
        // Fifi is a separate item in each place where she can be put down. Only the one at home
        // starts in the world; carrying her takes one item out and putting her down brings another
        // in, so code that looks for her must ask which one is active.
        fifiRamp = AddItem("bottomleft", "bottomleft/fifi", 4, false);
        fifiFlown = AddTwin(fifiRamp, "bottomleft/fifi2");
        rabbit = AddItem("bottomleft", "bottomleft/rabbit", 2, false);
        dumbbell = AddItem("bottomright", "bottomright/dumbbell", 4);
        dumbbellManip = AddTwin(dumbbell, "bottomright/dumbbell_manip");
        fifiWeights = AddItem("bottomright", "bottomright/fifi", 4, false);

        for (const char* own : {"lookaround", "shout2", "freakout1", "freakout2", "freakout3"})
            AddAction(neighbor, own, neighbor);
        AddAnims(neighbor, {"laughleft", "ms3", "inv", "fear"});
        for (const char* a : {"ms", "marvel", "laugh"}) AddAction(mirelle, a, neighbor);
        // Giving the cushion also tells the mother "mother_pillow", so that she learns that her
        // wait is over.
        AddAction(deckChair, "give", neighbor, 0.2f, "mother_pillow", mother);
        for (const char* a : {"pillow_slip", "fart", "enter", "leave"}) AddAction(deckChair, a, mother);
        AddAnims(deckChair, {"sitdown_fart", "sleep_pillow_loop", "look"});
        // Her call and her order reach him as the commands "call" and "order". A test can play her
        // part by sending him the same two.
        AddAction(mother, "callneighbor", mother, 0.2f, "call", neighbor);
        AddAction(mother, "order", mother, 0.2f, "order", neighbor);
        AddAction(neighbor, "fight", mother, 1, "mother_fight", neighbor);
        for (Item* p : {pillows, pillowsManip}) AddAction(p, "take", neighbor);
        AddAction(fifiTop, "take", neighbor);
        AddAction(fifiTop, "put", neighbor);
        AddAction(fifiAlone, "put", neighbor);
        AddAction(fifiAlone, "take", neighbor);
        for (const char* a : {"put", "take", "inv"}) AddAction(fifiRamp, a, neighbor);
        // The landing of the flown Fifi tells the mother "fifi_crash", which is what brings her to
        // the ramp to beat him.
        AddAction(fifiFlown, "appear", neighbor, 0.2f, "fifi_crash", mother);
        AddAction(fifiFlown, "take", neighbor);
        AddAction(fifiWeights, "put", neighbor);
        AddAction(fifiWeights, "take", neighbor);
        for (Item* b : {usedBlanket, fleaBlanket}) AddAnims(b, {"empty"});
        AddAction(usedBlanket, "ms", neighbor);
        // The plain ramp shoots the bear and the prepared one the rabbit, each with a "rubber"
        // variant for the rubber harpoon. Only the plain ramp can be repaired, so it must be back
        // in the world before he mends it.
        for (const char* a : {"load", "shootbear", "rubberbear", "repair"}) AddAction(ramp, a, neighbor);
        for (const char* a : {"load", "shootrabbit", "rubberrabbit"}) AddAction(rampManip, a, neighbor);
        AddAction(harpoon, "take", neighbor);
        // Only the plain harpoon can be put back: he takes the rubber one and returns an ordinary
        // one.
        AddAction(harpoon, "put", neighbor);
        AddAction(harpoonManip, "take", neighbor);
        for (Item* d : {dumbbell, dumbbellManip}) AddAction(d, "use", neighbor);
        for (Item* b : {bag, bagManip}) AddAction(b, "take", neighbor);
        AddAction(reling, "fish", neighbor);
        AddAction(reling, "explode", neighbor);
    }
    static ActorBrain* BrainOf(Actor* actor) { return actor->GetNode().GetComponent<ActorBrain>(); }
    ActorBrain* NeighborBrain() const { return BrainOf(neighbor); }
    ActorBrain* MotherBrain() const { return BrainOf(mother); }
    // The cast is to a reference, so a mother with some other script makes it throw at once
    // instead of giving a null pointer.
    LevelShot::MotherBrain& MotherScript() const {
        return dynamic_cast<LevelShot::MotherBrain&>(*MotherBrain()->GetBrainScript());
    }
    Logic::HandleAbleTag Ask(ActorBrain* brain, const char* name) const {
        return brain->GetBrainScript()->MayHandleCommand(
            *brain, Logic::TriggerCommand(name, nullptr, Logic::TriggerFlag::Never));
    }
    // A circuit ends at the rail with either "fish" or, after the sticky dynamite, "explode". Both
    // count, so a test that cares which one it was must check that itself. The result is false if
    // neither comes within the limit.
    bool UntilReling() {
        return RunUntil([&] { return Did("topright/reling:fish") || Did("topright/reling:explode"); }, 30000);
    }

    Actor *neighbor, *mother, *mirelle;
    Item *deckChair, *fifiTop, *fifiAlone, *usedBlanket, *fleaBlanket, *pillows, *pillowsManip, *bag,
        *bagManip, *reling, *ramp, *rampManip, *harpoon, *harpoonManip, *fifiRamp, *fifiFlown, *rabbit,
        *dumbbell, *dumbbellManip, *fifiWeights;
};

TEST(Shot, TheErrandComesFirstAndThenFifiGoesRoundTheShip) {
    ShotFixture f;
    f.Start();
    ASSERT_TRUE(f.UntilReling());
    // InOrder asks for these entries in this order and lets others come between them, so the
    // mother's sleeping and waking in the meantime do no harm.
    EXPECT_TRUE(MapFixture::InOrder(f.Story(), {"topleft/deckchair:pillow_slip",
                                                "mother:callneighbor",
                                                "mother:order",
                                                "topright/pillows:take",
                                                "topleft/deckchair:give",
                                                "topleft/fifi:take",
                                                "bottomleft/fifi:put",
                                                "bottomleft/ramp:load",
                                                "bottomleft/harpoon:take",
                                                "bottomleft/ramp:shootbear",
                                                "bottomleft/harpoon:put",
                                                "bottomleft/fifi:take",
                                                "bottomright/fifi:put",
                                                "mirelle:marvel",
                                                "bottomright/dumbbell:use",
                                                "mirelle:ms",
                                                "bottomright/fifi:take",
                                                "topleft/fifi:put",
                                                "topright/dynamitebag:take",
                                                "topright/reling:fish"}))
        << ::testing::PrintToString(f.Story());
    // Fifi is home on her blanket; the mother sleeps and wakes in her chair.
    EXPECT_TRUE(f.fifiTop->IsActiveInWorld());
    EXPECT_TRUE(f.usedBlanket->IsActiveInWorld());
    EXPECT_FALSE(f.fifiTop->IsLocked());
    // Her short times make her change between sleeping and waking while he is on his round, so
    // either state is right at this moment.
    const std::string mother = f.StateOf(f.MotherBrain());
    EXPECT_TRUE(mother == "SleepInDeckChairState" || mother == "AwakeInDeckChairState") << mother;
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Shot, TheFartCushionMakesHerBeatHimAndEndsTheTrickWhenTheBeatingIsOver) {
    ShotFixture f;
    f.Prepare(f.pillows, f.pillowsManip);
    f.Start();
    // Set if she is already waiting for the pillow while he is still on his way with it. Were she
    // not ready by then, the "mother_pillow" from his giving could come too early.
    bool latchedBeforeGive = false;
    bool inactiveUntilBeaten = true;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            if (!f.Did("topleft/deckchair:give") && f.StateOf(f.MotherBrain()) == "WaitForPillowState" &&
                f.StateOf(f.NeighborBrain()) == "BringCushionState")
                latchedBeforeGive = true;
            // From the giving until the first blow the trick has to stay open. One sample with the
            // game-won check enabled in that time makes the flag false for good.
            if (f.Did("topleft/deckchair:give") && !f.Did("neighbor:fight"))
                inactiveUntilBeaten = inactiveUntilBeaten && !f.logic->IsGameWonCheckEnabled();
            return f.Did("neighbor:shout2");
        },
        20000));
    EXPECT_TRUE(latchedBeforeGive);
    EXPECT_TRUE(inactiveUntilBeaten);
    EXPECT_TRUE(
        MapFixture::InOrder(f.Story(), {"topright/pillows_manip:take", "topleft/deckchair:give",
                                        "topleft/deckchair:fart", "neighbor:fight", "neighbor:shout2"}));
    // The trick closes just after his shout, not with it, hence the short extra wait.
    ASSERT_TRUE(f.RunUntil([&] { return f.logic->IsGameWonCheckEnabled(); }, 50));
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    EXPECT_TRUE(f.pillows->IsActiveInWorld());
    // Taking up Fifi is the next step after the errand, so this shows that the beating did not cut
    // the circuit short.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("topleft/fifi:take"); }, 20000));
}

TEST(Shot, AtTheRampTheHarpoonAndTheRampDecideTheTrick) {
    struct Case {
        // The two flags give four outcomes, and the shot is both the expected entry and the name
        // shown on failure. With the rubber harpoon and a plain ramp, for example, "rubberbear"
        // must follow, which is a trick without a beating.
        bool rubber;
        bool rampPrepared;
        const char* shot;
    };
    for (const Case& c :
         {Case{false, false, "bottomleft/ramp:shootbear"}, Case{true, false, "bottomleft/ramp:rubberbear"},
          Case{true, true, "bottomleft/ramp_manip:rubberrabbit"},
          Case{false, true, "bottomleft/ramp_manip:shootrabbit"}}) {
        SCOPED_TRACE(c.shot);
        ShotFixture f;
        if (c.rubber) f.Prepare(f.harpoon, f.harpoonManip);
        if (c.rampPrepared) f.Prepare(f.ramp, f.rampManip);
        f.Start();
        bool trick = false;
        ASSERT_TRUE(f.RunUntil(
            [&] {
                // Sampled from the shot until the harpoon is put back, because the trick has
                // already closed when he goes on to the weights.
                if (f.Did(c.shot)) trick = trick || !f.logic->IsGameWonCheckEnabled();
                return f.Did("bottomleft/harpoon:put");
            },
            30000))
            << ::testing::PrintToString(f.Story());
        EXPECT_EQ(trick, c.rubber || c.rampPrepared);
        if (c.rampPrepared) {
            // Fifi flew; the mother comes to the ramp and beats him, and he mends the ramp.
            EXPECT_TRUE(MapFixture::InOrder(f.Story(), {c.shot, "bottomleft/fifi2:appear", "neighbor:fight",
                                                        "neighbor:shout2", "bottomleft/ramp:repair"}));
            EXPECT_TRUE(f.rabbit->IsActiveInWorld());
            EXPECT_TRUE(f.ramp->IsActiveInWorld());
        } else {
            // The rubber harpoon alone makes him look a fool but leaves Fifi on the ground, so the
            // mother has no cause to come.
            EXPECT_FALSE(f.Did("neighbor:fight"));
        }
        // Whichever harpoon he took, the ordinary one is back in its place, and the trick can be
        // prepared again.
        EXPECT_TRUE(f.harpoon->IsActiveInWorld());
        EXPECT_FALSE(f.NeighborBrain()->IsInactive());
        ASSERT_TRUE(f.RunUntil([&] { return f.Did("bottomright/dumbbell:use"); }, 20000));
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    }
}

TEST(Shot, ThePreparedDumbbellMakesMirelleLaughAndTheStickyDynamiteGoesOffAtTheRail) {
    ShotFixture f;
    f.Prepare(f.dumbbell, f.dumbbellManip);
    f.Prepare(f.bag, f.bagManip);
    f.Start();
    ASSERT_TRUE(f.UntilReling());
    // He shouts once after Mirelle's laugh and once after the explosion. UntilReling already stops
    // at the explosion, so the second shout needs a little more time.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("neighbor:shout2") == 2; }, 100));
    EXPECT_TRUE(
        MapFixture::InOrder(f.Story(), {"mirelle:marvel", "bottomright/dumbbell_manip:use", "mirelle:laugh",
                                        "neighbor:shout2", "topright/dynamitebag_manip:take",
                                        "neighbor:lookaround", "topright/reling:explode", "neighbor:shout2"}))
        << ::testing::PrintToString(f.Story());
    EXPECT_FALSE(f.Did("topright/reling:fish"));
    EXPECT_TRUE(f.dumbbell->IsActiveInWorld());
    EXPECT_TRUE(f.bag->IsActiveInWorld());
}

TEST(Shot, ACallWhileHeCarriesFifiSendsHimHomeWithHerAfterTheErrand) {
    ShotFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("topleft/deckchair:give"); }, 20000));
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "GoToRampState"; }, 20000));
    // He counts as having left when he is in another room or, on the way between two, in none at
    // all.
    EXPECT_TRUE(f.RunUntil(
        [&] { return !f.neighbor->CurrentRoom() || f.neighbor->CurrentRoom() != f.Room("topleft"); }, 2000));
    f.Trigger(f.NeighborBrain(), "call");
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "RunToMotherState"; }, 1000));
    // The errand, with the order that the test gives as the mother would.
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "WaitForMotherOrderState"; }, 20000));
    f.Trigger(f.NeighborBrain(), "order");
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("topleft/deckchair:give") == 2; }, 20000));
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "ReturnFifiState"; }, 200));
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("topleft/fifi:put"); }, 20000));
    EXPECT_TRUE(f.fifiTop->IsActiveInWorld());
    // Fifi was not put down at the ramp in the whole run, so the call turned him back before he
    // got there.
    EXPECT_FALSE(f.Did("bottomleft/fifi:put"));
}

TEST(Shot, ThePillowsForTheNeighbourWaitUntilHeIsOnHisErrand) {
    ShotFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "WaitForMotherCallState"; }));
    // While he waits for her call the command is kept for later. Once he is running to her it is
    // refused outright, so no old pillow command is left over to disturb him after the errand.
    EXPECT_EQ(f.Ask(f.NeighborBrain(), "mother_pillow"), Logic::HandleAbleTag::Later);
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "RunToMotherState"; }, 20000));
    EXPECT_EQ(f.Ask(f.NeighborBrain(), "mother_pillow"), Logic::HandleAbleTag::No);
}

TEST(Shot, TheMotherUnlocksTheFifiSheLockedWhereverFifiHasGoneSince) {
    ShotFixture f;
    f.Start();
    LevelShot::MotherBrain& mother = f.MotherScript();
    mother.SetActiveFifiLock(true);
    EXPECT_TRUE(f.fifiTop->IsLocked());
    // The neighbour takes her up meanwhile and puts her down at the ramp.
    f.logic->RemoveEntityFromWorld(f.fifiTop);
    f.logic->AddEntityToWorld(f.fifiRamp, f.Room("bottomleft"), -1, "ms");
    mother.SetActiveFifiLock(false);
    // At this moment the active Fifi is the one at the ramp. Unlocking whichever is active would
    // leave the one at home locked, and he could not take her again, so the mother has to remember
    // which item she locked.
    EXPECT_FALSE(f.fifiTop->IsLocked());
    EXPECT_FALSE(f.fifiRamp->IsLocked());
    // A second lock replaces the first.
    mother.SetActiveFifiLock(true);
    EXPECT_TRUE(f.fifiRamp->IsLocked());
    f.logic->RemoveEntityFromWorld(f.fifiRamp);
    f.logic->AddEntityToWorld(f.fifiTop, f.Room("topleft"), -1, "ms");
    mother.SetActiveFifiLock(true);
    // No unlock comes between these two locks. Locking the new item must free the old one, so that
    // there is at most one locked Fifi.
    EXPECT_FALSE(f.fifiRamp->IsLocked());
    EXPECT_TRUE(f.fifiTop->IsLocked());
}

TEST(Shot, WithoutTheMotherHeSetsOffWithFifiAtOnce) {
    ShotFixture f;
    // She is taken out before Start, so he finds no mother to wait for and begins with Fifi
    // instead of the errand.
    f.logic->RemoveEntityFromWorld(f.mother);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bottomleft/ramp:load"); }, 20000))
        << ::testing::PrintToString(f.Story());
    EXPECT_FALSE(f.Did("mother:callneighbor"));
    EXPECT_TRUE(MapFixture::InOrder(f.Story(), {"topleft/fifi:take", "bottomleft/fifi:put"}));
}

TEST(Shot, SheDozesOffOnlyWhileThePlayerIsNotInHerRoom) {
    ShotFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("mother:order"); }, 20000));
    f.jasko->SetCurrentRoom(f.Room("topleft"), false, false);
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.MotherBrain()) == "SleepInDeckChairState"; }, 20000));
    // Eight seconds are twice the sleep time that QuickMother sets, so a sleep that had begun
    // would have ended by now.
    f.Frames(MapFixture::Seconds(8));
    EXPECT_EQ(f.StateOf(f.MotherBrain()), "SleepInDeckChairState");
    // The state's name alone does not say that she sleeps: she is in it already while she stands
    // outside her chair, with no parent and in plain sight, waiting for the player to go.
    EXPECT_EQ(f.mother->ParentEntity(), nullptr);
    EXPECT_FALSE(f.mother->IsHidden());
    // Once he has gone she lies down, out of sight in the chair's sleeping picture.
    f.jasko->SetCurrentRoom(f.Room("bottomright"), false, false);
    ASSERT_TRUE(f.RunUntil([&] { return f.mother->IsHidden(); }, 2000));
    EXPECT_EQ(f.mother->ParentEntity(), f.deckChair);
    EXPECT_EQ(f.deckChair->CurrentAnimName(), "sleep_pillow_loop");
}

TEST(Shot, TenMinutesOfEveryTrickKeepTheErrandAndTheCircuitGoing) {
    ShotFixture f;
    f.Start();
    const std::vector<std::pair<Item*, Item*>> tricks{{f.pillows, f.pillowsManip},
                                                      {f.ramp, f.rampManip},
                                                      {f.harpoon, f.harpoonManip},
                                                      {f.dumbbell, f.dumbbellManip},
                                                      {f.bag, f.bagManip}};
    for (int minute = 0; minute < 10; ++minute) {
        // Five tricks in ten minutes give each two turns, the pillows for example at minutes 0 and
        // 5. A turn is skipped while the last one of its kind is still waiting for him.
        auto [whole, prepared] = tricks[minute % tricks.size()];
        // The player prepares what lies there whole.
        if (whole->IsActiveInWorld() && !prepared->IsActiveInWorld()) f.Prepare(whole, prepared);
        f.Frames(MapFixture::Seconds(60));
    }
    // These are lower bounds, since how many rounds fit into ten minutes depends on the walking
    // and on which tricks he met.
    EXPECT_GE(f.CountOf("topleft/deckchair:give"), 2);
    EXPECT_GE(f.CountOf("neighbor:fight"), 2);
    // Both endings at the rail are added up, so a circuit counts whether or not the dynamite was
    // prepared. One more after the ten minutes shows that he has not come to a halt.
    const int relings = f.CountOf("topright/reling:fish") + f.CountOf("topright/reling:explode");
    EXPECT_GE(relings, 3);
    // He is still about his business.
    ASSERT_TRUE(f.RunUntil(
        [&] { return f.CountOf("topright/reling:fish") + f.CountOf("topright/reling:explode") > relings; },
        30000));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
