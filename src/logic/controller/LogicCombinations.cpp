// The level-logic controller's combination operations, its running mini game and the scoring of tricks.

#include "logic/brains/ActorBrain.h"
#include "logic/combinations/CombinationHandler.h"
#include "logic/controller/LogicController.h"
#include "logic/controlstates/ControlState.h"
#include "logic/jobs/ItemJobs.h"
#include "logic/managers/LevelManagers.h"
#include "logic/score/LevelData.h"

#include "world/entities/Anchor.h"
#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::Logic {

// --- tricks

void LogicController::CountTrick(LevelTrick& trick) {
    // TheLevelData() may return null, so the level's settings below have fallbacks. Without a
    // trick manager the call ends before anything is counted or played.
    LevelData* data = TheLevelData();
    if (!mTrickManager) return;
    mTrickManager->IncreaseTrickCount(trick);
    // Dummy tricks leave the score alone: no coins, rage or bonus. They still go through
    // IncreaseTrickCount above and can still play the jingle and applause below.
    if (!trick.IsDummy()) {
        mGameScore.SetTricksDoneCount(mTrickManager->TricksDoneCount());
        mGameScore.SetMaxTricks(mTrickManager->TrickCount());
        if (data) mGameScore.SetMaxCoins(data->AchievableCoins());
        // Coins and rage are granted while the trick reports exactly one play, so a repeat cannot
        // raise them again. The test reads the count after IncreaseTrickCount has run; moving it
        // above that call would change which play is rewarded.
        if (trick.TimesPlayed() == 1) {
            mGameScore.IncreaseCoinCount(trick.CoinCount());
            const float multi = data ? data->RagePerTrickMulti() : 1.0f;
            const int rageMax = data ? data->RageLevelMax() : LevelData::MinimalRageLevelMax;
            // The multiplied rage is rounded before it is added. With a level of 90, a rage value
            // of 10, a multiplier of 1.5 and a maximum of 100, the sum is 90 + 15 = 105, which the
            // clamp below cuts to 100.
            const int rage =
                mGameScore.RageLevel() + Engine::RoundToInt(multi * static_cast<float>(trick.RageValue()));
            // std::clamp requires its upper bound not to be below the lower one, so rageMax must
            // be zero or more.
            mGameScore.SetRageLevel(std::clamp(rage, 0, rageMax));
        }
        // Stands outside the first-play test, so a repeated trick also earns a bonus while the
        // meter is full. On a first play the rage just added already counts towards the full
        // meter.
        if (mGameScore.RageLevelNormalized() >= 1.0f) mGameScore.IncreaseBonusCount();
    }
    if (trick.PlayJingle()) PlaySoundFx(JingleType::Joke);
    // The laugh level is turned into an applause type by its number, so the two enums must keep
    // matching values. Reordering one alone would select a different applause.
    if (trick.GetLaughLevel() > LaughLevel::None)
        PlayApplause(static_cast<ApplauseType>(static_cast<int>(trick.GetLaughLevel())));
}

// --- mini games

IMiniGame* LogicController::CurrentMiniGame() const {
    // The warning depends on mLogTodo alone; the result is the same either way. The returned
    // pointer is borrowed from mCurrentMiniGame and is null when no mini game runs.
    if (mLogTodo) Engine::Log::Warning("TODO: LogicController.CurrentMiniGame");
    return mCurrentMiniGame.get();
}

bool LogicController::IsMiniGameRunning() const {
    if (mLogTodo) Engine::Log::Warning("TODO: LogicController.IsMiniGameRunning");
    return mCurrentMiniGame != nullptr;
}

// Holds for mouse or touch while a mini game runs and has not yet asked to close. With a gamepad
// the answer is false even during a mini game.
bool LogicController::IsNeedSpecialMiniGameBehaviour() const {
    return mCurrentMiniGame && IsMouseOrTouchControlled() && !mCurrentMiniGame->NeedsToClose();
}

// Finds the entity's mini game handler, lets it build the game and makes that the current one,
// then informs the control states, the music and the camera. Returns null without an entity,
// without a handler, or when the handler builds nothing. The caller gets a borrowed pointer:
// mCurrentMiniGame keeps the ownership until DestroyMiniGame.
IMiniGame* LogicController::CreateMiniGame(ActorBrain& brain, GameEntity* entity) {
    if (!entity) return nullptr;
    IMiniGameHandler* handler = nullptr;
    // The handler is an interface that some component implements, hence the dynamic_cast on each
    // one. The first match in component order wins.
    for (auto& component : entity->GetNode().Components()) {
        if ((handler = dynamic_cast<IMiniGameHandler*>(component.get()))) break;
    }
    if (!handler) return nullptr;
    // One mini game runs at a time. The old one goes before the handler builds the next, so its
    // StopMiniGame event reaches the state machine ahead of the new run event. If the handler then
    // returns null, no mini game is left running.
    if (mCurrentMiniGame) {
        Engine::Log::Error(
            "LogicController.CreateMiniGame(): previous minigame '{0}'  is still running. Destroying that "
            "instance...( '{1}' )",
            mCurrentMiniGame->Name(), mCurrentMiniGame->Name());
        DestroyMiniGame();
    }
    const MiniGameType type = handler->GetMiniGameType();
    std::shared_ptr<IMiniGame> game = handler->CreateMiniGame(brain.CurrentRoom());
    if (!game) return nullptr;
    if (ILevelHud* hud = Services().Hud()) hud->SetCursor("arrow");
    // Stored before the events below, so that a control state reacting to them already sees
    // IsMiniGameRunning() return true.
    mCurrentMiniGame = game;
    // The game is placed at the acting entity's mini game anchor; without an acting entity or such
    // an anchor it takes the position of the entity that offers the game.
    Anchor* anchor =
        brain.Entity() ? brain.Entity()->GetAnchorByTargetName(Anchor::MinigameAnchorName) : nullptr;
    game->SetPosition(anchor ? anchor->Position() : entity->Position());
    switch (type) {
        case MiniGameType::HideMiniGame:
            TriggerControlStateEvent(StateEventType::RunMiniGameHide, 0);
            break;
        case MiniGameType::SearchMiniGame:
            TriggerControlStateEvent(StateEventType::RunMiniGameSearch, 0);
            break;
        case MiniGameType::TrickMiniGame:
            TriggerControlStateEvent(StateEventType::RunMiniGameTrick, 0);
            break;
        // An undefined type sends no event to the control states, yet the game still becomes
        // current and gets its music and camera focus.
        case MiniGameType::Undefined:
            break;
    }
    PlayMusic(MusicType::MiniGame, true);
    mPresentation.SetGameCamFocus(brain.Entity(), false);
    // Reads the member again instead of the local pointer: had a reaction to the event above ended
    // the mini game, the caller would receive null and not a destroyed game.
    return mCurrentMiniGame.get();
}

// Also works when no mini game runs: Destroy is skipped, but the normal music, the cursor and the
// StopMiniGame event still follow. StopAndUnloadCurrentLevel relies on this and calls it
// unconditionally.
void LogicController::DestroyMiniGame() {
    // The pointer is moved out first, so IsMiniGameRunning() is already false while Destroy()
    // runs, and a nested call finds nothing to destroy a second time.
    if (std::shared_ptr<IMiniGame> game = std::move(mCurrentMiniGame)) game->Destroy();
    mCurrentMiniGame.reset();
    PlayMusic(MusicType::Normal, false);
    if (ILevelHud* hud = Services().Hud(); hud && IsMouseOrTouchControlled()) hud->SetCursor("arrow");
    // The state machine exists only between InitializeLevel and the unloading of the level.
    if (mStateMachine) mStateMachine->Notify(StateEventType::StopMiniGame, 0);
}

// A null result means either that the combination starts no mini game or that there is no
// combination handler; IsLaunchingMiniGame reports false for both.
IMiniGameHandler* LogicController::GetMiniGameDefinition(const Combination& combination) {
    return mCombinationHandler ? mCombinationHandler->GetMiniGameDefinition(combination) : nullptr;
}

bool LogicController::IsLaunchingMiniGame(const Combination& combination) {
    return GetMiniGameDefinition(combination) != nullptr;
}

// --- combinations

bool LogicController::CheckIsLevelInitialized() const {
    // Guard for the lookups below. It needs the flag as well as the handler: InitializeLevel sets
    // both and StopAndUnloadCurrentLevel clears both, so a call outside a running level logs an
    // error and yields an empty result.
    if (mIsCurrentLevelInitialized && mCombinationHandler) return true;
    Engine::Log::Error("LogicController: usage while still being uninitialized detected...");
    return false;
}

// Turns a plain item pointer back into shared ownership by looking for the same address in the
// level's item list. Two items with equal content but different addresses do not match.
std::shared_ptr<InventoryItem> LogicController::SharedItem(const InventoryItem* item) const {
    if (!item) return nullptr;
    if (LevelData* data = TheLevelData()) {
        for (auto& candidate : data->InventoryItems()) {
            // Hands out the list's own pointer, so the owner count is shared. Building a new
            // shared_ptr from the raw address would delete the item twice.
            if (candidate.get() == item) return candidate;
        }
    }
    // An item that the level's data does not list: a view without ownership (its owner outlives the level).
    return std::shared_ptr<InventoryItem>(std::shared_ptr<InventoryItem>{}, const_cast<InventoryItem*>(item));
}

// Unlike the two lookups below, this one stays quiet without a combination handler: it returns
// null and logs no error.
std::shared_ptr<Combination> LogicController::GetSingleEntityCombination(GameEntity* entity) {
    return mCombinationHandler ? mCombinationHandler->GetFirstCombinationUsingSingleCombinable(entity)
                               : nullptr;
}

// Differs from GetFirstValidCombination only in the last argument, false here and true there.
std::shared_ptr<Combination> LogicController::GetFirstCombination(ICombinable* a, ICombinable* b) {
    return CheckIsLevelInitialized() ? mCombinationHandler->GetFirstCombinationUsingCombinables(a, b, false)
                                     : nullptr;
}

std::shared_ptr<Combination> LogicController::GetFirstValidCombination(ICombinable* a, ICombinable* b) {
    return CheckIsLevelInitialized() ? mCombinationHandler->GetFirstCombinationUsingCombinables(a, b, true)
                                     : nullptr;
}

// The first match in the inventory's content order wins, so that order decides which item is
// offered when several fit.
InventoryItem* LogicController::GetFirstCombinableInventoryItem(InventoryHandler* inventory,
                                                                ICombinable* combinable) {
    if (!inventory || !CheckIsLevelInitialized()) return nullptr;
    for (InventoryItem* item : inventory->GetContent()) {
        if (mCombinationHandler->GetFirstCombinationUsingCombinables(combinable, item, true)) return item;
    }
    return nullptr;
}

// With validOnly set, a combination that reports itself invalid does not qualify its item; without
// it, such a match is enough. A missing inventory or an uninitialized level gives an empty list.
std::vector<InventoryItem*> LogicController::GetCombinableInventoryItems(InventoryHandler* inventory,
                                                                         ICombinable* combinable,
                                                                         bool validOnly) {
    std::vector<InventoryItem*> out;
    if (!inventory || !CheckIsLevelInitialized()) return out;
    for (InventoryItem* item : inventory->GetContent()) {
        for (auto& combination : mCombinationHandler->GetCombinationsUsingCombinables(combinable, item)) {
            if (!validOnly || !combination->IsInvalid()) out.push_back(item);
        }
    }
    return out;
}

// An entity without an inventory gets one on the first item, so containers need no preparation. A
// null container or item is ignored without a log line.
void LogicController::AddToContainer(GameEntity* container, const std::shared_ptr<InventoryItem>& item,
                                     int count) {
    if (!container || !item) return;
    Engine::Log::Info("Logic.AddToContainer : {0}", container->WorldObjectName());
    InventoryHandler* inventory = container->Inventory() ? container->Inventory() : container->AddInventory();
    inventory->Add(item, count);
}

// Does not create an inventory: a container without one simply reports 0 items removed.
int LogicController::RemoveFromContainer(GameEntity* container, const InventoryItem* item, int count) {
    if (!container || !container->Inventory()) return 0;
    Engine::Log::Info("Logic.RemoveFromContainer : {0}", container->WorldObjectName());
    return container->Inventory()->Remove(item, count);
}

// Jasko and the neighbour accept whatever item is asked about. Another container accepts an item
// only if it already holds at least one of it, so an empty one refuses.
bool LogicController::CanStoreItem(GameEntity* container, const InventoryItem* item) {
    if (mLogTodo) Engine::Log::Warning("TODO: LogicController.CanStoreItem()");
    if (!container) return false;
    if (auto* brain = container->GetNode().GetComponent<ActorBrain>();
        brain && (brain->IsJasko() || brain->IsNeighbor()))
        return true;
    return container->Inventory() && container->Inventory()->GetCount(item) >= 1;
}

// This lookup and the ones down to GetCombineResult share one contract: outside an initialized
// level they log an error and return null, so callers must test the result.
ICombinable* LogicController::GetSceneReference(const Ingredient& ingredient) {
    return CheckIsLevelInitialized() ? mCombinationHandler->GetSceneReference(ingredient) : nullptr;
}

InventoryItem* LogicController::GetFirstInventoryItemIngredient(const Combination& combination) {
    return CheckIsLevelInitialized() ? mCombinationHandler->GetFirstInventoryItemIngredient(combination)
                                     : nullptr;
}

GameEntity* LogicController::GetFirstEntityIngredient(const Combination& combination) {
    return CheckIsLevelInitialized() ? mCombinationHandler->GetFirstEntityIngredient(combination) : nullptr;
}

LevelRoom* LogicController::GetFirstRoomIngredient(const Combination& combination) {
    return CheckIsLevelInitialized() ? mCombinationHandler->GetFirstRoomIngredient(combination) : nullptr;
}

ICombinable* LogicController::GetCombineResult(const Combination& combination) {
    return CheckIsLevelInitialized() ? mCombinationHandler->GetCombineResult(combination) : nullptr;
}

// Carries the combination out at once through the handler, whereas the job-returning methods below
// leave that to a CombineJob. Outside an initialized level nothing happens apart from the error
// log.
void LogicController::MakeCombination(Combination& combination, ActorBrain& brain, Engine::Vec3 offset) {
    if (CheckIsLevelInitialized()) mCombinationHandler->MakeCombination(brain, combination, offset);
}

// Makes nothing happen by itself: the caller receives a job to run, or null when there is no
// entity, no level or no combination for the entity alone.
JobPtr LogicController::UseGameEntity(GameEntity* entity, Engine::Vec3 position) {
    // The replacement comes before the null test because it can itself yield no entity, and
    // because the combination must be looked up for the entity that is active now.
    entity = GetActiveEntityOrAlternative(entity);
    if (!entity || !CheckIsLevelInitialized()) return nullptr;
    auto combination = mCombinationHandler->GetFirstCombinationUsingSingleCombinable(entity);
    return combination ? CombineJob::Create(combination, position) : nullptr;
}

JobPtr LogicController::UseInventoryItem(InventoryItem* item, Engine::Vec3 position) {
    if (!item || !CheckIsLevelInitialized()) return nullptr;
    auto combination = mCombinationHandler->GetFirstCombinationUsingSingleCombinable(item);
    return combination ? CombineJob::Create(combination, position) : nullptr;
}

// Has three outcomes: true when the combination was made, false with an empty errorText when there
// is none, and false with the combination's name in errorText when it is invalid. No job is
// involved; the change takes effect before the call returns.
bool LogicController::CombineInventoryItems(ActorBrain& brain, InventoryItem* a, InventoryItem* b,
                                            Engine::Vec3 position, std::string& errorText) {
    // Cleared before the early returns, so text left from an earlier attempt cannot be taken for
    // this one's error.
    errorText.clear();
    if (!a || !b || !CheckIsLevelInitialized()) return false;
    auto combination = mCombinationHandler->GetFirstCombinationUsingCombinables(a, b, true);
    if (!combination) return false;
    if (combination->IsInvalid()) {
        errorText = combination->CombinationName();
        return false;
    }
    mCombinationHandler->MakeCombination(brain, *combination, position);
    return true;
}

// Reports errors as CombineInventoryItems does, but success is a job that the caller has to run;
// null stands for both kinds of failure, and errorText tells them apart.
JobPtr LogicController::CombineInventoryItemWithRoom(InventoryItem* item, LevelRoom* room,
                                                     Engine::Vec3 position, std::string& errorText) {
    errorText.clear();
    if (!item || !room || !CheckIsLevelInitialized()) return nullptr;
    auto combination = mCombinationHandler->GetFirstCombinationUsingCombinables(item, room, true);
    if (!combination) return nullptr;
    if (combination->IsInvalid()) {
        errorText = combination->CombinationName();
        return nullptr;
    }
    return CombineJob::Create(combination, position);
}

// Follows the room variant, except that the entity is first replaced by its active alternative,
// and the entity is passed as the first combinable with the item second.
JobPtr LogicController::CombineInventoryItemWithGameEntity(InventoryItem* item, GameEntity* entity,
                                                           Engine::Vec3 position, std::string& errorText) {
    errorText.clear();
    entity = GetActiveEntityOrAlternative(entity);
    if (!item || !entity || !CheckIsLevelInitialized()) return nullptr;
    auto combination = mCombinationHandler->GetFirstCombinationUsingCombinables(entity, item, true);
    if (!combination) return nullptr;
    if (combination->IsInvalid()) {
        errorText = combination->CombinationName();
        return nullptr;
    }
    return CombineJob::Create(combination, position);
}

// Reacts to failures alone. The bubble appears if the inventory panel is visible and the player
// carries something; with empty hands there would be nothing to combine.
void LogicController::ShowComboSuccess(bool success) {
    ILevelHud* hud = Services().Hud();
    if (success || !hud || !hud->IsInventoryPanelVisible()) return;
    Actor* player = PlayerActor();
    if (player && player->Inventory() && !player->Inventory()->IsEmpty()) hud->SetCombineBubbleVisible(true);
}

}  // namespace Brakk::Game::Logic
