/*
 * Pins down rounding, colour parsing, caseless names, UTF-8, seeded random numbers, frame time and
 * logging. Each test makes its own objects; only the log test touches shared state, the installed
 * log, and it uninstalls that at its end.
 */
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Names.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

using namespace Brakk::Engine;

TEST(Math, RoundsHalvesToEven) {
    struct Case {
        float in;
        int out;
    };
    // 2.5 and 3.5 are exact in binary and lie midway, so they go to the even neighbours 2 and 4.
    for (auto c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{0.49f, 0}, Case{1.51f, 2}}) {
        EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
    }
}

TEST(Math, ParsesColours) {
    Color c;
    ASSERT_TRUE(Color::Parse("#2b2135", c));
    EXPECT_FLOAT_EQ(c.r, 0x2b / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // Alpha is the last of four pairs: 0x80 is 128, so a is 128/255, just over a half.
    ASSERT_TRUE(Color::Parse("#ff000080", c));
    EXPECT_FLOAT_EQ(c.a, 128 / 255.0f);
    EXPECT_FALSE(Color::Parse("2b2135", c));
    EXPECT_FALSE(Color::Parse("#2b21zz", c));
}

TEST(Names, CompareWithoutCase) {
    EXPECT_TRUE(NameEquals("MG0", "mg0"));
    EXPECT_FALSE(NameEquals("mg0", "mg01"));
    // By raw bytes 'a' (0x61) would sort after 'A' (0x41); a negative result needs the case folded
    // first.
    EXPECT_LT(NameCompare("abc", "ABD"), 0);
    EXPECT_EQ(NameHash{}("Jasko"), NameHash{}("jASKO"));
}

TEST(Utf8, EncodesEveryLengthAndReadsItBack) {
    // One, two, three and four bytes: 'A', 'ö', the Arabic letter alef and a face beyond the basic plane.
    const char32_t points[] = {0x41, 0xF6, 0x627, 0x1F600};
    std::string text;
    for (char32_t cp : points) Utf8::Append(text, cp);
    EXPECT_EQ(text, "A\xC3\xB6\xD8\xA7\xF0\x9F\x98\x80");
    std::size_t i = 0;
    for (char32_t cp : points) EXPECT_EQ(Utf8::Next(text, i), cp);
    EXPECT_EQ(i, text.size());
    // A stray continuation byte and a cut-off sequence read as themselves, one byte each.
    const std::string broken = "\x80\xC3";
    i = 0;
    EXPECT_EQ(Utf8::Next(broken, i), 0x80u);
    EXPECT_EQ(Utf8::Next(broken, i), 0xC3u);
    EXPECT_EQ(i, 2u);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        float va = a.Range(-1.0f, 1.0f);
        ASSERT_EQ(va, b.Range(-1.0f, 1.0f));
        ASSERT_GE(va, -1.0f);
        ASSERT_LE(va, 1.0f);
        // a and b stay in step only while they make the same calls in the same order. Integer
        // ranges leave out the upper end, float ranges may reach it.
        int ia = a.Range(3, 7);
        ASSERT_EQ(ia, b.Range(3, 7));
        ASSERT_GE(ia, 3);
        ASSERT_LT(ia, 7);
        differs |= c.Range(-1.0f, 1.0f) != va;
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Time, ScalesAndClampsFrames) {
    Time t;
    t.SetScale(0.5f);
    t.BeginFrame(0.1);
    EXPECT_FLOAT_EQ(t.Delta(), 0.05f);
    EXPECT_FLOAT_EQ(t.UnscaledDelta(), 0.1f);
    t.SetScale(0);
    t.BeginFrame(10.0);  // a stall is cut to the maximum frame
    EXPECT_FLOAT_EQ(t.UnscaledDelta(), t.MaxDelta());
    // Now adds up scaled time: 0.05 from the first frame and 0 from the second, which still counts
    // as a frame.
    EXPECT_FLOAT_EQ(t.Now(), 0.05f);
    EXPECT_EQ(t.FrameCount(), 2u);
}

TEST(Log, CountsAndSinksSeeRecords) {
    Log log;
    log.SetEcho(false);
    log.Install();
    std::vector<std::string> seen;
    // The static calls below name no log and go to the installed one, so Install has to come
    // first.
    int id = log.AddSink([&](const LogRecord& r) { seen.push_back(r.text); });
    Log::Warning("a {0} b {1}", 1, "x");
    Log::Error("e");
    log.RemoveSink(id);
    Log::Info("unseen");
    EXPECT_EQ(seen, (std::vector<std::string>{"a 1 b x", "e"}));
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(log.WarningCount(), 1);
    log.Uninstall();
}
