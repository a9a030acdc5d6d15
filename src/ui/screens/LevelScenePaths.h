#pragma once
// Finding a level's scene among the scenes of the build, by the level's name.

#include <optional>
#include <string>
#include <string_view>

namespace Brakk::Engine {
class SceneManager;
}

namespace Brakk::Game::UI {

// In build order, the first scene whose file name or scene name (without extension, in lower case)
// starts with the level name in lower case; its path in lower case. None when no scene matches or the name is
// empty.
std::optional<std::string> FindLevelScenePath(const Engine::SceneManager& scenes, std::string_view levelName);

}  // namespace Brakk::Game::UI
