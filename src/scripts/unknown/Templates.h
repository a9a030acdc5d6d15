#pragma once
// The skeleton of a level's scripts, to put on the actors of a new level before its routine exists:
// an auxiliary character, a neighbour on the house base and a level-wide script. None does anything
// visible. (The level-wide script's namespace is spelled as the level files name it.)

#include "scripts/house/NeighborBrakk1.h"

namespace Brakk::Game::LevelUnknown {

namespace WorldObjects {
inline constexpr std::string_view SomeItem = "SomeItemName";
inline constexpr std::string_view CachedItem = "CachedItem";
}  // namespace WorldObjects

namespace Triggers {
inline constexpr std::string_view SomeTrigger = "SomeTriggerName";
}  // namespace Triggers

class AuxBrain : public Core::ExtendedSOOf<AuxBrain, Logic::BrainScriptBase> {
  public:
    using ActorBrain = Logic::ActorBrain;

    template <class F>
    static void Reflect(F& f) {
        BrainScriptBase::Reflect(f);
    }

    void Initialize() override { Scripts::StartScript(*this); }
    bool Run(ActorBrain& brain) override;
    void HandleCommand(ActorBrain& brain, const Logic::CommandPtr& command) override;
    // Takes nothing, so the stack never hands it a command.
    Logic::HandleAbleTag MayHandleCommand(ActorBrain&, const Logic::Command&) override {
        return Logic::HandleAbleTag::No;
    }
    // He stands still: the state stays the first one.
    void InitState(ActorBrain& brain) override;

  protected:
    void OnEnabled() override;

  private:
    Item* someItemToCache = nullptr;
    std::optional<Logic::TriggerEvent> someTriggerEvent;
};

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk1> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk1::Reflect(f);
    }

    void InitState(ActorBrain& brain) override;
    void StartStateDummy(ActorBrain&) {}

    // The detect states come back to the empty routine.
    void GoToDirtyMicrowaveState(ActorBrain& brain) override;
    void GoToStuffedToiletState(ActorBrain& brain) override;
    void DiscoverTwistedAntennaState(ActorBrain& brain) override;

  private:
    Item* theCachedItem = nullptr;
};

}  // namespace Brakk::Game::LevelUnknown

namespace Brakk::Game::LevelUnknwon {

// Where a level keeps its keys.
namespace WorldObjects {}

// A level-wide script asset, copied and started by the level's brain component.
class LevelBrain : public Core::ExtendedSOOf<LevelBrain, Logic::BrainScriptBase> {
  public:
    template <class F>
    static void Reflect(F& f) {
        BrainScriptBase::Reflect(f);
    }

    void Initialize() override { Scripts::StartScript(*this); }
    void InitState(Logic::ActorBrain&) override {}

  protected:
    void OnEnabled() override;
};

}  // namespace Brakk::Game::LevelUnknwon
