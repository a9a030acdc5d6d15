/*
 * Runs an actor's dealings with items, containers and hideouts as small state machines that the
 * brain calls through Run. A Run that returns false wants to be called again, so a job adds an
 * action or another job, returns false, and reads the outcome on a later call from its own flags,
 * from the inventories or from the controller's current mini game. The controller holds that one
 * game for all these jobs, so a job that ends or is stopped also destroys it. Locks on entities
 * work the same way: CombineJob and TakeJob remember whether they took one and give it back on
 * both ways out. CombineJob can lead on to ShowContainerJob, which in turn leaves the taking to
 * TakeJob.
 */
#include "logic/jobs/ItemJobs.h"

#include "logic/actions/EntityAction.h"
#include "logic/brains/ActorBrain.h"
#include "logic/combinations/CombinationHandler.h"
#include "logic/controller/LogicController.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/CallbackJob.h"
#include "logic/jobs/RoomChangeJobs.h"
#include "logic/jobs/SimpleJobs.h"
#include "logic/managers/LevelManagers.h"

#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"

#include "engine/scene/HandleOf.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::Logic {

using Engine::HandleOf;

namespace {
// Can be null, so callers test it, or something obtained through it, before use.
LogicController* Controller() {
    return LogicController::Instance();
}
JobPtr SayAlreadyHeld(GameEntity* actor) {
    return ActionJob::CreateWithText(actor, "declinetext", "alreadyininv", TextCategory::String, false, true);
}
}  // namespace

// --- CombineJob

CombineJob::CombineJob(std::shared_ptr<Combination> combination, Engine::Vec3 offset)
    : JobBase(true), mCombination(std::move(combination)), mResultOffset(offset) {
    // Decided once, here. Without a controller or a combination the flag stays false and Run takes
    // the path without a mini game.
    if (LogicController* logic = Controller(); logic && mCombination)
        mHasMiniGame = logic->IsLaunchingMiniGame(*mCombination);
}

std::string CombineJob::GetStateInfo(ActorBrain&) const {
    return fmt::format("{0}, Combi: {1}, Target: {2}", Name(),
                       mCombination ? mCombination->CombinationName() : "",
                       mActionTarget ? mActionTarget->WorldObjectName() : "");
}

// Refuses a null, already locked or inactive target and leaves mLockedEntity untouched then.
// Unlock therefore cannot release a lock that somebody else holds.
bool CombineJob::LockTarget(GameEntity* target) {
    if (!target || target->IsLocked() || !target->IsActiveInWorld()) return false;
    target->SetIsLocked(true);
    mLockedEntity = HandleOf(target);
    return true;
}

void CombineJob::Unlock() {
    if (GameEntity* locked = mLockedEntity.Get()) locked->SetIsLocked(false);
    mLockedEntity.Reset();
}

// The mini game is created before the action job because the job is told at creation whether there
// is one. The target is kept in mActionTarget so that Run can play "failed" or "close" on it
// afterwards.
void CombineJob::RunActionJob(ActorBrain& brain, GameEntity* target, const std::string& actionName) {
    LogicController* logic = Controller();
    bool miniGame = false;
    if (mHasMiniGame && logic) miniGame = logic->CreateMiniGame(brain, target) != nullptr;
    brain.AddAndRunJob(ActionJob::Create(target, actionName, miniGame, IsStoppable()));
    mActionTarget = HandleOf(target);
}

// Normally takes three calls: the first starts the action, the second reads the mini game and
// makes the combination, the third signals the end. Setting mIsFinished and returning false is how
// the earlier calls hand over to that last one.
bool CombineJob::Run(ActorBrain& brain) {
    LogicController* logic = Controller();
    if (mIsFinished || !logic) {
        SignalOnJobFinished(brain);
        return true;
    }
    if (!mCombination) {
        mIsFinished = true;
        return false;
    }
    GameEntity* actor = brain.Entity();
    ICombinable* result = logic->GetCombineResult(*mCombination);
    auto* resultEntity = dynamic_cast<GameEntity*>(result);
    // The result is a container whose content goes straight to the actor. If he already holds one
    // of its items he declines, and on the first call this comes before LockTarget and the action,
    // so nothing has been locked or played by then.
    const bool autoTakes = resultEntity && resultEntity->GetFlag(EntityFlag::Container) &&
                           resultEntity->Inventory() && resultEntity->GetFlag(EntityFlag::AutoTake);
    if (autoTakes && actor && actor->Inventory()) {
        for (InventoryItem* item : resultEntity->Inventory()->GetContent()) {
            if (actor->Inventory()->GetCount(item) >= 1) {
                SetIsStoppable(true);
                brain.AddJob(SayAlreadyHeld(actor));
                mIsFinished = true;
                return false;
            }
        }
    }
    // Set before the branches below, so the next call goes on to the result even when none of them
    // started an action.
    if (!mHasActionBeenRun) {
        mHasActionBeenRun = true;
        GameEntity* entity = logic->GetFirstEntityIngredient(*mCombination);
        InventoryItem* item = logic->GetFirstInventoryItemIngredient(*mCombination);
        LevelRoom* room = logic->GetFirstRoomIngredient(*mCombination);
        // The item's name and its ConsumeOnUse setting belong to the ingredient, not to the item,
        // so the ingredient that refers to this item is looked up. With no item the name stays
        // empty.
        const Ingredient* itemIngredient = nullptr;
        for (const Ingredient& ingredient : mCombination->Ingredients()) {
            if (item && logic->GetSceneReference(ingredient) == item) {
                itemIngredient = &ingredient;
                break;
            }
        }
        const std::string itemName = itemIngredient ? itemIngredient->IngredientName() : std::string{};
        const bool inside = actor && actor->ParentEntity();
        if (entity && item) {
            // A target that cannot be locked ends the job before the combination is made, so no
            // ingredient is spent.
            if (!LockTarget(entity)) {
                mIsFinished = true;
                return false;
            }
            // From inside a hideout an item used up on the object is used from there.
            const bool consumed = itemIngredient && itemIngredient->ConsumeOnUse();
            RunActionJob(
                brain, entity,
                consumed && inside ? EntityAction::CreateActorActionName("inv", itemName) : itemName);
        } else if (room && item) {
            // An item used on a room has no entity to act on, so the actor himself is the target
            // of the action.
            RunActionJob(brain, actor, "laydown");
        } else if (entity) {
            if (!LockTarget(entity)) {
                mIsFinished = true;
                return false;
            }
            RunActionJob(brain, entity, "use");
        } else if (item) {
            // With an item alone, the target is the entity that bears the combination's name.
            // Being inside a hideout is enough here for the "inv" action name, whether or not the
            // item is consumed. Without an active target no action runs, and the next call goes
            // straight on to the result.
            GameEntity* target = logic->GetEntityByName(mCombination->CombinationName());
            if (target && target->IsActiveInWorld())
                RunActionJob(brain, target,
                             inside ? EntityAction::CreateActorActionName("inv", itemName) : itemName);
        }
        return false;
    }
    IMiniGame* miniGame = logic->CurrentMiniGame();
    // Success must be exactly 1. With a value of 0.99 the combination is not made, and the
    // branches below at most play an animation.
    if (!mHasMiniGame || (miniGame && miniGame->SuccessValue() == 1.0f)) {
        logic->MakeCombination(*mCombination, brain, mResultOffset);
        // Queued after MakeCombination, since the container is the result of that call.
        if (autoTakes) brain.AddJob(ShowContainerJob::Create(resultEntity));
    } else if (miniGame && mActionTarget) {
        if (miniGame->IsFailed()) {
            brain.AddJob(ActionJob::Create(mActionTarget.Get(), "failed", false, false));
        } else if (miniGame->IsClosed()) {
            brain.AddJob(ActionJob::Create(mActionTarget.Get(), "close", false, false));
        }
    } else if (!miniGame) {
        // The mini game could not be made (no handler on the target): the combination is made as without one.
        logic->MakeCombination(*mCombination, brain, mResultOffset);
    }
    // Comes last because the branches above still read the game. Success, failure and closing all
    // pass through here, so the game and the lock are gone before the job signals its end.
    logic->DestroyMiniGame();
    Unlock();
    mIsFinished = true;
    return false;
}

// Gives back the same two things as the end of Run, but makes no combination.
JobPtr CombineJob::Stop(ActorBrain&) {
    if (LogicController* logic = Controller(); logic && logic->IsMiniGameRunning()) logic->DestroyMiniGame();
    Unlock();
    return nullptr;
}

// --- TakeJob

TakeJob::TakeJob(GameEntity* container, InventoryItem* item, int count, bool allowStop)
    : JobBase(allowStop), mContainer(HandleOf(container)), mItemToTake(item), mCountToTake(count) {}

// Answers three different questions. With no item set, anything in the container will do. With a
// negative count the actor is giving, so the question is whether the container can store the item.
// Otherwise at least one piece of the item must be there.
bool TakeJob::ContainsItemToTake() const {
    GameEntity* container = mContainer.Get();
    InventoryHandler* inventory = container ? container->Inventory() : nullptr;
    if (!inventory) return false;
    if (!mItemToTake) return inventory->GetTotalCount() > 0;
    if (mCountToTake < 0) {
        LogicController* logic = Controller();
        return logic && logic->CanStoreItem(container, mItemToTake);
    }
    return inventory->GetCount(mItemToTake) > 0;
}

void TakeJob::SayAlreadyInInventory(ActorBrain& brain) {
    // Lifts the restriction of a job created with allowStop false, as ShowContainerJob does,
    // before the refusal is queued.
    SetIsStoppable(true);
    brain.AddJob(SayAlreadyHeld(brain.Entity()));
}

// Returns true just when the actor already holds the item, not when the taking worked; a missing
// inventory or an empty source gives false too. With a count of 3 the container loses 3 and the
// actor gains 1, with 0 it loses nothing and he still gains 1, and with -1 one piece goes from him
// to the container.
bool TakeJob::TakeItem(ActorBrain& brain) {
    GameEntity* container = mContainer.Get();
    GameEntity* actor = brain.Entity();
    LogicController* logic = Controller();
    InventoryHandler* source = container ? container->Inventory() : nullptr;
    InventoryHandler* own = actor ? actor->Inventory() : nullptr;
    if (!source || !own || !logic || !mItemToTake) return false;
    auto shared = logic->SharedItem(mItemToTake);
    if (mCountToTake < 0) {
        // The actor may no longer hold the item when the "give" action is over; then nothing is
        // added, so no item appears from nowhere.
        if (own->GetCount(mItemToTake) > 0) {
            own->Remove(mItemToTake, 1);
            source->Add(shared, 1);
        }
        return false;
    }
    if (source->GetCount(mItemToTake) <= 0) return false;
    if (own->GetCount(mItemToTake) > 0) return true;
    if (mCountToTake > 0) source->Remove(mItemToTake, mCountToTake);
    own->Add(shared, 1);
    return false;
}

// Takes one of each item he does not hold yet and returns true if at least one was skipped. The
// count merely decides here whether the container shrinks: 1 and 5 both remove one piece per item,
// 0 removes none.
bool TakeJob::TakeAllItems(ActorBrain& brain) {
    GameEntity* container = mContainer.Get();
    GameEntity* actor = brain.Entity();
    LogicController* logic = Controller();
    InventoryHandler* source = container ? container->Inventory() : nullptr;
    InventoryHandler* own = actor ? actor->Inventory() : nullptr;
    if (!source || !own || !logic) return false;
    bool skipped = false;
    for (InventoryItem* item : source->GetContent()) {
        if (own->GetCount(item) > 0) {
            skipped = true;
            continue;
        }
        auto shared = logic->SharedItem(item);
        if (mCountToTake > 0) source->Remove(item, 1);
        own->Add(shared, 1);
    }
    return skipped;
}

// The usual path is Init, Take, Finish, with Search in between when the player gets a mini game.
// Failures also go through Finish, because the lock is released there.
bool TakeJob::Run(ActorBrain& brain) {
    GameEntity* container = mContainer.Get();
    GameEntity* actor = brain.Entity();
    LogicController* logic = Controller();
    switch (mState) {
        case State::Init:
            if (!container || !container->IsActiveInWorld()) {
                brain.AddJob(ActionJob::Create(actor, "surprise", false, IsStoppable()));
                mState = State::Finish;
                return false;
            }
            if (!mIsLocked) {
                // Somebody else holds the container. The state stays Init, so the job waits and
                // tries the lock again on the next call.
                if (container->IsLocked()) return false;
                container->SetIsLocked(true);
                mIsLocked = true;
            }
            if (!ContainsItemToTake()) {
                brain.AddAndRunJob(ActionJob::Create(actor, "surprise", false, IsStoppable()));
                mState = State::Finish;
                return false;
            }
            // Giving skips the check for held items and the search game below, since here the
            // actor is meant to hold the item.
            if (mCountToTake < 0) {
                brain.AddAndRunJob(ActionJob::Create(container, "give", false, IsStoppable()));
                mState = State::Take;
                return false;
            }
            // One held item among the content is enough to refuse, before a mini game or the
            // "take" action is started.
            if (actor && actor->Inventory()) {
                for (InventoryItem* item : container->Inventory()->GetContent()) {
                    if (actor->Inventory()->GetCount(item) > 0) {
                        SayAlreadyInInventory(brain);
                        mState = State::Finish;
                        return false;
                    }
                }
            }
            if (brain.IsPlayer() && logic && logic->CreateMiniGame(brain, container)) {
                mState = State::Search;
                return false;
            }
            brain.AddAndRunJob(ActionJob::Create(container, "take", false, IsStoppable()));
            mState = State::Take;
            return false;
        case State::Search: {
            IMiniGame* game = logic ? logic->CurrentMiniGame() : nullptr;
            // A game of another type counts as none and ends the job just like a failed or closed
            // search.
            if (game && game->Type() != MiniGameType::SearchMiniGame) game = nullptr;
            if (!game || game->IsFailed() || game->IsClosed()) {
                if (logic) logic->DestroyMiniGame();
                SetIsStoppable(false);
                mState = State::Finish;
            } else if (!game->IsSucceeded()) {
                // The search can be broken off while it runs. Once it is decided the job is made
                // unstoppable again, and the "take" action below inherits that through
                // IsStoppable.
                SetIsStoppable(true);
            } else {
                logic->DestroyMiniGame();
                SetIsStoppable(false);
                brain.AddAndRunJob(ActionJob::Create(container, "take", false, IsStoppable()));
                mState = State::Take;
            }
            return false;
        }
        case State::Take: {
            // Set before the transfer, so items move at most once per job, and a container that
            // has vanished meanwhile still leads to the end.
            mState = State::Finish;
            if (container && container->IsActiveInWorld()) {
                const bool alreadyHeld = mItemToTake ? TakeItem(brain) : TakeAllItems(brain);
                if (alreadyHeld && brain.IsPlayer()) SayAlreadyInInventory(brain);
            }
            return false;
        }
        case State::Close:
        case State::Finish:
            // The flag tells this job's own lock from a foreign one. A job that never got past the
            // wait in Init must not unlock the container for its holder.
            if (mIsLocked && container) container->SetIsLocked(false);
            mIsLocked = false;
            SignalOnJobFinished(brain);
            return true;
    }
    return false;
}

JobPtr TakeJob::Stop(ActorBrain&) {
    if (mIsLocked) {
        if (GameEntity* container = mContainer.Get()) container->SetIsLocked(false);
        mIsLocked = false;
    }
    if (LogicController* logic = Controller(); logic && logic->IsMiniGameRunning()) logic->DestroyMiniGame();
    return nullptr;
}

// --- ShowContainerJob

ShowContainerJob::ShowContainerJob(GameEntity* container) : JobBase(true), mContainer(HandleOf(container)) {}

std::string ShowContainerJob::GetStateInfo(ActorBrain&) const {
    return fmt::format("{0}, Container: {1}", Name(), mContainer ? mContainer->WorldObjectName() : "");
}

// Three steps on successive calls: open, take, close up. A container without an "open" action
// passes the first step without an animation.
bool ShowContainerJob::Run(ActorBrain& brain) {
    GameEntity* container = mContainer.Get();
    if (!container) {
        SignalOnJobFinished(brain);
        return true;
    }
    if (!mIsOpened) {
        mIsOpened = true;
        if (EntityActionHandler::ActionOf(container, "open"))
            brain.AddAndRunJob(ActionJob::Create(container, "open", false, false));
        return false;
    }
    if (!mIsStarted) {
        SetIsStoppable(true);
        mIsStarted = true;
        // No item means the whole content, and the count of 1 makes the container lose what is
        // taken.
        brain.AddJob(TakeJob::Create(container, nullptr, 1, false));
        return false;
    }
    // The regular end uses Stop as well, so closing looks the same whether the job ran through or
    // was broken off.
    Stop(brain);
    SignalOnJobFinished(brain);
    return true;
}

// Does nothing before the first Run, as the container has not been opened yet. The animation
// depends on what is left inside, and a missing inventory counts as empty. A container with the
// Remove flag leaves the world even if something remained in it.
JobPtr ShowContainerJob::Stop(ActorBrain&) {
    GameEntity* container = mContainer.Get();
    if (!mIsOpened || !container) return nullptr;
    const bool empty = !container->Inventory() || container->Inventory()->IsEmpty();
    const char* anim = empty ? "empty" : "ms";
    if (container->HasAnimName(anim)) container->PlayAnimByName(anim);
    if (container->GetFlag(EntityFlag::Remove)) {
        if (LogicController* logic = Controller()) logic->RemoveEntityFromWorld(container);
    }
    return nullptr;
}

// --- HideJob

HideJob::HideJob(GameEntity* target) : JobBase(true), mTarget(HandleOf(target)) {}

// Has no end of its own while the actor sits in a hideout without a mini game: it keeps returning
// false until it is stopped. mEnterPushed keeps it from adding a second EnterJob while he is not
// inside yet.
bool HideJob::Run(ActorBrain& brain) {
    GameEntity* actor = brain.Entity();
    GameEntity* hideout = mTarget.Get();
    LogicController* logic = Controller();
    if (mIsFinished || !actor || !hideout) {
        SignalOnJobFinished(brain);
        return true;
    }
    if (!actor->ParentEntity()) {
        if (!mEnterPushed) {
            mEnterPushed = true;
            brain.AddJob(EnterJob::Create(hideout, nullptr));
        }
        return false;
    }
    if (hideout->GetFlag(EntityFlag::MiniGame) && logic) {
        if (!logic->IsMiniGameRunning()) {
            logic->CreateMiniGame(brain, hideout);
        } else if (logic->CurrentMiniGame()->IsFailed()) {
            mIsFinished = true;
            // Must be set before Stop is called, because Stop chooses between the fall and the
            // normal way out by it.
            mHasHidingFailed = true;
            brain.AddJob(Stop(brain));
        } else if (logic->CurrentMiniGame()->IsClosed()) {
            // The player left the game (a click beside it): he leaves the hideout the normal way.
            mIsFinished = true;
            brain.AddJob(Stop(brain));
        }
    }
    return false;
}

// Returns the job that brings the actor out, or null when he is not in this hideout, for example
// because he was stopped before entering. The mini game is destroyed in either case.
JobPtr HideJob::Stop(ActorBrain& brain) {
    LogicController* logic = Controller();
    if (logic && logic->IsMiniGameRunning()) logic->DestroyMiniGame();
    GameEntity* actor = brain.Entity();
    GameEntity* hideout = mTarget.Get();
    if (!actor || !hideout || actor->ParentEntity() != hideout) return nullptr;
    if (!mHasHidingFailed) return LeaveJob::Create(hideout, "leave");
    // Twice the trigger threshold: a threshold of 10 gives a noise of 20. Without a noise manager
    // it is 0.
    const int noise =
        logic && logic->TheNoiseManager() ? 2 * logic->TheNoiseManager()->TriggerThreshold() : 0;
    auto sequence = MultiJob::Create(false);
    sequence->AddJob(ActionJob::Create(hideout, "fall", false, false));
    sequence->AddJob(LeaveJob::Create(hideout, "fall"));
    sequence->AddJob(Callbacks::MakeNoise(noise));
    return sequence;
}

}  // namespace Brakk::Game::Logic
