#pragma once
// Owning handles for the FFmpeg objects of a film, and the decoders set up from what the film's file
// says (Mp4File.h). They call the libraries that a Library holds loaded: each handle must go before the
// Library its object came through.

#include "engine/video/FfmpegApi.h"

#include <memory>
#include <string>

namespace Brakk::Engine {
class Mp4File;
struct Mp4Sample;
struct Mp4Track;
}  // namespace Brakk::Engine

namespace Brakk::Engine::Av {

struct Free {
    void operator()(AVCodecContext* context) const;
    void operator()(AVPacket* packet) const;
    void operator()(AVFrame* frame) const;
    void operator()(SwrContext* context) const;
};

using CodecHandle = std::unique_ptr<AVCodecContext, Free>;
using PacketHandle = std::unique_ptr<AVPacket, Free>;
using FrameHandle = std::unique_ptr<AVFrame, Free>;
using ResamplerHandle = std::unique_ptr<SwrContext, Free>;

// FFmpeg's text for one of its error codes.
std::string ErrorText(const Api& av, int code);

// Opens the decoder of a track, set up with its codec, configuration and picture size or sound channels
// and rate; `threads` decode side by side. On failure the handle is empty and `error` says why.
CodecHandle OpenDecoder(const Api& av, const Mp4Track& track, int threads, std::string& error);

// Reads a sample into `packet`, with its times in the track's time scale. False with `error` when it
// cannot be read.
bool ReadPacket(const Api& av, const Mp4File& file, const Mp4Sample& sample, AVPacket& packet,
                std::string& error);

}  // namespace Brakk::Engine::Av
