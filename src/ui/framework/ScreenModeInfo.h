#pragma once
// How the game is displayed: the screen's size, the window's size (while full screen, the size to
// return to), whether it is full screen and in which mode. The UI controller keeps one as a snapshot to
// notice changes; the display scaling reads the window width from a fresh one.

#include "engine/render/Window.h"

#include <glm/vec2.hpp>

#include <string>

namespace Brakk::Engine {
class Engine;
}

namespace Brakk::Game::UI {

struct ScreenModeInfo {
    static constexpr int DefaultWidth = 1920;
    static constexpr int DefaultHeight = 1080;
    static constexpr std::string_view WindowWidthKey = "Window Resolution Width";
    static constexpr std::string_view WindowHeightKey = "Window Resolution Height";

    glm::ivec2 ScreenSize{0, 0};
    glm::ivec2 WindowSize{0, 0};
    bool FullScreen = false;
    Engine::FullScreenMode FullScreenMode = Engine::FullScreenMode::Windowed;

    bool operator==(const ScreenModeInfo&) const = default;

    // A record of the display now.
    static ScreenModeInfo Create();
    static ScreenModeInfo Current() { return Create(); }

    // Refreshes the record from the display.
    void Snapshot();
    bool HasFullScreenChanged() const;
    // The size that applies now (the screen while full screen, else the window) differs from the
    // engine's current screen size.
    bool HasResolutionChanged() const;
    // "Screen: W x H | Window: W x H | FullScreen: B | FullScreenMode: M | WxH".
    std::string ToStringLine() const;

    // --- the display, as the engine reports it: the window when there is one, else the drawn output
    static bool EngineFullScreen();
    static Engine::FullScreenMode EngineFullScreenMode();
    static glm::ivec2 EngineScreenSize();
    static glm::ivec2 DesktopResolution();
    // The remembered window size, the current one when none is stored.
    static glm::ivec2 GetWindowSizeRegistry();
};

std::string_view FullScreenModeName(Engine::FullScreenMode mode);

}  // namespace Brakk::Game::UI
