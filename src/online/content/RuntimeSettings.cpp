/*
 * Looks up generated classes by qualified name in a registry of factories and keeps the settings
 * objects they make in file-level shared pointers. An accessor such as Settings() fills its
 * pointer on the first call through GetGeneratedRuntimeType, which reaches the registry in Make.
 * InitUserManager uses these settings to find the platform, gathers that platform's backend data
 * and runs a coroutine that starts the user service and waits for its report. Types must be
 * registered before the accessor that needs them is first called, because a cached object is not
 * looked up again until its cache is reset.
 */
#include "online/content/RuntimeSettings.h"

#include "engine/base/Log.h"
#include "online/bridge/NativeMessage.h"

#include <map>
#include <stdexcept>

namespace Brakk::Vusk::ContentManagement {

void RegisterBuildGeneratedTypes();

namespace {

// The flag is set before the build's types are registered, so a RegisterGeneratedType call made
// from inside that step re-enters here and gets the map instead of starting the registration
// again.
std::map<std::string, RuntimeUtil::Factory>& Registry() {
    static std::map<std::string, RuntimeUtil::Factory> registry;
    static bool filled = false;
    if (!filled) {
        filled = true;
        RegisterBuildGeneratedTypes();
    }
    return registry;
}

}  // namespace

// Going through Registry() puts the build's own types in first, so a registration made here
// replaces a build type of the same name and is not overwritten by it later.
void RuntimeUtil::RegisterGeneratedType(const std::string& qualifiedName, Factory factory) {
    Registry()[qualifiedName] = std::move(factory);
}

// Removing a name that is not registered does nothing. An object already made from the factory
// stays in its cache.
void RuntimeUtil::UnregisterGeneratedType(const std::string& qualifiedName) {
    Registry().erase(qualifiedName);
}

std::shared_ptr<GeneratedObject> RuntimeUtil::Make(const std::string& qualifiedName) {
    auto& registry = Registry();
    auto it = registry.find(qualifiedName);
    // An empty factory counts as a missing type, so the caller gets the named error and not a
    // bad_function_call.
    if (it == registry.end() || !it->second)
        throw std::runtime_error("Generated type not found: " + qualifiedName);
    return it->second();
}

Engine::Event<>& RuntimeUtil::Quitting() {
    static Engine::Event<> quitting;
    return quitting;
}

namespace Runtime {

namespace {
std::shared_ptr<IRuntimeSettings> cachedSettings;
}

std::shared_ptr<IRuntimeSettings> RuntimeSettings::Settings() {
    // A lookup that throws leaves the pointer empty, so the next call tries again.
    if (!cachedSettings) {
        cachedSettings = RuntimeUtil::GetGeneratedRuntimeType<IRuntimeSettings>(
            "Vusk.ContentManagement.Generated.Runtime.RuntimeSettings", GeneratedModule);
    }
    return cachedSettings;
}

void RuntimeSettings::ResetCache() {
    cachedSettings.reset();
}

// The default adds no entries; a platform with data of its own overrides this.
void IPlatform::SetUserManagerBackendData(BackendData&) {}

namespace {

// The start of the user service: the backend data, the module's start, then its report.
Engine::Routine InitUserManagerRoutine(std::shared_ptr<AssetBundles::AsyncOp<bool>> op,
                                       std::shared_ptr<IPlatform> platform, AchievementMap achievements,
                                       std::optional<BackendData> customData) {
    // Shared by the handler and the coroutine, so the handler's captured state stays valid however
    // long the report takes.
    struct Completion {
        bool initFinished = false;
        bool success = false;
    };
    auto completion = std::make_shared<Completion>();
    UserManager& users = UserManager::Instance();
    // The handler is known by the operation's address together with this number, and Remove must
    // be given the same pair. The coroutine holds the operation, so the address stays its own
    // until then.
    const int handlerId = 1;
    // Subscribed before Init is called, so a report raised during Init itself is caught; the wait
    // below then ends without a frame passing.
    users.InitFinished.Add(op.get(), handlerId, [completion](bool success) {
        completion->success = success;
        completion->initFinished = true;
    });
    BackendData backendData;
    bool valid = true;
    try {
        platform->SetUserManagerBackendData(backendData);
    } catch (const std::exception& e) {
        Engine::Log::Error("InitUserManager: {0}", e.what());
        valid = false;
    }
    if (valid && customData) {
        for (auto& [key, value] : *customData) {
            bool present = false;
            // Custom entries are checked against the platform's and against the custom ones
            // already added. If the platform supplies android.playservices.enable and the custom
            // data names it too, the start fails and neither value wins.
            for (auto& existing : backendData) present = present || existing.first == key;
            if (present) {
                Engine::Log::Error("InitUserManager: backend data key '{0}' given twice", key);
                valid = false;
                break;
            }
            backendData.emplace_back(key, value);
        }
    }
    // A start that cannot be made ends as a failed one, so that nobody waits for it.
    if (!valid) {
        users.InitFinished.Remove(op.get(), handlerId);
        // The result is set before IsDone, so code that sees the operation done also sees its
        // result.
        op->Result = false;
        op->IsDone = true;
        co_return;
    }
    users.Init(backendData, std::move(achievements));
    while (!completion->initFinished) co_await Engine::NextFrame();
    users.InitFinished.Remove(op.get(), handlerId);
    op->Result = completion->success;
    op->IsDone = true;
}

}  // namespace

std::shared_ptr<AssetBundles::AsyncOp<bool>> IPlatform::InitUserManager(
    AchievementMap achievementConfiguration, std::optional<BackendData> customData) {
    auto op = std::make_shared<AssetBundles::AsyncOp<bool>>();
    // The settings' own pointer is used when it refers to this object, which keeps the platform
    // alive for the coroutine. Otherwise the pointer made below has a deleter that does nothing,
    // and the caller must keep the platform alive until the operation is done.
    auto self = std::dynamic_pointer_cast<IPlatform>(RuntimeSettings::Platform());
    // A platform made outside the settings still starts the service with its own backend data.
    std::shared_ptr<IPlatform> platform =
        self.get() == this ? self : std::shared_ptr<IPlatform>(this, [](IPlatform*) {});
    op->SetCoroutine(
        InitUserManagerRoutine(op, platform, std::move(achievementConfiguration), std::move(customData)));
    return op;
}

}  // namespace Runtime

namespace Platforms::Android {

namespace {
std::shared_ptr<IRuntimeSettingsAndroid> runtimeSettings;
}

std::shared_ptr<IRuntimeSettingsAndroid> RuntimeSettingsAndroid::Settings() {
    if (!runtimeSettings) {
        runtimeSettings = RuntimeUtil::GetGeneratedRuntimeType<IRuntimeSettingsAndroid>(
            "Vusk.ContentManagement.Runtime.RuntimeSettingsAndroid", GeneratedModule);
    }
    return runtimeSettings;
}

void RuntimeSettingsAndroid::ResetCache() {
    runtimeSettings.reset();
}

int RuntimeSettingsAndroid::MainObbFileVersion() {
    // The getter writes through a reference; -1 is what the caller sees if it leaves the value
    // untouched.
    int value = -1;
    GetMainObbFileVersion(value);
    return value;
}

int RuntimeSettingsAndroid::PatchObbFileVersion() {
    int value = -1;
    GetPatchObbFileVersion(value);
    return value;
}

bool RuntimeSettingsAndroid::UseGooglePlayServices() {
    bool value = false;
    GetUseGooglePlayServices(value);
    return value;
}

bool RuntimeSettingsAndroid::UseCloudSave() {
    bool value = false;
    GetUseCloudSave(value);
    return value;
}

void Platform::SetUserManagerBackendData(BackendData& backendData) {
    IPlatform::SetUserManagerBackendData(backendData);
    // Throws on a repeated key. InitUserManagerRoutine catches that, logs it and completes the
    // operation as failed.
    auto add = [&backendData](std::string key, std::string value) {
        for (auto& existing : backendData) {
            if (existing.first == key) throw std::invalid_argument("backend data key given twice: " + key);
        }
        backendData.emplace_back(std::move(key), std::move(value));
    };
    add("android.playservices.enable",
        InteropUtil::BoolToString(RuntimeSettingsAndroid::UseGooglePlayServices()));
    if (RuntimeSettingsAndroid::UseCloudSave()) add("android.playservices.scope.0", "Drive.SCOPE_APPFOLDER");
}

}  // namespace Platforms::Android

namespace {
std::shared_ptr<IVersionControlInfo> cachedInfo;
}

std::shared_ptr<IVersionControlInfo> VersionControl::GetVersionControlInfo() {
    // Held for the run once made; a failed lookup throws and is tried again at the next call.
    if (!cachedInfo) {
        cachedInfo = RuntimeUtil::GetGeneratedRuntimeType<IVersionControlInfo>(
            "Vusk.ContentManagement.VersionControlInfo", GeneratedModule);
    }
    return cachedInfo;
}

}  // namespace Brakk::Vusk::ContentManagement
