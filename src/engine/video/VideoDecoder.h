#pragma once
// Reads the pictures of a video file one after another, as images ready for a texture. Not thread-safe:
// one thread at a time uses a decoder (the worker of a VideoStream, or the main thread). An open decoder
// holds FFmpeg loaded (see FfmpegLibrary.h).

#include "engine/render/Sprite.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Brakk::Engine {

// What a video file holds, known once it is open.
struct VideoInfo {
    int width = 0;         // pixels
    int height = 0;        // pixels
    double frameRate = 0;  // pictures a second
    // Seconds from the first picture to the end of the longest stream; 0 when the file does not say.
    double length = 0;
    std::int64_t frameCount = 0;  // pictures, counted by the file or worked out from its length
    bool hasSound = false;
};

// One decoded picture: 0xAARRGGBB pixels, fully opaque.
struct VideoFrame {
    Image image;
    double time = 0;  // seconds from the start of the video
    std::int64_t index = 0;
    int lap = 0;  // how many times the video had looped before this picture
};

enum class DecodeResult : std::uint8_t { Frame, End, Error };

class VideoDecoder {
  public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens a file and its picture decoder; false with `error` saying why (missing, not a video, FFmpeg
    // cannot be loaded ...).
    // `threads` decode side by side, each holding pictures of its own; 0: two where the machine has the
    // cores.
    bool Open(const std::filesystem::path& file, std::string& error, int threads = 0);
    const VideoInfo& Info() const;

    // The next picture in display order. End after the last one; Error (with `error`) when the file is
    // damaged beyond the point where decoding can go on.
    DecodeResult Next(VideoFrame& frame, std::string& error);
    // Goes back to the first picture.
    bool Rewind(std::string& error);

  private:
    struct Impl;
    static bool OpenIn(Impl& d, const std::filesystem::path& file, std::string& error, int threads);
    std::unique_ptr<Impl> mImpl;
};

}  // namespace Brakk::Engine
