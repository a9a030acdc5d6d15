/*
 * Runs clip playback by hand, without an engine or nodes, and checks which events fire, in what
 * order, and where each state's time comes to rest. MakeClip builds clips whose marks carry their
 * own time as text, Advance feeds the playback equal steps, and the Recorder's sink notes what it
 * is handed, so a test compares plain lists of strings. The playback takes two step lengths per
 * advance, scaled time first and unscaled time second; only the time scale test makes them differ.
 */
#include "engine/anim/ClipPlayback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brakk::Engine;

namespace {

// An event's parameter is std::to_string of its time, so 0.5 becomes "0.500000"; the expected
// lists below depend on that six-digit form. The times may come unsorted or repeated.
std::shared_ptr<Clip> MakeClip(std::string name, float length, WrapMode wrap, std::vector<float> eventTimes) {
    auto clip = std::make_shared<Clip>(std::move(name), length, 24.0f, wrap);
    for (float t : eventTimes) clip->AddEvent({t, "OnMark", std::to_string(t)});
    return clip;
}

// Copies taken at the moment of the event, because a state's weight drops to 0 once another clip
// takes over.
struct Fired {
    std::string clip;
    std::string parameter;
    float weight;
};

struct Recorder {
    std::vector<Fired> fired;
    // The sink keeps a pointer to this recorder, which must therefore outlive it and not move.
    ClipPlayback::EventSink Sink() {
        return [this](ClipState& state, const ClipEvent& e) {
            fired.push_back({state.GetClip().Name(), e.stringParameter, state.Weight()});
        };
    }
    std::vector<std::string> Parameters() const {
        std::vector<std::string> out;
        for (auto& f : fired) out.push_back(f.parameter);
        return out;
    }
};

// Float steps can add up to just under the wanted length; without the 1e-6 slack that would cost
// one step too many. 1.3 s in steps of 0.1 makes 13 advances.
void Advance(ClipPlayback& playback, Recorder& recorder, float seconds, float step = 1.0f / 60.0f) {
    for (float t = 0; t < seconds - 1e-6f; t += step) playback.Advance(step, step, recorder.Sink());
}

}  // namespace

TEST(Clip, FramesAtTwentyFourPerSecond) {
    Clip once("once", 0.5f);
    Clip loop("loop", 0.5f, 24, WrapMode::Loop);
    EXPECT_EQ(once.FrameCount(), 13);  // the end pose is a frame of its own
    EXPECT_EQ(loop.FrameCount(), 12);  // the end of a loop is its start
    struct Case {
        float time;
        int onceFrame;
        int loopFrame;
    };
    // 0.5 / 12 s is exactly one frame at 24 per second, and 0.26 s is frame 6.24, cut down to 6.
    // At or past the end FrameAt holds the last frame, for a loop too: it does not wrap the time.
    for (Case c :
         {Case{0, 0, 0}, Case{0.5f / 12, 1, 1}, Case{0.26f, 6, 6}, Case{0.5f, 12, 11}, Case{9, 12, 11}}) {
        EXPECT_EQ(once.FrameAt(c.time), c.onceFrame) << c.time;
        EXPECT_EQ(loop.FrameAt(c.time), c.loopFrame) << c.time;
    }
}

TEST(ClipPlayback, OnceClipFiresEachEventOnceThenStopsAndCallsBack) {
    ClipPlayback playback;
    Recorder recorder;
    // Marks out of order, a pair at the same time and one on each edge of the clip: they must come
    // out sorted, with both of the pair and both edges kept.
    auto clip = MakeClip("hop", 1.0f, WrapMode::Once, {1.0f, 0.0f, 0.5f, 0.5f});
    int ends = 0;
    ClipState* state = playback.Play(clip);
    state->SetEndCallback([&] { ++ends; });
    ASSERT_TRUE(playback.IsPlaying());

    // Twice the clip's length, so the second half shows that nothing fires or ends again.
    Advance(playback, recorder, 2.0f);

    EXPECT_EQ(recorder.Parameters(),
              (std::vector<std::string>{"0.000000", "0.500000", "0.500000", "1.000000"}));
    EXPECT_EQ(recorder.fired[0].weight, 1.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(state->Playing());
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_FLOAT_EQ(state->Time(), 1.0f);
    EXPECT_EQ(state->Frame(), 24);  // shows its last pose
}

TEST(ClipPlayback, LoopFiresEveryPassAlsoWithinOneLongAdvance) {
    auto clip = MakeClip("cycle", 0.5f, WrapMode::Loop, {0.0f, 0.25f});
    {
        ClipPlayback playback;
        Recorder recorder;
        playback.Play(clip)->SetEndCallback([] { FAIL() << "a loop never ends"; });
        Advance(playback, recorder, 1.3f, 0.1f);
        // passes start at 0, 0.5 and 1.0; the mark at 0.25 is passed at 0.25, 0.75 and 1.25
        EXPECT_EQ(recorder.fired.size(), 6u);
        // The time counts within the current pass: 1.3 less two passes of 0.5.
        EXPECT_NEAR(playback.GetState(clip.get())->Time(), 0.3f, 1e-4f);
    }
    {
        ClipPlayback playback;
        Recorder recorder;
        playback.Play(clip);
        // One step runs from 0 over the wrap at 0.5 to 0.3 in the second pass, so the mark at 0
        // fires again on the wrap.
        playback.Advance(0.8f, 0.8f, recorder.Sink());
        EXPECT_EQ(recorder.Parameters(),
                  (std::vector<std::string>{"0.000000", "0.250000", "0.000000", "0.250000"}));
        EXPECT_TRUE(playback.IsPlaying());
    }
}

TEST(ClipPlayback, PlayStartsOneClipAndStopsTheOthers) {
    ClipPlayback playback;
    Recorder recorder;
    auto walk = MakeClip("walk", 1.0f, WrapMode::Loop, {});
    auto wave = MakeClip("wave", 1.0f, WrapMode::Once, {});
    EXPECT_EQ(playback.GetState(walk.get()), nullptr);

    // Preparing makes the state without starting it or making it current; Play then takes up this
    // same state.
    ClipState* prepared = playback.PrepareState(wave);
    EXPECT_FALSE(prepared->Playing());
    EXPECT_EQ(playback.Current(), nullptr);

    ClipState* walking = playback.Play(walk);
    Advance(playback, recorder, 0.25f);
    // Does nothing when called; it gives the replay below a callback to drop.
    walking->SetEndCallback([] {});
    ClipState* waving = playback.Play(wave);
    EXPECT_EQ(waving, prepared);
    EXPECT_FALSE(walking->Playing());
    EXPECT_EQ(walking->Weight(), 0.0f);
    EXPECT_NEAR(walking->Time(), 0.25f, 1e-4f);  // stopped where it stood
    EXPECT_EQ(playback.Current(), waving);

    // Playing again restarts from 0 and forgets the old end callback.
    Advance(playback, recorder, 0.5f);
    ClipState* again = playback.Play(walk);
    EXPECT_EQ(again, walking);
    EXPECT_EQ(again->Time(), 0.0f);
    EXPECT_FALSE(again->HasEndCallback());
    // One state for each clip, however often it is prepared or played.
    EXPECT_EQ(playback.StateCount(), 2u);

    playback.Stop();
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_EQ(playback.Play(nullptr), nullptr);
}

TEST(ClipPlayback, ScaledStatesStandStillAtTimeScaleZeroUnscaledOnesRun) {
    ClipPlayback playback;
    Recorder recorder;
    auto clip = MakeClip("idle", 1.0f, WrapMode::Loop, {0.5f});
    ClipState* state = playback.Play(clip);
    for (int i = 0; i < 60; ++i) playback.Advance(0, 1.0f / 60, recorder.Sink());
    EXPECT_EQ(state->Time(), 0.0f);
    EXPECT_TRUE(recorder.fired.empty());

    // The state still stands at 0, so one second of unscaled time passes the mark at 0.5 once.
    state->SetUnscaled(true);
    for (int i = 0; i < 60; ++i) playback.Advance(0, 1.0f / 60, recorder.Sink());
    EXPECT_EQ(recorder.fired.size(), 1u);

    state->SetSpeed(-2);  // never runs backwards
    EXPECT_EQ(state->Speed(), 0.0f);
}

TEST(ClipPlayback, ReceiverThatPlaysAnotherClipCutsTheRestOfTheAdvance) {
    ClipPlayback playback;
    auto first = MakeClip("first", 1.0f, WrapMode::Once, {0.1f, 0.2f});
    auto second = MakeClip("second", 1.0f, WrapMode::Once, {0.0f});
    std::vector<std::string> seen;
    bool ended = false;
    // Calls Play from inside the playback's own Advance. Only events of the first clip do so, or
    // the second would keep restarting itself.
    auto sink = [&](ClipState& state, const ClipEvent& e) {
        seen.push_back(state.GetClip().Name() + "@" + e.stringParameter);
        if (state.GetClip().Name() == "first") playback.Play(second);
    };
    playback.Play(first)->SetEndCallback([&] { ended = true; });
    playback.Advance(2.0f, 2.0f, sink);  // would cross both marks and the end
    EXPECT_EQ(seen, (std::vector<std::string>{"first@0.100000"}));
    EXPECT_FALSE(ended);
    // The second clip got none of the 2 s step it was started in; its mark at 0 waits for this
    // advance.
    playback.Advance(0.01f, 0.01f, sink);
    EXPECT_EQ(seen.back(), "second@0.000000");
}

TEST(ClipPlayback, EndCallbackCanLoopPartOfAClip) {
    // Repeats a once-clip from a loop-start time a number of times, as a custom loop does.
    ClipPlayback playback;
    Recorder recorder;
    auto clip = MakeClip("look", 1.0f, WrapMode::Once, {0.0f, 0.5f});
    ClipState* state = playback.Play(clip);
    int passesLeft = 2;
    int finished = 0;
    state->SetEndCallback([&] {
        // The first end leaves 1 pass, so the clip goes back to 0.375 and crosses 0.5 again, but
        // not the mark at 0; the second end leaves 0 and finishes. The state has already stopped
        // when the callback runs, so setting the time alone would not resume it. The callback
        // stays set across ends.
        if (--passesLeft >= 1) {
            state->SetTime(0.375f);
            state->SetPlaying(true);
        } else {
            ++finished;
        }
    });
    Advance(playback, recorder, 3.0f);
    EXPECT_EQ(recorder.Parameters(), (std::vector<std::string>{"0.000000", "0.500000", "0.500000"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(state->Playing());
}
