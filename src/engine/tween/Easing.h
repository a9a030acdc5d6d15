#pragma once
// Easing curves: each maps the linear progress of a tween, 0..1, to the progress of its value. Every
// curve starts at 0 and ends at 1; back and elastic curves overshoot on the way.

#include "engine/scene/Registry.h"

#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace Brakk::Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for a linear progress `t` (clamped to 0..1).
float EaseValue(Ease ease, float t);

// Content names a curve in lower camel case: "linear", "outQuad", "inOutBack" ...
std::span<const std::pair<std::string_view, Ease>> EaseNames();
// By name, ignoring case.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

template <>
struct EnumNames<Ease> {
    static constexpr bool kDefined = true;
    static auto Get() { return EaseNames(); }
};

}  // namespace Brakk::Engine
