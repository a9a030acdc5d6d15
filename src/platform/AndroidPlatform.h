#pragma once
// The one platform built: most operations that matter on consoles are fixed answers here.

#include "platform/IPlatform.h"

#include <memory>

namespace Brakk::Platform::Android {

class Platform : public Commons::APlatform {
  public:
    explicit Platform(Commons::IApplication& application);

    std::string PlatformName() const override { return "Android"; }
    const Commons::PlatformSettings& Settings() const override { return mSettings; }
    bool IsOnline() const override { return mIsOnline; }
    // Hands the client's promise to the online services, which resolve it after sign-in.
    Promises::PromisePtr<Promises::Nothing> StartClient() override;
    // A file store over the application's data folder with the default extension "jars".
    std::shared_ptr<Commons::ISavegameStorage> CreateSavegameStorage(
        Timing::IUpdateDispatcher& updateDispatcher) override;
    std::shared_ptr<Commons::IAchievementStorage> CreateAchievementStorage() override;
    const Commons::IUser* ActiveUser() const override { return mActiveUser.get(); }
    bool EngageUser(bool) override { return true; }
    Promises::PromisePtr<Promises::Nothing> SwitchUser() override;
    void SignOut() override { mActiveUser.reset(); }
    void IncreaseStat(Commons::Stats::StatName) override {}
    void ToggleOnlineState() override { mIsOnline = !mIsOnline; }
    void DisableSplashScreen() override {}
    Commons::HardwareVersion GetHardwareVersion() override { return Commons::HardwareVersion::Default; }
    void Update(const Timing::IDeltaTime&) override {}
    void Dispose() override {}

    // The application's persistent data folder.
    std::string SavegameStoragePath() const;

  protected:
    void UpdateRichPresence() override {}

  private:
    std::unique_ptr<AndroidUser> mActiveUser;
    bool mIsOnline = true;
    Commons::PlatformSettings mSettings;
};

}  // namespace Brakk::Platform::Android
