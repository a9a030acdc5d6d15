// The game audio heard through the engine's loopback output: music by kind with its cross-fade and
// remembered positions, jingles and the held-back level music, effects by name, the mixer's volumes and
// mutes. Test clips are sines of their own pitch, so the mix can be taken apart tone by tone.

#include "flow/FlowTypes.h"
#include "flow/GameAudioPlayer.h"
#include "flow/GameOptions.h"
#include "flow/LevelAudioSet.h"

#include "logic/controller/LogicController.h"
#include "world/WorldServices.h"
#include "world/WorldTypes.h"
#include "world/level/LevelRoot.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Value.h"
#include "engine/tween/Tweener.h"

#include "../engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace Brakk;
using namespace Brakk::Game;
using Logic::ApplauseType;
using Logic::JingleType;
using Logic::MusicType;
namespace fs = std::filesystem;

namespace {

// One engine frame is 48000 / 60 = 800 stereo sample pairs, or 1600 floats; the 800 * 2 in the
// tests below is one frame of the mix.
constexpr int kRate = 48000;
constexpr int kFps = 60;

// Tones of the test clips, Hz.
constexpr float kNormal = 220, kSlow = 330, kJingle = 660, kEffect = 880, kAmbience = 110, kTitle = 440;

// The level of one tone in a stretch of the mix (both channels summed): its amplitude.
float Tone(std::span<const float> stereo, float frequency) {
    // Correlates the mix with a cosine and a sine of the wanted pitch, so the result does not
    // depend on the phase at which the stretch begins. Tones that complete whole cycles in the
    // stretch cancel each other out: 12 frames are 0.2 s, which holds 44 cycles of 220 Hz and 66
    // of 330 Hz. Very short stretches separate the tones less sharply.
    double re = 0, im = 0;
    std::size_t frames = stereo.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        // The mean of left and right, so a sound that is equal in both channels keeps its
        // amplitude.
        double value = (stereo[2 * i] + stereo[2 * i + 1]) / 2.0;
        double phase = 2 * M_PI * frequency * static_cast<double>(i) / kRate;
        re += value * std::cos(phase);
        im += value * std::sin(phase);
    }
    // The factor 2 / frames turns the correlation sum into the amplitude of a sine; an empty
    // stretch gives 0 and avoids a division by zero.
    return frames ? static_cast<float>(2 * std::sqrt(re * re + im * im) / static_cast<double>(frames)) : 0.0f;
}

// The largest sample of either channel. The tests use exactly 0 as proof of silence and a value
// below 1 as proof that the mix does not clip.
float Peak(std::span<const float> stereo) {
    float peak = 0;
    for (float value : stereo) peak = std::max(peak, std::abs(value));
    return peak;
}

// The volumes of a player's first start.
void DefaultVolumes() {
    // Tests that skip this helper hear the mixer at full gain, which is why their expected levels
    // lack the factors 0.6 and 0.75 for master and music.
    GameOptions defaults;
    GameAudioPlayer::SetMasterVolume(defaults.MasterVolume);
    GameAudioPlayer::SetMusicVolume(defaults.MusicVolume);
    GameAudioPlayer::SetSFXVolume(defaults.EffectsVolume);
}

// Runs frames and returns what the loopback output heard.
std::vector<float> Listen(Engine::Engine& engine, Engine::Audio& audio, int frames) {
    // Each pass advances the engine by one frame and then renders exactly that frame's worth of
    // sound, so game time and audio time stay together. Thirty frames give 48000 floats, half a
    // second of stereo.
    std::vector<float> heard;
    for (int i = 0; i < frames; ++i) {
        engine.RunFrame();
        std::vector<float> mix(kRate / kFps * 2);
        audio.Render(mix);
        heard.insert(heard.end(), mix.begin(), mix.end());
    }
    return heard;
}

// Builds an engine on a scratch content folder, with a player that already holds a small audio
// set. The folder is declared before the engine, so it is destroyed after it.
struct GameAudio : ::testing::Test {
    Engine::Testing::ScratchFolder content;
    std::unique_ptr<Engine::Engine> engine;
    Engine::Audio* audio = nullptr;
    GameAudioPlayer* player = nullptr;
    std::shared_ptr<LevelAudioSet> set;
    // What the output makes of a clip's amplitude (a centred mono sound shared by two channels).
    float out = 1;

    void SetUp() override {
        using Engine::Testing::WriteSineWav;
        // All clips are mono sines of amplitude 0.3, the figure that recurs in the expected
        // levels. Their lengths matter too: a jingle lasts 0.5 s or 30 frames, an effect 0.25 s or
        // 15 frames.
        fs::path audioFolder = content.Path() / "audio";
        WriteSineWav(audioFolder / "music/normal.wav", 1, kRate, 4.0f, kNormal, 0.3f);
        WriteSineWav(audioFolder / "music/slow.wav", 1, kRate, 4.0f, kSlow, 0.3f);
        WriteSineWav(audioFolder / "music/title.wav", 1, kRate, 2.0f, kTitle, 0.3f);
        WriteSineWav(audioFolder / "jingles/won.wav", 1, kRate, 0.5f, kJingle, 0.3f);
        WriteSineWav(audioFolder / "jingles/start.wav", 1, kRate, 0.5f, kJingle, 0.3f);
        WriteSineWav(audioFolder / "sfx/pop.wav", 1, kRate, 0.25f, kEffect, 0.3f);
        WriteSineWav(audioFolder / "sfx/applause.wav", 1, kRate, 0.25f, kEffect, 0.3f);
        WriteSineWav(audioFolder / "ambience/hum.wav", 1, kRate, 2.0f, kAmbience, 0.3f);
        // The game's own mixer file, so the levels are measured through the groups the game uses.
        fs::copy_file(fs::path(BRAKK_SOURCE_DIR) / "content/audio/mixer.yaml", audioFolder / "mixer.yaml");

        // The virtual frame rate must equal kFps, because Listen renders 1/60 s of sound for each
        // engine frame.
        engine = std::make_unique<Engine::Engine>(Engine::EngineOptions{
            .paths = Engine::Paths(content.Path(), {}), .virtualClock = true, .virtualFrameRate = kFps});
        engine->GetLog().SetEcho(false);
        audio = &Engine::Audio::Install(
            *engine, {.output = Engine::AudioOutput::Loopback, .loopbackSampleRate = kRate});
        ASSERT_TRUE(audio->LoadMixer("audio/mixer.yaml"));
        Engine::Tweener::Install(*engine);

        // Fast and title music are left out on purpose of the set, and tests below ask for both
        // kinds to see what plays in their place.
        set = std::make_shared<LevelAudioSet>();
        set->musicNormal = audio->LoadClip("audio/music/normal.wav");
        set->musicSlow = audio->LoadClip("audio/music/slow.wav");
        set->jingleGameWon = audio->LoadClip("audio/jingles/won.wav");
        set->jingleStart = audio->LoadClip("audio/jingles/start.wav");
        set->ambienceClip = {audio->LoadClip("audio/ambience/hum.wav"), 0.5f};
        // The effects carry different volumes, so pop and applause can be told apart by level
        // although they share a pitch. The last entry has no clip, and a test checks that it is
        // dropped.
        set->gameAudioClips = {{audio->LoadClip("audio/sfx/pop.wav"), 0.8f},
                               {audio->LoadClip("audio/sfx/applause.wav"), 1.0f},
                               {nullptr, 1.0f}};

        // Measures the output path with a bare source at volume 1: if the tone reads 0.21 for a
        // clip of amplitude 0.3, out becomes 0.7. Expected levels are then written as out times
        // the clip and volume factors.
        Engine::Node* probe = engine->CreateNode("Probe");
        auto* reference = probe->AddComponent<Engine::AudioSource>();
        reference->PlayOneShot(audio->LoadClip("audio/music/title.wav"), 1.0f);
        out = Tone(Listen(6), kTitle) / 0.3f;
        // The probe has to go, or its title tone would still sound in the tests.
        engine->DestroyImmediate(probe);
        // With out near zero the expected levels would be near zero as well, and silence would
        // pass for correct playback.
        ASSERT_GT(out, 0.3f);

        Engine::Node* node = engine->CreateNode("GameAudio");
        player = node->AddComponent<GameAudioPlayer>();
        // The fallback for title music, given to the player itself and not to the set.
        player->SetLaunchTitleMusic(audio->LoadClip("audio/music/title.wav"));
        Listen(1);
        player->LoadAudioSet(set);
    }
    // Ends the engine while the audio set and the scratch folder still exist; audio and player
    // point into the engine and must not be used afterwards.
    void TearDown() override { engine.reset(); }

    // The leading colons are needed: this member hides the free function of the same name.
    std::vector<float> Listen(int frames) { return ::Listen(*engine, *audio, frames); }

    // The level types and the asset database, to read level audio sets with.
    Engine::AssetDatabase* AddAssets() {
        // Only tests that read sets from documents call this, and they must do so before the first
        // load or level start.
        RegisterWorldTypes(engine->GetRegistry());
        RegisterFlowTypes(engine->GetRegistry());
        return engine->AddService(std::make_unique<Engine::AssetDatabase>(*engine));
    }
    void WriteSet(const std::string& name, std::string_view text) {
        fs::create_directories(content.Path() / "audio/sets");
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a test loads it.
        std::ofstream(content.Path() / "audio/sets" / (name + ".yaml")) << text;
    }
    // The master scene's level logic, arrived after the player as in the game.
    Logic::LogicController* AddMasterScene() {
        // The node is made by hand and not loaded as a scene, so the event is raised by hand as
        // well; it lets the player find the logic controller whose level events it follows.
        auto* logic = engine->CreateNode("Master")->AddComponent<Logic::LogicController>();
        player->GetEngine().Scenes().OnSceneLoaded.Raise(nullptr, Engine::LoadMode::Additive);
        return logic;
    }
    LevelRoot* AddLevel(const std::string& name) {
        // The level name is what the choice of audio set goes by, as with level_pie and the set
        // called pie.
        auto* level = engine->CreateNode(name)->AddComponent<LevelRoot>();
        level->SetLevelName(name);
        return level;
    }
};

TEST_F(GameAudio, MusicCrossFadeJingleAndEffectAtSensibleLevelsAndSilenceWhenMuted) {
    DefaultVolumes();

    player->PlayMusic(MusicType::Normal, 0.3f, true, false);
    std::vector<float> music = Listen(30);
    // Taken from the very first frame, so this also shows that music out of silence starts without
    // a slow rise. The product is 0.3 * 0.6 * 0.75 = 0.135 times out.
    const float normalLevel = Tone(music, kNormal);
    // 0.3 of the clip, times the master and music volumes.
    EXPECT_NEAR(normalLevel, out * 0.3f * 0.6f * 0.75f, 0.02f);
    EXPECT_LT(Tone(music, kSlow), 0.005f);

    // The cross-fade: the old tune goes down over half the fade, the new one comes up over the other.
    player->PlayMusic(MusicType::Slow, 0.3f, true, false);
    std::vector<float> fading = Listen(9);
    // Nine frames are 0.15 s, half of the 0.3 s fade. Only the last of them is measured, where the
    // old tune is almost gone.
    EXPECT_LT(Tone(std::span(fading).last(800 * 2), kNormal), normalLevel / 3);
    std::vector<float> slow = Listen(30);
    // The new tune is still rising in the first 9 of these 30 frames; the tolerance leaves room
    // for that.
    EXPECT_NEAR(Tone(slow, kSlow), normalLevel, 0.02f);
    EXPECT_LT(Tone(slow, kNormal), 0.005f);

    player->PlayJingle(JingleType::GameWon);
    // The request differs from the clip's file name in case and still has to find pop.
    player->PlaySound(nullptr, "sfx/POP.wav");
    std::vector<float> all = Listen(12);
    // Jingles and effects pass the master volume but not the music volume: 0.3 * 0.6 = 0.18 for
    // the jingle, and 0.144 for pop with its own 0.8, each times out.
    EXPECT_NEAR(Tone(all, kJingle), out * 0.3f * 0.6f, 0.03f);
    EXPECT_NEAR(Tone(all, kEffect), out * 0.3f * 0.6f * 0.8f, 0.03f);
    // The music goes on under the jingle and keeps at least 80 % of its level.
    EXPECT_GT(Tone(all, kSlow), normalLevel * 0.8f);
    EXPECT_LT(Peak(all), 1.0f);

    GameAudioPlayer::SetMasterMixerMuted(true);
    Listen(1);  // the output ramps a change of gain over a few milliseconds
    // A fresh jingle makes sure there is something to mute besides the music.
    player->PlayJingle(JingleType::GameWon);
    EXPECT_EQ(Peak(Listen(12)), 0.0f);

    // Unmuting keeps the volume set with it.
    GameAudioPlayer::SetMasterVolume(0.5f);
    GameAudioPlayer::SetMasterMixerMuted(false);
    EXPECT_NEAR(GameAudioPlayer::MasterVolume(), 0.5f, 1e-4f);
    // The slow tune went on during the mute and comes back at the new master volume: 0.3 * 0.5 *
    // 0.75 = 0.1125 times out.
    EXPECT_NEAR(Tone(Listen(12), kSlow), out * 0.3f * 0.5f * 0.75f, 0.02f);
}

TEST_F(GameAudio, EachKindOfMusicGoesOnWhereItLeftOff) {
    // A fade of 0 switches at once, so the frames counted below are exactly the time each tune has
    // played.
    player->PlayMusic(MusicType::Normal, 0, true, false);
    Listen(60);
    player->PlayMusic(MusicType::Slow, 0, true, false);
    Listen(30);
    // The position is optional and is dereferenced on the next line, so the test stops here if
    // none was remembered.
    ASSERT_TRUE(player->MusicPosition(MusicType::Normal));
    const float left = *player->MusicPosition(MusicType::Normal);
    EXPECT_NEAR(left, 1.0f, 0.05f);
    player->PlayMusic(MusicType::Normal, 0, true, false);
    // Read before another frame runs: the source must already stand at the remembered second, not
    // at 0.
    EXPECT_NEAR(player->MusicSource()->Time(), left, 0.05f);
    // Slow played for 30 frames, hence 0.5 s.
    EXPECT_NEAR(*player->MusicPosition(MusicType::Slow), 0.5f, 0.05f);

    // The same kind again does nothing; with a reset it keeps the clip that already plays.
    Listen(30);
    player->PlayMusic(MusicType::Normal, 0, true, false);
    // Half a second further on than left: the 30 frames in between counted, and the repeated
    // request did not restart the tune.
    EXPECT_NEAR(player->MusicSource()->Time(), left + 0.5f, 0.05f);
    player->PlayMusic(MusicType::Normal, 0, true, true);
    EXPECT_NEAR(player->MusicSource()->Time(), left + 0.5f, 0.05f);

    // Title without a title clip in the set: the launch music.
    player->PlayMusic(MusicType::Title, 0, true, false);
    EXPECT_NEAR(Tone(Listen(12), kTitle), out * 0.3f, 0.03f);
    EXPECT_EQ(player->CurrentMusicType(), MusicType::Title);
}

TEST_F(GameAudio, ANewMusicRequestCancelsTheCrossFadeUnderWay) {
    player->PlayMusic(MusicType::Normal, 0, true, false);
    Listen(10);
    // Silence halfway through a fade-out stays silence.
    player->PlayMusic(MusicType::Slow, 1.0f, true, false);
    // Ten frames are about 0.17 s, well inside the fade-out, which takes 0.5 s of the 1 s
    // cross-fade.
    Listen(10);
    player->PlayMusic(MusicType::Silence, 0.3f, true, false);
    // Ninety frames outlast the whole 1 s fade, so a switch to the slow tune that was still
    // pending would be heard here.
    EXPECT_EQ(Peak(Listen(90)), 0.0f);
    EXPECT_FALSE(player->MusicSource()->IsPlaying());
    // And the next music starts at full level.
    player->PlayMusic(MusicType::Normal, 0.3f, true, false);
    // An interrupted fade must not leave the source turned down: the tune is at full level from
    // its first frame.
    EXPECT_NEAR(Tone(Listen(12), kNormal), out * 0.3f, 0.02f);

    // Back to the tune that is fading out: it comes up again and the fade does not switch after all.
    player->PlayMusic(MusicType::Slow, 1.0f, true, false);
    Listen(10);
    player->PlayMusic(MusicType::Normal, 1.0f, true, false);
    std::vector<float> after = Listen(90);
    // Checked over all 90 frames, longer than both fades, so the cancelled switch cannot hide
    // after the first second.
    EXPECT_LT(Tone(after, kSlow), 0.005f);
    // Only the last 20 frames count, when the tune has come back up.
    EXPECT_NEAR(Tone(std::span(after).last(800 * 2 * 20), kNormal), out * 0.3f, 0.02f);
}

TEST_F(GameAudio, StoppingTheJinglesTwiceRestoresTheirFullVolume) {
    player->PlayJingle(JingleType::GameWon);
    Listen(3);
    // Stopping fades the jingle out. The second stop comes while the volume is already lowered,
    // and that lowered value must not be taken for the one to restore.
    player->StopJingle();
    Listen(6);
    player->StopJingle();
    std::vector<float> fading = Listen(30);
    EXPECT_EQ(Peak(std::span(fading).last(800 * 2 * 10)), 0.0f);
    // The source is back at 1 after the fade, which the next jingle relies on to be heard at full
    // level.
    EXPECT_FLOAT_EQ(player->JingleSource()->Volume(), 1.0f);
    player->PlayJingle(JingleType::GameWon);
    EXPECT_NEAR(Tone(Listen(12), kJingle), out * 0.3f, 0.02f);
}

TEST_F(GameAudio, TheStartJingleHoldsTheLevelMusicBack) {
    player->PlayStartJingle();
    // The music is locked while the start jingle plays, so this request is held back and the
    // current kind stays Silence.
    player->PlayMusic(MusicType::Fast, 0.3f, true, false);
    EXPECT_EQ(player->CurrentMusicType(), MusicType::Silence);
    // 24 frames are 0.4 s, still inside the 0.5 s jingle.
    std::vector<float> jingle = Listen(24);
    EXPECT_NEAR(Tone(jingle, kJingle), out * 0.3f * 0.5f, 0.02f);  // at the start jingle's own volume
    EXPECT_LT(Tone(jingle, kNormal), 0.005f);
    // Together 36 frames or 0.6 s, past the jingle's end, so the lock is released and the music
    // begins.
    Listen(12);
    // Fast was asked for, but the fixture's set has no fast clip; Normal is what plays.
    EXPECT_EQ(player->CurrentMusicType(), MusicType::Normal);
    EXPECT_FALSE(player->IsMusicLocked());
    EXPECT_NEAR(Tone(Listen(12), kNormal), out * 0.3f, 0.02f);

    // Cancelled in between: unlocked, and silent until the next request.
    player->PlayMusic(MusicType::Silence, 0, true, false);
    player->PlayStartJingle();
    Listen(6);
    player->CancelDelayedLevelMusicStart();
    EXPECT_FALSE(player->IsMusicLocked());
    // A full second, long enough for a delayed start that had survived the cancel to show itself.
    Listen(60);
    EXPECT_EQ(player->CurrentMusicType(), MusicType::Silence);
    EXPECT_FALSE(player->MusicSource()->IsPlaying());
}

TEST_F(GameAudio, EffectsAmbienceAndApplauseByName) {
    Engine::Testing::LogCapture log;
    // Effects are found by bare name: folder, extension and case do not count.
    EXPECT_NE(player->FindEffect("sfx/Pop.wav"), nullptr);
    EXPECT_EQ(set->GameAudioClips().size(), 2u);  // the entry without a clip is dropped
    player->PlaySound(nullptr, "sfx/missing.wav");
    // The message names the effect as it is looked up, without folder and extension.
    EXPECT_NE(log.Text().find("missing sfx asset received in 'AnimAudioTrigger' event [missing]"),
              std::string::npos);

    player->PlayApplause(ApplauseType::LevelEnd);
    // The applause entry has volume 1 and so gives 0.3 times out; pop at the same pitch would give
    // 0.24.
    EXPECT_NEAR(Tone(Listen(6), kEffect), out * 0.3f, 0.03f);

    player->StartAmbienceLoop();
    std::vector<float> ambience = Listen(150);  // past the clip's end: it loops
    // The clip lasts 2 s, and the last 30 of 150 frames cover 2.0 to 2.5 s, the second round of
    // the loop. The level is 0.3 times the set's ambience volume of 0.5.
    EXPECT_NEAR(Tone(std::span(ambience).last(800 * 2 * 30), kAmbience), out * 0.15f, 0.02f);
    player->StopAmbienceLoop();
    EXPECT_EQ(Peak(Listen(3)), 0.0f);
}

TEST_F(GameAudio, TheWorldsAnimationSoundsPlayThroughThePlayer) {
    IGameAudio* world = WorldServices::Of(*engine).Audio();
    // The player makes itself known to the world services; the test did not register it.
    ASSERT_EQ(world, static_cast<IGameAudio*>(player));
    EXPECT_EQ(world->SoundEffectGroup(), GameAudioPlayer::SfxMixer());
    Engine::Node* kettle = engine->CreateNode("kettle");
    auto* source = kettle->AddComponent<Engine::AudioSource>();
    // The sound plays on the kettle's own source, yet takes its volume of 0.8 from the audio set
    // and is routed to the effects group.
    world->PlaySound("audio/sfx/pop.wav", source);
    EXPECT_NEAR(Tone(Listen(6), kEffect), out * 0.3f * 0.8f, 0.03f);
    EXPECT_EQ(source->Output(), GameAudioPlayer::SfxMixer());

    engine->DestroyImmediate(&player->GetNode());
    // The services must let go of the player when its node is destroyed, or the world would keep a
    // dangling pointer.
    EXPECT_EQ(WorldServices::Of(*engine).Audio(), nullptr);
}

TEST_F(GameAudio, AnInitialisedLevelBringsItsOwnCopyOfItsSet) {
    Logic::LogicController* logic = AddMasterScene();
    std::vector<std::string> asked;
    // Replaces the way a level's set is obtained. The source is static and the lambda refers to
    // locals of this test, so it is cleared again right after the event.
    GameAudioPlayer::SetAudioSetSource([&](LevelRoot& level) {
        asked.push_back(level.LevelName());
        return Core::ExtendedSO::CreateInstance(set);
    });
    LevelRoot* level = AddLevel("level_pie");

    player->PlayMusic(MusicType::Normal, 0, true, false);
    Listen(30);
    // The switch leaves a remembered position for Normal behind, which the new set has to forget.
    player->PlayMusic(MusicType::Slow, 0, true, false);
    logic->OnLevelWasInitialized.Raise(level);
    GameAudioPlayer::SetAudioSetSource(nullptr);
    // The source was asked exactly once, for the level that was initialised.
    EXPECT_EQ(asked, std::vector<std::string>{"level_pie"});
    ASSERT_NE(player->AudioSet(), set.get());
    // The player works on an instance whose template is the shared set, so changes during the
    // level do not reach the set itself.
    EXPECT_EQ(player->AudioSet()->Template(), set);
    // A new set forgets where the music of the last one was.
    EXPECT_FALSE(player->MusicPosition(MusicType::Normal));
    EXPECT_TRUE(player->FindEffect("pop"));
}

TEST_F(GameAudio, ALevelTakesItsOwnSetElseTheSetOfItsSeries) {
    std::vector<std::string> errors;
    engine->GetLog().AddSink([&](const Engine::LogRecord& r) {
        // The bare level roots complain of their missing texts; the sets must load cleanly.
        if (r.level == Engine::LogLevel::Error && r.text.find("audio") != std::string::npos)
            errors.push_back(r.text);
    });
    AddAssets();
    // Written under the name of the series. No document named shot is written, so level_shot has
    // to fall back to this one.
    WriteSet("holiday", R"(class: Brakk.Game.LevelAudioSet
musicNormal: audio/music/slow.wav
ambienceClip: {clip: audio/ambience/hum.wav, volume: 0.25}
gameAudioClips:
  - {clip: audio/sfx/pop.wav, volume: 0.5}
)");
    // Has its own document and no ambience, so the check on HasAmbienceClip would reveal anything
    // taken from the holiday set.
    WriteSet("pie", R"(class: Brakk.Game.LevelAudioSet
musicNormal: audio/music/normal.wav
)");
    Logic::LogicController* logic = AddMasterScene();

    logic->OnLevelWasInitialized.Raise(AddLevel("level_pie"));
    ASSERT_TRUE(player->AudioSet());
    EXPECT_EQ(player->AudioSet()->musicNormal->Name(), "normal");
    EXPECT_FALSE(player->AudioSet()->HasAmbienceClip());

    logic->OnLevelWasInitialized.Raise(AddLevel("level_shot"));
    ASSERT_TRUE(player->AudioSet());
    EXPECT_EQ(player->AudioSet()->musicNormal->Name(), "slow");
    ASSERT_TRUE(player->AudioSet()->Template());
    EXPECT_FLOAT_EQ(player->AudioSet()->ambienceClip.Volume, 0.25f);
    // The document names a wav file and the request an ogg file; the lookup ignores the extension.
    // The volume of 0.5 shows that the entry is from the holiday set and not the fixture's 0.8.
    ASSERT_TRUE(player->FindEffect("sfx/pop.ogg"));
    EXPECT_FLOAT_EQ(player->FindEffect("sfx/pop.ogg")->Volume, 0.5f);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Between levels the asset database lets go of what nothing holds: a set's sounds go with the set.
TEST_F(GameAudio, TheSoundsOfASetThatNothingHoldsAreLetGoOf) {
    Engine::AssetDatabase* assets = AddAssets();
    Engine::Testing::WriteSineWav(content.Path() / "audio/music/fast.wav", 1, kRate, 1.0f, kNormal, 0.3f);
    WriteSet("fast", R"(class: Brakk.Game.LevelAudioSet
musicFast: audio/music/fast.wav
musicNormal: audio/music/normal.wav
)");
    auto loaded = assets->Load<LevelAudioSet>("audio/sets/fast.yaml");
    ASSERT_TRUE(loaded && loaded->musicFast);
    // Weak pointers watch the clips without keeping them alive, which would spoil the test.
    std::weak_ptr<Engine::AudioClip> fast = loaded->musicFast;
    // The service's own clips stay: the fixture's set plays the normal music.
    std::weak_ptr<Engine::AudioClip> normal = loaded->musicNormal;
    // The clip loaded directly and the one named in the document are the same object, so the
    // fixture's set keeps it alive.
    EXPECT_EQ(normal.lock(), set->musicNormal);
    // Gives up the test's only strong hold on the set before the database is told to clean up.
    loaded.reset();
    assets->ReleaseUnused();
    EXPECT_TRUE(fast.expired());
    EXPECT_FALSE(normal.expired());
    // Asked for again, it is read again.
    loaded = assets->Load<LevelAudioSet>("audio/sets/fast.yaml");
    ASSERT_TRUE(loaded && loaded->musicFast);
    // The file was written with 1 s of sound, so the clip has really been read again.
    EXPECT_FLOAT_EQ(loaded->musicFast->Length(), 1.0f);
}

// Behind the loading screen the next level's set is read and held, beside the last level's table, which
// stays usable until the level starts with the set it holds; a scene that comes instead lets go of it.
TEST_F(GameAudio, ALoadedLevelsSetIsReadBeforeItStartsAndTheLastTableStaysMeanwhile) {
    Engine::AssetDatabase* assets = AddAssets();
    Engine::Testing::WriteSineWav(content.Path() / "audio/music/fast.wav", 1, kRate, 1.0f, kNormal, 0.3f);
    WriteSet("holiday", R"(class: Brakk.Game.LevelAudioSet
musicFast: audio/music/fast.wav
)");
    Logic::LogicController* logic = AddMasterScene();
    LevelRoot* shot = AddLevel("level_shot");

    player->PrepareLevelAudio(*shot);
    // Gives the preparation a few frames to read the set while the old table stays in use.
    Listen(3);
    EXPECT_TRUE(player->FindEffect("pop"));
    // The pointer that Load returns is dropped at the end of the statement, so only the player's
    // hold can carry the set through ReleaseUnused.
    std::weak_ptr<LevelAudioSet> prepared = assets->Load<LevelAudioSet>("audio/sets/holiday.yaml");
    assets->ReleaseUnused();
    ASSERT_FALSE(prepared.expired());
    std::weak_ptr<Engine::AudioClip> fast = prepared.lock()->musicFast;
    ASSERT_FALSE(fast.expired());

    logic->OnLevelWasInitialized.Raise(shot);
    ASSERT_TRUE(player->AudioSet());
    // The level starts from the very object that was prepared, not from a second reading of the
    // document.
    EXPECT_EQ(player->AudioSet()->Template(), prepared.lock());
    EXPECT_EQ(player->AudioSet()->musicFast, fast.lock());
    // The holiday set written here lists no effects, so pop disappears once the table has changed.
    EXPECT_FALSE(player->FindEffect("pop"));

    // Read for a level that another scene replaces before it starts: nothing keeps it then.
    LevelRoot* other = AddLevel("level_panic");
    WriteSet("panic", R"(class: Brakk.Game.LevelAudioSet
musicSlow: audio/music/slow.wav
)");
    player->PrepareLevelAudio(*other);
    Listen(3);
    std::weak_ptr<LevelAudioSet> unstarted = assets->Load<LevelAudioSet>("audio/sets/panic.yaml");
    // A scene loaded in Single mode replaces what was there, so the set prepared for the level
    // that did not start is let go of.
    player->GetEngine().Scenes().OnSceneLoaded.Raise(nullptr, Engine::LoadMode::Single);
    assets->ReleaseUnused();
    EXPECT_TRUE(unstarted.expired());
}

TEST(GameAudioValues, ASetsDocumentNamesItsSoundsInOrder) {
    Engine::Value set = Engine::Value::Map();
    auto scalar = [](const char* text) { return Engine::Value::Scalar(text); };
    // An effect may leave out its volume; a null pointer here gives an entry with only a clip.
    auto entry = [&](const char* clip, const char* volume) {
        Engine::Value value = Engine::Value::Map();
        value.Set("clip", scalar(clip));
        if (volume) value.Set("volume", scalar(volume));
        return value;
    };
    set.Set("class", scalar("Brakk.Game.LevelAudioSet"));
    set.Set("ambienceClip", entry("audio/ambience/hum.ogg", "0.35"));
    set.Set("jingleStart", scalar("audio/jingles/start.ogg"));
    Engine::Value effects = Engine::Value::List();
    effects.Append(entry("audio/sfx/pop.ogg", nullptr));
    effects.Append(entry("audio/sfx/yelp.ogg", "0.5"));
    set.Set("gameAudioClips", std::move(effects));
    // Only the clip paths are returned, in the order of the document; the class name and the
    // volumes are not among them.
    EXPECT_EQ(LevelAudioSet::SoundPaths(set),
              (std::vector<std::string>{"audio/ambience/hum.ogg", "audio/jingles/start.ogg",
                                        "audio/sfx/pop.ogg", "audio/sfx/yelp.ogg"}));
    // A value that is not a map has no sounds to name, even if its text looks like a path.
    EXPECT_TRUE(LevelAudioSet::SoundPaths(scalar("audio/sfx/pop.ogg")).empty());
}

TEST(GameAudioValues, VolumeConversionAndCleaning) {
    // The logarithm of 0 has no finite value, so silence is held at -80 dB. Values above 1 are
    // held at 0 dB, and 0.5 gives 20 * log10(0.5) = -6.02 dB.
    EXPECT_FLOAT_EQ(GameAudioPlayer::LinearToLog(0), -80.0f);
    EXPECT_FLOAT_EQ(GameAudioPlayer::LinearToLog(1), 0.0f);
    EXPECT_FLOAT_EQ(GameAudioPlayer::LinearToLog(2), 0.0f);
    EXPECT_NEAR(GameAudioPlayer::LinearToLog(0.5f), -6.0206f, 1e-3f);
    EXPECT_NEAR(GameAudioPlayer::LogToLinear(-6.0206f), 0.5f, 1e-4f);
    EXPECT_EQ(GameAudioPlayer::GetMixerVolumeLinear("MasterVolume"), 0.0f);  // no player

    auto clip = [](const char* path) {
        // Eight silent samples are enough, since only the clip's name matters here.
        return std::make_shared<Engine::AudioClip>(path, 1, 8000, std::vector<std::int16_t>(8, 0));
    };
    // A list with a single entry is left as it is, even when that entry has no clip.
    std::vector<GameAudioClip> one{{nullptr, 0.5f}};
    SortAndClean(one);
    EXPECT_EQ(one.size(), 1u);
    std::vector<GameAudioClip> many{
        {clip("sfx/pop.wav"), 0.3f}, {nullptr, 1}, {clip("sfx/bonk.wav"), 1}, {clip("sfx/POP.ogg"), 0.9f}};
    // The entry without a clip goes, and pop and POP count as one name, of which the first with
    // volume 0.3 stays. The two that remain are sorted by name.
    SortAndClean(many);
    ASSERT_EQ(many.size(), 2u);
    EXPECT_EQ(many[0].AssetName(), "bonk");
    EXPECT_EQ(many[1].AssetName(), "pop");
    EXPECT_FLOAT_EQ(many[1].Volume, 0.3f);
}

// The sounds the build makes, wired through the authored level audio sets.
TEST(GameAudioContent, TheAuthoredSetsPlayTheBuiltSoundsWithoutClipping) {
    // The sounds are read from the build folder, the sets and the mixer from the source folder, so
    // the engine and the audio service get different roots.
    const fs::path built = fs::path(BRAKK_BINARY_DIR) / "content";
    if (!fs::exists(built / "audio/music/house_normal.ogg"))
        GTEST_SKIP() << "the game's sounds are not built";
    Engine::Engine engine(
        Engine::EngineOptions{.paths = Engine::Paths(fs::path(BRAKK_SOURCE_DIR) / "content", {}),
                              .virtualClock = true,
                              .virtualFrameRate = kFps});
    engine.GetLog().SetEcho(false);
    RegisterWorldTypes(engine.GetRegistry());
    RegisterFlowTypes(engine.GetRegistry());
    auto* assets = engine.AddService(std::make_unique<Engine::AssetDatabase>(engine));
    auto& audio = Engine::Audio::Install(
        engine,
        {.output = Engine::AudioOutput::Loopback, .contentFolder = built, .loopbackSampleRate = kRate});
    ASSERT_TRUE(audio.Mixer().LoadFile(fs::path(BRAKK_SOURCE_DIR) / "content/audio/mixer.yaml"));
    Engine::Tweener::Install(engine);
    Engine::Node* node = engine.CreateNode("GameAudio");
    auto* player = node->AddComponent<GameAudioPlayer>();
    // Lets the new player run its first frame before a set is loaded into it.
    engine.RunFrame();

    for (const char* path : {"audio/sets/house.yaml", "audio/sets/holiday.yaml"}) {
        SCOPED_TRACE(path);
        auto set = Core::ExtendedSO::CreateInstance(assets->Load<LevelAudioSet>(path));
        ASSERT_TRUE(set);
        EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
        for (MusicType type :
             {MusicType::Normal, MusicType::Slow, MusicType::Fast, MusicType::Title, MusicType::MiniGame})
            EXPECT_TRUE(set->GetMusicClip(type)) << static_cast<int>(type);
        // Walks the enum from 0 to Alarm by number, so a jingle value placed between them is
        // covered too.
        for (int jingle = 0; jingle <= static_cast<int>(JingleType::Alarm); ++jingle)
            EXPECT_TRUE(set->GetJingleClip(static_cast<JingleType>(jingle))) << jingle;
        EXPECT_TRUE(set->HasAmbienceClip());
        player->LoadAudioSet(set);
        for (const char* applause :
             {"install1", "small3", "medium2", "big1", "verybig3", "levelstart", "applause"})
            EXPECT_TRUE(player->FindEffect(applause)) << applause;

        // Set anew in each round, so both sets are judged at the volumes of a first start.
        DefaultVolumes();
        auto listen = [&](int frames) { return Listen(engine, audio, frames); };
        player->PlayMusic(MusicType::Normal, 0.3f, true, true);
        player->StartAmbienceLoop();
        std::vector<float> mix = listen(120);
        player->PlayMusic(MusicType::Slow, 0.3f, true, true);
        std::vector<float> more = listen(60);
        mix.insert(mix.end(), more.begin(), more.end());
        player->PlayJingle(JingleType::GameWon);
        player->PlaySound(nullptr, "sfx/crash.wav");
        more = listen(120);
        mix.insert(mix.end(), more.begin(), more.end());
        // The first 120 frames of 1600 floats hold music and ambience alone; their level must be
        // clearly above silence.
        EXPECT_GT(Engine::Testing::ChannelRms(std::span(mix).first(120 * 1600), 0), 0.02f);
        // Covers the whole 300 frames, including the cross-fade and the jingle and crash on top of
        // the music.
        EXPECT_LT(Peak(mix), 1.0f);
        GameAudioPlayer::SetMasterMixerMuted(true);
        listen(1);  // the output ramps a change of gain over a few milliseconds
        EXPECT_EQ(Peak(listen(6)), 0.0f);
        // Puts the master volume back and unmutes, so the next set does not start on a silenced
        // mixer.
        GameAudioPlayer::SetMasterVolume(GameOptions().MasterVolume);
        GameAudioPlayer::SetMasterMixerMuted(false);
        player->PlayMusic(MusicType::Silence, 0, true, false);
        player->StopAmbienceLoop();
        player->StopJingle();
        // Half a second for the jingle to fade out, so that nothing of this set is left in the
        // next one's mix.
        listen(30);
    }
}

}  // namespace
