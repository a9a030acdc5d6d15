#pragma once
// The level select screen: every level of the season sequence as a photo button, one row a season in a
// vertical scroll view. The buttons open and lock from the savegame and the season locks, show each
// level's best coins and a perfect marker; each season's caption shows the coins collected against the
// coins needed to open the next one. A click on an open level reports its scene path.
//
// The rows and buttons are made from their templates when the screen is created, one for each season
// and level of the user data's sequence, in sequence order.

#include "ui/framework/ScreenHandler.h"

#include "world/WorldInterfaces.h"

#include "engine/scene/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Brakk::Game {
class DescriptionHandler;
class DescriptionRecord;
class LevelSetSequence;
}  // namespace Brakk::Game

namespace Brakk::Game::Localization {
class LanguageManager;
}

namespace Brakk::Game::UI {

class LevelSelectScreen;

class LevelSelectButton : public Engine::Component,
                          public IDescribable,
                          public IDescribesLevel,
                          public Engine::UI::SelectHandler,
                          public Engine::UI::PointerEnterHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("iconImage", &LevelSelectButton::iconImage);
        f.Field("caption", &LevelSelectButton::caption);
        f.Field("sceneName", &LevelSelectButton::_sceneName);
        f.Field("selectedScaleFactor", &LevelSelectButton::selectedScaleFactor);
        f.Field("punchScaleFactor", &LevelSelectButton::punchScaleFactor);
        f.Field("disabledSprite", &LevelSelectButton::disabledSprite);
        f.Field("scoreCaption", &LevelSelectButton::scoreCaption);
        f.Field("scoreCaptionPanel", &LevelSelectButton::scoreCaptionPanel);
        f.Field("perfectMarker", &LevelSelectButton::perfectMarker);
        f.Field("lockMarker", &LevelSelectButton::lockMarker);
    }

    const std::string& SceneName() const { return _sceneName; }
    void SetSceneName(std::string name) { _sceneName = std::move(name); }
    Engine::UI::Button* GetButton() const { return mButton.Get(); }
    bool IsOpen() const;
    void SetInteractable(bool open);
    void SetScoreCaptionVisible(bool visible);
    void UpdateScoreCaption(int achievedCoins, bool showPerfect);
    void UpdateLevelTitle(const std::string* titleOverride = nullptr);
    void SetOpenPhoto(std::shared_ptr<Engine::Sprite> sprite);
    void SetDescription(const DescriptionRecord& record);
    const std::string& ShownCoins() const { return mShownCoins; }

    std::string GetLogicName() const override { return _sceneName; }
    std::string GetLevelName() const override { return _sceneName; }
    DescriptionRecord* Description() const override;

    void OnSelect(Engine::UI::UIEvent& evt) override;
    void OnDeselect(Engine::UI::UIEvent& evt) override;
    void OnPointerEnter(Engine::PointerEvent& evt) override;

    LevelSelectButton();

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void Initialize();
    PanelHandlerBase* Owner() const;

    Engine::Handle<Engine::UI::Image> iconImage;
    Engine::Handle<Engine::UI::Text> caption;
    std::string _sceneName;
    float selectedScaleFactor = 1.3f;
    // Strength of the punch on selection, times the selected scale; 0 switches it off.
    float punchScaleFactor = 0.2f;
    std::int64_t mTweenID;
    std::shared_ptr<Engine::Sprite> disabledSprite;
    std::shared_ptr<Engine::Sprite> interactableIconSprite;
    Engine::Handle<Engine::UI::Text> scoreCaption;
    // What shows and hides with the best coins (the count with its coin); the count alone when not set.
    Engine::Handle<Engine::Node> scoreCaptionPanel;
    Engine::Handle<Engine::Node> perfectMarker;
    Engine::Handle<Engine::Node> lockMarker;
    Engine::Handle<Engine::UI::Button> mButton;
    Engine::Handle<DescriptionHandler> descrHandler;
    std::string mShownCoins;
};

class LevelSelectScreen : public ScreenHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        ScreenHandler::Reflect(f);
        f.Field("levelButtonPrefab", &LevelSelectScreen::levelButtonPrefab);
        f.Field("seasonRowPrefab", &LevelSelectScreen::seasonRowPrefab);
        f.Field("levelPhotoFolder", &LevelSelectScreen::levelPhotoFolder);
        f.Field("autoSelectHighlighted", &LevelSelectScreen::autoSelectHighlighted);
        f.Field("playUISelectSound", &LevelSelectScreen::playUISelectSound);
        f.Field("autoLockLevelsTillFirstSolved", &LevelSelectScreen::autoLockLevelsTillFirstSolved);
        f.Field("scrollRect", &LevelSelectScreen::scrollRect);
        f.Field("cancelButton", &LevelSelectScreen::cancelButton);
        f.Field("screenMatchMode", &LevelSelectScreen::screenMatchMode);
        f.Field("matchWidthOrHeight", &LevelSelectScreen::matchWidthOrHeight);
    }

    Engine::Event<> OnSubmitButtonPressed;
    Engine::Event<> OnCancelButtonPressed;
    // The scene path and the level's description.
    Engine::Event<const std::string&, const DescriptionRecord*> OnLevelSceneClicked;

    // Makes the rows and buttons of a sequence (done at creation with the user data's sequence).
    void BuildButtons(const LevelSetSequence& sequence);
    // Starts reading the screen's template (`templatePath`) ahead of its making, with the snapshots of the
    // user data's levels in the folder that it names (see Engine::TemplateReadAhead), unless that is under
    // way; the screen's making takes them.
    static void ReadAhead(Engine::Engine& engine, const std::string& templatePath);
    LevelSelectButton* GetButtonByLevelName(std::string_view levelName) const;
    void SelectButtonByLevelName(std::string_view levelName);
    void RefreshButtonStates();
    void RefreshButtonLockStates(bool locked);
    void UpdateLevelTitles();
    void HandleLevelButtonClicked(LevelSelectButton& button);
    void HandleSubmitEvent();
    // A developer's switch: on opens every level, off shows the saved locks again; its label shows
    // while it is on.
    void HandleDevUnlockToggleChanged(Engine::UI::Toggle& toggle);
    // The season captions in row order: the caption text as shown, empty while hidden.
    std::vector<std::string> SeasonCaptions() const;

    void OnChildSelectionChanged(Engine::UI::Selectable* newSelected, bool forceScroll) override;
    void OnPointerEnteredChild(Engine::UI::Selectable* hovered) override;
    void OnCancel(Engine::UI::UIEvent& evt) override;
    void HandleUIStateInput(InputAction act) override;
    using ScreenHandler::Show;
    void Show(float fade) override;

    LevelSelectScreen();

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    struct SeasonRow {
        Engine::Handle<Engine::Node> row;
        Engine::Handle<Engine::UI::Text> title;
        Engine::Handle<Engine::UI::Text> coins;
        std::vector<std::string> levels;
    };

    Engine::Routine DelayedSelection(Engine::Handle<Engine::UI::Selectable> selectable);
    void HandleLanguageChanged(Localization::LanguageManager& manager);
    void HandleCancelClicked(Engine::UI::Button&);
    void ScrollIntoView(Engine::UI::Selectable& control);

    std::string levelButtonPrefab;
    std::string seasonRowPrefab;
    std::string levelPhotoFolder;
    bool autoSelectHighlighted = true;
    bool playUISelectSound = true;
    bool autoLockLevelsTillFirstSolved = false;
    Engine::Handle<Engine::UI::ScrollView> scrollRect;
    Engine::Handle<Engine::UI::Button> cancelButton;
    Engine::UI::ScreenMatchMode screenMatchMode = Engine::UI::ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    // The id of the screen's scroll tweens.
    std::int64_t mTweenID;
    Engine::Handle<Engine::UI::Selectable> previousSelected;
    // Keys in lower case: level names compare without regard to case.
    std::map<std::string, Engine::Handle<LevelSelectButton>> levelBtnDict;
    std::vector<SeasonRow> mRows;
};

}  // namespace Brakk::Game::UI
