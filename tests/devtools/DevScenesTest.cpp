// The two developer scenes, run offscreen on the virtual clock as brakk-dev opens them: they load and run
// without a logged error, their overlays show what they measure, their controls answer the mouse, and
// a picture of each is written beside the build for a person to look at.

#include "devtools/AnimationTests.h"
#include "devtools/DebugPanels.h"
#include "devtools/DevToolsTypes.h"
#include "devtools/FrameDisplays.h"
#include "devtools/TimingSettings.h"
#include "engine/input/VirtualInput.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Brakk::Engine;
using namespace Brakk::DevTools;
namespace fs = std::filesystem;

namespace {

// Each test builds a DevScene, which creates an offscreen Application on one named scene and moves
// it on by calling Frame a fixed number of times. A sink copies each log record into a vector, so
// a test can ask Errors and Logged about a whole run once it is over. Creation may fail and leave
// app null, so the tests assert app before they run frames or look up nodes. Clicks and keys go
// through a VirtualInput that steps the same application.
struct DevScene {
    std::unique_ptr<Application> app;
    std::vector<LogRecord> records;
    fs::path data;

    explicit DevScene(const std::string& name) {
        // The process id keeps test processes that run side by side apart. Tests in one process
        // that open the same scene share the path in turn, as the destructor clears it.
        data = fs::temp_directory_path() / ("brakk-dev-" + name + "-" + std::to_string(::getpid()));
        ApplicationOptions options;
        options.offscreen = true;
        options.contentFolder = fs::path(BRAKK_SOURCE_DIR) / "content";
        options.dataFolder = data;
        // The sounds the build made from their sources.
        options.generatedFolder = fs::path(BRAKK_BINARY_DIR) / "content";
        options.firstScene = "scenes/dev/" + name + ".yaml";
        // The sink keeps a pointer to this object, so a DevScene has to stay where it was built
        // for as long as app lives.
        options.registerClasses = [this](Engine& engine) {
            engine.GetLog().SetEcho(false);
            engine.GetLog().AddSink([this](const LogRecord& r) { records.push_back(r); });
            RegisterDevToolsTypes(engine.GetRegistry());
        };
        std::string error;
        app = Application::Create(options, error);
        // A fatal assertion returns from its function and cannot stand in a constructor, so this
        // only records the failure.
        EXPECT_TRUE(app) << error;
    }
    ~DevScene() {
        // The application goes first because its sink writes into records, a member that would
        // otherwise be destroyed before app.
        app.reset();
        fs::remove_all(data);
    }
    Engine& GetEngine() { return app->GetEngine(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) app->Frame();
    }
    // The messages are joined so that a failed comparison prints what went wrong, not just that
    // something did.
    std::string Errors() const {
        std::string out;
        for (const auto& r : records)
            if (r.level == LogLevel::Error) out += r.text + "\n";
        return out;
    }
    bool Logged(std::string_view start) const {
        for (const auto& r : records)
            if (r.text.starts_with(start)) return true;
        return false;
    }
    std::string TextOf(std::string_view node) {
        // A node that is not there, or has no text, gives a marker string, so the test fails on a
        // readable mismatch instead of a null pointer.
        Node* n = GetEngine().FindNode(node);
        auto* text = n ? n->GetComponent<TextRenderer>() : nullptr;
        return text ? text->Text() : "<no text>";
    }
};

}  // namespace

TEST(DevScenes, DeveloperSceneRunsAndShowsItsMeasures) {
    DevScene scene("developer");
    ASSERT_TRUE(scene.app);
    scene.Run(300);  // five seconds
    EXPECT_EQ(scene.Errors(), "");
    EXPECT_TRUE(scene.app->SaveScreenshot(fs::path(BRAKK_BINARY_DIR) / "devtools-developer.png"));

    Engine& engine = scene.GetEngine();
    // Every frame lasts 1/60 s on the virtual clock.
    EXPECT_EQ(scene.TextOf("Frame Rate"), "60.00");
    EXPECT_EQ(scene.TextOf("Text"), "VSync: 0 | 060.00\n");
    EXPECT_EQ(scene.TextOf("Build"), "1.0 - Rev 1620 - 202105251431");
    EXPECT_EQ(scene.TextOf("Timing"), "FixedTS: 50");
    EXPECT_EQ(scene.TextOf("Count"), "2");
    auto* frames = engine.FindFirst<FrameCounter>();
    ASSERT_TRUE(frames);
    // The count equals the calls to Frame, so neither loading nor taking the screenshot may add
    // one.
    EXPECT_EQ(frames->FrameCount(), 300);
    auto* jitter = engine.FindFirst<JitterFPS>();
    ASSERT_TRUE(jitter);
    EXPECT_EQ(jitter->Figures()[1], "FrameRate (Average) = 60");
    // The graph starts filled with 10 ms samples. After 300 frames they have all been pushed out:
    // a single one left would give (16.667 - 10) / 10, or 66.7%.
    EXPECT_EQ(jitter->Figures()[5], "% Variation = 0.0%");
}

TEST(DevScenes, DeveloperSceneControlsAnswerTheMouse) {
    DevScene scene("developer");
    ASSERT_TRUE(scene.app);
    Engine& engine = scene.GetEngine();
    VirtualInput play(engine.Events(), [&] { scene.app->Frame(); });
    scene.Run(2);
    TimingSettings& settings = TimingSettings::Get(engine);
    ASSERT_EQ(settings.GetFullScreenMode(), FullScreenMode::Windowed);

    // Clicks are given as screen positions, so moving a control in the scene file means changing
    // the numbers here.
    play.ClickAt({60, 516});  // "Full-screen window"
    play.Frames(1);
    EXPECT_EQ(settings.GetFullScreenMode(), FullScreenMode::FullScreenWindow);
    auto* panel = engine.FindFirst<ScreenControlPanel>();
    ASSERT_TRUE(panel);
    // Setting and panel are checked apart, since the mode could change without the toggles
    // following it.
    EXPECT_TRUE(panel->ScreenToggles()[1]->IsOn());
    EXPECT_FALSE(panel->ScreenToggles()[3]->IsOn());

    play.ClickAt({300, 542});  // "Every 2nd refresh"
    play.Frames(1);
    EXPECT_EQ(settings.VSyncCount(), 2);

    play.ClickAt({554, 518});  // "+"
    play.Frames(1);
    EXPECT_EQ(settings.MaxQueuedFrames(), 3);
    EXPECT_EQ(scene.TextOf("Count"), "3");

    // Space held slows time to a tenth.
    play.KeyDown("space");
    play.Frames(1);
    EXPECT_FLOAT_EQ(engine.GetTime().Scale(), 0.1f);
    play.KeyUp("space");
    play.Frames(1);
    EXPECT_FLOAT_EQ(engine.GetTime().Scale(), 1.0f);
    EXPECT_EQ(scene.Errors(), "");
}

TEST(DevScenes, AnimationTestScenePlaysTheCastWithTheirSounds) {
    DevScene scene("animation-test");
    ASSERT_TRUE(scene.app);
    scene.Run(360);  // six seconds
    EXPECT_EQ(scene.Errors(), "");
    EXPECT_TRUE(scene.app->SaveScreenshot(fs::path(BRAKK_BINARY_DIR) / "devtools-animation-test.png"));

    // Each sound event is logged and its sound found among the ones the build made.
    EXPECT_TRUE(scene.Logged("Anim AudioTriggered: take_low ("));
    EXPECT_FALSE(scene.Logged("AnimTestLoader: missing sfx asset"));
    auto* loader = scene.GetEngine().FindFirst<AnimTestLoader>();
    ASSERT_TRUE(loader);
    // A sound is found by its path with extension, by its path without one, and by its bare name.
    for (const char* name : {"audio/sfx/pickup.ogg", "sfx/bonk", "grunt"})
        EXPECT_TRUE(loader->FindSound(name)) << name;
    EXPECT_EQ(loader->RemakeTesters().size(), 6u);
    for (AnimationTester* tester : loader->RemakeTesters()) EXPECT_TRUE(tester->IsSequenceRunning());
}
