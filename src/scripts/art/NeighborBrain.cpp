/*
 * Leads the neighbour round a ring of states: posing spot, magnesium bottle, camera, potter's
 * wheel, statue, foot stool, balcony, picture and back to the start. A typical state shows a
 * bubble, returns while he is still walking, and on arrival checks which twin of an object is
 * present to queue either the plain action or the one for a trick. Repair states put the plain
 * twin back and rejoin the ring. The pointers cached on init and paintIndex carry over from round
 * to round, while DoveBrain separately animates the dove as people come and go.
 */
#include "scripts/art/NeighborBrain.h"

#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/MovementJobs.h"
#include "logic/managers/LevelManagers.h"

#include "engine/base/Random.h"
#include "engine/scene/Engine.h"

namespace Brakk::Game::LevelArt {

using Scripts::FirstPresent;
using Scripts::IsPresent;
namespace Callbacks = Logic::Callbacks;

bool NeighborBrain::Run(ActorBrain& brain) {
    // Comes ahead of the base Run, so a slip is looked at before the routine goes on.
    ReactToSlip(brain, groundBananaEvent);
    return NeighborBrakk1::Run(brain);
}

void NeighborBrain::InitState(ActorBrain& brain) {
    NeighborBrakk1::InitState(brain);
    // The pointers must be filled before the first state runs, as the states use them as walking
    // targets and to tell twins apart.
    AssignCachedItems();
    paintIndex = 0;
    GoTo(STATE(GoToPosingSpotState));
}

// Many of these are twins, the plain object and its prepared or broken form. The states compare
// the result of FirstPresent with these pointers to learn whether a trick was set.
void NeighborBrain::AssignCachedItems() {
    LogicController* logic = Logic();
    Scripts::Fetch(logic, thePosingSpot, WorldObjects::PosingSpot);
    Scripts::Fetch(logic, theMagnesiumBottle, WorldObjects::MagnesiumBottle);
    Scripts::Fetch(logic, theCamera, WorldObjects::Camera);
    Scripts::Fetch(logic, theCameraFlashy, WorldObjects::CameraFlashy);
    Scripts::Fetch(logic, thePottersWheel, WorldObjects::PottersWheel);
    Scripts::Fetch(logic, theFastPottersWheel, WorldObjects::FastPottersWheel);
    Scripts::Fetch(logic, theStool, WorldObjects::Stool);
    Scripts::Fetch(logic, theStoolPins, WorldObjects::StoolPins);
    Scripts::Fetch(logic, theStatue, WorldObjects::Statue);
    Scripts::Fetch(logic, theStatueBroken, WorldObjects::StatueBroken);
    Scripts::Fetch(logic, theFootStool, WorldObjects::FootStool);
    Scripts::Fetch(logic, theUnlockedFootStool, WorldObjects::UnlockedFootStool);
    Scripts::Fetch(logic, thePictureInProgress, WorldObjects::Picture);
    Scripts::Fetch(logic, thePictureEmpty, WorldObjects::PictureEmpty);
    Scripts::Fetch(logic, thePictureSmeared, WorldObjects::PictureSmeared);
    Scripts::Fetch(logic, theFreeDove, WorldObjects::FreeDove);
    Scripts::Fetch(logic, theDoveActor, WorldObjects::Dove);
    Scripts::Fetch(logic, theBalcony, Rooms::Balcony);
}

void NeighborBrain::AddAnger(ActionScript& script, Item* entity) const {
    // The anger action is optional: an entity without one adds no job, and the shout simply
    // follows.
    if (HasAction(entity, Anims::Anger)) script.AddAction(entity, Anims::Anger);
}

// Returns true while he is on his way. The flag is set again on each call and cleared on arrival,
// so the actions queued next do not inherit the stoppable walk.
bool NeighborBrain::WalkingStoppably(ActorBrain& brain, GameEntity* destination) {
    SetIsStoppable(true);
    if (MovingToObject(brain, destination)) return true;
    SetIsStoppable(false);
    return false;
}

bool NeighborBrain::WasDoveFreeTrickPlayed() const {
    LogicController* logic = Logic();
    Logic::TrickManager* tricks = logic ? logic->TheTrickManager() : nullptr;
    LevelTrick* trick = tricks ? tricks->GetTrickByName(Tricks::DoveFree) : nullptr;
    // A missing controller, manager or trick counts as not played.
    return trick && trick->TimesPlayed() > 0;
}

// --- photograph and chalk

void NeighborBrain::GoToPosingSpotState(ActorBrain& brain) {
    ShowBubble(brain, theCamera);
    if (MovingToObject(brain, thePosingSpot)) return;

    // Either camera gets the flash action; only the flashy one adds the trick.
    Item* camera = FirstPresent({theCamera, theCameraFlashy});
    ActionScript script(brain);
    if (camera) script.AddAction(camera, Anims::Flash);
    if (camera && camera == theCameraFlashy) {
        // Swapping the plain camera back in makes the trick a single event: the next round finds
        // theCamera unless it is prepared again.
        script.AddSwitchObject(theCameraFlashy, theCamera, OwnDrawLayer, "")
            .AddPlayAnim(theCamera, std::string(Anims::Empty), false)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    }
    script.Execute(STATE(GoToMagnesiumBottleState), Switch::AtOnce);
}

void NeighborBrain::GoToMagnesiumBottleState(ActorBrain& brain) {
    ShowBubble(brain, theMagnesiumBottle);
    if (WalkingStoppably(brain, theMagnesiumBottle)) return;
    ActionScript(brain)
        .AddAction(theMagnesiumBottle, Anims::Take)
        .Execute(STATE(GoToCameraState), Switch::AtOnce);
}

void NeighborBrain::GoToCameraState(ActorBrain& brain) {
    ShowBubble(brain, theCamera);
    if (WalkingStoppably(brain, theCamera)) return;
    ActionScript(brain)
        .AddAction(theCamera, Anims::Give)
        .Execute(STATE(GoToPottersWheelState), Switch::AtOnce);
}

// --- the potter's wheel

void NeighborBrain::GoToPottersWheelState(ActorBrain& brain) {
    ShowBubble(brain, thePottersWheel);
    if (WalkingStoppably(brain, thePottersWheel)) return;

    Item* wheel = FirstPresent({thePottersWheel, theFastPottersWheel});
    Item* stool = FirstPresent({theStool, theStoolPins});
    ActionScript script(brain);
    // The stool is tested before the wheel. If both are prepared, he sits on the pins, repairs the
    // stool, returns to this state and only then meets the fast wheel.
    if (stool && stool == theStoolPins) {
        // He sits down on the pins and never gets to the wheel.
        script.AddAction(wheel, Anims::Cry).AddAction(brain.Entity(), Anims::Hurt);
        AddAnger(script, theStoolPins);
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .Execute(STATE(RepairStoolState), Switch::AtOnce);
        return;
    }
    script.AddEnter(wheel);
    if (wheel && wheel == theFastPottersWheel) {
        // He leaves the wheel explicitly here because the shout and the repair follow on the spot,
        // not a walk to the statue.
        script.AddAction(theFastPottersWheel, Anims::PotterFast)
            .AddLeave(theFastPottersWheel)
            .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None)
            .Execute(STATE(RepairPottersWheelState), Switch::AtOnce);
        return;
    }
    // He gets up from the wheel as he walks off to the statue.
    script.AddAction(thePottersWheel, Anims::Potter).Execute(STATE(GoToStatueState), Switch::AtOnce);
}

void NeighborBrain::RepairStoolState(ActorBrain& brain) {
    // Leads back to the wheel, since the pins kept him from working at it.
    RunRepairObjectActions(brain, theStoolPins, theStool, Anims::Repair, STATE(GoToPottersWheelState), true,
                           false);
}

void NeighborBrain::RepairPottersWheelState(ActorBrain& brain) {
    // Goes on to the statue: he has already had his turn at the wheel this round.
    RunRepairObjectActions(brain, theFastPottersWheel, thePottersWheel, Anims::Repair, STATE(GoToStatueState),
                           true, true);
}

// --- the statue

void NeighborBrain::GoToStatueState(ActorBrain& brain) {
    ShowBubble(brain, theStatue);
    if (WalkingStoppably(brain, theStatue)) return;

    Item* statue = FirstPresent({theStatue, theStatueBroken});
    // An intact or missing statue sends him on to sculpt. A broken one takes the branch below,
    // which skips the foot stool, so the statue cannot be broken twice.
    if (!statue || statue != theStatueBroken) {
        GoTo(STATE(GoToFootStoolState));
        return;
    }
    // The statue he broke stays broken: he mourns it on every round.
    ActionScript(brain)
        .AddJob(BrainScriptBase::CreateSetHeadAnimCBJob(&brain, std::string(Anims::Cry), true))
        .AddAction(theStatueBroken, Anims::Sigh)
        .AddAction(theStatueBroken, Anims::Sigh)
        .AddJob(BrainScriptBase::CreateSetHeadAnimCBJob(&brain, std::string(Anims::HeadNormal), false))
        .Execute(STATE(GoToBalconyState), Switch::AtOnce);
}

// The walk aims at theFootStool even when its unlocked twin is the one present; which of them he
// uses is decided on arrival.
void NeighborBrain::GoToFootStoolState(ActorBrain& brain) {
    ShowBubble(brain, theStatue);
    if (WalkingStoppably(brain, theFootStool)) return;

    Item* footStool = FirstPresent({theFootStool, theUnlockedFootStool});
    ActionScript script(brain);
    if (footStool) script.AddAction(footStool, Anims::Sculpt);
    if (footStool && footStool == theUnlockedFootStool) {
        // Queued after the sculpting, so the statue breaks when that action is over. From the next
        // round on, GoToStatueState finds theStatueBroken.
        script.AddSwitchObject(theStatue, theStatueBroken, OwnDrawLayer, "");
        AddAnger(script, theUnlockedFootStool);
        script.AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
            .AddMakeTrick(TrickCallbackFlag::None);
    }
    script.Execute(STATE(GoToBalconyState), Switch::AtOnce);
}

// --- the picture

void NeighborBrain::GoToBalconyState(ActorBrain& brain) {
    ShowBubble(brain, thePictureInProgress);
    if (MovingToRoom(brain, theBalcony)) return;

    // The dove gone is noticed once.
    if (IsPresent(theDoveActor) || WasDoveFreeTrickPlayed()) {
        GoTo(STATE(GoToPictureState));
        return;
    }
    // The bubble change is a job as well, so it takes its turn just before the walk to
    // theFreeDove.
    ActionScript script(brain);
    script
        .AddJob(Logic::CallbackJob::Create([this, dove = theFreeDove](ActorBrain& b) {
            ShowBubble(b, dove);
            return true;
        }))
        .AddJob(Logic::GotoObjectJob::Create(theFreeDove, true))
        .AddAction(theFreeDove, Anims::DoveFree)
        .AddSetBubble("shout")
        .AddShout(ShoutCategory::Medium, Facing::Front, WithShoutBubble)
        .AddMakeTrick(TrickCallbackFlag::None)
        .Execute(STATE(GoToPictureState), Switch::AtOnce);
}

void NeighborBrain::GoToPictureState(ActorBrain& brain) {
    ShowBubble(brain, thePictureInProgress);
    if (MovingToObject(brain, thePictureEmpty)) return;

    // All three forms of the picture are checked at one spot, since the walk above targets
    // thePictureEmpty whichever is showing.
    Item* picture = FirstPresent({thePictureEmpty, thePictureInProgress, thePictureSmeared});
    const bool doveSits = IsPresent(theDoveActor);
    ActionScript script(brain);
    if (picture && picture == thePictureSmeared) {
        // The trick begins ahead of the anger and the shout here, whereas the other states close
        // with AddMakeTrick.
        AddTrickBegin(script, TrickCallbackFlag::None);
        if (doveSits) script.AddPlayAnim(brain.Entity(), std::string(House::Anims::Scared1), true);
        AddAnger(script, thePictureSmeared);
        script.AddShout(ShoutCategory::Standard, Facing::Backwards, WithShoutBubble)
            .Execute(STATE(RepairPictureState), Switch::AtOnce);
        return;
    }
    if (picture && picture == thePictureEmpty) {
        // The swap is queued before the painting below, which acts on thePictureInProgress, and a
        // new canvas starts at the first step.
        script.AddSwitchObject(thePictureEmpty, thePictureInProgress, OwnDrawLayer, "");
        paintIndex = 0;
    }
    constexpr int stepCount = static_cast<int>(Anims::PaintSteps.size());
    if (doveSits) {
        // The index may equal stepCount between rounds, so it is wrapped before use. With four
        // steps, successive rounds would paint 0, 1, 2, 3 and then 0 again.
        if (paintIndex >= stepCount) paintIndex = 0;
        script.AddAction(thePictureInProgress, Anims::PaintSteps[static_cast<std::size_t>(paintIndex)]);
        ++paintIndex;
    } else {
        // Without his model he daubs: never the finishing step.
        const int step = brain.GetEngine().GetRandom().Range(0, stepCount - 1);
        // paintIndex is not advanced here, so with the dove back he resumes at the step he had
        // reached.
        script
            .AddPlayAnim(thePictureInProgress, std::string(Anims::PaintSteps[static_cast<std::size_t>(step)]),
                         false)
            .AddAction(thePictureInProgress, Anims::PaintNonsense);
    }
    script.Execute(STATE(GoToPosingSpotState), Switch::AtOnce);
}

void NeighborBrain::RepairPictureState(ActorBrain& brain) {
    // Cleaning leaves the empty canvas and returns to GoToPictureState, which swaps in the picture
    // in progress and starts again at step 0.
    RunRepairObjectActions(brain, thePictureSmeared, thePictureEmpty, Anims::Clean, STATE(GoToPictureState),
                           true, true);
}

// --- the dove

void DoveBrain::PresenceChanged(ActorBrain& brain, bool someoneIsIn) {
    // Create can yield no job, in which case the dove does nothing. Someone coming in makes it try
    // to flee; otherwise it plays its return.
    if (auto flight = Logic::ActionJob::Create(DoveActor(), someoneIsIn ? Anims::TryToFlee : Anims::Return,
                                               false, false))
        brain.AddAndRunJob(flight);
}

}  // namespace Brakk::Game::LevelArt
