#include "online/porting/MobileCloudManager.h"

#include "localization/LanguageManager.h"

namespace Brakk::Platform::Commons::Vusk::Cloud {

std::string MobileCloudManager::GetLocalizedString(std::string_view key, std::string_view fallback) {
    if (auto* languages = Game::Localization::LanguageManager::Instance()) {
        std::optional<std::string> text = languages->GetTextValue(key);
        if (text && !text->empty()) return *text;
    }
    return std::string(fallback);
}

void MobileCloudManager::ShowErrorPopup(std::string_view key, std::string_view fallback) {
    if (!popupHandler) return;
    popupHandler(
        GetLocalizedString(key, fallback), [](bool) {}, false);
}

}  // namespace Brakk::Platform::Commons::Vusk::Cloud
