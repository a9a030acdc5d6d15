/*
 * Runs an actor's jobs in small steps: the brain's job is advanced by repeated calls to Run, which
 * signals the end and returns true once the work is done. ActionJob goes through Init, Wait and
 * Finish, playing animations, moving entities, counting tricks and firing triggers along the way.
 * PlayAnimJob waits for loops or a duration, ProgressJob counts calls, and LookAtObjectJob hands
 * its work to an ActionJob. Targets are held as handles and looked up again on later calls, since
 * an entity may vanish while a job is waiting.
 */
#include "logic/jobs/ActionJobs.h"

#include "logic/actions/EntityAction.h"
#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/managers/LevelManagers.h"
#include "logic/score/LevelData.h"
#include "logic/triggers/Triggers.h"

#include "world/anim/EntityAnimation.h"
#include "world/entities/Anchor.h"
#include "world/entities/GameEntity.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cctype>

namespace Brakk::Game::Logic {

namespace {
// Engine time, used for the end of actions without progress; PlayAnimJob measures with the steady
// clock instead.
float Now(ActorBrain& brain) {
    return brain.GetEngine().GetTime().Now();
}
}  // namespace

// --- ActionJob

ActionJob::ActionJob(bool showProgress, bool allowStop) : JobBase(allowStop), mShowProgress(showProgress) {}

// The strict factory: a missing target or an unknown action gives an error and null, so callers
// must check the result.
std::shared_ptr<ActionJob> ActionJob::Create(GameEntity* target, std::string_view actionName,
                                             bool showProgress, bool allowStop) {
    if (!target) {
        Engine::Log::Error("ActionJob.Create(): targetEntity is null...");
        return nullptr;
    }
    EntityAction* action = EntityActionHandler::ActionOf(target, actionName);
    if (!action) {
        Engine::Log::Error("ActionJob.Create(): action '{0}' not found on target '{1}'", actionName,
                           target->WorldObjectName());
        return nullptr;
    }
    return CreateFromAction(target, action, showProgress, allowStop);
}

std::shared_ptr<ActionJob> ActionJob::CreateFromAction(GameEntity* target, EntityAction* action,
                                                       bool showProgress, bool allowStop) {
    auto job = std::make_shared<ActionJob>(showProgress, allowStop);
    job->AddActionPair(target, action);
    return job;
}

// Puts two actions into one job, which runs them side by side and finishes them together. A pair
// whose action is not found is dropped by AddActionPair without a message, so the job comes back
// non-null even if it holds one pair or none.
std::shared_ptr<ActionJob> ActionJob::Create(GameEntity* target1, std::string_view actionName1,
                                             GameEntity* target2, std::string_view actionName2,
                                             bool showProgress, bool allowStop) {
    auto job = std::make_shared<ActionJob>(showProgress, allowStop);
    job->AddActionPair(target1, EntityActionHandler::ActionOf(target1, actionName1));
    job->AddActionPair(target2, EntityActionHandler::ActionOf(target2, actionName2));
    return job;
}

std::shared_ptr<ActionJob> ActionJob::CreateWithText(GameEntity* target, std::string_view actionName,
                                                     std::string text, TextCategory category,
                                                     bool showProgress, bool allowStop) {
    auto job = std::make_shared<ActionJob>(showProgress, allowStop);
    job->AddActionPair(target, EntityActionHandler::ActionOf(target, actionName));
    job->SetActionText(std::move(text), category);
    return job;
}

// The target is kept as a handle, but the action as a plain pointer, so the action has to outlive
// the job.
void ActionJob::AddActionPair(GameEntity* target, EntityAction* action) {
    if (!target || !action) return;
    ActionPair pair;
    pair.target = target->GetHandle<GameEntity>();
    pair.action = action;
    mActionPairs.push_back(std::move(pair));
}

void ActionJob::SetActionText(std::string textName, TextCategory category) {
    mActionTextName = std::move(textName);
    mActionTextCategory = category;
}

// Looks the action up again by name for the brain that runs the job; the stored pointer serves
// only to supply the name. Null means that the target is gone or that it offers this actor no such
// action.
EntityAction* ActionJob::ActionFor(ActorBrain& brain, ActionPair& pair) const {
    GameEntity* target = pair.target.Get();
    if (!target || !pair.action) return nullptr;
    return EntityActionHandler::ActionFor(target, pair.action->Name(), &brain);
}

// Builds a line for display: after 3 of 10 ticks with the actions use and lookat, it ends in
// "(3/10), Actions: USE,LOOKAT".
std::string ActionJob::GetStateInfo(ActorBrain&) const {
    std::string names;
    for (auto& pair : mActionPairs) {
        if (!pair.action) continue;
        if (!names.empty()) names += ",";
        std::string upper = pair.action->Name();
        // The lambda takes unsigned char because toupper is undefined for negative values, which a
        // plain char may hold.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        names += upper;
    }
    return fmt::format("{0} ({1}/{2}), Actions: {3}", Name(), mTicksPassed, mTotalTicks, names);
}

// Works in two halves: the loop does the work of the current state for each pair, then the second
// switch moves the state on once. A pair without a target or action is logged and skipped, and the
// others carry on.
bool ActionJob::Run(ActorBrain& brain) {
    LogicController* logic = LogicController::Instance();
    GameEntity* actor = brain.Entity();
    IMiniGame* miniGame = logic ? logic->CurrentMiniGame() : nullptr;
    // A closed mini game sends the job to Finish within this same call. mRanToEnd is not set here,
    // so DoTricks can tell this from an action that ran its course.
    if (miniGame && miniGame->IsClosed()) mState = State::Finish;

    // Collects the longest duration among the pairs, in ticks; it starts at 0, so the total is
    // never negative.
    int candidate = 0;
    for (auto& pair : mActionPairs) {
        GameEntity* target = pair.target.Get();
        if (!target) {
            Engine::Log::Error("ActionJob: ActionPair is null or has no TargetEntity set ...");
            continue;
        }
        EntityAction* action = ActionFor(brain, pair);
        if (!action) {
            Engine::Log::Error("ActionJob: no Action '{0}' for actor '{1}' found on targetEntity '{2}'",
                               pair.action ? pair.action->Name() : std::string{},
                               actor ? actor->WorldObjectName() : std::string{}, target->WorldObjectName());
            continue;
        }
        // The target owns the progress display, unless the actor's animation is something other
        // than "inv" and the action names a brain; then that brain's entity does.
        GameEntity* owner = target;
        if (action->ActorAnim() && !Engine::NameEquals(action->ActorAnim()->Name(), "inv")) {
            if (ActorBrain* actorBrain = action->GetActorBrain()) owner = actorBrain->Entity();
        }
        switch (mState) {
            case State::Init: {
                mProgressDisplayParent =
                    owner ? owner->GetHandle<GameEntity>() : Engine::Handle<GameEntity>{};
                pair.targetStartPosition = target->Position();
                if (actor) pair.actorStartPosition = actor->Position();
                float seconds = action->Duration();
                // A negative duration means as long as the animation, and at least 0. A duration
                // of exactly 0 is kept.
                if (seconds < 0) seconds = std::max(action->AnimationLength(), 0.0f);
                if (action->ActorAnim() && actor) {
                    // The old animations are saved before the new ones start, because Stop plays
                    // them again.
                    pair.actorOldAnim = actor->CurrentAnim();
                    EntityAnims::Play(*actor, *action->ActorAnim(), 0, nullptr);
                }
                if (action->ObjectAnim()) {
                    pair.targetOldAnim = target->CurrentAnim();
                    EntityAnims::Play(*target, *action->ObjectAnim(), mAnimStartFrame, nullptr);
                }
                // Starting late in the animation shortens the action: at 10 frames a second, say,
                // a start at frame 5 takes off 0.5 seconds.
                seconds -= static_cast<float>(mAnimStartFrame) / LogicController::SpriteAnimFrameRate;
                if (logic) candidate = std::max(candidate, logic->ConvertSecondsToLogicTicks(seconds));
                // Can only switch progress on, and does so for the whole job, even if the factory
                // was told not to show it.
                if (brain.IsJasko() && action->ShowProgress()) mShowProgress = true;
                mStartTime = Now(brain);
                mEndTime = mStartTime + seconds;
                break;
            }
            case State::Wait:
                DoTranslations(brain, pair, *action);
                DoTricks(brain, pair, *action, false);
                break;
            case State::Finish:
                // The last tick is counted after this loop, in the second switch, so the Wait pass
                // never sees it. With 10 ticks, tick 10 is reached as the state turns to Finish,
                // and only this pass applies the movement and tricks that belong to it.
                DoTranslations(brain, pair, *action);
                DoTricks(brain, pair, *action, true);
                if (action->ActorNextAnim() && actor)
                    EntityAnims::Play(*actor, *action->ActorNextAnim(), 0, nullptr);
                if (action->ObjectNextAnim())
                    EntityAnims::Play(*target, *action->ObjectNextAnim(), 0, nullptr);
                // The trigger fires on completion and needs both a behaviour name and a brain;
                // Stop has its own rule for actions cut off early.
                if (!action->BehaviorName().empty() && action->BehaviorActorBrain() && logic) {
                    if (TriggerHandler* triggers = logic->Triggers())
                        triggers->CauseTrigger(action->BehaviorName(), action->BehaviorActorBrain(), target);
                }
                break;
        }
    }

    // The state changes only after the loop. If it changed inside, the second pair of a two-action
    // job would skip its Init work.
    switch (mState) {
        case State::Init:
            ShowActionText(brain, true);
            mTotalTicks = candidate;
            mState = State::Wait;
            return false;
        case State::Wait:
            if (mShowProgress) {
                if (WaitProgress(brain)) mState = State::Finish;
            } else {
                ++mTicksPassed;
                // Without progress the clock decides, not the tick count, which depends on how
                // often Run is called. The flag lets DoTricks count tricks whose tick was not
                // reached in time.
                if (Now(brain) > mEndTime) {
                    mState = State::Finish;
                    mRanToEnd = true;
                }
            }
            return false;
        case State::Finish:
            ShowActionText(brain, false);
            if (mShowProgress && logic) logic->Presentation().HideProgressOnEntity(actor);
            SignalOnJobFinished(brain);
            return true;
    }
    return false;
}

// Called with finishing set in the last pass only. Suppose a trick is due at tick 8: an action cut
// off at tick 6 leaves it uncounted, while one that ran to its end counts it even if only 6 ticks
// went by.
void ActionJob::DoTricks(ActorBrain& brain, ActionPair& pair, EntityAction& action, bool finishing) {
    LogicController* logic = LogicController::Instance();
    if (!logic || action.TrickAssets().empty()) return;
    for (auto& trick : action.TrickAssets()) {
        if (!trick) {
            GameEntity* target = pair.target.Get();
            Engine::Log::Info("ActionJob: <null> trick assignement on {0}->{1}, skipping...",
                              target ? target->WorldObjectName() : std::string{}, action.Name());
            continue;
        }
        // A trick counts once a job: when its tick has come (a progress step may pass over it), or at the end
        // of an action that ran its course before its tick. An action cut short (its mini game closed or
        // lost) scores none of the tricks it did not reach.
        if (std::find(pair.countedTricks.begin(), pair.countedTricks.end(), trick.get()) !=
            pair.countedTricks.end())
            continue;
        // Less-or-equal instead of equality, because a mini game can advance several ticks at
        // once: steps of 3 go 3, 6, 9, and a trick at tick 7 is counted at 9.
        const int startTick = logic->ConvertSecondsToLogicTicks(trick->StartTime());
        if (!(startTick <= mTicksPassed || (finishing && (mRanToEnd || mTicksPassed >= mTotalTicks))))
            continue;
        pair.countedTricks.push_back(trick.get());
        logic->CountTrick(*trick);
    }
    (void)brain;
}

// Moves the actor or the target along the action's translations, whose destinations are offsets
// from the start position and not places in the world. The position is computed from the start
// each time, so rounding does not add up, and the depth stays unchanged because the offset's third
// part is 0.
void ActionJob::DoTranslations(ActorBrain& brain, ActionPair& pair, EntityAction& action) {
    GameEntity* actor = brain.Entity();
    for (const ActionTranslation& translation : action.Translations()) {
        const int start = translation.StartTick();
        const int end = translation.EndTick();
        // The start is excluded and the end included, so two translations that meet at a tick do
        // not both apply. It also guards the division below: a window of length zero never passes.
        if (!(start < mTicksPassed && mTicksPassed <= end)) continue;
        GameEntity* moved = translation.translateObject ? pair.target.Get() : actor;
        if (!moved) continue;
        Engine::Vec3& origin =
            translation.translateObject ? pair.targetStartPosition : pair.actorStartPosition;
        // For a window from 4 to 8 and an offset of 8 in x, tick 5 gives 0.25 and moves by 2, tick
        // 6 gives 0.5 and moves by 4.
        const float fraction = static_cast<float>(mTicksPassed - start) / static_cast<float>(end - start);
        Engine::Vec3 position =
            origin + Engine::Vec3{translation.destination.x, translation.destination.y, 0} * fraction;
        moved->SetPosition(position);
        // origin is a reference into the pair, so this makes the reached place the start of the
        // next translation.
        if (mTicksPassed == end) origin = position;
    }
}

// Advances the tick count and returns true when waiting is over, whether won or lost. Without a
// mini game the step is 1 and the progress bar is updated; with one, the game sets the step, which
// may be negative, and receives the fraction reached.
bool ActionJob::WaitProgress(ActorBrain& brain) {
    LogicController* logic = LogicController::Instance();
    IMiniGame* miniGame = logic ? logic->CurrentMiniGame() : nullptr;
    const int step = miniGame ? miniGame->ProgressStep() : 1;
    // The lower bound is -1 so that falling below the start can be told from standing at it. From
    // 2, a step of -2 gives 0 and the job goes on; from 1, a step of -3 is held at -1 and the game
    // is lost.
    mTicksPassed = std::clamp(mTicksPassed + step, -1, mTotalTicks);
    const int reached = mTicksPassed;
    GameEntity* actor = brain.Entity();
    if (step > 0 && actor) actor->AdvanceCurrentAnimFrames(step);
    // With a total of 0 there is nothing to divide by, and the progress counts as complete.
    const float fraction =
        mTotalTicks > 0 ? static_cast<float>(reached) / static_cast<float>(mTotalTicks) : 1.0f;
    if (!miniGame && logic) logic->Presentation().ShowProgressOnEntity(actor, fraction, false, nullptr);
    if (mProgressDisplayParent && mTicksPassed != mTotalTicks) {
        if (miniGame) miniGame->SetSuccessValue(fraction);
        if (mTicksPassed >= 0) return false;
        // The losing way out: the count returns to 0 for the Finish pass, and neither SucceedGame
        // nor mRanToEnd is touched, so later tricks stay uncounted.
        mTicksPassed = 0;
        return true;
    }
    if (miniGame) miniGame->SucceedGame();
    mRanToEnd = true;
    return true;
}

void ActionJob::ShowActionText(ActorBrain& brain, bool show) {
    LogicController* logic = LogicController::Instance();
    GameEntity* actor = brain.Entity();
    if (mActionTextName.empty() || !logic || !actor) return;
    // An actor inside another entity shows its text on that parent. Hiding makes the same choice,
    // so it reaches the same bubble as long as the parent has not changed.
    GameEntity* bubbleOwner = actor->ParentEntity() ? actor->ParentEntity() : actor;
    if (show) {
        logic->Presentation().ShowTextBubbleOnEntity(*bubbleOwner, mActionTextCategory, mActionTextName);
    } else {
        logic->Presentation().HideTextBubbleOnEntity(bubbleOwner);
    }
}

// Undoes a waiting action: the text goes and the saved animations play again from the start.
// Before Wait nothing has been started, and in Finish the next Run completes the job, so both are
// left alone. Entities already moved stay where they are, and the finish signal is not sent.
JobPtr ActionJob::Stop(ActorBrain& brain) {
    if (mState != State::Wait) return nullptr;
    ShowActionText(brain, false);
    GameEntity* actor = brain.Entity();
    LogicController* logic = LogicController::Instance();
    for (auto& pair : mActionPairs) {
        GameEntity* target = pair.target.Get();
        if (pair.actorOldAnim && actor) EntityAnims::Play(*actor, *pair.actorOldAnim, 0, nullptr);
        if (pair.targetOldAnim && target) EntityAnims::Play(*target, *pair.targetOldAnim, 0, nullptr);
        EntityAction* action = target ? ActionFor(brain, pair) : nullptr;
        // If the target has vanished, the stored action is used only when the actor itself has an
        // action of that name. The trigger below then receives a null target.
        if (!action && !target && pair.action && actor &&
            EntityActionHandler::ActionOf(actor, pair.action->Name()))
            action = pair.action;
        // Only actions marked TriggerAlways fire their trigger when stopped.
        if (action && action->TriggerAlways() && action->BehaviorActorBrain() &&
            !action->BehaviorName().empty() && logic) {
            if (TriggerHandler* triggers = logic->Triggers())
                triggers->CauseTrigger(action->BehaviorName(), action->BehaviorActorBrain(), target);
        }
    }
    return nullptr;
}

// --- PlayAnimJob

PlayAnimJob::PlayAnimJob(GameEntity* target, std::string animName, int loopCount, float playDuration,
                         bool restorePrevAnim, bool allowStop)
    : JobBase(allowStop), mLoopCount(loopCount), mPlayDuration(playDuration), mAutoRestore(restorePrevAnim) {
    // A missing target or animation is reported but does not prevent the job from being made; its
    // first Run then ends it at once.
    if (target) {
        mTargetEntity = target->GetHandle<GameEntity>();
        mAnimToPlay = target->GetAnimByName(animName);
    }
    if (!mAnimToPlay || !target || !target->SpriteAnimPlayer())
        Engine::Log::Error(
            "PlayAnimJob: animation '{0}' not found in AnimSet for entity '{1}', or entity is missing "
            "SpriteAnimPlayer component",
            animName, target ? target->GetNode().Name() : std::string("<null>"));
}

float PlayAnimJob::SecondsSinceStart() const {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - mStartTime).count();
}

// The first call starts the animation and later calls only check whether it is over. The loops
// themselves are counted by HandleLoopFinished, called back from the animation.
bool PlayAnimJob::Run(ActorBrain& brain) {
    GameEntity* target = mTargetEntity.Get();
    if (!mHasAnimStarted) {
        mHasAnimStarted = true;
        mStartTime = std::chrono::steady_clock::now();
        if (!mAnimToPlay || !target || !target->SpriteAnimPlayer()) {
            SignalOnJobFinished(brain);
            return true;
        }
        // Taken before Play replaces the animation, so the old one can resume at the moment it was
        // interrupted.
        mPrevAnim = target->CurrentAnim();
        mPrevAnimTime = target->CurrentAnimTime();
        mCurrentLoop = 1;
        // The callback may come after the job is gone. It holds only a weak pointer, and once that
        // no longer locks, it leaves the job untouched.
        std::weak_ptr<bool> alive = mAlive;
        // An animation that cannot end would hold the job for ever: it counts as played at once.
        if (!EntityAnims::Play(*target, *mAnimToPlay, 0, [this, alive] {
                if (alive.lock()) HandleLoopFinished();
            }))
            mCurrentLoop = mLoopCount + 1;
        return false;
    }
    // With 2 loops and no duration, the count goes 1, 2, 3 and the job ends at 3. A duration above
    // 0 can end it earlier, but the loop count must be at least 1, or the second Run ends the job
    // whatever the duration. A vanished target ends it too.
    bool goesOn = mCurrentLoop <= mLoopCount && !(mPlayDuration > 0 && SecondsSinceStart() > mPlayDuration);
    // Replaced by another animation before its loops were done: it will never report its end.
    if (goesOn && target && !EntityAnims::IsPlaying(*target, mAnimToPlay->Name())) goesOn = false;
    if (goesOn && target) return false;
    if (mAutoRestore && target && mPrevAnim) target->PlayAnimFromTime(mPrevAnim, mPrevAnimTime);
    *mAlive = false;
    SignalOnJobFinished(brain);
    return true;
}

// With a duration set, loops are not counted: the animation repeats until the time is up, then the
// count jumps past the limit. In both cases Run notices the end on its next call.
void PlayAnimJob::HandleLoopFinished() {
    if (mPlayDuration > 0) {
        if (SecondsSinceStart() > mPlayDuration) mCurrentLoop = mLoopCount + 1;
    } else {
        ++mCurrentLoop;
    }
    GameEntity* target = mTargetEntity.Get();
    if (!target) return;
    if (mCurrentLoop > mLoopCount) {
        // Holds the animation still until Run finishes the job and, if asked to, restores the
        // previous one.
        target->PauseCurrentAnim();
    } else {
        std::weak_ptr<bool> alive = mAlive;
        EntityAnims::Play(*target, *mAnimToPlay, 0, [this, alive] {
            if (alive.lock()) HandleLoopFinished();
        });
        target->RewindCurrentAnim();
    }
}

// --- ProgressJob

ProgressJob::ProgressJob(GameEntity* target, int ticksDuration, bool updateHud, bool allowStop,
                         std::string hudHeadAnimName)
    : JobBase(allowStop),
      mTicksDuration(ticksDuration),
      mUpdateHudHead(updateHud),
      mHudHeadAnimName(std::move(hudHeadAnimName)) {
    if (target) {
        mTargetEntity = target->GetHandle<GameEntity>();
        // The bar's anchor is taken from the target if it has one; otherwise the first Run tries
        // the actor's.
        if (Anchor* anchor = target->GetAnchorByTargetName(Anchor::ProgressBarAnchorName))
            mProgressAnchor = anchor->GetHandle<Anchor>();
    }
}

bool ProgressJob::Run(ActorBrain& brain) {
    LogicController* logic = LogicController::Instance();
    GameEntity* actor = brain.Entity();
    // Needs the target even though the progress is shown on the actor; without it the job ends at
    // once.
    if (!mTargetEntity || !actor || !logic) {
        SignalOnJobFinished(brain);
        return true;
    }
    if (!mFirstRunDone) {
        mFirstRunDone = true;
        if (!mProgressAnchor) {
            if (Anchor* anchor = actor->GetAnchorByTargetName(Anchor::ProgressBarAnchorName))
                mProgressAnchor = anchor->GetHandle<Anchor>();
        }
        // Set only once, on the first run; both the normal end and Stop bring back the default
        // head.
        if (!mHudHeadAnimName.empty()) logic->SetHeadAnim(brain, mHudHeadAnimName, true);
    }
    // Counted before the comparison, so a duration of 8 takes eight calls, and one of 0 or less
    // ends on the first.
    ++mTicksPassed;
    LogicPresentation& presentation = logic->Presentation();
    if (mTicksPassed < mTicksDuration) {
        // Multiplies before dividing, as integer division would otherwise give 0: 3 of 8 ticks is
        // 300 / 8, shown as 37.
        const int percent = mTicksDuration <= 0 ? 100 : mTicksPassed * 100 / mTicksDuration;
        presentation.ShowProgressOnEntity(actor, percent, mUpdateHudHead, mProgressAnchor.Get());
        return false;
    }
    presentation.ShowProgressOnEntity(actor, 100, mUpdateHudHead, mProgressAnchor.Get());
    if (!mHudHeadAnimName.empty()) presentation.RestoreDefaultHeadAnim(brain);
    SignalOnJobFinished(brain);
    return true;
}

JobPtr ProgressJob::Stop(ActorBrain& brain) {
    LogicController* logic = LogicController::Instance();
    if (!logic) return nullptr;
    // Reports 100 as the normal end does, although the work was cut off; the finish signal is not
    // sent.
    logic->Presentation().ShowProgressOnEntity(brain.Entity(), 100, mUpdateHudHead, mProgressAnchor.Get());
    if (!mHudHeadAnimName.empty()) logic->Presentation().RestoreDefaultHeadAnim(brain);
    return nullptr;
}

// --- LookAtObjectJob

LookAtObjectJob::LookAtObjectJob(GameEntity* target) : JobBase(true) {
    if (target) mTargetEntity = target->GetHandle<GameEntity>();
}

// Takes two calls: the first queues an ActionJob that shows the target's name as text, the second
// finds mIsWaiting set and finishes. The target is checked only on the first call.
bool LookAtObjectJob::Run(ActorBrain& brain) {
    GameEntity* target = mTargetEntity.Get();
    GameEntity* actor = brain.Entity();
    LogicController* logic = LogicController::Instance();
    if (!mIsWaiting && target && target->IsActiveInWorld() && actor) {
        // The action is looked up on the actor, not on the object looked at. An actor inside
        // another entity uses "inv", and its text then appears on the parent.
        std::string_view action = actor->ParentEntity() ? "inv" : "lookat";
        brain.AddJob(ActionJob::CreateWithText(actor, action, target->WorldObjectName(),
                                               TextCategory::Description, false, true));
        mIsWaiting = true;
        if (logic) logic->SetStatusText("");
        return false;
    }
    // Reached without waiting only if the target or actor was missing or the target was inactive;
    // the sound tells the player that nothing came of it.
    if (!mIsWaiting && brain.IsJasko() && logic) logic->PlaySoundFx(JingleType::ActionInterrupt);
    SignalOnJobFinished(brain);
    return true;
}

}  // namespace Brakk::Game::Logic
