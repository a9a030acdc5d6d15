#pragma once
// Reading a set of flags from content: their whole number, one name or a list of names.

#include "engine/scene/Registry.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace Brakk::Engine::Detail {

// Reads the flags of `v` into `out`, each name's bits found by `byName`. A name it does not find is
// reported as an unknown `what` and makes the answer false; the names it knows still count.
bool ParseFlagNames(const Value& v, ReadContext& ctx, std::string_view what,
                    const std::function<bool(std::string_view name, std::uint64_t& bits)>& byName,
                    std::uint64_t& out);

}  // namespace Brakk::Engine::Detail
