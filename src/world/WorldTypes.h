#pragma once
// Registers every component and data asset of the world with the class registry, so that content can
// build them ("Brakk.Game.Item", "Brakk.Game.EntityAnimSet" ...), and gives the registry's clip loader the
// props' clip files. Call it after the engine's own classes are registered (the animation classes bring
// the cast's clips, which the world's loader hands on to).
//
// The world's physics layers are named by content (Engine::SetLayerNames); WorldLayerNames lists the
// ones it needs and RegisterWorldLayers appends those that are missing.

#include <array>
#include <string_view>

namespace Brakk::Engine {
class Engine;
class Registry;
}  // namespace Brakk::Engine

namespace Brakk::Game {

// Click regions, hot regions, room walls, and the characters ("Actors"; the player's own layer).
inline constexpr std::array<std::string_view, 5> WorldLayerNames{"ClickRegion", "HotRegion", "RoomBounds",
                                                                 "Actors", "PlayerActor"};

void RegisterWorldTypes(Engine::Registry& registry);
// Appends the world's layers missing from the engine's layer names; false (logged) when the 32 layers
// are not enough.
bool RegisterWorldLayers(Engine::Engine& engine);

}  // namespace Brakk::Game
