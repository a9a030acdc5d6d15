// The in-level HUD over the logic's small test level: it follows the level's inventory and score (an item
// taken shows in the bar, a trick adds a coin, rage fills the meter, a life lost changes Jasko's head),
// the status line's timing and lock, the inventory bar's scrolling in both modes, the pause rule of the
// level screens, and pictures of the whole HUD over the living room at four screen shapes.

#include "HudRig.h"

#include "ui/framework/ScreenHandler.h"
#include "ui/hud/Bubbles.h"
#include "ui/hud/HeadPanels.h"
#include "ui/hud/PointerControls.h"
#include "ui/screens/LevelEndScreen.h"
#include "ui/screens/LevelLoadingScreen.h"
#include "ui/screens/LevelScreenHost.h"
#include "ui/screens/TutorialScreen.h"
#include "ui/screens/VideoScreen.h"

#include "logic/controller/PlayerInput.h"
#include "logic/controlstates/ControlState.h"
#include "logic/score/GameScore.h"

#include "world/descriptions/DescriptionRecord.h"
#include "world/regions/RegionHandler.h"

#include "localization/LanguageManager.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <vector>

#include <fmt/format.h>

using namespace Brakk;
using namespace Brakk::Game;
using namespace Brakk::Game::UI;
using namespace Brakk::Game::UI::Testing;

TEST(Hud, FollowsTheLevelsInventoryAndScore) {
    HudRig rig(InputDevice::MouseKeyboard);
    ASSERT_TRUE(rig.hud);
    rig.level.levelData->SetAchievableCoins(4);
    rig.level.Start();
    rig.Frames(3);
    GameUI& hud = *rig.hud;
    InventoryHUDPanel* bar = hud.InventoryPanel();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->SourceInventory(), rig.level.jasko->Inventory());
    ASSERT_TRUE(hud.GetCoinPanel());
    // The level's coins first, then the score's maximum, which the level logic set from them.
    EXPECT_EQ(hud.GetCoinPanel()->SlotCount(), rig.level.logic->TheGameScore().MaxCoins());
    EXPECT_EQ(hud.GetCoinPanel()->CoinCount(), 0);

    // An item taken shows in the bar.
    rig.GiveJaskoItems(0);
    rig.Frames(2);
    ASSERT_EQ(bar->Slots().size(), 1u);
    EXPECT_EQ(bar->ItemAt(0), rig.level.saw.get());
    ASSERT_TRUE(bar->SlotAt(0)->ItemImage());
    EXPECT_TRUE(bar->SlotAt(0)->ItemImage()->GetSprite());
    // Chosen, it is the selected item, its slot is on and the head's combine bubble shows it.
    hud.SetSelectedInventoryItem(rig.level.saw.get());
    EXPECT_TRUE(bar->SlotAt(0)->IsHighlighted());
    EXPECT_EQ(hud.GetSelectedInventoryItem(), rig.level.saw.get());
    EXPECT_EQ(hud.GetPlayerHeadPanel()->CombineBubble()->ContentSprite(), rig.level.saw->NormalSprite());

    // A trick adds a coin and some rage.
    GameScore& score = rig.level.logic->TheGameScore();
    rig.level.logic->CountTrick(*rig.level.sofaTrick);
    rig.Frames(2);
    EXPECT_EQ(hud.GetCoinPanel()->CoinCount(), score.CoinCount());
    EXPECT_EQ(score.CoinCount(), 1);
    auto on = hud.GetCoinPanel()->GetSlots();
    ASSERT_EQ(static_cast<int>(on.size()), score.MaxCoins());
    for (std::size_t i = 0; i < on.size(); ++i)
        EXPECT_EQ(on[i]->IsOn(), static_cast<int>(i) < score.CoinCount()) << i;
    // The row follows the score's maximum.
    score.SetMaxCoins(6);
    rig.Frames(2);
    EXPECT_EQ(hud.GetCoinPanel()->SlotCount(), 6);
    EXPECT_EQ(hud.GetCoinPanel()->CoinCount(), 1);

    // Rage fills the meter; the valve coughs once it runs high.
    score.SetRageLevel(80000);
    rig.Frames(2);
    ProgressBarHandler* meter = hud.GetEnemyHeadsPanel()->RageMeter();
    ASSERT_TRUE(meter);
    EXPECT_NEAR(meter->GetProgress(), 0.8f, 0.01f) << "less the rage that has cooled since";
    ASSERT_TRUE(hud.GetEnemyHeadsPanel()->NeighborRageValve());
    EXPECT_EQ(hud.GetEnemyHeadsPanel()->NeighborRageValve()->CurrentMode(), ValveMode::Cough);

    // A life lost: Jasko's head shows the lives left.
    int lives = score.LivesCount();
    ASSERT_GE(lives, 2);
    score.SetLivesCount(lives - 1);
    rig.Frames(1);
    const auto& names = hud.GetPlayerHeadPanel()->LiveAnimNames();
    EXPECT_EQ(hud.GetPlayerHeadPanel()->CurrentHeadAnimName(),
              names[static_cast<std::size_t>(std::min<int>(lives - 1, static_cast<int>(names.size()) - 1))]);

    // The level logic reaches the same HUD through its interface.
    EXPECT_EQ(Logic::LogicServices::Of(rig.level.engine).Hud(), static_cast<Logic::ILevelHud*>(&hud));
    // Unloaded, the bar lets go of the inventory.
    hud.HandleLevelWasUnloaded(rig.level.level);
    EXPECT_EQ(bar->SourceInventory(), nullptr);
    EXPECT_TRUE(bar->Slots().empty());
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}

// A head asked for the clip it already shows keeps it as it is, end action included; a clip that has run
// to its end plays again.
TEST(Hud, AHeadKeepsTheClipItAlreadyShows) {
    HudRig rig(InputDevice::MouseKeyboard);
    ASSERT_TRUE(rig.hud);
    rig.level.Start();
    rig.Frames(2);
    PlayerHeadPanel& head = *rig.hud->GetPlayerHeadPanel();
    auto* player = head.HeadImage()->GetNode().GetComponent<Engine::ClipPlayer>();
    ASSERT_TRUE(player);

    // A one-off single-frame look is held on its frame with the way back as its end action.
    head.PlayHeadAnimByName("lives2", false);
    ASSERT_EQ(head.CurrentHeadAnimName(), "lives2");
    ASSERT_FALSE(player->Current()->Playing());
    EXPECT_TRUE(player->Current()->HasEndCallback());
    head.PlayHeadAnimByName("lives2", true);
    EXPECT_TRUE(player->Current()->HasEndCallback()) << "held on its frame counts as playing";

    // The smile runs to its end and stops there; asked again, it starts over.
    EntityAnimation* smile = head.HeadAnimSet()->GetAnimByName("smile");
    ASSERT_TRUE(smile);
    head.PlayHeadAnim(smile->AnimClip());
    rig.Frames(120);
    ASSERT_EQ(head.CurrentHeadAnimName(), "smile");
    ASSERT_FALSE(player->Current()->Playing());
    head.PlayHeadAnimByName("smile", false);
    EXPECT_TRUE(player->Current()->Playing());
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}

TEST(Hud, StatusLineKeepsItsTextForItsTimeAndWhileLocked) {
    HudRig rig(InputDevice::MouseKeyboard);
    ASSERT_TRUE(rig.hud);
    rig.level.Start();
    rig.Frames(2);
    GameUI& hud = *rig.hud;
    InventoryHUDPanel& bar = *hud.InventoryPanel();
    // One second or less stays until replaced.
    hud.SetStatusText("Look at sofa", 1.0f);
    rig.Frames(100);
    EXPECT_EQ(bar.StatusText(), "Look at sofa");
    // Longer ones clear after their time, unless another text came first.
    hud.SetStatusText("Use saw with ...", 1.5f);
    rig.Frames(60);
    hud.SetStatusText("Open box", 1.5f);
    rig.Frames(40);
    EXPECT_EQ(bar.StatusText(), "Open box") << "the new text cancelled the first one's clear";
    rig.Frames(40);
    EXPECT_EQ(bar.StatusText(), "");
    // Locked, it changes for nobody; the intro's end unlocks it.
    hud.SetStatusText("Walk", 0);
    hud.SetStatusTextLock(true);
    hud.SetStatusText("Run", 0);
    hud.ClearStatusText();
    EXPECT_EQ(bar.StatusText(), "Walk");
    hud.HideLevelIntroScreen();
    EXPECT_FALSE(hud.GetStatusTextLock());
    // The intro card empties and locks the line under the mouse; its caption is the level's name.
    LevelIntroScreen* intro = hud.ShowLevelIntroScreen("Sunday Roast", nullptr);
    ASSERT_TRUE(intro);
    ASSERT_TRUE(intro->Caption());
    EXPECT_EQ(intro->Caption()->GetText(), "Sunday Roast");
    EXPECT_EQ(bar.StatusText(), "");
    EXPECT_TRUE(hud.GetStatusTextLock());
    hud.HideLevelIntroScreen();
    EXPECT_FALSE(hud.GetStatusTextLock());
}

// The hover line belongs to the level: a screen or a box over the level hides it, from the frame it
// starts fading in, and it comes back with its text when they are gone.
TEST(Hud, TheStatusLineHidesUnderScreensAndBoxes) {
    HudRig rig(InputDevice::MouseKeyboard);
    ASSERT_TRUE(rig.hud);
    rig.level.Start();
    rig.Frames(2);
    GameUI& hud = *rig.hud;
    Engine::UI::Text* line = hud.InventoryPanel()->StatusLabel();
    ASSERT_TRUE(line);
    hud.SetStatusText("Look at Hall floor", 0);
    rig.Frames(1);
    ASSERT_TRUE(line->IsActiveAndEnabled());

    GameScore score;
    const std::vector<std::pair<const char*, std::function<void()>>> covers = {
        {"level end", [&] { hud.ShowLevelEndScreen(score, true); }},
        {"pause", [&] { hud.ShowLevelPauseScreen(); }},
        {"pause tutorials", [&] { hud.ShowLevelPauseTutorialsScreen(); }},
        {"message box", [&] { hud.ShowMessageBox("Title", "Body", "Ok", "", MessageType::Info, nullptr); }},
    };
    for (const auto& [name, show] : covers) {
        show();
        rig.Frames(1);
        EXPECT_FALSE(line->IsActiveAndEnabled()) << name;
        hud.CloseMessageBox();
        hud.HideAllScreens();
        hud.HideLevelPauseTutorialsScreen();
        rig.Frames(30);
        EXPECT_TRUE(line->IsActiveAndEnabled()) << name;
        EXPECT_EQ(hud.InventoryPanel()->StatusText(), "Look at Hall floor") << name;
    }
}

// The pause screen's tutorials show the first tutorial's title and text as they open, every time, with no
// complaint about a key; a tutorial whose texts the language lacks is still reported, once a text.
TEST(Hud, ThePauseTutorialsOpenOnTheirTextsAndOnlyAMissingOneWarns) {
    std::vector<std::string> warnings;  // outlives the rig, whose log writes to it
    HudRig rig(InputDevice::MouseKeyboard);
    ASSERT_TRUE(rig.hud);
    rig.level.engine.GetLog().AddSink([&](const Engine::LogRecord& r) {
        if (r.level == Engine::LogLevel::Warning && r.text.find("localizedKey") != std::string::npos)
            warnings.push_back(r.text);
    });
    rig.level.Start();
    rig.Frames(2);
    GameUI& hud = *rig.hud;
    auto lookup = [](std::string_view key) {
        return Localization::LanguageManager::Instance()->GetTextValue(key).value_or("<missing>");
    };
    for (int open = 0; open < 2; ++open) {
        ScreenHandler* screen = hud.ShowLevelPauseTutorialsScreen();
        ASSERT_TRUE(screen);
        rig.Frames(10);
        Engine::Node* browser = screen->GetNode().Find("Browser");
        ASSERT_TRUE(browser);
        EXPECT_EQ(browser->Find("Heading")->GetComponent<Engine::UI::Text>()->GetText(),
                  lookup("TUTORIAL|Explore|Title"));
        EXPECT_EQ(browser->Find("Content")->GetComponent<Engine::UI::Text>()->GetText(),
                  lookup("TUTORIAL|Explore|Descr"));
        hud.HideLevelPauseTutorialsScreen();
        rig.Frames(30);
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();

    // A tutorial without texts (nor a picture, which is logged as an error).
    ScreenHandler* screen = hud.ShowLevelPauseTutorialsScreen();
    rig.Frames(5);
    auto* steps = screen->GetNode().Find("Browser/Steps")->GetComponent<TutorialButtonHandler>();
    ASSERT_TRUE(steps);
    steps->Tutorials().insert(steps->Tutorials().begin() + steps->Counter() + 1, "Juggle");
    steps->ActivateNextTutorial(false);
    steps->ActivateNextTutorial(false);
    steps->ActivatePrevTutorial(false);
    rig.Frames(2);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "WARNING: localizedKey 'TUTORIAL|Juggle|Descr' not found on [Content]",
                            "WARNING: localizedKey 'TUTORIAL|Juggle|Title' not found on [Heading]"}));
}

// Under a controller, the hint for the items shows as soon as Jasko has one and goes with the last,
// wherever he stands: taking or using up an item changes no control state.
TEST(Hud, TheItemsHintFollowsWhatJaskoCarries) {
    Logic::Testing::FakeInput pad;  // outlives the rig, whose logic asks it
    pad.device = InputDevice::GamePad;
    HudRig rig(InputDevice::GamePad);
    ASSERT_TRUE(rig.hud);
    Logic::LogicServices::Of(rig.level.engine).SetInput(&pad);
    auto start = Logic::ControlState::Create(std::string(Logic::ControlState::StartStateName), nullptr);
    start->AddIcon(Logic::HintIconSlot::Button1, Logic::StateCondition::True, "use", "");
    start->AddIcon(Logic::HintIconSlot::Button3, Logic::StateCondition::InventoryNotEmpty, "inventory", "");
    auto set = std::make_shared<Logic::ControlStateSet>();
    set->AddState(start);
    rig.level.logic->SetControlStateSet(set);
    rig.level.Start();
    rig.level.logic->TriggerControlStateEvent(Logic::StateEventType::Start, 0);
    rig.Frames(2);
    auto shown = [&](Logic::HintIconSlot slot) {
        HintIconSlotHandler* handler = rig.hud->HintIcons().Slot(slot);
        return handler && handler->GetNode().ActiveSelf();
    };
    ASSERT_TRUE(shown(Logic::HintIconSlot::Button1));
    EXPECT_FALSE(shown(Logic::HintIconSlot::Button3));
    rig.GiveJaskoItems(0);
    rig.Frames(1);
    EXPECT_TRUE(shown(Logic::HintIconSlot::Button3));
    rig.level.jasko->Inventory()->Remove(rig.level.saw.get());
    rig.Frames(1);
    EXPECT_FALSE(shown(Logic::HintIconSlot::Button3));
    EXPECT_TRUE(shown(Logic::HintIconSlot::Button1));
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
    Logic::LogicServices::Of(rig.level.engine).SetInput(nullptr);
}

TEST(Hud, InventoryBarScrollsAsEachModeWants) {
    struct Case {
        InputDevice device;
        int extra;  // items beside the saw
        int focus;
        int front;
        int tail;  // -1: not looked at
        bool left;
        bool right;
    };
    const Case cases[] = {
        // Under a controller the focused slot sits in the middle of a row of 2c + 9 pitches.
        {InputDevice::GamePad, 5, 2, 8, 7, false, false},
        {InputDevice::GamePad, 2, 0, 7, 5, false, false},
        // Under the mouse the row starts at the left; the last five slots end with the focus.
        {InputDevice::MouseKeyboard, 6, 4, 0, -1, false, true},
        {InputDevice::MouseKeyboard, 6, 6, -2, -1, true, false},
    };
    for (const Case& c : cases) {
        HudRig rig(c.device);
        ASSERT_TRUE(rig.hud);
        rig.level.Start();
        rig.GiveJaskoItems(c.extra);
        rig.Frames(2);
        InventoryHUDPanel& bar = *rig.hud->InventoryPanel();
        ASSERT_EQ(static_cast<int>(bar.Slots().size()), c.extra + 1);
        bar.SetFocusedSlotIndex(c.focus, true);
        SCOPED_TRACE(fmt::format("device {0}, {1} slots, focus {2}", static_cast<int>(c.device), c.extra + 1,
                                 c.focus));
        EXPECT_EQ(bar.FrontSpacer()->SlotCount(), c.front);
        if (c.tail >= 0) {
            EXPECT_EQ(bar.TailSpacer()->SlotCount(), c.tail);
        }
        if (c.device == InputDevice::MouseKeyboard) {
            EXPECT_EQ(bar.LeftButton()->Interactable(), c.left);
            EXPECT_EQ(bar.RightButton()->Interactable(), c.right);
        }
    }
    // Under a controller the focus wraps both ways and each step names the new item once.
    HudRig rig(InputDevice::GamePad);
    rig.level.Start();
    rig.GiveJaskoItems(2);
    rig.Frames(2);
    InventoryHUDPanel& bar = *rig.hud->InventoryPanel();
    std::vector<InventoryItem*> raised;
    bar.OnSelectedItemChanged.Add(&raised, 1, [&raised](InventoryItem* item) { raised.push_back(item); });
    bar.SetFocusedSlotIndex(2, true);
    rig.hud->ScrollInventoryRight();
    EXPECT_EQ(bar.FocusedSlotIndex(), 0);
    rig.hud->ScrollInventoryLeft();
    EXPECT_EQ(bar.FocusedSlotIndex(), 2);
    EXPECT_EQ(raised, (std::vector<InventoryItem*>{bar.ItemAt(0), bar.ItemAt(2)}));
    EXPECT_EQ(rig.hud->GetSelectedInventoryItem(), bar.ItemAt(2));
    EXPECT_EQ(bar.Caption()->GetText(), bar.ItemAt(2)->PrettyName());
}

TEST(Hud, PointerButtonsLeaveActionsOnlyWhilePlaying) {
    HudRig rig(InputDevice::MouseKeyboard);
    ASSERT_TRUE(rig.hud);
    rig.level.Start();
    rig.Frames(2);
    MouseControlPanel* panel = rig.hud->GetMouseControlPanel();
    ASSERT_TRUE(panel) << "made from its template under mouse play";
    EXPECT_EQ(rig.hud->HintIconsPanel(), nullptr) << "the controller hints are gone";
    panel->TrickCamButton()->Press();
    panel->PauseButton()->Press();
    EXPECT_EQ(rig.pointer.pending, (std::vector<Logic::InputAction>{Logic::InputAction::ToggleTrickCam,
                                                                    Logic::InputAction::OpenMenu}));
    // The zoom switch is locked until play begins, then acts; set from code it stays quiet.
    ZoomCamToggle* zoom = panel->ZoomToggle();
    EXPECT_TRUE(zoom->IsLocked());
    rig.pointer.SetGameState(true);
    EXPECT_FALSE(zoom->IsLocked());
    zoom->InternalToggle();
    EXPECT_TRUE(zoom->IsOn());
    EXPECT_EQ(rig.pointer.pending.back(), Logic::InputAction::ToggleZoomCam);
    rig.hud->SetZoomCamToggleOn(false);
    EXPECT_FALSE(zoom->IsOn());
    EXPECT_EQ(rig.pointer.pending.size(), 3u);
    // Out of play nothing is left for the logic.
    rig.pointer.SetGameState(false);
    panel->PauseButton()->Press();
    EXPECT_EQ(rig.pointer.pending.size(), 3u);
    // The sneak switch is one of the pointer controls: there, and off until pressed.
    ASSERT_TRUE(rig.hud->SneakButtonState().has_value());
    EXPECT_FALSE(*rig.hud->SneakButtonState());
    // Gone, the panel no longer listens to the game state.
    EXPECT_EQ(rig.pointer.OnGameStateActive.Count(), 1u);
    rig.level.engine.Destroy(&panel->GetNode());
    rig.Frames(1);
    EXPECT_EQ(rig.pointer.OnGameStateActive.Count(), 0u);
    rig.pointer.SetGameState(true);
}

// Held, the information button shows every usable object's hint icon, with its verb's picture, over
// its click region; let go, moved off or gone with the panel, it hides them again. The open exit's icon
// stays.
TEST(Hud, HoldingTheInfoButtonShowsTheHintIconsOfTheLevel) {
    HudRig rig(InputDevice::MouseKeyboard);
    ASSERT_TRUE(rig.hud);
    Logic::Testing::LogicFixture& f = rig.level;
    std::vector<Engine::Node*> clicks;
    for (GameEntity* entity :
         std::initializer_list<GameEntity*>{f.box, f.wardrobe, f.hallDoor, f.jasko, f.exit}) {
        clicks.push_back(entity->GetNode().CreateChild("click"));
        clicks.back()->AddComponent<Engine::BoxCollider2D>()->SetSize({1, 1});
        clicks.back()->AddComponent<ClickRegion>();
    }
    rig.level.Start();
    rig.Frames(2);
    // The small level is played by controller: its click regions are switched on as pointer play has them.
    for (Engine::Node* click : clicks) click->SetActive(true);
    MouseControlPanel* panel = rig.hud->GetMouseControlPanel();
    ASSERT_TRUE(panel);
    auto* hold = panel->InfoButton()->GetNode().GetComponent<InfoHoldButton>();
    ASSERT_TRUE(hold) << "the information button is bound from its template";
    auto clipOf = [](GameEntity* entity) -> std::string {
        Engine::Node* icon = entity->InfoIcon();
        if (!icon || !icon->ActiveInHierarchy()) return "";
        auto* player = icon->GetComponentInChildren<Engine::ClipPlayer>(true);
        return player && player->Current() ? player->Current()->GetClip().Name() : "?";
    };
    f.exit->SetIsLocked(true);
    f.exit->Unlock(true);
    EXPECT_EQ(clipOf(f.exit), "endgame") << "the open exit shows its icon by itself";
    Engine::PointerEvent left;
    Engine::PointerEvent right;
    right.button = Engine::MouseButton::Right;
    hold->OnPointerDown(right);
    EXPECT_EQ(clipOf(f.box), "") << "only the left button or a touch";
    hold->OnPointerDown(left);
    EXPECT_EQ(clipOf(f.box), "use");
    EXPECT_EQ(clipOf(f.wardrobe), "hide");
    EXPECT_EQ(clipOf(f.hallDoor), f.hallDoor->GetActionName(false));
    EXPECT_EQ(clipOf(f.jasko), "") << "a character offers no verb";
    Engine::Node* icon = f.box->InfoIcon();
    EXPECT_EQ(icon->Parent(), &f.box->GetNode());
    rig.Frames(2);
    auto* picture = icon->GetComponent<Engine::SpriteRenderer>();
    ASSERT_TRUE(picture && picture->GetSprite());
    EXPECT_EQ(picture->GetSprite()->Name().substr(0, picture->GetSprite()->Name().find('#')),
              "ui/hud/info_icons.svg");
    hold->OnPointerUp(left);
    for (GameEntity* entity : std::initializer_list<GameEntity*>{f.box, f.wardrobe, f.hallDoor})
        EXPECT_EQ(clipOf(entity), "") << entity->WorldObjectName();
    EXPECT_EQ(clipOf(f.exit), "endgame");
    // Leaving the button, or the button going away, ends the hold too.
    hold->OnPointerDown(left);
    hold->OnPointerExit(left);
    EXPECT_EQ(clipOf(f.box), "");
    hold->OnPointerDown(left);
    hold->SetEnabled(false);
    EXPECT_EQ(clipOf(f.box), "");
}

namespace {

struct Shot {
    glm::ivec2 size;
    InputDevice device;
    const char* language = "en";
};

class HudShot : public ::testing::TestWithParam<Shot> {};

}  // namespace

// The HUD during a trick, with a full inventory, over the living room.
TEST_P(HudShot, OverTheLivingRoom) {
    Shot shot = GetParam();
    HudRig rig(shot.device, shot.size, true);
    ASSERT_TRUE(rig.hud);
    rig.level.levelData->SetAchievableCoins(9);
    rig.level.Start();
    rig.StageLivingRoom();
    rig.GiveJaskoItems(6);
    GameScore& score = rig.level.logic->TheGameScore();
    score.SetMinCoins(5);
    score.SetMaxCoins(9);
    score.SetCoinCount(3);
    score.SetRageLevel(62000);
    score.SetLivesCount(2);
    rig.Frames(3);
    GameUI& hud = *rig.hud;
    auto* sprites = rig.level.engine.GetService<Engine::SpriteLibrary>();
    hud.SetJaskoBubble(sprites->Get("props/toolbox.svg#toolbox"), true);
    // The small level's Jasko has no bubble anchor: the bubble stands over his head.
    Engine::Vec3 jasko = rig.level.jasko->GetNode().Position();
    hud.GetPlayerHeadPanel()->MainBubble()->PinToWorldSpace(static_cast<Engine::Node*>(nullptr),
                                                            {jasko.x + 0.3f, jasko.y + 2.6f, 0});
    hud.SetNeighborBubble(sprites->Get("props/sofa.svg#sofa"));
    hud.SetSelectedInventoryItem("saw");
    Localization::LanguageManager::Instance()->ChangeLanguage(shot.language);
    hud.ChangeTheStatusText(rig.level.saw.get(), false);
    hud.SetHeadAnim(Logic::HeadOwner::Neighbor, "angry3", true);
    score.IncreaseBonusCount();
    rig.Frames(10);
    // The control state shows what Jasko holds beside his bubble; the trick camera runs.
    hud.SetCombineBubbleVisible(true);
    hud.ShowTrickCamHintPanel();
    // Under a controller the active control state names its buttons.
    hud.ShowHintIconSlot(Logic::HintIconSlot::Button1, "combine");
    hud.ShowHintIconSlot(Logic::HintIconSlot::Button2, "look");
    hud.ShowHintIconSlot(Logic::HintIconSlot::TrickCamReady, "trickcam");
    rig.Frames(20);
    EXPECT_TRUE(hud.IsTrickCamHintPanelVisible());
    EXPECT_EQ(hud.SneakButtonState().has_value(), shot.device != InputDevice::GamePad)
        << "the sneak switch is for pointer play";
    if (shot.device == InputDevice::GamePad) {
        HintIconSlotHandler* slot = hud.HintIcons().Slot(Logic::HintIconSlot::Button1);
        ASSERT_TRUE(slot);
        EXPECT_TRUE(slot->GetNode().ActiveSelf());
        EXPECT_TRUE(slot->IconImage()->GetSprite());
        EXPECT_FALSE(slot->Label()->GetText().empty());
    }
    std::string name = fmt::format("ui-hud-{0}x{1}{2}-{3}.png", shot.size.x, shot.size.y,
                                   shot.device == InputDevice::GamePad ? "-pad" : "", shot.language);
    EXPECT_TRUE(rig.renderer->SaveScreenshot(std::filesystem::path(BRAKK_BINARY_DIR) / name));
    // Everything the HUD shows lies inside the window.
    for (PanelHandlerBase* panel : std::initializer_list<PanelHandlerBase*>{
             hud.InventoryPanel(), hud.GetPlayerHeadPanel(), hud.GetEnemyHeadsPanel(), hud.GetCoinPanel()}) {
        Engine::Rect bounds = panel->GetNode().GetComponent<Engine::UI::UIRect>()->ScreenBounds();
        EXPECT_GE(bounds.x, 0) << panel->GetNode().Name();
        EXPECT_GE(bounds.y, 0) << panel->GetNode().Name();
        EXPECT_LE(bounds.XMax(), static_cast<float>(shot.size.x)) << panel->GetNode().Name();
        EXPECT_LE(bounds.YMax(), static_cast<float>(shot.size.y)) << panel->GetNode().Name();
    }
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Screens, HudShot,
                         ::testing::Values(Shot{{1920, 1080}, InputDevice::MouseKeyboard},
                                           Shot{{1280, 720}, InputDevice::Touch, "ar"},
                                           Shot{{1024, 768}, InputDevice::MouseKeyboard, "de"},
                                           Shot{{2560, 1080}, InputDevice::GamePad}));

// What Jasko says about a thing he looks at stands over him, the first time as every time.
TEST(Hud, JaskosWordsStandOverHim) {
    const glm::ivec2 window{1280, 720};
    HudRig rig(InputDevice::MouseKeyboard, window);
    ASSERT_TRUE(rig.hud);
    rig.level.Start();
    rig.StageLivingRoom();
    rig.Frames(3);
    for (float step : {0.0f, 1.5f}) {
        SCOPED_TRACE(step);
        Engine::Vec3 at = rig.level.jasko->GetNode().Position() + Engine::Vec3{step, 0, 0};
        rig.level.jasko->GetNode().SetPosition(at);
        rig.hud->ShowEntityText(*rig.level.jasko, nullptr, "He shuffles across it in his slippers.");
        rig.Frames(3);
        auto* bubble = dynamic_cast<TextBubble*>(rig.level.jasko->TextBubble());
        ASSERT_TRUE(bubble);
        Engine::Rect bounds = bubble->GetNode().GetComponent<Engine::UI::UIRect>()->ScreenBounds();
        Engine::Camera* camera = Engine::Camera::Main(rig.level.engine);
        ASSERT_TRUE(camera);
        const float x = camera->WorldToViewport({at.x, at.y}).x * static_cast<float>(window.x);
        EXPECT_LE(bounds.x, x);
        EXPECT_GE(bounds.XMax(), x);
        EXPECT_GE(bounds.x, 0);
        EXPECT_LE(bounds.XMax(), static_cast<float>(window.x));
        rig.hud->HideEntityText(*rig.level.jasko);
    }
}

// The level's rule for screens: a blocking screen opened while the level runs pauses it (the sound goes
// on under a tutorial); only a tutorial or the pause screen resumes it when it closes.
TEST(Hud, BlockingScreensPauseTheRunningLevel) {
    HudRig rig(InputDevice::MouseKeyboard);
    ASSERT_TRUE(rig.hud);
    rig.level.Start();
    rig.Frames(2);
    Logic::LogicController& logic = *rig.level.logic;
    Engine::Node* node = rig.hud->GetNode().CreateChild("Box");
    auto* screen = node->AddComponent<ScreenHandler>();
    rig.hud->OnScreenOpened.Raise(screen);
    EXPECT_TRUE(logic.IsPaused());
    rig.hud->OnScreenClosed.Raise(screen);
    EXPECT_TRUE(logic.IsPaused()) << "an ordinary screen leaves the resuming to whoever closed it";
    logic.UnPauseGame();
    screen->SetIsBlocking(false);
    rig.hud->OnScreenOpened.Raise(screen);
    EXPECT_FALSE(logic.IsPaused()) << "a screen that does not block";
}

// The pause screen's own screens take its place without a moment of play between them, and the level
// goes on only when the player leaves the pause screen itself; a tutorial resumes it on closing.
TEST(Hud, ThePauseScreensSubScreensKeepTheLevelPaused) {
    HudRig rig(InputDevice::MouseKeyboard);
    ASSERT_TRUE(rig.hud);
    rig.level.Start();
    rig.Frames(2);
    Logic::LogicController& logic = *rig.level.logic;
    ILevelScreenHost* host = LevelScreenHosts::Of(rig.level.engine).Host();
    ASSERT_EQ(host, &rig.hud->Screens());
    ASSERT_EQ(Logic::LogicServices::Of(rig.level.engine).Screens(), &rig.hud->Screens());

    ASSERT_TRUE(host->ShowPauseScreen());
    EXPECT_TRUE(logic.IsPaused());
    for (int route = 0; route < 2; ++route) {
        const bool options = route == 0;
        ASSERT_TRUE(options ? host->ShowOptionsScreen() : host->ShowPauseTutorialsScreen());
        host->HidePauseScreen();
        rig.Frames(20);
        EXPECT_TRUE(logic.IsPaused()) << (options ? "options" : "tutorials");
        EXPECT_FALSE(rig.hud->Screens().MayTogglePause()) << "the pause key does not skip the sub-screen";
        if (options) {
            rig.hud->ReturnFromOptionsToPause();
        } else {
            host->ShowPauseScreen();
            host->HidePauseTutorialsScreen();
        }
        rig.Frames(20);
        EXPECT_TRUE(logic.IsPaused());
        EXPECT_TRUE(rig.hud->IsLevelPauseScreenVisible());
    }
    host->HidePauseScreen();
    rig.Frames(20);
    EXPECT_FALSE(logic.IsPaused());

    Logic::LogicServices::Of(rig.level.engine).Screens()->ShowTutorial(TutorialID::Alert);
    EXPECT_TRUE(logic.IsPaused());
    rig.hud->HideTutorialScreen();
    EXPECT_FALSE(logic.IsPaused());
}

// Finishing a level with the coins it needs ends it as won, and its question says so in every language;
// leaving and restarting ask whether the round may count as lost.
TEST(Hud, ThePauseScreensFinishAsksToEndTheRoundAsWon) {
    HudRig rig(InputDevice::MouseKeyboard);
    ASSERT_TRUE(rig.hud);
    ASSERT_TRUE(Localization::LanguageManager::HasInstance());
    auto* languages = Localization::LanguageManager::Instance();
    rig.level.Start();
    rig.Frames(2);
    Logic::LogicController& logic = *rig.level.logic;
    logic.TheGameScore().SetMinCoins(1);
    logic.TheGameScore().SetCoinCount(1);
    for (const char* language : {"en", "de", "ar"}) {
        SCOPED_TRACE(language);
        languages->ChangeLanguage(language);
        auto* pause = dynamic_cast<LevelPauseScreen*>(rig.hud->ShowLevelPauseScreen());
        ASSERT_TRUE(pause);
        rig.Frames(20);
        auto question = [&](const char* button) -> std::pair<std::string, std::string> {
            Engine::Node* node = pause->GetNode().Find(std::string("Box/Buttons/") + button);
            auto* b = node ? node->GetComponent<Engine::UI::Button>() : nullptr;
            if (!b) return {};
            pause->HandleButtonClicked(*b);
            MessageBox* box = pause->CurrentMessageBox();
            if (!box || !box->Caption() || !box->ContentLabel()) return {};
            std::pair<std::string, std::string> texts{box->Caption()->GetText(),
                                                      box->ContentLabel()->GetText()};
            box->HandleButtonClicked(*box->CancelButton());
            rig.Frames(20);
            return texts;
        };
        const auto finish = question("Finish");
        const auto quit = question("Quit");
        const auto restart = question("Restart");
        EXPECT_EQ(finish.first, *languages->GetTextValue("UI|PausePanel|FinishTitle"));
        EXPECT_EQ(finish.second, *languages->GetTextValue("UI|PausePanel|FinishConfirm"));
        EXPECT_EQ(quit.second, *languages->GetTextValue("UI|PausePanel|Confirm"));
        EXPECT_EQ(restart.second, quit.second);
        EXPECT_NE(finish.first, quit.first);
        EXPECT_NE(finish.second, quit.second);
        EXPECT_FALSE(logic.Rules().IsGameEnded()) << "no answers the question";
        rig.hud->HideLevelPauseScreen();
        rig.Frames(20);
    }
    languages->ChangeLanguage("en");
    EXPECT_NE(languages->GetTextValue("UI|PausePanel|FinishConfirm")->find("won"), std::string::npos);

    // Yes ends the round as won.
    auto* pause = dynamic_cast<LevelPauseScreen*>(rig.hud->ShowLevelPauseScreen());
    ASSERT_TRUE(pause);
    rig.Frames(20);
    Engine::Node* node = pause->GetNode().Find("Box/Buttons/Finish");
    ASSERT_TRUE(node && node->GetComponent<Engine::UI::Button>());
    pause->HandleButtonClicked(*node->GetComponent<Engine::UI::Button>());
    MessageBox* box = pause->CurrentMessageBox();
    ASSERT_TRUE(box && box->OkButton());
    box->HandleButtonClicked(*box->OkButton());
    rig.Frames(5);
    EXPECT_TRUE(logic.Rules().IsGameEnded());
    EXPECT_TRUE(logic.TheGameScore().HasAchievedMinCoins());
}

// The scene flow plays the intro through the level's UI, which takes the video screen down again when
// the video ends, whoever else listens.
TEST(Hud, TheIntroVideosEndHidesTheVideoScreen) {
    HudRig rig(InputDevice::MouseKeyboard);
    ASSERT_TRUE(rig.hud);
    IIntroVideo* video = LevelScreenHosts::Of(rig.level.engine).IntroVideo();
    ASSERT_TRUE(video);
    int finished = 0;
    video->PlayIntro([&] { ++finished; });
    rig.Frames(5);
    ASSERT_TRUE(VideoScreen::HasInstance());
    // Played to its end, or ended at once where the build made no video: either way it ends once.
    if (finished == 0) {
        EXPECT_TRUE(VideoScreen::IsVisibleStatic());
        VideoScreen::Stop();
        VideoScreen::OnVideoFinished.Raise();
    }
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(VideoScreen::IsVisibleStatic());
    VideoScreen::SetIsVisibleStatic(true);
    VideoScreen::OnVideoFinished.Raise();
    EXPECT_TRUE(VideoScreen::IsVisibleStatic());
    EXPECT_EQ(finished, 1) << "a later video does not reach the intro's handler";
}

// The verbs of the hover texts come from the language in use and follow its changes.
TEST(Hud, ActionVerbsFollowTheLanguage) {
    HudRig rig(InputDevice::MouseKeyboard);
    ASSERT_TRUE(rig.hud);
    ASSERT_TRUE(Localization::LanguageManager::HasInstance());
    auto* languages = Localization::LanguageManager::Instance();
    languages->ChangeLanguage("en");
    EXPECT_EQ(ActionWords::TryGetText("USE"), std::optional<std::string>("Use"));
    EXPECT_EQ(rig.hud->Word(Logic::HudWord::With), "with");
    EXPECT_EQ(rig.hud->ActionVerb("jump"), std::nullopt);
    languages->ChangeLanguage("de");
    EXPECT_EQ(ActionWords::TryGetText("use"), std::optional<std::string>("Benutze"));
    // The status line of a chosen item is built from them, with the item's name in that language.
    rig.level.Start();
    rig.GiveJaskoItems(0);
    rig.hud->ChangeTheStatusText(rig.level.saw.get(), false);
    EXPECT_EQ(rig.hud->InventoryPanel()->StatusText(), "Benutze Säge mit ...");
    languages->ChangeLanguage("en");
}

// A hideout's hover text offers to hide in the place its hide text names (its name when it has none),
// and, to Jasko hidden inside, the way out of it.
TEST(Hud, TheHideoutThatHoldsJaskoOffersTheWayOut) {
    HudRig rig(InputDevice::MouseKeyboard);
    ASSERT_TRUE(rig.hud);
    Localization::LanguageManager::Instance()->ChangeLanguage("en");
    rig.level.Start();
    Logic::Testing::LogicFixture& f = rig.level;
    auto hover = [&] {
        Logic::PlayerInput& input = f.logic->Input();
        input.HoverInfo().hoveredEntity = f.wardrobe->GetHandle<GameEntity>();
        input.RefreshHoverInfoAt(f.wardrobe->Position());
        return rig.hud->InventoryPanel()->StatusText();
    };
    f.wardrobe->SetDescription(DescriptionRecord("hall/wardrobe", "Wardrobe", "", "", "", ""));
    EXPECT_EQ(hover(), "Hide Wardrobe");
    f.wardrobe->SetDescription(DescriptionRecord("hall/wardrobe", "Wardrobe", "", "", "", "in the wardrobe"));
    EXPECT_EQ(hover(), "Hide in the wardrobe");
    f.jasko->SetParentEntity(f.wardrobe, false);
    f.jasko->SetIsHidden(true);
    EXPECT_EQ(hover(), "Come out");
    // Seen behind it but not hidden, he is offered to hide.
    f.jasko->SetIsHidden(false);
    EXPECT_EQ(hover(), "Hide in the wardrobe");
}

// A hidden HUD's pictures are asked for at the scale it shows them at on a small screen (its scaler is
// off while it is hidden): the frame that shows it finds them made and asks for no other scale.
TEST(Hud, AHiddenHudHasItsPicturesMadeAtTheScaleItShows) {
    HudRig rig(InputDevice::MouseKeyboard, {1280, 720}, true);
    ASSERT_TRUE(rig.hud);
    rig.hud->SetIsHUDVisible(false);
    rig.level.Start();
    rig.Frames(3);
    rig.renderer->SetAsyncRasterisation(true);
    rig.hud->PrefetchHudPictures();
    EXPECT_GT(rig.renderer->PendingRasterisations(), 0u);
    rig.renderer->FinishRasterisation();
    rig.hud->SetIsHUDVisible(true);
    rig.Frames(1);
    EXPECT_EQ(rig.renderer->PendingRasterisations(), 0u);
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}
