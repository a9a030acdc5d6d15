#pragma once
// The shortest routine: the neighbour sits on the living-room sofa for five sit actions, then spies
// through the kitchen window with his binoculars. A fart bag in the sofa and glue on the eyepieces are
// the level's tricks; the antenna and the microwave are the house's shared reactions.

#include "scripts/house/NeighborBrakk1.h"

namespace Brakk::Game::LevelPeep {

namespace WorldObjects {
inline constexpr std::string_view Sofa = "lir/sofa";
inline constexpr std::string_view SofaFartBag = "lir/sofa_fartbag";
inline constexpr std::string_view Binoculars = "kit/binoculars";
inline constexpr std::string_view BinocularsGlue = "kit/binoculars_glue";
inline constexpr std::string_view Window = "kit/window";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view Sit = "sit";
inline constexpr std::string_view SitRemote = "sit_remo";
inline constexpr std::string_view Surprise = "surprise";
inline constexpr std::string_view Peep = "peep";
inline constexpr std::string_view PeepGlue = "peep_glue";
inline constexpr std::string_view PeepNoBinoculars = "peep_no_binoculars";
}  // namespace Anims

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk1> {
  public:
    static constexpr int SitActionsPerStay = 5;

    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk1::Reflect(f);
    }

    bool Run(ActorBrain& brain) override;
    void InitState(ActorBrain& brain) override;

    void GoToSofaState(ActorBrain& brain);
    void GoToBinocularsState(ActorBrain& brain);

  private:
    void AssignCachedItems();

    Item* theSofa = nullptr;
    Item* theSofaWithFartBag = nullptr;
    Item* theBinoculars = nullptr;
    Item* theBinocularsGlue = nullptr;
    Item* theWindow = nullptr;
    // Sit actions since he last sat down.
    int currentSofaSitCycle = 0;
};

}  // namespace Brakk::Game::LevelPeep
