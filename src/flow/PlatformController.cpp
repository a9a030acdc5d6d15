/*
 * Start-up here is a chain of promises: OnCreated builds the platform objects and the store,
 * StartClient brings up the client, the user storage and then the achievements, and the chain ends
 * in FinishStart or FailStart. The links and the notification UI live outside the component, so
 * they can be set before a host exists. Once built, OnFrame drives the platform, the notification
 * queue and the dispatcher, while platform events come back as calls to the On... handlers.
 * SwitchUser tears the client part down and runs StartClient again on the same platform and store
 * objects.
 */
#include "flow/PlatformController.h"

#include "flow/PromptTexts.h"
#include "flow/UserDataController.h"

#include "core/logging/Logger.h"
#include "localization/LanguageManager.h"
#include "logic/controller/LogicController.h"
#include "platform/AndroidPlatform.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace Brakk::Game {

using namespace Platform::Commons;
using Platform::Logging::Logger;
using Platform::Promises::IPromise;
using Platform::Promises::Nothing;
using Platform::Promises::Promise;
using Platform::Promises::PromisePtr;
using StartPromise = std::shared_ptr<Promise<Nothing>>;

namespace {
using Prompts::ButtonText;
using Prompts::PromptText;

// Created on first use and filled with the do-nothing base class, so Links() can dereference it
// without a null check.
std::shared_ptr<IPlatformHostLinks>& LinksHeld() {
    static std::shared_ptr<IPlatformHostLinks> links = std::make_shared<IPlatformHostLinks>();
    return links;
}
// Empty until SetNotificationUi is called, so callers must test it; UICtrl and OnCreated do.
std::shared_ptr<INotificationUi>& NotificationUi() {
    static std::shared_ptr<INotificationUi> ui;
    return ui;
}

}  // namespace

PlatformController::PlatformController() = default;
PlatformController::~PlatformController() = default;

// A failed search is not remembered: without an engine or a host the next call looks again. Once
// found, the pointer stays until that host's OnDestroyed clears it.
PlatformController* PlatformController::Instance() {
    if (sInstance) return sInstance;
    if (Engine::Engine* engine = Engine::Engine::Current())
        sInstance = engine->FindFirst<PlatformController>(true);
    return sInstance;
}

// Null puts the do-nothing links back instead of leaving the holder empty. A reference taken from
// Links() should not be kept across this call, since the old object may lose its last owner here.
void PlatformController::SetLinks(std::shared_ptr<IPlatformHostLinks> links) {
    LinksHeld() = links ? std::move(links) : std::make_shared<IPlatformHostLinks>();
}

IPlatformHostLinks& PlatformController::Links() {
    return *LinksHeld();
}

void PlatformController::SetNotificationUi(std::shared_ptr<INotificationUi> ui) {
    // Copied, not moved, because the next line still passes the same pointer to a manager that was
    // already built. A manager built later gets the held one in OnCreated.
    NotificationUi() = ui;
    if (sInstance && sInstance->mNotificationManager) sInstance->mNotificationManager->SetUi(std::move(ui));
}

void PlatformController::SetAchievementSystemFactory(AchievementSystemFactory factory) {
    Platform::Commons::OnlineServices::SetAchievementSystemFactory(std::move(factory));
}

// Goes through IsReady, so it also turns false once HoldBackUserFiles was called, even though
// mIsReady stays true.
bool PlatformController::IsPlatformReady() {
    PlatformController* host = Instance();
    return host && host->IsReady();
}

void PlatformController::SetIsReady(bool ready) {
    mIsReady = ready;
    Engine::Log::Info("PlatformController.IsReady: changed to '{0}'", ready ? "TRUE" : "FALSE");
}

float PlatformController::LoadingTimeout() {
    PlatformController* host = Instance();
    return host ? host->mLoadingTimeout : DefaultLoadingTimeout;
}

// Undoes the time scale: a delta of 0.01 at scale 0.5 gives 0.02, the unscaled frame time. The
// test on the scale avoids a division by zero while the game is frozen.
float PlatformController::FixedDeltaTime() const {
    const Engine::Time& time = GetEngine().GetTime();
    return time.Scale() > 0 ? time.Delta() / time.Scale() : 0.0f;
}

void PlatformController::OnCreated() {
    GetEngine().GetTime().SetTargetFrameRate(60);
    Logger::Debug = Logger::Default();
    mUpdateDispatcher = std::make_shared<Platform::Timing::UpdateDispatcher>(true);

    // Instance() normally finds this very component; if it finds another one, this is the copy
    // handled below.
    if (!sInstance) Instance();
    if (sInstance != this) {
        // A copy in a reloaded start-up scene: the first host stays.
        // Switched off now and gone at the end of the frame: the engine is still inside this hook.
        GetNode().SetActive(false);
        GetEngine().Destroy(&GetNode());
        // Returning here leaves mBuilt false and mPlatform null, so OnFrame does nothing for the
        // copy and its OnDestroyed touches neither the platform events nor sInstance.
        return;
    }
    if (!NotificationUi()) Engine::Log::Error("PlatformController: no MessageBoxPrefab assigned...");

    // The order matters: the platform is built on the application object and the notification
    // manager on the platform.
    mApplication = std::make_unique<GameApplication>(*this);
    mPlatform = std::make_shared<Platform::Android::Platform>(*mApplication);
    mNotificationManager = std::make_unique<PlatformNotificationManager>(*mPlatform, NotificationUi());
    mPlatform->SetCurrentPresence(std::string(MainMenuPresence));
    // These two stay connected across a user switch; only OnDestroyed removes them. The events
    // tied to a running client are added in SubscribeClientEvents.
    mPlatform->ControllerChanged().Add(this, &PlatformController::HandleControllerChanged);
    mPlatform->PlatformNotification().Add(this, &PlatformController::OnPlatformNotification);
    if (mPlatform->Settings().AutoAssignJoysticks) Links().ReloadInputMaps(false);

    // A data folder that cannot be made (a file in its place, no right to create it) is reported as the
    // store's failed start: the player is told, and the game goes on without saving, instead of waiting
    // for a store that never comes.
    try {
        mSavegameStorage = mPlatform->CreateSavegameStorage(*mUpdateDispatcher);
    } catch (const std::exception& error) {
        Logger::Default()->Error("[PlatformController] Cannot open the data folder: {0}",
                                 std::string(error.what()));
        // Set although the start failed, so that OnFrame goes on updating the notification manager
        // and the error can reach the player.
        mBuilt = true;
        HandlePlatformError(PlatformError::StorageCreationError);
        mStartFailed = true;
        return;
    }
    mBuilt = true;
    // A platform may have no store at all; the client then starts at once, and StartClient skips
    // the user storage and the achievements.
    if (!mSavegameStorage) {
        StartClient();
        return;
    }
    // The store is instantiated once per host, and the client starts only after that succeeded. A
    // failure here means StartClient is not called, so HasStartFailed is what tells waiting code
    // to go on.
    auto instantiated = mSavegameStorage->Instantiate();
    instantiated->Then([this](IPromise<Nothing>&) { StartClient(); });
    instantiated->OnError([this](IPromise<Nothing>&) {
        HandlePlatformError(PlatformError::StorageCreationError);
        mStartFailed = true;
    });
}

void PlatformController::OnFrame() {
    if (!mBuilt) return;
    // The frame times are set first because the platform and the dispatcher both read mDeltaTime
    // in this same frame.
    mDeltaTime.Set(GetEngine().GetTime().Delta(), FixedDeltaTime());
    if (mPlatform) mPlatform->Update(mDeltaTime);
    if (mNotificationManager) mNotificationManager->Update();
    if (mUpdateDispatcher) mUpdateDispatcher->Update(mDeltaTime);
}

void PlatformController::OnDestroyed() {
    // Only the host in use clears the pointer; a copy being destroyed must not unhook the first
    // host.
    if (sInstance == this) sInstance = nullptr;
    if (mPlatform) {
        UnsubscribeClientEvents();
        mPlatform->ControllerChanged().Remove(this, &PlatformController::HandleControllerChanged);
        mPlatform->PlatformNotification().Remove(this, &PlatformController::OnPlatformNotification);
    }
}

PromisePtr<Nothing> PlatformController::StartClient() {
    auto result = Promise<Nothing>::Create(false);
    Logger::Default()->Warning("In StartClient");
    // Clears the result of an earlier attempt, so a restart after a failure is judged on its own.
    mStartFailed = false;
    auto started = mPlatform->StartClient();
    started->Then([this, result](IPromise<Nothing>&) {
        // Subscribed as soon as the client is up and before the storage is tried, so user and
        // pause events arrive even when the storage then fails.
        SubscribeClientEvents();
        if (!mSavegameStorage) {
            FinishStart(result);
            return;
        }
        auto storage = mSavegameStorage->InitializeUserStorage();
        storage->Then([this, result](IPromise<Nothing>&) { InitializeAchievements(result); });
        // Of the failures in this chain, only this one also notifies the player; a failed client
        // or achievement storage is just logged and passed on through the promise.
        storage->OnError([this, result](IPromise<Nothing>&) {
            HandlePlatformError(PlatformError::StorageCreationError);
            FailStart(result, "the user storage did not start");
        });
    });
    started->OnError([this, result](IPromise<Nothing>&) { FailStart(result, "the client did not start"); });
    return result;
}

void PlatformController::InitializeAchievements(const StartPromise& result) {
    mAchievementStorage = mPlatform->CreateAchievementStorage();
    // Without achievement storage the start still counts as a success, and mAchievementSystem is
    // not created.
    if (!mAchievementStorage) {
        FinishStart(result);
        return;
    }
    auto initialized = mAchievementStorage->Initialize();
    initialized->Then([this, result](IPromise<Nothing>&) {
        mAchievementSystem =
            Platform::Commons::OnlineServices::CreateAchievementSystem(mAchievementStorage, mSavegameStorage);
        // A missing system is only a warning: the game becomes ready either way, and
        // OnlineStateChanged checks for null before using it.
        if (mAchievementSystem) {
            mAchievementSystem->Load();
        } else {
            Logger::Default()->Warning(
                "[PlatformController] No achievement system: achievements are not sent.");
        }
        FinishStart(result);
    });
    initialized->OnError(
        [this, result](IPromise<Nothing>&) { FailStart(result, "the achievement storage did not start"); });
}

// SwitchUser does not reset mIsReady, so after a successful first start a restart resolves its
// promise here without setting or logging readiness again.
void PlatformController::FinishStart(const StartPromise& result) {
    if (!result->HasFinished()) result->Set(Nothing{});
    if (!mIsReady) SetIsReady(true);
}

// The text serves both the log and the exception that the promise carries. mIsReady is left as it
// was, so a failed restart can leave it true while HasStartFailed is true as well.
void PlatformController::FailStart(const StartPromise& result, std::string_view what) {
    Logger::Default()->Warning("[PlatformController] Start failed: {0}.", std::string(what));
    mStartFailed = true;
    if (!result->HasFinished()) result->Set(Core::InvalidOperationException(std::string(what)));
}

void PlatformController::SubscribeClientEvents() {
    mPlatform->UserChanged().Add(this, &PlatformController::OnUserChanged);
    mPlatform->GamePaused().Add(this, &PlatformController::OnGamePaused);
    mPlatform->GameUnpaused().Add(this, &PlatformController::OnGameUnpaused);
    mPlatform->OnlineStateChanged().Add(this, &PlatformController::OnlineStateChanged);
}

// Must mirror SubscribeClientEvents entry for entry; a handler missing here would still be
// connected after a user switch and be added a second time by the next StartClient.
void PlatformController::UnsubscribeClientEvents() {
    mPlatform->UserChanged().Remove(this, &PlatformController::OnUserChanged);
    mPlatform->GamePaused().Remove(this, &PlatformController::OnGamePaused);
    mPlatform->GameUnpaused().Remove(this, &PlatformController::OnGameUnpaused);
    mPlatform->OnlineStateChanged().Remove(this, &PlatformController::OnlineStateChanged);
}

void PlatformController::SwitchUser(bool switchToLaunchScreen) {
    Logger::Default()->Info("PlatformController.SwitchUser()");
    ClearPlatformMessages();
    // Done before StopClient, so that events raised while the client stops cannot come back into
    // OnUserChanged and start another switch.
    UnsubscribeClientEvents();
    Logger::Default()->Info("OnUserChanged removed");
    mPlatform->StopClient();
    // The store is disposed but the object is kept: StartClient calls InitializeUserStorage on it
    // again, without a new Instantiate.
    if (mSavegameStorage) mSavegameStorage->Dispose();
    Links().ReloadInputMaps(true);
    UserDataController* userData =
        UserDataController::HasInstance() ? UserDataController::Instance() : nullptr;
    // Marks the user data as not loaded before any launch screen appears; the reload below follows
    // once the client has started or failed.
    if (userData) userData->ResetLoadingFinished();
    // The start-up scene is loaded only when ShowLaunchScreen returns false, that is, when there
    // is no launch UI to show it.
    if (switchToLaunchScreen && !Links().ShowLaunchScreen()) Links().LoadStartupSceneWithLaunchScreen();
    Logger::Default()->Info("PlatformController.SwitchUser() DefaultScene loaded");

    // Captures nothing and looks up the user data and the UI when it runs, because the scene load
    // above may have replaced them by then.
    auto reload = [] {
        if (UserDataController::HasInstance()) UserDataController::Instance()->ReloadUserData();
        if (IMessageBoxController* ui = UICtrl()) ui->CloseMessageBox(MessageBoxEvent::None);
    };
    auto started = StartClient();
    started->Then([reload](IPromise<Nothing>&) { reload(); });
    // A failed restart still lets the run go on, with whatever the user data can reach.
    started->OnError([reload](IPromise<Nothing>&) { reload(); });
}

bool PlatformController::IsPlatformNotificationVisible() const {
    return mNotificationManager && mNotificationManager->IsMessageShown();
}

void PlatformController::ClearPlatformMessages() {
    if (mNotificationManager) mNotificationManager->Clear();
}

// Connected to the platform's notification event in OnCreated. The message is only queued here;
// the manager's Update in OnFrame takes it from there.
void PlatformController::OnPlatformNotification(PlatformError error, NotificationAction confirm,
                                                NotificationAction cancel) {
    Logger::Debug->Info("[PlatformController] OnPlatformNotification");
    if (mNotificationManager) mNotificationManager->Enqueue(error, std::move(confirm), std::move(cancel));
}

// Does nothing before the platform exists. The six storage, savegame and settings errors carry a
// confirm action that does nothing, while a disconnected controller carries no action at all. A
// new PlatformError value is dropped by the default case until it is listed here.
void PlatformController::HandlePlatformError(PlatformError error) {
    if (!mPlatform) return;
    switch (error) {
        case PlatformError::StorageCreationError:
        case PlatformError::StorageOutOfStorage:
        case PlatformError::StorageCorrupted:
        case PlatformError::SavegameError:
        case PlatformError::SettingsCorrupted:
        case PlatformError::LoadgameError:
            mPlatform->ShowNotification(
                error, [] {}, nullptr);
            break;
        case PlatformError::ControllerDisconnected:
            mPlatform->ShowNotification(error, nullptr, nullptr);
            break;
        default:
            break;
    }
}

void PlatformController::ReportPlatformError(PlatformError error) {
    if (PlatformController* host = Instance()) host->HandlePlatformError(error);
}

IMessageBoxController* PlatformController::UICtrl() {
    return NotificationUi() ? NotificationUi()->CurrentController() : nullptr;
}

std::shared_ptr<IMessageBox> PlatformController::DisplayExitApplicationPrompt() {
    IMessageBoxController* ui = UICtrl();
    // Without a message-box controller no prompt can be shown, and the caller gets null.
    if (!ui) return nullptr;
    return ui->ShowMessageBox(PromptText(ExitToDesktopPromptTitleKey), PromptText(ExitToDesktopPromptBodyKey),
                              ButtonText("TRC|GENERIC|Ok"), ButtonText("TRC|GENERIC|Cancel"),
                              MessageType::Warning,
                              [this](IMessageBox& box, MessageBoxEvent event, bool willClose) {
                                  HandleExitPromptResult(box, event, willClose);
                              });
}

void PlatformController::HandleExitPromptResult(IMessageBox&, MessageBoxEvent event, bool) {
    if (event == MessageBoxEvent::Ok) {
        // Set before the two quit calls, so a QueryApplicationExit made during the shutdown
        // already answers true.
        mAllowApplicationExit = true;
        Logger::Default()->Info("ExitToDesktop: ok pressed");
        if (mApplication) mApplication->QuitGame();
        GetEngine().RequestQuit();
    } else {
        // Every event other than Ok counts as a refusal, not just Cancel. Dropping the box lets
        // the next quit request open a fresh prompt.
        mAllowApplicationExit = false;
        mExitApplicationMessageBox.reset();
        Logger::Default()->Info("ExitToDesktop canceled");
    }
}

// The answer comes in two steps. The first call finds no open box, pauses a running level, opens
// the prompt and returns false; later calls return the flag that HandleExitPromptResult sets.
// While the box is open, repeated quit requests return early and do not stack prompts.
bool PlatformController::QueryApplicationExit() {
    if (mExitApplicationMessageBox && mExitApplicationMessageBox->IsOpen()) return mAllowApplicationExit;
    if (Logic::LogicController* logic =
            Logic::LogicController::HasInstance() ? Logic::LogicController::Instance() : nullptr;
        logic && logic->IsCurrentLevelInitialized()) {
        // The pause screen opens only if the level was still running, so a level that is already
        // paused does not get a second one.
        if (!logic->IsPaused()) Links().OpenPauseScreen();
        logic->PauseGame(true);
    }
    mExitApplicationMessageBox = DisplayExitApplicationPrompt();
    return mAllowApplicationExit;
}

// A true result also guarantees that the logic controller exists, which ResumeLevelIfAllowed and
// OnGamePaused rely on when they use it unchecked. With a menu screen open it is false, so a level
// the player paused by hand is not resumed by a platform event.
bool PlatformController::MayPauseOrResumeLevel() const {
    if (!Logic::LogicController::HasInstance()) return false;
    Logic::LogicController* logic = Logic::LogicController::Instance();
    return logic && Links().IsInLevelUiWithoutMenu() && logic->IsCurrentLevelInitialized();
}

void PlatformController::ResumeLevelIfAllowed() {
    if (!MayPauseOrResumeLevel()) return;
    Logic::LogicController* logic = Logic::LogicController::Instance();
    if (logic->IsPaused()) logic->UnPauseGame();
}

void PlatformController::HandleControllerChanged() {
    Engine::Log::Info("PlatformController: HandleControllerChanged() with UI {0}",
                      UICtrl() ? "present" : "none");
    // A missing platform is treated like a connected controller, so no disconnect message is
    // raised without one.
    if (!mPlatform || mPlatform->HasController()) {
        if (IMessageBoxController* ui = UICtrl()) ui->CloseMessageBox(MessageBoxEvent::None);
        ResumeLevelIfAllowed();
    } else {
        HandlePlatformError(PlatformError::ControllerDisconnected);
    }
    Links().ReloadInputMaps(false);
    Logger::Default()->Info("PlatformController: HandleControllerChanged() finished...");
}

// Unlike HandleControllerChanged, this resumes the level without asking whether a controller is
// present.
void PlatformController::ConfirmControllerGone() {
    if (mPlatform) mPlatform->EngageUser(false);
    Links().ReloadInputMaps(false);
    ResumeLevelIfAllowed();
}

void PlatformController::OnUserChanged() {
    Logger::Default()->Info("PlatformController.OnUserChanged()");
    SwitchUser(true);
}

void PlatformController::OnGamePaused() {
    if (MayPauseOrResumeLevel()) Logic::LogicController::Instance()->PauseGame(true);
}

void PlatformController::OnGameUnpaused() {
    ResumeLevelIfAllowed();
}

// Runs on every change of the online state, in either direction, and does nothing until the start
// has created the achievement system.
void PlatformController::OnlineStateChanged() {
    if (mAchievementSystem) mAchievementSystem->UpdateAllAchievements();
}

std::string PlatformController::CombinePath(std::span<const std::string> parts) {
    std::string path;
    for (const std::string& part : parts) {
        // Skipped before the separator is added, so empty parts leave no doubled or leading slash:
        // "a", "" and "b" give "a/b". Slashes inside a part are kept as they are.
        if (part.empty()) continue;
        if (!path.empty()) path += '/';
        path += part;
    }
    return path;
}

Engine::RoutineHandle PlatformController::StartCoroutine(Engine::Routine routine) {
    return StartRoutine(std::move(routine));
}

// There is no default case, so a compiler can warn when a new enumerator lacks a name; a value
// outside the enumeration gives "". The views point to string literals and stay valid for the
// whole run.
std::string_view ToString(AchievementShort achievement) {
    switch (achievement) {
        case AchievementShort::Pilot:
            return "Pilot";
        case AchievementShort::SecondSeason:
            return "SecondSeason";
        case AchievementShort::FirstStrike:
            return "FirstStrike";
        case AchievementShort::ThirdSeason:
            return "ThirdSeason";
        case AchievementShort::SecondStrike:
            return "SecondStrike";
        case AchievementShort::FourthSeason:
            return "FourthSeason";
        case AchievementShort::ThirdStrike:
            return "ThirdStrike";
        case AchievementShort::Finale:
            return "Finale";
        case AchievementShort::HomeRun:
            return "HomeRun";
        case AchievementShort::AllThatsWell:
            return "AllThatsWell";
        case AchievementShort::PrankMaster:
            return "PrankMaster";
    }
    return "";
}

}  // namespace Brakk::Game
