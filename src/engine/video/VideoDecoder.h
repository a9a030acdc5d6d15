#pragma once
// Reads the pictures of a video file one after another, as images ready for a texture. Not thread-safe:
// one thread at a time uses a decoder (the worker of a VideoStream, or the main thread). An open decoder
// holds FFmpeg loaded (see FfmpegLibrary.h).

#include "engine/render/Sprite.h"

#include <glm/vec2.hpp>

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

// One decoded picture: 0xAARRGGBB pixels, fully opaque, at the file's size or scaled down to the decoder's
// largest picture size.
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
    // `threads` decode side by side, each holding pictures of its own.
    bool Open(const std::filesystem::path& file, std::string& error, int threads = 1);
    const VideoInfo& Info() const;
    // Pictures larger than this (pixels; 0 on either side: no limit) come scaled down to fit inside it,
    // keeping their shape. A film shown smaller than it was made needs no more pixels than it is shown
    // with: a full-HD picture is 8 MB, at 1280 x 720 3.5 MB. From the next picture on.
    void SetMaxPictureSize(glm::ivec2 size);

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
