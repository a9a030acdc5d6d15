/*
 * Converts between a clip's seconds and frame numbers, and keeps its events sorted by time so that
 * playback can stop scanning at the first later one.
 */
#include "engine/anim/Clip.h"

#include <algorithm>
#include <cmath>

namespace Brakk::Engine {

Clip::Clip(std::string name, float lengthSeconds, float frameRate, WrapMode wrap)
    : mName(std::move(name)),
      mLength(std::max(0.0f, lengthSeconds)),
      mFrameRate(frameRate > 0 ? frameRate : DefaultFrameRate),
      mWrap(wrap) {}

void Clip::AddEvent(ClipEvent event) {
    auto at = std::upper_bound(mEvents.begin(), mEvents.end(), event.time,
                               [](float time, const ClipEvent& e) { return time < e.time; });
    mEvents.insert(at, std::move(event));
}

int Clip::FrameCount() const {
    // A small tolerance so that 0.5 s at 24 frames a second is 12 frames, not 13.
    int spans = static_cast<int>(std::ceil(mLength * mFrameRate - 1e-3f));
    // Even a zero-length clip gets one span, which keeps the upper bound of FrameAt's clamp from
    // going below 0.
    spans = std::max(spans, 1);
    return mWrap == WrapMode::Loop ? spans : spans + 1;
}

int Clip::FrameAt(float seconds) const {
    // The nudge absorbs float rounding: a frame 7 start that multiplies back to 6.9999 still gives
    // 7.
    int frame = static_cast<int>(std::floor(seconds * mFrameRate + 1e-3f));
    return std::clamp(frame, 0, FrameCount() - 1);
}

float Clip::FrameTime(int frame) const {
    // A 0.51 s once-clip at 24 frames a second has 14 frames; frame 13 would start at 0.542 s, so
    // it is capped to 0.51.
    return std::min(static_cast<float>(frame) / mFrameRate, mLength);
}

}  // namespace Brakk::Engine
