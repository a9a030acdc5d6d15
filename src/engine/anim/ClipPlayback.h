#pragma once
// Clip states and their playback, without a scene: ClipPlayer wraps this for a node, and tests drive it
// directly. A playback holds one state per clip it was asked about; Play() starts one clip and stops the
// others. Time advances only through Advance(), so playback is as deterministic as the clock feeding it.
//
// Events: each advance fires the events whose time lies in [time before, time after), in clip order;
// an advance that reaches the end of the clip also fires the events at the very end. A loop fires its
// events again on every pass. A once-clip that reaches its end stops on its last frame (time = length,
// not playing) and then calls its end callback, once. To go on from there the callback (or anyone later)
// sets a time and the playing flag again.
//
// Re-entrancy: an event receiver or end callback may play, stop, or set the time of any state; the
// state it touched delivers nothing more in that advance.

#include "engine/anim/Clip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Brakk::Engine {

class ClipState {
  public:
    using EndCallback = std::function<void()>;

    explicit ClipState(std::shared_ptr<const Clip> clip);

    const Clip& GetClip() const { return *mClip; }
    const std::shared_ptr<const Clip>& ClipPtr() const { return mClip; }

    // Seconds from the start of the clip, 0 to its length (a loop wraps back to 0).
    float Time() const { return mTime; }
    void SetTime(float seconds);
    float NormalizedTime() const { return mClip->Length() > 0 ? mTime / mClip->Length() : 1.0f; }
    int Frame() const { return mClip->FrameAt(mTime); }

    // Multiplies the elapsed time; 1 is normal speed. Never negative.
    float Speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed < 0 ? 0 : speed; }

    bool Playing() const { return mPlaying; }
    void SetPlaying(bool playing);

    // The clip's blend weight, handed to event receivers: 1 for the clip last played, 0 for the others.
    float Weight() const { return mWeight; }
    void SetWeight(float weight) { mWeight = weight; }

    // Whether the state runs on real time (on through a time scale of 0) instead of scaled time.
    bool Unscaled() const { return mUnscaled; }
    void SetUnscaled(bool unscaled) { mUnscaled = unscaled; }

    // Called each time a once-clip reaches its end (once per play); a loop never ends.
    void SetEndCallback(EndCallback callback) { mOnEnd = std::move(callback); }
    void ClearEndCallback() { mOnEnd = nullptr; }
    bool HasEndCallback() const { return static_cast<bool>(mOnEnd); }

  private:
    friend class ClipPlayback;

    std::shared_ptr<const Clip> mClip;
    float mTime = 0;
    float mSpeed = 1;
    float mWeight = 0;
    bool mPlaying = false;
    bool mUnscaled = false;
    EndCallback mOnEnd;
    // Bumped by every change made from outside an advance, so that an advance notices it.
    std::uint64_t mVersion = 0;
};

class ClipPlayback {
  public:
    // Receives each event as it fires, with the state that fired it (its weight, clip and time).
    using EventSink = std::function<void(ClipState& state, const ClipEvent& event)>;

    ClipPlayback() = default;
    ClipPlayback(const ClipPlayback&) = delete;
    ClipPlayback& operator=(const ClipPlayback&) = delete;

    // Starts `clip` from time 0 at weight 1, without end callback, and stops every other state (weight 0).
    // Returns its state, which lives as long as this playback; nullptr for no clip.
    ClipState* Play(const std::shared_ptr<const Clip>& clip);
    // Stops every state where it stands; times are kept.
    void Stop();
    // Whether any state is playing.
    bool IsPlaying() const;
    // The state of a clip, or nullptr when this playback has never been asked about it.
    ClipState* GetState(const Clip* clip) const;
    // The state of a clip, made when missing, without playing it.
    ClipState* PrepareState(const std::shared_ptr<const Clip>& clip);
    // The state last started by Play(): the one whose frame is shown. nullptr before any.
    ClipState* Current() const { return mCurrent; }
    std::size_t StateCount() const { return mStates.size(); }

    // Moves every playing state on by `scaledSeconds` (or `realSeconds` for unscaled states), firing
    // events into `sink` and calling end callbacks.
    void Advance(float scaledSeconds, float realSeconds, const EventSink& sink);

  private:
    void AdvanceState(ClipState& state, float seconds, const EventSink& sink);

    std::vector<std::unique_ptr<ClipState>> mStates;
    ClipState* mCurrent = nullptr;
};

}  // namespace Brakk::Engine
