// The sounds the build makes from content/audio: every source has its sound, and each one loads through the
// engine, is heard, never clips, lasts as long as its use needs, and loops (or ends) without a click.

#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Brakk::Engine;

namespace {

struct BuiltSound {
    std::string folder;       // music, jingles, sfx, ambience
    std::string contentPath;  // "audio/sfx/pop.ogg"
    std::shared_ptr<AudioClip> clip;

    bool IsLoop() const { return folder == "music" || folder == "ambience"; }
};

// Every sound that the sources under content/audio promise, loaded from the generated content folder.
class GameSounds : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        sAudio = std::make_unique<Audio>(AudioOptions{
            .output = AudioOutput::Silent, .contentFolder = fs::path(BRAKK_BINARY_DIR) / "content"});
        for (const char* folder : {"music", "jingles", "sfx", "ambience"}) {
            fs::path sources = fs::path(BRAKK_SOURCE_DIR) / "content" / "audio" / folder;
            for (const auto& entry : fs::directory_iterator(sources)) {
                std::string extension = entry.path().extension().string();
                if (extension != ".abc" && extension != ".sh") continue;
                BuiltSound sound{folder,
                                 "audio/" + std::string(folder) + "/" + entry.path().stem().string() + ".ogg",
                                 nullptr};
                std::string error;
                sound.clip = sAudio->LoadClip(sound.contentPath, error);
                if (!sound.clip) ADD_FAILURE() << error;
                sSounds.push_back(std::move(sound));
            }
        }
        std::sort(sSounds.begin(), sSounds.end(),
                  [](const BuiltSound& a, const BuiltSound& b) { return a.contentPath < b.contentPath; });
    }
    static void TearDownTestSuite() {
        sSounds.clear();
        sAudio.reset();
    }

    static const BuiltSound* Find(const std::string& contentPath) {
        for (const BuiltSound& sound : sSounds) {
            if (sound.contentPath == contentPath) return &sound;
        }
        return nullptr;
    }

    static std::unique_ptr<Audio> sAudio;
    static std::vector<BuiltSound> sSounds;
};

std::unique_ptr<Audio> GameSounds::sAudio;
std::vector<BuiltSound> GameSounds::sSounds;

double Decibels(double linear) {
    return 20.0 * std::log10(std::max(linear, 1e-9));
}

// Full scale of 16-bit samples.
constexpr double FullScale = 32768.0;

}  // namespace

TEST_F(GameSounds, EverySourceMakesASoundThatLoads) {
    // The series' tunes and jingles that levels name, and the applause the game picks by name.
    std::vector<std::string> expected = {"audio/music/title.ogg"};
    for (const char* series : {"house", "holiday"}) {
        for (const char* tune : {"normal", "slow", "fast", "minigame"}) {
            expected.push_back("audio/music/" + std::string(series) + "_" + tune + ".ogg");
        }
        for (const char* jingle :
             {"start", "caught", "failed", "gamewon", "gamewonperfect", "joke", "actioninterrupt", "alarm"}) {
            expected.push_back("audio/jingles/" + std::string(series) + "_" + jingle + ".ogg");
        }
    }
    for (const char* applause :
         {"install1", "install2", "small1", "small2", "small3", "medium1", "medium2", "medium3", "big1",
          "big2", "big3", "verybig1", "verybig2", "verybig3", "levelstart", "applause"}) {
        expected.push_back("audio/sfx/" + std::string(applause) + ".ogg");
    }
    for (const std::string& path : expected) {
        const BuiltSound* sound = Find(path);
        ASSERT_NE(sound, nullptr) << path << " has no source";
        EXPECT_NE(sound->clip, nullptr) << path;
    }
    for (const BuiltSound& sound : sSounds) {
        if (!sound.clip) continue;
        EXPECT_GT(sound.clip->Frames(), 0u) << sound.contentPath;
        EXPECT_EQ(sound.clip->SampleRate(), 44100) << sound.contentPath;
        // Effects are mono so that they can be placed in the room.
        if (sound.folder == "sfx") {
            EXPECT_EQ(sound.clip->Channels(), 1) << sound.contentPath;
        }
    }
}

TEST_F(GameSounds, EveryOneIsHeardAndNoneClips) {
    for (const BuiltSound& sound : sSounds) {
        if (!sound.clip) continue;
        auto samples = sound.clip->Samples();
        ASSERT_FALSE(samples.empty()) << sound.contentPath;
        int peak = 0;
        double energy = 0;
        for (std::int16_t s : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
        }
        double peakDb = Decibels(peak / FullScale);
        double rmsDb = Decibels(std::sqrt(energy / static_cast<double>(samples.size())) / FullScale);
        SCOPED_TRACE(sound.contentPath + ": peak " + std::to_string(peakDb) + " dBFS, rms " +
                     std::to_string(rmsDb) + " dBFS");
        // Levelled to about -1 dBFS at most: nothing reaches full scale.
        EXPECT_LT(peakDb, -0.5);
        EXPECT_LT(peak, 32767);
        // And nothing is lost in the quiet: effects are brought up to their peak, the rest to a loudness.
        if (sound.folder == "sfx") {
            EXPECT_GT(peakDb, -3.0);
        } else {
            EXPECT_GT(peakDb, -20.0);
        }
        EXPECT_GT(rmsDb, -45.0);
    }
}

TEST_F(GameSounds, LengthsSuitTheirUse) {
    // The house's level intro starts the game 6.04 s before its start jingle ends, the other levels 1 s
    // before.
    const BuiltSound* houseStart = Find("audio/jingles/house_start.ogg");
    ASSERT_TRUE(houseStart && houseStart->clip);
    EXPECT_GT(houseStart->clip->Length(), 6.04f + 1.0f);
    const BuiltSound* holidayStart = Find("audio/jingles/holiday_start.ogg");
    ASSERT_TRUE(holidayStart && holidayStart->clip);
    EXPECT_GT(holidayStart->clip->Length(), 1.0f + 1.0f);
    for (const BuiltSound& sound : sSounds) {
        if (!sound.clip) continue;
        if (sound.IsLoop()) {
            EXPECT_GE(sound.clip->Length(), 8.0f) << sound.contentPath << " repeats too soon";
        } else {
            EXPECT_LE(sound.clip->Length(), 10.0f) << sound.contentPath << " is long for a one-shot";
        }
    }
}

TEST_F(GameSounds, LoopsJoinAndOneShotsEndWithoutAClick) {
    for (const BuiltSound& sound : sSounds) {
        if (!sound.clip) continue;
        auto samples = sound.clip->Samples();
        int channels = sound.clip->Channels();
        std::size_t frames = sound.clip->Frames();
        ASSERT_GT(frames, 1000u) << sound.contentPath;
        auto at = [&](std::size_t frame, int channel) {
            return static_cast<double>(samples[frame * channels + channel]) / FullScale;
        };
        // The encoder leaves steps of about this size (-48 dBFS) at the ends of a file: far too small to
        // hear.
        constexpr double CodecNoise = 0.004;
        for (int c = 0; c < channels; ++c) {
            if (sound.IsLoop()) {
                // Going round, the last frame is followed by the first: in a seamless loop that is one more
                // step like those around it (10 ms either side), never a jump bigger than all of them.
                double local = 0;
                std::size_t span = 441;
                for (std::size_t i = 1; i < span; ++i) {
                    local = std::max(local, std::abs(at(i, c) - at(i - 1, c)));
                    local = std::max(local, std::abs(at(frames - i, c) - at(frames - i - 1, c)));
                }
                double join = std::abs(at(0, c) - at(frames - 1, c));
                EXPECT_LE(join, std::max(local, CodecNoise)) << sound.contentPath << " clicks at the loop";
            } else {
                // A one-shot fades in and out, so it neither starts nor stops on a step.
                EXPECT_LT(std::abs(at(0, c)), 0.01) << sound.contentPath << " starts with a click";
                EXPECT_LT(std::abs(at(frames - 1, c)), 0.01) << sound.contentPath << " ends with a click";
            }
        }
    }
}

namespace {

struct BrokenSource {
    const char* what;
    const char* kind;
    const char* file;
    const char* text;
    const char* complaint;  // part of the error the generator gives
};

std::string RunGenerator(const BrokenSource& broken, const fs::path& folder, int& status) {
    fs::path source = folder / broken.file;
    std::ofstream(source) << broken.text;
    fs::path output = folder / "out.ogg";
    fs::path log = folder / "log.txt";
    std::string command = "sh '" + std::string(BRAKK_SOUNDGEN) + "' " + broken.kind + " '" + source.string() +
                          "' '" + output.string() + "' '" + BRAKK_SOUNDFONT + "' >'" + log.string() +
                          "' 2>&1";
    status = std::system(command.c_str());
    std::ifstream in(log);
    std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (fs::exists(output)) said += "\n(and it wrote a sound)";
    return said;
}

}  // namespace

TEST(SoundGenerator, RefusesBrokenSourcesAndWritesNothing) {
    const BrokenSource cases[] = {
        {"a loop that does not say how long it is", "music", "noloop.abc",
         "X:1\nT:t\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nCDEF|\n", "needs its length"},
        {"a score with a bar too short", "jingles", "short.abc",
         "X:1\nT:t\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nCDEF|CDE|CDEF|\n", "errors or warnings"},
        {"a recipe that makes only silence", "sfx", "quiet.sh", "sox -n $F32 $OUT synth 0.5 sine 440 vol 0\n",
         "silent"},
        {"a recipe that makes nothing", "sfx", "nothing.sh", "true\n", "wrote no sound"},
        {"a recipe that fails", "ambience", "fails.sh", "sox -n $F32 $OUT synth 1 nosuchwave 440\n",
         "recipe failed"},
    };
    fs::path folder = fs::temp_directory_path() / ("brakk-soundgen-" + std::to_string(::getpid()));
    for (const BrokenSource& broken : cases) {
        SCOPED_TRACE(broken.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        int status = 0;
        std::string said = RunGenerator(broken, folder, status);
        EXPECT_NE(status, 0);
        EXPECT_NE(said.find(broken.complaint), std::string::npos) << said;
        EXPECT_EQ(said.find("(and it wrote a sound)"), std::string::npos);
    }
    fs::remove_all(folder);
}
