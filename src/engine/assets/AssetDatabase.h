#pragma once
// Loads everything under the content folder by its content path, once: data assets (YAML files with a
// "class" key and the class's fields), the pictures, sounds and clips that services register loaders
// for, parsed YAML documents (scenes, templates), and the scene list. Errors name the file and line.

#include "engine/scene/Asset.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Value.h"

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Brakk::Engine {

class AssetDatabase : public EngineService {
  public:
    explicit AssetDatabase(Engine& engine);
    ~AssetDatabase() override;

    // A shared asset of the given type (or a class derived from it), or nullptr with `error` set.
    std::shared_ptr<Asset> Load(std::string_view path, std::type_index type, std::string& error);
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        std::string error;
        auto asset = std::dynamic_pointer_cast<T>(Load(path, typeid(T), error));
        if (!asset && error.empty()) error = std::string(path) + ":0: the asset is of another class";
        if (!asset) Log::Error("{0}", error);
        return asset;
    }
    // A parsed YAML document, cached; nullptr with `error` set.
    const Value* Document(std::string_view path, std::string& error);
    // A document read elsewhere joins the cache as if read here (unless one is there already).
    void AddDocument(std::string path, Value document);
    // Starts reading these documents on a worker; `Document` waits for one still under way and reports
    // its errors as if it read it itself. Paths that are no content files are left to `Document`.
    void Prefetch(std::span<const std::string> paths);
    // Forgets cached assets that nobody else holds; gives how many went.
    std::size_t ReleaseUnused();
    // Reads content/scenes/scenes.yaml (a list in build order of scene paths, or of {name, path} where the
    // scene's name is not its file's) into the scene manager.
    bool LoadSceneList(std::string_view listPath = "scenes/scenes.yaml");
    // One entry of that list: a path names its scene after the file, {name, path} gives the name; none
    // for an entry of another shape.
    static std::optional<SceneInfo> SceneListEntry(const Value& item);

  private:
    std::shared_ptr<Asset> LoadDataAsset(std::string_view path, std::type_index type, std::string& error);

    Engine& mEngine;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> mAssets;
    std::map<std::string, std::unique_ptr<Value>, std::less<>> mDocuments;
    struct Parsed {
        std::optional<Value> value;
        std::string error;
    };
    std::map<std::string, std::future<Parsed>, std::less<>> mPrefetched;  // documents under way
    std::vector<std::future<void>> mPrefetching;                          // the workers, joined at the end
    std::vector<std::string> mLoading;  // data assets being read, to catch one that includes itself
};

// Installs the YAML scene source on the engine's scene manager (uses the AssetDatabase service).
void UseContentScenes(Engine& engine);

}  // namespace Brakk::Engine
