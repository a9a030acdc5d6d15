/*
 * Drives the cloud save manager against the local online service, from staging a slot's metadata
 * and data through saving to reading them back. The fixture signs the default user in and
 * initialises the cloud, and tests then run the manager's routines on a host, advancing frames
 * until the answers arrive. Other tests inject native messages by hand, to show that a malformed
 * one ends its request with an error and that one for another slot leaves it waiting. The last
 * test switches on one service failure at a time and counts the answers. The managers are
 * singletons and the failure switches static, so state set on them is not tied to one test object.
 */
#include "OnlineFixture.h"
#include "online/bridge/NativeMessageHandler.h"
#include "online/porting/MobileAchievementManager.h"
#include "online/services/CloudSaveManager.h"
#include "online/services/ExpansionFileManager.h"
#include "online/services/UserManager.h"

#include "online/native/NativeApi.h"

#include <SDL.h>

using namespace Brakk;
using Brakk::OnlineService::Request;
using Brakk::OnlineService::ServiceControl;
using Brakk::Vusk::CloudSaveManager;
using Brakk::Vusk::UserManager;
using Result = CloudSaveManager::Result;
using Code = CloudSaveManager::ResultCode;
using Bytes = CloudSaveManager::Bytes;

namespace {

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The inflated text of a block, straight through zlib.
std::string Inflate(const Bytes& block) {
    // A block that cannot be decompressed becomes a marker text, so a comparison fails with
    // something readable instead of reading an empty optional.
    auto out = CloudSaveManager::Decompress(block);
    return out ? std::string(out->begin(), out->end()) : "<not gzip>";
}

class CloudTest : public Testing::OnlineFixture {
  protected:
    // The order matters: the framework and user manager come up before the sign-in, and the
    // sign-in before the cloud. The frame after each step gives its answer a chance to arrive
    // before the next one starts.
    CloudTest() {
        Vusk::Framework::Init();
        auto map = Platform::Commons::Vusk::MobileAchievementManager::Instance().GenerateAchievementMap();
        UserManager::Instance().Init({}, map);
        Frames(1);
        UserManager::Instance().DefaultUser()->SignIn();
        Frames(1);
        // The callback only stores the result. It stays empty until an answer comes, so a test can
        // tell a failed initialisation from one never answered.
        host->StartRoutine(Cloud().InitAsync(1, [this](Result r) { initResult = r; }));
        Frames(1);
    }
    static CloudSaveManager& Cloud() { return CloudSaveManager::Instance(); }
    // Runs a routine on the host until it ends.
    void Run(Engine::Routine routine) {
        // Callers pass callbacks that write to their own locals and read them right after this
        // returns, so the routine has to be finished by then. After 20 frames the wait is given up
        // and reported as a failure.
        Engine::RoutineHandle handle = host->StartRoutine(std::move(routine));
        for (int i = 0; i < 20 && handle.IsRunning(); ++i) Frames(1);
        EXPECT_FALSE(handle.IsRunning());
    }
    std::optional<Result> initResult;
};

}  // namespace

TEST_F(CloudTest, ASavedSlotComesBackWholeAndStaysOnDisk) {
    ASSERT_TRUE(initResult && initResult->IsSuccess());
    EXPECT_FALSE(Cloud().SlotExists(0));
    CloudSaveManager::MetaData meta = {
        {"LAST_LEVEL_PLAYED", "Sofa"}, {"COINS_GET", "5"}, {"LAST_MODIFY", "today"}};
    Bytes payload(3 * 1024 * 1024);  // more than one inflation chunk
    // Gives neighbouring bytes different values, starting 0, 247, 238, 230 (for i = 1, 7919 >> 5
    // is 247; for i = 2, 494 is cut to 238). A chunk lost, repeated or shifted while inflating
    // would therefore show in the comparison.
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>((i * 7919) >> 5);
    // Setting metadata and data only stages them; the slot exists once SaveSlotAsync has
    // succeeded.
    EXPECT_TRUE(Cloud().SetSlotMetaData(0, meta));
    EXPECT_TRUE(Cloud().SetSlotData(0, payload));
    std::optional<Result> saved;
    Run(Cloud().SaveSlotAsync(0, [&saved](Result r, int) { saved = r; }));
    ASSERT_TRUE(saved && saved->IsSuccess());
    EXPECT_TRUE(Cloud().SlotExists(0));
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "online" / "cloud-slot-0.bin"));

    std::optional<CloudSaveManager::MetaData> readMeta;
    Run(Cloud().GetSlotMetaDataAsync(0,
                                     [&readMeta](Result r, int, std::optional<CloudSaveManager::MetaData> m) {
                                         EXPECT_TRUE(r.IsSuccess());
                                         readMeta = std::move(m);
                                     }));
    EXPECT_EQ(readMeta, meta);
    std::optional<Bytes> readData;
    Run(Cloud().GetSlotDataAsync(
        0, [&readData](Result, int, std::optional<Bytes> d) { readData = std::move(d); }));
    ASSERT_TRUE(readData);
    EXPECT_EQ(*readData, payload);
}

TEST_F(CloudTest, TheMetadataBlockIsKeyEqualsValueLines) {
    EXPECT_EQ(Inflate(CloudSaveManager::Compress(BytesOf("LAST_LEVEL_PLAYED=x\nCOINS_GET=5\n"))),
              "LAST_LEVEL_PLAYED=x\nCOINS_GET=5\n");
    struct Case {
        std::string text;
        std::optional<CloudSaveManager::MetaData> expected;
    };
    // Empty text is a valid block with no entries, not an error. In A=1=2 whatever follows the
    // second equals sign is dropped. One line without an equals sign, or one repeated key, rejects
    // the whole block, including the good A=1 before it.
    const std::vector<Case> cases = {
        {"", CloudSaveManager::MetaData{}},
        {"A=1\n\nB=2\n", CloudSaveManager::MetaData{{"A", "1"}, {"B", "2"}}},  // a blank line is no entry
        {"A=1=2\n", CloudSaveManager::MetaData{{"A", "1"}}},
        {"A=1\nno equals sign\n", std::nullopt},
        {"A=1\nA=2\n", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CloudSaveManager::ParseMetaData(CloudSaveManager::Compress(BytesOf(c.text))), c.expected)
            << c.text;
}

TEST_F(CloudTest, AnInvalidCharacterRefusesTheWholeBlock) {
    // Equals signs and line breaks are the format's own separators. Stored as B=x=y, this value
    // would read back as just x, so it is refused up front, and the valid A entry goes with it.
    EXPECT_FALSE(Cloud().SetSlotMetaData(0, CloudSaveManager::MetaData{{"A", "1"}, {"B", "x=y"}}));
    EXPECT_FALSE(Cloud().SetSlotMetaData(0, CloudSaveManager::MetaData{{"A\n", "1"}}));
    EXPECT_FALSE(Cloud().SetSlotMetaData(-1, CloudSaveManager::MetaData{}));
    EXPECT_FALSE(Cloud().SetSlotData(0, std::nullopt));
    // Nothing was staged: a save keeps the slot empty of metadata.
    Run(Cloud().SaveSlotAsync(0, nullptr));
    std::optional<CloudSaveManager::MetaData> readMeta;
    Run(Cloud().GetSlotMetaDataAsync(
        0,
        [&readMeta](Result, int, std::optional<CloudSaveManager::MetaData> m) { readMeta = std::move(m); }));
    EXPECT_EQ(readMeta, std::nullopt);
}

TEST_F(CloudTest, MalformedAnswersEndTheirRequestAsUnknownErrors) {
    // A block that inflates past the limit: 17 MiB of zeros.
    Bytes zeros(17u * 1024u * 1024u, 0);
    // The zeros compress to a small block, so the size of the input gives no warning; the limit
    // has to apply to the inflated output. The 3 MiB payload of the first test stays below it.
    Bytes bomb = CloudSaveManager::Compress(zeros);
    EXPECT_EQ(CloudSaveManager::Decompress(bomb), std::nullopt);
    int id = Cloud().MessageReceiverId();
    using Args = std::vector<std::string>;
    struct Case {
        std::string name;
        // Arguments and data are optional so that a message lacking them differs from one carrying
        // them empty.
        Vusk::NativeArguments arguments;
        Vusk::NativeData data;
    };
    // A well-formed answer has four arguments, with the result code first and the slot last. Each
    // case spoils one thing, and the code stays 0 where the fault lies elsewhere, so the error
    // must come from checking the message.
    const std::vector<Case> cases = {
        {"no arguments", std::nullopt, std::nullopt},
        {"a code that is no number", Args{"zero", "0", "", "0"}, BytesOf("x")},
        {"no slot", Args{"0", "0", ""}, CloudSaveManager::Compress(BytesOf("x"))},
        {"not gzip", Args{"0", "0", "", "0"}, BytesOf("plain bytes")},
        {"too large", Args{"0", "0", "", "0"}, bomb},
        {"success without data", Args{"0", "0", "", "0"}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<Result> result;
        int answers = 0;
        Engine::RoutineHandle handle =
            host->StartRoutine(Cloud().GetSlotDataAsync(0, [&](Result r, int, std::optional<Bytes>) {
                result = r;
                ++answers;
            }));
        // The real request's answer is held back: the test's message comes first.
        Vusk::NativeMessageHandler::FireNativeCallback(id, 6, "", c.arguments, c.data);
        // Processing hands the queued message to the manager, and the single frame lets the
        // waiting routine resume and call back.
        Vusk::NativeMessageHandler::ProcessMessages();
        engine->RunFrame();
        EXPECT_FALSE(handle.IsRunning()) << c.name;
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->ResultCode, Code::UNKNOWN_ERROR) << c.name;
        EXPECT_EQ(answers, 1) << c.name;
        Frames(1);  // the service's own answer finds nobody waiting
    }
}

TEST_F(CloudTest, ASlotRequestWaitsForItsOwnSlotAndARefusedOneAnswersAtOnce) {
    std::optional<int> answeredSlot;
    Engine::RoutineHandle handle = host->StartRoutine(
        Cloud().GetSlotDataAsync(0, [&](Result, int slot, std::optional<Bytes>) { answeredSlot = slot; }));
    // The last argument names slot 1 while the request waits for slot 0, so this message must not
    // end it. The service's own answer for slot 0 does, in the frames below.
    Vusk::NativeMessageHandler::FireNativeCallback(Cloud().MessageReceiverId(), 6, "",
                                                   std::vector<std::string>{"1", "0", "", "1"}, std::nullopt);
    Vusk::NativeMessageHandler::ProcessMessages();
    EXPECT_TRUE(handle.IsRunning());
    Frames(2);
    EXPECT_EQ(answeredSlot, 0);

    std::optional<Result> init;
    Engine::RoutineHandle refused = host->StartRoutine(Cloud().InitAsync(0, [&init](Result r) { init = r; }));
    // No frame has run since the start, so the refusal has to be delivered within StartRoutine
    // itself.
    EXPECT_FALSE(refused.IsRunning());
    ASSERT_TRUE(init);
    EXPECT_EQ(init->ResultCode, Code::UNKNOWN_ERROR);
}

// Every request of the service, made once through the game's side, with one of them failing in turn:
// each is answered exactly once.
TEST_F(CloudTest, WithEachRequestFailingInTurnEveryRequestGetsExactlyOneAnswer) {
    auto& users = UserManager::Instance();
    auto& expansion = Vusk::Android::ExpansionFileManager::Instance();
    expansion.Init(false, -1, -1);
    std::map<std::string, int> answers;
    // Makes a handler that takes whatever arguments an event passes and adds one under the given
    // name, so events with different signatures share it.
    auto count = [&answers](const char* name) { return [&answers, name](auto&&...) { ++answers[name]; }; };
    users.UserSignIn.Add(this, 1, count("signIn"));
    users.AchievementsReceived.Add(this, 1, count("achievements"));
    users.AchievementsUIClosed.Add(this, 1, count("screen"));
    users.InitFinished.Add(this, 1, count("userInit"));
    Cloud().InitFinished.Add(this, 1, count("cloudInit"));
    Cloud().AccountStatusReceived.Add(this, 1, count("account"));
    Cloud().RefreshFinished.Add(this, 1, count("refresh"));
    Cloud().SlotSaved.Add(this, 1, count("save"));
    Cloud().SlotMetaDataReceived.Add(this, 1, count("meta"));
    Cloud().SlotDataReceived.Add(this, 1, count("data"));
    UserManager::Profile* user = users.DefaultUser();
    ASSERT_NE(user, nullptr);

    for (int r = 0; r < OnlineService::RequestCount; ++r) {
        auto request = static_cast<Request>(r);
        SCOPED_TRACE(r);
        ServiceControl::SetFailing(request, true);
        // Counts start at zero for each failing request, so answers from the previous pass cannot
        // hide a missing one.
        answers.clear();
        int checks = 0;
        expansion.CheckExpansionFiles([&checks] { ++checks; });
        user->SignIn();
        user->UpdateAchievement("Pilot", 0);  // no answer expected, and none counted
        user->ShowAchievementUI();
        // Ask the service directly for the list, so that the profile's cached one does not answer instead.
        ::UserManager_requestAchievements(user->Identifier().c_str());
        Cloud().Init(1);
        Cloud().GetAccountStatus();
        Cloud().Refresh();
        // When the metadata is refused, && skips staging the data. The save below is still
        // requested and must still be answered.
        bool staged = Cloud().SetSlotMetaData(0, CloudSaveManager::MetaData{{"A", "1"}}) &&
                      Cloud().SetSlotData(0, BytesOf("save"));
        Cloud().SaveSlot(0);
        // This query returns its result directly instead of raising an event, so its failure can
        // only show as false.
        bool exists = Cloud().SlotExists(0);
        Cloud().GetSlotMetaData(0);
        Cloud().GetSlotData(0);
        Frames(3);
        // The screen, when it opened, is closed by the player.
        if (ServiceControl::IsScreenOpen()) {
            // The key event must carry the id of the achievements window. Ids 1 to 63 are tried
            // and matched by title, and those without a window give null and are skipped.
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            for (Uint32 id = 1; id < 64; ++id) {
                SDL_Window* w = SDL_GetWindowFromID(id);
                if (w && std::string(SDL_GetWindowTitle(w)) == "Achievements") e.key.windowID = id;
            }
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
            Frames(3);
        }
        EXPECT_EQ(checks, 1);
        // Looking up a name that was never answered yields 0, so a missing answer fails here just
        // as a double one does.
        for (const char* name :
             {"signIn", "achievements", "screen", "cloudInit", "account", "refresh", "save", "meta", "data"})
            EXPECT_EQ(answers[name], 1) << name;
        // The user manager is not initialised again inside the loop, so its event must stay
        // silent.
        EXPECT_EQ(answers["userInit"], 0);
        if (request == Request::SetMetaData || request == Request::SetSaveData) {
            EXPECT_FALSE(staged);
        }
        if (request == Request::SlotExists) {
            EXPECT_FALSE(exists);
        }
        // Switched off before the next pass, so that only one request fails at a time.
        ServiceControl::SetFailing(request, false);
    }
}
