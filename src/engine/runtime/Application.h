#pragma once
// The engine put together: every service in its place in the frame, the engine's classes registered,
// the content's scene list read and the first scene loaded. The game's `main` and the developer tools
// build on it; the game adds its own classes before the first scene loads.

#include "engine/scene/Engine.h"
#include "engine/system/ProcessMemory.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brakk::Engine {

class Window;
class Renderer;
class Sprite;

struct ApplicationOptions {
    // No window: draws into a picture of width x height with the software renderer.
    bool offscreen = false;
    // In a window: presenting waits for the display's refresh at first (off for benchmarks); the engine
    // clock's vertical-sync count switches it later.
    bool vsync = true;
    int width = 1280;
    int height = 720;
    std::uint64_t seed = 1;
    // Every frame lasts exactly 1/60 s (always on offscreen).
    bool virtualClock = false;
    // All input comes through a VirtualInput: a window passes on none of the desktop's (see
    // WindowOptions::desktopInput), so that what else runs on the display changes nothing.
    bool virtualInput = false;
    // Offscreen runs are silent unless they ask for the loopback mix (to listen to it in a test).
    bool loopbackAudio = false;
    // Defaults: the content folder beside the program and the user's data folder.
    std::optional<std::filesystem::path> contentFolder;
    std::optional<std::filesystem::path> dataFolder;
    // What the build makes from the content's sources; default: "content" beside the program's folder.
    std::optional<std::filesystem::path> generatedFolder;
    // Runs after the engine's classes are registered and before the first scene loads.
    std::function<void(Engine&)> registerClasses;
    // Runs once the engine exists, before the window opens: what it starts on workers is read while the
    // window and the renderer are made.
    std::function<void(Engine&)> readAhead;
    // The scene to open first; the first of the scene list when empty.
    std::string firstScene;
};

class Application {
  public:
    // Builds everything; on failure (no content, no display) returns nullptr and a one-line reason.
    static std::unique_ptr<Application> Create(const ApplicationOptions& options, std::string& error);
    ~Application();

    Engine& GetEngine() { return *mEngine; }
    Renderer* GetRenderer() const { return mRenderer; }
    Window* GetWindow() const { return mWindow; }

    // One frame; on the virtual clock `realSeconds` is ignored.
    void Frame(double realSeconds = 0);
    // Runs frames paced to the target frame rate until the engine is asked to quit; returns the exit code.
    int Run();
    bool SaveScreenshot(const std::filesystem::path& file);

  private:
    Application() = default;
    // Hands the free memory of loads and picture bursts back while the game runs.
    std::unique_ptr<ProcessMemory::FreeMemoryWatch> mFreeMemory;
    std::unique_ptr<Engine> mEngine;
    Window* mWindow = nullptr;
    Renderer* mRenderer = nullptr;
    // Sprites loaded ahead for the first scene, held until its first frame has drawn it.
    std::vector<std::shared_ptr<Sprite>> mHeldAhead;
};

}  // namespace Brakk::Engine
