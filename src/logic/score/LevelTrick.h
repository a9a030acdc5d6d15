#pragma once
// A scored trick: an authored data asset with its coins, its rage value, the second of its action at
// which it counts, its laugh level and jingle, and how often it was played in the running level (run-time
// state on the shared asset, reset by the trick manager for each level). A dummy trick is never counted.

#include "core/ExtendedSO.h"

#include "engine/scene/Registry.h"

#include <array>
#include <string>
#include <string_view>

namespace Brakk::Game {

enum class LaughLevel : int { None = 0, Small, Medium, Big, VeryBig };

class LevelTrick : public Core::ExtendedSOOf<LevelTrick> {
  public:
    static constexpr std::string_view UnnamedTrickName = "<UnnamedTrick>";

    template <class F>
    static void Reflect(F& f) {
        f.Field("trickName", &LevelTrick::mTrickName);
        f.Field("coinCount", &LevelTrick::mCoinCount);
        f.Field("rageValue", &LevelTrick::mRageValue);
        f.Field("laughLevel", &LevelTrick::mLaughLevel);
        f.Field("playJingle", &LevelTrick::mPlayJingle);
        f.Field("startTime", &LevelTrick::mStartTime);
    }

    // For authoring tools: laugh level Medium, start 0.5 s, no jingle, never played.
    virtual LevelTrick& Initialize(std::string name, int coins, int rage);
    virtual bool IsDummy() const { return false; }
    virtual const std::string& TrickName() const { return mTrickName; }
    virtual int CoinCount() const { return mCoinCount; }
    virtual int RageValue() const { return mRageValue; }
    // Seconds into the action at which the trick counts.
    virtual float StartTime() const { return mStartTime; }
    virtual void SetStartTime(float seconds) { mStartTime = seconds; }
    virtual Game::LaughLevel GetLaughLevel() const { return mLaughLevel; }
    virtual void SetLaughLevel(Game::LaughLevel level) { mLaughLevel = level; }
    virtual bool PlayJingle() const { return mPlayJingle; }
    virtual void SetPlayJingle(bool play) { mPlayJingle = play; }
    virtual int TimesPlayed() const { return mTimesPlayed; }
    virtual void SetTimesPlayed(int times) { mTimesPlayed = times; }

  protected:
    std::string mTrickName{UnnamedTrickName};
    int mCoinCount = 1;
    int mRageValue = 1000;
    Game::LaughLevel mLaughLevel = Game::LaughLevel::None;
    bool mPlayJingle = false;
    float mStartTime = 0;
    int mTimesPlayed = 0;
};

class DummyTrick : public Core::ExtendedSOOf<DummyTrick, LevelTrick> {
  public:
    template <class F>
    static void Reflect(F& f) {
        LevelTrick::Reflect(f);
    }
    bool IsDummy() const override { return true; }
    using LevelTrick::Initialize;
    // No coins, no rage, no laughter, with the jingle, counted at the start.
    DummyTrick& Initialize(std::string name);
};

}  // namespace Brakk::Game

namespace Brakk::Engine {
template <>
struct EnumNames<Game::LaughLevel> {
    static constexpr bool kDefined = true;
    static auto Get() {
        return std::to_array<std::pair<std::string_view, Game::LaughLevel>>(
            {{"None", Game::LaughLevel::None},
             {"Small", Game::LaughLevel::Small},
             {"Medium", Game::LaughLevel::Medium},
             {"Big", Game::LaughLevel::Big},
             {"VeryBig", Game::LaughLevel::VeryBig}});
    }
};
}  // namespace Brakk::Engine
