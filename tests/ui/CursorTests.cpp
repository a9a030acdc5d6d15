// The game cursor: the picture chosen by name reaches the system cursor at the cursor's own rate on real
// time while the pointer moves, its clips run at that rate, one state can be saved and restored, a
// locked cursor keeps its picture, and a second cursor removes itself.

#include "UIRig.h"

#include "ui/framework/GameCursor.h"

using namespace Brakk;
using namespace Brakk::Game::UI;
using namespace Brakk::Game::UI::Testing;

namespace {

struct CursorRig : UIRig {
    GameCursor* cursor = nullptr;
    CursorRig() {
        Engine::Node* node = Engine::InstantiateTemplate(*engine, "templates/ui/game_cursor.yaml");
        EXPECT_TRUE(node);
        cursor = node ? node->GetComponent<GameCursor>() : nullptr;
        // The first picture is handed on one step (1/24 s) after the cursor starts.
        Frames(4);
    }
    Engine::Cursor& System() { return input->GetCursor(); }
    std::string Picture() {
        const auto& image = System().Image();
        return image ? image->name : std::string("none");
    }
};

}  // namespace

TEST(GameCursor, ThePictureChosenByNameFollowsThePointerOnRealTime) {
    CursorRig rig;
    ASSERT_TRUE(rig.cursor);
    EXPECT_EQ(GameCursor::Instance(), rig.cursor);
    EXPECT_EQ(rig.cursor->CurrentClip()->name, "arrow");
    EXPECT_EQ(rig.Picture(), "ui/cursors/arrow.svg");
    ASSERT_TRUE(rig.System().Image());
    EXPECT_EQ(rig.System().Image()->width, 48);
    EXPECT_EQ(rig.System().Image()->hotspot, glm::ivec2(0, 0));

    // The pointer moves over a usable thing: the caller asks for "use", and while the pointer moves the
    // system cursor shows the hand, its frames following at 24 a second (six frames,
    // a quarter of a second, for each picture).
    rig.play->MouseMove({300, 300});
    GameCursor::SetType("use");
    std::vector<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        rig.play->MouseMove({300.0f + 10.0f * i, 300});
        rig.Frames(1);
        seen.push_back(rig.Picture());
    }
    // Within one refresh step of the choice, then half a second of each picture over the second.
    EXPECT_EQ(seen[3], "ui/cursors/use_1.svg");
    auto count = [&seen](const char* name) { return std::count(seen.begin(), seen.end(), name); };
    EXPECT_NEAR(count("ui/cursors/use_1.svg"), 30, 4);
    EXPECT_NEAR(count("ui/cursors/use_2.svg"), 30, 4);

    // The same name again changes nothing; a forced set starts the clip again.
    int frame = rig.cursor->CurrentFrame();
    GameCursor::SetType("use");
    EXPECT_EQ(rig.cursor->CurrentFrame(), frame);
    GameCursor::Set(rig.cursor->CurrentClip(), true);
    EXPECT_EQ(rig.cursor->CurrentFrame(), 0);
    // An unknown name keeps the picture.
    GameCursor::SetType("nothing");
    EXPECT_EQ(rig.cursor->CurrentClip()->name, "use");

    // At time scale 0 the clip stands still, but the picture is still handed on.
    rig.engine->GetTime().SetScale(0);
    GameCursor::SetType("look");
    rig.Frames(3);
    EXPECT_EQ(rig.Picture(), "ui/cursors/look.svg");
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}

TEST(GameCursor, SavesOneStateAndKeepsItsPictureWhileLocked) {
    CursorRig rig;
    ASSERT_TRUE(rig.cursor);
    GameCursor::PopCursorState();
    EXPECT_EQ(rig.cursor->CurrentClip()->name, "arrow") << "an empty slot changes nothing";

    GameCursor::SetType("move");
    GameCursor::PushCursorState();
    GameCursor::SetType("camera");
    rig.System().SetVisible(false);
    GameCursor::PushCursorState();  // the second push is the one kept
    GameCursor::SetType("empty");
    rig.System().SetVisible(true);
    GameCursor::PopCursorState();
    EXPECT_EQ(rig.cursor->CurrentClip()->name, "camera");
    EXPECT_FALSE(rig.System().Visible());
    EXPECT_FALSE(GameCursor::HasStoredCursorState());

    // A mini game under the mouse locks the cursor: its picture stays as it was.
    rig.uiInput->SetDevice(InputDevice::MouseKeyboard);
    EXPECT_EQ(GameCursor::DefaultCursorLockMode(), Engine::CursorLock::Confined);
    EXPECT_EQ(GameCursor::MiniGameCursorLockMode(), Engine::CursorLock::Locked);
    rig.Frames(3);
    std::string before = rig.Picture();
    rig.System().SetLock(GameCursor::MiniGameCursorLockMode());
    GameCursor::SetType("use_game");
    rig.Frames(5);
    EXPECT_EQ(rig.Picture(), before);
    rig.uiInput->SetDevice(InputDevice::GamePad);
    EXPECT_EQ(GameCursor::MiniGameCursorLockMode(), Engine::CursorLock::None);

    // Without a frame rate the clips stand still and the picture is handed on every 5 seconds.
    rig.System().SetLock(Engine::CursorLock::None);
    rig.cursor->SetFrameRate(0);
    GameCursor::SetType("endgame");
    rig.Frames(1);
    GameCursor::RestoreSystemCursor();
    EXPECT_FALSE(rig.cursor->IsRefreshing());
    EXPECT_EQ(rig.Picture(), "none");
    GameCursor::Set(rig.cursor->CurrentClip(), true);
    rig.Frames(5 * 60 - 2);
    EXPECT_EQ(rig.Picture(), "none");
    rig.Frames(3);
    EXPECT_EQ(rig.Picture(), "ui/cursors/endgame_1.svg");
}

TEST(GameCursor, ALaterCursorRemovesItself) {
    CursorRig rig;
    Engine::Node* second = Engine::InstantiateTemplate(*rig.engine, "templates/ui/game_cursor.yaml");
    Engine::Handle<Engine::Node> handle = second->GetHandle();
    rig.Frames(2);
    EXPECT_FALSE(handle);
    EXPECT_EQ(GameCursor::Instance(), rig.cursor);
}
