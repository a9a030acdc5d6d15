#pragma once
// Occupied, on the wall: the neighbour goes round the stage (right on the wall), the toilet (left on the
// ground), the melons (left on the wall) and the bike (left on the ground). The player's tricks as he
// meets them: the prepared generator, with which the stage crashes and the picture falls for good; the
// chili paper and the prepared rice chute at the toilet, each a trick and worse together; the prepared
// melons; the prepared bike. Mirelle has no routine: she shouts whenever the level tells her to.

#include "scripts_series2/NeighborBrakk2.h"

namespace Brakk::Game::LevelOccupied {

namespace Rooms {
inline constexpr std::string_view TopLeft = "wallleft";
inline constexpr std::string_view TopRight = "wallright";
inline constexpr std::string_view BotomLeft = "groundleft";
inline constexpr std::string_view BotomRight = "groundright";
}  // namespace Rooms

namespace WorldObjects {
inline constexpr std::string_view Stage = "wallright/stage";
inline constexpr std::string_view Generator = "wallright/generator";
inline constexpr std::string_view GeneratorManip = "wallright/generator_manip";
inline constexpr std::string_view Melons = "wallleft/melons";
inline constexpr std::string_view MelonsManip = "wallleft/melons_manip";
inline constexpr std::string_view Bike = "groundleft/bike";
inline constexpr std::string_view BikeManip = "groundleft/bike_manip";
inline constexpr std::string_view Toilet = "groundleft/toilet";
inline constexpr std::string_view ChiliPaper = "groundleft/chilipaper";
inline constexpr std::string_view ToiletPaper = "groundleft/toiletpaper";
inline constexpr std::string_view Ricechute = "groundleft/ricechute";
inline constexpr std::string_view RicechuteManip = "groundleft/ricechute_manip";
inline constexpr std::string_view Pic = "wallright/image";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view Broken = "broken";
inline constexpr std::string_view Manip = "manip";
inline constexpr std::string_view Flush = "flush";
inline constexpr std::string_view Shit = "shit";
inline constexpr std::string_view FlushRice = "flush_rice";
inline constexpr std::string_view ShitChili = "shit_chili";
inline constexpr std::string_view ShoutTrigger = "shout_trigger";
inline constexpr std::string_view Shout = "shout";
inline constexpr std::string_view Crash = "crash";
inline constexpr std::string_view Use = "use";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view Stand = "ms";
}  // namespace Anims

namespace Triggers {
inline constexpr std::string_view Shout = "shout";
}  // namespace Triggers

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk2::Reflect(f);
    }

    void InitState(ActorBrain& brain) override;

    void GoToStageState(ActorBrain& brain);
    void RepairGeneratorState(ActorBrain& brain);
    void GoToToiletState(ActorBrain& brain);
    void GoToMelonsState(ActorBrain& brain);
    void GoToBikeState(ActorBrain& brain);

  private:
    void AssignCachedItems();

    Item* theStage = nullptr;
    Item* theGenerator = nullptr;
    Item* theGeneratorManip = nullptr;
    Item* thePic = nullptr;
    Item* theToilet = nullptr;
    Item* theToiletPaper = nullptr;
    Item* theChiliPaper = nullptr;
    Item* theRicechute = nullptr;
    Item* theRicechuteManip = nullptr;
    Item* theMelons = nullptr;
    Item* theMelonsManip = nullptr;
    Item* theBike = nullptr;
    Item* theBikeManip = nullptr;
};

class MirelleBrain : public Core::ExtendedSOOf<MirelleBrain, Logic::BrainScriptBase> {
  public:
    using ActorBrain = Logic::ActorBrain;

    template <class F>
    static void Reflect(F& f) {
        BrainScriptBase::Reflect(f);
    }

    void Initialize() override { Scripts::StartScript(*this); }
    Logic::HandleAbleTag MayHandleCommand(ActorBrain& brain, const Logic::Command& command) override;
    void HandleCommand(ActorBrain& brain, const Logic::CommandPtr& command) override;
    // She has no routine: the state is none and her ticks do nothing.
    void InitState(ActorBrain& brain) override;

  protected:
    void OnEnabled() override;
};

}  // namespace Brakk::Game::LevelOccupied
