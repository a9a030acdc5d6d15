#pragma once
// The engine's sound: the output device, the mixer, the clip cache and every voice. It opens the default
// device; when there is none the game runs silently, with every call still working: voices run on their own
// clocks, so a playing clip still advances and ends. A loopback output mixes into memory instead, so that a
// test can hear what would be played. As an engine service it moves the clocks at the start of each frame (by
// real time: sounds go on at time scale 0) and places the sources at its end, after everything has moved.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/scene/Engine.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

class AudioDeviceOpening;

enum class AudioOutput : std::uint8_t {
    Default,   // the system's sound device, or silence when there is none
    Loopback,  // mixed into memory by Render()
    Silent,    // no device at all
};

struct AudioOptions {
    AudioOutput output = AudioOutput::Default;
    // Where clips and the mixer are loaded from.
    std::filesystem::path contentFolder;
    // Where the build puts the sounds it makes from their sources; searched after the content folder.
    std::filesystem::path generatedFolder;
    // Hz; the loopback output is stereo float at this rate.
    int loopbackSampleRate = 44100;
    // Voices heard at once; beyond this the least important play on silently.
    int maxSoundingVoices = 64;
    // The default output, already being opened (Audio::StartOpeningDefaultDevice); else it is opened when
    // the service is made.
    std::shared_ptr<AudioDeviceOpening> openingDevice;
};

class AudioListener;
class AudioSource;

class Audio : public EngineService {
  public:
    explicit Audio(AudioOptions options = {});
    ~Audio() override;

    // Adds the service to the engine (content folder from the engine's paths when the options give none),
    // registers AudioSource and AudioListener, and loads sound assets through it.
    static Audio& Install(Engine& engine, AudioOptions options = {});
    // Starts opening the system's sound device on a worker thread, for the options of an Audio made later
    // (a program opens its window meanwhile).
    static std::shared_ptr<AudioDeviceOpening> StartOpeningDefaultDevice();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Whether the mix is heard: a sound device or the loopback output is open.
    bool HasDevice() const { return mDevice != nullptr; }
    bool IsLoopback() const;

    AudioMixer& Mixer() { return mMixer; }
    const AudioMixer& Mixer() const { return mMixer; }
    // Loads the mixer from a YAML file of the content folder; false (logged) when it cannot.
    bool LoadMixer(std::string_view contentPath);

    // A clip of the content folder ("audio/sfx/pop.ogg"), decoded on first use and cached by path. None when
    // it is missing or cannot be decoded: the first time, that is logged as an error.
    std::shared_ptr<AudioClip> LoadClip(std::string_view contentPath);
    // The same, logging nothing: `error` ("path:0: why") says what went wrong. Without `cache` a clip that
    // is not cached yet stays out of the cache, for a caller that keeps its own (the asset database).
    std::shared_ptr<AudioClip> LoadClip(std::string_view contentPath, std::string& error, bool cache = true);
    // Drops a clip from the cache; its memory goes once nothing plays or holds it.
    void UnloadClip(std::string_view contentPath);
    // Drops every cached clip that nothing else holds.
    void ReleaseUnusedClips();

    std::unique_ptr<AudioVoice> CreateVoice();

    // Runs the silent voices' clocks on by `realSeconds`, hands back the sources of sounds that ended, and
    // lets silent voices be heard again when there is room. Called once a frame with the unscaled time.
    void Advance(float realSeconds);
    // Sends the mixer's group gains to every voice heard (voices apply their own changes at once).
    void ApplyMix();
    // Loopback only: applies the mix and renders the next frames into `interleavedStereo` (2 floats a frame).
    void Render(std::span<float> interleavedStereo);
    // Hz of the output, 0 without a device.
    int SampleRate() const;
    int SoundingVoices() const { return mSoundingVoices; }

    // The listener heard from (the enabled one enabled last), or none.
    AudioListener* Listener() const;
    // Places every enabled source for the listener; `realSeconds` since the last time, for their speeds.
    void FollowSources(float realSeconds);

    void OnFrameBegin(Engine& engine) override;
    void OnFrameEnd(Engine& engine) override;

  private:
    Paths ContentPaths() const;
    friend class AudioVoice;
    friend class AudioSource;
    friend class AudioListener;
    // A device source for `voice`, or 0 when none is free; with `mayTakeOver`, taken from a less important
    // voice when all are in use.
    std::uint32_t AcquireSource(AudioVoice& voice, bool mayTakeOver);
    void ReleaseSource(std::uint32_t source);
    float GainOf(const MixerGroup* group) const;
    void Forget(AudioVoice& voice);

    AudioOptions mOptions;
    std::shared_ptr<AudioDevice> mDevice;
    AudioMixer mMixer;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> mClips;
    // Clips loaded for a cache of the caller's own (the asset database): the same clip while anything
    // holds it.
    std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> mLentClips;
    std::map<std::string, std::string, std::less<>>
        mFailedClips;  // path to why; logged once, not tried again
    std::vector<AudioVoice*> mVoices;
    std::vector<AudioSource*> mSources;      // enabled, in the order enabled
    std::vector<AudioListener*> mListeners;  // enabled, in the order enabled
    std::optional<Vec3> mListenerPosition;   // last frame's, for its speed
    Vec3 mListenerVelocity{0, 0, 0};         // world units a second
    int mSoundingVoices = 0;
    std::uint64_t mStartSerial = 0;
};

}  // namespace Brakk::Engine
