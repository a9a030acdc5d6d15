// The level-logic controller: level initialisation, the tick driver, pausing, the registries and the time
// conversions.

#include "LogicFixture.h"

#include "logic/score/LevelData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Brakk::Game::Logic::Testing {
namespace {

TEST(LogicController, LookupsAnswerOnlyWhileALevelIsInitialised) {
    LogicFixture f;
    EXPECT_TRUE(f.logic->Registries().GetAllEntities().empty());
    f.engine.RunFrame();
    // The controller has taken the level in the scene, but not initialised it.
    EXPECT_EQ(f.logic->CurrentLevel(), f.level);
    EXPECT_EQ(f.logic->GetActorByName("neighbor"), nullptr);

    f.Start();
    EXPECT_EQ(f.logic->GetActorByName("NEIGHBOR"), f.neighbor);
    EXPECT_EQ(f.logic->GetActorBrainByName("Jasko"), f.jaskoBrain);
    EXPECT_EQ(f.logic->GetEntityByName("hall/sofa"), f.sofa);
    EXPECT_EQ(f.logic->GetPortalByName("kitchen/door"), f.kitchenDoor);
    EXPECT_EQ(f.logic->GetRoomByName("KITCHEN"), f.kitchen);
    // The exit is no item, portal or actor, but found by name all the same.
    EXPECT_EQ(f.logic->GetEntityByName("EndGame_Exit"), f.exit);
    EXPECT_EQ(f.logic->EndGameExit(), f.exit);
    EXPECT_EQ(f.logic->PlayerBrain(), f.jaskoBrain);
    EXPECT_EQ(f.logic->Registries().GetAllActorBrains(false).size(), 2u);
    EXPECT_NE(f.level->GetNode().GetComponent<LevelData>(), nullptr);

    // An entity taken out of the world is still found.
    f.logic->RemoveEntityFromWorld(f.sofa);
    EXPECT_EQ(f.logic->GetItemByName("hall/sofa"), f.sofa);
    EXPECT_EQ(f.logic->GetActiveEntityOrAlternative(f.sofa), nullptr);

    f.logic->StopAndUnloadCurrentLevel();
    EXPECT_EQ(f.logic->GetActorByName("neighbor"), nullptr);
    EXPECT_EQ(f.logic->CurrentLevel(), nullptr);
}

TEST(LogicController, ALevelWithoutPlayerBrainIsRefused) {
    LogicFixture f;
    f.engine.RunFrame();
    f.engine.DestroyImmediate(&f.jasko->GetNode());
    EXPECT_THROW(f.logic->InitializeLevel(f.level), std::invalid_argument);
}

TEST(LogicController, TheLevelSetsTheFramePacingAndTheQuitGivesItBack) {
    LogicFixture f;  // the clock started at 60 frames a second, waiting for each refresh
    Engine::Time& time = f.engine.GetTime();
    EXPECT_EQ(time.TargetFrameRate(), 60);
    EXPECT_EQ(time.VSyncCount(), 0);  // the level's own count
    time.SetTargetFrameRate(30);
    time.SetVSyncCount(3);
    f.engine.RunFrame();
    f.engine.Quit();
    EXPECT_EQ(time.TargetFrameRate(), 60);
    EXPECT_EQ(time.VSyncCount(), 1);
}

TEST(LogicController, TicksRunAtTheirRateAndStopWhilePaused) {
    LogicFixture f;
    f.Start();
    for (int i = 0; i < 50; ++i) f.engine.RunFrame();
    // One second of frames at 50 ticks a second (the first tick comes with the first frame).
    EXPECT_NEAR(f.logic->LogicTicks(), 50, 1);
    EXPECT_EQ(f.logic->TheGameScore().GameTimeTicks(), f.logic->LogicTicks());

    const int before = f.logic->LogicTicks();
    f.logic->PauseGame(false);
    for (int i = 0; i < 100; ++i) f.engine.RunFrame();
    EXPECT_EQ(f.logic->LogicTicks(), before);
    f.logic->UnPauseGame();
    for (int i = 0; i < 10; ++i) f.engine.RunFrame();
    EXPECT_GT(f.logic->LogicTicks(), before);

    // A second start restarts the clock with one timed call: one tick a frame from then on.
    f.logic->StartLogic();
    f.engine.RunFrame();
    const int restarted = f.logic->LogicTicks();
    EXPECT_LE(restarted, 2);
    for (int i = 0; i < 10; ++i) f.engine.RunFrame();
    EXPECT_NEAR(f.logic->LogicTicks(), restarted + 10, 1);
}

TEST(LogicController, TickRateIsClampedAndChangesAreAnnounced) {
    LogicFixture f;
    f.engine.RunFrame();
    int raised = 0;
    f.logic->OnLogicTickRateChanged.Add(f.logic, 1, [&](int) { ++raised; });
    f.logic->SetLogicTickRate(0);
    EXPECT_EQ(f.logic->LogicTickRate(), 1);
    EXPECT_FLOAT_EQ(f.logic->LogicTickLength(), 1.0f);
    f.logic->SetLogicTickRate(200);
    EXPECT_EQ(f.logic->LogicTickRate(), 120);
    f.logic->SetLogicTickRate(120);
    EXPECT_EQ(raised, 2);
    // 200 is not the stored rate, so it counts as a change again.
    f.logic->SetLogicTickRate(200);
    EXPECT_EQ(raised, 3);
}

TEST(LogicController, TimeConversionsAtFiftyTicks) {
    LogicFixture f;
    f.engine.RunFrame();
    f.logic->SetLogicTickRate(50);
    EXPECT_EQ(f.logic->ConvertSecondsToLogicTicks(0.5f), 25);
    EXPECT_EQ(f.logic->ConvertSecondsToLogicTicks(0.01f), 0);
    EXPECT_EQ(f.logic->ConvertLegacyTicksToLogicTicks(4), 17);
    EXPECT_EQ(f.logic->ConvertAnimFramesToLogicTicks(24), 12);
    EXPECT_EQ(f.logic->ConvertLogicTicksToAnimFrames(50), 104);
    EXPECT_FLOAT_EQ(f.logic->ConvertLogicTicksToSeconds(25), 0.5f);
    for (auto [seconds, text] :
         {std::pair{0.0f, "00:00"}, {65.0f, "01:05"}, {3725.0f, "1:02:05"}, {25.0f * 3600, "1:00:00"}}) {
        EXPECT_EQ(LogicController::ConvertSecondsToTimeString(seconds), text) << seconds;
    }
}

TEST(LogicController, InitialisationFeedsTheScoreAndRageDecays) {
    LogicFixture f;
    LevelData* data = f.levelData;
    auto trick = std::make_shared<LevelTrick>();
    trick->Initialize("sofa", 3, 1000);
    data->SetLevelTrickAssets({trick});
    data->SetRequiredCoins(2);
    f.Start();
    GameScore& score = f.logic->TheGameScore();
    EXPECT_EQ(score.MaxCoins(), 3);
    EXPECT_EQ(score.MinCoins(), 2);
    EXPECT_EQ(score.MaxTricks(), 1);
    score.SetRageLevel(100);
    f.Tick();
    // 360 a second at 50 ticks is 7 a tick, taken twice.
    EXPECT_EQ(score.RageLevel(), 86);
}

TEST(LogicController, WorldOperations) {
    LogicFixture f;
    f.Start();
    f.logic->RemoveEntityFromWorld(f.sofa);
    f.sofa->SetIsHidden(true);
    f.logic->AddEntityToWorld(f.sofa, f.kitchen, -1, "");
    EXPECT_TRUE(f.sofa->IsActiveInWorld());
    EXPECT_FALSE(f.sofa->IsHidden());
    EXPECT_EQ(f.sofa->CurrentRoom(), f.kitchen);
    f.logic->MoveEntityToRoom(f.sofa, f.hall);
    EXPECT_EQ(f.sofa->CurrentRoom(), f.hall);
}

// The player's tutorial setting and completed list, and the developer's switch that forces tutorials.
class TutorialUserData : public IUserData {
  public:
    bool AutoTrickCam() const override { return false; }
    int TutorialLevel() const override { return level; }
    bool CheckTutorialCompleted(TutorialID id, bool setCompleted) override {
        const bool before = completed.contains(id);
        if (setCompleted) completed.insert(id);
        return before;
    }
    void ApplyGameEndScore(LevelRoot&, const GameScore&, bool) override {}
    bool IsLastLevel(std::string_view) const override { return false; }
    bool HasWatchedOutro() const override { return true; }
    void SetWatchedOutro() override {}
    void OnLevelLogicStarted(std::string_view key) override { presence = std::string(key); }
    int level = 1;
    std::set<TutorialID> completed;
    std::string presence;
};

class Enforcer : public ITutorialEnforcer {
  public:
    bool EnforcesTutorials() const override { return enforce; }
    bool enforce = false;
};

TEST(LogicController, TutorialsFollowTheSettingAndTheDebugger) {
    Enforcer enforcer;
    TutorialUserData userData;
    LogicFixture f;
    f.Start();
    LogicServices& services = LogicServices::Of(f.engine);
    // Without user data only an enforcing debugger shows one.
    EXPECT_FALSE(f.logic->TriggerTutorial(TutorialID::Hide, false));
    services.SetTutorialEnforcer(&enforcer);
    EXPECT_FALSE(f.logic->TriggerTutorial(TutorialID::Hide, false));
    enforcer.enforce = true;
    EXPECT_TRUE(f.logic->TriggerTutorial(TutorialID::Hide, false));

    services.SetUserData(&userData);
    userData.level = 0;
    EXPECT_TRUE(f.logic->TriggerTutorial(TutorialID::Sneak, true));  // off, but forced
    EXPECT_TRUE(userData.completed.empty());                         // and not recorded
    enforcer.enforce = false;
    EXPECT_FALSE(f.logic->TriggerTutorial(TutorialID::Sneak, true));

    // On: shown until some request marks it completed, then never again.
    userData.level = 1;
    EXPECT_TRUE(f.logic->TriggerTutorial(TutorialID::Lives, false));
    EXPECT_TRUE(f.logic->TriggerTutorial(TutorialID::Lives, true));
    EXPECT_FALSE(f.logic->TriggerTutorial(TutorialID::Lives, true));
    EXPECT_EQ(f.screens.tutorials, (std::vector<TutorialID>{TutorialID::Hide, TutorialID::Sneak,
                                                            TutorialID::Lives, TutorialID::Lives}));
}

TEST(LogicController, LogicStartAnnouncesTheLevelToTheUserData) {
    TutorialUserData userData;
    LogicFixture f;
    LogicServices::Of(f.engine).SetUserData(&userData);
    f.level->SetLevelName("Pie");
    f.Start();
    EXPECT_EQ(userData.presence, "PIE");
}

}  // namespace
}  // namespace Brakk::Game::Logic::Testing
