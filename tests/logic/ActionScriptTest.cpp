// The action-script builder and the callbacks it strings together.

#include "LogicFixture.h"

#include "logic/scripts/ActionScript.h"

#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Logic::Testing {
namespace {

// Builds routines with ActionScript, hands them to a brain with Execute and counts ticks to see
// when their effects arrive. The tests cover the state that follows a routine, stoppability, the
// trick frame that suspends the win check, and callbacks that play, switch or hide entities. Each
// test starts its own fixture, and a job count of 1 means that the routine is gone and the script
// alone is left on the stack. The tick counts are part of what is tested, so a change in job
// timing shows up here.
TEST(ActionScript, NextStateFollowsTheRoutineOrComesAtOnce) {
    LogicFixture f;
    f.Start();
    TestScript& script = f.JaskoScript();
    f.Tick();

    ActionScript(*f.jaskoBrain).AddJob(WaitJob::CreateTicks(2, true)).Execute(script.Other(), false);
    f.Tick();
    EXPECT_EQ(script.GetState().Name(), "InitState");
    f.Tick(2);
    EXPECT_EQ(script.GetState().Name(), "OtherState");

    // With no jobs and true as the second argument the state changes inside Execute, without a
    // tick.
    ActionScript(*f.jaskoBrain).Execute(State::Of<&BrainScriptBase::InitState>(&script, "InitState"), true);
    EXPECT_EQ(script.GetState().Name(), "InitState");

    // With false even an empty routine waits: the old state is still there after Execute and the
    // new one comes with the next tick.
    ActionScript(*f.jaskoBrain).Execute(script.Other(), false);
    EXPECT_EQ(script.GetState().Name(), "InitState");
    f.Tick();
    EXPECT_EQ(script.GetState().Name(), "OtherState");
}

TEST(ActionScript, ExecuteSetsTheStoppabilityOfTheWholeRoutine) {
    LogicFixture f;
    f.Start();
    ActionScript builder(*f.jaskoBrain);
    builder.AddJob(WaitJob::CreateTicks(5, false)).AddJob(WaitJob::CreateTicks(5, false));
    builder.SetIsStoppable(true);
    builder.Execute(NullState, false);
    // Both waits were made unstoppable, yet the job on top of the stack, the MultiJob that wraps
    // them, answers with the builder's setting.
    EXPECT_TRUE(f.jaskoBrain->Jobs().At(0)->IsStoppable());
    EXPECT_EQ(f.jaskoBrain->Jobs().At(0)->Name(), "MultiJob");
}

TEST(ActionScript, ATrickFrameHoldsTheWinCheckOff) {
    LogicFixture f;
    f.Start();
    // The wait is added before AddMakeTrick and still runs inside the frame: the check is on after
    // Execute, since nothing has run yet, off after the first tick, and on again by the fifth.
    ActionScript(*f.neighborBrain)
        .AddJob(WaitJob::CreateTicks(2, true))
        .AddMakeTrick(TrickCallbackFlag::Default)
        .Execute(NullState, false);
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    f.Tick();
    EXPECT_FALSE(f.logic->IsGameWonCheckEnabled());
    f.Tick(4);
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.neighborBrain->Jobs().Count(), 1);
}

// With no job to enclose, the frame is still on the stack after three ticks and gone after the
// fourth.
TEST(ActionScript, AnEmptyTrickFrameCostsATickForItsEmptyMember) {
    LogicFixture f;
    f.Start();
    ActionScript(*f.neighborBrain).AddMakeTrick(TrickCallbackFlag::Default).Execute(NullState, false);
    f.Tick(3);
    EXPECT_EQ(f.neighborBrain->Jobs().Count(), 2);
    f.Tick();
    EXPECT_EQ(f.neighborBrain->Jobs().Count(), 1);
}

TEST(ActionScript, JobsAddedAfterTheTrickFrameRunAfterItsEnd) {
    LogicFixture f;
    f.Start();
    ActionScript builder(*f.neighborBrain);
    builder.AddJob(WaitJob::CreateTicks(2, true))
        .AddMakeTrick(TrickCallbackFlag::Default)
        .AddJob(WaitJob::CreateTicks(5, true));
    builder.Execute(NullState, false);
    // After five ticks the first wait and the frame are over, but the second wait of five ticks is
    // not. Five more ticks finish it and leave the script.
    f.Tick(5);
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled()) << "the frame has closed";
    EXPECT_GT(f.neighborBrain->Jobs().Count(), 1) << "while the later job still runs";
    f.Tick(5);
    EXPECT_EQ(f.neighborBrain->Jobs().Count(), 1);
}

// The job is asked to block until the animation ends. As there is no such animation, no end would
// ever come, so the routine must go on by itself; two ticks are enough.
TEST(Callbacks, ABlockingAnimationThatCannotPlayDoesNotHoldTheRoutine) {
    LogicFixture f;
    f.Start();
    ActionScript(*f.neighborBrain).AddPlayAnim(f.neighbor, "no_such_anim", true).Execute(NullState, false);
    f.Tick(2);
    EXPECT_EQ(f.neighborBrain->Jobs().Count(), 1);
}

TEST(Callbacks, SwitchAddAndRemoveObjects) {
    LogicFixture f;
    f.Start();
    // The kitchen door is taken out of the world first, so its return can come from the switch
    // alone. It then stands in the hall, the room of the sofa it replaces.
    f.logic->RemoveEntityFromWorld(f.kitchenDoor);
    ActionScript(*f.jaskoBrain)
        .AddSwitchObject(f.sofa, f.kitchenDoor, -1, "")
        .AddJob(BrainScriptBase::CreateSetEntityHiddenCBJob(f.hallDoor, true))
        .Execute(NullState, false);
    f.Tick(3);
    EXPECT_FALSE(f.sofa->IsActiveInWorld());
    EXPECT_TRUE(f.kitchenDoor->IsActiveInWorld());
    EXPECT_EQ(f.kitchenDoor->CurrentRoom(), f.hall);
    EXPECT_TRUE(f.hallDoor->IsHidden());

    // Layer -1 is the new object's layer when the routine is written, not when it runs.
    auto* picture = f.sofa->GetNode().AddComponent<Engine::SpriteRenderer>();
    picture->SetSortingOrder(7);
    ActionScript builder(*f.jaskoBrain);
    builder.AddSwitchObject(f.kitchenDoor, f.sofa, -1, "");
    // The order was 7 when AddSwitchObject was called and is 2 when the routine runs. The switch
    // writes 7 back; a layer read at run time would leave 2.
    picture->SetSortingOrder(2);
    builder.Execute(NullState, false);
    f.Tick(3);
    EXPECT_TRUE(f.sofa->IsActiveInWorld());
    EXPECT_EQ(picture->SortingOrder(), 7);
}

}  // namespace
}  // namespace Brakk::Game::Logic::Testing
