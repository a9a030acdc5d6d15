// Occupied: the neighbour's round of stage, toilet, melons and bike with each prepared object, the
// toilet's four cases, the picture that falls once, Mirelle's shout on command, and a long run.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/occupied/Occupied.h"

#include "logic/commands/Commands.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

namespace Occupied = LevelOccupied;

// Builds four rooms in code and lets the neighbour's and Mirelle's scripts play in them on a
// virtual clock of 50 frames a second. A test prepares twins, starts the level, runs frames until
// an entry shows up in the log, then compares the story, the twins in the world and the game-won
// check. Preparing before the start makes the first round meet the trick, while preparing later
// affects the next visit. Each test builds its own fixture, so log and twins never carry over.
struct OccupiedFixture : MapFixture {
    OccupiedFixture() : MapFixture({"wallleft", "wallright", "groundleft", "groundright"}) {
        AddCharacter("groundright", "jasko", 8, std::make_shared<Unknown::UnnamedBrain>());
        neighbor = AddCharacter("wallright", "neighbor", 8, std::make_shared<Occupied::NeighborBrain>());
        mirelle = AddCharacter("groundright", "mirelle", 5, std::make_shared<Occupied::MirelleBrain>());
        stage = AddItem("wallright", "wallright/stage", 5);
        generator = AddItem("wallright", "wallright/generator", 7);
        generatorManip = AddTwin(generator, "wallright/generator_manip");
        pic = AddItem("wallright", "wallright/image", 3);
        toilet = AddItem("groundleft", "groundleft/toilet", 3);
        toiletPaper = AddItem("groundleft", "groundleft/toiletpaper", 4);
        chiliPaper = AddTwin(toiletPaper, "groundleft/chilipaper");
        chute = AddItem("groundleft", "groundleft/ricechute", 2);
        chuteManip = AddTwin(chute, "groundleft/ricechute_manip");
        melons = AddItem("wallleft", "wallleft/melons", 5);
        melonsManip = AddTwin(melons, "wallleft/melons_manip");
        bike = AddItem("groundleft", "groundleft/bike", 7);
        bikeManip = AddTwin(bike, "groundleft/bike_manip");

        // The stage has no twin: the generator's twin decides between "use" and "crash", so both
        // actions sit on the one stage.
        for (const char* a : {"enter", "leave", "use", "crash"}) AddAction(stage, a, neighbor);
        AddAction(generatorManip, "repair", neighbor);
        AddAnims(pic, {"crash"});
        // The toilet is never swapped either. Chili is told by the paper's twin and rice by the
        // chute's, and the toilet holds an action for each outcome.
        for (const char* a : {"shit", "shit_chili", "flush", "flush_rice", "repair"})
            AddAction(toilet, a, neighbor);
        // These are the chute's own animations, not an actor's actions, so they reach the log only
        // through WatchAnims below, written with "~" instead of ":".
        AddAnims(chuteManip, {"flush", "manip"});
        AddAction(melons, "use", neighbor);
        // The prepared melons get no "repair", unlike the bike: the tests expect a shout after
        // them and then the bike at once.
        AddAction(melonsManip, "use", neighbor);
        AddAction(bike, "use", neighbor);
        AddAction(bikeManip, "use", neighbor);
        AddAction(bikeManip, "repair", neighbor);
        for (const char* own : {"shout0", "shout2", "shout0_light", "shout0_medium", "shout2_extra",
                                "shout2_hard", "freakout1", "freakout2", "freakout3"})
            AddAction(neighbor, own, neighbor);
        AddAction(mirelle, "shout_trigger", mirelle);
        AddAction(mirelle, "shout", mirelle);
        WatchAnims(pic);
        WatchAnims(chuteManip);
    }
    ActorBrain* NeighborBrain() const { return neighbor->GetNode().GetComponent<ActorBrain>(); }
    ActorBrain* MirelleBrain() const { return mirelle->GetNode().GetComponent<ActorBrain>(); }
    // Runs until the neighbour has used the bike once more and is on his way to the stage.
    bool OneRound() {
        // Either bike may be the one used, so both entries are summed, and the sum is taken at the
        // call. With one use already logged, the wait ends at the second, which lets a test call
        // this round after round.
        const int uses = CountOf("groundleft/bike:use") + CountOf("groundleft/bike_manip:use");
        if (!RunUntil(
                [&] { return CountOf("groundleft/bike:use") + CountOf("groundleft/bike_manip:use") > uses; }))
            return false;
        // The bike's steps are over long before he reaches the stage.
        Frames(Seconds(1));
        // A prepared bike is the longest case: use, shout and repair at 0.2 seconds each take
        // about 0.6 of the second just run, so he should be walking again by now.
        return StateOf(NeighborBrain()) == "GoToStageState";
    }

    Actor* neighbor = nullptr;
    Actor* mirelle = nullptr;
    Item *stage, *generator, *generatorManip, *pic, *toilet, *toiletPaper, *chiliPaper, *chute, *chuteManip,
        *melons, *melonsManip, *bike, *bikeManip;
};

// The story is compared for equality, so a stray shout or repair would fail it as surely as a
// missing step.
TEST(Occupied, TheRoundWithNothingPreparedHasNoShoutAndNoTrick) {
    OccupiedFixture f;
    f.Start();
    ASSERT_TRUE(f.OneRound());
    EXPECT_EQ(f.Story(), (std::vector<std::string>{"wallright/stage:use", "groundleft/toilet:shit",
                                                   "groundleft/toilet:flush", "wallleft/melons:use",
                                                   "groundleft/bike:use"}));
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

// Three cases stand here; the fourth, with neither prepared, is covered by the plain round above.
// Chili changes the first toilet step and rice the flush, and only both together bring
// "shout2_hard" in place of "shout2".
TEST(Occupied, TheToiletTellsChiliAndRiceApartAndSwitchesBothBack) {
    struct Case {
        bool chili;
        bool rice;
        std::vector<std::string> story;
    };
    const std::vector<Case> cases{
        {true,
         false,
         {"groundleft/toilet:shit_chili", "groundleft/toilet:flush", "neighbor:shout2",
          "groundleft/toilet:repair", "wallleft/melons:use"}},
        {false,
         true,
         {"groundleft/toilet:shit", "groundleft/ricechute_manip~flush", "groundleft/toilet:flush_rice",
          "groundleft/ricechute_manip~manip", "neighbor:shout2", "groundleft/toilet:repair",
          "wallleft/melons:use"}},
        {true,
         true,
         {"groundleft/toilet:shit_chili", "groundleft/ricechute_manip~flush", "groundleft/toilet:flush_rice",
          "groundleft/ricechute_manip~manip", "neighbor:shout2_hard", "groundleft/toilet:repair",
          "wallleft/melons:use"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chili " << c.chili << ", rice " << c.rice);
        OccupiedFixture f;
        if (c.chili) f.Prepare(f.toiletPaper, f.chiliPaper);
        if (c.rice) f.Prepare(f.chute, f.chuteManip);
        f.Start();
        bool framed = false;
        // The game-won check is off only while the trick plays and is on again by the end, so it
        // has to be sampled during the run. Once seen off after a flush, framed stays true.
        ASSERT_TRUE(f.RunUntil([&] {
            if (f.Did("groundleft/toilet:flush") || f.Did("groundleft/toilet:flush_rice"))
                framed = framed || !f.logic->IsGameWonCheckEnabled();
            return f.Did("wallleft/melons:use");
        }));
        // The cases begin at the toilet, but the stage comes first in the story, so a run of
        // adjacent steps is looked for instead of equality.
        EXPECT_TRUE(MapFixture::Contains(f.Story(), c.story));
        EXPECT_TRUE(framed);
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        // Both pairs are checked in every case: the prepared one must be switched back and the
        // other must have stayed as it was.
        EXPECT_TRUE(f.toiletPaper->IsActiveInWorld());
        EXPECT_FALSE(f.chiliPaper->IsActiveInWorld());
        EXPECT_TRUE(f.chute->IsActiveInWorld());
        EXPECT_FALSE(f.chuteManip->IsActiveInWorld());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Occupied, TheGeneratorCrashesTheStageDropsThePictureForGoodAndIsMendedAtOnce) {
    OccupiedFixture f;
    f.Prepare(f.generator, f.generatorManip);
    f.Start();
    // The toilet is the first step after the stage, so stopping there leaves just the generator
    // trick in the log.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("groundleft/toilet:shit"); }));
    EXPECT_EQ(f.Story(),
              (std::vector<std::string>{"wallright/image~crash", "wallright/stage:crash", "neighbor:shout2",
                                        "wallright/generator_manip:repair", "groundleft/toilet:shit"}));
    // The picture has no twin, so once it is out of the world nothing takes its place.
    EXPECT_FALSE(f.pic->IsActiveInWorld());
    EXPECT_TRUE(f.generator->IsActiveInWorld());
    EXPECT_FALSE(f.generatorManip->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());

    // The generator prepared again crashes the stage, but there is no picture left to fall.
    ASSERT_TRUE(f.OneRound());
    f.Prepare(f.generator, f.generatorManip);
    // Reading the story from this mark keeps the first crash out of it; otherwise the search below
    // would succeed on the old entries.
    const std::size_t mark = f.actions.size();
    // One toilet visit is logged so far. The second follows the new crash, and the third comes a
    // round later, so the picture is also watched through one more visit to the stage.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("groundleft/toilet:shit") == 3; }));
    EXPECT_TRUE(MapFixture::Contains(
        f.Story(mark), {"wallright/stage:crash", "neighbor:shout2", "wallright/generator_manip:repair"}));
    EXPECT_EQ(f.CountOf("wallright/image~crash"), 1);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Occupied, PreparedMelonsAndBikeEachMakeATrickAndAreSwitchedBack) {
    OccupiedFixture f;
    f.Prepare(f.melons, f.melonsManip);
    f.Prepare(f.bike, f.bikeManip);
    f.Start();
    ASSERT_TRUE(f.OneRound());
    EXPECT_TRUE(MapFixture::Contains(
        f.Story(), {"wallleft/melons_manip:use", "neighbor:shout2", "groundleft/bike_manip:use",
                    "neighbor:shout2", "groundleft/bike_manip:repair"}));
    EXPECT_TRUE(f.melons->IsActiveInWorld());
    EXPECT_TRUE(f.bike->IsActiveInWorld());
    EXPECT_FALSE(f.bikeManip->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

TEST(Occupied, MirelleShoutsOnceForEachShoutAndWaitsWhileSheMayNot) {
    OccupiedFixture f;
    f.Start();
    // Mirelle has no state of her own while nothing is asked of her; a command gives her one.
    EXPECT_FALSE(f.MirelleBrain()->GetBrainScript()->GetState());
    f.Trigger(f.MirelleBrain(), "shout");
    // Two actions of 0.2 seconds need 20 frames, and 30 leave a margin. The equality below also
    // needs the neighbour not to have used the stage yet, so a much longer wait would bring his
    // steps into the story.
    f.Frames(30);
    EXPECT_EQ(f.Story(), (std::vector<std::string>{"mirelle:shout_trigger", "mirelle:shout"}));

    // While she fights the command waits, and is taken once she may.
    f.MirelleBrain()->SetIsFighting(true);
    // The upper-case name must work like the lower-case one above.
    f.Trigger(f.MirelleBrain(), "SHOUT");
    f.Frames(40);
    EXPECT_EQ(f.CountOf("mirelle:shout"), 1);
    f.MirelleBrain()->SetIsFighting(false);
    // The command is not sent again: the one held back during the fight has to be taken by itself,
    // which brings both counts to two.
    f.Frames(40);
    EXPECT_EQ(f.CountOf("mirelle:shout_trigger"), 2);
    EXPECT_EQ(f.CountOf("mirelle:shout"), 2);

    // Anything else is not hers.
    auto other = Logic::TriggerCommand::Create("order", nullptr, Logic::TriggerFlag::Always);
    // The script is asked directly, and the answer must be a plain refusal, not a promise to take
    // the command later.
    EXPECT_EQ(f.MirelleBrain()->GetBrainScript()->MayHandleCommand(*f.MirelleBrain(), *other),
              Logic::HandleAbleTag::No);
}

TEST(Occupied, TenMinutesOfEveryTrickLogNoWarningAndKeepTheRound) {
    OccupiedFixture f;
    f.Start();
    int rounds = 0;
    // Minutes 0, 4 and 8 prepare the generator, 1, 5 and 9 paper and chute, 2 and 6 the melons, 3
    // and 7 the bike. Four minutes lie between two uses of a pair, time enough for him to have
    // mended it.
    for (int minute = 0; minute < 10; ++minute) {
        // The player prepares something new every minute.
        switch (minute % 4) {
            case 0:
                f.Prepare(f.generator, f.generatorManip);
                break;
            case 1:
                f.Prepare(f.toiletPaper, f.chiliPaper);
                f.Prepare(f.chute, f.chuteManip);
                break;
            case 2:
                f.Prepare(f.melons, f.melonsManip);
                break;
            default:
                f.Prepare(f.bike, f.bikeManip);
                break;
        }
        f.Trigger(f.MirelleBrain(), "shout");
        const int before = f.CountOf("groundleft/bike:use") + f.CountOf("groundleft/bike_manip:use");
        f.Frames(MapFixture::Seconds(60));
        rounds += f.CountOf("groundleft/bike:use") + f.CountOf("groundleft/bike_manip:use") - before;
    }
    // More than 10 rounds in 600 seconds means that a round, tricks included, takes less than a
    // minute on average, so a neighbour who got stuck would show here.
    EXPECT_GT(rounds, 10);
    // One command a minute gives exactly ten shouts; a lost or doubled one changes the number.
    EXPECT_EQ(f.CountOf("mirelle:shout"), 10);
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
