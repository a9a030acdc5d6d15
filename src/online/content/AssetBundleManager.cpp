/*
 * Loads bundles by name with everything they depend on, reads assets out of them and sweeps out
 * those that nothing holds. All calls share one static ManagerState, keyed by the bundle name as
 * the caller spelled it, so load, reference and unload calls must use the same spelling. A load
 * marks the name as in progress, finds its file and manifest, loads the dependencies depth first,
 * then opens the bundle and records it. The blocking path throws on failure; the path over frames
 * logs and reports through a flag. Asset reads hold an external reference while they run, and the
 * sweep recounts all references from scratch.
 */
#include "online/content/AssetBundleManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "online/content/DLCUtil.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <stdexcept>

namespace Brakk::Vusk::ContentManagement::AssetBundles {

namespace {

using Kind = DLCUtil::DLCInstallationType;

// A name is in loadingOperations from the start of its load until Record or Forget, and in
// assetBundleCache and manifestCache from Record until UnloadOne. Being in manifestCache is what
// counts as loaded.
struct ManagerState {
    // Set before the load runs, so a name can be here while its bundle is still loading.
    std::set<std::string> manualBundles;
    // Totals of the current sweep pass, rebuilt in each pass. Nothing outside the sweep reads
    // them.
    std::map<std::string, int> indirectBundleReferences;
    // Counts from AddReference and ReleaseReference alone; manual marks and dependents are added
    // during the sweep.
    std::map<std::string, int> externalBundleReferences;
    // File contents, kept just for bundles loaded with cacheInMemory.
    std::map<std::string, std::vector<std::uint8_t>> bundleDataCache;
    std::map<std::string, std::shared_ptr<AssetBundle>> assetBundleCache;
    std::map<std::string, BundleManifest> manifestCache;
    std::set<std::string> loadingOperations;
    // Pack number to the name of its resource bundle, filled by LoadResourceBundles.
    std::map<int, std::string> resourceBundles;
};

// A background load lets frames pass until it is done. Under the virtual clock (scripted and recorded
// runs) the frame waits for it instead, so that such a run does not depend on the speed of the machine.
template <class T>
void WaitUnderVirtualClock(const std::future<T>& background) {
    // With no current engine there is no clock to ask, and the caller goes on to poll.
    const Engine::Engine* engine = Engine::Engine::Current();
    if (engine && engine->UsesVirtualClock()) background.wait();
}

// Built on the first call and kept until the program ends. Reset assigns to this same object, so a
// reference a routine took before a frame passed still refers to the live state.
ManagerState& S() {
    static ManagerState state;
    return state;
}

std::string FileNameOf(std::string path) {
    // Both separators count: "packs\a/base_weapons" gives "base_weapons". The parameter is a copy,
    // so the caller's path keeps its form.
    std::replace(path.begin(), path.end(), '\\', '/');
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Chain(const std::vector<std::string>& chain, const std::string& name) {
    std::string text;
    for (const std::string& c : chain) text += c + " -> ";
    return text + name;
}

bool InChain(const std::vector<std::string>& chain, const std::string& name) {
    return std::find(chain.begin(), chain.end(), name) != chain.end();
}

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives the same empty result as an empty file, so the caller has
    // no error text from here.
    if (!in) return {};
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The end of a load, in the order the invariants give.
void Record(const std::string& name, std::shared_ptr<AssetBundle> bundle, BundleManifest manifest) {
    ManagerState& s = S();
    s.assetBundleCache[name] = std::move(bundle);
    s.loadingOperations.erase(name);
    s.manifestCache[name] = std::move(manifest);
    // A new bundle starts with no external references. If it is not manual and no loaded bundle
    // depends on it, the next sweep takes it unless AddReference comes first.
    s.externalBundleReferences[name] = 0;
}

// A failed load leaves nothing of itself: no loading mark, no manual mark it set, no cached bytes.
void Forget(const std::string& name, bool setManual) {
    ManagerState& s = S();
    s.loadingOperations.erase(name);
    s.bundleDataCache.erase(name);
    // The mark goes only if the failed call added it; one set by an earlier MANUAL call is kept.
    // Dependencies that did load are also left alone, for a later sweep to collect.
    if (setManual) s.manualBundles.erase(name);
}

// What a load needs before its dependencies: the file, its name and its manifest.
struct Located {
    std::string path;
    std::string fileName;
    BundleManifest manifest;
};

Located Locate(const std::string& name) {
    Located located;
    // The dereference relies on the `true`: a bundle that is not found throws instead of giving an
    // empty optional.
    located.path = *AssetBundleManager::GetBundlePath(name, true);
    located.fileName = FileNameOf(located.path);
    // The index is asked by file name, not by the caller's name. "weapons" found in a pack named
    // "Base" is looked up as "base_weapons".
    const BundleManifest* manifest = BundleContent::Instance().GetManifest(located.fileName);
    if (!manifest) throw std::runtime_error("No manifest for bundle '" + located.fileName + "'");
    // A copy, since a load over frames keeps it for a while and Record finally moves it into the
    // manifest cache.
    located.manifest = *manifest;
    return located;
}

// Recursive, depth first. `chain` holds the names from the requested bundle down to this one and
// is passed by value, so each branch sees its own ancestors only. If a needs b and c, and both
// need d, then d is no cycle: b loads it and c finds it loaded.
void LoadSync(const std::string& name, AssetBundleLifecycleMode mode, bool cacheInMemory,
              std::vector<std::string> chain) {
    ManagerState& s = S();
    // `second` is true only if the name was not marked yet, so a failure undoes this call's mark
    // and no other.
    bool setManual = mode == AssetBundleLifecycleMode::MANUAL && s.manualBundles.insert(name).second;
    // This must come before the loadingOperations test. In a -> b -> a, the inner a is already
    // marked as loading, and that test would return quietly instead of reporting the cycle.
    if (InChain(chain, name)) {
        if (setManual) s.manualBundles.erase(name);
        throw std::runtime_error("Bundle dependency cycle: " + Chain(chain, name));
    }
    // The manual mark set above stays, so a MANUAL call turns a reference-counted bundle into a
    // manual one. The reverse does not happen: a REFERENCE_COUNTED call leaves an existing mark.
    // cacheInMemory has no effect on a bundle that is already loaded.
    if (s.loadingOperations.count(name) || s.manifestCache.count(name)) return;
    s.loadingOperations.insert(name);
    try {
        Located located = Locate(name);
        // Added before the dependencies are visited, so that one leading back here finds the name
        // in its chain.
        chain.push_back(name);
        for (const std::string& dependency : located.manifest.Dependencies)
            LoadSync(dependency, AssetBundleLifecycleMode::REFERENCE_COUNTED, cacheInMemory, chain);
        Engine::Log::Info("Loading Bundle: {0}", located.fileName);
        std::string error;
        std::shared_ptr<AssetBundle> bundle;
        if (cacheInMemory) {
            std::vector<std::uint8_t> bytes = ReadAll(located.path);
            bundle = AssetBundle::FromBytes(bytes, error);
            // Moved only after the bundle was built from the bytes, and only on success.
            if (bundle) s.bundleDataCache[name] = std::move(bytes);
        } else {
            bundle = AssetBundle::FromFile(located.path, error);
        }
        if (!bundle)
            throw std::runtime_error("Failed loading AssetBundle " + name + " at path " + located.path +
                                     "! " + error);
        Record(name, std::move(bundle), std::move(located.manifest));
    } catch (...) {
        // Each level of the recursion clears its own mark and rethrows, so a failure deep down
        // unmarks every bundle that was waiting for it.
        Forget(name, setManual);
        throw;
    }
}

// `failed` tells the caller (a load that depends on this one) that it did not load.
Engine::Routine LoadAsyncInner(std::string name, AssetBundleLifecycleMode mode, bool cacheInMemory,
                               std::vector<std::string> chain, std::shared_ptr<bool> failed) {
    // The parameters are values because the routine runs on after its caller's statement has
    // ended; references to temporaries would dangle.
    ManagerState& s = S();
    bool setManual = mode == AssetBundleLifecycleMode::MANUAL && s.manualBundles.insert(name).second;
    // Tested before the wait below. In a cycle the name is marked as loading by this very chain,
    // so the inner load would wait for itself without end.
    if (InChain(chain, name)) {
        Engine::Log::Error("Bundle dependency cycle: {0}", Chain(chain, name));
        if (setManual) s.manualBundles.erase(name);
        *failed = true;
        co_return;
    }
    if (s.loadingOperations.count(name)) {
        // Another load of it runs: wait for its end and take its outcome.
        while (S().loadingOperations.count(name)) co_await Engine::NextFrame();
        // Record clears the loading mark and fills manifestCache with no frame in between, so once
        // the mark is gone a missing manifest means that the load failed.
        if (!S().manifestCache.count(name)) *failed = true;
        co_return;
    }
    if (s.manifestCache.count(name)) co_return;
    s.loadingOperations.insert(name);
    Located located;
    try {
        located = Locate(name);
    } catch (const std::exception& e) {
        Engine::Log::Error("{0}", e.what());
        Forget(name, setManual);
        *failed = true;
        co_return;
    }
    chain.push_back(name);
    for (const std::string& dependency : located.manifest.Dependencies) {
        // One flag for each dependency, because a failed routine ends normally and has no other
        // way to tell this one.
        auto dependencyFailed = std::make_shared<bool>(false);
        co_await LoadAsyncInner(dependency, AssetBundleLifecycleMode::REFERENCE_COUNTED, cacheInMemory, chain,
                                dependencyFailed);
        if (*dependencyFailed) {
            Engine::Log::Error("Bundle '{0}' is not loaded: its dependency '{1}' failed", name, dependency);
            Forget(name, setManual);
            *failed = true;
            co_return;
        }
    }
    Engine::Log::Info("Loading Bundle: {0}", located.fileName);
    // Carries everything back from the worker, which touches no manager state; the maps are
    // changed after the wait, on the main thread.
    struct Loaded {
        std::shared_ptr<AssetBundle> bundle;
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    // launch::async is needed: a deferred task would never become ready under the zero-time
    // polling below, and the loop would not end. The path is captured by value, so the worker
    // shares nothing with the routine's frame.
    std::future<Loaded> background = std::async(std::launch::async, [path = located.path, cacheInMemory] {
        Loaded loaded;
        if (cacheInMemory) {
            loaded.bytes = ReadAll(path);
            loaded.bundle = AssetBundle::FromBytes(loaded.bytes, loaded.error);
        } else {
            loaded.bundle = AssetBundle::FromFile(path, loaded.error);
        }
        return loaded;
    });
    // After this wait the loop below finds the result ready at its first test, so no frame passes
    // for the read.
    WaitUnderVirtualClock(background);
    while (background.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        co_await Engine::NextFrame();
    Loaded loaded = background.get();
    if (!loaded.bundle) {
        Engine::Log::Error("Failed loading AssetBundle {0} at path {1}!", name, located.path);
        Forget(name, setManual);
        *failed = true;
        co_return;
    }
    if (cacheInMemory) S().bundleDataCache[name] = std::move(loaded.bytes);
    Record(name, std::move(loaded.bundle), std::move(located.manifest));
}

// Removes the bundle's entries from four maps together, so that state queries and the next sweep
// pass agree. The manual mark needs no care here: the sweep passes names whose total is 0, and a
// mark alone makes it 1.
void UnloadOne(const std::string& name, bool) {
    ManagerState& s = S();
    Engine::Log::Info("Unloading AssetBundle {0}", name);
    if (s.loadingOperations.count(name)) {
        Engine::Log::Error("Trying to unload assetbundle '{0}' while loading is still in progress", name);
        return;
    }
    if (!s.assetBundleCache.count(name)) return;
    // The objects already handed out are shared with their holders and stay usable.
    s.assetBundleCache.erase(name);
    s.manifestCache.erase(name);
    s.externalBundleReferences.erase(name);
    s.bundleDataCache.erase(name);
}

}  // namespace

std::optional<std::string> AssetBundleManager::GetBundlePath(const std::string& bundleName, bool throwError) {
    BundleContent& index = BundleContent::Instance();
    // The order of the packs decides when several could supply the bundle: the first installed one
    // that lists it wins.
    for (int pack : DLCUtil::DLCs(true)) {
        if (!DLCUtil::IsDLCInstalled(pack, Kind::ANY)) continue;
        std::optional<std::string> directory = DlcStateUtil::GetDlcDataPath(pack, Kind::ANY);
        std::string prefix = DLCUtil::DLCName(pack);
        // The unsigned char parameter matters: tolower is undefined for negative values other than
        // EOF, which a plain char can give for non-ASCII letters.
        std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        prefix += "_";
        // Callers may give the name with or without the pack prefix. For a pack named "Base", both
        // "weapons" and "base_weapons" become "base_weapons". For another pack "Extra", the latter
        // becomes "extra_base_weapons", which matches only if the index lists it.
        std::string decorated = bundleName.rfind(prefix, 0) == 0 ? bundleName : prefix + bundleName;
        const auto& bundles = index.GetAllBundles();
        // Checks the index listing, not the file itself, so a listed file that is absent on disk
        // shows up later, when the bundle is opened.
        if (directory && std::find(bundles.begin(), bundles.end(), decorated) != bundles.end())
            return GetBundleInDirectory(decorated, *directory);
    }
    if (throwError) throw std::runtime_error("Could not find Bundle: " + bundleName);
    return std::nullopt;
}

void AssetBundleManager::LoadAssetBundle(const std::string& name, Mode mode, bool cacheInMemory) {
    LoadSync(name, mode, cacheInMemory, {});
}

void AssetBundleManager::LoadAssetBundles(const std::vector<std::string>& names, Mode mode,
                                          bool cacheInMemory) {
    // The first failure throws out of the loop: bundles before it stay loaded, those after it are
    // not tried.
    for (const std::string& name : names) LoadAssetBundle(name, mode, cacheInMemory);
}

Engine::Routine AssetBundleManager::LoadAssetBundleAsync(std::string name, Mode mode, bool cacheInMemory) {
    // The failure flag is dropped here, so callers learn the outcome from IsLoaded.
    co_await LoadAsyncInner(std::move(name), mode, cacheInMemory, {}, std::make_shared<bool>(false));
}

Engine::Routine AssetBundleManager::LoadAssetBundlesAsync(std::vector<std::string> names, Mode mode,
                                                          bool cacheInMemory) {
    // One after the other. Unlike the blocking version, a failed bundle is logged and the next one
    // is still loaded.
    for (std::string& name : names) co_await LoadAssetBundleAsync(std::move(name), mode, cacheInMemory);
}

void AssetBundleManager::AddReference(const std::string& name) {
    ManagerState& s = S();
    if (!s.manifestCache.count(name)) {
        Engine::Log::Error("Cannot add reference for bundle '{0}'. It is not loaded", name);
        return;
    }
    // The count lives as long as the loaded bundle; unloading drops it and a new load starts again
    // at 0.
    ++s.externalBundleReferences[name];
}

void AssetBundleManager::ReleaseReference(const std::string& name) {
    ManagerState& s = S();
    if (!s.manifestCache.count(name)) {
        Engine::Log::Error("Cannot release reference for bundle '{0}'. It is not loaded", name);
        return;
    }
    int& count = s.externalBundleReferences[name];
    // Keeps the count from going negative, which in the sweep would cancel out a manual mark or a
    // dependent.
    if (count == 0) {
        Engine::Log::Error("Cannot release reference for bundle '{0}'. The reference count already is 0",
                           name);
        return;
    }
    // Reaching 0 unloads nothing by itself; the bundle stays until the next sweep.
    --count;
}

void AssetBundleManager::UnloadAssetBundle(const std::string& name, bool destroyObjects) {
    ManagerState& s = S();
    if (s.loadingOperations.count(name)) {
        Engine::Log::Error("Trying to unload assetbundle '{0}' while loading is still in progress", name);
    } else if (s.manualBundles.erase(name)) {
        UnloadUnusedBundles(destroyObjects);
    } else {
        Engine::Log::Error("Trying to unload assetbundle '{0}' but it was not loaded as a manual bundle",
                           name);
    }
}

// Works in passes, since removing a bundle may free its dependencies. Say a needs b, b needs c,
// and a has just lost its manual mark. Pass one counts a 0, b 1, c 1 and removes a; pass two
// removes b, pass three c; pass four finds nothing and returns.
void AssetBundleManager::UnloadUnusedBundles(bool destroyObjects) {
    ManagerState& s = S();
    while (true) {
        auto& totals = s.indirectBundleReferences;
        totals.clear();
        for (const auto& [name, bundle] : s.assetBundleCache) totals[name] = 0;
        // Names that are not loaded are passed over, such as a manual mark whose load still runs,
        // so the totals cover loaded bundles only.
        auto add = [&totals](const std::string& name, int n) {
            if (auto it = totals.find(name); it != totals.end()) it->second += n;
        };
        for (const std::string& name : s.manualBundles) add(name, 1);
        for (const auto& [name, bundle] : s.assetBundleCache) {
            if (auto m = s.manifestCache.find(name); m != s.manifestCache.end()) {
                for (const std::string& dependency : m->second.Dependencies) add(dependency, 1);
            }
        }
        for (const auto& [name, count] : s.externalBundleReferences) add(name, count);
        // Collected first, so that one pass judges all bundles by the same totals, and held as
        // copies, because UnloadOne erases the map entries that own the names.
        std::vector<std::string> unused;
        for (const auto& [name, total] : totals) {
            if (total <= 0) unused.push_back(name);
        }
        for (const std::string& name : unused) UnloadOne(name, destroyObjects);
        // The loop ends because each pass that goes on has shrunk the cache. Loads refuse cycles,
        // so no group of bundles can keep itself alive through its own dependencies.
        if (unused.empty()) return;
    }
}

std::shared_ptr<BundleObject> AssetBundleManager::LoadObject(const std::string& bundleName,
                                                             const std::string& assetPath) {
    // Throws before the reference is taken, so a failed load leaves no count behind.
    LoadAssetBundle(bundleName, Mode::REFERENCE_COUNTED, false);
    AddReference(bundleName);
    std::shared_ptr<BundleObject> object;
    if (!TryLoadFromAssetCache(bundleName, assetPath, object)) {
        if (auto it = S().assetBundleCache.find(bundleName); it != S().assetBundleCache.end()) {
            std::string error;
            object = it->second->LoadAsset(assetPath, error);
            if (!error.empty()) Engine::Log::Error("AssetBundle {0}: {1}", bundleName, error);
        }
        if (object) WriteToAssetCache(bundleName, assetPath, object);
    }
    // Restores the count but does not unload: the bundle stays ready for further reads until a
    // sweep.
    ReleaseReference(bundleName);
    return object;
}

std::vector<std::shared_ptr<BundleObject>> AssetBundleManager::LoadAllObjects(const std::string& bundleName) {
    LoadAssetBundle(bundleName, Mode::REFERENCE_COUNTED, false);
    AddReference(bundleName);
    std::vector<std::shared_ptr<BundleObject>> objects;
    if (auto it = S().assetBundleCache.find(bundleName); it != S().assetBundleCache.end()) {
        std::vector<std::string> errors;
        objects = it->second->LoadAllAssets(errors);
        for (const std::string& error : errors) Engine::Log::Error("AssetBundle {0}: {1}", bundleName, error);
    }
    ReleaseReference(bundleName);
    return objects;
}

Engine::Routine AssetBundleManager::LoadObjectRoutine(
    AsyncOp<>* op, std::string bundleName, std::string assetPath,
    std::function<std::any(const std::shared_ptr<BundleObject>&)> cast) {
    co_await LoadAssetBundleAsync(bundleName, Mode::REFERENCE_COUNTED, false);
    // A failed load over frames does not throw, so success is tested here. AddReference on a
    // missing bundle would just log a second error.
    bool loaded = S().manifestCache.count(bundleName) > 0;
    if (loaded) AddReference(bundleName);
    op->Result.reset();
    std::shared_ptr<BundleObject> object;
    if (TryLoadFromAssetCache(bundleName, assetPath, object)) op->Result = cast(object);
    // If the bundle did not load, this is skipped and Result stays empty. If it did but the object
    // is null or of another type, Result holds what `cast` makes of it, for LoadAssetAsync a null
    // pointer of type T.
    if (auto it = S().assetBundleCache.find(bundleName); !object && it != S().assetBundleCache.end()) {
        // A share of its own keeps the bundle alive for the worker even if its cache entry goes
        // while frames pass.
        std::shared_ptr<AssetBundle> bundle = it->second;
        struct Found {
            std::shared_ptr<BundleObject> object;
            std::string error;
        };
        std::future<Found> background = std::async(std::launch::async, [bundle, assetPath] {
            Found found;
            found.object = bundle->LoadAsset(assetPath, found.error);
            return found;
        });
        WaitUnderVirtualClock(background);
        while (background.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            co_await Engine::NextFrame();
        Found found = background.get();
        if (!found.error.empty()) Engine::Log::Error("AssetBundle {0}: {1}", bundleName, found.error);
        object = std::move(found.object);
        op->Result = cast(object);
        if (object) WriteToAssetCache(bundleName, assetPath, object);
    }
    // Set after Result, so whoever sees IsDone finds the result in place.
    op->IsDone = true;
    // Frames have passed since the reference was taken, so the bundle may be gone, for example
    // after Reset, and its count with it.
    if (loaded && S().manifestCache.count(bundleName)) ReleaseReference(bundleName);
}

Engine::Routine AssetBundleManager::LoadAllObjectsRoutine(
    AsyncOp<>* op, std::string bundleName,
    std::function<std::any(const std::vector<std::shared_ptr<BundleObject>>&)> cast) {
    co_await LoadAssetBundleAsync(bundleName, Mode::REFERENCE_COUNTED, false);
    bool loaded = S().manifestCache.count(bundleName) > 0;
    if (loaded) AddReference(bundleName);
    op->Result.reset();
    std::vector<std::shared_ptr<BundleObject>> objects;
    if (auto it = S().assetBundleCache.find(bundleName); it != S().assetBundleCache.end()) {
        std::shared_ptr<AssetBundle> bundle = it->second;
        struct Found {
            std::vector<std::shared_ptr<BundleObject>> objects;
            std::vector<std::string> errors;
        };
        std::future<Found> background = std::async(std::launch::async, [bundle] {
            Found found;
            found.objects = bundle->LoadAllAssets(found.errors);
            return found;
        });
        WaitUnderVirtualClock(background);
        while (background.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            co_await Engine::NextFrame();
        Found found = background.get();
        for (const std::string& error : found.errors)
            Engine::Log::Error("AssetBundle {0}: {1}", bundleName, error);
        objects = std::move(found.objects);
    }
    // Runs even if the bundle did not load, so Result then holds the cast of an empty list, unlike
    // the single-object routine.
    op->Result = cast(objects);
    op->IsDone = true;
    if (loaded && S().manifestCache.count(bundleName)) ReleaseReference(bundleName);
}

void AssetBundleManager::LoadResourceBundles() {
    ManagerState& s = S();
    // Starts over, so a pack that is no longer installed loses its entry. Manual marks from an
    // earlier call stay.
    s.resourceBundles.clear();
    for (int pack : DLCUtil::DLCs(true)) {
        if (!DLCUtil::IsDLCInstalled(pack, Kind::ANY)) continue;
        std::string name = DLCUtil::DLCName(pack);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // The name already has the pack prefix that GetBundlePath looks for: "Base" gives
        // "base_assets_resources", which is used as it is.
        name += "_assets_resources";
        // Manual, so sweeps leave it loaded. The entry is written after the load, so a throw
        // leaves this pack and the later ones unrecorded.
        LoadAssetBundle(name, Mode::MANUAL, false);
        s.resourceBundles[pack] = name;
    }
}

std::shared_ptr<BundleObject> AssetBundleManager::LoadResourceObject(
    const std::string& resourcePath, const std::optional<std::string>& extension, std::optional<int> pack,
    bool material, const std::function<bool(const BundleObject&)>& accept) {
    // Extensions are the outer loop and packs the inner one. If pack 1 has x.asset and pack 2 has
    // x.prefab, a search with neither given returns the prefab of pack 2, as ".prefab" is tried in
    // all packs first.
    if (!extension) {
        std::vector<std::string> tried = {".prefab", ".asset"};
        if (material) tried.emplace_back(".mat");
        for (const std::string& each : tried) {
            if (auto object = LoadResourceObject(resourcePath, each, pack, material, accept)) return object;
        }
        return nullptr;
    }
    if (pack) {
        if (!DLCUtil::IsDLCInstalled(*pack, Kind::ANY)) return nullptr;
        auto it = S().resourceBundles.find(*pack);
        // An installed pack without an entry means LoadResourceBundles has not recorded it; that
        // is an error, while a pack that is not installed just gives null.
        if (it == S().resourceBundles.end())
            throw std::runtime_error("No resource bundle recorded for pack " + std::to_string(*pack));
        auto object =
            LoadObject(it->second, DLCUtil::DLCResourcePath(*pack) + "/" + resourcePath + *extension);
        // An object that `accept` refuses counts as not found, so the search goes on to the next
        // pack or extension instead of stopping at the wrong type.
        return object && (!accept || accept(*object)) ? object : nullptr;
    }
    auto packs = S().resourceBundles;
    // Goes by ascending pack number, the order of the map, and not by the order of DLCUtil::DLCs.
    for (const auto& [recorded, name] : packs) {
        if (auto object = LoadResourceObject(resourcePath, extension, recorded, material, accept))
            return object;
    }
    return nullptr;
}

std::vector<std::shared_ptr<BundleObject>> AssetBundleManager::LoadAllResourceObjects(
    const std::string& resourcePath, std::optional<int> pack) {
    std::vector<std::shared_ptr<BundleObject>> out;
    if (!pack) {
        // Visits the pack list rather than the recorded entries, so one installed pack without an
        // entry makes the whole call throw.
        for (int each : DLCUtil::DLCs(true)) {
            auto part = LoadAllResourceObjects(resourcePath, each);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    if (!DLCUtil::IsDLCInstalled(*pack, Kind::ANY)) return out;
    auto it = S().resourceBundles.find(*pack);
    if (it == S().resourceBundles.end())
        throw std::runtime_error("No resource bundle recorded for pack " + std::to_string(*pack));
    std::string prefix = DLCUtil::DLCResourcePath(*pack) + "/" + resourcePath;
    auto manifest = S().manifestCache.find(it->second);
    if (manifest == S().manifestCache.end()) return out;
    std::vector<std::string> assets = manifest->second.Assets;
    for (const std::string& asset : assets) {
        // A plain text prefix, not a folder test: "ui/but" matches both "ui/button.prefab" and
        // "ui/butler/a.asset" below the pack's resource path.
        if (asset.rfind(prefix, 0) != 0) continue;
        if (auto object = LoadObject(it->second, asset)) out.push_back(std::move(object));
    }
    return out;
}

std::int32_t AssetBundleManager::GetAssetCacheId(const std::string& bundleName,
                                                 const std::string& assetPath) {
    auto a = static_cast<std::uint32_t>(std::hash<std::string>{}(bundleName));
    auto b = static_cast<std::uint32_t>(std::hash<std::string>{}(assetPath));
    // Unsigned subtraction wraps without undefined behaviour: 5 - 7 gives 4294967294, returned as
    // -2. Swapping the names changes the sign, and different pairs can share an id. std::hash need
    // not give the same values in another run, so ids should not be stored.
    return static_cast<std::int32_t>(a - b);
}

bool AssetBundleManager::IsLoaded(const std::string& name) {
    // False while the load still runs, since the manifest is recorded at its end.
    return S().manifestCache.count(name) > 0;
}
bool AssetBundleManager::IsLoading(const std::string& name) {
    return S().loadingOperations.count(name) > 0;
}
bool AssetBundleManager::IsManual(const std::string& name) {
    return S().manualBundles.count(name) > 0;
}
int AssetBundleManager::ExternalReferences(const std::string& name) {
    auto it = S().externalBundleReferences.find(name);
    // 0 means either no references or a bundle that is not loaded.
    return it == S().externalBundleReferences.end() ? 0 : it->second;
}
bool AssetBundleManager::IsCachedInMemory(const std::string& name) {
    return S().bundleDataCache.count(name) > 0;
}

void AssetBundleManager::Reset() {
    // Drops the manager's shares of all bundles without the sweep or its log lines. The resource
    // entries go too, so LoadResourceBundles must run again before resources are asked for by
    // pack.
    S() = ManagerState{};
}

}  // namespace Brakk::Vusk::ContentManagement::AssetBundles
