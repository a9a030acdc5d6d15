// The input controller as the player meets it: actions made from real key, mouse, finger and controller
// events through the game's own action maps, by input state and device; the device switches; the pause
// that a lost focus leaves; and the finger tracker that tells a camera drag from a tap.

#include "flow/PlatformController.h"
#include "flow/input/HudServices.h"
#include "flow/input/InputController.h"
#include "flow/input/TouchManager.h"

#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Brakk::Game {
namespace {

using Engine::Vec2;

// Runs a whole engine on a virtual clock. The virtual input calls Frame() for each frame it plays,
// so one call such as play->Frames(3) moves the engine on and also collects what the controller
// queued. Two callbacks hold the rig's address, so it has to stay where it was built.
class InputRig {
  public:
    // With mouse set to false no mouse event is ever sent, and the controller then starts on touch
    // by itself. The device argument acts only when it differs from MouseKeyboard, so passing
    // MouseKeyboard leaves the controller's own choice standing.
    explicit InputRig(InputDevice device = InputDevice::MouseKeyboard, bool mouse = true) {
        engine = std::make_unique<Engine::Engine>(Engine::EngineOptions{
            .paths = Engine::Paths(std::filesystem::path(BRAKK_SOURCE_DIR) / "content", {}),
            .virtualClock = true});
        engine->GetLog().SetEcho(false);
        engine->GetLog().AddSink([this](const Engine::LogRecord& r) { logged.push_back(r.text); });
        input = &Engine::Input::Install(*engine);
        auto actions = Engine::ActionSet::Load(engine->GetPaths(), "input/actions.yaml");
        EXPECT_TRUE(actions);
        if (actions) input->SetActions(std::move(*actions));
        play = std::make_unique<Engine::VirtualInput>(engine->Events(), [this] { Frame(); });
        // The mouse has to be seen before the controller is created below, since the start device
        // depends on whether there is one.
        if (mouse) play->MouseMove({640, 360});
        // This frame runs while controller is still null, which Frame() allows for. It delivers
        // the mouse movement without adding an entry to frames.
        play->Frames(1);
        Engine::Node* node = engine->CreateNode("Input");
        controller = node->AddComponent<InputController>();
        // Set as the scene would before the controller is first enabled.
        if (device != InputDevice::MouseKeyboard) InputController::SetCurrentInputDevice(device);
        controller->SetState(InputState::Game);
    }

    // One frame; what the controller queued in it is drained, as the level logic does.
    void Frame() {
        engine->RunFrame();
        if (!controller) return;
        // An entry is added even when nothing was queued, so frames.back() is the last frame's
        // actions and can be checked for being empty.
        frames.emplace_back();
        // None marks the empty queue. Draining down to it keeps an action from being counted under
        // a later frame.
        for (InputAction a = controller->GetAction(); a != InputAction::None; a = controller->GetAction())
            frames.back().push_back(a);
    }
    // Adds up over all frames since the last Clear(), so a count of 1 also says that the action
    // did not come again in a later frame.
    int Count(InputAction action) const {
        int n = 0;
        for (const auto& frame : frames)
            n += static_cast<int>(std::count(frame.begin(), frame.end(), action));
        return n;
    }
    void Clear() { frames.clear(); }

    // Declared before play, so that play, which is built on this engine's events, is destroyed
    // first.
    std::unique_ptr<Engine::Engine> engine;
    Engine::Input* input = nullptr;
    std::unique_ptr<Engine::VirtualInput> play;
    InputController* controller = nullptr;
    // One inner list per frame, in the order in which the controller handed the actions out.
    std::vector<std::vector<InputAction>> frames;
    std::vector<std::string> logged;
};

// Move repeats while the key is down, Stand comes only on the change to rest: three held frames
// give three Moves, while the resting frames after them share a single Stand.
TEST(InputController, AHeldDirectionMovesEachFrameAndStandsOnceWhenLetGo) {
    InputRig rig;
    rig.play->KeyHold("d", 3);
    rig.play->Frames(3);
    EXPECT_EQ(rig.Count(InputAction::Move), 3);
    // Once when the key is let go, and no more while it rests.
    EXPECT_EQ(rig.Count(InputAction::Stand), 1);
    EXPECT_EQ(rig.controller->MoveAxis(), (Vec2{0, 0}));
}

TEST(InputController, OfTwoButtonsPressedTogetherTheFirstOfEachPairWins) {
    struct Case {
        std::vector<std::string> keys;
        InputAction wins, loses;
    };
    // The action named first is the one that must come through: with z and x both down,
    // InventoryLeft counts 1 and InventoryRight 0.
    const std::vector<Case> cases{
        {{"z", "x"}, InputAction::InventoryLeft, InputAction::InventoryRight},
        {{"q", "i"}, InputAction::InspectWorld, InputAction::InspectInventory},
        {{"v", "c"}, InputAction::ToggleTrickCam, InputAction::ToggleZoomCam},
        {{"return", "backspace"}, InputAction::GameSubmit, InputAction::GameCancel},
    };
    for (const Case& c : cases) {
        // A fresh rig for each pair starts the counts at zero and leaves no key or action over
        // from the pair before.
        InputRig rig;
        // All keys go down before a frame is run, so the controller meets both presses in the same
        // frame. A frame in between would make them two separate presses.
        for (const auto& key : c.keys) rig.play->KeyDown(key);
        rig.play->Frames(1);
        for (const auto& key : c.keys) rig.play->KeyUp(key);
        // The release frame is counted too, so the losing action may not turn up late, once the
        // winner is let go.
        rig.play->Frames(1);
        EXPECT_EQ(rig.Count(c.wins), 1) << c.keys[0];
        EXPECT_EQ(rig.Count(c.loses), 0) << c.keys[1];
    }
}

TEST(InputController, EscapePausesTheGameAndCancelsInMenus) {
    InputRig rig;
    rig.play->KeyTap("escape");
    EXPECT_EQ(rig.Count(InputAction::Pause), 1);
    EXPECT_EQ(rig.Count(InputAction::Cancel), 0);

    rig.controller->SetState(InputState::UI);
    // Drops the Pause made in play above; otherwise the count of zero Pauses further down could
    // not hold.
    rig.Clear();
    std::vector<InputAction> seen;
    // Menu actions go out by two ways, the queue that the rig drains and this event. Both are
    // checked, and each must carry both Cancels.
    rig.controller->OnUIStateInput.Add(rig.controller, 1, [&](InputAction a) { seen.push_back(a); });
    // Escape and the menu's own cancel in one frame: both are heard.
    rig.play->KeyDown("escape");
    rig.play->KeyDown("backspace");
    rig.play->Frames(1);
    EXPECT_EQ(rig.Count(InputAction::Cancel), 2);
    EXPECT_EQ(rig.Count(InputAction::Pause), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), InputAction::Cancel), 2);
}

// The keyboard is not wholly silent under touch: d, which makes Move under the mouse, does
// nothing, while escape is still read but becomes OpenMenu instead of Pause.
TEST(InputController, UnderTouchTheKeyboardMapsAreOffAndEscapeOpensTheMenu) {
    InputRig rig(InputDevice::Touch, false);
    EXPECT_EQ(rig.controller->CurrentDevice(), InputDevice::Touch);
    rig.play->KeyTap("e");
    rig.play->KeyTap("d");
    EXPECT_EQ(rig.Count(InputAction::DoAction), 0);
    EXPECT_EQ(rig.Count(InputAction::Move), 0);
    rig.play->KeyTap("escape");
    EXPECT_EQ(rig.Count(InputAction::OpenMenu), 1);
    EXPECT_EQ(rig.Count(InputAction::Pause), 0);
}

TEST(InputController, TheControllerDrivesTheGameAndItsDPadGivesFullSteps) {
    InputRig rig;
    rig.play->ConnectController(3);
    rig.play->Frames(1);
    // A controller joining does not take over from the mouse.
    rig.play->ButtonTap(3, "a");
    // The tap is ignored because the current device is still the mouse and keyboard. Connecting a
    // controller only makes it available.
    EXPECT_EQ(rig.Count(InputAction::DoAction), 0);

    ASSERT_TRUE(InputController::SetCurrentInputDevice(InputDevice::GamePad));
    rig.Clear();
    rig.play->ButtonTap(3, "a");
    EXPECT_EQ(rig.Count(InputAction::DoAction), 1);
    rig.play->ButtonDown(3, "dpleft");
    // The axis has to be read while the button is down, so the press gets a frame of its own
    // before the release.
    rig.play->Frames(1);
    EXPECT_EQ(rig.controller->MoveAxis(), (Vec2{-1, 0}));
    rig.play->ButtonUp(3, "dpleft");
    rig.play->Frames(1);
    // The keyboard is no longer the player's.
    rig.Clear();
    rig.play->KeyTap("e");
    EXPECT_EQ(rig.Count(InputAction::DoAction), 0);
}

// Switching the controller off leaves a choice that can be taken up again: after it is switched
// back on, its buttons work without the device being selected anew.
TEST(InputController, TheControllerUsedLastIsKnownAndCanBeSwitchedOffAndOn) {
    InputRig rig;
    EXPECT_EQ(InputController::LastActiveInputDevice(), InputDevice::MouseKeyboard);
    rig.play->ConnectController(3);
    rig.play->Frames(1);
    ASSERT_TRUE(InputController::SetCurrentInputDevice(InputDevice::GamePad));
    rig.play->ButtonTap(3, "a");
    EXPECT_EQ(InputController::LastActiveInputDevice(), InputDevice::GamePad);

    InputController::EnableController(false);
    rig.Clear();
    rig.play->ButtonTap(3, "a");
    EXPECT_EQ(rig.Count(InputAction::DoAction), 0);
    InputController::EnableController(true);
    rig.play->ButtonTap(3, "a");
    // The count covers both taps since Clear(), so 1 also shows that the press made while the
    // controller was off is not delivered afterwards.
    EXPECT_EQ(rig.Count(InputAction::DoAction), 1);
}

// ActivateInput() does not simply turn everything on. It restores what the current device calls
// for: mouse and touch pointers under touch, the mouse pointer alone under mouse and keyboard.
TEST(InputController, TheUIsInputGoesOffAndComesBackAsTheDeviceHadIt) {
    InputRig rig(InputDevice::Touch);
    Engine::Input& input = *rig.input;
    InputController::DeactivateInput();
    EXPECT_FALSE(input.Pointers().MouseEnabled());
    EXPECT_FALSE(input.Pointers().TouchEnabled());
    InputController::ActivateInput();
    EXPECT_TRUE(input.Pointers().MouseEnabled());
    EXPECT_TRUE(input.Pointers().TouchEnabled());
    // The same round is repeated under another device, since the touch pointer must now stay off
    // after reactivation.
    ASSERT_TRUE(InputController::SetCurrentInputDevice(InputDevice::MouseKeyboard));
    InputController::DeactivateInput();
    InputController::ActivateInput();
    EXPECT_TRUE(input.Pointers().MouseEnabled());
    EXPECT_FALSE(input.Pointers().TouchEnabled());
}

TEST(InputController, AMouseButtonGoingDownClicksOnceUnderTheMouseOnly) {
    InputRig rig;
    int clicks = 0;
    UIInput::Of(*rig.engine).SetClickSound([&] { ++clicks; });
    rig.play->MouseDown();
    // Three frames with the button held must still give one click: the sound belongs to the button
    // going down, not to its being down.
    rig.play->Frames(3);
    rig.play->MouseUp();
    rig.play->Frames(1);
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(InputController::SetCurrentInputDevice(InputDevice::GamePad));
    // Under the controller a full mouse click adds nothing, so the count stays at 1.
    rig.play->ClickAt({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST(InputController, SwitchingFromTheControllerGoesToTouchOnlyWhereThereIsATouchScreen) {
    InputRig rig;
    ASSERT_TRUE(InputController::SetCurrentInputDevice(InputDevice::GamePad));
    // No finger has touched the screen yet, so leaving the controller leads to the mouse.
    InputController::SwitchControllerDevice();
    EXPECT_EQ(InputController::CurrentInputDevice(), InputDevice::MouseKeyboard);

    InputController::SwitchControllerDevice();
    // The switch itself does not ask for a connected controller; none is connected here.
    // CanSwitchControllerDevice() is the separate question of whether one is there.
    EXPECT_EQ(InputController::CurrentInputDevice(), InputDevice::GamePad);
    // The tap makes the touch screen known but does not change the device. From the same GamePad
    // state as before, the switch now ends at Touch instead of the mouse.
    rig.play->FingerTap({100, 100});
    InputController::SwitchControllerDevice();
    EXPECT_EQ(InputController::CurrentInputDevice(), InputDevice::Touch);
}

// The result does not simply mean that the device changed: asking for the current device gives
// false, while asking for None gives true and changes nothing. A caller who needs a certain device
// should therefore also compare CurrentInputDevice().
TEST(InputController, AskingForADeviceReportsWhetherItTookEffect) {
    // Without a mouse the start device is touch.
    InputRig rig(InputDevice::Touch, false);
    EXPECT_EQ(InputController::CurrentInputDevice(), InputDevice::Touch);
    EXPECT_FALSE(InputController::SetCurrentInputDevice(InputDevice::Touch));  // already current
    EXPECT_TRUE(InputController::SetCurrentInputDevice(InputDevice::None));    // changes nothing
    EXPECT_EQ(InputController::CurrentInputDevice(), InputDevice::Touch);
    // No mouse has been seen: the mouse cannot be had, and touch stays.
    EXPECT_FALSE(InputController::SetCurrentInputDevice(InputDevice::MouseKeyboard));
    EXPECT_EQ(InputController::CurrentInputDevice(), InputDevice::Touch);
}

TEST(InputController, TheStartDeviceIsTheMouseWhereThereIsOne) {
    {
        // The inner scope destroys this rig before the next is built. The controller is reached
        // through static functions and a single instance, so two rigs at once would get in each
        // other's way.
        InputRig rig(InputDevice::MouseKeyboard, true);
        EXPECT_EQ(InputController::CurrentInputDevice(), InputDevice::MouseKeyboard);
        // The UI's input keeps a device of its own, which has to agree with the controller's from
        // the start.
        EXPECT_EQ(UIInput::Of(*rig.engine).CurrentDevice(), InputDevice::MouseKeyboard);
    }
    // MouseKeyboard makes the rig skip its own device call, so the Touch seen below is what the
    // controller chose without a mouse.
    InputRig rig(InputDevice::MouseKeyboard, false);
    EXPECT_EQ(InputController::CurrentInputDevice(), InputDevice::Touch);
}

TEST(InputController, ALostFocusLeavesAPauseForTheNextPointerFrame) {
    InputRig rig;
    // Without a running level nothing is paused.
    rig.play->Focus(false);
    rig.play->Frames(2);
    EXPECT_EQ(rig.Count(InputAction::Pause), 0);
    rig.play->Focus(true);
    rig.play->Frames(1);

    // No level runs here, so the pause is queued by hand instead of through a lost focus.
    rig.controller->EnqueueMouseAction(InputAction::Pause);
    ASSERT_TRUE(InputController::SetCurrentInputDevice(InputDevice::GamePad));
    // Frames under the controller neither deliver the waiting pause nor drop it. It comes out,
    // once, in the first frame under a pointer device, here touch.
    rig.play->Frames(2);
    EXPECT_EQ(rig.Count(InputAction::Pause), 0);
    ASSERT_TRUE(InputController::SetCurrentInputDevice(InputDevice::Touch));
    rig.play->Frames(1);
    EXPECT_EQ(rig.Count(InputAction::Pause), 1);
}

TEST(InputController, ADisabledStateMakesNothingAndKeepsTheQueue) {
    InputRig rig;
    rig.controller->SetState(InputState::Disabled);
    rig.play->KeyTap("e");
    EXPECT_EQ(rig.Count(InputAction::DoAction), 0);
    // Stronger than the count above: the last frame may hold no action of any kind.
    EXPECT_TRUE(rig.frames.back().empty());
}

TEST(InputController, ALaterCopyRemovesItself) {
    InputRig rig;
    Engine::Node* second = rig.engine->CreateNode("Input again");
    second->AddComponent<InputController>();
    // Run on the engine directly, past Frame(), because only the second controller's own start
    // matters here and no actions are collected.
    rig.engine->RunFrame();
    EXPECT_EQ(InputController::Instance(), rig.controller);
    // The whole node is gone, not just the component on it, while the first controller remains the
    // instance.
    EXPECT_EQ(rig.engine->FindNode("Input again"), nullptr);
}

// The in-level UI as the input controller sees it: a fade that can be switched on, and what it was told.
class FakeLevelHud : public IInputHud {
  public:
    bool IsFadeInProgress() const override { return fading; }
    void SetHUDReceivesPointerInput(bool receives) override { pointerInput = receives; }
    void SaveCursorForMenus() override { ++saved; }
    void RestoreCursorForPlay() override { ++restored; }
    bool fading = false;
    // Starts as true, so that a later false can only come from a call by the controller.
    bool pointerInput = true;
    int saved = 0, restored = 0;
};

TEST(InputController, InALevelTheMenusTakeNoPressWhileAScreenFadesAndPlayGetsItsCursorBack) {
    InputRig rig;
    FakeLevelHud hud;
    // The service is given a plain pointer to a local object. The hud is destroyed before the rig,
    // so the pointer is taken back at the end of the test.
    HudServices::Of(*rig.engine).SetInputHud(&hud);

    // Leaving play saves the cursor once and rests the HUD's pointer controls; a refresh saves no more.
    rig.controller->SetState(InputState::UI);
    rig.controller->SetState(InputState::UI);
    EXPECT_EQ(hud.saved, 1);
    EXPECT_FALSE(hud.pointerInput);

    hud.fading = true;
    rig.Clear();
    rig.play->KeyTap("return");
    rig.play->KeyTap("backspace");
    EXPECT_EQ(rig.Count(InputAction::Submit), 0);
    EXPECT_EQ(rig.Count(InputAction::Cancel), 0);
    // The whole text is compared, including the space at its end, so a change to the log message
    // must be made here as well.
    EXPECT_NE(std::find(rig.logged.begin(), rig.logged.end(), "Blocked UIInputAction because of screenfade "),
              rig.logged.end());

    hud.fading = false;
    rig.play->KeyTap("return");
    // Nothing was cleared since the fade, so a count of 1 shows that the return pressed during it
    // was dropped and not saved up.
    EXPECT_EQ(rig.Count(InputAction::Submit), 1);

    rig.controller->SetState(InputState::Game);
    EXPECT_EQ(hud.restored, 1);
    EXPECT_TRUE(hud.pointerInput);
    HudServices::Of(*rig.engine).SetInputHud(nullptr);
}

// The answer depends on the device the switch would lead to, not on the current one. The rig's
// first mouse movement is what makes the mouse count as there.
TEST(InputController, TheControlsCanBeSwitchedOnlyToADeviceThatIsThere) {
    InputRig rig;
    // Under the mouse the switch goes to a controller: none yet.
    EXPECT_FALSE(InputController::CanSwitchControllerDevice());
    rig.play->ConnectController(3);
    rig.play->Frames(1);
    EXPECT_TRUE(InputController::CanSwitchControllerDevice());
    // Under the controller it goes back to the mouse, which is there.
    ASSERT_TRUE(InputController::SetCurrentInputDevice(InputDevice::GamePad));
    EXPECT_TRUE(InputController::CanSwitchControllerDevice());
}

// A UI controller that keeps the one box it is asked for, and the way back to the main menu.
class PromptUi : public Platform::Commons::INotificationUi, public Platform::Commons::IMessageBoxController {
  public:
    struct Box : Platform::Commons::IMessageBox {
        bool IsOpen() const override { return true; }
    };
    IMessageBoxController* CurrentController() override { return this; }
    IMessageBoxController* LatestController() override { return this; }
    // Text comes back as its key, so no table of texts is needed.
    std::string GetText(std::string_view key) override { return std::string(key); }
    // The message body is dropped, and a later prompt overwrites what was kept of the one before,
    // its handler included.
    std::shared_ptr<Platform::Commons::IMessageBox> ShowMessageBox(
        const std::string& boxTitle, const std::string&, const std::string& ok, const std::string& cancel,
        Platform::Commons::MessageType type, Platform::Commons::MessageBoxHandler h) override {
        title = boxTitle;
        buttons = ok + "/" + cancel;
        warning = type == Platform::Commons::MessageType::Warning;
        handler = std::move(h);
        return box;
    }
    // Only counts. It does not call the handler, so closing cannot answer the prompt a second
    // time.
    void CloseMessageBox(Platform::Commons::MessageBoxEvent) override { ++closed; }

    std::shared_ptr<Box> box = std::make_shared<Box>();
    std::string title, buttons;
    bool warning = false;
    Platform::Commons::MessageBoxHandler handler;
    int closed = 0;
};

class MenuLinks : public IPlatformHostLinks {
  public:
    bool HasLaunchUI() override { return true; }
    void GoBackToMainMenu() override { ++backToMenu; }
    int backToMenu = 0;
};

TEST(InputController, TheSwitchControlsPromptSwitchesOnOkAndClosesOnCancel) {
    InputRig rig;
    auto ui = std::make_shared<PromptUi>();
    auto links = std::make_shared<MenuLinks>();
    // The UI and the links are held in static state that outlives this test, so both are set back
    // to null at the end.
    PlatformController::SetNotificationUi(ui);
    PlatformController::SetLinks(links);
    int switched = 0;
    // This event is static too, and the lambda refers to a local counter. The same owner and
    // number, 7, are needed to remove it before that counter goes away.
    InputController::OnInputSwitch.Add(rig.controller, 7, [&] { ++switched; });
    rig.play->ConnectController(3);
    rig.play->Frames(1);
    // Starts the count afresh, whatever connecting the controller may have raised.
    switched = 0;

    ASSERT_TRUE(InputController::DisplaySwitchControlsPrompt());
    // The handler is called directly below, so the test has to stop here if none was given.
    ASSERT_TRUE(ui->handler);
    EXPECT_TRUE(ui->warning);
    EXPECT_EQ(ui->title, "Switch the controls?");
    EXPECT_EQ(ui->buttons, "OK/Cancel");
    ui->handler(*ui->box, Platform::Commons::MessageBoxEvent::Cancel, false);
    EXPECT_EQ(ui->closed, 1);
    EXPECT_EQ(InputController::CurrentInputDevice(), InputDevice::MouseKeyboard);
    EXPECT_EQ(switched, 0);

    // Opens a new prompt, whose handler replaces the cancelled one. OK then does three things: it
    // switches to the connected controller, goes back to the main menu and raises the switch event
    // once.
    InputController::DisplaySwitchControlsPrompt();
    ui->handler(*ui->box, Platform::Commons::MessageBoxEvent::Ok, true);
    EXPECT_EQ(InputController::CurrentInputDevice(), InputDevice::GamePad);
    EXPECT_EQ(links->backToMenu, 1);
    EXPECT_EQ(switched, 1);

    InputController::OnInputSwitch.Remove(rig.controller, 7);
    PlatformController::SetLinks(nullptr);
    PlatformController::SetNotificationUi(nullptr);
}

TEST(TouchManager, AFingerHeldAQuarterSecondDragsTheCameraAndShortTapsDoNot) {
    TouchManager touches;
    auto identity = [](Vec2 p) { return p; };
    std::vector<Engine::Finger> fingers{
        Engine::Finger{.id = 4, .phase = Engine::TouchPhase::Began, .position = {10, 10}}};
    // Fourteen updates of 1/60 s make about 0.233 s, just short of the quarter second; the
    // fifteenth, below, reaches 0.25 s. The finger never moves and its phase stays Began, so time
    // held is enough by itself.
    for (int i = 0; i < 14; ++i) touches.CalculateMovementDirection(fingers, 1.0f / 60, identity);
    EXPECT_FALSE(touches.IsFingerUsingCamera(4));
    touches.CalculateMovementDirection(fingers, 1.0f / 60, identity);
    EXPECT_TRUE(touches.IsFingerUsingCamera(4));
    // The mouse's pointers are never tracked.
    EXPECT_FALSE(touches.IsFingerUsingCamera(Engine::PointerEvent::MouseLeftId));
    // Lifted: still known until the next update drops it.
    touches.CalculateMovementDirection({}, 1.0f / 60, identity);
    EXPECT_FALSE(touches.IsFingerUsingCamera(4));
    EXPECT_TRUE(touches.Touches().empty());
}

TEST(TouchManager, DragsAddUpSoOpposedFingersCancelOut) {
    TouchManager touches;
    auto identity = [](Vec2 p) { return p; };
    std::vector<Engine::Finger> fingers{Engine::Finger{.id = 1, .position = {100, 100}},
                                        Engine::Finger{.id = 2, .position = {200, 100}}};
    // The first update only gives the tracker its starting positions, from which the next one
    // measures.
    touches.CalculateMovementDirection(fingers, 0.1f, identity);
    fingers[0].position = {90, 100};
    fingers[1].position = {210, 100};
    // One finger goes from 100 to 90 and the other from 200 to 210, so -10 and +10 add up to
    // nothing.
    EXPECT_EQ(touches.CalculateMovementDirection(fingers, 0.1f, identity), (Engine::Vec3{0, 0, 0}));
    // One finger to the right moves the view the other way, keeping the touched spot under it.
    fingers.pop_back();
    fingers[0].position = {120, 100};
    // Measured from the last update, not from where the finger came down: 90 to 120 is 30, and the
    // sign is turned. Counting from 100 would give -20. The result is a distance and is not scaled
    // by the 0.1 s step.
    EXPECT_EQ(touches.CalculateMovementDirection(fingers, 0.1f, identity), (Engine::Vec3{-30, 0, 0}));
}

}  // namespace
}  // namespace Brakk::Game
