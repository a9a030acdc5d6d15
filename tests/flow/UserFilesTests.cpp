/*
 * Checks how the savegame and the settings are read, written, moved aside and deleted through a
 * file store over a scratch folder, without an engine. The fixture gives a failing-on-demand store
 * to a small host; the file object under test reaches the store through that host and reports its
 * errors to it. Tests put bytes into the folder, choose what fails, and then compare the reported
 * errors, the number of writes and the bytes left on disk. Promises are read straight after each
 * call, as nothing here runs in the background. The text conversion of the settings is tested on
 * its own.
 */
#include "flow/SaveGameSerializer.h"
#include "flow/SavegameFile.h"
#include "flow/SettingsFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace Brakk::Game;
using namespace Brakk::Platform::Commons;
using Brakk::Platform::Promises::Nothing;
using Brakk::Platform::Promises::Promise;
using Brakk::Platform::Promises::PromisePtr;

namespace {

// A file store that can be told to fail.
class TestStore : public FileSavegameStorage {
  public:
    using FileSavegameStorage::FileSavegameStorage;
    // Plain and Platform answer with a failed promise, holding an IOException or a
    // PlatformException. Throw leaves Read by an exception before there is any promise; for Write
    // it acts like Plain.
    enum class Failure { None, Plain, Platform, Throw };
    Failure readFailure = Failure::None;
    Failure writeFailure = Failure::None;
    // Matched as the beginning of the extension, so "sav" would also fail a write to "sav.new".
    std::string failWritesTo;  // an extension; empty fails every write
    // Counts attempts, failed ones included. Moves and deletions do not count, nor do files a test
    // puts there itself.
    int writes = 0;

    PromisePtr<ReadStream> Read(const std::string& path, const std::string& ext,
                                StorageOperationFlags flags) override {
        if (readFailure == Failure::Throw) throw Brakk::Core::IOException("cannot start");
        if (readFailure != Failure::None) return Failed<ReadStream>(readFailure);
        return FileSavegameStorage::Read(path, ext, flags);
    }
    PromisePtr<Nothing> Write(const StorageParams& p, const MemoryStream& data,
                              StorageOperationFlags flags) override {
        ++writes;
        if (writeFailure != Failure::None &&
            (failWritesTo.empty() || p.CustomExtension.starts_with(failWritesTo))) {
            return Failed<Nothing>(writeFailure);
        }
        return FileSavegameStorage::Write(p, data, flags);
    }
    // Makes Move fail before it touches a file, for the cases where a damaged file has to stay in
    // its place.
    bool failMoves = false;
    PromisePtr<Nothing> Move(const std::string& path, const std::string& ext, const std::string& newPath,
                             const std::string& newExt) override {
        if (failMoves) return Failed<Nothing>(Failure::Plain);
        return FileSavegameStorage::Move(path, ext, newPath, newExt);
    }

  private:
    template <class T>
    static PromisePtr<T> Failed(Failure failure) {
        // The promise is settled before it is returned, so callers see the failure at once.
        auto promise = Promise<T>::Create(false);
        if (failure == Failure::Platform) {
            promise->Set(PlatformException(PlatformError::StorageOutOfStorage));
        } else {
            promise->Set(Brakk::Core::IOException("disk says no"));
        }
        return promise;
    }
};

// The least a file object needs from its host. It does not own the store, and it keeps the
// reported errors in order so that tests can compare the whole list.
struct Host : IUserFileHost {
    ISavegameStorage* store = nullptr;
    // Set to false, it stands for a platform that is not available: loading and saving must then
    // leave the store alone.
    bool ready = true;
    std::vector<PlatformError> errors;
    ISavegameStorage* SavegameStorage() override { return store; }
    bool IsReady() const override { return ready; }
    void HandlePlatformError(PlatformError error) override { errors.push_back(error); }
};

struct UserFiles : ::testing::Test {
    fs::path base = fs::temp_directory_path() / ("brakk-userfiles-" + std::to_string(getpid()));
    std::unique_ptr<TestStore> store;
    Host host;
    // Each test gets a new store over an emptied folder, so failure settings and the write count
    // start afresh.
    void SetUp() override {
        fs::remove_all(base);
        store = std::make_unique<TestStore>(base.string(), "jars");
        host.store = store.get();
    }
    void TearDown() override { fs::remove_all(base); }

    // A missing file gives an empty string, so comparing with non-empty bytes also proves that the
    // file exists.
    std::string FileBytes(const std::string& name) {
        std::ifstream in(base / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Goes past the store, so it is neither counted nor made to fail, and it replaces a file of
    // the same name. It does not create the folder, which has to exist once SetUp is done.
    void PutFile(const std::string& name, const std::string& bytes) {
        std::ofstream(base / name, std::ios::binary) << bytes;
    }
};

std::string Sample(const std::string& name) {
    std::ifstream in(std::string(BRAKK_SOURCE_DIR) + "/tests/data/savegame/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adds no byte order mark; a test that wants one puts it in front.
std::string Utf16(const std::string& text) {
    return SettingsFile::ToBytes(text);
}

}  // namespace

TEST_F(UserFiles, MissingSettingsAreCreatedAndWrittenOnceAsUtf16WithoutMark) {
    // The language source is static, so the test clears it at its end; otherwise later tests would
    // get their default language from it.
    GameOptions::SetDeviceLanguageSource([] { return SystemLanguage::Indonesian; });
    SettingsFile settings(host);
    auto loaded = settings.LoadOptions();
    ASSERT_TRUE(loaded->HasFinished());
    EXPECT_EQ(loaded->Value()->LanguageCode, "in");
    EXPECT_TRUE(settings.LoadOptionsCompleted());
    EXPECT_EQ(store->writes, 1);
    std::string bytes = FileBytes("BrakkSettings.json");
    // Each character is followed by its zero byte, so the low byte comes first and no mark
    // precedes the text. The length is given because the literal contains zero bytes and would
    // otherwise end after the first character.
    EXPECT_EQ(bytes.substr(0, 4), std::string("{\0\"\0", 4));
    // Compares the whole text, which fixes the order of the keys and the way numbers are written,
    // such as 0.6 for a float.
    EXPECT_EQ(SettingsFile::FromBytes(bytes),
              "{\"AutoTrickCam\":true,\"LockControls\":false,\"TutorialLevel\":1,\"PreferredInput\":0,"
              "\"MasterVolume\":0.6,\"EffectsVolume\":1,\"MusicVolume\":0.75,\"MasterMute\":false,"
              "\"EffectsMute\":false,\"MusicMute\":false,\"ShowFPS\":false,\"AllowHUDScaling\":true,"
              "\"HUDScalePreset\":0,\"LanguageCode\":\"in\"}");
    EXPECT_EQ(GameOptions::FromJson(SettingsFile::FromBytes(bytes)).ToJson(), loaded->Value()->ToJson());
    GameOptions::SetDeviceLanguageSource([] { return SystemLanguage::Portuguese; });
    // A device language the game does not take over gives "en".
    EXPECT_EQ(GameOptions().LanguageCode, "en");
    GameOptions::SetDeviceLanguageSource({});
}

TEST_F(UserFiles, SettingsValuesAreClampedOrReadThroughTheirGetters) {
    // Starts with the mark for low byte first, which the reader has to skip. The values are out of
    // range, of the wrong type or unknown, but the JSON itself is valid, so nothing is reported or
    // moved aside.
    PutFile("BrakkSettings.json",
            "\xff\xfe" +
                Utf16("{\"MasterVolume\":1.5,\"MusicVolume\":-0.2,\"HUDScalePreset\":7,\"PreferredInput\":9,"
                      "\"ShowFPS\":true,\"LanguageCode\":\"HI\",\"TutorialLevel\":\"x\",\"Unknown\":1}"));
    SettingsFile settings(host);
    auto options = settings.LoadOptions()->Value();
    EXPECT_EQ(options->MasterVolume, 1.0f);
    EXPECT_EQ(options->MusicVolume, 0.0f);
    EXPECT_EQ(options->EffectsVolume, 1.0f);  // missing: the default
    // Volumes are clamped while loading, but the preset keeps its raw 7 and only the getter turns
    // it into Default. The input device works the same way: 9 is read as None.
    EXPECT_EQ(options->HUDScalePreset, 7);
    EXPECT_EQ(options->GetHUDScalePreset(), HUDPreset::Default);
    EXPECT_EQ(options->GetPreferredInput(), InputDevice::None);
    EXPECT_TRUE(options->ShowFPS);
    // Loading the file leaves the language code as it stands.
    EXPECT_EQ(options->LanguageCode, "HI");
    // A text where a number belongs counts as missing and gives the default.
    EXPECT_EQ(options->TutorialLevel, 1);
    // Corrected values are not written back by loading.
    EXPECT_EQ(store->writes, 0);
}

TEST_F(UserFiles, InvalidSettingsTextIsReportedKeptAsideAndReplacedByDefaults) {
    // Cut off in the middle of a value, so the text as a whole cannot be parsed.
    const std::string damaged = Utf16("{\"ShowFPS\":tru");
    PutFile("BrakkSettings.json", damaged);
    SettingsFile settings(host);
    auto options = settings.LoadOptions()->Value();
    EXPECT_FALSE(options->ShowFPS);
    EXPECT_EQ(host.errors, std::vector<PlatformError>{PlatformError::SettingsCorrupted});
    EXPECT_EQ(FileBytes("BrakkSettings.json.damaged-1"), damaged);
    // The one write is that of the defaults; moving the damaged file aside is not a write.
    EXPECT_EQ(store->writes, 1);
    EXPECT_EQ(SettingsFile::FromBytes(FileBytes("BrakkSettings.json")), options->ToJson());

    // When it cannot be moved aside it stays as it is, and the defaults are not written over it.
    host.errors.clear();
    PutFile("BrakkSettings.json", damaged);
    store->failMoves = true;
    // A new object, as being held back is a state of the object that loaded the file.
    SettingsFile kept(host);
    ASSERT_TRUE(kept.LoadOptions()->Value());
    EXPECT_EQ(host.errors, std::vector<PlatformError>{PlatformError::SettingsCorrupted});
    EXPECT_TRUE(kept.IsHeldBack());
    // Still the write from the first half.
    EXPECT_EQ(store->writes, 1);
    EXPECT_EQ(FileBytes("BrakkSettings.json"), damaged);
}

TEST_F(UserFiles, UnreadableSettingsAreReportedAndMovedAsideForTheDefaults) {
    PutFile("BrakkSettings.json", "precious");
    // Takes the first free name, so the unreadable file has to go to damaged-2.
    PutFile("BrakkSettings.json.damaged-1", "earlier");
    // Only the read fails; the move still works, which is why the defaults may be written
    // afterwards.
    store->readFailure = TestStore::Failure::Plain;
    SettingsFile settings(host);
    auto options = settings.LoadOptions()->Value();
    ASSERT_TRUE(options);
    EXPECT_EQ(host.errors, std::vector<PlatformError>{PlatformError::SettingsCorrupted});
    EXPECT_FALSE(settings.IsHeldBack());
    // Moved whole under the next free name; the earlier one is untouched, and the defaults are written.
    EXPECT_EQ(FileBytes("BrakkSettings.json.damaged-1"), "earlier");
    EXPECT_EQ(FileBytes("BrakkSettings.json.damaged-2"), "precious");
    EXPECT_EQ(SettingsFile::FromBytes(FileBytes("BrakkSettings.json")), options->ToJson());
}

TEST_F(UserFiles, UnreadableSettingsThatCannotBeMovedAreKept) {
    PutFile("BrakkSettings.json", "precious");
    store->readFailure = TestStore::Failure::Plain;
    store->failMoves = true;
    SettingsFile settings(host);
    auto options = settings.LoadOptions()->Value();
    ASSERT_TRUE(options);
    EXPECT_EQ(host.errors, std::vector<PlatformError>{PlatformError::SettingsCorrupted});
    EXPECT_TRUE(settings.IsHeldBack());
    // While held back, saving does not even reach the store, so the count stays at 0 and the file
    // keeps its bytes.
    settings.SaveOptions(options.get());
    EXPECT_EQ(store->writes, 0);
    EXPECT_EQ(FileBytes("BrakkSettings.json"), "precious");
    // Deleting it on purpose (a reset) lets the settings be written again.
    settings.DeleteOptions();
    settings.SaveOptions(options.get());
    EXPECT_EQ(store->writes, 1);
}

TEST_F(UserFiles, TheStoreMovesAFileWholeAndNeverOverAnother) {
    PutFile("a.sav", "first");
    PutFile("b.sav", "second");
    // The target exists, so the move is refused and both files stay as they were. Keeping damaged
    // files under names of their own relies on this.
    EXPECT_TRUE(store->Move("a", "sav", "b", "sav")->Error());
    EXPECT_EQ(FileBytes("a.sav"), "first");
    EXPECT_EQ(FileBytes("b.sav"), "second");
    // A missing source is an error too, not a move of nothing.
    EXPECT_TRUE(store->Move("missing", "sav", "c", "sav")->Error());
    EXPECT_FALSE(store->Move("a", "sav", "c", "sav")->Error());
    EXPECT_FALSE(store->Exists("a", "sav"));
    EXPECT_EQ(FileBytes("c.sav"), "first");
}

// The callback runs only after a successful write. An ordinary exception is reported as
// SettingsCorrupted, while a platform exception passes on its own error.
TEST_F(UserFiles, FailedSettingsWritesAreReported) {
    store->writeFailure = TestStore::Failure::Plain;
    SettingsFile settings(host);
    bool saved = false;
    GameOptions options;
    settings.SaveOptions(&options, [&] { saved = true; });
    store->writeFailure = TestStore::Failure::Platform;
    settings.SaveOptions(&options, [&] { saved = true; });
    EXPECT_FALSE(saved);
    EXPECT_EQ(host.errors, (std::vector<PlatformError>{PlatformError::SettingsCorrupted,
                                                       PlatformError::StorageOutOfStorage}));
    // Without a ready host neither call does anything: the count stays at the two failed attempts
    // above.
    host.ready = false;
    settings.SaveOptions(&options);
    settings.DeleteOptions();
    EXPECT_EQ(store->writes, 2);
}

TEST(SettingsText, Utf16RoundTripsAndHonoursMarks) {
    std::string text = "Zo\xc3\xab \xf0\x9f\x98\x80 \xd8\xb9";  // Latin, an emoji (two units), Arabic
    std::string bytes = SettingsFile::ToBytes(text);
    EXPECT_EQ(bytes.size(), 2u * 8);
    EXPECT_EQ(SettingsFile::FromBytes(bytes), text);
    // The mark says high byte first, so 00 41 is read as "A".
    EXPECT_EQ(SettingsFile::FromBytes(std::string("\xfe\xff\x00\x41", 4)), "A");
    // With the UTF-8 mark the rest is taken as UTF-8 and not as pairs of bytes.
    EXPECT_EQ(SettingsFile::FromBytes("\xef\xbb\xbf{}"), "{}");
    // Read low byte first: 00 D8 is half of a surrogate pair without its partner, 41 00 is "A",
    // and 42 is left without a second byte. Both broken pieces become the replacement character.
    // The expected literal is split because the A would otherwise be read as another digit of the
    // escape before it.
    EXPECT_EQ(SettingsFile::FromBytes(std::string("\x00\xd8\x41\x00\x42", 5)),
              "\xef\xbf\xbd"
              "A\xef\xbf\xbd");
}

TEST_F(UserFiles, SavegamesRoundTripThroughTheStore) {
    SavegameFile file(host);
    // With no file there is no promise at all, so callers have to check the pointer before they
    // ask for a value.
    EXPECT_EQ(file.LoadSaveGame(), nullptr);  // no file yet
    EXPECT_FALSE(file.DoesSaveGameExist());
    SaveGameData data;
    PlayedLevelStats stats("level_pie");
    stats.SetMaxCoinsAchieved(3);
    stats.SetLastPlayedTime(LocalNow());
    data.SetPlayedLevelData(stats);
    bool saved = false;
    EXPECT_TRUE(file.SaveSaveGame(data, [&] { saved = true; }));
    EXPECT_TRUE(saved);
    EXPECT_EQ(data.LastPlayedLevelName, "level_pie");
    auto loaded = file.LoadSaveGame();
    ASSERT_TRUE(loaded && loaded->HasFinished() && loaded->Value());
    // Compares the whole record, including the time of the last play, so nothing may be lost or
    // rounded on the way through the file.
    EXPECT_EQ(*loaded->Value(), data);

    host.ready = false;
    // A host that is not ready makes saving return false and loading return null, and the store
    // sees no further write.
    EXPECT_FALSE(file.SaveSaveGame(data));
    EXPECT_EQ(file.LoadSaveGame(), nullptr);
    EXPECT_EQ(store->writes, 1);
}

// Here too a platform exception keeps its own error, while any other failure of a write becomes
// SavegameError.
TEST_F(UserFiles, FailedSavegameWritesReturnFalseAndAreReported) {
    SavegameFile file(host);
    SaveGameData data;
    store->writeFailure = TestStore::Failure::Plain;
    EXPECT_FALSE(file.SaveSaveGame(data));
    store->writeFailure = TestStore::Failure::Platform;
    EXPECT_FALSE(file.SaveSaveGame(data));
    EXPECT_EQ(host.errors,
              (std::vector<PlatformError>{PlatformError::SavegameError, PlatformError::StorageOutOfStorage}));
}

TEST_F(UserFiles, UndecodableSavegamesAreMovedAsideBeforeTheyAreReplaced) {
    SavegameFile file(host);
    std::string played = Sample("savegame-played.sav");
    // Three ways to be undecodable: a file with the wrong root, one cut off after 700 bytes, and
    // an empty one.
    std::vector<std::string> bad{Sample("savegame-wrong-root.sav"), played.substr(0, 700), ""};
    for (std::size_t n = 0; n < bad.size(); ++n) {
        PutFile("savegame.sav", bad[n]);
        auto loaded = file.LoadSaveGame();
        ASSERT_TRUE(loaded && loaded->HasFinished());
        // The file could be read but not decoded, so the promise has no record. A failed read
        // gives a default record instead.
        EXPECT_EQ(loaded->Value(), nullptr);
        // Each under a name of its own, never over an earlier one.
        EXPECT_EQ(FileBytes("savegame.sav.damaged-" + std::to_string(n + 1)), bad[n]);
        SaveGameData fresh;
        EXPECT_TRUE(file.SaveSaveGame(fresh));
    }
    EXPECT_EQ(store->writes, 3);  // the new savegames only: nothing is copied
    // The player is told each time that a new game begins.
    EXPECT_EQ(host.errors, std::vector<PlatformError>(bad.size(), PlatformError::LoadgameError));
}

TEST_F(UserFiles, ASavegameThatCannotBeMovedAsideIsKept) {
    SavegameFile file(host);
    std::string truncated = Sample("savegame-played.sav").substr(0, 1379);
    PutFile("savegame.sav", truncated);
    // The file must neither be moved nor replaced, so saving has to fail until it is deleted.
    store->failMoves = true;
    EXPECT_EQ(file.LoadSaveGame()->Value(), nullptr);
    EXPECT_TRUE(file.IsHeldBack("savegame"));
    SaveGameData fresh;
    EXPECT_FALSE(file.SaveSaveGame(fresh));
    EXPECT_EQ(FileBytes("savegame.sav"), truncated);
}

TEST_F(UserFiles, UnreadableSavegamesAreReportedMovedAsideAndGiveADefaultRecord) {
    using Failure = TestStore::Failure;
    struct Case {
        Failure failure;
        PlatformError reported;
    };
    // The first name is already in use, so the three cases end up at damaged-2, damaged-3 and
    // damaged-4.
    PutFile("savegame.sav.damaged-1", "earlier");
    int aside = 1;
    for (Case c : {Case{Failure::Plain, PlatformError::LoadgameError},
                   Case{Failure::Platform, PlatformError::StorageOutOfStorage},
                   Case{Failure::Throw, PlatformError::LoadgameError}}) {
        host.errors.clear();
        // Each case gets a new object, so no state from the case before can carry over.
        SavegameFile file(host);
        std::string precious = "precious " + std::to_string(aside);
        PutFile("savegame.sav", precious);
        store->readFailure = c.failure;
        auto loaded = file.LoadSaveGame();
        ASSERT_TRUE(loaded && loaded->HasFinished());  // an exception while starting counts as a failed read
        // Unlike an undecodable file, an unreadable one gives a record, with no level stats in it.
        ASSERT_TRUE(loaded->Value());
        EXPECT_EQ(loaded->Value()->LevelStatsCount(), 0);
        EXPECT_EQ(host.errors, std::vector<PlatformError>{c.reported});
        // Raised before the check, as `aside` still holds the last number in use.
        ++aside;
        EXPECT_EQ(FileBytes("savegame.sav.damaged-" + std::to_string(aside)), precious);
        EXPECT_FALSE(file.IsHeldBack("savegame"));
        store->readFailure = Failure::None;
        SaveGameData fresh;
        EXPECT_TRUE(file.SaveSaveGame(fresh));
    }
    EXPECT_EQ(FileBytes("savegame.sav.damaged-1"), "earlier");
}

TEST_F(UserFiles, UnreadableSavegamesThatCannotBeMovedAreKeptUntilDeleted) {
    SavegameFile file(host);
    PutFile("savegame.sav", "precious");
    store->readFailure = TestStore::Failure::Plain;
    store->failMoves = true;
    // The read failure is left on to the end of the test; saving does not depend on it.
    ASSERT_TRUE(file.LoadSaveGame()->Value());
    EXPECT_EQ(host.errors, std::vector<PlatformError>{PlatformError::LoadgameError});
    SaveGameData fresh;
    EXPECT_FALSE(file.SaveSaveGame(fresh));
    EXPECT_EQ(FileBytes("savegame.sav"), "precious");
    // A reset deletes the file on purpose; then saving works again.
    bool deleted = false;
    // Deleting also ends the holding back, so the same object can save again although moves still
    // fail.
    file.DeleteSaveGame([&] { deleted = true; });
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(file.SaveSaveGame(fresh));
}
