#pragma once
// Hunter: the neighbour keeps his hunting gear in an endless circuit. He takes the shoe polish from the
// kitchen, polishes his trophy cups and puts the polish back, smokes his pipe (or puts the tobacco box
// back), plays his gramophone, shoots his gun in the basement, puts on his hat, wears his medals, takes
// the hat off and blows his hunting horn. Black polish, explosive tobacco, a nail in the gramophone, a
// loaded or plugged gun, a sticky hat, a rat in the medal box and a balloon in the horn each turn a
// station into a trick. Besides the house's reactions he reacts to the electric trap and the marbles.

#include "scripts/house/NeighborBrakk1.h"

namespace Brakk::Game::LevelHunter {

namespace WorldObjects {
inline constexpr std::string_view Polish = "kit/polish";
inline constexpr std::string_view PolishBlack = "kit/blackpolish";
inline constexpr std::string_view Cups = "wor/cups";
inline constexpr std::string_view CupsBlack = "wor/cups_black";
inline constexpr std::string_view TabaccoBox = "lir/tabacbox";
inline constexpr std::string_view TabaccoBoxExplosive = "lir/tabacbox_explosive";
inline constexpr std::string_view RecordPlayerClosed = "lir/lockedphono";
inline constexpr std::string_view RecordPlayerOpened = "lir/phono_open";
inline constexpr std::string_view RecordPlayerPlaying = "lir/phono_play";
inline constexpr std::string_view RecordPlayerNail = "lir/phono_nail";
inline constexpr std::string_view Records = "lir/records";
inline constexpr std::string_view Gun = "bas/gun";
inline constexpr std::string_view GunLoaded = "bas/gun_loaded";
inline constexpr std::string_view GunPlugged = "bas/gun_plugged";
inline constexpr std::string_view GunLoadedPlugged = "bas/gun_loaded_plugged";
inline constexpr std::string_view Hat = "bed/hat";
inline constexpr std::string_view HatSticky = "bed/stickyhat";
inline constexpr std::string_view MedalBox = "bed/medalbox";
inline constexpr std::string_view MedalBoxRat = "bed/medalbox_rat";
inline constexpr std::string_view Horn = "bal/woodhorn";
inline constexpr std::string_view HornBalloon = "bal/balloonhorn";
inline constexpr std::string_view Outlet = House::WorldObjects::Outlet;
inline constexpr std::string_view ElectroTrap = House::WorldObjects::ElectroTrap;
}  // namespace WorldObjects

namespace Rooms {
inline constexpr std::string_view Kitchen = "kit";
inline constexpr std::string_view Living = "lir";
inline constexpr std::string_view Basement = "bas";
inline constexpr std::string_view Bedroom = "bed";
inline constexpr std::string_view Balcony = "bal";
}  // namespace Rooms

namespace Anims {
inline constexpr std::string_view Polish = "polish";
inline constexpr std::string_view BlackPolish = "blackpolish";
inline constexpr std::string_view SearchRecord = "search_record";
inline constexpr std::string_view PutRecord = "put_record";
inline constexpr std::string_view PlayRecord = "play";
inline constexpr std::string_view Smoke = "smokepipe";
inline constexpr std::string_view SmokeExplosive = "smokepipe_explosive";
inline constexpr std::string_view ShootClick = "shoot_klick";
inline constexpr std::string_view ShootLoaded = "shoot_loaded";
inline constexpr std::string_view ShootLoadedPlugged = "shoot_loaded_plugged";
inline constexpr std::string_view PutHatOn = "takehat";
inline constexpr std::string_view WearMedals = "wearmedals";
inline constexpr std::string_view RatDance = "ratdance";
inline constexpr std::string_view TakeHatOff = "putbackhat";
inline constexpr std::string_view TakeStickyHatOff = "riphat";
inline constexpr std::string_view BlowHorn = "blowhorn";
inline constexpr std::string_view BlowBalloon = "blowballoon";
inline constexpr std::string_view ElectroShock = "electroshock";
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Give = "give";
inline constexpr std::string_view Open = "open";
inline constexpr std::string_view Close = "close";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view Anger = "anger";
}  // namespace Anims

namespace Icons {
inline constexpr std::string_view SmokePipe = "smokepipe";
}  // namespace Icons

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk1> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk1::Reflect(f);
    }

    bool Run(ActorBrain& brain) override;
    void InitState(ActorBrain& brain) override;

    void GetPolishState(ActorBrain& brain);
    void GoToCupsState(ActorBrain& brain);
    void ReturnPolishState(ActorBrain& brain);
    void GoToTobaccoBoxState(ActorBrain& brain);
    void GoToGramophoneState(ActorBrain& brain);
    void GoToRecordsState(ActorBrain& brain);
    void GoToGunState(ActorBrain& brain);
    void GoToHatState(ActorBrain& brain);
    void GoToMedalBoxState(ActorBrain& brain);
    void TakeHatOffState(ActorBrain& brain);
    void GoToHornState(ActorBrain& brain);

    bool IsWearingHat() const { return isWearingHat; }
    bool IsHatSticky() const { return isHatSticky; }

  private:
    void AssignCachedItems();
    // "anger" on the entity, where it has one.
    void AddAnger(ActionScript& script, Item* entity) const;

    Item* thePolish = nullptr;
    Item* thePolishBlack = nullptr;
    Item* theCups = nullptr;
    Item* theCupsBlack = nullptr;
    Item* theTobaccoBox = nullptr;
    Item* theTobaccoBoxExplosive = nullptr;
    Item* theGramophoneClosed = nullptr;
    Item* theGramophoneOpened = nullptr;
    Item* theGramophonePlaying = nullptr;
    Item* theGramophoneNail = nullptr;
    Item* theRecords = nullptr;
    Item* theGun = nullptr;
    Item* theGunLoaded = nullptr;
    Item* theGunPlugged = nullptr;
    Item* theGunLoadedPlugged = nullptr;
    Item* theHat = nullptr;
    Item* theHatSticky = nullptr;
    Item* theMedalBox = nullptr;
    Item* theMedalBoxRat = nullptr;
    Item* theHorn = nullptr;
    Item* theHornBalloon = nullptr;
    LevelRoom* theKitchen = nullptr;
    LevelRoom* theLiving = nullptr;
    LevelRoom* theBasement = nullptr;
    LevelRoom* theBedroom = nullptr;
    LevelRoom* theBalcony = nullptr;
    // The polish he took was the black one.
    bool isBlackPolish = false;
    // The hat he took was the sticky one.
    bool isHatSticky = false;
    // Set at the hat, cleared when he takes it off.
    bool isWearingHat = false;
    // The rat's shout is still owed; it comes after a hat that is not sticky is taken off.
    bool playRatShout = false;
};

}  // namespace Brakk::Game::LevelHunter
