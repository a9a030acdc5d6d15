#include "engine/anim/ClipPlayback.h"

#include <algorithm>

namespace Brakk::Engine {

namespace {
// A loop whose passes are shorter than a frame could otherwise spin for a long stalled frame.
constexpr int MaxPassesPerAdvance = 64;
}  // namespace

ClipState::ClipState(std::shared_ptr<const Clip> clip) : mClip(std::move(clip)) {}

void ClipState::SetTime(float seconds) {
    mTime = std::clamp(seconds, 0.0f, mClip->Length());
    ++mVersion;
}

void ClipState::SetPlaying(bool playing) {
    mPlaying = playing;
    ++mVersion;
}

ClipState* ClipPlayback::Play(const std::shared_ptr<const Clip>& clip) {
    ClipState* state = PrepareState(clip);
    if (!state) return nullptr;
    for (auto& other : mStates) {
        if (other.get() == state || !other->mPlaying) continue;
        other->mPlaying = false;
        other->mWeight = 0;
        ++other->mVersion;
    }
    state->mTime = 0;
    state->mPlaying = true;
    state->mWeight = 1;
    state->mOnEnd = nullptr;
    ++state->mVersion;
    mCurrent = state;
    return state;
}

void ClipPlayback::Stop() {
    for (auto& state : mStates) {
        if (!state->mPlaying) continue;
        state->mPlaying = false;
        ++state->mVersion;
    }
}

bool ClipPlayback::IsPlaying() const {
    return std::any_of(mStates.begin(), mStates.end(), [](const auto& s) { return s->mPlaying; });
}

ClipState* ClipPlayback::GetState(const Clip* clip) const {
    if (!clip) return nullptr;
    for (auto& state : mStates) {
        if (state->mClip.get() == clip) return state.get();
    }
    return nullptr;
}

ClipState* ClipPlayback::PrepareState(const std::shared_ptr<const Clip>& clip) {
    if (!clip) return nullptr;
    if (ClipState* existing = GetState(clip.get())) return existing;
    mStates.push_back(std::make_unique<ClipState>(clip));
    return mStates.back().get();
}

void ClipPlayback::Advance(float scaledSeconds, float realSeconds, const EventSink& sink) {
    // Receivers may add states (PrepareState) while we run: walk by index over those present now.
    std::size_t count = mStates.size();
    for (std::size_t i = 0; i < count && i < mStates.size(); ++i) {
        ClipState& state = *mStates[i];
        if (!state.mPlaying) continue;
        float seconds = (state.mUnscaled ? realSeconds : scaledSeconds) * state.mSpeed;
        if (seconds > 0) AdvanceState(state, seconds, sink);
    }
}

void ClipPlayback::AdvanceState(ClipState& state, float seconds, const EventSink& sink) {
    // Keep the clip alive even if a receiver drops every other reference to it.
    std::shared_ptr<const Clip> clip = state.mClip;
    const float length = clip->Length();
    const bool loops = clip->Loops() && length > 0;
    const std::uint64_t version = state.mVersion;
    auto touched = [&] { return state.mVersion != version; };

    // Fires the events in [from, to), or [from, to] when `toEnd`; false when a receiver touched the state.
    auto fire = [&](float from, float to, bool toEnd) {
        for (const ClipEvent& event : clip->Events()) {
            if (event.time < from) continue;
            if (toEnd ? event.time > to : event.time >= to) break;
            if (sink) sink(state, event);
            if (touched()) return false;
        }
        return true;
    };

    float from = state.mTime;
    float remaining = seconds;
    for (int pass = 0; pass < MaxPassesPerAdvance; ++pass) {
        float to = from + remaining;
        if (to < length) {
            if (!fire(from, to, false)) return;
            state.mTime = to;
            return;
        }
        if (!fire(from, length, true)) return;
        if (!loops) {
            state.mTime = length;
            state.mPlaying = false;
            ++state.mVersion;
            // A copy: the callback may replace or clear itself while it runs. It stays attached, so a state
            // that is set going again calls it again at its next end.
            if (ClipState::EndCallback onEnd = state.mOnEnd) onEnd();
            return;
        }
        remaining = to - length;
        from = 0;
        state.mTime = 0;
    }
}

}  // namespace Brakk::Engine
