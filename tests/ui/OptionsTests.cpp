// The options: the menu's game and sound panels write the settings only after a change (a language
// switch counts), the volume steps stop at the ends and mute at silence, the pause menu's screen keeps
// its changes, and the language button steps through the offered languages. Pictures of each panel.

#include "UIRig.h"

#include "ui/hud/HudTypes.h"
#include "ui/hud/ProgressBarHandler.h"
#include "ui/options/GameOptionScreen.h"
#include "ui/options/OptionControls.h"
#include "ui/options/OptionsPanel.h"
#include "ui/options/OptionsTypes.h"
#include "ui/screens/MenuScreen.h"

#include "flow/FlowTypes.h"
#include "flow/LevelSet.h"
#include "flow/UserDataController.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizedAssets.h"

#include <fmt/format.h>

#include <unistd.h>

using namespace Brakk;
using namespace Brakk::Game::UI;
using namespace Brakk::Game::UI::Testing;
using Brakk::Game::Localization::LanguageManager;
namespace EUI = Brakk::Engine::UI;

namespace {

// A rig with user data and localization, which the option panels read and write. Its log sink
// holds a pointer to this object, so a fixture must stay where it was built.
struct OptionsFixture {
    UIRig rig;
    Game::UserDataController* user = nullptr;
    // Counts writes by watching the log for the panel's message. If that message is reworded the
    // count stays 0, so change both together.
    int saves = 0;
    std::filesystem::path data;

    explicit OptionsFixture(int width = 1280, int height = 720, bool draw = false)
        : rig(width, height, draw) {
        Game::Localization::RegisterLocalizationTypes(*rig.engine);
        Game::RegisterFlowTypes(rig.engine->GetRegistry());
        RegisterOptionsTypes(*rig.engine);
        rig.engine->GetLog().AddSink([this](const Engine::LogRecord& r) {
            if (r.text.find("OptionsPanel: saving modified options") != std::string::npos) ++saves;
        });
        // A data folder of the test's own, with nothing in it.
        data = std::filesystem::temp_directory_path() / fmt::format("brakk-options-{0}", getpid());
        // The process id keeps test programs that run side by side apart, but fixtures within one
        // process share the folder. Emptying it first keeps options saved by an earlier test from
        // being loaded here.
        std::filesystem::remove_all(data);
        rig.engine->GetPaths().SetDataFolder(data);
        Engine::Node* node = rig.engine->CreateNode("UserData");
        // The node stays inactive until the level sequence is set, so that the user data does not
        // start up without it.
        node->SetActive(false);
        user = node->AddComponent<Game::UserDataController>();
        user->SetLevelSetSequence(
            rig.engine->GetService<Engine::AssetDatabase>()->Load<Game::LevelSetSequence>(
                "seasons/sequence.yaml"));
        node->SetActive(true);
        rig.Frames(2);
        // The user data has no platform templates here; that complaint is expected.
        std::erase_if(rig.errors,
                      [](const std::string& e) { return e.find("MessageBoxPrefab") != std::string::npos; });
        // Comes after the user data has started, so the tests begin in English whatever language
        // was loaded before.
        LanguageManager::Instance()->ChangeLanguage("en");
    }
    // Builds the template under the canvas, lets it start for two frames, then shows it and gives
    // it ten more. If the template has no T on its root node the result is null, so callers should
    // assert on it.
    template <class T>
    T* Open(std::string_view templatePath) {
        Engine::Node* node = Engine::InstantiateTemplate(*rig.engine, templatePath, rig.canvas);
        EXPECT_TRUE(node);
        rig.Frames(2);
        T* panel = node ? node->GetComponent<T>() : nullptr;
        if (panel) panel->Show();
        rig.Frames(10);
        return panel;
    }
    // A wrong path is reported but does not stop the test, and a node without a T gives null with
    // no report at all. Check both path and type when a test crashes right after this call.
    template <class T>
    static T* At(PanelHandlerBase& panel, std::string_view path) {
        Engine::Node* node = panel.GetNode().Find(path);
        EXPECT_TRUE(node) << path;
        return node ? node->GetComponent<T>() : nullptr;
    }
    // Calls the button's click handling directly with a default event. No pointer is moved, so the
    // current device stays as it is and nothing lying in front can catch the click.
    static void Click(EUI::Button* button) {
        Engine::PointerEvent click;
        button->OnPointerClick(click);
    }
};

}  // namespace

namespace {

// The menu's options panel with its three buttons; the reset button is the one whose trigger resets.
OptionsPanel* MakeOptionsPanel(UIRig& rig) {
    Engine::Node* node = rig.canvas->CreateChild("Options");
    // The panel looks for its buttons when it starts, so the node is switched on only after all
    // three and their trigger IDs are in place.
    node->SetActive(false);
    // The reset button sits in the middle and its name differs from its ID, so a panel that went
    // by position would pick the wrong one.
    for (auto [name, id] : {std::pair{"GameSetup", MenuButtonID::GameSetup},
                            std::pair{"ResetSettings", MenuButtonID::ResetSetup},
                            std::pair{"SoundSetup", MenuButtonID::AudioSetup}}) {
        Engine::Node* button = node->CreateChild(name);
        button->AddComponent<EUI::UIRect>();
        button->AddComponent<EUI::Button>();
        button->AddComponent<MenuEventTrigger>()->SetID(id);
    }
    auto* panel = node->AddComponent<OptionsPanel>();
    node->SetActive(true);
    rig.Frames(2);
    return panel;
}

}  // namespace

TEST(OptionsPanel, TheResetButtonIsUsableOnlyWithUserData) {
    {
        UIRig rig;
        OptionsPanel* panel = MakeOptionsPanel(rig);
        ASSERT_TRUE(panel->ResetButton());
        EXPECT_EQ(panel->ResetButton()->GetNode().Name(), "ResetSettings");
        EXPECT_FALSE(panel->ResetButton()->Interactable()) << "nothing to reset without user data";
    }
    OptionsFixture f;
    OptionsPanel* panel = MakeOptionsPanel(f.rig);
    ASSERT_TRUE(panel->ResetButton());
    EXPECT_TRUE(panel->ResetButton()->Interactable());
}

TEST(GameOptionsPanel, WritesOnlyAfterAChangeAndALanguageSwitchIsAChange) {
    OptionsFixture f;
    // Set before the panel opens, because the panel fills its toggles from the options when it is
    // shown; level 1 is what makes Tutorials read as on.
    f.user->CurrentOptions().TutorialLevel = 1;
    auto* panel = f.Open<GameOptionsPanel>("templates/ui/options_game.yaml");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(f.At<EUI::Toggle>(*panel, "TrickCam")->IsOn());
    EXPECT_TRUE(f.At<EUI::Toggle>(*panel, "Tutorials")->IsOn());
    // Hiding is the moment the panel decides whether to write. Nothing was changed here, so the
    // count must stay at 0.
    panel->Hide();
    f.rig.Frames(5);
    EXPECT_EQ(f.saves, 0) << "nothing touched, nothing written";

    // Set behind the panel's back so that the effect of the save can be seen: after a changed
    // panel closes, the preferred input reads None again.
    f.user->CurrentOptions().SetPreferredInput(Game::InputDevice::GamePad);
    panel->Show();
    f.rig.Frames(5);
    auto* language = f.At<LanguageButtonHandler>(*panel, "Language");
    language->StepForward(false);
    f.rig.Frames(2);
    // The language is switched as soon as the button steps, while its code is checked in the
    // options only after the panel has closed and saved.
    EXPECT_EQ(LanguageManager::Instance()->LoadedLanguage(), "de");
    panel->Hide();
    f.rig.Frames(5);
    EXPECT_EQ(f.saves, 1);
    EXPECT_EQ(f.user->CurrentOptions().LanguageCode, "de");
    EXPECT_EQ(f.user->CurrentOptions().GetPreferredInput(), Game::InputDevice::None);

    // The trick camera off and a larger HUD reach the settings.
    panel->Show();
    f.rig.Frames(5);
    f.At<EUI::Toggle>(*panel, "TrickCam")->SetIsOn(false);
    auto* hud = f.At<HUDPresetButtonHandler>(*panel, "HudSize");
    f.Click(f.At<EUI::Button>(*panel, "HudSize/Back"));
    EXPECT_EQ(hud->CurrentPreset(), Game::HUDPreset::Large);
    // The label is compared with the text of the language now loaded, which is German by this
    // point. The fallback "?" makes a missing key fail instead of matching an empty label.
    EXPECT_EQ(f.At<EUI::Text>(*panel, "HudSize/Value")->GetText(),
              LanguageManager::Instance()->GetTextValue("UI|SetupPanel|HUDSizeLarge").value_or("?"));
    panel->Hide();
    f.rig.Frames(5);
    // Two settings were changed during this showing, yet the count goes only from 1 to 2: there is
    // one write per closing, not one per change.
    EXPECT_EQ(f.saves, 2);
    EXPECT_FALSE(f.user->CurrentOptions().AutoTrickCam);
    EXPECT_EQ(f.user->CurrentOptions().GetHUDScalePreset(), Game::HUDPreset::Large);
    EXPECT_TRUE(f.rig.errors.empty()) << f.rig.errors.front();
}

TEST(GameOptionsPanel, TurningTutorialsOnStartsThemAfresh) {
    OptionsFixture f;
    f.user->CurrentOptions().TutorialLevel = 0;
    // With true the call records the tutorial as completed; the one at the end passes false and
    // only asks. Without this record the last check would pass even if nothing were cleared.
    f.user->CheckTutorialCompleted(Game::TutorialID::Hide, true);
    auto* panel = f.Open<GameOptionsPanel>("templates/ui/options_game.yaml");
    auto* tutorials = f.At<EUI::Toggle>(*panel, "Tutorials");
    EXPECT_FALSE(tutorials->IsOn());
    tutorials->SetIsOn(true);
    panel->Hide();
    f.rig.Frames(5);
    // Only the change from off to on starts the tutorials afresh, which is why the level begins at
    // 0 here.
    EXPECT_EQ(f.user->CurrentOptions().TutorialLevel, 1);
    EXPECT_FALSE(f.user->CheckTutorialCompleted(Game::TutorialID::Hide, false))
        << "completed ones were cleared";
}

TEST(AudioOptionsPanel, StepsStopAtTheEndsAndSilenceMutes) {
    OptionsFixture f;
    // Both volumes start less than a full step from their end, so one click would overshoot: 0.95
    // must stop at 1 and 0.05 at 0.
    f.user->CurrentOptions().MasterVolume = 0.95f;
    f.user->CurrentOptions().MusicVolume = 0.05f;
    auto* panel = f.Open<AudioOptionsPanel>("templates/ui/options_audio.yaml");
    ASSERT_TRUE(panel);
    EXPECT_FLOAT_EQ(panel->MasterSlider()->Value(), 0.95f);
    f.Click(f.At<EUI::Button>(*panel, "Master/Plus"));
    EXPECT_FLOAT_EQ(panel->MasterSlider()->Value(), 1.0f);
    f.Click(f.At<EUI::Button>(*panel, "Music/Minus"));
    EXPECT_FLOAT_EQ(panel->MusicSlider()->Value(), 0.0f);
    panel->Hide();
    f.rig.Frames(5);
    EXPECT_EQ(f.saves, 1);
    const Game::GameOptions& options = f.user->CurrentOptions();
    EXPECT_FLOAT_EQ(options.MasterVolume, 1.0f);
    // Mute follows from the volume alone, as no mute switch was touched: Master at 1 stays
    // audible, while Music at 0 is stored as muted.
    EXPECT_FALSE(options.MasterMute);
    EXPECT_FLOAT_EQ(options.MusicVolume, 0.0f);
    EXPECT_TRUE(options.MusicMute);
}

TEST(LevelPauseOptionScreen, KeepsItsChangesWhenItCloses) {
    OptionsFixture f;
    f.user->CurrentOptions().MusicVolume = 0.1f;
    auto* screen = f.Open<LevelPauseOptionScreen>("templates/ui/options_pause.yaml");
    ASSERT_TRUE(screen);
    // The slider shows the stored 0.1 first, so the 0 after one click comes from the step and not
    // from a slider that was never filled.
    EXPECT_FLOAT_EQ(screen->MusicSlider()->Value(), 0.1f);
    f.Click(f.At<EUI::Button>(*screen, "Card/Music/Minus"));
    EXPECT_FLOAT_EQ(screen->MusicSlider()->Value(), 0.0f);
    EXPECT_TRUE(screen->HasBeenModified());
    // Back closes it, as cancel does.
    f.Click(f.At<EUI::Button>(*screen, "Card/Back"));
    f.rig.Frames(5);
    EXPECT_FALSE(screen->IsVisible());
    // No Hide is called by the test; the Back button alone closes the screen, and the new values
    // stay in the options.
    EXPECT_TRUE(f.user->CurrentOptions().MusicMute);
    EXPECT_FLOAT_EQ(f.user->CurrentOptions().MusicVolume, 0.0f);
}

TEST(LanguageButton, StepsThroughTheOfferedLanguagesBothWays) {
    OptionsFixture f;
    auto* panel = f.Open<GameOptionsPanel>("templates/ui/options_game.yaml");
    auto* language = f.At<LanguageButtonHandler>(*panel, "Language");
    ASSERT_EQ(language->LangCodes(), (std::vector<std::string>{"en", "de", "ar"}));
    std::vector<std::string> forward;
    // Three steps through three languages end at English again, so stepping forward wraps round.
    // The step back from there wraps the other way, to Arabic.
    for (int i = 0; i < 3; ++i) {
        language->StepForward(false);
        forward.push_back(LanguageManager::Instance()->LoadedLanguage());
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"de", "ar", "en"}));
    language->StepBackward(false);
    EXPECT_EQ(LanguageManager::Instance()->LoadedLanguage(), "ar");
    EXPECT_EQ(language->GetNextLanguageCode(false), "en");
}

namespace {

// Language, name and size together make up the picture's file name, so two shots must differ in at
// least one of them or the later overwrites the earlier.
struct Shot {
    glm::ivec2 size;
    const char* language;
    const char* templatePath;
    const char* name;
};

class OptionsShot : public ::testing::TestWithParam<Shot> {};

}  // namespace

TEST_P(OptionsShot, OnScreen) {
    Shot shot = GetParam();
    OptionsFixture f(shot.size.x, shot.size.y, true);
    ShowRoomBehind(*f.rig.engine);
    // After the fixture, which ends by loading English, and before the template is built, so that
    // the panel starts in the language of the shot.
    LanguageManager::Instance()->ChangeLanguage(shot.language);
    f.rig.play->MouseMove({5, 5});
    Engine::Node* node = Engine::InstantiateTemplate(*f.rig.engine, shot.templatePath, f.rig.canvas);
    ASSERT_TRUE(node);
    f.rig.Frames(2);
    // The templates carry different panel types, so the panel is found through the common base
    // class rather than by its own type.
    for (auto& component : node->Components()) {
        if (auto* panel = dynamic_cast<PanelHandlerBase*>(component.get())) panel->Show();
    }
    f.rig.Frames(20);
    auto file =
        std::filesystem::path(BRAKK_BINARY_DIR) /
        fmt::format("ui-options-{0}-{1}-{2}x{3}.png", shot.name, shot.language, shot.size.x, shot.size.y);
    // Checks only that the picture could be written; it is not compared with an earlier one, so
    // the layout has to be judged by eye.
    EXPECT_TRUE(f.rig.renderer->SaveScreenshot(file));
    EXPECT_TRUE(f.rig.errors.empty()) << f.rig.errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, OptionsShot,
    ::testing::Values(Shot{{1280, 720}, "en", "templates/ui/options_game.yaml", "game"},
                      Shot{{1280, 720}, "ar", "templates/ui/options_game.yaml", "game"},
                      Shot{{1024, 768}, "de", "templates/ui/options_audio.yaml", "audio"},
                      Shot{{1280, 720}, "de", "templates/ui/options_pause.yaml", "pause"},
                      Shot{{2560, 1080}, "ar", "templates/ui/options_pause.yaml", "pause"}));

TEST(VolumeSliderHandler, AMutedVolumeHidesItsFillAndTheSwitchFollows) {
    OptionsFixture f;
    // The progress bar comes from a HUD template, whose types the options fixture does not
    // register by itself.
    RegisterHudTypes(*f.rig.engine);
    Engine::Node* slider = f.rig.engine->CreateNode("Volume");
    slider->SetParent(f.rig.canvas, false);
    // Bar and toggle must be below the node before the handler starts and looks for them, so the
    // node is switched on last.
    slider->SetActive(false);
    Engine::Node* bar =
        Engine::InstantiateTemplate(*f.rig.engine, "templates/ui/hud/progress_bar.yaml", slider);
    ASSERT_TRUE(bar);
    Engine::Node* muteNode = f.rig.engine->CreateNode("Mute");
    muteNode->SetParent(slider, false);
    auto* mute = muteNode->AddComponent<EUI::Toggle>();
    auto* handler = slider->AddComponent<VolumeSliderHandler>();
    slider->SetActive(true);
    f.rig.Frames(2);
    ASSERT_TRUE(handler->ProgressBar());
    EXPECT_EQ(handler->MuteToggle(), mute);

    handler->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(handler->ProgressBar()->GetProgress(), 0.4f);
    EUI::Image* fill = handler->ProgressBar()->ProgressImage();
    ASSERT_TRUE(fill);
    // Muting turns the switch on and disables the fill image. Unmuting enables that same image
    // again, so the bar needs no new volume to show its fill.
    handler->SetIsMuted(true);
    EXPECT_TRUE(handler->IsMuted());
    EXPECT_TRUE(mute->IsOn());
    EXPECT_FALSE(fill->Enabled());
    handler->SetIsMuted(false);
    EXPECT_FALSE(handler->IsMuted());
    EXPECT_TRUE(fill->Enabled());
}
