#pragma once
// The screens between choosing a level and playing it. The loading screen shows the level's title,
// briefing and photo, the player's best score and coins for it and the loading progress; its start
// button appears once the level is ready. The intro screen follows when the level starts: it plays the
// start jingle over the level's title card, tells the scene flow when to start the game (shortly before
// the jingle ends) and reports when the intro is over.

#include "ui/framework/ScreenHandler.h"

#include "world/WorldInterfaces.h"

#include "engine/anim/Clip.h"
#include "engine/scene/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace Brakk::Game {
class DescriptionHandler;
class DescriptionRecord;
}  // namespace Brakk::Game

namespace Brakk::Game::UI {

class LevelLoadingScreen : public ScreenHandler, public IDescribable, public IDescribesLevel {
  public:
    template <class F>
    static void Reflect(F& f) {
        ScreenHandler::Reflect(f);
        f.Field("levelIcon", &LevelLoadingScreen::levelIcon);
        f.Field("coinsLabel", &LevelLoadingScreen::coinsLabel);
        f.Field("perfectMarker", &LevelLoadingScreen::perfectMarker);
        f.Field("highScoreLabel", &LevelLoadingScreen::highScoreLabel);
        f.Field("levelTitle", &LevelLoadingScreen::levelTitle);
        f.Field("levelBriefing", &LevelLoadingScreen::levelBriefing);
        f.Field("startButton", &LevelLoadingScreen::startButton);
        f.Field("cancelButton", &LevelLoadingScreen::cancelButton);
        f.Field("progressFill", &LevelLoadingScreen::progressFill);
        f.Field("progressCaption", &LevelLoadingScreen::progressCaption);
    }

    Engine::Event<> OnStartGameButtonPressed;
    Engine::Event<> OnScreenCanceled;

    void SetDescription(const DescriptionRecord& description);
    void SetIconSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetScreenScoreValues(int highScore, int achievedCoins, bool showPerfect);
    void SetLoadingProgress(float progress);
    float LoadingProgress() const { return mProgress; }
    bool IsLevelReadyToStart() const;
    void SetIsLevelReadyToStart(bool ready);
    void HandleSubmitEvent();
    void HandleCancelEvent();
    void OnSubmit(Engine::UI::UIEvent& evt) override;
    void OnCancel(Engine::UI::UIEvent& evt) override;

    using ScreenHandler::Show;
    void Show(float fade) override;

    std::string GetLogicName() const override;
    std::string GetLevelName() const override { return GetLogicName(); }
    DescriptionRecord* Description() const override;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void HandleDescriptionChanged(DescriptionHandler* handler);
    void HandleStartClicked(Engine::UI::Button&) { HandleSubmitEvent(); }
    void HandleCancelClicked(Engine::UI::Button&) { HandleCancelEvent(); }
    void RefreshProgressCaption();

    Engine::Handle<Engine::UI::Image> levelIcon;
    Engine::Handle<Engine::UI::Text> coinsLabel;
    Engine::Handle<Engine::Node> perfectMarker;
    Engine::Handle<Engine::UI::Text> highScoreLabel;
    Engine::Handle<Engine::UI::Text> levelTitle;
    Engine::Handle<Engine::UI::Text> levelBriefing;
    Engine::Handle<Engine::UI::Button> startButton;
    Engine::Handle<Engine::UI::Button> cancelButton;
    Engine::Handle<Engine::UI::Image> progressFill;
    Engine::Handle<Engine::UI::Text> progressCaption;
    Engine::Handle<DescriptionHandler> descriptionHandler;
    float mProgress = 0;
};

class LevelIntroScreen : public ScreenHandler {
  public:
    static constexpr std::string_view HandleGameStartTriggerMethodName = "HandleGameStartTrigger";

    template <class F>
    static void Reflect(F& f) {
        ScreenHandler::Reflect(f);
        f.Field("introLength", &LevelIntroScreen::introLength);
        f.Field("defaultLevelStartPreroll", &LevelIntroScreen::_defaultLevelStartPreroll);
        f.Field("houseLevelStartPreroll", &LevelIntroScreen::_houseLevelStartPreroll);
        f.Field("cancelOnButtonPress", &LevelIntroScreen::cancelOnButtonPress);
    }

    Engine::Event<> OnLevelIntroFinished;
    // The seconds of game time since the intro started.
    Engine::Event<float> OnStartGameTrigger;

    // The delay of the start trigger for this level: the start jingle's length less the pre-roll, or
    // the intro's own length without a jingle.
    float StartDelay() const;
    bool IsStartTriggerPending() const { return mTriggerPending; }

    using ScreenHandler::Hide;
    using ScreenHandler::Show;
    void Show(float fade) override;
    void Hide(float fade) override;
    void HandleGameStartTrigger();
    void HandleIntroFinished();
    void OnSubmit(Engine::UI::UIEvent& evt) override;
    void OnCancel(Engine::UI::UIEvent& evt) override;
    // An on-screen button's press, taken as the submit action.
    void HandleSubmitEvent();

  private:
    void Skip();

    float introLength = 9;  // seconds: how long the title card stays without a jingle
    float _defaultLevelStartPreroll = 1;
    float _houseLevelStartPreroll = 6.04f;
    bool cancelOnButtonPress = true;
    float introStartTime = 0;
    bool mTriggerPending = false;
    bool mRunning = false;
};

}  // namespace Brakk::Game::UI
