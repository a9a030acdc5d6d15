#include "engine/video/VideoSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/video/FfmpegApi.h"
#include "engine/video/FfmpegHandles.h"
#include "engine/video/Mp4File.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace Brakk::Engine {

namespace {

// A film's sound track is at most this long (seconds) to be held decoded: a damaged header must not
// ask for gigabytes.
constexpr std::int64_t kMaxSeconds = 3600;

struct Track {
    Mp4File file;
    const Mp4Track* sound = nullptr;  // in `file`
    Av::CodecHandle decoder;
    Av::ResamplerHandle resampler;
    int channels = 0;
    int sampleRate = 0;
};

// Opens the file's sound track, its decoder and the converter to interleaved 16-bit samples. Returns an
// empty string on success, else why it cannot be decoded.
std::string OpenTrack(const Av::Api& av, const std::filesystem::path& file, Track& track) {
    std::string error;
    if (!track.file.Open(file, error)) return error;
    track.sound = track.file.Find(Mp4Kind::Sound);
    if (!track.sound || (track.sound->samples.empty() && track.sound->unusable.empty()))
        return "no sound in it";
    if (!track.sound->unusable.empty()) return track.sound->unusable;
    track.decoder = Av::OpenDecoder(av, *track.sound, 1, error);
    if (!track.decoder) return error;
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
    int result = av.swr_alloc_set_opts2(&raw, &outLayout, AV_SAMPLE_FMT_S16, track.sampleRate, &inLayout,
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
    const Mp4Track& sound = *track.sound;
    double seconds = track.file.Length();
    if (seconds > 0 && seconds < static_cast<double>(kMaxSeconds)) {
        // Room for the length the file gives (and a little more), so that the samples are not moved as
        // they grow.
        samples.reserve(static_cast<std::size_t>((seconds + 0.1) * track.sampleRate) * channels);
    }
    // The encoder puts sound before the track's start for its decoder to settle; the edit list says how
    // much, and it is not heard.
    auto skip = static_cast<std::size_t>(
        std::llround(static_cast<double>(sound.startTime) * track.sampleRate / sound.timeScale));
    auto convert = [&](const std::uint8_t** input, int inputFrames) -> std::string {
        int room = av.swr_get_out_samples(track.resampler.get(), inputFrames);
        if (room <= 0) return {};
        std::size_t start = samples.size();
        if (start + static_cast<std::size_t>(room) * channels > limit) return "it is too long";
        samples.resize(start + static_cast<std::size_t>(room) * channels);
        auto* out = reinterpret_cast<std::uint8_t*>(samples.data() + start);
        int made = av.swr_convert(track.resampler.get(), &out, room, input, inputFrames);
        auto kept = static_cast<std::size_t>(std::max(made, 0));
        std::size_t skipped = std::min(skip, kept);
        if (skipped > 0) {
            auto from = samples.begin() + static_cast<std::ptrdiff_t>(start);
            std::copy(from + static_cast<std::ptrdiff_t>(skipped * channels),
                      from + static_cast<std::ptrdiff_t>(kept * channels), from);
            skip -= skipped;
            kept -= skipped;
        }
        samples.resize(start + kept * channels);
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
    for (const Mp4Sample& sample : sound.samples) {
        std::string error;
        if (!Av::ReadPacket(av, track.file, sample, *packet, error)) return error;
        int result = av.avcodec_send_packet(track.decoder.get(), packet.get());
        av.av_packet_unref(packet.get());
        // A damaged packet loses only itself; a later one may decode again.
        if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_INVALIDDATA) {
            error = Av::ErrorText(av, result);
        } else {
            error = drain();
        }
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
