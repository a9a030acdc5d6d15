/*
 * Alternates between the sofa and the binoculars, two states that hand over to each other. A state
 * method returns early while he is still on his way; once there it queues an ActionScript, whose
 * Execute call names what follows. Both states share the item pointers fetched in InitState.
 */
#include "scripts/peep/NeighborBrain.h"

namespace Brakk::Game::LevelPeep {

using Scripts::FirstPresent;

bool NeighborBrain::Run(ActorBrain& brain) {
    ReactToTwistedAntenna();
    ReactToDirtyMicrowave();
    return NeighborBrakk1::Run(brain);
}

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk1::InitState(brain);
    AssignCachedItems();
    GoTo(STATE(GoToSofaState));
}

void NeighborBrain::AssignCachedItems() {
    Scripts::Fetch(Logic(), theSofa, WorldObjects::Sofa);
    Scripts::Fetch(Logic(), theSofaWithFartBag, WorldObjects::SofaFartBag);
    Scripts::Fetch(Logic(), theBinoculars, WorldObjects::Binoculars);
    Scripts::Fetch(Logic(), theBinocularsGlue, WorldObjects::BinocularsGlue);
    Scripts::Fetch(Logic(), theWindow, WorldObjects::Window);
}

void NeighborBrain::GoToSofaState(ActorBrain& brain) {
    ShowBubble(brain, theSofa);
    Item* sofa = FirstPresent({theSofa, theSofaWithFartBag});
    // Without a sofa (a fault of the level, logged when fetched) he only peeps.
    if (!sofa) {
        GoTo(STATE(GoToBinocularsState));
        return;
    }
    // While he is still getting onto the sofa the count is held at zero, so a stay that was cut
    // short starts afresh.
    if (EnteringObject(brain, sofa)) {
        currentSofaSitCycle = 0;
        return;
    }

    if (sofa == theSofaWithFartBag) {
        ShowBubble(brain, sofa);
        currentSofaSitCycle = 0;
        ActionScript(brain)
            .AddAction(sofa, Anims::Surprise)
            .AddLeave(sofa)
            .AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .AddSwitchObject(theSofaWithFartBag, theSofa, OwnDrawLayer, "")
            .Execute(STATE(GoToSofaState), Switch::AtOnce);
        return;
    }

    // Entry values 0 to 4 give sit, remote, sit, remote, sit. The increment precedes the
    // comparison, so the fifth pass sees 5 and hands over to the binoculars, while the first four
    // keep the state.
    const bool remote = currentSofaSitCycle == 1 || currentSofaSitCycle == 3;
    ++currentSofaSitCycle;
    ActionScript script(brain);
    script.AddStoppableAction(sofa, remote ? Anims::SitRemote : Anims::Sit);
    if (currentSofaSitCycle >= SitActionsPerStay) {
        script.Execute(STATE(GoToBinocularsState), Switch::AtOnce);
    } else {
        script.Execute(KeepState, Switch::AtEnd);
    }
}

void NeighborBrain::GoToBinocularsState(ActorBrain& brain) {
    ShowBubble(brain, theBinoculars);
    // Without binoculars he still goes to the window and peeps without them.
    Item* spot = FirstPresent({theBinoculars, theBinocularsGlue, theWindow});
    if (MovingToObject(brain, spot)) return;
    ShowBubble(brain, theWindow);

    ActionScript script(brain);
    // The null test matters: with no spot and no glued pair fetched, two null pointers would
    // compare equal. The glued pair is removed, not swapped for theBinoculars, so unless those are
    // present the next visit falls back to the window.
    if (spot && spot == theBinocularsGlue) {
        script.AddAction(spot, Anims::PeepGlue)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddRemoveObject(spot)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else if (spot && spot == theBinoculars) {
        script.AddAction(spot, Anims::Peep);
    } else if (spot) {
        script.AddAction(spot, Anims::PeepNoBinoculars);
    }
    script.Execute(STATE(GoToSofaState), Switch::AtOnce);
}

}  // namespace Brakk::Game::LevelPeep
