/*
 * Shared behaviour beneath the concrete platforms: it stores the presence, makes the promise for
 * the client's start and raises the events. The Fire methods are there for derived classes to
 * call, and an event without subscribers is skipped.
 */
#include "core/logging/Logger.h"
#include "platform/IPlatform.h"
#include "platform/SystemLanguage.h"

namespace Brakk::Platform::Commons {

using Logging::Logger;

void APlatform::SetCurrentPresence(std::optional<std::string> presence) {
    // None and an empty string count as different, so going from none to "" passes this check,
    // though both are logged as empty text.
    if (presence == mCurrentPresence) return;
    Logger::Default()->Info("[" + std::string("APlatform") +
                            "] New presence set to: " + presence.value_or(""));
    mCurrentPresence = std::move(presence);
    // Called after the store, so an override can read the new value through CurrentPresence().
    UpdateRichPresence();
}

void APlatform::ShowNotification(PlatformError error, NotificationAction confirm, NotificationAction cancel) {
    if (mPlatformNotification.Empty()) return;
    mPlatformNotification.Raise(error, confirm, cancel);
}

std::string APlatform::GetPlatformLanguage() {
    return LanguageCodeOf(DeviceSystemLanguage());
}

// Each call replaces mStartPromise. Nothing in this class completes it, so the derived platform
// has to.
Promises::PromisePtr<Promises::Nothing> APlatform::StartClient() {
    mIsClientStarted = true;
    mStartPromise = Promises::Promise<Promises::Nothing>::Create();
    return mStartPromise;
}

Promises::PromisePtr<bool> APlatform::CheckPrivilege(PlatformPrivilege) {
    return Promises::Resolved(true);
}

void APlatform::FireUserChanged() {
    // Read before raising, so a handler that unsubscribes itself does not cause the warning.
    bool subscribed = !mUserChanged.Empty();
    if (subscribed) mUserChanged.Raise();
    if (!subscribed) Logger::Default()->Warning("UserChanged action not set");
}

void APlatform::FireControllerChanged() {
    if (!mControllerChanged.Empty()) mControllerChanged.Raise();
}

void APlatform::FireGamePaused() {
    Logger::Default()->Info("APlatform.FireGamePaused()");
    if (!mGamePaused.Empty()) mGamePaused.Raise();
}

void APlatform::FireGameUnpaused() {
    Logger::Default()->Info("APlatform.FireGameUnpaused()");
    if (!mGameUnpaused.Empty()) mGameUnpaused.Raise();
}

void APlatform::FireOnlineStateChanged() {
    Logger::Default()->Info("{0}.{1}() online: {2})", "APlatform", "FireOnlineStateChanged", IsOnline());
    if (!mOnlineStateChanged.Empty()) mOnlineStateChanged.Raise();
}

}  // namespace Brakk::Platform::Commons
