#include "scripts_series2/ScriptsSeries2Types.h"

#include "scripts_series2/AuxBrainBrakk2.h"
#include "scripts_series2/aboard/Aboard.h"
#include "scripts_series2/occupied/Occupied.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

namespace Brakk::Game::Scripts {

void RegisterScriptsSeries2Types(Engine::Engine& engine) {
    Engine::Registry& registry = engine.GetRegistry();
    registry.RegisterAsset<AuxBrainBrakk2>("Brakk.Game.Logic.AuxBrainBrakk2");
    registry.RegisterAsset<LevelOccupied::NeighborBrain>("Brakk.Game.LevelOccupied.NeighborBrain");
    registry.RegisterAsset<LevelOccupied::MirelleBrain>("Brakk.Game.LevelOccupied.MirelleBrain");
    registry.RegisterAsset<LevelAboard::NeighborBrain>("Brakk.Game.LevelAboard.NeighborBrain");
    registry.RegisterAsset<LevelAboard::MirelleBrain>("Brakk.Game.LevelAboard.MirelleBrain");
}

}  // namespace Brakk::Game::Scripts
