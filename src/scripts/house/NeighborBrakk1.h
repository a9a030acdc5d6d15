#pragma once
// The base of the neighbour's script in every house level of the first series. A level derives its own
// NeighborBrain from it and adds the routine; the base holds what all house levels share: the house
// objects the player can spoil (microwave, portrait of the mother, toilet, television antenna, the
// electric trap) with their spoiled twins, the slippery things on the floor, one latch per such trick,
// the rules by which the neighbour takes commands, and the reactions (slip, discover, repair) with the
// framing of their tricks.
//
// A level script reads like its routine:
//
//   bool NeighborBrain::Run(ActorBrain& brain) {
//       ReactToTwistedAntenna();
//       ReactToDirtyMicrowave();
//       return NeighborBrakk1::Run(brain);
//   }
//
//   void NeighborBrain::GoToBeerState(ActorBrain& brain) {
//       ShowBubble(brain, theBeer);
//       if (MovingToObject(brain, theBeer)) return;
//       Item* beer = FirstPresent({theBeer, theBeerLaxative});
//       ActionScript(brain).AddAction(beer, Anims::Take).Execute(STATE(GoToSofaState), Switch::AtOnce);
//   }
//
// Each reaction returns to the state stored in its post field when it is done.

#include "scripts/ScriptSupport.h"

#include "logic/jobs/CallbackJob.h"
#include "logic/score/LevelTrick.h"

#include "engine/scene/Handle.h"

#include <optional>
#include <string_view>

namespace Brakk::Game {

// The keys of the shared house objects and the names the base plays on them.
namespace House {
namespace WorldObjects {
inline constexpr std::string_view Microwave = "kit/microwave";
inline constexpr std::string_view MicrowaveDirty = "kit/microwavedirty";
inline constexpr std::string_view MumPortrait = "anc/mum";
inline constexpr std::string_view MumPortraitSmeared = "anc/mum_smeared";
inline constexpr std::string_view Antenna = "lir/tv";
inline constexpr std::string_view AntennaTwisted = "lir/twistedantenna";
inline constexpr std::string_view Toilet = "toi/toilet";
inline constexpr std::string_view ToiletStuffed = "toi/toiletstuffed";
inline constexpr std::string_view PaperHolder = "toi/paperbracket";
inline constexpr std::string_view ElectroTrap = "bas/electrotrap";
inline constexpr std::string_view Outlet = "bas/outlet";
}  // namespace WorldObjects
namespace Items {
inline constexpr std::string_view ToiletPaper = "toiletpaper";
}  // namespace Items
namespace Triggers {
inline constexpr std::string_view GroundSoap = "groundsoap";
inline constexpr std::string_view GroundBanana = "banana_on_floor";
inline constexpr std::string_view GroundMarbles = "marbles";
inline constexpr std::string_view MicrowaveDirty = "dirty_microwave";
inline constexpr std::string_view PortraitSmeared = "mum_smeared";
inline constexpr std::string_view ToiletStuffed = "stuffed_toilet";
inline constexpr std::string_view AntennaTwisted = "twisted_antenna";
inline constexpr std::string_view ElectroTrap = "electrotrap";
inline constexpr std::string_view Fight = "fight";
inline constexpr std::string_view Run = "run";
}  // namespace Triggers
namespace Anims {
inline constexpr std::string_view Slip1 = "slip1";  // facing right
inline constexpr std::string_view Slip3 = "slip3";
inline constexpr std::string_view DoubleTake1 = "doubletake1";  // facing right
inline constexpr std::string_view DoubleTake3 = "doubletake3";
inline constexpr std::string_view Discover3 = "discover3";
inline constexpr std::string_view Anger = "anger";
inline constexpr std::string_view Clean = "clean";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view TakeShort = "take_short";
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Scared1 = "scared1";  // facing right
inline constexpr std::string_view Scared3 = "scared3";
inline constexpr std::string_view ElectroShock = "electroshock";
}  // namespace Anims
}  // namespace House

class NeighborBrakk1 : public Core::ExtendedSOOf<NeighborBrakk1, Game::Logic::BrainScriptBase> {
  public:
    using ActorBrain = Game::Logic::ActorBrain;
    using ActionScript = Game::Logic::ActionScript;
    using Command = Game::Logic::Command;
    using CommandPtr = Game::Logic::CommandPtr;
    using HandleAbleTag = Game::Logic::HandleAbleTag;
    using ShoutCategory = Game::Logic::ShoutCategory;
    using State = Game::Logic::State;
    using TrickCallbackFlag = Game::Logic::TrickCallbackFlag;
    using TriggerEvent = Game::Logic::TriggerEvent;
    using LogicController = Game::Logic::LogicController;

    template <class F>
    static void Reflect(F& f) {
        BrainScriptBase::Reflect(f);
        f.Field("playSlipOnGroundJingle", &NeighborBrakk1::playSlipOnGroundJingle);
        f.Field("slipOnGroundLaughLevel", &NeighborBrakk1::slipOnGroundLaughLevel);
    }

    NeighborBrakk1() = default;
    NeighborBrakk1(const NeighborBrakk1& other);

    // Starts like every script copy; with `startInIdleState` he stands idle until the player's script
    // starts his routine.
    void Initialize() override { Scripts::StartScript(*this); }
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    // The shared part: fetches the house objects and makes the missing latches. It sets no state; a
    // level's InitState calls it first and then sets its routine's first state.
    void InitState(ActorBrain& brain) override;

    // --- the reactions, overridable where a level reacts differently
    virtual void PrepareSlipOnGroundState(ActorBrain& brain, GameEntity* slipSource, State postSlipState);
    virtual void SlipOnGroundState(ActorBrain& brain);
    virtual void GoToDirtyMicrowaveState(ActorBrain& brain);
    virtual void RepairMicrowaveState(ActorBrain& brain);
    virtual void GoToPortraitSmearedState(ActorBrain& brain);
    virtual void RepairPortraitState(ActorBrain& brain);
    virtual void GoToStuffedToiletState(ActorBrain& brain);
    virtual void RepairToiletState(ActorBrain& brain);
    virtual void DiscoverTwistedAntennaState(ActorBrain& brain);
    virtual void RepairAntennaState(ActorBrain& brain);
    virtual void GetElectrocutedState(ActorBrain& brain);
    virtual void RepairElectroTrapState(ActorBrain& brain);
    // He walks to the spoiled object (or does a double take when he is beside it), opens the trick
    // frame, gets angry and shouts; then `repairState`. Without the spoiled object: `noRepairState`.
    virtual void RunDetectDestroyedObjectActions(ActorBrain& brain, GameEntity* destroyedEntity,
                                                 State repairState, State noRepairNecessaryState,
                                                 ShoutCategory shoutCategory);
    // At the broken object: the repair action (or a short take), the switch to the repaired twin and,
    // with `endTrickCam`, the end of the trick frame; then `stateWhenFinished`.
    virtual void RunRepairObjectActions(ActorBrain& brain, GameEntity* brokenEntity,
                                        GameEntity* repairedEntity, std::string_view actionName,
                                        State stateWhenFinished, bool endTrickCam, bool runAngerAction);

    bool IsTrickFrameOpen() const { return isTrickFrameOpen; }
    bool DidEnableTrickCam() const { return didEnableTrickCam; }

  protected:
    // The activation hook: makes the eight latches anew and starts the script.
    void OnEnabled() override;

    // --- latches a level's Run tests, in its own order; each answers whether it fired
    bool ReactToDirtyMicrowave();
    bool ReactToSmearedPortrait();
    bool ReactToStuffedToilet();
    bool ReactToTwistedAntenna();
    bool ReactToElectroTrap();
    // A slip latch (groundSoapEvent, groundBananaEvent or groundMarblesEvent): he slips on the thing
    // that the slip command itself named, then goes on with the current state.
    bool ReactToSlip(ActorBrain& brain, std::optional<TriggerEvent>& slipLatch);

    // --- helpers for the routine's states
    // Walks to the entity (true while he is on his way). When the player has swapped it for a twin, he
    // walks to the twin that stands in the world in its place, at the twin's own anchor.
    static bool MovingToObject(ActorBrain& brain, GameEntity* destEntity, Anchor* anchor = nullptr);
    LogicController* Logic() const;
    // Shows the entity's icon in his bubble (the missing-icon picture when it has none).
    void ShowBubble(ActorBrain& brain, const GameEntity* entity) const;
    // Opens a trick frame with the trick camera per the player's option, remembered for its end.
    ActionScript& AddTrickBegin(ActionScript& script, TrickCallbackFlag flags);
    // Closes the frame opened by AddTrickBegin, with the same camera decision.
    ActionScript& AddTrickEnd(ActionScript& script, TrickCallbackFlag flags = TrickCallbackFlag::None);
    // Closes at once a frame that a reaction opened and can no longer close itself (its object is gone):
    // the win check comes back on and the player is no longer held.
    void EndOpenTrickFrame(ActorBrain& brain);
    bool HasAction(const GameEntity* entity, std::string_view actionName) const {
        return Scripts::ActionOf(entity, actionName) != nullptr;
    }
    // The move type when his actor has it, else the stand-in (Run for the hurried walk to the toilet, Walk
    // for carrying something).
    static MoveType MoveTypeOr(ActorBrain& brain, MoveType wanted, MoveType standIn) {
        return brain.HasMoveType(wanted) ? wanted : standIn;
    }
    // Sets the state; the switches of the neighbour's scripts never write the state log.
    void GoTo(State state) { SetState(state, false); }

    // --- settings
    bool playSlipOnGroundJingle = false;
    LaughLevel slipOnGroundLaughLevel = LaughLevel::None;

    // --- the house objects and their spoiled twins (each fetched once; none when the level lacks it)
    Item* theMicrowave = nullptr;
    Item* theMicrowaveDirty = nullptr;
    Item* theMumPortrait = nullptr;
    Item* theMumPortraitSmeared = nullptr;
    Item* theAntenna = nullptr;
    Item* theAntennaTwisted = nullptr;
    Item* theToilet = nullptr;
    Item* theToiletStuffed = nullptr;
    Item* thePaperHolder = nullptr;
    Item* theElectroTrap = nullptr;
    Item* theOutlet = nullptr;

    // --- latches
    std::optional<TriggerEvent> groundSoapEvent;
    std::optional<TriggerEvent> groundBananaEvent;
    std::optional<TriggerEvent> groundMarblesEvent;
    std::optional<TriggerEvent> microwaveDirtyEvent;
    std::optional<TriggerEvent> portraitSmearedEvent;
    std::optional<TriggerEvent> toiletStuffedEvent;
    std::optional<TriggerEvent> antennaTwistedEvent;
    std::optional<TriggerEvent> electroTrapEvent;

    // --- continuations: the state each reaction returns to
    State postRepairMicroWaveState;
    State postRepairPortraitState;
    State postRepairToiletState;
    State postRepairAntennaState;
    State postRepairSlipOnGroundState;
    State postElectroTrapState;

    MoveDir slipDir = MoveDir::Down;
    Engine::Handle<GameEntity> slipReason;
    // What the last slip command that a latch took named; the slip is on it.
    Engine::Handle<GameEntity> slipCommandSubject;
    // The trick camera was switched on by the begin of the running reaction's frame.
    bool didEnableTrickCam = false;
    // A begin has run whose end has not yet run.
    bool isTrickFrameOpen = false;

  private:
    bool IsSlipLatch(const Command& command) const;
    void MakeLatches(bool onlyMissing);
};

}  // namespace Brakk::Game
