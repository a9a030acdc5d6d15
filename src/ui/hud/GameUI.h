/*
 * Passes requests about the level, its score, HUD size, hint icons, entity displays and level
 * screens to five helper objects held by value, and declares methods of its own for panels, heads,
 * the status line and the inventory. Each helper is built with a reference to the controller, so
 * control can run both ways: a caller asks the controller, the controller hands over to a helper,
 * and the helper can turn back for panels and settings. The settings come in through Reflect,
 * which offers each one to a visitor under a fixed key. Several interface methods end in the same
 * call as a public method with another name, so a change to one helper method can reach interface
 * callers and direct callers alike.
 */
#pragma once
// The UI controller of the master scene: the one place through which the level logic, the scripts, the
// scene flow, the input controller and the game camera reach the user interface during and between
// levels. Beside everything its base offers (message boxes, screens, UI sounds) it owns the level
// screens and the HUD: a canvas of its own with the inventory bar, the heads and bubbles, the coins, the
// rage bonus, the controller hint icons, the trick-camera overlay, the pointer-mode buttons, the sneak
// button and the game time.
//
// Its face is wide; each concern lives in a collaborator of its own: following the level and its score
// (HudLevelFollower), the HUD's size (HudSizing), the hint icons (HudHintIcons), the entities' text
// bubbles and progress bars (HudEntityDisplays), the level screens and the pause rule of screens
// (HudLevelScreens), and the action verbs (ActionWords).

#include "flow/input/HudServices.h"
#include "ui/framework/UIControllerBase.h"
#include "ui/hud/ActionWords.h"
#include "ui/hud/Bubbles.h"
#include "ui/hud/HeadPanels.h"
#include "ui/hud/HudEntityDisplays.h"
#include "ui/hud/HudHintIcons.h"
#include "ui/hud/HudLevelFollower.h"
#include "ui/hud/HudLevelScreens.h"
#include "ui/hud/HudSizing.h"
#include "ui/hud/InventoryHUDPanel.h"
#include "ui/hud/Overlays.h"
#include "ui/hud/PointerControls.h"
#include "ui/hud/ProgressBarHandler.h"
#include "ui/hud/ScoreDisplays.h"
#include "ui/options/OptionsPanel.h"
#include "ui/screens/TutorialScreen.h"

#include "logic/services/LogicServices.h"

#include "world/WorldInterfaces.h"

#include "flow/OptionTypes.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game {
// Declarations are enough here because the header uses these types just through pointers,
// references and shared_ptr. Code that calls into one of them has to include its full definition
// itself.
class GameEntity;
class InventoryHandler;
class InventoryItem;
class LabeledIconSet;
}  // namespace Brakk::Game

namespace Brakk::Game::UI {

// Callers that need one slice of the UI can hold just the matching interface out of the six. With
// this many bases, a pointer to one interface may have another address than the GameUI pointer, so
// convert between them with the language's own casts and never through void*.
class GameUI : public UIControllerBase,
               public Logic::ILevelHud,
               public ICameraHud,
               public IInputHud,
               public ILevelUI,
               public IPauseOptionsHost,
               public ITutorialScreenHost {
  public:
    // Spells the name of the ClearStatusText method as text. The compiler does not tie the two
    // together, so a rename of the method has to be carried over here by hand.
    static constexpr std::string_view ClearStatusTextMethodName = "ClearStatusText";

    // Works with any visitor type that has a Field(key, member pointer) method. No object is
    // touched here: the visitor gets pointers to members and decides itself what to read or write
    // through them. A new setting has to be added here as well as to the fields below, or no
    // visitor will learn of it.
    template <class F>
    static void Reflect(F& f) {
        // The base goes first, so a visitor meets the inherited fields before the ones of this
        // class.
        UIControllerBase::Reflect(f);
        // Key and member name are spelled separately and need not match: "autoHidePanelSeconds"
        // leads to _autoHidePanelSeconds, and "MissingIconSprite" to _missingIconSprite. A member
        // can therefore be renamed freely, while a changed key no longer matches data stored under
        // the old one.
        f.Field("autoHidePanelSeconds", &GameUI::_autoHidePanelSeconds);
        f.Field("levelSelectScreenPrefab", &GameUI::levelSelectScreenPrefab);
        f.Field("levelLoadingScreenPrefab", &GameUI::levelLoadingScreenPrefab);
        f.Field("levelIntroScreenPrefab", &GameUI::levelIntroScreenPrefab);
        f.Field("levelPauseScreenPrefab", &GameUI::levelPauseScreenPrefab);
        f.Field("levelPauseOptionScreenPrefab", &GameUI::levelPauseOptionScreenPrefab);
        f.Field("levelPauseTutorialsScreenPrefab", &GameUI::levelPauseTutorialsScreenPrefab);
        f.Field("tutorialScreenPrefab", &GameUI::tutorialScreenPrefab);
        f.Field("levelEndScreenPrefab", &GameUI::levelEndScreenPrefab);
        f.Field("progressBarPrefab", &GameUI::progressBarPrefab);
        f.Field("textBubblePrefab", &GameUI::textBubblePrefab);
        f.Field("mouseControlPanelPrefab", &GameUI::mouseControlPanelPrefab);
        f.Field("toDisableForSpecificPlatform", &GameUI::toDisableForSpecificPlatform);
        f.Field("inventoryPanel", &GameUI::_inventoryPanel);
        f.Field("coinPanel", &GameUI::coinPanel);
        f.Field("playerHeadPanel", &GameUI::_playerHeadPanel);
        f.Field("rageBonusPanel", &GameUI::rageBonusPanel);
        f.Field("enemyHeadsPanel", &GameUI::enemyHeadsPanel);
        f.Field("trickCamHintPanel", &GameUI::_trickCamHintPanel);
        f.Field("sneakTouchButton", &GameUI::sneakTouchButton);
        f.Field("mouseControlPanel", &GameUI::_mouseControlPanel);
        f.Field("hintIconsPanel", &GameUI::hintIconsPanel);
        f.Field("gameTimeLabel", &GameUI::gameTimeLabel);
        f.Field("gameTimeLabelKerning", &GameUI::gameTimeLabelKerning);
        f.Field("hintIconsDesktop", &GameUI::hintIconsDesktop);
        f.Field("hintIconsSwitch", &GameUI::hintIconsSwitch);
        f.Field("hintIconsXbox", &GameUI::hintIconsXbox);
        f.Field("hintIconsPS4", &GameUI::hintIconsPS4);
        f.Field("hintIconsPS4_ALT", &GameUI::hintIconsPS4_ALT);
        f.Field("JaskoWorldProgressBar", &GameUI::JaskoWorldProgressBar);
        f.Field("NeighborWorldProgressBar", &GameUI::NeighborWorldProgressBar);
        f.Field("MotherWorldProgressBar", &GameUI::MotherWorldProgressBar);
        f.Field("MissingIconSprite", &GameUI::_missingIconSprite);
        // The value that comes in here is just a starting point, as SetTrickCamShowsNeighborHead
        // overwrites the same member during play.
        f.Field("trickCamShowsNeighborHead", &GameUI::trickCamShowsNeighborHead);
    }

    GameUI();
    ~GameUI() override;

    // --- singleton
    // The registered controller, else the first active one in the loaded scenes (registered then).
    static GameUI* Instance();
    static bool HasInstance();

    // --- references
    Engine::UI::Canvas* HUDRootCanvas() const { return _hudRootCanvas.Get(); }
    // Passes on what the handle gives at the moment of the call, with no check added. The one-line
    // panel getters below work the same way, so dealing with an unset panel is left to the caller.
    Engine::UI::CanvasRaycaster* HUDRaycaster() const { return _hudRaycaster.Get(); }
    InventoryHUDPanel* InventoryPanel() const { return _inventoryPanel.Get(); }
    PlayerHeadPanel* GetPlayerHeadPanel() const { return _playerHeadPanel.Get(); }
    MouseControlPanel* GetMouseControlPanel() const { return _mouseControlPanel.Get(); }
    TrickCamHintPanel* GetTrickCamHintPanel() const { return _trickCamHintPanel.Get(); }
    SneakButtonScript* SneakButton() const { return sneakTouchButton.Get(); }
    CoinPanel* GetCoinPanel() const { return coinPanel.Get(); }
    RageBonusPanel* GetRageBonusPanel() const { return rageBonusPanel.Get(); }
    EnemyHeadsPanel* GetEnemyHeadsPanel() const { return enemyHeadsPanel.Get(); }
    PanelHandlerBase* HintIconsPanel() const { return hintIconsPanel.Get(); }
    Engine::UI::Text* GameTimeLabel() const { return gameTimeLabel.Get(); }
    // Unlike the player's head, neither the neighbor's nor the mother's head has a handle of its
    // own among the fields, so these two are not plain handle getters like those above.
    HeadPanel* NeighborHeadPanel() const;
    HeadPanel* MotherHeadPanel() const;
    bool IsNeighborHeadPanelAttached() const;
    InventoryHandler* Inventory() const;
    ProgressBarHandler* WorldProgressBarOf(std::string_view actorName) const;
    float AutoHidePanelSeconds() const { return _autoHidePanelSeconds; }
    float GameTimeLabelKerning() const { return gameTimeLabelKerning; }
    bool TrickCamShowsNeighborHead() const { return trickCamShowsNeighborHead; }
    // Stores the flag and does nothing more: the call itself neither shows, hides nor moves the
    // neighbor's head.
    void SetTrickCamShowsNeighborHead(bool shows) { trickCamShowsNeighborHead = shows; }

    // --- collaborators
    HudLevelFollower& LevelFollower() { return mLevel; }
    // Like the other accessors in this group, it returns a reference to a member held by value.
    // The reference is good for as long as the controller lives and must not be kept beyond that.
    HudSizing& Sizing() { return mSizing; }
    HudHintIcons& HintIcons() { return mHintIcons; }
    HudEntityDisplays& EntityDisplays() { return mEntities; }
    HudLevelScreens& Screens() { return mScreens; }

    // --- visibility
    bool IsHUDVisible() const;
    void SetIsHUDVisible(bool visible);
    // Has the renderer make the pictures of the HUD's images ahead, while it is hidden (a level loading).
    void PrefetchHudPictures();
    // Asks for the pictures of a screen just made and shown, as they are going to be shown once it has
    // faded in: they are made on the renderer's workers while its documents are still parsed, not by its
    // first draw.
    void PrefetchScreenPictures(PanelHandlerBase& screen);
    bool IsAnyMenuScreenVisible() const { return mScreens.IsAnyMenuScreenVisible(); }
    bool IsFadeInProgress() const override { return mScreens.IsFadeInProgress(); }
    bool IsTrickCamHintPanelVisible() const;
    bool IsHintIconsPanelVisible() const;
    void SetIsHintIconsPanelVisible(bool visible);
    bool IsMouseControlPanelVisible() const;
    void SetIsMouseControlPanelVisible(bool visible);
    bool IsInventoryPanelVisible() const override;
    void SetIsInventoryPanelVisible(bool visible);
    bool IsScorePanelVisible() const;
    void SetIsScorePanelVisible(bool visible);
    // The heads have no visibility setter beside the question: the neighbor's is switched with
    // ShowNeighborHead and HideNeighborHead, the mother's with ShowMotherHead and HideMotherHead.
    bool IsNeighborHeadVisible() const;
    bool IsMotherHeadVisible() const;
    bool IsJaskoBubbleVisible() const override;
    void SetJaskoBubbleVisible(bool visible) override;
    bool IsCombineBubbleVisible() const override;
    void SetCombineBubbleVisible(bool visible) override;
    bool HUDReceivesPointerInput() const;
    void SetHUDReceivesPointerInput(bool receives) override;
    void SaveCursorForMenus() override;
    void RestoreCursorForPlay() override;

    // --- status line
    void SetStatusText(std::string_view text, float seconds) override;
    void ClearStatusText();
    bool GetStatusTextLock() const;
    void SetStatusTextLock(bool locked) override;
    // Answers through GetStatusTextLock, so the interface and direct callers cannot get different
    // answers about the lock.
    bool IsStatusTextLocked() const override { return GetStatusTextLock(); }
    // The line for an inventory item chosen with the pointer: "Use <item> with ...", or empty for none.
    void ChangeTheStatusText(InventoryItem* item, bool lock);

    // --- hint icons
    void ShowHintIconSlot(Logic::HintIconSlot slot, std::string_view iconName) override;
    void HideHintIconSlot(Logic::HintIconSlot slot) { mHintIcons.Hide(slot); }
    void HideAllHintIconSlots() override { mHintIcons.HideAll(); }
    // HandleInputSwitched ends here too, so a switch of input device and a direct request choose
    // the icon set by the same route.
    void UpdateHintIconSet() { mHintIcons.UpdateSet(); }

    // --- descriptions and inventory
    void ToggleEntityDescription(GameEntity& entity) override;
    // Takes a pointer where ToggleEntityDescription takes a reference: a caller can hand over null
    // here, while the toggle needs an existing entity. The inventory pair below is split the same
    // way.
    void ShowEntityDescription(GameEntity* entity);
    void HideEntityDescription() override;
    void ToggleInventoryDescription(InventoryItem& item) override;
    void ShowInventoryDescription(InventoryItem* item);
    void HideInventoryDescription() override;
    InventoryItem* GetSelectedInventoryItem() const;
    // Selects by name, next to the overload further down that takes an item pointer. A string
    // literal picks this one, while a plain nullptr picks the pointer overload, because a pointer
    // conversion ranks above building a string_view.
    InventoryItem* SetSelectedInventoryItem(std::string_view itemName);
    void ScrollInventoryLeft() override;
    void ScrollInventoryRight() override;

    // --- heads, bubbles and progress
    void SetJaskoBubble(std::shared_ptr<Engine::Sprite> sprite, bool autoShow);
    void SetJaskoProgress(float progress);
    void ShowNeighborHead();
    void HideNeighborHead();
    void SetNeighborBubble(std::shared_ptr<Engine::Sprite> sprite);
    void SetNeighborProgress(float progress);
    // SetRageMeter hands its normalized value on to this method unchanged, so both work on the
    // same scale and nothing is converted or clamped between them.
    void SetNeighborRageMeterValue(float rage);
    void ShowMotherHead();
    void HideMotherHead();
    void SetMotherBubble(std::shared_ptr<Engine::Sprite> sprite);
    void SetMotherProgress(float progress);

    // --- factories
    ProgressBarHandler* CreateProgressDisplay(std::string_view ownerName, Engine::Node* parent);
    TextBubble* CreateTextBubble(Engine::Node* parent);

    // --- score
    void SetCoinSlotCount(int count);
    void SetHUDScoreValues(const GameScore& score) { mLevel.SetHUDScoreValues(score); }
    // Takes a pointer, unlike SetHUDScoreValues, and forwards it unchecked. The case of a null
    // score is therefore left to HudLevelFollower.
    void HandleGameScoreChanged(GameScore* score) { mLevel.HandleGameScoreChanged(score); }

    // --- trick camera (called by the game camera)
    void ShowTrickCamHintPanel() override;
    void HideTrickCamHintPanel() override;
    void SetZoomCamToggleOn(bool on) override;
    void ReparentNeighborHeadPanel(Engine::Node* newParent, bool fixLocalScale);

    // --- HUD size
    HUDPreset GetCurrentHUDPreset() const { return mSizing.CurrentPreset(); }
    void ApplyHUDPreset(HUDPreset preset) override { mSizing.ApplyHUDPreset(preset); }
    // Feeds the current preset back in, so the sizing is applied again while the player's choice
    // stays as it is. Use it when something the scale depends on has changed but the preset has
    // not.
    void UpdateTheHUDScale() { mSizing.ApplyHUDPreset(mSizing.CurrentPreset()); }
    // Sets a factor directly, without naming a preset. A later UpdateTheHUDScale starts from the
    // preset alone: after SetHUDScaleFactor(1.5f, false), it passes on CurrentPreset() and not the
    // 1.5.
    void SetHUDScaleFactor(float scale, bool adjustCanvasScaleMode) {
        mSizing.SetHUDScaleFactor(scale, adjustCanvasScaleMode);
    }
    float GetHUDScaleFactor() const { return mSizing.GetHUDScaleFactor(); }
    void UpdateHUDScalerEx(PanelHandlerBase& screen) { mSizing.UpdateHUDScalerEx(screen); }
    // Does the same as UpdateHUDScalerEx under the interface's name. It takes one given panel,
    // whereas RefreshHudScale takes none and applies the current preset again.
    void ApplyHudScaleTo(PanelHandlerBase& panel) override { mSizing.UpdateHUDScalerEx(panel); }
    void RefreshHudScale() override { UpdateTheHUDScale(); }
    void HandleScreenModeChanged(const ScreenModeInfo& oldInfo, const ScreenModeInfo& newInfo) override;

    // --- touch objects
    void SetActiveTouchUI(bool active);

    // --- event handlers
    void HandleLevelWasInitialized(LevelRoot* level) { mLevel.HandleLevelWasInitialized(level); }
    void HandleLevelWasUnloaded(LevelRoot* level) { mLevel.HandleLevelWasUnloaded(level); }

    // --- the level logic's view (ILevelHud)
    void SetHeadAnim(Logic::HeadOwner head, std::string_view animName, bool loop) override;
    // The autoShow flag has a counterpart in SetJaskoBubble alone; SetNeighborBubble and
    // SetMotherBubble have no such parameter.
    void SetBubble(Logic::HeadOwner head, std::shared_ptr<Engine::Sprite> sprite, bool autoShow) override;
    // Returns a shared_ptr by value, so the caller shares ownership and can keep the sprite for as
    // long as it likes. The pointer is null when no sprite was set, so test it before use.
    std::shared_ptr<Engine::Sprite> MissingIconSprite() const override { return _missingIconSprite; }
    void SetHeadProgress(Logic::HeadOwner head, float progress) override;
    void SetRageMeter(float normalizedRage) override { SetNeighborRageMeterValue(normalizedRage); }
    void ShowEntityText(GameEntity& entity, Anchor* anchor, std::string_view text) override {
        mEntities.ShowText(entity, anchor, text);
    }
    void HideEntityText(GameEntity& entity) override { mEntities.HideText(entity); }
    bool HasEntityProgress(const GameEntity& entity) const override { return mEntities.HasProgress(entity); }
    bool IsEntityProgressVisible(const GameEntity& entity) const override {
        return mEntities.IsProgressVisible(entity);
    }
    void ShowEntityProgress(GameEntity& entity, Anchor* anchor) override {
        mEntities.ShowProgress(entity, anchor);
    }
    // Carries no anchor: where the bar belongs is told through ShowEntityProgress, and this call
    // passes on nothing but the entity and the new value.
    void SetEntityProgress(GameEntity& entity, float progress) override {
        mEntities.SetProgress(entity, progress);
    }
    void HideEntityProgress(GameEntity& entity) override { mEntities.HideProgress(entity); }
    std::string Word(Logic::HudWord word) const override;
    // An empty optional means that no text was found for the action, which a caller can tell apart
    // from a text that is itself empty. The lookup is a static call and uses no state of the
    // controller.
    std::optional<std::string> ActionVerb(std::string_view actionName) const override {
        return ActionWords::TryGetText(actionName);
    }
    // Has three possible answers: no value, false and true. Testing the optional itself asks just
    // whether there is a value, so one that holds false still counts as true in an if; read the
    // contained value for the state.
    std::optional<bool> SneakButtonState() const override;
    InventoryItem* SelectedInventoryItem() const override { return GetSelectedInventoryItem(); }
    // Shares its name with the overload that takes an item name. Since this one overrides an
    // interface method, callers that hold only the interface select by pointer.
    void SetSelectedInventoryItem(InventoryItem* item) override;
    InventoryItem* HoveredInventoryItem() const override;
    bool IsInventoryItemDragged() const override;
    void SetHintIconPanelVisible(bool visible) override { SetIsHintIconsPanelVisible(visible); }
    void SetCursor(std::string_view cursorName) override;
    void ApplyNextHudSizePreset() override { mSizing.ApplyNextPreset(); }
    void SetHudVisible(bool visible) override { SetIsHUDVisible(visible); }

    // --- the world's view (ILevelUI)
    bool IsInvItemSelected() const override { return GetSelectedInventoryItem() != nullptr; }
    IProgressDisplay* CreateProgressBar(std::string_view logicName) override;

    // --- hint icon sets
    const std::shared_ptr<LabeledIconSet>& HintIconsPS4() const { return hintIconsPS4; }
    // Gives a reference to the member itself and takes no share in the icon set. Copy the
    // shared_ptr to keep the set beyond the controller's life or past a change of the field.
    const std::shared_ptr<LabeledIconSet>& HintIconsXbox() const { return hintIconsXbox; }
    bool HasAllHintIconSets() const;

    // --- level screens
    ScreenHandler* ShowLevelSelectScreen(std::string_view levelName) {
        return mScreens.ShowLevelSelectScreen(levelName);
    }
    LevelLoadingScreen* ShowLevelLoadingScreen() { return mScreens.ShowLevelLoadingScreen(); }
    LevelIntroScreen* ShowLevelIntroScreen(std::string_view levelName,
                                           const std::shared_ptr<Engine::Sprite>& icon) {
        // The string is built explicitly because a string_view does not convert to std::string by
        // itself. The copy also frees the screen code from the caller's buffer, which need not
        // outlive the call.
        return mScreens.ShowLevelIntroScreen(std::string(levelName), icon);
    }
    ScreenHandler* ShowLevelPauseScreen() { return mScreens.ShowLevelPauseScreen(); }
    ScreenHandler* ShowLevelPauseOptionsScreen() { return mScreens.ShowLevelPauseOptionsScreen(); }
    ScreenHandler* ShowLevelPauseTutorialsScreen() { return mScreens.ShowLevelPauseTutorialsScreen(); }
    LevelEndScreen* ShowLevelEndScreen(const GameScore& score, bool won) {
        return mScreens.ShowLevelEndScreen(score, won);
    }
    ScreenHandler* ShowTutorialScreen(TutorialID tutorial) { return mScreens.ShowTutorialScreen(tutorial); }
    void HideTutorialScreen() override { mScreens.Hide(LevelScreen::Tutorial); }
    // Left to HudLevelScreens as one step, so callers need not put together a hide and a show
    // themselves and get their order right.
    void ReturnFromOptionsToPause() override { mScreens.ReturnFromOptionsToPause(); }
    void HideLevelEndScreen() { mScreens.Hide(LevelScreen::LevelEnd); }
    void HideLevelPauseScreen() { mScreens.Hide(LevelScreen::LevelPause); }
    // Goes through a method of its own, whereas the other single-screen hides here call the
    // general Hide with a LevelScreen value. Do not swap it for Hide(LevelScreen::LevelIntro)
    // without comparing what the two do.
    void HideLevelIntroScreen() { mScreens.HideLevelIntroScreen(); }
    void HideLevelPauseOptionsScreen() { mScreens.Hide(LevelScreen::LevelPauseOptions); }
    void HideLevelLoadingScreen() { mScreens.Hide(LevelScreen::LevelLoading); }
    void HideLevelSelectScreen() { mScreens.Hide(LevelScreen::LevelSelect); }
    void HideLevelPauseTutorialsScreen() { mScreens.Hide(LevelScreen::LevelPauseTutorials); }
    void HideAllScreens() { mScreens.HideAllScreens(); }
    bool IsLevelIntroScreenVisible() const { return mScreens.IsVisible(LevelScreen::LevelIntro); }
    bool IsLevelLoadingScreenVisible() const { return mScreens.IsVisible(LevelScreen::LevelLoading); }
    bool IsLevelPauseOptionScreenVisible() const {
        return mScreens.IsVisible(LevelScreen::LevelPauseOptions);
    }
    bool IsLevelPauseScreenVisible() const { return mScreens.IsVisible(LevelScreen::LevelPause); }
    bool IsLevelEndScreenVisible() const { return mScreens.IsVisible(LevelScreen::LevelEnd); }
    bool IsTutorialScreenVisible() const { return mScreens.IsVisible(LevelScreen::Tutorial); }
    bool IsLevelSelectScreenVisible() const { return mScreens.IsVisible(LevelScreen::LevelSelect); }

    // --- template paths the screens are made from
    const std::string& TemplateOf(LevelScreen screen) const;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnLateFrame() override;
    void OnDestroyed() override;
    void HandleLanguageChanged(Localization::LanguageManager& manager) override;

  private:
    // Friendship opens the private settings to this helper and to HudHintIcons. The other three
    // helpers have to get by with the public methods, so a private member they come to need
    // requires an accessor or another friend line.
    friend class HudLevelScreens;
    // Of the five icon sets, just the PS4 and Xbox ones have a public getter. The desktop, Switch
    // and PS4_ALT sets can be reached directly only by this class and its friends.
    friend class HudHintIcons;

    void FindPanels();
    // The subtrees that hold the HUD: the controller's and, when it stands apart, the HUD canvas's.
    std::vector<Engine::Node*> HudSearchRoots() const;
    void RegisterServices(bool registering);
    // Does not say which device is now in use; UpdateSet gets no argument and has to find that out
    // by itself.
    void HandleInputSwitched() { UpdateHintIconSet(); }
    bool IsControllerPlay() const;

    // Settings
    float _autoHidePanelSeconds = 5;  // seconds of game time
    // The prefab members hold template paths as text and not loaded nodes. Each one is an empty
    // string until a visitor writes to it through Reflect.
    std::string levelSelectScreenPrefab;
    std::string levelLoadingScreenPrefab;
    std::string levelIntroScreenPrefab;
    std::string levelPauseScreenPrefab;
    std::string levelPauseOptionScreenPrefab;
    std::string levelPauseTutorialsScreenPrefab;
    std::string tutorialScreenPrefab;
    std::string levelEndScreenPrefab;
    std::string progressBarPrefab;
    std::string textBubblePrefab;
    std::string mouseControlPanelPrefab;
    std::vector<Engine::Handle<Engine::Node>> toDisableForSpecificPlatform;
    Engine::Handle<InventoryHUDPanel> _inventoryPanel;
    Engine::Handle<CoinPanel> coinPanel;
    Engine::Handle<PlayerHeadPanel> _playerHeadPanel;
    Engine::Handle<RageBonusPanel> rageBonusPanel;
    Engine::Handle<EnemyHeadsPanel> enemyHeadsPanel;
    Engine::Handle<TrickCamHintPanel> _trickCamHintPanel;
    Engine::Handle<SneakButtonScript> sneakTouchButton;
    Engine::Handle<MouseControlPanel> _mouseControlPanel;
    Engine::Handle<PanelHandlerBase> hintIconsPanel;
    Engine::Handle<Engine::UI::Text> gameTimeLabel;
    // The 32 is a fallback that stands unless a visitor writes another value through Reflect.
    float gameTimeLabelKerning = 32;
    // Icon sets are held by shared_ptr, so the controller keeps each assigned set alive. All five
    // start out null and stay so if nothing is assigned, so code that picks one has to allow for a
    // missing set.
    std::shared_ptr<LabeledIconSet> hintIconsDesktop;
    std::shared_ptr<LabeledIconSet> hintIconsSwitch;
    std::shared_ptr<LabeledIconSet> hintIconsXbox;
    std::shared_ptr<LabeledIconSet> hintIconsPS4;
    std::shared_ptr<LabeledIconSet> hintIconsPS4_ALT;
    Engine::Handle<ProgressBarHandler> JaskoWorldProgressBar;
    Engine::Handle<ProgressBarHandler> NeighborWorldProgressBar;
    Engine::Handle<ProgressBarHandler> MotherWorldProgressBar;
    std::shared_ptr<Engine::Sprite> _missingIconSprite;
    bool trickCamShowsNeighborHead = false;

    // Run-time state
    Engine::Handle<Engine::UI::Canvas> _hudRootCanvas;
    Engine::Handle<Engine::UI::CanvasRaycaster> _hudRaycaster;
    // Starts at the neutral scale: a size of 40 multiplied by 1 is still 40, so use before a real
    // scale is stored changes nothing. Like the two handles above, it is not offered to visitors
    // in Reflect.
    Engine::Vec2 neighborHeadBaseScale{1, 1};

    // Members are built in the order they are declared, so when the helpers receive *this the
    // settings and handles above exist, but the body of GameUI's constructor has not run. A
    // helper's constructor must not use a helper declared after it: mLevel, for one, is built
    // before mScreens. Keep the helpers below the fields they may read.
    HudLevelFollower mLevel{*this};
    HudSizing mSizing{*this};
    HudHintIcons mHintIcons{*this};
    HudEntityDisplays mEntities{*this};
    // Built last and therefore destroyed first, while the other four helpers still exist. The
    // reverse does not hold: by the time mLevel is destroyed, mScreens is already gone, so the
    // destructor of HudLevelFollower must not reach it through the controller.
    HudLevelScreens mScreens{*this};
};

}  // namespace Brakk::Game::UI
