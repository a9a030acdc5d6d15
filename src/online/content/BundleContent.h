#pragma once
// The content index: every bundle of the build, the pack that holds it, and per bundle its manifest (its
// asset paths and their GUIDs, the bundles it depends on, its checksum). Read once, on first use, from
// "AssetBundles/BundleContent.yaml" in the content folder.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Brakk::Vusk::ContentManagement::AssetBundles {

class BundleManifest {
  public:
    BundleManifest() = default;
    BundleManifest(std::string manifestPath, std::uint32_t crc)
        : ManifestPath(std::move(manifestPath)), CRC(crc) {}

    std::string ManifestPath;
    // The bundle file's checksum; carried along, not compared.
    std::uint32_t CRC = 0;
    std::vector<std::string> Assets;
    // The GUID of each asset, by position.
    std::vector<std::string> Guids;
    // Bundles to load before this one, in load order.
    std::vector<std::string> Dependencies;

    // Reads a manifest file (a mapping with the five keys) and remembers its path.
    static BundleManifest LoadManifest(const std::string& path);
    static std::string ReadManifestContent(const std::string& path);
};

class BundleContent {
  public:
    // The index, loaded on first use. A missing, empty or malformed index, or one that names a bundle,
    // GUID or asset path twice, is a runtime_error; nothing is kept, so the next use tries again.
    static BundleContent& Instance();
    // Reads an index from its text (the same rules).
    static std::unique_ptr<BundleContent> Parse(const std::string& text);
    // Forgets the loaded index (tests).
    static void Reset();

    const BundleManifest* GetManifest(const std::string& bundle) const;
    const std::vector<std::string>& GetAllBundles() const { return bundles; }
    std::optional<std::string> GuidToAssetPath(const std::string& guid) const;
    std::optional<std::string> GetBundleForAsset(const std::string& path) const;
    const std::vector<std::string>* GetBundlesForDLC(int pack) const;
    // 0, the base game, for a bundle the index does not list.
    int GetDLCForBundle(const std::string& bundle) const;

    // Rebuilds the derived tables from the packs and the manifests.
    void Init();

    std::vector<std::string> bundles;
    std::map<std::string, std::string> guidToPathMapping;
    std::map<std::string, std::string> assetToBundleMapping;
    std::map<int, std::vector<std::string>> dlcToBundleMapping;
    std::map<std::string, int> bundleToDlcMapping;
    // In the file's order.
    std::vector<std::pair<std::string, BundleManifest>> manifests;
};

}  // namespace Brakk::Vusk::ContentManagement::AssetBundles
