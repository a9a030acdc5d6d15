#pragma once
// The engine's names for keys, mouse buttons and controller elements. The window service translates the
// platform's codes into these names; action maps and the game use them.
//
// Keys are lower-case names without blanks: letters "a".."z", digits "0".."9", "f1".."f12", "escape",
// "return", "tab", "backspace", "space", "delete", "insert", "home", "end", "pageup", "pagedown", "left",
// "right", "up", "down", "leftshift", "rightshift", "leftctrl", "rightctrl", "leftalt", "rightalt",
// punctuation by name ("minus", "comma" ...) and the keypad as "keypad0".."keypad9", "keypadenter" ...
//
// Controller sticks report -1..1 with y positive downward, as the devices do; triggers report 0..1.

#include "engine/system/SystemEvents.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Brakk::Engine {

// Every key name the engine knows, in no particular order.
std::span<const std::string_view> KeyNames();
bool IsKeyName(std::string_view name);

// "left", "right", "middle".
std::string_view MouseButtonName(MouseButton button);
std::optional<MouseButton> ParseMouseButton(std::string_view name);

enum class ControllerButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Misc1,
    Paddle1,
    Paddle2,
    Paddle3,
    Paddle4,
    Touchpad,
    Count
};
enum class ControllerAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr std::size_t ControllerButtonCount = static_cast<std::size_t>(ControllerButton::Count);
inline constexpr std::size_t ControllerAxisCount = static_cast<std::size_t>(ControllerAxis::Count);

// The standard names: "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
// "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1".."paddle4",
// "touchpad"; axes "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger".
std::string_view ControllerButtonName(ControllerButton button);
std::optional<ControllerButton> ParseControllerButton(std::string_view name);
std::string_view ControllerAxisName(ControllerAxis axis);
std::optional<ControllerAxis> ParseControllerAxis(std::string_view name);

// The family of a game controller; chooses its action maps and its button pictures.
enum class ControllerKind : std::uint8_t { Generic, Xbox, PlayStation, Switch };
// "generic", "xbox", "playstation", "switch"; anything else is Generic.
ControllerKind ParseControllerKind(std::string_view name);
std::string_view ControllerKindName(ControllerKind kind);

}  // namespace Brakk::Engine
