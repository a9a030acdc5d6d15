/*
 * Drives three characters of the level, each as a state machine whose states are methods that name
 * their own successor. The neighbour makes a closed round of fakir, curtain, coals, ice cream and
 * cow; the mother alternates between shop and dressing room; the helper idles until a trigger
 * command sends it to one of its two cow states. Many props come as a plain and a tricked object,
 * and a state picks whichever is present once the character has arrived, which decides the steps
 * that follow. Those steps are collected in an ActionScript and handed over by Execute together
 * with the next state.
 */
#include "scripts_series2/ambition/Ambition.h"

#include "scripts_series2/Series2Support.h"

#include "logic/commands/Command.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/CallbackJob.h"

namespace Brakk::Game::LevelAmbition {

using Logic::HandleAbleTag;
using Scripts::FirstPresent;
using Scripts::IsPresent;
using Series2::BrainOf;
using Series2::SwapAtOnce;

// --- the neighbour

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk2::InitState(brain);
    didEnableTrickCam = false;
    // The pointers have to be filled before the first state runs, because the states use them
    // without any lookup of their own.
    AssignCachedItems();
    GoTo(STATE(GoToFakirState));
}

// Looks the objects up by name once; the states later compare these pointers with what
// FirstPresent returns to tell a plain prop from its tricked twin.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, theGroove, WorldObjects::Groove);
    Scripts::Fetch(logic, theGrooveFuel, WorldObjects::GrooveFuel);
    Scripts::Fetch(logic, theShoeMat, WorldObjects::ShoeMat);
    Scripts::Fetch(logic, theShoeMatEmpty, WorldObjects::ShoeMatEmpty);
    Scripts::Fetch(logic, theShoeMatCoal, WorldObjects::ShoeMatCoal);
    Scripts::Fetch(logic, theCurtain, WorldObjects::Curtain);
    Scripts::Fetch(logic, theGully, WorldObjects::Gully);
    Scripts::Fetch(logic, theGullyOpen, WorldObjects::GullyOpen);
    Scripts::Fetch(logic, theCoal, WorldObjects::Coal);
    Scripts::Fetch(logic, theHotCoal, WorldObjects::HotCoal);
    Scripts::Fetch(logic, theTrough, WorldObjects::Trough);
    Scripts::Fetch(logic, theTroughFuel, WorldObjects::TroughFuel);
    Scripts::Fetch(logic, theIcecreamMachine, WorldObjects::IcecreamMachine);
    Scripts::Fetch(logic, theIcecreamMachineDirt, WorldObjects::IcecreamMachineDirt);
    Scripts::Fetch(logic, theFakirActor, WorldObjects::Fakir);
    Scripts::Fetch(logic, theCowActor, WorldObjects::Cow);
    Scripts::Fetch(logic, theCowOpenActor, WorldObjects::CowOpen);
}

// The answer depends on the current state alone for the two curtain states, so the moment at which
// a script switches state also decides how commands are treated while its steps play.
Logic::HandleAbleTag NeighborBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const State& state = GetState();
    if (state == STATE(InsideTadjMahalState)) return HandleAbleTag::No;
    if (state == STATE(LeaveTadjMahalState)) return HandleAbleTag::Later;
    return NeighborBrakk2::MayHandleCommand(brain, command);
}

void NeighborBrain::GoToFakirState(ActorBrain& brain) {
    ShowBubble(brain, theFakirActor);
    // While he is still on his way the state ends here and is run again, so everything below waits
    // for his arrival.
    if (MovingToObject(brain, theGroove)) return;
    // The fakir spits fire at the groove whenever he comes to watch.
    Series2::PushAction(theFakirActor, theFakirActor, Anims::Spit);
    Item* groove = FirstPresent({theGroove, theGrooveFuel});
    ActionScript script(brain);
    // The object found goes first, then the tricked variant, then the plain one; both variants are
    // pointers of the same type, so swapping them would compile unnoticed.
    AddUse(script, groove, Anims::Burn, theGrooveFuel, theGroove, ShoutCategory::Light,
           Series2::Anims::Repair);
    script.Execute(STATE(GoToTadjMahalState), Switch::AtOnce);
}

void NeighborBrain::GoToTadjMahalState(ActorBrain& brain) {
    ShowBubble(brain, theCurtain);
    if (MovingToObject(brain, theShoeMatEmpty)) return;
    if (GameEntity* self = brain.Entity()) self->SetIsHidden(true);
    // His shoes stay on the mat while he is inside.
    SwapAtOnce(Logic(), theShoeMatEmpty, theShoeMat);
    // The mat with the shoes is swapped in before these steps, since the first of them plays on
    // it. Switching at once means commands are refused already while he puts the shoes down and
    // enters.
    ActionScript(brain)
        .AddAction(theShoeMat, Anims::Put)
        .AddEnter(theCurtain)
        .Execute(STATE(InsideTadjMahalState), Switch::AtOnce);
}

void NeighborBrain::InsideTadjMahalState(ActorBrain& brain) {
    ShowBubble(brain, theCurtain);
    // The successor is passed along with the time in ticks, so this state makes no switch itself.
    // The stay is 10 seconds unless the reflected field is set otherwise.
    EnterObjectForWhile(brain, theCurtain, Ticks(tadjMahalTimeSeconds), STATE(LeaveTadjMahalState), true,
                        false, std::string(Icons::Inactive));
}

void NeighborBrain::LeaveTadjMahalState(ActorBrain& brain) {
    ShowBubble(brain, theShoeMat);
    if (MovingToObject(brain, theShoeMat)) return;
    ActionScript script(brain);
    // The step out is added only while he still has a parent entity, that is, while he is inside
    // something.
    if (GameEntity* self = brain.Entity(); self && self->ParentEntity()) script.AddLeave(theCurtain);
    // The mat is looked at only now, so coal put into the shoes during his stay counts. Both
    // branches end with the empty mat in place, which the next round needs to walk to and swap.
    Item* mat = FirstPresent({theShoeMat, theShoeMatCoal});
    if (mat && mat == theShoeMatCoal) {
        // Hot coal in his shoes: he jumps into the gully, the open one the worse.
        Item* gully = FirstPresent({theGully, theGullyOpen});
        // With coal and the open gully, for example, he burns on the mat, the empty mat replaces
        // it, he jumps at theGullyOpen and gives a Medium shout; with the closed gully the shout
        // is Light.
        script.AddAction(theShoeMatCoal, Anims::Burn)
            .AddSwitchObject(theShoeMatCoal, theShoeMatEmpty, OwnDrawLayer, "")
            .AddAction(gully, Anims::Jump)
            .AddShout(gully && gully == theGullyOpen ? ShoutCategory::Medium : ShoutCategory::Light,
                      Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    } else if (mat) {
        // The swap comes before the take, because the take plays on the empty mat.
        script.AddSwitchObject(theShoeMat, theShoeMatEmpty, OwnDrawLayer, std::string(Anims::Shoes))
            .AddAction(theShoeMatEmpty, Anims::Take);
    }
    // The state stays until the steps are done, so that commands wait meanwhile.
    script.Execute(STATE(GoToCoalState), Switch::AtEnd);
}

void NeighborBrain::GoToCoalState(ActorBrain& brain) {
    ShowBubble(brain, theCoal);
    if (MovingToObject(brain, theCoal)) return;
    Item* coal = FirstPresent({theCoal, theHotCoal});
    Item* trough = FirstPresent({theTrough, theTroughFuel});
    // The two flags are independent. Hot coal alone gives the Walk animation and a Medium shout;
    // with fuel as well it is WalkFuel, a Heavy shout and a repair of the trough. Fuel without hot
    // coal changes only his walk: no trick is counted and the fuel stays for a later round.
    const bool hot = coal && coal == theHotCoal;
    const bool fuel = trough && trough == theTroughFuel;
    ActionScript script(brain);
    if (trough) script.AddPlayAnim(trough, std::string(hot ? Anims::WalkHot : Anims::Walk), false);
    script.AddAction(coal, fuel ? Anims::WalkFuel : Anims::Walk);
    if (trough) script.AddPlayAnim(trough, std::string(Anims::Stand), false);
    if (hot) {
        // Entering and leaving name the hot coal, so it is swapped for the plain one only after
        // them.
        script.AddEnter(theHotCoal)
            .AddLeave(theHotCoal)
            .AddShout(fuel ? ShoutCategory::Heavy : ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .AddSwitchObject(theHotCoal, theCoal, OwnDrawLayer, "")
            .AddPlayAnim(theCoal, std::string(Anims::Stand), false);
        if (fuel) {
            script.AddAction(theTroughFuel, Series2::Anims::Repair)
                .AddSwitchObject(theTroughFuel, theTrough, OwnDrawLayer, "");
        }
    }
    script.Execute(STATE(GoToIceCreamState), Switch::AtOnce);
}

void NeighborBrain::GoToIceCreamState(ActorBrain& brain) {
    ShowBubble(brain, theIcecreamMachine);
    if (MovingToObject(brain, theIcecreamMachine)) return;
    Item* machine = FirstPresent({theIcecreamMachine, theIcecreamMachineDirt});
    ActionScript script(brain);
    AddUse(script, machine, Anims::Take, theIcecreamMachineDirt, theIcecreamMachine, ShoutCategory::Light,
           Series2::Anims::Repair);
    script.Execute(STATE(GoToCowState), Switch::AtOnce);
}

void NeighborBrain::GoToCowState(ActorBrain& brain) {
    ShowBubble(brain, theCowActor);
    if (MovingToObject(brain, theCowActor)) return;
    Actor* cow = FirstPresent({theCowActor, theCowOpenActor});
    ActionScript script(brain);
    // The look around is queued ahead of the ride, but the cow has already been picked above.
    script.AddAction(brain.Entity(), Anims::LookAround);
    AddUse(script, cow, Anims::Ride, theCowOpenActor, theCowActor, ShoutCategory::Medium,
           Series2::Anims::Repair);
    script.Execute(STATE(GoToFakirState), Switch::AtOnce);
}

// --- the mother

void MotherBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    // Without a logic controller the pointers become null, and she starts her round all the same.
    theDressingRoom = logic ? logic->GetItemByName(WorldObjects::DressingRoom) : nullptr;
    theShop = logic ? logic->GetItemByName(WorldObjects::Shop) : nullptr;
    GoTo(STATE(GoToShopState));
}

Logic::HandleAbleTag MotherBrain::MayHandleCommand(ActorBrain& brain, const Command& command) {
    const GameEntity* self = brain.Entity();
    // Being inside is read from the parent entity and not from the state, so she still takes
    // commands in GoToDressingRoomState until she has entered.
    if (self && self->ParentEntity()) return HandleAbleTag::No;
    return command.MayExecute(&brain) ? HandleAbleTag::Yes : HandleAbleTag::No;
}

void MotherBrain::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    if (command) command->Execute(brain);
}

void MotherBrain::GoToShopState(ActorBrain& brain) {
    ShowBubble(brain, theShop);
    if (MovingToObject(brain, theShop)) return;
    ActionScript(brain)
        .AddStoppableAction(theShop, Anims::Use)
        .Execute(STATE(GoToDressingRoomState), Switch::AtOnce);
}

void MotherBrain::GoToDressingRoomState(ActorBrain& brain) {
    ShowBubble(brain, theDressingRoom);
    // No arrival check precedes this as it does at the shop; the whole visit, with its 30 seconds
    // by default and the return to the shop state, is left to this one call.
    EnterObjectForWhile(brain, theDressingRoom, Ticks(dressingTimeSeconds), STATE(GoToShopState), true, true,
                        std::string(Icons::Inactive));
}

// --- the helper: the cow

void AuxBrain::InitState(ActorBrain&) {
    LogicController* logic = Logic();
    theCrap = logic ? logic->GetItemByName(WorldObjects::Crap) : nullptr;
    theCowActor = logic ? logic->GetActorByName(WorldObjects::Cow) : nullptr;
    theCowOpenActor = logic ? logic->GetActorByName(WorldObjects::CowOpen) : nullptr;
    GoTo(STATE(DoNothingState));
}

Logic::HandleAbleTag AuxBrain::MayHandleCommand(ActorBrain&, const Command& command) {
    // The two triggers are accepted in whatever state the helper is; everything else is refused.
    return IsAnyOf(command, {Triggers::Crap, Triggers::Standup}) ? HandleAbleTag::Yes : HandleAbleTag::No;
}

void AuxBrain::HandleCommand(ActorBrain&, const CommandPtr& command) {
    if (!command) return;
    if (Is(*command, Triggers::Crap)) {
        // The command is not executed but only selects a state, which does the work when it runs.
        GoTo(STATE(ReleaseCrapState));
    } else if (Is(*command, Triggers::Standup)) {
        GoTo(STATE(StandupState));
    }
}

// Resting state: it is left only through HandleCommand.
void AuxBrain::DoNothingState(ActorBrain&) {}

void AuxBrain::ReleaseCrapState(ActorBrain&) {
    Actor* cow = FirstPresent({theCowActor, theCowOpenActor});
    ActorBrain* cowBrain = BrainOf(cow);
    // Returning before the switch keeps this state, so the drop remains due until a cow with a
    // brain is present.
    if (!cowBrain || !theCrap) return;
    // The last push runs first: the crap is out of reach while it drops, and within reach after.
    cowBrain->AddJob(Logic::BrainScriptBase::CreateSetInteractibleCBJob(theCrap, true));
    if (auto drop = Logic::ActionJob::Create(theCrap, Anims::Crap, false, false)) cowBrain->AddJob(drop);
    cowBrain->AddJob(Logic::BrainScriptBase::CreateSetInteractibleCBJob(theCrap, false));
    GoTo(STATE(DoNothingState));
}

void AuxBrain::StandupState(ActorBrain&) {
    // Only the closed cow stands up; the open one waits until it is closed again.
    Actor* cow = FirstPresent({theCowActor, theCowOpenActor});
    // The wait comes from returning without a switch: the state stays and looks at the cow again
    // on its next run.
    if (!cow || cow != theCowActor) return;
    Series2::PushAction(cow, cow, Anims::Standup);
    GoTo(STATE(DoNothingState));
}

}  // namespace Brakk::Game::LevelAmbition
