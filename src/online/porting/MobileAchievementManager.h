#pragma once
// The achievement storage of the game: builds the achievement map that starts the user service, sends
// unlocks for the signed-in default user, asks for that user's list at client start and opens the
// service's achievements screen from the menu's button.

#include "online/services/UserManager.h"
#include "platform/OnlineServices.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brakk::Platform::Commons::Vusk {

class MobileAchievementManager : public AnAchievementStorage {
  public:
    static MobileAchievementManager& Instance();
    static std::shared_ptr<MobileAchievementManager> SharedInstance();

    bool IsEnabled() const override { return false; }
    // Asks for the signed-in user's list; already resolved.
    Promises::PromisePtr<Promises::Nothing> Initialize() override;
    void IncrementAchievement(const IAchievement& achievement) override;
    AchievementState GetAchievementState(const IAchievement&) override {
        return AchievementState::InProgress;
    }
    void Dispose() override {}

    // The eleven achievements by internal id with their remote identifiers, one step each; a new map
    // on every call.
    ::Brakk::Vusk::AchievementMap GenerateAchievementMap() const;
    static ::Brakk::Vusk::AchievementConfiguration AchievementConfiguration(std::string externalID,
                                                                            std::uint32_t totalSteps) {
        return {std::move(externalID), totalSteps};
    }
    // The game service's identifiers of the achievements, in the game's order.
    static const std::vector<std::string>& RemoteIdentifiers();

    // The menu's achievements button.
    void OnAchievementButtonPressed();
    void OnSignInSuccessHandler(bool success);
    bool OpenAchievementsAfterSignIn() const { return openAchievementsAfterSignIn; }

    // How the game's input devices are switched off while the service's screen is open, and on again.
    static void SetInputDevicesSwitch(std::function<void(bool)> enable) { sInputDevices = std::move(enable); }

    // Back to a fresh manager (the end of a run, and tests).
    static void Reset();

  private:
    void OpenAchievementsScreen();

    bool openAchievementsAfterSignIn = false;
    static inline std::function<void(bool)> sInputDevices;
};

}  // namespace Brakk::Platform::Commons::Vusk
