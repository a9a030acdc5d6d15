// Pictures that lie on a page of a bigger texture (the sprite atlas of graphics-card renderers): drawn from
// the page they must look as they do from textures of their own, and pictures of one page share a batch.

#include "RenderFixture.h"

#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace Brakk::Engine;
using namespace Brakk::Engine::Test;

namespace {

// Red grows to the right, green downward, and the right quarter is half transparent: a pixel tells
// where in the picture it came from.
Image Picture(int width, int height, std::uint32_t blue) {
    Image image{width, height, {}};
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto r = static_cast<std::uint32_t>(x * 255 / (width - 1));
            auto g = static_cast<std::uint32_t>(y * 255 / (height - 1));
            std::uint32_t a = x * 4 >= width * 3 ? 0x80u : 0xffu;
            image.pixels[static_cast<std::size_t>(y) * width + x] = a << 24 | r << 16 | g << 8 | blue;
        }
    }
    return image;
}

// Copies `picture` onto `page` at (x, y) inside a frame of its own edge pixels, as the atlas lays it out.
void PutFramed(Image& page, const Image& picture, int x, int y) {
    for (int py = -1; py <= picture.height; ++py) {
        for (int px = -1; px <= picture.width; ++px) {
            int sx = std::clamp(px, 0, picture.width - 1), sy = std::clamp(py, 0, picture.height - 1);
            page.pixels[static_cast<std::size_t>(y + py) * page.width + (x + px)] = picture.At(sx, sy);
        }
    }
}

class PictureQuad : public Drawable {
  public:
    const Texture* texture = nullptr;
    Affine2 world{1.0f};
    QuadStyle style;
    Fill fill;
    void Draw(RenderContext& context) override {
        Vec2 size{1.6f, 1.2f};
        context.DrawTexture(*texture, {0, 0, 1, 1}, size, size * 0.5f, world, style, fill);
    }
};

struct AtlasPage : RenderFixture {
    Image first = Picture(40, 30, 0x40);
    Image second = Picture(20, 20, 0xc0);
    std::shared_ptr<Texture> page;
    std::shared_ptr<Texture> own;        // the first picture's own texture
    std::shared_ptr<Texture> onPage;     // the first picture, drawn from the page
    std::shared_ptr<Texture> neighbour;  // the second, beside it on the page

    AtlasPage() {
        Image pageImage{128, 64, std::vector<std::uint32_t>(128 * 64, 0xff00ff00u)};
        PutFramed(pageImage, first, 1, 1);
        PutFramed(pageImage, second, 43, 1);
        page = renderer->CreateTexture(pageImage);
        own = renderer->CreateTexture(first);
        onPage = renderer->CreateTexture(first);
        neighbour = renderer->CreateTexture(second);
        onPage->SetPage(page, 1, 1);
        neighbour->SetPage(page, 43, 1);
    }
};

}  // namespace

TEST_F(AtlasPage, APictureDrawnFromItsPageLooksAsFromATextureOfItsOwn) {
    auto* quad = engine.CreateNode("Quad")->AddComponent<PictureQuad>();
    struct Case {
        std::string name;
        Affine2 world;
        QuadStyle style;
        Fill fill;
    };
    const Case cases[] = {
        {"as it is", Affine({0.1f, 0}), {}, {}},
        {"enlarged and turned", Affine({0, 0}, 30, {1.7f, 1.4f}), {}, {}},
        {"mirrored and tinted",
         Affine({-0.3f, 0.2f}, 0, {0.8f, 0.8f}),
         {.tint = {1, 0.6f, 0.6f, 0.7f}, .flipX = true},
         {}},
        {"filled halfway round",
         Affine({0, 0}, 0, {1.2f, 1.2f}),
         {},
         {FillMethod::Radial, FillOrigin::Start, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quad->world = c.world;
        quad->style = c.style;
        quad->fill = c.fill;
        quad->texture = own.get();
        Image expected = Frame();
        quad->texture = onPage.get();
        Image actual = Frame();
        int differing = 0;
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x) {
                if (!Near(actual.At(x, y), expected.At(x, y), 2)) {
                    if (differing++ < 3) ADD_FAILURE() << fmt::format("pixel ({0}, {1})", x, y);
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(AtlasPage, PicturesOfOnePageShareABatchInTheirOrder) {
    RenderContext context(*renderer, camera->View(renderer->OutputSize()));
    context.DrawTexture(*onPage, {0, 0, 1, 1}, {1, 1}, {0.5f, 0.5f}, Affine({-0.5f, 0}));
    context.DrawTexture(*neighbour, {0, 0, 1, 1}, {1, 1}, {0.5f, 0.5f}, Affine({0.5f, 0}));
    ASSERT_EQ(context.Batches().size(), 1u);
    EXPECT_EQ(context.Batches()[0].texture, page.get());
    // The neighbour's corners point into its own place on the page.
    auto vertices = context.Vertices();
    ASSERT_EQ(vertices.size(), 8u);
    float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
    for (std::size_t i = 4; i < 8; ++i) {
        u0 = std::min(u0, vertices[i].u), u1 = std::max(u1, vertices[i].u);
        v0 = std::min(v0, vertices[i].v), v1 = std::max(v1, vertices[i].v);
    }
    EXPECT_FLOAT_EQ(u0, 43.0f / 128);
    EXPECT_FLOAT_EQ(u1, 63.0f / 128);
    EXPECT_FLOAT_EQ(v0, 1.0f / 64);
    EXPECT_FLOAT_EQ(v1, 21.0f / 64);
    ASSERT_EQ(context.Batches()[0].copyCount, 2);
    EXPECT_EQ(context.Copies()[1].source, (PixelRect{43, 1, 20, 20}));

    // From textures of their own they take a batch each.
    context.Reset(camera->View(renderer->OutputSize()));
    context.DrawTexture(*own, {0, 0, 1, 1}, {1, 1}, {0.5f, 0.5f}, Affine({-0.5f, 0}));
    context.DrawTexture(*neighbour, {0, 0, 1, 1}, {1, 1}, {0.5f, 0.5f}, Affine({0.5f, 0}));
    EXPECT_EQ(context.Batches().size(), 2u);
}

TEST_F(AtlasPage, APictureJoinsItsPagesBatchPastOthersOnlyWhereItMeetsNone) {
    // Page, own texture, page: the second page picture lies clear of the other texture at first, then
    // on it.
    auto view = camera->View(renderer->OutputSize());
    RenderContext context(*renderer, view);
    context.DrawTexture(*onPage, {0, 0, 1, 1}, {0.6f, 0.6f}, {0.3f, 0.3f}, Affine({-1.2f, 0}));
    context.DrawTexture(*own, {0, 0, 1, 1}, {0.6f, 0.6f}, {0.3f, 0.3f}, Affine({0, 0}));
    context.DrawTexture(*neighbour, {0, 0, 1, 1}, {0.6f, 0.6f}, {0.3f, 0.3f}, Affine({1.2f, 0}));
    auto batches = context.Batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].texture, page.get());
    EXPECT_EQ(batches[1].texture, own.get());
    // Both page pictures in the order they were added, their triangles on their own corners.
    ASSERT_EQ(batches[0].copyCount, 2);
    EXPECT_EQ(context.Copies()[batches[0].firstCopy + 1].source, (PixelRect{43, 1, 20, 20}));
    EXPECT_EQ(batches[0].vertexCount, 8);
    auto indices = context.Indices().subspan(batches[0].firstIndex, batches[0].indexCount);
    EXPECT_EQ(*std::max_element(indices.begin(), indices.end()), 7);
    EXPECT_EQ(batches[1].firstVertex, 8);
    EXPECT_EQ(context.Copies()[batches[1].firstCopy].source, (PixelRect{0, 0, 40, 30}));

    context.Reset(view);
    context.DrawTexture(*onPage, {0, 0, 1, 1}, {0.6f, 0.6f}, {0.3f, 0.3f}, Affine({-1.2f, 0}));
    context.DrawTexture(*own, {0, 0, 1, 1}, {0.6f, 0.6f}, {0.3f, 0.3f}, Affine({0, 0}));
    context.DrawTexture(*neighbour, {0, 0, 1, 1}, {0.6f, 0.6f}, {0.3f, 0.3f}, Affine({0.2f, 0.1f}));
    ASSERT_EQ(context.Batches().size(), 3u);
    EXPECT_EQ(context.Batches()[2].texture, page.get());
}

TEST_F(AtlasPage, PicturesTakenOutOfOrderIntoBatchesLookAsDrawnInOrder) {
    // Page, texture, page (clear of the texture: it joins the first), texture (over that page picture),
    // page (over the first texture: a batch of its own after it).
    struct Placed {
        Vec2 at;
        const Texture* batched;
    };
    const Placed placed[] = {{{-1.5f, 0.4f}, onPage.get()},
                             {{-0.5f, 0}, own.get()},
                             {{0.6f, 0.4f}, neighbour.get()},
                             {{1.0f, 0.1f}, own.get()},
                             {{-0.2f, -0.3f}, onPage.get()}};
    std::vector<PictureQuad*> quads;
    std::vector<std::shared_ptr<Texture>> apart;  // each quad's picture as a texture of its own
    for (const Placed& p : placed) {
        quads.push_back(engine.CreateNode("Quad")->AddComponent<PictureQuad>());
        quads.back()->world = Affine(p.at, p.at.x * 10, {0.5f, 0.5f});
        apart.push_back(renderer->CreateTexture(p.batched == neighbour.get() ? second : first));
    }
    for (std::size_t i = 0; i < quads.size(); ++i) quads[i]->texture = apart[i].get();
    Image expected = Frame();
    for (std::size_t i = 0; i < quads.size(); ++i) quads[i]->texture = placed[i].batched;
    Image actual = Frame();
    int differing = 0;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if (!Near(actual.At(x, y), expected.At(x, y), 2) && differing++ < 3)
                ADD_FAILURE() << fmt::format("pixel ({0}, {1})", x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RenderFixture, AnAtlasPictureThatGoesLeavesItsPlaceAndAPageGoesWithItsLast) {
    SpriteAtlas atlas;
    int pagesMade = 0;
    auto makePage = [&](int width, int height) {
        ++pagesMade;
        return renderer->CreateTexture(Image{width, height, std::vector<std::uint32_t>(width * height, 0)});
    };
    // A picture as the renderer keeps it: holding its page and its place.
    struct Held {
        std::shared_ptr<Texture> page;
        std::unique_ptr<SpriteAtlas::Lease> lease;
        int x = -1, y = -1;
    };
    auto take = [&](int width, int height) {
        auto place = atlas.Allocate(width, height, makePage);
        if (!place) return Held{};
        return Held{place->page, std::move(place->lease), place->x, place->y};
    };

    // Frames of 102 x 52 pixels, on shelves of 56 rows.
    constexpr int kAcross = SpriteAtlas::kPageSize / 102, kDown = SpriteAtlas::kPageSize / 56;
    constexpr int kOnPage = kAcross * kDown;
    std::vector<Held> held;
    for (int i = 0; i < kOnPage; ++i) held.push_back(take(100, 50));
    EXPECT_EQ(held[1].x, 102);
    EXPECT_EQ(held[kAcross].y, 56);
    EXPECT_EQ(pagesMade, 1);

    // Let go, a place is taken by the next picture that fits it, on the same page.
    const int middle = kAcross * 2 + 1;
    Held gone = std::move(held[middle]);
    gone = Held{};
    Held next = take(90, 40);
    EXPECT_EQ(next.page, held[0].page);
    EXPECT_EQ(next.x, held[middle - 1].x + 102);
    EXPECT_EQ(next.y, held[middle - 1].y);

    // With all but one gone, a page's worth of pictures fits on that page again.
    next = Held{};
    held.erase(held.begin() + 1, held.end());
    for (int i = 1; i < kOnPage; ++i) held.push_back(take(100, 50));
    EXPECT_EQ(pagesMade, 1);
    EXPECT_EQ(atlas.PageCount(), 1u);
    held.push_back(take(100, 50));
    EXPECT_EQ(pagesMade, 2);

    held.clear();
    EXPECT_EQ(atlas.PageCount(), 0u);
}
