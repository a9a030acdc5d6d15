/*
 * Turns the index text into an in-memory index and answers lookups on it. The first call to
 * Instance reads the text, Parse deserializes it, and Init derives the lookup tables from the
 * packs and manifests before the object is handed out. The lookups then search those tables and
 * change nothing. One process-wide slot holds the loaded index until Reset empties it.
 */
#include "online/content/BundleContent.h"

#include "online/content/DLCUtil.h"
#include "online/content/SerializationUtil.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Brakk::Vusk::ContentManagement::AssetBundles {

using ContentManagement::SerializationUtil;

namespace {

// A null pointer means not loaded yet, which is how Reset makes the next Instance call read the
// file again.
std::unique_ptr<BundleContent>& Loaded() {
    static std::unique_ptr<BundleContent> instance;
    return instance;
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
        // The read sits inside the try as well, so a file that cannot be opened also gets the path
        // prefix.
        manifest = SerializationUtil::Deserializer().ReadBundleManifest(ReadManifestContent(path));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    // Set last because the assignment above replaces the whole manifest, including any path set
    // earlier.
    manifest.ManifestPath = path;
    return manifest;
}

std::string BundleManifest::ReadManifestContent(const std::string& path) {
    return ReadText(path);
}

std::unique_ptr<BundleContent> BundleContent::Parse(const std::string& text) {
    std::unique_ptr<BundleContent> content;
    try {
        content = std::make_unique<BundleContent>(SerializationUtil::Deserializer().ReadBundleContent(text));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("BundleContent: ") + e.what());
    }
    // Only the packs and the manifests carry information; the rest is rebuilt.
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
    // Emptied first so that Init can run again after the packs or manifests change; those two are
    // its input and stay untouched.
    bundles.clear();
    guidToPathMapping.clear();
    assetToBundleMapping.clear();
    bundleToDlcMapping.clear();
    for (const auto& [pack, names] : dlcToBundleMapping) {
        for (const std::string& name : names) {
            // emplace refuses a key that is present: if packs 0 and 1 both list "a", the second
            // insert fails and Init throws. The tables are then half filled, but Parse discards
            // the object.
            if (!bundleToDlcMapping.emplace(name, pack).second)
                throw std::runtime_error("BundleContent: bundle '" + name + "' is in two packs");
        }
    }
    for (const auto& [name, manifest] : manifests) {
        if (std::find(bundles.begin(), bundles.end(), name) != bundles.end())
            throw std::runtime_error("BundleContent: bundle '" + name + "' has two manifests");
        bundles.push_back(name);
        for (std::size_t i = 0; i < manifest.Assets.size(); ++i) {
            // Paths and GUIDs pair up by position: with three assets and two GUIDs, index 2
            // throws.
            if (i >= manifest.Guids.size())
                throw std::runtime_error("BundleContent: asset '" + manifest.Assets[i] + "' has no GUID");
            if (!guidToPathMapping.emplace(manifest.Guids[i], manifest.Assets[i]).second)
                throw std::runtime_error("BundleContent: GUID '" + manifest.Guids[i] + "' is used twice");
            if (!assetToBundleMapping.emplace(manifest.Assets[i], name).second)
                throw std::runtime_error("BundleContent: asset '" + manifest.Assets[i] + "' is listed twice");
        }
    }
}

// The pointer leads into the manifests vector, so it dies with a Reset or a change to that vector.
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

// Null means the pack has no entry; a pack listed without bundles gives an empty vector instead.
const std::vector<std::string>* BundleContent::GetBundlesForDLC(int pack) const {
    auto it = dlcToBundleMapping.find(pack);
    return it == dlcToBundleMapping.end() ? nullptr : &it->second;
}

int BundleContent::GetDLCForBundle(const std::string& bundle) const {
    auto it = bundleToDlcMapping.find(bundle);
    return it == bundleToDlcMapping.end() ? 0 : it->second;
}

}  // namespace Brakk::Vusk::ContentManagement::AssetBundles
