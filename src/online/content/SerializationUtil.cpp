/*
 * Converts the content index and bundle manifests between YAML text and their structs. Reading
 * goes from text through Document, which refuses an empty document, to ReadContent or
 * ReadManifest, all inside Reading, which turns the library's exceptions into plain runtime
 * errors. Writing sends the properties to an emitter in a fixed order, and Text checks the emitter
 * once at the end. Type tags link the two directions: a writer made with tagging puts one on the
 * root, and ReadTagged needs it to choose the type.
 */
#include "online/content/SerializationUtil.h"

#include <yaml-cpp/yaml.h>

#include <stdexcept>

namespace Brakk::Vusk::ContentManagement {

using AssetBundles::BundleContent;
using AssetBundles::BundleManifest;

namespace {

// A missing or null node gives an empty list, while a single text where a list belongs is an error
// and is not taken as a list of one.
std::vector<std::string> Strings(const YAML::Node& node) {
    std::vector<std::string> out;
    if (!node || node.IsNull()) return out;
    if (!node.IsSequence()) throw std::runtime_error("a list of texts was expected");
    for (const auto& item : node) out.push_back(item.as<std::string>());
    return out;
}

// The read function converts each value, so one helper serves both text and integer maps. Entries
// are assigned by key, so a later entry with the same key replaces the earlier one.
template <class Value, class Read>
std::map<std::string, Value> StringMap(const YAML::Node& node, Read read) {
    std::map<std::string, Value> out;
    if (!node || node.IsNull()) return out;
    if (!node.IsMap()) throw std::runtime_error("a mapping was expected");
    for (const auto& entry : node) out[entry.first.as<std::string>()] = read(entry.second);
    return out;
}

// A tag that names another type than the one asked for is an error; no tag is fine.
void CheckTag(const YAML::Node& node, const char* tag) {
    // yaml-cpp reports "?" for a plain node without a tag and "!" for a non-specific one, so both
    // count as untagged.
    const std::string& found = node.Tag();
    if (found.empty() || found == "?" || found == "!" || found == tag) return;
    // Adding 1 skips the leading "!" of the expected tag; the tag that was found is shown as it
    // stands.
    throw std::runtime_error("a " + std::string(tag + 1) + " was expected, not " + found);
}

BundleManifest ReadManifest(const YAML::Node& node) {
    BundleManifest manifest;
    // A bundle name with nothing after it in the index yields a manifest of default values. A
    // manifest document on its own cannot get here empty, since Document has already refused it.
    if (node.IsNull()) return manifest;
    if (!node.IsMap()) throw std::runtime_error("a manifest must be a mapping");
    CheckTag(node, SerializationUtil::BundleManifestTag);
    for (const auto& entry : node) {
        std::string key = entry.first.as<std::string>();
        // A null path is read as empty text, but a null CRC fails its conversion and is reported
        // as an error. The list properties accept null through Strings.
        if (key == "ManifestPath")
            manifest.ManifestPath = entry.second.IsNull() ? "" : entry.second.as<std::string>();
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

BundleContent ReadContent(const YAML::Node& root) {
    if (!root.IsMap()) throw std::runtime_error("the index must be a mapping");
    CheckTag(root, SerializationUtil::BundleContentTag);
    BundleContent content;
    // Properties may come in any order. The two DLC mappings are filled independently, and nothing
    // here checks that they agree.
    for (const auto& entry : root) {
        std::string key = entry.first.as<std::string>();
        const YAML::Node& value = entry.second;
        if (key == "bundles") {
            content.bundles = Strings(value);
        } else if (key == "guidToPathMapping") {
            content.guidToPathMapping =
                StringMap<std::string>(value, [](const YAML::Node& n) { return n.as<std::string>(); });
        } else if (key == "assetToBundleMapping") {
            content.assetToBundleMapping =
                StringMap<std::string>(value, [](const YAML::Node& n) { return n.as<std::string>(); });
        } else if (key == "bundleToDlcMapping") {
            content.bundleToDlcMapping =
                StringMap<int>(value, [](const YAML::Node& n) { return n.as<int>(); });
        } else if (key == "dlcToBundleMapping") {
            // Null leaves the mapping empty, as StringMap does for the others. This one is read by
            // hand because its keys are integers and its values lists: "0: [a, b]" becomes entry 0
            // with the two names.
            if (value.IsNull()) continue;
            if (!value.IsMap()) throw std::runtime_error("dlcToBundleMapping must be a mapping");
            for (const auto& pack : value)
                content.dlcToBundleMapping[pack.first.as<int>()] = Strings(pack.second);
        } else if (key == "manifests") {
            // Manifests are appended, not assigned by key, so they keep the order of the document
            // and a repeated name gives two entries.
            if (value.IsNull()) continue;
            if (!value.IsMap()) throw std::runtime_error("manifests must be a mapping");
            for (const auto& manifest : value)
                content.manifests.emplace_back(manifest.first.as<std::string>(),
                                               ReadManifest(manifest.second));
        }
    }
    return content;
}

YAML::Node Document(const std::string& text) {
    YAML::Node root = YAML::Load(text);
    // Loading blank text yields a null node and no exception, so without this check an empty file
    // would fail later with a less fitting message.
    if (!root || root.IsNull()) throw std::runtime_error("the document is empty");
    return root;
}

// The reader's errors name what went wrong, the YAML library's included.
template <class F>
auto Reading(F read) {
    // Errors thrown by this file's own checks pass through unchanged; the library's keep their
    // message but lose their yaml-cpp type, so callers need not know the library.
    try {
        return read();
    } catch (const YAML::Exception& e) {
        throw std::runtime_error(e.what());
    }
}

void WriteStrings(YAML::Emitter& out, const std::vector<std::string>& list) {
    out << YAML::BeginSeq;
    for (const std::string& item : list) out << item;
    out << YAML::EndSeq;
}

void WriteManifest(YAML::Emitter& out, const BundleManifest& manifest, bool tag) {
    // LocalTag writes the "!" itself, so the constant is passed without its first character. The
    // tag attaches to the next node and must therefore come before BeginMap.
    if (tag) out << YAML::LocalTag(SerializationUtil::BundleManifestTag + 1);
    out << YAML::BeginMap;
    // DoubleQuoted applies to the next scalar only. In quotes, a path spelled like null still
    // reads back as text.
    out << YAML::Key << "ManifestPath" << YAML::Value << YAML::DoubleQuoted << manifest.ManifestPath;
    out << YAML::Key << "CRC" << YAML::Value << manifest.CRC;
    out << YAML::Key << "Assets" << YAML::Value;
    WriteStrings(out, manifest.Assets);
    out << YAML::Key << "Guids" << YAML::Value;
    WriteStrings(out, manifest.Guids);
    out << YAML::Key << "Dependencies" << YAML::Value;
    WriteStrings(out, manifest.Dependencies);
    out << YAML::EndMap;
}

// The map is walked in key order, so equal contents give equal text whatever order the entries
// were added in.
template <class Value>
void WriteMap(YAML::Emitter& out, const std::map<std::string, Value>& map) {
    out << YAML::BeginMap;
    for (const auto& [key, value] : map) out << YAML::Key << key << YAML::Value << value;
    out << YAML::EndMap;
}

std::string Text(const YAML::Emitter& out) {
    // The emitter records an error instead of throwing, so a wrong sequence of calls anywhere
    // above shows up only here.
    if (!out.good()) throw std::runtime_error("YAML: " + out.GetLastError());
    return std::string(out.c_str()) + "\n";
}

}  // namespace

BundleContent YamlReader::ReadBundleContent(const std::string& text) const {
    return Reading([&] { return ReadContent(Document(text)); });
}

BundleManifest YamlReader::ReadBundleManifest(const std::string& text) const {
    return Reading([&] {
        YAML::Node root = Document(text);
        if (!root.IsMap()) throw std::runtime_error("a manifest must be a mapping");
        return ReadManifest(root);
    });
}

ContentDocument YamlReader::ReadTagged(const std::string& text) const {
    // The return type is spelled out because the branches return different structs, which both
    // convert to the variant. The tag check inside each reader then passes, as the same tag has
    // just been compared.
    return Reading([&]() -> ContentDocument {
        YAML::Node root = Document(text);
        const std::string& tag = root.Tag();
        if (tag == SerializationUtil::BundleContentTag) return ReadContent(root);
        if (tag == SerializationUtil::BundleManifestTag) return ReadManifest(root);
        throw std::runtime_error(tag.empty() || tag == "?" ? std::string("the document names no type")
                                                           : "unknown type " + tag);
    });
}

std::string YamlWriter::Write(const BundleContent& content) const {
    YAML::Emitter out;
    if (mTagTypes) out << YAML::LocalTag(SerializationUtil::BundleContentTag + 1);
    out << YAML::BeginMap;
    out << YAML::Key << "bundles" << YAML::Value;
    WriteStrings(out, content.bundles);
    out << YAML::Key << "guidToPathMapping" << YAML::Value;
    WriteMap(out, content.guidToPathMapping);
    out << YAML::Key << "assetToBundleMapping" << YAML::Value;
    WriteMap(out, content.assetToBundleMapping);
    out << YAML::Key << "dlcToBundleMapping" << YAML::Value << YAML::BeginMap;
    // Written by hand because WriteMap takes text keys and single values, while this mapping has
    // integer keys and lists.
    for (const auto& [pack, names] : content.dlcToBundleMapping) {
        out << YAML::Key << pack << YAML::Value;
        WriteStrings(out, names);
    }
    out << YAML::EndMap;
    out << YAML::Key << "bundleToDlcMapping" << YAML::Value;
    WriteMap(out, content.bundleToDlcMapping);
    out << YAML::Key << "manifests" << YAML::Value << YAML::BeginMap;
    // A manifest stands where a manifest is declared: it needs no tag.
    for (const auto& [name, manifest] : content.manifests) {
        out << YAML::Key << name << YAML::Value;
        WriteManifest(out, manifest, false);
    }
    out << YAML::EndMap;
    out << YAML::EndMap;
    return Text(out);
}

// Here the manifest is the root of the document, so it is tagged when the writer tags types,
// unlike a manifest inside the index.
std::string YamlWriter::Write(const BundleManifest& manifest) const {
    YAML::Emitter out;
    WriteManifest(out, manifest, mTagTypes);
    return Text(out);
}

// Initialising a function-local static is thread-safe, and the reader has no fields, so sharing
// one instance carries nothing from one call to the next.
const YamlReader& SerializationUtil::Deserializer() {
    static const YamlReader reader;
    return reader;
}

const YamlWriter& SerializationUtil::Serializer() {
    // Text from this writer has no tag: the two typed read methods accept it, but ReadTagged
    // refuses it.
    static const YamlWriter writer(false);
    return writer;
}

const YamlWriter& SerializationUtil::SerializerWithInheritance() {
    // Text from this writer suits ReadTagged and also the typed read method for the same type,
    // since CheckTag accepts a matching tag.
    static const YamlWriter writer(true);
    return writer;
}

}  // namespace Brakk::Vusk::ContentManagement
