#include "ui/screens/ScreenTexts.h"

#include "localization/LanguageManager.h"
#include "localization/LocalizedComponents.h"

#include "engine/ui/Text.h"

namespace Brakk::Game::UI {

std::string ScreenText(std::string_view key, std::string_view fallback) {
    if (Localization::LanguageManager::HasInstance()) {
        if (auto text = Localization::LanguageManager::Instance()->GetTextValue(key)) return *text;
    }
    return std::string(fallback);
}

void SetScreenText(Engine::UI::Text* element, std::string_view key, std::string_view fallback) {
    SetShownText(element, ScreenText(key, fallback));
}

void SetShownText(Engine::UI::Text* element, std::string text) {
    if (!element) return;
    Localization::SetLocalizedText(*element, std::move(text));
}

}  // namespace Brakk::Game::UI
