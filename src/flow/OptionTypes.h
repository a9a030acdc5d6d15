#pragma once
// Small enumerations stored in the player's settings and shared with the input and UI layers.

#include <cstdint>

namespace Brakk::Game {

// The kinds of input device the game tells apart.
enum class InputDevice : std::int32_t { None = 0, GamePad = 1, MouseKeyboard = 2, Touch = 3 };

// The HUD size presets.
enum class HUDPreset : std::int32_t { Default = 0, Small = 1, Large = 2 };

}  // namespace Brakk::Game
