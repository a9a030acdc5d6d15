// Clip players on nodes: advanced by the engine's animation service, events by function name to the
// node's receivers, pause at time scale 0; and puppets drawn through the renderer.

#include "engine/anim/CastLibrary.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/PuppetRenderer.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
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

namespace {

// A cast of one puppet that can wear a cap: a head, a hand and a cap group for each view.
class CapCast {
  public:
    CapCast() {
        mFolder = std::filesystem::temp_directory_path() / ("brakk-worn-" + std::to_string(::getpid()));
        Write("rigs/people.yaml", R"(bones:
  - {name: hips}
  - {name: head, parent: hips}
  - {name: hat, parent: head}
  - {name: hand, parent: hips}
  - {name: prop, parent: hand, draws: prop}
draw: {side: [hips, head, hat, prop, hand], front: [hips, head, hat, prop, hand], back: [hips, head, hat, hand]}
)");
        Write("motions.yaml", "stand: {length: 1, loop: true, side: {hips: {y: {0: 0, .5: 1}}}}\n");
        Write("effects.yaml", "{}\n");
        const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -100 100 110">)";
        Write("effects.svg", svg + R"(<g id="star"><circle r="4"/></g></svg>)");
        Write("props.svg",
              svg + R"(<g id="cap"><circle r="6"/></g><g id="cap_glue"><circle r="7"/></g></svg>)");
        const std::string joints = "{head: [0, -60], hat: [0, -90], hand: [20, -40]}";
        for (const char* who : {"wearer", "careless"}) {
            std::string skin = std::string("wears: {cap: hat}\nviews:\n");
            for (const char* view : {"side", "front", "back"}) {
                skin += fmt::format("  {0}: {{art: {0}.svg, joints: {1}}}\n", view, joints);
                // The careless puppet draws a scarf that its skin does not list.
                Write(
                    fmt::format("{}/{}.svg", who, view),
                    svg +
                        R"(<g id="head"><circle cy="-75" r="15"/></g><g id="hand"><circle cx="20" cy="-40" r="5"/></g>)" +
                        (std::string_view(who) == "wearer"
                             ? R"(<g id="wear-cap"><rect x="-15" y="-98" width="30" height="10"/></g>)"
                             : R"(<g id="wear-scarf"><rect x="-15" y="-60" width="30" height="6"/></g>)") +
                        "</svg>");
            }
            Write(fmt::format("{}/skin.yaml", who), skin);
            Write(fmt::format("{}/anims.yaml", who), R"(ms*: {motion: stand}
put_on: {motion: stand, length: 1, loop: false, prop: cap, wear: {0.5: cap}}
rip_off: {motion: stand, length: 1, loop: false, prop: cap_glue, takeOff: {0.5: cap}}
)");
        }
    }
    ~CapCast() { std::filesystem::remove_all(mFolder); }
    const std::filesystem::path& Folder() const { return mFolder; }

  private:
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((mFolder / name).parent_path());
        std::ofstream(mFolder / name) << text;
    }
    std::filesystem::path mFolder;
};

// The parts of the frame shown now, by name, in draw order.
std::vector<std::string> Shown(PuppetRenderer& puppet) {
    std::vector<std::string> names;
    for (const PuppetQuad& quad : puppet.CurrentFrame().quads) names.push_back(quad.part->name);
    return names;
}

}  // namespace

TEST(PuppetRenderer, WearsWhatAnAnimationPutsOnInEveryAnimationUntilAnotherTakesItOff) {
    CapCast files;
    CastLibrary cast(files.Folder());
    Engine engine{EngineOptions{.virtualClock = true, .virtualFrameRate = 60}};
    RegisterAnimClasses(engine);
    Node* node = engine.CreateNode("wearer");
    auto* player = node->AddComponent<ClipPlayer>();
    auto* puppet = node->AddComponent<PuppetRenderer>();
    auto play = [&](const char* anim, int frames) {
        auto clip = cast.FindClip("wearer", anim);
        EXPECT_NE(clip, nullptr) << anim;
        if (clip) player->Play(clip);
        for (int i = 0; i < frames; ++i) engine.RunFrame();
        return Shown(*puppet);
    };
    using Parts = std::vector<std::string>;

    // Bareheaded, the cap in the hand until the animation puts it on; then the hand is empty.
    EXPECT_EQ(play("put_on", 15), (Parts{"head", "cap", "hand"}));
    EXPECT_FALSE(puppet->Wears("cap"));
    for (int i = 0; i < 30; ++i) engine.RunFrame();
    EXPECT_TRUE(puppet->Wears("cap"));
    EXPECT_EQ(Shown(*puppet), (Parts{"head", "wear-cap", "hand"}));

    // Worn in profile, mirrored and from the front, on the hat bone above the head.
    for (const char* walk : {"ms1", "ms3", "ms2"}) {
        EXPECT_EQ(play(walk, 10), (Parts{"head", "wear-cap", "hand"})) << walk;
        const PuppetFrame& frame = puppet->CurrentFrame();
        EXPECT_NEAR(frame.quads[1].position.y, 0.9f, 0.02f) << walk;
    }
    EXPECT_EQ(play("ms0", 10), (Parts{"head", "wear-cap", "hand"}));

    // A look of the worn part (the glued cap) is not held while the cap is on; off, it is in the hand.
    EXPECT_EQ(play("rip_off", 15), (Parts{"head", "wear-cap", "hand"}));
    for (int i = 0; i < 30; ++i) engine.RunFrame();
    EXPECT_FALSE(puppet->Wears("cap"));
    EXPECT_EQ(Shown(*puppet), (Parts{"head", "cap_glue", "hand"}));
    EXPECT_EQ(play("ms1", 10), (Parts{"head", "hand"}));
    EXPECT_EQ(cast.ErrorCount(), 0);

    // A worn group the skin does not list is a content error (one for each view's drawing), and the rest
    // of the skin still loads.
    Log log;
    log.Install();
    ASSERT_NE(cast.FindClip("careless", "ms1"), nullptr);
    EXPECT_EQ(cast.ErrorCount(), 3);
    EXPECT_EQ(log.ErrorCount(), 3);
    log.Uninstall();
}

TEST(PuppetRenderer, APreloadedCharactersContentErrorsAreToldWhenItIsFirstAskedFor) {
    CapCast files;
    Log log;
    log.Install();
    CastLibrary cast(files.Folder());
    const std::vector<std::string> names{"careless"};
    cast.Preload(names);
    // Read on workers, logged by none of them: the request logs them, in the order of the views.
    std::vector<std::string> told;
    int sink = log.AddSink([&](const LogRecord& record) { told.push_back(record.text); });
    EXPECT_EQ(log.ErrorCount(), 0);
    ASSERT_NE(cast.FindClip("careless", "put_on"), nullptr);
    EXPECT_EQ(cast.ErrorCount(), 3);
    EXPECT_EQ(log.ErrorCount(), 3);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_NE(told[0].find("side.svg"), std::string::npos) << told[0];
    EXPECT_NE(told[2].find("back.svg"), std::string::npos) << told[2];
    log.RemoveSink(sink);
    log.Uninstall();
}
