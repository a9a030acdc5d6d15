#pragma once
// A whole-number offset written "x/y" or "x y" in old content.

#include "engine/base/Math.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Brakk::Legacy {

struct LegacyOffset {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    LegacyOffset() = default;
    LegacyOffset(std::int32_t inX, std::int32_t inY) : X(inX), Y(inY) {}
    // Raises ArgumentException for an empty text or one that does not parse.
    explicit LegacyOffset(std::string_view valueString);
    // Parses, then scales each value and rounds it to the nearest integer, halves to even.
    LegacyOffset(std::string_view valueString, float scaleFactor);

    static LegacyOffset Empty() { return {}; }

    // Splits at every "/" and every blank; succeeds only with exactly two 32-bit integers. Sets both
    // values to -1 first.
    static bool TryParse(std::string_view valueString, LegacyOffset& xmlPoint);

    Engine::Vec2 ToVector2() const { return {static_cast<float>(X), static_cast<float>(Y)}; }
    Engine::Vec3 ToVector3() const { return {static_cast<float>(X), static_cast<float>(Y), 0}; }
    Engine::Vec3 ScaledBy(float factor) const { return {X * factor, Y * factor, 0}; }
    std::string ToString() const { return std::to_string(X) + "/" + std::to_string(Y); }

    friend LegacyOffset operator+(LegacyOffset a, LegacyOffset b) { return {a.X + b.X, a.Y + b.Y}; }
    friend LegacyOffset operator-(LegacyOffset a, LegacyOffset b) { return {a.X - b.X, a.Y - b.Y}; }
    // Each product truncated toward zero.
    friend LegacyOffset operator*(LegacyOffset a, float f) {
        return {static_cast<std::int32_t>(a.X * f), static_cast<std::int32_t>(a.Y * f)};
    }
    friend bool operator==(const LegacyOffset&, const LegacyOffset&) = default;
};

}  // namespace Brakk::Legacy
