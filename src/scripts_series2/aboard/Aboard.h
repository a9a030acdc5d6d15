#pragma once
// Aboard, on a ship's deck of four quarters: the neighbour tries on the captain's cap, flirts with
// Mirelle at the buffet, crosses the puddle to look out to sea from the reling and comes back over the
// puddle to the cap. The player's tricks as he meets them: the prepared cap; the damaged buffet, which
// crashes on him, after which Mirelle beats him and he mends it; the soaped puddle, on which he only
// falls while the reling is closed, and with the reling open slides overboard, climbs back in at the
// entry and mends the reling. Mirelle eats at the buffet until it crashes.

#include "scripts_series2/NeighborBrakk2.h"

namespace Brakk::Game::LevelAboard {

namespace Rooms {
inline constexpr std::string_view TopLeft = "topleft";
inline constexpr std::string_view TopRight = "topright";
inline constexpr std::string_view BottomLeft = "bottomleft";
inline constexpr std::string_view BottomRight = "bottomright";
}  // namespace Rooms

namespace WorldObjects {
inline constexpr std::string_view Hat = "topleft/captncap";
inline constexpr std::string_view HatManip = "topleft/captncap_manip";
inline constexpr std::string_view BuffetNormal = "topleft/buffet";
inline constexpr std::string_view BuffetDamaged = "topleft/buffet_damaged";
inline constexpr std::string_view SpaghettiLadle = "topleft/ladle";
inline constexpr std::string_view Puddle = "topright/waterpuddle";
inline constexpr std::string_view PuddleClosed = "topright/waterpuddle_closed";
inline constexpr std::string_view PuddleSoaped = "topright/soappuddle";
inline constexpr std::string_view RelingClosed = "topright/reling";
inline constexpr std::string_view RelingOpened = "topright/reling_open";
inline constexpr std::string_view Entry = "entry";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view BuffetCrash = "crash";
inline constexpr std::string_view BuffetFlirt = "flirt";
inline constexpr std::string_view CrashShort = "crash_short";
inline constexpr std::string_view CrashLong = "crash_long";
inline constexpr std::string_view Slip = "slip";
inline constexpr std::string_view SlipLeft = "slipleft";
inline constexpr std::string_view MirelleEat = "eat";
inline constexpr std::string_view MirelleCrash = "crash";
inline constexpr std::string_view LookAround = "lookaround";
inline constexpr std::string_view Use = "use";
inline constexpr std::string_view Look = "look";
inline constexpr std::string_view Wheeze = "wheeze";
inline constexpr std::string_view LadleFall = "fall";
inline constexpr std::string_view MirelleStand = "ms0";
}  // namespace Anims

namespace Triggers {
inline constexpr std::string_view BuffetCrash = "buffet_crash";
}  // namespace Triggers

namespace Anchors {
inline constexpr std::string_view NeighborEntry = "neighbor_entry";
inline constexpr std::string_view NeighborShout = "neighbor_shout";
inline constexpr std::string_view NeighborLeft = "neighborleft";
}  // namespace Anchors

namespace Icons {
inline constexpr std::string_view SeaView = "seaview";
}  // namespace Icons

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk2> {
  public:
    // Game-clock seconds he stays overboard while the player watches the entry on the trick camera.
    static constexpr float OverboardPauseSeconds = 5;

    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk2::Reflect(f);
    }

    void InitState(ActorBrain& brain) override;

    void GoToHatState(ActorBrain& brain);
    void GoToBuffetState(ActorBrain& brain);
    void WaitForMirelleState(ActorBrain& brain);
    void RepairBuffetState(ActorBrain& brain);
    void GoToPuddleState(ActorBrain& brain);
    void GoToRelingState(ActorBrain& brain);
    void GoBackToPuddleState(ActorBrain& brain);
    void ReEnterFromRelingState(ActorBrain& brain);
    void ShoutAfterReEnterState(ActorBrain& brain);
    void RepairRelingState(ActorBrain& brain);

  private:
    void AssignCachedItems();

    Item* theHat = nullptr;
    Item* theHatManipulated = nullptr;
    Item* theBuffet = nullptr;
    Item* theBuffetDamaged = nullptr;
    Item* theSpaghettiLadle = nullptr;
    Item* theWaterPuddle = nullptr;
    Item* thePuddleClosed = nullptr;
    Item* theSoapPuddle = nullptr;
    Item* theRelingClosed = nullptr;
    Item* theRelingOpened = nullptr;
    Item* theEntry = nullptr;
    Actor* theMirelle = nullptr;
};

class MirelleBrain : public Core::ExtendedSOOf<MirelleBrain, Logic::BrainScriptBase> {
  public:
    using ActorBrain = Logic::ActorBrain;

    template <class F>
    static void Reflect(F& f) {
        BrainScriptBase::Reflect(f);
    }

    void Initialize() override { Scripts::StartScript(*this); }
    Logic::HandleAbleTag MayHandleCommand(ActorBrain& brain, const Logic::Command& command) override;
    void HandleCommand(ActorBrain& brain, const Logic::CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToBuffetState(ActorBrain& brain);
    void BuffetCrashState(ActorBrain& brain);
    void HurtNeighborState(ActorBrain& brain);

  protected:
    void OnEnabled() override;

  private:
    Item* theBuffet = nullptr;
    Item* theBuffetDamaged = nullptr;
    Actor* theNeighbor = nullptr;
    // Her draw layer when the level began; she is drawn above him only while she beats him.
    int startSpriteLayer = 0;
};

}  // namespace Brakk::Game::LevelAboard
