/*
 * Gives the placeholder brains their small behaviour: the auxiliary and level-wide brains start
 * their script on activation, the neighbour's detect states are pointed back at a state that does
 * nothing, and the auxiliary brain empties its one latch at the start of a run.
 */
#include "scripts/unknown/Templates.h"

#include "engine/base/Log.h"

namespace Brakk::Game::LevelUnknown {

void AuxBrain::OnEnabled() {
    someTriggerEvent.emplace(std::string(Triggers::SomeTrigger));
    Initialize();
}

bool AuxBrain::Run(ActorBrain& brain) {
    // Emptied before the base runs, so a trigger noted since the last run is already gone when the
    // base acts.
    if (someTriggerEvent) someTriggerEvent->CheckAndReset();
    return BrainScriptBase::Run(brain);
}

void AuxBrain::HandleCommand(ActorBrain& brain, const Logic::CommandPtr& command) {
    if (!command) return;
    command->Execute(brain);
    if (someTriggerEvent) someTriggerEvent->Handle(*command);
}

void AuxBrain::InitState(ActorBrain&) {
    Scripts::Fetch(Logic() ? Logic() : Logic::LogicController::Instance(), someItemToCache,
                   WorldObjects::SomeItem, false);
    // A latch made in OnEnabled is kept; this one fills in when there is none yet.
    if (!someTriggerEvent) someTriggerEvent.emplace(std::string(House::Triggers::GroundSoap));
}

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk1::InitState(brain);
    Scripts::Fetch(Logic(), theCachedItem, WorldObjects::CachedItem, false);
    GoTo(STATE(StartStateDummy));
}

void NeighborBrain::GoToDirtyMicrowaveState(ActorBrain& brain) {
    // Set before the base state runs, so the base already finds the empty state as its return.
    postRepairMicroWaveState = STATE(StartStateDummy);
    NeighborBrakk1::GoToDirtyMicrowaveState(brain);
}

void NeighborBrain::GoToStuffedToiletState(ActorBrain& brain) {
    postRepairToiletState = STATE(StartStateDummy);
    NeighborBrakk1::GoToStuffedToiletState(brain);
}

void NeighborBrain::DiscoverTwistedAntennaState(ActorBrain& brain) {
    postRepairAntennaState = STATE(StartStateDummy);
    NeighborBrakk1::DiscoverTwistedAntennaState(brain);
}

}  // namespace Brakk::Game::LevelUnknown

namespace Brakk::Game::LevelUnknwon {

void LevelBrain::OnEnabled() {
    Engine::Log::Info("LevelUnknwon: LevelScript.OnEnable()");
    Initialize();
}

}  // namespace Brakk::Game::LevelUnknwon
