/*
 * Resolves screen texts through the language manager and falls back to the caller's text, then
 * writes them to elements and sizes progress bars. Setting by key goes through the lookup and ends
 * in the same setter as a ready-made text.
 */
#include "ui/screens/ScreenTexts.h"

#include "localization/LanguageManager.h"
#include "localization/LocalizedComponents.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

#include <algorithm>

namespace Brakk::Game::UI {

std::string ScreenText(std::string_view key, std::string_view fallback) {
    if (Localization::LanguageManager::HasInstance()) {
        if (auto text = Localization::LanguageManager::Instance()->GetTextValue(key)) return *text;
    }
    return std::string(fallback);
}

std::string ScreenTextWith(std::string_view key, std::string_view fallback,
                           std::initializer_list<std::string_view> args) {
    if (Localization::LanguageManager::HasInstance()) {
        if (auto text = Localization::LanguageManager::Instance()->GetTextValueWith(key, args)) return *text;
    }
    std::string text(fallback);
    int index = 0;
    for (std::string_view arg : args) {
        // Arguments are numbered in list order, and one with no matching placeholder is dropped:
        // "{0}/{1}" with "3" and "10" gives "3/10".
        const std::string placeholder = "{" + std::to_string(index++) + "}";
        if (auto at = text.find(placeholder); at != std::string::npos)
            text.replace(at, placeholder.size(), arg);
    }
    return text;
}

void SetScreenText(Engine::UI::Text* element, std::string_view key, std::string_view fallback) {
    SetShownText(element, ScreenText(key, fallback));
}

void SetShownText(Engine::UI::Text* element, std::string text) {
    if (!element) return;
    Localization::SetLocalizedText(*element, std::move(text));
}

// An amount of 0.25 puts the horizontal anchors at 0 and 0.25 and leaves the vertical ones alone;
// 1.5 is clamped to 1.
void SetBarFill(Engine::UI::Image* fill, float amount) {
    if (!fill) return;
    amount = std::clamp(amount, 0.0f, 1.0f);
    fill->SetFillAmount(amount);
    if (auto* rect = fill->GetNode().GetComponent<Engine::UI::UIRect>()) {
        rect->SetAnchorMin({0, rect->AnchorMin().y});
        rect->SetAnchorMax({amount, rect->AnchorMax().y});
    }
    // An empty bar is culled, not just given zero width.
    fill->SetCulled(amount <= 0);
}

float BarFill(const Engine::UI::Image* fill) {
    return fill ? fill->FillAmount() : 0;
}

}  // namespace Brakk::Game::UI
