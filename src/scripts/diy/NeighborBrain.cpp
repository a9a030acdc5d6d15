/*
 * Runs the neighbour's repair circuit as a chain of states and, beside it, the helper that swaps
 * the heater, the basin and an outlet. A typical state walks to an object, lets FirstPresent tell
 * which twin stands there and queues a script that names the state to follow. It is called again
 * while he walks and decides nothing before he has arrived, so a swap made on his way still
 * counts. The two brains share no fields: the neighbour sees the helper's work in the twins it
 * puts into the world. InitState has to come first in both, since it fetches the pointers the
 * states use.
 */
#include "scripts/diy/NeighborBrain.h"

#include "logic/jobs/MovementJobs.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"

namespace Brakk::Game::LevelDIY {

using Scripts::FirstPresent;
using Scripts::IsPresent;

bool NeighborBrain::Run(ActorBrain& brain) {
    // One reaction a run; a latch found later stays set for a later run.
    if (!ReactToElectroTrap()) ReactToSlip(brain, groundMarblesEvent);
    // Called whether or not one of the two reactions fired, and last, so that it follows any
    // change of state they ask for.
    return NeighborBrakk1::Run(brain);
}

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk1::InitState(brain);
    // The fetch must precede the first state, which uses theChairParts from its first line.
    AssignCachedItems();
    isBasinFlooded = false;
    GoTo(STATE(GoToChairkitState));
}

// Looks the objects up by world name and keeps bare pointers; nothing here owns them. Both twins
// of a pair are fetched, including the one not on show, because later scripts switch one for the
// other.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theBasinValveOpen, WorldObjects::ValveOn);
    Scripts::Fetch(logic, theBasinValveClosed, WorldObjects::ValveOff);
    Scripts::Fetch(logic, theBasinValveFixed, WorldObjects::ValveFixed);
    Scripts::Fetch(logic, theBasin, WorldObjects::Basin);
    Scripts::Fetch(logic, theBasinFlooded, WorldObjects::BasinFlooded);
    Scripts::Fetch(logic, theHeater, WorldObjects::Heater);
    Scripts::Fetch(logic, theHeaterHot, WorldObjects::HeaterHot);
    Scripts::Fetch(logic, theHeatValveOpen, WorldObjects::HeatValveOn);
    Scripts::Fetch(logic, theHeatValveClosed, WorldObjects::HeatValveOff);
    Scripts::Fetch(logic, theHeatValveFixed, WorldObjects::HeatValveFixed);
    Scripts::Fetch(logic, theNoFuse, WorldObjects::NoFuse);
    Scripts::Fetch(logic, theFuse, WorldObjects::Fuse);
    Scripts::Fetch(logic, theLadder, WorldObjects::Ladder);
    Scripts::Fetch(logic, theLadderCut, WorldObjects::LadderCut);
    Scripts::Fetch(logic, theChairManual, WorldObjects::ChairManual);
    Scripts::Fetch(logic, theChairManualBad, WorldObjects::ChairManualBad);
    Scripts::Fetch(logic, theChairParts, WorldObjects::ChairParts);
    Scripts::Fetch(logic, thePowertool, WorldObjects::Powertool);
    Scripts::Fetch(logic, theBadPowertool, WorldObjects::BadPowertool);
    Scripts::Fetch(logic, theBalcony, Rooms::Balcony);
    // The trap and its outlet are the house's: this level needs them.
    Scripts::Fetch(logic, theOutlet, WorldObjects::Outlet);
    Scripts::Fetch(logic, theElectroTrap, WorldObjects::ElectroTrap);
}

// --- helpers

bool NeighborBrain::WalkingStoppably(ActorBrain& brain, GameEntity* destination) {
    // Raised again on each call while he walks and dropped on the call that finds him there, so
    // the script a state builds next starts with the flag off. On true the caller must return at
    // once.
    SetIsStoppable(true);
    if (MovingToObject(brain, destination)) return true;
    SetIsStoppable(false);
    return false;
}

void NeighborBrain::AddSurprise(ActionScript& script, ActorBrain& brain) const {
    script.AddAction(brain.Entity(), Anims::Surprise);
}

void NeighborBrain::AddAnger(ActionScript& script, GameEntity* entity) const {
    // An entity without this animation gets no step, so callers can pass an object without asking
    // first.
    if (HasAction(entity, House::Anims::Anger)) script.AddAction(entity, House::Anims::Anger);
}

Logic::State NeighborBrain::AfterPowerTool() {
    // Decided while the caller's script is being built, not when it ends. Of these states only
    // RunToBasinValveState puts the fixed valve in, so the grinding cannot change the answer.
    return IsPresent(theBasinValveFixed) ? STATE(GoToHeaterState) : STATE(GoToBasinValveState);
}

// --- the stool and the grinder

void NeighborBrain::GoToChairkitState(ActorBrain& brain) {
    ShowBubble(brain, theChairParts);
    if (WalkingStoppably(brain, theChairParts)) return;

    Item* manual = FirstPresent({theChairManual, theChairManualBad});
    ActionScript script(brain);
    // The null test matters: with neither manual present, `manual` is null and would equal a bad
    // twin that was never found. Without any manual he assembles the stool the normal way.
    if (manual && manual == theChairManualBad) {
        // With the wrong manual he builds the electric version, walks to the manual, mends it and
        // switches it for the right one, then takes the stool apart again. The next round
        // therefore finds theChairManual and takes the plain branch, unless the manual is
        // exchanged again. He does not rebuild the stool in this round.
        script.AddAction(theChairParts, Anims::AssembleElectric);
        AddSurprise(script, brain);
        script.AddJob(Logic::GotoObjectJob::Create(theChairManualBad, false));
        if (HasAction(theChairManualBad, Anims::Surprise))
            script.AddAction(theChairManualBad, Anims::Surprise);
        AddAnger(script, theChairParts);
        script.AddShout(ShoutCategory::Medium, Facing::Backwards, WithShoutBubble)
            .AddAction(theChairManualBad, Anims::Repair)
            .AddSwitchObject(theChairManualBad, theChairManual, OwnDrawLayer, "")
            .AddJob(Logic::GotoObjectJob::Create(theChairParts, true))
            .AddAction(theChairParts, Anims::Disassemble)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(theChairParts, Anims::Assemble);
        AddSurprise(script, brain);
    }
    script.Execute(STATE(GoToPowerToolState), Switch::AtOnce);
}

void NeighborBrain::GoToPowerToolState(ActorBrain& brain) {
    ShowBubble(brain, thePowertool);
    if (WalkingStoppably(brain, thePowertool)) return;

    Item* tool = FirstPresent({thePowertool, theBadPowertool});
    if (!tool) {
        // Nothing to grind with: he shrugs and goes on.
        ActionScript script(brain);
        AddSurprise(script, brain);
        script.Execute(AfterPowerTool(), Switch::AtOnce);
        return;
    }
    ActionScript script(brain);
    // The grinder leaves the world while he uses it. Both paths below have to put one back on
    // theBalcony, or the next round ends in the shrug above.
    script.AddAction(tool, Anims::Take).AddRemoveObject(tool);
    if (tool == theBadPowertool) {
        script.AddAction(tool, Anims::Grind);
        AddAnger(script, tool);
        // The tampered grinder goes back as it is, because RepairPowerToolState still needs it
        // there to turn it into thePowertool.
        script.AddShout(ShoutCategory::Standard, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .AddAction(tool, Anims::Give)
            .AddAddObject(theBadPowertool, theBalcony, OwnDrawLayer, "")
            .Execute(STATE(RepairPowerToolState), Switch::AtOnce);
        return;
    }
    script.AddAction(tool, Anims::Grind)
        .AddAction(tool, Anims::Give)
        .AddAddObject(thePowertool, theBalcony, OwnDrawLayer, "")
        .Execute(AfterPowerTool(), Switch::AtOnce);
}

void NeighborBrain::RepairPowerToolState(ActorBrain& brain) {
    RunRepairObjectActions(brain, theBadPowertool, thePowertool, Anims::Repair, AfterPowerTool(), true, true);
}

// --- water and heating

void NeighborBrain::GoToBasinValveState(ActorBrain& brain) {
    ShowBubble(brain, theBasinValveOpen);
    if (WalkingStoppably(brain, theBasinValveOpen)) return;

    ActionScript script(brain);
    // If the open valve is gone, the player has been quicker or the valve is already closed: he is
    // only surprised, and nothing is switched. RunToBasinValveState undoes this closing later in
    // the round.
    if (IsPresent(theBasinValveOpen)) {
        script.AddAction(theBasinValveOpen, Anims::SwitchOff)
            .AddSwitchObject(theBasinValveOpen, theBasinValveClosed, OwnDrawLayer, "");
    } else {
        AddSurprise(script, brain);
    }
    script.Execute(STATE(GoToHeaterState), Switch::AtOnce);
}

void NeighborBrain::GoToHeaterState(ActorBrain& brain) {
    ShowBubble(brain, theHeater);
    if (WalkingStoppably(brain, theHeater)) return;

    Item* heater = FirstPresent({theHeater, theHeaterHot});
    ActionScript script(brain);
    if (heater && heater == theHeaterHot) {
        // Nothing here turns theHeaterHot back into theHeater. That is left to AuxBrain::RunState,
        // once its isHeaterHot flag has gone false.
        script.AddAction(theHeaterHot, Anims::Vent);
        AddAnger(script, theHeaterHot);
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .Execute(STATE(RunToHeatValveState), Switch::AtOnce);
        return;
    }
    script.AddAction(theHeater, Anims::Vent).Execute(STATE(GoToBasinState), Switch::AtOnce);
}

void NeighborBrain::RunToHeatValveState(ActorBrain& brain) {
    ShowBubble(brain, theHeatValveClosed);
    // Set on each call along the way and put back to walking on arrival. GoToBasinState sets no
    // gait of its own, so without the reset he would run there too.
    brain.SetMoveType(MoveType::Run);
    if (WalkingStoppably(brain, theHeatValveClosed)) return;
    brain.SetMoveType(MoveType::Walk);

    Item* valve = FirstPresent({theHeatValveClosed, theHeatValveOpen, theHeatValveFixed});
    ActionScript script(brain);
    // Three cases: an open valve is shut and fixed without surprise; a closed one surprises him
    // but is fixed all the same; a fixed one surprises him and is left as it is. With no valve at
    // all only the surprise remains.
    if (valve != theHeatValveOpen) AddSurprise(script, brain);
    if (valve) {
        script.AddAction(valve, Anims::SwitchOff);
        if (valve != theHeatValveFixed) script.AddSwitchObject(valve, theHeatValveFixed, OwnDrawLayer, "");
    }
    script.Execute(STATE(GoToBasinState), Switch::AtOnce);
}

void NeighborBrain::GoToBasinState(ActorBrain& brain) {
    ShowBubble(brain, theBasin);
    if (WalkingStoppably(brain, theBasin)) return;

    // The basin itself is not switched here: the helper shows it running or dry.
    Item* basin = FirstPresent({theBasin, theBasinFlooded});
    ActionScript script(brain);
    if (basin && basin == theBasinFlooded) {
        // RunToBasinValveState goes by this flag and not by the basin, which the helper may
        // already have swapped to dry by the time he reaches the valve.
        isBasinFlooded = true;
        script.AddAction(theBasinFlooded, Anims::Repair);
        AddAnger(script, theBasinFlooded);
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(theBasin, Anims::Repair);
    }
    // Once the valve is fixed there is nothing left to turn on again, so the second trip to it is
    // left out and he goes straight for the fuse.
    script.Execute(IsPresent(theBasinValveFixed) ? STATE(GoGetFuseState) : STATE(RunToBasinValveState),
                   Switch::AtOnce);
}

void NeighborBrain::RunToBasinValveState(ActorBrain& brain) {
    ShowBubble(brain, theBasinValveOpen);
    // He hurries only after finding the basin running; the return to walking below is harmless
    // when he never ran.
    if (isBasinFlooded) brain.SetMoveType(MoveType::Run);
    if (WalkingStoppably(brain, theBasinValveOpen)) return;
    brain.SetMoveType(MoveType::Walk);

    Item* valve = FirstPresent({theBasinValveOpen, theBasinValveClosed});
    ActionScript script(brain);
    // After a flood whichever valve is there, open or closed, becomes theBasinValveFixed, and a
    // closed one also surprises him. Without a flood the closed valve is opened again, which
    // undoes GoToBasinValveState. If it is already open, or missing, he is surprised and leaves
    // it.
    if (isBasinFlooded) {
        if (valve != theBasinValveOpen) AddSurprise(script, brain);
        if (valve) {
            script.AddAction(valve, Anims::SwitchOff)
                .AddSwitchObject(valve, theBasinValveFixed, OwnDrawLayer, "");
        }
    } else if (valve && valve == theBasinValveClosed) {
        script.AddAction(theBasinValveClosed, Anims::SwitchOn)
            .AddSwitchObject(theBasinValveClosed, theBasinValveOpen, OwnDrawLayer, "");
    } else {
        AddSurprise(script, brain);
    }
    script.Execute(STATE(GoGetFuseState), Switch::AtOnce);
}

// --- the fuse and the ladder

void NeighborBrain::GoGetFuseState(ActorBrain& brain) {
    ShowBubble(brain, theFuse);
    if (WalkingStoppably(brain, theFuse)) return;

    ActionScript script(brain);
    // Switching in theNoFuse is what makes the drilling harmless: GoToLadderState looks for
    // theFuse again, so putting it back in the meantime brings the shock.
    if (IsPresent(theFuse)) {
        script.AddAction(theFuse, Anims::GetFuse).AddSwitchObject(theFuse, theNoFuse, OwnDrawLayer, "");
    } else {
        AddSurprise(script, brain);
    }
    script.Execute(STATE(GoToLadderState), Switch::AtOnce);
}

void NeighborBrain::GoToLadderState(ActorBrain& brain) {
    ShowBubble(brain, theLadder);
    // WalkingStoppably would drop the flag on arrival. Here it stays up while he gets onto the
    // ladder as well, and is lowered only after EnteringObject returns false or when there is no
    // ladder.
    SetIsStoppable(true);
    if (MovingToObject(brain, theLadder)) return;

    Item* ladder = FirstPresent({theLadder, theLadderCut});
    // Read once for this call, so the opening of the frame and the choice of drilling script below
    // agree on whether the fuse is in.
    const bool fuseIn = IsPresent(theFuse);
    if (ladder == theLadderCut || fuseIn) {
        // At the ladder the trick is as good as played: the camera follows him up from here.
        LogicController* logic = Logic();
        didEnableTrickCam = logic && logic->AutoTrickCam();
        brain.AddAndRunJob(
            Logic::BrainScriptBase::CreateTrickBeginCBJob(didEnableTrickCam, TrickCallbackFlag::None));
        isTrickFrameOpen = true;
    } else {
        // The fuse was taken out again while a frame stood open for it: nothing will close it later.
        EndOpenTrickFrame(brain);
    }
    if (!ladder) {
        SetIsStoppable(false);
        // With the fuse in, the frame was opened just above, and without a ladder no shock will
        // follow to close it.
        EndOpenTrickFrame(brain);
        ActionScript script(brain);
        AddSurprise(script, brain);
        script.Execute(STATE(GoPutFuseState), Switch::AtOnce);
        return;
    }
    if (EnteringObject(brain, ladder)) return;
    SetIsStoppable(false);

    ActionScript script(brain);
    if (ladder == theLadderCut) {
        GameEntity* self = brain.Entity();
        // The step off the ladder is queued only while he has a parent entity to leave.
        if (self && self->ParentEntity()) script.AddLeave(theLadderCut);
        AddAnger(script, theLadderCut);
        script.AddShout(ShoutCategory::Standard, Facing::Front, WithShoutBubble)
            .Execute(STATE(RepairLadderState), Switch::AtOnce);
        return;
    }
    // Reached only with the whole ladder. Fuse in: drill, shock, climb down, wheeze, anger and
    // shout, then the frame ends. Fuse out: drill, touch, climb down. Both go on to the fuse box.
    if (fuseIn) {
        AddTrickBegin(script, TrickCallbackFlag::None)
            .AddAction(theLadder, Anims::Drill)
            .AddAction(theLadder, Anims::TouchElectricity)
            .AddAction(theLadder, Anims::Climbdown)
            .AddAction(brain.Entity(), Anims::Wheeze);
        AddAnger(script, theLadder);
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble);
        AddTrickEnd(script);
    } else {
        script.AddAction(theLadder, Anims::Drill)
            .AddAction(theLadder, Anims::Touch)
            .AddAction(theLadder, Anims::Climbdown);
    }
    script.Execute(STATE(GoPutFuseState), Switch::AtOnce);
}

// Leads back to GoToLadderState and not onward, so he still drills in the same round. With a sawn
// ladder and the fuse in, one round brings the broken ladder first and the shock after it.
void NeighborBrain::RepairLadderState(ActorBrain& brain) {
    // With the fuse in, the frame stays open for the shock that follows on the mended ladder.
    RunRepairObjectActions(brain, theLadderCut, theLadder, Anims::Repair, STATE(GoToLadderState),
                           !IsPresent(theFuse), true);
}

void NeighborBrain::GoPutFuseState(ActorBrain& brain) {
    ShowBubble(brain, theNoFuse);
    // The walk aims at theFuse although theNoFuse is normally the twin on show; the bubble shows
    // the latter.
    if (WalkingStoppably(brain, theFuse)) return;

    ActionScript script(brain);
    // If the fuse is already back there is nothing to insert, and he is only surprised. Either way
    // the circuit starts again at the stool.
    if (IsPresent(theNoFuse)) {
        script.AddAction(theNoFuse, Anims::PutFuse).AddSwitchObject(theNoFuse, theFuse, OwnDrawLayer, "");
    } else {
        AddSurprise(script, brain);
    }
    script.Execute(STATE(GoToChairkitState), Switch::AtOnce);
}

// --- the electric trap, without a bubble in this level

void NeighborBrain::GetElectrocutedState(ActorBrain& brain) {
    // Checked on each call, so if the trap disappears before he gets there he takes up
    // postElectroTrapState instead of playing the shock.
    if (!IsPresent(theElectroTrap)) {
        GoTo(postElectroTrapState);
        return;
    }
    // Taken before the call that moves him; it picks the frightened pose, Scared3 when he faces
    // left and Scared1 otherwise.
    const MoveDir facing = brain.GetMoveDir();
    if (MovingToObject(brain, theElectroTrap)) return;
    GameEntity* self = brain.Entity();
    ActionScript(brain)
        .AddPlayAnim(
            self, std::string(facing == MoveDir::Left ? House::Anims::Scared3 : House::Anims::Scared1), true)
        .AddAction(self, Anims::ElectroShock)
        .AddShout(ShoutCategory::Medium, Facing::Backwards, WithShoutBubble)
        .AddMakeTrick(TrickCallbackFlag::None)
        .Execute(STATE(RepairElectroTrapState), Switch::AtOnce);
}

void NeighborBrain::RepairElectroTrapState(ActorBrain& brain) {
    // The trap may have gone since the shock; then there is nothing to mend and he resumes
    // directly.
    if (!IsPresent(theElectroTrap)) {
        GoTo(postElectroTrapState);
        return;
    }
    RunRepairObjectActions(brain, theElectroTrap, theOutlet, Anims::Repair, postElectroTrapState, true, true);
}

// --- the helper

void AuxBrain::OnEnabled() {
    Engine::Log::Info("LevelDIY: AuxBrainscript.OnEnable()");
    Initialize();
}

void AuxBrain::InitState(ActorBrain& brain) {
    // The script's own controller is preferred, then the brain's, then the global instance.
    Logic::LogicController* logic = Logic() ? Logic() : brain.Logic();
    if (!logic) logic = Logic::LogicController::Instance();
    Scripts::Fetch(logic, theHeater, WorldObjects::Heater);
    Scripts::Fetch(logic, theHeaterHot, WorldObjects::HeaterHot);
    Scripts::Fetch(logic, theBasin, WorldObjects::Basin);
    Scripts::Fetch(logic, theBasinFlooded, WorldObjects::BasinFlooded);
    Scripts::Fetch(logic, theOutletNoWater, WorldObjects::OutletNoWater, false);
    Scripts::Fetch(logic, theOutlet, WorldObjects::Outlet, false);
    Scripts::Fetch(logic, theWater, WorldObjects::Water, false);
    Scripts::Fetch(logic, theNeighbor, Logic::LogicController::NeighborName);
    // These starting values make the first RunState act: with theBasin on show and the water on,
    // it swaps in theBasinFlooded.
    isHeaterHot = false;
    isWaterOn = true;
    SetState(STATE(RunState), false);
}

// Heater and water triggers only set a flag, and RunState does the swap when it can, so a trigger
// that arrives while the neighbour stands there is not lost. The outlet is exchanged here at once,
// without looking where he is. Other names are ignored.
void AuxBrain::HandleCommand(ActorBrain&, const Logic::CommandPtr& command) {
    if (!command) return;
    auto is = [&name = command->Name()](std::string_view other) { return Engine::NameEquals(name, other); };
    if (is(Triggers::HeaterOn)) {
        isHeaterHot = true;
    } else if (is(Triggers::HeaterOff)) {
        isHeaterHot = false;
    } else if (is(Triggers::WaterOn)) {
        isWaterOn = true;
    } else if (is(Triggers::WaterOff)) {
        isWaterOn = false;
    } else if (is(Triggers::ChangeOutlet)) {
        Logic::LogicController* logic = Logic() ? Logic() : Logic::LogicController::Instance();
        // Both outlets must have been found; otherwise the old one would be removed with nothing
        // to take its place.
        if (logic && theOutletNoWater && theOutlet) {
            logic->RemoveEntityFromWorld(theOutletNoWater);
            logic->AddEntityToWorld(theOutlet, theOutlet->CurrentRoom(), OwnDrawLayer, "");
        }
    }
}

void AuxBrain::SwapUnlessWatched(Item* shown, Item* other, std::string_view animName) {
    if (!shown || !other) return;
    Anchor* anchor = theNeighbor ? shown->GetAnchorByTargetName(theNeighbor->WorldObjectName()) : nullptr;
    // Giving up here needs no note of its own: the flag still differs from what is shown, so
    // RunState tries again on its next call.
    if (IsAtPosition(theNeighbor, shown, anchor)) return;
    Logic::LogicController* logic = Logic() ? Logic() : Logic::LogicController::Instance();
    if (!logic) return;
    // Read before the removal, while `shown` still stands in its room, so that `other` appears in
    // the same one.
    LevelRoom* room = shown->CurrentRoom();
    logic->RemoveEntityFromWorld(shown);
    logic->AddEntityToWorld(other, room, OwnDrawLayer, animName);
}

void AuxBrain::RunState(ActorBrain&) {
    // A swap is due when the picture and the flag disagree. Example: theHeater on show gives
    // false, isHeaterHot is true, so theHeaterHot comes in; on the next call both are true and
    // nothing happens. With neither twin present the pair is skipped.
    if (Item* heater = FirstPresent({theHeater, theHeaterHot});
        heater && (heater == theHeaterHot) != isHeaterHot)
        SwapUnlessWatched(heater, heater == theHeaterHot ? theHeater : theHeaterHot, "");
    if (Item* basin = FirstPresent({theBasin, theBasinFlooded});
        basin && (basin == theBasinFlooded) != isWaterOn)
        SwapUnlessWatched(basin, basin == theBasinFlooded ? theBasin : theBasinFlooded, Anims::Standing);
}

}  // namespace Brakk::Game::LevelDIY
