#include "RenderFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderClasses.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <span>
#include <thread>

using namespace Brakk::Engine;
using namespace Brakk::Engine::Test;
namespace fs = std::filesystem;

TEST_F(RenderFixture, DrawsASpriteWhereTheCameraShowsIt) {
    AddSprite("Square", "marks.svg#square");  // 2 x 2 units around the origin: pixels 50..150
    Image frame = Frame();
    ASSERT_EQ(frame.width, 200);
    EXPECT_TRUE(Near(Rgb(frame, 100, 50), kCoral));
    EXPECT_TRUE(Near(Rgb(frame, 52, 2), kCoral));
    EXPECT_TRUE(Near(Rgb(frame, 47, 50), kPlum));
    EXPECT_TRUE(Near(Rgb(frame, 153, 50), kPlum));

    // The camera moves right by a unit: the square moves left by 50 pixels.
    camera->GetNode().SetPosition({1, 0, 0});
    frame = Frame();
    EXPECT_TRUE(Near(Rgb(frame, 20, 50), kCoral));
    EXPECT_TRUE(Near(Rgb(frame, 103, 50), kPlum));
    EXPECT_TRUE(errors.empty());
}

TEST_F(RenderFixture, TintFlashFlipAndFillChangeWhatIsDrawn) {
    struct Case {
        const char* name;
        std::function<void(SpriteRenderer&)> set;
        std::vector<std::tuple<int, int, std::uint32_t>> pixels;
    };
    const std::vector<Case> cases = {
        {"red tint",
         [](SpriteRenderer& s) {
             s.SetTint({1, 0, 0, 1});
         },
         {{100, 50, 0xd90000}}},
        {"half transparent",
         [](SpriteRenderer& s) {
             s.SetTint({1, 1, 1, 0.5f});
         },
         {{100, 50, 0x924d4b}}},
        {"full white flash",
         [](SpriteRenderer& s) {
             s.SetFlash({1, 1, 1, 1}, 1);
         },
         {{100, 50, 0xffffff}}},
        {"half white flash",
         [](SpriteRenderer& s) {
             s.SetFlash({1, 1, 1, 1}, 0.5f);
         },
         {{100, 50, 0xffe4ce}}},
        {"fill from the left",
         [](SpriteRenderer& s) {
             s.SetFill({FillMethod::Horizontal, FillOrigin::Start, 0.5f});
         },
         {{75, 50, kCoral}, {125, 50, kPlum}}},
        {"fill from the right",
         [](SpriteRenderer& s) {
             s.SetFill({FillMethod::Horizontal, FillOrigin::End, 0.5f});
         },
         {{75, 50, kPlum}, {125, 50, kCoral}}},
        {"fill from the bottom",
         [](SpriteRenderer& s) {
             s.SetFill({FillMethod::Vertical, FillOrigin::Start, 0.25f});
         },
         {{100, 90, kCoral}, {100, 60, kPlum}}},
        {"a quarter clockwise from the top",
         [](SpriteRenderer& s) {
             s.SetFill({FillMethod::Radial, FillOrigin::Start, 0.25f});
         },
         {{125, 25, kCoral}, {75, 25, kPlum}, {125, 75, kPlum}}},
        {"three quarters counter-clockwise",
         [](SpriteRenderer& s) {
             s.SetFill({FillMethod::Radial, FillOrigin::End, 0.75f});
         },
         {{75, 25, kCoral}, {75, 75, kCoral}, {125, 75, kCoral}, {125, 25, kPlum}}},
        {"empty fill",
         [](SpriteRenderer& s) {
             s.SetFill({FillMethod::Vertical, FillOrigin::Start, 0});
         },
         {{100, 50, kPlum}}},
        {"flipped about a pivot on the left edge",
         [](SpriteRenderer& s) {
             s.GetSprite()->SetNormalisedPivot({0, 0.5f});
             s.SetFlipX(true);
         },
         {{25, 50, kCoral}, {125, 50, kPlum}}},
    };
    for (const Case& c : cases) {
        SpriteRenderer* sprite = AddSprite(c.name, "marks.svg#square");
        sprite->GetSprite()->SetNormalisedPivot({0.5f, 0.5f});
        c.set(*sprite);
        Image frame = Frame();
        for (auto [x, y, colour] : c.pixels)
            EXPECT_TRUE(Near(Rgb(frame, x, y), colour, 4)) << c.name << " at " << x;
        engine.DestroyImmediate(&sprite->GetNode());
    }
}

TEST_F(RenderFixture, WorldBoundsFollowTheNodeAndTheFlip) {
    SpriteRenderer* sprite = AddSprite("Square", "marks.svg#square", {1, 0});
    sprite->GetSprite()->SetNormalisedPivot({0, 0});
    sprite->GetNode().SetLocalScale({0.5f, 1});
    EXPECT_EQ(sprite->WorldBounds(), (Rect{1, 0, 1, 2}));
    sprite->SetFlipX(true);
    sprite->SetFlipY(true);
    EXPECT_EQ(sprite->WorldBounds(), (Rect{0, -2, 1, 2}));
}

TEST_F(RenderFixture, SortsByLayerThenOrderThenSceneOrder) {
    struct Case {
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        std::uint32_t top;
    };
    // A (coral) comes before B (teal) in the scene; both cover the centre pixel.
    for (const Case& c :
         {Case{"Default", 0, "Default", 0, kTeal}, Case{"Default", 1, "Default", 0, kCoral},
          Case{"Foreground", 0, "Default", 5, kCoral}, Case{"Background", 9, "Default", 0, kTeal},
          Case{"SpriteAnimation", 0, "default", 0, kCoral}, Case{"Nope", 3, "Default", 0, kTeal}}) {
        SpriteRenderer* a = AddSprite("A", "marks.svg#square");
        SpriteRenderer* b = AddSprite("B", "marks.svg#bar");
        a->SetSortingLayer(c.layerA);
        a->SetSortingOrder(c.orderA);
        b->SetSortingLayer(c.layerB);
        b->SetSortingOrder(c.orderB);
        EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), c.top))
            << c.layerA << c.orderA << " over " << c.layerB << c.orderB;
        engine.DestroyImmediate(&a->GetNode());
        engine.DestroyImmediate(&b->GetNode());
    }
    renderer->SetSortingLayers({"Back", "Front"});
    EXPECT_EQ(renderer->SortingLayerIndex("front"), 1);
    EXPECT_EQ(renderer->SortingLayerIndex("Default"), 0);  // not listed: the first layer
}

TEST_F(RenderFixture, MasksInactiveNodesAndCameraLayersLimitDrawing) {
    SpriteRenderer* sprite = AddSprite("Square", "marks.svg#square");
    Node* maskNode = engine.CreateNode("Mask");
    auto* mask = maskNode->AddComponent<SpriteMask>();
    mask->SetArea({-0.5f, -1, 1, 2});  // pixels 75..125
    sprite->SetMask(mask->GetHandle<SpriteMask>());
    Image frame = Frame();
    EXPECT_TRUE(Near(Rgb(frame, 100, 50), kCoral));
    EXPECT_TRUE(Near(Rgb(frame, 60, 50), kPlum));
    EXPECT_TRUE(Near(Rgb(frame, 140, 50), kPlum));

    mask->SetEnabled(false);
    EXPECT_TRUE(Near(Rgb(Frame(), 60, 50), kCoral));

    sprite->GetNode().SetLayer(3);
    camera->SetCullingMask(~(1u << 3));
    EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kPlum));
    camera->SetCullingMask(~0u);
    sprite->SetEnabled(false);
    EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kPlum));
    sprite->SetEnabled(true);
    sprite->GetNode().SetActive(false);
    EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kPlum));
}

TEST_F(RenderFixture, CamerasDrawInDepthOrderIntoTheirViewports) {
    AddSprite("Square", "marks.svg#square");
    // An overlay camera on the right half, looking far away at nothing, clearing to teal.
    Node* node = engine.CreateNode("Overlay");
    node->SetPosition({100, 0, 0});
    auto* overlay = node->AddComponent<Camera>();
    overlay->SetViewport({0.5f, 0, 0.5f, 1});
    overlay->SetBackground(Color::FromRgba8(0x86, 0xb3, 0xa8));
    overlay->SetDepth(1);
    Image frame = Frame();
    EXPECT_TRUE(Near(Rgb(frame, 90, 50), kCoral));
    EXPECT_TRUE(Near(Rgb(frame, 110, 50), kTeal));
    EXPECT_EQ(Camera::Main(engine), camera);
}

TEST_F(RenderFixture, ScreenshotsArePngFilesOfTheFrame) {
    AddSprite("Square", "marks.svg#square");
    fs::path path = fs::temp_directory_path() / ("brakk-shot-" + std::to_string(::getpid()) + ".png");
    engine.RunFrame();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(path);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), 200);  // the header's width and height
    EXPECT_EQ(be32(20), 100);

    errors.clear();
    EXPECT_FALSE(renderer->SaveScreenshot(fs::temp_directory_path() / "no-such-folder-brakk" / "shot.png"));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RenderFixture, TexturesAreCachedByScaleStep) {
    AddSprite("Square", "marks.svg#square");
    Frame();
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    camera->SetOrthographicSize(1.03f);  // within the same step
    Frame();
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    camera->SetOrthographicSize(0.5f);  // zoomed in twice: rasterised again, at once offscreen
    Frame();
    EXPECT_EQ(renderer->CachedTextureCount(), 2u);

    // With rasterising in the background, the nearest scale shows until the new one is ready; the one
    // shown before that goes as it comes.
    renderer->SetAsyncRasterisation(true);
    camera->SetOrthographicSize(0.25f);
    Image frame = Frame();
    EXPECT_TRUE(Near(Rgb(frame, 100, 50), kCoral));
    renderer->FinishRasterisation();
    EXPECT_EQ(renderer->CachedTextureCount(), 2u);
    EXPECT_EQ(renderer->PendingRasterisations(), 0u);

    float scale = Renderer::RasterScale(137);
    EXPECT_NEAR(scale / 137, 1, 0.045);
}

namespace {

// The bar at twice its size below an inactive node: not drawn until that node is active.
Node* AddHiddenBar(Engine& engine, SpriteLibrary& sprites, const std::string& name) {
    Node* parent = engine.CreateNode(name);
    parent->SetActive(false);
    Node* child = parent->CreateChild("Jar");
    child->SetLocalScale({2, 2});
    child->AddComponent<SpriteRenderer>()->SetSprite(sprites.Get("marks.svg#bar"));
    return parent;
}

}  // namespace

TEST_F(RenderFixture, PreloadedSpritesAreNotRasterisedAgain) {
    SpriteRenderer* crate = AddSprite("Crate", "crate.svg");
    Node* parent = AddHiddenBar(engine, *sprites, "Shelf");

    renderer->PreloadScene(engine, *crate->GetNode().GetScene());
    renderer->FinishRasterisation();
    EXPECT_EQ(renderer->CachedTextureCount(), 2u);
    parent->SetActive(true);
    Frame();
    EXPECT_EQ(renderer->CachedTextureCount(), 2u);
}

// Sprites loaded and drawn ahead elsewhere join the library and the renderer: the scene then gets the
// same sprite and shows the picture made for it, unless that picture is of another size. A sprite the
// library already holds stays its own.
TEST_F(RenderFixture, SpritesAndPicturesMadeAheadAreTakenUp) {
    std::shared_ptr<Sprite> held = sprites->Get("crate.svg");
    SpriteLibrary ahead(RenderData());
    std::string error;
    std::shared_ptr<Sprite> square = ahead.Load("marks.svg#square", error);
    std::shared_ptr<Sprite> bar = ahead.Load("marks.svg#bar", error);
    ASSERT_TRUE(square && bar && ahead.Load("crate.svg", error)) << error;
    sprites->Adopt(std::move(ahead));
    EXPECT_EQ(sprites->Get("marks.svg#square"), square);
    EXPECT_EQ(sprites->Get("marks.svg#bar"), bar);
    EXPECT_EQ(sprites->Get("crate.svg"), held);

    // Pictures of the other swatch's colour: which one is shown tells whose picture it is.
    auto picture = [](glm::ivec2 size, std::uint32_t colour) {
        Image image;
        image.width = size.x;
        image.height = size.y;
        image.pixels.assign(static_cast<std::size_t>(size.x) * size.y, 0xff000000u | colour);
        return image;
    };
    const float ppu = 50;
    renderer->AdoptPicture(square, ppu, picture(square->PixelSize(Renderer::RasterScale(ppu)), kTeal));
    renderer->AdoptPicture(bar, ppu, picture(bar->PixelSize(Renderer::RasterScale(ppu)) + 1, kCoral));
    AddSprite("Square", "marks.svg#square");
    Image frame = Frame();
    EXPECT_TRUE(Near(Rgb(frame, 60, 50), kTeal));
    AddSprite("Bar", "marks.svg#bar");  // 1 x 0.5 units over the square's middle
    frame = Frame();
    EXPECT_TRUE(Near(Rgb(frame, 60, 50), kTeal));
    EXPECT_TRUE(Near(Rgb(frame, 100, 50), kTeal));
    EXPECT_TRUE(Near(Rgb(frame, 100, 30), kTeal));
    EXPECT_TRUE(errors.empty());
}

TEST_F(RenderFixture, AFrameMakesThePreloadedPictureItShowsWithoutWaitingForTheRest) {
    renderer->SetAsyncRasterisation(true);
    // Big pictures first, each at a scale of its own: they keep the workers busy far longer than a frame.
    std::shared_ptr<Sprite> crate = sprites->Get("crate.svg");
    for (int i = 0; i < 6; ++i) renderer->Preload(std::span(&crate, 1), 400 * std::exp2(i / 8.0f));
    // The square queued behind them, at the scale the camera shows it.
    std::shared_ptr<Sprite> square = sprites->Get("marks.svg#square");
    renderer->Preload(std::span(&square, 1), 50);
    AddSprite("Square", "marks.svg#square");

    Image frame = Frame();
    EXPECT_TRUE(Near(Rgb(frame, 100, 50), kCoral));
    EXPECT_GT(renderer->PendingRasterisations(), 0u);
    renderer->FinishRasterisation();
    EXPECT_EQ(renderer->PendingRasterisations(), 0u);
    EXPECT_EQ(renderer->CachedTextureCount(), 7u);  // each made once
    EXPECT_TRUE(errors.empty());
}

// Pictures made in the background go up a share a frame, and the one a frame shows at once.
TEST_F(RenderFixture, MadePicturesGoUpOverFramesAndTheOneShownAtOnce) {
    renderer->SetAsyncRasterisation(true);
    renderer->SetUploadBudget(0);
    std::shared_ptr<Sprite> crate = sprites->Get("crate.svg");
    for (int i = 0; i < 3; ++i) renderer->Preload(std::span(&crate, 1), 20 * std::exp2(i / 8.0f));
    std::shared_ptr<Sprite> square = sprites->Get("marks.svg#square");
    renderer->Preload(std::span(&square, 1), 50);
    // Time enough for the workers to make all four (none goes up before a frame).
    ::usleep(200000);
    EXPECT_EQ(renderer->PendingRasterisations(), 4u);
    AddSprite("Square", "marks.svg#square");
    EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kCoral));
    EXPECT_LE(renderer->CachedTextureCount(), 2u);
    std::size_t before = renderer->CachedTextureCount();
    for (int i = 0; i < 200 && renderer->CachedTextureCount() < 4; ++i) {
        Frame();
        EXPECT_LE(renderer->CachedTextureCount(), before + 1);
        before = renderer->CachedTextureCount();
        ::usleep(1000);
    }
    EXPECT_EQ(renderer->CachedTextureCount(), 4u);
    EXPECT_EQ(renderer->PendingRasterisations(), 0u);
    EXPECT_TRUE(errors.empty());
}

namespace {

// Preloads a dozen pictures of 1 MB or so, a scale step apart (three times the bound on those waiting to
// go up), and gives the workers time to make what they may; the largest picture's bytes.
std::size_t PreloadDozenLargePictures(Renderer& renderer, SpriteLibrary& sprites, std::size_t count) {
    renderer.SetAsyncRasterisation(true);
    std::shared_ptr<Sprite> crate = sprites.Get("crate.svg");
    const float ppu = 512.0f / crate->SourceBounds().height;
    std::size_t largest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        float scale = ppu * std::exp2(static_cast<float>(i) / 8.0f - 0.75f);
        glm::ivec2 size = crate->PixelSize(Renderer::RasterScale(scale));
        largest = std::max(largest, static_cast<std::size_t>(size.x) * size.y * 4);
        renderer.Preload(std::span(&crate, 1), scale);
    }
    ::usleep(300000);
    return largest;
}

}  // namespace

// The workers do not run far ahead of the frames that put their pictures up: what waits stays near 4 MB,
// and waiting for them all still ends.
TEST_F(RenderFixture, PicturesWaitingToGoUpAreBounded) {
    const std::size_t count = 12;
    std::size_t largest = PreloadDozenLargePictures(*renderer, *sprites, count);
    ASSERT_GT(count * largest / 2, std::size_t{8} << 20);
    EXPECT_GT(renderer->WaitingPictureBytes(), 0u);
    EXPECT_LT(renderer->WaitingPictureBytes(), (std::size_t{4} << 20) + 2 * largest);
    EXPECT_EQ(renderer->PendingRasterisations(), count) << "none goes up before a frame";
    // Frames put them up and the workers go on.
    for (int i = 0; i < 400 && renderer->PendingRasterisations() > 0; ++i) {
        Frame();
        EXPECT_LT(renderer->WaitingPictureBytes(), (std::size_t{4} << 20) + 2 * largest);
        ::usleep(1000);
    }
    EXPECT_EQ(renderer->PendingRasterisations(), 0u);
    EXPECT_EQ(renderer->WaitingPictureBytes(), 0u);
    EXPECT_TRUE(errors.empty());
}

// A frame whose share of time put up only some of the pictures made leaves the rest collected and not yet
// up, which the workers wait for: waiting for all of them puts those up first, and ends.
TEST_F(RenderFixture, WaitingForPicturesEndsAfterAFrameLeftSomeMade) {
    renderer->SetUploadBudget(0);
    PreloadDozenLargePictures(*renderer, *sprites, 12);
    Frame();
    EXPECT_GT(renderer->WaitingPictureBytes(), 0u);
    renderer->FinishRasterisation();
    EXPECT_EQ(renderer->PendingRasterisations(), 0u);
    EXPECT_EQ(renderer->WaitingPictureBytes(), 0u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RenderFixture, PicturesNotShownForAWhileAreLetGo) {
    SpriteRenderer* square = AddSprite("Square", "marks.svg#square");
    Frame();
    camera->SetOrthographicSize(0.5f);
    Frame();
    EXPECT_EQ(renderer->CachedTextureCount(), 2u);
    // The scale the zoom has left goes after a tenth of a second, not to be held beside the new one
    // while the zoom's other pictures are made; the one shown stays.
    for (int i = 0; i < 4; ++i) engine.RunFrame();
    EXPECT_EQ(renderer->CachedTextureCount(), 2u);
    for (int i = 0; i < 4; ++i) engine.RunFrame();
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    // Out of sight for ten seconds, far from the view: its picture goes too, and comes back when needed.
    square->GetNode().SetLocalPosition({30, 0, 0});
    for (int i = 0; i < 650; ++i) engine.RunFrame();
    EXPECT_EQ(renderer->CachedTextureCount(), 0u);
    square->GetNode().SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kCoral));
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
}

// A scene that loads lets go of the last scene's pictures before its own are made, and of what was still
// shown then (a loading screen) a second after it was last shown; its own keep the ten seconds.
TEST_F(RenderFixture, ALoadedSceneLetsGoOfWhatWasShownBeforeIt) {
    SpriteRenderer* old = AddSprite("Old", "crate.svg");
    SpriteRenderer* wallpaper = AddSprite("Wallpaper", "marks.svg#square");
    Frame();
    EXPECT_EQ(renderer->CachedTextureCount(), 2u);
    engine.Destroy(&old->GetNode());
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    EXPECT_EQ(renderer->CachedTextureCount(), 2u);

    renderer->PreloadScene(engine, *wallpaper->GetNode().GetScene());
    renderer->FinishRasterisation();
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kCoral));
    SpriteRenderer* own = AddSprite("Own", "marks.svg#bar");
    Frame();
    EXPECT_EQ(renderer->CachedTextureCount(), 2u);

    wallpaper->GetNode().SetActive(false);
    own->GetNode().SetActive(false);
    for (int i = 0; i < 45; ++i) engine.RunFrame();
    EXPECT_EQ(renderer->CachedTextureCount(), 2u);
    for (int i = 0; i < 45; ++i) engine.RunFrame();
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    for (int i = 0; i < 600; ++i) engine.RunFrame();
    EXPECT_EQ(renderer->CachedTextureCount(), 0u);
    // Shown again, it is made again.
    wallpaper->GetNode().SetActive(true);
    EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kCoral));
    EXPECT_TRUE(errors.empty());
}

// Under something that covers the whole output, what no view shows goes; it is made again at the scale it
// had, in the background, and shows as before without a picture made in the frame. What is shown stays.
TEST_F(RenderFixture, PicturesSetAsideAreMadeAgainAtTheirScale) {
    renderer->SetAsyncRasterisation(true);
    SpriteRenderer* cover = AddSprite("Cover", "marks.svg#square");
    Node* level = AddHiddenBar(engine, *sprites, "Level");
    renderer->PreloadScene(engine, *cover->GetNode().GetScene());
    renderer->FinishRasterisation();
    Frame();
    EXPECT_EQ(renderer->CachedTextureCount(), 2u);

    for (int i = 0; i < 10; ++i) engine.RunFrame();
    renderer->SetAsideUnshown();
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    TextureUse held = renderer->TextureMemory();
    renderer->RestoreSetAside();
    // Nothing is made before a frame draws the scenes: a program that ends under a film makes none.
    EXPECT_EQ(renderer->PendingRasterisations(), 0u);
    engine.RunFrame();
    renderer->FinishRasterisation();
    EXPECT_EQ(renderer->CachedTextureCount(), 2u);
    EXPECT_GT(renderer->TextureMemory().spriteBytes, held.spriteBytes);
    // Restored once: a second call makes nothing.
    renderer->RestoreSetAside();
    EXPECT_EQ(renderer->PendingRasterisations(), 0u);

    cover->GetNode().SetActive(false);
    level->SetActive(true);
    Image frame = Frame();
    EXPECT_EQ(renderer->PendingRasterisations(), 0u);
    EXPECT_EQ(renderer->CachedTextureCount(), 2u);
    EXPECT_TRUE(Near(Rgb(frame, 100, 50), kTeal));
    EXPECT_TRUE(Near(Rgb(frame, 60, 50), kTeal));
    EXPECT_TRUE(Near(Rgb(frame, 30, 50), kPlum));
    EXPECT_TRUE(errors.empty());
}

// A film that ends as the level behind it is unloaded: what only the level showed is not made again, and
// the level is not drawn in the frame it goes in. A sprite that something staying shows too comes back.
TEST_F(RenderFixture, PicturesOnlyNodesBeingDestroyedShowAreNotMadeAgain) {
    renderer->SetAsyncRasterisation(true);
    SpriteRenderer* square = AddSprite("Square", "marks.svg#square");
    Node* level = engine.CreateNode("Level");
    auto* bar = level->CreateChild("Bar")->AddComponent<SpriteRenderer>();
    bar->SetSprite(sprites->Get("marks.svg#bar"));
    bar->GetNode().SetLocalPosition({-1, 0, 0});
    auto* twin = level->CreateChild("Twin")->AddComponent<SpriteRenderer>();
    twin->SetSprite(square->GetSprite());
    Frame();
    renderer->FinishRasterisation();
    EXPECT_EQ(renderer->CachedTextureCount(), 2u);

    square->GetNode().SetActive(false);
    level->SetActive(false);
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    renderer->SetAsideUnshown();
    EXPECT_EQ(renderer->CachedTextureCount(), 0u);
    renderer->RestoreSetAside();
    level->SetActive(true);
    engine.Destroy(level);
    Image frame = Frame();
    renderer->FinishRasterisation();
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);  // the square, which the staying node shows
    EXPECT_TRUE(Near(Rgb(frame, 100, 50), kPlum));
    EXPECT_TRUE(Near(Rgb(frame, 50, 50), kPlum));
    EXPECT_TRUE(errors.empty());
}

TEST_F(RenderFixture, WhatIsNearTheViewIsMadeAheadAndKept) {
    renderer->SetAsyncRasterisation(true);
    // Just right of the view (4 x 2 units), and far away.
    AddSprite("Near", "marks.svg#square", {3.5f, 0});
    AddSprite("Far", "marks.svg#bar", {12, 0});
    Frame();
    renderer->FinishRasterisation();
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    for (int i = 0; i < 700; ++i) engine.RunFrame();
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    // Panned to it, it shows at once, with no picture made in the frame.
    camera->GetNode().SetLocalPosition({3.5f, 0, 0});
    EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kCoral));
    EXPECT_EQ(renderer->PendingRasterisations(), 0u);
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
}

// A zoom makes the new scale of what is in view; what is only near it keeps the picture it has until it
// comes into view, where that picture stands in while the new one is made.
TEST_F(RenderFixture, AZoomLeavesThePicturesNearTheViewAtTheirScale) {
    renderer->SetAsyncRasterisation(true);
    AddSprite("Near", "marks.svg#square", {3.3f, 0});  // 2 units wide: just right of the view
    Frame();
    renderer->FinishRasterisation();
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    camera->SetOrthographicSize(0.8f);  // three steps in, and still near
    for (int i = 0; i < 30; ++i) Frame();
    renderer->FinishRasterisation();
    EXPECT_EQ(renderer->PendingRasterisations(), 0u);
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    for (int i = 0; i < 700; ++i) engine.RunFrame();
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);  // kept, as near
    camera->GetNode().SetLocalPosition({3.3f, 0, 0});
    EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kCoral));
    EXPECT_GT(renderer->PendingRasterisations(), 0u);
    renderer->FinishRasterisation();
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kCoral));
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);  // the new scale, the old one gone
    EXPECT_TRUE(errors.empty());
}

TEST_F(RenderFixture, AZoomMakesPicturesOnlyWhereItStopsOrFarFromThoseThereAre) {
    AddSprite("Square", "marks.svg#square");
    Frame();
    auto bytes = [&] { return renderer->TextureMemory().spriteBytes; };
    std::size_t first = bytes();
    renderer->SetAsyncRasterisation(true);
    // A step of the zoom: the picture there is near enough to show while the zoom goes on.
    camera->SetOrthographicSize(std::exp2(-1.0f / 8));
    Frame();
    renderer->FinishRasterisation();
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    EXPECT_EQ(bytes(), first);
    // Staying there, the sprite gets a picture of that scale, which takes the first one's place.
    for (int i = 0; i < 20; ++i) Frame();
    renderer->FinishRasterisation();
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    std::size_t second = bytes();
    EXPECT_GT(second, first);
    // Far from it, one is asked for at once.
    camera->SetOrthographicSize(0.5f);
    Frame();
    renderer->FinishRasterisation();
    EXPECT_GT(bytes(), second);
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
}

TEST_F(RenderFixture, AScaleOnlyShownInPlaceOfTheNewOneGoesWhenThatComes) {
    SpriteRenderer* square = AddSprite("Square", "marks.svg#square");
    Frame();
    renderer->SetAsyncRasterisation(true);
    // Hidden for a moment, then back far from the scale of its picture: that one stands in while the
    // new one is made.
    square->GetNode().SetActive(false);
    for (int i = 0; i < 10; ++i) Frame();
    square->GetNode().SetActive(true);
    camera->SetOrthographicSize(0.5f);
    EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kCoral));
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    // The frame that takes the new picture lets go of the old one, which nothing has asked for itself
    // since it was hidden (the frames between show the old one in its place).
    for (int i = 0; i < 5000 && renderer->PendingRasterisations() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kCoral));
    }
    ASSERT_EQ(renderer->PendingRasterisations(), 0u);
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kCoral));
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
}

// A zoom that passes several steps while their pictures are made holds one picture of the sprite at a
// time: each that comes lets go of those asked for before it, and one for a step the zoom has already
// left for a near one that has its picture is not kept.
TEST_F(RenderFixture, AZoomHoldsOnePictureOfASpriteAtATime) {
    AddSprite("Square", "marks.svg#square");
    Frame();
    renderer->SetAsyncRasterisation(true);
    for (float steps : {3.0f, 5.0f, 4.0f}) {
        camera->SetOrthographicSize(std::exp2(-steps / 8));
        EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kCoral));
        EXPECT_LE(renderer->CachedTextureCount(), 1u);
    }
    for (int i = 0; i < 60 || (i < 5000 && renderer->PendingRasterisations() > 0); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kCoral));
        ASSERT_LE(renderer->CachedTextureCount(), 1u) << "frame " << i;
    }
    EXPECT_EQ(renderer->PendingRasterisations(), 0u);
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    EXPECT_TRUE(errors.empty());
}

// Near the view, a sprite with no picture yet has one made ahead while a zoom goes on, not one of each
// scale the zoom passes before that one is done; in view it waits for that one, which stands in.
TEST_F(RenderFixture, AZoomMakesOnePictureAheadOfWhatIsNearTheView) {
    renderer->SetAsyncRasterisation(true);
    // Big pictures keep the workers busy meanwhile.
    std::vector<std::shared_ptr<Sprite>> big{sprites->Get("crate.svg"), sprites->Get("marks.svg#bar")};
    renderer->Preload(big, 1500);
    AddSprite("Near", "marks.svg#square", {3.3f, 0});  // 2 units wide: just right of the view
    for (float steps : {1.0f, 2.0f, 3.0f}) {
        camera->SetOrthographicSize(std::exp2(-steps / 8));
        Frame();
    }
    renderer->FinishRasterisation();
    EXPECT_EQ(renderer->CachedTextureCount(), 3u);
    camera->GetNode().SetLocalPosition({3.3f, 0, 0});
    EXPECT_TRUE(Near(Rgb(Frame(), 100, 50), kCoral));
    EXPECT_TRUE(errors.empty());
}

TEST(Renderer, OffscreenSizeMustBePositive) {
    auto created = Renderer::CreateOffscreen(0, 720);
    EXPECT_FALSE(created.renderer);
    EXPECT_FALSE(created.error.empty());
}

TEST(RenderClasses, ASceneFileMakesCamerasAndSprites) {
    fs::path root = fs::temp_directory_path() / ("brakk-render-content-" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "props");
    fs::copy_file(RenderData() / "marks.svg", root / "props/marks.svg", fs::copy_options::overwrite_existing);
    std::ofstream(root / "scenes/scenes.yaml") << "- scenes/shot.yaml\n";
    std::ofstream(root / "scenes/shot.yaml") << R"(nodes:
  - name: Camera
    components:
      - class: Brakk.Engine.Camera
        main: true
        size: 1
        background: "#4a3548"
  - name: Bar
    components:
      - class: Brakk.Engine.SpriteRenderer
        sprite: "props/marks.svg#square"
        sortingLayer: Foreground
        fill: {method: horizontal, origin: end, amount: 0.5}
)";
    std::vector<std::string> errors;
    {
        Engine engine(EngineOptions{.paths = Paths(root, {}), .virtualClock = true});
        engine.GetLog().SetEcho(false);
        engine.GetLog().AddSink([&](const LogRecord& r) {
            if (r.level == LogLevel::Error) errors.push_back(r.text);
        });
        Renderer* renderer = engine.AddService(Renderer::CreateOffscreen(200, 100).renderer);
        RegisterRenderClasses(engine);
        UseContentScenes(engine);
        ASSERT_TRUE(engine.GetService<AssetDatabase>()->LoadSceneList());
        ASSERT_TRUE(engine.Scenes().Load("shot"));
        engine.RunFrame();
        Image frame = renderer->ReadPixels();
        EXPECT_TRUE(Near(Rgb(frame, 75, 50), kPlum));
        EXPECT_TRUE(Near(Rgb(frame, 125, 50), kCoral));
        auto* sprite = engine.FindFirst<SpriteRenderer>();
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->SortingLayer(), "Foreground");
    }
    fs::remove_all(root);
    EXPECT_TRUE(errors.empty()) << errors.front();
}
