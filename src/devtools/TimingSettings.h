#pragma once
// The quality and timing settings that the developer tools turn: vertical sync, queued frames, the
// target frame rate, the time scale, the physics step and the screen mode. Each maps to what the engine
// has; what it cannot apply while running is kept, shown and said once in the log, never pretended.
//
//   frame rate, time scale, physics step,
//   vertical sync                          -> the engine's clock (Time), which the renderer follows
//   full-screen mode                       -> the window, when there is one
//   queued frames                          -> kept only: the renderer queues no frames ahead

#include "engine/render/Window.h"
#include "engine/scene/Engine.h"

namespace Brakk::DevTools {

class TimingSettings : public Engine::EngineService {
  public:
    static constexpr int MaxVSyncCount = Engine::Time::kMaxVSyncCount;
    static constexpr int MaxQueuedFramesLimit = 10;

    // The engine's settings, added on first use.
    static TimingSettings& Get(Engine::Engine& engine);
    explicit TimingSettings(Engine::Engine& engine) : mEngine(engine) {}

    // Display refreshes a frame waits for: 0 (no waiting) to 4.
    int VSyncCount() const;
    void SetVSyncCount(int count);

    int MaxQueuedFrames() const { return mMaxQueuedFrames; }
    void SetMaxQueuedFrames(int frames);

    // Frames a second the loop keeps to; 0 or less for as fast as it can.
    int TargetFrameRate() const;
    void SetTargetFrameRate(int fps);

    float TimeScale() const;
    void SetTimeScale(float scale);

    // Seconds of one physics step; a value that is not a positive finite number is refused (logged).
    float PhysicsStep() const;
    bool SetPhysicsStep(float seconds);

    Engine::FullScreenMode GetFullScreenMode() const;
    void SetFullScreenMode(Engine::FullScreenMode mode);
    bool IsFullScreen() const { return GetFullScreenMode() != Engine::FullScreenMode::Windowed; }
    void SetFullScreen(bool fullScreen);

  private:
    Engine::Engine& mEngine;
    int mMaxQueuedFrames = 2;
    // Without a window (offscreen), the mode asked for.
    Engine::FullScreenMode mMode = Engine::FullScreenMode::Windowed;
    bool mToldQueued = false;
    bool mToldNoWindow = false;
};

}  // namespace Brakk::DevTools
