#pragma once
// A content bundle: a file of named assets, each kept as its bytes and made into an object when loaded.
// The file is "BRKBNDL1", the asset count, then per asset its path and its bytes, each led by its length
// (32-bit little-endian counts).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

class AssetBundle {
  public:
    // None (and `error`) for bytes that are not a bundle.
    static std::shared_ptr<AssetBundle> FromBytes(std::span<const std::uint8_t> bytes, std::string& error);
    static std::shared_ptr<AssetBundle> FromFile(const std::filesystem::path& file, std::string& error);
    static std::vector<std::uint8_t> Write(
        const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& assets);

    // The asset at `path` as an object, or none.
    std::shared_ptr<BundleObject> LoadAsset(const std::string& path) const;
    // Every asset, in the bundle's order.
    std::vector<std::shared_ptr<BundleObject>> LoadAllAssets() const;
    const std::vector<std::string>& AssetPaths() const { return mOrder; }

  private:
    std::vector<std::string> mOrder;
    std::map<std::string, std::vector<std::uint8_t>> mAssets;
};

}  // namespace Brakk::Vusk::ContentManagement::AssetBundles
