#pragma once
// Small enumerations stored in the player's settings and shared with the input and UI layers.

#include "logic/services/LogicServices.h"

#include <cstdint>

namespace Brakk::Game {

// The kinds of input device the game tells apart: the level logic's own, which the settings store by
// number.
using InputDevice = Logic::InputDevice;

// The HUD size presets.
enum class HUDPreset : std::int32_t { Default = 0, Small = 1, Large = 2 };

}  // namespace Brakk::Game
