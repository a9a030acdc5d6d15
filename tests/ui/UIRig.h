#pragma once
// The UI framework on an engine, played through virtual input: the game's content, the UI service, an
// offscreen picture when asked, an input controller for the UI built on the engine's input, and a UI
// controller with the game's templates.

#include "flow/input/UIInput.h"
#include "ui/framework/MessageBox.h"
#include "ui/framework/NodeSearch.h"
#include "ui/framework/UIControllerBase.h"
#include "ui/framework/UIFrameworkTypes.h"

#include "localization/TextResources.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Brakk::Game::UI::Testing {

using Game::InputDevice;

inline std::filesystem::path ContentFolder() {
    return std::filesystem::path(BRAKK_SOURCE_DIR) / "content";
}

// The UI's view of input as the input controller gives it: the device used last, the menu actions as
// UI-state actions, the navigation axes; selections only under a game controller.
class RigInput : public Engine::Component, public IUIInput {
  public:
    int ExecutionOrder() const override { return -200; }
    InputDevice CurrentDevice() const override { return mDevice; }
    Engine::Vec2 MovementAxis() const override { return mAxis; }
    bool IsPS4Hardware() const override { return false; }
    void SetSelected(Engine::Node* node, bool withEffect) override {
        if (mDevice != InputDevice::GamePad) return;
        UIInput::Of(GetEngine()).SelectNow(GetEngine(), node, withEffect);
    }
    void SetDevice(InputDevice device) {
        if (device == mDevice) return;
        mDevice = device;
        OnInputDeviceChanged.Raise(device);
    }
    // Actions sent straight, as the input controller would for a press.
    void Send(InputAction action) { OnUIStateInput.Raise(action); }
    void SetAxis(Engine::Vec2 axis) { mAxis = axis; }

  protected:
    void OnFrame() override {
        auto* input = GetEngine().GetService<Engine::Input>();
        if (!input) return;
        switch (input->LastUsedDevice()) {
            case Engine::InputDeviceKind::KeyboardMouse:
                SetDevice(InputDevice::MouseKeyboard);
                break;
            case Engine::InputDeviceKind::Controller:
                SetDevice(InputDevice::GamePad);
                break;
            case Engine::InputDeviceKind::Touch:
                SetDevice(InputDevice::Touch);
                break;
            case Engine::InputDeviceKind::None:
                break;
        }
        const auto& player = input->Player();
        if (!input->Actions().IndexOf("MenuConfirm")) return;
        mAxis = {player.State("MenuNavStickX").value, player.State("MenuNavStickY").value};
        if (player.State("MenuConfirm").pressed) Send(InputAction::Submit);
        if (player.State("MenuCancel").pressed) Send(InputAction::Cancel);
    }

  private:
    InputDevice mDevice = InputDevice::None;
    Engine::Vec2 mAxis{0, 0};
};

// A UI controller whose screens the tests show and hide.
class RigUI : public UIControllerBase {
  public:
    RigUI() {
        _messageBoxPrefab = "templates/ui/message_box.yaml";
        _waitingBoxPrefab = "templates/ui/waiting_box.yaml";
        _busyIndicatorPrefab = "templates/ui/busy_indicator.yaml";
    }
    ScreenHandler* Show(ScreenHandler* screen) { return ShowScreenInternal(screen); }
    ScreenHandler* HideScreen(ScreenHandler* screen) { return HideScreenInternal(screen); }
};

// Puts the UI on an engine that exists already (the logic's test level); content from the game.
void InstallUI(Engine::Engine& engine);
// A camera on a room of the house, drawn behind the screens that a picture shows over the level.
void ShowRoomBehind(Engine::Engine& engine);

struct UIRig {
    std::unique_ptr<Engine::Engine> engine;
    Engine::Renderer* renderer = nullptr;
    Engine::Input* input = nullptr;
    Engine::UI::UIService* ui = nullptr;
    std::unique_ptr<Engine::VirtualInput> play;
    std::vector<std::string> errors;
    Engine::Node* canvas = nullptr;
    Engine::UI::EventSystem* events = nullptr;
    RigInput* uiInput = nullptr;
    RigUI* controller = nullptr;

    explicit UIRig(int width = 1280, int height = 720, bool draw = false) {
        engine = std::make_unique<Engine::Engine>(
            Engine::EngineOptions{.paths = Engine::Paths(ContentFolder(), {}), .virtualClock = true});
        engine->GetLog().SetEcho(false);
        engine->GetLog().AddSink([this](const Engine::LogRecord& r) {
            // The rig's controller has no video screen to make: that complaint is expected.
            if (r.level == Engine::LogLevel::Error && r.text.find("prefab assignments") == std::string::npos)
                errors.push_back(r.text);
        });
        input = &Engine::Input::Install(*engine);
        input->SetWindowSize({static_cast<float>(width), static_cast<float>(height)});
        if (auto actions = Engine::ActionSet::Load(engine->GetPaths(), "input/actions.yaml"))
            input->SetActions(std::move(*actions));
        if (draw) {
            auto created = Engine::Renderer::CreateOffscreen(width, height);
            EXPECT_TRUE(created.renderer) << created.error;
            renderer = engine->AddService(std::move(created.renderer));
        }
        InstallUI(*engine);
        ui = engine->GetService<Engine::UI::UIService>();
        play = std::make_unique<Engine::VirtualInput>(
            engine->Events(), [this] { engine->RunFrame(); },
            Engine::Vec2{static_cast<float>(width), static_cast<float>(height)});

        uiInput = engine->CreateNode("Input")->AddComponent<RigInput>();
        UIInput::Of(*engine).SetController(uiInput);
        canvas = engine->CreateNode("UI");
        canvas->AddComponent<Engine::UI::Canvas>()->SetSortingOrder(100);
        canvas->AddComponent<Engine::UI::CanvasScaler>()->SetMatchMode(Engine::UI::ScreenMatchMode::Expand);
        canvas->AddComponent<Engine::UI::CanvasRaycaster>();
        events = canvas->AddComponent<Engine::UI::EventSystem>();
        controller = canvas->AddComponent<RigUI>();
    }
    ~UIRig() {
        if (engine) UIInput::Of(*engine).SetController(nullptr);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    // The centre of a widget as a pointer position.
    Engine::Vec2 PointerOn(Engine::Node* node) const {
        auto* rect = node->GetComponent<Engine::UI::UIRect>();
        return ui->ToPointer(rect->ScreenBounds().Center());
    }
};

}  // namespace Brakk::Game::UI::Testing
