/*
 * Finds a named XML text in a list of content folders and returns its content unchanged. Load asks
 * Roots for the list on each call and takes the first folder with a readable file, so an earlier
 * folder hides the same name in a later one. A non-empty list given to SetRoots replaces the
 * default folders completely.
 */
#include "localization/TextResources.h"

#include "engine/scene/Engine.h"
#include "engine/system/Paths.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace Brakk::Game::Localization {

namespace {
std::vector<fs::path>& Override() {
    static std::vector<fs::path> roots;
    return roots;
}
}  // namespace

std::vector<fs::path> TextResources::Roots() {
    if (!Override().empty()) return Override();
    std::vector<fs::path> roots;
    if (Engine::Engine* engine = Engine::Engine::Current())
        roots.push_back(engine->GetPaths().ContentFolder());
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // For a program at /opt/game/bin/app this gives /opt/game/content. If the link cannot be read,
    // the folder is left out.
    if (!ec) roots.push_back(exe.parent_path().parent_path() / "content");
    return roots;
}

void TextResources::SetRoots(std::vector<fs::path> roots) {
    Override() = std::move(roots);
}

std::optional<std::string> TextResources::Load(std::string_view name) {
    std::string relative = "text/" + std::string(name) + ".xml";
    for (const fs::path& root : Roots()) {
        if (root.empty()) continue;
        Engine::Paths paths(root, {});
        std::optional<fs::path> file = paths.Content(relative);
        if (!file) return std::nullopt;  // the name itself is unsafe
        std::error_code ec;
        if (!fs::is_regular_file(*file, ec)) continue;
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A read error counts like a missing file, and the next folder is tried.
        if (in.bad()) continue;
        return text.str();
    }
    return std::nullopt;
}

}  // namespace Brakk::Game::Localization
