// Aboard: the neighbour's round of cap, buffet, puddle and reling; the prepared cap; the damaged buffet
// with Mirelle's beating, round after round; the soaped puddle with the reling closed and open, the way
// back in from overboard under the trick camera; Mirelle's meals; and a long run.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/aboard/Aboard.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Builds a small ship out of rooms, characters with their brain scripts, items and the actions
// each actor can play, and then lets the scripts run on it. A test swaps an item for its prepared
// twin, runs frames until a condition holds and reads the outcome from the recorded story, where a
// step reads item:action or item~animation. A disabled game-won check is the sign that a trick is
// in progress, so the tests look at it during a trick and expect it enabled again afterwards.
// Counts run from the start of the fixture, not from the latest wait.
struct AboardFixture : MapFixture {
    AboardFixture() : MapFixture({"topleft", "topright", "bottomleft", "bottomright"}) {
        AddCharacter("bottomright", "jasko", 8, std::make_shared<Unknown::UnnamedBrain>());
        neighbor = AddCharacter("topleft", "neighbor", 1, std::make_shared<LevelAboard::NeighborBrain>());
        mirelle = AddCharacter("topleft", "mirelle", 7, std::make_shared<LevelAboard::MirelleBrain>());
        hat = AddItem("topleft", "topleft/captncap", 2);
        // A twin is given only a key and the item it stands in for, with no room or place of its
        // own. The puddle has two twins, the closed one and the soap.
        hatManip = AddTwin(hat, "topleft/captncap_manip");
        buffet = AddItem("topleft", "topleft/buffet", 6);
        buffetDamaged = AddTwin(buffet, "topleft/buffet_damaged");
        ladle = AddItem("topleft", "topleft/ladle", 6, false);
        puddle = AddItem("topright", "topright/waterpuddle", 5);
        puddleClosed = AddTwin(puddle, "topright/waterpuddle_closed");
        soap = AddTwin(puddle, "topright/soappuddle");
        reling = AddItem("topright", "topright/reling", 8);
        relingOpen = AddTwin(reling, "topright/reling_open");
        entry = AddItem("bottomright", "entry", 5);
        AddAnchor(entry, "neighbor_entry", 0);
        AddAnchor(entry, "neighbor_shout", -2);
        AddAnchor(puddle, "neighborleft", -1);
        // Mirelle eats at the whole buffet and at the damaged one, so both carry her anchor.
        for (Item* b : {buffet, buffetDamaged}) AddAnchor(b, "mirelle", 1);

        // The first argument gives the left side of the story step and the third is the actor who
        // plays it. His own gestures therefore read neighbor:shout2, and Mirelle's beating further
        // down reads neighbor:fight although she plays it.
        for (const char* own : {"lookaround", "wheeze", "shout0", "shout2", "shout0_light", "shout0_medium",
                                "shout2_extra", "shout2_hard", "freakout1", "freakout2", "freakout3"})
            AddAction(neighbor, own, neighbor);
        AddAction(hat, "use", neighbor);
        AddAction(hatManip, "use", neighbor);
        AddAction(buffet, "flirt", neighbor);
        AddAction(buffetDamaged, "flirt", neighbor);
        // His crash also carries the trigger buffet_crash for Mirelle, the one that takes her into
        // HurtNeighborState.
        AddAction(buffetDamaged, "crash", neighbor, 0.2f, "buffet_crash", mirelle);
        AddAction(buffetDamaged, "repair", neighbor);
        AddAction(buffet, "eat", mirelle, 1);
        AddAction(buffetDamaged, "eat", mirelle, 1);
        // She has a crash on the same item under the same name, so one round of this trick adds
        // two equal steps to the story. The counts in the buffet test rest on that.
        AddAction(buffetDamaged, "crash", mirelle);
        // Her beating of him; its end tells him that it is over.
        AddAction(neighbor, "fight", mirelle, 1, "mirelle_fight", neighbor);
        AddAnims(ladle, {"fall"});
        AddAction(puddle, "slip", neighbor);
        AddAction(puddle, "slipleft", neighbor);
        AddAction(puddleClosed, "slipleft", neighbor);
        AddAction(soap, "crash_long", neighbor);
        AddAction(soap, "crash_short", neighbor);
        AddAction(reling, "look", neighbor);
        AddAction(relingOpen, "repair", neighbor);
        WatchAnims(ladle);
    }
    ActorBrain* NeighborBrain() const { return neighbor->GetNode().GetComponent<ActorBrain>(); }
    ActorBrain* MirelleBrain() const { return mirelle->GetNode().GetComponent<ActorBrain>(); }
    // The cast is to a reference, so a brain with another script type throws std::bad_cast here
    // instead of handing out a null pointer.
    LevelAboard::NeighborBrain& Script() const {
        return dynamic_cast<LevelAboard::NeighborBrain&>(*NeighborBrain()->GetBrainScript());
    }
    // What the neighbour did, without Mirelle's meals.
    std::vector<std::string> NeighborStory() const {
        // Her meals fall between his steps at moments that depend on timing. Only steps ending in
        // :eat are removed; her crash and the beating stay, because they belong to his trick.
        std::vector<std::string> story = Story();
        std::erase_if(story, [](const std::string& step) { return step.ends_with(":eat"); });
        return story;
    }
    // Runs until he has looked out to sea `count` times in all.
    bool UntilLooks(int count) {
        return RunUntil([&] { return CountOf("topright/reling:look") >= count; });
    }

    Actor* neighbor = nullptr;
    Actor* mirelle = nullptr;
    // These pointers have no initialiser and get their values in the constructor body. An item
    // added to the list needs its AddItem or AddTwin there, and a twin must come after the item it
    // stands for.
    Item *hat, *hatManip, *buffet, *buffetDamaged, *ladle, *puddle, *puddleClosed, *soap, *reling,
        *relingOpen, *entry;
};

TEST(Aboard, TheRoundWithNothingPreparedGoesFromCapToSeaAndBack) {
    AboardFixture f;
    f.Start();
    // The run stops at the second use of the cap, which closes one full round. That makes the
    // exact comparison below possible, with nothing recorded beyond the last expected step.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("topleft/captncap:use") == 2; }));
    std::vector<std::string> neighbors;
    for (const std::string& step : f.Story()) {
        if (!step.ends_with(":eat")) neighbors.push_back(step);
    }
    EXPECT_EQ(neighbors, (std::vector<std::string>{"neighbor:lookaround", "topleft/captncap:use",
                                                   "topleft/buffet:flirt", "topright/waterpuddle:slip",
                                                   "topright/reling:look", "topright/waterpuddle:slipleft",
                                                   "neighbor:lookaround", "topleft/captncap:use"}));
    // Mirelle eats meanwhile, over and over.
    EXPECT_GT(f.CountOf("topleft/buffet:eat"), 3);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Aboard, ThePreparedCapIsATrickAndIsSwitchedBack) {
    AboardFixture f;
    f.Prepare(f.hat, f.hatManip);
    f.Start();
    // The buffet is the stop after the cap, so by the flirt the cap trick must be finished and the
    // plain cap back in place.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("topleft/buffet:flirt"); }));
    EXPECT_TRUE(MapFixture::Contains(
        f.Story(), {"neighbor:lookaround", "topleft/captncap_manip:use", "neighbor:shout2"}));
    EXPECT_TRUE(f.hat->IsActiveInWorld());
    EXPECT_FALSE(f.hatManip->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

TEST(Aboard, TheDamagedBuffetCrashesMirelleBeatsHimAndItIsMendedOnEveryRound) {
    AboardFixture f;
    f.Start();
    // The second pass shows that nothing left by the first, such as the latch, his inactive flag
    // or the fallen ladle, disturbs the trick.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Marks where this round begins in the record, so that Story(mark) leaves out the steps of
        // the round before.
        const std::size_t mark = f.actions.size();
        f.Prepare(f.buffet, f.buffetDamaged);
        // Each flag stands for something that holds only for a while during the run. The condition
        // below is evaluated as the run goes on and keeps a flag once it has been seen true.
        bool flirtOutsideTheTrick = false;
        bool crashInsideTheTrick = false;
        bool inactiveWhileBeaten = false;
        ASSERT_TRUE(f.RunUntil([&] {
            const std::string top = f.StateOf(f.NeighborBrain());
            const int crashes = f.CountOf("topleft/buffet_damaged:crash");
            // Two crashes are recorded per round, so 2 * (round - 1) means that none of this
            // round's has come yet: 0 in round one, 2 in round two. During this flirt the game-won
            // check must still be enabled.
            if (f.CountOf("topleft/buffet_damaged:flirt") == round && crashes == 2 * (round - 1))
                flirtOutsideTheTrick = flirtOutsideTheTrick || f.logic->IsGameWonCheckEnabled();
            // An odd count lies between his crash and hers: 1 in the first round, 3 in the second.
            // By then the trick must have begun.
            if (crashes == 2 * round - 1)
                crashInsideTheTrick = crashInsideTheTrick || !f.logic->IsGameWonCheckEnabled();
            // The state name alone would also cover the time before the beating, so the fight
            // count is asked for as well.
            if (top == "WaitForMirelleState" && f.CountOf("neighbor:fight") == round)
                inactiveWhileBeaten = inactiveWhileBeaten || f.NeighborBrain()->IsInactive();
            // The counts are totals, hence the comparison with the round number. The slip after
            // the repair shows that he has gone on to his next stop.
            return f.CountOf("topleft/buffet_damaged:repair") == round &&
                   f.CountOf("topright/waterpuddle:slip") == round;
        }));
        EXPECT_TRUE(flirtOutsideTheTrick);
        EXPECT_TRUE(crashInsideTheTrick);
        EXPECT_TRUE(inactiveWhileBeaten);
        std::vector<std::string> story = f.Story(mark);
        std::erase_if(story, [](const std::string& s) { return s.ends_with(":eat"); });
        // The ladle falls once; afterwards it lies where it fell.
        std::vector<std::string> expected{
            "topleft/buffet_damaged:flirt",  "topleft/ladle~fall",       "topleft/buffet_damaged:crash",
            "topleft/buffet_damaged:crash",  "neighbor:fight",           "neighbor:shout2",
            "topleft/buffet_damaged:repair", "topright/waterpuddle:slip"};
        // Index 1 is the ladle's fall. Without it seven steps remain for the second round, in the
        // same order.
        if (round > 1) expected.erase(expected.begin() + 1);
        EXPECT_TRUE(MapFixture::Contains(story, expected)) << ::testing::PrintToString(story);
        EXPECT_FALSE(f.NeighborBrain()->IsInactive());
        // This is the trigger that the end of her beating sends him. The next round has to wait
        // for a new one, so it must not stay latched.
        EXPECT_FALSE(f.Script().IsLatched("mirelle_fight"));
        EXPECT_TRUE(f.buffet->IsActiveInWorld());
        EXPECT_FALSE(f.buffetDamaged->IsActiveInWorld());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        // She goes back to her meal.
        const int meals = f.CountOf("topleft/buffet:eat");
        ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("topleft/buffet:eat") > meals; }));
        EXPECT_EQ(f.StateOf(f.MirelleBrain()), "GoToBuffetState");
    }
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Aboard, WithTheRelingClosedTheSoapOnlyFellsHim) {
    AboardFixture f;
    f.Prepare(f.puddle, f.soap);
    f.Start();
    // He looks over the reling after passing the puddle, so the fall, the shout and the change
    // back to water lie behind him by now.
    ASSERT_TRUE(f.UntilLooks(1));
    EXPECT_TRUE(MapFixture::Contains(
        f.NeighborStory(), {"topright/soappuddle:crash_short", "neighbor:shout2", "topright/reling:look"}));
    EXPECT_TRUE(f.puddle->IsActiveInWorld());
    EXPECT_FALSE(f.soap->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

TEST(Aboard, OverTheOpenRelingHeGoesOverboardComesBackAtTheEntryAndMendsIt) {
    AboardFixture f;
    f.Prepare(f.puddle, f.soap);
    // The long crash needs both preparations. With the soap alone he has the short one, as in the
    // test before.
    f.Prepare(f.reling, f.relingOpen);
    f.Start();
    bool outOfEveryRoom = false;
    ASSERT_TRUE(f.RunUntil([&] {
        // He has no room only while he is overboard, so this is caught during the run. Asking for
        // the long crash first keeps a missing room at any earlier moment from counting.
        outOfEveryRoom =
            outOfEveryRoom || (f.Did("topright/soappuddle:crash_long") && !f.neighbor->CurrentRoom());
        return f.Did("topright/reling:look");
    }));
    EXPECT_TRUE(outOfEveryRoom);
    EXPECT_TRUE(MapFixture::Contains(
        f.NeighborStory(), {"topright/soappuddle:crash_long", "neighbor:wheeze", "neighbor:shout2_hard",
                            "topright/reling_open:repair", "topright/reling:look"}));
    EXPECT_TRUE(f.reling->IsActiveInWorld());
    EXPECT_FALSE(f.relingOpen->IsActiveInWorld());
    EXPECT_TRUE(f.puddle->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Aboard, UnderTheTrickCameraHeWaitsOverboardWhileThePlayerWatchesTheEntry) {
    struct Case {
        bool autoTrickCam;
        bool playerAtEntry;
        bool waits;
    };
    // He waits only when both conditions hold; each of the other two cases takes one of them away.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "trick camera " << c.autoTrickCam << ", player at the entry " << c.playerAtEntry);
        AboardFixture f;
        f.userData.autoTrickCam = c.autoTrickCam;
        f.Prepare(f.puddle, f.soap);
        f.Prepare(f.reling, f.relingOpen);
        // Jasko is added in bottomright, the room of the entry, so only the case with the player
        // elsewhere has to move him.
        if (!c.playerAtEntry) f.jasko->SetCurrentRoom(f.Room("bottomleft"), false, false);
        f.Start();
        ASSERT_TRUE(f.RunUntil([&] { return f.Did("topright/soappuddle:crash_long"); }));
        EXPECT_EQ(f.camera.trickCam, c.autoTrickCam);
        f.Frames(MapFixture::Seconds(1));
        // One second after the crash he is back in a room unless he has to wait. In the waiting
        // case the trick camera is off by then, and he stays out for three more seconds.
        EXPECT_EQ(f.neighbor->CurrentRoom() == nullptr, c.waits);
        if (c.waits) {
            EXPECT_FALSE(f.camera.trickCam);
            f.Frames(MapFixture::Seconds(3));
            EXPECT_EQ(f.neighbor->CurrentRoom(), nullptr);
        }
        // The room is noted at every check, so when the run stops it holds the room he was in as
        // the wheeze was recorded. Nothing moves the player away in the waiting case, so the wait
        // has to end by itself.
        LevelRoom* wheezedIn = nullptr;
        ASSERT_TRUE(f.RunUntil([&] {
            wheezedIn = f.neighbor->CurrentRoom();
            return f.Did("neighbor:wheeze");
        }));
        EXPECT_EQ(wheezedIn, f.entry->CurrentRoom());
        ASSERT_TRUE(f.RunUntil([&] { return f.Did("topright/reling:look"); }));
        EXPECT_FALSE(f.camera.trickCam);
        EXPECT_FALSE(f.jasko->GetNode().GetComponent<ActorBrain>()->IsPaused());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    }
}

TEST(Aboard, SoapFoundOnTheWayBackIsTurnedToWaterWithoutASlip) {
    AboardFixture f;
    f.Start();
    // The soap is laid only after he has turned back. Laid earlier, it would be met on the way out
    // and fell him.
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "GoBackToPuddleState"; }));
    f.Prepare(f.puddle, f.soap);
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("topleft/captncap:use") == 2; }));
    EXPECT_FALSE(f.Did("topright/waterpuddle:slipleft"));
    EXPECT_FALSE(f.Did("topright/soappuddle:crash_short"));
    EXPECT_TRUE(f.puddle->IsActiveInWorld());
    EXPECT_FALSE(f.soap->IsActiveInWorld());
}

TEST(Aboard, TheCrashWaitsForMirelleWhileSheMayNotTakeIt) {
    AboardFixture f;
    f.Start();
    // While she is marked as fighting she refuses the crash trigger and keeps to her buffet for
    // the 20 frames. The trigger is not sent again after the mark is cleared, so reaching
    // HurtNeighborState shows that the first one was kept.
    f.MirelleBrain()->SetIsFighting(true);
    f.Prepare(f.buffet, f.buffetDamaged);
    f.Trigger(f.MirelleBrain(), "buffet_crash");
    f.Frames(20);
    EXPECT_EQ(f.StateOf(f.MirelleBrain()), "GoToBuffetState");
    f.MirelleBrain()->SetIsFighting(false);
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.MirelleBrain()) == "HurtNeighborState"; }, 20));
}

TEST(Aboard, TenMinutesOfEveryTrickLogNoWarningAndKeepTheRound) {
    AboardFixture f;
    f.userData.autoTrickCam = true;
    f.Start();
    for (int minute = 0; minute < 10; ++minute) {
        // Ten minutes give the buffet three turns (0, 4, 8), the cap three (1, 5, 9), the soap
        // alone two (2, 6) and the soap with the open reling two (3, 7).
        switch (minute % 4) {
            case 0:
                f.Prepare(f.buffet, f.buffetDamaged);
                break;
            case 1:
                f.Prepare(f.hat, f.hatManip);
                break;
            case 2:
                f.Prepare(f.puddle, f.soap);
                break;
            default:
                f.Prepare(f.puddle, f.soap);
                f.Prepare(f.reling, f.relingOpen);
                break;
        }
        f.Frames(MapFixture::Seconds(60));
    }
    EXPECT_GT(f.CountOf("topright/reling:look"), 10);
    // Three is the number of minutes in which the buffet is prepared, so no beating may be lost.
    EXPECT_GE(f.CountOf("neighbor:fight"), 3);
    // Each time he goes overboard he must mend the reling once. The next line keeps the equality
    // from passing with zero on both sides.
    EXPECT_EQ(f.CountOf("topright/reling_open:repair"), f.CountOf("topright/soappuddle:crash_long"));
    EXPECT_GE(f.CountOf("topright/soappuddle:crash_long"), 1);
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
