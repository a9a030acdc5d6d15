#pragma once
// A sound decoded into memory (the asset of a sound file, Ogg Vorbis or WAV): 16-bit PCM, mono or stereo,
// at the file's own sample rate. Clips are loaded by the Audio service (and cached by it, or by the asset
// database) and shared by the voices that play them.

#include "engine/scene/Asset.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace Brakk::Engine {

class AudioDevice;

class AudioClip : public Asset {
  public:
    // `samples` are interleaved frames of `channels` (1 or 2) at `sampleRate` Hz.
    AudioClip(std::string path, int channels, int sampleRate, std::vector<std::int16_t> samples);
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Decodes a sound file: Ogg Vorbis, or PCM WAV (8- or 16-bit), told apart by the file's first bytes,
    // whatever its name. `path` is the content path the clip is known by (its AssetPath). A missing file,
    // one of another kind, or one whose header does not show a sound, gives none, and `error` says why. A
    // file of more than two channels is folded to stereo. The samples are decoded in the background, on
    // two threads shared by every clip: the length and the samples wait for them (a sound that fails there
    // is logged then and keeps what was decoded). Without `keepSamples` (a game without a sound device
    // needs only the lengths), and for a long sound that is streamed, the background pass only measures
    // the sound, and its samples are read from the file again if they are ever asked for.
    static std::shared_ptr<AudioClip> Decode(const std::filesystem::path& file, std::string path,
                                             std::string& error, bool keepSamples = true);

    // The file name without folder and extension ("small2").
    const std::string& Name() const { return mName; }
    int Channels() const { return mChannels; }
    int SampleRate() const { return mSampleRate; }
    std::size_t Frames() const;
    // Seconds.
    float Length() const;
    // The interleaved samples (read now when they were left in the file); empty once they have been handed
    // to a sound device, which keeps the only copy.
    std::span<const std::int16_t> Samples() const;

    // Whether the clip is long enough (music, ambiences, long jingles) to be played from its file as it
    // goes rather than held decoded on the sound device.
    bool IsStreamed() const { return mStreamed; }

    // The opened file while its samples are decoded (AudioClip.cpp).
    struct Source;

    // Reads a streamed clip's samples from its file as they are played; one for each voice that plays it.
    class Stream {
      public:
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
        // Goes to `frame` (at most the clip's end). A file that cannot be read again plays silence.
        void Seek(std::size_t frame);
        // Up to `frames` interleaved frames into `out`; fewer only at the clip's end.
        std::size_t Read(std::int16_t* out, std::size_t frames);
        // The clip's frame that Read gives next.
        std::size_t Position() const { return mPosition; }

      private:
        friend class AudioClip;
        explicit Stream(const AudioClip& clip);
        // Opens the file again at its start; false (logged once) when it cannot be read.
        bool Reopen();

        const AudioClip& mClip;
        std::unique_ptr<Source> mSource;
        std::size_t mPosition = 0;
        bool mFailed = false;
    };
    // A reader at the clip's start.
    std::unique_ptr<Stream> OpenStream() const;

  private:
    friend class AudioVoice;
    // The OpenAL buffer holding this clip on `device`, made on first use; 0 when it cannot be made.
    std::uint32_t BufferOn(const std::shared_ptr<AudioDevice>& device);

    struct DeviceBuffer {
        std::weak_ptr<AudioDevice> device;
        std::uint32_t buffer = 0;
    };

    struct Decoded {
        std::vector<std::int16_t> samples;
        std::size_t frames = 0;
        std::string error;  // why decoding stopped early, or empty
    };
    // Takes the samples decoded in the background, once they are there.
    void Wait() const;
    // The same, then decodes the samples from the file if they were left there.
    void ReadSamples() const;

    std::string mName;
    int mChannels;
    int mSampleRate;
    mutable std::size_t mFrames;
    mutable std::vector<std::int16_t> mSamples;
    std::vector<DeviceBuffer> mBuffers;
    std::filesystem::path mFile;
    bool mStreamed = false;
    mutable bool mSamplesOnDisk = false;  // only measured so far
    mutable std::mutex mDecodeMutex;
    mutable std::future<Decoded> mDecoding;
};

}  // namespace Brakk::Engine
