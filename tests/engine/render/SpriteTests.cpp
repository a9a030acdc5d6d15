#include "RenderFixture.h"

#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <tuple>

using namespace Brakk::Engine;
using namespace Brakk::Engine::Test;

namespace {

struct SpriteFixture : ::testing::Test {
    Log log;
    std::vector<std::string> errors;
    SpriteLibrary library{RenderData()};
    SpriteFixture() {
        log.SetEcho(false);
        log.Install();
        log.AddSink([this](const LogRecord& r) {
            if (r.level == LogLevel::Error) errors.push_back(r.text);
        });
    }
    ~SpriteFixture() override { log.Uninstall(); }
};

}  // namespace

TEST_F(SpriteFixture, MeasuresDocumentsAndElementsInWorldUnits) {
    auto whole = library.Get("marks.svg");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Size(), Vec2(4, 2));
    EXPECT_EQ(whole->Pivot(), Vec2(2, 1));

    // The bar sits at (250, 50) inside a translated group, 100 x 50 units: y counts up from the bottom.
    auto bar = library.Get("marks.svg#bar");
    ASSERT_TRUE(bar);
    Rect b = bar->SourceBounds();
    EXPECT_NEAR(b.x, 2.5f, 1e-4f);
    EXPECT_NEAR(b.y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.width, 1.0f, 1e-4f);
    EXPECT_NEAR(b.height, 0.5f, 1e-4f);
    EXPECT_EQ(library.Get("marks.svg#bar"), bar);

    bar->SetPivot({0.25f, 0});
    EXPECT_NEAR(bar->NormalisedPivot().x, 0.25f, 1e-5f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteFixture, BadReferencesGiveNoSpriteAndOneError) {
    for (const char* reference :
         {"missing.svg", "marks.svg#nothing", "../render/marks.svg", "marks.svg#", ""}) {
        errors.clear();
        EXPECT_EQ(library.Get(reference), nullptr) << reference;
        EXPECT_EQ(library.Get(reference), nullptr) << reference;
        EXPECT_EQ(errors.size(), 1u) << reference;
    }
    std::string why;
    EXPECT_EQ(library.Load("marks.svg#nothing", why), nullptr);
    EXPECT_NE(why.find("nothing"), std::string::npos);
}

TEST_F(SpriteFixture, TrimForgetsWhatNobodyHolds) {
    std::weak_ptr<Sprite> dropped = library.Get("marks.svg#bar");
    auto held = library.Get("marks.svg#square");
    EXPECT_FALSE(dropped.expired());  // kept by the library until it is trimmed
    library.Trim();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(library.Get("marks.svg#square"), held);
    ASSERT_TRUE(library.Get("marks.svg#bar"));

    // One the caller keeps (as the asset database does) is shared while it lives, and goes with it.
    std::string why;
    auto lent = library.Load("crate.svg", why, false);
    ASSERT_TRUE(lent);
    EXPECT_EQ(library.Load("crate.svg", why, false), lent);
    std::weak_ptr<Sprite> gone = lent;
    lent.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(library.Load("crate.svg", why, false));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteFixture, RasterisesAnElementAloneAtTheScaleAsked) {
    auto bar = library.Get("marks.svg#bar");
    ASSERT_TRUE(bar);
    // A width that is no multiple of four pixels too: each row starts where the one before it ends.
    for (auto [scale, width, height] : {std::tuple{40, 40, 20}, std::tuple{38, 38, 19}}) {
        auto image = bar->Rasterise(static_cast<float>(scale));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, width);
        EXPECT_EQ(image->height, height);
        // Only the bar: its corners are teal too, none of the square shows.
        for (auto [x, y] :
             {std::pair{0, 0}, std::pair{width - 1, height - 1}, std::pair{width / 2, height / 2},
              std::pair{width - 1, 0}, std::pair{0, height - 1}}) {
            EXPECT_EQ(image->At(x, y) >> 24, 255u) << scale << ": " << x << ", " << y;
            EXPECT_TRUE(Near(Rgb(*image, x, y), kTeal)) << scale << ": " << x << ", " << y;
        }
    }
    auto white = bar->Rasterise(40, true);
    ASSERT_TRUE(white);
    EXPECT_EQ(white->At(20, 10), 0xffffffffu);
}

TEST_F(SpriteFixture, SemiTransparentPixelsKeepTheirColour) {
    // The crate's contact shadow is the outline colour at a quarter opacity; straight alpha keeps its
    // colour instead of darkening it towards black.
    auto crate = library.Get("crate.svg");
    ASSERT_TRUE(crate);
    auto image = crate->Rasterise(100);
    ASSERT_TRUE(image);
    std::uint32_t shadow = image->At(110, 192);  // below the crate, inside the ellipse
    EXPECT_NEAR(static_cast<int>(shadow >> 24), 64, 3);
    EXPECT_TRUE(Near(shadow & 0xffffff, 0x2b2135, 4));
    EXPECT_EQ(image->At(0, 0), 0u);  // the corners are empty
}

TEST(SpriteDocuments, AnIdleDocumentIsLetGoOfAndParsedAgainWhenNextUsed) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("brakk-sprite-documents-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(RenderData() / "marks.svg", folder / "marks.svg");
    std::vector<std::string> errors;
    Log log;
    log.SetEcho(false);
    log.Install();
    log.AddSink([&](const LogRecord& r) {
        if (r.level == LogLevel::Error) errors.push_back(r.text);
    });
    {
        SpriteLibrary library(folder);
        auto bar = library.Get("marks.svg#bar");
        ASSERT_TRUE(bar);
        auto before = bar->Rasterise(40);
        ASSERT_TRUE(before);

        // Used at 10 s: kept until it has lain unused for the whole idle time.
        EXPECT_EQ(library.ReleaseIdleDocuments(10, 2), 0);
        EXPECT_EQ(library.ReleaseIdleDocuments(11.5, 2), 0);
        EXPECT_TRUE(library.IsDocumentParsed("marks.svg"));
        EXPECT_EQ(library.ReleaseIdleDocuments(12, 2), 1);
        EXPECT_FALSE(library.IsDocumentParsed("marks.svg"));
        EXPECT_EQ(library.ReleaseIdleDocuments(20, 2), 0);

        // The next picture and the next element come from the file, parsed again, as before.
        auto after = bar->Rasterise(40);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->pixels, before->pixels);
        EXPECT_TRUE(library.IsDocumentParsed("marks.svg"));
        auto square = library.Get("marks.svg#square");
        ASSERT_TRUE(square);
        EXPECT_EQ(library.ReleaseIdleDocuments(30, 2), 0);
        EXPECT_EQ(library.ReleaseIdleDocuments(32, 2), 1);
        EXPECT_TRUE(errors.empty());

        // A file that has gone, or changed its size, since: the picture fails with the reason, and the
        // sprites that were measured keep their size.
        std::string why;
        fs::remove(folder / "marks.svg");
        EXPECT_FALSE(bar->Rasterise(40, false, &why));
        EXPECT_NE(why.find("cannot be read again"), std::string::npos) << why;
        EXPECT_FALSE(library.Load("marks.svg#dot", why));
        EXPECT_NE(why.find("cannot be read again"), std::string::npos) << why;
        std::ofstream(folder / "marks.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect id="bar" width="5" )"
               R"(height="5"/></svg>)";
        EXPECT_FALSE(bar->Rasterise(40, false, &why));
        EXPECT_NE(why.find("changed"), std::string::npos) << why;
        EXPECT_NEAR(bar->Size().x, 1.0f, 1e-4f);
        EXPECT_TRUE(errors.empty());
    }
    log.Uninstall();
    fs::remove_all(folder);
}

TEST_F(SpriteFixture, OnlyTheMostRecentlyUsedDocumentsStayParsed) {
    auto bar = library.Get("marks.svg#bar");
    auto crate = library.Get("crate.svg");
    ASSERT_TRUE(bar && crate);
    ASSERT_TRUE(bar->Rasterise(40));
    EXPECT_TRUE(library.IsDocumentParsed("crate.svg"));
    // The bar's picture came after the crate was parsed: the crate's document goes first.
    EXPECT_EQ(library.LimitParsedDocuments(1), 1);
    EXPECT_TRUE(library.IsDocumentParsed("marks.svg"));
    EXPECT_FALSE(library.IsDocumentParsed("crate.svg"));
    EXPECT_EQ(library.LimitParsedDocuments(1), 0);
    ASSERT_TRUE(crate->Rasterise(100));
    EXPECT_EQ(library.LimitParsedDocuments(0), 2);
    EXPECT_TRUE(library.Get("marks.svg#square"));
    EXPECT_TRUE(errors.empty());
}

// A library loading ahead keeps as many documents parsed as it is given, the most recently used: those
// that its taker draws from first are not parsed again there.
TEST_F(SpriteFixture, ALibraryLoadingAheadKeepsTheDocumentsParsedThatItIsGiven) {
    for (std::size_t parsed : {1, 2}) {
        SpritesAhead ahead = SpriteLibrary::LoadAhead(RenderData(), {"marks.svg#bar", "crate.svg"},
                                                      library.SvgUnitsPerWorldUnit(), parsed);
        ASSERT_EQ(ahead.sprites.size(), 2u);
        EXPECT_EQ(ahead.library->IsDocumentParsed("marks.svg"), parsed == 2) << parsed;
        EXPECT_TRUE(ahead.library->IsDocumentParsed("crate.svg")) << parsed;
    }
}

// Sprites loaded ahead on a worker log nothing there; the library takes up those it does not know yet and
// finds them again while they are held. One that failed is reported when it is asked for, and a library
// that measures SVG units otherwise is not taken up.
TEST_F(SpriteFixture, SpritesLoadedAheadOnAWorkerJoinTheLibrary) {
    std::shared_ptr<Sprite> crate = library.Get("crate.svg");
    const std::vector<std::string> references{"marks.svg#bar", "missing.svg", "crate.svg"};
    SpritesAhead ahead = std::async(std::launch::async, SpriteLibrary::LoadAhead, RenderData(), references,
                                    library.SvgUnitsPerWorldUnit(), SpriteLibrary::kParsedDocuments)
                             .get();
    EXPECT_TRUE(errors.empty());
    std::vector<std::shared_ptr<Sprite>> held = library.Adopt(std::move(ahead));
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0]->Name(), "marks.svg#bar");
    std::string why;
    EXPECT_EQ(library.Load("marks.svg#bar", why, false), held[0]);
    EXPECT_EQ(library.Get("crate.svg"), crate);
    EXPECT_NE(held[1], crate);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(library.Get("missing.svg"), nullptr);
    EXPECT_EQ(errors.size(), 1u);

    std::weak_ptr<Sprite> bar = held[0];
    held.clear();
    EXPECT_TRUE(bar.expired());

    held = library.Adopt(SpriteLibrary::LoadAhead(RenderData(), {"marks.svg#square"}, 50));
    ASSERT_EQ(held.size(), 1u);
    std::shared_ptr<Sprite> square = library.Get("marks.svg#square");
    ASSERT_TRUE(square);
    EXPECT_NE(square, held[0]);
    EXPECT_NE(square->Size(), held[0]->Size());
}
