#pragma once
// Win, loss, lives, the level's end and hunter mode, for the level-logic controller: the win check at the
// end of every tick, the exit unlocked at the minimum of coins, the level's end with its score and jingle,
// the lost life and respawn, the timed chase during which the neighbour hunts the player, and the choice
// of showing a tutorial. Part of the level-logic controller.

#include "world/entities/EntityFlags.h"

#include "engine/scene/Routine.h"

#include <set>

namespace Brakk::Game::Logic {

class LogicController;

class LevelRules {
  public:
    explicit LevelRules(LogicController& logic) : mLogic(logic) {}

    void CheckGameWon(bool endIfMinimumCoins, bool forceCheck);
    void EndGame(bool hasWon);
    void TerminateGame();
    void DecreaseLifesCounter();
    void StartHunterMode(float duration);
    void StopHunterMode();
    bool TriggerTutorial(TutorialID id, bool setCompleted);
    bool IsGameEnded() const { return mIsGameEnded; }
    void ResetForLevel() {
        mIsGameEnded = false;
        mShownThisLevel.clear();
    }

  private:
    Engine::Routine HunterCountdown(float duration);

    LogicController& mLogic;
    Engine::RoutineHandle mCountdown;
    bool mIsGameEnded = false;
    std::set<TutorialID> mShownThisLevel;
};

}  // namespace Brakk::Game::Logic
