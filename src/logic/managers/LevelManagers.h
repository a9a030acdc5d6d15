#pragma once
// The small per-level managers of the level-logic controller: the trick manager, which counts the
// different tricks played; the noise manager, by which the player's noise wakes a sleeping enemy; and the
// tutorial manager, which names each tutorial's text keys and holds its English fall-back text.

#include "world/entities/EntityFlags.h"

#include "engine/scene/Handle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game {
class Actor;
class LevelRoom;
class LevelTrick;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class TrickManager {
  public:
    static constexpr int PerTrickPlayCountMax = 3;

    explicit TrickManager(std::vector<std::shared_ptr<LevelTrick>> tricks);
    // Drops empty entries and sets every trick unplayed.
    void Reset();
    int TrickCount() const { return static_cast<int>(mTrickAssets.size()); }
    int TricksDoneCount() const { return mNumberOfTricksDone; }
    int TotalCoinCount() const;
    LevelTrick* GetTrickByName(std::string_view trickName) const;
    void IncreaseTrickCount(LevelTrick& trick);

  private:
    int mNumberOfTricksDone = 0;
    std::vector<std::shared_ptr<LevelTrick>> mTrickAssets;
};

class NoiseManager {
  public:
    NoiseManager(int threshold, int decrementPerTick)
        : mTriggerThreshold(threshold), mDecrementPerTick(decrementPerTick) {}
    int CurrentNoiseLevel() const { return mCurrentNoiseLevel; }
    int TriggerThreshold() const { return mTriggerThreshold; }
    int DecrementPerTick() const { return mDecrementPerTick; }
    void SetPlayer(Actor* player);
    void SetEnemies(const std::vector<Actor*>& enemies);
    // Counts only once the player was found in a room; the next run clamps it.
    void AddNoise(int value);
    // Once per logic tick.
    void Run();

  private:
    void ResetNoise(Actor* player);

    int mTriggerThreshold;
    int mDecrementPerTick;
    int mCurrentNoiseLevel = 0;
    Engine::Handle<LevelRoom> mCurrentRoom;
    Engine::Handle<Actor> mPlayer;
    std::vector<Engine::Handle<Actor>> mEnemies;
    bool mHasEnemyList = false;
};

class TutorialManager {
  public:
    static int AvailableTutorialCount();
    static std::string_view Name(TutorialID id);
    // "TUTORIAL|<Id>|Descr", or "...|ALT" for the alternative version when the language has it.
    static std::string GetLocalizedKey(TutorialID id, bool getAltKey);
    static std::string GetLocalizedKeyTitle(TutorialID id, bool getAltKey);
    static std::string_view GetFallbackText(TutorialID id);
    static bool IsBlocking(TutorialID) { return true; }
    static std::string GetLocalizedTutorialText(TutorialID id, bool altVersion);
};

}  // namespace Brakk::Game::Logic
