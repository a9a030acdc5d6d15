#pragma once
// Coloured lines on the console (standard output, through terminal colour codes).

#include <string>
#include <string_view>

namespace Brakk::Platform::Utilities {

enum class ConsoleColor {
    Black,
    DarkBlue,
    DarkGreen,
    DarkCyan,
    DarkRed,
    DarkMagenta,
    DarkYellow,
    Gray,
    DarkGray,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Yellow,
    White
};

class ConsoleUtilities {
  public:
    // Sets the colour, writes the message formatted with `arg` ({0}) as one line, restores the colour.
    static void WriteLineColored(ConsoleColor color, std::string_view errorMessage, const std::string& arg);
    // The colour text is written in now (Gray until changed).
    static ConsoleColor ForegroundColor();
    static void SetForegroundColor(ConsoleColor color);
};

}  // namespace Brakk::Platform::Utilities
