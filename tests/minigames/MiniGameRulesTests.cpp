// The rules the games share and the faults mended in them, each in the test level: the success value
// of a finished game, the mouse stick, the handler's name and kind, the test games, the drag widgets,
// and a closed dexterity game, a rolled reel, unplayable reels, an edge pan and a finger on the plank.

#include "minigames/MiniGameFixture.h"

#include "minigames/TestMiniGames.h"
#include "minigames/widget/ClickButtonWorldUI.h"
#include "minigames/widget/DragSystem.h"

#include "logic/jobs/ItemJobs.h"

#include "engine/assets/SceneFile.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextRenderer.h"

#include <gtest/gtest.h>

using namespace Brakk;
using namespace Brakk::Game;
using namespace Brakk::Game::MiniGames;
using namespace Brakk::Game::MiniGames::Testing;
using Engine::Vec2;

namespace {

class Rules : public testing::Test {
  protected:
    void SetUp() override {
        f.FollowCommands();
        f.StartLevel();
    }
    void UseMouse() {
        f.play->MouseMove({960, 700});
        f.Frame();
    }
    MiniGameFixture f;
};

TEST_F(Rules, AFinishedGameKeepsItsNegativeSuccessButCanStillSucceed) {
    UseMouse();
    TrickMiniGame* game = f.StartTrick();
    ASSERT_TRUE(game);
    for (auto finish : {&MiniGameBase::FailGame, &MiniGameBase::CloseGame}) {
        (game->*finish)();
        game->SetSuccessValue(0.5f);
        EXPECT_EQ(game->SuccessValue(), -1.0f);
    }
    game->SucceedGame();
    EXPECT_EQ(game->SuccessValue(), 1.0f);
    EXPECT_TRUE(game->IsSucceeded());
}

TEST_F(Rules, TheSuccessSoundPlaysThroughTheEffectsGroup) {
    auto* audio = f.engine.GetService<Engine::Audio>();
    ASSERT_TRUE(audio);
    ASSERT_TRUE(audio->Mixer().Load("Master:\n  groups:\n    SFX: {parameter: SFXVolume}\n", "test mixer"));
    UseMouse();
    TrickMiniGame* game = f.StartTrick();
    ASSERT_TRUE(game);
    game->SucceedGame();
    auto* source = game->GetNode().GetComponent<Engine::AudioSource>();
    ASSERT_TRUE(source) << "the template's success sound played";
    ASSERT_TRUE(source->Output());
    EXPECT_EQ(source->Output()->Name(), "SFX") << "the effects volume applies to it";
}

TEST_F(Rules, TheMouseStickTakesKeysFirstThenTheSummedMouseAndTheStrongerWheel) {
    UseMouse();
    // The balance game uses the base's stick as it stands.
    HideMiniGame* game = f.StartHide();
    ASSERT_TRUE(game);
    f.Frame();
    // Keys win and leave the mouse's sum for a later tick.
    f.play->KeyDown("Right");
    f.play->MouseMove(f.play->MousePosition() + Vec2{-20, 0});
    f.Frame();
    EXPECT_EQ(game->StickPos(), (Vec2{1, 0}));
    Vec2 delta{0, 0};
    float wheel = 0;
    game->ConsumeAccumulatedMouseInput(delta, wheel);
    EXPECT_NEAR(delta.x, -20 * MiniGameBase::MousePixelsToStick, 1e-4f);
    f.play->KeyUp("Right");
    // Without keys the sum of the tick is the stick, and it is used up.
    f.play->MouseMove(f.play->MousePosition() + Vec2{-20, 0});
    f.Frame();
    EXPECT_NEAR(game->StickPos().x, -20 * MiniGameBase::MousePixelsToStick, 1e-4f);
    f.Frame();
    EXPECT_EQ(game->StickPos(), (Vec2{0, 0}));
    // A wheel turn stronger than the vertical movement drives it; a weaker one does not.
    // (A scroll runs its frame.)
    f.play->MouseMove(f.play->MousePosition() + Vec2{0, -10});
    f.play->Scroll({0, 1});
    EXPECT_NEAR(game->StickPos().y, 1.0f, 1e-4f);
    f.play->MouseMove(f.play->MousePosition() + Vec2{0, -100});
    f.play->Scroll({0, 1});
    EXPECT_NEAR(game->StickPos().y, 100 * MiniGameBase::MousePixelsToStick, 1e-4f);
}

TEST_F(Rules, AnEdgePanUnderWayDoesNotSteerTheGame) {
    UseMouse();
    // The mouse rests at the screen's edge: the camera pans to the right when the game opens.
    f.levelInput->pan = {1, 0};
    TrickMiniGame* game = f.StartTrick();
    ASSERT_TRUE(game);
    f.play->MouseMove(f.play->MousePosition() + Vec2{-15, 0});
    f.Frame();
    EXPECT_LT(game->StickPos().x, 0.0f) << "the mouse steers, not the pan";
}

TEST_F(Rules, ThePanKeysSteerBeforeTheMouseAndLeaveItsSum) {
    UseMouse();
    HideMiniGame* game = f.StartHide();
    ASSERT_TRUE(game);
    f.Frame();
    f.levelInput->panKeys = {0, -1};
    f.play->MouseMove(f.play->MousePosition() + Vec2{25, 0});
    f.Frame();
    EXPECT_EQ(game->StickPos(), (Vec2{0, -1}));
    f.levelInput->panKeys = {0, 0};
    f.Frame();
    EXPECT_NEAR(game->StickPos().x, 25 * MiniGameBase::MousePixelsToStick, 1e-4f) << "the mouse's sum waited";
}

TEST_F(Rules, TheHandlerNamesItsGameAndItsKind) {
    struct Case {
        const char* prefab;
        MiniGameType type;
        const char* templateName;
    };
    for (const Case& c : {Case{"templates/minigames/trick.yaml", MiniGameType::TrickMiniGame, "dexterity"},
                          Case{"templates/minigames/search.yaml", MiniGameType::SearchMiniGame, "search"},
                          Case{"templates/minigames/hide.yaml", MiniGameType::HideMiniGame, "hide"},
                          Case{"templates/minigames/dummy.yaml", MiniGameType::Undefined, "dummy"},
                          Case{"templates/minigames/auto_trick.yaml", MiniGameType::Undefined, "auto"},
                          Case{"", MiniGameType::Undefined, ""}}) {
        auto* handler = f.engine.CreateNode("probe")->AddComponent<MiniGameHandler>();
        handler->Initialize("", c.prefab, 1, 5);
        EXPECT_EQ(handler->GetMiniGameType(), c.type) << c.prefab;
        EXPECT_EQ(handler->MiniGameName(), c.templateName) << "an empty name is the template's";
        EXPECT_TRUE(handler->IsEmpty());
        handler->Initialize("bed", c.prefab, 1, 5);
        EXPECT_EQ(handler->MiniGameName(), "bed");
        EXPECT_EQ(handler->IsEmpty(), std::string(c.prefab).empty());
    }
}

TEST_F(Rules, TheTestGamesFinishTheCombinationByThemselves) {
    for (const char* prefab : {"templates/minigames/dummy.yaml", "templates/minigames/auto_trick.yaml"}) {
        f.sofaGame->Initialize("test", prefab, 1, 5);
        f.sofaBroken->GetNode().SetActive(false);
        f.sofa->GetNode().SetActive(true);
        f.jasko->AddInventory()->Add(f.saw, 1);
        auto combination = f.logic->GetFirstValidCombination(f.saw.get(), f.sofa);
        ASSERT_TRUE(combination);
        f.jaskoBrain->AddJob(Logic::CombineJob::Create(combination, {0, 0, 0}));
        EXPECT_TRUE(f.RunUntil([&] { return f.sofaBroken->GetNode().ActiveSelf(); }, 400)) << prefab;
        EXPECT_FALSE(f.logic->IsMiniGameRunning());
    }
    // Escape fails the dummy: the sofa's "failed" follows.
    f.sofaGame->Initialize("test", "templates/minigames/dummy.yaml", 1, 5);
    f.sofaBroken->GetNode().SetActive(false);
    f.sofa->GetNode().SetActive(true);
    f.jasko->AddInventory()->Add(f.saw, 1);
    f.jaskoBrain->AddJob(
        Logic::CombineJob::Create(f.logic->GetFirstValidCombination(f.saw.get(), f.sofa), {0, 0, 0}));
    ASSERT_TRUE(f.RunUntil([&] { return f.logic->IsMiniGameRunning(); }, 10));
    f.play->KeyTap("Escape");
    f.play->Frames(10);
    EXPECT_TRUE(f.ActionStarted(f.sofa, "failed"));
    EXPECT_FALSE(f.sofaBroken->GetNode().ActiveSelf());
}

// Placed where the view's top corners hold the HUD, the dexterity game moves into the free gap between
// them; placed in the gap, or lower down, it stays where it was put.
TEST_F(Rules, TheDexterityGameKeepsClearOfTheTopHudsCorners) {
    UseMouse();
    TrickMiniGame* game = f.StartTrick();
    ASSERT_TRUE(game);
    auto rectAt = [&](Vec2 viewport) {
        const Vec2 world = f.camera->ViewportToWorld(viewport);
        game->SetPosition({world.x, world.y, 0});
        const Engine::Vec3 at = game->GetNode().Position();
        const Vec2 half = game->HalfExtent();
        const Vec2 a = f.camera->WorldToViewport(Vec2{at.x, at.y} - half),
                   b = f.camera->WorldToViewport(Vec2{at.x, at.y} + half);
        return std::pair{glm::min(a, b), glm::max(a, b)};
    };
    for (Vec2 corner : {Vec2{0.9f, 0.1f}, Vec2{0.05f, 0.05f}}) {
        const auto [low, high] = rectAt(corner);
        SCOPED_TRACE(testing::Message() << "placed at " << corner.x << ", " << corner.y);
        EXPECT_GE(low.y, 0.0f);
        const bool clearOfRight = high.x <= 0.67f + 1e-3f || low.y >= 0.31f - 1e-3f;
        const bool clearOfLeft = low.x >= 0.25f - 1e-3f || low.y >= 0.16f - 1e-3f;
        EXPECT_TRUE(clearOfRight && clearOfLeft)
            << low.x << ", " << low.y << " to " << high.x << ", " << high.y;
    }
    const Vec2 middle = f.camera->ViewportToWorld({0.45f, 0.4f});
    game->SetPosition({middle.x, middle.y, 0});
    EXPECT_NEAR(game->GetNode().Position().x, middle.x, 1e-3f);
    EXPECT_NEAR(game->GetNode().Position().y, middle.y, 1e-3f);
}

// The camera settles on Jasko after the reel game has opened: the game goes with the view, and however
// far the view moves it stays on screen, below the portraits and left of the buttons.
TEST_F(Rules, TheReelGameFollowsTheSettlingCamera) {
    UseMouse();
    SearchMiniGame* game = f.StartSearch();
    ASSERT_TRUE(game);
    Engine::Node& view = f.camera->GetNode();
    const Engine::Vec3 start = view.LocalPosition();
    for (Engine::Vec3 move : {Engine::Vec3{0, 3, 0}, Engine::Vec3{0, -3, 0}, Engine::Vec3{-4, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "the view moved by " << move.x << ", " << move.y);
        view.SetLocalPosition(start + move);
        f.Frame();
        const Engine::Vec3 at = game->GetNode().Position();
        const Vec2 half = game->HalfExtent();
        const Vec2 a = f.camera->WorldToViewport(Vec2{at.x, at.y} - half),
                   b = f.camera->WorldToViewport(Vec2{at.x, at.y} + half);
        const Vec2 low = glm::min(a, b), high = glm::max(a, b);
        EXPECT_GE(low.x, -1e-3f);
        EXPECT_GE(low.y, 0.31f - 1e-3f);
        EXPECT_LE(high.x, 0.91f + 1e-3f);
        EXPECT_LE(high.y, 1.0f);
    }
}

TEST_F(Rules, AClosedDexterityGameStaysClosed) {
    UseMouse();
    TrickMiniGame* game = f.StartTrick();
    ASSERT_TRUE(game);
    Engine::Node* close = game->GetNode().Find("Close");
    ASSERT_TRUE(close);
    f.play->ClickAt(f.ScreenOf(close->Position()));
    f.play->Frames(10);
    EXPECT_TRUE(f.ActionStarted(f.sofa, "close"));
    EXPECT_FALSE(f.ActionStarted(f.sofa, "failed"));

    // A game of its own, closed and ticked on.
    TrickMiniGame* own = static_cast<TrickMiniGame*>(f.sofaGame->CreateInstance(f.engine.CreateNode("own")));
    ASSERT_TRUE(own);
    own->CloseGame();
    own->Tick();
    own->Tick();
    EXPECT_TRUE(own->IsClosed()) << "not turned into a failure by its -1";
}

// The cursor's distance from its start gives the running action's step: the zones nearest the start
// advance it, by more the nearer they are, and every other distance sets it back by 4. A cursor on its
// start point is not pushed away.
TEST_F(Rules, TheDexterityZonesGiveTheActionItsStep) {
    f.UseController();
    struct Case {
        int zones;
        float distance;
        int step;
    };
    for (const Case& c : {Case{3, 0.1f, 2}, Case{3, 0.4f, -4}, Case{3, 0.9f, -4}, Case{4, 0.1f, 3},
                          Case{4, 0.3f, 2}, Case{4, 0.6f, -4}, Case{2, 0.0f, -4}, Case{2, 0.3f, -4}}) {
        SCOPED_TRACE(testing::Message() << c.zones << " zones at " << c.distance);
        auto* game = static_cast<TrickMiniGame*>(f.sofaGame->CreateInstance(f.engine.CreateNode("own")));
        ASSERT_TRUE(game);
        game->SetNumZones(c.zones);
        // Past the warm-up, during which the step stays at its first +1.
        EXPECT_EQ(game->ProgressStep(), 1);
        f.play->Frames(40);
        ASSERT_TRUE(game->Cursor());
        game->Cursor()->SetLocalPosition(game->StartPosition() + Engine::Vec3{c.distance, 0, 0});
        game->Tick();
        EXPECT_EQ(game->ProgressStep(), c.step);
        if (c.distance == 0) {
            EXPECT_EQ(game->CursorPosition(), game->StartPosition());
        }
        f.engine.Destroy(&game->GetNode());
    }
}

TEST_F(Rules, ADragThatEndsBesideTheGameIsNoClick) {
    UseMouse();
    ASSERT_TRUE(f.StartTrick());
    f.play->DragMouse({100, 100}, {300, 120}, 6);
    f.Frame();
    EXPECT_TRUE(f.logic->IsMiniGameRunning());
    // Subscribing again does not double the notification.
    TrickMiniGame* game = f.Current<TrickMiniGame>();
    Widget::DragSystem* system = game->DragSystem();
    ASSERT_TRUE(system);
    int clicks = 0;
    system->ClickHandle.Add(&f, 7, [&](bool, Vec2) { ++clicks; });
    system->Subscribe();
    system->Subscribe();
    f.play->ClickAt({100, 100});
    EXPECT_EQ(clicks, 1);
    f.play->Frames(10);
    EXPECT_TRUE(f.ActionStarted(f.sofa, "close"));
    // A close button without a game above it does nothing.
    auto* loose = f.engine.CreateNode("loose")->AddComponent<Widget::ClickButtonWorldUI>();
    EXPECT_EQ(loose->MasterMiniGame(), nullptr);
    loose->TryCloseMinigame();
}

TEST_F(Rules, ARolledReelFinishesItsRollWhenTheFocusMovesOn) {
    f.UseController();
    SearchMiniGame* game = f.StartSearch();
    ASSERT_TRUE(game);
    f.play->Frames(20);
    SearchMiniGameSlot* first = game->Slots()[0];
    const int before = first->CurrentIndex;
    f.play->StickPush(0, "left", {0, -1});
    f.play->StickPush(0, "left", {0, 0});
    ASSERT_TRUE(first->IsRolling());
    // Half way through the roll the player moves to the next reel.
    f.play->Frames(16);
    f.play->StickPush(0, "left", {1, 0});
    f.play->StickPush(0, "left", {0, 0});
    EXPECT_EQ(game->ActiveSlot(), 1);
    f.play->Frames(30);
    EXPECT_FALSE(first->IsRolling());
    EXPECT_NE(first->CurrentIndex, before);
    Engine::Node* mid = first->GetNode().Find("Mid");
    ASSERT_TRUE(mid);
    EXPECT_NEAR(mid->LocalPosition().y, 0.0f, 1e-4f) << "the middle row is back at rest";
    EXPECT_EQ(mid->GetComponent<Engine::SpriteRenderer>()->GetSprite(),
              game->IconPool()[static_cast<std::size_t>(first->MiddleIcon())]);
}

TEST_F(Rules, TheReelsAreBuiltSolvableAndUnsolved) {
    for (int round = 0; round < 20; ++round) {
        auto* node = f.engine.CreateNode("reels");
        auto* game = static_cast<SearchMiniGame*>(f.drawerGame->CreateInstance(node));
        ASSERT_TRUE(game);
        ASSERT_EQ(game->Slots().size(), 3u);
        EXPECT_FALSE(game->CheckForMatchingRow());
        for (int icon = 0; icon < static_cast<int>(game->IconPool().size()); ++icon)
            EXPECT_EQ(game->ItemIsInEverySlot(icon), icon == game->TargetIndex());
        f.engine.DestroyImmediate(node);
    }
}

// The reel game's hint names the item it is searched for; a game without one keeps the general hint.
TEST_F(Rules, TheReelHintNamesTheSearchedItem) {
    auto* node = f.engine.CreateNode("reels");
    auto* game = static_cast<SearchMiniGame*>(f.drawerGame->CreateInstance(node));
    ASSERT_TRUE(game);
    Engine::Node* hint = game->GetNode().Find("Hint");
    ASSERT_TRUE(hint);
    const std::string named = hint->GetComponent<Engine::TextRenderer>()->Text();
    EXPECT_EQ(named, "Wanted: key. Turn every reel until it sits in the middle row.");
    game->SetTargetName("");
    EXPECT_EQ(hint->GetComponent<Engine::TextRenderer>()->Text(), named);
    auto* plainNode = f.engine.CreateNode("plain");
    Engine::Node* plain = Engine::InstantiateTemplate(f.engine, "templates/minigames/search.yaml", plainNode);
    ASSERT_TRUE(plain && plain->Find("Hint"));
    EXPECT_EQ(plain->Find("Hint")->GetComponent<Engine::TextRenderer>()->Text(),
              "Turn every reel until the item you want sits in the middle row.");
}

TEST_F(Rules, ReelsThatCannotBePlayedCloseTheGame) {
    auto* sprites = f.engine.GetService<Engine::SpriteLibrary>();
    // Too few reels or icons a reel, from the drawer's handler: the take job takes nothing.
    for (auto [slots, items] : {std::pair{1, 5}, std::pair{3, 1}}) {
        f.errors.clear();
        f.drawerGame->SetSearchCounts(false, slots, items);
        f.jaskoBrain->AddJob(Logic::TakeJob::Create(f.drawer, f.key.get(), 1, false));
        f.play->Frames(20);
        EXPECT_FALSE(f.logic->IsMiniGameRunning());
        EXPECT_FALSE(f.jasko->Inventory() && f.jasko->Inventory()->GetCount(f.key.get()) > 0);
        EXPECT_FALSE(f.errors.empty()) << slots << " reels of " << items;
    }
    // A pool of the target and one other icon, and no target at all.
    auto* game = f.engine.CreateNode("reels")->AddComponent<SearchMiniGame>();
    game->SetIconPool({sprites->Get("ui/minigames/icons.svg#sock")});
    game->SetTargetSprite(sprites->Get("ui/minigames/icons.svg#key"));
    EXPECT_TRUE(game->IsClosed());
    auto* blind = f.engine.CreateNode("reels")->AddComponent<SearchMiniGame>();
    blind->SetTargetSprite(nullptr);
    EXPECT_TRUE(blind->IsClosed());
}

TEST_F(Rules, AFingerTiltsThePlank) {
    f.play->FingerTap({20, 1060});
    HideMiniGame* game = f.StartHide();
    ASSERT_TRUE(game);
    f.play->FingerDown(0, {900, 800});
    f.Frame();
    float strongest = 0;
    Vec2 at{900, 800};
    for (int i = 0; i < 8; ++i) {
        at += Vec2{15, 0};
        f.play->FingerMove(0, at);
        f.Frame();
        strongest = std::max(strongest, game->StickPos().x);
    }
    f.play->FingerUp(0);
    f.Frame();
    EXPECT_GT(strongest, 0.2f) << "a drag to the right tilts the plank as the mouse does";
    EXPECT_TRUE(f.logic->IsMiniGameRunning()) << "a drag is no click beside the game";
}

}  // namespace

namespace {

TEST_F(Rules, ABallOverTheCentreTipsThePlankALittleAndOneBeyondItsEndLetsItSettle) {
    UseMouse();
    HideMiniGame* game = f.StartHide();
    ASSERT_TRUE(game);
    game->Ball()->SetLocalPosition({game->Board()->LocalPosition().x, 0.32f, 0});
    f.Frame();
    EXPECT_FLOAT_EQ(game->BoardHeight(), -0.15f);
    EXPECT_FLOAT_EQ(game->CommandedAngle(), -3.0f);
    // Beyond the end the tipping value goes back by 0.1 a physics step.
    game->Ball()->SetLocalPosition({game->Board()->LocalPosition().x - 1.5f, 0.32f, 0});
    f.Frame();
    const float tipped = game->BoardHeight();
    EXPECT_NEAR(tipped, 1.5f, 1e-4f) << "the square of the distance over the half width";
    game->Ball()->SetLocalPosition({game->Board()->LocalPosition().x - 3.0f, 0.32f, 0});
    f.Frame();
    EXPECT_NEAR(game->BoardHeight(), tipped - 0.1f, 1e-4f);
}

}  // namespace
