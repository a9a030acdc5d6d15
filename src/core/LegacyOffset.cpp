/*
 * Reads offsets from text by cutting it at separators and requiring two whole numbers; the
 * constructors build on TryParse and turn its failure into an exception.
 */
#include "core/LegacyOffset.h"

#include "core/Exception.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace Brakk::Legacy {

namespace {
bool ParseInt(std::string_view text, std::int32_t& out) {
    // from_chars does not accept a leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole piece must be used up: "12a" fails, as does a number beyond 32 bits.
    return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

bool LegacyOffset::TryParse(std::string_view valueString, LegacyOffset& xmlPoint) {
    xmlPoint.X = -1;
    xmlPoint.Y = -1;
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= valueString.size(); ++i) {
        // The extra pass at the end of the text closes the last piece. Neighbouring separators
        // yield empty pieces, so "3 / 4" splits into four and is refused.
        if (i == valueString.size() || valueString[i] == '/' || valueString[i] == ' ') {
            pieces.push_back(valueString.substr(start, i - start));
            start = i + 1;
        }
    }
    if (pieces.size() != 2) return false;
    // "3/x" returns false with X already 3 and Y still -1.
    return ParseInt(pieces[0], xmlPoint.X) && ParseInt(pieces[1], xmlPoint.Y);
}

LegacyOffset::LegacyOffset(std::string_view valueString) {
    if (valueString.empty() || !TryParse(valueString, *this)) {
        throw Core::ArgumentException("LegacyOffset: cannot parse '" + std::string(valueString) + "'.",
                                      "valueString");
    }
}

LegacyOffset::LegacyOffset(std::string_view valueString, float scaleFactor) : LegacyOffset(valueString) {
    // In the default rounding mode, "5/-3" scaled by 0.5 becomes 2/-2.
    X = static_cast<std::int32_t>(std::nearbyint(static_cast<float>(X) * scaleFactor));
    Y = static_cast<std::int32_t>(std::nearbyint(static_cast<float>(Y) * scaleFactor));
}

}  // namespace Brakk::Legacy
