#pragma once
// Loads everything under the content folder by its content path, once: data assets (YAML files with a
// "class" key and the class's fields), the pictures, sounds and clips that services register loaders
// for, parsed YAML documents (scenes, templates), and the scene list. Errors name the file and line.

#include "engine/scene/Asset.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace Brakk::Engine {

class AssetDatabase : public EngineService {
  public:
    explicit AssetDatabase(Engine& engine);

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
    // Forgets cached assets that nobody else holds.
    void ReleaseUnused();
    // Reads content/scenes/scenes.yaml (a list in build order of scene paths, or of {name, path} where the
    // scene's name is not its file's) into the scene manager.
    bool LoadSceneList(std::string_view listPath = "scenes/scenes.yaml");

  private:
    std::shared_ptr<Asset> LoadDataAsset(std::string_view path, std::type_index type, std::string& error);

    Engine& mEngine;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> mAssets;
    std::map<std::string, std::unique_ptr<Value>, std::less<>> mDocuments;
    std::vector<std::string> mLoading;  // data assets being read, to catch one that includes itself
};

// Installs the YAML scene source on the engine's scene manager (uses the AssetDatabase service).
void UseContentScenes(Engine& engine);

}  // namespace Brakk::Engine
