#pragma once
// The one full-screen video screen: it plays the intro and the outro (and, from the menu's extras, either
// again) at the player's master volume, lets the player skip by holding a finger or a mouse button for a
// second, or by cancelling, and reports the end through the static OnVideoFinished.
//
// OnVideoFinished is raised once for each play, whatever ends it first: the end of the clip, a skip, a
// cancel, hiding the screen while the video plays, or a file that is missing or does not decode (logged).

#include "ui/framework/ScreenHandler.h"
#include "ui/framework/UIControllerBase.h"
#include "ui/screens/MenuScreen.h"

#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/video/VideoPlayer.h"

#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game::UI {

class VideoScreen : public ScreenHandler, public IVideoScreen {
  public:
    static constexpr int VideoWidth = 1920;
    static constexpr int VideoHeight = 1080;
    // The folder of the videos below the content folder (the build makes them there).
    static constexpr std::string_view VideoFolder = "video";

    template <class F>
    static void Reflect(F& f) {
        ScreenHandler::Reflect(f);
        f.Field("dontDestroyOnLoad", &VideoScreen::dontDestroyOnLoad);
        f.Field("introClipFileName", &VideoScreen::introClipFileName);
        f.Field("outroClipFileName", &VideoScreen::outroClipFileName);
        f.Field("skippingSlider", &VideoScreen::skippingSlider);
        f.Field("timeForSkipping", &VideoScreen::TimeForSkipping);
        f.Field("forGamepadObjects", &VideoScreen::forGamepadObjects);
        f.Field("forTouchObjects", &VideoScreen::forTouchObjects);
    }

    VideoScreen();

    // The video ended, was skipped or was stopped by hiding the screen; once for each play.
    static inline Engine::Event<> OnVideoFinished;

    // --- statics, acting on the single instance
    static bool HasInstance() { return sInstance.Get() != nullptr; }
    // The instance; logged when there is none.
    static VideoScreen* Instance();
    // Makes the screen from its template when there is none yet.
    static VideoScreen* CreateFromPrefab(std::string_view templatePath);
    static bool IsVisibleStatic();
    static void SetIsVisibleStatic(bool visible);
    static void Play(std::string_view fileName);
    static void PlayIntro();
    static void PlayOutro();
    static void Stop();
    static void Pause();
    static void UnPause();
    static bool IsPlaying();
    static bool IsPaused();
    // The name itself when it names an existing file, else the name in the content's video folder.
    static std::string GetFullStreamingPath(std::string_view fileName);

    Engine::UI::Slider* SkippingSlider() const { return skippingSlider.Get(); }
    Engine::VideoPlayer* Player() const { return mPlayer.Get(); }
    // The hold progress, 0 to 1 and beyond.
    float SkipProgress() const { return percentSkippingClick; }
    const std::string& IntroClipFileName() const { return introClipFileName; }
    const std::string& OutroClipFileName() const { return outroClipFileName; }
    void SetClipFileNames(std::string intro, std::string outro) {
        introClipFileName = std::move(intro);
        outroClipFileName = std::move(outro);
    }

    void OnCancel(Engine::UI::UIEvent& evt) override;

    // --- what the UI controller needs
    bool IsVideoScreenVisible() const override { return IsVisible(); }
    bool IsVideoPlaying() const override;
    bool IsVideoPaused() const override;
    void PauseVideo() override;
    void ResumeVideo() override;
    void HideVideoScreen() override { SetIsVisible(false); }
    void SetVideoUICamera(Engine::Camera* camera) override { SetUICamera(camera); }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    void PlayFile(std::string_view fileName);
    void HandleVideoPlayerPrepared(Engine::VideoPlayer& player);
    void HandleVideoPlayerFinished(Engine::VideoPlayer& player);
    void HandleVideoPlayerFailed(Engine::VideoPlayer& player, const std::string& why);
    void HandleDeviceChanged(InputDevice device);
    void ShowDeviceHints(InputDevice device);
    void TryManageTouch();
    void UpdateSkippingClick(Engine::Vec2 pointer);
    // Follows the screen's size in pixels, which may change while a video plays.
    void FitPicturesToScreen(Engine::VideoPlayer& player);
    // Raises OnVideoFinished unless it was raised for this play already.
    void RaiseFinished();

    static inline Engine::Handle<VideoScreen> sInstance;

    bool dontDestroyOnLoad = true;
    std::string introClipFileName = "Brakk_Intro.mp4";
    std::string outroClipFileName = "Brakk_Outro.mp4";
    Engine::Handle<Engine::UI::Slider> skippingSlider;
    Engine::Handle<Engine::Node> skippingSliderParent;
    float TimeForSkipping = 1;  // seconds of real time
    std::vector<Engine::Handle<Engine::Node>> forGamepadObjects;
    std::vector<Engine::Handle<Engine::Node>> forTouchObjects;
    float percentSkippingClick = 0;
    // The hold has skipped already; the next skip needs the pointer lifted first.
    bool mSkippedThisHold = false;
    // OnVideoFinished was raised for the current play.
    bool mFinishedRaised = true;
    bool mIsDuplicate = false;
    Engine::Handle<Engine::UI::Image> mTarget;
    Engine::Handle<Engine::VideoPlayer> mPlayer;
    IUIInput* mSubscribedInput = nullptr;
};

// The extras' video panel of the main menu: shows a caption while the intro or the outro plays and goes
// back to its parent panel when the video ends.
class VideoPanel : public SubMenuPanel, public IMenuVideoPanel {
  public:
    template <class F>
    static void Reflect(F& f) {
        SubMenuPanel::Reflect(f);
        f.Field("introLocalizedKey", &VideoPanel::IntroLocalizedKey);
        f.Field("outroLocalizedKey", &VideoPanel::OutroLocalizedKey);
    }

    void PlayIntro();
    void PlayOutro();
    void PlayIntroVideo() override { PlayIntro(); }
    void PlayOutroVideo() override { PlayOutro(); }
    void HandleVideoStoppedOrFinished();

  protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    void SetMenuBarActive(bool active);
    void ShowCaptionText(const std::string& text);

    std::string IntroLocalizedKey = "UI|ExtrasPanel|Intro";
    std::string OutroLocalizedKey = "UI|ExtrasPanel|Outro";
    std::string introCaption;
    std::string outroCaption;
};

// Developer component: makes the video screen when there is none, and plays or stops a test clip on
// each submit.
class TestVideoScreen : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("videoScreenPrefab", &TestVideoScreen::videoScreenPrefab);
        f.Field("testClipName", &TestVideoScreen::testClipName);
    }

    void HandleInputAction(InputAction action);
    void StartVideo() { VideoScreen::Play(testClipName); }
    void StopVideo() { VideoScreen::Stop(); }

  protected:
    void OnStarted() override;
    void OnDestroyed() override;

  private:
    Engine::Routine Setup();

    std::string videoScreenPrefab = "templates/ui/video_screen.yaml";
    std::string testClipName = "Brakk_Outro.mp4";
    IUIInput* mSubscribedInput = nullptr;
};

}  // namespace Brakk::Game::UI
