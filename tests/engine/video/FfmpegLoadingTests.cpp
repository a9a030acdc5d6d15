#include "engine/audio/Audio.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/video/FfmpegLibrary.h"
#include "engine/video/VideoPlayer.h"

#include "VideoTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>

using namespace Brakk::Engine;
using namespace Brakk::Engine::Testing;

namespace {

const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(new VideoContentCleanup);

// Which of FFmpeg's libraries are mapped into this process, by their names without the version.
std::set<std::string> MappedLibraries() {
    std::set<std::string> found;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        for (const char* name : {"libavutil", "libswresample", "libswscale", "libavcodec", "libavformat"}) {
            if (line.find(std::string("/") + name + ".so") != std::string::npos) found.insert(name);
        }
    }
    return found;
}

// What a film loads. The films' container is read without libavformat, so that neither it nor the network
// and streaming libraries it pulls in are ever mapped for a film.
const std::set<std::string> kAll{"libavutil", "libswresample", "libswscale", "libavcodec"};

struct Films : ::testing::Test {
    std::unique_ptr<Engine> engine;
    std::vector<std::string> logged;  // errors

    void SetUp() override {
        engine = std::make_unique<Engine>(
            EngineOptions{.paths = Paths(VideoContent(), {}), .virtualClock = false});
        engine->GetLog().SetEcho(false);
        engine->GetLog().AddSink([this](const LogRecord& r) {
            if (r.level == LogLevel::Error) logged.push_back(r.text);
        });
        Audio::Install(*engine, {.output = AudioOutput::Silent});
    }
    void TearDown() override {
        engine.reset();
        Av::SetLibraryNames({});
    }

    VideoPlayer* AddPlayer(const char* name, const char* path) {
        auto* player = engine->CreateNode(name)->AddComponent<VideoPlayer>();
        player->SetPath(path);
        return player;
    }
    // Runs frames on the real clock until `done`, for at most 10 s.
    template <class F>
    bool RunUntil(F done) {
        auto started = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - started > std::chrono::seconds(10)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            engine->RunFrame(1.0 / 60);
        }
        return true;
    }
};

// A film is opened from the frame after the one it was asked for in, so that what that frame let go of for
// it has left the graphics driver first.
TEST_F(Films, AFilmOpensFromTheFrameAfterItIsAskedFor) {
    const std::set<std::string> linked = MappedLibraries();
    if (linked == kAll) GTEST_SKIP() << "the whole of FFmpeg is linked into this program";
    VideoPlayer* player = AddPlayer("Film", "videos/tone.mp4");
    player->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(MappedLibraries(), linked) << "opened in the frame it was asked for in";
    EXPECT_FALSE(player->IsPrepared());
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); })) << player->LastError();
    EXPECT_EQ(MappedLibraries(), kAll);
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(Films, FfmpegIsLoadedWhileAFilmIsOpenAndUnloadedWhenTheLastOneCloses) {
    // Those of FFmpeg's libraries that another part of the program links stay mapped throughout; every
    // other one must go with the last film.
    const std::set<std::string> linked = MappedLibraries();
    if (linked == kAll) GTEST_SKIP() << "the whole of FFmpeg is linked into this program: no unloading shows";
    VideoPlayer* first = AddPlayer("First", "videos/tone.mp4");
    VideoPlayer* second = AddPlayer("Second", "videos/colours.mp4");
    second->SetLoop(true);  // it plays until it is stopped
    first->Play();
    ASSERT_TRUE(RunUntil([&] { return first->IsPlaying(); })) << first->LastError();
    EXPECT_TRUE(first->HasSound());
    EXPECT_EQ(MappedLibraries(), kAll);
    second->Play();
    ASSERT_TRUE(RunUntil([&] { return second->IsPlaying(); })) << second->LastError();

    // The first plays to its end and lets go of its decoder; the second still holds FFmpeg.
    ASSERT_TRUE(RunUntil([&] { return first->IsFinished(); }));
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(MappedLibraries(), kAll) << "a film still open needs FFmpeg";
    EXPECT_EQ(first->Frame(), 47);
    ASSERT_NE(first->CurrentImage(), nullptr);

    second->Stop();
    EXPECT_EQ(MappedLibraries(), linked) << "no film is open, yet FFmpeg is still loaded";

    // Loaded again for the next film.
    first->Play();
    ASSERT_TRUE(RunUntil([&] { return first->IsPlaying(); })) << first->LastError();
    EXPECT_EQ(MappedLibraries(), kAll);
    first->Stop();
    EXPECT_EQ(MappedLibraries(), linked);
    EXPECT_TRUE(logged.empty());
}

TEST_F(Films, WithoutFfmpegAFilmGivesOneErrorNamingWhatIsMissingAndFinishes) {
    const std::vector<std::string> builtIn = Av::LibraryNames();
    ASSERT_EQ(builtIn.size(), 4u);
    EXPECT_EQ(builtIn[3].rfind("libavcodec.so.", 0), 0u) << builtIn[3];

    struct Case {
        int module;
        std::string name;  // what the library is loaded by instead
        std::string expected;
    };
    for (const Case& missing : {Case{3, "libavcodec-none.so.1", "cannot load libavcodec-none.so.1"},
                                Case{3, builtIn[0], builtIn[0] + " has no function avcodec_"}}) {
        SCOPED_TRACE(missing.name);
        logged.clear();
        std::vector<std::string> names = builtIn;
        names[missing.module] = missing.name;
        Av::SetLibraryNames(names);
        VideoPlayer* player = AddPlayer(("Film" + missing.name).c_str(), "videos/tone.mp4");
        int failed = 0, finished = 0, prepared = 0;
        player->Failed.Add(this, 0, [&](VideoPlayer&, const std::string&) { ++failed; });
        player->Finished.Add(this, 0, [&](VideoPlayer&) { ++finished; });
        player->Prepared.Add(this, 0, [&](VideoPlayer&) { ++prepared; });
        player->Play();
        ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
        engine->RunFrame(1.0 / 60);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(prepared, 0);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("videos/tone.mp4"), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find(missing.expected), std::string::npos) << logged[0];
        EXPECT_EQ(player->LastError(), logged[0].substr(logged[0].find("videos/")));
        EXPECT_EQ(player->CurrentImage(), nullptr);

        // With the libraries found again, the same player plays.
        Av::SetLibraryNames({});
        player->Play();
        EXPECT_TRUE(RunUntil([&] { return player->IsPlaying(); })) << player->LastError();
        player->Stop();
    }
}

}  // namespace
