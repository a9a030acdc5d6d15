#include "core/logging/Logger.h"
#include "platform/IPlatform.h"
#include "platform/SystemLanguage.h"

namespace Brakk::Platform::Commons {

using Logging::Logger;

void APlatform::SetCurrentPresence(std::optional<std::string> presence) {
    if (presence == mCurrentPresence) return;
    Logger::Default()->Info("[" + std::string("APlatform") +
                            "] New presence set to: " + presence.value_or(""));
    mCurrentPresence = std::move(presence);
    UpdateRichPresence();
}

void APlatform::ShowNotification(PlatformError error, NotificationAction confirm, NotificationAction cancel) {
    if (mPlatformNotification.Empty()) return;
    mPlatformNotification.Raise(error, confirm, cancel);
}

std::string APlatform::GetPlatformLanguage() {
    switch (DeviceSystemLanguage()) {
        case SystemLanguage::Arabic:
            return "ar";
        case SystemLanguage::French:
            return "fr";
        case SystemLanguage::German:
            return "de";
        case SystemLanguage::Hungarian:
            return "hu";
        case SystemLanguage::Indonesian:
            return "in";
        case SystemLanguage::Italian:
            return "it";
        case SystemLanguage::Japanese:
            return "ja";
        case SystemLanguage::Polish:
            return "pl";
        case SystemLanguage::Russian:
            return "ru";
        case SystemLanguage::Spanish:
            return "es";
        case SystemLanguage::ChineseSimplified:
            return "zh";
        default:
            return "en";
    }
}

Promises::PromisePtr<Promises::Nothing> APlatform::StartClient() {
    mIsClientStarted = true;
    mStartPromise = Promises::Promise<Promises::Nothing>::Create();
    return mStartPromise;
}

Promises::PromisePtr<bool> APlatform::CheckPrivilege(PlatformPrivilege) {
    return Promises::Resolved(true);
}

void APlatform::FireUserChanged() {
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
