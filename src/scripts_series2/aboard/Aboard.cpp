/*
 * Runs two actors as separate state machines that meet at the buffet. A state shows a bubble,
 * returns while the walk is under way, then checks which twin of an object is in the world, queues
 * the matching jobs and names the next state. The damaged buffet sends the neighbour into waiting,
 * while the buffet_crash command takes Mirelle from eating to the crash and on to the fight; his
 * repair follows the beating. Objects are looked up once in InitState, so that must run before the
 * other states.
 */
#include "scripts_series2/aboard/Aboard.h"

#include "logic/commands/Command.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/CallbackJob.h"
#include "logic/jobs/SimpleJobs.h"
#include "logic/services/LogicServices.h"

#include "world/entities/Anchor.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"

namespace Brakk::Game::LevelAboard {

using Logic::HandleAbleTag;
using Scripts::FirstPresent;
using Scripts::IsPresent;

// --- the neighbour

void NeighborBrain::InitState(ActorBrain&) {
    // His latches were made when the script was enabled; the routine reads only Mirelle's.
    AssignCachedItems();
    // ReEnterFromRelingState reads this flag, so a value left from an earlier run must not survive
    // a restart.
    didEnableTrickCam = false;
    GoTo(STATE(GoToHatState));
}

// Both twins of an object are fetched here, whichever of them is in the world; the states ask for
// presence later with FirstPresent or IsPresent and compare pointers with these fields.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theHat, WorldObjects::Hat);
    Scripts::Fetch(logic, theHatManipulated, WorldObjects::HatManip);
    Scripts::Fetch(logic, theBuffet, WorldObjects::BuffetNormal);
    Scripts::Fetch(logic, theBuffetDamaged, WorldObjects::BuffetDamaged);
    Scripts::Fetch(logic, theSpaghettiLadle, WorldObjects::SpaghettiLadle);
    Scripts::Fetch(logic, theWaterPuddle, WorldObjects::Puddle);
    Scripts::Fetch(logic, thePuddleClosed, WorldObjects::PuddleClosed);
    Scripts::Fetch(logic, theSoapPuddle, WorldObjects::PuddleSoaped);
    Scripts::Fetch(logic, theRelingClosed, WorldObjects::RelingClosed);
    Scripts::Fetch(logic, theRelingOpened, WorldObjects::RelingOpened);
    Scripts::Fetch(logic, theEntry, WorldObjects::Entry);
    Scripts::Fetch(logic, theMirelle, "mirelle");
}

void NeighborBrain::GoToHatState(ActorBrain& brain) {
    ShowBubble(brain, theHat);
    if (MovingToObject(brain, theHat)) return;

    // The twin is picked only after arrival, so an exchange made while he was walking still
    // counts.
    Item* hat = FirstPresent({theHat, theHatManipulated});
    ActionScript script(brain);
    script.AddAction(brain.Entity(), Anims::LookAround).AddAction(hat, Anims::Use);
    // The null test matters: with neither cap present and no prepared cap found, both pointers
    // would be null and compare equal, and the trick would be queued.
    if (hat && hat == theHatManipulated) {
        script.AddSwitchObject(theHatManipulated, theHat, OwnDrawLayer, "")
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    }
    script.Execute(STATE(GoToBuffetState), Switch::AtOnce);
}

// The bubble shows Mirelle although the walk leads to the buffet, since the flirt is meant for
// her.
void NeighborBrain::GoToBuffetState(ActorBrain& brain) {
    ShowBubble(brain, theMirelle);
    if (MovingToObject(brain, theBuffet)) return;

    Item* buffet = FirstPresent({theBuffet, theBuffetDamaged});
    ActionScript script(brain);
    script.AddAction(buffet, Anims::BuffetFlirt);
    if (buffet && buffet == theBuffetDamaged) {
        // The trick is the crash, not the flirt before it.
        BeginTrick(script)
            .AddAddObject(theSpaghettiLadle, theBuffetDamaged->CurrentRoom(), OwnDrawLayer,
                          std::string(Anims::LadleFall))
            .AddAction(theBuffetDamaged, Anims::BuffetCrash)
            .Execute(STATE(WaitForMirelleState), Switch::AtOnce);
        // Without this return the same script would be executed a second time with GoToPuddleState
        // as its next state, and the beating would be skipped.
        return;
    }
    script.Execute(STATE(GoToPuddleState), Switch::AtOnce);
}

// Queues no action of its own: it hands the fight event and the following state to AwaitBeating,
// so he goes on to the repair from there.
void NeighborBrain::WaitForMirelleState(ActorBrain& brain) {
    AwaitBeating(brain, mirelleFightEvent, Series2::Icons::HurtByMirelle, ShoutCategory::Standard,
                 STATE(RepairBuffetState));
}

void NeighborBrain::RepairBuffetState(ActorBrain& brain) {
    RunRepairObjectActions(brain, theBuffetDamaged, theBuffet, Series2::Anims::Repair, STATE(GoToPuddleState),
                           true);
}

// Has three outcomes: without soap he slips and goes on; with soap and a closed reling he falls
// briefly; with soap and an open reling he goes overboard.
void NeighborBrain::GoToPuddleState(ActorBrain& brain) {
    ShowBubble(brain, theRelingClosed);
    if (MovingToObject(brain, theWaterPuddle)) return;

    Item* puddle = FirstPresent({theWaterPuddle, theSoapPuddle});
    ActionScript script(brain);
    // A missing puddle is treated like plain water, so that the soap branches below can rely on
    // theSoapPuddle being present.
    if (!puddle || puddle != theSoapPuddle) {
        script.AddAction(puddle, Anims::Slip).Execute(STATE(GoToRelingState), Switch::AtOnce);
        return;
    }
    // The trick begun in this branch stays open through the re-entry and is ended in
    // ShoutAfterReEnterState. The short fall below scores its trick within its own script instead.
    if (IsPresent(theRelingOpened)) {
        // Over the open reling: he is in no room until he climbs back in at the entry.
        BeginTrick(script)
            .AddJob(Logic::Callbacks::SetActorRoom(nullptr))
            .AddAction(theSoapPuddle, Anims::CrashLong)
            .AddSwitchObject(theSoapPuddle, theWaterPuddle, OwnDrawLayer, "")
            .Execute(STATE(ReEnterFromRelingState), Switch::AtOnce);
        return;
    }
    script.AddAction(theSoapPuddle, Anims::CrashShort)
        .AddSwitchObject(theSoapPuddle, theWaterPuddle, OwnDrawLayer, "")
        .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
        .AddMakeTrick(TrickCallbackFlag::None)
        .Execute(STATE(GoToRelingState), Switch::AtOnce);
}

void NeighborBrain::GoToRelingState(ActorBrain& brain) {
    ShowBubble(brain, theRelingClosed);
    if (MovingToObject(brain, theRelingClosed)) return;
    ShowBubble(brain, Icons::SeaView);
    // The look is queued directly on the brain and cannot be stopped; the next state is set right
    // after it, without a script in between.
    brain.AddJob(Logic::ActionJob::Create(theRelingClosed, Anims::Look, false, false));
    GoTo(STATE(GoBackToPuddleState));
}

void NeighborBrain::GoBackToPuddleState(ActorBrain& brain) {
    ShowBubble(brain, theHat);
    // He returns from the reling side, so he heads for the left anchor of the puddle and not its
    // default spot.
    Anchor* left = theWaterPuddle ? theWaterPuddle->GetAnchorByTargetName(Anchors::NeighborLeft) : nullptr;
    if (MovingToObject(brain, theWaterPuddle, left)) return;

    // The closed puddle counts only on this way back; GoToPuddleState does not look for it.
    Item* puddle = FirstPresent({theWaterPuddle, thePuddleClosed, theSoapPuddle});
    ActionScript script(brain);
    if (puddle && puddle == theSoapPuddle) {
        // Soap laid after his first crossing does no harm here: the puddle turns back to water
        // with no fall, shout or trick.
        script.AddSwitchObject(theSoapPuddle, theWaterPuddle, OwnDrawLayer, "");
    } else {
        script.AddAction(puddle, Anims::SlipLeft);
    }
    script.Execute(STATE(GoToHatState), Switch::AtOnce);
}

void NeighborBrain::ReEnterFromRelingState(ActorBrain& brain) {
    ShowBubble(brain, "");
    LogicController* logic = Logic();
    Logic::ILevelCamera* camera = logic ? logic->Services().Camera() : nullptr;
    Actor* player = logic ? logic->GetPlayer() : nullptr;
    const bool playerWatchesEntry =
        player && theEntry && player->CurrentRoom() && player->CurrentRoom() == theEntry->CurrentRoom();
    // All of these must hold for the delay. The script then switches the trick camera off, waits 5
    // seconds and enters this same state again, where the conditions are tested afresh; if the
    // camera is off by then, he climbs in.
    if (didEnableTrickCam && camera && camera->IsTrickCamActive() && playerWatchesEntry) {
        // He does not climb in under the player's eyes while the trick camera still shows the sea.
        ActionScript(brain)
            .AddJob(Logic::BrainScriptBase::CreateActivateTrickCamCBJob(false, false))
            .AddJob(Logic::WaitJob::CreateSecs(OverboardPauseSeconds, false))
            .Execute(STATE(ReEnterFromRelingState), Switch::AtOnce);
        return;
    }
    GameEntity* self = brain.Entity();
    if (logic && self && theEntry) {
        // Position and room are set directly, without a walk, because the long fall left him in no
        // room.
        logic->MoveEntityToPosition(self,
                                    theEntry->GetAnchorOrEntityPositionByTargetName(Anchors::NeighborEntry));
        logic->MoveEntityToRoom(self, theEntry->CurrentRoom());
    }
    // He runs only to the shouting spot; the next state sets him back to walking on arrival.
    brain.SetMoveType(MoveType::Run);
    GoTo(STATE(ShoutAfterReEnterState));
}

void NeighborBrain::ShoutAfterReEnterState(ActorBrain& brain) {
    ShowBubble(brain, "");
    Anchor* shoutSpot = theEntry ? theEntry->GetAnchorByTargetName(Anchors::NeighborShout) : nullptr;
    if (MovingToObject(brain, theEntry, shoutSpot)) return;
    brain.SetMoveType(MoveType::Walk);
    ActionScript script(brain);
    script.AddAction(brain.Entity(), Anims::Wheeze)
        .AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble);
    // Closes the trick that GoToPuddleState began when he went overboard.
    EndTrick(script).Execute(STATE(RepairRelingState), Switch::AtOnce);
}

// After mending he goes to the reling, not back to the puddle, so the look out to sea that the
// fall cost him is made up for.
void NeighborBrain::RepairRelingState(ActorBrain& brain) {
    RunRepairObjectActions(brain, theRelingOpened, theRelingClosed, Series2::Anims::Repair,
                           STATE(GoToRelingState), true);
}

// --- Mirelle

void MirelleBrain::OnEnabled() {
    Engine::Log::Info("LevelAboard: MirelleBrain enabled");
    Initialize();
}

void MirelleBrain::InitState(ActorBrain& brain) {
    // Falls back to the global controller when the script has none of its own yet.
    Logic::LogicController* logic = Logic() ? Logic() : Logic::LogicController::Instance();
    Scripts::Fetch(logic, theBuffet, WorldObjects::BuffetNormal);
    Scripts::Fetch(logic, theBuffetDamaged, WorldObjects::BuffetDamaged);
    Scripts::Fetch(logic, theNeighbor, Logic::LogicController::NeighborName);
    // Taken before any fight raises her layer, so GoToBuffetState has the right value to restore.
    if (GameEntity* self = brain.Entity()) startSpriteLayer = self->SpriteOrderLayer();
    SetState(STATE(GoToBuffetState), false);
}

Logic::HandleAbleTag MirelleBrain::MayHandleCommand(ActorBrain& brain, const Logic::Command& command) {
    if (!Engine::NameEquals(command.Name(), Triggers::BuffetCrash)) return HandleAbleTag::No;
    // A crash command that cannot run yet is put off, not refused; other commands are refused
    // outright.
    return command.MayExecute(&brain) ? HandleAbleTag::Yes : HandleAbleTag::Later;
}

void MirelleBrain::HandleCommand(ActorBrain&, const Logic::CommandPtr& command) {
    if (command && Engine::NameEquals(command->Name(), Triggers::BuffetCrash))
        SetState(STATE(BuffetCrashState), false);
}

void MirelleBrain::GoToBuffetState(ActorBrain& brain) {
    brain.SetMoveType(MoveType::Walk);
    if (MovingToObject(brain, theBuffet)) return;
    GameEntity* self = brain.Entity();
    if (self) {
        // Undoes the raised layer from HurtNeighborState once she is back at the buffet; on her
        // first arrival it changes nothing.
        self->SetSpriteOrderLayer(startSpriteLayer);
        self->PlayAnimByName(Anims::MirelleStand);
    }
    Item* buffet = FirstPresent({theBuffet, theBuffetDamaged});
    // She eats over and over; each meal is stoppable, so that the crash takes her at once.
    brain.AddAndRunJob(Logic::ActionJob::Create(buffet, Anims::MirelleEat, false, true));
}

void MirelleBrain::BuffetCrashState(ActorBrain& brain) {
    // Unlike the meal, this action is not stoppable, so a further interruption cannot cut the
    // crash short.
    brain.AddJob(Logic::ActionJob::Create(theBuffetDamaged, Anims::MirelleCrash, false, false));
    SetState(STATE(HurtNeighborState), false);
}

void MirelleBrain::HurtNeighborState(ActorBrain& brain) {
    brain.SetMoveType(MoveType::Run);
    GameEntity* self = brain.Entity();
    // One layer above his puts her in front: if he is on layer 3, she is drawn on 4.
    if (self && theNeighbor) self->SetSpriteOrderLayer(theNeighbor->SpriteOrderLayer() + 1);
    FightActor(brain, theNeighbor, STATE(GoToBuffetState));
}

}  // namespace Brakk::Game::LevelAboard
