/*
 * Carries out the neighbour's shared command, trick and repair logic. A command passes
 * MayHandleCommand, is executed by HandleCommand and may set one of the four latches, which a
 * waiting state such as AwaitBeating later consumes. Tricks are bracketed by BeginTrick and
 * EndTrick, which share didEnableTrickCam, so the end uses the camera decision made at the
 * beginning. The walking states are run repeatedly: they return while he is still on his way and
 * queue their actions once he has arrived.
 */
#include "scripts_series2/NeighborBrakk2.h"

#include "logic/commands/Command.h"
#include "logic/controller/LogicPresentation.h"
#include "logic/jobs/CallbackJob.h"

#include "world/entities/Anchor.h"

#include "engine/base/Names.h"

#include <algorithm>

namespace Brakk::Game {

using namespace Series2;
using Scripts::IsPresent;

Logic::LogicController* NeighborBrakk2::Logic() const {
    LogicController* logic = BrainScriptBase::Logic();
    return logic ? logic : LogicController::Instance();
}

// --- activation and the shared first state

void NeighborBrakk2::OnEnabled() {
    // All four are replaced, which drops triggers left from an earlier activation. This precedes
    // the start, so InitState finds them made and leaves them alone.
    MakeLatches(false);
    Scripts::StartScript(*this);
}

void NeighborBrakk2::MakeLatches(bool onlyMissing) {
    auto make = [onlyMissing](std::optional<TriggerEvent>& latch, std::string_view name) {
        // With onlyMissing an existing latch keeps its triggered mark; without it the latch is
        // built anew.
        if (!onlyMissing || !latch) latch.emplace(std::string(name));
    };
    make(mirelleFightEvent, Triggers::MirelleFight);
    make(motherFightEvent, Triggers::MotherFight);
    make(motherCalledEvent, Triggers::Call);
    make(motherOrderedEvent, Triggers::Order);
}

void NeighborBrakk2::InitState(ActorBrain&) {
    MakeLatches(true);
}

// Reads the mark without resetting it, so asking does not take the trigger away from the state
// that waits for it. An unknown name or a latch not yet made gives false.
bool NeighborBrakk2::IsLatched(std::string_view triggerName) const {
    for (const auto* latch :
         {&mirelleFightEvent, &motherFightEvent, &motherCalledEvent, &motherOrderedEvent}) {
        if (*latch && Engine::NameEquals((*latch)->TriggerName(), triggerName))
            return (*latch)->IsTriggered();
    }
    return false;
}

// --- commands

Logic::HandleAbleTag NeighborBrakk2::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const State& state = GetState();
    // Before his routine has begun, everything is put off, whatever the command is.
    if (state == STATE(InitState) || state == STATE(IdleState)) return HandleAbleTag::Later;
    const std::string& name = command.Name();
    auto is = [&name](std::string_view other) { return Engine::NameEquals(name, other); };
    const bool isLatch =
        is(Triggers::MirelleFight) || is(Triggers::MotherFight) || is(Triggers::Call) || is(Triggers::Order);

    // A latch command that cannot be executed yet has to wait, since a state may depend on it; the
    // others are dropped.
    if (!command.MayExecute(&brain)) return isLatch ? HandleAbleTag::Later : HandleAbleTag::No;
    LogicController* logic = Logic();
    const bool hunting = logic && logic->IsHunterModeActive();
    // In hunter mode "run" fails this test and the next one, so it ends at No; outside it, "run"
    // is treated like "fight".
    if (is(Triggers::Fight) || is(Triggers::Die) || is(Triggers::Call) || is(Triggers::Order) ||
        (is(Triggers::Run) && !hunting)) {
        return brain.ShouldInterruptJobs(command.GetDestinationRoom()) ? HandleAbleTag::Yes
                                                                       : HandleAbleTag::Later;
    }
    // Taken without asking whether jobs may be interrupted, because these commands end the wait in
    // AwaitBeating.
    if (is(Triggers::MirelleFight) || is(Triggers::MotherFight)) return HandleAbleTag::Yes;
    return HandleAbleTag::No;
}

void NeighborBrakk2::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (!command) return;
    command->Execute(brain);
    // The command is offered to all four latches after it has been executed; latches not yet made
    // are skipped.
    for (auto* latch : {&mirelleFightEvent, &motherFightEvent, &motherCalledEvent, &motherOrderedEvent}) {
        if (*latch) (*latch)->Handle(*command);
    }
}

// --- helpers

void NeighborBrakk2::ShowBubble(ActorBrain& brain, const GameEntity* entity) const {
    if (LogicController* logic = Logic())
        logic->Presentation().SetActorBubble(brain, entity ? entity->Icon() : nullptr);
}

void NeighborBrakk2::ShowBubble(ActorBrain& brain, std::string_view iconName) const {
    if (LogicController* logic = Logic()) {
        if (iconName.empty()) {
            logic->ClearActorBubble(brain);
        } else {
            logic->Presentation().SetActorBubble(brain, iconName);
        }
    }
}

Logic::ActionScript& NeighborBrakk2::BeginTrick(ActionScript& script, TrickCallbackFlag flags) {
    LogicController* logic = Logic();
    // The option is read once and kept, so a change of it during the trick does not unbalance the
    // end.
    didEnableTrickCam = logic && logic->AutoTrickCam();
    return script.AddTrickBegin(didEnableTrickCam, flags);
}

Logic::ActionScript& NeighborBrakk2::EndTrick(ActionScript& script, TrickCallbackFlag flags) {
    // The flag is passed on before it is cleared; in the other order the end would always be told
    // that no camera was on.
    script.AddTrickEnd(didEnableTrickCam, flags);
    didEnableTrickCam = false;
    return script;
}

bool NeighborBrakk2::AddUse(ActionScript& script, GameEntity* used, std::string_view actionName,
                            GameEntity* prepared, GameEntity* plain, ShoutCategory shout,
                            std::string_view repairAction, TrickCallbackFlag flags) {
    script.AddAction(used, actionName);
    // The null test matters: with both `used` and `prepared` null the comparison alone would find
    // them equal and report a sprung trick.
    if (!used || used != prepared) return false;
    AddSprungTrick(script, shout, prepared, plain, repairAction, flags);
    return true;
}

Logic::ActionScript& NeighborBrakk2::AddSprungTrick(ActionScript& script, ShoutCategory shout,
                                                    GameEntity* prepared, GameEntity* plain,
                                                    std::string_view repairAction, TrickCallbackFlag flags) {
    // The order sets what belongs to the trick: the steps already in the script and the shout are
    // framed, while the repair and the switch are added after the frame. The use must therefore be
    // in the script before this call.
    script.AddShout(shout, Facing::Front, WithShoutBubble).AddMakeTrick(flags);
    if (!repairAction.empty()) script.AddAction(prepared, repairAction);
    return script.AddSwitchObject(prepared, plain, OwnDrawLayer, "");
}

bool NeighborBrakk2::AwaitBeating(ActorBrain& brain, std::optional<TriggerEvent>& latch,
                                  std::string_view hurtIcon, ShoutCategory shout, State continuation) {
    // Repeated on each run while he waits, the one on which the latch fires included; that run
    // then makes him active again below.
    brain.SetIsInactive(true);
    ShowBubble(brain, hurtIcon);
    // CheckAndReset consumes the trigger, so one beating ends one wait. A latch that is already
    // set ends the wait on its first run.
    if (!latch || !latch->CheckAndReset()) return false;
    brain.SetIsInactive(false);
    ActionScript script(brain);
    script.AddShout(shout, Facing::Front, WithShoutBubble);
    EndTrick(script).Execute(continuation, Switch::AtOnce);
    return true;
}

int NeighborBrakk2::Ticks(float seconds) const {
    LogicController* logic = Logic();
    const int ticks = logic ? logic->ConvertSecondsToLogicTicks(seconds)
                            : static_cast<int>(seconds * LogicController::DefaultLogicTickRate);
    return std::max(1, ticks);
}

// --- detect and repair

void NeighborBrakk2::RunDetectDestroyedObjectActions(ActorBrain& brain, GameEntity* destroyedEntity,
                                                     State repairState, State postRepairState,
                                                     ShoutCategory shoutCategory) {
    // Checked on each run, so an object that disappears while he is walking also sends him on to
    // the state after the repair.
    if (!IsPresent(destroyedEntity)) {
        GoTo(postRepairState);
        return;
    }
    GameEntity* self = brain.Entity();
    // Without an anchor for him he walks to the object itself.
    Anchor* anchor = self ? destroyedEntity->GetAnchorByTargetName(self->WorldObjectName()) : nullptr;
    // He walks there first, so the trick begins with him standing at the object.
    if (MovingToObject(brain, destroyedEntity, anchor)) return;
    ActionScript script(brain);
    // The bubble is a job of the script, so it changes in sequence with the other steps. The job
    // runs later than this call, hence the handle instead of a raw pointer; ShowBubble accepts the
    // null of an object that is gone.
    script.AddJob(
        Logic::CallbackJob::Create([this, target = destroyedEntity->GetHandle<GameEntity>()](ActorBrain& b) {
            ShowBubble(b, target.Get());
            return true;
        }));
    script.AddShout(shoutCategory, Facing::Backwards, WithShoutBubble)
        .AddMakeTrick(TrickCallbackFlag::None)
        .Execute(repairState, Switch::AtOnce);
}

void NeighborBrakk2::RunRepairObjectActions(ActorBrain& brain, GameEntity* brokenEntity,
                                            GameEntity* repairedEntity, std::string_view actionName,
                                            State stateWhenFinished, bool endTrickCam) {
    // If the object vanishes while he walks to it, the next run of the state takes this branch and
    // still closes the trick.
    if (!IsPresent(brokenEntity)) {
        // Nothing to mend; the trick that the break began ends all the same.
        if (endTrickCam) {
            // There is no action script on this path, so the end is run as a job of its own, with
            // the camera flag read before it is cleared.
            brain.AddAndRunJob(
                Logic::BrainScriptBase::CreateTrickEndCBJob(didEnableTrickCam, TrickCallbackFlag::None));
            didEnableTrickCam = false;
        }
        // An empty state means stay in the current one.
        if (stateWhenFinished) GoTo(stateWhenFinished);
        return;
    }
    if (MovingToObject(brain, brokenEntity)) return;
    ShowBubble(brain, brokenEntity);
    ActionScript script(brain);
    // The repair action is played on the broken object, so the switch to its twin has to follow
    // it.
    script.AddAction(brokenEntity, actionName)
        .AddSwitchObject(brokenEntity, repairedEntity, OwnDrawLayer, "");
    // Added last, so the trick stays open until the repaired object is in place. Without
    // endTrickCam the flag is left for a later EndTrick.
    if (endTrickCam) EndTrick(script);
    script.Execute(stateWhenFinished, Switch::AtOnce);
}

}  // namespace Brakk::Game
