// A small level built in code for the harness's own tests, until the shipped levels load: a hall and a
// kitchen through a door, the player in the hall and the neighbour in the kitchen, a box in the kitchen
// holding a saw, a sofa in the hall that the saw turns into its sawn twin (the level's one trick, when
// the neighbour sits down on it), and a wardrobe to hide in. Every part the pointer reaches has its click
// area, so the harness plays it through input alone.

#pragma once

#include <string_view>

namespace Brakk::Engine {
class Engine;
}

namespace Brakk::Play::Testing {

// Builds "test" into the active scene; false for any other level.
bool BuildTestLevel(Engine::Engine& engine, std::string_view levelName);

}  // namespace Brakk::Play::Testing
