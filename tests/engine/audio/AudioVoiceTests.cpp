#include "engine/audio/Audio.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

using namespace Brakk::Engine;
using namespace Brakk::Engine::Testing;

namespace {

constexpr int kRate = 44100;

// A content folder with a one-second mono sine and a two-second stereo one.
struct Sounds {
    Sounds() {
        WriteSineWav(content.Path() / "tone.wav", 1, kRate, 1.0f, 440, 0.5f);
        WriteSineWav(content.Path() / "long.wav", 2, kRate, 2.0f, 220, 0.5f);
    }
    ScratchFolder content;
};

// Renders `seconds` of the loopback mix.
std::vector<float> Listen(Audio& audio, float seconds) {
    std::vector<float> mix(static_cast<std::size_t>(seconds * audio.SampleRate()) * 2);
    audio.Render(mix);
    return mix;
}

// Sum of both channels' RMS over `seconds`, after a moment for the device's gain ramps to settle.
float Loudness(Audio& audio, float seconds = 0.1f) {
    Listen(audio, 0.03f);
    auto mix = Listen(audio, seconds);
    return ChannelRms(mix, 0) + ChannelRms(mix, 1);
}

}  // namespace

TEST(AudioSilent, VoicesKeepTimeAndEndWithoutADevice) {
    Sounds sounds;
    Audio audio({.output = AudioOutput::Silent, .contentFolder = sounds.content.Path()});
    EXPECT_FALSE(audio.HasDevice());
    auto voice = audio.CreateVoice();
    voice->Play();  // no clip: nothing
    EXPECT_FALSE(voice->IsPlaying());

    voice->SetClip(audio.LoadClip("tone.wav"));
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_FALSE(voice->IsSounding());
    audio.Advance(0.25f);
    EXPECT_NEAR(voice->Time(), 0.25f, 1e-5f);

    voice->Pause();
    audio.Advance(0.5f);
    EXPECT_EQ(voice->State(), VoiceState::Paused);
    EXPECT_NEAR(voice->Time(), 0.25f, 1e-5f);
    voice->Resume();
    voice->SetPitch(2);
    audio.Advance(0.25f);
    EXPECT_NEAR(voice->Time(), 0.75f, 1e-5f);
    audio.Advance(0.2f);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->Time(), 0.0f);

    // A loop wraps; a seek while stopped is where the next play starts.
    voice->SetPitch(1);
    voice->SetLoop(true);
    voice->SetTime(0.9f);
    EXPECT_NEAR(voice->Time(), 0.9f, 1e-5f);
    voice->Play();
    audio.Advance(0.3f);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_NEAR(voice->Time(), 0.2f, 1e-4f);
    voice->SetTime(5);  // clamped to the clip
    EXPECT_NEAR(voice->Time(), 1.0f, 1e-5f);
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->Time(), 0.0f);
}

TEST(AudioSilent, AVoiceOutlivesTheService) {
    Sounds sounds;
    std::unique_ptr<AudioVoice> voice;
    {
        Audio audio({.output = AudioOutput::Loopback, .contentFolder = sounds.content.Path()});
        voice = audio.CreateVoice();
        voice->SetClip(audio.LoadClip("tone.wav"));
        voice->Play();
        Listen(audio, 0.1f);
    }
    EXPECT_FALSE(voice->IsSounding());
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_NEAR(voice->Time(), 0.1f, 0.03f);
    voice->SetVolume(0.5f);
    voice->Stop();
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
}

TEST(AudioLoopback, APlayingVoiceIsHeardAndItsTimeFollowsTheMix) {
    Sounds sounds;
    Audio audio({.output = AudioOutput::Loopback, .contentFolder = sounds.content.Path()});
    ASSERT_TRUE(audio.IsLoopback());
    EXPECT_EQ(audio.SampleRate(), kRate);
    EXPECT_EQ(Loudness(audio), 0.0f);

    auto voice = audio.CreateVoice();
    voice->SetClip(audio.LoadClip("tone.wav"));
    voice->Play();
    EXPECT_TRUE(voice->IsSounding());
    EXPECT_GT(Loudness(audio, 0.47f), 0.2f);
    EXPECT_NEAR(voice->Time(), 0.5f, 0.03f);

    // Seeking, then playing past the end: the voice ends and gives its source back.
    voice->SetTime(0.9f);
    Listen(audio, 0.2f);
    EXPECT_FALSE(voice->IsPlaying());
    audio.Advance(0);
    EXPECT_FALSE(voice->IsSounding());
    EXPECT_EQ(audio.SoundingVoices(), 0);
    EXPECT_EQ(Loudness(audio), 0.0f);
}

TEST(AudioLoopback, GroupsVolumeAndMuteScaleWhatIsHeard) {
    Sounds sounds;
    Audio audio({.output = AudioOutput::Loopback, .contentFolder = sounds.content.Path()});
    ASSERT_TRUE(
        audio.Mixer().Load("Master:\n  parameter: MasterVolume\n  groups: {SFX: {parameter: SFXVolume}, "
                           "Music: {}}\n",
                           "mixer.yaml"));
    auto voice = audio.CreateVoice();
    voice->SetClip(audio.LoadClip("long.wav"));
    voice->SetOutput(audio.Mixer().FindGroup("SFX"));
    voice->SetLoop(true);
    voice->Play();
    float full = Loudness(audio);
    ASSERT_GT(full, 0.2f);

    audio.Mixer().SetFloat("SFXVolume", -6.0206f);
    EXPECT_NEAR(Loudness(audio) / full, 0.5f, 0.02f);
    audio.Mixer().SetFloat("MasterVolume", -6.0206f);
    EXPECT_NEAR(Loudness(audio) / full, 0.25f, 0.02f);
    voice->SetVolume(0.5f);
    EXPECT_NEAR(Loudness(audio) / full, 0.125f, 0.01f);

    audio.Mixer().SetFloat("SFXVolume", kSilentDecibels);
    EXPECT_EQ(Loudness(audio), 0.0f);
    // A group elsewhere in the tree is not touched.
    voice->SetOutput(audio.Mixer().FindGroup("Music"));
    EXPECT_NEAR(Loudness(audio) / full, 0.25f, 0.02f);
    EXPECT_TRUE(voice->IsPlaying());
}

TEST(AudioLoopback, PlacementPansBetweenTheChannels) {
    Sounds sounds;
    Audio audio({.output = AudioOutput::Loopback, .contentFolder = sounds.content.Path()});
    auto voice = audio.CreateVoice();
    voice->SetClip(audio.LoadClip("tone.wav"));
    voice->SetLoop(true);
    voice->Play();
    struct Case {
        bool positional;
        Vec3 direction;
        int louder;  // channel, or -1 for both alike
    };
    for (auto c : {Case{false, {1, 0, 0}, -1}, Case{true, {1, 0, 0}, 1}, Case{true, {-1, 0, 0}, 0},
                   Case{true, {0, 0, -1}, -1}}) {
        voice->SetPlacement(c.positional, c.direction, {0, 0, 0});
        Listen(audio, 0.05f);
        auto mix = Listen(audio, 0.1f);
        float left = ChannelRms(mix, 0);
        float right = ChannelRms(mix, 1);
        ASSERT_GT(left + right, 0.1f);
        if (c.louder < 0) {
            EXPECT_NEAR(left, right, 0.02f * (left + right)) << c.direction.x;
        } else {
            float loud = c.louder ? right : left;
            float quiet = c.louder ? left : right;
            EXPECT_GT(loud, 2 * quiet) << c.direction.x;
        }
    }
}

TEST(AudioLoopback, OverlappingVoicesMixAndTheLeastImportantGoSilentFirst) {
    Sounds sounds;
    Audio audio(
        {.output = AudioOutput::Loopback, .contentFolder = sounds.content.Path(), .maxSoundingVoices = 2});
    auto clip = audio.LoadClip("long.wav");
    auto make = [&](int priority) {
        auto voice = audio.CreateVoice();
        voice->SetClip(clip);
        voice->SetPriority(priority);
        voice->Play();
        return voice;
    };
    auto music = make(0);
    auto chatter = make(200);
    EXPECT_EQ(audio.SoundingVoices(), 2);
    Listen(audio, 0.2f);

    auto effect = make(128);
    EXPECT_TRUE(effect->IsSounding());
    EXPECT_TRUE(music->IsSounding());
    EXPECT_FALSE(chatter->IsSounding());
    // The silenced one goes on in time and can still be asked about.
    EXPECT_TRUE(chatter->IsPlaying());
    audio.Advance(0.3f);
    EXPECT_NEAR(chatter->Time(), 0.5f, 0.03f);

    // A voice less important than all those heard stays silent.
    auto whisper = make(250);
    EXPECT_FALSE(whisper->IsSounding());
    EXPECT_TRUE(whisper->IsPlaying());

    // When room comes back, the most important silent voice is heard again where its clock stands.
    effect.reset();
    audio.Advance(0);
    EXPECT_TRUE(chatter->IsSounding());
    EXPECT_NEAR(chatter->Time(), 0.5f, 0.03f);
    EXPECT_FALSE(whisper->IsSounding());
    EXPECT_EQ(audio.SoundingVoices(), 2);
}

TEST(AudioLoopback, ALongClipPlaysFromItsFileGoesRoundWithoutAGapAndSeeks) {
    Sounds sounds;
    // 440 whole periods in every second, so that going round is as smooth as the sine itself.
    WriteSineWav(sounds.content.Path() / "music.wav", 1, kRate, 13.0f, 440, 0.5f);
    Audio audio({.output = AudioOutput::Loopback, .contentFolder = sounds.content.Path()});
    auto clip = audio.LoadClip("music.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsStreamed());
    EXPECT_FALSE(audio.LoadClip("long.wav")->IsStreamed());
    EXPECT_EQ(clip->Frames(), std::size_t{13} * kRate);

    auto voice = audio.CreateVoice();
    voice->SetClip(clip);
    voice->SetLoop(true);
    voice->SetTime(12.0f);
    voice->Play();
    EXPECT_TRUE(voice->IsSounding());
    EXPECT_NEAR(voice->Time(), 12.0f, 0.01f);
    Listen(audio, 0.03f);
    // Two seconds across the end: every few milliseconds are heard, and the clock has gone round.
    auto mix = Listen(audio, 2.0f);
    constexpr std::size_t kWindow = 2 * 220;
    float quietest = 1;
    for (std::size_t at = 0; at + kWindow <= mix.size(); at += kWindow)
        quietest = std::min(quietest, ChannelRms(std::span<const float>(mix).subspan(at, kWindow), 0));
    EXPECT_GT(quietest, 0.1f);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_NEAR(voice->Time(), 1.03f, 0.03f);

    // Moved while it plays, and paused and resumed.
    voice->SetTime(6.0f);
    Listen(audio, 0.5f);
    EXPECT_NEAR(voice->Time(), 6.5f, 0.03f);
    voice->Pause();
    Listen(audio, 0.5f);
    EXPECT_NEAR(voice->Time(), 6.5f, 0.03f);
    voice->Resume();
    EXPECT_GT(Loudness(audio), 0.1f);

    // Once, it ends at the clip's end and gives its source back.
    voice->SetLoop(false);
    voice->SetTime(12.5f);
    Listen(audio, 1.0f);
    EXPECT_FALSE(voice->IsPlaying());
    audio.Advance(0);
    EXPECT_EQ(audio.SoundingVoices(), 0);
    EXPECT_EQ(Loudness(audio), 0.0f);
}

// The default output opened on a worker is the one the service would open itself; one never taken up is
// closed when let go.
TEST(AudioDefault, ADeviceOpenedAheadIsTheOneOpenedInPlace) {
    Audio inPlace(AudioOptions{});
    AudioOptions ahead;
    ahead.openingDevice = Audio::StartOpeningDefaultDevice();
    Audio takenUp(std::move(ahead));
    EXPECT_EQ(takenUp.SampleRate(), inPlace.SampleRate());
    EXPECT_FALSE(takenUp.IsLoopback());
    auto unused = Audio::StartOpeningDefaultDevice();
    unused.reset();
}
