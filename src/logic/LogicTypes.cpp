/*
 * Ties each class of the level logic to the string that stands for it in the registry, in one
 * plain run of calls without conditions. Scene components and data assets go through separate
 * registry calls, so a class has to be entered with the one that fits its kind.
 */
#include "logic/LogicTypes.h"

#include "logic/actions/EntityAction.h"
#include "logic/brains/ActorBrain.h"
#include "logic/combinations/CombinationHandler.h"
#include "logic/controller/LogicController.h"
#include "logic/controlstates/ControlState.h"
#include "logic/exit/LevelExit.h"
#include "logic/score/LevelData.h"
#include "logic/score/LevelTrick.h"
#include "logic/triggers/Triggers.h"

#include "world/inventory/Inventory.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Registry.h"

namespace Brakk::Game::Logic {

void RegisterLogicTypes(Engine::Registry& registry) {
    // The strings are what content refers to: renaming or moving a C++ class leaves content
    // working only as long as its string here stays the same.
    registry.RegisterComponent<LogicController>("Brakk.Game.Logic.LogicController");
    // This name has no "Logic" part, like those of the exit and the two tricks; it must be kept
    // exactly so.
    registry.RegisterComponent<LevelData>("Brakk.Game.LevelData");
    registry.RegisterComponent<LevelExit>("Brakk.Game.LevelExit");
    registry.RegisterComponent<EntityActionHandler>("Brakk.Game.Logic.EntityActionHandler");
    registry.RegisterComponent<TriggerHandler>("Brakk.Game.Logic.TriggerHandler");
    registry.RegisterComponent<CombinationHandler>("Brakk.Game.Logic.CombinationHandler");
    registry.RegisterComponent<ActorBrain>("Brakk.Game.Logic.ActorBrain");
    registry.RegisterComponent<LevelBrain>("Brakk.Game.Logic.LevelBrain");
    registry.RegisterAsset<LevelTrick>("Brakk.Game.LevelTrick");
    registry.RegisterAsset<DummyTrick>("Brakk.Game.DummyTrick");
    registry.RegisterAsset<TriggerBase>("Brakk.Game.Logic.TriggerBase");
    registry.RegisterAsset<ObjectTrigger>("Brakk.Game.Logic.ObjectTrigger");
    registry.RegisterAsset<NoiseTrigger>("Brakk.Game.Logic.NoiseTrigger");
    registry.RegisterAsset<ControlState>("Brakk.Game.Logic.ControlState");
    registry.RegisterAsset<ControlStateSet>("Brakk.Game.Logic.ControlStateSet");
}

}  // namespace Brakk::Game::Logic
