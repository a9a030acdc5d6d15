#pragma once
// One sound being played. While it is heard it holds a source on the sound device; without a device (or
// when more voices play than the device may sound at once) it runs on its own clock, advanced with the
// frames, so its time goes on and it ends just as a heard sound would. Made by Audio::CreateVoice and
// owned by whoever made it; it may outlive the service, after which it plays silently and stands still.

#include "engine/base/Math.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Brakk::Engine {

class Audio;
class AudioClip;
class MixerGroup;

enum class VoiceState : std::uint8_t { Stopped, Playing, Paused };

class AudioVoice {
  public:
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    const std::shared_ptr<AudioClip>& Clip() const { return mClip; }
    // Stops what plays and takes the clip (none allowed).
    void SetClip(std::shared_ptr<AudioClip> clip);

    // Plays the clip from the time set while stopped (SetTime), else from the start. Playing again restarts.
    void Play();
    void Stop();
    void Pause();
    // Goes on from where Pause left it; nothing unless paused.
    void Resume();
    VoiceState State() const;
    bool IsPlaying() const { return State() == VoiceState::Playing; }

    // Seconds into the clip. While stopped: where the next Play starts. Clamped to the clip.
    float Time() const;
    void SetTime(float seconds);

    bool Loop() const { return mLoop; }
    void SetLoop(bool loop);
    // Playback speed, 1 normal; 0..10. Changes the pitch with it.
    float Pitch() const { return mPitch; }
    void SetPitch(float pitch);
    // Linear gain before the output group's, 0..1 (volume, mute, distance and the like, worked out by the
    // owner).
    float Volume() const { return mVolume; }
    void SetVolume(float gain);
    // The group it plays through; none means the mixer's root.
    MixerGroup* Output() const;
    void SetOutput(MixerGroup* group);

    // Where it sounds from, seen from the listener: x right, y up, z towards the listener (so -z is straight
    // ahead); only the direction counts. `positional` false plays it unpanned: a stereo sound keeps its
    // channels, a mono one sounds straight ahead. `velocity` (world units a second, relative to the
    // listener) gives the Doppler shift of a positional sound.
    void SetPlacement(bool positional, Vec3 direction, Vec3 velocity);

    // 0 is the most important, 256 the least. When more voices want to be heard than the device may sound,
    // the least important are the ones kept on their own clock.
    int Priority() const { return mPriority; }
    void SetPriority(int priority);

    // Whether it holds a source on a device right now (it is heard, unless muted).
    bool IsSounding() const { return mSource != 0; }

  private:
    friend class Audio;
    explicit AudioVoice(Audio* audio);

    float Length() const;
    // Seconds a clip's frame lasts, for keeping offsets inside the clip.
    float LastFrameTime() const;
    // Runs its own clock on by `seconds` of real time.
    void Advance(float seconds);
    // Sends gain, pitch, looping and placement to the source.
    void ApplyAll();
    void ApplyGain();
    // Starts on a device source at `seconds`; false when none could be had. With `mayTakeOver` it may take
    // the source of a less important voice.
    bool StartOnDevice(float seconds, bool paused, bool mayTakeOver);
    // Leaves the device, going on silently from where the device was.
    void Virtualize();
    // Hands back the source, if any.
    void ReleaseSource();
    // A streamed clip: takes back the buffers played, fills them with what comes next and queues them
    // again; a source that ran dry meanwhile plays on.
    void FeedStream();
    // A streamed clip: starts reading at `frame` and fills the queue (the source is stopped).
    void RestartStream(std::size_t frame);
    // The service is going away.
    void Detach();

    // The file reader and the queue of device buffers of a streamed clip heard (AudioVoice.cpp).
    struct Streaming;

    Audio* mAudio;
    std::shared_ptr<AudioClip> mClip;
    std::unique_ptr<Streaming> mStreaming;
    std::weak_ptr<MixerGroup> mOutput;
    std::uint32_t mSource = 0;
    // Own clock, used while it holds no source.
    VoiceState mState = VoiceState::Stopped;
    float mTime = 0;
    float mStartTime = 0;
    bool mLoop = false;
    float mPitch = 1;
    float mVolume = 1;
    int mPriority = 128;
    bool mPositional = false;
    Vec3 mDirection{0, 0, -1};
    Vec3 mVelocity{0, 0, 0};
    std::uint64_t mStartSerial = 0;  // when it last started, to keep the newest of equals
};

}  // namespace Brakk::Engine
