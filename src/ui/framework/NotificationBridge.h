#pragma once
// The UI's side of the platform's notifications: message boxes on the current UI controller and texts
// in the current language. The application hands one to the platform's notification queue.

#include "platform/NotificationUi.h"

#include <string>
#include <string_view>

namespace Brakk::Game::UI {

class NotificationBridge : public Platform::Commons::INotificationUi {
  public:
    Platform::Commons::IMessageBoxController* CurrentController() override;
    Platform::Commons::IMessageBoxController* LatestController() override;
    // The key's text, from the fallback language where the current one lacks it; the key itself when
    // neither has it.
    std::string GetText(std::string_view key) override;
};

}  // namespace Brakk::Game::UI
