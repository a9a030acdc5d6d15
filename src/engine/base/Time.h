#pragma once
// The engine's clock. A frame advances it by the real elapsed time, or by a fixed step on the virtual
// clock (offscreen runs, tests), so a run with the same input repeats exactly.

#include <cstdint>

namespace Brakk::Engine {

class Time {
  public:
    // Seconds of this frame, scaled by the time scale.
    float Delta() const { return mDelta; }
    // Seconds of this frame, whatever the time scale.
    float UnscaledDelta() const { return mUnscaledDelta; }
    // Scaled seconds since the engine started. Inside a catching-up timed call: that call's scheduled time.
    float Now() const { return static_cast<float>(mOverrideNow >= 0 ? mOverrideNow : mNow); }
    double NowPrecise() const { return mOverrideNow >= 0 ? mOverrideNow : mNow; }
    // Unscaled seconds since the engine started.
    float RealNow() const { return static_cast<float>(mRealNow); }
    double RealNowPrecise() const { return mRealNow; }

    float Scale() const { return mScale; }
    void SetScale(float scale) { mScale = scale < 0 ? 0 : scale; }

    std::uint64_t FrameCount() const { return mFrameCount; }

    // Length of one physics step in scaled seconds.
    float FixedStep() const { return mFixedStep; }
    void SetFixedStep(float seconds) { mFixedStep = seconds > 0 ? seconds : mFixedStep; }
    // The longest frame the clock accepts; a longer stall is cut to this.
    float MaxDelta() const { return mMaxDelta; }
    void SetMaxDelta(float seconds) { mMaxDelta = seconds; }

    int TargetFrameRate() const { return mTargetFrameRate; }
    void SetTargetFrameRate(int fps) { mTargetFrameRate = fps; }

    // Display refreshes a presented frame waits for, 0 (none) to kMaxVSyncCount; a window's renderer
    // follows it at the next present. The drawing library waits for one refresh or for none, so every
    // count above 0 waits for the next refresh, and the target frame rate paces the rest.
    static constexpr int kMaxVSyncCount = 4;
    // Off: frames wait neither for the display's refresh nor for the target frame rate, whatever the
    // count (frames that show only a wait, so that what they wait for comes sooner). On at first.
    bool Paced() const { return mPaced; }
    void SetPaced(bool paced) { mPaced = paced; }
    int VSyncCount() const { return mVSyncCount; }
    void SetVSyncCount(int count) {
        mVSyncCount = count < 0 ? 0 : count > kMaxVSyncCount ? kMaxVSyncCount : count;
    }

    // Starts a frame that lasted `unscaledSeconds` of real time.
    void BeginFrame(double unscaledSeconds);

    // Used by the scheduler so that a repeating call that catches up reads its scheduled time.
    void SetOverrideNow(double scaledSeconds) { mOverrideNow = scaledSeconds; }
    void ClearOverrideNow() { mOverrideNow = -1; }

  private:
    double mNow = 0;
    double mRealNow = 0;
    double mOverrideNow = -1;
    float mDelta = 0;
    float mUnscaledDelta = 0;
    float mScale = 1;
    float mFixedStep = 0.02f;
    float mMaxDelta = 1.0f / 3.0f;
    int mTargetFrameRate = 60;
    int mVSyncCount = 1;
    bool mPaced = true;
    std::uint64_t mFrameCount = 0;
};

}  // namespace Brakk::Engine
