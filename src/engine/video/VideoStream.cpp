/*
 * Opens a video and hands its pictures over in order through a queue. Threaded, a worker opens the
 * file and refills the queue, sleeping on a condition variable while enough is held; unthreaded,
 * the constructor opens it and looking at the next picture decodes it. The mutex guards the queue,
 * the status and the flags, while the decoder is used outside it when threaded, so that taking a
 * picture need not wait for decoding.
 */
#include "engine/video/VideoStream.h"

#include "engine/video/VideoSound.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Brakk::Engine {

VideoStream::VideoStream(std::filesystem::path file, std::string name, bool threaded,
                         glm::ivec2 maxPictureSize, int picturesAhead)
    : mFile(std::move(file)),
      mName(std::move(name)),
      mThreaded(threaded),
      mAhead(static_cast<std::size_t>(std::max(1, picturesAhead))),
      mMaxPictureSize(maxPictureSize) {
    if (mThreaded) {
        mWorker = std::thread([this] { Work(); });
    } else {
        Open();
    }
}

VideoStream::~VideoStream() {
    {
        // Set under the lock, so the worker cannot miss it between testing the flag and going to
        // sleep.
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    if (mWorker.joinable()) mWorker.join();
}

VideoStreamStatus VideoStream::Status() const {
    std::lock_guard lock(mMutex);
    return mStatus;
}

std::string VideoStream::Error() const {
    std::lock_guard lock(mMutex);
    return mError;
}

void VideoStream::SetLoop(bool loop) {
    {
        std::lock_guard lock(mMutex);
        if (mLoop == loop) return;
        mLoop = loop;
        // A decoder that stopped at the end goes round again.
        if (loop) mEnded = false;
    }
    mWake.notify_all();
}

void VideoStream::SetMaxPictureSize(glm::ivec2 size) {
    std::lock_guard lock(mMutex);
    mMaxPictureSize = size;
}

void VideoStream::Open() {
    std::string error;
    bool opened = mDecoder.Open(mFile, error);
    if (opened) {
        mInfo = mDecoder.Info();
        if (mInfo.hasSound) {
            // The sound track is decoded beside the first picture, so that the film starts no later for
            // it. Unthreaded too: the opening waits for both, so what is shown at a time stays the same.
            std::thread sound([this] { DecodeSound(); });
            {
                // Unthreaded, the lock stays held through the decoding; the sound thread takes no
                // lock, so the two cannot block each other.
                std::unique_lock lock(mMutex);
                DecodeOne(lock);
            }
            sound.join();
        }
    }
    // The status changes last, after the sound thread has been joined: whoever sees Ready may read
    // the info and the sound without the lock.
    std::lock_guard lock(mMutex);
    mStatus = opened ? VideoStreamStatus::Ready : VideoStreamStatus::Failed;
    if (!opened) mError = fmt::format("{0}:0: {1}", mName, error);
}

void VideoStream::DecodeSound() {
    std::string why;
    mSound = DecodeVideoSound(mFile, mName, why);
    if (!mSound) {
        mSoundWarning = fmt::format("{0}:0: its sound is left out: {1}", mName, why);
    } else if (!why.empty()) {
        mSoundWarning = fmt::format("{0}:0: its sound ends early: {1}", mName, why);
    }
}

bool VideoStream::DecodeOne(std::unique_lock<std::mutex>& lock) {
    bool loop = mLoop;
    mDecoder.SetMaxPictureSize(mMaxPictureSize);
    if (mThreaded) lock.unlock();
    VideoFrame frame;
    std::string error;
    DecodeResult result = mDecoder.Next(frame, error);
    bool rewound = false;
    // Rewinds at most once a call: a file that gives no picture even from its start ends here
    // instead of going round forever. Pictures after the first rewind carry lap 1.
    if (result == DecodeResult::End && loop) {
        if (mDecoder.Rewind(error)) {
            rewound = true;
            result = mDecoder.Next(frame, error);
        } else {
            result = DecodeResult::Error;
        }
    }
    if (mThreaded) lock.lock();
    if (rewound) ++mLap;
    if (result == DecodeResult::Frame) {
        frame.lap = mLap;
        mQueue.push_back(std::move(frame));
        return true;
    }
    mEnded = true;
    if (result == DecodeResult::Error) {
        mDecodeError = fmt::format("{0}:0: {1}", mName, error);
        mLoop = false;  // a broken file is not read again and again
    }
    return false;
}

void VideoStream::Work() {
    Open();
    std::unique_lock lock(mMutex);
    if (mStatus != VideoStreamStatus::Ready) return;
    while (!mStop) {
        // The picture looked at but not taken has left the queue yet still counts: with two ahead,
        // one peeked and one queued put the worker to sleep.
        if (mEnded || mQueue.size() + (mPeekedHeld ? 1 : 0) >= mAhead) {
            mWake.wait(lock);
            continue;
        }
        DecodeOne(lock);
    }
}

// Returns the same picture until Take removes it. Null does not by itself mean the end, as the
// worker may only be behind.
const VideoFrame* VideoStream::Peek() {
    if (mPeeked) return &*mPeeked;
    std::unique_lock lock(mMutex);
    if (mStatus != VideoStreamStatus::Ready) return nullptr;
    if (mQueue.empty() && !mThreaded && !mEnded) DecodeOne(lock);
    if (mQueue.empty()) return nullptr;
    mPeeked = std::move(mQueue.front());
    mQueue.pop_front();
    mPeekedHeld = true;
    return &*mPeeked;
}

// With no picture ready this gives an empty frame, so Peek should be asked first.
VideoFrame VideoStream::Take() {
    if (!mPeeked) Peek();
    VideoFrame frame = mPeeked ? std::move(*mPeeked) : VideoFrame{};
    mPeeked.reset();
    {
        std::lock_guard lock(mMutex);
        mPeekedHeld = false;
    }
    mWake.notify_all();  // room for one more
    return frame;
}

bool VideoStream::AtEnd() const {
    std::lock_guard lock(mMutex);
    return mEnded && mQueue.empty() && !mPeeked;
}

std::string VideoStream::TakeDecodeError() {
    std::lock_guard lock(mMutex);
    return std::exchange(mDecodeError, {});
}

}  // namespace Brakk::Engine
