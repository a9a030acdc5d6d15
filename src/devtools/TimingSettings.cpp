/*
 * Passes the clock settings straight to the engine's Time and the screen mode to the window
 * service, and stores a value here only where nothing can take it. The getters for clock and
 * window read the live engine, so a change made elsewhere shows here too. Two flags hold the
 * explanatory log lines to one each per instance.
 */
#include "devtools/TimingSettings.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace Brakk::DevTools {

using namespace Brakk::Engine;

TimingSettings& TimingSettings::Get(Brakk::Engine::Engine& engine) {
    if (auto* settings = engine.GetService<TimingSettings>()) return *settings;
    return *engine.AddService(std::make_unique<TimingSettings>(engine));
}

int TimingSettings::VSyncCount() const {
    return mEngine.GetTime().VSyncCount();
}

void TimingSettings::SetVSyncCount(int count) {
    mEngine.GetTime().SetVSyncCount(count);
}

void TimingSettings::SetMaxQueuedFrames(int frames) {
    // Clamped before it is stored or logged: 15 becomes 10 and -3 becomes 0.
    mMaxQueuedFrames = std::clamp(frames, 0, MaxQueuedFramesLimit);
    if (!mToldQueued) {
        mToldQueued = true;
        Log::Info(
            "TimingSettings: the renderer does not queue frames ahead; the number is kept ({0}) but not "
            "applied",
            mMaxQueuedFrames);
    }
}

int TimingSettings::TargetFrameRate() const {
    return mEngine.GetTime().TargetFrameRate();
}

void TimingSettings::SetTargetFrameRate(int fps) {
    mEngine.GetTime().SetTargetFrameRate(fps);
}

float TimingSettings::TimeScale() const {
    return mEngine.GetTime().Scale();
}

void TimingSettings::SetTimeScale(float scale) {
    // NaN and infinities fall back to 1; zero and negative scales are passed on as they are.
    mEngine.GetTime().SetScale(std::isfinite(scale) ? scale : 1.0f);
}

float TimingSettings::PhysicsStep() const {
    return mEngine.GetTime().FixedStep();
}

// Returns whether the step was taken. The test reads !(seconds > 0) because NaN fails every
// comparison and so is refused as well.
bool TimingSettings::SetPhysicsStep(float seconds) {
    // A step of 0 (a slider at its end gives 1/0) would stop the physics for good.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::Warning("TimingSettings: a physics step of {0} s is not possible; keeping {1} s", seconds,
                     PhysicsStep());
        return false;
    }
    mEngine.GetTime().SetFixedStep(seconds);
    return true;
}

FullScreenMode TimingSettings::GetFullScreenMode() const {
    if (auto* window = mEngine.GetService<Window>()) return window->GetFullScreenMode();
    return mMode;
}

void TimingSettings::SetFullScreenMode(FullScreenMode mode) {
    // A number outside 0 to 3 is brought to the nearer end before the window or mMode sees it: 7
    // becomes 3.
    int index = std::clamp(static_cast<int>(mode), 0, 3);
    mode = static_cast<FullScreenMode>(index);
    if (auto* window = mEngine.GetService<Window>()) {
        window->SetFullScreenMode(mode);
        return;
    }
    mMode = mode;
    if (!mToldNoWindow) {
        mToldNoWindow = true;
        Log::Info("TimingSettings: no window; the screen mode is kept but not applied");
    }
}

void TimingSettings::SetFullScreen(bool fullScreen) {
    // Any mode but Windowed counts as full screen, so asking for full screen in another
    // full-screen mode leaves that mode alone.
    if (fullScreen == IsFullScreen()) return;
    SetFullScreenMode(fullScreen ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed);
}

}  // namespace Brakk::DevTools
