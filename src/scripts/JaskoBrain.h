#pragma once
// The player's script. It plays the level opening (in a house, the entry from the front porch, the start
// action, the swap of the front door for the level exit, the house tutorials), then keeps the player
// in one movement state: direct control under a game controller, or walking where the player taps. It
// carries out the player's commands and the triggers addressed to him, and turns "won" into the
// triumph and the end of the level.

#include "scripts/ScriptSupport.h"

#include "world/movement/MoveTypes.h"

namespace Brakk::Game {

class JaskoMovement;
class LevelExit;

class JaskoBrain : public Core::ExtendedSOOf<JaskoBrain, Logic::BrainScriptBase> {
  public:
    using ActorBrain = Logic::ActorBrain;
    using State = Logic::State;

    static constexpr std::string_view HallRoom = "anc";
    static constexpr std::string_view PorchRoom = "fro";
    static constexpr std::string_view DoorOut = "anc/fro";
    static constexpr std::string_view DoorIn = "fro/anc";

    template <class F>
    static void Reflect(F& f) {
        BrainScriptBase::Reflect(f);
        f.Field("forceDirectMove", &JaskoBrain::forceDirectMove);
    }

    JaskoBrain() = default;
    JaskoBrain(const JaskoBrain& other) : ExtendedSOOf(other), forceDirectMove(other.forceDirectMove) {}

    void Initialize() override;
    bool Run(ActorBrain& brain) override;
    void HandleCommand(ActorBrain& brain, const Logic::CommandPtr& command) override;
    Logic::HandleAbleTag MayHandleCommand(ActorBrain& brain, const Logic::Command& command) override;
    void InitState(ActorBrain& brain) override;

    void EnterFromFrontPorchState(ActorBrain& brain);
    void StartState(ActorBrain& brain);
    void StartGameLoopState(ActorBrain& brain);
    void ShowHouseTutorialsState(ActorBrain& brain);
    void DirectMoveState(ActorBrain& brain);
    void LogicMoveState(ActorBrain& brain);
    void TriumphState(ActorBrain& brain);
    void WinState(ActorBrain& brain);
    void InterruptDirectMoveState(ActorBrain& brain);

    // Holds the player still for that many ticks, then gives him back direct control.
    void InterruptDirectMove(int ticks);

    bool ForceDirectMove() const { return forceDirectMove; }
    void SetForceDirectMove(bool force) { forceDirectMove = force; }
    bool IsHouseLevel() const { return isHouseLevel; }
    const State& MoveState() const { return theMoveState; }

  protected:
    void OnEnabled() override { Initialize(); }

  private:
    Logic::LogicController* TheLogic() const;

    // Use the direct-control movement state even when no game controller drives the game.
    bool forceDirectMove = true;
    Logic::ActorBrain* theNeighborBrain = nullptr;
    Portal* theDoorOut = nullptr;
    Portal* theDoorIn = nullptr;
    LevelExit* theLevelExit = nullptr;
    int ticksPassed = 0;
    int interruptionTickDuration = 0;
    bool isHouseLevel = false;
    State theMoveState;
    JaskoMovement* jaskoMoveCtrl = nullptr;
};

}  // namespace Brakk::Game
