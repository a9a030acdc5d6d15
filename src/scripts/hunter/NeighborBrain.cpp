/*
 * Runs the neighbour's circuit as a chain of states. Each state shows a bubble, walks to its
 * station, checks which twin of the object is there, builds one action script and names the state
 * that follows. A spoiled object is recognised by comparing pointers, and the round puts the
 * normal one back, except for an empty plugged gun. Flags carry what a later station can't read
 * from the world, since an object he has taken is gone from it. The tobacco box and gramophone
 * need no flags: their presence is the memory, so the path between them changes from lap to lap.
 */
#include "scripts/hunter/NeighborBrain.h"

#include "engine/render/Drawable.h"

namespace Brakk::Game::LevelHunter {

using Scripts::FirstPresent;
using Scripts::IsPresent;

// The trap comes first: marbles are looked at only when the trap latch did not fire. The base Run
// follows in either case, and its result is the one returned.
bool NeighborBrain::Run(ActorBrain& brain) {
    // One reaction a run; a latch found later stays set for a later run.
    if (!ReactToElectroTrap()) ReactToSlip(brain, groundMarblesEvent);
    return NeighborBrakk1::Run(brain);
}

// The base goes first and the first state is set last, because the states use the fetched
// pointers. Clearing the flags keeps a restart in mid-circuit from carrying over a hat or black
// polish from the earlier run.
void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk1::InitState(brain);
    AssignCachedItems();
    isBlackPolish = false;
    isHatSticky = false;
    isWearingHat = false;
    playRatShout = false;
    GoTo(STATE(GetPolishState));
}

// Normal objects and spoiled twins are both fetched up front, since the states tell them apart by
// pointer. The rooms are needed because putting an object back into the world takes the room it
// belongs to.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, thePolish, WorldObjects::Polish);
    Scripts::Fetch(logic, thePolishBlack, WorldObjects::PolishBlack);
    Scripts::Fetch(logic, theCups, WorldObjects::Cups);
    Scripts::Fetch(logic, theCupsBlack, WorldObjects::CupsBlack);
    Scripts::Fetch(logic, theTobaccoBox, WorldObjects::TabaccoBox);
    Scripts::Fetch(logic, theTobaccoBoxExplosive, WorldObjects::TabaccoBoxExplosive);
    Scripts::Fetch(logic, theGramophoneClosed, WorldObjects::RecordPlayerClosed);
    Scripts::Fetch(logic, theGramophoneOpened, WorldObjects::RecordPlayerOpened);
    Scripts::Fetch(logic, theGramophonePlaying, WorldObjects::RecordPlayerPlaying);
    Scripts::Fetch(logic, theGramophoneNail, WorldObjects::RecordPlayerNail);
    Scripts::Fetch(logic, theRecords, WorldObjects::Records);
    Scripts::Fetch(logic, theGun, WorldObjects::Gun);
    Scripts::Fetch(logic, theGunLoaded, WorldObjects::GunLoaded);
    Scripts::Fetch(logic, theGunPlugged, WorldObjects::GunPlugged);
    Scripts::Fetch(logic, theGunLoadedPlugged, WorldObjects::GunLoadedPlugged);
    Scripts::Fetch(logic, theHat, WorldObjects::Hat);
    Scripts::Fetch(logic, theHatSticky, WorldObjects::HatSticky);
    Scripts::Fetch(logic, theMedalBox, WorldObjects::MedalBox);
    Scripts::Fetch(logic, theMedalBoxRat, WorldObjects::MedalBoxRat);
    Scripts::Fetch(logic, theHorn, WorldObjects::Horn);
    Scripts::Fetch(logic, theHornBalloon, WorldObjects::HornBalloon);
    Scripts::Fetch(logic, theKitchen, Rooms::Kitchen);
    Scripts::Fetch(logic, theLiving, Rooms::Living);
    Scripts::Fetch(logic, theBasement, Rooms::Basement);
    Scripts::Fetch(logic, theBedroom, Rooms::Bedroom);
    Scripts::Fetch(logic, theBalcony, Rooms::Balcony);
    // The trap and its outlet are the house's: this level needs them.
    Scripts::Fetch(logic, theElectroTrap, WorldObjects::ElectroTrap);
    Scripts::Fetch(logic, theOutlet, WorldObjects::Outlet);
}

// The test is made while the script is being built. An entity without the animation simply adds no
// step, and the shout that follows still comes.
void NeighborBrain::AddAnger(ActionScript& script, Item* entity) const {
    if (HasAction(entity, Anims::Anger)) script.AddAction(entity, Anims::Anger);
}

// --- the polish

void NeighborBrain::GetPolishState(ActorBrain& brain) {
    ShowBubble(brain, thePolish);
    // The state runs again while he is walking, so everything below this line happens once, on
    // arrival. A swap the player makes during the walk therefore still counts.
    if (MovingToObject(brain, thePolish)) return;

    Item* polish = FirstPresent({thePolish, thePolishBlack});
    // Recorded now because the tin leaves the world with the take, and the cups state could not
    // tell which one it was. The null test matters: with no tin present and no black twin in the
    // level, both pointers would be null and compare equal.
    isBlackPolish = polish && polish == thePolishBlack;
    ActionScript script(brain);
    if (polish) script.AddAction(polish, Anims::Take).AddRemoveObject(polish);
    script.Execute(STATE(GoToCupsState), Switch::AtOnce);
}

void NeighborBrain::GoToCupsState(ActorBrain& brain) {
    ShowBubble(brain, theCups);
    if (MovingToObject(brain, theCups)) return;

    ActionScript script(brain);
    if (isBlackPolish) {
        // Spent as soon as it is used, so one black tin spoils the cups once.
        isBlackPolish = false;
        // The order is fixed by the switches: anger and repair play on the black cups, so they
        // must stand between the switch to them and the switch back. The trick is counted last,
        // when the normal cups are in place again.
        script.AddAction(theCups, Anims::BlackPolish)
            .AddSwitchObject(theCups, theCupsBlack, OwnDrawLayer, "");
        AddAnger(script, theCupsBlack);
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddAction(theCupsBlack, Anims::Repair)
            .AddSwitchObject(theCupsBlack, theCups, OwnDrawLayer, "")
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(theCups, Anims::Polish);
    }
    script.Execute(STATE(ReturnPolishState), Switch::AtOnce);
}

void NeighborBrain::ReturnPolishState(ActorBrain& brain) {
    // The polish is out of the world: he walks to its place. The tin that returns is the normal one.
    ShowBubble(brain, thePolish);
    if (MovingToObject(brain, thePolish)) return;

    ActionScript(brain)
        .AddAction(thePolish, Anims::Give)
        .AddAddObject(thePolish, theKitchen, OwnDrawLayer, "")
        .Execute(STATE(GoToTobaccoBoxState), Switch::AtOnce);
}

// --- pipe and gramophone

void NeighborBrain::GoToTobaccoBoxState(ActorBrain& brain) {
    ShowBubble(brain, theTobaccoBox);
    if (MovingToObject(brain, theTobaccoBox)) return;

    GameEntity* self = brain.Entity();
    // No box means it is still out from the previous lap. On the first lap he takes it, smokes and
    // goes straight to the gun, as no record plays. On the next he puts it back, opens the
    // gramophone, fetches and starts a record, returns to smoke, closes the gramophone and then
    // goes to the gun.
    Item* box = FirstPresent({theTobaccoBox, theTobaccoBoxExplosive});
    ActionScript script(brain);
    if (!box) {
        // He took the box on his last circuit: now he puts it back, always the normal one.
        script.AddAction(self, Anims::Give)
            .AddAddObject(theTobaccoBox, theLiving, OwnDrawLayer, "")
            .Execute(STATE(GoToGramophoneState), Switch::AtOnce);
        return;
    }
    script.AddAction(box, Anims::Take).AddRemoveObject(box);
    if (box == theTobaccoBoxExplosive) {
        script.AddAction(self, Anims::SmokeExplosive);
        AddAnger(script, theTobaccoBoxExplosive);
        script.AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(self, Anims::Smoke);
    }
    // A playing gramophone still has to be closed, so he goes there before the gun. After the nail
    // it has already been closed, and he goes straight on.
    script.Execute(IsPresent(theGramophonePlaying) ? STATE(GoToGramophoneState) : STATE(GoToGunState),
                   Switch::AtOnce);
}

void NeighborBrain::GoToGramophoneState(ActorBrain& brain) {
    ShowBubble(brain, theGramophoneClosed);
    if (MovingToObject(brain, theGramophoneClosed)) return;

    Item* gramophone =
        FirstPresent({theGramophoneClosed, theGramophoneOpened, theGramophonePlaying, theGramophoneNail});
    ActionScript script(brain);
    // The nail branch leaves the gramophone closed and skips the record. Back at the tobacco box
    // he finds it present, smokes, and with nothing playing moves on to the gun.
    if (gramophone && gramophone == theGramophoneNail) {
        script.AddAction(theGramophoneNail, Anims::PutRecord)
            .AddAction(theGramophoneNail, Anims::PlayRecord)
            .AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble)
            .AddAction(theGramophoneNail, Anims::Repair)
            .AddSwitchObject(theGramophoneNail, theGramophoneOpened, OwnDrawLayer, "")
            .AddAction(theGramophoneOpened, Anims::Close)
            .AddSwitchObject(theGramophoneOpened, theGramophoneClosed, OwnDrawLayer, "")
            .AddMakeTrick(TrickCallbackFlag::None)
            .Execute(STATE(GoToTobaccoBoxState), Switch::AtOnce);
    } else if (gramophone && gramophone == theGramophonePlaying) {
        script.AddAction(theGramophonePlaying, Anims::Close)
            .AddSwitchObject(theGramophonePlaying, theGramophoneClosed, OwnDrawLayer, "")
            .Execute(STATE(GoToGunState), Switch::AtOnce);
    } else if (gramophone && gramophone == theGramophoneOpened) {
        script.AddAction(theGramophoneOpened, Anims::PutRecord)
            .AddSwitchObject(theGramophoneOpened, theGramophonePlaying, OwnDrawLayer, "")
            .Execute(STATE(GoToTobaccoBoxState), Switch::AtOnce);
    } else {
        // Also taken when none of the four is present. The records state leads back here, where
        // the opened gramophone then selects the branch that puts the record on.
        script.AddAction(theGramophoneClosed, Anims::Open)
            .AddSwitchObject(theGramophoneClosed, theGramophoneOpened, OwnDrawLayer, "")
            .Execute(STATE(GoToRecordsState), Switch::AtOnce);
    }
}

void NeighborBrain::GoToRecordsState(ActorBrain& brain) {
    ShowBubble(brain, theRecords);
    if (MovingToObject(brain, theRecords)) return;
    ActionScript(brain)
        .AddAction(theRecords, Anims::SearchRecord)
        .Execute(STATE(GoToGramophoneState), Switch::AtOnce);
}

// --- the gun

void NeighborBrain::GoToGunState(ActorBrain& brain) {
    ShowBubble(brain, theGun);
    if (MovingToObject(brain, theGun)) return;

    GameEntity* self = brain.Entity();
    Item* gun = FirstPresent({theGun, theGunLoaded, theGunPlugged, theGunLoadedPlugged});
    ActionScript script(brain);
    if (gun) script.AddAction(gun, Anims::Take).AddRemoveObject(gun);
    // A loaded gun goes off and comes back as the plain one; an empty plugged gun stays plugged.
    Item* putBack = gun ? gun : theGun;
    if (gun && gun == theGunLoadedPlugged) {
        script.AddAction(self, Anims::ShootLoadedPlugged)
            .AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
        putBack = theGun;
    } else if (gun && gun == theGunLoaded) {
        script.AddAction(self, Anims::ShootLoaded)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
        putBack = theGun;
    } else {
        script.AddAction(self, Anims::ShootClick);
    }
    // The layer is read from the plain gun even when the plugged one goes back, so either is drawn
    // at the same depth.
    const auto* drawable = theGun ? theGun->GetNode().GetComponent<Engine::Drawable>() : nullptr;
    script.AddAction(self, Anims::Give)
        .AddAddObject(putBack, theBasement, drawable ? drawable->SortingOrder() : OwnDrawLayer, "")
        .Execute(STATE(GoToHatState), Switch::AtOnce);
}

// --- hat and medals

void NeighborBrain::GoToHatState(ActorBrain& brain) {
    ShowBubble(brain, theHat);
    if (MovingToObject(brain, theHat)) return;

    // Set on arrival, before the hat is taken or put on, and even if no hat is there.
    isWearingHat = true;
    Item* hat = FirstPresent({theHat, theHatSticky});
    isHatSticky = hat && hat == theHatSticky;
    ActionScript script(brain);
    // The sticky hat's trick stays open until he rips the hat off.
    if (isHatSticky) AddTrickBegin(script, TrickCallbackFlag::None);
    if (hat) script.AddAction(hat, Anims::Take).AddRemoveObject(hat);
    script.AddAction(brain.Entity(), Anims::PutHatOn).Execute(STATE(GoToMedalBoxState), Switch::AtOnce);
}

void NeighborBrain::GoToMedalBoxState(ActorBrain& brain) {
    ShowBubble(brain, theMedalBox);
    if (MovingToObject(brain, theMedalBox)) return;

    // Drops a shout left from an earlier lap: the sticky branch of TakeHatOffState does not spend
    // it.
    playRatShout = false;
    GameEntity* self = brain.Entity();
    Item* box = FirstPresent({theMedalBox, theMedalBoxRat});
    ActionScript script(brain);
    if (box && box == theMedalBoxRat) {
        playRatShout = true;
        // Inside the sticky hat's frame when that one switched the camera on; a frame of its own else.
        if (!didEnableTrickCam) AddTrickBegin(script, TrickCallbackFlag::None);
        script.AddRemoveObject(theMedalBoxRat)
            .AddAction(self, Anims::RatDance)
            .AddAddObject(theMedalBox, theBedroom, OwnDrawLayer, "");
        if (!isWearingHat) {
            script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble);
            // With a sticky hat no end is added here, because TakeHatOffState closes the frame.
            // With a normal hat the frame closes now and the shout waits until the hat is off.
            AddTrickEnd(script);
        } else if (!isHatSticky) {
            AddTrickEnd(script);
        }
    } else {
        script.AddRemoveObject(theMedalBox)
            .AddAction(self, Anims::WearMedals)
            .AddAddObject(theMedalBox, theBedroom, OwnDrawLayer, "");
    }
    script.Execute(isWearingHat ? STATE(TakeHatOffState) : STATE(GoToHornState), Switch::AtOnce);
}

void NeighborBrain::TakeHatOffState(ActorBrain& brain) {
    // The hat is on his head: he walks to its place. The hat that returns is the normal one.
    ShowBubble(brain, theHat);
    if (MovingToObject(brain, theHat)) return;

    GameEntity* self = brain.Entity();
    ActionScript script(brain);
    if (isHatSticky) {
        // The frame the sticky hat opened closes here, with its camera; a frame of its own if none is open.
        if (!isTrickFrameOpen) AddTrickBegin(script, TrickCallbackFlag::None);
        script.AddAction(self, Anims::TakeStickyHatOff)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddAction(theHat, Anims::Give)
            .AddAddObject(theHat, theBedroom, OwnDrawLayer, "");
        AddTrickEnd(script);
    } else {
        script.AddAction(self, Anims::TakeHatOff)
            .AddAction(theHat, Anims::Give)
            .AddAddObject(theHat, theBedroom, OwnDrawLayer, "");
        if (playRatShout) {
            script.AddShout(ShoutCategory::Medium, Facing::Backwards, WithShoutBubble);
            playRatShout = false;
        }
    }
    // isHatSticky keeps its value until he next reaches the hat, so only isWearingHat tells
    // whether he has one on.
    isWearingHat = false;
    script.Execute(STATE(GoToHornState), Switch::AtOnce);
}

// --- the horn

void NeighborBrain::GoToHornState(ActorBrain& brain) {
    ShowBubble(brain, theHorn);
    if (MovingToObject(brain, theHorn)) return;

    GameEntity* self = brain.Entity();
    Item* horn = FirstPresent({theHorn, theHornBalloon});
    ActionScript script(brain);
    if (horn) script.AddAction(horn, Anims::Take).AddRemoveObject(horn);
    if (horn && horn == theHornBalloon) {
        script.AddAction(self, Anims::BlowBalloon)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(self, Anims::BlowHorn);
    }
    // The plain horn returns whichever one he blew, so a balloon works for one lap. The polish
    // state then begins the next.
    script.AddAction(self, Anims::Give)
        .AddAddObject(theHorn, theBalcony, OwnDrawLayer, "")
        .Execute(STATE(GetPolishState), Switch::AtOnce);
}

}  // namespace Brakk::Game::LevelHunter
