/*
 * Prepares an engine for the game world in two independent steps: one tells the registry which
 * component and asset types exist and under what names, the other reserves the physics layers the
 * world uses. The first reports nothing back, whereas the second returns false when the layers do
 * not fit, so its result needs checking.
 */
#include "world/WorldTypes.h"

#include "world/anim/AnimEvents.h"
#include "world/anim/DynamicSpriteSorter.h"
#include "world/anim/EntityAnimSet.h"
#include "world/anim/SpriteAnimPlayer.h"
#include "world/anim/SpriteClip.h"
#include "world/descriptions/DescriptionHandler.h"
#include "world/descriptions/DescriptionSets.h"
#include "world/entities/Anchor.h"
#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"
#include "world/movement/ActorMovement.h"
#include "world/regions/RegionHandler.h"
#include "world/regions/RoomClickRegion.h"

#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

namespace Brakk::Game {

// The name string is passed beside the type and not derived from it, so renaming a C++ class
// leaves its registered name as it was. Changing a string changes the name by which the registry
// knows the type.
void RegisterWorldTypes(Engine::Registry& registry) {
    registry.RegisterComponent<Anchor>("Brakk.Game.Anchor");
    registry.RegisterComponent<Actor>("Brakk.Game.Actor");
    registry.RegisterComponent<Item>("Brakk.Game.Item");
    registry.RegisterComponent<Floor>("Brakk.Game.Floor");
    registry.RegisterComponent<Portal>("Brakk.Game.Portal");
    registry.RegisterComponent<UnknownEntity>("Brakk.Game.UnknownEntity");
    registry.RegisterComponent<ToggleHandler>("Brakk.Game.ToggleHandler");
    registry.RegisterComponent<GameEntityInteractionInfo>("Brakk.Game.GameEntityInteractionInfo");
    registry.RegisterComponent<DescriptionHandler>("Brakk.Game.DescriptionHandler");
    registry.RegisterComponent<InventoryHandler>("Brakk.Game.InventoryHandler");
    registry.RegisterComponent<LevelRoom>("Brakk.Game.LevelRoom");
    registry.RegisterComponent<LevelRoot>("Brakk.Game.LevelRoot");
    registry.RegisterComponent<RegionHandler>("Brakk.Game.RegionHandler");
    registry.RegisterComponent<ClickRegion>("Brakk.Game.ClickRegion");
    registry.RegisterComponent<RoomClickRegion>("Brakk.Game.RoomClickRegion");
    registry.RegisterComponent<SpriteAnimPlayer>("Brakk.Game.SpriteAnimPlayer");
    registry.RegisterComponent<AnimEventHandler>("Brakk.Game.AnimEventHandler");
    registry.RegisterComponent<AnimAudioEventHandler>("Brakk.Game.AnimAudioEventHandler");
    registry.RegisterComponent<AnimChainHandler>("Brakk.Game.AnimChainHandler");
    registry.RegisterComponent<DynamicSpriteSorter>("Brakk.Game.DynamicSpriteSorter");
    registry.RegisterComponent<ActorMovementBase>("Brakk.Game.ActorMovementBase");
    registry.RegisterComponent<NeighborMovement>("Brakk.Game.NeighborMovement");
    registry.RegisterComponent<JaskoMovement>("Brakk.Game.JaskoMovement");
    registry.RegisterComponent<ActorCollisionHandler>("Brakk.Game.ActorCollisionHandler");
    // Assets go through a separate call from components, so a new type must be added to the group
    // that matches its kind.
    registry.RegisterAsset<EntityAnimSet>("Brakk.Game.EntityAnimSet");
    registry.RegisterAsset<DescriptionSet>("Brakk.Game.DescriptionSet");
    registry.RegisterAsset<LabeledIconSet>("Brakk.Game.LabeledIconSet");
    registry.RegisterAsset<InventoryItem>("Brakk.Game.InventoryItem");
    registry.RegisterAsset<Combination>("Brakk.Game.Combination");
    AddPropClipLoader(registry);
}

bool RegisterWorldLayers(Engine::Engine& engine) {
    // Works on a local copy, so a failure part-way leaves the engine's layers untouched: with two
    // names missing and one place free, neither is added.
    std::vector<std::string> names = engine.LayerNames();
    for (std::string_view name : WorldLayerNames) {
        // A layer that exists already keeps its index, and a repeated call adds nothing.
        if (engine.LayerIndex(name) >= 0) continue;
        if (names.size() >= static_cast<std::size_t>(Engine::Physics::kLayerCount)) {
            Engine::Log::Error("World: no free physics layer for '{0}'", name);
            return false;
        }
        // Appending keeps the indices of the earlier layers.
        names.emplace_back(name);
    }
    engine.SetLayerNames(std::move(names));
    return true;
}

}  // namespace Brakk::Game
