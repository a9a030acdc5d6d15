#include "engine/text/ArabicShaping.h"

#include <gtest/gtest.h>

using namespace Brakk::Engine;

TEST(ArabicShaping, JoinsLettersIntoPresentationForms) {
    // seen, lam, alef, meem: an initial seen, then the lam-alef ligature, then a lone meem.
    std::string shaped = ApplyArabicShaping("سلام");
    EXPECT_EQ(shaped, "\uFEB3\uFEFC\uFEE1");
    EXPECT_EQ(ApplyArabicShaping("<b>سلام</b> 42"), "<b>\uFEB3\uFEFC\uFEE1</b> \u0664\u0662");
    EXPECT_EQ(ApplyArabicShaping("42", {.hinduDigits = false}), "42");
    // Digits in a word of Latin letters belong to a name.
    EXPECT_EQ(ApplyArabicShaping("Box2D SDL2 4x 7"), "Box2D SDL2 4x \u0667");
    // The vowel mark stays by default and goes when asked.
    EXPECT_NE(ApplyArabicShaping("بَ").find("\u064E"), std::string::npos);
    EXPECT_EQ(ApplyArabicShaping("بَ", {.showTashkeel = false}), "\uFE8F");
}

TEST(ArabicShaping, VisualOrderKeepsLatinAndNumbersAndTags) {
    struct Case {
        const char* logical;
        const char* visual;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"Hello, world!", "Hello, world!"},  // no right-to-left letters: as it stands
             {"ابت", "تبا"},
             {"ا Brakk ب", "ب Brakk ا"},
             {"ا 12 ب", "ب 12 ا"},
             {"ا (ب)", "(ب) ا"},  // mirrored inside the right-to-left run
             {"<b>ابت</b> د", "د <b>تبا</b>"},
             {"ا <color=#ff0000>ب Jasko</color>", "<color=#ff0000>Jasko ب</color> ا"},
             {"ا\nب", "ب\nا"},
             // Each line is ordered alone: runs of one line never mix with the next line's.
             {"ابت Brakk\nSoX\nد", "د\nSoX\nBrakk تبا"},
         }) {
        EXPECT_EQ(ToVisualOrder(c.logical), c.visual) << c.logical;
    }
    EXPECT_TRUE(HasRightToLeftText("abc ا"));
    EXPECT_FALSE(HasRightToLeftText("abc 123"));
}
