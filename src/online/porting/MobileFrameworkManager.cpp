/*
 * Brings the online client up and signs the player in, in two stages joined by a promise. The
 * first use of the manager starts a routine that prepares the framework and then resolves
 * frameworkInitialised; a client start waits for that and runs either the full start or the
 * sign-in alone. Both report through callbacks that lead back to the manager's event sets, and
 * both end the caller's promise. A stored flag links separate runs: a failed sign-in sets it, and
 * a later full start then skips its automatic attempt.
 */
#include "online/porting/MobileFrameworkManager.h"

#include "engine/scene/Engine.h"
#include "flow/PlatformController.h"
#include "online/bridge/Framework.h"
#include "online/content/RuntimeSettings.h"
#include "online/porting/MobileAchievementManager.h"
#include "online/porting/MobileCloudManager.h"
#include "online/services/ExpansionFileManager.h"
#include "online/services/UserManager.h"

#include <stdexcept>

namespace Brakk::Platform::Commons::Vusk {

namespace Framework = ::Brakk::Vusk;
using Promises::Nothing;

namespace {

void Resolve(const MobileOnlineManager::PromisePtr& promise) {
    // Resolved once on every way out; a promise someone else ended stays as it is.
    if (promise && !promise->HasFinished()) promise->Set(Nothing{});
}

void Call(const MobileOnlineManager::Callback& callback, bool value) {
    if (callback) callback(value);
}

bool DefaultUserSignedIn() {
    Framework::UserManager::Profile* user = Framework::UserManager::Instance().DefaultUser();
    return user && user->IsSignedIn();
}

Engine::Preferences* Preferences() {
    Engine::Engine* engine = Engine::Engine::Current();
    return engine ? &engine->GetPreferences() : nullptr;
}

}  // namespace

MobileFrameworkManager& MobileFrameworkManager::Instance() {
    if (MobileFrameworkManager* registered = sInstance.Get()) return *registered;
    Engine::Engine* engine = Engine::Engine::Current();
    MobileFrameworkManager* found = engine ? engine->FindFirst<MobileFrameworkManager>() : nullptr;
    if (!found) throw std::runtime_error("no MobileFrameworkManager-Instance found");
    // Stored before StartUp begins, so a call to Instance() from within that routine returns early
    // instead of starting it a second time.
    sInstance = found->GetHandle<MobileFrameworkManager>();
    engine->Scenes().KeepAcrossLoads(found->GetNode().Root());
    found->StartRoutine(found->StartUp());
    return *found;
}

Engine::Routine MobileFrameworkManager::StartUp() {
    Framework::Framework::Init();
    Framework::Android::ExpansionFileManagerExtensions::Init(
        Framework::Android::ExpansionFileManager::Instance());
    co_await Framework::Android::ExpansionFileManager::Instance().CheckExpansionFiles();
    // Done before the promise is resolved, so continuations of frameworkInitialised find
    // achievementManager set whenever the scene enables it.
    if (isAchievementEnable && !achievementManager)
        achievementManager = &MobileAchievementManager::Instance();
    frameworkInitialised->Set(Nothing{});
}

void MobileFrameworkManager::AchievementInit() {
    if (!achievementManager) achievementManager = &MobileAchievementManager::Instance();
}

void MobileFrameworkManager::InitMobileServices(std::shared_ptr<Promises::Promise<Nothing>> promise) {
    // The callbacks hold a handle instead of `this`: the flow spans many frames, and if the
    // manager is destroyed meanwhile they do nothing.
    auto self = GetHandle<MobileFrameworkManager>();
    auto block = [self](bool state) {
        if (auto* m = self.Get()) m->CallAllBlockInputAction(state);
    };
    auto initEnd = [self](bool state) {
        if (auto* m = self.Get()) m->CallAllInitEndHandle(state);
    };
    auto signInDone = [self](bool success) {
        if (auto* m = self.Get()) m->CallAllSignInDoneHandle(success);
    };
    // Chosen now: once the full start has begun, every later client start takes the sign-in alone.
    bool full = !MobileOnlineManager::IsInitialized();
    frameworkInitialised->Then([self, full, block, initEnd, signInDone, promise](auto&) {
        MobileFrameworkManager* manager = self.Get();
        // Without a manager there is nothing to run the routine on, so the promise is ended here;
        // otherwise whoever waits on it would never continue.
        if (!manager) return Resolve(promise);
        manager->StartRoutine(
            full ? MobileOnlineManager::InitMobileServices(block, initEnd, signInDone, promise)
                 : MobileOnlineManager::MobileSignIn(block, signInDone, promise));
    });
}

void MobileFrameworkManager::TrySignIn() {
    if (DefaultUserSignedIn()) {
        Instance().CallAllSignInDoneHandle(true);
        return;
    }
    // A 1 left by a failed attempt would make a full start skip the sign-in, so the player's
    // explicit request clears it first.
    if (Engine::Preferences* preferences = Preferences())
        preferences->SetInt(MobileOnlineManager::UserBlockedSignInKey, 0);
    if (Game::PlatformController* host = Game::PlatformController::Instance()) {
        // Restarts the client, whose start runs the sign-in alone, and then reloads the user's data.
        host->SwitchUser(false);
    } else {
        // Without the platform host the client is restarted here: the sign-in alone, with the manager's
        // callbacks and a promise of its own.
        Instance().InitMobileServices(Promises::Promise<Nothing>::Create());
    }
}

Engine::Routine MobileOnlineManager::InitMobileServices(Callback blockInputAction, Callback initSucced,
                                                        Callback signInSuccessHandler, PromisePtr promise) {
    // A failed start does not clear this again; only Reset() makes the next client start a full
    // one.
    sIsInitialized = true;
    Framework::AchievementMap map = MobileAchievementManager::Instance().GenerateAchievementMap();
    Call(blockInputAction, true);
    auto op = Framework::UserManagerExtensions::InitAsync(Framework::UserManager::Instance(), std::move(map),
                                                          std::nullopt);
    co_await ::Brakk::Vusk::ContentManagement::AssetBundles::AsyncOp<>::Run(op);
    // The handler gets false both when the operation did not complete and when it completed with a
    // false value. Either way the routine carries on to the sign-in decision.
    Call(initSucced, op->IsDone && op->Value());
    Call(blockInputAction, false);
    bool signedIn = DefaultUserSignedIn();
    Engine::Preferences* preferences = Preferences();
    int blocked = preferences ? preferences->GetInt(UserBlockedSignInKey, 0) : 0;
    // With 1 stored and nobody signed in, the handler gets false and no sign-in is tried; with 0
    // stored, control goes on to MobileSignIn. The promise ends before the handler runs here,
    // whereas MobileSignIn calls the handler first.
    if (blocked != 0 || signedIn) {
        Resolve(promise);
        Call(signInSuccessHandler, DefaultUserSignedIn());
        co_return;
    }
    co_await MobileSignIn(std::move(blockInputAction), std::move(signInSuccessHandler), std::move(promise));
}

Engine::Routine MobileOnlineManager::MobileSignIn(Callback blockInputAction, Callback signInSuccessHandler,
                                                  PromisePtr promise) {
    Framework::UserManager& users = Framework::UserManager::Instance();
    Framework::UserManager::Profile* user = users.DefaultUser();
    if (!user) {
        Call(blockInputAction, false);
        Cloud::MobileCloudManager::ShowErrorPopup("UI|Cloud|NotAuthenticatedAndroid", "");
        Call(signInSuccessHandler, false);
        Resolve(promise);
        co_return;
    }
    if (user->IsSignedIn()) {
        Call(signInSuccessHandler, true);
        Resolve(promise);
        co_return;
    }
    Call(blockInputAction, true);
    struct Attempt {
        bool finished = false;
        bool success = false;
    };
    auto attempt = std::make_shared<Attempt>();
    // Added before SignIn(), or an answer raised during that call would be missed and the loop
    // below would keep waiting. The attempt's address is the key, so Remove takes off just this
    // handler, and the captured pointer keeps the attempt alive for as long as the handler exists.
    users.UserSignIn.Add(attempt.get(), 0, [attempt](Framework::UserManager::Profile*, bool success) {
        if (Engine::Preferences* preferences = Preferences()) {
            // Success stores 0 and failure 1. Saving at once carries the outcome into the next run
            // of the game, whose full start reads it.
            preferences->SetInt(UserBlockedSignInKey, success ? 0 : 1);
            preferences->Save();
        }
        attempt->success = success;
        attempt->finished = true;
    });
    user->SignIn();
    while (!attempt->finished) co_await Engine::NextFrame();
    users.UserSignIn.Remove(attempt.get(), 0);
    Call(blockInputAction, false);
    Call(signInSuccessHandler, attempt->success);
    Resolve(promise);
}

}  // namespace Brakk::Platform::Commons::Vusk
