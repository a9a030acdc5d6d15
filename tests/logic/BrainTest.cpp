// Actor brains: the per-tick run of the job stack, the command offer, pausing and the script at the
// bottom; the script's states, latches and simple jobs.

#include "LogicFixture.h"

#include "logic/commands/Command.h"
#include "logic/jobs/SimpleJobs.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Logic::Testing {
namespace {

// Drives the brains of two characters with probe jobs, named commands and a test script, and
// checks what ran, in which order and in which tick. Jobs form a stack with the newest at index 0
// and the script at the bottom; a tick works downwards as long as jobs finish. Commands are
// offered down the same stack, where the answers and the stoppability of the jobs decide their
// fate. Later tests look at the script's states, its trigger latch, its questions about entities,
// and the timing of waits and sequences. This command counts its executions, so a test can tell a
// refused command from one carried out.
class NamedCommand : public Command {
  public:
    explicit NamedCommand(std::string name) : Command(std::move(name)) {}
    bool Execute(ActorBrain&) override {
        ++executed;
        return true;
    }
    int executed = 0;
};

// Probes of one test get the address of the same log, so the order of its entries is the order in
// which the jobs ran or were stopped. Tests pass 99 runs for a job that should not finish by
// itself.
std::shared_ptr<ProbeJob> Probe(std::string name, int runs, bool stoppable, std::vector<std::string>& log) {
    return std::make_shared<ProbeJob>(std::move(name), runs, stoppable, &log);
}

TEST(ActorBrain, FinishedJobsLetTheJobBelowRunInTheSameTick) {
    LogicFixture f;
    f.Start();
    std::vector<std::string> log;
    f.JaskoScript().onInit = [&](ActorBrain&) { log.push_back("script"); };
    f.jaskoBrain->AddJob(Probe("A", 1, true, log));
    f.jaskoBrain->AddJob(Probe("B", 1, true, log));
    f.Tick();
    // B was pushed last and runs first. Both finish on their single run, so the script still gets
    // its turn in this tick.
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A", "script"}));
    log.clear();

    // A job that pushes with AddJob hands over on the next tick.
    auto parent = Probe("parent", 2, true, log);
    auto child = Probe("child", 1, true, log);
    f.jaskoBrain->AddJob(parent);
    f.Tick();
    f.jaskoBrain->AddJob(child);
    f.Tick();
    // The parent needs two runs, so it ends the first tick unfinished and the script does not run.
    // In the second tick the child finishes, the parent finishes its second run, and the script
    // follows.
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child", "parent", "script"}));
}

TEST(ActorBrain, TheScriptStaysAtTheBottomWhenAJobCameFirst) {
    LogicFixture f;
    std::vector<std::string> log;
    // Pushed before the brain has started, as another script may do.
    f.engine.RunFrame();
    // The steps are taken one by one here, because the job has to be pushed between the level's
    // initialization and the start of the logic.
    f.logic->InitializeLevel(f.level);
    f.jaskoBrain->AddJob(Probe("early", 1, true, log));
    f.logic->StartLogic();
    ASSERT_EQ(f.jaskoBrain->Jobs().Count(), 2);
    // The cast brings the script to the interface type of the stack's entries, so that the same
    // base pointer is compared.
    EXPECT_EQ(f.jaskoBrain->Jobs().At(1).get(), static_cast<IActorJob*>(f.jaskoBrain->GetBrainScript()));
    f.Tick();
    EXPECT_EQ(f.JaskoScript().initRuns, 1);
}

TEST(ActorBrain, AcceptedCommandStopsTheJobsAboveAndPushesReplacementsBack) {
    LogicFixture f;
    f.Start();
    std::vector<std::string> log;
    auto walk = Probe("walk", 99, true, log);
    auto action = Probe("action", 99, true, log);
    walk->replacement = Probe("walk again", 99, true, log);
    action->replacement = Probe("action again", 99, true, log);
    f.jaskoBrain->AddJob(walk);
    f.jaskoBrain->AddJob(action);
    f.JaskoScript().answer = HandleAbleTag::Yes;
    auto command = std::make_shared<NamedCommand>("use_object");
    // The script's command pushes a job of its own.
    f.JaskoScript().onInit = nullptr;
    EXPECT_TRUE(f.jaskoBrain->HandleTriggerCommand(command));
    EXPECT_EQ(command->executed, 1);
    // Jobs are stopped from the top down, but their replacements go back in the old order: "action
    // again" on top, "walk again" below it, the script last.
    EXPECT_EQ(log, (std::vector<std::string>{"stop action", "stop walk"}));
    ASSERT_EQ(f.jaskoBrain->Jobs().Count(), 3);
    EXPECT_EQ(f.jaskoBrain->Jobs().At(0)->Name(), "action again");
    EXPECT_EQ(f.jaskoBrain->Jobs().At(1)->Name(), "walk again");
}

// The result says whether the command is done with, not whether it was executed: true also when
// every job refused it, false when it was blocked or put off.
TEST(ActorBrain, OfferOutcomes) {
    LogicFixture f;
    f.Start();
    std::vector<std::string> log;
    auto command = std::make_shared<NamedCommand>("x");

    // Every job refuses: done with, nothing happens.
    EXPECT_TRUE(f.jaskoBrain->HandleTriggerCommand(command));
    EXPECT_EQ(command->executed, 0);

    // An unstoppable job above the accepting script blocks the command.
    f.JaskoScript().answer = HandleAbleTag::Yes;
    auto callback = Probe("callback", 99, false, log);
    f.jaskoBrain->AddJob(callback);
    EXPECT_FALSE(f.jaskoBrain->HandleTriggerCommand(command));
    EXPECT_EQ(command->executed, 0);
    EXPECT_EQ(f.jaskoBrain->Jobs().Count(), 2);

    // The first answer that is not No decides, even above a script that would accept.
    callback->answer = HandleAbleTag::Yes;
    // The callback is unstoppable, but that matters only for commands accepted below it. Here it
    // answers first and handles the command itself.
    EXPECT_TRUE(f.jaskoBrain->HandleTriggerCommand(command));
    EXPECT_EQ(log.back(), "callback handles x");

    // Later: kept for the player, not for others, and not when the trigger queue keeps it.
    callback->answer = HandleAbleTag::Later;
    EXPECT_FALSE(f.jaskoBrain->HandleTriggerCommand(command));
    EXPECT_EQ(f.jaskoBrain->UnhandledPlayerCommand(), command);
    // With false as the second argument the command is not kept, and the one kept by the call
    // before is cleared as well.
    EXPECT_FALSE(f.jaskoBrain->HandleTriggerCommand(command, false));
    EXPECT_EQ(f.jaskoBrain->UnhandledPlayerCommand(), nullptr);
    f.NeighborScript().answer = HandleAbleTag::Later;
    EXPECT_FALSE(f.neighborBrain->HandleTriggerCommand(command));
    EXPECT_EQ(f.neighborBrain->UnhandledPlayerCommand(), nullptr);

    // The waiting command is offered again each tick until it is taken.
    EXPECT_FALSE(f.jaskoBrain->HandleTriggerCommand(command));
    // The callback still answers Later, so the offer made in this tick leaves the command waiting.
    // Once the answer is Yes, the next tick hands it over and empties the slot.
    f.Tick();
    EXPECT_EQ(f.jaskoBrain->UnhandledPlayerCommand(), command);
    callback->answer = HandleAbleTag::Yes;
    f.Tick();
    EXPECT_EQ(f.jaskoBrain->UnhandledPlayerCommand(), nullptr);
}

TEST(ActorBrain, PausingStopsJobsAndRestoresTheMoveType) {
    LogicFixture f;
    f.Start();
    auto* movement = f.jasko->GetNode().GetComponent<StillMovement>();
    movement->type = MoveType::Walk;
    movement->velocity = {1, 0};
    std::vector<std::string> log;
    f.jaskoBrain->AddJob(Probe("walk", 99, true, log));
    // Pausing takes effect at once, without a tick: the move type becomes Idle and the velocity
    // zero.
    f.jaskoBrain->SetIsPaused(true);
    EXPECT_EQ(movement->type, MoveType::Idle);
    EXPECT_EQ(movement->velocity.x, 0);
    f.Tick(3);
    EXPECT_TRUE(log.empty());
    // A second pause must not store the present Idle over the remembered Walk. Pauses are not
    // counted either, so a single resume is enough.
    f.jaskoBrain->SetIsPaused(true);
    f.jaskoBrain->SetIsPaused(false);
    EXPECT_EQ(movement->type, MoveType::Walk);
    f.Tick();
    EXPECT_EQ(log.size(), 1u);

    // A hidden character keeps its move type when resumed.
    movement->type = MoveType::Sneak;
    f.jaskoBrain->SetIsPaused(true);
    f.jasko->SetIsHidden(true);
    f.jaskoBrain->SetIsPaused(false);
    // What is kept is the Idle set by the pause; the Sneak from before does not come back.
    EXPECT_EQ(movement->type, MoveType::Idle);
}

TEST(ActorBrain, RespawnPeriodEndsAfterItsDuration) {
    LogicFixture f;
    f.Start();
    f.jaskoBrain->BeginRespawnPeriod(0.5f);
    EXPECT_TRUE(f.jaskoBrain->IsRespawning());
    // The period runs on engine frames, so 30 of them must cover half a second, at least a
    // sixtieth of a second each.
    for (int i = 0; i < 30; ++i) f.engine.RunFrame();
    EXPECT_FALSE(f.jaskoBrain->IsRespawning());
}

TEST(BrainScript, StatesCompareSwitchAndOverride) {
    LogicFixture f;
    f.Start();
    TestScript& script = f.JaskoScript();
    EXPECT_EQ(script.GetState().Name(), "InitState");
    // States are equal by what they refer to, not by identity: one built afresh for the same
    // script and method matches the current one.
    EXPECT_TRUE(script.GetState() == State::Of<&BrainScriptBase::InitState>(&script, "InitState"));
    EXPECT_FALSE(script.GetState() == script.Other());

    f.Tick();
    EXPECT_EQ(script.initRuns, 1);
    script.SetState(script.Other(), true);
    f.Tick(2);
    // Two ticks give two runs, so the switch itself does not run the new state.
    EXPECT_EQ(script.otherRuns, 2);
    EXPECT_EQ(script.GetStateInfo(*f.jaskoBrain), "->OtherState");

    // A reset script keeps its state but does not run it.
    script.Reset();
    f.Tick();
    EXPECT_EQ(script.otherRuns, 2);
    // Initialize, unlike Reset, leaves the script without a state. A tick with an empty state is
    // allowed and runs nothing.
    script.Initialize(true);
    EXPECT_FALSE(script.GetState());
    f.Tick();
    EXPECT_EQ(script.otherRuns, 2);

    // Each character runs its own copy.
    EXPECT_NE(&f.JaskoScript(), &f.NeighborScript());
    // The script set up as an asset is not the one that runs, so states and counters changed
    // during play do not reach it.
    EXPECT_NE(&f.JaskoScript(), f.jaskoScriptAsset.get());
}

// The latch matches names without regard to case and ignores other commands. It is a flag, not a
// counter: two matching commands give one true answer, and asking clears it.
TEST(BrainScript, TriggerLatch) {
    TriggerEvent latch("sofa_broken");
    NamedCommand other("noise");
    NamedCommand matching("SOFA_BROKEN");
    latch.Handle(other);
    EXPECT_FALSE(latch.IsTriggered());
    EXPECT_TRUE(latch.MayHandle(matching));
    latch.Handle(matching);
    latch.Handle(matching);
    EXPECT_TRUE(latch.CheckAndReset());
    EXPECT_FALSE(latch.CheckAndReset());
}

TEST(BrainScript, PresenceOfObjectsAndTwins) {
    LogicFixture f;
    f.Start();
    TestScript& script = f.JaskoScript();
    EXPECT_TRUE(script.IsObjectPresent("hall/sofa"));
    f.logic->RemoveEntityFromWorld(f.sofa);
    EXPECT_FALSE(script.IsObjectPresent("hall/sofa"));
    // The sofa has just left the world, so the search passes over it and answers the next entity
    // in the list. The search by name below does the same.
    EXPECT_EQ(BrainScriptBase::GetFirstExistingEntity({f.sofa, f.hallDoor}), f.hallDoor);
    EXPECT_EQ(script.GetFirstExistingEntityByName({"hall/sofa", "kitchen/door"}), f.kitchenDoor);
    EXPECT_TRUE(script.HasEntityBeenReplaced(f.sofa, f.hallDoor));
    EXPECT_TRUE(script.EntityIsObject(f.neighbor, "Neighbor"));
    // The same point is near by its x alone, whatever its height, but too far away once the 40 in
    // y counts too.
    EXPECT_TRUE(BrainScriptBase::IsCloseToXPosition(f.jasko, {1.5f, 40}));
    EXPECT_FALSE(BrainScriptBase::IsCloseToPosition(f.jasko, {1.5f, 40}));
}

TEST(SimpleJobs, SequenceTiming) {
    LogicFixture f;
    f.Start();
    std::vector<int> ticksOfEvents;
    // Events are told apart by their place in the list: the first job, the end of the wait, the
    // last job, the end of the sequence.
    auto at = [&](int) { ticksOfEvents.push_back(f.logic->LogicTicks()); };
    auto first = RunDelegateJob::Create([&](ActorBrain&, JobBase&) { at(0); });
    auto walk = WaitJob::CreateTicks(3, true);
    walk->OnJobFinished.Add(walk.get(), 1, [&](ActorBrain*, JobBase*) { at(1); });
    auto last = RunDelegateJob::Create([&](ActorBrain&, JobBase&) { at(2); });
    auto sequence = MultiJob::Create(false, {first, walk, last});
    sequence->OnJobFinished.Add(sequence.get(), 1, [&](ActorBrain*, JobBase*) { at(3); });
    f.jaskoBrain->AddJob(sequence);
    const int start = f.logic->LogicTicks();
    f.Tick(6);
    ASSERT_EQ(ticksOfEvents.size(), 4u);
    // The first job takes tick 1 and the wait runs in ticks 2, 3 and 4. The last job follows in
    // tick 4, as soon as the wait is over, and the sequence reports its end in tick 5.
    EXPECT_EQ(ticksOfEvents[0] - start, 1);
    EXPECT_EQ(ticksOfEvents[1] - start, 4);
    EXPECT_EQ(ticksOfEvents[2] - start, 4);
    EXPECT_EQ(ticksOfEvents[3] - start, 5);
}

TEST(SimpleJobs, WaitsInTicksAndSeconds) {
    LogicFixture f;
    f.Start();
    // A tick wait counts its own runs, including the one that completes it, so 0 and 1 both finish
    // on the first.
    for (int ticks : {0, 1}) {
        auto wait = WaitJob::CreateTicks(ticks, true);
        EXPECT_TRUE(wait->Run(*f.jaskoBrain)) << ticks;
    }
    auto seconds = WaitJob::CreateSecs(0.1f, true);
    EXPECT_FALSE(seconds->Run(*f.jaskoBrain));
    // Four frames must fall short of 0.1 seconds and six must reach it, which holds for frames of
    // a sixtieth of a second: about 0.067, then 0.1.
    for (int i = 0; i < 4; ++i) f.engine.RunFrame();
    EXPECT_FALSE(seconds->Run(*f.jaskoBrain));
    for (int i = 0; i < 2; ++i) f.engine.RunFrame();
    EXPECT_TRUE(seconds->Run(*f.jaskoBrain));
}

}  // namespace
}  // namespace Brakk::Game::Logic::Testing
