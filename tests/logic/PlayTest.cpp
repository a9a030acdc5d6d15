// The level at play, with nothing drawn: the player walks between rooms, takes, combines and hides; a trick
// scores; noise wakes a sleeper who hunts; the player is caught and comes back; the exit unlocks; and the
// level is won and lost.

#include "LogicFixture.h"

#include "logic/commands/Commands.h"
#include "logic/jobs/FightJobs.h"
#include "logic/jobs/RoomChangeJobs.h"
#include "logic/managers/LevelManagers.h"
#include "logic/scripts/ActionScript.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Logic::Testing {
namespace {

// A mini game that the test closes by hand.
class FakeMiniGame : public IMiniGame {
  public:
    std::string Name() const override { return "fake"; }
    MiniGameType Type() const override { return MiniGameType::TrickMiniGame; }
    void SetPosition(Engine::Vec3) override {}
    void Tick() override {}
    int ProgressStep() const override { return 1; }
    float SuccessValue() const override { return 0; }
    void SetSuccessValue(float) override {}
    void SucceedGame() override {}
    bool IsSucceeded() const override { return false; }
    bool IsFailed() const override { return false; }
    bool IsClosed() const override { return closed; }
    bool NeedsToClose() const override { return false; }
    bool CanCancel() const override { return true; }
    void SetStickX(float) override {}
    void SetStickY(float) override {}
    void Destroy() override {}

    bool closed = false;
};

class FakeMiniGameHandler : public Engine::Component, public IMiniGameHandler {
  public:
    MiniGameType GetMiniGameType() const override { return MiniGameType::TrickMiniGame; }
    std::shared_ptr<IMiniGame> CreateMiniGame(LevelRoom*) override { return game; }

    std::shared_ptr<FakeMiniGame> game = std::make_shared<FakeMiniGame>();
};

bool IsIn(Actor* actor, LevelRoom* room) {
    return actor->CurrentRoom() == room;
}

TEST(Play, ThePlayerWalksThroughTheDoorAndUpTheStairs) {
    LogicFixture f;
    f.FollowCommands();
    f.Start();
    f.jaskoBrain->HandleTriggerCommand(UseObjectCommand::Create(f.hallDoor, "", false, false));
    ASSERT_TRUE(f.RunUntil([&] { return IsIn(f.jasko, f.kitchen) && f.jaskoBrain->Jobs().Count() == 1; }));
    // He stepped onto the kitchen's walk line beyond its door, and the doors are free again.
    EXPECT_NEAR(f.jasko->Position().x, 21, 0.01);
    EXPECT_NEAR(f.jasko->Position().y, 1, 0.01);
    EXPECT_FALSE(f.hallDoor->IsLocked());
    EXPECT_EQ(f.jaskoBrain->RoomChangeSource(), nullptr);

    // A walk to a point of the attic goes back through the door and up the stairs, on the stair move.
    f.jaskoBrain->HandleTriggerCommand(GotoPositionCommand::Create(f.attic, {6, 21, 0}, "", false, false));
    bool usedStairs = false;
    ASSERT_TRUE(f.RunUntil([&] {
        if (!f.jasko->CurrentRoom() && f.jaskoBrain->GetMoveType() == MoveType::Stair) usedStairs = true;
        return IsIn(f.jasko, f.attic) && f.jasko->IsAtPosition({6, 21, 0});
    }));
    EXPECT_TRUE(usedStairs);
    f.Frames(3);
    EXPECT_EQ(f.jaskoBrain->Jobs().Count(), 1);
}

TEST(Play, AnUnreachableRoomIsDeclined) {
    LogicFixture f;
    f.FollowCommands();
    f.Start();
    f.atticStairs->SetIsActiveInWorld(false);
    f.jaskoBrain->HandleTriggerCommand(GotoPositionCommand::Create(f.attic, {6, 21, 0}, "", false, false));
    f.Frames(40);
    EXPECT_TRUE(IsIn(f.jasko, f.hall));
    EXPECT_EQ(f.jaskoBrain->Jobs().Count(), 1);
}

TEST(Play, TakingCombiningAndATrickWinTheLevel) {
    LogicFixture f;
    f.FollowCommands();
    f.jaskoScriptAsset->onHandled = [&](ActorBrain&, const CommandPtr& command) {
        if (Engine::NameEquals(command->Name(), "won")) f.logic->EndGame(true);
    };
    f.Start();
    ASSERT_TRUE(f.exit->IsLocked());

    // The box in the kitchen holds the saw.
    f.jaskoBrain->HandleTriggerCommand(UseObjectCommand::Create(f.box, "", false, false));
    ASSERT_TRUE(f.RunUntil([&] {
        return f.jasko->Inventory()->GetCount(f.saw.get()) == 1 && f.jaskoBrain->Jobs().Count() == 1;
    }));
    EXPECT_EQ(f.box->Inventory()->GetCount(f.saw.get()), 0);
    EXPECT_FALSE(f.box->IsLocked());

    // Sawing the sofa puts its twin in its place and uses the saw up.
    f.jaskoBrain->HandleTriggerCommand(
        CombineObjectsCommand::Create(f.sofa, f.saw.get(), {0, 0, 0}, "", false));
    ASSERT_TRUE(
        f.RunUntil([&] { return f.sofaBroken->IsActiveInWorld() && f.jaskoBrain->Jobs().Count() == 1; }));
    EXPECT_FALSE(f.sofa->IsActiveInWorld());
    EXPECT_EQ(f.jasko->Inventory()->GetCount(f.saw.get()), 0);
    EXPECT_FALSE(f.sofa->IsLocked());
    EXPECT_EQ(f.logic->TheGameScore().CoinCount(), 0);

    // The neighbour falls through it: the trick scores once, the exit opens and the level is won.
    ActionScript(*f.neighborBrain).AddAction(f.sofaBroken, "fall").Execute(NullState, false);
    ASSERT_TRUE(f.RunUntil([&] { return f.screens.levelEnd.has_value(); }, 200));
    EXPECT_TRUE(*f.screens.levelEnd);
    GameScore& score = f.logic->TheGameScore();
    EXPECT_EQ(score.CoinCount(), 1);
    EXPECT_EQ(score.TricksDoneCount(), 1);
    EXPECT_EQ(score.RageLevel() > 0, true);
    EXPECT_EQ(f.sofaTrick->TimesPlayed(), 1);
    EXPECT_FALSE(f.exit->IsLocked());
    EXPECT_TRUE(f.audio.Heard(JingleType::GameWon));
    EXPECT_TRUE(f.logic->IsPaused());
}

TEST(Play, ATrickCountsOnceWhenProgressStepsPassItsTick) {
    LogicFixture f;
    f.FollowCommands();
    f.Start();
    // Started on a later frame, so that its tick falls between two of the job's counts.
    f.sofaTrick->SetStartTime(5.0f);
    f.sofaBroken->SetIsActiveInWorld(true);
    ActionScript(*f.neighborBrain).AddAction(f.sofaBroken, "fall").Execute(NullState, false);
    f.Frames(40);
    // The action ended long before its trick's time: the trick counts at its end, once.
    EXPECT_EQ(f.sofaTrick->TimesPlayed(), 1);
    EXPECT_EQ(f.logic->TheGameScore().TricksDoneCount(), 1);
}

TEST(Play, AnActionCutShortByItsMiniGameScoresNoTrickItDidNotReach) {
    LogicFixture f;
    f.FollowCommands();
    f.Start();
    f.sofaTrick->SetStartTime(0.3f);
    f.sofaBroken->SetIsActiveInWorld(true);
    auto* handler = f.sofaBroken->GetNode().AddComponent<FakeMiniGameHandler>();
    ASSERT_NE(f.logic->CreateMiniGame(*f.neighborBrain, f.sofaBroken), nullptr);
    ActionScript(*f.neighborBrain).AddAction(f.sofaBroken, "fall").Execute(NullState, false);
    f.Frames(5);
    handler->game->closed = true;
    f.Frames(30);
    EXPECT_EQ(f.sofaTrick->TimesPlayed(), 0);
    EXPECT_EQ(f.logic->TheGameScore().TricksDoneCount(), 0);
    EXPECT_EQ(f.logic->TheGameScore().CoinCount(), 0);
}

TEST(Play, ThePlayerHidesAndComesOutForTheNextCommand) {
    LogicFixture f;
    f.FollowCommands();
    f.Start();
    f.jaskoBrain->HandleTriggerCommand(UseObjectCommand::Create(f.wardrobe, "", false, true));
    ASSERT_TRUE(f.RunUntil([&] { return f.jasko->ParentEntity() == f.wardrobe; }));
    EXPECT_TRUE(f.jasko->IsHidden());
    f.Frames(10);
    EXPECT_TRUE(f.jasko->IsHidden());
    // Using it again while inside does nothing; walking away leaves it first.
    f.jaskoBrain->HandleTriggerCommand(GotoPositionCommand::Create(f.hall, {7, 1, 0}, "", false, false));
    ASSERT_TRUE(f.RunUntil([&] { return f.jasko->IsAtPosition({7, 1, 0}); }));
    EXPECT_EQ(f.jasko->ParentEntity(), nullptr);
    EXPECT_FALSE(f.jasko->IsHidden());
}

TEST(Play, NoiseWakesTheSleeperWhoHuntsThePlayer) {
    LogicFixture f;
    FakeInput input;
    LogicServices::Of(f.engine).SetInput(&input);
    f.FollowCommands();
    f.Start();
    // The neighbour sleeps in his bed; the player walks about in the kitchen.
    f.neighbor->SetParentEntity(f.bed, false);
    f.neighbor->SetIsHidden(true);
    f.jasko->SetCurrentRoom(f.kitchen, false, false);
    f.jasko->SetPosition({22, 1, 0});
    auto* movement = f.jasko->GetNode().GetComponent<StillMovement>();
    movement->type = MoveType::Walk;
    movement->velocity = {1, 0};
    f.Frames(2);
    EXPECT_TRUE(f.kitchen->HasSleepingEnemy());
    // 50 noise a tick against 42 lost: 542 is reached after some 68 ticks.
    f.Frames(40);
    EXPECT_GT(f.logic->TheNoiseManager()->CurrentNoiseLevel(), 250);
    EXPECT_FALSE(f.audio.Heard(JingleType::Alarm));
    ASSERT_TRUE(f.RunUntil([&] { return f.audio.Heard(JingleType::Alarm); }, 60));
    // He leaves his bed and hunts; finding the player in his own room ends the hunt at once.
    ASSERT_TRUE(f.RunUntil(
        [&] { return f.neighbor->ParentEntity() == nullptr && f.neighborBrain->Jobs().Count() == 1; }, 100));
    EXPECT_FALSE(f.neighbor->IsHidden());
    EXPECT_NE(std::find(f.audio.musics.begin(), f.audio.musics.end(), MusicType::Fast), f.audio.musics.end());
    EXPECT_FALSE(f.logic->IsHunterModeActive());
    LogicServices::Of(f.engine).SetInput(nullptr);
}

TEST(Play, HunterModeSearchesRoomsUntilItRunsOut) {
    LogicFixture f;
    f.FollowCommands();
    f.Start();
    f.jasko->SetCurrentRoom(f.attic, false, false);
    f.jasko->SetPosition({5, 21, 0});
    f.neighborBrain->AddJob(HunterJob::Create(f.hall, 3.0f, f.jasko));
    ASSERT_TRUE(f.RunUntil([&] { return f.logic->IsHunterModeActive(); }, 5));
    bool searchedHall = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            searchedHall = searchedHall || IsIn(f.neighbor, f.hall);
            return !f.logic->IsHunterModeActive();
        },
        400));
    EXPECT_TRUE(searchedHall);
    // The search under way is finished first; then the hunt ends.
    EXPECT_TRUE(f.RunUntil([&] { return f.neighborBrain->Jobs().Count() == 1; }, 400));
    EXPECT_EQ(f.audio.music, MusicType::Normal);
}

TEST(Play, TheCaughtPlayerLosesALifeAndRespawns) {
    LogicFixture f;
    f.AddCatchTriggers();
    f.FollowCommands();
    f.Start();
    f.jasko->SetCurrentRoom(f.kitchen, false, false);
    f.jasko->SetPosition({26, 1, 0});
    ASSERT_TRUE(f.RunUntil([&] { return f.jaskoBrain->IsFighting(); }, 10));
    EXPECT_TRUE(f.neighborBrain->IsFighting());
    EXPECT_TRUE(f.audio.Heard(JingleType::Caught));
    ASSERT_TRUE(f.RunUntil([&] { return f.logic->TheGameScore().LivesCount() == 2; }, 400));
    EXPECT_FALSE(f.jaskoBrain->IsFighting());
    EXPECT_EQ(f.jaskoBrain->LockingEntity(), nullptr);
    EXPECT_TRUE(f.jaskoBrain->IsRespawning());
    // He comes back in a room without the neighbour: the hall has a hideout and two ways out.
    EXPECT_TRUE(IsIn(f.jasko, f.hall));
    EXPECT_NEAR(f.jasko->Position().y, 1, 0.01);
    f.Frames(20);
    EXPECT_FALSE(f.neighborBrain->IsFighting());
    EXPECT_EQ(f.neighborBrain->LockingEntity(), nullptr);
}

TEST(Play, TheThirdCatchLosesTheLevel) {
    LogicFixture f;
    f.AddCatchTriggers();
    f.FollowCommands();
    f.Start();
    f.logic->TheGameScore().SetLivesCount(1);
    f.jasko->SetCurrentRoom(f.kitchen, false, false);
    f.jasko->SetPosition({26, 1, 0});
    ASSERT_TRUE(f.RunUntil([&] { return f.screens.levelEnd.has_value(); }, 400));
    EXPECT_FALSE(*f.screens.levelEnd);
    EXPECT_EQ(f.logic->TheGameScore().LivesCount(), 0);
    EXPECT_TRUE(f.audio.Heard(JingleType::Failed));
    EXPECT_TRUE(IsIn(f.jasko, f.kitchen));
}

TEST(Play, RespawnWhenNoRoomScoresGoesToTheFirstFreeRoom) {
    LogicFixture f;
    f.Start();
    f.wardrobe->SetFlag(EntityFlag::HideOut, false);
    f.hallDoor->SetIsActiveInWorld(true);
    // No hideout anywhere and the attic has one portal: only the hall scores, with its two.
    EXPECT_EQ(DieJob::FindBestRespawnRoom(), f.hall);
    f.hallStairs->GetNode().SetParent(&f.kitchen->GetNode());
    EXPECT_NE(DieJob::FindBestRespawnRoom(), nullptr);
}

// The neighbour's catching trigger repeats: once his beating is over he starts the next fight while the
// player is still in his flight, and that flight may go by a name of the level's own.
TEST(Play, EveryCatchEndsWhileTheCatchingTriggerRepeats) {
    for (std::string_view flight : {"fly_away_neighbor", "fly_away"}) {
        SCOPED_TRACE(flight);
        LogicFixture f;
        f.AddCatchTriggers();
        f.FollowCommands();
        EntityActionHandler* handler = EntityActionHandler::Of(f.jasko);
        handler->Clear();
        f.AddAction(f.jasko, "fear1", "jasko", 0.2f, "fear1", "", "fear1_loop");
        f.AddAction(f.jasko, "fear3", "jasko", 0.2f, "fear3", "", "fear3_loop");
        f.AddAction(f.jasko, "respawn", "jasko", 0.2f, "respawn", "", "ms2");
        f.AddAction(f.jasko, "fight", "neighbor", 0.3f, "beat", std::string(flight), "ms2", "ms2");
        handler->SetRuntimeReferencesForActions();
        f.Start();
        for (int lives = 3; lives > 0; --lives) {
            ASSERT_TRUE(f.RunUntil([&] { return !f.jaskoBrain->IsFighting(); }, 400));
            // Back into the neighbour's kitchen, once the respawn has put him elsewhere.
            ASSERT_TRUE(f.RunUntil([&] { return !f.jaskoBrain->IsRespawning(); }, 2000));
            f.jasko->SetCurrentRoom(f.kitchen, false, false);
            f.jasko->SetPosition({26, 1, 0});
            ASSERT_TRUE(f.RunUntil([&] { return f.jaskoBrain->IsFighting(); }, 20));
            SCOPED_TRACE(lives);
            ASSERT_TRUE(f.RunUntil([&] { return f.logic->TheGameScore().LivesCount() == lives - 1; }, 400));
            if (lives > 1) {
                EXPECT_TRUE(IsIn(f.jasko, f.hall));
            }
        }
        ASSERT_TRUE(f.RunUntil([&] { return f.screens.levelEnd.has_value(); }, 400));
        EXPECT_FALSE(*f.screens.levelEnd);
    }
}

// A level of two tricks with one done, the minimum: its exit opens. The player's script answers as the
// game's does: "won" ends the level, "endgame" asks the win check to end it.
void StartWithOneCoinOfTwo(LogicFixture& f) {
    f.FollowCommands();
    f.jaskoScriptAsset->onHandled = [&f](ActorBrain&, const CommandPtr& command) {
        if (Engine::NameEquals(command->Name(), "won")) f.logic->EndGame(true);
        if (Engine::NameEquals(command->Name(), "endgame")) f.logic->CheckGameWon(true, true);
    };
    f.levelData->SetLockAchievableCount(false);
    f.Start();
    f.levelData->SetAchievableCoins(2);
    f.logic->TheGameScore().IncreaseCoinCount(1);
    f.Frames(2);
}

TEST(Play, TheExitUnlocksAtTheMinimumAndEndsTheLevel) {
    LogicFixture f;
    StartWithOneCoinOfTwo(f);
    EXPECT_FALSE(f.exit->IsLocked());
    EXPECT_FALSE(f.screens.levelEnd.has_value());
    f.logic->CheckGameWon(true, true);
    ASSERT_TRUE(f.RunUntil([&] { return f.screens.levelEnd.has_value(); }, 10));
    EXPECT_TRUE(*f.screens.levelEnd);
}

TEST(Play, LeavingByTheOpenExitWinsTheLevel) {
    // By pointer or touch the first use of the exit looks at it and the second leaves; a controller
    // leaves at once. Either way the level ends won with fewer coins than it offers.
    struct Case {
        const char* what;
        InputDevice device;
        int usesToLeave;
    };
    for (const Case& c :
         {Case{"by mouse", InputDevice::MouseKeyboard, 2}, Case{"by touch", InputDevice::Touch, 2},
          Case{"by controller", InputDevice::GamePad, 1}}) {
        SCOPED_TRACE(c.what);
        LogicFixture f;
        FakeInput input;
        input.device = c.device;
        LogicServices::Of(f.engine).SetInput(&input);
        StartWithOneCoinOfTwo(f);
        ASSERT_FALSE(f.exit->IsLocked());
        for (int use = 1; use <= c.usesToLeave; ++use) {
            SCOPED_TRACE(use);
            ASSERT_FALSE(f.screens.levelEnd.has_value());
            f.jaskoBrain->HandleTriggerCommand(UseObjectCommand::Create(f.exit, "", false, false));
            // He walks over and is done with the use: only his script is left on his stack.
            ASSERT_TRUE(f.RunUntil(
                [&] { return f.screens.levelEnd.has_value() || f.jaskoBrain->Jobs().Count() == 1; }, 600));
            f.Frames(5);
            EXPECT_EQ(f.screens.levelEnd.has_value(), use == c.usesToLeave);
        }
        EXPECT_EQ(f.screens.levelEnd, std::optional<bool>(true));
        EXPECT_EQ(f.logic->TheGameScore().CoinCount(), 1);
        LogicServices::Of(f.engine).SetInput(nullptr);
    }
}

}  // namespace
}  // namespace Brakk::Game::Logic::Testing
