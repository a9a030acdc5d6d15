/*
 * Looks a key up through the LanguageManager singleton and falls back to the key itself when there
 * is no manager or no text; only PromptText asks HasKey first and marks the key it falls back to.
 */
#include "flow/PromptTexts.h"

#include "localization/LanguageManager.h"

namespace Brakk::Game::Prompts {

std::string PromptText(std::string_view key) {
    if (Localization::LanguageManager* language = Localization::LanguageManager::Instance()) {
        if (language->HasKey(key)) {
            if (auto text = language->GetTextValue(key)) return *text;
        }
    }
    return "_Missing_Key_ : " + std::string(key);
}

std::string ButtonText(std::string_view key) {
    if (Localization::LanguageManager* language = Localization::LanguageManager::Instance()) {
        if (auto text = language->GetTextValue(key)) return *text;
    }
    return std::string(key);
}

}  // namespace Brakk::Game::Prompts
