#pragma once
// How the HUD follows the level in play: from the level logic's announcement that a level is set up
// until it is unloaded, the inventory bar shows the player's inventory, the coins, lives, bonus and rage
// follow the level's score on every change, the rage bonus panel comes up for a while after a bonus, and
// the game-time label is refreshed every second of game time.

#include "logic/controller/LogicController.h"

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

#include <string>

namespace Brakk::Game {
class GameScore;
class LevelRoot;
}  // namespace Brakk::Game

namespace Brakk::Game::UI {

class GameUI;
class PanelHandlerBase;

class HudLevelFollower {
  public:
    explicit HudLevelFollower(GameUI& ui) : mUi(ui) {}
    HudLevelFollower(const HudLevelFollower&) = delete;
    HudLevelFollower& operator=(const HudLevelFollower&) = delete;

    // Subscribes to the level logic's announcements once (or only unsubscribes).
    void Subscribe(bool subscribe);
    void HandleLevelWasInitialized(LevelRoot* level);
    void HandleLevelWasUnloaded(LevelRoot* level);
    void SetHUDScoreValues(const GameScore& score);
    void HandleGameScoreChanged(GameScore* score);

    // The game-time label's opening monospace tag, built at start.
    void BuildGameTimeTag();
    const std::string& GameTimeTag() const { return mMonoSpaceTag; }
    // The label's text for a playing time: the tag, the time, the closing tag.
    std::string GameTimeText(const std::string& time) const;
    void StopGameTime();
    bool IsGameTimeRunning() const { return mGameTime.IsRunning(); }

  private:
    Engine::Routine GameTimeRefresh(float delay);
    Engine::Routine HidePanelAfter(PanelHandlerBase* panel, float delay);

    GameUI& mUi;
    // The score followed is the level logic's, from initialisation to unload; it goes with the logic.
    GameScore* FollowedScore() const;
    Engine::Handle<Logic::LogicController> mScoreOwner;
    Engine::RoutineHandle mGameTime;
    Engine::RoutineHandle mHidePanel;
    std::string mMonoSpaceTag = "<mspace=32>";
};

}  // namespace Brakk::Game::UI
