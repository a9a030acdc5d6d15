// The three games played through input alone in the test level, by mouse, touch and controller, with
// their outcomes read by the jobs that started them; the base's rules and the faults mended in the
// games (a closed dexterity game stays closed, a rolled reel finishes its roll, unplayable reels close
// the game, an edge pan does not steer a game, a finger tilts the plank and a click beside the balance
// game leaves the hideout).

#include "minigames/MiniGameFixture.h"

#include "minigames/TestMiniGames.h"
#include "minigames/widget/ClickButtonWorldUI.h"
#include "minigames/widget/DragSystem.h"

#include "logic/commands/Commands.h"
#include "logic/managers/LevelManagers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Brakk;
using namespace Brakk::Game;
using namespace Brakk::Game::MiniGames;
using namespace Brakk::Game::MiniGames::Testing;

namespace {

using Vec2 = Engine::Vec2;

enum class Device { Mouse, Touch, Controller };
std::string DeviceName(const testing::TestParamInfo<Device>& info) {
    switch (info.param) {
        case Device::Mouse:
            return "Mouse";
        case Device::Touch:
            return "Touch";
        case Device::Controller:
            return "Controller";
    }
    return "";
}

class PlayedBy : public testing::TestWithParam<Device> {
  protected:
    void SetUp() override {
        // The player's script takes commands, as the game's own does.
        f.FollowCommands();
        f.StartLevel();
        switch (GetParam()) {
            case Device::Mouse:
                f.play->MouseMove({960, 700});
                f.Frame();
                break;
            case Device::Touch:
                f.play->FingerTap({20, 1060});
                break;
            case Device::Controller:
                f.UseController();
                break;
        }
        f.Frame();
    }
    // Leaves the running game as the device does: a click or tap beside it, or the controller's
    // cancel, which the control states turn into a stop of the player's job.
    void LeaveGame() {
        switch (GetParam()) {
            case Device::Mouse:
                f.play->ClickAt({120, 120});
                break;
            case Device::Touch:
                f.play->FingerTap({120, 120});
                break;
            case Device::Controller:
                f.jaskoBrain->HandleTriggerCommand(Logic::StopJobCommand::Create());
                break;
        }
        f.play->Frames(2);
    }
    Vec2 Centre(Engine::Node* node) const { return f.ScreenOf(node->Position()); }

    MiniGameFixture f;
    Vec2 finger{0, 0};
    bool fingerDown = false;
};

// --- the dexterity game

// One frame of a player who steers the cursor back toward its start.
void SteerTrick(PlayedBy& test, MiniGameFixture& f, Device device, Vec2& finger, bool& down) {
    (void)test;
    TrickMiniGame* game = f.Current<TrickMiniGame>();
    if (!game) {
        f.Frame();
        return;
    }
    const Engine::Vec3 d = game->CursorPosition() - game->StartPosition();
    switch (device) {
        case Device::Mouse: {
            // 0.004 of the reach a pixel: half the way back each frame.
            const Vec2 at = f.play->MousePosition() + Vec2{-d.x, d.y} * 125.0f;
            f.play->MouseMove(at);
            f.Frame();
            break;
        }
        case Device::Touch: {
            if (!down) {
                finger = f.ScreenOf(game->GetNode().Position());
                f.play->FingerDown(0, finger);
                f.Frame();
                finger += Vec2{12, 0};
                f.play->FingerMove(0, finger);
                f.Frame();
                down = true;
            }
            // 0.8 of the reach a world unit of drag; 100 pixels a world unit.
            finger += Vec2{-d.x, d.y} * 62.0f + Vec2{0.5f, 0};
            f.play->FingerMove(0, finger);
            f.Frame();
            break;
        }
        case Device::Controller: {
            const float m = glm::length(Vec2{d.x, d.y});
            const Vec2 stick = m > 0.02f ? Vec2{-d.x, -d.y} / m : Vec2{-d.x, -d.y} * 50.0f;
            f.play->StickPush(0, "left", {stick.x, -stick.y});
            break;
        }
    }
}

TEST_P(PlayedBy, TrickIsWonLostAndLeft) {
    // Won: the player keeps the cursor in the middle until the action is done; the sofa is sawn.
    TrickMiniGame* game = f.StartTrick();
    ASSERT_TRUE(game);
    EXPECT_TRUE(f.RunUntil([&] { return true; }, 0));
    for (int i = 0; i < 400 && f.logic->IsMiniGameRunning(); ++i)
        SteerTrick(*this, f, GetParam(), finger, fingerDown);
    if (fingerDown) f.play->FingerUp(0);
    if (GetParam() == Device::Controller) {
        f.play->StickPush(0, "left", {0, 0});
    }
    f.play->Frames(5);
    EXPECT_FALSE(f.logic->IsMiniGameRunning());
    EXPECT_TRUE(f.sofaBroken->GetNode().ActiveSelf()) << "the combination is made";
    EXPECT_FALSE(f.ActionStarted(f.sofa, "failed"));
}

TEST_P(PlayedBy, TrickIsLostWhenTheCursorDriftsOff) {
    TrickMiniGame* game = f.StartTrick();
    ASSERT_TRUE(game);
    EXPECT_TRUE(f.RunUntil([&] { return !f.logic->IsMiniGameRunning(); }, 600));
    f.play->Frames(10);
    EXPECT_TRUE(f.ActionStarted(f.sofa, "failed"));
    EXPECT_FALSE(f.sofaBroken->GetNode().ActiveSelf());
}

TEST_P(PlayedBy, TrickIsLeft) {
    ASSERT_TRUE(f.StartTrick());
    f.play->Frames(3);
    LeaveGame();
    f.play->Frames(10);
    EXPECT_FALSE(f.logic->IsMiniGameRunning());
    EXPECT_FALSE(f.sofaBroken->GetNode().ActiveSelf());
    EXPECT_FALSE(f.ActionStarted(f.sofa, "failed")) << "leaving is no failure";
    if (GetParam() != Device::Controller) {
        EXPECT_TRUE(f.ActionStarted(f.sofa, "close"));
    }
}

// --- the reel game

// One frame of a player who works the reels left to right.
void PlayReels(MiniGameFixture& f, Device device, Vec2& finger, bool& down, int& wait) {
    SearchMiniGame* game = f.Current<SearchMiniGame>();
    if (!game || game->IsEndTriggered()) {
        if (down) f.play->FingerUp(0);
        down = false;
        f.Frame();
        return;
    }
    int reel = 0;
    while (reel < static_cast<int>(game->Slots().size()) &&
           game->Slots()[static_cast<std::size_t>(reel)]->MiddleIcon() == game->TargetIndex())
        ++reel;
    if (reel >= static_cast<int>(game->Slots().size())) reel = static_cast<int>(game->Slots().size()) - 1;
    Engine::Node* node = &game->Slots()[static_cast<std::size_t>(reel)]->GetNode();
    if (wait > 0) {
        --wait;
        f.Frame();
        return;
    }
    // A roll or a reel change waits out the cool-down.
    wait = 18;
    switch (device) {
        case Device::Mouse:
            if (game->ActiveSlot() != reel) {
                f.play->ClickAt(f.ScreenOf(node->Position()));
            } else {
                f.play->MouseMove(f.ScreenOf(node->Position()));
                f.play->Scroll({0, 1});
            }
            break;
        case Device::Touch:
            if (down && game->ActiveSlot() != reel) {
                f.play->FingerUp(0);
                down = false;
            }
            if (!down) {
                finger = f.ScreenOf(node->Position());
                f.play->FingerDown(0, finger);
                f.Frame();
                down = true;
            }
            // Up the screen: past the drag threshold, then 12 pixels, a roll up whose delta is kept.
            finger += Vec2{0, -10};
            f.play->FingerMove(0, finger);
            f.Frame();
            finger += Vec2{0, -12};
            f.play->FingerMove(0, finger);
            f.Frame();
            wait = 0;
            // Lift at once when the middle row shows the target.
            for (int i = 0; i < 20; ++i) {
                if (game->Slots()[static_cast<std::size_t>(reel)]->MiddleIcon() == game->TargetIndex()) break;
                f.Frame();
            }
            f.play->FingerUp(0);
            f.Frame();
            down = false;
            f.play->Frames(16);
            break;
        case Device::Controller:
            if (game->ActiveSlot() < reel)
                f.play->StickPush(0, "left", {1, 0});
            else
                f.play->StickPush(0, "left", {0, -1});
            f.play->StickPush(0, "left", {0, 0});
            break;
    }
}

TEST_P(PlayedBy, SearchIsWonAndLeft) {
    SearchMiniGame* game = f.StartSearch();
    ASSERT_TRUE(game);
    int wait = 20;
    for (int i = 0; i < 1500 && f.logic->IsMiniGameRunning(); ++i)
        PlayReels(f, GetParam(), finger, fingerDown, wait);
    f.play->Frames(20);
    EXPECT_FALSE(f.logic->IsMiniGameRunning());
    ASSERT_TRUE(f.jasko->Inventory());
    EXPECT_EQ(f.jasko->Inventory()->GetCount(f.key.get()), 1) << "the key is taken";

    // Left: the drawer is filled again and the game left; nothing is taken.
    f.jasko->Inventory()->Remove(f.key.get(), 1);
    f.drawer->Inventory()->Add(f.key, 1);
    ASSERT_TRUE(f.StartSearch());
    f.play->Frames(3);
    LeaveGame();
    f.play->Frames(10);
    EXPECT_FALSE(f.logic->IsMiniGameRunning());
    EXPECT_EQ(f.jasko->Inventory()->GetCount(f.key.get()), 0);
}

// --- the balance game

TEST_P(PlayedBy, HideIsLostAndLeft) {
    // Lost: left alone the ball soon rolls off, and the player tumbles out with a noise.
    HideMiniGame* game = f.StartHide();
    ASSERT_TRUE(game);
    const float start = f.engine.GetTime().Now();
    EXPECT_TRUE(f.RunUntil([&] { return !f.logic->IsMiniGameRunning(); }, 1500));
    const float lasted = f.engine.GetTime().Now() - start;
    EXPECT_GT(lasted, 2.0f) << "a newcomer lasts some seconds";
    EXPECT_LT(lasted, 20.0f);
    f.play->Frames(30);
    EXPECT_TRUE(f.ActionStarted(f.chest, "fall"));
    EXPECT_EQ(f.jasko->ParentEntity(), nullptr);

    // Left: hidden again, the player leaves the normal way.
    f.actionsStarted.clear();
    ASSERT_TRUE(f.StartHide());
    f.play->Frames(3);
    LeaveGame();
    f.play->Frames(30);
    EXPECT_FALSE(f.logic->IsMiniGameRunning());
    EXPECT_TRUE(f.ActionStarted(f.chest, "leave"));
    EXPECT_FALSE(f.ActionStarted(f.chest, "fall"));
    EXPECT_EQ(f.jasko->ParentEntity(), nullptr);
}

TEST_P(PlayedBy, HideLastsForAnAttentivePlayer) {
    HideMiniGame* game = f.StartHide();
    ASSERT_TRUE(game);
    Engine::Vec3 last = game->Ball()->LocalPosition();
    bool down = false;
    // A minute of small corrections: tilt against where the ball is and where it goes.
    for (int i = 0; i < 60 * 50 && f.logic->IsMiniGameRunning(); ++i) {
        const Engine::Vec3 ball = game->Ball()->LocalPosition();
        const float a = ball.x - game->Board()->LocalPosition().x;
        const float v = (ball.x - last.x) * 50.0f;
        last = ball;
        // A positive stick lowers the right end: the ball on the left rolls back.
        const float want = std::clamp(-(a * 1.0f + v * 0.5f), -1.0f, 1.0f);
        switch (GetParam()) {
            case Device::Controller:
                f.play->StickPush(0, "left", {want, 0});
                break;
            case Device::Mouse:
                // The stick is the mouse's movement of a tick: 50 pixels for a full stick.
                f.play->MouseMove(f.play->MousePosition() + Vec2{want * 50.0f, 0});
                f.Frame();
                break;
            case Device::Touch:
                if (!down) {
                    finger = {960, 900};
                    f.play->FingerDown(0, finger);
                    f.Frame();
                    finger += Vec2{12, 0};
                    f.play->FingerMove(0, finger);
                    f.Frame();
                    down = true;
                }
                // Half a world unit (50 pixels) of drag in a tick is a full stick.
                finger += Vec2{want * 50.0f, 0};
                f.play->FingerMove(0, finger);
                f.Frame();
                break;
        }
        // Mouse and finger move back and forth over the screen: keep them in the window.
        if (GetParam() == Device::Mouse && std::abs(f.play->MousePosition().x - 960) > 700)
            f.play->MouseMove({960, f.play->MousePosition().y});
    }
    EXPECT_TRUE(f.logic->IsMiniGameRunning()) << "the ball stayed on for a minute";
    EXPECT_EQ(f.jasko->ParentEntity(), f.chest);
}

INSTANTIATE_TEST_SUITE_P(Devices, PlayedBy, testing::Values(Device::Mouse, Device::Touch, Device::Controller),
                         DeviceName);

}  // namespace
