/*
 * Turns device state into action state for one player. Each Update runs the bindings of the maps
 * in use through Read and Add into one accumulator per action, then Finish compares the sums with
 * last frame's hold to find the edges. States are stored by the action's index in the set, so they
 * have to be reset when the set changes. The set is kept as a plain pointer and must outlive its
 * use here.
 */
#include "engine/input/InputPlayer.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace Brakk::Engine {

namespace {

// An analog element past this far counts as a held button.
constexpr float kButtonThreshold = 0.5f;

// State returns a reference, so a lookup that fails needs an object that outlives the call.
const ActionState kIdle;

// One element as an action sees it this frame.
struct Reading {
    float value = 0;
    bool digital = true;
    bool held = false, pressed = false, released = false;
};

// Without a controller, a joystick element reads as idle. Wheel and axis readings carry a value
// but no edges, hence digital is false for them; Add then derives the hold from the value.
Reading Read(const Input& input, const InputElement& e, const Controller* controller) {
    Reading r;
    auto fromButton = [&](const ButtonState& b) {
        r.held = b.held;
        r.pressed = b.pressed;
        r.released = b.released;
        r.value = b.held ? 1.0f : 0.0f;
    };
    switch (e.source) {
        case InputElement::Source::Key:
            fromButton(input.Key(e.key));
            break;
        case InputElement::Source::MouseButton:
            fromButton(input.Mouse(static_cast<MouseButton>(e.index)));
            break;
        case InputElement::Source::MouseWheel:
            r.digital = false;
            r.value = input.MouseWheel().y;
            break;
        case InputElement::Source::JoystickButton:
            if (controller) fromButton(controller->Button(static_cast<ControllerButton>(e.index)));
            break;
        case InputElement::Source::JoystickAxis:
            r.digital = false;
            if (controller) r.value = controller->Axis(static_cast<ControllerAxis>(e.index));
            break;
    }
    return r;
}

struct Side {
    // `swept`: held by a stick or trigger past the threshold, which has no edges of its own.
    bool held = false, pressed = false, released = false, swept = false;
};

struct Accumulator {
    float value = 0;
    Side positive, negative;
};

// Several elements add up on one action. On an axis, a plain key and an inverted key held together
// give 1 - 1 = 0 with both sides held. An inverted stick at 0.6 adds -0.6 and holds the negative
// side, while one at exactly 0.5 holds neither.
void Add(Accumulator& acc, const Reading& r, bool invert, ActionType type) {
    float sign = invert ? -1.0f : 1.0f;
    if (r.digital) {
        // A key on a button action is just down or up; on an axis, invert picks its direction.
        bool negative = type == ActionType::Axis && invert;
        Side& side = negative ? acc.negative : acc.positive;
        side.held |= r.held;
        side.pressed |= r.pressed;
        side.released |= r.released;
        acc.value += negative ? -r.value : r.value;
        return;
    }
    float v = r.value * sign;
    acc.value += v;
    if (v > kButtonThreshold) acc.positive.held = acc.positive.swept = true;
    if (v < -kButtonThreshold) acc.negative.held = acc.negative.swept = true;
}

// Edges from this frame's hold and last frame's, plus the digital elements' own edges, so a tap that
// starts and ends within one frame still reads as pressed and released.
void Finish(const Side& side, bool wasHeld, bool& held, bool& pressed, bool& released) {
    // The caller passes last frame's hold by value because this line overwrites the field it came
    // from.
    held = side.held;
    // A key that went down while no live map read it (the press that switched the menus to the game,
    // say) is held from now on, but it is not pressed a second time.
    pressed = !wasHeld && (side.pressed || side.swept);
    // A tap within one frame has side.released set and nothing held, so it reads as pressed and
    // released at once. If a second key still holds the action, letting go of the first is no
    // release. A map switched off while its key is down feeds nothing, so the action is released.
    released = (wasHeld && !side.held) || (side.released && !side.held && pressed);
}

}  // namespace

bool InputPlayer::HasController(int controllerId) const {
    return std::find(mControllers.begin(), mControllers.end(), controllerId) != mControllers.end();
}

void InputPlayer::AddController(int controllerId) {
    if (!HasController(controllerId)) mControllers.push_back(controllerId);
}

void InputPlayer::RemoveController(int controllerId) {
    std::erase(mControllers, controllerId);
}

// Only disabled groups are stored, so a group nobody has touched is enabled.
bool InputPlayer::MapsEnabled(ControllerType type, int category, int layout) const {
    return !mDisabled.contains({type, category, layout});
}

void InputPlayer::SetMapsEnabled(ControllerType type, int category, int layout, bool enabled) {
    if (enabled) {
        mDisabled.erase({type, category, layout});
    } else {
        mDisabled.insert({type, category, layout});
    }
}

// Works on the groups that the current set contains, so it does nothing before the first
// ResetActions or Update.
void InputPlayer::SetMapsEnabled(ControllerType type, bool enabled) {
    if (!mActions) return;
    for (auto& map : mActions->Maps()) {
        if (map.controller == type) SetMapsEnabled(type, map.category, map.layout, enabled);
    }
}

void InputPlayer::SetAllMapsEnabled(bool enabled) {
    for (ControllerType type : {ControllerType::Keyboard, ControllerType::Mouse, ControllerType::Joystick}) {
        SetMapsEnabled(type, enabled);
    }
}

// A missing action reads as idle and is logged once per player, not every frame. The reference is
// good until the states are reassigned, by ResetActions or by an Update with another number of
// actions.
const ActionState& InputPlayer::State(int actionId) const {
    if (mActions) {
        if (auto index = mActions->IndexOf(actionId); index && *index < mStates.size())
            return mStates[*index];
    }
    if (mWarned.insert(std::to_string(actionId)).second)
        Log::Warning("Input: no action with id {}", actionId);
    return kIdle;
}

const ActionState& InputPlayer::State(std::string_view actionName) const {
    if (mActions) {
        if (auto index = mActions->IndexOf(actionName); index && *index < mStates.size())
            return mStates[*index];
    }
    if (mWarned.insert(std::string(actionName)).second)
        Log::Warning("Input: no action named '{}'", actionName);
    return kIdle;
}

// The kind matters only for joystick maps; keyboard and mouse maps pass once their group is
// enabled. A map made for a kind and the general map of the same group share one enabled flag.
bool InputPlayer::UsesMap(const ActionSet& actions, const ActionMap& map, ControllerKind kind) const {
    if (!MapsEnabled(map.controller, map.category, map.layout)) return false;
    if (map.controller != ControllerType::Joystick) return true;
    if (map.kind) return *map.kind == kind;
    // A map for every kind stands back where the group has one for this kind.
    for (auto& other : actions.Maps()) {
        if (other.controller == ControllerType::Joystick && other.kind == kind &&
            other.category == map.category && other.layout == map.layout) {
            return false;
        }
    }
    return true;
}

std::vector<ActionBinding> InputPlayer::Bindings(int actionId, ControllerType type,
                                                 ControllerKind kind) const {
    std::vector<ActionBinding> out;
    if (!mActions) return out;
    auto index = mActions->IndexOf(actionId);
    if (!index) return out;
    for (auto& map : mActions->Maps()) {
        // The same test as in Update, so the list holds what works now: bindings from disabled
        // groups, or from a general map that gives way to a specific one, are left out.
        if (map.controller != type || !UsesMap(*mActions, map, kind)) continue;
        for (auto& b : map.bindings) {
            if (b.action == *index) out.push_back(b);
        }
    }
    return out;
}

// Holds are forgotten too: a key still down afterwards reads as held but not pressed, while a
// stick past the threshold counts as pressed anew.
void InputPlayer::ResetActions(const ActionSet& actions) {
    mActions = &actions;
    mStates.assign(actions.Actions().size(), ActionState{});
    mDisabled.clear();
}

void InputPlayer::Update(const Input& input, const ActionSet& actions) {
    mActions = &actions;
    std::span<const ActionDefinition> defs = actions.Actions();
    if (mStates.size() != defs.size()) mStates.assign(defs.size(), ActionState{});
    std::vector<Accumulator> acc(defs.size());

    auto feed = [&](const ActionMap& map, const Controller* controller) {
        for (auto& b : map.bindings) {
            // Bindings refer to actions by index; one that points past the list is skipped, since
            // it would index outside acc.
            if (b.action >= acc.size()) continue;
            Add(acc[b.action], Read(input, b.element, controller), b.invert, defs[b.action].type);
        }
    };
    for (auto& map : actions.Maps()) {
        switch (map.controller) {
            case ControllerType::Keyboard:
                if (mUsesKeyboard && UsesMap(actions, map, ControllerKind::Generic)) feed(map, nullptr);
                break;
            case ControllerType::Mouse:
                if (mUsesMouse && UsesMap(actions, map, ControllerKind::Generic)) feed(map, nullptr);
                break;
            case ControllerType::Joystick:
                // Each controller of the player feeds the map by itself, so two sticks on one
                // action add up. Ids of unplugged controllers stay in the list and find nothing
                // here.
                for (int id : mControllers) {
                    const Controller* c = input.FindController(id);
                    if (c && c->enabled && UsesMap(actions, map, c->kind)) feed(map, c);
                }
                break;
        }
    }

    for (std::size_t i = 0; i < defs.size(); ++i) {
        ActionState& s = mStates[i];
        const Accumulator& a = acc[i];
        // Both holds are copied before Finish writes the new ones into the same state.
        bool wasHeld = s.held, wasNegative = s.negativeHeld;
        Finish(a.positive, wasHeld, s.held, s.pressed, s.released);
        if (defs[i].type == ActionType::Axis) {
            Finish(a.negative, wasNegative, s.negativeHeld, s.negativePressed, s.negativeReleased);
            // Clamped after the sum, so opposite inputs still cancel: a stick at 0.8 and a key at
            // -1 give -0.2, while the same stick with a key at 1 stops at 1.
            s.value = std::clamp(a.value, -1.0f, 1.0f);
        } else {
            // A button action has no partial value: a trigger at 0.3 stays under the threshold and
            // reads 0, one at 0.7 reads 1.
            s.value = s.held ? 1.0f : 0.0f;
        }
    }
}

}  // namespace Brakk::Engine
