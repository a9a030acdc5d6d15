// The scene flow as a player meets it, run offscreen on the game's own scenes: the title, the main
// menu, the master scene, level select, the loading screen of a small level scene of the tests, and the
// way back when a level cannot be played. Pictures of the screens are written beside the build.

#include "flow/scenes/LaunchUI.h"
#include "flow/scenes/SceneController.h"

#include "app/GameSetup.h"

#include "ui/screens/LevelEndScreen.h"
#include "ui/screens/LevelLoadingScreen.h"
#include "ui/screens/LevelScenePaths.h"
#include "ui/screens/LevelScreenHost.h"
#include "ui/screens/LevelSelectScreen.h"
#include "ui/screens/MenuScreen.h"

#include "flow/GameAudioPlayer.h"
#include "flow/GameOptions.h"
#include "flow/LevelSet.h"
#include "flow/SaveGameData.h"
#include "flow/UserDataController.h"
#include "localization/LanguageManager.h"
#include "localization/PersistentData.h"
#include "logic/score/GameScore.h"
#include "world/descriptions/LanguageResolverBase.h"

#include "engine/input/VirtualInput.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/TemplateReadAhead.h"
#include "engine/scene/Node.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIService.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Brakk;
using namespace Brakk::Game;
using namespace Brakk::Game::UI;
namespace fs = std::filesystem;

namespace {

fs::path TestData() {
    return fs::path(BRAKK_SOURCE_DIR) / "tests" / "data" / "flow";
}

// The game's content with the tests' level scenes beside it ("flowtest/..."): a folder of links.
fs::path ContentWithTestLevels(const fs::path& at) {
    fs::create_directories(at);
    for (const auto& entry : fs::directory_iterator(fs::path(BRAKK_SOURCE_DIR) / "content"))
        fs::create_directory_symlink(entry.path(), at / entry.path().filename());
    fs::create_directory_symlink(TestData(), at / "flowtest");
    return at;
}

// The game from its start-up scene, offscreen, with an empty data folder of its own.
struct GameRun {
    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<Engine::VirtualInput> play;
    std::vector<Engine::LogRecord> records;
    fs::path data;

    explicit GameRun(int width = 1280, int height = 720) {
        static int runs = 0;
        data = fs::temp_directory_path() /
               ("brakk-flow-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
        Localization::PersistentData::Reset();
        Engine::ApplicationOptions options;
        options.offscreen = true;
        options.width = width;
        options.height = height;
        options.contentFolder = ContentWithTestLevels(data / "content");
        options.dataFolder = data;
        options.generatedFolder = fs::path(BRAKK_BINARY_DIR) / "content";
        options.registerClasses = [this](Engine::Engine& engine) {
            engine.GetLog().SetEcho(false);
            engine.GetLog().AddSink([this](const Engine::LogRecord& r) { records.push_back(r); });
            RegisterGame(engine);
        };
        std::string error;
        app = Engine::Application::Create(options, error);
        EXPECT_TRUE(app) << error;
        if (!app) return;
        // The tests' own level scenes join the game's. The first level's scene is left out: the tests'
        // player is new, and a new player goes straight to the first level, or to level select, where
        // these tests begin, when it has no scene.
        auto list = Engine().Scenes().BuildList();
        std::erase_if(list, [](const Engine::SceneInfo& s) { return s.name == "level_peep"; });
        list.push_back({"level_flowtest", "flowtest/level_flowtest.yaml"});
        list.push_back({"level_flowempty", "flowtest/level_flowempty.yaml"});
        Engine().Scenes().SetBuildList(std::move(list));
        play = std::make_unique<Engine::VirtualInput>(
            Engine().Events(), [this] { app->Frame(); },
            Engine::Vec2{static_cast<float>(width), static_cast<float>(height)});
    }
    ~GameRun() {
        play.reset();
        app.reset();
        fs::remove_all(data);
    }
    Engine::Engine& Engine() { return app->GetEngine(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    // Runs frames until the condition holds, at most `limit` of them.
    bool RunUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            app->Frame();
        }
        return condition();
    }
    bool Logged(std::string_view text) const {
        for (const auto& r : records)
            if (r.text.find(text) != std::string::npos) return true;
        return false;
    }
    std::string Errors() const {
        std::string out;
        for (const auto& r : records)
            if (r.level == Engine::LogLevel::Error) out += r.text + "\n";
        return out;
    }
    ILevelScreenHost* Host() { return LevelScreenHosts::Of(Engine()).Host(); }
    Engine::Vec2 Centre(Engine::Node* node) {
        auto* rect = node->GetComponent<Engine::UI::UIRect>();
        return Engine().GetService<Engine::UI::UIService>()->ToPointer(rect->ScreenBounds().Center());
    }
    void Shot(const std::string& name) {
        Frames(2);
        EXPECT_TRUE(app->SaveScreenshot(fs::path(BRAKK_BINARY_DIR) / (name + ".png")));
    }
    // Runs frames until the title takes clicks.
    bool UntilTitle() {
        return RunUntil([] {
            return Flow::LaunchUI::HasInstance() && !Flow::LaunchUI::Instance()->IsMenuScreenBlocked();
        });
    }
    // From the title through the main menu's play button into the master scene.
    void IntoMasterScene() {
        ASSERT_TRUE(UntilTitle());
        Frames(30);
        play->ClickAt({640, 360});
        Frames(20);
        auto* launch = Flow::LaunchUI::Instance();
        ASSERT_TRUE(launch && launch->IsMenuScreenVisible());
        Engine::Node* playButton = Engine().FindNode("Play");
        ASSERT_TRUE(playButton);
        play->ClickAt(Centre(playButton));
        ASSERT_TRUE(RunUntil([] { return Flow::SceneController::HasInstance(); }));
        Frames(5);
    }
};

// A won level's score as the level logic keeps it.
GameScore Score(int coins, int maxCoins, int bonus, int ticks) {
    GameScore score;
    score.SetMinCoins(1);
    score.SetMaxCoins(maxCoins);
    score.SetCoinCount(coins);
    for (int i = 0; i < bonus; ++i) score.IncreaseBonusCount();
    score.SetLivesCount(2);
    score.SetGameTimeTicks(ticks);
    return score;
}

// The scene flow's tests each begin with the game at its start.
class SceneFlow : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(game.app); }
    // Into the master scene as a player who has seen the intro, so that a level starts without it.
    void IntoMasterSceneIntroWatched() {
        ASSERT_NO_FATAL_FAILURE(game.IntoMasterScene());
        UserDataController* userData = UserDataController::Instance();
        ASSERT_TRUE(Flow::SceneController::Instance() && userData && userData->CurrentSaveGameData());
        userData->CurrentSaveGameData()->HasWatchedIntro = true;
    }
    GameRun game;
};

}  // namespace

TEST(LevelScenePaths, TheFirstSceneInBuildOrderWhoseNameStartsWithTheLevelWins) {
    Engine::Engine engine;
    engine.Scenes().SetBuildList({{"startup", "scenes/startup.yaml"},
                                  {"Level_Sofa_House", "levels/Level_Sofa_House.yaml"},
                                  {"level_sofa", "levels/level_sofa.yaml"},
                                  {"level_sofabed", "levels/level_sofabed.yaml"}});
    struct Case {
        std::string level;
        std::optional<std::string> path;
    };
    for (const Case& c : {Case{"level_sofa", "levels/level_sofa_house.yaml"},
                          Case{"LEVEL_SOFAB", "levels/level_sofabed.yaml"}, Case{"level_piano", std::nullopt},
                          Case{"", std::nullopt}})
        EXPECT_EQ(FindLevelScenePath(engine.Scenes(), c.level), c.path) << c.level;
}

TEST(LevelEndScreen, PlayingTimeReadsMinutesAndSecondsWithHoursOnlyWhenThereAreAny) {
    struct Case {
        int ticks;
        float tickLength;
        std::string text;
    };
    for (const Case& c : {Case{75 * 30, 1.0f / 30, "01:15"}, Case{3725 * 30, 1.0f / 30, "1:02:05"},
                          Case{4500, 0.02f, "01:30"}, Case{0, 1.0f / 30, "00:00"}, Case{59, 1.0f, "00:59"}})
        EXPECT_EQ(LevelEndScreen::TimeText(c.ticks, c.tickLength), c.text) << c.ticks;
}

TEST_F(SceneFlow, TitleMenuAndMasterSceneForANewPlayerWhoseFirstLevelHasNoSceneYet) {
    ASSERT_TRUE(game.UntilTitle());
    game.Frames(30);
    game.Shot("flow_title");
    // Anywhere on the title goes on to the menu, which opens on its main panel.
    game.play->ClickAt({200, 600});
    game.Frames(20);
    auto* launch = Flow::LaunchUI::Instance();
    ASSERT_TRUE(launch->IsMenuScreenVisible());
    auto* menu = game.Engine().FindFirst<MenuScreen>();
    ASSERT_TRUE(menu && menu->CurrentPanel());
    EXPECT_EQ(menu->CurrentPanel(), menu->MainMenuPanel());
    EXPECT_TRUE(menu->MainMenuPanel()->IsVisible());
    game.Shot("flow_menu");
    // Extras and back: cancel on a sub-panel returns to its parent, on the main panel to the title.
    game.play->ClickAt(game.Centre(game.Engine().FindNode("Extras")));
    game.Frames(10);
    EXPECT_NE(menu->CurrentPanel(), menu->MainMenuPanel());
    Engine::UI::UIEvent cancel;
    menu->OnCancel(cancel);
    game.Frames(10);
    EXPECT_EQ(menu->CurrentPanel(), menu->MainMenuPanel());
    Engine::UI::UIEvent again;
    menu->OnCancel(again);
    game.Frames(20);
    ASSERT_TRUE(launch->IsLaunchScreenVisible());

    // A new player goes straight to the first level; while it has no scene, level select follows.
    game.play->ClickAt({640, 360});
    game.Frames(20);
    Engine::Node* playButton = game.Engine().FindNode("Play");
    ASSERT_TRUE(playButton);
    game.play->ClickAt(game.Centre(playButton));
    ASSERT_TRUE(game.RunUntil([] { return Flow::SceneController::HasInstance(); }));
    game.Frames(10);
    ILevelScreenHost* host = game.Host();
    ASSERT_TRUE(host);
    LevelSelectScreen* select = host->GetLevelSelectScreen();
    ASSERT_TRUE(select && select->IsVisible()) << game.Errors();
    EXPECT_TRUE(game.Logged("could not be loaded"));
    EXPECT_FALSE(host->GetLevelLoadingScreen() && host->GetLevelLoadingScreen()->IsVisible());
    // Season one is open, the later seasons are locked; every season is there with its seven levels.
    LevelSelectButton* first = select->GetButtonByLevelName("LEVEL_PEEP");
    LevelSelectButton* later = select->GetButtonByLevelName("level_panic");
    ASSERT_TRUE(first && later);
    EXPECT_TRUE(first->IsOpen());
    EXPECT_FALSE(later->IsOpen());
    // A locked print shows its padlock and no coins at all; an open one its best coins with the coin.
    for (auto [button, open] : {std::pair{first, true}, std::pair{later, false}}) {
        Engine::Node* coins = button->GetNode().Find("Coins");
        Engine::Node* lock = button->GetNode().Find("Lock");
        ASSERT_TRUE(coins && lock);
        EXPECT_EQ(coins->ActiveInHierarchy(), open) << button->SceneName();
        EXPECT_EQ(lock->ActiveInHierarchy(), !open) << button->SceneName();
    }
    EXPECT_EQ(select->SeasonCaptions().size(), 4u);
    // The developer's switch opens every level while it is on, and its label shows meanwhile.
    Engine::Node* unlock = game.Engine().CreateNode("DevUnlock");
    auto* toggle = unlock->AddComponent<Engine::UI::Toggle>();
    Engine::Node* label = unlock->CreateChild("Label");
    label->AddComponent<Engine::UI::Text>();
    toggle->SetIsOnWithoutNotify(true);
    select->HandleDevUnlockToggleChanged(*toggle);
    EXPECT_TRUE(later->IsOpen());
    EXPECT_TRUE(label->ActiveSelf());
    toggle->SetIsOnWithoutNotify(false);
    select->HandleDevUnlockToggleChanged(*toggle);
    EXPECT_FALSE(later->IsOpen());
    EXPECT_TRUE(first->IsOpen());
    EXPECT_FALSE(label->ActiveSelf());
    game.Engine().Destroy(unlock);
    game.Shot("flow_level_select");
}

// A season's coin caption asks for the coins that open the next season only while that season is
// still shut; once it is open, and on the last season, it counts the coins alone.
TEST_F(SceneFlow, ASeasonCaptionNamesTheCoinsForTheNextSeasonOnlyWhileItIsShut) {
    game.IntoMasterScene();
    LevelSelectScreen* select = game.Host()->GetLevelSelectScreen();
    ASSERT_TRUE(select && select->IsVisible()) << game.Errors();
    UserDataController* userData = UserDataController::Instance();
    LevelSetSequence* sequence = userData->GetLevelSetSequence();
    ASSERT_EQ(sequence->LevelSets().size(), 4u);
    // Every level of the first `seasons` seasons at its best.
    auto best = [&](std::size_t seasons) {
        for (std::size_t i = 0; i < seasons; ++i) {
            for (const std::string& name : sequence->LevelSets()[i]->LevelNames()) {
                PlayedLevelStats* stats = userData->CurrentSaveGameData()->GetPlayedLevelData(name);
                ASSERT_TRUE(stats) << name;
                LevelSelectButton* button = select->GetButtonByLevelName(name);
                ASSERT_TRUE(button && button->Description()) << name;
                stats->SetMaxCoinsAchieved(button->Description()->IntegerData());
                stats->SetMaxScoreAchieved(1000000);
                stats->IncreaseTimesSolved();
            }
        }
        select->RefreshButtonStates();
    };
    auto has = [](const std::string& text, std::string_view part) {
        return text.find(part) != std::string::npos;
    };
    std::vector<std::string> captions = select->SeasonCaptions();
    ASSERT_EQ(captions.size(), 4u);
    EXPECT_TRUE(has(captions[0], "the next season opens at")) << captions[0];
    EXPECT_TRUE(captions[1].empty()) << captions[1];

    best(1);
    captions = select->SeasonCaptions();
    EXPECT_TRUE(sequence->LevelSets()[1]->IsUnlocked());
    EXPECT_TRUE(has(captions[0], "coins \xC2\xB7 the next season is open")) << captions[0];
    EXPECT_FALSE(has(captions[0], "opens at")) << captions[0];
    EXPECT_TRUE(has(captions[1], "the next season opens at")) << captions[1];

    best(4);
    captions = select->SeasonCaptions();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(has(captions[i], "the next season is open")) << captions[i];
    const int last = sequence->LevelSets()[3]->GetTotalAchievableCoins();
    EXPECT_EQ(captions[3], std::to_string(last) + " / " + std::to_string(last) + " coins");
}

// The settings and the savegame are read at the end of a frame; the master scene's load is asked for at
// the end of that same frame, not in the next one's routines.
TEST_F(SceneFlow, TheMasterSceneIsLoadedFromTheEndOfTheFrameThatReadTheUserData) {
    ASSERT_TRUE(game.RunUntil([] {
        UserDataController* userData = UserDataController::Instance();
        return userData && userData->IsLoadingFinished();
    }));
    EXPECT_TRUE(game.Logged("start async loading operation"));
    EXPECT_TRUE(Flow::LaunchUI::Instance()->IsMenuScreenBlocked());
    game.Frames(1);
    EXPECT_FALSE(Flow::LaunchUI::Instance()->IsMenuScreenBlocked());
    EXPECT_TRUE(Flow::LaunchUI::Instance()->IsLaunchScreenVisible());
}

TEST_F(SceneFlow, TheTitleComesUpTheFrameAfterTheMasterSceneIsHeldBackAndNotAPollLater) {
    ASSERT_TRUE(game.RunUntil([&] { return game.Logged("start async loading operation"); }));
    EXPECT_FALSE(game.Engine().GetTime().Paced());  // the wait's frames run as fast as they can
    // The load is held back in the next frame; the poll sees it there and lets the menu activator on.
    int frames = 0;
    while (Flow::LaunchUI::Instance()->IsMenuScreenBlocked() && frames < 30) {
        game.Frames(1);
        ++frames;
    }
    EXPECT_LE(frames, 2);
    game.Frames(1);
    EXPECT_TRUE(Flow::LaunchUI::Instance()->IsLaunchScreenVisible());
    EXPECT_FLOAT_EQ(Flow::LaunchUI::Instance()->LoadingProgress(), 0.0f);  // the bar is put away
    EXPECT_TRUE(game.Engine().GetTime().Paced());
}

TEST_F(SceneFlow, ALevelSceneIsLoadedBesideTheMasterSceneAndItsRootMovedIn) {
    game.IntoMasterScene();
    auto* flow = Flow::SceneController::Instance();
    ASSERT_TRUE(flow);
    DescriptionRecord description("level_flowtest");
    description.SetIconSprite(LoadLevelPhoto(game.Engine(), "level_sofa"));
    description.SetLevelTitle("Flow test");
    description.SetBriefingText("A level scene of the tests.");
    description.SetIntegerData(7);
    flow->LoadLevelScene(Flow::SceneController::FindLevelScenePath("level_flowtest"), true, &description);
    game.Frames(5);
    LevelRoot* root = flow->LoadedLevelRoot();
    ASSERT_TRUE(root) << game.Errors();
    EXPECT_EQ(root->GetNode().GetScene(), flow->GetNode().GetScene());
    EXPECT_FALSE(root->GetNode().ActiveSelf());
    EXPECT_FALSE(game.Engine().Scenes().FindScene("level_flowtest"));
    EXPECT_EQ(flow->CurrentLevelLoadCounter(), 1);
    LevelLoadingScreen* loading = game.Host()->GetLevelLoadingScreen();
    ASSERT_TRUE(loading && loading->IsVisible());
    EXPECT_TRUE(loading->IsLevelReadyToStart());
    EXPECT_FLOAT_EQ(loading->LoadingProgress(), 1.0f);
    // A perfect level's star stands inside the board, clear of its frame.
    loading->SetScreenScoreValues(123456, 7, true);
    game.Frames(30);
    Engine::Node* board = loading->GetNode().Find("Board");
    Engine::Node* star = loading->GetNode().Find("Board/Best/Perfect");
    ASSERT_TRUE(board && star);
    EXPECT_TRUE(star->ActiveInHierarchy());
    const Engine::Rect outer = board->GetComponent<Engine::UI::UIRect>()->ScreenBounds();
    const float frame = 56 * outer.width / 920;  // the panel picture's border at the board's width
    const Engine::Rect inner{outer.x + frame, outer.y + frame, outer.width - 2 * frame,
                             outer.height - 2 * frame};
    const Engine::Rect marker = star->GetComponent<Engine::UI::UIRect>()->ScreenBounds();
    EXPECT_GE(marker.XMin(), inner.XMin());
    EXPECT_LE(marker.XMax(), inner.XMax());
    EXPECT_GE(marker.YMin(), inner.YMin());
    EXPECT_LE(marker.YMax(), inner.YMax());
    game.Shot("flow_loading");

    // Start: the intro is marked watched and saved before anything plays;
    // this level has no player, so it cannot start and level select follows instead of a dead screen.
    auto* userData = UserDataController::Instance();
    ASSERT_TRUE(userData && userData->CurrentSaveGameData());
    EXPECT_TRUE(Flow::SceneController::ShouldPlayIntroVideo());
    Engine::Node* start = loading->GetNode().Find("Start");
    ASSERT_TRUE(start);
    game.play->ClickAt(game.Centre(start));
    game.Frames(10);
    EXPECT_TRUE(userData->CurrentSaveGameData()->HasWatchedIntro);
    // The menu's video panel has made the video screen, so the intro plays to its end first.
    for (int i = 0; i < 60 * 30 && !game.Logged("cannot start"); ++i) game.Frames(1);
    EXPECT_TRUE(game.Logged("cannot start"));
    ASSERT_TRUE(game.Host()->GetLevelSelectScreen());
    EXPECT_TRUE(game.Host()->GetLevelSelectScreen()->IsVisible());
    EXPECT_FALSE(flow->CurrentLevel());
}

// Started again, the level shows the loading screen that level select gave it: its snapshot and the
// coins there are to win, which the level's own record does not carry.
TEST_F(SceneFlow, ALevelStartedAgainShowsItsSnapshotAndCoinsOnTheLoadingScreen) {
    ASSERT_NO_FATAL_FAILURE(IntoMasterSceneIntroWatched());
    auto* flow = Flow::SceneController::Instance();
    DescriptionRecord description("level_sofa");
    description.SetIconSprite(LoadLevelPhoto(game.Engine(), "level_sofa"));
    description.SetLevelTitle("Couch test");
    description.SetIntegerData(6);
    flow->LoadLevelScene(Flow::SceneController::FindLevelScenePath("level_sofa"), true, &description);
    LevelLoadingScreen* loading = game.Host()->GetLevelLoadingScreen();
    ASSERT_TRUE(loading);
    for (int i = 0; i < 60 * 20 && !loading->IsLevelReadyToStart(); ++i) game.Frames(1);
    ASSERT_TRUE(loading->IsLevelReadyToStart()) << game.Errors();
    loading->HandleSubmitEvent();
    for (int i = 0; i < 60 * 5 && !flow->CurrentLevel(); ++i) game.Frames(1);
    ASSERT_TRUE(flow->CurrentLevel()) << game.Errors();
    flow->ReloadCurrentLevelScene();
    game.Frames(5);
    loading = game.Host()->GetLevelLoadingScreen();
    ASSERT_TRUE(loading && loading->IsVisible());
    DescriptionRecord* shown = loading->Description();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->IntegerData(), 6);
    EXPECT_TRUE(shown->IconSprite());
}

// A level is read behind its loading screen over a few frames, ready to start from the first: started
// before it is there, it starts as soon as it is; backed out of before then, it leaves nothing behind.
TEST_F(SceneFlow, ALevelStillBeingReadStartsOnceThereAndLeavesNothingWhenBackedOutOf) {
    ASSERT_NO_FATAL_FAILURE(IntoMasterSceneIntroWatched());
    auto* flow = Flow::SceneController::Instance();
    auto* userData = UserDataController::Instance();
    // As in a window, where the loading screen is drawn while the level is read.
    game.Engine().Scenes().SetStepwiseReading(true);
    const auto sofa = Flow::SceneController::FindLevelScenePath("level_sofa");
    flow->LoadLevelScene(sofa, true, nullptr);
    game.Frames(2);
    LevelLoadingScreen* loading = game.Host()->GetLevelLoadingScreen();
    ASSERT_TRUE(loading && loading->IsVisible());
    EXPECT_TRUE(loading->IsLevelReadyToStart());
    EXPECT_FALSE(flow->LoadedLevelRoot()) << "still being read";
    game.Shot("flow_loading_read");
    EXPECT_FALSE(flow->LoadedLevelRoot()) << "still being read";
    loading->HandleSubmitEvent();
    ASSERT_TRUE(game.RunUntil([&] { return flow->CurrentLevel() != nullptr; }, 120)) << game.Errors();
    EXPECT_TRUE(game.Logged("SceneController: Player started Level"));

    // A player past the first level goes back to level select, beside the master scene.
    auto first = userData->GetLevelSetSequence()->FirstLevelName();
    ASSERT_TRUE(first);
    PlayedLevelStats* firstStats = userData->CurrentSaveGameData()->GetPlayedLevelData(*first);
    ASSERT_TRUE(firstStats);
    firstStats->IncreaseTimesSolved();
    flow->LoadLevelScene(sofa, true, nullptr);
    game.Frames(2);
    EXPECT_FALSE(flow->CurrentLevel());
    EXPECT_FALSE(flow->LoadedLevelRoot());
    flow->HandleCancelLoadingPressed();
    game.Frames(60);
    ASSERT_TRUE(game.Host()->GetLevelSelectScreen());
    EXPECT_TRUE(game.Host()->GetLevelSelectScreen()->IsVisible());
    EXPECT_FALSE(game.Engine().Scenes().FindScene("level_sofa"));
    EXPECT_TRUE(game.Engine().FindAll<LevelRoot>(true).empty());
    EXPECT_FALSE(flow->LoadedLevelRoot());
}

// With automatic unloading on, an unload cleans up after more than fifteen loads since the last clean-up,
// or at once when free memory is short; otherwise it only takes the level down.
TEST_F(SceneFlow, AnUnloadCleansUpAfterTheSixteenthLoadOrWhenMemoryIsShort) {
    game.IntoMasterScene();
    auto* flow = Flow::SceneController::Instance();
    ASSERT_TRUE(flow);
    flow->SetAutomaticResourceUnloading(true);
    Flow::SceneController::FreeMemory = [] { return std::int64_t{4096} * Flow::SceneController::BytesPerMB; };
    auto loadAndUnload = [&] {
        flow->LoadLevelScene(Flow::SceneController::FindLevelScenePath("level_flowtest"), true, nullptr);
        game.Frames(3);
        ASSERT_TRUE(flow->LoadedLevelRoot()) << game.Errors();
        flow->StopAndUnloadLevel(flow->LoadedLevelRoot(), false);
        game.Frames(1);
    };
    flow->ResetLevelLoadCounter();
    const int before = flow->CleanupCount();
    for (int i = 0; i < 15; ++i) loadAndUnload();
    EXPECT_EQ(flow->CleanupCount(), before);
    EXPECT_EQ(flow->CurrentLevelLoadCounter(), 15);
    loadAndUnload();
    EXPECT_EQ(flow->CleanupCount(), before + 1);
    EXPECT_EQ(flow->CurrentLevelLoadCounter(), 0);
    EXPECT_TRUE(game.Logged("SceneController: resource cleanup [ 4,096Mb / 512Mb | Lvl 16 / 15 )"));

    Flow::SceneController::FreeMemory = [] { return std::int64_t{300} * Flow::SceneController::BytesPerMB; };
    loadAndUnload();
    EXPECT_EQ(flow->CleanupCount(), before + 2);
    Flow::SceneController::FreeMemory = nullptr;
}

// Without any clean-up switched on, a level that is unloaded leaves nothing of its own behind: once its
// nodes have gone, its sprites and drawings are let go of, and the next level loads without them.
TEST_F(SceneFlow, AnUnloadedLevelsSpritesGoOnceItsNodesHaveGone) {
    game.IntoMasterScene();
    auto* flow = Flow::SceneController::Instance();
    ASSERT_TRUE(flow);
    flow->LoadLevelScene(Flow::SceneController::FindLevelScenePath("level_sofa"), true, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return flow->LoadedLevelRoot() != nullptr; })) << game.Errors();
    std::vector<std::weak_ptr<Engine::Sprite>> sprites;
    for (auto* drawn :
         flow->LoadedLevelRoot()->GetNode().GetComponentsInChildren<Engine::SpriteRenderer>(true))
        if (drawn->GetSprite()) sprites.push_back(drawn->GetSprite());
    ASSERT_GT(sprites.size(), 10u);
    auto held = [&] {
        return std::count_if(sprites.begin(), sprites.end(), [](const auto& s) { return !s.expired(); });
    };

    flow->ShowLevelSelect(std::string());
    EXPECT_EQ(flow->CleanupCount(), 0);
    EXPECT_EQ(held(), static_cast<std::ptrdiff_t>(sprites.size())) << "the level is still there this frame";
    game.Frames(2);
    EXPECT_EQ(held(), 0);
    ASSERT_TRUE(game.Host()->GetLevelSelectScreen());
    EXPECT_TRUE(game.Host()->GetLevelSelectScreen()->IsVisible());
}

TEST_F(SceneFlow, ASceneWithoutLevelRootReturnsToLevelSelect) {
    game.IntoMasterScene();
    auto* flow = Flow::SceneController::Instance();
    flow->LoadLevelScene(Flow::SceneController::FindLevelScenePath("level_flowempty"), true, nullptr);
    game.Frames(5);
    EXPECT_TRUE(game.Logged("no LevelRoot found in scene 'level_flowempty'"));
    EXPECT_FALSE(flow->LoadedLevelRoot());
    ASSERT_TRUE(game.Host()->GetLevelSelectScreen());
    EXPECT_TRUE(game.Host()->GetLevelSelectScreen()->IsVisible());
    EXPECT_FALSE(game.Host()->GetLevelLoadingScreen() && game.Host()->GetLevelLoadingScreen()->IsVisible());
}

// The level select is read ahead from the title on and while a level's result shows, and taken by its
// making; a level's load, or a level select that is there already, lets go of what was read for it.
TEST_F(SceneFlow, TheLevelSelectIsReadAheadAtTheTitleAndAtALevelsEndAndTakenByItsMaking) {
    const std::string path = "templates/ui/screens/level_select.yaml";
    auto& ahead = Engine::TemplateReadAhead::Of(game.Engine());
    // Offscreen it is off: no frame is drawn while a screen is made.
    ahead.SetEnabled(true);
    ASSERT_TRUE(game.UntilTitle());
    EXPECT_TRUE(ahead.IsStarted(path));
    // The new player's first level is loaded (and, having no scene, leads to level select).
    ASSERT_NO_FATAL_FAILURE(game.IntoMasterScene());
    ILevelScreenHost* host = game.Host();
    ASSERT_TRUE(host->GetLevelSelectScreen() && host->GetLevelSelectScreen()->IsVisible());
    EXPECT_FALSE(ahead.IsStarted(path));
    host->ShowLevelEndScreen(Score(5, 7, 0, 60), true);
    EXPECT_TRUE(ahead.IsStarted(path));
    host->ShowLevelSelectScreen();
    EXPECT_FALSE(ahead.IsStarted(path));

    host->HideLevelSelectScreen();
    game.Frames(30);
    ASSERT_FALSE(host->GetLevelSelectScreen());
    game.records.clear();
    host->ShowLevelEndScreen(Score(5, 7, 0, 60), true);
    game.Frames(5);
    EXPECT_TRUE(ahead.IsStarted(path));
    host->HideLevelEndScreen();
    Flow::SceneController::Instance()->ShowLevelSelect(std::string("level_sofa"));
    EXPECT_FALSE(ahead.IsStarted(path));
    LevelSelectScreen* select = host->GetLevelSelectScreen();
    ASSERT_TRUE(select && select->IsVisible());
    for (const char* level : {"level_peep", "level_sofa", "level_panic"}) {
        LevelSelectButton* button = select->GetButtonByLevelName(level);
        ASSERT_TRUE(button) << level;
        ASSERT_TRUE(button->Description() && button->Description()->IconSprite()) << level;
        EXPECT_EQ(button->Description()->IconSprite()->Name(), LevelPhotoName(level)) << level;
    }
    game.Frames(5);
    EXPECT_EQ(game.Errors(), "");
    EXPECT_FALSE(game.Logged("No snapshot"));

    host->ShowLevelEndScreen(Score(5, 7, 0, 60), true);
    EXPECT_TRUE(ahead.IsStarted(path));
    Flow::SceneController::Instance()->LoadLevelScene(
        Flow::SceneController::FindLevelScenePath("level_flowtest"), true, nullptr);
    EXPECT_FALSE(ahead.IsStarted(path));
}

TEST_F(SceneFlow, TheEndScreenShowsTheBreakdownAndTheBonusCaptionBeatsThePerfectOne) {
    game.IntoMasterScene();
    ILevelScreenHost* host = game.Host();
    GameScore perfectWithBonus = Score(7, 7, 1, 75 * 60);
    LevelEndScreen* end = host->ShowLevelEndScreen(perfectWithBonus, true);
    ASSERT_TRUE(end);
    game.Frames(30);
    EXPECT_NE(end->Caption()->GetText().find("BONUS"), std::string::npos);
    GameScore perfect = Score(7, 7, 0, 75 * 60);
    EXPECT_NE(end->CaptionFor(perfect).find("PERFECT"), std::string::npos);
    EXPECT_NE(end->CaptionFor(Score(5, 7, 0, 60)).find("PASSED"), std::string::npos);
    game.Shot("flow_level_end");
}

namespace {

struct Look {
    std::string language;
    int width, height;
};

class FlowScreensLook : public ::testing::TestWithParam<Look> {};

}  // namespace

// Every flow screen in each language and at the narrowest and widest shapes, written beside the build
// for a person to look at; each must come up without a logged error or a missing text.
TEST_P(FlowScreensLook, EveryScreen) {
    const Look& look = GetParam();
    GameRun game(look.width, look.height);
    ASSERT_TRUE(game.app);
    ASSERT_TRUE(game.UntilTitle());
    game.Frames(10);
    UserDataController::Instance()->CurrentOptions().LanguageCode = look.language;
    Flow::LaunchUI::Instance()->ApplyGameOptions(nullptr);
    game.Frames(30);
    ASSERT_TRUE(Localization::LanguageManager::HasInstance());
    EXPECT_EQ(Localization::LanguageManager::Instance()->LoadedLanguage(), look.language);
    std::string tag = look.language + "_" + std::to_string(look.width) + "x" + std::to_string(look.height);
    game.Shot("flow_look_title_" + tag);
    game.IntoMasterScene();
    game.Frames(30);
    game.Shot("flow_look_select_" + tag);
    auto* flow = Flow::SceneController::Instance();
    auto* sequence = UserDataController::Instance()->GetLevelSetSequence();
    DescriptionRecord description(*sequence->GetDescriptionByName("level_sofa"));
    LanguageResolverBase::LocalizeLevelDescription(description, "level_sofa");
    description.SetIconSprite(LoadLevelPhoto(game.Engine(), "level_sofa"));
    flow->LoadLevelScene(Flow::SceneController::FindLevelScenePath("level_flowtest"), true, &description);
    game.Frames(30);
    game.Shot("flow_look_loading_" + tag);
    game.Host()->HideLevelLoadingScreen();
    ASSERT_TRUE(game.Host()->ShowPauseScreen());
    game.Frames(30);
    game.Shot("flow_look_pause_" + tag);
    game.Host()->HidePauseScreen();
    ASSERT_TRUE(game.Host()->ShowLevelEndScreen(Score(5, 7, 0, 3000), true));
    game.Frames(30);
    game.Shot("flow_look_end_" + tag);
    EXPECT_FALSE(game.Logged("fallback text used")) << game.Errors();
    EXPECT_FALSE(game.Logged("not found")) << game.Errors();
}

INSTANTIATE_TEST_SUITE_P(Languages, FlowScreensLook,
                         ::testing::Values(Look{"en", 1280, 720}, Look{"de", 1280, 720},
                                           Look{"ar", 1280, 720}, Look{"en", 1024, 768},
                                           Look{"de", 1680, 720}));

TEST_F(SceneFlow, ALevelChosenByItsPrintThatCannotBeBuiltLeadsBackToLevelSelect) {
    game.IntoMasterScene();
    LevelSelectScreen* select = game.Host()->GetLevelSelectScreen();
    ASSERT_TRUE(select);
    // The Sofa level's scene is swapped for one that yields no level root, as a level that its loader
    // gives up on does; the flow must not keep a loading screen for a level that is gone.
    auto list = game.Engine().Scenes().BuildList();
    for (Engine::SceneInfo& scene : list) {
        if (scene.name == "level_sofa") scene.path = "flowtest/level_flowempty.yaml";
    }
    game.Engine().Scenes().SetBuildList(std::move(list));
    LevelSelectButton* sofa = select->GetButtonByLevelName("level_sofa");
    ASSERT_TRUE(sofa && sofa->IsOpen());
    game.play->ClickAt(game.Centre(&sofa->GetNode()));
    game.Frames(30);
    EXPECT_TRUE(game.Logged("no LevelRoot found in scene 'level_sofa'"));
    ASSERT_TRUE(game.Host()->GetLevelSelectScreen());
    EXPECT_TRUE(game.Host()->GetLevelSelectScreen()->IsVisible());
}

TEST_F(SceneFlow, SavedMutesHoldWhenTheVolumesAreApplied) {
    ASSERT_TRUE(game.UntilTitle());
    if (!GameAudioPlayer::Instance()) GTEST_SKIP() << "no game audio here";
    GameOptions& options = UserDataController::Instance()->CurrentOptions();
    options.MusicVolume = 0.8f;
    options.MusicMute = true;
    options.EffectsVolume = 0.5f;
    options.EffectsMute = false;
    Flow::LaunchUI::Instance()->ApplyGameOptions(nullptr);
    // Silent as the mixer hears it (its lowest step, not a mathematical zero).
    EXPECT_LT(GameAudioPlayer::GetMixerVolumeLinear(GameAudioPlayer::MusicVolumeName), 0.001f);
    EXPECT_NEAR(GameAudioPlayer::GetMixerVolumeLinear(GameAudioPlayer::SfxVolumeName), 0.5f, 0.01f);
}
