/*
 * Runs tweens, which move a value over time through a setter. To, FromTo and Punch build a Tween
 * whose capture and apply hide the value's type; Add stores it in mTweens, and handles refer to it
 * weakly. Update advances the live tweens that are not paused, starting in the frame after they
 * were made. Setters and callbacks may add or end tweens at any moment, so ending one only marks
 * it, walks go by copy or by index, and Update erases the ended ones after its walk.
 */
#include "engine/tween/Tweener.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace Brakk::Engine {

// One running tween: where it is in time, and how to read and write its value.
class Tween {
  public:
    // Reads the start value (when the delay is over) and writes the value for a progress, which
    // may leave 0..1 under an overshooting ease.
    std::function<void()> capture;
    std::function<void(float)> apply;
    // A punch shakes by its own curve and ignores the ease.
    bool eased = true;

    // Seconds of one cycle. At 0 or less, the first step after the delay goes straight to the end,
    // whatever the number of cycles.
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    // At least 1, or -1 to repeat without end.
    int cycles = 1;
    LoopMode loopMode = LoopMode::Restart;
    bool unscaled = false;
    bool paused = false;
    TweenId id;
    std::weak_ptr<char> target;
    // Needed beside the weak pointer, because one that was never set counts as expired and would
    // end every tween without a target.
    bool hasTarget = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Update passes over the tween in this frame, which leaves time for the chained setters and
    // gives it no delta from before it existed.
    std::uint64_t createdFrame = 0;
    // A double, since an endless loop keeps adding to it.
    double elapsed = 0;  // seconds since it was made, the delay included
    bool started = false;
    bool ended = false;

    bool TargetGone() const { return hasTarget && target.expired(); }
    bool Live() const { return !ended && !TargetGone(); }

    // The progress that the value ends on: a yoyo with an even number of cycles comes back to the start.
    float FinalProgress() const {
        // Two yoyo cycles end on 0 and three on 1; an endless yoyo that is completed by hand ends
        // on 1.
        return loopMode == LoopMode::Yoyo && cycles > 0 && cycles % 2 == 0 ? 0.0f : 1.0f;
    }

    // Adds the time and shows the value it leads to. The cycle comes from the whole elapsed time,
    // so a long frame can skip cycles without drift. With a duration of 0.5, a yoyo of 3 cycles
    // and local = 0.8, cycle is 1 and within 0.6, and as the cycle runs backwards the progress
    // shown is 0.4.
    void Advance(double seconds) {
        elapsed += seconds;
        double local = elapsed - delay;
        // The start value is not read yet, so changes made during the delay still count.
        if (local < 0) return;
        if (!Start()) return;
        // Comes before the division by duration.
        if (duration <= 0) {
            Finish();
            return;
        }
        double cycle = std::floor(local / duration);
        if (cycles >= 0 && cycle >= cycles) {
            Finish();
            return;
        }
        auto within = static_cast<float>((local - cycle * duration) / duration);
        bool backwards = loopMode == LoopMode::Yoyo && std::fmod(cycle, 2.0) == 1.0;
        Show(backwards ? 1 - within : within);
    }

    // Without completion the value stays where the last step left it, and onComplete is not
    // called.
    void End(bool complete) {
        if (complete) {
            Finish();
        } else {
            ended = true;
        }
    }

    // Jumps to the final value and runs the completion.
    void Finish() {
        // Completion can come during the delay, so the start is read first: a final progress of 0
        // writes it back.
        if (!Start()) return;
        // Marked before the callbacks run, so a Kill from within them finds the tween no longer
        // live and cannot complete it twice.
        ended = true;
        Guard("completion", [&] {
            Write(FinalProgress());
            if (onComplete) onComplete();
        });
    }

  private:
    // Reads the start value once, on the first call. False means that the tween has ended, for
    // instance because capture threw.
    bool Start() {
        if (started) return true;
        started = true;
        Guard("start", [&] {
            if (capture) capture();
        });
        return !ended;
    }

    void Show(float progress) {
        Guard("step", [&] { Write(progress); });
    }

    // onUpdate comes after the setter and so sees the new value; if the setter throws, it is not
    // called.
    void Write(float progress) {
        apply(eased ? EaseValue(ease, progress) : progress);
        if (onUpdate) onUpdate();
    }

    // A failing setter or callback ends only this tween.
    template <class F>
    void Guard(std::string_view what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ended = true;
            Log::Error("Tween: exception in its {}: {}", what, e.what());
        } catch (...) {
            ended = true;
            Log::Error("Tween: unknown exception in its {}", what);
        }
    }
};

namespace {

// The ends are exact, so that a finished tween leaves precisely its end value.
template <class T>
T Mix(const T& a, const T& b, float t) {
    if (t == 0) return a;
    // The formula can miss b by rounding: from 1e8 to 0.1 in float, b - a rounds to -1e8 and the
    // sum is 0.
    if (t == 1) return b;
    return a + (b - a) * t;
}
// Overshooting eases must not push a colour out of range.
template <>
Color Mix(const Color& a, const Color& b, float t) {
    // The ends are returned as given; only the colours between them are clamped.
    if (t == 0) return a;
    if (t == 1) return b;
    Color c = Color::Lerp(a, b, t);
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

// Wraps the typed getter and setter in the untyped calls of a Tween. With a getter, `start` only
// holds the place until capture overwrites it; without one, it is the start.
template <class T>
std::shared_ptr<Tween> MakeValueTween(std::function<T()> get, std::function<void(T)> set, T start, T end,
                                      float seconds) {
    auto tween = std::make_shared<Tween>();
    struct Values {
        T start, end;
    };
    // Shared by both lambdas, so that apply mixes from the start that capture stored; copies would
    // not see it.
    auto values = std::make_shared<Values>(Values{start, end});
    if (get) {
        tween->capture = [values, get = std::move(get)] { values->start = get(); };
    }
    tween->apply = [values, set = std::move(set)](float t) { set(Mix(values->start, values->end, t)); };
    tween->duration = seconds;
    return tween;
}

// The punch curve for a linear progress: 0 at both ends, swinging `vibrato` times while it dies away.
float PunchCurve(float t, int vibrato, float elasticity) {
    // The sine makes vibrato + 1 half waves. With vibrato 1 and elasticity 0.5, t = 0.25 gives 1 *
    // 0.75 = 0.75, and t = 0.75 gives -1 * 0.5 * 0.25 = -0.125.
    if (t <= 0 || t >= 1) return 0;
    float swing = std::sin(std::numbers::pi_v<float> * static_cast<float>(vibrato + 1) * t);
    // With no vibrato there is a single swing, which reaches the full amount without fading.
    float envelope = vibrato > 0 ? 1 - t : 1;
    // Elasticity scales only the swings to the opposite side: 0 removes them, 1 leaves them whole.
    if (swing < 0) swing *= std::clamp(elasticity, 0.0f, 1.0f);
    return swing * envelope;
}

}  // namespace

// --- handle

std::shared_ptr<Tween> TweenHandle::Lock() const {
    // Null once the tween is ended, freed or without its target, so calls on an old handle do
    // nothing. The returned pointer keeps the tween alive through a call whose callbacks empty the
    // list.
    auto tween = mTween.lock();
    return tween && tween->Live() ? tween : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = Lock()) t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Time counts from when the tween was made, so a delay set on a running tween moves it back by
    // that much.
    if (auto t = Lock()) t->delay = std::max(seconds, 0.0f);
    return *this;
}
TweenHandle& TweenHandle::SetId(TweenId id) {
    if (auto t = Lock()) t->id = std::move(id);
    return *this;
}
TweenHandle& TweenHandle::SetTarget(const Lifetime& target) {
    if (auto t = Lock()) {
        // Only the token is held, and weakly: the tween does not keep its target alive.
        t->target = target.LifetimeToken();
        t->hasTarget = true;
    }
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int cycles, LoopMode mode) {
    if (auto t = Lock()) {
        // 0 becomes 1 cycle, and any negative number becomes -1, endless.
        t->cycles = cycles < 0 ? -1 : std::max(cycles, 1);
        t->loopMode = mode;
    }
    return *this;
}
TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
    if (auto t = Lock()) t->unscaled = unscaled;
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> call) {
    if (auto t = Lock()) t->onUpdate = std::move(call);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> call) {
    if (auto t = Lock()) t->onComplete = std::move(call);
    return *this;
}
void TweenHandle::Kill(bool complete) {
    // With `complete`, the setter and the callbacks run before this returns.
    if (auto t = Lock()) t->End(complete);
}
void TweenHandle::Pause() {
    if (auto t = Lock()) t->paused = true;
}
void TweenHandle::Play() {
    if (auto t = Lock()) t->paused = false;
}
bool TweenHandle::IsActive() const {
    return Lock() != nullptr;
}
bool TweenHandle::IsPlaying() const {
    auto t = Lock();
    // Also true while the delay is still running.
    return t && !t->paused;
}

// --- tweener

Tweener::Tweener(const Time& time) : mTime(time) {}
Tweener::~Tweener() = default;

Tweener& Tweener::Install(Engine& engine) {
    if (auto* existing = engine.GetService<Tweener>()) return *existing;
    return *engine.AddService(std::make_unique<Tweener>(engine.GetTime()));
}

TweenHandle Tweener::Add(std::shared_ptr<Tween> tween) {
    tween->createdFrame = mTime.FrameCount();
    TweenHandle handle(tween);
    mTweens.push_back(std::move(tween));
    return handle;
}

TweenHandle Tweener::To(std::function<float()> get, std::function<void(float)> set, float end,
                        float seconds) {
    return Add(MakeValueTween<float>(std::move(get), std::move(set), end, end, seconds));
}
TweenHandle Tweener::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float seconds) {
    return Add(MakeValueTween<Vec2>(std::move(get), std::move(set), end, end, seconds));
}
TweenHandle Tweener::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float seconds) {
    return Add(MakeValueTween<Vec3>(std::move(get), std::move(set), end, end, seconds));
}
TweenHandle Tweener::To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                        float seconds) {
    return Add(MakeValueTween<Color>(std::move(get), std::move(set), end, end, seconds));
}
TweenHandle Tweener::FromTo(std::function<void(float)> set, float start, float end, float seconds) {
    return Add(MakeValueTween<float>({}, std::move(set), start, end, seconds));
}
TweenHandle Tweener::FromTo(std::function<void(Vec2)> set, Vec2 start, Vec2 end, float seconds) {
    return Add(MakeValueTween<Vec2>({}, std::move(set), start, end, seconds));
}
TweenHandle Tweener::FromTo(std::function<void(Vec3)> set, Vec3 start, Vec3 end, float seconds) {
    return Add(MakeValueTween<Vec3>({}, std::move(set), start, end, seconds));
}
TweenHandle Tweener::FromTo(std::function<void(Color)> set, Color start, Color end, float seconds) {
    return Add(MakeValueTween<Color>({}, std::move(set), start, end, seconds));
}

// Offsets the value by the punch curve around the value read at the start. The curve is 0 at
// progress 0 and at 1, so finishing writes that value back.
TweenHandle Tweener::Punch(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 amount,
                           float seconds, int vibrato, float elasticity) {
    auto tween = std::make_shared<Tween>();
    auto origin = std::make_shared<Vec2>(0, 0);
    tween->capture = [origin, get = std::move(get)] { *origin = get(); };
    // A negative count would flatten the curve or turn it over.
    vibrato = std::max(vibrato, 0);
    tween->apply = [origin, set = std::move(set), amount, vibrato, elasticity](float t) {
        set(*origin + amount * PunchCurve(t, vibrato, elasticity));
    };
    // Keeps a later SetEase from bending the swing.
    tween->eased = false;
    tween->duration = seconds;
    return Add(std::move(tween));
}

// Calls f for the live tweens and counts those it returns true for. Liveness is tested at each
// one's turn, so a tween ended by an earlier callback is passed over; tweens added during the walk
// are not visited.
template <class F>
int Tweener::ForEachLive(F&& f) const {
    int count = 0;
    // Callbacks may add tweens: walk a copy.
    auto tweens = mTweens;
    for (auto& tween : tweens) {
        if (tween->Live() && f(*tween)) ++count;
    }
    return count;
}

int Tweener::Kill(const TweenId& id, bool complete) {
    // An unset id names no group, so tweens that were given no id are not matched by it.
    if (!id.IsSet()) return 0;
    return ForEachLive([&](Tween& t) {
        if (!(t.id == id)) return false;
        t.End(complete);
        return true;
    });
}

int Tweener::Kill(const Lifetime& target, bool complete) {
    const auto& token = target.LifetimeToken();
    return ForEachLive([&](Tween& t) {
        // A tween without a target locks to null, so hasTarget is tested before the tokens are
        // compared.
        if (!t.hasTarget || t.target.lock() != token) return false;
        t.End(complete);
        return true;
    });
}

void Tweener::KillAll(bool complete) {
    ForEachLive([&](Tween& t) {
        t.End(complete);
        return true;
    });
    // Update walks the list by index, so a call from one of its callbacks leaves the erasing to
    // it.
    if (!mUpdating) mTweens.clear();
}

void Tweener::Pause(const TweenId& id) {
    if (!id.IsSet()) return;
    // A paused tween's clock stands still, its delay included. The false only keeps it out of the
    // count, which is not used here.
    ForEachLive([&](Tween& t) {
        if (t.id == id) t.paused = true;
        return false;
    });
}

void Tweener::Play(const TweenId& id) {
    if (!id.IsSet()) return;
    ForEachLive([&](Tween& t) {
        if (t.id == id) t.paused = false;
        return false;
    });
}

bool Tweener::IsTweening(const TweenId& id) const {
    if (!id.IsSet()) return false;
    return std::any_of(mTweens.begin(), mTweens.end(), [&](auto& t) { return t->Live() && t->id == id; });
}

bool Tweener::IsTweening(const Lifetime& target) const {
    const auto& token = target.LifetimeToken();
    if (!token) return false;
    return std::any_of(mTweens.begin(), mTweens.end(),
                       [&](auto& t) { return t->Live() && t->hasTarget && t->target.lock() == token; });
}

std::size_t Tweener::Count() const {
    // Ended tweens can stay in the list until the next Update erases them, so its size would be
    // too high.
    return static_cast<std::size_t>(
        std::count_if(mTweens.begin(), mTweens.end(), [](auto& t) { return t->Live(); }));
}

void Tweener::Update() {
    // A callback that calls Update would otherwise advance tweens twice and erase from the list
    // under the outer walk.
    if (mUpdating) return;
    mUpdating = true;
    const std::uint64_t frame = mTime.FrameCount();
    // Tweens made by callbacks during this walk are appended and wait for the next frame.
    for (std::size_t i = 0; i < mTweens.size(); ++i) {
        // A pointer of its own, because a callback that adds a tween may move the list's storage
        // while this one runs.
        std::shared_ptr<Tween> tween = mTweens[i];
        if (!tween->Live() || tween->paused || tween->createdFrame == frame) continue;
        // Unscaled tweens take their step from the unscaled clock, chosen anew each frame, so the
        // setting can change while they run.
        tween->Advance(tween->unscaled ? mTime.UnscaledDelta() : mTime.Delta());
    }
    mUpdating = false;
    // Tweens whose target has gone leave here too, without their completion being called.
    std::erase_if(mTweens, [](auto& t) { return !t->Live(); });
}

}  // namespace Brakk::Engine
