// The platform host in an engine: which errors the player sees and how, a second host in a scene, the
// exit prompt, and the client's events after a switch of user.

#include "flow/PlatformController.h"

#include "platform/NotificationUi.h"

#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace Brakk;
using namespace Brakk::Game;
using namespace Brakk::Platform::Commons;
namespace fs = std::filesystem;

namespace {

// Holds the arguments of one ShowMessageBox call, filled by position. The first four fields are
// all strings, so reordering them would still compile and mix up the texts.
struct ShownBox {
    std::string title, body, confirm, cancel;
    MessageType type;
    MessageBoxHandler handler;
};

class OpenBox : public IMessageBox {
  public:
    bool open = true;
    bool IsOpen() const override { return open; }
};

// A UI that records the boxes it is asked to show.
class RecordingUi : public INotificationUi, public IMessageBoxController {
  public:
    std::vector<ShownBox> shown;
    // The box shown last. The list in shown may be emptied only while this is null or closed,
    // because CloseMessageBox takes the handler from shown.back().
    std::shared_ptr<OpenBox> current;
    std::shared_ptr<IMessageBox> ShowMessageBox(const std::string& title, const std::string& body,
                                                const std::string& confirmText, const std::string& cancelText,
                                                MessageType type, MessageBoxHandler handler) override {
        shown.push_back({title, body, confirmText, cancelText, type, std::move(handler)});
        current = std::make_shared<OpenBox>();
        return current;
    }
    // Plays the player's answer to the latest box and does nothing when none is open. The flag
    // drops before the handler runs, so the handler finds the box closed and a nested call returns
    // at once.
    void CloseMessageBox(MessageBoxEvent event) override {
        if (!current || !current->open) return;
        current->open = false;
        if (shown.back().handler) shown.back().handler(*current, event, true);
    }
    IMessageBoxController* CurrentController() override { return this; }
    IMessageBoxController* LatestController() override { return this; }
    // Brackets the key, so "abc" becomes "<abc>": a text looked up here is never empty, and one
    // shown without brackets did not come from here.
    std::string GetText(std::string_view key) override { return "<" + std::string(key) + ">"; }
};

class CountingAchievements : public IAchievementSystem {
  public:
    void Load() override {}
    void Save() override {}
    void TriggerAchievement(AchievementShort) override {}
    void UpdateAllAchievements() override { ++updates; }
    int updates = 0;
};

class PlainAchievementStorage : public AnAchievementStorage {
  public:
    Platform::Promises::PromisePtr<Platform::Promises::Nothing> Initialize() override {
        return Platform::Promises::Resolved(Platform::Promises::Nothing{});
    }
    void IncrementAchievement(const IAchievement&) override {}
    AchievementState GetAchievementState(const IAchievement&) override {
        return AchievementState::Unavailable;
    }
    void Dispose() override {}
};

// Gives each test its own engine, one host that has finished its start, and a data folder named
// after the process id, so that test processes running side by side do not share it.
struct PlatformHost : ::testing::Test {
    fs::path data = fs::temp_directory_path() / ("brakk-platformhost-" + std::to_string(getpid()));
    std::shared_ptr<RecordingUi> ui = std::make_shared<RecordingUi>();
    std::unique_ptr<Engine::Engine> engine;
    // Owned by its node in the engine, so it dangles once the engine is reset.
    PlatformController* host = nullptr;

    void SetUp() override {
        // Set before the host exists, since a failing start already shows a box.
        PlatformController::SetNotificationUi(ui);
        engine = std::make_unique<Engine::Engine>(
            Engine::EngineOptions{.paths = Engine::Paths({}, data), .virtualClock = true});
        engine->GetLog().SetEcho(false);
        host = engine->CreateNode("Host")->AddComponent<PlatformController>();
        engine->RunFrame();
        ASSERT_TRUE(host->IsReady());
    }
    void TearDown() override {
        // The engine goes first, so the host is gone before its UI is taken away and its data
        // folder deleted. The hooks are static and would otherwise carry over into the next test.
        engine.reset();
        PlatformController::SetNotificationUi(nullptr);
        PlatformController::SetAchievementSystemFactory(nullptr);
        OnlineServices::SetAchievementStorageProvider(nullptr);
        fs::remove_all(data);
    }
};

TEST_F(PlatformHost, ErrorsThePlayerMustHearOfAreShownOthersDropped) {
    struct Case {
        PlatformError error;
        bool shown;
        bool okButton;
    } cases[] = {
        {PlatformError::NoUser, false, false},
        {PlatformError::DeleteError, false, false},
        {PlatformError::StorageCreationError, true, true},
        {PlatformError::StorageOutOfStorage, true, true},
        {PlatformError::SavegameError, true, true},
        {PlatformError::SettingsCorrupted, true, true},
        {PlatformError::LoadgameError, true, true},
        {PlatformError::ControllerDisconnected, true, false},
    };
    for (const Case& c : cases) {
        ui->shown.clear();
        host->HandlePlatformError(c.error);
        // One frame runs before the count, so a box passes whether the host opens it at once or on
        // its next update.
        engine->RunFrame();
        ASSERT_EQ(ui->shown.size(), c.shown ? 1u : 0u) << ToString(c.error);
        if (!c.shown) continue;
        EXPECT_EQ(ui->shown[0].type, MessageType::Info);
        // An empty confirm text stands for a box without an OK button: for ControllerDisconnected
        // empty() must be true, for the other shown errors false.
        EXPECT_EQ(ui->shown[0].confirm.empty(), !c.okButton) << ToString(c.error);
        EXPECT_TRUE(ui->shown[0].cancel.empty());
        ui->CloseMessageBox(MessageBoxEvent::Ok);
        host->ClearPlatformMessages();
    }
    // A box without buttons closes when the controller comes back.
    host->HandlePlatformError(PlatformError::ControllerDisconnected);
    engine->RunFrame();
    EXPECT_TRUE(host->IsPlatformNotificationVisible());
    host->HandleControllerChanged();  // no controller on this platform: reported again
    EXPECT_TRUE(host->IsPlatformNotificationVisible());
}

TEST_F(PlatformHost, ASecondHostRemovesItselfAndTheFirstStays) {
    Engine::Node* second = engine->CreateNode("SecondHost");
    second->AddComponent<PlatformController>();
    // Either state will do, as a node may be gone at once or only marked for removal.
    EXPECT_TRUE(second->IsDestroyed() || second->IsDestroyRequested());
    EXPECT_EQ(PlatformController::Instance(), host);
    EXPECT_EQ(PlatformController::LoadingTimeout(), PlatformController::DefaultLoadingTimeout);
    // Empty parts add no separator of their own, so the result is not "a//b.sav".
    EXPECT_EQ(PlatformController::CombinePath(std::vector<std::string>{"a", "", "b.sav"}), "a/b.sav");
    EXPECT_EQ(PlatformController::CombinePath({}), "");
}

TEST_F(PlatformHost, TheExitPromptQuitsOnlyOnOk) {
    // The call opens the prompt and answers false; the quit is requested only when the box's
    // handler receives OK. No frame runs in between, so the box must appear within the call
    // itself.
    EXPECT_FALSE(host->QueryApplicationExit());
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].type, MessageType::Warning);
    EXPECT_EQ(ui->shown[0].title, "Quit the game?");
    // Asking again while it is open opens no second one.
    EXPECT_FALSE(host->QueryApplicationExit());
    EXPECT_EQ(ui->shown.size(), 1u);
    ui->CloseMessageBox(MessageBoxEvent::Cancel);
    EXPECT_FALSE(engine->QuitRequested());

    // After the cancel this has to open a new box: with only the old, closed one, CloseMessageBox
    // would return early and no quit would be requested.
    host->QueryApplicationExit();
    ui->CloseMessageBox(MessageBoxEvent::Ok);
    EXPECT_TRUE(engine->QuitRequested());
}

// A data folder that cannot be made (a file lies in its place): the player is told, the start counts as
// failed so the game goes on without waiting for the store, and the file in the way is left alone.
TEST(PlatformHostOnABadDataFolder, TellsThePlayerAndFailsTheStart) {
    fs::path blocker = fs::temp_directory_path() / ("brakk-platformhost-file-" + std::to_string(getpid()));
    { std::ofstream(blocker) << "mine"; }
    auto ui = std::make_shared<RecordingUi>();
    PlatformController::SetNotificationUi(ui);
    {
        Engine::Engine engine(
            Engine::EngineOptions{.paths = Engine::Paths({}, blocker / "brakk"), .virtualClock = true});
        engine.GetLog().SetEcho(false);
        auto* host = engine.CreateNode("Host")->AddComponent<PlatformController>();
        engine.RunFrame();
        EXPECT_TRUE(host->HasStartFailed());
        EXPECT_FALSE(host->IsReady());
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].type, MessageType::Info);
        EXPECT_GE(engine.GetLog().ErrorCount(), 1);
    }
    PlatformController::SetNotificationUi(nullptr);
    // Read only after the engine is gone, so that a write during its shutdown would be noticed as
    // well.
    std::ifstream in(blocker);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "mine");
    fs::remove(blocker);
}

TEST(PlatformHostWithoutEngine, LoadingTimeoutDefaults) {
    EXPECT_FALSE(PlatformController::HasInstance());
    // The number is spelled out, so a changed DefaultLoadingTimeout fails here; the second-host
    // test compares with the constant only.
    EXPECT_EQ(PlatformController::LoadingTimeout(), 6000.0f);
    EXPECT_FALSE(PlatformController::IsPlatformReady());
}

TEST(PlatformHostEvents, AfterASwitchOfUserEachEventReachesItsHandlerOnce) {
    fs::path data = fs::temp_directory_path() / ("brakk-platformevents-" + std::to_string(getpid()));
    auto storage = std::make_shared<PlainAchievementStorage>();
    // Both hooks are set before the host is created, as its achievement system must exist after
    // the first frame. The factory hands out the same object on each call, so the count survives a
    // rebuild.
    OnlineServices::SetAchievementStorageProvider([storage] { return storage; });
    auto achievements = std::make_shared<CountingAchievements>();
    PlatformController::SetAchievementSystemFactory(
        [achievements](std::shared_ptr<IAchievementStorage>, std::shared_ptr<ISavegameStorage>) {
            return achievements;
        });
    {
        Engine::Engine engine(Engine::EngineOptions{.paths = Engine::Paths({}, data), .virtualClock = true});
        engine.GetLog().SetEcho(false);
        auto* host = engine.CreateNode("Host")->AddComponent<PlatformController>();
        engine.RunFrame();
        ASSERT_TRUE(host->AchievementSystem());
        host->SwitchUser(false);
        host->SwitchUser(false);
        // One raise must give one update. Had the subscriptions from the start and both switches
        // piled up, the count would be 3. The counter is never reset, so 1 also means that neither
        // the start nor the switches updated on their own.
        host->GetPlatform()->OnlineStateChanged().Raise();
        EXPECT_EQ(achievements->updates, 1);
        EXPECT_TRUE(host->IsReady());
    }
    PlatformController::SetAchievementSystemFactory(nullptr);
    OnlineServices::SetAchievementStorageProvider(nullptr);
    fs::remove_all(data);
}

}  // namespace
