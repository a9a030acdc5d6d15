#pragma once
// The frame-time record and the contracts of per-frame work: systems are updated every frame until they
// are unregistered, tasks every frame until they report completion.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace Brakk::Platform::Timing {

class IDeltaTime {
  public:
    virtual ~IDeltaTime() = default;
    // Seconds of real time this frame (the frame delta undone from the time scale; 0 while it is 0).
    virtual float FixedDeltaTime() const = 0;
    // Seconds of game time this frame (the engine's frame delta, already scaled).
    virtual float ScaledDeltaTime() const = 0;
};

class IUpdatableSystem {
  public:
    virtual ~IUpdatableSystem() = default;
    virtual void Update(const IDeltaTime& delta) = 0;
};

class IUpdatableTask {
  public:
    virtual ~IUpdatableTask() = default;
    virtual bool Completed() const = 0;
    virtual const std::function<void()>& Callback() const = 0;
    virtual void SetCallback(std::function<void()> callback) = 0;
    virtual void Update(const IDeltaTime& delta) = 0;
};

class IUpdateDispatcher {
  public:
    virtual ~IUpdateDispatcher() = default;
    virtual void Schedule(std::shared_ptr<IUpdatableTask> task) = 0;
    virtual void Register(std::shared_ptr<IUpdatableSystem> system) = 0;
    virtual void Unregister(const IUpdatableSystem* system) = 0;
    virtual std::shared_ptr<IUpdateDispatcher> CreateChildDispatcher() = 0;
};

// Something updated with a plain float delta; nothing implements it.
class IUpdateable {
  public:
    virtual ~IUpdateable() = default;
    virtual void Update(float delta) = 0;
};

// A mutable frame-time record; the platform host keeps one and sets it every frame.
class DeltaTime final : public IDeltaTime {
  public:
    DeltaTime() = default;
    DeltaTime(float scaledDeltaTime, float fixedDeltaTime)
        : mFixedDeltaTime(fixedDeltaTime), mScaledDeltaTime(scaledDeltaTime) {}

    // A record of scaled time only; its fixed delta is -1.
    static DeltaTime FromScaledTime(float delta) { return DeltaTime(delta, -1); }
    // A record of fixed time only; its scaled delta is -1.
    static DeltaTime FromFixedTime(float delta) { return DeltaTime(-1, delta); }

    void Set(float deltaTime, float fixedDeltaTime) {
        mScaledDeltaTime = deltaTime;
        mFixedDeltaTime = fixedDeltaTime;
    }
    float FixedDeltaTime() const override { return mFixedDeltaTime; }
    float ScaledDeltaTime() const override { return mScaledDeltaTime; }

    // Both deltas equal, a not-a-number equal to itself.
    bool Equals(const IDeltaTime* other) const;
    std::int32_t GetHashCode() const;

  private:
    float mFixedDeltaTime = 0;
    float mScaledDeltaTime = 0;
};

bool operator==(const DeltaTime& a, const DeltaTime& b);

}  // namespace Brakk::Platform::Timing

template <>
struct std::hash<Brakk::Platform::Timing::DeltaTime> {
    std::size_t operator()(const Brakk::Platform::Timing::DeltaTime& d) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(d.GetHashCode()));
    }
};
