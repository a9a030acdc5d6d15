// The house neighbour's shared part: which commands he takes when, the reactions to the spoiled house
// objects with their repairs, the slip, the electric trap, and the trick frames around them.

#include "HouseFixture.h"

#include "scripts/sofa/NeighborBrain.h"
#include "scripts/unknown/Templates.h"

#include "logic/commands/Commands.h"
#include "logic/triggers/Triggers.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

using Logic::HandleAbleTag;
using Logic::State;

// The Sofa routine in a level that also watches the soap, the portrait, the toilet and the trap, soap
// first, as several later levels do.
class HouseReactionsBrain : public Core::ExtendedSOOf<HouseReactionsBrain, LevelSofa::NeighborBrain> {
  public:
    // The order of the calls matters: the slip is asked first and the base routine last, and the
    // reaction asked last is carried out first. Moving the slip below the base call would turn
    // round the order that the soap and microwave test expects.
    bool Run(ActorBrain& brain) override {
        ReactToSlip(brain, groundSoapEvent);
        ReactToSmearedPortrait();
        ReactToStuffedToilet();
        ReactToElectroTrap();
        return LevelSofa::NeighborBrain::Run(brain);
    }
    void SetPlaySlipJingle(bool play) { playSlipOnGroundJingle = play; }
};

// Method is a template argument, so each state handler gets its own instantiation. The name is
// passed beside it and has to be kept in step by hand, because nothing here ties the two together.
template <auto Method>
State StateOf(NeighborBrakk1& script, std::string_view name) {
    return State::Of<Method>(&script, name);
}

Logic::CommandPtr Named(std::string name) {
    return Logic::TriggerCommand::Create(std::move(name), nullptr, Logic::TriggerFlag::Always);
}

// Tells a finished reaction from a running one by the state name: GoToBeerState counts as routine,
// GetElectrocutedState does not. It is also true before a reaction has begun, so waits pair it
// with a sign that the reaction took place, such as a recorded repair.
bool InRoutine(const HouseFixture& f) {
    const std::string state = f.StateName();
    return state == "GoToSofaState" || state == "GoToBeerState" || state == "RunToToiletState";
}

// Each row puts the brain into a state by hand and asks MayHandleCommand without running a tick,
// so the answer depends on that state and the flags alone.
TEST(NeighborBase, WhichCommandsHeTakesWhen) {
    HouseFixture f(std::make_shared<LevelSofa::NeighborBrain>());
    f.Start();
    NeighborBrakk1& n = f.Neighbor();
    ActorBrain& brain = *f.neighborBrain;

    struct Case {
        const char* command;
        std::function<void()> setUp;
        HandleAbleTag expected;
    };
    const State routine = n.GetState();
    // The returned closure holds its own copy of the state, since the parameter is gone by the
    // time the row is run; the neighbour is held by reference and outlives the table.
    auto in = [&](State state) { return [&n, state] { n.SetState(state, false); }; };
    // An empty set-up asks from the plain routine state. A reaction refuses its own command but
    // not those of others: in RepairMicrowaveState dirty_microwave is No and mum_smeared is Yes.
    // The upper-case row shows that the command name is matched without regard to case.
    const std::vector<Case> cases{
        // During the opening every latch waits.
        {"dirty_microwave", [&] { n.EnterInitState(); }, HandleAbleTag::Later},
        {"electrotrap", [&] { n.EnterIdleState(); }, HandleAbleTag::Later},
        {"dirty_microwave", [] {}, HandleAbleTag::Yes},
        {"DIRTY_MICROWAVE", [] {}, HandleAbleTag::Yes},
        {"dirty_microwave",
         in(StateOf<&NeighborBrakk1::GoToDirtyMicrowaveState>(n, "GoToDirtyMicrowaveState")),
         HandleAbleTag::No},
        {"dirty_microwave", in(StateOf<&NeighborBrakk1::RepairMicrowaveState>(n, "RepairMicrowaveState")),
         HandleAbleTag::No},
        {"mum_smeared", in(StateOf<&NeighborBrakk1::RepairMicrowaveState>(n, "RepairMicrowaveState")),
         HandleAbleTag::Yes},
        {"twisted_antenna", in(StateOf<&NeighborBrakk1::RepairAntennaState>(n, "RepairAntennaState")),
         HandleAbleTag::No},
        {"groundsoap", [] {}, HandleAbleTag::Yes},
        {"marbles", in(StateOf<&NeighborBrakk1::SlipOnGroundState>(n, "SlipOnGroundState")),
         HandleAbleTag::No},
        {"electrotrap", [] {}, HandleAbleTag::Yes},
        {"electrotrap", in(StateOf<&NeighborBrakk1::RepairElectroTrapState>(n, "RepairElectroTrapState")),
         HandleAbleTag::No},
        {"fight", [] {}, HandleAbleTag::Yes},
        {"run", [] {}, HandleAbleTag::Yes},
        {"run", [&] { f.logic->SetIsHunterModeActive(true); }, HandleAbleTag::No},
        {"startle_jasko", [] {}, HandleAbleTag::No},
        // While he fights, the microwave, the portrait and the toilet wait; the rest is dropped.
        {"dirty_microwave", [&] { brain.SetIsFighting(true); }, HandleAbleTag::Later},
        {"mum_smeared", [&] { brain.SetIsFighting(true); }, HandleAbleTag::Later},
        {"stuffed_toilet", [&] { brain.SetIsFighting(true); }, HandleAbleTag::Later},
        {"twisted_antenna", [&] { brain.SetIsFighting(true); }, HandleAbleTag::No},
        {"banana_on_floor", [&] { brain.SetIsFighting(true); }, HandleAbleTag::No},
        {"electrotrap", [&] { brain.SetIsFighting(true); }, HandleAbleTag::Yes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // State and flags are put back before the set-up, so that a row cannot inherit from the
        // one above. The hunter mode row, for one, would otherwise leave the mode on for
        // startle_jasko.
        n.SetState(routine, false);
        brain.SetIsFighting(false);
        f.logic->SetIsHunterModeActive(false);
        c.setUp();
        EXPECT_EQ(n.MayHandleCommand(brain, *Named(c.command)), c.expected);
    }
}

TEST(NeighborBase, ADirtyMicrowaveIsFoundCleanedAndHeGoesBackToWhatHeDid) {
    HouseFixture f(std::make_shared<LevelSofa::NeighborBrain>());
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("lir/sofa:sit_remo"); }));
    f.Prepare(f.microwave, f.microwaveDirty);
    f.Trigger("dirty_microwave");
    // The frame is open only during part of the run and the wait ends with it closed, so the
    // condition notes it on the way. It counts only if the win check is off in the same tick.
    bool frameWasOpen = false;
    ASSERT_TRUE(f.RunUntil([&] {
        frameWasOpen = frameWasOpen || (f.Neighbor().IsTrickFrameOpen() && !f.logic->IsGameWonCheckEnabled());
        return f.Did("kit/microwavedirty:clean") && InRoutine(f) && !f.Neighbor().IsTrickFrameOpen();
    }));
    EXPECT_TRUE(frameWasOpen);
    EXPECT_TRUE(HouseFixture::Contains(
        f.Story(), {"kit/microwavedirty:anger", "neighbor:shout0_medium", "kit/microwavedirty:clean"}));
    EXPECT_TRUE(f.microwave->IsActiveInWorld());
    EXPECT_FALSE(f.microwaveDirty->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    // Back on the sofa, the interrupted stay goes on.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kit/beer:take"); }));
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the messages themselves.
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(NeighborBase, TheTwistedAntennaIsNoticedOnlyInItsRoom) {
    // Seen from the sofa: he discovers it, runs over, shouts and repairs it.
    {
        HouseFixture f(std::make_shared<LevelSofa::NeighborBrain>());
        f.Start();
        ASSERT_TRUE(f.RunUntil([&] { return f.Did("lir/sofa:sit_beer"); }));
        f.Prepare(f.tv, f.antennaTwisted);
        f.Trigger("twisted_antenna");
        ASSERT_TRUE(f.RunUntil([&] { return f.Did("lir/twistedantenna:repair") && InRoutine(f); }));
        EXPECT_TRUE(
            HouseFixture::Contains(f.Story(), {"neighbor:discover3", "lir/twistedantenna:anger",
                                               "neighbor:shout0_medium", "lir/twistedantenna:repair"}));
        EXPECT_TRUE(f.tv->IsActiveInWorld());
        EXPECT_NE(f.neighborBrain->GetMoveType(), MoveType::Run);
        // The reaction stopped a sit action; back on the sofa his stay starts afresh.
        const std::size_t mark = f.actions.size();
        // Counting from the mark leaves out everything up to the repair. Two entries are needed to
        // tell a fresh stay, which opens with sit_beer and then sit_remo, from one taken up in the
        // middle.
        ASSERT_TRUE(f.RunUntil([&] { return f.Story(mark).size() >= 2; }));
        EXPECT_EQ(f.Story(mark)[0], "lir/sofa:sit_beer");
        EXPECT_EQ(f.Story(mark)[1], "lir/sofa:sit_remo");
    }
    // From the kitchen he does not notice, and the latch is spent.
    {
        HouseFixture f(std::make_shared<LevelSofa::NeighborBrain>());
        f.Start();
        ASSERT_TRUE(f.RunUntil([&] { return f.neighbor->CurrentRoom() == f.kitchen; }));
        f.Prepare(f.tv, f.antennaTwisted);
        f.Trigger("twisted_antenna");
        // The second beer is a whole round later, with a stay on the sofa in the antenna's room in
        // between. A latch that was still set would have shown itself there.
        ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("kit/beer:take") == 2; }, 6000));
        EXPECT_FALSE(f.Did("neighbor:discover3"));
        EXPECT_TRUE(f.antennaTwisted->IsActiveInWorld());
    }
}

TEST(NeighborBase, TheSlipIsOnWhatTheSlipCommandNamed) {
    auto script = std::make_shared<HouseReactionsBrain>();
    script->SetPlaySlipJingle(true);
    HouseFixture f(script);
    // Another trigger about Jasko fires on every tick, so the trigger handler's latest subject is Jasko.
    auto watch = std::make_shared<Logic::ObjectTrigger>();
    watch->Initialize("peek", "", Logic::TriggerFlag::Always, true, "jasko");
    f.jaskoBrain->AddTriggerAsset(watch);
    f.Start();
    f.logic->AddEntityToWorld(f.soap, f.living, -1, "ms");
    f.Trigger("groundsoap", f.soap);
    f.Frames(1);
    // Without this the test could pass for nothing: if the soap were still the latest subject, a
    // slip that asked the trigger handler instead of its own command would go unnoticed.
    ASSERT_EQ(f.logic->Triggers()->MostRecentTriggeredSubject(), static_cast<ITriggerSubject*>(f.jasko));
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("lir/soap:clean") && InRoutine(f); }));
    EXPECT_TRUE(
        HouseFixture::Contains(f.Story(), {"lir/soap:anger", "neighbor:shout2_extra", "lir/soap:clean"}));
    EXPECT_TRUE(f.Did("neighbor:slip3") || f.Did("neighbor:slip1"));
    EXPECT_FALSE(f.soap->IsActiveInWorld());
    // Jasko must still be there, since the cleaning takes its subject out of the world and the
    // wrong subject would be him.
    EXPECT_TRUE(f.jasko->IsActiveInWorld());
    EXPECT_TRUE(f.audio.Heard(Logic::JingleType::Joke));
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

TEST(NeighborBase, ASlipAboutACharacterIsNoSlip) {
    HouseFixture f(std::make_shared<HouseReactionsBrain>());
    f.Start();
    f.Trigger("groundsoap", f.jasko);
    f.Frames(100);
    EXPECT_FALSE(f.Did("neighbor:slip3") || f.Did("neighbor:slip1"));
    EXPECT_TRUE(f.jasko->IsActiveInWorld());
    EXPECT_TRUE(InRoutine(f));
}

TEST(NeighborBase, SoapAndMicrowaveInOneTickAreTakenOneAfterTheOther) {
    HouseFixture f(std::make_shared<HouseReactionsBrain>());
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("lir/sofa:sit_beer"); }));
    f.logic->AddEntityToWorld(f.soap, f.living, -1, "ms");
    f.Prepare(f.microwave, f.microwaveDirty);
    // Both are triggered without a frame between them, so both latches are set when the brain next
    // runs. The soap is triggered first and still dealt with last, which shows that the order
    // comes from Run and not from the triggers.
    f.Trigger("groundsoap", f.soap);
    f.Trigger("dirty_microwave");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("lir/soap:clean") && InRoutine(f); }, 6000));
    // The latch tested last goes first: the microwave, then the slip, then the routine.
    EXPECT_TRUE(f.Before("kit/microwavedirty:clean", "lir/soap:clean"));
    EXPECT_TRUE(f.microwave->IsActiveInWorld());
    EXPECT_FALSE(f.soap->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

TEST(NeighborBase, ASecondTrapDuringItsReactionIsDroppedAndTheRoutineGoesOn) {
    HouseFixture f(std::make_shared<HouseReactionsBrain>());
    f.Start();
    f.Prepare(f.outlet, f.electroTrap);
    f.Trigger("electrotrap");
    // The second arrives while he walks to the trap, when a command may stop the walk.
    ASSERT_TRUE(f.RunUntil(
        [&] { return f.StateName() == "GetElectrocutedState" && f.neighborBrain->Jobs().Count() > 1; }));
    f.Trigger("electrotrap");
    ASSERT_TRUE(f.RunUntil([&] { return f.outlet->IsActiveInWorld() && InRoutine(f); }));
    // Half a minute is given for a remembered second trap to come out as another shock; the count
    // of one below then shows that it was dropped and not put off.
    f.Frames(HouseFixture::Seconds(30));
    EXPECT_EQ(f.CountOf("neighbor:electroshock"), 1);
    EXPECT_TRUE(InRoutine(f)) << f.StateName();
    EXPECT_FALSE(f.electroTrap->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

// The damage is gone before he can repair it (the player put things right): the frame that the
// discovery opened is closed, so the win check is back on.
TEST(NeighborBase, ARepairWithNothingLeftToRepairClosesTheTrickFrame) {
    // Every row gets a new fixture, so the table cannot hold item pointers. It holds pointers to
    // members, which f.*c.intact resolves against the house of the current row.
    struct Case {
        const char* trigger;
        Item* HouseFixture::*intact;
        Item* HouseFixture::*spoiled;
    };
    const std::vector<Case> cases{
        {"dirty_microwave", &HouseFixture::microwave, &HouseFixture::microwaveDirty},
        {"mum_smeared", &HouseFixture::mum, &HouseFixture::mumSmeared},
        {"stuffed_toilet", &HouseFixture::toilet, &HouseFixture::toiletStuffed},
        {"twisted_antenna", &HouseFixture::tv, &HouseFixture::antennaTwisted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        HouseFixture f(std::make_shared<HouseReactionsBrain>());
        f.Start();
        // On the sofa he is in the living room, without which the twisted_antenna row would never
        // open a frame.
        ASSERT_TRUE(f.RunUntil([&] { return f.Did("lir/sofa:sit_beer"); }));
        f.Prepare(f.*c.intact, f.*c.spoiled);
        f.Trigger(c.trigger);
        ASSERT_TRUE(f.RunUntil([&] { return f.Neighbor().IsTrickFrameOpen(); }));
        EXPECT_FALSE(f.logic->IsGameWonCheckEnabled());
        f.Prepare(f.*c.spoiled, f.*c.intact);
        ASSERT_TRUE(f.RunUntil([&] { return InRoutine(f); }));
        f.Frames(5);
        EXPECT_FALSE(f.Neighbor().IsTrickFrameOpen());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        EXPECT_FALSE(f.jaskoBrain->IsPaused());
    }
}

TEST(NeighborBase, ARepairWithoutTheNamedActionIsAShortTake) {
    HouseFixture f(std::make_shared<LevelUnknown::NeighborBrain>());
    f.Start();
    f.Prepare(f.tv, f.antennaTwisted);
    f.Teleport(f.neighbor, f.living, {7, 1, 0});
    // The repair is called directly, without a trigger or a discovery. The twisted antenna has no
    // action called polish, which is what forces the fallback.
    f.Neighbor().RunRepairObjectActions(*f.neighborBrain, f.antennaTwisted, f.tv, "polish", State{}, false,
                                        true);
    bool tookShort = false;
    ASSERT_TRUE(f.RunUntil([&] {
        // There may be no current animation at a given tick, so the pointer is tested before its
        // name is read. The result is kept because take_short may be over by the time the
        // television is back.
        tookShort =
            tookShort || (f.neighbor->CurrentAnim() && f.neighbor->CurrentAnim()->Name() == "take_short");
        return f.tv->IsActiveInWorld();
    }));
    EXPECT_TRUE(tookShort);
    EXPECT_FALSE(f.antennaTwisted->IsActiveInWorld());
}

}  // namespace
}  // namespace Brakk::Game::Testing
