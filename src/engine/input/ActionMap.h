#pragma once
// Actions and the maps that bind controller elements to them, authored as data (content/input/*.yaml).
//
// An action is a button ("Submit") or an axis ("Move Horizontal"), known by a fixed id and a name. A map
// binds the elements of one type of controller (keyboard, mouse or joystick) to actions; maps are grouped
// by category (a set of alternatives, such as a regional button swap) and layout (a mode of play that the
// game switches on and off, such as game or menus). Joystick maps may be written for one controller kind;
// a joystick uses the maps of its own kind where a group has them, else the maps written for every kind.

#include "engine/input/Keys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

class Paths;

enum class ActionType : std::uint8_t { Button, Axis };

struct ActionDefinition {
    int id = 0;
    std::string name;
    ActionType type = ActionType::Button;
};

enum class ControllerType : std::uint8_t { Keyboard, Mouse, Joystick };
// "keyboard", "mouse", "joystick".
std::string_view ControllerTypeName(ControllerType type);

// One element of a controller: a key, a mouse button or the wheel, a joystick button or axis.
struct InputElement {
    enum class Source : std::uint8_t { Key, MouseButton, MouseWheel, JoystickButton, JoystickAxis };
    Source source = Source::Key;
    std::string key;  // Source::Key: the key name
    int index = 0;    // MouseButton, ControllerButton or ControllerAxis as a number
    // The element's own name, as written in maps ("space", "left", "wheel", "dpup", "leftx").
    std::string Name() const;
    bool IsAnalog() const { return source == Source::MouseWheel || source == Source::JoystickAxis; }
    // Reads an element name for a controller type; nullopt when that controller has no such element.
    static std::optional<InputElement> Parse(ControllerType type, std::string_view name);
};

struct ActionBinding {
    std::size_t action = 0;  // index into ActionSet::Actions()
    InputElement element;
    // The element's value is negated: a key then pushes an axis action negative, and an analog element
    // bound to a button triggers on its negative half.
    bool invert = false;
};

struct ActionMap {
    ControllerType controller = ControllerType::Keyboard;
    // Joystick maps: the one kind this map is for; none: every kind that has no map of its own in the group.
    std::optional<ControllerKind> kind;
    int category = 0;
    int layout = 0;
    std::vector<ActionBinding> bindings;
    std::string source;  // "input/actions.yaml:12", for messages
};

// A category or layout: a fixed id and a name.
struct InputGroupName {
    int id = 0;
    std::string name;
};

class ActionSet {
  public:
    // Reads the YAML form. Each problem is appended to `errors` as "source:line: message"; a bad entry is
    // skipped and the rest is kept.
    static ActionSet Parse(std::string_view yaml, std::string_view sourceName,
                           std::vector<std::string>& errors);
    // Reads a file of the content folder ("input/actions.yaml"), logging every problem as an error;
    // nullopt when the file is missing or is no YAML at all.
    static std::optional<ActionSet> Load(const Paths& paths, std::string_view relative);
    // As Load, with each problem appended to `errors` instead of logged: for any thread.
    static std::optional<ActionSet> Read(const Paths& paths, std::string_view relative,
                                         std::vector<std::string>& errors);

    // Adds an action; false when its id or name is taken.
    bool AddAction(ActionDefinition action);
    void AddMap(ActionMap map) { mMaps.push_back(std::move(map)); }
    void AddCategory(InputGroupName category) { mCategories.push_back(std::move(category)); }
    void AddLayout(ControllerType type, InputGroupName layout);

    std::span<const ActionDefinition> Actions() const { return mActions; }
    std::span<const ActionMap> Maps() const { return mMaps; }
    std::optional<std::size_t> IndexOf(int actionId) const;
    // Names compare without regard to case.
    std::optional<std::size_t> IndexOf(std::string_view actionName) const;
    std::optional<int> CategoryId(std::string_view name) const;
    std::optional<int> LayoutId(ControllerType type, std::string_view name) const;

  private:
    std::vector<ActionDefinition> mActions;
    std::vector<ActionMap> mMaps;
    std::vector<InputGroupName> mCategories;
    std::array<std::vector<InputGroupName>, 3> mLayouts;  // by ControllerType
};

}  // namespace Brakk::Engine
