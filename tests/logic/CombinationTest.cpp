// Combinations: which combinations a pair or a single object finds, the preference for valid ones, and what
// carrying one out consumes, hands out and puts into the world.

#include "LogicFixture.h"

#include "logic/combinations/CombinationHandler.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Logic::Testing {
namespace {

struct CombinationFixture : LogicFixture {
    CombinationFixture() {
        handler = levelNode->GetComponent<CombinationHandler>();
        for (const char* name : {"rope", "tape", "glue", "knot"}) {
            auto item = std::make_shared<InventoryItem>();
            item->Initialize(name, name, "", nullptr, nullptr, nullptr);
            levelData->AddInventoryItem(item);
            items.push_back(item);
        }
        // An object of the hall that bears the rope's name in capitals.
        bigRope = hall->GetNode().CreateChild("ROPE")->AddComponent<Game::Item>();
        bigRope->SetWorldObjectName("ROPE");
    }
    InventoryItem* ItemAt(int index) { return items[static_cast<std::size_t>(index)].get(); }
    std::shared_ptr<Combination> Add(std::string name, bool invalid, std::vector<Ingredient> ingredients) {
        auto combination = std::make_shared<Combination>();
        combination->Initialize(std::move(name), "", 0, false, invalid, std::move(ingredients));
        handler->AddCombination(combination);
        return combination;
    }
    std::string Found(ICombinable* a, ICombinable* b, bool validOnly = false) {
        auto combination = handler->GetFirstCombinationUsingCombinables(a, b, validOnly);
        return combination ? combination->CombinationName() : "none";
    }

    CombinationHandler* handler = nullptr;
    std::vector<std::shared_ptr<InventoryItem>> items;  // rope, tape, glue, knot
    Game::Item* bigRope = nullptr;
};

TEST(Combinations, PairsAndSingleObjectsFindTheirCombinations) {
    CombinationFixture f;
    f.Add("trap", false, {Ingredient("rope", true), Ingredient("Tape", true), Ingredient("hall/sofa", true)});
    f.Add("peek", false, {Ingredient("kitchen/box", false)});
    f.Add("glue_fails", true, {Ingredient("glue", true), Ingredient("rope", true)});
    f.Add("glue_holds", false, {Ingredient("glue", true), Ingredient("rope", true)});
    f.Start();
    InventoryItem* rope = f.ItemAt(0);
    InventoryItem* tape = f.ItemAt(1);
    InventoryItem* glue = f.ItemAt(2);

    struct Case {
        ICombinable* a;
        ICombinable* b;
        bool validOnly;
        const char* found;
    };
    const Case cases[] = {
        {tape, rope, false, "trap"},        // two of three ingredients, in either order
        {rope, tape, false, "trap"},        //
        {f.sofa, rope, false, "trap"},      //
        {nullptr, f.box, false, "peek"},    // a single object in the second place
        {f.box, nullptr, false, "peek"},    // one ingredient: found alone
        {rope, nullptr, false, "none"},     // more than one: never alone
        {rope, rope, false, "none"},        // the same object twice
        {f.bigRope, tape, false, "trap"},   // by name, without regard to case, though bound to another
        {glue, rope, false, "glue_fails"},  //
        {glue, rope, true, "glue_holds"},   // the valid one is preferred
        {nullptr, nullptr, false, "none"},  //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        EXPECT_EQ(f.Found(c.a, c.b, c.validOnly), c.found);
    }
    EXPECT_EQ(f.handler->GetFirstCombinationUsingSingleCombinable(f.box)->CombinationName(), "peek");
    f.handler->SetMatchByName(false);
    EXPECT_EQ(f.Found(f.bigRope, tape), "none");
    EXPECT_EQ(f.Found(rope, tape), "trap");

    // When all matches are invalid, the first is answered.
    f.handler->Combinations().erase(f.handler->Combinations().end() - 1);
    EXPECT_EQ(f.Found(glue, rope, true), "glue_fails");
    EXPECT_EQ(f.handler->GetCombinationByName("GLUE_FAILS")->CombinationName(), "glue_fails");
    EXPECT_TRUE(f.handler->IsIngredient(rope));
    EXPECT_FALSE(f.handler->IsIngredient(f.ItemAt(3)));
}

TEST(Combinations, CarryingOutConsumesHandsOutAndPlacesTheResult) {
    CombinationFixture f;
    InventoryItem* rope = f.ItemAt(0);
    InventoryItem* tape = f.ItemAt(1);
    InventoryItem* glue = f.ItemAt(2);
    InventoryItem* knot = f.ItemAt(3);
    Ingredient byRope("rope", true);
    byRope.SetConsumeResultName("Tape");
    auto tying = f.Add("knot", false, {byRope, Ingredient("Tape", false)});
    f.Add("mess", true, {Ingredient("glue", true), Ingredient("Tape", true)});
    auto keep = f.Add("hall/sofa", false, {Ingredient("Tape", false), Ingredient("hall/sofa", true)});
    f.Start();
    InventoryHandler* held = f.jasko->Inventory() ? f.jasko->Inventory() : f.jasko->AddInventory();
    for (auto& item : f.items) held->Add(item, 1);

    // The rope goes; its consumption result is held already and not added again; the result is added
    // although one is held.
    f.handler->MakeCombination(*f.jaskoBrain, *tying, {0, 0, 0});
    EXPECT_EQ(held->GetCount(rope), 0);
    EXPECT_EQ(held->GetCount(tape), 1);
    EXPECT_EQ(held->GetCount(knot), 2);

    // An invalid combination of two items leaves both and names itself.
    std::string error;
    EXPECT_FALSE(f.logic->CombineInventoryItems(*f.jaskoBrain, glue, tape, {0, 0, 0}, error));
    EXPECT_EQ(error, "mess");
    EXPECT_EQ(held->GetCount(glue), 1);
    EXPECT_EQ(held->GetCount(tape), 1);

    // A consumed entity that bears the combination's name stays as its own result.
    f.handler->MakeCombination(*f.jaskoBrain, *keep, {0, 0, 0});
    EXPECT_TRUE(f.sofa->IsActiveInWorld());
    EXPECT_FALSE(f.sofaBroken->IsActiveInWorld());

    // The level's trick: the sofa goes, its sawn twin comes where it was authored, and the applause plays.
    held->Add(f.saw, 1);
    auto sawing = f.handler->GetFirstCombinationUsingCombinables(f.saw.get(), f.sofa, true);
    ASSERT_NE(sawing, nullptr);
    f.handler->MakeCombination(*f.jaskoBrain, *sawing, {0, 0, 0});
    EXPECT_FALSE(f.sofa->IsActiveInWorld());
    EXPECT_TRUE(f.sofaBroken->IsActiveInWorld());
    EXPECT_EQ(f.sofaBroken->CurrentRoom(), f.hall);
    EXPECT_EQ(f.sofaBroken->Position(), (Engine::Vec3{5, 1, 0}));
    EXPECT_EQ(held->GetCount(f.saw.get()), 0);
    EXPECT_EQ(f.audio.applauses, (std::vector<ApplauseType>{ApplauseType::Install}));
}

}  // namespace
}  // namespace Brakk::Game::Logic::Testing
