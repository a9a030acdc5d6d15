#pragma once
// A crayfish that hides from the main characters: whenever the player, Mirelle, the neighbour or the
// mother is in its room it plays "hide" and stays hidden; once they have gone it comes out ("unhide")
// and stands ("ms"). A running animation is always played to its end first. It takes no commands.

#include "scripts/ScriptSupport.h"

#include <string>

namespace Brakk::Game {

class EntityAnimation;

class AuxBrainBrakk2 : public Core::ExtendedSOOf<AuxBrainBrakk2, Logic::BrainScriptBase> {
  public:
    using ActorBrain = Logic::ActorBrain;

    template <class F>
    static void Reflect(F& f) {
        BrainScriptBase::Reflect(f);
        f.Field("crayfishName", &AuxBrainBrakk2::crayfishName);
    }

    AuxBrainBrakk2() = default;
    AuxBrainBrakk2(const AuxBrainBrakk2& other) : ExtendedSOOf(other), crayfishName(other.crayfishName) {}

    void Initialize() override { Scripts::StartScript(*this); }
    void InitState(ActorBrain& brain) override;
    void BaseRunState(ActorBrain& brain);

    // Whether one of the four characters, visible, is in the crayfish's room.
    bool IsAnyOtherActorInMyRoom();
    const std::string& CrayfishName() const { return crayfishName; }
    void SetCrayfishName(std::string name) { crayfishName = std::move(name); }

  protected:
    void OnEnabled() override { Initialize(); }

  private:
    void AssignCachedItems();

    // The key of the crayfish entity.
    std::string crayfishName = "beachleft/crayfish";
    Item* theCrayfish = nullptr;
    Actor* theJasko = nullptr;
    Actor* theNeighbor = nullptr;
    Actor* theMirelle = nullptr;
    Actor* theMother = nullptr;
    LevelRoom* crayfishRoom = nullptr;
    EntityAnimation* animMS = nullptr;
    EntityAnimation* animHide = nullptr;
    EntityAnimation* animUnhide = nullptr;
};

}  // namespace Brakk::Game
