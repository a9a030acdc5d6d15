/*
 * Runs the loading screen and the intro card that come before play. On the loading screen a
 * description passes through a DescriptionHandler, whose change event fills title and briefing,
 * while progress and readiness are set from outside; readiness swaps the progress display for the
 * start button. The intro card raises its start trigger after a delay fitted to the start jingle,
 * or earlier if it is hidden. Neither screen starts a level itself: they raise events, and the
 * listeners act.
 */
#include "ui/screens/LevelLoadingScreen.h"

#include "ui/framework/UIControllerBase.h"
#include "ui/screens/LevelScreenHost.h"
#include "ui/screens/ScreenTexts.h"

#include "flow/GameAudioPlayer.h"
#include "localization/LocalizedKeys.h"
#include "logic/controller/LogicController.h"
#include "world/descriptions/DescriptionHandler.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

namespace Brakk::Game::UI {

namespace EUI = Engine::UI;

// --- loading

void LevelLoadingScreen::OnCreated() {
    ScreenHandler::OnCreated();
    if (!levelIcon || !highScoreLabel || !levelTitle || !levelBriefing || !startButton)
        Engine::Log::Error("LevelLoadingScreen: missing some UI-element assignements...");
    // A handler already on the node is reused and one is added otherwise, so the screen has one
    // either way.
    auto* handler = GetNode().GetComponent<DescriptionHandler>();
    if (!handler) handler = GetNode().AddComponent<DescriptionHandler>();
    descriptionHandler = handler->GetHandle<DescriptionHandler>();
    if (EUI::Button* start = startButton.Get())
        start->Clicked.Add(this, &LevelLoadingScreen::HandleStartClicked);
    if (EUI::Button* back = cancelButton.Get())
        back->Clicked.Add(this, &LevelLoadingScreen::HandleCancelClicked);
}

void LevelLoadingScreen::OnEnabled() {
    ScreenHandler::OnEnabled();
    // A newly enabled screen begins as not ready, so a start button left over from the previous
    // level can't be pressed.
    SetIsLevelReadyToStart(false);
    if (DescriptionHandler* handler = descriptionHandler.Get()) {
        handler->OnDescriptionChanged.Remove(this, &LevelLoadingScreen::HandleDescriptionChanged);
        handler->OnDescriptionChanged.Add(this, &LevelLoadingScreen::HandleDescriptionChanged);
    }
}

void LevelLoadingScreen::OnDisabled() {
    if (DescriptionHandler* handler = descriptionHandler.Get())
        handler->OnDescriptionChanged.Remove(this, &LevelLoadingScreen::HandleDescriptionChanged);
    ScreenHandler::OnDisabled();
}

void LevelLoadingScreen::Show(float fade) {
    // The first start shows an already shown screen again; its progress stays.
    bool wasVisible = IsVisible() && !IsInitialStart();
    ScreenHandler::Show(fade);
    // Without a picture the icon node is switched off, so that no blank image shows.
    if (EUI::Image* icon = levelIcon.Get(); icon && !icon->GetSprite()) SetIconSprite(nullptr);
    if (!wasVisible) SetLoadingProgress(0);
}

void LevelLoadingScreen::SetDescription(const DescriptionRecord& description) {
    DescriptionHandler* handler = descriptionHandler.Get();
    if (!handler) return;
    handler->SetDescription(description);
    handler->Localize();
    SetIconSprite(description.IconSprite());
}

void LevelLoadingScreen::SetIconSprite(std::shared_ptr<Engine::Sprite> sprite) {
    EUI::Image* icon = levelIcon.Get();
    if (!icon) return;
    // The test comes before std::move, which may leave the pointer empty.
    bool has = sprite != nullptr;
    icon->SetSprite(std::move(sprite));
    icon->GetNode().SetActive(has);
}

void LevelLoadingScreen::SetScreenScoreValues(int highScore, int achievedCoins, bool showPerfect) {
    SetShownText(highScoreLabel.Get(), fmt::format("{}", highScore));
    DescriptionRecord* record = Description();
    // The coin goal is the description's integer data; without a description it is shown as 0, as
    // in "5 / 0".
    int achievable = record ? record->IntegerData() : 0;
    SetShownText(coinsLabel.Get(), fmt::format("{} / {}", achievedCoins, achievable));
    if (Engine::Node* marker = perfectMarker.Get()) marker->SetActive(showPerfect);
}

void LevelLoadingScreen::SetLoadingProgress(float progress) {
    // Clamped to the range 0 to 1: 1.2 becomes 1 and -0.1 becomes 0.
    mProgress = progress < 0 ? 0 : (progress > 1 ? 1 : progress);
    SetBarFill(progressFill.Get(), mProgress);
}

bool LevelLoadingScreen::IsLevelReadyToStart() const {
    EUI::Button* start = startButton.Get();
    // Readiness has no flag of its own; it is read from the button, so a start button that is
    // missing, hidden or disabled means not ready.
    return start && start->Interactable() && start->GetNode().ActiveInHierarchy() && start->Enabled();
}

void LevelLoadingScreen::SetIsLevelReadyToStart(bool ready) {
    if (EUI::Text* text = progressCaption.Get()) text->GetNode().SetActive(!ready);
    if (EUI::Image* fill = progressFill.Get()) {
        // Switching the parent takes the whole bar away, not just the fill.
        if (Engine::Node* bar = fill->GetNode().Parent()) bar->SetActive(!ready);
    }
    RefreshProgressCaption();
    if (EUI::Button* start = startButton.Get()) {
        start->SetInteractable(ready);
        start->GetNode().SetActive(ready);
        if (ready) {
            if (UIControllerBase* controller = UIControllerBase::InstanceOrNull();
                controller && controller->Enabled())
                UIInput::Of(GetEngine()).SetSelected(GetEngine(), &start->GetNode(), false);
        }
    }
}

void LevelLoadingScreen::RefreshProgressCaption() {
    SetScreenText(progressCaption.Get(), "GENERIC|Loading", "Loading");
}

void LevelLoadingScreen::HandleSubmitEvent() {
    if (IsLevelReadyToStart()) OnStartGameButtonPressed.Raise();
}

void LevelLoadingScreen::HandleCancelEvent() {
    OnScreenCanceled.Raise();
}

void LevelLoadingScreen::OnSubmit(EUI::UIEvent& evt) {
    ScreenHandler::OnSubmit(evt);
    if (!evt.used) HandleSubmitEvent();
}

void LevelLoadingScreen::OnCancel(EUI::UIEvent& evt) {
    ScreenHandler::OnCancel(evt);
    if (evt.used || !IsVisible()) return;
    evt.used = true;
    OnScreenCanceled.Raise();
}

void LevelLoadingScreen::HandleDescriptionChanged(DescriptionHandler* handler) {
    // Ignores other handlers and a handler without a description, since the record is dereferenced
    // next.
    if (handler != descriptionHandler.Get() || !handler->Description()) return;
    const DescriptionRecord& record = *handler->Description();
    SetShownText(levelTitle.Get(), record.LevelTitle());
    SetShownText(levelBriefing.Get(), record.BriefingText());
    RefreshProgressCaption();
}

DescriptionRecord* LevelLoadingScreen::Description() const {
    DescriptionHandler* handler = descriptionHandler.Get();
    return handler ? handler->Description() : nullptr;
}

std::string LevelLoadingScreen::GetLogicName() const {
    if (DescriptionRecord* record = Description()) return record->LogicName();
    // Without a description the name is made from the node's own name.
    return Localization::LocalizedKeyProvider::ToUIKey({GetNode().Name()});
}

// --- intro

float LevelIntroScreen::StartDelay() const {
    // introLength counts only when there is no start jingle. Otherwise a jingle of 4 seconds with
    // a preroll of 1 gives 3, so the trigger comes while it still sounds; one of 0.5 seconds would
    // give -0.5 and is raised to 0.
    float delay = introLength;
    GameAudioPlayer* audio = GameAudioPlayer::Instance();
    auto jingle = audio ? audio->GetJingleClip(Logic::JingleType::Start) : nullptr;
    if (!jingle) return delay;
    delay = jingle->Length();
    Logic::LogicController* logic =
        Logic::LogicController::HasInstance() ? Logic::LogicController::Instance() : nullptr;
    if (logic && logic->IsCurrentLevelInitialized() && logic->CurrentLevel())
        delay -= logic->CurrentLevel()->IsHouseLevel() ? _houseLevelStartPreroll : _defaultLevelStartPreroll;
    return delay < 0 ? 0 : delay;
}

void LevelIntroScreen::Show(float fade) {
    ScreenHandler::Show(fade);
    // A second Show during a running intro must not replay the jingle or schedule another trigger.
    if (mRunning) return;
    float delay = StartDelay();
    if (GameAudioPlayer* audio = GameAudioPlayer::Instance();
        audio && audio->GetJingleClip(Logic::JingleType::Start))
        audio->PlayStartJingle();
    // The card has no animation of its own to wait for, so the trigger is always scheduled.
    mRunning = true;
    mTriggerPending = true;
    introStartTime = GetEngine().GetTime().Now();
    Invoke(HandleGameStartTriggerMethodName, delay, [this] { HandleGameStartTrigger(); });
}

void LevelIntroScreen::HandleGameStartTrigger() {
    // Hide can call this before the delay is over; cancelling drops the timed call, and clearing
    // the flag before raising keeps a listener that hides the screen from setting it off again.
    CancelInvoke(HandleGameStartTriggerMethodName);
    if (!mTriggerPending) return;
    mTriggerPending = false;
    // Listeners get the time really elapsed, which is shorter than the delay when the intro is cut
    // short.
    OnStartGameTrigger.Raise(GetEngine().GetTime().Now() - introStartTime);
    HandleIntroFinished();
}

void LevelIntroScreen::HandleIntroFinished() {
    if (!mRunning) return;
    mRunning = false;
    OnLevelIntroFinished.Raise();
}

void LevelIntroScreen::Hide(float fade) {
    // Hiding early still delivers a pending start trigger, without which its listeners would never
    // hear of the start.
    if (mTriggerPending) HandleGameStartTrigger();
    ScreenHandler::Hide(fade);
    mRunning = false;
    OnLevelIntroFinished.Raise();
}

void LevelIntroScreen::Skip() {
    if (!cancelOnButtonPress) return;
    if (ILevelScreenHost* host = LevelScreenHosts::Current())
        host->HideLevelIntroScreen();
    else
        Hide();
}

void LevelIntroScreen::OnSubmit(EUI::UIEvent& evt) {
    ScreenHandler::OnSubmit(evt);
    if (evt.used || !IsVisible()) return;
    evt.used = true;
    Skip();
}

void LevelIntroScreen::HandleSubmitEvent() {
    // A fresh event passes through OnSubmit, so the same visibility check applies as for real
    // input.
    EUI::UIEvent evt;
    OnSubmit(evt);
}

void LevelIntroScreen::OnCancel(EUI::UIEvent& evt) {
    ScreenHandler::OnCancel(evt);
    if (evt.used || !IsVisible()) return;
    evt.used = true;
    Skip();
}

}  // namespace Brakk::Game::UI
