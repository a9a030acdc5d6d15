#pragma once
// The game's scene component that brings the online framework up: it starts the framework, waits for the
// expansion-file check and then hands the client start over to the sign-in flow. It also keeps the three
// sets of callbacks through which that flow tells the game to block input, that the user service has
// started, and that a sign-in attempt has ended.

#include "core/promises/Promise.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "platform/OnlineServices.h"

#include <functional>
#include <memory>

namespace Brakk::Platform::Commons::Vusk {

class MobileAchievementManager;

class MobileFrameworkManager : public Engine::Component, public IMobileServices {
  public:
    using Callback = std::function<void(bool)>;

    template <class F>
    static void Reflect(F& f) {
        f.Field("isAchievementEnable", &MobileFrameworkManager::isAchievementEnable);
    }

    // Scene setting: whether the start-up creates the achievement manager.
    bool isAchievementEnable = true;
    // Resolved once the start-up routine has finished.
    std::shared_ptr<Promises::Promise<Promises::Nothing>> frameworkInitialised =
        Promises::Promise<Promises::Nothing>::Create();
    MobileAchievementManager* achievementManager = nullptr;

    // The registered manager; found among the loaded scenes on first use (runtime_error "no
    // MobileFrameworkManager-Instance found" when there is none).
    static MobileFrameworkManager& Instance();
    static bool HasInstance() { return static_cast<bool>(sInstance); }

    void InitMobileServices(std::shared_ptr<Promises::Promise<Promises::Nothing>> promise) override;
    // The sign-in request of the menu's buttons.
    static void TrySignIn();
    // How a sign-in request restarts the platform client (the platform host's user switch).
    static void SetClientRestart(std::function<void()> restart) { sClientRestart = std::move(restart); }

    // Each set holds a callback once, keyed by its owner and an id of the owner's choice; a callback of
    // an owner that is a Lifetime leaves with it.
    template <class C>
    void Register_BlockInputAction(C* owner, int id, Callback callback) {
        BlockInputHandles.Add(owner, id, std::move(callback));
    }
    template <class C>
    void Unregister_BlockInputActions(C* owner, int id) {
        BlockInputHandles.Remove(owner, id);
    }
    template <class C>
    void Register_InitEndHandles(C* owner, int id, Callback callback) {
        InitEndHandles.Add(owner, id, std::move(callback));
    }
    template <class C>
    void Unregister_InitEndHandles(C* owner, int id) {
        InitEndHandles.Remove(owner, id);
    }
    template <class C>
    void Register_SignInDoneHandles(C* owner, int id, Callback callback) {
        SignInDoneHandles.Add(owner, id, std::move(callback));
    }
    template <class C>
    void Unregister_SignInDoneHandles(C* owner, int id) {
        SignInDoneHandles.Remove(owner, id);
    }
    void CallAllBlockInputAction(bool state) { BlockInputHandles.Raise(state); }
    void CallAllInitEndHandle(bool state) { InitEndHandles.Raise(state); }
    void CallAllSignInDoneHandle(bool success) { SignInDoneHandles.Raise(success); }

    void AchievementInit();

    // Forgets the registered manager (the end of a run, and tests).
    static void ResetInstance() { sInstance.Reset(); }

  private:
    Engine::Routine StartUp();

    Engine::Event<bool> BlockInputHandles;
    Engine::Event<bool> InitEndHandles;
    Engine::Event<bool> SignInDoneHandles;

    static inline Engine::Handle<MobileFrameworkManager> sInstance;
    static inline std::function<void()> sClientRestart;
};

// The sign-in flow of the game: the full start at the first client start, the sign-in alone later.
class MobileOnlineManager {
  public:
    using Callback = std::function<void(bool)>;
    using PromisePtr = std::shared_ptr<Promises::Promise<Promises::Nothing>>;

    static constexpr const char* UserBlockedSignInKey = "USER_BLOCKED_SIGN_IN_KEY";

    static bool IsInitialized() { return sIsInitialized; }
    static Engine::Routine InitMobileServices(Callback blockInputAction, Callback initSucced,
                                              Callback signInSuccessHandler, PromisePtr promise);
    static Engine::Routine MobileSignIn(Callback blockInputAction, Callback signInSuccessHandler,
                                        PromisePtr promise);

    // Back to before the first start (the end of a run, and tests).
    static void Reset() { sIsInitialized = false; }

  private:
    static inline bool sIsInitialized = false;
};

}  // namespace Brakk::Platform::Commons::Vusk
