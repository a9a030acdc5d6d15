#pragma once
// SHORT CUTS, kept together so that they can go as soon as what they stand in for has landed:
//  - a level is entered by loading its scene and starting its logic directly, making the level's master
//    (level logic and game camera) when the scene brings none, until the level-select and loading
//    screens lead there;
//  - an inventory item is selected directly, and held by a selection-only stand-in while there is no
//    HUD, until the inventory bar is there to click;
//  - the input controller is made when the start-up scene holds none, and the device is chosen
//    directly, until the launch screen applies the player's preferred device.
// Everything else the harness does goes through input events.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Brakk::Engine {
class Engine;
}

namespace Brakk::Game::Logic {
enum class InputDevice : int;
}

namespace Brakk::Play::Shortcuts {

using LevelBuilder = std::function<bool(Engine::Engine&, std::string_view levelName)>;

// Loads scene "level_<name>" (or lets the builder make it), then initialises and starts the level;
// false with a reason when there is no such level.
bool EnterLevelDirectly(Engine::Engine& engine, std::string_view levelName, const LevelBuilder& builder,
                        std::string& error);
// Selects the player's inventory item of that name; false with a reason when he has none.
bool SelectItemDirectly(Engine::Engine& engine, std::string_view itemName, std::string& error);
// Makes the input controller when there is none, and switches to the device.
void UseDevice(Engine::Engine& engine, Game::Logic::InputDevice device);
// Removes what the short cuts installed in the engine's services.
void Release(Engine::Engine& engine);

}  // namespace Brakk::Play::Shortcuts
