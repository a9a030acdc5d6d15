#include "engine/audio/AudioVoice.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace Brakk::Engine {

namespace {

constexpr float kMaxPitch = 10.0f;
// Room above unity for groups turned up; OpenAL clamps a source's gain to this.
constexpr float kMaxSourceGain = 10.0f;

float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

AudioVoice::~AudioVoice() {
    if (mAudio) {
        ReleaseSource();
        mAudio->Forget(*this);
    }
}

float AudioVoice::Length() const {
    return mClip ? mClip->Length() : 0.0f;
}

float AudioVoice::LastFrameTime() const {
    if (!mClip || mClip->Frames() == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(mClip->Frames() - 1) / mClip->SampleRate());
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    mClip = std::move(clip);
}

void AudioVoice::Play() {
    float start = mStartTime;
    Stop();
    if (!mClip || mClip->Frames() == 0) return;
    start = std::clamp(start, 0.0f, Length());
    if (mAudio) mStartSerial = ++mAudio->mStartSerial;
    if (StartOnDevice(start, false)) return;
    mState = VoiceState::Playing;
    mTime = start;
}

bool AudioVoice::StartOnDevice(float seconds, bool paused) {
    if (!mAudio || !mAudio->mDevice || !mClip) return false;
    std::uint32_t buffer = mClip->BufferOn(mAudio->mDevice);
    if (buffer == 0) return false;
    std::uint32_t source = mAudio->AcquireSource(*this);
    if (source == 0) return false;
    mSource = source;
    mAudio->mDevice->MakeCurrent();
    alSourcei(mSource, AL_BUFFER, static_cast<ALint>(buffer));
    ApplyAll();
    alSourcef(mSource, AL_SEC_OFFSET, std::min(seconds, LastFrameTime()));
    alSourcePlay(mSource);
    if (paused) alSourcePause(mSource);
    mState = paused ? VoiceState::Paused : VoiceState::Playing;
    return true;
}

void AudioVoice::Stop() {
    ReleaseSource();
    mState = VoiceState::Stopped;
    mTime = 0;
    mStartTime = 0;
}

void AudioVoice::Pause() {
    if (mSource) {
        mAudio->mDevice->MakeCurrent();
        if (State() == VoiceState::Playing) alSourcePause(mSource);
    } else if (mState == VoiceState::Playing) {
        mState = VoiceState::Paused;
    }
}

void AudioVoice::Resume() {
    if (mSource) {
        mAudio->mDevice->MakeCurrent();
        if (State() == VoiceState::Paused) alSourcePlay(mSource);
    } else if (mState == VoiceState::Paused) {
        mState = VoiceState::Playing;
    }
}

VoiceState AudioVoice::State() const {
    if (!mSource) return mState;
    mAudio->mDevice->MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped;
}

float AudioVoice::Time() const {
    if (mSource) {
        if (State() == VoiceState::Stopped) return 0.0f;
        ALfloat seconds = 0;
        alGetSourcef(mSource, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    return mState == VoiceState::Stopped ? mStartTime : mTime;
}

void AudioVoice::SetTime(float seconds) {
    seconds = std::clamp(Finite(seconds, 0.0f), 0.0f, Length());
    if (State() == VoiceState::Stopped) {
        mStartTime = seconds;
    } else if (mSource) {
        alSourcef(mSource, AL_SEC_OFFSET, std::min(seconds, LastFrameTime()));
    } else {
        mTime = seconds;
    }
}

void AudioVoice::SetLoop(bool loop) {
    mLoop = loop;
    if (mSource) {
        mAudio->mDevice->MakeCurrent();
        alSourcei(mSource, AL_LOOPING, mLoop ? AL_TRUE : AL_FALSE);
    }
}

void AudioVoice::SetPitch(float pitch) {
    mPitch = std::clamp(Finite(pitch, 1.0f), 0.0f, kMaxPitch);
    if (mSource) {
        mAudio->mDevice->MakeCurrent();
        alSourcef(mSource, AL_PITCH, mPitch);
    }
}

void AudioVoice::SetVolume(float gain) {
    mVolume = std::clamp(Finite(gain, 0.0f), 0.0f, kMaxSourceGain);
    ApplyGain();
}

MixerGroup* AudioVoice::Output() const {
    return mOutput.lock().get();
}

void AudioVoice::SetOutput(MixerGroup* group) {
    mOutput = group ? group->weak_from_this() : std::weak_ptr<MixerGroup>();
    ApplyGain();
}

void AudioVoice::SetPlacement(bool positional, Vec3 direction, Vec3 velocity) {
    mPositional = positional;
    float length =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    mDirection = length > 1e-6f && std::isfinite(length) ? direction / length : Vec3(0, 0, -1);
    mVelocity = std::isfinite(velocity.x + velocity.y + velocity.z) ? velocity : Vec3(0, 0, 0);
    if (!mSource) return;
    mAudio->mDevice->MakeCurrent();
    alSourcei(mSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(mSource, AL_SOURCE_SPATIALIZE_SOFT, mPositional ? AL_TRUE : AL_FALSE);
    Vec3 position = mPositional ? mDirection : Vec3(0, 0, 0);
    Vec3 speed = mPositional ? mVelocity : Vec3(0, 0, 0);
    alSource3f(mSource, AL_POSITION, position.x, position.y, position.z);
    alSource3f(mSource, AL_VELOCITY, speed.x, speed.y, speed.z);
}

void AudioVoice::SetPriority(int priority) {
    mPriority = std::clamp(priority, 0, 256);
}

void AudioVoice::ApplyGain() {
    if (!mSource) return;
    mAudio->mDevice->MakeCurrent();
    alSourcef(mSource, AL_GAIN, std::min(kMaxSourceGain, mVolume * mAudio->GainOf(Output())));
}

void AudioVoice::ApplyAll() {
    alSourcef(mSource, AL_MAX_GAIN, kMaxSourceGain);
    alSourcei(mSource, AL_LOOPING, mLoop ? AL_TRUE : AL_FALSE);
    alSourcef(mSource, AL_PITCH, mPitch);
    ApplyGain();
    SetPlacement(mPositional, mDirection, mVelocity);
}

void AudioVoice::Advance(float seconds) {
    if (mSource) {
        // A device voice whose sound has ended gives its source back.
        if (State() == VoiceState::Stopped) Stop();
        return;
    }
    if (mState != VoiceState::Playing || !mClip) return;
    mTime += std::max(0.0f, seconds) * mPitch;
    float length = Length();
    if (mTime >= length) {
        if (mLoop && length > 0) {
            mTime = std::fmod(mTime, length);
        } else {
            mState = VoiceState::Stopped;
            mTime = 0;
            mStartTime = 0;
        }
    }
}

void AudioVoice::Virtualize() {
    if (!mSource) return;
    VoiceState state = State();
    float time = Time();
    ReleaseSource();
    mState = state;
    mTime = time;
}

void AudioVoice::ReleaseSource() {
    if (mSource && mAudio) mAudio->ReleaseSource(mSource);
    mSource = 0;
}

void AudioVoice::Detach() {
    Virtualize();
    mAudio = nullptr;
}

}  // namespace Brakk::Engine
