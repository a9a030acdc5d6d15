// The HUD presets' factors by window width, the steps between presets, the HUD canvas scaler at 4:3,
// 16:9 and 21:9 with the preset's extra factor, and the message box kept whole on screen at each.

#include "UIRig.h"

#include "ui/framework/UIScaling.h"

using namespace Brakk;
using namespace Brakk::Game;
using namespace Brakk::Game::UI;
using namespace Brakk::Game::UI::Testing;
namespace EUI = Brakk::Engine::UI;

// Sets the preset as a plain number, so that values outside the enum can be passed too. The pair
// at 1280 and 1281 marks a bracket's edge: 1280 still belongs to the narrower bracket (0.82), and
// one pixel more gives 0.75.
TEST(UIScaling, FactorsByWindowWidthAndPreset) {
    struct Case {
        int preset;
        int width;
        float factor;
    };
    // Presets 7 and -1 still get a factor from the width, 0.95 at 2000 and 1.0 at 800, and so does
    // a width of 0, with 0.9 for preset 1.
    for (Case c : {Case{1, 1280, 0.82f}, Case{1, 1281, 0.75f}, Case{0, 4000, 0.75f}, Case{2, 4000, 0.85f},
                   Case{1, 0, 0.9f}, Case{2, 2560, 1.1f}, Case{3, 3840, 0.95f}, Case{7, 2000, 0.95f},
                   Case{-1, 800, 1.0f}}) {
        EXPECT_FLOAT_EQ(UIScaling::GetHUDScaleFactor(static_cast<HUDPreset>(c.preset), c.width), c.factor)
            << "preset " << c.preset << " at " << c.width;
    }
    EXPECT_FLOAT_EQ(UIScaling::DefaultHUDScaleFactors()[1], 0.75f);
    // 1920 is the last width that gets Default, and 1921 the first that gets Small.
    EXPECT_EQ(UIScaling::FindBestHUDPreset(1920), HUDPreset::Default);
    EXPECT_EQ(UIScaling::FindBestHUDPreset(1921), HUDPreset::Small);
    // Taken together the four steps fix a ring of Default, Small, Large and back to Default,
    // walked forwards by one function and backwards by the other.
    EXPECT_EQ(UIScaling::GetNextHUDPreset(HUDPreset::Default), HUDPreset::Small);
    EXPECT_EQ(UIScaling::GetNextHUDPreset(HUDPreset::Large), HUDPreset::Default);
    EXPECT_EQ(UIScaling::GetPreviousHUDPreset(HUDPreset::Default), HUDPreset::Large);
    EXPECT_EQ(UIScaling::GetPreviousHUDPreset(HUDPreset::Large), HUDPreset::Small);
}

namespace {

// The name ends up both in the failure messages and in the test's own name, so it may hold only
// letters, digits and underscores, as GoogleTest demands.
struct Screen {
    int width, height;
    const char* name;
};

class DisplayScaling : public ::testing::TestWithParam<Screen> {};

}  // namespace

// The HUD's canvas as the in-level controller sets it: against 1920 x 1080, matching the width, times
// the preset's factor; the same factor twice changes the canvas once.
TEST_P(DisplayScaling, HudCanvasFollowsTheWidthAndThePreset) {
    Screen s = GetParam();
    UIRig rig(s.width, s.height, true);
    Engine::Node* hud = rig.engine->CreateNode("HUD");
    auto* canvas = hud->AddComponent<EUI::Canvas>();
    auto* scaler = hud->AddComponent<CanvasScalerEx>();
    scaler->SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetScreenMatchMode(CanvasMatchMode::MatchWidthOrHeight);
    // A match of 0 leaves the height out of the factor. At 2560 x 1080 the result is 2560 / 1920 =
    // 1.3333 times the preset, although the height alone would give 1.
    scaler->SetMatchWidthOrHeight(0);
    float preset = UIScaling::GetHUDScaleFactor(HUDPreset::Small, s.width);
    scaler->SetExtraScaleFactor(preset);
    rig.Frames(2);
    float expected = static_cast<float>(s.width) / 1920.0f * preset;
    EXPECT_NEAR(canvas->ScaleFactor(), expected, 1e-4f);
    // The counter tells a repeated value from a new one, which the canvas factor alone could not
    // show, since it reads the same either way.
    int applied = scaler->AppliedCount();
    scaler->SetExtraScaleFactor(preset);
    rig.Frames(2);
    EXPECT_EQ(scaler->AppliedCount(), applied);
    // A disabled scaler must not leave its last factor behind: the canvas goes back to 1.
    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
}

// The message box stays whole on screen, text and buttons inside its frame, from 4:3 to 21:9.
TEST_P(DisplayScaling, MessageBoxHoldsOnScreen) {
    Screen s = GetParam();
    UIRig rig(s.width, s.height, true);
    // Parks the pointer in a corner before the box opens, away from the answers.
    rig.play->MouseMove({4, 4});
    MessageBox* box =
        rig.controller->OpenMessageBox("Start over?", "This erases every level you have played.", "Erase",
                                       "Keep", MessageType::Info, nullptr);
    rig.Frames(3);
    Engine::Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    // Allows half a pixel on each edge, so rounding in the layout does not fail the test: an inner
    // edge at -0.4 passes against 0, one at -0.6 does not.
    auto inside = [](Engine::Rect outer, Engine::Rect inner) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.width <= outer.x + outer.width + 0.5f &&
               inner.y + inner.height <= outer.y + outer.height + 0.5f;
    };
    // An empty path measures the message box's root node itself, which carries the dimming.
    auto bounds = [&](std::string_view path) {
        Engine::Node* node = path.empty() ? &box->GetNode() : box->GetNode().Find(path);
        return node->GetComponent<EUI::UIRect>()->ScreenBounds();
    };
    Engine::Rect frame = bounds("Box");
    // The ribbon is held to the screen and not to the frame, so it may stick out over the frame's
    // edge.
    EXPECT_TRUE(inside(screen, bounds("Box/Ribbon"))) << s.name;
    EXPECT_TRUE(inside(screen, frame)) << s.name;
    for (auto path : {"Box/Content", "Box/Answers/Ok", "Box/Answers/Cancel"})
        EXPECT_TRUE(inside(frame, bounds(path))) << path << " at " << s.name;
    // The dimming covers the whole screen.
    EXPECT_TRUE(inside(bounds(""), screen));
}

INSTANTIATE_TEST_SUITE_P(Screens, DisplayScaling,
                         ::testing::Values(Screen{1024, 768, "4x3"}, Screen{1280, 720, "16x9"},
                                           Screen{2560, 1080, "21x9"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScalerEx, ScreenSizeRulesAndTinyReferences) {
    // Both axes give the same ratio here, 2560 / 1920 and 1440 / 1080, so the match value has no
    // influence.
    EXPECT_NEAR(
        CanvasScalerEx::ScreenSizeFactor({2560, 1440}, {1920, 1080}, CanvasMatchMode::MatchWidthOrHeight, 0),
        1.3333f, 1e-4f);
    // Expand takes the smaller ratio, 0.5333 by width against 0.7111 by height; Shrink, below,
    // takes the larger.
    EXPECT_NEAR(CanvasScalerEx::ScreenSizeFactor({1024, 768}, {1920, 1080}, CanvasMatchMode::Expand, 0),
                1024.0f / 1920.0f, 1e-5f);
    EXPECT_NEAR(CanvasScalerEx::ScreenSizeFactor({1024, 768}, {1920, 1080}, CanvasMatchMode::Shrink, 0),
                768.0f / 1080.0f, 1e-5f);
    // Halfway between the axes means the geometric mean: ratios of 1 and 0.5 give 0.7071, where a
    // plain average would give 0.75.
    EXPECT_NEAR(CanvasScalerEx::ScreenSizeFactor({1920, 540}, {1920, 1080},
                                                 CanvasMatchMode::MatchWidthOrHeight, 0.5f),
                std::sqrt(0.5f), 1e-5f);
    CanvasScalerEx scaler;
    // Tiny references are pushed out to 0.00001 with their sign kept, and zero counts as positive.
    // This keeps a zero out of the divisor when the screen is divided by the reference.
    scaler.SetReferenceResolution({0, -0.000001f});
    EXPECT_FLOAT_EQ(scaler.referenceResolution().x, 0.00001f);
    EXPECT_FLOAT_EQ(scaler.referenceResolution().y, -0.00001f);
    scaler.SetScaleFactor(0);
    EXPECT_FLOAT_EQ(scaler.scaleFactor(), 0.01f);
}

TEST(CanvasScalerEx, WithThePresetExtraFactorAt2560x1440) {
    UIRig rig(2560, 1440, true);
    Engine::Node* hud = rig.engine->CreateNode("HUD");
    auto* canvas = hud->AddComponent<EUI::Canvas>();
    auto* scaler = hud->AddComponent<CanvasScalerEx>();
    scaler->SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    // No match mode is set here because 2560 x 1440 has the reference's shape: either axis gives
    // 1.3333, and times 0.95 that makes 1.2667.
    scaler->SetExtraScaleFactor(0.95f);
    rig.Frames(1);
    EXPECT_NEAR(canvas->ScaleFactor(), 1.2667f, 1e-4f);
}
