/*
 * Reads and writes content bundles and turns their entries into typed objects. FromBytes checks
 * the whole layout and copies each asset into a map by path, with a separate list for the order.
 * Nothing is interpreted until LoadAsset, which chooses the object's type by the path's extension
 * and parses materials on the spot. Failures come back as a null pointer, mostly with a text in
 * `error`.
 */
#include "online/content/AssetBundle.h"

#include "engine/assets/SceneFile.h"

#include <yaml-cpp/yaml.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace Brakk::Vusk::ContentManagement::AssetBundles {

namespace {

constexpr char Magic[] = "BRKBNDL1";
// Leaves out the literal's terminating zero, which is not written to the bundle: 8 bytes, not 9.
constexpr std::size_t MagicSize = sizeof(Magic) - 1;

// Lowest byte first whatever the machine's own order: 258 becomes 02 01 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Moves `at` and sets `v` only on success. The first test keeps the subtraction from wrapping
// below zero, and subtracting rather than adding to `at` cannot overflow.
bool GetU32(std::span<const std::uint8_t> in, std::size_t& at, std::uint32_t& v) {
    if (at > in.size() || in.size() - at < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    at += 4;
    return true;
}

// Case counts: "door.MAT" does not end with ".mat" and would load as plain bytes.
bool EndsWith(const std::string& path, const char* extension) {
    std::size_t n = std::strlen(extension);
    return path.size() >= n && path.compare(path.size() - n, n, extension) == 0;
}

bool IsText(const std::string& path) {
    for (const char* extension : {".txt", ".yaml", ".json"}) {
        if (EndsWith(path, extension)) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < MagicSize || std::memcmp(bytes.data(), Magic, MagicSize) != 0) {
        error = "not a bundle";
        return nullptr;
    }
    std::size_t at = MagicSize;
    std::uint32_t count = 0;
    if (!GetU32(bytes, at, count)) {
        error = "cut short";
        return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>();
    // The count reserves no memory; one that is too high fails as "cut short" at the first entry
    // that is not there. Bytes after the last entry are ignored.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t pathSize = 0, dataSize = 0;
        // After a successful GetU32 `at` is within the data, so the subtraction gives the bytes
        // left. Checking the length against them comes before any read of the path.
        if (!GetU32(bytes, at, pathSize) || bytes.size() - at < pathSize) {
            error = "cut short";
            return nullptr;
        }
        std::string path(reinterpret_cast<const char*>(bytes.data() + at), pathSize);
        at += pathSize;
        if (!GetU32(bytes, at, dataSize) || bytes.size() - at < dataSize) {
            error = "cut short";
            return nullptr;
        }
        // A repeated path would stand twice in mOrder but have only one entry in the map.
        if (bundle->mAssets.count(path)) {
            error = "the asset '" + path + "' is in it twice";
            return nullptr;
        }
        bundle->mAssets[path].assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(at + dataSize));
        // The map sorts by path, so the bundle's own order is kept here for LoadAllAssets.
        bundle->mOrder.push_back(path);
        at += dataSize;
    }
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::FromFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(bytes, error);
}

// The counterpart of FromBytes. One asset "a.txt" of 3 bytes gives 8 + 4 + 4 + 5 + 4 + 3 = 28
// bytes. Paths must differ, or FromBytes refuses the result, and the count and lengths must fit in
// 32 bits.
std::vector<std::uint8_t> AssetBundle::Write(
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& assets) {
    std::vector<std::uint8_t> out(Magic, Magic + MagicSize);
    PutU32(out, static_cast<std::uint32_t>(assets.size()));
    for (const auto& [path, bytes] : assets) {
        PutU32(out, static_cast<std::uint32_t>(path.size()));
        out.insert(out.end(), path.begin(), path.end());
        PutU32(out, static_cast<std::uint32_t>(bytes.size()));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

Engine::Node* PrefabAsset::Instantiate(Engine::Engine& engine, Engine::Node* parent) const {
    return Engine::InstantiateTemplateText(engine, Text(), name, parent);
}

std::shared_ptr<MaterialAsset> MaterialAsset::FromBytes(std::span<const std::uint8_t> bytes,
                                                        std::string& error) {
    auto material = std::make_shared<MaterialAsset>();
    try {
        YAML::Node root = YAML::Load(std::string(bytes.begin(), bytes.end()));
        // An empty document is a valid material that sets no properties.
        if (root.IsNull()) return material;
        if (!root.IsMap()) {
            error = "a material must be a mapping";
            return nullptr;
        }
        for (const auto& entry : root) {
            std::string key = entry.first.as<std::string>();
            if (key != "floats" && key != "colors") {
                error = "unknown key '" + key + "' of a material";
                return nullptr;
            }
            // A key with nothing after it, such as "floats:", counts as an empty mapping.
            if (entry.second.IsNull()) continue;
            if (!entry.second.IsMap()) {
                error = "'" + key + "' must map property names to values";
                return nullptr;
            }
            for (const auto& property : entry.second) {
                std::string name = property.first.as<std::string>();
                if (key == "floats") {
                    // A value that is not a number throws here and ends in the catch below, as
                    // malformed YAML does; the half-filled material is then dropped.
                    material->floats[name] = property.second.as<float>();
                    continue;
                }
                Engine::Color color;
                if (!Engine::Color::Parse(property.second.as<std::string>(), color)) {
                    error = "the colour of '" + name + "' is not \"#rrggbb\" or \"#rrggbbaa\"";
                    return nullptr;
                }
                material->colors[name] = color;
            }
        }
    } catch (const YAML::Exception& e) {
        error = e.what();
        return nullptr;
    }
    return material;
}

float MaterialAsset::GetFloat(const std::string& property) const {
    auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
}

Engine::Color MaterialAsset::GetColor(const std::string& property) const {
    auto it = colors.find(property);
    return it == colors.end() ? Engine::Color{} : it->second;
}

std::shared_ptr<BundleObject> AssetBundle::LoadAsset(const std::string& path, std::string& error) const {
    auto it = mAssets.find(path);
    // A missing path leaves `error` untouched, so a caller that passes an empty string can tell it
    // from an asset that cannot be read.
    if (it == mAssets.end()) return nullptr;
    std::shared_ptr<RawAsset> asset;
    if (EndsWith(path, ".mat")) {
        std::string why;
        asset = MaterialAsset::FromBytes(it->second, why);
        if (!asset) {
            error = "the material '" + path + "' cannot be read: " + why;
            return nullptr;
        }
    } else if (EndsWith(path, ".prefab")) {
        // The template text is not checked here; a bad one shows only when Instantiate is called.
        asset = std::make_shared<PrefabAsset>();
    } else if (IsText(path)) {
        asset = std::make_shared<TextAsset>();
    } else {
        asset = std::make_shared<RawAsset>();
    }
    asset->name = path;
    // Each load makes a new object with its own copy of the bytes, so changing a loaded material
    // affects neither the bundle nor later loads. A material keeps its source text here beside the
    // parsed values.
    asset->bytes = it->second;
    return asset;
}

std::vector<std::shared_ptr<BundleObject>> AssetBundle::LoadAllAssets(
    std::vector<std::string>& errors) const {
    std::vector<std::shared_ptr<BundleObject>> out;
    for (const std::string& path : mOrder) {
        std::string error;
        if (auto asset = LoadAsset(path, error)) {
            out.push_back(std::move(asset));
        } else {
            // Paths in mOrder are also in the map, so a null here means an unreadable asset and
            // `error` has been filled. The remaining assets still load.
            errors.push_back(std::move(error));
        }
    }
    return out;
}

}  // namespace Brakk::Vusk::ContentManagement::AssetBundles
