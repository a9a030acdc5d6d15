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

    // Reads the file; a missing file is an empty store, a broken one is logged and treated as empty.
    void Load();
    // Writes the file atomically; false (and a logged error) when that fails.
    bool Save();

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
    bool mDirty = false;
};

}  // namespace Brakk::Engine
