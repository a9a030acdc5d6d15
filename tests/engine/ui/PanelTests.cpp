#include "UITestSupport.h"

using namespace Brakk::Engine;
using namespace Brakk::Engine::UI;
using namespace Brakk::Engine::UI::Testing;

namespace {

class SamplePanel : public ::testing::TestWithParam<glm::ivec2> {};

}  // namespace

// The sample panel, written as a template: its references resolve (a button's graphic, a toggle's group,
// the scroll view's content, the slider's parts), its controls answer, and it is drawn offscreen for a
// look at 16:9 and 4:3.
TEST_P(SamplePanel, LoadsFromItsTemplateAnswersAndDraws) {
    glm::ivec2 size = GetParam();
    UIRig rig(size.x, size.y);
    Node* root = InstantiateTemplate(*rig.engine, "panel.yaml");
    ASSERT_TRUE(root);
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
    rig.Frames(2);

    auto* quit = root->Find("Panel/Buttons/Quit")->GetComponent<Button>();
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->TargetGraphic(), root->Find("Panel/Buttons/Quit")->GetComponent<UI::Image>());
    auto* toggle = root->Find("Panel/Options/Camera")->GetComponent<Toggle>();
    EXPECT_EQ(toggle->Group(), root->Find("Panel/Options")->GetComponent<ToggleGroup>());
    EXPECT_TRUE(toggle->IsOn());
    auto* list = root->Find("Panel/List")->GetComponent<ScrollView>();
    EXPECT_EQ(list->Content(), root->Find("Panel/List/Viewport/Content")->GetComponent<UIRect>());
    auto* slider = root->Find("Panel/Options/Volume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 75);
    EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMax().x, 0.75f);
    auto* events = EventSystem::Current(*rig.engine);
    ASSERT_TRUE(events);
    EXPECT_EQ(events->Selected(), root->Find("Panel/Buttons/Play"));

    // The list is taller than its view; the wheel scrolls it.
    EXPECT_GT(list->ContentBounds().height, list->ViewBounds().height);
    rig.play->MouseMove(
        rig.ui->ToPointer(root->Find("Panel/List")->GetComponent<UIRect>()->ScreenBounds().Center()));
    rig.play->Frames();
    rig.play->Scroll({0, -1});
    rig.play->Frames();
    EXPECT_LT(list->VerticalNormalizedPosition(), 1);

    int clicks = 0;
    quit->Clicked.Add(&clicks, 1, [&clicks](Button&) { ++clicks; });
    rig.play->ClickAt(rig.ui->ToPointer(quit->GetNode().GetComponent<UIRect>()->ScreenBounds().Center()));
    EXPECT_EQ(clicks, 1);
    // Keys take over again from the pointer's selection.
    rig.play->KeyTap("up");
    EXPECT_EQ(events->Selected(), root->Find("Panel/Buttons/Levels"));
    rig.play->MouseMove({2, 2});
    rig.Frames(10);

    Brakk::Engine::Image frame = rig.Frame();
    ASSERT_EQ(frame.width, size.x);
    // The panel's cream fills the middle of the screen; the backdrop is plum at the corner.
    Rect panel = root->Find("Panel")->GetComponent<UIRect>()->ScreenBounds();
    EXPECT_TRUE(Near(Rgb(frame, static_cast<int>(panel.Center().x), size.y - static_cast<int>(panel.y + 30)),
                     0xfff8e8, 6));
    EXPECT_TRUE(Near(Rgb(frame, 2, 2), 0x4a3548));
    auto file = std::filesystem::path(BRAKK_BINARY_DIR) / fmt::format("ui-panel-{0}x{1}.png", size.x, size.y);
    EXPECT_TRUE(rig.renderer->SaveScreenshot(file));
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Screens, SamplePanel,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{1024, 768}));
