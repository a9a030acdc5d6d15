#pragma once
// Arabic text shaping: turns logical Arabic-script text into its display forms (joined presentation
// forms and ligatures) and into the order in which it is drawn on one line, left to right. Inline tags
// (<b>, <color=...> ...) stay whole: they never take part in joining, and in the drawing order they still
// open before and close after the text they enclose.

#include <string>
#include <string_view>

namespace Brakk::Engine {

struct ArabicShapingOptions {
    // Keep the vowel marks (tashkeel); off drops them.
    bool showTashkeel = true;
    // Write the digits 0-9 as Arabic-Indic digits.
    bool hinduDigits = true;
};

// Presentation forms in logical order.
std::string ApplyArabicShaping(std::string_view text, const ArabicShapingOptions& options = {});

// The text as drawn on one line, left to right, by the bidirectional algorithm: a text with right-to-left
// letters is laid out right to left (Latin words and numbers in it keep their own order, brackets are
// mirrored), any other text stays as it is. Line breaks are kept in place as characters of that line.
std::string ToVisualOrder(std::string_view text);

// Whether the text holds a strong right-to-left character (Arabic or Hebrew letters).
bool HasRightToLeftText(std::string_view text);

}  // namespace Brakk::Engine
