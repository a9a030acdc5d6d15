// The cloud flows end to end: the game's start-up with the platform host, the user data and the online
// services over the local service in a scratch folder, then the flows of the cloud manager as the
// cloud panel runs them: sign-in, a won level's achievement, upload, reset, download and a restart; each
// request failing in turn; and cloud copies that must not replace the savegame.

#include "flow/FlowTypes.h"
#include "flow/PlatformController.h"
#include "flow/SaveGameSerializer.h"
#include "flow/UserDataController.h"
#include "localization/LanguageManager.h"
#include "logic/score/GameScore.h"
#include "online/native/ServiceControl.h"
#include "online/porting/MobileAchievementManager.h"
#include "online/porting/MobileCloudManager.h"
#include "online/porting/MobileFrameworkManager.h"
#include "online/porting/OnlineServicesSetup.h"
#include "online/services/CloudSaveManager.h"
#include "online/services/UserManager.h"
#include "world/WorldTypes.h"
#include "world/level/LevelRoot.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Brakk;
using namespace Brakk::Game;
using Brakk::OnlineService::Request;
using Brakk::OnlineService::ServiceControl;
using Brakk::Platform::Commons::Vusk::Cloud::MobileCloudManager;
namespace Online = Brakk::Platform::Commons::Vusk;
namespace fs = std::filesystem;

namespace {

// Reads without newline translation. A missing file gives an empty string, so two reads of a
// missing file compare equal.
std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Has no behaviour of its own; the flows are routines and need a component to run on.
class Host : public Engine::Component {};

// One run of the game: a fresh engine over the data folder, started as the start-up scene starts it.
class GameRun {
  public:
    // Content is read from the source tree while the run's own files go to data, so a second
    // GameRun over the same folder finds what the first one left.
    explicit GameRun(const fs::path& data)
        : engine(Engine::EngineOptions{.paths = Engine::Paths(fs::path(BRAKK_SOURCE_DIR) / "content", data),
                                       .virtualClock = true}) {
        engine.GetLog().SetEcho(false);
        RegisterWorldTypes(engine.GetRegistry());
        RegisterFlowTypes(engine.GetRegistry());
        Online::RegisterOnlineTypes(engine.GetRegistry());
        // The service is configured and installed before the node below is switched on, because
        // its components work with it from their start.
        ServiceControl::Configure(Online::LocalServiceSettings(data / "online", "Mara"));
        Online::InstallOnlineServices();
        auto* assets = engine.AddService(std::make_unique<Engine::AssetDatabase>(engine));
        Engine::Node* node = engine.CreateNode("Game");
        // Kept inactive while it is filled, so that all the components and the level sequence are
        // in place when it is switched on.
        node->SetActive(false);
        node->AddComponent<Online::MobileFrameworkManager>();
        host = node->AddComponent<Host>();
        node->AddComponent<PlatformController>();
        user = node->AddComponent<UserDataController>();
        user->SetLevelSetSequence(assets->Load<LevelSetSequence>("seasons/sequence.yaml"));
        node->SetActive(true);
        // Plays the player at a popup: the text is recorded, and a popup with options is answered
        // at once with confirm. One without options gets no answer.
        MobileCloudManager::SetPopupHandler(this, [this](const std::string& text, auto answer, bool options) {
            popups.push_back(text);
            if (options) answer(confirm);
        });
    }
    ~GameRun() {
        // The engine quits before the services are shut down, so components that use them while
        // ending still find them.
        engine.Quit();
        Online::ShutdownOnlineServices();
        // The next game of this process has languages again.
        Game::Localization::LanguageManager::IsQuitting = false;
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Flushing ahead of the frame lets that frame pick up what the service has done. A
            // flow of several requests therefore takes several frames, which is why the callers
            // loop.
            ServiceControl::Flush();
            engine.RunFrame();
        }
    }
    bool LoadUserData() {
        // The limit turns a load that never ends into a failed assertion instead of a hang.
        for (int i = 0; i < 60; ++i) {
            Frames();
            if (user->IsLoadingFinished()) return true;
        }
        return false;
    }
    // Runs a routine on the host until it ends; false when it does not.
    bool Run(Engine::Routine routine) {
        Engine::RoutineHandle handle = host->StartRoutine(std::move(routine));
        for (int i = 0; i < 60 && handle.IsRunning(); ++i) Frames();
        return !handle.IsRunning();
    }
    // Books a won level without playing it: ApplyGameEndScore is handed a bare LevelRoot that
    // carries just the name, and the node is given up right after.
    void EndLevel(const std::string& name, int coins, int maxCoins) {
        Engine::Node* node = engine.CreateNode(name);
        auto* level = node->AddComponent<LevelRoot>();
        level->SetLevelName(name);
        GameScore score;
        score.SetMaxCoins(maxCoins);
        score.SetCoinCount(coins);
        score.SetGameTimeTicks(3000);
        user->ApplyGameEndScore(*level, score, true);
        engine.Destroy(node);
    }
    std::string FirstLevel() const { return user->GetLevelSetSequence()->SeasonAt(0)->LevelNames().front(); }
    // Sums over the savegame in memory, not the file; the score is fetched only because the call
    // returns both.
    int Coins() const {
        std::int32_t coins = 0, score = 0;
        user->CurrentSaveGameData()->GetTotalCoinsAndScore(coins, score);
        return coins;
    }

    // The flows as the panel runs them, recording the block-input calls.
    MobileCloudManager::Callback Blocker() {
        return [this](bool block) { blocks.push_back(block); };
    }
    bool Initialize() {
        // Tells a callback that never came from one that reported false. The first fails the test,
        // the second is simply returned, as the test with failing requests needs. The callback
        // that fills shown is kept by the manager: a later Upload, which passes none, still
        // updates the cloud side of it.
        std::optional<bool> ok;
        EXPECT_TRUE(Run(MobileCloudManager::Initialize(
            Blocker(), [this](const MobileCloudManager::MetaSaveGame& p) { shown = p; },
            [&ok](bool success) { ok = success; })));
        EXPECT_TRUE(ok.has_value());
        return ok.value_or(false);
    }
    // True means that the flow ended, not that it succeeded. With a failing request this and
    // Download still return true, so the outcome has to be read from the slot, the savegame or the
    // popups.
    bool Upload() { return Run(MobileCloudManager::UploadInternal(Blocker(), nullptr)); }
    bool Download() { return Run(MobileCloudManager::DownloadInternal(Blocker(), nullptr)); }
    // Every flow that blocked input let it go again.
    bool InputIsBack() const {
        // True, false, true, false passes. True, false, true fails on its last entry and true,
        // true, false on the counts. An empty list fails too, so this also proves that a flow
        // blocked input at all.
        return !blocks.empty() && !blocks.back() &&
               std::count(blocks.begin(), blocks.end(), true) ==
                   std::count(blocks.begin(), blocks.end(), false);
    }

    // Declared first, so it is destroyed after the other members. The two pointers below are to
    // components on its node and own nothing.
    Engine::Engine engine;
    Host* host = nullptr;
    UserDataController* user = nullptr;
    std::vector<std::string> popups;
    std::vector<bool> blocks;
    bool confirm = true;
    MobileCloudManager::MetaSaveGame shown;
};

struct CloudFlow : ::testing::Test {
    // The process id and the test name keep apart the folders of tests that run at the same time.
    fs::path data =
        fs::temp_directory_path() / ("brakk-cloudflow-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted process with the same id may have left behind.
    void SetUp() override { fs::remove_all(data); }
    void TearDown() override {
        // Failures are set on the service as a whole, not on a run, so a test that stops early at
        // an ASSERT would pass its failure on to the next test.
        ServiceControl::ClearFailures();
        fs::remove_all(data);
    }
    fs::path Savegame() const { return data / "savegame.sav"; }
    fs::path Slot() const { return data / "online" / "cloud-slot-0.bin"; }
    // Reads the service's own file instead of asking the manager, so it shows what was really
    // stored. Parsing throws when the file is missing, which fails the test.
    nlohmann::json Player() const {
        return nlohmann::json::parse(FileBytes(data / "online" / "player.json"));
    }
    static int UnlockedCount(const nlohmann::json& player) {
        int n = 0;
        // An entry without an "unlocked" field counts as locked.
        for (const auto& [id, a] : player["achievements"].items()) n += a.value("unlocked", false) ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(CloudFlow, AWonLevelGoesToTheCloudAndComesBackAfterAReset) {
    std::string level;
    int coins = 0;
    {
        // Lives in its own block, because its destructor has to shut the services down before the
        // second run starts them over the same folder.
        GameRun run(data);
        ASSERT_TRUE(run.LoadUserData());
        auto* player = Brakk::Vusk::UserManager::Instance().DefaultUser();
        ASSERT_TRUE(player && player->IsSignedIn());
        level = run.FirstLevel();
        run.EndLevel(level, 5, 8);
        // Gives the achievement time to pass through the service into player.json.
        run.Frames(3);
        EXPECT_GE(UnlockedCount(Player()), 1);
        coins = run.Coins();
        ASSERT_EQ(coins, 5);

        ASSERT_TRUE(run.Initialize());
        ASSERT_TRUE(run.shown.LocalMetaData);
        EXPECT_EQ(*MobileCloudManager::Find(*run.shown.LocalMetaData, "LAST_LEVEL_PLAYED"), level);
        EXPECT_EQ(*MobileCloudManager::Find(*run.shown.LocalMetaData, "COINS_GET"), "5");
        EXPECT_FALSE(run.shown.CloudMetaData);  // no slot yet

        ASSERT_TRUE(run.Upload());
        ASSERT_TRUE(fs::exists(Slot()));
        ASSERT_TRUE(run.shown.CloudMetaData);
        EXPECT_EQ(*MobileCloudManager::Find(*run.shown.CloudMetaData, "COINS_GET"), "5");

        // Empties only the local savegame; the slot keeps its 5 coins for the download to bring
        // back.
        run.user->ResetSaveGameData();
        EXPECT_EQ(run.Coins(), 0);
        ASSERT_TRUE(run.Download());
        EXPECT_EQ(run.Coins(), coins);
        // Upload and Download call the inner flows, which skip the confirmation, so a popup here
        // could only be a message of trouble.
        EXPECT_TRUE(run.popups.empty());
        EXPECT_TRUE(run.InputIsBack());
        run.Frames(2);
    }
    // The progress and the achievement are there after a restart.
    GameRun again(data);
    ASSERT_TRUE(again.LoadUserData());
    EXPECT_EQ(again.Coins(), coins);
    EXPECT_EQ(again.user->CurrentSaveGameData()->GetPlayedLevelData(level)->MaxCoinsAchieved(), 5);
    EXPECT_GE(UnlockedCount(Player()), 1);
    // The service's own screen lists it (a picture to look at).
    Online::MobileAchievementManager::Instance().OnAchievementButtonPressed();
    again.Frames(2);
    EXPECT_TRUE(ServiceControl::IsScreenOpen());
    EXPECT_TRUE(ServiceControl::RenderScreenToFile(
        fs::path(BRAKK_BINARY_DIR) / "online-cloud-flow-achievements.png", 1280, 720));
}

TEST_F(CloudFlow, EachFailingRequestEndsItsFlowWithInputBackAndTheSavegameKept) {
    GameRun run(data);
    ASSERT_TRUE(run.LoadUserData());
    run.EndLevel(run.FirstLevel(), 4, 8);
    ASSERT_TRUE(run.Initialize());
    ASSERT_TRUE(run.Upload());
    // Drops anything the setup showed, so the last check counts only popups from the failing
    // requests.
    run.popups.clear();

    struct Case {
        Request request;
        bool downloadChangesNothing;  // the failure stops the download before it installs anything
    };
    // Only a failed slot check or a failed read of the data is sure to stop the download in time.
    // In the other rows it may install the cloud copy, which holds the same 4 coins; that is why
    // the coins are checked in every row, but the file and the object only in two.
    for (Case c :
         {Case{Request::CloudInit, false}, Case{Request::AccountStatus, false}, Case{Request::Refresh, false},
          Case{Request::SaveSlot, false}, Case{Request::SlotExists, true}, Case{Request::GetMetaData, false},
          Case{Request::SetMetaData, false}, Case{Request::GetSaveData, true},
          Case{Request::SetSaveData, false}}) {
        SCOPED_TRACE(static_cast<int>(c.request));
        run.blocks.clear();
        std::string before = FileBytes(Savegame());
        // Compared by address later: an installed download would put another object in its place.
        SaveGameData* current = run.user->CurrentSaveGameData();
        ServiceControl::SetFailing(c.request, true);
        // The result is ignored because some of these failures may make it false; Initialize
        // itself still checks that the callback came.
        run.Initialize();
        EXPECT_TRUE(run.Upload());
        EXPECT_TRUE(run.Download());
        // Lifted before the next row, so that one request fails at a time.
        ServiceControl::SetFailing(c.request, false);
        // Covers the three flows together, as blocks was cleared once before them.
        EXPECT_TRUE(run.InputIsBack());
        EXPECT_EQ(run.Coins(), 4);
        if (c.downloadChangesNothing) {
            EXPECT_EQ(FileBytes(Savegame()), before);
            EXPECT_EQ(run.user->CurrentSaveGameData(), current);
        }
    }
    EXPECT_FALSE(run.popups.empty());
}

TEST_F(CloudFlow, ACloudCopyThatIsNoFullSavegameLeavesTheSavegameAlone) {
    GameRun run(data);
    ASSERT_TRUE(run.LoadUserData());
    run.EndLevel(run.FirstLevel(), 3, 8);
    ASSERT_TRUE(run.Initialize());
    auto& service = Brakk::Vusk::CloudSaveManager::Instance();
    // Writes through the service directly, past the upload flow, so the slot can hold bytes the
    // game would not upload itself. The metadata claims 9 coins beside the savegame's 3, so the
    // slot looks like a real copy from outside.
    auto store = [&](const std::vector<std::uint8_t>& payload) {
        EXPECT_TRUE(service.SetSlotMetaData(0, MobileCloudManager::MetaDataMap{{"COINS_GET", "9"}}));
        EXPECT_TRUE(service.SetSlotData(0, payload));
        EXPECT_TRUE(run.Run(service.SaveSlotAsync(0, {})));
    };
    // Both of these serialize like any savegame, one with no list of level stats and one with a
    // list of length zero, so they have to be turned down for their content and not their format.
    SaveGameData noStats;
    noStats.SetAllLevelStats(std::nullopt);
    SaveGameData emptyStats;
    emptyStats.SetAllLevelStats(std::vector<PlayedLevelStats>{});
    const std::vector<std::uint8_t> text{'n', 'o', ' ', 's', 'a', 'v', 'e'};
    struct Case {
        const char* name;
        std::function<void()> put;
    };
    // Each entry replaces slot 0 when the loop calls it, not here. The oversized one is 17 MiB of
    // zeros, one MiB above the limit in its name.
    std::vector<Case> cases{
        {"not a savegame", [&] { store(text); }},
        {"empty", [&] { store({}); }},
        {"a savegame without stats", [&] { store(MobileCloudManager::Serialyze(noStats)); }},
        {"a savegame with an empty list", [&] { store(MobileCloudManager::Serialyze(emptyStats)); }},
        {"larger than 16 MiB inflated", [&] { store(std::vector<std::uint8_t>(17u << 20, 0)); }},
        {"a damaged slot file",
         [&] {
             // Starts from a good copy, so that the damage is the only thing wrong with it.
             store(MobileCloudManager::Serialyze(*run.user->CurrentSaveGameData()));
             std::string bytes = FileBytes(Slot());
             // Overwrites the last 12 bytes and keeps the length. The index is unsigned: for a
             // file shorter than 12 bytes it would wrap, and nothing would be damaged.
             for (std::size_t i = bytes.size() - 12; i < bytes.size(); ++i) bytes[i] = '\x5a';
             // The temporary stream closes at the end of this statement, so the whole file is on
             // disk before the download reads it.
             std::ofstream(Slot(), std::ios::binary) << bytes;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before the lists are cleared and the savegame is read, so the checks below see the
        // effects of the download alone.
        c.put();
        run.blocks.clear();
        run.popups.clear();
        std::string before = FileBytes(Savegame());
        SaveGameData* current = run.user->CurrentSaveGameData();
        ASSERT_TRUE(run.Download());
        EXPECT_TRUE(run.InputIsBack());
        EXPECT_EQ(run.popups.size(), 1u);  // what went wrong, once
        // The same object and the same bytes show that neither the savegame in memory nor the one
        // on disk was replaced.
        EXPECT_EQ(run.user->CurrentSaveGameData(), current);
        EXPECT_EQ(FileBytes(Savegame()), before);
        EXPECT_EQ(run.Coins(), 3);
    }
}

TEST_F(CloudFlow, ConfirmationsAndTheMetadataOfASavegame) {
    GameRun run(data);
    ASSERT_TRUE(run.LoadUserData());
    ASSERT_TRUE(run.Initialize());
    // A savegame without coins names no level and counts none.
    auto meta = MobileCloudManager::ToMetaData(*run.user->CurrentSaveGameData());
    // The result keeps a fixed order, so entries can be checked by index.
    ASSERT_EQ(meta.size(), 3u);
    EXPECT_EQ(meta[0], (std::pair<std::string, std::string>{"LAST_LEVEL_PLAYED", ""}));
    EXPECT_EQ(meta[1], (std::pair<std::string, std::string>{"COINS_GET", "0"}));
    EXPECT_EQ(meta[2].first, "LAST_MODIFY");

    // No to the confirmation starts nothing.
    run.confirm = false;
    run.blocks.clear();
    // Unlike the helpers of GameRun, these two ask first and start the routine on the host
    // themselves, so the test has to run the frames.
    MobileCloudManager::UploadLocalData(*run.host, run.Blocker(), nullptr);
    MobileCloudManager::DownloadCloudData(*run.host, run.Blocker(), nullptr);
    run.Frames(5);
    // InputIsBack would not do here, since it fails on an empty list, and an empty list is just
    // what a refusal must leave.
    EXPECT_TRUE(run.blocks.empty());
    EXPECT_FALSE(fs::exists(Slot()));
    // Yes runs the flow on the given object.
    run.confirm = true;
    MobileCloudManager::UploadLocalData(*run.host, run.Blocker(), nullptr);
    run.Frames(10);
    EXPECT_TRUE(fs::exists(Slot()));
    EXPECT_TRUE(run.InputIsBack());

    // The line of a failed request carries its native code.
    using Result = MobileCloudManager::Result;
    using Code = Brakk::Vusk::CloudSaveManager::ResultCode;
    // The native code is printed in hexadecimal on a second line: 7 becomes 0x7.
    EXPECT_EQ(
        MobileCloudManager::ResultText(Result{Code::NETWORK_FAILURE, 7, ""}),
        MobileCloudManager::GetLocalizedString("UI|Cloud|NetworkFailure", "Network Failure") + "\nERROR 0x7");
    // 999 is no known code and falls back to the text for unknown errors; -1 prints as its
    // unsigned 32-bit pattern, eight F digits.
    EXPECT_EQ(MobileCloudManager::ResultText(Result{static_cast<Code>(999), -1, ""}),
              MobileCloudManager::GetLocalizedString("CLOUD|ERROR|UnknowError", "Unknow Error") +
                  "\nERROR 0xFFFFFFFF");
}
