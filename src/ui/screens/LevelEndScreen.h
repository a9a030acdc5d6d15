/*
 * Lays out three screens; the controls of the pause and level-end screens are handles named to the
 * reflection system, and a handle may be empty. The pause screen keeps its localized texts and the
 * last message box, and its three message box handlers carry out what the player has confirmed.
 * The level-end screen is filled by DisplayResult and keeps the score only as label text, while
 * clicks leave through HandleButtonClicked. In both, keys are turned into texts when the screen is
 * enabled.
 */
#pragma once
// The screens that interrupt or end a running level. The pause screen offers resume, options,
// tutorials, restart, finish and quit; restart, finish and quit ask first. The level-end screen shows a
// won level's score breakdown, or the failed panel, and offers continue and restart.

#include "ui/framework/MessageBox.h"
#include "ui/framework/ScreenHandler.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace Brakk::Game {
// Used by reference only, so the declaration is enough and the score header stays out of this one.
class GameScore;
}

namespace Brakk::Game::UI {

class LevelPauseScreen : public ScreenHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        // The base fields are reflected first. The strings are the names the handles are known by,
        // so renaming one breaks data that uses the old name.
        ScreenHandler::Reflect(f);
        f.Field("resumeButton", &LevelPauseScreen::resumeButton);
        f.Field("optionsButton", &LevelPauseScreen::optionsButton);
        f.Field("tutorialsButton", &LevelPauseScreen::tutorialsButton);
        f.Field("restartLevelButton", &LevelPauseScreen::restartLevelButton);
        f.Field("finishGameButton", &LevelPauseScreen::finishGameButton);
        f.Field("quitButton", &LevelPauseScreen::quitButton);
        f.Field("levelNameText", &LevelPauseScreen::levelNameText);
    }

    void HandleButtonClicked(Engine::UI::Button& button);
    void HandleFinishMessageBox(MessageBox& box, MessageBoxEvent event, bool willClose);
    void HandleRestartMessageBox(MessageBox& box, MessageBoxEvent event, bool willClose);
    void HandleQuitMessageBox(MessageBox& box, MessageBoxEvent event, bool willClose);
    MessageBox* CurrentMessageBox() const { return currMessageBox.Get(); }

    using ScreenHandler::Show;
    // The using line above keeps the other Show overloads of the base callable, which this
    // override alone would hide.
    void Show(float fade) override;
    void OnCancel(Engine::UI::UIEvent& evt) override;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;

  private:
    // Takes the member function that gets the box's answer; the finish, restart and quit handlers
    // all have this signature.
    void OpenConfirmation(const std::string& title, const std::string& body,
                          void (LevelPauseScreen::*handler)(MessageBox&, MessageBoxEvent, bool));
    bool IsMinimumReached() const;

    Engine::Handle<Engine::UI::Button> resumeButton;
    Engine::Handle<Engine::UI::Button> optionsButton;
    Engine::Handle<Engine::UI::Button> tutorialsButton;
    Engine::Handle<Engine::UI::Button> restartLevelButton;
    Engine::Handle<Engine::UI::Button> finishGameButton;
    Engine::Handle<Engine::UI::Button> quitButton;
    Engine::Handle<Engine::UI::Text> levelNameText;
    // Unlike the handles above, the keys are not named in Reflect, so the values here are the ones
    // in use.
    std::string restartPanelHeaderKey = "UI|PausePanel|Restart";
    // Finishing ends the round as won: its question has a title and a body of its own, not the ones of
    // leaving, which say the round counts as lost.
    std::string finishPanelHeaderKey = "UI|PausePanel|FinishTitle";
    std::string finishPanelBodyKey = "UI|PausePanel|FinishConfirm";
    std::string quitPanelHeaderKey = "UI|PausePanel|Quit";
    std::string confirmationPanelBodyKey = "UI|PausePanel|Confirm";
    std::string okButtonKey = "GENERIC|STRING|mb_yes";
    std::string cancelButtonKey = "GENERIC|STRING|mb_no";
    // Filled from the keys in OnEnabled and empty until then.
    std::string okButtonText, cancelButtonText, restartPanelHeader, finishPanelHeader, quitPanelHeader,
        confirmationPanelBody, finishPanelBody;
    Engine::Handle<MessageBox> currMessageBox;
};

// Adds only the way back: Cancel shows the pause screen again and then hides this one.
class LevelPauseTutorialsScreen : public ScreenHandler {
  public:
    void OnCancel(Engine::UI::UIEvent& evt) override;
};

class LevelEndScreen : public ScreenHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        ScreenHandler::Reflect(f);
        f.Field("resultsPanel", &LevelEndScreen::resultsPanel);
        f.Field("failedPanel", &LevelEndScreen::failedPanel);
        f.Field("coinsCountLabel", &LevelEndScreen::coinsCountLabel);
        f.Field("coinsScoreLabel", &LevelEndScreen::coinsScoreLabel);
        f.Field("bonusCountLabel", &LevelEndScreen::bonusCountLabel);
        f.Field("bonusScoreLabel", &LevelEndScreen::bonusScoreLabel);
        f.Field("perfectCountLabel", &LevelEndScreen::perfectCountLabel);
        f.Field("perfectScoreLabel", &LevelEndScreen::perfectScoreLabel);
        f.Field("timeValueLabel", &LevelEndScreen::timeValueLabel);
        f.Field("timeScoreLabel", &LevelEndScreen::timeScoreLabel);
        f.Field("lifesCountLabel", &LevelEndScreen::lifesCountLabel);
        f.Field("lifesScoreLabel", &LevelEndScreen::lifesScoreLabel);
        f.Field("totalScoreLabel", &LevelEndScreen::totalScoreLabel);
        f.Field("continueButton", &LevelEndScreen::continueButton);
        f.Field("restartButton", &LevelEndScreen::restartButton);
    }

    // The playing time of that many logic ticks: "mm:ss", with "h:" in front when there are hours.
    static std::string TimeText(int ticks, float tickLength);
    // The caption of a won level: bonus before perfect before plain success.
    std::string CaptionFor(const GameScore& score) const;

    // With won false, only the panels and the caption are updated; the score labels are filled for
    // a won level.
    void DisplayResult(const GameScore& score, bool won, float tickLength);
    void HandleButtonClicked(Engine::UI::Button& button);
    void OnSubmit(Engine::UI::UIEvent& evt) override;
    void OnCancel(Engine::UI::UIEvent& evt) override;

  protected:
    void OnCreated() override;
    void OnEnabled() override;

  private:
    void RebuildCaptions();

    // After DisplayResult one of these two is active, if both are assigned: results when won,
    // failed when lost.
    Engine::Handle<Engine::Node> resultsPanel;
    Engine::Handle<Engine::Node> failedPanel;
    // Pairs of count and score, with the time as text in place of a count, and the total on its
    // own; OnCreated logs an error if any of the eleven is missing.
    Engine::Handle<Engine::UI::Text> coinsCountLabel, coinsScoreLabel, bonusCountLabel, bonusScoreLabel,
        perfectCountLabel, perfectScoreLabel, timeValueLabel, timeScoreLabel, lifesCountLabel,
        lifesScoreLabel, totalScoreLabel;
    Engine::Handle<Engine::UI::Button> continueButton;
    Engine::Handle<Engine::UI::Button> restartButton;
    std::string PerfectLocalizedKey = "GENERIC|GAMEOVER|perfect";
    std::string BonusLocalizedKey = "GENERIC|GAMEOVER|bonus";
    std::string SuccessLocalizedKey = "GENERIC|GAMEOVER|success";
    std::string FailureLocalizedKey = "GENERIC|GAMEOVER|failed";
    // Hold coloured text ready to show; DisplayResult picks one and never builds a caption itself.
    std::string perfectCaption, bonusCaption, successCaption, failureCaption;
};

}  // namespace Brakk::Game::UI
