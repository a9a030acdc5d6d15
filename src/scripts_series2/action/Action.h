#pragma once
// Action, on a cliff-side park of five rooms: the neighbour goes round the throne (with the hands), the
// whip, the cigars, the bench, the bull ride and the cliff, from which he jumps into the water and comes
// out at the water's exit. The player's tricks as he meets them: the throne filled with rubies (the
// hands miss or hit him, a ruby drops and the throne goes back a stage); the prepared whip, worse with
// the spikes open; the prepared cigars; the prepared bench, after whose rest the red bull wakes and runs
// him down; the prepared bull ride (coins spill); and, at the cliff, the parrot's droppings and the boat
// in the water, each a crash and worse together. The mother goes to and fro between the red bull and the
// statue; a helper keeps the wheel turning while the throne holds rubies and lets the prepared parrot
// drop its droppings.

#include "scripts_series2/CharacterBrakk2.h"
#include "scripts_series2/NeighborBrakk2.h"

namespace Brakk::Game::LevelAction {

namespace Rooms {
inline constexpr std::string_view TopRight = "topright";
inline constexpr std::string_view MidLeft = "midleft";
inline constexpr std::string_view MidRight = "midright";
inline constexpr std::string_view BottomLeft = "bottomleft";
inline constexpr std::string_view BottomRight = "bottomright";
}  // namespace Rooms

namespace WorldObjects {
inline constexpr std::string_view Hands = "topright/hands";
inline constexpr std::string_view ThroneEmpty = "topright/throne_empty";
inline constexpr std::string_view ThroneHalf = "topright/throne_half";
inline constexpr std::string_view ThroneHalf2 = "topright/throne_half_2";
inline constexpr std::string_view ThroneHalfRight = "topright/throne_half_right";
inline constexpr std::string_view ThroneFull = "topright/throne_full";
inline constexpr std::string_view Ruby = "topright/ruby";
inline constexpr std::string_view Ruby2 = "topright/ruby_2";
inline constexpr std::string_view Whip = "midright/whip";
inline constexpr std::string_view WhipManip = "midright/whip_manip";
inline constexpr std::string_view Spikes = "midright/spikes";
inline constexpr std::string_view SpikesOpen = "midright/spikes_open";
inline constexpr std::string_view Cigar = "midleft/cigars";
inline constexpr std::string_view CigarManip = "midleft/cigars_manip";
inline constexpr std::string_view Bull = "bottomleft/bullride";
inline constexpr std::string_view BullManip = "bottomleft/bullride_manip";
inline constexpr std::string_view Coins = "bottomleft/coins";
inline constexpr std::string_view Cliff = "bottomright/cliff";
inline constexpr std::string_view Boat = "bottomright/boat";
inline constexpr std::string_view RentABoat = "bottomright/rent_a_boat";
inline constexpr std::string_view Water = "bottomright/water";
inline constexpr std::string_view WaterExit = "bottomright/water_exit";
inline constexpr std::string_view Statue = "midright/statue_hideout";
inline constexpr std::string_view Parrot = "bottomright/parrot";
inline constexpr std::string_view ParrotManip = "bottomright/parrot_manip";
inline constexpr std::string_view ParrotShit = "bottomright/parrot_shit";
inline constexpr std::string_view RedBull = "midleft/red_bull";
inline constexpr std::string_view Bench = "midleft/bank";
inline constexpr std::string_view BenchManip = "midleft/bank_manip";
inline constexpr std::string_view Wheel = "topright/wheel";
inline constexpr std::string_view WheelTurning = "topright/wheel_turning";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view Sit = "sit";
inline constexpr std::string_view Miss = "miss";
inline constexpr std::string_view Hit = "hit";
inline constexpr std::string_view Return = "return";
inline constexpr std::string_view WakeupNormal = "wakeup_normal";
inline constexpr std::string_view Wakeup = "wakeup";
inline constexpr std::string_view LookAround = "lookaround";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view Use = "use";
inline constexpr std::string_view Crash = "crash";
inline constexpr std::string_view Enter = "enter";
inline constexpr std::string_view Leave = "leave";
inline constexpr std::string_view Appear = "appear";
inline constexpr std::string_view Stand = "ms";
}  // namespace Anims

namespace Icons {
inline constexpr std::string_view Inactive = "inactive";
}  // namespace Icons

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk2::Reflect(f);
        f.Field("benchTimeSeconds", &NeighborBrain::benchTimeSeconds);
    }

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToThroneState(ActorBrain& brain);
    void GoToWhipState(ActorBrain& brain);
    void GoToCigarsState(ActorBrain& brain);
    void GoToBenchState(ActorBrain& brain);
    void RedBullAttackState(ActorBrain& brain);
    void RepairBenchState(ActorBrain& brain);
    void GoToBullRideState(ActorBrain& brain);
    void GoToCliffState(ActorBrain& brain);

    // Seconds he rests on the bench.
    float benchTimeSeconds = 5;

  private:
    void AssignCachedItems();

    Item* theHands = nullptr;
    Item* theThroneEmpty = nullptr;
    Item* theThroneHalf = nullptr;
    Item* theThroneHalf2 = nullptr;
    Item* theThroneHalfRight = nullptr;
    Item* theThroneFull = nullptr;
    Item* theRuby = nullptr;
    Item* theRuby2 = nullptr;
    Item* theWhip = nullptr;
    Item* theWhipManip = nullptr;
    Item* theSpikesOpen = nullptr;
    Item* theCigars = nullptr;
    Item* theCigarsManip = nullptr;
    Item* theBench = nullptr;
    Item* theBenchManip = nullptr;
    Item* theRedBull = nullptr;
    Item* theBullRide = nullptr;
    Item* theBullRideManip = nullptr;
    Item* theCoins = nullptr;
    Item* theCliff = nullptr;
    Item* theBoat = nullptr;
    Item* theRentABoat = nullptr;
    Item* theWater = nullptr;
    Item* theWaterExit = nullptr;
    Item* theParrot = nullptr;
    Item* theParrotManip = nullptr;
    Item* theParrotShit = nullptr;
    int startSpriteLayer = 0;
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

    void GoToBullState(ActorBrain& brain);
    void GoToStatueState(ActorBrain& brain);

  private:
    Item* theStatue = nullptr;
    Item* theRedBull = nullptr;
};

class AuxBrain : public Core::ExtendedSOOf<AuxBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    void InitState(ActorBrain& brain) override;
    void RunState(ActorBrain& brain);

  private:
    void HandleThrone();
    void HandleParrot(ActorBrain& brain);

    Item* theWheel = nullptr;
    Item* theWheelTurning = nullptr;
    Item* theParrotManip = nullptr;
    Item* theParrotShit = nullptr;
    Item* theThroneEmpty = nullptr;
    Item* theThroneHalf = nullptr;
    Item* theThroneHalf2 = nullptr;
    Item* theThroneHalfRight = nullptr;
    Item* theThroneFull = nullptr;
};

}  // namespace Brakk::Game::LevelAction
