/*
 * Drives the neighbour's grilling circuit as a chain of states, and a small second brain that
 * makes the wine bottle follow the wine glass. A typical state walks to its object, returning
 * early while he is under way, then builds an ActionScript that plays the actions and names the
 * next state. Many props exist as a plain and a tricked twin, and the one present in the world
 * picks the branch. Where the tricked twin is switched back during the script, a member flag
 * carries the fact on to later states. The cached item pointers must therefore be fetched in
 * InitState before the first state runs.
 */
#include "scripts/barbecue/NeighborBrain.h"

#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/MovementJobs.h"
#include "logic/jobs/SimpleJobs.h"

#include "engine/base/Names.h"

namespace Brakk::Game::LevelBarbecue {

using Scripts::FirstPresent;
using Scripts::IsPresent;
namespace Callbacks = Logic::Callbacks;

namespace {
// The entity's current animation is that one (without regard to case, or exactly).
bool Shows(GameEntity* entity, std::string_view anim, bool exact = false) {
    // A null entity shows nothing, so a missing grill counts as not empty and a missing table as
    // not served.
    if (!entity) return false;
    const std::string current = entity->CurrentAnimName();
    return exact ? current == anim : Engine::NameEquals(current, anim);
}
}  // namespace

// The slip is checked before the base Run, so the base already works with whatever the reaction
// has changed.
bool NeighborBrain::Run(ActorBrain& brain) {
    ReactToSlip(brain, groundBananaEvent);
    return NeighborBrakk1::Run(brain);
}

// The base class decides first, and only its Yes is turned into Later. Its other answers pass
// through unchanged, so nothing it refuses becomes possible here.
Logic::HandleAbleTag NeighborBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const HandleAbleTag answer = NeighborBrakk1::MayHandleCommand(brain, command);
    // Pouring and putting out the fire are not interrupted.
    if (answer == HandleAbleTag::Yes &&
        (GetState() == STATE(PourBeerState) || GetState() == STATE(ExtinguishBBQState)))
        return HandleAbleTag::Later;
    return answer;
}

// The base is set up first and the first state is chosen last, once the items are cached and the
// flags cleared. A restart thus forgets a fuel beer or shoe from a broken-off round, and the plant
// can be fought again.
void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk1::InitState(brain);
    AssignCachedItems();
    hasFoughtMonsterPlant = false;
    isFuelBeer = false;
    isShoeSteak = false;
    GoTo(STATE(GoToMeatBowlState));
}

// Both twins of a pair are fetched, whichever is in the world at the moment. The states compare
// these pointers with the result of FirstPresent to learn which twin they deal with.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theMeatBowl, WorldObjects::MeatBowl);
    Scripts::Fetch(logic, theMeatBowlManipulated, WorldObjects::MeatBowlManipulated);
    Scripts::Fetch(logic, theBBQ, WorldObjects::Bbq);
    Scripts::Fetch(logic, theBBQBurn, WorldObjects::BbqBurn);
    Scripts::Fetch(logic, theBeer, WorldObjects::Beer);
    Scripts::Fetch(logic, theFuelbeer, WorldObjects::Fuelbeer);
    Scripts::Fetch(logic, theExtinguisher, WorldObjects::Extinguisher);
    Scripts::Fetch(logic, theBadExtinguisher, WorldObjects::BadExtinguisher);
    Scripts::Fetch(logic, thePlant, WorldObjects::Plant);
    Scripts::Fetch(logic, theSpray, WorldObjects::Spray);
    Scripts::Fetch(logic, theGrowSpray, WorldObjects::Growspray);
    Scripts::Fetch(logic, theTable, WorldObjects::Table);
    Scripts::Fetch(logic, theChair, WorldObjects::Chair);
    Scripts::Fetch(logic, theChairPins, WorldObjects::ChairPins);
    Scripts::Fetch(logic, theGlass, WorldObjects::Glass);
    Scripts::Fetch(logic, theGlassVinegar, WorldObjects::GlassVinegar);
}

// An item without an anger action adds nothing to the script.
void NeighborBrain::AddAnger(ActionScript& script, Item* entity) const {
    if (HasAction(entity, Anims::Anger)) script.AddAction(entity, Anims::Anger);
}

// --- meat, grill and beer

void NeighborBrain::GoToMeatBowlState(ActorBrain& brain) {
    ShowBubble(brain, theMeatBowl);
    if (MovingToObject(brain, theMeatBowl)) return;

    Item* bowl = FirstPresent({theMeatBowl, theMeatBowlManipulated});
    // Set afresh on each visit: the manipulated bowl gives true, the plain one or none at all
    // gives false. It has to be remembered because the bowl is switched back below, long before
    // the table state needs to know.
    isShoeSteak = bowl && bowl == theMeatBowlManipulated;
    ActionScript script(brain);
    if (bowl) script.AddAction(bowl, Anims::Take);
    // The shoe is taken: the bowl holds meat again.
    if (isShoeSteak) script.AddSwitchObject(theMeatBowlManipulated, theMeatBowl, OwnDrawLayer, "");
    // The grill is looked at while the script is being built. If it shows empty, the meat is laid
    // on it first; otherwise that step is left out and he goes straight for the beer.
    script.Execute(Shows(theBBQ, Anims::Empty) ? STATE(GoToBBQState) : STATE(GoToBeerState), Switch::AtOnce);
}

void NeighborBrain::GoToBBQState(ActorBrain& brain) {
    ShowBubble(brain, theBBQ);
    if (MovingToObject(brain, theBBQ)) return;
    ActionScript(brain).AddAction(theBBQ, Anims::Give).Execute(STATE(GoToBeerState), Switch::AtOnce);
}

void NeighborBrain::GoToBeerState(ActorBrain& brain) {
    ShowBubble(brain, theBeer);
    if (MovingToObject(brain, theBeer)) return;

    Item* beer = FirstPresent({theBeer, theFuelbeer});
    // This flag is the only trace of the fuel once the plain beer is switched back in;
    // PourBeerState reads it and clears it.
    isFuelBeer = beer && beer == theFuelbeer;
    ActionScript script(brain);
    if (beer) script.AddAction(beer, Anims::Take);
    if (isFuelBeer) script.AddSwitchObject(theFuelbeer, theBeer, OwnDrawLayer, "");
    script.Execute(STATE(PourBeerState), Switch::AtOnce);
}

void NeighborBrain::PourBeerState(ActorBrain& brain) {
    ShowBubble(brain, theBBQ);
    if (MovingToObject(brain, theBBQ)) return;

    ActionScript script(brain);
    if (isFuelBeer) {
        // Cleared as soon as the branch is chosen, so the next pouring starts from a plain beer
        // unless GoToBeerState sets it again.
        isFuelBeer = false;
        // The trick stays open until the fire is out.
        AddTrickBegin(script, TrickCallbackFlag::None)
            .AddAction(theBBQ, Anims::PourFuel)
            .AddSwitchObject(theBBQ, theBBQBurn, OwnDrawLayer, "")
            .AddJob(Logic::CallbackJob::Create([this](ActorBrain& b) {
                // Shown from inside a job so that the bubble changes only after the grill has
                // caught fire, not while the script is still being put together.
                ShowBubble(b, theExtinguisher);
                return true;
            }))
            .AddJob(BrainScriptBase::CreateSetMoveTypeCBJob(MoveType::Run))
            .AddJob(Logic::GotoObjectJob::Create(theExtinguisher, false))
            .Execute(STATE(ExtinguishBBQState), Switch::AtOnce);
        return;
    }
    // AfterBeer is evaluated here, as the script is built: the plant comes next until it has
    // fought him, the wait at the grill from then on.
    script.AddStoppableAction(theBBQ, Anims::PourBeer).Execute(AfterBeer(), Switch::AtOnce);
}

// Entered from the fuel script, which has already brought him to the extinguisher, or from
// WaitForBBQState when the grill is found burning. The walk below covers the second way in.
void NeighborBrain::ExtinguishBBQState(ActorBrain& brain) {
    ShowBubble(brain, theBBQ);
    if (MovingToObject(brain, theExtinguisher)) return;

    GameEntity* self = brain.Entity();
    Item* extinguisher = FirstPresent({theExtinguisher, theBadExtinguisher});
    ActionScript script(brain);
    // The extinguisher he empties is not put back.
    if (extinguisher) script.AddAction(extinguisher, Anims::Take).AddRemoveObject(extinguisher);
    // He is set back to walking only after he has reached the fire, so the run begun in
    // PourBeerState lasts for the way back too.
    script.AddJob(Logic::GotoObjectJob::Create(theBBQBurn, false))
        .AddJob(BrainScriptBase::CreateSetMoveTypeCBJob(MoveType::Walk));
    // Only the pointer is compared here; the removal is merely queued in the script. The knotted
    // extinguisher explodes and is mended before it puts the fire out, while the good one works at
    // once and leaves him scolding.
    if (extinguisher && extinguisher == theBadExtinguisher) {
        script.AddAction(theBBQBurn, Anims::ExtinguishExplosion)
            .AddAction(theBBQBurn, Anims::RepairExtinguisher)
            .AddAction(theBBQBurn, Anims::Extinguish)
            .AddPlayAnim(theBBQBurn, std::string(Anims::Extinguished), false);
    } else {
        script.AddAction(theBBQBurn, Anims::Extinguish)
            .AddPlayAnim(theBBQBurn, std::string(Anims::Extinguished), false)
            .AddAction(self, Anims::Scold);
    }
    // Closes the trick opened in PourBeerState. The plain grill gets its empty animation before it
    // is switched back in, because Shows tests exactly that: TakeMeatFromBBQState then finds
    // nothing to take off.
    AddTrickEnd(script)
        .AddAction(theBBQBurn, Anims::Repair)
        .AddPlayAnim(theBBQ, std::string(Anims::Empty), false)
        .AddSwitchObject(theBBQBurn, theBBQ, OwnDrawLayer, "")
        .Execute(AfterBeer(), Switch::AtOnce);
}

// The grill may be burning when he gets here, since GoToPlantState sends him this way for that
// reason too. The fire goes first, as the wait is played on the plain grill.
void NeighborBrain::WaitForBBQState(ActorBrain& brain) {
    if (IsPresent(theBBQBurn)) {
        GoTo(STATE(ExtinguishBBQState));
        return;
    }
    // The state is set as the wait begins; the meat comes off when the wait is done.
    if (auto wait = Logic::ActionJob::Create(theBBQ, Anims::Wait, false, false)) brain.AddJob(wait);
    // Queued even if no wait job could be created; he then moves on to the meat without waiting.
    brain.AddJob(BrainScriptBase::CreateSetBrainScriptStateCBJob(&brain, STATE(TakeMeatFromBBQState)));
}

void NeighborBrain::GoToPlantState(ActorBrain& brain) {
    ShowBubble(brain, thePlant);
    // Both reasons for skipping the plant lead to the wait state, which tells them apart: with a
    // fire the path is plant, wait, extinguish, without one it is plant, wait, take the meat.
    if (hasFoughtMonsterPlant || IsPresent(theBBQBurn)) {
        GoTo(STATE(WaitForBBQState));
        return;
    }
    if (MovingToObject(brain, thePlant)) return;

    Item* spray = FirstPresent({theSpray, theGrowSpray});
    ActionScript script(brain);
    if (spray && spray == theGrowSpray) {
        script.AddAction(theGrowSpray, Anims::Growspray)
            .AddAction(thePlant, Anims::Grow)
            .AddAction(thePlant, Anims::Fight)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
        // Nothing but InitState clears this, so the fight happens at most once per start.
        hasFoughtMonsterPlant = true;
    } else {
        script.AddAction(theSpray, Anims::Spray);
    }
    script.Execute(STATE(TakeMeatFromBBQState), Switch::AtOnce);
}

void NeighborBrain::TakeMeatFromBBQState(ActorBrain& brain) {
    ShowBubble(brain, theBBQ);
    if (MovingToObject(brain, theBBQ)) return;

    ActionScript script(brain);
    // A grill that shows empty, as after a fire, has no meat to lift, so only the giving is
    // played.
    if (!Shows(theBBQ, Anims::Empty)) script.AddAction(theBBQ, Anims::Take);
    script.AddJob(Logic::WaitJob::CreateTicks(1, false))
        .AddAction(theBBQ, Anims::Give)
        .Execute(STATE(GoToTableState), Switch::AtOnce);
}

// --- the table

void NeighborBrain::GoToTableState(ActorBrain& brain) {
    ShowBubble(brain, theTable);
    if (MovingToObject(brain, theTable)) return;

    Item* chair = FirstPresent({theChair, theChairPins});
    // Pins and shoe are independent. With both, he serves the shoe, sits on the pins and leaves
    // the trick open; after the repair this state runs again, finds the plain chair and the plate
    // already served, and goes on to the eating.
    const bool pins = chair && chair == theChairPins;
    ActionScript script(brain);
    // A shoe steak's trick stays open through the chair's repair and closes when he spits the shoe out.
    if (pins || isShoeSteak) AddTrickBegin(script, TrickCallbackFlag::None);
    // Served already (he comes back from mending the chair): the plate is on the table.
    if (!Shows(theTable, Anims::Food, true) && !Shows(theTable, Anims::FoodShoe, true))
        script.AddAction(theTable, isShoeSteak ? Anims::GiveShoes : Anims::Give);
    script.AddEnter(theTable);
    if (pins) {
        script.AddAction(theTable, Anims::Cry).AddLeave(theTable);
        AddAnger(script, theChairPins);
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble);
        // With pins alone the trick ends here. With a shoe it must stay open, and isShoeSteak
        // stays set so that the second visit takes the eating branch.
        if (!isShoeSteak) AddTrickEnd(script);
        script.Execute(STATE(RepairChairState), Switch::AtOnce);
        return;
    }
    if (isShoeSteak) {
        script.AddAction(theTable, Anims::EatShoes)
            .AddLeave(theTable)
            .AddAction(brain.Entity(), Anims::SpitShoes)
            .AddShout(ShoutCategory::Standard, Facing::Front, WithShoutBubble);
        AddTrickEnd(script);
        isShoeSteak = false;
    } else {
        // He gets up from the table as he walks off to his glass.
        script.AddStoppableAction(theTable, Anims::Eat);
    }
    script.Execute(STATE(GoToWineGlassState), Switch::AtOnce);
}

// Returns to the table state, not to the glass: the meal was broken off before he ate.
void NeighborBrain::RepairChairState(ActorBrain& brain) {
    RunRepairObjectActions(brain, theChairPins, theChair, Anims::Clean, STATE(GoToTableState), false, false);
}

void NeighborBrain::GoToWineGlassState(ActorBrain& brain) {
    ShowBubble(brain, theGlass);
    if (MovingToObject(brain, theGlass)) return;

    Item* glass = FirstPresent({theGlass, theGlassVinegar});
    ActionScript script(brain);
    if (glass) script.AddAction(glass, Anims::Drink);
    // Switching the plain glass back in also makes AuxBrain bring back the plain bottle.
    if (glass && glass == theGlassVinegar) {
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddPlayAnim(brain.Entity(), std::string(Anims::Give), true)
            .AddMakeTrick(TrickCallbackFlag::None)
            .AddSwitchObject(theGlassVinegar, theGlass, OwnDrawLayer, "");
    }
    // Closes the circuit; the next round starts at the meat bowl.
    script.Execute(STATE(GoToMeatBowlState), Switch::AtOnce);
}

// --- the bottle

void AuxBrain::InitState(ActorBrain&) {
    Logic::LogicController* logic = Logic() ? Logic() : Logic::LogicController::Instance();
    theBottle = theBottleVinegar = theGlass = theGlassVinegar = nullptr;
    Scripts::Fetch(logic, theBottle, WorldObjects::Bottle);
    Scripts::Fetch(logic, theBottleVinegar, WorldObjects::BottleVinegar);
    Scripts::Fetch(logic, theGlass, WorldObjects::Glass);
    Scripts::Fetch(logic, theGlassVinegar, WorldObjects::GlassVinegar);
    SetState(STATE(BaseRunState), false);
}

// Compares what the glass calls for with the bottle that is there, and queues a switch only when
// they differ. Vinegar glass with plain bottle switches to vinegar, plain glass with vinegar
// bottle switches back, and a matching pair queues nothing. A missing glass counts as plain.
void AuxBrain::BaseRunState(ActorBrain& brain) {
    Item* glass = FirstPresent({theGlass, theGlassVinegar});
    Item* bottle = FirstPresent({theBottle, theBottleVinegar});
    const bool vinegar = glass && glass == theGlassVinegar;
    if (vinegar && bottle != theBottleVinegar) {
        brain.AddJob(BrainScriptBase::CreateSwitchObjectCBJob(theBottle, theBottleVinegar, OwnDrawLayer, ""));
    } else if (!vinegar && bottle != theBottle) {
        brain.AddJob(BrainScriptBase::CreateSwitchObjectCBJob(theBottleVinegar, theBottle, OwnDrawLayer, ""));
    }
}

}  // namespace Brakk::Game::LevelBarbecue
