#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Brakk::Engine;
namespace fs = std::filesystem;

namespace {

// The game's content with a scene of engine classes only first in its scene list: the game's own
// start-up scene needs the game's classes, which the engine does not know.
fs::path ContentWithEngineScene(const fs::path& at) {
    const fs::path content = fs::path(BRAKK_SOURCE_DIR) / "content";
    fs::create_directories(at / "scenes");
    for (const auto& entry : fs::directory_iterator(content))
        if (entry.path().filename() != "scenes" && !fs::exists(at / entry.path().filename()))
            fs::create_directory_symlink(entry.path(), at / entry.path().filename());
    fs::copy_file(fs::path(BRAKK_SOURCE_DIR) / "tests" / "data" / "runtime" / "parlour.yaml",
                  at / "scenes" / "parlour.yaml", fs::copy_options::overwrite_existing);
    std::ofstream(at / "scenes" / "scenes.yaml") << "- scenes/parlour.yaml\n";
    return at;
}

std::unique_ptr<Application> MakeOffscreen(std::uint64_t seed, const fs::path& data) {
    ApplicationOptions options;
    options.offscreen = true;
    options.seed = seed;
    options.contentFolder = ContentWithEngineScene(data / "content");
    options.dataFolder = data;
    std::string error;
    auto app = Application::Create(options, error);
    EXPECT_TRUE(app) << error;
    return app;
}

}  // namespace

TEST(StartupScene, RunsOffscreenOnTheVirtualClockAndRepeatsExactly) {
    fs::path data = fs::temp_directory_path() / ("brakk-startup-" + std::to_string(::getpid()));
    std::vector<Image> frames;
    for (int run = 0; run < 2; ++run) {
        auto app = MakeOffscreen(7, data);
        ASSERT_TRUE(app);
        app->GetEngine().GetLog().SetEcho(false);
        for (int i = 0; i < 90; ++i) app->Frame();
        EXPECT_EQ(app->GetEngine().GetLog().ErrorCount(), 0);
        EXPECT_FLOAT_EQ(app->GetEngine().GetTime().Now(), 90.0f / 60.0f);
        frames.push_back(app->GetRenderer()->ReadPixels());
        if (run == 0) app->SaveScreenshot(fs::path(BRAKK_BINARY_DIR) / "startup-scene.png");
    }
    ASSERT_EQ(frames[0].width, 1280);
    ASSERT_EQ(frames[0].height, 720);
    EXPECT_TRUE(frames[0].pixels == frames[1].pixels);
    // Something was drawn besides the background colour.
    std::size_t distinct = 0;
    for (std::size_t i = 1; i < frames[0].pixels.size(); i += 997)
        distinct += frames[0].pixels[i] != frames[0].pixels[0];
    EXPECT_GT(distinct, 100u);
    fs::remove_all(data);
}

TEST(StartupScene, TouchesLandWhereTheFingerIsInAWindowOfAnySize) {
    fs::path data = fs::temp_directory_path() / ("brakk-startup-touch-" + std::to_string(::getpid()));
    ApplicationOptions options;
    options.offscreen = true;
    options.width = 1920;
    options.height = 800;
    options.contentFolder = ContentWithEngineScene(data / "content");
    options.dataFolder = data;
    std::string error;
    auto app = Application::Create(options, error);
    ASSERT_TRUE(app) << error;
    app->GetEngine().GetLog().SetEcho(false);
    Input* input = app->GetEngine().GetService<Input>();
    ASSERT_TRUE(input);
    // No resize ever comes: the window was opened at this size.
    VirtualInput fingers(app->GetEngine().Events(), [&] { app->Frame(); }, {1920, 800});
    fingers.FingerDown(3, {1500, 600});
    fingers.Frames();
    const Finger* finger = input->FindFinger(3);
    ASSERT_TRUE(finger);
    EXPECT_NEAR(finger->position.x, 1500, 0.5f);
    EXPECT_NEAR(finger->position.y, 600, 0.5f);
    fingers.FingerUp(3);
    fingers.Frames();
    app.reset();
    fs::remove_all(data);
}

// Runs on SDL's dummy video driver (set by the test runner). In a window the backdrop's picture is made
// while the renderer is made, and the first frame shows the scene as an offscreen run draws it.
TEST(StartupScene, AWindowsFirstFrameShowsTheBackdropMadeAhead) {
    fs::path data = fs::temp_directory_path() / ("brakk-startup-window-" + std::to_string(::getpid()));
    auto firstFrame = [&](bool offscreen, glm::ivec2 size, std::size_t& ahead) {
        ApplicationOptions options;
        options.offscreen = offscreen;
        options.vsync = false;
        options.virtualClock = true;
        options.width = size.x;
        options.height = size.y;
        options.contentFolder = ContentWithEngineScene(data / "content");
        options.dataFolder = data;
        std::string error;
        auto app = Application::Create(options, error);
        EXPECT_TRUE(app) << error;
        if (!app) return Image{};
        app->GetEngine().GetLog().SetEcho(false);
        ahead = app->GetRenderer()->CachedTextureCount();
        app->Frame();
        EXPECT_EQ(app->GetEngine().GetLog().ErrorCount(), 0);
        app->GetRenderer()->Draw(app->GetEngine());  // read back as drawn, not as presented
        return app->GetRenderer()->ReadPixels();
    };
    std::size_t aheadInWindow = 0, aheadOffscreen = 0;
    // The window may be made larger than asked for; the offscreen run takes the window's size.
    Image window = firstFrame(false, {800, 450}, aheadInWindow);
    Image offscreen = firstFrame(true, {window.width, window.height}, aheadOffscreen);
    EXPECT_EQ(aheadInWindow, 1u);
    EXPECT_EQ(aheadOffscreen, 0u);
    ASSERT_EQ(window.width, offscreen.width);
    ASSERT_EQ(window.height, offscreen.height);
    std::size_t differ = 0;
    for (std::size_t i = 0; i < window.pixels.size(); ++i)
        differ += (window.pixels[i] & 0xffffffu) != (offscreen.pixels[i] & 0xffffffu);
    EXPECT_EQ(differ, 0u);
    fs::remove_all(data);
}

// The sprites the first scene names and its cast's drawings are read on a worker while the window opens,
// and held until its first frame: drawn, they need no file, even after a trim of the sprite library.
TEST(StartupScene, TheFirstScenesSpritesAndCastDrawingsAreReadAheadAndLastThroughItsFirstFrame) {
    fs::path data = fs::temp_directory_path() / ("brakk-startup-ahead-" + std::to_string(::getpid()));
    fs::create_directories(data / "content");
    fs::copy(fs::path(BRAKK_SOURCE_DIR) / "content" / "cast", data / "content" / "cast",
             fs::copy_options::recursive);
    auto app = MakeOffscreen(3, data);
    ASSERT_TRUE(app);
    app->GetEngine().GetLog().SetEcho(false);
    for (const char* character : {"jasko", "neighbor"}) {
        for (const auto& entry : fs::directory_iterator(data / "content" / "cast" / character))
            if (entry.path().extension() == ".svg") fs::remove(entry.path());
    }
    auto* library = app->GetEngine().GetService<SpriteLibrary>();
    ASSERT_TRUE(library);
    library->Trim();
    app->Frame();
    EXPECT_EQ(app->GetEngine().GetLog().ErrorCount(), 0);
    std::string error;
    EXPECT_TRUE(library->Load("cast/jasko/front.svg#torso", error)) << error;
    EXPECT_TRUE(library->Load("maps/startup/parlour.svg", error)) << error;
    app.reset();
    fs::remove_all(data);
}
