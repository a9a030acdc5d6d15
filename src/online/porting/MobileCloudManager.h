#pragma once
// The cloud popups: every message of the online flows goes through one registered popup callback, with
// its text taken from the language tables and an English fallback. While no callback is registered (as
// during start-up) nothing is shown.

#include <functional>
#include <string>
#include <string_view>

namespace Brakk::Platform::Commons::Vusk::Cloud {

class MobileCloudManager {
  public:
    // (text, answer callback, with yes/no options)
    using PopupHandler = std::function<void(const std::string&, std::function<void(bool)>, bool)>;

    static void SetPopupHandler(PopupHandler handler) { popupHandler = std::move(handler); }
    static bool HasPopupHandler() { return static_cast<bool>(popupHandler); }

    // The key's text in the current language; the fallback when it has none or an empty one.
    static std::string GetLocalizedString(std::string_view key, std::string_view fallback);
    // A popup without options with one localised text.
    static void ShowErrorPopup(std::string_view key, std::string_view fallback);

  private:
    static inline PopupHandler popupHandler;
};

}  // namespace Brakk::Platform::Commons::Vusk::Cloud
