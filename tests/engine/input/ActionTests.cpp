/*
 * Checks how bindings written in YAML turn device input into action values and press or release
 * edges. An ActionRig loads one shared action set, the tests queue device events through rig.play,
 * and the frames it runs hand that queue to Input::Update, after which the player's action states
 * can be read. An edge lasts one frame, so where Frames() is called between two events matters as
 * much as the events do. Further tests cover switching maps off and on, maps by controller kind,
 * dead zones and parse errors. The last one reads the content tree on disk, so it depends on the
 * file there too.
 */
#include "InputTestSupport.h"

#include "engine/base/Log.h"
#include "engine/system/Paths.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Brakk::Engine;
using Brakk::Engine::Testing::InputRig;

namespace {

// The joystick layouts carry the keyboard's ids the other way round (UI is 1, Game is 2), so an id
// looked up for one controller type names a different layout on the other. A leading minus binds
// the negative side: a held alone gives Move Horizontal -1. The switch map swaps a and b, and only
// pads of that kind use it.
constexpr std::string_view kActions = R"(
actions:
  - {id: 3, name: Submit, type: button}
  - {id: 4, name: Cancel, type: button}
  - {id: 8, name: Move Horizontal, type: axis}
  - {id: 9, name: Move Vertical, type: axis}
  - {id: 19, name: Sneak, type: button}
categories:
  - {id: 0, name: Default}
layouts:
  keyboard: [{id: 1, name: Game}, {id: 2, name: UI}]
  joystick: [{id: 1, name: UI}, {id: 2, name: Game}]
maps:
  - controller: keyboard
    layout: Game
    bindings:
      Move Horizontal: [d, right, -a, -left]
      Move Vertical: [w, -s]
      Sneak: leftshift
  - controller: keyboard
    layout: UI
    bindings:
      Submit: [return, space]
      Cancel: escape
  - controller: mouse
    bindings:
      Sneak: right
  - controller: joystick
    layout: Game
    bindings:
      Move Horizontal: [leftx, dpright, -dpleft]
      Move Vertical: -lefty
      Sneak: lefttrigger
  - controller: joystick
    layout: UI
    bindings:
      Submit: a
      Cancel: b
  - controller: joystick
    kind: switch
    layout: UI
    bindings:
      Submit: b
      Cancel: a
)";

struct ActionRig : InputRig {
    // The base rig is complete before this body runs, so the set is in place before a test queues
    // its first event. UseActions reports a parse problem as a test failure, so a mistake in
    // kActions shows in the tests built on this rig.
    ActionRig() { UseActions(kActions); }
    const ActionState& Action(std::string_view name) { return input.Player().State(name); }
};

}  // namespace

TEST(ActionMaps, KeyboardAxesAndButtonEdges) {
    ActionRig rig;
    rig.play.KeyDown("d");
    rig.play.Frames();
    // The axis is the sum of its two sides: d alone gives 1, d with left gives 1 - 1 = 0, and left
    // alone gives -1.
    EXPECT_FLOAT_EQ(rig.Action("Move Horizontal").value, 1);
    EXPECT_TRUE(rig.Action("move horizontal").pressed);  // names ignore case

    // The opposite key cancels out; the negative side is held as well.
    rig.play.KeyDown("left");
    rig.play.Frames();
    EXPECT_FLOAT_EQ(rig.Action("Move Horizontal").value, 0);
    // Held cannot be worked out from the value: it stays true at 0 while keys on both sides are
    // down.
    EXPECT_TRUE(rig.Action("Move Horizontal").held);
    EXPECT_TRUE(rig.Action("Move Horizontal").negativePressed);
    // The positive side went down a frame earlier, so only the negative side has a new press here.
    EXPECT_FALSE(rig.Action("Move Horizontal").pressed);

    rig.play.KeyUp("d");
    rig.play.Frames();
    EXPECT_FLOAT_EQ(rig.Action("Move Horizontal").value, -1);
    // Letting go of the positive side counts as a release although the negative side still drives
    // the axis.
    EXPECT_TRUE(rig.Action("Move Horizontal").released);

    // Two keys on one button: the second adds no press, letting go of one no release.
    rig.play.KeyDown("return");
    // This frame makes the press of return an old one before space goes down. With both keys in
    // one frame, Submit would rightly be pressed and the check below would fail.
    rig.play.Frames();
    rig.play.KeyDown("space");
    rig.play.Frames();
    EXPECT_TRUE(rig.Action("Submit").held);
    EXPECT_FALSE(rig.Action("Submit").pressed);
    rig.play.KeyUp("return");
    rig.play.Frames();
    EXPECT_TRUE(rig.Action("Submit").held);
    EXPECT_FALSE(rig.Action("Submit").released);
}

// Both events reach the same Update, so held is false before and after it. Comparing held from
// frame to frame would miss the tap; the edges have to come from the events themselves.
TEST(ActionMaps, TapWithinOneFrameIsPressedAndReleased) {
    ActionRig rig;
    rig.play.KeyDown("escape");
    rig.play.KeyUp("escape");
    rig.play.Frames();
    const ActionState& cancel = rig.Action("Cancel");
    EXPECT_TRUE(cancel.pressed);
    EXPECT_TRUE(cancel.released);
    EXPECT_FALSE(cancel.held);
    // A frame without events ends both edges, so a tap is not acted on twice.
    rig.play.Frames();
    EXPECT_FALSE(rig.Action("Cancel").pressed);
    EXPECT_FALSE(rig.Action("Cancel").released);
}

TEST(ActionMaps, LayoutsSwitchOffAndOn) {
    ActionRig rig;
    InputPlayer& player = rig.input.Player();
    // Layout ids belong to a controller type: Game is 1 for the keyboard and 2 for the joystick.
    // The result is dereferenced unchecked because kActions defines this layout.
    int game = *rig.input.Actions().LayoutId(ControllerType::Keyboard, "Game");
    rig.play.KeyDown("leftshift");
    rig.play.Frames();
    EXPECT_TRUE(rig.Action("Sneak").held);

    // Switching the map off lets go of the action although the key stays down.
    player.SetMapsEnabled(ControllerType::Keyboard, 0, game, false);
    rig.play.Frames();
    EXPECT_FALSE(rig.Action("Sneak").held);
    EXPECT_TRUE(rig.Action("Sneak").released);

    // The mouse map still feeds it.
    rig.play.MouseDown(MouseButton::Right);
    rig.play.Frames();
    EXPECT_TRUE(rig.Action("Sneak").pressed);
    // The right button is still down; the action is let go because the player stops listening to
    // the mouse, not because of a release event.
    player.SetUsesMouse(false);
    rig.play.Frames();
    EXPECT_FALSE(rig.Action("Sneak").held);

    // Left shift and the right mouse button are still down from the steps above, and the player
    // listens to the mouse again. With the maps off, a new key press must not get through either.
    player.SetAllMapsEnabled(false);
    player.SetUsesMouse(true);
    rig.play.KeyDown("return");
    rig.play.Frames();
    EXPECT_FALSE(rig.Action("Submit").held);
    // Keys that went down while their maps were off are held once the maps come on, but that earlier
    // press does not count again: the press that leaves the menus must not also act in the game.
    player.SetMapsEnabled(ControllerType::Keyboard, 0, game, true);
    // 2 is the keyboard's UI layout in kActions, the one that binds return to Submit; 0 is the
    // Default category.
    player.SetMapsEnabled(ControllerType::Keyboard, 0, 2, true);
    rig.play.Frames();
    EXPECT_TRUE(rig.Action("Sneak").held);
    EXPECT_FALSE(rig.Action("Sneak").pressed);
    EXPECT_TRUE(rig.Action("Submit").held);
    EXPECT_FALSE(rig.Action("Submit").pressed);
    rig.play.KeyUp("return");
    // Edges count again from the first change made while the map is on: first this release, then a
    // fresh press.
    rig.play.Frames();
    EXPECT_TRUE(rig.Action("Submit").released);
    rig.play.KeyDown("return");
    rig.play.Frames();
    EXPECT_TRUE(rig.Action("Submit").pressed);
}

TEST(ActionMaps, ControllerKindChoosesItsOwnMaps) {
    ActionRig rig;
    rig.play.ConnectController(1, "xbox");
    rig.play.ConnectController(2, "switch");
    rig.play.ConnectController(3, "generic");
    struct Case {
        int controller;
        const char* button;
        const char* action;
    };
    // Pads 1 and 3 have no map for their kind and fall back to the joystick map without one, where
    // a is Submit. Each button is let go before the next case, because an action still held by one
    // pad would get no new press from another.
    for (auto c : {Case{1, "a", "Submit"}, Case{1, "b", "Cancel"}, Case{2, "b", "Submit"},
                   Case{2, "a", "Cancel"}, Case{3, "a", "Submit"}}) {
        rig.play.ButtonDown(c.controller, c.button);
        rig.play.Frames();
        EXPECT_TRUE(rig.Action(c.action).pressed) << c.controller << " " << c.button;
        EXPECT_TRUE(rig.Action(c.action).held);
        rig.play.ButtonUp(c.controller, c.button);
        rig.play.Frames();
        EXPECT_TRUE(rig.Action(c.action).released);
    }

    // Hints: what a switch pad shows for Submit, and a pad of any other kind.
    InputPlayer& player = rig.input.Player();
    // Action 3 is Submit. The kind is passed in, so a hint can be asked for a pad that is not
    // connected, such as the PlayStation one below. An empty list gives an empty string, since
    // front() on an empty list is undefined.
    auto hint = [&](ControllerKind kind) {
        auto bindings = player.Bindings(3, ControllerType::Joystick, kind);
        return bindings.empty() ? std::string() : bindings.front().element.Name();
    };
    EXPECT_EQ(hint(ControllerKind::Switch), "b");
    EXPECT_EQ(hint(ControllerKind::PlayStation), "a");
    auto keys = player.Bindings(3, ControllerType::Keyboard);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].element.Name(), "return");
    EXPECT_EQ(keys[1].element.Name(), "space");
}

TEST(ActionMaps, SticksThroughTheDeadZone) {
    ActionRig rig;
    rig.play.ConnectController(1, "playstation");
    // The push is about 0.14 long, inside the dead zone. It must neither move the axis nor make
    // the controller the device in use, or a drifting stick would switch the device by itself.
    rig.play.StickPush(1, "left", {0.1f, -0.1f});
    EXPECT_FLOAT_EQ(rig.Action("Move Horizontal").value, 0);
    EXPECT_EQ(rig.input.LastUsedDevice(), InputDeviceKind::None);

    // Pushed all the way up (y is reported downward; the map inverts it).
    rig.play.StickPush(1, "left", {0, -1});
    EXPECT_FLOAT_EQ(rig.Action("Move Vertical").value, 1);
    EXPECT_TRUE(rig.Action("Move Vertical").pressed);
    EXPECT_EQ(rig.input.LastUsedDevice(), InputDeviceKind::Controller);

    // Halfway past the dead zone reads as half.
    float dz = rig.input.StickDeadZone();
    rig.play.StickPush(1, "left", {dz + (1 - dz) / 2, 0});
    EXPECT_NEAR(rig.Action("Move Horizontal").value, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.Action("Move Vertical").value, 0);

    // A trigger bound to a button is held past half way.
    rig.play.Axis(1, "lefttrigger", 0.3f);
    rig.play.Frames();
    EXPECT_FALSE(rig.Action("Sneak").held);
    // The press comes when the trigger passes the mark, not when it first leaves rest: 0.3 gave
    // none, the step to 0.9 does.
    rig.play.Axis(1, "lefttrigger", 0.9f);
    rig.play.Frames();
    EXPECT_TRUE(rig.Action("Sneak").pressed);
}

TEST(ActionMaps, ParseReportsProblemsWithLinesAndKeepsTheRest) {
    struct Case {
        const char* yaml;
        const char* error;
    };
    const Case cases[] = {
        {"actions:\n  - {id: 1, name: A}\n  - {id: 1, name: B}\n",
         "test.yaml:3: action 1 'B' is defined twice"},
        {"actions:\n  - {id: x, name: A}\n", "test.yaml:2: 'id' must be a number"},
        {"actions:\n  - {id: 1, name: A, type: trigger}\n",
         "test.yaml:2: action type 'trigger' is neither 'button' nor 'axis'"},
        {"actions: [{id: 1, name: A}]\nmaps:\n  - controller: keyboard\n    bindings:\n      A: [space, "
         "jump]\n",
         "test.yaml:5: the keyboard has no element 'jump'"},
        {"actions: [{id: 1, name: A}]\nmaps:\n  - controller: keyboard\n    bindings:\n      B: space\n",
         "test.yaml:5: unknown action 'B'"},
        {"maps:\n  - controller: wheel\n",
         "test.yaml:2: unknown controller 'wheel' (keyboard, mouse or joystick)"},
        {"maps:\n  - controller: joystick\n    layout: Game\n", "test.yaml:3: unknown layout 'Game'"},
        {"maps:\n  - controller: joystick\n    kind: gamecube\n",
         "test.yaml:3: unknown controller kind 'gamecube'"},
        {"actions: [unclosed\n", "test.yaml:2: end of sequence flow not found"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        ActionSet::Parse(c.yaml, "test.yaml", errors);
        // A fatal check, because errors[0] is read next; the YAML is printed to tell which case
        // failed.
        ASSERT_EQ(errors.size(), 1u) << c.yaml;
        EXPECT_EQ(errors[0], c.error);
    }

    // The good binding beside a bad one survives.
    std::vector<std::string> errors;
    ActionSet set = ActionSet::Parse(cases[3].yaml, "test.yaml", errors);
    ASSERT_EQ(set.Maps().size(), 1u);
    ASSERT_EQ(set.Maps()[0].bindings.size(), 1u);
    EXPECT_EQ(set.Maps()[0].bindings[0].element.Name(), "space");
}

TEST(ActionMaps, UnknownActionReadsIdle) {
    ActionRig rig;
    rig.play.Frames();
    // Neither the name nor the id is in kActions. Both lookups must give a state at rest, so
    // callers can ask for an action that a set leaves out.
    EXPECT_FALSE(rig.input.Player().State("Jump").held);
    EXPECT_FALSE(rig.input.Player().State(999).pressed);
}

TEST(ActionMaps, TheShippedMapsLoadCleanly) {
    std::vector<std::string> errors;
    Paths paths(std::filesystem::path(BRAKK_SOURCE_DIR) / "content", {});
    auto path = paths.Content("input/actions.yaml");
    ASSERT_TRUE(path);
    std::ifstream file(*path);
    std::stringstream text;
    text << file.rdbuf();
    ActionSet set = ActionSet::Parse(text.str(), "input/actions.yaml", errors);
    EXPECT_EQ(errors, std::vector<std::string>{});
    // This count has to change together with the content file whenever an action is added or
    // removed there.
    EXPECT_EQ(set.Actions().size(), 26u);

    // Through the loader, and played: the pad's confirm in menus, the arrow keys while playing.
    auto loaded = ActionSet::Load(paths, "input/actions.yaml");
    ASSERT_TRUE(loaded);
    InputRig rig;
    rig.input.SetActions(std::move(*loaded));
    rig.play.ConnectController(0, "generic");
    rig.play.ButtonDown(0, "a");
    rig.play.KeyDown("left");
    rig.play.Frames();
    // These ids come from the shipped file, not from kActions, so renumbering its actions breaks
    // this test. The pad's button and the key arrive in one frame and drive two actions at once.
    EXPECT_TRUE(rig.input.Player().State(3).pressed);
    EXPECT_FLOAT_EQ(rig.input.Player().State(8).value, -1);
    EXPECT_FALSE(ActionSet::Load(paths, "input/missing.yaml"));

    // Read on a worker, the problems come back to the caller instead of the log.
    Log log;
    log.SetEcho(false);
    log.Install();
    errors.clear();
    EXPECT_TRUE(ActionSet::Read(paths, "input/actions.yaml", errors));
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_FALSE(ActionSet::Read(paths, "input/missing.yaml", errors));
    EXPECT_EQ(errors, std::vector<std::string>{"cannot read the action maps 'input/missing.yaml'"});
    EXPECT_EQ(log.ErrorCount(), 0);
    // The log is a local of this test, so it is taken out before it goes. The checks since Install
    // are EXPECTs, which carry on after a failure; an ASSERT there would return without reaching
    // this line.
    log.Uninstall();
}
