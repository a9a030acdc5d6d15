#pragma once
// Reads the MP4 files that the films come in: the boxes that say where each sample of the picture and sound
// tracks lies, when it is decoded and shown, and how its decoder is set up. Only what our films use is read:
// one file, the whole index in one 'moov' box (before or after the samples), one sample description a
// track, H.264 or MPEG-4 pictures and AAC sound. Anything else is refused with the reason, and so is a
// damaged file: every size and count is checked against the file and against the limits below before
// anything is allocated or read. Not thread-safe; each user opens the file for itself.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Brakk::Engine {

enum class Mp4Codec : std::uint8_t { H264, Mpeg4Video, Aac };
enum class Mp4Kind : std::uint8_t { Pictures, Sound };

// One sample (a coded picture, or a packet of sound), in decoding order.
struct Mp4Sample {
    std::uint64_t offset = 0;      // bytes from the start of the file
    std::uint32_t size = 0;        // bytes
    bool key = false;              // decodes without the samples before it
    std::int64_t decodeTime = 0;   // in the track's time scale
    std::int64_t displayTime = 0;  // in the track's time scale, before the start is taken off
};

struct Mp4Track {
    Mp4Kind kind = Mp4Kind::Pictures;
    Mp4Codec codec = Mp4Codec::H264;
    std::uint32_t timeScale = 0;  // units a second
    std::int64_t duration = 0;    // in the time scale
    // The display time that the track's edit list starts it at: the time its first picture is shown at, or
    // the sound the encoder put before the start (for the decoder to settle) that is not heard.
    std::int64_t startTime = 0;
    std::uint32_t frameDuration = 0;   // the most common time from one sample to the next, in the time scale
    int width = 0, height = 0;         // pictures, as the sample description gives them
    int channels = 0, sampleRate = 0;  // sound, as the sample description gives them
    // The decoder's configuration, as the file holds it: the H.264 configuration record, or the decoder
    // specific information of an MPEG-4 description.
    std::vector<std::uint8_t> config;
    std::vector<Mp4Sample> samples;
    // Why the track cannot be played (its codec is not one of ours), when it cannot; its samples are
    // not read then.
    std::string unusable;
};

class Mp4File {
  public:
    // Samples a track may have: over two hours of pictures at 60 a second, or of sound at 48 kHz.
    static constexpr std::size_t kMaxSamples = std::size_t{1} << 19;
    // The largest index ('moov' box) and sample that are read.
    static constexpr std::uint64_t kMaxIndexBytes = std::uint64_t{64} << 20;
    static constexpr std::uint32_t kMaxSampleBytes = 16u << 20;

    Mp4File() = default;
    ~Mp4File();
    Mp4File(const Mp4File&) = delete;
    Mp4File& operator=(const Mp4File&) = delete;

    // Reads the index of a file; false with `error` saying what is wrong with it.
    bool Open(const std::filesystem::path& file, std::string& error);
    // The same for a file held in memory (a copy is kept).
    bool OpenBytes(std::span<const std::uint8_t> bytes, std::string& error);

    // The first track of a kind; null when there is none. Tracks of other kinds (text, hints) are passed
    // over.
    const Mp4Track* Find(Mp4Kind kind) const;
    const std::vector<Mp4Track>& Tracks() const { return mTracks; }
    // Seconds, as the file gives its length; else the longest track's.
    double Length() const { return mLength; }

    // Reads a sample's bytes into `out` (room for sample.size bytes). False with `error` when the file
    // cannot be read there.
    bool Read(const Mp4Sample& sample, std::uint8_t* out, std::string& error) const;

  private:
    bool ReadAt(std::uint64_t offset, void* out, std::size_t size) const;
    bool ReadIndex(std::string& error);
    void Close();

    int mFd = -1;
    std::vector<std::uint8_t> mBytes;  // the file, when opened from memory
    std::uint64_t mSize = 0;
    std::vector<Mp4Track> mTracks;
    double mLength = 0;
};

}  // namespace Brakk::Engine
