#pragma once
// Barbecue: the neighbour grills in an endless circuit. He takes meat from the bowl in the kitchen, lays
// it on the empty grill on the balcony, pours a beer over it, tends his plant, takes the meat off, serves
// it at the living-room table, eats and drinks from his wine glass. A shoe in the meat bowl, fuel in the
// beer (the grill catches fire and he runs for the extinguisher), a knotted extinguisher, grow spray, pins
// on the chair and vinegar in the glass are the player's tricks. A helper keeps the wine bottle in step
// with the glass.

#include "scripts/house/NeighborBrakk1.h"

namespace Brakk::Game::LevelBarbecue {

namespace WorldObjects {
inline constexpr std::string_view MeatBowl = "kit/meatbowl";
inline constexpr std::string_view MeatBowlManipulated = "kit/meatbowl_manip";
inline constexpr std::string_view Bbq = "bal/barbecue";
inline constexpr std::string_view BbqBurn = "bal/barbecue_burn";
inline constexpr std::string_view Beer = "bal/beer";
inline constexpr std::string_view Fuelbeer = "bal/fuelbeer";
inline constexpr std::string_view Extinguisher = "bed/extinguisher";
inline constexpr std::string_view BadExtinguisher = "bed/extinguisher_knotted";
inline constexpr std::string_view Plant = "bal/plant";
inline constexpr std::string_view DeadPlant = "bal/plant_dead";
inline constexpr std::string_view Spray = "bal/spray";
inline constexpr std::string_view Growspray = "bal/growspray";
inline constexpr std::string_view Table = "lir/table";
inline constexpr std::string_view Chair = "lir/chair";
inline constexpr std::string_view ChairPins = "lir/chair_pins";
inline constexpr std::string_view Glass = "lir/glass";
inline constexpr std::string_view GlassVinegar = "lir/glass_vinegar";
inline constexpr std::string_view Bottle = "lir/bottle";
inline constexpr std::string_view BottleVinegar = "lir/bottle_vinegar";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view PourBeer = "pour_beer";
inline constexpr std::string_view PourFuel = "pour_fuel";
inline constexpr std::string_view Extinguish = "extinguish";
inline constexpr std::string_view ExtinguishExplosion = "extinguish_explo";
inline constexpr std::string_view RepairExtinguisher = "repair_extinguisher";
inline constexpr std::string_view Extinguished = "extinguished";
inline constexpr std::string_view Spray = "spray";
inline constexpr std::string_view Growspray = "growspray";
inline constexpr std::string_view Grow = "grow";
inline constexpr std::string_view Fight = "fight";
inline constexpr std::string_view Wait = "wait";
inline constexpr std::string_view Cry = "cry";
inline constexpr std::string_view Eat = "eat";
inline constexpr std::string_view EatShoes = "eatshoes";
inline constexpr std::string_view GiveShoes = "giveshoes";
inline constexpr std::string_view SpitShoes = "spitshoes";
inline constexpr std::string_view Food = "food";
inline constexpr std::string_view FoodShoe = "food_shoe";
inline constexpr std::string_view Drink = "drink";
// The grill's animation while nothing lies on it.
inline constexpr std::string_view Empty = "empty";
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Give = "give";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view Clean = "clean";
inline constexpr std::string_view Anger = "anger";
inline constexpr std::string_view Scold = "shout0_medium";
}  // namespace Anims

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk1> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk1::Reflect(f);
    }

    bool Run(ActorBrain& brain) override;
    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToMeatBowlState(ActorBrain& brain);
    void GoToBBQState(ActorBrain& brain);
    void GoToBeerState(ActorBrain& brain);
    void PourBeerState(ActorBrain& brain);
    void ExtinguishBBQState(ActorBrain& brain);
    void WaitForBBQState(ActorBrain& brain);
    void GoToPlantState(ActorBrain& brain);
    void TakeMeatFromBBQState(ActorBrain& brain);
    void GoToTableState(ActorBrain& brain);
    void RepairChairState(ActorBrain& brain);
    void GoToWineGlassState(ActorBrain& brain);

    bool HasFoughtMonsterPlant() const { return hasFoughtMonsterPlant; }
    bool IsShoeSteak() const { return isShoeSteak; }

  private:
    void AssignCachedItems();
    void AddAnger(ActionScript& script, Item* entity) const;
    // After the beer: the plant, or the wait at the grill once the plant has fought him.
    State AfterBeer() { return hasFoughtMonsterPlant ? STATE(WaitForBBQState) : STATE(GoToPlantState); }

    Item* theMeatBowl = nullptr;
    Item* theMeatBowlManipulated = nullptr;
    Item* theBBQ = nullptr;
    Item* theBBQBurn = nullptr;
    Item* theBeer = nullptr;
    Item* theFuelbeer = nullptr;
    Item* theExtinguisher = nullptr;
    Item* theBadExtinguisher = nullptr;
    Item* thePlant = nullptr;
    Item* theSpray = nullptr;
    Item* theGrowSpray = nullptr;
    Item* theTable = nullptr;
    Item* theChair = nullptr;
    Item* theChairPins = nullptr;
    Item* theGlass = nullptr;
    Item* theGlassVinegar = nullptr;
    // The beer he took was the fuel beer.
    bool isFuelBeer = false;
    // The meat he took was the shoe; cleared once he has spat it out.
    bool isShoeSteak = false;
    // The grow spray's trick has happened: the plant is skipped from then on.
    bool hasFoughtMonsterPlant = false;
};

// Keeps the wine bottle in step with the glass: the bottle shows vinegar exactly while the glass does.
class AuxBrain : public Core::ExtendedSOOf<AuxBrain, Logic::BrainScriptBase> {
  public:
    using ActorBrain = Logic::ActorBrain;

    template <class F>
    static void Reflect(F& f) {
        BrainScriptBase::Reflect(f);
    }

    void Initialize() override { Scripts::StartScript(*this); }
    Logic::HandleAbleTag MayHandleCommand(ActorBrain&, const Logic::Command&) override {
        return Logic::HandleAbleTag::No;
    }
    void InitState(ActorBrain& brain) override;
    void BaseRunState(ActorBrain& brain);

  protected:
    void OnEnabled() override { Initialize(); }

  private:
    Item* theBottle = nullptr;
    Item* theBottleVinegar = nullptr;
    Item* theGlass = nullptr;
    Item* theGlassVinegar = nullptr;
};

}  // namespace Brakk::Game::LevelBarbecue
