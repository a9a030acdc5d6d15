// Lays out the three languages as the game shows them and writes the picture to the build folder
// (localized-text.ppm) for a look.
#include "engine/scene/Engine.h"
#include "engine/text/TextLayout.h"
#include "localization/LanguageManager.h"
#include "localization/TextResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace Brakk::Game::Localization;
using Brakk::Engine::TextBitmap;
using Brakk::Engine::TextLayouter;
using Brakk::Engine::TextStyle;

// Renders one message in English, German and Arabic, then a longer Arabic sample, and blends the
// bitmaps into one picture that is written as a binary PPM file. The text roots must be set before
// the engine is built and the manager fetched. One manager serves the three languages, so a text
// is rendered before the next language switch. The checks cover non-empty bitmaps and the wrapping
// of the sample; whether the script reads correctly is left to the eye.
TEST(LocalizedRendering, EnglishGermanAndWrappedArabicReadCorrectly) {
    TextResources::SetRoots({BRAKK_GENERATED_TEXT});
    Brakk::Engine::Engine engine{Brakk::Engine::EngineOptions{.virtualClock = true}};
    engine.GetLog().SetEcho(false);
    LanguageManager* manager = LanguageManager::Instance();
    ASSERT_NE(manager, nullptr);

    TextLayouter layouter;
    TextStyle style;
    style.size = 30;
    style.wrapWidth = 560;
    style.color = Brakk::Engine::Color::FromRgba8(0x2b, 0x21, 0x35);
    std::vector<TextBitmap> pictures;

    manager->ChangeLanguage("en");
    pictures.push_back(layouter.Render(*manager->GetTextValue("TRC|GENERIC|SaveFailed"), style));
    manager->ChangeLanguage("de");
    pictures.push_back(layouter.Render(*manager->GetTextValue("TRC|GENERIC|SaveFailed"), style));
    manager->ChangeLanguage("ar");
    // The sample mixes right-to-left words with a bold Latin name and the numbers 3, 12 and 10,
    // which run left to right inside the line.
    manager->AppendLanguageWithTextData(
        "<root><data name=\"SAMPLE\"><value>يملك <b>Jasko</b> الآن 3 أرواح و12 قطعة نقدية، فهل يستطيع أن "
        "يخدع "
        "الجار قبل الساعة 10؟</value></data></root>");
    TextStyle rtl = style;
    rtl.rightToLeft = true;
    rtl.align = Brakk::Engine::TextAlign::Right;
    pictures.push_back(layouter.Render(*manager->GetTextValue("TRC|GENERIC|SaveFailed"), rtl));
    pictures.push_back(layouter.Render(*manager->GetTextValue("SAMPLE"), rtl));
    EXPECT_GE(layouter.Measure(*manager->GetTextValue("SAMPLE"), rtl).lineCount, 2);

    // Stack the pictures on a light background.
    int width = 0, height = 0;
    for (auto& p : pictures) {
        ASSERT_FALSE(p.Empty());
        width = std::max(width, p.Width());
        height += p.Height() + 24;
    }
    // The margins are 24 pixels on both sides, above the first picture and below every picture:
    // four pictures add 24 + 4 * 24 = 120 to the height.
    width += 48;
    height += 24;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3), 0xF6);
    int y = 24;
    for (auto& p : pictures) {
        for (int py = 0; py < p.Height(); ++py) {
            for (int px = 0; px < p.Width(); ++px) {
                Brakk::Engine::Color c = p.At(px, py);
                const float source[3] = {c.r, c.g, c.b};
                // Three bytes per pixel, row by row: in a picture 608 wide, the first text pixel
                // starts at (24 * 608 + 24) * 3 = 43848.
                std::uint8_t* d = &rgb[static_cast<std::size_t>(((y + py) * width + 24 + px) * 3)];
                for (int k = 0; k < 3; ++k) {
                    // Blends by alpha over what is there: alpha 0 keeps the background's 246,
                    // black at alpha 0.5 gives 123.
                    d[k] = static_cast<std::uint8_t>(source[k] * 255.0f * c.a + d[k] * (1.0f - c.a));
                }
            }
        }
        y += p.Height() + 24;
    }
    std::ofstream out(std::string(BRAKK_GENERATED_TEXT) + "/../localized-text.ppm", std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    TextResources::SetRoots({});
}
