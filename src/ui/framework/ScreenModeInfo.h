#pragma once
// How the game is displayed: the screen's size, the window's size (while full screen, the size to
// return to), whether it is full screen and in which mode. The UI controller keeps one as a snapshot to
// notice changes; the display scaling reads the window width from a fresh one.

#include "engine/render/Window.h"
#include "engine/scene/Event.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Brakk::Engine {
class Engine;
}

namespace Brakk::Game::UI {

// The display as the screen mode sees it. The game's window serves when nothing else is set; tests put
// a display of their own in its place.
class IScreenDisplay {
  public:
    virtual ~IScreenDisplay() = default;
    virtual bool IsFullScreen() const = 0;
    virtual Engine::FullScreenMode GetFullScreenMode() const = 0;
    // The drawing area in pixels (the whole screen while full screen).
    virtual glm::ivec2 Size() const = 0;
    virtual glm::ivec2 DesktopResolution() const = 0;
    // Smallest first.
    virtual std::vector<glm::ivec2> DisplayResolutions() const = 0;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
};

struct ScreenModeInfo {
    static constexpr int DefaultWidth = 1920;
    static constexpr int DefaultHeight = 1080;
    static constexpr float DefaultAspect = 16.0f / 9.0f;
    static constexpr glm::ivec2 DefaultScreenSize{DefaultWidth, DefaultHeight};
    static constexpr glm::ivec2 MinWindowSize{800, 450};
    static constexpr std::string_view ScreenWidthKey = "Screenmanager Resolution Width";
    static constexpr std::string_view ScreenHeightKey = "Screenmanager Resolution Height";
    static constexpr std::string_view FullScreenModeKey = "Screenmanager Fullscreen mode";
    static constexpr std::string_view FullScreenModeDefaultKey = "Screenmanager Fullscreen mode Default";
    static constexpr std::string_view ScreenWidthDefaultKey = "Screenmanager Resolution Width Default";
    static constexpr std::string_view ScreenHeightDefaultKey = "Screenmanager Resolution Height Default";
    static constexpr std::string_view WindowWidthKey = "Window Resolution Width";
    static constexpr std::string_view WindowHeightKey = "Window Resolution Height";

    // Raised after Reset.
    static inline Engine::Event<> OnReset;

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
    bool HasFullScreenModeChanged() const;
    // The size that applies now (the screen while full screen, else the window) differs from the
    // engine's current screen size.
    bool HasResolutionChanged() const;
    bool HasChanged() const {
        return HasFullScreenChanged() || HasFullScreenModeChanged() || HasResolutionChanged();
    }
    // Sets a resolution of at least the smallest window size; a window asked for from full screen that
    // would not fit on the screen takes the best window size instead. The window size is remembered.
    void SetToResolution(int width, int height, bool fullScreen);
    void SetToResolution(glm::ivec2 size, bool fullScreen) { SetToResolution(size.x, size.y, fullScreen); }
    // Nothing when the display is so already.
    void SetToFullScreen(bool fullScreen);
    void SetToDesktopResolution(bool fullScreen) { SetToResolution(ScreenSize, fullScreen); }
    void ApplyCurrentResolution();
    // Four lines: "Screen: W x H", "Window: W x H", "FullScreen: B", "FullScreenMode: M".
    std::string ToString() const;
    // "Screen: W x H | Window: W x H | FullScreen: B | FullScreenMode: M | WxH".
    std::string ToStringLine() const;

    // --- the remembered sizes, in the preferences
    static glm::ivec2 GetScreenSizeRegistry();
    static void SetScreenSizeRegistry(int width, int height);
    static void SetScreenSizeRegistry(glm::ivec2 size) { SetScreenSizeRegistry(size.x, size.y); }
    static void ClearScreenSizeRegistry();
    static void SetWindowSizeRegistry(int width, int height);
    static void SetWindowSizeRegistry(glm::ivec2 size) { SetWindowSizeRegistry(size.x, size.y); }
    static void ClearWindowSizeRegistry();
    // The stored full-screen mode is not Windowed (full screen when nothing is stored).
    static bool FullScreenRegistry();
    static bool GetFullScreenDefaultRegistry();
    // Forgets the remembered sizes and goes back to the default full-screen flag; raises OnReset.
    static void Reset();

    // --- resolutions of the display
    // The next resolution below the display's current one.
    static glm::ivec2 GetBestWindowSize();
    // The largest supported resolution smaller in both width and height; the size itself when none is.
    static glm::ivec2 GetNextLowerResolution(glm::ivec2 size);
    // The smallest supported resolution at least as large in both; the size itself when none is.
    static glm::ivec2 GetNextHigherResolution(glm::ivec2 size);

    // The display used instead of the game's window (none: the window). Not owned.
    static void SetDisplay(IScreenDisplay* display);

    // --- the display, as the engine reports it: the window when there is one, else the drawn output
    static bool EngineFullScreen();
    static Engine::FullScreenMode EngineFullScreenMode();
    static glm::ivec2 EngineScreenSize();
    static glm::ivec2 DesktopResolution();
    // The remembered window size, the best window size when none is stored.
    static glm::ivec2 GetWindowSizeRegistry();
};

std::string_view FullScreenModeName(Engine::FullScreenMode mode);

}  // namespace Brakk::Game::UI
