// The real game under the benchmark: a level's drawn frame beside the floor, a walkthrough's speed with
// nothing drawn (or its frames, drawn), and how long the title takes to come up.

#include "Bench.h"

#include "PlayHarness.h"
#include "PlayScript.h"

#include "app/GameSetup.h"
#include "flow/scenes/LaunchUI.h"
#include "logic/controller/LogicController.h"
#include "logic/services/LogicServices.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/base/Log.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Engine.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

namespace Brakk::Bench {

using Clock = std::chrono::steady_clock;

namespace {

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The process's resident memory now and at its peak, in MB, as the kernel counts it (the software GL's
// buffers and textures included).
struct Memory {
    double now = 0;
    double peak = 0;
};
Memory ReadMemory() {
    Memory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        auto read = [&](std::string_view key, double& into) {
            if (line.starts_with(key)) into = std::stod(line.substr(key.size())) / 1024.0;
        };
        read("VmRSS:", memory.now);
        read("VmHWM:", memory.peak);
    }
    return memory;
}

double Quantile(const std::deque<float>& times, double q) {
    std::vector<float> values(times.begin(), times.end());
    if (values.empty()) return 0;
    auto at = static_cast<std::size_t>(std::llround(q * static_cast<double>(values.size() - 1)));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

// Watches every frame of the game from the engine's service list: how long it took on the wall clock,
// how long the logic tick in it took, and how long each level took from the frame that loads its scene
// to the end of the frame that starts its logic.
class FrameProbe : public Engine::EngineService {
  public:
    struct Load {
        std::string level;
        std::int64_t startFrame = 0;  // the frame that loaded the scene (or began to)
        std::int64_t endFrame = -1;   // the frame that started the level's logic
        Clock::time_point start, end;
        double sceneFrameMs = 0;  // the frame that loaded the scene
        double startingFrameMs = 0;
        Memory memoryBefore;           // at the start of its load: the peak of everything before it
        std::int64_t sceneFrame = -1;  // the frame that loaded the scene
        Clock::time_point sceneAt;     // the end of that frame
        double longestMs = 0;          // the longest frame from its beginning to its start
        std::int64_t longestFrame = -1;
    };

    explicit FrameProbe(Engine::Engine& engine) {
        engine.Scenes().OnSceneLoaded.Add(this, 1, [this](Engine::Scene* scene, Engine::LoadMode) {
            if (scene && scene->Name().starts_with("level_")) Begin(scene->Name(), false);
        });
    }

    // A frame in which a clip was drawn for the first time in the run.
    struct FirstClip {
        std::int64_t frame;
        std::string clip;  // "node: clip"
    };

    void OnPollEvents(Engine::Engine&) override { mFrameStart = Clock::now(); }
    void OnFrameEnd(Engine::Engine& engine) override {
        Clock::time_point now = Clock::now();
        double ms = Milliseconds(now - mFrameStart);
        frameMs.push_back(static_cast<float>(ms));
        if (watchClips) NoteFirstClips(engine);
        if (renderer) {
            Engine::TextureUse use = renderer->TextureMemory();
            if (use.bytes > texturePeak.bytes) {
                texturePeak = use;
                texturePeakFrame = frames;
            }
        }
        if (mSceneLoadedNow) {
            loads.back().sceneFrameMs = ms;
            loads.back().sceneAt = now;
        }
        if (!loads.empty() && loads.back().endFrame < 0 && ms > loads.back().longestMs) {
            loads.back().longestMs = ms;
            loads.back().longestFrame = frames;
        }
        if (mStartedNow) {
            loads.back().startingFrameMs = ms;
            loads.back().end = now;
            loads.back().endFrame = frames;
        }
        mSceneLoadedNow = mStartedNow = false;
        ++frames;
        if (auto* logic = Game::Logic::LogicServices::Of(engine).Controller()) {
            if (logic->LogicTicks() != mLastTicks) {
                mLastTicks = logic->LogicTicks();
                tickUs.push_back(static_cast<float>(logic->LastTickSeconds() * 1e6));
            }
        }
    }
    void OnLog(const Engine::LogRecord& record) {
        // Either way of loading names its scene's file when it begins.
        for (std::string_view begun :
             {"SceneController: asynchronous loading started [", "SceneController: loading started ["}) {
            if (record.text.starts_with(begun)) Begin(record.text.substr(begun.size()), true);
        }
        if (record.text.starts_with("LogicController: initializing level") && !loads.empty() &&
            loads.back().endFrame < 0)
            mStartedNow = true;
    }

    // In blocks that are never moved, and in floats: a campaign has half a million frames, and what is
    // measured should not grow the peak it reports.
    std::deque<float> frameMs;
    std::deque<float> tickUs;
    std::vector<Load> loads;
    std::vector<FirstClip> firstClips;
    std::int64_t frames = 0;
    bool watchClips = false;  // only where frames are drawn
    // Where frames are drawn: the renderer's textures in the frame they held the most.
    const Engine::Renderer* renderer = nullptr;
    Engine::TextureUse texturePeak;
    std::int64_t texturePeakFrame = 0;

  private:
    // Each clip the first frame a drawn node plays it (the first clip of several in one frame names it).
    void NoteFirstClips(Engine::Engine& engine) {
        bool noted = false;
        for (Engine::ClipPlayer* player : engine.FindAll<Engine::ClipPlayer>()) {
            const Engine::ClipState* state = player->IsActiveAndEnabled() ? player->Current() : nullptr;
            if (!state) continue;
            auto* drawable = player->GetNode().GetComponent<Engine::Drawable>();
            if (!drawable || !drawable->IsActiveAndEnabled()) continue;
            const std::shared_ptr<const Engine::Clip>& clip = state->ClipPtr();
            // Weak, so that a clip freed and another made at its address counts as new.
            auto [seen, added] = mSeenClips.try_emplace(clip.get(), clip);
            if (!added) {
                if (!seen->second.expired()) continue;
                seen->second = clip;
            }
            if (!noted)
                firstClips.push_back(
                    {frames, fmt::format("{0}: {1}", player->GetNode().Name(), clip->Name())});
            noted = true;
        }
    }

    std::unordered_map<const Engine::Clip*, std::weak_ptr<const Engine::Clip>> mSeenClips;
    void Begin(std::string name, bool async) {
        if (!name.empty() && name.back() == ']') name.pop_back();
        // A load names its scene's file when it begins ("sofa") and the scene when it is there
        // ("level_sofa").
        bool same = !loads.empty() && loads.back().endFrame < 0 && loads.back().sceneFrame < 0 &&
                    (loads.back().level.ends_with(name) || name.ends_with(loads.back().level));
        if (!same) loads.push_back({name, frames, -1, mFrameStart, {}, 0, 0, ReadMemory()});
        if (!async) {
            loads.back().level = name;
            loads.back().sceneFrame = frames;
            mSceneLoadedNow = true;
        }
    }

    Clock::time_point mFrameStart = Clock::now();
    int mLastTicks = -1;
    bool mSceneLoadedNow = false;
    bool mStartedNow = false;
};

std::string ReadScripts(const std::vector<std::string>& files, std::string& error) {
    std::string text;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = fmt::format("the script '{0}' cannot be read", file);
            return {};
        }
        std::stringstream content;
        content << in.rdbuf();
        text += content.str();
        text += '\n';
    }
    return text;
}

// --- a level's frame beside the floor

struct LevelSetup {
    std::unique_ptr<Play::PlayHarness> harness;
    std::string shot;   // a picture of each level's measured frame goes to shot-LEVEL.png
    std::string level;  // the level the game is in
    std::shared_ptr<Engine::Texture> floor;
};
std::unique_ptr<LevelSetup> gLevel;

bool EnterLevel(const std::string& level) {
    LevelSetup& setup = *gLevel;
    if (setup.level == level) return true;
    Play::ParsedScript script = Play::ParseScript(fmt::format("tutorials\nlevel {0}\nwait 3\n", level));
    if (auto failure = setup.harness->Run(script)) {
        fmt::print(stderr, "brakk-bench: the level '{0}' cannot be entered: {1}\n", level, failure->reason);
        return false;
    }
    Engine::Engine& engine = setup.harness->GetEngine();
    Engine::Renderer& renderer = *engine.GetService<Engine::Renderer>();
    // A few drawn frames make every picture of the view; the floor is a picture of the whole output.
    for (int i = 0; i < 3; ++i) {
        renderer.Draw(engine);
        renderer.FinishRasterisation();
    }
    renderer.Draw(engine);
    setup.floor = renderer.CreateTexture(renderer.ReadPixels());
    if (!setup.shot.empty()) {
        std::filesystem::path file(setup.shot);
        file.replace_filename(
            fmt::format("{0}-{1}{2}", file.stem().string(), level, file.extension().string()));
        if (!renderer.SaveScreenshot(file)) return false;
    }
    setup.level = level;
    return setup.floor != nullptr;
}

// Keeps the window's events flowing.
void Pump(Engine::Engine& engine) {
    if (auto* window = engine.GetService<Engine::Window>()) window->PollEvents(engine.Events());
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Frames drawn in turn with the floor, in blocks of this many of each...
constexpr int kBlockFrames = 10;
// ...of which the first ones are not counted: a floor drawn just after the level's frames takes a
// fifth longer than one after floors (what the frames left in the caches), which would flatter the
// ratio.
constexpr int kSettlingFrames = 2;
// Blocks of each that a level draws.
constexpr int kBlocks = 40;

// The entered level's frame, drawn in blocks in turn with its floor (clearing, the picture of that frame
// over the whole output, presenting), so that both are timed under the same load of the machine: timed
// one after the other, a busy second of the machine's made either look slower. Each iteration draws a
// block of both and times the frames one by one; reports the medians of both and their ratio.
void LevelFrame(benchmark::State& state, const std::string& level) {
    if (!EnterLevel(level)) {
        state.SkipWithError("the level cannot be entered");
        return;
    }
    Engine::Engine& engine = gLevel->harness->GetEngine();
    Engine::Renderer& renderer = *engine.GetService<Engine::Renderer>();
    std::vector<double> floors, frames;
    auto timed = [](auto draw) {
        auto start = Clock::now();
        draw();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        for (int f = 0; f < kBlockFrames; ++f) {
            double time = timed([&] {
                renderer.Clear(Engine::Color::FromRgba8(0, 0, 0));
                renderer.DrawFullScreen(*gLevel->floor);
                renderer.Present();
            });
            if (f >= kSettlingFrames) floors.push_back(time);
        }
        double block = 0;
        for (int f = 0; f < kBlockFrames; ++f) {
            double time = timed([&] {
                renderer.Draw(engine);
                renderer.Present();
            });
            block += time;
            if (f >= kSettlingFrames) frames.push_back(time);
        }
        state.SetIterationTime(block / kBlockFrames);
        Pump(engine);
    }
    double floor = Median(floors), frame = Median(frames);
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["frame/floor"] = floor > 0 ? frame / floor : 0;
}

}  // namespace

void RegisterLevelBenchmarks(const std::vector<std::string>& levels, const std::string& shot) {
    Play::PlayOptions options;
    options.window = true;
    options.out = stderr;
    auto setup = std::make_unique<LevelSetup>();
    setup->shot = shot;
    setup->harness = std::make_unique<Play::PlayHarness>(options);
    std::string error;
    if (!setup->harness->Start(error)) {
        fmt::print(stderr, "brakk-bench: the game cannot start: {0}\n", error);
        return;
    }
    Engine::Renderer& renderer = *setup->harness->GetEngine().GetService<Engine::Renderer>();
    benchmark::AddCustomContext("game renderer",
                                fmt::format("{0} ({1})", renderer.BackendName(),
                                            renderer.IsAccelerated() ? "accelerated" : "software"));
    gLevel = std::move(setup);
    for (const std::string& level : levels) {
        benchmark::RegisterBenchmark(fmt::format("Level/{0}/Frame", level).c_str(), LevelFrame, level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kBlocks)
            ->UseManualTime();
    }
}

void ShutdownLevelBenchmarks() {
    gLevel.reset();
}

int RunScripts(const std::vector<std::string>& files, const std::optional<std::string>& userData, bool window,
               bool draw) {
    std::string error;
    std::string text = ReadScripts(files, error);
    if (!error.empty()) {
        fmt::print(stderr, "brakk-bench: {0}\n", error);
        return 2;
    }
    Play::ParsedScript script = Play::ParseScript(text);
    if (script.error) {
        fmt::print(stderr, "brakk-bench: line {0}: {1}\n", script.error->line, script.error->reason);
        return 2;
    }
    Play::PlayOptions options;
    options.window = window;
    options.out = stderr;
    if (userData) options.dataFolder = std::filesystem::path(*userData);
    Play::PlayHarness harness(options);
    if (!harness.Start(error)) {
        fmt::print(stderr, "brakk-bench: the game cannot start: {0}\n", error);
        return 1;
    }
    Engine::Engine& engine = harness.GetEngine();
    auto* probe = engine.AddService(std::make_unique<FrameProbe>(engine));
    probe->watchClips = draw;
    engine.GetLog().AddSink([probe](const Engine::LogRecord& record) { probe->OnLog(record); });
    Engine::Renderer* renderer = engine.GetService<Engine::Renderer>();
    if (draw && renderer) {
        // Drawn as the window shows them: each frame is drawn, and pictures are made in the background.
        renderer->SetFrameDrawing(true);
        renderer->SetAsyncRasterisation(true);
        probe->renderer = renderer;
    }
    std::int64_t framesBefore = harness.Frames();
    Clock::time_point start = Clock::now();
    std::optional<Play::ScriptError> failure = harness.Run(script);
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    double game = static_cast<double>(harness.Frames() - framesBefore) / Play::FramesPerSecond;
    Memory memory = ReadMemory();

    fmt::print("renderer: {0}\n", renderer ? renderer->BackendName() : std::string("none"));
    fmt::print("game time {0:.1f} s in {1:.2f} s: {2:.0f} times real time ({3})\n", game, wall,
               wall > 0 ? game / wall : 0.0, draw ? "drawn" : "nothing drawn");
    fmt::print("logic ticks: {0}, median {1:.1f} us, 99th percentile {2:.1f} us, longest {3:.1f} us\n",
               probe->tickUs.size(), Quantile(probe->tickUs, 0.5), Quantile(probe->tickUs, 0.99),
               Quantile(probe->tickUs, 1.0));
    fmt::print("frames: {0}, median {1:.2f} ms, 99th percentile {2:.2f} ms, longest {3:.2f} ms\n",
               probe->frameMs.size(), Quantile(probe->frameMs, 0.5), Quantile(probe->frameMs, 0.99),
               Quantile(probe->frameMs, 1.0));
    if (draw && !probe->frameMs.empty()) {
        // The longest frames, and where they were: a hitch shows as one far above the median.
        std::vector<std::size_t> order(probe->frameMs.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::partial_sort(
            order.begin(),
            order.begin() + std::min<std::ptrdiff_t>(5, static_cast<std::ptrdiff_t>(order.size())),
            order.end(), [&](std::size_t a, std::size_t b) { return probe->frameMs[a] > probe->frameMs[b]; });
        for (std::size_t i = 0; i < std::min<std::size_t>(5, order.size()); ++i) {
            std::string during = "outside a level";
            for (const auto& load : probe->loads) {
                auto frame = static_cast<std::int64_t>(order[i]);
                if (frame >= load.startFrame) {
                    bool loading = load.endFrame < 0 || frame <= load.endFrame;
                    during = fmt::format("{0} {1}", loading ? "loading" : "in", load.level);
                }
            }
            fmt::print("  long frame {0}: {1:.2f} ms ({2})\n", order[i], probe->frameMs[order[i]], during);
        }
    }
    if (draw && !probe->firstClips.empty()) {
        // A clip drawn for the first time may cost its frame the loading or drawing of its pictures.
        std::deque<float> firstMs;
        for (const auto& first : probe->firstClips)
            firstMs.push_back(probe->frameMs[static_cast<std::size_t>(first.frame)]);
        fmt::print(
            "frames that first draw a clip: {0}, median {1:.2f} ms, longest {2:.2f} ms (all frames' median "
            "{3:.2f} ms)\n",
            firstMs.size(), Quantile(firstMs, 0.5), Quantile(firstMs, 1.0), Quantile(probe->frameMs, 0.5));
        std::vector<std::size_t> order(probe->firstClips.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        auto shown = std::min<std::size_t>(5, order.size());
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                          [&](std::size_t a, std::size_t b) { return firstMs[a] > firstMs[b]; });
        for (std::size_t i = 0; i < shown; ++i) {
            const auto& first = probe->firstClips[order[i]];
            fmt::print("  first clip in frame {0}: {1:.2f} ms ({2})\n", first.frame, firstMs[order[i]],
                       first.clip);
        }
    }
    for (std::size_t i = 0; i < probe->loads.size(); ++i) {
        const auto& load = probe->loads[i];
        double peakAfter = i + 1 < probe->loads.size() ? probe->loads[i + 1].memoryBefore.peak : memory.peak;
        std::string took = "not started";
        if (load.endFrame >= 0) {
            took = fmt::format(
                "{0:.0f} ms over {1} frames (the scene there after {2:.0f} ms, in frame {3} of {4:.0f} ms; "
                "the start's {5:.0f} ms; the longest {6:.0f} ms, frame {7})",
                Milliseconds(load.end - load.start), load.endFrame - load.startFrame + 1,
                Milliseconds(load.sceneAt - load.start), load.sceneFrame - load.startFrame, load.sceneFrameMs,
                load.startingFrameMs, load.longestMs, load.longestFrame - load.startFrame);
        }
        fmt::print("{0}: loaded in {1}; peak memory by its end {2:.0f} MB\n", load.level, took, peakAfter);
    }
    if (probe->renderer) {
        const Engine::TextureUse& use = probe->texturePeak;
        constexpr double kMB = 1024.0 * 1024.0;
        fmt::print(
            "textures at their peak (frame {0}): {1} of {2:.0f} MB; sprite pictures {3} of {4:.0f} MB, "
            "on {5} atlas pages of {6:.0f} MB\n",
            probe->texturePeakFrame, use.textures, static_cast<double>(use.bytes) / kMB, use.spritePictures,
            static_cast<double>(use.spriteBytes) / kMB, use.atlasPages,
            static_cast<double>(use.atlasBytes) / kMB);
    }
    fmt::print("memory: {0:.0f} MB now, peak {1:.0f} MB\n", memory.now, memory.peak);
    if (failure) {
        fmt::print(stderr, "brakk-bench: line {0}: {1}\n", failure->line, failure->reason);
        return 1;
    }
    return 0;
}

int RunTitle() {
    // A new player on a folder of its own, so that the user's own data is left alone.
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "brakk-bench-XXXXXX").string();
    const char* folder = ec ? nullptr : ::mkdtemp(pattern.data());
    if (!folder) {
        fmt::print(stderr, "brakk-bench: no temporary data folder can be made\n");
        return 1;
    }
    int result = 1;
    {
        Engine::ApplicationOptions options;
        options.dataFolder = std::filesystem::path(folder);
        options.registerClasses = [](Engine::Engine& engine) {
            engine.GetLog().SetEchoLevel(Engine::LogLevel::Warning);
            Game::RegisterGame(engine);
        };
        options.readAhead = [](Engine::Engine& engine) { Game::ReadAheadGame(engine); };
        std::string error;
        auto app = Engine::Application::Create(options, error);
        if (!app) {
            fmt::print(stderr, "brakk-bench: {0}\n", error);
        } else {
            // Frames as the game runs them, until one has drawn the title.
            Clock::time_point last = Clock::now();
            for (int i = 0; i < 60 * 60; ++i) {
                Clock::time_point now = Clock::now();
                app->Frame(std::chrono::duration<double>(now - last).count());
                last = now;
                auto* launch = Game::Flow::LaunchUI::Instance();
                if (launch && !launch->IsMenuScreenBlocked() &&
                    (launch->IsLaunchScreenVisible() || launch->IsMenuScreenVisible())) {
                    result = 0;
                    SignalShown();
                    break;
                }
            }
            if (result != 0) fmt::print(stderr, "brakk-bench: the title did not come up\n");
        }
    }
    std::filesystem::remove_all(folder, ec);
    return result;
}

int RunBareWindow() {
    Engine::Engine engine;
    engine.GetLog().SetEchoLevel(Engine::LogLevel::Warning);
    auto window = Engine::Window::Create({});
    if (!window.window) {
        fmt::print(stderr, "brakk-bench: {0}\n", window.error);
        return 1;
    }
    auto renderer = Engine::Renderer::CreateForWindow(*window.window);
    if (!renderer.renderer) {
        fmt::print(stderr, "brakk-bench: {0}\n", renderer.error);
        return 1;
    }
    renderer.renderer->Clear(Engine::Color::FromRgba8(0, 0, 0));
    renderer.renderer->Present();
    SignalShown();
    return 0;
}

}  // namespace Brakk::Bench
