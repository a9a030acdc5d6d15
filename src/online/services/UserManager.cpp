/*
 * Keeps the players' profiles, with their achievements, avatars and controllers, in step with the
 * service library. Init stores the achievement configuration, registers for messages and starts
 * the library's module. OnNativeMessageReceived then applies a message to the profiles before it
 * raises the event, so subscribers see the new state. Profiles are made in UpdateProfile, owned by
 * the manager and handed out as raw pointers that last until Reset; they reach back to the manager
 * for the configuration.
 */
#include "online/services/UserManager.h"

#include "engine/base/Log.h"
#include "online/bridge/NativeMessageHandler.h"
#include "online/native/NativeApi.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <stdexcept>

namespace Brakk::Vusk {

namespace {

// The service's own start handler, told apart from other subscribers by this id.
constexpr int OwnInitHandler = 1;

// Accepts only a decimal number from end to end: "42" gives 42, while "", "-1", "42x" and
// 18446744073709551616, one past the largest value, give none.
std::optional<std::uint64_t> ParseUnsigned64(std::string_view text) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::uint64_t ControllerId(std::string_view text) {
    return ParseUnsigned64(text).value_or(0);
}

// Stricter than ControllerId, which turns unreadable text into 0: a bad percentage throws, so it
// cannot pass for no progress.
std::uint32_t ParsePercent(const std::string& text) {
    auto value = ParseUnsigned64(text);
    if (!value || *value > UINT32_MAX) throw std::invalid_argument("not an unsigned number: " + text);
    return static_cast<std::uint32_t>(*value);
}

int ParseInt(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("not a number: " + text);
    return value;
}

}  // namespace

// Gives a pointer into the caller's map, or null. It holds only as long as that entry does, so
// callers look it up for each use and do not keep it.
const AchievementConfiguration* FindConfiguration(const AchievementMap& map,
                                                  std::string_view gameIdentifier) {
    for (const auto& [id, configuration] : map) {
        if (id == gameIdentifier) return &configuration;
    }
    return nullptr;
}

// --- Profile

UserManager::Profile::Profile(UserManager& owner, std::string identifier, std::string name,
                              std::uint64_t controllerId)
    : mOwner(owner), mIdentifier(std::move(identifier)), mName(std::move(name)) {
    if (controllerId != 0) mControllers.push_back(controllerId);
}

bool UserManager::Profile::IsSignedIn() const {
    return UserManager_isSignedIn(mIdentifier.c_str()) != 0;
}

void UserManager::Profile::SignIn() {
    UserManager_signIn(mIdentifier.c_str());
}

void UserManager::Profile::ShowAchievementUI() {
    UserManager_showAchievements(mIdentifier.c_str());
}

// The first call fills the list with an entry of no progress for each configured achievement, so
// GetAchievement finds them before the library answers, and then sends the request. Once a list
// exists, the event is raised directly and the library is not asked.
void UserManager::Profile::RequestAchievements() {
    if (mAchievements) {
        mOwner.AchievementsReceived.Raise(this);
        return;
    }
    mAchievements.emplace();
    for (const auto& [gameId, configuration] : mOwner.Configuration()) {
        (*mAchievements)[gameId] = Achievement{configuration.RemoteIdentifier, 0, false};
    }
    UserManager_requestAchievements(mIdentifier.c_str());
}

// The steps are a total, not an increment. With TotalSteps 10, a first call with 4 stores and
// sends 4, a further call with 4 or 3 is dropped, and one with 10 unlocks. Without a list there is
// nothing to compare with, so the steps are sent as given.
void UserManager::Profile::UpdateAchievement(const std::string& gameIdentifier, std::uint32_t steps) {
    const AchievementConfiguration* configuration = FindConfiguration(mOwner.Configuration(), gameIdentifier);
    if (!configuration) {
        Engine::Log::Info("{}", "Failed to update Achievement: " + gameIdentifier);
        return;
    }
    if (mAchievements) {
        if (auto it = mAchievements->find(gameIdentifier); it != mAchievements->end()) {
            Achievement& entry = it->second;
            if (entry.Progress >= steps || entry.IsUnlocked) return;
            entry.Progress = steps;
            entry.IsUnlocked = steps >= configuration->TotalSteps;
        }
    }
    UserManager_updateAchievement(mIdentifier.c_str(), configuration->RemoteIdentifier.c_str(), steps,
                                  configuration->TotalSteps);
}

// Null means either that no list exists yet or that the identifier is not in it.
const UserManager::Achievement* UserManager::Profile::GetAchievement(
    const std::string& gameIdentifier) const {
    if (!mAchievements) return nullptr;
    auto it = mAchievements->find(gameIdentifier);
    return it == mAchievements->end() ? nullptr : &it->second;
}

void UserManager::Profile::UpdateAchievements(const std::vector<std::string>& achievementData) {
    if (!mAchievements) mAchievements.emplace();
    // Entry 0 is the profile's identifier; groups of three follow: remote identifier, percent and
    // unlocked flag. With 7 strings i takes 1 and 4. With 6 it takes only 1, and the incomplete
    // group at the end is passed over.
    for (std::size_t i = 1; i + 3 <= achievementData.size(); i += 3) {
        const std::string& remote = achievementData[i];
        std::uint32_t percent = ParsePercent(achievementData[i + 1]);
        // Only "true" unlocks; the list's flag is not one of the protocol's booleans.
        bool unlocked = achievementData[i + 2] == "true";
        std::optional<std::string> gameId = GetGameIdentifier(remote);
        const AchievementConfiguration* configuration =
            gameId ? FindConfiguration(mOwner.Configuration(), *gameId) : nullptr;
        if (!configuration) {
            Engine::Log::Info("{}", "Unkown Achievement: " + remote);
            continue;
        }
        // Rounded down: 33 percent of 10 steps is 330 / 100 = 3. The product has to come first, as
        // 33 / 100 alone would be 0.
        std::uint32_t progress = static_cast<std::uint32_t>(percent * configuration->TotalSteps) / 100u;
        auto [it, added] = mAchievements->try_emplace(*gameId, Achievement{*gameId, progress, unlocked});
        // Entries already in the list take the library's values, even where these are lower than
        // the local ones.
        if (!added) {
            it->second.IsUnlocked = unlocked;
            it->second.Progress = progress;
        }
    }
}

// A size of zero or less is ignored, while bytes of another format throw. Either way the former
// avatar stays, because the assignment comes last.
void UserManager::Profile::UpdateAvatar(int width, int height, const std::vector<std::uint8_t>& pixelData) {
    if (width <= 0 || height <= 0) return;
    // The picture is kept encoded until something shows it; what is not a PNG or JPEG picture is refused.
    static constexpr std::uint8_t Png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::uint8_t Jpeg[] = {0xff, 0xd8, 0xff};
    auto startsWith = [&pixelData](std::span<const std::uint8_t> signature) {
        // The length test keeps the comparison from reading past the end, and it also refuses a
        // bare signature with nothing after it.
        return pixelData.size() > signature.size() &&
               std::equal(signature.begin(), signature.end(), pixelData.begin());
    };
    if (!startsWith(Png) && !startsWith(Jpeg)) throw std::runtime_error("Failed to create avatar texture!");
    mAvatar = AvatarImage{width, height, pixelData};
}

// Keeps the ids unique, so repeated messages about one controller do not pile up.
void UserManager::Profile::AddController(std::uint64_t controllerId) {
    if (std::find(mControllers.begin(), mControllers.end(), controllerId) == mControllers.end())
        mControllers.push_back(controllerId);
}

void UserManager::Profile::RemoveController(std::uint64_t controllerId) {
    std::erase(mControllers, controllerId);
}

// Looks the configuration up in reverse, from remote to game identifier. If two entries share a
// remote identifier, the first in the map's order wins.
std::optional<std::string> UserManager::Profile::GetGameIdentifier(
    std::string_view platformIdentifier) const {
    for (const auto& [gameId, configuration] : mOwner.Configuration()) {
        if (configuration.RemoteIdentifier == platformIdentifier) return gameId;
    }
    return std::nullopt;
}

// --- UserManager

UserManager& UserManager::Instance() {
    static UserManager instance;
    return instance;
}

// Does nothing while a start is running or after one has succeeded; after a failed start both
// flags are false and it can be called again. The configuration is stored first because the
// pointers given to the library lead into its strings.
void UserManager::Init(const BackendData& backendData, AchievementMap achievementConfiguration) {
    if (mIsInitialized || mIsInitializing) return;
    mAchievementConfiguration = std::move(achievementConfiguration);
    mReceiverIdentifier = NativeMessageHandler::RegisterMessageReceiver(this);
    for (const auto& [key, value] : backendData) UserManager_setBackendData(key.c_str(), value.c_str());
    std::vector<const char*> remoteIds;
    for (const auto& [gameId, configuration] : mAchievementConfiguration)
        remoteIds.push_back(configuration.RemoteIdentifier.c_str());
    // The list ends in a null pointer that the count passed below leaves out: for 3 achievements
    // the vector has 4 entries and the count is 3.
    remoteIds.push_back(nullptr);
    // Handles one result and removes itself, so that an Init after a failed start can add it again
    // without it running twice.
    InitFinished.Add(this, OwnInitHandler, [this](bool success) {
        InitFinished.Remove(this, OwnInitHandler);
        mIsInitialized = success;
        mIsInitializing = false;
    });
    mIsInitializing = true;
    bool accepted = UserManager_initModule(mReceiverIdentifier, remoteIds.data(),
                                           static_cast<std::int32_t>(remoteIds.size() - 1)) != 0;
    mIsInitialized = accepted;
    // A refused start sends no message; it ends here, as a failed one.
    if (!accepted) InitFinished.Raise(false);
}

// The profile is kept once found; a failed lookup is not, so the next call asks the library again.
// The strings are the identifier, the name and any controllers: with "u1", "Player", "7" and "9",
// the profile gets controller 7 from UpdateProfile and 9 from the loop.
UserManager::Profile* UserManager::DefaultUser() {
    if (mDefaultUser || !mIsInitialized) return mDefaultUser;
    std::int32_t size = 0;
    char** block = UserManager_getDefaultUser(&size);
    NativeArguments strings = NativeMessageHandler::MarshalStringArray(block, size);
    // The library allocates the block with malloc and hands it over.
    if (!strings && block && size <= 0)
        std::free(block);  // NOLINT(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
    if (!strings || strings->size() < 2) return nullptr;
    Profile* profile =
        UpdateProfile((*strings)[0], (*strings)[1], strings->size() > 2 ? ControllerId((*strings)[2]) : 0);
    if (!profile) return nullptr;
    for (std::size_t i = 3; i < strings->size(); ++i) profile->AddController(ControllerId((*strings)[i]));
    mDefaultUser = profile;
    return mDefaultUser;
}

// Finds or makes a profile. A known identifier keeps its object, and with it the pointers already
// handed out; only the controller is added. An empty identifier or name gives null, so a pairing
// message can leave one side without a user.
UserManager::Profile* UserManager::UpdateProfile(const std::string& identifier, const std::string& userName,
                                                 std::uint64_t controllerId) {
    if (identifier.empty() || userName.empty()) return nullptr;
    if (auto it = mUserProfiles.find(identifier); it != mUserProfiles.end()) {
        it->second->AddController(controllerId);
        return it->second.get();
    }
    auto profile = std::make_unique<Profile>(*this, identifier, userName, controllerId);
    Profile* raw = profile.get();
    // The map owns the profile through a unique_ptr, so raw stays valid when the map grows.
    mUserProfiles.emplace(identifier, std::move(profile));
    return raw;
}

UserManager::Profile* UserManager::FindProfile(const std::string& identifier) {
    auto it = mUserProfiles.find(identifier);
    return it == mUserProfiles.end() ? nullptr : it->second.get();
}

// An identifier without a known profile becomes null and the event is still raised, so subscribers
// must test the pointer.
void UserManager::OnNativeMessageReceived(int callbackMethod, const std::string&,
                                          const NativeArguments& messageArguments,
                                          const NativeData& binaryData) {
    static const std::vector<std::string> none;
    const std::vector<std::string>& args = messageArguments ? *messageArguments : none;
    auto profileOf = [&](std::size_t index) {
        return args.size() > index ? FindProfile(args[index]) : nullptr;
    };
    switch (static_cast<CallbackMethods>(callbackMethod)) {
        case CallbackMethods::CALLBACK_FIRE_ON_INIT_FINISHED:
            // Only the exact text "1" means success; a message without strings counts as a failed
            // start.
            InitFinished.Raise(!args.empty() && args[0] == "1");
            break;
        case CallbackMethods::CALLBACK_FIRE_ON_USER_SELECTED:
            if (args.size() >= 3) {
                std::uint64_t controller = ControllerId(args[2]);
                UserSelected.Raise(UpdateProfile(args[0], args[1], controller), controller);
            } else {
                UserSelected.Raise(nullptr, 0);
            }
            break;
        case CallbackMethods::CALLBACK_FIRE_ON_SIGNIN:
            // A sign-in whose end cannot be read still ends, as a failure: someone waits for it.
            if (args.size() < 2) {
                Engine::Log::Error("UserManager: sign-in answer with {0} arguments, taken as a failure",
                                   args.size());
                UserSignIn.Raise(profileOf(0), false);
            } else {
                UserSignIn.Raise(profileOf(0), InteropUtil::StringToBool(args[1]));
            }
            break;
        case CallbackMethods::CALLBACK_FIRE_ON_SIGNOUT:
            if (args.size() < 2) throw std::invalid_argument("sign-out message with too few arguments");
            UserSignOut.Raise(profileOf(0), InteropUtil::StringToBool(args[1]));
            break;
        case CallbackMethods::CALLBACK_FIRE_ON_AVATAR_RECEIVED: {
            Profile* profile = profileOf(0);
            // Without a size or picture bytes nothing is stored, but the event below is still
            // raised.
            if (profile && binaryData && args.size() >= 3)
                profile->UpdateAvatar(ParseInt(args[1]), ParseInt(args[2]), *binaryData);
            AvatarReceived.Raise(profile);
            break;
        }
        case CallbackMethods::CALLBACK_FIRE_ON_ACHIEVEMENTS_RECEIVED: {
            Profile* profile = profileOf(0);
            if (profile) profile->UpdateAchievements(args);
            AchievementsReceived.Raise(profile);
            break;
        }
        case CallbackMethods::CALLBACK_FIRE_ON_ACHIEVEMENTS_UI_CLOSED: {
            Profile* profile = args.size() == 2 ? FindProfile(args[0]) : nullptr;
            AchievementsUIClosed.Raise(profile, profile && InteropUtil::StringToBool(args[1]));
            break;
        }
        case CallbackMethods::CALLBACK_FIRE_ON_CONTROLLER_PAIRING_CHANGED:
            // The strings are the controller, the new user's identifier and name, then the
            // previous user's identifier and name. A shorter message raises no event.
            if (args.size() >= 5) {
                std::uint64_t controller = ControllerId(args[0]);
                Profile* newUser = UpdateProfile(args[1], args[2], controller);
                Profile* previousUser = UpdateProfile(args[3], args[4], 0);
                if (previousUser) previousUser->RemoveController(controller);
                ControllerPairingChanged.Raise(controller, newUser, previousUser);
            }
            break;
    }
}

// Deletes the profiles, so pointers handed out earlier are no longer valid; mDefaultUser is one of
// them and is cleared with them. With both flags false, Init can run again.
void UserManager::Reset() {
    InitFinished.Clear();
    AvatarReceived.Clear();
    AchievementsReceived.Clear();
    AchievementsUIClosed.Clear();
    UserSelected.Clear();
    UserSignIn.Clear();
    UserSignOut.Clear();
    ControllerPairingChanged.Clear();
    mAchievementConfiguration.clear();
    mIsInitialized = mIsInitializing = false;
    mReceiverIdentifier = 0;
    mDefaultUser = nullptr;
    mUserProfiles.clear();
}

}  // namespace Brakk::Vusk
