#include "online/content/BundleContent.h"

#include "online/content/DLCUtil.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Brakk::Vusk::ContentManagement::AssetBundles {

namespace {

std::unique_ptr<BundleContent>& Loaded() {
    static std::unique_ptr<BundleContent> instance;
    return instance;
}

std::vector<std::string> Strings(const YAML::Node& node) {
    std::vector<std::string> out;
    if (!node) return out;
    if (!node.IsSequence()) throw std::runtime_error("a list of texts was expected");
    for (const auto& item : node) out.push_back(item.as<std::string>());
    return out;
}

BundleManifest ReadManifest(const YAML::Node& node) {
    BundleManifest manifest;
    if (!node.IsMap()) throw std::runtime_error("a manifest must be a mapping");
    for (const auto& entry : node) {
        std::string key = entry.first.as<std::string>();
        if (key == "ManifestPath")
            manifest.ManifestPath = entry.second.as<std::string>();
        else if (key == "CRC")
            manifest.CRC = entry.second.as<std::uint32_t>();
        else if (key == "Assets")
            manifest.Assets = Strings(entry.second);
        else if (key == "Guids")
            manifest.Guids = Strings(entry.second);
        else if (key == "Dependencies")
            manifest.Dependencies = Strings(entry.second);
    }
    return manifest;
}

YAML::Node Document(const std::string& text) {
    YAML::Node root = YAML::Load(text);
    if (!root || root.IsNull()) throw std::runtime_error("the index is empty");
    if (!root.IsMap()) throw std::runtime_error("the index must be a mapping");
    return root;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

BundleManifest BundleManifest::LoadManifest(const std::string& path) {
    BundleManifest manifest;
    try {
        manifest = ReadManifest(Document(ReadManifestContent(path)));
    } catch (const YAML::Exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    manifest.ManifestPath = path;
    return manifest;
}

std::string BundleManifest::ReadManifestContent(const std::string& path) {
    return ReadText(path);
}

std::unique_ptr<BundleContent> BundleContent::Parse(const std::string& text) {
    auto content = std::make_unique<BundleContent>();
    try {
        YAML::Node root = Document(text);
        for (const auto& entry : root) {
            std::string key = entry.first.as<std::string>();
            // Only the packs and the manifests carry information; the rest is rebuilt.
            if (key == "dlcToBundleMapping" && entry.second.IsMap()) {
                for (const auto& pack : entry.second)
                    content->dlcToBundleMapping[pack.first.as<int>()] = Strings(pack.second);
            } else if (key == "manifests" && entry.second.IsMap()) {
                for (const auto& manifest : entry.second)
                    content->manifests.emplace_back(manifest.first.as<std::string>(),
                                                    ReadManifest(manifest.second));
            }
        }
    } catch (const YAML::Exception& e) {
        throw std::runtime_error(std::string("BundleContent: ") + e.what());
    }
    content->Init();
    return content;
}

BundleContent& BundleContent::Instance() {
    auto& loaded = Loaded();
    if (!loaded) {
        std::string path = DLCUtil::StreamingAssetsPath() + "/AssetBundles/BundleContent.yaml";
        // Stored only once whole: a failed read or rebuild is tried again by the next use.
        loaded = Parse(ReadText(path));
    }
    return *loaded;
}

void BundleContent::Reset() {
    Loaded().reset();
}

void BundleContent::Init() {
    bundles.clear();
    guidToPathMapping.clear();
    assetToBundleMapping.clear();
    bundleToDlcMapping.clear();
    for (const auto& [pack, names] : dlcToBundleMapping) {
        for (const std::string& name : names) {
            if (!bundleToDlcMapping.emplace(name, pack).second)
                throw std::runtime_error("BundleContent: bundle '" + name + "' is in two packs");
        }
    }
    for (const auto& [name, manifest] : manifests) {
        if (std::find(bundles.begin(), bundles.end(), name) != bundles.end())
            throw std::runtime_error("BundleContent: bundle '" + name + "' has two manifests");
        bundles.push_back(name);
        for (std::size_t i = 0; i < manifest.Assets.size(); ++i) {
            if (i >= manifest.Guids.size())
                throw std::runtime_error("BundleContent: asset '" + manifest.Assets[i] + "' has no GUID");
            if (!guidToPathMapping.emplace(manifest.Guids[i], manifest.Assets[i]).second)
                throw std::runtime_error("BundleContent: GUID '" + manifest.Guids[i] + "' is used twice");
            if (!assetToBundleMapping.emplace(manifest.Assets[i], name).second)
                throw std::runtime_error("BundleContent: asset '" + manifest.Assets[i] + "' is listed twice");
        }
    }
}

const BundleManifest* BundleContent::GetManifest(const std::string& bundle) const {
    for (const auto& [name, manifest] : manifests) {
        if (name == bundle) return &manifest;
    }
    return nullptr;
}

std::optional<std::string> BundleContent::GuidToAssetPath(const std::string& guid) const {
    auto it = guidToPathMapping.find(guid);
    return it == guidToPathMapping.end() ? std::nullopt : std::optional(it->second);
}

std::optional<std::string> BundleContent::GetBundleForAsset(const std::string& path) const {
    auto it = assetToBundleMapping.find(path);
    return it == assetToBundleMapping.end() ? std::nullopt : std::optional(it->second);
}

const std::vector<std::string>* BundleContent::GetBundlesForDLC(int pack) const {
    auto it = dlcToBundleMapping.find(pack);
    return it == dlcToBundleMapping.end() ? nullptr : &it->second;
}

int BundleContent::GetDLCForBundle(const std::string& bundle) const {
    auto it = bundleToDlcMapping.find(bundle);
    return it == bundleToDlcMapping.end() ? 0 : it->second;
}

}  // namespace Brakk::Vusk::ContentManagement::AssetBundles
