#pragma once
// The jobs of the chase: the catcher's side of a capture (FightJob: walk up, wait for the victim's fear,
// beat him up, pause), the caught player's side (DieJob: camera and jingle, fear, flying away, the respawn
// with one life less) and the enemy's search from room to room in hunter mode (HunterJob).

#include "logic/brains/ActorJob.h"

#include "world/movement/MoveTypes.h"

#include "engine/scene/Handle.h"

#include <memory>
#include <string>

namespace Brakk::Game {
class Actor;
class GameEntity;
class ITriggerSubject;
class LevelRoom;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class FightJob : public JobBase {
  public:
    enum class State : int { Init = 0, Move = 1, Fight = 2, Finish = 3 };
    static constexpr float FightDistance = 0.2f;
    static constexpr float RunDistance = 3.0f;
    static constexpr int LegacyPreFightDelay = 4;

    explicit FightJob(ActorBrain* victim);
    static std::shared_ptr<FightJob> Create(ActorBrain* victim) { return std::make_shared<FightJob>(victim); }
    std::string_view Name() const override { return "FightJob"; }
    bool Run(ActorBrain& brain) override;
    State GetState() const { return mState; }

  private:
    void End(ActorBrain& brain);
    void MoveToVictim(ActorBrain& brain);

    State mState = State::Init;
    Engine::Handle<ActorBrain> mVictim;
    MoveType mOldMoveType = MoveType::Walk;
};

class DieJob : public JobBase {
  public:
    enum class State : int { Init = 0, Move = 1, Fear = 2, Fight = 3, Respawn = 4, Finish = 5 };
    static constexpr float FlyDistance = 18.0f;

    explicit DieJob(ActorBrain* attacker);
    static std::shared_ptr<DieJob> Create(ActorBrain* attacker) { return std::make_shared<DieJob>(attacker); }
    std::string_view Name() const override { return "DieJob"; }
    bool Run(ActorBrain& brain) override;
    State GetState() const { return mState; }

    // The room to come back in: the best scoring room that is not blocked; when none scores above 0, the
    // first unblocked room with a walk line.
    static LevelRoom* FindBestRespawnRoom();

  private:
    void MoveToAttacker(ActorBrain& brain);

    State mState = State::Init;
    Engine::Handle<ActorBrain> mAttacker;
    Engine::Handle<LevelRoom> mRoomToRespawn;
    bool mFightSeen = false;
    bool mFearSeen = false;
    // What the beating plays on him when it is not one of the usual fly-away names.
    std::string mFlightAnim;
};

class HunterJob : public JobBase {
  public:
    HunterJob(LevelRoom* firstRoom, float duration, ITriggerSubject* cause);
    static std::shared_ptr<HunterJob> Create(LevelRoom* firstRoom, float duration, ITriggerSubject* cause) {
        return std::make_shared<HunterJob>(firstRoom, duration, cause);
    }
    std::string_view Name() const override { return "HunterJob"; }
    bool Run(ActorBrain& brain) override;
    JobPtr Stop(ActorBrain& brain) override;

  private:
    bool mIsFirstRun = true;
    float mDuration;
    Engine::Handle<GameEntity> mCausingEntity;
    Engine::Handle<LevelRoom> mNextRoom;
    Engine::Handle<LevelRoom> mLastRoom;
    MoveType mOldMoveType = MoveType::Walk;
    Engine::Handle<Actor> mPlayerActor;
};

}  // namespace Brakk::Game::Logic
