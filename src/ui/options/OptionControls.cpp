/*
 * Runs the options' cycle buttons for the HUD size and the language, and the component that
 * switches the language on an input action. A step changes the held preset or the language
 * manager's loaded language and then redraws the label. The loaded language is state shared by all
 * three: the buttons listen for its change and relabel themselves, so a switch made elsewhere
 * shows up too. The cycler also fades a short-lived overlay in and out when a language is set
 * through SetLanguage.
 */
#include "ui/options/OptionControls.h"

#include "ui/framework/UIScaling.h"

#include "localization/LanguageManager.h"
#include "localization/LocalizedComponents.h"
#include "localization/LocalizedText.h"

#include "engine/assets/SceneFile.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

#include <algorithm>

#include <fmt/format.h>

namespace Brakk::Game::UI {

namespace EUI = Engine::UI;
using Localization::LanguageManager;

namespace {

// The cycle buttons step with left and right; their arrow buttons step under the mouse and touch.
template <class T>
void HookArrows(T& self, EUI::Button* backward, EUI::Button* forward) {
    if (forward) forward->Clicked.Add(&self, 0, [&self](EUI::Button&) { self.StepForward(true); });
    if (backward) backward->Clicked.Add(&self, 1, [&self](EUI::Button&) { self.StepBackward(true); });
}

}  // namespace

// --- HUDPresetButtonHandler

void HUDPresetButtonHandler::OnStarted() {
    CycleButtonBase::OnStarted();
    HookArrows(*this, backwardButton.Get(), forwardButton.Get());
    Refresh();
}

void HUDPresetButtonHandler::OnEnabled() {
    if (LanguageManager::HasInstance()) {
        auto& changed = LanguageManager::Instance()->OnChangeLanguage;
        // Removing first leaves one subscription however often the control is enabled; a second
        // would redraw the label twice for one language change.
        changed.Remove(this, 0);
        changed.Add(this, 0, [this](LanguageManager&) { Refresh(); });
    }
    Refresh(_currentPreset);
}

void HUDPresetButtonHandler::OnDisabled() {
    if (LanguageManager::HasInstance()) LanguageManager::Instance()->OnChangeLanguage.Remove(this, 0);
}

void HUDPresetButtonHandler::SetCurrentPreset(HUDPreset preset) {
    if (preset == _currentPreset) return;
    Refresh(preset);
}

void HUDPresetButtonHandler::Refresh(HUDPreset preset) {
    _currentPreset = preset;
    std::string text(HUDPresetName(preset));
    if (LanguageManager::HasInstance()) {
        // The key is the base with the preset's name joined on: a preset named Large would be
        // looked up as UI|SetupPanel|HUDSizeLarge. Where the table has no text, or an empty one,
        // the bare name stays on the label.
        std::string key = fmt::format("{0}{1}", LocKeyBase, HUDPresetName(preset));
        if (auto value = LanguageManager::Instance()->GetTextValue(key); value && !value->empty())
            text = *value;
    }
    EUI::Text* text_ = label.Get();
    if (!text_) {
        SetLabelText(text);
        return;
    }
    Localization::SetLocalizedText(*text_, text);
}

void HUDPresetButtonHandler::StepForward(bool doEffect) {
    // The preset moves before the base step runs, so a listener reached from there reads the new
    // value; the pause options take it from CurrentPreset in their change handler.
    Refresh(UIScaling::GetNextHUDPreset(_currentPreset));
    CycleButtonBase::StepForward(doEffect);
}

void HUDPresetButtonHandler::StepBackward(bool doEffect) {
    Refresh(UIScaling::GetPreviousHUDPreset(_currentPreset));
    CycleButtonBase::StepBackward(doEffect);
}

// --- LanguageButtonHandler

void LanguageButtonHandler::OnStarted() {
    CycleButtonBase::OnStarted();
    HookArrows(*this, backwardButton.Get(), forwardButton.Get());
    if (LanguageManager::HasInstance()) {
        LanguageManager* manager = LanguageManager::Instance();
        manager->OnChangeLanguage.Remove(this, &LanguageButtonHandler::HandleLanguageChanged);
        manager->OnChangeLanguage.Add(this, &LanguageButtonHandler::HandleLanguageChanged);
        // The list keeps the manager's order and drops the hidden codes: en, hi, de with hi hidden
        // gives en, de. It stays empty without supported languages, and the steps then leave the
        // loaded language as it is.
        langCodes.clear();
        if (const auto* cultures = manager->GetSupportedLanguages()) {
            for (const auto& culture : *cultures) {
                if (std::find(hiddenLanguages.begin(), hiddenLanguages.end(), culture.languageCode) ==
                    hiddenLanguages.end())
                    langCodes.push_back(culture.languageCode);
            }
        }
    }
    Refresh();
}

void LanguageButtonHandler::OnEnabled() {
    Refresh();
}

void LanguageButtonHandler::OnDisabled() {
    if (LanguageManager::HasInstance())
        LanguageManager::Instance()->OnChangeLanguage.Remove(this,
                                                             &LanguageButtonHandler::HandleLanguageChanged);
}

void LanguageButtonHandler::Refresh() {
    if (!LanguageManager::HasInstance()) {
        // No manager means nothing to step through, so the control is locked. With a manager but
        // no loaded culture the old label stays.
        if (auto* selectable = GetNode().GetComponent<EUI::Selectable>()) selectable->SetInteractable(false);
        return;
    }
    LanguageManager* manager = LanguageManager::Instance();
    const auto* culture = manager->CurrentlyLoadedCulture();
    if (!culture) return;
    // The name goes in as the language tables' texts do: shaped for display when it is Arabic.
    std::string name = displayNativeLanguageName ? culture->nativeName : culture->englishName;
    if (displayNativeLanguageName && manager->ShouldApplyArabicLigatures())
        name = Localization::StringExtensions::ApplyArabicLigaturesAndReverse(name);
    if (EUI::Text* text = label.Get()) {
        Localization::SetLocalizedText(*text, name);
    } else {
        SetLabelText(name);
    }
}

// Wraps at both ends and changes nothing itself. With en, de, fr and fr loaded, forward finds
// index 2, 2 + 1 reaches the size and the answer is en; with en loaded, backward gives fr. A
// loaded language outside the list, such as a hidden one, leads to the first entry going forward
// and to the last going back.
std::string LanguageButtonHandler::GetNextLanguageCode(bool reverse) const {
    if (!LanguageManager::HasInstance()) return LanguageManager::DefaultLanguage;
    const auto* culture = LanguageManager::Instance()->CurrentlyLoadedCulture();
    if (langCodes.empty()) return culture ? culture->languageCode : LanguageManager::DefaultLanguage;
    auto found =
        culture ? std::find(langCodes.begin(), langCodes.end(), culture->languageCode) : langCodes.end();
    if (found == langCodes.end()) return reverse ? langCodes.back() : langCodes.front();
    auto index = static_cast<std::size_t>(found - langCodes.begin());
    if (reverse) return index == 0 ? langCodes.back() : langCodes[index - 1];
    return index + 1 >= langCodes.size() ? langCodes.front() : langCodes[index + 1];
}

void LanguageButtonHandler::StepForward(bool doEffect) {
    // The base step comes first here, so a listener it reaches still finds the old language
    // loaded. The options panel gets the new one by comparing language codes when it closes.
    CycleButtonBase::StepForward(doEffect);
    if (LanguageManager::HasInstance() && !langCodes.empty())
        LanguageManager::Instance()->ChangeLanguage(GetNextLanguageCode(false));
    SetLabelSelected();
    Refresh();
}

void LanguageButtonHandler::StepBackward(bool doEffect) {
    CycleButtonBase::StepBackward(doEffect);
    if (LanguageManager::HasInstance() && !langCodes.empty())
        LanguageManager::Instance()->ChangeLanguage(GetNextLanguageCode(true));
    SetLabelSelected();
    Refresh();
}

void LanguageButtonHandler::SetLabelSelected() {
    // Puts the selection on the control's own node, so it stays there after a step made with an
    // arrow button.
    UIInput::Of(GetEngine()).SetSelected(GetEngine(), &GetNode(), false);
}

void LanguageButtonHandler::HandleLanguageChanged(LanguageManager& manager) {
    Refresh();
    const auto* culture = manager.CurrentlyLoadedCulture();
    Engine::Log::Info("LanguageManager: language changed to '{0}'", culture ? culture->languageCode : "");
}

// --- LanguageCycler

void LanguageCycler::OnCreated() {
    static std::int64_t next = 1;
    fadeId = next++;
}

void LanguageCycler::OnEnabled() {
    // The stored pointer may outlive the input it was taken from, so it is followed only while it
    // still equals the current one. After a change of input the old pointer is just dropped.
    if (mSubscribedInput && mSubscribedInput == UIInput::Current())
        mSubscribedInput->OnUIStateInput.Remove(this, &LanguageCycler::HandleUIStateInput);
    mSubscribedInput = UIInput::Current();
    if (mSubscribedInput && mSubscribedInput == UIInput::Current())
        mSubscribedInput->OnUIStateInput.Add(this, &LanguageCycler::HandleUIStateInput);
}

void LanguageCycler::OnDisabled() {
    if (mSubscribedInput && mSubscribedInput == UIInput::Current())
        mSubscribedInput->OnUIStateInput.Remove(this, &LanguageCycler::HandleUIStateInput);
    mSubscribedInput = nullptr;
}

void LanguageCycler::OnStarted() {
    if (!startLanguage.empty()) SetLanguage(startLanguage);
}

void LanguageCycler::SetLanguage(std::string_view code) {
    if (!LanguageManager::HasInstance()) return;
    LanguageManager* manager = LanguageManager::Instance();
    if (!manager->IsCultureSupported(code)) return;
    manager->ChangeLanguage(code);
    const auto* culture = manager->CurrentlyLoadedCulture();
    Engine::Log::Info("LanguageManager: language changed to {0}", culture ? culture->languageCode : "");
    if (!overlayPrefab.empty()) ShowLanguageCodeOverlay(*manager);
}

void LanguageCycler::HandleUIStateInput(InputAction action) {
    if (!Enabled() || !GetNode().ActiveInHierarchy() || action != cycleLanguageAction) return;
    if (!LanguageManager::HasInstance()) return;
    LanguageManager* manager = LanguageManager::Instance();
    // A configured list wins over the manager's, which is taken whole, without leaving out hidden
    // languages.
    std::vector<std::string> codes = languageCodes;
    if (codes.empty()) {
        if (const auto* cultures = manager->GetSupportedLanguages()) {
            for (const auto& culture : *cultures) codes.push_back(culture.languageCode);
        }
    }
    if (codes.empty()) return;
    const auto* culture = manager->CurrentlyLoadedCulture();
    auto found = culture ? std::find(codes.begin(), codes.end(), culture->languageCode) : codes.end();
    // A loaded language missing from the list starts the cycle at entry 0. With en, de and de
    // loaded, 1 + 1 = 2 reaches the size and wraps to en.
    std::size_t next = found == codes.end() ? 0 : static_cast<std::size_t>(found - codes.begin()) + 1;
    if (next >= codes.size()) next = 0;
    manager->ChangeLanguage(codes[next]);
}

void LanguageCycler::ShowLanguageCodeOverlay(LanguageManager& manager) {
    // Ends a fade still running from an earlier switch: two would fight over the alpha, and the
    // older one would destroy the overlay while the new name is showing.
    StopAllRoutines();
    if (!currentOverlay) {
        EUI::Canvas* root = nullptr;
        for (auto* canvas : GetEngine().FindAll<EUI::Canvas>()) {
            if (canvas->IsRootCanvas()) {
                root = canvas;
                break;
            }
        }
        Engine::Node* parent = root ? &root->GetNode() : nullptr;
        Engine::Node* node = Engine::InstantiateTemplate(GetEngine(), overlayPrefab, parent);
        if (!node) return;
        if (auto* rect = node->GetComponent<EUI::UIRect>()) rect->SetPosition({0, 0});
        if (auto* text = node->GetComponentInChildren<EUI::Text>(true))
            currentOverlay = text->GetHandle<EUI::Text>();
        if (!currentOverlay) return;
    }
    EUI::Text* text = currentOverlay.Get();
    const auto* culture = manager.CurrentlyLoadedCulture();
    text->SetText(fmt::format("Language '{0}' ", culture ? culture->englishName : ""));
    // Capturing the handle instead of the pointer turns the alpha writes into no-ops once the text
    // is gone.
    Engine::Handle<EUI::Text> overlay = currentOverlay;
    auto setAlpha = [overlay](float alpha) {
        if (EUI::Text* t = overlay.Get()) {
            Engine::Color color = t->GetColor();
            color.a = alpha;
            t->SetColor(color);
        }
    };
    setAlpha(0);
    // The lambda takes its data as parameters because the coroutine frame keeps those; captures
    // would sit in the temporary closure, which is gone once this statement ends, long before the
    // fade does.
    StartRoutine([](LanguageCycler& self, auto setAlpha) -> Engine::Routine {
        const Engine::Time& time = self.GetEngine().GetTime();
        // Unscaled time keeps the fade running while game time is slowed or stopped. At 0.04 s a
        // frame the alphas are 0, 0.4 and 0.8; t = 0.12 ends the loop, so the full 1 is set after
        // it.
        for (float t = 0; t < OverlayFadeSeconds; t += time.UnscaledDelta()) {
            setAlpha(t / OverlayFadeSeconds);
            co_await Engine::NextFrame();
        }
        setAlpha(1);
        co_await Engine::WaitRealSeconds(OverlayHoldSeconds);
        for (float t = 0; t < OverlayFadeSeconds; t += time.UnscaledDelta()) {
            setAlpha(1 - t / OverlayFadeSeconds);
            co_await Engine::NextFrame();
        }
        if (EUI::Text* text = self.currentOverlay.Get()) {
            // The overlay's own object goes: the template's root.
            Engine::Node* node = &text->GetNode();
            while (node->Parent() && !node->Parent()->GetComponent<EUI::Canvas>()) node = node->Parent();
            self.GetEngine().Destroy(node);
        }
        self.currentOverlay.Reset();
    }(*this, setAlpha));
}

}  // namespace Brakk::Game::UI
