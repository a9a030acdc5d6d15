// Panels fade in and out on real time, also while the game stands still; screens shown by the UI
// controller take the focus under a game controller and give it up under the mouse; the UI-state
// navigation steps between controls.

#include "UIRig.h"

#include "ui/framework/PanelHandlerBase.h"
#include "ui/framework/ScreenHandler.h"
#include "ui/screens/MenuScreen.h"

#include "logic/LogicFixture.h"
#include "logic/services/LogicServices.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

using namespace Brakk;
using namespace Brakk::Game::UI;
using namespace Brakk::Game::UI::Testing;
namespace EUI = Brakk::Engine::UI;
using Brakk::Game::InputAction;

namespace {

template <class P = PanelHandlerBase>
P* MakePanel(Engine::Node* parent, std::string name, bool hideAtStart = true) {
    Engine::Node* node = parent->CreateChild(std::move(name));
    node->AddComponent<EUI::UIRect>()->SetSize({600, 400});
    node->AddComponent<EUI::Image>();
    node->AddComponent<EUI::CanvasGroup>();
    auto* panel = node->AddComponent<P>();
    panel->SetHideAtStart(hideAtStart);
    return panel;
}

EUI::Button* MakeButton(Engine::Node* parent, std::string name, Engine::Vec2 at) {
    Engine::Node* node = parent->CreateChild(std::move(name));
    auto* rect = node->AddComponent<EUI::UIRect>();
    rect->SetPosition(at);
    rect->SetSize({200, 80});
    node->AddComponent<EUI::Image>();
    return node->AddComponent<EUI::Button>();
}

float Alpha(PanelHandlerBase* panel) {
    return panel->PanelCanvasGroup()->Alpha();
}

}  // namespace

TEST(PanelTweenIds, CarryTheInstanceNumberInHexadecimal) {
    struct Case {
        std::int64_t number;
        const char* hex;
    };
    for (Case c : {Case{6703, "1A2F"}, Case{-10000, "FFFFD8F0"}, Case{0, "0"}})
        EXPECT_EQ(InstanceHex(c.number), c.hex);
}

// The fades run on real time: at time scale 0 (a paused level) a panel still fades in over its time and
// out again, then switches off; showing it again while it fades in starts nothing new.
TEST(Panel, FadesInAndOutOnRealTimeAlsoAtTimeScaleZero) {
    for (float scale : {1.0f, 0.0f}) {
        UIRig rig;
        PanelHandlerBase* panel = MakePanel(rig.canvas, "Panel");
        rig.Frames(2);
        EXPECT_FALSE(panel->GetNode().ActiveSelf()) << "hidden at its first start";
        EXPECT_FALSE(panel->IsVisible());

        rig.engine->GetTime().SetScale(scale);
        int fadedIn = 0, fadedOut = 0;
        panel->OnFadeInComplete.Add(&fadedIn, 1, [&fadedIn](PanelHandlerBase&) { ++fadedIn; });
        panel->OnFadeOutComplete.Add(&fadedOut, 1, [&fadedOut](PanelHandlerBase&) { ++fadedOut; });
        panel->Show(0.5f);
        EXPECT_TRUE(panel->IsVisible());
        EXPECT_TRUE(panel->IsFading());
        EXPECT_FLOAT_EQ(Alpha(panel), 0);
        rig.Frames(15);  // a quarter of a second
        EXPECT_NEAR(Alpha(panel), 0.5f, 0.05f) << "scale " << scale;
        panel->Show(0.5f);
        panel->SetIsVisible(true);
        rig.Frames(16);
        EXPECT_FLOAT_EQ(Alpha(panel), 1);
        EXPECT_EQ(fadedIn, 1) << "one fade, one completion";
        EXPECT_FALSE(panel->IsFading());

        panel->Hide(0.5f);
        rig.Frames(15);
        EXPECT_NEAR(Alpha(panel), 0.5f, 0.05f);
        EXPECT_TRUE(panel->GetNode().ActiveSelf());
        rig.Frames(16);
        EXPECT_FALSE(panel->GetNode().ActiveSelf());
        EXPECT_EQ(fadedOut, 1);

        // A fade-in cut short: a timed hide fades out from where it was, a plain hide switches off at once.
        panel->Show(0.5f);
        rig.Frames(15);
        panel->Hide(0.5f);
        rig.Frames(1);
        EXPECT_NEAR(Alpha(panel), 0.48f, 0.06f);
        panel->Show(0.5f);
        rig.Frames(3);
        panel->Hide();
        EXPECT_FALSE(panel->IsVisible());
        EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
    }
}

// A screen hidden by the controller is destroyed after its fade and 0.1 s of game time; one marked to
// stay is only hidden. Hiding what is not shown raises nothing.
TEST(Panel, ControllerDestroysHiddenScreensUnlessTheyStay) {
    UIRig rig;
    rig.controller->SetDefaultFadeDuration(0.2f);
    auto* screen = MakePanel<ScreenHandler>(rig.canvas, "Screen");
    auto* keeper = MakePanel<ScreenHandler>(rig.canvas, "Keeper");
    keeper->SetNeverDestroyAfterHide(true);
    rig.Frames(2);
    int closed = 0;
    rig.controller->OnScreenClosed.Add(&closed, 1, [&closed](ScreenHandler*) { ++closed; });

    rig.controller->Show(screen);
    rig.controller->Show(keeper);
    rig.Frames(20);
    Engine::Handle<ScreenHandler> handle = screen->GetHandle<ScreenHandler>();
    EXPECT_EQ(rig.controller->HideScreen(screen), nullptr);
    EXPECT_EQ(rig.controller->HideScreen(keeper), keeper);
    EXPECT_EQ(closed, 2);
    rig.Frames(12);
    EXPECT_TRUE(handle) << "still there during its fade";
    rig.Frames(8);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(keeper->IsVisible());
    EXPECT_TRUE(keeper->GetHandle<ScreenHandler>());
    EXPECT_EQ(rig.controller->HideScreen(keeper), keeper);
    EXPECT_EQ(closed, 2);
}

// Under a game controller a shown screen selects its default control and the UI-state navigation steps
// up and down from it (an axis of 0 clears the selection); under the mouse the selection is cleared.
TEST(Panel, FocusAndControllerNavigationBetweenScreens) {
    UIRig rig;
    rig.uiInput->SetDevice(InputDevice::GamePad);
    struct Menu {
        ScreenHandler* screen;
        std::vector<EUI::Button*> buttons;
    };
    // Screens that follow the UI-state navigation.
    struct NavScreen : ScreenHandler {
        NavScreen() { handleUIInputActions = true; }
    };
    auto makeMenu = [&](std::string name, float x) {
        Menu menu{MakePanel<NavScreen>(rig.canvas, name), {}};
        menu.screen->SetInteractable(true);
        for (int i = 0; i < 3; ++i)
            menu.buttons.push_back(
                MakeButton(&menu.screen->GetNode(), name + std::to_string(i), {x, 100.0f - 100.0f * i}));
        menu.screen->SetDefaultSelected(&menu.buttons[0]->GetNode());
        return menu;
    };
    Menu main = makeMenu("Main", 0);
    Menu options = makeMenu("Options", 0);
    rig.Frames(2);

    rig.controller->Show(main.screen);
    rig.Frames(2);
    EXPECT_EQ(rig.events->Selected(), &main.buttons[0]->GetNode());
    EXPECT_EQ(rig.events->FirstSelected(), &main.buttons[0]->GetNode());

    // The options screen takes the focus from the main menu, and navigation stays inside what is shown.
    rig.controller->Show(options.screen);
    EXPECT_EQ(rig.events->Selected(), &options.buttons[0]->GetNode());
    main.screen->Hide();
    rig.Frames(2);
    rig.uiInput->SetAxis({0, -1});
    rig.uiInput->Send(InputAction::NavigateUI);
    EXPECT_EQ(rig.events->Selected(), &options.buttons[1]->GetNode());
    rig.uiInput->Send(InputAction::NavigateUI);
    EXPECT_EQ(rig.events->Selected(), &options.buttons[2]->GetNode());
    // A control that cannot be used is stepped over.
    options.buttons[1]->SetInteractable(false);
    rig.uiInput->SetAxis({0, 1});
    rig.uiInput->Send(InputAction::NavigateUI);
    EXPECT_EQ(rig.events->Selected(), &options.buttons[0]->GetNode());
    rig.uiInput->SetAxis({0, 0});
    rig.uiInput->Send(InputAction::NavigateUI);
    EXPECT_EQ(rig.events->Selected(), nullptr);
    // From nothing, a step selects the default.
    rig.uiInput->SetAxis({0, -1});
    rig.uiInput->Send(InputAction::NavigateUI);
    EXPECT_EQ(rig.events->Selected(), &options.buttons[0]->GetNode());

    // Under the mouse a shown screen leaves nothing selected.
    rig.uiInput->SetDevice(InputDevice::MouseKeyboard);
    rig.controller->Show(main.screen);
    EXPECT_EQ(rig.events->Selected(), nullptr);
    EXPECT_EQ(rig.events->FirstSelected(), nullptr);
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}

// The bar of a screen turns the UI-state submit and cancel into events on its screen, and under the
// mouse leaves its submit button out.
TEST(Panel, SubmitCancelBarAnswersForItsScreenAndFollowsTheDevice) {
    UIRig rig;
    struct Counting : ScreenHandler {
        int submits = 0, cancels = 0;
        void OnSubmit(EUI::UIEvent& e) override {
            ScreenHandler::OnSubmit(e);
            if (!e.used) ++submits;
        }
        void OnCancel(EUI::UIEvent& e) override {
            ScreenHandler::OnCancel(e);
            if (!e.used) ++cancels;
        }
    };
    auto* screen = MakePanel<Counting>(rig.canvas, "Screen", false);
    Engine::Node* barNode = screen->GetNode().CreateChild("Bar");
    barNode->AddComponent<EUI::UIRect>();
    struct FollowingBar : SubmitCancelPanel {
        FollowingBar() { handleInputDeviceChanges = true; }
    };
    auto* bar = barNode->AddComponent<FollowingBar>();
    bar->SetHideAtStart(false);
    EUI::Button* submit = MakeButton(barNode, "Submit", {-150, 0});
    EUI::Button* cancel = MakeButton(barNode, "Cancel", {150, 0});
    rig.Frames(2);
    EXPECT_EQ(bar->ReceiverPanel(), screen);
    EXPECT_EQ(bar->SubmitNode(), &submit->GetNode());

    rig.uiInput->Send(InputAction::Submit);
    rig.uiInput->Send(InputAction::Cancel);
    EXPECT_EQ(screen->submits, 1);
    EXPECT_EQ(screen->cancels, 1);

    struct Case {
        InputDevice device;
        NavPanelStyle asked, shown;
    };
    for (Case c : {Case{InputDevice::MouseKeyboard, NavPanelStyle::SubmitCancel, NavPanelStyle::Cancel},
                   Case{InputDevice::Touch, NavPanelStyle::Submit, NavPanelStyle::Empty},
                   Case{InputDevice::GamePad, NavPanelStyle::SubmitCancel, NavPanelStyle::SubmitCancel}}) {
        rig.uiInput->SetDevice(c.device);
        bar->SetComboStyle(c.asked);
        EXPECT_EQ(bar->Style(), c.shown);
        bool both = c.shown == NavPanelStyle::SubmitCancel;
        EXPECT_EQ(submit->GetNode().ActiveSelf(), both || c.shown == NavPanelStyle::Submit);
        EXPECT_EQ(cancel->GetNode().ActiveSelf(), both || c.shown == NavPanelStyle::Cancel);
    }
    // A click on the cancel button under the mouse cancels the screen.
    rig.uiInput->SetDevice(InputDevice::MouseKeyboard);
    bar->SetComboStyle(NavPanelStyle::SubmitCancel);
    rig.Frames(2);
    rig.play->ClickAt(rig.PointerOn(&cancel->GetNode()));
    EXPECT_EQ(screen->cancels, 2);
}

TEST(MenuScreen, APanelShownPutsTheInputInTheMenusState) {
    UIRig rig;
    Game::Logic::Testing::FakeInput input;
    Game::Logic::LogicServices::Of(*rig.engine).SetInput(&input);
    auto* menu = MakePanel<MenuScreen>(rig.canvas, "Menu", false);
    auto* extras = MakePanel<SubMenuPanel>(&menu->GetNode(), "Extras");
    rig.Frames(2);
    menu->ShowSubMenuPanel(extras);
    rig.Frames(2);
    EXPECT_EQ(input.state, Game::Logic::InputState::UI);
    EXPECT_EQ(menu->CurrentPanel(), extras);
    EXPECT_TRUE(extras->IsVisible());
    Game::Logic::LogicServices::Of(*rig.engine).SetInput(nullptr);
}

TEST(MenuScreen, ChangingTheNavigationModeKeepsTheExplicitNeighbours) {
    UIRig rig;
    auto* menu = MakePanel<MenuScreen>(rig.canvas, "Menu", false);
    EUI::Button* play = MakeButton(&menu->GetNode(), "Play", {0, 100});
    EUI::Button* quit = MakeButton(&menu->GetNode(), "Quit", {0, -100});
    EUI::Navigation nav;
    nav.mode = EUI::NavigationMode::Explicit;
    nav.down = quit->GetHandle<EUI::Selectable>();
    play->SetNavigation(nav);
    rig.Frames(2);
    menu->ChangeAllNavigationMode(EUI::NavigationMode::Vertical);
    EXPECT_EQ(play->GetNavigation().mode, EUI::NavigationMode::Vertical);
    EXPECT_EQ(quit->GetNavigation().mode, EUI::NavigationMode::Vertical);
    EXPECT_EQ(play->GetNavigation().down.Get(), quit);
}
