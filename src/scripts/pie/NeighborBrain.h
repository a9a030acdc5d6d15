#pragma once
// Apple pie and grooming: the neighbour fetches the apple pie, warms it in the microwave, tops it with
// whipped cream and eats it, then fetches his aftershave and hair grease, uses them at the wash basin and
// puts them back. Shaving foam for the cream, glue in the aftershave and another grease are the level's
// tricks; soap, the portrait, the microwave and the toilet are the house's.

#include "scripts/house/NeighborBrakk1.h"

namespace Brakk::Game::LevelPie {

namespace WorldObjects {
inline constexpr std::string_view ApplePie = "kit/applepie";
inline constexpr std::string_view WhippedCream = "kit/whippedcream";
inline constexpr std::string_view FoamCream = "kit/foamcream";
inline constexpr std::string_view Basin = "toi/basin";
inline constexpr std::string_view Aftershave = "toi/aftershave";
inline constexpr std::string_view AftershaveGlue = "toi/aftershave_glue";
inline constexpr std::string_view Grease = "toi/grease";
inline constexpr std::string_view OtherGrease = "toi/grease_exchanged";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Give = "give";
inline constexpr std::string_view PutApplePie = "put_apple_pie";
inline constexpr std::string_view Cook = "cook";
inline constexpr std::string_view TakeApplePie = "take_apple_pie";
inline constexpr std::string_view PutCream = "put_cream";
inline constexpr std::string_view Eat = "eat";
inline constexpr std::string_view EatFoam = "eat_foam";
inline constexpr std::string_view Shave = "shave";
inline constexpr std::string_view ShaveGlue = "shave_glue";
inline constexpr std::string_view GreaseHair = "grease_hair";
inline constexpr std::string_view GrowHair = "grow_hair";
}  // namespace Anims

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk1> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk1::Reflect(f);
    }

    bool Run(ActorBrain& brain) override;
    void InitState(ActorBrain& brain) override;

    void GoToPieState(ActorBrain& brain);
    void GoToMicrowaveState(ActorBrain& brain);
    void GoToCreamState(ActorBrain& brain);
    void GoToAfershaveState(ActorBrain& brain);
    void GoToBasinState(ActorBrain& brain);
    void PutAftershaveBackState(ActorBrain& brain);

  private:
    void AssignCachedItems();

    Item* theApplePie = nullptr;
    Item* theWhippedCream = nullptr;
    Item* theFoamCream = nullptr;
    Item* theAfterShave = nullptr;
    Item* theAfterShaveGlue = nullptr;
    Item* theGrease = nullptr;
    Item* theOtherGrease = nullptr;
    Item* theBasin = nullptr;
    // What he carries to the basin is the prepared aftershave, the prepared grease.
    bool isBadAftershave = false;
    bool isBadHairGrease = false;
};

}  // namespace Brakk::Game::LevelPie
