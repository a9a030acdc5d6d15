/*
 * Drives the easing curves and the tweener frame by frame with hand-made time steps and compares
 * the written values with ones worked out on paper. The plain tests own a clock and a tweener side
 * by side, while the last test lets a whole engine run them and moves real nodes. A tween writes
 * through a setter lambda into a local variable, so a test reads its progress there after a number
 * of frames. Frame counts stand for time: 60 frames are one second, so 30 frames put a one-second
 * linear tween at its middle.
 */
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Registry.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweener.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Brakk::Engine;

namespace {

constexpr double Step = 1.0 / 60;

// The tweener is built from a reference to the time, so the time has to be declared first.
struct Clock {
    Time time;
    Tweener tweener{time};
    // One frame: the clock advances, then the tweens.
    void Frame(double seconds = Step) {
        time.BeginFrame(seconds);
        tweener.Update();
    }
    void Frames(int count, double seconds = Step) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
};

// Being a Lifetime lets tweens be bound to it and end with it; the fade reads and writes it
// through Alpha and SetAlpha.
struct Fader : Lifetime {
    float alpha = 1;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

}  // namespace

TEST(Easing, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
    // Walks the enum by number from 0, so it relies on InOutBounce being the last value; a curve
    // added after it would go untested.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        auto ease = static_cast<Ease>(e);
        EXPECT_EQ(EaseValue(ease, 0), 0) << EaseName(ease);
        EXPECT_EQ(EaseValue(ease, 1), 1) << EaseName(ease);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    struct Case {
        Ease ease;
        float t, value;
    };
    // Values follow from the formulas: InQuad gives 0.5 * 0.5 = 0.25, OutQuad mirrors it to 1 -
    // 0.25 = 0.75, and InCubic gives 0.125. OutBounce first touches 1 at t = 1 / 2.75, since
    // 7.5625 * t * t is 1 there.
    for (auto c :
         {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuad, 0.5f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f},
          Case{Ease::InCubic, 0.5f, 0.125f}, Case{Ease::InOutCubic, 0.5f, 0.5f},
          Case{Ease::InOutSine, 0.5f, 0.5f}, Case{Ease::OutBounce, 1 / 2.75f, 1.0f}}) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5) << EaseName(c.ease);
    }
    // Back curves overshoot on their eased side; input outside 0..1 is clamped.
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1);
    EXPECT_EQ(EaseValue(Ease::OutQuad, 2), 1);
    // The lookup ignores case, which is what lets content write names such as inOutBack.
    EXPECT_EQ(EaseFromName("outquad"), Ease::OutQuad);
    EXPECT_FALSE(EaseFromName("Wobbly").has_value());
}

TEST(Easing, ContentNamesCurvesInLowerCamelCase) {
    // Counts the reported errors; a curve is a plain scalar, so the node and asset hooks have
    // nothing to do.
    struct Context : ReadContext {
        int errors = 0;
        void Error(const Value&, std::string_view) override { ++errors; }
        void ResolveNode(const Value&, std::function<void(Node*)>) override {}
        std::shared_ptr<Asset> LoadAsset(const Value&, std::type_index) override { return nullptr; }
    } context;
    Ease ease = Ease::Linear;
    EXPECT_TRUE(FieldCodec<Ease>::Read(ease, Value::Scalar("inOutBack"), context));
    EXPECT_EQ(ease, Ease::InOutBack);
    EXPECT_FALSE(FieldCodec<Ease>::Read(ease, Value::Scalar("wobbly"), context));
    // The count covers both reads, so the good name reported nothing and the unknown one reported
    // exactly once.
    EXPECT_EQ(context.errors, 1);
}

TEST(Tweener, RunsFromTheCurrentValueToTheEndInItsDurationAndCompletesOnce) {
    Clock c;
    float value = 10;
    int completed = 0, updates = 0;
    // Made before any frame has begun, the tween already advances in the first one: 30 of its 60
    // frames take it from 10 to 15.
    c.tweener.To([&] { return value; }, [&](float v) { value = v; }, 20, 1)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completed; });
    c.Frames(30);
    EXPECT_NEAR(value, 15, 1e-4);
    c.Frames(29);
    EXPECT_LT(value, 20);
    EXPECT_EQ(completed, 0);
    // The sixtieth step has to finish the tween although sums of 1/60 are not exact; the end value
    // is then written exactly, and the tween leaves the count in the same update.
    c.Frame();
    EXPECT_EQ(value, 20);
    EXPECT_EQ(completed, 1);
    // The finishing frame counts as an update too, hence 60 and not 59.
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(c.tweener.Count(), 0u);
    c.Frames(5);
    EXPECT_EQ(completed, 1);
}

TEST(Tweener, TweenMadeDuringAFrameStartsInTheNextFrame) {
    Clock c;
    c.time.BeginFrame(Step);  // a frame is running: its hooks make a tween
    float value = 0;
    c.tweener.FromTo([&](float v) { value = v; }, 0, 1, 2 * Step);
    // This update belongs to the frame in which the tween was made, so it must not advance it; the
    // next two frames then cover its two steps, through 0.5 to 1.
    c.tweener.Update();
    EXPECT_EQ(value, 0);
    EXPECT_EQ(c.tweener.Count(), 1u);
    c.Frame();
    EXPECT_NEAR(value, 0.5f, 1e-5);
    c.Frame();
    EXPECT_EQ(value, 1);
}

TEST(Tweener, DelayWaitsAndReadsTheStartWhenItIsOver) {
    Clock c;
    float value = 0;
    c.tweener.To([&] { return value; }, [&](float v) { value = v; }, 100, 1).SetDelay(0.5f);
    c.Frames(15);  // a quarter second: waiting
    value = 50;    // someone else moves it during the delay
    c.Frames(15);
    EXPECT_EQ(value, 50);
    // The start read after the delay is 50, so the middle on the way to 100 is 75. A start read at
    // creation would have been 0 and given 50 here.
    c.Frames(30);  // half way through
    EXPECT_NEAR(value, 75, 1e-3);
}

TEST(Tweener, LoopsRestartOrYoyoAndCarryTheRemainder) {
    struct Case {
        LoopMode mode;
        int cycles;
        std::vector<float> values;  // after each quarter-second frame of a one-second tween 0 -> 1
        float final;
    };
    for (const auto& test : {
             // A frame that lands on the end of a cycle already shows the start of the next:
             // Restart reads 0 after one second, not 1. Only the last cycle rests at its end,
             // which for Yoyo is 0 after two cycles and 1 after three.
             Case{LoopMode::Restart, 2, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f}, 1},
             Case{LoopMode::Yoyo, 2, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f}, 0},
             Case{
                 LoopMode::Yoyo, 3, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f}, 1},
         }) {
        Clock c;
        float value = -1;
        bool done = false;
        c.tweener.FromTo([&](float v) { value = v; }, 0, 1, 1)
            .SetLoops(test.cycles, test.mode)
            .OnComplete([&] { done = true; });
        for (float expected : test.values) {
            c.Frame(0.25);
            EXPECT_NEAR(value, expected, 1e-5) << static_cast<int>(test.mode) << " x" << test.cycles;
        }
        EXPECT_FALSE(done);
        c.Frame(0.25);
        EXPECT_TRUE(done);
        EXPECT_EQ(value, test.final);
    }
    // Forever: it never completes, however long it runs.
    Clock c;
    float value = 0;
    auto tween = c.tweener.FromTo([&](float v) { value = v; }, 0, 1, 1).SetLoops(-1, LoopMode::Yoyo);
    // Steps of 0.3 do not divide the one-second cycle, so the time left over at each turn must
    // carry into the next cycle or the position would drift.
    c.Frames(1000, 0.3);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(value, 0.0f, 1e-3);  // 300 s: an even number of cycles, back at the start
}

TEST(Tweener, UnscaledTweensGoOnWhileTheGameStandsStill) {
    Clock c;
    c.time.SetScale(0);
    float game = 0, menu = 0;
    c.tweener.FromTo([&](float v) { game = v; }, 0, 1, 1);
    c.tweener.FromTo([&](float v) { menu = v; }, 0, 1, 1).SetUnscaledTime();
    c.Frames(30);
    EXPECT_EQ(game, 0);
    EXPECT_NEAR(menu, 0.5f, 1e-4);
    c.time.SetScale(2);
    // Fifteen frames are a quarter second: at double scale the game tween gains 0.5, the unscaled
    // one just 0.25 on top of its 0.5.
    c.Frames(15);
    EXPECT_NEAR(game, 0.5f, 1e-4);
    EXPECT_NEAR(menu, 0.75f, 1e-4);
}

TEST(Tweener, KillCompletePauseAndPlayById) {
    Clock c;
    float a = 0, b = 0, d = 0;
    int aDone = 0, bDone = 0;
    c.tweener.FromTo([&](float v) { a = v; }, 0, 1, 1).SetId("FadeIn1A2F").OnComplete([&] { ++aDone; });
    c.tweener.FromTo([&](float v) { b = v; }, 0, 1, 1).SetId(6703).OnComplete([&] { ++bDone; });
    // Shares its id with the tween above, and its five-second delay keeps it waiting when both are
    // completed by that id.
    c.tweener.FromTo([&](float v) { d = v; }, 0, 1, 1).SetId(6703).SetDelay(5);
    c.Frames(6);
    EXPECT_TRUE(c.tweener.IsTweening("FadeIn1A2F"));
    EXPECT_TRUE(c.tweener.IsTweening(6703));
    // A number and a text with the same digits are different ids, and an empty id finds nothing.
    EXPECT_FALSE(c.tweener.IsTweening("6703"));
    EXPECT_FALSE(c.tweener.IsTweening(TweenId{}));

    c.tweener.Pause("FadeIn1A2F");
    c.Frames(6);
    EXPECT_NEAR(a, 0.1f, 1e-4);
    EXPECT_TRUE(c.tweener.IsTweening("FadeIn1A2F"));  // paused still counts
    c.tweener.Play("FadeIn1A2F");
    // Time spent paused is not caught up: 6 frames before the pause and 6 after it make 0.2, not
    // 0.3.
    c.Frames(6);
    EXPECT_NEAR(a, 0.2f, 1e-4);

    // Completing jumps to the end (also a tween still in its delay) and calls the completion once.
    EXPECT_EQ(c.tweener.Complete(6703), 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(bDone, 1);
    EXPECT_FALSE(c.tweener.IsTweening(6703));
    EXPECT_EQ(c.tweener.Complete(6703), 0);

    // Killing leaves the value where it is and calls nothing.
    EXPECT_EQ(c.tweener.Kill("FadeIn1A2F"), 1);
    c.Frames(60);
    EXPECT_NEAR(a, 0.2f, 1e-4);
    EXPECT_EQ(aDone, 0);
}

TEST(Tweener, CallbacksMayStartAndKillTweens) {
    Clock c;
    float value = 0, other = 0;
    int fadeIns = 0;
    // A completion that starts a new tween under its own id (a panel fading in again).
    std::function<void()> again = [&] {
        if (++fadeIns < 3) {
            // The finished tween must be out of the id lookup before its completion runs, or a
            // panel could not tell that its fade is over.
            EXPECT_FALSE(c.tweener.IsTweening("fade"));
            c.tweener.FromTo([&](float v) { value = v; }, 0, 1, 0.5f).SetId("fade").OnComplete(again);
        }
    };
    c.tweener.FromTo([&](float v) { value = v; }, 0, 1, 0.5f).SetId("fade").OnComplete(again);
    auto victim = c.tweener.FromTo([&](float v) { other = v; }, 0, 1, 10);
    // Kills another tween from inside the update, a quarter second in, when the ten-second victim
    // has reached about 0.025. Left alive, it would outlast the 200 frames and keep the final
    // count above zero.
    c.tweener.FromTo([](float) {}, 0, 1, 0.25f).OnComplete([&] { victim.Kill(); });
    c.Frames(200);
    EXPECT_EQ(fadeIns, 3);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_LT(other, 0.1f);
    EXPECT_EQ(c.tweener.Count(), 0u);
}

TEST(Tweener, TweenEndsWithItsTarget) {
    Clock c;
    auto fader = std::make_unique<Fader>();
    Fader* raw = fader.get();
    int completed = 0;
    c.tweener.FadeTo(*raw, 0, 1).OnComplete([&] { ++completed; });
    // FadeTo binds itself to the object it fades; a tween with a free setter needs SetTarget for
    // the same protection.
    auto other = c.tweener.FromTo([](float) {}, 0, 1, 1).SetTarget(*raw);
    c.Frames(30);
    EXPECT_NEAR(raw->alpha, 0.5f, 1e-4);
    EXPECT_TRUE(c.tweener.IsTweening(*raw));
    fader.reset();  // the writer would now touch freed memory: the tween must not run again
    // The handle reports the end at once, without waiting for another update.
    EXPECT_FALSE(other.IsActive());
    c.Frames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(c.tweener.Count(), 0u);

    Fader kept;
    c.tweener.FadeTo(kept, 0, 1);
    // With true as second argument, killing first jumps to the end value; the tween counts as one
    // killed.
    EXPECT_EQ(c.tweener.Kill(kept, true), 1);
    EXPECT_EQ(kept.alpha, 0);
    c.tweener.FadeTo(kept, 1, 1);
    // Ending the lifetime by hand ends the tweens as well, though the object itself still exists.
    kept.EndLifetime();
    EXPECT_FALSE(c.tweener.IsTweening(kept));
}

TEST(Tweener, AFailingSetterEndsOnlyItsOwnTween) {
    Log log;
    // Installed so that the tweener's error is counted here, and uninstalled at the end because
    // this log is a local.
    log.Install();
    log.SetEcho(false);
    Clock c;
    float good = 0;
    int calls = 0;
    c.tweener.FromTo(
        [&](float) {
            if (++calls == 3) throw std::runtime_error("broken widget");
        },
        0, 1, 1);
    c.tweener.FromTo([&](float v) { good = v; }, 0, 1, 1);
    c.Frames(60);
    // The count stops at the throwing call, so the failed tween is not run again, while the one
    // after it still reaches its end.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(good, 1);
    EXPECT_EQ(log.ErrorCount(), 1);
    log.Uninstall();
}

TEST(Tweener, ColoursAndVectorsMix) {
    Clock c;
    Color colour = Color::FromRgba8(0, 0, 0);
    Vec3 position{0, 0, 5};
    // The colour starts opaque and ends at alpha 0, so alpha mixes like the other channels and is
    // 0.5 half way.
    c.tweener.To([&] { return colour; }, [&](Color v) { colour = v; }, Color{1, 0.5f, 0, 0}, 1);
    c.tweener.To([&] { return position; }, [&](Vec3 v) { position = v; }, Vec3{2, -4, 5}, 1);
    c.Frames(30);
    EXPECT_NEAR(colour.r, 0.5f, 1e-4);
    EXPECT_NEAR(colour.g, 0.25f, 1e-4);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4);
    EXPECT_NEAR(position.x, 1, 1e-4);
    EXPECT_NEAR(position.y, -2, 1e-4);
    EXPECT_EQ(position.z, 5);
    // An overshooting ease keeps colour channels in range.
    // A finished tween leaves exactly its end value, whatever the ease.
    float exact = 0.1f;
    c.tweener.FromTo([&](float v) { exact = v; }, 0.1f, 0.7f, 0.1f).SetEase(Ease::OutBack);
    c.Frames(10);
    EXPECT_EQ(exact, 0.7f);
    Color bright{0.9f, 0.9f, 0.9f, 1};
    c.tweener.FromTo([&](Color v) { bright = v; }, Color{0, 0, 0, 1}, Color{1, 1, 1, 1}, 1)
        .SetEase(Ease::OutBack);
    // Stops at t = 0.8, where OutBack is above 1, so an unclamped channel would exceed 1 here.
    c.Frames(48);
    EXPECT_LE(bright.r, 1);
}

TEST(Tweener, PunchShakesAroundTheStartAndComesBack) {
    struct Case {
        int vibrato;
        float elasticity;
        bool swingsBelow;
    };
    // With elasticity 0 the shake stays on the punched side of the start; 0.5 lets it swing below
    // 2. Vibrato 0 must still give a visible punch.
    for (auto test : {Case{0, 0, false}, Case{5, 0.5f, true}, Case{5, 0, false}}) {
        Clock c;
        Vec2 scale{2, 2};
        float highest = 2, lowest = 2;
        c.tweener.Punch([&] { return scale; }, [&](Vec2 s) { scale = s; }, Vec2{0.2f, 0.2f}, 1, test.vibrato,
                        test.elasticity);
        // Stops one frame short of the end, so that the last frame alone shows the exact return to
        // the start.
        for (int i = 0; i < 59; ++i) {
            c.Frame();
            highest = std::max(highest, scale.x);
            lowest = std::min(lowest, scale.x);
        }
        EXPECT_GT(highest, 2.1f) << test.vibrato;
        EXPECT_LE(highest, 2.2f + 1e-5f);
        EXPECT_EQ(lowest < 2 - 1e-3f, test.swingsBelow) << test.vibrato << " " << test.elasticity;
        c.Frame();
        EXPECT_EQ(scale, Vec2(2, 2));
    }
}

namespace {

// A component that starts a move of its node in its first frame hook.
class Mover : public Component {
  public:
    Vec2 goal{4, 2};
    TweenHandle tween;

  protected:
    void OnStarted() override {
        // Looks the tweener up as a service, so it must be installed in the engine before this
        // component starts.
        tween = GetEngine().GetService<Tweener>()->MoveTo(GetNode(), goal, 1).SetEase(Ease::InOutSine);
    }
};

struct EngineFixture : ::testing::Test {
    // The virtual clock makes the frames equal steps, so 30 of them are half a second however fast
    // the test runs.
    Engine engine{EngineOptions{.virtualClock = true}};
    Tweener* tweener = nullptr;
    EngineFixture() {
        engine.GetLog().SetEcho(false);
        engine.Scenes().Create("test");
        tweener = &Tweener::Install(engine);
        EXPECT_EQ(&Tweener::Install(engine), tweener);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame();
    }
};

}  // namespace

TEST_F(EngineFixture, NodeTweensMoveTheNodeInTheEnginesFrameAndEndWithIt) {
    Node* node = engine.CreateNode("jasko");
    node->SetLocalPosition({0, 0, 3});
    auto* mover = node->AddComponent<Mover>();
    Frames(1);  // started, the tween is made: it waits for the next frame
    EXPECT_EQ(node->Position(), Vec3(0, 0, 3));
    Frames(30);
    // InOutSine is 0.5 at half time, so the node is half way to (4, 2), at (2, 1).
    EXPECT_NEAR(node->Position().x, 2, 1e-3);
    EXPECT_NEAR(node->Position().y, 1, 1e-3);
    EXPECT_EQ(node->Position().z, 3);  // a 2D move keeps the depth
    Frames(30);
    EXPECT_EQ(node->Position(), Vec3(4, 2, 3));
    EXPECT_FALSE(mover->tween.IsActive());

    Node* other = engine.CreateNode("neighbour");
    // Both tweens are bound to the node by the calls themselves, so destroying it must end the two
    // together.
    auto punch = tweener->PunchScale(*other, {0.1f, 0.1f}, 1, 5, 0.5f);
    auto grow = tweener->ScaleTo(*other, {2, 2}, 1);
    Frames(10);
    EXPECT_TRUE(tweener->IsTweening(*other));
    engine.Destroy(other);  // takes effect at the end of this frame
    Frames(1);
    EXPECT_FALSE(punch.IsActive());
    EXPECT_FALSE(grow.IsActive());
    Frames(60);
    EXPECT_EQ(tweener->Count(), 0u);
}
