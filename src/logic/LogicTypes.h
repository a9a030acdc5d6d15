#pragma once
// Registers every component and data asset of the level logic with the class registry, so that content
// can build them ("Brakk.Game.Logic.LogicController", "Brakk.Game.LevelData", "Brakk.Game.Logic.ControlState"
// ...). Call it after the world's classes are registered: the logic's fields name the world's assets and
// components (inventory items, combinations, rooms, portals).
//
// Character and level scripts are data assets of classes derived from BrainScriptBase; each such class
// registers itself where it is defined, and a brain's "brainScript" names one of them.

namespace Brakk::Engine {
class Registry;
}

namespace Brakk::Game::Logic {

void RegisterLogicTypes(Engine::Registry& registry);

}  // namespace Brakk::Game::Logic
