#pragma once
// The game's window: created once, resizable, full screen on Alt+Enter. Each frame it gathers the
// operating system's events into the engine's SystemEventQueue and acts itself on closing (quit),
// focus changes and Alt+Enter. It also answers the screen-mode questions of the game: full screen or
// not, the window's size, the desktop's resolution and the display's list of modes; and it shows the
// system cursor as the game wants it.

#include "engine/scene/Engine.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;

namespace Brakk::Engine {

// How the window covers the display. The values are the ones the game stores in its preferences.
enum class FullScreenMode : int {
    ExclusiveFullScreen = 0,  // the display switches to the window's resolution
    FullScreenWindow = 1,     // a borderless window the size of the desktop
    MaximizedWindow = 2,
    Windowed = 3,
};

struct WindowOptions {
    std::string title = "Brakk";
    // Window size in pixels; used when not full screen.
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    // The smallest size the player can drag the window to.
    int minWidth = 800;
    int minHeight = 450;
    // Off where the input comes from elsewhere (a script played through the engine's virtual input): the
    // desktop's focus, pointer, keys, touches and controllers are not passed on, so that another window
    // taking the focus or the pointer changes nothing. Closing and resizing the window still are.
    bool desktopInput = true;
};

// How the window holds the mouse. Confined: kept inside the window. Locked: held in place and hidden,
// its motion still reported (relative motion).
enum class MouseHold : std::uint8_t { Free, Locked, Confined };

// A cursor picture: straight (not premultiplied) RGBA, 8 bits a channel, rows from the top.
struct CursorPicture {
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> rgba;
    glm::ivec2 hotspot{0, 0};  // pixels from the top-left corner
};

class Window;

struct WindowResult {
    std::unique_ptr<Window> window;
    // One line saying why there is no window, when `window` is empty.
    std::string error;
};

// What the window's own event handling found in one poll; the engine-facing poll acts on it.
struct WindowPollResult {
    bool quit = false;
    std::optional<bool> focus;  // the last focus change of the poll
    bool toggledFullScreen = false;
};

class Window : public EngineService {
  public:
    // Opens the window. Fails (without crashing) when there is no display to open it on.
    static WindowResult Create(const WindowOptions& options);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void OnPollEvents(Engine& engine) override;
    // Translates the pending platform events into `queue` and reports what the window acts on.
    WindowPollResult PollEvents(SystemEventQueue& queue);

    // --- screen mode
    bool IsFullScreen() const;
    FullScreenMode GetFullScreenMode() const;
    void SetFullScreen(bool fullScreen);
    void SetFullScreenMode(FullScreenMode mode);
    void ToggleFullScreen();
    // The size of the window's drawing area in pixels (the whole screen while full screen).
    glm::ivec2 Size() const;
    // Windowed: resizes the window. Full screen: the desktop's size gives a full-screen window, any other
    // size switches the display to the closest mode it offers.
    void SetResolution(int width, int height, bool fullScreen);
    // The current resolution of the display the window is on.
    glm::ivec2 DesktopResolution() const;
    // The display's resolutions, each once, smallest first (by width, then height).
    std::vector<glm::ivec2> DisplayResolutions() const;
    // Dots per inch of the window's display, or 0 when the display does not say.
    float Dpi() const;

    void SetTitle(const std::string& title);

    // --- the system cursor
    // Shows or hides it, holds the mouse, and sets its picture (none: the system's arrow). Where the
    // system cannot lock the mouse, it is confined and hidden instead; a picture it cannot take is
    // logged and the arrow shown.
    void ApplyCursor(bool visible, MouseHold hold, std::optional<CursorPicture> picture);
    bool CursorShown() const;
    MouseHold GetMouseHold() const;

    // For the renderer, which draws into this window; the window stays open while it holds this.
    const std::shared_ptr<SDL_Window>& SdlWindow() const { return mWindow; }

  private:
    struct Controller;

    Window(std::shared_ptr<SDL_Window> window, bool desktopInput);
    void OpenController(int deviceIndex, SystemEventQueue& queue);
    void CloseController(int instanceId, SystemEventQueue& queue);

    void SetCursorPicture(std::optional<CursorPicture> picture);

    std::shared_ptr<SDL_Window> mWindow;
    bool mDesktopInput = true;
    std::vector<std::unique_ptr<Controller>> mControllers;
    // The desktop's mouse was announced with the first poll: it exists before it first enters.
    bool mMouseAnnounced = false;
    // The picture shown, and a copy of what it was made from, so that an unchanged one is kept.
    std::unique_ptr<SDL_Cursor, void (*)(SDL_Cursor*)> mCursor{nullptr, nullptr};
    std::vector<std::uint8_t> mCursorPixels;
    glm::ivec2 mCursorSize{0, 0};
    glm::ivec2 mCursorHotspot{0, 0};
    MouseHold mHold = MouseHold::Free;
    bool mWarnedLock = false;
    // The Return key that toggled full screen: its release is swallowed too.
    bool mSwallowReturnUp = false;
};

}  // namespace Brakk::Engine
