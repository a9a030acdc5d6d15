/*
 * Runs the neighbour and Mirelle as state machines whose state methods are called repeatedly, with
 * an early return while a walk is still under way. The neighbour goes round rickshaw, head-banging
 * spot, gong, hot-dog shop and jade, then starts again. At each stop FirstPresent finds which of
 * two twin items is there, the ordinary or the prepared one, and the queued script depends on it.
 * The two brains meet at the rickshaw: he waits for the fight event and then mends it, and she
 * gets back in once the ordinary twin has returned.
 */
#include "scripts_series2/gong/Gong.h"

#include "logic/commands/Command.h"
#include "logic/jobs/CallbackJob.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"

namespace Brakk::Game::LevelGong {

using Logic::HandleAbleTag;
using Scripts::FirstPresent;
using Scripts::IsPresent;

// --- the neighbour

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk2::InitState(brain);
    AssignCachedItems();
    didEnableTrickCam = false;
    GoTo(STATE(GoToRickshawState));
}

// The states tell an ordinary item from its prepared twin by comparing these pointers, so they
// must be filled before the first state runs. One may still be null, which the states check before
// they call through it.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theRickshaw, WorldObjects::Rickshaw);
    Scripts::Fetch(logic, theRickshawManip, WorldObjects::RickshawManip);
    Scripts::Fetch(logic, theHeadBanging, WorldObjects::HeadBanging);
    Scripts::Fetch(logic, theHeadBangingManip, WorldObjects::HeadBangingManip);
    Scripts::Fetch(logic, theGong, WorldObjects::Gong);
    Scripts::Fetch(logic, theGongManip, WorldObjects::GongManip);
    Scripts::Fetch(logic, theHotdog, WorldObjects::Hotdog);
    Scripts::Fetch(logic, theHotdogManip, WorldObjects::HotdogManip);
    Scripts::Fetch(logic, theJade, WorldObjects::Jade);
    Scripts::Fetch(logic, theJadeManip, WorldObjects::JadeManip);
    Scripts::Fetch(logic, theJadeDummy, WorldObjects::JadeDummy);
    Scripts::Fetch(logic, theVase, WorldObjects::Vase);
    Scripts::Fetch(logic, theVaseManip, WorldObjects::VaseManip);
    Scripts::Fetch(logic, theBrellisActor, WorldObjects::Brellis);
}

// In the two gong states every command but "gong" is put off, and elsewhere the base class
// decides. For "gong" the state does not matter: the answer is Yes if the command may execute and
// the brain would interrupt its jobs for that room, otherwise Later.
Logic::HandleAbleTag NeighborBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const State& state = GetState();
    // At the gong he waits for the strike; only the level's "gong" ends it early.
    const HandleAbleTag base = state == STATE(WaitForBrellisFinishedState) || state == STATE(FinishGongState)
                                   ? HandleAbleTag::Later
                                   : NeighborBrakk2::MayHandleCommand(brain, command);
    if (!Engine::NameEquals(command.Name(), Triggers::Gong)) return base;
    if (!command.MayExecute(&brain)) return HandleAbleTag::Later;
    return brain.ShouldInterruptJobs(command.GetDestinationRoom()) ? HandleAbleTag::Yes
                                                                   : HandleAbleTag::Later;
}

void NeighborBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    NeighborBrakk2::HandleCommand(brain, command);
    if (command && Engine::NameEquals(command->Name(), Triggers::Gong)) GoTo(STATE(FinishGongState));
}

void NeighborBrain::GoToRickshawState(ActorBrain& brain) {
    ShowBubble(brain, theRickshaw);
    if (MovingToObject(brain, theRickshaw)) return;

    Item* rickshaw = FirstPresent({theRickshaw, theRickshawManip});
    ActionScript script(brain);
    State next = STATE(GoToHeadBangState);
    // The null check matters: with neither twin there, a prepared pointer that is also null would
    // compare equal and start a trick without an item.
    if (rickshaw && rickshaw == theRickshawManip) {
        // It hurts Mirelle; the trick ends when he has mended it after her beating.
        brain.SetIsInactive(true);
        BeginTrick(script);
        next = STATE(WaitForMirelleFightState);
    }
    script.AddAction(rickshaw, Anims::Use).Execute(next, Switch::AtOnce);
}

void NeighborBrain::WaitForMirelleFightState(ActorBrain& brain) {
    brain.SetIsInactive(true);
    ShowBubble(brain, Series2::Icons::HurtByMirelle);
    // Reading the event also resets it, so one beating releases him once. Until then, or with no
    // event object at all, he stays here inactive.
    if (!mirelleFightEvent || !mirelleFightEvent->CheckAndReset()) return;
    brain.SetIsInactive(false);
    ActionScript(brain)
        .AddShout(ShoutCategory::Light, Facing::Front, WithShoutBubble)
        .Execute(STATE(RepairRickshawState), Switch::AtOnce);
}

void NeighborBrain::RepairRickshawState(ActorBrain& brain) {
    RunRepairObjectActions(brain, theRickshawManip, theRickshaw, Series2::Anims::Repair,
                           STATE(GoToHeadBangState), true);
}

void NeighborBrain::GoToHeadBangState(ActorBrain& brain) {
    ShowBubble(brain, theHeadBanging);
    if (MovingToObject(brain, theHeadBanging)) return;

    Item* spot = FirstPresent({theHeadBanging, theHeadBangingManip});
    ActionScript script(brain);
    script.AddAction(spot, Anims::Use);
    // The repair plays on the prepared twin, so it has to come before the switch that replaces it.
    // On the next round he then finds the ordinary spot again.
    if (spot && spot == theHeadBangingManip) {
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddAction(theHeadBangingManip, Anims::Repair)
            .AddMakeTrick(TrickCallbackFlag::None)
            .AddSwitchObject(theHeadBangingManip, theHeadBanging, OwnDrawLayer, "");
    }
    script.Execute(STATE(GoToGongState), Switch::AtOnce);
}

void NeighborBrain::GoToGongState(ActorBrain& brain) {
    ShowBubble(brain, theGong);
    Item* gong = FirstPresent({theGong, theGongManip});
    if (EnteringObject(brain, gong)) return;

    // The gong player strikes while he stands in the gong; its last step sends him on.
    auto* player = theBrellisActor ? theBrellisActor->GetNode().GetComponent<ActorBrain>() : nullptr;
    if (player) {
        // The script runs on the player's brain, but its callback job changes the neighbour's
        // state. With the prepared gong the trick begins here in the player's script and ends in
        // FinishGongState in the neighbour's. Without a player nothing is struck, and it is left
        // to a "gong" command to move him on.
        ActionScript strike(*player);
        if (gong && gong == theGongManip) BeginTrick(strike);
        strike.AddAction(gong, Anims::Use)
            .AddJob(Logic::BrainScriptBase::CreateSetBrainScriptStateCBJob(&brain, STATE(FinishGongState)))
            .Execute(KeepState, Switch::AtOnce);
    }
    // Leaving this state right away keeps it to one strike per visit; another pass would queue a
    // second one on the player.
    GoTo(STATE(WaitForBrellisFinishedState));
}

void NeighborBrain::WaitForBrellisFinishedState(ActorBrain& brain) {
    ShowBubble(brain, theGong);
}

// Entered from the strike's last job or through a "gong" command. He has been inside the gong
// since GoToGongState, so leaving it is queued before the shout and the repair.
void NeighborBrain::FinishGongState(ActorBrain& brain) {
    ShowBubble(brain, theGong);
    Item* gong = FirstPresent({theGong, theGongManip});
    ActionScript script(brain);
    if (gong) script.AddLeave(gong);
    if (gong && gong == theGongManip) {
        script.AddShout(ShoutCategory::HighBrakk2, Facing::Front, WithShoutBubble);
        EndTrick(script)
            .AddAction(theGongManip, Anims::Repair)
            .AddSwitchObject(theGongManip, theGong, OwnDrawLayer, "");
    }
    script.Execute(STATE(GoToHotdogState), Switch::AtOnce);
}

void NeighborBrain::GoToHotdogState(ActorBrain& brain) {
    ShowBubble(brain, theHotdog);
    if (MovingToObject(brain, theHotdog)) return;

    Item* shop = FirstPresent({theHotdog, theHotdogManip});
    ActionScript script(brain);
    script.AddAction(brain.Entity(), Anims::LookAround);
    AddUse(script, shop, Anims::Use, theHotdogManip, theHotdog, ShoutCategory::Medium);
    script.Execute(STATE(GoToJadeState), Switch::AtOnce);
}

void NeighborBrain::GoToJadeState(ActorBrain& brain) {
    ShowBubble(brain, theJade);
    if (MovingToObject(brain, theJade)) return;

    Item* jade = FirstPresent({theJade, theJadeManip});
    Item* vase = FirstPresent({theVase, theVaseManip});
    ActionScript script(brain);
    // A missing jade is treated like an ordinary one, hence the null checks on theJade. The vase
    // plays no part here: prepared on its own, it stays so until a round on which the jade is
    // prepared too.
    if (!jade || jade == theJade) {
        // Called directly, not queued, so the figure starts before his own look; the queued Stand
        // sets it back afterwards.
        if (theJade) theJade->PlayAnimByName(Anims::Look);
        script.AddAction(theJadeDummy, Anims::Look);
        if (theJade) script.AddPlayAnim(theJade, std::string(Anims::Stand), false);
        script.Execute(STATE(GoToRickshawState), Switch::AtOnce);
        return;
    }
    // With both prepared he gets the long crash and a Heavy shout; with the jade alone, the short
    // crash and a Light one. Either way the trick is made once and the jade is switched back, but
    // the vase only if it was prepared.
    const bool vasePrepared = vase && vase == theVaseManip;
    if (vasePrepared) {
        script.AddPlayAnim(theJadeManip, std::string(Anims::CrashLong), false)
            .AddAction(theVaseManip, Anims::CrashLong)
            .AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble);
    } else {
        script.AddPlayAnim(theJadeManip, std::string(Anims::Crash), false)
            .AddAction(vase, Anims::Crash)
            .AddShout(ShoutCategory::Light, Facing::Front, WithShoutBubble);
    }
    script.AddAction(theJadeManip, Anims::Repair)
        .AddMakeTrick(TrickCallbackFlag::None)
        .AddSwitchObject(theJadeManip, theJade, OwnDrawLayer, "");
    if (vasePrepared) script.AddSwitchObject(theVaseManip, theVase, OwnDrawLayer, "");
    script.Execute(STATE(GoToRickshawState), Switch::AtOnce);
}

// --- Mirelle

void MirelleBrain::OnEnabled() {
    Engine::Log::Info("LevelGong: MirelleBrain enabled");
    Initialize();
}

void MirelleBrain::InitState(ActorBrain& brain) {
    LogicController* logic = Logic();
    theRickshaw = logic ? logic->GetItemByName(WorldObjects::Rickshaw) : nullptr;
    theRickshawManip = logic ? logic->GetItemByName(WorldObjects::RickshawManip) : nullptr;
    theNeighbor = logic ? logic->GetActorByName(LogicController::NeighborName) : nullptr;
    // She rides in the rickshaw, in and out of the world with it: her script goes on across that.
    brain.SetResetBrainOnDisable(false);
    if (GameEntity* self = brain.Entity()) launchSpriteLayer = self->SpriteOrderLayer();
    GoTo(STATE(EnterRickshawState));
}

Logic::HandleAbleTag MirelleBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    return AnswerOwn(brain, command, {Triggers::HurtNeighbor});
}

void MirelleBrain::HandleCommand(ActorBrain&, const CommandPtr& command) {
    if (command && Is(*command, Triggers::HurtNeighbor)) GoTo(STATE(HurtNeighborState));
}

// Nothing here moves her on, so she rides in this state until "hurt_neighbor" takes her out. Her
// parent entity shows whether she is inside, which is why the result of EnteringObject can be
// ignored. She gets in only at the ordinary twin.
void MirelleBrain::EnterRickshawState(ActorBrain& brain) {
    brain.SetMoveType(MoveType::Walk);
    Item* rickshaw = FirstPresent({theRickshaw, theRickshawManip});
    GameEntity* self = brain.Entity();
    if (!self) return;
    // Inside, she rides along with whichever twin is there.
    if (self->ParentEntity()) {
        if (rickshaw) self->SetParentEntity(rickshaw, true);
        return;
    }
    if (rickshaw && rickshaw == theRickshaw) EnteringObject(brain, rickshaw);
}

void MirelleBrain::HurtNeighborState(ActorBrain& brain) {
    GameEntity* self = brain.Entity();
    // One layer above his: if he is on 3, she goes to 4. The layer saved in InitState comes back
    // once the rickshaw is mended.
    if (self && theNeighbor) self->SetSpriteOrderLayer(theNeighbor->SpriteOrderLayer() + 1);
    if (self && theRickshaw && theRickshawManip && self->ParentEntity() == theRickshaw)
        self->SetParentEntity(theRickshawManip, true);
    brain.SetMoveType(MoveType::Run);
    FightActor(brain, theNeighbor, STATE(WaitForRepairedRickshawState));
}

// She walks to the out anchor registered under her own name and waits there. The way back in opens
// when the neighbour's RepairRickshawState has brought the ordinary twin back.
void MirelleBrain::WaitForRepairedRickshawState(ActorBrain& brain) {
    brain.SetMoveType(MoveType::Walk);
    GameEntity* self = brain.Entity();
    Anchor* out =
        self && theRickshaw ? theRickshaw->GetOutAnchorByTargetName(self->WorldObjectName()) : nullptr;
    if (MovingToObject(brain, theRickshaw, out)) return;
    Item* rickshaw = FirstPresent({theRickshaw, theRickshawManip});
    if (rickshaw && rickshaw == theRickshaw) {
        if (self) self->SetSpriteOrderLayer(launchSpriteLayer);
        GoTo(STATE(EnterRickshawState));
    }
}

}  // namespace Brakk::Game::LevelGong
