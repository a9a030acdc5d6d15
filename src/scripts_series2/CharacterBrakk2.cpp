/*
 * Implements the helpers that the character scripts build their states from. Matching and
 * answering commands is static and needs no script state, while bubbles and tick counts go through
 * Logic(), which falls back to the global controller. The alarm is the one part with memory:
 * StartKillJasko saves the current state, KillJaskoState returns to it, and DefersAlarm holds back
 * a second alarm in between.
 */
#include "scripts_series2/CharacterBrakk2.h"

#include "scripts_series2/NeighborBrakk2.h"

#include "logic/commands/Command.h"
#include "logic/controller/LogicPresentation.h"
#include "logic/jobs/RoomChangeJobs.h"

#include "engine/base/Names.h"

#include <algorithm>

namespace Brakk::Game {

bool CharacterBrakk2::Is(const Command& command, std::string_view name) {
    return Engine::NameEquals(command.Name(), name);
}

bool CharacterBrakk2::IsAnyOf(const Command& command, std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view name) { return Is(command, name); });
}

Logic::HandleAbleTag CharacterBrakk2::AnswerOwn(ActorBrain& brain, const Command& command,
                                                std::initializer_list<std::string_view> ownNames) {
    // The name is tested first, so a foreign command gets No even when it could not be executed
    // now; Later is kept for its own commands.
    if (!IsAnyOf(command, ownNames)) return HandleAbleTag::No;
    return command.MayExecute(&brain) ? HandleAbleTag::Yes : HandleAbleTag::Later;
}

Logic::LogicController* CharacterBrakk2::Logic() const {
    LogicController* logic = BrainScriptBase::Logic();
    return logic ? logic : LogicController::Instance();
}

void CharacterBrakk2::ShowBubble(ActorBrain& brain, const GameEntity* entity) const {
    if (LogicController* logic = Logic())
        logic->Presentation().SetActorBubble(brain, entity ? entity->Icon() : nullptr);
}

void CharacterBrakk2::ShowBubble(ActorBrain& brain, std::string_view iconName) const {
    if (LogicController* logic = Logic()) {
        if (iconName.empty()) {
            logic->ClearActorBubble(brain);
        } else {
            logic->Presentation().SetActorBubble(brain, iconName);
        }
    }
}

int CharacterBrakk2::Ticks(float seconds) const {
    LogicController* logic = Logic();
    const int ticks = logic ? logic->ConvertSecondsToLogicTicks(seconds)
                            : static_cast<int>(seconds * LogicController::DefaultLogicTickRate);
    // The fallback cast cuts fractions off: at a rate of 10, 0.05 seconds gives 0.5, then 0, and
    // is raised to 1 so that a wait never has zero length.
    return std::max(1, ticks);
}

bool CharacterBrakk2::LeavingWhatItIsIn(ActorBrain& brain) {
    GameEntity* self = brain.Entity();
    GameEntity* parent = self ? self->ParentEntity() : nullptr;
    if (!parent) return false;
    brain.AddJob(Logic::LeaveJob::Create(parent, "leave"));
    return true;
}

void CharacterBrakk2::RunAndBeat(ActorBrain& brain, Actor* neighbor, State next) {
    brain.SetMoveType(MoveType::Run);
    GameEntity* self = brain.Entity();
    // Taken from his layer and not from its own, so repeated runs do not climb: with him on 5 it
    // is 6 each time.
    if (self && neighbor) self->SetSpriteOrderLayer(neighbor->SpriteOrderLayer() + 1);
    FightActor(brain, neighbor, next);
}

bool CharacterBrakk2::DefersAlarm(const Command& command) {
    return GetState() == STATE(KillJaskoState) && Is(command, Series2::Triggers::Run);
}

void CharacterBrakk2::StartKillJasko() {
    // A second start would save the glare as its own return and overwrite the real one.
    if (GetState() == STATE(KillJaskoState)) return;
    preKillJaskoState = GetState();
    GoTo(STATE(KillJaskoState));
}

void CharacterBrakk2::KillJaskoState(ActorBrain& brain) {
    ShowBubble(brain, Series2::Icons::HitJasko);
    LogicController* logic = Logic();
    const Actor* player = logic ? logic->GetPlayer() : nullptr;
    const GameEntity* self = brain.Entity();
    // Rooms are compared by pointer. A missing player or own entity counts as his having left, so
    // the glare ends.
    if (player && self && player->CurrentRoom() == self->CurrentRoom()) return;
    // Without a return (a glare that began before the level's routine did) she starts it afresh.
    GoTo(preKillJaskoState ? preKillJaskoState : STATE(InitState));
}

}  // namespace Brakk::Game
