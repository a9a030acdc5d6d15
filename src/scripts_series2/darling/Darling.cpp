/*
 * Drives the neighbour, his mother, Mirelle, the kid and the bar keeper as separate state
 * machines. The neighbour goes round pool, bar, elephant, Mirelle's mat, kid and his own mat, and
 * at each stop the variant of an object present in the world decides between the plain action and
 * a trick. The brains meet through shared objects and triggers: he waits for the mother to lie in
 * her deck chair, and Mirelle's lift of the ruined castle releases him. A state method runs again
 * until it switches state, so most begin with a walk that returns early while he or she is still
 * on the way.
 */
#include "scripts_series2/darling/Darling.h"

#include "scripts_series2/Series2Support.h"

#include "logic/commands/Command.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/CallbackJob.h"
#include "logic/jobs/RoomChangeJobs.h"

#include "world/level/LevelRoom.h"

#include "engine/base/Names.h"

namespace Brakk::Game::LevelDarling {

using Logic::HandleAbleTag;
using Scripts::FirstPresent;
using Scripts::IsPresent;
using Series2::AddGettingUp;
using Series2::IsInside;
using Series2::SwapAtOnce;

// --- the neighbour

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk2::InitState(brain);
    // The lookup has to come before the first state, since the states work on these cached
    // pointers.
    AssignCachedItems();
    didEnableTrickCam = false;
    GoTo(STATE(GoToPoolState));
}

// Variants that are not in the world yet are looked up here too, such as the handle that
// CrashIntoAwning adds later. A pointer that is set therefore doesn't mean the object is present,
// which is why the states ask IsPresent or FirstPresent before choosing a branch.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theMat, WorldObjects::Mat);
    Scripts::Fetch(logic, theHedgehogMat, WorldObjects::HedgehogMat);
    Scripts::Fetch(logic, theMatGuarded, WorldObjects::MatGuarded);
    Scripts::Fetch(logic, theSandCastle, WorldObjects::SandCastle);
    Scripts::Fetch(logic, theCrayfishCastle, WorldObjects::CrayfishCastle);
    Scripts::Fetch(logic, theDestroyedCastle, WorldObjects::DestroyedCastle);
    Scripts::Fetch(logic, theBillBoard, WorldObjects::BillBoard);
    Scripts::Fetch(logic, theDivingBoard, WorldObjects::DivingBoard);
    Scripts::Fetch(logic, theDivingBoardSpring, WorldObjects::DivingBoardSpring);
    Scripts::Fetch(logic, theSpringAtThePool, WorldObjects::PoolSpring);
    Scripts::Fetch(logic, thePool, WorldObjects::Pool);
    Scripts::Fetch(logic, theDeckChair, WorldObjects::DeckChair);
    Scripts::Fetch(logic, theAwning, WorldObjects::Awning);
    Scripts::Fetch(logic, theAwningClosed, WorldObjects::AwningClosed);
    Scripts::Fetch(logic, theAwningPole, WorldObjects::AwningPole);
    Scripts::Fetch(logic, theHandle, WorldObjects::AwningHandle);
    Scripts::Fetch(logic, theMirelleMat, WorldObjects::MatMirelle);
    Scripts::Fetch(logic, theMirelleMatGuarded, WorldObjects::MatMirelleGuarded);
    Scripts::Fetch(logic, theShell, WorldObjects::Shell);
    Scripts::Fetch(logic, theShellCrayfish, WorldObjects::ShellCrayfish);
    Scripts::Fetch(logic, theElephant, WorldObjects::Elephant);
    Scripts::Fetch(logic, theBucketElephantWater, WorldObjects::BucketWater);
    Scripts::Fetch(logic, theBucketElephantEmpty, WorldObjects::BucketEmpty);
    Scripts::Fetch(logic, theBarWhiskey, WorldObjects::BarWhiskey);
    Scripts::Fetch(logic, theMother, LogicController::MotherName);
    Scripts::Fetch(logic, theBarKeep, WorldObjects::BarKeeper);
    Scripts::Fetch(logic, theKid, WorldObjects::Kid);
}

// Chooses among three dives once he stands at the board and the mother is in place: the plain
// board takes him into the pool, the spring under an open awning or bare pole into
// CrashIntoAwning, and the spring with the awning closed into the mother's chair.
void NeighborBrain::GoToPoolState(ActorBrain& brain) {
    ShowBubble(brain, theDivingBoard);
    if (MovingToObject(brain, theDivingBoard)) return;
    GameEntity* self = brain.Entity();
    // He dives only while the mother lies in her deck chair (or is not in the level at all).
    if (theMother && theMother->IsActiveInWorld() && theMother->ParentEntity() != theDeckChair) {
        // Returning without a switch keeps this state, so the mother's place is checked again on
        // the next run. WaitForSwimState sends her back to the chair while he is in the pool's
        // room, which ends the wait.
        if (self) self->PlayAnimByName(Anims::Wait);
        return;
    }
    // With neither board present he skips the dive and goes on to the bar, so his round doesn't
    // stop here.
    Item* board = FirstPresent({theDivingBoard, theDivingBoardSpring});
    if (!board) {
        GoTo(STATE(GoToBarState));
        return;
    }
    if (board == theDivingBoard) {
        ActionScript(brain)
            .AddAction(theDivingBoard, Anims::Dive)
            .AddEnter(thePool)
            .Execute(STATE(GoToBarState), Switch::AtOnce);
        return;
    }
    // The closed awning counts only if neither the open one nor the pole comes first in the list:
    // with pole and closed awning both present, the result is the pole and he crashes. The leading
    // null test keeps two null pointers from comparing equal.
    const bool awningClosed =
        theAwningClosed && FirstPresent({theAwning, theAwningPole, theAwningClosed}) == theAwningClosed;
    if (!awningClosed) {
        CrashIntoAwning(brain);
        return;
    }
    // Into the mother's deck chair: she beats him.
    ActionScript script(brain);
    BeginTrick(script, TrickCallbackFlag::DontPauseMother | TrickCallbackFlag::FocusRoom)
        .AddAction(theDivingBoardSpring, Anims::Dive)
        .AddEnter(theDeckChair)
        .AddLeave(theDeckChair);
    // Set directly and not as a step of the script, so he is already inactive when the flight
    // begins.
    brain.SetIsInactive(true);
    script.Execute(STATE(WaitForMotherFightState), Switch::AtOnce);
}

// Unlike the flight into the chair, this trick is complete within one script. Afterwards
// RepairDivingBoardKeepSpringState puts the spring back at the pool.
void NeighborBrain::CrashIntoAwning(ActorBrain& brain) {
    LogicController* logic = Logic();
    ActionScript script(brain);
    script.AddAction(theDivingBoardSpring, Anims::Dive)
        .AddAddObject(theHandle, logic ? logic->GetRoomByName(Rooms::Pool) : nullptr, OwnDrawLayer,
                      std::string(Anims::Invisible));
    // The first crash tears the open awning down to its pole and the handle falls; later ones find the
    // bare pole.
    std::string_view handleAnim = Anims::Stand;
    // Tested while the script is being built, before any of its steps has changed the world. First
    // crash: awning present, so it becomes the pole and the handle plays Fall. Second crash: only
    // the pole is there, and the handle plays Stand.
    if (IsPresent(theAwning)) {
        script.AddSwitchObject(theAwning, theAwningPole, OwnDrawLayer, "")
            .AddPlayAnim(theAwningPole, std::string(Anims::Nohandle), false);
        handleAnim = Anims::Fall;
    }
    // While the handle is an object of its own, the pole must show itself without one. Each crash
    // ends with the loose handle removed and the pole back on its Handle animation, so a later
    // crash has to set Nohandle again here.
    script.AddPlayAnim(theHandle, std::string(handleAnim), false)
        .AddPlayAnim(theAwningPole, std::string(Anims::Nohandle), false)
        .AddAction(theAwningPole, Anims::Crash)
        .AddRemoveObject(theHandle)
        .AddPlayAnim(theAwningPole, std::string(Anims::Handle), false)
        .AddEnter(thePool)
        .AddLeave(thePool)
        .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
        .AddMakeTrick(TrickCallbackFlag::DontPauseMother | TrickCallbackFlag::FocusRoom)
        .Execute(STATE(RepairDivingBoardKeepSpringState), Switch::AtOnce);
}

// The other half of MotherBrain::HurtNeighborState: he stays here until the beating is over and
// then repairs the board.
void NeighborBrain::WaitForMotherFightState(ActorBrain& brain) {
    AwaitBeating(brain, motherFightEvent, Series2::Icons::HurtByMother, ShoutCategory::Light,
                 STATE(RepairDivingBoardState));
}

void NeighborBrain::RepairDivingBoardState(ActorBrain& brain) {
    // The spring broke in the chair: no spring is left at the pool.
    RunRepairObjectActions(brain, theDivingBoardSpring, theDivingBoard, Series2::Anims::Repair,
                           STATE(GoToBarState), true);
}

// Spells out walk, repair and swap itself because one more step follows: the spring is added to
// the pool room again, which RepairDivingBoardState doesn't do.
void NeighborBrain::RepairDivingBoardKeepSpringState(ActorBrain& brain) {
    ShowBubble(brain, theDivingBoardSpring);
    if (MovingToObject(brain, theDivingBoardSpring)) return;
    LogicController* logic = Logic();
    ActionScript(brain)
        .AddAction(theDivingBoardSpring, Series2::Anims::Repair)
        .AddSwitchObject(theDivingBoardSpring, theDivingBoard, OwnDrawLayer, "")
        .AddAddObject(theSpringAtThePool, logic ? logic->GetRoomByName(Rooms::Pool) : nullptr, OwnDrawLayer,
                      "")
        .Execute(STATE(GoToBarState), Switch::AtOnce);
}

void NeighborBrain::GoToBarState(ActorBrain& brain) {
    ShowBubble(brain, theBarWhiskey);
    if (MovingToObject(brain, theBarKeep)) return;
    // The whiskey that picks his order here is the same object that BarKeeperBrain::WaitState
    // watches to get drunk, so the two brains agree without a message between them.
    ActionScript(brain)
        .AddAction(theBarKeep, IsPresent(theBarWhiskey) ? Anims::OrderDrinkDrunken : Anims::OrderDrink)
        .Execute(STATE(GoToElephantState), Switch::AtOnce);
}

void NeighborBrain::GoToElephantState(ActorBrain& brain) {
    ShowBubble(brain, theElephant);
    if (MovingToObject(brain, theElephant)) return;
    ActionScript script(brain);
    // The full bucket is first hidden by its animation, so it is still in the world for the second
    // half of the spitting, and then swapped for the empty one. On his next round no water is
    // found and the plain branch runs, unless the bucket is filled again.
    if (IsPresent(theBucketElephantWater)) {
        script.AddAction(theElephant, Anims::SpitAtNeighbor1)
            .AddPlayAnim(theBucketElephantWater, std::string(Anims::Hide), false)
            .AddAction(theElephant, Anims::SpitAtNeighbor2)
            .AddSwitchObject(theBucketElephantWater, theBucketElephantEmpty, OwnDrawLayer, "")
            .AddPlayAnim(theElephant, std::string(Anims::Stand), false)
            .AddPlayAnim(brain.Entity(), std::string(Anims::Stand1), false)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(theElephant, Anims::SpitAtElephant);
    }
    script.Execute(STATE(GoToMirelleMatState), Switch::AtOnce);
}

// Acts out his visit to the shell through the mat's animations: he himself is invisible meanwhile
// and gets a visible pose back at the end, Fear after the crayfish and Stand0 otherwise.
void NeighborBrain::GoToMirelleMatState(ActorBrain& brain) {
    ShowBubble(brain, theShell);
    if (MovingToObject(brain, theMirelleMat)) return;
    LogicController* logic = Logic();
    GameEntity* self = brain.Entity();
    // The shell must be identified before it is taken out of the world below, or the crayfish
    // could no longer be told from the plain shell.
    Item* shell = FirstPresent({theShell, theShellCrayfish});
    Item* mat = FirstPresent({theMirelleMat, theMirelleMatGuarded});
    if (logic && shell) logic->RemoveEntityFromWorld(shell);
    if (self) self->PlayAnimByName(Anims::Invisible);
    // The first test covers the case of no shell at all, where a null pointer could otherwise
    // match a crayfish shell that was never found.
    const bool crayfish = shell && shell == theShellCrayfish;
    ActionScript script(brain);
    if (crayfish) BeginTrick(script);
    if (theMirelleMat) theMirelleMat->PlayAnimByName(crayfish ? Anims::ShellCrayfish : Anims::Shell);
    // Whichever shell was removed, the plain one is put back. After the crayfish trick the next
    // visit is therefore harmless until the shell is changed again.
    script.AddAction(theMirelleMatGuarded, crayfish ? Anims::ShellCrayfish : Anims::Shell)
        .AddAddObject(theShell, logic ? logic->GetRoomByName(Rooms::BeachRight) : nullptr, OwnDrawLayer, "");
    if (mat) script.AddPlayAnim(mat, std::string(Anims::Sun), false);
    script.AddPlayAnim(self, std::string(crayfish ? Anims::Fear : Anims::Stand0), false)
        .Execute(crayfish ? STATE(WaitForMirelleFightState) : STATE(GoToKidState), Switch::AtOnce);
}

// Ends through MirelleBrain::HurtNeighborState. That brain postpones other commands on her way to
// him, because he has no other way out of this wait.
void NeighborBrain::WaitForMirelleFightState(ActorBrain& brain) {
    AwaitBeating(brain, mirelleFightEvent, Series2::Icons::HurtByMirelle, ShoutCategory::Light,
                 STATE(GoToKidState));
}

void NeighborBrain::GoToKidState(ActorBrain& brain) {
    // The castle lies in ruins for good: nothing more to watch.
    if (IsPresent(theDestroyedCastle)) {
        GoTo(STATE(GoToMatState));
        return;
    }
    ShowBubble(brain, theSandCastle);
    if (MovingToObject(brain, theKid)) return;
    Item* castle = FirstPresent({theSandCastle, theCrayfishCastle});
    // Without a castle he stays by the kid.
    if (!castle) return;
    GameEntity* self = brain.Entity();
    ActionScript script(brain);
    // This look around opens the script for all three outcomes below; each branch appends its own
    // steps to it.
    script.AddAction(self, Anims::LookAround);
    if (castle == theSandCastle) {
        script.AddAction(theKid, Anims::Splash).Execute(STATE(GoToMatState), Switch::AtOnce);
        return;
    }
    theCrayfishCastle->PlayAnimByName(Anims::NeighborFoot);
    // The mat decides how the crayfish castle ends. Without the hedgehog he lands on his mat and
    // the castle becomes the plain one again; with it the castle is destroyed for good and Mirelle
    // is needed to go on.
    if (!IsPresent(theHedgehogMat)) {
        // The crayfish throws him over to his mat.
        const Engine::Vec3 atMat =
            theMat && self ? theMat->GetAnchorOrEntityPositionByTargetName(self->WorldObjectName())
                           : (self ? self->Position() : Engine::Vec3{0, 0, 0});
        // The landing point is worked out beforehand and handed to the job as a value. It is the
        // mat's anchor for him; if the mat is missing, he stays at his own position.
        script.AddAction(theKid, Anims::SplashCrayfish)
            .AddJob(Logic::BrainScriptBase::CreateSetPositionCBJob(atMat))
            .AddSwitchObject(theCrayfishCastle, theSandCastle, OwnDrawLayer, "")
            .AddShout(ShoutCategory::Light, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .Execute(STATE(GoToMatState), Switch::AtOnce);
        return;
    }
    // Onto the hedgehog: the castle breaks and he waits for Mirelle, who comes to defend the kid.
    brain.SetIsInactive(true);
    // The trick opened here is closed by EndTrick in WaitForMirelleDefendKidState, where he is
    // also made active again. Swapping the hedgehog mat for the plain one now means GoToMatState
    // won't hurt him a second time.
    BeginTrick(script, TrickCallbackFlag::FocusRoom)
        .AddAction(theKid, Anims::SplashHedgehog)
        .AddSwitchObject(theCrayfishCastle, theDestroyedCastle, OwnDrawLayer, "")
        .AddSwitchObject(theHedgehogMat, theMat, OwnDrawLayer, "")
        .AddAction(theDestroyedCastle, Anims::Fall)
        .Execute(STATE(WaitForMirelleDefendKidState), Switch::AtOnce);
}

// Polls the castle's animation, which MirelleBrain::DefendKidState sets. The name compared here
// must stay the one she plays, or he would never leave this state.
void NeighborBrain::WaitForMirelleDefendKidState(ActorBrain& brain) {
    ShowBubble(brain, Series2::Icons::HurtByMirelle);
    // Mirelle's lift of the ruined castle throws him onto the billboard.
    if (!theDestroyedCastle || theDestroyedCastle->CurrentAnimName() != Anims::LiftNeighbor) return;
    ActionScript script(brain);
    script.AddEnter(theBillBoard)
        .AddLeave(theBillBoard)
        .AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble)
        .AddJob(Logic::BrainScriptBase::CreateActivateActorCBJob(&brain));
    EndTrick(script).Execute(STATE(GoToMatState), Switch::AtOnce);
}

void NeighborBrain::GoToMatState(ActorBrain& brain) {
    ShowBubble(brain, theMat);
    // Back from an interruption he may lie on the guarded mat already.
    if (!IsInside(brain, theMatGuarded) && MovingToObject(brain, theMat)) return;
    // The hedgehog costs him one extra pass: he is hurt, the mat is swapped for the plain one, and
    // KeepState brings him back here, where this test now fails and he lies down as usual.
    if (theHedgehogMat && FirstPresent({theMat, theHedgehogMat}) == theHedgehogMat) {
        ActionScript script(brain);
        script.AddAction(theHedgehogMat, Anims::Laydown).AddAction(brain.Entity(), Anims::HurtLow);
        AddSprungTrick(script, ShoutCategory::Light, theHedgehogMat, theMat, Series2::Anims::Repair)
            .Execute(KeepState, Switch::AtOnce);
        return;
    }
    // Skipped when he returns to a mat that is already the guarded one.
    if (IsPresent(theMat)) SwapAtOnce(Logic(), theMat, theMatGuarded);
    EnterObjectForWhile(brain, theMatGuarded, Ticks(matSleepSeconds), STATE(LeaveMatState), true, true,
                        std::string(Icons::Sleep));
}

// He leaves the guarded mat before it is swapped, since it is the object that holds him. If he
// isn't inside anything, there is nothing to undo and he goes straight to the pool.
void NeighborBrain::LeaveMatState(ActorBrain& brain) {
    GameEntity* parent = brain.Entity() ? brain.Entity()->ParentEntity() : nullptr;
    if (!parent) {
        GoTo(STATE(GoToPoolState));
        return;
    }
    ActionScript script(brain);
    script.AddLeave(parent);
    if (IsPresent(theMatGuarded)) script.AddSwitchObject(theMatGuarded, theMat, OwnDrawLayer, "");
    script.Execute(STATE(GoToPoolState), Switch::AtOnce);
}

// --- the mother

void MotherBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theDeckChair, WorldObjects::DeckChair);
    Scripts::Fetch(logic, thePool, WorldObjects::Pool);
    Scripts::Fetch(logic, theNeighbor, LogicController::NeighborName);
    GoTo(STATE(GoToDeckChairState));
}

// The order of the tests matters: a command that can't execute is refused before any postponing,
// and DefersAlarm can still hold back a fight, crash or run. Other executable commands get Later,
// not No.
Logic::HandleAbleTag MotherBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const State& state = GetState();
    if (state == STATE(InitState) || state == STATE(IdleState)) return HandleAbleTag::No;
    if (!command.MayExecute(&brain)) return HandleAbleTag::No;
    if (DefersAlarm(command)) return HandleAbleTag::Later;
    if (IsAnyOf(command, {Series2::Triggers::Fight, Triggers::Crash, Series2::Triggers::Run}))
        return HandleAbleTag::Yes;
    return HandleAbleTag::Later;
}

void MotherBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (!command) return;
    // The command's own effect comes first, so a state chosen below is set after it. For a fight
    // trigger this call is all that happens here.
    command->Execute(brain);
    if (Is(*command, Series2::Triggers::Run)) {
        StartKillJasko();
    } else if (Is(*command, Triggers::Crash)) {
        GoTo(STATE(HurtNeighborState));
    }
}

void MotherBrain::GoToDeckChairState(ActorBrain& brain) {
    ShowBubble(brain, theDeckChair);
    EnterObjectForWhile(brain, theDeckChair, Ticks(sunTimeSeconds), STATE(WaitForSwimState), true, true,
                        std::string(Icons::Sleep));
}

// Keeps the two from blocking each other at the pool: he won't dive unless she is in the chair, so
// while he is in that room she returns to it or stays. A neighbour who is missing or has no room
// counts as away.
void MotherBrain::WaitForSwimState(ActorBrain& brain) {
    ShowBubble(brain, theDeckChair);
    // She swims only while he is away from the pool.
    const LevelRoom* hisRoom = theNeighbor ? theNeighbor->CurrentRoom() : nullptr;
    if (!hisRoom || !Engine::NameEquals(hisRoom->RoomName(), Rooms::Pool)) {
        GoTo(STATE(GoToPoolState));
        return;
    }
    if (!IsInside(brain, theDeckChair) && MovingToObject(brain, theDeckChair)) return;
    GameEntity* self = brain.Entity();
    // After his crash the chair still shows that animation with her in it. Playing Awake once
    // changes the name, so the next run gets past this test.
    if (self && self->ParentEntity() && theDeckChair &&
        Engine::NameEquals(theDeckChair->CurrentAnimName(), Anims::Crash)) {
        theDeckChair->PlayAnimByName(Anims::Awake);
        return;
    }
    EnteringObject(brain, theDeckChair);
}

// His arrival isn't checked during the swim; he waits in his own GoToPoolState until she is back
// in the chair.
void MotherBrain::GoToPoolState(ActorBrain& brain) {
    ShowBubble(brain, thePool);
    EnterObjectForWhile(brain, thePool, Ticks(swimTimeSeconds), STATE(GoToDeckChairState), true, true,
                        std::string(Icons::Inactive));
}

void MotherBrain::HurtNeighborState(ActorBrain& brain) {
    ShowBubble(brain, Series2::Icons::HurtByMother);
    // Taken from his current layer on each run: if his is 5, hers becomes 6.
    if (GameEntity* self = brain.Entity(); self && theNeighbor)
        self->SetSpriteOrderLayer(theNeighbor->SpriteOrderLayer() + 1);
    FightActor(brain, theNeighbor, STATE(GoToDeckChairState));
}

// --- Mirelle

void MirelleBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theDestroyedCastle, WorldObjects::DestroyedCastle);
    Scripts::Fetch(logic, theMirelleMat, WorldObjects::MatMirelle);
    Scripts::Fetch(logic, theMirelleMatGuarded, WorldObjects::MatMirelleGuarded);
    Scripts::Fetch(logic, theKid, WorldObjects::Kid);
    GoTo(STATE(GoToMirelleMatState));
}

// Only a Yes is turned into Later, and only during the beating. If the kid cries while she is
// after the neighbour, that has to wait until she is done.
Logic::HandleAbleTag MirelleBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const HandleAbleTag answer = AnswerOwn(brain, command, {Triggers::Crayfish, Triggers::KidCry});
    // On her way to beat him nothing takes her off: he would wait for the beating for ever.
    if (answer == HandleAbleTag::Yes && GetState() == STATE(HurtNeighborState)) return HandleAbleTag::Later;
    return answer;
}

void MirelleBrain::HandleCommand(ActorBrain&, const CommandPtr& command) {
    if (!command) return;
    if (Is(*command, Triggers::KidCry)) {
        GoTo(STATE(LetKidCryState));
    } else if (Is(*command, Triggers::Crayfish)) {
        GoTo(STATE(HurtNeighborState));
    }
}

void MirelleBrain::GoToMirelleMatState(ActorBrain& brain) {
    // She lies there without a time limit.
    if (IsInside(brain, theMirelleMatGuarded)) return;
    if (MovingToObject(brain, theMirelleMat)) return;
    // The swap must come before the enter job below, because the guarded mat is the one she lies
    // in.
    if (theMirelleMat && FirstPresent({theMirelleMat, theMirelleMatGuarded}) == theMirelleMat)
        SwapAtOnce(Logic(), theMirelleMat, theMirelleMatGuarded);
    const GameEntity* self = brain.Entity();
    if (self && !self->ParentEntity() && theMirelleMatGuarded)
        brain.AddJob(Logic::EnterJob::Create(theMirelleMatGuarded));
}

// The kid weeps at once, before she has got up. The script runs whether or not she was lying down,
// so DefendKidState follows in both cases.
void MirelleBrain::LetKidCryState(ActorBrain& brain) {
    if (theKid) theKid->PlayAnimByName(Anims::Weep);
    ActionScript script(brain);
    AddGettingUp(script, brain, theMirelleMatGuarded, theMirelleMat, Anims::Wakeup);
    script.Execute(STATE(DefendKidState), Switch::AtOnce);
}

void MirelleBrain::DefendKidState(ActorBrain& brain) {
    if (!IsPresent(theDestroyedCastle)) {
        GoTo(STATE(GoToMirelleMatState));
        return;
    }
    // Running applies just to the way to the castle. Walk is restored on arrival, or she would run
    // back to her mat as well.
    brain.SetMoveType(MoveType::Run);
    if (MovingToObject(brain, theDestroyedCastle)) return;
    brain.SetMoveType(MoveType::Walk);
    // This animation on the castle is the signal the neighbour waits for in
    // WaitForMirelleDefendKidState.
    ActionScript(brain)
        .AddAction(theDestroyedCastle, Anims::LiftNeighbor)
        .Execute(STATE(GoToMirelleMatState), Switch::AtOnce);
}

void MirelleBrain::HurtNeighborState(ActorBrain& brain) {
    // Takes two passes if she is lying down: the first gets her up and keeps the state, the second
    // finds nothing to add and goes on to the fight.
    if (ActionScript script(brain); AddGettingUp(script, brain, theMirelleMatGuarded, theMirelleMat, "")) {
        script.Execute(KeepState, Switch::AtOnce);
        return;
    }
    LogicController* logic = Logic();
    FightActor(brain, logic ? logic->GetActorByName(LogicController::NeighborName) : nullptr,
               STATE(GoToMirelleMatState));
}

// --- the kid

void KidBrain::InitState(ActorBrain&) {
    GoTo(STATE(DoNothingState));
}

// Both triggers lead to the same gesture, queued after the command itself has run.
void KidBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (!command) return;
    command->Execute(brain);
    if (IsAnyOf(*command, {Triggers::Revenge, Triggers::Tongue})) {
        if (auto job = Logic::ActionJob::Create(brain.Entity(), Anims::Tongue, false, true))
            brain.AddJob(job);
    }
}

// The kid has no round of his own: splashing and weeping are played on him by the neighbour's and
// Mirelle's brains.
void KidBrain::DoNothingState(ActorBrain&) {}

// --- the bar keeper

void BarKeeperBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theBucketBar, WorldObjects::BucketBar);
    Scripts::Fetch(logic, theBucketBarGuarded, WorldObjects::BucketGuarded);
    Scripts::Fetch(logic, theBarWhiskey, WorldObjects::BarWhiskey);
    GoTo(STATE(WaitState));
}

// Checks for the whiskey on each run until it appears. The switch at the end makes the bucket swap
// and the drink happen once; without it each further run would queue another drink.
void BarKeeperBrain::WaitState(ActorBrain& brain) {
    if (!IsPresent(theBarWhiskey)) return;
    // Drunk, he no longer guards his bucket.
    SwapAtOnce(Logic(), IsPresent(theBucketBarGuarded) ? theBucketBarGuarded : nullptr, theBucketBar);
    if (auto job = Logic::ActionJob::Create(brain.Entity(), Anims::Drink, false, false)) brain.AddJob(job);
    GoTo(STATE(BeDrunkState));
}

// The last state: nothing in this brain leads back to WaitState, so he doesn't take up guarding
// the bucket again.
void BarKeeperBrain::BeDrunkState(ActorBrain&) {}

}  // namespace Brakk::Game::LevelDarling
