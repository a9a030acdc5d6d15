/*
 * Runs the pause menu, its tutorials page and the result screen of a level. In the pause and
 * result screens, clicks arrive in one handler that compares the button's address with the
 * handles, and submit or cancel events reuse it with a fixed button. Work outside the screens goes
 * through the current level host, the level flow and the logic controller, which are fetched at
 * the time of use and may be absent. In the pause menu, finish, restart and quit pass through a
 * message box first, and its Ok answer does the work.
 */
#include "ui/screens/LevelEndScreen.h"

#include "ui/framework/Extensions.h"
#include "ui/screens/LevelScreenHost.h"
#include "ui/screens/ScreenTexts.h"

#include "logic/controller/LogicController.h"
#include "logic/score/GameScore.h"
#include "world/descriptions/DescriptionRecord.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <cmath>

#include <fmt/format.h>

namespace Brakk::Game::UI {

namespace EUI = Engine::UI;

namespace {

// Asks HasInstance first, so callers get null when no logic controller exists.
Logic::LogicController* Logic() {
    return Logic::LogicController::HasInstance() ? Logic::LogicController::Instance() : nullptr;
}

}  // namespace

// --- pause

void LevelPauseScreen::OnCreated() {
    MarkCaptioned();
    ScreenHandler::OnCreated();
    if (EUI::Text* text = Caption()) text->SetRichText(true);
}

void LevelPauseScreen::OnEnabled() {
    ScreenHandler::OnEnabled();
    // The texts are fetched again at each enabling and stored, so a message box opened later uses
    // what was current at that time.
    okButtonText = ScreenText(okButtonKey, "Yes");
    cancelButtonText = ScreenText(cancelButtonKey, "No");
    restartPanelHeader = ScreenText(restartPanelHeaderKey, "Restart");
    quitPanelHeader = ScreenText(quitPanelHeaderKey, "Quit");
    confirmationPanelBody = ScreenText(confirmationPanelBodyKey, "Are you sure?");
    finishPanelHeader = ScreenText(finishPanelHeaderKey, "Finish");
    finishPanelBody = ScreenText(finishPanelBodyKey, "The round counts as won.");
}

void LevelPauseScreen::OnStarted() {
    ScreenHandler::OnStarted();
    for (EUI::Button* button : GetNode().GetComponentsInChildren<EUI::Button>(true)) {
        // Covers the buttons below this node, so one without a handle here still reaches
        // HandleButtonClicked. Removing first prevents a double subscription.
        button->Clicked.Remove(this, &LevelPauseScreen::HandleButtonClicked);
        button->Clicked.Add(this, &LevelPauseScreen::HandleButtonClicked);
    }
}

// Without a logic controller the minimum counts as not reached, which keeps finishing locked.
bool LevelPauseScreen::IsMinimumReached() const {
    Logic::LogicController* logic = Logic();
    return logic && logic->TheGameScore().HasAchievedMinCoins();
}

void LevelPauseScreen::Show(float fade) {
    ScreenHandler::Show(fade);
    // Checked at each showing, since the coins may have reached the minimum after the last pause.
    if (EUI::Button* finish = finishGameButton.Get()) finish->SetInteractable(IsMinimumReached());
    Logic::LogicController* logic = Logic();
    LevelRoot* level = logic ? logic->CurrentLevel() : nullptr;
    DescriptionRecord* record = level ? level->Description() : nullptr;
    // Controller, level and description may each be missing; the label is then emptied, so no
    // earlier level's name stays.
    SetShownText(levelNameText.Get(), record ? record->LevelTitle() : std::string());
}

void LevelPauseScreen::OpenConfirmation(const std::string& title, const std::string& body,
                                        void (LevelPauseScreen::*handler)(MessageBox&, MessageBoxEvent,
                                                                          bool)) {
    MessageBox* box = ShowMessageBox(
        title, body, okButtonText, cancelButtonText, MessageType::Info,
        [this, handler](MessageBox& b, MessageBoxEvent e, bool close) { (this->*handler)(b, e, close); });
    // When no box could be opened the handle is cleared, so CurrentMessageBox does not return an
    // earlier one.
    currMessageBox = box ? box->GetHandle<MessageBox>() : nullptr;
}

void LevelPauseScreen::HandleButtonClicked(EUI::Button& button) {
    ILevelScreenHost* host = LevelScreenHosts::Current();
    // The button is a reference and so has a real address, which never equals the null of an unset
    // handle; an unassigned button just fails its comparison.
    if (&button == finishGameButton.Get()) {
        OpenConfirmation(finishPanelHeader, finishPanelBody, &LevelPauseScreen::HandleFinishMessageBox);
    } else if (&button == optionsButton.Get()) {
        // The options take the pause screen's place before it goes, so the level stays paused.
        if (host && host->ShowOptionsScreen()) host->HidePauseScreen();
    } else if (&button == tutorialsButton.Get()) {
        if (host && host->ShowPauseTutorialsScreen()) host->HidePauseScreen();
    } else if (&button == restartLevelButton.Get()) {
        OpenConfirmation(restartPanelHeader, confirmationPanelBody,
                         &LevelPauseScreen::HandleRestartMessageBox);
    } else if (&button == quitButton.Get()) {
        OpenConfirmation(quitPanelHeader, confirmationPanelBody, &LevelPauseScreen::HandleQuitMessageBox);
    } else if (host) {
        // Resume has no branch of its own: it ends up here with any button not matched above, and
        // closes the pause screen.
        host->HidePauseScreen();
    } else {
        Hide();
    }
}

void LevelPauseScreen::OnCancel(EUI::UIEvent& evt) {
    ScreenHandler::OnCancel(evt);
    // An event the base class has used, or one that arrives while the screen is hidden, is left
    // alone; marking it used afterwards tells later receivers that it was handled.
    if (evt.used || !IsVisible()) return;
    evt.used = true;
    if (EUI::Button* resume = resumeButton.Get()) HandleButtonClicked(*resume);
}

void LevelPauseScreen::HandleFinishMessageBox(MessageBox&, MessageBoxEvent event, bool) {
    // The minimum is tested again on the answer, because the button's state dates from the last
    // Show.
    if (event != MessageBoxEvent::Ok || !IsMinimumReached()) return;
    if (ILevelScreenHost* host = LevelScreenHosts::Current()) host->HidePauseScreen();
    if (Logic::LogicController* logic = Logic()) logic->EndGame(true);
}

void LevelPauseScreen::HandleRestartMessageBox(MessageBox&, MessageBoxEvent event, bool) {
    if (event != MessageBoxEvent::Ok) return;
    if (ILevelScreenHost* host = LevelScreenHosts::Current()) host->HidePauseScreen();
    if (Logic::LogicController* logic = Logic()) logic->TerminateGame();
    if (ILevelFlow* flow = LevelScreenHosts::CurrentFlow()) flow->ReloadCurrentLevelScene();
}

void LevelPauseScreen::HandleQuitMessageBox(MessageBox&, MessageBoxEvent event, bool) {
    if (event != MessageBoxEvent::Ok) return;
    if (Logic::LogicController* logic = Logic()) logic->TerminateGame();
    if (ILevelFlow* flow = LevelScreenHosts::CurrentFlow()) flow->LoadStartupScene(false, true);
}

void LevelPauseTutorialsScreen::OnCancel(EUI::UIEvent& evt) {
    ScreenHandler::OnCancel(evt);
    if (evt.used || !IsVisible()) return;
    evt.used = true;
    if (ILevelScreenHost* host = LevelScreenHosts::Current()) {
        // The pause screen is shown before the tutorials go, so there is no moment with neither of
        // them up.
        host->ShowPauseScreen();
        host->HidePauseTutorialsScreen();
    }
}

// --- level end

void LevelEndScreen::OnCreated() {
    MarkCaptioned();
    ScreenHandler::OnCreated();
    // A missing reference is logged and the screen goes on; the code below tests the buttons
    // before using them.
    if (!coinsCountLabel || !coinsScoreLabel || !bonusCountLabel || !bonusScoreLabel || !perfectCountLabel ||
        !perfectScoreLabel || !timeValueLabel || !timeScoreLabel || !lifesCountLabel || !lifesScoreLabel ||
        !totalScoreLabel)
        Engine::Log::Error("LevelEndScreen: some TextField assignements are missing ....");
    if (!continueButton || !restartButton)
        Engine::Log::Error("LevelEndScreen: some Button assignements are missing ....");
    if (EUI::Text* text = Caption()) text->SetRichText(true);
    for (EUI::Button* button : {continueButton.Get(), restartButton.Get()}) {
        if (button) button->Clicked.Add(this, &LevelEndScreen::HandleButtonClicked);
    }
    RebuildCaptions();
}

void LevelEndScreen::OnEnabled() {
    ScreenHandler::OnEnabled();
    // Built again here so that texts changed since creation, by another language for instance,
    // reach the next result.
    RebuildCaptions();
}

void LevelEndScreen::RebuildCaptions() {
    perfectCaption = UIColors::Colorize(ScreenText(PerfectLocalizedKey, "PERFECT"), UIColors::Yellow);
    bonusCaption = UIColors::Colorize(ScreenText(BonusLocalizedKey, "BONUS"), UIColors::Orange);
    successCaption = UIColors::Colorize(ScreenText(SuccessLocalizedKey, "PASSED"), UIColors::Green);
    failureCaption = UIColors::Colorize(ScreenText(FailureLocalizedKey, "FAILED"), UIColors::Red);
}

std::string LevelEndScreen::TimeText(int ticks, float tickLength) {
    // Whole seconds; the millisecond of slack keeps a float tick length from losing a second.
    auto total = static_cast<long long>(std::floor(static_cast<double>(ticks) * tickLength + 1e-3));
    // With 3000 ticks of 0.02f the product is just under 60; the slack lifts it over, giving
    // "01:00" and not "00:59". A total of 3725 gives 1 hour, 62 % 60 = 2 minutes and 5 seconds, so
    // "1:02:05".
    long long hours = total / 3600;
    long long minutes = (total / 60) % 60;
    long long seconds = total % 60;
    if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, seconds);
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

std::string LevelEndScreen::CaptionFor(const GameScore& score) const {
    if (score.HasAchievedBonus()) return bonusCaption;
    if (score.HasAchievedPerfect()) return perfectCaption;
    return successCaption;
}

void LevelEndScreen::DisplayResult(const GameScore& score, bool won, float tickLength) {
    // The two panels are switched as opposites, so a reused screen does not keep the panel of the
    // last result.
    if (Engine::Node* failed = failedPanel.Get()) failed->SetActive(!won);
    if (Engine::Node* results = resultsPanel.Get()) results->SetActive(won);
    if (!won) {
        // The failed panel carries its own title; the caption says the level was lost.
        SetShownText(Caption(), failureCaption);
        return;
    }
    SetShownText(Caption(), CaptionFor(score));
    auto number = [](EUI::Text* label, long long value) { SetShownText(label, fmt::format("{}", value)); };
    number(coinsCountLabel.Get(), score.CoinCount());
    number(coinsScoreLabel.Get(), score.CoinScore());
    number(bonusCountLabel.Get(), score.BonusCount());
    number(bonusScoreLabel.Get(), score.BonusScore());
    number(perfectCountLabel.Get(), score.HasAchievedPerfect() ? 1 : 0);
    number(perfectScoreLabel.Get(), score.PerfectScore());
    SetShownText(timeValueLabel.Get(), TimeText(score.GameTimeTicks(), tickLength));
    number(timeScoreLabel.Get(), score.TimeScore(tickLength));
    number(lifesCountLabel.Get(), score.LivesCount());
    number(lifesScoreLabel.Get(), score.LivesScore());
    number(totalScoreLabel.Get(), score.TotalScore(tickLength));
}

void LevelEndScreen::HandleButtonClicked(EUI::Button& button) {
    ILevelScreenHost* host = LevelScreenHosts::Current();
    ILevelFlow* flow = LevelScreenHosts::CurrentFlow();
    if (&button == restartButton.Get()) {
        if (host) host->HideLevelEndScreen();
        if (flow) flow->ReloadCurrentLevelScene();
    } else if (&button == continueButton.Get()) {
        if (host) host->HideLevelEndScreen();
        if (!flow) return;
        // The first choice is the next level that is unlocked and not yet solved; without one, the
        // level that simply follows is taken.
        std::optional<std::string> next = flow->NextUnsolvedAndUnlockedLevelName();
        if (!next) next = flow->NextLevelName();
        flow->ShowLevelSelect(next);
    }
}

void LevelEndScreen::OnSubmit(EUI::UIEvent& evt) {
    ScreenHandler::OnSubmit(evt);
    if (evt.used || !IsVisible()) return;
    evt.used = true;
    // Submit stands for continue, and Cancel below for restart, with the same effects as a click.
    if (EUI::Button* button = continueButton.Get()) HandleButtonClicked(*button);
}

void LevelEndScreen::OnCancel(EUI::UIEvent& evt) {
    ScreenHandler::OnCancel(evt);
    if (evt.used || !IsVisible()) return;
    evt.used = true;
    if (EUI::Button* button = restartButton.Get()) HandleButtonClicked(*button);
}

}  // namespace Brakk::Game::UI
