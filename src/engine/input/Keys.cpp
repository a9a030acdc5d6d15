/*
 * Holds the name tables for input elements and turns enum values into names and back. Controller
 * buttons, axes and kinds use the enum value as the index into their table, so naming is an array
 * read and parsing is a linear search whose index is cast back to the enum. Keys have no enum
 * here: their names are the identifiers, and the table only lists and checks them. Nothing in it
 * changes at run time, so calls may come in any order.
 */
#include "engine/input/Keys.h"

#include "engine/base/Names.h"

#include <algorithm>
#include <array>

namespace Brakk::Engine {

namespace {

// The array takes its size from the initialisers, so a new key needs only a new line. Order
// carries no meaning, because no index is ever turned into a key. Some names recur among the other
// elements: "left" is an arrow key here and a mouse button below, so a caller must know which kind
// of element it is asking about.
constexpr std::string_view kKeyNames[] = {"a",
                                          "b",
                                          "c",
                                          "d",
                                          "e",
                                          "f",
                                          "g",
                                          "h",
                                          "i",
                                          "j",
                                          "k",
                                          "l",
                                          "m",
                                          "n",
                                          "o",
                                          "p",
                                          "q",
                                          "r",
                                          "s",
                                          "t",
                                          "u",
                                          "v",
                                          "w",
                                          "x",
                                          "y",
                                          "z",
                                          "0",
                                          "1",
                                          "2",
                                          "3",
                                          "4",
                                          "5",
                                          "6",
                                          "7",
                                          "8",
                                          "9",
                                          "f1",
                                          "f2",
                                          "f3",
                                          "f4",
                                          "f5",
                                          "f6",
                                          "f7",
                                          "f8",
                                          "f9",
                                          "f10",
                                          "f11",
                                          "f12",
                                          "escape",
                                          "return",
                                          "tab",
                                          "backspace",
                                          "space",
                                          "delete",
                                          "insert",
                                          "home",
                                          "end",
                                          "pageup",
                                          "pagedown",
                                          "left",
                                          "right",
                                          "up",
                                          "down",
                                          "leftshift",
                                          "rightshift",
                                          "leftctrl",
                                          "rightctrl",
                                          "leftalt",
                                          "rightalt",
                                          "leftgui",
                                          "rightgui",
                                          "capslock",
                                          "minus",
                                          "equals",
                                          "leftbracket",
                                          "rightbracket",
                                          "semicolon",
                                          "apostrophe",
                                          "grave",
                                          "comma",
                                          "period",
                                          "slash",
                                          "backslash",
                                          "printscreen",
                                          "scrolllock",
                                          "pause",
                                          "menu",
                                          "keypad0",
                                          "keypad1",
                                          "keypad2",
                                          "keypad3",
                                          "keypad4",
                                          "keypad5",
                                          "keypad6",
                                          "keypad7",
                                          "keypad8",
                                          "keypad9",
                                          "keypadenter",
                                          "keypadplus",
                                          "keypadminus",
                                          "keypadmultiply",
                                          "keypaddivide",
                                          "keypadperiod"};

// Must stay in the order of ControllerButton, since the position is the enum value: DpadUp is 11,
// and entry 11 is "dpup". The size is fixed by ControllerButtonCount, so one entry too many fails
// to compile, while one too few compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, ControllerButtonCount> kButtonNames = {"a",
                                                                              "b",
                                                                              "x",
                                                                              "y",
                                                                              "back",
                                                                              "guide",
                                                                              "start",
                                                                              "leftstick",
                                                                              "rightstick",
                                                                              "leftshoulder",
                                                                              "rightshoulder",
                                                                              "dpup",
                                                                              "dpdown",
                                                                              "dpleft",
                                                                              "dpright",
                                                                              "misc1",
                                                                              "paddle1",
                                                                              "paddle2",
                                                                              "paddle3",
                                                                              "paddle4",
                                                                              "touchpad"};

// Same order as ControllerAxis, by the same rule: RightY is 3, and entry 3 is "righty".
constexpr std::array<std::string_view, ControllerAxisCount> kAxisNames = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

// Order of ControllerKind. That enum has no Count member, so the 4 is written by hand and has to
// grow together with the enum and this list.
constexpr std::array<std::string_view, 4> kKindNames = {"generic", "xbox", "playstation", "switch"};

// Shared search behind the three controller parsers. It relies on E being numbered from 0 without
// gaps, in table order; an enum with explicit values could not use it.
template <class E, std::size_t N>
std::optional<E> ParseIn(const std::array<std::string_view, N>& names, std::string_view name) {
    // N comes from the array type. For buttons and axes it equals the enum's Count, so the cast
    // below can never yield Count itself.
    for (std::size_t i = 0; i < N; ++i) {
        // The first match wins, so a name repeated in a table would always give the lower value.
        // Parsing "x" as a button matches at i = 2 and returns ControllerButton::X.
        if (NameEquals(names[i], name)) return static_cast<E>(i);
    }
    // An unknown name is an ordinary result and is not logged here; the caller decides what it
    // means.
    return std::nullopt;
}

}  // namespace

// The span views a constant table with static lifetime, so a caller may keep it, and the names in
// it, for as long as it likes.
std::span<const std::string_view> KeyNames() {
    return kKeyNames;
}

// Walks the whole table when the name is unknown, about a hundred comparisons, which suits
// checking bindings better than a test repeated for every key in every frame.
bool IsKeyName(std::string_view name) {
    // NameEquals decides what counts as the same name, here as in the parsers below, so all of
    // them follow one matching rule.
    return std::any_of(std::begin(kKeyNames), std::end(kKeyNames),
                       [&](std::string_view k) { return NameEquals(k, name); });
}

// Source of the mouse names for both directions, as ParseMouseButton compares against what this
// returns.
std::string_view MouseButtonName(MouseButton button) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a button is added.
    switch (button) {
        case MouseButton::Left:
            return "left";
        case MouseButton::Right:
            return "right";
        case MouseButton::Middle:
            return "middle";
    }
    // Reached only by a value outside the three enumerators. It reads as the left button, unlike
    // the controller names, which come back empty in that case.
    return "left";
}

// Tries each button's own name instead of keeping a second table. A new button has to be added to
// this list as well as to the switch above, or its name will not parse.
std::optional<MouseButton> ParseMouseButton(std::string_view name) {
    for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        if (NameEquals(MouseButtonName(b), name)) return b;
    }
    return std::nullopt;
}

// Gives an empty view for a value without a name. Count is such a value: its index is 21, equal to
// the table size, so the bounds test fails.
std::string_view ControllerButtonName(ControllerButton button) {
    auto i = static_cast<std::size_t>(button);
    return i < kButtonNames.size() ? kButtonNames[i] : std::string_view{};
}

// The enum type is given explicitly because it appears only in the return type; the table size is
// deduced.
std::optional<ControllerButton> ParseControllerButton(std::string_view name) {
    return ParseIn<ControllerButton>(kButtonNames, name);
}

// Bounds work as for buttons: Count is 6, one past the last index, and yields an empty view.
std::string_view ControllerAxisName(ControllerAxis axis) {
    auto i = static_cast<std::size_t>(axis);
    return i < kAxisNames.size() ? kAxisNames[i] : std::string_view{};
}

// Parsing "lefttrigger" matches at index 4 and returns LeftTrigger.
std::optional<ControllerAxis> ParseControllerAxis(std::string_view name) {
    return ParseIn<ControllerAxis>(kAxisNames, name);
}

// The one parser here without an empty result, so callers always get a usable kind.
ControllerKind ParseControllerKind(std::string_view name) {
    // An unknown name and the name "generic" give the same answer; a caller that must tell them
    // apart has to compare the text itself.
    return ParseIn<ControllerKind>(kKindNames, name).value_or(ControllerKind::Generic);
}

// The kind must be one of the four enumerators, because its value is used directly as the index.
std::string_view ControllerKindName(ControllerKind kind) {
    return kKindNames[static_cast<std::size_t>(kind)];
}

}  // namespace Brakk::Engine
