#pragma once
// Finding a level's scene among the scenes of the build, and its snapshot, by the level's name.

#include <optional>
#include <string>
#include <string_view>

#include <memory>

namespace Brakk::Engine {
class Engine;
class SceneManager;
class Sprite;
}  // namespace Brakk::Engine

namespace Brakk::Game::UI {

// In build order, the first scene whose file name or scene name (without extension, in lower case)
// starts with the level name in lower case; its path in lower case. None when no scene matches or the name is
// empty.
std::optional<std::string> FindLevelScenePath(const Engine::SceneManager& scenes, std::string_view levelName);

// The level's snapshot, "<folder>/<level name>.svg" in the content; none (logged once a level) when
// there is none.
inline constexpr std::string_view LevelPhotoFolder = "ui/screens/levels";
// The snapshot's content name in `folder`.
std::string LevelPhotoName(std::string_view levelName, std::string_view folder = LevelPhotoFolder);
std::shared_ptr<Engine::Sprite> LoadLevelPhoto(Engine::Engine& engine, std::string_view levelName,
                                               std::string_view folder = LevelPhotoFolder);

}  // namespace Brakk::Game::UI
