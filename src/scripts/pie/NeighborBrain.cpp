/*
 * Runs a fixed round of six states, from the pie through microwave, cream, bottles and basin to
 * putting the bottles back, and then starts over. A state returns early while he walks and
 * afterwards queues a script that leads to the next one. Missing items mostly shorten a step
 * instead of stopping the round. The bottles leave the world between being taken and being put
 * back, so isBadAftershave and isBadHairGrease carry to the basin what he picked up.
 */
#include "scripts/pie/NeighborBrain.h"

namespace Brakk::Game::LevelPie {

using Scripts::FirstPresent;
using Scripts::IsPresent;

bool NeighborBrain::Run(ActorBrain& brain) {
    ReactToSlip(brain, groundSoapEvent);
    ReactToSmearedPortrait();
    ReactToDirtyMicrowave();
    ReactToStuffedToilet();
    return NeighborBrakk1::Run(brain);
}

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk1::InitState(brain);
    AssignCachedItems();
    isBadAftershave = false;
    isBadHairGrease = false;
    GoTo(STATE(GoToPieState));
}

void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theApplePie, WorldObjects::ApplePie);
    Scripts::Fetch(logic, theWhippedCream, WorldObjects::WhippedCream);
    Scripts::Fetch(logic, theFoamCream, WorldObjects::FoamCream);
    Scripts::Fetch(logic, theAfterShave, WorldObjects::Aftershave);
    Scripts::Fetch(logic, theAfterShaveGlue, WorldObjects::AftershaveGlue);
    Scripts::Fetch(logic, theGrease, WorldObjects::Grease);
    Scripts::Fetch(logic, theOtherGrease, WorldObjects::OtherGrease);
    Scripts::Fetch(logic, theBasin, WorldObjects::Basin);
}

void NeighborBrain::GoToPieState(ActorBrain& brain) {
    ShowBubble(brain, theApplePie);
    if (MovingToObject(brain, theApplePie)) return;
    ActionScript script(brain);
    if (theApplePie) script.AddAction(theApplePie, Anims::Take);
    // The carrying gait begins here and lasts through the microwave until GoToCreamState sets Walk
    // again.
    brain.SetMoveType(MoveTypeOr(brain, MoveType::CarryPie, MoveType::Walk));
    script.Execute(STATE(GoToMicrowaveState), Switch::AtOnce);
}

// The clean microwave is preferred. With neither one present he skips the warming and goes on to
// the cream.
void NeighborBrain::GoToMicrowaveState(ActorBrain& brain) {
    ShowBubble(brain, theMicrowave);
    Item* microwave = FirstPresent({theMicrowave, theMicrowaveDirty});
    if (!microwave) {
        GoTo(STATE(GoToCreamState));
        return;
    }
    if (MovingToObject(brain, microwave)) return;
    if (microwave == theMicrowaveDirty) {
        // Found dirty on arrival: he cleans it and then warms his pie.
        postRepairMicroWaveState = STATE(GoToMicrowaveState);
        GoTo(STATE(GoToDirtyMicrowaveState));
        return;
    }
    ShowBubble(brain, theApplePie);
    // Cook is the one stoppable action of the three; putting the pie in and taking it out are
    // queued as ordinary actions.
    ActionScript(brain)
        .AddAction(microwave, Anims::PutApplePie)
        .AddStoppableAction(microwave, Anims::Cook)
        .AddAction(microwave, Anims::TakeApplePie)
        .Execute(STATE(GoToCreamState), Switch::AtOnce);
}

void NeighborBrain::GoToCreamState(ActorBrain& brain) {
    ShowBubble(brain, theWhippedCream);
    Item* cream = FirstPresent({theWhippedCream, theFoamCream});
    // He walks to the whipped cream's place even when the foam stands in for it. With no cream at
    // all he does not walk, and eats the pie where he is.
    if (cream && MovingToObject(brain, theWhippedCream ? theWhippedCream : cream)) return;
    brain.SetMoveType(MoveType::Walk);

    GameEntity* self = brain.Entity();
    ActionScript script(brain);
    if (cream) script.AddAction(cream, Anims::PutCream);
    if (cream && cream == theFoamCream) {
        script.AddAction(self, Anims::EatFoam);
        // Swapping the foam back for whipped cream lets the next round start with the real one, so
        // this trick can be prepared again.
        if (theWhippedCream) script.AddSwitchObject(theFoamCream, theWhippedCream, OwnDrawLayer, "");
        script.AddShout(ShoutCategory::Standard, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(self, Anims::Eat);
    }
    script.Execute(STATE(GoToAfershaveState), Switch::AtOnce);
}

void NeighborBrain::GoToAfershaveState(ActorBrain& brain) {
    ShowBubble(brain, theBasin);
    Item* aftershave = FirstPresent({theAfterShave, theAfterShaveGlue});
    Item* grease = FirstPresent({theGrease, theOtherGrease});
    // One walk serves both bottles: he goes to the aftershave, or to the grease if there is no
    // aftershave, and takes whatever is present from there.
    Item* first = aftershave ? aftershave : grease;
    if (!first) {
        GoTo(STATE(GoToBasinState));
        return;
    }
    if (MovingToObject(brain, first)) return;

    // The prepared bottles are not put back: each of these tricks plays once.
    ActionScript script(brain);
    // The choice must be remembered now, because the bottle is removed and the basin state could
    // no longer look it up. The null test keeps a missing bottle from matching a glued one that
    // was never fetched.
    isBadAftershave = aftershave && aftershave == theAfterShaveGlue;
    if (aftershave) script.AddRemoveObject(aftershave).AddAction(aftershave, Anims::Take);
    isBadHairGrease = grease && grease == theOtherGrease;
    if (grease) script.AddRemoveObject(grease).AddAction(grease, Anims::Take);
    script.Execute(STATE(GoToBasinState), Switch::AtOnce);
}

void NeighborBrain::GoToBasinState(ActorBrain& brain) {
    ShowBubble(brain, theBasin);
    if (!theBasin) {
        GoTo(STATE(PutAftershaveBackState));
        return;
    }
    if (MovingToObject(brain, theBasin)) return;

    ActionScript script(brain);
    script.AddAction(theBasin, isBadAftershave ? Anims::ShaveGlue : Anims::Shave)
        .AddAction(theBasin, isBadHairGrease ? Anims::GrowHair : Anims::GreaseHair);
    // Two bad bottles still count as one trick: with both flags set he plays ShaveGlue and
    // GrowHair, followed by a single shout and a single AddMakeTrick.
    if (isBadAftershave || isBadHairGrease) {
        script.AddShout(ShoutCategory::Standard, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    }
    // The animations are already chosen, so the flags can be cleared. Left set, they would repeat
    // the trick in a round where no bottles are found.
    isBadAftershave = false;
    isBadHairGrease = false;
    script.Execute(STATE(PutAftershaveBackState), Switch::AtOnce);
}

void NeighborBrain::PutAftershaveBackState(ActorBrain& brain) {
    ShowBubble(brain, theBasin);
    if (MovingToObject(brain, theAfterShave)) return;

    LevelRoom* room = brain.CurrentRoom();
    ActionScript script(brain);
    // A bottle is put back if neither of its two variants is present. After the glue trick, for
    // example, the glued bottle has been removed and the ordinary one is added, so the next round
    // begins with that. The grease follows the same rule independently.
    if (theAfterShave && !IsPresent(theAfterShave) && !IsPresent(theAfterShaveGlue)) {
        script.AddAction(theAfterShave, Anims::Give).AddAddObject(theAfterShave, room, OwnDrawLayer, "");
    }
    if (theGrease && !IsPresent(theGrease) && !IsPresent(theOtherGrease)) {
        script.AddAction(theGrease, Anims::Give).AddAddObject(theGrease, room, OwnDrawLayer, "");
    }
    script.Execute(STATE(GoToPieState), Switch::AtOnce);
}

}  // namespace Brakk::Game::LevelPie
