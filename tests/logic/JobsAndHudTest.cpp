// Jobs and HUD calls in detail: what the player uses from inside a hideout, and whose bubble a bubble is.

#include "LogicFixture.h"

#include "logic/combinations/CombinationHandler.h"
#include "logic/jobs/ItemJobs.h"
#include "logic/jobs/SimpleJobs.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace Brakk::Game::Logic::Testing {
namespace {

TEST(HudCalls, OnlyTheThreeHeadsHaveBubbles) {
    LogicFixture f;
    FakeHud hud;
    LogicServices::Of(f.engine).SetHud(&hud);
    Engine::Node* node = f.hall->GetNode().CreateChild("dog");
    auto* dog = node->AddComponent<Actor>();
    dog->SetWorldObjectName("dog");
    node->AddComponent<StillMovement>();
    auto* dogBrain = node->AddComponent<ActorBrain>();
    dogBrain->SetBrainScriptAsset(std::make_shared<TestScript>());
    f.Start();
    hud.bubbles.clear();

    // A pet's alarm sets no bubble, least of all the player's.
    f.logic->SetActorBubble(*dogBrain, "noise");
    f.logic->ClearActorBubble(*dogBrain);
    f.logic->Presentation().SetActorBubble(*dogBrain, static_cast<const IconDefinition*>(nullptr));
    EXPECT_TRUE(hud.bubbles.empty());

    f.logic->ClearActorBubble(*f.jaskoBrain);
    f.logic->ClearActorBubble(*f.neighborBrain);
    using Bubble = std::tuple<HeadOwner, bool, bool>;
    EXPECT_EQ(hud.bubbles,
              (std::vector<Bubble>{{HeadOwner::Player, false, true}, {HeadOwner::Neighbor, false, false}}));
    LogicServices::Of(f.engine).SetHud(nullptr);
}

TEST(ItemJobs, FromInsideAHideoutAnItemIsUsedAlone) {
    LogicFixture f;
    // An item used on its own, kept after use: the combination is named after the object it is used on.
    auto ring = std::make_shared<Combination>();
    ring->Initialize("hall/sofa", "", 0, false, false, {Ingredient("saw", false)});
    f.levelNode->GetComponent<CombinationHandler>()->AddCombination(ring);
    f.AddAction(f.sofa, "inv_saw", "jasko", 0.2f);
    f.Start();

    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "inside the wardrobe" : "in the open");
        f.jasko->SetParentEntity(hidden ? f.wardrobe : nullptr, false);
        f.jaskoBrain->AddJob(CombineJob::Create(ring, {0, 0, 0}));
        f.Tick();
        ASSERT_EQ(f.jaskoBrain->Jobs().Count(), 3);
        EXPECT_EQ(f.jaskoBrain->Jobs().At(0)->GetStateInfo(*f.jaskoBrain),
                  hidden ? "ActionJob (0/10), Actions: INV_SAW" : "ActionJob (0/15), Actions: SAW");
        f.Frames(30);
        EXPECT_EQ(f.jaskoBrain->Jobs().Count(), 1);
    }
}

// What the use of an object pushes, by the first tick after the use.
std::string UseOnce(LogicFixture& f, GameEntity* target) {
    f.jaskoBrain->AddJob(CommandJob::CreateUseItemCommandJob(target));
    f.Tick();
    std::string top(f.jaskoBrain->Jobs().At(0)->Name());
    f.jaskoBrain->StopAllJobs();
    f.Tick();
    return top;
}

TEST(SimpleJobs, UsingTheExitAndAHideout) {
    LogicFixture f;
    FakeInput input;
    LogicServices::Of(f.engine).SetInput(&input);
    f.Start();
    // The exit's lock is the test's, not the coins'.
    f.logic->SetIsGameWonCheckEnabled(false);
    // Locked, the exit is only looked at.
    f.exit->SetIsLocked(true);
    EXPECT_EQ(UseOnce(f, f.exit), "LookAtObjectJob");
    // Open, by touch: looked at first, left by the second use; under a game controller left at once.
    f.exit->SetIsLocked(false);
    input.device = InputDevice::Touch;
    EXPECT_EQ(UseOnce(f, f.exit), "LookAtObjectJob");
    EXPECT_TRUE(f.exit->ExitAtFirstUse());
    EXPECT_EQ(UseOnce(f, f.exit), "ActionJob");
    f.exit->SetExitAtFirstUse(false);
    input.device = InputDevice::GamePad;
    EXPECT_EQ(UseOnce(f, f.exit), "ActionJob");
    // A hideout is entered, unless he is in it already.
    EXPECT_EQ(UseOnce(f, f.wardrobe), "HideJob");
    f.jasko->SetParentEntity(f.wardrobe, false);
    EXPECT_EQ(UseOnce(f, f.wardrobe), "CommandJob");
    // A door leads through, a container opens.
    f.jasko->SetParentEntity(nullptr, false);
    EXPECT_EQ(UseOnce(f, f.hallDoor), "ChangeRoomJob");
    EXPECT_EQ(UseOnce(f, f.box), "ShowContainerJob");
    LogicServices::Of(f.engine).SetInput(nullptr);
}

TEST(SimpleJobs, IdleIntervalsHaveATwoSecondMinimum) {
    LogicFixture f;
    f.Start();
    ASSERT_EQ(f.logic->LogicTickRate(), 50);
    EXPECT_EQ(IdleJob::Create()->IdleTimeTicks(), 100);
    EXPECT_EQ(IdleJob::Create(0.5f)->IdleTimeTicks(), 100);
    EXPECT_EQ(IdleJob::Create(4.0f)->IdleTimeTicks(), 200);
}

}  // namespace
}  // namespace Brakk::Game::Logic::Testing
