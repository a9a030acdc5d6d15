#pragma once
// Where the game reads and writes: the read-only content folder (shipped with the program) and the
// user's data folder (settings, savegame, preferences). Both are owned by the engine instance.

#include <filesystem>
#include <optional>
#include <string_view>

namespace Brakk::Engine {

class Paths {
  public:
    // The content folder found beside the program, or nullopt. Looks for a folder "content" holding
    // "scenes/" in the program's folder and up to four folders above it, then in ../share/brakk.
    static std::optional<std::filesystem::path> FindContentFolder();
    // What the build makes from the content's sources (sounds, language tables): "content" beside the
    // program's folder (build/<preset>/content), when it is not the content folder itself.
    static std::optional<std::filesystem::path> FindGeneratedFolder();
    // $XDG_DATA_HOME/brakk, else ~/.local/share/brakk. Not created here.
    static std::filesystem::path DefaultDataFolder();

    Paths() = default;
    Paths(std::filesystem::path content, std::filesystem::path data)
        : mContent(std::move(content)), mData(std::move(data)) {}

    const std::filesystem::path& ContentFolder() const { return mContent; }
    const std::filesystem::path& DataFolder() const { return mData; }
    const std::filesystem::path& GeneratedFolder() const { return mGenerated; }
    void SetGeneratedFolder(std::filesystem::path folder) { mGenerated = std::move(folder); }
    void SetContentFolder(std::filesystem::path folder) { mContent = std::move(folder); }
    void SetDataFolder(std::filesystem::path folder) { mData = std::move(folder); }

    // A path below the content folder from a relative name with '/' separators; when no such file is
    // there but the generated folder has it, that one. Names that are absolute or climb out of the
    // folder ("..") give nullopt, so content can never reach elsewhere.
    std::optional<std::filesystem::path> Content(std::string_view relative) const;
    // Creates the data folder when missing; false (and a logged error) when that fails.
    bool EnsureDataFolder() const;

  private:
    std::filesystem::path mContent;
    std::filesystem::path mData;
    std::filesystem::path mGenerated;
};

// True when `relative` is a plain relative path that stays inside the folder it is joined to.
bool IsContainedRelativePath(std::string_view relative);

}  // namespace Brakk::Engine
