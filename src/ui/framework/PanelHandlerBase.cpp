/*
 * Carries a panel from creation through fades to destruction. Creation gathers handles to the
 * canvas, canvas group, background and caption; enabling subscribes to the input controller,
 * starting hides or shows the panel, and disabling drops the subscriptions and tweens. Unless
 * overridden, Show and Hide end in FadeIn and FadeOut, which use two tween ids per instance so
 * that a new fade cancels the opposite one. Input actions arrive through HandleUIStateInput, which
 * turns them into a cancel event or a step of the selection.
 */
#include "ui/framework/PanelHandlerBase.h"

#include "ui/framework/MessageBox.h"
#include "ui/framework/NodeSearch.h"
#include "ui/framework/PlatformProviders.h"
#include "ui/framework/UIControllerBase.h"

#include "localization/LocalizedComponents.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/EventSystem.h"

#include <fmt/format.h>

#include <atomic>

namespace Brakk::Game::UI {

using Engine::Node;
namespace EUI = Engine::UI;

// The atomic post-increment hands out 1 first and gives no two callers the same number, even from
// different threads.
std::int64_t NextInstanceNumber() {
    static std::atomic<std::int64_t> next{1};
    return next++;
}

std::string InstanceHex(std::int64_t number) {
    // The cast keeps the low 32 bits: 26 becomes "1A" and -1 becomes "FFFFFFFF".
    return fmt::format("{:X}", static_cast<std::uint32_t>(number));
}

PanelHandlerBase::PanelHandlerBase() : mInstanceNumber(NextInstanceNumber()) {}

// --- life cycle

void PanelHandlerBase::OnCreated() {
    // The suffix makes the ids unique, such as "FadeIn1A" for instance 26. With the bare names,
    // one panel's Kill would also hit the fades of other panels. The ids are complete only after
    // this step, so no fade may start before it.
    mFadeInTweenID += InstanceHex(mInstanceNumber);
    mFadeOutTweenID += InstanceHex(mInstanceNumber);

    Node& node = GetNode();
    // The search begins at the parent, so a canvas on the panel's own node is not mistaken for the
    // surrounding one.
    if (Node* parent = node.Parent()) {
        if (auto* canvas = parent->GetComponentInParent<EUI::Canvas>())
            parentCanvas = canvas->GetHandle<EUI::Canvas>();
    }
    // A panel below another canvas gets none of its own unless forced; _panelCanvas then keeps
    // whatever the reflected field holds, possibly nothing, and IsVisible falls back on the parent
    // canvas.
    if (forceOwnCanvas || !parentCanvas) {
        auto* canvas = node.GetComponent<EUI::Canvas>();
        if (!canvas) canvas = node.AddComponent<EUI::Canvas>();
        _panelCanvas = canvas->GetHandle<EUI::Canvas>();
        if (IsInteractable() && !node.GetComponent<EUI::CanvasRaycaster>()) {
            Engine::Log::Warning(
                "Panel '{0}': interactable flag set, but no raycaster attached. Consider adding a "
                "GraphicRaycaster in the editor ... ",
                node.Name());
            node.AddComponent<EUI::CanvasRaycaster>();
        }
    }

    if (auto* image = node.GetComponent<EUI::Image>()) {
        panelBackground = image->GetHandle<EUI::Image>();
        backgroundSpriteAtStart = image->GetSprite();
    }
    if (auto* group = node.GetComponent<EUI::CanvasGroup>()) {
        _panelCanvasGroup = group->GetHandle<EUI::CanvasGroup>();
        // Kept as the target of a fade-in that has listeners; see FadeIn.
        alphaAtLaunch = group->Alpha();
    } else {
        alphaAtLaunch = 1;
    }

    if (forceOwnCanvas && !_panelCanvas) {
        if (auto* canvas = node.GetComponent<EUI::Canvas>()) _panelCanvas = canvas->GetHandle<EUI::Canvas>();
    }
    // Without the caption flag even a configured caption is dropped. With it, a configured caption
    // wins, and otherwise the first text on an active node of the subtree is taken.
    if (!_hasCaption) {
        caption.Reset();
    } else if (!caption) {
        if (auto* text = FirstInChildren<EUI::Text>(node, false)) caption = text->GetHandle<EUI::Text>();
    }
    // Has to follow the background lookup above, because it works on panelBackground and compares
    // with backgroundSpriteAtStart.
    ApplyBackgroundSprite(false);
    isInitialStart = true;
}

// The order of precedence is a random sprite, then the provider's fixed background, then the
// sprite found at creation. The first and last apply only on enabling, so creation can set nothing
// but the fixed background. A provider with an explicit target draws its random sprite itself and
// is passed over here.
void PanelHandlerBase::ApplyBackgroundSprite(bool enabling) {
    EUI::Image* image = panelBackground.Get();
    auto* provider = GetNode().GetComponent<PanelSpriteProvider>();
    if (!image || !provider) return;
    if (enabling && provider->EnableRandomizer() && !provider->UsesExplicitiTarget()) {
        image->SetSprite(provider->RandomizedSprite());
    } else if (provider->Background()) {
        image->SetSprite(provider->Background());
    } else if (enabling && image->GetSprite() != backgroundSpriteAtStart) {
        image->SetSprite(backgroundSpriteAtStart);
    }
}

void PanelHandlerBase::OnEnabled() {
    _isFading = false;
    ApplyBackgroundSprite(true);
    SubscribeInput();
}

void PanelHandlerBase::SubscribeInput() {
    IUIInput* input = UIInput::Of(GetEngine()).Controller();
    if (!input) return;
    // Removing before adding keeps a single registration when this runs again, and leaves none if
    // the flag has been turned off meanwhile.
    input->OnInputDeviceChanged.Remove(this, &PanelHandlerBase::HandleDeviceChangedEvent);
    if (handleInputDeviceChanges) {
        input->OnInputDeviceChanged.Add(this, &PanelHandlerBase::HandleDeviceChangedEvent);
        // Reports the current device at once, so the panel need not wait for the first change to
        // match it.
        HandleInputDeviceChanged(input->CurrentDevice());
    }
    if (handleUIInputActions) {
        input->OnUIStateInput.Remove(this, &PanelHandlerBase::HandleUIStateInput);
        input->OnUIStateInput.Add(this, &PanelHandlerBase::HandleUIStateInput);
    }
}

// Both handlers are removed whatever the flags say now, since a flag may have changed after the
// subscription.
void PanelHandlerBase::UnsubscribeInput() {
    IUIInput* input = UIInput::Of(GetEngine()).Controller();
    if (!input) return;
    input->OnUIStateInput.Remove(this, &PanelHandlerBase::HandleUIStateInput);
    input->OnInputDeviceChanged.Remove(this, &PanelHandlerBase::HandleDeviceChangedEvent);
}

void PanelHandlerBase::OnStarted() {
    // hideAtStart counts only while the initial start lasts. If FirstInit has already ended it,
    // the panel is shown instead.
    if (isInitialStart && hideAtStart)
        Hide();
    else
        Show();
    // Cleared after the call above, so that even an override passing a duration gets an immediate
    // change on the first start.
    isInitialStart = false;
}

void PanelHandlerBase::OnDisabled() {
    UnsubscribeInput();
    auto& tweener = Engine::Tweener::Install(GetEngine());
    tweener.Kill(Engine::TweenId(mFadeInTweenID), false);
    tweener.Kill(Engine::TweenId(mFadeOutTweenID), true);
    _isFading = false;
}

// --- visibility

bool PanelHandlerBase::IsVisible() const {
    const Node& node = GetNode();
    // With its own canvas the panel needs that canvas enabled and every ancestor active. Without
    // one, only the node's own active flag and the parent canvas count, and a panel with no canvas
    // at all is invisible.
    if (EUI::Canvas* own = _panelCanvas.Get()) return own->Enabled() && node.ActiveInHierarchy();
    EUI::Canvas* parent = parentCanvas.Get();
    return node.ActiveSelf() && parent && parent->Enabled();
}

void PanelHandlerBase::SetIsVisible(bool visible) {
    // Asking for the present state returns here, so no fade starts and no completion event is
    // raised a second time.
    if (visible == IsVisible()) return;
    float d = fadeVisibility ? fadeDuration : 0;
    if (visible)
        Show(d);
    else
        Hide(d);
}

bool PanelHandlerBase::IsCaptionVisible() const {
    EUI::Text* text = caption.Get();
    return HasCaption() && text && text->GetNode().ActiveInHierarchy() && text->Enabled();
}

// Switches both the component and its node, because IsCaptionVisible requires both to be on.
void PanelHandlerBase::SetIsCaptionVisible(bool visible) {
    if (EUI::Text* text = caption.Get()) {
        text->SetEnabled(visible);
        text->GetNode().SetActive(visible);
    }
}

void PanelHandlerBase::SetCaption(std::string_view text) {
    if (EUI::Text* label = caption.Get()) Localization::SetLocalizedText(*label, std::string(text));
}

// Affects only the panel's own canvas; a panel drawn by its parent's canvas ignores the call.
void PanelHandlerBase::SetUICamera(Engine::Camera* camera) {
    if (EUI::Canvas* own = _panelCanvas.Get()) own->SetCamera(camera);
}

// Ends the initial start early: an OnStarted that runs afterwards shows the panel despite
// hideAtStart. Further calls do nothing.
void PanelHandlerBase::FirstInit() {
    if (!isInitialStart) return;
    GetNode().SetActive(true);
    isInitialStart = false;
}

void PanelHandlerBase::HideAndDestroy(float delay) {
    FadeOut(delay);
    // If the line above started a tween, FadeOut finds it running and returns, so this call does
    // not cut the fade short.
    Hide();
    Invoke(DestroyInternalMethodName, delay + 0.1f, [this] { DestroyInternal(); });
}

void PanelHandlerBase::DestroyInternal() {
    GetEngine().Destroy(&GetNode());
}

void PanelHandlerBase::FadeIn(float duration) {
    auto& tweener = Engine::Tweener::Install(GetEngine());
    // A running fade-out is cancelled first, as its completion would otherwise switch the panel
    // off again. A repeated call during a fade-in changes nothing.
    tweener.Kill(Engine::TweenId(mFadeOutTweenID), false);
    if (tweener.IsTweening(Engine::TweenId(mFadeInTweenID))) return;

    // Undoes what FadeOut leaves behind, a disabled canvas and an inactive node, before the alpha
    // starts to move.
    GetNode().SetActive(true);
    if (EUI::Canvas* own = _panelCanvas.Get()) own->SetEnabled(true);

    EUI::CanvasGroup* group = _panelCanvasGroup.Get();
    if (duration > 0 && !isInitialStart && group) {
        _isFading = true;
        group->SetAlpha(0);
        // Read once at the start. With a listener the fade ends at the alpha found at creation,
        // say 0.8, and without one at 1; a listener added during the fade is not called for it.
        bool listened = !OnFadeInComplete.Empty();
        Engine::Handle<PanelHandlerBase> self = GetHandle<PanelHandlerBase>();
        tweener.FadeTo(*group, listened ? alphaAtLaunch : 1.0f, duration)
            .SetId(Engine::TweenId(mFadeInTweenID))
            .SetUnscaledTime()
            .OnComplete([self, listened] {
                // The tween can outlive the panel, so the callback holds a handle and checks it
                // instead of capturing the raw pointer.
                PanelHandlerBase* panel = self.Get();
                if (!panel) return;
                // Raised before the flag is cleared, so listeners still see the panel as fading.
                if (listened) panel->OnFadeInComplete.Raise(*panel);
                panel->_isFading = false;
            });
        return;
    }
    if (!OnFadeInComplete.Empty()) OnFadeInComplete.Raise(*this);
    _isFading = false;
}

// Mirrors FadeIn: it cancels a running fade-in and ignores repeats. The tween runs only for a
// visible panel with a canvas group, a positive duration and the initial start over; every other
// case takes the immediate path at the end.
void PanelHandlerBase::FadeOut(float duration) {
    auto& tweener = Engine::Tweener::Install(GetEngine());
    tweener.Kill(Engine::TweenId(mFadeInTweenID), false);
    if (tweener.IsTweening(Engine::TweenId(mFadeOutTweenID))) return;

    EUI::CanvasGroup* group = _panelCanvasGroup.Get();
    if (!isInitialStart && IsVisible() && duration > 0 && group) {
        _isFading = true;
        Engine::Handle<PanelHandlerBase> self = GetHandle<PanelHandlerBase>();
        tweener.FadeTo(*group, 0.0f, duration)
            .SetId(Engine::TweenId(mFadeOutTweenID))
            .SetUnscaledTime()
            .OnComplete([self] {
                PanelHandlerBase* panel = self.Get();
                if (!panel) return;
                if (EUI::Canvas* own = panel->_panelCanvas.Get()) own->SetEnabled(false);
                // Listeners run here while the node is still active, whereas the immediate path
                // deactivates it before raising the event. Deactivation comes last because it can
                // lead to OnDisabled, which kills these tweens.
                panel->OnFadeOutComplete.Raise(*panel);
                panel->_isFading = false;
                panel->GetNode().SetActive(false);
            });
        return;
    }
    if (EUI::Canvas* own = _panelCanvas.Get()) own->SetEnabled(false);
    GetNode().SetActive(false);
    OnFadeOutComplete.Raise(*this);
    _isFading = false;
}

// --- events

void PanelHandlerBase::OnSubmit(EUI::UIEvent& evt) {
    if (isInitialStart) evt.used = true;
}

void PanelHandlerBase::OnCancel(EUI::UIEvent& evt) {
    if (isInitialStart) evt.used = true;
}

// Without a controller the handler is dropped and never called. The owner is set only after the
// box has opened, so code that runs during opening does not see it yet.
MessageBox* PanelHandlerBase::ShowMessageBox(const std::string& title, const std::string& content,
                                             const std::string& okButtonText,
                                             const std::string& cancelButtonText, MessageType msgBoxType,
                                             MessageBoxEventHandler msgBoxEventHandler) {
    UIControllerBase* controller = UIControllerBase::Instance();
    if (!controller) return nullptr;
    MessageBox* box = controller->OpenMessageBox(title, content, okButtonText, cancelButtonText, msgBoxType,
                                                 std::move(msgBoxEventHandler));
    if (box) box->SetOwner(this);
    return box;
}

WaitingBox* PanelHandlerBase::ShowWaitingMessageBox(const std::string& title, const std::string& content) {
    UIControllerBase* controller = UIControllerBase::Instance();
    if (!controller) return nullptr;
    WaitingBox* box = controller->OpenWaitingMessageBox(title, content);
    if (box) box->SetOwner(this);
    return box;
}

// Cancel goes through the virtual OnCancel with a fresh event, so overrides handle it like one
// from the event system. The flag is tested again for navigation because this public method can
// also be called without a subscription.
void PanelHandlerBase::HandleUIStateInput(InputAction act) {
    // A box over the panel answers the action alone.
    if ((act == InputAction::Cancel || act == InputAction::NavigateUI) &&
        UIControllerBase::IsMessageBoxInTheWayOf(this))
        return;
    if (act == InputAction::Cancel) {
        EUI::UIEvent evt;
        OnCancel(evt);
    } else if (act == InputAction::NavigateUI && handleUIInputActions) {
        Navigate();
    }
}

// Moves the selection one control up or down. A missing controller counts as a zero axis, and a
// zero axis clears the selection.
void PanelHandlerBase::Navigate() {
    Engine::Engine& engine = GetEngine();
    UIInput& input = UIInput::Of(engine);
    IUIInput* controller = input.Controller();
    float axis = controller ? controller->MovementAxis().y : 0;
    auto* events = EUI::EventSystem::Current(engine);
    Node* selected = events ? events->Selected() : nullptr;
    if (axis == 0) {
        input.SetSelected(engine, nullptr);
        return;
    }
    // With nothing usable selected, the step is spent on selecting the default control. If that is
    // missing or inactive, the selection stays as it is.
    if (!selected || !selected->ActiveInHierarchy()) {
        if (Node* first = DefaultSelected(); first && first->ActiveInHierarchy())
            input.SetSelected(engine, first);
    } else if (auto* selectable = selected->GetComponent<EUI::Selectable>()) {
        // Only the sign matters: 0.2 and 1.0 both move one control up.
        EUI::MoveDirection direction = axis > 0 ? EUI::MoveDirection::Up : EUI::MoveDirection::Down;
        EUI::Selectable* next = selectable->FindSelectable(direction);
        // Step on past controls that cannot take the selection; stop where the way repeats itself.
        for (int guard = 0; next && (!next->IsInteractable() || !next->IsActiveAndEnabled()) && guard < 64;
             ++guard)
            next = next->FindSelectable(direction);
        // Tested again because the loop can also end after 64 steps on a control that is still
        // unusable.
        if (next && next->IsInteractable() && next->IsActiveAndEnabled())
            input.SetSelected(engine, &next->GetNode());
    }
    // Read again, since the branches above may have moved the selection.
    Node* now = events ? events->Selected() : nullptr;
    Engine::Log::Info("NAVUI {0}", now ? now->Name() : std::string("none"));
}

}  // namespace Brakk::Game::UI
