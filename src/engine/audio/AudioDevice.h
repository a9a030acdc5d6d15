#pragma once
// Inside the audio module: one OpenAL device with its context. Clips keep their buffers on it and voices
// their sources, so it is shared; a clip that outlives the device simply has no buffer any more.

#include <cstdint>
#include <memory>
#include <span>

namespace Brakk::Engine {

// The system's default output being opened on a worker thread: finding the sound system takes a while.
// Waited for when taken up or let go; a device never taken up is closed.
class AudioDeviceOpening {
  public:
    static std::shared_ptr<AudioDeviceOpening> Start();
    ~AudioDeviceOpening();
    AudioDeviceOpening(const AudioDeviceOpening&) = delete;
    AudioDeviceOpening& operator=(const AudioDeviceOpening&) = delete;

  private:
    friend class AudioDevice;
    struct Pending;
    AudioDeviceOpening() = default;
    std::unique_ptr<Pending> mPending;
};

class AudioDevice {
  public:
    // The system's default output, or none when there is no sound device; opened here or, with
    // `opening`, taken up from there.
    static std::shared_ptr<AudioDevice> OpenDefault(AudioDeviceOpening* opening = nullptr);
    // A device that mixes into memory on request (Render), at `sampleRate` Hz, stereo float.
    static std::shared_ptr<AudioDevice> OpenLoopback(int sampleRate);

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsLoopback() const { return mLoopback; }
    int SampleRate() const { return mSampleRate; }
    // Makes this device's context the current one for the calls that follow (several engines may live in
    // one process, each with its own device).
    void MakeCurrent() const;

    // A new source, or 0 when the device has none left.
    std::uint32_t NewSource();
    // Stops a source and keeps it for reuse.
    void FreeSource(std::uint32_t source);
    // A buffer holding the samples (interleaved, 1 or 2 channels), or 0 on failure.
    std::uint32_t NewBuffer(int channels, int sampleRate, std::span<const std::int16_t> samples);
    void DeleteBuffer(std::uint32_t buffer);

    // Loopback only: mixes the next frames into `interleavedStereo` (2 floats a frame).
    void Render(std::span<float> interleavedStereo);

  private:
    struct Handles;
    AudioDevice(std::unique_ptr<Handles> handles, bool loopback, int sampleRate);

    std::unique_ptr<Handles> mHandles;
    bool mLoopback;
    int mSampleRate;
};

}  // namespace Brakk::Engine
