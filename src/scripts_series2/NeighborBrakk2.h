#pragma once
// The base of the neighbour's script in every level of the second series (the ship, the wall, the beach,
// the bazaar ...). A level derives its own NeighborBrain from it and adds the routine; the base holds
// what those levels share: four latches for the commands by which Mirelle and the mother reach him
// ("mirelle_fight" and "mother_fight" when a beating of theirs is over, "call" and "order"), the rules
// by which he takes commands, the wait while he is beaten, and the repair of a spoilt object with the
// end of its trick.
//
// A level script reads like its routine:
//
//   void NeighborBrain::GoToMelonsState(ActorBrain& brain) {
//       ShowBubble(brain, theMelons);
//       if (MovingToObject(brain, theMelons)) return;
//       Item* melons = FirstPresent({theMelons, theMelonsManip});
//       ActionScript(brain).AddAction(melons, Anims::Use).Execute(STATE(GoToBikeState), Switch::AtOnce);
//   }

#include "scripts/ScriptSupport.h"

#include <optional>
#include <string_view>

namespace Brakk::Game {

namespace Series2 {
// The commands the base knows by name.
namespace Triggers {
inline constexpr std::string_view MirelleFight = "mirelle_fight";
inline constexpr std::string_view MotherFight = "mother_fight";
inline constexpr std::string_view Call = "call";
inline constexpr std::string_view Order = "order";
inline constexpr std::string_view Fight = "fight";
inline constexpr std::string_view Die = "die";
inline constexpr std::string_view Run = "run";
}  // namespace Triggers
namespace Icons {
// His bubble while Mirelle, or the mother, beats him.
inline constexpr std::string_view HurtByMirelle = "o_hurt_n";
inline constexpr std::string_view HurtByMother = "m_hurt_n";
// A mother's bubble while she glares at the player.
inline constexpr std::string_view HitJasko = "hit_jasko";
}  // namespace Icons
namespace Anims {
inline constexpr std::string_view Repair = "repair";
}  // namespace Anims
}  // namespace Series2

class NeighborBrakk2 : public Core::ExtendedSOOf<NeighborBrakk2, Logic::BrainScriptBase> {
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

    NeighborBrakk2() = default;
    // A copy starts with fresh latches and no trick of its own.
    NeighborBrakk2(const NeighborBrakk2& other) : ExtendedSOOf(other) {}

    void Initialize() override { Scripts::StartScript(*this); }
    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    // Executes the command and lets the latch of its name note it.
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    // The shared part: takes the logic and makes the missing latches. It sets no state; a level's
    // InitState calls it first and then sets its routine's first state.
    void InitState(ActorBrain& brain) override;

    // He walks to the spoilt object, shows it in his bubble and shouts, all one trick; then `repairState`.
    // Without the spoilt object: `postRepairState`.
    virtual void RunDetectDestroyedObjectActions(ActorBrain& brain, GameEntity* destroyedEntity,
                                                 State repairState, State postRepairState,
                                                 ShoutCategory shoutCategory);
    // At the broken object: the repair action, the switch to the repaired twin and, with `endTrickCam`,
    // the end of the trick that the break began; then `stateWhenFinished` (none keeps the state). When
    // the broken object is gone already the trick still ends, so that the player is not left paused.
    virtual void RunRepairObjectActions(ActorBrain& brain, GameEntity* brokenEntity,
                                        GameEntity* repairedEntity, std::string_view actionName,
                                        State stateWhenFinished, bool endTrickCam);

    bool DidEnableTrickCam() const { return didEnableTrickCam; }
    // Whether the latch of that command name is set (for a look from outside; the states consume them).
    bool IsLatched(std::string_view triggerName) const;

  protected:
    // The activation hook: makes the four latches anew and starts the script.
    void OnEnabled() override;

    LogicController* Logic() const;
    // Shows the entity's icon in his bubble (the missing-icon picture when it has none).
    void ShowBubble(ActorBrain& brain, const GameEntity* entity) const;
    // Shows the icon of that name from the level's description set; an empty name clears the bubble.
    void ShowBubble(ActorBrain& brain, std::string_view iconName) const;
    // Opens a trick frame with the trick camera per the player's option, remembered for its end.
    ActionScript& BeginTrick(ActionScript& script, TrickCallbackFlag flags = TrickCallbackFlag::None);
    // Closes the frame opened by BeginTrick, with the same camera decision.
    ActionScript& EndTrick(ActionScript& script, TrickCallbackFlag flags = TrickCallbackFlag::None);
    // He uses `used` by `actionName`; when that is the prepared twin, the prank goes off as
    // AddSprungTrick has it. True when it went off.
    bool AddUse(ActionScript& script, GameEntity* used, std::string_view actionName, GameEntity* prepared,
                GameEntity* plain, ShoutCategory shout, std::string_view repairAction = {},
                TrickCallbackFlag flags = TrickCallbackFlag::None);
    // The end of a prank that his use sprang on a prepared twin: his shout, every step so far framed as
    // one trick, the repair `repairAction` on the twin when one is named, and the twin switched back for
    // the plain object.
    ActionScript& AddSprungTrick(ActionScript& script, ShoutCategory shout, GameEntity* prepared,
                                 GameEntity* plain, std::string_view repairAction = {},
                                 TrickCallbackFlag flags = TrickCallbackFlag::None);
    // One run of the state in which he waits while he is beaten: he is inactive with the hurt icon in
    // his bubble until `latch` fires (the beating's end); then he is active again, shouts and closes the
    // trick, and goes on in `continuation`. True once the latch has fired.
    bool AwaitBeating(ActorBrain& brain, std::optional<TriggerEvent>& latch, std::string_view hurtIcon,
                      ShoutCategory shout, State continuation);
    // Sets the state; the switches of the neighbour's scripts never write the state log.
    void GoTo(State state) { SetState(state, false); }
    // Logic ticks of that many seconds at the current rate, at least one.
    int Ticks(float seconds) const;

    std::optional<TriggerEvent> mirelleFightEvent;
    std::optional<TriggerEvent> motherFightEvent;
    std::optional<TriggerEvent> motherCalledEvent;
    std::optional<TriggerEvent> motherOrderedEvent;
    // The trick camera was switched on by the begin of the trick that is running.
    bool didEnableTrickCam = false;

  private:
    void MakeLatches(bool onlyMissing);
};

}  // namespace Brakk::Game
