// Runs on SDL's dummy video driver (set by the test runner): a real window without a display.

#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/runtime/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace Brakk::Engine;
namespace fs = std::filesystem;

TEST(WindowCursor, TheInputsCursorReachesTheWindowAtTheEndOfTheFrame) {
    fs::path data = fs::temp_directory_path() / ("brakk-cursor-" + std::to_string(::getpid()));
    ApplicationOptions options;
    options.width = 640;
    options.height = 360;
    options.virtualClock = true;
    options.contentFolder = fs::path(BRAKK_SOURCE_DIR) / "content";
    options.dataFolder = data;
    std::string error;
    auto app = Application::Create(options, error);
    ASSERT_TRUE(app) << error;
    app->GetEngine().GetLog().SetEcho(false);
    Window* window = app->GetWindow();
    ASSERT_TRUE(window);
    Cursor& cursor = app->GetEngine().GetService<Input>()->GetCursor();

    app->Frame();
    EXPECT_TRUE(window->CursorShown());
    EXPECT_EQ(window->GetMouseHold(), MouseHold::Free);

    cursor.SetVisible(false);
    cursor.SetLock(CursorLock::Confined);
    app->Frame();
    EXPECT_FALSE(window->CursorShown());
    EXPECT_EQ(window->GetMouseHold(), MouseHold::Confined);

    // A cursor the game draws itself hides the system's.
    cursor.SetVisible(true);
    cursor.SetDrawMode(CursorDrawMode::Software);
    app->Frame();
    EXPECT_FALSE(window->CursorShown());
    cursor.SetDrawMode(CursorDrawMode::Auto);
    cursor.SetLock(CursorLock::Locked);
    app->Frame();
    EXPECT_EQ(window->GetMouseHold(), MouseHold::Locked);
    EXPECT_FALSE(window->CursorShown());

    // Only changes are applied: the window is not set again each frame.
    window->ApplyCursor(true, MouseHold::Free, std::nullopt);
    app->Frame();
    EXPECT_EQ(window->GetMouseHold(), MouseHold::Free);
    cursor.SetLock(CursorLock::None);
    cursor.SetVisible(false);
    app->Frame();
    EXPECT_FALSE(window->CursorShown());

    app.reset();
    fs::remove_all(data);
}
