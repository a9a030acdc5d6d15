// Runs on SDL's dummy video driver (set by the test runner): a real window object without a display.

#include "RenderFixture.h"

#include "engine/input/Keys.h"
#include "engine/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

using namespace Brakk::Engine;
using namespace Brakk::Engine::Test;

namespace {

void PushKey(SDL_Keycode key, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

struct WindowFixture : ::testing::Test {
    std::unique_ptr<Window> window;
    SystemEventQueue queue;
    std::vector<SystemEventData> startup;
    WindowFixture() {
        auto created = Window::Create({.title = "test", .width = 960, .height = 540});
        EXPECT_TRUE(created.window) << created.error;
        window = std::move(created.window);
        window->PollEvents(queue);  // the window's own start-up events
        queue.BeginFrame();
        startup = queue.Current();
    }
    const std::vector<SystemEventData>& Poll(WindowPollResult* result = nullptr) {
        WindowPollResult r = window->PollEvents(queue);
        if (result) *result = r;
        queue.BeginFrame();
        return queue.Current();
    }
};

}  // namespace

TEST(Window, WithoutADisplayCreationFailsWithOneLine) {
    const char* saved = SDL_getenv("SDL_VIDEODRIVER");
    std::string restore = saved ? saved : "";
    SDL_setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    WindowResult result = Window::Create({});
    SDL_setenv("SDL_VIDEODRIVER", restore.c_str(), 1);
    EXPECT_FALSE(result.window);
    EXPECT_EQ(result.error.rfind("Cannot open a window", 0), 0u) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

// A desktop has a mouse before the pointer first enters the window: the game may start with it.
TEST_F(WindowFixture, TheFirstPollAnnouncesTheDesktopsMouse) {
    bool announced = false;
    for (const SystemEventData& event : startup) {
        if (const auto* presence = std::get_if<SystemEvent::MousePresence>(&event))
            announced = announced || presence->present;
    }
    EXPECT_TRUE(announced);
    for (const SystemEventData& event : Poll())
        EXPECT_FALSE(std::holds_alternative<SystemEvent::MousePresence>(event)) << "announced once";
}

TEST_F(WindowFixture, TranslatesPlatformEventsIntoTheEnginesQueue) {
    PushKey(SDLK_a, true, KMOD_LSHIFT);
    PushKey(SDLK_ESCAPE, false);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 10;
    e.button.y = 20;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 30;
    e.motion.y = 40;
    e.motion.xrel = -3;
    e.motion.yrel = 2;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = -1.5f;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 3;
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    e.caxis.value = 32767;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 3;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
    SDL_PushEvent(&e);

    const auto& events = Poll();
    ASSERT_EQ(events.size(), 8u);
    auto key = std::get<SystemEvent::Key>(events[0]);
    EXPECT_EQ(key.key, "a");
    EXPECT_TRUE(key.down && key.shift && !key.alt && !key.ctrl && !key.repeat);
    EXPECT_EQ(std::get<SystemEvent::Key>(events[1]).key, "escape");
    auto click = std::get<SystemEvent::MouseButtonChange>(events[2]);
    EXPECT_EQ(click.button, MouseButton::Right);
    EXPECT_EQ(click.position, Vec2(10, 20));
    auto move = std::get<SystemEvent::MouseMove>(events[3]);
    EXPECT_EQ(move.position, Vec2(30, 40));
    EXPECT_EQ(move.delta, Vec2(-3, 2));
    EXPECT_EQ(std::get<SystemEvent::MouseWheel>(events[4]).delta, Vec2(0, -1.5f));
    auto touch = std::get<SystemEvent::Touch>(events[5]);
    EXPECT_EQ(touch.phase, SystemEvent::Touch::Phase::Began);
    EXPECT_EQ(touch.finger, 7);
    EXPECT_EQ(touch.position, Vec2(0.25f, 0.5f));
    auto axis = std::get<SystemEvent::ControllerAxis>(events[6]);
    EXPECT_EQ(axis.axis, "lefttrigger");
    EXPECT_FLOAT_EQ(axis.value, 1);
    EXPECT_EQ(std::get<SystemEvent::ControllerButton>(events[7]).button, "dpup");
}

TEST_F(WindowFixture, KeysArriveByTheEnginesKeyNames) {
    const std::pair<SDL_Keycode, const char*> cases[] = {
        {SDLK_q, "q"},
        {SDLK_7, "7"},
        {SDLK_ESCAPE, "escape"},
        {SDLK_RETURN, "return"},
        {SDLK_SPACE, "space"},
        {SDLK_LEFT, "left"},
        {SDLK_DOWN, "down"},
        {SDLK_LSHIFT, "leftshift"},
        {SDLK_RSHIFT, "rightshift"},
        {SDLK_F1, "f1"},
        {SDLK_F11, "f11"},
        {SDLK_KP_ENTER, "keypadenter"},
        {SDLK_PAGEDOWN, "pagedown"},
        {SDLK_QUOTE, "apostrophe"},
    };
    for (auto [key, name] : cases) {
        PushKey(key, true);
        const auto& events = Poll();
        ASSERT_EQ(events.size(), 1u) << name;
        EXPECT_EQ(std::get<SystemEvent::Key>(events[0]).key, name);
    }

    // Every key of the platform's standard layout gives one of the engine's names, and every name is
    // reachable; keys the engine does not name are not passed on.
    std::set<std::string> seen;
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(code));
        if (key == SDLK_UNKNOWN) continue;
        PushKey(key, true);
        for (const auto& event : Poll()) {
            if (const auto* k = std::get_if<SystemEvent::Key>(&event)) {
                EXPECT_TRUE(IsKeyName(k->key)) << k->key << " from " << SDL_GetKeyName(key);
                seen.insert(k->key);
            }
        }
    }
    for (std::string_view name : KeyNames()) EXPECT_TRUE(seen.contains(std::string(name))) << name;
}

// The dummy display has no cursors and never has the focus (a grab takes effect with the focus); under
// a real display the pictures are checked too.
TEST_F(WindowFixture, TheCursorIsShownHeldAndPicturedAsAsked) {
    SDL_Window* sdl = window->SdlWindow().get();
    auto grabbed = [&] { return (SDL_GetWindowFlags(sdl) & SDL_WINDOW_MOUSE_GRABBED) != 0; };
    window->ApplyCursor(false, MouseHold::Free, std::nullopt);
    EXPECT_FALSE(window->CursorShown());
    window->ApplyCursor(true, MouseHold::Confined, std::nullopt);
    EXPECT_TRUE(window->CursorShown());
    EXPECT_TRUE(grabbed());
    EXPECT_EQ(window->GetMouseHold(), MouseHold::Confined);

    // Locked: relative motion where the system has it, else confined; hidden either way.
    window->ApplyCursor(true, MouseHold::Locked, std::nullopt);
    EXPECT_FALSE(window->CursorShown());
    EXPECT_NE(SDL_GetRelativeMouseMode() == SDL_TRUE, grabbed());
    window->ApplyCursor(true, MouseHold::Free, std::nullopt);
    EXPECT_TRUE(window->CursorShown());
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    EXPECT_FALSE(grabbed());

    std::vector<std::uint8_t> arrow(4 * 3 * 4, 0xff);
    if (SDL_GetDefaultCursor()) {
        // A picture with its hotspot; the same picture again keeps the cursor that was made.
        CursorPicture picture{4, 3, arrow, {9, 1}};  // the hotspot is kept inside the picture
        window->ApplyCursor(true, MouseHold::Free, picture);
        SDL_Cursor* made = SDL_GetCursor();
        EXPECT_NE(made, SDL_GetDefaultCursor());
        window->ApplyCursor(false, MouseHold::Free, picture);
        EXPECT_EQ(SDL_GetCursor(), made);
        arrow[5] = 0;
        window->ApplyCursor(true, MouseHold::Free, CursorPicture{4, 3, arrow, {1, 1}});
        EXPECT_NE(SDL_GetCursor(), SDL_GetDefaultCursor());
        window->ApplyCursor(true, MouseHold::Free, std::nullopt);
        EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
    }

    // Pixels that do not fit the size give the arrow, not a crash.
    window->ApplyCursor(true, MouseHold::Free, CursorPicture{4, 4, arrow, {0, 0}});
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
}

TEST_F(WindowFixture, AltEnterTogglesFullScreenAndIsNotPassedOn) {
    EXPECT_FALSE(window->IsFullScreen());
    EXPECT_EQ(window->GetFullScreenMode(), FullScreenMode::Windowed);
    PushKey(SDLK_RETURN, true, KMOD_LALT);
    PushKey(SDLK_RETURN, false);
    WindowPollResult result;
    EXPECT_TRUE(Poll(&result).empty());
    EXPECT_TRUE(result.toggledFullScreen);
    EXPECT_TRUE(window->IsFullScreen());
    EXPECT_EQ(window->GetFullScreenMode(), FullScreenMode::FullScreenWindow);

    // The new size follows; a plain Enter is the game's.
    PushKey(SDLK_RETURN, true);
    const auto& events = Poll();
    EXPECT_TRUE(std::holds_alternative<SystemEvent::Resized>(events.front()));
    ASSERT_TRUE(std::holds_alternative<SystemEvent::Key>(events.back()));
    EXPECT_EQ(std::get<SystemEvent::Key>(events.back()).key, "return");
    window->SetFullScreen(false);
    EXPECT_FALSE(window->IsFullScreen());
}

TEST_F(WindowFixture, ClosingAndFocusReachTheEngine) {
    Engine engine{EngineOptions{.virtualClock = true}};
    engine.GetLog().SetEcho(false);
    Window* w = engine.AddService(std::move(window));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    engine.RunFrame();
    EXPECT_FALSE(engine.HasFocus());
    EXPECT_FALSE(engine.QuitRequested());
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    engine.RunFrame();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_TRUE(std::holds_alternative<SystemEvent::Quit>(engine.Events().Current().back()));
    EXPECT_FALSE(w->IsFullScreen());
}

// A script played through the virtual input is the window's only player: what the desktop gives it (the
// focus taken by another window, the pointer leaving, a key, a click, a pad) never reaches the game,
// and closing or resizing the window still does.
TEST(Window, WithoutTheDesktopsInputOnlyClosingAndResizingArePassedOn) {
    auto created = Window::Create({.title = "test", .width = 960, .height = 540, .desktopInput = false});
    ASSERT_TRUE(created.window) << created.error;
    Engine engine{EngineOptions{.virtualClock = true}};
    engine.GetLog().SetEcho(false);
    Window* window = engine.AddService(std::move(created.window));
    engine.RunFrame();
    for (const SystemEventData& event : engine.Events().Current())
        EXPECT_FALSE(std::holds_alternative<SystemEvent::MousePresence>(event)) << "no desktop mouse";

    auto push = [](Uint32 type, auto fill) {
        SDL_Event e{};
        e.type = type;
        fill(e);
        SDL_PushEvent(&e);
    };
    auto windowEvent = [](Uint8 what) { return [what](SDL_Event& e) { e.window.event = what; }; };
    push(SDL_WINDOWEVENT, windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    push(SDL_WINDOWEVENT, windowEvent(SDL_WINDOWEVENT_LEAVE));
    push(SDL_WINDOWEVENT, windowEvent(SDL_WINDOWEVENT_ENTER));
    PushKey(SDLK_ESCAPE, true);
    PushKey(SDLK_RETURN, true, KMOD_LALT);  // not even the window's own full-screen key
    push(SDL_TEXTINPUT, [](SDL_Event& e) { e.text.text[0] = 'a'; });
    push(SDL_MOUSEMOTION, [](SDL_Event& e) { e.motion.x = 30; });
    push(SDL_MOUSEBUTTONDOWN, [](SDL_Event& e) { e.button.button = SDL_BUTTON_LEFT; });
    push(SDL_MOUSEWHEEL, [](SDL_Event& e) { e.wheel.preciseY = 1; });
    push(SDL_FINGERDOWN, [](SDL_Event& e) { e.tfinger.fingerId = 7; });
    push(SDL_CONTROLLERDEVICEADDED, [](SDL_Event& e) { e.cdevice.which = 0; });
    push(SDL_CONTROLLERBUTTONDOWN, [](SDL_Event& e) { e.cbutton.button = SDL_CONTROLLER_BUTTON_A; });
    push(SDL_CONTROLLERAXISMOTION, [](SDL_Event& e) { e.caxis.value = 32767; });
    engine.RunFrame();
    EXPECT_TRUE(engine.HasFocus());
    EXPECT_TRUE(engine.Events().Current().empty());
    EXPECT_FALSE(window->IsFullScreen());

    window->SetResolution(1024, 600, false);
    push(SDL_QUIT, [](SDL_Event&) {});
    engine.RunFrame();
    const auto& events = engine.Events().Current();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<SystemEvent::Resized>(events[0]));
    EXPECT_TRUE(std::holds_alternative<SystemEvent::Quit>(events[1]));
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(WindowFixture, ReportsAndChangesItsSize) {
    EXPECT_EQ(window->Size(), glm::ivec2(960, 540));
    window->SetResolution(1024, 600, false);
    EXPECT_EQ(window->Size(), glm::ivec2(1024, 600));
    auto modes = window->DisplayResolutions();
    ASSERT_FALSE(modes.empty());
    EXPECT_TRUE(std::is_sorted(modes.begin(), modes.end(), [](glm::ivec2 a, glm::ivec2 b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    }));
    glm::ivec2 desktop = window->DesktopResolution();
    EXPECT_GT(desktop.x, 0);
    window->SetResolution(desktop.x, desktop.y, true);
    EXPECT_EQ(window->GetFullScreenMode(), FullScreenMode::FullScreenWindow);
}

TEST_F(WindowFixture, TheWindowsRendererDrawsLikeTheOffscreenOne) {
    Engine engine{EngineOptions{.paths = Paths(RenderData(), {}), .virtualClock = true}};
    engine.GetLog().SetEcho(false);
    auto created = Renderer::CreateForWindow(*window, {.vsync = false});
    ASSERT_TRUE(created.renderer) << created.error;
    Renderer* renderer = engine.AddService(std::move(created.renderer));
    auto* sprites = engine.AddService(std::make_unique<SpriteLibrary>(RenderData()));
    engine.AddService(std::move(window));  // the renderer keeps the platform window alive either way
    auto* camera = engine.CreateNode("Camera")->AddComponent<Camera>();
    camera->SetMain(true);
    camera->SetOrthographicSize(2.7f);  // 100 pixels a unit on a 540 pixel high window
    engine.CreateNode("Square")->AddComponent<SpriteRenderer>()->SetSprite(sprites->Get("marks.svg#square"));
    engine.RunFrame();
    EXPECT_EQ(renderer->OutputSize(), glm::ivec2(960, 540));
    Image frame = renderer->ReadPixels();
    ASSERT_EQ(frame.width, 960);
    // Drawn again for the shot, as the window shows it: the square's edge lies 100 pixels from the centre.
    renderer->Draw(engine);
    frame = renderer->ReadPixels();
    EXPECT_TRUE(Near(Rgb(frame, 480, 270), kCoral));
    EXPECT_TRUE(Near(Rgb(frame, 575, 270), kCoral));
    EXPECT_TRUE(Near(Rgb(frame, 585, 270), 0x2b2135));
}

// Under a display with GL (not the test runner's dummy driver, which draws in software): the GL renderer
// switches texturing off when it makes a texture, and must not forget it.
TEST_F(WindowFixture, PresentingFollowsTheClocksVerticalSyncCount) {
    auto created = Renderer::CreateForWindow(*window, {.vsync = true});
    ASSERT_TRUE(created.renderer) << created.error;
    Renderer& renderer = *created.renderer;
    if (renderer.BackendName().rfind("opengl", 0) != 0)
        GTEST_SKIP() << "drawn with " << renderer.BackendName();
    EXPECT_TRUE(renderer.WaitsForRefresh());
    renderer.FollowVSync(0);
    EXPECT_FALSE(renderer.WaitsForRefresh());
    renderer.FollowVSync(2);  // any count waits for the next refresh
    EXPECT_TRUE(renderer.WaitsForRefresh());
    // A frame follows the engine clock: its count, and none while the clock runs unpaced.
    Engine engine{EngineOptions{.virtualClock = true}};
    engine.GetTime().SetPaced(false);
    renderer.OnRender(engine);
    EXPECT_FALSE(renderer.WaitsForRefresh());
    engine.GetTime().SetPaced(true);
    renderer.OnRender(engine);
    EXPECT_TRUE(renderer.WaitsForRefresh());
    renderer.OnShutdown(engine);

    created.renderer.reset();  // a window has one renderer at a time
    auto unsynced = Renderer::CreateForWindow(*window, {.vsync = false});
    ASSERT_TRUE(unsynced.renderer) << unsynced.error;
    EXPECT_FALSE(unsynced.renderer->WaitsForRefresh());
}

TEST_F(WindowFixture, APictureMadeBetweenDrawsLeavesTheNextOnesTextured) {
    auto created = Renderer::CreateForWindow(*window, {.vsync = false});
    ASSERT_TRUE(created.renderer) << created.error;
    Renderer& renderer = *created.renderer;
    if (renderer.BackendName().rfind("opengl", 0) != 0)
        GTEST_SKIP() << "drawn with " << renderer.BackendName();
    auto picture = [](std::uint32_t argb) {
        Image image;
        image.width = image.height = 8;
        image.pixels.assign(64, argb);
        return image;
    };
    auto coral = renderer.CreateTexture(picture(0xff000000u | kCoral));
    ASSERT_TRUE(coral);
    renderer.DrawFullScreen(*coral);
    EXPECT_TRUE(Near(Rgb(renderer.ReadPixels(), 480, 270), kCoral));  // drawn, not only queued
    auto other = renderer.CreateTexture(picture(0xff102030u));
    ASSERT_TRUE(other);
    renderer.DrawFullScreen(*coral);
    EXPECT_TRUE(Near(Rgb(renderer.ReadPixels(), 480, 270), kCoral));
}
