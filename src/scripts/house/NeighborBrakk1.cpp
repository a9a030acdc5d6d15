/*
 * Gives the neighbour his shared reactions to spoiled objects, slippery things on the floor and
 * the electric trap. MayHandleCommand decides whether a command gets through, HandleCommand
 * executes it and offers it to the latches, and a ReactTo method later consumes a latch that
 * fired. That method stores the current state as the continuation and switches to a reaction
 * state, which ends by returning to the stored state. The microwave, portrait, toilet and antenna
 * go through a detect state that opens a trick frame and a repair state that swaps the spoiled
 * twin for the intact one and closes the frame. Slip and shock count as a single trick instead.
 * InitState has to fetch the objects first, since the states work on the pointers it fills.
 */
#include "scripts/house/NeighborBrakk1.h"

#include "logic/commands/Commands.h"
#include "logic/jobs/MovementJobs.h"

#include "world/entities/Anchor.h"

#include "engine/base/Names.h"

namespace Brakk::Game {

using namespace House;
using Scripts::IsPresent;

// Carries over the base part and the two slip settings. Every other member of this class starts
// from its default in the copy, so a new member that must survive copying has to be added here.
NeighborBrakk1::NeighborBrakk1(const NeighborBrakk1& other)
    : ExtendedSOOf(other),
      playSlipOnGroundJingle(other.playSlipOnGroundJingle),
      slipOnGroundLaughLevel(other.slipOnGroundLaughLevel) {}

// Redirects a walk to a destination that is not active to the first of its alternatives that is,
// so a caller may keep naming the normal object while its spoiled twin stands in its place. If no
// alternative is active either, the original destination and anchor are passed on unchanged.
bool NeighborBrakk1::MovingToObject(ActorBrain& brain, GameEntity* destEntity, Anchor* anchor) {
    if (destEntity && !destEntity->IsActiveInWorld()) {
        for (const auto& alternative : destEntity->Alternatives()) {
            GameEntity* twin = alternative.Get();
            if (!twin || !twin->IsActiveInWorld()) continue;
            // The twin's anchor of the same name: its own place to stand, where it has one.
            if (anchor) anchor = twin->GetAnchorByTargetName(anchor->TargetName());
            destEntity = twin;
            break;
        }
    }
    return BrainScriptBase::MovingToObject(brain, destEntity, anchor);
}

// Falls back to the global controller when the base has none. The result can still be null, which
// is why the callers here test it before use.
Logic::LogicController* NeighborBrakk1::Logic() const {
    LogicController* logic = BrainScriptBase::Logic();
    return logic ? logic : LogicController::Instance();
}

// --- activation and the shared first state

void NeighborBrakk1::OnEnabled() {
    // Runs before the script starts, so no object has been looked up for this pass. All eight
    // latches are therefore made regardless of what the level contains, and a trigger still
    // pending in an old latch is dropped because emplace replaces it.
    MakeLatches(false);
    Scripts::StartScript(*this);
}

// With onlyMissing set, an existing latch is left alone together with any trigger it holds;
// without it, each latch is rebuilt. No latch is ever removed here, even when the level lacks its
// object.
void NeighborBrakk1::MakeLatches(bool onlyMissing) {
    auto make = [onlyMissing](std::optional<TriggerEvent>& latch, std::string_view name, bool wanted) {
        if (onlyMissing && latch) return;
        if (wanted) latch.emplace(std::string(name));
    };
    make(electroTrapEvent, Triggers::ElectroTrap, true);
    make(groundSoapEvent, Triggers::GroundSoap, true);
    make(groundBananaEvent, Triggers::GroundBanana, true);
    make(groundMarblesEvent, Triggers::GroundMarbles, true);
    // On a later pass, an object latch only where the level has the spoiled twin.
    make(toiletStuffedEvent, Triggers::ToiletStuffed, !onlyMissing || theToiletStuffed);
    make(microwaveDirtyEvent, Triggers::MicrowaveDirty, !onlyMissing || theMicrowaveDirty);
    make(portraitSmearedEvent, Triggers::PortraitSmeared, !onlyMissing || theMumPortraitSmeared);
    make(antennaTwistedEvent, Triggers::AntennaTwisted, !onlyMissing || theAntennaTwisted);
}

void NeighborBrakk1::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    // Not every house level has every spoilable object: none of them is required.
    Scripts::Fetch(logic, theMicrowave, WorldObjects::Microwave, false);
    Scripts::Fetch(logic, theMicrowaveDirty, WorldObjects::MicrowaveDirty, false);
    Scripts::Fetch(logic, theMumPortrait, WorldObjects::MumPortrait, false);
    Scripts::Fetch(logic, theMumPortraitSmeared, WorldObjects::MumPortraitSmeared, false);
    Scripts::Fetch(logic, theAntenna, WorldObjects::Antenna, false);
    Scripts::Fetch(logic, theAntennaTwisted, WorldObjects::AntennaTwisted, false);
    Scripts::Fetch(logic, theToilet, WorldObjects::Toilet, false);
    Scripts::Fetch(logic, theToiletStuffed, WorldObjects::ToiletStuffed, false);
    Scripts::Fetch(logic, thePaperHolder, WorldObjects::PaperHolder, false);
    Scripts::Fetch(logic, theElectroTrap, WorldObjects::ElectroTrap, false);
    Scripts::Fetch(logic, theOutlet, WorldObjects::Outlet, false);
    // Must come after the fetches, because the object latches are created according to the
    // spoiled-twin pointers just filled in.
    MakeLatches(true);
    didEnableTrickCam = false;
}

// --- commands

void NeighborBrakk1::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (!command) return;
    command->Execute(brain);
    // Checked for slip commands only, so that a portrait or microwave trigger arriving between the
    // slip command and the reaction cannot overwrite the thing he slips on. The subject is kept as
    // a handle because ReactToSlip reads it back later.
    if (IsSlipLatch(*command)) {
        // The slip is on what this command names, not on whatever another trigger named since.
        const auto* trigger = dynamic_cast<const Logic::TriggerCommand*>(command.get());
        auto* subject = trigger ? dynamic_cast<GameEntity*>(trigger->Subject()) : nullptr;
        // A character is never a slippery thing to be cleaned away.
        if (subject && subject->IsActor()) subject = nullptr;
        slipCommandSubject = subject ? subject->GetHandle<GameEntity>() : Engine::Handle<GameEntity>{};
    }
    for (auto* latch :
         {&electroTrapEvent, &groundSoapEvent, &groundBananaEvent, &groundMarblesEvent, &toiletStuffedEvent,
          &microwaveDirtyEvent, &portraitSmearedEvent, &antennaTwistedEvent}) {
        if (*latch) (*latch)->Handle(*command);
    }
}

bool NeighborBrakk1::IsSlipLatch(const Command& command) const {
    for (const auto* latch : {&groundSoapEvent, &groundBananaEvent, &groundMarblesEvent}) {
        if (*latch && (*latch)->MayHandle(command)) return true;
    }
    return false;
}

// The order of the tests matters: the first one that matches decides. A command that reaches the
// end without matching a latch is refused.
Logic::HandleAbleTag NeighborBrakk1::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const State& state = GetState();
    // No reaction is taken on in these two states; the command is put off instead of refused, so
    // it is not lost while the objects are still being fetched.
    if (state == STATE(InitState) || state == STATE(IdleState)) return HandleAbleTag::Later;
    const std::string& name = command.Name();
    auto is = [&name](std::string_view other) { return Engine::NameEquals(name, other); };

    // Tested before MayExecute, so the trap is accepted even where the command's own check would
    // say no.
    if (is(Triggers::ElectroTrap)) {
        // A second trap command during the reaction would store the reaction as its own continuation.
        if (state == STATE(GetElectrocutedState) || state == STATE(RepairElectroTrapState))
            return HandleAbleTag::No;
        return HandleAbleTag::Yes;
    }
    // Microwave, portrait and toilet triggers are kept for another try when they cannot execute
    // now. Other commands are dropped at this point, the antenna trigger among them.
    if (!command.MayExecute(&brain)) {
        if (is(Triggers::MicrowaveDirty) || is(Triggers::PortraitSmeared) || is(Triggers::ToiletStuffed))
            return HandleAbleTag::Later;
        return HandleAbleTag::No;
    }
    LogicController* logic = Logic();
    // Run counts here only outside hunter mode; without a controller, hunter mode is taken as off.
    // During hunter mode a Run command falls through to the latch tests below.
    if (is(Triggers::Fight) || (is(Triggers::Run) && !(logic && logic->IsHunterModeActive()))) {
        return brain.ShouldInterruptJobs(command.GetDestinationRoom()) ? HandleAbleTag::Yes
                                                                       : HandleAbleTag::Later;
    }
    // Refused while he is already slipping, since ReactToSlip stores the current state and would
    // make the slip its own continuation.
    if (IsSlipLatch(command))
        return state == STATE(SlipOnGroundState) ? HandleAbleTag::No : HandleAbleTag::Yes;

    // The result has three values: empty means the command is not for this latch, true means he is
    // already dealing with that object, false means he is free to react. A microwave trigger
    // during RepairMicrowaveState gives true and ends in No; during GoToPortraitSmearedState it
    // gives false and ends in Yes.
    auto objectLatch = [&](const std::optional<TriggerEvent>& latch, State detect, State repair) {
        return latch && latch->MayHandle(command) ? std::optional<bool>(state == detect || state == repair)
                                                  : std::nullopt;
    };
    for (auto busy :
         {objectLatch(microwaveDirtyEvent, STATE(GoToDirtyMicrowaveState), STATE(RepairMicrowaveState)),
          objectLatch(portraitSmearedEvent, STATE(GoToPortraitSmearedState), STATE(RepairPortraitState)),
          objectLatch(toiletStuffedEvent, STATE(GoToStuffedToiletState), STATE(RepairToiletState)),
          objectLatch(antennaTwistedEvent, STATE(DiscoverTwistedAntennaState), STATE(RepairAntennaState))}) {
        if (busy) return *busy ? HandleAbleTag::No : HandleAbleTag::Yes;
    }
    return HandleAbleTag::No;
}

// --- latches

namespace {
// Asking consumes the trigger, so one command leads to one reaction. A latch that was never made
// counts as not fired.
bool Fired(std::optional<Logic::TriggerEvent>& latch) {
    return latch && latch->CheckAndReset();
}
}  // namespace

// Returns true when the state has been changed, so the caller knows its own step is over. GetState
// is read before GoTo; the other way round, the detect state could become its own continuation.
// The other ReactTo methods keep the same order.
bool NeighborBrakk1::ReactToDirtyMicrowave() {
    if (!Fired(microwaveDirtyEvent)) return false;
    postRepairMicroWaveState = GetState();
    GoTo(STATE(GoToDirtyMicrowaveState));
    return true;
}

bool NeighborBrakk1::ReactToSmearedPortrait() {
    if (!Fired(portraitSmearedEvent)) return false;
    postRepairPortraitState = GetState();
    GoTo(STATE(GoToPortraitSmearedState));
    return true;
}

bool NeighborBrakk1::ReactToStuffedToilet() {
    if (!Fired(toiletStuffedEvent)) return false;
    postRepairToiletState = GetState();
    GoTo(STATE(GoToStuffedToiletState));
    return true;
}

bool NeighborBrakk1::ReactToTwistedAntenna() {
    if (!Fired(antennaTwistedEvent)) return false;
    postRepairAntennaState = GetState();
    GoTo(STATE(DiscoverTwistedAntennaState));
    return true;
}

// Both the shock and the repair state return through postElectroTrapState, so it must not be
// overwritten during either; MayHandleCommand refuses further trap commands in those two states
// for that reason.
bool NeighborBrakk1::ReactToElectroTrap() {
    if (!Fired(electroTrapEvent)) return false;
    postElectroTrapState = GetState();
    GoTo(STATE(GetElectrocutedState));
    return true;
}

// The empty State asks PrepareSlipOnGroundState to resume whatever state is current, so it has to
// be called before GoTo. The three ground latches share one subject, that of the latest slip
// command.
bool NeighborBrakk1::ReactToSlip(ActorBrain& brain, std::optional<TriggerEvent>& slipLatch) {
    if (!Fired(slipLatch)) return false;
    PrepareSlipOnGroundState(brain, slipCommandSubject.Get(), State{});
    GoTo(STATE(SlipOnGroundState));
    return true;
}

// --- helpers

void NeighborBrakk1::ShowBubble(ActorBrain& brain, const GameEntity* entity) const {
    if (LogicController* logic = Logic())
        logic->Presentation().SetActorBubble(brain, entity ? entity->Icon() : nullptr);
}

// The camera flag is set while the script is being built, but the frame is marked open only when
// the script reaches the callback. Until then EndOpenTrickFrame does nothing, so a frame that
// never began is not closed.
Logic::ActionScript& NeighborBrakk1::AddTrickBegin(ActionScript& script, TrickCallbackFlag flags) {
    LogicController* logic = Logic();
    didEnableTrickCam = logic && logic->AutoTrickCam();
    script.AddTrickBegin(didEnableTrickCam, flags);
    return script.AddJob(Logic::CallbackJob::Create([this](ActorBrain&) {
        isTrickFrameOpen = true;
        return true;
    }));
}

Logic::ActionScript& NeighborBrakk1::AddTrickEnd(ActionScript& script, TrickCallbackFlag flags) {
    script.AddTrickEnd(didEnableTrickCam, flags);
    // Cleared only after the value has been handed to the script; clearing it earlier would end
    // the trick as if the camera had not been used.
    didEnableTrickCam = false;
    return script.AddJob(Logic::CallbackJob::Create([this](ActorBrain&) {
        isTrickFrameOpen = false;
        return true;
    }));
}

// For the exits that skip the repair script, such as when the spoiled object has gone before he
// reaches it. It does nothing when no frame is open, so early returns can call it without
// checking.
void NeighborBrakk1::EndOpenTrickFrame(ActorBrain& brain) {
    if (!isTrickFrameOpen) return;
    isTrickFrameOpen = false;
    brain.AddAndRunJob(CreateTrickEndCBJob(didEnableTrickCam, TrickCallbackFlag::None));
    didEnableTrickCam = false;
}

// --- slip

void NeighborBrakk1::PrepareSlipOnGroundState(ActorBrain& brain, GameEntity* slipSource,
                                              State postSlipState) {
    // Recorded now because SlipOnGroundState may first walk him to the object, which can turn him
    // round before the animation is chosen.
    slipDir = brain.GetMoveDir();
    slipReason = slipSource ? slipSource->GetHandle<GameEntity>() : Engine::Handle<GameEntity>{};
    if (LogicController* logic = Logic()) {
        if (playSlipOnGroundJingle) logic->PlaySoundFx(Logic::JingleType::Joke);
        // The level is converted by its number, so LaughLevel and ApplauseType must keep matching
        // values when either is changed.
        if (slipOnGroundLaughLevel > LaughLevel::None)
            logic->PlayApplause(static_cast<Logic::ApplauseType>(static_cast<int>(slipOnGroundLaughLevel)));
    }
    // An empty postSlipState means that he resumes the state he is in at this moment.
    postRepairSlipOnGroundState = postSlipState ? postSlipState : GetState();
}

// Stays the current state while he is still on his way to the object and builds the script once he
// is there. The thing he slipped on is cleaned and removed for good, not swapped for a twin, and
// if it is already gone he goes straight on.
void NeighborBrakk1::SlipOnGroundState(ActorBrain& brain) {
    GameEntity* reason = slipReason.Get();
    if (!IsPresent(reason)) {
        GoTo(postRepairSlipOnGroundState);
        return;
    }
    if (MovingToObject(brain, reason)) return;
    ActionScript script(brain);
    script.AddAction(brain.Entity(), slipDir == MoveDir::Right ? Anims::Slip1 : Anims::Slip3);
    if (HasAction(reason, Anims::Anger)) script.AddAction(reason, Anims::Anger);
    script.AddShout(ShoutCategory::Heavy, Facing::Backwards, WithShoutBubble)
        .AddAction(reason, Anims::Clean)
        .AddRemoveObject(reason)
        .AddMakeTrick(TrickCallbackFlag::None)
        .Execute(postRepairSlipOnGroundState, Switch::AtEnd);
}

// --- detect and repair

void NeighborBrakk1::RunDetectDestroyedObjectActions(ActorBrain& brain, GameEntity* destroyedEntity,
                                                     State repairState, State noRepairNecessaryState,
                                                     ShoutCategory shoutCategory) {
    // With nothing left to discover, the frame is closed and he resumes the given state, or starts
    // over at InitState if that state is empty.
    if (!IsPresent(destroyedEntity)) {
        EndOpenTrickFrame(brain);
        GoTo(noRepairNecessaryState ? noRepairNecessaryState : STATE(InitState));
        return;
    }
    GameEntity* self = brain.Entity();
    // The anchor is looked up under his own object name, so an object can offer him a particular
    // place to stand. Without one, the object's own position is used.
    Anchor* anchor = destroyedEntity->GetAnchorByTargetName(self->WorldObjectName());
    const Engine::Vec3 spot = anchor ? anchor->Position() : destroyedEntity->Position();

    ActionScript script(brain);
    script.AddJob(
        Logic::CallbackJob::Create([this, target = destroyedEntity->GetHandle<GameEntity>()](ActorBrain& b) {
            ShowBubble(b, target.Get());
            return true;
        }));
    AddTrickBegin(script, TrickCallbackFlag::None);
    // Three cases: far away he walks over, near in x but not on the spot he does a double take
    // facing the way he moves, and exactly on the spot he does neither and goes straight on to the
    // anger and shout.
    if (IsCloseToXPosition(self, {spot.x, spot.y})) {
        if (!IsAtPosition(self, destroyedEntity, anchor))
            script.AddAction(self,
                             brain.GetMoveDir() == MoveDir::Right ? Anims::DoubleTake1 : Anims::DoubleTake3);
    } else {
        script.AddJob(Logic::GotoObjectJob::Create(destroyedEntity, anchor, nullptr, true));
    }
    if (HasAction(destroyedEntity, Anims::Anger)) script.AddAction(destroyedEntity, Anims::Anger);
    if (shoutCategory != ShoutCategory::None) script.AddShout(shoutCategory, true, true);
    script.Execute(repairState, Switch::AtEnd);
}

// Walks to the broken object, plays one animation and swaps in the repaired twin. With endTrickCam
// false the trick frame stays open after the swap and has to be closed elsewhere.
void NeighborBrakk1::RunRepairObjectActions(ActorBrain& brain, GameEntity* brokenEntity,
                                            GameEntity* repairedEntity, std::string_view actionName,
                                            State stateWhenFinished, bool endTrickCam, bool runAngerAction) {
    if (!IsPresent(brokenEntity)) {
        EndOpenTrickFrame(brain);
        GoTo(stateWhenFinished ? stateWhenFinished : STATE(InitState));
        return;
    }
    if (MovingToObject(brain, brokenEntity)) return;
    ShowBubble(brain, brokenEntity);

    ActionScript script(brain);
    GameEntity* self = brain.Entity();
    // Despite its name, runAngerAction enables the action given in actionName. With Clean, an
    // object that has that action plays it; one that lacks it makes him play TakeShort, or Take if
    // he has no TakeShort. If he has neither, the swap follows without an animation.
    if (runAngerAction && HasAction(brokenEntity, actionName)) {
        script.AddAction(brokenEntity, actionName);
    } else if (self->HasAnimName(Anims::TakeShort)) {
        script.AddPlayAnim(self, std::string(Anims::TakeShort), true);
    } else if (self->HasAnimName(Anims::Take)) {
        script.AddPlayAnim(self, std::string(Anims::Take), true);
    }
    script.AddSwitchObject(brokenEntity, repairedEntity, OwnDrawLayer, "");
    if (endTrickCam) AddTrickEnd(script);
    script.Execute(stateWhenFinished, Switch::AtEnd);
}

void NeighborBrakk1::GoToDirtyMicrowaveState(ActorBrain& brain) {
    RunDetectDestroyedObjectActions(brain, theMicrowaveDirty, STATE(RepairMicrowaveState),
                                    postRepairMicroWaveState, ShoutCategory::Medium);
}

void NeighborBrakk1::RepairMicrowaveState(ActorBrain& brain) {
    if (!IsPresent(theMicrowaveDirty)) {
        // EndOpenTrickFrame acts only on a frame that is marked open. If the camera was requested
        // but the frame never got that far, the camera is switched off directly so that it does
        // not stay on.
        if (isTrickFrameOpen) {
            EndOpenTrickFrame(brain);
        } else if (didEnableTrickCam) {
            if (LogicController* logic = Logic()) logic->Presentation().DeactivateTrickCam();
            didEnableTrickCam = false;
        }
        GoTo(postRepairMicroWaveState);
        return;
    }
    ShowBubble(brain, theMicrowaveDirty);
    if (MovingToObject(brain, theMicrowaveDirty)) return;
    ActionScript script(brain);
    script.AddAction(theMicrowaveDirty, Anims::Clean)
        .AddSwitchObject(theMicrowaveDirty, theMicrowave, OwnDrawLayer, "");
    AddTrickEnd(script).Execute(postRepairMicroWaveState, Switch::AtEnd);
}

void NeighborBrakk1::GoToPortraitSmearedState(ActorBrain& brain) {
    RunDetectDestroyedObjectActions(brain, theMumPortraitSmeared, STATE(RepairPortraitState),
                                    postRepairPortraitState, ShoutCategory::Medium);
}

// Closes the trick frame that GoToPortraitSmearedState opened, by passing true for endTrickCam;
// RepairToiletState does the same for the toilet.
void NeighborBrakk1::RepairPortraitState(ActorBrain& brain) {
    if (IsPresent(theMumPortraitSmeared) && MovingToObject(brain, theMumPortraitSmeared)) return;
    RunRepairObjectActions(brain, theMumPortraitSmeared, theMumPortrait, Anims::Clean,
                           postRepairPortraitState, true, true);
}

void NeighborBrakk1::GoToStuffedToiletState(ActorBrain& brain) {
    RunDetectDestroyedObjectActions(brain, theToiletStuffed, STATE(RepairToiletState), postRepairToiletState,
                                    ShoutCategory::Medium);
}

void NeighborBrakk1::RepairToiletState(ActorBrain& brain) {
    if (IsPresent(theToiletStuffed) && MovingToObject(brain, theToiletStuffed)) return;
    RunRepairObjectActions(brain, theToiletStuffed, theToilet, Anims::Clean, postRepairToiletState, true,
                           true);
}

// Unlike the other detect states it does not walk him to the object: he notices it from within the
// room, and the script ends by setting him to run for the approach in RepairAntennaState.
void NeighborBrakk1::DiscoverTwistedAntennaState(ActorBrain& brain) {
    if (!IsPresent(theAntennaTwisted) || brain.CurrentRoom() != theAntennaTwisted->CurrentRoom()) {
        // He is elsewhere: the damage goes unnoticed and the latch is spent.
        EndOpenTrickFrame(brain);
        GoTo(postRepairAntennaState);
        return;
    }
    ActionScript script(brain);
    AddTrickBegin(script, TrickCallbackFlag::None)
        .AddAction(brain.Entity(), Anims::Discover3)
        .AddJob(Logic::BrainScriptBase::CreateSetMoveTypeCBJob(MoveType::Run))
        .Execute(STATE(RepairAntennaState), Switch::AtEnd);
}

void NeighborBrakk1::RepairAntennaState(ActorBrain& brain) {
    if (!IsPresent(theAntennaTwisted)) {
        EndOpenTrickFrame(brain);
        GoTo(postRepairAntennaState);
        return;
    }
    ShowBubble(brain, theAntennaTwisted);
    if (MovingToObject(brain, theAntennaTwisted)) return;
    // He has arrived here, so the running set on discovery is turned back to walking. The shout
    // bubble replaces the antenna's only until the shout is done; the callback in the script then
    // restores it.
    if (LogicController* logic = Logic()) logic->SetActorBubble(brain, "shout");
    brain.SetMoveType(MoveType::Walk);

    ActionScript script(brain);
    if (HasAction(theAntennaTwisted, Anims::Anger)) script.AddAction(theAntennaTwisted, Anims::Anger);
    script.AddShout(ShoutCategory::Medium, Facing::Backwards, WithShoutBubble)
        .AddJob(Logic::CallbackJob::Create(
            [this, antenna = theAntennaTwisted->GetHandle<GameEntity>()](ActorBrain& b) {
                ShowBubble(b, antenna.Get());
                return true;
            }))
        .AddAction(theAntennaTwisted, Anims::Repair)
        .AddSwitchObject(theAntennaTwisted, theAntenna, OwnDrawLayer, "");
    AddTrickEnd(script).Execute(postRepairAntennaState, Switch::AtEnd);
}

void NeighborBrakk1::GetElectrocutedState(ActorBrain& brain) {
    if (!IsPresent(theElectroTrap)) {
        GoTo(postElectroTrapState);
        return;
    }
    ShowBubble(brain, theElectroTrap);
    // Read before MovingToObject, which may turn him, so that the scared animation matches the way
    // he was heading when this pass began. Left gives Scared3, any other direction Scared1.
    const MoveDir facing = brain.GetMoveDir();
    if (MovingToObject(brain, theElectroTrap)) return;
    GameEntity* self = brain.Entity();
    ActionScript(brain)
        .AddPlayAnim(self, std::string(facing == MoveDir::Left ? Anims::Scared3 : Anims::Scared1), true)
        .AddAction(self, Anims::ElectroShock)
        .AddShout(ShoutCategory::Medium, Facing::Backwards, WithShoutBubble)
        .AddMakeTrick(TrickCallbackFlag::None)
        .Execute(STATE(RepairElectroTrapState), Switch::AtOnce);
}

// Swaps the trap back for the outlet and resumes the interrupted state. If the trap has vanished
// since the shock, he resumes that state without a swap.
void NeighborBrakk1::RepairElectroTrapState(ActorBrain& brain) {
    if (!IsPresent(theElectroTrap)) {
        GoTo(postElectroTrapState);
        return;
    }
    RunRepairObjectActions(brain, theElectroTrap, theOutlet, Anims::Repair, postElectroTrapState, true, true);
}

}  // namespace Brakk::Game
