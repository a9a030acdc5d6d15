/*
 * Moves a pet through hidden sleep, waking, idling, barking, whining and falling asleep, where
 * each state either sets the next one or queues animation jobs. HandleCommand is the way out of
 * sleep: it unhides the pet and enters WakeupState, which uses isBarking to choose between
 * BarkState and AwakeState. fallAsleepTime is set on waking, pushed back by each whine, and
 * compared with the game clock in AwakeState and WhineState. AwakeState and BarkState look for the
 * neighbour before they consider the player.
 */
#include "scripts/PetBrain.h"

#include "logic/actions/EntityAction.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/triggers/Triggers.h"

#include "engine/base/Names.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"

#include <array>

namespace Brakk::Game::Unknown {

using Logic::HandleAbleTag;

namespace {
// Serves in both directions: a command the pet accepts, and the trigger BarkState raises for the
// neighbour.
constexpr std::string_view RunCommand = "run";
constexpr std::string_view WakeupCommand = "wakeup";
constexpr std::string_view BarkCommand = "bark";
constexpr std::string_view StartleTrigger = "startle_jasko";
constexpr std::string_view WakeupAction = "wakeup";
constexpr std::string_view FallAsleepAction = "fallasleep";

// AwakeState draws one name at random and skips it if the pet has no such animation, so a missing
// one only costs an idle turn.
constexpr std::array<std::string_view, 3> DogIdleAnims{"poor1", "poor3", "scratch"};
constexpr std::array<std::string_view, 4> ChiliIdleAnims{"ms1", "ms3", "poor1", "poor3"};
constexpr std::array<std::string_view, 1> OtherIdleAnims{"ms"};

// The test for a non-null room keeps two entities that are both in no room from counting as
// together.
bool IsInRoomOf(const Actor* actor, const GameEntity* self) {
    return actor && self && !actor->IsHidden() && actor->CurrentRoom() &&
           actor->CurrentRoom() == self->CurrentRoom();
}
}  // namespace

float PetBrain::Now(ActorBrain& brain) const {
    return brain.GetEngine().GetTime().Now();
}

std::span<const std::string_view> PetBrain::IdleAnims(ActorBrain& brain) const {
    if (brain.IsDog()) return DogIdleAnims;
    if (brain.IsChili()) return ChiliIdleAnims;
    return OtherIdleAnims;
}

// "run" and "bark" are accepted in whatever state the pet is in. "wakeup" is refused in BarkState,
// since it would cut off a pet that is already up and barking.
Logic::HandleAbleTag PetBrain::MayHandleCommand(ActorBrain&, const Logic::Command& command) {
    const std::string& name = command.Name();
    if (Engine::NameEquals(name, RunCommand) || Engine::NameEquals(name, BarkCommand))
        return HandleAbleTag::Yes;
    if (Engine::NameEquals(name, WakeupCommand))
        return GetState() == STATE(BarkState) ? HandleAbleTag::No : HandleAbleTag::Yes;
    return HandleAbleTag::No;
}

void PetBrain::HandleCommand(ActorBrain& brain, const Logic::CommandPtr& command) {
    if (!command) return;
    const std::string& name = command->Name();
    GameEntity* self = brain.Entity();
    if (Engine::NameEquals(name, RunCommand) || Engine::NameEquals(name, WakeupCommand)) {
        // SleepState hides the pet and WakeupState does not show it, so it has to become visible
        // here.
        if (self) self->SetIsHidden(false);
        // isBarking is left alone: a pet that was barking goes back to barking after "run", while
        // a sleeping one, whose flag SleepState cleared, goes on to AwakeState.
        SetState(STATE(WakeupState), false);
    } else if (Engine::NameEquals(name, BarkCommand)) {
        if (self) self->SetIsHidden(false);
        // Must be set by the time WakeupState runs, which reads it to pick the state that follows.
        isBarking = true;
        SetState(STATE(WakeupState), false);
    } else {
        command->Execute(brain);
    }
}

void PetBrain::InitState(ActorBrain&) {
    Logic::LogicController* logic = Logic() ? Logic() : Logic::LogicController::Instance();
    Scripts::Fetch(logic, jaskoActor, Logic::LogicController::PlayerName);
    Scripts::Fetch(logic, neighborActor, Logic::LogicController::NeighborName);
    // Fetch keeps actors already found, but the deadline and the bark flag start afresh each time
    // this state is entered.
    fallAsleepTime = 0;
    isBarking = false;
    if (forceBarkState) {
        isBarking = true;
        SetState(STATE(WakeupState), false);
    } else {
        SetState(STATE(SleepState), false);
    }
}

bool PetBrain::CheckIsJaskoPresent(ActorBrain& brain) const {
    return IsInRoomOf(jaskoActor, brain.Entity());
}

bool PetBrain::CheckIsNeighborPresent(ActorBrain& brain) const {
    return IsInRoomOf(neighborActor, brain.Entity());
}

// Sets no next state, so the pet stays hidden until a command moves it on.
void PetBrain::SleepState(ActorBrain& brain) {
    if (GameEntity* self = brain.Entity()) self->SetIsHidden(true);
    isBarking = false;
}

void PetBrain::WakeupState(ActorBrain& brain) {
    GameEntity* self = brain.Entity();
    Logic::LogicController* logic = Logic() ? Logic() : Logic::LogicController::Instance();
    if (CheckIsJaskoPresent(brain) && logic) {
        // CheckIsJaskoPresent is false for a null actor, so jaskoActor can be dereferenced here.
        Logic::ActorBrain* jasko = jaskoActor->GetNode().GetComponent<Logic::ActorBrain>();
        if (Logic::TriggerHandler* triggers = logic->Triggers())
            triggers->CauseTrigger(StartleTrigger, jasko, self);
    }
    Logic::EntityAction* wakeup = Scripts::ActionOf(self, WakeupAction);
    // A pet without a wake-up action is a content fault; it then wakes at once. An action without an
    // authored time lasts as long as its animations.
    float seconds = wakeup ? wakeup->Duration() : 0;
    if (wakeup && seconds < 0) seconds = wakeup->AnimationLength();
    // The time awake counts from the end of the waking action: at clock 100, with a 2 second
    // action and a stay of 10, the deadline is 112. Without an action it is 110.
    fallAsleepTime = Now(brain) + std::max(seconds, 0.0f) + stayAwakeDuration;
    Logic::ActionScript script(brain);
    script.AddAction(self, WakeupAction);
    script.Execute(isBarking ? STATE(BarkState) : STATE(AwakeState), Switch::AtOnce);
}

// The order of the tests is the priority: neighbour, then player or forced barking, then the
// deadline, and an idle animation only if none applies.
void PetBrain::AwakeState(ActorBrain& brain) {
    isBarking = false;
    GameEntity* self = brain.Entity();
    if (neighborActor && self && neighborActor->CurrentRoom() == self->CurrentRoom()) {
        SetState(STATE(WhineState), false);
    } else if (forceBarkState || CheckIsJaskoPresent(brain)) {
        SetState(STATE(BarkState), false);
    } else if (Now(brain) >= fallAsleepTime) {
        SetState(STATE(FallAsleepState), false);
    } else {
        auto anims = IdleAnims(brain);
        // The upper bound is exclusive, so the dog's three names give an index from 0 to 2.
        std::string_view anim = anims[static_cast<std::size_t>(
            brain.GetEngine().GetRandom().Range(0, static_cast<int>(anims.size())))];
        if (self && self->HasAnimName(anim))
            brain.AddAndRunJob(Logic::PlayAnimJob::Create(self, std::string(anim), false, false));
    }
}

// Has no deadline and does not look for the player again: KeepState repeats the bark until the
// neighbour shares the room or a command restarts the waking.
void PetBrain::BarkState(ActorBrain& brain) {
    GameEntity* self = brain.Entity();
    if (neighborActor && self && neighborActor->CurrentRoom() == self->CurrentRoom()) {
        SetState(STATE(WhineState), false);
        return;
    }
    // A player at x 2 and a pet at x 5 give "bark3"; a missing player counts as not on the left
    // and gives "bark1".
    const bool playerOnLeft = jaskoActor && self && jaskoActor->Position().x < self->Position().x;
    Logic::ActionScript script(brain);
    script.AddStoppableAction(self, playerOnLeft ? "bark3" : "bark1");
    script.Execute(KeepState, Switch::AtEnd);
    Logic::LogicController* logic = Logic() ? Logic() : Logic::LogicController::Instance();
    if (logic && neighborActor) {
        // Raised directly and not as a job, so the call does not wait for the bark animation to
        // end.
        if (Logic::TriggerHandler* triggers = logic->Triggers())
            triggers->CauseTrigger(RunCommand, neighborActor->GetNode().GetComponent<Logic::ActorBrain>(),
                                   self);
    }
    isBarking = true;
}

void PetBrain::WhineState(ActorBrain& brain) {
    isBarking = false;
    if (!CheckIsNeighborPresent(brain)) {
        if (forceBarkState || CheckIsJaskoPresent(brain)) {
            SetState(STATE(BarkState), false);
        } else if (Now(brain) >= fallAsleepTime) {
            SetState(STATE(FallAsleepState), false);
        } else {
            SetState(STATE(AwakeState), false);
        }
        return;
    }
    // Each whine restarts the countdown, so the pet does not doze off while the neighbour is
    // present.
    fallAsleepTime = Now(brain) + stayAwakeDuration;
    GameEntity* self = brain.Entity();
    const bool neighborOnLeft = self && neighborActor->Position().x < self->Position().x;
    Logic::ActionScript script(brain);
    script.AddStoppableAction(self, neighborOnLeft ? "whine3" : "whine1");
    script.Execute(KeepState, Switch::AtEnd);
}

void PetBrain::FallAsleepState(ActorBrain& brain) {
    isBarking = false;
    // A last look before lying down: a player who has come in meanwhile makes the pet bark
    // instead.
    if (forceBarkState || CheckIsJaskoPresent(brain)) {
        SetState(STATE(BarkState), false);
        return;
    }
    Logic::ActionScript(brain)
        .AddAction(brain.Entity(), FallAsleepAction)
        .Execute(STATE(SleepState), Switch::AtOnce);
}

// --- the actor without a routine

void UnnamedBrain::HandleCommand(ActorBrain& brain, const Logic::CommandPtr& command) {
    if (command) command->Execute(brain);
}

void UnnamedBrain::InitState(ActorBrain&) {
    SetState(STATE(RunState), false);
}

}  // namespace Brakk::Game::Unknown
