#pragma once
// A content bundle: a file of named assets, each kept as its bytes and made into an object when loaded:
// a template for ".prefab", a material for ".mat", text for ".txt", ".yaml" and ".json", bytes otherwise.
// The file is "BRKBNDL1", the asset count, then per asset its path and its bytes, each led by its length
// (32-bit little-endian counts).

#include "engine/base/Math.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Brakk::Engine {
class Engine;
class Node;
}  // namespace Brakk::Engine

namespace Brakk::Vusk::ContentManagement::AssetBundles {

// What a bundle's asset becomes when loaded.
class BundleObject {
  public:
    virtual ~BundleObject() = default;
    // The asset's path in its bundle.
    std::string name;
};

// Any asset, as its bytes.
class RawAsset : public BundleObject {
  public:
    std::vector<std::uint8_t> bytes;
};

// An asset of text (".txt", ".yaml", ".json"): its bytes as UTF-8.
class TextAsset : public RawAsset {
  public:
    std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
};

// A scene-object template (".prefab"): the template's text in the engine's template format, built into
// nodes on demand.
class PrefabAsset : public TextAsset {
  public:
    // A new node tree below `parent` (or at the top of the active scene); none when the text is no
    // template (the errors are logged).
    Engine::Node* Instantiate(Engine::Engine& engine, Engine::Node* parent = nullptr) const;
};

// A material (".mat"): named float and colour properties, written as YAML
//   floats: {_Progress: 0.5}
//   colors: {_Color: "#ff8080"}
class MaterialAsset : public RawAsset {
  public:
    // None, and `error`, for bytes that are not a material.
    static std::shared_ptr<MaterialAsset> FromBytes(std::span<const std::uint8_t> bytes, std::string& error);

    bool HasFloat(const std::string& property) const { return floats.count(property) > 0; }
    bool HasColor(const std::string& property) const { return colors.count(property) > 0; }
    // 0, or white, for a property the material does not set.
    float GetFloat(const std::string& property) const;
    Engine::Color GetColor(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats[property] = value; }
    void SetColor(const std::string& property, Engine::Color value) { colors[property] = value; }

    std::map<std::string, float> floats;
    std::map<std::string, Engine::Color> colors;
};

class AssetBundle {
  public:
    // None (and `error`) for bytes that are not a bundle.
    static std::shared_ptr<AssetBundle> FromBytes(std::span<const std::uint8_t> bytes, std::string& error);
    static std::shared_ptr<AssetBundle> FromFile(const std::filesystem::path& file, std::string& error);
    static std::vector<std::uint8_t> Write(
        const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& assets);

    // The asset at `path` as an object, or none; an asset that cannot be made into its object (a
    // malformed material) is none too, and says why in `error`.
    std::shared_ptr<BundleObject> LoadAsset(const std::string& path, std::string& error) const;
    std::shared_ptr<BundleObject> LoadAsset(const std::string& path) const {
        std::string ignored;
        return LoadAsset(path, ignored);
    }
    // Every asset that loads, in the bundle's order; `errors` gets one line per asset that does not.
    std::vector<std::shared_ptr<BundleObject>> LoadAllAssets(std::vector<std::string>& errors) const;
    std::vector<std::shared_ptr<BundleObject>> LoadAllAssets() const {
        std::vector<std::string> ignored;
        return LoadAllAssets(ignored);
    }
    const std::vector<std::string>& AssetPaths() const { return mOrder; }

  private:
    std::vector<std::string> mOrder;
    std::map<std::string, std::vector<std::uint8_t>> mAssets;
};

}  // namespace Brakk::Vusk::ContentManagement::AssetBundles
