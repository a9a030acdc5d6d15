/*
 * Turns a level's name into two things the flow needs: the scene to load, found by a prefix search
 * through the scene manager's build list, and the snapshot, found by a fixed folder and file
 * pattern. Both work on the lower-case name, so the casing of the caller's name does not matter,
 * and both return an empty result when nothing fits.
 */
#include "ui/screens/LevelScenePaths.h"

#include "core/StringExtensions.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <filesystem>

namespace Brakk::Game::UI {

std::optional<std::string> FindLevelScenePath(const Engine::SceneManager& scenes,
                                              std::string_view levelName) {
    // Every text starts with the empty text, so without this an empty name would match the first
    // scene of the build.
    if (levelName.empty()) return std::nullopt;
    const std::string wanted = Core::StringExtensions::ToLowerInvariant(levelName);
    for (const Engine::SceneInfo& info : scenes.BuildList()) {
        // A scene is known by its name and by its file; either may carry the level's name.
        std::string path =
            Core::StringExtensions::ToLowerInvariant(info.path.empty() ? info.name : info.path);
        std::string file = std::filesystem::path(path).stem().string();
        std::string name =
            Core::StringExtensions::ToLowerInvariant(std::filesystem::path(info.name).stem().string());
        // A scene listed without a path gives its lower-case name here instead.
        if (file.starts_with(wanted) || name.starts_with(wanted)) return path;
    }
    return std::nullopt;
}

std::string LevelPhotoName(std::string_view levelName, std::string_view folder) {
    return fmt::format("{}/{}.svg", folder, Core::StringExtensions::ToLowerInvariant(levelName));
}

std::shared_ptr<Engine::Sprite> LoadLevelPhoto(Engine::Engine& engine, std::string_view levelName,
                                               std::string_view folder) {
    auto* sprites = engine.GetService<Engine::SpriteLibrary>();
    if (!sprites || levelName.empty() || folder.empty()) return nullptr;
    std::string error;
    auto photo = sprites->Load(LevelPhotoName(levelName, folder), error);
    if (!photo) Engine::Log::Warning("No snapshot for the level '{0}' ({1})", levelName, error);
    return photo;
}

}  // namespace Brakk::Game::UI
