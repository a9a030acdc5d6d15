#pragma once
// A sunny day on the balcony: the neighbour brushes his teeth, makes and drinks coffee, sunbathes on the
// folding chair (with sun lotion when the sunshade is closed) and waters the flower in the hall with the
// watering can from the balcony. A shoe brush for his toothbrush, soil in the coffee maker, pins in the
// chair, the closed sunshade with a sweet lotion (the bees come) and poison in the watering can (the
// flower dies) are the level's tricks; a banana peel makes him slip.

#include "scripts/house/NeighborBrakk1.h"

namespace Brakk::Game::LevelSuntan {

namespace WorldObjects {
inline constexpr std::string_view ToothBrush = "toi/toothbrushset";
inline constexpr std::string_view ShoeBrush = "toi/shoebrushset";
inline constexpr std::string_view CoffeeMaker = "kit/coffeebox";
inline constexpr std::string_view CoffeeMakerSoil = "kit/coffeebox_soil";
inline constexpr std::string_view FoldingChair = "bal/foldingchair";
inline constexpr std::string_view FoldingChairPins = "bal/foldingchair_pins";
inline constexpr std::string_view SunShade = "bal/sunshade";
inline constexpr std::string_view SunShadeClosed = "bal/sunshade_closed";
inline constexpr std::string_view Lotion = "bal/suncream";
inline constexpr std::string_view HoneyLotion = "bal/suncream_sweet";
inline constexpr std::string_view WateringCan = "bal/ewer";
inline constexpr std::string_view WateringCanPoison = "bal/ewer_poisoned";
inline constexpr std::string_view Flower = "anc/flower";
inline constexpr std::string_view DeadFlower = "anc/deadflower";
}  // namespace WorldObjects

// The room the watering can goes back to.
inline constexpr std::string_view BalconyRoom = "bal";

namespace Anims {
inline constexpr std::string_view Take3 = "take3";
inline constexpr std::string_view BrushTeeth = "brush_teeth";
inline constexpr std::string_view BrushBlackTeeth = "brush_black_teeth";
inline constexpr std::string_view ShowBlackTeeth = "show_black_teeth";
inline constexpr std::string_view Empty = "empty";  // an animation: the brush is out of its glass
inline constexpr std::string_view Standing = "ms";  // an animation: back in its glass
inline constexpr std::string_view MakeCoffee = "make_coffee";
inline constexpr std::string_view DrinkCoffee = "drink_coffee";
inline constexpr std::string_view DrinkSoilCoffee = "drink_soil_coffee";
inline constexpr std::string_view Spit = "spit";
inline constexpr std::string_view Sunbath = "sunbath";
inline constexpr std::string_view SunbathCream = "sunbath_cream";
inline constexpr std::string_view SunbathCreamSweet = "sunbath_cream_sweet";
inline constexpr std::string_view BeeAttack = "beeattack";
inline constexpr std::string_view Disappear = "disappear";
inline constexpr std::string_view Hurt = "hurt";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view TakeLow = "take_low";
inline constexpr std::string_view Water = "water";
inline constexpr std::string_view WaterToDeath = "water_to_death";
}  // namespace Anims

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk1> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk1::Reflect(f);
    }

    bool Run(ActorBrain& brain) override;
    void InitState(ActorBrain& brain) override;

    void GoToToothBrushState(ActorBrain& brain);
    void GoToCoffeeMakerState(ActorBrain& brain);
    void GoToFoldingChairState(ActorBrain& brain);
    void RepairFoldingChairState(ActorBrain& brain);
    void GoToWateringCanState(ActorBrain& brain);
    void GoToFlowerState(ActorBrain& brain);

    bool IsWaterPoisoned() const { return isWaterPoisoned; }
    bool IsFlowerDead() const { return isFlowerDead; }
    bool FlowerNeedsWater() const { return flowerNeedsWater; }

  private:
    void AssignCachedItems();

    Item* theToothBrush = nullptr;
    Item* theShoeBrush = nullptr;
    Item* theCoffeeMaker = nullptr;
    Item* theCoffeeMakerSoil = nullptr;
    Item* theFoldingChair = nullptr;
    Item* theFoldingChairPins = nullptr;
    Item* theSunShade = nullptr;
    Item* theSunShadeClosed = nullptr;
    Item* theLotion = nullptr;
    Item* theHoneyLotion = nullptr;
    Item* theWateringCan = nullptr;
    Item* theWateringCanPoison = nullptr;
    Item* theFlower = nullptr;
    Item* theDeadFlower = nullptr;
    // The can he carries holds poison.
    bool isWaterPoisoned = false;
    bool isFlowerDead = false;
    // After the coffee the flower is due to be watered.
    bool flowerNeedsWater = false;
};

}  // namespace Brakk::Game::LevelSuntan
