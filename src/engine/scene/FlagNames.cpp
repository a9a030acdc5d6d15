/*
 * Turns a content value into flag bits, trying a whole number first and names after that; null
 * gives no flags and counts as success.
 */
#include "engine/scene/FlagNames.h"

#include <string>

namespace Brakk::Engine::Detail {

bool ParseFlagNames(const Value& v, ReadContext& ctx, std::string_view what,
                    const std::function<bool(std::string_view name, std::uint64_t& bits)>& byName,
                    std::uint64_t& out) {
    long long number = 0;
    if (ParseInt(v, number) && number >= 0) {
        out = static_cast<std::uint64_t>(number);
        return true;
    }
    std::uint64_t flags = 0;
    auto addName = [&](const Value& item) {
        std::uint64_t bits = 0;
        if (item.IsScalar() && byName(item.Text(), bits)) {
            flags |= bits;
            return true;
        }
        ctx.Error(item, "unknown " + std::string(what) + " '" + item.Text() + "'");
        return false;
    };
    bool ok = true;
    if (v.IsList()) {
        // `&=` does not short-circuit, so every unknown name is reported. Names for 1 and 4 beside
        // an unknown one give 5 and the answer false.
        for (const Value& item : v.Items()) ok &= addName(item);
    } else if (!v.IsNull()) {
        ok = addName(v);
    }
    out = flags;
    return ok;
}

}  // namespace Brakk::Engine::Detail
