/*
 * Keeps int, float and string preferences in memory and moves them to and from a JSON file. Load
 * replaces the whole table; the getters and setters work on mValues alone, and changes raise
 * mDirty until Save has written the table through WriteFileAtomically. A file that does not hold a
 * JSON object is renamed aside, so that a later Save does not overwrite it. If that rename fails,
 * mHeldBack makes Save refuse.
 */
#include "engine/system/Preferences.h"

#include "engine/base/Log.h"
#include "engine/system/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace Brakk::Engine {

namespace {

// What the player can do about a failed write: make room, or let the folder take writes.
const char* WriteFailureCause(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "the data folder is full";
        case EROFS:
        case EACCES:
        case EPERM:
            return "the data folder takes no writes";
        default:
            // No known cause: Save then logs an error instead of a warning.
            return nullptr;
    }
}

// Renames the file to the first free "<name>.damaged-<n>"; never replaces a file already there.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    constexpr int MaxCopies = 1000;
    for (int n = 1; n <= MaxCopies; ++n) {
        std::filesystem::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        // RENAME_NOREPLACE makes the check and the rename one step, so a file appearing in between
        // is not lost. With ".damaged-1" taken, EEXIST leads on to ".damaged-2"; another error
        // ends the search, and the empty result tells Load that the file is still in place.
        if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno != EEXIST) return {};
    }
    return {};
}

}  // namespace

void Preferences::Load() {
    mValues.clear();
    mDirty = false;
    mHeldBack = false;
    mDamagedCopy.clear();
    std::ifstream in(mFile, std::ios::binary);
    // A file that cannot be opened, such as on a first start, just leaves the preferences empty.
    if (!in) return;
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With exceptions turned off by the last argument, bad JSON comes back as a discarded value.
    auto json = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        in.close();
        mDamagedCopy = MoveAside(mFile);
        mHeldBack = mDamagedCopy.empty();
        if (mHeldBack) {
            Log::Warning(
                "Preferences: '{0}' is not readable and cannot be moved aside; it is kept, and "
                "preferences are not saved",
                mFile.string());
        } else {
            Log::Warning("Preferences: '{0}' is not readable; kept as '{1}', starting with empty preferences",
                         mFile.string(), mDamagedCopy.string());
        }
        return;
    }
    for (auto& [key, value] : json.items()) {
        // Integers are tested first because is_number is true for them too. Values that are
        // neither numbers nor strings are not taken into mValues.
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
    // Without a file the preferences live in memory only, and saving counts as done.
    if (mFile.empty()) return true;
    if (mHeldBack) {
        Log::Warning("Preferences: not written, the unreadable '{0}' is kept", mFile.string());
        return false;
    }
    nlohmann::json json = nlohmann::json::object();
    for (auto& [key, value] : mValues) {
        std::visit([&json, &name = key](const auto& v) { json[name] = v; }, value);
    }
    std::error_code ec;
    if (mFile.has_parent_path()) std::filesystem::create_directories(mFile.parent_path(), ec);
    std::string error;
    int errorNumber = 0;
    if (ec) {
        // No folder to write into: that is the reason, not the missing file the write would report.
        error = ec.message();
        // The code is an errno value here, so WriteFailureCause can read it just like one from the
        // write.
        errorNumber = ec.value();
    } else if (WriteFileAtomically(mFile, json.dump(2), error, &errorNumber)) {
        // Cleared only after a successful write, so a failed one leaves the changes marked as
        // unsaved.
        mDirty = false;
        return true;
    }
    if (const char* cause = WriteFailureCause(errorNumber)) {
        Log::Warning("Preferences: cannot write '{0}', {1}: {2}", mFile.string(), cause, error);
    } else {
        Log::Error("Preferences: cannot write '{0}': {1}", mFile.string(), error);
    }
    return false;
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
    // A stored float is not rounded: with 2.5 under the key, the caller gets the fallback.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    // A whole number such as 3 in the file is loaded as an int, so it has to be accepted here as
    // 3.0.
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
    // The new value replaces the old one together with its type: after SetInt on a key that held
    // text, GetString gives its fallback.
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
