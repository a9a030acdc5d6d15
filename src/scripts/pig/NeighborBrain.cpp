/*
 * Drives the neighbour's daily round as a ring of states, from putting his teeth away through
 * sleep, the pig and the parrot to hanging up the key, after which it starts again. A typical
 * state walks him to an object, looks which variant of it is in the world, queues an action script
 * and names the next state. Prepared variants are recognised by comparing the result of
 * FirstPresent with the cached trick item. What he carries between states lives in flags for the
 * bottle and the cookie and in his pocket for the key. InitState has to fetch the items before a
 * state runs, and a trick frame opened at the alarm clock may stay open until he takes his teeth.
 */
#include "scripts/pig/NeighborBrain.h"

#include "logic/jobs/CallbackJob.h"
#include "logic/triggers/Triggers.h"

#include "world/WorldInterfaces.h"
#include "world/inventory/Inventory.h"

#include "engine/base/Names.h"

namespace Brakk::Game::LevelPig {

using Scripts::FirstPresent;
using Scripts::IsPresent;

bool NeighborBrain::Run(ActorBrain& brain) {
    // The slip check comes ahead of the base class's Run on each call. Its outcome is not used
    // here, so the base Run follows either way.
    ReactToSlip(brain, groundBananaEvent);
    return NeighborBrakk1::Run(brain);
}

// The items are fetched before GoTo because PutTeethState reads them at once. Both flags are
// cleared so that a second initialisation does not inherit a nitro bottle or a hot cookie from an
// unfinished round.
void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk1::InitState(brain);
    AssignCachedItems();
    isNitroMilkBottle = false;
    isCookieHot = false;
    GoTo(STATE(PutTeethState));
}

void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theKeyboard, WorldObjects::Keyboard);
    Scripts::Fetch(logic, theEmptyGlass, WorldObjects::EmptyGlass);
    Scripts::Fetch(logic, theGlassTeeth, WorldObjects::GlassTeeth);
    Scripts::Fetch(logic, theGlassTeethTabasco, WorldObjects::GlassTeethTabasco);
    Scripts::Fetch(logic, theBed, WorldObjects::Bed);
    Scripts::Fetch(logic, theBedPins, WorldObjects::BedPins);
    Scripts::Fetch(logic, theBedSleeping, WorldObjects::BedSleeping);
    Scripts::Fetch(logic, theAlarmClock, WorldObjects::ClockAlarm);
    Scripts::Fetch(logic, theAlarmClockCactus, WorldObjects::ClockCactus);
    Scripts::Fetch(logic, theMilkBottle, WorldObjects::MilkBottle);
    Scripts::Fetch(logic, theMilkBottleNitro, WorldObjects::MilkBottleNitro);
    Scripts::Fetch(logic, thePigInCage, WorldObjects::PigInCage);
    Scripts::Fetch(logic, thePigLoose, WorldObjects::PigLoose);
    Scripts::Fetch(logic, theCookieBox, WorldObjects::CookieBox);
    Scripts::Fetch(logic, theCookieBoxHot, WorldObjects::CookieBoxHot);
    Scripts::Fetch(logic, theParrotActor, WorldObjects::Parrot);
    // The key is searched for only while none is held. On a later InitState the key may be in his
    // pocket instead of the keyboard's slots, and the pointer kept from the first search still
    // serves. The error is logged only if the keyboard has an inventory without the key; with no
    // keyboard or no inventory this block is skipped.
    if (!thePigKey && theKeyboard && theKeyboard->Inventory()) {
        for (const auto& slot : theKeyboard->Inventory()->ItemSlots()) {
            if (slot.item && Engine::NameEquals(slot.item->ItemName(), WorldObjects::PigKey))
                thePigKey = slot.item;
        }
        if (!thePigKey)
            Engine::Log::Error("Level script: no item '{0}' on '{1}'", WorldObjects::PigKey,
                               WorldObjects::Keyboard);
    }
}

// Tells whether the key is in his pocket, not merely whether the level has one. A missing entity,
// inventory or key gives false, and the order of the tests keeps GetCount from being reached in
// those cases.
bool NeighborBrain::HasPigKey(ActorBrain& brain) const {
    InventoryHandler* pocket = brain.Entity() ? brain.Entity()->Inventory() : nullptr;
    return thePigKey && pocket && pocket->GetCount(thePigKey.get()) > 0;
}

// With no key found the bubble is set with a null icon instead of being skipped.
void NeighborBrain::ShowPigKeyBubble(ActorBrain& brain) const {
    if (LogicController* logic = Logic())
        logic->Presentation().SetActorBubble(brain, thePigKey ? thePigKey->Icon() : nullptr);
}

// Sends a trigger to the parrot's brain with the neighbour as its subject. The brain is looked up
// anew each time, and without logic, triggers or a parrot brain nothing is caused. The cast gives
// null if his entity is no trigger subject.
void NeighborBrain::CauseOnParrot(ActorBrain& brain, std::string_view trigger) const {
    LogicController* logic = Logic();
    ActorBrain* parrot = theParrotActor ? theParrotActor->GetNode().GetComponent<ActorBrain>() : nullptr;
    if (logic && logic->Triggers() && parrot)
        logic->Triggers()->CauseTrigger(trigger, parrot, dynamic_cast<ITriggerSubject*>(brain.Entity()));
}

// --- night

void NeighborBrain::PutTeethState(ActorBrain& brain) {
    ShowBubble(brain, theEmptyGlass);
    // No empty glass in the world means there is nothing to put teeth into, so he goes straight to
    // bed. GetTeethState switches the teeth glass back to the empty one, which is what lets this
    // step work again on the next round.
    if (!IsPresent(theEmptyGlass)) {
        GoTo(STATE(GoToBedState));
        return;
    }
    if (MovingToObject(brain, theEmptyGlass)) return;
    ActionScript(brain)
        .AddAction(theEmptyGlass, Anims::Give)
        .AddSwitchObject(theEmptyGlass, theGlassTeeth, OwnDrawLayer, "")
        .Execute(STATE(GoToBedState), Switch::AtOnce);
}

void NeighborBrain::GoToBedState(ActorBrain& brain) {
    ShowBubble(brain, theBed);
    Item* bed = FirstPresent({theBed, theBedPins});
    // He heads for the plain bed even while the pinned one stands in its place; the pinned bed is
    // the target only if there is no plain one. The variant is looked up again on each call, so
    // pins that appear during the walk still count.
    if (bed && MovingToObject(brain, theBed ? theBed : bed)) return;
    if (!bed || bed != theBedPins) {
        GoTo(STATE(SleepInBedState));
        return;
    }
    // The pinned bed is repaired and switched for the plain one within this script, so
    // SleepInBedState then finds no pins and does not send him back here.
    ActionScript(brain)
        .AddAction(bed, Anims::Sleep)
        .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
        .AddAction(bed, Anims::Repair)
        .AddMakeTrick(TrickCallbackFlag::None)
        .AddSwitchObject(theBedPins, theBed, OwnDrawLayer, "")
        .Execute(STATE(SleepInBedState), Switch::AtOnce);
}

void NeighborBrain::SleepInBedState(ActorBrain& brain) {
    // Pins may have been put in since GoToBedState looked, so he returns there to have them
    // handled before lying down.
    if (IsPresent(theBedPins)) {
        GoTo(STATE(GoToBedState));
        return;
    }
    GameEntity* self = brain.Entity();
    if (!theBedSleeping) {
        GoTo(STATE(HitAlarmClockState));
        return;
    }
    // Until he is a child of the sleeping bed he still has to get in: he shows the sleep bubble,
    // walks to the plain bed and swaps it for the sleeping one. The swap is made directly and not
    // queued in a script, because EnterObjectForWhile below is given the sleeping bed in this same
    // call.
    if (self->ParentEntity() != theBedSleeping) {
        if (LogicController* logic = Logic()) logic->SetActorBubble(brain, Icons::Sleep);
        if (!IsPresent(theBedSleeping)) {
            if (MovingToObject(brain, theBed)) return;
            if (LogicController* logic = Logic()) {
                LevelRoom* room = theBedSleeping->CurrentRoom();
                if (theBed) logic->RemoveEntityFromWorld(theBed);
                logic->AddEntityToWorld(theBedSleeping, room, -1, "");
            }
        }
    } else {
        // In the bed he is the sleeping bed's picture.
        self->SetIsHidden(true);
        // This branch is reached again on later calls while he lies in the bed, so the animation
        // is requested only when another one is showing.
        if (theBedSleeping->CurrentAnimName() != Anims::Sleep) theBedSleeping->PlayAnimByName(Anims::Sleep);
    }
    LogicController* logic = Logic();
    // The stay is given in logic ticks, converted from sleepTimeSeconds, which is 25 unless set
    // otherwise. Without logic it is 0 ticks.
    const int ticks = logic ? logic->ConvertSecondsToLogicTicks(sleepTimeSeconds) : 0;
    EnterObjectForWhile(brain, theBedSleeping, ticks, STATE(HitAlarmClockState), true, true,
                        std::string(SleepHudStyle));
}

// Bed steps are added only if the sleeping bed is in the world. Then he hits the clock from bed,
// leaves it, and the plain bed comes back for the next round. With neither clock nor bed the
// script is empty and simply leads on to GetTeethState.
void NeighborBrain::HitAlarmClockState(ActorBrain& brain) {
    ShowBubble(brain, theAlarmClock);
    Item* clock = FirstPresent({theAlarmClock, theAlarmClockCactus});
    Item* bed = IsPresent(theBedSleeping) ? theBedSleeping : nullptr;

    ActionScript script(brain);
    // The test for a clock comes first because FirstPresent can return null: if the cactus clock
    // was not fetched either, two null pointers would compare equal and start the trick.
    if (clock && clock == theAlarmClockCactus) {
        // Opens a trick frame that can span two states. With plain teeth it ends in this script;
        // with tabasco it is left for GetTeethState, so both mishaps fall into one frame. The
        // glass is checked while the script is being built, not when its last step plays.
        AddTrickBegin(script, TrickCallbackFlag::None).AddAction(clock, Anims::Ring);
        if (bed) {
            script.AddAction(bed, Anims::HitCactus)
                .AddLeave(bed)
                .AddSwitchObject(bed, theBed, OwnDrawLayer, "");
        }
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddAction(clock, Anims::Repair)
            .AddSwitchObject(theAlarmClockCactus, theAlarmClock, OwnDrawLayer, "");
        // With tabasco on his teeth the frame stays open until he spits fire.
        if (!IsPresent(theGlassTeethTabasco)) AddTrickEnd(script);
    } else {
        if (clock) script.AddAction(clock, Anims::Ring);
        if (bed) {
            script.AddAction(bed, Anims::HitAlarm)
                .AddLeave(bed)
                .AddSwitchObject(bed, theBed, OwnDrawLayer, "");
        }
    }
    script.Execute(STATE(GetTeethState), Switch::AtOnce);
}

void NeighborBrain::GetTeethState(ActorBrain& brain) {
    ShowBubble(brain, theGlassTeeth);
    // The plain glass is the walking target for both variants. Which one he gets is decided only
    // after he has arrived, so tabasco added during the walk still works.
    if (MovingToObject(brain, theGlassTeeth)) return;
    Item* teeth = FirstPresent({theGlassTeeth, theGlassTeethTabasco});

    GameEntity* self = brain.Entity();
    ActionScript script(brain);
    if (!teeth) {
        script.AddAction(self, Anims::Surprise);
        // A frame the cactus opened for tabasco that is gone now ends here.
        if (IsTrickFrameOpen()) AddTrickEnd(script);
        script.Execute(STATE(GetPigKeyState), Switch::AtOnce);
        return;
    }
    // Whichever glass he takes from is switched to the empty one, the object PutTeethState looks
    // for on the next round.
    script.AddAction(teeth, Anims::Take).AddSwitchObject(teeth, theEmptyGlass, OwnDrawLayer, "");
    if (teeth == theGlassTeethTabasco) {
        // The end of this trick also closes the one the cactus clock opened.
        script.AddAction(self, Anims::SpitFire)
            .AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .AddJob(Logic::CallbackJob::Create([this](ActorBrain&) {
                // Clearing the flag as a job keeps the frame marked open until the steps queued
                // before it, the fire, the shout and the trick, are done. Cleared directly, it
                // would drop while the script was still being built.
                isTrickFrameOpen = false;
                return true;
            }));
        didEnableTrickCam = false;
    } else if (IsTrickFrameOpen()) {
        // The frame was left open for tabasco, but the plain teeth are in place now, so it has to
        // be ended here.
        AddTrickEnd(script);
    }
    script.Execute(STATE(GetPigKeyState), Switch::AtOnce);
}

// --- the pig

void NeighborBrain::GetPigKeyState(ActorBrain& brain) {
    ShowPigKeyBubble(brain);
    if (MovingToObject(brain, theKeyboard)) return;
    InventoryHandler* hook = theKeyboard ? theKeyboard->Inventory() : nullptr;
    ActionScript script(brain);
    // If the key is not on the keyboard he is surprised but carries on with the round. He can
    // still get it from the loose pig in GoToPigCageState; otherwise FeedPigState turns him away.
    if (!thePigKey || !hook || hook->GetCount(thePigKey.get()) < 1) {
        script.AddAction(brain.Entity(), Anims::Surprise);
    } else {
        // The key moves to him between the take action and the switch to the empty picture, so the
        // keyboard looks empty only once the key is gone.
        script.AddAction(theKeyboard, Anims::Take)
            .AddJob(Logic::Callbacks::TakeFromContainer(theKeyboard, thePigKey))
            .AddPlayAnim(theKeyboard, std::string(Anims::Empty), false);
    }
    script.Execute(STATE(GetMilkBottleState), Switch::AtOnce);
}

void NeighborBrain::GetMilkBottleState(ActorBrain& brain) {
    ShowBubble(brain, theMilkBottle);
    if (MovingToObject(brain, theMilkBottle)) return;
    Item* bottle = FirstPresent({theMilkBottle, theMilkBottleNitro});
    // The bottle object leaves the world below, so this flag is the only record of which one he
    // carries. FeedPigState and ReturnMilkBottleState read it. With no bottle it becomes false.
    isNitroMilkBottle = bottle && bottle == theMilkBottleNitro;
    ActionScript script(brain);
    if (bottle) script.AddAction(bottle, Anims::Take).AddRemoveObject(bottle);
    script.Execute(STATE(GoToPigCageState), Switch::AtOnce);
}

void NeighborBrain::GoToPigCageState(ActorBrain& brain) {
    ShowBubble(brain, thePigInCage);
    Item* pig = FirstPresent({thePigInCage, thePigLoose});
    if (pig && MovingToObject(brain, pig)) return;
    // A caged pig, or none at all, needs no catching, so he moves on to feeding.
    if (!pig || pig != thePigLoose) {
        GoTo(STATE(FeedPigState));
        return;
    }
    // The loose pig has the key he lacked.
    if (!HasPigKey(brain) && thePigKey) {
        // The key is added only if his pocket lacks it, so one taken from the keyboard is not
        // doubled. It goes in directly, before the script plays, and FeedPigState finds it there.
        if (LogicController* logic = Logic()) logic->AddToContainer(brain.Entity(), thePigKey, 1);
    }
    ActionScript script(brain);
    // The anger action is optional: it is queued only for a pig that has it.
    if (HasAction(pig, Anims::Anger)) script.AddAction(pig, Anims::Anger);
    script.AddShout(ShoutCategory::Medium, Facing::Backwards, WithShoutBubble)
        .AddAction(pig, Anims::CatchPig)
        .AddSwitchObject(thePigLoose, thePigInCage, OwnDrawLayer, "")
        .AddMakeTrick(TrickCallbackFlag::None)
        .Execute(STATE(FeedPigState), Switch::AtOnce);
}

void NeighborBrain::FeedPigState(ActorBrain& brain) {
    ShowBubble(brain, thePigInCage);
    if (MovingToObject(brain, thePigInCage)) return;
    GameEntity* self = brain.Entity();
    ActionScript script(brain);
    // Without the key he cannot feed the pig. The nitro flag is left alone, so an unused prepared
    // bottle is put back as such and can go off on a later round.
    if (!HasPigKey(brain)) {
        script.AddAction(self, Anims::Surprise);
    } else {
        script.AddAction(self, Anims::ShakeBottle);
        if (isNitroMilkBottle) {
            // Cleared once the explosion is queued, so that ReturnMilkBottleState puts the plain
            // bottle back. The pig is not fed in this case.
            isNitroMilkBottle = false;
            script.AddAction(self, Anims::BottleExplode)
                .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
                .AddMakeTrick(TrickCallbackFlag::None);
        } else if (thePigInCage) {
            script.AddAction(thePigInCage, Anims::Feed);
        }
    }
    script.Execute(STATE(ReturnMilkBottleState), Switch::AtOnce);
}

void NeighborBrain::ReturnMilkBottleState(ActorBrain& brain) {
    ShowBubble(brain, theMilkBottle);
    if (MovingToObject(brain, theMilkBottle)) return;
    // A nitro bottle that did not go off goes back as it is.
    Item* back = isNitroMilkBottle && theMilkBottleNitro ? theMilkBottleNitro : theMilkBottle;
    ActionScript script(brain);
    // He puts a bottle back only if neither variant is in the world, which avoids a second one. It
    // also means that a round begun without a bottle ends with the plain one in the kitchen.
    if (back && !IsPresent(theMilkBottle) && !IsPresent(theMilkBottleNitro)) {
        LogicController* logic = Logic();
        script.AddAction(theMilkBottle, Anims::Give)
            .AddAddObject(back, logic ? logic->GetRoomByName(KitchenRoom) : nullptr, OwnDrawLayer, "");
    }
    script.Execute(STATE(GetCookieState), Switch::AtOnce);
}

// --- the parrot

void NeighborBrain::GetCookieState(ActorBrain& brain) {
    ShowBubble(brain, theCookieBox);
    Item* box = FirstPresent({theCookieBox, theCookieBoxHot});
    if (box && MovingToObject(brain, theCookieBox ? theCookieBox : box)) return;
    // Set afresh on each visit, so unlike the nitro flag it needs no clearing after use. It has to
    // be remembered because the hot box is switched back to the plain one below, before he reaches
    // the parrot.
    isCookieHot = box && box == theCookieBoxHot;
    ActionScript script(brain);
    if (box) script.AddAction(box, Anims::Open).AddAction(box, Anims::Take).AddAction(box, Anims::Close);
    if (isCookieHot) script.AddSwitchObject(theCookieBoxHot, theCookieBox, OwnDrawLayer, "");
    script.Execute(STATE(FeedParrotState), Switch::AtOnce);
}

void NeighborBrain::FeedParrotState(ActorBrain& brain) {
    ShowBubble(brain, theParrotActor);
    if (!theParrotActor) {
        GoTo(STATE(ReturnPigKeyState));
        return;
    }
    // The parrot wakes up as he comes.
    CauseOnParrot(brain, Triggers::WakeUp);
    if (MovingToObject(brain, theParrotActor)) return;
    // From here the parrot's own routine is paused so that it does not interfere with the feeding.
    // The job at the end of the script resumes it, so steps added for the parrot belong before
    // that job.
    CauseOnParrot(brain, Triggers::Pause);

    ActionScript script(brain);
    script.AddAction(theParrotActor, Anims::Give).AddAction(theParrotActor, Anims::Eat);
    if (isCookieHot) {
        script.AddAction(theParrotActor, Anims::GetHot)
            .AddAction(theParrotActor, Anims::SpitFire)
            .AddShout(ShoutCategory::Heavy, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    }
    ActorBrain* parrot = theParrotActor->GetNode().GetComponent<ActorBrain>();
    script.AddJob(Logic::BrainScriptBase::CreateCauseTriggerCBJob(std::string(Triggers::Resume), parrot))
        .Execute(STATE(ReturnPigKeyState), Switch::AtOnce);
}

void NeighborBrain::ReturnPigKeyState(ActorBrain& brain) {
    ShowPigKeyBubble(brain);
    // With no key to hang up the round starts over at once, without a walk to the keyboard.
    if (!HasPigKey(brain)) {
        GoTo(STATE(PutTeethState));
        return;
    }
    if (MovingToObject(brain, theKeyboard)) return;
    // Puts the key back into the keyboard's inventory and restores its picture, undoing what
    // GetPigKeyState did. That state finds the key there on the next round.
    ActionScript(brain)
        .AddAction(theKeyboard, Anims::Give)
        .AddJob(Logic::Callbacks::PutInContainer(theKeyboard, thePigKey))
        .AddPlayAnim(theKeyboard, std::string(Anims::Standing), false)
        .Execute(STATE(PutTeethState), Switch::AtOnce);
}

}  // namespace Brakk::Game::LevelPig
