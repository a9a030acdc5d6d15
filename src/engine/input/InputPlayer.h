#pragma once
// One player of the input system: the controllers it listens to, which of its maps are live, and the
// state of every action, worked out once a frame by the input service.

#include "engine/input/ActionMap.h"

#include <set>
#include <string_view>
#include <tuple>
#include <vector>

namespace Brakk::Engine {

class Input;

// An action in the current frame. Buttons: `held` while any bound element is down. Axes: `value` is the
// sum of the bound elements clamped to -1..1; `held` is the positive side, `negativeHeld` the negative
// one. Pressed and released are this frame's edges; a tap within one frame gives both.
struct ActionState {
    float value = 0;
    bool held = false;
    bool pressed = false;
    bool released = false;
    bool negativeHeld = false;
    bool negativePressed = false;
    bool negativeReleased = false;
};

class InputPlayer {
  public:
    explicit InputPlayer(int id) : mId(id) {}

    int Id() const { return mId; }

    // --- controllers this player listens to
    bool UsesKeyboard() const { return mUsesKeyboard; }
    void SetUsesKeyboard(bool uses) { mUsesKeyboard = uses; }
    bool UsesMouse() const { return mUsesMouse; }
    void SetUsesMouse(bool uses) { mUsesMouse = uses; }
    const std::vector<int>& ControllerIds() const { return mControllers; }
    bool HasController(int controllerId) const;
    void AddController(int controllerId);
    void RemoveController(int controllerId);

    // --- maps, by controller type, category and layout; every group is live until switched off
    bool MapsEnabled(ControllerType type, int category, int layout) const;
    void SetMapsEnabled(ControllerType type, int category, int layout, bool enabled);
    // Every group of one controller type, or of all of them.
    void SetMapsEnabled(ControllerType type, bool enabled);
    void SetAllMapsEnabled(bool enabled);

    // --- actions
    // The state of an action by id or by name; an unknown action reads as idle and is logged once.
    const ActionState& State(int actionId) const;
    const ActionState& State(std::string_view actionName) const;
    // The elements bound to an action in the live maps of one controller type (for joystick maps, as a
    // controller of `kind` sees them), in map order: what a button hint shows.
    std::vector<ActionBinding> Bindings(int actionId, ControllerType type,
                                        ControllerKind kind = ControllerKind::Generic) const;

  private:
    friend class Input;
    struct GroupKey {
        ControllerType type;
        int category;
        int layout;
        // The check takes the defaulted comparison's own zero for a null pointer.
        auto operator<=>(const GroupKey&) const = default;  // NOLINT(modernize-use-nullptr)
    };
    // Called by the input service once a frame.
    void Update(const Input& input, const ActionSet& actions);
    void ResetActions(const ActionSet& actions);
    bool UsesMap(const ActionSet& actions, const ActionMap& map, ControllerKind kind) const;

    int mId;
    bool mUsesKeyboard = true;
    bool mUsesMouse = true;
    std::vector<int> mControllers;
    std::set<GroupKey> mDisabled;
    const ActionSet* mActions = nullptr;
    std::vector<ActionState> mStates;
    mutable std::set<std::string, std::less<>> mWarned;
};

}  // namespace Brakk::Engine
