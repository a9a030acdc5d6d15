/*
 * Runs a beach level with two state machines, the neighbour's and Mirelle's. His round goes from
 * the mat to the rake, into the sea, past a submarine or a shark, over the pond bridge and back to
 * the mat. She stays on her own mat until the kid cries, then carries a toy into the sea. That toy
 * is the link between them: he waits in the water until its offshore variant is present. Both also
 * queue jobs on the kid's brain.
 */
#include "scripts_series2/covert/Covert.h"

#include "scripts_series2/Series2Support.h"

#include "logic/commands/Command.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/CallbackJob.h"
#include "logic/jobs/SimpleJobs.h"

#include "world/anim/EntityAnimation.h"
#include "world/level/LevelRoom.h"

namespace Brakk::Game::LevelCovert {

using Logic::HandleAbleTag;
using Scripts::FirstPresent;
using Scripts::IsPresent;
using Series2::AddGettingUp;
using Series2::BrainOf;
using Series2::IsInside;
using Series2::SwapAtOnce;

// --- the neighbour

void NeighborBrain::InitState(ActorBrain&) {
    // His latches were made when the copy was enabled; no state of this level reads one.
    AssignCachedItems();
    didEnableTrickCam = false;
    GoTo(STATE(GoToMatState));
}

void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theMat, WorldObjects::Mat);
    Scripts::Fetch(logic, theMatGuarded, WorldObjects::MatGuarded);
    Scripts::Fetch(logic, theMatCrayfish, WorldObjects::MatCrayfish);
    Scripts::Fetch(logic, theMatCrayfishGuarded, WorldObjects::MatCrayfishGuarded);
    Scripts::Fetch(logic, theRake, WorldObjects::Rake);
    Scripts::Fetch(logic, theRakeGround, WorldObjects::RakeGround);
    Scripts::Fetch(logic, theRakeWeed, WorldObjects::RakeWeed);
    Scripts::Fetch(logic, theOcean, WorldObjects::TheOcean);
    Scripts::Fetch(logic, theOceanShark, WorldObjects::TheOceanShark);
    Scripts::Fetch(logic, theSub, WorldObjects::SubShore);
    Scripts::Fetch(logic, theSubOffshore, WorldObjects::SubOffshore);
    Scripts::Fetch(logic, theSharkOffshore, WorldObjects::SharkOffshore);
    Scripts::Fetch(logic, theBridge, WorldObjects::Bridge);
    Scripts::Fetch(logic, theBridgeDamaged, WorldObjects::BridgeDamaged);
    Scripts::Fetch(logic, thePondEel, WorldObjects::PondEel);
    Scripts::Fetch(logic, theKid, WorldObjects::Kid);
}

// Turns the length of one of his own animations into ticks, so that a stay lasts as long as the
// animation he watches with. A missing entity or animation gives Ticks(0).
int NeighborBrain::WatchTicks(ActorBrain& brain, std::string_view animName) const {
    GameEntity* self = brain.Entity();
    const EntityAnimation* anim = self ? self->GetAnimByName(animName) : nullptr;
    return Ticks(anim ? anim->Length() : 0);
}

void NeighborBrain::GoToMatState(ActorBrain& brain) {
    // Ends the exemption from the noise manager that GoToWaterState sets. His round comes back
    // through here after the pond.
    if (auto* actor = brain.GetActor()) actor->SetIgnoreInNoiseManager(false);
    ShowBubble(brain, theMat);
    Item* mat = FirstPresent({theMat, theMatGuarded, theMatCrayfish, theMatCrayfishGuarded});
    // Back from an interruption he may lie on the mat already.
    if (!(mat && IsInside(brain, mat)) && MovingToObject(brain, theMat)) return;
    LogicController* logic = Logic();
    // A mat is exchanged for its guarded variant before he lies down. theMatCrayfish becomes
    // theMatCrayfishGuarded, so DrinkBeerState can still tell that the crayfish is there. If a
    // guarded mat is already present, no swap is made.
    if (mat && mat == theMat) {
        SwapAtOnce(logic, theMat, theMatGuarded, logic ? logic->GetRoomByName(Rooms::BeachRight) : nullptr);
        mat = theMatGuarded;
    } else if (mat && mat == theMatCrayfish) {
        SwapAtOnce(logic, theMatCrayfish, theMatCrayfishGuarded,
                   logic ? logic->GetRoomByName(Rooms::BeachRight) : nullptr);
        mat = theMatCrayfishGuarded;
    }
    // Without any mat nothing is queued, and the state looks again at the next tick.
    EnterObjectForWhile(brain, mat, Ticks(sunTimeSeconds), STATE(DrinkBeerState), true, true, "");
}

void NeighborBrain::DrinkBeerState(ActorBrain& brain) {
    ShowBubble(brain, Icons::Beer);
    Item* mat = FirstPresent({theMatGuarded, theMatCrayfishGuarded});
    // Without a guarded mat there is nothing to drink on or get up from, so he skips straight to
    // the rake.
    if (!mat) {
        GoTo(STATE(GoToRakeState));
        return;
    }
    if (EnteringObject(brain, mat)) return;
    if (GameEntity* self = brain.Entity()) self->SetIsHidden(false);
    ActionScript script(brain);
    script.AddAction(mat, Anims::Use).AddLeave(mat);
    // The crayfish adds a Light shout, a trick and a repair. They come after the leave, so he
    // reacts once he is off the mat.
    if (mat == theMatCrayfishGuarded) {
        script.AddShout(ShoutCategory::Light, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .AddAction(mat, Series2::Anims::Repair);
    }
    // Both guarded variants turn back into theMat, so the crayfish is used up after one visit and
    // the next round starts with a plain mat.
    script.AddSwitchObject(mat, theMat, OwnDrawLayer, "").Execute(STATE(GoToRakeState), Switch::AtOnce);
}

void NeighborBrain::GoToRakeState(ActorBrain& brain) {
    ShowBubble(brain, Icons::GoSwim);
    // theRake itself is not in the list, because a rake in its proper place is no obstacle. With
    // neither variant present he goes straight to the water.
    Item* rake = FirstPresent({theRakeWeed, theRakeGround});
    if (!rake) {
        GoTo(STATE(GoToWaterState));
        return;
    }
    if (MovingToObject(brain, rake)) return;
    ActionScript script(brain);
    // The weed variant makes him crash and shout, while the rake on the ground plays only Use.
    // Both count as a trick and both end as theRake.
    if (rake == theRakeWeed) {
        script.AddAction(rake, Anims::Crash).AddShout(ShoutCategory::Light, Facing::Front, WithShoutBubble);
    } else {
        script.AddAction(rake, Anims::Use);
    }
    script.AddMakeTrick(TrickCallbackFlag::None)
        .AddAction(rake, Series2::Anims::Repair)
        .AddSwitchObject(rake, theRake, OwnDrawLayer, "")
        .Execute(STATE(GoToWaterState), Switch::AtOnce);
}

void NeighborBrain::GoToWaterState(ActorBrain& brain) {
    ShowBubble(brain, Icons::GoSwim);
    if (MovingToObject(brain, theOcean)) return;
    // Out in the sea nobody sees or hears him.
    GameEntity* self = brain.Entity();
    if (self) self->SetIsHidden(true);
    if (LogicController* logic = Logic()) logic->SetHeadAnim(brain, Anims::HeadInactive, true);
    if (auto* actor = brain.GetActor()) actor->SetIgnoreInNoiseManager(true);
    // The submarine is tested first, so it wins if both toys are offshore. StartSubState tests in
    // the same order, and the two must agree because only the shark begins a trick here.
    const bool sub = IsPresent(theSubOffshore);
    if (!sub && !IsPresent(theSharkOffshore)) {
        // He swims until Mirelle has carried a toy into the sea.
        if (self) self->PlayAnimByName(Anims::WaitSea);
        return;
    }
    if (!sub) {
        // The shark: its trick lasts until he has shouted at it.
        LogicController* logic = Logic();
        didEnableTrickCam = logic && logic->AutoTrickCam();
        brain.AddJob(
            Logic::BrainScriptBase::CreateTrickBeginCBJob(didEnableTrickCam, TrickCallbackFlag::None));
    }
    // Moving on in the same run keeps the job that begins the trick from being queued a second
    // time. ShoutAtSharkState ends that trick.
    GoTo(STATE(StartSubState));
}

void NeighborBrain::StartSubState(ActorBrain&) {
    Item* toy = nullptr;
    State next;
    LogicController* logic = Logic();
    if (IsPresent(theSubOffshore)) {
        toy = theSubOffshore;
        next = STATE(SubAttackState);
    } else if (IsPresent(theSharkOffshore)) {
        // SharkAttackState has him enter theOceanShark, so the sea must be exchanged before that
        // state runs.
        SwapAtOnce(logic, theOcean, theOceanShark, logic ? logic->GetRoomByName(Rooms::BeachRight) : nullptr);
        toy = theSharkOffshore;
        next = STATE(SharkAttackState);
    } else {
        // With no toy offshore no next state has been chosen. He stays here and the test is
        // repeated.
        return;
    }
    // The kid dives for the toy and comes ashore with his submarine, whichever toy it was.
    if (ActorBrain* kid = BrainOf(theKid)) {
        // Dive plays on the toy and must come before the switch that takes it away; RunAshore
        // plays on theSub, which the switch brings in. The jobs are on the kid's brain, so the
        // neighbour need not wait for them. Afterwards theSub is where Mirelle's GoToSubState
        // looks for it.
        kid->AddJob(Logic::MultiJob::Create(
            false, {Logic::ActionJob::Create(toy, Anims::Dive, false, false),
                    Logic::BrainScriptBase::CreateSwitchObjectCBJob(
                        toy, theSub, theSub ? theSub->SpriteOrderLayer() : OwnDrawLayer,
                        std::string(Anims::Invisible)),
                    Logic::ActionJob::Create(theSub, Anims::RunAshore, false, false)}));
    }
    GoTo(next);
}

// The submarine is only watched for the length of SeeSub. There is no shout and no trick, and he
// goes on to the pond.
void NeighborBrain::SubAttackState(ActorBrain& brain) {
    ShowBubble(brain, Icons::GoSwim);
    EnterObjectForWhile(brain, theOcean, WatchTicks(brain, Anims::SeeSub), STATE(GoToPondState), true, true,
                        std::string(Icons::Inactive));
}

// Same form as SubAttackState, but he enters theOceanShark and goes on to the shout, where the
// open trick is ended.
void NeighborBrain::SharkAttackState(ActorBrain& brain) {
    ShowBubble(brain, Icons::GoSwim);
    EnterObjectForWhile(brain, theOceanShark, WatchTicks(brain, Anims::SeeShark), STATE(ShoutAtSharkState),
                        true, true, std::string(Icons::Inactive));
}

void NeighborBrain::ShoutAtSharkState(ActorBrain& brain) {
    ShowBubble(brain, Icons::GoSwim);
    ActionScript script(brain);
    // He may still be inside theOceanShark. The leave is therefore added before the switch further
    // down, which takes that object out of the world.
    if (GameEntity* parent = brain.Entity() ? brain.Entity()->ParentEntity() : nullptr)
        script.AddLeave(parent);
    script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble);
    EndTrick(script);
    if (IsPresent(theOceanShark)) script.AddSwitchObject(theOceanShark, theOcean, OwnDrawLayer, "");
    script.Execute(STATE(GoToPondState), Switch::AtOnce);
}

void NeighborBrain::GoToPondState(ActorBrain& brain) {
    ShowBubble(brain, theBridge);
    if (MovingToObject(brain, theBridge)) return;
    ActionScript script(brain);
    // The pointer is tested first so that a null theBridgeDamaged can't match an empty result from
    // FirstPresent.
    if (theBridgeDamaged && FirstPresent({theBridge, theBridgeDamaged}) == theBridgeDamaged) {
        // The eel in the pond electrifies the fall.
        const bool eel = IsPresent(thePondEel);
        // With the eel the script plays Crash, Electrify and Leave and the shout is Heavy; without
        // it Crash and Leave with a Medium one. The sound bridge needs just a look.
        script.AddAction(theBridgeDamaged, Anims::Crash);
        if (eel) script.AddAction(theBridgeDamaged, Anims::Electrify);
        script.AddAction(theBridgeDamaged, Anims::Leave);
        AddSprungTrick(script, eel ? ShoutCategory::Heavy : ShoutCategory::Medium, theBridgeDamaged,
                       theBridge, Series2::Anims::Repair);
    } else {
        script.AddAction(theBridge, Anims::Look);
    }
    // Closes the round. GoToMatState makes the noise manager take notice of him again.
    script.Execute(STATE(GoToMatState), Switch::AtOnce);
}

// --- Mirelle

void MirelleBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theMirelleMat, WorldObjects::MatMirelle);
    Scripts::Fetch(logic, theMirelleMatGuarded, WorldObjects::MatMirelleGuarded);
    Scripts::Fetch(logic, theSub, WorldObjects::SubShore);
    Scripts::Fetch(logic, theSubGuarded, WorldObjects::SubShoreGuarded);
    Scripts::Fetch(logic, theSubOffShore, WorldObjects::SubOffshore);
    Scripts::Fetch(logic, theShark, WorldObjects::SharkShore);
    Scripts::Fetch(logic, theSharkGuarded, WorldObjects::SharkShoreGuarded);
    Scripts::Fetch(logic, theSharkOffShore, WorldObjects::SharkOffshore);
    Scripts::Fetch(logic, theKid, WorldObjects::Kid);
    GoTo(STATE(GoToMirelleMatState));
}

Logic::HandleAbleTag MirelleBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    return AnswerOwn(brain, command, {Triggers::KidCry});
}

// The cry only changes her state; the command itself is not executed here.
void MirelleBrain::HandleCommand(ActorBrain&, const CommandPtr& command) {
    if (command && Is(*command, Triggers::KidCry)) GoTo(STATE(LetKidCryState));
}

void MirelleBrain::GoToMirelleMatState(ActorBrain& brain) {
    // She lies there until a command moves her.
    if (IsInside(brain, theMirelleMatGuarded)) return;
    // The order is walk, swap, enter. The guarded mat appears only when she has arrived, and it is
    // the one she lies on, as the test above expects.
    if (MovingToObject(brain, theMirelleMat)) return;
    LogicController* logic = Logic();
    if (theMirelleMat && FirstPresent({theMirelleMat, theMirelleMatGuarded}) == theMirelleMat)
        SwapAtOnce(logic, theMirelleMat, theMirelleMatGuarded,
                   logic ? logic->GetRoomByName(Rooms::BeachLeft) : nullptr);
    EnteringObject(brain, theMirelleMatGuarded);
}

void MirelleBrain::LetKidCryState(ActorBrain& brain) {
    ActionScript script(brain);
    AddGettingUp(script, brain, theMirelleMatGuarded, theMirelleMat, Anims::Wakeup);
    // Queued on the kid directly and not in her script, so the crying does not wait until she has
    // got up.
    Series2::PushAction(theKid, theKid, Anims::Cry);
    script.Execute(STATE(GoToSubState), Switch::AtOnce);
}

void MirelleBrain::GoToSubState(ActorBrain& brain) {
    if (MovingToObject(brain, theSub)) return;
    // She walks to theSub whichever toy is there and picks the variant on arrival, so an exchange
    // made while she is on her way still counts. With neither toy present she returns to her mat.
    Item* toy = FirstPresent({theSub, theShark});
    if (!toy) {
        GoTo(STATE(GoToMirelleMatState));
        return;
    }
    // The player works on it: she tries again at the next tick.
    if (toy->IsLocked()) return;
    const bool shark = toy == theShark;
    Item* guarded = shark ? theSharkGuarded : theSubGuarded;
    LogicController* logic = Logic();
    // The toy gives way to its guarded variant before she takes it, so the plain one is no longer
    // in the world during Take.
    SwapAtOnce(logic, toy, guarded, logic ? logic->GetRoomByName(Rooms::BeachLeft) : nullptr);
    // The offshore variant ends the neighbour's wait in GoToWaterState. For example, theShark
    // becomes theSharkGuarded, then theSharkOffShore, and StartSubState sends him into
    // SharkAttackState; theSub leads to SubAttackState in the same way.
    ActionScript(brain)
        .AddAction(guarded, Anims::Take)
        .AddSwitchObject(guarded, shark ? theSharkOffShore : theSubOffShore, OwnDrawLayer, "")
        .Execute(STATE(GoToMirelleMatState), Switch::AtOnce);
}

}  // namespace Brakk::Game::LevelCovert
