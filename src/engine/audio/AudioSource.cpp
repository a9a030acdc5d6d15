/*
 * Drives one reusable voice for the component's clip and a separate voice for each one-shot.
 * Follow turns the node's and the listener's positions into a distance gain, a direction and a
 * velocity, and Refresh sends these with the volume, pitch, output and priority to the voices.
 * While enabled, the component is listed with the Audio service; disabling stops its sounds and
 * takes it off the list.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace Brakk::Engine {

namespace {

constexpr Vec3 kAhead{0, 0, -1};
constexpr float kMaxDopplerLevel = 5.0f;
constexpr float kShortestDistance = 0.01f;  // world units

// NaN and infinities give `fallback`, as clamp alone would pass NaN on. Setters pass the current
// value, so a bad argument changes nothing.
float Clamped(float value, float low, float high, float fallback) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

AudioSource::AudioSource() = default;

// Covers a source destroyed while still registered, which would leave a dangling pointer in the
// service's list.
AudioSource::~AudioSource() {
    if (mRegisteredWith) std::erase(mRegisteredWith->mSources, this);
}

Audio* AudioSource::Service() const {
    return GetEngine().GetService<Audio>();
}

// The voice is made on first need and then kept, so a source that is never played costs none. It
// may return null, which callers must check.
AudioVoice* AudioSource::MainVoice() {
    if (!mVoice) {
        Audio* audio = Service();
        if (!audio) {
            Log::Warning("audio: '{}' has an AudioSource but the engine has no Audio service",
                         GetNode().Path());
            return nullptr;
        }
        mVoice = audio->CreateVoice();
        mVoice->SetClip(mClip);
        mVoice->SetLoop(mLoop);
        Refresh(*mVoice, 1.0f);
    }
    return mVoice.get();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    mClip = std::move(clip);
    if (mVoice) mVoice->SetClip(mClip);
}

void AudioSource::Play() {
    if (!mClip || !IsActiveAndEnabled()) return;
    AudioVoice* voice = MainVoice();
    if (!voice) return;
    // An authored clip may have been replaced behind the voice's back by the content reader.
    if (voice->Clip() != mClip) voice->SetClip(mClip);
    voice->SetLoop(mLoop);
    Refresh(*voice, 1.0f);
    voice->Play();
}

// Dropping the one-shots destroys their voices, which gives back their device sources. The main
// voice stays for the next Play.
void AudioSource::Stop() {
    if (mVoice) mVoice->Stop();
    mOneShots.clear();
}

void AudioSource::Pause() {
    if (mVoice) mVoice->Pause();
    for (auto& shot : mOneShots) shot.voice->Pause();
}

void AudioSource::UnPause() {
    if (mVoice) mVoice->Resume();
    for (auto& shot : mOneShots) shot.voice->Resume();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    Audio* audio = Service();
    if (!audio) return;
    // Sweeps here too, so that many one-shots between two calls of Follow do not pile up.
    DropEndedOneShots();
    OneShot shot{audio->CreateVoice(), Clamped(volumeScale, 0.0f, 10.0f, 1.0f)};
    shot.voice->SetClip(clip);
    // Settings go in before Play, so the first samples already have the right gain and place,
    // taken from the latest Follow.
    Refresh(*shot.voice, shot.volumeScale);
    shot.voice->Play();
    mOneShots.push_back(std::move(shot));
}

bool AudioSource::IsPlaying() const {
    if (mVoice && mVoice->IsPlaying()) return true;
    return std::any_of(mOneShots.begin(), mOneShots.end(),
                       [](const OneShot& s) { return s.voice->IsPlaying(); });
}

bool AudioSource::IsPaused() const {
    if (mVoice && mVoice->State() == VoiceState::Paused) return true;
    return std::any_of(mOneShots.begin(), mOneShots.end(),
                       [](const OneShot& s) { return s.voice->State() == VoiceState::Paused; });
}

float AudioSource::Time() const {
    return mVoice ? mVoice->Time() : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!mClip) return;
    AudioVoice* voice = MainVoice();
    if (!voice) return;
    // The clip must be set first: the voice's SetClip stops it and would reset the time to 0.
    if (voice->Clip() != mClip) voice->SetClip(mClip);
    voice->SetTime(seconds);
}

void AudioSource::SetLoop(bool loop) {
    mLoop = loop;
    if (mVoice) mVoice->SetLoop(mLoop);
}

void AudioSource::SetVolume(float volume) {
    mVolume = Clamped(volume, 0.0f, 1.0f, mVolume);
    Refresh();
}

void AudioSource::SetPitch(float pitch) {
    mPitch = Clamped(pitch, 0.0f, 10.0f, mPitch);
    Refresh();
}

void AudioSource::SetMute(bool mute) {
    mMute = mute;
    Refresh();
}

// Needs no Refresh: the blend, the distances and the Doppler level are only read by Follow, and
// take effect the next time it runs.
void AudioSource::SetSpatialBlend(float blend) {
    mSpatialBlend = Clamped(blend, 0.0f, 1.0f, mSpatialBlend);
}

void AudioSource::SetMinDistance(float distance) {
    mMinDistance = Clamped(distance, 0.0f, 1e6f, mMinDistance);
}

void AudioSource::SetMaxDistance(float distance) {
    mMaxDistance = Clamped(distance, 0.0f, 1e6f, mMaxDistance);
}

void AudioSource::SetDopplerLevel(float level) {
    mDopplerLevel = Clamped(level, 0.0f, kMaxDopplerLevel, mDopplerLevel);
}

void AudioSource::SetPriority(int priority) {
    mPriority = std::clamp(priority, 0, 256);
    Refresh();
}

MixerGroup* AudioSource::Output() const {
    // While the group found earlier is alive, the name is not looked up again.
    if (auto group = mOutput.lock()) return group.get();
    if (mOutputName.empty()) return nullptr;
    // An authored group name is looked up when first needed, and again after the mixer was replaced.
    Audio* audio = Service();
    MixerGroup* group = audio ? audio->Mixer().FindGroup(mOutputName) : nullptr;
    if (!group) {
        if (!mWarnedOutput) {
            Log::Warning("audio: no mixer group '{}' for the AudioSource on '{}'; it plays through the root",
                         mOutputName, GetNode().Path());
        }
        mWarnedOutput = true;
        return nullptr;
    }
    mOutput = group->weak_from_this();
    return group;
}

// The group is held weakly, so routing to it does not keep it alive. Its name is kept as well, so
// that Output can find a group of the same name once this one is gone.
void AudioSource::SetOutput(MixerGroup* group) {
    mOutput = group ? group->weak_from_this() : std::weak_ptr<MixerGroup>();
    mOutputName = group ? group->Name() : std::string();
    mWarnedOutput = false;
    Refresh();
}

void AudioSource::OnEnabled() {
    if (Audio* audio = Service(); audio && !mRegisteredWith) {
        audio->mSources.push_back(this);
        mRegisteredWith = audio;
    }
    // Forgets where the node was before, so that a move made while disabled does not count as a
    // burst of speed.
    mLastPosition.reset();
    if (mPlayOnEnable && mClip) Play();
}

void AudioSource::OnDisabled() {
    Stop();
    // Clearing mRegisteredWith afterwards tells the destructor that there is nothing left to
    // remove.
    if (mRegisteredWith) std::erase(mRegisteredWith->mSources, this);
    mRegisteredWith = nullptr;
}

void AudioSource::OnDestroyed() {
    Stop();
    mVoice.reset();
}

void AudioSource::Follow(const Vec3* listener, Vec3 listenerVelocity, float seconds) {
    DropEndedOneShots();
    Vec3 position = GetNode().Position();
    Vec3 velocity{0, 0, 0};
    // The first call after enabling has no earlier position and yields speed 0. Moving 2 units in
    // 0.5 s gives 4 units a second.
    if (mLastPosition && seconds > 0) velocity = (position - *mLastPosition) / seconds;
    mLastPosition = position;

    float blend = Clamped(mSpatialBlend, 0.0f, 1.0f, 0.0f);
    if (listener && blend > 0) {
        // The game is flat: distance and direction are taken in the x-y plane; z is only drawing depth.
        Vec2 offset{position.x - listener->x, position.y - listener->y};
        float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        // The floor of 0.01 matters for a minimum distance of 0, where min/distance would be
        // silent everywhere. A maximum below the minimum is raised to it, which leaves full volume
        // at any distance.
        float nearest = std::max(kShortestDistance, mMinDistance);
        float farthest = std::max(nearest, mMaxDistance);
        float attenuation = distance <= nearest ? 1.0f : nearest / std::min(distance, farthest);
        // With minimum 1, maximum 500 and distance 4 the attenuation is 0.25; a blend of 0.5
        // softens it to 1 + (0.25 - 1) * 0.5 = 0.625.
        mDistanceGain = 1.0f + (attenuation - 1.0f) * blend;
        // A source right on top of the listener has no direction, and dividing by its distance
        // would fail, so it is put straight ahead.
        Vec3 toward = distance > 1e-6f ? Vec3(offset.x / distance, offset.y / distance, 0) : kAhead;
        // The mix is not of unit length, which the voice's SetPlacement corrects: at blend 0.5 a
        // sound to the right becomes (0.5, 0, -0.5), heard 45 degrees off.
        mDirection = toward * blend + kAhead * (1.0f - blend);
        Vec3 relative = velocity - listenerVelocity;
        mVelocity =
            Vec3(relative.x, relative.y, 0) * (Clamped(mDopplerLevel, 0.0f, kMaxDopplerLevel, 0.0f) * blend);
        mPositional = true;
    } else {
        mDistanceGain = 1;
        mPositional = false;
        mDirection = kAhead;
        mVelocity = {0, 0, 0};
    }
    Refresh();
}

// Clamps the volume again because the field is also exposed through Reflect, which does not go
// through SetVolume. Muting sends gain 0 and leaves the voice running, so its time moves on.
void AudioSource::Refresh(AudioVoice& voice, float volumeScale) const {
    float volume = Clamped(mVolume, 0.0f, 1.0f, 1.0f);
    voice.SetVolume(mMute ? 0.0f : volume * volumeScale * mDistanceGain);
    voice.SetPitch(mPitch);
    voice.SetOutput(Output());
    voice.SetPriority(mPriority);
    voice.SetPlacement(mPositional, mDirection, mVelocity);
}

void AudioSource::Refresh() {
    if (mVoice) Refresh(*mVoice, 1.0f);
    for (auto& shot : mOneShots) Refresh(*shot.voice, shot.volumeScale);
}

// Paused one-shots are kept, since UnPause must find them.
void AudioSource::DropEndedOneShots() {
    std::erase_if(mOneShots, [](const OneShot& s) { return s.voice->State() == VoiceState::Stopped; });
}

}  // namespace Brakk::Engine
