#include "engine/audio/FfmpegHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <cctype>
#include <mutex>
#include <string>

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

namespace {

// The reader that a sound's usual extension names, so that it is not probed against every format
// there is; none for the others. Each of these checks its file's own signature.
const AVInputFormat* FormatOfExtension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".ogg") return av_find_input_format("ogg");
    if (extension == ".wav") return av_find_input_format("wav");
    if (extension == ".flac") return av_find_input_format("flac");
    return nullptr;
}

int Open(AVFormatContext** raw, const std::string& url, const AVInputFormat* format) {
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int result = avformat_open_input(raw, url.c_str(), format, &options);
    av_dict_free(&options);
    return result;
}

}  // namespace

FormatHandle OpenFile(const std::filesystem::path& file, std::string& error, bool streamInfo) {
    // The decoders' own notes (such as the Vorbis decoder's on the samples it discards at a stream's
    // start) would go to the console on every sound; a failure reaches the caller as its error text.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_ERROR); });
    AVFormatContext* raw = nullptr;
    std::string url = "file:" + file.string();
    const AVInputFormat* named = FormatOfExtension(file);
    int result = Open(&raw, url, named);
    // A file named for another format is read by what it is.
    if (result < 0 && named) result = Open(&raw, url, nullptr);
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
