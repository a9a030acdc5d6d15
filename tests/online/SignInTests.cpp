/*
 * Plays the sign-in and achievement flow against the local service, from the client start to the
 * achievements screen. A start runs through the framework manager, which brings up the service
 * module, signs the user in unless that was declined before, and then resolves the promise it was
 * given. Requests are answered through a queue, so a test acts, runs a few frames and then looks
 * at the handlers, the stored preference and the service's player file. Failures are switched on
 * per request at the service control and have to be set before the step they should hit. The
 * service, the managers and the preference keep state between steps, which is what the tests of a
 * second start or a second run rely on.
 */
#include "OnlineFixture.h"
#include "flow/SaveGameData.h"
#include "flow/SaveGameSerializer.h"
#include "online/bridge/NativeMessageHandler.h"
#include "online/porting/Achievements.h"
#include "online/porting/MobileAchievementManager.h"
#include "online/porting/MobileFrameworkManager.h"
#include "online/services/ExpansionFileManager.h"
#include "online/services/UserManager.h"
#include "platform/OnlineServices.h"

#include <SDL.h>

#include <fstream>
#include <nlohmann/json.hpp>

using namespace Brakk;
using namespace Brakk::Platform::Commons::Vusk;
using Brakk::OnlineService::Request;
using Brakk::OnlineService::ServiceControl;
using Brakk::Platform::Promises::Nothing;
using Brakk::Vusk::UserManager;

namespace {

// Puts a framework manager into the scene and installs the services around it. The recorded lists
// grow over the whole test, so a second start adds to what the first one left.
class SignInTest : public Testing::OnlineFixture {
  protected:
    SignInTest() {
        // MobileFrameworkManager::Instance looks for this component and throws when the scenes
        // hold none.
        manager = host->GetNode().AddComponent<MobileFrameworkManager>();
        InstallOnlineServices();
    }

    // A client start as the platform makes it; records what the flow tells the game.
    std::shared_ptr<Platform::Promises::Promise<Nothing>> StartClient() {
        auto promise = Platform::Promises::Promise<Nothing>::Create();
        MobileFrameworkManager& m = MobileFrameworkManager::Instance();
        // The handlers are registered before the start, since parts of the flow can run inside
        // InitMobileServices and would otherwise be missed.
        m.Register_BlockInputAction(this, 1, [this](bool b) { blocks.push_back(b); });
        m.Register_SignInDoneHandles(this, 1, [this](bool s) { signInDone.push_back(s); });
        m.InitMobileServices(promise);
        return promise;
    }

    // Reads the file anew on each call, so it shows what the service has written by then. A
    // missing or half-written file makes the parser throw and the test fail.
    nlohmann::json PlayerFile() {
        std::ifstream in(folder / "data" / "online" / "player.json");
        return nlohmann::json::parse(in);
    }

    // The default of -1 keeps "never written" apart from the two stored values: 0 after a
    // successful sign-in, 1 when the user should not be asked at start.
    int Blocked() { return engine->GetPreferences().GetInt(MobileOnlineManager::UserBlockedSignInKey, -1); }

    MobileFrameworkManager* manager = nullptr;
    std::vector<bool> blocks;
    std::vector<bool> signInDone;
};

}  // namespace

TEST_F(SignInTest, FirstStartSignsInAndResolvesTheClientStartOnlyAtTheEnd) {
    auto promise = StartClient();
    // The call has only queued its requests; their answers come with the frames.
    EXPECT_FALSE(promise->HasFinished());
    Frames(8);
    ASSERT_TRUE(promise->HasFinished());
    // Input is blocked and released twice, once for bringing up the framework and once for the
    // sign-in. A start that skips the sign-in shows just the first pair.
    EXPECT_EQ(blocks, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(signInDone, (std::vector<bool>{true}));
    EXPECT_EQ(Blocked(), 0);
    EXPECT_TRUE(PlayerFile()["signedIn"].get<bool>());
    UserManager::Profile* user = UserManager::Instance().DefaultUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Name(), "Mara");
    EXPECT_TRUE(user->IsSignedIn());
}

// The stored 1 makes the start skip the request. The handler is still told, with false, and the
// promise resolves, so the game does not hang on a user who declined.
TEST_F(SignInTest, ADeclinedSignInIsNotAskedAgainAtStart) {
    engine->GetPreferences().SetInt(MobileOnlineManager::UserBlockedSignInKey, 1);
    auto promise = StartClient();
    Frames(8);
    ASSERT_TRUE(promise->HasFinished());
    EXPECT_EQ(signInDone, (std::vector<bool>{false}));
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
    // The default user is there while signed out, with its name.
    ASSERT_NE(UserManager::Instance().DefaultUser(), nullptr);
    EXPECT_FALSE(UserManager::Instance().DefaultUser()->IsSignedIn());
}

// A failure is stored like a refusal: the 1 written here is what keeps the next start from asking.
// The client start itself still completes.
TEST_F(SignInTest, AFailedSignInIsRememberedAndStartUpGoesOn) {
    ServiceControl::SetFailing(Request::SignIn, true);
    auto promise = StartClient();
    Frames(8);
    ASSERT_TRUE(promise->HasFinished());
    EXPECT_EQ(signInDone, (std::vector<bool>{false}));
    EXPECT_EQ(Blocked(), 1);
}

// When the module does not start, both handlers get false and no sign-in is tried, so there is no
// default user. Code that runs after such a start has to expect a null one.
TEST_F(SignInTest, ARefusedModuleStartEndsStartUpAsAFailure) {
    ServiceControl::SetFailing(Request::InitModule, true);
    std::vector<bool> initEnd;
    // Registered ahead of StartClient, so the end of the start-up cannot pass unseen.
    MobileFrameworkManager::Instance().Register_InitEndHandles(this, 1,
                                                               [&initEnd](bool s) { initEnd.push_back(s); });
    auto promise = StartClient();
    Frames(8);
    ASSERT_TRUE(promise->HasFinished());
    EXPECT_EQ(initEnd, (std::vector<bool>{false}));
    EXPECT_EQ(signInDone, (std::vector<bool>{false}));
    EXPECT_EQ(UserManager::Instance().DefaultUser(), nullptr);
}

TEST_F(SignInTest, ALaterClientStartTakesTheSignInAloneAndASignedInUserGoesOnAtOnce) {
    auto first = StartClient();
    Frames(8);
    ASSERT_TRUE(first->HasFinished());
    auto second = Platform::Promises::Promise<Nothing>::Create();
    // Calls the manager directly, because StartClient would register the handlers again. The
    // second true in the list below comes from this call alone.
    manager->InitMobileServices(second);
    EXPECT_TRUE(second->HasFinished());  // framework ready and user signed in: inside the call
    EXPECT_EQ(signInDone, (std::vector<bool>{true, true}));
}

// Feeds the user manager sign-in answers with too few texts, one entry and then no list at all.
// Both must be reported as failed and not read past their end.
TEST_F(SignInTest, AShortSignInAnswerCountsAsAFailure) {
    auto promise = StartClient();
    Frames(8);
    std::vector<bool> outcomes;
    // Added after the start has finished, so the successful sign-in is not among the outcomes.
    UserManager::Instance().UserSignIn.Add(
        this, 2, [&outcomes](UserManager::Profile*, bool s) { outcomes.push_back(s); });
    int id = UserManager::Instance().ReceiverIdentifier();
    Vusk::NativeMessageHandler::FireNativeCallback(id, 2, "", std::vector<std::string>{"local-player"},
                                                   std::nullopt);
    Vusk::NativeMessageHandler::FireNativeCallback(id, 2, "", std::nullopt, std::nullopt);
    // A fired callback is only queued; the handlers hear of it in the next frame.
    Frames(1);
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false}));
}

// The list holds the player and then groups of three: identifier, percent and the unlocked flag.
TEST_F(SignInTest, TheListReadsOnlyTrueAsUnlockedAndPercentInWholeSteps) {
    auto promise = StartClient();
    Frames(8);
    UserManager::Profile* user = UserManager::Instance().DefaultUser();
    ASSERT_NE(user, nullptr);
    int id = UserManager::Instance().ReceiverIdentifier();
    const auto& remote = MobileAchievementManager::RemoteIdentifiers();
    // The second group says "1" and must stay locked, as only the word "true" unlocks. The last
    // one names an achievement outside the table and must not disturb the groups before it.
    Vusk::NativeMessageHandler::FireNativeCallback(
        id, 5, "",
        std::vector<std::string>{"local-player", remote[0], "100", "true", remote[1], "100", "1", remote[2],
                                 "50", "false", "Unheard", "0", "false"},
        std::nullopt);
    Frames(1);
    ASSERT_NE(user->GetAchievement("Pilot"), nullptr);
    EXPECT_TRUE(user->GetAchievement("Pilot")->IsUnlocked);
    // Progress is counted in steps: 100 percent of a single step is 1, while 50 percent is half a
    // step and is cut to 0.
    EXPECT_EQ(user->GetAchievement("Pilot")->Progress, 1u);
    EXPECT_FALSE(user->GetAchievement("SecondSeason")->IsUnlocked);
    EXPECT_EQ(user->GetAchievement("FirstStrike")->Progress, 0u);  // 50 % of one step
}

// The data come with a width and a height, yet it is the bytes that decide whether the picture is
// taken.
TEST_F(SignInTest, AnAvatarThatIsNoPictureIsRefusedAndTheOldOneKept) {
    auto promise = StartClient();
    Frames(8);
    UserManager::Profile* user = UserManager::Instance().DefaultUser();
    ASSERT_NE(user, nullptr);
    std::vector<std::string> errors;
    engine->GetLog().AddSink([&errors](const Engine::LogRecord& r) {
        if (r.level == Engine::LogLevel::Error) errors.push_back(r.text);
    });
    int id = UserManager::Instance().ReceiverIdentifier();
    // Twelve bytes are far from a complete picture. That they are accepted shows that receiving an
    // avatar does not decode it.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
    Vusk::NativeMessageHandler::FireNativeCallback(id, 4, "",
                                                   std::vector<std::string>{"local-player", "2", "2"}, png);
    Frames(1);
    ASSERT_TRUE(user->Avatar().has_value());
    // The bytes are kept as they came; whoever draws the avatar has to decode them.
    EXPECT_EQ(user->Avatar()->encoded, png);
    EXPECT_TRUE(errors.empty());
    Vusk::NativeMessageHandler::FireNativeCallback(id, 4, "",
                                                   std::vector<std::string>{"local-player", "2", "2"},
                                                   std::vector<std::uint8_t>{'n', 'o', 'p', 'e'});
    Frames(1);
    // The refused data must not clear or replace what was there. The refusal is logged once.
    EXPECT_EQ(user->Avatar()->encoded, png);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Failed to create avatar texture!"), std::string::npos) << errors[0];
}

// Unlocks one achievement, then takes the services down and starts them again on the same folder,
// so the second run can know of the unlock only from the service.
TEST_F(SignInTest, AnUnlockIsSentOnceAndKeptByTheServiceAcrossRuns) {
    auto promise = StartClient();
    Frames(8);
    auto storage = MobileAchievementManager::SharedInstance();
    storage->Initialize();
    Platform::Achievements::AchievementSystem system(storage, nullptr);
    system.TriggerAchievement(Platform::Commons::AchievementShort::FirstStrike);
    system.TriggerAchievement(Platform::Commons::AchievementShort::FirstStrike);
    Frames(2);
    auto stored = PlayerFile()["achievements"];
    // Asserted first, because reading a missing key through the brackets would add an empty entry.
    ASSERT_TRUE(stored.contains("BrakkAchievement03"));
    EXPECT_TRUE(stored["BrakkAchievement03"]["unlocked"].get<bool>());
    EXPECT_EQ(stored.size(), 1u);

    // A new run: the service's list says so, as "true".
    ShutdownOnlineServices();
    // The folder is the same as before, so the service finds the player file of the first run.
    Configure();
    InstallOnlineServices();
    engine->Destroy(manager);
    Frames(1);
    // The pointer is set anew because the old component was destroyed with the first run. The
    // frame in between lets that destruction pass before the next lookup.
    manager = host->GetNode().AddComponent<MobileFrameworkManager>();
    auto again = StartClient();
    Frames(8);
    ASSERT_TRUE(again->HasFinished());
    // Asks the service for its list; the frames that follow bring the answer into the user's
    // achievements.
    MobileAchievementManager::Instance().Initialize();
    Frames(2);
    UserManager::Profile* user = UserManager::Instance().DefaultUser();
    ASSERT_NE(user->GetAchievement("FirstStrike"), nullptr);
    EXPECT_TRUE(user->GetAchievement("FirstStrike")->IsUnlocked);
    EXPECT_FALSE(user->GetAchievement("Pilot")->IsUnlocked);
}

// Runs without the fixture and its services, as writing and reading the snapshots needs neither an
// engine nor a signed-in user.
TEST(AchievementDataTest, TheSnapshotsReadBackFromTheirStreamAndOtherBytesGiveNone) {
    using Platform::Achievements::AchievementSystem;
    AchievementSystem system(MobileAchievementManager::SharedInstance(), nullptr);
    system.Load();
    system.Save();
    ASSERT_NE(system.Data(), nullptr);
    // A copy, so the entry replaced below changes the data that is written and leaves the system's
    // own as it was.
    Platform::Achievements::AchievementData data = *system.Data();
    ASSERT_EQ(data.AchievementSnapshots.size(), 11u);
    // A count of 3 is put in so that at least one known value other than a fresh one has to
    // survive the round trip.
    data.AchievementSnapshots[typeid(Platform::Achievements::HomeRunAchievement)] =
        std::make_shared<Platform::Achievements::AnAchievementSnapshot>(3);

    auto bytes = AchievementSystem::SerializeToByteArray(data);
    ASSERT_TRUE(bytes.has_value());
    auto back = AchievementSystem::DeserializeFromByteArray(*bytes);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->AchievementSnapshots.size(), 11u);
    for (const auto& [type, snapshot] : data.AchievementSnapshots) {
        // The snapshots are keyed by type. Asserting the key first gives a readable failure
        // instead of an exception from at().
        ASSERT_TRUE(back->AchievementSnapshots.count(type)) << type.name();
        EXPECT_EQ(back->AchievementSnapshots.at(type)->CurrentCount(), snapshot->CurrentCount());
    }
    EXPECT_EQ(
        back->AchievementSnapshots.at(typeid(Platform::Achievements::HomeRunAchievement))->CurrentCount(), 3);

    // No bytes, half a stream and a complete stream of another kind each give an empty result and
    // no exception.
    EXPECT_FALSE(AchievementSystem::DeserializeFromByteArray({}).has_value());
    std::vector<std::byte> cut(bytes->begin(),
                               bytes->begin() + static_cast<std::ptrdiff_t>(bytes->size() / 2));
    EXPECT_FALSE(AchievementSystem::DeserializeFromByteArray(cut).has_value());
    // These bytes are well formed but hold a savegame, so the reader has to check what it was
    // given and not just that it can be read.
    auto savegame = Game::SaveGameSerializer::SerializeToByteArray(Game::SaveGameData{});
    EXPECT_FALSE(AchievementSystem::DeserializeFromByteArray(savegame).has_value());
    // No fixture takes things down here, so the shared manager is dropped by hand and the next
    // test starts with a new one.
    MobileAchievementManager::Reset();
}

// Goes through the screen as a player does, with key events sent to its window, and ends with a
// sign-out that has to be remembered.
TEST_F(SignInTest, TheAchievementsScreenTakesItsOwnInputAndGivesTheGameItsDevicesBack) {
    auto promise = StartClient();
    Frames(8);
    MobileAchievementManager::Instance().Initialize();
    Frames(2);
    Platform::Achievements::AchievementSystem system(MobileAchievementManager::SharedInstance(), nullptr);
    system.TriggerAchievement(Platform::Commons::AchievementShort::Pilot);
    system.TriggerAchievement(Platform::Commons::AchievementShort::AllThatsWell);
    std::vector<bool> devices;
    // The switch is told false when the screen takes the input and true when it gives it back.
    MobileAchievementManager::SetInputDevicesSwitch([&devices](bool on) { devices.push_back(on); });
    MobileAchievementManager::Instance().OnAchievementButtonPressed();
    // The user is already signed in, so the button opens the screen within the call and no frame
    // is needed.
    ASSERT_TRUE(ServiceControl::IsScreenOpen());
    EXPECT_EQ(devices, (std::vector<bool>{false}));

    // The picture goes to the build folder and not to the test's own one, so it is still there to
    // look at after the run.
    auto screenPath = std::filesystem::path(BRAKK_BINARY_DIR) / "online-achievements-screen.png";
    EXPECT_TRUE(ServiceControl::RenderScreenToFile(screenPath, 1280, 720));

    // Sign out: select it with the arrow key, confirm.
    SDL_Window* window = nullptr;
    // SDL has no search by title, so the low window ids are tried in turn. An id without a window
    // gives null and is passed over.
    for (Uint32 id = 1; id < 32 && !window; ++id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w && std::string(SDL_GetWindowTitle(w)) == "Achievements") window = w;
    }
    ASSERT_NE(window, nullptr);
    for (SDL_Keycode key : {SDLK_LEFT, SDLK_RETURN}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        // A key event carries the window it was meant for, which lets the screen tell its own keys
        // from those of other windows.
        e.key.windowID = SDL_GetWindowID(window);
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    Frames(3);
    EXPECT_FALSE(ServiceControl::IsScreenOpen());
    EXPECT_EQ(devices, (std::vector<bool>{false, true}));
    // A sign-out by the user counts as declining: the next start will not ask again.
    EXPECT_EQ(Blocked(), 1);
    EXPECT_FALSE(UserManager::Instance().DefaultUser()->IsSignedIn());
    // The switch is shared by the process and refers to a local list, so it is removed before that
    // list goes away.
    MobileAchievementManager::SetInputDevicesSwitch(nullptr);
}

// The framework counts as ready only when the expansion check has ended. A check asked for in the
// meantime is turned away with a warning.
TEST_F(SignInTest, StartUpWaitsForTheExpansionCheckAndASecondCheckIsRefused) {
    // Has to be set before the first call of Instance, which starts the framework. With it off no
    // achievement manager is made, as the last check shows.
    manager->isAchievementEnable = false;
    std::vector<std::string> warnings;
    engine->GetLog().AddSink([&warnings](const Engine::LogRecord& r) {
        if (r.level == Engine::LogLevel::Warning) warnings.push_back(r.text);
    });
    // Called for its effect: the first access starts the framework and with it the expansion
    // check.
    MobileFrameworkManager::Instance();
    EXPECT_FALSE(manager->frameworkInitialised->HasFinished());  // the check's end has not come yet
    int second = 0;
    Vusk::Android::ExpansionFileManager::Instance().CheckExpansionFiles([&second] { ++second; });
    Frames(2);
    EXPECT_TRUE(manager->frameworkInitialised->HasFinished());
    // The refused caller is not queued, so its callback does not run even after the first check
    // ends. Whoever waits on it would wait in vain.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(warnings, std::vector<std::string>{"Check already running!"});
    EXPECT_EQ(manager->achievementManager, nullptr);
}

TEST(MobileFrameworkManagerTest, WithoutAManagerInTheScenesThereIsNoInstance) {
    Engine::Engine engine(Engine::EngineOptions{.virtualClock = true});
    engine.GetLog().SetEcho(false);
    EXPECT_THROW(MobileFrameworkManager::Instance(), std::runtime_error);
}

// The stored refusal holds back only the question at start. Pressing the button asks again, and
// the screen opens when the sign-in succeeds.
TEST_F(SignInTest, TheAchievementsButtonSignsInFirstAndOpensTheScreenOnlyAfterASuccess) {
    engine->GetPreferences().SetInt(MobileOnlineManager::UserBlockedSignInKey, 1);
    auto promise = StartClient();
    Frames(8);
    ASSERT_FALSE(UserManager::Instance().DefaultUser()->IsSignedIn());
    auto& achievements = MobileAchievementManager::Instance();
    ServiceControl::SetFailing(Request::SignIn, true);
    achievements.OnAchievementButtonPressed();
    Frames(4);
    EXPECT_FALSE(ServiceControl::IsScreenOpen());
    // The wish to see the screen survives the failed attempt. It is cleared when the screen opens
    // after the second, successful one.
    EXPECT_TRUE(achievements.OpenAchievementsAfterSignIn());
    EXPECT_EQ(Blocked(), 1);
    ServiceControl::SetFailing(Request::SignIn, false);
    achievements.OnAchievementButtonPressed();
    Frames(4);
    EXPECT_TRUE(ServiceControl::IsScreenOpen());
    EXPECT_FALSE(achievements.OpenAchievementsAfterSignIn());
    // The success also lifts the stored refusal, so the next start signs in by itself again.
    EXPECT_EQ(Blocked(), 0);
}

// What the start hands to the layers below goes with the shut-down: a later game of the process without
// a manager in its scenes goes on without the services instead of failing to find one.
TEST(MobileFrameworkManagerTest, AShutDownTakesTheServicesFromTheLayersBelow) {
    Engine::Engine engine(Engine::EngineOptions{.virtualClock = true});
    engine.GetLog().SetEcho(false);
    InstallOnlineServices();
    // Installing passes without a manager, since it is looked up only when the services are asked
    // for. That makes the first request the one that throws.
    EXPECT_THROW(Platform::Commons::OnlineServices::MobileServices(), std::runtime_error);
    ShutdownOnlineServices();
    // After the shut-down the same request gives null instead of throwing, so callers can test for
    // it and go on.
    EXPECT_EQ(Platform::Commons::OnlineServices::MobileServices(), nullptr);
    EXPECT_EQ(Platform::Commons::OnlineServices::AchievementStorage(), nullptr);
    EXPECT_EQ(Platform::Commons::OnlineServices::CreateAchievementSystem(nullptr, nullptr), nullptr);
}
