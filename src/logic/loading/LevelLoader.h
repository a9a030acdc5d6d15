#pragma once
// The level file format (content/levels/<name>.yaml, described in docs/levels.md) and its loader. A
// level is read in two steps, as a scene source does: ParseLevel reads the level file, the files it
// includes, its map and the prop kinds it uses, touching no engine state (it may run on a worker
// thread); BuildLevel makes the level's node tree in a scene on the main thread and checks what the
// logic expects of it. Every problem is "file:line: cause"; a level with problems is not kept.

#include "engine/scene/Value.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {
class Engine;
class Scene;
}  // namespace Brakk::Engine

namespace Brakk::Game {
class LevelRoot;
}

namespace Brakk::Game::Logic {

// A level file with its includes merged, and the files it depends on.
struct ParsedLevel {
    std::string path;                                         // the level's content path ("levels/sofa.yaml")
    Engine::Value level;                                      // the level with its includes merged in
    std::string mapPath;                                      // "maps/house/house.yaml"
    Engine::Value map;                                        // that file
    std::map<std::string, Engine::Value, std::less<>> kinds;  // prop kinds by name
    std::vector<std::string> errors;
};

// Reads a level below the content folder. Errors are collected in the result, never thrown.
std::shared_ptr<ParsedLevel> ParseLevel(const std::filesystem::path& contentFolder, std::string_view path);

// What the build of a parsed level will load, as far as its files tell, so that it can be read on workers
// before the build asks for it. A head start only: the build loads and reports everything as usual.
struct LevelReadAhead {
    std::vector<std::string> pictures;    // sprite names ("props/sofa.svg#sofa_sawn"), each once
    std::vector<std::string> characters;  // folders of the cast ("neighbor")
    std::vector<std::string> documents;   // data files ("controls/house.yaml")
};
LevelReadAhead FindLevelReadAhead(const ParsedLevel& parsed);

struct LevelBuildResult {
    LevelRoot* root = nullptr;  // none when the level had errors (its nodes are destroyed then)
    std::vector<std::string> errors;
};

// Builds the parsed level as a top-level node of `scene` and checks it. The errors are also logged.
LevelBuildResult BuildLevel(Engine::Engine& engine, Engine::Scene& scene, const ParsedLevel& parsed);

// Installs the level loader as the engine's scene source: scenes whose path lies under "levels/" are
// level files, every other scene goes to the ordinary scene file reader.
void RegisterLevelLoading(Engine::Engine& engine);

}  // namespace Brakk::Game::Logic
