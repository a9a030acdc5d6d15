#include "engine/video/FfmpegHandles.h"

#include <string>

namespace Brakk::Engine::Av {

void Free::operator()(AVFormatContext* context) const {
    Functions().avformat_close_input(&context);
}

void Free::operator()(AVCodecContext* context) const {
    Functions().avcodec_free_context(&context);
}

void Free::operator()(AVPacket* packet) const {
    Functions().av_packet_free(&packet);
}

void Free::operator()(AVFrame* frame) const {
    Functions().av_frame_free(&frame);
}

void Free::operator()(SwrContext* context) const {
    Functions().swr_free(&context);
}

std::string ErrorText(const Api& av, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av.av_strerror(code, text, sizeof text);
    return text;
}

FormatHandle OpenFile(const Api& av, const std::filesystem::path& file, std::string& error) {
    AVFormatContext* raw = nullptr;
    std::string url = "file:" + file.string();
    AVDictionary* options = nullptr;
    av.av_dict_set(&options, "protocol_whitelist", "file", 0);
    int result = av.avformat_open_input(&raw, url.c_str(), nullptr, &options);
    av.av_dict_free(&options);
    if (result < 0) {
        error = ErrorText(av, result);
        return nullptr;
    }
    FormatHandle format(raw);
    if ((result = av.avformat_find_stream_info(format.get(), nullptr)) < 0) {
        error = ErrorText(av, result);
        return nullptr;
    }
    return format;
}

}  // namespace Brakk::Engine::Av
