/*
 * Turns tagged text into plain text plus a list of runs that say how each stretch looks. The
 * source is first made valid UTF-8, then scanned once from left to right: text between tags is
 * appended under the look of the tags open at that moment, and each recognised tag changes that
 * set for what follows. Anything that fails to read as a tag, or closes a tag that is not open,
 * stays in the result as literal text, so malformed markup never aborts the parse.
 */
#include "engine/text/TextMarkup.h"

#include "engine/base/Names.h"

#include <charconv>
#include <cmath>

namespace Brakk::Engine {

namespace {

// Decodes one UTF-8 sequence at `i`; returns its length, or 0 when it is malformed.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    // Plain char may be signed, and a negative value would pass the ASCII test below.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    std::size_t length = 0;
    std::uint32_t min = 0, cp = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        length = 2, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, cp = c & 0x07;
    } else {
        return 0;
    }
    // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
    // counts as malformed.
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms, surrogates and values past the Unicode range. For example, C0 80 has
    // the shape of a two-byte sequence but decodes to 0, below its minimum of 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

bool ParseNumber(std::string_view text, float& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed, so "12abc" fails. from_chars also accepts "inf" and "nan",
    // which the last test keeps out of the sizes.
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

std::string_view Unquote(std::string_view value) {
    // The length test keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

enum class Kind { Color, Size, Mspace, Bold, Italic };

struct Tag {
    Kind kind;
    bool closing = false;
    Color color;
    float number = 0;
    bool percent = false;
};

// Reads a tag body (between '<' and '>'); nothing when it is not one of ours.
std::optional<Tag> ReadTag(std::string_view body) {
    Tag tag{Kind::Bold};
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    std::string_view name = body, value;
    bool hasValue = false;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = Unquote(body.substr(eq + 1));
        hasValue = true;
    }
    if (NameEquals(name, "b")) {
        tag.kind = Kind::Bold;
    } else if (NameEquals(name, "i")) {
        tag.kind = Kind::Italic;
    } else if (NameEquals(name, "color")) {
        tag.kind = Kind::Color;
    } else if (NameEquals(name, "size")) {
        tag.kind = Kind::Size;
    } else if (NameEquals(name, "mspace")) {
        tag.kind = Kind::Mspace;
    } else {
        return std::nullopt;
    }
    bool needsValue = tag.kind == Kind::Color || tag.kind == Kind::Size || tag.kind == Kind::Mspace;
    // Closing tags, bold and italic take no value: "</color=red>" and "<b=1>" are refused and end
    // up as text.
    if (tag.closing || !needsValue) {
        if (hasValue) return std::nullopt;
        return tag;
    }
    if (!hasValue) return std::nullopt;
    switch (tag.kind) {
        case Kind::Color:
            if (!Color::Parse(value, tag.color)) return std::nullopt;
            break;
        case Kind::Size:
            if (value.ends_with('%')) {
                tag.percent = true;
                value.remove_suffix(1);
            } else if (value.ends_with("px")) {
                value.remove_suffix(2);
            }
            if (!ParseNumber(value, tag.number) || tag.number <= 0) return std::nullopt;
            break;
        case Kind::Mspace:
            if (value.ends_with("px")) value.remove_suffix(2);
            // Zero is allowed here, unlike for a size. It gives a run the same value as no mspace
            // tag, so a nested one can suspend the outer width.
            if (!ParseNumber(value, tag.number) || tag.number < 0) return std::nullopt;
            break;
        default:
            break;
    }
    return tag;
}

// The open tags while reading: one stack a kind, so that closing tags need not nest strictly.
struct OpenTags {
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<float> mspaces;
    int bold = 0;
    int italic = 0;
};

}  // namespace

std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\0') {
            ++i;
            continue;
        }
        std::size_t length = Utf8Length(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            // Only one byte is skipped, so a valid character after a broken sequence survives: E2
            // 82 41 becomes two replacement characters and "A".
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

StyledText ParseTextMarkup(std::string_view source, float baseSize, bool richText, float tagScale) {
    // The views used below point into this string, so it must live unchanged until the scan ends.
    std::string clean = SanitizeUtf8(source);
    StyledText result;
    result.text.reserve(clean.size());
    OpenTags open;

    auto current = [&] {
        TextRun run;
        if (!open.colors.empty()) run.color = open.colors.back();
        run.size = open.sizes.empty() ? baseSize : open.sizes.back();
        run.monospace = open.mspaces.empty() ? 0 : open.mspaces.back();
        run.bold = open.bold > 0;
        run.italic = open.italic > 0;
        return run;
    };
    auto sameLook = [](const TextRun& a, const TextRun& b) {
        return a.color == b.color && a.size == b.size && a.monospace == b.monospace && a.bold == b.bold &&
               a.italic == b.italic;
    };
    auto append = [&](std::string_view text) {
        if (text.empty()) return;
        TextRun run = current();
        // Run offsets are bytes in the resulting text, with tags removed, not positions in the
        // source.
        run.start = result.text.size();
        result.text.append(text);
        run.end = result.text.size();
        // Joins stretches that tags split without changing the look: "a<b></b>c" yields a single
        // run from 0 to 2.
        if (!result.runs.empty() && result.runs.back().end == run.start &&
            sameLook(result.runs.back(), run)) {
            result.runs.back().end = run.end;
        } else {
            result.runs.push_back(run);
        }
    };
    // Applies a tag to the open set; false when it closes nothing (and so is text).
    auto apply = [&](const Tag& tag) {
        auto pop = [&](auto& stack) {
            if (stack.empty()) return false;
            stack.pop_back();
            return true;
        };
        auto decrement = [](int& count) {
            if (count == 0) return false;
            --count;
            return true;
        };
        switch (tag.kind) {
            case Kind::Color:
                if (tag.closing) return pop(open.colors);
                open.colors.push_back(tag.color);
                return true;
            case Kind::Size:
                if (tag.closing) return pop(open.sizes);
                // A percentage applies to the size in force, so with a base of 32 two nested "50%"
                // tags give 16 and then 8. It skips tagScale, which only converts absolute
                // numbers.
                open.sizes.push_back(tag.percent ? current().size * tag.number / 100 : tag.number * tagScale);
                return true;
            case Kind::Mspace:
                if (tag.closing) return pop(open.mspaces);
                open.mspaces.push_back(tag.number * tagScale);
                return true;
            case Kind::Bold:
                if (tag.closing) return decrement(open.bold);
                ++open.bold;
                return true;
            case Kind::Italic:
                if (tag.closing) return decrement(open.italic);
                ++open.italic;
                return true;
        }
        return false;
    };

    std::string_view rest = clean;
    while (!rest.empty()) {
        std::size_t lt = richText ? rest.find('<') : std::string_view::npos;
        if (lt == std::string_view::npos) {
            append(rest);
            break;
        }
        append(rest.substr(0, lt));
        rest.remove_prefix(lt);
        std::size_t gt = rest.find('>');
        std::size_t nextLt = rest.find('<', 1);
        // In "a < b <i>c</i>" another '<' comes before the first '>', so only the first '<'
        // becomes text and "<i>" is still found as a tag.
        if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
            // Not a tag: the '<' is text.
            append(rest.substr(0, 1));
            rest.remove_prefix(1);
            continue;
        }
        auto tag = ReadTag(rest.substr(1, gt - 1));
        // Short-circuiting matters: apply changes the open tags only when the body was read
        // successfully. A refused tag is appended whole, brackets included, under the current
        // look.
        if (!tag || !apply(*tag)) append(rest.substr(0, gt + 1));
        rest.remove_prefix(gt + 1);
    }
    return result;
}

}  // namespace Brakk::Engine
