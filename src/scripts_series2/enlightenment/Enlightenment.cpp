/*
 * Runs a level with a pool and a beach through five brains, whose states run again and again until
 * they switch state or queue a script. The neighbour sleeps in his deck chair, answers the
 * mother's call, carries Fifi to the turban shop and the elephant, brings her back to the pool and
 * lies down again. He and the mother meet through commands, he and Fifi through two flags that
 * each reads from the other's script. Which variant of an item stands in the world tells the
 * states what has been prepared. Mirelle and the valve helper keep their own loops and affect the
 * others just through items.
 */
#include "scripts_series2/enlightenment/Enlightenment.h"

#include "scripts_series2/Series2Support.h"

#include "logic/commands/Command.h"
#include "logic/jobs/CallbackJob.h"
#include "logic/jobs/MovementJobs.h"
#include "logic/jobs/RoomChangeJobs.h"
#include "logic/jobs/SimpleJobs.h"

#include "world/entities/Anchor.h"
#include "world/level/LevelRoom.h"

#include "engine/base/Names.h"

namespace Brakk::Game::LevelEnlightenment {

using Logic::HandleAbleTag;
using Scripts::FirstPresent;
using Scripts::IsPresent;
using Series2::AddGettingUp;
using Series2::IsInside;
using Series2::SwapAtOnce;

// --- the neighbour

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk2::InitState(brain);
    AssignCachedItems();
    didEnableTrickCam = false;
    fifiTakesTheBat = false;
    // Cleared first so that a failed lookup leaves null and not a pointer from an earlier run. The
    // cast also gives null when the actor carries another script; WaitForFifiState tries the
    // lookup again in that case.
    theFifiBrain = nullptr;
    if (theFifiActor) {
        if (auto* fifiBrain = theFifiActor->GetNode().GetComponent<ActorBrain>())
            theFifiBrain = dynamic_cast<FifiBrain*>(fifiBrain->GetBrainScript());
    }
    GoTo(STATE(GoToDeckChairState));
}

// Caching an item does not mean that it stands in the world: variants such as the guarded chair or
// the dog basket are put in and taken out later. That is why the states ask IsPresent or
// FirstPresent before they choose between variants.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theMotherDeckChair, WorldObjects::MotherDeckChair);
    Scripts::Fetch(logic, theNeighborChair, WorldObjects::NeighborDeckChair);
    Scripts::Fetch(logic, theNeighborChairGuarded, WorldObjects::NeighborDeckChairGuarded);
    Scripts::Fetch(logic, theNeighborChairHedgehog, WorldObjects::NeighborDeckChairHedgehog);
    Scripts::Fetch(logic, thePoleDamaged, WorldObjects::PoleDamaged);
    Scripts::Fetch(logic, theDivingboard, WorldObjects::Divingboard);
    Scripts::Fetch(logic, theDivingboardOil, WorldObjects::DivingboardOil);
    Scripts::Fetch(logic, theFifiSleep, WorldObjects::FifiSleep);
    Scripts::Fetch(logic, theFifiWithBone, WorldObjects::FifiBone);
    Scripts::Fetch(logic, theBone, WorldObjects::Bone);
    Scripts::Fetch(logic, theDogbasket, WorldObjects::DogBasket);
    Scripts::Fetch(logic, theFullPoolLadder, WorldObjects::FullPoolLadder);
    Scripts::Fetch(logic, theEmptyPoolLadder, WorldObjects::EmptyPoolLadder);
    Scripts::Fetch(logic, theElephant, WorldObjects::Elephant);
    Scripts::Fetch(logic, theBarBat, WorldObjects::BarBat);
    Scripts::Fetch(logic, theTurbanShop, WorldObjects::TurbanShop);
    Scripts::Fetch(logic, theTurbanShopOctopus, WorldObjects::TurbanShopOctopus);
    Scripts::Fetch(logic, theTurbanShopHedgehog, WorldObjects::TurbanShopHedgehog);
    Scripts::Fetch(logic, theFifiActor, WorldObjects::FifiActor);
    Scripts::Fetch(logic, theMotherActor, LogicController::MotherName);
}

// Each of the three names overrides whatever state he is in; other commands are executed and leave
// his state alone.
void NeighborBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (!command) return;
    command->Execute(brain);
    const std::string& name = command->Name();
    if (Engine::NameEquals(name, Series2::Triggers::Call)) {
        // Saved before GoTo replaces the state, so that WaitForMotherOrderState can send him back.
        // Called while lying awake, he returns to LieAwakeInDeckChairState, finds the guarded
        // chair gone because RunToMotherState swapped it, and so starts again at
        // GoToDeckChairState.
        preMotherCallState = GetState();
        GoTo(STATE(RunToMotherState));
    } else if (Engine::NameEquals(name, Series2::Triggers::Order)) {
        GoTo(STATE(GoToFifiState));
    } else if (Engine::NameEquals(name, Series2::Triggers::MotherFight)) {
        GoTo(STATE(FinishMotherFightState));
    }
}

// The chair has three variants. The plain one is swapped for the guarded one and he goes to sleep;
// the hedgehog one plays the trick and ends with the plain chair in place. That script keeps the
// state, so the next pass takes the plain branch and he lies down after all.
void NeighborBrain::GoToDeckChairState(ActorBrain& brain) {
    ShowBubble(brain, theNeighborChair);
    if (MovingToObject(brain, theNeighborChair)) return;
    Item* chair = FirstPresent({theNeighborChair, theNeighborChairHedgehog});
    if (!chair) {
        // The guarded chair stands already: he lies down in it.
        if (IsPresent(theNeighborChairGuarded)) GoTo(STATE(SleepInDeckChairState));
        return;
    }
    ActionScript script(brain);
    if (chair == theNeighborChair) {
        script.AddSwitchObject(theNeighborChair, theNeighborChairGuarded, OwnDrawLayer, "")
            .Execute(STATE(SleepInDeckChairState), Switch::AtOnce);
        return;
    }
    // Read once, so that the animation and the shout agree even if the pole changes while the
    // script is built or runs. With the damaged pole he is electrified and shouts Medium; with the
    // hedgehog alone the shout is Light.
    const bool electrify = IsPresent(thePoleDamaged);
    script.AddEnter(theNeighborChairHedgehog);
    if (electrify) script.AddAction(theNeighborChairHedgehog, Anims::Electrify);
    script.AddLeave(theNeighborChairHedgehog)
        .AddShout(electrify ? ShoutCategory::Medium : ShoutCategory::Light, Facing::Front, WithShoutBubble)
        .AddMakeTrick(TrickCallbackFlag::None)
        .AddJob(Logic::GotoObjectJob::Create(theNeighborChairHedgehog, false))
        .AddAction(theNeighborChairHedgehog, Series2::Anims::Repair)
        .AddSwitchObject(theNeighborChairHedgehog, theNeighborChair, OwnDrawLayer, "")
        .Execute(KeepState, Switch::AtOnce);
}

// He must lie in the guarded variant, because the mother's CallNeighborState compares his parent
// entity with exactly that chair.
void NeighborBrain::SleepInDeckChairState(ActorBrain& brain) {
    ShowBubble(brain, "");
    EnterObjectForWhile(brain, theNeighborChairGuarded, Ticks(sunTimeSeconds),
                        STATE(LieAwakeInDeckChairState), true, true, std::string(Icons::Sleep));
}

// Restores the situation step by step if he is not in the chair: without a guarded chair he starts
// over, otherwise he walks there and enters, one step per pass. Once inside and visible he does
// nothing more and waits for the Call command.
void NeighborBrain::LieAwakeInDeckChairState(ActorBrain& brain) {
    GameEntity* self = brain.Entity();
    if (!IsInside(brain, theNeighborChairGuarded)) {
        if (!IsPresent(theNeighborChairGuarded)) {
            GoTo(STATE(GoToDeckChairState));
            return;
        }
        if (MovingToObject(brain, theNeighborChairGuarded)) return;
        brain.AddJob(Logic::EnterJob::Create(theNeighborChairGuarded));
        return;
    }
    // The mother takes a hidden neighbour for a sleeping one. He is shown after the wake-up
    // animation, so her call cannot cut into it, and on the next pass this branch is skipped
    // because he is visible.
    if (self && self->IsHidden()) {
        ActionScript(brain)
            .AddAction(theNeighborChairGuarded, Anims::Wakeup)
            .AddJob(Logic::BrainScriptBase::CreateSetEntityHiddenCBJob(self, false))
            .Execute(KeepState, Switch::AtOnce);
    }
    // Awake, he lies there until the mother calls.
}

// Does one thing per pass and returns: first out of whatever he is in, then the chair swap, then
// the run. Leaving comes before the swap, which would otherwise take away the chair he is still
// lying in.
void NeighborBrain::RunToMotherState(ActorBrain& brain) {
    ShowBubble(brain, theMotherActor);
    if (GameEntity* parent = brain.Entity() ? brain.Entity()->ParentEntity() : nullptr) {
        brain.AddJob(Logic::LeaveJob::Create(parent, "leave"));
        return;
    }
    LogicController* logic = Logic();
    if (logic && IsPresent(theNeighborChairGuarded)) {
        SwapAtOnce(logic, theNeighborChairGuarded, theNeighborChair);
        return;
    }
    // The running pace stays set until WaitForMotherOrderState puts him back to walking.
    brain.SetMoveType(MoveType::Run);
    if (MovingToObject(brain, theMotherDeckChair)) return;
    GoTo(STATE(WaitForMotherOrderState));
}

// Decides whether an order can still come. If the mother is in another room he searches, and if
// she is hidden inside something he waits out one animation; both lead back to the state before
// the call. Otherwise he stands until the Order command takes him to GoToFifiState.
void NeighborBrain::WaitForMotherOrderState(ActorBrain& brain) {
    brain.SetMoveType(MoveType::Walk);
    GameEntity* self = brain.Entity();
    // Without a saved state he falls back to the deck chair, which is a valid start from anywhere
    // in his round.
    const State back = preMotherCallState ? preMotherCallState : STATE(GoToDeckChairState);
    if (!theMotherActor || !self || theMotherActor->CurrentRoom() != self->CurrentRoom()) {
        ActionScript(brain).AddAction(self, Anims::Search).Execute(back, Switch::AtOnce);
        return;
    }
    // Hidden and inside an object is how her GoToDeckChairState leaves her when she sleeps in her
    // chair, so no order is to be expected.
    if (theMotherActor->IsHidden() && theMotherActor->ParentEntity()) {
        ActionScript(brain).AddPlayAnim(self, std::string(Anims::Wait), true).Execute(back, Switch::AtOnce);
        return;
    }
    self->PlayAnimByName(Anims::Stand);
}

// Fifi asleep is simply taken. With the bone she makes him fall off the diving board, and the
// oiled board sends him into the pool. A full pool gives a Medium shout and goes on to
// TakeFifiState; an empty one gives a Heavy shout and goes through TakeBoneState first.
void NeighborBrain::GoToFifiState(ActorBrain& brain) {
    ShowBubble(brain, theFifiSleep);
    brain.SetMoveType(MoveType::Walk);
    if (MovingToObject(brain, theFifiSleep)) return;
    Item* fifi = FirstPresent({theFifiSleep, theFifiWithBone});
    ActionScript script(brain);
    script.AddAction(fifi, Anims::Tickle);
    if (!fifi || fifi == theFifiSleep) {
        script.Execute(STATE(TakeFifiState), Switch::AtOnce);
        return;
    }
    if (FirstPresent({theDivingboard, theDivingboardOil}) != theDivingboardOil) {
        script.AddAction(theDivingboard, Anims::Fall)
            .AddMakeTrick(TrickCallbackFlag::None)
            .Execute(STATE(TakeFifiState), Switch::AtOnce);
        return;
    }
    Item* ladder = FirstPresent({theFullPoolLadder, theEmptyPoolLadder});
    // No ladder at all counts as a full pool, so the milder fall is played. The value is fixed
    // here and used for the animation, the shout and the next state, which therefore fit together.
    const bool full = !ladder || ladder == theFullPoolLadder;
    // The pool is not emptied while he falls into it.
    if (ladder) ladder->SetIsLocked(true);
    script.AddAction(theDivingboardOil, full ? Anims::FallWater : Anims::FallEmpty)
        .AddEnter(ladder)
        .AddLeave(ladder);
    // Unlocked after he has left the ladder. The helper's CheckPoolValveState waits for this lock
    // on the full ladder, so a valve opened during the fall takes effect afterwards.
    if (ladder) script.AddJob(Logic::BrainScriptBase::CreateSetEntityLockedCBJob(ladder, false));
    script.AddShout(full ? ShoutCategory::Medium : ShoutCategory::Heavy, Facing::Front, WithShoutBubble)
        .AddMakeTrick(TrickCallbackFlag::DontPauseMother | TrickCallbackFlag::FocusRoom)
        .Execute(full ? STATE(TakeFifiState) : STATE(TakeBoneState), Switch::AtOnce);
}

// Here the bone goes with the switch to the sleeping Fifi. TakeFifiState then finds her without it
// and drops none in the pool, unlike after a fall into the full pool.
void NeighborBrain::TakeBoneState(ActorBrain& brain) {
    ShowBubble(brain, theFifiSleep);
    if (MovingToObject(brain, theFifiWithBone)) return;
    ActionScript(brain)
        .AddAction(theFifiWithBone, Anims::TakeBone)
        .AddSwitchObject(theFifiWithBone, theFifiSleep, OwnDrawLayer, "")
        .Execute(STATE(TakeFifiState), Switch::AtOnce);
}

void NeighborBrain::TakeFifiState(ActorBrain& brain) {
    ShowBubble(brain, theFifiSleep);
    if (MovingToObject(brain, theFifiSleep)) return;
    LogicController* logic = Logic();
    if (logic) {
        // The basket stands in the world while Fifi is away; ReturnFifiState removes it.
        logic->AddEntityToWorld(theDogbasket, nullptr, OwnDrawLayer, "");
        if (FirstPresent({theFifiSleep, theFifiWithBone}) == theFifiWithBone) {
            // The bone drops where she slept.
            SwapAtOnce(logic, theFifiWithBone, theFifiSleep);
            logic->AddEntityToWorld(theBone, logic->GetRoomByName(Rooms::Pool), OwnDrawLayer, "");
        }
    }
    // With this her sleeping item is out of the world until ReturnFifiState adds it again. In
    // between she is either carried, shown by the CarryFifi move type, or set down as
    // theFifiActor.
    ActionScript(brain)
        .AddAction(theFifiSleep, Anims::Take)
        .AddRemoveObject(theFifiSleep)
        .Execute(STATE(GoToTurbanShopState), Switch::AtOnce);
}

// Puts the Fifi actor into the given room at one of his own anchors. The room matters beyond the
// picture: FifiBrain::InitState starts her attack in the bar and leaves her idle elsewhere.
void NeighborBrain::PutFifiDown(ActorBrain& brain, std::string_view room, std::string_view anchor) {
    LogicController* logic = Logic();
    GameEntity* self = brain.Entity();
    if (!logic || !theFifiActor || !self) return;
    logic->AddEntityToWorld(theFifiActor, logic->GetRoomByName(room), FifiSpriteOrder, "");
    logic->MoveEntityToPosition(theFifiActor, self->GetAnchorOrEntityPositionByTargetName(anchor));
    // Fifi's GoToElephantState holds still as long as this animation is current. The put-down
    // action that the callers queue next replaces it, and so releases her.
    theFifiActor->PlayAnimByName(Anims::Invisible);
}

// He sets Fifi down, tries on a turban and picks her up again in a single script. The octopus
// costs a Medium shout and a repair, the hedgehog a Light one, and the plain shop no trick at all.
void NeighborBrain::GoToTurbanShopState(ActorBrain& brain) {
    ShowBubble(brain, theTurbanShop);
    brain.SetMoveType(MoveType::CarryFifi);
    if (MovingToObject(brain, theTurbanShop)) return;
    Item* shop = FirstPresent({theTurbanShop, theTurbanShopOctopus, theTurbanShopHedgehog});
    PutFifiDown(brain, Rooms::BeachRight, Anchors::Fifi3);
    ActionScript script(brain);
    script.AddAction(theFifiActor, Anims::Put3).AddAction(shop, Anims::TryTurban);
    // The null test matters: if no variant is present and the prepared one could not be fetched
    // either, the bare comparison would be null against null and start a trick.
    if (shop && shop == theTurbanShopOctopus) {
        AddSprungTrick(script, ShoutCategory::Medium, theTurbanShopOctopus, theTurbanShop,
                       Series2::Anims::Repair);
    } else if (shop && shop == theTurbanShopHedgehog) {
        AddSprungTrick(script, ShoutCategory::Light, theTurbanShopHedgehog, theTurbanShop);
    }
    script.AddAction(theFifiActor, Anims::Take3)
        .AddRemoveObject(theFifiActor)
        .Execute(STATE(GoToElephantState), Switch::AtOnce);
}

void NeighborBrain::GoToElephantState(ActorBrain& brain) {
    ShowBubble(brain, theElephant);
    brain.SetMoveType(MoveType::CarryFifi);
    if (MovingToObject(brain, theElephant)) return;
    brain.SetMoveType(MoveType::Walk);
    // Decided before Fifi is down: her script follows it.
    fifiTakesTheBat = IsPresent(theBarBat);
    // Setting her down in the bar is what makes her script attack, so the choice about the bat has
    // to stand before this call.
    PutFifiDown(brain, Rooms::Bar, Anchors::Fifi1);
    ActionScript script(brain);
    script.AddAction(theFifiActor, Anims::Put1);
    if (fifiTakesTheBat) {
        // The trick is opened here and closed in FinishMotherFightState, so it spans the whole
        // wait for the mother.
        BeginTrick(script, TrickCallbackFlag::DontPauseMother | TrickCallbackFlag::FocusRoom)
            .AddAction(brain.Entity(), Anims::FifiBat)
            .Execute(STATE(WaitForMotherFightState), Switch::AtOnce);
        return;
    }
    script.Execute(STATE(WaitForFifiState), Switch::AtOnce);
}

// There is no time limit: he leaves this state through a command, normally MotherFight.
void NeighborBrain::WaitForMotherFightState(ActorBrain& brain) {
    ShowBubble(brain, Series2::Icons::HurtByMother);
}

// Closes the trick that GoToElephantState opened and joins the path without the bat, where he
// waits for Fifi to come back.
void NeighborBrain::FinishMotherFightState(ActorBrain& brain) {
    ShowBubble(brain, Series2::Icons::HurtByMother);
    brain.SetIsInactive(false);
    ActionScript script(brain);
    script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble);
    EndTrick(script).Execute(STATE(WaitForFifiState), Switch::AtOnce);
}

// Polls the flag that Fifi sets when she has reached him; no command is sent for it.
void NeighborBrain::WaitForFifiState(ActorBrain& brain) {
    ShowBubble(brain, theFifiActor);
    if (MovingToObject(brain, theElephant)) return;
    if (!theFifiBrain && theFifiActor) {
        if (auto* fifiBrain = theFifiActor->GetNode().GetComponent<ActorBrain>())
            theFifiBrain = dynamic_cast<FifiBrain*>(fifiBrain->GetBrainScript());
    }
    // Without Fifi's script nobody would ever tell him she is back: he picks her up at once.
    if (theFifiBrain && !theFifiBrain->IsRunningToNeighbor) return;
    // The flag is cleared after she is removed. Her GoBackToNeighborState sets it on every pass at
    // his side, so clearing it earlier could be undone, and leaving it set could make him pick her
    // up too soon next time.
    ActionScript(brain)
        .AddAction(theFifiActor, Anims::Take1)
        .AddRemoveObject(theFifiActor)
        .AddJob(Logic::CallbackJob::Create([fifi = theFifiBrain](ActorBrain&) {
            if (fifi) fifi->IsRunningToNeighbor = false;
            return true;
        }))
        .Execute(STATE(ReturnFifiState), Switch::AtOnce);
}

// Brings her back to the diving board. She is added invisible, so that the put-down animation is
// what makes her appear.
void NeighborBrain::ReturnFifiState(ActorBrain& brain) {
    brain.SetMoveType(MoveType::CarryFifi);
    if (MovingToObject(brain, theDivingboard)) return;
    brain.SetMoveType(MoveType::Walk);
    LogicController* logic = Logic();
    if (logic && IsPresent(theDogbasket)) logic->RemoveEntityFromWorld(theDogbasket);
    ActionScript script(brain);
    script
        .AddAddObject(theFifiSleep, logic ? logic->GetRoomByName(Rooms::Pool) : nullptr, OwnDrawLayer,
                      std::string(Anims::Invisible))
        .AddAction(theFifiSleep, Anims::Put);
    // A bone still lying in the pool goes back to her. After a fall into the full pool
    // TakeFifiState drops it, this line returns it, and on the next round GoToFifiState meets her
    // with the bone again.
    if (IsPresent(theBone)) {
        script.AddSwitchObject(theFifiSleep, theFifiWithBone, OwnDrawLayer, "").AddRemoveObject(theBone);
    }
    script.Execute(STATE(GoToDeckChairState), Switch::AtOnce);
}

// --- Fifi

void FifiBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (command) command->Execute(brain);
}

// The room picks her start state, so she has to be in it before this runs. In the bar she goes for
// the elephant; at the turban shop she stays idle and the neighbour picks her up himself.
void FifiBrain::InitState(ActorBrain& brain) {
    // Looked up anew each time the neighbour puts her down.
    LogicController* logic = Logic();
    theElephant = logic ? logic->GetItemByName(WorldObjects::Elephant) : nullptr;
    theBarBat = logic ? logic->GetItemByName(WorldObjects::BarBat) : nullptr;
    theNeighborActor = logic ? logic->GetActorByName(LogicController::NeighborName) : nullptr;
    theMotherActor = logic ? logic->GetActorByName(LogicController::MotherName) : nullptr;
    IsRunningToNeighbor = false;
    const LevelRoom* room = brain.Entity() ? brain.Entity()->CurrentRoom() : nullptr;
    const bool atTheBar = room && Engine::NameEquals(room->RoomName(), Rooms::Bar);
    GoTo(atTheBar ? STATE(GoToElephantState) : STATE(DoNothingState));
}

void FifiBrain::GoToElephantState(ActorBrain& brain) {
    GameEntity* self = brain.Entity();
    // She waits until he has put her down.
    if (self && Engine::NameEquals(self->CurrentAnimName(), Anims::Invisible)) return;
    if (MovingToObject(brain, theElephant)) return;
    // She attacks with the bat when he reckoned with it, so that he never waits for a beating that does
    // not come, nor she for one that he does not wait for.
    const NeighborBrain* neighbor = nullptr;
    if (theNeighborActor) {
        if (auto* neighborBrain = theNeighborActor->GetNode().GetComponent<ActorBrain>())
            neighbor = dynamic_cast<const NeighborBrain*>(neighborBrain->GetBrainScript());
    }
    const bool withBat = neighbor ? neighbor->FifiTakesTheBat() : IsPresent(theBarBat);
    if (!withBat) {
        ActionScript(brain)
            .AddAction(theElephant, Anims::DogAttack)
            .Execute(STATE(GoBackToNeighborState), Switch::AtOnce);
        return;
    }
    ActionScript script(brain);
    // The neighbour's decision may say bat although the item is gone, hence the separate test here
    // and before the removal. Once it is removed, his next visit finds no bat and she makes the
    // plain attack.
    if (IsPresent(theBarBat)) theBarBat->PlayAnimByName(Anims::Disappear);
    script.AddAction(theElephant, Anims::DogAttackBat);
    if (IsPresent(theBarBat)) script.AddRemoveObject(theBarBat);
    script.AddAction(self, Anims::Fall).Execute(STATE(WaitForNeighborGettinHitState), Switch::AtOnce);
}

// She holds until the mother is in her room and then a fixed time longer, which leaves room for
// the beating before she runs back.
void FifiBrain::WaitForNeighborGettinHitState(ActorBrain& brain) {
    const GameEntity* self = brain.Entity();
    if (!self || !theMotherActor || theMotherActor->CurrentRoom() != self->CurrentRoom()) return;
    ActionScript(brain)
        .AddJob(Logic::WaitJob::CreateSecs(WaitForNeighborGettingHitSeconds, false))
        .Execute(STATE(GoBackToNeighborState), Switch::AtOnce);
}

void FifiBrain::GoBackToNeighborState(ActorBrain& brain) {
    if (!theNeighborActor) return;
    Anchor* anchor = theNeighborActor->GetAnchorByTargetName(Anchors::Fifi1);
    if (MovingToObject(brain, theNeighborActor, anchor)) return;
    // Set on arrival, not at the start of the run: this is the sign for him to pick her up. The
    // state is not left, so the flag is set again on each pass until she is taken out of the
    // world.
    IsRunningToNeighbor = true;
}

void FifiBrain::DoNothingState(ActorBrain&) {}

// --- the mother

void MotherBrain::InitState(ActorBrain&) {
    AssignCachedItems();
    GoTo(STATE(GoToDeckChairState));
}

void MotherBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theMotherDeckChair, WorldObjects::MotherDeckChair);
    Scripts::Fetch(logic, theNeighborChairGuarded, WorldObjects::NeighborDeckChairGuarded);
    Scripts::Fetch(logic, thePool, WorldObjects::FullPoolLadder);
    Scripts::Fetch(logic, theNeighbor, LogicController::NeighborName);
}

// Commands are refused until her items are cached and her round has begun. A Crash that cannot run
// yet is postponed and not dropped, because it is the one way into HurtNeighborState, and the
// neighbour may be waiting for a fight without a time limit.
Logic::HandleAbleTag MotherBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const State& state = GetState();
    if (state == STATE(InitState) || state == STATE(IdleState)) return HandleAbleTag::No;
    if (!command.MayExecute(&brain))
        return Is(command, Triggers::Crash) ? HandleAbleTag::Later : HandleAbleTag::No;
    if (DefersAlarm(command)) return HandleAbleTag::Later;
    return HandleAbleTag::Yes;
}

void MotherBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (!command) return;
    command->Execute(brain);
    if (Is(*command, Series2::Triggers::Run)) {
        StartKillJasko();
    } else if (Is(*command, Triggers::Crash)) {
        GoTo(STATE(HurtNeighborState));
    }
}

// While she sleeps the chair shows her and her own figure is hidden; this turns both round.
// Outside the chair it does nothing, so callers need not check where she is.
void MotherBrain::ShowAwake(ActorBrain& brain) {
    if (!IsInside(brain, theMotherDeckChair)) return;
    theMotherDeckChair->PlayAnimByName(Anims::Awake);
    brain.Entity()->SetIsHidden(false);
}

void MotherBrain::GoToDeckChairState(ActorBrain& brain) {
    ShowBubble(brain, theMotherDeckChair);
    brain.SetMoveType(MoveType::Walk);
    EnterObjectForWhile(brain, theMotherDeckChair, Ticks(sleepTimeSeconds), STATE(CallNeighborState), true,
                        true, std::string(Icons::Sleep));
    // Reached on every pass, also while she is still walking, so the sleeping picture is set once
    // she is really inside. The hidden flag also tells the neighbour's WaitForMotherOrderState
    // that she is asleep.
    if (IsInside(brain, theMotherDeckChair)) {
        ShowBubble(brain, "");
        theMotherDeckChair->PlayAnimByName(Anims::Sleep);
        brain.Entity()->SetIsHidden(true);
    }
}

// Calls him just when he lies awake in the guarded chair. If he is elsewhere she lies awake for a
// while and tries again after another sleep; if he sleeps she stays in this state and checks on
// each pass.
void MotherBrain::CallNeighborState(ActorBrain& brain) {
    if (MovingToObject(brain, theMotherDeckChair)) return;
    // The test of the chair pointer keeps a neighbour without a parent from matching a chair that
    // was not found, as both would be null.
    const bool inHisChair =
        theNeighbor && theNeighborChairGuarded && theNeighbor->ParentEntity() == theNeighborChairGuarded;
    if (!inHisChair) {
        GoTo(STATE(LieAwakeState));
        return;
    }
    if (theNeighbor->IsHidden()) {
        // He sleeps: she lies awake and calls as soon as he wakes.
        ShowAwake(brain);
        return;
    }
    ShowBubble(brain, theNeighbor);
    ActionScript script(brain);
    if (GameEntity* self = brain.Entity(); self && self->ParentEntity())
        script.AddLeave(self->ParentEntity());
    script.AddAction(brain.Entity(), Anims::CallNeighbor)
        .Execute(STATE(WaitForNeighborState), Switch::AtOnce);
}

// The order waits until he stands at the anchor of her chair that bears his object name. She then
// returns to her chair and sleeps before the next call.
void MotherBrain::WaitForNeighborState(ActorBrain& brain) {
    ShowBubble(brain, theNeighbor);
    if (MovingToObject(brain, theMotherDeckChair)) return;
    Anchor* anchor = theNeighbor && theMotherDeckChair
                         ? theMotherDeckChair->GetAnchorByTargetName(theNeighbor->WorldObjectName())
                         : nullptr;
    if (!theNeighbor || !IsAtPosition(theNeighbor, theMotherDeckChair, anchor)) return;
    ActionScript(brain)
        .AddAction(brain.Entity(), Anims::Order)
        .Execute(STATE(GoToDeckChairState), Switch::AtOnce);
}

void MotherBrain::LieAwakeState(ActorBrain& brain) {
    ShowBubble(brain, "");
    EnterObjectForWhile(brain, theMotherDeckChair, Ticks(awakeTimeSeconds), STATE(GoToDeckChairState), false,
                        true, "");
    // Repeated on every pass because she may enter the chair only some passes after the state
    // begins.
    ShowAwake(brain);
}

void MotherBrain::HurtNeighborState(ActorBrain& brain) {
    ShowBubble(brain, Series2::Icons::HurtByMother);
    // She runs to the fight; GoToDeckChairState sets the walking pace again afterwards.
    brain.SetMoveType(MoveType::Run);
    FightActor(brain, theNeighbor, STATE(GoToDeckChairState));
}

// --- Mirelle

void MirelleBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theMirelleMat, WorldObjects::MatMirelle);
    Scripts::Fetch(logic, theMirelleMatGuarded, WorldObjects::MatMirelleGuarded);
    Scripts::Fetch(logic, theShower, WorldObjects::Shower);
    Scripts::Fetch(logic, theShowerGuarded, WorldObjects::ShowerGuarded);
    Scripts::Fetch(logic, theBra, WorldObjects::Bra);
    Scripts::Fetch(logic, theBraGuarded, WorldObjects::BraGuarded);
    GoTo(STATE(GoToMirelleMatState));
}

// Nothing is postponed for her. Commands do not change her state, so her round between mat and
// shower goes on regardless.
Logic::HandleAbleTag MirelleBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    return command.MayExecute(&brain) ? HandleAbleTag::Yes : HandleAbleTag::No;
}

void MirelleBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (command) command->Execute(brain);
}

void MirelleBrain::GoToMirelleMatState(ActorBrain& brain) {
    if (MovingToObject(brain, theMirelleMat)) return;
    LogicController* logic = Logic();
    // The state runs again while she lies there, so the swap is tied to the plain mat still
    // standing. On later passes the guarded mat is found and left alone.
    if (logic && FirstPresent({theMirelleMat, theMirelleMatGuarded}) == theMirelleMat)
        SwapAtOnce(logic, theMirelleMat, theMirelleMatGuarded);
    EnterObjectForWhile(brain, theMirelleMatGuarded, Ticks(sunTimeSeconds), STATE(LeaveMirelleMatState),
                        false, true, "");
}

void MirelleBrain::LeaveMirelleMatState(ActorBrain& brain) {
    ActionScript script(brain);
    AddGettingUp(script, brain, theMirelleMatGuarded, theMirelleMat, Anims::Wakeup);
    script.Execute(STATE(GoToShowerState), Switch::AtOnce);
}

void MirelleBrain::GoToShowerState(ActorBrain& brain) {
    if (MovingToObject(brain, theShower)) return;
    LogicController* logic = Logic();
    if (logic && FirstPresent({theShower, theShowerGuarded}) == theShower)
        SwapAtOnce(logic, theShower, theShowerGuarded);
    if (EnteringObject(brain, theShowerGuarded)) return;
    GoTo(STATE(PutBraState));
}

void MirelleBrain::PutBraState(ActorBrain& brain) {
    // A bra left at the shower keeps her waiting until it is gone.
    if (IsPresent(theBra) || IsPresent(theBraGuarded)) return;
    LogicController* logic = Logic();
    // The guarded bra is shown while she hangs it up, then the plain one takes its place for the
    // length of the shower. TakeBraState looks for the plain one to learn whether it is still
    // there.
    ActionScript(brain)
        .AddAddObject(theBraGuarded, logic ? logic->GetRoomByName(Rooms::BeachLeft) : nullptr, OwnDrawLayer,
                      std::string(Anims::Appear))
        .AddAction(theShowerGuarded, Anims::PutBra)
        .AddSwitchObject(theBraGuarded, theBra, OwnDrawLayer, "")
        .AddJob(Logic::WaitJob::CreateSecs(showerTimeSeconds, false))
        .Execute(STATE(TakeBraState), Switch::AtOnce);
}

void MirelleBrain::TakeBraState(ActorBrain& brain) {
    if (!IsPresent(theBra)) {
        // The player took it: she searches for it and stays.
        if (theShowerGuarded) theShowerGuarded->PlayAnimByName(Anims::SearchBra);
        return;
    }
    // Undoes PutBraState in reverse: the guarded bra returns for the animation and is then
    // removed, so neither variant blocks the next shower. She leaves before the shower is swapped
    // back, since she is inside the guarded one.
    ActionScript(brain)
        .AddSwitchObject(theBra, theBraGuarded,
                         theBraGuarded ? theBraGuarded->SpriteOrderLayer() : OwnDrawLayer,
                         std::string(Anims::Disappear))
        .AddAction(theShowerGuarded, Anims::TakeBra)
        .AddRemoveObject(theBraGuarded)
        .AddLeave(theShowerGuarded)
        .AddSwitchObject(theShowerGuarded, theShower, OwnDrawLayer, "")
        .Execute(STATE(GoToMirelleMatState), Switch::AtOnce);
}

// --- the helper: the pool valve

void AuxBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    theFullPoolLadder = logic ? logic->GetItemByName(WorldObjects::FullPoolLadder) : nullptr;
    theEmptyPoolLadder = logic ? logic->GetItemByName(WorldObjects::EmptyPoolLadder) : nullptr;
    thePoolWater = logic ? logic->GetItemByName(WorldObjects::FullPoolWater) : nullptr;
    thePoolNoWater = logic ? logic->GetItemByName(WorldObjects::EmptyPoolNoWater) : nullptr;
    thePoolValveHelp = logic ? logic->GetItemByName(WorldObjects::PoolValveHelp) : nullptr;
    thePoolValveOctopus = logic ? logic->GetItemByName(WorldObjects::Octopus) : nullptr;
    GoTo(STATE(CheckPoolValveState));
}

// Waits for the help item at the valve to appear, then exchanges the full pool for the empty one
// in a single pass. From then on GoToFifiState finds the empty ladder and plays the Heavy fall.
void AuxBrain::CheckPoolValveState(ActorBrain& brain) {
    LogicController* logic = Logic();
    if (!logic || !IsPresent(thePoolValveHelp)) return;
    // Not while someone falls into the pool or the player works on it.
    if (theFullPoolLadder && theFullPoolLadder->IsLocked()) return;
    if (IsPresent(thePoolWater)) logic->RemoveEntityFromWorld(thePoolWater);
    if (IsPresent(theFullPoolLadder)) logic->RemoveEntityFromWorld(theFullPoolLadder);
    if (thePoolNoWater) logic->AddEntityToWorld(thePoolNoWater, nullptr, OwnDrawLayer, "");
    if (theEmptyPoolLadder) logic->AddEntityToWorld(theEmptyPoolLadder, nullptr, OwnDrawLayer, "");
    ActionScript(brain)
        .AddAction(thePoolValveHelp, Anims::Flush)
        .AddSwitchObject(thePoolValveHelp, thePoolValveOctopus, OwnDrawLayer, "")
        .Execute(STATE(DoNothingState), Switch::AtOnce);
}

// The end of the helper's work: it does not go back to the valve, so the pool is emptied once per
// start of this script.
void AuxBrain::DoNothingState(ActorBrain&) {}

}  // namespace Brakk::Game::LevelEnlightenment
