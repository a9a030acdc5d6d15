#pragma once
// Tutorials: the screen that explains one mechanic while the level waits (it always blocks), the browser
// that steps through the tutorials outside a level, its cycle-button front, and a developer component
// that cycles through every tutorial on one input action.

#include "ui/framework/ScreenHandler.h"
#include "ui/framework/UIControllerBase.h"
#include "ui/framework/UIEffectHandler.h"

#include "localization/LocalizedComponents.h"
#include "logic/services/LogicServices.h"
#include "world/entities/EntityFlags.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brakk::Game::UI {

// What the tutorial screen asks of the in-level UI: to hide it (which resumes the level).
class ITutorialScreenHost {
  public:
    virtual ~ITutorialScreenHost() = default;
    virtual void HideTutorialScreen() = 0;
};

// The picture of a tutorial: "ui/tutorials.svg#<name>".
std::shared_ptr<Engine::Sprite> TutorialPicture(Engine::Engine& engine, std::string_view tutorialName);

class TutorialScreen : public ScreenHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        ScreenHandler::Reflect(f);
        f.Field("contentTextLabel", &TutorialScreen::contentTextLabel);
        f.Field("continueButton", &TutorialScreen::continueButton);
        f.Field("pressAnywhereButton", &TutorialScreen::pressAnywhereButton);
        f.Field("hintImage", &TutorialScreen::hintImage);
        f.Field("picture", &TutorialScreen::picture);
        f.Field("isMenuComponent", &TutorialScreen::isMenuComponent);
    }

    TutorialScreen();

    bool IsBlocking() const override { return true; }
    void SetTutorial(TutorialID newId);
    TutorialID Id() const { return id; }
    bool WasTrickCamActive = false;

    void HandleButtonClicked();
    void HandleInputDeviceChanged(InputDevice device) override;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

  private:
    void HandleInputAction(InputAction action);
    void ChooseContinueMode(InputDevice device);

    Engine::Handle<Engine::UI::Text> contentTextLabel;
    Engine::Handle<Engine::UI::Button> continueButton;
    Engine::Handle<Engine::UI::Button> pressAnywhereButton;
    Engine::Handle<Engine::Node> hintImage;
    Engine::Handle<Engine::UI::Image> picture;
    bool isMenuComponent = false;
    Engine::Handle<Localization::LocalizedGlyphset> contentLocalizer;
    TutorialID id = TutorialID::None;
    IUIInput* mSubscribedInput = nullptr;
};

// Steps through a list of tutorials with previous and next buttons and a counter.
class TutorialButtonHandler : public Engine::Component {
  public:
    enum class Direction { Forwards = 0, Backwards = 1 };

    template <class F>
    static void Reflect(F& f) {
        f.Field("prevTutButton", &TutorialButtonHandler::prevTutButton);
        f.Field("nextTutButton", &TutorialButtonHandler::nextTutButton);
        f.Field("titleLocalizer", &TutorialButtonHandler::titleLocalizer);
        f.Field("contentLocalizer", &TutorialButtonHandler::contentLocalizer);
        f.Field("counterTextMesh", &TutorialButtonHandler::counterTextMesh);
        f.Field("picture", &TutorialButtonHandler::picture);
        f.Field("tutorials", &TutorialButtonHandler::tutorials);
    }

    void UpdateTutorialText();
    void NextTutorial(Direction direction);
    void ActivateNextTutorial(bool doEffect);
    void ActivatePrevTutorial(bool doEffect);
    void ReverseDirection();
    void UpdateCounter(Direction direction);
    void SetCounterText();
    static void DoEffect(Engine::UI::Button* button);

    // What a template sets: the title's and the text's localisers and the counter.
    void SetLocalizers(Localization::LocalizedGlyphset* title, Localization::LocalizedGlyphset* content,
                       Engine::UI::Text* counterLabel);
    int Counter() const { return counter; }
    Direction LastDirection() const { return direction; }
    std::vector<std::string>& Tutorials() { return tutorials; }

  protected:
    void OnStarted() override;

  private:
    Engine::Handle<Engine::UI::Button> prevTutButton;
    Engine::Handle<Engine::UI::Button> nextTutButton;
    Engine::Handle<Localization::LocalizedGlyphset> titleLocalizer;
    Engine::Handle<Localization::LocalizedGlyphset> contentLocalizer;
    Engine::Handle<Engine::UI::Text> counterTextMesh;
    Engine::Handle<Engine::UI::Image> picture;
    std::vector<std::string> tutorials;
    int counter = 0;
    Direction direction = Direction::Forwards;
};

// The browser as a cycle button: left and right step through the tutorials.
class TutorialNavigationHandler : public CycleButtonBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        CycleButtonBase::Reflect(f);
    }
    void StepForward(bool doEffect) override;
    void StepBackward(bool doEffect) override;

  protected:
    void OnStarted() override;

  private:
    Engine::Handle<TutorialButtonHandler> mBrowser;
};

// Developer component: shows the next tutorial on one UI-state action, and can force tutorials to show.
class TutorialDebugger : public Engine::Component, public Logic::ITutorialEnforcer {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("cycleAction", &TutorialDebugger::cycleAction);
        f.Field("enforceTutorials", &TutorialDebugger::enforceTutorials);
        f.Field("coolDownDelay", &TutorialDebugger::coolDownDelay);
    }

    bool EnforceTutorials() const { return enforceTutorials && !coolingDown; }
    bool EnforcesTutorials() const override { return EnforceTutorials(); }
    void SetEnforceTutorials(bool enforce) { enforceTutorials = enforce; }
    void SetCycleAction(InputAction action) { cycleAction = action; }
    TutorialID CurrentId() const { return currentId; }
    bool IsCoolingDown() const { return coolingDown; }

    void HandleUIStateInput(InputAction action);
    void HandleScreenClosed(ScreenHandler* screen);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    Engine::Routine CoolDown();

    InputAction cycleAction = InputAction::None;
    bool enforceTutorials = false;
    float coolDownDelay = 1;  // seconds of real time
    TutorialID currentId = TutorialID::None;
    TutorialID maxId = TutorialID::Sneak;
    bool coolingDown = false;
    Engine::RoutineHandle mCoolDown;
    IUIInput* mSubscribedInput = nullptr;
    Engine::Handle<UIControllerBase> mSubscribedController;
};

}  // namespace Brakk::Game::UI
