#pragma once
// Clouds, in a bazaar of five places (the altar, the palace, the amusement ground, the elephant and the
// bazaar): the neighbour hovers on a platform while the fakir plays, cleans his shoes, fools about with
// the elephant and takes the statue from the altar. The player's tricks as he meets them: the fakir
// with the balloon (the platform crashes, onto the seesaw with the shovel the worse), the blades in the
// shoe cleaner, the line on the elephant, the snake in the statue, the rake on the ground and the
// electrified tap. After each spell in the dressing room the mother looks for her pet; when it is gone
// she calls him, and he fetches it from its hideout on her order. A helper keeps the objects in step.

#include "scripts_series2/CharacterBrakk2.h"
#include "scripts_series2/NeighborBrakk2.h"

namespace Brakk::Game::LevelClouds {

namespace Rooms {
inline constexpr std::string_view Altar = "altar";
inline constexpr std::string_view TadjMahal = "tadj_mahal";
inline constexpr std::string_view Amusement = "amusement";
inline constexpr std::string_view Elephant = "elephant";
inline constexpr std::string_view Bazar = "bazar";
}  // namespace Rooms

namespace WorldObjects {
inline constexpr std::string_view Platform = "amusement/platform";
inline constexpr std::string_view Fakir = "amusement/fakir";
inline constexpr std::string_view FakirBalloon = "amusement/fakir_balloon";
inline constexpr std::string_view Seesaw = "amusement/seesaw";
inline constexpr std::string_view SeesawShovel = "amusement/seesaw_shovel";
inline constexpr std::string_view ShoeCleaner = "tadj_mahal/shoe_cleaner";
inline constexpr std::string_view ShoeCleanerBlades = "tadj_mahal/shoe_cleaner_blades";
inline constexpr std::string_view Elephant = "elephant/elephant";
inline constexpr std::string_view ElephantLine = "elephant/elephant_line";
inline constexpr std::string_view ElephantGone = "elephant/elephant_gone";
inline constexpr std::string_view Line = "elephant/line";
inline constexpr std::string_view Tap = "elephant/tap";
inline constexpr std::string_view TapWater = "elephant/tap_water";
inline constexpr std::string_view TapElectricity = "elephant/tap_electricity";
inline constexpr std::string_view Statue = "altar/statue";
inline constexpr std::string_view StatueSnake = "altar/statue_snake";
inline constexpr std::string_view Shop = "bazar/shop";
inline constexpr std::string_view DressingRoom = "bazar/dressing_room";
inline constexpr std::string_view Hideout = "bazar/hideout";
inline constexpr std::string_view Blades = "bazar/blades";
inline constexpr std::string_view Fifi1 = "bazar/fifi_primary";
inline constexpr std::string_view Fifi2 = "bazar/fifi_secondary";
inline constexpr std::string_view FifiGone = "bazar/fifi_gone";
inline constexpr std::string_view Rake1 = "bazar/rake_primary";
inline constexpr std::string_view Rake2 = "bazar/rake_secondary";
inline constexpr std::string_view RakeGround = "bazar/rake_ground";
inline constexpr std::string_view Snake = "bazar/snake";
inline constexpr std::string_view SnakeStuck = "bazar/snake_stuck";
inline constexpr std::string_view FifiActor = "fifi";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view Play = "play";
inline constexpr std::string_view Stop = "stop";
inline constexpr std::string_view Fool = "fool";
inline constexpr std::string_view Electrify = "electrify";
inline constexpr std::string_view Return = "return";
inline constexpr std::string_view Crash = "crash";
inline constexpr std::string_view Use = "use";
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Take3 = "take3";
inline constexpr std::string_view Put = "put";
inline constexpr std::string_view LookAround = "lookaround";
inline constexpr std::string_view Stand = "ms0";
inline constexpr std::string_view Idle = "ms";
inline constexpr std::string_view Invisible = "inv";
inline constexpr std::string_view Hide = "hide";
inline constexpr std::string_view Unhide = "unhide";
inline constexpr std::string_view Wait = "wait";
inline constexpr std::string_view CallNeighbor = "callneighbor";
inline constexpr std::string_view OrderLeft = "order_left";
}  // namespace Anims

namespace Triggers {
inline constexpr std::string_view Electrify = "electrify";
}  // namespace Triggers

namespace Commands {
inline constexpr std::string_view CreateFifi = "create_fifi";
}  // namespace Commands

namespace Icons {
inline constexpr std::string_view Inactive = "inactive";
}  // namespace Icons

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk2::Reflect(f);
        f.Field("platformTimeSeconds", &NeighborBrain::platformTimeSeconds);
    }

    NeighborBrain() = default;
    NeighborBrain(const NeighborBrain& other)
        : ExtendedSOOf(other), platformTimeSeconds(other.platformTimeSeconds) {}

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    // Takes no latch: "electrify", "call" and "order" switch his states directly.
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToPlatformState(ActorBrain& brain);
    void HoverOnPlatformState(ActorBrain& brain);
    void ResetFakirState(ActorBrain& brain);
    void GoToShoeCleanerState(ActorBrain& brain);
    void GoToElephantState(ActorBrain& brain);
    void GoToStatueState(ActorBrain& brain);
    void GetElectrifiedState(ActorBrain& brain);
    void RunToMotherState(ActorBrain& brain);
    void WaitForMotherOrderState(ActorBrain& brain);
    void GetFifiState(ActorBrain& brain);
    void ReturnFifiState(ActorBrain& brain);

    // Seconds he hovers on the platform.
    float platformTimeSeconds = 10;

  private:
    void AssignCachedItems();
    Actor* PlayingFakir() const;
    void PushFakirAction(std::string_view actionName) const;

    Item* thePlatform = nullptr;
    Item* theShoeCleaner = nullptr;
    Item* theShoeCleanerBlades = nullptr;
    Item* theElephant = nullptr;
    Item* theElephantLine = nullptr;
    Item* theElephantGone = nullptr;
    Item* theStatue = nullptr;
    Item* theStatueSnake = nullptr;
    Item* theSeesaw = nullptr;
    Item* theSeesawShovel = nullptr;
    Item* theTap = nullptr;
    Item* theTapElectricity = nullptr;
    Item* theFifi1 = nullptr;
    Item* theFifi2 = nullptr;
    Item* theFifiGone = nullptr;
    Item* theFifiHideout = nullptr;
    Item* theRake1 = nullptr;
    Item* theRakeGround = nullptr;
    Item* theLine = nullptr;
    Item* theBlades = nullptr;
    Actor* theMotherActor = nullptr;
    Actor* theFifiActor = nullptr;
    Actor* theFakirActor = nullptr;
    Actor* theFakirBalloonActor = nullptr;
    // Where he goes on after fetching the pet, and after the electric shock.
    State postRunToMotherState;
    State postElectrifyState;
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

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToDressingRoomState(ActorBrain& brain);
    void GoToFifiState(ActorBrain& brain);
    void WaitForNeighborState(ActorBrain& brain);
    void WaitForFifiReturnState(ActorBrain& brain);

    // Seconds she spends in the dressing room.
    float dressingTimeSeconds = 30;

  private:
    Item* theDressingRoom = nullptr;
    Item* theFifi1 = nullptr;
    Item* theFifi2 = nullptr;
    Item* theFifiGone = nullptr;
    Item* theBlades = nullptr;
    Actor* theNeighborActor = nullptr;
    int startSpriteLayer = 0;
};

class FifiBrain : public Core::ExtendedSOOf<FifiBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void DoNothingState(ActorBrain& brain);
    void RunFreeState(ActorBrain& brain);
    void RunToHideoutState(ActorBrain& brain);

  private:
    Item* theFifiHideout = nullptr;
    Item* theShop = nullptr;
    Actor* theJaskoActor = nullptr;
};

class AuxBrain : public Core::ExtendedSOOf<AuxBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    // "create_fifi": the pet actor runs free from its empty place in the bazaar.
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;
    void RunState(ActorBrain& brain);

    void HandleSnake();
    void HandleElephant(ActorBrain& brain);
    void HandleLine();
    void HandleFifi();

  private:
    Item* theSnake = nullptr;
    Item* theLine = nullptr;
    Item* theFifi1 = nullptr;
    Item* theFifi2 = nullptr;
    Item* theFifiGone = nullptr;
    Item* theRake1 = nullptr;
    Item* theRake2 = nullptr;
    Item* theRakeGround = nullptr;
    Item* theElephant = nullptr;
    Item* theElephantLine = nullptr;
    Item* theElephantGone = nullptr;
    LevelRoom* theBazarRoom = nullptr;
    LevelRoom* theSnakeRoom = nullptr;
    LevelRoom* theElephantRoom = nullptr;
    Actor* theJaskoActor = nullptr;
    Actor* theNeighborActor = nullptr;
    Actor* theFifiActor = nullptr;
};

}  // namespace Brakk::Game::LevelClouds
