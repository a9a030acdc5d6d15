#pragma once
// The player's input context, a small state machine defined by content. Everything the player's situation
// or the controller produces is posted to it as an event with a float value; the active state looks the
// event up in its own table and then in its ancestors' tables, and the entry found names an action to run,
// a condition that must hold and the state to go to next. The actions turn controller input into player
// commands on the hot entity and drive the HUD's bubbles, descriptions and inventory.

#include "logic/controlstates/ControlStateTypes.h"
#include "logic/services/LogicServices.h"

#include "core/ExtendedSO.h"
#include "core/SerializableDictionaryEx.h"

#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game {
class GameEntity;
}

namespace Brakk::Game::Logic {

class ActorBrain;
class ControlStateMachine;

class ControlState : public Core::ExtendedSOOf<ControlState> {
  public:
    static constexpr std::string_view StartStateName = "START";
    static constexpr std::string_view ThisStateName = "THIS";
    static constexpr std::string_view PrevStateName = "PREVSTATE";

    enum class HudElementId : int {
        InventoryPanel = 0,
        ScorePanel,
        CombineBubble,
        HintIconPanel,
        JaskoTextBubble,
        JaskoBubble,
        InvItemDescription,
        EntityDescription
    };

    struct StateEvent {
        template <class F>
        static void Reflect(F& f) {
            f.Field("type", &StateEvent::eventType);
            f.Field("action", &StateEvent::action);
            f.Field("condition", &StateEvent::condition);
            f.Field("invertCondition", &StateEvent::invertCondition);
            f.Field("next", &StateEvent::nextStateName);
        }
        StateEventType eventType = StateEventType::Unknown;
        StateAction action = StateAction::None;
        StateCondition condition = StateCondition::True;
        bool invertCondition = false;
        std::string nextStateName;
    };

    struct StateIcon {
        template <class F>
        static void Reflect(F& f) {
            f.Field("slot", &StateIcon::slot);
            f.Field("condition", &StateIcon::condition);
            f.Field("icon", &StateIcon::iconName);
            f.Field("else", &StateIcon::elseName);
        }
        HintIconSlot slot = HintIconSlot::Undefined;
        StateCondition condition = StateCondition::True;
        std::string iconName;
        std::string elseName;
    };

    template <class F>
    static void Reflect(F& f) {
        f.Field("stateName", &ControlState::mStateName);
        f.Field("parent", &ControlState::mParentState);
        f.Field("allowDirectMove", &ControlState::mAllowDirectMove);
        f.Field("events", &ControlState::mEvents);
        f.Field("icons", &ControlState::mIcons);
        f.Field("comments", &ControlState::mComments);
    }

    static std::shared_ptr<ControlState> Create(std::string name, std::shared_ptr<ControlState> parent);
    // The states of the two special next-state names, for authoring a set: no parent, icons or events.
    static std::shared_ptr<ControlState> CreateTheThisSpecialState();
    static std::shared_ptr<ControlState> CreateThePreviousSpecialState();

    const std::string& StateName() const { return mStateName; }
    void SetStateName(std::string name) { mStateName = std::move(name); }
    // The authored parent, not the machine's copy of it.
    const std::shared_ptr<ControlState>& ParentState() const { return mParentState; }
    void SetParentState(std::shared_ptr<ControlState> parent) {
        if (parent != mParentState) mParentState = std::move(parent);
    }
    bool AllowDirectMove() const { return mAllowDirectMove; }
    void SetAllowDirectMove(bool allow) { mAllowDirectMove = allow; }
    ControlStateMachine* Owner() const { return mOwner; }
    void SetOwner(ControlStateMachine* owner) { mOwner = owner; }
    ControlState* PrevState() const { return mPrevState; }

    // A second entry of the same type is refused.
    void AddEvent(const StateEvent& event);
    void AddEvent(StateEventType type, StateCondition condition, StateAction action,
                  std::string nextStateName);
    void AddIcon(const StateIcon& icon) { mIcons.push_back(icon); }
    void AddIcon(HintIconSlot slot, StateCondition condition, std::string iconName, std::string elseName) {
        AddIcon(StateIcon{slot, condition, std::move(iconName), std::move(elseName)});
    }
    const StateEvent* FindEvent(StateEventType type) const;

    void Activate(ActorBrain& brain);
    void Notify(StateEventType type, float value);
    void ChangeState(ControlState* newState);
    void RefreshHintIcons();
    void RefreshMouseModeHUD() {}

    static bool CheckCondition(StateCondition condition, bool inverted);
    static void DoAction(StateAction action, float value);
    static void SetHUDVisibility(ActorBrain& brain, HudElementId element, bool visible);

  protected:
    // Lets go of its parent, machine, previous state and icon list.
    void OnDestroyed() override;

  private:
    friend class ControlStateMachine;

    std::string mStateName;
    std::shared_ptr<ControlState> mParentState;
    bool mAllowDirectMove = true;
    std::vector<StateEvent> mEvents;
    std::vector<StateIcon> mIcons;
    std::string mComments;
    ControlStateMachine* mOwner = nullptr;
    ControlState* mPrevState = nullptr;
    std::optional<std::vector<StateIcon>> mAllStateIcons;
};

class ControlStateSet : public Core::ExtendedSOOf<ControlStateSet> {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("states", &ControlStateSet::mStateAssets);
    }
    std::vector<std::shared_ptr<ControlState>> CreateStateInstances() const;
    int Count() const { return static_cast<int>(mStateAssets.size()); }
    void AddState(std::shared_ptr<ControlState> state) { mStateAssets.push_back(std::move(state)); }

  protected:
    void OnDestroyed() override;

  private:
    std::vector<std::shared_ptr<ControlState>> mStateAssets;
};

class ControlStateMachine {
  public:
    Engine::Event<ControlState*> OnActiveStateChanged;

    ControlStateMachine(ActorBrain* playerBrain, const ControlStateSet* set, InputDevice device);
    void AddState(std::shared_ptr<ControlState> state);
    ControlState* GetState(std::string_view name) const;
    void ActivateState(ControlState* state);
    void Notify(StateEventType type, float value);
    void RefreshHUD();
    void SetPlayerBrain(ActorBrain* brain);
    ActorBrain* PlayerBrain() const { return mPlayerBrain.Get(); }
    ControlState* ActiveState() const { return mActiveState; }
    void ClearStates() { mStates.clear(); }
    void Shutdown();

    bool logStateSwitches = false;
    bool logActions = false;
    bool logNotifications = false;
    bool isProcessingEnabled = true;

  private:
    bool mDisplayHintIcons = false;
    Engine::Handle<ActorBrain> mPlayerBrain;
    ControlState* mActiveState = nullptr;
    // Insertion order kept; looked up without regard to case.
    std::vector<std::shared_ptr<ControlState>> mStates;
};

}  // namespace Brakk::Game::Logic

namespace Brakk::Engine {
template <>
struct EnumNames<Game::Logic::HintIconSlot> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using Game::Logic::HintIconSlot;
        return std::to_array<std::pair<std::string_view, HintIconSlot>>(
            {{"Undefined", HintIconSlot::Undefined},
             {"Button1", HintIconSlot::Button1},
             {"Button2", HintIconSlot::Button2},
             {"Button3", HintIconSlot::Button3},
             {"WorldObject", HintIconSlot::WorldObject},
             {"HotWorldObject", HintIconSlot::HotWorldObject},
             {"TrickCamReady", HintIconSlot::TrickCamReady},
             {"TrickCamActive", HintIconSlot::TrickCamActive},
             {"ButtonPlus", HintIconSlot::ButtonPlus}});
    }
};
}  // namespace Brakk::Engine
