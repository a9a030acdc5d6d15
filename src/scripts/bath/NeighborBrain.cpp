/*
 * Drives the neighbour's round through album, candy, pudding and bath, with a detour to the toilet
 * when the candy was tampered with. Each stop picks whichever twin of its prop is in the world,
 * and album, candy, kitchen and tub pass straight on to the next stop if none is there. A tricked
 * prop is switched back to its plain twin in the script that plays its reaction. The tub keeps its
 * state between rounds: one visit fills it, a later one bathes and empties it. Before the current
 * state runs, Run gives the slip and house reactions their turn.
 */
#include "scripts/bath/NeighborBrain.h"

#include "logic/commands/Command.h"
#include "logic/jobs/CallbackJob.h"

#include "engine/base/Names.h"

namespace Brakk::Game::LevelBath {

using Scripts::FirstPresent;
using Scripts::IsPresent;

// The reactions come before the base Run, so a state they change is already in place when it is
// called.
bool NeighborBrain::Run(ActorBrain& brain) {
    ReactToSlip(brain, groundSoapEvent);
    ReactToSmearedPortrait();
    ReactToDirtyMicrowave();
    ReactToStuffedToilet();
    return NeighborBrakk1::Run(brain);
}

// This one case is settled before the base is asked. Handling the command during the run would
// pull him out of the state that closes the candy's trick; RunToToiletState looks for the stuffed
// toilet itself on arrival.
Logic::HandleAbleTag NeighborBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    // On his way to the toilet he finds it stuffed when he gets there.
    if (GetState() == STATE(RunToToiletState) &&
        Engine::NameEquals(command.Name(), House::Triggers::ToiletStuffed))
        return HandleAbleTag::Later;
    return NeighborBrakk1::MayHandleCommand(brain, command);
}

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk1::InitState(brain);
    AssignCachedItems();
    GoTo(STATE(GoToAlbumState));
}

// Twins are fetched together, present or not, and any pointer may end up null; the states test for
// that before they switch objects.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theAlbum, WorldObjects::PhotoAlbum);
    Scripts::Fetch(logic, theAlbumSticky, WorldObjects::StickyPhotoAlbum);
    Scripts::Fetch(logic, theCandy, WorldObjects::Candy);
    Scripts::Fetch(logic, theCandyBath, WorldObjects::BathCandy);
    Scripts::Fetch(logic, theTubEmpty, WorldObjects::EmptyTub);
    Scripts::Fetch(logic, theTubFull, WorldObjects::FullTub);
    Scripts::Fetch(logic, theTubHair, WorldObjects::HairTub);
    Scripts::Fetch(logic, theShower, WorldObjects::Shower);
    Scripts::Fetch(logic, theMilkBottle, WorldObjects::MilkBottle);
    Scripts::Fetch(logic, theFoamBottle, WorldObjects::FoamBottle);
    Scripts::Fetch(logic, theFoamPudding, WorldObjects::FoamPudding);
    Scripts::Fetch(logic, theTowel, WorldObjects::Towel);
    Scripts::Fetch(logic, theTowelDirty, WorldObjects::DirtyTowel);
}

void NeighborBrain::GoToAlbumState(ActorBrain& brain) {
    ShowBubble(brain, theAlbum);
    Item* book = FirstPresent({theAlbum, theAlbumSticky});
    if (!book) {
        GoTo(STATE(GoToCandyState));
        return;
    }
    // To the one that lies there now: a twin out of the world has no place to walk to.
    if (MovingToObject(brain, book)) return;
    ActionScript script(brain);
    // The sticky album is mended and replaced within this one script, and the trick is counted
    // last, after the plain album is back.
    if (book == theAlbumSticky) {
        script.AddAction(book, Anims::ReadStickyBook)
            .AddShout(ShoutCategory::Standard, Facing::Front, WithShoutBubble)
            .AddAction(book, Anims::Repair)
            .AddSwitchObject(theAlbumSticky, theAlbum, OwnDrawLayer, "")
            .AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(book, Anims::ReadBook);
    }
    script.Execute(STATE(GoToCandyState), Switch::AtEnd);
}

void NeighborBrain::GoToCandyState(ActorBrain& brain) {
    ShowBubble(brain, theCandy);
    Item* candy = FirstPresent({theCandy, theCandyBath});
    // Without any candy he skips to the kitchen, and no trick is opened that would need closing.
    if (!candy) {
        GoTo(STATE(GoToKitchenState));
        return;
    }
    if (MovingToObject(brain, candy)) return;
    ActionScript script(brain);
    if (candy == theCandyBath) {
        // The trick stays open until he has been sick.
        AddTrickBegin(script, TrickCallbackFlag::None).AddAction(candy, Anims::EatBathCandy);
        if (theCandy) script.AddSwitchObject(theCandyBath, theCandy, OwnDrawLayer, "");
        // Goes to the toilet instead of the kitchen. The trick opened above is closed there, so
        // this branch must not lead anywhere that bypasses RunToToiletState.
        script.Execute(STATE(RunToToiletState), Switch::AtOnce);
        return;
    }
    script.AddAction(candy, Anims::EatCandy).Execute(STATE(GoToKitchenState), Switch::AtOnce);
}

void NeighborBrain::GoToKitchenState(ActorBrain& brain) {
    ShowBubble(brain, theMilkBottle);
    Item* bottle = FirstPresent({theMilkBottle, theFoamBottle});
    if (!bottle) {
        GoTo(STATE(GoToBathState));
        return;
    }
    if (MovingToObject(brain, bottle)) return;
    ActionScript script(brain);
    if (bottle == theFoamBottle) {
        script.AddAction(bottle, Anims::MakeFoamPudding);
        // The foam pudding exists in the world only for this scene: it is added to the bottle's
        // room, shouted at, cleaned up and removed. The room is read now, while the foam bottle is
        // still in place. Without the pudding object the shout alone remains.
        if (theFoamPudding) {
            script.AddAddObject(theFoamPudding, bottle->CurrentRoom(), OwnDrawLayer, "")
                .AddShout(ShoutCategory::Standard, Facing::Front, WithShoutBubble)
                .AddAction(theFoamPudding, Anims::Repair)
                .AddRemoveObject(theFoamPudding);
        } else {
            script.AddShout(ShoutCategory::Standard, Facing::Front, WithShoutBubble);
        }
        if (theMilkBottle) script.AddSwitchObject(theFoamBottle, theMilkBottle, OwnDrawLayer, "");
        script.AddMakeTrick(TrickCallbackFlag::None);
    } else {
        script.AddAction(bottle, Anims::MakePudding);
    }
    script.Execute(STATE(GoToBathState), Switch::AtEnd);
}

// Three twins describe the tub. An empty tub is filled in round one, found full or hairy in round
// two, and emptied by the bath, so round three fills it again: he bathes every second round if
// nobody touches it.
void NeighborBrain::GoToBathState(ActorBrain& brain) {
    ShowBubble(brain, theTubEmpty);
    Item* tub = FirstPresent({theTubEmpty, theTubFull, theTubHair});
    if (!tub) {
        GoTo(STATE(GoToAlbumState));
        return;
    }
    if (MovingToObject(brain, tub)) return;
    if (tub == theTubEmpty) {
        // He fills the tub now and bathes one round later.
        ActionScript script(brain);
        script.AddAction(tub, Anims::Give);
        if (theTubFull) script.AddSwitchObject(theTubEmpty, theTubFull, OwnDrawLayer, "");
        script.Execute(STATE(GoToAlbumState), Switch::AtOnce);
        return;
    }
    TakeBath(brain, tub, FirstPresent({theTowel, theTowelDirty}));
}

// Expects a tub that is not null and not the empty one, since it is switched to the empty one at
// the end. The towel may be null; its animations are then left out while he still goes through the
// drying.
void NeighborBrain::TakeBath(ActorBrain& brain, Item* tub, Item* towel) {
    const bool hair = tub == theTubHair;
    const bool dirty = towel && towel == theTowelDirty;
    ActionScript script(brain);
    if (hair) AddTrickBegin(script, TrickCallbackFlag::None);
    // Without a shower the whole washing scene is dropped, but the tub is still emptied so that
    // the round can go on.
    if (theShower) {
        script.AddEnter(theShower);
        if (hair) script.AddAction(theShower, Anims::ShowHair);
        script
            .AddJob(Logic::CallbackJob::Create(
                [this, t = Engine::Handle<GameEntity>(towel ? towel->GetHandle<GameEntity>()
                                                            : Engine::Handle<GameEntity>{})](ActorBrain& b) {
                    // Runs in the middle of the script, when he reaches for the towel. The towel
                    // is held by handle, not by raw pointer, and looked up only at that moment.
                    ShowBubble(b, t.Get());
                    return true;
                }))
            .AddAction(theShower, Anims::TakeTowel);
        // The hook looks empty while he dries himself and is set to standing again after the
        // second TakeTowel, in both branches below.
        if (towel) script.AddPlayAnim(towel, std::string(Anims::Empty), false);
        script.AddAction(theShower, Anims::Dry);
        // A dirty towel blackens him, so he dries himself a second time before the towel goes back
        // and is replaced by the clean one.
        if (dirty) {
            AddTrickBegin(script, TrickCallbackFlag::None)
                .AddAction(theShower, Anims::ShowBlack)
                .AddAction(theShower, Anims::Dry)
                .AddAction(theShower, Anims::TakeTowel)
                .AddPlayAnim(towel, std::string(Anims::Standing), false);
            if (theTowel) script.AddSwitchObject(theTowelDirty, theTowel, OwnDrawLayer, "");
        } else {
            script.AddAction(theShower, Anims::TakeTowel);
            if (towel) script.AddPlayAnim(towel, std::string(Anims::Standing), false);
        }
        // Out of the shower, on to the next round.
        script.AddLeave(theShower);
    }
    // Applies to the full and the hairy tub alike, and is what makes the next visit to
    // GoToBathState fill it again.
    if (theTubEmpty) script.AddSwitchObject(tub, theTubEmpty, OwnDrawLayer, "");
    if (hair || dirty) AddTrickEnd(script);
    script.Execute(STATE(GoToAlbumState), Switch::AtEnd);
}

void NeighborBrain::RunToToiletState(ActorBrain& brain) {
    ShowBubble(brain, theToilet);
    // Set again on each pass while he is on his way; the plain run serves as fallback for the
    // special toilet run.
    brain.SetMoveType(MoveTypeOr(brain, MoveType::RunToToilet, MoveType::Run));
    Item* toilet = FirstPresent({theToilet, theToiletStuffed});
    if (MovingToObject(brain, toilet ? toilet : theToilet)) return;
    // Reached only on arrival. Without it he would keep running through the rest of his round.
    brain.SetMoveType(MoveType::Walk);

    ActionScript script(brain);
    script.AddAction(brain.Entity(), Anims::Puke)
        .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble);
    // Closes the trick opened in GoToCandyState, once he has been sick and has shouted, and before
    // a stuffed toilet starts a reaction of its own.
    AddTrickEnd(script);
    if (IsPresent(theToiletStuffed)) {
        // Then he finds it stuffed: the house's toilet reaction, and the kitchen after it.
        postRepairToiletState = STATE(GoToKitchenState);
        // The state to return to is stored before the switch, so that the toilet reaction leads
        // back into this circuit at the kitchen, the same stop that follows a usable toilet.
        script.Execute(STATE(GoToStuffedToiletState), Switch::AtOnce);
        return;
    }
    script.Execute(STATE(GoToKitchenState), Switch::AtOnce);
}

}  // namespace Brakk::Game::LevelBath
