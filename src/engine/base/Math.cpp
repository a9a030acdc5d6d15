/*
 * Turns hex colour text into channels, touching the output only once the whole text has proved
 * valid.
 */
#include "engine/base/Math.h"

#include <charconv>

namespace Brakk::Engine {

bool Color::Parse(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        const char* first = text.data() + 1 + i * 2;
        auto [ptr, ec] = std::from_chars(first, first + 2, channels[i], 16);
        // Parsing stops at the first non-hex character, so "#1g0000" ends one short and fails.
        if (ec != std::errc() || ptr != first + 2) return false;
    }
    out = FromRgba8(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace Brakk::Engine
