/*
 * Writes coloured lines to standard output by sending terminal escape codes. gColor remembers the
 * last colour set here, as the terminal is not asked for it. WriteLineColored relies on it to put
 * the earlier colour back, also when formatting fails.
 */
#include "core/utilities/ConsoleUtilities.h"

#include "core/TextForm.h"

#include <cstdio>

namespace Brakk::Platform::Utilities {

namespace {
ConsoleColor gColor = ConsoleColor::Gray;

const char* Code(ConsoleColor color) {
    // Indexed by the enum's value, so the order must follow ConsoleColor: DarkRed is 4 and gives
    // 31, Red is 12 and gives 91.
    static const char* codes[] = {"30", "34", "32", "36", "31", "35", "33", "37",
                                  "90", "94", "92", "96", "91", "95", "93", "97"};
    return codes[static_cast<int>(color)];
}
}  // namespace

ConsoleColor ConsoleUtilities::ForegroundColor() {
    return gColor;
}

void ConsoleUtilities::SetForegroundColor(ConsoleColor color) {
    gColor = color;
    std::printf("\033[%sm", Code(color));
}

void ConsoleUtilities::WriteLineColored(ConsoleColor color, std::string_view errorMessage,
                                        const std::string& arg) {
    ConsoleColor remembered = ForegroundColor();
    SetForegroundColor(color);
    std::string line;
    try {
        line = Core::FormatComposite(errorMessage, &arg, 1);
    } catch (...) {
        SetForegroundColor(remembered);
        throw;
    }
    std::printf("%s\n", line.c_str());
    SetForegroundColor(remembered);
    // The restoring code follows the line break, so without a flush it could stay in the buffer.
    std::fflush(stdout);
}

}  // namespace Brakk::Platform::Utilities
