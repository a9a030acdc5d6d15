// The game camera: the screen-edge bands that pan it under the mouse, what it follows after a pan, the
// zoomed-out view and its reset, and the trick camera's shots.

#include "flow/camera/GameCamHandler.h"
#include "flow/input/InputController.h"
#include "logic/jobs/CallbackJob.h"
#include "logic/scripts/BrainScriptBase.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/Engine.h"

#include "logic/LogicFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Brakk::Game {
namespace {

using Engine::Vec2;

TEST(GameCamera, TheEdgeBandsRiseFromTheirInnerBorderToTheScreensEdge) {
    const Vec2 screen{1000, 500};
    struct Case {
        Vec2 pointer;
        Vec2 pan;
    };
    // Bands of a tenth: 100 pixels at the sides, 50 at the top and bottom.
    const Case cases[] = {
        {{500, 250}, {0, 0}},     // the middle
        {{100, 250}, {0, 0}},     // the left band's inner border
        {{0, 250}, {-1, 0}},      // the left edge
        {{950, 250}, {0.5f, 0}},  // half way into the right band
        {{500, 0}, {0, 1}},       // the top edge pans up: the world's y points up
        {{500, 500}, {0, -1}},    // the bottom edge
        {{0, 0}, {-1, 1}},        // a corner pans both ways
    };
    for (const Case& c : cases) {
        const Vec2 pan = GameCamHandler::ScreenEdgeValue(c.pointer, screen, 0.1f);
        EXPECT_NEAR(pan.x, c.pan.x, 1e-5f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(pan.y, c.pan.y, 1e-5f) << c.pointer.x << "," << c.pointer.y;
    }
}

// The limits hold the view a little past the level's bounds; the bottom one leaves room for the HUD's
// bottom band, a share of the view's height, and the right one for the controls at the right edge, a
// share of the view's width.
TEST(GameCamera, TheLevelsLimitsLeaveRoomBelowForTheInventoryBar) {
    const Engine::Rect bounds{-10, -4, 40, 20};  // x -10..30, y -4..16
    const Engine::CameraBounds plain = GameCamHandler::LevelLimits(bounds, 0.01f, 0, 5);
    EXPECT_TRUE(plain.enabled);
    EXPECT_NEAR(plain.top, 16 + 0.1f + 0.01f, 1e-4f);
    EXPECT_NEAR(plain.bottom, -4 - 0.1f - 0.01f, 1e-4f);
    EXPECT_NEAR(plain.left, -10 - 0.2f - 0.01f, 1e-4f);
    EXPECT_NEAR(plain.right, 30 + 0.2f + 0.01f, 1e-4f);
    const Engine::CameraBounds banded = GameCamHandler::LevelLimits(bounds, 0.01f, 0.2f, 5);
    EXPECT_NEAR(banded.bottom, plain.bottom - 2, 1e-4f);  // a fifth of a view 10 high
    EXPECT_EQ(banded.top, plain.top);
    EXPECT_EQ(banded.left, plain.left);
    EXPECT_EQ(banded.right, plain.right);
    const Engine::CameraBounds right = GameCamHandler::LevelLimits(bounds, 0.01f, 0, 5, 0.1f, 2);
    EXPECT_NEAR(right.right, plain.right + 2, 1e-4f);  // a tenth of a view 20 wide
    EXPECT_EQ(right.bottom, plain.bottom);
    EXPECT_EQ(right.left, plain.left);
}

class CameraRig {
  public:
    CameraRig() {
        engine = std::make_unique<Engine::Engine>(Engine::EngineOptions{
            .paths = Engine::Paths(std::filesystem::path(BRAKK_SOURCE_DIR) / "content", {}),
            .virtualClock = true});
        engine->GetLog().SetEcho(false);
        input = &Engine::Input::Install(*engine);
        if (auto actions = Engine::ActionSet::Load(engine->GetPaths(), "input/actions.yaml"))
            input->SetActions(std::move(*actions));
        play = std::make_unique<Engine::VirtualInput>(engine->Events(), [this] { Frame(); });
        play->MouseMove({960, 540});
        play->Frames(1);
        controller = engine->CreateNode("Input")->AddComponent<InputController>();
        controller->SetState(InputState::Game);
        Engine::Node* node = engine->CreateNode("Main Camera");
        camera = node->AddComponent<Engine::Camera>();
        camera->SetMain(true);
        node->AddComponent<Engine::FollowCamera>();
        cam = node->AddComponent<GameCamHandler>();
        target = engine->CreateNode("Jasko");
        target->SetLocalPosition({3, 1, 0});
        cam->SetFocusTargetNoDelay(target);
        play->Frames(2);
    }
    // As the level logic does each frame: the input's pan axis becomes the camera's pan request.
    void Frame() {
        engine->RunFrame();
        if (!controller || !cam) return;
        if (drag) cam->DragCamera();
        for (InputAction a = controller->GetAction(); a != InputAction::None; a = controller->GetAction()) {
            if (a == InputAction::PanCamera) cam->SetPanVector(controller->CameraPanAxis());
        }
    }

    std::unique_ptr<Engine::Engine> engine;
    Engine::Input* input = nullptr;
    std::unique_ptr<Engine::VirtualInput> play;
    InputController* controller = nullptr;
    Engine::Camera* camera = nullptr;
    GameCamHandler* cam = nullptr;
    Engine::Node* target = nullptr;
    bool drag = false;
};

TEST(GameCamera, TheMouseAtAnEdgePansAndTheViewStaysWhereItWasLeft) {
    CameraRig rig;
    EXPECT_NEAR(rig.camera->Position().x, 3, 1e-3f);
    rig.play->MouseMove({1919, 540});
    rig.play->Frames(30);
    EXPECT_TRUE(rig.cam->IsUserPanned());
    EXPECT_EQ(rig.cam->FocusTarget(), nullptr);
    const float panned = rig.camera->Position().x;
    EXPECT_GT(panned, 5);

    // Back in the middle: the pan eases off, and under the mouse the view does not return to Jasko.
    rig.play->MouseMove({960, 540});
    rig.play->Frames(120);
    EXPECT_FALSE(rig.cam->IsUserPanned());
    EXPECT_GT(rig.camera->Position().x, panned);
    EXPECT_EQ(rig.cam->FocusTarget(), nullptr);
}

TEST(GameCamera, APointerInTheMiddleOrLockedPanningLeavesTheViewAlone) {
    CameraRig rig;
    rig.play->Frames(30);
    EXPECT_NEAR(rig.camera->Position().x, 3, 1e-3f);
    rig.cam->SetUserPanningLocked(true);
    rig.play->MouseMove({0, 540});
    rig.play->Frames(30);
    EXPECT_FALSE(rig.cam->IsUserPanned());
    EXPECT_NEAR(rig.camera->Position().x, 3, 1e-3f);
}

TEST(GameCamera, ZoomingOutRecordsTheFirstSizeAndAResetWithRefocusIsImmediate) {
    CameraRig rig;
    const float normal = rig.cam->DefaultOrthoSize();
    EXPECT_FALSE(rig.cam->IsZoomed());
    rig.cam->ZoomOut(0);
    EXPECT_TRUE(rig.cam->IsZoomed());
    EXPECT_NEAR(rig.cam->ZoomedOutOrthoSize(), normal + GameCamHandler::ZoomCamZoomValue, 1e-4f);
    rig.cam->ZoomOut(0);
    EXPECT_NEAR(rig.cam->ZoomedOutOrthoSize(), normal + GameCamHandler::ZoomCamZoomValue, 1e-4f);
    // The duration is ignored when refocusing.
    rig.cam->ZoomReset(3, true);
    EXPECT_FALSE(rig.cam->IsZoomed());
    rig.play->Frames(1);
    EXPECT_NEAR(rig.camera->OrthographicSize(), normal, 1e-4f);
}

// Panned as far right as it goes zoomed out, the level's right edge comes out from under the controls at
// the screen's right edge; at the normal zoom the limit lies at the level's edge, before and after.
TEST(GameCamera, ZoomedOutTheRightmostRoomCanBePannedOutFromUnderTheControls) {
    CameraRig rig;
    Engine::Node* levelNode = rig.engine->CreateNode("level");
    auto* level = levelNode->AddComponent<LevelRoot>();
    Engine::Node* roomNode = levelNode->CreateChild("lir");
    auto* room = roomNode->AddComponent<LevelRoom>();
    room->SetRoomName("lir");
    room->SetSize({40, 8, 0});
    rig.cam->HandleLevelInitialized(level);
    const glm::ivec2 screen = rig.camera->ScreenSize();
    ASSERT_GT(screen.y, 0);
    const float aspect = float(screen.x) / float(screen.y);
    constexpr float band = 0.08f;
    auto panRight = [&] {
        rig.play->MouseMove({float(screen.x - 1), float(screen.y / 2)});
        rig.play->Frames(900);
        rig.play->MouseMove({float(screen.x / 2), float(screen.y / 2)});
        rig.play->Frames(120);
        // How far the view reaches past the level's right edge.
        return rig.camera->Position().x + rig.camera->OrthographicSize() * aspect - 40;
    };
    const float normal = rig.cam->DefaultOrthoSize();
    EXPECT_LE(panRight(), 0.5f);
    rig.cam->ZoomOut(0);
    rig.play->Frames(1);
    const float zoomed = rig.camera->OrthographicSize();
    ASSERT_GT(zoomed, normal);
    EXPECT_GE(panRight(), band * 2 * zoomed * aspect);
    rig.cam->ZoomReset(0, false);
    EXPECT_NEAR(rig.camera->OrthographicSize(), normal, 1e-4f);
    EXPECT_LE(panRight(), 0.5f);
}

TEST(GameCamera, TheTrickCameraTakesItsTargetOnceAndHandsTheViewBack) {
    CameraRig rig;
    Engine::Node* neighbour = rig.engine->CreateNode("Neighbour");
    neighbour->SetLocalPosition({9, 1, 0});
    rig.cam->StartTrickCam(*neighbour);
    rig.cam->StartTrickCam(*neighbour);
    EXPECT_TRUE(rig.cam->IsTrickCamActive());
    EXPECT_EQ(rig.cam->Follow()->Shots().size(), 1u);
    EXPECT_FALSE(rig.cam->IsZoomed());
    rig.cam->ZoomOut(0);  // not while the trick camera plays
    rig.play->Frames(60);
    EXPECT_NEAR(rig.camera->Position().x, 9, 0.05f);
    rig.cam->SetUserTrickCamFlag(true);
    EXPECT_TRUE(rig.cam->IsUserTrickCam());
    rig.cam->StopTrickCam();
    rig.cam->SetUserTrickCamFlag(false);
    EXPECT_FALSE(rig.cam->IsTrickCamActive());
    rig.play->Frames(60);
    EXPECT_NEAR(rig.camera->Position().x, 3, 0.05f);
    EXPECT_FALSE(rig.cam->IsZoomed());
}

TEST(GameCamera, AFingerDraggedAcrossEndsTheTrickCameraAndMovesTheView) {
    CameraRig rig;
    ASSERT_TRUE(InputController::SetCurrentInputDevice(InputDevice::Touch) ||
                InputController::CurrentInputDevice() == InputDevice::Touch);
    Engine::Node* neighbour = rig.engine->CreateNode("Neighbour");
    neighbour->SetLocalPosition({9, 1, 0});
    rig.cam->StartTrickCam(*neighbour);
    rig.play->Frames(60);
    // A tap is too short to drag: the trick camera stays.
    rig.play->FingerTap({960, 540}, 3, 3);
    EXPECT_TRUE(rig.cam->IsTrickCamActive());
    const float before = rig.camera->Position().x;
    rig.play->FingerDown(1, {960, 540});
    rig.play->Frames(10);
    for (int i = 1; i <= 10; ++i) {
        rig.play->FingerMove(1, {960.0f + 40 * i, 540});
        rig.play->Frames(1);
    }
    rig.play->FingerUp(1);
    rig.play->Frames(2);
    EXPECT_FALSE(rig.cam->IsTrickCamActive());
    // The finger moved right: the view moved left, and stays there.
    EXPECT_LT(rig.camera->Position().x, before - 0.5f);
    const float dragged = rig.camera->Position().x;
    rig.play->Frames(60);
    EXPECT_NEAR(rig.camera->Position().x, dragged, 1e-3f);
}

// A trick's frame holds Jasko while its camera shows the neighbour. A touch player's drag out of that
// camera leaves it as the trick-camera button does: Jasko may act again, though the frame stays open.
TEST(GameCamera, AFingerDraggedOutOfATricksCameraLetsJaskoGo) {
    Logic::Testing::LogicFixture level;
    Engine::Input& input = Engine::Input::Install(level.engine);
    if (auto actions = Engine::ActionSet::Load(level.engine.GetPaths(), "input/actions.yaml"))
        input.SetActions(std::move(*actions));
    Engine::VirtualInput play(level.engine.Events(), [&level] { level.Frames(1); });
    auto* controller = level.engine.CreateNode("Input")->AddComponent<InputController>();
    ASSERT_TRUE(InputController::SetCurrentInputDevice(InputDevice::Touch) ||
                InputController::CurrentInputDevice() == InputDevice::Touch);
    Engine::Node* node = level.engine.CreateNode("Main Camera");
    node->AddComponent<Engine::Camera>()->SetMain(true);
    node->AddComponent<Engine::FollowCamera>();
    auto* cam = node->AddComponent<GameCamHandler>();
    level.Start();
    controller->SetState(InputState::Game);
    level.neighborBrain->AddAndRunJob(
        Logic::BrainScriptBase::CreateTrickBeginCBJob(true, Logic::TrickCallbackFlag::None));
    play.Frames(30);
    ASSERT_TRUE(cam->IsTrickCamActive());
    ASSERT_TRUE(level.jaskoBrain->IsPaused());

    play.FingerDown(1, {960, 540});
    play.Frames(10);
    for (int i = 1; i <= 10; ++i) {
        play.FingerMove(1, {960.0f + 40 * i, 540});
        play.Frames(1);
    }
    play.FingerUp(1);
    play.Frames(2);
    EXPECT_FALSE(cam->IsTrickCamActive());
    EXPECT_FALSE(cam->IsUserTrickCam());
    EXPECT_FALSE(level.jaskoBrain->IsPaused());
    EXPECT_FALSE(level.logic->IsGameWonCheckEnabled());  // the trick's frame is still open
}

TEST(GameCamera, DraggingStepsTheViewOnlyWhileHeldAndPastTheThreshold) {
    CameraRig rig;
    rig.cam->RemoveFocusTargets();
    rig.drag = true;
    const Vec2 start = rig.camera->Position();
    const float step = 10.0f / 60;  // the default pan speed over one frame of the virtual clock

    // The mouse moves without a button: nothing.
    for (int i = 1; i <= 6; ++i) {
        rig.play->MouseMove({960.0f + 20 * i, 540});
        rig.play->Frames(1);
    }
    EXPECT_NEAR(rig.camera->Position().x, start.x, 1e-4f);

    // Held, moving right and up: the view steps right and up by one step a frame.
    rig.play->MouseDown();
    rig.play->Frames(1);
    for (int i = 1; i <= 6; ++i) {
        rig.play->MouseMove({1080.0f + 20 * i, 540.0f - 20 * i});
        rig.play->Frames(1);
    }
    EXPECT_NEAR(rig.camera->Position().x, start.x + 6 * step, 1e-3f);
    EXPECT_NEAR(rig.camera->Position().y, start.y + 6 * step, 1e-3f);
    rig.play->MouseUp();
    rig.play->Frames(1);

    // A finger drags against its movement, and only once it moves 5 pixels a frame (outside play, so
    // that the touch pan stays out of it).
    rig.controller->SetState(InputState::UI);
    ASSERT_TRUE(InputController::SetCurrentInputDevice(InputDevice::Touch) ||
                InputController::CurrentInputDevice() == InputDevice::Touch);
    const Vec2 before = rig.camera->Position();
    rig.play->FingerDown(1, {960, 540});
    rig.play->Frames(1);
    for (int i = 1; i <= 4; ++i) {
        rig.play->FingerMove(1, {960.0f + 2 * i, 540});
        rig.play->Frames(1);
    }
    EXPECT_NEAR(rig.camera->Position().x, before.x, 1e-4f);
    for (int i = 1; i <= 4; ++i) {
        rig.play->FingerMove(1, {968.0f + 30 * i, 540});
        rig.play->Frames(1);
    }
    rig.play->FingerUp(1);
    rig.play->Frames(1);
    EXPECT_NEAR(rig.camera->Position().x, before.x - 4 * step, 1e-3f);
    EXPECT_NEAR(rig.camera->Position().y, before.y, 1e-4f);
}

TEST(GameCamera, TrickCamListenersHearTheTargetAndTheStopThenGo) {
    CameraRig rig;
    Engine::Node* neighbour = rig.engine->CreateNode("Neighbour");
    neighbour->SetLocalPosition({9, 1, 0});
    int heard = 0;
    rig.cam->AddTrickCamTargetReachedListenener([&heard] { ++heard; });
    rig.cam->AddTrickCamTargetReachedListenener({});
    rig.cam->StartTrickCam(*neighbour);
    rig.play->Frames(60);
    EXPECT_EQ(heard, 1);
    rig.cam->StopTrickCam();
    EXPECT_EQ(heard, 2);
    // Stopping dropped the listener.
    rig.cam->StartTrickCam(*neighbour);
    rig.play->Frames(60);
    rig.cam->StopTrickCam();
    EXPECT_EQ(heard, 2);
}

TEST(GameCamera, TheAudioListenerIsEnabledAtTheEndOfTheFrame) {
    CameraRig rig;
    auto* listener = rig.camera->GetNode().AddComponent<Engine::AudioListener>();
    listener->SetEnabled(false);
    rig.cam->StartRoutine(rig.cam->EnableAudioListenerAfterEndOfFrame());
    EXPECT_FALSE(listener->Enabled());
    rig.play->Frames(1);
    EXPECT_TRUE(listener->Enabled());
}

}  // namespace
}  // namespace Brakk::Game
