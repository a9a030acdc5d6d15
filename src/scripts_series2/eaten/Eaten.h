#pragma once
// Eaten, on a beach of five rooms: the neighbour goes round the bull at the limber wall, the carnivore,
// the tortilla, the boat in the water, the pinata, the bull ride and the washing tub. Two places need
// Mirelle, and the two scripts meet there by commands: at the tortilla he sends her to the boat
// ("boat"), gets in after her when the level tells him, and with the prepared boat falls into the water
// and waits, in fear, until she has left the boat ("leave") and beaten him ("mirelle_fight"); at the bull
// ride he waits until she stands on her place and sends her riding ("bull"), and with the prepared
// controls she crashes and beats him. The other tricks: the prepared bull and the prepared pinata (once
// each), the prepared carnivore, the sharp tortillas and the prepared tub. The mother goes to and fro
// between the flowers and the water.

#include "scripts_series2/CharacterBrakk2.h"
#include "scripts_series2/NeighborBrakk2.h"

namespace Brakk::Game::LevelEaten {

namespace Rooms {
inline constexpr std::string_view TopRight = "topright";
inline constexpr std::string_view MidLeft = "midleft";
inline constexpr std::string_view MidRight = "midright";
inline constexpr std::string_view BottomLeft = "bottomleft";
inline constexpr std::string_view BottomRight = "bottomright";
}  // namespace Rooms

namespace WorldObjects {
inline constexpr std::string_view Pinata = "bottomleft/pinata";
inline constexpr std::string_view PinataManip = "bottomleft/pinata_manip";
inline constexpr std::string_view Controls = "bottomleft/bullride_controls";
inline constexpr std::string_view ControlsManip = "bottomleft/bullride_controls_manip";
inline constexpr std::string_view BullRideMirelle = "bottomleft/bullride_mirelle";
inline constexpr std::string_view Tortilla = "bottomright/tortilla";
inline constexpr std::string_view TortillaSharp = "bottomright/tortilla_sharp";
inline constexpr std::string_view TortillaTequila = "bottomright/tortilla_tequila";
inline constexpr std::string_view TortillaSharpTequila = "bottomright/tortilla_sharp_tequila";
inline constexpr std::string_view Picnic = "bottomright/picnic";
inline constexpr std::string_view PicnicManip = "bottomright/picnic_manip";
inline constexpr std::string_view Bull = "midleft/bull";
inline constexpr std::string_view BullManip = "midleft/bull_manip";
inline constexpr std::string_view LimberWall = "midleft/limberwall";
inline constexpr std::string_view Tub = "midleft/washingtub";
inline constexpr std::string_view TubManip = "midleft/washingtub_manip";
inline constexpr std::string_view Carnivore = "topright/carnivore";
inline constexpr std::string_view CarnivoreBig = "topright/carnivore_big";
inline constexpr std::string_view CarnivoreBigManip = "topright/carnivore_bigmanip";
inline constexpr std::string_view Water = "bottomright/water";
inline constexpr std::string_view Water2 = "bottomright/water2";
inline constexpr std::string_view Flowers = "topright/flowers";
inline constexpr std::string_view HorseShoe = "midleft/horseshoe";
inline constexpr std::string_view BeeHive = "midleft/beehive";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view MarvelLeft = "marvel_left";
inline constexpr std::string_view WorkOut = "mirelle_workout";
inline constexpr std::string_view MirelleWait = "mirelle_wait";
inline constexpr std::string_view Use = "use";
inline constexpr std::string_view Look = "look";
inline constexpr std::string_view Invisible = "inv";
inline constexpr std::string_view Crash = "crash";
inline constexpr std::string_view Stand = "ms";
inline constexpr std::string_view LookAround = "lookaround";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view Fear = "fear";
}  // namespace Anims

namespace Triggers {
inline constexpr std::string_view GoToBoat = "boat";
inline constexpr std::string_view GoToBullRide = "bull";
inline constexpr std::string_view Leave = "leave";
inline constexpr std::string_view CheckMirelleInBoat = "checkmirellewaits";
}  // namespace Triggers

namespace Anchors {
inline constexpr std::string_view Beat = "beat";
}  // namespace Anchors

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk2::Reflect(f);
    }

    NeighborBrain() = default;
    // A copy starts with fresh latches.
    NeighborBrain(const NeighborBrain& other) : ExtendedSOOf(other) {}

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToRealBullState(ActorBrain& brain);
    void GoToCarnivoreState(ActorBrain& brain);
    void GoToTequillaState(ActorBrain& brain);
    void GoToBoatState(ActorBrain& brain);
    void GoToPinataState(ActorBrain& brain);
    void GoToBullRideState(ActorBrain& brain);
    void RepairBullRideMirelleState(ActorBrain& brain);
    void WaitForBullRideFinishedState(ActorBrain& brain);
    void GoToTubState(ActorBrain& brain);
    void RepairTubState(ActorBrain& brain);
    void WaitForMirelleFightState(ActorBrain& brain);

  protected:
    void OnEnabled() override;

  private:
    void AssignCachedItems();
    void MakeLatches();
    // Sends Mirelle a command, with him as its subject.
    void Tell(ActorBrain& brain, std::string_view triggerName) const;

    Item* theBull = nullptr;
    Item* theBullManip = nullptr;
    Item* theLimberWall = nullptr;
    Item* theHorseShoe = nullptr;
    Item* theBeeHive = nullptr;
    Item* theCarnivore = nullptr;
    Item* theCarnivoreBig = nullptr;
    Item* theCarnivoreBigManip = nullptr;
    Item* theTortilla = nullptr;
    Item* theTortillaSharp = nullptr;
    Item* theTortillaTequila = nullptr;
    Item* theTortillaSharpTequila = nullptr;
    Item* theBoat = nullptr;
    Item* theBoatManip = nullptr;
    Item* theWater = nullptr;
    Item* thePinata = nullptr;
    Item* thePinataManip = nullptr;
    Item* theBullRideControls = nullptr;
    Item* theBullRideControlsManip = nullptr;
    Item* theBullRideMirelle = nullptr;
    Item* theTub = nullptr;
    Item* theTubManip = nullptr;
    Actor* theMirelleActor = nullptr;

    std::optional<TriggerEvent> gotoBoatEvent;
    std::optional<TriggerEvent> leaveEvent;
    bool hasBullTrickBeenDone = false;
    bool hasPinataTrickBeenDone = false;
    // Where he goes on once Mirelle has beaten him.
    State postMirelleFightState;
};

class MirelleBrain : public Core::ExtendedSOOf<MirelleBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    MirelleBrain() = default;
    // A copy starts with fresh latches.
    MirelleBrain(const MirelleBrain& other) : ExtendedSOOf(other) {}

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void RunState(ActorBrain& brain);
    void GoToBoatState(ActorBrain& brain);
    void WaitInBoatState(ActorBrain& brain);
    void HurtNeighborAfterBoatState(ActorBrain& brain);
    void GoToBullRideState(ActorBrain& brain);
    void WaitOnBullState(ActorBrain& brain);
    void HurtNeighborAfterBullState(ActorBrain& brain);
    void GoToWorkOutState(ActorBrain& brain);

  protected:
    void OnEnabled() override;

  private:
    void AssignCachedItems();
    void MakeLatches();
    // Reads the boat latch, then the bull latch; the bull ride wins when both were set.
    void FollowLatches();

    Item* thePicnic = nullptr;
    Item* thePicnicManip = nullptr;
    Item* theWater = nullptr;
    Item* theWater2 = nullptr;
    Item* theBullRideMirelle = nullptr;
    Item* theControlsManip = nullptr;
    Actor* theNeighborActor = nullptr;
    Actor* theJaskoActor = nullptr;
    std::optional<TriggerEvent> gotoBoatEvent;
    std::optional<TriggerEvent> gotoBullEvent;
    std::optional<TriggerEvent> leaveEvent;
};

class MotherBrain : public Core::ExtendedSOOf<MotherBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToFlowersState(ActorBrain& brain);
    void GoToWaterState(ActorBrain& brain);

  private:
    Item* theFlowers = nullptr;
    Item* theWater = nullptr;
};

}  // namespace Brakk::Game::LevelEaten
