#pragma once
// The main menu of the start-up scene: a frame holding sub-menu panels (the main panel and those the
// scene gives: extras, setup and its options panels, controller help, tutorials, credits, videos),
// switched by the ids of the menu buttons. Each panel's parent is its way back; cancel on the main panel
// and its start button are reported to the launch scene flow.

#include "ui/framework/ScreenHandler.h"

#include "engine/scene/Event.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Brakk::Game::UI {

class MenuScreen;

enum class MenuButtonID : int {
    Invalid = 0,
    StartGame,
    Extras,
    Setup,
    ControllerHelp,
    AudioSetup,
    Language,
    ControlsLock,
    TrickCam,
    Tutorials,
    ResetSetup,
    MasterVolume,
    EffectsVolume,
    MusicVolume,
    Credits,
    Intro,
    Outro,
    ResetSaveGames,
    GameSetup,
    ExitToDesktop,
    SwitchInputDevice,
    UnlockAllLevel,
    Achievements,
    CloudSave,
};

// What the menu asks of its video panel; the video panel implements it.
class IMenuVideoPanel {
  public:
    virtual ~IMenuVideoPanel() = default;
    virtual void PlayIntroVideo() = 0;
    virtual void PlayOutroVideo() = 0;
};

// What the menu asks of its cloud-save panel; the online services implement it.
class IMenuCloudPanel {
  public:
    virtual ~IMenuCloudPanel() = default;
    // The check before the panel opens (sign-in, the slot read); `answer` says whether it may open.
    virtual Engine::Routine CheckIfCanOpen(std::function<void(bool)> answer) = 0;
};

// A menu button's id and its click and cancel events. The menu screen subscribes to the click of every
// trigger below it.
class MenuEventTrigger : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("id", &MenuEventTrigger::_id);
        f.Field("skipInInitialStart", &MenuEventTrigger::skipInInitialStart);
    }

    Engine::Event<MenuButtonID, Engine::Node*> OnClickOrSubmit;
    Engine::Event<MenuButtonID, Engine::Node*> OnBackOrCancel;

    MenuButtonID ID() const { return _id; }
    void SetID(MenuButtonID id) { _id = id; }
    bool IsInteractable() const;
    // A click or a submit on the button.
    void Press();
    void Back();

  protected:
    void OnCreated() override;
    void OnStarted() override { isInitialStart = false; }
    void OnDestroyed() override;

  private:
    void HandleClicked(Engine::UI::Button&) { Press(); }

    MenuButtonID _id = MenuButtonID::Invalid;
    bool skipInInitialStart = false;
    bool isInitialStart = true;
};

// The buttons that the online sign-in makes usable; a list only.
class OnlineButtonsHandler : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("buttonsToEnableWithTheSignIn", &OnlineButtonsHandler::buttonsToEnableWithTheSignIn);
    }
    const std::vector<Engine::Handle<Engine::UI::Button>>& ButtonsToEnableWithTheSignIn() const {
        return buttonsToEnableWithTheSignIn;
    }

  private:
    std::vector<Engine::Handle<Engine::UI::Button>> buttonsToEnableWithTheSignIn;
};

// Gives the image on its node the online service's picture when it is enabled.
class OnlineSpriteProvider : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("androidSprite", &OnlineSpriteProvider::androidSprite);
        f.Field("genericSprite", &OnlineSpriteProvider::genericSprite);
    }
    void SetSprites(std::shared_ptr<Engine::Sprite> online, std::shared_ptr<Engine::Sprite> generic) {
        androidSprite = std::move(online);
        genericSprite = std::move(generic);
    }

  protected:
    void OnEnabled() override;

  private:
    std::shared_ptr<Engine::Sprite> androidSprite;
    std::shared_ptr<Engine::Sprite> genericSprite;
};

class MenuScreen : public ScreenHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        ScreenHandler::Reflect(f);
        f.Field("profileNameLabel", &MenuScreen::profileNameLabel);
        f.Field("mainMenuPanel", &MenuScreen::mainMenuPanel);
        f.Field("extrasPanel", &MenuScreen::extrasPanel);
        f.Field("controllerPanel", &MenuScreen::controllerPanel);
        f.Field("tutorialPanel", &MenuScreen::tutorialPanel);
        f.Field("creditsPanel", &MenuScreen::creditsPanel);
        f.Field("videoPanel", &MenuScreen::videoPanel);
        f.Field("cloudPanel", &MenuScreen::cloudPanel);
        f.Field("optionsPanel", &MenuScreen::optionsPanel);
        f.Field("gameOptionsPanel", &MenuScreen::gameOptionsPanel);
        f.Field("audioOptionsPanel", &MenuScreen::audioOptionsPanel);
        f.Field("submitCancelPanel", &MenuScreen::submitCancelPanel);
        f.Field("mouseModeHiddenSelectables", &MenuScreen::mouseModeHiddenSelectables);
        f.Field("toHide", &MenuScreen::toHide);
        f.Field("devModeDisableSelectables", &MenuScreen::DevModeDisableSelectables);
    }

    Engine::Event<> OnScreenSubmitPressed;
    Engine::Event<> OnScreenCancelPressed;

    SubMenuPanel* CurrentPanel() const { return currentPanel.Get(); }
    SubMenuPanel* PreviousPanel() const { return previousPanel.Get(); }
    SubMenuPanel* MainMenuPanel() const { return mainMenuPanel.Get(); }

    void HandleMenuSubmit(MenuButtonID id, Engine::Node* source);
    void ShowSubMenuPanel(SubMenuPanel* panel);
    void ShowMainMenu();
    void HandleScreenSubmit();
    void HandleScreenCancel();
    void OnCancel(Engine::UI::UIEvent& evt) override;
    void HandleInputDeviceChanged(InputDevice newDevice) override;
    void SetOutroButtonInteractable(bool interactable);
    // The first trigger of that id below `start` (the screen when none); navigation skips a closed one.
    void SetMenuButtonInteractable(MenuButtonID id, bool interactable, Engine::Node* start = nullptr);
    void EnableSubmitCancelPanel(bool enabled);
    // Every active control below the screen gets `mode`; its explicit neighbours stay.
    void ChangeAllNavigationMode(Engine::UI::NavigationMode mode);
    // Opens the cloud panel once its check allows it; nothing while it is the current panel.
    void TryOpenCloudSavePanel();
    void OnCanOpenCloudSavePanel(bool canOpen);
    // What the achievements button does; the online services set it.
    static void SetAchievementsButtonHandler(std::function<void()> handler) {
        sAchievementsButton = std::move(handler);
    }
    // Opens on the main panel, whichever panel was shown last.
    using ScreenHandler::Show;
    void Show(float fade) override;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;

  private:
    void Remember(Engine::Node* source);
    void ShowIfNotCurrent(SubMenuPanel* panel);
    void HandleMessageBoxEvent(PanelHandlerBase* owner);

    Engine::Handle<Engine::UI::Text> profileNameLabel;
    Engine::Handle<SubMenuPanel> mainMenuPanel;
    Engine::Handle<SubMenuPanel> extrasPanel;
    Engine::Handle<SubMenuPanel> controllerPanel;
    Engine::Handle<SubMenuPanel> tutorialPanel;
    Engine::Handle<SubMenuPanel> creditsPanel;
    Engine::Handle<SubMenuPanel> videoPanel;
    Engine::Handle<SubMenuPanel> cloudPanel;
    Engine::Handle<SubMenuPanel> optionsPanel;
    Engine::Handle<SubMenuPanel> gameOptionsPanel;
    Engine::Handle<SubMenuPanel> audioOptionsPanel;
    Engine::Handle<SubmitCancelPanel> submitCancelPanel;
    std::vector<Engine::Handle<Engine::Node>> mouseModeHiddenSelectables;
    std::vector<Engine::Handle<Engine::Node>> toHide;
    // Switched off when the screen is created.
    std::vector<Engine::Handle<Engine::Node>> DevModeDisableSelectables;
    Engine::Handle<SubMenuPanel> currentPanel;
    Engine::Handle<SubMenuPanel> previousPanel;
    Engine::Handle<Engine::Node> prevPanelButton;
    static inline std::function<void()> sAchievementsButton;
};

}  // namespace Brakk::Game::UI

namespace Brakk::Engine {

template <>
struct EnumNames<Game::UI::MenuButtonID> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using B = Game::UI::MenuButtonID;
        return std::to_array<std::pair<std::string_view, B>>({{"invalid", B::Invalid},
                                                              {"startGame", B::StartGame},
                                                              {"extras", B::Extras},
                                                              {"setup", B::Setup},
                                                              {"controllerHelp", B::ControllerHelp},
                                                              {"audioSetup", B::AudioSetup},
                                                              {"language", B::Language},
                                                              {"controlsLock", B::ControlsLock},
                                                              {"trickCam", B::TrickCam},
                                                              {"tutorials", B::Tutorials},
                                                              {"resetSetup", B::ResetSetup},
                                                              {"masterVolume", B::MasterVolume},
                                                              {"effectsVolume", B::EffectsVolume},
                                                              {"musicVolume", B::MusicVolume},
                                                              {"credits", B::Credits},
                                                              {"intro", B::Intro},
                                                              {"outro", B::Outro},
                                                              {"resetSaveGames", B::ResetSaveGames},
                                                              {"gameSetup", B::GameSetup},
                                                              {"exitToDesktop", B::ExitToDesktop},
                                                              {"switchInputDevice", B::SwitchInputDevice},
                                                              {"unlockAllLevel", B::UnlockAllLevel},
                                                              {"achievements", B::Achievements},
                                                              {"cloudSave", B::CloudSave}});
    }
};

}  // namespace Brakk::Engine
