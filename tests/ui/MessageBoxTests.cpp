// The message box answers by mouse, keys and pad (the cancel answers are Cancel, also where the
// question is whether to erase everything), hides what it has no text for, colours its title, gives way
// to the next box, and reports through the platform's view; the waiting box counts its dots and the
// busy spinner turns, both on game time.

#include "UIRig.h"

#include "localization/LanguageManager.h"
#include "localization/LocalizedAssets.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <optional>

using namespace Brakk;
using namespace Brakk::Game::UI;
using namespace Brakk::Game::UI::Testing;
namespace EUI = Brakk::Engine::UI;

namespace {

// Records the answers a box gives, in order, so a test can check both which answer came and that
// it came once.
struct Answers {
    std::vector<MessageBoxEvent> events;
    // The returned handler captures this object by pointer, so the Answers must outlive the box
    // that holds the handler and must not be moved meanwhile. It also expects the closing flag
    // with each answer, so a box that answered without closing would fail here.
    MessageBoxEventHandler Handler() {
        return [this](MessageBox&, MessageBoxEvent e, bool closing) {
            EXPECT_TRUE(closing);
            events.push_back(e);
        };
    }
};

// Gives null both when the path leads nowhere and when the node has no Button, so callers can
// assert on one result and print the path. The box itself must not be null.
EUI::Button* Find(MessageBox* box, std::string_view path) {
    Engine::Node* node = box->GetNode().Find(path);
    return node ? node->GetComponent<EUI::Button>() : nullptr;
}

// Mouse and Keys are separate cases, but the input service reports both as
// InputDevice::MouseKeyboard; only Pad changes what the box shows and selects.
enum class Device { Mouse, Keys, Pad };
enum class Way { ClickOk, ClickCancel, Backspace, PadA, PadRightA, PadB };

struct AnswerCase {
    const char* name;
    Device device;
    Way way;
    MessageBoxEvent expected;
};

class MessageBoxAnswers : public ::testing::TestWithParam<AnswerCase> {};

}  // namespace

// The erase-everything question: only Ok may erase, and every way of backing out answers Cancel.
TEST_P(MessageBoxAnswers, ByMouseKeysAndPad) {
    const AnswerCase& c = GetParam();
    UIRig rig;
    // The device is settled before the box opens, because the box picks its hints and its first
    // selection by it. The pad has to be connected and then pressed to become current; as no box
    // is open yet, that press cannot answer one.
    switch (c.device) {
        case Device::Mouse:
        case Device::Keys:
            rig.play->MouseMove({5, 5});
            break;
        case Device::Pad:
            rig.play->ConnectController(0);
            rig.play->ButtonTap(0, "y");
            break;
    }
    rig.Frames(2);
    ASSERT_EQ(rig.uiInput->CurrentDevice(),
              c.device == Device::Pad ? InputDevice::GamePad : InputDevice::MouseKeyboard);

    // Stands for the real erasing: it is set only in the Ok branch of the handler, so a wrong
    // answer shows as lost data and not just as a wrong enum value.
    bool erased = false;
    Answers answers;
    MessageBox* box = rig.controller->OpenMessageBox(
        "Start over?", "This erases every level you have played.", "Erase", "Keep", MessageType::Warning,
        [&](MessageBox& b, MessageBoxEvent e, bool closing) {
            if (e == MessageBoxEvent::Ok) erased = true;
            answers.Handler()(b, e, closing);
        });
    ASSERT_TRUE(box);
    rig.Frames(3);
    EXPECT_EQ(rig.controller->CurrentMessageBox(), box);
    EXPECT_EQ(box->SubmitPanel()->GetNode().ActiveSelf(), c.device == Device::Pad)
        << "pad hints only under a pad";
    // Under a pad Ok is selected from the start, so A alone answers Ok. Under mouse and keys
    // nothing is selected.
    if (c.device == Device::Pad)
        EXPECT_EQ(rig.events->Selected(), &box->OkButton()->GetNode());
    else
        EXPECT_EQ(rig.events->Selected(), nullptr);

    switch (c.way) {
        case Way::ClickOk:
            rig.play->ClickAt(rig.PointerOn(&box->OkButton()->GetNode()));
            break;
        case Way::ClickCancel:
            rig.play->ClickAt(rig.PointerOn(&box->CancelButton()->GetNode()));
            break;
        case Way::Backspace:
            rig.play->KeyTap("backspace");
            break;
        case Way::PadA:
            rig.play->ButtonTap(0, "a");
            break;
        case Way::PadRightA:
            // One step right moves the selection from Ok to Cancel, so the same A button now gives
            // the other answer. The check between the two taps tells a failed step apart from a
            // failed answer.
            rig.play->ButtonTap(0, "dpright");
            EXPECT_EQ(rig.events->Selected(), &box->CancelButton()->GetNode());
            rig.play->ButtonTap(0, "a");
            break;
        case Way::PadB:
            rig.play->ButtonTap(0, "b");
            break;
    }
    rig.Frames(2);
    // Fatal on purpose: the next line reads events[0], which would be out of range if no answer
    // had come.
    ASSERT_EQ(answers.events.size(), 1u) << "one answer, once";
    EXPECT_EQ(answers.events[0], c.expected);
    EXPECT_EQ(erased, c.expected == MessageBoxEvent::Ok);
    // The controller lets go of the box as soon as it is answered, while the box itself still
    // fades. Only after 30 more frames, about half a second, must it be gone from the canvas.
    EXPECT_EQ(rig.controller->CurrentMessageBox(), nullptr);
    rig.Frames(30);
    EXPECT_EQ(FirstInChildren<MessageBox>(*rig.canvas, true), nullptr) << "destroyed after its fade";
    // The streamed message is evaluated only when the expectation fails, that is when errors is
    // not empty, so front() is never called on an empty list.
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}

// The last argument turns each case's name into the end of the test's name, as in
// Ways/MessageBoxAnswers.ByMouseKeysAndPad/PadB. googletest wants these names unique and made of
// letters, digits and underscores, so keep spaces and dashes out of new ones.
INSTANTIATE_TEST_SUITE_P(
    Ways, MessageBoxAnswers,
    ::testing::Values(AnswerCase{"MouseOk", Device::Mouse, Way::ClickOk, MessageBoxEvent::Ok},
                      AnswerCase{"MouseCancel", Device::Mouse, Way::ClickCancel, MessageBoxEvent::Cancel},
                      AnswerCase{"KeyBackspace", Device::Keys, Way::Backspace, MessageBoxEvent::Cancel},
                      AnswerCase{"PadA", Device::Pad, Way::PadA, MessageBoxEvent::Ok},
                      AnswerCase{"PadRightThenA", Device::Pad, Way::PadRightA, MessageBoxEvent::Cancel},
                      AnswerCase{"PadB", Device::Pad, Way::PadB, MessageBoxEvent::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

// Each button of the box answers for itself: the cancel button, the cancel hint and the bar's cancel
// cell answer Cancel; the rest answer Ok.
TEST(MessageBox, EveryCancelButtonAnswersCancel) {
    struct Case {
        const char* path;
        MessageBoxEvent expected;
    };
    // An answer closes the box, so each path gets a rig and a box of its own; with a shared one
    // the second button would have nothing left to answer.
    for (Case c :
         {Case{"Box/Answers/Ok", MessageBoxEvent::Ok}, Case{"Box/Answers/Cancel", MessageBoxEvent::Cancel},
          Case{"Box/Bar/SubmitNode", MessageBoxEvent::Ok},
          Case{"Box/Bar/CancelNode", MessageBoxEvent::Cancel}}) {
        UIRig rig;
        Answers answers;
        MessageBox* box = rig.controller->OpenMessageBox("Start over?", "Erase it all?", "Erase", "Keep",
                                                         MessageType::Info, answers.Handler());
        rig.Frames(2);
        EUI::Button* button = Find(box, c.path);
        ASSERT_TRUE(button) << c.path;
        // Hands the button straight to the box instead of clicking it. The test is about which
        // answer belongs to which button, so pointer position, current device and fade play no
        // part.
        box->HandleButtonClicked(*button);
        ASSERT_EQ(answers.events.size(), 1u) << c.path;
        EXPECT_EQ(answers.events[0], c.expected) << c.path;
    }
}

// Texts of a right-to-left table arrive shaped and in drawing order: each label of the box knows it, so
// that it does not reorder them a second time.
TEST(MessageBox, TakesRightToLeftTextsInTheirDrawingOrder) {
    UIRig rig;
    Game::Localization::RegisterLocalizationTypes(*rig.engine);
    auto* languages = Game::Localization::LanguageManager::Instance();
    ASSERT_TRUE(languages);
    languages->ChangeLanguage("ar");
    // A missing key turns into an empty text instead of stopping the test here.
    auto text = [&](const char* key) { return languages->GetTextValue(key).value_or(""); };
    MessageBox* box = rig.controller->OpenMessageBox(
        text("UI|MessageBox|ResetOptionsTitle"), text("UI|MessageBox|ResetOptionsBody"),
        text("UI|Menu|Select"), text("UI|Menu|Back"), MessageType::Info, nullptr);
    ASSERT_TRUE(box);
    rig.Frames(2);
    for (const char* path : {"Box/Ribbon/Title", "Box/Content", "Box/Answers/Ok", "Box/Answers/Cancel"}) {
        Engine::Node* node = box->GetNode().Find(path);
        // The search starts at the node itself and goes on below it, which serves both kinds of
        // path: Content carries its Text directly, while a button may hold its label in a child.
        EUI::Text* label = node ? node->GetComponentInChildren<EUI::Text>() : nullptr;
        ASSERT_TRUE(label) << path;
        EXPECT_TRUE(label->RightToLeft()) << path;
    }
    languages->ChangeLanguage("en");
}

// Without texts the box shows no button and no hint, and the bar shows nothing; it can only be cancelled.
TEST(MessageBox, WithoutButtonTextsOnlyCancelCloses) {
    UIRig rig;
    rig.play->ConnectController(0);
    rig.play->ButtonTap(0, "y");
    Answers answers;
    // The two empty strings are the button texts for Ok and Cancel. An empty text removes the
    // button as well as the matching hint in the bar, which leaves the bar in the Empty style.
    MessageBox* box = rig.controller->OpenMessageBox("Saving", "Please wait.", "", "", MessageType::Info,
                                                     answers.Handler());
    rig.Frames(2);
    EXPECT_FALSE(box->OkButton()->GetNode().ActiveSelf());
    EXPECT_FALSE(box->CancelButton()->GetNode().ActiveSelf());
    EXPECT_FALSE(box->SubmitPanel()->SubmitNode()->ActiveSelf());
    EXPECT_FALSE(box->SubmitPanel()->CancelNode()->ActiveSelf());
    EXPECT_EQ(box->SubmitPanel()->Style(), NavPanelStyle::Empty);
    // With no Ok on offer the pad's A must answer nothing at all. B still cancels, so a box
    // without buttons can be left.
    rig.play->ButtonTap(0, "a");
    EXPECT_TRUE(answers.events.empty());
    rig.play->ButtonTap(0, "b");
    ASSERT_EQ(answers.events.size(), 1u);
    EXPECT_EQ(answers.events[0], MessageBoxEvent::Cancel);
}

TEST(MessageBox, WarningsAndErrorsColourTheTitleAsItStands) {
    UIRig rig;
    MessageBox* box = rig.controller->OpenMessageBox("Oops", "", "Ok", "", MessageType::Error, nullptr);
    EXPECT_EQ(box->Caption()->GetText(), "<color=#CE0300>Oops</color>");
    // A new type wraps the caption as it is now, tags included, and does not start again from the
    // plain title. After Error and then Warning the text holds two nested colours; Info adds none
    // and takes none away.
    box->SetMessageType(MessageType::Warning);
    EXPECT_EQ(box->Caption()->GetText(), "<color=#F9CE1E><color=#CE0300>Oops</color></color>");
    box->SetMessageType(MessageType::Info);
    EXPECT_EQ(box->Caption()->GetText(), "<color=#F9CE1E><color=#CE0300>Oops</color></color>");
    EXPECT_EQ(box->GetMessageType(), MessageType::Info);
}

// A second box terminates the first; a handler that opens a box from its answer does so once, and the
// new box stays open. The platform's view of a box reads closed once it is answered.
TEST(MessageBox, GivesWayToTheNextBoxWithoutReenteringItsHandler) {
    UIRig rig;
    Answers first, second;
    // ShowMessageBox hands out the platform's interface instead of the MessageBox, and its handler
    // receives that interface too. The view stays usable after the box has been answered, as the
    // IsOpen check further down shows.
    auto platformBox = rig.controller->ShowMessageBox(
        "One", "", "Ok", "", MessageType::Info,
        [&](Platform::Commons::IMessageBox&, MessageBoxEvent e, bool) { first.events.push_back(e); });
    ASSERT_TRUE(platformBox);
    EXPECT_TRUE(platformBox->IsOpen());
    MessageBox* two = rig.controller->OpenMessageBox("Two", "", "Ok", "Cancel", MessageType::Info, nullptr);
    // No frame has run since the second box was opened: the first one is terminated inside
    // OpenMessageBox itself, and its handler has already been called when that returns.
    ASSERT_EQ(first.events.size(), 1u);
    EXPECT_EQ(first.events[0], MessageBoxEvent::Terminate);
    EXPECT_FALSE(platformBox->IsOpen());
    EXPECT_EQ(rig.controller->CurrentMessageBox(), two);

    // Answering "Two" asks the next question from inside its handler.
    int asked = 0;
    MessageBox* three = nullptr;
    // Opening a box terminates the current one. If "Two" were still current while it answers,
    // opening "Three" here would make it answer again and run this handler a second time; the
    // count of 1 shows that it has already stepped down.
    two->OnMessageBoxEvent.Add(&asked, 1, [&](MessageBox&, MessageBoxEvent, bool) {
        ++asked;
        three = rig.controller->OpenMessageBox("Three", "", "Yes", "No", MessageType::Info, second.Handler());
    });
    rig.Frames(2);
    rig.controller->CloseMessageBox(MessageBoxEvent::Ok);
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(three);
    EXPECT_EQ(rig.controller->CurrentMessageBox(), three);
    EXPECT_TRUE(second.events.empty());
    // Gives "Two" time to fade out and go. Its end must not clear the current box, which is
    // "Three" by now.
    rig.Frames(30);
    EXPECT_EQ(rig.controller->CurrentMessageBox(), three);
    EXPECT_TRUE(three->IsVisible());
    // Terminates without a next box, so afterwards the static query must find none open.
    rig.controller->TerminateMessageBox();
    ASSERT_EQ(second.events.size(), 1u);
    EXPECT_EQ(second.events[0], MessageBoxEvent::Terminate);
    EXPECT_FALSE(UIControllerBase::IsAnyMessageBoxOpen());
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}

// A box gives back the selection of the screen behind it, without the selection's effect.
TEST(MessageBox, GivesBackTheSelectionBehindIt) {
    UIRig rig;
    rig.play->ConnectController(0);
    rig.play->ButtonTap(0, "y");
    Engine::Node* behind = rig.canvas->CreateChild("Play");
    behind->AddComponent<EUI::UIRect>()->SetPosition({0, -400});
    behind->AddComponent<EUI::Image>();
    behind->AddComponent<EUI::Button>();
    rig.Frames(2);
    // Selects the button as a screen would have done, so that there is something for the box to
    // give back.
    Game::UIInput::Of(*rig.engine).SetSelected(*rig.engine, behind);
    EXPECT_EQ(rig.events->Selected(), behind);
    MessageBox* box = rig.controller->OpenMessageBox("Quit?", "", "Yes", "No", MessageType::Info, nullptr);
    // The box takes the selection while it opens, before any frame has run.
    EXPECT_EQ(rig.events->Selected(), &box->OkButton()->GetNode());
    rig.Frames(2);
    rig.play->ButtonTap(0, "b");
    EXPECT_EQ(rig.events->Selected(), behind);
}

TEST(WaitingBox, CountsItsDotsOnGameTime) {
    UIRig rig;
    WaitingBox* box = rig.controller->OpenWaitingMessageBox("Cloud", "Connecting");
    ASSERT_TRUE(box);
    auto* label = box->GetNode().Find("Box/Content")->GetComponent<EUI::Text>();
    EXPECT_EQ(box->Caption()->GetText(), "Cloud");
    std::vector<int> dots;
    for (int step = 0; step < 6; ++step) {
        // 16 frames at 60 a second are about 0.27 s, so each round passes one quarter-second mark.
        // The count runs 1, 2, 3, 4 and then back to 0, five states in all, and the sixth round
        // ends at 1, hence the single dot in the label.
        rig.Frames(16);  // a little over the quarter second of a dot
        dots.push_back(box->DotCount());
    }
    EXPECT_EQ(dots, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    EXPECT_EQ(label->GetText(), "Connecting.");
    // One second of frames would bring four more dots if they followed real time; at scale 0 the
    // count must not move.
    rig.engine->GetTime().SetScale(0);
    rig.Frames(60);
    EXPECT_EQ(box->DotCount(), 1) << "the dots stand still while the game does";
    EXPECT_TRUE(box->IsVisible());
    EXPECT_FALSE(rig.controller->CurrentMessageBox()) << "waiting boxes are not the message box";
}

TEST(BusyIndicator, TurnsClockwiseOnGameTimeAndIsReused) {
    UIRig rig;
    // The indicator does not exist until the first ShowBusy, which creates it.
    EXPECT_EQ(rig.controller->GetBusyIndicator(), nullptr);
    BusyIndicator* busy = rig.controller->ShowBusy();
    ASSERT_TRUE(busy);
    rig.Frames(2);
    EXPECT_TRUE(busy->IsVisible());
    Engine::Node* spinner = busy->GetNode().Child(0);
    float before = spinner->LocalRotation();
    rig.Frames(30);
    // 30 frames are half a second, and 200 degrees a second make 100 degrees in that time. The
    // sign is negative because rotation counts up anticlockwise.
    EXPECT_NEAR(spinner->LocalRotation() - before, -100.0f, 0.5f) << "200 degrees a second, clockwise";
    rig.engine->GetTime().SetScale(0);
    before = spinner->LocalRotation();
    rig.Frames(30);
    EXPECT_FLOAT_EQ(spinner->LocalRotation(), before);
    rig.engine->GetTime().SetScale(1);

    rig.controller->HideBusy();
    EXPECT_FALSE(busy->IsVisible());
    // The same pointer comes back, so HideBusy only hides the indicator; a message box, by
    // contrast, is destroyed after its fade.
    EXPECT_EQ(rig.controller->ShowBusy(), busy);
    EXPECT_TRUE(busy->IsVisible());
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}
