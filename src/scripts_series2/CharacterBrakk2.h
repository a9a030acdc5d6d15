#pragma once
// The base of the second series' other characters (Mirelle, the mother, the captain, the parakeet and
// the level helpers): the start of a copy, the level's logic when the brain gave none, the bubble, and
// the pieces of the punisher's and responder's patterns that several levels share. Each level derives
// its MirelleBrain, MotherBrain ... from it and adds the routine.

#include "scripts/ScriptSupport.h"

#include <initializer_list>
#include <string_view>

namespace Brakk::Game {

class CharacterBrakk2 : public Logic::BrainScriptBase {
  public:
    using ActorBrain = Logic::ActorBrain;
    using ActionScript = Logic::ActionScript;
    using Command = Logic::Command;
    using CommandPtr = Logic::CommandPtr;
    using HandleAbleTag = Logic::HandleAbleTag;
    using LogicController = Logic::LogicController;
    using ShoutCategory = Logic::ShoutCategory;
    using State = Logic::State;
    using TrickCallbackFlag = Logic::TrickCallbackFlag;
    using TriggerEvent = Logic::TriggerEvent;

    template <class F>
    static void Reflect(F& f) {
        BrainScriptBase::Reflect(f);
    }

    void Initialize() override { Scripts::StartScript(*this); }

    // Whether the command has that name (names compare without regard to case).
    static bool Is(const Command& command, std::string_view name);
    static bool IsAnyOf(const Command& command, std::initializer_list<std::string_view> names);
    // A responder's answer: Yes to one of its own commands when it may act on it now, Later while it may
    // not, No to every other command.
    static HandleAbleTag AnswerOwn(ActorBrain& brain, const Command& command,
                                   std::initializer_list<std::string_view> ownNames);

  protected:
    CharacterBrakk2() = default;
    // A copy starts afresh: the glare's return belongs to the running script, not to the template.
    CharacterBrakk2(const CharacterBrakk2& other) : BrainScriptBase(other) {}

    // The activation hook: the script starts (in its first or its idle state).
    void OnEnabled() override { Scripts::StartScript(*this); }

    LogicController* Logic() const;
    // Shows the entity's icon in the bubble (of the heads that have one; others ignore it).
    void ShowBubble(ActorBrain& brain, const GameEntity* entity) const;
    // The icon of that name from the level's description set; an empty name clears the bubble.
    void ShowBubble(ActorBrain& brain, std::string_view iconName) const;
    // Sets the state; the characters' switches never write the state log.
    void GoTo(State state) { SetState(state, false); }
    // Logic ticks of that many seconds at the current rate, at least one.
    int Ticks(float seconds) const;
    // When the character sits in an entity (a shower, a deck chair, a boat), queues leaving it and
    // answers true: the state returns and runs again once the character is out.
    static bool LeavingWhatItIsIn(ActorBrain& brain);
    // The punisher's beating: runs at the neighbour, drawn in front of him, beats him and goes on in
    // `next`.
    void RunAndBeat(ActorBrain& brain, Actor* neighbor, State next);

    // --- the mothers' alarm: on "run" she glares at the player (bubble "hit_jasko") until he leaves her
    // room, then goes back to what she was doing.
    // Later to an alarm while she glares: handled, it would save the glare as its own return and she
    // would never go back.
    bool DefersAlarm(const Command& command);
    // Keeps the current state as the return and starts glaring.
    void StartKillJasko();
    void KillJaskoState(ActorBrain& brain);

  private:
    // Where the glare returns to.
    State preKillJaskoState;
};

}  // namespace Brakk::Game
