#pragma once
// The key-value preferences: whole numbers, floats and texts by key, kept in memory and written to
// "preferences.json" in the data folder by Save() (the engine saves them when it quits).

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Brakk::Engine {

class Preferences {
  public:
    Preferences() = default;
    explicit Preferences(std::filesystem::path file) : mFile(std::move(file)) {}

    // Reads the file; a missing file is an empty store. A broken one is logged and moved aside, whole,
    // as "<name>.damaged-<n>" before the store starts empty; when it cannot be moved it stays, and
    // Save() leaves it alone for the rest of the run.
    void Load();
    // Writes the file atomically; false when that fails. A full folder or one that takes no writes is
    // named as such in a warning; any other failure is logged as an error.
    bool Save();
    // The name the damaged file was kept under by the last Load(), empty when it was not.
    const std::filesystem::path& DamagedCopy() const { return mDamagedCopy; }

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool IsDirty() const { return mDirty; }

  private:
    using Value = std::variant<int, float, std::string>;
    std::filesystem::path mFile;
    std::map<std::string, Value, std::less<>> mValues;
    std::filesystem::path mDamagedCopy;
    bool mDirty = false;
    bool mHeldBack = false;  // the damaged file could not be moved aside: not overwritten
};

}  // namespace Brakk::Engine
