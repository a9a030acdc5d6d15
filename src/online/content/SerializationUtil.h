#pragma once
// The framework's YAML reader and writers for its content index and bundle manifests. Keys are the
// properties' names, spelled exactly; the reader skips keys that name no property and leaves a missing
// one empty. Both writers write every property, also one that holds its default value; the writer with
// inheritance also tags a value whose type is not the one declared for its place (a document read without
// a declared type, for one), so that reading the text back gives the same type.

#include "online/content/BundleContent.h"

#include <string>
#include <variant>

namespace Brakk::Vusk::ContentManagement {

// What a tagged document holds.
using ContentDocument = std::variant<AssetBundles::BundleContent, AssetBundles::BundleManifest>;

class YamlReader {
  public:
    // Text that is not YAML of the type's shape, or that is tagged as another type, is a runtime_error.
    AssetBundles::BundleContent ReadBundleContent(const std::string& text) const;
    AssetBundles::BundleManifest ReadBundleManifest(const std::string& text) const;
    // A document of the type its tag names; an untagged one is an error.
    ContentDocument ReadTagged(const std::string& text) const;
};

class YamlWriter {
  public:
    explicit YamlWriter(bool tagTypes) : mTagTypes(tagTypes) {}
    std::string Write(const AssetBundles::BundleContent& content) const;
    std::string Write(const AssetBundles::BundleManifest& manifest) const;

  private:
    bool mTagTypes;
};

class SerializationUtil {
  public:
    // The type tags of the writer with inheritance.
    static constexpr const char* BundleContentTag = "!Vusk.ContentManagement.AssetBundles.BundleContent";
    static constexpr const char* BundleManifestTag = "!Vusk.ContentManagement.AssetBundles.BundleManifest";

    // Built on first use and shared.
    static const YamlReader& Deserializer();
    static const YamlWriter& Serializer();
    static const YamlWriter& SerializerWithInheritance();
};

}  // namespace Brakk::Vusk::ContentManagement
