#pragma once
// Name comparison of the game: every name of an actor, entity, action, state, trigger, item, room, level,
// animation and audio set is matched with EqualsIgnoreCase.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Brakk::Core {

class StringExtensions {
  public:
    // Ordinal equality that ignores case: code point by code point after the culture-independent simple
    // upper-case mapping; no normalisation, no trimming.
    static bool EqualsIgnoreCase(std::string_view s1, std::string_view s2);
    // For texts that may be missing (none): two missing texts are equal, a missing and a present one are not.
    static bool EqualsIgnoreCase(const std::string* s1, const std::string* s2);

    // The simple upper-case form of a text, as the comparison sees it.
    static std::string ToUpperInvariant(std::string_view text);
    static std::string ToLowerInvariant(std::string_view text);
};

// Hash and equality for maps whose text keys match with EqualsIgnoreCase.
struct OrdinalIgnoreCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const;
};
struct OrdinalIgnoreCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return StringExtensions::EqualsIgnoreCase(a, b);
    }
};

}  // namespace Brakk::Core
