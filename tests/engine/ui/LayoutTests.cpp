#include "UITestSupport.h"

#include <glm/geometric.hpp>

using namespace Brakk::Engine;
using namespace Brakk::Engine::UI;
using namespace Brakk::Engine::UI::Testing;

namespace {

::testing::AssertionResult RectNear(Rect actual, Rect expected, float tolerance = 0.51f) {
    if (std::abs(actual.x - expected.x) > tolerance || std::abs(actual.y - expected.y) > tolerance ||
        std::abs(actual.width - expected.width) > tolerance ||
        std::abs(actual.height - expected.height) > tolerance)
        return ::testing::AssertionFailure()
               << "rect (" << actual.x << ", " << actual.y << ", " << actual.width << ", " << actual.height
               << ") is not near (" << expected.x << ", " << expected.y << ", " << expected.width << ", "
               << expected.height << ")";
    return ::testing::AssertionSuccess();
}

struct Aspect {
    int width, height;
    float scale;      // the expanding scaler's factor against 1920 x 1080
    Vec2 canvasSize;  // in reference pixels
};

class AnchoringAtAspects : public ::testing::TestWithParam<Aspect> {};

}  // namespace

// A HUD corner, a bar across the top, a centred panel of the reference size and a stretched backdrop
// keep their places from 4:3 to 21:9: the whole reference area stays on screen, corners stay in corners.
TEST_P(AnchoringAtAspects, KeepsCornersEdgesAndTheReferenceAreaOnScreen) {
    const Aspect& a = GetParam();
    UIRig rig(a.width, a.height);
    Node* canvas = rig.MakeCanvas();
    Node* corner = UIRig::Widget(canvas, "Coins", {1, 1}, {1, 1}, {-20, -20}, {300, 100}, {1, 1});
    Node* bar = UIRig::Widget(canvas, "Bar", {0, 1}, {1, 1}, {0, 0}, {-40, 80}, {0.5f, 1});
    Node* panel = UIRig::Box(canvas, "Panel", {0, 0}, {1920, 1080});
    Node* inner = UIRig::Widget(panel, "Inner", {0, 0}, {1, 1}, {0, 0}, {-100, -100});
    rig.Frames();

    auto* c = canvas->GetComponent<Canvas>();
    EXPECT_NEAR(c->ScaleFactor(), a.scale, 1e-3f);
    EXPECT_NEAR(c->Size().x, a.canvasSize.x, 0.5f);
    EXPECT_NEAR(c->Size().y, a.canvasSize.y, 0.5f);

    float s = a.scale;
    float w = static_cast<float>(a.width), h = static_cast<float>(a.height);
    EXPECT_TRUE(RectNear(corner->GetComponent<UIRect>()->ScreenBounds(),
                         {w - (20 + 300) * s, h - (20 + 100) * s, 300 * s, 100 * s}));
    EXPECT_TRUE(
        RectNear(bar->GetComponent<UIRect>()->ScreenBounds(), {20 * s, h - 80 * s, w - 40 * s, 80 * s}));
    Rect p = panel->GetComponent<UIRect>()->ScreenBounds();
    EXPECT_TRUE(RectNear(p, {(w - 1920 * s) / 2, (h - 1080 * s) / 2, 1920 * s, 1080 * s}));
    EXPECT_GE(p.x, -0.5f);
    EXPECT_LE(p.XMax(), w + 0.5f);
    EXPECT_GE(p.y, -0.5f);
    EXPECT_LE(p.YMax(), h + 0.5f);
    EXPECT_TRUE(RectNear(inner->GetComponent<UIRect>()->ScreenBounds(),
                         {p.x + 50 * s, p.y + 50 * s, 1820 * s, 980 * s}));
    // The node carries the widget's place in its parent: the pivot from the parent's pivot.
    EXPECT_NEAR(corner->LocalPosition().x, a.canvasSize.x / 2 - 20, 0.01f);
    EXPECT_NEAR(corner->LocalPosition().y, a.canvasSize.y / 2 - 20, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, AnchoringAtAspects,
                         ::testing::Values(Aspect{1024, 768, 1024.0f / 1920, {1920, 1440}},
                                           Aspect{1280, 720, 1280.0f / 1920, {1920, 1080}},
                                           Aspect{2560, 1080, 1.0f, {2560, 1080}}));

TEST(CanvasScaler, MatchesInOctavesExpandsAndShrinks) {
    struct Case {
        Vec2 screen;
        ScreenMatchMode mode;
        float match;
        float factor;
    };
    for (const Case& c : {Case{{2560, 1440}, ScreenMatchMode::MatchWidthOrHeight, 0, 2560.0f / 1920},
                          Case{{1920, 540}, ScreenMatchMode::MatchWidthOrHeight, 1, 0.5f},
                          // Halfway in octaves between 2 (width) and 0.5 (height): 1.
                          Case{{3840, 540}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.0f},
                          Case{{1024, 768}, ScreenMatchMode::Expand, 0, 1024.0f / 1920},
                          Case{{1024, 768}, ScreenMatchMode::Shrink, 0, 768.0f / 1080},
                          Case{{0, 768}, ScreenMatchMode::Expand, 0, 1.0f}}) {
        EXPECT_NEAR(CanvasScaler::ScreenScaleFactor(c.screen, {1920, 1080}, c.mode, c.match), c.factor, 1e-4f)
            << c.screen.x << "x" << c.screen.y;
    }
}

// A row with padding, spacing and centred children, a column that sizes its children and shares the
// room left over, and a content column that grows with its children.
TEST(LayoutGroups, PlaceSizeAndShareAlongTheirAxis) {
    UIRig rig(1920, 1080);
    Node* canvas = rig.MakeCanvas();
    Node* row = UIRig::Box(canvas, "Row", {0, 0}, {1000, 200});
    auto* h = row->AddComponent<HorizontalLayout>();
    h->SetPadding({.left = 10, .right = 10, .top = 20, .bottom = 20});
    h->SetSpacing(30);
    h->SetAlignment(ChildAlignment::MiddleCenter);
    Node* a = UIRig::Box(row, "A", {0, 0}, {100, 50});
    Node* b = UIRig::Box(row, "B", {0, 0}, {200, 80});
    Node* skipped = UIRig::Box(row, "Free", {300, 0}, {10, 10});
    skipped->AddComponent<LayoutElement>()->SetIgnoreLayout(true);

    Node* column = UIRig::Box(canvas, "Column", {0, 0}, {400, 600});
    auto* v = column->AddComponent<VerticalLayout>();
    v->SetSpacing(10);
    v->SetControlChildSize(true, true);
    v->SetExpand(true, true);
    Node* top = UIRig::Box(column, "Top", {0, 0}, {0, 0});
    top->AddComponent<LayoutElement>()->SetPreferredHeight(100);
    Node* rest = UIRig::Box(column, "Rest", {0, 0}, {0, 0});
    auto* restElement = rest->AddComponent<LayoutElement>();
    restElement->SetPreferredHeight(100);
    restElement->SetFlexibleHeight(3);
    Node* third = UIRig::Box(column, "Third", {0, 0}, {0, 0});
    third->AddComponent<LayoutElement>()->SetPreferredHeight(90);

    Node* content = UIRig::Widget(canvas, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    auto* list = content->AddComponent<VerticalLayout>();
    list->SetPadding({.top = 5, .bottom = 5});
    list->SetSpacing(4);
    list->SetFitContent(true);
    for (int i = 0; i < 3; ++i) UIRig::Box(content, "Item", {0, 0}, {100, 40});
    rig.Frames();

    auto local = [](Node* n) {
        // The child's rectangle in its parent's units.
        Vec3 p = n->LocalPosition();
        Rect r = n->GetComponent<UIRect>()->LocalRect();
        return Rect{p.x + r.x, p.y + r.y, r.width, r.height};
    };
    // The row: 100 + 30 + 200 = 330 wide in 980 of room, centred: starts at -500 + 10 + 325.
    EXPECT_TRUE(RectNear(local(a), {-165, -25, 100, 50}));
    EXPECT_TRUE(RectNear(local(b), {-35, -40, 200, 80}));
    EXPECT_TRUE(RectNear(local(skipped), {295, -5, 10, 10}));
    // The column: 290 preferred + 20 spacing of 600; 290 left over, shared 1 : 3 : 1 from the top.
    EXPECT_TRUE(RectNear(local(top), {-200, 300 - 158, 400, 158}));
    EXPECT_TRUE(RectNear(local(rest), {-200, 300 - 158 - 10 - 274, 400, 274}));
    EXPECT_TRUE(RectNear(local(third), {-200, -300, 400, 148}));
    // The content: 3 x 40 + 2 x 4 + 10 tall, hanging from the top of the canvas.
    EXPECT_NEAR(content->GetComponent<UIRect>()->RectSize().y, 138, 0.01f);
    EXPECT_TRUE(RectNear(content->GetComponent<UIRect>()->ScreenBounds(), {0, 1080 - 138, 1920, 138}));
}

// A text in a column takes the height its wrapped lines need at the width the column gives it.
TEST(LayoutGroups, SizeTextsByTheirWrappedHeight) {
    UIRig rig(1920, 1080);
    Node* canvas = rig.MakeCanvas();
    Node* column = UIRig::Box(canvas, "Column", {0, 0}, {300, 800});
    auto* v = column->AddComponent<VerticalLayout>();
    v->SetControlChildSize(true, true);
    v->SetExpand(true, false);
    Node* shortText = UIRig::Box(column, "Short", {0, 0}, {0, 0});
    shortText->AddComponent<Text>()->SetText("Hi");
    Node* longText = UIRig::Box(column, "Long", {0, 0}, {0, 0});
    longText->AddComponent<Text>()->SetText(
        "A long sentence about a sofa that will not fit on a single line.");
    rig.Frames();
    float one = shortText->GetComponent<UIRect>()->RectSize().y;
    float many = longText->GetComponent<UIRect>()->RectSize().y;
    EXPECT_GT(one, 30);
    EXPECT_GE(many, 2.5f * one);
    EXPECT_NEAR(longText->GetComponent<UIRect>()->RectSize().x, 300, 0.01f);
    EXPECT_TRUE(rig.errors.empty());
}
