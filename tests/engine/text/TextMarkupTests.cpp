#include "engine/text/TextMarkup.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

using namespace Brakk::Engine;

namespace {

// The runs written compactly: text of each run with its look, "[text|size|colour hex|mspace|b|i]".
std::string Describe(const StyledText& styled) {
    std::string out;
    for (const TextRun& run : styled.runs) {
        out += "[" + styled.text.substr(run.start, run.end - run.start) + "|" +
               std::to_string(static_cast<int>(run.size));
        if (run.color)
            out += fmt::format("|#{:02x}{:02x}", static_cast<int>(run.color->r * 255 + 0.5f),
                               static_cast<int>(run.color->a * 255 + 0.5f));
        if (run.monospace > 0) out += "|m" + std::to_string(static_cast<int>(run.monospace));
        if (run.bold) out += "|b";
        if (run.italic) out += "|i";
        out += "]";
    }
    return out;
}

}  // namespace

TEST(TextMarkup, TagsBecomeRunsAndEverythingElseStaysText) {
    struct Case {
        const char* source;
        const char* text;
        const char* runs;
    };
    const Case cases[] = {
        {"plain", "plain", "[plain|40]"},
        {"a<color=#ff0000>b</color>c", "abc", "[a|40][b|40|#ffff][c|40]"},
        {"<COLOR=\"#F5242180\">x</Color>", "x", "[x|40|#f580]"},
        {"<size=50%>s<size=200%>m</size></size>l", "sml", "[s|20][ml|40]"},
        {"<size=12>p</size><size=30px>q", "pq", "[p|12][q|30]"},
        {"<mspace=32>10:05</mspace> left", "10:05 left", "[10:05|40|m32][ left|40]"},
        {"<b>bold <i>both</b> italic</i>", "bold both italic", "[bold |40|b][both|40|b|i][ italic|40|i]"},
        // Nothing that is not one of the tags is taken out of the text.
        {"<3 & <unknown> and 1 < 2 > 0", "<3 & <unknown> and 1 < 2 > 0", "[<3 & <unknown> and 1 < 2 > 0|40]"},
        {"<span foreground='red'>x</span>", "<span foreground='red'>x</span>",
         "[<span foreground='red'>x</span>|40]"},
        {"</b>stray</color>", "</b>stray</color>", "[</b>stray</color>|40]"},
        {"<color=red>x<size=0>y<size=-3>z<mspace=abc>", "<color=red>x<size=0>y<size=-3>z<mspace=abc>",
         "[<color=red>x<size=0>y<size=-3>z<mspace=abc>|40]"},
        {"<b=1>x</b=2>", "<b=1>x</b=2>", "[<b=1>x</b=2>|40]"},
        {"open <b>to the end", "open to the end", "[open |40][to the end|40|b]"},
        {"<<b>x</b>", "<x", "[<|40][x|40|b]"},
        {"<color=#00ff00></color>", "", ""},
    };
    for (const Case& c : cases) {
        StyledText styled = ParseTextMarkup(c.source, 40);
        EXPECT_EQ(styled.text, c.text) << c.source;
        EXPECT_EQ(Describe(styled), c.runs) << c.source;
    }
}

TEST(TextMarkup, RichTextOffAndBrokenInputAreTakenAsText) {
    StyledText raw = ParseTextMarkup("<b>x</b>", 20, false);
    EXPECT_EQ(raw.text, "<b>x</b>");
    EXPECT_EQ(Describe(raw), "[<b>x</b>|20]");

    // Invalid UTF-8 (a lone continuation byte, a cut sequence, an overlong form, a surrogate) becomes
    // U+FFFD; NUL characters are dropped; valid text of every length stays as it is.
    std::string broken = std::string("a\x80") + "b" + std::string("\0", 1) + "\xC3" + "\xC0\xAF" +
                         "\xED\xA0\x80" + "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80";
    StyledText clean = ParseTextMarkup(broken, 20);
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(clean.text, "a" + fffd + "b" + fffd + fffd + fffd + fffd + fffd + fffd +
                              "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
    ASSERT_EQ(clean.runs.size(), 1u);
    EXPECT_EQ(clean.runs[0].end, clean.text.size());
}

TEST(TextMarkup, TagSizesFollowTheElementsScaleAsItsFontDoes) {
    // An element of 40 units drawn at half size: its font is 20 pixels, and so its tags' sizes halve.
    StyledText half =
        ParseTextMarkup("<size=64>a</size><mspace=26>b</mspace><size=50%>c</size>", 20, true, 0.5f);
    ASSERT_EQ(half.runs.size(), 3u);
    EXPECT_FLOAT_EQ(half.runs[0].size, 32);
    EXPECT_FLOAT_EQ(half.runs[1].monospace, 13);
    EXPECT_FLOAT_EQ(half.runs[2].size, 10);
}
