/*
 * Checks where Camera and FollowCamera put the view, with numbers small enough to work out by
 * hand. The fixture puts both components on one node, so what FollowCamera decides is read back
 * from the Camera beside it. No frame is run: a test sets up targets, bounds, a zoom or a shot,
 * hands seconds to Step and compares the position or size. The steps within a test build on one
 * another, so changing one shifts the values expected after it.
 */
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

using namespace Brakk::Engine;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// No renderer: cameras see a 1920 x 1080 screen.
struct CameraFixture : ::testing::Test {
    Engine engine{EngineOptions{.virtualClock = true}};
    Node* cameraNode = nullptr;
    Camera* camera = nullptr;
    FollowCamera* follow = nullptr;
    CameraFixture() {
        engine.GetLog().SetEcho(false);
        cameraNode = engine.CreateNode("Camera");
        camera = cameraNode->AddComponent<Camera>();
        camera->SetMain(true);
        // The size is half the view's height: 1 shows 2 units from bottom to top, whatever the
        // screen's pixels.
        camera->SetOrthographicSize(1);
        follow = cameraNode->AddComponent<FollowCamera>();
    }
    Node* Target(Vec2 at) {
        Node* n = engine.CreateNode("Target");
        n->SetPosition({at.x, at.y, 0});
        return n;
    }
    Vec2 Position() const { return camera->Position(); }
};

}  // namespace

TEST_F(CameraFixture, ConvertsBetweenScreenPixelsAndTheWorld) {
    cameraNode->SetPosition({1, 2, 0});
    glm::ivec2 screen{200, 100};  // 50 pixels a unit
    struct Case {
        Vec2 pixels, world;
    };
    // Pixels run down and world units up. Pixel (0, 0) is 100 pixels left of and 50 above the
    // middle, so 2 units left of and 1 above (1, 2): (-1, 3).
    for (Case c : {Case{{100, 50}, {1, 2}}, Case{{0, 0}, {-1, 3}}, Case{{200, 100}, {3, 1}},
                   Case{{150, 25}, {2, 2.5f}}}) {
        ExpectNear(camera->ScreenToWorld(c.pixels, screen), c.world);
        ExpectNear(camera->WorldToScreen(c.world, screen), c.pixels);
    }
    // On the right half of the screen the camera's centre is the right half's centre.
    camera->SetViewport({0.5f, 0, 0.5f, 1});
    ExpectNear(camera->ScreenToWorld({150, 50}, screen), {1, 2});
    // Viewport coordinates run from 0 to 1 across the camera's own part of the screen, so its
    // middle stays (0.5, 0.5) although that part starts at half the width.
    ExpectNear(camera->ViewportToWorld({0.5f, 0.5f}), {1, 2});
    ExpectNear(camera->WorldToViewport({1, 2}), {0.5f, 0.5f});
    EXPECT_EQ(camera->ScreenSize(), glm::ivec2(1920, 1080));
}

TEST_F(CameraFixture, TheMainCameraIsTheActiveOneMarkedMain) {
    Node* other = engine.CreateNode("Other");
    auto* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(engine), camera);
    camera->SetEnabled(false);
    // The second camera is enabled but not marked, and it does not stand in: the result is null.
    EXPECT_EQ(Camera::Main(engine), nullptr);
    second->SetMain(true);
    EXPECT_EQ(Camera::Main(engine), second);
}

TEST_F(CameraFixture, FollowsTargetsByWeightAndReachTime) {
    Node* a = Target({4, 2});
    follow->AddTarget(a, {1, 1}, 1.0f);
    follow->Step(0.5f);
    ExpectNear(Position(), {2, 1});  // half way (eased) after half the reach time
    follow->Step(0.5f);
    ExpectNear(Position(), {4, 2});
    a->SetPosition({5, 2, 0});
    follow->Step(0.1f);
    ExpectNear(Position(), {5, 2});

    // A second target that only pulls horizontally: x is shared, y stays with the first.
    Node* b = Target({-5, -10});
    follow->AddTarget(b, {1, 0});
    follow->Step(0.1f);
    // Each axis is a weighted mean of its own: x is (5 - 5) / 2 = 0, y is (2 * 1 - 10 * 0) / 1 =
    // 2. With no reach time given, b counts in full from this step.
    ExpectNear(Position(), {0, 2});
    EXPECT_EQ(follow->FirstTarget(), a);

    // Letting go over a second glides, then the camera stays where it was left.
    follow->RemoveAllTargets(1.0f);
    follow->Step(1.0f);
    follow->Step(0.1f);
    Vec2 left = Position();
    engine.DestroyImmediate(a);
    follow->Step(0.1f);
    ExpectNear(Position(), left);
    EXPECT_TRUE(follow->Targets().empty());
}

TEST_F(CameraFixture, SwitchingTargetsDoesNotJump) {
    Node* a = Target({0, 0});
    Node* b = Target({10, 0});
    follow->AddTarget(a);
    follow->Step(0.1f);
    follow->RemoveAllTargets();
    follow->AddTarget(b, {1, 1}, 0.5f);
    follow->Step(0.01f);
    // Without easing the camera would already be at 10 * 0.01 / 0.5 = 0.2, so this also holds the
    // curve to a slow start.
    EXPECT_LT(Position().x, 0.1f);
    follow->Step(0.49f);
    ExpectNear(Position(), {10, 0});
}

TEST_F(CameraFixture, TheViewStaysInsideTheBounds) {
    // 16:9 at size 1: the view is 3.56 x 2 units.
    CameraBounds bounds;
    bounds.enabled = true;
    bounds.left = -5, bounds.right = 5, bounds.bottom = -1, bounds.top = 20;
    follow->SetBounds(bounds);
    follow->AddTarget(Target({10, 0}));
    follow->Step(0.1f);
    ExpectNear(Position(), {5 - 16.0f / 9.0f, 0});
    follow->MoveTo({-10, -10});
    // No Step comes between: MoveTo keeps to the bounds itself.
    ExpectNear(Position(), {-5 + 16.0f / 9.0f, 0});

    // A side turned off lets it through; a view wider than the bounds is centred.
    follow->EditBounds().useRight = false;
    follow->Step(0.1f);
    ExpectNear(Position(), {10, 0});
    follow->EditBounds().useRight = true;
    follow->EditBounds().right = -4;
    follow->Step(0.1f);
    // From -5 to -4 is 1 unit, less than the view's 3.56, so both sides cannot be kept and the
    // middle, -4.5, is taken.
    ExpectNear(Position(), {-4.5f, 0});
}

TEST_F(CameraFixture, ZoomsOverTimeWithinLimitsAndSaysWhenDone) {
    int finished = 0;
    follow->OnZoomFinished.Add(this, 0, [&] { ++finished; });
    follow->SetSizeLimits(0.5f, 4);
    // ZoomBy adds to the size, so 2 takes it from 1 to 3, and half the time gives 2.
    follow->ZoomBy(2, 1.0f);
    follow->Step(0.5f);
    EXPECT_NEAR(camera->OrthographicSize(), 2, 1e-4f);
    EXPECT_EQ(finished, 0);
    follow->Step(0.5f);
    follow->Step(0.5f);
    EXPECT_NEAR(camera->OrthographicSize(), 3, 1e-4f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(follow->IsZooming());

    follow->ZoomBy(10, 0);  // at once, up to the limit
    EXPECT_NEAR(camera->OrthographicSize(), 4, 1e-4f);
    EXPECT_EQ(finished, 2);

    // A size set on the camera directly is taken over.
    camera->SetOrthographicSize(1.5f);
    follow->Step(0.1f);
    EXPECT_NEAR(follow->Size(), 1.5f, 1e-4f);
}

TEST_F(CameraFixture, ACinematicEasesInHoldsAndEasesBack) {
    Node* hero = Target({0, 0});
    Node* victim = Target({8, 0});
    follow->AddTarget(hero);
    follow->Step(0.1f);
    std::vector<int> reached;
    int finished = 0;
    follow->OnShotReached.Add(this, 0, [&](int i) { reached.push_back(i); });
    follow->OnCinematicFinished.Add(this, 0, [&] { ++finished; });

    follow->PlayShot(victim, std::nullopt, 1.0f, 2.0f, 2);
    EXPECT_TRUE(follow->IsPlaying());
    follow->Step(0.5f);
    ExpectNear(Position(), {4, 0});
    // The magnification is eased, not the size: half way from 1 to 2 is 1.5, so the size is 1 /
    // 1.5 = 0.667 and not the 0.75 between 1 and 0.5.
    EXPECT_NEAR(camera->OrthographicSize(), 1 / 1.5f, 1e-3f);
    follow->Step(0.5f);
    ExpectNear(Position(), {8, 0});
    EXPECT_NEAR(camera->OrthographicSize(), 0.5f, 1e-4f);
    EXPECT_EQ(reached, std::vector<int>{0});

    hero->SetPosition({-2, 0, 0});  // following goes on underneath
    follow->Step(2.0f);             // the hold ends
    follow->Step(0.5f);
    // The way back leads to where following has got to, not to where the shot began: half way from
    // 8 to -2 is 3.
    ExpectNear(Position(), {3, 0});
    follow->Step(0.5f);
    ExpectNear(Position(), {-2, 0});
    EXPECT_FALSE(follow->IsPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(reached.size(), 1u);

    // Held until stopped: a fixed shot, and stopping at once returns at once.
    follow->PlayShot(nullptr, Vec2{0, 5}, 0, -1);
    follow->Step(10);
    ExpectNear(Position(), {0, 5});
    follow->Stop(true);
    ExpectNear(Position(), {-2, 0});
    EXPECT_EQ(finished, 2);
}

TEST(CameraEase, CurvesRunFromZeroToOne) {
    for (CameraEase ease :
         {CameraEase::Linear, CameraEase::EaseIn, CameraEase::EaseOut, CameraEase::EaseInOut}) {
        // The ends must be exact, and past 1 the curve stays at 1 rather than running on.
        EXPECT_EQ(ApplyEase(ease, 0), 0);
        EXPECT_EQ(ApplyEase(ease, 1), 1);
        EXPECT_EQ(ApplyEase(ease, 2), 1);
        EXPECT_LT(ApplyEase(ease, 0.25f), ApplyEase(ease, 0.75f));
    }
    EXPECT_NEAR(ApplyEase(CameraEase::EaseInOut, 0.5f), 0.5f, 1e-6f);
}
