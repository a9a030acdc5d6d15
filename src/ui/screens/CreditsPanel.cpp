/*
 * Shows the credits as one rich text that fades in, scrolls through a view, holds, fades out and
 * can then close the screen around it. The text comes from a content file or else from the
 * language tables, and is set again when the language changes. Show resets the view and starts a
 * routine that drives position and opacity frame by frame; disabling the panel stops it. The
 * routine and the input handler share mScrolling and mTimeScale, through which Submit changes the
 * speed of a run.
 */
#include "ui/screens/CreditsPanel.h"

#include "localization/LanguageManager.h"
#include "localization/LocalizedComponents.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace Brakk::Game::UI {

namespace EUI = Engine::UI;
using Localization::LanguageManager;

namespace {

// Clamps each channel to 0..1 and rounds it to a byte, so (1, 0.5, 0) gives #FF8000. Alpha is
// dropped.
std::string HexColor(Engine::Color color) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return fmt::format("#{0:02X}{1:02X}{2:02X}", byte(color.r), byte(color.g), byte(color.b));
}

}  // namespace

void CreditsPanel::OnCreated() {
    SubMenuPanel::OnCreated();
    // A credits file in the content folder wins over the language tables.
    if (auto path = GetEngine().GetPaths().Content(fmt::format("ui/{0}.txt", CreditsAssetName))) {
        std::ifstream in(*path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        creditsText = text.str();
        // A file that is empty or can't be read leaves this false, so the language tables are
        // tried next.
        mFromResource = !creditsText.empty();
    }
    if (!mFromResource && LanguageManager::HasInstance()) {
        auto* manager = LanguageManager::Instance();
        if (manager->HasKey(CreditsTextLocalizedKey))
            creditsText = manager->GetTextValue(CreditsTextLocalizedKey).value_or("");
    }
    auto views = GetNode().GetComponentsInChildren<EUI::ScrollView>(true);
    if (!views.empty()) {
        EUI::ScrollView* view = views.front();
        scrollRect = view->GetHandle<EUI::ScrollView>();
        if (EUI::UIRect* viewport = view->Viewport()) {
            auto groups = viewport->GetNode().GetComponentsInChildren<EUI::CanvasGroup>(true);
            if (!groups.empty()) vpCanvasGroup = groups.front()->GetHandle<EUI::CanvasGroup>();
        }
        if (EUI::UIRect* content = view->Content()) {
            EUI::Text* text = content->GetNode().GetComponent<EUI::Text>();
            // The text has to sit on the content's own node, because FitContentToText sizes the
            // content only in that case.
            if (!text) text = content->GetNode().AddComponent<EUI::Text>();
            mText = text->GetHandle<EUI::Text>();
        }
    }
    ApplyText();
}

void CreditsPanel::ApplyText() {
    EUI::Text* text = mText.Get();
    // With no text to show, the component keeps what it already displays.
    if (!text || creditsText.empty()) return;
    text->SetRichText(true);
    Localization::SetLocalizedText(
        *text, fmt::format("<color={0}>{1}</color>", HexColor(defaultTextColor), creditsText));
}

void CreditsPanel::HandleLanguageChanged() {
    // Text from the file is the same in every language. A language without the key keeps the
    // previous text.
    if (mFromResource || !LanguageManager::HasInstance()) return;
    auto* manager = LanguageManager::Instance();
    if (!manager->HasKey(CreditsTextLocalizedKey)) return;
    creditsText = manager->GetTextValue(CreditsTextLocalizedKey).value_or("");
    ApplyText();
}

void CreditsPanel::OnEnabled() {
    SubMenuPanel::OnEnabled();
    // Removing first keeps a repeated enable from adding the handler twice, which would make one
    // Submit switch the speed up and straight back. The stored pointer is used only while it is
    // still the current input, since the old one may be gone.
    if (mSubscribedInput && mSubscribedInput == UIInput::Current())
        mSubscribedInput->OnUIStateInput.Remove(this, &CreditsPanel::HandleUIInputAction);
    mSubscribedInput = UIInput::Current();
    if (mSubscribedInput && mSubscribedInput == UIInput::Current())
        mSubscribedInput->OnUIStateInput.Add(this, &CreditsPanel::HandleUIInputAction);
    if (LanguageManager::HasInstance()) {
        auto& changed = LanguageManager::Instance()->OnChangeLanguage;
        changed.Remove(this, 0);
        // The lambda holds this panel's address, so OnDisabled has to remove it under the same
        // key.
        changed.Add(this, 0, [this](LanguageManager&) { HandleLanguageChanged(); });
        // Catches up with a language change that happened while the panel was disabled.
        HandleLanguageChanged();
    }
}

void CreditsPanel::OnDisabled() {
    SubMenuPanel::OnDisabled();
    if (mSubscribedInput && mSubscribedInput == UIInput::Current())
        mSubscribedInput->OnUIStateInput.Remove(this, &CreditsPanel::HandleUIInputAction);
    mSubscribedInput = nullptr;
    if (LanguageManager::HasInstance()) LanguageManager::Instance()->OnChangeLanguage.Remove(this, 0);
    // The run ends where it would have ended, without closing anything.
    StopRoutine(mRun);
    mScrolling = false;
    mTimeScale = 1;
    // Position 0 is where a full scroll ends.
    if (EUI::ScrollView* view = scrollRect.Get()) view->SetVerticalNormalizedPosition(0);
    if (EUI::CanvasGroup* group = vpCanvasGroup.Get()) group->SetAlpha(0);
}

void CreditsPanel::FitContentToText() {
    EUI::ScrollView* view = scrollRect.Get();
    EUI::Text* text = mText.Get();
    EUI::UIRect* content = view ? view->Content() : nullptr;
    if (!content || !text || &text->GetNode() != &content->GetNode()) return;
    // The content is as tall as its text at the content's width.
    float width = content->LocalRect().width;
    // Without a width there is nothing to wrap the text against, so the content keeps its old
    // size.
    if (width <= 0) return;
    if (auto size = text->PreferredSize(width, 100)) content->SetSize({content->Size().x, size->y});
}

void CreditsPanel::ResetRun() {
    // The old run must stop first, or two routines would move the same view.
    StopRoutine(mRun);
    mScrolling = false;
    mTimeScale = 1;
    if (EUI::CanvasGroup* group = vpCanvasGroup.Get()) group->SetAlpha(0);
    if (EUI::ScrollView* view = scrollRect.Get()) view->SetVerticalNormalizedPosition(StartPosition);
}

void CreditsPanel::Show() {
    SubMenuPanel::Show();
    ResetRun();
    // On an inactive node no run starts, and the text stays transparent at the start position
    // until Show is called again.
    if (GetNode().ActiveInHierarchy())
        mRun = StartRoutine(StartCreditsScrollAfterDelay(delayUntilScrollStarts));
}

float CreditsPanel::ScrollDuration() const {
    float height = 0;
    if (EUI::ScrollView* view = scrollRect.Get()) {
        // The content's anchors meet vertically, so its size is its height.
        if (EUI::UIRect* content = view->Content()) height = content->Size().y;
    }
    // A height of 1200 at speed 60 takes 20 seconds. The floor of 1 avoids a division by zero, and
    // a missing view gives 0, which skips the scroll.
    return height / std::max(scrollSpeed, 1.0f);
}

Engine::Routine CreditsPanel::StartCreditsScrollAfterDelay(float delay) {
    if (delay > 0) co_await Engine::WaitRealSeconds(delay);
    const Engine::Time& time = GetEngine().GetTime();
    // The text is laid out by now: the content takes its height.
    co_await Engine::NextFrame();
    FitContentToText();
    // Measured once, after the fit. A language change during the run replaces the text but not
    // this duration.
    const float duration = ScrollDuration();
    // Fade in and scroll at the same time: the text shows as it starts to move.
    float fade = 0;
    float scrolled = 0;
    float hold = 0;
    float fadeOut = 0;
    mScrolling = true;
    for (;;) {
        co_await Engine::NextFrame();
        // Unscaled time keeps the credits moving while game time is slowed or stopped.
        float dt = time.UnscaledDelta();
        fade = std::min(fade + dt, FadeInSeconds);
        // The handles are resolved again after each wait, because their objects can go away
        // between frames.
        EUI::CanvasGroup* group = vpCanvasGroup.Get();
        // The speed-up applies to the scroll, the hold and the fade-out, but the fade-in keeps
        // real time.
        float step = dt * mTimeScale;
        if (scrolled < duration) {
            scrolled = std::min(scrolled + step, duration);
            if (group) group->SetAlpha(fade / FadeInSeconds);
        } else if (hold < hideDelay) {
            hold += step;
            if (group) group->SetAlpha(fade / FadeInSeconds);
        } else if (fadeOut < hideDelay) {
            fadeOut = std::min(fadeOut + step, hideDelay);
            if (group) group->SetAlpha(1 - fadeOut / hideDelay);
        }
        if (EUI::ScrollView* view = scrollRect.Get()) {
            // A zero duration counts as finished, which avoids dividing by zero. At a quarter of
            // the scroll, t is 0.25 and the view is at three quarters of StartPosition.
            float t = duration > 0 ? scrolled / duration : 1;
            view->SetVerticalNormalizedPosition(StartPosition * (1 - t));
        }
        if (scrolled >= duration && hold >= hideDelay && (hideDelay <= 0 || fadeOut >= hideDelay)) break;
    }
    // Cleared before the closing wait, so that Submit no longer changes the speed.
    mScrolling = false;
    mTimeScale = 1;
    if (closePanelAfterFinish && GetNode().ActiveInHierarchy() && Enabled()) {
        co_await Engine::WaitRealSeconds(CloseDelaySeconds);
        EUI::UIEvent evt;
        // The search begins at the parent and stops at the nearest screen, which closes through
        // its own cancel handling.
        for (Engine::Node* at = GetNode().Parent(); at; at = at->Parent()) {
            if (auto* screen = at->GetComponent<ScreenHandler>()) {
                screen->OnCancel(evt);
                break;
            }
        }
    }
}

void CreditsPanel::HandleUIInputAction(InputAction action) {
    if (action != InputAction::Submit || !mScrolling) return;
    // Each Submit switches between normal and raised speed; presses before the scroll starts or
    // after it ends are ignored.
    mTimeScale = mTimeScale > 1 ? 1 : scrollSpeedUp;
}

}  // namespace Brakk::Game::UI
