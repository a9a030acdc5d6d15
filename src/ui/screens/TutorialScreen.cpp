/*
 * Shows one tutorial at a time on a screen, lets a menu browse a list of tutorials by name, and
 * lets a debug component trigger them in turn. The screen takes its text, title and picture from a
 * tutorial id, picks its continue controls from the input device, and closes through the
 * controller that hosts it. The browser keeps a wrapping counter into its list and redraws after
 * each step; the navigation component forwards its button clicks to it. Both the screen and the
 * debugger listen to the current UI input from enable to disable.
 */
#include "ui/screens/TutorialScreen.h"

#include "ui/framework/UIControllerBase.h"

#include "localization/LanguageManager.h"
#include "localization/LocalizedKeys.h"
#include "logic/controller/LogicController.h"
#include "logic/managers/LevelManagers.h"
#include "logic/services/LogicServices.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"

#include <fmt/format.h>

namespace Brakk::Game::UI {

namespace EUI = Engine::UI;
using Engine::Node;
using Localization::LanguageManager;
using Localization::LocalizedGlyphset;
using Logic::TutorialManager;

// The name is the fragment inside one shared file, so "Jump" asks for "ui/tutorials.svg#Jump". An
// empty name, "None" or a missing sprite library gives null, and the callers then hide the image
// node.
std::shared_ptr<Engine::Sprite> TutorialPicture(Engine::Engine& engine, std::string_view tutorialName) {
    auto* sprites = engine.GetService<Engine::SpriteLibrary>();
    if (!sprites || tutorialName.empty() || tutorialName == "None") return nullptr;
    return sprites->Get(fmt::format("ui/tutorials.svg#{0}", tutorialName));
}

namespace {

// Hands the localizer the current language as if it had just changed, so that a newly set key
// shows without waiting for a real language change. Does nothing without a localizer or a language
// manager.
void Refresh(LocalizedGlyphset* localizer) {
    if (localizer && LanguageManager::HasInstance())
        localizer->OnChangeLanguage(*LanguageManager::Instance());
}

bool IsMouseInControl() {
    IUIInput* input = UIInput::Current();
    return input && input->IsMouseControlled();
}

}  // namespace

// --- TutorialScreen

TutorialScreen::TutorialScreen() {
    _isBlocking = true;
    _hasCaption = true;
}

void TutorialScreen::OnCreated() {
    MarkCaptioned();
    ScreenHandler::OnCreated();
    if (!contentTextLabel || !continueButton || !pressAnywhereButton || !hintImage)
        Engine::Log::Error("TutorialScreen: some inspector assignements are missing...");
    if (EUI::Text* title = Caption()) title->SetRichText(true);
    // The content localizer is kept as a handle and switched off until SetTutorial has given it a
    // key.
    if (EUI::Text* label = contentTextLabel.Get()) {
        if (auto* localizer = label->GetNode().GetComponent<LocalizedGlyphset>()) {
            contentLocalizer = localizer->GetHandle<LocalizedGlyphset>();
            localizer->SetEnabled(false);
        }
    }
}

void TutorialScreen::OnEnabled() {
    ScreenHandler::OnEnabled();
    IUIInput* input = UIInput::Current();
    // An earlier subscription is dropped first, so enabling again does not leave the handler
    // registered twice. The stored pointer is used only while it still equals the current input,
    // so one that has been replaced is not dereferenced.
    if (mSubscribedInput && mSubscribedInput == UIInput::Current())
        mSubscribedInput->OnUIStateInput.Remove(this, &TutorialScreen::HandleInputAction);
    mSubscribedInput = input;
    if (input) input->OnUIStateInput.Add(this, &TutorialScreen::HandleInputAction);
    ChooseContinueMode(input ? input->CurrentDevice() : InputDevice::None);
}

// Exactly one way to continue is offered: mouse, keyboard or touch get the screen-wide button,
// while any other device, None included, gets the hint and the continue button. As part of a menu
// the screen shows none of them, since the menu does the navigating.
void TutorialScreen::ChooseContinueMode(InputDevice device) {
    Node* hint = hintImage.Get();
    if (isMenuComponent) {
        if (hint) hint->SetActive(false);
        if (continueButton) continueButton->GetNode().SetActive(false);
        if (pressAnywhereButton) pressAnywhereButton->GetNode().SetActive(false);
        return;
    }
    bool pointer = device == InputDevice::MouseKeyboard || device == InputDevice::Touch;
    if (hint) hint->SetActive(!pointer);
    if (EUI::Button* button = continueButton.Get()) {
        button->GetNode().SetActive(true);
        button->SetEnabled(!pointer);
        button->GetNode().SetActive(!pointer);
    }
    // The screen-wide button carries its own line of text: both go under a pad.
    if (EUI::Button* button = pressAnywhereButton.Get()) {
        button->GetNode().SetActive(pointer);
        button->SetEnabled(pointer);
    }
}

void TutorialScreen::OnStarted() {
    ScreenHandler::OnStarted();
    // Every button found below the screen closes it, so the continue button and the screen-wide
    // one need no handlers of their own.
    for (auto* button : GetNode().GetComponentsInChildren<EUI::Button>(true))
        button->Clicked.Add(this, 0, [this](EUI::Button&) { HandleButtonClicked(); });
}

void TutorialScreen::OnDisabled() {
    ScreenHandler::OnDisabled();
    // Unsubscribing comes before the early return below, so it also happens when the trick camera
    // is to be left running or there is no logic controller.
    if (mSubscribedInput && mSubscribedInput == UIInput::Current())
        mSubscribedInput->OnUIStateInput.Remove(this, &TutorialScreen::HandleInputAction);
    mSubscribedInput = nullptr;
    // A trick camera that this tutorial started stops with it; one that ran before goes on.
    if (WasTrickCamActive || !Logic::LogicController::HasInstance()) return;
    Logic::ILevelCamera* camera = Logic::LogicServices::Of(GetEngine()).Camera();
    if (camera && camera->IsTrickCamActive())
        Logic::LogicController::Instance()->Presentation().DeactivateTrickCam();
}

// Mouse control selects the alternative text and title keys. The keys are set before the content
// localizer is enabled, so it never starts on the previous tutorial's key.
void TutorialScreen::SetTutorial(TutorialID newId) {
    bool alternative = IsMouseInControl();
    if (LocalizedGlyphset* localizer = contentLocalizer.Get())
        localizer->SetLocalizedKey(TutorialManager::GetLocalizedKey(newId, alternative));
    LocalizedGlyphset* titleLocalizer = nullptr;
    if (EUI::Text* title = Caption()) {
        titleLocalizer = title->GetNode().GetComponent<LocalizedGlyphset>();
        if (titleLocalizer)
            titleLocalizer->SetLocalizedKey(TutorialManager::GetLocalizedKeyTitle(newId, alternative));
    }
    if (LocalizedGlyphset* localizer = contentLocalizer.Get()) {
        localizer->SetEnabled(true);
        // Replacing an open tutorial shows its new text and title at once.
        if (newId != id) {
            Refresh(localizer);
            Refresh(titleLocalizer);
        }
    }
    if (EUI::Image* image = picture.Get()) {
        auto sprite = TutorialPicture(GetEngine(), TutorialManager::Name(newId));
        image->SetSprite(sprite);
        image->GetNode().SetActive(sprite != nullptr);
    }
    // Stored last, because the comparison above needs the id of the tutorial shown before.
    id = newId;
}

void TutorialScreen::HandleButtonClicked() {
    UIControllerBase* controller = UIControllerBase::InstanceOrNull();
    // The cast also gives null when there is no controller at all, which leads to the same
    // self-hiding path as a controller that hosts no tutorials.
    if (auto* host = dynamic_cast<ITutorialScreenHost*>(controller)) {
        host->HideTutorialScreen();
        return;
    }
    // Outside a level nobody holds the screen: it hides itself.
    SetIsVisible(false);
}

void TutorialScreen::HandleInputAction(InputAction action) {
    // Cancel acts like a click on a button. Inside a menu it is ignored here, and a hidden screen
    // does not react to it either.
    if (action == InputAction::Cancel && !isMenuComponent && IsVisible()) HandleButtonClicked();
}

void TutorialScreen::HandleInputDeviceChanged(InputDevice device) {
    EUI::Button* button = continueButton.Get();
    if (!button) return;
    bool pointer = device == InputDevice::MouseKeyboard || device == InputDevice::Touch;
    if (auto* localizer = button->GetNode().GetComponent<LocalizedGlyphset>()) {
        // The alternative key is only a flag on the localizer; the refresh after it is what puts
        // the matching text on the button.
        localizer->UseAlternativeKey = pointer;
        Refresh(localizer);
    }
    if (button->GetNode().ChildCount() > 0)
        button->GetNode().Child(0)->SetActive(device == InputDevice::GamePad);
    // While the screen is hidden the continue controls are left as they are; OnEnabled chooses
    // them afresh from the device current at that time.
    if (IsVisible()) ChooseContinueMode(device);
}

// --- TutorialButtonHandler

void TutorialButtonHandler::SetLocalizers(LocalizedGlyphset* title, LocalizedGlyphset* content,
                                          EUI::Text* counterLabel) {
    titleLocalizer = title ? title->GetHandle<LocalizedGlyphset>() : nullptr;
    contentLocalizer = content ? content->GetHandle<LocalizedGlyphset>() : nullptr;
    counterTextMesh = counterLabel ? counterLabel->GetHandle<EUI::Text>() : nullptr;
}

void TutorialButtonHandler::OnStarted() {
    UpdateTutorialText();
}

// Redraws text, title, picture and counter from the list entry at the counter. An empty list
// leaves everything as it was.
void TutorialButtonHandler::UpdateTutorialText() {
    if (tutorials.empty()) return;
    // A counter outside the list goes back to the first entry, which keeps the index below valid.
    if (counter < 0 || counter >= static_cast<int>(tutorials.size())) counter = 0;
    const std::string& name = tutorials[static_cast<std::size_t>(counter)];
    using Keys = Localization::LocalizedKeyProvider;
    if (LocalizedGlyphset* localizer = contentLocalizer.Get()) {
        // The list holds plain names; the same name builds the description key here, the title key
        // below and the picture's path.
        localizer->SetLocalizedKey(Keys::BuildKey({"TUTORIAL", name, "Descr"}));
        localizer->SetEnabled(true);
        Refresh(localizer);
    }
    if (LocalizedGlyphset* localizer = titleLocalizer.Get()) {
        localizer->SetLocalizedKey(Keys::BuildKey({"TUTORIAL", name, "Title"}));
        localizer->SetEnabled(true);
        Refresh(localizer);
    }
    if (EUI::Image* image = picture.Get()) {
        auto sprite = TutorialPicture(GetEngine(), name);
        image->SetSprite(sprite);
        image->GetNode().SetActive(sprite != nullptr);
    }
    SetCounterText();
}

void TutorialButtonHandler::SetCounterText() {
    // The counter is zero-based and shown from one: the first of 5 entries reads "1/5".
    if (EUI::Text* label = counterTextMesh.Get())
        label->SetText(fmt::format("{0}/{1}", counter + 1, tutorials.size()));
}

void TutorialButtonHandler::NextTutorial(Direction newDirection) {
    direction = newDirection;
    UpdateCounter(newDirection);
    UpdateTutorialText();
}

// Wraps at both ends. With 5 entries, a step forwards from 4 reaches 5 and becomes 0, and a step
// backwards from 0 reaches -1 and becomes 4. An empty list returns early, since wrapping would
// otherwise leave the counter at -1.
void TutorialButtonHandler::UpdateCounter(Direction step) {
    int count = static_cast<int>(tutorials.size());
    if (count == 0) return;
    counter += step == Direction::Forwards ? 1 : -1;
    if (counter >= count) counter = 0;
    if (counter < 0) counter = count - 1;
}

void TutorialButtonHandler::ActivateNextTutorial(bool doEffect) {
    if (doEffect) DoEffect(nextTutButton.Get());
    NextTutorial(Direction::Forwards);
}

void TutorialButtonHandler::ActivatePrevTutorial(bool doEffect) {
    if (doEffect) DoEffect(prevTutButton.Get());
    NextTutorial(Direction::Backwards);
}

// Flips only the stored direction; the counter and the shown tutorial stay, and the next
// NextTutorial call overwrites it.
void TutorialButtonHandler::ReverseDirection() {
    direction = direction == Direction::Forwards ? Direction::Backwards : Direction::Forwards;
}

void TutorialButtonHandler::DoEffect(EUI::Button* button) {
    if (!button) return;
    if (auto* effect = button->GetNode().GetComponent<UIEffectHandler>()) effect->DoEffect();
}

// --- TutorialNavigationHandler

void TutorialNavigationHandler::OnStarted() {
    // The cycle button's own start is left out: the browser's buttons step it.
    if (auto* browser = GetNode().GetComponent<TutorialButtonHandler>())
        mBrowser = browser->GetHandle<TutorialButtonHandler>();
    if (EUI::Button* button = forwardButton.Get())
        button->Clicked.Add(this, 0, [this](EUI::Button&) { StepForward(true); });
    if (EUI::Button* button = backwardButton.Get())
        button->Clicked.Add(this, 1, [this](EUI::Button&) { StepBackward(true); });
}

void TutorialNavigationHandler::StepForward(bool doEffect) {
    // The browser is stepped without its own button effect, as doEffect is passed on to the base
    // step. The base step runs even when the node has no browser.
    if (TutorialButtonHandler* browser = mBrowser.Get()) browser->ActivateNextTutorial(false);
    CycleButtonBase::StepForward(doEffect);
}

void TutorialNavigationHandler::StepBackward(bool doEffect) {
    if (TutorialButtonHandler* browser = mBrowser.Get()) browser->ActivatePrevTutorial(false);
    CycleButtonBase::StepBackward(doEffect);
}

// --- TutorialDebugger

void TutorialDebugger::OnCreated() {
    // Starting from None makes the first press trigger the id right after it.
    currentId = TutorialID::None;
    maxId = TutorialID::Sneak;
}

void TutorialDebugger::OnEnabled() {
    Logic::LogicServices::Of(GetEngine()).SetTutorialEnforcer(this);
    if (UIControllerBase* controller = UIControllerBase::InstanceOrNull()) {
        // Removed before it is added, so enabling again keeps a single registration. The
        // controller is held by handle so that OnDisabled can find out whether it still exists.
        controller->OnScreenClosed.Remove(this, &TutorialDebugger::HandleScreenClosed);
        controller->OnScreenClosed.Add(this, &TutorialDebugger::HandleScreenClosed);
        mSubscribedController = controller->GetHandle<UIControllerBase>();
    }
    if (mSubscribedInput && mSubscribedInput == UIInput::Current())
        mSubscribedInput->OnUIStateInput.Remove(this, &TutorialDebugger::HandleUIStateInput);
    mSubscribedInput = UIInput::Current();
    if (mSubscribedInput && mSubscribedInput == UIInput::Current())
        mSubscribedInput->OnUIStateInput.Add(this, &TutorialDebugger::HandleUIStateInput);
}

void TutorialDebugger::OnDisabled() {
    Logic::LogicServices& services = Logic::LogicServices::Of(GetEngine());
    // The service is cleared only while it still points here; an enforcer registered later by
    // someone else stays in place.
    if (services.TutorialEnforcer() == this) services.SetTutorialEnforcer(nullptr);
    if (UIControllerBase* controller = mSubscribedController.Get())
        controller->OnScreenClosed.Remove(this, &TutorialDebugger::HandleScreenClosed);
    if (mSubscribedInput && mSubscribedInput == UIInput::Current())
        mSubscribedInput->OnUIStateInput.Remove(this, &TutorialDebugger::HandleUIStateInput);
    mSubscribedInput = nullptr;
    StopRoutine(mCoolDown);
    // Stopping the routine means its last line never runs, so the flag has to be reset by hand.
    coolingDown = false;
}

void TutorialDebugger::HandleUIStateInput(InputAction action) {
    // The last test keeps a cycle action left at None from matching a reported None.
    if (!Enabled() || !GetNode().ActiveInHierarchy() || action != cycleAction || action == InputAction::None)
        return;
    if (!Logic::LogicController::HasInstance()) return;
    Logic::LogicController* logic = Logic::LogicController::Instance();
    Logic::ILevelScreens* screens = Logic::LogicServices::Of(GetEngine()).Screens();
    // A tutorial already on screen is hidden to make room for the next, and the pause test is then
    // skipped. A game paused without a tutorial showing ignores the press.
    if (screens && screens->IsTutorialShown()) {
        if (auto* host = dynamic_cast<ITutorialScreenHost*>(UIControllerBase::InstanceOrNull()))
            host->HideTutorialScreen();
    } else if (logic->IsPaused()) {
        return;
    }
    // Ids are stepped as integers, so the range up to maxId must have no gaps. After Sneak the
    // cycle returns to Alert, not to None.
    int next = static_cast<int>(currentId) + 1;
    if (next > static_cast<int>(maxId)) next = static_cast<int>(TutorialID::Alert);
    currentId = static_cast<TutorialID>(next);
    logic->TriggerTutorial(currentId, false);
}

void TutorialDebugger::HandleScreenClosed(ScreenHandler* screen) {
    // Other screens closing do not matter here, and a delay of zero or less turns the cool-down
    // off.
    if (!dynamic_cast<TutorialScreen*>(screen) || coolDownDelay <= 0) return;
    // Closing another tutorial during the cool-down restarts the full wait. Without the stop, the
    // older routine would clear the flag too early.
    StopRoutine(mCoolDown);
    mCoolDown = StartRoutine(CoolDown());
}

Engine::Routine TutorialDebugger::CoolDown() {
    coolingDown = true;
    co_await Engine::WaitRealSeconds(coolDownDelay);
    coolingDown = false;
}

}  // namespace Brakk::Game::UI
