#include "engine/audio/Audio.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

using namespace Brakk::Engine;
using namespace Brakk::Engine::Testing;

namespace {

bool HaveProgram(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

int PeakOf(std::span<const std::int16_t> samples) {
    int peak = 0;
    for (auto s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

}  // namespace

TEST(AudioClip, DecodesAWavIntoPcmWithItsLengthAndName) {
    ScratchFolder content;
    WriteSineWav(content.Path() / "audio/sfx/Beep.wav", 1, 22050, 0.5f, 440, 0.5f);
    Audio audio({.output = AudioOutput::Silent, .contentFolder = content.Path()});
    auto clip = audio.LoadClip("audio/sfx/Beep.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->AssetPath(), "audio/sfx/Beep.wav");
    EXPECT_EQ(clip->Name(), "Beep");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Frames(), 11025u);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_NEAR(PeakOf(clip->Samples()), 16384, 40);
    // Cached by path.
    EXPECT_EQ(audio.LoadClip("audio/sfx/Beep.wav"), clip);
    audio.UnloadClip("audio/sfx/Beep.wav");
    auto again = audio.LoadClip("audio/sfx/Beep.wav");
    EXPECT_NE(again, clip);
    EXPECT_EQ(again->Frames(), clip->Frames());
}

TEST(AudioClip, ReadsTheUsualFormatsAndFoldsManyChannelsToStereo) {
    ScratchFolder content;
    WriteSineWav(content.Path() / "source.wav", 2, 44100, 0.25f, 330, 0.5f);
    WriteSineWav(content.Path() / "quad.wav", 4, 32000, 0.25f, 330, 0.5f);
    struct Case {
        const char* path;
        const char* tool;  // makes the file from source.wav, or none
        const char* command;
        int channels;
        int rate;
    };
    const Case cases[] = {
        {"quad.wav", nullptr, nullptr, 2, 32000},
        {"tone.ogg", "sox", "sox source.wav tone.ogg", 2, 44100},
        {"tone.flac", "sox", "sox source.wav tone.flac", 2, 44100},
        {"mono.ogg", "sox", "sox source.wav -c 1 mono.ogg", 1, 44100},
        {"tone.mp3", "ffmpeg", "ffmpeg -loglevel error -y -i source.wav tone.mp3", 2, 44100},
        // Named for another format: read by what it is.
        {"wave.ogg", "cp", "cp source.wav wave.ogg", 2, 44100},
        {"vorbis.wav", "sox", "sox source.wav vorbis.ogg && mv vorbis.ogg vorbis.wav", 2, 44100},
    };
    Audio audio({.output = AudioOutput::Silent, .contentFolder = content.Path()});
    for (const auto& c : cases) {
        if (c.tool) {
            if (!HaveProgram(c.tool)) {
                ADD_FAILURE() << c.tool << " is needed to make " << c.path;
                continue;
            }
            auto command = "cd '" + content.Path().string() + "' && " + c.command;
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
        auto clip = audio.LoadClip(c.path);
        ASSERT_NE(clip, nullptr) << c.path;
        EXPECT_EQ(clip->Channels(), c.channels) << c.path;
        EXPECT_EQ(clip->SampleRate(), c.rate) << c.path;
        // Lossy coders may pad a little at either end.
        EXPECT_NEAR(clip->Length(), 0.25f, 0.06f) << c.path;
        EXPECT_GT(PeakOf(clip->Samples()), 8000) << c.path;
    }
}

TEST(AudioClip, AMissingOrBrokenFileLogsOneErrorAndGivesNoClip) {
    ScratchFolder content;
    std::ofstream(content.Path() / "noise.ogg") << "this is not a sound at all";
    std::ofstream(content.Path() / "empty.wav");
    std::filesystem::create_directories(content.Path() / "folder.wav");
    WriteSineWav(content.Path().parent_path() / "outside.wav", 1, 8000, 0.1f);
    Audio audio({.output = AudioOutput::Silent, .contentFolder = content.Path()});
    for (const char* path :
         {"missing.wav", "noise.ogg", "empty.wav", "folder.wav", "../outside.wav", "/etc/passwd"}) {
        LogCapture log;
        EXPECT_EQ(audio.LoadClip(path), nullptr) << path;
        EXPECT_EQ(audio.LoadClip(path), nullptr) << path;
        EXPECT_EQ(log.Errors(), 1) << path << ": " << log.Text();
        EXPECT_NE(log.Text().find(path), std::string::npos) << log.Text();
    }
    std::filesystem::remove(content.Path().parent_path() / "outside.wav");
}

TEST(AudioClip, AClipOnlyMeasuredReadsTheSameSamplesWhenAskedForThem) {
    ScratchFolder content;
    WriteSineWav(content.Path() / "source.wav", 2, 44100, 1.5f, 330, 0.5f);
    const char* files[] = {"source.wav", "tone.ogg"};
    if (!HaveProgram("sox"))
        ADD_FAILURE() << "sox is needed to make tone.ogg";
    else
        ASSERT_EQ(std::system(("cd '" + content.Path().string() + "' && sox source.wav tone.ogg").c_str()),
                  0);
    for (const char* name : files) {
        std::string error;
        auto kept = AudioClip::Decode(content.Path() / name, name, error, true);
        auto measured = AudioClip::Decode(content.Path() / name, name, error, false);
        ASSERT_TRUE(kept && measured) << name << ": " << error;
        EXPECT_EQ(measured->Frames(), kept->Frames()) << name;
        auto a = kept->Samples();
        auto b = measured->Samples();
        ASSERT_EQ(a.size(), b.size()) << name;
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << name;
    }
}

TEST(AudioClip, AStreamReadsWhatTheWholeClipHoldsFromWhereverItIsSent) {
    ScratchFolder content;
    WriteSineWav(content.Path() / "music.wav", 2, 44100, 14.0f, 261, 0.5f);
    std::vector<const char*> files{"music.wav"};
    if (!HaveProgram("sox"))
        ADD_FAILURE() << "sox is needed to make music.ogg";
    else if (std::system(("cd '" + content.Path().string() + "' && sox music.wav music.ogg").c_str()) == 0)
        files.push_back("music.ogg");
    for (const char* name : files) {
        std::string error;
        auto clip = AudioClip::Decode(content.Path() / name, name, error, false);
        ASSERT_NE(clip, nullptr) << name << ": " << error;
        ASSERT_TRUE(clip->IsStreamed()) << name;
        auto whole = clip->Samples();
        ASSERT_EQ(whole.size(), clip->Frames() * 2) << name;
        auto stream = clip->OpenStream();
        std::vector<std::int16_t> read(2 * 3000);
        for (std::size_t frame :
             {std::size_t{0}, std::size_t{300000}, std::size_t{40000}, clip->Frames() - 1000}) {
            stream->Seek(frame);
            std::size_t got = stream->Read(read.data(), 3000);
            EXPECT_EQ(got, std::min<std::size_t>(3000, clip->Frames() - frame)) << name << " at " << frame;
            EXPECT_TRUE(std::equal(read.begin(), read.begin() + got * 2, whole.begin() + frame * 2))
                << name << " at " << frame;
            EXPECT_EQ(stream->Position(), frame + got) << name;
        }
    }
}
