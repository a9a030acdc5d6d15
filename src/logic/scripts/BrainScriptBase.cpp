/*
 * Runs a character's behaviour as a chain of states: each run calls the current state, which
 * queues jobs on the brain and either leaves itself in place, to be asked again, or names a
 * follower. Most walking and staying helpers are built for that repetition, doing one step per
 * call and judging progress from where the character stands now. The state changes directly,
 * through a finished job's handler or through a callback job at the end of a sequence. Initialize
 * must come before the first run, as it sets the runnable flag, the first state and the cached
 * logic controller. The shout helpers turn a category and a facing into action names the character
 * really has, with fallbacks.
 */
#include "logic/scripts/BrainScriptBase.h"

#include "logic/actions/EntityAction.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/CallbackJob.h"
#include "logic/jobs/MovementJobs.h"
#include "logic/jobs/RoomChangeJobs.h"
#include "world/regions/RegionHandler.h"

#include "logic/brains/ActorBrain.h"
#include "logic/commands/Command.h"
#include "logic/controller/LogicController.h"
#include "logic/jobs/SimpleJobs.h"

#include "world/entities/Anchor.h"
#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"

#include <cmath>

namespace Brakk::Game::Logic {

void State::operator()(ActorBrain& brain) const {
    // A default-constructed state has neither call nor owner, so calling it does nothing.
    if (mCall && mOwner) mCall(*mOwner, brain);
}

// --- latches

void TriggerEvent::Handle(const Command& command) {
    // Other commands leave the latch as it is, and several matching ones before the next check
    // count as one.
    if (MayHandle(command)) mIsTriggered = true;
}

bool TriggerEvent::MayHandle(const Command& command) const {
    return Engine::NameEquals(command.Name(), mTriggerName);
}

// Reading consumes the event: after two matching commands, the first call gives true and the
// second false.
bool TriggerEvent::CheckAndReset() {
    if (!mIsTriggered) return false;
    mIsTriggered = false;
    return true;
}

// --- tables

const std::array<std::string_view, 2> BrainScriptBase::ShoutAnimNamesLight{"shout0_light", "shout2"};
const std::array<std::string_view, 2> BrainScriptBase::ShoutAnimNamesMedium{"shout0_medium", "shout2"};
// Also the fallback row for GetShoutAnimName, whatever the category asked for.
const std::array<std::string_view, 2> BrainScriptBase::ShoutAnimNames{"shout0", "shout2"};
// The first entry doubles as the fallback bonus action in CreateShoutCBJob, so changing it affects
// both uses.
const std::array<std::string_view, 2> BrainScriptBase::ShoutAnimNamesHeavy{"shout2_extra", "shout2_hard"};
// Both facings share one action, yet two entries are needed because the lookup indexes by facing.
const std::array<std::string_view, 2> BrainScriptBase::ShoutAnimNamesHighBrakk2{"shout2_high", "shout2_high"};
const std::array<std::string_view, 3> BrainScriptBase::BonusAnimNames{"freakout1", "freakout2", "freakout3"};

// --- the job

bool BrainScriptBase::Run(ActorBrain& brain) {
    // A runnable script may still have a null state, for example after Initialize(bool); it then
    // idles without queuing anything until a state is set.
    if (mIsInitializedAndRunable && mState) mState(brain);
    return false;
}

std::string BrainScriptBase::GetStateInfo(ActorBrain&) const {
    return fmt::format("{0}->{1}", ExtendedSO::Name(), mState.Name());
}

// --- initialisation and state

void BrainScriptBase::Initialize() {
    InitializeInternal(false, STATE(InitState));
}

// Leaves the script runnable but without a state, so the caller has to choose one through SetState
// or one of the Enter methods.
void BrainScriptBase::Initialize(bool allowStop) {
    InitializeInternal(allowStop, NullState);
}

void BrainScriptBase::Initialize(bool allowStop, State initialState) {
    InitializeInternal(allowStop, initialState);
}

// Overwrites the current state, so initialising again restarts the script from the given one. It
// is also the way back after Reset, which clears only the runnable flag and keeps the old state.
void BrainScriptBase::InitializeInternal(bool allowStop, State initialState) {
    mIsInitializedAndRunable = true;
    if (!mLogic) mLogic = LogicController::Instance();
    mIsStoppable = allowStop;
    mState = initialState;
}

// Changes the state without logging and leaves the runnable flag alone, so after Reset it shows no
// effect until the next Initialize.
void BrainScriptBase::EnterInitState() {
    mState = STATE(InitState);
}

void BrainScriptBase::EnterIdleState() {
    mState = STATE(IdleState);
}

// Names no following state and queues no job, so the script stays here until something else
// changes its state. Since it is called on each run, the setters are used only when the value
// differs.
void BrainScriptBase::IdleState(ActorBrain& brain) {
    if (brain.GetMoveDir() != MoveDir::Down) brain.SetMoveDir(MoveDir::Down);
    if (brain.GetMoveType() != MoveType::Idle) brain.SetMoveType(MoveType::Idle);
}

void BrainScriptBase::SetState(State newState, bool logText) {
    // Only the log line is conditional: a change to the same owner and name is silent, and a null
    // state is accepted without a message.
    if (newState && logText && !(newState == mState) && !newState.Name().empty())
        Engine::Log::Info("{0}: [{1}] BrainScript State", ExtendedSO::Name(), newState.Name());
    mState = newState;
}

// --- predicates

bool BrainScriptBase::IsEntityPresent(const GameEntity* entity) {
    // Null counts as absent but logs an error, so callers for whom null is normal should test it
    // first, as GetFirstExistingEntityByName does. An entity that is active but hidden counts as
    // absent too.
    if (!entity) {
        Engine::Log::Error("BrainScriptBase.IsEntityPresent(): <null> parameter received...");
        return false;
    }
    return entity->IsActiveInWorld() && !entity->IsHidden();
}

GameEntity* BrainScriptBase::GetFirstExistingEntity(std::initializer_list<GameEntity*> entities) {
    for (GameEntity* entity : entities) {
        if (IsEntityPresent(entity)) return entity;
    }
    return nullptr;
}

// The order of the names is their priority: the first one present wins, and unknown names are
// skipped quietly.
GameEntity* BrainScriptBase::GetFirstExistingEntityByName(
    std::initializer_list<std::string_view> worldObjectNames) const {
    // The cached controller is null until Initialize has run, hence the fallback to the global
    // instance, repeated in the other helpers.
    LogicController* logic = mLogic ? mLogic : LogicController::Instance();
    if (!logic) return nullptr;
    for (std::string_view name : worldObjectNames) {
        GameEntity* entity = logic->GetEntityByName(name);
        if (entity && IsEntityPresent(entity)) return entity;
    }
    return nullptr;
}

bool BrainScriptBase::IsObjectPresent(std::string_view worldObjectName) const {
    if (worldObjectName.empty()) return false;
    LogicController* logic = mLogic ? mLogic : LogicController::Instance();
    return logic && IsEntityPresent(logic->GetEntityByName(worldObjectName));
}

// Looks the name up among entities of the same kind and compares pointers, so an actor is matched
// only against actors and an item only against items.
bool BrainScriptBase::EntityIsObject(const GameEntity* entity, std::string_view worldObjectName) const {
    LogicController* logic = mLogic ? mLogic : LogicController::Instance();
    if (!entity || !logic) return false;
    if (entity->IsActor()) return logic->GetActorByName(worldObjectName) == entity;
    if (entity->IsItem()) return logic->GetItemByName(worldObjectName) == entity;
    return logic->GetEntityByName(worldObjectName) == entity;
}

// The second entity is returned unchecked, so a result does not prove that it is present.
GameEntity* BrainScriptBase::Get2StateEntity(GameEntity* entity1, GameEntity* entity2) const {
    return IsEntityPresent(entity1) ? entity1 : entity2;
}

// Really says that the first entity is absent; it is also true when neither of the two is present.
bool BrainScriptBase::HasEntityBeenReplaced(GameEntity* state1Entity, GameEntity* state2Entity) const {
    return Get2StateEntity(state1Entity, state2Entity) == state2Entity;
}

// Compares positions only. MovingToObject adds the room check, which matters when spots in two
// rooms share coordinates.
bool BrainScriptBase::IsAtPosition(GameEntity* entity, GameEntity* target, Anchor* anchor) {
    if (!entity || !target) return false;
    Engine::Vec3 point = anchor ? anchor->Position()
                                : target->GetAnchorOrEntityPositionByTargetName(entity->WorldObjectName());
    return entity->IsAtPosition(point);
}

// The given position gets z 0, so the entity's own z adds to the distance. Offsets of 0.3 in x and
// 0.4 in y with z 0 give 0.5; a distance equal to the tolerance still counts as close.
bool BrainScriptBase::IsCloseToPosition(const GameEntity* entity, Engine::Vec2 position) {
    if (!entity) return false;
    Engine::Vec3 delta = entity->Position() - Engine::Vec3{position.x, position.y, 0};
    return std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z) <=
           LogicController::ClosePositionTolerance;
}

bool BrainScriptBase::IsCloseToXPosition(const GameEntity* entity, Engine::Vec2 position) {
    if (!entity) return false;
    // Passing the entity's own y makes the y difference zero.
    return IsCloseToPosition(entity, {position.x, entity->Position().y});
}

// --- stays and waits

void BrainScriptBase::Wait(ActorBrain& brain, int tickDuration) {
    brain.AddJob(WaitJob::CreateTicks(tickDuration, true));
}

void BrainScriptBase::SwitchEnteredObject(ActorBrain& brain, GameEntity* oldEntity, GameEntity* newEntity,
                                          int drawLayer) {
    GameEntity* self = brain.Entity();
    // Does nothing unless the character is inside the old object at this moment.
    if (!oldEntity || !newEntity || !self || self->ParentEntity() != oldEntity) return;
    LogicController* logic = mLogic ? mLogic : LogicController::Instance();
    if (!logic) return;
    // Room and animation name are read before the swap, while the old object is still in place;
    // the new one is added to that room with the character's current animation name.
    LevelRoom* room = oldEntity->CurrentRoom();
    std::string animName = EntityAnims::CurrentName(*self);
    logic->RemoveEntityFromWorld(oldEntity);
    logic->AddEntityToWorld(newEntity, room, drawLayer, animName);
    // Comes last so that the new parent is already in the world when the character is attached to
    // it.
    self->SetParentEntity(newEntity, true);
}

bool BrainScriptBase::IsInHotRegion(GameEntity* entity, GameEntity* target) {
    if (!entity || !target) return false;
    RegionHandler* region = target->GetHotRegion(true);
    return region && region->IsInsideRegion({entity->Position().x, entity->Position().y});
}

// --- walks

bool BrainScriptBase::MovingToObject(ActorBrain& brain, GameEntity* destEntity, Anchor* anchor) {
    GameEntity* self = brain.Entity();
    if (!destEntity || !self) return false;
    if (!anchor) anchor = destEntity->GetAnchorByTargetName(self->WorldObjectName());
    Engine::Vec3 point = anchor ? anchor->Position()
                                : destEntity->GetAnchorOrEntityPositionByTargetName(self->WorldObjectName());
    // Both tests are needed: matching coordinates in another room are not an arrival.
    if (self->IsAtPosition(point) && self->CurrentRoom() == destEntity->CurrentRoom()) return false;
    brain.AddJob(GotoObjectJob::Create(destEntity, anchor, nullptr, true));
    return true;
}

// Takes one step per call: first a walk, then, once at the spot, the enter job, each returning
// true; when the character is inside it returns false.
bool BrainScriptBase::EnteringObject(ActorBrain& brain, GameEntity* destEntity) {
    GameEntity* self = brain.Entity();
    if (!destEntity || !self) return false;
    if (self->ParentEntity() == destEntity) return false;
    if (MovingToObject(brain, destEntity)) return true;
    // A character at the spot but still inside some other object gets no enter job, so false does
    // not always mean that it is inside the destination.
    if (self->ParentEntity()) return false;
    brain.AddJob(EnterJob::Create(destEntity, nullptr));
    return true;
}

bool BrainScriptBase::MovingToRoom(ActorBrain& brain, LevelRoom* destRoom) {
    if (!destRoom || brain.CurrentRoom() == destRoom) return false;
    brain.AddJob(GotoRoomJob::Create(destRoom));
    return true;
}

bool BrainScriptBase::MovingCloseToObject(ActorBrain& brain, GameEntity* destEntity) {
    GameEntity* self = brain.Entity();
    if (!destEntity || !self) return false;
    LevelRoom* room = destEntity->CurrentRoom();
    // The room comes first; the side to stand on is worked out on a later call, once both share a
    // room.
    if (room != self->CurrentRoom()) {
        brain.AddJob(GotoRoomJob::Create(room));
        return true;
    }
    Engine::Vec3 point = destEntity->Position();
    // The character stops on the side it comes from. With the object at x 3, one at x 5 goes to
    // 3.8 and one at x 1 to 2.2; equal x takes the left side, 2.2. Having arrived, it is still on
    // that side, so the next call finds the same point and returns false.
    point.x += self->Position().x > destEntity->Position().x ? ClosePositionOffset : -ClosePositionOffset;
    if (self->IsAtPosition(point)) return false;
    brain.AddJob(GotoPositionJob::Create(room, point));
    return true;
}

// Queues the walk without looking at the current room, so a state that repeats should use
// MovingToRoom instead.
void BrainScriptBase::GotoRoom(ActorBrain& brain, LevelRoom* room) {
    brain.AddJob(GotoRoomJob::Create(room));
}

void BrainScriptBase::GotoObject(ActorBrain& brain, GameEntity* destEntity, bool allowStop) {
    brain.AddJob(GotoObjectJob::Create(destEntity, allowStop));
}

// --- stays and fights

void BrainScriptBase::EnterObjectForWhile(ActorBrain& brain, GameEntity* destEntity, int timeTicks,
                                          State nextState, bool showProgress, bool allowStop,
                                          std::string hudElementStyle) {
    GameEntity* self = brain.Entity();
    if (!destEntity || !self) return;
    // Until the character is inside, each call queues one step and leaves the state unchanged, so
    // the calling state has to run again to reach the timed stay below.
    if (self->ParentEntity() != destEntity) {
        if (!MovingToObject(brain, destEntity)) brain.AddJob(EnterJob::Create(destEntity, nullptr));
        return;
    }
    LogicController* logic = mLogic ? mLogic : LogicController::Instance();
    if (logic) logic->ClearActorBubble(brain);
    std::shared_ptr<JobBase> job;
    if (showProgress) {
        job = ProgressJob::Create(destEntity, timeTicks, true, allowStop, std::move(hudElementStyle));
    } else {
        job = WaitJob::CreateTicks(timeTicks, allowStop);
    }
    // The next state is set when the stay finishes, not when it is queued. The handler holds a
    // plain pointer to this script, which must therefore outlive the job.
    job->OnJobFinished.Add(this, 0, [this, nextState](ActorBrain*, JobBase*) { mState = nextState; });
    brain.AddJob(job);
}

// When the player is in the target room the state changes at once, before the queued look has
// played. Otherwise the state is untouched and the caller decides what follows; a caller that sets
// a state after this call would overwrite the found state.
void BrainScriptBase::LookInRoom(ActorBrain& brain, GameEntity* actionTarget, LevelRoom* targetRoom,
                                 State jaskoFoundState) {
    LogicController* logic = mLogic ? mLogic : LogicController::Instance();
    Actor* player = logic ? logic->GetPlayer() : nullptr;
    std::string_view action = "look";
    if (player && targetRoom && player->CurrentRoom() == targetRoom) {
        mState = jaskoFoundState;
        action = "look_found";
    }
    brain.AddJob(ActionJob::Create(actionTarget, action, false, false));
}

void BrainScriptBase::FightActor(ActorBrain& brain, Actor* targetToFight, State nextState) {
    if (!targetToFight) return;
    auto* targetBrain = targetToFight->GetNode().GetComponent<ActorBrain>();
    // A target without a brain is treated like any other non-neighbour: it gets the fight but no
    // tutorial or head animations.
    const bool targetIsNeighbor = targetBrain && targetBrain->IsNeighbor();
    // Runs on each call, so the angry head already shows during the approach; the sequence below
    // sets it back to normal after the fight.
    if (brain.IsMother()) brain.AddAndRunJob(BrainScriptBase::CreateSetHeadAnimCBJob(&brain, "angry", true));
    // While this returns true the state stays the same and must call again; the fight is queued
    // only once the character stands beside the target.
    if (MovingCloseToObject(brain, targetToFight)) return;
    auto sequence = MultiJob::Create(false);
    JobPtr fight = ActionJob::Create(targetToFight, "fight", false, false);
    if (targetIsNeighbor) {
        sequence->AddJob(BrainScriptBase::CreateTriggerTutorialCBJob(TutorialID::Beating, nullptr));
        sequence->AddJob(BrainScriptBase::CreateSetHeadAnimCBJob(targetBrain, "cry", true));
        sequence->AddJob(fight);
        sequence->AddJob(BrainScriptBase::CreateSetHeadAnimCBJob(targetBrain, "normal", false));
    } else {
        sequence->AddJob(fight);
    }
    if (brain.IsMother()) sequence->AddJob(BrainScriptBase::CreateSetHeadAnimCBJob(&brain, "normal", true));
    // Placed last so that the next state is set only after the fight and the head resets have had
    // their turn.
    sequence->AddJob(BrainScriptBase::CreateSetBrainScriptStateCBJob(&brain, nextState));
    brain.AddJob(sequence);
}

// --- shouts

std::string BrainScriptBase::GetShoutAnimName(ActorBrain& brain, ShoutCategory category,
                                              bool facingBackwards) {
    const std::size_t index = facingBackwards ? 0 : 1;
    std::string_view name;
    switch (category) {
        case ShoutCategory::Light:
            name = ShoutAnimNamesLight[index];
            break;
        case ShoutCategory::Medium:
            name = ShoutAnimNamesMedium[index];
            break;
        case ShoutCategory::Standard:
            name = ShoutAnimNames[index];
            break;
        case ShoutCategory::Heavy:
            name = ShoutAnimNamesHeavy[index];
            break;
        case ShoutCategory::HighBrakk2:
            name = ShoutAnimNamesHighBrakk2[index];
            break;
        // None and ExtraBrakk1 have no row, so the name stays empty and the standard shout is
        // used, with the warning.
        default:
            break;
    }
    GameEntity* self = brain.Entity();
    if (self && !name.empty() && EntityActionHandler::ActionOf(self, name)) return std::string(name);
    // The fallback keeps the facing but is not checked against the character's actions: a missing
    // heavy shout facing backwards gives "shout0", facing forwards "shout2".
    std::string_view fallback = ShoutAnimNames[index];
    Engine::Log::Warning("CreateShoutCBJob: no shout-action '{0}' for actor '{1}', falling back to '{2}'",
                         name, self ? self->WorldObjectName() : std::string{}, fallback);
    return std::string(fallback);
}

// Both names are chosen when the job is created, not when it runs, so the facing and the random
// bonus are fixed from here on.
JobPtr BrainScriptBase::CreateShoutCBJob(ActorBrain& brain, ShoutCategory category, bool facingBackwards) {
    std::string shout = GetShoutAnimName(brain, category, facingBackwards);
    std::string bonus(BonusAnimNames[static_cast<std::size_t>(
        brain.GetEngine().GetRandom().Range(0, static_cast<int>(BonusAnimNames.size())))]);
    GameEntity* self = brain.Entity();
    // The bonus needs its own check, since having the shout says nothing about having the bonus;
    // its replacement is not checked again.
    if (!self || !EntityActionHandler::ActionOf(self, bonus)) {
        Engine::Log::Warning("CreateShoutCBJob: no bonus-action '{0}' for actor '{1}', falling back to '{2}'",
                             bonus, self ? self->WorldObjectName() : std::string{}, ShoutAnimNamesHeavy[0]);
        bonus = std::string(ShoutAnimNamesHeavy[0]);
    }
    if (shout.empty()) return nullptr;
    return CallbackJob::Create(std::make_shared<CheckBonusCallback>(shout, bonus, category));
}

}  // namespace Brakk::Game::Logic
