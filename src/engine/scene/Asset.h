#pragma once
// The base of everything loaded from the content folder by path: data assets written as YAML, and
// the pictures, sounds and clips that the services load. Assets are shared; a stateful data asset is
// used through a copy per owner (Registry::CloneAsset), which remembers its template.

#include <memory>
#include <string>

namespace Brakk::Engine {

class Asset {
  public:
    virtual ~Asset() = default;
    // The content path it was loaded from ("props/sofa.yaml"), or "" for an asset made in code.
    const std::string& AssetPath() const { return mAssetPath; }
    void SetAssetPath(std::string path) { mAssetPath = std::move(path); }
    // The registered class name of a data asset, "" for other assets.
    const std::string& ClassName() const { return mClassName; }
    // The asset this one was copied from, if it is a copy.
    const std::shared_ptr<Asset>& Template() const { return mTemplate; }
    bool IsDestroyed() const { return false; }

  private:
    friend class Registry;
    std::string mAssetPath;
    std::string mClassName;
    std::shared_ptr<Asset> mTemplate;
};

}  // namespace Brakk::Engine
