/*
 * Reads action definitions and controller bindings from YAML into an ActionSet and answers lookups
 * on it by id or name. Load calls Read, which fetches the file's text and hands it to Parse. Parse
 * takes actions, categories and layouts before the maps, because the maps are resolved against
 * those lists, whatever the order in the file. Problems are gathered as messages in a list owned
 * by the caller while reading goes on with what is left. A binding stores the position of its
 * action in the set, so actions may be appended later but not reordered.
 */
#include "engine/input/ActionMap.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/system/Paths.h"

#include <fmt/format.h>

#include <yaml-cpp/yaml.h>

#include <fstream>
#include <sstream>

namespace Brakk::Engine {

// These names are also the keys looked up under 'layouts' and the values accepted for
// 'controller', so changing one changes the file format.
std::string_view ControllerTypeName(ControllerType type) {
    switch (type) {
        case ControllerType::Keyboard:
            return "keyboard";
        case ControllerType::Mouse:
            return "mouse";
        case ControllerType::Joystick:
            return "joystick";
    }
    // Reached for a value outside the enumeration, which a cast can produce.
    return "keyboard";
}

// The counterpart of Parse. The source decides which enumeration index is cast to, so the two
// fields must be set together. A leading '-' does not come back, because inversion belongs to the
// binding and not to the element.
std::string InputElement::Name() const {
    switch (source) {
        case Source::Key:
            return key;
        case Source::MouseButton:
            return std::string(MouseButtonName(static_cast<MouseButton>(index)));
        case Source::MouseWheel:
            return "wheel";
        case Source::JoystickButton:
            return std::string(ControllerButtonName(static_cast<ControllerButton>(index)));
        case Source::JoystickAxis:
            return std::string(ControllerAxisName(static_cast<ControllerAxis>(index)));
    }
    return {};
}

// The controller type chooses which set of names is tried, so one word may stand for different
// elements on different controllers.
std::optional<InputElement> InputElement::Parse(ControllerType type, std::string_view name) {
    InputElement e;
    switch (type) {
        case ControllerType::Keyboard:
            if (!IsKeyName(name)) return std::nullopt;
            e.source = Source::Key;
            // Lower case gives a key one stored spelling, however the file wrote it.
            e.key = ToLowerAscii(name);
            return e;
        case ControllerType::Mouse:
            // The wheel is told apart by its source alone; index keeps its default of 0.
            if (NameEquals(name, "wheel")) {
                e.source = Source::MouseWheel;
                return e;
            }
            if (auto b = ParseMouseButton(name)) {
                e.source = Source::MouseButton;
                e.index = static_cast<int>(*b);
                return e;
            }
            return std::nullopt;
        case ControllerType::Joystick:
            // Buttons are tried before axes, so a name known to both would give the button.
            if (auto b = ParseControllerButton(name)) {
                e.source = Source::JoystickButton;
                e.index = static_cast<int>(*b);
                return e;
            }
            if (auto a = ParseControllerAxis(name)) {
                e.source = Source::JoystickAxis;
                e.index = static_cast<int>(*a);
                return e;
            }
            return std::nullopt;
    }
    return std::nullopt;
}

// A clash of either id or name refuses the new action and leaves the earlier one in place. The
// test is whether an index was found, not its value, so a match at position 0 counts too.
bool ActionSet::AddAction(ActionDefinition action) {
    if (IndexOf(action.id) || IndexOf(std::string_view(action.name))) return false;
    mActions.push_back(std::move(action));
    return true;
}

void ActionSet::AddLayout(ControllerType type, InputGroupName layout) {
    // The enumeration value serves as the position in mLayouts, so a further controller type needs
    // a larger array there.
    mLayouts[static_cast<int>(type)].push_back(std::move(layout));
}

// Gives the position in Actions(), not an id; ActionBinding::action holds the same sort of index.
std::optional<std::size_t> ActionSet::IndexOf(int actionId) const {
    for (std::size_t i = 0; i < mActions.size(); ++i) {
        if (mActions[i].id == actionId) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> ActionSet::IndexOf(std::string_view actionName) const {
    for (std::size_t i = 0; i < mActions.size(); ++i) {
        if (NameEquals(mActions[i].name, actionName)) return i;
    }
    return std::nullopt;
}

namespace {

// Gives the group's id, not its position. If two groups share a name, the first one listed wins.
std::optional<int> FindGroup(const std::vector<InputGroupName>& groups, std::string_view name) {
    for (auto& g : groups) {
        if (NameEquals(g.name, name)) return g.id;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> ActionSet::CategoryId(std::string_view name) const {
    return FindGroup(mCategories, name);
}

std::optional<int> ActionSet::LayoutId(ControllerType type, std::string_view name) const {
    return FindGroup(mLayouts[static_cast<int>(type)], name);
}

namespace {

// Reads fields for one source and words the messages about them. The error list is held by
// reference and must outlive the Reader; the source name is copied.
class Reader {
  public:
    Reader(std::string_view source, std::vector<std::string>& errors) : mSource(source), mErrors(errors) {}

    void Error(const YAML::Node& at, std::string_view message) {
        mErrors.push_back(fmt::format("{}:{}: {}", mSource, at.Mark().line + 1, message));
    }
    std::string Where(const YAML::Node& at) const {
        return fmt::format("{}:{}", mSource, at.Mark().line + 1);
    }

    // A missing field has no position of its own, so the message points at the node that should
    // hold it. A list or mapping in place of the text gets the same message.
    std::optional<std::string> String(const YAML::Node& node, std::string_view field) {
        YAML::Node value = node[std::string(field)];
        if (!value || !value.IsScalar()) {
            Error(node, fmt::format("'{}' is missing", field));
            return std::nullopt;
        }
        return value.Scalar();
    }
    // Stays silent on failure because the callers differ: Group goes on to try the value as a
    // name, while the readers of 'id' fields report it themselves.
    std::optional<int> Int(const YAML::Node& value) {
        try {
            return value.as<int>();
        } catch (const YAML::Exception&) {
            return std::nullopt;
        }
    }
    // A group given by id or by name.
    std::optional<int> Group(const YAML::Node& node, std::string_view field,
                             const std::vector<InputGroupName>& groups, int fallback) {
        // A field left out gives the fallback. A nullopt means that an error has already been
        // reported, so the caller can drop the map without adding a message.
        YAML::Node value = node[std::string(field)];
        if (!value) return fallback;
        if (!value.IsScalar()) {
            Error(value, fmt::format("'{}' must be a name or a number", field));
            return std::nullopt;
        }
        // A number is tried first and taken as the id itself: 'layout: 2' gives 2 without a look
        // at the groups. A group named with digits alone can therefore not be reached by name.
        if (auto id = Int(value)) return id;
        if (auto id = FindGroup(groups, value.Scalar())) return id;
        Error(value, fmt::format("unknown {} '{}'", field, value.Scalar()));
        return std::nullopt;
    }

  private:
    std::string mSource;
    std::vector<std::string>& mErrors;
};

// Appends the well-formed entries to out and reports the others. An absent list is no error and
// leaves out as it was.
void ReadGroups(Reader& reader, const YAML::Node& list, std::vector<InputGroupName>& out) {
    if (!list) return;
    if (!list.IsSequence()) {
        reader.Error(list, "expected a list of {id, name}");
        return;
    }
    for (const auto& item : list) {
        auto name = reader.String(item, "name");
        YAML::Node idNode = item["id"];
        auto id = idNode ? reader.Int(idNode) : std::nullopt;
        if (!id) reader.Error(item, "'id' must be a number");
        // Tested after both fields have been read, so an entry lacking both gets both messages in
        // one go.
        if (!name || !id) continue;
        out.push_back({*id, *name});
    }
}

}  // namespace

ActionSet ActionSet::Parse(std::string_view yaml, std::string_view sourceName,
                           std::vector<std::string>& errors) {
    ActionSet set;
    Reader reader(sourceName, errors);
    YAML::Node root;
    try {
        // After a syntax error there is no tree to read from, so the set comes back empty with a
        // single message.
        root = YAML::Load(std::string(yaml));
    } catch (const YAML::ParserException& e) {
        errors.push_back(fmt::format("{}:{}: {}", sourceName, e.mark.line + 1, e.msg));
        return set;
    }
    if (!root.IsMap()) {
        // An empty document loads as null and gives an empty set without a message.
        if (!root.IsNull()) reader.Error(root, "expected a mapping with 'actions' and 'maps'");
        return set;
    }

    if (YAML::Node actions = root["actions"]; actions && actions.IsSequence()) {
        for (const auto& item : actions) {
            auto name = reader.String(item, "name");
            YAML::Node idNode = item["id"];
            // A missing id and one that is not a number both end as nullopt and share the message
            // below.
            auto id = idNode ? reader.Int(idNode) : std::nullopt;
            if (!id) reader.Error(item, "'id' must be a number");
            if (!name || !id) continue;
            // An action without a 'type' stays a button.
            ActionDefinition def{*id, *name, ActionType::Button};
            if (YAML::Node type = item["type"]) {
                if (NameEquals(type.Scalar(), "axis")) {
                    def.type = ActionType::Axis;
                } else if (!NameEquals(type.Scalar(), "button")) {
                    reader.Error(
                        type, fmt::format("action type '{}' is neither 'button' nor 'axis'", type.Scalar()));
                    continue;
                }
            }
            if (!set.AddAction(def))
                reader.Error(item, fmt::format("action {} '{}' is defined twice", *id, *name));
        }
    } else if (actions) {
        reader.Error(actions, "'actions' must be a list");
    }

    ReadGroups(reader, root["categories"], set.mCategories);
    // Layouts are listed per controller type, so one name may have different ids for the keyboard
    // and the joystick.
    if (YAML::Node layouts = root["layouts"]) {
        for (ControllerType type :
             {ControllerType::Keyboard, ControllerType::Mouse, ControllerType::Joystick}) {
            ReadGroups(reader, layouts[std::string(ControllerTypeName(type))],
                       set.mLayouts[static_cast<int>(type)]);
        }
    }

    YAML::Node maps = root["maps"];
    if (maps && !maps.IsSequence()) reader.Error(maps, "'maps' must be a list");
    // The actions and groups read so far are returned even when there are no usable maps.
    if (!maps || !maps.IsSequence()) return set;
    for (const auto& item : maps) {
        auto controllerName = reader.String(item, "controller");
        if (!controllerName) continue;
        // The controller has to be settled before the rest of the map: it selects the layout list,
        // decides whether a kind is allowed and determines which element names the bindings may
        // use.
        std::optional<ControllerType> controller;
        for (ControllerType type :
             {ControllerType::Keyboard, ControllerType::Mouse, ControllerType::Joystick}) {
            if (NameEquals(ControllerTypeName(type), *controllerName)) controller = type;
        }
        if (!controller) {
            reader.Error(
                item, fmt::format("unknown controller '{}' (keyboard, mouse or joystick)", *controllerName));
            continue;
        }
        ActionMap map;
        map.controller = *controller;
        // The position is kept as text, since the set holds no YAML nodes.
        map.source = reader.Where(item);
        auto category = reader.Group(item, "category", set.mCategories, 0);
        auto layout = reader.Group(item, "layout", set.mLayouts[static_cast<int>(*controller)], 0);
        // Both lookups are done before this test, so a map with two unknown groups gets both
        // messages. A group left out has become id 0.
        if (!category || !layout) continue;
        map.category = *category;
        map.layout = *layout;
        if (YAML::Node kind = item["kind"]) {
            std::string kindName = kind.IsScalar() ? kind.Scalar() : std::string();
            // A kind on a keyboard or mouse map is reported and ignored, and the map stays. An
            // unknown kind drops a joystick map, because without a kind it would apply to
            // joysticks it was not written for.
            if (*controller != ControllerType::Joystick) {
                reader.Error(kind, "only joystick maps have a controller kind");
            } else if (ParseControllerKind(kindName) == ControllerKind::Generic &&
                       !NameEquals(kindName, "generic")) {
                // Generic is accepted when the file says 'generic'; for another word it is taken
                // to mean that the name was not recognised.
                reader.Error(kind, fmt::format("unknown controller kind '{}'", kindName));
                continue;
            } else {
                map.kind = ParseControllerKind(kindName);
            }
        }
        // A map without bindings, or with something other than a mapping there, is still added to
        // the set, just with nothing bound.
        YAML::Node bindings = item["bindings"];
        if (bindings && !bindings.IsMap())
            reader.Error(bindings, "'bindings' must map action names to elements");
        if (bindings && bindings.IsMap()) {
            for (const auto& pair : bindings) {
                std::string actionName = pair.first.Scalar();
                auto action = set.IndexOf(std::string_view(actionName));
                if (!action) {
                    reader.Error(pair.first, fmt::format("unknown action '{}'", actionName));
                    continue;
                }
                // Brings a single element and a list of elements to the same form. An action given
                // two elements ends up as two bindings with the same action index.
                std::vector<YAML::Node> elements;
                if (pair.second.IsSequence()) {
                    for (const auto& e : pair.second) elements.push_back(e);
                } else {
                    elements.push_back(pair.second);
                }
                for (const auto& e : elements) {
                    std::string text = e.IsScalar() ? e.Scalar() : std::string();
                    // A leading '-' inverts the element ("-left": the left arrow pushes an axis negative).
                    bool invert = text.size() > 1 && text[0] == '-';
                    // For '-left' the parser gets 'left', while the message below keeps the text
                    // as written. A lone '-' fails the length test above and is passed on whole as
                    // a name.
                    auto element =
                        InputElement::Parse(*controller, invert ? std::string_view(text).substr(1) : text);
                    if (!element) {
                        reader.Error(e, fmt::format("the {} has no element '{}'",
                                                    ControllerTypeName(*controller), text));
                        // Skips this element alone; the action's other elements are still bound.
                        continue;
                    }
                    map.bindings.push_back({*action, std::move(*element), invert});
                }
            }
        }
        set.mMaps.push_back(std::move(map));
    }
    return set;
}

std::optional<ActionSet> ActionSet::Load(const Paths& paths, std::string_view relative) {
    std::vector<std::string> errors;
    std::optional<ActionSet> set = Read(paths, relative, errors);
    // Logged whether or not a set came back, since Read can return a usable set along with
    // messages about the entries it skipped.
    for (auto& e : errors) Log::Error("Input: {}", e);
    return set;
}

std::optional<ActionSet> ActionSet::Read(const Paths& paths, std::string_view relative,
                                         std::vector<std::string>& errors) {
    auto path = paths.Content(relative);
    std::ifstream file;
    if (path) file.open(*path, std::ios::binary);
    // One message covers both a path that could not be resolved and a file that did not open.
    if (!path || !file) {
        errors.push_back(fmt::format("cannot read the action maps '{}'", relative));
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    ActionSet set = Parse(text.str(), relative, errors);
    // A set without a single accepted action gives nullopt although the file was read; what Parse
    // had to say about it is already in errors.
    if (set.Actions().empty()) return std::nullopt;
    return set;
}

}  // namespace Brakk::Engine
