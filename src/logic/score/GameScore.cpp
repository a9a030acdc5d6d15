/*
 * Keeps the level's counters and tells listeners when one changes. Most setters store first and
 * then call Notify, so a listener reads the new value from the score it is handed. Sub-scores are
 * not stored but worked out from the counters on request.
 */
#include "logic/score/GameScore.h"

#include "engine/base/Math.h"

#include <algorithm>

namespace Brakk::Game {

void GameScore::Reset() {
    // A pause of the notifications survives the reset.
    mCoinCount = mMaxCoins = mMinCoins = mTricksDoneCount = mBonusCount = mMaxTricks = 0;
    mLivesCount = LifesMax;
    mRageLevel = mHighScore = mGameTimeTicks = 0;
    mRespawnTime = 0;
}

void GameScore::Notify() {
    if (!mPauseNotifications) OnScoreChanged.Raise(this);
}

void GameScore::SetCoinCount(int coins) {
    // The maximum must be set first: after Reset it is 0, so setting 5 coins would store 0.
    mCoinCount = std::min(coins, mMaxCoins);
    Notify();
}
void GameScore::IncreaseCoinCount(int count) {
    mCoinCount += count;
    Notify();
}
void GameScore::SetMaxCoins(int coins) {
    mMaxCoins = coins;
    Notify();
}
void GameScore::SetMinCoins(int coins) {
    mMinCoins = coins;
    Notify();
}
void GameScore::SetTricksDoneCount(int count) {
    mTricksDoneCount = count;
    Notify();
}
void GameScore::SetMaxTricks(int count) {
    mMaxTricks = count;
    Notify();
}
void GameScore::IncreaseBonusCount() {
    ++mBonusCount;
    Notify();
}
void GameScore::SetLivesCount(int lives) {
    mLivesCount = lives;
    Notify();
}
void GameScore::SetRageLevel(int rage) {
    mRageLevel = rage;
    Notify();
}

void GameScore::DecreaseRageLevel(int delta) {
    // The decay is applied twice per call; levels are tuned to it.
    int rage = mRageLevel - 2 * delta;
    mRageLevel = rage <= 0 ? 0 : rage;
}

// Changes made during the pause are not replayed; `notify` raises one event for them together.
void GameScore::UnPauseNotifications(bool notify) {
    mPauseNotifications = false;
    if (notify) Notify();
}

int GameScore::TimeScore(float tickLength) const {
    // The clamp also keeps zero ticks from dividing by zero. The score runs from 500000 / 10 =
    // 50000 down to 500000 / 900, rounded to 556.
    float seconds = std::clamp(GameTimeSeconds(tickLength), MinTimeSeconds, MaxTimeSeconds);
    return Engine::RoundToInt(static_cast<float>(MaxTimeScore) / seconds);
}

int GameScore::TotalScore(float tickLength) const {
    return (mCoinCount + mLivesCount + mBonusCount) * 1000 + TimeScore(tickLength) + PerfectScore();
}

}  // namespace Brakk::Game
