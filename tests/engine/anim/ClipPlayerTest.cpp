// Clip players on nodes: advanced by the engine's animation service, events by function name to the
// node's receivers, pause at time scale 0; and puppets drawn through the renderer.

#include "engine/anim/CastLibrary.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/PuppetRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Brakk::Engine;

namespace {

class StepCounter : public Component, public ClipEventReceiver {
  public:
    struct Heard {
        std::string parameter;
        float time;
        float weight;
    };
    std::vector<Heard> heard;
    bool OnClipEvent(const ClipEventCall& call) override {
        if (call.FunctionName() != "OnStep") return false;
        heard.push_back({call.event.stringParameter, call.event.time, call.weight});
        return true;
    }
};

std::shared_ptr<Clip> StepClip() {
    auto clip = std::make_shared<Clip>("steps", 0.5f, 24.0f, WrapMode::Loop);
    clip->AddEvent({0.1f, "OnStep", "left"});
    clip->AddEvent({0.2f, "OnAnimAudioTrigger", "sfx/shuffle"});
    clip->AddEvent({0.35f, "OnStep", "right"});
    return clip;
}

}  // namespace

TEST(ClipPlayer, AdvancesWithTheEngineAndDeliversEventsByName) {
    Engine engine{EngineOptions{.virtualClock = true, .virtualFrameRate = 60}};
    RegisterAnimClasses(engine);
    Node* node = engine.CreateNode("walker");
    auto* player = node->AddComponent<ClipPlayer>();
    auto* counter = node->AddComponent<StepCounter>();
    Node* other = engine.CreateNode("bystander");
    auto* deaf = other->AddComponent<StepCounter>();

    auto clip = StepClip();
    ClipState* state = player->Play(clip);
    for (int i = 0; i < 60; ++i) engine.RunFrame();  // one second: two passes

    ASSERT_EQ(counter->heard.size(), 4u);
    EXPECT_EQ(counter->heard[0].parameter, "left");
    EXPECT_EQ(counter->heard[1].parameter, "right");
    EXPECT_FLOAT_EQ(counter->heard[1].time, 0.35f);
    EXPECT_EQ(counter->heard[0].weight, 1.0f);
    EXPECT_TRUE(deaf->heard.empty());  // events stay on their own node

    // Paused with the game: scaled states stand still at time scale 0, unscaled ones go on.
    float before = state->Time();
    engine.GetTime().SetScale(0);
    for (int i = 0; i < 30; ++i) engine.RunFrame();
    EXPECT_FLOAT_EQ(state->Time(), before);
    state->SetUnscaled(true);
    for (int i = 0; i < 30; ++i) engine.RunFrame();
    EXPECT_EQ(counter->heard.size(), 6u);  // another half second: one more pass

    // A disabled player does not advance.
    engine.GetTime().SetScale(1);
    state->SetUnscaled(false);
    player->SetEnabled(false);
    before = state->Time();
    for (int i = 0; i < 30; ++i) engine.RunFrame();
    EXPECT_FLOAT_EQ(state->Time(), before);
}

TEST(ClipPlayer, EndCallbackCanDestroyTheNodeMidAdvance) {
    Engine engine{EngineOptions{.virtualClock = true}};
    RegisterAnimClasses(engine);
    Node* node = engine.CreateNode("popper");
    auto* player = node->AddComponent<ClipPlayer>();
    auto clip = std::make_shared<Clip>("pop", 0.1f);
    int ends = 0;
    player->Play(clip)->SetEndCallback([&] {
        ++ends;
        engine.Destroy(node);
    });
    for (int i = 0; i < 20; ++i) engine.RunFrame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(engine.FindNode("popper"), nullptr);
}

TEST(PuppetRenderer, DrawsThePlayingFrameThroughTheRenderer) {
    const std::filesystem::path content = std::filesystem::path(BRAKK_SOURCE_DIR) / "content";
    Engine engine{EngineOptions{.paths = Paths(content, {}), .virtualClock = true}};
    RegisterRenderClasses(engine);
    RegisterAnimClasses(engine);
    auto created = Renderer::CreateOffscreen(1280, 720);
    ASSERT_TRUE(created.renderer) << created.error;
    Renderer* renderer = engine.AddService(std::move(created.renderer));

    Node* cameraNode = engine.CreateNode("camera");
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->SetMain(true);
    // A character about a third of the screen high, as in a room.
    camera->SetOrthographicSize(4.4f);
    camera->SetBackground(Color::FromRgba8(0xf4, 0xe6, 0xc4));
    cameraNode->SetLocalPosition({0, 3.2f, -10});

    auto* cast = engine.GetService<CastLibrary>();
    ASSERT_NE(cast, nullptr);
    struct Actor {
        const char* character;
        const char* anim;
        float x;
    };
    for (Actor a :
         {Actor{"jasko", "mg1", -4.5f}, Actor{"jasko", "carry_egg", -2.2f}, Actor{"neighbor", "mg2", 0.2f},
          Actor{"neighbor", "shock", 2.6f}, Actor{"jasko", "triumph", 5.0f}}) {
        Node* node = engine.CreateNode(a.character);
        node->SetLocalPosition({a.x, 0, 0});
        auto clip = cast->FindClip(a.character, a.anim);
        ASSERT_NE(clip, nullptr) << a.anim;
        node->AddComponent<ClipPlayer>()->Play(clip);
        node->AddComponent<PuppetRenderer>();
    }
    for (int i = 0; i < 9; ++i) engine.RunFrame();

    Image shot = renderer->ReadPixels();
    ASSERT_GT(shot.width, 0);
    // Every puppet put outline ink about its middle.
    auto inkNear = [&](float worldX) {
        const CameraView view{{0, 3.2f}, 4.4f, {0, 0, 1280, 720}};
        Vec2 px = view.WorldToPixels({worldX, 1.2f});
        int ink = 0;
        for (int y = static_cast<int>(px.y) - 80; y < px.y + 80; ++y) {
            for (int x = static_cast<int>(px.x) - 50; x < px.x + 50; ++x) {
                std::uint32_t c = shot.At(x, y);
                if (((c >> 16) & 0xff) < 0x50 && ((c >> 8) & 0xff) < 0x40) ++ink;
            }
        }
        return ink;
    };
    for (float x : {-4.5f, -2.2f, 0.2f, 2.6f, 5.0f}) EXPECT_GT(inkNear(x), 200) << x;
    if (const char* folder = std::getenv("BRAKK_CAST_SHEETS")) {
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(renderer->SaveScreenshot(std::filesystem::path(folder) / "puppets-in-renderer.png"));
    }
}
