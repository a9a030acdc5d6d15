/*
 * Checks the device state that Input builds from system events, mostly without any action maps:
 * keys, focus, controllers coming and going, fingers and mouse motion. rig.play queues what a user
 * would do and its frames pass the queue to Input::Update. Where the exact content of an event
 * matters, the test pushes it into rig.queue itself. Edges and finger phases describe one frame,
 * so they are read before another one runs. The cursor test needs no rig, as it only counts
 * revisions.
 */
#include "InputTestSupport.h"

using namespace Brakk::Engine;
using Brakk::Engine::Testing::InputRig;

TEST(Keyboard, RepeatsOfAHeldKeyAreNoNewPresses) {
    InputRig rig;
    int pressedFrames = 0, anyKeyFrames = 0, heldFrames = 0;
    rig.play.KeyDown("down");
    for (int frame = 0; frame < 5; ++frame) {
        // Frame 0 takes the real press queued above; frames 1 to 4 each take one repeat, pushed
        // raw. Over the five frames the key is therefore pressed in one and held in all five.
        if (frame > 0) rig.queue.Push(SystemEvent::Key{"down", true, true, false, false, false});
        rig.play.Frames();
        pressedFrames += rig.input.KeyPressed("down");
        anyKeyFrames += rig.input.AnyKeyPressed();
        heldFrames += rig.input.KeyHeld("Down");  // key names ignore case
    }
    EXPECT_EQ(pressedFrames, 1);
    EXPECT_EQ(anyKeyFrames, 1);
    EXPECT_EQ(heldFrames, 5);
    rig.play.KeyUp("down");
    rig.play.Frames();
    EXPECT_TRUE(rig.input.KeyReleased("down"));
    EXPECT_FALSE(rig.input.KeyHeld("down"));
    rig.play.Frames();
    EXPECT_FALSE(rig.input.KeyReleased("down"));
}

TEST(Focus, LosingItReleasesEverything) {
    InputRig rig;
    rig.UseActions(R"(
actions: [{id: 1, name: Submit}]
maps:
  - {controller: keyboard, bindings: {Submit: return}}
)");
    rig.play.ConnectController(1);
    rig.play.KeyDown("return");
    rig.play.MouseMove({10, 10});
    rig.play.MouseDown(MouseButton::Right);
    rig.play.ButtonDown(1, "a");
    rig.play.Axis(1, "leftx", 1);
    rig.play.FingerDown(3, {100, 100});
    rig.play.Frames();
    // Fatal, because a release seen below proves nothing unless the action was held first.
    ASSERT_TRUE(rig.input.Player().State("Submit").held);

    rig.play.Focus(false);
    EXPECT_FALSE(rig.input.HasFocus());
    // No release event was sent for anything. Losing the focus has to make the edges itself,
    // otherwise code waiting for a release would see the key stay down.
    EXPECT_TRUE(rig.input.KeyReleased("return"));
    EXPECT_TRUE(rig.input.Mouse(MouseButton::Right).released);
    const Controller* pad = rig.input.FindController(1);
    EXPECT_TRUE(pad->Button(ControllerButton::A).released);
    EXPECT_FLOAT_EQ(pad->Axis(ControllerAxis::LeftX), 0);
    ASSERT_EQ(rig.input.Fingers().size(), 1u);
    // The finger stays listed for this frame as Cancelled, not Ended, so a reader can tell an
    // interrupted touch from a finished one.
    EXPECT_EQ(rig.input.Fingers()[0].phase, TouchPhase::Cancelled);
    EXPECT_TRUE(rig.input.Player().State("Submit").released);

    // The key's real release, arriving later, changes nothing; the finger is gone.
    rig.play.KeyUp("return");
    rig.play.Focus(true);
    // The release was already reported when the focus went, so the late event must not give a
    // second edge.
    EXPECT_FALSE(rig.input.KeyReleased("return"));
    EXPECT_TRUE(rig.input.Fingers().empty());
}

TEST(Controllers, HotPlugAndDeviceDetection) {
    InputRig rig;
    std::vector<std::string> seen;
    std::vector<InputDeviceKind> devices;
    // Additions and removals go into one list, marked + and -, so that the check at the end covers
    // their order as well.
    rig.input.OnControllerAdded.Add(&rig, 0, [&](const Controller& c) { seen.push_back("+" + c.name); });
    rig.input.OnControllerRemoved.Add(&rig, 0, [&](const Controller& c) { seen.push_back("-" + c.name); });
    rig.input.OnDeviceChanged.Add(&rig, 0, [&](InputDeviceKind d) { devices.push_back(d); });

    rig.play.ConnectController(4, "playstation", "Wireless Pad");
    ASSERT_EQ(rig.input.Controllers().size(), 1u);
    EXPECT_EQ(rig.input.Controllers()[0].kind, ControllerKind::PlayStation);
    EXPECT_TRUE(rig.input.Player().HasController(4));
    EXPECT_EQ(rig.input.LastUsedDevice(), InputDeviceKind::None);  // plugging in is no use

    rig.play.ButtonTap(4, "a");
    rig.play.KeyTap("space");
    rig.play.KeyTap("space");  // no change, no event
    rig.play.FingerTap({10, 10});
    rig.play.MouseMove({20, 20});
    rig.play.Frames();

    // A disabled pad is not the device in use.
    rig.input.SetControllerEnabled(4, false);
    rig.play.ButtonTap(4, "b");
    // The mouse move above was the last use that counted; the disabled pad's tap leaves it
    // standing.
    EXPECT_EQ(rig.input.LastUsedDevice(), InputDeviceKind::KeyboardMouse);
    rig.input.SetControllerEnabled(4, true);
    rig.play.StickPush(4, "right", {0, 1});
    EXPECT_EQ(rig.input.LastUsedControllerId(), 4);

    rig.play.DisconnectController(4);
    EXPECT_TRUE(rig.input.Controllers().empty());
    // -1 stands for no controller, so the id of a pad that is gone is not handed out.
    EXPECT_EQ(rig.input.LastUsedControllerId(), -1);
    rig.play.ButtonTap(4, "a");  // a late event of a gone pad is dropped

    EXPECT_EQ(seen, (std::vector<std::string>{"+Wireless Pad", "-Wireless Pad"}));
    // In order: the pad's button, the first space, the finger, the mouse move, and the stick once
    // the pad is enabled again. The second space, the disabled pad's tap, the unplugging and the
    // late tap add nothing.
    EXPECT_EQ(devices,
              (std::vector<InputDeviceKind>{InputDeviceKind::Controller, InputDeviceKind::KeyboardMouse,
                                            InputDeviceKind::Touch, InputDeviceKind::KeyboardMouse,
                                            InputDeviceKind::Controller}));
}

TEST(Touch, FingersInWindowPixels) {
    InputRig rig;
    // The window size goes to both sides, to Input as an event and to the virtual player by a
    // call, so that both work with 800x600.
    rig.queue.Push(SystemEvent::Resized{800, 600});
    rig.play.SetWindowSize({800, 600});
    rig.play.FingerDown(1, {400, 300});
    rig.play.FingerDown(2, {100, 100});
    rig.play.Frames();
    ASSERT_EQ(rig.input.Fingers().size(), 2u);
    EXPECT_EQ(rig.input.Fingers()[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(rig.input.Fingers()[0].position.x, 400);
    EXPECT_FLOAT_EQ(rig.input.Fingers()[0].position.y, 300);

    rig.play.FingerMove(1, {420, 290});
    rig.play.Frames();
    const Finger* one = rig.input.FindFinger(1);
    // Finger 1 went from (400, 300) to (420, 290), a delta of 20 and -10. Finger 2 had no event in
    // this frame, so it turns from Began to Stationary.
    EXPECT_EQ(one->phase, TouchPhase::Moved);
    EXPECT_NEAR(one->delta.x, 20, 1e-3f);
    EXPECT_NEAR(one->delta.y, -10, 1e-3f);
    EXPECT_EQ(rig.input.FindFinger(2)->phase, TouchPhase::Stationary);

    // A finger that ends is listed for that frame, then gone.
    rig.play.FingerUp(2);
    rig.play.Frames();
    EXPECT_EQ(rig.input.FindFinger(2)->phase, TouchPhase::Ended);
    rig.play.Frames();
    EXPECT_EQ(rig.input.FindFinger(2), nullptr);
    // The start stays where the finger went down, although it has since moved to (420, 290), and
    // finger 2 leaving the list does not disturb it.
    EXPECT_EQ(rig.input.FindFinger(1)->startPosition, Vec2(400, 300));
}

TEST(Cursor, ChangesCountOnlyWhenSomethingChanges) {
    Cursor cursor;
    auto r0 = cursor.Revision();
    cursor.SetVisible(true);
    cursor.SetLock(CursorLock::None);
    // A new cursor is already visible and unlocked, so neither call changes anything.
    EXPECT_EQ(cursor.Revision(), r0);
    cursor.SetLock(CursorLock::Confined);
    // Sixteen bytes are four for each of the 2x2 pixels.
    auto arrow =
        std::make_shared<CursorImage>(CursorImage{"arrow", 2, 2, std::vector<std::uint8_t>(16, 255), {0, 0}});
    cursor.SetImage(arrow);
    cursor.SetImage(arrow);
    // One step for the lock and one for the image. Setting the same image a second time adds none,
    // so whoever watches the revision is spared needless work.
    EXPECT_EQ(cursor.Revision(), r0 + 2);
    cursor.SetImage(nullptr);
    EXPECT_EQ(cursor.Image(), nullptr);
}

TEST(Mouse, TheDeltaFollowsThePositionOrALockedCursorsOwnMotion) {
    InputRig rig;
    rig.play.MouseMove({10, 10});
    rig.play.Frames();
    // The event's own motion of (99, 99) disagrees with its position on purpose. A free cursor
    // goes by position: (30, 15) - (10, 10) = (20, 5).
    rig.queue.Push(SystemEvent::MouseMove{{30, 15}, {99, 99}});
    rig.play.Frames();
    EXPECT_EQ(rig.input.MouseDelta(), Vec2(20, 5));  // free: where the cursor went

    // Locked: the cursor stays put and each event brings its own motion, counted once even where the
    // position moves as well (a system that confines instead of locking).
    rig.input.GetCursor().SetLock(CursorLock::Locked);
    // Motions within a frame add up: twice (4, -3) is (8, -6), while the position stays at (30,
    // 15).
    rig.queue.Push(SystemEvent::MouseMove{{30, 15}, {4, -3}});
    rig.queue.Push(SystemEvent::MouseMove{{30, 15}, {4, -3}});
    rig.play.Frames();
    EXPECT_EQ(rig.input.MouseDelta(), Vec2(8, -6));
    EXPECT_EQ(rig.input.MousePosition(), Vec2(30, 15));
    // Position and motion both tell of the same 5 pixels; adding the two would wrongly give 10.
    rig.queue.Push(SystemEvent::MouseMove{{35, 15}, {5, 0}});
    rig.play.Frames();
    EXPECT_EQ(rig.input.MouseDelta(), Vec2(5, 0));
    rig.play.Frames();
    EXPECT_EQ(rig.input.MouseDelta(), Vec2(0, 0));

    // A played mouse moves a locked cursor as a real one does.
    rig.play.MouseMove({35, 15});
    // The raw events above did not go through play, whose last move was to (10, 10). This frame
    // takes in the move to (35, 15) first, so the next one is (10, 5) and nothing more.
    rig.play.Frames();
    rig.play.MouseMove({45, 20});
    rig.play.Frames();
    EXPECT_EQ(rig.input.MouseDelta(), Vec2(10, 5));
}
