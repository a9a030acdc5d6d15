/*
 * Fills trick assets with starting values and returns the object itself, so that calls can be
 * chained.
 */
#include "logic/score/LevelTrick.h"

namespace Brakk::Game {

LevelTrick& LevelTrick::Initialize(std::string name, int coins, int rage) {
    mTrickName = std::move(name);
    mCoinCount = coins;
    mRageValue = rage;
    mLaughLevel = Game::LaughLevel::Medium;
    mStartTime = 0.5f;
    mPlayJingle = false;
    mTimesPlayed = 0;
    return *this;
}

// Leaves the play count as it is, unlike the three-argument version.
DummyTrick& DummyTrick::Initialize(std::string name) {
    mTrickName = std::move(name);
    mCoinCount = 0;
    mRageValue = 0;
    mLaughLevel = Game::LaughLevel::None;
    mPlayJingle = true;
    mStartTime = 0;
    return *this;
}

}  // namespace Brakk::Game
