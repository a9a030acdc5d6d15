#pragma once
// Darling, on a beach of four rooms (the beach's two halves, the pool and the bar): the neighbour dives
// from the diving board (once the mother lies in her deck chair), orders a drink at the bar, looks at
// the elephant, puts a shell down at Mirelle's mat, watches the kid at his sand castle and sleeps on his
// mat. The player's tricks as he meets them: the spring in the diving board (into the mother's chair with
// the awning closed, she beats him; into the awning otherwise), whiskey at the bar (the bar keeper gets
// drunk), the bucket of water at the elephant, the crayfish in the shell (Mirelle beats him), the
// crayfish in the sand castle (with the hedgehog in his mat the castle breaks, the kid cries and Mirelle
// defends him) and the hedgehog in his mat. The mother sunbathes and swims while he is away from the
// pool; Mirelle lies on her mat until she is needed; the kid and the bar keeper answer the tricks.

#include "scripts_series2/CharacterBrakk2.h"
#include "scripts_series2/NeighborBrakk2.h"

namespace Brakk::Game::LevelDarling {

namespace Rooms {
inline constexpr std::string_view Pool = "pool";
inline constexpr std::string_view BeachRight = "beachright";
inline constexpr std::string_view BeachLeft = "beachleft";
inline constexpr std::string_view Bar = "bar";
}  // namespace Rooms

namespace WorldObjects {
// His own mat; Mirelle's is on the other half of the beach.
inline constexpr std::string_view Mat = "beachleft/mat";
inline constexpr std::string_view HedgehogMat = "beachleft/mat_hedgehog";
inline constexpr std::string_view MatGuarded = "beachleft/mat_guarded";
inline constexpr std::string_view SandCastle = "beachleft/sandcastle";
inline constexpr std::string_view CrayfishCastle = "beachleft/sandcastle_crayfish";
inline constexpr std::string_view DestroyedCastle = "beachleft/sandcastle_destroyed";
inline constexpr std::string_view BillBoard = "beachleft/bill";
inline constexpr std::string_view DivingBoard = "pool/divingboard";
inline constexpr std::string_view DivingBoardSpring = "pool/divingboard_spring";
inline constexpr std::string_view PoolSpring = "pool/spring";
inline constexpr std::string_view Pool = "pool/pool";
inline constexpr std::string_view DeckChair = "pool/deckchair";
inline constexpr std::string_view Awning = "pool/awning";
inline constexpr std::string_view AwningClosed = "pool/awning_closed";
inline constexpr std::string_view AwningPole = "pool/awning_pole";
inline constexpr std::string_view AwningHandle = "pool/awning_handle";
inline constexpr std::string_view MatMirelle = "beachright/mat";
inline constexpr std::string_view MatMirelleGuarded = "beachright/mat_guarded";
inline constexpr std::string_view Shell = "beachright/shell";
inline constexpr std::string_view ShellCrayfish = "beachright/shell_crayfish";
inline constexpr std::string_view Crayfish = "beachright/crayfish";
inline constexpr std::string_view Elephant = "bar/elefant";
inline constexpr std::string_view BucketWater = "bar/bucket_water";
inline constexpr std::string_view BucketEmpty = "bar/bucket_empty";
inline constexpr std::string_view BucketBar = "bar/bucket_bar";
inline constexpr std::string_view BucketGuarded = "bar/bucket_guarded";
inline constexpr std::string_view BarWhiskey = "bar/bar_whiskey";
inline constexpr std::string_view BarKeeper = "bar/keeper";
inline constexpr std::string_view Kid = "kid";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view Laydown = "laydown";
inline constexpr std::string_view Play = "play";
inline constexpr std::string_view Dive = "dive";
inline constexpr std::string_view Handle = "handle";
inline constexpr std::string_view Nohandle = "nohandle";
inline constexpr std::string_view Splash = "splash";
inline constexpr std::string_view SplashCrayfish = "splash_crayfish";
inline constexpr std::string_view SplashHedgehog = "splash_crayfish_hedgehog";
inline constexpr std::string_view LiftNeighbor = "n_lift";
inline constexpr std::string_view NeighborFoot = "n_foot";
inline constexpr std::string_view NeighborSpits = "n_spit";
inline constexpr std::string_view OrderDrink = "order_drink";
inline constexpr std::string_view OrderDrinkDrunken = "order_drink_drunken";
inline constexpr std::string_view SpitAtElephant = "spit_at_elefant";
inline constexpr std::string_view SpitAtNeighbor1 = "spit_at_neighbor_1";
inline constexpr std::string_view SpitAtNeighbor2 = "spit_at_neighbor_2";
inline constexpr std::string_view Shell = "shell";
inline constexpr std::string_view ShellCrayfish = "shell_crayfish";
inline constexpr std::string_view Sun = "sun";
inline constexpr std::string_view Tongue = "tongue";
inline constexpr std::string_view Weep = "weep";
inline constexpr std::string_view Wait = "wait";
inline constexpr std::string_view Invisible = "inv";
inline constexpr std::string_view Fall = "fall";
inline constexpr std::string_view Stand = "ms";
inline constexpr std::string_view Stand0 = "ms0";
inline constexpr std::string_view Stand1 = "ms1";
inline constexpr std::string_view Crash = "crash";
inline constexpr std::string_view Hide = "hide";
inline constexpr std::string_view Fear = "fear";
inline constexpr std::string_view HurtLow = "hurt_low";
inline constexpr std::string_view LookAround = "lookaround";
inline constexpr std::string_view Wakeup = "wakeup";
inline constexpr std::string_view Awake = "awake";
inline constexpr std::string_view Drink = "drink";
}  // namespace Anims

namespace Triggers {
inline constexpr std::string_view Tongue = "tongue";
inline constexpr std::string_view Crayfish = "crayfish";
inline constexpr std::string_view Crash = "crash";
inline constexpr std::string_view KidCry = "kid_cry";
inline constexpr std::string_view Revenge = "revenge";
}  // namespace Triggers

namespace Icons {
inline constexpr std::string_view Sleep = "sleep";
inline constexpr std::string_view Inactive = "inactive";
}  // namespace Icons

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk2::Reflect(f);
        f.Field("matSleepSeconds", &NeighborBrain::matSleepSeconds);
    }

    NeighborBrain() = default;
    NeighborBrain(const NeighborBrain& other) : ExtendedSOOf(other), matSleepSeconds(other.matSleepSeconds) {}

    void InitState(ActorBrain& brain) override;

    void GoToPoolState(ActorBrain& brain);
    void WaitForMotherFightState(ActorBrain& brain);
    void RepairDivingBoardState(ActorBrain& brain);
    void RepairDivingBoardKeepSpringState(ActorBrain& brain);
    void GoToBarState(ActorBrain& brain);
    void GoToElephantState(ActorBrain& brain);
    void GoToMirelleMatState(ActorBrain& brain);
    void WaitForMirelleFightState(ActorBrain& brain);
    void GoToKidState(ActorBrain& brain);
    void WaitForMirelleDefendKidState(ActorBrain& brain);
    void GoToMatState(ActorBrain& brain);
    void LeaveMatState(ActorBrain& brain);

    // Seconds he sleeps on his mat.
    float matSleepSeconds = 10;

  private:
    void AssignCachedItems();
    // The spring board with the awning open (or torn off already): he crashes into it and falls into
    // the pool.
    void CrashIntoAwning(ActorBrain& brain);

    Item* theMat = nullptr;
    Item* theHedgehogMat = nullptr;
    Item* theMatGuarded = nullptr;
    Item* theSandCastle = nullptr;
    Item* theCrayfishCastle = nullptr;
    Item* theDestroyedCastle = nullptr;
    Item* theBillBoard = nullptr;
    Item* theDivingBoard = nullptr;
    Item* theDivingBoardSpring = nullptr;
    Item* theSpringAtThePool = nullptr;
    Item* thePool = nullptr;
    Item* theDeckChair = nullptr;
    Item* theAwning = nullptr;
    Item* theAwningClosed = nullptr;
    Item* theAwningPole = nullptr;
    Item* theHandle = nullptr;
    Item* theMirelleMat = nullptr;
    Item* theMirelleMatGuarded = nullptr;
    Item* theShell = nullptr;
    Item* theShellCrayfish = nullptr;
    Item* theElephant = nullptr;
    Item* theBucketElephantWater = nullptr;
    Item* theBucketElephantEmpty = nullptr;
    Item* theBarWhiskey = nullptr;
    Actor* theMother = nullptr;
    Actor* theBarKeep = nullptr;
    Actor* theKid = nullptr;
};

class MotherBrain : public Core::ExtendedSOOf<MotherBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
        f.Field("sunTimeSeconds", &MotherBrain::sunTimeSeconds);
        f.Field("swimTimeSeconds", &MotherBrain::swimTimeSeconds);
    }

    MotherBrain() = default;
    MotherBrain(const MotherBrain& other)
        : ExtendedSOOf(other), sunTimeSeconds(other.sunTimeSeconds), swimTimeSeconds(other.swimTimeSeconds) {}

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToDeckChairState(ActorBrain& brain);
    void WaitForSwimState(ActorBrain& brain);
    void GoToPoolState(ActorBrain& brain);
    void HurtNeighborState(ActorBrain& brain);

    // Seconds she sunbathes in her deck chair, and swims.
    float sunTimeSeconds = 20;
    float swimTimeSeconds = 17;

  private:
    Item* theDeckChair = nullptr;
    Item* thePool = nullptr;
    Actor* theNeighbor = nullptr;
};

class MirelleBrain : public Core::ExtendedSOOf<MirelleBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToMirelleMatState(ActorBrain& brain);
    void LetKidCryState(ActorBrain& brain);
    void DefendKidState(ActorBrain& brain);
    void HurtNeighborState(ActorBrain& brain);

  private:
    Item* theDestroyedCastle = nullptr;
    Item* theMirelleMat = nullptr;
    Item* theMirelleMatGuarded = nullptr;
    Actor* theKid = nullptr;
};

class KidBrain : public Core::ExtendedSOOf<KidBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    // He takes every command at once.
    HandleAbleTag MayHandleCommand(ActorBrain&, const Command&) override { return HandleAbleTag::Yes; }
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;
    void DoNothingState(ActorBrain& brain);
};

class BarKeeperBrain : public Core::ExtendedSOOf<BarKeeperBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    void InitState(ActorBrain& brain) override;
    void WaitState(ActorBrain& brain);
    void BeDrunkState(ActorBrain& brain);

  private:
    Item* theBucketBar = nullptr;
    Item* theBucketBarGuarded = nullptr;
    Item* theBarWhiskey = nullptr;
};

}  // namespace Brakk::Game::LevelDarling
