#pragma once
// The base of every visible piece of the UI. A panel finds (or makes) the canvas that draws it, shows and
// hides itself with a fade of its canvas group on real time (so menus fade while the game stands still),
// hides itself at its first start unless told otherwise, keeps an optional caption and the control to
// select first, follows the input device and the UI-state actions of the input controller, and answers
// the submit and cancel events of the UI.
//
// During the initial start (from creation to the end of the first start) fades are immediate and submit
// and cancel events are swallowed.

#include "flow/input/UIInput.h"

#include "platform/NotificationUi.h"

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvents.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Brakk::Game::UI {

class MessageBox;
class WaitingBox;

using MessageType = Platform::Commons::MessageType;
using MessageBoxEvent = Platform::Commons::MessageBoxEvent;
// The result handler of a message box: the box, the event, whether the box closes with it.
using MessageBoxEventHandler = std::function<void(MessageBox& box, MessageBoxEvent event, bool willBeClosed)>;

// A number that tells components apart for the life of the process; it tags their tweens.
std::int64_t NextInstanceNumber();
// The number as "{0:X}" prints it: upper-case hexadecimal, negative numbers as 32-bit two's complement.
std::string InstanceHex(std::int64_t number);

class PanelHandlerBase : public Engine::Component,
                         public Engine::UI::SubmitHandler,
                         public Engine::UI::CancelHandler {
  public:
    static constexpr std::string_view DestroyInternalMethodName = "DestroyInternal";

    PanelHandlerBase();

    template <class F>
    static void Reflect(F& f) {
        f.Field("forceOwnCanvas", &PanelHandlerBase::forceOwnCanvas);
        f.Field("hideAtStart", &PanelHandlerBase::hideAtStart);
        f.Field("fadeVisibility", &PanelHandlerBase::fadeVisibility);
        f.Field("fadeDuration", &PanelHandlerBase::fadeDuration);
        f.Field("hasCaption", &PanelHandlerBase::_hasCaption);
        f.Field("caption", &PanelHandlerBase::caption);
        f.Field("handleInputDeviceChanges", &PanelHandlerBase::handleInputDeviceChanges);
        f.Field("handleUIInputActions", &PanelHandlerBase::handleUIInputActions);
        f.Field("isInteractable", &PanelHandlerBase::_isInteractable);
        f.Field("defaultSelected", &PanelHandlerBase::_defaultSelected);
        f.Field("panelCanvas", &PanelHandlerBase::_panelCanvas);
    }

    Engine::Event<PanelHandlerBase&> OnFadeInComplete;
    Engine::Event<PanelHandlerBase&> OnFadeOutComplete;

    // --- hooks for screens and panels
    virtual void OnChildSelectionChanged(Engine::UI::Selectable* /*newSelected*/,
                                         bool /*forceTheScrollRect*/) {}
    virtual void OnPointerEnteredChild(Engine::UI::Selectable* /*newHighLit*/) {}
    virtual void HandleInputDeviceChanged(InputDevice /*newDevice*/) {}

    virtual bool IsInteractable() const { return _isInteractable; }
    // The panel takes cancel and navigation from the input controller's UI actions itself.
    bool HandlesUIInputActions() const { return handleUIInputActions; }
    void SetInteractable(bool interactable) { _isInteractable = interactable; }
    Engine::Node* DefaultSelected() const { return _defaultSelected.Get(); }
    void SetDefaultSelected(Engine::Node* node) { _defaultSelected = node ? node->GetHandle() : nullptr; }
    Engine::UI::Canvas* PanelCanvas() const { return _panelCanvas.Get(); }
    Engine::UI::Canvas* ParentCanvas() const { return parentCanvas.Get(); }
    Engine::UI::CanvasGroup* PanelCanvasGroup() const { return _panelCanvasGroup.Get(); }
    Engine::UI::Image* PanelBackground() const { return panelBackground.Get(); }
    Engine::UI::Text* Caption() const { return caption.Get(); }
    float FadeDuration() const { return fadeDuration; }
    void SetFadeDuration(float seconds) { fadeDuration = seconds; }
    bool FadeVisibility() const { return fadeVisibility; }
    void SetFadeVisibility(bool fade) { fadeVisibility = fade; }
    bool HideAtStart() const { return hideAtStart; }
    bool IsInitialStart() const { return isInitialStart; }
    const std::string& FadeInTweenID() const { return mFadeInTweenID; }
    const std::string& FadeOutTweenID() const { return mFadeOutTweenID; }
    std::int64_t InstanceNumber() const { return mInstanceNumber; }

    virtual bool IsVisible() const;
    virtual void SetIsVisible(bool visible);
    virtual bool IsFading() const { return _isFading; }
    virtual bool HasCaption() const { return _hasCaption; }
    virtual bool IsCaptionVisible() const;
    virtual void SetIsCaptionVisible(bool visible);
    virtual void FirstInit();
    virtual void Show() { Show(0); }
    virtual void Show(float thisFadeDuration) { FadeIn(thisFadeDuration); }
    virtual void Hide() { Hide(0); }
    virtual void Hide(float thisFadeDuration) { FadeOut(thisFadeDuration); }
    // Fades out over `delay`, hides, and destroys the panel's node `delay` + 0.1 s of game time later.
    virtual void HideAndDestroy(float delay);
    virtual void FadeIn(float duration);
    virtual void FadeOut(float duration);
    virtual void SetHideAtStart(bool flag) { hideAtStart = flag; }
    virtual void SetCaption(std::string_view text);
    virtual void SetUICamera(Engine::Camera* camera);
    void OnSubmit(Engine::UI::UIEvent& evt) override;
    void OnCancel(Engine::UI::UIEvent& evt) override;
    // Open a box through the UI controller, owned by this panel; none without a controller.
    virtual MessageBox* ShowMessageBox(const std::string& title, const std::string& content,
                                       const std::string& okButtonText, const std::string& cancelButtonText,
                                       MessageType msgBoxType, MessageBoxEventHandler msgBoxEventHandler);
    virtual WaitingBox* ShowWaitingMessageBox(const std::string& title, const std::string& content);
    virtual void HandleUIStateInput(InputAction act);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnDestroyed() override {}

    // The panel's caption may be found among the children when it is created.
    void MarkCaptioned() { _hasCaption = true; }
    virtual void DestroyInternal();
    // The background sprite a panel sprite provider on the node asks for, if any.
    void ApplyBackgroundSprite(bool enabling);

    bool forceOwnCanvas = false;
    bool hideAtStart = true;
    bool fadeVisibility = false;
    float fadeDuration = 0.1f;
    bool _hasCaption = false;
    Engine::Handle<Engine::UI::Text> caption;
    bool handleInputDeviceChanges = false;
    bool handleUIInputActions = false;
    bool _isInteractable = false;
    Engine::Handle<Engine::Node> _defaultSelected;
    Engine::Handle<Engine::UI::Canvas> _panelCanvas;
    Engine::Handle<Engine::UI::Canvas> parentCanvas;
    Engine::Handle<Engine::UI::Image> panelBackground;
    std::shared_ptr<Engine::Sprite> backgroundSpriteAtStart;
    bool isInitialStart = true;
    Engine::Handle<Engine::UI::CanvasGroup> _panelCanvasGroup;
    float alphaAtLaunch = 1;
    bool _isFading = false;

  private:
    void SubscribeInput();
    void UnsubscribeInput();
    void HandleDeviceChangedEvent(InputDevice device) { HandleInputDeviceChanged(device); }
    void Navigate();

    std::int64_t mInstanceNumber;
    std::string mFadeOutTweenID = "FadeOut";
    std::string mFadeInTweenID = "FadeIn";
};

}  // namespace Brakk::Game::UI
