#pragma once
// An animation clip: a length in seconds, a frame rate, a wrap mode, timed events and, for puppets, the
// animation whose pose each frame shows. Clips are shared and never change once built; everything that
// changes while one plays lives in its ClipState.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

class PuppetAnimation;

enum class WrapMode { Once, Loop };

// An event at a time of a clip, delivered by function name to the receivers on the playing node.
struct ClipEvent {
    float time = 0;  // seconds from the start of the clip
    std::string functionName;
    std::string stringParameter;
};

class Clip {
  public:
    // Sprite animations are made at this rate.
    static constexpr float DefaultFrameRate = 24;

    Clip(std::string name, float lengthSeconds, float frameRate = DefaultFrameRate,
         WrapMode wrap = WrapMode::Once);

    const std::string& Name() const { return mName; }
    float Length() const { return mLength; }
    float FrameRate() const { return mFrameRate; }
    WrapMode Wrap() const { return mWrap; }
    bool Loops() const { return mWrap == WrapMode::Loop; }

    // Events ordered by time; events at the same time keep the order they were added in.
    std::span<const ClipEvent> Events() const { return mEvents; }
    void AddEvent(ClipEvent event);

    // Frames shown: a once-clip shows one more frame than a loop, its last pose at the very end.
    int FrameCount() const;
    // The frame shown at `seconds` from the start (clamped to the clip).
    int FrameAt(float seconds) const;
    // The time of the start of a frame, in seconds.
    float FrameTime(int frame) const;

    // The puppet animation that the frames show; none for a clip that only carries time and events.
    const std::shared_ptr<const PuppetAnimation>& Puppet() const { return mPuppet; }
    void SetPuppet(std::shared_ptr<const PuppetAnimation> puppet) { mPuppet = std::move(puppet); }

  private:
    std::string mName;
    float mLength;
    float mFrameRate;
    WrapMode mWrap;
    std::vector<ClipEvent> mEvents;
    std::shared_ptr<const PuppetAnimation> mPuppet;
};

}  // namespace Brakk::Engine
