/*
 * Times drawing a fixed scene of sprites beside the least a frame of that size can cost: a clear,
 * one picture over the whole output and a present. Registering builds the engine, the renderer and
 * the scene once and keeps them in one global, which both benchmark functions read while they run.
 * So registration comes first, then the run, then the shutdown that frees it all. It draws to a
 * window where one can be had and offscreen otherwise, and the report's context names which.
 */
#include "Bench.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <memory>

namespace Brakk::Bench {

using namespace Brakk::Engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSprites = 200;

// The engine owns the window and the renderer as services, so the two plain pointers last only as
// long as it does. Members are destroyed in reverse order, which frees the floor texture before
// the engine takes its renderer down.
struct RenderSetup {
    std::unique_ptr<Brakk::Engine::Engine> engine;
    Window* window = nullptr;
    Renderer* renderer = nullptr;
    std::shared_ptr<Texture> floor;
};

// Filled only when Setup has succeeded as a whole; the benchmarks dereference it unchecked, as
// they are registered only after that.
std::unique_ptr<RenderSetup> gSetup;

// What a level's frame holds: the room filling the view (12.8 x 7.2 units at 100 pixels a unit), some
// 40 props, 150 small parts as the characters' cut-out puppets have them (some turned, tinted, flipped or
// flashing) and 10 bars and badges as the HUD shows them.
void BuildScene(Brakk::Engine::Engine& engine, SpriteLibrary& sprites) {
    Node* cameraNode = engine.CreateNode("Camera");
    // The middle of the 12.8 x 7.2 view, with half its height as the orthographic size, so world
    // coordinates run from 0 at the view's corner and 720 pixels / 7.2 units gives 100 pixels a
    // unit.
    cameraNode->SetPosition({6.4f, 3.6f, 0});
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->SetMain(true);
    camera->SetOrthographicSize(3.6f);

    auto room = sprites.Get("room.svg");
    if (room) room->SetNormalisedPivot({0, 0});
    auto* background = engine.CreateNode("Room")->AddComponent<SpriteRenderer>();
    background->SetSprite(room);
    background->SetSortingLayer("Background");

    struct Group {
        int count;
        std::array<const char*, 2> sprites;
        float minScale, maxScale;
        const char* layer;
    };
    // 40 + 150 + 10 make the 200 sprites in the benchmark's name. Each group alternates its two
    // pictures, so the 40 props are 20 of each.
    const std::array<Group, 3> groups = {
        Group{40, {"crate.svg", "crate.svg#body"}, 0.4f, 0.9f, "Default"},
        Group{150, {"crate.svg#lid", "marks.svg#bar"}, 0.12f, 0.35f, "SpriteAnimation"},
        Group{10, {"marks.svg#bar", "marks.svg#square"}, 0.1f, 0.3f, "Foreground"}};
    // The draws are taken in sequence, so adding, removing or reordering one changes every sprite
    // placed after it, and with it the scene that is measured.
    Random& random = engine.GetRandom();
    int made = 0;
    for (const Group& group : groups) {
        for (int i = 0; i < group.count; ++i, ++made) {
            Node* node = engine.CreateNode(fmt::format("Sprite {0}", made));
            // Centres stay 0.6 units inside the view (12.8 - 0.6 = 12.2, 7.2 - 0.6 = 6.6).
            node->SetPosition({random.Range(0.6f, 12.2f), random.Range(0.6f, 6.6f), 0});
            float scale = random.Range(group.minScale, group.maxScale);
            node->SetLocalScale({scale, scale});
            if (random.Chance(0.3f)) node->SetLocalRotation(random.Range(-40.0f, 40.0f));
            auto* sprite = node->AddComponent<SpriteRenderer>();
            sprite->SetSprite(sprites.Get(group.sprites[static_cast<std::size_t>(i) % 2]));
            sprite->SetSortingLayer(group.layer);
            sprite->SetSortingOrder(random.Range(0, 10));
            sprite->SetFlipX(random.Chance(0.3f));
            if (random.Chance(0.15f)) sprite->SetTint({1, 0.85f, 0.8f, 1});
            if (random.Chance(0.05f)) sprite->SetFlash({1, 1, 1, 1}, 0.6f);
        }
    }
    static_assert(kSprites == 200);
}

bool Setup(const BenchOptions& options) {
    auto setup = std::make_unique<RenderSetup>();
    setup->engine = std::make_unique<Brakk::Engine::Engine>(EngineOptions{.paths = Paths(options.data, {})});
    Brakk::Engine::Engine& engine = *setup->engine;
    engine.GetLog().SetEchoLevel(LogLevel::Warning);

    // Keeps the reason a window or its renderer could not be made; it stays empty when software
    // drawing was asked for.
    std::string why;
    if (!options.software) {
        WindowResult window = Window::Create({.title = "brakk-bench", .width = kWidth, .height = kHeight});
        if (window.window) {
            // With vsync on, presenting would wait for the display and the times would show its
            // refresh rate.
            auto renderer = Renderer::CreateForWindow(*window.window, {.vsync = false});
            if (renderer.renderer) {
                // The engine gets the window only once a renderer exists for it; otherwise the
                // window goes at the end of this block and the offscreen renderer takes over.
                setup->window = engine.AddService(std::move(window.window));
                setup->renderer = engine.AddService(std::move(renderer.renderer));
            } else {
                why = renderer.error;
            }
        } else {
            why = window.error;
        }
    }
    if (!setup->renderer) {
        auto renderer = Renderer::CreateOffscreen(kWidth, kHeight);
        if (!renderer.renderer) {
            fmt::print(stderr, "brakk-bench: {0}\n", renderer.error);
            return false;
        }
        setup->renderer = engine.AddService(std::move(renderer.renderer));
    }
    Renderer& renderer = *setup->renderer;
    std::string where = setup->window ? "window" : "offscreen";
    benchmark::AddCustomContext("renderer",
                                fmt::format("{0} ({1}, {2})", renderer.BackendName(),
                                            renderer.IsAccelerated() ? "accelerated" : "software", where));
    if (!why.empty()) benchmark::AddCustomContext("no window", why);

    auto* sprites = engine.AddService(std::make_unique<SpriteLibrary>(options.data));
    BuildScene(engine, *sprites);
    if (auto room = sprites->Get("room.svg")) {
        // 100 pixels a unit is the view's own scale.
        if (auto image = room->Rasterise(100)) setup->floor = renderer.CreateTexture(*image);
    }
    if (!setup->floor) {
        fmt::print(stderr, "brakk-bench: cannot draw the pictures in '{0}'\n", options.data);
        return false;
    }
    // The first frame rasterises every sprite; the measured frames only draw.
    engine.RunFrame();
    renderer.FinishRasterisation();
    // A picture that cannot be written fails the whole setup, so no render benchmark is
    // registered.
    if (!options.shot.empty() && !renderer.SaveScreenshot(options.shot)) return false;
    gSetup = std::move(setup);
    return true;
}

// Keeps the window answering the display server between frames.
void Pump(RenderSetup& setup, benchmark::IterationCount i) {
    if (setup.window && i % 60 == 0) setup.window->PollEvents(setup.engine->Events());
}

void Floor(benchmark::State& state) {
    RenderSetup& setup = *gSetup;
    Renderer& renderer = *setup.renderer;
    benchmark::IterationCount i = 0;
    for (auto _ : state) {
        renderer.Clear(Color::FromRgba8(0, 0, 0));
        renderer.DrawFullScreen(*setup.floor);
        renderer.Present();
        Pump(setup, ++i);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Frame200Sprites(benchmark::State& state) {
    RenderSetup& setup = *gSetup;
    benchmark::IterationCount i = 0;
    for (auto _ : state) {
        // Calls the renderer directly instead of RunFrame, which keeps the rest of the engine's
        // frame out of the time.
        setup.renderer->OnRender(*setup.engine);
        Pump(setup, ++i);
    }
    // A rate is divided by the measured time: 600 iterations in 3 s give 200.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

void RegisterRenderBenchmarks(const BenchOptions& options) {
    if (!Setup(options)) return;
    // Wall time, since CPU time would miss any waiting on the graphics driver.
    benchmark::RegisterBenchmark("Render/Floor", Floor)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Render/Frame200Sprites", Frame200Sprites)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void ShutdownRenderBenchmarks() {
    gSetup.reset();
}

}  // namespace Brakk::Bench
