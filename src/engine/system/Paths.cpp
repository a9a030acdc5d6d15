/*
 * Locates the content, generated and data folders and turns relative content names into paths. The
 * two Find functions start from the program's own location, read from the Linux link
 * /proc/self/exe, and give nullopt when that fails. Content checks a name with
 * IsContainedRelativePath before joining it to a folder.
 */
#include "engine/system/Paths.h"

#include "engine/base/Log.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace Brakk::Engine {

std::optional<fs::path> Paths::FindContentFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    fs::path dir = exe.parent_path();
    // For /opt/g/build/dev/bin/app the folders tried are bin, dev, build, g and opt, so
    // /opt/g/content is found at up = 3. The parent of "/" is "/" itself, so near the root it is
    // the count that ends the loop.
    for (int up = 0; up <= 4 && !dir.empty(); ++up) {
        if (fs::is_directory(dir / "content" / "scenes", ec)) return dir / "content";
        dir = dir.parent_path();
    }
    // For /usr/bin/app this is /usr/share/brakk/content.
    fs::path shared = exe.parent_path().parent_path() / "share" / "brakk" / "content";
    if (fs::is_directory(shared / "scenes", ec)) return shared;
    return std::nullopt;
}

std::optional<fs::path> Paths::FindGeneratedFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    fs::path generated = exe.parent_path().parent_path() / "content";
    if (!fs::is_directory(generated, ec)) return std::nullopt;
    return generated;
}

fs::path Paths::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "brakk";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "brakk";
    return fs::temp_directory_path() / "brakk";
}

bool IsContainedRelativePath(std::string_view relative) {
    if (relative.empty()) return false;
    fs::path p{std::string(relative)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return relative.find('\\') == std::string_view::npos && relative.find('\0') == std::string_view::npos;
}

std::optional<fs::path> Paths::Content(std::string_view relative) const {
    if (!IsContainedRelativePath(relative)) return std::nullopt;
    fs::path path = mContent / fs::path(std::string(relative));
    if (!mGenerated.empty()) {
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            fs::path generated = mGenerated / fs::path(std::string(relative));
            if (fs::exists(generated, ec)) return generated;
        }
    }
    // Also returned when neither folder has the file; nullopt is kept for refused names.
    return path;
}

bool Paths::EnsureDataFolder() const {
    std::error_code ec;
    fs::create_directories(mData, ec);
    // The error code decides, because create_directories also returns false when the folder
    // already exists.
    if (ec) {
        Log::Error("Paths: cannot create the data folder '{0}': {1}", mData.string(), ec.message());
        return false;
    }
    return true;
}

}  // namespace Brakk::Engine
