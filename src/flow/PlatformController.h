#pragma once
// The platform host: the start-up scene's component that builds the platform layer (update dispatcher,
// application object, platform, notification queue, savegame store), starts the platform client and
// the achievement registry, and reports ready. Each frame it feeds the platform its frame time and
// shows queued platform notifications. It maps platform errors to notifications, opens the exit prompt,
// restarts the client when the user is switched, and reads and writes the settings and savegame files.
//
// A start that fails (the client, the user storage or the achievement back end) is reported at once
// through HasStartFailed, so that the user data goes on in memory without waiting out its time-out.

#include "flow/Achievements.h"
#include "flow/SavegameFile.h"
#include "flow/SettingsFile.h"
#include "flow/UserFileHost.h"

#include "core/promises/Promise.h"
#include "core/timing/DeltaTime.h"
#include "core/timing/UpdateDispatcher.h"
#include "platform/Application.h"
#include "platform/IPlatform.h"
#include "platform/NotificationUi.h"
#include "platform/PlatformNotificationManager.h"

#include "engine/scene/Component.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Brakk::Game {

// What the host asks of the layers above it (input, the UI, the scene flow); the app implements it.
// Every operation has a harmless default, so a run without those layers goes on.
class IPlatformHostLinks {
  public:
    virtual ~IPlatformHostLinks() = default;
    // Reloads every input map of the input controller.
    virtual void ReloadInputMaps(bool /*flag*/) {}
    // Whether an in-level UI exists and shows no menu screen.
    virtual bool IsInLevelUiWithoutMenu() { return false; }
    // Shows the launch UI's launch screen; false when there is no launch UI.
    virtual bool ShowLaunchScreen() { return false; }
    // Whether a launch UI exists; GoBackToMainMenu shows its main menu.
    virtual bool HasLaunchUI() { return false; }
    virtual void GoBackToMainMenu() {}
    // Loads the start-up scene with the launch screen forced and device detection not blocked; false
    // without a scene flow.
    virtual bool LoadStartupSceneWithLaunchScreen() { return false; }
    virtual void OpenPauseScreen() {}
    // Puts the screen mode and window size back to their defaults (a reset of the settings).
    virtual void ResetScreenMode() {}
};

class PlatformController : public Engine::Component,
                           public IUserFileHost,
                           public Platform::Commons::ICoroutineService {
  public:
    static constexpr const char* SettingsFileName = "BrakkSettings";
    static constexpr const char* ExitToDesktopPromptTitleKey = "UI|MessageBox|ExitToDesktopTitle";
    static constexpr const char* ExitToDesktopPromptBodyKey = "UI|MessageBox|ExitToDesktopBody";
    static constexpr float DefaultLoadingTimeout = 6000;  // seconds
    static constexpr const char* MainMenuPresence = "MAINMENU";

    template <class F>
    static void Reflect(F& f) {
        f.Field("loadingTimeout", &PlatformController::mLoadingTimeout);
    }

    PlatformController();
    ~PlatformController() override;

    // The host in use: the one set, else the first found in the loaded scenes (kept).
    static PlatformController* Instance();
    static bool HasInstance() { return sInstance != nullptr; }

    // Process-wide wiring, done by the app before the start-up scene loads.
    static void SetLinks(std::shared_ptr<IPlatformHostLinks> links);
    static IPlatformHostLinks& Links();
    static void SetNotificationUi(std::shared_ptr<Platform::Commons::INotificationUi> ui);
    static void SetAchievementSystemFactory(AchievementSystemFactory factory);

    // The host's readiness; false without a host.
    static bool IsPlatformReady();
    void SetIsReady(bool ready);
    // Whether the start failed, so that readiness will not come.
    bool HasStartFailed() const { return mStartFailed; }
    // Seconds the user data waits for readiness: the host's setting, 6000 without a host.
    static float LoadingTimeout();
    void SetLoadingTimeout(float seconds) { mLoadingTimeout = seconds; }
    // The frame delta over the time scale; 0 while the time scale is 0.
    float FixedDeltaTime() const;

    Platform::Commons::IPlatform* GetPlatform() const { return mPlatform.get(); }
    const std::shared_ptr<Platform::Commons::IAchievementStorage>& AchievementStorage() const {
        return mAchievementStorage;
    }
    void SetAchievementStorage(std::shared_ptr<Platform::Commons::IAchievementStorage> storage) {
        mAchievementStorage = std::move(storage);
    }
    IAchievementSystem* AchievementSystem() const { return mAchievementSystem.get(); }
    Platform::Commons::IPlatformNotificationManager* NotificationManager() const {
        return mNotificationManager.get();
    }

    // Starts the platform client; the promise resolves once the client, the user storage and the
    // achievement registry are up, and fails when one of them fails.
    Platform::Promises::PromisePtr<Platform::Promises::Nothing> StartClient();
    // Restarts the client for another user, then reloads the settings and the savegame.
    void SwitchUser(bool switchToLaunchScreen);

    bool IsPlatformNotificationVisible() const;
    void ClearPlatformMessages();
    void OnPlatformNotification(Platform::Commons::PlatformError error,
                                Platform::Commons::NotificationAction confirm,
                                Platform::Commons::NotificationAction cancel);

    // Shows the errors that the player must hear of; drops the others.
    void HandlePlatformError(Platform::Commons::PlatformError error) override;
    // The same through the host in use; nothing without one.
    static void ReportPlatformError(Platform::Commons::PlatformError error);

    // The message-box controller of the in-level UI, else of the launch UI, else none.
    static Platform::Commons::IMessageBoxController* UICtrl();

    // The exit prompt: a warning box with Ok and Cancel; Ok quits.
    std::shared_ptr<Platform::Commons::IMessageBox> DisplayExitApplicationPrompt();
    void HandleExitPromptResult(Platform::Commons::IMessageBox& box, Platform::Commons::MessageBoxEvent event,
                                bool willClose);
    // Whether the application may quit now; otherwise pauses a running level and opens the prompt.
    bool QueryApplicationExit();

    void HandleControllerChanged();
    void ConfirmControllerGone();
    void OnUserChanged();
    void OnGamePaused();
    void OnGameUnpaused();
    void OnlineStateChanged();

    // The non-empty parts joined with '/', in order; "" for none.
    static std::string CombinePath(std::span<const std::string> parts);

    // The two user files, read and written through the savegame store.
    SettingsFile& Settings() { return mSettingsFile; }
    SavegameFile& Savegames() { return mSavegameFile; }
    // Holds back every read and write of the user files for the rest of the run (the user data went on
    // in memory after a time-out).
    void HoldBackUserFiles() { mUserFilesHeldBack = true; }

    // IUserFileHost: the store, and readiness as far as the user files are concerned.
    Platform::Commons::ISavegameStorage* SavegameStorage() override { return mSavegameStorage.get(); }
    bool IsReady() const override { return mIsReady && !mUserFilesHeldBack; }

    // ICoroutineService: routines the application object is asked to run, started on this component.
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override;

  protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    void SubscribeClientEvents();
    void UnsubscribeClientEvents();
    void FailStart(const std::shared_ptr<Platform::Promises::Promise<Platform::Promises::Nothing>>& promise,
                   std::string_view what);
    void FinishStart(
        const std::shared_ptr<Platform::Promises::Promise<Platform::Promises::Nothing>>& promise);
    void InitializeAchievements(
        const std::shared_ptr<Platform::Promises::Promise<Platform::Promises::Nothing>>& promise);
    bool MayPauseOrResumeLevel() const;
    void ResumeLevelIfAllowed();

    static inline PlatformController* sInstance = nullptr;

    float mLoadingTimeout = DefaultLoadingTimeout;
    bool mBuilt = false;
    bool mIsReady = false;
    bool mStartFailed = false;
    bool mUserFilesHeldBack = false;
    bool mAllowApplicationExit = false;
    std::shared_ptr<Platform::Commons::IMessageBox> mExitApplicationMessageBox;

    std::shared_ptr<Platform::Timing::UpdateDispatcher> mUpdateDispatcher;
    std::unique_ptr<Platform::Commons::GameApplication> mApplication;
    std::shared_ptr<Platform::Commons::IPlatform> mPlatform;
    std::unique_ptr<Platform::Commons::PlatformNotificationManager> mNotificationManager;
    std::shared_ptr<Platform::Commons::ISavegameStorage> mSavegameStorage;
    std::shared_ptr<Platform::Commons::IAchievementStorage> mAchievementStorage;
    std::shared_ptr<IAchievementSystem> mAchievementSystem;
    Platform::Timing::DeltaTime mDeltaTime;
    SettingsFile mSettingsFile{*this};
    SavegameFile mSavegameFile{*this};
};

}  // namespace Brakk::Game
