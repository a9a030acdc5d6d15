#pragma once
// The framework's settings of this build: its generated classes are made once, on first use, by type
// name and module name (RuntimeUtil), and held for the run. The content platform (IPlatform) starts the
// user service with its backend data.

#include "engine/scene/Event.h"
#include "online/content/AsyncOp.h"
#include "online/services/UserManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brakk::Vusk::ContentManagement {

// The base of every generated class, so that a lookup can check what it made.
class GeneratedObject {
  public:
    virtual ~GeneratedObject() = default;
};

class RuntimeUtil {
  public:
    using Factory = std::function<std::unique_ptr<GeneratedObject>()>;

    // Makes the type registered as "typeName, moduleName". A missing type is a runtime_error; one that
    // is not a T is a bad_cast.
    template <class T>
    static std::shared_ptr<T> GetGeneratedRuntimeType(std::string_view typeName,
                                                      std::string_view moduleName) {
        std::shared_ptr<GeneratedObject> made = Make(std::string(typeName) + ", " + std::string(moduleName));
        auto typed = std::dynamic_pointer_cast<T>(made);
        if (!typed) throw std::bad_cast();
        return typed;
    }
    // Adds or replaces a generated type (the build's own are registered on first use).
    static void RegisterGeneratedType(const std::string& qualifiedName, Factory factory);
    static void UnregisterGeneratedType(const std::string& qualifiedName);

    // Raised once when the application quits.
    static Engine::Event<>& Quitting();

  private:
    static std::shared_ptr<GeneratedObject> Make(const std::string& qualifiedName);
};

// Registers the build's own generated types again (the first lookup does it).
void RegisterBuildGeneratedTypes();

// The build's project constants.
enum class DLC : int { BASE_GAME = 0 };
enum class AndroidPlatform : int { NOT_SET = 0, GooglePlay = 2, GenericWithOBB = 3, GenericNoOBB = 4 };
enum class VariantOptions : int { AndroidPlatform = 2 };
struct BuildVariant {
    static constexpr ContentManagement::AndroidPlatform AndroidPlatform =
        ContentManagement::AndroidPlatform::GooglePlay;
};
struct RuntimeFlags {
    static constexpr bool AchievementDebugging = false;
    static constexpr bool enableCheats = false;
};

namespace Runtime {

class IPlatform;

class IRuntimeSettings : public GeneratedObject {
  public:
    virtual std::string ShortProjectName() const = 0;
    virtual std::shared_ptr<IPlatform> Platform() = 0;
};

// The framework's content platform (not the game's platform interface).
class IPlatform : public GeneratedObject {
  public:
    virtual std::string ID() const = 0;
    virtual std::string Name() const = 0;
    virtual void SetUserManagerBackendData(BackendData& backendData);
    // Starts the user service; the operation completes with the success its start reports.
    std::shared_ptr<AssetBundles::AsyncOp<bool>> InitUserManager(AchievementMap achievementConfiguration,
                                                                 std::optional<BackendData> customData);
};

// The accessor of the generated settings.
class RuntimeSettings {
  public:
    static std::shared_ptr<IRuntimeSettings> Settings();
    static std::string ShortProjectName() { return Settings()->ShortProjectName(); }
    static std::shared_ptr<IPlatform> Platform() { return Settings()->Platform(); }
    // Forgets the cached settings (tests).
    static void ResetCache();
};

class DLCStoreMapping;

}  // namespace Runtime

namespace Platforms::Android {

class IRuntimeSettingsAndroid : public GeneratedObject {
  public:
    virtual void GetMainObbFileVersion(int& value) const = 0;
    virtual void GetPatchObbFileVersion(int& value) const = 0;
    virtual void GetUseGooglePlayServices(bool& value) const = 0;
    virtual void GetUseCloudSave(bool& value) const = 0;
};

// The accessor of the generated Android settings.
class RuntimeSettingsAndroid {
  public:
    static void GetMainObbFileVersion(int& value) { Settings()->GetMainObbFileVersion(value); }
    static void GetPatchObbFileVersion(int& value) { Settings()->GetPatchObbFileVersion(value); }
    static void GetUseGooglePlayServices(bool& value) { Settings()->GetUseGooglePlayServices(value); }
    static void GetUseCloudSave(bool& value) { Settings()->GetUseCloudSave(value); }
    static int MainObbFileVersion();
    static int PatchObbFileVersion();
    static bool UseGooglePlayServices();
    static bool UseCloudSave();
    static void ResetCache();

  private:
    static std::shared_ptr<IRuntimeSettingsAndroid> Settings();
};

// The Android content platform: "Android" for both its id and its name.
class Platform : public Runtime::IPlatform {
  public:
    std::string ID() const override { return "Android"; }
    std::string Name() const override { return "Android"; }
    void SetUserManagerBackendData(BackendData& backendData) override;
};

}  // namespace Platforms::Android

class IVersionControlInfo : public GeneratedObject {
  public:
    virtual std::string Revision() const = 0;
    virtual std::string Node() const = 0;
    virtual std::string Branch() const = 0;
    virtual std::string User() const = 0;
    virtual std::string Date() const = 0;
    virtual std::string BuildUser() const = 0;
};

class VersionControl {
  public:
    static std::shared_ptr<IVersionControlInfo> GetVersionControlInfo();
};

// The module name of the build's generated settings.
inline constexpr const char* GeneratedModule = "Vusk.ContentManagement.Generated.Internal.Runtime";

}  // namespace Brakk::Vusk::ContentManagement

namespace Brakk::Vusk {

struct UserManagerExtensions {
    // Starts the user service on the content platform of the settings; completes with its success.
    static std::shared_ptr<ContentManagement::AssetBundles::AsyncOp<bool>> InitAsync(
        UserManager&, AchievementMap achievementConfiguration, std::optional<BackendData> customData) {
        return ContentManagement::Runtime::RuntimeSettings::Platform()->InitUserManager(
            std::move(achievementConfiguration), std::move(customData));
    }
};

}  // namespace Brakk::Vusk
