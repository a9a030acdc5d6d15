/*
 * Cuts a frame's length to between zero and the maximum, then advances the scaled and real clocks
 * by it.
 */
#include "engine/base/Time.h"

#include <algorithm>

namespace Brakk::Engine {

void Time::BeginFrame(double unscaledSeconds) {
    double dt = std::clamp(unscaledSeconds, 0.0, static_cast<double>(mMaxDelta));
    mUnscaledDelta = static_cast<float>(dt);
    mDelta = static_cast<float>(dt * mScale);
    mRealNow += dt;
    mNow += dt * mScale;
    ++mFrameCount;
}

}  // namespace Brakk::Engine
