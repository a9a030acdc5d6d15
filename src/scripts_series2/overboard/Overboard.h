#pragma once
// Overboard, on a ship of four quarters and the cabin: the neighbour goes round the dish, the fishing
// rod, the boat, the life vest and the diving gear. The player's tricks as he meets them: the prepared
// dish, which sends him running to the WC (with the signs swapped, into the women's WC, where Mirelle
// beats him); the prepared rod; the prepared boat, which drifts off with him until he climbs back up the
// ladder; the prepared life vest and diving gear; and the phone, whose ring brings him running to the
// cabin (a crash when the kid was prepared). Mirelle waits in the women's WC and goes where the level's
// commands send her; the mother sleeps in her deck chair and shouts at the kid; a helper frees the
// handbag once the pet is prepared, and makes the pet snarl while the player is on its quarter.

#include "scripts_series2/CharacterBrakk2.h"
#include "scripts_series2/NeighborBrakk2.h"

namespace Brakk::Game::LevelOverboard {

namespace Rooms {
inline constexpr std::string_view TopLeft = "topleft";
inline constexpr std::string_view TopRight = "topright";
inline constexpr std::string_view BottomLeft = "bottomleft";
inline constexpr std::string_view BottomRight = "bottomright";
inline constexpr std::string_view Cabin = "cabin";
}  // namespace Rooms

namespace WorldObjects {
inline constexpr std::string_view Dish = "topleft/dish";
inline constexpr std::string_view DishManip = "topleft/dish_manip";
// The men's WC and the women's.
inline constexpr std::string_view WCLeft = "topleft/wcleft";
inline constexpr std::string_view WCRight = "topleft/wcright";
inline constexpr std::string_view WCSign = "topleft/wcsign";
inline constexpr std::string_view WCSignManip = "topleft/wcsign_manip";
inline constexpr std::string_view Rod = "topleft/rod";
inline constexpr std::string_view RodManip = "topleft/rod_manip";
inline constexpr std::string_view Boat = "bottomleft/boat";
inline constexpr std::string_view BoatManip = "bottomleft/boat_manip";
inline constexpr std::string_view BoatGone = "bottomleft/boat_gone";
inline constexpr std::string_view Ladder = "bottomleft/ladder";
inline constexpr std::string_view Lifevest = "bottomleft/lifevest";
inline constexpr std::string_view LifevestManip = "bottomleft/lifevest_manip";
inline constexpr std::string_view Diving = "bottomright/diving";
inline constexpr std::string_view DivingManip = "bottomright/diving_manip";
inline constexpr std::string_view CabinPhone = "cabin/phone";
inline constexpr std::string_view Phone = "topleft/phone";
inline constexpr std::string_view PhoneManip = "topleft/phone_manip";
inline constexpr std::string_view KidManip = "kid_manip";
inline constexpr std::string_view Kid = "kid";
inline constexpr std::string_view DeckChair = "topright/deckchair";
inline constexpr std::string_view Reling = "topleft/reling";
inline constexpr std::string_view Handbag = "topright/handbag";
inline constexpr std::string_view HandbagGuarded = "topright/handbag_guarded";
inline constexpr std::string_view Fifi = "fifi";
inline constexpr std::string_view FifiManip = "fifi_manip";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view Snarl = "snarl";
inline constexpr std::string_view Gone = "gone";
inline constexpr std::string_view Climb = "climb";
inline constexpr std::string_view Puke = "puke";
inline constexpr std::string_view Mad = "mad";
inline constexpr std::string_view Ring = "ring";
inline constexpr std::string_view Laugh = "laugh";
inline constexpr std::string_view UsedWC = "used";
inline constexpr std::string_view Use = "use";
inline constexpr std::string_view Stand = "ms";
inline constexpr std::string_view Fear = "fear";
inline constexpr std::string_view LookAround = "lookaround";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view Crash = "crash";
inline constexpr std::string_view Enter = "enter";
inline constexpr std::string_view Leave = "leave";
inline constexpr std::string_view Look = "look";
inline constexpr std::string_view Shout = "shout";
}  // namespace Anims

namespace Triggers {
inline constexpr std::string_view Puke = "puke";
inline constexpr std::string_view RodDone = "roddone";
inline constexpr std::string_view RodHook = "rodhook";
inline constexpr std::string_view GoUp = "goup";
inline constexpr std::string_view Bonbons = "bonbons";
inline constexpr std::string_view Phone = "phone";
}  // namespace Triggers

namespace Anchors {
inline constexpr std::string_view Beat = "beat";
}  // namespace Anchors

namespace Icons {
inline constexpr std::string_view Sleep = "sleep";
}  // namespace Icons

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk2::Reflect(f);
    }

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToDishState(ActorBrain& brain);
    void RunToWCState(ActorBrain& brain);
    void WaitForMirelleFightState(ActorBrain& brain);
    void RepairWCSignState(ActorBrain& brain);
    void GoToRodState(ActorBrain& brain);
    void GoToBoatState(ActorBrain& brain);
    void ClimbUpLadderState(ActorBrain& brain);
    void GoToLifeVestState(ActorBrain& brain);
    void GoToDiveGearState(ActorBrain& brain);
    void RunToPhoneState(ActorBrain& brain);

  private:
    void AssignCachedItems();
    // The life vest and the diving gear: he uses it, and the prepared one is a trick that he mends.
    void UseGear(ActorBrain& brain, Item* gear, Item* gearManip, State next);

    Item* theDish = nullptr;
    Item* theDishManip = nullptr;
    Item* theWCLeftM = nullptr;
    Item* theWCRightF = nullptr;
    Item* theWCSign = nullptr;
    Item* theWCSignManip = nullptr;
    Item* theRod = nullptr;
    Item* theRodManip = nullptr;
    Item* theBoat = nullptr;
    Item* theBoatManip = nullptr;
    Item* theBoatGone = nullptr;
    Item* theLadder = nullptr;
    Item* theLifeVest = nullptr;
    Item* theLifeVestManip = nullptr;
    Item* theDiveGear = nullptr;
    Item* theDiveGearManip = nullptr;
    Item* theCabinPhone = nullptr;
    Item* thePhone = nullptr;
    Item* thePhoneManip = nullptr;
    Item* theKidManip = nullptr;
    // Where he goes on once he has been at the phone.
    State preRunToPhoneState;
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

    void GoToWCState(ActorBrain& brain);
    void DoNothingState(ActorBrain& brain);
    void GoToRelingState(ActorBrain& brain);
    void GoToKidState(ActorBrain& brain);
    void LaughAtNeighborState(ActorBrain& brain);
    void HurtNeighborState(ActorBrain& brain);

  protected:
    void OnEnabled() override;

  private:
    // She is in the women's WC while it shows "used".
    bool IsInWC() const;

    Item* theWCRight = nullptr;
    Item* theReling = nullptr;
    Item* theKid = nullptr;
    Actor* theNeighborActor = nullptr;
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

    void SleepInDeckChairState(ActorBrain& brain);
    void AwokenInDeckChairState(ActorBrain& brain);
    void GoToKidState(ActorBrain& brain);

    // Seconds she sleeps in the deck chair.
    float sleepTimeSeconds = 20;

  private:
    Item* theDeckChair = nullptr;
    Item* theKid = nullptr;
    Actor* theNeighborActor = nullptr;
};

class AuxBrain : public Core::ExtendedSOOf<AuxBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    HandleAbleTag MayHandleCommand(ActorBrain&, const Command&) override { return HandleAbleTag::Yes; }
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;
    void RunState(ActorBrain& brain);

  private:
    Item* theFifi = nullptr;
    Item* theFifiManip = nullptr;
    Item* theHandBag = nullptr;
    Item* theHandBagGuarded = nullptr;
    Actor* theJaskoActor = nullptr;
};

}  // namespace Brakk::Game::LevelOverboard
