#pragma once
// The inline tags of displayed text. Every other character, '<' included, is text: tags are never
// handed to the layout library as markup, so no text can change how another is laid out.
//
//   <color=#rrggbb> or <color=#rrggbbaa> ... </color>   colour of the enclosed text
//   <size=N> (pixels) or <size=N%> ... </size>          font size; a percentage is of the size around it
//   <mspace=N> ... </mspace>                            every character N pixels wide (timers, counters)
//   <b> ... </b>, <i> ... </i>                          bold, italic
//
// Tag names ignore case and values may be quoted. Tags nest; a closing tag ends the innermost open tag
// of its kind, and open tags end with the text. A tag that is unknown, malformed or closes nothing is
// shown as it was written.

#include "engine/base/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

// A stretch of text with one look. Byte offsets into StyledText::text.
struct TextRun {
    std::size_t start = 0;
    std::size_t end = 0;
    std::optional<Color> color;  // none: the element's colour
    float size = 0;              // pixels
    float monospace = 0;         // advance of each character in pixels, 0 for the font's own
    bool bold = false;
    bool italic = false;
};

struct StyledText {
    std::string text;           // valid UTF-8 without the tags
    std::vector<TextRun> runs;  // cover `text` in order, without gaps
};

// Splits tags from text. `baseSize` is the element's font size in pixels. Invalid UTF-8 is replaced
// by U+FFFD and NUL characters are dropped. With `richText` off, the text is taken as it stands. The
// absolute sizes of tags (size, mspace) are in the element's own units: `tagScale` makes them pixels.
StyledText ParseTextMarkup(std::string_view source, float baseSize, bool richText = true, float tagScale = 1);

// Makes sure a text has no valid UTF-8 errors and no NUL characters.
std::string SanitizeUtf8(std::string_view text);

}  // namespace Brakk::Engine
