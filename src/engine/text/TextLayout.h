#pragma once
// Lays out UTF-8 text with its inline tags (TextMarkup.h) and draws it into a bitmap: fonts with
// fall-back for missing characters, wrapping, alignment, line spacing, colour and an outline.
//
// Right-to-left text arrives already shaped and in visual order: as it would be drawn on one line, left
// to right. With TextStyle::rightToLeft the layout turns it back into reading order, undoes the mirroring
// of brackets, and sets every character under a right-to-left override: the bidirectional algorithm
// never reorders it a second time, one line looks exactly as it came, and a wrapped text starts at the
// right of its first line.

#include "engine/base/Math.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

enum class TextAlign { Left, Center, Right, Justified };
enum class TextVerticalAlign { Top, Middle, Bottom };

// How a text element looks. Sizes are in pixels of the bitmap.
struct TextStyle {
    // A font family, or several separated by commas; fonts for other scripts are appended.
    std::string font = "Comic Neue";
    float size = 32;
    // Lines wrap at this width; 0 or less: they break only at line breaks.
    float wrapWidth = 0;
    // With a height, the box is that tall and the text sits in it by `verticalAlign`.
    float boxHeight = 0;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    // Distance between baselines as a factor of the font's own.
    float lineSpacing = 1;
    Color color{1, 1, 1, 1};
    float outlineWidth = 0;
    Color outlineColor = Color::FromRgba8(0x2b, 0x21, 0x35);
    bool rightToLeft = false;
    // Off: tags are shown as text.
    bool richText = true;
    // Pixels per unit of the sizes that tags give (the element's scale on screen).
    float tagScale = 1;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// The style with every size made finite and in range (sizes at least 1 pixel, widths and heights not
// negative), so that no authored value can upset the layout.
TextStyle SanitizedStyle(TextStyle style);

struct TextMetrics {
    // The preferred size: the wrapping width (or widest line) by the height of all lines.
    Vec2 size{0, 0};
    int lineCount = 0;
    // From the top of the text to the first line's baseline.
    float baseline = 0;
};

// A drawn text: the engine's picture (straight alpha, rows from the top) and where its box lies in it.
struct TextBitmap {
    Image image;
    // The layout box within the picture, in pixels from its top-left corner. Glyphs and the outline
    // may reach past the box, so the picture can be larger.
    int boxX = 0;
    int boxY = 0;
    int boxWidth = 0;
    int boxHeight = 0;

    int Width() const { return image.width; }
    int Height() const { return image.height; }
    bool Empty() const { return image.width == 0 || image.height == 0; }
    Color At(int x, int y) const;
    std::size_t ByteSize() const { return image.pixels.size() * sizeof(std::uint32_t); }
};

// Owns its own font map, so that instances never share state. Main thread only.
class TextLayouter {
  public:
    TextLayouter();
    ~TextLayouter();
    TextLayouter(const TextLayouter&) = delete;
    TextLayouter& operator=(const TextLayouter&) = delete;
    // Made on one thread and used on another, it is handed over whole: never used by two at once.
    TextLayouter(TextLayouter&&) noexcept;
    TextLayouter& operator=(TextLayouter&&) noexcept;

    TextMetrics Measure(std::string_view text, const TextStyle& style);
    TextBitmap Render(std::string_view text, const TextStyle& style);

    // The longest side of a bitmap; larger texts are cut off (with a warning).
    static constexpr int MaxBitmapSide = 8192;

  private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace Brakk::Engine
