// The tutorial screen and the tutorial browser: the continue controls of each device, the alternative
// texts under the mouse, replacing an open tutorial, the browser's wrap and counter, and pictures of the
// screen in the three languages at 16:9, 4:3 and 21:9 for a look.

#include "UIRig.h"

#include "ui/screens/MediaScreenTypes.h"
#include "ui/screens/TutorialScreen.h"

#include "localization/LanguageManager.h"
#include "localization/LocalizedAssets.h"
#include "logic/managers/LevelManagers.h"

#include "engine/render/RenderClasses.h"

#include <fmt/format.h>

using namespace Brakk;
using namespace Brakk::Game::UI;
using namespace Brakk::Game::UI::Testing;
using Brakk::Game::TutorialID;
using Brakk::Game::Localization::LanguageManager;

namespace {

// Builds the whole UI with one tutorial screen loaded from its template. The screen belongs to the
// rig's engine and the pointer here is only borrowed, so it must not be used after the fixture is
// gone.
struct TutorialFixture {
    UIRig rig;
    TutorialScreen* screen = nullptr;

    explicit TutorialFixture(int width = 1280, int height = 720, bool draw = false)
        : rig(width, height, draw) {
        // The types must be registered before the template is loaded, since the template is built
        // from them.
        Game::Localization::RegisterLocalizationTypes(*rig.engine);
        RegisterMediaScreenTypes(*rig.engine);
        rig.Frames(2);
        Engine::Node* node =
            Engine::InstantiateTemplate(*rig.engine, "templates/ui/tutorial_screen.yaml", rig.canvas);
        // An assertion that returns cannot be used in a constructor, so a failed load is only
        // recorded and leaves the screen null. A test has to check for that itself before it calls
        // Open.
        EXPECT_TRUE(node);
        if (node) screen = node->GetComponent<TutorialScreen>();
        rig.Frames(2);
    }
    // The tutorial is chosen before the screen is shown, so the first visible frame already has
    // its content. The device and language a test wants have to be set before this call.
    void Open(TutorialID id) {
        screen->SetTutorial(id);
        rig.controller->Show(screen);
        rig.Frames(10);
    }
    // The path must name an existing node with a text on it; neither lookup is checked.
    std::string Text(std::string_view path) const {
        return screen->GetNode().Find(path)->GetComponent<Engine::UI::Text>()->GetText();
    }
    // Looks at the parents too: a glyph that is active itself still counts as inactive under a
    // hidden continue button.
    bool Active(std::string_view path) const { return screen->GetNode().Find(path)->ActiveInHierarchy(); }
    // Reads the current language, so it is called after any change of language. A missing key
    // gives a marker text instead of an empty one, so it cannot pass for a blank label.
    static std::string Lookup(std::string_view key) {
        return LanguageManager::Instance()->GetTextValue(key).value_or("<missing>");
    }
};

}  // namespace

TEST(TutorialScreen, EachDeviceGetsItsOwnWayToContinue) {
    struct Case {
        Game::InputDevice device;
        bool continueButton;
        bool anywhere;
    };
    for (Case c :
         {Case{Game::InputDevice::GamePad, true, false}, Case{Game::InputDevice::MouseKeyboard, false, true},
          Case{Game::InputDevice::Touch, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.device));
        // A fresh fixture for each device, so neither an open screen nor a remembered device
        // carries over to the next case.
        TutorialFixture f;
        ASSERT_TRUE(f.screen);
        f.rig.uiInput->SetDevice(c.device);
        f.Open(TutorialID::Container);
        EXPECT_TRUE(f.screen->IsBlocking());
        EXPECT_EQ(f.Active("Card/Continue"), c.continueButton);
        EXPECT_EQ(f.Active("Card/Continue/Glyph"), c.continueButton) << "the pad's hint";
        // The full-screen button is switched through its enabled state, so that is checked here,
        // not whether its node is active.
        auto* anywhere = f.screen->GetNode().Find("Anywhere")->GetComponent<Engine::UI::Button>();
        EXPECT_EQ(anywhere->Enabled(), c.anywhere);
        // A click anywhere (or the continue button) closes the screen; so does cancel.
        if (c.anywhere) {
            // Near a corner of the screen, to show that the click need not hit a control on the
            // card.
            f.rig.play->ClickAt({40, 40});
        } else {
            // The pad case closes by the cancel action, not by pressing the continue button.
            f.rig.uiInput->Send(Game::InputAction::Cancel);
        }
        f.rig.Frames(10);
        EXPECT_FALSE(f.screen->IsVisible());
        EXPECT_TRUE(f.rig.errors.empty()) << f.rig.errors.front();
    }
}

TEST(TutorialScreen, TheMouseGetsTheAlternativeTextWhereThereIsOne) {
    TutorialFixture f;
    // The wording depends on the device in use, so the mouse is set before the tutorial is opened.
    f.rig.uiInput->SetDevice(Game::InputDevice::MouseKeyboard);
    f.Open(TutorialID::Hide);
    EXPECT_EQ(f.Text("Card/Content"), f.Lookup("TUTORIAL|Hide|ALT"));
    // Without an alternative title, the plain title (never the text).
    EXPECT_EQ(f.Text("Card/Ribbon/Title"), f.Lookup("TUTORIAL|Hide|Title"));
    // Replacing the open tutorial replaces its text and its title; this one has no alternative text.
    f.screen->SetTutorial(TutorialID::Chain);
    f.rig.Frames(2);
    EXPECT_EQ(f.Text("Card/Content"), f.Lookup("TUTORIAL|Chain|Descr"));
    EXPECT_EQ(f.Text("Card/Ribbon/Title"), f.Lookup("TUTORIAL|Chain|Title"));
    EXPECT_EQ(f.screen->Id(), TutorialID::Chain);
    // Under a pad, the plain text.
    f.rig.uiInput->SetDevice(Game::InputDevice::GamePad);
    // The tutorial is set again after the change of device, and it is this call that must bring
    // the plain text. The screen stays open throughout.
    f.screen->SetTutorial(TutorialID::Hide);
    f.rig.Frames(2);
    EXPECT_EQ(f.Text("Card/Content"), f.Lookup("TUTORIAL|Hide|Descr"));
}

TEST(TutorialScreen, EveryTutorialHasItsTextsAndPictureInEveryLanguage) {
    TutorialFixture f;
    for (std::string code : {"en", "de", "ar"}) {
        LanguageManager::Instance()->ChangeLanguage(code);
        // The numbers start at 1 and include the count itself; 0 is left out.
        for (int i = 1; i <= Game::Logic::TutorialManager::AvailableTutorialCount(); ++i) {
            std::string_view name = Game::Logic::TutorialManager::Name(static_cast<TutorialID>(i));
            SCOPED_TRACE(fmt::format("{0} {1}", code, name));
            for (std::string_view part : {"Title", "Descr"}) {
                auto text =
                    LanguageManager::Instance()->GetTextValue(fmt::format("TUTORIAL|{0}|{1}", name, part));
                // Tells apart neither case but fails on both: a key that is missing and a key with
                // an empty text.
                EXPECT_TRUE(text && !text->empty());
            }
            // The picture is found by the tutorial's name without a language, yet it is asked for
            // under each of them.
            EXPECT_TRUE(TutorialPicture(*f.rig.engine, name));
        }
    }
    EXPECT_TRUE(f.rig.errors.empty()) << f.rig.errors.front();
}

TEST(TutorialBrowser, StepsWrapAndTheCounterShowsThePlace) {
    TutorialFixture f;
    // Built by hand and not from the template, so the stepping is tested with only a title and a
    // counter present.
    Engine::Node* node = f.rig.canvas->CreateChild("Browser");
    Engine::Node* title = node->CreateChild("Title");
    title->AddComponent<Engine::UI::UIRect>();
    title->AddComponent<Engine::UI::Text>();
    auto* titleLocalizer = title->AddComponent<Game::Localization::LocalizedGlyphset>();
    Engine::Node* counter = node->CreateChild("Counter");
    counter->AddComponent<Engine::UI::UIRect>();
    auto* counterText = counter->AddComponent<Engine::UI::Text>();
    auto* browser = node->AddComponent<TutorialButtonHandler>();
    // The list holds names, in the order of the tutorial numbers from 1 to 20; the wrap below
    // depends on this length.
    for (int i = 1; i <= 20; ++i)
        browser->Tutorials().emplace_back(Game::Logic::TutorialManager::Name(static_cast<TutorialID>(i)));
    // The middle localizer is left out on purpose: the browser has to step without one.
    browser->SetLocalizers(titleLocalizer, nullptr, counterText);
    f.rig.Frames(2);
    EXPECT_EQ(counterText->GetText(), "1/20");
    // The counter is kept from 0 and shown from 1. One step back from 0 wraps to 19, which reads
    // as 20/20 and shows the last name on the list.
    browser->ActivatePrevTutorial(false);
    EXPECT_EQ(browser->Counter(), 19);
    EXPECT_EQ(counterText->GetText(), "20/20");
    EXPECT_EQ(title->GetComponent<Engine::UI::Text>()->GetText(),
              TutorialFixture::Lookup("TUTORIAL|Sneak|Title"));
    // The wrap the other way, from 19 to 0, which brings back the first name.
    browser->ActivateNextTutorial(false);
    EXPECT_EQ(counterText->GetText(), "1/20");
    EXPECT_EQ(title->GetComponent<Engine::UI::Text>()->GetText(),
              TutorialFixture::Lookup("TUTORIAL|Alert|Title"));
}

namespace {

// Lies in an unnamed namespace, so another test file may have a different type of the same name
// without a clash.
struct Shot {
    glm::ivec2 size;
    const char* language;
    Game::InputDevice device;
    TutorialID id;
};

class TutorialShot : public ::testing::TestWithParam<Shot> {};

}  // namespace

TEST_P(TutorialShot, OverTheLevel) {
    Shot shot = GetParam();
    TutorialFixture f(shot.size.x, shot.size.y, true);
    // A room behind the dimmer.
    ShowRoomBehind(*f.rig.engine);
    // Language and device are both in place before Open, which picks the texts and the continue
    // controls.
    LanguageManager::Instance()->ChangeLanguage(shot.language);
    f.rig.uiInput->SetDevice(shot.device);
    f.Open(shot.id);
    // Added to the ten frames that Open has already run, so the screen stands still in the
    // picture.
    f.rig.Frames(20);
    // The name is made from language, size and device, as in ui-tutorial-de-1280x720-pad.png. The
    // tutorial is not part of it, so two shots that differ only in the tutorial would write the
    // same file.
    auto file = std::filesystem::path(BRAKK_BINARY_DIR) /
                fmt::format("ui-tutorial-{0}-{1}x{2}-{3}.png", shot.language, shot.size.x, shot.size.y,
                            shot.device == Game::InputDevice::GamePad ? "pad" : "mouse");
    EXPECT_TRUE(f.rig.renderer->SaveScreenshot(file));
    EXPECT_TRUE(f.rig.errors.empty()) << f.rig.errors.front();
}

// Not every combination: the five shots spread the three languages, three screen shapes and two
// devices over five different tutorials.
INSTANTIATE_TEST_SUITE_P(
    Screens, TutorialShot,
    ::testing::Values(Shot{{1280, 720}, "en", Game::InputDevice::MouseKeyboard, TutorialID::Explore},
                      Shot{{1280, 720}, "de", Game::InputDevice::GamePad, TutorialID::Goal},
                      Shot{{1280, 720}, "ar", Game::InputDevice::MouseKeyboard, TutorialID::Sneak},
                      Shot{{1024, 768}, "de", Game::InputDevice::MouseKeyboard, TutorialID::Collect},
                      Shot{{2560, 1080}, "ar", Game::InputDevice::GamePad, TutorialID::Habits}));

namespace {

// The parameter is the language code, which also goes into the picture's file name.
class BrowserShot : public ::testing::TestWithParam<const char*> {};

}  // namespace

// The menu's browser: its arrows step, and a picture of it for a look.
TEST_P(BrowserShot, InTheMenu) {
    TutorialFixture f(1280, 720, true);
    // Sits on the canvas node itself, so the browser, a child of that node, is drawn over it.
    auto* backdrop = f.rig.canvas->AddComponent<Engine::UI::Image>();
    backdrop->SetColor(Engine::Color::FromRgba8(0x86, 0xb3, 0xa8));
    LanguageManager::Instance()->ChangeLanguage(GetParam());
    // Moves the pointer to a corner first, away from the arrows, so that the clicks below are its
    // first contact with them.
    f.rig.play->MouseMove({5, 5});
    Engine::Node* node =
        Engine::InstantiateTemplate(*f.rig.engine, "templates/ui/tutorial_browser.yaml", f.rig.canvas);
    ASSERT_TRUE(node);
    f.rig.Frames(2);
    // Shown through the common panel base, so the test does not need the browser's own type.
    node->GetComponent<PanelHandlerBase>()->Show();
    f.rig.Frames(10);
    auto* counter = node->Find("Steps/Counter")->GetComponent<Engine::UI::Text>();
    EXPECT_EQ(counter->GetText(), "1/20");
    // The click goes through the pointer and the laid-out position of the arrow, unlike the direct
    // calls in the test above, so a covered or misplaced arrow would fail here.
    f.rig.play->ClickAt(f.rig.PointerOn(node->Find("Steps/Next")));
    f.rig.Frames(3);
    EXPECT_EQ(counter->GetText(), "2/20");
    EXPECT_EQ(node->Find("Heading")->GetComponent<Engine::UI::Text>()->GetText(),
              TutorialFixture::Lookup("TUTORIAL|Collect|Title"));
    // Two steps back from 2/20: the first returns to 1/20, the second wraps to 20/20.
    f.rig.play->ClickAt(f.rig.PointerOn(node->Find("Steps/Back")));
    f.rig.play->ClickAt(f.rig.PointerOn(node->Find("Steps/Back")));
    f.rig.Frames(10);
    EXPECT_EQ(counter->GetText(), "20/20");
    auto file =
        std::filesystem::path(BRAKK_BINARY_DIR) / fmt::format("ui-tutorial-browser-{0}.png", GetParam());
    EXPECT_TRUE(f.rig.renderer->SaveScreenshot(file));
    EXPECT_TRUE(f.rig.errors.empty()) << f.rig.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Screens, BrowserShot, ::testing::Values("en", "de", "ar"));
