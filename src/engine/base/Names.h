#pragma once
// Names of objects, clips, fields and classes compare without regard to case (ordinal, ASCII).

#include <cstddef>
#include <string>
#include <string_view>

namespace Brakk::Engine {

bool NameEquals(std::string_view a, std::string_view b);
// Negative, zero or positive, like strcmp, ignoring ASCII case.
int NameCompare(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view text);

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const;
};
struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return NameEquals(a, b); }
};
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return NameCompare(a, b) < 0; }
};

}  // namespace Brakk::Engine
