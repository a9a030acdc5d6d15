/*
 * Runs the neighbour's loop between the sofa and the beer, with a detour to the toilet after a
 * laxative one. GoToSofaState is run once per sit action and uses two counters to pick the next
 * action and to end the stay. GoToBeerState records which beer he took, and the sofa state acts on
 * that after his first sit. The trick begun on the sofa is ended in RunToToiletState, so each way
 * out of that state has to close it.
 */
#include "scripts/sofa/NeighborBrain.h"

#include "world/inventory/Inventory.h"

namespace Brakk::Game::LevelSofa {

using Scripts::FirstPresent;

bool NeighborBrain::Run(ActorBrain& brain) {
    // Both house reactions are checked on each call, ahead of the base class's Run.
    ReactToTwistedAntenna();
    ReactToDirtyMicrowave();
    return NeighborBrakk1::Run(brain);
}

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk1::InitState(brain);
    AssignCachedItems();
    isBeerLaxative = false;
    beerCycle = 0;
    sittingTime = 0;
    GoTo(STATE(GoToSofaState));
}

void NeighborBrain::AssignCachedItems() {
    Scripts::Fetch(Logic(), theSofa, WorldObjects::Sofa);
    Scripts::Fetch(Logic(), theSofaBroken, WorldObjects::SofaBroken);
    Scripts::Fetch(Logic(), theBeer, WorldObjects::Beer);
    Scripts::Fetch(Logic(), theBeerLaxative, WorldObjects::LaxativeBeer);
}

void NeighborBrain::GoToSofaState(ActorBrain& brain) {
    ShowBubble(brain, theSofa);
    Item* sofa = FirstPresent({theSofa, theSofaBroken});
    // Without a sofa (a fault of the level, logged when fetched) he only fetches beer.
    if (!sofa) {
        GoTo(STATE(GoToBeerState));
        return;
    }
    // While he is still getting onto the sofa both counters are held at zero, so a new stay starts
    // its sequence from the beginning. Once he is seated the call returns false and the counters
    // run on.
    if (EnteringObject(brain, sofa)) {
        beerCycle = 0;
        sittingTime = 0;
        return;
    }
    GameEntity* self = brain.Entity();

    // The sofa is switched back to the whole one and the state is kept, so after the fall he sits
    // down again in this same state.
    if (sofa == theSofaBroken) {
        beerCycle = 0;
        ActionScript(brain)
            .AddAction(sofa, Anims::Fall)
            .AddLeave(sofa)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::NoGrumbleAnim)
            .AddSwitchObject(theSofaBroken, theSofa, OwnDrawLayer, "")
            .Execute(KeepState, Switch::AtEnd);
        return;
    }

    // The laxative works after one sit action. With the flag set, the first pass plays sit_beer
    // and raises sittingTime from 0 to 1; the second pass lands here.
    if (isBeerLaxative && sittingTime == 1) {
        ++beerCycle;
        ActionScript script(brain);
        AddTrickBegin(script, TrickCallbackFlag::DontPauseJasko | TrickCallbackFlag::NoGrumbleAnim)
            .AddAction(sofa, Anims::Surprise)
            .AddLeave(sofa)
            .AddAction(self, Anims::Spit)
            .Execute(STATE(RunToToiletState), Switch::AtOnce);
        return;
    }

    // A full stay runs through beerCycle 0 to 4: sit_beer, sit_remo, sit, sit, sit_beer.
    const std::string_view sit = beerCycle == 0 || beerCycle == 4 ? Anims::SitBeer
                                 : beerCycle == 1                 ? Anims::SitRemote
                                                                  : Anims::Sit;
    ++beerCycle;
    ++sittingTime;
    ActionScript script(brain);
    script.AddStoppableAction(sofa, sit);
    // The counter has already been raised, so the fifth action brings it to 5 and its script leads
    // to the beer. The four before it keep the state.
    if (sittingTime >= SitActionsPerStay) {
        script.Execute(STATE(GoToBeerState), Switch::AtOnce);
    } else {
        script.Execute(KeepState, Switch::AtEnd);
    }
}

void NeighborBrain::GoToBeerState(ActorBrain& brain) {
    ShowBubble(brain, theBeer);
    if (MovingToObject(brain, theBeer)) return;

    Item* beer = FirstPresent({theBeer, theBeerLaxative});
    // Overwritten on each visit, so after the toilet the next beer decides anew. Without a beer it
    // is false and he returns empty-handed.
    isBeerLaxative = beer && beer == theBeerLaxative;
    ActionScript script(brain);
    if (beer) script.AddAction(beer, Anims::Take);
    script.Execute(STATE(GoToSofaState), Switch::AtOnce);
}

void NeighborBrain::RunToToiletState(ActorBrain& brain) {
    ShowBubble(brain, theToilet);
    // A neighbour without the hurried walk runs.
    brain.SetMoveType(brain.HasMoveType(MoveType::RunToToilet) ? MoveType::RunToToilet : MoveType::Run);
    if (MovingToObject(brain, theToilet)) return;
    // He has arrived, so the hurry ends here, before any of the branches below.
    brain.SetMoveType(MoveType::Walk);

    Item* toilet = FirstPresent({theToilet, theToiletStuffed});
    if (!toilet) {
        ActionScript script(brain);
        // Even with no toilet to use, the trick begun on the sofa must be ended.
        AddTrickEnd(script).Execute(STATE(GoToBeerState), Switch::AtOnce);
        return;
    }
    InventoryHandler* holder = thePaperHolder ? thePaperHolder->Inventory() : nullptr;
    InventoryItem* paper = holder ? holder->GetItemByName(House::Items::ToiletPaper) : nullptr;
    // A paper item can only come from a holder, so testing it first also guards the call on the
    // holder.
    const bool hasPaper = paper && holder->GetCount(paper) > 0;

    ActionScript script(brain);
    if (toilet == theToiletStuffed) {
        // He unblocks the toilet first, then uses it.
        if (HasAction(toilet, Anims::Anger)) script.AddAction(toilet, Anims::Anger);
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddAction(toilet, Anims::Clean)
            .AddSwitchObject(theToiletStuffed, theToilet, OwnDrawLayer, "");
        // The switch is queued above, so by the time the enter step plays the plain toilet has
        // taken the stuffed one's place. The remaining steps must therefore use the plain one.
        toilet = theToilet;
    }
    script.AddEnter(toilet);
    if (hasPaper) {
        script.AddAction(toilet, Anims::ShitWithPaper).AddAction(toilet, Anims::GrabPaper).AddLeave(toilet);
    } else {
        script.AddAction(toilet, Anims::ShitWithoutPaper)
            .AddAction(toilet, Anims::NoPaper)
            .AddLeave(toilet)
            .AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble);
    }
    AddTrickEnd(script).Execute(STATE(GoToBeerState), Switch::AtOnce);
}

}  // namespace Brakk::Game::LevelSofa
