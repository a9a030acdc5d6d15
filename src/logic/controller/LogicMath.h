#pragma once
// The position tests of the logic: approximately equal floats (a relative test) and equal positions
// (squared distance below 1e-10).

#include "engine/base/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brakk::Game::Logic {

inline bool Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

inline bool SamePoint(Engine::Vec3 a, Engine::Vec3 b) {
    Engine::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

inline float Distance(Engine::Vec3 a, Engine::Vec3 b) {
    Engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace Brakk::Game::Logic
