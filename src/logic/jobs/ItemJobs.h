#pragma once
// The jobs with which an actor deals with items once he stands at them: a combination carried out through
// an action and perhaps a mini game (CombineJob), taking from or giving into a container (TakeJob),
// opening a container and taking its content (ShowContainerJob), and hiding in a hideout with its mini
// game and the noisy fall when that fails (HideJob).

#include "logic/brains/ActorJob.h"

#include "engine/base/Math.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>

namespace Brakk::Game {
class Combination;
class GameEntity;
class InventoryItem;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class CombineJob : public JobBase {
  public:
    CombineJob(std::shared_ptr<Combination> combination, Engine::Vec3 offset);
    static std::shared_ptr<CombineJob> Create(std::shared_ptr<Combination> combination, Engine::Vec3 offset) {
        return std::make_shared<CombineJob>(std::move(combination), offset);
    }
    std::string_view Name() const override { return "CombineJob"; }
    bool Run(ActorBrain& brain) override;
    JobPtr Stop(ActorBrain& brain) override;
    std::string GetStateInfo(ActorBrain& brain) const override;

  private:
    void RunActionJob(ActorBrain& brain, GameEntity* target, const std::string& actionName);
    bool LockTarget(GameEntity* target);
    void Unlock();

    std::shared_ptr<Combination> mCombination;
    Engine::Vec3 mResultOffset;
    Engine::Handle<GameEntity> mLockedEntity;
    Engine::Handle<GameEntity> mActionTarget;
    bool mHasActionBeenRun = false;
    bool mIsFinished = false;
    bool mHasMiniGame = false;
};

class TakeJob : public JobBase {
  public:
    enum class State : int { Init = 0, Search = 1, Take = 2, Close = 3, Finish = 4 };

    // `count` items leave the container for each taken (0: an endless supply; negative: give one into it).
    TakeJob(GameEntity* container, InventoryItem* item, int count, bool allowStop);
    static std::shared_ptr<TakeJob> Create(GameEntity* container, InventoryItem* item, int count,
                                           bool allowStop) {
        return std::make_shared<TakeJob>(container, item, count, allowStop);
    }
    std::string_view Name() const override { return "TakeJob"; }
    bool Run(ActorBrain& brain) override;
    JobPtr Stop(ActorBrain& brain) override;

  private:
    bool ContainsItemToTake() const;
    bool TakeItem(ActorBrain& brain);
    bool TakeAllItems(ActorBrain& brain);
    void SayAlreadyInInventory(ActorBrain& brain);

    Engine::Handle<GameEntity> mContainer;
    InventoryItem* mItemToTake;
    int mCountToTake;
    bool mIsLocked = false;
    State mState = State::Init;
};

class ShowContainerJob : public JobBase {
  public:
    explicit ShowContainerJob(GameEntity* container);
    static std::shared_ptr<ShowContainerJob> Create(GameEntity* container) {
        return std::make_shared<ShowContainerJob>(container);
    }
    std::string_view Name() const override { return "ShowContainerJob"; }
    bool Run(ActorBrain& brain) override;
    JobPtr Stop(ActorBrain& brain) override;
    std::string GetStateInfo(ActorBrain& brain) const override;

  private:
    Engine::Handle<GameEntity> mContainer;
    bool mIsStarted = false;
    bool mIsOpened = false;
};

class HideJob : public JobBase {
  public:
    explicit HideJob(GameEntity* target);
    static std::shared_ptr<HideJob> Create(GameEntity* target) { return std::make_shared<HideJob>(target); }
    std::string_view Name() const override { return "HideJob"; }
    bool Run(ActorBrain& brain) override;
    JobPtr Stop(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mTarget;
    bool mIsFinished = false;
    bool mHasHidingFailed = false;
    bool mEnterPushed = false;
};

}  // namespace Brakk::Game::Logic
