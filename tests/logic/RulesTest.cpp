// The rules under the level's play: control states, triggers, routes, the turn-back through a door, and the
// jobs that must not wait for an animation or a room that never comes.

#include "LogicFixture.h"

#include "logic/commands/Commands.h"
#include "logic/controlstates/ControlState.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/FightJobs.h"
#include "logic/jobs/MovementJobs.h"
#include "logic/jobs/RoomChangeJobs.h"
#include "logic/managers/LevelManagers.h"
#include "logic/paths/PathFinding.h"
#include "logic/triggers/Triggers.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Logic::Testing {
namespace {

// Drives a small level through a LogicFixture and checks what its rules leave behind. Content such
// as control states, triggers and extra items is added before Start, since Start sets the level
// running with it. Later steps place actors, feed events, commands or jobs to a brain, and advance
// the level with Tick, Frames or RunUntil. The results are then read from rooms, locks, job counts
// and the score. Each test that needs a level builds its own fixture, so no state passes from one
// to the next.
TEST(ControlStates, EventsRunActionsAndChangeStatesThroughTheirAncestors) {
    LogicFixture f;
    auto base = ControlState::Create("BASE", nullptr);
    // The event sits on BASE and names BASE as its next state, so START can inherit it and the
    // test can tell running an inherited action from leaving the state.
    base->AddEvent(StateEventType::GoLeft, StateCondition::True, StateAction::GoLeft, "BASE");
    base->AddEvent(StateEventType::AtHideOut, StateCondition::True, StateAction::None, "HIDDEN");
    auto start = ControlState::Create("START", base);
    start->AddEvent(StateEventType::GoRight, StateCondition::False, StateAction::GoRight, "HIDDEN");
    auto hidden = ControlState::Create("HIDDEN", base);
    // PREVSTATE stands for the state that was active before this one, so leaving HIDDEN leads back
    // to START without START being named here.
    hidden->AddEvent(StateEventType::UnHidden, StateCondition::True, StateAction::None, "PREVSTATE");
    auto prev = ControlState::Create("PREVSTATE", nullptr);
    auto set = std::make_shared<ControlStateSet>();
    for (auto& state : {base, start, hidden, prev}) set->AddState(state);
    f.logic->SetControlStateSet(set);
    f.Start();
    ControlStateMachine* machine = f.logic->StateMachine();
    ASSERT_NE(machine, nullptr);
    f.logic->TriggerControlStateEvent(StateEventType::GoLeft, 0);
    EXPECT_EQ(machine->ActiveState(), nullptr);  // nothing before the start
    f.logic->TriggerControlStateEvent(StateEventType::Start, 0);
    ASSERT_NE(machine->ActiveState(), nullptr);
    EXPECT_EQ(machine->ActiveState()->StateName(), "START");

    // Inherited, its next state the ancestor's own name: the action runs and the state stays.
    f.logic->TriggerControlStateEvent(StateEventType::GoLeft, 0);
    EXPECT_EQ(machine->ActiveState()->StateName(), "START");
    EXPECT_EQ(f.logic->CalculateMoveDir(), MoveDir::Left);
    // A false condition neither acts nor moves.
    f.logic->TriggerControlStateEvent(StateEventType::GoRight, 0);
    EXPECT_EQ(machine->ActiveState()->StateName(), "START");
    // START has no AtHideOut event of its own; the one found on BASE names HIDDEN, which is not an
    // ancestor of START, so this time the state changes.
    f.logic->TriggerControlStateEvent(StateEventType::AtHideOut, 0);
    EXPECT_EQ(machine->ActiveState()->StateName(), "HIDDEN");
    f.logic->TriggerControlStateEvent(StateEventType::UnHidden, 0);
    EXPECT_EQ(machine->ActiveState()->StateName(), "START");
    // The machine's copies are its own.
    EXPECT_EQ(start->PrevState(), nullptr);
}

TEST(ControlStates, SpecialStatesAndShutdown) {
    auto self = ControlState::CreateTheThisSpecialState();
    auto previous = ControlState::CreateThePreviousSpecialState();
    EXPECT_EQ(self->StateName(), "THIS");
    EXPECT_EQ(previous->StateName(), "PREVSTATE");
    for (auto& special : {self, previous}) {
        EXPECT_FALSE(special->AllowDirectMove());
        EXPECT_EQ(special->ParentState(), nullptr);
    }

    // A shut-down machine holds no state and takes no event.
    LogicFixture f;
    auto base = ControlState::Create("BASE", nullptr);
    auto start = ControlState::Create("START", base);
    // This event belongs to START itself, and here the move to its parent BASE does take place. In
    // the test above, the event inherited from BASE and naming BASE left START active.
    start->AddEvent(StateEventType::AtHideOut, StateCondition::True, StateAction::None, "BASE");
    auto set = std::make_shared<ControlStateSet>();
    for (auto& state : {base, start}) set->AddState(state);
    f.logic->SetControlStateSet(set);
    f.Start();
    ControlStateMachine* machine = f.logic->StateMachine();
    ASSERT_NE(machine, nullptr);
    f.logic->TriggerControlStateEvent(StateEventType::Start, 0);
    f.logic->TriggerControlStateEvent(StateEventType::AtHideOut, 0);
    ControlState* entered = machine->ActiveState();
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(entered->StateName(), "BASE");
    EXPECT_NE(entered->PrevState(), nullptr);
    // The checks on the entered state stand before this call because afterwards the machine has no
    // active state and finds START no more by name.
    machine->Shutdown();
    EXPECT_EQ(machine->ActiveState(), nullptr);
    EXPECT_EQ(machine->GetState("START"), nullptr);
    // Notify goes straight to the machine, so it is the machine itself that must refuse even a
    // Start event after the shutdown.
    machine->Notify(StateEventType::Start, 0);
    EXPECT_EQ(machine->ActiveState(), nullptr);
    EXPECT_TRUE(f.Logged("ControlStateMachine: shuting down ..."));
}

TEST(ControlStates, UnsupportedConditionsAreContentErrors) {
    EXPECT_THROW(ControlState::CheckCondition(StateCondition::Panic, false), std::logic_error);
    // With true as the second argument the False condition comes out as true. The GoRight event in
    // the first test shows the plain case, where False blocks the event.
    EXPECT_TRUE(ControlState::CheckCondition(StateCondition::False, true));
}

TEST(Triggers, ANearObjectTriggerFiresOnceWhileTheActorStaysNear) {
    LogicFixture f;
    auto trigger = std::make_shared<ObjectTrigger>();
    trigger->Initialize("sofa_seen", "", TriggerFlag::NearObject, true, "hall/sofa");
    f.jaskoBrain->AddTriggerAsset(trigger);

    f.jaskoScriptAsset->answer = HandleAbleTag::Yes;
    f.Start();
    // The actor stays at 5.1 for five ticks, yet one entry is expected: the trigger fires on
    // coming near, not on every tick spent there.
    f.jasko->SetPosition({5.1f, 1, 0});
    f.Tick(5);
    EXPECT_EQ(std::count(f.JaskoScript().handled.begin(), f.JaskoScript().handled.end(), "sofa_seen"), 1);
    f.jasko->SetPosition({8, 1, 0});
    // This tick lets the trigger notice that the actor is away at 8, which arms it again. Without
    // it the two near positions would follow each other and the count would stay at 1.
    f.Tick();
    f.jasko->SetPosition({5, 1, 0});
    f.Tick();
    EXPECT_EQ(std::count(f.JaskoScript().handled.begin(), f.JaskoScript().handled.end(), "sofa_seen"), 2);
}

TEST(Triggers, ATriggerAnsweredLaterRunsOnce) {
    LogicFixture f;
    f.Start();
    f.JaskoScript().answer = HandleAbleTag::Later;
    // The script answers Later, so the trigger has to survive three ticks in the queue and be
    // offered again, without being lost or doubled.
    f.logic->Triggers()->CauseTrigger("won", f.jaskoBrain, f.jasko);
    f.Tick(3);
    // The queue keeps it; the brain does not store a second copy.
    EXPECT_EQ(f.jaskoBrain->UnhandledPlayerCommand(), nullptr);
    EXPECT_EQ(f.logic->Triggers()->QueuedTriggers().size(), 1u);
    f.JaskoScript().answer = HandleAbleTag::Yes;
    f.Tick(3);
    // The whole list is compared, so this also shows that the attempts answered with Later left no
    // entry in it.
    EXPECT_EQ(f.JaskoScript().handled, (std::vector<std::string>{"won"}));
    EXPECT_TRUE(f.logic->Triggers()->QueuedTriggers().empty());
}

TEST(Paths, RoutesFollowPortalCostsAndSkipInactivePortals) {
    LogicFixture f;
    f.Start();
    Dijkstra search;
    auto route = search.Find(*f.jasko, f.attic);
    ASSERT_EQ(route.size(), 2u);
    EXPECT_EQ(route.back(), f.attic);
    // A route to the room he is already in has one entry, not none. An empty result therefore
    // means that no way exists, as the check after the stairs are switched off relies on.
    EXPECT_EQ(search.Find(*f.jasko, f.hall).size(), 1u);
    f.hallStairs->SetIsActiveInWorld(false);
    EXPECT_TRUE(search.Find(*f.jasko, f.attic).empty());

    // Floor regions count only once the room stops ignoring them, and the actor must be among the
    // region's allowed entities to be let through it.
    f.hall->SetIgnoreRoomRegions(false);
    f.hall->RoomRegions()[0].allowedEntities.push_back(f.jasko->GetHandle<GameEntity>());
    AStar detour(0.1f, 0.05f, 128);
    std::vector<Engine::Vec3> path;
    // A goal outside every floor region is refused at once.
    EXPECT_FALSE(detour.Find(path, f.hall, *f.jaskoBrain, f.jasko->Position(), {50, 50, 0}));
    EXPECT_EQ(detour.CreatedNodeCount(), 0);
    EXPECT_TRUE(detour.Find(path, f.hall, *f.jaskoBrain, f.jasko->Position(), {1.5f, 1.2f, 0}));
    // The search was given 128 as its node limit. The bound of 131 accepts a small overshoot, but
    // not a search that runs on.
    EXPECT_LE(detour.CreatedNodeCount(), 131);
    // The path must end on the exact goal, not on a grid point near it.
    EXPECT_EQ(path.back(), (Engine::Vec3{1.5f, 1.2f, 0}));
}

TEST(RoomChange, AStopHalfwayTurnsBackAndAlwaysEndsInARoom) {
    LogicFixture f;
    f.Start();
    f.AddAction(f.hallDoor, "enter", "jasko", 0.4f);
    f.AddAction(f.kitchenDoor, "leave", "jasko", 0.4f);
    f.hallDoor->SetFlag(EntityFlag::ToBack, true);
    f.jasko->SetPosition({8, 1, 0});
    auto change = ChangeRoomJob::Create(f.kitchen, f.hallDoor);
    f.jaskoBrain->AddJob(change);
    ASSERT_TRUE(f.RunUntil([&] { return change->GetState() == ChangeRoomJob::State::LeavePortal; }, 40));
    // In this state he has left the hall and not yet entered the kitchen, so he belongs to no
    // room. A stop that merely dropped the job here would leave him nowhere, which is why Stop
    // hands back a job for the return.
    EXPECT_EQ(f.jasko->CurrentRoom(), nullptr);
    EXPECT_EQ(f.jaskoBrain->RoomChangeDestination(), f.kitchen);
    JobPtr back = change->Stop(*f.jaskoBrain);
    ASSERT_NE(back, nullptr);
    // The way back stopped before it crossed: he is put into the room he had reached.
    JobPtr none = back->Stop(*f.jaskoBrain);
    EXPECT_EQ(none, nullptr);
    EXPECT_NE(f.jasko->CurrentRoom(), nullptr);
    EXPECT_FALSE(f.hallDoor->IsLocked());
}

TEST(Jobs, AnimationJobsDoNotWaitForAnimationsThatCannotEnd) {
    LogicFixture f;
    f.Start();
    auto missing = PlayAnimJob::Create(f.jasko, "nothing", 3, false, true);
    f.jaskoBrain->AddJob(missing);
    f.Frames(2);
    // One job left means the added one is gone, as the brain keeps one of its own. A job waiting
    // for three loops of an animation that does not exist would make it two.
    EXPECT_EQ(f.jaskoBrain->Jobs().Count(), 1);
    // Replaced halfway through its loops: it ends.
    auto looped = PlayAnimJob::Create(f.jasko, "fear1", 5, false, true);
    f.jaskoBrain->AddJob(looped);
    f.Frames(2);
    // Another animation takes over long before five loops of fear1 are done, so the job must
    // notice the change and not go on counting loops.
    f.jasko->PlayAnimByName("respawn");
    f.Frames(2);
    EXPECT_EQ(f.jaskoBrain->Jobs().Count(), 1);
}

TEST(Jobs, AWalkArrivesWhateverItsHeightAndWithoutAWalkCycle) {
    LogicFixture f;
    f.Start();
    auto* movement = f.neighbor->GetNode().GetComponent<StillMovement>();
    // A walk cycle of almost no length must not keep the walker from getting on.
    movement->speeds[MoveType::Walk].Duration = 0.001f;
    // Start and target differ by 3 in z as well as by 2 in x. Arrival must not hang on the z
    // difference, and x alone is checked at the end.
    f.neighbor->SetPosition({23, 1, 3});
    auto walk = MoveInRoomJob::Create({25, 1, 0}, f.kitchen, false);
    f.neighborBrain->AddJob(walk);
    ASSERT_TRUE(f.RunUntil([&] { return f.neighborBrain->Jobs().Count() == 1; }, 100));
    EXPECT_NEAR(f.neighbor->Position().x, 25, 0.001);
}

TEST(Jobs, AFightWithoutFlightStillEndsTheCatch) {
    LogicFixture f;
    f.FollowCommands();
    f.Start();
    // The beating has no fly-away animation.
    EntityActionHandler* handler = EntityActionHandler::Of(f.jasko);
    handler->Clear();
    f.AddAction(f.jasko, "fear1", "jasko", 0.2f, "fear1", "", "fear1_loop");
    f.AddAction(f.jasko, "fear3", "jasko", 0.2f, "fear3", "", "fear3_loop");
    f.AddAction(f.jasko, "fight", "neighbor", 0.2f, "beat");
    // The actions were replaced after Start, so their references have to be set up again before a
    // fight can use them.
    handler->SetRuntimeReferencesForActions();
    f.jasko->SetCurrentRoom(f.kitchen, false, false);
    f.jasko->SetPosition({26, 1, 0});
    // Both sides get a command: the neighbor fights and jasko dies. The catch is complete when a
    // life is gone, from 3 to 2, and both brains have left the fight.
    f.neighborBrain->HandleTriggerCommand(FightCommand::Create("fight", f.jasko, TriggerFlag::Always));
    f.jaskoBrain->HandleTriggerCommand(DieCommand::Create("die", f.neighbor, TriggerFlag::Always));
    ASSERT_TRUE(f.RunUntil([&] { return f.logic->TheGameScore().LivesCount() == 2; }, 400));
    EXPECT_FALSE(f.jaskoBrain->IsFighting());
    EXPECT_FALSE(f.neighborBrain->IsFighting());
    EXPECT_EQ(f.neighborBrain->LockingEntity(), nullptr);
}

TEST(Jobs, AnAbortedFightLetsTheVictimBeCaughtAgain) {
    LogicFixture f;
    f.FollowCommands();
    f.Start();
    f.jasko->SetCurrentRoom(f.kitchen, false, false);
    f.jasko->SetPosition({28, 1, 0});
    f.neighborBrain->HandleTriggerCommand(FightCommand::Create("fight", f.jasko, TriggerFlag::Always));
    // The victim is locked as soon as the command is handled, before any frame has run. The abort
    // has to undo this lock, or the victim would stay bound to a fight that is over.
    EXPECT_EQ(f.jaskoBrain->LockingEntity(), f.neighbor);
    f.Frames(2);
    // The victim slips out before the beating.
    f.jasko->SetCurrentRoom(f.hall, false, false);
    EXPECT_TRUE(f.RunUntil([&] { return !f.neighborBrain->IsFighting(); }, 200));
    EXPECT_EQ(f.jaskoBrain->LockingEntity(), nullptr);
}

TEST(RoomChange, ArrivalFacesIntoTheRoomAndStairsKeepTheirMoveType) {
    struct Case {
        const char* what;
        bool stairs;
        bool sneak;
        MoveType crossing;
        MoveDir facing;
    };
    // The sneaking row shows the precedence: sneaking wins over the stair move type, while a plain
    // walk up the stairs uses Stair.
    const Case cases[] = {
        {"up the stairs", true, false, MoveType::Stair, MoveDir::Up},
        {"up the stairs sneaking", true, true, MoveType::Sneak, MoveDir::Up},
        {"through the door", false, false, MoveType::Walk, MoveDir::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogicFixture f;
        f.Start();
        f.jasko->GetNode().GetComponent<StillMovement>()->sneak = c.sneak;
        Portal* portal = c.stairs ? f.hallStairs : f.hallDoor;
        LevelRoom* destination = c.stairs ? f.attic : f.kitchen;
        auto change = ChangeRoomJob::Create(destination, portal);
        f.jaskoBrain->AddJob(change);
        // Finish is the moment in between: no room holds him and the portal is still locked. At
        // Suicide the destination has him and the lock is gone.
        ASSERT_TRUE(f.RunUntil([&] { return change->GetState() == ChangeRoomJob::State::Finish; }, 200));
        EXPECT_EQ(f.jasko->CurrentRoom(), nullptr);
        EXPECT_TRUE(portal->IsLocked());
        EXPECT_EQ(f.jaskoBrain->GetMoveType(), c.crossing);
        ASSERT_TRUE(f.RunUntil([&] { return change->GetState() == ChangeRoomJob::State::Suicide; }, 2500));
        EXPECT_EQ(f.jasko->CurrentRoom(), destination);
        EXPECT_FALSE(portal->IsLocked());
        // The stair move type lasts for the crossing only. Afterwards he walks, or sneaks if he
        // was sneaking.
        EXPECT_EQ(f.jaskoBrain->GetMoveType(), c.sneak ? MoveType::Sneak : MoveType::Walk);
        EXPECT_EQ(f.jaskoBrain->GetMoveDir(), c.facing);
    }
}

TEST(RoomChange, EnteringTakesTheSecondChoiceWhenTheFirstIsGone) {
    LogicFixture f;
    f.Start();
    // The first choice cannot be used, so the same job has to fall back to the bed, and does so
    // within one tick.
    f.neighborBrain->AddJob(EnterJob::Create(f.sofaBroken, f.bed));
    f.Tick();
    EXPECT_EQ(f.neighbor->ParentEntity(), f.bed);
    EXPECT_TRUE(f.neighbor->IsHidden());
    f.neighborBrain->AddJob(LeaveJob::Create(f.bed));
    f.Frames(30);
    EXPECT_EQ(f.neighbor->ParentEntity(), nullptr);
    EXPECT_FALSE(f.neighbor->IsHidden());
}

TEST(Jobs, TheRespawnRoomHasAHideoutAndNoDangerInSight) {
    LogicFixture f;
    // The chest gives the attic a hideout, so that it can compete with the hall. It must be in
    // place before Start.
    Engine::Node* node = f.attic->GetNode().CreateChild("attic/chest");
    auto* chest = node->AddComponent<Item>();
    chest->SetWorldObjectName("attic/chest");
    chest->SetFlag(EntityFlag::HideOut, true);
    f.Start();
    // The hall: a hideout and two ways out (151); the attic: a hideout and one (101).
    EXPECT_EQ(DieJob::FindBestRespawnRoom(), f.hall);
    // A hidden danger costs 50, and an equal score keeps the earlier room.
    f.sofa->SetFlag(EntityFlag::Bad, true);
    f.sofa->SetIsHidden(true);
    // The hidden danger brings the hall from 151 to 101, level with the attic's 101, and the hall
    // wins by coming first.
    EXPECT_EQ(DieJob::FindBestRespawnRoom(), f.hall);
    // One in sight rules the room out.
    f.sofa->SetIsHidden(false);
    EXPECT_EQ(DieJob::FindBestRespawnRoom(), f.attic);
    f.sofa->SetIsHidden(true);
    // With the danger hidden again the hall would win the tie, so the attic can only come out
    // because the block excludes the hall.
    f.hall->SetIsRespawnBlocked(true);
    EXPECT_EQ(DieJob::FindBestRespawnRoom(), f.attic);
}

TEST(Jobs, AWalkerOtherThanThePlayerKeepsToTheWalkLine) {
    LogicFixture f;
    f.Start();
    f.neighbor->SetPosition({23, 3, 0});
    f.neighborBrain->SetMoveType(MoveType::Idle);
    f.neighborBrain->AddJob(MoveInRoomJob::Create({27, 4, 0}, f.kitchen, false));
    // The first step is computed with the idle speed, and he walks from then on.
    f.Tick();
    // One tick is 1/50 of a second, so at a speed of 1 the first step takes y from 3 to 2.98 while
    // x is untouched.
    EXPECT_NEAR(f.neighbor->Position().y, 3 - 1.0f / 50, 1e-4f);
    EXPECT_EQ(f.neighbor->Position().x, 23);
    EXPECT_EQ(f.neighborBrain->GetMoveType(), MoveType::Walk);
    // Down onto the line, along it, and off it only at the target's x: one axis at a time.
    Engine::Vec3 before = f.neighbor->Position();
    bool reachedLine = false;
    // The way is 2 down to the line at y 1, then 4 along it and 3 up to the target. The limit of
    // 400 ticks keeps a stuck walker from looping forever.
    for (int tick = 0; tick < 400 && !f.neighbor->IsAtPosition({27, 4, 0}); ++tick) {
        f.Tick();
        const Engine::Vec3 now = f.neighbor->Position();
        // Exact comparison works here because the axis that is not moving keeps its value
        // unchanged.
        EXPECT_FALSE(now.x != before.x && now.y != before.y) << "diagonal step at tick " << tick;
        if (now.y == 1) reachedLine = true;
        if (now.x != before.x) {
            EXPECT_TRUE(reachedLine);
        }
        before = now;
    }
    EXPECT_TRUE(f.neighbor->IsAtPosition({27, 4, 0}));
}

TEST(Jobs, AWalkThatEndsElsewhereSkipsTheJobAtTheDestination) {
    LogicFixture f;
    f.Start();
    // The attic cannot be reached once the stairs are gone.
    f.hallStairs->SetIsActiveInWorld(false);
    std::vector<std::string> log;
    // The probe writes to the log when it runs, so an empty log proves that the job meant for the
    // attic was skipped.
    auto there = std::make_shared<ProbeJob>("there", 1, true, &log);
    auto walk = GotoPositionJob::Create(f.attic, {5, 21, 0}, there);
    f.neighborBrain->AddJob(walk);
    f.Tick(3);
    EXPECT_TRUE(log.empty());
    // The walk must also have left the front of the queue and not wait there for a way to open.
    EXPECT_NE(f.neighborBrain->Jobs().At(0), walk);
}

}  // namespace
}  // namespace Brakk::Game::Logic::Testing
