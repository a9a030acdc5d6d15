/*
 * Plays videos through a whole engine, one frame at a time, and checks what the player shows, says
 * and lets be heard. On the virtual clock each frame is 1/60 s, so times and pictures are known
 * exactly; on the real clock tests pass the step themselves and sleep between frames, with a limit
 * on how long they wait. The fixture counts the player's events and gathers logged errors.
 * Starting it again replaces the engine but keeps those counts, so tests that loop clear them
 * first.
 */
#include "engine/audio/Audio.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/video/VideoPlayer.h"

#include "VideoTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <span>
#include <thread>

using namespace Brakk::Engine;
using namespace Brakk::Engine::Testing;

namespace {

const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(new VideoContentCleanup);

// The films run at 24 pictures a second, so 30 frames are 0.5 s and reach picture 12. A frame is
// 44100 / 60 = 735 samples of sound for each channel, with no remainder.
constexpr int kFps = 60;
constexpr int kRate = 44100;

struct Player : ::testing::Test {
    std::unique_ptr<Engine> engine;
    Audio* audio = nullptr;
    VideoPlayer* player = nullptr;
    VideoEvents said;
    std::vector<std::string> logged;  // errors

    // May be called again within a test: the new engine is built, the old one is destroyed by the
    // assignment, and `audio` and `player` are pointed at the new one. The events are hooked up
    // before anything is prepared or played, so none is missed.
    void Start(std::string path, AudioOutput output = AudioOutput::Silent, bool virtualClock = true) {
        engine = std::make_unique<Engine>(EngineOptions{
            .paths = Paths(VideoContent(), {}), .virtualClock = virtualClock, .virtualFrameRate = kFps});
        engine->GetLog().SetEcho(false);
        engine->GetLog().AddSink([this](const LogRecord& r) {
            if (r.level == LogLevel::Error) logged.push_back(r.text);
        });
        audio = &Audio::Install(*engine, {.output = output, .loopbackSampleRate = kRate});
        player = engine->CreateNode("Screen")->AddComponent<VideoPlayer>();
        player->SetPath(std::move(path));
        player->Prepared.Add(this, 0, [this](VideoPlayer&) { ++said.prepared; });
        player->Started.Add(this, 0, [this](VideoPlayer&) { ++said.started; });
        player->Finished.Add(this, 0, [this](VideoPlayer&) { ++said.finished; });
        player->Failed.Add(this, 0, [this](VideoPlayer&, const std::string& why) {
            ++said.failed;
            said.errors.push_back(why);
        });
    }
    // `engine` is declared first and would be destroyed last, after `said` and `logged`. Its log
    // sink and event handlers write to those two, so the engine has to go while they still exist.
    ~Player() override { engine.reset(); }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine->RunFrame();
    }
    // Runs frames until the player has finished; the number of frames it took, or -1 past `limit`.
    int RunToEnd(int limit) {
        for (int i = 1; i <= limit; ++i) {
            engine->RunFrame();
            if (player->IsFinished()) return i;
        }
        return -1;
    }
    // The centre pixel's colour without alpha.
    std::uint32_t Centre() const {
        // Without a picture this gives 0, the same as black, so it tells the two apart only where
        // another colour is expected, as with the red and blue here.
        const Image* image = player->CurrentImage();
        return image ? image->At(image->width / 2, image->height / 2) & 0xffffffu : 0;
    }
};

bool Near(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    // Compares channel by channel, as lossy coding shifts colours a little. Against 0xff0000 with
    // tolerance 12, 0xf50408 passes (10, 4 and 8 off) and 0xf00000 fails (15 off). The casts to
    // int let the difference be negative.
    for (int shift : {16, 8, 0}) {
        int a = static_cast<int>((actual >> shift) & 0xff), e = static_cast<int>((expected >> shift) & 0xff);
        if (std::abs(a - e) > tolerance) return false;
    }
    return true;
}

TEST_F(Player, PreparesPlaysToItsEndOnTheVirtualClockAndFinishesOncePerPlay) {
    Start("videos/tone.mp4");
    player->Prepare();
    EXPECT_FALSE(player->IsPrepared());  // said in the frame's update, the same on every clock
    Run(1);
    ASSERT_TRUE(player->IsPrepared()) << player->LastError();
    EXPECT_EQ(said.prepared, 1);
    EXPECT_EQ(said.started, 0);
    EXPECT_EQ(player->VideoSize(), glm::ivec2(160, 90));
    EXPECT_EQ(player->FrameCount(), 48);
    EXPECT_NEAR(player->FrameRate(), 24.0, 1e-9);
    EXPECT_NEAR(player->Length(), 2.0f, 0.05f);
    EXPECT_TRUE(player->HasSound());
    EXPECT_EQ(player->Frame(), 0);  // the first picture shows once prepared
    ASSERT_NE(player->CurrentImage(), nullptr);

    player->Play();
    // The frame that starts playing leaves the time at 0. That is why the tests run 1 + n frames
    // to reach n / 60 s.
    Run(1);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(said.started, 1);
    EXPECT_FLOAT_EQ(player->Time(), 0.0f);
    Run(30);
    EXPECT_NEAR(player->Time(), 0.5f, 1e-4f);
    EXPECT_EQ(player->Frame(), 12);

    // 31 frames have been run since Play, so the total should be about 120; the tolerance of 0.1 s
    // allows 6 frames either way.
    int frames = RunToEnd(10 * kFps);
    ASSERT_GT(frames, 0) << "it never finished";
    // 2 s of pictures (the sound may run a few milliseconds longer), from 0.5 s in.
    EXPECT_NEAR((31 + frames) / static_cast<double>(kFps), 2.0, 0.1);
    EXPECT_EQ(said.finished, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), 47);
    EXPECT_NEAR(player->Time(), player->Length(), 0.05f);
    Run(kFps);
    EXPECT_EQ(said.finished, 1) << "finished twice for one play";

    player->Play();  // again, from the start
    ASSERT_GT(RunToEnd(10 * kFps), 0);
    EXPECT_EQ(said.started, 2);
    EXPECT_EQ(said.finished, 2);
    EXPECT_EQ(said.failed, 0);
    EXPECT_TRUE(logged.empty());
}

// The picture shown at a time, after `frames` frames of playing.
std::vector<std::uint32_t> PictureAt(Player& test, int frames) {
    // In a second call the video is already playing, so the extra frame counts as well: 30 + 61
    // frames are 1.517 s, which is still picture 36, the one due at 1.5 s.
    test.player->Play();
    test.Run(1 + frames);
    const Image* image = test.player->CurrentImage();
    return image ? image->pixels : std::vector<std::uint32_t>{};
}

TEST_F(Player, ThePictureAtAGivenTimeIsTheSameOnEveryRunAndMovesOn) {
    Start("videos/tone.mp4");
    std::vector<std::uint32_t> early = PictureAt(*this, 30);
    std::vector<std::uint32_t> late = PictureAt(*this, 60);  // 1.5 s
    ASSERT_EQ(early.size(), 160u * 90u);
    EXPECT_NE(early, late) << "the test card moves: the picture must change";

    // A new engine and player, so equal pixels can only come from decoding and timing the film the
    // same way again.
    Start("videos/tone.mp4");
    EXPECT_EQ(PictureAt(*this, 30), early);
    EXPECT_EQ(PictureAt(*this, 60), late);
    // The test card is no flat colour.
    std::size_t same = std::count(early.begin(), early.end(), early.front());
    EXPECT_LT(same, early.size() / 2);
}

TEST_F(Player, ShowsTheColoursOfItsPicturesInOrder) {
    Start("");
    player->SetFilePath(VideoContent() / "videos/colours.mp4");  // a file named by its full path
    player->Play();
    Run(1 + 30);  // 0.5 s
    EXPECT_TRUE(Near(Centre(), 0xff0000, 12)) << std::hex << Centre();
    EXPECT_EQ(player->CurrentImage()->At(0, 0) >> 24, 0xffu) << "pictures are opaque";
    Run(60);  // 1.5 s
    EXPECT_TRUE(Near(Centre(), 0x0000ff, 12)) << std::hex << Centre();
    // Without sound the engine's clock alone ends it.
    EXPECT_FALSE(player->HasSound());
    // 1 + 30 + 60 = 91 frames have gone by since Play. The tolerance of 0.05 s is 3 frames.
    int frames = RunToEnd(5 * kFps);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR((91 + frames) / static_cast<double>(kFps), 2.0, 0.05);
    EXPECT_EQ(said.finished, 1);
}

struct BadVideo {
    const char* path;
    bool virtualClock;
};

TEST_F(Player, AMissingOrUndecodableFileGivesOneErrorAndFinishes) {
    for (BadVideo bad : {BadVideo{"videos/none.mp4", true}, BadVideo{"videos/garbage.mp4", true},
                         BadVideo{"videos/none.mp4", false}, BadVideo{"videos/garbage.mp4", false},
                         BadVideo{"../outside.mp4", true}}) {
        SCOPED_TRACE(std::string(bad.path) + (bad.virtualClock ? " (virtual clock)" : " (real clock)"));
        said = {};
        logged.clear();
        Start(bad.path, AudioOutput::Silent, bad.virtualClock);
        player->Play();
        // On the real clock the file is opened in the background, so the sleeps give it up to a
        // second in all. The virtual clock needs no waiting. The 10 frames run afterwards would
        // bring out a second report.
        for (int i = 0; i < 200 && said.finished == 0; ++i) {
            engine->RunFrame(1.0 / kFps);
            if (!bad.virtualClock) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Run(10);
        EXPECT_EQ(said.failed, 1);
        EXPECT_EQ(said.finished, 1);
        EXPECT_EQ(said.prepared, 0);
        EXPECT_EQ(said.started, 0);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(bad.path), std::string::npos) << logged[0];
        EXPECT_TRUE(player->IsFinished());
        EXPECT_FALSE(player->IsPrepared());
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(player->CurrentImage(), nullptr);
        // at() throws when no error was reported, where [] would read past the end; the EXPECTs
        // above do not stop the test.
        EXPECT_EQ(player->LastError(), said.errors.at(0));
    }
}

TEST_F(Player, PlaysInTheBackgroundOnTheRealClock) {
    Start("videos/tone.mp4", AudioOutput::Silent, false);
    player->Play();
    std::vector<std::int64_t> shown;
    auto started = std::chrono::steady_clock::now();
    auto last = started;
    while (!player->IsFinished() && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        auto now = std::chrono::steady_clock::now();
        engine->RunFrame(std::chrono::duration<double>(now - last).count());
        last = now;
        // Notes a picture only when it changes, so the list shows the order they appeared in. Some
        // of the 48 may be skipped on a busy machine, hence the check for more than 20.
        if (shown.empty() || shown.back() != player->Frame()) shown.push_back(player->Frame());
    }
    ASSERT_TRUE(player->IsFinished()) << "it never finished";
    EXPECT_EQ(said.prepared, 1);
    EXPECT_EQ(said.started, 1);
    EXPECT_EQ(said.finished, 1);
    EXPECT_EQ(shown.back(), 47);
    EXPECT_GT(shown.size(), 20u) << "most pictures are shown as they come";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

// Root mean square of interleaved stereo.
float Rms(std::span<const float> stereo) {
    double sum = 0;
    for (float s : stereo) sum += static_cast<double>(s) * s;
    return stereo.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / stereo.size()));
}

// Zero crossings of the left channel a second, halved: the frequency heard.
float Frequency(std::span<const float> stereo) {
    // A tone crosses zero twice a period, and stepping by 2 stays on the left channel. The 44100
    // floats measured below are 22050 samples a channel, or 0.5 s; 440 crossings there give 440 /
    // 2 / 0.5 = 440 Hz.
    int crossings = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2) {
        if ((stereo[i - 2] < 0) != (stereo[i] < 0)) ++crossings;
    }
    return crossings / 2.0f / (static_cast<float>(stereo.size() / 2) / kRate);
}

TEST_F(Player, ItsSoundIsHeardThroughTheMixerGroupNamed) {
    for (float groupVolume : {0.0f, kSilentDecibels}) {
        SCOPED_TRACE(groupVolume);
        Start("videos/tone.mp4", AudioOutput::Loopback);
        ASSERT_TRUE(audio->Mixer().Load("Master:\n  groups:\n    Video: {}\n    Music: {}\n", "mixer"));
        audio->Mixer().FindGroup("Video")->SetVolume(groupVolume);
        player->SetOutput("Video");
        player->Play();
        std::vector<float> heard;
        for (int i = 0; i < kFps; ++i) {
            engine->RunFrame();
            // One frame of stereo, 735 * 2 = 1470 floats. Rendering as much as each frame lasts
            // keeps the sound in step with the engine.
            std::vector<float> mix(kRate / kFps * 2);
            audio->Render(mix);
            heard.insert(heard.end(), mix.begin(), mix.end());
        }
        // The middle half, from 0.25 to 0.75 s, keeps the start of the sound out of the
        // measurement. It begins at float 22050, an even index, so the left channel still comes
        // first.
        std::span<const float> middle(heard.data() + heard.size() / 4, heard.size() / 2);
        if (groupVolume == 0.0f) {
            EXPECT_GT(Rms(middle), 0.05f);
            EXPECT_NEAR(Frequency(middle), 440.0f, 10.0f);
        } else {
            EXPECT_LT(Rms(middle), 1e-4f) << "the group's volume must reach the video's sound";
        }
    }
}

TEST_F(Player, OnTheRealClockThePictureFollowsTheSoundsClock) {
    // The sound is rendered at half the speed of the frames: the picture must keep to the sound.
    Start("videos/tone.mp4", AudioOutput::Loopback, false);
    player->Play();
    // Steps of 0 let the file open in the background without moving the engine's time on; the
    // sleeps bound the wait to about a second.
    for (int i = 0; i < 500 && !player->IsPlaying(); ++i) {
        engine->RunFrame(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(player->IsPlaying());
    std::vector<float> mix(kRate / kFps);  // half a frame of stereo
    // 120 frames move the engine on by 2 s, but 120 * 735 floats are only 1 s of stereo. A player
    // that followed the frames would be at its end, not near picture 24.
    for (int i = 0; i < 2 * kFps; ++i) {
        engine->RunFrame(1.0 / kFps);
        audio->Render(mix);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_NEAR(player->Time(), 1.0f, 0.1f) << "2 s of frames, 1 s of sound";
    EXPECT_NEAR(static_cast<double>(player->Frame()), 24.0, 3.0);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(Player, PausesAndPlaysOnUnscaledTimeAtTimeScaleZero) {
    Start("videos/tone.mp4");
    VideoPlayer* scaled = engine->CreateNode("Scaled")->AddComponent<VideoPlayer>();
    scaled->SetPath("videos/tone.mp4");
    scaled->SetTimeMode(VideoTimeMode::Scaled);
    engine->GetTime().SetScale(0);
    player->Play();
    scaled->Play();
    Run(1 + 30);
    EXPECT_NEAR(player->Time(), 0.5f, 1e-4f);
    EXPECT_EQ(player->Frame(), 12);
    EXPECT_TRUE(scaled->IsPlaying());
    EXPECT_FLOAT_EQ(scaled->Time(), 0.0f);
    EXPECT_EQ(scaled->Frame(), 0);

    player->Pause();
    Run(30);
    EXPECT_TRUE(player->IsPaused());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(player->Time(), 0.5f, 1e-4f);
    EXPECT_EQ(player->Frame(), 12);
    player->Play();
    // After a pause no frame is spent on starting: 30 frames add exactly 0.5 s, and the tolerance
    // is far below the 0.0167 s of a single frame.
    Run(30);
    EXPECT_NEAR(player->Time(), 1.0f, 1e-4f);
    EXPECT_EQ(said.started, 1) << "going on after a pause is no new start";

    // At half speed 60 frames add 0.5 s to the player on scaled time, which has stood at 0 until
    // now.
    engine->GetTime().SetScale(0.5f);
    Run(60);
    EXPECT_NEAR(scaled->Time(), 0.5f, 1e-3f);
}

TEST_F(Player, LoopsWithoutFinishing) {
    Start("videos/colours.mp4");
    player->SetLoop(true);
    player->Play();
    Run(1 + 150);  // 2.5 s: half a second into the second round
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(said.finished, 0);
    EXPECT_NEAR(player->Time(), 0.5f, 0.05f);
    EXPECT_TRUE(Near(Centre(), 0xff0000, 12)) << std::hex << Centre();
    // Turned off in the middle of a round, looping lets that round play out: the video finishes
    // once, on the blue of its last picture.
    player->SetLoop(false);
    ASSERT_GT(RunToEnd(5 * kFps), 0);
    EXPECT_EQ(said.finished, 1);
    EXPECT_TRUE(Near(Centre(), 0x0000ff, 12)) << std::hex << Centre();
}

TEST_F(Player, StopLetsGoOfThePictureAndDisablingStops) {
    Start("videos/tone.mp4");
    player->Play();
    Run(10);
    ASSERT_NE(player->CurrentImage(), nullptr);
    player->Stop();
    EXPECT_EQ(player->State(), VideoState::Idle);
    EXPECT_EQ(player->CurrentImage(), nullptr);
    EXPECT_EQ(player->Frame(), -1);
    Run(10);
    EXPECT_EQ(said.finished, 0) << "stopping raises nothing";

    player->Play();
    Run(10);
    EXPECT_TRUE(player->IsPlaying());
    // Takes effect at once, like Stop: the state is checked before another frame is run.
    player->GetNode().SetActive(false);
    EXPECT_EQ(player->State(), VideoState::Idle);
    Run(10);
    EXPECT_EQ(said.finished, 0);
}

}  // namespace

namespace {

// How many of the process's open files are `file`.
int OpenCount(const std::filesystem::path& file) {
    int count = 0;
    std::error_code ec;
    // Linux lists a process's open files here as symbolic links. A descriptor closed in the
    // meantime, or one that cannot be read, sets `ec` and is passed over; without the folder the
    // loop does not run and the count is 0.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::filesystem::path target = std::filesystem::read_symlink(entry.path(), ec);
        if (!ec && target == file) ++count;
    }
    return count;
}

TEST_F(Player, AtItsEndItClosesTheFileAndKeepsWhatItSaidAndItsLastPicture) {
    // OpenCount compares paths as text, so links and dots must be resolved first to match what the
    // system reports.
    const std::filesystem::path file = std::filesystem::canonical(VideoContent() / "videos/tone.mp4");
    for (bool virtualClock : {true, false}) {
        SCOPED_TRACE(virtualClock ? "virtual clock" : "real clock");
        said = {};
        Start("videos/tone.mp4", AudioOutput::Silent, virtualClock);
        player->Play();
        auto started = std::chrono::steady_clock::now();
        while (!player->IsPlaying() &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
            engine->RunFrame(1.0 / kFps);
            if (!virtualClock) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(player->IsPlaying());
        EXPECT_GT(OpenCount(file), 0) << "the file is read while it plays";
        // Both waits share the one limit of 10 s, counted from the first Play.
        while (!player->IsFinished() &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
            engine->RunFrame(1.0 / kFps);
            if (!virtualClock) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(player->IsFinished());
        EXPECT_EQ(OpenCount(file), 0) << "a video at its end holds no decoder";
        // What the open file said, and the last picture, stay until it is stopped or played again.
        EXPECT_TRUE(player->IsPrepared());
        EXPECT_EQ(player->VideoSize(), glm::ivec2(160, 90));
        EXPECT_EQ(player->FrameCount(), 48);
        EXPECT_NEAR(player->FrameRate(), 24.0, 1e-9);
        EXPECT_NEAR(player->Length(), 2.0f, 0.05f);
        EXPECT_TRUE(player->HasSound());
        EXPECT_EQ(player->Frame(), 47);
        EXPECT_NE(player->CurrentImage(), nullptr);
        player->Prepare();  // nothing: it is open in all that it says
        EXPECT_EQ(OpenCount(file), 0);

        player->Play();  // from the start again
        for (int i = 0; i < 600 && said.started < 2; ++i) {
            engine->RunFrame(1.0 / kFps);
            if (!virtualClock) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(said.started, 2);
        EXPECT_EQ(said.finished, 1);
        // Stops in the middle of the second play, so `finished` is still 1, and the file must be
        // closed without running another frame.
        player->Stop();
        EXPECT_EQ(OpenCount(file), 0);
    }
}

}  // namespace
