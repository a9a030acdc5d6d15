#pragma once
// The framework's user service: starts the library's user module with the backend data and the
// achievement map, knows the default user, signs that user in, keeps one profile per known user with the
// user's achievements, and turns the module's messages into notifications. Main thread only.

#include "engine/scene/Event.h"
#include "online/bridge/NativeMessage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Brakk::Vusk {

struct AchievementConfiguration {
    AchievementConfiguration() = default;
    AchievementConfiguration(std::string remoteIdentifier, std::uint32_t totalSteps)
        : RemoteIdentifier(std::move(remoteIdentifier)), TotalSteps(totalSteps) {}
    // The game service's identifier of the achievement.
    std::string RemoteIdentifier;
    // The steps that unlock it.
    std::uint32_t TotalSteps = 1;
};

// The game's achievement id -> its configuration, in insertion order.
using AchievementMap = std::vector<std::pair<std::string, AchievementConfiguration>>;
// Backend data for the library, in insertion order.
using BackendData = std::vector<std::pair<std::string, std::string>>;

const AchievementConfiguration* FindConfiguration(const AchievementMap& map, std::string_view gameIdentifier);

class UserManager : public INativeMessageReceiver {
  public:
    enum class CallbackMethods : int {
        CALLBACK_FIRE_ON_INIT_FINISHED = 0,
        CALLBACK_FIRE_ON_USER_SELECTED = 1,
        CALLBACK_FIRE_ON_SIGNIN = 2,
        CALLBACK_FIRE_ON_SIGNOUT = 3,
        CALLBACK_FIRE_ON_AVATAR_RECEIVED = 4,
        CALLBACK_FIRE_ON_ACHIEVEMENTS_RECEIVED = 5,
        CALLBACK_FIRE_ON_ACHIEVEMENTS_UI_CLOSED = 6,
        CALLBACK_FIRE_ON_CONTROLLER_PAIRING_CHANGED = 7,
    };

    struct Achievement {
        std::string AchievementIdentifier;
        std::uint32_t Progress = 0;  // steps
        bool IsUnlocked = false;
    };

    // An avatar as it came: the encoded picture and its size in pixels.
    struct AvatarImage {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> encoded;
    };

    class Profile {
      public:
        Profile(UserManager& owner, std::string identifier, std::string name, std::uint64_t controllerId);

        const std::string& Identifier() const { return mIdentifier; }
        const std::string& Name() const { return mName; }
        const std::optional<AvatarImage>& Avatar() const { return mAvatar; }
        // None until the first request or list.
        const std::optional<std::map<std::string, Achievement>>& Achievements() const {
            return mAchievements;
        }
        const std::vector<std::uint64_t>& Controllers() const { return mControllers; }

        // Asks the library on every read.
        bool IsSignedIn() const;
        void SignIn();
        void ShowAchievementUI();
        void RequestAchievements();
        void UpdateAchievement(const std::string& gameIdentifier, std::uint32_t steps);
        const Achievement* GetAchievement(const std::string& gameIdentifier) const;
        // The arguments of a list message: the user, then triples (remote id, percent, unlocked).
        void UpdateAchievements(const std::vector<std::string>& achievementData);
        void UpdateAvatar(int width, int height, const std::vector<std::uint8_t>& pixelData);
        void AddController(std::uint64_t controllerId);
        void RemoveController(std::uint64_t controllerId);
        std::optional<std::string> GetGameIdentifier(std::string_view platformIdentifier) const;

      private:
        UserManager& mOwner;
        std::string mIdentifier;
        std::string mName;
        std::optional<AvatarImage> mAvatar;
        std::optional<std::map<std::string, Achievement>> mAchievements;
        std::vector<std::uint64_t> mControllers;
    };

    static UserManager& Instance();

    Engine::Event<bool> InitFinished;
    Engine::Event<Profile*> AvatarReceived;
    Engine::Event<Profile*> AchievementsReceived;
    Engine::Event<Profile*, bool> AchievementsUIClosed;
    Engine::Event<Profile*, std::uint64_t> UserSelected;
    Engine::Event<Profile*, bool> UserSignIn;
    Engine::Event<Profile*, bool> UserSignOut;
    Engine::Event<std::uint64_t, Profile*, Profile*> ControllerPairingChanged;

    // Starts the module once. A start that the library refuses at once is reported as a failed start.
    void Init(const BackendData& backendData, AchievementMap achievementConfiguration);
    // The default user's profile, or none.
    Profile* DefaultUser();
    Profile* UpdateProfile(const std::string& identifier, const std::string& userName,
                           std::uint64_t controllerId);
    Profile* FindProfile(const std::string& identifier);

    bool IsInitialized() const { return mIsInitialized; }
    bool IsInitializing() const { return mIsInitializing; }
    const AchievementMap& Configuration() const { return mAchievementConfiguration; }
    int ReceiverIdentifier() const { return mReceiverIdentifier; }

    void OnNativeMessageReceived(int callbackMethod, const std::string& moduleIdentifier,
                                 const NativeArguments& messageArguments,
                                 const NativeData& binaryData) override;

    // Back to not started, without profiles or subscribers (the end of a run, and tests).
    void Reset();

  private:
    AchievementMap mAchievementConfiguration;
    bool mIsInitialized = false;
    bool mIsInitializing = false;
    int mReceiverIdentifier = 0;
    Profile* mDefaultUser = nullptr;
    std::map<std::string, std::unique_ptr<Profile>> mUserProfiles;
};

}  // namespace Brakk::Vusk
