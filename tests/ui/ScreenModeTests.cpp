// Screen modes on a display of the test's own: the window sizes that a switch picks and remembers, the
// stored keys' defaults, and the UI controller's check, which sees a resized window once and a steady
// full screen never.

#include "UIRig.h"

#include "ui/framework/ScreenModeInfo.h"

using namespace Brakk;
using namespace Brakk::Game::UI;
using namespace Brakk::Game::UI::Testing;

namespace {

// Stands in for the real display and keeps flag, mode and size in step when it is switched through
// its methods. The fields are open so that a test can also move one of them alone, as a user
// dragging a window edge would.
class FakeDisplay : public IScreenDisplay {
  public:
    bool fullScreen = false;
    Engine::FullScreenMode mode = Engine::FullScreenMode::Windowed;
    glm::ivec2 size{1280, 720};
    glm::ivec2 desktop{1920, 1080};
    std::vector<glm::ivec2> resolutions{{1280, 720}, {1600, 900}, {1920, 1080}};
    // Counts calls of SetResolution; a direct SetFullScreen leaves it as it was.
    int sets = 0;

    bool IsFullScreen() const override { return fullScreen; }
    Engine::FullScreenMode GetFullScreenMode() const override { return mode; }
    glm::ivec2 Size() const override { return size; }
    glm::ivec2 DesktopResolution() const override { return desktop; }
    std::vector<glm::ivec2> DisplayResolutions() const override { return resolutions; }
    // In full screen the requested width and height are ignored and the desktop's size is taken.
    void SetResolution(int width, int height, bool full) override {
        ++sets;
        SetFullScreen(full);
        size = full ? desktop : glm::ivec2{width, height};
    }
    // Leaving full screen changes only the flag and the mode. The size stays at the desktop's
    // until someone sets a new one, so a restored window size in a test must have come from the
    // code under test.
    void SetFullScreen(bool full) override {
        fullScreen = full;
        mode = full ? Engine::FullScreenMode::FullScreenWindow : Engine::FullScreenMode::Windowed;
        if (full) size = desktop;
    }
};

// The display is registered through a static pointer, so it has to be taken out again in TearDown,
// before the members are destroyed. The rig is built before SetUp, and so before the fake display
// is in place.
struct ScreenModeFixture : ::testing::Test {
    UIRig rig;
    FakeDisplay display;
    void SetUp() override { ScreenModeInfo::SetDisplay(&display); }
    void TearDown() override { ScreenModeInfo::SetDisplay(nullptr); }
};

}  // namespace

TEST_F(ScreenModeFixture, TheStoredKeysDefaultToAFullHdFullScreen) {
    EXPECT_EQ(ScreenModeInfo::GetScreenSizeRegistry(), glm::ivec2(1920, 1080));
    EXPECT_TRUE(ScreenModeInfo::FullScreenRegistry());
    EXPECT_TRUE(ScreenModeInfo::GetFullScreenDefaultRegistry());
    // The stored mode is a number that is turned into a yes or no on reading; 3 reads as not full
    // screen.
    rig.engine->GetPreferences().SetInt(ScreenModeInfo::FullScreenModeKey, 3);
    EXPECT_FALSE(ScreenModeInfo::FullScreenRegistry());
}

TEST_F(ScreenModeFixture, TheBestWindowIsTheNextResolutionDown) {
    // The size is picked below the desktop's 1920 x 1080, not below the current 1280 x 720 window.
    EXPECT_EQ(ScreenModeInfo::GetBestWindowSize(), glm::ivec2(1600, 900));
    // 1280 x 720 is too narrow for a width of 1300, so the next entry wins. When no entry is wide
    // enough, as for 4000, the request comes back unchanged.
    EXPECT_EQ(ScreenModeInfo::GetNextHigherResolution({1300, 700}), glm::ivec2(1600, 900));
    EXPECT_EQ(ScreenModeInfo::GetNextHigherResolution({4000, 700}), glm::ivec2(4000, 700));
    // Nothing smaller on offer: the current resolution itself.
    display.resolutions = {{1920, 1080}};
    EXPECT_EQ(ScreenModeInfo::GetBestWindowSize(), glm::ivec2(1920, 1080));
}

TEST_F(ScreenModeFixture, AWindowIsNeverSmallerThanTheLeastAndIsRemembered) {
    ScreenModeInfo info = ScreenModeInfo::Create();
    // Both sides lie under the least size of 800 x 450 and both are raised. The raised size, not
    // the requested one, goes to the display, the info and the stored keys, which is why the info
    // sees no change afterwards.
    info.SetToResolution(640, 400, false);
    EXPECT_EQ(display.size, glm::ivec2(800, 450));
    EXPECT_EQ(info.WindowSize, glm::ivec2(800, 450));
    EXPECT_EQ(ScreenModeInfo::GetWindowSizeRegistry(), glm::ivec2(800, 450));
    EXPECT_FALSE(info.HasChanged());
}

TEST_F(ScreenModeFixture, LeavingFullScreenForAWindowThatWouldNotFitTakesTheBestWindow) {
    display.SetFullScreen(true);
    ScreenModeInfo info = ScreenModeInfo::Create();
    EXPECT_EQ(info.ScreenSize, glm::ivec2(1920, 1080));
    // As wide as the screen itself, so it does not count as fitting even though 1000 is less than
    // 1080.
    info.SetToResolution(1920, 1000, false);
    EXPECT_EQ(display.size, glm::ivec2(1600, 900));
    EXPECT_FALSE(display.fullScreen);
    display.SetFullScreen(true);
    // The info is a snapshot, so it is taken anew after the display was switched behind its back.
    info = ScreenModeInfo::Create();
    info.SetToResolution(1500, 850, false);
    EXPECT_EQ(display.size, glm::ivec2(1500, 850)) << "a window that fits is used as asked";
    // Already full screen: nothing happens.
    info.SetToFullScreen(true);
    int sets = display.sets;
    info.SetToFullScreen(true);
    EXPECT_EQ(display.sets, sets);
    // And back to the remembered window.
    info.SetToFullScreen(false);
    EXPECT_EQ(display.size, glm::ivec2(1500, 850));
}

TEST_F(ScreenModeFixture, TheSizeComparedFollowsTheMode) {
    display.SetFullScreen(true);
    ScreenModeInfo full = ScreenModeInfo::Create();
    EXPECT_FALSE(full.HasResolutionChanged());
    // Alters the snapshot, not the display, so that only the screen size can make the two differ.
    full.ScreenSize = {1600, 900};
    EXPECT_TRUE(full.HasResolutionChanged()) << "full screen compares the screen size";
    display.SetFullScreen(false);
    display.size = {1280, 720};
    ScreenModeInfo window = ScreenModeInfo::Create();
    // A senseless screen size that would show up at once if the windowed comparison looked at it.
    window.ScreenSize = {1, 1};
    EXPECT_FALSE(window.HasResolutionChanged()) << "a window compares the window size";
    display.size = {1000, 700};
    EXPECT_TRUE(window.HasResolutionChanged());
}

TEST_F(ScreenModeFixture, TheControllerSeesAResizedWindowOnceAndASteadyFullScreenNever) {
    int changes = 0;
    rig.controller->OnScreenModeChanged.Add(this, 0,
                                            [&](const ScreenModeInfo&, const ScreenModeInfo&) { ++changes; });
    // Lets the controller take in the fake display first, so that the difference from what it saw
    // before is not counted as a resize.
    rig.controller->CheckScreenModeChange();
    changes = 0;
    display.size = {1100, 650};
    // The check is not called by hand here: the frames have to bring it about, and a count of
    // exactly 1 also shows that later checks compare against the updated info.
    rig.Frames(20);
    EXPECT_EQ(changes, 1) << "the resize reaches the check";
    EXPECT_EQ(rig.controller->ScreenInfo().WindowSize, glm::ivec2(1100, 650));
    // Full screen, with a window size remembered from before: one change, then quiet polls.
    ScreenModeInfo::SetWindowSizeRegistry(1100, 650);
    display.SetFullScreen(true);
    rig.Frames(20);
    EXPECT_EQ(changes, 2);
    rig.Frames(60);
    EXPECT_EQ(changes, 2) << "a steady full screen reports nothing";
    EXPECT_EQ(rig.controller->ScreenInfo().ScreenSize, glm::ivec2(1920, 1080));
    // Another full-screen mode at the same size and flag is no change of its own.
    display.mode = Engine::FullScreenMode::ExclusiveFullScreen;
    rig.Frames(20);
    EXPECT_EQ(changes, 2);
    // The handler refers to a local counter, while the rig lives on until the fixture is
    // destroyed, so it must be removed before the test body ends.
    rig.controller->OnScreenModeChanged.Remove(this, 0);
}
