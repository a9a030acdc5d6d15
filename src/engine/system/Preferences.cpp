#include "engine/system/Preferences.h"

#include "engine/base/Log.h"
#include "engine/system/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Brakk::Engine {

void Preferences::Load() {
    mValues.clear();
    mDirty = false;
    std::ifstream in(mFile, std::ios::binary);
    if (!in) return;
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto json = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("Preferences: '{0}' is not readable, starting with empty preferences", mFile.string());
        return;
    }
    for (auto& [key, value] : json.items()) {
        if (value.is_number_integer()) {
            mValues[key] = value.get<int>();
        } else if (value.is_number()) {
            mValues[key] = value.get<float>();
        } else if (value.is_string()) {
            mValues[key] = value.get<std::string>();
        }
    }
}

bool Preferences::Save() {
    if (mFile.empty()) return true;
    nlohmann::json json = nlohmann::json::object();
    for (auto& [key, value] : mValues) {
        std::visit([&json, &name = key](const auto& v) { json[name] = v; }, value);
    }
    std::error_code ec;
    std::filesystem::create_directories(mFile.parent_path(), ec);
    std::string error;
    if (!WriteFileAtomically(mFile, json.dump(2), error)) {
        Log::Error("Preferences: cannot write '{0}': {1}", mFile.string(), error);
        return false;
    }
    mDirty = false;
    return true;
}

bool Preferences::HasKey(std::string_view key) const {
    return mValues.find(key) != mValues.end();
}

void Preferences::DeleteKey(std::string_view key) {
    if (auto it = mValues.find(key); it != mValues.end()) {
        mValues.erase(it);
        mDirty = true;
    }
}

void Preferences::DeleteAll() {
    mValues.clear();
    mDirty = true;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    if (auto* v = std::get_if<int>(&it->second)) return static_cast<float>(*v);
    return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    mValues[std::string(key)] = value;
    mDirty = true;
}
void Preferences::SetFloat(std::string_view key, float value) {
    mValues[std::string(key)] = value;
    mDirty = true;
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    mValues[std::string(key)] = std::string(value);
    mDirty = true;
}

}  // namespace Brakk::Engine
