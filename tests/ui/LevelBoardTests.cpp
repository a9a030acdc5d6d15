// The level's board on the loading screen, in every language: each level's title and briefing stay in
// their boxes, and the briefing keeps clear of the title above it and of the best score under it.

#include "UIRig.h"

#include "ui/screens/FlowScreenTypes.h"
#include "ui/screens/LevelLoadingScreen.h"

#include "localization/LanguageManager.h"
#include "localization/LocalizedAssets.h"
#include "localization/LocalizedComponents.h"

#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

using namespace Brakk;
using namespace Brakk::Game::UI::Testing;
using Brakk::Game::Localization::LanguageManager;

// Loads the level loading screen into a 1280 by 720 rig, shows it once, and takes the title and
// briefing boxes from the laid-out board. It then builds a text key for each level file and, in
// three languages, puts that level's texts into the two live components and compares their
// preferred sizes with those boxes. The boxes are read once, before the loop, so every text is
// held to the same limits.
TEST(LevelBoard, EveryBriefingFitsBetweenTheTitleAndTheBestScore) {
    UIRig rig(1280, 720);
    Game::Localization::RegisterLocalizationTypes(*rig.engine);
    Game::UI::RegisterFlowScreenTypes(*rig.engine);
    Engine::Node* screen =
        Engine::InstantiateTemplate(*rig.engine, "templates/ui/screens/level_loading.yaml", rig.canvas);
    ASSERT_TRUE(screen);
    auto* loading = screen->GetComponent<Game::UI::LevelLoadingScreen>();
    ASSERT_TRUE(loading);
    rig.Frames(2);
    loading->Show(0);
    rig.Frames(2);
    Engine::Node* title = screen->Find("Board/Title");
    Engine::Node* briefing = screen->Find("Board/Briefing");
    Engine::Node* best = screen->Find("Board/Best");
    ASSERT_TRUE(title && briefing && best);
    auto* titleText = title->GetComponent<Engine::UI::Text>();
    auto* briefingText = briefing->GetComponent<Engine::UI::Text>();
    ASSERT_TRUE(titleText && briefingText);
    const Engine::Rect titleBox = title->GetComponent<Engine::UI::UIRect>()->LocalRect();
    const Engine::Rect briefingBox = briefing->GetComponent<Engine::UI::UIRect>()->LocalRect();
    // The boxes themselves, on screen (y up): the briefing's lies under the title's and over the best
    // score's.
    const auto onScreen = [](Engine::Node* node) {
        return node->GetComponent<Engine::UI::UIRect>()->ScreenBounds();
    };
    // Each edge may overlap by one unit: with the title's bottom at 400, a briefing top of 401
    // still passes and 402 fails.
    EXPECT_LE(onScreen(briefing).YMax(), onScreen(title).YMin() + 1);
    EXPECT_GE(onScreen(briefing).YMin(), onScreen(best).YMax() - 1);

    std::vector<std::string> levels;
    for (const auto& entry : std::filesystem::directory_iterator(ContentFolder() / "levels")) {
        // The cast file sits among the levels but is not counted as one.
        if (entry.path().extension() != ".yaml" || entry.path().stem() == "cast") continue;
        std::string name = entry.path().stem().string();
        // The lambda takes unsigned char because toupper is undefined for negative char values.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        levels.push_back("LEVEL_" + name);
    }
    // An exact count keeps the loops below from passing on an empty or partial list; adding or
    // removing a level file means changing it.
    ASSERT_EQ(levels.size(), 28u);
    LanguageManager* languages = LanguageManager::Instance();
    ASSERT_TRUE(languages);
    for (const char* language : {"en", "de", "ar"}) {
        languages->ChangeLanguage(language);
        for (const std::string& level : levels) {
            // The parentheses make a std::string first; language + " " alone would add two
            // pointers and not compile.
            SCOPED_TRACE(language + (" " + level));
            auto text = languages->GetTextValue(level + "|BRIEFING");
            auto name = languages->GetTextValue(level + "|TITLE");
            ASSERT_TRUE(text && name);
            Game::Localization::SetLocalizedText(*briefingText, *text);
            Game::Localization::SetLocalizedText(*titleText, *name);
            // The briefing is measured at its box's width, so what can overflow is the height.
            const auto lines = briefingText->PreferredSize(briefingBox.width, 0);
            ASSERT_TRUE(lines);
            EXPECT_LE(lines->y, briefingBox.height);
            // The title is measured without the box's width, and its own width is what must fit.
            const auto heading = titleText->PreferredSize(0, 0);
            ASSERT_TRUE(heading);
            EXPECT_LE(heading->x, titleBox.width);
        }
    }
    languages->ChangeLanguage("en");
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}
