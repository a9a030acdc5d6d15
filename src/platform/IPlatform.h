#pragma once
// The platform interface: the one object the game asks for the savegame store, the achievement storage,
// the current user, the online state, presence texts and platform notifications.

#include "core/promises/Promise.h"
#include "core/timing/DeltaTime.h"
#include "engine/scene/Event.h"
#include "platform/Application.h"
#include "platform/OnlineServices.h"
#include "platform/PlatformTypes.h"
#include "platform/SavegameStorage.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Brakk::Platform::Commons {

using NotificationAction = std::function<void()>;

class IPlatform : public Timing::IUpdatableSystem {
  public:
    virtual std::string PlatformName() const = 0;
    virtual const PlatformSettings& Settings() const = 0;
    virtual bool IsClientStarted() const = 0;
    virtual bool HasController() const = 0;
    virtual bool HasUser() const = 0;
    virtual bool IsOnline() const = 0;
    virtual bool IsNetworkConnected() const = 0;
    // None until first set.
    virtual const std::optional<std::string>& CurrentPresence() const = 0;
    virtual void SetCurrentPresence(std::optional<std::string> presence) = 0;
    virtual const std::string& Language() const = 0;
    virtual void SetLanguage(std::string language) = 0;

    // Subscribers add and remove their handlers on these.
    virtual Engine::Event<>& UserChanged() = 0;
    virtual Engine::Event<>& ControllerChanged() = 0;
    virtual Engine::Event<>& GamePaused() = 0;
    virtual Engine::Event<>& GameUnpaused() = 0;
    virtual Engine::Event<>& OnlineStateChanged() = 0;
    virtual Engine::Event<PlatformError, NotificationAction, NotificationAction>& PlatformNotification() = 0;

    virtual Promises::PromisePtr<Promises::Nothing> StartClient() = 0;
    virtual Promises::PromisePtr<bool> CheckPrivilege(PlatformPrivilege privilege) = 0;
    virtual void StopClient() = 0;
    virtual std::shared_ptr<ISavegameStorage> CreateSavegameStorage(
        Timing::IUpdateDispatcher& updateDispatcher) = 0;
    virtual std::shared_ptr<IAchievementStorage> CreateAchievementStorage() = 0;
    virtual IApplication& Application() const = 0;
    virtual const IUser* ActiveUser() const = 0;
    virtual bool EngageUser(bool assignUser) = 0;
    virtual Promises::PromisePtr<Promises::Nothing> SwitchUser() = 0;
    virtual void SignOut() = 0;
    virtual void IncreaseStat(Stats::StatName statName) = 0;
    virtual void ShowNotification(PlatformError error, NotificationAction confirm,
                                  NotificationAction cancel) = 0;
    virtual void ToggleOnlineState() = 0;
    virtual std::string GetPlatformLanguage() = 0;
    virtual void DisableSplashScreen() = 0;
    virtual HardwareVersion GetHardwareVersion() = 0;
    virtual void Dispose() = 0;
};

class APlatform : public IPlatform {
  public:
    // The application must outlive the platform.
    explicit APlatform(IApplication& application) : mApplication(application) {}

    bool IsClientStarted() const override { return mIsClientStarted; }
    bool HasController() const override { return mHasController; }
    bool HasUser() const override { return ActiveUser() != nullptr; }
    const std::optional<std::string>& CurrentPresence() const override { return mCurrentPresence; }
    // Logs and stores a changed presence ("[APlatform] New presence set to: MAINMENU").
    void SetCurrentPresence(std::optional<std::string> presence) override;
    const std::string& Language() const override { return mLanguage; }
    void SetLanguage(std::string language) override { mLanguage = std::move(language); }

    Engine::Event<>& UserChanged() override { return mUserChanged; }
    Engine::Event<>& ControllerChanged() override { return mControllerChanged; }
    Engine::Event<>& GamePaused() override { return mGamePaused; }
    Engine::Event<>& GameUnpaused() override { return mGameUnpaused; }
    Engine::Event<>& OnlineStateChanged() override { return mOnlineStateChanged; }
    Engine::Event<PlatformError, NotificationAction, NotificationAction>& PlatformNotification() override {
        return mPlatformNotification;
    }

    void StopClient() override { mIsClientStarted = false; }
    // Raises PlatformNotification with the three arguments; dropped when nobody listens.
    void ShowNotification(PlatformError error, NotificationAction confirm,
                          NotificationAction cancel) override;
    // The device's language as a two-letter code ("in" for Indonesian, "en" for any other not listed).
    std::string GetPlatformLanguage() override;
    bool IsNetworkConnected() const override { return IsOnline(); }
    // Marks the client started and returns a new, unfinished promise.
    Promises::PromisePtr<Promises::Nothing> StartClient() override;
    Promises::PromisePtr<bool> CheckPrivilege(PlatformPrivilege privilege) override;
    IApplication& Application() const override { return mApplication; }
    void ToggleOnlineState() override {}

  protected:
    virtual void UpdateRichPresence() = 0;
    void SetHasController(bool hasController) { mHasController = hasController; }

    void FireUserChanged();
    void FireControllerChanged();
    void FireGamePaused();
    void FireGameUnpaused();
    void FireOnlineStateChanged();

    // The promise that the base part of StartClient made.
    std::shared_ptr<Promises::Promise<Promises::Nothing>> mStartPromise;

  private:
    std::optional<std::string> mCurrentPresence;
    std::string mLanguage = "English";
    bool mIsClientStarted = false;
    bool mHasController = false;
    Engine::Event<> mUserChanged, mControllerChanged, mGamePaused, mGameUnpaused, mOnlineStateChanged;
    Engine::Event<PlatformError, NotificationAction, NotificationAction> mPlatformNotification;
    IApplication& mApplication;
};

}  // namespace Brakk::Platform::Commons
