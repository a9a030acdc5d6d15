#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/FfmpegHandles.h"
#include "engine/base/Log.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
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

struct ResamplerFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
using Ffmpeg::ErrorText;

}  // namespace

// An opened sound file, ready to give its samples: its best audio stream, the decoder and the converter
// to interleaved 16-bit samples.
struct AudioClip::Source {
    Ffmpeg::FormatHandle format;
    Ffmpeg::CodecHandle decoder;
    std::unique_ptr<SwrContext, ResamplerFreer> resampler;
    int stream = -1;
    int channels = 0;
    int sampleRate = 0;
    bool infoRead = false;  // avformat_find_stream_info has run
};

namespace {

// Opens the file and finds its sound: its header alone, when that gives the channels and the sample
// rate. Returns an empty string on success, else why it cannot be decoded.
std::string OpenHeader(const std::filesystem::path& file, AudioClip::Source& source) {
    std::string error;
    Ffmpeg::FormatHandle& format = source.format;
    format = Ffmpeg::OpenFile(file, error, false);
    if (!format) return error;
    int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    const AVCodecParameters* parameters = stream >= 0 ? format->streams[stream]->codecpar : nullptr;
    if (!parameters || parameters->sample_rate <= 0 || parameters->ch_layout.nb_channels <= 0) {
        // A header that does not say: the stream information is read now.
        int result = avformat_find_stream_info(format.get(), nullptr);
        if (result < 0) return ErrorText(result);
        source.infoRead = true;
        stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        parameters = stream >= 0 ? format->streams[stream]->codecpar : nullptr;
        if (!parameters) return "no sound in it";
        if (parameters->sample_rate <= 0 || parameters->ch_layout.nb_channels <= 0)
            return "no sample rate or channels";
    }
    source.stream = stream;
    source.channels = parameters->ch_layout.nb_channels == 1 ? 1 : 2;
    source.sampleRate = parameters->sample_rate;
    return {};
}

// Readies an opened source for decoding: its stream information, decoder and converter. Returns an empty
// string on success, else why it cannot be decoded.
std::string OpenSource(AudioClip::Source& source) {
    Ffmpeg::FormatHandle& format = source.format;
    if (!source.infoRead) {
        int result = avformat_find_stream_info(format.get(), nullptr);
        if (result < 0) return ErrorText(result);
        source.infoRead = true;
    }
    const AVCodec* codec = nullptr;
    int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, source.stream, -1, &codec, 0);
    if (stream < 0 || !codec) return "no sound in it";
    source.stream = stream;
    Ffmpeg::CodecHandle& decoder = source.decoder;
    decoder.reset(avcodec_alloc_context3(codec));
    if (!decoder) return "out of memory";
    avcodec_parameters_to_context(decoder.get(), format->streams[stream]->codecpar);
    int result = avcodec_open2(decoder.get(), codec, nullptr);
    if (result < 0) return ErrorText(result);
    if (decoder->sample_rate <= 0 || decoder->ch_layout.nb_channels <= 0) return "no sample rate or channels";

    AVChannelLayout inLayout{};
    if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&inLayout, decoder->ch_layout.nb_channels);
    } else {
        av_channel_layout_copy(&inLayout, &decoder->ch_layout);
    }
    // The clip was made with the header's channels and rate: the samples are converted to them.
    int channels = source.channels;
    int sampleRate = source.sampleRate;
    AVChannelLayout outLayout{};
    av_channel_layout_default(&outLayout, channels);
    SwrContext* rawResampler = nullptr;
    result = swr_alloc_set_opts2(&rawResampler, &outLayout, AV_SAMPLE_FMT_S16, sampleRate, &inLayout,
                                 decoder->sample_fmt, decoder->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&inLayout);
    source.resampler.reset(rawResampler);
    if (result < 0 || (result = swr_init(source.resampler.get())) < 0) return ErrorText(result);
    return {};
}

// Decodes every audio frame of the source's stream into interleaved 16-bit samples, or with `keep` false
// only counts them (`frames` is the count either way). Returns an empty string on success, else why it
// stopped.
std::string DecodeSamples(AudioClip::Source& source, std::vector<std::int16_t>& samples, bool keep,
                          std::size_t& frames) {
    AVFormatContext* format = source.format.get();
    AVCodecContext* decoder = source.decoder.get();
    SwrContext* resampler = source.resampler.get();
    const int channels = source.channels;
    const int stream = source.stream;
    int result = 0;
    Ffmpeg::PacketHandle packet(av_packet_alloc());
    Ffmpeg::FrameHandle frame(av_frame_alloc());
    if (!packet || !frame) return "out of memory";
    // Room for the length the file gives (and a little more), so that the samples are not moved and
    // copied as they grow: a level decodes many at once.
    frames = 0;
    if (keep && format->duration > 0 && format->duration < std::int64_t{3600} * AV_TIME_BASE) {
        double seconds = static_cast<double>(format->duration) / AV_TIME_BASE;
        samples.reserve(static_cast<std::size_t>((seconds + 0.1) * source.sampleRate) *
                        static_cast<std::size_t>(channels));
    }

    auto convert = [&](const std::uint8_t** input, int inputFrames) -> bool {
        int room = swr_get_out_samples(resampler, inputFrames);
        if (room <= 0) return true;
        std::size_t start = samples.size();
        samples.resize(start + static_cast<std::size_t>(room) * static_cast<std::size_t>(channels));
        auto* out = reinterpret_cast<std::uint8_t*>(samples.data() + start);
        int made = swr_convert(resampler, &out, room, input, inputFrames);
        if (made < 0) return false;
        frames += static_cast<std::size_t>(made);
        samples.resize(keep ? start + static_cast<std::size_t>(made) * static_cast<std::size_t>(channels)
                            : 0);
        return true;
    };
    auto drain = [&]() -> std::string {
        while (true) {
            int got = avcodec_receive_frame(decoder, frame.get());
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return {};
            if (got < 0) return ErrorText(got);
            bool converted =
                convert(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame.get());
            if (!converted) return "cannot convert its samples";
        }
    };

    while (av_read_frame(format, packet.get()) >= 0) {
        if (packet->stream_index == stream) {
            result = avcodec_send_packet(decoder, packet.get());
            // A damaged packet loses only itself; a later one may decode again.
            if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_INVALIDDATA) {
                av_packet_unref(packet.get());
                return ErrorText(result);
            }
            if (auto error = drain(); !error.empty()) {
                av_packet_unref(packet.get());
                return error;
            }
        }
        av_packet_unref(packet.get());
    }
    avcodec_send_packet(decoder, nullptr);
    if (auto error = drain(); !error.empty()) return error;
    if (!convert(nullptr, 0)) return "cannot convert its samples";
    if (frames == 0) return "no sound in it";
    if (!keep) std::vector<std::int16_t>().swap(samples);
    if (samples.capacity() > samples.size() + samples.size() / 8) samples.shrink_to_fit();
    return {};
}

}  // namespace

namespace {

// Seconds. Starting one from its file costs its frame a millisecond or two; held decoded, a level's jingles
// and long effects alone would take tens of megabytes.
constexpr double kStreamedAbove = 4.0;

// The length the file's header gives, in seconds; 0 when it does not say.
double HeaderSeconds(const AudioClip::Source& source) {
    const AVFormatContext* format = source.format.get();
    if (format->duration > 0) return static_cast<double>(format->duration) / AV_TIME_BASE;
    const AVStream* stream = format->streams[source.stream];
    if (stream->duration > 0) return static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    return 0;
}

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
    auto source = std::make_shared<Source>();
    if (auto why = OpenHeader(file, *source); !why.empty()) {
        error = "cannot decode it: " + why;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::move(path), source->channels, source->sampleRate,
                                            std::vector<std::int16_t>());
    clip->mFile = file;
    // Music, ambiences, the longer jingles and effects are read from their files as they play: decoded,
    // they would hold megabytes each for the few seconds heard at a time.
    clip->mStreamed = HeaderSeconds(*source) > kStreamedAbove;
    keepSamples = keepSamples && !clip->mStreamed;
    clip->mSamplesOnDisk = !keepSamples;
    // The samples come from the decoding threads: a level's music and sounds are read side by side while
    // it loads, and the clip waits for them only when they are first asked for.
    auto promise = std::make_shared<std::promise<Decoded>>();
    clip->mDecoding = promise->get_future();
    DecodeWorkers::Get().Add([source = std::move(source), promise, keepSamples]() mutable {
        // The decoder is set up here too: a level's sounds are many, and their codecs slow to ready.
        Decoded decoded;
        decoded.error = OpenSource(*source);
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
    Source source;
    std::string error = OpenHeader(mFile, source);
    if (error.empty()) error = OpenSource(source);
    std::vector<std::int16_t> samples;
    std::size_t frames = 0;
    if (error.empty()) error = DecodeSamples(source, samples, true, frames);
    if (!error.empty()) Log::Error("{0}:0: sound: cannot decode it all: {1}", AssetPath(), error);
    // The length stays what it was found to be, whatever the file holds now.
    samples.resize(mFrames * static_cast<std::size_t>(mChannels));
    mSamples = std::move(samples);
}

}  // namespace Brakk::Engine

namespace Brakk::Engine {

std::unique_ptr<AudioClip::Stream> AudioClip::OpenStream() const {
    Wait();
    auto stream = std::unique_ptr<Stream>(new Stream(*this));
    stream->Reopen();
    return stream;
}

AudioClip::Stream::Stream(const AudioClip& clip) : mClip(clip) {}

AudioClip::Stream::~Stream() = default;

bool AudioClip::Stream::Reopen() {
    mPending.clear();
    mPendingFrame = 0;
    mPosition = 0;
    mDecodedFrame = 0;
    mPositionKnown = true;
    mInputDone = false;
    mFlushed = false;
    if (mFailed) return false;
    mSource = std::make_unique<Source>();
    std::string error = OpenHeader(mClip.mFile, *mSource);
    if (error.empty()) error = OpenSource(*mSource);
    // The file holds other sound than the clip was measured from: it cannot be read as that clip.
    if (error.empty() && (mSource->channels != mClip.mChannels || mSource->sampleRate != mClip.mSampleRate))
        error = "it has changed since it was loaded";
    if (error.empty()) return true;
    Log::Error("{0}:0: sound: cannot play it from its file: {1}", mClip.AssetPath(), error);
    mFailed = true;
    mSource.reset();
    return false;
}

void AudioClip::Stream::Seek(std::size_t frame) {
    frame = std::min(frame, mClip.mFrames);
    if (frame > 0 && mSource && !mFirstPtsKnown) {
        // The first frame's time stamp says where the others lie.
        Reopen();
        DecodeMore();
    }
    if (frame == 0 || !mSource || !mFirstPtsKnown) {
        // From the start, or when no time stamp says where a frame lies: read from the start on.
        Reopen();
        mPosition = frame;
        return;
    }
    AVFormatContext* format = mSource->format.get();
    AVStream* stream = format->streams[mSource->stream];
    std::int64_t target = mFirstPts + av_rescale_q(static_cast<std::int64_t>(frame),
                                                   AVRational{1, mClip.mSampleRate}, stream->time_base);
    if (av_seek_frame(format, mSource->stream, target, AVSEEK_FLAG_BACKWARD) < 0) {
        Reopen();
        mPosition = frame;
        return;
    }
    avcodec_flush_buffers(mSource->decoder.get());
    swr_close(mSource->resampler.get());
    swr_init(mSource->resampler.get());
    mPending.clear();
    mPendingFrame = 0;
    mInputDone = false;
    mFlushed = false;
    mPositionKnown = false;
    mPosition = frame;
}

void AudioClip::Stream::Take(const std::int16_t* samples, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(mClip.mChannels);
    // Frames before the one sought (a seek lands on a packet at or before it) are left out.
    std::size_t skip = mDecodedFrame < mPosition ? std::min(frames, mPosition - mDecodedFrame) : 0;
    mDecodedFrame += frames;
    mPending.insert(mPending.end(), samples + skip * channels, samples + frames * channels);
}

bool AudioClip::Stream::DecodeMore() {
    if (!mSource) return false;
    AVFormatContext* format = mSource->format.get();
    AVCodecContext* decoder = mSource->decoder.get();
    SwrContext* resampler = mSource->resampler.get();
    const auto channels = static_cast<std::size_t>(mClip.mChannels);
    Ffmpeg::PacketHandle packet(av_packet_alloc());
    Ffmpeg::FrameHandle frame(av_frame_alloc());
    if (!packet || !frame) return false;
    std::vector<std::int16_t> converted;
    auto convert = [&](const std::uint8_t** input, int inputFrames) {
        int room = swr_get_out_samples(resampler, inputFrames);
        if (room <= 0) return;
        converted.resize(static_cast<std::size_t>(room) * channels);
        auto* out = reinterpret_cast<std::uint8_t*>(converted.data());
        int made = swr_convert(resampler, &out, room, input, inputFrames);
        if (made > 0) Take(converted.data(), static_cast<std::size_t>(made));
    };
    const std::size_t before = mPending.size();
    while (mPending.size() == before) {
        int got = avcodec_receive_frame(decoder, frame.get());
        if (got == 0) {
            std::int64_t pts = frame->best_effort_timestamp;
            if (!mFirstPtsKnown && pts != AV_NOPTS_VALUE) {
                // The first frame from the file's start is the clip's frame 0.
                mFirstPts = pts;
                mFirstPtsKnown = true;
            }
            if (!mPositionKnown) {
                if (pts == AV_NOPTS_VALUE) {
                    // Nothing says where the seek landed: read from the start on instead.
                    std::size_t frameSought = mPosition;
                    av_frame_unref(frame.get());
                    Reopen();
                    mPosition = frameSought;
                    return DecodeMore();
                }
                AVRational base = format->streams[mSource->stream]->time_base;
                std::int64_t at = av_rescale_q(pts - mFirstPts, base, AVRational{1, mClip.mSampleRate});
                mDecodedFrame = static_cast<std::size_t>(std::max<std::int64_t>(0, at));
                mPositionKnown = true;
            }
            convert(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame.get());
            continue;
        }
        if (got == AVERROR_EOF) {
            if (mFlushed) return false;
            mFlushed = true;
            convert(nullptr, 0);
            continue;
        }
        if (got != AVERROR(EAGAIN)) return false;
        if (mInputDone) return false;
        if (av_read_frame(format, packet.get()) < 0) {
            avcodec_send_packet(decoder, nullptr);
            mInputDone = true;
            continue;
        }
        if (packet->stream_index == mSource->stream) {
            int sent = avcodec_send_packet(decoder, packet.get());
            // A damaged packet loses only itself.
            if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
                av_packet_unref(packet.get());
                return false;
            }
        }
        av_packet_unref(packet.get());
    }
    return true;
}

std::size_t AudioClip::Stream::Read(std::int16_t* out, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(mClip.mChannels);
    frames = std::min(frames, mClip.mFrames - std::min(mPosition, mClip.mFrames));
    std::size_t done = 0;
    while (done < frames) {
        std::size_t ready = mPending.size() / channels - mPendingFrame;
        if (ready == 0) {
            mPending.clear();
            mPendingFrame = 0;
            if (!DecodeMore()) {
                // The file gives less than was measured (or none at all): the rest is silence, so that
                // the clip keeps its length.
                std::fill(out + done * channels, out + frames * channels, std::int16_t{0});
                mPosition += frames - done;
                return frames;
            }
            continue;
        }
        std::size_t take = std::min(ready, frames - done);
        std::copy_n(mPending.data() + mPendingFrame * channels, take * channels, out + done * channels);
        mPendingFrame += take;
        done += take;
        mPosition += take;
    }
    return done;
}

}  // namespace Brakk::Engine
