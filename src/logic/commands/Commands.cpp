/*
 * Turns a tap, a controller action or a fired trigger into jobs on one character's brain. A
 * command keeps its target by handle or CombinableRef from creation to Execute, so a target
 * destroyed in between reads as null. The player's walking commands wrap their work in a
 * PlayerActionJob and hand the brain that one job. Trigger commands run TriggerCommand::Execute
 * first, so OnTriggerExecute listeners hear of the command before its jobs are added. Fights and
 * deaths also share the locking entities of both brains: their Execute methods write them and
 * MayFight reads them.
 */
#include "logic/commands/Commands.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/FightJobs.h"
#include "logic/jobs/MovementJobs.h"
#include "logic/jobs/RoomChangeJobs.h"
#include "logic/jobs/SimpleJobs.h"
#include "logic/score/LevelData.h"

#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/scene/HandleOf.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Brakk::Game::Logic {

using Engine::HandleOf;

namespace {
// Can be null; the commands test it before they show a bubble or play a sound.
LogicController* Logic() {
    return LogicController::Instance();
}
// Null for a null entity; callers also allow for an actor whose node carries no brain.
ActorBrain* BrainOf(GameEntity* entity) {
    return entity ? entity->GetNode().GetComponent<ActorBrain>() : nullptr;
}
}  // namespace

// --- CombinableRef

CombinableRef::CombinableRef(ICombinable* combinable) {
    // Fills at most one of the two members. A null combinable fails the cast, lands in the else
    // branch and leaves both empty, so the reference tests false.
    if (auto* component = dynamic_cast<Engine::Component*>(combinable)) {
        mComponent = component->GetHandle<Engine::Component>();
    } else {
        mOther = combinable;
    }
}

// When mOther is null the handle decides: empty or pointing to a destroyed component, it yields
// null, and dynamic_cast passes null through.
ICombinable* CombinableRef::Get() const {
    if (mOther) return mOther;
    return dynamic_cast<ICombinable*>(mComponent.Get());
}

// Null for an inventory item, because mComponent is then empty, and for a component of another
// kind.
GameEntity* CombinableRef::Entity() const {
    return dynamic_cast<GameEntity*>(mComponent.Get());
}

LevelRoom* CombinableRef::Room() const {
    return dynamic_cast<LevelRoom*>(mComponent.Get());
}

InventoryItem* CombinableRef::Item() const {
    return dynamic_cast<InventoryItem*>(mOther);
}

// --- player commands

CommandPtr ApproachObjectCommand::Create(GameEntity* target, std::string text, bool sneak) {
    return std::make_shared<ApproachObjectCommand>(target, std::move(text), sneak);
}

ApproachObjectCommand::ApproachObjectCommand(GameEntity* target, std::string text, bool sneak)
    : Command("approachobj"), mTarget(HandleOf(target)), mActionText(std::move(text)), mShouldSneak(sneak) {}

// Hands the walk no job to follow it, so unlike UseObjectCommand nothing is used on arrival.
bool ApproachObjectCommand::Execute(ActorBrain& brain) {
    brain.AddJob(PlayerActionJob::Create(GotoObjectJob::Create(mTarget.Get(), true), mActionText,
                                         mShouldSneak, false));
    return true;
}

LevelRoom* ApproachObjectCommand::GetDestinationRoom() const {
    return mTarget ? mTarget->CurrentRoom() : nullptr;
}

CommandPtr UseObjectCommand::Create(GameEntity* target, std::string text, bool sneaking, bool silent) {
    return std::make_shared<UseObjectCommand>(target, std::move(text), sneaking, silent);
}

// The flag is stored inverted: silent = true becomes mPlayStopSound = false.
UseObjectCommand::UseObjectCommand(GameEntity* target, std::string text, bool sneaking, bool silent)
    : Command("use_object"),
      mTarget(HandleOf(target)),
      mActionText(std::move(text)),
      mEnableSneaking(sneaking),
      mPlayStopSound(!silent) {}

bool UseObjectCommand::Execute(ActorBrain& brain) {
    GameEntity* target = mTarget.Get();
    // The target may have gone since the command was offered; false reports that nothing was
    // queued.
    if (!target) return false;
    // Works on a copy, so the command's own setting stays as it was created. For a portal offered
    // with silent = false, mPlayStopSound is true but the job still gets false.
    bool stopSound = mPlayStopSound;
    if (target->IsPortal() || target->IsHideout() || target->IsContainer() || target->IsLevelExit())
        stopSound = false;
    // The use is handed to the walk instead of being added to the brain beside it, so both travel
    // as one job inside the PlayerActionJob.
    auto walk = GotoObjectJob::Create(target, CommandJob::CreateUseItemCommandJob(target), true);
    brain.AddJob(PlayerActionJob::Create(walk, mActionText, mEnableSneaking, stopSound));
    return true;
}

LevelRoom* UseObjectCommand::GetDestinationRoom() const {
    return mTarget ? mTarget->CurrentRoom() : nullptr;
}

CommandPtr CombineObjectsCommand::Create(ICombinable* itemA, ICombinable* itemB, Engine::Vec3 position,
                                         std::string actionText, bool sneaking) {
    return std::make_shared<CombineObjectsCommand>(itemA, itemB, position, std::move(actionText), sneaking);
}

CombineObjectsCommand::CombineObjectsCommand(ICombinable* itemA, ICombinable* itemB, Engine::Vec3 position,
                                             std::string actionText, bool sneaking)
    : Command("combine"),
      mItemA(itemA),
      mItemB(itemB),
      mActionText(std::move(actionText)),
      mResultPosition(position),
      mEnableSneak(sneaking) {}

// Wraps the combining in the walk it needs. A room is looked for in mItemB alone, so a room
// ingredient has to be passed second. Otherwise the walk goes to A if it is an entity, else to B.
// For an inventory item A and an entity B, mItemA.Entity() is null and the character walks to B.
// With two inventory items no branch applies and the combining runs without a walk.
bool CombineObjectsCommand::Execute(ActorBrain& brain) {
    JobPtr job = CommandJob::CreateCombineCommandJob(mItemA.Get(), mItemB.Get(), mResultPosition);
    if (LevelRoom* room = mItemB.Room()) {
        // The list order matters: the room has to be reached before the combining runs.
        job = MultiJob::Create(true, {GotoRoomJob::Create(room), job});
    } else if (GameEntity* a = mItemA.Entity()) {
        job = GotoObjectJob::Create(a, job, true);
    } else if (GameEntity* b = mItemB.Entity()) {
        job = GotoObjectJob::Create(b, job, true);
    }
    brain.AddJob(PlayerActionJob::Create(job, mActionText, mEnableSneak, false));
    return true;
}

LevelRoom* CombineObjectsCommand::GetDestinationRoom() const {
    // Tested first, as in Execute, so that a room ingredient decides the destination in both.
    if (LevelRoom* room = mItemB.Room()) return room;
    if (mItemA) return mItemA.Entity() ? mItemA.Entity()->CurrentRoom() : nullptr;
    return mItemB.Entity() ? mItemB.Entity()->CurrentRoom() : nullptr;
}

CommandPtr GotoPositionCommand::Create(LevelRoom* destRoom, Engine::Vec3 destWorldPos, std::string actionText,
                                       bool stopAtDoor, bool sneaking) {
    return std::make_shared<GotoPositionCommand>(destRoom, destWorldPos, std::move(actionText), stopAtDoor,
                                                 sneaking);
}

GotoPositionCommand::GotoPositionCommand(LevelRoom* destRoom, Engine::Vec3 destWorldPos,
                                         std::string actionText, bool stopAtDoor, bool sneaking)
    : Command("goto_pos"),
      mDestRoom(HandleOf(destRoom)),
      mDestination(destWorldPos),
      mActionText(std::move(actionText)),
      mStopAtDoor(stopAtDoor),
      mEnableSneaking(sneaking) {}

// With mStopAtDoor the tapped point is ignored and the room alone is the goal. The sneaking choice
// then sets the walk's MoveType, while MoveJob gets none and leaves sneaking to the
// PlayerActionJob around it.
bool GotoPositionCommand::Execute(ActorBrain& brain) {
    LevelRoom* room = mDestRoom.Get();
    if (!room) return false;
    JobPtr job;
    if (mStopAtDoor) {
        job = GotoRoomJob::Create(room, mEnableSneaking ? MoveType::Sneak : MoveType::Walk);
    } else {
        Engine::Vec3 point = mDestination;
        if (room->RoomPath()) {
            const SimplePath& path = *room->RoomPath();
            // Keeps the goal on the room's path. std::clamp needs its lower bound first, and a
            // path may run from right to left, hence the min and max. For a path from x = 8 to x =
            // 2 at y = 1, a tap at (10, 5) becomes (8, 1, 0). A room without a path takes the
            // tapped point unchanged.
            point = {std::clamp(mDestination.x, std::min(path.Begin.x, path.End.x),
                                std::max(path.Begin.x, path.End.x)),
                     path.Begin.y, 0};
        }
        job = MoveJob::Create(room, point);
    }
    brain.AddJob(PlayerActionJob::Create(job, mActionText, mEnableSneaking, false));
    return true;
}

// --- trigger commands

TriggerCommand::TriggerCommand(std::string name, ITriggerSubject* subject, TriggerFlag flags)
    : Command(std::move(name)), mFlags(flags) {
    // A subject that is null or no component leaves the handle empty, and Subject() then answers
    // null.
    if (auto* component = dynamic_cast<Engine::Component*>(subject))
        mSubject = component->GetHandle<Engine::Component>();
}

CommandPtr TriggerCommand::Create(std::string commandName, ITriggerSubject* subject, TriggerFlag flags) {
    return std::make_shared<TriggerCommand>(std::move(commandName), subject, flags);
}

// A name that matches none of the four gives a plain TriggerCommand, whose Execute only raises the
// event. DoActionCommand is not made here because it needs an action name as well.
CommandPtr TriggerCommand::GetTriggerCommand(std::string_view behaviorName, ITriggerSubject* subject,
                                             TriggerFlag flags) {
    std::string name(behaviorName);
    if (Engine::NameEquals(behaviorName, "fight")) return FightCommand::Create(name, subject, flags);
    if (Engine::NameEquals(behaviorName, "die")) return DieCommand::Create(name, subject, flags);
    if (Engine::NameEquals(behaviorName, "gotoobj")) return GotoObjectCommand::Create(name, subject, flags);
    if (Engine::NameEquals(behaviorName, "run")) return RunToRoomCommand::Create(name, subject, flags);
    return Create(name, subject, flags);
}

// The handle holds a Component, so the subject interface is recovered by a cast at run time; a
// destroyed subject gives null.
ITriggerSubject* TriggerCommand::Subject() const {
    return dynamic_cast<ITriggerSubject*>(mSubject.Get());
}

Actor* TriggerCommand::SubjectActor() const {
    return dynamic_cast<Actor*>(mSubject.Get());
}

bool TriggerCommand::Execute(ActorBrain& brain) {
    // Overrides call this base method first; one that left it out would keep the event from its
    // listeners.
    OnTriggerExecute.Raise(this, &brain);
    return true;
}

LevelRoom* TriggerCommand::GetDestinationRoom() const {
    // A room is its own destination, while an entity leads to the room it is in at the time of the
    // call.
    if (auto* room = dynamic_cast<LevelRoom*>(mSubject.Get())) return room;
    if (auto* entity = dynamic_cast<GameEntity*>(mSubject.Get())) return entity->CurrentRoom();
    return nullptr;
}

// Replaces the default permission test for fights and deaths, so it checks for null and for a
// running fight itself. An opponent without a brain is no obstacle: its respawn, pause, inactivity
// and lock tests drop out and self's state decides.
bool MayFight(ActorBrain* self, Actor* other, std::string_view notActorError) {
    if (!self) return false;
    if (!other) {
        Engine::Log::Error("{0}", notActorError);
        return false;
    }
    ActorBrain* otherBrain = BrainOf(other);
    if (self->IsJasko() && self->IsRespawning()) return false;
    if (otherBrain && otherBrain->IsJasko() && otherBrain->IsRespawning()) return false;
    // Only self's fighting flag counts, not the opponent's. FightCommand sets the attacker's flag,
    // and the victim's DieCommand must still pass afterwards.
    if (self->IsFighting() || self->IsPaused() || (otherBrain && otherBrain->IsPaused())) return false;
    if (self->IsInactive() || (otherBrain && otherBrain->IsInactive())) return false;
    // A lock on each other is allowed, a lock on a third character is not. Once A has attacked B,
    // each is locked to the other: B's DieCommand passes, but C is refused because B's lock is A
    // and not C.
    if (self->LockingEntity() && self->LockingEntity() != other) return false;
    GameEntity* otherLock = otherBrain ? otherBrain->LockingEntity() : nullptr;
    return !otherLock || otherLock == self->Entity();
}

CommandPtr FightCommand::Create(std::string behaviorName, ITriggerSubject* subject, TriggerFlag flags) {
    return std::make_shared<FightCommand>(std::move(behaviorName), subject, flags);
}

bool FightCommand::MayExecute(ActorBrain* brain) const {
    return MayFight(brain, SubjectActor(), "FightCommand.MayExecute(): target is no Actor...");
}

// Here brain is the attacker and the subject its victim. The victim is locked but its fighting
// flag is left alone, so that its own DieCommand can still be admitted.
bool FightCommand::Execute(ActorBrain& brain) {
    TriggerCommand::Execute(brain);
    if (LogicController* logic = Logic()) logic->SetActorBubble(brain, "hit_jasko");
    Actor* target = SubjectActor();
    if (!target) {
        Engine::Log::Error("FightCommand: target is no Actor...");
        return true;
    }
    ActorBrain* victim = BrainOf(target);
    // Locks both sides before the job is added, so a third character's MayFight already finds the
    // pair taken.
    brain.SetLockingEntity(target);
    if (victim) victim->SetLockingEntity(brain.Entity());
    brain.SetIsFighting(true);
    brain.AddJob(FightJob::Create(victim));
    return true;
}

CommandPtr DieCommand::Create(std::string behaviorName, ITriggerSubject* subject, TriggerFlag flags) {
    return std::make_shared<DieCommand>(std::move(behaviorName), subject, flags);
}

bool DieCommand::MayExecute(ActorBrain* brain) const {
    return MayFight(brain, SubjectActor(), "DieCommand.MayExecute: attacker is no Actor...");
}

// The mirror of FightCommand: brain is the one who dies and the subject is the attacker. Both
// locks are set here too, so the pair is bound whichever of the two commands runs first.
bool DieCommand::Execute(ActorBrain& brain) {
    TriggerCommand::Execute(brain);
    Actor* attacker = SubjectActor();
    brain.SetLockingEntity(attacker);
    if (!attacker) {
        Engine::Log::Error("DieCommand: triggerSource is no Actor...");
        return true;
    }
    ActorBrain* attackerBrain = BrainOf(attacker);
    if (attackerBrain) attackerBrain->SetLockingEntity(brain.Entity());
    brain.SetIsFighting(true);
    brain.AddJob(DieJob::Create(attackerBrain));
    return true;
}

CommandPtr GotoObjectCommand::Create(std::string behaviorName, ITriggerSubject* subject, TriggerFlag flags) {
    return std::make_shared<GotoObjectCommand>(std::move(behaviorName), subject, flags);
}

bool GotoObjectCommand::Execute(ActorBrain& brain) {
    TriggerCommand::Execute(brain);
    ITriggerSubject* subject = Subject();
    // Entities are tried before rooms. A subject destroyed in the meantime matches neither, so
    // only a log line results.
    if (auto* entity = dynamic_cast<GameEntity*>(subject)) {
        brain.AddJob(GotoObjectJob::Create(entity, true));
    } else if (auto* room = dynamic_cast<LevelRoom*>(subject)) {
        brain.AddJob(GotoRoomJob::Create(room));
    } else {
        Engine::Log::Info("GotoObjectCommand:  target is no LevelRoom or GameEntity..");
    }
    return true;
}

CommandPtr RunToRoomCommand::Create(std::string behaviorName, ITriggerSubject* subject, TriggerFlag flags) {
    return std::make_shared<RunToRoomCommand>(std::move(behaviorName), subject, flags);
}

bool RunToRoomCommand::MayExecute(ActorBrain* brain) const {
    // The base test must come first: it refuses a null brain, and the short circuit then protects
    // the IsInactive call.
    return Command::MayExecute(brain) && !brain->IsInactive();
}

// Sends the neighbor hunting from the room where the trigger arose. Another character is only made
// to leave its parent entity, and without a parent it gets no job.
bool RunToRoomCommand::Execute(ActorBrain& brain) {
    TriggerCommand::Execute(brain);
    ITriggerSubject* subject = Subject();
    LevelRoom* firstRoom = dynamic_cast<LevelRoom*>(subject);
    if (auto* entity = dynamic_cast<GameEntity*>(subject)) firstRoom = entity->CurrentRoom();
    // Without a room there is nothing to run to, so the alarm sound and the bubble are skipped as
    // well; the event has already been raised.
    if (!firstRoom) return true;
    if (LogicController* logic = Logic()) {
        logic->PlaySoundFx(JingleType::Alarm);
        logic->SetActorBubble(brain, "noise");
    }
    GameEntity* parent = brain.Entity() ? brain.Entity()->ParentEntity() : nullptr;
    if (brain.IsNeighbor()) {
        // Leaving and hunting go into one sequence, with the leaving first, so that the hunt
        // starts from outside the parent entity. Without a parent the sequence holds the hunt
        // alone.
        auto sequence = MultiJob::Create(true);
        if (parent) sequence->AddJob(LeaveJob::Create(parent, "leave"));
        sequence->AddJob(HunterJob::Create(firstRoom, LevelData::HuntingDuration, subject));
        brain.AddJob(sequence);
    } else if (parent) {
        brain.AddJob(LeaveJob::Create(parent, "leave"));
    }
    return true;
}

// Passes no subject, so Subject() and GetDestinationRoom() answer null for this command.
DoActionCommand::DoActionCommand(std::string behaviorName, std::string actionName, TriggerFlag flags)
    : TriggerCommand(std::move(behaviorName), nullptr, flags), mActionName(std::move(actionName)) {}

CommandPtr DoActionCommand::Create(std::string behaviorName, std::string actionName, TriggerFlag flags) {
    return std::make_shared<DoActionCommand>(std::move(behaviorName), std::move(actionName), flags);
}

bool DoActionCommand::Execute(ActorBrain& brain) {
    TriggerCommand::Execute(brain);
    // The action is played on the character's own entity, as there is no subject to aim it at.
    brain.AddJob(ActionJob::Create(brain.Entity(), mActionName, false, false));
    return true;
}

}  // namespace Brakk::Game::Logic
