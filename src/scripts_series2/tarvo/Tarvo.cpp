/*
 * Runs three characters of a beach level as state machines: the neighbour walks a fixed round of
 * pastimes that ends where it began, while Mirelle and the chef act beside him. A state method
 * runs again for as long as it stays current, so many begin with a movement check that returns
 * until the character has arrived, then queue jobs or an ActionScript and name the next state. The
 * scripts meet through the world, where a plain item is exchanged for a guarded or tricked twin
 * and FirstPresent tells which one is there. InitState must therefore fetch the pointers before
 * the first state runs.
 */
#include "scripts_series2/tarvo/Tarvo.h"

#include "scripts_series2/Series2Support.h"

#include "logic/commands/Command.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/CallbackJob.h"
#include "logic/jobs/SimpleJobs.h"

#include "world/level/LevelRoom.h"

#include "engine/base/Log.h"

namespace Brakk::Game::LevelTarvo {

using Logic::HandleAbleTag;
using Scripts::FirstPresent;
using Scripts::IsPresent;
using Series2::AddGettingUp;
using Series2::BrainOf;
using Series2::SwapAtOnce;

// --- the neighbour

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk2::InitState(brain);
    AssignCachedItems();
    // Set again here so that a script initialised a second time starts with the question, whatever
    // point of the round it had reached.
    doAskMirelle = true;
    didEnableTrickCam = false;
    GoTo(STATE(GoAskMirelleState));
}

// The states compare these pointers with what FirstPresent returns to learn which twin is in the
// world, so a new twin has to be fetched here as well as listed in the states that look for it.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, thePingPong, WorldObjects::PingPong);
    Scripts::Fetch(logic, thePingPongGuarded, WorldObjects::PingPongGuarded);
    Scripts::Fetch(logic, thePingPongEgg, WorldObjects::PingPongEgg);
    Scripts::Fetch(logic, thePingPongEggGuarded, WorldObjects::PingPongEggGuarded);
    Scripts::Fetch(logic, theMirelleMat, WorldObjects::MirelleMat);
    Scripts::Fetch(logic, theWaterSki, WorldObjects::WaterSki);
    Scripts::Fetch(logic, theWaterSkiGuarded, WorldObjects::WaterSkiGuarded);
    Scripts::Fetch(logic, theWaterSkiNailed, WorldObjects::WaterSkiNailed);
    Scripts::Fetch(logic, theWaterSkiNailedGuarded, WorldObjects::WaterSkiNailedGuarded);
    Scripts::Fetch(logic, theTube, WorldObjects::Tube);
    Scripts::Fetch(logic, theSandLion, WorldObjects::SandLion);
    Scripts::Fetch(logic, theSandLionIron, WorldObjects::SandLionIron);
    Scripts::Fetch(logic, theFirework, WorldObjects::Firework);
    Scripts::Fetch(logic, theFireworkRope, WorldObjects::FireworkRope);
    Scripts::Fetch(logic, theRocket, WorldObjects::Rocket);
    Scripts::Fetch(logic, theRocketRope, WorldObjects::RocketRope);
    Scripts::Fetch(logic, theChef, Actors::Chef);
    Scripts::Fetch(logic, theChefBlind, Actors::ChefBlind);
    Scripts::Fetch(logic, theKid, Actors::Kid);
}

// The job lands on the kid's own stack, so the neighbour's script runs on without waiting for it.
// When the kid has no brain the call does nothing.
void NeighborBrain::PushKidAction(GameEntity* target, std::string_view actionName) {
    if (ActorBrain* kid = BrainOf(theKid))
        kid->AddJob(Logic::ActionJob::Create(target, actionName, false, false));
}

void NeighborBrain::SetHead(ActorBrain& brain, std::string_view anim) {
    if (LogicController* logic = Logic()) logic->SetHeadAnim(brain, anim, true);
}

// Passes through here more than once per round: first while he walks, then at the mat with
// doAskMirelle set, which queues the talk, and once more after the talk, which queues the wait of
// 6 seconds and the change of state.
void NeighborBrain::GoAskMirelleState(ActorBrain& brain) {
    ShowBubble(brain, thePingPong);
    if (MovingToObject(brain, theMirelleMat)) return;
    if (doAskMirelle) {
        // Cleared before the return; otherwise the pass after the talk would queue the talk again
        // and he would never leave the mat.
        doAskMirelle = false;
        brain.AddJob(Logic::ActionJob::Create(brain.Entity(), Anims::Talk, false, false));
        return;
    }
    // The switch lies on top and takes effect at once; the new state first runs after the wait.
    brain.AddJob(Logic::WaitJob::CreateSecs(PingPongWaitSeconds, true));
    brain.AddJob(Logic::BrainScriptBase::CreateSetBrainScriptStateCBJob(&brain, STATE(GoToPingPongState)));
}

void NeighborBrain::GoToPingPongState(ActorBrain& brain) {
    ShowBubble(brain, thePingPong);
    // The guarded twins come first because they are the tables with Mirelle in them, the only ones
    // he can play at. The plain ones merely give him a place to walk to.
    Item* table = FirstPresent({thePingPongGuarded, thePingPongEggGuarded, thePingPong, thePingPongEgg});
    if (!table) return;
    if (MovingToObject(brain, table)) return;
    // Arms the question for the next round. Repeating this while he waits at the table is
    // harmless, as only GoAskMirelleState reads the flag.
    doAskMirelle = true;
    if (table == thePingPongGuarded) {
        ActionScript(brain).AddAction(table, Anims::Play).Execute(STATE(GoToWaterSkiState), Switch::AtOnce);
    } else if (table == thePingPongEggGuarded) {
        // With the egg the trick is opened before the game, and the round goes by way of the
        // beating instead of straight to the ski.
        ActionScript script(brain);
        BeginTrick(script)
            .AddAction(table, Anims::Play)
            .Execute(STATE(WaitForMirelleFightState), Switch::AtOnce);
    }
    // Otherwise Mirelle is not at the table yet: he waits there.
}

// He is held here on mirelleFightEvent while Mirelle's script goes through HurtNeighborState, and
// then takes up the round where an untricked game would have led him, at the ski.
void NeighborBrain::WaitForMirelleFightState(ActorBrain& brain) {
    AwaitBeating(brain, mirelleFightEvent, Series2::Icons::HurtByMirelle, ShoutCategory::Light,
                 STATE(GoToWaterSkiState));
}

void NeighborBrain::GoToWaterSkiState(ActorBrain& brain) {
    ShowBubble(brain, theWaterSki);
    Item* ski = FirstPresent({theWaterSki, theWaterSkiNailed});
    if (MovingToObject(brain, ski)) return;
    LogicController* logic = Logic();
    if (!logic || !ski) return;
    // The ski on the beach leaves the world before its guarded twin is added, so the two are not
    // shown together. The local pointer still tells below which kind he took.
    logic->RemoveEntityFromWorld(ski);
    // Stays in force for the whole ride; ReturnWaterSkiState lifts it, together with the head
    // animation, once he is back.
    brain.SetIsInactive(true);
    SetHead(brain, Anims::HeadInactive);
    ActionScript script(brain);
    if (ski == theWaterSkiNailed) {
        logic->AddEntityToWorld(theWaterSkiNailedGuarded, nullptr, OwnDrawLayer, "");
        // The trick opened here is closed by EndTrick in ReturnWaterSkiState, so the two states
        // have to be changed together.
        BeginTrick(script).AddAction(theWaterSkiNailedGuarded, Anims::Skiing);
    } else {
        logic->AddEntityToWorld(theWaterSkiGuarded, nullptr, OwnDrawLayer, "");
        script.AddAction(theWaterSkiGuarded, Anims::Skiing);
    }
    script.Execute(STATE(ReturnWaterSkiState), Switch::AtOnce);
}

// Brings the ski back to its place. Both branches end by switching the twin in use for the plain
// ski, so a nailed ski is repaired by the time the next round reaches it.
void NeighborBrain::ReturnWaterSkiState(ActorBrain& brain) {
    Item* ski = FirstPresent({theWaterSki, theWaterSkiGuarded, theWaterSkiNailed, theWaterSkiNailedGuarded});
    if (!ski) return;
    const bool nailed = ski == theWaterSkiNailedGuarded;
    // Set on each pass because the walk back takes several: he runs from the nailed ski and
    // carries the sound one. Walking is restored only after he arrives.
    brain.SetMoveType(nailed ? MoveType::Run : MoveType::CarrySki);
    if (MovingToObject(brain, theWaterSki)) return;
    brain.SetIsInactive(false);
    brain.SetMoveType(MoveType::Walk);
    SetHead(brain, Anims::HeadNormal);
    ActionScript script(brain);
    if (nailed) {
        script.AddAction(brain.Entity(), Anims::Pant)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble);
        EndTrick(script).AddAction(theWaterSkiNailedGuarded, Series2::Anims::Repair);
    } else {
        script.AddAction(ski, Anims::PutSki);
    }
    script.AddSwitchObject(ski, theWaterSki, OwnDrawLayer, "")
        .Execute(STATE(GoToEelSushiState), Switch::AtOnce);
}

void NeighborBrain::GoToEelSushiState(ActorBrain& brain) {
    ShowBubble(brain, Icons::EelSushi);
    // The seeing chef is the target even while the blind twin stands in for him; which of the two
    // serves is settled on arrival.
    if (MovingToObject(brain, theChef)) return;
    Actor* chef = FirstPresent({theChef, theChefBlind});
    ActionScript script(brain);
    if (IsPresent(theTube)) {
        theTube->PlayAnimByName(Anims::Disappear);
        // The null test matters: if neither chef were found, two null pointers would compare equal
        // and pick the blind branch.
        if (chef && chef == theChefBlind) {
            script.AddAction(chef, Anims::CutTyre)
                .AddRemoveObject(theTube)
                .AddAction(chef, Anims::EatTyre)
                .AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble);
        } else {
            script.AddAction(chef, Anims::TakeTyre)
                .AddRemoveObject(theTube)
                .AddAction(chef, Anims::CutEel)
                .AddAction(chef, Anims::EatEel);
        }
        // The tube counts as a trick with either chef, though only the blind one's dish makes him
        // shout.
        script.AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(chef, Anims::CutEel).AddAction(chef, Anims::EatEel);
    }
    script.Execute(STATE(GoToFireworkState), Switch::AtOnce);
}

void NeighborBrain::GoToFireworkState(ActorBrain& brain) {
    ShowBubble(brain, theFirework);
    if (MovingToObject(brain, theFirework)) return;
    LogicController* logic = Logic();
    if (!logic) return;
    ActionScript script(brain);
    if (FirstPresent({theFirework, theFireworkRope}) == theFireworkRope) {
        // The plain firework goes back at once in place of the roped one, so the next round finds
        // it untricked. The roped rocket lives only until its ignite action is over.
        logic->AddEntityToWorld(theRocketRope, nullptr, OwnDrawLayer, "");
        logic->AddEntityToWorld(theFirework, nullptr, OwnDrawLayer, "");
        logic->RemoveEntityFromWorld(theFireworkRope);
        // He goes up with the rocket.
        if (GameEntity* self = brain.Entity()) self->PlayAnimByName(Anims::Invisible);
        script.AddAction(theRocketRope, Anims::Ignite)
            .AddRemoveObject(theRocketRope)
            .AddAction(brain.Entity(), Anims::Crash)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        logic->AddEntityToWorld(theRocket, nullptr, OwnDrawLayer, "");
        script.AddAction(theRocket, Anims::Ignite).AddRemoveObject(theRocket);
    }
    script.Execute(STATE(GoToSandLionState), Switch::AtOnce);
}

// Last stop of the round. A plain lion leads straight back to Mirelle's mat, an iron one through
// RepairSandLionState first; in both cases the kid is told to build the lion again.
void NeighborBrain::GoToSandLionState(ActorBrain& brain) {
    ShowBubble(brain, theSandLion);
    if (MovingToObject(brain, theSandLion)) return;
    Item* lion = FirstPresent({theSandLion, theSandLionIron});
    ActionScript script(brain);
    script.AddAction(brain.Entity(), Anims::LookAround).AddAction(lion, Anims::Kick);
    if (lion && lion == theSandLionIron) {
        script.AddShout(ShoutCategory::Light, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
        // Goes to the kid's stack at once, while the neighbour's look round, kick and shout are
        // still queued on his own.
        PushKidAction(theKid, Anims::Laugh);
        script.Execute(STATE(RepairSandLionState), Switch::AtOnce);
        return;
    }
    script.Execute(STATE(GoAskMirelleState), Switch::AtOnce);
    // The later push runs first: the kid scatters the sand, then builds the lion anew.
    PushKidAction(theSandLion, Anims::Build);
    PushKidAction(theKid, Anims::Dirt);
}

void NeighborBrain::RepairSandLionState(ActorBrain& brain) {
    RunRepairObjectActions(brain, theSandLionIron, theSandLion, Series2::Anims::Repair,
                           STATE(GoAskMirelleState), true);
    PushKidAction(theSandLion, Anims::Build);
}

// --- Mirelle

void MirelleBrain::OnEnabled() {
    Engine::Log::Info("LevelTarvo: MirelleBrain enabled");
    Initialize();
}

void MirelleBrain::InitState(ActorBrain& brain) {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, thePingPong, WorldObjects::PingPong);
    Scripts::Fetch(logic, thePingPongGuarded, WorldObjects::PingPongGuarded);
    Scripts::Fetch(logic, thePingPongEgg, WorldObjects::PingPongEgg);
    Scripts::Fetch(logic, thePingPongEggGuarded, WorldObjects::PingPongEggGuarded);
    Scripts::Fetch(logic, theMirelleMat, WorldObjects::MirelleMat);
    Scripts::Fetch(logic, theMirelleMatGuarded, WorldObjects::MirelleMatGuarded);
    Scripts::Fetch(logic, theNeighbor, LogicController::NeighborName);
    // Remembered so that GoToMirelleMatState can put her back on this layer after a stay at the
    // table.
    if (GameEntity* self = brain.Entity()) startSpriteLayer = self->SpriteOrderLayer();
    GoTo(STATE(GoToMirelleMatState));
}

// Only a Yes is turned into Later, and only during HurtNeighborState; other answers pass through
// unchanged. A "sun" that comes while she runs to beat him is thus put off, not dropped.
Logic::HandleAbleTag MirelleBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const HandleAbleTag answer =
        AnswerOwn(brain, command, {Triggers::Egg, Triggers::PingPong, Triggers::Sun});
    // On her way to beat him nothing takes her off: he would wait for the beating for ever.
    if (answer == HandleAbleTag::Yes && GetState() == STATE(HurtNeighborState)) return HandleAbleTag::Later;
    return answer;
}

void MirelleBrain::HandleCommand(ActorBrain&, const CommandPtr& command) {
    if (!command) return;
    if (Is(*command, Triggers::Egg)) {
        GoTo(STATE(HurtNeighborState));
    } else if (Is(*command, Triggers::PingPong)) {
        GoTo(STATE(GoToPingPongState));
    } else if (Is(*command, Triggers::Sun)) {
        GoTo(STATE(WaitForMirelleMatState));
    }
}

// A true result means the caller must return: the state is kept and runs again after the script.
// By then she has no table as parent, so the second call returns false and the walk can begin. The
// egg table is also switched for the plain one, which removes the egg.
bool MirelleBrain::LeavingTable(ActorBrain& brain) {
    GameEntity* self = brain.Entity();
    GameEntity* parent = self ? self->ParentEntity() : nullptr;
    if (!parent || (parent != thePingPongGuarded && parent != thePingPongEggGuarded)) return false;
    ActionScript(brain)
        .AddLeave(parent)
        .AddSwitchObject(parent, thePingPong, OwnDrawLayer, "")
        .Execute(KeepState, Switch::AtOnce);
    return true;
}

void MirelleBrain::GoToMirelleMatState(ActorBrain& brain) {
    brain.SetMoveType(MoveType::Walk);
    if (LeavingTable(brain)) return;
    Item* mat = FirstPresent({theMirelleMat, theMirelleMatGuarded});
    GameEntity* self = brain.Entity();
    // Comes after the LeavingTable check, so the layer is not changed while she is still in the
    // table.
    if (self) self->SetSpriteOrderLayer(startSpriteLayer);
    if (MovingToObject(brain, mat)) return;
    LogicController* logic = Logic();
    // If the guarded mat is already in the world there is nothing to swap, and she enters it as it
    // is.
    if (logic && mat && mat == theMirelleMat) SwapAtOnce(logic, theMirelleMat, theMirelleMatGuarded);
    EnteringObject(brain, theMirelleMatGuarded);
}

// The wait is pushed last and so runs first: she pauses 2.5 seconds in this state and only then is
// the next one set. The neighbour's wait at the mat uses the opposite order, where the state
// changes before the pause.
void MirelleBrain::WaitForMirelleMatState(ActorBrain& brain) {
    brain.AddJob(Logic::BrainScriptBase::CreateSetBrainScriptStateCBJob(&brain, STATE(GoToMirelleMatState)));
    brain.AddJob(Logic::WaitJob::CreateSecs(PingPongWaitSeconds, true));
}

// Takes two stages: while there is getting up to do, that alone is queued and the state kept; a
// later pass finds her up and sends her to the table.
void MirelleBrain::GoToPingPongState(ActorBrain& brain) {
    if (ActionScript script(brain);
        AddGettingUp(script, brain, theMirelleMatGuarded, theMirelleMat, Anims::Wakeup)) {
        script.Execute(KeepState, Switch::AtOnce);
        return;
    }
    Item* table = FirstPresent({thePingPong, thePingPongEgg, thePingPongGuarded, thePingPongEggGuarded});
    if (MovingToObject(brain, table)) return;
    LogicController* logic = Logic();
    // Each table is swapped for its own guarded twin, so an egg laid beforehand survives. The
    // neighbour's GoToPingPongState reads the outcome: the plain guarded twin means a game, the
    // egg one a beating.
    if (logic && table == thePingPong) {
        SwapAtOnce(logic, thePingPong, thePingPongGuarded);
        table = thePingPongGuarded;
    } else if (logic && table == thePingPongEgg) {
        SwapAtOnce(logic, thePingPongEgg, thePingPongEggGuarded);
        table = thePingPongEggGuarded;
    }
    EnteringObject(brain, table);
}

// As long as she has a parent she first leaves it, and the state runs again; only without one does
// she set off after the neighbour. The switch puts the plain table back, so the egg works once.
void MirelleBrain::HurtNeighborState(ActorBrain& brain) {
    GameEntity* self = brain.Entity();
    if (GameEntity* parent = self ? self->ParentEntity() : nullptr) {
        ActionScript(brain)
            .AddLeave(parent)
            .AddSwitchObject(parent, thePingPong, OwnDrawLayer, "")
            .Execute(KeepState, Switch::AtOnce);
        return;
    }
    RunAndBeat(brain, theNeighbor, STATE(GoToMirelleMatState));
}

// --- the chef

void ChefBrain::OnEnabled() {
    Engine::Log::Info("LevelTarvo: ChefBrain enabled");
    Initialize();
}

void ChefBrain::InitState(ActorBrain& brain) {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theGlasses, WorldObjects::Glasses);
    Scripts::Fetch(logic, theGlassesGuarded, WorldObjects::GlassesGuarded);
    Scripts::Fetch(logic, theChef, Actors::Chef);
    Scripts::Fetch(logic, theChefBlind, Actors::ChefBlind);
    Scripts::Fetch(logic, theNeighbor, LogicController::NeighborName);
    waitTicks = Ticks(SeeSeconds);
    isWearingGlasses = true;
    ActorBrain* seeing = BrainOf(theChef);
    ActorBrain* blind = BrainOf(theChefBlind);
    // One copy runs the pair: the seeing chef's. The blind twin's stands down, and as it may be the one
    // running now, it only stops itself (the job stack still holds it for this tick).
    if (brain.Entity() == theChefBlind && seeing && seeing->HasBrainScript()) {
        // Returns before any GoTo, so this copy is left without a state to run and the seeing
        // chef's copy stays in sole charge.
        brain.UnloadBrainScript(false);
        Reset();
        return;
    }
    if (blind && blind != &brain && blind->HasBrainScript()) {
        if (BrainScriptBase* other = blind->GetBrainScript()) other->Reset();
        blind->UnloadBrainScript(false);
    }
    // The copy goes on running the blind twin once the seeing chef is out of the world; a level file
    // has no say in this, so the script keeps itself.
    brain.SetResetBrainOnDisable(false);
    GoTo(STATE(WaitForNeighborState));
}

// A neighbour without a current room counts as absent, so two null rooms are not taken for a
// match.
bool ChefBrain::IsNeighborInMyRoom(ActorBrain& brain) const {
    const GameEntity* self = brain.Entity();
    return self && theNeighbor && theNeighbor->CurrentRoom() &&
           theNeighbor->CurrentRoom() == self->CurrentRoom();
}

// Alternates glasses on and off while the neighbour is elsewhere. With the glasses left alone it
// counts 5 seconds on, puts them down, counts 10 seconds off and picks them up again. While the
// neighbour is in the room the countdown stands still.
void ChefBrain::WaitForNeighborState(ActorBrain& brain) {
    if (IsNeighborInMyRoom(brain)) {
        if (isWearingGlasses) return;
        isWearingGlasses = TryEquipGlasses(brain);
        // Set whether or not he got the glasses, and after TryEquipGlasses, so it overrides the
        // state that method chooses on failure. ProvideSushiState then prevents a fresh attempt on
        // each tick of the visit.
        GoTo(STATE(ProvideSushiState));
        return;
    }
    if (waitTicks > 0) {
        --waitTicks;
        return;
    }
    if (isWearingGlasses) {
        LogicController* logic = Logic();
        if (logic && theGlassesGuarded)
            logic->AddEntityToWorld(theGlassesGuarded, logic->GetRoomByName(Rooms::Shop), OwnDrawLayer,
                                    Anims::Invisible);
        ActionScript(brain)
            .AddAction(theGlassesGuarded, Anims::Put)
            .AddSwitchObject(theGlassesGuarded, theGlasses, OwnDrawLayer, "")
            .Execute(KeepState, Switch::AtOnce);
        // Changed as soon as the script is queued, not when the glasses lie down, so the flag runs
        // slightly ahead of what is seen.
        isWearingGlasses = false;
        waitTicks = Ticks(BlindSeconds);
        return;
    }
    isWearingGlasses = TryEquipGlasses(brain);
    // A failed attempt counts a further 10 seconds before the next one; a successful one starts
    // the 5 seconds with glasses.
    waitTicks = Ticks(isWearingGlasses ? SeeSeconds : BlindSeconds);
}

// Does nothing but hold the chef until the neighbour has left; the serving itself is queued by the
// neighbour's GoToEelSushiState.
void ChefBrain::ProvideSushiState(ActorBrain& brain) {
    if (!IsNeighborInMyRoom(brain)) GoTo(STATE(WaitForNeighborState));
}

bool ChefBrain::TryEquipGlasses(ActorBrain& brain) {
    LogicController* logic = Logic();
    if (IsPresent(theGlasses)) {
        // Locked glasses are still in the world, so he keeps his place without a swap, and the
        // caller decides when to try again.
        if (theGlasses->IsLocked()) return false;
        SwapAtOnce(logic, theGlasses, theGlassesGuarded);
        ActionScript(brain)
            .AddAction(theGlassesGuarded, Anims::Take)
            .AddRemoveObject(theGlassesGuarded)
            .Execute(KeepState, Switch::AtOnce);
        return true;
    }
    // The player has the glasses: the blind twin takes his place and searches for them.
    SwapAtOnce(logic, theChef, theChefBlind);
    // The search is queued on the blind twin's own brain, since he is the one now standing in the
    // shop.
    if (ActorBrain* blind = BrainOf(theChefBlind))
        blind->AddJob(Logic::ActionJob::Create(theChefBlind, Anims::Search, false, false));
    GoTo(STATE(WaitForNeighborState));
    return false;
}

}  // namespace Brakk::Game::LevelTarvo
