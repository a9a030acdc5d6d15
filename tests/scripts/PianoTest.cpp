// The Piano level's routine: the piano until the football flies in, the kick, the shout from the window,
// the flower; the smeared score, the bowling ball, the stinking flower, the ringing phone, and a ball
// that lands while he is busy or is gone when he comes for it.

#include "HouseFixture.h"

#include "scripts/PetBrain.h"
#include "scripts/piano/NeighborBrain.h"

#include "world/entities/Anchor.h"
#include "world/movement/MoveTypes.h"

#include "logic/commands/Commands.h"
#include "logic/triggers/Triggers.h"

#include <gtest/gtest.h>

#include <optional>

namespace Brakk::Game::Testing {
namespace {

// Adds the piano's objects to the common house. What can be spoiled or replaced has a twin made
// from it, which Prepare swaps in, and each is given the actions that fit its condition: only the
// smeared score can be played off key and repaired.
struct PianoFixture : HouseFixture {
    PianoFixture() : HouseFixture(std::make_shared<LevelPiano::NeighborBrain>()) {
        score = Furnish(living, "lir/score", 3,
                        {"enter", "leave", "play_piano_normally", "look_angry", "play_piano_noangry"});
        scoreSmeared =
            FurnishTwin(score, "lir/scoresmeared", {"enter", "leave", "play_piano_offkey", "repair"});
        // The balls are actors whose script takes none of the usual commands and runs the jobs it
        // is given, as the Unnamed test shows, so something else has to send the football on its
        // flight.
        football = AddActor(kitchen, "kit/football", 6, std::make_shared<Unknown::UnnamedBrain>());
        bowlingBall = AddActorTwin(football, "kit/bowlingball", std::make_shared<Unknown::UnnamedBrain>());
        AddAction(football, "inv", "kit/football", 0.2f);
        // The third argument tells whose animation it is: the ball flies by itself, while the kick
        // is the neighbour's. Both hang on the ball, so both appear in the story under
        // kit/football.
        AddAction(football, "fly_into_kitchen", "kit/football", 0.6f);
        AddAction(football, "kick", "neighbor", 0.2f);
        AddAction(bowlingBall, "kick", "neighbor", 0.2f);
        Anims(football, {"inv"});
        AddAction(window, "shout", "neighbor", 0.2f);
        AddAction(window, "throw_bowling", "neighbor", 0.2f);
        flower = Furnish(hall, "anc/flower", 8.5f, {"sniff"});
        flowerStinky = FurnishTwin(flower, "anc/stinkflower", {"sniff", "repair"});
        phone = Furnish(hall, "anc/phone", 5.5f);
        phoneRinging = FurnishTwin(phone, "anc/phoneringing", {"phone"});
        NeighborActions({"take_low", "puke", "surprise"});
        // Carrying the bowling ball is a way of moving of its own, so it needs both a speed and,
        // below, its animations.
        neighbor->GetNode().GetComponent<Logic::Testing::StillMovement>()->speeds.emplace(
            MoveType::CarryBowlingBall, MoveSpeed("CarryBowlingBall", {1.5f, 1}, {0, 0}, 50, 0.5f));
        Anims(neighbor, MoveAnimNames::GetAnimNames(MoveType::CarryBowlingBall));
    }
    LevelPiano::NeighborBrain& Script() { return dynamic_cast<LevelPiano::NeighborBrain&>(Neighbor()); }
    // Two checks are needed: an active ball may still be flying, and one that is not in flight may
    // not have come yet or may be gone.
    bool Landed() { return football->IsActiveInWorld() && !Script().IsFootballInFlight(); }
    // What the neighbour did, without the football's own flight.
    std::vector<std::string> His() const {
        // Works on a copy, so the recorded story stays whole. The flight runs alongside his
        // playing, so its place among his actions is nothing to compare; taking it out leaves his
        // own order.
        std::vector<std::string> story = Story();
        std::erase(story, "kit/football:inv");
        std::erase(story, "kit/football:fly_into_kitchen");
        return story;
    }

    Item *score, *scoreSmeared, *flower, *flowerStinky, *phone, *phoneRinging;
    Actor *football, *bowlingBall;
};

const std::vector<std::string> Round{"lir/score:play_piano_normally", "lir/score:look_angry",
                                     "kit/football:kick", "kit/window:shout", "anc/flower:sniff"};

TEST(Piano, TheFootballInterruptsHisPlayingAndHeKicksItOutShoutsAndSniffsTheFlower) {
    PianoFixture f;
    f.Start();
    EXPECT_FALSE(f.football->IsActiveInWorld());
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("anc/flower:sniff") == 2; }, 12000))
        << ::testing::PrintToString(f.Story()) << f.StateName()
        << ::testing::PrintToString(f.WarningsAndErrors());
    // Two rounds of five after the opening entry make eleven. The whole list is compared, so
    // nothing may be left out or slipped in.
    std::vector<std::string> expected{"jasko:start"};
    for (int round = 0; round < 2; ++round) expected.insert(expected.end(), Round.begin(), Round.end());
    EXPECT_EQ(f.His(), expected);
    // The ball's own flight, once a round.
    EXPECT_EQ(f.CountOf("kit/football:fly_into_kitchen"), 2);
    EXPECT_TRUE(f.Before("kit/football:fly_into_kitchen", "kit/football:kick"));
    EXPECT_EQ(f.neighbor->CurrentRoom(), f.hall);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Piano, TheBowlingBallHurtsHimOnceThenHePlaysWithoutWaitingForABall) {
    PianoFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Landed(); }));
    // The swap waits until the football has landed, so that the bowling ball is what he comes to
    // kick. Of the two shouts waited for next, the first belongs to this round and the second to
    // the one after it.
    f.Prepare(f.football, f.bowlingBall);
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("kit/window:shout") == 2; }, 12000))
        << ::testing::PrintToString(f.His()) << f.StateName()
        << ::testing::PrintToString(f.WarningsAndErrors());
    EXPECT_TRUE(HouseFixture::Contains(
        f.Story(),
        {"kit/bowlingball:kick", "neighbor:shout2", "neighbor:take_low", "kit/window:throw_bowling",
         "kit/window:shout", "anc/flower:sniff", "lir/score:play_piano_noangry", "kit/window:shout"}));
    // One flight over two rounds: after the bowling ball he plays play_piano_noangry, which no
    // ball interrupts.
    EXPECT_EQ(f.CountOf("kit/football:fly_into_kitchen"), 1);
    EXPECT_FALSE(f.bowlingBall->IsActiveInWorld());
    EXPECT_TRUE(f.Script().BowlingBallHasBeenKicked());
    EXPECT_EQ(f.neighborBrain->GetMoveType(), MoveType::Walk);
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Piano, ASmearedScoreIsPlayedOffKeyAndMended) {
    PianoFixture f;
    f.Prepare(f.score, f.scoreSmeared);
    f.Start();
    // The smeared score has no play_piano_normally, so this action can only come from the mended
    // one and shows that the repair is behind him.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("lir/score:play_piano_normally"); }));
    EXPECT_TRUE(
        HouseFixture::Contains(f.His(), {"lir/scoresmeared:play_piano_offkey", "neighbor:shout2",
                                         "lir/scoresmeared:repair", "lir/score:play_piano_normally"}));
    EXPECT_TRUE(f.score->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

// An object swapped for its twin is walked to where the twin has him stand: the heap of paper beside
// the stuffed toilet, the stinking flower itself.
TEST(Piano, HeWalksToTheTwinThatStandsInPlaceOfTheSwappedObject) {
    PianoFixture f;
    f.Prepare(f.flower, f.flowerStinky);
    f.Prepare(f.toilet, f.toiletStuffed);
    // The anchor is a child of the stuffed toilet's node, set one unit aside, so that standing at
    // the toilet itself would miss it by far more than the 0.05 allowed below.
    Anchor* heap = Anchor::Create(f.engine, "neighbor", &f.toiletStuffed->GetNode());
    heap->GetNode().SetLocalPosition({-1.0f, 0, 0});
    f.Start();
    std::optional<float> sniffedAt, angeredAt;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // The position is taken in the tick in which the action first shows, and only once,
            // since he walks on afterwards.
            if (!sniffedAt && f.Did("anc/stinkflower:sniff")) sniffedAt = f.neighbor->Position().x;
            if (!angeredAt && f.Did("toi/toiletstuffed:anger")) angeredAt = f.neighbor->Position().x;
            return angeredAt.has_value();
        },
        6000))
        << ::testing::PrintToString(f.His());
    // The wait ends on the toilet alone, so the sniff is checked here before its value is read.
    ASSERT_TRUE(sniffedAt);
    EXPECT_NEAR(*sniffedAt, f.flowerStinky->Position().x, 0.05f);
    EXPECT_NEAR(*angeredAt, heap->Position().x, 0.05f);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Piano, TheStinkingFlowerSendsHimToBeSickAndHeMendsItAfterwards) {
    for (bool stuffed : {false, true}) {
        SCOPED_TRACE(stuffed ? "stuffed toilet" : "toilet");
        PianoFixture f;
        f.Prepare(f.flower, f.flowerStinky);
        if (stuffed) f.Prepare(f.toilet, f.toiletStuffed);
        f.Start();
        bool frameOpenOnTheWay = false;
        ASSERT_TRUE(f.RunUntil(
            [&] {
                // The flag is overwritten at each matching tick and not added up, so the last tick
                // of the run to the toilet decides.
                if (f.StateName() == "RunToToiletState" &&
                    f.neighborBrain->GetMoveType() == MoveType::RunToToilet)
                    frameOpenOnTheWay = !f.logic->IsGameWonCheckEnabled();
                // The first normal playing comes before the sniff and the second after the flower
                // is mended, so the wait covers the whole detour.
                return f.CountOf("lir/score:play_piano_normally") == 2;
            },
            6000));
        std::vector<std::string> steps{"anc/stinkflower:sniff", "neighbor:puke"};
        // With a stuffed toilet the anger, the shout and the cleaning come between being sick and
        // mending the flower; without one the mending follows directly.
        if (stuffed)
            steps.insert(steps.end(),
                         {"toi/toiletstuffed:anger", "neighbor:shout2", "toi/toiletstuffed:clean"});
        steps.insert(steps.end(), {"anc/stinkflower:repair", "lir/score:play_piano_normally"});
        EXPECT_TRUE(HouseFixture::Contains(f.His(), steps)) << ::testing::PrintToString(f.His());
        EXPECT_TRUE(frameOpenOnTheWay);
        EXPECT_TRUE(f.flower->IsActiveInWorld());
        EXPECT_TRUE(f.toilet->IsActiveInWorld());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Piano, AFlowerStinkingAgainIsMendedWithoutASniff) {
    PianoFixture f;
    f.Prepare(f.flower, f.flowerStinky);
    f.Start();
    // The repair can be in the story before the flower is back, so both are waited for. Otherwise
    // the second swap below could come in the middle of the first repair.
    ASSERT_TRUE(
        f.RunUntil([&] { return f.Did("anc/stinkflower:repair") && f.flower->IsActiveInWorld(); }, 12000));
    f.Prepare(f.flower, f.flowerStinky);
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("anc/stinkflower:repair") == 2; }, 12000))
        << ::testing::PrintToString(f.His()) << f.StateName()
        << ::testing::PrintToString(f.WarningsAndErrors());
    EXPECT_EQ(f.CountOf("anc/stinkflower:sniff"), 1);
    EXPECT_EQ(f.CountOf("neighbor:puke"), 1);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Piano, TheRingingPhoneCallsHimAwayAndHeGoesOnWithTheBall) {
    PianoFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Script().IsFootballInFlight(); }));
    f.Prepare(f.phone, f.phoneRinging);
    // The phone rings while the ball is in flight, so he is called away between the interrupted
    // playing and the kick, and the kick must still follow.
    f.Trigger("phone", f.phoneRinging);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kit/football:kick"); }, 12000));
    EXPECT_TRUE(HouseFixture::Contains(f.Story(),
                                       {"anc/phoneringing:phone", "neighbor:shout2", "kit/football:kick"}));
    EXPECT_TRUE(f.phone->IsActiveInWorld());
    EXPECT_FALSE(f.phoneRinging->IsActiveInWorld());
    EXPECT_EQ(f.audio.music, Logic::MusicType::Normal);
    EXPECT_NE(std::find(f.audio.musics.begin(), f.audio.musics.end(), Logic::MusicType::Fast),
              f.audio.musics.end());

    // A second call while he is being sick goes unheard; a silent phone only surprises him.
    f.Prepare(f.flower, f.flowerStinky);
    ASSERT_TRUE(f.RunUntil([&] { return f.StateName() == "RunToToiletState"; }, 12000));
    EXPECT_EQ(f.Neighbor().MayHandleCommand(
                  *f.neighborBrain, Logic::TriggerCommand("phone", nullptr, Logic::TriggerFlag::Never)),
              Logic::HandleAbleTag::No);
    ASSERT_TRUE(f.RunUntil([&] { return f.StateName() == "GoToPianoState"; }, 12000));
    // The ringing phone is not put back this time, so he answers the call and finds the silent
    // one.
    f.Trigger("phone");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("neighbor:surprise"); }, 12000));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Piano, ABallThatLandsDuringASlipIsStillFetched) {
    PianoFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Script().IsFootballInFlight(); }));
    f.logic->AddEntityToWorld(f.soap, f.living, -1, "ms");
    // The slip starts before the landing, so the ball comes down while he is busy. A landing
    // heeded only at the piano would be lost and the kick would never come.
    f.Trigger("groundsoap", f.soap);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kit/football:kick"); }, 12000));
    EXPECT_TRUE(f.Did("lir/soap:clean")) << ::testing::PrintToString(f.His()) << f.StateName();
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Piano, WithNeitherBallHeLogsItOnceAndGoesToTheWindow) {
    PianoFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Landed(); }));
    f.logic->RemoveEntityFromWorld(f.football);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kit/window:shout"); }, 12000));
    // The list must hold exactly this one entry, so a message repeated on every tick would fail
    // it.
    EXPECT_EQ(f.WarningsAndErrors(),
              std::vector<std::string>{"NeighborBrain: No Football nor BowlingBall found ...."});
    // The next round has to bring a new ball; this is the first kick, as the round before had
    // nothing to kick.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("kit/football:kick") == 1; }, 12000));
}

TEST(Piano, KeepsToHisRoutineForTenMinutes) {
    PianoFixture f;
    f.Start();
    // Keeps the player out of the long run; the check on IsHidden at the end makes sure that
    // nothing brought him back.
    f.HideJasko();
    f.Frames(HouseFixture::Seconds(600));
    // Ten kicks in 600 seconds allow a minute for each round on average, so a routine that hangs
    // early on fails here.
    EXPECT_GE(f.CountOf("kit/football:kick"), 10);
    EXPECT_GE(f.CountOf("anc/flower:sniff"), 10);
    EXPECT_TRUE(f.jasko->IsHidden());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
