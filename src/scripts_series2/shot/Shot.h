#pragma once
// Shot, on a ship of four quarters. The mother sends the neighbour for her pillows: she throws one off her
// deck chair, calls him ("call"), waits for him at the chair and orders him ("order") to fetch them;
// then she sleeps and wakes in her chair in a loop. Between errands he carries Fifi about: from her
// blanket to the ramp, where he shoots at the toy; from the ramp to the weights, where Mirelle marvels
// at him; home to the blanket; then he takes the dynamite to the rail. The player's tricks as he meets
// them: the fart cushion for pillows (the mother beats him); the prepared ramp, after whose shot Fifi
// flies and the mother beats him; the rubber harpoon; the prepared dumbbell (Mirelle laughs); and the
// sticky dynamite, which goes off at the rail. Fifi is a family of five items, of which at most one is
// present; while he carries her, none is.

#include "scripts_series2/CharacterBrakk2.h"
#include "scripts_series2/NeighborBrakk2.h"

#include "engine/scene/Handle.h"

namespace Brakk::Game::LevelShot {

namespace Rooms {
inline constexpr std::string_view TopLeft = "topleft";
inline constexpr std::string_view TopRight = "topright";
inline constexpr std::string_view BottomLeft = "bottomleft";
inline constexpr std::string_view BottomRight = "bottomright";
}  // namespace Rooms

namespace WorldObjects {
inline constexpr std::string_view DynamiteBox = "topright/dynamitebag";
inline constexpr std::string_view DynamiteBoxManip = "topright/dynamitebag_manip";
inline constexpr std::string_view DeckChair = "topleft/deckchair";
inline constexpr std::string_view Pillows = "topright/pillows";
inline constexpr std::string_view PillowsManip = "topright/pillows_manip";
inline constexpr std::string_view Reling = "topright/reling";
inline constexpr std::string_view Ramp = "bottomleft/ramp";
inline constexpr std::string_view RampManip = "bottomleft/ramp_manip";
inline constexpr std::string_view AnimalBox = "bottomleft/animalbox";
inline constexpr std::string_view AnimalBoxManip = "bottomleft/animalbox_manip";
inline constexpr std::string_view Harpoon = "bottomleft/harpoon";
inline constexpr std::string_view HarpoonManip = "bottomleft/harpoon_manip";
inline constexpr std::string_view Dumbbell = "bottomright/dumbbell";
inline constexpr std::string_view DumbbellManip = "bottomright/dumbbell_manip";
inline constexpr std::string_view TopleftRabbit = "topleft/rabbit";
inline constexpr std::string_view BottomleftRabbit = "bottomleft/rabbit";
inline constexpr std::string_view TopleftFleaBlanket = "topleft/fleablanket";
inline constexpr std::string_view TopLeftUsedBlanket = "topleft/usedblanket";
inline constexpr std::string_view Hideout = "topright/ventpipe";
inline constexpr std::string_view Toybox = "bottomleft/toybox";
inline constexpr std::string_view Fartbag = "fartbag";
inline constexpr std::string_view TopLeftFifi = "topleft/fifi";
inline constexpr std::string_view TopLeftFifiAlone = "topleft/fifialone";
inline constexpr std::string_view BottomLeftFifi = "bottomleft/fifi";
inline constexpr std::string_view BottomLeftFifi2 = "bottomleft/fifi2";
inline constexpr std::string_view BottomRightFifi = "bottomright/fifi";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view Fish = "fish";
inline constexpr std::string_view Explode = "explode";
inline constexpr std::string_view PillowSlip = "pillow_slip";
inline constexpr std::string_view ShootBear = "shootbear";
inline constexpr std::string_view RubberBear = "rubberbear";
inline constexpr std::string_view ShootRabbit = "shootrabbit";
inline constexpr std::string_view RubberRabbit = "rubberrabbit";
inline constexpr std::string_view MotherFart = "fart";
inline constexpr std::string_view SitdownFart = "sitdown_fart";
inline constexpr std::string_view SitdownPillow = "sitdown_pillow";
inline constexpr std::string_view SleepPillow = "sleep_pillow";
inline constexpr std::string_view SleepPillowLoop = "sleep_pillow_loop";
inline constexpr std::string_view Laugh = "laugh";
inline constexpr std::string_view Marvel = "marvel";
inline constexpr std::string_view Bear = "bear";
inline constexpr std::string_view Rabbit = "rabbit";
inline constexpr std::string_view SearchRabbit = "search_rabbit";
inline constexpr std::string_view FuckRabbit = "fuck_rabbit";
inline constexpr std::string_view Load = "load";
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Give = "give";
inline constexpr std::string_view Put = "put";
inline constexpr std::string_view Use = "use";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view Appear = "appear";
inline constexpr std::string_view Invisible = "inv";
inline constexpr std::string_view Empty = "empty";
inline constexpr std::string_view Stand = "ms";
inline constexpr std::string_view NeighborStand = "ms0";
inline constexpr std::string_view NeighborTurn = "ms3";
inline constexpr std::string_view LaughLeft = "laughleft";
inline constexpr std::string_view Fear = "fear";
inline constexpr std::string_view LookAround = "lookaround";
inline constexpr std::string_view CallNeighbor = "callneighbor";
inline constexpr std::string_view Order = "order";
inline constexpr std::string_view Look = "look";
}  // namespace Anims

namespace Triggers {
inline constexpr std::string_view MotherPillow = "mother_pillow";
inline constexpr std::string_view MotherFart = "mother_fart";
inline constexpr std::string_view MotherFifi = "fifi_crash";
}  // namespace Triggers

namespace Anchors {
inline constexpr std::string_view Fifi1 = "fifi_1";
inline constexpr std::string_view Fifi3 = "fifi_3";
}  // namespace Anchors

namespace Icons {
inline constexpr std::string_view BringPillow = "pillow_bring";
inline constexpr std::string_view GetPillow = "pillow_bring";
inline constexpr std::string_view ShootTeddy = "teddy_shoot";
inline constexpr std::string_view Sleep = "sleep";
inline constexpr std::string_view Inactive = "inactive";
}  // namespace Icons

// Fifi's five items and the two blankets, in the order in which both scripts look for them, and the
// carrying test that they share.
struct FifiPlaces {
    void Fetch(Logic::LogicController* logic);
    // The first of the five that is present, or none.
    Item* FirstPresentFifi() const;
    // The neighbour carries Fifi when none of her items is present and her blanket (if any lies there)
    // plays "empty".
    bool IsCarried() const;

    Item* topLeft = nullptr;
    Item* topLeftAlone = nullptr;
    Item* bottomLeft = nullptr;
    Item* bottomLeft2 = nullptr;
    Item* bottomRight = nullptr;
    Item* usedBlanket = nullptr;
    Item* fleaBlanket = nullptr;
};

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk2::Reflect(f);
    }

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    bool IsCarryingFifi() const { return fifi.IsCarried(); }

    void WaitForMotherCallState(ActorBrain& brain);
    void RunToMotherState(ActorBrain& brain);
    void WaitForMotherOrderState(ActorBrain& brain);
    void GrabCushionState(ActorBrain& brain);
    void BringCushionState(ActorBrain& brain);
    void WaitForMotherFartFightState(ActorBrain& brain);
    void FinishMotherFartFightState(ActorBrain& brain);
    void GetFifiState(ActorBrain& brain);
    void GoToRampState(ActorBrain& brain);
    void GetHarpoonState(ActorBrain& brain);
    void ShootRampState(ActorBrain& brain);
    void WaitForMotherFifiRevengeState(ActorBrain& brain);
    void RepairRampState(ActorBrain& brain);
    void ReturnHarpoonState(ActorBrain& brain);
    void GetBottomLeftFifiState(ActorBrain& brain);
    void GoToWeightsState(ActorBrain& brain);
    void ReturnFifiState(ActorBrain& brain);
    void GoToDynamiteBoxState(ActorBrain& brain);
    void GoToRelingState(ActorBrain& brain);

  private:
    void AssignCachedItems();
    // Sets the mother's draw layer that far from his own.
    void SetMotherLayer(ActorBrain& brain, int offset) const;

    Item* theDeckChair = nullptr;
    Item* thePillows = nullptr;
    Item* thePillowsManip = nullptr;
    Item* theDynamiteBox = nullptr;
    Item* theDynamiteBoxManip = nullptr;
    Item* theReling = nullptr;
    Item* theRamp = nullptr;
    Item* theRampManip = nullptr;
    Item* theHarpoon = nullptr;
    Item* theHarpoonManip = nullptr;
    Item* theDumbbell = nullptr;
    Item* theDumbbellManip = nullptr;
    Item* theBottomleftRabbit = nullptr;
    FifiPlaces fifi;
    LevelRoom* theTopLeftRoom = nullptr;
    LevelRoom* theBottomLeftRoom = nullptr;
    Actor* theMotherActor = nullptr;
    Actor* theMirelleActor = nullptr;

    bool isFartCushion = false;
    bool isRubberHarpoon = false;
    bool isStickyDynamite = false;
};

class MotherBrain : public Core::ExtendedSOOf<MotherBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
        f.Field("preFirstOrderDelay", &MotherBrain::preFirstOrderDelay);
        f.Field("sleepTimeSeconds", &MotherBrain::sleepTimeSeconds);
        f.Field("awakeTimeSeconds", &MotherBrain::awakeTimeSeconds);
    }

    MotherBrain() = default;
    // A copy starts with fresh latches and locks nothing.
    MotherBrain(const MotherBrain& other)
        : ExtendedSOOf(other),
          preFirstOrderDelay(other.preFirstOrderDelay),
          sleepTimeSeconds(other.sleepTimeSeconds),
          awakeTimeSeconds(other.awakeTimeSeconds) {}

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    bool IsNeighborCarryingFifi() const { return fifi.IsCarried(); }
    // Locks the first present Fifi item (so that neither the player nor the neighbour takes her while she
    // calls him), or unlocks the one she locked, wherever Fifi is by then.
    void SetActiveFifiLock(bool isLocked);

    void DoNothingState(ActorBrain& brain);
    void ThrowPillowState(ActorBrain& brain);
    void WaitForNeighborState(ActorBrain& brain);
    void WaitForPillowState(ActorBrain& brain);
    void SleepInDeckChairState(ActorBrain& brain);
    void AwakeInDeckChairState(ActorBrain& brain);
    void RescueFifiState(ActorBrain& brain);
    void HurtNeighborState(ActorBrain& brain);

    // Seconds before her first pillow throw, of her sleep and of her lying awake in the deck chair.
    float preFirstOrderDelay = 5;
    float sleepTimeSeconds = 30;
    float awakeTimeSeconds = 15;

  protected:
    void OnEnabled() override;

  private:
    void AssignCachedItems();

    Item* theDeckChair = nullptr;
    FifiPlaces fifi;
    Item* theRamp = nullptr;
    Item* thePillowsManip = nullptr;
    Actor* theNeighbor = nullptr;
    Actor* thePlayer = nullptr;
    LevelRoom* theBottomLeftRoom = nullptr;
    std::optional<TriggerEvent> receivedPillowEvent;
    std::optional<TriggerEvent> receivedFartPillowEvent;
    // The Fifi item she locked, to be unlocked by her even when the neighbour has moved Fifi since.
    Engine::Handle<GameEntity> lockedFifi;
};

}  // namespace Brakk::Game::LevelShot
