#include "ui/framework/ScreenModeInfo.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UIService.h"

#include <fmt/format.h>

namespace Brakk::Game::UI {

namespace {

Engine::Window* CurrentWindow() {
    Engine::Engine* engine = Engine::Engine::Current();
    return engine ? engine->GetService<Engine::Window>() : nullptr;
}

}  // namespace

std::string_view FullScreenModeName(Engine::FullScreenMode mode) {
    switch (mode) {
        case Engine::FullScreenMode::ExclusiveFullScreen:
            return "ExclusiveFullScreen";
        case Engine::FullScreenMode::FullScreenWindow:
            return "FullScreenWindow";
        case Engine::FullScreenMode::MaximizedWindow:
            return "MaximizedWindow";
        case Engine::FullScreenMode::Windowed:
            return "Windowed";
    }
    return "Windowed";
}

bool ScreenModeInfo::EngineFullScreen() {
    Engine::Window* window = CurrentWindow();
    return window && window->IsFullScreen();
}

Engine::FullScreenMode ScreenModeInfo::EngineFullScreenMode() {
    Engine::Window* window = CurrentWindow();
    return window ? window->GetFullScreenMode() : Engine::FullScreenMode::Windowed;
}

glm::ivec2 ScreenModeInfo::EngineScreenSize() {
    if (Engine::Window* window = CurrentWindow()) return window->Size();
    Engine::Engine* engine = Engine::Engine::Current();
    if (engine) {
        if (auto* renderer = engine->GetService<Engine::Renderer>()) return renderer->OutputSize();
        if (auto* ui = engine->GetService<Engine::UI::UIService>()) {
            Engine::Vec2 size = ui->ScreenSize();
            return {static_cast<int>(size.x), static_cast<int>(size.y)};
        }
    }
    return {DefaultWidth, DefaultHeight};
}

glm::ivec2 ScreenModeInfo::DesktopResolution() {
    if (Engine::Window* window = CurrentWindow()) return window->DesktopResolution();
    return EngineScreenSize();
}

glm::ivec2 ScreenModeInfo::GetWindowSizeRegistry() {
    glm::ivec2 size = EngineScreenSize();
    Engine::Engine* engine = Engine::Engine::Current();
    if (!engine) return size;
    auto& prefs = engine->GetPreferences();
    return {prefs.GetInt(WindowWidthKey, size.x), prefs.GetInt(WindowHeightKey, size.y)};
}

void ScreenModeInfo::Snapshot() {
    FullScreen = EngineFullScreen();
    FullScreenMode = EngineFullScreenMode();
    if (FullScreen) {
        WindowSize = GetWindowSizeRegistry();
    } else {
        ScreenSize = DesktopResolution();
        WindowSize = EngineScreenSize();
    }
}

ScreenModeInfo ScreenModeInfo::Create() {
    ScreenModeInfo info;
    info.Snapshot();
    if (info.FullScreen) {
        info.ScreenSize = EngineScreenSize();
        info.WindowSize = GetWindowSizeRegistry();
    } else {
        info.ScreenSize = DesktopResolution();
    }
    return info;
}

bool ScreenModeInfo::HasFullScreenChanged() const {
    return FullScreen != EngineFullScreen();
}

bool ScreenModeInfo::HasResolutionChanged() const {
    glm::ivec2 now = EngineScreenSize();
    glm::ivec2 applies = EngineFullScreen() ? ScreenSize : WindowSize;
    return applies.x != now.x || applies.y != now.y;
}

std::string ScreenModeInfo::ToStringLine() const {
    glm::ivec2 now = EngineScreenSize();
    return fmt::format(
        "Screen: {0} x {1} | Window: {2} x {3} | FullScreen: {4} | FullScreenMode: {5} | {6}x{7}",
        ScreenSize.x, ScreenSize.y, WindowSize.x, WindowSize.y, FullScreen ? "True" : "False",
        FullScreenModeName(FullScreenMode), now.x, now.y);
}

}  // namespace Brakk::Game::UI
