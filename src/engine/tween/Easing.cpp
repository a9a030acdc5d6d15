/*
 * Computes the easing curves and translates between them and their names. EaseValue settles the
 * ends, then picks a formula by case. Back and elastic are written as "in" curves and bounce as an
 * "out" curve; the opposite form is 1 - f(1 - t), and the in-out forms join two half-size copies
 * at t = 0.5. Both name lookups search EaseTable, so a new curve needs an entry there as well as a
 * case in EaseValue.
 */
#include "engine/tween/Easing.h"

#include "engine/base/Names.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Brakk::Engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// Overshoot of the back curves: about 10 % past the end.
constexpr float BackOvershoot = 1.70158f;

float OutBounceValue(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The result is negative while t is below s / (s + 1), which makes the swing backwards: for s =
// 1.70158 up to about 0.63, with a lowest value of about -0.1.
float InBackValue(float t, float s) {
    return t * t * ((s + 1) * t - s);
}

// A sine that turns once every 0.3 of progress, under an amplitude that doubles every 0.1. At t =
// 0 the formula gives about -0.0005 and not 0, hence the early return.
float InElasticValue(float t) {
    if (t <= 0 || t >= 1) return t;
    constexpr float period = 2 * Pi / 3;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * period);
}

using EaseEntry = std::pair<std::string_view, Ease>;
constexpr std::array EaseTable = {
    EaseEntry{"linear", Ease::Linear},           EaseEntry{"inQuad", Ease::InQuad},
    EaseEntry{"outQuad", Ease::OutQuad},         EaseEntry{"inOutQuad", Ease::InOutQuad},
    EaseEntry{"inCubic", Ease::InCubic},         EaseEntry{"outCubic", Ease::OutCubic},
    EaseEntry{"inOutCubic", Ease::InOutCubic},   EaseEntry{"inSine", Ease::InSine},
    EaseEntry{"outSine", Ease::OutSine},         EaseEntry{"inOutSine", Ease::InOutSine},
    EaseEntry{"inBack", Ease::InBack},           EaseEntry{"outBack", Ease::OutBack},
    EaseEntry{"inOutBack", Ease::InOutBack},     EaseEntry{"inElastic", Ease::InElastic},
    EaseEntry{"outElastic", Ease::OutElastic},   EaseEntry{"inOutElastic", Ease::InOutElastic},
    EaseEntry{"inBounce", Ease::InBounce},       EaseEntry{"outBounce", Ease::OutBounce},
    EaseEntry{"inOutBounce", Ease::InOutBounce},
};

}  // namespace

// NaN and negative progress give 0, since the first test is negated.
float EaseValue(Ease ease, float t) {
    // Every curve ends exactly on its ends.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // At t = 0.75 this is 1 - 2 * 0.0625 = 0.875; both halves give 0.5 in the middle.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InSine:
            return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine:
            return std::sin(t * Pi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * Pi)) / 2;
        case Ease::InBack:
            return InBackValue(t, BackOvershoot);
        case Ease::OutBack:
            return 1 - InBackValue(1 - t, BackOvershoot);
        case Ease::InOutBack: {
            // The overshoot is widened so that each half overshoots as far as the one-sided curves.
            constexpr float s = BackOvershoot * 1.525f;
            // In the second half the argument runs back from 1 to 0: t = 0.75 gives
            // InBackValue(0.5, s), about -0.2, and so a result of about 1.1.
            return t < 0.5f ? InBackValue(2 * t, s) / 2 : 1 - InBackValue(2 - 2 * t, s) / 2;
        }
        case Ease::InElastic:
            return InElasticValue(t);
        case Ease::OutElastic:
            return 1 - InElasticValue(1 - t);
        case Ease::InOutElastic:
            return t < 0.5f ? InElasticValue(2 * t) / 2 : 1 - InElasticValue(2 - 2 * t) / 2;
        case Ease::InBounce:
            return 1 - OutBounceValue(1 - t);
        case Ease::OutBounce:
            return OutBounceValue(t);
        case Ease::InOutBounce:
            // The signs are the reverse of the other in-out cases because the base is an "out"
            // curve: t = 0.25 gives (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1 - OutBounceValue(1 - 2 * t)) / 2 : (1 + OutBounceValue(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator, which then runs linearly.
    return t;
}

std::span<const std::pair<std::string_view, Ease>> EaseNames() {
    // The table is static, so the span stays valid for the whole run.
    return EaseTable;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [entryName, ease] : EaseTable) {
        if (NameEquals(entryName, name)) return ease;
    }
    // An unknown name is left to the caller to handle, whereas EaseName falls back to "linear".
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [entryName, entryEase] : EaseTable) {
        if (entryEase == ease) return entryName;
    }
    return "linear";
}

}  // namespace Brakk::Engine
