/*
 * Carries an input event from the machine to the active state and turns it into an action and,
 * where the entry names one, a change of state. The machine passes the event to its active state,
 * which finds an entry, tests its condition, runs its action and then asks the machine to activate
 * the next state. Activation posts EnterState straight to the new state, so one event can lead
 * through several states before the first call returns. Conditions and actions hold no data of
 * their own: they read the hot entity, HUD, camera and player afresh through the LogicController
 * instance. A machine has no active state until it receives a Start event, and Shutdown must cut
 * its links before the states go.
 */
#include "logic/controlstates/ControlState.h"

#include "logic/brains/ActorBrain.h"
#include "logic/combinations/CombinationHandler.h"
#include "logic/commands/Commands.h"
#include "logic/controller/LogicController.h"
#include "logic/exit/LevelExit.h"
#include "logic/jobs/ActionJobs.h"

#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/scene/Node.h"

#include <stdexcept>

namespace Brakk::Game::Logic {

namespace {
// Searches the enum's name table from the front. A value that is not in the table gives "?", so
// log and error text can be built for it too.
template <class E>
std::string_view NameOf(E value) {
    for (auto& [name, member] : Engine::EnumNames<E>::Get()) {
        if (member == value) return name;
    }
    return "?";
}

LogicController* Logic() {
    return LogicController::Instance();
}
// Passes on a missing controller as a null HUD, so callers need just one null test before using
// the result.
ILevelHud* Hud() {
    LogicController* logic = Logic();
    return logic ? logic->Services().Hud() : nullptr;
}
InventoryHandler* PlayerInventory() {
    LogicController* logic = Logic();
    Actor* player = logic ? logic->PlayerActor() : nullptr;
    return player ? player->Inventory() : nullptr;
}
// A missing controller, player or inventory counts as an empty inventory.
bool InventoryNotEmpty() {
    InventoryHandler* inventory = PlayerInventory();
    return inventory && !inventory->IsEmpty();
}
// Being noreturn, it lets the switch cases below end with this call and no break; control cannot
// fall into the next case. The exception leaves Notify before any state change.
[[noreturn]] void NotImplemented(const std::string& message) {
    throw std::logic_error(message);
}
}  // namespace

std::string_view ToString(StateEventType type) {
    return NameOf(type);
}
std::string_view ToString(StateAction action) {
    return NameOf(action);
}
std::string_view ToString(StateCondition condition) {
    return NameOf(condition);
}

// --- ControlState

std::shared_ptr<ControlState> ControlState::Create(std::string name, std::shared_ptr<ControlState> parent) {
    auto state = std::make_shared<ControlState>();
    state->mStateName = std::move(name);
    state->mParentState = std::move(parent);
    state->mAllowDirectMove = true;
    return state;
}

// The marker has to be added to a machine to work in a state's own entries: Notify first looks the
// name up among the machine's states and only then swaps the marker for the current state.
std::shared_ptr<ControlState> ControlState::CreateTheThisSpecialState() {
    auto state = Create(std::string(ThisStateName), nullptr);
    state->mAllowDirectMove = false;
    return state;
}

// Works like the THIS marker, but Notify swaps it for mPrevState. That is null until the state has
// been entered from another one through ChangeState, and a null next state means staying put.
std::shared_ptr<ControlState> ControlState::CreateThePreviousSpecialState() {
    auto state = Create(std::string(PrevStateName), nullptr);
    state->mAllowDirectMove = false;
    return state;
}

// The owner and previous state are plain pointers that this state does not own, so they are just
// cleared; the parent is shared and loses one reference.
void ControlState::OnDestroyed() {
    mParentState.reset();
    mOwner = nullptr;
    mPrevState = nullptr;
    mAllStateIcons.reset();
}

void ControlState::AddEvent(const StateEvent& event) {
    if (!FindEvent(event.eventType)) mEvents.push_back(event);
}

void ControlState::AddEvent(StateEventType type, StateCondition condition, StateAction action,
                            std::string nextStateName) {
    // The parameters take the condition before the action, while StateEvent stores the action
    // first, so the order is switched here. Entries made this way are never inverted.
    AddEvent(StateEvent{type, action, condition, false, std::move(nextStateName)});
}

// Returns the first match, or null. The pointer leads into mEvents, so adding an event may
// invalidate it; Notify has finished with it by the time the action is running.
const ControlState::StateEvent* ControlState::FindEvent(StateEventType type) const {
    for (const StateEvent& event : mEvents) {
        if (event.eventType == type) return &event;
    }
    return nullptr;
}

// EnterState goes directly to this state, not through the machine. Its entry may already have
// activated another state by the time direct movement is switched off, which happens in either
// case.
void ControlState::Activate(ActorBrain& brain) {
    Notify(StateEventType::EnterState, 0);
    brain.DeactivateDirectMove();
}

// Looks in this state first and then up the parent chain, and stops at the nearest entry for the
// type. If that entry's condition fails, the event ends there: an ancestor's entry for the same
// type is not tried as a fallback.
void ControlState::Notify(StateEventType type, float value) {
    const StateEvent* entry = FindEvent(type);
    ControlState* next = nullptr;
    if (entry) {
        // A name the machine does not hold gives null. The action still runs, and the state stays
        // as it is.
        next = mOwner ? mOwner->GetState(entry->nextStateName) : nullptr;
    } else {
        for (ControlState* ancestor = mParentState.get(); ancestor; ancestor = ancestor->mParentState.get()) {
            entry = ancestor->FindEvent(type);
            if (!entry) continue;
            // An inherited entry that leads back to the ancestor itself means "stay here", so the
            // child remains active instead of dropping to its parent. Names are compared because
            // the parent is the authored object, not the machine's copy. For example, if WALK
            // inherits from BASE and BASE's entry names BASE, next becomes WALK.
            if (Engine::NameEquals(entry->nextStateName, ancestor->StateName()) ||
                Engine::NameEquals(entry->nextStateName, ThisStateName)) {
                next = this;
            } else {
                // The lookup uses this state's owner, since the ancestor is an authored object and
                // not one of the machine's states.
                next = mOwner ? mOwner->GetState(entry->nextStateName) : nullptr;
            }
            break;
        }
        if (!entry) return;
    }
    if (!CheckCondition(entry->condition, entry->invertCondition)) return;
    // Markers are resolved before logging and before the move, so the log shows the real target
    // and ChangeState receives a real state.
    if (next && Engine::NameEquals(next->StateName(), ThisStateName))
        next = this;
    else if (next && Engine::NameEquals(next->StateName(), PrevStateName))
        next = mPrevState;
    // Entries without an action are not logged, nor are the event types listed first in the
    // switch, even with logNotifications on.
    if (mOwner && mOwner->logNotifications && entry->action != StateAction::None) {
        switch (type) {
            case StateEventType::CloseWheel:
            case StateEventType::CloseInventory:
            case StateEventType::NoJob:
            case StateEventType::EnterHotZone:
            case StateEventType::LeaveHotZone:
            case StateEventType::NotNearObject:
            case StateEventType::GoUp:
            case StateEventType::GoDown:
            case StateEventType::GoLeft:
            case StateEventType::GoRight:
                break;
            default:
                Engine::Log::Info("SM: Notify [{0},{1}] Action:[{2}], Next: [{3}] ( CurrentState:{4} )",
                                  ToString(type), value, ToString(entry->action),
                                  next ? next->StateName() : "<NULL>", mStateName);
        }
    }
    // The action runs while this state is still the one being left; the next state's EnterState
    // entry comes after it. If the action throws, the state does not change.
    DoAction(entry->action, value);
    ChangeState(next);
}

// Moves to newState and records where it came from. Null, this state, the THIS marker or a missing
// owner all mean no move.
void ControlState::ChangeState(ControlState* newState) {
    if (!newState || newState == this || Engine::NameEquals(newState->StateName(), ThisStateName) || !mOwner)
        return;
    if (Engine::NameEquals(newState->StateName(), PrevStateName)) {
        // A PREVSTATE marker passed in directly goes back without touching any mPrevState. Notify
        // has already swapped the marker, so its way back takes the path below: after A to B and
        // back to A, A's previous state is B, and a further PREVSTATE returns to B.
        mOwner->ActivateState(mPrevState);
        return;
    }
    // Kept in a local because activation can run actions and listeners, and mOwner is cleared if
    // this state is destroyed meanwhile.
    ControlStateMachine* owner = mOwner;
    owner->ActivateState(newState);
    // The link is set only if newState is still active. The machine may have refused the move
    // because processing is off, or newState's EnterState entry may already have led elsewhere.
    if (owner->ActiveState() == newState) newState->mPrevState = this;
}

void ControlState::RefreshHintIcons() {
    // The list is built once and kept until the state is destroyed, so icons added after the first
    // refresh do not show up. It holds the direct parent's icons followed by this state's own.
    if (!mAllStateIcons) {
        mAllStateIcons.emplace();
        if (mParentState)
            mAllStateIcons->insert(mAllStateIcons->end(), mParentState->mIcons.begin(),
                                   mParentState->mIcons.end());
        mAllStateIcons->insert(mAllStateIcons->end(), mIcons.begin(), mIcons.end());
    }
    ILevelHud* hud = Hud();
    if (!hud) return;
    // All slots are hidden first, so an icon whose chosen name is empty leaves its slot hidden.
    // Conditions are tested again at each refresh, which lets the same list give different icons.
    hud->HideAllHintIconSlots();
    for (const StateIcon& icon : *mAllStateIcons) {
        const std::string& name = CheckCondition(icon.condition, false) ? icon.iconName : icon.elseName;
        if (name.empty()) continue;
        switch (icon.slot) {
            case HintIconSlot::Button1:
            case HintIconSlot::Button2:
            case HintIconSlot::Button3:
            case HintIconSlot::TrickCamReady:
                hud->ShowHintIconSlot(icon.slot, name);
                break;
            // Icons for the remaining slots are accepted in the data but not drawn from here.
            default:
                break;
        }
    }
}

// Works out the plain result and then flips it if asked. Missing objects mostly make a condition
// false before the flip, so an inverted TrickCamActive is true when there is no camera.
bool ControlState::CheckCondition(StateCondition condition, bool inverted) {
    LogicController* logic = Logic();
    GameEntity* hot = logic ? logic->HotEntity() : nullptr;
    ILevelHud* hud = Hud();
    ILevelCamera* camera = logic ? logic->Services().Camera() : nullptr;
    IMiniGame* miniGame = logic ? logic->CurrentMiniGame() : nullptr;
    bool result = false;
    switch (condition) {
        case StateCondition::True:
            result = true;
            break;
        case StateCondition::InventoryNotEmpty:
            result = InventoryNotEmpty();
            break;
        case StateCondition::AtMiniGame:
            result = hot && hot->GetFlag(EntityFlag::MiniGame);
            break;
        case StateCondition::TrickCamReady:
            result = logic && logic->IsLogicTrickCamReady();
            break;
        case StateCondition::TrickCamActive:
            result = camera && camera->IsTrickCamActive();
            break;
        case StateCondition::NoInvFlagFalse:
            // No hot entity counts as the flag not being set, which keeps this the exact opposite
            // of NoInvFlagTrue.
            result = !hot || !hot->GetFlag(EntityFlag::NoInv);
            break;
        case StateCondition::NoInvFlagTrue:
            result = hot && hot->GetFlag(EntityFlag::NoInv);
            break;
        case StateCondition::InventoryOpen:
            result = hud && hud->IsInventoryPanelVisible();
            break;
        case StateCondition::CanCancelMiniGame:
            result = miniGame && miniGame->CanCancel();
            break;
        case StateCondition::JaskoBubbleOpen:
            result = hud && hud->IsJaskoBubbleVisible();
            break;
        case StateCondition::ZoomCamActive:
            result = camera && camera->IsZoomed();
            break;
        case StateCondition::False:
            result = false;
            break;
        case StateCondition::EndGamePossible:
            result = logic && logic->TheGameScore().HasAchievedMinCoins();
            break;
        case StateCondition::AutoTrigger: {
            // The cast gives null both for no hot entity and for one that is not a LevelExit, so
            // either makes the condition false.
            auto* exit = dynamic_cast<LevelExit*>(hot);
            result = exit && exit->AutoTrigger();
            break;
        }
        case StateCondition::MiniGameActive:
            result = miniGame != nullptr;
            break;
        case StateCondition::IsHidden: {
            Actor* player = logic ? logic->PlayerActor() : nullptr;
            result = player && player->IsHidden();
            break;
        }
        // An entry or icon that uses one of these throws std::logic_error when it is tested,
        // whether inverted or not.
        case StateCondition::Panic:
        case StateCondition::NewItem:
        case StateCondition::NotWalking:
            NotImplemented(fmt::format("StateCondition {0}", ToString(condition)));
    }
    // Comparing for inequality applies the inversion: true with inverted gives false, false with
    // inverted gives true, and without inversion the result passes unchanged.
    return result != inverted;
}

// Not every element can be switched both ways. The two panels ignore the call, and the text bubble
// and both descriptions react only to hiding; the descriptions are opened by the LookAt actions.
void ControlState::SetHUDVisibility(ActorBrain& brain, HudElementId element, bool visible) {
    ILevelHud* hud = Hud();
    LogicController* logic = Logic();
    if (!hud) return;
    switch (element) {
        case HudElementId::InventoryPanel:
        case HudElementId::ScorePanel:
            break;
        case HudElementId::CombineBubble:
            hud->SetCombineBubbleVisible(visible);
            break;
        case HudElementId::HintIconPanel:
            hud->SetHintIconPanelVisible(visible);
            break;
        case HudElementId::JaskoTextBubble:
            if (brain.IsJasko() && !visible && logic)
                logic->Presentation().HideTextBubbleOnEntity(brain.Entity());
            break;
        case HudElementId::JaskoBubble:
            hud->SetJaskoBubbleVisible(visible);
            break;
        case HudElementId::InvItemDescription:
            if (!visible) hud->HideInventoryDescription();
            break;
        case HudElementId::EntityDescription:
            if (!visible) hud->HideEntityDescription();
            break;
    }
}

void ControlState::DoAction(StateAction action, float value) {
    // Values outside the enum's range, such as a bad number from content, are dropped before
    // anything is looked up.
    if (static_cast<int>(action) <= 0 || static_cast<int>(action) >= StateActionCount) return;
    LogicController* logic = Logic();
    ActorBrain* brain = logic ? logic->PlayerBrain() : nullptr;
    // Without a player brain no action runs. A brain also proves that logic is not null, which the
    // code below relies on.
    if (!brain) return;
    GameEntity* hot = logic->HotEntity();
    ILevelHud* hud = Hud();
    ILevelCamera* camera = logic->Services().Camera();
    auto hideDescription = [&] { SetHUDVisibility(*brain, HudElementId::EntityDescription, false); };
    auto horizontal = [&](int sign) {
        logic->SetMoveDirX(sign);
        hideDescription();
    };
    auto vertical = [&](int sign) {
        logic->SetMoveDirY(sign);
        hideDescription();
    };
    // Opens the combine bubble before scrolling, but only for a hot entity with none of the three
    // flags and with something in the inventory. The scrolling itself does not depend on that.
    auto cycle = [&](bool right) {
        if (hot && !hot->GetFlag(EntityFlag::Container) && !hot->GetFlag(EntityFlag::HideOut) &&
            !hot->GetFlag(EntityFlag::SingleUse) && InventoryNotEmpty())
            SetHUDVisibility(*brain, HudElementId::CombineBubble, true);
        hideDescription();
        if (hud) right ? hud->ScrollInventoryRight() : hud->ScrollInventoryLeft();
    };
    switch (action) {
        case StateAction::None:
            break;
        case StateAction::GoLeft:
            horizontal(-1);
            break;
        case StateAction::GoRight:
            horizontal(1);
            break;
        case StateAction::GoUp:
            vertical(1);
            break;
        case StateAction::GoDown:
            vertical(-1);
            break;
        // Only the sign counts: -0.2 and -1 both give direction -1. Zero does nothing at all, so
        // it neither resets the direction nor hides the description.
        case StateAction::GoX:
            if (value < 0)
                horizontal(-1);
            else if (value > 0)
                horizontal(1);
            break;
        case StateAction::GoY:
            if (value < 0)
                vertical(-1);
            else if (value > 0)
                vertical(1);
            break;
        case StateAction::GoPanicLeft:
        case StateAction::GoPanicRight:
        case StateAction::GoPanicUp:
        case StateAction::GoPanicDown:
        case StateAction::GoPanicX:
        case StateAction::GoPanicY:
            NotImplemented("GoPanic*Action handling");
        case StateAction::ScrollX:
            // The value is scaled down before it becomes a target: 50 gives 1.0 and -25 gives
            // -0.5.
            logic->Presentation().SetScrollTargetX(value * 0.02f);
            break;
        case StateAction::ScrollY:
            logic->Presentation().SetScrollTargetY(value * 0.02f);
            break;
        case StateAction::Use:
            if (hot)
                brain->HandleTriggerCommand(UseObjectCommand::Create(hot, "", brain->ShouldSneak(), false));
            break;
        case StateAction::Combine: {
            CommandPtr command;
            // Inside the info region but outside the hot region, the entity is used and not
            // combined, and the selected item plays no part.
            if (hot && hot->GetInfoRegion(true) && !hot->GetHotRegion(true)) {
                command = UseObjectCommand::Create(hot, "", false, true);
            } else {
                InventoryItem* second = hud ? hud->SelectedInventoryItem() : nullptr;
                // An entity with a combination of its own needs no second object, so the selected
                // item is left out of the command.
                if (hot && logic->GetSingleEntityCombination(hot)) {
                    second = nullptr;
                } else if (logic->AutoPickInventory() && hot) {
                    // Automatic picking replaces the player's selection with the first item that
                    // fits and shows it as selected in the HUD. If none fits, the selected item is
                    // kept.
                    auto items = logic->GetCombinableInventoryItems(PlayerInventory(), hot, true);
                    if (!items.empty()) {
                        second = items.front();
                        if (hud) hud->SetSelectedInventoryItem(second);
                    }
                }
                command = CombineObjectsCommand::Create(hot, second, {0, 0, 0}, "", false);
            }
            brain->HandleTriggerCommand(command);
            // Posting leave and then enter lets the zone entries run again although the hot entity
            // may be the same, after the command has been handed over.
            logic->TriggerControlStateEvent(StateEventType::LeaveHotZone, 0);
            logic->TriggerControlStateEvent(StateEventType::EnterHotZone, 0);
            logic->RefreshHotEntity();
            break;
        }
        case StateAction::Leave:
            brain->HandleTriggerCommand(ApproachObjectCommand::Create(hot, ""));
            break;
        case StateAction::CycleInventoryLeft:
            cycle(true);
            break;
        case StateAction::CycleInventoryRight:
            cycle(false);
            break;
        case StateAction::CloseInventory:
        case StateAction::CloseCombineBubble:
            SetHUDVisibility(*brain, HudElementId::CombineBubble, false);
            break;
        case StateAction::OpenCombineBubble:
            if (InventoryNotEmpty()) {
                SetHUDVisibility(*brain, HudElementId::JaskoBubble, true);
                SetHUDVisibility(*brain, HudElementId::CombineBubble, true);
            }
            break;
        // These do nothing by themselves, but an entry naming one can still change the state.
        case StateAction::OpenInventory:
        case StateAction::ShowScore:
        case StateAction::MarkObject:
        case StateAction::UnmarkObject:
            break;
        case StateAction::Cancel:
            brain->HandleTriggerCommand(StopJobCommand::Create());
            break;
        case StateAction::MiniGameX:
        case StateAction::MiniGameY:
            // With no mini game running the event has no effect here. Otherwise the scroll target
            // on the same axis is set to zero, so stick input meant for the game does not also
            // scroll the view.
            if (IMiniGame* game = logic->CurrentMiniGame()) {
                brain->DeactivateDirectMove();
                if (action == StateAction::MiniGameX) {
                    game->SetStickX(value * 0.02f);
                    logic->Presentation().SetScrollTargetX(0);
                } else {
                    game->SetStickY(value * 0.02f);
                    logic->Presentation().SetScrollTargetY(0);
                }
            }
            break;
        case StateAction::MiniGameLeft:
        case StateAction::MiniGameRight:
            brain->DeactivateDirectMove();
            NotImplemented("MiniGame*Action handling");
        case StateAction::MiniGameUp:
        case StateAction::MiniGameDown:
            NotImplemented("MiniGame*Action handling");
        case StateAction::TrickCam:
            SetHUDVisibility(*brain, HudElementId::JaskoBubble, false);
            SetHUDVisibility(*brain, HudElementId::InvItemDescription, false);
            hideDescription();
            logic->Presentation().ToggleTrickCam(true, nullptr);
            break;
        case StateAction::LookAt:
            if (hot && hud) {
                SetHUDVisibility(*brain, HudElementId::JaskoBubble, true);
                hud->ToggleEntityDescription(*hot);
            }
            break;
        case StateAction::LookAtItem:
            if (hud && hud->SelectedInventoryItem())
                hud->ToggleInventoryDescription(*hud->SelectedInventoryItem());
            break;
        case StateAction::ZoomCamOut:
            if (camera) camera->ZoomOut(0);
            break;
        case StateAction::ZoomCamReset:
            if (camera) camera->ZoomReset(0, false);
            break;
        case StateAction::OpenJaskoBubble:
            Engine::Log::Info("Open");
            // The bubble stays closed while the player is fighting, hidden or without an entity.
            if (!brain->IsFighting() && brain->Entity() && !brain->Entity()->IsHidden())
                SetHUDVisibility(*brain, HudElementId::JaskoBubble, true);
            break;
        case StateAction::CloseJaskoBubble:
            SetHUDVisibility(*brain, HudElementId::JaskoBubble, false);
            break;
        case StateAction::EndGame:
            // The entity is hidden before the win check, so the check already finds it hidden.
            if (brain->Entity()) brain->Entity()->SetIsHidden(true);
            logic->CheckGameWon(true, true);
            break;
        case StateAction::Startle: {
            // Chooses between two animations by facing: Up, Left, DownLeft and UpLeft play
            // startle3, every other direction startle1.
            MoveDir dir = brain->GetMoveDir();
            const bool three = dir == MoveDir::Up || dir == MoveDir::Left || dir == MoveDir::DownLeft ||
                               dir == MoveDir::UpLeft;
            brain->AddAndRunJob(
                ActionJob::Create(brain->Entity(), three ? "startle3" : "startle1", false, false));
            // Posted as soon as the job has been handed to the brain, with no test of how the job
            // went.
            logic->TriggerControlStateEvent(StateEventType::NoPanic, 0);
            break;
        }
    }
}

// --- set

std::vector<std::shared_ptr<ControlState>> ControlStateSet::CreateStateInstances() const {
    std::vector<std::shared_ptr<ControlState>> out;
    for (auto& state : mStateAssets) {
        // Each machine gets its own instances, because owner, previous state and icon list are
        // kept in the state itself. Empty entries in the set are skipped.
        if (state) out.push_back(Core::ExtendedSO::CreateInstance(state));
    }
    return out;
}

void ControlStateSet::OnDestroyed() {
    Engine::Log::Info("ControlStateSet destroy: {0}", Name());
}

// --- machine

ControlStateMachine::ControlStateMachine(ActorBrain* playerBrain, const ControlStateSet* set,
                                         InputDevice device)
    : mDisplayHintIcons(device == InputDevice::GamePad) {
    // Construction only fills the machine; no state is activated until a Start event arrives. A
    // null set leaves it empty, to be filled through AddState.
    SetPlayerBrain(playerBrain);
    if (set) {
        for (auto& state : set->CreateStateInstances()) AddState(state);
    }
}

void ControlStateMachine::SetPlayerBrain(ActorBrain* brain) {
    // Kept as a handle, not a pointer, so each use asks for the brain again and has to allow for
    // null.
    mPlayerBrain = brain ? brain->GetHandle<ActorBrain>() : Engine::Handle<ActorBrain>{};
}

void ControlStateMachine::AddState(std::shared_ptr<ControlState> state) {
    if (!state) return;
    auto it = std::find_if(mStates.begin(), mStates.end(), [&](auto& held) {
        return Engine::NameEquals(held->StateName(), state->StateName());
    });
    if (it != mStates.end()) {
        Engine::Log::Warning("AddState(): existing state '{0}' replaced...", state->StateName());
        // The replacement goes to the end of the list and does not take over the old position.
        // Erasing first leaves one state for the name, so GetState finds the new one.
        mStates.erase(it);
    }
    state->SetOwner(this);
    mStates.push_back(std::move(state));
}

ControlState* ControlStateMachine::GetState(std::string_view name) const {
    for (auto& state : mStates) {
        if (Engine::NameEquals(state->StateName(), name)) return state.get();
    }
    return nullptr;
}

void ControlStateMachine::ActivateState(ControlState* state) {
    // Activating the state that is already active does nothing: EnterState is not repeated and
    // listeners are not called.
    if (!isProcessingEnabled || !state || state == mActiveState) return;
    // Set before Activate because the state's EnterState entry may call back into this method. If
    // A moves to B and B's entry moves on to C, the inner call must find B active and leave C
    // active.
    mActiveState = state;
    if (ActorBrain* brain = mPlayerBrain.Get()) state->Activate(*brain);
    // Passes the member, not the parameter, so listeners get the state finally reached. In the
    // case of B moving on to C they are called twice, both times with C.
    OnActiveStateChanged.Raise(mActiveState);
    // Tested for null again because a listener may have shut the machine down.
    if (logStateSwitches && mActiveState) Engine::Log::Info("SM: ToState [{0}]", mActiveState->StateName());
}

void ControlStateMachine::Notify(StateEventType type, float value) {
    if (!isProcessingEnabled) return;
    if (mActiveState) {
        // Once a state is active, Start is an ordinary event and is looked up in that state's
        // entries like any other.
        mActiveState->Notify(type, value);
    } else if (type == StateEventType::Start) {
        if (ControlState* start = GetState(ControlState::StartStateName)) ActivateState(start);
    }
}

void ControlStateMachine::RefreshHUD() {
    // Before the first activation the HUD is left as it is. After that the device given at
    // construction decides which refresh runs, and hint icons belong to the gamepad alone.
    if (!mActiveState) return;
    if (mDisplayHintIcons) {
        mActiveState->RefreshHintIcons();
    } else {
        mActiveState->RefreshMouseModeHUD();
    }
}

void ControlStateMachine::Shutdown() {
    OnActiveStateChanged.Clear();
    Engine::Log::Info("ControlStateMachine: shuting down ...");
    // Switched off before the states are destroyed, so an event or activation arriving during the
    // teardown is refused.
    isProcessingEnabled = false;
    mPlayerBrain.Reset();
    // The active state is a plain pointer into mStates and must be cleared before the list is
    // emptied.
    mActiveState = nullptr;
    for (auto& state : mStates) state->Destroy();
    mStates.clear();
}

}  // namespace Brakk::Game::Logic
