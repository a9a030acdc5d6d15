/*
 * Drives AudioSource components inside a real engine whose virtual clock advances 1/60 s a frame,
 * so playback times can be worked out from frame counts. Tests of timing and state use the silent
 * output, while tests of what is heard use the loopback output and measure the rendered mix. The
 * World fixture writes the sounds and the mixer description, starts the engine and collects logged
 * errors. A test calls Start first, then makes its sources, and then steps time with Run.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

using namespace Brakk::Engine;
using namespace Brakk::Engine::Testing;

namespace {

constexpr int kRate = 48000;
constexpr int kFps = 60;
constexpr const char* kMixer = R"(
Master:
  parameter: MasterVolume
  groups:
    Music: {parameter: MusicVolume}
    SFX: {parameter: SFXVolume}
)";

struct World : ::testing::Test {
    ScratchFolder content;
    std::unique_ptr<Engine> engine;
    Audio* audio = nullptr;
    std::vector<std::string> errors;

    // Called by each test instead of running as SetUp, because the output differs from test to
    // test and one test writes scene files beforehand.
    void Start(AudioOutput output) {
        WriteSineWav(content.Path() / "audio/tone.wav", 1, kRate, 1.0f, 600, 0.5f);
        WriteSineWav(content.Path() / "audio/short.wav", 1, kRate, 0.25f, 900, 0.5f);
        std::ofstream(content.Path() / "audio/mixer.yaml") << kMixer;
        engine = std::make_unique<Engine>(EngineOptions{
            .paths = Paths(content.Path(), {}), .virtualClock = true, .virtualFrameRate = kFps});
        engine->GetLog().SetEcho(false);
        engine->GetLog().AddSink([this](const LogRecord& r) {
            if (r.level == LogLevel::Error) errors.push_back(r.text);
        });
        audio = &Audio::Install(*engine, {.output = output, .loopbackSampleRate = kRate});
        ASSERT_TRUE(audio->LoadMixer("audio/mixer.yaml"));
    }
    // The engine has to go first: its log sink writes to errors, which is declared after engine
    // and would otherwise be destroyed before it.
    ~World() override { engine.reset(); }

    AudioSource* MakeSource(const char* clip, Vec3 at = {0, 0, 0}) {
        Node* node = engine->CreateNode("Source");
        node->SetPosition(at);
        auto* source = node->AddComponent<AudioSource>();
        // Turned off before the clip is set, so nothing sounds until a test calls Play.
        source->SetPlayOnEnable(false);
        source->SetClip(audio->LoadClip(clip));
        return source;
    }
    // Runs frames; with a loopback output, renders each frame's share of the mix and returns it all.
    std::vector<float> Run(int frames) {
        std::vector<float> heard;
        for (int i = 0; i < frames; ++i) {
            // The frame runs before its mix is rendered, so a position or volume set by the test
            // is already applied in the sound returned. With the silent output the result is
            // empty.
            engine->RunFrame();
            if (audio->IsLoopback()) {
                // 48000 / 60 = 800 stereo frames, or 1600 floats. The division is exact, so the
                // mix never drifts from the clock.
                std::vector<float> mix(kRate / kFps * 2);
                audio->Render(mix);
                heard.insert(heard.end(), mix.begin(), mix.end());
            }
        }
        return heard;
    }
};

// Zero crossings a second of the sum of both channels: twice the frequency heard.
float Frequency(std::span<const float> stereo) {
    int crossings = 0;
    float previous = 0;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        float value = stereo[i] + stereo[i + 1];
        // The first frame is skipped because previous is then only its initial 0, not a sample
        // that was heard.
        if ((previous < 0) != (value < 0) && i > 0) ++crossings;
        previous = value;
    }
    // Two crossings make one cycle. For example, 500 crossings in 20000 frames (0.4167 s) is 600
    // Hz.
    return crossings / 2.0f / (static_cast<float>(stereo.size() / 2) / kRate);
}

}  // namespace

TEST_F(World, WithoutADeviceSoundsKeepTimeEndAndIgnoreTheTimeScale) {
    Start(AudioOutput::Silent);
    AudioSource* source = MakeSource("audio/tone.wav");
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    engine->GetTime().SetScale(0);  // the game paused: sounds go on unless paused themselves
    Run(30);
    EXPECT_NEAR(source->Time(), 0.5f, 0.02f);
    source->Pause();
    Run(30);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    EXPECT_NEAR(source->Time(), 0.5f, 0.02f);
    source->UnPause();
    // Half of the one-second tone is left, which is 30 frames. After 29 it must still play, and
    // three more take it past the end with some slack for rounding.
    Run(29);
    EXPECT_TRUE(source->IsPlaying());
    Run(3);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);

    // Played from a time set beforehand, and looping.
    source->SetTime(0.9f);
    source->SetLoop(true);
    source->Play();
    // 12 frames are 0.2 s, so 0.9 runs to 1.1 and wraps to 0.1.
    Run(12);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.1f, 0.02f);
}

TEST_F(World, OneShotsOverlapOnOneSourceAndFollowItsStopAndPause) {
    Start(AudioOutput::Silent);
    AudioSource* source = MakeSource("audio/tone.wav");
    auto shortClip = audio->LoadClip("audio/short.wav");
    source->PlayOneShot(shortClip);
    // The short clip lasts 0.25 s. The first one-shot starts at 0 and the second at 0.1, so at 0.3
    // only the second is left and at 0.4 neither is.
    Run(6);
    source->PlayOneShot(shortClip, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);  // the one-shots are not the source's clip
    Run(12);                          // the first has ended, the second not
    EXPECT_TRUE(source->IsPlaying());
    Run(6);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->PlayOneShot(shortClip);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Longer than the one-shot lasts, so the pause has to hold for it as well as for the clip.
    Run(30);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // One more frame shows that the stop reached the one-shot too and that nothing comes back at
    // the next update.
    Run(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(World, ADisabledSourceIsSilentAndPlaysOnEnableWhenAsked) {
    Start(AudioOutput::Silent);
    AudioSource* source = MakeSource("audio/tone.wav");
    source->Play();
    source->GetNode().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Playing while the node is inactive is ignored, for the clip and for one-shots alike.
    source->Play();
    source->PlayOneShot(source->Clip());
    EXPECT_FALSE(source->IsPlaying());

    source->SetPlayOnEnable(true);
    source->GetNode().SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    // Without a clip nothing plays and nothing breaks.
    source->SetClip(nullptr);
    // Play-on-enable is still set here, so enabling also tries to start a source without a clip.
    source->SetEnabled(true);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(World, PositionalSourcesArePannedAndFadeWithDistanceFromTheListener) {
    Start(AudioOutput::Loopback);
    Node* camera = engine->CreateNode("Camera");
    // The sources stay at z = 0, ten units away in depth, yet the first case expects full
    // loudness. Distance is therefore measured in x and y only.
    camera->SetPosition({10, 3, -10});
    camera->AddComponent<AudioListener>();
    AudioSource* source = MakeSource("audio/tone.wav");
    source->SetLoop(true);
    source->SetSpatialBlend(1);
    source->SetMinDistance(1);
    source->SetMaxDistance(8);
    source->Play();

    enum class Pan { Centre, Left, Right };
    struct Case {
        Vec2 offset;  // from the listener
        float blend;
        Pan pan;
        float loudness;  // relative to a sound at the listener
    };
    // Loudness is the minimum distance over the actual one, held between 1 and 1 / 8. A blend of
    // 0.5 lies midway between the flat and the positional level: (1 + 0.25) / 2 = 0.625. The first
    // row must stay the full-loudness one, since the others are measured against it.
    const Case cases[] = {
        {{0, 0.5f}, 1, Pan::Centre, 1},       // inside the minimum distance
        {{0, 4}, 1, Pan::Centre, 0.25f},      // straight above: min / distance
        {{0, 20}, 1, Pan::Centre, 0.125f},    // beyond the maximum distance: no quieter than there
        {{6, 0}, 1, Pan::Right, 1 / 6.0f},    //
        {{-6, 0}, 1, Pan::Left, 1 / 6.0f},    //
        {{6, 0}, 0, Pan::Centre, 1},          // 2D: neither panned nor attenuated
        {{0, 4}, 0.5f, Pan::Centre, 0.625f},  // halfway between the two
    };
    Run(3);
    float full = 0;
    for (const Case& c : cases) {
        source->SetSpatialBlend(c.blend);
        source->GetNode().SetPosition({10 + c.offset.x, 3 + c.offset.y, 0});
        // These frames are thrown away so that the change of place and blend has settled before
        // the six measured ones.
        Run(3);
        auto heard = Run(6);
        float left = ChannelRms(heard, 0);
        float right = ChannelRms(heard, 1);
        if (full == 0) full = left + right;
        std::string what = "offset " + std::to_string(c.offset.x) + "," + std::to_string(c.offset.y);
        // The sum of both channels is compared because panning moves level from one side to the
        // other: a sound at 6 units gives 1 / 6 in total on either side.
        EXPECT_NEAR((left + right) / full, c.loudness, 0.04f) << what;
        switch (c.pan) {
            case Pan::Centre:
                EXPECT_NEAR(left / right, 1.0f, 0.03f) << what;
                break;
            case Pan::Right:
                EXPECT_LT(left * 2, right) << what;
                break;
            case Pan::Left:
                EXPECT_GT(left, 2 * right) << what;
                break;
        }
    }

    // A sound is heard from its place from its first moment, before the frame's end places it again.
    source->Stop();
    source->SetSpatialBlend(1);
    source->GetNode().SetPosition({4, 3, 0});
    source->Play();
    std::vector<float> start(kRate / kFps * 2);
    // Rendered straight after Play with no frame in between, so Play itself must have placed the
    // sound. x = 4 is 6 units left of the listener, hence 1 / 6 and a louder left channel.
    audio->Render(start);
    EXPECT_GT(ChannelRms(start, 0), 2 * ChannelRms(start, 1));
    EXPECT_NEAR((ChannelRms(start, 0) + ChannelRms(start, 1)) / full, 1 / 6.0f, 0.04f);

    // Without a listener a positional sound is heard plainly.
    camera->SetActive(false);
    // Far outside the range of the camera's old place, so full loudness shows that its last
    // position is no longer used.
    source->GetNode().SetPosition({30, 3, 0});
    source->SetSpatialBlend(1);
    Run(3);
    auto heard = Run(6);
    EXPECT_NEAR((ChannelRms(heard, 0) + ChannelRms(heard, 1)) / full, 1.0f, 0.04f);
}

TEST_F(World, DopplerLevelScalesThePitchShiftOfAnApproachingSound) {
    Start(AudioOutput::Loopback);
    engine->CreateNode("Camera")->AddComponent<AudioListener>();
    AudioSource* source = MakeSource("audio/tone.wav");
    source->SetLoop(true);
    source->SetSpatialBlend(1);
    source->SetMaxDistance(1000);
    source->Play();
    const float speed = 100;  // world units a second, towards the listener
    for (float level : {0.0f, 1.0f}) {
        source->SetDopplerLevel(level);
        // The jump back to 200 is itself a very fast move. The two frames run here and the five
        // left out below keep it out of the measurement.
        source->GetNode().SetPosition({200, 0, 0});
        Run(2);
        std::vector<float> heard;
        for (int i = 0; i < 30; ++i) {
            Vec3 p = source->GetNode().Position();
            // 100 / 60 is about 1.67 units a frame. Thirty frames cover 50 units, so the source
            // ends near 150 and never passes the listener, which would turn the shift around.
            source->GetNode().SetPosition({p.x - speed / kFps, 0, 0});
            auto frame = Run(1);
            if (i >= 5) heard.insert(heard.end(), frame.begin(), frame.end());
        }
        // A source approaching at v raises the pitch by c / (c - v): 343.3 / 243.3 = 1.411, so 600
        // Hz is heard as about 847. Level 0 leaves it at 600.
        float expected = 600 * (level == 0 ? 1.0f : 343.3f / (343.3f - speed));
        EXPECT_NEAR(Frequency(heard), expected, expected * 0.03f) << level;
    }
}

TEST_F(World, MixerGroupsAndMuteSilenceASourceThatGoesOnPlaying) {
    Start(AudioOutput::Loopback);
    AudioSource* source = MakeSource("audio/tone.wav");
    source->SetOutput(audio->Mixer().FindGroup("SFX"));
    source->SetLoop(true);
    source->Play();
    Run(3);
    // Reference level at full volume; the later measurements are ratios to it.
    float full = ChannelRms(Run(6), 0);
    ASSERT_GT(full, 0.1f);

    audio->Mixer().SetFloat("SFXVolume", kSilentDecibels);
    Run(3);
    // Exactly zero, because a group at the floor has a gain of 0 and not just a small one.
    EXPECT_EQ(ChannelRms(Run(6), 0), 0.0f);
    audio->Mixer().SetFloat("SFXVolume", 0);
    // Music is a sibling of SFX, so silencing it must not touch this source.
    audio->Mixer().SetFloat("MusicVolume", kSilentDecibels);
    Run(3);
    EXPECT_NEAR(ChannelRms(Run(6), 0) / full, 1.0f, 0.03f);

    source->SetMute(true);
    float before = source->Time();
    Run(3);
    EXPECT_EQ(ChannelRms(Run(6), 0), 0.0f);
    EXPECT_TRUE(source->IsPlaying());
    // A muted source still advances, so unmuting picks the sound up where it would have been.
    EXPECT_GT(source->Time(), before);
    source->SetMute(false);
    source->SetVolume(0.5f);
    Run(3);
    // Source volume is a linear factor, not decibels: 0.5 halves the level.
    EXPECT_NEAR(ChannelRms(Run(6), 0) / full, 0.5f, 0.03f);
}

TEST_F(World, SourcesAreAuthoredInScenesWithClipAndGroupByName) {
    std::filesystem::create_directories(content.Path() / "scenes");
    std::ofstream(content.Path() / "scenes/scenes.yaml") << "- scenes/room.yaml\n";
    // The two nodes cover both ways of writing the class, with and without its namespace. The
    // group is written in lower case and must still find SFX.
    std::ofstream(content.Path() / "scenes/room.yaml") << R"(nodes:
  - name: Clock
    components:
      - class: Brakk.Engine.AudioSource
        clip: audio/tone.wav
        output: sfx
        loop: true
        volume: 0.5
        spatialBlend: 1
        minDistance: 0.9
        maxDistance: 8
        dopplerLevel: 0
  - name: Radio
    components:
      - class: AudioSource
        clip: audio/missing.ogg
)";
    Start(AudioOutput::Silent);
    UseContentScenes(*engine);
    ASSERT_TRUE(engine->GetService<AssetDatabase>()->LoadSceneList());
    Scene* scene = engine->Scenes().Load("room");
    ASSERT_NE(scene, nullptr);
    // The missing sound is one error, at its place (the scene then says it is not whole).
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].rfind("scenes/room.yaml:16:", 0), 0u) << errors[0];
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("missing.ogg") != std::string::npos; }),
              1);

    auto* clock = scene->Find("Clock")->GetComponent<AudioSource>();
    ASSERT_NE(clock->Clip(), nullptr);
    // The scene's clip comes from the same cache, so loading the path again gives the same object.
    EXPECT_EQ(clock->Clip(), audio->LoadClip("audio/tone.wav"));
    EXPECT_EQ(clock->Output(), audio->Mixer().FindGroup("SFX"));
    // Nothing called Play: a source from a scene starts on its own unless told otherwise, unlike
    // those from MakeSource.
    EXPECT_TRUE(clock->IsPlaying());
    EXPECT_TRUE(clock->Loop());
    // 90 frames are 1.5 s, so the looping one-second tone is halfway through its second pass.
    Run(90);
    EXPECT_TRUE(clock->IsPlaying());
    EXPECT_NEAR(clock->Time(), 0.5f, 0.02f);
    EXPECT_FALSE(scene->Find("Radio")->GetComponent<AudioSource>()->IsPlaying());
}
