/*
 * Binds the names in a level's combinations to objects of the scene, finds the combinations that
 * one or two objects can form, and carries a combination out. RefreshSceneReferences fills two
 * maps, from combination to result and from ingredient to object, keyed by address rather than by
 * name. The queries that read these maps bind on demand, so they also work before OnStarted has
 * run. MakeCombination relies on the same bindings: it first takes the consumed ingredients away
 * and then puts the result in their place.
 */
#include "logic/combinations/CombinationHandler.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/score/LevelData.h"
#include "logic/services/LogicServices.h"

#include "world/anim/EntityAnimation.h"
#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::Logic {

void CombinationHandler::OnStarted() {
    // Binds again even if an earlier query has already done so, because the list of unbound
    // combinations is needed here.
    std::vector<Combination*> unbound = RefreshSceneReferences();
    if (mSanitizeAtLaunch && !unbound.empty()) {
        // One missing ingredient is enough to drop the whole combination. Empty asset slots stay,
        // since null never enters the unbound list; that is why the loops over the assets test for
        // it.
        std::erase_if(mCombinationAssets, [&](const std::shared_ptr<Combination>& c) {
            return std::find(unbound.begin(), unbound.end(), c.get()) != unbound.end();
        });
        LogicController* logic = LogicController::Instance();
        Engine::Log::Error(
            "Combinations: santized at launch for Level '{0}'",
            logic && logic->CurrentLevel() ? logic->CurrentLevel()->LevelName() : std::string{});
    }
    if (mDebugOutput) {
        for (auto& [combination, result] : mCombineResults)
            Engine::Log::Info("{0}->{1}", combination->CombinationName(),
                              result ? result->GetLogicName() : "<null>");
    }
}

void CombinationHandler::OnDestroyed() {
    mCombineResults.clear();
    mIngredientSceneRefs.clear();
}

// Returns the combinations with at least one ingredient that was not found. Without a controller,
// a level or its data it leaves early with both maps empty; mIsInitialized is not set on that
// path, so if nothing was bound before, the next query tries again.
std::vector<Combination*> CombinationHandler::RefreshSceneReferences() {
    std::vector<Combination*> unbound;
    mCombineResults.clear();
    mIngredientSceneRefs.clear();
    LogicController* logic = LogicController::Instance();
    LevelRoot* level = logic ? logic->CurrentLevel() : nullptr;
    LevelData* data = level ? LevelData::Of(level) : nullptr;
    if (!level || !data) return unbound;
    for (auto& combination : mCombinationAssets) {
        if (!combination) continue;
        // The search order matters when an entity and an inventory item share a name: a result
        // resolves to the entity, whereas an ingredient below resolves to the item.
        ICombinable* result = logic->GetEntityByName(combination->CombinationName());
        if (!result) result = data->GetInventoryItemByName(combination->CombinationName());
        // Null is stored as well: a result that cannot be found does not make the combination
        // unbound, only a missing ingredient does.
        mCombineResults[combination.get()] = result;
        for (const Ingredient& ingredient : combination->Ingredients()) {
            ICombinable* object = data->GetInventoryItemByName(ingredient.IngredientName());
            if (!object) object = logic->GetEntityByName(ingredient.IngredientName());
            if (!object) object = logic->GetRoomByName(ingredient.IngredientName());
            if (object) {
                mIngredientSceneRefs[&ingredient] = object;
            } else {
                // A combination with two missing ingredients is logged twice but listed once.
                if (std::find(unbound.begin(), unbound.end(), combination.get()) == unbound.end())
                    unbound.push_back(combination.get());
                Engine::Log::Error("Combinations: '{0}' for combi '{1}' not found in scene [ {2} ]",
                                   ingredient.IngredientName(), combination->CombinationName(),
                                   level->LevelName());
            }
        }
    }
    // Set even when some ingredients stayed unbound, so EnsureBound does not search for them
    // again; an object that appears later is only picked up by another refresh.
    mIsInitialized = true;
    return unbound;
}

void CombinationHandler::EnsureBound() {
    if (!mIsInitialized) RefreshSceneReferences();
}

Combination* CombinationHandler::GetCombinationByName(std::string_view name) const {
    for (auto& combination : mCombinationAssets) {
        if (combination && Engine::NameEquals(combination->CombinationName(), name)) return combination.get();
    }
    return nullptr;
}

// Compares object identity only, so an object that merely shares an ingredient's name is not
// recognised here, unlike in Matches. The cost is a walk over all bound ingredients.
bool CombinationHandler::IsIngredient(const ICombinable* combinable) {
    EnsureBound();
    for (auto& [ingredient, object] : mIngredientSceneRefs) {
        if (object == combinable) return true;
    }
    return false;
}

ICombinable* CombinationHandler::GetSceneReference(const Ingredient& ingredient) {
    EnsureBound();
    auto it = mIngredientSceneRefs.find(&ingredient);
    return it == mIngredientSceneRefs.end() ? nullptr : it->second;
}

// Null means either that the combination is not in the map or that its result name matched
// nothing.
ICombinable* CombinationHandler::GetCombineResult(const Combination& combination) {
    EnsureBound();
    auto it = mCombineResults.find(&combination);
    return it == mCombineResults.end() ? nullptr : it->second;
}

// The first ingredient, in authored order, whose entity carries a handler decides. Ingredients
// bound to items or rooms, or not bound at all, are passed over.
IMiniGameHandler* CombinationHandler::GetMiniGameDefinition(const Combination& combination) {
    for (const Ingredient& ingredient : combination.Ingredients()) {
        auto* entity = dynamic_cast<GameEntity*>(GetSceneReference(ingredient));
        if (!entity) continue;
        for (auto& component : entity->GetNode().Components()) {
            if (auto* handler = dynamic_cast<IMiniGameHandler*>(component.get())) {
                // A mismatch between the flag and the component is only reported; the component
                // counts.
                if (!entity->GetFlag(EntityFlag::MiniGame))
                    Engine::Log::Warning(
                        "CombinationHandler: MiniGameHandler found on '{0}', but MiniGame-Flag is false...",
                        entity->WorldObjectName());
                return handler;
            }
        }
    }
    return nullptr;
}

InventoryItem* CombinationHandler::GetFirstInventoryItemIngredient(const Combination& combination) {
    for (const Ingredient& ingredient : combination.Ingredients()) {
        if (auto* item = dynamic_cast<InventoryItem*>(GetSceneReference(ingredient))) return item;
    }
    return nullptr;
}

GameEntity* CombinationHandler::GetFirstEntityIngredient(const Combination& combination) {
    for (const Ingredient& ingredient : combination.Ingredients()) {
        if (auto* entity = dynamic_cast<GameEntity*>(GetSceneReference(ingredient))) return entity;
    }
    return nullptr;
}

LevelRoom* CombinationHandler::GetFirstRoomIngredient(const Combination& combination) {
    for (const Ingredient& ingredient : combination.Ingredients()) {
        if (auto* room = dynamic_cast<LevelRoom*>(GetSceneReference(ingredient))) return room;
    }
    return nullptr;
}

bool CombinationHandler::Matches(const Ingredient& ingredient, const ICombinable* object) {
    // Needed before the comparison below: an unbound ingredient yields null, which would otherwise
    // equal a null object and count as a match.
    if (!object) return false;
    // An unbound ingredient matches by name only.
    if (GetSceneReference(ingredient) == object) return true;
    // With name matching on, a second object of the same name can stand in for the bound one.
    return mMatchByName && Engine::NameEquals(ingredient.IngredientName(), object->GetLogicName());
}

// With two objects, both must match and by different ingredients. With one, only combinations of
// exactly one ingredient count: a single object does not bring up a combination that needs it
// together with another.
std::vector<std::shared_ptr<Combination>> CombinationHandler::GetCombinationsUsingCombinables(
    ICombinable* a, ICombinable* b) {
    std::vector<std::shared_ptr<Combination>> result;
    // Lets a caller leave either argument empty: (null, x) is handled as (x, null).
    if (!a) std::swap(a, b);
    if (!a) return result;
    EnsureBound();
    for (auto& combination : mCombinationAssets) {
        if (!combination) continue;
        bool forA = false, forB = false;
        for (const Ingredient& ingredient : combination->Ingredients()) {
            if (Matches(ingredient, a)) {
                // An ingredient that fits both objects counts for the first only, so passing the
                // same object twice finds no pair.
                forA = true;
            } else if (b && Matches(ingredient, b)) {
                forB = true;
            }
        }
        if (b ? (forA && forB) : (forA && combination->IngredientCount() == 1)) result.push_back(combination);
    }
    return result;
}

std::shared_ptr<Combination> CombinationHandler::GetFirstCombinationUsingCombinables(ICombinable* a,
                                                                                     ICombinable* b,
                                                                                     bool validOnly) {
    auto matches = GetCombinationsUsingCombinables(a, b);
    if (matches.empty()) return nullptr;
    if (validOnly) {
        for (auto& combination : matches) {
            if (!combination->IsInvalid()) return combination;
        }
    }
    // Also reached with validOnly when every match is invalid, so a non-null answer does not prove
    // that the combination is valid.
    return matches.front();
}

std::shared_ptr<Combination> CombinationHandler::GetFirstCombinationUsingSingleCombinable(ICombinable* a) {
    auto matches = GetCombinationsUsingCombinables(a, nullptr);
    return matches.empty() ? nullptr : matches.front();
}

// Without a controller nothing happens. A brain without an entity or inventory can still combine
// entities, but items are then neither removed nor added. A position of zero on all three axes
// means none was given.
void CombinationHandler::MakeCombination(ActorBrain& brain, Combination& combination, Engine::Vec3 position) {
    LogicController* logic = LogicController::Instance();
    if (!logic) return;
    EnsureBound();
    GameEntity* self = brain.Entity();
    InventoryHandler* inventory = self ? self->Inventory() : nullptr;
    LevelData* data = LevelData::Of(logic->CurrentLevel());
    LevelRoom* resultRoom = nullptr;
    bool consumedIsResult = false;
    // Whoever sits or hides in an object that the combination takes away is in its twin once that
    // stands in its place (the sofa sawn under the neighbour): left inside an object that is gone, he
    // would wait there for ever.
    std::vector<Actor*> occupants;
    for (const Ingredient& ingredient : combination.Ingredients()) {
        if (!ingredient.ConsumeOnUse()) continue;
        ICombinable* consumption = nullptr;
        // The leftover of an ingredient is looked up as an inventory item first, then as an
        // entity; an empty name means that it leaves nothing behind.
        if (!ingredient.ConsumeResultName().empty()) {
            consumption = data ? data->GetInventoryItemByName(ingredient.ConsumeResultName()) : nullptr;
            if (!consumption) consumption = logic->GetEntityByName(ingredient.ConsumeResultName());
        }
        ICombinable* bound = GetSceneReference(ingredient);
        if (auto* item = dynamic_cast<InventoryItem*>(bound); item && inventory) {
            inventory->Remove(item, 1);
        } else if (auto* entity = dynamic_cast<GameEntity*>(bound)) {
            // Noted before the entity is taken out of the world, so that the result can appear in
            // the same room. If several entities are consumed, the last one decides.
            resultRoom = entity->CurrentRoom();
            // An entity named like the combination is itself the result. It must stay in the
            // world, and the flag keeps the placing step below from running.
            if (Engine::NameEquals(entity->WorldObjectName(), combination.CombinationName())) {
                consumedIsResult = true;
            } else {
                for (Actor* actor : logic->Registries().GetAllActors(false)) {
                    if (actor && actor->ParentEntity() == entity) occupants.push_back(actor);
                }
                logic->RemoveEntityFromWorld(entity);
            }
        }
        if (consumption) {
            if (auto* item = dynamic_cast<InventoryItem*>(consumption)) {
                // A leftover is handed out only if the actor has none: a count of 0 becomes 1,
                // while 1 or 2 stays as it is. The combination's result further down is added each
                // time.
                if (inventory && inventory->GetCount(item) < 1) inventory->Add(logic->SharedItem(item), 1);
            } else if (auto* entity = dynamic_cast<GameEntity*>(consumption)) {
                entity->SetIsActiveInWorld(true);
            }
            Engine::Log::Info("Combination: consumption of ingredient '{0}' resulted in '{1}'",
                              ingredient.GetLogicName(), consumption->GetLogicName());
        }
    }
    ICombinable* result = GetCombineResult(combination);
    if (result && !consumedIsResult) {
        auto* entity = dynamic_cast<GameEntity*>(result);
        // An entity that is already active also takes this branch, but fails the item test and is
        // left as it stands.
        if (!entity || entity->IsActiveInWorld()) {
            if (auto* item = dynamic_cast<InventoryItem*>(result); item && inventory)
                inventory->Add(logic->SharedItem(item), 1);
        } else {
            // The room of a consumed entity comes first, then the result's own room, and the
            // acting character's room as the last resort.
            LevelRoom* room = resultRoom ? resultRoom : entity->CurrentRoom();
            if (!room) room = brain.CurrentRoom();
            if (position.x != 0 || position.y != 0 || position.z != 0) entity->SetPosition(position);
            std::string anim = combination.ResultAnimNameToPlay();
            // The animation authored for the result wins, then the entity's default, then the
            // plain name "ms", so the name is not left empty merely because nothing was authored.
            if (anim.empty()) anim = entity->DefaultAnim() ? entity->DefaultAnim()->Name() : "ms";
            logic->AddEntityToWorld(entity, room, combination.ResultSpriteLayer(), anim);
            for (Actor* actor : occupants) actor->SetParentEntity(entity, true);
        }
    }
    // Runs for a trick even if no result was found or the consumed entity was itself the result.
    if (combination.IsTrick()) {
        logic->PlayApplause(ApplauseType::Install);
        logic->TriggerTutorial(TutorialID::Setup, true);
    }
}

}  // namespace Brakk::Game::Logic
