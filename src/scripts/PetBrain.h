#pragma once
// Two scripts for actors without a routine of their own. A PetBrain is a house pet that sleeps out of
// sight until woken, then idles, whines at the neighbour and barks at the player (each bark calls the
// neighbour, which sends him hunting), and falls asleep again after a while. An UnnamedBrain does
// nothing by itself: its actor runs only the jobs other scripts put on its stack.

#include "scripts/ScriptSupport.h"

namespace Brakk::Game::Unknown {

class PetBrain : public Core::ExtendedSOOf<PetBrain, Logic::BrainScriptBase> {
  public:
    using ActorBrain = Logic::ActorBrain;

    template <class F>
    static void Reflect(F& f) {
        BrainScriptBase::Reflect(f);
        f.Field("forceBarkState", &PetBrain::forceBarkState);
        f.Field("stayAwakeDuration", &PetBrain::stayAwakeDuration);
    }

    PetBrain() = default;
    PetBrain(const PetBrain& other)
        : ExtendedSOOf(other),
          forceBarkState(other.forceBarkState),
          stayAwakeDuration(other.stayAwakeDuration) {}

    void Initialize() override { Scripts::StartScript(*this); }
    void HandleCommand(ActorBrain& brain, const Logic::CommandPtr& command) override;
    Logic::HandleAbleTag MayHandleCommand(ActorBrain& brain, const Logic::Command& command) override;
    void InitState(ActorBrain& brain) override;

    void SleepState(ActorBrain& brain);
    void WakeupState(ActorBrain& brain);
    void AwakeState(ActorBrain& brain);
    void BarkState(ActorBrain& brain);
    void WhineState(ActorBrain& brain);
    void FallAsleepState(ActorBrain& brain);

    bool CheckIsJaskoPresent(ActorBrain& brain) const;
    bool CheckIsNeighborPresent(ActorBrain& brain) const;
    float FallAsleepTime() const { return fallAsleepTime; }
    float StayAwakeDuration() const { return stayAwakeDuration; }
    void SetStayAwakeDuration(float seconds) { stayAwakeDuration = seconds; }
    bool IsBarking() const { return isBarking; }

  protected:
    void OnEnabled() override { Initialize(); }

  private:
    float Now(ActorBrain& brain) const;
    std::span<const std::string_view> IdleAnims(ActorBrain& brain) const;

    // Bark whenever awake, also without the player about, and start awake and barking.
    bool forceBarkState = false;
    // Seconds the pet stays awake after waking or after its last whine.
    float stayAwakeDuration = 0;
    Actor* jaskoActor = nullptr;
    Actor* neighborActor = nullptr;
    bool isBarking = false;
    // Game-clock seconds (standing still while paused) after which the pet may fall asleep.
    float fallAsleepTime = 0;
};

class UnnamedBrain : public Core::ExtendedSOOf<UnnamedBrain, Logic::BrainScriptBase> {
  public:
    using ActorBrain = Logic::ActorBrain;

    template <class F>
    static void Reflect(F& f) {
        BrainScriptBase::Reflect(f);
    }

    void Initialize() override { Scripts::StartScript(*this); }
    void HandleCommand(ActorBrain& brain, const Logic::CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;
    void RunState(ActorBrain&) {}

  protected:
    void OnEnabled() override { Initialize(); }
};

}  // namespace Brakk::Game::Unknown
