#pragma once
// Enlightenment, on a beach of four rooms (the beach's two halves, the pool and the bar): the neighbour
// sunbathes in his deck chair until the mother calls him; on her order he carries the dog Fifi to the
// turban shop and to the elephant in the bar, where Fifi attacks the elephant and comes back to him, and
// carries her back to the pool. The player's tricks as he meets them: the hedgehog in his chair (which
// electrifies with the beach pole damaged), the bone given to the sleeping Fifi (tickling her throws
// him off the diving board, into the pool when the board is oiled), the prepared turban shop, and the
// bat at the bar, with which Fifi hits him and the mother beats him. Mirelle sunbathes and showers; a
// helper empties the pool once the valve is prepared.

#include "scripts_series2/CharacterBrakk2.h"
#include "scripts_series2/NeighborBrakk2.h"

namespace Brakk::Game::LevelEnlightenment {

namespace Rooms {
inline constexpr std::string_view Pool = "pool";
inline constexpr std::string_view BeachRight = "beachright";
inline constexpr std::string_view BeachLeft = "beachleft";
inline constexpr std::string_view Bar = "bar";
}  // namespace Rooms

namespace WorldObjects {
inline constexpr std::string_view MotherDeckChair = "pool/deckchair";
inline constexpr std::string_view NeighborDeckChair = "beachleft/deckchair";
inline constexpr std::string_view NeighborDeckChairGuarded = "beachleft/deckchair_guarded";
inline constexpr std::string_view NeighborDeckChairHedgehog = "beachleft/deckchair_hedgehog";
inline constexpr std::string_view Divingboard = "pool/divingboard";
inline constexpr std::string_view DivingboardOil = "pool/divingboard_oil";
inline constexpr std::string_view ToolBelt = "beachleft/toolbelt";
inline constexpr std::string_view ToolBeltGround = "beachleft/toolbelt_ground";
inline constexpr std::string_view FifiSleep = "pool/fifi_sleep";
inline constexpr std::string_view FifiBone = "pool/fifi_bone";
inline constexpr std::string_view Bone = "pool/bone";
inline constexpr std::string_view DogBasket = "pool/dogbasket";
// The pool's ladders stand for its two states: full, and emptied.
inline constexpr std::string_view FullPoolLadder = "pool/pool";
inline constexpr std::string_view EmptyPoolLadder = "pool/pool_empty";
inline constexpr std::string_view FullPoolWater = "pool/fullpool";
inline constexpr std::string_view EmptyPoolNoWater = "pool/emptypool";
inline constexpr std::string_view Elephant = "bar/elefant";
inline constexpr std::string_view BarBat = "bar/bat";
inline constexpr std::string_view Help = "help";
inline constexpr std::string_view TurbanShop = "beachright/turbanshop";
inline constexpr std::string_view TurbanShopOctopus = "beachright/turbanshop_octopus";
inline constexpr std::string_view TurbanShopHedgehog = "beachright/turbanshop_hedgehog";
inline constexpr std::string_view PoolValve = "beachleft/poolvalve";
inline constexpr std::string_view PoolValveHelp = "beachleft/poolvalve_help";
inline constexpr std::string_view Octopus = "beachleft/octopus";
inline constexpr std::string_view PoleDamaged = "beachleft/pole_damaged";
inline constexpr std::string_view MatMirelle = "beachleft/mat_mirelle";
inline constexpr std::string_view MatMirelleGuarded = "beachleft/mat_mirelle_guarded";
inline constexpr std::string_view Shower = "beachleft/shower";
inline constexpr std::string_view ShowerGuarded = "beachleft/shower_guarded";
inline constexpr std::string_view Bra = "beachleft/bra";
inline constexpr std::string_view BraGuarded = "beachleft/bra_guarded";
inline constexpr std::string_view Kid = "kid";
inline constexpr std::string_view FifiActor = "fifi";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view Sit = "sit";
inline constexpr std::string_view Bark = "bark";
inline constexpr std::string_view Closed = "closed";
inline constexpr std::string_view FallEmpty = "fall_empty";
inline constexpr std::string_view FallWater = "fall_water";
inline constexpr std::string_view Tickle = "tickle";
inline constexpr std::string_view TakeBone = "take_bone";
inline constexpr std::string_view DogAttack = "dogattack";
inline constexpr std::string_view DogAttackBat = "dogattack_bat";
inline constexpr std::string_view FifiBat = "fifi_bat";
inline constexpr std::string_view TryTurban = "try_turban";
inline constexpr std::string_view Electrify = "electrify";
inline constexpr std::string_view TakeBra = "takebra";
inline constexpr std::string_view PutBra = "putbra";
inline constexpr std::string_view SearchBra = "searchbra";
inline constexpr std::string_view Flush = "flush";
inline constexpr std::string_view Fall = "fall";
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Put = "put";
inline constexpr std::string_view Put1 = "put1";
inline constexpr std::string_view Put3 = "put3";
inline constexpr std::string_view Take1 = "take1";
inline constexpr std::string_view Take3 = "take3";
inline constexpr std::string_view Wakeup = "wakeup";
inline constexpr std::string_view Search = "search";
inline constexpr std::string_view Invisible = "inv";
inline constexpr std::string_view Stand = "ms0";
inline constexpr std::string_view Wait = "wait";
inline constexpr std::string_view Disappear = "disappear";
inline constexpr std::string_view Appear = "appear";
inline constexpr std::string_view Sleep = "sleep";
inline constexpr std::string_view Awake = "awake";
inline constexpr std::string_view CallNeighbor = "callneighbor";
inline constexpr std::string_view Order = "order";
}  // namespace Anims

namespace Anchors {
// On the neighbour: where Fifi is put down at the elephant and at the turban shop.
inline constexpr std::string_view Fifi1 = "fifi_1";
inline constexpr std::string_view Fifi3 = "fifi_3";
}  // namespace Anchors

namespace Triggers {
inline constexpr std::string_view Crash = "crash";
}  // namespace Triggers

namespace Icons {
inline constexpr std::string_view Sleep = "sleep";
}  // namespace Icons

class FifiBrain;

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk2> {
  public:
    // The draw layer on which he puts the Fifi actor down.
    static constexpr int FifiSpriteOrder = 3;

    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk2::Reflect(f);
        f.Field("sunTimeSeconds", &NeighborBrain::sunTimeSeconds);
    }

    NeighborBrain() = default;
    NeighborBrain(const NeighborBrain& other) : ExtendedSOOf(other), sunTimeSeconds(other.sunTimeSeconds) {}

    // Takes no latch: "call", "order" and "mother_fight" switch his states directly.
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToDeckChairState(ActorBrain& brain);
    void SleepInDeckChairState(ActorBrain& brain);
    void LieAwakeInDeckChairState(ActorBrain& brain);
    void RunToMotherState(ActorBrain& brain);
    void WaitForMotherOrderState(ActorBrain& brain);
    void GoToFifiState(ActorBrain& brain);
    void TakeBoneState(ActorBrain& brain);
    void TakeFifiState(ActorBrain& brain);
    void GoToTurbanShopState(ActorBrain& brain);
    void GoToElephantState(ActorBrain& brain);
    void WaitForMotherFightState(ActorBrain& brain);
    void FinishMotherFightState(ActorBrain& brain);
    void WaitForFifiState(ActorBrain& brain);
    void ReturnFifiState(ActorBrain& brain);

    // Whether the bat lay at the bar when he put Fifi down at the elephant: she attacks with it then,
    // and he waits for the mother's beating. Fifi reads it, so that the two never take different ways.
    bool FifiTakesTheBat() const { return fifiTakesTheBat; }

    // Seconds he sleeps in his deck chair.
    float sunTimeSeconds = 10;

  private:
    void AssignCachedItems();
    // Adds the Fifi actor beside him at his anchor of that name.
    void PutFifiDown(ActorBrain& brain, std::string_view room, std::string_view anchor);

    Item* theMotherDeckChair = nullptr;
    Item* theNeighborChair = nullptr;
    Item* theNeighborChairGuarded = nullptr;
    Item* theNeighborChairHedgehog = nullptr;
    Item* thePoleDamaged = nullptr;
    Item* theDivingboard = nullptr;
    Item* theDivingboardOil = nullptr;
    Item* theFifiSleep = nullptr;
    Item* theFifiWithBone = nullptr;
    Item* theBone = nullptr;
    Item* theDogbasket = nullptr;
    Item* theFullPoolLadder = nullptr;
    Item* theEmptyPoolLadder = nullptr;
    Item* theElephant = nullptr;
    Item* theBarBat = nullptr;
    Item* theTurbanShop = nullptr;
    Item* theTurbanShopOctopus = nullptr;
    Item* theTurbanShopHedgehog = nullptr;
    Actor* theFifiActor = nullptr;
    Actor* theMotherActor = nullptr;
    FifiBrain* theFifiBrain = nullptr;
    // Where he goes on when the mother gives no order.
    State preMotherCallState;
    bool fifiTakesTheBat = false;
};

class FifiBrain : public Core::ExtendedSOOf<FifiBrain, CharacterBrakk2> {
  public:
    static constexpr float WaitForNeighborGettingHitSeconds = 5;

    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToElephantState(ActorBrain& brain);
    void WaitForNeighborGettinHitState(ActorBrain& brain);
    void GoBackToNeighborState(ActorBrain& brain);
    void DoNothingState(ActorBrain& brain);

    // Raised when she stands at the neighbour after her attack; he lowers it once he has picked her up.
    bool IsRunningToNeighbor = false;

  private:
    Item* theElephant = nullptr;
    Item* theBarBat = nullptr;
    Actor* theNeighborActor = nullptr;
    Actor* theMotherActor = nullptr;
};

class MotherBrain : public Core::ExtendedSOOf<MotherBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
        f.Field("sleepTimeSeconds", &MotherBrain::sleepTimeSeconds);
        f.Field("awakeTimeSeconds", &MotherBrain::awakeTimeSeconds);
    }

    MotherBrain() = default;
    MotherBrain(const MotherBrain& other)
        : ExtendedSOOf(other),
          sleepTimeSeconds(other.sleepTimeSeconds),
          awakeTimeSeconds(other.awakeTimeSeconds) {}

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToDeckChairState(ActorBrain& brain);
    void CallNeighborState(ActorBrain& brain);
    void WaitForNeighborState(ActorBrain& brain);
    void LieAwakeState(ActorBrain& brain);
    void HurtNeighborState(ActorBrain& brain);

    // Seconds she sleeps in her deck chair, and lies awake there when she does not call.
    float sleepTimeSeconds = 20;
    float awakeTimeSeconds = 15;

  private:
    void AssignCachedItems();
    // She is in her deck chair: shown awake there.
    void ShowAwake(ActorBrain& brain);

    Item* theMotherDeckChair = nullptr;
    Item* theNeighborChairGuarded = nullptr;
    Item* thePool = nullptr;
    Actor* theNeighbor = nullptr;
};

class MirelleBrain : public Core::ExtendedSOOf<MirelleBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
        f.Field("sunTimeSeconds", &MirelleBrain::sunTimeSeconds);
        f.Field("showerTimeSeconds", &MirelleBrain::showerTimeSeconds);
    }

    MirelleBrain() = default;
    MirelleBrain(const MirelleBrain& other)
        : ExtendedSOOf(other),
          sunTimeSeconds(other.sunTimeSeconds),
          showerTimeSeconds(other.showerTimeSeconds) {}

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToMirelleMatState(ActorBrain& brain);
    void LeaveMirelleMatState(ActorBrain& brain);
    void GoToShowerState(ActorBrain& brain);
    void PutBraState(ActorBrain& brain);
    void TakeBraState(ActorBrain& brain);

    // Seconds on her mat, and of game time in the shower before she takes her bra back.
    float sunTimeSeconds = 10;
    float showerTimeSeconds = 10;

  private:
    Item* theMirelleMat = nullptr;
    Item* theMirelleMatGuarded = nullptr;
    Item* theShower = nullptr;
    Item* theShowerGuarded = nullptr;
    Item* theBra = nullptr;
    Item* theBraGuarded = nullptr;
};

class AuxBrain : public Core::ExtendedSOOf<AuxBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    void InitState(ActorBrain& brain) override;
    void CheckPoolValveState(ActorBrain& brain);
    void DoNothingState(ActorBrain& brain);

  private:
    Item* theFullPoolLadder = nullptr;
    Item* theEmptyPoolLadder = nullptr;
    Item* thePoolWater = nullptr;
    Item* thePoolNoWater = nullptr;
    Item* thePoolValveHelp = nullptr;
    Item* thePoolValveOctopus = nullptr;
};

}  // namespace Brakk::Game::LevelEnlightenment
