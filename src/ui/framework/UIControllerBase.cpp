/*
 * Runs the shared parts of the UI for one engine: it records the current controller, shows and
 * hides screens, and owns the message box, the busy spinner, the UI sound source and the video
 * screen. Static helpers reach the controller through a record kept as an engine service, which
 * OnCreated fills as its last step and OnDestroyed clears. A message box saves the selection and
 * notes whether a level was running; closing it gives both back unless a handler has opened
 * another box meanwhile. Replacement boxes inherit that saved state, so the order of forgetting a
 * box, raising its event and hiding it matters. A routine polls the display and raises an event
 * when the full-screen flag or the size changes.
 */
#include "ui/framework/UIControllerBase.h"

#include "ui/framework/NodeSearch.h"
#include "ui/framework/UIEffectHandler.h"

#include "localization/LanguageManager.h"
#include "logic/controller/LogicController.h"

#include "engine/assets/SceneFile.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace Brakk::Game::UI {

using Engine::Node;
namespace EUI = Engine::UI;

namespace {

// The controller of an engine: one record a running engine, so that engines made one after another in
// a process do not see each other's controllers.
class UIControllerRecord : public Engine::EngineService {
  public:
    // Pure lookups pass false for `create`, so asking for a controller does not add a service to
    // an engine that has none.
    static UIControllerRecord* Of(Engine::Engine* engine, bool create) {
        if (!engine) return nullptr;
        if (auto* record = engine->GetService<UIControllerRecord>()) return record;
        if (!create) return nullptr;
        return engine->AddService(std::make_unique<UIControllerRecord>());
    }
    // A handle rather than a pointer, so a destroyed controller reads as none.
    Engine::Handle<UIControllerBase> instance;
};

// Holds a flag up for a scope, also when a handler throws.
struct FlagScope {
    // The earlier value is restored rather than false, so a nested scope does not lower a flag
    // that an outer one still holds.
    explicit FlagScope(bool& flag) : mFlag(flag), mBefore(flag) { mFlag = true; }
    ~FlagScope() { mFlag = mBefore; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    bool& mFlag;
    bool mBefore;
};

// A level that is missing, not yet initialized or already paused counts as not running, so closing
// a box will not unpause it.
bool LevelIsRunning() {
    auto* logic = Logic::LogicController::Instance();
    return logic && logic->IsCurrentLevelInitialized() && !logic->IsPaused();
}

// The node of a template, made below `parent` at its origin with no rotation.
Node* MakeFromTemplate(Engine::Engine& engine, const std::string& path, Node* parent) {
    // Returns null for an empty path as well as for a template that cannot be made; callers treat
    // both as a missing prefab.
    if (path.empty()) return nullptr;
    Node* node = Engine::InstantiateTemplate(engine, path, parent);
    if (!node) return nullptr;
    node->SetLocalPosition({0, 0, 0});
    node->SetLocalRotation(0);
    return node;
}

}  // namespace

UIControllerBase::UIControllerBase() = default;
UIControllerBase::~UIControllerBase() = default;

// --- statics

UIControllerBase* UIControllerBase::InstanceOrNull() {
    // Only reads the record, without searching the scene, which suits queries that may run often
    // or during teardown.
    auto* record = UIControllerRecord::Of(Engine::Engine::Current(), false);
    return record ? record->instance.Get() : nullptr;
}

UIControllerBase* UIControllerBase::Instance() {
    if (UIControllerBase* recorded = InstanceOrNull()) return recorded;
    Engine::Engine* engine = Engine::Engine::Current();
    if (!engine) return nullptr;
    // Falls back to a scene search when nothing is recorded, then records the result so that later
    // calls take the short path.
    UIControllerBase* found = engine->FindFirst<UIControllerBase>(false);
    if (found) UIControllerRecord::Of(engine, true)->instance = found->GetHandle<UIControllerBase>();
    return found;
}

bool UIControllerBase::IsAnyMessageBoxOpen() {
    UIControllerBase* controller = InstanceOrNull();
    return controller && controller->CurrentMessageBox();
}

bool UIControllerBase::IsMessageBoxInTheWayOf(const PanelHandlerBase* panel) {
    UIControllerBase* controller = InstanceOrNull();
    if (!controller) return false;
    // An open box blocks each panel except itself.
    if (MessageBox* box = controller->CurrentMessageBox())
        return static_cast<const PanelHandlerBase*>(box) != panel;
    if (panel && dynamic_cast<const MessageBox*>(panel)) return false;
    // A box closed in this frame still blocks ordinary panels until the frame ends, so the press
    // that closed it does not also act on the panel behind. Closed in frame 100, it blocks through
    // frame 100 and no longer in 101. Message boxes are exempt from this by the test above.
    return controller->mBoxClosedFrame == controller->GetEngine().GetTime().FrameCount();
}

void UIControllerBase::PlaySound(const std::shared_ptr<Engine::AudioClip>& clip) {
    UIControllerBase* controller = Instance();
    if (!controller) return;
    Engine::AudioSource* source = controller->UIAudioSource();
    if (!source) return;
    // A null clip falls back to the select sound; when that is unset too, nothing plays.
    const auto& play = clip ? clip : controller->uiSelectSound;
    if (play) source->PlayOneShot(play);
}

void UIControllerBase::PlayClickSound() {
    UIControllerBase* controller = Instance();
    if (!controller || !controller->uiClickSound) return;
    if (Engine::AudioSource* source = controller->UIAudioSource())
        source->PlayOneShot(controller->uiClickSound);
}

void UIControllerBase::HideVisualsForSeconds(EUI::Graphic* renderer, float seconds) {
    if (!renderer) return;
    renderer->SetCulled(true);
    // The graphic may be destroyed before the time is up, so the callback holds a handle. The
    // delay counts real seconds and therefore also runs out while the game is paused.
    Engine::Handle<EUI::Graphic> handle = renderer->GetHandle<EUI::Graphic>();
    renderer->GetEngine().GetScheduler().CallAfterRealSeconds(seconds, [handle] {
        if (EUI::Graphic* graphic = handle.Get()) graphic->SetCulled(false);
    });
}

void UIControllerBase::SetScreenMode(bool fullScreen, Engine::FullScreenMode mode) {
    Engine::Engine* engine = Engine::Engine::Current();
    Engine::Window* window = engine ? engine->GetService<Engine::Window>() : nullptr;
    // Without a window there is nothing to switch. No event is raised here; the controller's
    // periodic check notices the change.
    if (!window) return;
    window->SetFullScreen(fullScreen);
    window->SetFullScreenMode(mode);
}

IVideoScreen* UIControllerBase::CreateVideoScreen() {
    UIControllerBase* controller = InstanceOrNull();
    if (!controller) return nullptr;
    if (controller->videoScreenPrefab.empty()) {
        Engine::Log::Error("UIControllerBase: can't create VideoScreen without a prefab assigned ... ");
        return nullptr;
    }
    Engine::Engine& engine = controller->GetEngine();
    Node* node = Engine::InstantiateTemplate(engine, controller->videoScreenPrefab);
    if (!node) return nullptr;
    IVideoScreen* screen = nullptr;
    // IVideoScreen is an interface that any component may implement, so the components are tried
    // by cast and the first match is taken.
    for (auto& component : node->Components()) {
        if ((screen = dynamic_cast<IVideoScreen*>(component.get()))) break;
    }
    if (!screen) {
        Engine::Log::Error("UIControllerBase: the VideoScreen prefab '{0}' holds no video screen",
                           controller->videoScreenPrefab);
        // The node was already made, so it is destroyed rather than left in the scene without an
        // owner.
        engine.Destroy(node);
        return nullptr;
    }
    controller->mVideoScreenNode = node->GetHandle();
    screen->SetVideoUICamera(controller->UICamera());
    // Activated after the camera is assigned, so a template stored inactive wakes with its camera
    // in place.
    node->SetActive(true);
    return screen;
}

IVideoScreen* UIControllerBase::VideoScreen() const {
    Node* node = mVideoScreenNode.Get();
    if (!node) return nullptr;
    // Looks the interface up afresh from the node's handle, so no interface pointer is kept past
    // the node's life.
    for (auto& component : node->Components()) {
        if (auto* screen = dynamic_cast<IVideoScreen*>(component.get())) return screen;
    }
    return nullptr;
}

// --- life cycle

void UIControllerBase::OnCreated() {
    Engine::Engine& engine = GetEngine();
    // Emptied during setup and filled on the last line, so InstanceOrNull does not hand out a
    // half-prepared controller.
    UIControllerRecord::Of(&engine, true)->instance.Reset();
    // The callback captures nothing and looks the controller up when a click happens, so it holds
    // no pointer to this one.
    UIInput::Of(engine).SetClickSound([] { PlayClickSound(); });
    uiLayer = engine.LayerIndex(UILayerName);
    // Must come before the audio setup, which looks for a source on the UI camera.
    FindUICamera();

    // The sound source is chosen in order: the one assigned, one on the camera's node, else a new
    // one on this node that neither loops nor plays by itself.
    if (!_uiAudioSource) {
        if (Engine::Camera* camera = _uiCamera.Get()) {
            if (auto* source = camera->GetNode().GetComponent<Engine::AudioSource>())
                _uiAudioSource = source->GetHandle<Engine::AudioSource>();
        }
    }
    if (!_uiAudioSource) {
        auto* source = GetNode().AddComponent<Engine::AudioSource>();
        source->SetLoop(false);
        source->SetPlayOnEnable(false);
        if (auto* audio = engine.GetService<Engine::Audio>()) {
            if (Engine::MixerGroup* group = audio->Mixer().FindGroup("UI")) source->SetOutput(group);
        }
        _uiAudioSource = source->GetHandle<Engine::AudioSource>();
    }
    if (_messageBoxPrefab.empty() || videoScreenPrefab.empty())
        Engine::Log::Error("UIControllerBase: some prefab assignments are missing...");

    if (auto* busy = FirstInChildren<BusyIndicator>(GetNode(), true))
        busyIndicator = busy->GetHandle<BusyIndicator>();
    StartLocalization();
    // The baseline for the periodic check; without it the first check would compare against an
    // empty record and report a change.
    screenInfo = ScreenModeInfo::Create();
    UIControllerRecord::Of(&engine, true)->instance = GetHandle<UIControllerBase>();
}

void UIControllerBase::FindUICamera() {
    if (_uiCamera) return;
    if (uiLayer >= 0) {
        for (auto* camera : GetEngine().FindAll<Engine::Camera>(false)) {
            // The camera must sit on the UI layer and also draw it. Layer 5 tests bit 1 << 5,
            // which is 32. An unknown layer is negative and never reaches the shift.
            if (camera->GetNode().Layer() == uiLayer && (camera->CullingMask() & (1u << uiLayer))) {
                _uiCamera = camera->GetHandle<Engine::Camera>();
                return;
            }
        }
    }
    Engine::Log::Info("UIControllerBase: no dedicated UI camera found , falling back to main camera ");
    if (Engine::Camera* main = Engine::Camera::Main(GetEngine()))
        _uiCamera = main->GetHandle<Engine::Camera>();
}

void UIControllerBase::StartLocalization() {
    using Localization::LanguageManager;
    // An existing manager is left alone, so a language already chosen is not reset when another
    // controller is created.
    if (LanguageManager::HasInstance()) return;
    LanguageManager* manager = LanguageManager::Instance();
    if (!manager) return;
    // The device's language is used when it is supported, the default otherwise.
    if (const auto* culture = manager->GetDeviceCultureIfSupported())
        manager->ChangeLanguage(*culture);
    else
        manager->ChangeLanguage(LanguageManager::DefaultLanguage);
    manager->EnableAutoLigatures = automaticLigatures;
}

void UIControllerBase::OnEnabled() {
    using Localization::LanguageManager;
    if (LanguageManager::HasInstance()) {
        auto* manager = LanguageManager::Instance();
        // Removing before adding keeps the handler registered once, however often the controller
        // is enabled.
        manager->OnChangeLanguage.Remove(this, &UIControllerBase::HandleLanguageChanged);
        manager->OnChangeLanguage.Add(this, &UIControllerBase::HandleLanguageChanged);
    }
    if (EUI::Text* label = debugTextLabel.Get()) label->SetText(screenInfo.ToStringLine());
    // The screen mode is watched on real time; a change reaches the hook through the event.
    OnScreenModeChanged.Add(this, 0, [this](const ScreenModeInfo& oldInfo, const ScreenModeInfo& newInfo) {
        HandleScreenModeChanged(oldInfo, newInfo);
    });
    StartRoutine(ScreenModeWatch());
}

Engine::Routine UIControllerBase::ScreenModeWatch() {
    for (;;) {
        // The interval is read again on each round, so a change applies from the next wait. Zero
        // or less becomes 0.1 seconds, which keeps the loop from checking without a pause.
        co_await Engine::WaitRealSeconds(screenCheckInterval > 0 ? screenCheckInterval : 0.1f);
        CheckScreenModeChange();
    }
}

void UIControllerBase::OnDisabled() {
    using Localization::LanguageManager;
    if (LanguageManager::HasInstance())
        LanguageManager::Instance()->OnChangeLanguage.Remove(this, &UIControllerBase::HandleLanguageChanged);
    // Takes back the subscription made in OnEnabled under the same owner and key, so enabling
    // again does not add a second one.
    OnScreenModeChanged.Remove(this, 0);
    if (IVideoScreen* video = VideoScreen(); video && video->IsVideoScreenVisible()) video->HideVideoScreen();
}

void UIControllerBase::OnStarted() {
    // Only handlers without a clip receive the select sound; those with their own keep it.
    for (auto* handler : GetNode().GetComponentsInChildren<UIEffectHandler>(true)) {
        if (!handler->AudioClip()) handler->SetAudioClip(uiSelectSound);
    }
}

void UIControllerBase::OnDestroyed() {
    // The record reads as none once this controller is destroyed; forget it only when it is this one.
    auto* record = UIControllerRecord::Of(&GetEngine(), false);
    // Another controller may have been recorded since, and its entry must survive the end of this
    // one.
    if (record && record->instance.SameAs(GetHandle<UIControllerBase>())) record->instance.Reset();
}

// --- screens

ScreenHandler* UIControllerBase::ShowScreenInternal(ScreenHandler* screen) {
    if (!screen) return nullptr;
    screen->SetUICamera(UICamera());
    screen->FadeIn(_defaultFadeDuration);
    screen->Show();
    // Listeners hear of the screen after Show but before the selection is set, so a selection they
    // make may be replaced below.
    OnScreenOpened.Raise(screen);

    Engine::Engine& engine = GetEngine();
    if (auto* events = EUI::EventSystem::Current(engine)) {
        UIInput& input = UIInput::Of(engine);
        Node* first = screen->DefaultSelected();
        // Keyboard or pad control needs a selected control to start from. With mouse or touch, or
        // when the screen has no usable default, the selection is cleared so that nothing behind
        // the screen stays selected.
        if (!input.IsMouseOrTouchControlled() && screen->IsInteractable() && first) {
            events->SetFirstSelected(first);
            if (events->Selected() != first) input.SetSelected(engine, first);
        } else {
            events->SetFirstSelected(nullptr);
            events->SetSelected(nullptr);
        }
    }
    RefreshHudScale();
    return screen;
}

ScreenHandler* UIControllerBase::HideScreenInternal(ScreenHandler* screen) {
    // A screen already hidden is returned as it is, without a second closed event.
    if (!screen || !screen->IsVisible()) return screen;
    // Raised before hiding, while the screen and its contents are still there for listeners.
    OnScreenClosed.Raise(screen);
    if (destroyScreensAfterHide && !screen->NeverDestroyAfterHide()) {
        screen->HideAndDestroy(_defaultFadeDuration);
        // Null tells the caller that the screen is on its way out and must not be kept.
        return nullptr;
    }
    screen->Hide();
    return screen;
}

// --- the message box

MessageBox* UIControllerBase::CurrentMessageBox() const {
    MessageBox* box = _currentMsgBox.Get();
    // A box that exists but is hidden does not count as open. OpenMessageBox reads the handle
    // directly and so still replaces such a box.
    return box && box->IsVisible() ? box : nullptr;
}

MessageBox* UIControllerBase::OpenMessageBox(const std::string& title, const std::string& content,
                                             const std::string& okButtonText,
                                             const std::string& cancelButtonText, MessageType msgBoxType,
                                             MessageBoxEventHandler msgBoxEventHandler) {
    Engine::Engine& engine = GetEngine();
    MessageBox* previous = _currentMsgBox.Get();
    // A box that replaces another (or that a closing box's handler opens) takes over what the first one
    // holds: the level it paused, the selection behind it and the paused video.
    bool takesOver = previous || mClosing;
    bool running = LevelIsRunning();
    // Suppose box A opens over a running level and B replaces it once the level is paused:
    // `running` is now false, but the stored true is kept, so closing B still resumes the level. A
    // box that replaces nothing starts from the present state alone.
    wasGameUnPausedWhenOpened = takesOver ? (wasGameUnPausedWhenOpened || running) : running;

    if (IVideoScreen* video = VideoScreen();
        video && video->IsVideoScreenVisible() && video->IsVideoPlaying())
        video->PauseVideo();

    // Saved for the first box only; later the selection belongs to the box being replaced and
    // would point at a vanished control.
    if (!takesOver) {
        auto* events = EUI::EventSystem::Current(engine);
        firstSelectedBackup =
            events && events->FirstSelected() ? events->FirstSelected()->GetHandle() : nullptr;
        Node* selected = events ? events->Selected() : nullptr;
        auto* selectable = selected ? selected->GetComponent<EUI::Selectable>() : nullptr;
        selectableBackup = selectable ? selected->GetHandle() : nullptr;
    }

    if (previous) {
        // Terminated in favour of the new box: nothing is given back and nothing resumes in between.
        _currentMsgBox.Reset();
        // Marked as answered before its handlers run, here and on every other closing path in this
        // code.
        previous->mAnswered = true;
        {
            // While the flag is up, a box opened from a handler counts as taking over, so it keeps
            // the saved selection and the pause state.
            FlagScope closing(mClosing);
            previous->OnMessageBoxEvent.Raise(*previous, MessageBoxEvent::Terminate, true);
        }
        HideScreenInternal(previous);
        // A handler of the old box may itself have opened a box; the one asked for now replaces it.
        if (MessageBox* opened = _currentMsgBox.Get(); opened && opened != previous) {
            _currentMsgBox.Reset();
            opened->mAnswered = true;
            opened->OnMessageBoxEvent.Raise(*opened, MessageBoxEvent::Terminate, true);
            HideScreenInternal(opened);
        }
    }

    Node* node = MakeFromTemplate(engine, _messageBoxPrefab, &GetNode());
    MessageBox* box = node ? node->GetComponent<MessageBox>() : nullptr;
    if (!box) {
        if (node) engine.Destroy(node);
        Engine::Log::Error("UIControllerBase: the message box template '{0}' holds no MessageBox",
                           _messageBoxPrefab);
        // The video may have been paused and an earlier box already taken down, so whatever they
        // held is released before giving up.
        Unblock();
        return nullptr;
    }
    // Recorded before the box is filled and shown, so code that runs during showing already finds
    // it as the current one.
    _currentMsgBox = box->GetHandle<MessageBox>();
    box->SetCaption(title);
    box->SetContent(content);
    box->SetMessageType(msgBoxType);
    box->SetOkButtonText(okButtonText);
    box->SetCancelButtonText(cancelButtonText);
    if (msgBoxEventHandler) box->OnMessageBoxEvent.Add(this, 1, std::move(msgBoxEventHandler));

    // The first bar found gets its style from the texts: OK and Cancel both set give SubmitCancel,
    // OK alone gives Submit, neither gives Empty. The break leaves further bars untouched.
    for (auto* bar : node->GetComponentsInChildren<SubmitCancelPanel>(false)) {
        NavPanelStyle style = !okButtonText.empty() && !cancelButtonText.empty() ? NavPanelStyle::SubmitCancel
                              : !okButtonText.empty()                            ? NavPanelStyle::Submit
                              : !cancelButtonText.empty()                        ? NavPanelStyle::Cancel
                                                                                 : NavPanelStyle::Empty;
        bar->SetComboStyle(style);
        break;
    }
    ShowScreenInternal(box);
    // Moved to the end after showing, since listeners of the opened event may have added children
    // of their own.
    node->SetSiblingIndex(static_cast<int>(GetNode().ChildCount()) - 1);
    return box;
}

void UIControllerBase::CloseMessageBox(MessageBoxEvent closeEvt) {
    if (MessageBox* box = _currentMsgBox.Get()) {
        // Stored before the handlers run, so IsMessageBoxInTheWayOf still holds ordinary panels
        // back when the box is no longer current.
        mBoxClosedFrame = GetEngine().GetTime().FrameCount();
        // Forgotten before its handlers run, so that a handler may open the next box.
        _currentMsgBox.Reset();
        box->mAnswered = true;
        {
            FlagScope closing(mClosing);
            box->OnMessageBoxEvent.Raise(*box, closeEvt, true);
        }
        // The box is hidden after its handlers, which therefore still receive a visible box.
        HideScreenInternal(box);
        // A box opened by a handler holds the selection, the pause and the video now.
        if (_currentMsgBox) return;
        // The saved control may have been destroyed while the box was open; its handle then gives
        // null and the selection is not restored.
        if (Node* selected = selectableBackup.Get())
            UIInput::Of(GetEngine()).SetSelected(GetEngine(), selected, false);
        selectableBackup.Reset();
        if (Node* first = firstSelectedBackup.Get()) {
            if (auto* events = EUI::EventSystem::Current(GetEngine())) events->SetFirstSelected(first);
        }
        firstSelectedBackup.Reset();
    }
    // Reached without a current box too, so a pause or video left over from earlier is still
    // released.
    Unblock();
}

void UIControllerBase::Unblock() {
    // Resumes only what was running when the box opened; a level paused beforehand stays paused.
    // The flag is cleared only after the level is resumed, so with no initialized level it waits
    // for a later call.
    if (wasGameUnPausedWhenOpened) {
        auto* logic = Logic::LogicController::Instance();
        if (logic && logic->IsCurrentLevelInitialized()) {
            logic->UnPauseGame();
            wasGameUnPausedWhenOpened = false;
        }
    }
    if (IVideoScreen* video = VideoScreen(); video && video->IsVideoScreenVisible() && video->IsVideoPaused())
        video->ResumeVideo();
}

std::shared_ptr<Platform::Commons::IMessageBox> UIControllerBase::ShowMessageBox(
    const std::string& title, const std::string& body, const std::string& confirmText,
    const std::string& cancelText, MessageType type, Platform::Commons::MessageBoxHandler handler) {
    MessageBoxEventHandler onEvent;
    // An empty handler is not wrapped, because the wrapper itself would count as set and fail when
    // the event called the empty function inside.
    if (handler) {
        onEvent = [handler = std::move(handler)](MessageBox& box, MessageBoxEvent event, bool willClose) {
            handler(box, event, willClose);
        };
    }
    MessageBox* box = OpenMessageBox(title, body, confirmText, cancelText, type, std::move(onEvent));
    if (!box) return nullptr;
    // Shares the node's ownership: the pointer stays valid, and reads as closed once the box is gone.
    std::shared_ptr<Engine::Component> owner = box->shared_from_this();
    // The aliasing constructor shares the count of `owner` while pointing at the interface part of
    // the same object.
    return std::shared_ptr<Platform::Commons::IMessageBox>(owner,
                                                           static_cast<Platform::Commons::IMessageBox*>(box));
}

// --- waiting boxes and the spinner

WaitingBox* UIControllerBase::OpenWaitingMessageBox(const std::string& title, const std::string& content) {
    Node* node = MakeFromTemplate(GetEngine(), _waitingBoxPrefab, &GetNode());
    WaitingBox* box = node ? node->GetComponent<WaitingBox>() : nullptr;
    if (!box) {
        if (node) GetEngine().Destroy(node);
        Engine::Log::Error("UIControllerBase: no WaitingBox from the template '{0}'", _waitingBoxPrefab);
        return nullptr;
    }
    // The box is returned without going through ShowScreenInternal and is not stored as the
    // current message box, so it changes no selection and the message box queries do not see it.
    box->SetCaption(title);
    box->SetContent(content);
    return box;
}

BusyIndicator* UIControllerBase::ShowBusy(Node* parent) {
    // An indicator already known is reused, then one among the children, and only then is one made
    // from the prefab. `parent` therefore matters only when a new one is made; without it the
    // first screen found is used, or else this node.
    if (!busyIndicator) {
        if (auto* busy = FirstInChildren<BusyIndicator>(GetNode(), true)) {
            busyIndicator = busy->GetHandle<BusyIndicator>();
        } else if (!_busyIndicatorPrefab.empty()) {
            Node* under = parent;
            if (!under) {
                for (auto* screen : GetNode().GetComponentsInChildren<ScreenHandler>(false)) {
                    under = &screen->GetNode();
                    break;
                }
            }
            if (!under) under = &GetNode();
            if (Node* node = MakeFromTemplate(GetEngine(), _busyIndicatorPrefab, under)) {
                if (auto* busy = node->GetComponent<BusyIndicator>()) {
                    busy->SetUICamera(UICamera());
                    busyIndicator = busy->GetHandle<BusyIndicator>();
                } else {
                    // A prefab without the component is destroyed again, and the call ends in the
                    // warning below.
                    GetEngine().Destroy(node);
                }
            }
        }
    }
    if (BusyIndicator* busy = busyIndicator.Get()) {
        busy->Show();
        return busy;
    }
    Engine::Log::Warning("UIController: no BusyIndicator found and no prefab assigned...");
    return nullptr;
}

void UIControllerBase::HideBusy() {
    // Does nothing when no indicator was ever found or made.
    if (BusyIndicator* busy = busyIndicator.Get()) busy->Hide();
}

void UIControllerBase::CheckScreenModeChange() {
    // A change of the full-screen flag or of the size; the mode alone follows with the next one.
    if (!screenInfo.HasFullScreenChanged() && !screenInfo.HasResolutionChanged()) return;
    // The old record is copied and the new one stored before the event, so handlers receive both
    // and reading screenInfo gives the new state. Going from 1920 x 1080 to 1280 x 720 raises it
    // once; the next check finds no difference.
    ScreenModeInfo old = screenInfo;
    screenInfo = ScreenModeInfo::Create();
    if (!OnScreenModeChanged.Empty()) OnScreenModeChanged.Raise(old, screenInfo);
}

}  // namespace Brakk::Game::UI
