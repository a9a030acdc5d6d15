#pragma once
// A level's combinations bound to its objects: each ingredient to the inventory item, entity or room it
// stands for, each combination to the object it yields. The handler finds the combinations that use one
// or two objects and carries one out: it consumes the ingredients, hands out their consumption results and
// puts the result into the world or into the inventory. A component of the level root.

#include "world/inventory/Inventory.h"

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace Brakk::Game {
class GameEntity;
class ICombinable;
class LevelRoom;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class ActorBrain;
class IMiniGameHandler;

class CombinationHandler : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("combinations", &CombinationHandler::mCombinationAssets);
        f.Field("matchByName", &CombinationHandler::mMatchByName);
        f.Field("sanitizeAtLaunch", &CombinationHandler::mSanitizeAtLaunch);
        f.Field("debugOutput", &CombinationHandler::mDebugOutput);
    }

    Engine::Event<CombinationHandler*> OnCombinationsChanged;

    std::vector<std::shared_ptr<Combination>>& Combinations() { return mCombinationAssets; }
    void AddCombination(std::shared_ptr<Combination> combination) {
        mCombinationAssets.push_back(std::move(combination));
        mIsInitialized = false;
    }
    bool MatchByName() const { return mMatchByName; }
    void SetMatchByName(bool match) { mMatchByName = match; }
    void SetSanitizeAtLaunch(bool sanitize) { mSanitizeAtLaunch = sanitize; }

    // Binds ingredients and results; answers the combinations with ingredients the level lacks.
    std::vector<Combination*> RefreshSceneReferences();
    Combination* GetCombinationByName(std::string_view name) const;
    bool IsIngredient(const ICombinable* combinable);
    IMiniGameHandler* GetMiniGameDefinition(const Combination& combination);
    bool IsLaunchingMiniGame(const Combination& combination) { return GetMiniGameDefinition(combination); }
    ICombinable* GetCombineResult(const Combination& combination);
    ICombinable* GetSceneReference(const Ingredient& ingredient);
    InventoryItem* GetFirstInventoryItemIngredient(const Combination& combination);
    GameEntity* GetFirstEntityIngredient(const Combination& combination);
    LevelRoom* GetFirstRoomIngredient(const Combination& combination);
    std::vector<std::shared_ptr<Combination>> GetCombinationsUsingCombinables(ICombinable* a, ICombinable* b);
    std::shared_ptr<Combination> GetFirstCombinationUsingCombinables(ICombinable* a, ICombinable* b,
                                                                     bool validOnly);
    std::shared_ptr<Combination> GetFirstCombinationUsingSingleCombinable(ICombinable* a);
    void MakeCombination(ActorBrain& brain, Combination& combination, Engine::Vec3 position);

  protected:
    void OnStarted() override;
    void OnDestroyed() override;

  private:
    void EnsureBound();
    bool Matches(const Ingredient& ingredient, const ICombinable* object);

    std::vector<std::shared_ptr<Combination>> mCombinationAssets;
    bool mMatchByName = true;
    bool mSanitizeAtLaunch = true;
    bool mDebugOutput = false;
    std::map<const Combination*, ICombinable*> mCombineResults;
    std::map<const Ingredient*, ICombinable*> mIngredientSceneRefs;
    bool mIsInitialized = false;
};

}  // namespace Brakk::Game::Logic
