#pragma once
// SHORT CUTS, kept together so that they can go as soon as what they stand in for has landed:
//  - a level built in code (the harness's own test level) has no scene to load: it is built into a scene
//    of its own, its root moved into the master scene and started through the scene flow, as the
//    loading screen's start button would;
//  - a new player is taken to the first level and may only leave its loading screen for the title: the
//    harness opens level select for him when a script asks for another level (in PlayHarness);
//  - an inventory item is selected directly, and held by a selection-only stand-in while the master
//    scene has no HUD, until the inventory bar is there to click;
//  - the device is chosen directly, until the launch screen applies the player's preferred device.
// Titles, menus, level select and the loading screen are passed by input, as a player passes them.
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

// Builds the level in code when the builder knows it, moves its root into the master scene and starts
// it through the scene flow. False without a reason when the builder does not know the level (it is
// loaded from its scene then), false with a reason when it cannot be started.
bool StartBuiltLevel(Engine::Engine& engine, std::string_view levelName, const LevelBuilder& builder,
                     std::string& error);
// Gives the level logic a selection-only HUD while the master scene brings none.
void EnsureHud(Engine::Engine& engine);
// Selects the player's inventory item of that name; false with a reason when he has none.
bool SelectItemDirectly(Engine::Engine& engine, std::string_view itemName, std::string& error);
// Switches the input controller to the device.
void UseDevice(Engine::Engine& engine, Game::Logic::InputDevice device);
// Removes what the short cuts installed in the engine's services.
void Release(Engine::Engine& engine);

}  // namespace Brakk::Play::Shortcuts
