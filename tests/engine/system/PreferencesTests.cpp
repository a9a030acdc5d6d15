/*
 * Tests how Preferences treats files it cannot read and writes that fail, working on a real file
 * in a folder of its own for each process. The fixture empties that folder before each test and
 * installs a log whose records are also collected, so a test can check both what is on disk and
 * what was reported.
 */
#include "engine/base/Log.h"
#include "engine/system/Preferences.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Brakk::Engine;
namespace fs = std::filesystem;

namespace {
struct PreferencesFixture : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("brakk-prefs-" + std::to_string(::getpid()));
    fs::path file = root / "preferences.json";
    Log log;
    std::vector<LogRecord> records;
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
        log.SetEcho(false);
        log.AddSink([this](const LogRecord& r) { records.push_back(r); });
        log.Install();
    }
    void TearDown() override { fs::remove_all(root); }
    static std::string Text(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
}  // namespace

TEST_F(PreferencesFixture, ADamagedFileIsKeptAsideBeforeTheStoreStartsEmpty) {
    // This name is already taken, so the two copies made below must move on to numbers 2 and 3 and
    // leave it as it is.
    std::ofstream(root / "preferences.json.damaged-1") << "an older damaged copy";
    // The first text is cut off and does not parse; the second is valid JSON but an array, not an
    // object with keys.
    for (const char* damaged : {"{\"Window Resolution Width\": 12", "[1, 2]"}) {
        std::ofstream(file) << damaged;
        Preferences preferences(file);
        preferences.Load();
        EXPECT_FALSE(preferences.HasKey("Window Resolution Width"));
        ASSERT_FALSE(preferences.DamagedCopy().empty()) << damaged;
        EXPECT_EQ(Text(preferences.DamagedCopy()), damaged);
        preferences.SetInt("USER_BLOCKED_SIGN_IN_KEY", 1);
        ASSERT_TRUE(preferences.Save());
        fs::remove(file);
    }
    EXPECT_EQ(Text(root / "preferences.json.damaged-1"), "an older damaged copy");
    EXPECT_EQ(Text(root / "preferences.json.damaged-2"), "{\"Window Resolution Width\": 12");
    EXPECT_EQ(Text(root / "preferences.json.damaged-3"), "[1, 2]");
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(log.WarningCount(), 2);

    // A readable file round-trips.
    Preferences written(file);
    written.SetInt("Window Resolution Width", 1280);
    written.SetString("name", "x");
    ASSERT_TRUE(written.Save());
    Preferences read(file);
    read.Load();
    EXPECT_EQ(read.GetInt("Window Resolution Width"), 1280);
    EXPECT_EQ(read.GetString("name"), "x");
    EXPECT_TRUE(read.DamagedCopy().empty());
}

// A full folder (here: the file-size limit, as on a full disk) is a warning that names it, not an error;
// the old file stays.
TEST_F(PreferencesFixture, AWriteIntoAFullFolderIsNamedAsSuch) {
    std::ofstream(file) << "{\"Window Resolution Width\": 1280}";
    // The size limit applies to a whole process, so it is set in a child and the test runner keeps
    // writing freely.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process; ignored, it lets the write fail with an error
        // that Save can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        Preferences preferences(file);
        preferences.Load();
        // The 4096 characters cannot fit in the 64 bytes allowed, while the old file, at 33 bytes,
        // lies below the limit.
        preferences.SetString("long", std::string(4096, 'n'));
        bool saved = preferences.Save();
        bool named = !records.empty() && records.back().level == LogLevel::Warning &&
                     records.back().text.find("the data folder is full") != std::string::npos;
        // The child's log records exist only in its own memory, so the verdict travels as the exit
        // code: 1 if Save claimed success, 2 if the report was wrong, 0 if all is well. _exit also
        // skips the fixture's TearDown, which would delete the folder the parent still reads.
        _exit(saved ? 1 : log.ErrorCount() != 0 || !named ? 2 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 1) << "the failed write must be reported";
    EXPECT_NE(WEXITSTATUS(status), 2) << "a full folder is a warning that names it";
    EXPECT_EQ(Text(file), "{\"Window Resolution Width\": 1280}");
}
