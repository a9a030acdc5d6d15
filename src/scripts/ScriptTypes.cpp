/*
 * Ties each character script class to the text name by which level files refer to it. A single
 * function makes all the entries in the engine's registry, so it has to run before a level that
 * names these scripts is loaded. A new script needs its header included above and an entry of its
 * own below.
 */
#include "scripts/ScriptTypes.h"

#include "scripts/JaskoBrain.h"
#include "scripts/PetBrain.h"
#include "scripts/art/NeighborBrain.h"
#include "scripts/barbecue/NeighborBrain.h"
#include "scripts/bath/NeighborBrain.h"
#include "scripts/diy/NeighborBrain.h"
#include "scripts/fitness/NeighborBrain.h"
#include "scripts/hunter/NeighborBrain.h"
#include "scripts/laundry/NeighborBrain.h"
#include "scripts/mail/NeighborBrain.h"
#include "scripts/peep/NeighborBrain.h"
#include "scripts/piano/NeighborBrain.h"
#include "scripts/pie/NeighborBrain.h"
#include "scripts/pig/NeighborBrain.h"
#include "scripts/sofa/NeighborBrain.h"
#include "scripts/suntan/NeighborBrain.h"
#include "scripts/unknown/Templates.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

namespace Brakk::Game::Scripts {

void RegisterScriptTypes(Engine::Engine& engine) {
    Engine::Registry& registry = engine.GetRegistry();
    // The string is a contract with the level files, not derived from the class: if a class or
    // namespace is renamed in C++, the string must stay as it is, or files holding the old name no
    // longer match.
    registry.RegisterAsset<JaskoBrain>("Brakk.Game.JaskoBrain");
    registry.RegisterAsset<Unknown::PetBrain>("Brakk.Game.Unknown.PetBrain");
    registry.RegisterAsset<Unknown::UnnamedBrain>("Brakk.Game.Unknown.UnnamedBrain");
    registry.RegisterAsset<LevelUnknown::AuxBrain>("Brakk.Game.LevelUnknown.AuxBrain");
    registry.RegisterAsset<LevelUnknown::NeighborBrain>("Brakk.Game.LevelUnknown.NeighborBrain");
    // Spelled differently from LevelUnknown above, both in the namespace and in the string. The
    // two are distinct names, so keep this spelling wherever level files use it.
    registry.RegisterAsset<LevelUnknwon::LevelBrain>("Brakk.Game.LevelUnknwon.LevelBrain");
    registry.RegisterAsset<LevelSofa::NeighborBrain>("Brakk.Game.LevelSofa.NeighborBrain");
    registry.RegisterAsset<LevelPeep::NeighborBrain>("Brakk.Game.LevelPeep.NeighborBrain");
    registry.RegisterAsset<LevelSuntan::NeighborBrain>("Brakk.Game.LevelSuntan.NeighborBrain");
    registry.RegisterAsset<LevelPiano::NeighborBrain>("Brakk.Game.LevelPiano.NeighborBrain");
    registry.RegisterAsset<LevelPie::NeighborBrain>("Brakk.Game.LevelPie.NeighborBrain");
    registry.RegisterAsset<LevelPig::NeighborBrain>("Brakk.Game.LevelPig.NeighborBrain");
    registry.RegisterAsset<LevelMail::NeighborBrain>("Brakk.Game.LevelMail.NeighborBrain");
    registry.RegisterAsset<LevelBath::NeighborBrain>("Brakk.Game.LevelBath.NeighborBrain");
    // The second house series of levels.
    registry.RegisterAsset<LevelFitness::NeighborBrain>("Brakk.Game.LevelFitness.NeighborBrain");
    registry.RegisterAsset<LevelHunter::NeighborBrain>("Brakk.Game.LevelHunter.NeighborBrain");
    registry.RegisterAsset<LevelLaundry::NeighborBrain>("Brakk.Game.LevelLaundry.NeighborBrain");
    // Short class names such as NeighborBrain and DoveBrain recur across levels; only the level
    // part of the full name keeps their entries apart.
    registry.RegisterAsset<LevelLaundry::DoveBrain>("Brakk.Game.LevelLaundry.DoveBrain");
    registry.RegisterAsset<LevelArt::NeighborBrain>("Brakk.Game.LevelArt.NeighborBrain");
    registry.RegisterAsset<LevelArt::DoveBrain>("Brakk.Game.LevelArt.DoveBrain");
    registry.RegisterAsset<LevelBarbecue::NeighborBrain>("Brakk.Game.LevelBarbecue.NeighborBrain");
    registry.RegisterAsset<LevelBarbecue::AuxBrain>("Brakk.Game.LevelBarbecue.AuxBrain");
    registry.RegisterAsset<LevelDIY::NeighborBrain>("Brakk.Game.LevelDIY.NeighborBrain");
    registry.RegisterAsset<LevelDIY::AuxBrain>("Brakk.Game.LevelDIY.AuxBrain");
}

}  // namespace Brakk::Game::Scripts
