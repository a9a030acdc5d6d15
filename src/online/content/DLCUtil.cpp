/*
 * Answers questions about content packs by combining generated tables, the content folder and a
 * download service. Names and paths come from a generated IDlcInfo object that is looked up once
 * and cached with the paths derived from it. Install state and data folders merge two sources, the
 * preinstalled mapping and the download service, with preinstalled taking precedence when the
 * caller accepts either. The mapping has its own cache, separate from the one DLCUtil::Reset
 * clears.
 */
#include "online/content/DLCUtil.h"

#include "engine/scene/Engine.h"

#include <map>

namespace Brakk::Vusk::ContentManagement::AssetBundles {

namespace {

struct PackState {
    // Unset means not asked yet, which differs from an empty path that was already taken.
    std::optional<std::string> streamingAssetsPath;
    std::map<int, std::string> resourcePaths;
    std::shared_ptr<IDlcInfo> dlcInfo;
};

PackState& State() {
    static PackState state;
    return state;
}

// Removes occurrences in one pass from left to right, resuming where the last one was cut. A match
// formed by joining text before that point stays: taking "ab" out of "aabb" leaves "ab".
void RemoveAll(std::string& text, const std::string& part) {
    // An empty part is found at every position and erasing it changes nothing, so the loop would
    // not end.
    if (part.empty()) return;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

}  // namespace

std::shared_ptr<IDlcInfo> DLCUtil::DlcInfo() {
    PackState& state = State();
    if (!state.dlcInfo) {
        state.dlcInfo = RuntimeUtil::GetGeneratedRuntimeType<IDlcInfo>(
            "Vusk.ContentManagement.AssetBundles.DlcInfo", GeneratedModule);
    }
    return state.dlcInfo;
}

std::vector<int> DLCUtil::DLCs(bool includeBaseGame) {
    return includeBaseGame ? DlcInfo()->FullDlcList() : DlcInfo()->RealDlcList();
}

std::string DLCUtil::DLCName(int pack) {
    return DlcInfo()->DlcNameInternal(pack);
}
std::string DLCUtil::DLCDisplayName(int pack) {
    return DlcInfo()->DlcDisplayNameInternal(pack);
}
std::string DLCUtil::DLCBundlePrefix(int pack) {
    return DlcInfo()->DlcBundlePrefixInternal(pack);
}
std::string DLCUtil::DLCAssetPath(int pack) {
    return DlcInfo()->DlcAssetPathInternal(pack);
}

std::string DLCUtil::DLCResourcePath(int pack) {
    auto& cache = State().resourcePaths;
    if (auto it = cache.find(pack); it != cache.end()) return it->second;
    // The table throws for a pack it does not know, so nothing is cached for it.
    std::string path = DLCAssetPath(pack) + "/Resource";
    cache[pack] = path;
    return path;
}

std::string DLCUtil::GetFullAssetPath(int pack, const std::string& relativePath) {
    return DLCAssetPath(pack) + "/" + relativePath;
}

std::string DLCUtil::ResourceToAssetPath(const std::string& resourcePath, int pack) {
    return DLCResourcePath(pack) + "/" + resourcePath;
}

// With pack 0 at "Assets", "Assets/Resource/ui/Menu.prefab" becomes "ui/Menu". The parts are
// removed wherever they occur, not just at the ends.
std::string DLCUtil::AssetToResourcePath(std::string assetPath) {
    RemoveAll(assetPath, ".prefab");
    RemoveAll(assetPath, ".asset");
    for (int pack : DLCs(true)) RemoveAll(assetPath, DLCResourcePath(pack) + "/");
    return assetPath;
}

std::string DLCUtil::StreamingAssetsPath() {
    PackState& state = State();
    // The first answer is kept, even the empty one given while no engine exists, until
    // SetStreamingAssetsPath or Reset changes it.
    if (!state.streamingAssetsPath) {
        Engine::Engine* engine = Engine::Engine::Current();
        state.streamingAssetsPath =
            engine ? engine->GetPaths().ContentFolder().generic_string() : std::string();
    }
    return *state.streamingAssetsPath;
}

void DLCUtil::SetStreamingAssetsPath(std::string path) {
    State().streamingAssetsPath = std::move(path);
}

void DLCUtil::Reset() {
    State() = PackState{};
}

bool DLCUtil::IsDLCInstalled(int pack, DLCInstallationType kind) {
    // A pack still downloading counts as not installed.
    return DlcStateUtil::GetDlcInstallState(pack, kind) == DlcInstallState::INSTALLED;
}

std::optional<std::string> DLCUtil::DLCStreamingAssetsPath(int pack, DLCInstallationType kind) {
    return DlcStateUtil::GetDlcDataPath(pack, kind);
}

DlcStateUtil::DownloadService& DlcStateUtil::Service() {
    static DownloadService service;
    return service;
}

// For ANY, pack 0 is preinstalled, so the result is INSTALLED whatever the download side says; for
// DOWNLOADED alone, pack 0 gives NOT_INSTALLED without asking the service.
DlcInstallState DlcStateUtil::GetDlcInstallState(int pack, DLCUtil::DLCInstallationType kind) {
    using Kind = DLCUtil::DLCInstallationType;
    bool preinstalled = (kind == Kind::ANY || kind == Kind::PREINSTALLED) &&
                        Runtime::DLCStoreMapping::IsDlcPreinstalled(pack);
    DlcInstallState downloaded = DlcInstallState::UNKNOWN;
    if (kind == Kind::ANY || kind == Kind::DOWNLOADED) {
        downloaded = DLCUtil::IsBaseGame(pack) ? DlcInstallState::NOT_INSTALLED
                                               : Service().installState(DlcToIdentifier(pack));
    }
    switch (kind) {
        case Kind::ANY:
            return preinstalled ? DlcInstallState::INSTALLED : downloaded;
        case Kind::PREINSTALLED:
            return preinstalled ? DlcInstallState::INSTALLED : DlcInstallState::NOT_INSTALLED;
        case Kind::DOWNLOADED:
            return downloaded;
    }
    // Reached only by a number cast to the enum that matches none of its values.
    throw std::invalid_argument("Unknown Installation Type: " + std::to_string(static_cast<int>(kind)));
}

std::optional<std::string> DlcStateUtil::GetDlcDataPath(int pack, DLCUtil::DLCInstallationType kind) {
    using Kind = DLCUtil::DLCInstallationType;
    switch (kind) {
        case Kind::PREINSTALLED:
            // Built without checking the install state: for content folder "/c" and pack 0 it is
            // "/c/AssetBundles/BaseGame".
            return DLCUtil::StreamingAssetsPath() + "/AssetBundles/" + DLCUtil::DLCName(pack);
        case Kind::DOWNLOADED:
            return Service().dataPath(DlcToIdentifier(pack));
        case Kind::ANY:
            // Each recursive call passes a concrete kind, so the recursion is one level deep.
            if (GetDlcInstallState(pack, Kind::PREINSTALLED) == DlcInstallState::INSTALLED)
                return GetDlcDataPath(pack, Kind::PREINSTALLED);
            if (GetDlcInstallState(pack, Kind::DOWNLOADED) == DlcInstallState::INSTALLED)
                return GetDlcDataPath(pack, Kind::DOWNLOADED);
            return std::nullopt;
    }
    throw std::invalid_argument("Unknown InstallType: " + std::to_string(static_cast<int>(kind)));
}

}  // namespace Brakk::Vusk::ContentManagement::AssetBundles

namespace Brakk::Vusk::ContentManagement::Runtime {

namespace {
// Lives outside PackState, so tests that swap the mapping must call ResetCache as well as
// DLCUtil::Reset.
std::shared_ptr<AssetBundles::IDLCStoreMapping> cachedMapping;
}

bool DLCStoreMapping::IsDlcPreinstalled(int pack) {
    if (!cachedMapping) {
        cachedMapping = RuntimeUtil::GetGeneratedRuntimeType<AssetBundles::IDLCStoreMapping>(
            "Vusk.ContentManagement.Runtime.DLCStoreMapping", GeneratedModule);
    }
    return cachedMapping->IsDlcPreinstalled(pack);
}

void DLCStoreMapping::ResetCache() {
    cachedMapping.reset();
}

}  // namespace Brakk::Vusk::ContentManagement::Runtime
