/*
 * Builds the engine that the UI tests run against and measures what comes out of it. The rig's
 * constructor wires log, input, renderer and UI service to one engine, and a test then adds
 * canvases and widgets as nodes of that engine. Virtual input sends its events into the engine and
 * runs frames through a callback, so a test reads results from components, from the collected
 * errors or from the pixels of a frame. Widgets need a frame to be laid out before their places on
 * screen are asked for.
 */
#pragma once
// An offscreen engine with input, the UI and the game's content (its art and its actions), played through
// virtual input; and helpers to build widgets in code.

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Brakk::Engine::UI::Testing {

inline std::filesystem::path ContentFolder() {
    return std::filesystem::path(BRAKK_SOURCE_DIR) / "content";
}
inline std::filesystem::path UIData() {
    return std::filesystem::path(BRAKK_SOURCE_DIR) / "tests/data/ui";
}

// The log sink and the frame callback capture this, so a rig must stay at the address where it was
// built. The raw pointers are borrowed and are not deleted here.
struct UIRig {
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    Input* input = nullptr;
    UIService* ui = nullptr;
    std::unique_ptr<VirtualInput> play;
    std::vector<std::string> errors;

    // Scenes and templates come from the UI's test data; pictures and actions from the game's content.
    explicit UIRig(int width = 1280, int height = 720) {
        engine = std::make_unique<Engine>(EngineOptions{.paths = Paths(UIData(), {}), .virtualClock = true});
        engine->GetLog().SetEcho(false);
        engine->GetLog().AddSink([this](const LogRecord& r) {
            if (r.level == LogLevel::Error) errors.push_back(r.text);
        });
        UseContentScenes(*engine);
        input = &Input::Install(*engine);
        // Input, renderer and virtual input get the same width and height, so a pointer position
        // and a pixel of the frame share one scale.
        input->SetWindowSize({static_cast<float>(width), static_cast<float>(height)});
        Paths content(ContentFolder(), {});
        // When the file gives no actions, the input keeps those it already had.
        if (auto actions = ActionSet::Load(content, "input/actions.yaml"))
            input->SetActions(std::move(*actions));
        auto created = Renderer::CreateOffscreen(width, height);
        // EXPECT, since gtest's ASSERT macros return from the function and do not compile in a
        // constructor.
        EXPECT_TRUE(created.renderer) << created.error;
        renderer = engine->AddService(std::move(created.renderer));
        engine->AddService(std::make_unique<SpriteLibrary>(ContentFolder()));
        RegisterRenderClasses(*engine);
        ui = &UIService::Install(*engine);
        play = std::make_unique<VirtualInput>(
            engine->Events(), [this] { engine->RunFrame(); },
            Vec2{static_cast<float>(width), static_cast<float>(height)});
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }

    // A root canvas scaled against 1920 x 1080 (`match`: the scaler's mode), with a raycaster.
    Node* MakeCanvas(ScreenMatchMode match = ScreenMatchMode::Expand) {
        Node* node = engine->CreateNode("Canvas");
        node->AddComponent<Canvas>();
        node->AddComponent<CanvasScaler>()->SetMatchMode(match);
        node->AddComponent<CanvasRaycaster>();
        return node;
    }

    EventSystem* MakeEventSystem() { return engine->CreateNode("Events")->AddComponent<EventSystem>(); }

    // The size is added to the span between the anchors, which are fractions of the parent: in a
    // 600 x 60 parent, anchors {0, 0} to {1, 1} with size {-100, 0} give 500 x 60.
    static Node* Widget(Node* parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                        Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        Node* node = parent->CreateChild(std::move(name));
        auto* rect = node->AddComponent<UIRect>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPosition(position);
        rect->SetSize(size);
        rect->SetPivot(pivot);
        return node;
    }
    // A widget pinned to its parent's centre.
    static Node* Box(Node* parent, std::string name, Vec2 position, Vec2 size) {
        // Both anchors at one point leave no span, so the size given is the widget's real size.
        return Widget(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }
    static Button* MakeButton(Node* parent, std::string name, Vec2 position, Vec2 size = {200, 80}) {
        Node* node = Box(parent, std::move(name), position, size);
        node->AddComponent<Image>();
        return node->AddComponent<Button>();
    }

    // Canvas units (y up from the canvas's centre) to the pointer's window pixels, for a canvas whose scale
    // factor is known.
    Vec2 PointerAt(Node* canvas, Vec2 canvasPoint) const {
        // At 1280 x 720 with the Expand mode the factor is 2/3, so {-300, 0} lies 200 pixels left
        // of the screen's centre.
        auto* c = canvas->GetComponent<Canvas>();
        Vec2 screen = c->ScreenRect().Center() + canvasPoint * c->ScaleFactor();
        return ui->ToPointer(screen);
    }

    Brakk::Engine::Image Frame() {
        // Draws changes made since the last frame, and moves the engine on by one frame as well.
        engine->RunFrame();
        return renderer->ReadPixels();
    }
};

inline std::uint32_t Rgb(const Brakk::Engine::Image& image, int x, int y) {
    // Drops the top byte, leaving 0xRRGGBB; y counts down from the top row.
    return image.At(x, y) & 0xffffffu;
}

inline ::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 4) {
    // Each channel is held to the tolerance on its own: at 4, red 0xd9 matches 0xd5 but not 0xd4.
    for (int shift : {16, 8, 0}) {
        int a = static_cast<int>((actual >> shift) & 0xff), e = static_cast<int>((expected >> shift) & 0xff);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "colour 0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace Brakk::Engine::UI::Testing
