#pragma once
// Fitness: the neighbour trains in an endless circuit through the house. He fetches his yoga book, feeds
// the fish, does yoga on the mat and puts the book back, jumps on the trampoline, rides the home trainer,
// mixes a drink and drinks it, pulls the expander, lifts the barbell and skips rope. Each station has a
// prepared twin that he falls for; four of them he mends before going on. Besides the house's reactions
// he reacts to the electric trap, the marbles and the skate, on which he rolls out of the kitchen window,
// lands in front of the house and runs back in through the front door.

#include "scripts/house/NeighborBrakk1.h"

namespace Brakk::Game::LevelFitness {

namespace WorldObjects {
inline constexpr std::string_view YogaBook = "wor/book";
inline constexpr std::string_view WrongYogaBook = "wor/book_replaced";
inline constexpr std::string_view YogaMat = "lir/mat";
inline constexpr std::string_view Expander = "bas/expander";
inline constexpr std::string_view ElasticExpander = "bas/expander_elastic";
inline constexpr std::string_view Hometrainer = "lir/hometrainer";
inline constexpr std::string_view TongedHometrainer = "lir/hometrainer_tonged";
inline constexpr std::string_view Mixer = "kit/mixer";
inline constexpr std::string_view SkippingRope = "anc/skippingrope";
inline constexpr std::string_view KnottedSkippingRope = "anc/skippingrope_knotted";
inline constexpr std::string_view Barbell = "bas/barbell";
inline constexpr std::string_view SawedBarbell = "bas/barbell_sawed";
inline constexpr std::string_view Trampoline = "bed/trampoline";
inline constexpr std::string_view ElasticTrampoline = "bed/trampoline_elastic";
inline constexpr std::string_view Skate = "kit/skate";
inline constexpr std::string_view Window = "kit/window";
inline constexpr std::string_view Fishfood = "wor/fishfood";
inline constexpr std::string_view FishfoodSteroids = "wor/fishfood_steroid";
inline constexpr std::string_view Aquarium = "wor/aquarium";
// Where he lands in front of the house, and the spot inside the front door he runs back to.
inline constexpr std::string_view Outside = "fro/outside";
inline constexpr std::string_view Inside = "anc/inside";
inline constexpr std::string_view DoorOut = "anc/fro";
inline constexpr std::string_view DoorIn = "fro/anc";
// The same front door as a map names its portals, by the room each leads to.
inline constexpr std::string_view MapDoorOut = "anc/to_fro";
inline constexpr std::string_view MapDoorIn = "fro/to_anc";
inline constexpr std::string_view Outlet = House::WorldObjects::Outlet;
inline constexpr std::string_view ElectroTrap = House::WorldObjects::ElectroTrap;
}  // namespace WorldObjects

namespace Rooms {
inline constexpr std::string_view Workroom = "wor";
inline constexpr std::string_view Hall = "anc";
inline constexpr std::string_view Front = "fro";
}  // namespace Rooms

namespace Triggers {
inline constexpr std::string_view Skate = "skate";
// Sent to the dog as he rolls past: it wakes and barks.
inline constexpr std::string_view WakeUp = "wakeup";
}  // namespace Triggers

namespace Anims {
inline constexpr std::string_view DoYoga = "make_yoga";
inline constexpr std::string_view DoWrongYoga = "knot_yoga";
inline constexpr std::string_view Train = "train";
inline constexpr std::string_view Mix = "mix";
inline constexpr std::string_view Drink = "drink";
inline constexpr std::string_view SkipRope = "skip_rope";
inline constexpr std::string_view SkipKnottedRope = "skip_knotted_rope";
inline constexpr std::string_view UseBarbell = "use_barbell";
inline constexpr std::string_view UseSawedBarbell = "use_sawed_barbell";
inline constexpr std::string_view Jump = "jump";
inline constexpr std::string_view FallOut = "fallout";
inline constexpr std::string_view Wheeze = "wheeze";
inline constexpr std::string_view Feed = "feed";
inline constexpr std::string_view FeedSteroids = "feed_steroid";
inline constexpr std::string_view ElectroShock = "electroshock";
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view Shout2 = "shout2";
}  // namespace Anims

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk1> {
  public:
    // The name of the pet that the skate-out wakes.
    static constexpr std::string_view DogName = "dog";

    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk1::Reflect(f);
    }

    bool Run(ActorBrain& brain) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void InitState(ActorBrain& brain) override;

    void GetYogaBookState(ActorBrain& brain);
    void GoToAquariumState(ActorBrain& brain);
    void GoToYogaMatState(ActorBrain& brain);
    void ReturnYogaBookState(ActorBrain& brain);
    void GoToTrampolineState(ActorBrain& brain);
    void RepairTrampolineState(ActorBrain& brain);
    void GoToHomeTrainerState(ActorBrain& brain);
    void RepairHomeTrainerState(ActorBrain& brain);
    void GoToMixerState(ActorBrain& brain);
    void GoToExpanderState(ActorBrain& brain);
    void RepairExpanderState(ActorBrain& brain);
    void GoToBarbellState(ActorBrain& brain);
    void RepairBarbellState(ActorBrain& brain);
    void GoToSkippingRopeState(ActorBrain& brain);
    void SkateOutOfWindowState(ActorBrain& brain);

    bool IsWrongYogaBook() const { return isWrongYogaBook; }

  protected:
    void OnEnabled() override;

  private:
    void AssignCachedItems();
    // A training station: the action on whichever twin stands there; the manipulated one opens a trick
    // that `repairState` closes, the normal one leads on to `nextState`.
    void RunStation(ActorBrain& brain, Item* normal, Item* manipulated, std::string_view action,
                    std::string_view manipulatedAction, ShoutCategory shout, State repairState,
                    State nextState);
    void RepairStation(ActorBrain& brain, Item* manipulated, Item* normal, State nextState);

    Item* theYogaBook = nullptr;
    Item* theWrongYogaBook = nullptr;
    Item* theYogaMat = nullptr;
    Item* theExpander = nullptr;
    Item* theElasticExpander = nullptr;
    Item* theHomeTrainer = nullptr;
    Item* theTongedHomeTrainer = nullptr;
    Item* theMixer = nullptr;
    Item* theSkippingRope = nullptr;
    Item* theKnottedSkippingRope = nullptr;
    Item* theBarbell = nullptr;
    Item* theSawedBarbell = nullptr;
    Item* theTrampoline = nullptr;
    Item* theElasticTrampoline = nullptr;
    Item* theSkate = nullptr;
    Item* theWindow = nullptr;
    Item* theFishfood = nullptr;
    Item* theFishfoodSteroids = nullptr;
    Item* theAquarium = nullptr;
    Item* theOutside = nullptr;
    Item* theInside = nullptr;
    Portal* theDoorOut = nullptr;
    Portal* theDoorIn = nullptr;
    LevelExit* theEndGameExit = nullptr;
    LevelRoom* theWorkroom = nullptr;
    LevelRoom* theHall = nullptr;
    LevelRoom* theFront = nullptr;
    std::optional<TriggerEvent> skateEvent;
    // The book he took was the replaced one.
    bool isWrongYogaBook = false;
};

}  // namespace Brakk::Game::LevelFitness
