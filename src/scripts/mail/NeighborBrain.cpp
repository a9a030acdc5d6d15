/*
 * Runs the birthday circuit from candle box to cake to mailbox and back, with a detour to the
 * first-aid cabinet after the mailbox trap. Two flags carry the candle trick between states:
 * isCandleExplosive is set at the box and read at the cake, and hasCakeExploded changes the later
 * rounds. The mailbox trick spans two states, begun at the mailbox and ended at the cabinet. A
 * missing box, cake or mailbox is passed over, so the circuit goes on without it.
 */
#include "scripts/mail/NeighborBrain.h"

#include "logic/jobs/CallbackJob.h"

namespace Brakk::Game::LevelMail {

using Scripts::FirstPresent;

// The reactions come before the base class so that a state they choose is already set when it
// runs.
bool NeighborBrain::Run(ActorBrain& brain) {
    ReactToSlip(brain, groundSoapEvent);
    ReactToDirtyMicrowave();
    ReactToSmearedPortrait();
    ReactToStuffedToilet();
    return NeighborBrakk1::Run(brain);
}

// Clearing both flags brings back the normal candles; hasCakeExploded is reset nowhere else.
void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk1::InitState(brain);
    AssignCachedItems();
    isCandleExplosive = false;
    hasCakeExploded = false;
    GoTo(STATE(GoToCandleboxState));
}

void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theCandleBox, WorldObjects::Candlebox);
    Scripts::Fetch(logic, theCandleBoxBoom, WorldObjects::CandleboxBoom);
    Scripts::Fetch(logic, theCake, WorldObjects::Cake);
    Scripts::Fetch(logic, theMailBox, WorldObjects::Mailbox);
    Scripts::Fetch(logic, theMailBoxTrap, WorldObjects::MailboxTrap);
    Scripts::Fetch(logic, theFirstAid, WorldObjects::Firstaid);
}

void NeighborBrain::GoToCandleboxState(ActorBrain& brain) {
    ShowBubble(brain, theCandleBox);
    // Asked again on each call, so if the box is exchanged while he walks, the one present on
    // arrival decides the candle.
    Item* box = FirstPresent({theCandleBox, theCandleBoxBoom});
    if (!box) {
        GoTo(STATE(GoToCakeState));
        return;
    }
    if (MovingToObject(brain, box)) return;
    isCandleExplosive = box == theCandleBoxBoom;
    ActionScript script(brain);
    script.AddAction(box, Anims::Take);
    // The box is switched back at once: the cake blows up once.
    if (isCandleExplosive) script.AddSwitchObject(theCandleBoxBoom, theCandleBox, OwnDrawLayer, "");
    script.Execute(STATE(GoToCakeState), Switch::AtOnce);
}

void NeighborBrain::GoToCakeState(ActorBrain& brain) {
    ShowBubble(brain, theCake);
    if (!theCake) {
        GoTo(STATE(GoToMailBoxState));
        return;
    }
    if (MovingToObject(brain, theCake)) return;

    ActionScript script(brain);
    // Tested before isCandleExplosive, so the blast happens once until InitState runs again.
    // Example: round one takes the explosive and sets the flag; in round two, and even if the box
    // is prepared again for round three, he uses dead candles and no trick is counted.
    if (hasCakeExploded) {
        script.AddAction(theCake, Anims::PutCandleDead)
            .AddAction(theCake, Anims::LightCandleDead)
            .AddAction(theCake, Anims::Celebrate)
            .AddAction(theCake, Anims::TakeCandleDead);
    } else if (isCandleExplosive) {
        // The blast is drawn over him, then the cake goes back to its own layer.
        const int aboveHim = brain.Entity()->SpriteOrderLayer() + 1;
        // Read while the script is built, before the first layer job runs. With him on layer 10
        // and the cake on 4, the jobs set 11 and then 4; read after the first job, it would give
        // 11 and the cake would stay in front.
        const int ownLayer = theCake->SpriteOrderLayer();
        script.AddAction(theCake, Anims::PutTnt)
            .AddAction(theCake, Anims::LightTnt)
            .AddJob(Logic::BrainScriptBase::CreateSetSpriteLayerCBJob(theCake, aboveHim))
            .AddAction(theCake, Anims::CelebrateBoom)
            .AddJob(Logic::BrainScriptBase::CreateSetSpriteLayerCBJob(theCake, ownLayer))
            .AddSetBubble(std::string(Icons::Shout))
            .AddShout(ShoutCategory::Standard, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
        // Set when the script is built, so HasCakeExploded is already true while the blast has yet
        // to play.
        hasCakeExploded = true;
    } else {
        script.AddAction(theCake, Anims::PutCandle)
            .AddAction(theCake, Anims::LightCandle)
            .AddAction(theCake, Anims::Celebrate)
            .AddAction(theCake, Anims::TakeCandle);
    }
    script.Execute(STATE(GoToMailBoxState), Switch::AtOnce);
}

void NeighborBrain::GoToMailBoxState(ActorBrain& brain) {
    ShowBubble(brain, theMailBox);
    Item* mailbox = FirstPresent({theMailBox, theMailBoxTrap});
    if (!mailbox) {
        GoTo(STATE(GoToCandleboxState));
        return;
    }
    // To the box that hangs there now: the one out of the world has no place to walk to.
    if (MovingToObject(brain, mailbox)) return;

    ActionScript script(brain);
    // Enter and Leave must name the same mailbox. In the trap branch he leaves before the switch,
    // while the trapped box is still in the world.
    script.AddEnter(mailbox);
    if (mailbox == theMailBoxTrap) {
        // The trick stays open until the plaster is on.
        AddTrickBegin(script, TrickCallbackFlag::None)
            .AddAction(mailbox, Anims::SearchMailbox)
            .AddAction(mailbox, Anims::TakeTrap)
            .AddLeave(mailbox);
        if (theMailBox) script.AddSwitchObject(theMailBoxTrap, theMailBox, OwnDrawLayer, "");
        // The change to running is a job, so it takes effect after the shout rather than while the
        // script is being built.
        script.AddSetBubble(std::string(Icons::Shout))
            .AddShout(ShoutCategory::Standard, Facing::Front, WithShoutBubble)
            .AddJob(Logic::BrainScriptBase::CreateSetMoveTypeCBJob(MoveType::Run))
            .Execute(STATE(RunToFirstAidState), Switch::AtOnce);
        return;
    }
    script.AddAction(mailbox, Anims::SearchMailbox)
        .AddAction(mailbox, Anims::ReadMail)
        .AddAction(mailbox, Anims::ReturnMail)
        .AddLeave(mailbox)
        .Execute(STATE(GoToCandleboxState), Switch::AtOnce);
}

// Ends the trick that GoToMailBoxState began. Without a cabinet he skips the plaster, but the
// script still closes the trick and returns him to the circuit.
void NeighborBrain::RunToFirstAidState(ActorBrain& brain) {
    LogicController* logic = Logic();
    const IconDefinition* bandAid = logic ? logic->Presentation().GetIconByName(Icons::BandAid) : nullptr;
    if (bandAid && logic) {
        logic->Presentation().SetActorBubble(brain, bandAid);
    } else {
        ShowBubble(brain, theFirstAid);
    }
    ActionScript script(brain);
    if (theFirstAid) {
        if (MovingToObject(brain, theFirstAid)) return;
        script.AddAction(theFirstAid, Anims::Take3).AddAction(theFirstAid, Anims::PutPlaster);
    }
    // Reached only after the run is over, because the walking test above returns early. Set any
    // sooner, it would slow him down on the way; left out, he would run through the next round.
    brain.SetMoveType(MoveType::Walk);
    AddTrickEnd(script).Execute(STATE(GoToCandleboxState), Switch::AtOnce);
}

}  // namespace Brakk::Game::LevelMail
