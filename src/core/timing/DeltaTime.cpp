/*
 * Compares and hashes frame-time records by their two deltas, reading the other record through the
 * IDeltaTime interface.
 */
#include "core/timing/DeltaTime.h"

#include <bit>
#include <cmath>

namespace Brakk::Platform::Timing {

namespace {
bool SameFloat(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}
std::uint32_t FloatHash(float value) {
    // 0.0f and -0.0f compare equal but differ in their sign bit, so both must give the same hash.
    if (value == 0) return 0;  // both zeros
    return std::bit_cast<std::uint32_t>(value);
}
}  // namespace

bool DeltaTime::Equals(const IDeltaTime* other) const {
    if (!other) return false;
    if (other == this) return true;
    return SameFloat(mFixedDeltaTime, other->FixedDeltaTime()) &&
           SameFloat(mScaledDeltaTime, other->ScaledDeltaTime());
}

std::int32_t DeltaTime::GetHashCode() const {
    // Unsigned arithmetic lets the product wrap, where signed overflow would be undefined.
    std::uint32_t hash = (FloatHash(mFixedDeltaTime) * 397u) ^ FloatHash(mScaledDeltaTime);
    return static_cast<std::int32_t>(hash);
}

bool operator==(const DeltaTime& a, const DeltaTime& b) {
    return a.Equals(&b);
}

}  // namespace Brakk::Platform::Timing
