#include "scripts/ScriptTypes.h"

#include "scripts/JaskoBrain.h"
#include "scripts/PetBrain.h"
#include "scripts/peep/NeighborBrain.h"
#include "scripts/sofa/NeighborBrain.h"
#include "scripts/unknown/Templates.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

namespace Brakk::Game::Scripts {

void RegisterScriptTypes(Engine::Engine& engine) {
    Engine::Registry& registry = engine.GetRegistry();
    registry.RegisterAsset<JaskoBrain>("Brakk.Game.JaskoBrain");
    registry.RegisterAsset<Unknown::PetBrain>("Brakk.Game.Unknown.PetBrain");
    registry.RegisterAsset<Unknown::UnnamedBrain>("Brakk.Game.Unknown.UnnamedBrain");
    registry.RegisterAsset<LevelUnknown::AuxBrain>("Brakk.Game.LevelUnknown.AuxBrain");
    registry.RegisterAsset<LevelUnknown::NeighborBrain>("Brakk.Game.LevelUnknown.NeighborBrain");
    registry.RegisterAsset<LevelUnknwon::LevelBrain>("Brakk.Game.LevelUnknwon.LevelBrain");
    registry.RegisterAsset<LevelSofa::NeighborBrain>("Brakk.Game.LevelSofa.NeighborBrain");
    registry.RegisterAsset<LevelPeep::NeighborBrain>("Brakk.Game.LevelPeep.NeighborBrain");
}

}  // namespace Brakk::Game::Scripts
