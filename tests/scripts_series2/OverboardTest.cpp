// Overboard: the neighbour's round of dish, rod, boat, life vest and diving gear; the prepared dish with
// the men's WC and, with the signs swapped, the women's (Mirelle's beating); the prepared rod and gear;
// the boat that drifts off with him; the phone with and without the prepared kid; the mother's sleep
// and her waking by "run"; the helper's handbag and snarling pet; and Mirelle, who finishes a beating
// before she follows another command.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/overboard/Overboard.h"

#include "logic/commands/Commands.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Sets up five rooms in which the neighbour, Mirelle, the mother and the helper run their scripts
// side by side, and follows how they act on one another. They meet through commands, through
// actions that carry a behaviour for a second character, and through the twins in the world. As
// all of them write to one log, most tests look for steps in order instead of an exact story.
// States that pass, such as a trick or the neighbour being inactive, are caught by flags set while
// the frames run.
struct OverboardFixture : MapFixture {
    OverboardFixture() : MapFixture({"topleft", "topright", "bottomleft", "bottomright", "cabin"}) {
        AddCharacter("cabin", "jasko", 9, std::make_shared<Unknown::UnnamedBrain>());
        neighbor = AddCharacter("topleft", "neighbor", 1, std::make_shared<LevelOverboard::NeighborBrain>());
        mirelle = AddCharacter("topleft", "mirelle", 7, std::make_shared<LevelOverboard::MirelleBrain>());
        mother = AddCharacter("topright", "mother", 3, std::make_shared<LevelOverboard::MotherBrain>());
        helper = AddCharacter("cabin", "helper", 1, std::make_shared<LevelOverboard::AuxBrain>());

        dish = AddItem("topleft", "topleft/dish", 2);
        dishManip = AddTwin(dish, "topleft/dish_manip");
        wcMen = AddItem("topleft", "topleft/wcleft", 4);
        wcWomen = AddItem("topleft", "topleft/wcright", 6);
        // The spot lies at 6 + 1 = 7, which is also where Mirelle starts.
        AddAnchor(wcWomen, "beat", 1);
        sign = AddItem("topleft", "topleft/wcsign", 5);
        signManip = AddTwin(sign, "topleft/wcsign_manip");
        rod = AddItem("topleft", "topleft/rod", 8);
        rodManip = AddTwin(rod, "topleft/rod_manip");
        // This pair is the other way round: the prepared phone is in the world from the start and
        // the plain one waits as its twin. A call is therefore possible at once, and afterwards
        // the plain phone is the one in the world.
        phoneManip = AddItem("topleft", "topleft/phone_manip", 9);
        phone = AddTwin(phoneManip, "topleft/phone");
        reling = AddItem("topleft", "topleft/reling", 1);
        deckChair = AddItem("topright", "topright/deckchair", 3);
        // As with the phone, the guarded handbag is the one in the world at first, and the free
        // one is its twin.
        handbagGuarded = AddItem("topright", "topright/handbag_guarded", 6);
        handbag = AddTwin(handbagGuarded, "topright/handbag");
        fifi = AddItem("topright", "fifi", 8);
        fifiManip = AddTwin(fifi, "fifi_manip");
        boat = AddItem("bottomleft", "bottomleft/boat", 3);
        boatManip = AddTwin(boat, "bottomleft/boat_manip");
        // The boat has a second twin for the time after it has drifted off, so three items share
        // one place and a test can tell which stands there.
        boatGone = AddTwin(boat, "bottomleft/boat_gone");
        ladder = AddItem("bottomleft", "bottomleft/ladder", 6);
        AddAnchor(ladder, "neighbor", 0);
        vest = AddItem("bottomleft", "bottomleft/lifevest", 8);
        vestManip = AddTwin(vest, "bottomleft/lifevest_manip");
        diving = AddItem("bottomright", "bottomright/diving", 4);
        divingManip = AddTwin(diving, "bottomright/diving_manip");
        kid = AddItem("bottomright", "kid", 7);
        // Added out of the world by hand and not as a twin, at the kid's own place. The phone test
        // switches it on without taking the plain kid away.
        kidManip = AddItem("bottomright", "kid_manip", 7, false);
        cabinPhone = AddItem("cabin", "cabin/phone", 5);

        for (const char* own : {"lookaround", "shout2", "shout2_hard", "freakout1", "freakout2", "freakout3"})
            AddAction(neighbor, own, neighbor);
        AddAnims(neighbor, {"fear"});
        for (Item* i :
             {dish, dishManip, rod, rodManip, boat, boatManip, vest, vestManip, diving, divingManip})
            AddAction(i, "use", neighbor);
        AddAction(wcMen, "puke", neighbor);
        // Unlike the men's door, this action carries a behaviour with Mirelle as its actor, which
        // ties her to what he does at the women's.
        AddAction(wcWomen, "puke", neighbor, 0.2f, "puke", mirelle);
        for (const char* a : {"enter", "leave", "mad"}) AddAction(wcWomen, a, mirelle);
        AddAnims(wcWomen, {"used"});
        AddAction(signManip, "repair", neighbor);
        AddAction(ladder, "climb", neighbor);
        AddAnims(boatGone, {"gone"});
        // Only the vest and the gear are mended by a logged "repair" on the item itself; dish, rod
        // and boat have no such action.
        for (Item* i : {vestManip, divingManip}) AddAction(i, "repair", neighbor);
        AddAction(cabinPhone, "use", neighbor);
        AddAction(cabinPhone, "crash", neighbor);
        AddAnims(cabinPhone, {"ring"});
        // An entry is named after the entity that owns the action, not after who plays it:
        // "kid:shout" is the mother's, and "neighbor:fight" below is Mirelle's.
        AddAction(kid, "shout", mother);
        AddAction(kid, "laugh", mirelle);
        AddAction(reling, "look", mirelle);
        AddAction(deckChair, "enter", mother);
        AddAction(deckChair, "leave", mother);
        // Mirelle plays this on the neighbour for a full second, five times the usual length, and
        // he takes part through the behaviour.
        AddAction(neighbor, "fight", mirelle, 1, "mirelle_fight", neighbor);
        AddAnims(fifi, {"snarl"});
        WatchAnims(cabinPhone);
        WatchAnims(fifi);
    }
    static ActorBrain* BrainOf(Actor* actor) { return actor->GetNode().GetComponent<ActorBrain>(); }
    ActorBrain* NeighborBrain() const { return BrainOf(neighbor); }
    // The neighbour's steps, without the mother's shouts at the kid.
    std::vector<std::string> NeighborStory() const {
        std::vector<std::string> story = Story();
        // Only the mother's shouts and the pet's animations are dropped, since they fall at times
        // unrelated to his round. Mirelle's steps stay in, because the beating is checked through
        // "topleft/wcright:mad".
        std::erase_if(story, [](const std::string& s) { return s == "kid:shout" || s.starts_with("fifi~"); });
        return story;
    }
    Logic::HandleAbleTag Ask(ActorBrain* brain, const char* name) const {
        // Only asks the script for its answer; the command is built for the question and not
        // triggered on the brain.
        return brain->GetBrainScript()->MayHandleCommand(
            *brain, Logic::TriggerCommand(name, nullptr, Logic::TriggerFlag::Never));
    }

    Actor *neighbor, *mirelle, *mother, *helper;
    Item *dish, *dishManip, *wcMen, *wcWomen, *sign, *signManip, *rod, *rodManip, *phone, *phoneManip,
        *reling, *deckChair, *handbag, *handbagGuarded, *fifi, *fifiManip, *boat, *boatManip, *boatGone,
        *ladder, *vest, *vestManip, *diving, *divingManip, *kid, *kidManip, *cabinPhone;
};

TEST(Overboard, TheRoundWithNothingPreparedGoesDishRodBoatVestGear) {
    OverboardFixture f;
    f.Start();
    // Waiting for the second dish shows that the round closes on itself: the story starts and ends
    // with the same step. A whole round needs more than the default limit is trusted with, hence
    // the higher one.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("topleft/dish:use") == 2; }, 20000));
    EXPECT_EQ(f.NeighborStory(),
              (std::vector<std::string>{"topleft/dish:use", "topleft/rod:use", "neighbor:lookaround",
                                        "bottomleft/boat:use", "bottomleft/lifevest:use",
                                        "bottomright/diving:use", "topleft/dish:use"}));
    // Mirelle waits in the women's WC, the mother sleeps and shouts at the kid.
    EXPECT_EQ(f.StateOf(OverboardFixture::BrainOf(f.mirelle)), "DoNothingState");
    EXPECT_TRUE(f.Did("kid:shout"));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Overboard, ThePreparedDishSendsHimToTheWCAndWithTheSignsSwappedMirelleBeatsHim) {
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "signs swapped" : "signs right");
        OverboardFixture f;
        f.Prepare(f.dish, f.dishManip);
        if (swapped) f.Prepare(f.sign, f.signManip);
        f.Start();
        bool inactiveOnTheWayToBeat = false;
        bool trickAtTheWC = false;
        ASSERT_TRUE(f.RunUntil(
            [&] {
                // The trick is expected to be on while he runs from the dish to the WC. The check
                // is enabled again by the time the rod is used, so it is sampled here and the flag
                // keeps the result.
                if (f.StateOf(f.NeighborBrain()) == "RunToWCState" && f.Did("topleft/dish_manip:use"))
                    trickAtTheWC = trickAtTheWC || !f.logic->IsGameWonCheckEnabled();
                // Between being sick at the women's door and the first blow he must be inactive,
                // or his own script could walk him off before Mirelle arrives.
                if (f.Did("topleft/wcright:puke") && !f.Did("neighbor:fight"))
                    inactiveOnTheWayToBeat = inactiveOnTheWayToBeat || f.NeighborBrain()->IsInactive();
                return f.Did("topleft/rod:use");
            },
            20000));
        EXPECT_TRUE(trickAtTheWC);
        if (swapped) {
            EXPECT_TRUE(inactiveOnTheWayToBeat);
            // Other entries may fall between these steps, so only their order counts. The sign is
            // mended after the beating, which is why the plain sign is expected back.
            EXPECT_TRUE(MapFixture::InOrder(
                f.NeighborStory(),
                {"topleft/dish_manip:use", "topleft/wcright:puke", "topleft/wcright:mad", "neighbor:fight",
                 "neighbor:shout2", "topleft/wcsign_manip:repair", "topleft/rod:use"}))
                << ::testing::PrintToString(f.NeighborStory());
            EXPECT_TRUE(f.sign->IsActiveInWorld());
        } else {
            EXPECT_TRUE(MapFixture::InOrder(
                f.NeighborStory(),
                {"topleft/dish_manip:use", "topleft/wcleft:puke", "neighbor:shout2", "topleft/rod:use"}))
                << ::testing::PrintToString(f.NeighborStory());
            EXPECT_FALSE(f.Did("neighbor:fight"));
        }
        // Holds for both passes: after the beating he must have been released, and without one he
        // was never to be left inactive.
        EXPECT_FALSE(f.NeighborBrain()->IsInactive());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Overboard, ThePreparedBoatDriftsOffWithHimAndIsPassedFromThenOn) {
    OverboardFixture f;
    f.Prepare(f.boat, f.boatManip);
    f.Start();
    bool inactiveAdrift = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // Covers the time from the prepared boat's use up to the climb, during which he must
            // be inactive. Once the climb is logged the flag can no longer be set.
            if (f.StateOf(f.NeighborBrain()) == "ClimbUpLadderState" || f.Did("bottomleft/boat_manip:use"))
                inactiveAdrift =
                    inactiveAdrift || (f.NeighborBrain()->IsInactive() && !f.Did("bottomleft/ladder:climb"));
            return f.Did("bottomleft/lifevest:use");
        },
        20000));
    EXPECT_TRUE(inactiveAdrift);
    EXPECT_TRUE(MapFixture::InOrder(
        f.NeighborStory(), {"neighbor:lookaround", "bottomleft/boat_manip:use", "bottomleft/ladder:climb",
                            "neighbor:shout2", "bottomleft/lifevest:use"}));
    EXPECT_TRUE(f.boatGone->IsActiveInWorld());
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    // The second vest comes a round later. The count of "lookaround" stays at one because that
    // step belongs to the boat, and with the boat gone he passes both.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("bottomleft/lifevest:use") == 2; }, 20000));
    EXPECT_EQ(f.CountOf("neighbor:lookaround"), 1);
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

TEST(Overboard, ThePreparedRodAndGearAreTricksThatHeMends) {
    OverboardFixture f;
    f.Prepare(f.rod, f.rodManip);
    f.Prepare(f.vest, f.vestManip);
    f.Prepare(f.diving, f.divingManip);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("topleft/dish:use") == 2; }, 20000));
    // The rod has no "repair" between its shout and the vest, yet the plain rod must be back in
    // the world like the other two.
    EXPECT_TRUE(MapFixture::InOrder(
        f.NeighborStory(),
        {"topleft/rod_manip:use", "neighbor:shout2", "bottomleft/lifevest_manip:use", "neighbor:shout2",
         "bottomleft/lifevest_manip:repair", "bottomright/diving_manip:use", "neighbor:shout2",
         "bottomright/diving_manip:repair"}));
    for (Item* whole : {f.rod, f.vest, f.diving}) EXPECT_TRUE(whole->IsActiveInWorld());
}

TEST(Overboard, ThePhoneCallsHimFromWhereverHeIsAndHeGoesBackThere) {
    for (bool kid : {false, true}) {
        SCOPED_TRACE(kid ? "prepared kid" : "no prepared kid");
        OverboardFixture f;
        if (kid) f.kidManip->SetIsActiveInWorld(true);
        f.Start();
        // He is caught after the dish and before the rod, so "topleft/rod:use" later on proves
        // that he took up the step the call had broken off.
        ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "GoToRodState"; }, 20000));
        f.Trigger(f.NeighborBrain(), "phone");
        ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "RunToPhoneState"; }, 100));
        EXPECT_TRUE(f.Did("cabin/phone~ring"));
        // A second call while he runs to the phone waits.
        EXPECT_EQ(f.Ask(f.NeighborBrain(), "phone"), Logic::HandleAbleTag::Later);
        bool trick = false;
        ASSERT_TRUE(f.RunUntil(
            [&] {
                // Nothing but the phone is prepared for him here, so the check going off means
                // that the call itself counts as a trick, with or without the prepared kid.
                trick = trick || !f.logic->IsGameWonCheckEnabled();
                return f.Did("topleft/rod:use");
            },
            20000));
        EXPECT_TRUE(trick);
        // The prepared kid turns "use" into "crash" and the shout into its hard form; the way back
        // to the rod is the same.
        EXPECT_TRUE(MapFixture::InOrder(
            f.NeighborStory(), {kid ? "cabin/phone:crash" : "cabin/phone:use",
                                kid ? "neighbor:shout2_hard" : "neighbor:shout2", "topleft/rod:use"}));
        EXPECT_TRUE(f.phone->IsActiveInWorld());
    }
}

TEST(Overboard, RunWakesTheSleepingMotherWhoLiesDownForTheFullTimeAgain) {
    OverboardFixture f;
    f.Start();
    ActorBrain* mother = OverboardFixture::BrainOf(f.mother);
    // Her parent entity is the deck chair only while she lies in it, so this marks the start of
    // her sleep.
    ASSERT_TRUE(f.RunUntil([&] { return f.mother->ParentEntity() == f.deckChair; }));
    f.Frames(MapFixture::Seconds(15));
    // The player is put into her room first, as the command names him as its subject.
    f.jasko->SetCurrentRoom(f.Room("topright"), false, false);
    f.Trigger(mother, "run", f.jasko);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("topright/deckchair:leave"); }, 20));
    ASSERT_TRUE(f.RunUntil([&] { return f.mother->ParentEntity() == f.deckChair; }));
    EXPECT_EQ(f.StateOf(mother), "SleepInDeckChairState");
    // Another full sleep before she goes to the kid.
    f.Frames(MapFixture::Seconds(18));
    EXPECT_FALSE(f.Did("kid:shout"));
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kid:shout"); }, 20000));
}

TEST(Overboard, TheHelperFreesTheHandbagForThePreparedPetWhichSnarlsAtThePlayer) {
    OverboardFixture f;
    f.Start();
    f.jasko->SetCurrentRoom(f.Room("topright"), false, false);
    // Three frames, 0.06 seconds, are enough for the pet to react to the player entering its room,
    // and likewise to his leaving below.
    f.Frames(3);
    EXPECT_EQ(f.fifi->CurrentAnimName(), "snarl");
    f.jasko->SetCurrentRoom(f.Room("cabin"), false, false);
    f.Frames(3);
    EXPECT_EQ(f.fifi->CurrentAnimName(), "ms");
    EXPECT_TRUE(f.handbagGuarded->IsActiveInWorld());
    // Only the pet is swapped by the test; the change from the guarded handbag to the free one has
    // to come from the scripts.
    f.Prepare(f.fifi, f.fifiManip);
    f.Frames(3);
    EXPECT_TRUE(f.handbag->IsActiveInWorld());
    EXPECT_FALSE(f.handbagGuarded->IsActiveInWorld());
    // The name is arbitrary: the helper accepts any command, whereas the neighbour answers Later
    // during a call.
    EXPECT_EQ(f.Ask(OverboardFixture::BrainOf(f.helper), "anything"), Logic::HandleAbleTag::Yes);
}

TEST(Overboard, MirelleOnHerWayToBeatHimLetsHerOtherCommandsWait) {
    OverboardFixture f;
    f.Prepare(f.dish, f.dishManip);
    f.Prepare(f.sign, f.signManip);
    f.Start();
    ActorBrain* mirelle = OverboardFixture::BrainOf(f.mirelle);
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(mirelle) == "HurtNeighborState"; }, 20000));
    // Sent while she is already after him. The fight must still take place, and the neighbour must
    // get to the rod instead of staying inactive for a beating that never comes.
    f.Trigger(mirelle, "bonbons");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("neighbor:fight"); }));
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("topleft/rod:use"); }, 20000));
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    // She must also come to rest again once the command that waited is done with.
    EXPECT_TRUE(f.RunUntil([&] { return f.StateOf(mirelle) == "DoNothingState"; }, 20000));
}

TEST(Overboard, TenMinutesOfEveryTrickAndThePhoneKeepTheRoundGoing) {
    OverboardFixture f;
    f.Start();
    const std::vector<std::pair<Item*, Item*>> tricks{{f.dish, f.dishManip},     {f.rod, f.rodManip},
                                                      {f.vest, f.vestManip},     {f.sign, f.signManip},
                                                      {f.diving, f.divingManip}, {f.boat, f.boatManip}};
    for (int minute = 0; minute < 10; ++minute) {
        auto [whole, prepared] = tricks[minute % tricks.size()];
        // A pair is prepared only if it is whole again. The sign, for one, is prepared in minute 3
        // and can stay swapped until a prepared dish sends him to the WC, which is next set up in
        // minute 6.
        if (whole->IsActiveInWorld() && !prepared->IsActiveInWorld()) f.Prepare(whole, prepared);
        // True in minutes 2, 5 and 8, so there are three calls. Each is preceded by preparing the
        // phone again, because a call leaves the plain one in its place.
        if (minute % 3 == 2) {
            f.Prepare(f.phone, f.phoneManip);
            f.Trigger(f.NeighborBrain(), "phone");
        }
        f.Frames(MapFixture::Seconds(60));
    }
    // Two of the three calls must have been answered in full. The kid is never prepared here, so
    // they show as "use" and not as "crash".
    EXPECT_GE(f.CountOf("cabin/phone:use"), 2);
    const int dishes = f.CountOf("topleft/dish:use") + f.CountOf("topleft/dish_manip:use");
    EXPECT_GE(dishes, 3);
    // The counts alone could come from a round that has since stopped; one more dish after the ten
    // minutes shows that he is still going.
    ASSERT_TRUE(f.RunUntil(
        [&] { return f.CountOf("topleft/dish:use") + f.CountOf("topleft/dish_manip:use") > dishes; }, 30000));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
