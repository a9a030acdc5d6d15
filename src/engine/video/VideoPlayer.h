#pragma once
// Plays a video file with its sound. Prepare opens the file (on a worker thread, which then decodes a few
// pictures ahead); Play starts it, once prepared. Each frame, after the frame hooks, the player moves its
// clock on by the engine's time (scaled or unscaled), shows the picture due at that time in its texture
// (dropping pictures that came too late, holding one that is not yet due over), and, with a sound device
// on the real clock, follows the sound's own clock so that the two stay together.
//
// On the virtual clock nothing runs in the background: the file is opened and every picture decoded on
// the main thread when it is due, so the picture shown at a given time is always the same one.
//
// At its end (unless it loops) the player closes the file at once and lets go of its decoder, the pictures
// decoded ahead and the sound track; what the file said and the last picture stay until Stop.
//
// A file that is missing or cannot be decoded gives one logged error, the Failed event and then the
// Finished event, so whoever waits for the end of the video goes on.
//
//   auto* player = node->AddComponent<VideoPlayer>();
//   player->SetPath("videos/intro.mp4");
//   player->Finished.Add(this, &IntroScreen::OnIntroOver);
//   player->Play();  // prepares first; playing begins once it is prepared

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Registry.h"
#include "engine/video/VideoDecoder.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Brakk::Engine {

class Audio;
class AudioVoice;
class MixerGroup;
class VideoStream;

// Which of the engine's clocks drives the picture.
enum class VideoTimeMode : std::uint8_t {
    Unscaled,  // real seconds: plays on at time scale 0 (a menu over a paused level)
    Scaled,    // game seconds: stops with the game; the sound's pitch follows the time scale
};

template <>
struct EnumNames<VideoTimeMode> {
    static constexpr bool kDefined = true;
    static auto Get() {
        return std::to_array<std::pair<std::string_view, VideoTimeMode>>(
            {{"unscaled", VideoTimeMode::Unscaled}, {"scaled", VideoTimeMode::Scaled}});
    }
};

enum class VideoState : std::uint8_t {
    Idle,       // nothing open
    Preparing,  // opening the file and decoding its sound and first picture
    Prepared,   // ready, showing the first picture, not started
    Playing,
    Paused,
    Finished,  // reached the end, or failed (see LastError)
};

class VideoPlayer : public Component {
  public:
    VideoPlayer();
    ~VideoPlayer() override;

    template <class F>
    static void Reflect(F& f) {
        f.Field("path", &VideoPlayer::mPath);
        f.Field("loop", &VideoPlayer::mLoop);
        f.Field("timeMode", &VideoPlayer::mTimeMode);
        f.Field("output", &VideoPlayer::mOutputName);  // a mixer group's name
        f.Field("volume", &VideoPlayer::mVolume);
    }

    // --- what it plays
    // A file of the content folder ("videos/intro.mp4"); setting it stops what plays.
    const std::string& Path() const { return mPath; }
    void SetPath(std::string contentPath);
    // A file named by its full path instead of a content path (a video that exists outside the content
    // folder); setting it stops what plays. Empty: the content path is used.
    const std::filesystem::path& FilePath() const { return mFilePath; }
    void SetFilePath(std::filesystem::path file);

    // --- playing
    // Opens the file, unless it is open or being opened. Prepared follows (or Failed, then Finished). The
    // file opens from the next frame on (in the background on the real clock): what was let go of for the
    // film in this one (the pictures under a screen that covers it) leaves the graphics driver only as it
    // draws again, and the decoder would take its memory beside them.
    void Prepare();
    // Starts from the beginning once prepared (preparing first when needed), goes on after a pause,
    // starts again after the end; nothing while playing.
    void Play();
    // Holds the picture and the sound; Play goes on.
    void Pause();
    // Stops, closes the file and lets go of the texture; Play starts from the beginning again. No event.
    void Stop();

    VideoState State() const { return mState; }
    // Open and ready to show (prepared, playing, paused or at its end after playing).
    bool IsPrepared() const;
    bool IsPlaying() const { return mState == VideoState::Playing; }
    bool IsPaused() const { return mState == VideoState::Paused; }
    bool IsFinished() const { return mState == VideoState::Finished; }
    // Why the last preparation or playback failed; empty when it did not.
    const std::string& LastError() const { return mLastError; }

    // Seconds into the video (into the current round when looping).
    float Time() const { return static_cast<float>(mTime); }
    // Seconds, once prepared: the file's own length, else (until the end is reached) 0.
    float Length() const;
    // Pictures in the video, once prepared (counted by the file or worked out from its length).
    std::int64_t FrameCount() const;
    // The number of the picture shown, counted from 0 at the frame rate; -1 before the first.
    std::int64_t Frame() const { return mFrameIndex; }
    // Pictures a second, once prepared.
    double FrameRate() const;
    // The size in pixels of the file's pictures, once prepared.
    glm::ivec2 VideoSize() const;
    // Whether the video has a sound track that plays.
    bool HasSound() const;

    bool Loop() const { return mLoop; }
    void SetLoop(bool loop);
    VideoTimeMode TimeMode() const { return mTimeMode; }
    void SetTimeMode(VideoTimeMode mode) { mTimeMode = mode; }
    // The mixer group the sound plays through ("" or an unknown name: the mixer's root).
    const std::string& Output() const { return mOutputName; }
    void SetOutput(std::string groupName);
    // Linear gain of the sound, 0..1.
    float Volume() const { return mVolume; }
    void SetVolume(float volume);

    // --- the picture
    // Pictures larger than this (pixels; 0 on either side: none) are shown scaled down to fit inside it,
    // keeping their shape: a film on a screen smaller than the film needs no more pixels than the screen.
    // Set before Play; a change takes effect from the next picture decoded.
    glm::ivec2 MaxPictureSize() const { return mMaxPictureSize; }
    void SetMaxPictureSize(glm::ivec2 size);
    // The texture the current picture is shown in, for a VideoRenderer or a UI image; none before the first
    // picture, after Stop, or without a renderer. It stays the same object while the video plays at one
    // picture size.
    const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }
    // The current picture's pixels without a renderer; none before the first picture, and none once the
    // picture is in the texture (which alone holds it then).
    const Image* CurrentImage() const { return mHasImage && !mImage.pixels.empty() ? &mImage : nullptr; }

    // --- events, raised after the frame hooks of the frame where they happen
    Event<VideoPlayer&> Prepared;
    // Playing began at the start of the video (not on going on after a pause).
    Event<VideoPlayer&> Started;
    // The end was reached (or the video failed): once for each time it was played or prepared.
    Event<VideoPlayer&> Finished;
    Event<VideoPlayer&, const std::string&> Failed;

  protected:
    void OnLateFrame() override { Update(); }
    void OnDisabled() override { Stop(); }
    void OnDestroyed() override { Stop(); }

  private:
    // Moves the clock on and shows the picture due; runs after the frame hooks.
    void Update();
    // Back to Idle; keeping the picture and texture when the same video is opened again at once.
    void Close(bool keepPicture);
    void Fail(std::string why);
    void BecomeReady();
    void Start();
    void Advance();
    // Starts the sound at the clock's time (again, after a pause of the sound or a new round).
    void StartSound();
    void MatchSoundToTimeScale();
    // Moves the clock towards the sound's, when a sound device plays it on the real clock.
    void FollowSound();
    void PresentDueFrames();
    // No picture of the current round is left to show.
    bool PicturesDone();
    // Seconds: the end of the current round's last picture shown, or of the sound, whichever is later.
    double RoundEnd() const;
    void ShowFrame(VideoFrame&& frame);
    // Makes the picture the current one, without showing it yet.
    void KeepFrame(VideoFrame&& frame);
    // Puts the current picture into the texture.
    void ShowImage();
    void FinishPlaying();
    // At the end of playing: lets go of the file, its decoder and sound, keeping the picture shown.
    void ReleaseDecoder();
    // What the open (or played out) video holds; none unless prepared.
    const VideoInfo* OpenInfo() const;
    void RaisePending();
    // Opens what Prepare left for a later frame, once that frame has come.
    void OpenWhenDue();
    MixerGroup* OutputGroup(Audio& audio);

    std::string mPath;
    std::filesystem::path mFilePath;
    bool mLoop = false;
    VideoTimeMode mTimeMode = VideoTimeMode::Unscaled;
    std::string mOutputName;
    float mVolume = 1;
    glm::ivec2 mMaxPictureSize{0, 0};

    VideoState mState = VideoState::Idle;
    std::string mLastError;
    std::unique_ptr<VideoStream> mStream;
    // Preparing: the file to open, and the frame from which it opens.
    std::filesystem::path mOpeningFile;
    std::string mOpeningName;
    std::uint64_t mOpenFrame = 0;
    std::unique_ptr<AudioVoice> mVoice;
    bool mPlayWhenPrepared = false;
    bool mSoundHeldByTimeScale = false;
    float mSoundPitch = 1;
    bool mClockWaits = false;  // playing has just begun: the next update shows the start
    double mTime = 0;          // seconds into the current round
    int mLap = 0;
    bool mPendingStarted = false;
    bool mPendingFailed = false;
    bool mPendingFinished = false;
    bool mWarnedOutput = false;
    double mKnownLength = 0;  // seconds, found at the end when the file does not say
    // Played to its end, with the file closed since: what it held.
    std::optional<VideoInfo> mPlayedOut;
    bool mPlayedOutWithSound = false;

    Image mImage;
    bool mHasImage = false;
    bool mImageUploaded = false;
    double mImageTime = -1;
    int mImageLap = 0;
    std::int64_t mFrameIndex = -1;
    std::shared_ptr<Texture> mTexture;
    bool mTextureFailed = false;
};

}  // namespace Brakk::Engine
