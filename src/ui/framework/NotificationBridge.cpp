/*
 * Routes message box requests to the UI controller singleton and looks texts up in the language
 * manager; without a manager, or for a key without text, the caller gets the key back.
 */
#include "ui/framework/NotificationBridge.h"

#include "ui/framework/UIControllerBase.h"

#include "localization/LanguageManager.h"

namespace Brakk::Game::UI {

Platform::Commons::IMessageBoxController* NotificationBridge::CurrentController() {
    return UIControllerBase::Instance();
}

Platform::Commons::IMessageBoxController* NotificationBridge::LatestController() {
    return UIControllerBase::InstanceOrNull();
}

std::string NotificationBridge::GetText(std::string_view key) {
    auto* manager = Localization::LanguageManager::Instance();
    if (!manager) return std::string(key);
    return manager->GetTextValue(key, true).value_or(std::string(key));
}

}  // namespace Brakk::Game::UI
