#pragma once
// DIY: the neighbour does repairs in an endless circuit. He assembles a stool from a kit in the living
// room, grinds on the balcony, turns the water off in the basement, vents the kitchen heater, mends the
// washbasin, turns the water on again, takes the fuse out in the hall, drills from the ladder in the
// workroom and puts the fuse back. A wrong manual, a tampered grinder, a hot heater, a running basin, a
// sawn ladder and the fuse put back while he drills are the player's tricks; a hot heater or a running
// basin sends him to its valve, which he then fixes shut for good. The helper "aux" keeps the heater, the
// basin and the basement outlet in step with the valves' triggers.

#include "scripts/house/NeighborBrakk1.h"

namespace Brakk::Game::LevelDIY {

namespace WorldObjects {
inline constexpr std::string_view ValveOn = "bas/valve_on";
inline constexpr std::string_view ValveOff = "bas/valve_off";
inline constexpr std::string_view ValveFixed = "bas/valve_fixed";
inline constexpr std::string_view Basin = "toi/basin";
inline constexpr std::string_view BasinFlooded = "toi/basin_flooded";
inline constexpr std::string_view Heater = "kit/heater";
inline constexpr std::string_view HeaterHot = "kit/heater_hot";
inline constexpr std::string_view HeatValveOn = "bas/heatvalve_on";
inline constexpr std::string_view HeatValveOff = "bas/heatvalve_off";
inline constexpr std::string_view HeatValveFixed = "bas/heatvalve_fixed";
inline constexpr std::string_view NoFuse = "anc/no_fuse";
inline constexpr std::string_view Fuse = "anc/fuse";
inline constexpr std::string_view Ladder = "wor/ladder";
inline constexpr std::string_view LadderCut = "wor/ladder_cut";
inline constexpr std::string_view ChairManual = "lir/stoolkit";
inline constexpr std::string_view ChairManualBad = "lir/stoolkit_pain";
inline constexpr std::string_view ChairParts = "lir/pieces";
inline constexpr std::string_view Powertool = "bal/anglegrinder";
inline constexpr std::string_view BadPowertool = "bal/anglegrinder_manipulated";
inline constexpr std::string_view Outlet = House::WorldObjects::Outlet;
inline constexpr std::string_view ElectroTrap = House::WorldObjects::ElectroTrap;
// The basement outlet while the pipe above it still drips; the helper swaps in the plain one.
inline constexpr std::string_view OutletNoWater = "bas/outlet_no_water";
inline constexpr std::string_view Water = "bas/water";
}  // namespace WorldObjects

namespace Rooms {
inline constexpr std::string_view Balcony = "bal";
}  // namespace Rooms

namespace Anims {
inline constexpr std::string_view SwitchOn = "switch_on";
inline constexpr std::string_view SwitchOff = "switch_off";
inline constexpr std::string_view Vent = "vent";
inline constexpr std::string_view GetFuse = "get_fuse";
inline constexpr std::string_view PutFuse = "put_fuse";
inline constexpr std::string_view Drill = "drill";
inline constexpr std::string_view DrillBreak = "drill_break";
inline constexpr std::string_view Touch = "touch";
inline constexpr std::string_view TouchElectricity = "touch_electricity";
inline constexpr std::string_view Climbdown = "climb_down";
inline constexpr std::string_view Wheeze = "wheeze";
inline constexpr std::string_view Assemble = "assemble";
inline constexpr std::string_view AssembleElectric = "assemble_electrochair";
inline constexpr std::string_view Disassemble = "disassemble";
inline constexpr std::string_view Grind = "grind";
inline constexpr std::string_view ElectroShock = "electroshock";
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Give = "give";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view Surprise = "surprise";
// The basin's picture as it is switched in.
inline constexpr std::string_view Standing = "ms";
}  // namespace Anims

namespace Triggers {
inline constexpr std::string_view HeaterOn = "heater_on";
inline constexpr std::string_view HeaterOff = "heater_off";
inline constexpr std::string_view WaterOn = "water_on";
inline constexpr std::string_view WaterOff = "water_off";
inline constexpr std::string_view ChangeOutlet = "change_outlet";
inline constexpr std::string_view MadeElectrotrap = "made_electrotrap";
}  // namespace Triggers

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk1> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk1::Reflect(f);
    }

    bool Run(ActorBrain& brain) override;
    void InitState(ActorBrain& brain) override;

    void GoToChairkitState(ActorBrain& brain);
    void GoToPowerToolState(ActorBrain& brain);
    void RepairPowerToolState(ActorBrain& brain);
    void GoToBasinValveState(ActorBrain& brain);
    void GoToHeaterState(ActorBrain& brain);
    void RunToHeatValveState(ActorBrain& brain);
    void GoToBasinState(ActorBrain& brain);
    void RunToBasinValveState(ActorBrain& brain);
    void GoGetFuseState(ActorBrain& brain);
    void GoToLadderState(ActorBrain& brain);
    void RepairLadderState(ActorBrain& brain);
    void GoPutFuseState(ActorBrain& brain);
    void GetElectrocutedState(ActorBrain& brain) override;
    void RepairElectroTrapState(ActorBrain& brain) override;

    bool IsBasinFlooded() const { return isBasinFlooded; }

  private:
    void AssignCachedItems();
    // A walk of the routine, which the player's tricks may break off; true while he is on his way.
    bool WalkingStoppably(ActorBrain& brain, GameEntity* destination);
    void AddSurprise(ActionScript& script, ActorBrain& brain) const;
    void AddAnger(ActionScript& script, GameEntity* entity) const;
    // After the grinder: the basin valve is only visited while it is not fixed.
    State AfterPowerTool();

    Item* theBasinValveOpen = nullptr;
    Item* theBasinValveClosed = nullptr;
    Item* theBasinValveFixed = nullptr;
    Item* theBasin = nullptr;
    Item* theBasinFlooded = nullptr;
    Item* theHeater = nullptr;
    Item* theHeaterHot = nullptr;
    Item* theHeatValveOpen = nullptr;
    Item* theHeatValveClosed = nullptr;
    Item* theHeatValveFixed = nullptr;
    Item* theNoFuse = nullptr;
    Item* theFuse = nullptr;
    Item* theLadder = nullptr;
    Item* theLadderCut = nullptr;
    Item* theChairManual = nullptr;
    Item* theChairManualBad = nullptr;
    Item* theChairParts = nullptr;
    Item* thePowertool = nullptr;
    Item* theBadPowertool = nullptr;
    LevelRoom* theBalcony = nullptr;
    // He found the basin running; set once a round, cleared only when the level starts.
    bool isBasinFlooded = false;
};

// The helper that keeps the heater, the basin and the basement outlet in step with the level's triggers:
// the heater shows hot while the heat valve is open, the basin runs while the water is on, and neither
// changes under the neighbour's feet.
class AuxBrain : public Core::ExtendedSOOf<AuxBrain, Logic::BrainScriptBase> {
  public:
    using ActorBrain = Logic::ActorBrain;

    template <class F>
    static void Reflect(F& f) {
        BrainScriptBase::Reflect(f);
    }

    void Initialize() override { Scripts::StartScript(*this); }
    void HandleCommand(ActorBrain& brain, const Logic::CommandPtr& command) override;
    Logic::HandleAbleTag MayHandleCommand(ActorBrain&, const Logic::Command&) override {
        return Logic::HandleAbleTag::Yes;
    }
    void InitState(ActorBrain& brain) override;
    void RunState(ActorBrain& brain);

    bool IsHeaterHot() const { return isHeaterHot; }
    bool IsWaterOn() const { return isWaterOn; }

  protected:
    void OnEnabled() override;

  private:
    // Swaps `shown` for `other` unless the neighbour stands at it.
    void SwapUnlessWatched(Item* shown, Item* other, std::string_view animName);

    Item* theHeater = nullptr;
    Item* theHeaterHot = nullptr;
    Item* theBasin = nullptr;
    Item* theBasinFlooded = nullptr;
    Item* theOutletNoWater = nullptr;
    Item* theOutlet = nullptr;
    Item* theWater = nullptr;
    Actor* theNeighbor = nullptr;
    bool isHeaterHot = false;
    // The water runs from the start: the basin shows running until he turns the valve off.
    bool isWaterOn = true;
};

}  // namespace Brakk::Game::LevelDIY
