#pragma once
// The content packs of the build, numbered from 0 (the base game): names, bundle prefixes, paths and
// install state. This build has one pack, preinstalled in the content folder.

#include "online/content/RuntimeSettings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Brakk::Vusk {

enum class DlcInstallState : int { UNKNOWN = -1, NOT_INSTALLED = 0, DOWNLOADING = 1, INSTALLED = 2 };

}  // namespace Brakk::Vusk

namespace Brakk::Vusk::ContentManagement::AssetBundles {

class IDlcInfo : public GeneratedObject {
  public:
    virtual std::vector<int> FullDlcList() const = 0;
    virtual std::vector<int> RealDlcList() const = 0;
    virtual std::string DlcNameInternal(int pack) const = 0;
    virtual std::string DlcDisplayNameInternal(int pack) const = 0;
    virtual std::string DlcBundlePrefixInternal(int pack) const = 0;
    virtual std::string DlcAssetPathInternal(int pack) const = 0;
};

class IDLCStoreMapping : public GeneratedObject {
  public:
    virtual bool IsDlcPreinstalled(int pack) const = 0;
};

// A pack number the build does not know.
class UnknownPackError : public std::out_of_range {
  public:
    UnknownPackError() : std::out_of_range("") {}
};

class DLCUtil {
  public:
    enum class DLCInstallationType : int { ANY = 0, PREINSTALLED = 1, DOWNLOADED = 2 };

    static std::vector<int> DLCs(bool includeBaseGame);
    static bool IsBaseGame(int pack) { return pack == 0; }
    static std::string DLCName(int pack);
    static std::string DLCDisplayName(int pack);
    static std::string DLCBundlePrefix(int pack);
    static std::string DLCAssetPath(int pack);
    static std::string GetBundleName(int pack, const std::string& bundle) {
        return DLCBundlePrefix(pack) + bundle;
    }
    static std::string DLCResourcePath(int pack);
    static std::string GetFullAssetPath(int pack, const std::string& relativePath);
    static std::string ResourceToAssetPath(const std::string& resourcePath, int pack);
    static std::string AssetToResourcePath(std::string assetPath);
    static std::string StreamingAssetsPath();
    static bool IsDLCInstalled(int pack, DLCInstallationType kind);
    static std::optional<std::string> DLCStreamingAssetsPath(int pack, DLCInstallationType kind);

    // The content folder, taken once (tests set it before first use, or reset).
    static void SetStreamingAssetsPath(std::string path);
    static void Reset();

    static std::shared_ptr<IDlcInfo> DlcInfo();
};

// Install state and data folder of a pack.
class DlcStateUtil {
  public:
    // The device's service of downloadable packs; this build defines none, so it knows none.
    struct DownloadService {
        std::function<DlcInstallState(const std::string&)> installState = [](const std::string&) {
            return DlcInstallState::NOT_INSTALLED;
        };
        std::function<std::optional<std::string>(const std::string&)> dataPath =
            [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    };
    static DownloadService& Service();

    static DlcInstallState GetDlcInstallState(int pack, DLCUtil::DLCInstallationType kind);
    static std::optional<std::string> GetDlcDataPath(int pack, DLCUtil::DLCInstallationType kind);
    static std::string DlcToIdentifier(int pack) { return DLCUtil::DLCName(pack); }
};

}  // namespace Brakk::Vusk::ContentManagement::AssetBundles

namespace Brakk::Vusk::ContentManagement::Runtime {

class DLCStoreMapping {
  public:
    static bool IsDlcPreinstalled(int pack);
    static void ResetCache();
};

}  // namespace Brakk::Vusk::ContentManagement::Runtime
