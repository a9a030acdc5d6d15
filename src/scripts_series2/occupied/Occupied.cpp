/*
 * Runs two characters of one level as state machines. The neighbour's brain looks up its items in
 * InitState and then circles through stage, toilet, melons and bike: a station state returns while
 * he is still walking, and on arrival builds an ActionScript that ends by naming the next state.
 * Whether the prepared or the regular item is present at that moment decides between plain use and
 * a trick. Mirelle's brain rests in the null state and acts on the shout command alone.
 */
#include "scripts_series2/occupied/Occupied.h"

#include "logic/commands/Command.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/SimpleJobs.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"

namespace Brakk::Game::LevelOccupied {

using Logic::HandleAbleTag;
using Scripts::FirstPresent;
using Scripts::IsPresent;

// --- the neighbour

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk2::InitState(brain);
    AssignCachedItems();
    GoTo(STATE(GoToStageState));
}

void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theStage, WorldObjects::Stage);
    Scripts::Fetch(logic, theGenerator, WorldObjects::Generator);
    Scripts::Fetch(logic, theGeneratorManip, WorldObjects::GeneratorManip);
    Scripts::Fetch(logic, thePic, WorldObjects::Pic);
    Scripts::Fetch(logic, theToilet, WorldObjects::Toilet);
    Scripts::Fetch(logic, theToiletPaper, WorldObjects::ToiletPaper);
    Scripts::Fetch(logic, theChiliPaper, WorldObjects::ChiliPaper);
    Scripts::Fetch(logic, theRicechute, WorldObjects::Ricechute);
    Scripts::Fetch(logic, theRicechuteManip, WorldObjects::RicechuteManip);
    Scripts::Fetch(logic, theMelons, WorldObjects::Melons);
    Scripts::Fetch(logic, theMelonsManip, WorldObjects::MelonsManip);
    Scripts::Fetch(logic, theBike, WorldObjects::Bike);
    Scripts::Fetch(logic, theBikeManip, WorldObjects::BikeManip);
}

void NeighborBrain::GoToStageState(ActorBrain& brain) {
    ShowBubble(brain, theStage);
    // Returning here leaves the state as it is, so the rest runs on a later call, once he has
    // arrived. What is prepared is therefore looked at on arrival, not when he sets out.
    if (MovingToObject(brain, theStage)) return;

    ActionScript script(brain);
    script.AddEnter(theStage);
    if (IsPresent(theGeneratorManip)) {
        // The picture falls only once: after that it is gone from the wall.
        if (IsPresent(thePic)) script.AddPlayAnim(thePic, std::string(Anims::Crash), false);
        script.AddAction(theStage, Anims::Crash)
            .AddLeave(theStage)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
        // Both picture checks are made while the script is being built, before its steps run, so
        // they agree: the picture that gets the crash animation is the one removed here.
        if (IsPresent(thePic)) script.AddRemoveObject(thePic);
        script.Execute(STATE(RepairGeneratorState), Switch::AtOnce);
        return;
    }
    script.AddAction(theStage, Anims::Use).AddLeave(theStage).Execute(STATE(GoToToiletState), Switch::AtOnce);
}

void NeighborBrain::RepairGeneratorState(ActorBrain& brain) {
    RunRepairObjectActions(brain, theGeneratorManip, theGenerator, Series2::Anims::Repair,
                           STATE(GoToToiletState), true);
}

void NeighborBrain::GoToToiletState(ActorBrain& brain) {
    ShowBubble(brain, theToilet);
    if (MovingToObject(brain, theToilet)) return;

    // Neither paper counts as no chili, neither chute as no rice.
    const bool chili = theChiliPaper && FirstPresent({theToiletPaper, theChiliPaper}) == theChiliPaper;
    // The leading null check matters: with neither chute there, FirstPresent gives null, which
    // would equal a null theRicechuteManip and report rice that is not there.
    const bool rice =
        theRicechuteManip && FirstPresent({theRicechute, theRicechuteManip}) == theRicechuteManip;

    ActionScript script(brain);
    script.AddAction(theToilet, chili ? Anims::ShitChili : Anims::Shit);
    if (theToiletPaper) script.AddPlayAnim(theToiletPaper, std::string(Anims::Stand), false);
    // Chili and rice together give one heavy shout, one trick call and both swaps. Rice alone
    // gives a light shout and the chute swap, chili alone a light shout and the paper swap.
    if (rice) {
        script.AddPlayAnim(theRicechuteManip, std::string(Anims::Flush), false)
            .AddAction(theToilet, Anims::FlushRice)
            .AddPlayAnim(theRicechuteManip, std::string(Anims::Manip), false)
            .AddShout(chili ? ShoutCategory::Heavy : ShoutCategory::Light, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .AddAction(theToilet, Anims::Repair);
        if (chili) script.AddSwitchObject(theChiliPaper, theToiletPaper, OwnDrawLayer, "");
        script.AddSwitchObject(theRicechuteManip, theRicechute, OwnDrawLayer, "");
    } else {
        script.AddAction(theToilet, Anims::Flush);
        if (chili) {
            script.AddShout(ShoutCategory::Light, Facing::Front, WithShoutBubble)
                .AddMakeTrick(TrickCallbackFlag::None)
                .AddAction(theToilet, Anims::Repair)
                .AddSwitchObject(theChiliPaper, theToiletPaper, OwnDrawLayer, "");
        }
    }
    script.Execute(STATE(GoToMelonsState), Switch::AtOnce);
}

void NeighborBrain::GoToMelonsState(ActorBrain& brain) {
    ShowBubble(brain, theMelons);
    if (MovingToObject(brain, theMelons)) return;

    // The walk goes to the regular melons even when the prepared ones stand in their place; which
    // of the two he uses is settled here.
    Item* melons = FirstPresent({theMelons, theMelonsManip});
    ActionScript script(brain);
    AddUse(script, melons, Anims::Use, theMelonsManip, theMelons, ShoutCategory::Medium);
    script.Execute(STATE(GoToBikeState), Switch::AtOnce);
}

void NeighborBrain::GoToBikeState(ActorBrain& brain) {
    ShowBubble(brain, theBike);
    if (MovingToObject(brain, theBike)) return;

    Item* bike = FirstPresent({theBike, theBikeManip});
    ActionScript script(brain);
    AddUse(script, bike, Anims::Use, theBikeManip, theBike, ShoutCategory::Light, Anims::Repair);
    // This closes the round: stage, toilet, melons, bike and back to the stage.
    script.Execute(STATE(GoToStageState), Switch::AtOnce);
}

// --- Mirelle

void MirelleBrain::OnEnabled() {
    Engine::Log::Info("LevelOccupied: MirelleBrain enabled");
    Initialize();
}

void MirelleBrain::InitState(ActorBrain&) {
    SetState(Logic::NullState, false);
}

Logic::HandleAbleTag MirelleBrain::MayHandleCommand(ActorBrain& brain, const Logic::Command& command) {
    // A command with another name is turned down with No, while a shout that may not execute yet
    // is put off with Later.
    if (!Engine::NameEquals(command.Name(), Triggers::Shout)) return HandleAbleTag::No;
    return command.MayExecute(&brain) ? HandleAbleTag::Yes : HandleAbleTag::Later;
}

void MirelleBrain::HandleCommand(ActorBrain& brain, const Logic::CommandPtr& command) {
    if (!command || !Engine::NameEquals(command->Name(), Triggers::Shout)) return;
    GameEntity* self = brain.Entity();
    // One MultiJob holds both actions, shout_trigger listed ahead of shout. The state is left
    // alone, so she is still in the null state afterwards.
    brain.AddJob(
        Logic::MultiJob::Create(false, {Logic::ActionJob::Create(self, Anims::ShoutTrigger, false, false),
                                        Logic::ActionJob::Create(self, Anims::Shout, false, false)}));
}

}  // namespace Brakk::Game::LevelOccupied
