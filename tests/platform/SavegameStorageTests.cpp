/*
 * Checks the savegame stores against real files in a temporary folder: naming, reading, writing,
 * deleting, listing and what survives a failed or killed write. The plain file store settles its
 * promises within the call, so results are read at once; the slow store needs game time, which a
 * stepped application hands out frame by frame. Tests that could damage or restrict the process
 * itself run the writer in a forked child and judge it by its exit status or by the file it
 * leaves.
 */
#include "platform/AndroidPlatform.h"
#include "platform/PlatformTypes.h"
#include "platform/SavegameStorage.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace Brakk::Platform::Commons;
using Brakk::Platform::Promises::IPromise;
using Brakk::Platform::Promises::Nothing;

namespace {
// The process id in the folder name keeps test runs going on side by side apart. SetUp clears what
// an earlier run may have left and points the store at a subfolder whose parent does not exist
// yet, so the store has to create both levels.
struct StoreFixture : ::testing::Test {
    fs::path base = fs::temp_directory_path() / ("brakk-store-" + std::to_string(getpid()));
    std::unique_ptr<FileSavegameStorage> store;
    void SetUp() override {
        fs::remove_all(base);
        store = std::make_unique<FileSavegameStorage>((base / "sub").string(), "jars");
    }
    void TearDown() override { fs::remove_all(base); }
    fs::path B() const { return base / "sub"; }

    // True when the promise carries no error. This relies on the store having finished by the time
    // Write returns.
    bool Write(const std::string& name, const std::string& ext, const std::string& content) {
        MemoryStream data(content);
        data.seekg(2);  // the whole content is written whatever the position
        return store->Write(StorageParams{name, ext}, data, StorageOperationFlags::DisableCorruptMsg)
                   ->Error() == nullptr;
    }
    std::string ReadBack(const std::string& name, const std::string& ext) {
        auto stream = store->Read(name, ext, StorageOperationFlags::None)->Value();
        std::ostringstream text;
        text << stream->rdbuf();
        return text.str();
    }
};

// Reads the file past the store, so a check does not depend on the code under test. A missing file
// reads as empty text.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST_F(StoreFixture, CreatesItsFolderAndAddressesNamesByTheRule) {
    EXPECT_TRUE(fs::is_directory(B()));
    struct Case {
        std::string path, extension;
        fs::path expected;
    };
    // With an explicit extension it is appended even if the name already ends in it: "save.sav"
    // becomes "save.sav.sav". Without one the default is added unless the name already ends in
    // those letters, so "extra.xjars" stays as it is; the comparison is case-sensitive, hence
    // "extra.JARS.jars". An absolute path inside the folder is accepted too.
    std::vector<Case> cases = {
        {"savegame", "sav", B() / "savegame.sav"},
        {"extra", "", B() / "extra.jars"},
        {"extra.jars", "", B() / "extra.jars"},
        {"extra.xjars", "", B() / "extra.xjars"},
        {"extra.JARS", "", B() / "extra.JARS.jars"},
        {"save.sav", "sav", B() / "save.sav.sav"},
        {(B() / "inner").string(), "", B() / "inner.jars"},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(Write(c.path, c.extension, "x")) << c.path;
        EXPECT_TRUE(fs::is_regular_file(c.expected)) << c.path << " -> " << c.expected;
        EXPECT_TRUE(store->Exists(c.path, c.extension));
        // Two cases expect the same extra.jars; without the removal the second could pass on the
        // file of the first.
        fs::remove(c.expected);
    }
    ASSERT_TRUE(Write("savegame", "sav", "x"));
    // The name already holds the extension, so the store looks for savegame.sav.sav, which does
    // not exist.
    EXPECT_FALSE(store->Exists("savegame.sav", "sav"));
}

TEST_F(StoreFixture, ReadWriteDeleteReportThroughPromises) {
    auto missing = store->Read("nothing", "sav", StorageOperationFlags::None);
    bool thenRan = false, errorRan = false;
    // Both callbacks are added after the read has failed: the error one must still run, the
    // success one must stay silent.
    missing->Then([&](auto&) { thenRan = true; });
    missing->OnError([&](auto& p) { errorRan = p.Error()->TypeName() == "IOException"; });
    EXPECT_FALSE(thenRan);
    EXPECT_TRUE(errorRan);

    ASSERT_TRUE(Write("savegame", "sav", "first version, longer"));
    // The second text is shorter on purpose: a write over the old bytes in place would leave a
    // tail of the first.
    ASSERT_TRUE(Write("savegame", "sav", "second"));
    EXPECT_EQ(ReadBack("savegame", "sav"), "second");

    // A folder in the place of the target makes the write fail, and the folder must survive it.
    fs::create_directories(B() / "folder.sav");
    MemoryStream data("x");
    auto intoFolder = store->Write(StorageParams{"folder", "sav"}, data, StorageOperationFlags::None);
    bool failed = false;
    intoFolder->OnError([&](auto&) { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(fs::is_directory(B() / "folder.sav"));

    // Deleting what is not there counts as success, whereas a folder under that name is an error.
    EXPECT_EQ(store->Delete("never-there", "sav")->Error(), nullptr);
    EXPECT_EQ(store->Delete("savegame", "sav")->Error(), nullptr);
    EXPECT_FALSE(store->Exists("savegame", "sav"));
    EXPECT_NE(store->Delete("folder", "sav")->Error(), nullptr);

    EXPECT_FALSE(store->ReadModificationTime("never-there", "sav"));
    EXPECT_THROW(store->WriteModificationTime({}, "a", "b"), Brakk::Core::PlatformNotSupportedException);
}

TEST_F(StoreFixture, ListsDefaultExtensionFilesNewestFirst) {
    EXPECT_TRUE(store->GetAvailableSavegames()->Value().empty());
    ASSERT_TRUE(Write("old", "", "1"));
    ASSERT_TRUE(Write("new", "", "2"));
    ASSERT_TRUE(Write("other", "sav", "3"));
    // Both files were written within moments and might carry equal times, so one is set back an
    // hour to make the order certain.
    fs::last_write_time(B() / "old.jars", fs::file_time_type::clock::now() - std::chrono::hours(1));
    auto list = store->GetAvailableSavegames()->Value();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(fs::path(list[0]).filename(), "new.jars");
    EXPECT_EQ(fs::path(list[1]).filename(), "old.jars");
}

// A process killed at any point of a write leaves the old file or the new one, whole.
TEST_F(StoreFixture, KilledWriterLeavesAWholeFile) {
    const std::string oldText(1 << 20, 'o');
    // 24 MiB against 1 MiB: the new text is large so that a write lasts long enough for the kill
    // to land inside it.
    const std::string newText(24 << 20, 'n');
    ASSERT_TRUE(Write("savegame", "sav", oldText));
    fs::path target = B() / "savegame.sav";
    int killedMidWrite = 0;  // rounds that left a temporary file: the kill hit a write
    for (int round = 0; round < 6; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child writes without end and leaves this block only by being killed, so it does not
        // run on into the rest of the test.
        if (child == 0) {
            FileSavegameStorage writer(B().string(), "jars");
            for (;;) {
                MemoryStream data(newText);
                writer.Write(StorageParams{"savegame", "sav"}, data, StorageOperationFlags::None);
            }
        }
        // Wait until the child is inside a write, then let it go on for a varying while.
        for (int wait = 0; wait < 2000 && !fs::exists(B() / "savegame.sav.tmp"); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The pause grows from 0 to 125 ms over the six rounds, which spreads the kills over
        // different points of the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 25));
        // SIGKILL cannot be caught, so no destructor or cleanup runs in the child. Waiting for its
        // end before reading makes sure that nobody is writing any more.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::string text = FileText(target);
        // The target is not reset between rounds: once a write has completed, the new text is what
        // the next round starts from. A cut or mixed file equals neither text.
        EXPECT_TRUE(text == oldText || text == newText)
            << "round " << round << ": " << text.size() << " bytes";
        std::error_code ec;
        if (fs::exists(B() / "savegame.sav.tmp", ec)) ++killedMidWrite;
    }
    // If no kill hit a write, the rounds above would have proved nothing.
    EXPECT_GT(killedMidWrite, 0);
}

// A write that fails part way (here: the file-size limit, as on a full disk) keeps the old file and fails
// its promise with the platform's error for a full store.
TEST_F(StoreFixture, FailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(Write("savegame", "sav", "the only savegame"));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process at the size limit; ignored, it lets the write
        // return an error the store can report. The limit is set in the child because it holds for
        // the whole process, and a lowered hard limit cannot be raised again without privileges.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        FileSavegameStorage writer(B().string(), "jars");
        MemoryStream data(std::string(1 << 20, 'n'));
        auto written = writer.Write(StorageParams{"savegame", "sav"}, data, StorageOperationFlags::None);
        // The exit code carries the verdict to the parent: 1 for no error at all, 2 for an error
        // of another kind, 0 for the expected one. _exit skips the exit handlers inherited from
        // the test program.
        if (!written->Error()) _exit(1);
        auto platform = std::dynamic_pointer_cast<const PlatformException>(written->Error());
        _exit(platform && platform->PlatformError == PlatformError::StorageOutOfStorage ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 1) << "the failed write must fail its promise";
    EXPECT_NE(WEXITSTATUS(status), 2) << "a full store is named as such";
    EXPECT_EQ(FileText(B() / "savegame.sav"), "the only savegame");
    // Only the savegame may remain, so a temporary file left by the failed write fails the test.
    for (auto& entry : fs::directory_iterator(B())) {
        EXPECT_EQ(entry.path().filename(), "savegame.sav") << "left behind: " << entry.path();
    }
}

// A folder that takes no writes is named as such; the old file stays. (Permissions bind only a user
// other than root.)
TEST_F(StoreFixture, AWriteRefusedByTheFolderIsNamedAsSuch) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    ASSERT_TRUE(Write("savegame", "sav", "kept"));
    // Without write permission on the folder no entry can be created or renamed in it, while
    // existing files stay readable.
    fs::permissions(B(), fs::perms::owner_write, fs::perm_options::remove);
    MemoryStream data("new");
    auto written = store->Write(StorageParams{"savegame", "sav"}, data, StorageOperationFlags::None);
    // The permission comes back before any assertion, because a failing ASSERT leaves the test and
    // TearDown could not empty the folder.
    fs::permissions(B(), fs::perms::owner_write, fs::perm_options::add);
    auto platform = std::dynamic_pointer_cast<const PlatformException>(written->Error());
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->PlatformError, PlatformError::StorageCorrupted);
    EXPECT_EQ(FileText(B() / "savegame.sav"), "kept");
}

namespace {
// An application whose routines step only when the test says so, one frame at a time.
struct SteppedApplication : IApplication {
    // Owns the coroutine handles from StartCoroutine on. Resume destroys those that finish, and
    // the destructor destroys the ones still suspended.
    float time = 0;
    std::vector<Brakk::Engine::Routine::Handle> routines;
    ~SteppedApplication() override {
        for (auto h : routines) h.destroy();
    }
    std::string StreamingAssetsPath() const override { return {}; }
    void QuitGame() override {}
    bool IsLoading() const override { return false; }
    void SetIsLoading(bool) override {}
    void ExecuteNextFrame(std::function<void()>) override {}
    float Time() const override { return time; }
    void StartCoroutine(Brakk::Engine::Routine routine) override {
        // Release hands the handle over, so the routine object does not destroy it as well. The
        // Resume that follows runs the new routine up to its first suspension, and also gives
        // earlier routines an extra step without game time passing.
        routines.push_back(routine.Release());
        Resume();
    }
    void Frame(float seconds) {
        // Time moves before the routines run, so a routine waiting for a moment sees the new time
        // in the same frame.
        time += seconds;
        Resume();
    }
    void Resume() {
        // Finished handles leave the list in the same pass, since resuming a finished coroutine is
        // undefined. A routine must not start another one while it runs here: that would grow the
        // vector during the erase.
        std::erase_if(routines, [](auto h) {
            h.resume();
            if (!h.done()) return false;
            h.destroy();
            return true;
        });
    }
};
}  // namespace

// Every operation of the slow store finishes only after its delay of game time, and each switch fails
// the next read or write once.
TEST_F(StoreFixture, TheSlowStoreAnswersAfterItsDelayAndFailsOnRequest) {
    SteppedApplication app;
    Brakk::Platform::Android::Platform platform(app);
    FakeSlowFileSavegameStorage slow(platform, B().string(), "jars");
    // Passes the time in steps of 0.1 s. The checks keep clear of the exact delay: a write is open
    // after about 0.3 s and done by 0.6 s, a delete is open after 2.8 s and done by 3.1 s.
    auto frames = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) app.Frame(0.1f);
    };

    MemoryStream data("slow");
    auto written = slow.Write(StorageParams{"savegame", "sav"}, data, StorageOperationFlags::None);
    data.str("changed after the call");  // the content is taken at call time
    frames(0.3f);
    EXPECT_FALSE(written->HasFinished());
    EXPECT_FALSE(fs::exists(B() / "savegame.sav"));
    frames(0.3f);
    ASSERT_TRUE(written->HasFinished());
    EXPECT_EQ(FileText(B() / "savegame.sav"), "slow");

    // The switches are static and outlast this store. The one that fires clears itself; the other
    // is still on and has to be reset by hand below.
    FakeSlowFileSavegameStorage::FAKE_WRITE_OUT_OF_STORAGE_ERROR = true;
    FakeSlowFileSavegameStorage::FAKE_WRITE_CORRUPTED_ERROR = true;
    PlatformError failedWith = PlatformError::NoError;
    auto refused = slow.Write(StorageParams{"savegame", "sav"}, data, StorageOperationFlags::None);
    refused->OnError([&](IPromise<Nothing>& p) {
        failedWith = std::dynamic_pointer_cast<const PlatformException>(p.Error())->PlatformError;
    });
    frames(0.6f);
    EXPECT_EQ(failedWith, PlatformError::StorageCorrupted);  // the corrupted switch first, and one only
    EXPECT_FALSE(FakeSlowFileSavegameStorage::FAKE_WRITE_CORRUPTED_ERROR);
    EXPECT_TRUE(FakeSlowFileSavegameStorage::FAKE_WRITE_OUT_OF_STORAGE_ERROR);
    FakeSlowFileSavegameStorage::FAKE_WRITE_OUT_OF_STORAGE_ERROR = false;
    EXPECT_EQ(FileText(B() / "savegame.sav"), "slow");

    FakeSlowFileSavegameStorage::FAKE_READ_ERROR = true;
    bool readFailed = false;
    // The test keeps no hold on this promise, yet its callback must still run once the delay is
    // over.
    slow.Read("savegame", "sav", StorageOperationFlags::None)->OnError([&](auto&) { readFailed = true; });
    frames(0.6f);
    EXPECT_TRUE(readFailed);
    EXPECT_FALSE(FakeSlowFileSavegameStorage::FAKE_READ_ERROR);

    auto deleted = slow.Delete("savegame", "sav");
    frames(2.8f);
    EXPECT_FALSE(deleted->HasFinished());
    frames(0.3f);
    EXPECT_TRUE(deleted->HasFinished());
    EXPECT_FALSE(fs::exists(B() / "savegame.sav"));
}

TEST(NullSavegameStorage, KeepsNothingAndFailsNothing) {
    NullSavegameStorage store;
    MemoryStream data("lost");
    EXPECT_FALSE(store.Write(StorageParams{"savegame", "sav"}, data, StorageOperationFlags::None)->Error());
    EXPECT_FALSE(store.Exists("savegame", "sav"));
    // A read gives a real stream with nothing in it rather than null or an error, so a caller can
    // read from it without a special case.
    auto stream = store.Read("savegame", "sav", StorageOperationFlags::None)->Value();
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->peek(), std::char_traits<char>::eof());
    EXPECT_TRUE(store.GetAvailableSavegames()->Value().empty());
    EXPECT_FALSE(store.Delete("savegame", "sav")->Error());
    EXPECT_FALSE(store.ReadModificationTime("savegame", "sav"));
}

TEST(PlatformException, CarriesTheErrorAndItsName) {
    PlatformException error(PlatformError::StorageCorrupted);
    EXPECT_EQ(error.Message(), "PlatformError: StorageCorrupted");
    EXPECT_EQ(error.PlatformError, PlatformError::StorageCorrupted);
    // The clone must keep its dynamic type and its error code; a copy cut down to a base class
    // would make the cast return null.
    auto copy = std::dynamic_pointer_cast<const PlatformException>(error.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->PlatformError, PlatformError::StorageCorrupted);
}
