/*
 * Plays one clip either on an OpenAL source or, when it has none, virtually, by counting time. A
 * nonzero mSource tells which: with a source the device knows state and time, without one mState
 * and mTime do. Play tries StartOnDevice and falls back to counting; Virtualize turns a device
 * voice into a counting one. Advance must be called regularly: it moves virtual voices on, refills
 * the queue of streamed clips and gives back the sources of ended sounds. Setters store their
 * value in either case, and ApplyAll hands the stored ones to a new source.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

namespace Brakk::Engine {

namespace {

constexpr float kMaxPitch = 10.0f;
// Room above unity for groups turned up; OpenAL clamps a source's gain to this.
constexpr float kMaxSourceGain = 10.0f;

// Used ahead of clamp, which would let NaN through.
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// A streamed clip is queued on its source in a few buffers of this many frames: together a second and
// more at 44.1 kHz, so that a long frame (a level that loads) does not let it run dry.
constexpr std::size_t kStreamBufferFrames = 8192;
constexpr std::size_t kStreamBuffers = 6;

}  // namespace

// What a streamed clip needs while it has a source. Each buffer is either in `free` or queued on
// the source, and `queued` has one record for each buffer on the source, in the same order.
struct AudioVoice::Streaming {
    // Its position is where reading goes on, which is ahead of what is heard by the length of the
    // queue.
    std::unique_ptr<AudioClip::Stream> reader;
    std::array<ALuint, kStreamBuffers> buffers{};
    std::vector<ALuint> free;  // of the buffers, those not queued
    struct Queued {
        std::size_t start;   // the clip's frame it begins with
        std::size_t frames;  // it may go round the end of a loop
    };
    std::deque<Queued> queued;  // in the order they play
    std::vector<std::int16_t> scratch;
    bool ended = false;  // the clip's last frame is queued and it does not loop
};

AudioVoice::AudioVoice(Audio* audio) : mAudio(audio) {}

// After Detach there is no Audio to tell and the source has already been given back.
AudioVoice::~AudioVoice() {
    if (mAudio) {
        ReleaseSource();
        mAudio->Forget(*this);
    }
}

float AudioVoice::Length() const {
    return mClip ? mClip->Length() : 0.0f;
}

// Start of the last frame, the latest offset still inside the clip: 44100 frames at 44100 Hz give
// 44099/44100 s. Seeking to Length() itself would point past the samples.
float AudioVoice::LastFrameTime() const {
    if (!mClip || mClip->Frames() == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(mClip->Frames() - 1) / mClip->SampleRate());
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    mClip = std::move(clip);
}

void AudioVoice::Play() {
    // Read before Stop, which sets it to 0. A time chosen with SetTime therefore counts for one
    // Play, and the next starts at the beginning.
    float start = mStartTime;
    Stop();
    if (!mClip || mClip->Frames() == 0) return;
    start = std::clamp(start, 0.0f, Length());
    if (mAudio) mStartSerial = ++mAudio->mStartSerial;
    // With no device or no source to be had, the voice plays virtually, so the sound still takes
    // its time and ends.
    if (StartOnDevice(start, false, true)) return;
    mState = VoiceState::Playing;
    mTime = start;
}

// Gives the voice a source and starts it at `seconds`, by a queue for a streamed clip and by one
// whole buffer otherwise. On false the voice has no source, and mState and mTime are untouched for
// the caller to set. The clip must have at least one frame, as Frames() - 1 would wrap around for
// an empty one.
bool AudioVoice::StartOnDevice(float seconds, bool paused, bool mayTakeOver) {
    if (!mAudio || !mAudio->mDevice || !mClip) return false;
    if (mClip->IsStreamed()) {
        std::uint32_t source = mAudio->AcquireSource(*this, mayTakeOver);
        if (source == 0) return false;
        mSource = source;
        mAudio->mDevice->MakeCurrent();
        auto streaming = std::make_unique<Streaming>();
        // Clears any earlier error, so that the check below speaks for alGenBuffers alone.
        alGetError();
        alGenBuffers(static_cast<ALsizei>(kStreamBuffers), streaming->buffers.data());
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("audio: no room on the sound device for '{}'", mClip->AssetPath());
            // mStreaming is not set yet, so this gives back the source without trying to delete
            // buffers that were never made.
            ReleaseSource();
            return false;
        }
        streaming->reader = mClip->OpenStream();
        // Must come before ApplyAll, which looks at mStreaming to leave AL_LOOPING off; the source
        // would otherwise repeat its queue.
        mStreaming = std::move(streaming);
        ApplyAll();
        auto frame =
            static_cast<std::size_t>(std::max(0.0, static_cast<double>(seconds) * mClip->SampleRate()));
        RestartStream(std::min(frame, mClip->Frames() - 1));
        alSourcePlay(mSource);
        // Played first because OpenAL ignores a pause on a source that has not been started.
        if (paused) alSourcePause(mSource);
        mState = paused ? VoiceState::Paused : VoiceState::Playing;
        return true;
    }
    // The buffer comes first, so that a clip that cannot get one does not take up a source.
    std::uint32_t buffer = mClip->BufferOn(mAudio->mDevice);
    if (buffer == 0) return false;
    std::uint32_t source = mAudio->AcquireSource(*this, mayTakeOver);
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

// Gives back the source as well, so a stopped voice holds nothing on the device.
void AudioVoice::Stop() {
    ReleaseSource();
    mState = VoiceState::Stopped;
    mTime = 0;
    mStartTime = 0;
}

void AudioVoice::Pause() {
    if (mSource) {
        mAudio->mDevice->MakeCurrent();
        // Asks the device, since mState does not notice when a sound on a source ends by itself.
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

// For a voice on a source this also makes the device's context current, which SetTime relies on.
// Without a source mState is the answer.
VoiceState AudioVoice::State() const {
    if (!mSource) return mState;
    mAudio->mDevice->MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    if (mStreaming) {
        // A stream stopped before its end has only run dry: it plays on once it is fed.
        ALint processed = 0;
        alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
        // With 6 buffers queued and 6 processed the stream is over only if `ended` is set;
        // otherwise more is still to be read.
        bool allPlayed = static_cast<std::size_t>(processed) >= mStreaming->queued.size();
        if (!mStreaming->ended || !allPlayed) return VoiceState::Playing;
    }
    return VoiceState::Stopped;
}

// A streamed position is found by walking the queue. With buffers of 8192 frames starting at 0 and
// 8192, an offset of 10000 passes the first and leaves 1808 in the second: frame 10000.
float AudioVoice::Time() const {
    if (mSource && mStreaming) {
        if (State() == VoiceState::Stopped) return 0.0f;
        // The offset counts from the first buffer still queued.
        ALint offset = 0;
        alGetSourcei(mSource, AL_SAMPLE_OFFSET, &offset);
        auto left = static_cast<std::size_t>(std::max(0, offset));
        // Used when the offset lies beyond all queued buffers: playback has then caught up with
        // the reader.
        std::size_t frame = mStreaming->reader ? mStreaming->reader->Position() : 0;
        for (const Streaming::Queued& queued : mStreaming->queued) {
            if (left < queued.frames) {
                frame = queued.start + left;
                break;
            }
            left -= queued.frames;
        }
        // A buffer may run over the end of a loop: in a clip of 10000 frames, one starting at 8192
        // and played for 3000 gives 11192, which is frame 1192. The minimum of 1 avoids a division
        // by zero.
        std::size_t frames = std::max<std::size_t>(1, mClip->Frames());
        return static_cast<float>(static_cast<double>(frame % frames) / mClip->SampleRate());
    }
    if (mSource) {
        if (State() == VoiceState::Stopped) return 0.0f;
        ALfloat seconds = 0;
        alGetSourcef(mSource, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    return mState == VoiceState::Stopped ? mStartTime : mTime;
}

// Without a clip the length is 0, so any time becomes 0. On a stopped voice this only notes where
// the next Play starts.
void AudioVoice::SetTime(float seconds) {
    seconds = std::clamp(Finite(seconds, 0.0f), 0.0f, Length());
    VoiceState state = State();
    if (state == VoiceState::Stopped) {
        mStartTime = seconds;
    } else if (mSource && mStreaming) {
        mAudio->mDevice->MakeCurrent();
        auto frame = static_cast<std::size_t>(static_cast<double>(seconds) * mClip->SampleRate());
        RestartStream(std::min(frame, mClip->Frames() - 1));
        // RestartStream leaves the source stopped, so it is played again and, if it was paused
        // before, paused at the new place.
        alSourcePlay(mSource);
        if (state == VoiceState::Paused) alSourcePause(mSource);
    } else if (mSource) {
        // State() above has already made the context current.
        alSourcef(mSource, AL_SEC_OFFSET, std::min(seconds, LastFrameTime()));
    } else {
        mTime = seconds;
    }
}

// Turning looping off does not touch what is queued: a buffer that already runs into the start of
// the clip is still heard.
void AudioVoice::SetLoop(bool loop) {
    mLoop = loop;
    if (mStreaming) {
        // A stream goes round by reading its file from the start again, never by repeating its queue.
        if (mLoop) mStreaming->ended = false;
    } else if (mSource) {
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

// Takes a linear gain, not dB. The mixer group's gain is kept apart and multiplied in by
// ApplyGain, so either can change without the other.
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
    // Only the direction counts, so it is brought to unit length; one that is too short or not
    // finite becomes straight ahead. Loudness by distance is part of the volume instead.
    mDirection = length > 1e-6f && std::isfinite(length) ? direction / length : Vec3(0, 0, -1);
    mVelocity = std::isfinite(velocity.x + velocity.y + velocity.z) ? velocity : Vec3(0, 0, 0);
    if (!mSource) return;
    mAudio->mDevice->MakeCurrent();
    // A mono sound is always placed (straight ahead when it is not positional), so that it is equally loud
    // either way; a stereo one keeps its channels unless it is positional.
    bool mono = mClip && mClip->Channels() == 1;
    Vec3 position = mPositional ? mDirection : Vec3(0, 0, -1);
    Vec3 speed = mPositional ? mVelocity : Vec3(0, 0, 0);
    // Position and velocity are relative to the listener, so the OpenAL listener need not move.
    alSourcei(mSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(mSource, AL_SOURCE_SPATIALIZE_SOFT, mPositional || mono ? AL_TRUE : AL_FALSE);
    alSource3f(mSource, AL_POSITION, position.x, position.y, position.z);
    alSource3f(mSource, AL_VELOCITY, speed.x, speed.y, speed.z);
}

void AudioVoice::SetPriority(int priority) {
    mPriority = std::clamp(priority, 0, 256);
}

// Must run again whenever the volume or the output changes. A volume of 2 under a group gain of 10
// would be 20 and is cut to 10.
void AudioVoice::ApplyGain() {
    if (!mSource) return;
    mAudio->mDevice->MakeCurrent();
    alSourcef(mSource, AL_GAIN, std::min(kMaxSourceGain, mVolume * mAudio->GainOf(Output())));
}

// Sets everything, because a source may come from another voice with that voice's settings. The
// caller must have made the context current.
void AudioVoice::ApplyAll() {
    // OpenAL's default maximum is 1, which would swallow gains above unity.
    alSourcef(mSource, AL_MAX_GAIN, kMaxSourceGain);
    alSourcei(mSource, AL_LOOPING, mLoop && !mStreaming ? AL_TRUE : AL_FALSE);
    alSourcef(mSource, AL_PITCH, mPitch);
    ApplyGain();
    SetPlacement(mPositional, mDirection, mVelocity);
}

// `seconds` matters to virtual voices only; the device keeps its own time. Streams are fed before
// the state is looked at, so that the check sees the refilled queue.
void AudioVoice::Advance(float seconds) {
    if (mSource && mStreaming) FeedStream();
    if (mSource) {
        // A device voice whose sound has ended gives its source back.
        if (State() == VoiceState::Stopped) Stop();
        return;
    }
    if (mState != VoiceState::Playing || !mClip) return;
    // Pitch is speed: half a second at pitch 2 moves on by one second, and pitch 0 stands still.
    // Negative steps count as 0.
    mTime += std::max(0.0f, seconds) * mPitch;
    float length = Length();
    if (mTime >= length) {
        if (mLoop && length > 0) {
            // Keeps what goes beyond the end, even over several rounds: 10.5 s in a loop of 4 s
            // becomes 2.5 s.
            mTime = std::fmod(mTime, length);
        } else {
            mState = VoiceState::Stopped;
            mTime = 0;
            mStartTime = 0;
        }
    }
}

// State and time must be read before the source goes, as both come from the device. The voice then
// carries on from there by counting.
void AudioVoice::Virtualize() {
    if (!mSource) return;
    VoiceState state = State();
    float time = Time();
    ReleaseSource();
    mState = state;
    mTime = time;
}

// May be called with nothing held. It leaves mState and mTime alone, so the caller has to set
// them.
void AudioVoice::ReleaseSource() {
    // The source goes first: OpenAL refuses to delete buffers that are still attached to one.
    if (mSource && mAudio) mAudio->ReleaseSource(mSource);
    if (mStreaming && mAudio && mAudio->mDevice) {
        // The source has let go of its queue.
        mAudio->mDevice->MakeCurrent();
        alDeleteBuffers(static_cast<ALsizei>(kStreamBuffers), mStreaming->buffers.data());
    }
    mStreaming.reset();
    mSource = 0;
}

// Empties the queue and fills it anew from `frame`, which must lie inside the clip. The context
// must be current, and the caller has to play the source afterwards.
void AudioVoice::RestartStream(std::size_t frame) {
    Streaming& streaming = *mStreaming;
    alSourceStop(mSource);
    // Detaches all buffers at once, which OpenAL allows only on a source that is neither playing
    // nor paused; hence the stop before it.
    alSourcei(mSource, AL_BUFFER, 0);
    streaming.queued.clear();
    streaming.free.assign(streaming.buffers.begin(), streaming.buffers.end());
    streaming.ended = false;
    streaming.reader->Seek(frame);
    FeedStream();
}

// Takes back the buffers that have been played, then refills free ones until none is left or the
// clip has ended.
void AudioVoice::FeedStream() {
    if (!mSource || !mStreaming || !mClip) return;
    Streaming& streaming = *mStreaming;
    mAudio->mDevice->MakeCurrent();
    ALint processed = 0;
    alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !streaming.queued.empty(); --processed) {
        ALuint buffer = 0;
        // OpenAL hands back the oldest buffer first, so dropping the front record keeps `queued`
        // in step.
        alSourceUnqueueBuffers(mSource, 1, &buffer);
        streaming.free.push_back(buffer);
        streaming.queued.pop_front();
    }
    const auto channels = static_cast<std::size_t>(mClip->Channels());
    const std::size_t length = mClip->Frames();
    AudioClip::Stream& reader = *streaming.reader;
    streaming.scratch.resize(kStreamBufferFrames * channels);
    while (!streaming.free.empty() && !streaming.ended) {
        // Noted before reading, which moves the position; Time needs the frame the buffer begins
        // with.
        std::size_t start = reader.Position();
        std::size_t frames = reader.Read(streaming.scratch.data(), kStreamBufferFrames);
        // Going round, the start follows the end in the same buffer: no gap between them.
        while (mLoop && frames < kStreamBufferFrames && length > 0) {
            if (reader.Position() >= length) reader.Seek(0);
            // A short clip goes round several times in one buffer: 3000 frames fill 8192 as 3000 +
            // 3000 + 2192.
            std::size_t more =
                reader.Read(streaming.scratch.data() + frames * channels, kStreamBufferFrames - frames);
            // A reader that yields nothing even after going back to the start would otherwise keep
            // this loop running forever.
            if (more == 0) break;
            frames += more;
        }
        if (!mLoop && reader.Position() >= length) streaming.ended = true;
        // Nothing was read, so the buffer stays free rather than being queued empty.
        if (frames == 0) break;
        ALuint buffer = streaming.free.back();
        streaming.free.pop_back();
        alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, streaming.scratch.data(),
                     static_cast<ALsizei>(frames * channels * sizeof(std::int16_t)), mClip->SampleRate());
        alSourceQueueBuffers(mSource, 1, &buffer);
        // A looping reader may stand at the very end when a buffer is begun; the remainder turns
        // that into frame 0, where its samples really start.
        streaming.queued.push_back({start % std::max<std::size_t>(1, length), frames});
    }
    // A source that ran dry meanwhile (a frame that took too long) plays on.
    ALint state = AL_STOPPED;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED && !streaming.queued.empty()) {
        ALint left = 0;
        alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &left);
        if (static_cast<std::size_t>(left) < streaming.queued.size()) alSourcePlay(mSource);
    }
}

// Virtualize must come first, as it needs mAudio to give the source back. Afterwards the voice
// keeps its clip, state and time but no longer touches a device.
void AudioVoice::Detach() {
    Virtualize();
    mAudio = nullptr;
}

}  // namespace Brakk::Engine
