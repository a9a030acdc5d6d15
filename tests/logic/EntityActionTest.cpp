// An entity's actions: lookups by name, by actor and by object animation, replacement on adding, the
// lengths of their animations, and the first trick that counts.

#include "LogicFixture.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Logic::Testing {
namespace {

TEST(EntityActions, LookupsTellActorsApartAndAddingReplacesAtTheEnd) {
    LogicFixture f;
    // Added before Start, so the level start ties the name "neighbor" to its brain; the lookup by
    // neighborBrain below depends on that.
    EntityAction* neighborSaw = f.AddAction(f.sofa, "saw", "neighbor", 0.5f);
    f.Start();
    EntityActionHandler* handler = EntityActionHandler::Of(f.sofa);
    ASSERT_NE(handler, nullptr);
    EntityAction* jaskoSaw = handler->GetActionByNameForActor("SAW", f.jaskoBrain);
    ASSERT_NE(jaskoSaw, nullptr);
    EXPECT_EQ(jaskoSaw->ActorName(), "jasko");
    EXPECT_EQ(jaskoSaw->Handler(), handler);
    EXPECT_EQ(handler->GetActionByNameForActor("saw", f.neighborBrain), neighborSaw);
    // A null brain is no wildcard: both actions named "saw" belong to an actor, so neither
    // matches.
    EXPECT_EQ(handler->GetActionByNameForActor("saw", nullptr), nullptr);
    // Without an actor the first match in list order wins, and jasko's action still stands ahead
    // of the neighbor's.
    EXPECT_EQ(handler->GetActionByName("Saw"), jaskoSaw);
    EXPECT_EQ(handler->GetActionByName(""), nullptr);

    const int count = handler->ActionCount();
    auto again = std::make_shared<EntityAction>("SAW", "jasko", "", "", "", "", "", "", false, 0.7f, 0);
    // This action joins after the level start has resolved names, so its brain is set by hand.
    again->SetActorBrain(f.jaskoBrain);
    handler->Add(again);
    // "SAW" for jasko replaces "saw" for jasko: one out, one in. The neighbor's action of the same
    // name stays.
    EXPECT_EQ(handler->ActionCount(), count);
    EXPECT_EQ(handler->Actions().back(), again);
    EXPECT_EQ(handler->GetActionByNameForActor("saw", f.jaskoBrain), again.get());
    // The replacement went to the end, so the neighbor's action is now the first match by name
    // alone.
    EXPECT_EQ(handler->GetActionByName("saw"), neighborSaw);

    // Names that no longer resolve clear their references when the level resolves them again.
    again->SetBehaviorActorBrain(f.neighborBrain);
    handler->SetRuntimeReferencesForActions();
    EXPECT_EQ(again->GetActorBrain(), f.jaskoBrain);
    EXPECT_EQ(again->BehaviorActorBrain(), nullptr);
}

TEST(EntityActions, AnimationLengthsActorNamesAndTricks) {
    LogicFixture f;
    f.Start();
    EntityActionHandler* handler = EntityActionHandler::Of(f.jasko);
    struct Case {
        const char* action;
        float length;
    };
    // Both animations: the longer; one: its own; none: -1.
    for (const Case& c : {Case{"fight", 0.3f}, Case{"fear1", 0.2f}, Case{"decline", -1.0f}}) {
        SCOPED_TRACE(c.action);
        EntityAction* action = handler->GetActionByName(c.action);
        ASSERT_NE(action, nullptr);
        EXPECT_NEAR(action->AnimationLength(), c.length, 1e-4f);
    }
    // An action is also found by its object's animation, whose name is independent of the actor's
    // animation, here "beat".
    EXPECT_EQ(handler->GetActionByObjectAnimName("FLY_AWAY_NEIGHBOR"), handler->GetActionByName("fight"));
    EXPECT_EQ(handler->GetActionByName("fight")->ActorAnim()->Name(), "beat");

    // The actor's name becomes a prefix joined by an underscore; without an actor the action's
    // name stands alone.
    EXPECT_EQ(EntityAction::CreateActorActionName("", "leave"), "leave");
    EXPECT_EQ(EntityAction::CreateActorActionName("neighbor", "leave"), "neighbor_leave");

    EntityAction* fall = EntityActionHandler::ActionOf(f.sofaBroken, "fall");
    ASSERT_NE(fall, nullptr);
    auto dummy = std::make_shared<DummyTrick>();
    dummy->Initialize("warm_up");
    // Placed ahead of the sofa's trick, so a lookup that merely took the front element would
    // return the dummy.
    fall->TrickAssets().insert(fall->TrickAssets().begin(), dummy);
    EXPECT_EQ(EntityActionHandler::GetFirstTrickForAction(*fall), f.sofaTrick.get());
    EXPECT_EQ(EntityActionHandler::GetFirstTrickForAction(*EntityActionHandler::ActionOf(f.sofa, "saw")),
              nullptr);
}

}  // namespace
}  // namespace Brakk::Game::Logic::Testing
