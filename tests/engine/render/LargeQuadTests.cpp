// Large pictures, as rooms' backgrounds are, drawn offscreen: every part of the picture must land where
// its transform puts it, whether it is turned, mirrored or sheared.

#include "RenderFixture.h"

#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"

#include <glm/matrix.hpp>

#include <gtest/gtest.h>

#include <string>

using namespace Brakk::Engine;
using namespace Brakk::Engine::Test;

namespace {

constexpr int kTextureWidth = 1920;
constexpr int kTextureHeight = 1080;

// Red grows to the right and green downward, so a pixel's colour tells where in the picture it is.
Image Gradient() {
    Image image{kTextureWidth, kTextureHeight, {}};
    image.pixels.resize(static_cast<std::size_t>(kTextureWidth) * kTextureHeight);
    for (int y = 0; y < kTextureHeight; ++y) {
        for (int x = 0; x < kTextureWidth; ++x) {
            auto r = static_cast<std::uint32_t>(x * 255 / (kTextureWidth - 1));
            auto g = static_cast<std::uint32_t>(y * 255 / (kTextureHeight - 1));
            // Blue is 0x80 all over the picture and 0x48 in the background, so the two differ even
            // where red and green happen to match.
            image.pixels[static_cast<std::size_t>(y) * kTextureWidth + x] = 0xff000080u | r << 16 | g << 8;
        }
    }
    return image;
}

// Takes its transform straight from the test and not from its node, so a sheared one can be given
// as it is.
class TextureQuad : public Drawable {
  public:
    // Borrowed: the test's shared_ptr keeps it alive. Draw dereferences it, so it must be set
    // before a frame runs.
    const Texture* texture = nullptr;
    Vec2 size{12.8f, 7.2f};
    Affine2 world{1.0f};
    QuadStyle style;
    void Draw(RenderContext& context) override {
        // Half the size as the pivot puts the transform's origin in the picture's middle, which
        // the test's sums count on.
        context.DrawTexture(*texture, {0, 0, 1, 1}, size, size * 0.5f, world, style);
    }
};

}  // namespace

// Works backwards from the screen: takes a grid of pixels, finds where in the picture each should
// lie and compares the colour there.
TEST(LargeQuad, EveryPartOfABigPictureLandsWhereItsTransformPutsIt) {
    Engine engine{EngineOptions{.paths = Paths(RenderData(), {}), .virtualClock = true}};
    engine.GetLog().SetEcho(false);
    auto created = Renderer::CreateOffscreen(1280, 720);
    ASSERT_TRUE(created.renderer) << created.error;
    Renderer* renderer = engine.AddService(std::move(created.renderer));
    auto* camera = engine.CreateNode("Camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(3.6f);  // 100 pixels a unit
    camera->SetBackground(Color::FromRgba8(0x4a, 0x35, 0x48));
    std::shared_ptr<Texture> texture = renderer->CreateTexture(Gradient(), true);
    ASSERT_TRUE(texture);
    auto* quad = engine.CreateNode("Picture")->AddComponent<TextureQuad>();
    quad->texture = texture.get();

    struct Case {
        std::string name;
        Affine2 world;
        bool flipX = false, flipY = false;
    };
    const Case cases[] = {
        {"filling the view", Affine({0, 0})},
        {"mirrored both ways", Affine({0, 0}), true, true},
        {"mirrored left to right and shrunk", Affine({1, 0}, 0, {0.7f, 0.7f}), true, false},
        {"turned a quarter", Affine({0, 0}, 90, {0.55f, 0.55f})},
        {"turned and mirrored", Affine({0.5f, 0}, -30, {0.5f, 0.5f}), false, true},
        // A turned child of a squashed parent: no longer a rectangle.
        {"sheared", Affine({0, 0}, 0, {1, 0.6f}) * Affine({0, 0}, 30, {0.75f, 0.75f})},
    };
    for (const Case& c : cases) {
        // The one quad serves all cases, so the transform and both flips are set anew each time.
        quad->world = c.world;
        quad->style.flipX = c.flipX;
        quad->style.flipY = c.flipY;
        engine.RunFrame();
        Image frame = renderer->ReadPixels();
        ASSERT_EQ(frame.width, 1280);
        CameraView view = camera->View({1280, 720});
        glm::mat3 toQuad = glm::inverse(c.world);
        int checked = 0, wrong = 0;
        for (int y = 4; y < 720; y += 24) {
            for (int x = 4; x < 1280; x += 24) {
                Vec2 local = Transform(toQuad, view.PixelsToWorld({x + 0.5f, y + 0.5f}));
                // The flip happens in the picture's own space, before the transform, so it is
                // undone after the inverse; negating again undoes it.
                if (c.flipX) local.x = -local.x;
                if (c.flipY) local.y = -local.y;
                // For pixel (100, 100) in the case filling the view, local is (-5.395, 2.595),
                // which gives s = 0.079 and t = 0.860, so red 20 and green 36.
                float s = local.x / quad->size.x + 0.5f, t = local.y / quad->size.y + 0.5f;
                std::uint32_t expected = kPlum;  // the background
                if (s > 0.01f && s < 0.99f && t > 0.01f && t < 0.99f) {
                    // t runs up from the bottom while green grows downward, hence 1 - t.
                    auto r = static_cast<std::uint32_t>(std::lround(s * 255)),
                         g = static_cast<std::uint32_t>(std::lround((1 - t) * 255));
                    expected = r << 16 | g << 8 | 0x80;
                } else if (s > -0.01f && s < 1.01f && t > -0.01f && t < 1.01f) {
                    // Within a hundredth of a side the background may be mixed in, so neither
                    // colour can be demanded.
                    continue;  // on the edge
                }
                ++checked;
                // Every miss is counted but just the first three are described, so a case that is
                // wrong all over does not flood the output.
                if (!Near(Rgb(frame, x, y), expected, 4) && ++wrong <= 3) {
                    ADD_FAILURE() << c.name << ": at (" << x << ", " << y << ") "
                                  << Near(Rgb(frame, x, y), expected, 4).message();
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.name << ": of " << checked << " pixels";
    }
}
