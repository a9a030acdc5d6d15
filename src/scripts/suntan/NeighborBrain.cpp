/*
 * Runs the neighbour's round of brushing his teeth, drinking coffee, sunbathing and watering the
 * flower. Each state queues a script for the variant it finds in the world and names the next
 * state. He brushes his teeth at the start and again after soil coffee; otherwise he moves between
 * coffee and chair, with the watering in between. Whether he waters is settled by flowerNeedsWater
 * and isFlowerDead, and a can absent from the world is the sign that it has to be put back.
 */
#include "scripts/suntan/NeighborBrain.h"

namespace Brakk::Game::LevelSuntan {

using Scripts::FirstPresent;
using Scripts::IsPresent;

bool NeighborBrain::Run(ActorBrain& brain) {
    // The slip check precedes the base class's Run on each call, and its outcome does not stop
    // that Run.
    ReactToSlip(brain, groundBananaEvent);
    return NeighborBrakk1::Run(brain);
}

// Clearing isFlowerDead matters most here: no state resets it, so without this the flower would
// stay unwatered after a restart.
void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk1::InitState(brain);
    AssignCachedItems();
    isWaterPoisoned = false;
    isFlowerDead = false;
    flowerNeedsWater = false;
    GoTo(STATE(GoToToothBrushState));
}

void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theToothBrush, WorldObjects::ToothBrush);
    Scripts::Fetch(logic, theShoeBrush, WorldObjects::ShoeBrush);
    Scripts::Fetch(logic, theCoffeeMaker, WorldObjects::CoffeeMaker);
    Scripts::Fetch(logic, theCoffeeMakerSoil, WorldObjects::CoffeeMakerSoil);
    Scripts::Fetch(logic, theFoldingChair, WorldObjects::FoldingChair);
    Scripts::Fetch(logic, theFoldingChairPins, WorldObjects::FoldingChairPins);
    Scripts::Fetch(logic, theSunShade, WorldObjects::SunShade);
    Scripts::Fetch(logic, theSunShadeClosed, WorldObjects::SunShadeClosed);
    Scripts::Fetch(logic, theLotion, WorldObjects::Lotion);
    Scripts::Fetch(logic, theHoneyLotion, WorldObjects::HoneyLotion);
    Scripts::Fetch(logic, theWateringCan, WorldObjects::WateringCan);
    Scripts::Fetch(logic, theWateringCanPoison, WorldObjects::WateringCanPoison);
    Scripts::Fetch(logic, theFlower, WorldObjects::Flower);
    Scripts::Fetch(logic, theDeadFlower, WorldObjects::DeadFlower);
}

void NeighborBrain::GoToToothBrushState(ActorBrain& brain) {
    ShowBubble(brain, theToothBrush);
    Item* brush = FirstPresent({theToothBrush, theShoeBrush});
    if (!brush) {
        GoTo(STATE(GoToCoffeeMakerState));
        return;
    }
    if (MovingToObject(brain, brush)) return;
    // After the soil coffee he rushed here.
    brain.SetMoveType(MoveType::Walk);

    GameEntity* self = brain.Entity();
    ActionScript script(brain);
    // The brush shows its empty picture while he holds it. The standing picture is set again near
    // the end of the script.
    script.AddAction(self, Anims::Take3).AddPlayAnim(brush, std::string(Anims::Empty), false);
    // The shoe brush only adds steps: after the trick it is switched for the toothbrush, and the
    // ordinary brushing below follows in both cases.
    if (brush == theShoeBrush) {
        script.AddAction(self, Anims::BrushBlackTeeth)
            .AddAction(self, Anims::ShowBlackTeeth)
            .AddShout(ShoutCategory::Standard, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .AddSwitchObject(theShoeBrush, theToothBrush, OwnDrawLayer, "");
    }
    script.AddStoppableAction(self, Anims::BrushTeeth).AddAction(self, Anims::Take3);
    if (theToothBrush) script.AddPlayAnim(theToothBrush, std::string(Anims::Standing), false);
    script.Execute(STATE(GoToCoffeeMakerState), Switch::AtOnce);
}

void NeighborBrain::GoToCoffeeMakerState(ActorBrain& brain) {
    ShowBubble(brain, theCoffeeMaker);
    Item* maker = FirstPresent({theCoffeeMaker, theCoffeeMakerSoil});
    if (!maker) {
        GoTo(STATE(GoToFoldingChairState));
        return;
    }
    if (MovingToObject(brain, maker)) return;

    GameEntity* self = brain.Entity();
    ActionScript script(brain);
    script.AddAction(maker, Anims::MakeCoffee);
    // This branch leaves flowerNeedsWater as it was, since he has not had his coffee yet. He comes
    // back here after brushing and drinks from the plain maker unless soil has been added again.
    if (maker == theCoffeeMakerSoil) {
        // He rushes back to brush the taste away.
        script.AddAction(self, Anims::DrinkSoilCoffee)
            .AddAction(self, Anims::Spit)
            .AddMakeTrick(TrickCallbackFlag::None)
            .AddSwitchObject(theCoffeeMakerSoil, theCoffeeMaker, OwnDrawLayer, "")
            .AddJob(Logic::BrainScriptBase::CreateSetMoveTypeCBJob(
                MoveTypeOr(brain, MoveType::RunToToilet, MoveType::Run)))
            .Execute(STATE(GoToToothBrushState), Switch::AtOnce);
        return;
    }
    script.AddAction(self, Anims::DrinkCoffee);
    // Without a can in the world he first puts the can back.
    flowerNeedsWater = IsPresent(theWateringCan) || IsPresent(theWateringCanPoison);
    script.Execute(flowerNeedsWater ? STATE(GoToFoldingChairState) : STATE(GoToWateringCanState),
                   Switch::AtOnce);
}

void NeighborBrain::GoToFoldingChairState(ActorBrain& brain) {
    ShowBubble(brain, theFoldingChair);
    Item* chair = FirstPresent({theFoldingChair, theFoldingChairPins});
    // With a living flower that needs water the chair leads to the can; otherwise it leads back to
    // the coffee. In an ordinary round he thus sits twice: before watering with the flag true, and
    // after it with the flag false.
    const State next =
        !isFlowerDead && flowerNeedsWater ? STATE(GoToWateringCanState) : STATE(GoToCoffeeMakerState);
    if (!chair) {
        GoTo(next);
        return;
    }
    if (MovingToObject(brain, chair)) return;

    GameEntity* self = brain.Entity();
    ActionScript script(brain);
    // The pins end this visit early and lead to the repair state instead of the computed next one.
    // That one is worked out again when he returns to the chair.
    if (chair == theFoldingChairPins) {
        script.AddAction(chair, Anims::Sunbath)
            .AddAction(self, Anims::Hurt)
            .AddShout(ShoutCategory::Standard, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .Execute(STATE(RepairFoldingChairState), Switch::AtOnce);
        return;
    }
    if (HasEntityBeenReplaced(theSunShade, theSunShadeClosed)) {
        // In the shade of the closed sunshade he puts on lotion first.
        Item* lotion = FirstPresent({theLotion, theHoneyLotion});
        // Testing the pointer first keeps a missing lotion from matching a honey lotion that was
        // not fetched. With no lotion he just sunbathes.
        if (lotion && lotion == theHoneyLotion) {
            // The honey lotion vanishes from its place while it is used, and the switch at the end
            // leaves the plain lotion for later visits.
            script.AddAction(lotion, Anims::Disappear)
                .AddAction(chair, Anims::SunbathCreamSweet)
                .AddAction(chair, Anims::BeeAttack)
                .AddAction(self, Anims::Hurt)
                .AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble)
                .AddMakeTrick(TrickCallbackFlag::None)
                .AddSwitchObject(theHoneyLotion, theLotion, OwnDrawLayer, "");
        } else {
            if (lotion) script.AddAction(chair, Anims::SunbathCream);
            script.AddStoppableAction(chair, Anims::Sunbath);
        }
    } else {
        script.AddStoppableAction(chair, Anims::Sunbath);
    }
    script.Execute(next, Switch::AtOnce);
}

void NeighborBrain::RepairFoldingChairState(ActorBrain& brain) {
    RunRepairObjectActions(brain, theFoldingChairPins, theFoldingChair, Anims::Repair, State{}, true, true);
    // Repaired or still on his way to it, the chair is what comes next.
    GoTo(STATE(GoToFoldingChairState));
}

// Serves both taking the can and putting it back. A can in the world is picked up and leads to the
// flower; none in the world means he puts one down and goes to the chair.
void NeighborBrain::GoToWateringCanState(ActorBrain& brain) {
    Item* can = FirstPresent({theWateringCan, theWateringCanPoison});
    // The plain can's picture, whatever it holds.
    ShowBubble(brain, can ? theWateringCan : theFoldingChair);
    // The plain can is needed even when the poisoned one is in use, since it marks the spot he
    // walks to and is the one he puts back.
    if (!theWateringCan) {
        GoTo(STATE(GoToFoldingChairState));
        return;
    }
    if (MovingToObject(brain, theWateringCan)) return;

    GameEntity* self = brain.Entity();
    ActionScript script(brain);
    script.AddAction(self, Anims::TakeLow);
    if (!can) {
        // He puts the can back: the plain one, whatever it held.
        LogicController* logic = Logic();
        script
            .AddAddObject(theWateringCan, logic ? logic->GetRoomByName(BalconyRoom) : nullptr, OwnDrawLayer,
                          "")
            .Execute(STATE(GoToFoldingChairState), Switch::AtOnce);
        return;
    }
    // Recorded before the can is removed, because GoToFlowerState has no can left to look at.
    // Removing it is also what makes the next visit to this state a return.
    isWaterPoisoned = can == theWateringCanPoison;
    script.AddRemoveObject(can).Execute(STATE(GoToFlowerState), Switch::AtOnce);
}

void NeighborBrain::GoToFlowerState(ActorBrain& brain) {
    ShowBubble(brain, theFlower);
    Item* flower = FirstPresent({theFlower, theDeadFlower});
    // With no flower of either kind he skips the walk and goes through the watering where he
    // stands.
    if (flower && MovingToObject(brain, flower)) return;
    // Cleared on arrival, so that the chair he visits after returning the can sends him to the
    // coffee and not to the can again.
    flowerNeedsWater = false;

    GameEntity* self = brain.Entity();
    ActionScript script(brain);
    if (isWaterPoisoned) {
        script.AddAction(self, Anims::WaterToDeath);
        // The picture changes only if the living flower is in the world and a dead one exists to
        // replace it. The shout and the trick follow in any case.
        if (IsPresent(theFlower) && theDeadFlower)
            script.AddSwitchObject(theFlower, theDeadFlower, OwnDrawLayer, "");
        script.AddShout(ShoutCategory::Standard, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .Execute(STATE(GoToCoffeeMakerState), Switch::AtOnce);
        // From now on the chair leads to the coffee even when flowerNeedsWater is true, so he
        // gives up watering until the next InitState.
        isFlowerDead = true;
        return;
    }
    // He goes back to the can state with no can in the world, which makes him put it down there.
    script.AddAction(self, Anims::Water).Execute(STATE(GoToWateringCanState), Switch::AtOnce);
}

}  // namespace Brakk::Game::LevelSuntan
