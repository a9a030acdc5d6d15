#pragma once
// Gong, on the wall: the neighbour pulls Mirelle in her rickshaw, bangs his head at the spot for it,
// stands at the gong while the gong player strikes it, eats at the hot-dog shop and looks at the jade
// figure by its vase. The player's tricks as he meets them: the prepared rickshaw, which hurts Mirelle
// (she beats him, and he mends it); the prepared head-banging spot, gong and hot-dog shop; and the
// prepared jade, worse when the vase is prepared too. The gong player has no routine of its own: the
// neighbour's script hands it the strike.

#include "scripts_series2/CharacterBrakk2.h"
#include "scripts_series2/NeighborBrakk2.h"

namespace Brakk::Game::LevelGong {

namespace Rooms {
inline constexpr std::string_view TopLeft = "wallleft";
inline constexpr std::string_view TopRight = "wallright";
inline constexpr std::string_view BottomLeft = "groundleft";
inline constexpr std::string_view BottomRight = "groundright";
}  // namespace Rooms

namespace WorldObjects {
inline constexpr std::string_view Rickshaw = "groundleft/rickshaw";
inline constexpr std::string_view RickshawManip = "groundleft/rickshaw_manip";
inline constexpr std::string_view HeadBanging = "groundleft/headbanging";
inline constexpr std::string_view HeadBangingManip = "groundleft/headbanging_manip";
inline constexpr std::string_view Gong = "wallleft/gong";
inline constexpr std::string_view GongManip = "wallleft/gong_manip";
inline constexpr std::string_view Hotdog = "wallright/hotdogshop";
inline constexpr std::string_view HotdogManip = "wallright/hotdogshop_manip";
inline constexpr std::string_view Jade = "groundright/jade";
inline constexpr std::string_view JadeManip = "groundright/jade_manip";
inline constexpr std::string_view JadeDummy = "groundright/jadedummy";
inline constexpr std::string_view Vase = "groundright/vase";
inline constexpr std::string_view VaseManip = "groundright/vase_manip";
// The gong player, an actor.
inline constexpr std::string_view Brellis = "wallleft/brellis";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view Manip = "manip";
inline constexpr std::string_view CrashLong = "crash_long";
inline constexpr std::string_view Crash = "crash";
inline constexpr std::string_view Use = "use";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view LookAround = "lookaround";
inline constexpr std::string_view Look = "look";
inline constexpr std::string_view Stand = "ms";
}  // namespace Anims

namespace Triggers {
inline constexpr std::string_view HurtNeighbor = "hurt_neighbor";
inline constexpr std::string_view Gong = "gong";
}  // namespace Triggers

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk2::Reflect(f);
    }

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToRickshawState(ActorBrain& brain);
    void WaitForMirelleFightState(ActorBrain& brain);
    void RepairRickshawState(ActorBrain& brain);
    void GoToHeadBangState(ActorBrain& brain);
    void GoToGongState(ActorBrain& brain);
    void WaitForBrellisFinishedState(ActorBrain& brain);
    void FinishGongState(ActorBrain& brain);
    void GoToHotdogState(ActorBrain& brain);
    void GoToJadeState(ActorBrain& brain);

  private:
    void AssignCachedItems();

    Item* theRickshaw = nullptr;
    Item* theRickshawManip = nullptr;
    Item* theHeadBanging = nullptr;
    Item* theHeadBangingManip = nullptr;
    Item* theGong = nullptr;
    Item* theGongManip = nullptr;
    Item* theHotdog = nullptr;
    Item* theHotdogManip = nullptr;
    Item* theJade = nullptr;
    Item* theJadeManip = nullptr;
    Item* theJadeDummy = nullptr;
    Item* theVase = nullptr;
    Item* theVaseManip = nullptr;
    Actor* theBrellisActor = nullptr;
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

    void EnterRickshawState(ActorBrain& brain);
    void HurtNeighborState(ActorBrain& brain);
    void WaitForRepairedRickshawState(ActorBrain& brain);

  protected:
    void OnEnabled() override;

  private:
    Item* theRickshaw = nullptr;
    Item* theRickshawManip = nullptr;
    Actor* theNeighbor = nullptr;
    // Her draw layer when the level began; she is drawn above him only while she beats him.
    int launchSpriteLayer = 0;
};

}  // namespace Brakk::Game::LevelGong
