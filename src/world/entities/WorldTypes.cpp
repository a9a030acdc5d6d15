#include "world/WorldTypes.h"

#include "world/anim/EntityAnimSet.h"
#include "world/descriptions/DescriptionHandler.h"
#include "world/descriptions/DescriptionSets.h"
#include "world/entities/Anchor.h"
#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/scene/Registry.h"

namespace Brakk::Game {

void RegisterWorldTypes(Engine::Registry& registry) {
    registry.RegisterComponent<Anchor>("Brakk.Game.Anchor");
    registry.RegisterComponent<Actor>("Brakk.Game.Actor");
    registry.RegisterComponent<Item>("Brakk.Game.Item");
    registry.RegisterComponent<Floor>("Brakk.Game.Floor");
    registry.RegisterComponent<Portal>("Brakk.Game.Portal");
    registry.RegisterComponent<UnknownEntity>("Brakk.Game.UnknownEntity");
    registry.RegisterComponent<ToggleHandler>("Brakk.Game.ToggleHandler");
    registry.RegisterComponent<DescriptionHandler>("Brakk.Game.DescriptionHandler");
    registry.RegisterComponent<InventoryHandler>("Brakk.Game.InventoryHandler");
    registry.RegisterComponent<LevelRoom>("Brakk.Game.LevelRoom");
    registry.RegisterComponent<LevelRoot>("Brakk.Game.LevelRoot");
    registry.RegisterAsset<EntityAnimSet>("Brakk.Game.EntityAnimSet");
    registry.RegisterAsset<DescriptionSet>("Brakk.Game.DescriptionSet");
    registry.RegisterAsset<LabeledIconSet>("Brakk.Game.LabeledIconSet");
    registry.RegisterAsset<InventoryItem>("Brakk.Game.InventoryItem");
    registry.RegisterAsset<Combination>("Brakk.Game.Combination");
}

}  // namespace Brakk::Game
