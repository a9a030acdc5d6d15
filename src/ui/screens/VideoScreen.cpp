#include "ui/screens/VideoScreen.h"

#include "ui/framework/Extensions.h"

#include "flow/GameAudioPlayer.h"
#include "flow/UserDataController.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizedComponents.h"

#include "engine/assets/SceneFile.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIService.h"

#include <filesystem>
#include <system_error>

namespace Brakk::Game::UI {

namespace EUI = Engine::UI;
using Engine::Node;

// --- statics

VideoScreen::VideoScreen() {
    _isBlocking = true;
    _neverDestroyAfterHide = true;
}

VideoScreen* VideoScreen::Instance() {
    if (VideoScreen* screen = sInstance.Get()) return screen;
    if (Engine::Engine* engine = Engine::Engine::Current()) {
        if (auto* found = engine->FindFirst<VideoScreen>(false)) {
            sInstance = found->GetHandle<VideoScreen>();
            return found;
        }
    }
    Engine::Log::Error("VideoPlayer: instance missing in scene...");
    return nullptr;
}

VideoScreen* VideoScreen::CreateFromPrefab(std::string_view templatePath) {
    if (VideoScreen* screen = sInstance.Get()) return screen;
    Engine::Engine* engine = Engine::Engine::Current();
    if (!engine) return nullptr;
    Node* node = Engine::InstantiateTemplate(*engine, templatePath);
    if (!node) return nullptr;
    node->SetActive(true);
    return sInstance.Get();
}

bool VideoScreen::IsVisibleStatic() {
    VideoScreen* screen = sInstance.Get();
    return screen && screen->IsVisible();
}

void VideoScreen::SetIsVisibleStatic(bool visible) {
    if (VideoScreen* screen = sInstance.Get()) screen->SetIsVisible(visible);
}

void VideoScreen::Play(std::string_view fileName) {
    if (VideoScreen* screen = Instance()) screen->PlayFile(fileName);
}

void VideoScreen::PlayIntro() {
    if (VideoScreen* screen = Instance()) screen->PlayFile(screen->introClipFileName);
}

void VideoScreen::PlayOutro() {
    if (VideoScreen* screen = Instance()) screen->PlayFile(screen->outroClipFileName);
}

void VideoScreen::Stop() {
    VideoScreen* screen = sInstance.Get();
    if (!screen) return;
    // Stopping lets go of the texture too; the target shows nothing until the next picture.
    if (Engine::VideoPlayer* player = screen->mPlayer.Get()) player->Stop();
    if (EUI::Image* target = screen->mTarget.Get()) target->SetTexture(nullptr);
}

void VideoScreen::Pause() {
    VideoScreen* screen = sInstance.Get();
    if (Engine::VideoPlayer* player = screen ? screen->mPlayer.Get() : nullptr; player && player->IsPlaying())
        player->Pause();
}

void VideoScreen::UnPause() {
    VideoScreen* screen = sInstance.Get();
    if (Engine::VideoPlayer* player = screen ? screen->mPlayer.Get() : nullptr; player && player->IsPaused())
        player->Play();
}

bool VideoScreen::IsPlaying() {
    VideoScreen* screen = sInstance.Get();
    return screen && screen->IsVideoPlaying();
}

bool VideoScreen::IsPaused() {
    VideoScreen* screen = sInstance.Get();
    return screen && screen->IsVideoPaused();
}

std::string VideoScreen::GetFullStreamingPath(std::string_view fileName) {
    std::error_code error;
    if (!fileName.empty() && std::filesystem::is_regular_file(std::filesystem::path(fileName), error))
        return std::string(fileName);
    return std::string(VideoFolder) + "/" + std::string(fileName);
}

// --- the instance

bool VideoScreen::IsVideoPlaying() const {
    Engine::VideoPlayer* player = mPlayer.Get();
    return player && player->IsPlaying();
}

bool VideoScreen::IsVideoPaused() const {
    Engine::VideoPlayer* player = mPlayer.Get();
    return player && player->IsPaused();
}

void VideoScreen::PauseVideo() {
    if (Engine::VideoPlayer* player = mPlayer.Get(); player && player->IsPlaying()) player->Pause();
}

void VideoScreen::ResumeVideo() {
    if (Engine::VideoPlayer* player = mPlayer.Get(); player && player->IsPaused()) player->Play();
}

void VideoScreen::OnCreated() {
    if (sInstance.Get() && !sInstance.SameAs(GetHandle<VideoScreen>())) {
        // A second screen: the first one plays every video.
        mIsDuplicate = true;
        SetEnabled(false);
        GetEngine().Destroy(&GetNode());
        return;
    }
    sInstance = GetHandle<VideoScreen>();
    if (dontDestroyOnLoad) GetEngine().Scenes().KeepAcrossLoads(GetNode().Root());
    forceOwnCanvas = true;
    ScreenHandler::OnCreated();

    for (auto* image : GetNode().GetComponentsInChildren<EUI::Image>(true)) {
        if (image->GetNode().Name() == "Video") {
            mTarget = image->GetHandle<EUI::Image>();
            break;
        }
    }
    if (!mTarget) Engine::Log::Error("VideoScreen: some inspector assignements are missing...");

    Engine::VideoPlayer* player = GetNode().GetComponent<Engine::VideoPlayer>();
    if (!player) player = GetNode().AddComponent<Engine::VideoPlayer>();
    mPlayer = player->GetHandle<Engine::VideoPlayer>();
    // The video plays on while a level below stands still.
    player->SetTimeMode(Engine::VideoTimeMode::Unscaled);
    if (EUI::Image* target = mTarget.Get()) {
        target->GetNode().SetActive(true);
        Engine::Color color = target->GetColor();
        color.a = 1;
        target->SetColor(color);
    }
    player->Prepared.Add(this, &VideoScreen::HandleVideoPlayerPrepared);
    player->Finished.Add(this, &VideoScreen::HandleVideoPlayerFinished);
    player->Failed.Add(this, &VideoScreen::HandleVideoPlayerFailed);
    if (EUI::Slider* slider = skippingSlider.Get()) {
        Node* parent = slider->GetNode().Parent();
        skippingSliderParent = parent ? parent->GetHandle() : nullptr;
        if (parent) parent->SetActive(false);
    }
}

void VideoScreen::OnEnabled() {
    if (mIsDuplicate) return;
    if (UIControllerBase* controller = UIControllerBase::InstanceOrNull())
        SetUICamera(controller->UICamera());
    IUIInput* input = UIInput::Current();
    if (mSubscribedInput && mSubscribedInput == UIInput::Current())
        mSubscribedInput->OnInputDeviceChanged.Remove(this, &VideoScreen::HandleDeviceChanged);
    mSubscribedInput = input;
    if (input) input->OnInputDeviceChanged.Add(this, &VideoScreen::HandleDeviceChanged);
    ShowDeviceHints(input ? input->CurrentDevice() : InputDevice::None);
}

void VideoScreen::OnDisabled() {
    if (mIsDuplicate) return;
    ScreenHandler::OnDisabled();
    if (mSubscribedInput && mSubscribedInput == UIInput::Current())
        mSubscribedInput->OnInputDeviceChanged.Remove(this, &VideoScreen::HandleDeviceChanged);
    mSubscribedInput = nullptr;
    // Hidden, the screen lets go of its picture, the last one of a video that ended too (a full-HD picture
    // is 8 MB); a play that has not ended yet ends here (the player on this node may have stopped already).
    if (Engine::VideoPlayer* player = mPlayer.Get()) player->Stop();
    if (EUI::Image* target = mTarget.Get()) target->SetTexture(nullptr);
    // What the screen covered comes back: its pictures are made again ahead of the next frames.
    if (auto* renderer = GetEngine().GetService<Engine::Renderer>()) renderer->RestoreSetAside();
    RaiseFinished();
}

void VideoScreen::OnDestroyed() {
    if (sInstance.SameAs(GetHandle<VideoScreen>())) sInstance.Reset();
    ScreenHandler::OnDestroyed();
}

void VideoScreen::HandleDeviceChanged(InputDevice device) {
    ShowDeviceHints(device);
}

void VideoScreen::ShowDeviceHints(InputDevice device) {
    bool pad = device == InputDevice::GamePad;
    for (auto& handle : forGamepadObjects) {
        if (Node* node = handle.Get()) node->SetActive(pad);
    }
    for (auto& handle : forTouchObjects) {
        if (Node* node = handle.Get()) node->SetActive(!pad);
    }
}

void VideoScreen::PlayFile(std::string_view fileName) {
    if (!IsVisible()) SetIsVisible(true);
    // The screen covers everything (opaque and full-screen): what lies under it is not drawn while it
    // shows, and the pictures of all that it hides (a level that waits for its intro, or one that ends
    // with the outro) go now, before the film's decoder and pictures come; they are made again when it
    // is hidden.
    if (auto* renderer = GetEngine().GetService<Engine::Renderer>()) renderer->SetAsideUnshown();
    Engine::VideoPlayer* player = mPlayer.Get();
    if (!player) return;
    mFinishedRaised = false;
    percentSkippingClick = 0;
    // A pointer held when the video starts must be lifted before it can skip this one.
    mSkippedThisHold = true;
    std::string path = GetFullStreamingPath(fileName);
    if (path == fileName)
        player->SetFilePath(path);
    else
        player->SetPath(path);
    player->SetEnabled(true);
    FitPicturesToScreen(*player);
    player->Play();
}

void VideoScreen::FitPicturesToScreen(Engine::VideoPlayer& player) {
    // The picture fills the screen at most: pictures are not decoded larger than the screen's pixels.
    if (auto* renderer = GetEngine().GetService<Engine::Renderer>())
        player.SetMaxPictureSize(renderer->OutputSize());
}

void VideoScreen::HandleVideoPlayerPrepared(Engine::VideoPlayer& player) {
    const GameOptions* options =
        UserDataController::HasInstance() ? &UserDataController::Instance()->CurrentOptions() : nullptr;
    float volume =
        options ? (options->MasterMute ? 0.0f : options->MasterVolume) : GameOptions().MasterVolume;
    // The sound goes through the mixer's root, which may carry the master volume already: together the
    // two give the master volume of the settings, once.
    float mixer = GameAudioPlayer::HasInstance() ? GameAudioPlayer::MasterVolume() : 1.0f;
    player.SetVolume(mixer > volume ? volume / mixer : 1.0f);
    if (EUI::Image* target = mTarget.Get()) target->SetTexture(player.GetTexture());
}

void VideoScreen::HandleVideoPlayerFinished(Engine::VideoPlayer& /*player*/) {
    RaiseFinished();
}

void VideoScreen::HandleVideoPlayerFailed(Engine::VideoPlayer& player, const std::string& why) {
    // The player logged the cause; the end follows as for any video.
    Engine::Log::Warning("VideoScreen: '{0}' cannot be played ({1}); going on without it", player.Path(),
                         why);
}

void VideoScreen::RaiseFinished() {
    if (mFinishedRaised) return;
    mFinishedRaised = true;
    OnVideoFinished.Raise();
}

void VideoScreen::OnFrame() {
    if (mIsDuplicate) return;
    // The picture's texture is made with the first picture; keep the target on it.
    if (Engine::VideoPlayer* player = mPlayer.Get(); player && mTarget) {
        FitPicturesToScreen(*player);
        if (mTarget->GetTexture() != player->GetTexture()) mTarget->SetTexture(player->GetTexture());
    }
    TryManageTouch();
}

void VideoScreen::TryManageTouch() {
    if (!IsVisible()) return;
    IUIInput* uiInput = UIInput::Current();
    // A pad skips with cancel only.
    if (uiInput && uiInput->CurrentDevice() == InputDevice::GamePad) return;
    auto* input = GetEngine().GetService<Engine::Input>();
    if (!input) return;
    std::optional<Engine::Vec2> held;
    for (const auto& finger : input->Fingers()) {
        if (finger.phase != Engine::TouchPhase::Ended && finger.phase != Engine::TouchPhase::Cancelled) {
            held = finger.position;
            break;
        }
    }
    if (!held && input->Mouse(Engine::MouseButton::Left).held) held = input->MousePosition();
    if (!held) {
        if (Node* parent = skippingSliderParent.Get()) parent->SetActive(false);
        percentSkippingClick = 0;
        mSkippedThisHold = false;
        return;
    }
    if (mSkippedThisHold) return;
    UpdateSkippingClick(*held);
    if (percentSkippingClick >= 1) {
        mSkippedThisHold = true;
        if (Node* parent = skippingSliderParent.Get()) parent->SetActive(false);
        RaiseFinished();
    }
}

void VideoScreen::UpdateSkippingClick(Engine::Vec2 pointer) {
    float seconds = TimeForSkipping > 0 ? TimeForSkipping : 1;
    percentSkippingClick += GetEngine().GetTime().UnscaledDelta() / seconds;
    EUI::Slider* slider = skippingSlider.Get();
    Node* parent = skippingSliderParent.Get();
    if (!slider || !parent) return;
    parent->SetActive(true);
    slider->SetValueWithoutNotify(percentSkippingClick < 1 ? percentSkippingClick : 1);
    auto* rect = parent->GetComponent<EUI::UIRect>();
    EUI::Canvas* canvas = PanelCanvas();
    auto* ui = GetEngine().GetService<EUI::UIService>();
    if (!rect || !canvas || !ui) return;
    Engine::Vec2 screen = ui->FromPointer(pointer);
    Engine::Vec3 at = CanvasExtensions::ScreenToCanvasPosition(*canvas, {screen.x, screen.y, 0});
    // Above the finger, so that the finger does not cover it.
    rect->SetPosition({at.x, at.y + 110});
}

void VideoScreen::OnCancel(EUI::UIEvent& evt) {
    if (IsInitialStart()) {
        evt.used = true;
        return;
    }
    if (evt.used) return;
    evt.used = true;
    RaiseFinished();
}

// --- VideoPanel

void VideoPanel::OnEnabled() {
    SubMenuPanel::OnEnabled();
    if (EUI::Text* label = Caption()) label->GetNode().SetActive(HasCaption());
    if (HasCaption() && Localization::LanguageManager::HasInstance()) {
        auto* manager = Localization::LanguageManager::Instance();
        introCaption = manager->GetTextValue(IntroLocalizedKey).value_or("");
        outroCaption = manager->GetTextValue(OutroLocalizedKey).value_or("");
    }
    SetMenuBarActive(false);
}

void VideoPanel::OnStarted() {
    SubMenuPanel::OnStarted();
    if (!VideoScreen::HasInstance()) UIControllerBase::CreateVideoScreen();
    // Removed when the panel goes, so that no handler of a gone panel hides a video the flow plays.
    VideoScreen::OnVideoFinished.Remove(this, &VideoPanel::HandleVideoStoppedOrFinished);
    VideoScreen::OnVideoFinished.Add(this, &VideoPanel::HandleVideoStoppedOrFinished);
}

void VideoPanel::OnDisabled() {
    VideoScreen::Stop();
    SubMenuPanel::OnDisabled();
    SetMenuBarActive(true);
}

void VideoPanel::OnDestroyed() {
    VideoScreen::OnVideoFinished.Remove(this, &VideoPanel::HandleVideoStoppedOrFinished);
    SubMenuPanel::OnDestroyed();
}

void VideoPanel::ShowCaptionText(const std::string& text) {
    if (!HasCaption()) return;
    if (EUI::Text* label = Caption()) Localization::SetLocalizedText(*label, text);
}

void VideoPanel::PlayIntro() {
    ShowCaptionText(introCaption);
    if (GameAudioPlayer::HasInstance()) GameAudioPlayer::Instance()->PauseMusic();
    VideoScreen::PlayIntro();
}

void VideoPanel::PlayOutro() {
    ShowCaptionText(outroCaption);
    if (GameAudioPlayer::HasInstance()) GameAudioPlayer::Instance()->PauseMusic();
    VideoScreen::PlayOutro();
}

void VideoPanel::HandleVideoStoppedOrFinished() {
    // Only the panel that plays the video takes its end; a video the scene flow plays is not ours.
    if (!GetNode().ActiveInHierarchy() || !Enabled()) return;
    EUI::UIEvent evt;
    for (Node* at = GetNode().Parent(); at; at = at->Parent()) {
        if (auto* screen = at->GetComponent<ScreenHandler>()) {
            screen->OnCancel(evt);
            break;
        }
    }
    VideoScreen::SetIsVisibleStatic(false);
}

void VideoPanel::SetMenuBarActive(bool active) {
    EUI::Canvas* canvas = ParentCanvas();
    Node* root = canvas ? &canvas->GetNode() : GetNode().Parent();
    if (!root) return;
    for (auto* bar : root->GetComponentsInChildren<SubmitCancelPanel>(true)) {
        if (bar->GetNode().IsDescendantOf(&GetNode())) continue;
        bar->GetNode().SetActive(active);
    }
}

// --- TestVideoScreen

void TestVideoScreen::OnStarted() {
    if (!VideoScreen::HasInstance()) VideoScreen::CreateFromPrefab(videoScreenPrefab);
    StartRoutine(Setup());
}

Engine::Routine TestVideoScreen::Setup() {
    co_await Engine::EndOfFrame();
    VideoScreen* screen = VideoScreen::Instance();
    if (!screen) co_return;
    screen->SetVideoUICamera(Engine::Camera::Main(GetEngine()));
    VideoScreen::OnVideoFinished.Remove(this, 0);
    VideoScreen::OnVideoFinished.Add(this, 0, [] { VideoScreen::SetIsVisibleStatic(false); });
    mSubscribedInput = UIInput::Current();
    if (mSubscribedInput) mSubscribedInput->OnUIStateInput.Add(this, &TestVideoScreen::HandleInputAction);
}

void TestVideoScreen::OnDestroyed() {
    VideoScreen::OnVideoFinished.Remove(this, 0);
    if (mSubscribedInput && mSubscribedInput == UIInput::Current())
        mSubscribedInput->OnUIStateInput.Remove(this, &TestVideoScreen::HandleInputAction);
}

void TestVideoScreen::HandleInputAction(InputAction action) {
    if (action != InputAction::Submit) return;
    if (VideoScreen::IsPlaying())
        StopVideo();
    else
        StartVideo();
}

}  // namespace Brakk::Game::UI
