#include "logic/scripts/BrainScriptBase.h"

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
    if (mCall && mOwner) mCall(*mOwner, brain);
}

// --- latches

void TriggerEvent::Handle(const Command& command) {
    if (MayHandle(command)) mIsTriggered = true;
}

bool TriggerEvent::MayHandle(const Command& command) const {
    return Engine::NameEquals(command.Name(), mTriggerName);
}

bool TriggerEvent::CheckAndReset() {
    if (!mIsTriggered) return false;
    mIsTriggered = false;
    return true;
}

// --- tables

const std::array<std::string_view, 2> BrainScriptBase::ShoutAnimNamesLight{"shout0_light", "shout2"};
const std::array<std::string_view, 2> BrainScriptBase::ShoutAnimNamesMedium{"shout0_medium", "shout2"};
const std::array<std::string_view, 2> BrainScriptBase::ShoutAnimNames{"shout0", "shout2"};
const std::array<std::string_view, 2> BrainScriptBase::ShoutAnimNamesHeavy{"shout2_extra", "shout2_hard"};
const std::array<std::string_view, 2> BrainScriptBase::ShoutAnimNamesHighBrakk2{"shout2_high", "shout2_high"};
const std::array<std::string_view, 3> BrainScriptBase::BonusAnimNames{"freakout1", "freakout2", "freakout3"};

// --- the job

bool BrainScriptBase::Run(ActorBrain& brain) {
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

void BrainScriptBase::Initialize(bool allowStop) {
    InitializeInternal(allowStop, NullState);
}

void BrainScriptBase::Initialize(bool allowStop, State initialState) {
    InitializeInternal(allowStop, initialState);
}

void BrainScriptBase::InitializeInternal(bool allowStop, State initialState) {
    mIsInitializedAndRunable = true;
    if (!mLogic) mLogic = LogicController::Instance();
    mIsStoppable = allowStop;
    mState = initialState;
}

void BrainScriptBase::EnterInitState() {
    mState = STATE(InitState);
}

void BrainScriptBase::EnterIdleState() {
    mState = STATE(IdleState);
}

void BrainScriptBase::IdleState(ActorBrain& brain) {
    if (brain.GetMoveDir() != MoveDir::Down) brain.SetMoveDir(MoveDir::Down);
    if (brain.GetMoveType() != MoveType::Idle) brain.SetMoveType(MoveType::Idle);
}

void BrainScriptBase::SetState(State newState, bool logText) {
    if (newState && logText && !(newState == mState) && !newState.Name().empty())
        Engine::Log::Info("{0}: [{1}] BrainScript State", ExtendedSO::Name(), newState.Name());
    mState = newState;
}

// --- predicates

bool BrainScriptBase::IsEntityPresent(const GameEntity* entity) {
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

GameEntity* BrainScriptBase::GetFirstExistingEntityByName(
    std::initializer_list<std::string_view> worldObjectNames) const {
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

bool BrainScriptBase::EntityIsObject(const GameEntity* entity, std::string_view worldObjectName) const {
    LogicController* logic = mLogic ? mLogic : LogicController::Instance();
    if (!entity || !logic) return false;
    if (entity->IsActor()) return logic->GetActorByName(worldObjectName) == entity;
    if (entity->IsItem()) return logic->GetItemByName(worldObjectName) == entity;
    return logic->GetEntityByName(worldObjectName) == entity;
}

GameEntity* BrainScriptBase::Get2StateEntity(GameEntity* entity1, GameEntity* entity2) const {
    return IsEntityPresent(entity1) ? entity1 : entity2;
}

bool BrainScriptBase::HasEntityBeenReplaced(GameEntity* state1Entity, GameEntity* state2Entity) const {
    return Get2StateEntity(state1Entity, state2Entity) == state2Entity;
}

bool BrainScriptBase::IsAtPosition(GameEntity* entity, GameEntity* target, Anchor* anchor) {
    if (!entity || !target) return false;
    Engine::Vec3 point = anchor ? anchor->Position()
                                : target->GetAnchorOrEntityPositionByTargetName(entity->WorldObjectName());
    return entity->IsAtPosition(point);
}

bool BrainScriptBase::IsCloseToPosition(const GameEntity* entity, Engine::Vec2 position) {
    if (!entity) return false;
    Engine::Vec3 delta = entity->Position() - Engine::Vec3{position.x, position.y, 0};
    return std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z) <=
           LogicController::ClosePositionTolerance;
}

bool BrainScriptBase::IsCloseToXPosition(const GameEntity* entity, Engine::Vec2 position) {
    if (!entity) return false;
    return IsCloseToPosition(entity, {position.x, entity->Position().y});
}

// --- stays and waits

void BrainScriptBase::Wait(ActorBrain& brain, int tickDuration) {
    brain.AddJob(WaitJob::CreateTicks(tickDuration, true));
}

void BrainScriptBase::SwitchEnteredObject(ActorBrain& brain, GameEntity* oldEntity, GameEntity* newEntity,
                                          int drawLayer) {
    GameEntity* self = brain.Entity();
    if (!oldEntity || !newEntity || !self || self->ParentEntity() != oldEntity) return;
    LogicController* logic = mLogic ? mLogic : LogicController::Instance();
    if (!logic) return;
    LevelRoom* room = oldEntity->CurrentRoom();
    std::string animName = EntityAnims::CurrentName(*self);
    logic->RemoveEntityFromWorld(oldEntity);
    logic->AddEntityToWorld(newEntity, room, drawLayer, animName);
    self->SetParentEntity(newEntity, true);
}

}  // namespace Brakk::Game::Logic
