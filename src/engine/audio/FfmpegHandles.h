#pragma once

// Owning handles for the FFmpeg objects that the sound and the video decoders both use, and the one way
// either of them opens a file. FFmpeg's own headers stay in FfmpegHandles.cpp.

#include <filesystem>
#include <memory>
#include <string>

struct AVFormatContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;

namespace Brakk::Engine::Ffmpeg {

struct Free {
    void operator()(AVFormatContext* context) const;
    void operator()(AVCodecContext* context) const;
    void operator()(AVPacket* packet) const;
    void operator()(AVFrame* frame) const;
};

using FormatHandle = std::unique_ptr<AVFormatContext, Free>;
using CodecHandle = std::unique_ptr<AVCodecContext, Free>;
using PacketHandle = std::unique_ptr<AVPacket, Free>;
using FrameHandle = std::unique_ptr<AVFrame, Free>;

// FFmpeg's text for one of its error codes.
std::string ErrorText(int code);

// Opens a file and reads its stream information. Only the file protocol is allowed, so that a name can
// never make FFmpeg open a network address or a device. On failure the handle is empty and `error` says why.
// Without `streamInfo` only the file's header is read (avformat_find_stream_info is left to the caller).
FormatHandle OpenFile(const std::filesystem::path& file, std::string& error, bool streamInfo = true);

}  // namespace Brakk::Engine::Ffmpeg
