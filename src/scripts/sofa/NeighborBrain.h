#pragma once
// Sofa and beer: the neighbour watches television on the living-room sofa for five sit actions, fetches a
// beer from the kitchen and sits down again. A sawn sofa gives way under him; a laxative beer sends him
// running to the toilet, where a missing toilet roll costs him more. The antenna and the microwave are
// the house's shared reactions.
//
// This is the level script to copy: keys and names as constants, the latches in Run, one small state a
// step of the routine.

#include "scripts/house/NeighborBrakk1.h"

namespace Brakk::Game::LevelSofa {

namespace WorldObjects {
inline constexpr std::string_view Sofa = "lir/sofa";
inline constexpr std::string_view SofaBroken = "lir/sofa_broken";
inline constexpr std::string_view Fridge = "kit/fridge";
inline constexpr std::string_view Beer = "kit/beer";
inline constexpr std::string_view LaxativeBeer = "kit/laxativebeer";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view Fall = "fall";
inline constexpr std::string_view Surprise = "surprise";
inline constexpr std::string_view Spit = "spit";
inline constexpr std::string_view Sit = "sit";
inline constexpr std::string_view SitBeer = "sit_beer";
inline constexpr std::string_view SitRemote = "sit_remo";
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Anger = "anger";
inline constexpr std::string_view Clean = "clean";
inline constexpr std::string_view ShitWithPaper = "shit_with_paper";
inline constexpr std::string_view GrabPaper = "grabpaper";
inline constexpr std::string_view ShitWithoutPaper = "shit_without_paper";
inline constexpr std::string_view NoPaper = "nopaper";
}  // namespace Anims

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk1> {
  public:
    // A stay on the sofa is this many sit actions before he fetches a beer.
    static constexpr int SitActionsPerStay = 5;

    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk1::Reflect(f);
    }

    bool Run(ActorBrain& brain) override;
    void InitState(ActorBrain& brain) override;

    void GoToSofaState(ActorBrain& brain);
    void GoToBeerState(ActorBrain& brain);
    void RunToToiletState(ActorBrain& brain);

    bool IsBeerLaxative() const { return isBeerLaxative; }
    int SittingTime() const { return sittingTime; }

  private:
    void AssignCachedItems();

    Item* theSofa = nullptr;
    Item* theSofaBroken = nullptr;
    Item* theBeer = nullptr;
    Item* theBeerLaxative = nullptr;
    bool isBeerLaxative = false;
    // Sit actions since he last sat down; picks the next sit action.
    int beerCycle = 0;
    int sittingTime = 0;
};

}  // namespace Brakk::Game::LevelSofa
