#include "UITestSupport.h"

#include "engine/input/PointerTarget.h"
#include "engine/text/ArabicShaping.h"
#include "engine/text/TextService.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using namespace Brakk::Engine;
using namespace Brakk::Engine::UI;
using namespace Brakk::Engine::UI::Testing;

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kCoral = 0xd9654f;
constexpr std::uint32_t kTeal = 0x86b3a8;

UI::Image* Paint(Node* node, std::uint32_t rgb) {
    auto* image = node->AddComponent<UI::Image>();
    image->SetColor(Color::FromRgba8((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff));
    return image;
}

// A list of ten rows of 100 units in a view 300 high, at 1920 x 1080 (canvas units are pixels).
struct ListRig {
    UIRig rig{1920, 1080};
    Node* canvas = rig.MakeCanvas();
    ScrollView* view = nullptr;
    std::vector<Node*> rows;

    ListRig() {
        Node* node = UIRig::Box(canvas, "List", {0, 0}, {400, 300});
        view = node->AddComponent<ScrollView>();
        Paint(node, kTeal);
        node->AddComponent<RectMask>();
        Node* content = UIRig::Widget(node, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
        auto* layout = content->AddComponent<VerticalLayout>();
        layout->SetControlChildSize(true, false);
        layout->SetExpand(true, false);
        layout->SetFitContent(true);
        for (int i = 0; i < 10; ++i) {
            Node* row = UIRig::Box(content, "Row", {0, 0}, {0, 100});
            Paint(row, i % 2 ? kCoral : kBlack);
            rows.push_back(row);
        }
        view->SetContent(content->GetComponent<UIRect>());
        rig.Frames();
    }
};

}  // namespace

// The wheel moves the content by its sensitivity a notch, keeps it inside the view at both ends, does
// nothing away from the view, and the view clips the rows that lie outside it.
TEST(ScrollView, ScrolledByTheWheelInsideItsBounds) {
    ListRig list;
    ScrollView& view = *list.view;
    EXPECT_FLOAT_EQ(view.VerticalNormalizedPosition(), 1);
    EXPECT_NEAR(view.ContentBounds().height, 1000, 0.01f);

    Vec2 over = list.rig.PointerAt(list.canvas, {0, 0});
    list.rig.play->MouseMove(over);
    list.rig.play->Frames();
    list.rig.play->Scroll({0, -2});  // two notches towards the user: further down the list
    list.rig.play->Frames();
    EXPECT_NEAR(view.ContentBounds().YMax() - view.ViewBounds().YMax(), 120, 0.01f);
    EXPECT_NEAR(view.VerticalNormalizedPosition(), 1 - 120.0f / 700, 1e-4f);

    list.rig.play->Scroll({0, -100});
    list.rig.play->Frames();
    EXPECT_NEAR(view.VerticalNormalizedPosition(), 0, 1e-4f);
    EXPECT_NEAR(view.ContentBounds().y, view.ViewBounds().y, 0.01f);

    list.rig.play->MouseMove(list.rig.PointerAt(list.canvas, {700, 0}));
    list.rig.play->Frames();
    list.rig.play->Scroll({0, 5});
    list.rig.play->Frames();
    EXPECT_NEAR(view.VerticalNormalizedPosition(), 0, 1e-4f);

    // Scrolled to the end, the last three rows fill the view; the rows above are clipped away.
    Brakk::Engine::Image frame = list.rig.Frame();
    auto px = [&](float canvasY) { return Rgb(frame, 960, static_cast<int>(540 - canvasY)); };
    EXPECT_TRUE(Near(px(140), kCoral));   // row 7, at the top of the view
    EXPECT_TRUE(Near(px(40), kBlack));    // row 8
    EXPECT_TRUE(Near(px(-140), kCoral));  // row 9
    EXPECT_TRUE(Near(px(160), kBlack));   // above the view: nothing drawn

    view.ScrollTo(*list.rows[2]->GetComponent<UIRect>());
    EXPECT_NEAR(view.ContentBounds().YMax() - view.ViewBounds().YMax(), 200, 0.01f);
    view.SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(view.ContentBounds().YMax(), view.ViewBounds().YMax(), 0.01f);
}

// Dragging the list through a button inside it scrolls the list and clicks nothing.
TEST(ScrollView, DraggedThroughAButtonInside) {
    ListRig list;
    auto* button = list.rows[1]->AddComponent<Button>();
    int clicks = 0;
    struct Count {
        int* n;
        void On(Button&) { ++*n; }
    } count{&clicks};
    button->Clicked.Add(&count, &Count::On);
    Vec2 from = list.rig.PointerAt(list.canvas, {0, 0});  // on row 1 (50 below the top at 150)
    list.rig.play->DragMouse(from, from + Vec2{0, -150}, 5);
    list.rig.Frames();
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(list.view->ContentBounds().YMax() - list.view->ViewBounds().YMax(), 150, 0.5f);
}

// Group alphas multiply down the tree (a group that ignores its parents starts again); a group that is not
// interactable disables the controls below it; one that lets the pointer through hands clicks to the world.
TEST(CanvasGroup, AlphaMultipliesAndSwitchesControlsAndThePointer) {
    UIRig rig(1920, 1080);
    Node* canvas = rig.MakeCanvas();
    Node* outer = UIRig::Box(canvas, "Outer", {0, 0}, {1000, 600});
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    Node* half = UIRig::Box(outer, "Half", {-300, 0}, {200, 200});
    Paint(half, 0xffffff);
    Node* inner = UIRig::Box(outer, "Inner", {0, 0}, {200, 200});
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Paint(inner, 0xffffff);
    Node* alone = UIRig::Box(outer, "Alone", {300, 0}, {200, 200});
    auto* aloneGroup = alone->AddComponent<CanvasGroup>();
    aloneGroup->SetIgnoreParentGroups(true);
    Paint(alone, 0xffffff);

    Brakk::Engine::Image frame = rig.Frame();
    EXPECT_TRUE(Near(Rgb(frame, 960 - 300, 540), 0x808080, 3));
    EXPECT_TRUE(Near(Rgb(frame, 960, 540), 0x404040, 3));
    EXPECT_TRUE(Near(Rgb(frame, 960 + 300, 540), 0xffffff, 3));

    // Controls below a group that is not interactable show as disabled and take no click.
    Button* button = UIRig::MakeButton(outer, "Button", {0, -200});
    int clicks = 0;
    struct Count {
        int* n;
        void On(Button&) { ++*n; }
    } count{&clicks};
    button->Clicked.Add(&count, &Count::On);
    outerGroup->SetInteractable(false);
    rig.Frames();
    EXPECT_EQ(button->State(), SelectionState::Disabled);
    rig.play->ClickAt(rig.PointerAt(canvas, {0, -200}));
    EXPECT_EQ(clicks, 0);
    outerGroup->SetInteractable(true);
    rig.play->ClickAt(rig.PointerAt(canvas, {0, -200}));
    EXPECT_EQ(clicks, 1);

    // Letting the pointer through: the world behind takes the click.
    rig.input->Pointers().World().SetScreenToWorld([](Vec2 pixels) { return pixels; });
    auto* floor = rig.engine->CreateNode("Floor")->AddComponent<PointerTarget>();
    floor->SetLocalRect({-10000, -10000, 20000, 20000});
    int worldClicks = 0;
    floor->Clicked.Add(&count, 7, [&](PointerEvent&) { ++worldClicks; });
    outerGroup->SetBlocksRaycasts(false);
    rig.play->ClickAt(rig.PointerAt(canvas, {0, -200}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldClicks, 1);
}

// A root canvas over the scene whose own image is an opaque flat fill covers the output: the world's
// camera and the canvases below it are not drawn (the world's picture is never made), those above it are.
// A fill that is not quite opaque, a fading group, a picture, a part fill, a disabled image or a canvas
// drawn right after a camera covers nothing.
TEST(UIService, AnOpaqueFullScreenCanvasCoversWhatIsDrawnBeforeIt) {
    struct Case {
        const char* name;
        std::function<void(Node& cover, UI::Image& fill, Camera& camera)> change;
        bool covers;
    };
    const std::vector<Case> cases = {
        {"opaque", [](Node&, UI::Image&, Camera&) {}, true},
        {"not quite opaque", [](Node&, UI::Image& fill, Camera&) { fill.SetAlpha(0.99f); }, false},
        {"fading",
         [](Node& cover, UI::Image&, Camera&) { cover.AddComponent<CanvasGroup>()->SetAlpha(0.5f); }, false},
        {"a picture",
         [](Node& cover, UI::Image& fill, Camera&) {
             fill.SetSprite(cover.GetEngine().GetService<SpriteLibrary>()->Get("ui/panel.svg"));
         },
         false},
        {"part filled",
         [](Node&, UI::Image& fill, Camera&) {
             fill.SetType(ImageType::Filled);
             fill.SetFillAmount(0.5f);
         },
         false},
        {"disabled", [](Node&, UI::Image& fill, Camera&) { fill.SetEnabled(false); }, false},
        {"after the camera",
         [](Node& cover, UI::Image&, Camera& camera) {
             auto* canvas = cover.GetComponent<Canvas>();
             canvas->SetMode(CanvasMode::Camera);
             canvas->SetCamera(&camera);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIRig rig(640, 360);
        auto* camera = rig.engine->CreateNode("Camera")->AddComponent<Camera>();
        camera->GetNode().SetLocalPosition({0, 0, -10});
        camera->SetMain(true);
        camera->SetOrthographicSize(2.0f);
        rig.engine->CreateNode("Wall")->AddComponent<SpriteRenderer>()->SetSprite(
            rig.engine->GetService<SpriteLibrary>()->Get("ui/button.svg"));
        Node* below = rig.MakeCanvas();
        Paint(UIRig::Box(below, "Below", {-400, 0}, {300, 300}), kCoral);
        Node* cover = rig.MakeCanvas();
        cover->GetComponent<Canvas>()->SetSortingOrder(10);
        cover->AddComponent<UIRect>();
        UI::Image* fill = Paint(cover, kBlack);
        Node* above = rig.MakeCanvas();
        above->GetComponent<Canvas>()->SetSortingOrder(20);
        Paint(UIRig::Box(above, "Above", {0, 0}, {300, 300}), kTeal);
        c.change(*cover, *fill, *camera);

        Brakk::Engine::Image frame = rig.Frame();
        EXPECT_EQ(rig.ui->CoversOutput(), c.covers);
        EXPECT_TRUE(Near(Rgb(frame, 320, 180), kTeal)) << "the canvas above the cover is not drawn";
        // Under the cover no picture is made; else the world's is (and the cover's own in the picture case).
        std::size_t made = rig.renderer->CachedTextureCount();
        if (c.covers) {
            EXPECT_EQ(made, 0u) << "the world under the cover is drawn";
            EXPECT_TRUE(Near(Rgb(frame, 320 - 133, 180), kBlack)) << "the canvas below the cover shows";
        } else {
            EXPECT_GE(made, 1u);
        }
        EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
    }
}

// Filled images: a horizontal fill shows its first quarter, a vertical one from the top its upper half,
// a radial one half a turn clockwise from the top (the right half).
TEST(Image, FilledHorizontallyVerticallyAndRadially) {
    UIRig rig(1920, 1080);
    Node* canvas = rig.MakeCanvas();
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        Vec2 at;
    };
    std::vector<Case> cases{{FillMethod::Horizontal, FillOrigin::Start, 0.25f, {-500, 0}},
                            {FillMethod::Vertical, FillOrigin::End, 0.5f, {0, 0}},
                            {FillMethod::Radial, FillOrigin::Start, 0.5f, {500, 0}}};
    for (const Case& c : cases) {
        Node* node = UIRig::Box(canvas, "Bar", c.at, {400, 400});
        UI::Image* image = Paint(node, kCoral);
        image->SetType(ImageType::Filled);
        image->SetFill({c.method, c.origin, 1});
        image->SetFillAmount(c.amount);
    }
    Brakk::Engine::Image frame = rig.Frame();
    auto px = [&](Vec2 canvasPoint) {
        return Rgb(frame, static_cast<int>(960 + canvasPoint.x), static_cast<int>(540 - canvasPoint.y));
    };
    // Horizontal, a quarter from the left: x -700 to -600.
    EXPECT_TRUE(Near(px({-650, 0}), kCoral));
    EXPECT_TRUE(Near(px({-550, 0}), kBlack));
    // Vertical from the top, half.
    EXPECT_TRUE(Near(px({0, 100}), kCoral));
    EXPECT_TRUE(Near(px({0, -100}), kBlack));
    // Radial, half a turn clockwise from the top: the right half.
    EXPECT_TRUE(Near(px({600, 100}), kCoral));
    EXPECT_TRUE(Near(px({600, -100}), kCoral));
    EXPECT_TRUE(Near(px({400, 100}), kBlack));
    EXPECT_TRUE(Near(px({400, -100}), kBlack));
}

// An Arabic text laid out right to left and aligned right starts at the right edge of its rectangle and
// wraps into a second line, inside the rectangle; the same text left to right and aligned left hugs the
// left edge.
TEST(Text, RightToLeftTextStartsAtTheRightAndWraps) {
    UIRig rig(1920, 1080);
    Node* canvas = rig.MakeCanvas();
    std::string arabic = ToVisualOrder(ApplyArabicShaping("اختبئ خلف الأريكة قبل أن يعود الجار إلى الغرفة"));
    Node* box = UIRig::Box(canvas, "Box", {0, 0}, {500, 300});
    Text* text = box->AddComponent<Text>();
    text->SetText(arabic);
    text->SetFontSize(48);
    text->SetRightToLeft(true);
    text->SetAlignment(TextAlign::Right);
    text->SetColor(Color::FromRgba8(0xff, 0xff, 0xff));
    Brakk::Engine::Image frame = rig.Frame();

    struct Ink {
        int left = std::numeric_limits<int>::max(), right = -1, top = std::numeric_limits<int>::max(),
            bottom = -1;
    } ink;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if ((Rgb(frame, x, y) & 0xff) > 0x80) {
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    // The rectangle spans x 710..1210 and y 390..690 on screen.
    EXPECT_GE(ink.left, 708);
    EXPECT_LE(ink.right, 1212);
    EXPECT_GE(ink.right, 1190);
    EXPECT_GE(ink.top, 388);
    EXPECT_GT(ink.bottom - ink.top, 80) << "one line only";
    EXPECT_LE(ink.bottom, 692);
    EXPECT_TRUE(rig.errors.empty());
}

// Toggles of a group are exclusive; the last one on stays on unless the group allows none; each change is
// told once with its value.
TEST(Toggle, GroupKeepsOneOnAndTellsEachChange) {
    UIRig rig(1920, 1080);
    Node* canvas = rig.MakeCanvas();
    auto* group = canvas->CreateChild("Group")->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 3; ++i) {
        Node* node = UIRig::Box(canvas, "Toggle", {i * 200.0f - 200, 0}, {100, 100});
        Paint(node, kTeal);
        Node* check = UIRig::Box(node, "Check", {0, 0}, {50, 50});
        UI::Image* mark = Paint(check, kCoral);
        auto* toggle = node->AddComponent<Toggle>();
        toggle->SetCheckGraphic(mark);
        toggle->SetGroup(group);
        toggle->ValueChanged.Add(&changes, i,
                                 [&changes, i](Toggle&, bool on) { changes.emplace_back(i, on); });
        toggles.push_back(toggle);
    }
    rig.Frames();
    rig.play->ClickAt(rig.PointerAt(canvas, {-200, 0}));
    rig.play->ClickAt(rig.PointerAt(canvas, {200, 0}));
    rig.play->ClickAt(rig.PointerAt(canvas, {200, 0}));  // the last one on stays on
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {2, true}}), changes);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    Brakk::Engine::Image frame = rig.Frame();
    EXPECT_TRUE(Near(Rgb(frame, 960 + 200, 540), kCoral));
    EXPECT_TRUE(Near(Rgb(frame, 960 - 200, 540), kTeal));

    group->SetAllowSwitchOff(true);
    rig.play->ClickAt(rig.PointerAt(canvas, {200, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

// A sliced panel stretched at a scale that puts its slice edges between pixels shows no seam: every pixel
// along the lines through its middle, inside the outline, is the panel's fill.
TEST(Image, SlicedPanelHasNoSeamsBetweenItsPieces) {
    for (auto [width, height] : {std::pair{1600, 900}, std::pair{1280, 720}, std::pair{2560, 1080}}) {
        UIRig rig(width, height);
        Node* canvas = rig.MakeCanvas();
        Node* node = UIRig::Box(canvas, "Panel", {13.3f, -7.7f}, {1001, 603});
        auto* image = node->AddComponent<UI::Image>();
        image->SetSprite(rig.engine->GetService<SpriteLibrary>()->Get("ui/panel.svg"));
        image->SetType(ImageType::Sliced);
        image->SetBorder({56, 56, 56, 56});
        Brakk::Engine::Image frame = rig.Frame();
        auto* c = canvas->GetComponent<Canvas>();
        Vec2 centre = c->ScreenRect().Center() + Vec2{13.3f, 7.7f} * c->ScaleFactor();
        int inset = static_cast<int>(std::ceil(30 * c->ScaleFactor()));  // past the outline and the shadow
        int halfW = static_cast<int>(500 * c->ScaleFactor()) - inset;
        int halfH = static_cast<int>(300 * c->ScaleFactor()) - inset;
        int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
        constexpr std::uint32_t kFill = 0xfff8e8;
        for (int x = cx - halfW; x <= cx + halfW; ++x)
            ASSERT_TRUE(Near(Rgb(frame, x, cy), kFill, 12)) << width << "x" << height << " at x " << x;
        for (int y = cy - halfH; y <= cy + halfH; ++y)
            ASSERT_TRUE(Near(Rgb(frame, cx, y), kFill, 12)) << width << "x" << height << " at y " << y;
    }
}

// A hidden canvas's pictures are asked for ahead, at the scales the canvas shows them once it is shown:
// the frame that shows it makes none. What is hidden under it is left for when it shows.
TEST(Image, AHiddenCanvasHasItsPicturesMadeAhead) {
    UIRig rig;
    rig.renderer->SetAsyncRasterisation(true);
    Node* canvas = rig.MakeCanvas();
    auto* sprites = rig.engine->GetService<SpriteLibrary>();
    auto* panel = UIRig::Box(canvas, "Panel", {0, 0}, {600, 400})->AddComponent<UI::Image>();
    panel->SetSprite(sprites->Get("ui/panel.svg"));
    panel->SetType(ImageType::Sliced);
    panel->SetBorder({56, 56, 56, 56});
    auto* check = UIRig::Box(canvas, "Check", {400, 0}, {90, 90})->AddComponent<UI::Image>();
    check->SetSprite(sprites->Get("ui/check.svg"));
    Node* later = UIRig::Box(canvas, "Later", {-400, 0}, {90, 90});
    later->AddComponent<UI::Image>()->SetSprite(sprites->Get("ui/busy.svg"));
    later->SetActive(false);
    canvas->SetActive(false);
    rig.Frames();

    rig.ui->PrefetchImages(*canvas->GetComponent<Canvas>());
    EXPECT_EQ(rig.renderer->PendingRasterisations(), 2u);
    rig.renderer->FinishRasterisation();
    EXPECT_EQ(rig.renderer->CachedTextureCount(), 2u);

    canvas->SetActive(true);
    rig.Frames();
    EXPECT_EQ(rig.renderer->PendingRasterisations(), 0u);
    EXPECT_EQ(rig.renderer->CachedTextureCount(), 2u);
    EXPECT_TRUE(rig.errors.empty());
}

namespace {

// A hidden canvas with an outlined title and a wrapped line, shown (`ahead`: once its texts have been
// laid out ahead on the text service's worker).
Brakk::Engine::Image ShownTexts(bool ahead, std::size_t* leftAhead) {
    UIRig rig;
    auto& texts = TextService::Install(*rig.engine);
    if (ahead) texts.AdoptAheadLayouter(TextLayouter());
    Node* canvas = rig.MakeCanvas();
    auto* title = UIRig::Box(canvas, "Title", {0, 200}, {800, 120})->AddComponent<UI::Text>();
    title->SetText("Choose a prank");
    title->SetFontSize(64);
    title->SetOutlineWidth(5);
    auto* line = UIRig::Box(canvas, "Line", {0, -100}, {500, 300})->AddComponent<UI::Text>();
    line->SetText("He watches television, and every so often he shuffles to the kitchen.");
    canvas->SetActive(false);
    rig.Frames();
    rig.ui->PrefetchImages(*canvas->GetComponent<Canvas>());
    for (int i = 0; i < 400 && ahead && texts.AheadCount() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rig.Frames();
    }
    EXPECT_EQ(texts.AheadCount(), ahead ? 2u : 0u);
    canvas->SetActive(true);
    Brakk::Engine::Image frame = rig.Frame();
    *leftAhead = texts.AheadCount();
    EXPECT_TRUE(rig.errors.empty());
    return frame;
}

}  // namespace

// The texts of a canvas asked for ahead are laid out on the worker as its first draw lays them out: that
// draw takes them (none is left over) and shows what it shows when it lays them out itself.
TEST(Text, AHiddenCanvasHasItsTextsLaidOutAheadAsTheyAreDrawn) {
    std::size_t left = 1;
    Brakk::Engine::Image ahead = ShownTexts(true, &left);
    EXPECT_EQ(left, 0u);
    std::size_t none = 1;
    Brakk::Engine::Image itself = ShownTexts(false, &none);
    EXPECT_EQ(none, 0u);
    ASSERT_EQ(ahead.width, itself.width);
    ASSERT_EQ(ahead.height, itself.height);
    EXPECT_TRUE(ahead.pixels == itself.pixels);
    // Something was drawn at all.
    EXPECT_TRUE(std::any_of(itself.pixels.begin(), itself.pixels.end(),
                            [&](std::uint32_t p) { return p != itself.pixels.front(); }));
}

namespace {

// Notes each time the pointer comes onto or leaves its node.
class HoverNotes : public Component, public PointerEnterHandler, public PointerExitHandler {
  public:
    std::vector<std::string>* notes = nullptr;
    void OnPointerEnter(PointerEvent&) override { notes->push_back("enter " + GetNode().Name()); }
    void OnPointerExit(PointerEvent&) override { notes->push_back("exit " + GetNode().Name()); }
};

}  // namespace

// What the UI puts under a still mouse changes without the mouse moving: each change is seen at the next
// frame's hover, and its undoing at the one after.
TEST(UIService, AWidgetUnderAStillMouseIsFoundAsItIsNow) {
    UIRig rig(1920, 1080);
    Node* canvas = rig.MakeCanvas();
    Node* panel = UIRig::Box(canvas, "Panel", {0, 0}, {600, 600});
    auto* group = panel->AddComponent<CanvasGroup>();
    Node* back = UIRig::Box(panel, "Back", {0, 0}, {400, 400});
    auto* image = Paint(back, kTeal);
    Node* front = UIRig::Box(panel, "Front", {0, 0}, {200, 200});
    Paint(front, kCoral);
    front->SetActive(false);
    std::vector<std::string> notes;
    for (Node* n : {back, front}) n->AddComponent<HoverNotes>()->notes = &notes;
    rig.Frames();
    rig.play->MouseMove(rig.PointerAt(canvas, {0, 0}));
    rig.play->Frames();
    ASSERT_EQ(notes, (std::vector<std::string>{"enter Back"}));
    notes.clear();

    using Notes = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void()> change, undo;
        Notes changed, undone;
    };
    const std::vector<Case> cases = {
        {"the image stopped taking the pointer", [&] { image->SetRaycastTarget(false); },
         [&] { image->SetRaycastTarget(true); }, Notes{"exit Back"}, Notes{"enter Back"}},
        {"the image was switched off", [&] { image->SetEnabled(false); }, [&] { image->SetEnabled(true); },
         Notes{"exit Back"}, Notes{"enter Back"}},
        {"the image was culled", [&] { image->SetCulled(true); }, [&] { image->SetCulled(false); },
         Notes{"exit Back"}, Notes{"enter Back"}},
        {"the group let the pointer through", [&] { group->SetBlocksRaycasts(false); },
         [&] { group->SetBlocksRaycasts(true); }, Notes{"exit Back"}, Notes{"enter Back"}},
        // A hidden widget is gone rather than left: it hears nothing.
        {"the widget was hidden", [&] { back->SetActive(false); }, [&] { back->SetActive(true); }, Notes{},
         Notes{"enter Back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        rig.play->Frames();
        EXPECT_EQ(notes, c.changed);
        notes.clear();
        c.undo();
        rig.play->Frames();
        EXPECT_EQ(notes, c.undone);
        notes.clear();
    }
    // A widget that appears in front takes the pointer once it is laid out, at the end of its first frame.
    front->SetActive(true);
    rig.play->Frames(2);
    EXPECT_EQ(notes, (Notes{"exit Back", "enter Front"}));
    notes.clear();
    front->SetActive(false);
    rig.play->Frames();
    EXPECT_EQ(notes, (Notes{"enter Back"}));
    notes.clear();
    // A group below that ignores the panel's blocks again, and a destroyed image takes the pointer no more.
    group->SetBlocksRaycasts(false);
    auto* own = back->AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    rig.play->Frames();
    EXPECT_EQ(notes, Notes{});
    rig.engine->Destroy(image);
    rig.play->Frames();
    EXPECT_EQ(notes, (Notes{"exit Back"}));
}
