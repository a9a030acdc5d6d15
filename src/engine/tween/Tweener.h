#pragma once
// Tweens: a value that moves from a start to an end over a time, with easing, a delay, loops and
// callbacks. The Tweener service advances every tween once a frame, after the frame hooks and the
// routines. A tween runs on scaled time unless told to use unscaled time; the menus and the audio fades
// use unscaled time so that they go on while the game stands still at time scale 0.
//
// A tween made during a frame takes its first step in the next frame, so that a tween of one second
// ends one second after it was made. Tweens are advanced in the order they were made.

#include "engine/base/Math.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Event.h"
#include "engine/tween/Easing.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Brakk::Engine {

class Time;
class Node;

enum class LoopMode {
    Restart,  // each cycle starts again from the start value
    Yoyo,     // every second cycle runs backwards
};

// Tags tweens so that a group can be killed, completed, paused or queried together: a name
// ("FadeIn1A2F") or a number (a component's instance number). The empty id tags nothing.
class TweenId {
  public:
    TweenId() = default;
    TweenId(std::string_view name) : mValue(std::string(name)) {}
    TweenId(const char* name) : mValue(std::string(name)) {}
    TweenId(std::string name) : mValue(std::move(name)) {}
    template <std::integral I>
    TweenId(I number) : mValue(static_cast<std::int64_t>(number)) {}

    bool IsSet() const { return !std::holds_alternative<std::monostate>(mValue); }
    friend bool operator==(const TweenId&, const TweenId&) = default;

  private:
    std::variant<std::monostate, std::int64_t, std::string> mValue;
};

class Tween;

// A weak reference to one tween: set it up right after making it, and control it later. Every call does
// nothing once the tween has ended (completed, killed, or its target destroyed).
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : mTween(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    // Seconds before the first cycle; the start value is read when the delay is over.
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetId(TweenId id);
    // The tween ends, without completing, once the target's lifetime ends (a destroyed node or
    // component, or any other Lifetime).
    TweenHandle& SetTarget(const Lifetime& target);
    // `cycles` runs in all, or forever when negative.
    TweenHandle& SetLoops(int cycles, LoopMode mode = LoopMode::Restart);
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    // Called after each step that changed the value.
    TweenHandle& OnUpdate(std::function<void()> call);
    // Called once, when the last cycle ends or the tween is completed early.
    TweenHandle& OnComplete(std::function<void()> call);

    // Ends the tween; with `complete`, it first jumps to its final value and calls its completion.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Not yet ended (it may be waiting for its delay, or paused).
    bool IsActive() const;
    bool IsPlaying() const;

  private:
    std::shared_ptr<Tween> Lock() const;
    std::weak_ptr<Tween> mTween;
};

class Tweener : public EngineService {
  public:
    // Reads frame times from `time`, which must outlive the tweener (the engine's clock).
    explicit Tweener(const Time& time);
    ~Tweener() override;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;
    // The engine's tweener, added on first use.
    static Tweener& Install(Engine& engine);

    // From the value `get` reads when the tween starts to `end`, over `seconds`.
    TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float seconds);
    TweenHandle To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float seconds);
    TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float seconds);
    TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end, float seconds);
    // From a given start to `end`.
    TweenHandle FromTo(std::function<void(float)> set, float start, float end, float seconds);
    TweenHandle FromTo(std::function<void(Vec2)> set, Vec2 start, Vec2 end, float seconds);
    TweenHandle FromTo(std::function<void(Vec3)> set, Vec3 start, Vec3 end, float seconds);
    TweenHandle FromTo(std::function<void(Color)> set, Color start, Color end, float seconds);
    // Shakes a value around where it is and brings it back there: it swings out by `amount`,
    // `vibrato` times back and forth while the swing dies away (0: once out and back). `elasticity`
    // 0..1 is how far it swings past the start on the way back (0: never).
    TweenHandle Punch(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 amount, float seconds,
                      int vibrato = 10, float elasticity = 1);

    // The alpha of anything with Alpha() and SetAlpha(float); a Lifetime becomes the target.
    template <class T>
    requires requires(T& t) {
        { t.Alpha() } -> std::convertible_to<float>;
        t.SetAlpha(0.0f);
    }
    TweenHandle FadeTo(T& object, float alpha, float seconds) {
        TweenHandle tween = To([&object] { return static_cast<float>(object.Alpha()); },
                               [&object](float a) { object.SetAlpha(a); }, alpha, seconds);
        if constexpr (std::is_base_of_v<Lifetime, T>) tween.SetTarget(object);
        return tween;
    }

    // The node's world position (a 2D end keeps its depth), local position or local scale; the node
    // is the target.
    TweenHandle MoveTo(Node& node, Vec3 world, float seconds);
    TweenHandle MoveTo(Node& node, Vec2 world, float seconds);
    TweenHandle MoveLocalTo(Node& node, Vec3 local, float seconds);
    TweenHandle MoveLocalTo(Node& node, Vec2 local, float seconds);
    TweenHandle ScaleTo(Node& node, Vec2 scale, float seconds);
    TweenHandle PunchScale(Node& node, Vec2 amount, float seconds, int vibrato = 10, float elasticity = 1);

    // Kill or complete every tween with this id (or this target); returns how many there were.
    int Kill(const TweenId& id, bool complete = false);
    int Complete(const TweenId& id) { return Kill(id, true); }
    int Kill(const Lifetime& target, bool complete = false);
    void KillAll(bool complete = false);
    void Pause(const TweenId& id);
    void Play(const TweenId& id);
    // Whether a tween with this id (or target) has not yet ended, paused ones included.
    bool IsTweening(const TweenId& id) const;
    bool IsTweening(const Lifetime& target) const;
    // Tweens that have not yet ended.
    std::size_t Count() const;

    // Advances every tween by the clock's current frame. The engine calls it after the frame hooks.
    void Update();
    void OnAfterFrame(Engine&) override { Update(); }
    void OnShutdown(Engine&) override { KillAll(); }

  private:
    TweenHandle Add(std::shared_ptr<Tween> tween);
    template <class F>
    int ForEachLive(F&& f) const;

    const Time& mTime;
    std::vector<std::shared_ptr<Tween>> mTweens;
    bool mUpdating = false;
};

}  // namespace Brakk::Engine
