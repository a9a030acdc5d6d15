#pragma once
// Loads the bundles of the installed content packs, keeps each with its manifest from the content index,
// loads assets out of them, and unloads bundles that nothing holds any longer. A manual bundle stays until
// its caller unloads it; a reference-counted one stays while a manual or loaded bundle depends on it or
// callers hold references, and goes with the next sweep. Main thread only. The game itself loads nothing
// through it.

#include "engine/scene/Routine.h"
#include "online/content/AssetBundle.h"
#include "online/content/AsyncOp.h"
#include "online/content/BundleContent.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace Brakk::Vusk::ContentManagement::AssetBundles {

enum class AssetBundleLifecycleMode : int { MANUAL = 0, REFERENCE_COUNTED = 1 };

class AssetBundleManager {
  public:
    using Mode = AssetBundleLifecycleMode;

    // The file of a bundle in the first installed pack that lists it; none, or a runtime_error
    // "Could not find Bundle: " with throwError.
    static std::optional<std::string> GetBundlePath(const std::string& bundleName, bool throwError);
    static std::string GetBundleInDirectory(const std::string& decoratedName, const std::string& directory) {
        return directory + "/" + decoratedName;
    }
    static bool AssetBundleExists(const std::string& bundleName) {
        return GetBundlePath(bundleName, false).has_value();
    }

    // A bundle that cannot be found, has no manifest, cannot be read or depends on itself fails with a
    // runtime_error, and so does a load that needs it; such a load leaves no mark behind.
    static void LoadAssetBundle(const std::string& name, Mode mode, bool cacheInMemory);
    static void LoadAssetBundles(const std::vector<std::string>& names, Mode mode, bool cacheInMemory);
    // The same over frames; a failure is logged.
    static Engine::Routine LoadAssetBundleAsync(std::string name, Mode mode, bool cacheInMemory);
    static Engine::Routine LoadAssetBundlesAsync(std::vector<std::string> names, Mode mode,
                                                 bool cacheInMemory);

    static void AddReference(const std::string& name);
    static void ReleaseReference(const std::string& name);
    static void UnloadAssetBundle(const std::string& name, bool destroyObjects);
    static void UnloadUnusedBundles(bool destroyObjects);

    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& bundleName, const std::string& assetPath) {
        return std::dynamic_pointer_cast<T>(LoadObject(bundleName, assetPath));
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAllAssets(const std::string& bundleName) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& object : LoadAllObjects(bundleName)) {
            if (auto typed = std::dynamic_pointer_cast<T>(object)) out.push_back(std::move(typed));
        }
        return out;
    }
    template <class T>
    static std::shared_ptr<AsyncOp<std::shared_ptr<T>>> LoadAssetAsync(const std::string& bundleName,
                                                                       const std::string& assetPath) {
        auto op = std::make_shared<AsyncOp<std::shared_ptr<T>>>();
        // The routine keeps copies of the names: it runs after this returns.
        op->SetCoroutine(LoadObjectRoutine(op.get(), bundleName, assetPath,
                                           [](const std::shared_ptr<BundleObject>& o) -> std::any {
                                               return std::dynamic_pointer_cast<T>(o);
                                           }));
        return op;
    }

    // Every asset of type T of the bundle, in the bundle's order, over frames.
    template <class T>
    static std::shared_ptr<AsyncOp<std::vector<std::shared_ptr<T>>>> LoadAllAssetsAsync(
        const std::string& bundleName) {
        auto op = std::make_shared<AsyncOp<std::vector<std::shared_ptr<T>>>>();
        op->SetCoroutine(LoadAllObjectsRoutine(
            op.get(), bundleName, [](const std::vector<std::shared_ptr<BundleObject>>& all) -> std::any {
                std::vector<std::shared_ptr<T>> typed;
                typed.reserve(all.size());
                for (const auto& object : all) {
                    if (auto t = std::dynamic_pointer_cast<T>(object)) typed.push_back(std::move(t));
                }
                return typed;
            }));
        return op;
    }

    // Records and loads each installed pack's resource bundle.
    static void LoadResourceBundles();
    // A resource of type T by its path below the pack's resource folder; without an extension ".prefab",
    // ".asset" and, for a material, ".mat" are tried in turn; without a pack every recorded pack in turn.
    // The first found that is a T is the answer.
    template <class T>
    static std::shared_ptr<T> LoadResource(const std::string& resourcePath,
                                           const std::optional<std::string>& extension,
                                           std::optional<int> pack) {
        return std::dynamic_pointer_cast<T>(LoadResourceObject(
            resourcePath, extension, pack, std::is_base_of_v<MaterialAsset, T>, [](const BundleObject& o) {
                if constexpr (std::is_base_of_v<T, BundleObject>) {
                    return true;
                } else {
                    return dynamic_cast<const T*>(&o) != nullptr;
                }
            }));
    }
    // Every resource of type T below the path; `Filter`, T itself unless given, keeps only the objects of
    // that type or of one derived from it.
    template <class T, class Filter = T>
    static std::vector<std::shared_ptr<T>> LoadAllResources(const std::string& resourcePath,
                                                            std::optional<int> pack) {
        static_assert(std::is_base_of_v<T, Filter>, "the filter type must be a T");
        std::vector<std::shared_ptr<T>> out;
        for (auto& object : LoadAllResourceObjects(resourcePath, pack)) {
            if (!std::dynamic_pointer_cast<Filter>(object)) continue;
            if (auto typed = std::dynamic_pointer_cast<T>(object)) out.push_back(std::move(typed));
        }
        return out;
    }

    // The asset cache. It holds nothing: a load always reads the bundle, and what it offers is not kept.
    template <class T>
    static bool TryLoadFromAssetCache(const std::string& bundleName, const std::string& assetPath,
                                      std::shared_ptr<T>& asset) {
        (void)bundleName;
        (void)assetPath;
        asset.reset();
        return false;
    }
    static void WriteToAssetCache(const std::string& bundleName, const std::string& assetPath,
                                  const std::shared_ptr<BundleObject>& asset) {
        (void)bundleName;
        (void)assetPath;
        (void)asset;
    }

    static std::shared_ptr<BundleObject> LoadObject(const std::string& bundleName,
                                                    const std::string& assetPath);
    static std::vector<std::shared_ptr<BundleObject>> LoadAllObjects(const std::string& bundleName);
    // `accept` says whether a found object is of the type asked for; `material` adds ".mat" to the
    // extensions tried without one.
    static std::shared_ptr<BundleObject> LoadResourceObject(
        const std::string& resourcePath, const std::optional<std::string>& extension, std::optional<int> pack,
        bool material = false, const std::function<bool(const BundleObject&)>& accept = {});
    static std::vector<std::shared_ptr<BundleObject>> LoadAllResourceObjects(const std::string& resourcePath,
                                                                             std::optional<int> pack);

    // The bundle name's hash minus the asset path's, wrapping.
    static std::int32_t GetAssetCacheId(const std::string& bundleName, const std::string& assetPath);

    // --- state, for callers that look
    static bool IsLoaded(const std::string& name);
    static bool IsLoading(const std::string& name);
    static bool IsManual(const std::string& name);
    static int ExternalReferences(const std::string& name);
    static bool IsCachedInMemory(const std::string& name);
    // Forgets every bundle (the end of a run, and tests).
    static void Reset();

  private:
    // The operation owns the routine until its caller runs it, and outlives it.
    static Engine::Routine LoadObjectRoutine(
        AsyncOp<>* op, std::string bundleName, std::string assetPath,
        std::function<std::any(const std::shared_ptr<BundleObject>&)> cast);
    static Engine::Routine LoadAllObjectsRoutine(
        AsyncOp<>* op, std::string bundleName,
        std::function<std::any(const std::vector<std::shared_ptr<BundleObject>>&)> cast);
};

// A reference to an asset by its GUID in the content index.
template <class T>
class AssetReferenceBase {
  public:
    std::optional<std::string> guid;
    bool autoLoad = false;

    std::shared_ptr<T> Value() {
        if (autoLoad && !value) Load();
        return value;
    }
    bool AutoLoad() const { return autoLoad; }
    void SetAutoLoad(bool load) { autoLoad = load; }
    bool IsLoaded() const { return value != nullptr; }
    // Reads Value.
    operator std::shared_ptr<T>() { return Value(); }
    // A GUID that the index does not list is a runtime_error.
    void Load() {
        if (value) return;
        auto [path, bundle] = Locate();
        AssetBundleManager::LoadAssetBundle(bundle, AssetBundleLifecycleMode::REFERENCE_COUNTED, false);
        AssetBundleManager::AddReference(bundle);
        value = AssetBundleManager::LoadAsset<T>(bundle, path);
        AssetBundleManager::ReleaseReference(bundle);
    }
    Engine::Routine LoadAsync() {
        if (value) co_return;
        auto [path, bundle] = Locate();
        co_await AssetBundleManager::LoadAssetBundleAsync(bundle, AssetBundleLifecycleMode::REFERENCE_COUNTED,
                                                          false);
        AssetBundleManager::AddReference(bundle);
        auto op = AssetBundleManager::LoadAssetAsync<T>(bundle, path);
        co_await AsyncOp<>::Run(op);
        AssetBundleManager::ReleaseReference(bundle);
        value = op->Value();
    }
    // Forgets the asset; bundles stay.
    void Release() { value.reset(); }

  private:
    std::pair<std::string, std::string> Locate() const {
        BundleContent& index = BundleContent::Instance();
        std::optional<std::string> path = guid ? index.GuidToAssetPath(*guid) : std::nullopt;
        std::optional<std::string> bundle = path ? index.GetBundleForAsset(*path) : std::nullopt;
        if (!bundle) throw std::runtime_error("AssetReference: unknown GUID " + guid.value_or("(none)"));
        return {*path, *bundle};
    }
    std::shared_ptr<T> value;
};

using ObjectAssetReference = AssetReferenceBase<BundleObject>;
using PrefabAssetReference = AssetReferenceBase<PrefabAsset>;

}  // namespace Brakk::Vusk::ContentManagement::AssetBundles
