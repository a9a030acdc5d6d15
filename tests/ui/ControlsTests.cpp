// The effects of controls, the cycle buttons, the small one-purpose components, the helpers, and the
// components that pick sprites and visibility by platform and device.

#include "UIRig.h"

#include "ui/framework/Extensions.h"
#include "ui/framework/PlatformProviders.h"
#include "ui/framework/SmallControls.h"
#include "ui/framework/UIEffectHandler.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace Brakk;
using namespace Brakk::Game::UI;
using namespace Brakk::Game::UI::Testing;
namespace EUI = Brakk::Engine::UI;

namespace {

EUI::Button* MakeButton(Engine::Node* parent, std::string name, Engine::Vec2 at) {
    Engine::Node* node = parent->CreateChild(std::move(name));
    auto* rect = node->AddComponent<EUI::UIRect>();
    rect->SetPosition(at);
    rect->SetSize({200, 80});
    node->AddComponent<EUI::Image>();
    return node->AddComponent<EUI::Button>();
}

}  // namespace

// Under the mouse a control whose effect is only on selection shows none; under a pad it punches on
// every selection, and a punch that starts while another runs first brings the scale back.
TEST(UIEffectHandler, PunchesOnSelectionUnderAPadOnlyAndNeverDrifts) {
    for (InputDevice device : {InputDevice::MouseKeyboard, InputDevice::GamePad}) {
        UIRig rig;
        rig.uiInput->SetDevice(device);
        EUI::Button* button = MakeButton(rig.canvas, "Play", {0, 0});
        auto* effect = button->GetNode().AddComponent<UIEffectHandler>();
        rig.Frames(2);
        EXPECT_EQ(effect->EffectMask(),
                  device == InputDevice::GamePad ? UIEventMask::OnSelect : UIEventMask::OnPointerEnter);
        rig.events->SetSelected(&button->GetNode());
        rig.Frames(6);
        bool punched = button->GetNode().LocalScale() != Engine::Vec2{1, 1};
        EXPECT_EQ(punched, device == InputDevice::GamePad);
        for (int i = 0; i < 5; ++i) {
            effect->DoEffect();
            rig.Frames(7);
        }
        rig.Frames(70);
        EXPECT_EQ(button->GetNode().LocalScale(), (Engine::Vec2{1, 1}));
        // A quiet selection (a box giving the selection back) shows no effect.
        rig.events->SetSelected(nullptr);
        Game::UIInput::Of(*rig.engine).SelectNow(*rig.engine, &button->GetNode(), false);
        rig.Frames(6);
        EXPECT_EQ(button->GetNode().LocalScale(), (Engine::Vec2{1, 1}));
    }
}

// Left and right step the value; up and down cancel the step and let the selection move on.
TEST(CycleButtonBase, StepsWithLeftAndRightAndLetsUpAndDownThrough) {
    UIRig rig;
    struct Cycle : CycleButtonBase {
        int value = 0, cancels = 0;
        void StepForward(bool doEffect) override {
            ++value;
            CycleButtonBase::StepForward(doEffect);
        }
        void StepBackward(bool doEffect) override {
            --value;
            CycleButtonBase::StepBackward(doEffect);
        }
        void CancelStep() override { ++cancels; }
    };
    EUI::Button* preset = MakeButton(rig.canvas, "Preset", {0, 100});
    preset->GetNode().AddComponent<EUI::Text>()->SetText("Default");
    auto* cycle = preset->GetNode().AddComponent<Cycle>();
    EUI::Button* below = MakeButton(rig.canvas, "Below", {0, -100});
    int changes = 0;
    cycle->OnValueChanged.Add(&changes, 1, [&changes](CycleButtonBase&) { ++changes; });
    rig.Frames(2);
    EXPECT_EQ(cycle->LabelText(), "Default");
    rig.events->SetSelected(&preset->GetNode());
    rig.events->Move(EUI::MoveDirection::Right);
    rig.events->Move(EUI::MoveDirection::Right);
    rig.events->Move(EUI::MoveDirection::Left);
    EXPECT_EQ(cycle->value, 1);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(rig.events->Selected(), &preset->GetNode());
    rig.events->Move(EUI::MoveDirection::Down);
    EXPECT_EQ(cycle->cancels, 1);
    EXPECT_EQ(rig.events->Selected(), &below->GetNode());
}

namespace {

// The controls of the test data, on the rig's canvas.
Engine::Node* LoadControls(UIRig& rig) {
    rig.engine->GetPaths().SetGeneratedFolder(std::filesystem::path(BRAKK_SOURCE_DIR) / "tests/data/ui");
    Engine::Node* root = Engine::InstantiateTemplate(*rig.engine, "framework_controls.yaml", rig.canvas);
    EXPECT_TRUE(root);
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
    rig.Frames(2);
    return root;
}

}  // namespace

// One control that cannot be used is jumped over; two in a row stop the jump.
TEST(SkipNonInteractable, JumpsOverOneDisabledNeighbourOnly) {
    for (bool twoInARow : {false, true}) {
        UIRig rig;
        Engine::Node* root = LoadControls(rig);
        if (twoInARow) root->Find("Next")->GetComponent<EUI::Button>()->SetInteractable(false);
        rig.events->SetSelected(root->Find("Top"));
        rig.events->Move(EUI::MoveDirection::Down);
        // Two in a row: the jump stops, and the named neighbour takes the selection as it would anyway.
        EXPECT_EQ(rig.events->Selected(), twoInARow ? root->Find("Off") : root->Find("Next"));
    }
}

TEST(SmallControls, SnapSpacerAndScrollHelpers) {
    EXPECT_NEAR(SnapToPixelGrid::SnapOffset({0.125f, 0.0f}, 100).x, -0.005f, 1e-6f);
    EXPECT_NEAR(SnapToPixelGrid::SnapOffset({0.135f, 0.2f}, 100).x, 0.005f, 1e-6f);
    EXPECT_EQ(UIColors::Colorize("Well done", UIColors::Green), "<color=#58CD24>Well done</color>");

    UIRig rig;
    Engine::Node* spacer = rig.canvas->CreateChild("Spacer");
    spacer->AddComponent<EUI::UIRect>();
    auto* slots = spacer->AddComponent<SpacerSlotHandler>();
    slots->SetSlotCount(4);
    slots->SetSlotWidth(-10);
    EXPECT_FLOAT_EQ(slots->SlotWidth(), 0);
    slots->SetSlotWidth(90);
    rig.Frames(2);
    EXPECT_FLOAT_EQ(spacer->GetComponent<EUI::UIRect>()->RectSize().x, 360);

    // A list of ten rows in a view of three: the sixth row scrolls to the middle of the view.
    Engine::Node* list = rig.canvas->CreateChild("List");
    list->AddComponent<EUI::UIRect>()->SetSize({400, 300});
    auto* scroll = list->AddComponent<EUI::ScrollView>();
    Engine::Node* content = list->CreateChild("Content");
    auto* contentRect = content->AddComponent<EUI::UIRect>();
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSize({0, 1000});
    scroll->SetContent(contentRect);
    std::vector<EUI::UIRect*> rows;
    for (int i = 0; i < 10; ++i) {
        auto* row = content->CreateChild("Row")->AddComponent<EUI::UIRect>();
        row->SetAnchors({0, 1}, {1, 1});
        row->SetPivot({0.5f, 1});
        row->SetPosition({0, -100.0f * i});
        row->SetSize({0, 100});
        rows.push_back(row);
    }
    rig.Frames(2);
    EXPECT_NEAR(Extensions::NormalizeScrollDistance(*scroll, ScrollAxis::Vertical, 350), 0.5f, 1e-4f);
    Extensions::ScrollToCenter(*scroll, *rows[5], 0);
    rig.Frames(2);
    EXPECT_NEAR(rows[5]->ScreenBounds().Center().y,
                list->GetComponent<EUI::UIRect>()->ScreenBounds().Center().y, 1.0f);
    // A timed scroll is tagged with the view's instance number: killed by it, it stops where it is.
    Engine::Tweener& tweener = Engine::Tweener::Install(*rig.engine);
    const Engine::TweenId scrollId(Extensions::InstanceNumber(*scroll));
    Extensions::ScrollToCenter(*scroll, *rows[1], 0.5f);
    EXPECT_TRUE(tweener.IsTweening(scrollId));
    EXPECT_EQ(tweener.Kill(scrollId), 1);
    EXPECT_NEAR(rows[5]->ScreenBounds().Center().y,
                list->GetComponent<EUI::UIRect>()->ScreenBounds().Center().y, 1.0f);
    // Content as tall as its view cannot scroll: no distance to normalise.
    contentRect->SetSize({0, 300});
    rig.Frames(2);
    EXPECT_EQ(Extensions::NormalizeScrollDistance(*scroll, ScrollAxis::Vertical, 50), 0);
}

// The resolvers take the desktop's entry; one without it keeps its picture and says so.
TEST(PlatformProviders, ResolversTakeTheDesktopsPictureOrSayThereIsNone) {
    UIRig rig;
    rig.engine->GetPaths().SetGeneratedFolder(std::filesystem::path(BRAKK_SOURCE_DIR) / "tests/data/ui");
    Engine::Node* root = Engine::InstantiateTemplate(*rig.engine, "sprite_resolvers.yaml", rig.canvas);
    ASSERT_TRUE(root);
    rig.Frames(2);
    auto shown = [&](const char* path) {
        auto sprite = root->Find(path)->GetComponent<EUI::Image>()->GetSprite();
        return sprite ? sprite->Name() : std::string("none");
    };
    EXPECT_EQ(shown("DesktopButton"), "ui/glyph_cancel.svg");
    EXPECT_EQ(shown("DesktopImage"), "ui/check.svg");
    EXPECT_EQ(shown("AndroidImage"), "ui/glyph_submit.svg");
    EXPECT_EQ(rig.errors,
              std::vector<std::string>{
                  "SpriteResolver::SetPlatformSprite: no sprite set for platform: Desktop (AndroidImage)"});
}

TEST(PlatformProviders, SpritesAndVisibilityByPlatformAndDevice) {
    UIRig rig;
    Engine::Node* root = LoadControls(rig);
    auto shown = [&](const char* path) {
        auto sprite = root->Find(path)->GetComponent<EUI::Image>()->GetSprite();
        return sprite ? sprite->Name() : std::string("none");
    };
    EXPECT_EQ(DevicePlatform(), 2) << "the desktop player";
    EXPECT_EQ(shown("UniversalHint"), "ui/glyph_submit.svg");
    EXPECT_EQ(shown("MouseHint"), "ui/glyph_cancel.svg");
    EXPECT_EQ(shown("BareHint"), "ui/glyph_cancel.svg");
    rig.uiInput->SetDevice(InputDevice::MouseKeyboard);
    EXPECT_EQ(shown("MouseHint"), "ui/check.svg");
    root->Find("BareHint")->GetComponent<EUI::Image>()->SetSprite(nullptr);
    rig.uiInput->SetDevice(InputDevice::Touch);
    EXPECT_EQ(shown("BareHint"), "none") << "no mouse picture: the picture stays as it was";
    rig.uiInput->SetDevice(InputDevice::GamePad);
    EXPECT_EQ(shown("MouseHint"), "ui/glyph_cancel.svg");
    EXPECT_EQ(shown("BareHint"), "ui/glyph_cancel.svg");

    EXPECT_TRUE(root->Find("KeptOnDesktop")->ActiveSelf());
    EXPECT_FALSE(root->Find("RemovedOnDesktop")->ActiveSelf());
    EXPECT_FALSE(root->Find("NotListed")->ActiveSelf());
    EXPECT_TRUE(root->Find("Unlisted")->ActiveSelf());
    auto* forced = root->Find("KeptOnDesktop")->GetComponent<ConditionalDeactivation>();
    forced->SetForceDeactivation(true);
    EXPECT_FALSE(forced->ActiveAtStart());
    EXPECT_TRUE(root->Find("KeptOnDesktop")->ActiveSelf()) << "a later change only updates the decision";

    EXPECT_TRUE(root->Find("DesktopPanel")->ActiveSelf());
    EXPECT_FALSE(root->Find("ConsolePanel")->ActiveSelf());
    EXPECT_TRUE(root->Find("EverywhereButConsole")->ActiveSelf());

    auto* backed = root->Find("Backed")->GetComponent<PanelSpriteProvider>();
    EXPECT_EQ(backed->RandomizedSprite(), backed->Background());
    EXPECT_EQ(shown("Backed"), "ui/panel.svg");
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}
