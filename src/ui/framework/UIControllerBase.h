#pragma once
// The base of the scene's UI controller (the launch UI, the in-level UI). It owns the services every
// screen shares: showing and hiding screens with the rules for fades, selection and destruction; the
// one modal message box with the selection behind it; waiting boxes; the busy spinner; the UI's select
// and click sounds; the UI camera; the video screen; the start of the localisation; and a snapshot of
// the screen mode. The instance is the controller created last.
//
// A message box remembers whether the level was running when it opened and resumes it when it closes.
// A box that replaces an open box takes that over from it, together with the selection to give back
// and the paused video; a result handler that opens another box hands them on the same way.

#include "ui/framework/MessageBox.h"
#include "ui/framework/ScreenHandler.h"
#include "ui/framework/ScreenModeInfo.h"

#include "platform/NotificationUi.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brakk::Game::Localization {
class LanguageManager;
}

namespace Brakk::Game::UI {

// What the UI controller needs of the video screen: it is paused under a message box and hidden when
// the controller goes away. The video screen's component implements it.
class IVideoScreen {
  public:
    virtual ~IVideoScreen() = default;
    virtual bool IsVideoScreenVisible() const = 0;
    virtual bool IsVideoPlaying() const = 0;
    virtual bool IsVideoPaused() const = 0;
    virtual void PauseVideo() = 0;
    virtual void ResumeVideo() = 0;
    virtual void HideVideoScreen() = 0;
    virtual void SetVideoUICamera(Engine::Camera* camera) = 0;
};

class UIControllerBase : public Engine::Component, public Platform::Commons::IMessageBoxController {
  public:
    static constexpr std::string_view UILayerName = "UI";
    static constexpr std::string_view ScreenCheckMethodName = "CheckScreenModeChange";

    template <class F>
    static void Reflect(F& f) {
        f.Field("uiCamera", &UIControllerBase::_uiCamera);
        f.Field("busyIndicatorPrefab", &UIControllerBase::_busyIndicatorPrefab);
        f.Field("messageBoxPrefab", &UIControllerBase::_messageBoxPrefab);
        f.Field("waitingBoxPrefab", &UIControllerBase::_waitingBoxPrefab);
        f.Field("videoScreenPrefab", &UIControllerBase::videoScreenPrefab);
        f.Field("defaultFadeDuration", &UIControllerBase::_defaultFadeDuration);
        f.Field("uiClickSound", &UIControllerBase::uiClickSound);
        f.Field("uiSelectSound", &UIControllerBase::uiSelectSound);
        f.Field("uiAudioSource", &UIControllerBase::_uiAudioSource);
        f.Field("destroyScreensAfterHide", &UIControllerBase::destroyScreensAfterHide);
        f.Field("automaticLigatures", &UIControllerBase::automaticLigatures);
        f.Field("debugTextLabel", &UIControllerBase::debugTextLabel);
        f.Field("screenCheckInterval", &UIControllerBase::screenCheckInterval);
    }

    UIControllerBase();
    ~UIControllerBase() override;

    Engine::Event<ScreenHandler*> OnScreenOpened;
    Engine::Event<ScreenHandler*> OnScreenClosed;
    Engine::Event<const ScreenModeInfo&, const ScreenModeInfo&> OnScreenModeChanged;

    // --- statics
    // The recorded controller, else the first active one found in the loaded scenes (recorded then).
    static UIControllerBase* Instance();
    // The recorded controller only (no search).
    static UIControllerBase* InstanceOrNull();
    static bool HasInstance() { return InstanceOrNull() != nullptr; }
    static bool IsAnyMessageBoxOpen();
    // Whether a message box other than `panel` has the UI-state actions: one is open, or one closed on
    // an action of this frame, which the panels below it must not take as well.
    static bool IsMessageBoxInTheWayOf(const PanelHandlerBase* panel);
    // Once on the UI's audio source; no clip plays the select sound.
    static void PlaySound(const std::shared_ptr<Engine::AudioClip>& clip);
    static void PlaySelectSound() { PlaySound(nullptr); }
    static void PlayClickSound();
    // Stops drawing the graphic for `seconds` of real time.
    static void HideVisualsForSeconds(Engine::UI::Graphic* renderer, float seconds);
    static void SetScreenMode(bool fullScreen, Engine::FullScreenMode mode);
    // Makes the video screen from the recorded controller's template; none (logged) without one.
    static IVideoScreen* CreateVideoScreen();
    // The number of the layer "UI", or -1 when there is none.
    static int UILayer() { return uiLayer; }

    // --- of an instance
    Engine::Camera* UICamera() const { return _uiCamera.Get(); }
    Engine::AudioSource* UIAudioSource() const { return _uiAudioSource.Get(); }
    const std::string& MessageBoxPrefab() const { return _messageBoxPrefab; }
    const std::shared_ptr<Engine::AudioClip>& UISelectSound() const { return uiSelectSound; }
    float DefaultFadeDuration() const { return _defaultFadeDuration; }
    void SetDefaultFadeDuration(float seconds) { _defaultFadeDuration = seconds; }
    bool DestroyScreensAfterHide() const { return destroyScreensAfterHide; }
    void SetDestroyScreensAfterHide(bool destroy) { destroyScreensAfterHide = destroy; }
    const ScreenModeInfo& ScreenInfo() const { return screenInfo; }
    IVideoScreen* VideoScreen() const;

    // The open message box while it exists and is visible, else none.
    MessageBox* CurrentMessageBox() const;
    // The box recorded as open, visible or not.
    MessageBox* RecordedMessageBox() const { return _currentMsgBox.Get(); }
    MessageBox* OpenMessageBox(const std::string& title, const std::string& content,
                               const std::string& okButtonText, const std::string& cancelButtonText,
                               MessageType msgBoxType, MessageBoxEventHandler msgBoxEventHandler);
    void CloseMessageBox(MessageBoxEvent closeEvt) override;
    void CloseMessageBox() { CloseMessageBox(MessageBoxEvent::None); }
    void TerminateMessageBox() { CloseMessageBox(MessageBoxEvent::Terminate); }
    WaitingBox* OpenWaitingMessageBox(const std::string& title, const std::string& content);
    BusyIndicator* ShowBusy(Engine::Node* parent = nullptr);
    void HideBusy();
    BusyIndicator* GetBusyIndicator() const { return busyIndicator.Get(); }
    void CheckScreenModeChange();
    // Shows or hides a screen with the controller's rules; a hidden screen that is destroyed gives none.
    ScreenHandler* ShowScreen(ScreenHandler* screen) { return ShowScreenInternal(screen); }
    ScreenHandler* HideScreen(ScreenHandler* screen) { return HideScreenInternal(screen); }

    // The HUD scale of the in-level controller; nothing in the base.
    virtual void ApplyHudScaleTo(PanelHandlerBase& /*panel*/) {}
    virtual void RefreshHudScale() {}
    virtual void HandleScreenModeChanged(const ScreenModeInfo& /*oldInfo*/,
                                         const ScreenModeInfo& /*newInfo*/) {}

    // --- the platform's view
    std::shared_ptr<Platform::Commons::IMessageBox> ShowMessageBox(
        const std::string& title, const std::string& body, const std::string& confirmText,
        const std::string& cancelText, MessageType type,
        Platform::Commons::MessageBoxHandler handler) override;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnDestroyed() override;

    ScreenHandler* ShowScreenInternal(ScreenHandler* screen);
    ScreenHandler* HideScreenInternal(ScreenHandler* screen);

    // The language-changed handler; nothing in the base.
    virtual void HandleLanguageChanged(Localization::LanguageManager& /*manager*/) {}

    Engine::Handle<Engine::Camera> _uiCamera;
    std::string _busyIndicatorPrefab;
    std::string _messageBoxPrefab;
    std::string _waitingBoxPrefab;
    std::string videoScreenPrefab;
    float _defaultFadeDuration = 0;
    std::shared_ptr<Engine::AudioClip> uiClickSound;
    std::shared_ptr<Engine::AudioClip> uiSelectSound;
    Engine::Handle<Engine::AudioSource> _uiAudioSource;
    bool destroyScreensAfterHide = true;
    bool automaticLigatures = true;
    Engine::Handle<Engine::UI::Text> debugTextLabel;
    float screenCheckInterval = 0.1f;  // seconds of real time

  private:
    void FindUICamera();
    void StartLocalization();
    void Unblock();
    Engine::Routine ScreenModeWatch();

    static inline int uiLayer = -1;

    Engine::Handle<MessageBox> _currentMsgBox;
    Engine::Handle<BusyIndicator> busyIndicator;
    Engine::Handle<Engine::Node> firstSelectedBackup;
    Engine::Handle<Engine::Node> selectableBackup;
    bool wasGameUnPausedWhenOpened = false;
    // The video was paused for the box now open.
    bool mPausedVideo = false;
    // A box is giving its answer to its handlers; a box opened meanwhile takes over from it.
    bool mClosing = false;
    // The frame in which a box last closed.
    std::optional<std::uint64_t> mBoxClosedFrame;
    Engine::Handle<Engine::Node> mVideoScreenNode;
    ScreenModeInfo screenInfo;
};

}  // namespace Brakk::Game::UI
