/*
 * Shows platform errors to the player as message boxes, one after another. An error goes from
 * Enqueue past the duplicate check into mNotifications; ProcessQueue, reached from Enqueue and
 * Update, moves the front entry into mCurrentNotification and opens its box. When the box closes,
 * its handler runs the callback that fits the answer and drops the current entry, so that a later
 * ProcessQueue call can show the next. Entries stay queued while there is no UI controller.
 */
#include "platform/PlatformNotificationManager.h"

#include "core/logging/Logger.h"

namespace Brakk::Platform::Commons {

using Logging::Logger;

PlatformNotificationManager::PlatformNotificationManager(IPlatform& platform,
                                                         std::shared_ptr<INotificationUi> ui)
    : mPlatform(platform), mUi(std::move(ui)) {}

// Errors that share a key count as one message in IsAlreadyTold: while NoUser waits, a SignOut is
// skipped. A key of its own would give it a separate box.
std::optional<std::string> PlatformNotificationManager::BodyKey(PlatformError error) {
    switch (error) {
        case PlatformError::NoUser:
        case PlatformError::SignOut:
            return "TRC|XONE|NoUser";
        case PlatformError::StorageCreationError:
        case PlatformError::StorageCorrupted:
            return "TRC|GENERIC|DiskUnavailable";
        case PlatformError::StorageOutOfStorage:
            return "TRC|GENERIC|DiskFull";
        case PlatformError::SavegameError:
            return "TRC|GENERIC|SaveFailed";
        case PlatformError::SettingsCorrupted:
            return "TRC|GENERIC|SettingsFileCorrupted";
        case PlatformError::ControllerDisconnected:
            return "TRC|PS4|ReconnectController";
        case PlatformError::LoadgameError:
            return "TRC|GENERIC|SavegameCorrupted";
        case PlatformError::DeleteError:
            return "TRC|PS4|DeleteFailed";
        default:
            return std::nullopt;
    }
}

std::string PlatformNotificationManager::MessageOf(PlatformError error) {
    return BodyKey(error).value_or(ToString(error));
}

bool PlatformNotificationManager::IsAlreadyTold(PlatformError error) const {
    std::string message = MessageOf(error);
    // The current entry counts only while its box is open, so one left behind by a destroyed box
    // does not hold back new errors.
    if (mCurrentNotification && IsMessageShown() && MessageOf(mCurrentNotification->Error) == message)
        return true;
    for (const Notification& waiting : mNotifications) {
        if (MessageOf(waiting.Error) == message) return true;
    }
    return false;
}

void PlatformNotificationManager::Enqueue(PlatformError error, NotificationAction confirm,
                                          NotificationAction cancel) {
    // A skipped error loses its callbacks too: neither the confirm nor the cancel passed in this
    // call will run.
    if (IsAlreadyTold(error)) {
        Logger::Default()->Info("Skipped PlatformError " + ToString(error) + ": the player is already told");
        return;
    }
    mNotifications.emplace_back(error, std::move(confirm), std::move(cancel));
    Logger::Default()->Info("Enqueued PlatformError " + ToString(error));
    if (!IsMessageShown()) ProcessQueue();
}

IMessageBoxController* PlatformNotificationManager::GetUiController() const {
    return mUi ? mUi->CurrentController() : nullptr;
}

// Needs mUi to be set, which holds in ProcessQueue because a controller was obtained from it
// first.
std::string PlatformNotificationManager::BodyText(const Notification& notification) const {
    auto key = BodyKey(notification.Error);
    if (!key) return ToString(notification.Error);
    std::string text = mUi->GetText(*key);
    if (notification.Error == PlatformError::ControllerDisconnected) {
        const IUser* user = mPlatform.ActiveUser();
        std::string name = user ? user->Name() : std::string();
        // The search resumes behind the inserted name, so a name that itself contains {*} cannot
        // loop for ever. With the name "Ann", "Hi {*}!" matches at 3, becomes "Hi Ann!" and is
        // searched on from 6. Without a user the mark is simply removed.
        for (auto at = text.find("{*}"); at != std::string::npos; at = text.find("{*}", at + name.size())) {
            text.replace(at, 3, name);
        }
    }
    return text;
}

void PlatformNotificationManager::ProcessQueue() {
    // The queue is looked at every frame; the controller only once there is something to show.
    if (mNotifications.empty()) return;
    IMessageBoxController* controller = GetUiController();
    if (!controller || IsMessageShown()) return;
    Notification notification = std::move(mNotifications.front());
    mNotifications.pop_front();
    Logger::Default()->Info("Dequeued PlatformError " + ToString(notification.Error));

    // A missing callback leaves its text empty and so its button out. The texts must be read
    // before the notification is moved into the member below.
    std::string confirmText = notification.Confirm ? mUi->GetText("TRC|GENERIC|Ok") : std::string();
    std::string cancelText = notification.Cancel ? mUi->GetText("TRC|GENERIC|Cancel") : std::string();
    std::string title = mUi->GetText("TRC|GENERIC|MessageboxHeader");
    std::string body = BodyText(notification);
    mCurrentNotification = std::move(notification);
    mCurrentMessageBox =
        controller->ShowMessageBox(title, body, confirmText, cancelText, MessageType::Info,
                                   [this](IMessageBox& box, MessageBoxEvent event, bool willClose) {
                                       RemoveFromQueue(box, event, willClose);
                                   });
}

// Terminate and None match neither branch, so a box closed with them is disposed of without
// running a callback.
void PlatformNotificationManager::RemoveFromQueue(IMessageBox&, MessageBoxEvent event, bool) {
    if (mCurrentNotification) {
        // Copies: a callback may enqueue or clear, which replaces the current notification.
        if (event == MessageBoxEvent::Ok && mCurrentNotification->Confirm) {
            auto confirm = mCurrentNotification->Confirm;
            confirm();
        } else if (event == MessageBoxEvent::Cancel && mCurrentNotification->Cancel) {
            auto cancel = mCurrentNotification->Cancel;
            cancel();
        }
    }
    OnNotificationDisposed();
}

void PlatformNotificationManager::OnNotificationDisposed() {
    std::string text = "Disposed PlatformError ";
    if (mCurrentNotification) text += ToString(mCurrentNotification->Error);
    Logger::Default()->Info(text);
    mCurrentMessageBox.reset();
    mCurrentNotification.reset();
}

void PlatformNotificationManager::Clear() {
    Logger::Default()->Info("Cleared PlatformError queue ");
    // Closing with None lets the handler dispose of the entry without a callback. The resets below
    // still matter when there is no controller to close the box.
    if (IMessageBoxController* latest = mUi ? mUi->LatestController() : nullptr) {
        latest->CloseMessageBox(MessageBoxEvent::None);
    }
    mCurrentMessageBox.reset();
    mCurrentNotification.reset();
    mNotifications.clear();
}

}  // namespace Brakk::Platform::Commons
