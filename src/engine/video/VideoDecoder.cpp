#include "engine/video/VideoDecoder.h"

#include "engine/video/FfmpegApi.h"
#include "engine/video/FfmpegHandles.h"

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
    Av::FormatHandle format;
    Av::CodecHandle decoder;
    Av::PacketHandle packet;
    Av::FrameHandle frame;
    SwsContext* scaler = nullptr;  // owned; sws_getCachedContext replaces it in place
    int stream = -1;
    AVRational timeBase{1, 1};
    std::int64_t startPts = 0;  // the stream's first timestamp, in timeBase units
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
    if (!d.library.Load(error)) return false;
    const Av::Api& av = *d.library;
    std::string why;
    d.format = Av::OpenFile(av, file, why);
    if (!d.format) {
        error = "cannot read it as a video: " + why;
        return false;
    }
    const AVCodec* codec = nullptr;
    d.stream = av.av_find_best_stream(d.format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (d.stream < 0 || !codec || (d.format->streams[d.stream]->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
        error = "it holds no moving pictures";
        return false;
    }
    AVStream* stream = d.format->streams[d.stream];
    d.decoder.reset(av.avcodec_alloc_context3(codec));
    if (!d.decoder) {
        error = "out of memory";
        return false;
    }
    av.avcodec_parameters_to_context(d.decoder.get(), stream->codecpar);
    // One thread decodes a full-HD picture in a few milliseconds, well inside the 40 ms of a picture at 25
    // a second; each thread more holds pictures of its own (3 MB each at full HD).
    d.decoder->thread_count = std::max(threads, 1);
    int result = av.avcodec_open2(d.decoder.get(), codec, nullptr);
    if (result < 0) {
        error = "cannot decode its pictures: " + d.ErrorText(result);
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

    d.timeBase = stream->time_base;
    d.startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    VideoInfo& info = d.info;
    info.width = d.decoder->width;
    info.height = d.decoder->height;
    AVRational rate = av.av_guess_frame_rate(d.format.get(), stream, nullptr);
    info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    if (d.format->duration > 0) {
        info.length = static_cast<double>(d.format->duration) / AV_TIME_BASE;
    } else if (stream->duration > 0) {
        info.length = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    }
    if (stream->nb_frames > 0) {
        info.frameCount = stream->nb_frames;
    } else if (info.length > 0 && info.frameRate > 0) {
        info.frameCount = std::llround(info.length * info.frameRate);
    }
    info.hasSound = av.av_find_best_stream(d.format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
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
        // The decoder wants more: the next packet of the picture stream, or the flush at the end (a read
        // error ends the input too, so that the pictures decoded so far still show).
        bool sent = false;
        while (!sent) {
            if (av.av_read_frame(d.format.get(), d.packet.get()) < 0) {
                av.avcodec_send_packet(d.decoder.get(), nullptr);
                d.inputDone = true;
                break;
            }
            if (d.packet->stream_index == d.stream) {
                int result = av.avcodec_send_packet(d.decoder.get(), d.packet.get());
                if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_INVALIDDATA &&
                    ++failures > kMaxFailuresInARow) {
                    av.av_packet_unref(d.packet.get());
                    error = "cannot decode its pictures: " + d.ErrorText(result);
                    return DecodeResult::Error;
                }
                sent = true;
            }
            av.av_packet_unref(d.packet.get());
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
    int result = av.av_seek_frame(d.format.get(), d.stream, d.startPts, AVSEEK_FLAG_BACKWARD);
    if (result < 0) {
        error = "cannot go back to its start: " + d.ErrorText(result);
        return false;
    }
    av.avcodec_flush_buffers(d.decoder.get());
    d.inputDone = false;
    d.lastTime = -1;
    return true;
}

}  // namespace Brakk::Engine
