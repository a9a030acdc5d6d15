#pragma once
// Small enumerations stored in the player's settings and shared with the input and UI layers.

#include "logic/services/LogicServices.h"

#include <cstdint>
#include <string_view>

namespace Brakk::Game {

// The kinds of input device the game tells apart: the level logic's own, which the settings store by
// number.
using InputDevice = Logic::InputDevice;

// The HUD size presets.
enum class HUDPreset : std::int32_t { Default = 0, Small = 1, Large = 2 };

// The preset's name, as logs and text keys spell it.
constexpr std::string_view HUDPresetName(HUDPreset preset) {
    switch (preset) {
        case HUDPreset::Small:
            return "Small";
        case HUDPreset::Large:
            return "Large";
        case HUDPreset::Default:
            break;
    }
    return "Default";
}

}  // namespace Brakk::Game
