#include "UITestSupport.h"

#include "engine/input/PointerTarget.h"

using namespace Brakk::Engine;
using namespace Brakk::Engine::UI;
using namespace Brakk::Engine::UI::Testing;

namespace {

// A world target over the whole screen, behind the UI: it counts what reaches the world.
struct World {
    int clicks = 0;
    void Clicked(PointerEvent&) { ++clicks; }
};

PointerTarget* AddWorldTarget(UIRig& rig, World& world) {
    rig.input->Pointers().World().SetScreenToWorld([](Vec2 pixels) { return pixels; });
    auto* target = rig.engine->CreateNode("Floor")->AddComponent<PointerTarget>();
    target->SetLocalRect({-10000, -10000, 20000, 20000});
    target->Clicked.Add(&world, &World::Clicked);
    return target;
}

struct Counter {
    int count = 0;
    void On(Button&) { ++count; }
};

}  // namespace

// A click lands on the button through its label, before the world sees it; a press that leaves the button
// before letting go clicks nothing; a click beside it reaches the world.
TEST(Button, ClickedThroughVirtualInputBeforeTheWorld) {
    UIRig rig;
    World world;
    AddWorldTarget(rig, world);
    Node* canvas = rig.MakeCanvas();
    Button* button = UIRig::MakeButton(canvas, "Play", {0, 0}, {300, 100});
    Node* label = UIRig::Widget(&button->GetNode(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label->AddComponent<Text>()->SetText("Play");
    Counter counter;
    button->Clicked.Add(&counter, &Counter::On);
    rig.Frames();

    Vec2 centre = rig.PointerAt(canvas, {0, 0});
    rig.play->MouseMove(centre);
    rig.play->Frames();
    EXPECT_EQ(button->State(), SelectionState::Highlighted);
    rig.play->ClickAt(centre + Vec2{40, 10});
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(world.clicks, 0);

    rig.play->DragMouse(centre, centre + Vec2{400, 0}, 4);
    EXPECT_EQ(counter.count, 1);

    rig.play->ClickAt(rig.PointerAt(canvas, {600, 300}));
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(world.clicks, 1);
    EXPECT_TRUE(rig.errors.empty());
}

// Four buttons in a square: the arrow keys move the selection by their places on screen, a button that is
// not interactable is passed over, explicit neighbours win, and the confirm key clicks the selected one.
TEST(EventSystem, ArrowKeysNavigateFourButtonsAndConfirmClicks) {
    UIRig rig;
    Node* canvas = rig.MakeCanvas();
    EventSystem* events = rig.MakeEventSystem();
    Button* topLeft = UIRig::MakeButton(canvas, "TopLeft", {-200, 100});
    Button* topRight = UIRig::MakeButton(canvas, "TopRight", {200, 100});
    Button* bottomLeft = UIRig::MakeButton(canvas, "BottomLeft", {-200, -100});
    Button* bottomRight = UIRig::MakeButton(canvas, "BottomRight", {200, -100});
    Counter clicks;
    bottomRight->Clicked.Add(&clicks, &Counter::On);
    events->SetFirstSelected(&topLeft->GetNode());
    rig.Frames(2);
    ASSERT_EQ(events->Selected(), &topLeft->GetNode());
    EXPECT_EQ(topLeft->State(), SelectionState::Selected);

    rig.play->KeyTap("right");
    EXPECT_EQ(events->Selected(), &topRight->GetNode());
    rig.play->KeyTap("down");
    EXPECT_EQ(events->Selected(), &bottomRight->GetNode());
    EXPECT_EQ(topRight->State(), SelectionState::Normal);
    rig.play->KeyTap("return");
    EXPECT_EQ(clicks.count, 1);
    rig.play->KeyTap("left");
    EXPECT_EQ(events->Selected(), &bottomLeft->GetNode());

    // Up from the lower left, with the upper left switched off, the upper right is the only one that way.
    topLeft->SetInteractable(false);
    rig.play->KeyTap("up");
    EXPECT_EQ(events->Selected(), &topRight->GetNode());

    Navigation explicitNav;
    explicitNav.mode = NavigationMode::Explicit;
    explicitNav.down = bottomLeft->GetHandle<Selectable>();
    topRight->SetNavigation(explicitNav);
    rig.play->KeyTap("down");
    EXPECT_EQ(events->Selected(), &bottomLeft->GetNode());
    rig.play->KeyTap("down");  // nothing below
    EXPECT_EQ(events->Selected(), &bottomLeft->GetNode());
}

// Holding a direction steps once, waits, then repeats; the repeats run on real time, so at time scale 0.
TEST(EventSystem, AHeldKeyRepeatsAtTimeScaleZero) {
    UIRig rig;
    Node* canvas = rig.MakeCanvas();
    EventSystem* events = rig.MakeEventSystem();
    std::vector<Button*> column;
    for (int i = 0; i < 8; ++i)
        column.push_back(UIRig::MakeButton(canvas, "Row", {0, 420 - i * 120.0f}, {200, 100}));
    events->SetFirstSelected(&column[0]->GetNode());
    rig.engine->GetTime().SetScale(0);
    rig.Frames(2);
    // 0.5 s before the first repeat, then one each 0.1 s: one step at once and three repeats in 48 frames.
    rig.play->KeyHold("down", 48);
    EXPECT_EQ(events->Selected(), &column[4]->GetNode());
}

// Pressing a control selects it; pressing a picture that is no control clears the selection.
TEST(EventSystem, PointerPressSelectsControlsAndClearsOnOthers) {
    UIRig rig;
    Node* canvas = rig.MakeCanvas();
    EventSystem* events = rig.MakeEventSystem();
    Button* button = UIRig::MakeButton(canvas, "Button", {-300, 0});
    UIRig::Box(canvas, "Picture", {300, 0}, {200, 200})->AddComponent<UI::Image>();
    rig.Frames();
    rig.play->ClickAt(rig.PointerAt(canvas, {-300, 0}));
    EXPECT_EQ(events->Selected(), &button->GetNode());
    rig.play->ClickAt(rig.PointerAt(canvas, {300, 0}));
    EXPECT_EQ(events->Selected(), nullptr);
}

// Dragging along the track sets the value from the pointer (whole numbers rounded), keys step it, and
// every change is told once.
TEST(Slider, DraggedAndSteppedByKeys) {
    UIRig rig;
    Node* canvas = rig.MakeCanvas();
    EventSystem* events = rig.MakeEventSystem();
    Node* node = UIRig::Box(canvas, "Volume", {0, 0}, {600, 60});
    Node* track = UIRig::Widget(node, "Track", {0, 0}, {1, 1}, {0, 0}, {-100, 0});
    Node* fill = UIRig::Widget(track, "Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0});
    fill->AddComponent<UI::Image>();
    Node* handle = UIRig::Widget(track, "Handle", {0, 0.5f}, {0, 0.5f}, {0, 0}, {40, 40});
    handle->AddComponent<UI::Image>();
    auto* slider = node->AddComponent<Slider>();
    slider->SetFillRect(fill->GetComponent<UIRect>());
    slider->SetHandleRect(handle->GetComponent<UIRect>());
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    std::vector<float> changes;
    struct Listener {
        std::vector<float>* out;
        void On(Slider&, float v) { out->push_back(v); }
    } listener{&changes};
    slider->ValueChanged.Add(&listener, &Listener::On);
    rig.Frames();

    // The track runs from -250 to 250 canvas units; 7.6 tenths along is 130.
    rig.play->DragMouse(rig.PointerAt(canvas, {-250, 0}), rig.PointerAt(canvas, {130, 0}), 6);
    EXPECT_FLOAT_EQ(slider->Value(), 8);
    EXPECT_EQ(events->Selected(), &slider->GetNode());
    EXPECT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back(), 8);
    // The fill reaches the value and the handle sits on it.
    EXPECT_FLOAT_EQ(fill->GetComponent<UIRect>()->AnchorMax().x, 0.8f);
    EXPECT_NEAR(handle->GetComponent<UIRect>()->ScreenBounds().Center().x,
                rig.ui->FromPointer(rig.PointerAt(canvas, {150, 0})).x, 0.5f);

    changes.clear();
    rig.play->KeyTap("right");
    rig.play->KeyTap("right");
    rig.play->KeyTap("right");  // stops at the maximum
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    EXPECT_EQ((std::vector<float>{9, 10}), changes);
    rig.play->KeyTap("left");
    EXPECT_FLOAT_EQ(slider->Value(), 9);
}

// Of two overlapping canvases the one with the higher sorting order draws on top and takes the pointer,
// whatever their order in the scene; a nested canvas draws in its place unless it overrides the sorting.
TEST(Canvas, SortingOrderDecidesDrawingAndThePointer) {
    UIRig rig(1920, 1080);
    Node* front = rig.MakeCanvas();
    front->GetComponent<Canvas>()->SetSortingOrder(5);
    Node* back = rig.MakeCanvas();
    Button* frontButton = UIRig::MakeButton(front, "Front", {0, 0}, {400, 400});
    frontButton->GetNode().GetComponent<UI::Image>()->SetColor(Color::FromRgba8(0xd9, 0x65, 0x4f));
    Button* backButton = UIRig::MakeButton(back, "Back", {100, 0}, {400, 400});
    backButton->GetNode().GetComponent<UI::Image>()->SetColor(Color::FromRgba8(0x86, 0xb3, 0xa8));
    Counter frontClicks, backClicks;
    frontButton->Clicked.Add(&frontClicks, &Counter::On);
    backButton->Clicked.Add(&backClicks, &Counter::On);

    Brakk::Engine::Image frame = rig.Frame();
    EXPECT_TRUE(Near(Rgb(frame, 1000, 540), 0xd9654f));
    EXPECT_TRUE(Near(Rgb(frame, 1200, 540), 0x86b3a8));
    rig.play->ClickAt({1000, 540});
    EXPECT_EQ(frontClicks.count, 1);
    EXPECT_EQ(backClicks.count, 0);
    rig.play->MouseMove({0, 0});  // off the buttons, and their highlight faded out
    rig.Frames(10);

    // A canvas inside the back one that sorts on its own rises above the front.
    Node* raised = UIRig::Box(back, "Raised", {0, 0}, {100, 100});
    auto* nested = raised->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(9);
    UI::Image* top = raised->AddComponent<UI::Image>();
    top->SetColor(Color::FromRgba8(0xf2, 0xb8, 0x4b));
    frame = rig.Frame();
    EXPECT_TRUE(Near(Rgb(frame, 960, 540), 0xf2b84b));
    nested->SetOverrideSorting(false);
    frame = rig.Frame();
    EXPECT_TRUE(Near(Rgb(frame, 960, 540), 0xd9654f));
}
