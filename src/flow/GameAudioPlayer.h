#pragma once
// Everything the game hears apart from the UI's own clicks: the background music by kind of play, with a
// remembered position per kind and a cross-fade between kinds; the jingles; one-shot effects looked up by
// name in the current level's table; applause; the level's looping ambience; and the mixer's volumes,
// handled as linear 0..1 and written to the mixer in decibels.
//
// A new music request always wins: it cancels a cross-fade that is still under way, so a request for
// silence is never undone by an older fade finishing later. Stopping the jingles twice during their
// fade-out restores their full volume all the same.

#include "flow/LevelAudioSet.h"

#include "logic/services/LogicServices.h"
#include "world/WorldInterfaces.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Names.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tweener.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Brakk::Engine {
class Audio;
class AudioMixer;
class MixerGroup;
class Scene;
enum class LoadMode;
}  // namespace Brakk::Engine

namespace Brakk::Game {

class LevelRoot;

class GameAudioPlayer : public Engine::Component, public Logic::ILevelAudio, public IGameAudio {
  public:
    static constexpr const char* MasterVolumeName = "MasterVolume";
    static constexpr const char* MusicVolumeName = "MusicVolume";
    static constexpr const char* SfxVolumeName = "SFXVolume";
    static constexpr const char* UIVolumeName = "UIVolume";
    static constexpr const char* MasterMixerGroupName = "Master";
    static constexpr const char* SfxMixerGroupName = "SFX";
    static constexpr const char* MusicMixerGroupName = "Music";
    static constexpr const char* UIMixerGroupName = "UI";
    static constexpr const char* AmbienceMixerGroupName = "Ambience";
    static constexpr float MixerVolumeMin = -80.0f;     // dB
    static constexpr float MixerVolumeMax = 0.0f;       // dB
    static constexpr float DefaultFadeDuration = 0.3f;  // seconds
    static constexpr bool FadeOnPause = false;

    template <class F>
    static void Reflect(F& f) {
        f.Field("musicAudioSource", &GameAudioPlayer::mMusicSource);
        f.Field("jingleAudioSource", &GameAudioPlayer::mJingleSource);
        f.Field("ambienceAudioSource", &GameAudioPlayer::mAmbienceSource);
        f.Field("dontDestroyOnLoad", &GameAudioPlayer::mDontDestroyOnLoad);
        f.Field("launchTitleMusic", &GameAudioPlayer::mLaunchTitleMusic);
        f.Field("sfxTestClip", &GameAudioPlayer::mSfxTestClip);
        f.Field("startJingleVolume", &GameAudioPlayer::mStartJingleVolume);
    }

    GameAudioPlayer();
    ~GameAudioPlayer() override;

    // The player in use, found in the scene when unset (a warning when there is none).
    static GameAudioPlayer* Instance();
    static bool HasInstance() { return sInstance != nullptr; }
    // Takes the player from the scene as the one in use, when none is set yet.
    static void Create() {
        if (!sInstance) Instance();
    }

    // Where a level's sounds come from: a copy of the set for that level. The default takes
    // "audio/sets/<level>.yaml" when there is one, else the set of the level's series
    // ("audio/sets/house.yaml" or "audio/sets/holiday.yaml").
    using AudioSetSource = std::function<std::shared_ptr<LevelAudioSet>(LevelRoot&)>;
    static void SetAudioSetSource(AudioSetSource source);
    // While a level waits behind its loading screen: reads the set it will start with, its sounds over a
    // few frames, and holds it until it starts (or another scene comes), so that its sounds are opened and
    // decoded before the start and not in the frame that starts it. Nothing with an own set source.
    void PrepareLevelAudio(LevelRoot& level);

    // Volume conversion: 0 gives -80 dB, 1 gives 0 dB.
    static float LinearToLog(float linear);
    static float LogToLinear(float decibels);
    // 0 without a player or mixer; else the parameter clamped to -80..0 dB, as a linear level.
    static float GetMixerVolumeLinear(std::string_view parameter);
    // Over `fadeSeconds` when above 0 (a fade of this player), else at once.
    static void SetMixerVolumeLinear(std::string_view parameter, float linear, float fadeSeconds = 0);

    static float MasterVolume() { return GetMixerVolumeLinear(MasterVolumeName); }
    static void SetMasterVolume(float volume);
    static float MusicVolume() { return GetMixerVolumeLinear(MusicVolumeName); }
    static void SetMusicVolume(float volume);
    static float SFXVolume() { return GetMixerVolumeLinear(SfxVolumeName); }
    static void SetSFXVolume(float volume);
    static float UIVolume() { return GetMixerVolumeLinear(UIVolumeName); }
    static void SetUIVolume(float volume);
    static void FadeMasterVolume(float volume, float seconds);
    static void FadeSFXVolume(float volume, float seconds);
    static void FadeMusicVolume(float volume, float seconds);
    // Muting sets the parameter to silence at once; unmuting sets it again to its current level, so
    // callers set the volume and the mute together. The getters ask for a level of exactly 0.
    static void SetMasterMixerMuted(bool muted) { SetMuted(MasterVolumeName, muted); }
    static void SetMusicMixerMuted(bool muted) { SetMuted(MusicVolumeName, muted); }
    static void SetSfxMixerMuted(bool muted) { SetMuted(SfxVolumeName, muted); }
    static void SetUIMixerMuted(bool muted) { SetMuted(UIVolumeName, muted); }
    static bool IsMasterMixerMuted() { return GetMixerVolumeLinear(MasterVolumeName) == 0; }
    static bool IsMusicMixerMuted() { return GetMixerVolumeLinear(MusicVolumeName) == 0; }
    static bool IsSfxMixerMuted() { return GetMixerVolumeLinear(SfxVolumeName) == 0; }
    static bool IsUIMixerMuted() { return GetMixerVolumeLinear(UIVolumeName) == 0; }

    static Engine::MixerGroup* MasterMixer() { return Group(MasterMixerGroupName); }
    static Engine::MixerGroup* MusicMixer() { return Group(MusicMixerGroupName); }
    static Engine::MixerGroup* SfxMixer() { return Group(SfxMixerGroupName); }
    static Engine::MixerGroup* UIMixer() { return Group(UIMixerGroupName); }

    Logic::MusicType CurrentMusicType() const { return mCurrentMusicType; }
    bool IsMusicLocked() const { return mIsMusicLocked; }

    // Music.
    void PlayMusic(Logic::MusicType type, float fadeSeconds, bool loop, bool resetPosition) override;
    void PlayMusicFromStart(Logic::MusicType type, float fadeSeconds, bool loop) {
        PlayMusic(type, fadeSeconds, loop, true);
    }
    void PlayMusic(const std::shared_ptr<Engine::AudioClip>& clip, float fadeSeconds, bool loop,
                   float startTime);
    void PlayMusicOnce(const std::shared_ptr<Engine::AudioClip>& clip, float fadeSeconds);
    void PauseMusic();
    void UnPauseMusic();
    // Holds every music request back for `delaySeconds` of real time, then plays Normal without a fade.
    void StartLevelMusicDelayed(float delaySeconds);
    void CancelDelayedLevelMusicStart() override;
    // The remembered play position of a kind of music, in seconds.
    std::optional<float> MusicPosition(Logic::MusicType type) const;

    // Jingles.
    void PlayJingle(Logic::JingleType type) override;
    void PlayJingle(const std::shared_ptr<Engine::AudioClip>& clip, float volumeOverride = -1);
    std::shared_ptr<Engine::AudioClip> GetJingleClip(Logic::JingleType type) const;
    // The start jingle at its own volume, with the level music after it.
    void PlayStartJingle();
    void PlayJingleByName(std::string_view assetName) override;
    void StopJingleAudioSource();
    void StopJingle() override { StopJingleAudioSource(); }

    // Effects.
    void PlaySound(Engine::AudioSource* source, std::string_view assetName);
    void PlaySound(const GameAudioClip& clip);
    // The sounds of the animations' clip events, on the entity's source.
    void PlaySound(std::string_view soundPath, Engine::AudioSource* source) override {
        PlaySound(source, soundPath);
    }
    Engine::MixerGroup* SoundEffectGroup() const override { return SfxMixer(); }
    void PlayApplause(Logic::ApplauseType type) override;
    void PlayTestSound();

    // Ambience.
    void StartAmbienceLoop(const GameAudioClip* clip);
    void StartAmbienceLoop() override { StartAmbienceLoop(nullptr); }
    void StopAmbienceLoop() override;
    bool IsAmbienceMuted() const;
    void SetAmbienceMuted(bool muted);
    float AmbienceVolume() const;
    void SetAmbienceVolume(float volume);

    // Content.
    void LoadAudioSet(std::shared_ptr<LevelAudioSet> set);
    LevelAudioSet* AudioSet() const { return mAudioSet.get(); }
    void Initialize();
    void Reset() { mIsInitialized = false; }
    void StopAllAudio();
    // The table's entry of an effect name ("sfx/small2.wav" finds "small2"), or none.
    const GameAudioClip* FindEffect(std::string_view assetName) const;

    Logic::MusicType CurrentMusic() const override { return mCurrentMusicType; }

    Engine::AudioSource* MusicSource() const { return mMusicSource.Get(); }
    Engine::AudioSource* JingleSource() const { return mJingleSource.Get(); }
    Engine::AudioSource* AmbienceSource() const { return mAmbienceSource.Get(); }
    void SetLaunchTitleMusic(std::shared_ptr<Engine::AudioClip> clip) { mLaunchTitleMusic = std::move(clip); }
    void SetSfxTestClip(std::shared_ptr<Engine::AudioClip> clip) { mSfxTestClip = std::move(clip); }
    void SetDontDestroyOnLoad(bool keep) { mDontDestroyOnLoad = keep; }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    static Engine::Audio* AudioService();
    static Engine::MixerGroup* Group(std::string_view name);
    static void SetMuted(std::string_view parameter, bool muted);
    static std::string EffectName(std::string_view assetName);
    Engine::Tweener* Tweens() const;
    Engine::AudioSource* EnsureSource(Engine::Handle<Engine::AudioSource>& source, const char* name);
    void PlayOneShot(Engine::AudioSource* source, const std::shared_ptr<Engine::AudioClip>& clip,
                     float volume);
    void CancelMusicFade();
    void HandleLevelInitialized(LevelRoot* level);
    void HandleSceneLoaded(Engine::Scene* scene, Engine::LoadMode mode);
    void RenewLevelSubscription();
    Engine::Routine ReadLevelAudio(std::string path);
    void StopPreparingLevelAudio();
    Engine::Routine DelayedLevelMusic(float delaySeconds);

    static inline GameAudioPlayer* sInstance = nullptr;

    Engine::Handle<Engine::AudioSource> mMusicSource;
    Engine::Handle<Engine::AudioSource> mJingleSource;
    Engine::Handle<Engine::AudioSource> mAmbienceSource;
    bool mDontDestroyOnLoad = false;
    std::shared_ptr<Engine::AudioClip> mLaunchTitleMusic;
    std::shared_ptr<Engine::AudioClip> mSfxTestClip;
    float mStartJingleVolume = 0.5f;

    std::shared_ptr<LevelAudioSet> mAudioSet;
    std::shared_ptr<LevelAudioSet> mPreparedSet;  // the authored set of the level behind the loading screen
    std::vector<std::shared_ptr<Engine::Asset>> mPreparedClips;  // its sounds, while they are read
    Engine::RoutineHandle mPrepareLevelAudio;
    std::map<std::string, GameAudioClip, Engine::NameLess> mGameAudioClips;
    bool mIsInitialized = false;
    bool mValid = false;
    float mLaunchTimeMusicVolume = 1.0f;
    Engine::RoutineHandle mDelayedMusicStart;
    bool mDelayedStartHoldsLock = false;
    float mLastTestSoundTime = 0;  // unscaled seconds
    std::int64_t mTweenId = 0;
    Engine::TweenHandle mMusicFade;
    Engine::TweenHandle mJingleFade;
    std::optional<float> mJingleVolumeBeforeStop;

    Logic::MusicType mCurrentMusicType = Logic::MusicType::Silence;
    std::map<Logic::MusicType, float> mMusicPositions;
    bool mIsMusicLocked = false;
};

}  // namespace Brakk::Game
