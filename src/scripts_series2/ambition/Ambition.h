#pragma once
// Ambition, in a bazaar of five places (the fire fakir, the palace, the coal area, the holy cow and the
// bazaar): the neighbour watches the fakir spit fire at a groove, leaves his shoes on a mat and spends a
// while behind the palace curtain, walks over the coals in his shoes, takes an ice cream and rides the
// holy cow. The player's tricks as he meets them: fuel in the groove, hot coal in his shoes (worse into
// the open gully), the hot coals (worse with fuel in the trough), the dirty ice-cream machine and the
// open cow. The mother shops and changes in turns; a helper makes the cow drop its crap or stand up.

#include "scripts_series2/CharacterBrakk2.h"
#include "scripts_series2/NeighborBrakk2.h"

namespace Brakk::Game::LevelAmbition {

namespace Rooms {
inline constexpr std::string_view FireFakir = "fire_fakir";
inline constexpr std::string_view TadjMahal = "tadj_mahal";
inline constexpr std::string_view CoalArea = "coal_area";
inline constexpr std::string_view HolyCow = "holy_cow";
inline constexpr std::string_view Bazar = "bazar";
}  // namespace Rooms

namespace WorldObjects {
inline constexpr std::string_view Fakir = "fire_fakir/fakir";
inline constexpr std::string_view Groove = "fire_fakir/groove";
inline constexpr std::string_view GrooveFuel = "fire_fakir/groove_fuel";
// The mat with his shoes on it, without them, and with hot coal in them.
inline constexpr std::string_view ShoeMat = "tadj_mahal/shoe_mat";
inline constexpr std::string_view ShoeMatEmpty = "tadj_mahal/shoe_mat_empty";
inline constexpr std::string_view ShoeMatCoal = "tadj_mahal/shoe_mat_coal";
inline constexpr std::string_view Curtain = "tadj_mahal/curtain";
inline constexpr std::string_view Gully = "tadj_mahal/gully";
inline constexpr std::string_view GullyOpen = "tadj_mahal/gully_open";
inline constexpr std::string_view Coal = "coal_area/coal";
inline constexpr std::string_view HotCoal = "coal_area/hot_coal";
inline constexpr std::string_view Trough = "coal_area/trough";
inline constexpr std::string_view TroughFuel = "coal_area/trough_fuel";
inline constexpr std::string_view IcecreamMachine = "bazar/icecream_machine";
inline constexpr std::string_view IcecreamMachineDirt = "bazar/icecream_machine_dirt";
inline constexpr std::string_view Cow = "holy_cow/cow";
inline constexpr std::string_view CowOpen = "holy_cow/cow_open";
inline constexpr std::string_view Crap = "holy_cow/crap";
inline constexpr std::string_view Hideout = "bazar/hideout";
inline constexpr std::string_view Shop = "bazar/shop";
inline constexpr std::string_view DressingRoom = "bazar/dressing_room";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view Spit = "spit";
inline constexpr std::string_view Burn = "burn";
inline constexpr std::string_view Shoes = "shoes";
inline constexpr std::string_view Ride = "ride";
inline constexpr std::string_view Walk = "walk";
inline constexpr std::string_view WalkHot = "walk_hot";
inline constexpr std::string_view WalkFuel = "walk_fuel";
inline constexpr std::string_view Crap = "crap";
inline constexpr std::string_view Standup = "standup";
inline constexpr std::string_view Put = "put";
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Jump = "jump";
inline constexpr std::string_view Use = "use";
inline constexpr std::string_view Stand = "ms";
inline constexpr std::string_view LookAround = "lookaround";
}  // namespace Anims

namespace Triggers {
inline constexpr std::string_view Crap = "crap";
inline constexpr std::string_view Standup = "standup";
}  // namespace Triggers

namespace Icons {
inline constexpr std::string_view Inactive = "inactive";
}  // namespace Icons

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk2::Reflect(f);
        f.Field("tadjMahalTimeSeconds", &NeighborBrain::tadjMahalTimeSeconds);
    }

    NeighborBrain() = default;
    NeighborBrain(const NeighborBrain& other)
        : ExtendedSOOf(other), tadjMahalTimeSeconds(other.tadjMahalTimeSeconds) {}

    // Behind the curtain he takes no command; while he comes out they wait.
    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToFakirState(ActorBrain& brain);
    void GoToTadjMahalState(ActorBrain& brain);
    void InsideTadjMahalState(ActorBrain& brain);
    void LeaveTadjMahalState(ActorBrain& brain);
    void GoToCoalState(ActorBrain& brain);
    void GoToIceCreamState(ActorBrain& brain);
    void GoToCowState(ActorBrain& brain);

    // Seconds he stays behind the curtain.
    float tadjMahalTimeSeconds = 10;

  private:
    void AssignCachedItems();

    Item* theGroove = nullptr;
    Item* theGrooveFuel = nullptr;
    Item* theShoeMat = nullptr;
    Item* theShoeMatEmpty = nullptr;
    Item* theShoeMatCoal = nullptr;
    Item* theCurtain = nullptr;
    Item* theGully = nullptr;
    Item* theGullyOpen = nullptr;
    Item* theCoal = nullptr;
    Item* theHotCoal = nullptr;
    Item* theTrough = nullptr;
    Item* theTroughFuel = nullptr;
    Item* theIcecreamMachine = nullptr;
    Item* theIcecreamMachineDirt = nullptr;
    Actor* theFakirActor = nullptr;
    Actor* theCowActor = nullptr;
    Actor* theCowOpenActor = nullptr;
};

class MotherBrain : public Core::ExtendedSOOf<MotherBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
        f.Field("dressingTimeSeconds", &MotherBrain::dressingTimeSeconds);
    }

    MotherBrain() = default;
    MotherBrain(const MotherBrain& other)
        : ExtendedSOOf(other), dressingTimeSeconds(other.dressingTimeSeconds) {}

    // Commands reach her only while she is out and about; in the dressing room they are dropped.
    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToShopState(ActorBrain& brain);
    void GoToDressingRoomState(ActorBrain& brain);

    // Seconds she stays in the dressing room.
    float dressingTimeSeconds = 30;

  private:
    Item* theDressingRoom = nullptr;
    Item* theShop = nullptr;
};

class AuxBrain : public Core::ExtendedSOOf<AuxBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void DoNothingState(ActorBrain& brain);
    void ReleaseCrapState(ActorBrain& brain);
    void StandupState(ActorBrain& brain);

  private:
    Item* theCrap = nullptr;
    Actor* theCowActor = nullptr;
    Actor* theCowOpenActor = nullptr;
};

}  // namespace Brakk::Game::LevelAmbition
