#include "engine/base/Log.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <string>

using namespace Brakk::Engine;

namespace {

// The bounds of the pixels that `keep` accepts, within rows [top, bottom).
struct Ink {
    int left = std::numeric_limits<int>::max(), right = -1, top = std::numeric_limits<int>::max(),
        bottom = -1;
    int count = 0;
    int Width() const { return count ? right - left + 1 : 0; }
    float CenterX() const { return (left + right) / 2.0f; }
    float CenterY() const { return (top + bottom) / 2.0f; }
};

Ink InkOf(const TextBitmap& b, const std::function<bool(Color)>& keep, int top = 0, int bottom = -1) {
    Ink ink;
    if (bottom < 0) bottom = b.Height();
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            if (!keep(b.At(x, y))) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

bool Solid(Color c) {
    return c.a > 0.5f;
}
bool Red(Color c) {
    return c.a > 0.7f && c.r > 0.8f && c.g < 0.3f && c.b < 0.3f;
}
bool White(Color c) {
    return c.a > 0.7f && c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
}
bool Dark(Color c) {
    return c.a > 0.7f && c.r < 0.3f && c.g < 0.3f && c.b < 0.3f;
}

struct TextFixture : ::testing::Test {
    TextLayouter layouter;
    TextStyle style;
    TextFixture() { style.size = 32; }
};

// What the shaping hands over for a right-to-left sentence of two words: display forms in visual order,
// as they are drawn left to right.
const std::string ArabicVisual = "\uFEE1\uFE8E\uFEE0\uFEB3 \uFE8E\uFE92\uFEA3\uFEAE\uFEE3";
// U+202D LEFT-TO-RIGHT OVERRIDE: draws what follows left to right as it stands.
const std::string LeftToRightOverride = "\u202D";

}  // namespace

TEST_F(TextFixture, MeasuresPreferredSizeWithoutDrawingAndMatchesTheDrawnBox) {
    const std::string text = "The neighbour waters his roses every morning at nine.";
    TextMetrics line = layouter.Measure(text, style);
    EXPECT_EQ(line.lineCount, 1);
    EXPECT_GT(line.size.x, 300);
    EXPECT_GT(line.baseline, 0);
    EXPECT_LT(line.baseline, line.size.y);

    style.wrapWidth = 240;
    TextMetrics wrapped = layouter.Measure(text, style);
    EXPECT_GE(wrapped.lineCount, 3);
    EXPECT_EQ(wrapped.size.x, 240);
    EXPECT_GT(wrapped.size.y, 2.5f * line.size.y);
    TextBitmap drawn = layouter.Render(text, style);
    EXPECT_EQ(drawn.boxWidth, 240);
    EXPECT_EQ(drawn.boxHeight, static_cast<int>(std::ceil(wrapped.size.y)));
    EXPECT_GT(InkOf(drawn, Solid).count, 500);

    style.lineSpacing = 2;
    EXPECT_GT(layouter.Measure(text, style).size.y, 1.6f * wrapped.size.y);

    // Nothing to show: no ink, no failure.
    for (const char* empty : {"", "<b></b>", "   "}) {
        TextBitmap nothing = layouter.Render(empty, style);
        EXPECT_EQ(InkOf(nothing, Solid).count, 0) << empty;
    }
}

// A layouter made and used on a worker, then handed to this thread, draws as one made here; its fonts
// are those it looked up there.
TEST_F(TextFixture, ALayouterMadeOnAWorkerDrawsAsOneMadeHere) {
    TextLayouter moved = std::async(std::launch::async, [this] {
                             TextLayouter made;
                             EXPECT_FALSE(made.Render("Brakk", style).Empty());
                             return made;
                         }).get();
    for (const char* text : {"Brakk", "Jasko's <b>prank</b>"}) {
        TextBitmap there = moved.Render(text, style);
        TextBitmap here = layouter.Render(text, style);
        ASSERT_FALSE(here.Empty()) << text;
        EXPECT_EQ(there.Width(), here.Width()) << text;
        EXPECT_EQ(there.Height(), here.Height()) << text;
        EXPECT_EQ(there.boxWidth, here.boxWidth) << text;
        EXPECT_TRUE(there.image.pixels == here.image.pixels) << text;
    }
    TextLayouter assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.Measure("Brakk", style).size, layouter.Measure("Brakk", style).size);
}

TEST_F(TextFixture, HorizontalAndVerticalAlignmentPlaceTheInkInTheBox) {
    style.wrapWidth = 600;
    float lastCenter = -1000;
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        style.align = align;
        TextBitmap b = layouter.Render("Psst!", style);
        Ink ink = InkOf(b, Solid);
        EXPECT_GT(ink.CenterX(), lastCenter + 100) << static_cast<int>(align);
        lastCenter = ink.CenterX();
        if (align == TextAlign::Left) {
            EXPECT_LT(ink.left - b.boxX, 8);
        }
        if (align == TextAlign::Center) {
            EXPECT_NEAR(ink.CenterX() - b.boxX, 300, 8);
        }
        if (align == TextAlign::Right) {
            EXPECT_GT(ink.right - b.boxX, 590);
        }
    }

    style.align = TextAlign::Center;
    style.boxHeight = 300;
    float lastTop = -1000;
    for (TextVerticalAlign align :
         {TextVerticalAlign::Top, TextVerticalAlign::Middle, TextVerticalAlign::Bottom}) {
        style.verticalAlign = align;
        TextBitmap b = layouter.Render("Psst!", style);
        EXPECT_EQ(b.boxHeight, 300);
        Ink ink = InkOf(b, Solid);
        EXPECT_GT(ink.top, lastTop + 50) << static_cast<int>(align);
        lastTop = ink.top;
        if (align == TextVerticalAlign::Middle) {
            EXPECT_NEAR(ink.CenterY() - b.boxY, 150, 12);
        }
        if (align == TextVerticalAlign::Bottom) {
            EXPECT_GT(ink.bottom - b.boxY, 270);
        }
    }
}

TEST_F(TextFixture, JustifiedLinesReachBothEdgesButTheLastOne) {
    const std::string text =
        "Justified lines spread their words so that both edges are straight, all but the last.";
    style.wrapWidth = 400;
    style.align = TextAlign::Justified;
    TextBitmap justified = layouter.Render(text, style);
    style.align = TextAlign::Left;
    TextBitmap left = layouter.Render(text, style);
    float lineHeight = layouter.Measure("x", style).size.y;
    int firstLineBottom = justified.boxY + static_cast<int>(lineHeight);
    EXPECT_GT(InkOf(justified, Solid, justified.boxY, firstLineBottom).right - justified.boxX, 390);
    EXPECT_LT(InkOf(left, Solid, left.boxY, firstLineBottom).right - left.boxX, 390);
    int lastLineTop = justified.boxY + justified.boxHeight - static_cast<int>(lineHeight);
    EXPECT_LT(InkOf(justified, Solid, lastLineTop).right - justified.boxX, 390);
}

TEST_F(TextFixture, TagsColourSizeAndBoldTheRightGlyphs) {
    style.color = {1, 1, 1, 1};
    TextBitmap b = layouter.Render("WWWW<color=#ff0000>WWWW</color>", style);
    Ink red = InkOf(b, Red), white = InkOf(b, White);
    ASSERT_GT(red.count, 100);
    ASSERT_GT(white.count, 100);
    EXPECT_LT(white.right, red.left);

    // A size tag, a bold tag: the tagged half is taller, or has more ink.
    TextBitmap sized = layouter.Render("xx<size=200%><color=#ff0000>xx</color></size>", style);
    EXPECT_GT(InkOf(sized, Red).bottom - InkOf(sized, Red).top,
              1.6f * (InkOf(sized, White).bottom - InkOf(sized, White).top));
    TextBitmap bold = layouter.Render("mmmm<b><color=#ff0000>mmmm</color></b>", style);
    EXPECT_GT(InkOf(bold, Red).count, 1.2f * InkOf(bold, White).count);

    // Markup of the layout library itself is only text: no colour, and wider than its content.
    TextBitmap injected = layouter.Render("<span foreground=\"#ff0000\">x</span>", style);
    EXPECT_EQ(InkOf(injected, Red).count, 0);
    EXPECT_GT(injected.boxWidth, 5 * layouter.Measure("x", style).size.x);
    // The element's alpha fades tagged text too.
    style.color.a = 0.5f;
    TextBitmap faded = layouter.Render("<color=#ff0000>WWW</color>", style);
    EXPECT_EQ(InkOf(faded, [](Color c) { return c.a > 0.6f; }).count, 0);
    EXPECT_GT(InkOf(faded, [](Color c) { return c.a > 0.4f && c.r > 0.8f && c.g < 0.3f; }).count, 50);
}

TEST_F(TextFixture, OutlineSurroundsTheGlyphs) {
    style.color = {1, 1, 1, 1};
    TextBitmap plain = layouter.Render("Boo", style);
    style.outlineWidth = 4;
    style.outlineColor = Color::FromRgba8(0x2b, 0x21, 0x35);
    TextBitmap outlined = layouter.Render("Boo", style);
    Ink dark = InkOf(outlined, Dark), fill = InkOf(outlined, White);
    ASSERT_GT(dark.count, 200);
    ASSERT_GT(fill.count, 100);
    EXPECT_EQ(InkOf(plain, Dark).count, 0);
    // The outline reaches about its width past the fill on every side, and the bitmap makes room for it.
    EXPECT_NEAR(fill.left - dark.left, 4, 1.5);
    EXPECT_NEAR(dark.right - fill.right, 4, 1.5);
    EXPECT_NEAR(fill.top - dark.top, 4, 1.5);
    EXPECT_GE(dark.left, 0);
    EXPECT_LT(dark.right, outlined.Width());
    EXPECT_EQ(outlined.boxWidth, plain.boxWidth);
}

TEST_F(TextFixture, MonospacedRunsGiveEveryCharacterTheSameWidth) {
    // A running timer must not jitter: each text is exactly its characters times the width.
    for (const char* timer :
         {"<mspace=30>11:11</mspace>", "<mspace=30>08:88</mspace>", "<mspace=30>1:00:00</mspace>"}) {
        std::string text = timer;
        int characters = text.find("1:00:00") != std::string::npos ? 7 : 5;
        EXPECT_NEAR(layouter.Measure(timer, style).size.x, 30 * characters, 0.01) << timer;
    }
    float a = layouter.Measure("Time <mspace=30>11:11</mspace> left", style).size.x;
    float b = layouter.Measure("Time <mspace=30>48:08</mspace> left", style).size.x;
    EXPECT_NEAR(a, b, 0.01);
}

TEST_F(TextFixture, RightToLeftTextIsNotReorderedAgainAndWrapsFromTheRight) {
    // One line: exactly as it came, vowel marks on their own letters (a word that starts with one:
    // the drawing order has each mark after its letter).
    style.align = TextAlign::Right;
    for (const std::string& visual : {ArabicVisual, std::string("\uFEDA\uFEB4\u0650\uFEE3\uFE83\u064F")}) {
        style.rightToLeft = false;
        TextBitmap asGiven = layouter.Render(LeftToRightOverride + visual, style);
        style.rightToLeft = true;
        TextBitmap flagged = layouter.Render(visual, style);
        Ink ink = InkOf(flagged, Solid);
        ASSERT_GT(ink.count, 100);
        ASSERT_EQ(flagged.Width(), asGiven.Width());
        ASSERT_EQ(flagged.Height(), asGiven.Height());
        int differing = 0;
        for (int y = 0; y < flagged.Height(); ++y) {
            for (int x = 0; x < flagged.Width(); ++x) {
                if (std::abs(flagged.At(x, y).a - asGiven.At(x, y).a) > 0.5f) ++differing;
            }
        }
        EXPECT_LT(differing, ink.count / 50) << visual;
    }

    // Wrapped: the rightmost word of the visual order is read first, so it goes on the first line.
    const std::string visual = "WWWWWW ii";
    style.wrapWidth = layouter.Measure("WWWWWW", style).size.x + 4;
    for (bool rightToLeft : {false, true}) {
        style.rightToLeft = rightToLeft;
        TextBitmap b = layouter.Render(visual, style);
        TextMetrics m = layouter.Measure(visual, style);
        ASSERT_EQ(m.lineCount, 2);
        int middle = b.boxY + b.boxHeight / 2;
        int firstWidth = InkOf(b, Solid, 0, middle).Width();
        int secondWidth = InkOf(b, Solid, middle).Width();
        if (rightToLeft) {
            EXPECT_LT(firstWidth, secondWidth);
        } else {
            EXPECT_GT(firstWidth, secondWidth);
        }
    }
}

// Arabic is drawn in a fallback font with far taller lines than the play font's: wrapped titles and
// briefings must still take about the room the same lines take in Latin letters, and keep apart.
TEST_F(TextFixture, ArabicLinesAreSpacedLikeLatinOnesAndDoNotTouch) {
    style.rightToLeft = true;
    const float latin = layouter.Measure("Sofa potato\nSofa potato", style).size.y;
    // With the Arabic comma, which is no Arabic letter but is set in the same font.
    const std::string twoLines = ArabicVisual + "\u060C\n" + ArabicVisual;
    TextMetrics arabic = layouter.Measure(twoLines, style);
    ASSERT_EQ(arabic.lineCount, 2);
    EXPECT_LT(arabic.size.y, 1.35f * latin);
    EXPECT_GT(arabic.size.y, 0.9f * latin);

    // Some row between the two lines has no ink.
    TextBitmap b = layouter.Render(twoLines, style);
    Ink all = InkOf(b, Solid);
    ASSERT_GT(all.count, 200);
    bool gap = false;
    for (int y = all.top + 1; y < all.bottom && !gap; ++y) gap = InkOf(b, Solid, y, y + 1).count == 0;
    EXPECT_TRUE(gap);

    // Spaced lines keep the proportion.
    style.lineSpacing = 0.85f;
    const float latinSpaced = layouter.Measure("Sofa potato\nSofa potato", style).size.y;
    EXPECT_LT(layouter.Measure(twoLines, style).size.y, 1.35f * latinSpaced);
    style.lineSpacing = 1;

    // A line of Latin letters in Arabic text keeps its own height.
    EXPECT_NEAR(layouter.Measure("Brakk\n" + ArabicVisual, style).size.y, (latin + arabic.size.y) / 2,
                0.1f * latin);
}

TEST_F(TextFixture, UnreasonableInputIsBoundedAndLogged) {
    Log log;
    log.Install();
    log.SetEcho(false);
    TextBitmap huge = layouter.Render(std::string(3000, 'W'), style);
    EXPECT_EQ(huge.Width(), TextLayouter::MaxBitmapSide);
    EXPECT_EQ(log.WarningCount(), 1);
    TextBitmap tagged = layouter.Render("<size=100000>x</size>", style);
    EXPECT_LE(tagged.Height(), 2048);
    log.Uninstall();

    TextStyle broken;
    broken.size = std::numeric_limits<float>::quiet_NaN();
    broken.wrapWidth = std::numeric_limits<float>::infinity();
    broken.outlineWidth = -3;
    TextBitmap b = layouter.Render("still drawn", broken);
    EXPECT_GT(InkOf(b, Solid).count, 50);
}

TEST_F(TextFixture, CacheReusesDrawnTextsByTheirLookAndKeepsToItsBudget) {
    TextCache cache(layouter);
    auto first = cache.Get("Coins: 3", style);
    EXPECT_EQ(cache.Get("Coins: 3", style), first);
    TextStyle red = style;
    red.color = Color::FromRgba8(255, 0, 0);
    auto other = cache.Get("Coins: 3", red);
    EXPECT_NE(other, first);
    EXPECT_EQ(cache.Count(), 2u);
    TextStyle nan = style;
    nan.lineSpacing = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(cache.Get("Coins: 3", nan), cache.Get("Coins: 3", nan));

    // Over budget, the least recently used goes; a bitmap handed out stays valid.
    cache.Get("Coins: 3", style);  // now the most recent
    cache.SetBudgetBytes(first->ByteSize() + 1);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Get("Coins: 3", style), first);
    EXPECT_FALSE(other->Empty());
    cache.Get("Coins: 4", style);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_LE(cache.Bytes(), cache.Get("Coins: 4", style)->ByteSize());
}
