/*
 * Checks how sound files become clips, both through Audio, which looks assets up in a content
 * folder and caches them by path, and through AudioClip::Decode on a plain file path. Each test
 * fills its own ScratchFolder with generated sine waves, hand-written bytes or files converted by
 * command-line tools, then compares channels, rate, frame count and samples. Audio runs with
 * silent output here, so these tests need no sound device. Failures are judged by the number of
 * errors logged and their text as well as by the null clip.
 */
#include "engine/audio/Audio.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace Brakk::Engine;
using namespace Brakk::Engine::Testing;

namespace {

// Asks the shell through its exit status, which is 0 when the name resolves to a command. Output
// is discarded so that a missing tool leaves only the test's own message in the log.
bool HaveProgram(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command in `folder`.
int RunIn(const std::filesystem::path& folder, const std::string& command) {
    // The && keeps the command from running in the wrong directory when cd fails, and the quotes
    // let the path hold spaces. The result is 0 only if both parts succeed.
    return std::system(("cd '" + folder.string() + "' && " + command).c_str());
}

// Works in int because -32768 has a magnitude of 32768, one more than an int16 can hold. An empty
// span gives 0.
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
    // 22050 frames a second for 0.5 s gives 11025. Frames count one sample per channel, so the
    // figure would be the same for stereo.
    EXPECT_EQ(clip->Frames(), 11025u);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    // An amplitude of 0.5 is half of 32768, so 16384. The tolerance leaves room for rounding and
    // for a crest that falls between two samples.
    EXPECT_NEAR(PeakOf(clip->Samples()), 16384, 40);
    // Cached by path.
    EXPECT_EQ(audio.LoadClip("audio/sfx/Beep.wav"), clip);
    // Unloading drops the cache entry but not the clip held here, whose frames are still read
    // below. Because the old clip stays alive, the new one cannot reuse its address, so comparing
    // the pointers really shows a second decode.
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
    // More than two channels must come out as two, while mono stays mono. The rate is the file's
    // own: quad.wav keeps its 32000 and is not resampled to match the others.
    const Case cases[] = {
        {"quad.wav", nullptr, nullptr, 2, 32000},
        {"tone.ogg", "sox", "sox source.wav tone.ogg", 2, 44100},
        {"mono.ogg", "sox", "sox source.wav -c 1 mono.ogg", 1, 44100},
        {"quad.ogg", "sox", "sox source.wav -c 4 quad.ogg", 2, 44100},
        {"six.ogg", "sox", "sox source.wav -c 6 six.ogg", 2, 44100},
        // 8-bit, and the extensible header that many channels are written with.
        {"bytes.wav", "sox", "sox source.wav -b 8 bytes.wav", 2, 44100},
        {"extensible.wav", "sox", "sox source.wav -c 4 extensible.wav", 2, 44100},
        // Named for another format: read by what it is.
        {"wave.ogg", "cp", "cp source.wav wave.ogg", 2, 44100},
        {"vorbis.wav", "sox", "sox source.wav vorbis.ogg && mv vorbis.ogg vorbis.wav", 2, 44100},
    };
    Audio audio({.output = AudioOutput::Silent, .contentFolder = content.Path()});
    for (const auto& c : cases) {
        if (c.tool) {
            if (!HaveProgram(c.tool)) {
                ADD_FAILURE() << c.tool << " is needed to make " << c.path;
                // A missing tool fails the test but leaves the remaining cases running, so one
                // absent program does not hide other results.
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
        // About half the source's peak of 16384. Coding loss stays well above it, but silence, or
        // a fold in which channels cancel each other, would not.
        EXPECT_GT(PeakOf(clip->Samples()), 8000) << c.path;
    }
}

TEST(AudioClip, AMissingOrBrokenFileLogsOneErrorAndGivesNoClip) {
    ScratchFolder content;
    std::ofstream(content.Path() / "noise.ogg") << "this is not a sound at all";
    std::ofstream(content.Path() / "empty.wav");
    std::filesystem::create_directories(content.Path() / "folder.wav");
    // A valid sound, so its refusal below can only come from where it lies: beside the content
    // folder, reached through "..". It is removed by name at the end because it is outside the
    // scratch folder.
    WriteSineWav(content.Path().parent_path() / "outside.wav", 1, 8000, 0.1f);
    Audio audio({.output = AudioOutput::Silent, .contentFolder = content.Path()});
    for (const char* path :
         {"missing.wav", "noise.ogg", "empty.wav", "folder.wav", "../outside.wav", "/etc/passwd"}) {
        // A fresh capture for each path starts the error count at zero. Two loads must then give
        // one error between them, so a sound asked for again and again does not flood the log.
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
        // The last argument decides whether the decoded samples are kept (true) or the file is
        // only measured (false). A measured clip has to produce its samples later, when Samples()
        // is called, and they must match the kept ones exactly.
        auto kept = AudioClip::Decode(content.Path() / name, name, error, true);
        auto measured = AudioClip::Decode(content.Path() / name, name, error, false);
        ASSERT_TRUE(kept && measured) << name << ": " << error;
        EXPECT_EQ(measured->Frames(), kept->Frames()) << name;
        auto a = kept->Samples();
        auto b = measured->Samples();
        // Has to stop the test on a mismatch: std::equal below takes no end for b and would read
        // past it if b were shorter.
        ASSERT_EQ(a.size(), b.size()) << name;
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << name;
    }
}

TEST(AudioClip, AStreamReadsWhatTheWholeClipHoldsFromWhereverItIsSent) {
    ScratchFolder content;
    // 14 seconds at 44100 is 617400 frames, long enough for the clip to count as streamed, which
    // is asserted below, and for the seeks to land far apart.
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
        // Room for 3000 stereo frames. Read and Seek count frames while the buffers count samples,
        // hence the factors of 2 below.
        std::vector<std::int16_t> read(2 * 3000);
        // The order matters: from the start, far forward, back again, then near the end. A stream
        // that could only move forward, or that kept stale decoded data after a seek, would fail
        // at 40000.
        for (std::size_t frame :
             {std::size_t{0}, std::size_t{300000}, std::size_t{40000}, clip->Frames() - 1000}) {
            stream->Seek(frame);
            std::size_t got = stream->Read(read.data(), 3000);
            // The last seek leaves 1000 frames, so a request for 3000 must return 1000 and not pad
            // or wrap around.
            EXPECT_EQ(got, std::min<std::size_t>(3000, clip->Frames() - frame)) << name << " at " << frame;
            EXPECT_TRUE(std::equal(read.begin(), read.begin() + got * 2, whole.begin() + frame * 2))
                << name << " at " << frame;
            EXPECT_EQ(stream->Position(), frame + got) << name;
        }
    }
}

TEST(AudioClip, AFileOfAnotherKindOrWithABrokenHeaderSaysWhatItIs) {
    ScratchFolder content;
    WriteSineWav(content.Path() / "source.wav", 2, 44100, 0.25f, 330, 0.5f);
    ASSERT_EQ(RunIn(content.Path(), "sox source.wav tone.ogg"), 0) << "sox is needed";
    // Has the RIFF tag but not the WAVE one, so it is not recognised at all. The next file begins
    // with a real Ogg tag, so it is taken for Ogg and fails later, in decoding, with a different
    // message.
    std::ofstream(content.Path() / "text.wav") << "RIFF but not a WAVE file";
    std::ofstream(content.Path() / "garbage.ogg") << "OggS and then no Ogg page at all, only these words";
    struct Case {
        const char* path;
        const char* command;  // makes the file, or none
        const char* said;
    };
    // Rows run in order in one folder, and flac.ogg is copied from the tone.flac that the first
    // row makes. The 36 bytes of nodata.wav are the 12-byte RIFF header and the 24-byte format
    // chunk, so the file ends just before its data chunk.
    const Case cases[] = {
        // Read by what they are, whatever they are called.
        {"tone.flac", "sox source.wav tone.flac", "neither an Ogg Vorbis nor a WAV file"},
        {"tone.mp3", "ffmpeg -loglevel error -y -i source.wav tone.mp3",
         "neither an Ogg Vorbis nor a WAV file"},
        {"flac.ogg", "cp tone.flac flac.ogg", "neither an Ogg Vorbis nor a WAV file"},
        {"text.wav", nullptr, "neither an Ogg Vorbis nor a WAV file"},
        {"garbage.ogg", nullptr, "cannot decode it: "},
        {"header.ogg", "head -c 40 tone.ogg > header.ogg", "cannot decode it: "},
        {"opus.ogg", "ffmpeg -loglevel error -y -i source.wav -c:a libopus opus.ogg", "not Vorbis"},
        {"float.wav", "sox source.wav -e floating-point float.wav", "only 8- and 16-bit PCM"},
        {"nodata.wav", "head -c 36 source.wav > nodata.wav", "no sound in it"},
    };
    Audio audio({.output = AudioOutput::Silent, .contentFolder = content.Path()});
    for (const auto& c : cases) {
        if (c.command) {
            ASSERT_EQ(RunIn(content.Path(), c.command), 0) << c.command;
        }
        LogCapture log;
        EXPECT_EQ(audio.LoadClip(c.path), nullptr) << c.path;
        EXPECT_EQ(log.Errors(), 1) << c.path << ": " << log.Text();
        EXPECT_NE(log.Text().find(c.path), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(c.said), std::string::npos) << c.path << ": " << log.Text();
    }
}

TEST(AudioClip, AFileCutShortIsToldAndPlaysWhatItHolds) {
    ScratchFolder content;
    WriteSineWav(content.Path() / "whole.wav", 2, 44100, 3.0f, 330, 0.5f);
    ASSERT_EQ(RunIn(content.Path(), "sox whole.wav whole.ogg"), 0) << "sox is needed";
    // The WAV keeps its header and one second of its three; the Ogg file loses its last page but for the
    // page's first bytes.
    std::ifstream ogg(content.Path() / "whole.ogg", std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a string.
    const std::string oggBytes((std::istreambuf_iterator<char>(ogg)), std::istreambuf_iterator<char>());
    const std::size_t lastPage = oggBytes.rfind("OggS");
    ASSERT_NE(lastPage, std::string::npos);
    // Ten bytes keep the page's "OggS" mark but not its whole header, which takes at least 27, so
    // the decoder sees a page begin that it cannot finish.
    std::ofstream(content.Path() / "cut.ogg", std::ios::binary) << oggBytes.substr(0, lastPage + 10);
    // 44 bytes of header and 44100 frames of 2 channels at 2 bytes each: 44 + 176400 = 176444.
    ASSERT_EQ(RunIn(content.Path(), "head -c 176444 whole.wav > cut.wav"), 0);
    for (const char* kind : {"wav", "ogg"}) {
        std::string error;
        auto whole = AudioClip::Decode(content.Path() / ("whole." + std::string(kind)), "whole", error);
        ASSERT_NE(whole, nullptr) << error;
        for (bool keep : {true, false}) {
            LogCapture log;
            std::string path = "audio/cut." + std::string(kind);
            // The second argument is the name used in messages, not the place on disk. It differs
            // from the real file name here, so the log check below shows which of the two is
            // reported.
            auto cut = AudioClip::Decode(content.Path() / ("cut." + std::string(kind)), path, error, keep);
            ASSERT_NE(cut, nullptr) << kind << ": " << error;
            if (std::string(kind) == "wav") {
                EXPECT_EQ(cut->Frames(), 44100u);
            } else {
                // How many frames the lost page held is up to the encoder, so only the bounds are
                // checked: something is left, and less than the whole.
                EXPECT_GT(cut->Frames(), 0u) << kind;
                EXPECT_LT(cut->Frames(), whole->Frames()) << kind;
            }
            EXPECT_EQ(log.Errors(), 1) << kind << ": " << log.Text();
            EXPECT_NE(log.Text().find(path + ":0: sound: cannot decode it all: the file is cut short"),
                      std::string::npos)
                << log.Text();
            // What it holds is what the whole file has there.
            auto samples = cut->Samples();
            ASSERT_EQ(samples.size(), cut->Frames() * 2) << kind;
            EXPECT_TRUE(std::equal(samples.begin(), samples.end(), whole->Samples().begin())) << kind;
        }
    }
}

TEST(AudioClip, AnOggVorbisFileDecodesToItsSourcesLengthAndInStepWithIt) {
    ScratchFolder content;
    for (int channels : {1, 2}) {
        std::string name = "tone" + std::to_string(channels);
        WriteSineWav(content.Path() / (name + ".wav"), channels, 44100, 1.5f, 330, 0.5f);
        ASSERT_EQ(RunIn(content.Path(), "sox " + name + ".wav " + name + ".ogg"), 0) << "sox is needed";
        std::string error;
        auto source = AudioClip::Decode(content.Path() / (name + ".wav"), name, error);
        auto vorbis = AudioClip::Decode(content.Path() / (name + ".ogg"), name, error);
        ASSERT_TRUE(source && vorbis) << error;
        EXPECT_EQ(vorbis->Channels(), channels);
        // Neither the encoder's padding at the start nor the last packet's tail is heard: the clip has the
        // exact length, and a sample out of step would differ by far more than the coding does.
        ASSERT_EQ(vorbis->Frames(), source->Frames()) << name;
        auto a = source->Samples();
        auto b = vorbis->Samples();
        // Sum of squared differences with the decoded clip moved by whole frames, so that left is
        // always compared with left. Leaving out 1000 samples at each end keeps the shifted index
        // inside b, whose length was asserted equal to a's.
        auto distance = [&](int shift) {
            double sum = 0;
            const auto step = static_cast<std::ptrdiff_t>(shift * channels);
            for (std::size_t i = 1000; i + 1000 < a.size(); ++i) {
                double d = a[i] - b[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) + step)];
                sum += d * d;
            }
            return sum;
        };
        // At 330 Hz and this amplitude, neighbouring frames differ by up to about 770 (16384 * 2 *
        // pi * 330 / 44100). Being one frame out therefore costs much more than the coding. A
        // factor of 4 between the squares is a factor of 2 in amplitude.
        EXPECT_LT(distance(0), distance(-1) / 4) << name;
        EXPECT_LT(distance(0), distance(1) / 4) << name;
    }
}

TEST(AudioClip, AWavFileIsReadPastChunksItDoesNotKnow) {
    // A mono 8-bit WAV with a chunk of odd length (padded to even) before its format and one after its
    // samples.
    ScratchFolder content;
    std::string bytes;
    // WAV fields are little-endian whatever the host is: 8000 is 0x1f40 and is written as 40 1f 00
    // 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](std::uint16_t v) {
        bytes += static_cast<char>(v & 0xff);
        bytes += static_cast<char>(v >> 8);
    };
    // Built from a list of characters because a string literal would end at '\x00'. Five samples
    // make the data chunk odd in length too.
    const std::string samples = {'\x80', '\xff', '\x00', '\xc0', '\x40'};
    bytes += "RIFF";
    // The overall RIFF size is left at zero, and the clip is still expected to load.
    u32(0);
    bytes += "WAVEnote";
    // The size field counts 3 bytes, but a fourth follows as padding. A reader that skipped only 3
    // would look for the next chunk one byte early and miss "fmt ".
    u32(3);
    bytes += std::string("abc") + '\0';
    bytes += "fmt ";
    u32(16);
    // Format 1 is PCM, then one channel, 8000 frames a second, 8000 bytes a second, 1 byte a frame
    // and 8 bits a sample.
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    bytes += "data";
    u32(static_cast<std::uint32_t>(samples.size()));
    bytes += samples + '\0' + "LIST";
    u32(4);
    bytes += "INFO";
    std::ofstream(content.Path() / "odd.wav", std::ios::binary) << bytes;
    std::string error;
    auto clip = AudioClip::Decode(content.Path() / "odd.wav", "odd.wav", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 8000);
    auto pcm = clip->Samples();
    // 8-bit WAV samples are unsigned around 128 and become (v - 128) * 256: 0xff gives 127 * 256 =
    // 32512 and 0x40 gives -64 * 256 = -16384. Comparing the whole vector also catches the pad
    // byte being read as a sixth sample.
    EXPECT_EQ(std::vector<std::int16_t>(pcm.begin(), pcm.end()),
              (std::vector<std::int16_t>{0, 32512, -32768, 16384, -16384}));
}
