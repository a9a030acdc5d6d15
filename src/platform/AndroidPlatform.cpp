/*
 * Supplies the Android answers on top of APlatform: fixed settings, a client start that runs
 * through the online services, and file savegames in the data folder. A start goes through the
 * base class first, which creates the promise that this class then hands on or completes itself.
 */
#include "platform/AndroidPlatform.h"

#include "core/logging/Logger.h"
#include "engine/scene/Engine.h"
#include "engine/system/Paths.h"

namespace Brakk::Platform::Android {

Platform::Platform(Commons::IApplication& application) : Commons::APlatform(application) {
    mSettings.AutoAssignJoysticks = false;
    mSettings.UseCustomSavegameUi = false;
    // Matches SwitchUser below, which reports success at once and changes no user.
    mSettings.CanSwitchUser = false;
    mSettings.MaxSavegames = -1;
    mSettings.SaveSettingPerUser = false;
}

Promises::PromisePtr<Promises::Nothing> Platform::StartClient() {
    // Must come first: it creates mStartPromise, the same promise that is returned here.
    auto promise = Commons::APlatform::StartClient();
    if (Commons::IMobileServices* services = Commons::OnlineServices::MobileServices()) {
        services->InitMobileServices(mStartPromise);
    } else {
        // Without the online services sign-in is not possible, which start-up treats like a finished one.
        Logging::Logger::Default()->Warning(
            "[Platform] No online services: the client starts without sign-in.");
        // On this path the promise is already complete when the caller receives it.
        mStartPromise->Set(Promises::Nothing{});
    }
    return promise;
}

std::shared_ptr<Commons::ISavegameStorage> Platform::CreateSavegameStorage(Timing::IUpdateDispatcher&) {
    return std::make_shared<Commons::FileSavegameStorage>(SavegameStoragePath(), "jars");
}

std::shared_ptr<Commons::IAchievementStorage> Platform::CreateAchievementStorage() {
    return Commons::OnlineServices::AchievementStorage();
}

Promises::PromisePtr<Promises::Nothing> Platform::SwitchUser() {
    return Promises::Resolved(Promises::Nothing{});
}

std::string Platform::SavegameStoragePath() const {
    // With no current engine the default data folder is used, so a path is available either way.
    Engine::Engine* engine = Engine::Engine::Current();
    return (engine ? engine->GetPaths().DataFolder() : Engine::Paths::DefaultDataFolder()).string();
}

}  // namespace Brakk::Platform::Android
