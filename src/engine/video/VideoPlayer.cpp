#include "engine/video/VideoPlayer.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioVoice.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/system/ProcessMemory.h"
#include "engine/video/VideoStream.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Brakk::Engine {

namespace {

// A picture is due once the clock has reached its time, give or take rounding.
constexpr double kDueSlack = 1e-6;  // seconds
// Further apart than this, the picture jumps to the sound; nearer, it drifts towards it.
constexpr double kResyncSeconds = 0.15;
// The share of the distance to the sound's clock made up each frame.
constexpr double kFollowRate = 0.1;
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.0f;

}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetPath(std::string contentPath) {
    Close(false);
    mPath = std::move(contentPath);
    mFilePath.clear();
}

void VideoPlayer::SetFilePath(std::filesystem::path file) {
    Close(false);
    mFilePath = std::move(file);
}

bool VideoPlayer::IsPrepared() const {
    switch (mState) {
        case VideoState::Prepared:
        case VideoState::Playing:
        case VideoState::Paused:
            return true;
        case VideoState::Finished:
            return mPlayedOut.has_value();
        default:
            return false;
    }
}

float VideoPlayer::Length() const {
    if (mStream && mStream->Status() == VideoStreamStatus::Ready && mStream->Info().length > 0) {
        return static_cast<float>(mStream->Info().length);
    }
    return static_cast<float>(mKnownLength);
}

const VideoInfo* VideoPlayer::OpenInfo() const {
    if (!IsPrepared()) return nullptr;
    return mStream ? &mStream->Info() : &*mPlayedOut;
}

std::int64_t VideoPlayer::FrameCount() const {
    const VideoInfo* info = OpenInfo();
    return info ? info->frameCount : 0;
}

double VideoPlayer::FrameRate() const {
    const VideoInfo* info = OpenInfo();
    return info ? info->frameRate : 0.0;
}

glm::ivec2 VideoPlayer::VideoSize() const {
    const VideoInfo* info = OpenInfo();
    return info ? glm::ivec2(info->width, info->height) : glm::ivec2(0, 0);
}

bool VideoPlayer::HasSound() const {
    if (!IsPrepared()) return false;
    return mStream ? mStream->Sound() != nullptr : mPlayedOutWithSound;
}

void VideoPlayer::SetLoop(bool loop) {
    mLoop = loop;
    if (mStream && mStream->Status() == VideoStreamStatus::Ready) mStream->SetLoop(loop);
}

void VideoPlayer::SetMaxPictureSize(glm::ivec2 size) {
    if (size == mMaxPictureSize) return;
    mMaxPictureSize = size;
    if (mStream) mStream->SetMaxPictureSize(size);
}

void VideoPlayer::SetOutput(std::string groupName) {
    mOutputName = std::move(groupName);
    mWarnedOutput = false;
    if (mVoice) {
        if (Audio* audio = GetEngine().GetService<Audio>()) mVoice->SetOutput(OutputGroup(*audio));
    }
}

void VideoPlayer::SetVolume(float volume) {
    mVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    if (mVoice) mVoice->SetVolume(mVolume);
}

// --- playing

void VideoPlayer::Prepare() {
    if (mState == VideoState::Finished && !mPlayedOut) Close(true);  // failed before: try again
    if (mState != VideoState::Idle) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("video: '{0}' cannot prepare a video while it is disabled", GetNode().Path());
        return;
    }
    mLastError.clear();
    std::filesystem::path file;
    std::string name;
    if (!mFilePath.empty()) {
        file = mFilePath;
        name = mFilePath.string();
    } else if (mPath.empty()) {
        Fail(fmt::format("'{0}' has no video to play", GetNode().Path()));
        return;
    } else if (auto resolved = GetEngine().GetPaths().Content(mPath)) {
        file = *resolved;
        name = mPath;
    } else {
        Fail(fmt::format("{0}:0: not a path inside the content folder", mPath));
        return;
    }
    mState = VideoState::Preparing;
    mOpeningFile = std::move(file);
    mOpeningName = std::move(name);
    mOpenFrame = GetEngine().GetTime().FrameCount() + 1;
}

void VideoPlayer::OpenWhenDue() {
    if (mState != VideoState::Preparing || mStream || mOpeningName.empty()) return;
    if (GetEngine().GetTime().FrameCount() < mOpenFrame) return;
    mStream = std::make_unique<VideoStream>(std::exchange(mOpeningFile, {}), std::exchange(mOpeningName, {}),
                                            !GetEngine().UsesVirtualClock(), mMaxPictureSize);
}

void VideoPlayer::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("video: '{0}' cannot play a video while it is disabled", GetNode().Path());
        return;
    }
    switch (mState) {
        case VideoState::Idle:
        case VideoState::Preparing:
            mPlayWhenPrepared = true;
            Prepare();
            break;
        case VideoState::Prepared:
            Start();
            break;
        case VideoState::Paused:
            mState = VideoState::Playing;
            if (mVoice && mVoice->State() == VoiceState::Paused) mVoice->Resume();
            break;
        case VideoState::Playing:
            break;
        case VideoState::Finished:
            // Opened again from the start; the last picture stays in the texture until the first one comes.
            Close(true);
            mPlayWhenPrepared = true;
            Prepare();
            break;
    }
}

void VideoPlayer::Pause() {
    if (mState != VideoState::Playing) return;
    mState = VideoState::Paused;
    if (mVoice && mVoice->IsPlaying()) mVoice->Pause();
}

void VideoPlayer::Stop() {
    Close(false);
}

void VideoPlayer::Close(bool keepPicture) {
    mStream.reset();
    mOpeningFile.clear();
    mOpeningName.clear();
    mVoice.reset();
    mPlayedOut.reset();
    mPlayedOutWithSound = false;
    mState = VideoState::Idle;
    mPlayWhenPrepared = false;
    mSoundHeldByTimeScale = false;
    mSoundPitch = 1;
    mTime = 0;
    mLap = 0;
    mKnownLength = 0;
    mPendingStarted = mPendingFailed = mPendingFinished = false;
    mImageTime = -1;
    mImageLap = 0;
    if (!keepPicture) {
        mImage = {};
        mHasImage = false;
        mFrameIndex = -1;
        mTexture.reset();
        mTextureFailed = false;
    }
}

void VideoPlayer::Fail(std::string why) {
    Log::Error("video: {0}", why);
    mLastError = std::move(why);
    mStream.reset();
    mOpeningFile.clear();
    mOpeningName.clear();
    mVoice.reset();
    mState = VideoState::Finished;
    mPlayWhenPrepared = false;
    mPendingFailed = true;
    mPendingFinished = true;
}

// --- each frame

void VideoPlayer::Update() {
    OpenWhenDue();
    if (mState == VideoState::Preparing && mStream) {
        switch (mStream->Status()) {
            case VideoStreamStatus::Opening:
                break;
            case VideoStreamStatus::Failed:
                Fail(mStream->Error());
                break;
            case VideoStreamStatus::Ready:
                BecomeReady();
                break;
        }
    }
    if (mState == VideoState::Playing) Advance();
    RaisePending();
}

void VideoPlayer::BecomeReady() {
    if (!mStream->SoundWarning().empty()) Log::Warning("video: {0}", mStream->SoundWarning());
    mStream->SetLoop(mLoop);
    // The first picture shows at once, so that a prepared video is not a black rectangle.
    if (mStream->Peek()) ShowFrame(mStream->Take());
    mState = VideoState::Prepared;
    Prepared.Raise(*this);
    if (mState == VideoState::Prepared && mPlayWhenPrepared) Start();
}

void VideoPlayer::Start() {
    mPlayWhenPrepared = false;
    mState = VideoState::Playing;
    mTime = 0;
    mLap = 0;
    mClockWaits = true;
    mPendingStarted = true;
    mPendingFinished = false;
    StartSound();
}

MixerGroup* VideoPlayer::OutputGroup(Audio& audio) {
    if (mOutputName.empty()) return nullptr;
    MixerGroup* group = audio.Mixer().FindGroup(mOutputName);
    if (!group && !mWarnedOutput) {
        Log::Warning(
            "video: '{0}' plays through mixer group '{1}', which does not exist; it plays through "
            "the mixer's root",
            GetNode().Path(), mOutputName);
        mWarnedOutput = true;
    }
    return group;
}

void VideoPlayer::StartSound() {
    std::shared_ptr<AudioClip> sound = mStream ? mStream->Sound() : nullptr;
    if (!sound) return;
    Audio* audio = GetEngine().GetService<Audio>();
    if (!audio) return;
    if (!mVoice) {
        mVoice = audio->CreateVoice();
        mVoice->SetClip(sound);
    }
    mVoice->Stop();
    mVoice->SetLoop(false);
    mVoice->SetVolume(mVolume);
    mVoice->SetOutput(OutputGroup(*audio));
    mVoice->SetPitch(1);
    mSoundPitch = 1;
    mSoundHeldByTimeScale = false;
    if (mTime < sound->Length()) {
        mVoice->SetTime(static_cast<float>(mTime));
        mVoice->Play();
    }
    MatchSoundToTimeScale();
}

void VideoPlayer::MatchSoundToTimeScale() {
    if (!mVoice) return;
    float scale = mTimeMode == VideoTimeMode::Scaled ? GetEngine().GetTime().Scale() : 1.0f;
    if (scale <= 0) {
        if (mVoice->IsPlaying()) {
            mVoice->Pause();
            mSoundHeldByTimeScale = true;
        }
        return;
    }
    if (mSoundHeldByTimeScale) {
        mVoice->Resume();
        mSoundHeldByTimeScale = false;
    }
    float pitch = std::clamp(scale, kMinPitch, kMaxPitch);
    if (pitch != mSoundPitch) {
        mVoice->SetPitch(pitch);
        mSoundPitch = pitch;
    }
}

void VideoPlayer::FollowSound() {
    // On the virtual clock the engine's clock alone decides, so that runs repeat exactly.
    if (!mVoice || GetEngine().UsesVirtualClock() || !mVoice->IsSounding() || !mVoice->IsPlaying()) return;
    double heard = mVoice->Time();
    double drift = heard - mTime;
    mTime = std::abs(drift) > kResyncSeconds ? heard : mTime + drift * kFollowRate;
}

void VideoPlayer::Advance() {
    // The first update of a play shows its start; the clock runs from the next one.
    if (!std::exchange(mClockWaits, false)) {
        Brakk::Engine::Time& clock = GetEngine().GetTime();
        mTime += mTimeMode == VideoTimeMode::Unscaled ? clock.UnscaledDelta() : clock.Delta();
    }
    MatchSoundToTimeScale();
    FollowSound();
    PresentDueFrames();
    while (mState == VideoState::Playing && PicturesDone() && mTime >= RoundEnd()) {
        double roundLength = RoundEnd();
        if (!mLoop || roundLength <= 0) {
            FinishPlaying();
            break;
        }
        mKnownLength = roundLength;
        mTime = std::max(0.0, mTime - roundLength);
        ++mLap;
        StartSound();
        PresentDueFrames();
    }
    if (mStream) {
        // A file damaged part way: what could be decoded plays on to the end.
        if (std::string error = mStream->TakeDecodeError(); !error.empty()) {
            Log::Error("video: {0}", error);
            mLastError = std::move(error);
            mPendingFailed = true;
        }
    }
    if (mState == VideoState::Finished) ReleaseDecoder();
}

void VideoPlayer::ReleaseDecoder() {
    // A video at its end keeps only what it says about itself and its last picture: the decoder, its
    // pictures waiting and the sound track (tens of MB for a full-screen film) go at once, not when the
    // player is stopped or its screen is taken down.
    if (!mStream) return;
    mPlayedOut = mStream->Info();
    if (mKnownLength <= 0) mKnownLength = mPlayedOut->length;
    mPlayedOutWithSound = mStream->Sound() != nullptr;
    mVoice.reset();
    mStream.reset();
    ProcessMemory::ReturnFree();
}

void VideoPlayer::PresentDueFrames() {
    // Every picture whose time has come is taken and shown; each one taken replaces the picture before it
    // at once. Taking one lets the worker decode the next, and on the virtual clock looking at the next
    // picture decodes it: the one taken goes into the texture (and out of memory) first, so that no more
    // pictures of pixels are held than the stream keeps ahead. Only pictures that come late make more than
    // one go into the texture in a frame.
    while (true) {
        const VideoFrame* next = mStream->Peek();
        if (!next || next->lap > mLap || (next->lap == mLap && next->time > mTime + kDueSlack)) break;
        KeepFrame(mStream->Take());
        ShowImage();
    }
}

bool VideoPlayer::PicturesDone() {
    if (const VideoFrame* next = mStream->Peek()) return next->lap > mLap;
    return mStream->AtEnd();
}

double VideoPlayer::RoundEnd() const {
    const VideoInfo& info = mStream->Info();
    double step = info.frameRate > 0 ? 1.0 / info.frameRate : 0.04;
    double pictures = mHasImage && mImageLap == mLap ? mImageTime + step : 0.0;
    double sound = mStream->Sound() ? static_cast<double>(mStream->Sound()->Length()) : 0.0;
    return std::max(pictures, sound);
}

void VideoPlayer::FinishPlaying() {
    mTime = RoundEnd();
    if (mStream->Info().length <= 0) mKnownLength = mTime;
    mState = VideoState::Finished;
    if (mVoice) mVoice->Stop();
    mSoundHeldByTimeScale = false;
    mPendingFinished = true;
}

void VideoPlayer::ShowFrame(VideoFrame&& frame) {
    KeepFrame(std::move(frame));
    ShowImage();
}

void VideoPlayer::KeepFrame(VideoFrame&& frame) {
    mImage = std::move(frame.image);
    mHasImage = true;
    mImageTime = frame.time;
    mImageLap = frame.lap;
    mFrameIndex = frame.index;
}

void VideoPlayer::ShowImage() {
    Renderer* renderer = GetEngine().GetService<Renderer>();
    if (!renderer || mImage.pixels.empty()) return;
    if (mTexture && mTexture->Width() == mImage.width && mTexture->Height() == mImage.height) {
        renderer->UpdateTexture(*mTexture, mImage);
    } else if (!mTextureFailed) {
        // The renderer has said why once; asking again every picture would only repeat it.
        mTexture = renderer->CreateTexture(mImage);
        mTextureFailed = mTexture == nullptr;
    }
    // The texture holds the picture now: its pixels are not held a second time (8 MB for a full-HD
    // picture), and the next picture comes with pixels of its own.
    if (mTexture) mImage.pixels = std::vector<std::uint32_t>();
}

void VideoPlayer::RaisePending() {
    // A handler may stop or restart the player: each flag is read again after the one before was raised.
    if (std::exchange(mPendingStarted, false)) Started.Raise(*this);
    if (std::exchange(mPendingFailed, false)) {
        std::string error = mLastError;
        Failed.Raise(*this, error);
    }
    if (std::exchange(mPendingFinished, false)) Finished.Raise(*this);
}

}  // namespace Brakk::Engine
