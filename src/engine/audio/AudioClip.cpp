#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"

// The file is read through our own callbacks: the library's ready-made ones would be unused.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <system_error>
#include <thread>

namespace Brakk::Engine {

AudioClip::AudioClip(std::string path, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : mName(std::filesystem::path(path).stem().string()),
      mChannels(std::clamp(channels, 1, 2)),
      mSampleRate(std::max(sampleRate, 1)),
      mFrames(samples.size() / static_cast<std::size_t>(mChannels)),
      mSamples(std::move(samples)) {
    mSamples.resize(mFrames * static_cast<std::size_t>(mChannels));
    SetAssetPath(std::move(path));
}

AudioClip::~AudioClip() {
    for (auto& entry : mBuffers) {
        if (auto device = entry.device.lock()) device->DeleteBuffer(entry.buffer);
    }
}

std::size_t AudioClip::Frames() const {
    Wait();
    return mFrames;
}

float AudioClip::Length() const {
    Wait();
    return static_cast<float>(static_cast<double>(mFrames) / mSampleRate);
}

std::span<const std::int16_t> AudioClip::Samples() const {
    ReadSamples();
    return mSamples;
}

std::uint32_t AudioClip::BufferOn(const std::shared_ptr<AudioDevice>& device) {
    ReadSamples();
    for (auto& entry : mBuffers) {
        if (entry.device.lock() == device) return entry.buffer;
    }
    if (mSamples.empty()) return 0;  // already handed to another device, or no sound at all
    std::uint32_t buffer = device->NewBuffer(mChannels, mSampleRate, mSamples);
    if (buffer == 0) {
        Log::Error("audio: no room on the sound device for '{}'", AssetPath());
        return 0;
    }
    mBuffers.push_back({device, buffer});
    // The device has its own copy now; keeping ours would double the memory of every sound.
    std::vector<std::int16_t>().swap(mSamples);
    return buffer;
}

namespace {

struct FileCloser {
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the handle is the file's one owner
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// How one channel of a file with more than two is heard in the stereo it is folded to.
struct Share {
    float left = 0;
    float right = 0;
};

constexpr float kHalfPower = 0.70710678f;
constexpr Share kFrontLeft{1, 0};
constexpr Share kFrontRight{0, 1};
constexpr Share kCentre{kHalfPower, kHalfPower};
constexpr Share kLowFrequency{0, 0};  // the subwoofer's rumble is left out
constexpr Share kLeft{kHalfPower, 0};
constexpr Share kRight{0, kHalfPower};
constexpr Share kBackCentre{0.5f, 0.5f};

// The shares scaled so that a full-scale sound on every channel stays full scale, not louder.
std::vector<Share> Normalised(std::vector<Share> shares) {
    float left = 0;
    float right = 0;
    for (const Share& share : shares) {
        left += share.left;
        right += share.right;
    }
    float most = std::max(left, right);
    if (most > 0) {
        for (Share& share : shares) {
            share.left /= most;
            share.right /= most;
        }
    }
    return shares;
}

// Channels whose places are not known are heard alike on both sides.
std::vector<Share> Evenly(int channels) {
    return Normalised(std::vector<Share>(static_cast<std::size_t>(channels), Share{1, 1}));
}

// The places of a Vorbis stream's channels, in the order its format sets for each count.
std::vector<Share> VorbisShares(int channels) {
    switch (channels) {
        case 3:
            return Normalised({kFrontLeft, kCentre, kFrontRight});
        case 4:
            return Normalised({kFrontLeft, kFrontRight, kLeft, kRight});
        case 5:
            return Normalised({kFrontLeft, kCentre, kFrontRight, kLeft, kRight});
        case 6:
            return Normalised({kFrontLeft, kCentre, kFrontRight, kLeft, kRight, kLowFrequency});
        case 7:
            return Normalised({kFrontLeft, kCentre, kFrontRight, kLeft, kRight, kBackCentre, kLowFrequency});
        case 8:
            return Normalised(
                {kFrontLeft, kCentre, kFrontRight, kLeft, kRight, kLeft, kRight, kLowFrequency});
        default:
            return Evenly(channels);
    }
}

// The places of a WAV file's channels: the speakers its mask names, lowest bit first.
std::vector<Share> WavShares(int channels, std::uint32_t mask) {
    // The speaker of each bit of the mask.
    constexpr std::array<Share, 18> kSpeakers = {
        kFrontLeft, kFrontRight, kCentre, kLowFrequency, kLeft,   kRight, kLeft, kRight,      kBackCentre,
        kLeft,      kRight,      kCentre, kLeft,         kCentre, kRight, kLeft, kBackCentre, kRight};
    // For a mask of none, the usual speakers of each count up to eight: front left, right and centre for
    // three, quadraphony for four, then with the centre, 5.1, 6.1 and 7.1.
    constexpr std::array<std::uint32_t, 9> kUsual = {0, 0, 0, 0x7, 0x33, 0x37, 0x3f, 0x70f, 0x63f};
    if (mask == 0) {
        if (channels < 3 || channels >= static_cast<int>(kUsual.size())) return Evenly(channels);
        mask = kUsual[static_cast<std::size_t>(channels)];
    }
    std::vector<Share> shares;
    for (std::size_t bit = 0; bit < kSpeakers.size() && shares.size() < static_cast<std::size_t>(channels);
         ++bit) {
        if ((mask >> bit) & 1u) shares.push_back(kSpeakers[bit]);
    }
    // Channels beyond those the mask names are heard in the middle.
    shares.resize(static_cast<std::size_t>(channels), kCentre);
    return Normalised(std::move(shares));
}

// Rounded to the nearest step (a library call to round would cost more than the rest of the conversion).
std::int16_t ToPcm(float value) {
    const float scaled = std::clamp(value * 32768.0f, -32768.0f, 32767.0f);
    return static_cast<std::int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f));
}

// Writes `frames` frames of the clip's `outChannels` from a file's `inChannels`, whose samples (-1 to 1)
// `at(frame, channel)` gives: more than two are folded to stereo by their `shares`.
template <typename SampleAt>
void Convert(std::int16_t* out, int outChannels, int inChannels, std::size_t frames,
             const std::vector<Share>& shares, SampleAt at) {
    for (std::size_t frame = 0; frame < frames; ++frame) {
        float left = 0;
        float right = 0;
        if (inChannels == 1) {
            left = right = at(frame, 0);
        } else if (inChannels == 2) {
            left = at(frame, 0);
            right = at(frame, 1);
        } else {
            for (int channel = 0; channel < inChannels; ++channel) {
                float sample = at(frame, channel);
                left += sample * shares[static_cast<std::size_t>(channel)].left;
                right += sample * shares[static_cast<std::size_t>(channel)].right;
            }
        }
        if (outChannels == 1) {
            *out++ = ToPcm(inChannels == 1 ? left : (left + right) / 2);
        } else {
            *out++ = ToPcm(left);
            *out++ = ToPcm(right);
        }
    }
}

// Frames converted at a time.
constexpr std::size_t kChunkFrames = 4096;

}  // namespace

// An opened sound file, ready to give its samples as the clip's channels of 16-bit PCM.
struct AudioClip::Source {
    Source() = default;
    virtual ~Source() = default;
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    // Up to `frames` interleaved frames into `out`; fewer only at the end of the sound, or where the file
    // cannot be read further (`error` says why).
    virtual std::size_t Read(std::int16_t* out, std::size_t frames) = 0;
    // Readies the decoder, which takes longer than reading the header (done on the decoding threads);
    // empty on success, else why it cannot be decoded.
    virtual std::string Ready() { return {}; }
    // Goes to the sound's `frame` (at most its end), to read on from there even after an error; false when
    // the file cannot be read from there.
    virtual bool Seek(std::size_t frame) = 0;

    int channels = 0;  // the clip's: 1, or 2 for a file of two or more
    int sampleRate = 0;
    std::size_t frames = 0;  // the length the header gives; 0 when it does not say
    bool exact = false;      // `frames` is the length that decoding gives
    bool cutShort = false;   // the file ends before the sound in it does
    bool damaged = false;    // parts of the sound could not be decoded and were left out
    std::string error;
};

namespace {

// An Ogg Vorbis file, read through libvorbisfile from our own open file.
class VorbisSource final : public AudioClip::Source {
  public:
    explicit VorbisSource(FileHandle file) : mFile(std::move(file)) {}
    ~VorbisSource() override {
        if (mOpen) ov_clear(&mVorbis);
    }
    VorbisSource(const VorbisSource&) = delete;
    VorbisSource& operator=(const VorbisSource&) = delete;

    // Reads what the first page and the end of the file say: the channels, the rate and about how long
    // the sound is. Empty on success, else why it cannot be decoded.
    std::string Probe() {
        // The first page holds the identification header alone: "\x01vorbis", the version, the channels
        // and the rate.
        std::array<unsigned char, 27 + 1 + 30> first{};
        if (std::fseek(mFile.get(), 0, SEEK_SET) != 0 ||
            std::fread(first.data(), 1, first.size(), mFile.get()) != first.size())
            return "its Vorbis headers are damaged";
        const unsigned char* packet = first.data() + 28;
        if (first[26] != 1 || packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0)
            return "its Ogg stream is not Vorbis";
        const int fileChannels = packet[11];
        const std::uint32_t rate =
            static_cast<std::uint32_t>(packet[12]) | (static_cast<std::uint32_t>(packet[13]) << 8) |
            (static_cast<std::uint32_t>(packet[14]) << 16) | (static_cast<std::uint32_t>(packet[15]) << 24);
        if (fileChannels == 0 || rate == 0 || rate > 1'000'000) return "no sample rate or channels";
        channels = fileChannels == 1 ? 1 : 2;
        sampleRate = static_cast<int>(rate);
        const std::int64_t granule = ReadTail();
        frames = granule > 0 ? static_cast<std::size_t>(granule) : 0;
        return {};
    }

    std::string Ready() override {
        if (mOpen) return {};
        if (std::fseek(mFile.get(), 0, SEEK_SET) != 0) return "it cannot be read";
        const ov_callbacks callbacks{ReadFile, SeekFile, nullptr, TellFile};
        int result = ov_open_callbacks(mFile.get(), &mVorbis, nullptr, 0, callbacks);
        if (result < 0) return ErrorText(result);
        mOpen = true;
        const vorbis_info* info = ov_info(&mVorbis, -1);
        if (!info || (info->channels == 1 ? 1 : 2) != channels || info->rate != sampleRate)
            return "its Vorbis headers are damaged";
        // The last page's position gives the length, and decoding stops there: unless the file is cut
        // short, that is what decoding it all would count.
        ogg_int64_t total = ov_pcm_total(&mVorbis, -1);
        frames = total > 0 ? static_cast<std::size_t>(total) : 0;
        exact = frames > 0 && !cutShort;
        return {};
    }

    std::size_t Read(std::int16_t* out, std::size_t wanted) override {
        std::size_t done = 0;
        while (done < wanted && error.empty()) {
            float** planes = nullptr;
            int link = 0;
            int ask = static_cast<int>(std::min(wanted - done, kChunkFrames));
            long got = ov_read_float(&mVorbis, &planes, ask, &link);
            if (got == OV_HOLE) {
                // A damaged or missing page loses only itself: the pages after it decode again.
                damaged = true;
                continue;
            }
            if (got < 0) error = ErrorText(static_cast<int>(got));
            if (got <= 0) break;
            const vorbis_info* info = ov_info(&mVorbis, link);
            if (!info || info->channels <= 0 || info->rate != sampleRate) {
                error = "a later part of it has another sample rate";
                break;
            }
            if (info->channels != mSharesFor) {
                mShares = VorbisShares(info->channels);
                mSharesFor = info->channels;
            }
            Convert(out + done * static_cast<std::size_t>(channels), channels, info->channels,
                    static_cast<std::size_t>(got), mShares,
                    [planes](std::size_t frame, int channel) { return planes[channel][frame]; });
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

    bool Seek(std::size_t frame) override {
        ogg_int64_t total = ov_pcm_total(&mVorbis, -1);
        if (total < 0 || ov_pcm_seek(&mVorbis, std::min(static_cast<ogg_int64_t>(frame), total)) != 0)
            return false;
        error.clear();
        return true;
    }

  private:
    static std::size_t ReadFile(void* data, std::size_t size, std::size_t count, void* file) {
        return std::fread(data, size, count, static_cast<std::FILE*>(file));
    }
    static int SeekFile(void* file, ogg_int64_t offset, int whence) {
        return fseeko(static_cast<std::FILE*>(file), static_cast<off_t>(offset), whence);
    }
    static long TellFile(void* file) { return static_cast<long>(ftello(static_cast<std::FILE*>(file))); }

    static std::string ErrorText(int code) {
        switch (code) {
            case OV_EREAD:
                return "it cannot be read";
            case OV_ENOTVORBIS:
                return "its Ogg stream is not Vorbis";
            case OV_EVERSION:
                return "its Vorbis version is not one read here";
            case OV_EBADHEADER:
                return "its Vorbis headers are damaged";
            case OV_EBADLINK:
                return "its Ogg stream is damaged";
            case OV_EFAULT:
                return "the Vorbis decoder failed";
            default:
                return "Vorbis error " + std::to_string(code);
        }
    }

    // Reads the pages at the file's end: notes whether the last is cut off, or is not the stream's last
    // (the file was cut short), and returns the position (in frames) of the last whole page; -1 when none
    // is found. A page is at most 65307 bytes, so the last starts within that much of the end.
    std::int64_t ReadTail() {
        cutShort = true;
        std::FILE* file = mFile.get();
        if (fseeko(file, 0, SEEK_END) != 0) return -1;
        const off_t size = ftello(file);
        if (size < 4) return -1;
        const off_t window = std::min<off_t>(size, 65307);
        std::vector<unsigned char> tail(static_cast<std::size_t>(window));
        if (fseeko(file, size - window, SEEK_SET) != 0 ||
            std::fread(tail.data(), 1, tail.size(), file) != tail.size())
            return -1;
        bool last = true;
        for (std::size_t at = tail.size() - 3; at-- > 0;) {
            if (std::memcmp(tail.data() + at, "OggS", 4) != 0) continue;
            const std::size_t left = tail.size() - at;
            bool whole = left >= 27 && left >= 27 + std::size_t{tail[at + 26]};
            if (whole) {
                std::size_t body = 0;
                for (std::size_t i = 0; i < tail[at + 26]; ++i) body += tail[at + 27 + i];
                whole = left >= 27 + tail[at + 26] + body;
            }
            if (!whole) {
                last = false;
                continue;
            }
            if (last) cutShort = (tail[at + 5] & 0x04) == 0;  // no end-of-stream mark
            std::uint64_t granule = 0;
            for (int i = 7; i >= 0; --i)
                granule = (granule << 8) | tail[at + 6 + static_cast<std::size_t>(i)];
            return static_cast<std::int64_t>(granule);
        }
        return -1;
    }

    FileHandle mFile;
    OggVorbis_File mVorbis{};
    bool mOpen = false;
    std::vector<Share> mShares;
    int mSharesFor = 0;
};

std::uint16_t Le16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t Le32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// A RIFF/WAVE file of 8- or 16-bit PCM samples, plain or in the extensible format.
class WavSource final : public AudioClip::Source {
  public:
    explicit WavSource(FileHandle file) : mFile(std::move(file)) {}

    // Reads the header up to the samples; empty on success, else why it cannot be decoded.
    std::string Open() {
        std::FILE* file = mFile.get();
        if (fseeko(file, 0, SEEK_END) != 0) return "it cannot be read";
        const off_t size = ftello(file);
        if (fseeko(file, 12, SEEK_SET) != 0) return "it cannot be read";
        bool haveFormat = false;
        std::uint32_t mask = 0;
        while (true) {
            std::array<unsigned char, 8> chunk{};
            if (std::fread(chunk.data(), 1, chunk.size(), file) != chunk.size()) return "no sound in it";
            const std::uint32_t length = Le32(chunk.data() + 4);
            std::uint64_t skip = length + (length & 1u);  // chunks are padded to an even length
            if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
                std::array<unsigned char, 40> format{};
                const std::size_t read = std::min<std::size_t>(length, format.size());
                if (length < 16 || std::fread(format.data(), 1, read, file) != read)
                    return "its format is damaged";
                std::uint16_t tag = Le16(format.data());
                mChannels = Le16(format.data() + 2);
                const std::uint32_t rate = Le32(format.data() + 4);
                mFrameBytes = Le16(format.data() + 12);
                mBits = Le16(format.data() + 14);
                // The extensible format names its sample format by a GUID: PCM's is 1 and a fixed tail.
                static constexpr std::array<unsigned char, 14> kGuidTail = {
                    0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
                if (tag == 0xFFFE && read >= 40 &&
                    std::memcmp(format.data() + 26, kGuidTail.data(), kGuidTail.size()) == 0) {
                    mask = Le32(format.data() + 20);
                    tag = Le16(format.data() + 24);
                }
                if (tag != 1 || (mBits != 8 && mBits != 16))
                    return "it is a WAV file of a kind not read here (only 8- and 16-bit PCM)";
                if (mChannels == 0 || rate == 0 || rate > 1'000'000 ||
                    mFrameBytes < static_cast<std::size_t>(mChannels) * (mBits / 8u))
                    return "its format is damaged";
                channels = mChannels == 1 ? 1 : 2;
                sampleRate = static_cast<int>(rate);
                haveFormat = true;
                skip -= read;
            } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
                if (!haveFormat) return "its format is not given before its sound";
                mStart = ftello(file);
                const auto there = static_cast<std::uint64_t>(std::max<off_t>(0, size - mStart));
                // A length of all ones is written by recorders that do not know it yet: the rest of the file.
                std::uint64_t bytes = length == 0xFFFFFFFFu ? there : length;
                if (bytes > there) {
                    cutShort = true;
                    bytes = there;
                }
                mFrames = static_cast<std::size_t>(bytes / mFrameBytes);
                frames = mFrames;
                exact = true;
                mShares = WavShares(mChannels, mask);
                return {};
            }
            if (skip > 0 && fseeko(file, static_cast<off_t>(skip), SEEK_CUR) != 0) return "no sound in it";
        }
    }

    std::size_t Read(std::int16_t* out, std::size_t wanted) override {
        std::size_t done = 0;
        while (done < wanted && mAt < mFrames && error.empty()) {
            const std::size_t ask = std::min({wanted - done, mFrames - mAt, kChunkFrames});
            mBytes.resize(ask * mFrameBytes);
            const std::size_t got = std::fread(mBytes.data(), mFrameBytes, ask, mFile.get());
            if (got < ask) error = "the file is cut short";
            const unsigned char* bytes = mBytes.data();
            const std::size_t frameBytes = mFrameBytes;
            auto* into = out + done * static_cast<std::size_t>(channels);
            if (mBits == 8) {
                Convert(into, channels, mChannels, got, mShares, [=](std::size_t frame, int channel) {
                    return (static_cast<float>(
                                bytes[frame * frameBytes + static_cast<std::size_t>(channel)]) -
                            128.0f) /
                           128.0f;
                });
            } else {
                Convert(into, channels, mChannels, got, mShares, [=](std::size_t frame, int channel) {
                    const unsigned char* sample =
                        bytes + frame * frameBytes + 2 * static_cast<std::size_t>(channel);
                    return static_cast<float>(static_cast<std::int16_t>(Le16(sample))) / 32768.0f;
                });
            }
            done += got;
            mAt += got;
        }
        return done;
    }

    bool Seek(std::size_t frame) override {
        frame = std::min(frame, mFrames);
        if (fseeko(mFile.get(), mStart + static_cast<off_t>(frame * mFrameBytes), SEEK_SET) != 0)
            return false;
        mAt = frame;
        error.clear();
        return true;
    }

  private:
    FileHandle mFile;
    int mChannels = 0;  // the file's
    unsigned mBits = 0;
    std::size_t mFrameBytes = 0;
    off_t mStart = 0;  // of the samples in the file
    std::size_t mFrames = 0;
    std::size_t mAt = 0;
    std::vector<Share> mShares;
    std::vector<unsigned char> mBytes;
};

// Opens a sound file by what its first bytes show it to be, and with `ready` readies its decoder. Returns
// none, and says why, when it cannot be decoded.
std::unique_ptr<AudioClip::Source> OpenSource(const std::filesystem::path& file, std::string& error,
                                              bool ready = true) {
    FileHandle handle(std::fopen(file.c_str(), "rb"));
    if (!handle) {
        error = "it cannot be opened: " + std::error_code(errno, std::generic_category()).message();
        return nullptr;
    }
    std::array<char, 12> signature{};
    const std::size_t got = std::fread(signature.data(), 1, signature.size(), handle.get());
    std::string why;
    std::unique_ptr<AudioClip::Source> source;
    if (got >= 4 && std::memcmp(signature.data(), "OggS", 4) == 0) {
        auto vorbis = std::make_unique<VorbisSource>(std::move(handle));
        why = vorbis->Probe();
        source = std::move(vorbis);
    } else if (got == 12 && std::memcmp(signature.data(), "RIFF", 4) == 0 &&
               std::memcmp(signature.data() + 8, "WAVE", 4) == 0) {
        auto wav = std::make_unique<WavSource>(std::move(handle));
        why = wav->Open();
        source = std::move(wav);
    } else {
        why = "it is neither an Ogg Vorbis nor a WAV file";
    }
    if (why.empty() && ready) why = source->Ready();
    if (why.empty()) return source;
    error = std::move(why);
    return nullptr;
}

// Decodes the whole sound into interleaved 16-bit samples, or with `keep` false only counts them (or takes
// the count from the header, where that is exact); `frames` is the count either way. Returns an empty
// string on success, else why it stopped.
std::string DecodeSamples(AudioClip::Source& source, std::vector<std::int16_t>& samples, bool keep,
                          std::size_t& frames) {
    const auto channels = static_cast<std::size_t>(source.channels);
    frames = 0;
    // Room for the length the header gives, so that the samples are not moved and copied as they grow: a
    // level decodes many at once.
    if (keep && source.frames > 0 &&
        source.frames < std::size_t{3600} * static_cast<std::size_t>(source.sampleRate))
        samples.reserve(source.frames * channels);
    if (!keep && source.exact) {
        // Only the length is asked for, and the header gives it.
        frames = source.frames;
        return source.cutShort ? "the file is cut short" : std::string();
    }
    std::vector<std::int16_t> chunk(kChunkFrames * channels);
    while (true) {
        const std::size_t got = source.Read(chunk.data(), kChunkFrames);
        if (keep)
            samples.insert(samples.end(), chunk.begin(),
                           chunk.begin() + static_cast<std::ptrdiff_t>(got * channels));
        frames += got;
        if (got < kChunkFrames) break;
    }
    if (!keep) std::vector<std::int16_t>().swap(samples);
    if (samples.capacity() > samples.size() + samples.size() / 8) samples.shrink_to_fit();
    if (!source.error.empty()) return source.error;
    if (source.cutShort) return "the file is cut short";
    if (frames == 0) return "no sound in it";
    if (source.damaged) return "parts of it are damaged and were left out";
    return {};
}

// Seconds. Starting one from its file costs its frame a millisecond or two; held decoded, a level's jingles
// and long effects alone would take tens of megabytes.
constexpr double kStreamedAbove = 4.0;

// The threads that decode sounds: two at most, made once and kept, that take the clips in the order asked
// for. A level's sounds are many; each waits its turn with only its opened file. More threads load no faster
// in the end, and each keeps memory of its own that the program never gets back.
class DecodeWorkers {
  public:
    static DecodeWorkers& Get() {
        // Never destroyed: a clip let go of late in the program's end may still be decoding.
        static auto* workers = new DecodeWorkers(std::clamp(std::thread::hardware_concurrency(), 1u, 2u));
        return *workers;
    }

    void Add(std::function<void()> job) {
        {
            std::lock_guard lock(mMutex);
            mJobs.push_back(std::move(job));
        }
        mWake.notify_one();
    }

  private:
    explicit DecodeWorkers(unsigned count) {
        for (unsigned i = 0; i < count; ++i) std::thread([this] { Run(); }).detach();
    }

    void Run() {
        while (true) {
            std::function<void()> job;
            {
                std::unique_lock lock(mMutex);
                mWake.wait(lock, [this] { return !mJobs.empty(); });
                job = std::move(mJobs.front());
                mJobs.pop_front();
            }
            job();
        }
    }

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::function<void()>> mJobs;
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(const std::filesystem::path& file, std::string path,
                                             std::string& error, bool keepSamples) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        error = "no such sound file";
        return nullptr;
    }
    std::string why;
    std::shared_ptr<Source> source = OpenSource(file, why, false);
    if (!source) {
        error = "cannot decode it: " + why;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::move(path), source->channels, source->sampleRate,
                                            std::vector<std::int16_t>());
    clip->mFile = file;
    // Music, ambiences, the longer jingles and effects are read from their files as they play: decoded,
    // they would hold megabytes each for the few seconds heard at a time.
    clip->mStreamed = static_cast<double>(source->frames) / source->sampleRate > kStreamedAbove;
    keepSamples = keepSamples && !clip->mStreamed;
    clip->mSamplesOnDisk = !keepSamples;
    // The samples come from the decoding threads: a level's music and sounds are read side by side while
    // it loads, and the clip waits for them only when they are first asked for.
    auto promise = std::make_shared<std::promise<Decoded>>();
    clip->mDecoding = promise->get_future();
    DecodeWorkers::Get().Add([source = std::move(source), promise, keepSamples]() mutable {
        // The decoder is readied here too: a level's sounds are many, and their codecs slow to ready.
        Decoded decoded;
        decoded.error = source->Ready();
        if (decoded.error.empty())
            decoded.error = DecodeSamples(*source, decoded.samples, keepSamples, decoded.frames);
        source.reset();
        promise->set_value(std::move(decoded));
    });
    return clip;
}

void AudioClip::Wait() const {
    std::lock_guard lock(mDecodeMutex);
    if (!mDecoding.valid()) return;
    Decoded decoded = mDecoding.get();
    // What was read before an error still plays.
    if (!decoded.error.empty())
        Log::Error("{0}:0: sound: cannot decode it all: {1}", AssetPath(), decoded.error);
    mSamples = std::move(decoded.samples);
    mFrames = mSamplesOnDisk ? decoded.frames : mSamples.size() / static_cast<std::size_t>(mChannels);
    mSamples.resize(mSamplesOnDisk ? 0 : mFrames * static_cast<std::size_t>(mChannels));
}

void AudioClip::ReadSamples() const {
    Wait();
    std::lock_guard lock(mDecodeMutex);
    if (!mSamplesOnDisk) return;
    mSamplesOnDisk = false;
    std::string error;
    std::unique_ptr<Source> source = OpenSource(mFile, error);
    if (source && (source->channels != mChannels || source->sampleRate != mSampleRate))
        error = "it has changed since it was loaded";
    std::vector<std::int16_t> samples;
    std::size_t frames = 0;
    if (error.empty()) {
        // Its faults were told when it was measured.
        DecodeSamples(*source, samples, true, frames);
    } else {
        Log::Error("{0}:0: sound: cannot decode it all: {1}", AssetPath(), error);
    }
    // The length stays what it was found to be, whatever the file holds now.
    samples.resize(mFrames * static_cast<std::size_t>(mChannels));
    mSamples = std::move(samples);
}

std::unique_ptr<AudioClip::Stream> AudioClip::OpenStream() const {
    Wait();
    auto stream = std::unique_ptr<Stream>(new Stream(*this));
    stream->Reopen();
    return stream;
}

AudioClip::Stream::Stream(const AudioClip& clip) : mClip(clip) {}

AudioClip::Stream::~Stream() = default;

bool AudioClip::Stream::Reopen() {
    mPosition = 0;
    if (mFailed) return false;
    std::string error;
    mSource = OpenSource(mClip.mFile, error);
    // The file holds other sound than the clip was measured from: it cannot be read as that clip.
    if (mSource && (mSource->channels != mClip.mChannels || mSource->sampleRate != mClip.mSampleRate))
        error = "it has changed since it was loaded";
    if (error.empty()) return true;
    Log::Error("{0}:0: sound: cannot play it from its file: {1}", mClip.AssetPath(), error);
    mFailed = true;
    mSource.reset();
    return false;
}

void AudioClip::Stream::Seek(std::size_t frame) {
    frame = std::min(frame, mClip.mFrames);
    mPosition = frame;
    if (mSource && !mSource->Seek(frame)) {
        Log::Error("{0}:0: sound: cannot play it from its file: it cannot be read from {1} s on",
                   mClip.AssetPath(), static_cast<double>(frame) / mClip.mSampleRate);
        mFailed = true;
        mSource.reset();
    }
}

std::size_t AudioClip::Stream::Read(std::int16_t* out, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(mClip.mChannels);
    frames = std::min(frames, mClip.mFrames - std::min(mPosition, mClip.mFrames));
    const std::size_t read = mSource ? mSource->Read(out, frames) : 0;
    // The file gives less than was measured (or none at all): the rest is silence, so that the clip keeps
    // its length.
    std::fill(out + read * channels, out + frames * channels, std::int16_t{0});
    mPosition += frames;
    return frames;
}

}  // namespace Brakk::Engine
