/*
 * Runs five ship characters as state machines that affect one another through shared world
 * objects, triggers and fight events. Each InitState caches the objects its brain needs and picks
 * the first state. A state then either returns early, to be run again, or queues an ActionScript
 * whose Execute names what follows. Which variant of an item is present (plain, prepared, guarded)
 * decides the branch taken, so swapping variants is how one character's step changes another's.
 * The neighbour's round is the longest path, and after some tricks it stops until Mirelle or the
 * mother has beaten him.
 */
#include "scripts_series2/panic/Panic.h"

#include "scripts_series2/Series2Support.h"

#include "logic/commands/Command.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/CallbackJob.h"

#include "engine/base/Log.h"

namespace Brakk::Game::LevelPanic {

using Logic::HandleAbleTag;
using Scripts::FirstPresent;
using Scripts::IsPresent;
using Series2::SwapAtOnce;

// --- the neighbour

void NeighborBrain::InitState(ActorBrain&) {
    // His latches were made when the script was enabled.
    AssignCachedItems();
    // GoToHatchState skips the hatch for as long as this is set, so it has to be false when a
    // round starts from the beginning.
    isHatchClosed = false;
    didEnableTrickCam = false;
    GoTo(STATE(GoToShowerState));
}

// Gathers the pointers the states compare against. Several states test them for null: without
// theBucket, for instance, GoToShowerState simply leaves out the bucket's animations.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, thePistol, WorldObjects::Pistol);
    Scripts::Fetch(logic, thePistolManip, WorldObjects::PistolManip);
    Scripts::Fetch(logic, thePistolGround, WorldObjects::PistolGround);
    Scripts::Fetch(logic, theHatchOpen, WorldObjects::HatchOpen);
    Scripts::Fetch(logic, theHatchOpenManip, WorldObjects::HatchOpenManip);
    Scripts::Fetch(logic, theHatchClosed, WorldObjects::HatchClosed);
    Scripts::Fetch(logic, theHatchClosedManip, WorldObjects::HatchClosedManip);
    Scripts::Fetch(logic, theSteering, WorldObjects::Steering);
    Scripts::Fetch(logic, theSteeringCaptain, WorldObjects::SteeringCaptain);
    Scripts::Fetch(logic, theSteeringManip, WorldObjects::SteeringManip);
    Scripts::Fetch(logic, theBouquet, WorldObjects::Bouquet);
    Scripts::Fetch(logic, theBouquetManip, WorldObjects::BouquetManip);
    Scripts::Fetch(logic, theBouquetEmpty, WorldObjects::BouquetEmpty);
    Scripts::Fetch(logic, theBridgeDoor, WorldObjects::BridgeDoor);
    Scripts::Fetch(logic, theBridgeDoorOpenPortal, WorldObjects::BridgeDoorOpen);
    Scripts::Fetch(logic, theDeckChair, WorldObjects::DeckChair);
    Scripts::Fetch(logic, theShower, WorldObjects::Shower);
    Scripts::Fetch(logic, theShowerGuarded, WorldObjects::ShowerGuarded);
    Scripts::Fetch(logic, theBucket, WorldObjects::Bucket);
    Scripts::Fetch(logic, theBucketManip, WorldObjects::BucketManip);
    Scripts::Fetch(logic, theFish, WorldObjects::Fish);
    Scripts::Fetch(logic, theMirelleActor, "mirelle");
    Scripts::Fetch(logic, theMotherActor, LogicController::MotherName);
}

// Ends in one of three ways: he uses a free shower, springs the bucket trick, or just peeks in.
// The walk aims at theShower even when theShowerGuarded has taken its place.
void NeighborBrain::GoToShowerState(ActorBrain& brain) {
    ShowBubble(brain, theShower);
    if (MovingToObject(brain, theShower)) return;

    // Looked up after the walk, because MirelleBrain::GoToShowerState can swap in the guarded
    // shower while he is still on his way. The null test below keeps a missing shower from
    // comparing equal to a null theShower.
    Item* shower = FirstPresent({theShower, theShowerGuarded});
    ActionScript script(brain);
    if (shower && shower == theShower) {
        script.AddAction(theShower, Anims::Use).Execute(STATE(GoToBouquetState), Switch::AtOnce);
        return;
    }
    // Mirelle is in the shower: he peeks in, and the bucket is out of sight meanwhile.
    if (IsPresent(theBucketManip)) {
        // The last step of this script puts the plain bucket in place of the prepared one, so the
        // next round takes the harmless peek unless the bucket has been prepared again.
        BeginTrick(script)
            .AddAction(brain.Entity(), Anims::LookAround)
            .AddPlayAnim(theBucketManip, std::string(Anims::Disappear), false)
            .AddAction(shower, Anims::Crash)
            .AddSwitchObject(theBucketManip, theBucket, OwnDrawLayer, "");
        // WaitForMirelleFightState serves two tricks and reads its way out from this field, so it
        // must be set before that state runs. After the shower he goes on to the bouquet; after
        // the bouquet, to the bridge door.
        postMirelleFightState = STATE(GoToBouquetState);
        script.Execute(STATE(WaitForMirelleFightState), Switch::AtOnce);
        return;
    }
    script.AddAction(brain.Entity(), Anims::LookAround);
    // Hiding the bucket and standing it up again frame the Use step as a pair. Without the second
    // call it would be left in its Disappear animation.
    if (theBucket) script.AddPlayAnim(theBucket, std::string(Anims::Disappear), false);
    script.AddAction(shower, Anims::Use);
    if (theBucket) script.AddPlayAnim(theBucket, std::string(Anims::Stand), false);
    script.Execute(STATE(GoToBouquetState), Switch::AtOnce);
}

void NeighborBrain::WaitForMirelleFightState(ActorBrain& brain) {
    // The fallback covers an unset postMirelleFightState, so he has somewhere to go after the
    // beating in that case too.
    AwaitBeating(brain, mirelleFightEvent, Series2::Icons::HurtByMirelle, ShoutCategory::Medium,
                 postMirelleFightState ? postMirelleFightState : STATE(GoToBouquetState));
}

// The lookup leaves out theBouquetEmpty on purpose of the route: once the trick has swapped it in,
// neither listed item is there, bouquet is null, and he passes straight on to the bridge door.
void NeighborBrain::GoToBouquetState(ActorBrain& brain) {
    ShowBubble(brain, theBouquet);
    Item* bouquet = FirstPresent({theBouquet, theBouquetManip});
    if (!bouquet) {
        GoTo(STATE(GoToBridgeDoorState));
        return;
    }
    if (MovingToObject(brain, bouquet)) return;

    ActionScript script(brain);
    if (bouquet == theBouquetManip) {
        BeginTrick(script);
        // Mirelle is not put back to MirelleStand here as she is in the plain case below, since
        // this script ends in the wait for her to come and beat him.
        if (theMirelleActor) script.AddPlayAnim(theMirelleActor, std::string(Anims::Flowers), false);
        script.AddAction(theBouquetManip, Anims::Use)
            .AddSwitchObject(theBouquetManip, theBouquetEmpty, OwnDrawLayer, "");
        postMirelleFightState = STATE(GoToBridgeDoorState);
        script.Execute(STATE(WaitForMirelleFightState), Switch::AtOnce);
        return;
    }
    if (theMirelleActor) script.AddPlayAnim(theMirelleActor, std::string(Anims::Flowers), false);
    script.AddAction(theBouquet, Anims::Use);
    if (theMirelleActor) script.AddPlayAnim(theMirelleActor, std::string(Anims::MirelleStand), false);
    script.Execute(STATE(GoToBridgeDoorState), Switch::AtOnce);
}

void NeighborBrain::GoToBridgeDoorState(ActorBrain& brain) {
    ShowBubble(brain, theBridgeDoor);
    if (MovingToObject(brain, theBridgeDoor)) return;

    // Both conditions are needed to reach the wheel. If the closed door is present he tries it,
    // whatever the portal says; if neither is present he still goes on to the pistol, with a null
    // object for the action.
    if (!IsPresent(theBridgeDoor) && IsPresent(theBridgeDoorOpenPortal)) {
        GoTo(STATE(GoToSteeringState));
        return;
    }
    // The closed door: he tries it and goes on to the pistol.
    brain.AddJob(Logic::ActionJob::Create(IsPresent(theBridgeDoor) ? theBridgeDoor : nullptr, Anims::Use,
                                          false, false));
    // The state changes in the same call that queues the job, rather than through a script's
    // Execute.
    GoTo(STATE(UsePistolState));
}

// Which of the three wheels is present decides the outcome. The prepared one wins the level; the
// free one and the captain's are merely used, and he goes on to the pistol.
void NeighborBrain::GoToSteeringState(ActorBrain& brain) {
    ShowBubble(brain, theSteering);
    if (MovingToObject(brain, theSteering)) return;

    Item* wheel = FirstPresent({theSteering, theSteeringManip, theSteeringCaptain});
    ActionScript script(brain);
    script.AddAction(wheel, Anims::Use);
    if (wheel && wheel == theSteeringManip) {
        script.AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .Execute(STATE(FinishLevelState), Switch::AtOnce);
        return;
    }
    script.Execute(STATE(UsePistolState), Switch::AtOnce);
}

// Holds him at the pistol, plain or prepared, until the mother lies awake. Her parent must be the
// deck chair and she must not be hidden: SleepInDeckChairState hides her and LieAwakeState shows
// her again, so hidden means asleep. Until then no script is queued and the test is repeated on
// the next run.
void NeighborBrain::UsePistolState(ActorBrain& brain) {
    ShowBubble(brain, thePistol);
    if (MovingToObject(brain, thePistol)) return;

    // He waits for the mother to lie in her deck chair, awake.
    const bool motherLies = theMotherActor && !theMotherActor->IsHidden() && theDeckChair &&
                            theMotherActor->ParentEntity() == theDeckChair;
    if (!motherLies) {
        if (GameEntity* self = brain.Entity()) self->PlayAnimByName(Anims::Wait);
        return;
    }
    Item* pistol = FirstPresent({thePistol, thePistolManip});
    ActionScript script(brain);
    if (pistol && pistol == thePistolManip) {
        brain.SetIsInactive(true);
        LogicController* logic = Logic();
        // The pistol on the ground is added to the TopRight room, where the deck chair is, and not
        // beside the pistol itself. That is why TakePistolState and ReturnPistolState are two
        // separate walks.
        BeginTrick(script, TrickCallbackFlag::DontPauseMother)
            .AddAddObject(thePistolGround, logic ? logic->GetRoomByName(Rooms::TopRight) : nullptr,
                          OwnDrawLayer, std::string(Anims::Appear))
            .AddAction(thePistolManip, Anims::Use)
            .Execute(STATE(WaitForMotherFightState), Switch::AtOnce);
        // The shot wakes her: she falls out of the chair and comes for him.
        if (auto* mother = theMotherActor->GetNode().GetComponent<ActorBrain>())
            mother->AddJob(Logic::ActionJob::Create(theDeckChair, Anims::Die, false, false));
        return;
    }
    // A plain pistol leads directly to the hatch. The fight, take and return states belong to the
    // prepared one.
    script.AddAction(pistol, Anims::Use).Execute(STATE(GoToHatchState), Switch::AtOnce);
}

// Unlike the wait for Mirelle, this one has a fixed way out, because the pistol is the one trick
// that leads here. The beating itself comes from MotherBrain::HurtNeighborState.
void NeighborBrain::WaitForMotherFightState(ActorBrain& brain) {
    AwaitBeating(brain, motherFightEvent, Series2::Icons::HurtByMother, ShoutCategory::Light,
                 STATE(TakePistolState));
}

// The pistol on the ground is in the world from the trick until this script removes it, so this
// state only makes sense after the prepared pistol has gone off.
void NeighborBrain::TakePistolState(ActorBrain& brain) {
    ShowBubble(brain, thePistolGround);
    if (MovingToObject(brain, thePistolGround)) return;
    ActionScript(brain)
        .AddAction(thePistolGround, Anims::Use)
        .AddRemoveObject(thePistolGround)
        .Execute(STATE(ReturnPistolState), Switch::AtOnce);
}

// Swapping the prepared pistol for the plain one ends the trick. Without it the next round would
// find thePistolManip and fire again.
void NeighborBrain::ReturnPistolState(ActorBrain& brain) {
    ShowBubble(brain, thePistolManip);
    if (MovingToObject(brain, thePistolManip)) return;
    ActionScript(brain)
        .AddAction(thePistolManip, Anims::Give)
        .AddSwitchObject(thePistolManip, thePistol, OwnDrawLayer, "")
        .Execute(STATE(GoToHatchState), Switch::AtOnce);
}

// Last stop of the round; each way out leads back to the shower. The flag is tested before the
// bubble and the walk, so a finished hatch costs him no detour.
void NeighborBrain::GoToHatchState(ActorBrain& brain) {
    if (isHatchClosed) {
        GoTo(STATE(GoToShowerState));
        return;
    }
    ShowBubble(brain, theHatchOpen);
    if (MovingToObject(brain, theHatchOpen)) return;

    Item* hatch = FirstPresent({theHatchClosed, theHatchOpen, theHatchClosedManip, theHatchOpenManip});
    ActionScript script(brain);
    // The hatch can be used for two tricks in turn. For example, in one round the prepared open
    // hatch is swapped for theHatchClosed; if that is then prepared, the next round takes the
    // branch below and sets isHatchClosed; from the round after, he passes by. The flag therefore
    // stays false here, although the hatch is now closed.
    if (hatch && hatch == theHatchOpenManip) {
        script.AddAction(hatch, Anims::Use)
            .AddAction(hatch, Anims::Leave)
            .AddAction(hatch, Anims::Close)
            .AddSwitchObject(theHatchOpenManip, theHatchClosed, OwnDrawLayer, "")
            .AddShout(ShoutCategory::Light, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else if (hatch && hatch == theHatchClosedManip) {
        // Without a controller the fish is added with a null room.
        LogicController* logic = Logic();
        script
            .AddAddObject(theFish, logic ? logic->GetRoomByName(Rooms::BottomRight) : nullptr, OwnDrawLayer,
                          std::string(Anims::Appear))
            .AddAction(hatch, Anims::Use);
        if (theFish) script.AddPlayAnim(theFish, std::string(Anims::Stand), false);
        script.AddAction(hatch, Anims::Leave)
            .AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
        // This branch does not swap the hatch item, so the flag alone keeps the trick from playing
        // again. Setting it before the script has run is harmless to this pass, as it is read next
        // when he returns here after the shower.
        isHatchClosed = true;
    } else {
        // Covers the plain hatches, open or closed, and also the case where none is present and
        // hatch is null.
        script.AddAction(hatch, Anims::Use);
    }
    script.Execute(STATE(GoToShowerState), Switch::AtOnce);
}

void NeighborBrain::FinishLevelState(ActorBrain&) {
    // The ship is his: the level is won, and the logic stops with it. The level ends once.
    if (LogicController* logic = Logic()) logic->EndGame(true);
    GoTo(Logic::NullState);
}

// --- Mirelle

void MirelleBrain::OnEnabled() {
    Engine::Log::Info("LevelPanic: MirelleBrain enabled");
    Initialize();
}

void MirelleBrain::InitState(ActorBrain& brain) {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theShower, WorldObjects::Shower);
    Scripts::Fetch(logic, theShowerGuarded, WorldObjects::ShowerGuarded);
    Scripts::Fetch(logic, theBucket, WorldObjects::Bucket);
    Scripts::Fetch(logic, theMop, WorldObjects::Mop);
    Scripts::Fetch(logic, theBouquet, WorldObjects::Bouquet);
    Scripts::Fetch(logic, thePillar, WorldObjects::Pillar);
    Scripts::Fetch(logic, theNeighbor, LogicController::NeighborName);
    // Rearms the delivery of bucket and mop, which GoToShowerState makes once and then switches
    // off.
    shouldAddBucketObject = true;
    // Taken before she has moved anywhere, so that WaitAfterFightState and GoToShowerState can put
    // her back on this layer after a fight.
    if (GameEntity* self = brain.Entity()) startSpriteLayer = self->SpriteOrderLayer();
    GoTo(STATE(GoToBouquetState));
}

// Takes the answer of AnswerOwn and changes a single case: flowers while she is on her way to beat
// him turns from Yes into Later. A crash in that state keeps its Yes and merely enters
// HurtNeighborState again.
Logic::HandleAbleTag MirelleBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const HandleAbleTag answer = AnswerOwn(brain, command, {Triggers::Crash, Triggers::Flowers});
    // On her way to beat him nothing else takes her off: he would wait for the beating for ever.
    if (answer == HandleAbleTag::Yes && GetState() == STATE(HurtNeighborState) &&
        Is(command, Triggers::Flowers))
        return HandleAbleTag::Later;
    return answer;
}

void MirelleBrain::HandleCommand(ActorBrain&, const CommandPtr& command) {
    if (!command) return;
    if (Is(*command, Triggers::Crash)) GoTo(STATE(HurtNeighborState));
    if (Is(*command, Triggers::Flowers)) GoTo(STATE(GoToParrotState));
}

// Her resting place. It hands over to DoNothingState on arrival, so the walk and the animation are
// not started again on each run.
void MirelleBrain::GoToBouquetState(ActorBrain& brain) {
    if (MovingToObject(brain, theBouquet)) return;
    if (GameEntity* self = brain.Entity()) self->PlayAnimByName(Anims::MirelleStand);
    GoTo(STATE(DoNothingState));
}

// Empty by intent of the flow: she stays here until HandleCommand moves her on a crash or flowers
// trigger.
void MirelleBrain::DoNothingState(ActorBrain&) {}

// A round trip: to the pillar, a wait there, then back to the bouquet, where she comes to rest
// again.
void MirelleBrain::GoToParrotState(ActorBrain& brain) {
    if (MovingToObject(brain, thePillar)) return;
    ActionScript(brain)
        .AddAction(brain.Entity(), Anims::Wait)
        .Execute(STATE(GoToBouquetState), Switch::AtOnce);
}

void MirelleBrain::HurtNeighborState(ActorBrain& brain) {
    // She may still be inside the shower, since GoToShowerState leaves her there, so she has to be
    // out of it before the run begins.
    if (LeavingWhatItIsIn(brain)) return;
    RunAndBeat(brain, theNeighbor, STATE(WaitAfterFightState));
}

void MirelleBrain::WaitAfterFightState(ActorBrain& brain) {
    // The layer change is queued as a job and so takes effect after the wait, not at the moment
    // the state is entered.
    ActionScript(brain)
        .AddAction(brain.Entity(), Anims::Wait)
        .AddJob(Logic::BrainScriptBase::CreateSetSpriteLayerCBJob(brain.Entity(), startSpriteLayer))
        .Execute(STATE(GoToShowerState), Switch::AtOnce);
}

// This state keeps itself through KeepState, so it runs again after its own script. The test of
// her parent is what ends the cycle: once she is inside, nothing more is queued. Walk and layer
// are set first because she comes here from running to the neighbour.
void MirelleBrain::GoToShowerState(ActorBrain& brain) {
    GameEntity* self = brain.Entity();
    if (!self) return;
    brain.SetMoveType(MoveType::Walk);
    self->SetSpriteOrderLayer(startSpriteLayer);
    // Once she is in, she stays under the shower (a walk to it would take her out again).
    if (GameEntity* in = self->ParentEntity(); in && (in == theShowerGuarded || in == theShower)) return;
    if (MovingToObject(brain, theShower)) return;

    Item* shower = FirstPresent({theShower, theShowerGuarded});
    LogicController* logic = Logic();
    // The swap is made at once and not as a script step, because the item to enter is chosen right
    // after it. On later visits the guarded shower is already there and this is skipped. It also
    // changes the neighbour's round: he now finds theShowerGuarded and peeks in.
    if (shower && shower == theShower && theShowerGuarded && logic) {
        // The shower is hers from now on.
        SwapAtOnce(logic, theShower, theShowerGuarded, theShower->CurrentRoom());
        shower = theShowerGuarded;
    }
    ActionScript script(brain);
    script.AddEnter(shower);
    if (shouldAddBucketObject) {
        // Cleared when the steps are queued, not when they have played, so a later shower brings
        // no second bucket or mop even if this one is cut short.
        shouldAddBucketObject = false;
        LevelRoom* room = logic ? logic->GetRoomByName(Rooms::BottomLeft) : nullptr;
        script.AddAddObject(theBucket, room, OwnDrawLayer, std::string(Anims::Appear))
            .AddAction(shower, Anims::Bucket)
            .AddAddObject(theMop, room, OwnDrawLayer, std::string(Anims::Appear))
            .AddAction(shower, Anims::Mop);
        if (theBucket) script.AddPlayAnim(theBucket, std::string(Anims::Stand), false);
        if (theMop) script.AddPlayAnim(theMop, std::string(Anims::Stand), false);
    }
    // KeepState leaves her in this state, where the parent test above then holds her under the
    // shower.
    script.Execute(KeepState, Switch::AtOnce);
}

// --- the mother

void MotherBrain::InitState(ActorBrain& brain) {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theDeckChair, WorldObjects::DeckChair);
    Scripts::Fetch(logic, theReling, WorldObjects::Reling);
    Scripts::Fetch(logic, theNeighbor, LogicController::NeighborName);
    // SleepInDeckChairState sets this layer again each time she is in the chair.
    if (GameEntity* self = brain.Entity()) startSpriteOrderLayer = self->SpriteOrderLayer();
    GoTo(STATE(LieAwakeState));
}

// The order of the tests decides the answer. No comes solely from a command that may not execute;
// one outside the list below is put off with Later. While she is in HurtNeighborState, a second
// crash gets Later, but a fight passes on to the remaining tests.
Logic::HandleAbleTag MotherBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const State& state = GetState();
    if (state == STATE(InitState) || state == STATE(IdleState)) return HandleAbleTag::Later;
    if (!command.MayExecute(&brain)) return HandleAbleTag::No;
    // On her way to beat him only a fight with the player comes first; anything else would leave him
    // waiting for the beating for ever.
    if (state == STATE(HurtNeighborState) && !Is(command, Series2::Triggers::Fight))
        return HandleAbleTag::Later;
    // Comes before the list, so a command held back here gets Later even if it is one she would
    // otherwise accept, such as run.
    if (DefersAlarm(command)) return HandleAbleTag::Later;
    if (IsAnyOf(command,
                {Series2::Triggers::Fight, Triggers::Crash, Triggers::StandUp, Series2::Triggers::Run}))
        return HandleAbleTag::Yes;
    return HandleAbleTag::Later;
}

void MotherBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (!command) return;
    // Executed before the triggers are compared, so the state chosen below is set last. A fight
    // matches none of the branches and has no effect beyond this call.
    command->Execute(brain);
    if (Is(*command, Triggers::Crash)) {
        GoTo(STATE(HurtNeighborState));
    } else if (Is(*command, Triggers::StandUp)) {
        GoTo(STATE(SleepInDeckChairState));
    } else if (Is(*command, Series2::Triggers::Run)) {
        StartKillJasko();
    }
}

// Has no following state: she stays until a command takes her away. Showing her again here, with
// the deck chair as her parent, is exactly what the neighbour waits for in UsePistolState.
void MotherBrain::LieAwakeState(ActorBrain& brain) {
    ShowBubble(brain, theDeckChair);
    if (EnteringObject(brain, theDeckChair)) return;
    GameEntity* self = brain.Entity();
    // Being done with entering is not taken as proof that she is in the chair; the animation is
    // played only if it really is her parent.
    if (!self || !theDeckChair || self->ParentEntity() != theDeckChair) return;
    self->SetIsHidden(false);
    theDeckChair->PlayAnimByName(Anims::Awake);
}

// Called repeatedly while she walks, enters and sleeps. With the default of 50 seconds she sleeps
// that long, then goes to theReling and after that lies awake again; for this whole time the
// neighbour is kept waiting at the pistol.
void MotherBrain::SleepInDeckChairState(ActorBrain& brain) {
    ShowBubble(brain, theDeckChair);
    brain.SetMoveType(MoveType::Walk);
    EnterObjectForWhile(brain, theDeckChair, Ticks(sleepTimeSeconds), STATE(GoToRelingState), true, true,
                        std::string(Icons::Sleep));
    GameEntity* self = brain.Entity();
    // Until she is in the chair she must stay visible, as she is still walking to it. Once inside,
    // the chair's own animation shows the sleeper and she is hidden.
    if (self && theDeckChair && self->ParentEntity() == theDeckChair) {
        self->SetSpriteOrderLayer(startSpriteOrderLayer);
        theDeckChair->PlayAnimByName(Anims::Sleep);
        self->SetIsHidden(true);
    }
}

void MotherBrain::GoToRelingState(ActorBrain& brain) {
    ShowBubble(brain, theReling);
    if (MovingToObject(brain, theReling)) return;
    ActionScript(brain)
        .AddStoppableAction(theReling, Anims::Use)
        .Execute(STATE(LieAwakeState), Switch::AtOnce);
}

void MotherBrain::HurtNeighborState(ActorBrain& brain) {
    ShowBubble(brain, Series2::Icons::HurtByMother);
    // After the beating she goes to sleep rather than lying awake, so the pistol cannot be used
    // again until she has slept and been to theReling.
    RunAndBeat(brain, theNeighbor, STATE(SleepInDeckChairState));
}

// --- the captain

void CaptainBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theGrog, WorldObjects::Grog);
    Scripts::Fetch(logic, theGrogManip, WorldObjects::GrogManip);
    Scripts::Fetch(logic, theGrogGuarded, WorldObjects::GrogGuarded);
    Scripts::Fetch(logic, theSteering, WorldObjects::Steering);
    Scripts::Fetch(logic, theSteeringCaptain, WorldObjects::SteeringCaptain);
    GoTo(STATE(SleepState));
}

// Accepts a shout in whatever state he is in and refuses anything else outright, with No instead
// of Later.
Logic::HandleAbleTag CaptainBrain::MayHandleCommand(ActorBrain&, const Command& command) {
    return Is(command, Triggers::Shout) ? HandleAbleTag::Yes : HandleAbleTag::No;
}

void CaptainBrain::HandleCommand(ActorBrain&, const CommandPtr&) {
    // The command is not inspected, which relies on MayHandleCommand letting through nothing but a
    // shout.
    GoTo(STATE(ShoutState));
}

void CaptainBrain::SleepState(ActorBrain& brain) {
    // theSteeringCaptain stands for the captain at the wheel. Once it has been replaced there is
    // nobody to animate, so this state, DrinkGrogState and ShoutState each test for it first.
    if (!IsPresent(theSteeringCaptain)) {
        GoTo(STATE(DoNothingState));
        return;
    }
    ActionScript(brain)
        .AddStoppableAction(theSteeringCaptain, Anims::Sleep)
        .Execute(STATE(DrinkGrogState), Switch::AtOnce);
}

// Turns with SleepState in a loop that the prepared grog breaks. An ordinary pass goes: theGrog is
// swapped for theGrogGuarded, he drinks, theGrog is put back, and he sleeps.
void CaptainBrain::DrinkGrogState(ActorBrain& brain) {
    if (!IsPresent(theSteeringCaptain)) {
        GoTo(STATE(DoNothingState));
        return;
    }
    Item* grog = FirstPresent({theGrog, theGrogManip, theGrogGuarded});
    if (!grog) {
        // No grog about: he sleeps on at the wheel until there is one again.
        GoTo(STATE(SleepState));
        return;
    }
    // The player is busy with it.
    if (grog->IsLocked()) return;
    LogicController* logic = Logic();
    // Done at once, ahead of the script, so the plain grog is out of the world before he starts to
    // drink. From here on grog names the guarded item, which the last step of the script swaps
    // back.
    if (grog == theGrog && theGrogGuarded && logic) {
        logic->AddEntityToWorld(theGrogGuarded, nullptr, OwnDrawLayer, "");
        logic->RemoveEntityFromWorld(theGrog);
        grog = theGrogGuarded;
    }
    ActionScript script(brain);
    if (theGrogGuarded) script.AddPlayAnim(theGrogGuarded, std::string(Anims::Stand), false);
    // No null test is needed, as a null grog has already left above. This branch replaces the
    // captain's wheel with the free one, which is what lets the wheel be found without him;
    // afterwards he has nothing left to do.
    if (grog == theGrogManip) {
        script.AddPlayAnim(theGrogManip, std::string(Anims::Disappear), false)
            .AddAction(theSteeringCaptain, Anims::Crash)
            .AddSwitchObject(theSteeringCaptain, theSteering, OwnDrawLayer, "")
            .AddRemoveObject(theGrogManip)
            .Execute(STATE(DoNothingState), Switch::AtOnce);
        return;
    }
    script.AddPlayAnim(grog, std::string(Anims::Drink), false)
        .AddAction(theSteeringCaptain, Anims::Use)
        .AddSwitchObject(grog, theGrog, theGrog ? theGrog->SpriteOrderLayer() : OwnDrawLayer,
                         std::string(Anims::Stand))
        .Execute(STATE(SleepState), Switch::AtOnce);
}

void CaptainBrain::ShoutState(ActorBrain& brain) {
    if (!IsPresent(theSteeringCaptain)) {
        GoTo(STATE(DoNothingState));
        return;
    }
    // Woken, he drinks at once instead of sleeping first.
    ActionScript(brain)
        .AddAction(theSteeringCaptain, Anims::Shout)
        .Execute(STATE(DrinkGrogState), Switch::AtOnce);
}

// Final state after the crash. A later shout still leads to ShoutState, which finds the captain's
// wheel gone and comes straight back.
void CaptainBrain::DoNothingState(ActorBrain&) {}

// --- the parakeet

void ParakeetBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theGlass, WorldObjects::Glass);
    Scripts::Fetch(logic, theGlassClean, WorldObjects::GlassClean);
    Scripts::Fetch(logic, theDeadParrot, WorldObjects::ParrotDead);
    Scripts::Fetch(logic, thePillar, WorldObjects::Pillar);
    Scripts::Fetch(logic, theJasko, LogicController::PlayerName);
    Scripts::Fetch(logic, theNeighbor, LogicController::NeighborName);
    isDead = false;
    hasFlownAway = false;
    GoTo(STATE(CheckParrotState));
}

// Reacts to changes, not to presence, using hasFlownAway as memory. Say the neighbour comes in: it
// flies off once. The player joins him and the neighbour leaves: nothing happens, as somebody is
// still there. The player leaves too: it returns once.
void ParakeetBrain::CheckParrotState(ActorBrain& brain) {
    if (isDead) return;
    GameEntity* self = brain.Entity();
    LevelRoom* room = self ? self->CurrentRoom() : nullptr;
    // A null room counts as nobody here; otherwise actors without a room would match a parakeet
    // without one.
    auto isHere = [room](const Actor* actor) { return room && actor && actor->CurrentRoom() == room; };
    if (isHere(theNeighbor) || isHere(theJasko)) {
        if (hasFlownAway) return;
        hasFlownAway = true;
        Item* glass = FirstPresent({theGlass, theGlassClean});
        ActionScript script(brain);
        script.AddAction(glass, Anims::Use);
        // isDead is set while the script is still only queued, so the test at the top stops this
        // state from starting anything else before the swap for theDeadParrot.
        if (glass && glass == theGlassClean) {
            // It does not see the clean glass.
            isDead = true;
            script.AddSwitchObject(self, theDeadParrot, OwnDrawLayer, "");
        }
        script.Execute(KeepState, Switch::AtOnce);
        return;
    }
    // Without this test the return would be queued on each run in which the room is empty.
    if (!hasFlownAway) return;
    hasFlownAway = false;
    ActionScript(brain).AddAction(thePillar, Anims::Return).Execute(KeepState, Switch::AtOnce);
}

}  // namespace Brakk::Game::LevelPanic
