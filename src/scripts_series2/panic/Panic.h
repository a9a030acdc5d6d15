#pragma once
// Panic, on a ship of four quarters and the bridge: the neighbour goes round the shower, the bouquet, the
// bridge door (and, once it is open, the steering wheel), the pistol and the hatch. The player's tricks as
// he meets them: the wash bucket over the shower while Mirelle showers, and the prepared bouquet (each
// time Mirelle beats him); the prepared pistol while the mother lies in her deck chair (she beats him);
// the prepared hatch, open or closed; and the prepared steering wheel, which he can reach only once the
// captain has crashed on the prepared grog, and which ends the level. Mirelle stands at the bouquet and
// showers after a beating; the mother lies in her deck chair, sleeps on "standup" and chases the player
// on "run"; the captain sleeps at the wheel and drinks his grog; the parakeet flies off whenever the
// neighbour or the player comes into its room, and dies at the clean glass.

#include "scripts_series2/CharacterBrakk2.h"
#include "scripts_series2/NeighborBrakk2.h"

namespace Brakk::Game::LevelPanic {

namespace Rooms {
inline constexpr std::string_view Bridge = "bridge";
inline constexpr std::string_view TopLeft = "topleft";
inline constexpr std::string_view TopRight = "topright";
inline constexpr std::string_view BottomLeft = "bottomleft";
inline constexpr std::string_view BottomRight = "bottomright";
}  // namespace Rooms

namespace WorldObjects {
inline constexpr std::string_view Pistol = "bottomleft/pistol";
inline constexpr std::string_view PistolManip = "bottomleft/pistol_manip";
inline constexpr std::string_view PistolGround = "bottomleft/pistol_ground";
inline constexpr std::string_view Grog = "bridge/grog";
inline constexpr std::string_view GrogManip = "bridge/grog_manip";
inline constexpr std::string_view GrogGuarded = "bridge/grog_guarded";
inline constexpr std::string_view HatchOpen = "bottomright/hatch_open";
inline constexpr std::string_view HatchOpenManip = "bottomright/hatch_open_manip";
inline constexpr std::string_view HatchClosed = "bottomright/hatch_closed";
inline constexpr std::string_view HatchClosedManip = "bottomright/hatch_closed_manip";
inline constexpr std::string_view Glass = "bridge/glass";
inline constexpr std::string_view GlassClean = "bridge/glass_clean";
inline constexpr std::string_view Steering = "bridge/steering";
inline constexpr std::string_view SteeringCaptain = "bridge/steering_captain";
inline constexpr std::string_view SteeringManip = "bridge/steering_manip";
inline constexpr std::string_view Bouquet = "topleft/bouquet";
inline constexpr std::string_view BouquetManip = "topleft/bouquet_manip";
inline constexpr std::string_view BouquetEmpty = "topleft/bouquet_empty";
inline constexpr std::string_view BridgeDoor = "topright/door_closed";
// A portal: present while the door stands open.
inline constexpr std::string_view BridgeDoorOpen = "topright/bridge";
inline constexpr std::string_view DeckChair = "topright/deckchair";
inline constexpr std::string_view Reling = "bottomright/reling";
inline constexpr std::string_view Shower = "bottomleft/shipshower";
inline constexpr std::string_view ShowerGuarded = "bottomleft/shipshower_guarded";
inline constexpr std::string_view Bucket = "bottomleft/washbucket";
inline constexpr std::string_view BucketManip = "bottomleft/washbucket_manip";
inline constexpr std::string_view Mop = "bottomleft/mop";
inline constexpr std::string_view Pillar = "topleft/pillar";
inline constexpr std::string_view Parrot = "topleft/parakeet";
inline constexpr std::string_view ParrotDead = "topleft/parakeet_dead";
inline constexpr std::string_view Fish = "bottomright/fish";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view Flowers = "flowers";
inline constexpr std::string_view Return = "return";
inline constexpr std::string_view Mop = "mop";
inline constexpr std::string_view Bucket = "bucket";
inline constexpr std::string_view Die = "die";
inline constexpr std::string_view Use = "use";
inline constexpr std::string_view Crash = "crash";
inline constexpr std::string_view LookAround = "lookaround";
inline constexpr std::string_view Give = "give";
inline constexpr std::string_view Close = "close";
inline constexpr std::string_view Leave = "leave";
inline constexpr std::string_view Wait = "wait";
inline constexpr std::string_view Disappear = "disappear";
inline constexpr std::string_view Appear = "appear";
inline constexpr std::string_view Stand = "ms";
inline constexpr std::string_view MirelleStand = "ms2";
inline constexpr std::string_view Awake = "awake";
inline constexpr std::string_view Sleep = "sleep";
inline constexpr std::string_view Drink = "drink";
inline constexpr std::string_view Shout = "shout";
}  // namespace Anims

namespace Triggers {
inline constexpr std::string_view Flowers = "flowers";
inline constexpr std::string_view StandUp = "standup";
inline constexpr std::string_view Shout = "shout";
inline constexpr std::string_view Crash = "crash";
}  // namespace Triggers

namespace Icons {
inline constexpr std::string_view Sleep = "sleep";
}  // namespace Icons

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk2::Reflect(f);
    }

    void InitState(ActorBrain& brain) override;

    void GoToShowerState(ActorBrain& brain);
    void WaitForMirelleFightState(ActorBrain& brain);
    void GoToBouquetState(ActorBrain& brain);
    void GoToBridgeDoorState(ActorBrain& brain);
    void GoToSteeringState(ActorBrain& brain);
    void UsePistolState(ActorBrain& brain);
    void WaitForMotherFightState(ActorBrain& brain);
    void TakePistolState(ActorBrain& brain);
    void ReturnPistolState(ActorBrain& brain);
    void GoToHatchState(ActorBrain& brain);
    void FinishLevelState(ActorBrain& brain);

  private:
    void AssignCachedItems();

    Item* thePistol = nullptr;
    Item* thePistolManip = nullptr;
    Item* thePistolGround = nullptr;
    Item* theHatchOpen = nullptr;
    Item* theHatchOpenManip = nullptr;
    Item* theHatchClosed = nullptr;
    Item* theHatchClosedManip = nullptr;
    Item* theSteering = nullptr;
    Item* theSteeringCaptain = nullptr;
    Item* theSteeringManip = nullptr;
    Item* theBouquet = nullptr;
    Item* theBouquetManip = nullptr;
    Item* theBouquetEmpty = nullptr;
    Item* theBridgeDoor = nullptr;
    Portal* theBridgeDoorOpenPortal = nullptr;
    Item* theDeckChair = nullptr;
    Item* theShower = nullptr;
    Item* theShowerGuarded = nullptr;
    Item* theBucket = nullptr;
    Item* theBucketManip = nullptr;
    Item* theFish = nullptr;
    Actor* theMirelleActor = nullptr;
    Actor* theMotherActor = nullptr;

    // Where he goes on once Mirelle has beaten him.
    State postMirelleFightState;
    // The prepared closed hatch has played; he passes the hatch from then on.
    bool isHatchClosed = false;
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

    void GoToBouquetState(ActorBrain& brain);
    void DoNothingState(ActorBrain& brain);
    void GoToParrotState(ActorBrain& brain);
    void HurtNeighborState(ActorBrain& brain);
    void WaitAfterFightState(ActorBrain& brain);
    void GoToShowerState(ActorBrain& brain);

  protected:
    void OnEnabled() override;

  private:
    Item* theShower = nullptr;
    Item* theShowerGuarded = nullptr;
    Item* theBucket = nullptr;
    Item* theMop = nullptr;
    Item* theBouquet = nullptr;
    Item* thePillar = nullptr;
    Actor* theNeighbor = nullptr;
    // The wash bucket and the mop come with her first shower.
    bool shouldAddBucketObject = true;
    int startSpriteLayer = 0;
};

class MotherBrain : public Core::ExtendedSOOf<MotherBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
        f.Field("sleepTimeSeconds", &MotherBrain::sleepTimeSeconds);
    }

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void LieAwakeState(ActorBrain& brain);
    void SleepInDeckChairState(ActorBrain& brain);
    void GoToRelingState(ActorBrain& brain);
    void HurtNeighborState(ActorBrain& brain);

    // Seconds she sleeps in the deck chair.
    float sleepTimeSeconds = 50;

  private:
    Item* theDeckChair = nullptr;
    Item* theReling = nullptr;
    Actor* theNeighbor = nullptr;
    int startSpriteOrderLayer = 0;
};

class CaptainBrain : public Core::ExtendedSOOf<CaptainBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void SleepState(ActorBrain& brain);
    void DrinkGrogState(ActorBrain& brain);
    void ShoutState(ActorBrain& brain);
    void DoNothingState(ActorBrain& brain);

  private:
    Item* theGrog = nullptr;
    Item* theGrogManip = nullptr;
    Item* theGrogGuarded = nullptr;
    Item* theSteering = nullptr;
    Item* theSteeringCaptain = nullptr;
};

class ParakeetBrain : public Core::ExtendedSOOf<ParakeetBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    void InitState(ActorBrain& brain) override;
    void CheckParrotState(ActorBrain& brain);

  private:
    Item* theGlass = nullptr;
    Item* theGlassClean = nullptr;
    Item* theDeadParrot = nullptr;
    Item* thePillar = nullptr;
    Actor* theJasko = nullptr;
    Actor* theNeighbor = nullptr;
    bool isDead = false;
    // Away from its pillar until its room is free again.
    bool hasFlownAway = false;
};

}  // namespace Brakk::Game::LevelPanic
