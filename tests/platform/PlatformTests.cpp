/*
 * Drives the Android platform object, the console user and the queue of platform error messages
 * against small hand-written doubles, with no device or real UI behind them. The doubles record
 * what reaches them: log lines land in a list, message boxes in the fake controller's history, a
 * start-up promise in the fake services. A test then answers by hand, closing a box or fulfilling
 * the promise, and checks what came out on the other side. In the queue tests, Enqueue and Update
 * bring a box up, while closing it through the controller runs the stored answer.
 */
#include "engine/base/Log.h"
#include "platform/AndroidPlatform.h"
#include "platform/ConsoleRecords.h"
#include "platform/PlatformNotificationManager.h"
#include "platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

using namespace Brakk::Platform::Commons;
using Brakk::Platform::Android::Platform;
using Brakk::Platform::Promises::Nothing;
using Brakk::Platform::Promises::Promise;

namespace {
struct LogCapture {
    Brakk::Engine::Log log;
    std::vector<std::string> lines;
    LogCapture() {
        log.SetEcho(false);
        // The sink keeps `this`, so a capture has to stay at the address where it was constructed;
        // a copy would still feed the lines of the first one.
        log.AddSink([this](const Brakk::Engine::LogRecord& r) { lines.push_back(r.text); });
        log.Install();
    }
};

struct AndroidUserForTest : Brakk::Platform::AndroidUser {};

// Drops the routine it is given and hands back an empty handle, so nothing started through it
// makes progress. Tests built on it can check only what happens within the call itself.
struct NoRoutines : ICoroutineService {
    Brakk::Engine::RoutineHandle StartCoroutine(Brakk::Engine::Routine) override { return {}; }
};

struct FakeBox : IMessageBox {
    bool open = true;
    bool IsOpen() const override { return open; }
};

// Holds at most one open box, but `shown` keeps an entry for every box opened so far. An index
// into it therefore counts openings over the whole test: shown[1] is the second box, whether or
// not it is still open.
struct FakeController : IMessageBoxController {
    struct Shown {
        std::string title, body, confirm, cancel;
    };
    std::vector<Shown> shown;
    std::shared_ptr<FakeBox> box;
    MessageBoxHandler handler;
    std::shared_ptr<IMessageBox> ShowMessageBox(const std::string& title, const std::string& body,
                                                const std::string& confirm, const std::string& cancel,
                                                MessageType, MessageBoxHandler h) override {
        // As the older box ends first, its handler has run before the new box is recorded and
        // before `handler` is overwritten.
        if (box && box->open) Close(MessageBoxEvent::Terminate);
        shown.push_back({title, body, confirm, cancel});
        box = std::make_shared<FakeBox>();
        handler = std::move(h);
        return box;
    }
    void CloseMessageBox(MessageBoxEvent event) override { Close(event); }
    void Close(MessageBoxEvent event) {
        // Closing twice, or closing with no box, does nothing, so a handler gets one event per
        // box.
        if (!box || !box->open) return;
        box->open = false;
        // The box is marked closed and the handler taken out before the call, so a handler that
        // looks at the controller finds it free. The member is cleared explicitly because moving
        // from it does not promise to leave it empty.
        auto h = std::move(handler);
        handler = nullptr;
        if (h) h(*box, event, true);
    }
};

// A null `controller` plays the time before any UI exists. The pointer is borrowed: the test owns
// the controller and can plug it in later.
struct FakeUi : INotificationUi {
    FakeController* controller = nullptr;
    IMessageBoxController* CurrentController() override { return controller; }
    IMessageBoxController* LatestController() override { return controller; }
    std::string GetText(std::string_view key) override {
        // This is the one text with a placeholder, to show what becomes of `{*}`. Other keys come
        // back in angle brackets, so an expected `<TRC|GENERIC|Ok>` proves that the key went
        // through GetText.
        if (key == "TRC|PS4|ReconnectController") return "Reconnect the controller, {*}!";
        return "<" + std::string(key) + ">";
    }
};

// Keeps the promise instead of fulfilling it, which leaves the moment of completion to the test.
struct ManualServices : IMobileServices {
    std::shared_ptr<Promise<Nothing>> handed;
    void InitMobileServices(std::shared_ptr<Promise<Nothing>> promise) override {
        handed = std::move(promise);
    }
};
}  // namespace

TEST(AndroidPlatform, FixedAnswersAndPresence) {
    LogCapture capture;
    NoRoutines routines;
    GameApplication application(routines);
    Platform platform(application);
    EXPECT_EQ(platform.PlatformName(), "Android");
    EXPECT_EQ(platform.Language(), "English");
    EXPECT_FALSE(platform.HasController());
    EXPECT_FALSE(platform.HasUser());
    platform.SignOut();
    EXPECT_EQ(platform.ActiveUser(), nullptr);
    EXPECT_FALSE(platform.Settings().AutoAssignJoysticks);
    EXPECT_EQ(platform.Settings().MaxSavegames, -1);
    EXPECT_TRUE(platform.CheckPrivilege(PlatformPrivilege::Multiplayer)->Value());
    EXPECT_TRUE(platform.SwitchUser()->HasFinished());
    EXPECT_TRUE(platform.EngageUser(true));

    int onlineEvents = 0;
    platform.OnlineStateChanged().Add(&platform, 1, [&] { ++onlineEvents; });
    // Two toggles return to the starting state: disconnected after the first, online again after
    // the second. The subscriber above must hear of neither.
    platform.ToggleOnlineState();
    EXPECT_FALSE(platform.IsNetworkConnected());
    platform.ToggleOnlineState();
    EXPECT_TRUE(platform.IsOnline());
    EXPECT_EQ(onlineEvents, 0);

    // Setting the same presence again logs nothing, so three calls leave two lines. Comparing the
    // whole list also shows that the calls before this point logged nothing.
    platform.SetCurrentPresence("MAINMENU");
    platform.SetCurrentPresence("MAINMENU");
    platform.SetCurrentPresence(ToString(RichPresence::LEVEL_SOFA));
    std::vector<std::string> expected = {"[APlatform] New presence set to: MAINMENU",
                                         "[APlatform] New presence set to: LEVEL_SOFA"};
    EXPECT_EQ(capture.lines, expected);
    application.QuitGame();
    EXPECT_EQ(capture.lines.back(), "Quit Game called");
}

TEST(AndroidPlatform, ClientStartsThroughTheOnlineServices) {
    NoRoutines routines;
    GameApplication application(routines);
    Platform platform(application);
    ManualServices services;
    // The provider is set on the class, not on an object, and outlives this test. It refers to the
    // local `services`, hence the reset to nullptr at the end.
    OnlineServices::SetMobileServicesProvider([&] { return &services; });
    auto started = platform.StartClient();
    // The client counts as started as soon as the call returns, while the promise stays open until
    // the services fulfil theirs.
    EXPECT_TRUE(platform.IsClientStarted());
    EXPECT_FALSE(started->HasFinished());
    ASSERT_TRUE(services.handed);
    services.handed->Set(Nothing{});
    EXPECT_TRUE(started->HasFinished());
    platform.StopClient();
    EXPECT_FALSE(platform.IsClientStarted());
    OnlineServices::SetMobileServicesProvider(nullptr);
}

TEST(AndroidPlatform, NotificationsReachSubscribersOnly) {
    NoRoutines routines;
    GameApplication application(routines);
    Platform platform(application);
    platform.ShowNotification(PlatformError::SavegameError, nullptr, nullptr);  // nobody listens: lost
    std::vector<PlatformError> seen;
    platform.PlatformNotification().Add(
        &platform, 1, [&](PlatformError e, NotificationAction, NotificationAction) { seen.push_back(e); });
    platform.ShowNotification(PlatformError::DeleteError, nullptr, nullptr);
    // The earlier SavegameError is missing here: a notification is not kept for those who
    // subscribe later.
    EXPECT_EQ(seen, std::vector<PlatformError>{PlatformError::DeleteError});
}

TEST(AndroidPlatform, PlatformLanguageCodes) {
    const char* saved = std::getenv("LC_ALL");
    // The value is copied because a later setenv may invalidate the pointer that getenv returned.
    std::string keep = saved ? saved : "";
    // The region usually drops out, as in de_AT giving "de", but it decides for Chinese: zh_CN
    // gives "zh", zh_TW falls back to "en". pt_BR falls back too, and Indonesian answers with its
    // older code "in".
    std::map<std::string, std::string> cases = {{"id_ID.UTF-8", "in"}, {"zh_CN.UTF-8", "zh"},
                                                {"zh_TW.UTF-8", "en"}, {"de_AT", "de"},
                                                {"pt_BR.UTF-8", "en"}, {"ar_EG.UTF-8", "ar"}};
    NoRoutines routines;
    GameApplication application(routines);
    Platform platform(application);
    for (auto& [locale, code] : cases) {
        // LC_ALL overrides the other locale variables. One platform object serves all cases, so
        // the language must be looked up anew at each call.
        setenv("LC_ALL", locale.c_str(), 1);
        EXPECT_EQ(platform.GetPlatformLanguage(), code) << locale;
    }
    EXPECT_EQ(ToString(LanguageFromLocale("sv_SE")), "Swedish");
    // A variable that was not set is removed again, since an empty value is not the same as none.
    if (saved) {
        setenv("LC_ALL", keep.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

TEST(ConsoleUser, SignInFollowsTheIdAndEqualityTheClass) {
    using Brakk::Platform::PS4::LocalLoginUserId;
    using Brakk::Platform::PS4::Ps4User;
    Ps4User user({.UserId = 3, .AccountId = 42, .ErrorCode = 0}, "Mira");
    EXPECT_TRUE(user.IsSignedIn());
    EXPECT_EQ(user.ToString(), "Mira (42)");
    // The ids stay the same and only the error code changes from 0 to -7, which is enough to sign
    // the user out. SetSignedIn then overrides that.
    user.UpdateLocalLoginUserId({.UserId = 3, .AccountId = 42, .ErrorCode = -7});
    EXPECT_FALSE(user.IsSignedIn());
    user.SetSignedIn(true);
    EXPECT_TRUE(user.IsSignedIn());

    Ps4User same({.UserId = 3, .AccountId = 42, .ErrorCode = -7});
    Ps4User other({.UserId = 4, .AccountId = 42, .ErrorCode = -7});
    AndroidUserForTest android;
    // Name and signed-in state play no part in equality: `same` has no name and was built with an
    // error code. Equal users must share a hash, while a different UserId or another user class
    // makes them unequal.
    EXPECT_TRUE(user.Equals(&same));
    EXPECT_EQ(user.GetHashCode(), same.GetHashCode());
    EXPECT_FALSE(user.Equals(&other));
    EXPECT_FALSE(user.Equals(&android));
    EXPECT_FALSE(user.Equals(nullptr));
    EXPECT_EQ(same.Name(), "");
}

TEST(PlatformNotificationManager, ShowsOneAtATimeAndRunsTheAnswer) {
    LogCapture capture;
    NoRoutines routines;
    GameApplication application(routines);
    Platform platform(application);
    auto ui = std::make_shared<FakeUi>();
    PlatformNotificationManager queue(platform, ui);

    int confirmed = 0;
    queue.Enqueue(
        PlatformError::SavegameError, [&] { ++confirmed; }, nullptr);
    EXPECT_FALSE(queue.IsMessageShown());  // no UI controller yet: waits
    FakeController controller;
    ui->controller = &controller;
    queue.Update();
    ASSERT_EQ(controller.shown.size(), 1u);
    EXPECT_EQ(controller.shown[0].title, "<TRC|GENERIC|MessageboxHeader>");
    EXPECT_EQ(controller.shown[0].body, "<TRC|GENERIC|SaveFailed>");
    EXPECT_EQ(controller.shown[0].confirm, "<TRC|GENERIC|Ok>");
    // Buttons follow the actions passed in: a confirm action alone gives an Ok text and an empty
    // cancel text.
    EXPECT_EQ(controller.shown[0].cancel, "");

    queue.Enqueue(PlatformError::ControllerDisconnected, nullptr, nullptr);
    queue.Enqueue(PlatformError::NetworkDisconnected, nullptr, [] {});
    EXPECT_EQ(controller.shown.size(), 1u);
    controller.Close(MessageBoxEvent::Ok);
    EXPECT_EQ(confirmed, 1);
    // Answering a box does not bring up the next one; that waits for Update.
    EXPECT_FALSE(queue.IsMessageShown());
    queue.Update();
    ASSERT_EQ(controller.shown.size(), 2u);
    EXPECT_EQ(controller.shown[1].body, "Reconnect the controller, !");
    EXPECT_EQ(controller.shown[1].confirm, "");

    // Another box over a shown notification terminates it: it is not shown again.
    controller.ShowMessageBox("other", "box", "ok", "", MessageType::Info, nullptr);
    // The foreign box was the third opening, so the next notification is the fourth. The queue
    // does not wait for that box: the fake terminates it, and its null handler is skipped.
    queue.Update();
    ASSERT_EQ(controller.shown.size(), 4u);
    // No angle brackets: this body is the error's plain name and did not come from GetText.
    EXPECT_EQ(controller.shown[3].body, "NetworkDisconnected");
    EXPECT_EQ(controller.shown[3].cancel, "<TRC|GENERIC|Cancel>");

    queue.Enqueue(
        PlatformError::DeleteError, [&] { ++confirmed; }, nullptr);
    // DeleteError is still waiting behind the shown box. Clear drops both, and `confirmed` staying
    // at 1 shows that the waiting action did not run.
    queue.Clear();
    EXPECT_FALSE(queue.IsMessageShown());
    queue.Update();
    EXPECT_EQ(controller.shown.size(), 4u);
    EXPECT_EQ(confirmed, 1);

    auto has = [&](const std::string& line) {
        return std::find(capture.lines.begin(), capture.lines.end(), line) != capture.lines.end();
    };
    EXPECT_TRUE(has("Enqueued PlatformError SavegameError"));
    EXPECT_TRUE(has("Dequeued PlatformError SavegameError"));
    EXPECT_TRUE(has("Disposed PlatformError SavegameError"));
    EXPECT_TRUE(has("Cleared PlatformError queue "));
}

TEST(PlatformNotificationManager, QueuesAMessageOnlyOnceWhileItIsShownOrWaiting) {
    LogCapture capture;
    NoRoutines routines;
    GameApplication application(routines);
    Platform platform(application);
    auto ui = std::make_shared<FakeUi>();
    FakeController controller;
    ui->controller = &controller;
    PlatformNotificationManager queue(platform, ui);

    // The settings and the savegame both find the folder unreachable: one box, and the next different
    // message still waits its turn.
    queue.Enqueue(
        PlatformError::StorageCorrupted, [] {}, nullptr);
    // This is a different error from the one on screen, yet it must open no box of its own.
    queue.Enqueue(
        PlatformError::StorageCreationError, [] {}, nullptr);
    queue.Enqueue(
        PlatformError::SettingsCorrupted, [] {}, nullptr);
    queue.Enqueue(
        PlatformError::SettingsCorrupted, [] {}, nullptr);
    queue.Enqueue(
        PlatformError::StorageCorrupted, [] {}, nullptr);
    controller.Close(MessageBoxEvent::Ok);
    queue.Update();
    controller.Close(MessageBoxEvent::Ok);
    queue.Update();
    // Five calls come to two boxes. The first opened at once, SettingsCorrupted waited for the
    // first Update, and the second Update found nothing left.
    ASSERT_EQ(controller.shown.size(), 2u);
    EXPECT_EQ(controller.shown[0].body, "<TRC|GENERIC|DiskUnavailable>");
    EXPECT_EQ(controller.shown[1].body, "<TRC|GENERIC|SettingsFileCorrupted>");

    // Answered, the same cause failing again later is news: told again.
    queue.Enqueue(
        PlatformError::StorageCorrupted, [] {}, nullptr);
    ASSERT_EQ(controller.shown.size(), 3u);
    EXPECT_EQ(controller.shown[2].body, "<TRC|GENERIC|DiskUnavailable>");
    controller.Close(MessageBoxEvent::Ok);

    // A lost controller is told while it is lost, once, and again when it is lost another time.
    queue.Enqueue(PlatformError::ControllerDisconnected, nullptr, nullptr);
    queue.Enqueue(PlatformError::ControllerDisconnected, nullptr, nullptr);
    EXPECT_EQ(controller.shown.size(), 4u);
    // This notification has no actions, so it is closed here without an answer. That alone must
    // end the duplicate check, and the next loss opens the fifth box.
    controller.Close(MessageBoxEvent::None);
    queue.Enqueue(PlatformError::ControllerDisconnected, nullptr, nullptr);
    EXPECT_EQ(controller.shown.size(), 5u);
}
