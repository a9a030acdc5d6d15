#include "engine/video/VideoDecoder.h"

#include "engine/video/FfmpegApi.h"
#include "engine/video/FfmpegHandles.h"
#include "engine/video/Mp4File.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace Brakk::Engine {

namespace {

// Larger pictures than this are refused rather than allocated: a damaged header must not ask for gigabytes.
constexpr int kMaxSide = 8192;
// Pictures in a row that fail to decode before the file counts as broken.
constexpr int kMaxFailuresInARow = 64;

// The file's picture size, or the largest of its shape that fits inside `limit`.
glm::ivec2 OutputSize(int width, int height, glm::ivec2 limit) {
    if (limit.x <= 0 || limit.y <= 0 || (width <= limit.x && height <= limit.y)) return {width, height};
    double scale = std::min(static_cast<double>(limit.x) / width, static_cast<double>(limit.y) / height);
    return {std::max(1, static_cast<int>(std::lround(width * scale))),
            std::max(1, static_cast<int>(std::lround(height * scale)))};
}

}  // namespace

struct VideoDecoder::Impl {
    // Holds FFmpeg loaded while the decoder is open; declared first, so that it goes last.
    Av::Library library;
    Mp4File file;
    const Mp4Track* track = nullptr;  // the pictures, in `file`
    std::size_t nextSample = 0;       // the next to send to the decoder
    Av::CodecHandle decoder;
    Av::PacketHandle packet;
    Av::FrameHandle frame;
    SwsContext* scaler = nullptr;  // owned; sws_getCachedContext replaces it in place
    AVRational timeBase{1, 1};
    std::int64_t startPts = 0;  // the display time the track starts at, in timeBase units
    bool inputDone = false;     // every packet has been sent, and the flush too
    double lastTime = -1;
    glm::ivec2 maxSize{0, 0};
    VideoInfo info;

    ~Impl() {
        if (scaler) library->sws_freeContext(scaler);
    }

    std::string ErrorText(int code) const { return Av::ErrorText(*library, code); }

    bool Convert(VideoFrame& out, std::string& error) {
        glm::ivec2 size = OutputSize(info.width, info.height, maxSize);
        scaler = library->sws_getCachedContext(scaler, frame->width, frame->height,
                                               static_cast<AVPixelFormat>(frame->format), size.x, size.y,
                                               AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) {
            error = "cannot convert its pictures";
            return false;
        }
        out.image.width = size.x;
        out.image.height = size.y;
        out.image.pixels.resize(static_cast<std::size_t>(size.x) * size.y);
        // RGB32 is 0xAARRGGBB in the machine's own byte order: the layout of Image.
        std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(out.image.pixels.data()), nullptr, nullptr,
                                   nullptr};
        int strides[4] = {size.x * 4, 0, 0, 0};
        library->sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        for (auto& pixel : out.image.pixels) pixel |= 0xff000000u;

        std::int64_t pts = frame->best_effort_timestamp;
        double step = info.frameRate > 0 ? 1.0 / info.frameRate : 0.04;
        double time =
            pts == AV_NOPTS_VALUE ? lastTime + step : static_cast<double>(pts - startPts) * av_q2d(timeBase);
        // Pictures come in display order; a damaged timestamp must not send the clock backwards.
        if (lastTime >= 0 && time < lastTime) time = lastTime + step;
        time = std::max(time, 0.0);
        lastTime = time;
        out.time = time;
        out.index = std::llround(time * (info.frameRate > 0 ? info.frameRate : 25.0));
        return true;
    }
};

VideoDecoder::VideoDecoder() : mImpl(std::make_unique<Impl>()) {}
VideoDecoder::~VideoDecoder() = default;

const VideoInfo& VideoDecoder::Info() const {
    return mImpl->info;
}

void VideoDecoder::SetMaxPictureSize(glm::ivec2 size) {
    mImpl->maxSize = size;
}

bool VideoDecoder::Open(const std::filesystem::path& file, std::string& error, int threads) {
    glm::ivec2 maxSize = mImpl->maxSize;
    mImpl = std::make_unique<Impl>();
    mImpl->maxSize = maxSize;
    if (OpenIn(*mImpl, file, error, threads)) return true;
    // What failed to open holds nothing, FFmpeg least of all.
    mImpl = std::make_unique<Impl>();
    mImpl->maxSize = maxSize;
    return false;
}

bool VideoDecoder::OpenIn(Impl& d, const std::filesystem::path& file, std::string& error, int threads) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        error = "no such video file";
        return false;
    }
    std::string why;
    if (!d.file.Open(file, why)) {
        error = "cannot read it as a video: " + why;
        return false;
    }
    d.track = d.file.Find(Mp4Kind::Pictures);
    if (!d.track || (d.track->samples.empty() && d.track->unusable.empty())) {
        error = "it holds no moving pictures";
        return false;
    }
    const Mp4Track& track = *d.track;
    if (!track.unusable.empty()) {
        error = "cannot read it as a video: " + track.unusable;
        return false;
    }
    if (track.width <= 0 || track.height <= 0 || track.width > kMaxSide || track.height > kMaxSide) {
        error = "its pictures have no usable size";
        return false;
    }
    // FFmpeg is loaded once the file is known to hold a film.
    if (!d.library.Load(error)) return false;
    const Av::Api& av = *d.library;
    // One thread decodes a full-HD picture in a few milliseconds, well inside the 40 ms of a picture at 25
    // a second; each thread more holds pictures of its own (3 MB each at full HD).
    d.decoder = Av::OpenDecoder(av, track, std::max(threads, 1), why);
    if (!d.decoder) {
        error = "cannot decode its pictures: " + why;
        return false;
    }
    if (d.decoder->width <= 0 || d.decoder->height <= 0 || d.decoder->width > kMaxSide ||
        d.decoder->height > kMaxSide) {
        error = "its pictures have no usable size";
        return false;
    }
    d.packet.reset(av.av_packet_alloc());
    d.frame.reset(av.av_frame_alloc());
    if (!d.packet || !d.frame) {
        error = "out of memory";
        return false;
    }

    d.timeBase = AVRational{1, static_cast<int>(std::min<std::uint32_t>(track.timeScale, INT32_MAX))};
    d.startPts = track.startTime;
    VideoInfo& info = d.info;
    info.width = d.decoder->width;
    info.height = d.decoder->height;
    info.frameRate = track.frameDuration > 0 ? static_cast<double>(track.timeScale) / track.frameDuration : 0;
    if (d.file.Length() > 0) {
        info.length = d.file.Length();
    } else if (track.duration > 0) {
        info.length = static_cast<double>(track.duration) / track.timeScale;
    }
    info.frameCount = static_cast<std::int64_t>(track.samples.size());
    info.hasSound = d.file.Find(Mp4Kind::Sound) != nullptr;
    return true;
}

DecodeResult VideoDecoder::Next(VideoFrame& frame, std::string& error) {
    Impl& d = *mImpl;
    if (!d.decoder) {
        error = "no video is open";
        return DecodeResult::Error;
    }
    const Av::Api& av = *d.library;
    int failures = 0;
    while (true) {
        int got = av.avcodec_receive_frame(d.decoder.get(), d.frame.get());
        if (got == 0) {
            bool converted = d.Convert(frame, error);
            av.av_frame_unref(d.frame.get());
            return converted ? DecodeResult::Frame : DecodeResult::Error;
        }
        if (got == AVERROR_EOF) return DecodeResult::End;
        if (got != AVERROR(EAGAIN)) {
            // A damaged picture loses only itself; many in a row mean the file is broken.
            if (++failures > kMaxFailuresInARow) {
                error = "cannot decode its pictures: " + d.ErrorText(got);
                return DecodeResult::Error;
            }
            continue;
        }
        if (d.inputDone) return DecodeResult::End;
        // The decoder wants more: the next sample of the picture track, or the flush at the end (a read
        // error ends the input too, so that the pictures decoded so far still show).
        std::string unread;
        if (d.nextSample >= d.track->samples.size() ||
            !Av::ReadPacket(av, d.file, d.track->samples[d.nextSample], *d.packet, unread)) {
            av.avcodec_send_packet(d.decoder.get(), nullptr);
            d.inputDone = true;
            continue;
        }
        ++d.nextSample;
        int result = av.avcodec_send_packet(d.decoder.get(), d.packet.get());
        av.av_packet_unref(d.packet.get());
        if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_INVALIDDATA &&
            ++failures > kMaxFailuresInARow) {
            error = "cannot decode its pictures: " + d.ErrorText(result);
            return DecodeResult::Error;
        }
    }
}

bool VideoDecoder::Rewind(std::string& error) {
    Impl& d = *mImpl;
    if (!d.decoder) {
        error = "no video is open";
        return false;
    }
    const Av::Api& av = *d.library;
    // The first sample is a key one in every film we make; decoding starts over from it.
    d.nextSample = 0;
    av.avcodec_flush_buffers(d.decoder.get());
    d.inputDone = false;
    d.lastTime = -1;
    return true;
}

}  // namespace Brakk::Engine
