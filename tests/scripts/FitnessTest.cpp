// The Fitness level's circuit: the yoga round, the stations and their prepared twins, the skate out of the
// kitchen window with the front door standing in for the exit, and the electric trap beside the skate.

#include "HouseFixture.h"

#include "scripts/fitness/NeighborBrain.h"

#include "logic/commands/Commands.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Gives the house the Fitness script as the neighbour's brain. Script() casts what Neighbor()
// returns, so a test can ask about state that only this level's script has.
struct FitnessFixture : HouseFixture {
    FitnessFixture() : HouseFixture(std::make_shared<LevelFitness::NeighborBrain>()) {}
    LevelFitness::NeighborBrain& Script() { return dynamic_cast<LevelFitness::NeighborBrain&>(Neighbor()); }
};

// One full round in order, 12 entries. The book is taken twice in it, while neighbor:skip_rope
// comes once and last, so counting skip_rope counts finished rounds. Names starting with
// "neighbor:" are actions he does on himself.
const std::vector<std::string> Circuit{
    "wor/book:take",       "wor/aquarium:feed",       "lir/mat:make_yoga",     "wor/book:take",
    "bed/trampoline:jump", "lir/hometrainer:train",   "kit/mixer:mix",         "neighbor:drink",
    "bas/expander:train",  "bas/barbell:use_barbell", "anc/skippingrope:take", "neighbor:skip_rope"};

TEST(Fitness, TheCircuitGoesRoundAndRound) {
    FitnessFixture f;
    f.Start();
    // RunUntil stops on the frame where the second skip_rope is noted, so the story holds exactly
    // 1 + 2 * 12 = 25 entries and can be compared as a whole.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("neighbor:skip_rope") == 2; }, 60000));
    std::vector<std::string> expected{"jasko:start"};
    for (int round = 0; round < 2; ++round) expected.insert(expected.end(), Circuit.begin(), Circuit.end());
    EXPECT_EQ(f.Story(), expected);
    // An action is noted when its animation starts, not when it ends. The extra frames let the
    // last skip finish before the objects are looked for in the world.
    f.Frames(60);
    for (Item* back : {f.yogaBook, f.fishfood, f.skippingRope}) EXPECT_TRUE(back->IsActiveInWorld());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Fitness, EachPreparedTwinIsATrickAndTheNormalObjectIsThereAfter) {
    struct Case {
        const char* name;
        // Pointers to members, because each case builds its own fixture later and no item exists
        // yet when the table is filled.
        Item* FitnessFixture::*intact;
        Item* FitnessFixture::*prepared;
        // These must follow one another in the story without a gap, since Contains looks for an
        // unbroken run.
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases{
        {"replaced book",
         &FitnessFixture::yogaBook,
         &FitnessFixture::wrongYogaBook,
         {"wor/book_replaced:take", "wor/aquarium:feed", "lir/mat:knot_yoga", "neighbor:shout2",
          "wor/book:take"}},
        {"steroid food",
         &FitnessFixture::fishfood,
         &FitnessFixture::fishfoodSteroids,
         {"wor/aquarium:feed_steroid", "neighbor:shout2", "lir/mat:make_yoga"}},
        {"elastic trampoline",
         &FitnessFixture::trampoline,
         &FitnessFixture::trampolineElastic,
         {"bed/trampoline_elastic:jump", "neighbor:shout2_hard", "bed/trampoline_elastic:repair",
          "lir/hometrainer:train"}},
        {"tonged home trainer",
         &FitnessFixture::homeTrainer,
         &FitnessFixture::homeTrainerTonged,
         {"lir/hometrainer_tonged:train", "neighbor:shout2", "lir/hometrainer_tonged:repair",
          "kit/mixer:mix"}},
        {"elastic expander",
         &FitnessFixture::expander,
         &FitnessFixture::expanderElastic,
         {"bas/expander_elastic:train", "neighbor:shout2", "bas/expander_elastic:repair",
          "bas/barbell:use_barbell"}},
        {"sawn barbell",
         &FitnessFixture::barbell,
         &FitnessFixture::barbellSawed,
         {"bas/barbell_sawed:use_sawed_barbell", "neighbor:shout2", "bas/barbell_sawed:repair",
          "anc/skippingrope:take"}},
        {"knotted rope",
         &FitnessFixture::skippingRope,
         &FitnessFixture::skippingRopeKnotted,
         {"anc/skippingrope_knotted:take", "neighbor:skip_knotted_rope", "neighbor:shout2", "wor/book:take"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FitnessFixture f;
        Item* intact = f.*c.intact;
        Item* prepared = f.*c.prepared;
        // Called before Start, so the twin is already in place when the level begins and the very
        // first round meets it.
        f.Prepare(intact, prepared);
        f.Start();
        // A knotted skip has another name and is not counted. In the knotted rope case the first
        // skip_rope therefore closes the second round, which is why that case can expect the next
        // wor/book:take among its steps.
        ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("neighbor:skip_rope") == 1; }, 40000))
            << ::testing::PrintToString(f.Story());
        const std::vector<std::string> story = f.Story();
        EXPECT_TRUE(HouseFixture::Contains(story, c.steps)) << ::testing::PrintToString(story);
        // Used once: the next round is the plain one.
        ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("neighbor:skip_rope") == 2; }, 40000));
        // Takes the last 12 recorded entries. The index counts raw actions while Story drops enter
        // and leave, so the comparison also requires that this round has neither.
        const std::vector<std::string> after = f.Story(f.actions.size() - Circuit.size());
        EXPECT_EQ(after, Circuit);
        f.Frames(60);
        EXPECT_TRUE(intact->IsActiveInWorld());
        EXPECT_FALSE(prepared->IsActiveInWorld());
        // The script's own state is checked beside the world: a trick left open or a wrong book
        // still remembered would not show in the story of a plain round.
        EXPECT_FALSE(f.Script().IsTrickFrameOpen());
        EXPECT_FALSE(f.Script().IsWrongYogaBook());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Fitness, TheSkateTakesHimOutOfTheWindowAndInThroughTheFrontDoor) {
    FitnessFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("wor/aquarium:feed"); }, 20000));
    // The exit has to be there first, or its absence while he is outside would prove nothing about
    // the skate.
    ASSERT_TRUE(f.levelExit->IsActiveInWorld());
    f.Trigger("skate");
    bool doorStoodInForTheExit = false;
    bool wasOutside = false;
    // The condition doubles as a probe, because RunUntil calls it before each frame. The door flag
    // is overwritten on every look while he is on the porch, so its last look there decides,
    // whereas wasOutside stays true once set. Both must be read on the way, since the doors are
    // changed back by the end.
    ASSERT_TRUE(f.RunUntil(
        [&] {
            if (f.neighbor->CurrentRoom() == f.porch) {
                wasOutside = true;
                doorStoodInForTheExit = !f.levelExit->IsActiveInWorld() && f.doorOut->IsActiveInWorld() &&
                                        !f.doorOut->IsInteractible() && f.doorIn->IsActiveInWorld();
            }
            return f.Did("kit/mixer:mix");
        },
        20000));
    EXPECT_TRUE(wasOutside);
    EXPECT_TRUE(doorStoodInForTheExit);
    EXPECT_TRUE(HouseFixture::Contains(
        f.Story(), {"kit/window:fallout", "neighbor:wheeze", "neighbor:shout2", "kit/mixer:mix"}));
    // The dog's actions land in the same list, so its wakeup must fall outside the four
    // consecutive steps checked above.
    EXPECT_TRUE(f.Did("dog:wakeup"));
    EXPECT_FALSE(f.skate->IsActiveInWorld());
    EXPECT_TRUE(f.levelExit->IsActiveInWorld());
    EXPECT_FALSE(f.doorOut->IsActiveInWorld());
    EXPECT_FALSE(f.doorIn->IsActiveInWorld());
    EXPECT_FALSE(f.neighbor->IsHidden());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    // The circuit goes on from the mixer, and a second skate is only a walk to the mixer.
    const std::size_t mark = f.actions.size();
    // The rope has not been taken yet in this first round, so waiting for it covers the rest of
    // the circuit after the second skate. Only entries from the mark on are searched, as the first
    // fall is still in the list.
    f.Trigger("skate");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("anc/skippingrope:take"); }, 20000));
    EXPECT_FALSE(HouseFixture::Contains(f.Story(mark), {"kit/window:fallout"}));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

// A house whose front door stays open (the porch belongs to the level): the exit goes while he is out
// and the door is locked for the player, and afterwards both are there again, so the porch is never cut
// off.
TEST(Fitness, WhereTheFrontDoorStaysOpenTheSkateOutLeavesItOpen) {
    FitnessFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("wor/aquarium:feed"); }, 20000));
    // Opened by hand after Start, because the opening puts the exit in the front door's place and
    // would otherwise decide the state the skate finds.
    f.doorOut->SetIsActiveInWorld(true);
    f.doorIn->SetIsActiveInWorld(true);
    f.Trigger("skate");
    bool exitGoneDoorLocked = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // Assigned anew on each look while he is on the porch, so the state at the last such
            // look is the one tested.
            if (f.neighbor->CurrentRoom() == f.porch)
                exitGoneDoorLocked = !f.levelExit->IsActiveInWorld() && f.doorOut->IsActiveInWorld() &&
                                     f.doorIn->IsActiveInWorld();
            return f.Did("kit/mixer:mix");
        },
        20000));
    EXPECT_TRUE(exitGoneDoorLocked);
    EXPECT_TRUE(f.levelExit->IsActiveInWorld());
    EXPECT_TRUE(f.doorOut->IsActiveInWorld());
    EXPECT_TRUE(f.doorIn->IsActiveInWorld());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Fitness, ASkateDuringTheSkateOutWaitsAndOnlySendsHimToTheMixer) {
    FitnessFixture f;
    f.Start();
    f.Trigger("skate");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kit/window:fallout"); }, 20000));
    // Built by hand to ask the script for its answer without sending anything; the real trigger
    // follows after the check.
    auto command = Logic::TriggerCommand::Create("skate", nullptr, Logic::TriggerFlag::Always);
    EXPECT_EQ(f.Script().MayHandleCommand(*f.neighborBrain, *command), Logic::HandleAbleTag::Later);
    f.Trigger("skate");
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("kit/mixer:mix") == 1; }, 20000));
    // Time for a second fall to show itself, should the waiting skate start one after the mixer.
    f.Frames(100);
    EXPECT_EQ(f.CountOf("kit/window:fallout"), 1);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

// A skate offered before his routine has begun is taken at once, as no other command is then; it waits
// in its latch until the routine has fetched its objects, and then sends him out of the window.
TEST(Fitness, ASkateBeforeHisRoutineIsTakenAndKeptUntilTheRoutineHasBegun) {
    FitnessFixture f;
    // Begin alone, without Start, which would run on until the routine is under way. The log is
    // then cleared here, as Start would do, to drop messages from the setup.
    f.Begin();
    f.Frames(1);
    f.logged.clear();
    const std::string before = f.StateName();
    // Guards the premise: in a later state the answers below would say nothing about a skate that
    // comes early.
    ASSERT_TRUE(before == "IdleState" || before == "InitState") << before;
    auto skate = Logic::TriggerCommand::Create("skate", nullptr, Logic::TriggerFlag::Always);
    // The counterpart to the skate: the same flag and the same moment, but put off, so the Yes
    // belongs to the skate alone.
    auto fight = Logic::TriggerCommand::Create("fight", nullptr, Logic::TriggerFlag::Always);
    EXPECT_EQ(f.Script().MayHandleCommand(*f.neighborBrain, *skate), Logic::HandleAbleTag::Yes);
    EXPECT_EQ(f.Script().MayHandleCommand(*f.neighborBrain, *fight), Logic::HandleAbleTag::Later);
    f.Trigger("skate");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kit/mixer:mix"); }, 20000));
    EXPECT_TRUE(
        HouseFixture::Contains(f.Story(), {"kit/window:fallout", "neighbor:wheeze", "neighbor:shout2"}));
    EXPECT_FALSE(f.skate->IsActiveInWorld());
    EXPECT_TRUE(f.levelExit->IsActiveInWorld());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

// Sends the trigger on every frame until the neighbour has taken it (it waits while he is busy with
// steps that cannot be stopped).
void TriggerUntilTaken(HouseFixture& f, std::string_view name, std::string_view state) {
    ASSERT_TRUE(f.RunUntil([&] {
        if (f.StateName() == state) return true;
        f.Trigger(name);
        return false;
    }));
}

TEST(Fitness, TrapAndSkateAtOnceTheSkateReplacesTheWayToTheTrapAndKeepsNothing) {
    FitnessFixture f;
    f.Start();
    // Prepared after Start, so the twin is swapped into a running level. Both triggers then go out
    // with no frame between them, the skate first.
    f.Prepare(f.outlet, f.electroTrap);
    f.Trigger("skate");
    f.Trigger("electrotrap");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kit/mixer:mix"); }, 20000));
    // Leaves room for a late electroshock or repair. The trap still being in the world shows that
    // it was not used up.
    f.Frames(200);
    EXPECT_TRUE(f.Did("kit/window:fallout"));
    EXPECT_FALSE(f.Did("neighbor:electroshock"));
    EXPECT_FALSE(f.Did("bas/electrotrap:repair"));
    EXPECT_TRUE(f.electroTrap->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Fitness, ASkateOnTheWayToAStationsRepairClosesItsTrick) {
    FitnessFixture f;
    f.Prepare(f.trampoline, f.trampolineElastic);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bed/trampoline_elastic:jump"); }, 20000));
    // Thrown a step aside by the jump, he walks back to mend it.
    f.Teleport(
        f.neighbor, f.neighbor->CurrentRoom(),
        f.neighbor->Position() - f.neighbor->CurrentRoom()->GetNode().Position() + Engine::Vec3{2, 0, 0});
    // Without an open trick at this point, finding it closed at the end would prove nothing.
    ASSERT_TRUE(f.Script().IsTrickFrameOpen());
    TriggerUntilTaken(f, "skate", "SkateOutOfWindowState");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kit/mixer:mix"); }, 20000));
    EXPECT_FALSE(f.Did("bed/trampoline_elastic:repair")) << ::testing::PrintToString(f.Story());
    EXPECT_FALSE(f.Script().IsTrickFrameOpen());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Fitness, MarblesMakeHimSlipAndTheCircuitGoesOn) {
    FitnessFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("wor/aquarium:feed"); }, 20000));
    // The soap stands in for the marbles: the slip is on what the trigger names.
    f.logic->AddEntityToWorld(f.soap, f.living, -1, "ms");
    f.Trigger("marbles", f.soap);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bed/trampoline:jump"); }, 20000));
    EXPECT_TRUE(
        HouseFixture::Contains(f.Story(), {"lir/soap:anger", "neighbor:shout2_extra", "lir/soap:clean"}));
    // Before is false when either entry is absent, so this also shows that the yoga still took
    // place, and only after the cleaning.
    EXPECT_TRUE(f.Before("lir/soap:clean", "lir/mat:make_yoga"));
    EXPECT_FALSE(f.soap->IsActiveInWorld());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
