/*
 * Keeps one shared manager that links the game's achievements to the user service's event lists.
 * Handlers are subscribed under the manager's address and a small id, and the same pair removes
 * them. A press of the button either opens the service's screen at once or notes the wish in a
 * flag, starts a sign-in and opens the screen from the sign-in handler. Unlocks are sent for a
 * signed-in default user whose entry is known and still locked.
 */
#include "online/porting/MobileAchievementManager.h"

#include "engine/scene/Engine.h"
#include "online/porting/Achievements.h"
#include "online/porting/MobileFrameworkManager.h"

namespace Brakk::Platform::Commons::Vusk {

namespace Framework = ::Brakk::Vusk;

namespace {

// Returned by reference so that Reset can empty the very pointer SharedInstance fills.
std::shared_ptr<MobileAchievementManager>& Slot() {
    static std::shared_ptr<MobileAchievementManager> instance;
    return instance;
}

// Subscription ids of the manager's handlers.
enum Handler : int { ListHandler = 1, SignOutHandler, ClosedHandler, SignInDoneHandler };

// Null stands for both no user and a signed-out one, so callers need a single test.
Framework::UserManager::Profile* SignedInDefaultUser() {
    Framework::UserManager::Profile* user = Framework::UserManager::Instance().DefaultUser();
    return user && user->IsSignedIn() ? user : nullptr;
}

}  // namespace

std::shared_ptr<MobileAchievementManager> MobileAchievementManager::SharedInstance() {
    auto& instance = Slot();
    if (!instance) instance = std::make_shared<MobileAchievementManager>();
    return instance;
}

MobileAchievementManager& MobileAchievementManager::Instance() {
    return *SharedInstance();
}

// The handlers capture the raw manager pointer, so they are removed before the slot lets go of the
// object. The next SharedInstance call creates a fresh one.
void MobileAchievementManager::Reset() {
    if (auto& instance = Slot()) {
        auto& users = Framework::UserManager::Instance();
        users.AchievementsReceived.Remove(instance.get(), ListHandler);
        users.UserSignOut.Remove(instance.get(), SignOutHandler);
        users.AchievementsUIClosed.Remove(instance.get(), ClosedHandler);
        instance.reset();
    }
}

const std::vector<std::string>& MobileAchievementManager::RemoteIdentifiers() {
    // Assigned to the game's entry of the game service: one stem and a number.
    static const std::vector<std::string> ids = {
        "BrakkAchievement01", "BrakkAchievement02", "BrakkAchievement03", "BrakkAchievement04",
        "BrakkAchievement05", "BrakkAchievement06", "BrakkAchievement07", "BrakkAchievement08",
        "BrakkAchievement09", "BrakkAchievement10", "BrakkAchievement11",
    };
    return ids;
}

Framework::AchievementMap MobileAchievementManager::GenerateAchievementMap() const {
    Framework::AchievementMap map;
    const auto& rows = Achievements::AchievementTable();
    // Row and identifier are paired by position: row 0 gets BrakkAchievement01. A table of more
    // than eleven rows makes at() throw std::out_of_range, so both lists must keep the same order
    // and grow together.
    for (std::size_t i = 0; i < rows.size(); ++i)
        map.emplace_back(rows[i].internalId, AchievementConfiguration(RemoteIdentifiers().at(i), 1));
    return map;
}

Promises::PromisePtr<Promises::Nothing> MobileAchievementManager::Initialize() {
    if (Framework::UserManager::Profile* user = SignedInDefaultUser()) {
        auto& users = Framework::UserManager::Instance();
        // Subscribed before the request, so a reply that arrives during the call is heard too. The
        // first reply ends the subscription.
        users.AchievementsReceived.Add(this, ListHandler, [this, &users](Framework::UserManager::Profile*) {
            users.AchievementsReceived.Remove(this, ListHandler);
        });
        user->RequestAchievements();
    }
    return Promises::Resolved(Promises::Nothing{});
}

void MobileAchievementManager::IncrementAchievement(const IAchievement& achievement) {
    const auto* known = dynamic_cast<const Achievements::AnAchievement*>(&achievement);
    if (!known) return;
    Framework::UserManager::Profile* user = SignedInDefaultUser();
    if (!user) return;
    std::string id = known->InternalID();
    const Framework::UserManager::Achievement* entry = user->GetAchievement(id);
    // An unlocked entry is left alone, so repeating an unlock sends nothing.
    if (!entry || entry->IsUnlocked) return;
    user->UpdateAchievement(id, 1);
}

void MobileAchievementManager::OnAchievementButtonPressed() {
    Framework::UserManager::Profile* user = Framework::UserManager::Instance().DefaultUser();
    if (!user) return;
    if (user->IsSignedIn()) return OpenAchievementsScreen();
    // Flag and handler are in place before TrySignIn, so a sign-in that finishes inside that call
    // still opens the screen.
    openAchievementsAfterSignIn = true;
    MobileFrameworkManager::Instance().Register_SignInDoneHandles(
        this, SignInDoneHandler, [this](bool success) { OnSignInSuccessHandler(success); });
    MobileFrameworkManager::TrySignIn();
}

void MobileAchievementManager::OnSignInSuccessHandler(bool success) {
    if (!openAchievementsAfterSignIn || !success) return;
    // Cleared before opening, so one press opens the screen once even if the handler is called
    // again.
    openAchievementsAfterSignIn = false;
    OpenAchievementsScreen();
}

void MobileAchievementManager::OpenAchievementsScreen() {
    auto& users = Framework::UserManager::Instance();
    // Both subscriptions are made before the screen is shown, so an event raised while it opens is
    // not lost.
    users.UserSignOut.Add(this, SignOutHandler, [this, &users](Framework::UserManager::Profile*, bool) {
        users.UserSignOut.Remove(this, SignOutHandler);
        // The player signed out there: the next start does not ask again.
        if (Engine::Engine* engine = Engine::Engine::Current())
            engine->GetPreferences().SetInt(MobileOnlineManager::UserBlockedSignInKey, 1);
    });
    users.AchievementsUIClosed.Add(this, ClosedHandler,
                                   [this, &users](Framework::UserManager::Profile*, bool) {
                                       // Closing ends the sign-out subscription, so a later
                                       // sign-out elsewhere does not set the preference. The
                                       // handler's own removal comes last, because its captures
                                       // may go with it.
                                       users.UserSignOut.Remove(this, SignOutHandler);
                                       if (sInputDevices) sInputDevices(true);
                                       users.AchievementsUIClosed.Remove(this, ClosedHandler);
                                   });
    if (sInputDevices) sInputDevices(false);
    if (Framework::UserManager::Profile* user = users.DefaultUser()) user->ShowAchievementUI();
}

}  // namespace Brakk::Platform::Commons::Vusk
