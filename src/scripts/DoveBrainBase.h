#pragma once
// The dove that a house level keeps in one room: it watches whether the player or the neighbour is in
// that room and answers each change of presence. What it does on a change is the level's.

#include "scripts/ScriptSupport.h"

namespace Brakk::Game::Scripts {

class DoveBrainBase : public Logic::BrainScriptBase {
  public:
    using ActorBrain = Logic::ActorBrain;

    template <class F>
    static void Reflect(F& f) {
        BrainScriptBase::Reflect(f);
    }

    void Initialize() override { StartScript(*this); }
    // Takes no commands.
    Logic::HandleAbleTag MayHandleCommand(ActorBrain&, const Logic::Command&) override {
        return Logic::HandleAbleTag::No;
    }
    // Takes the dove actor and its room, then watches.
    void InitState(ActorBrain& brain) override;
    // Every tick while the dove is in the world: calls PresenceChanged when someone came in or the last
    // one left.
    void BaseRunState(ActorBrain& brain);
    bool IsAnyOtherActorInMyRoom() const { return IsJaskoOrNeighborIn(doveRoom); }

  protected:
    void OnEnabled() override { Initialize(); }
    // `someoneIsIn`: the player or the neighbour has come in (true) or the last of them has left (false).
    virtual void PresenceChanged(ActorBrain& brain, bool someoneIsIn) = 0;
    Actor* DoveActor() const { return theDoveActor; }

  private:
    LevelRoom* doveRoom = nullptr;
    Actor* theDoveActor = nullptr;
    // The answer of the previous presence test.
    bool someOneWasInRoom = false;
};

}  // namespace Brakk::Game::Scripts
