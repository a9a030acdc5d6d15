/*
 * Plays short generated clips through a VideoPlayer and checks what a VideoRenderer draws by
 * reading pixels back from an offscreen Renderer. Both tests call the fixture's Start first, which
 * builds the output, the camera and a node that carries player and renderer together. Time comes
 * from the engine's virtual clock, so the number of RunFrame calls decides which picture is
 * showing. The pixels are then compared with the clip's colour or with the camera's background.
 */
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoRenderer.h"

#include "VideoTestSupport.h"

#include <gtest/gtest.h>

using namespace Brakk::Engine;
using namespace Brakk::Engine::Testing;

namespace {

// The same colour as the camera background in Start, so a pixel near it is one the video did not
// cover.
constexpr std::uint32_t kPlum = 0x4a3548;

// Compares channel by channel, since encoding shifts the colours a little: 0xf4 against 0xff
// differs by 11 and passes, 13 would not.
bool Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 12) {
    for (int shift : {16, 8, 0}) {
        int a = static_cast<int>((actual >> shift) & 0xff), e = static_cast<int>((expected >> shift) & 0xff);
        if (std::abs(a - e) > tolerance) return false;
    }
    return true;
}

// An offscreen output of `width` x `height` pixels and a camera that shows 2 world units of height.
struct Screen : ::testing::Test {
    Engine engine{EngineOptions{.paths = Paths(VideoContent(), {}), .virtualClock = true}};
    Renderer* renderer = nullptr;
    VideoPlayer* player = nullptr;
    VideoRenderer* drawn = nullptr;

    void Start(int width, int height, const char* video) {
        engine.GetLog().SetEcho(false);
        auto created = Renderer::CreateOffscreen(width, height);
        ASSERT_TRUE(created.renderer) << created.error;
        renderer = engine.AddService(std::move(created.renderer));
        auto* camera = engine.CreateNode("Camera")->AddComponent<Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(1);
        camera->SetBackground(Color::FromRgba8(0x4a, 0x35, 0x48));
        Node* node = engine.CreateNode("Television");
        player = node->AddComponent<VideoPlayer>();
        player->SetPath(video);
        drawn = node->AddComponent<VideoRenderer>();
    }
    std::uint32_t At(const Image& image, int x, int y) { return image.At(x, y) & 0xffffffu; }
};

TEST_F(Screen, DrawsThePictureFittedOrFillingItsRectangle) {
    Start(200, 100, "videos/colours.mp4");  // 4 x 2 world units, 50 pixels a unit
    drawn->SetSize({4, 2});
    engine.RunFrame();
    EXPECT_TRUE(Near(At(renderer->ReadPixels(), 100, 50), kPlum)) << "nothing before the first picture";

    player->Play();
    for (int i = 0; i < 31; ++i) engine.RunFrame();  // 0.5 s: red
    ASSERT_TRUE(player->GetTexture());
    const Texture* texture = player->GetTexture().get();
    Image fitted = renderer->ReadPixels();
    // 16:9 in a 2:1 rectangle: the full height, 178 pixels wide, with bars of background either side.
    EXPECT_TRUE(Near(At(fitted, 100, 50), 0xff0000));
    // The fitted picture is 100 * 16 / 9 = 178 pixels wide, which leaves bars of about 11: x = 15
    // is inside it, 5 and 195 are outside.
    EXPECT_TRUE(Near(At(fitted, 15, 2), 0xff0000));
    EXPECT_TRUE(Near(At(fitted, 5, 50), kPlum));
    EXPECT_TRUE(Near(At(fitted, 195, 50), kPlum));
    EXPECT_EQ(player->CurrentImage(), nullptr) << "the picture shown is held by its texture alone";

    drawn->SetFit(VideoFit::Fill);
    for (int i = 0; i < 60; ++i) engine.RunFrame();  // 1.5 s: blue
    Image filled = renderer->ReadPixels();
    EXPECT_TRUE(Near(At(filled, 100, 50), 0x0000ff));
    // This corner lay in the left bar while the picture was fitted.
    EXPECT_TRUE(Near(At(filled, 2, 2), 0x0000ff));
    EXPECT_TRUE(Near(At(filled, 197, 97), 0x0000ff));
    EXPECT_EQ(player->GetTexture().get(), texture) << "a new picture goes into the same texture";
    EXPECT_EQ(player->CurrentImage(), nullptr);

    player->Stop();
    EXPECT_FALSE(player->GetTexture());
    engine.RunFrame();
    EXPECT_TRUE(Near(At(renderer->ReadPixels(), 100, 50), kPlum));
}

TEST_F(Screen, ShowsTheTestCardAsAPlayerWouldSeeIt) {
    Start(480, 270, "videos/tone.mp4");
    // 270 pixels show 2 units, so a unit is 135 pixels and the rectangle 432 x 243; the left
    // margin is 24 pixels, and x = 10 falls in it.
    drawn->SetSize({3.2f, 1.8f});
    player->Play();
    for (int i = 0; i < 61; ++i) engine.RunFrame();
    Image shot = renderer->ReadPixels();
    // The card fills 80 % of the height, centred; around it the background.
    EXPECT_TRUE(Near(At(shot, 10, 135), kPlum));
    EXPECT_FALSE(Near(At(shot, 240, 60), kPlum));
    EXPECT_TRUE(renderer->SaveScreenshot(std::filesystem::path(BRAKK_BINARY_DIR) / "video-test-card.png"));
}

}  // namespace
