#pragma once
// A sound-making component: it plays its clip (looping or once) and any number of overlapping one-shot
// clips, from its node's position. With a spatial blend of 0 it is a plain unpanned sound; at 1 it is
// panned and attenuated by where its node stands relative to the listener (see AudioListener), and
// shifted by their relative speed times its Doppler level. It plays through a mixer group (none: the
// mixer's root). Without a sound device it keeps time all the same, so a clip still advances and ends.

#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brakk::Engine {

class Audio;
class AudioVoice;
class MixerGroup;

class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    template <class F>
    static void Reflect(F& f) {
        f.Field("clip", &AudioSource::mClip);
        f.Field("output", &AudioSource::mOutputName);  // a mixer group's name
        f.Field("playOnEnable", &AudioSource::mPlayOnEnable);
        f.Field("loop", &AudioSource::mLoop);
        f.Field("mute", &AudioSource::mMute);
        f.Field("volume", &AudioSource::mVolume);
        f.Field("pitch", &AudioSource::mPitch);
        f.Field("spatialBlend", &AudioSource::mSpatialBlend);
        f.Field("minDistance", &AudioSource::mMinDistance);
        f.Field("maxDistance", &AudioSource::mMaxDistance);
        f.Field("dopplerLevel", &AudioSource::mDopplerLevel);
        f.Field("priority", &AudioSource::mPriority);
    }

    const std::shared_ptr<AudioClip>& Clip() const { return mClip; }
    // Stops the clip that plays (one-shots go on) and takes the new one.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // Plays the clip from the time set while stopped (SetTime), else from the start; again restarts it.
    // Nothing while the component is disabled or its node inactive, or without a clip.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Pauses the clip and the one-shots; UnPause goes on where they were.
    void Pause();
    void UnPause();
    // Plays `clip` once on top of whatever plays, at `volumeScale` times the source's volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // The clip or a one-shot is playing (not paused, not ended).
    bool IsPlaying() const;
    bool IsPaused() const;

    // Seconds into the clip; while stopped, where the next Play starts.
    float Time() const;
    void SetTime(float seconds);

    bool Loop() const { return mLoop; }
    void SetLoop(bool loop);
    // Linear, 0..1.
    float Volume() const { return mVolume; }
    void SetVolume(float volume);
    // Speed and pitch together, 1 normal; not tied to the game's time scale.
    float Pitch() const { return mPitch; }
    void SetPitch(float pitch);
    // Silent while muted, but it goes on playing.
    bool Mute() const { return mMute; }
    void SetMute(bool mute);
    // 0 = unpanned 2D sound, 1 = placed by its node's position; in between, a mix of the two.
    float SpatialBlend() const { return mSpatialBlend; }
    void SetSpatialBlend(float blend);
    // World units: full volume up to the minimum distance, then falling as min/distance, down to the level
    // reached at the maximum distance.
    float MinDistance() const { return mMinDistance; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return mMaxDistance; }
    void SetMaxDistance(float distance);
    // How much the relative speed shifts the pitch, 0 (none) .. 5; 1 is natural.
    float DopplerLevel() const { return mDopplerLevel; }
    void SetDopplerLevel(float level);
    // 0 is the most important, 256 the least: when too many sounds play, the least important are not heard.
    int Priority() const { return mPriority; }
    void SetPriority(int priority);
    // The mixer group it plays through, or none (the mixer's root).
    MixerGroup* Output() const;
    void SetOutput(MixerGroup* group);
    // Whether enabling the component plays its clip.
    bool PlayOnEnable() const { return mPlayOnEnable; }
    void SetPlayOnEnable(bool play) { mPlayOnEnable = play; }

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    friend class Audio;
    Audio* Service() const;
    AudioVoice* MainVoice();
    // Places and weighs the voices for a listener at `listener` moving at `listenerVelocity` (none:
    // unpanned); once a frame, `seconds` of real time after the last.
    void Follow(const Vec3* listener, Vec3 listenerVelocity, float seconds);
    // Sends volume, pitch, loop, output, priority and placement to every voice.
    void Refresh();
    void Refresh(AudioVoice& voice, float volumeScale) const;
    void DropEndedOneShots();

    struct OneShot {
        std::unique_ptr<AudioVoice> voice;
        float volumeScale = 1;
    };

    std::shared_ptr<AudioClip> mClip;
    std::string mOutputName;
    mutable std::weak_ptr<MixerGroup> mOutput;
    mutable bool mWarnedOutput = false;
    bool mPlayOnEnable = true;
    bool mLoop = false;
    bool mMute = false;
    float mVolume = 1;
    float mPitch = 1;
    float mSpatialBlend = 0;
    float mMinDistance = 1;
    float mMaxDistance = 500;
    float mDopplerLevel = 1;
    int mPriority = 128;

    std::unique_ptr<AudioVoice> mVoice;
    std::vector<OneShot> mOneShots;
    Audio* mRegisteredWith = nullptr;
    // Worked out by Follow.
    float mDistanceGain = 1;
    bool mPositional = false;
    Vec3 mDirection{0, 0, -1};
    Vec3 mVelocity{0, 0, 0};
    std::optional<Vec3> mLastPosition;
};

}  // namespace Brakk::Engine
