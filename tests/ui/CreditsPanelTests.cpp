// The credits: their text in every language, the timing of the roll and its close, the faster roll on
// submit, and a fresh roll at each showing; pictures in the three languages for a look.

#include "UIRig.h"

#include "ui/screens/CreditsPanel.h"
#include "ui/screens/MediaScreenTypes.h"

#include "localization/LanguageManager.h"
#include "localization/LocalizedAssets.h"

#include <fmt/format.h>

using namespace Brakk;
using namespace Brakk::Game::UI;
using namespace Brakk::Game::UI::Testing;
using Brakk::Game::Localization::LanguageManager;

namespace {

// The menu screen the panel belongs to: it counts the cancels that close the panel.
class CountingMenu : public ScreenHandler {
  public:
    int cancels = 0;
    void OnCancel(Engine::UI::UIEvent& evt) override {
        evt.used = true;
        ++cancels;
    }
};

struct CreditsFixture {
    UIRig rig;
    CountingMenu* menu = nullptr;
    CreditsPanel* panel = nullptr;

    explicit CreditsFixture(int width = 1280, int height = 720, bool draw = false)
        : rig(width, height, draw) {
        Game::Localization::RegisterLocalizationTypes(*rig.engine);
        RegisterMediaScreenTypes(*rig.engine);
        rig.Frames(2);
        Engine::Node* menuNode = rig.canvas->CreateChild("Menu");
        menuNode->AddComponent<Engine::UI::UIRect>()->SetAnchors({0, 0}, {1, 1});
        menuNode->GetComponent<Engine::UI::UIRect>()->SetSize({0, 0});
        menu = menuNode->AddComponent<CountingMenu>();
        menu->SetHideAtStart(false);
        Engine::Node* node =
            Engine::InstantiateTemplate(*rig.engine, "templates/ui/credits_panel.yaml", menuNode);
        EXPECT_TRUE(node);
        if (node) panel = node->GetComponent<CreditsPanel>();
        rig.Frames(2);
    }
    // Seconds until the menu is asked to close the panel, at most `limit`.
    float RunUntilClosed(float limit) {
        int frames = 0;
        while (menu->cancels == 0 && frames < static_cast<int>(limit * 60)) {
            rig.Frames();
            ++frames;
        }
        return static_cast<float>(frames) / 60;
    }
};

}  // namespace

TEST(CreditsPanel, TheProjectItsLibrariesAndFontsInEveryLanguage) {
    for (std::string code : {"en", "de", "ar"}) {
        SCOPED_TRACE(code);
        CreditsFixture f;
        ASSERT_TRUE(f.panel);
        LanguageManager::Instance()->ChangeLanguage(code);
        f.rig.Frames(2);
        const std::string& text = f.panel->CreditsText();
        for (std::string_view name : {"Brakk", "SDL 2", "FFmpeg", "OpenAL Soft", "Box2D", "Comic Neue",
                                      "Noto Sans Arabic", "Debian GNU/Linux"})
            EXPECT_NE(text.find(name), std::string::npos) << name;
        EXPECT_TRUE(f.rig.errors.empty()) << f.rig.errors.front();
    }
}

TEST(CreditsPanel, RollsHoldsFadesAndClosesOnTime) {
    CreditsFixture f;
    f.panel->SetDelayUntilScrollStarts(0);
    f.panel->SetScrollSpeed(1000);
    f.panel->Show();
    f.rig.Frames(2);
    float roll = f.panel->ScrollDuration();
    ASSERT_GT(roll, 1.0f) << "the content is as tall as its text";
    EXPECT_TRUE(f.panel->IsScrolling());
    // From the top (the view holds the position above it at the top itself).
    EXPECT_GT(f.panel->ScrollRect()->VerticalNormalizedPosition(), 0.99f);
    // The roll, 2 s of hold, 2 s of fading out, half a second, then the panel goes.
    float closed = f.RunUntilClosed(roll + 10) + 2.0f / 60;
    EXPECT_NEAR(closed, roll + 2 + 2 + 0.5f, 0.15f);
    EXPECT_EQ(f.menu->cancels, 1);
    EXPECT_NEAR(f.panel->ScrollRect()->VerticalNormalizedPosition(), 0.0f, 0.01f);
    EXPECT_NEAR(f.panel->ViewportGroup()->Alpha(), 0.0f, 0.01f);
}

TEST(CreditsPanel, SubmitTogglesTheFastRollAndAShowingStartsOver) {
    CreditsFixture f;
    f.panel->SetDelayUntilScrollStarts(0);
    f.panel->Show();
    f.rig.Frames(30);
    f.rig.uiInput->Send(Game::InputAction::Submit);
    EXPECT_FLOAT_EQ(f.panel->TimeScale(), 3.0f);
    f.rig.uiInput->Send(Game::InputAction::Submit);
    EXPECT_FLOAT_EQ(f.panel->TimeScale(), 1.0f);
    f.rig.uiInput->Send(Game::InputAction::Submit);
    f.rig.Frames(120);
    float position = f.panel->ScrollRect()->VerticalNormalizedPosition();
    EXPECT_LT(position, CreditsPanel::StartPosition - 0.01f);
    // Leaving stops the roll, and closes nothing; showing again starts from the top at normal speed.
    f.panel->Hide();
    f.rig.Frames(5);
    EXPECT_FALSE(f.panel->IsScrolling());
    f.panel->Show();
    f.rig.Frames(2);
    EXPECT_TRUE(f.panel->IsScrolling());
    EXPECT_FLOAT_EQ(f.panel->TimeScale(), 1.0f);
    EXPECT_GT(f.panel->ScrollRect()->VerticalNormalizedPosition(), position);
    EXPECT_EQ(f.menu->cancels, 0);
}

namespace {

struct Shot {
    glm::ivec2 size;
    const char* language;
};

class CreditsShot : public ::testing::TestWithParam<Shot> {};

}  // namespace

TEST_P(CreditsShot, PartWayThrough) {
    Shot shot = GetParam();
    CreditsFixture f(shot.size.x, shot.size.y, true);
    auto* backdrop = f.menu->GetNode().AddComponent<Engine::UI::Image>();
    backdrop->SetColor(Engine::Color::FromRgba8(0x86, 0xb3, 0xa8));
    LanguageManager::Instance()->ChangeLanguage(shot.language);
    f.panel->Show();
    f.rig.Frames(60 * 7);
    auto file = std::filesystem::path(BRAKK_BINARY_DIR) /
                fmt::format("ui-credits-{0}-{1}x{2}.png", shot.language, shot.size.x, shot.size.y);
    EXPECT_TRUE(f.rig.renderer->SaveScreenshot(file));
    EXPECT_TRUE(f.rig.errors.empty()) << f.rig.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Screens, CreditsShot,
                         ::testing::Values(Shot{{1280, 720}, "en"}, Shot{{1280, 720}, "ar"},
                                           Shot{{1024, 768}, "de"}));
