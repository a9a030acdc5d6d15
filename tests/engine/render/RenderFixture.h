/*
 * Sets up drawing for tests that judge a frame by its pixels. A test adds sprites or changes the
 * camera, calls Frame to run the engine once and read the picture back, and compares single pixels
 * through Rgb and Near. Errors logged on the way gather in one list, which a test can check at its
 * end. The helpers outside the fixture also serve tests that build an engine of their own.
 */
#pragma once
// An engine with an offscreen renderer (200x100 pixels), the test pictures and a main camera that shows
// 4 x 2 world units around the origin: 50 pixels a unit, the world's origin at pixel (100, 50).

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Brakk::Engine::Test {

inline std::filesystem::path RenderData() {
    return std::filesystem::path(BRAKK_SOURCE_DIR) / "tests/data/render";
}

// The picture's colours, without alpha.
constexpr std::uint32_t kCoral = 0xd9654f;
constexpr std::uint32_t kTeal = 0x86b3a8;
// Also the camera's background, so a test expects it where nothing should be drawn.
constexpr std::uint32_t kPlum = 0x4a3548;

inline std::uint32_t Rgb(const Image& image, int x, int y) {
    return image.At(x, y) & 0xffffffu;
}

// Each channel within `tolerance` of the expected colour.
inline ::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 3) {
    // Channel by channel, since as whole numbers 0x010000 and 0x00ffff differ by 1 and yet are
    // quite different colours.
    for (int shift : {16, 8, 0}) {
        int a = static_cast<int>((actual >> shift) & 0xff), e = static_cast<int>((expected >> shift) & 0xff);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure()
                   << fmt::format("colour {0:#08x} is not near {1:#08x}", actual, expected);
        }
    }
    return ::testing::AssertionSuccess();
}

struct RenderFixture : ::testing::Test {
    Engine engine{EngineOptions{.paths = Paths(RenderData(), {}), .virtualClock = true}};
    Renderer* renderer = nullptr;
    SpriteLibrary* sprites = nullptr;
    Camera* camera = nullptr;
    std::vector<std::string> errors;

    RenderFixture() {
        engine.GetLog().SetEcho(false);
        // Added before the renderer and the library are made, so that errors logged while making
        // them are caught too.
        engine.GetLog().AddSink([this](const LogRecord& r) {
            if (r.level == LogLevel::Error) errors.push_back(r.text);
        });
        auto created = Renderer::CreateOffscreen(200, 100);
        EXPECT_TRUE(created.renderer) << created.error;
        renderer = engine.AddService(std::move(created.renderer));
        sprites = engine.AddService(std::make_unique<SpriteLibrary>(RenderData()));
        Node* node = engine.CreateNode("Camera");
        camera = node->AddComponent<Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(1);
        camera->SetBackground(Color::FromRgba8(0x4a, 0x35, 0x48));
    }

    SpriteRenderer* AddSprite(const std::string& name, const std::string& reference, Vec2 position = {0, 0}) {
        Node* node = engine.CreateNode(name);
        node->SetLocalPosition({position.x, position.y, 0});
        auto* sprite = node->AddComponent<SpriteRenderer>();
        // The library hands out the same sprite for the same reference, so a pivot set through one
        // node also holds for the next node given that reference.
        sprite->SetSprite(sprites->Get(reference));
        return sprite;
    }

    Image Frame() {
        engine.RunFrame();
        return renderer->ReadPixels();
    }
};

}  // namespace Brakk::Engine::Test
