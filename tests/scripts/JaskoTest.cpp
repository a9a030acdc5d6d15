// The player's script: the opening of a house level, the commands that end it, and turning towards what
// the pointer is on.

#include "HouseFixture.h"

#include "scripts/unknown/Templates.h"

#include "logic/exit/LevelExit.h"
#include "logic/managers/LevelManagers.h"
#include "logic/triggers/Triggers.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

using Logic::InputState;

// Makes a new brain on each call, so no state passes from one test to the next. After the opening
// this neighbour rests in "StartStateDummy", which leaves the stage to the player's script.
std::shared_ptr<Logic::BrainScriptBase> QuietNeighbor() {
    return std::make_shared<LevelUnknown::NeighborBrain>();
}

TEST(Jasko, TheOpeningPutsTheExitInPlaceOfTheFrontDoorAndStartsTheNeighbour) {
    HouseFixture f(QuietNeighbor());
    f.Start();
    EXPECT_TRUE(f.Did("jasko:start"));
    EXPECT_TRUE(f.levelExit->IsActiveInWorld());
    EXPECT_TRUE(f.levelExit->IsLocked());
    EXPECT_FALSE(f.doorOut->IsActiveInWorld());
    EXPECT_FALSE(f.doorIn->IsActiveInWorld());
    EXPECT_FALSE(f.jasko->IsHidden());
    EXPECT_EQ(f.StateName(), "StartStateDummy");
    EXPECT_EQ(f.input.State(), InputState::Game);
    // The whole list is compared, so a second applause during the opening would fail as well as a
    // missing one.
    EXPECT_EQ(f.audio.applauses, std::vector<Logic::ApplauseType>{Logic::ApplauseType::LevelStart});
    EXPECT_EQ(f.audio.music, Logic::MusicType::Normal);
    EXPECT_TRUE(f.Jasko().IsHouseLevel());
    EXPECT_EQ(f.Jasko().MoveState().Name(), "DirectMoveState");
}

TEST(Jasko, FromThePorchHeWalksInWithInputOffUntilTheStartIsDone) {
    HouseFixture f(QuietNeighbor(), {.jaskoOnPorch = true});
    bool inputOnBeforeStart = false;
    // Begin leaves the opening still to be played, so the run below can watch the input from the
    // walk through the door onwards.
    f.Begin();
    ASSERT_TRUE(f.RunUntil([&] {
        // Remembers whether control was handed over before the start was in the story. A look at
        // the end could not tell, since the input is on by then in either case.
        if (!f.Did("jasko:start") && f.input.State() == InputState::Game) inputOnBeforeStart = true;
        return f.Did("jasko:start") && f.input.State() == InputState::Game;
    }));
    EXPECT_FALSE(inputOnBeforeStart);
    // The first state ever set must be the disabled one. The flag above only shows that the input
    // was not on too early, not that the script switched it off.
    EXPECT_EQ(f.input.states.front(), InputState::Disabled);
    EXPECT_EQ(f.jasko->CurrentRoom(), f.hall);
    // One unit short of the end of the hall's walk line.
    EXPECT_NEAR(f.jasko->Position().x, 8.5f, 0.01f);
    EXPECT_NEAR(f.jasko->Position().y, 1, 0.01f);
}

TEST(Jasko, AWonCommandWaitsWhileHeFightsThenEndsTheLevel) {
    HouseFixture f(QuietNeighbor());
    f.Start();
    // Set before the trigger, so that the command already finds him fighting when it arrives.
    f.jaskoBrain->SetIsFighting(true);
    f.logic->Triggers()->CauseTrigger("won", f.jaskoBrain, nullptr);
    f.Frames(20);
    EXPECT_FALSE(f.screens.levelEnd.has_value());
    EXPECT_FALSE(f.Did("jasko:triumph"));
    f.jaskoBrain->SetIsFighting(false);
    // The command is not sent a second time. The level can end only if the first one was kept
    // through the twenty frames and carried out once the fight was over.
    ASSERT_TRUE(f.RunUntil([&] { return f.screens.levelEnd.has_value(); }));
    // The value says whether the level was won. It may be read because the assertion above has
    // made sure that there is one.
    EXPECT_TRUE(*f.screens.levelEnd);
    EXPECT_TRUE(f.Did("jasko:triumph"));
}

TEST(Jasko, TheExitBeforeEnoughCoinsEndsNothing) {
    HouseFixture f(QuietNeighbor());
    f.Start();
    // The same way of sending as for "won", but no coins have been collected, so the exit must
    // stay locked and neither the triumph nor the end screen may come.
    f.logic->Triggers()->CauseTrigger("endgame", f.jaskoBrain, nullptr);
    f.Frames(20);
    EXPECT_FALSE(f.screens.levelEnd.has_value());
    EXPECT_FALSE(f.Did("jasko:triumph"));
    EXPECT_TRUE(f.levelExit->IsLocked());
}

TEST(Jasko, BeingCaughtAndStartledAreToldToTheControlStates) {
    struct Case {
        const char* command;
        Logic::StateEventType expected;
    };
    for (const auto& c : std::vector<Case>{{"die", Logic::StateEventType::Caught},
                                           {"Startle_Jasko", Logic::StateEventType::GetStartled}}) {
        SCOPED_TRACE(c.command);
        HouseFixture f(QuietNeighbor());
        f.Start();
        std::vector<Logic::StateEventType> events;
        f.logic->OnControlStateEvent.Add(&f, 1, [&](Logic::StateEventType type, float) {
            // The first event is the one compared below, and a NoJob event arriving earlier would
            // take its place, so those are left out.
            if (type != Logic::StateEventType::NoJob) events.push_back(type);
        });
        // The neighbour is the one who catches him.
        f.logic->Triggers()->CauseTrigger(c.command, f.jaskoBrain, f.neighbor);
        f.Frames(5);
        // Must stop the test on an empty list, because front() on an empty vector is undefined.
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front(), c.expected);
        // Within these frames the script just reports what happened to him. No end of the level is
        // shown by the command itself.
        EXPECT_FALSE(f.screens.levelEnd.has_value());
    }
}

TEST(Jasko, AnInterruptionHoldsHimStillForItsTicksThenGivesBackDirectControl) {
    HouseFixture f(QuietNeighbor());
    f.Start();
    f.jaskoBrain->SetAllowDirectMove(true);
    ASSERT_EQ(f.Jasko().GetState().Name(), "DirectMoveState");
    f.Jasko().InterruptDirectMove(10);
    int ticks = 0;
    // The limit of 100 keeps a state that never ends from hanging the test; the count below would
    // then fail.
    while (f.Jasko().GetState().Name() == "InterruptDirectMoveState" && ticks < 100) {
        f.logic->UpdateLogic();
        ++ticks;
        // Asked again after the update, because the eleventh one has already left the state and
        // the check is meant only for the ticks in which he stands.
        if (f.Jasko().GetState().Name() == "InterruptDirectMoveState") {
            EXPECT_FALSE(f.jaskoBrain->Movement()->IsDirectMove());
        }
    }
    // Ten ticks standing, and the eleventh hands him back.
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(f.Jasko().GetState().Name(), "DirectMoveState");
    // The state has changed back, but the movement is looked at after one more tick, in which the
    // restored state has run.
    f.logic->UpdateLogic();
    EXPECT_TRUE(f.jaskoBrain->Movement()->IsDirectMove());
}

TEST(Jasko, StandingStillHeTurnsTowardsTheHotEntityButNeverAPortal) {
    HouseFixture f(QuietNeighbor());
    f.Start();
    Portal* hallDoor = f.logic->GetPortalByName("anc/lir");
    // A flag on the entity gives the direction outright. Without one it follows from where the
    // entity stands, as with the mother, who is to his left. The portal expects Right, the
    // direction he is given beforehand, which means he did not turn.
    struct Case {
        const char* name;
        GameEntity* hot;
        EntityFlag flag;
        MoveDir expected;
    };
    const std::vector<Case> cases{
        {"to the left", f.wardrobe, EntityFlag::ToLeft, MoveDir::Left},
        {"to the back", f.wardrobe, EntityFlag::ToBack, MoveDir::Up},
        {"by where it stands", f.mum, EntityFlag::None, MoveDir::Left},
        {"a portal", hallDoor, EntityFlag::None, MoveDir::Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The house is shared by all cases, so each begins facing right. None but the portal
        // expects that direction, so a turn that fails to happen is noticed.
        f.jaskoBrain->SetMoveDir(MoveDir::Right);
        // Clears what the case before has set. Otherwise the wardrobe would carry both flags in
        // the second case, and the expected direction would no longer be plain.
        f.wardrobe->SetFlag(EntityFlag::ToLeft | EntityFlag::ToBack, false);
        if (c.flag != EntityFlag::None) c.hot->SetFlag(c.flag, true);
        f.logic->SetHotEntity(c.hot, false);
        f.Frames(2);
        EXPECT_EQ(f.jaskoBrain->GetMoveDir(), c.expected);
    }
}

TEST(Jasko, AStepIsHeardButNotAStepIntoSomeone) {
    // Each call builds a house of its own, so the noise of the free step cannot leak into the
    // blocked one.
    auto noiseOfAStep = [](bool blocked) {
        HouseFixture f(QuietNeighbor());
        f.Start();
        const Engine::Vec3 p = f.jasko->Position();
        // He stands 0.05 to the right, exactly the length of the step set below, so the step leads
        // right into him.
        if (blocked) f.Teleport(f.neighbor, f.hall, {p.x + 0.05f, p.y, 0});
        f.jasko->GetNode().GetComponent<Logic::Testing::StillMovement>()->velocity = {0.05f, 0};
        f.logic->SetMoveDirX(1);
        f.jaskoBrain->SetMoveType(MoveType::Walk);
        f.logic->UpdateLogic();
        return f.logic->TheNoiseManager()->CurrentNoiseLevel();
    };
    // The free step proves that this setup makes a noise at all. Without it, the zero for the
    // blocked step would say nothing.
    EXPECT_GT(noiseOfAStep(false), 0);
    EXPECT_EQ(noiseOfAStep(true), 0);
}

}  // namespace
}  // namespace Brakk::Game::Testing
