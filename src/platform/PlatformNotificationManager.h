#pragma once
// Shows platform errors to the player one at a time, in arrival order, as information message boxes, and
// runs a notification's confirm or cancel callback when the player answers. A message the player is
// being shown or has waiting is not queued again: two files failing for one cause (an unreachable
// folder) make one box. Once answered, the same message is told again when it comes again.

#include "platform/IPlatform.h"
#include "platform/NotificationUi.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace Brakk::Platform::Commons {

class IPlatformNotificationManager {
  public:
    virtual ~IPlatformNotificationManager() = default;
    virtual void Clear() = 0;
    virtual void Enqueue(PlatformError error, NotificationAction confirm, NotificationAction cancel) = 0;
    virtual void Update() = 0;
    virtual bool IsMessageShown() const = 0;
};

class PlatformNotificationManager : public IPlatformNotificationManager {
  public:
    struct Notification {
        Notification(PlatformError error, NotificationAction confirm, NotificationAction cancel)
            : Error(error), Confirm(std::move(confirm)), Cancel(std::move(cancel)) {}
        PlatformError Error;
        NotificationAction Confirm;
        NotificationAction Cancel;
    };

    // Both must outlive the queue; without a UI, notifications wait.
    PlatformNotificationManager(IPlatform& platform, std::shared_ptr<INotificationUi> ui = nullptr);

    void SetUi(std::shared_ptr<INotificationUi> ui) { mUi = std::move(ui); }

    void Clear() override;
    void Enqueue(PlatformError error, NotificationAction confirm, NotificationAction cancel) override;
    void Update() override { ProcessQueue(); }
    bool IsMessageShown() const override { return mCurrentMessageBox && mCurrentMessageBox->IsOpen(); }

    // The localisation key of an error's message body; none for errors shown by their name.
    static std::optional<std::string> BodyKey(PlatformError error);

  private:
    void ProcessQueue();
    void RemoveFromQueue(IMessageBox& box, MessageBoxEvent event, bool willClose);
    void OnNotificationDisposed();
    IMessageBoxController* GetUiController() const;
    std::string BodyText(const Notification& notification) const;
    bool IsAlreadyTold(PlatformError error) const;
    static std::string MessageOf(PlatformError error);

    std::deque<Notification> mNotifications;
    std::shared_ptr<IMessageBox> mCurrentMessageBox;
    std::optional<Notification> mCurrentNotification;
    IPlatform& mPlatform;
    std::shared_ptr<INotificationUi> mUi;
};

}  // namespace Brakk::Platform::Commons
