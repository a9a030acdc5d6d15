/*
 * Plays music, jingles, effects and ambience on three audio sources and sets volumes on the mixer.
 * One player holds sInstance and registers with the logic and world services; the static volume
 * calls work through it. When a level is initialized, its audio set is loaded and indexed by
 * effect name, and effects are looked up in that index while music and jingles are asked of the
 * set by type. Fades are tweens under one id per player, so they can be completed or killed
 * together. While the music lock is held, requests to play music are ignored.
 */
#include "flow/GameAudioPlayer.h"

#include "logic/controller/LogicController.h"
#include "world/WorldServices.h"
#include "world/level/LevelRoot.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Value.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>

namespace Brakk::Game {

using Logic::ApplauseType;
using Logic::JingleType;
using Logic::MusicType;

namespace {

// A function-local static is built on first use, so a source can be installed before any player
// exists. While it is empty, levels use DefaultAudioSet.
GameAudioPlayer::AudioSetSource& SetSource() {
    static GameAudioPlayer::AudioSetSource source;
    return source;
}

// Prefers a set named after the level and falls back to the shared house or holiday set. A level
// with the short name "attic" uses audio/sets/attic.yaml if that file exists.
std::string AudioSetPath(LevelRoot& level) {
    std::string own = "audio/sets/" + level.LevelNameShort() + ".yaml";
    std::optional<std::filesystem::path> ownFile = level.GetEngine().GetPaths().Content(own);
    return ownFile && std::filesystem::exists(*ownFile)
               ? own
               : (level.IsHouseLevel() ? "audio/sets/house.yaml" : "audio/sets/holiday.yaml");
}

// Returns null without an asset database; HandleLevelInitialized then loads nothing and the effect
// table stays as it was.
std::shared_ptr<LevelAudioSet> DefaultAudioSet(LevelRoot& level) {
    auto* assets = level.GetEngine().GetService<Engine::AssetDatabase>();
    if (!assets) return nullptr;
    auto authored = assets->Load<LevelAudioSet>(AudioSetPath(level));
    // The level works on a copy of its own, which the player owns from then on.
    return Core::ExtendedSO::CreateInstance(authored);
}

// The entries of each applause type, by their names in the effect table.
std::span<const std::string_view> ApplauseNames(ApplauseType type) {
    // These arrays are static because the function returns a span over them, which must stay valid
    // after the return.
    static constexpr std::array<std::string_view, 2> install{"sfx/install1.wav", "sfx/install2.wav"};
    static constexpr std::array<std::string_view, 3> small{"sfx/small1.wav", "sfx/small2.wav",
                                                           "sfx/small3.wav"};
    static constexpr std::array<std::string_view, 3> medium{"sfx/medium1.wav", "sfx/medium2.wav",
                                                            "sfx/medium3.wav"};
    static constexpr std::array<std::string_view, 3> big{"sfx/big1.wav", "sfx/big2.wav", "sfx/big3.wav"};
    static constexpr std::array<std::string_view, 3> veryBig{"sfx/verybig1.wav", "sfx/verybig2.wav",
                                                             "sfx/verybig3.wav"};
    static constexpr std::array<std::string_view, 1> levelStart{"sfx/levelstart.wav"};
    static constexpr std::array<std::string_view, 1> levelEnd{"sfx/applause.wav"};
    switch (type) {
        case ApplauseType::Install:
            return install;
        case ApplauseType::Small:
            return small;
        case ApplauseType::Medium:
            return medium;
        case ApplauseType::Big:
            return big;
        case ApplauseType::VeryBig:
            return veryBig;
        case ApplauseType::LevelStart:
            return levelStart;
        case ApplauseType::LevelEnd:
            return levelEnd;
    }
    // A type without a case yields an empty span, which PlayApplause checks before it picks an
    // entry.
    return {};
}

// The counter is raised before it is returned, so the first id is 0x4a0001 and players do not
// share fades.
std::int64_t NextTweenId() {
    static std::int64_t next = 0x4a0000;
    return ++next;
}

}  // namespace

GameAudioPlayer::GameAudioPlayer() = default;
GameAudioPlayer::~GameAudioPlayer() = default;

// Caches the player it finds. A failed search is not cached, so each later call searches and warns
// again until a player exists.
GameAudioPlayer* GameAudioPlayer::Instance() {
    if (sInstance) return sInstance;
    if (Engine::Engine* engine = Engine::Engine::Current())
        sInstance = engine->FindFirst<GameAudioPlayer>(true);
    if (!sInstance) Engine::Log::Warning("GameAudioPlayer: no instance found in scene...");
    return sInstance;
}

// Replaces the source for all players. While one is installed, PrepareLevelAudio reads nothing
// ahead; passing an empty source brings back the default sets.
void GameAudioPlayer::SetAudioSetSource(AudioSetSource source) {
    SetSource() = std::move(source);
}

// --- volumes

float GameAudioPlayer::LinearToLog(float linear) {
    // The lower bound keeps the logarithm away from zero: 0 gives -80 dB, 0.5 about -6 dB and 1
    // gives 0 dB.
    return 20.0f * std::log10(std::clamp(linear, 0.0001f, 1.0f));
}

// The inverse of LinearToLog within its range: -20 dB gives 0.1.
float GameAudioPlayer::LogToLinear(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

// Reads sInstance directly instead of calling Instance(), so volume calls made without a player do
// nothing and cause no search or warning.
Engine::Audio* GameAudioPlayer::AudioService() {
    if (!sInstance) return nullptr;
    return sInstance->GetEngine().GetService<Engine::Audio>();
}

Engine::MixerGroup* GameAudioPlayer::Group(std::string_view name) {
    Engine::Audio* audio = AudioService();
    return audio ? audio->Mixer().FindGroup(name) : nullptr;
}

// Returns 0 for a missing service or an unknown parameter too, so a caller cannot tell these from
// a very low volume.
float GameAudioPlayer::GetMixerVolumeLinear(std::string_view parameter) {
    Engine::Audio* audio = AudioService();
    if (!audio) return 0;
    std::optional<float> decibels = audio->Mixer().GetFloat(parameter);
    if (!decibels) return 0;
    return LogToLinear(std::clamp(*decibels, MixerVolumeMin, MixerVolumeMax));
}

void GameAudioPlayer::SetMixerVolumeLinear(std::string_view parameter, float linear, float fadeSeconds) {
    Engine::Audio* audio = AudioService();
    if (!audio) return;
    Engine::AudioMixer& mixer = audio->Mixer();
    const float target = LinearToLog(linear);
    // sInstance is not null here, since AudioService() returns null without it.
    Engine::Tweener* tweens = sInstance->Tweens();
    if (fadeSeconds <= 0 || !tweens) {
        mixer.SetFloat(parameter, target);
        return;
    }
    // The tween's functions run after this call has returned, so they need a string of their own;
    // the view may no longer be valid by then.
    std::string name(parameter);
    tweens
        ->To([&mixer, name] { return mixer.GetFloat(name).value_or(0.0f); },
             [&mixer, name](float decibels) { mixer.SetFloat(name, decibels); }, target, fadeSeconds)
        .SetId(sInstance->mTweenId)
        .SetUnscaledTime();
}

void GameAudioPlayer::SetMasterVolume(float volume) {
    SetMixerVolumeLinear(MasterVolumeName, std::clamp(volume, 0.0f, 1.0f));
}
void GameAudioPlayer::SetMusicVolume(float volume) {
    SetMixerVolumeLinear(MusicVolumeName, std::clamp(volume, 0.0f, 1.0f));
}
void GameAudioPlayer::SetSFXVolume(float volume) {
    SetMixerVolumeLinear(SfxVolumeName, std::clamp(volume, 0.0f, 1.0f));
}
// Unlike the other plain setters, this one fades over the default duration instead of jumping.
void GameAudioPlayer::SetUIVolume(float volume) {
    SetMixerVolumeLinear(UIVolumeName, std::clamp(volume, 0.0f, 1.0f), DefaultFadeDuration);
}
void GameAudioPlayer::FadeMasterVolume(float volume, float seconds) {
    SetMixerVolumeLinear(MasterVolumeName, std::clamp(volume, 0.0f, 1.0f), seconds);
}
void GameAudioPlayer::FadeSFXVolume(float volume, float seconds) {
    SetMixerVolumeLinear(SfxVolumeName, std::clamp(volume, 0.0f, 1.0f), seconds);
}
void GameAudioPlayer::FadeMusicVolume(float volume, float seconds) {
    SetMixerVolumeLinear(MusicVolumeName, std::clamp(volume, 0.0f, 1.0f), seconds);
}

void GameAudioPlayer::SetMuted(std::string_view parameter, bool muted) {
    SetMixerVolumeLinear(parameter, muted ? 0.0f : GetMixerVolumeLinear(parameter));
}

Engine::Tweener* GameAudioPlayer::Tweens() const {
    return GetEngine().GetService<Engine::Tweener>();
}

// --- life cycle

Engine::AudioSource* GameAudioPlayer::EnsureSource(Engine::Handle<Engine::AudioSource>& source,
                                                   const char* name) {
    // A source that is already assigned is kept as it is. Otherwise a child node gets a new one
    // that stays quiet until asked to play and has no spatial blend.
    if (source) return source.Get();
    Engine::Node* node = GetNode().CreateChild(name);
    auto* created = node->AddComponent<Engine::AudioSource>();
    created->SetPlayOnEnable(false);
    created->SetLoop(false);
    created->SetSpatialBlend(0);
    source = created->GetHandle<Engine::AudioSource>();
    return created;
}

void GameAudioPlayer::OnCreated() {
    // Searching first lets a player found elsewhere in the scene keep the role. If the search
    // finds this player, or nothing, this one takes it.
    if (!sInstance) Instance();
    if (sInstance && sInstance != this) {
        // A surplus player returns before mValid is set and before it creates sources or
        // subscribes; the other life cycle hooks test mValid before doing their work.
        SetEnabled(false);
        // Switched off now and gone at the end of the frame: the engine is still inside this hook.
        GetNode().SetActive(false);
        GetEngine().Destroy(&GetNode());
        return;
    }
    sInstance = this;
    mValid = true;
    mTweenId = NextTweenId();
    // A source already on the player's own node serves as the music source, so EnsureSource
    // creates a child only if there is none.
    if (!mMusicSource) {
        if (auto* own = GetNode().GetComponent<Engine::AudioSource>()) {
            mMusicSource = own->GetHandle<Engine::AudioSource>();
        }
    }
    EnsureSource(mMusicSource, "Music");
    EnsureSource(mJingleSource, "Jingles");
    EnsureSource(mAmbienceSource, "Ambience");
    RenewLevelSubscription();
    GetEngine().Scenes().OnSceneLoaded.Add(this, &GameAudioPlayer::HandleSceneLoaded);
    // The root node is kept, not just this one, so everything beneath that root survives scene
    // loads as well.
    if (mDontDestroyOnLoad) GetEngine().Scenes().KeepAcrossLoads(GetNode().Root());
    Logic::LogicServices::Of(GetEngine()).SetAudio(this);
    WorldServices::Of(GetEngine()).SetAudio(this);
}

// Each enabling starts the music state afresh. With Silence as the current type, a first request
// for any real music type is not mistaken for a repeat.
void GameAudioPlayer::OnEnabled() {
    if (!mValid) return;
    mIsMusicLocked = false;
    mCurrentMusicType = MusicType::Silence;
    mMusicPositions.clear();
    mDelayedMusicStart = {};
    mDelayedStartHoldsLock = false;
    mLastTestSoundTime = 0;
}

void GameAudioPlayer::OnStarted() {
    if (!mValid) return;
    // Does nothing if no set has arrived yet; LoadAudioSet calls it again when one does.
    Initialize();
    if (Engine::AudioSource* music = mMusicSource.Get()) {
        // An output group that was assigned beforehand is kept; the music group is only the
        // default.
        if (!music->Output()) music->SetOutput(MusicMixer());
        music->SetLoop(true);
    }
    // Remembered as the level that the music source itself is set to, and that every fade-in ends
    // at.
    mLaunchTimeMusicVolume = GetMixerVolumeLinear(MusicVolumeName);
    // Without an audio service the read above returns 0, which would keep the music source silent,
    // so full level is used instead.
    if (!AudioService()) mLaunchTimeMusicVolume = 1.0f;
    if (Engine::AudioSource* jingle = mJingleSource.Get()) {
        if (!jingle->Output()) jingle->SetOutput(SfxMixer());
        jingle->SetLoop(false);
    }
    if (Engine::AudioSource* ambience = mAmbienceSource.Get(); ambience && !ambience->Output()) {
        Engine::MixerGroup* group = Group(AmbienceMixerGroupName);
        // Ambience goes through the effects group when the mixer has no ambience group.
        ambience->SetOutput(group ? group : SfxMixer());
    }
}

void GameAudioPlayer::OnDisabled() {
    if (!mValid) return;
    mIsMusicLocked = false;
    // Completing, unlike killing, brings volumes to their targets and runs the end callbacks, so a
    // jingle fade under way still stops its source and restores its level.
    if (Engine::Tweener* tweens = Tweens()) {
        // A completed cross-fade starts its second half; complete that one as well.
        tweens->Complete(mTweenId);
        tweens->Complete(mTweenId);
    }
}

void GameAudioPlayer::OnDestroyed() {
    // Cleared only by the player that holds it, so destroying a surplus one does not unregister
    // the one in use. The service checks below follow the same rule.
    if (sInstance == this) sInstance = nullptr;
    if (!mValid) return;
    Logic::LogicServices& services = Logic::LogicServices::Of(GetEngine());
    if (services.Audio() == this) services.SetAudio(nullptr);
    WorldServices& world = WorldServices::Of(GetEngine());
    if (world.Audio() == this) world.SetAudio(nullptr);
    // Killed and not completed, because the callbacks use this player, which is going away.
    if (Engine::Tweener* tweens = Tweens()) tweens->Kill(mTweenId);
}

// Called at creation and after each scene load, since a load can bring another logic controller.
// Removing before adding keeps a single subscription however often this runs.
void GameAudioPlayer::RenewLevelSubscription() {
    if (!Logic::LogicController::HasInstance()) return;
    if (Logic::LogicController* logic = Logic::LogicController::Instance()) {
        logic->OnLevelWasInitialized.Remove(this, &GameAudioPlayer::HandleLevelInitialized);
        logic->OnLevelWasInitialized.Add(this, &GameAudioPlayer::HandleLevelInitialized);
    }
}

void GameAudioPlayer::HandleSceneLoaded(Engine::Scene*, Engine::LoadMode) {
    // The table built from the set stays usable until the next level brings its own.
    mAudioSet.reset();
    StopPreparingLevelAudio();
    mPreparedSet.reset();
    RenewLevelSubscription();
}

// The set is fetched before the prepared one is released, so whatever was read ahead is still held
// during the load.
void GameAudioPlayer::HandleLevelInitialized(LevelRoot* level) {
    if (!level) return;
    std::shared_ptr<LevelAudioSet> set = SetSource() ? SetSource()(*level) : DefaultAudioSet(*level);
    StopPreparingLevelAudio();
    mPreparedSet.reset();
    if (set) LoadAudioSet(std::move(set));
}

// Reads ahead the same path that DefaultAudioSet will ask for. A new call drops any reading still
// under way.
void GameAudioPlayer::PrepareLevelAudio(LevelRoot& level) {
    auto* assets = GetEngine().GetService<Engine::AssetDatabase>();
    if (SetSource() || !assets) return;
    StopPreparingLevelAudio();
    mPrepareLevelAudio = StartRoutine(ReadLevelAudio(AudioSetPath(level)));
}

// The routine is stopped before the clips are cleared, so it cannot add more to the list
// afterwards.
void GameAudioPlayer::StopPreparingLevelAudio() {
    if (mPrepareLevelAudio.IsRunning()) mPrepareLevelAudio.Stop();
    mPrepareLevelAudio = {};
    mPreparedClips.clear();
}

// The path is taken by value because the routine keeps running after the caller has returned; a
// reference could dangle after the first wait.
Engine::Routine GameAudioPlayer::ReadLevelAudio(std::string path) {
    auto* assets = GetEngine().GetService<Engine::AssetDatabase>();
    if (!assets) co_return;
    // Held, not built into the table: the last level's table stays as it is until this level starts. Its
    // sounds are opened a few a frame (each file's header is read here; the samples decode on the
    // workers), and a sound the last level played is still there and costs nothing. What cannot be read
    // is reported when the set itself is read, as it always was.
    using Clock = std::chrono::steady_clock;
    // The time is checked before each sound, so one slow load can overrun the share. With loads of
    // 3 ms each, two run in one frame (3 ms is within the share, 6 ms is not) and the third waits
    // for the next.
    constexpr auto kShare = std::chrono::milliseconds(4);
    std::string error;
    std::vector<std::string> sounds;
    if (const Engine::Value* document = assets->Document(path, error))
        sounds = LevelAudioSet::SoundPaths(*document);
    Clock::time_point start = Clock::now();
    for (const std::string& sound : sounds) {
        if (Clock::now() - start > kShare) {
            co_await Engine::NextFrame();
            start = Clock::now();
        }
        std::string ignored;
        if (auto clip = assets->Load(sound, typeid(Engine::AudioClip), ignored))
            mPreparedClips.push_back(clip);
    }
    // Gives the set its own frame if the sounds have used up this one's share.
    if (Clock::now() - start > kShare) co_await Engine::NextFrame();
    mPreparedSet = assets->Load<LevelAudioSet>(path);
    // The clips are released only now, so they stay held until the set has been read.
    mPreparedClips.clear();
}

// Takes over the set and destroys the previous one, so a set passed here must not be shared with
// another owner. Passing the current set again changes nothing.
void GameAudioPlayer::LoadAudioSet(std::shared_ptr<LevelAudioSet> set) {
    if (set == mAudioSet) return;
    // Remembered positions belong to the old set's clips and mean nothing for the new ones.
    mMusicPositions.clear();
    if (mAudioSet) mAudioSet->Destroy();
    mAudioSet = std::move(set);
    // Without this reset, Initialize would return at once and keep the old table.
    mIsInitialized = false;
    Initialize();
}

// Rebuilds the effect table once per set. Entries without a clip are left out, and a set with no
// usable entries still counts as initialized.
void GameAudioPlayer::Initialize() {
    if (mIsInitialized || !mAudioSet) return;
    mGameAudioClips.clear();
    mMusicPositions.clear();
    SortAndClean(mAudioSet->GameAudioClips());
    for (const GameAudioClip& entry : mAudioSet->GameAudioClips()) {
        if (entry.Clip) mGameAudioClips.emplace(entry.AssetName(), entry);
    }
    mIsInitialized = true;
}

// Ambience plays on. The current music type is not changed either, so restarting the same type
// afterwards needs resetPosition.
void GameAudioPlayer::StopAllAudio() {
    if (Engine::AudioSource* music = mMusicSource.Get()) music->Stop();
    if (Engine::AudioSource* jingle = mJingleSource.Get()) jingle->Stop();
}

// --- music

std::optional<float> GameAudioPlayer::MusicPosition(MusicType type) const {
    auto it = mMusicPositions.find(type);
    if (it == mMusicPositions.end()) return std::nullopt;
    return it->second;
}

// Killing skips the completion callback, so the second half of a cross-fade does not start. The
// volume stays where the fade had brought it, and the caller must set it.
void GameAudioPlayer::CancelMusicFade() {
    mMusicFade.Kill();
    mMusicFade = {};
}

void GameAudioPlayer::PlayMusic(MusicType type, float fadeSeconds, bool loop, bool resetPosition) {
    Engine::AudioSource* music = mMusicSource.Get();
    if (!music || mIsMusicLocked) return;
    // Asking again for the current type leaves it playing undisturbed unless a restart is
    // requested.
    if (type == mCurrentMusicType && !resetPosition) return;
    // Saved before the source changes, so the type can resume later. Leaving Normal at 42 s for
    // Silence and returning without resetPosition starts it at 42 s, provided the clip is that
    // long.
    mMusicPositions[mCurrentMusicType] = music->Time();
    if (type == MusicType::Silence) {
        // Silence wins over a cross-fade still under way, and the next music starts at full level.
        CancelMusicFade();
        music->Stop();
        music->SetClip(nullptr);
        music->SetVolume(mLaunchTimeMusicVolume);
    } else {
        std::shared_ptr<Engine::AudioClip> clip = mAudioSet ? mAudioSet->GetMusicClip(type) : nullptr;
        // Title music can play without a level's set, since the player has a clip of its own for
        // it.
        if (type == MusicType::Title && !clip) clip = mLaunchTitleMusic;
        if (clip) {
            float start = 0;
            if (!resetPosition) {
                auto remembered = mMusicPositions.find(type);
                if (remembered != mMusicPositions.end()) start = std::min(remembered->second, clip->Length());
            }
            PlayMusic(clip, fadeSeconds, loop, start);
        }
    }
    mCurrentMusicType = type;
}

// Starts the clip at once on an idle source. On a playing one it fades the old clip out, swaps and
// fades the new one in, each taking half the time: a fade of 2 s is 1 s down and 1 s up.
void GameAudioPlayer::PlayMusic(const std::shared_ptr<Engine::AudioClip>& clip, float fadeSeconds, bool loop,
                                float startTime) {
    if (mIsMusicLocked) return;
    Engine::AudioSource* music = mMusicSource.Get();
    if (!music || !clip) return;
    const bool fading = mMusicFade.IsActive();
    // Captures the clip by value, which keeps it alive until the first half of the fade has ended.
    auto startNow = [clip, loop, startTime](Engine::AudioSource& source) {
        source.SetClip(clip);
        source.SetLoop(loop);
        source.SetTime(startTime);
        source.Play();
    };
    if (!fading && !music->IsPlaying()) {
        // A fade that was cancelled earlier may have left the source quieter, so its level is set
        // again before it starts.
        music->SetVolume(mLaunchTimeMusicVolume);
        startNow(*music);
        return;
    }
    // The source is playing here, as the idle case has returned. The same clip simply goes on, and
    // a different loop flag or start time is not applied.
    if (!fading && music->Clip() == clip) return;

    // A new request replaces any cross-fade under way.
    CancelMusicFade();
    Engine::Tweener* tweens = Tweens();
    const float half = fadeSeconds / 2;
    // The callbacks keep a handle, not the pointer, so they can notice when the source has gone
    // before they run.
    auto source = mMusicSource;
    auto fadeIn = [this, source, half] {
        Engine::AudioSource* s = source.Get();
        Engine::Tweener* t = Tweens();
        if (!s) return;
        if (!t || half <= 0) {
            s->SetVolume(mLaunchTimeMusicVolume);
            return;
        }
        // Starts from whatever volume the source has now: 0 after a finished first half, or a
        // value in between when an interrupted fade is turned around.
        mMusicFade = t->To([s] { return s->Volume(); }, [s](float v) { s->SetVolume(v); },
                           mLaunchTimeMusicVolume, half)
                         .SetId(mTweenId)
                         .SetTarget(*s)
                         .SetUnscaledTime();
    };
    if (music->Clip() == clip && music->IsPlaying()) {
        // Back to the clip that was fading out: bring it up again.
        fadeIn();
        return;
    }
    music->UnPause();
    if (!tweens || half <= 0) {
        startNow(*music);
        music->SetVolume(mLaunchTimeMusicVolume);
        return;
    }
    mMusicFade =
        tweens->To([music] { return music->Volume(); }, [music](float v) { music->SetVolume(v); }, 0.0f, half)
            .SetId(mTweenId)
            .SetTarget(*music)
            .SetUnscaledTime()
            .OnComplete([source, startNow, fadeIn] {
                // The volume has reached zero, so the swap is not heard. The fade-in then stores
                // its own tween in mMusicFade, and the second half counts as an active fade too.
                Engine::AudioSource* s = source.Get();
                if (!s) return;
                s->Pause();
                startNow(*s);
                fadeIn();
            });
}

void GameAudioPlayer::PlayMusicOnce(const std::shared_ptr<Engine::AudioClip>& clip, float fadeSeconds) {
    // Marks the music as belonging to no type, so a later request for the type that was playing is
    // not dropped as a repeat.
    mCurrentMusicType = MusicType::UnSpecified;
    PlayMusic(clip, fadeSeconds, false, 0);
}

void GameAudioPlayer::PauseMusic() {
    if (Engine::AudioSource* music = mMusicSource.Get()) music->Pause();
}

void GameAudioPlayer::UnPauseMusic() {
    if (Engine::AudioSource* music = mMusicSource.Get()) music->UnPause();
}

void GameAudioPlayer::StartLevelMusicDelayed(float delaySeconds) {
    // Leaves at most one delayed start waiting and gives back any lock the previous one held.
    CancelDelayedLevelMusicStart();
    mDelayedMusicStart = StartRoutine(DelayedLevelMusic(delaySeconds));
}

// Holds the music lock while it waits, so other music requests are ignored until the level music
// is due.
Engine::Routine GameAudioPlayer::DelayedLevelMusic(float delaySeconds) {
    mIsMusicLocked = true;
    mDelayedStartHoldsLock = true;
    co_await Engine::WaitRealSeconds(delaySeconds);
    // The lock must be released before the call below, which would otherwise return without
    // playing.
    mIsMusicLocked = false;
    mDelayedStartHoldsLock = false;
    PlayMusic(MusicType::Normal, 0, true, false);
}

void GameAudioPlayer::CancelDelayedLevelMusicStart() {
    if (mDelayedMusicStart.IsRunning()) mDelayedMusicStart.Stop();
    mDelayedMusicStart = {};
    // A routine stopped while waiting never reaches its own unlock, so it is done here. The flag
    // limits this to a lock that the delayed start took itself.
    if (mDelayedStartHoldsLock) {
        mIsMusicLocked = false;
        mDelayedStartHoldsLock = false;
    }
}

// --- jingles and effects

std::shared_ptr<Engine::AudioClip> GameAudioPlayer::GetJingleClip(JingleType type) const {
    return mAudioSet ? mAudioSet->GetJingleClip(type) : nullptr;
}

void GameAudioPlayer::PlayJingle(JingleType type) {
    PlayJingle(GetJingleClip(type));
}

// A negative override means none: the table's volume applies, or 1 if the clip is not listed. For
// an entry at 0.6, an override of -1 plays at 0.6 and one of 0.3 at 0.3.
void GameAudioPlayer::PlayJingle(const std::shared_ptr<Engine::AudioClip>& clip, float volumeOverride) {
    if (!clip) return;
    auto entry = mGameAudioClips.find(clip->Name());
    if (entry != mGameAudioClips.end() && entry->second.Clip) {
        PlayOneShot(nullptr, entry->second.Clip, volumeOverride < 0 ? entry->second.Volume : volumeOverride);
    } else {
        PlayOneShot(nullptr, clip, volumeOverride < 0 ? 1.0f : volumeOverride);
    }
}

void GameAudioPlayer::PlayStartJingle() {
    std::shared_ptr<Engine::AudioClip> jingle = GetJingleClip(JingleType::Start);
    if (!jingle) return;
    PlayOneShot(nullptr, jingle, mStartJingleVolume);
    // The level music follows when the jingle ends: a jingle of 5 s starts it after 5 real
    // seconds. Without a jingle the method has already returned, and no music is scheduled here.
    StartLevelMusicDelayed(jingle->Length());
}

void GameAudioPlayer::PlayJingleByName(std::string_view assetName) {
    PlaySound(mJingleSource.Get(), assetName);
}

// Strips folder and extension: "sfx/small1.wav" becomes "small1". A name without a dot comes out
// unchanged, which matters because PlaySound and FindEffect both apply this.
std::string GameAudioPlayer::EffectName(std::string_view assetName) {
    return std::filesystem::path(std::string(assetName)).stem().string();
}

// The pointer leads into the table and is valid only until Initialize rebuilds it.
const GameAudioClip* GameAudioPlayer::FindEffect(std::string_view assetName) const {
    auto entry = mGameAudioClips.find(EffectName(assetName));
    return entry == mGameAudioClips.end() ? nullptr : &entry->second;
}

void GameAudioPlayer::PlaySound(Engine::AudioSource* source, std::string_view assetName) {
    if (assetName.empty()) return;
    std::string name = EffectName(assetName);
    if (name.empty()) return;
    // The table may not have been built yet. If there is no set to build it from, the sound is
    // dropped without a warning.
    if (!mIsInitialized) Initialize();
    if (!mIsInitialized) return;
    const GameAudioClip* entry = FindEffect(name);
    if (!entry) {
        Engine::Log::Warning("GameAudoPlayer: missing sfx asset received in 'AnimAudioTrigger' event [{0}]",
                             name);
        return;
    }
    PlayOneShot(source, entry->Clip, entry->Volume);
}

void GameAudioPlayer::PlaySound(const GameAudioClip& clip) {
    if (clip.Clip) PlayOneShot(nullptr, clip.Clip, clip.Volume);
}

void GameAudioPlayer::PlayOneShot(Engine::AudioSource* source, const std::shared_ptr<Engine::AudioClip>& clip,
                                  float volume) {
    if (!clip) return;
    // Without a source of its own, a sound plays on the shared jingle source, so
    // StopJingleAudioSource affects it too.
    if (!source) source = mJingleSource.Get();
    if (!source) return;
    // A sound asked for while the jingles fade out is not faded with them.
    if (source == mJingleSource.Get() && mJingleFade.IsActive()) {
        // Killing the fade also discards its completion step, so stopping the old sounds and
        // restoring the volume have to be done here.
        mJingleFade.Kill();
        mJingleFade = {};
        source->Stop();
        if (mJingleVolumeBeforeStop) source->SetVolume(*mJingleVolumeBeforeStop);
        mJingleVolumeBeforeStop.reset();
    }
    if (!source->Output()) source->SetOutput(SfxMixer());
    source->PlayOneShot(clip, volume);
}

// Picks one of the type's variants at random and plays it by name through the effect table, so a
// variant the current set does not list logs a warning and stays silent.
void GameAudioPlayer::PlayApplause(ApplauseType type) {
    std::span<const std::string_view> names = ApplauseNames(type);
    if (names.empty()) return;
    int pick = GetEngine().GetRandom().Range(0, static_cast<int>(names.size()));
    PlaySound(mJingleSource.Get(), names[static_cast<std::size_t>(pick)]);
}

void GameAudioPlayer::PlayTestSound() {
    if (!mSfxTestClip) return;
    const float now = GetEngine().GetTime().RealNow();
    // Calls made while the last test sound is still running are dropped: with a clip of 0.5 s, a
    // second call 0.3 s later does nothing.
    if (now - mLastTestSoundTime <= mSfxTestClip->Length()) return;
    PlayOneShot(nullptr, mSfxTestClip, 1.0f);
    mLastTestSoundTime = now;
}

void GameAudioPlayer::StopJingleAudioSource() {
    Engine::AudioSource* jingle = mJingleSource.Get();
    if (!jingle || !jingle->IsPlaying()) return;
    // The level to come back to is the one before the first stop, however often it is asked.
    if (!mJingleVolumeBeforeStop) mJingleVolumeBeforeStop = jingle->Volume();
    // Restores the volume only after stopping, so the sound does not jump back up. Clearing the
    // remembered level lets the next stop record a fresh one.
    auto finish = [this, source = mJingleSource] {
        Engine::AudioSource* s = source.Get();
        if (!s) return;
        s->Stop();
        s->SetClip(nullptr);
        if (mJingleVolumeBeforeStop) s->SetVolume(*mJingleVolumeBeforeStop);
        mJingleVolumeBeforeStop.reset();
        mJingleFade = {};
    };
    Engine::Tweener* tweens = Tweens();
    if (!tweens) {
        finish();
        return;
    }
    // A repeated stop replaces the running fade and continues from the current volume. Stopped at
    // 0.8 and again at 0.3, it fades on from 0.3 but still returns to 0.8 at the end.
    mJingleFade.Kill();
    mJingleFade = tweens
                      ->To([jingle] { return jingle->Volume(); }, [jingle](float v) { jingle->SetVolume(v); },
                           0.0f, DefaultFadeDuration)
                      .SetId(mTweenId)
                      .SetTarget(*jingle)
                      .SetUnscaledTime()
                      .OnComplete(finish);
}

// --- ambience

void GameAudioPlayer::StartAmbienceLoop(const GameAudioClip* clip) {
    Engine::AudioSource* ambience = mAmbienceSource.Get();
    if (!ambience) return;
    // A clip passed in takes precedence; null means the level's own ambience, if its set has one.
    if (!clip && mAudioSet && mAudioSet->HasAmbienceClip()) clip = mAudioSet->GetAmbienceClip();
    if (clip && clip->HasAudio()) {
        ambience->SetClip(clip->Clip);
        ambience->SetLoop(true);
        ambience->SetVolume(clip->Volume);
        ambience->Play();
    } else {
        // With nothing to play, the previous loop is ended and its clip detached, so it does not
        // carry over into a level without ambience.
        ambience->Stop();
        ambience->SetLoop(false);
        ambience->SetClip(nullptr);
    }
}

void GameAudioPlayer::StopAmbienceLoop() {
    if (Engine::AudioSource* ambience = mAmbienceSource.Get()) ambience->Stop();
}

bool GameAudioPlayer::IsAmbienceMuted() const {
    Engine::AudioSource* ambience = mAmbienceSource.Get();
    return ambience && ambience->Mute();
}

void GameAudioPlayer::SetAmbienceMuted(bool muted) {
    if (Engine::AudioSource* ambience = mAmbienceSource.Get()) ambience->SetMute(muted);
}

// Also returns 0 when there is no ambience source.
float GameAudioPlayer::AmbienceVolume() const {
    Engine::AudioSource* ambience = mAmbienceSource.Get();
    return ambience ? ambience->Volume() : 0.0f;
}

// Lasts until the next StartAmbienceLoop that finds a clip, which sets the volume of that clip
// again.
void GameAudioPlayer::SetAmbienceVolume(float volume) {
    if (Engine::AudioSource* ambience = mAmbienceSource.Get())
        ambience->SetVolume(std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace Brakk::Game
