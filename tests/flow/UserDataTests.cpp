// The platform host and the user data running in an engine over a scratch data folder: what a won level
// leaves behind across a restart, the season locks, the achievements, a late or failed platform start
// and the upgrade of an older savegame.

#include "flow/FlowTypes.h"
#include "flow/PlatformController.h"
#include "flow/SaveGameSerializer.h"
#include "flow/UserDataController.h"

#include "logic/score/GameScore.h"
#include "platform/OnlineServices.h"
#include "world/WorldTypes.h"
#include "world/level/LevelRoot.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

using namespace Brakk;
using namespace Brakk::Game;
using namespace Brakk::Platform::Commons;
using Brakk::Platform::Promises::Nothing;
using Brakk::Platform::Promises::Promise;
using Brakk::Platform::Promises::PromisePtr;
namespace fs = std::filesystem;

namespace {

// Opened in binary so that two copies can be compared byte for byte. A file that cannot be opened
// reads as an empty string, the same as an empty file, so tests check with fs::exists where the
// difference matters.
std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// One run of the game's start-up, from a fresh engine over the data folder.
class GameRun {
  public:
    // The node stays inactive until the last statement, so both components have their timeout and
    // level set sequence by the time it is switched on. Content comes from the source tree, while
    // whatever the run stores goes to `data`; a second GameRun over the same folder therefore acts
    // as a restart.
    explicit GameRun(const fs::path& data, float loadingTimeout = PlatformController::DefaultLoadingTimeout)
        : engine(Engine::EngineOptions{.paths = Engine::Paths(fs::path(BRAKK_SOURCE_DIR) / "content", data),
                                       .virtualClock = true}) {
        engine.GetLog().SetEcho(false);
        RegisterWorldTypes(engine.GetRegistry());
        RegisterFlowTypes(engine.GetRegistry());
        auto* assets = engine.AddService(std::make_unique<Engine::AssetDatabase>(engine));
        Engine::Node* node = engine.CreateNode("UserData");
        node->SetActive(false);
        host = node->AddComponent<PlatformController>();
        host->SetLoadingTimeout(loadingTimeout);
        user = node->AddComponent<UserDataController>();
        user->SetLevelSetSequence(assets->Load<LevelSetSequence>("seasons/sequence.yaml"));
        node->SetActive(true);
    }
    // Quits the engine while all members still exist; the engine itself is destroyed after this
    // body. Tests that need a restart close a scope around the first run so that this happens
    // before the second one is built.
    ~GameRun() { engine.Quit(); }

    // Runs frames until the user data has loaded; false when that takes more than `frames`.
    bool LoadUserData(int frames = 30) {
        // The check comes after the frame, so at least one frame runs even when loading has
        // already finished.
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame();
            if (user->IsLoadingFinished()) return true;
        }
        return false;
    }

    // Ends a level as the logic does.
    void EndLevel(const std::string& name, int coins, int maxCoins, bool success, int ticks = 3000) {
        // The level exists only for this call: a bare node with a LevelRoot that carries nothing
        // but its name. The user data is handed the score directly, so no frame has to run before
        // a test looks at the stats. The default of 3000 ticks is 60 seconds at 50 ticks a second.
        Engine::Node* node = engine.CreateNode(name);
        auto* level = node->AddComponent<LevelRoot>();
        level->SetLevelName(name);
        GameScore score;
        score.SetMaxCoins(maxCoins);
        score.SetCoinCount(coins);
        score.SetGameTimeTicks(ticks);
        user->ApplyGameEndScore(*level, score, success);
        engine.Destroy(node);
    }
    // Wins every level of a season with the given share of its coins.
    void WinSeason(std::size_t index, float share) {
        LevelSet* season = user->GetLevelSetSequence()->SeasonAt(index);
        for (const std::string& name : season->LevelNames()) {
            int offered = season->GetAchievableCoins(name);
            // Adding 0.999 before the cast rounds a fraction up: 7 coins at a share of 0.55 are
            // 3.85, then 4.849, cut to 4. A whole number stays as it is, so a share of 1.0 gives
            // 7.999, cut to 7, and does not exceed what the level offers.
            EndLevel(name, static_cast<int>(offered * share + 0.999f), offered, true);
        }
    }

    Engine::Engine engine;
    // Plain pointers to components on the engine's node, usable only while `engine` is alive.
    PlatformController* host = nullptr;
    UserDataController* user = nullptr;
};

// Gives each test an empty data folder and undoes the process-wide hooks afterwards. The process
// id in the folder name keeps test programs running at the same time apart. The folder is removed
// before the test as well, in case an aborted run left one behind.
struct UserData : ::testing::Test {
    fs::path data = fs::temp_directory_path() / ("brakk-userdata-" + std::to_string(getpid()));
    // Only removes the folder. A test that puts a file there before its first run has to create
    // the folder itself.
    void SetUp() override { fs::remove_all(data); }
    void TearDown() override {
        fs::remove_all(data);
        // The two providers and the factory are static and outlive the test that set them. Some of
        // them capture a test's local object by reference, so they must be cleared before another
        // test starts a host.
        OnlineServices::SetMobileServicesProvider(nullptr);
        OnlineServices::SetAchievementStorageProvider(nullptr);
        PlatformController::SetAchievementSystemFactory(nullptr);
    }
    fs::path SavegameFile() const { return data / "savegame.sav"; }
    fs::path SettingsFile() const { return data / "BrakkSettings.json"; }
};

// The inner scope is the first run and ends before `again` is built, so everything checked after
// it has come from the two files.
TEST_F(UserData, WonLevelsSeasonLocksAndSettingsSurviveARestart) {
    {
        GameRun run(data);
        ASSERT_TRUE(run.LoadUserData());
        EXPECT_TRUE(run.user->IsSaveDataPersistent());
        ASSERT_TRUE(fs::exists(SavegameFile()));
        ASSERT_TRUE(fs::exists(SettingsFile()));
        // A first start has empty stats for every level, in sequence order.
        SaveGameData* save = run.user->CurrentSaveGameData();
        ASSERT_EQ(save->LevelStatsCount(), 28);
        EXPECT_EQ(save->LevelStats()->front().LevelName(), "level_peep");
        EXPECT_FALSE(run.user->GetLevelSetSequence()->SecondSeason()->IsUnlocked());

        // Changing the options touches memory only; SaveGameOptions is what carries them over the
        // restart.
        run.user->CurrentOptions().MusicVolume = 0.3f;
        run.user->CurrentOptions().LanguageCode = "de";
        run.user->SaveGameOptions();

        // A perfect and fast win first, so that the slower and poorer win from WinSeason below can
        // show that best values are kept.
        run.EndLevel("level_peep", 6, 6, true, 1500);
        // Winning every level with a little over half of its coins opens the second season.
        run.WinSeason(0, 0.55f);
        EXPECT_TRUE(run.user->GetLevelSetSequence()->SecondSeason()->IsUnlocked());
        EXPECT_FALSE(run.user->GetLevelSetSequence()->ThirdSeason()->IsUnlocked());
        // A lost play counts, but changes no best value.
        run.EndLevel("level_sofa", 7, 7, false);
    }
    GameRun again(data);
    ASSERT_TRUE(again.LoadUserData());
    // Asked for in capitals although it was stored in small letters: the lookup ignores case.
    const PlayedLevelStats* peep = again.user->GetPlayedLevelStats("LEVEL_PEEP");
    ASSERT_TRUE(peep);
    // Two wins: 6 of 6 coins in 1500 ticks, then the one from WinSeason with fewer coins in 3000
    // ticks. Both count as played and solved, one as perfect, and the best coins and time stay
    // those of the first.
    EXPECT_EQ(peep->TimesPlayed(), 2);
    EXPECT_EQ(peep->TimesSolved(), 2);
    EXPECT_EQ(peep->TimesPerfect(), 1);
    EXPECT_EQ(peep->MaxCoinsAchieved(), 6);
    EXPECT_FLOAT_EQ(peep->MinSolveTime(), 30.0f);  // 1500 ticks at 50 a second
    EXPECT_GT(peep->MaxScoreAchieved(), 0);
    // The win took 4 coins, 7 at a share of 0.55 rounded up. The lost play brought 7, yet the best
    // stays at 4 and only the number of plays rises.
    const PlayedLevelStats* sofa = again.user->GetPlayedLevelStats("level_sofa");
    EXPECT_EQ(sofa->TimesPlayed(), 2);
    EXPECT_EQ(sofa->TimesSolved(), 1);
    EXPECT_EQ(sofa->MaxCoinsAchieved(), 4);
    // Compared with fresh stats, whose time was never set, so this shows that a time was stored
    // and read back.
    EXPECT_NE(sofa->LastPlayedTime(), PlayedLevelStats().LastPlayedTime());
    // A lost play still makes its level the last one played.
    EXPECT_EQ(again.user->CurrentSaveGameData()->LastPlayedLevelName, "level_sofa");

    EXPECT_TRUE(again.user->GetLevelSetSequence()->SecondSeason()->IsUnlocked());
    EXPECT_TRUE(again.user->GetLevelSetSequence()->IsLevelUnlocked("level_gong", true));
    EXPECT_FLOAT_EQ(again.user->CurrentOptions().MusicVolume, 0.3f);
    EXPECT_EQ(again.user->CurrentOptions().LanguageCode, "de");
}

// The settings file is in place before the run starts, so its values go through the loading path
// instead of being created from defaults.
TEST_F(UserData, SettingsFixUpsOnLoad) {
    fs::create_directories(data);
    std::string json = R"({"MasterVolume":1.5,"AllowHUDScaling":false,"LanguageCode":"hi"})";
    // A name before `::` is looked up among types and namespaces only, so SettingsFile::ToBytes
    // means the class, while SettingsFile() is the fixture's method. The stream is a temporary and
    // closes at the end of the statement, so the file is complete before the run opens it.
    std::ofstream(SettingsFile(), std::ios::binary) << SettingsFile::ToBytes(json);
    GameRun run(data);
    ASSERT_TRUE(run.LoadUserData());
    // None of the three stored values survives as written: "hi" becomes "en", the HUD scaling is
    // switched on again and a volume of 1.5 is cut to 1.0.
    EXPECT_EQ(run.user->CurrentOptions().LanguageCode, "en");
    EXPECT_TRUE(run.user->CurrentOptions().AllowHUDScaling);
    EXPECT_FLOAT_EQ(run.user->CurrentOptions().MasterVolume, 1.0f);
}

// Stands in for the achievement system and only keeps a record: how often it was loaded and what
// was triggered, in order and with repeats. It filters nothing, so a test sees each call the user
// data makes.
class RecordingAchievements : public IAchievementSystem {
  public:
    void Load() override { ++loads; }
    void Save() override {}
    void TriggerAchievement(AchievementShort achievement) override { triggered.push_back(achievement); }
    void UpdateAllAchievements() override {}
    int loads = 0;
    std::vector<AchievementShort> triggered;
};

// Its promise is settled before it is handed out, so the host's start has nothing to wait for.
// `fail` is read when Initialize is called and has to be set before the run gets there.
class ReadyAchievementStorage : public AnAchievementStorage {
  public:
    bool fail = false;
    PromisePtr<Nothing> Initialize() override {
        auto promise = Promise<Nothing>::Create(false);
        if (fail) {
            promise->Set(Core::IOException("no game service"));
        } else {
            promise->Set(Nothing{});
        }
        return promise;
    }
    void IncrementAchievement(const IAchievement&) override {}
    AchievementState GetAchievementState(const IAchievement&) override {
        return AchievementState::Unavailable;
    }
    void Dispose() override {}
};

// Both hooks are set before the run is built, as the host uses them during its start. The lambdas
// hold shared pointers, so the objects live as long as the hooks do, and the test can still read
// the record.
TEST_F(UserData, AWinInACompleteSavegameTriggersEveryAchievementInOrder) {
    auto storage = std::make_shared<ReadyAchievementStorage>();
    OnlineServices::SetAchievementStorageProvider([storage] { return storage; });
    auto achievements = std::make_shared<RecordingAchievements>();
    PlatformController::SetAchievementSystemFactory(
        [achievements](std::shared_ptr<IAchievementStorage>, std::shared_ptr<ISavegameStorage>) {
            return achievements;
        });

    GameRun run(data);
    ASSERT_TRUE(run.LoadUserData());
    EXPECT_EQ(achievements->loads, 1);
    run.EndLevel("level_peep", 4, 6, true);
    // With one level won, and not perfectly, Pilot is the only achievement whose condition holds.
    EXPECT_EQ(achievements->triggered, std::vector<AchievementShort>{AchievementShort::Pilot});
    // A lost level triggers nothing.
    achievements->triggered.clear();
    run.EndLevel("level_sofa", 1, 7, false);
    EXPECT_TRUE(achievements->triggered.empty());

    // Takes all coins of all four seasons. The record is cleared afterwards, so what follows comes
    // from a single further win.
    for (std::size_t season = 0; season < 4; ++season) run.WinSeason(season, 1.0f);
    achievements->triggered.clear();
    run.EndLevel("level_panic", 15, 15, true);
    using A = AchievementShort;
    // One more win triggers everything the savegame has earned, including Pilot, which was
    // triggered before. The user data does not remember what it has already sent; comparing
    // vectors also fixes the order.
    EXPECT_EQ(
        achievements->triggered,
        (std::vector<A>{A::Pilot, A::SecondSeason, A::ThirdSeason, A::FourthSeason, A::Finale, A::FirstStrike,
                        A::SecondStrike, A::ThirdStrike, A::HomeRun, A::AllThatsWell, A::PrankMaster}));
}

// Online services whose start answers only when the test says so.
class HeldMobileServices : public IMobileServices {
  public:
    // Keeps the promise without answering it, so the platform start stays pending. `held` is null
    // until the host has asked for the services, which is why tests assert it before they set it.
    void InitMobileServices(std::shared_ptr<Promise<Nothing>> promise) override { held = std::move(promise); }
    std::shared_ptr<Promise<Nothing>> held;
};

// The first run leaves real files behind, and their bytes are taken before the second run starts.
// That second run times out and must then leave both files exactly as they are, whatever it is
// asked to save.
TEST_F(UserData, APlatformReadyAfterTheTimeOutChangesNoFile) {
    {
        GameRun first(data);
        ASSERT_TRUE(first.LoadUserData());
        first.WinSeason(0, 1.0f);
    }
    const std::string savegame = FileBytes(SavegameFile());
    const std::string settings = FileBytes(SettingsFile());

    // Declared before the run so that it outlives it: the provider hands the host a plain pointer
    // to this object.
    HeldMobileServices services;
    OnlineServices::SetMobileServicesProvider([&services] { return &services; });
    // Half a second has to pass on the engine's clock before the host gives up, so loading is
    // allowed 120 frames instead of the usual 30.
    GameRun late(data, 0.5f);
    ASSERT_TRUE(late.LoadUserData(120));
    EXPECT_TRUE(late.user->IsRunningInMemory());
    EXPECT_FALSE(late.user->IsSaveDataPersistent());
    // Loading counts as finished here without any savegame, so code that follows it has to expect
    // null.
    EXPECT_EQ(late.user->CurrentSaveGameData(), nullptr);

    ASSERT_TRUE(services.held);
    // The answer arrives after the run has gone on in memory. The frame after it gives the host
    // and the user data the chance to react, and they must not go back to the files.
    services.held->Set(Nothing{});
    late.engine.RunFrame();
    // The level end makes a savegame in memory and writes nothing over the one that was never read.
    late.EndLevel("level_peep", 5, 6, true);
    ASSERT_TRUE(late.user->CurrentSaveGameData());
    // The stored savegame already has one win of this level. A count of 1 and not 2 shows that the
    // stats began empty.
    EXPECT_EQ(late.user->GetPlayedLevelStats("level_peep")->TimesSolved(), 1);
    // Saving the options and resetting the savegame are tried as well as the level end above, and
    // the bytes below must still match.
    late.user->SaveGameOptions();
    late.user->ResetSaveGameData();
    EXPECT_EQ(FileBytes(SavegameFile()), savegame);
    EXPECT_EQ(FileBytes(SettingsFile()), settings);
}

// Runs its action once, late in a frame: after that frame's routines.
struct LateInTheFrame : Engine::Component {
    std::function<void()> action;
    void OnLateFrame() override {
        // The exchange empties `action` before calling it, so the frames after this one find
        // nothing to run.
        if (action) std::exchange(action, nullptr)();
    }
};

// A host that becomes ready in a frame after the user data has looked at it in that frame is taken up at
// that frame's end, not a frame later; one ready between frames likewise at the end of the next.
TEST_F(UserData, APlatformReadyLateInAFrameIsLoadedAtThatFramesEnd) {
    // Both rounds set the promise and then run exactly one frame; only the moment differs. In the
    // first it is set inside that frame, in the second just before it.
    for (bool late : {true, false}) {
        HeldMobileServices services;
        OnlineServices::SetMobileServicesProvider([&services] { return &services; });
        GameRun run(data);
        // Enough frames for the host to ask for the services and for the user data to be waiting
        // on it.
        for (int i = 0; i < 3; ++i) run.engine.RunFrame();
        ASSERT_TRUE(services.held);
        EXPECT_FALSE(run.user->IsLoadingFinished());
        if (late) {
            // Only stores the action. It captures by reference and runs inside the RunFrame below,
            // while `services` still exists.
            run.engine.CreateNode("Late")->AddComponent<LateInTheFrame>()->action = [&] {
                services.held->Set(Nothing{});
            };
        } else {
            services.held->Set(Nothing{});
        }
        // Holds in both rounds: even a promise that is already set loads nothing until a frame
        // runs.
        EXPECT_EQ(run.user->IsLoadingFinished(), false);
        run.engine.RunFrame();
        EXPECT_TRUE(PlatformController::IsPlatformReady()) << late;
        EXPECT_TRUE(run.user->IsLoadingFinished()) << late;
        EXPECT_FALSE(run.user->IsRunningInMemory()) << late;
        // The provider refers to this round's services, which end with the round.
        OnlineServices::SetMobileServicesProvider(nullptr);
    }
}

// The timeout is left at its default, so finishing within 10 frames shows that the failure itself
// ends the waiting.
TEST_F(UserData, AFailedStartGoesOnInMemoryAtOnce) {
    auto storage = std::make_shared<ReadyAchievementStorage>();
    storage->fail = true;
    OnlineServices::SetAchievementStorageProvider([storage] { return storage; });
    GameRun run(data);  // waits 6000 seconds at most
    ASSERT_TRUE(run.LoadUserData(10));
    EXPECT_TRUE(run.user->IsRunningInMemory());
    EXPECT_TRUE(run.host->HasStartFailed());
    // The start's promise answers, so whoever waits on it goes on.
    auto again = run.host->StartClient();
    EXPECT_TRUE(again->HasFinished());
    EXPECT_TRUE(again->Error());

    // Without a savegame the run remembers completed tutorials for itself.
    EXPECT_FALSE(run.user->CheckTutorialCompleted(TutorialID::Alert, true));
    EXPECT_TRUE(run.user->CheckTutorialCompleted(TutorialID::Alert, false));
    EXPECT_FALSE(run.user->CheckTutorialCompleted(TutorialID::Sneak, false));
    // Turning the tutorials on again clears that list too, so they show again in this run.
    run.user->ClearCompletedTutorials();
    EXPECT_FALSE(run.user->CheckTutorialCompleted(TutorialID::Alert, false));
}

// No achievement storage is provided here, and the start must still finish without an error.
TEST_F(UserData, AStartWithoutAchievementsFinishesAndASwitchOfUserReloads) {
    GameRun run(data);
    ASSERT_TRUE(run.LoadUserData());
    auto started = run.host->StartClient();
    EXPECT_TRUE(started->HasFinished());
    EXPECT_FALSE(started->Error());

    run.user->CurrentOptions().EffectsVolume = 0.2f;
    run.user->SaveGameOptions();
    // Changed but not saved. Switching the user reads the file again, so the saved 0.2 replaces
    // this 0.9, and it does so within the call, with no frame run.
    run.user->CurrentOptions().EffectsVolume = 0.9f;
    run.host->SwitchUser(false);
    EXPECT_TRUE(run.user->IsLoadingFinished());
    EXPECT_FLOAT_EQ(run.user->CurrentOptions().EffectsVolume, 0.2f);
}

TEST_F(UserData, AVersionOneSavegameIsUpgradedWithTheSecondSeasonBonus) {
    {
        // Runs no frames and serves only to look up the seasons, so the test does not repeat their
        // levels and prices.
        GameRun probe(data);
        LevelSet* second = probe.user->GetLevelSetSequence()->SecondSeason();
        LevelSet* third = probe.user->GetLevelSetSequence()->ThirdSeason();
        // An old savegame: stats only for the second season, 17 coins short of the third season.
        SaveGameData old;
        old.Version = 1;
        std::vector<PlayedLevelStats> stats;
        // The coins are dealt out level by level, each taking as much as it offers until none are
        // left. With 10 to place and levels offering 6 and 7, the first gets 6 and the second 4.
        // Levels after that are solved with 0 coins.
        int needed = third->GetMinCoinsToUnlock() - SaveGameData::Season02V2CoinIncrease;
        for (const std::string& name : second->LevelNames()) {
            PlayedLevelStats level(name);
            int coins = std::min(needed, second->GetAchievableCoins(name));
            needed -= coins;
            level.IncreaseTimesSolved();
            level.SetMaxCoinsAchieved(coins);
            stats.push_back(level);
        }
        // Fails if the second season offers too few coins to hold the amount, in which case the
        // checks below would prove nothing.
        ASSERT_EQ(needed, 0);
        old.SetAllLevelStats(stats);
        // The folder may not exist yet, and the stream below would not create it.
        fs::create_directories(data);
        auto bytes = SaveGameSerializer::SerializeToByteArray(old);
        std::ofstream(SavegameFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    GameRun run(data);
    ASSERT_TRUE(run.LoadUserData());
    SaveGameData* save = run.user->CurrentSaveGameData();
    EXPECT_EQ(save->Version, 2);
    EXPECT_EQ(save->Season02BonusCoins, 17);
    // The old file had stats for the second season only; loading adds empty ones for the other
    // levels.
    EXPECT_EQ(save->LevelStatsCount(), 28);
    LevelSet* third = run.user->GetLevelSetSequence()->ThirdSeason();
    // The price drops by the 17 bonus coins to exactly what the old stats hold, so the third
    // season opens with no coin to spare.
    EXPECT_EQ(run.user->CalcCoinsToUnlockLevelSet(third), third->GetMinCoinsToUnlock() - 17);
    EXPECT_TRUE(third->IsUnlocked());
    // The upgraded savegame was written back.
    auto stored = FileBytes(SavegameFile());
    // Decodes the file itself, as the checks above would also pass if the upgrade were made in
    // memory only. The span is a view into `stored`, which has to stay alive during the call.
    auto reread = SaveGameSerializer::DeserializeFromByteArray(
        std::span(reinterpret_cast<const std::byte*>(stored.data()), stored.size()));
    EXPECT_EQ(reread.Version, 2);
    EXPECT_EQ(reread.Season02BonusCoins, 17);
}

}  // namespace

namespace {

// A box that reports itself open at all times and remembers its panel, so a test can see who it
// was opened for.
class OpenBox : public IMessageBox {
  public:
    bool IsOpen() const override { return true; }
    void SetOwnerPanel(Engine::Component* panel) override { owner = panel; }
    Engine::Component* owner = nullptr;
};

// Answers every box with the event it is given.
class AnsweringUi : public INotificationUi, public IMessageBoxController {
  public:
    // The one object is both the notification UI and its message box controller, and gives the
    // same answer to each box.
    explicit AnsweringUi(MessageBoxEvent answer) : mAnswer(answer) {}
    std::vector<std::string> titles;
    std::shared_ptr<OpenBox> last;
    std::shared_ptr<IMessageBox> ShowMessageBox(const std::string& title, const std::string&,
                                                const std::string&, const std::string&, MessageType,
                                                MessageBoxHandler handler) override {
        titles.push_back(title);
        auto box = std::make_shared<OpenBox>();
        // The handler runs before the box is returned, so the effect of an answer is complete when
        // the prompt method comes back and no frame is needed.
        handler(*box, mAnswer, true);
        last = box;
        return box;
    }
    void CloseMessageBox(MessageBoxEvent) override {}
    IMessageBoxController* CurrentController() override { return this; }
    IMessageBoxController* LatestController() override { return this; }
    // Gives the key back unchanged, so no text table has to be loaded.
    std::string GetText(std::string_view key) override { return std::string(key); }

  private:
    MessageBoxEvent mAnswer;
};

// The same prompts are answered with Cancel and then with Ok, and a second run shows that the
// reset reached the files and not just memory.
TEST_F(UserData, TheResetPromptsResetOnlyOnOk) {
    {
        GameRun run(data);
        ASSERT_TRUE(run.LoadUserData());
        run.EndLevel("level_peep", 5, 6, true);
        // Saved as true, so that the false read after the restart can only come from the reset.
        run.user->CurrentOptions().MusicMute = true;
        run.user->SaveGameOptions();

        auto cancel = std::make_shared<AnsweringUi>(MessageBoxEvent::Cancel);
        PlatformController::SetNotificationUi(cancel);
        int callerSaw = 0;
        Engine::Node* menu = run.engine.CreateNode("Menu");
        Engine::Component* panel = menu->AddComponent<Engine::Component>();
        run.user->DisplayResetSaveGamesPrompt(panel,
                                              [&](IMessageBox&, MessageBoxEvent, bool) { ++callerSaw; });
        // The caller's own handler hears about the answer even when it is Cancel and nothing is
        // reset.
        EXPECT_EQ(callerSaw, 1);
        EXPECT_EQ(cancel->last->owner, panel) << "the box knows the panel it was opened for";
        EXPECT_EQ(cancel->titles, std::vector<std::string>{"Start afresh?"});
        EXPECT_EQ(run.user->GetPlayedLevelStats("level_peep")->TimesSolved(), 1);

        auto ok = std::make_shared<AnsweringUi>(MessageBoxEvent::Ok);
        PlatformController::SetNotificationUi(ok);
        // Neither an owner panel nor a handler is required.
        run.user->DisplayResetSaveGamesPrompt(nullptr);
        run.user->DisplayResetOptionsPrompt(nullptr);
        // The UI is a static setting of the controller, so it is taken out again before the run
        // ends.
        PlatformController::SetNotificationUi(nullptr);
        EXPECT_EQ(run.user->GetPlayedLevelStats("level_peep")->TimesSolved(), 0);
        EXPECT_FALSE(run.user->CurrentOptions().MusicMute);
    }
    GameRun again(data);
    ASSERT_TRUE(again.LoadUserData());
    EXPECT_EQ(again.user->GetPlayedLevelStats("level_peep")->TimesSolved(), 0);
    // A reset savegame again has empty stats for all 28 levels; it is not an empty record.
    EXPECT_EQ(again.user->CurrentSaveGameData()->LevelStatsCount(), 28);
    EXPECT_FALSE(again.user->CurrentOptions().MusicMute);
}

}  // namespace
