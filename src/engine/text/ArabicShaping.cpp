/*
 * Shapes Arabic letters and puts mixed-direction text into drawing order with FriBidi, while
 * inline tags stay out of both. Split takes the tags out of the UTF-8 source and notes before
 * which character each one stood. ApplyArabicShaping and ToVisualOrder then work on the bare
 * characters, and Join writes characters and tags back as UTF-8. Shaping keeps the logical order
 * but may drop characters, so it moves the tag positions along; ordering leaves the characters in
 * their slots and hands Join a permutation instead.
 */
#include "engine/text/ArabicShaping.h"

#include "engine/base/Utf8.h"

#include <fribidi.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Brakk::Engine {

namespace {

// A tag of the text, found between the plain characters: it stands before plain character `at`.
struct Tag {
    // The tag as written, angle brackets included, so that it goes back unchanged.
    std::string text;
    std::string name;  // lower case
    enum Kind { Open, Close, Single } kind = Single;
    // An index into TaggedText::chars; equal to its size for a tag behind the last character.
    std::size_t at = 0;
    // An index into TaggedText::tags, set on both ends of a pair; -1 while unmatched.
    int partner = -1;  // the matching open or close tag
};

struct TaggedText {
    std::vector<FriBidiChar> chars;
    std::vector<Tag> tags;
};

std::vector<FriBidiChar> Decode(std::string_view text) {
    // UTF-8 has at least one byte for each character, so the byte count is room enough; the extra
    // element keeps the buffer from being empty for an empty text.
    std::vector<FriBidiChar> chars(text.size() + 1);
    FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, text.data(),
                                                   static_cast<FriBidiStrIndex>(text.size()), chars.data());
    chars.resize(static_cast<std::size_t>(std::max(n, 0)));
    return chars;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Splits "<name...>", "</name>" tags from the characters; anything else that starts with '<' is text.
TaggedText Split(std::string_view text) {
    TaggedText out;
    std::string plain;
    std::vector<std::pair<std::size_t, Tag>> found;  // byte offset in `plain`, tag
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i);
            std::size_t nameStart = i + 1 + (i + 1 < text.size() && text[i + 1] == '/' ? 1 : 0);
            // A '<' inside the candidate makes the first one plain text: in "x<y <b>" the search
            // from the first '<' runs to the end of "<b>", is refused, and "<b>" is still found
            // later.
            if (close != std::string_view::npos && nameStart < close && IsNameChar(text[nameStart]) &&
                text.substr(i + 1, close - i - 1).find('<') == std::string_view::npos) {
                Tag tag;
                tag.text = std::string(text.substr(i, close - i + 1));
                std::size_t nameEnd = nameStart;
                while (nameEnd < close && IsNameChar(text[nameEnd])) ++nameEnd;
                for (char c : text.substr(nameStart, nameEnd - nameStart)) {
                    // Setting this bit lower-cases an ASCII letter ('B' 0x42 becomes 'b' 0x62);
                    // IsNameChar has let nothing but such letters through.
                    tag.name += static_cast<char>(c | 0x20);
                }
                tag.kind = text[i + 1] == '/' ? Tag::Close : text[close - 1] == '/' ? Tag::Single : Tag::Open;
                found.emplace_back(plain.size(), std::move(tag));
                i = close + 1;
                continue;
            }
        }
        plain += text[i++];
    }
    // Positions of the tags in characters rather than bytes.
    std::size_t next = 0;
    // Runs one step past the last byte so that tags at the very end get a position too.
    // Continuation bytes are not counted: in "é<b>" the tag is at byte 2 but before character 1.
    for (std::size_t byte = 0, count = 0; byte <= plain.size(); ++byte) {
        while (next < found.size() && found[next].first == byte) {
            found[next].second.at = count;
            out.tags.push_back(std::move(found[next].second));
            ++next;
        }
        if (byte < plain.size() && (static_cast<unsigned char>(plain[byte]) & 0xC0) != 0x80) ++count;
    }
    out.chars = Decode(plain);
    // Pair each closing tag with the innermost open tag of its name.
    std::vector<int> open;
    // Pairs may cross: in "<b><i></b></i>" the "</b>" passes over the open "<i>" and takes only
    // "<b>" off the list, so "</i>" still finds its partner.
    for (int t = 0; t < static_cast<int>(out.tags.size()); ++t) {
        Tag& tag = out.tags[static_cast<std::size_t>(t)];
        if (tag.kind == Tag::Open) open.push_back(t);
        if (tag.kind != Tag::Close) continue;
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (out.tags[static_cast<std::size_t>(*it)].name == tag.name) {
                tag.partner = *it;
                out.tags[static_cast<std::size_t>(*it)].partner = t;
                // A reverse iterator's base() is the element after the one it refers to, hence the
                // step on before erasing.
                open.erase(std::next(it).base());
                break;
            }
        }
    }
    return out;
}

// Writes the characters in the order `order` (visual position -> logical index), with every tag pair
// opened before and closed after the characters it covers.
std::string Join(const TaggedText& text, const std::vector<std::size_t>& order) {
    // A pair whose characters are drawn apart is written more than once: "a<b>bc</b>" in the order
    // 1, 0, 2 becomes "<b>b</b>a<b>c</b>".
    const std::size_t n = text.chars.size();
    std::string out;
    std::vector<int> stack;  // open pairs, by tag index
    auto covers = [&](int t, std::size_t logical) {
        const Tag& tag = text.tags[static_cast<std::size_t>(t)];
        // The range is half open, and an open tag without a partner covers the rest of the text.
        std::size_t end = tag.partner >= 0 ? text.tags[static_cast<std::size_t>(tag.partner)].at : n;
        return tag.at <= logical && logical < end;
    };
    // For an open tag without a partner the closing tag is made up from its lower-case name.
    auto closeText = [&](int t) {
        const Tag& tag = text.tags[static_cast<std::size_t>(t)];
        return tag.partner >= 0 ? text.tags[static_cast<std::size_t>(tag.partner)].text
                                : "</" + tag.name + ">";
    };
    auto emitLoose = [&](std::size_t logical) {
        // Tags that cover no character stand where they were written: before that character.
        for (std::size_t t = 0; t < text.tags.size(); ++t) {
            const Tag& tag = text.tags[t];
            if (tag.at != logical) continue;
            // A pair with nothing between its ends covers no character, so the loop below never
            // opens it; it is written here in one piece.
            bool empty = tag.kind == Tag::Open && !covers(static_cast<int>(t), logical);
            if (tag.kind == Tag::Single || (tag.kind == Tag::Close && tag.partner < 0)) out += tag.text;
            if (empty) out += tag.text + closeText(static_cast<int>(t));
        }
    };
    for (std::size_t v = 0; v < n; ++v) {
        std::size_t logical = order[v];
        // Collected in source order, so an outer tag comes before the ones inside it.
        std::vector<int> wanted;
        for (std::size_t t = 0; t < text.tags.size(); ++t) {
            if (text.tags[t].kind == Tag::Open && covers(static_cast<int>(t), logical)) {
                wanted.push_back(static_cast<int>(t));
            }
        }
        // Only the common beginning stays open; everything above the first difference is closed.
        // Crossing pairs thus come out nested: "<b>x<i>y</b>z</i>" becomes
        // "<b>x<i>y</i></b><i>z</i>".
        std::size_t keep = 0;
        while (keep < stack.size() && keep < wanted.size() && stack[keep] == wanted[keep]) ++keep;
        while (stack.size() > keep) {
            out += closeText(stack.back());
            stack.pop_back();
        }
        emitLoose(logical);
        for (std::size_t k = keep; k < wanted.size(); ++k) {
            out += text.tags[static_cast<std::size_t>(wanted[k])].text;
            stack.push_back(wanted[k]);
        }
        Utf8::Append(out, static_cast<char32_t>(text.chars[logical]));
    }
    while (!stack.empty()) {
        out += closeText(stack.back());
        stack.pop_back();
    }
    // Tags behind the last character have the position n, which the loop never reaches.
    emitLoose(n);
    return out;
}

std::vector<std::size_t> Identity(std::size_t n) {
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    return order;
}

bool IsTashkeel(FriBidiChar c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

}  // namespace

// Tags are not split off here, so letters inside a tag count as well. Arabic-Indic digits are not
// strong characters and do not.
bool HasRightToLeftText(std::string_view text) {
    for (FriBidiChar c : Decode(text)) {
        FriBidiCharType type = fribidi_get_bidi_type(c);
        if (type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL) return true;
    }
    return false;
}

std::string ApplyArabicShaping(std::string_view source, const ArabicShapingOptions& options) {
    TaggedText text = Split(source);
    std::vector<FriBidiChar>& chars = text.chars;
    // Dropped marks and ligature fillers leave gaps: keep the tags' positions in step.
    auto removeWhere = [&](auto predicate) {
        std::vector<FriBidiChar> kept;
        // One entry more than there are characters, for tags at the end. With the middle one of
        // three characters dropped it holds 0, 1, 1, 2: a tag before the third moves from 2 to 1,
        // one at the end from 3 to 2.
        std::vector<std::size_t> newIndex(chars.size() + 1);
        for (std::size_t i = 0; i < chars.size(); ++i) {
            newIndex[i] = kept.size();
            if (!predicate(chars[i])) kept.push_back(chars[i]);
        }
        newIndex[chars.size()] = kept.size();
        for (Tag& tag : text.tags) tag.at = newIndex[tag.at];
        chars.swap(kept);
    };
    // Comes before the joining, while each mark is still a character of its own.
    if (!options.showTashkeel) removeWhere(IsTashkeel);
    if (options.hinduDigits) {
        // Digits inside a word of Latin letters are part of a name (Box2D, SDL2) and stay as they are.
        auto digit = [](FriBidiChar c) { return c >= '0' && c <= '9'; };
        auto latin = [](FriBidiChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        for (std::size_t begin = 0; begin < chars.size();) {
            std::size_t end = begin;
            bool named = false;
            while (end < chars.size() && (digit(chars[end]) || latin(chars[end])))
                named |= latin(chars[end++]);
            for (std::size_t i = begin; i < end && !named; ++i) {
                // '7', for one, becomes U+0667.
                if (digit(chars[i])) chars[i] = 0x0660 + (chars[i] - '0');
            }
            // Where no run starts, the character is stepped over, or the loop would stand still.
            begin = end == begin ? end + 1 : end;
        }
    }
    auto length = static_cast<FriBidiStrIndex>(chars.size());
    if (length > 0) {
        std::vector<FriBidiCharType> types(chars.size());
        std::vector<FriBidiBracketType> brackets(chars.size());
        std::vector<FriBidiLevel> levels(chars.size());
        std::vector<FriBidiArabicProp> joining(chars.size());
        fribidi_get_bidi_types(chars.data(), length, types.data());
        fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
        // Sets the paragraph direction outright instead of having it found from the first strong
        // letter.
        FriBidiParType direction = FRIBIDI_PAR_RTL;
        // Zero means failure: the characters then stay unshaped and are still written out.
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                                levels.data())) {
            fribidi_get_joining_types(chars.data(), length, joining.data());
            fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
            // Needs the joining forms worked out just above. A ligature such as lam-alef fills one
            // slot and leaves a filler in the other, so indexes hold until the fillers go.
            fribidi_shape(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA, levels.data(), length,
                          joining.data(), chars.data());
        }
        removeWhere([](FriBidiChar c) { return c == FRIBIDI_CHAR_FILL; });
    }
    return Join(text, Identity(chars.size()));
}

static std::string ToVisualOrderOfLine(std::string_view source) {
    TaggedText text = Split(source);
    std::vector<FriBidiChar>& chars = text.chars;
    auto length = static_cast<FriBidiStrIndex>(chars.size());
    std::vector<std::size_t> order = Identity(chars.size());
    bool rightToLeft = false;
    // Looks at the characters without their tags; a text with no right-to-left letter keeps its
    // order.
    for (FriBidiChar c : chars) {
        FriBidiCharType type = fribidi_get_bidi_type(c);
        rightToLeft = rightToLeft || type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
    }
    if (length > 0 && rightToLeft) {
        std::vector<FriBidiCharType> types(chars.size());
        std::vector<FriBidiBracketType> brackets(chars.size());
        std::vector<FriBidiLevel> levels(chars.size());
        fribidi_get_bidi_types(chars.data(), length, types.data());
        fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
        FriBidiParType direction = FRIBIDI_PAR_RTL;
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                                levels.data())) {
            // Brackets in right-to-left runs take their mirrored form, as drawn.
            fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING, levels.data(), length, nullptr, chars.data());
            // Starts as the identity and is permuted along with the line, which makes it visual
            // position to logical index.
            std::vector<FriBidiStrIndex> map(chars.size());
            for (FriBidiStrIndex i = 0; i < length; ++i) map[static_cast<std::size_t>(i)] = i;
            // No string is passed, so the characters stay in their slots. The default flags keep a
            // vowel mark behind its letter in the visual order too.
            if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), length, 0, direction, levels.data(),
                                     nullptr, map.data())) {
                // Two Hebrew letters give 1, 0. Should a step above fail, the order stays the
                // logical one.
                for (std::size_t v = 0; v < chars.size(); ++v) order[v] = static_cast<std::size_t>(map[v]);
            }
        }
    }
    return Join(text, order);
}

// Each line is a paragraph of its own, put in order alone; the text as a whole reads as one line drawn
// from right to left, so the last line comes first (the layout turns the whole back into reading order).
std::string ToVisualOrder(std::string_view source) {
    if (source.find('\n') == std::string_view::npos) return ToVisualOrderOfLine(source);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = source.find('\n', start);
        lines.push_back(
            ToVisualOrderOfLine(source.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    std::string result;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        // The second test matters when the last line is empty: "a\n" must become "\na", though the
        // result is still empty when "a" is reached.
        if (!result.empty() || line != lines.rbegin()) result += '\n';
        result += *line;
    }
    return result;
}

}  // namespace Brakk::Engine
