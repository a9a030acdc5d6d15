// A message box pauses a running level (through the level logic's rule for blocking screens) and
// resumes it when it closes, however it closes, also when another box replaced it or its handler asked
// the next question; a box opened over a paused level leaves it paused.

#include "UIRig.h"

#include "logic/LogicFixture.h"

using namespace Brakk;
using namespace Brakk::Game::UI;
using namespace Brakk::Game::UI::Testing;
using Brakk::Game::Logic::Testing::LogicFixture;

namespace {

// The level logic's side: a blocking screen opened while the level runs pauses it.
struct PausingLevel {
    LogicFixture level;
    RigUI* ui = nullptr;

    PausingLevel() {
        InstallUI(level.engine);
        Engine::Node* root = level.engine.CreateNode("UI");
        root->AddComponent<Engine::UI::Canvas>();
        root->AddComponent<Engine::UI::CanvasScaler>();
        root->AddComponent<Engine::UI::EventSystem>();
        ui = root->AddComponent<RigUI>();
        ui->OnScreenOpened.Add(ui, 7, [this](ScreenHandler* screen) {
            auto* logic = level.logic;
            if (screen && screen->IsBlocking() && logic->IsCurrentLevelInitialized() && !logic->IsPaused())
                logic->PauseGame(true);
        });
        level.Start();
        level.engine.RunFrame();
    }
    bool Running() { return !level.logic->IsPaused() && level.engine.GetTime().Scale() == 1; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) level.engine.RunFrame();
    }
};

}  // namespace

TEST(MessageBoxPause, EveryCloseResumesTheLevelItPaused) {
    for (MessageBoxEvent close :
         {MessageBoxEvent::Ok, MessageBoxEvent::Cancel, MessageBoxEvent::None, MessageBoxEvent::Terminate}) {
        PausingLevel rig;
        ASSERT_TRUE(rig.Running());
        ASSERT_TRUE(rig.ui->OpenMessageBox("Quit?", "", "Yes", "No", MessageType::Info, nullptr));
        EXPECT_FALSE(rig.Running());
        rig.Frames(3);
        rig.ui->CloseMessageBox(close);
        EXPECT_TRUE(rig.Running()) << static_cast<int>(close);
        // Closing again finds nothing to resume.
        rig.level.logic->PauseGame(false);
        rig.ui->CloseMessageBox();
        EXPECT_FALSE(rig.Running());
    }
}

// The second box terminates the first and takes over: the level stays paused under it, and resumes when
// the second one closes.
TEST(MessageBoxPause, ABoxReplacedByABoxResumesTheLevelAtTheEnd) {
    PausingLevel rig;
    std::vector<MessageBoxEvent> first;
    rig.ui->OpenMessageBox("Controller", "Reconnect the controller.", "Ok", "", MessageType::Warning,
                           [&first](MessageBox&, MessageBoxEvent e, bool) { first.push_back(e); });
    rig.Frames(3);
    MessageBox* second = rig.ui->OpenMessageBox("Saving failed", "", "Ok", "", MessageType::Error, nullptr);
    EXPECT_EQ(first, std::vector<MessageBoxEvent>{MessageBoxEvent::Terminate});
    EXPECT_FALSE(rig.Running()) << "still paused under the second box";
    rig.Frames(3);
    EXPECT_EQ(rig.ui->CurrentMessageBox(), second);
    rig.ui->CloseMessageBox(MessageBoxEvent::Ok);
    EXPECT_TRUE(rig.Running());
}

// A handler that asks the next question is called once, and the level resumes after the last answer.
TEST(MessageBoxPause, AHandlerAskingTheNextQuestionKeepsThePauseUntilTheLastAnswer) {
    PausingLevel rig;
    int asked = 0;
    MessageBox* next = nullptr;
    rig.ui->OpenMessageBox(
        "Restart?", "", "Yes", "No", MessageType::Info, [&](MessageBox&, MessageBoxEvent, bool) {
            ++asked;
            next = rig.ui->OpenMessageBox("Really?", "", "Yes", "No", MessageType::Warning, nullptr);
        });
    rig.Frames(3);
    rig.ui->CloseMessageBox(MessageBoxEvent::Ok);
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(next);
    EXPECT_EQ(rig.ui->CurrentMessageBox(), next);
    EXPECT_FALSE(rig.Running());
    rig.Frames(30);
    EXPECT_FALSE(rig.Running());
    rig.ui->CloseMessageBox(MessageBoxEvent::Cancel);
    EXPECT_TRUE(rig.Running());
}

TEST(MessageBoxPause, ABoxOverAPausedLevelLeavesItPaused) {
    PausingLevel rig;
    rig.level.logic->PauseGame(false);  // the pause screen is up
    rig.ui->OpenMessageBox("Quit the level?", "", "Yes", "No", MessageType::Info, nullptr);
    rig.Frames(3);
    rig.ui->CloseMessageBox(MessageBoxEvent::Cancel);
    EXPECT_FALSE(rig.Running());
}
