#pragma once
// Laundry: the neighbour does his washing in an endless circuit. He fetches the detergent, runs the
// washing machine and the tumble drier in the basement, puts the clothes on the ironing board, hangs them
// on the balcony rack, feeds the fish, takes the clothes down and irons them. Wine in the machine, a
// smashed drier, food on the clothes, soap in the fish food, a burnt ironing board and a dirty carpet with
// a holed vacuum cleaner are the player's tricks. The dove on the balcony flies off when someone comes
// and returns when the balcony is empty again.

#include "scripts/DoveBrainBase.h"
#include "scripts/house/NeighborBrakk1.h"

namespace Brakk::Game::LevelLaundry {

namespace WorldObjects {
inline constexpr std::string_view Carpet = "lir/carpet";
inline constexpr std::string_view CarpetDirty = "lir/dirtycarpet";
inline constexpr std::string_view VacuumCleaner = "lir/vacuum";
inline constexpr std::string_view VacuumCleanerHole = "lir/vacuum_hole";
inline constexpr std::string_view Detergent = "kit/detergent";
inline constexpr std::string_view WashingMachine = "bas/washingmachine";
inline constexpr std::string_view WashingMachineWine = "bas/washingmachine_wine";
inline constexpr std::string_view TumbleDrier = "bas/tumbledrier";
inline constexpr std::string_view TumbleDrierBroken = "bas/tumbledrier_smashed";
inline constexpr std::string_view LaundryRackEmpty = "bal/noclothes";
inline constexpr std::string_view LaundryRackClothes = "bal/clothes";
inline constexpr std::string_view LaundryRackFood = "bal/clothes_food";
inline constexpr std::string_view FishFood = "wor/fishfood";
inline constexpr std::string_view FishFoodSoap = "wor/fishfood_soap";
inline constexpr std::string_view Aquarium = "wor/aquarium";
inline constexpr std::string_view IroningBoard = "bed/ironingboard";
inline constexpr std::string_view IroningBoardClothes = "bed/ironingboard_clothes";
inline constexpr std::string_view IroningBoardBurn = "bed/ironingboard_burn";
inline constexpr std::string_view Outlet = House::WorldObjects::Outlet;
inline constexpr std::string_view ElectroTrap = House::WorldObjects::ElectroTrap;
// The dove.
inline constexpr std::string_view Dove = "aux";
}  // namespace WorldObjects

namespace Rooms {
inline constexpr std::string_view Living = "lir";
inline constexpr std::string_view Workroom = "wor";
}  // namespace Rooms

namespace Triggers {
inline constexpr std::string_view IronBurn = "ironing";
inline constexpr std::string_view DirtyCarpet = "dirtycarpet";
}  // namespace Triggers

namespace Anims {
inline constexpr std::string_view Scold = "shout0_medium";
inline constexpr std::string_view Vacuum = "vacuum";
inline constexpr std::string_view Vacuum2 = "vacuum2";
inline constexpr std::string_view VacuumHole = "vacuum_hole";
inline constexpr std::string_view VacuumExplode = "vacuum_explode";
inline constexpr std::string_view Wash = "wash";
inline constexpr std::string_view GetClothes = "get_clothes";
inline constexpr std::string_view Dry = "dry";
inline constexpr std::string_view PutLaundry = "putclothes";
inline constexpr std::string_view Feed = "feed";
inline constexpr std::string_view FeedSoap = "feedsoap";
inline constexpr std::string_view Iron = "iron";
inline constexpr std::string_view LookClothes = "look_clothes";
inline constexpr std::string_view DoveFlyIn = "flyin";
inline constexpr std::string_view DoveFlyOut = "flyout";
inline constexpr std::string_view DoveSit = "sit";
// The dove's animation while it is away.
inline constexpr std::string_view DoveAway = "inv";
inline constexpr std::string_view ElectroShock = "electroshock";
inline constexpr std::string_view TumbleDrierExplode = "tumbledrier_explode";
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Give = "give";
inline constexpr std::string_view Wait = "wait";
inline constexpr std::string_view Search = "search";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view Anger = "anger";
}  // namespace Anims

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk1> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk1::Reflect(f);
    }

    bool Run(ActorBrain& brain) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void InitState(ActorBrain& brain) override;

    virtual void GoToIronBurnState(ActorBrain& brain);
    virtual void RepairIronBoardState(ActorBrain& brain);

    void GetDetergentState(ActorBrain& brain);
    void GoToWashingMachineState(ActorBrain& brain);
    void GoToTumbleDrierState(ActorBrain& brain);
    void GoToIroningBoardState(ActorBrain& brain);
    void GoToLaundryRackState(ActorBrain& brain);
    void GoToAquariumState(ActorBrain& brain);
    void DiscoverDirtyCarpetState(ActorBrain& brain);
    void CleanCarpetState(ActorBrain& brain);

    // While he finds or cleans the dirty carpet, another dirty carpet is ignored.
    bool ShouldIgnoreDirtyCarpet();

  protected:
    void OnEnabled() override;

  private:
    void AssignCachedItems();
    void AddAnger(ActionScript& script, Item* entity) const;

    Item* theCarpet = nullptr;
    Item* theCarpetDirty = nullptr;
    Item* theVacuumCleaner = nullptr;
    Item* theVacuumCleanerHole = nullptr;
    Item* theDetergent = nullptr;
    Item* theWashingMachine = nullptr;
    Item* theWashingMachineWine = nullptr;
    Item* theTumbleDrier = nullptr;
    Item* theTumbleDrierBroken = nullptr;
    Item* theLaundryRackEmpty = nullptr;
    Item* theLaundryRackClothes = nullptr;
    Item* theLaundryRackFood = nullptr;
    Item* theFishFood = nullptr;
    Item* theFishFoodSoap = nullptr;
    Item* theAquarium = nullptr;
    Item* theIronBoard = nullptr;
    Item* theIronBoardClothes = nullptr;
    Item* theIronBoardBurn = nullptr;
    LevelRoom* theLiving = nullptr;
    LevelRoom* theWorkroom = nullptr;
    std::optional<TriggerEvent> ironBurnEvent;
    std::optional<TriggerEvent> dirtyCarpetEvent;
    State postCleanCarpetState;
    State postRepairIronBoardState;
    // He has looked at the burnt clothes: the first half of the board's repair is done.
    bool hasDetectedIronBurn = false;
};

// The dove on its perch: it flies off when the player or the neighbour comes into its room while it
// sits, and flies back a moment after the room is empty again.
class DoveBrain : public Core::ExtendedSOOf<DoveBrain, Scripts::DoveBrainBase> {
  public:
    // Real seconds the room stays empty before the dove returns.
    static constexpr float ReturnDelay = 1.5f;

    template <class F>
    static void Reflect(F& f) {
        DoveBrainBase::Reflect(f);
    }

  protected:
    void PresenceChanged(ActorBrain& brain, bool someoneIsIn) override;
};

}  // namespace Brakk::Game::LevelLaundry
