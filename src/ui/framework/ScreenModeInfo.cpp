/*
 * Keeps a record of the full-screen state, the screen size and the window size, and compares it
 * with what is in effect now. Live values come from the object given to SetDisplay, if there is
 * one, else from the engine's window, with fallbacks when neither exists. Sizes are stored in the
 * preferences, so the window size survives while full screen is on. Create takes the first record,
 * the Has...Changed methods compare against it, and SetToResolution applies a size and records the
 * result through Snapshot.
 */
#include "ui/framework/ScreenModeInfo.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UIService.h"

#include <fmt/format.h>

#include <algorithm>

namespace Brakk::Game::UI {

namespace {

// Null when there is no current engine or it has no window, so each caller needs its own fallback.
Engine::Window* CurrentWindow() {
    Engine::Engine* engine = Engine::Engine::Current();
    return engine ? engine->GetService<Engine::Window>() : nullptr;
}

// Shared by all ScreenModeInfo objects and not owned. The object must stay alive until SetDisplay
// is called with another one or with null.
IScreenDisplay* gDisplay = nullptr;

Engine::Preferences* CurrentPreferences() {
    Engine::Engine* engine = Engine::Engine::Current();
    return engine ? &engine->GetPreferences() : nullptr;
}

// The preferences hold the mode as an int, so the enum values are converted once here for the
// comparisons below.
constexpr int WindowedModeValue = static_cast<int>(Engine::FullScreenMode::Windowed);
constexpr int FullScreenWindowValue = static_cast<int>(Engine::FullScreenMode::FullScreenWindow);

}  // namespace

void ScreenModeInfo::SetDisplay(IScreenDisplay* display) {
    gDisplay = display;
}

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
    // Reached only by a value outside the enumerators, such as one cast from a stored int.
    return "Windowed";
}

bool ScreenModeInfo::EngineFullScreen() {
    if (gDisplay) return gDisplay->IsFullScreen();
    Engine::Window* window = CurrentWindow();
    return window && window->IsFullScreen();
}

Engine::FullScreenMode ScreenModeInfo::EngineFullScreenMode() {
    if (gDisplay) return gDisplay->GetFullScreenMode();
    Engine::Window* window = CurrentWindow();
    return window ? window->GetFullScreenMode() : Engine::FullScreenMode::Windowed;
}

// Tries the sources in order: display, window, renderer output, UI size, defaults. The UI size is
// in floats and is cut, not rounded: 1279.9 becomes 1279.
glm::ivec2 ScreenModeInfo::EngineScreenSize() {
    if (gDisplay) return gDisplay->Size();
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
    if (gDisplay) return gDisplay->DesktopResolution();
    if (Engine::Window* window = CurrentWindow()) return window->DesktopResolution();
    return EngineScreenSize();
}

namespace {

// An empty list is a valid answer: the searches below then return the size they were given.
std::vector<glm::ivec2> DisplayResolutions() {
    if (gDisplay) return gDisplay->DisplayResolutions();
    if (Engine::Window* window = CurrentWindow()) return window->DisplayResolutions();
    return {};
}

void EngineSetResolution(int width, int height, bool fullScreen) {
    if (gDisplay) {
        gDisplay->SetResolution(width, height, fullScreen);
    } else if (Engine::Window* window = CurrentWindow()) {
        window->SetResolution(width, height, fullScreen);
    }
}

}  // namespace

// Each missing key is filled separately from the best window size. With a stored width of 1000 and
// no height, the result is 1000 by the best height.
glm::ivec2 ScreenModeInfo::GetWindowSizeRegistry() {
    Engine::Preferences* prefs = CurrentPreferences();
    if (!prefs || !prefs->HasKey(WindowWidthKey) || !prefs->HasKey(WindowHeightKey)) {
        glm::ivec2 best = GetBestWindowSize();
        if (!prefs) return best;
        return {prefs->GetInt(WindowWidthKey, best.x), prefs->GetInt(WindowHeightKey, best.y)};
    }
    return {prefs->GetInt(WindowWidthKey), prefs->GetInt(WindowHeightKey)};
}

void ScreenModeInfo::SetWindowSizeRegistry(int width, int height) {
    if (Engine::Preferences* prefs = CurrentPreferences()) {
        prefs->SetInt(WindowWidthKey, width);
        prefs->SetInt(WindowHeightKey, height);
    }
}

void ScreenModeInfo::ClearWindowSizeRegistry() {
    if (Engine::Preferences* prefs = CurrentPreferences()) {
        prefs->DeleteKey(WindowWidthKey);
        prefs->DeleteKey(WindowHeightKey);
    }
}

glm::ivec2 ScreenModeInfo::GetScreenSizeRegistry() {
    Engine::Preferences* prefs = CurrentPreferences();
    if (!prefs) return DefaultScreenSize;
    return {prefs->GetInt(ScreenWidthKey, DefaultWidth), prefs->GetInt(ScreenHeightKey, DefaultHeight)};
}

void ScreenModeInfo::SetScreenSizeRegistry(int width, int height) {
    if (Engine::Preferences* prefs = CurrentPreferences()) {
        prefs->SetInt(ScreenWidthKey, width);
        prefs->SetInt(ScreenHeightKey, height);
    }
}

void ScreenModeInfo::ClearScreenSizeRegistry() {
    if (Engine::Preferences* prefs = CurrentPreferences()) {
        prefs->DeleteKey(ScreenWidthKey);
        prefs->DeleteKey(ScreenHeightKey);
    }
}

bool ScreenModeInfo::FullScreenRegistry() {
    Engine::Preferences* prefs = CurrentPreferences();
    // Anything other than Windowed counts as full screen, MaximizedWindow included. A missing key
    // reads as FullScreenWindow, so a first start without preferences is full screen too.
    return !prefs || prefs->GetInt(FullScreenModeKey, FullScreenWindowValue) != WindowedModeValue;
}

bool ScreenModeInfo::GetFullScreenDefaultRegistry() {
    Engine::Preferences* prefs = CurrentPreferences();
    return !prefs || prefs->GetInt(FullScreenModeDefaultKey, FullScreenWindowValue) != WindowedModeValue;
}

// Drops the stored sizes but not the default mode, which is read right after. The event comes
// last, so listeners run once the mode has been requested.
void ScreenModeInfo::Reset() {
    ClearScreenSizeRegistry();
    ClearWindowSizeRegistry();
    bool fullScreen = GetFullScreenDefaultRegistry();
    if (gDisplay) {
        gDisplay->SetFullScreen(fullScreen);
    } else if (Engine::Window* window = CurrentWindow()) {
        window->SetFullScreen(fullScreen);
    }
    if (!OnReset.Empty()) OnReset.Raise();
}

glm::ivec2 ScreenModeInfo::GetBestWindowSize() {
    return GetNextLowerResolution(DesktopResolution());
}

// Walks the list from its end, so it returns the largest match only if the list is in ascending
// order. Both sides must be strictly smaller: for 1920x1080, 1600x900 fits, but 1680x1080 does not
// because the heights are equal.
glm::ivec2 ScreenModeInfo::GetNextLowerResolution(glm::ivec2 size) {
    std::vector<glm::ivec2> resolutions = DisplayResolutions();
    for (auto it = resolutions.rbegin(); it != resolutions.rend(); ++it) {
        if (it->x < size.x && it->y < size.y) return *it;
    }
    return size;
}

// Takes the first match from the front. Equal sizes count, so 1920x1080 returns itself if listed,
// and 1900x1000 gives 1920x1080 when that is the first entry large enough.
glm::ivec2 ScreenModeInfo::GetNextHigherResolution(glm::ivec2 size) {
    for (glm::ivec2 resolution : DisplayResolutions()) {
        if (resolution.x >= size.x && resolution.y >= size.y) return resolution;
    }
    return size;
}

void ScreenModeInfo::Snapshot() {
    FullScreen = EngineFullScreen();
    FullScreenMode = EngineFullScreenMode();
    if (FullScreen) {
        // The size shown now, so that the next check compares with the truth, not a size from before.
        ScreenSize = EngineScreenSize();
        // In full screen the engine's size is that of the screen, so the window size has to come
        // from the preferences.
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

// The minimum applies to full screen as well. When leaving full screen, one side reaching the
// screen size is enough to replace the request: with a ScreenSize of 1920x1080, 1280x1080 becomes
// the best window size.
void ScreenModeInfo::SetToResolution(int width, int height, bool fullScreen) {
    glm::ivec2 size{std::max(width, MinWindowSize.x), std::max(height, MinWindowSize.y)};
    // A window as large as the screen would hide behind the desktop's own bars.
    if (EngineFullScreen() && !fullScreen && (size.x >= ScreenSize.x || size.y >= ScreenSize.y))
        size = GetBestWindowSize();
    EngineSetResolution(size.x, size.y, fullScreen);
    // Asks for the state again after the change, so the bookkeeping follows what is reported now
    // and not the fullScreen argument.
    if (EngineFullScreen()) {
        ClearScreenSizeRegistry();
        // Must come before Snapshot, which in full screen reads WindowSize back from the
        // preferences. A size below 1 was never set and is not stored.
        if (WindowSize.x >= 1 && WindowSize.y >= 1) SetWindowSizeRegistry(WindowSize);
        ScreenSize = size;
    } else {
        ScreenSize = DesktopResolution();
        WindowSize = size;
        SetWindowSizeRegistry(size);
    }
    Snapshot();
}

void ScreenModeInfo::SetToFullScreen(bool fullScreen) {
    if (EngineFullScreen() == fullScreen) return;
    // ScreenSize and WindowSize each remember the size for their own mode, which is how switching
    // back restores the earlier window.
    SetToResolution(fullScreen ? ScreenSize : WindowSize, fullScreen);
}

void ScreenModeInfo::ApplyCurrentResolution() {
    if (EngineFullScreen())
        SetToResolution(ScreenSize, true);
    else
        SetToResolution(WindowSize, false);
}

bool ScreenModeInfo::HasFullScreenModeChanged() const {
    return FullScreenMode != EngineFullScreenMode();
}

bool ScreenModeInfo::HasFullScreenChanged() const {
    return FullScreen != EngineFullScreen();
}

bool ScreenModeInfo::HasResolutionChanged() const {
    glm::ivec2 now = EngineScreenSize();
    // The current mode picks the size to compare, not the recorded one. After a switch from a
    // 1280x720 window to a 1920x1080 screen with ScreenSize 1920x1080, this reports no change, and
    // only HasFullScreenChanged does.
    glm::ivec2 applies = EngineFullScreen() ? ScreenSize : WindowSize;
    return applies.x != now.x || applies.y != now.y;
}

std::string ScreenModeInfo::ToString() const {
    return fmt::format("Screen: {0} x {1}\nWindow: {2} x {3}\nFullScreen: {4}\nFullScreenMode: {5}",
                       ScreenSize.x, ScreenSize.y, WindowSize.x, WindowSize.y, FullScreen ? "True" : "False",
                       FullScreenModeName(FullScreenMode));
}

// The last pair is the live size, the rest is the record, so a difference between them shows in
// one line.
std::string ScreenModeInfo::ToStringLine() const {
    glm::ivec2 now = EngineScreenSize();
    return fmt::format(
        "Screen: {0} x {1} | Window: {2} x {3} | FullScreen: {4} | FullScreenMode: {5} | {6}x{7}",
        ScreenSize.x, ScreenSize.y, WindowSize.x, WindowSize.y, FullScreen ? "True" : "False",
        FullScreenModeName(FullScreenMode), now.x, now.y);
}

}  // namespace Brakk::Game::UI
