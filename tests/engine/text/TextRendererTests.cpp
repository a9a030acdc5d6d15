#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Registry.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/TextService.h"
#include "engine/tween/Tweener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

using namespace Brakk::Engine;

namespace {

// An offscreen engine of 400 x 200 pixels whose camera shows 8 x 4 world units: 50 pixels a unit, the
// world's origin at pixel (200, 100).
struct TextRendererFixture : ::testing::Test {
    Engine engine{EngineOptions{.virtualClock = true}};
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    TextService* texts = nullptr;

    TextRendererFixture() {
        engine.GetLog().SetEcho(false);
        auto created = Renderer::CreateOffscreen(400, 200);
        EXPECT_TRUE(created.renderer) << created.error;
        renderer = engine.AddService(std::move(created.renderer));
        texts = &TextService::Install(engine);
        EXPECT_EQ(&TextService::Install(engine), texts);
        camera = engine.CreateNode("Camera")->AddComponent<Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(2);
        camera->SetBackground(Color::FromRgba8(0x2b, 0x21, 0x35));
    }

    TextRenderer* AddText(std::string text, Vec2 at) {
        Node* node = engine.CreateNode("Label");
        node->SetLocalPosition({at.x, at.y, 0});
        auto* label = node->AddComponent<TextRenderer>();
        label->SetText(std::move(text));
        label->SetSize(0.5f);
        return label;
    }

    // Bounds of the bright pixels in the frame.
    struct Ink {
        int left = std::numeric_limits<int>::max(), right = -1, top = std::numeric_limits<int>::max(),
            bottom = -1;
        int count = 0;
        int brightest = 0;
        float CenterX() const { return (left + right) / 2.0f; }
        float CenterY() const { return (top + bottom) / 2.0f; }
    };
    Ink Frame() {
        engine.RunFrame();
        Image image = renderer->ReadPixels();
        Ink ink;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                int green = static_cast<int>((image.At(x, y) >> 8) & 0xff);
                ink.brightest = std::max(ink.brightest, green);
                if (green < 160) continue;
                ++ink.count;
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            }
        }
        return ink;
    }
};

}  // namespace

TEST_F(TextRendererFixture, DrawsTheTextAtItsNodeAroundItsPivot) {
    TextRenderer* label = AddText("Boo!", {-2, 0});
    Ink ink = Frame();
    ASSERT_GT(ink.count, 100);
    EXPECT_NEAR(ink.CenterX(), 100, 4);  // x = -2 units
    EXPECT_NEAR(ink.CenterY(), 100, 6);

    label->GetNode().SetLocalPosition({2, 1, 0});
    Ink moved = Frame();
    EXPECT_NEAR(moved.CenterX(), 300, 4);
    EXPECT_NEAR(moved.CenterY(), 50, 6);

    // The pivot at the lower-left corner: the text lies up and to the right of the node.
    label->SetPivot({0, 0});
    Ink corner = Frame();
    EXPECT_GE(corner.left, 300);
    EXPECT_LE(corner.bottom, 50);
    auto bounds = label->WorldBounds();
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->x, 2, 0.1f);
    EXPECT_NEAR(bounds->y, 1, 0.1f);
    EXPECT_NEAR(bounds->width, label->PreferredSize().x, 0.15f);
}

TEST_F(TextRendererFixture, SharesTexturesAndLaysOutAgainOnlyWhenTheLookOrScaleChanges) {
    TextRenderer* a = AddText("Coins", {0, 1});
    TextRenderer* b = AddText("Coins", {0, -1});
    Ink first = Frame();
    EXPECT_EQ(texts->CachedTextureCount(), 1u);

    // A fade goes through the tint: no new texture.
    Tweener tweener(engine.GetTime());
    tweener.FadeTo(*a, 0, 0.5f);
    for (int i = 0; i < 15; ++i) {
        engine.RunFrame();
        tweener.Update();
    }
    EXPECT_NEAR(a->Alpha(), 0.5f, 0.01f);
    b->SetAlpha(0.5f);
    Ink faded = Frame();
    EXPECT_LT(faded.brightest, first.brightest - 60);
    EXPECT_EQ(texts->CachedTextureCount(), 1u);

    a->SetAlpha(1);
    b->SetColor(Color::FromRgba8(0xF9, 0xCE, 0x1E));
    Frame();
    EXPECT_EQ(texts->CachedTextureCount(), 2u);

    // Zooming in twice as far lays the text out at twice the pixels, and it shows twice as wide.
    b->GetNode().SetActive(false);
    a->GetNode().SetLocalPosition({0, 0, 0});
    Ink before = Frame();
    camera->SetOrthographicSize(1);
    Ink zoomed = Frame();
    EXPECT_EQ(texts->CachedTextureCount(), 3u);
    EXPECT_NEAR(zoomed.right - zoomed.left, 2 * (before.right - before.left), 6);
}

TEST_F(TextRendererFixture, ATextPushedOutOfTheCacheWhileAFrameIsDrawnStaysUntilItIsShown) {
    // Room for one text only: each label drawn pushes the other's texture out of the cache, in the
    // same frame in which that one was queued for drawing.
    texts->Textures().SetBudgetBytes(1);
    AddText("Left", {-2, 0});
    AddText("Right", {2, 0});
    engine.GetLog().ResetCounts();
    Ink both = Frame();
    EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
    EXPECT_EQ(texts->CachedTextureCount(), 1u);
    EXPECT_LT(both.left, 150);
    EXPECT_GT(both.right, 250);
    Ink again = Frame();
    EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
    EXPECT_EQ(again.count, both.count);
}

// A clock draws a text of its own each second: the texts not drawn for ten seconds leave the cache, and
// one shown again is drawn again.
TEST_F(TextRendererFixture, TextsNotDrawnForTenSecondsLeaveTheCache) {
    AddText("Coins", {0, 1});
    TextRenderer* hidden = AddText("00:01", {0, -1});
    Ink both = Frame();
    EXPECT_EQ(texts->CachedTextureCount(), 2u);
    hidden->GetNode().SetActive(false);
    for (int i = 0; i < 580; ++i) engine.RunFrame();
    EXPECT_EQ(texts->CachedTextureCount(), 2u);
    for (int i = 0; i < 40; ++i) engine.RunFrame();
    EXPECT_EQ(texts->CachedTextureCount(), 1u);
    for (int i = 0; i < 620; ++i) engine.RunFrame();
    EXPECT_EQ(texts->CachedTextureCount(), 1u);  // the one drawn all along stays
    hidden->GetNode().SetActive(true);
    EXPECT_EQ(Frame().count, both.count);
    EXPECT_EQ(texts->CachedTextureCount(), 2u);
}

// Laid out ahead for a draw that does not come, a text is let go of two seconds later; asked for again
// meanwhile, or once drawn, it is not laid out a second time. Without a layouter of its own for them,
// the service lays out nothing ahead.
TEST_F(TextRendererFixture, TextsLaidOutAheadAndNeverDrawnAreLetGoOf) {
    TextStyle style;
    style.size = 40;
    texts->RenderAhead("Coins", style);
    engine.RunFrame();
    EXPECT_EQ(texts->AheadCount(), 0u);

    texts->AdoptAheadLayouter(TextLayouter());
    texts->RenderAhead("Coins", style);
    texts->RenderAhead("Coins", style);
    texts->RenderAhead("Lives", style);
    texts->Texture(*renderer, "Lives", style);  // drawn before the worker came to it
    engine.RunFrame();
    for (int i = 0; i < 200 && texts->AheadCount() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine.RunFrame();
    }
    EXPECT_EQ(texts->AheadCount(), 1u);
    texts->RenderAhead("Lives", style);  // drawn already
    for (int i = 0; i < 110; ++i) engine.RunFrame();
    EXPECT_EQ(texts->AheadCount(), 1u);
    for (int i = 0; i < 30; ++i) engine.RunFrame();
    EXPECT_EQ(texts->AheadCount(), 0u);
    EXPECT_EQ(texts->CachedTextureCount(), 1u);
}

TEST_F(TextRendererFixture, IsRegisteredWithItsAuthoredFields) {
    const TypeInfo* type = engine.GetRegistry().Find("Brakk.Engine.TextRenderer");
    ASSERT_TRUE(type);
    for (const char* field : {"text", "font", "size", "wrapWidth", "align", "verticalAlign", "outlineWidth",
                              "rightToLeft", "richText", "pivot", "sortingLayer"}) {
        EXPECT_TRUE(type->FindField(field)) << field;
    }
    struct Context : ReadContext {
        void Error(const Value&, std::string_view) override {}
        void ResolveNode(const Value&, std::function<void(Node*)>) override {}
        std::shared_ptr<Asset> LoadAsset(const Value&, std::type_index) override { return nullptr; }
    } context;
    TextAlign align = TextAlign::Left;
    EXPECT_TRUE(FieldCodec<TextAlign>::Read(align, Value::Scalar("justified"), context));
    EXPECT_EQ(align, TextAlign::Justified);
    TextVerticalAlign vertical = TextVerticalAlign::Top;
    EXPECT_TRUE(FieldCodec<TextVerticalAlign>::Read(vertical, Value::Scalar("bottom"), context));
    EXPECT_EQ(vertical, TextVerticalAlign::Bottom);
}
