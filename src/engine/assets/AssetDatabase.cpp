/*
 * Resolves content paths to shared assets and parsed YAML documents, keeping both in maps so that
 * later requests get the same object. A request ending in .yaml is built from its document through
 * the registry's class information, and reading its fields can come back here for further assets;
 * other paths go to the loader registered for the type. Documents may be parsed ahead by worker
 * tasks, but only the calling thread touches the maps: workers hand their results over through
 * promises. Assets can be released again, while cached documents stay, so pointers to them remain
 * valid.
 */
#include "engine/assets/AssetDatabase.h"

#include "engine/assets/Yaml.h"
#include "engine/scene/Registry.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace Brakk::Engine {

namespace {

// Reading a data asset: no node references, assets through the database.
class AssetReadContext : public ReadContext {
  public:
    AssetReadContext(AssetDatabase& db, Registry& reg) : mDb(db) { registry = &reg; }
    void Error(const Value& at, std::string_view message) override {
        errors.push_back(at.Where() + ": " + std::string(message));
    }
    void ResolveNode(const Value& reference, std::function<void(Node*)>) override {
        Error(reference, "a data asset cannot refer to a node");
    }
    std::shared_ptr<Asset> LoadAsset(const Value& path, std::type_index type) override {
        if (!path.IsScalar()) {
            Error(path, "expected the content path of an asset");
            return nullptr;
        }
        std::string error;
        // This re-enters the database while the outer asset is still being read. A failure becomes
        // an error at this field's position, and the outer asset is still built.
        auto asset = mDb.Load(path.Text(), type, error);
        if (!asset) Error(path, error);
        return asset;
    }
    std::vector<std::string> errors;

  private:
    AssetDatabase& mDb;
};

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

AssetDatabase::AssetDatabase(Engine& engine) : mEngine(engine) {}

AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::AddDocument(std::string path, Value document) {
    // A cached or prefetched document wins over the new one. Replacing a cached one would also
    // break the pointers that Document has given out.
    if (mDocuments.contains(path) || mPrefetched.contains(path)) return;
    mDocuments.emplace(std::move(path), std::make_unique<Value>(std::move(document)));
}

void AssetDatabase::Prefetch(std::span<const std::string> paths) {
    // Two workers, each a share of the list, so that the reading keeps clear of the main thread.
    constexpr std::size_t Workers = 2;
    std::array<std::vector<std::pair<std::filesystem::path, std::string>>, Workers> shares;
    std::array<std::vector<std::promise<Parsed>>, Workers> promises;
    std::size_t next = 0;
    for (const std::string& path : paths) {
        // Since accepted paths enter mPrefetched at once, this also drops a path that is listed
        // twice.
        if (mDocuments.contains(path) || mPrefetched.contains(path)) continue;
        auto file = mEngine.GetPaths().Content(path);
        if (!file) continue;
        // Only accepted files advance the counter: of three, the first worker reads the first and
        // third, the second worker the other.
        std::size_t share = next++ % Workers;
        shares[share].emplace_back(*file, path);
        // The future is stored before its worker starts, so Document can find and wait for it from
        // then on.
        mPrefetched.emplace(path, promises[share].emplace_back().get_future());
    }
    for (std::size_t i = 0; i < Workers; ++i) {
        if (shares[i].empty()) continue;
        // The future from std::async waits for its task when destroyed. Keeping it in a member
        // lets Prefetch return at once and moves that wait to the database's destruction.
        mPrefetching.push_back(std::async(
            std::launch::async, [files = std::move(shares[i]), results = std::move(promises[i])]() mutable {
                for (std::size_t d = 0; d < files.size(); ++d) {
                    Parsed parsed;
                    parsed.value = ParseYamlFile(files[d].first, files[d].second, parsed.error);
                    results[d].set_value(std::move(parsed));
                }
            }));
    }
}

const Value* AssetDatabase::Document(std::string_view path, std::string& error) {
    if (auto it = mDocuments.find(path); it != mDocuments.end()) return it->second.get();
    if (auto it = mPrefetched.find(path); it != mPrefetched.end()) {
        // This blocks until the worker has delivered. A future gives its result only once, so the
        // entry is erased; after a failed parse, a later call reads the file itself.
        Parsed parsed = it->second.get();
        mPrefetched.erase(it);
        if (!parsed.value) {
            error = std::move(parsed.error);
            return nullptr;
        }
        return mDocuments.emplace(std::string(path), std::make_unique<Value>(std::move(*parsed.value)))
            .first->second.get();
    }
    auto file = mEngine.GetPaths().Content(path);
    if (!file) {
        error = std::string(path) + ":0: not a content path";
        return nullptr;
    }
    auto value = ParseYamlFile(*file, path, error);
    if (!value) return nullptr;
    auto owned = std::make_unique<Value>(std::move(*value));
    const Value* raw = owned.get();
    mDocuments.emplace(std::string(path), std::move(owned));
    return raw;
}

std::shared_ptr<Asset> AssetDatabase::Load(std::string_view path, std::type_index type, std::string& error) {
    // A hit is returned whatever type was asked for; the template overload checks the class with
    // its dynamic cast. Failed loads are not stored, so the next request tries again.
    if (auto it = mAssets.find(path); it != mAssets.end()) return it->second;
    std::shared_ptr<Asset> asset;
    if (EndsWith(path, ".yaml")) {
        asset = LoadDataAsset(path, type, error);
    } else if (const auto* loader = mEngine.GetRegistry().FindLoader(type)) {
        if (!mEngine.GetPaths().Content(path)) {
            error = std::string(path) + ":0: not a content path";
            return nullptr;
        }
        asset = (*loader)(path, error);
        if (!asset && error.empty()) error = std::string(path) + ":0: cannot load";
    } else {
        error = std::string(path) + ":0: no loader for this kind of asset";
    }
    if (!asset) return nullptr;
    asset->SetAssetPath(std::string(path));
    mAssets.emplace(std::string(path), asset);
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::LoadDataAsset(std::string_view path, std::type_index type,
                                                    std::string& error) {
    // An asset enters mAssets only after its fields are read, so the cache cannot stop a cycle. If
    // a.yaml names b.yaml and b.yaml names a.yaml, the second request for a.yaml is still on this
    // stack and fails here.
    if (std::find(mLoading.begin(), mLoading.end(), path) != mLoading.end()) {
        error = std::string(path) + ":0: the asset refers to itself";
        return nullptr;
    }
    const Value* doc = Document(path, error);
    if (!doc) return nullptr;
    const Value* className = doc->Get("class");
    if (!doc->IsMap() || !className || !className->IsScalar()) {
        error = doc->Where() + ": a data asset needs a \"class\"";
        return nullptr;
    }
    Registry& registry = mEngine.GetRegistry();
    const TypeInfo* info = registry.Find(className->Text());
    if (!info || info->kind != TypeKind::Asset) {
        error = className->Where() + ": unknown asset class '" + className->Text() + "'";
        return nullptr;
    }
    (void)type;
    auto asset = registry.CreateAsset(*info);
    mLoading.emplace_back(path);
    AssetReadContext ctx(*this, registry);
    static constexpr std::string_view kSkip[] = {"class"};
    registry.ReadFields(*info, static_cast<Asset*>(asset.get()), *doc, ctx, kSkip);
    mLoading.pop_back();
    if (!ctx.errors.empty()) {
        // Every problem is reported; the asset still loads with what could be read.
        for (std::size_t i = 1; i < ctx.errors.size(); ++i) Log::Error("{0}", ctx.errors[i]);
        error = ctx.errors.front();
        Log::Error("{0}", error);
        // The errors are logged by now and the asset is usable. A message left behind would keep
        // the template Load from reporting a wrong class, since it writes that only into an empty
        // error.
        error.clear();
    }
    return asset;
}

std::size_t AssetDatabase::ReleaseUnused() {
    // An asset let go of may have been the last to hold others (a data asset's sounds): again until
    // nothing more goes.
    std::size_t gone = 0;
    for (bool released = true; released;) {
        released = false;
        for (auto it = mAssets.begin(); it != mAssets.end();) {
            // A count of 1 means that only this map holds the asset. If a data asset is the last
            // other holder of a sound that sorts before it, the first pass frees the data asset,
            // the second the sound, and a third finds nothing and ends the loop.
            if (it->second.use_count() == 1) {
                it = mAssets.erase(it);
                released = true;
                ++gone;
            } else {
                ++it;
            }
        }
    }
    return gone;
}

bool AssetDatabase::LoadSceneList(std::string_view listPath) {
    std::string error;
    const Value* doc = Document(listPath, error);
    if (!doc) {
        Log::Error("{0}", error);
        return false;
    }
    if (!doc->IsList()) {
        Log::Error("{0}: expected a list of scene paths", doc->Where());
        return false;
    }
    std::vector<SceneInfo> scenes;
    for (const Value& item : doc->Items()) {
        std::optional<SceneInfo> scene = SceneListEntry(item);
        if (!scene || !mEngine.GetPaths().Content(scene->path)) {
            Log::Error("{0}: expected the content path of a scene, or {{name, path}}", item.Where());
            // A bad entry is left out and the rest still form the build list, so the function
            // returns true even then.
            continue;
        }
        scenes.push_back(std::move(*scene));
    }
    mEngine.Scenes().SetBuildList(std::move(scenes));
    return true;
}

std::optional<SceneInfo> AssetDatabase::SceneListEntry(const Value& item) {
    const Value* path = item.IsMap() ? item.Get("path") : &item;
    const Value* name = item.IsMap() ? item.Get("name") : nullptr;
    // The map form must have a name that is not empty; only the plain form may take its name from
    // the file.
    if (!path || !path->IsScalar() || (item.IsMap() && (!name || !name->IsScalar() || name->Text().empty())))
        return std::nullopt;
    // A plain "scenes/intro.yaml" gives the name "intro" and keeps the whole path.
    return SceneInfo{name ? name->Text() : std::filesystem::path(path->Text()).stem().string(), path->Text()};
}

}  // namespace Brakk::Engine
