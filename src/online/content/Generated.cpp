// The generated settings and tables of this build, registered under their qualified names.

#include "online/content/DLCUtil.h"
#include "online/content/RuntimeSettings.h"

namespace Brakk::Vusk::ContentManagement {

namespace Generated::Runtime {

// Looks up its platform object on the first call and then hands out the same shared one, so state
// kept in that object is seen by all who ask these settings for it.
class RuntimeSettings : public ContentManagement::Runtime::IRuntimeSettings {
  public:
    std::string ShortProjectName() const override { return "tovk"; }
    std::shared_ptr<ContentManagement::Runtime::IPlatform> Platform() override {
        if (!cachedPlatform) {
            cachedPlatform = RuntimeUtil::GetGeneratedRuntimeType<ContentManagement::Runtime::IPlatform>(
                "Vusk.ContentManagement.Platforms.Android.Platform",
                "Vusk.ContentManagement.Android.Runtime");
        }
        return cachedPlatform;
    }

  private:
    std::shared_ptr<ContentManagement::Runtime::IPlatform> cachedPlatform;
};

// Each getter writes into the caller's variable instead of returning, so the signatures must keep
// matching the interface they override.
class RuntimeSettingsAndroid : public Platforms::Android::IRuntimeSettingsAndroid {
  public:
    void GetMainObbFileVersion(int& value) const override { value = 8510; }
    void GetPatchObbFileVersion(int& value) const override { value = -1; }
    void GetUseGooglePlayServices(bool& value) const override { value = true; }
    void GetUseCloudSave(bool& value) const override { value = true; }
};

class VersionControlInfo : public IVersionControlInfo {
  public:
    std::string Revision() const override { return "8510"; }
    std::string Node() const override { return "8510"; }
    std::string Branch() const override { return "//Yarrowby/main"; }
    std::string User() const override { return "brakk-build@brakk-builder"; }
    std::string Date() const override { return "2021/07/19"; }
    std::string BuildUser() const override { return "brakk-build"; }
};

// Packs of this build: only the base game, preinstalled.
class DlcInfo : public AssetBundles::IDlcInfo {
  public:
    // The two lists differ only by the base game: callers of DLCs(false) get an empty list here,
    // while DLCs(true) yields pack 0.
    std::vector<int> FullDlcList() const override { return {0}; }
    std::vector<int> RealDlcList() const override { return {}; }
    std::string DlcNameInternal(int pack) const override { return Pick(pack, "BaseGame"); }
    std::string DlcDisplayNameInternal(int pack) const override { return Pick(pack, "Base Game"); }
    std::string DlcBundlePrefixInternal(int pack) const override { return Pick(pack, "basegame_"); }
    std::string DlcAssetPathInternal(int pack) const override { return Pick(pack, "Assets"); }

  private:
    // The common guard of the four text getters above: pack 0 returns the given text, and another
    // number such as 1 or -1 throws, so a bad pack number surfaces at the lookup instead of
    // producing a wrong path.
    static std::string Pick(int pack, const char* baseGame) {
        if (pack != 0) throw AssetBundles::UnknownPackError();
        return baseGame;
    }
};

class DLCStoreMapping : public AssetBundles::IDLCStoreMapping {
  public:
    bool IsDlcPreinstalled(int pack) const override {
        // An unknown pack throws rather than answering false, and GetDlcInstallState passes that
        // exception on to its caller.
        if (pack != 0) throw AssetBundles::UnknownPackError();
        return true;
    }
};

}  // namespace Generated::Runtime

// Must run before the first lookup of these types. The objects are made by the registered
// factories, so registering builds none of them.
void RegisterBuildGeneratedTypes() {
    using namespace Generated::Runtime;
    // The keys have the form "type name, module name"; this is the second half, shared by the
    // first five entries.
    const std::string module = std::string(", ") + GeneratedModule;
    // The keys are plain strings and do not follow the C++ namespaces: this one contains
    // "Generated" while the four below do not. Renaming a class leaves its key as it was, but
    // changing a key breaks the code that looks it up.
    RuntimeUtil::RegisterGeneratedType("Vusk.ContentManagement.Generated.Runtime.RuntimeSettings" + module,
                                       [] { return std::make_unique<RuntimeSettings>(); });
    RuntimeUtil::RegisterGeneratedType("Vusk.ContentManagement.Runtime.RuntimeSettingsAndroid" + module,
                                       [] { return std::make_unique<RuntimeSettingsAndroid>(); });
    RuntimeUtil::RegisterGeneratedType("Vusk.ContentManagement.VersionControlInfo" + module,
                                       [] { return std::make_unique<VersionControlInfo>(); });
    // This name and the next must equal the strings that DLCUtil::DlcInfo and
    // DLCStoreMapping::IsDlcPreinstalled pass in.
    RuntimeUtil::RegisterGeneratedType("Vusk.ContentManagement.AssetBundles.DlcInfo" + module,
                                       [] { return std::make_unique<DlcInfo>(); });
    RuntimeUtil::RegisterGeneratedType("Vusk.ContentManagement.Runtime.DLCStoreMapping" + module,
                                       [] { return std::make_unique<DLCStoreMapping>(); });
    // Written out in full because its module is named directly rather than through
    // GeneratedModule; RuntimeSettings::Platform asks for the same two halves.
    RuntimeUtil::RegisterGeneratedType(
        "Vusk.ContentManagement.Platforms.Android.Platform, Vusk.ContentManagement.Android.Runtime",
        [] { return std::make_unique<Platforms::Android::Platform>(); });
}

}  // namespace Brakk::Vusk::ContentManagement
