#pragma once
// An open video and the pictures decoded from it, waiting to be shown. Threaded, a worker opens the file,
// decodes its whole sound track (beside the first picture) and then stays a few pictures ahead of what is
// shown; the main thread only takes finished pictures. Unthreaded (the virtual clock), everything happens
// on the main thread when it is asked for, so the picture shown at a given time is always the same one
// (only the sound track is decoded on a thread of its own, beside the first picture, and waited for).

#include "engine/audio/AudioClip.h"
#include "engine/video/VideoDecoder.h"

#include <glm/vec2.hpp>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Brakk::Engine {

enum class VideoStreamStatus : std::uint8_t { Opening, Ready, Failed };

class VideoStream {
  public:
    // Starts opening `file`; `name` is how the video is known in messages. Unthreaded it is open (or has
    // failed) when the constructor returns. Pictures larger than `maxPictureSize` come scaled down to fit it
    // (see VideoDecoder::SetMaxPictureSize). Threaded, the worker keeps `picturesAhead` decoded, the one
    // looked at next included, and decodes no more while they are held: with two, 80 ms of a film at 25
    // pictures a second is ready while a picture takes some 15 ms to decode and convert, and each one held
    // is 3.5 MB at 1280 x 720.
    VideoStream(std::filesystem::path file, std::string name, bool threaded, glm::ivec2 maxPictureSize = {},
                int picturesAhead = 2);
    // Stops the worker and waits for it (at most the picture or sound track it is decoding).
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    VideoStreamStatus Status() const;
    // Why it failed ("name:0: why").
    std::string Error() const;
    // Valid once Ready.
    const VideoInfo& Info() const { return mInfo; }
    // The sound track, decoded; none when the video has none (or it could not be decoded: see
    // SoundWarning).
    std::shared_ptr<AudioClip> Sound() const { return mSound; }
    const std::string& SoundWarning() const { return mSoundWarning; }

    // When set, the decoder goes back to the start after the last picture and counts a lap.
    void SetLoop(bool loop);
    // From the next picture decoded on; those decoded ahead keep their size.
    void SetMaxPictureSize(glm::ivec2 size);

    // The next picture not yet taken (decoded first when unthreaded), or none: at the end, or while the
    // worker is behind. Main thread only, once Ready.
    const VideoFrame* Peek();
    VideoFrame Take();
    // Every picture has been decoded and taken (and it does not loop).
    bool AtEnd() const;
    // A decoding error that ended the pictures early, once; empty when none.
    std::string TakeDecodeError();

  private:
    void Open();
    // Decodes the sound track into mSound (or says in mSoundWarning why there is none).
    void DecodeSound();
    // Decodes one picture into the queue; false at the end (or on an error).
    bool DecodeOne(std::unique_lock<std::mutex>& lock);
    void Work();

    std::filesystem::path mFile;
    std::string mName;
    bool mThreaded;
    std::size_t mAhead;
    VideoDecoder mDecoder;
    // Written by whoever opens, before Status turns Ready (read only afterwards).
    VideoInfo mInfo;
    std::shared_ptr<AudioClip> mSound;
    std::string mSoundWarning;

    mutable std::mutex mMutex;
    std::condition_variable mWake;
    VideoStreamStatus mStatus = VideoStreamStatus::Opening;
    std::string mError;
    std::string mDecodeError;
    std::deque<VideoFrame> mQueue;
    std::optional<VideoFrame> mPeeked;  // main thread: the front picture, moved out of the queue
    bool mPeekedHeld = false;           // mPeeked holds a picture (for the worker, which counts it)
    bool mEnded = false;
    bool mLoop = false;
    glm::ivec2 mMaxPictureSize{0, 0};
    bool mStop = false;
    int mLap = 0;
    std::thread mWorker;
};

}  // namespace Brakk::Engine
