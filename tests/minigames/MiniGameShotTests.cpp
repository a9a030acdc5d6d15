// Each game over the living room as the player sees it, drawn offscreen at 16:9, 4:3 and 21:9 and written
// to the build folder for a look: the dexterity game in English, the reel game in German and the
// balance game in Arabic. The dexterity game's hint stays inside the part of the view the game keeps for
// itself in every language.

#include "minigames/MiniGameFixture.h"

#include "localization/LanguageManager.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>

using namespace Brakk;
using namespace Brakk::Game;
using namespace Brakk::Game::MiniGames;
using namespace Brakk::Game::MiniGames::Testing;

namespace {

struct Shot {
    int width;
    int height;
};

class Shots : public testing::TestWithParam<Shot> {};

void StageRoom(MiniGameFixture& f) {
    auto* sprites = f.engine.GetService<Engine::SpriteLibrary>();
    auto room = sprites->Get("maps/house/lir.svg");
    ASSERT_TRUE(room);
    Engine::Node* node = f.engine.CreateNode("room");
    node->SetLocalPosition({5, 1.5f, 0});
    node->SetLocalScale({1.9f, 1.9f});
    auto* renderer = node->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(room);
    renderer->SetSortingLayer("Background");
}

std::filesystem::path ShotPath(const char* kind, const Shot& shot) {
    return std::filesystem::path(BRAKK_BINARY_DIR) /
           fmt::format("minigame-{0}-{1}x{2}.png", kind, shot.width, shot.height);
}

TEST_P(Shots, EachGameOverTheRoom) {
    const Shot shot = GetParam();
    struct Game {
        const char* kind;
        const char* language;
    };
    for (const Game& game : {Game{"trick", "en"}, Game{"search", "de"}, Game{"hide", "ar"}}) {
        MiniGameFixture f(true, shot.width, shot.height);
        StageRoom(f);
        if (auto* languages = Localization::LanguageManager::Instance())
            languages->ChangeLanguage(game.language);
        f.FollowCommands();
        f.StartLevel();
        f.play->MouseMove({static_cast<float>(shot.width) * 0.5f, static_cast<float>(shot.height) * 0.8f});
        f.Frame();
        const std::string kind = game.kind;
        if (kind == "trick") {
            ASSERT_TRUE(f.StartTrick());
            f.play->Frames(45);
        } else if (kind == "search") {
            ASSERT_TRUE(f.StartSearch());
            f.play->Frames(5);
        } else {
            ASSERT_TRUE(f.StartHide());
            f.play->Frames(30);
        }
        ASSERT_TRUE(f.logic->IsMiniGameRunning()) << kind;
        EXPECT_TRUE(f.renderer->SaveScreenshot(ShotPath(game.kind, shot))) << kind;
        if (auto* languages = Localization::LanguageManager::Instance()) languages->ChangeLanguage("en");
    }
}

// The game is kept in view by its picture's extent, which counts the hint above the dial: a hint that
// wraps wider or to more lines than that is cut off at the view's top or runs under the HUD's corners.
TEST(TrickHint, StaysInsideTheGamesPictureInEveryLanguage) {
    for (const char* language : {"en", "de", "ar"}) {
        MiniGameFixture f(true, 1280, 720);
        StageRoom(f);
        auto* languages = Localization::LanguageManager::Instance();
        ASSERT_TRUE(languages);
        languages->ChangeLanguage(language);
        f.FollowCommands();
        f.StartLevel();
        f.Frame();
        TrickMiniGame* game = f.StartTrick();
        ASSERT_TRUE(game) << language;
        f.play->Frames(5);
        Engine::Node* hintNode = game->GetNode().Find("Hint");
        auto* hint = hintNode ? hintNode->GetComponent<Engine::TextRenderer>() : nullptr;
        ASSERT_TRUE(hint) << language;
        EXPECT_FALSE(hint->Text().empty()) << language;
        const std::optional<Engine::Rect> bounds = hint->WorldBounds();
        ASSERT_TRUE(bounds) << language;
        const Engine::Vec3 at = game->GetNode().Position();
        const Engine::Vec2 half = game->HalfExtent();
        EXPECT_GE(bounds->XMin(), at.x - half.x) << language;
        EXPECT_LE(bounds->XMax(), at.x + half.x) << language;
        EXPECT_LE(bounds->YMax(), at.y + half.y) << language << ": the hint reaches above the game's top";
        languages->ChangeLanguage("en");
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Shots, testing::Values(Shot{1920, 1080}, Shot{1440, 1080}, Shot{2520, 1080}),
                         [](const testing::TestParamInfo<Shot>& info) {
                             return fmt::format("{0}x{1}", info.param.width, info.param.height);
                         });

}  // namespace
