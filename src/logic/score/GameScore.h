#pragma once
// The running score of a level: coins, tricks done, bonuses, lives, the neighbour's rage and the game time,
// with the sub-scores and the total shown at the level's end. One lives as long as the level-logic
// controller and is reset for every level.

#include "engine/scene/Event.h"

namespace Brakk::Game {

class GameScore {
  public:
    static constexpr int LifesMax = 3;
    static constexpr int RageBonusThreshold = 100000;
    static constexpr int PerBonusAchievedScore = 1000;
    static constexpr int PerfectAchievedScore = 5000;
    static constexpr int PerCoinScore = 1000;
    static constexpr int MaxTimeScore = 500000;
    static constexpr int PerLifeScore = 1000;
    static constexpr float MinTimeSeconds = 10.0f;
    static constexpr float MaxTimeSeconds = 900.0f;

    // After every notifying change unless notifications are paused.
    Engine::Event<GameScore*> OnScoreChanged;

    GameScore() { Reset(); }
    // Every counter 0, three lives; raises nothing.
    void Reset();

    int CoinCount() const { return mCoinCount; }
    // Stores at most MaxCoins.
    void SetCoinCount(int coins);
    // Adds without limit.
    void IncreaseCoinCount(int count);
    int MaxCoins() const { return mMaxCoins; }
    void SetMaxCoins(int coins);
    int MinCoins() const { return mMinCoins; }
    void SetMinCoins(int coins);
    int TricksDoneCount() const { return mTricksDoneCount; }
    void SetTricksDoneCount(int count);
    int MaxTricks() const { return mMaxTricks; }
    void SetMaxTricks(int count);
    int BonusCount() const { return mBonusCount; }
    void IncreaseBonusCount();
    int LivesCount() const { return mLivesCount; }
    void SetLivesCount(int lives);
    int RageLevel() const { return mRageLevel; }
    void SetRageLevel(int rage);
    // Removes `delta` twice, down to 0; does not notify.
    void DecreaseRageLevel(int delta);
    int GameTimeTicks() const { return mGameTimeTicks; }
    void SetGameTimeTicks(int ticks) { mGameTimeTicks = ticks; }

    void PauseNotifications() { mPauseNotifications = true; }
    void UnPauseNotifications(bool notify);

    int CoinsMissingCount() const { return mMinCoins - mCoinCount; }
    bool HasAchievedMinCoins() const { return CoinsMissingCount() <= 0; }
    bool HasAchievedBonus() const { return mBonusCount > 0; }
    bool HasAchievedPerfect() const { return mCoinCount == mMaxCoins; }
    // 1.0 is the bonus threshold.
    float RageLevelNormalized() const { return static_cast<float>(mRageLevel) / RageBonusThreshold; }
    // Seconds at `tickLength` seconds a tick.
    float GameTimeSeconds(float tickLength) const { return tickLength * static_cast<float>(mGameTimeTicks); }
    int CoinScore() const { return mCoinCount * PerCoinScore; }
    int LivesScore() const { return mLivesCount * PerLifeScore; }
    int BonusScore() const { return mBonusCount * PerBonusAchievedScore; }
    int PerfectScore() const { return HasAchievedPerfect() ? PerfectAchievedScore : 0; }
    int TimeScore(float tickLength) const;
    int TotalScore(float tickLength) const;

  private:
    void Notify();

    int mCoinCount = 0;
    int mMaxCoins = 0;
    int mMinCoins = 0;
    int mTricksDoneCount = 0;
    int mBonusCount = 0;
    int mMaxTricks = 0;
    int mLivesCount = LifesMax;
    int mRageLevel = 0;
    int mHighScore = 0;
    int mGameTimeTicks = 0;
    float mRespawnTime = 0;
    bool mPauseNotifications = false;
};

}  // namespace Brakk::Game
