#include "engine/audio/FfmpegHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <mutex>

namespace Brakk::Engine::Ffmpeg {

void Free::operator()(AVFormatContext* context) const {
    avformat_close_input(&context);
}

void Free::operator()(AVCodecContext* context) const {
    avcodec_free_context(&context);
}

void Free::operator()(AVPacket* packet) const {
    av_packet_free(&packet);
}

void Free::operator()(AVFrame* frame) const {
    av_frame_free(&frame);
}

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

FormatHandle OpenFile(const std::filesystem::path& file, std::string& error, bool streamInfo) {
    // The decoders' own notes (such as the Vorbis decoder's on the samples it discards at a stream's
    // start) would go to the console on every sound; a failure reaches the caller as its error text.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_ERROR); });
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* raw = nullptr;
    std::string url = "file:" + file.string();
    int result = avformat_open_input(&raw, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
        error = ErrorText(result);
        return nullptr;
    }
    FormatHandle format(raw);
    if (streamInfo && (result = avformat_find_stream_info(format.get(), nullptr)) < 0) {
        error = ErrorText(result);
        return nullptr;
    }
    return format;
}

}  // namespace Brakk::Engine::Ffmpeg
