/*
 * Wraps one SDL window: opens it, turns SDL's events into the engine's own, and controls the
 * screen mode and the mouse cursor. Create starts the SDL subsystems and ties their shutdown to
 * the shared window handle, so they run as long as somebody holds it. A poll drains SDL's queue
 * into the engine's, and OnPollEvents also passes focus and quit on to the engine directly. Mouse
 * positions and window sizes leave here in pixels, touches as fractions of the window. ApplyCursor
 * sets the picture, the hold and the visibility together, and the destructor uses it to hand the
 * mouse back.
 */
#include "engine/render/Window.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <glm/common.hpp>

#include <algorithm>
#include <string_view>

namespace Brakk::Engine {

// Owns one open SDL controller and closes it when destroyed, so erasing an entry from mControllers
// is all it takes to let a device go. The instance id stays the same while the device is connected
// and is what later events carry.
struct Window::Controller {
    SDL_GameController* controller = nullptr;
    int instanceId = -1;
    ~Controller() {
        if (controller) SDL_GameControllerClose(controller);
    }
};

namespace {

// The same mask goes to SDL_InitSubSystem and SDL_QuitSubSystem. SDL counts the starts of each
// subsystem, so every successful start here needs exactly one quit with this mask.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

std::string ControllerKind(SDL_GameController* controller) {
    switch (SDL_GameControllerGetType(controller)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE:
            return "xbox";
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return "playstation";
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return "switch";
        default:
            return "generic";
    }
}

// SDL reports mouse positions in window coordinates, which differ from pixels on high-density screens.
Vec2 ToPixels(SDL_Window* window, int x, int y) {
    // A pure scale without an offset, so it serves relative movement as well as positions. In a
    // window of 1280x720 coordinates and 2560x1440 pixels, (100, 50) becomes (200, 100). A side
    // reported as zero leaves its axis unscaled instead of dividing by zero.
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    float sx = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    float sy = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

std::optional<MouseButton> ToMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

float AxisValue(SDL_GameControllerAxis axis, Sint16 raw) {
    // SDL's raw range is -32768 to 32767, so the lowest value divides to slightly less than -1 and
    // is clamped. Triggers rest at 0 and only go up, hence their range of 0 to 1.
    float value = static_cast<float>(raw) / 32767.0f;
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        return std::clamp(value, 0.0f, 1.0f);
    }
    return std::clamp(value, -1.0f, 1.0f);
}

// The engine's key names (the input module's list); keys not named there are not passed on.
std::string_view KeyName(SDL_Keycode key) {
    // SDL's keycodes for letters and digits are their ASCII codes, which run without gaps, so the
    // distance from the first one is the index: SDLK_c - SDLK_a = 2 gives "c". The views returned
    // point into static text and stay valid after the call.
    if (key >= SDLK_a && key <= SDLK_z) {
        static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
        return kLetters.substr(static_cast<std::size_t>(key - SDLK_a), 1);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        static constexpr std::string_view kDigits = "0123456789";
        return kDigits.substr(static_cast<std::size_t>(key - SDLK_0), 1);
    }
    struct Entry {
        SDL_Keycode key;
        std::string_view name;
    };
    // Two keycodes may share a name, as both return keys and both menu keys do; the game then
    // cannot tell them apart. The names must match the input module's list exactly.
    static constexpr Entry kNames[] = {
        {SDLK_F1, "f1"},
        {SDLK_F2, "f2"},
        {SDLK_F3, "f3"},
        {SDLK_F4, "f4"},
        {SDLK_F5, "f5"},
        {SDLK_F6, "f6"},
        {SDLK_F7, "f7"},
        {SDLK_F8, "f8"},
        {SDLK_F9, "f9"},
        {SDLK_F10, "f10"},
        {SDLK_F11, "f11"},
        {SDLK_F12, "f12"},
        {SDLK_ESCAPE, "escape"},
        {SDLK_RETURN, "return"},
        {SDLK_RETURN2, "return"},
        {SDLK_TAB, "tab"},
        {SDLK_BACKSPACE, "backspace"},
        {SDLK_SPACE, "space"},
        {SDLK_DELETE, "delete"},
        {SDLK_INSERT, "insert"},
        {SDLK_HOME, "home"},
        {SDLK_END, "end"},
        {SDLK_PAGEUP, "pageup"},
        {SDLK_PAGEDOWN, "pagedown"},
        {SDLK_LEFT, "left"},
        {SDLK_RIGHT, "right"},
        {SDLK_UP, "up"},
        {SDLK_DOWN, "down"},
        {SDLK_LSHIFT, "leftshift"},
        {SDLK_RSHIFT, "rightshift"},
        {SDLK_LCTRL, "leftctrl"},
        {SDLK_RCTRL, "rightctrl"},
        {SDLK_LALT, "leftalt"},
        {SDLK_RALT, "rightalt"},
        {SDLK_LGUI, "leftgui"},
        {SDLK_RGUI, "rightgui"},
        {SDLK_CAPSLOCK, "capslock"},
        {SDLK_MINUS, "minus"},
        {SDLK_EQUALS, "equals"},
        {SDLK_LEFTBRACKET, "leftbracket"},
        {SDLK_RIGHTBRACKET, "rightbracket"},
        {SDLK_SEMICOLON, "semicolon"},
        {SDLK_QUOTE, "apostrophe"},
        {SDLK_BACKQUOTE, "grave"},
        {SDLK_COMMA, "comma"},
        {SDLK_PERIOD, "period"},
        {SDLK_SLASH, "slash"},
        {SDLK_BACKSLASH, "backslash"},
        {SDLK_PRINTSCREEN, "printscreen"},
        {SDLK_SCROLLLOCK, "scrolllock"},
        {SDLK_PAUSE, "pause"},
        {SDLK_APPLICATION, "menu"},  // the context-menu key of PC keyboards
        {SDLK_MENU, "menu"},
        {SDLK_KP_0, "keypad0"},
        {SDLK_KP_1, "keypad1"},
        {SDLK_KP_2, "keypad2"},
        {SDLK_KP_3, "keypad3"},
        {SDLK_KP_4, "keypad4"},
        {SDLK_KP_5, "keypad5"},
        {SDLK_KP_6, "keypad6"},
        {SDLK_KP_7, "keypad7"},
        {SDLK_KP_8, "keypad8"},
        {SDLK_KP_9, "keypad9"},
        {SDLK_KP_ENTER, "keypadenter"},
        {SDLK_KP_PLUS, "keypadplus"},
        {SDLK_KP_MINUS, "keypadminus"},
        {SDLK_KP_MULTIPLY, "keypadmultiply"},
        {SDLK_KP_DIVIDE, "keypaddivide"},
        {SDLK_KP_PERIOD, "keypadperiod"},
    };
    for (const Entry& e : kNames) {
        if (e.key == key) return e.name;
    }
    // An empty name tells PollEvents to drop the key.
    return {};
}

// The keys that switch the screen mode together with Alt: the main Enter and the keypad's.
bool IsReturn(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

// What a player gives the window by the desktop's devices, and the focus they follow.
bool IsDesktopInput(const SDL_Event& e) {
    // Decides what PollEvents throws away when desktop input is off. Size changes and SDL_QUIT are
    // not in the list, so a window that ignores the player's devices still follows its size and
    // can be closed.
    switch (e.type) {
        case SDL_WINDOWEVENT:
            return e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_ENTER ||
                   e.window.event == SDL_WINDOWEVENT_LEAVE;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            return true;
        default:
            return false;
    }
}

}  // namespace

WindowResult Window::Create(const WindowOptions& options) {
    WindowResult result;
    // No display server to talk to and no driver asked for: say so plainly, before any probing.
    auto set = [](const char* name) {
        // A variable that is set but empty counts as not set.
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        result.error = "Cannot open a window: there is no display.";
        return result;
    }
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        // The text is built at once because SDL keeps a single current error, which later SDL
        // calls may replace.
        result.error = fmt::format("Cannot open a window: no display ({0}).", SDL_GetError());
        return result;
    }
    // Without a display SDL may fall back to drivers that show nothing; only take them when asked.
    const char* driver = SDL_GetCurrentVideoDriver();
    // A driver that shows nothing is accepted only when SDL_VIDEODRIVER names exactly that driver.
    // With "dummy" asked for and "dummy" running, Create goes on; with the variable unset, the
    // same driver is an error.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") &&
        !(asked && std::string_view(asked) == driver)) {
        result.error = "Cannot open a window: there is no display.";
        // From the successful start until the shared handle exists, each early return has to quit
        // the subsystems itself. Afterwards the handle's deleter does it, and a second quit would
        // upset SDL's count.
        SDL_QuitSubSystem(kSubsystems);
        return result;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Sizes are raised to at least 1, so zero or negative options still give SDL a valid size.
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height), flags);
    if (!window) {
        result.error = fmt::format("Cannot open a window: {0}.", SDL_GetError());
        SDL_QuitSubSystem(kSubsystems);
        return result;
    }
    SDL_SetWindowMinimumSize(window, std::max(1, options.minWidth), std::max(1, options.minHeight));
    // The window and the video system close when the last holder lets go (the renderer may outlive this).
    std::shared_ptr<SDL_Window> shared(window, [](SDL_Window* w) {
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(kSubsystems);
    });
    result.window = std::unique_ptr<Window>(new Window(std::move(shared), options.desktopInput));
    return result;
}

Window::Window(std::shared_ptr<SDL_Window> window, bool desktopInput)
    : mWindow(std::move(window)), mDesktopInput(desktopInput) {}

Window::~Window() {
    // Controllers and cursor must go while SDL still runs. Members are destroyed after this body,
    // and letting go of mWindow may shut the subsystems down, so both are released here first.
    mControllers.clear();
    // The mouse and the cursor are the system's again.
    ApplyCursor(true, MouseHold::Free, std::nullopt);
}

void Window::OnPollEvents(Engine& engine) {
    // When focus changes several times within one poll, the queue receives every change but the
    // engine is set only to the last.
    WindowPollResult result = PollEvents(engine.Events());
    if (result.focus) engine.SetFocus(*result.focus);
    if (result.quit) engine.RequestQuit();
}

WindowPollResult Window::PollEvents(SystemEventQueue& queue) {
    WindowPollResult result;
    // Said once, ahead of the first SDL events, so the game knows of a mouse before any enter
    // event arrives. Phones and tablets get no such notice, and the later enter and leave events
    // keep the state current.
    if (!mMouseAnnounced && mDesktopInput) {
        mMouseAnnounced = true;
        const std::string_view platform = SDL_GetPlatform();
        if (platform != "Android" && platform != "iOS") queue.Push(SystemEvent::MousePresence{true});
    }
    SDL_Event e;
    // Runs until SDL's queue is empty, so everything that arrived since the last poll is handled
    // in this one, in SDL's order.
    while (SDL_PollEvent(&e)) {
        if (!mDesktopInput && IsDesktopInput(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                queue.Push(SystemEvent::Quit{});
                result.quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_FOCUS_LOST: {
                        bool has = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                        queue.Push(SystemEvent::FocusChanged{has});
                        result.focus = has;
                        break;
                    }
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        // Asks for the size in pixels instead of using the event's numbers, which
                        // are window coordinates and differ on high-density screens.
                        glm::ivec2 size = Size();
                        queue.Push(SystemEvent::Resized{size.x, size.y});
                        break;
                    }
                    case SDL_WINDOWEVENT_ENTER:
                        queue.Push(SystemEvent::MousePresence{true});
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        queue.Push(SystemEvent::MousePresence{false});
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                const Uint16 mod = e.key.keysym.mod;
                bool alt = (mod & KMOD_ALT) != 0;
                if (IsReturn(e.key.keysym.sym)) {
                    if (down && alt) {
                        // Alt+Enter belongs to the window; the game never sees it.
                        if (!e.key.repeat) {
                            ToggleFullScreen();
                            result.toggledFullScreen = true;
                        }
                        // Remembers that the matching release must be hidden too. The release is
                        // recognised by this flag and not by Alt, since the player may let go of
                        // Alt before Enter; without it the game would see a key-up with no
                        // key-down.
                        mSwallowReturnUp = true;
                        break;
                    }
                    if (!down && mSwallowReturnUp) {
                        mSwallowReturnUp = false;
                        break;
                    }
                }
                std::string_view name = KeyName(e.key.keysym.sym);
                if (name.empty()) break;
                queue.Push(SystemEvent::Key{std::string(name), down, e.key.repeat != 0, alt,
                                            (mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0});
                break;
            }
            case SDL_TEXTINPUT:
                queue.Push(SystemEvent::Text{e.text.text});
                break;
            case SDL_MOUSEMOTION:
                // Touches arrive as touch events; SDL's mouse copies of them would count twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                queue.Push(SystemEvent::MouseMove{ToPixels(mWindow.get(), e.motion.x, e.motion.y),
                                                  ToPixels(mWindow.get(), e.motion.xrel, e.motion.yrel)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                auto button = ToMouseButton(e.button.button);
                if (!button) break;
                queue.Push(SystemEvent::MouseButtonChange{*button, e.type == SDL_MOUSEBUTTONDOWN,
                                                          ToPixels(mWindow.get(), e.button.x, e.button.y)});
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // With a flipped direction SDL reports the opposite sign, so a preciseY of 1 is
                // passed on as -1 and the game sees one convention on every system.
                float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                queue.Push(SystemEvent::MouseWheel{Vec2{e.wheel.preciseX, e.wheel.preciseY} * sign});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                using Phase = SystemEvent::Touch::Phase;
                Phase phase = e.type == SDL_FINGERDOWN ? Phase::Began
                              : e.type == SDL_FINGERUP ? Phase::Ended
                                                       : Phase::Moved;
                // SDL gives finger positions as fractions of the window, 0 to 1, and they are
                // passed on like that, unlike the mouse's pixels. The finger id ties the moves and
                // the end of a touch to its beginning.
                queue.Push(SystemEvent::Touch{phase, static_cast<std::int64_t>(e.tfinger.fingerId),
                                              Vec2{e.tfinger.x, e.tfinger.y}});
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // For an added device `which` is a device index, good only for opening it; for a
                // removed one it is the instance id. The two must not be mixed up.
                OpenController(e.cdevice.which, queue);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                CloseController(e.cdevice.which, queue);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(e.cbutton.button));
                // SDL has no name for buttons it does not know; those are dropped.
                if (!name) break;
                queue.Push(
                    SystemEvent::ControllerButton{e.cbutton.which, name, e.type == SDL_CONTROLLERBUTTONDOWN});
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
                const char* name = SDL_GameControllerGetStringForAxis(axis);
                if (!name) break;
                queue.Push(SystemEvent::ControllerAxis{e.caxis.which, name, AxisValue(axis, e.caxis.value)});
                break;
            }
            default:
                break;
        }
    }
    return result;
}

void Window::OpenController(int deviceIndex, SystemEventQueue& queue) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("Window: cannot open game controller {0}: {1}", deviceIndex, SDL_GetError());
        return;
    }
    // Device indexes shift as controllers come and go, so the instance id is what identifies the
    // controller from here on, in mControllers and in the events sent to the game.
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    for (auto& c : mControllers) {
        if (c->instanceId == id) {
            // Already open (SDL reports controllers present at start-up once more); keep one reference.
            SDL_GameControllerClose(controller);
            return;
        }
    }
    auto entry = std::make_unique<Controller>();
    entry->controller = controller;
    entry->instanceId = id;
    mControllers.push_back(std::move(entry));
    const char* name = SDL_GameControllerName(controller);
    // Sent only after the entry is stored, and only for a controller that was not open yet, so the
    // game hears of each connection once. A controller without a name gets an empty one.
    queue.Push(SystemEvent::ControllerAdded{id, name ? name : "", ControllerKind(controller)});
}

void Window::CloseController(int instanceId, SystemEventQueue& queue) {
    auto it = std::find_if(mControllers.begin(), mControllers.end(),
                           [&](auto& c) { return c->instanceId == instanceId; });
    // A device that was never opened, or failed to open, was never announced either, so its
    // removal is not reported.
    if (it == mControllers.end()) return;
    mControllers.erase(it);
    queue.Push(SystemEvent::ControllerRemoved{instanceId});
}

bool Window::IsFullScreen() const {
    return (SDL_GetWindowFlags(mWindow.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

FullScreenMode Window::GetFullScreenMode() const {
    Uint32 flags = SDL_GetWindowFlags(mWindow.get());
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of SDL_WINDOW_FULLSCREEN, so all its bits are
    // compared and it is tested first. A plain test for a non-zero result would also match
    // exclusive full screen.
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP) {
        return FullScreenMode::FullScreenWindow;
    }
    if (flags & SDL_WINDOW_FULLSCREEN) return FullScreenMode::ExclusiveFullScreen;
    if (flags & SDL_WINDOW_MAXIMIZED) return FullScreenMode::MaximizedWindow;
    return FullScreenMode::Windowed;
}

void Window::SetFullScreen(bool fullScreen) {
    // Any kind of full screen counts, so asking for full screen while in exclusive mode changes
    // nothing.
    if (fullScreen == IsFullScreen()) return;
    SetFullScreenMode(fullScreen ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed);
}

void Window::SetFullScreenMode(FullScreenMode mode) {
    int rc = 0;
    switch (mode) {
        case FullScreenMode::ExclusiveFullScreen:
            rc = SDL_SetWindowFullscreen(mWindow.get(), SDL_WINDOW_FULLSCREEN);
            break;
        case FullScreenMode::FullScreenWindow:
            rc = SDL_SetWindowFullscreen(mWindow.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
            break;
        case FullScreenMode::MaximizedWindow:
            // Full screen is left before maximising, because a maximised window is an ordinary
            // window state in SDL; the windowed case does the same before restoring.
            rc = SDL_SetWindowFullscreen(mWindow.get(), 0);
            SDL_MaximizeWindow(mWindow.get());
            break;
        case FullScreenMode::Windowed:
            rc = SDL_SetWindowFullscreen(mWindow.get(), 0);
            SDL_RestoreWindow(mWindow.get());
            break;
    }
    if (rc != 0) Log::Warning("Window: cannot change the screen mode: {0}", SDL_GetError());
}

void Window::ToggleFullScreen() {
    SetFullScreen(!IsFullScreen());
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(mWindow.get(), &w, &h);
    return {w, h};
}

void Window::SetResolution(int width, int height, bool fullScreen) {
    width = std::max(1, width);
    height = std::max(1, height);
    // The window leaves full screen and the maximised state first, so that the new size applies to
    // an ordinary window.
    if (!fullScreen) {
        SetFullScreenMode(FullScreenMode::Windowed);
        SDL_SetWindowSize(mWindow.get(), width, height);
        return;
    }
    // The desktop's own resolution needs no mode switch, so a borderless full-screen window does.
    if (glm::ivec2{width, height} == DesktopResolution()) {
        SetFullScreenMode(FullScreenMode::FullScreenWindow);
        return;
    }
    // Only the size is asked for; the zeroed format and refresh rate leave that choice to SDL. It
    // finds no mode when the request is larger than all the display offers.
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest{};
    int display = std::max(0, SDL_GetWindowDisplayIndex(mWindow.get()));
    if (!SDL_GetClosestDisplayMode(display, &wanted, &closest)) {
        Log::Warning("Window: the display offers no mode near {0}x{1}; using the desktop's", width, height);
        SetFullScreenMode(FullScreenMode::FullScreenWindow);
        return;
    }
    // The mode is chosen before going exclusive, since that is when SDL applies it. A failure is
    // logged and full screen still follows, with whatever mode the window had.
    if (SDL_SetWindowDisplayMode(mWindow.get(), &closest) != 0) {
        Log::Warning("Window: cannot set the display mode: {0}", SDL_GetError());
    }
    SetFullScreenMode(FullScreenMode::ExclusiveFullScreen);
}

glm::ivec2 Window::DesktopResolution() const {
    SDL_DisplayMode mode{};
    // SDL answers with a negative index when it cannot tell the display; the first display is
    // taken then. The other display queries do the same.
    int display = std::max(0, SDL_GetWindowDisplayIndex(mWindow.get()));
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return Size();
    return {mode.w, mode.h};
}

std::vector<glm::ivec2> Window::DisplayResolutions() const {
    std::vector<glm::ivec2> sizes;
    int display = std::max(0, SDL_GetWindowDisplayIndex(mWindow.get()));
    int count = SDL_GetNumDisplayModes(display);
    // A failed count is negative, so the loop is skipped and the desktop's resolution becomes the
    // only entry; the list is never empty.
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) == 0) sizes.push_back({mode.w, mode.h});
    }
    if (sizes.empty()) sizes.push_back(DesktopResolution());
    // SDL lists a size once per refresh rate and format, so 1920x1080 at 60 and at 144 Hz comes
    // twice. std::unique removes only neighbours that are equal, which is why the sort comes
    // first.
    std::sort(sizes.begin(), sizes.end(),
              [](glm::ivec2 a, glm::ivec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

float Window::Dpi() const {
    float ddpi = 0;
    int display = std::max(0, SDL_GetWindowDisplayIndex(mWindow.get()));
    // 0 means the density is unknown, so callers must check before dividing by it. The value is
    // the diagonal one.
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return 0;
    return ddpi;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(mWindow.get(), title.c_str());
}

}  // namespace Brakk::Engine

namespace Brakk::Engine {

void Window::ApplyCursor(bool visible, MouseHold hold, std::optional<CursorPicture> picture) {
    SetCursorPicture(picture);
    bool locked = false;
    if (hold == MouseHold::Locked) {
        // Relative mode reports movement without the pointer stopping at the screen's edge. When
        // it fails, `locked` stays false and the grab below holds the pointer in the window; the
        // warning's flag keeps repeated calls from filling the log.
        locked = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
        if (!locked && !mWarnedLock) {
            Log::Warning("Window: cannot lock the mouse ({0}); confining it instead", SDL_GetError());
            mWarnedLock = true;
        }
    } else {
        SDL_SetRelativeMouseMode(SDL_FALSE);
    }
    // A lock the system cannot give becomes a confined, hidden cursor.
    SDL_SetWindowMouseGrab(mWindow.get(), hold != MouseHold::Free && !locked ? SDL_TRUE : SDL_FALSE);
    // A locked mouse is hidden whatever `visible` says, also when the lock fell back to confining.
    SDL_ShowCursor(visible && hold != MouseHold::Locked ? SDL_ENABLE : SDL_DISABLE);
    // Stores the hold that was asked for, so GetMouseHold says Locked even when the pointer is
    // merely confined.
    mHold = hold;
}

bool Window::CursorShown() const {
    // Relative mode hides the pointer without changing SDL's show state, so both are asked.
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE && !SDL_GetRelativeMouseMode();
}

MouseHold Window::GetMouseHold() const {
    return mHold;
}

void Window::SetCursorPicture(std::optional<CursorPicture> picture) {
    // Four bytes per pixel: 32x32 needs exactly 4096. The check matters because SDL reads by width
    // and height and would run past a shorter buffer. The cast widens the product before it can
    // overflow an int.
    if (picture && (picture->width <= 0 || picture->height <= 0 ||
                    picture->rgba.size() != static_cast<std::size_t>(picture->width) * picture->height * 4)) {
        Log::Warning("Window: a cursor picture of {0}x{1} cannot have {2} bytes; showing the arrow",
                     picture->width, picture->height, picture->rgba.size());
        picture.reset();
    }
    if (!picture) {
        if (!mCursor) return;
        // The arrow is put in place before the old cursor is freed, so the cursor in use is not
        // the one being destroyed. Clearing mCursor also makes the next picture be built anew.
        SDL_SetCursor(SDL_GetDefaultCursor());
        mCursor.reset();
        mCursorPixels.clear();
        return;
    }
    glm::ivec2 size{picture->width, picture->height};
    // The hotspot must lie on the picture or SDL refuses the cursor: for 32x32, (40, -3) becomes
    // (31, 0).
    glm::ivec2 hotspot = glm::clamp(picture->hotspot, glm::ivec2(0), size - 1);
    // The same picture again costs only a comparison of bytes, so callers may pass it repeatedly
    // without a new system cursor being made each time.
    if (mCursor && size == mCursorSize && hotspot == mCursorHotspot &&
        std::equal(picture->rgba.begin(), picture->rgba.end(), mCursorPixels.begin(), mCursorPixels.end())) {
        return;
    }
    // SDL reads the pixels while it makes the cursor; it does not write them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture->rgba.data()), size.x, size.y,
                                           32, size.x * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Cursor* made = surface ? SDL_CreateColorCursor(surface, hotspot.x, hotspot.y) : nullptr;
    // Freeing the surface leaves the caller's pixels alone, as it was made around them and does
    // not own them.
    if (surface) SDL_FreeSurface(surface);
    if (!made) {
        Log::Warning("Window: cannot make the cursor ({0}); showing the arrow", SDL_GetError());
        // Goes one level deep at most: without a picture the call returns before it reaches this
        // point.
        SetCursorPicture(std::nullopt);
        return;
    }
    SDL_SetCursor(made);
    // Replacing the holder frees the previous cursor, which is no longer shown because the new one
    // was set just before. The pixels, size and hotspot kept below are what the next call compares
    // with, so they must change together with the cursor.
    mCursor = {made, SDL_FreeCursor};
    mCursorPixels.assign(picture->rgba.begin(), picture->rgba.end());
    mCursorSize = size;
    mCursorHotspot = hotspot;
}

}  // namespace Brakk::Engine
