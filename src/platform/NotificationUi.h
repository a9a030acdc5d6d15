#pragma once
// What the notification queue needs of the user interface, which sits above the platform: message boxes
// on the current UI controller, and localised texts. The UI implements these; the app joins them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Brakk::Engine {
class Component;
}

namespace Brakk::Platform::Commons {

enum class MessageType { Info, Warning, Error, Custom };
enum class MessageBoxEvent { None = 0, Ok = 1, Cancel = 2, Terminate = 3 };

class IMessageBox {
  public:
    virtual ~IMessageBox() = default;
    // False once it has closed or was destroyed.
    virtual bool IsOpen() const = 0;
    // The panel of the UI that the box was opened for; a box that keeps no owner ignores it.
    virtual void SetOwnerPanel(Engine::Component* panel) { (void)panel; }
};

// Called once when the box closes: the box, the event and whether it will close.
using MessageBoxHandler = std::function<void(IMessageBox& box, MessageBoxEvent event, bool willClose)>;

class IMessageBoxController {
  public:
    virtual ~IMessageBoxController() = default;
    // Opens a box (closing any other with Terminate); a button is shown only for a non-empty text.
    virtual std::shared_ptr<IMessageBox> ShowMessageBox(const std::string& title, const std::string& body,
                                                        const std::string& confirmText,
                                                        const std::string& cancelText, MessageType type,
                                                        MessageBoxHandler handler) = 0;
    // Closes the open box, if any, with that event.
    virtual void CloseMessageBox(MessageBoxEvent event) = 0;
};

class INotificationUi {
  public:
    virtual ~INotificationUi() = default;
    // The in-level UI controller when one exists, else the launch UI, else none.
    virtual IMessageBoxController* CurrentController() = 0;
    // The UI controller created last, or none.
    virtual IMessageBoxController* LatestController() = 0;
    // The text of a key in the current language, falling back to the fallback language.
    virtual std::string GetText(std::string_view key) = 0;
};

}  // namespace Brakk::Platform::Commons
