#pragma once
// Panels built on the panel base: a full screen that the UI controller shows and hides, a sub-panel of a
// menu screen, and the bar of a submit and a cancel button that many screens carry.

#include "ui/framework/PanelHandlerBase.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/ui/Button.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace Brakk::Game::UI {

// A full-screen panel. A blocking screen pauses a running level while it is open (the level logic
// decides); one that is never destroyed after hiding is kept by the UI controller for next time.
class ScreenHandler : public PanelHandlerBase, public Engine::ClipEventReceiver {
  public:
    static constexpr std::string_view FadeAnimEventName = "HandleFadeAnimEvent";

    template <class F>
    static void Reflect(F& f) {
        PanelHandlerBase::Reflect(f);
        f.Field("isBlocking", &ScreenHandler::_isBlocking);
        f.Field("neverDestroyAfterHide", &ScreenHandler::_neverDestroyAfterHide);
    }

    // Raised by HandleFadeAnimEvent, with the screen and the clip event.
    Engine::Event<ScreenHandler&, const Engine::ClipEvent&> OnAnimationEvent;

    virtual bool IsBlocking() const { return _isBlocking; }
    void SetIsBlocking(bool blocking) { _isBlocking = blocking; }
    bool NeverDestroyAfterHide() const { return _neverDestroyAfterHide; }
    void SetNeverDestroyAfterHide(bool never) { _neverDestroyAfterHide = never; }

    // Called by the animation events of the screen's content.
    void HandleFadeAnimEvent(const Engine::ClipEvent& evt);
    bool OnClipEvent(const Engine::ClipEventCall& call) override;

  protected:
    bool _isBlocking = true;
    bool _neverDestroyAfterHide = false;
};

// The buttons a submit and cancel bar shows.
enum class NavPanelStyle : int { Empty = 0, SubmitCancel = 1, Submit = 2, Cancel = 3 };

// A sub-panel of a menu screen: the panel that cancelling returns to, the bar style to show with it,
// whether it opens over the current panel, and objects that come and go with it.
class SubMenuPanel : public PanelHandlerBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        PanelHandlerBase::Reflect(f);
        f.Field("parentPanel", &SubMenuPanel::parentPanel);
        f.Field("navPanelStyle", &SubMenuPanel::navPanelStyle);
        f.Field("isPopup", &SubMenuPanel::isPopup);
        f.Field("toHideWithPanel", &SubMenuPanel::toHideWithPanel);
    }

    PanelHandlerBase* ParentPanel() const { return parentPanel.Get(); }
    void SetParentPanel(PanelHandlerBase* panel) {
        parentPanel = panel ? panel->GetHandle<PanelHandlerBase>() : nullptr;
    }
    NavPanelStyle GetNavPanelStyle() const { return navPanelStyle; }
    void SetNavPanelStyle(NavPanelStyle style) { navPanelStyle = style; }
    bool IsPopup() const { return isPopup; }
    void SetIsPopup(bool popup) { isPopup = popup; }
    std::vector<Engine::Handle<Engine::Node>>& ToHideWithPanel() { return toHideWithPanel; }

    using PanelHandlerBase::Hide;
    using PanelHandlerBase::Show;
    void Show() override;
    void Hide() override;

  protected:
    void OnEnabled() override;

    Engine::Handle<PanelHandlerBase> parentPanel;
    NavPanelStyle navPanelStyle = NavPanelStyle::Empty;
    bool isPopup = false;
    std::vector<Engine::Handle<Engine::Node>> toHideWithPanel;
};

// The bar of a submit button (its first child) and a cancel button (its second). It turns the UI-state
// submit and cancel actions, and clicks on its buttons under mouse or touch, into submit and cancel
// events on the panel it belongs to. Under mouse or touch it leaves its submit button out.
class SubmitCancelPanel : public PanelHandlerBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        PanelHandlerBase::Reflect(f);
        f.Field("style", &SubmitCancelPanel::style);
        f.Field("pointerModeHidesSubmit", &SubmitCancelPanel::pointerModeHidesSubmit);
    }

    Engine::Node* SubmitNode() const { return _submitNode.Get(); }
    Engine::Node* CancelNode() const { return _cancelNode.Get(); }
    PanelHandlerBase* ReceiverPanel() const { return receiverPanel.Get(); }
    NavPanelStyle Style() const { return style; }
    bool PointerModeHidesSubmit() const { return pointerModeHidesSubmit; }
    void SetPointerModeHidesSubmit(bool hides) { pointerModeHidesSubmit = hides; }

    void SetComboStyle(NavPanelStyle newStyle);
    void HandleInputDeviceChanged(InputDevice newDevice) override;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

  private:
    void ConfigureChildNodes();
    // An action of the input controller, and one of the bar's buttons clicked.
    void HandleBarAction(InputAction act);
    void SendBarAction(InputAction act);

    NavPanelStyle style = NavPanelStyle::SubmitCancel;
    bool pointerModeHidesSubmit = true;
    Engine::Handle<Engine::Node> _submitNode;
    Engine::Handle<Engine::Node> _cancelNode;
    Engine::Handle<PanelHandlerBase> receiverPanel;
};

}  // namespace Brakk::Game::UI

namespace Brakk::Engine {

template <>
struct EnumNames<Game::UI::NavPanelStyle> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using S = Game::UI::NavPanelStyle;
        return std::to_array<std::pair<std::string_view, S>>({{"empty", S::Empty},
                                                              {"submitCancel", S::SubmitCancel},
                                                              {"submit", S::Submit},
                                                              {"cancel", S::Cancel}});
    }
};

}  // namespace Brakk::Engine
