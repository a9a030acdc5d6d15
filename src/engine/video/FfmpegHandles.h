#pragma once
// Owning handles for the FFmpeg objects of a film, and the one way a film's file is opened. They call the
// libraries that a Library holds loaded: each handle must go before the Library its object came through.

#include "engine/video/FfmpegApi.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Brakk::Engine::Av {

struct Free {
    void operator()(AVFormatContext* context) const;
    void operator()(AVCodecContext* context) const;
    void operator()(AVPacket* packet) const;
    void operator()(AVFrame* frame) const;
    void operator()(SwrContext* context) const;
};

using FormatHandle = std::unique_ptr<AVFormatContext, Free>;
using CodecHandle = std::unique_ptr<AVCodecContext, Free>;
using PacketHandle = std::unique_ptr<AVPacket, Free>;
using FrameHandle = std::unique_ptr<AVFrame, Free>;
using ResamplerHandle = std::unique_ptr<SwrContext, Free>;

// FFmpeg's text for one of its error codes.
std::string ErrorText(const Api& av, int code);

// Opens a file and reads its stream information. Only the file protocol is allowed, so that a name can
// never make FFmpeg open a network address or a device. On failure the handle is empty and `error` says why.
FormatHandle OpenFile(const Api& av, const std::filesystem::path& file, std::string& error);

}  // namespace Brakk::Engine::Av
