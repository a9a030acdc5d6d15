#pragma once
// The built-in store of text resources: a resource name ("Language.de") is the file text/<name>.xml in a
// content folder. Names resolve only inside those folders: a name that climbs out, or is absolute, finds
// nothing. The language tables are made by the build, so besides the engine's content folder the store
// also looks in the generated content folder beside the program.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game::Localization {

class TextResources {
  public:
    // The text of the resource, or none.
    static std::optional<std::string> Load(std::string_view name);

    // Folders searched in order. By default: the running engine's content folder and the generated
    // content folder ("content" beside the program's folder).
    static std::vector<std::filesystem::path> Roots();
    // Replaces the default folders (tests); an empty list restores them.
    static void SetRoots(std::vector<std::filesystem::path> roots);
};

}  // namespace Brakk::Game::Localization
