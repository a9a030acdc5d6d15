/*
 * Binds the script classes of the second series to dotted string names in the engine's asset
 * registry. One function runs through a flat list of calls, each pairing a class, given as
 * template argument, with the name under which the registry is to know it. It keeps no state and
 * creates no brains itself, so it has to run before anything asks the registry for one of these
 * names. The level headers are included because a template argument must name a declared class.
 */
#include "scripts_series2/ScriptsSeries2Types.h"

#include "scripts_series2/AuxBrainBrakk2.h"
#include "scripts_series2/aboard/Aboard.h"
#include "scripts_series2/action/Action.h"
#include "scripts_series2/clouds/Clouds.h"
#include "scripts_series2/eaten/Eaten.h"
#include "scripts_series2/enlightenment/Enlightenment.h"
#include "scripts_series2/gong/Gong.h"
#include "scripts_series2/occupied/Occupied.h"
#include "scripts_series2/overboard/Overboard.h"
#include "scripts_series2/panic/Panic.h"
#include "scripts_series2/shot/Shot.h"
#include "scripts_series2/tarvo/Tarvo.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

namespace Brakk::Game::Scripts {

void RegisterScriptsSeries2Types(Engine::Engine& engine) {
    // The reference binds to the registry object the engine hands out, so the entries land there
    // and not in a copy.
    Engine::Registry& registry = engine.GetRegistry();
    // This class is written without a level namespace, and its string carries Logic where the
    // others carry a level. The strings are therefore written out by hand and not derived from the
    // class.
    registry.RegisterAsset<AuxBrainBrakk2>("Brakk.Game.Logic.AuxBrainBrakk2");
    // From here on the string mirrors the qualified class: LevelOccupied::NeighborBrain becomes
    // Brakk.Game.LevelOccupied.NeighborBrain. The level part is needed because the same short
    // class name recurs in several levels. The compiler checks the class but not the text, so a
    // misspelt string still builds.
    registry.RegisterAsset<LevelOccupied::NeighborBrain>("Brakk.Game.LevelOccupied.NeighborBrain");
    registry.RegisterAsset<LevelOccupied::MirelleBrain>("Brakk.Game.LevelOccupied.MirelleBrain");
    registry.RegisterAsset<LevelAboard::NeighborBrain>("Brakk.Game.LevelAboard.NeighborBrain");
    registry.RegisterAsset<LevelAboard::MirelleBrain>("Brakk.Game.LevelAboard.MirelleBrain");
    registry.RegisterAsset<LevelPanic::NeighborBrain>("Brakk.Game.LevelPanic.NeighborBrain");
    registry.RegisterAsset<LevelPanic::MirelleBrain>("Brakk.Game.LevelPanic.MirelleBrain");
    registry.RegisterAsset<LevelPanic::MotherBrain>("Brakk.Game.LevelPanic.MotherBrain");
    registry.RegisterAsset<LevelPanic::CaptainBrain>("Brakk.Game.LevelPanic.CaptainBrain");
    registry.RegisterAsset<LevelPanic::ParakeetBrain>("Brakk.Game.LevelPanic.ParakeetBrain");
    registry.RegisterAsset<LevelOverboard::NeighborBrain>("Brakk.Game.LevelOverboard.NeighborBrain");
    registry.RegisterAsset<LevelOverboard::MirelleBrain>("Brakk.Game.LevelOverboard.MirelleBrain");
    registry.RegisterAsset<LevelOverboard::MotherBrain>("Brakk.Game.LevelOverboard.MotherBrain");
    registry.RegisterAsset<LevelOverboard::AuxBrain>("Brakk.Game.LevelOverboard.AuxBrain");
    // Levels differ in which brains they list; LevelShot has no MirelleBrain, for example. A new
    // brain class needs its own line here.
    registry.RegisterAsset<LevelShot::NeighborBrain>("Brakk.Game.LevelShot.NeighborBrain");
    registry.RegisterAsset<LevelShot::MotherBrain>("Brakk.Game.LevelShot.MotherBrain");
    registry.RegisterAsset<LevelAction::NeighborBrain>("Brakk.Game.LevelAction.NeighborBrain");
    registry.RegisterAsset<LevelAction::MotherBrain>("Brakk.Game.LevelAction.MotherBrain");
    registry.RegisterAsset<LevelAction::AuxBrain>("Brakk.Game.LevelAction.AuxBrain");
    registry.RegisterAsset<LevelEaten::NeighborBrain>("Brakk.Game.LevelEaten.NeighborBrain");
    registry.RegisterAsset<LevelEaten::MirelleBrain>("Brakk.Game.LevelEaten.MirelleBrain");
    registry.RegisterAsset<LevelEaten::MotherBrain>("Brakk.Game.LevelEaten.MotherBrain");
    registry.RegisterAsset<LevelGong::NeighborBrain>("Brakk.Game.LevelGong.NeighborBrain");
    registry.RegisterAsset<LevelGong::MirelleBrain>("Brakk.Game.LevelGong.MirelleBrain");
    registry.RegisterAsset<LevelEnlightenment::NeighborBrain>("Brakk.Game.LevelEnlightenment.NeighborBrain");
    registry.RegisterAsset<LevelEnlightenment::FifiBrain>("Brakk.Game.LevelEnlightenment.FifiBrain");
    registry.RegisterAsset<LevelEnlightenment::MotherBrain>("Brakk.Game.LevelEnlightenment.MotherBrain");
    registry.RegisterAsset<LevelEnlightenment::MirelleBrain>("Brakk.Game.LevelEnlightenment.MirelleBrain");
    registry.RegisterAsset<LevelEnlightenment::AuxBrain>("Brakk.Game.LevelEnlightenment.AuxBrain");
    registry.RegisterAsset<LevelTarvo::NeighborBrain>("Brakk.Game.LevelTarvo.NeighborBrain");
    registry.RegisterAsset<LevelTarvo::MirelleBrain>("Brakk.Game.LevelTarvo.MirelleBrain");
    registry.RegisterAsset<LevelTarvo::ChefBrain>("Brakk.Game.LevelTarvo.ChefBrain");
    registry.RegisterAsset<LevelClouds::NeighborBrain>("Brakk.Game.LevelClouds.NeighborBrain");
    registry.RegisterAsset<LevelClouds::MotherBrain>("Brakk.Game.LevelClouds.MotherBrain");
    registry.RegisterAsset<LevelClouds::FifiBrain>("Brakk.Game.LevelClouds.FifiBrain");
    registry.RegisterAsset<LevelClouds::AuxBrain>("Brakk.Game.LevelClouds.AuxBrain");
}

}  // namespace Brakk::Game::Scripts
