#include "engine/video/VideoSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/video/FfmpegApi.h"
#include "engine/video/FfmpegHandles.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Brakk::Engine {

namespace {

// A film's sound track is at most this long (seconds) to be held decoded: a damaged header must not
// ask for gigabytes.
constexpr std::int64_t kMaxSeconds = 3600;

struct Track {
    Av::FormatHandle format;
    Av::CodecHandle decoder;
    Av::ResamplerHandle resampler;
    int stream = -1;
    int channels = 0;
    int sampleRate = 0;
};

// Opens the file's sound track, its decoder and the converter to interleaved 16-bit samples. Returns an
// empty string on success, else why it cannot be decoded.
std::string OpenTrack(const Av::Api& av, const std::filesystem::path& file, Track& track) {
    std::string error;
    track.format = Av::OpenFile(av, file, error);
    if (!track.format) return error;
    const AVCodec* codec = nullptr;
    track.stream = av.av_find_best_stream(track.format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (track.stream < 0 || !codec) return "no sound in it";
    track.decoder.reset(av.avcodec_alloc_context3(codec));
    if (!track.decoder) return "out of memory";
    av.avcodec_parameters_to_context(track.decoder.get(), track.format->streams[track.stream]->codecpar);
    int result = av.avcodec_open2(track.decoder.get(), codec, nullptr);
    if (result < 0) return Av::ErrorText(av, result);
    const AVCodecContext& decoder = *track.decoder;
    if (decoder.sample_rate <= 0 || decoder.ch_layout.nb_channels <= 0) return "no sample rate or channels";
    track.channels = decoder.ch_layout.nb_channels == 1 ? 1 : 2;
    track.sampleRate = decoder.sample_rate;

    AVChannelLayout inLayout{};
    if (decoder.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av.av_channel_layout_default(&inLayout, decoder.ch_layout.nb_channels);
    } else {
        av.av_channel_layout_copy(&inLayout, &decoder.ch_layout);
    }
    AVChannelLayout outLayout{};
    av.av_channel_layout_default(&outLayout, track.channels);
    SwrContext* raw = nullptr;
    result = av.swr_alloc_set_opts2(&raw, &outLayout, AV_SAMPLE_FMT_S16, track.sampleRate, &inLayout,
                                    decoder.sample_fmt, decoder.sample_rate, 0, nullptr);
    av.av_channel_layout_uninit(&inLayout);
    av.av_channel_layout_uninit(&outLayout);
    track.resampler.reset(raw);
    if (result < 0 || (result = av.swr_init(track.resampler.get())) < 0) return Av::ErrorText(av, result);
    return {};
}

// Decodes every frame of the track into `samples`. Returns an empty string on success, else why it stopped.
std::string DecodeTrack(const Av::Api& av, Track& track, std::vector<std::int16_t>& samples) {
    const auto channels = static_cast<std::size_t>(track.channels);
    const std::size_t limit = static_cast<std::size_t>(kMaxSeconds) * track.sampleRate * channels;
    Av::PacketHandle packet(av.av_packet_alloc());
    Av::FrameHandle frame(av.av_frame_alloc());
    if (!packet || !frame) return "out of memory";
    const AVFormatContext& format = *track.format;
    if (format.duration > 0 && format.duration < kMaxSeconds * AV_TIME_BASE) {
        // Room for the length the file gives (and a little more), so that the samples are not moved as
        // they grow.
        double seconds = static_cast<double>(format.duration) / AV_TIME_BASE;
        samples.reserve(static_cast<std::size_t>((seconds + 0.1) * track.sampleRate) * channels);
    }
    auto convert = [&](const std::uint8_t** input, int inputFrames) -> std::string {
        int room = av.swr_get_out_samples(track.resampler.get(), inputFrames);
        if (room <= 0) return {};
        std::size_t start = samples.size();
        if (start + static_cast<std::size_t>(room) * channels > limit) return "it is too long";
        samples.resize(start + static_cast<std::size_t>(room) * channels);
        auto* out = reinterpret_cast<std::uint8_t*>(samples.data() + start);
        int made = av.swr_convert(track.resampler.get(), &out, room, input, inputFrames);
        samples.resize(start + static_cast<std::size_t>(std::max(made, 0)) * channels);
        return made < 0 ? "cannot convert its samples" : "";
    };
    auto drain = [&]() -> std::string {
        while (true) {
            int got = av.avcodec_receive_frame(track.decoder.get(), frame.get());
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return {};
            if (got < 0) return Av::ErrorText(av, got);
            std::string error =
                convert(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            av.av_frame_unref(frame.get());
            if (!error.empty()) return error;
        }
    };
    while (av.av_read_frame(track.format.get(), packet.get()) >= 0) {
        std::string error;
        if (packet->stream_index == track.stream) {
            int result = av.avcodec_send_packet(track.decoder.get(), packet.get());
            // A damaged packet loses only itself; a later one may decode again.
            if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_INVALIDDATA) {
                error = Av::ErrorText(av, result);
            } else {
                error = drain();
            }
        }
        av.av_packet_unref(packet.get());
        if (!error.empty()) return error;
    }
    av.avcodec_send_packet(track.decoder.get(), nullptr);
    if (std::string error = drain(); !error.empty()) return error;
    return convert(nullptr, 0);
}

}  // namespace

std::shared_ptr<AudioClip> DecodeVideoSound(const std::filesystem::path& file, std::string name,
                                            std::string& error) {
    Av::Library library;
    if (!library.Load(error)) return nullptr;
    std::vector<std::int16_t> samples;
    int channels = 0;
    int sampleRate = 0;
    std::string why;
    {
        // FFmpeg's objects go before the library that holds them loaded.
        Track track;
        why = OpenTrack(*library, file, track);
        if (why.empty()) why = DecodeTrack(*library, track, samples);
        channels = track.channels;
        sampleRate = track.sampleRate;
    }
    if (samples.empty()) {
        error = why.empty() ? "no sound in it" : why;
        return nullptr;
    }
    error = why;
    if (samples.capacity() > samples.size() + samples.size() / 8) samples.shrink_to_fit();
    return std::make_shared<AudioClip>(std::move(name), channels, sampleRate, std::move(samples));
}

}  // namespace Brakk::Engine
