#pragma once
// The jobs with which an actor acts in place: ActionJob plays entity actions over logic ticks with their
// animations, text, progress, translations, tricks and behaviours, and is where every trick of the game is
// counted and scored; PlayAnimJob plays an animation a number of times or for a while; ProgressJob fills a
// progress bar over a number of ticks; LookAtObjectJob makes an actor look at an entity and say what it is.

#include "logic/brains/ActorJob.h"

#include "localization/LocalizedKeys.h"

#include "engine/base/Math.h"
#include "engine/scene/Handle.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Brakk::Game {
class Anchor;
class EntityAnimation;
class GameEntity;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class EntityAction;
using TextCategory = Localization::GenericNames::TextCategory;

class ActionJob : public JobBase {
  public:
    enum class State : int { Init = 0, Wait = 1, Finish = 2 };

    struct ActionPair {
        Engine::Handle<GameEntity> target;
        // Looked up again for the running actor by its name.
        EntityAction* action = nullptr;
        EntityAnimation* actorOldAnim = nullptr;
        EntityAnimation* targetOldAnim = nullptr;
        Engine::Vec3 actorStartPosition{0, 0, 0};
        Engine::Vec3 targetStartPosition{0, 0, 0};
        // Tricks that have counted in this job.
        std::vector<const void*> countedTricks;
    };

    ActionJob(bool showProgress, bool allowStop);
    // None, with an error, when the target or its action is missing.
    static std::shared_ptr<ActionJob> Create(GameEntity* target, std::string_view actionName,
                                             bool showProgress, bool allowStop);
    static std::shared_ptr<ActionJob> CreateFromAction(GameEntity* target, EntityAction* action,
                                                       bool showProgress, bool allowStop);
    static std::shared_ptr<ActionJob> Create(GameEntity* target1, std::string_view actionName1,
                                             GameEntity* target2, std::string_view actionName2,
                                             bool showProgress, bool allowStop);
    static std::shared_ptr<ActionJob> CreateWithText(GameEntity* target, std::string_view actionName,
                                                     std::string text, TextCategory category,
                                                     bool showProgress, bool allowStop);
    void AddActionPair(GameEntity* target, EntityAction* action);
    void SetActionText(std::string textName, TextCategory category);
    void SetAnimationStartFrame(int frame) { mAnimStartFrame = frame; }

    std::string_view Name() const override { return "ActionJob"; }
    bool Run(ActorBrain& brain) override;
    JobPtr Stop(ActorBrain& brain) override;
    std::string GetStateInfo(ActorBrain& brain) const override;

    State GetState() const { return mState; }
    int TotalTicks() const { return mTotalTicks; }
    int TicksPassed() const { return mTicksPassed; }

  private:
    EntityAction* ActionFor(ActorBrain& brain, ActionPair& pair) const;
    void DoTricks(ActorBrain& brain, ActionPair& pair, EntityAction& action, bool finishing);
    void DoTranslations(ActorBrain& brain, ActionPair& pair, EntityAction& action);
    bool WaitProgress(ActorBrain& brain);
    void ShowActionText(ActorBrain& brain, bool show);

    std::string mActionTextName;
    TextCategory mActionTextCategory = TextCategory::String;
    Engine::Handle<GameEntity> mProgressDisplayParent;
    int mAnimStartFrame = 0;
    int mTotalTicks = 0;
    int mTicksPassed = 0;
    float mStartTime = 0;
    float mEndTime = 0;
    bool mShowProgress;
    // The wait ran its course (its time passed, or its progress reached the end), rather than being cut
    // short by a closed or failed mini game.
    bool mRanToEnd = false;
    State mState = State::Init;
    std::vector<ActionPair> mActionPairs;
};

class PlayAnimJob : public JobBase {
  public:
    PlayAnimJob(GameEntity* target, std::string animName, int loopCount, float playDuration,
                bool restorePrevAnim, bool allowStop);
    static std::shared_ptr<PlayAnimJob> Create(GameEntity* target, std::string animName, bool restorePrevAnim,
                                               bool allowStop) {
        return std::make_shared<PlayAnimJob>(target, std::move(animName), 1, -1, restorePrevAnim, allowStop);
    }
    static std::shared_ptr<PlayAnimJob> Create(GameEntity* target, std::string animName, int loopCount,
                                               bool restorePrevAnim, bool allowStop) {
        return std::make_shared<PlayAnimJob>(target, std::move(animName), loopCount, -1, restorePrevAnim,
                                             allowStop);
    }
    static std::shared_ptr<PlayAnimJob> CreateForDuration(GameEntity* target, std::string animName,
                                                          float playDuration, bool restorePrevAnim,
                                                          bool allowStop) {
        return std::make_shared<PlayAnimJob>(target, std::move(animName), 1, playDuration, restorePrevAnim,
                                             allowStop);
    }
    std::string_view Name() const override { return "PlayAnimJob"; }
    bool Run(ActorBrain& brain) override;

  private:
    void HandleLoopFinished();
    float SecondsSinceStart() const;

    int mLoopCount;
    float mPlayDuration;
    std::chrono::steady_clock::time_point mStartTime;
    Engine::Handle<GameEntity> mTargetEntity;
    EntityAnimation* mAnimToPlay = nullptr;
    EntityAnimation* mPrevAnim = nullptr;
    float mPrevAnimTime = 0;
    bool mAutoRestore;
    bool mHasAnimStarted = false;
    int mCurrentLoop = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

class ProgressJob : public JobBase {
  public:
    ProgressJob(GameEntity* target, int ticksDuration, bool updateHud, bool allowStop,
                std::string hudHeadAnimName);
    static std::shared_ptr<ProgressJob> Create(GameEntity* target, int ticksDuration, bool updateHud,
                                               bool allowStop, std::string hudHeadAnimName) {
        return std::make_shared<ProgressJob>(target, ticksDuration, updateHud, allowStop,
                                             std::move(hudHeadAnimName));
    }
    std::string_view Name() const override { return "ProgressJob"; }
    bool Run(ActorBrain& brain) override;
    JobPtr Stop(ActorBrain& brain) override;

  private:
    int mTicksDuration;
    int mTicksPassed = 0;
    bool mUpdateHudHead;
    Engine::Handle<GameEntity> mTargetEntity;
    std::string mHudHeadAnimName;
    bool mFirstRunDone = false;
    Engine::Handle<Anchor> mProgressAnchor;
};

class LookAtObjectJob : public JobBase {
  public:
    explicit LookAtObjectJob(GameEntity* target);
    static std::shared_ptr<LookAtObjectJob> Create(GameEntity* target) {
        return std::make_shared<LookAtObjectJob>(target);
    }
    std::string_view Name() const override { return "LookAtObjectJob"; }
    bool Run(ActorBrain& brain) override;

  private:
    Engine::Handle<GameEntity> mTargetEntity;
    bool mIsWaiting = false;
};

}  // namespace Brakk::Game::Logic
