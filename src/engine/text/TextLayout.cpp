#include "engine/text/TextLayout.h"

#include "engine/base/Log.h"
#include "engine/text/TextMarkup.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace Brakk::Engine {

namespace {

// Scripts the play fonts lack are drawn with these.
constexpr std::string_view FallbackFonts = "Noto Sans,Noto Sans Arabic";
// The Arabic fallback font's lines are nearly twice as tall as the play font's, for marks stacked over
// and under its letters that ordinary text never reaches: at its own line height two lines of Arabic
// need the room of four, and a wrapped title or briefing runs out of its box. Arabic letters get this
// share of it, which sets them about as far apart as the play font's lines and still keeps the marks
// of one line clear of the next.
constexpr double ArabicLineHeight = 0.65;
// U+202E RIGHT-TO-LEFT OVERRIDE: every following character of its paragraph is set right to left.
constexpr std::string_view RightToLeftOverride = "\xE2\x80\xAE";
// U+2060 WORD JOINER: no width, no line break.
constexpr std::string_view WordJoiner = "\xE2\x81\xA0";

template <class T>
struct GObjectDeleter {
    void operator()(T* object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

int ToPango(float pixels) {
    return static_cast<int>(std::lround(pixels * PANGO_SCALE));
}
float FromPango(int units) {
    return static_cast<float>(units) / PANGO_SCALE;
}
guint16 Channel16(float value) {
    return static_cast<guint16>(std::lround(std::clamp(value, 0.0f, 1.0f) * 65535));
}

// Inserts `mark` at each of the sorted byte offsets. A mark joins the run that starts at its offset, or
// at the end of the text the last run.
StyledText InsertMarks(const StyledText& in, const std::vector<std::size_t>& offsets, std::string_view mark) {
    if (offsets.empty()) return in;
    StyledText out;
    out.text.reserve(in.text.size() + offsets.size() * mark.size());
    std::size_t from = 0;
    for (std::size_t offset : offsets) {
        out.text.append(in.text, from, offset - from);
        out.text += mark;
        from = offset;
    }
    out.text.append(in.text, from);
    auto shift = [&](std::size_t offset, bool atEnd) {
        auto before = atEnd ? std::upper_bound(offsets.begin(), offsets.end(), offset)
                            : std::lower_bound(offsets.begin(), offsets.end(), offset);
        return offset + static_cast<std::size_t>(before - offsets.begin()) * mark.size();
    };
    for (std::size_t i = 0; i < in.runs.size(); ++i) {
        TextRun run = in.runs[i];
        bool last = i + 1 == in.runs.size();
        run.start = i == 0 ? 0 : shift(run.start, false);
        run.end = shift(run.end, last);
        out.runs.push_back(run);
    }
    return out;
}

// Turns reversed right-to-left text back into reading order: characters last to first, each mirrored
// as the reversal mirrored it, every paragraph opened with a right-to-left override.
StyledText ForceRightToLeft(const StyledText& in) {
    const std::string& text = in.text;
    if (text.empty()) return in;
    struct Point {
        std::size_t start;
        std::string mirrored;
        std::size_t newStart = 0, newEnd = 0;
    };
    std::vector<Point> points;
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        gunichar mirror = 0;
        if (g_unichar_get_mirror_char(c, &mirror)) c = mirror;
        char buffer[6];
        int length = g_unichar_to_utf8(c, buffer);
        points.push_back({static_cast<std::size_t>(p - text.c_str()), std::string(buffer, length)});
    }

    StyledText out;
    std::vector<std::size_t> paragraphStarts{0};
    // A vowel mark follows its letter in the drawing order as in reading order: a letter and its marks
    // move as one, or each mark would sit on the letter before its own and a word's first one on none.
    auto isMark = [&](std::size_t k) {
        return g_unichar_ismark(g_utf8_get_char(text.c_str() + points[k].start));
    };
    for (std::size_t end = points.size(); end > 0;) {
        std::size_t begin = end - 1;
        while (begin > 0 && isMark(begin)) --begin;
        for (std::size_t k = begin; k < end; ++k) {
            Point& point = points[k];
            point.newStart = out.text.size();
            out.text += point.mirrored;
            point.newEnd = out.text.size();
            if (point.mirrored == "\n" && k > 0) paragraphStarts.push_back(out.text.size());
        }
        end = begin;
    }
    // Index of the point that starts at a byte offset of the original text.
    auto pointAt = [&](std::size_t offset) {
        auto it = std::lower_bound(points.begin(), points.end(), offset,
                                   [](const Point& p, std::size_t o) { return p.start < o; });
        return static_cast<std::size_t>(it - points.begin());
    };
    for (const TextRun& run : in.runs) {
        if (run.start >= run.end) continue;
        TextRun moved = run;
        moved.start = out.text.size();
        moved.end = 0;
        for (std::size_t k = pointAt(run.start); k < pointAt(run.end); ++k) {
            moved.start = std::min(moved.start, points[k].newStart);
            moved.end = std::max(moved.end, points[k].newEnd);
        }
        out.runs.push_back(moved);
    }
    std::sort(out.runs.begin(), out.runs.end(), [](auto& a, auto& b) { return a.start < b.start; });
    return InsertMarks(out, paragraphStarts, RightToLeftOverride);
}

// Monospaced runs are fenced by zero-width joiners, so that no run of them is ever the first or last
// of a line: the layout trims half the letter spacing there, which would shift the characters.
StyledText FenceMonospace(const StyledText& in) {
    std::vector<std::size_t> offsets;
    for (const TextRun& run : in.runs) {
        if (run.monospace <= 0) continue;
        if (offsets.empty() || offsets.back() != run.start) offsets.push_back(run.start);
        offsets.push_back(run.end);
    }
    return InsertMarks(in, offsets, WordJoiner);
}

void Insert(PangoAttrList* list, PangoAttribute* attribute, const TextRun& run) {
    attribute->start_index = static_cast<guint>(run.start);
    attribute->end_index = static_cast<guint>(run.end);
    pango_attr_list_insert(list, attribute);
}

// The byte ranges of the text's Arabic words: its Arabic-script letters with the spaces, marks,
// digits and punctuation between and around them, which the layout sets in the same font. Letters of
// any other script end a range.
std::vector<TextRun> ArabicRuns(const std::string& text) {
    std::vector<TextRun> runs;
    TextRun run;
    bool open = false, arabic = false;
    auto close = [&](std::size_t at) {
        run.end = at;
        if (open && arabic) runs.push_back(run);
        open = arabic = false;
    };
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
        auto at = static_cast<std::size_t>(p - text.c_str());
        GUnicodeScript script = g_unichar_get_script(g_utf8_get_char(p));
        if (script != G_UNICODE_SCRIPT_ARABIC && script != G_UNICODE_SCRIPT_COMMON &&
            script != G_UNICODE_SCRIPT_INHERITED) {
            close(at);
            continue;
        }
        if (!open) {
            run.start = at;
            open = true;
        }
        arabic = arabic || script == G_UNICODE_SCRIPT_ARABIC;
    }
    close(text.size());
    return runs;
}

}  // namespace

TextStyle SanitizedStyle(TextStyle style) {
    auto finite = [](float value, float fallback) { return std::isfinite(value) ? value : fallback; };
    auto color = [&](Color c) {
        return Color{std::clamp(finite(c.r, 1), 0.0f, 1.0f), std::clamp(finite(c.g, 1), 0.0f, 1.0f),
                     std::clamp(finite(c.b, 1), 0.0f, 1.0f), std::clamp(finite(c.a, 1), 0.0f, 1.0f)};
    };
    style.size = std::clamp(finite(style.size, 32), 1.0f, 1024.0f);
    style.wrapWidth =
        std::clamp(finite(style.wrapWidth, 0), 0.0f, static_cast<float>(TextLayouter::MaxBitmapSide));
    style.boxHeight =
        std::clamp(finite(style.boxHeight, 0), 0.0f, static_cast<float>(TextLayouter::MaxBitmapSide));
    style.lineSpacing = std::clamp(finite(style.lineSpacing, 1), 0.0f, 10.0f);
    style.outlineWidth = std::clamp(finite(style.outlineWidth, 0), 0.0f, 64.0f);
    style.color = color(style.color);
    style.outlineColor = color(style.outlineColor);
    return style;
}

struct TextLayouter::Impl {
    GObjectPtr<PangoFontMap> fontMap{pango_cairo_font_map_new()};
    GObjectPtr<PangoContext> context{pango_font_map_create_context(fontMap.get())};
    // Natural advances of single characters, for monospaced runs: by font and character.
    std::map<std::pair<std::string, std::string>, int> advances;

    Impl() {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        // Unhinted metrics: a text measures the same at every position and scale.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context.get(), options);
        cairo_font_options_destroy(options);
        pango_context_set_base_dir(context.get(), PANGO_DIRECTION_LTR);
    }

    static std::string Families(const TextStyle& style) {
        std::string families = style.font.empty() ? std::string("Comic Neue") : style.font;
        families += ",";
        families += FallbackFonts;
        return families;
    }

    PangoFontDescription* Describe(const TextStyle& style, float size, bool bold, bool italic) const {
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, Families(style).c_str());
        pango_font_description_set_absolute_size(font, std::max(size, 1.0f) * PANGO_SCALE);
        if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
        if (italic) pango_font_description_set_style(font, PANGO_STYLE_ITALIC);
        return font;
    }

    int Advance(const TextStyle& style, const TextRun& run, std::string_view character) {
        PangoFontDescription* font = Describe(style, run.size, run.bold, run.italic);
        char* name = pango_font_description_to_string(font);
        auto key = std::make_pair(std::string(name), std::string(character));
        g_free(name);
        auto it = advances.find(key);
        if (it != advances.end()) {
            pango_font_description_free(font);
            return it->second;
        }
        GObjectPtr<PangoLayout> layout{pango_layout_new(context.get())};
        pango_layout_set_font_description(layout.get(), font);
        pango_font_description_free(font);
        pango_layout_set_text(layout.get(), character.data(), static_cast<int>(character.size()));
        int width = 0;
        pango_layout_get_size(layout.get(), &width, nullptr);
        advances.emplace(std::move(key), width);
        return width;
    }

    GObjectPtr<PangoLayout> Build(std::string_view source, const TextStyle& style) {
        float size = style.size;
        StyledText text = ParseTextMarkup(source, size, style.richText, style.tagScale);
        if (style.rightToLeft) text = ForceRightToLeft(text);
        text = FenceMonospace(text);

        GObjectPtr<PangoLayout> layout{pango_layout_new(context.get())};
        PangoFontDescription* font = Describe(style, size, false, false);
        pango_layout_set_font_description(layout.get(), font);
        pango_font_description_free(font);
        // Alignment is taken as given; the caller decides it for right-to-left text.
        pango_layout_set_auto_dir(layout.get(), FALSE);
        if (style.wrapWidth > 0) {
            pango_layout_set_width(layout.get(), ToPango(style.wrapWidth));
            pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        }
        switch (style.align) {
            case TextAlign::Left:
                pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT);
                break;
            case TextAlign::Center:
                pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
                break;
            case TextAlign::Right:
                pango_layout_set_alignment(layout.get(), PANGO_ALIGN_RIGHT);
                break;
            case TextAlign::Justified:
                // The last line of a paragraph keeps to the side the text starts from.
                pango_layout_set_alignment(layout.get(),
                                           style.rightToLeft ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
                pango_layout_set_justify(layout.get(), TRUE);
                break;
        }
        // The layout's own line spacing would space lines by the fonts' full heights and undo the
        // Arabic letters' shorter lines; text with them is spaced by the same factor line by line.
        const std::vector<TextRun> arabic = ArabicRuns(text.text);
        const bool spaced = style.lineSpacing > 0 && style.lineSpacing != 1;
        if (spaced && arabic.empty()) pango_layout_set_line_spacing(layout.get(), style.lineSpacing);
        pango_layout_set_text(layout.get(), text.text.data(), static_cast<int>(text.text.size()));

        PangoAttrList* attributes = pango_attr_list_new();
        for (TextRun& run : text.runs) {
            // Tags may ask for anything: keep to what a screen can show.
            run.size = std::clamp(run.size, 1.0f, 1024.0f);
            run.monospace = std::clamp(run.monospace, 0.0f, 1024.0f);
            Insert(attributes, pango_attr_size_new_absolute(ToPango(run.size)), run);
            if (run.bold) Insert(attributes, pango_attr_weight_new(PANGO_WEIGHT_BOLD), run);
            if (run.italic) Insert(attributes, pango_attr_style_new(PANGO_STYLE_ITALIC), run);
            // A tag's colour replaces the element's; the element's alpha fades both.
            Color color = run.color.value_or(style.color);
            float alpha = run.color ? run.color->a * style.color.a : style.color.a;
            Insert(attributes,
                   pango_attr_foreground_new(Channel16(color.r), Channel16(color.g), Channel16(color.b)),
                   run);
            Insert(attributes, pango_attr_foreground_alpha_new(std::max<guint16>(Channel16(alpha), 1)), run);
            if (run.monospace > 0) {
                // Each character gets the spacing that pads or squeezes its advance to the fixed width.
                const char* begin = text.text.c_str() + run.start;
                const char* end = text.text.c_str() + run.end;
                for (const char* p = begin; p < end; p = g_utf8_next_char(p)) {
                    std::string_view character(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
                    if (character == WordJoiner || character == RightToLeftOverride) continue;
                    int spacing = ToPango(run.monospace) - Advance(style, run, character);
                    TextRun one = run;
                    one.start = static_cast<std::size_t>(p - text.text.c_str());
                    one.end = one.start + character.size();
                    Insert(attributes, pango_attr_letter_spacing_new(spacing), one);
                }
            }
        }
        if (!arabic.empty()) {
            const double spacing = spaced ? style.lineSpacing : 1.0;
            TextRun all;
            all.end = text.text.size();
            if (spaced) Insert(attributes, pango_attr_line_height_new(spacing), all);
            for (const TextRun& run : arabic)
                Insert(attributes, pango_attr_line_height_new(spacing * ArabicLineHeight), run);
        }
        pango_layout_set_attributes(layout.get(), attributes);
        pango_attr_list_unref(attributes);
        return layout;
    }
};

Color TextBitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {0, 0, 0, 0};
    std::uint32_t p = image.At(x, y);
    return Color::FromRgba8((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24);
}

TextLayouter::TextLayouter() : mImpl(std::make_unique<Impl>()) {}
TextLayouter::~TextLayouter() = default;
TextLayouter::TextLayouter(TextLayouter&&) noexcept = default;
TextLayouter& TextLayouter::operator=(TextLayouter&&) noexcept = default;

TextMetrics TextLayouter::Measure(std::string_view text, const TextStyle& givenStyle) {
    TextStyle style = SanitizedStyle(givenStyle);
    auto layout = mImpl->Build(text, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    TextMetrics metrics;
    float width = style.wrapWidth > 0 ? style.wrapWidth : FromPango(logical.x + logical.width);
    metrics.size = {width, FromPango(logical.height)};
    metrics.lineCount = pango_layout_get_line_count(layout.get());
    metrics.baseline = FromPango(pango_layout_get_baseline(layout.get()));
    return metrics;
}

TextBitmap TextLayouter::Render(std::string_view text, const TextStyle& givenStyle) {
    TextStyle style = SanitizedStyle(givenStyle);
    auto layout = mImpl->Build(text, style);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout.get(), &ink, &logical);

    // The box, in pixels, and where the text block sits in it.
    float boxWidth = style.wrapWidth > 0 ? style.wrapWidth : FromPango(logical.x + logical.width);
    float textHeight = FromPango(logical.height);
    float boxHeight = style.boxHeight > 0 ? style.boxHeight : textHeight;
    float offsetY = 0;
    if (style.verticalAlign == TextVerticalAlign::Middle) offsetY = (boxHeight - textHeight) / 2;
    if (style.verticalAlign == TextVerticalAlign::Bottom) offsetY = boxHeight - textHeight;
    offsetY = std::round(offsetY);

    TextBitmap bitmap;
    bitmap.boxWidth = static_cast<int>(std::ceil(boxWidth));
    bitmap.boxHeight = static_cast<int>(std::ceil(boxHeight));
    if (text.empty() || ink.width == 0 || ink.height == 0) {
        bitmap.image.width = std::min(bitmap.boxWidth, MaxBitmapSide);
        bitmap.image.height = std::min(bitmap.boxHeight, MaxBitmapSide);
        bitmap.image.pixels.assign(static_cast<std::size_t>(bitmap.image.width) * bitmap.image.height, 0);
        return bitmap;
    }

    // Everything that gets ink: the glyphs grown by the outline, and the box itself.
    float grow = std::max(style.outlineWidth, 0.0f) + 1;
    float left = std::min(0.0f, FromPango(ink.x) - grow);
    float top = std::min(0.0f, FromPango(ink.y) + offsetY - grow);
    float right = std::max(boxWidth, FromPango(ink.x + ink.width) + grow);
    float bottom = std::max(boxHeight, FromPango(ink.y + ink.height) + offsetY + grow);
    bitmap.boxX = static_cast<int>(std::ceil(-left));
    bitmap.boxY = static_cast<int>(std::ceil(-top));
    int width = bitmap.boxX + static_cast<int>(std::ceil(right));
    int height = bitmap.boxY + static_cast<int>(std::ceil(bottom));
    if (width > MaxBitmapSide || height > MaxBitmapSide) {
        Log::Warning("Text: a text of {}x{} pixels is cut to {} pixels a side", width, height, MaxBitmapSide);
        width = std::min(width, MaxBitmapSide);
        height = std::min(height, MaxBitmapSide);
    }
    bitmap.image.width = width;
    bitmap.image.height = height;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, bitmap.boxX, bitmap.boxY + offsetY);
    if (style.outlineWidth > 0) {
        pango_cairo_layout_path(cr, layout.get());
        const Color& o = style.outlineColor;
        cairo_set_source_rgba(cr, o.r, o.g, o.b, o.a * style.color.a);
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout.get());
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied native-endian 0xAARRGGBB words; the engine's pictures are straight.
    bitmap.image.pixels.resize(static_cast<std::size_t>(width) * height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint32_t* out = &bitmap.image.pixels[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = row[x];
            std::uint32_t a = argb >> 24;
            auto unpremultiply = [a](std::uint32_t c) {
                return a == 0 ? 0u : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
            };
            out[x] = (a << 24) | (unpremultiply((argb >> 16) & 0xFF) << 16) |
                     (unpremultiply((argb >> 8) & 0xFF) << 8) | unpremultiply(argb & 0xFF);
        }
    }
    cairo_surface_destroy(surface);
    return bitmap;
}

}  // namespace Brakk::Engine
