// Jobs and HUD calls in detail: what the player uses from inside a hideout, and whose bubble a bubble is.

#include "LogicFixture.h"

#include "logic/combinations/CombinationHandler.h"
#include "logic/jobs/ItemJobs.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace Brakk::Game::Logic::Testing {
namespace {

// A HUD that notes the bubbles it is given and otherwise shows nothing.
class FakeHud : public ILevelHud {
  public:
    void SetHeadAnim(HeadOwner, std::string_view, bool) override {}
    void SetBubble(HeadOwner head, std::shared_ptr<Engine::Sprite> sprite, bool autoShow) override {
        bubbles.emplace_back(head, sprite != nullptr, autoShow);
    }
    std::shared_ptr<Engine::Sprite> MissingIconSprite() const override { return nullptr; }
    void SetHeadProgress(HeadOwner, float) override {}
    void SetRageMeter(float) override {}
    void SetStatusText(std::string_view, float) override {}
    void SetStatusTextLock(bool) override {}
    bool IsJaskoBubbleVisible() const override { return false; }
    void SetJaskoBubbleVisible(bool) override {}
    void ShowEntityText(GameEntity&, Anchor*, std::string_view) override {}
    void HideEntityText(GameEntity&) override {}
    bool HasEntityProgress(const GameEntity&) const override { return false; }
    bool IsEntityProgressVisible(const GameEntity&) const override { return false; }
    void ShowEntityProgress(GameEntity&, Anchor*) override {}
    void SetEntityProgress(GameEntity&, float) override {}
    void HideEntityProgress(GameEntity&) override {}
    bool IsStatusTextLocked() const override { return false; }
    std::string Word(HudWord) const override { return {}; }
    std::optional<std::string> ActionVerb(std::string_view) const override { return std::nullopt; }
    std::optional<bool> SneakButtonState() const override { return std::nullopt; }
    bool IsInventoryPanelVisible() const override { return false; }
    InventoryItem* SelectedInventoryItem() const override { return nullptr; }
    void SetSelectedInventoryItem(InventoryItem*) override {}
    InventoryItem* HoveredInventoryItem() const override { return nullptr; }
    bool IsInventoryItemDragged() const override { return false; }
    void ScrollInventoryLeft() override {}
    void ScrollInventoryRight() override {}
    bool IsCombineBubbleVisible() const override { return false; }
    void SetCombineBubbleVisible(bool) override {}
    void SetHintIconPanelVisible(bool) override {}
    void ToggleEntityDescription(GameEntity&) override {}
    void HideEntityDescription() override {}
    void ToggleInventoryDescription(InventoryItem&) override {}
    void HideInventoryDescription() override {}
    void HideAllHintIconSlots() override {}
    void ShowHintIconSlot(HintIconSlot, std::string_view) override {}
    void SetCursor(std::string_view) override {}
    void ApplyNextHudSizePreset() override {}
    void SetHudVisible(bool) override {}

    // Head, whether a sprite was given, automatic showing.
    std::vector<std::tuple<HeadOwner, bool, bool>> bubbles;
};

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

}  // namespace
}  // namespace Brakk::Game::Logic::Testing
