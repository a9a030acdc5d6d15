/*
 * Stands between the level's systems and the HUD: it registers itself as the HUD of the logic,
 * camera, input and world services and passes their calls on to the panels. Creation finds the
 * panels, keeps the controls of one input device, builds the localised words and registers the
 * services last; destruction takes the registrations back. Panels are held by handles that are
 * tested on each use, so a call for a panel that is not there does nothing or gives an empty
 * answer. Enabling and disabling add and remove the subscriptions to level, pause and input
 * events.
 */
#include "ui/hud/GameUI.h"

#include "flow/input/UIInput.h"
#include "ui/framework/GameCursor.h"
#include "ui/framework/NodeSearch.h"
#include "ui/framework/UIScaling.h"
#include "ui/hud/Bubbles.h"
#include "ui/hud/HeadPanels.h"
#include "ui/hud/InventoryHUDPanel.h"
#include "ui/hud/Overlays.h"
#include "ui/hud/PointerControls.h"
#include "ui/hud/ProgressBarHandler.h"
#include "ui/hud/ScoreDisplays.h"

#include "localization/LanguageManager.h"
#include "localization/PersistentData.h"

#include "logic/controller/LogicController.h"

#include "world/WorldServices.h"
#include "world/descriptions/DescriptionSets.h"
#include "world/entities/GameEntity.h"
#include "world/inventory/Inventory.h"

#include "core/StringExtensions.h"

#include "engine/assets/SceneFile.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIService.h"

#include <fmt/format.h>

namespace Brakk::Game::UI {

namespace {

// The registered in-level controller of an engine.
class GameUIRecord : public Engine::EngineService {
  public:
    // Without `create` the lookup has no side effect and may give null, which suits queries and
    // teardown; with it the record is added on first need.
    static GameUIRecord* Of(Engine::Engine* engine, bool create) {
        if (!engine) return nullptr;
        if (auto* record = engine->GetService<GameUIRecord>()) return record;
        if (!create) return nullptr;
        return engine->AddService(std::make_unique<GameUIRecord>());
    }
    // Set by the first controller that is created, or by a search in Instance, and cleared by the
    // controller it points to.
    Engine::Handle<GameUI> instance;
};

}  // namespace

GameUI::GameUI() = default;
GameUI::~GameUI() = default;

// Answers from the record when it can. Otherwise it searches the scene and remembers what it
// finds, so that later calls skip the search.
GameUI* GameUI::Instance() {
    Engine::Engine* engine = Engine::Engine::Current();
    if (auto* record = GameUIRecord::Of(engine, false); record && record->instance)
        return record->instance.Get();
    if (!engine) return nullptr;
    GameUI* found = engine->FindFirst<GameUI>(false);
    if (found) GameUIRecord::Of(engine, true)->instance = found->GetHandle<GameUI>();
    return found;
}

// Looks at the record alone and never searches, so it can be false where Instance would still find
// a controller.
bool GameUI::HasInstance() {
    auto* record = GameUIRecord::Of(Engine::Engine::Current(), false);
    return record && record->instance;
}

// Asked of the input service on each call rather than remembered, so the answer can differ between
// creation and a later enabling.
bool GameUI::IsControllerPlay() const {
    return UIInput::Of(GetEngine()).CurrentDevice() == InputDevice::GamePad;
}

// --- life cycle

void GameUI::OnCreated() {
    UIControllerBase::OnCreated();
    // The first controller keeps the record; another one created beside it does not take it over.
    if (auto* record = GameUIRecord::Of(&GetEngine(), true); !record->instance)
        record->instance = GetHandle<GameUI>();
    if (!_uiAudioSource && !GetNode().GetComponent<Engine::AudioSource>())
        Engine::Log::Warning("GameUI: no AudioSource attached, HUD/UI sound playback will not work...");
    if (!gameTimeLabel) Engine::Log::Warning("GameUI: no label for GameTime display assigned ...");
    // Missing templates are only logged. Creation goes on, and the factories below give null for
    // an empty template.
    bool screensMissing = levelIntroScreenPrefab.empty() || levelLoadingScreenPrefab.empty() ||
                          levelPauseScreenPrefab.empty() || levelPauseOptionScreenPrefab.empty() ||
                          levelEndScreenPrefab.empty() || levelSelectScreenPrefab.empty() ||
                          tutorialScreenPrefab.empty() || progressBarPrefab.empty();
    if (screensMissing || textBubblePrefab.empty() || mouseControlPanelPrefab.empty())
        Engine::Log::Error("GameUI: some prefab assignments are missing...");
    // Has to come before the device is looked at: both branches test the handles that it fills,
    // and the mouse branch needs the root canvas.
    FindPanels();

    // One of the two control panels is removed for good here, the mouse panel for a game pad and
    // the hint icons otherwise. The handle is cleared along with the node, so later calls see no
    // panel.
    if (IsControllerPlay()) {
        if (auto* panel = _mouseControlPanel.Get()) {
            GetEngine().Destroy(&panel->GetNode());
            _mouseControlPanel = nullptr;
        }
        if (!hintIconsPanel) Engine::Log::Error("GameUI: HintIconsPanel assignement is missing...");
        if (!HasAllHintIconSets())
            Engine::Log::Error(
                "GameUI: one ore more platform dependent HintIconSet assignements are missing...");
        mHintIcons.RegisterSlots();
        UpdateHintIconSet();
    } else {
        if (auto* panel = hintIconsPanel.Get()) {
            GetEngine().Destroy(&panel->GetNode());
            hintIconsPanel = nullptr;
        }
        // The template is used only when neither the scene nor an assignment gave a panel and
        // there is a root canvas to put it under.
        if (!_mouseControlPanel && !mouseControlPanelPrefab.empty() && _hudRootCanvas) {
            Engine::Node* root = &_hudRootCanvas->GetNode();
            if (Engine::Node* node =
                    Engine::InstantiateTemplate(GetEngine(), mouseControlPanelPrefab, root)) {
                if (auto* panel = node->GetComponent<MouseControlPanel>())
                    _mouseControlPanel = panel->GetHandle<MouseControlPanel>();
                // Sibling indices can be compared only under one parent. A bar at index 2 puts the
                // panel at 3, right behind it; a bar deeper in the tree leaves the panel where it
                // was created.
                if (auto* bar = _inventoryPanel.Get(); bar && bar->GetNode().Parent() == root)
                    node->SetSiblingIndex(bar->GetNode().SiblingIndex() + 1);
            }
        }
        if (auto* panel = _mouseControlPanel.Get()) panel->SetUICamera(UICamera());
        if (auto* canvas = _hudRootCanvas.Get()) {
            // An existing raycaster is reused, so the canvas does not get a second one.
            auto* raycaster = canvas->GetNode().GetComponent<Engine::UI::CanvasRaycaster>();
            if (!raycaster) raycaster = canvas->GetNode().AddComponent<Engine::UI::CanvasRaycaster>();
            _hudRaycaster = raycaster->GetHandle<Engine::UI::CanvasRaycaster>();
        }
    }
    // Every panel's node is woken so that its own creation runs.
    for (Engine::Node* root : HudSearchRoots()) {
        for (auto* panel : root->GetComponentsInChildren<PanelHandlerBase>(true))
            panel->GetNode().SetActive(true);
    }
    // Without a language manager the words keep what they had, until a language change calls the
    // same handler.
    if (Localization::LanguageManager::HasInstance()) {
        HandleLanguageChanged(*Localization::LanguageManager::Instance());
        automaticLigatures = Localization::PersistentData::AreAutoLigaturesEnabled;
    }
    mSizing.SetCurrentPreset(HUDPreset::Default);
    SetActiveTouchUI(true);
    // Comes last, so that whoever reaches the controller through a service finds the panels looked
    // up and the words built.
    RegisterServices(true);
}

std::vector<Engine::Node*> GameUI::HudSearchRoots() const {
    // The HUD's canvas may stand beside the controller (its own root canvas), or below it.
    std::vector<Engine::Node*> roots{&GetNode()};
    // A canvas below the controller is already covered by the first root; adding it again would
    // visit its panels twice.
    if (Engine::UI::Canvas* canvas = _hudRootCanvas.Get();
        canvas && !canvas->GetNode().IsDescendantOf(&GetNode()))
        roots.push_back(&canvas->GetNode());
    return roots;
}

void GameUI::FindPanels() {
    // An assigned bar is kept. Otherwise it is looked for below the controller alone, because the
    // root canvas is worked out from the bar in the next step.
    if (auto* bar = _inventoryPanel.Get(); !bar) {
        if (auto* found = FirstInChildren<InventoryHUDPanel>(GetNode(), true))
            _inventoryPanel = found->GetHandle<InventoryHUDPanel>();
    }
    if (auto* bar = _inventoryPanel.Get()) {
        // The root canvas of the bar: the nearest canvas above it that draws on its own.
        for (Engine::Node* at = &bar->GetNode(); at; at = at->Parent()) {
            // The walk starts at the bar's own node, so a canvas on the bar itself can be the
            // root. A canvas that does not draw on its own is passed over; if none qualifies, the
            // handle keeps its earlier value.
            auto* canvas = at->GetComponent<Engine::UI::Canvas>();
            if (canvas && canvas->IsDrawRoot()) {
                _hudRootCanvas = canvas->GetHandle<Engine::UI::Canvas>();
                break;
            }
        }
    }
    // Keeps a handle that is already set and otherwise takes the first match, inactive nodes
    // included. The roots are asked for on each call, so they include the canvas found just above.
    auto find = [this]<class T>(Engine::Handle<T>& handle) {
        for (Engine::Node* root : HudSearchRoots()) {
            if (handle) return;
            if (T* found = FirstInChildren<T>(*root, true)) handle = found->template GetHandle<T>();
        }
    };
    find(rageBonusPanel);
    find(coinPanel);
    find(_playerHeadPanel);
    find(enemyHeadsPanel);
    find(_trickCamHintPanel);
    find(_mouseControlPanel);
    find(sneakTouchButton);
}

// Registering overwrites whatever was set. Unregistering clears an entry only if it still points
// here, so a controller that goes away late does not remove its successor.
void GameUI::RegisterServices(bool registering) {
    Engine::Engine& engine = GetEngine();
    auto& logic = Logic::LogicServices::Of(engine);
    auto& hud = HudServices::Of(engine);
    auto& world = WorldServices::Of(engine);
    if (registering) {
        logic.SetHud(this);
        hud.SetCameraHud(this);
        hud.SetInputHud(this);
        world.SetLevelUI(this);
        mScreens.Register(true);
        return;
    }
    mScreens.Register(false);
    if (logic.Hud() == this) logic.SetHud(nullptr);
    if (hud.CameraHud() == this) hud.SetCameraHud(nullptr);
    if (hud.InputHud() == this) hud.SetInputHud(nullptr);
    if (world.LevelUI() == this) world.SetLevelUI(nullptr);
}

void GameUI::OnEnabled() {
    UIControllerBase::OnEnabled();
    mLevel.Subscribe(true);
    mSizing.ApplyOptions();
    mScreens.SubscribePauseRule(true);
    // Shows the controls of the current device. For a game pad the touch objects that OnCreated
    // switched on are switched off again and the hint slots start empty.
    if (IsControllerPlay()) {
        HideAllHintIconSlots();
        SetActiveTouchUI(false);
        if (auto* panel = hintIconsPanel.Get()) {
            panel->SetHideAtStart(false);
            panel->SetIsVisible(true);
        }
    } else {
        SetActiveTouchUI(true);
        if (auto* panel = _mouseControlPanel.Get()) {
            panel->SetHideAtStart(false);
            panel->SetIsVisible(true);
        }
    }
    // Remembers the head's scale at the start, as the value to go back to after the trick camera
    // has borrowed the head.
    if (HeadPanel* head = NeighborHeadPanel()) neighborHeadBaseScale = head->GetNode().LocalScale();
    if (IUIInput* input = UIInput::Of(GetEngine()).Controller()) {
        // Removing first leaves exactly one subscription, even if this controller was still
        // subscribed.
        input->OnInputSwitched.Remove(this, &GameUI::HandleInputSwitched);
        input->OnInputSwitched.Add(this, &GameUI::HandleInputSwitched);
    }
}

void GameUI::OnDisabled() {
    UIControllerBase::OnDisabled();
    mLevel.Subscribe(false);
    mScreens.SubscribePauseRule(false);
    // The input service is asked again, since the controller object may be gone by now; without
    // one there is nothing to remove.
    if (IUIInput* input = UIInput::Of(GetEngine()).Controller())
        input->OnInputSwitched.Remove(this, &GameUI::HandleInputSwitched);
}

void GameUI::OnStarted() {
    UIControllerBase::OnStarted();
    if (auto* label = gameTimeLabel.Get()) {
        // The tag is built from the label first, and the label is then switched off until
        // something enables it.
        mLevel.BuildGameTimeTag();
        label->SetEnabled(false);
    }
}

void GameUI::OnLateFrame() {
    // The hover and status texts belong to the level: a screen or a box that covers it hides the line,
    // from the first frame of its fade in, so that no text of the level shows through or over it.
    InventoryHUDPanel* bar = _inventoryPanel.Get();
    if (!bar) return;
    // Asked again each late frame instead of being tracked through events, so the line comes back
    // by itself once the last covering screen or box is gone. One true condition is enough.
    const bool covered = mScreens.IsAnyMenuScreenVisible() ||
                         mScreens.IsVisible(LevelScreen::LevelPauseTutorials) || CurrentMessageBox() ||
                         IsAnyMessageBoxOpen();
    bar->SetIsStatusTextCovered(covered);
}

void GameUI::OnDestroyed() {
    // The level is let go first, while this controller is still registered with the services.
    mLevel.HandleLevelWasUnloaded(nullptr);
    RegisterServices(false);
    UIControllerBase::OnDestroyed();
    // The record is cleared only if it names this controller, so destroying a second one leaves
    // the first in place.
    if (auto* record = GameUIRecord::Of(&GetEngine(), false); record && record->instance.Get() == this)
        record->instance = nullptr;
}

// What is on display was composed in the old language, so bubbles and status line are cleared
// before the words are rebuilt. SetStatusText respects the lock, so a locked line keeps its text
// here.
void GameUI::HandleLanguageChanged(Localization::LanguageManager& manager) {
    if (PlayerHeadPanel* head = _playerHeadPanel.Get()) head->HideDescriptionBubble();
    SetStatusText("", 0);
    if (InventoryHUDPanel* bar = _inventoryPanel.Get()) {
        bar->HideDescriptionBubble();
        bar->RefreshSelectedItem();
    }
    ActionWords::Rebuild(manager);
    mHintIcons.Localize(manager);
}

void GameUI::HandleScreenModeChanged(const ScreenModeInfo& oldInfo, const ScreenModeInfo& newInfo) {
    UIControllerBase::HandleScreenModeChanged(oldInfo, newInfo);
    // The factor of a preset depends on the window width, so the same preset has to be applied
    // again after a change.
    ApplyHUDPreset(mSizing.CurrentPreset());
}

// --- references

HeadPanel* GameUI::NeighborHeadPanel() const {
    EnemyHeadsPanel* heads = enemyHeadsPanel.Get();
    return heads ? heads->NeighborHeadPanel() : nullptr;
}

HeadPanel* GameUI::MotherHeadPanel() const {
    EnemyHeadsPanel* heads = enemyHeadsPanel.Get();
    return heads ? heads->MotherHeadPanel() : nullptr;
}

// True while the head sits directly under the enemy heads panel, which is its home; false while
// the trick camera overlay holds it.
bool GameUI::IsNeighborHeadPanelAttached() const {
    HeadPanel* head = NeighborHeadPanel();
    return head && enemyHeadsPanel && head->GetNode().Parent() == &enemyHeadsPanel->GetNode();
}

InventoryHandler* GameUI::Inventory() const {
    InventoryHUDPanel* bar = _inventoryPanel.Get();
    return bar ? bar->SourceInventory() : nullptr;
}

// Compares without regard to case. A name that is none of the three actors gives null, as does a
// known actor whose bar has not been set.
ProgressBarHandler* GameUI::WorldProgressBarOf(std::string_view actorName) const {
    using Core::StringExtensions;
    if (StringExtensions::EqualsIgnoreCase(actorName, Logic::LogicController::PlayerName))
        return JaskoWorldProgressBar.Get();
    if (StringExtensions::EqualsIgnoreCase(actorName, Logic::LogicController::NeighborName))
        return NeighborWorldProgressBar.Get();
    if (StringExtensions::EqualsIgnoreCase(actorName, Logic::LogicController::MotherName))
        return MotherWorldProgressBar.Get();
    return nullptr;
}

bool GameUI::HasAllHintIconSets() const {
    // One missing set makes the whole answer false, whichever device is in use.
    return hintIconsDesktop && hintIconsSwitch && hintIconsXbox && hintIconsPS4 && hintIconsPS4_ALT;
}

const std::string& GameUI::TemplateOf(LevelScreen screen) const {
    switch (screen) {
        case LevelScreen::LevelSelect:
            return levelSelectScreenPrefab;
        case LevelScreen::LevelLoading:
            return levelLoadingScreenPrefab;
        case LevelScreen::LevelIntro:
            return levelIntroScreenPrefab;
        case LevelScreen::LevelPause:
            return levelPauseScreenPrefab;
        case LevelScreen::LevelPauseOptions:
            return levelPauseOptionScreenPrefab;
        case LevelScreen::LevelPauseTutorials:
            return levelPauseTutorialsScreenPrefab;
        case LevelScreen::LevelEnd:
            return levelEndScreenPrefab;
        // Tutorial leaves the switch and takes the final return, which also covers a value outside
        // the enum.
        case LevelScreen::Tutorial:
            break;
    }
    return tutorialScreenPrefab;
}

// --- visibility

bool GameUI::IsHUDVisible() const {
    Engine::UI::Canvas* canvas = _hudRootCanvas.Get();
    // Needs an active node, active parents and an enabled canvas. The setter changes only the
    // node's own flag, so showing the HUD under an inactive parent still reads as not visible.
    return canvas && canvas->GetNode().ActiveInHierarchy() && canvas->Enabled();
}

void GameUI::SetIsHUDVisible(bool visible) {
    if (Engine::UI::Canvas* canvas = _hudRootCanvas.Get()) canvas->GetNode().SetActive(visible);
}

void GameUI::PrefetchHudPictures() {
    Engine::UI::Canvas* canvas = _hudRootCanvas.Get();
    auto* ui = GetEngine().GetService<Engine::UI::UIService>();
    if (!canvas || !ui) return;
    // A hidden HUD's scaler is off and has left its canvas at the scale of 1: its pictures are asked for
    // at the scale they are going to be shown at, not at that of the reference screen.
    auto* scaler = canvas->GetNode().GetComponent<CanvasScalerEx>();
    // With no scaler, or with a running one, the canvas already has the scale it is drawn at and
    // nothing needs to be swapped.
    if (!scaler || scaler->IsActiveAndEnabled()) {
        ui->PrefetchImages(*canvas);
        return;
    }
    // Both values are kept so that the canvas leaves this method as it came; the scaler's
    // remembered values are not touched and stay in step with it.
    const float factor = canvas->ScaleFactor();
    const float pixelsPerUnit = canvas->ReferencePixelsPerUnit();
    auto [shown, shownPixelsPerUnit] = scaler->Factors();
    // Factors leaves the extra factor out, so it is multiplied in here just as the scaler does:
    // 1.5 with an extra factor of 0.75 gives 1.125.
    canvas->SetScaleFactor(shown * scaler->extraScaleFactor());
    canvas->SetReferencePixelsPerUnit(shownPixelsPerUnit);
    ui->PrefetchImages(*canvas);
    canvas->SetScaleFactor(factor);
    canvas->SetReferencePixelsPerUnit(pixelsPerUnit);
}

void GameUI::PrefetchScreenPictures(PanelHandlerBase& screen) {
    auto* canvas = screen.GetNode().GetComponentInParent<Engine::UI::Canvas>();
    auto* ui = GetEngine().GetService<Engine::UI::UIService>();
    // Offscreen no frame is drawn while the screen is made: there is no first draw to spare.
    auto* renderer = GetEngine().GetService<Engine::Renderer>();
    if (!canvas || !ui || !renderer || renderer->IsOffscreen()) return;
    // A screen that starts its fade in draws nothing yet: it is asked for at the alpha it fades to.
    auto* group = screen.GetNode().GetComponent<Engine::UI::CanvasGroup>();
    const float alpha = group ? group->Alpha() : 1;
    // The alpha is raised for the request alone and put back right after it, so the fade goes on
    // from where it was.
    if (group) group->SetAlpha(1);
    ui->PrefetchImages(*canvas);
    if (group) group->SetAlpha(alpha);
}

bool GameUI::IsTrickCamHintPanelVisible() const {
    TrickCamHintPanel* panel = _trickCamHintPanel.Get();
    return panel && panel->IsVisible();
}

bool GameUI::IsHintIconsPanelVisible() const {
    PanelHandlerBase* panel = hintIconsPanel.Get();
    return panel && panel->IsVisible();
}

void GameUI::SetIsHintIconsPanelVisible(bool visible) {
    if (PanelHandlerBase* panel = hintIconsPanel.Get()) panel->SetIsVisible(visible);
}

bool GameUI::IsMouseControlPanelVisible() const {
    MouseControlPanel* panel = _mouseControlPanel.Get();
    return panel && panel->IsVisible();
}

void GameUI::SetIsMouseControlPanelVisible(bool visible) {
    if (MouseControlPanel* panel = _mouseControlPanel.Get()) panel->SetIsVisible(visible);
}

bool GameUI::IsInventoryPanelVisible() const {
    InventoryHUDPanel* panel = _inventoryPanel.Get();
    return panel && panel->IsVisible();
}

void GameUI::SetIsInventoryPanelVisible(bool visible) {
    if (InventoryHUDPanel* panel = _inventoryPanel.Get()) panel->SetIsVisible(visible);
}

bool GameUI::IsScorePanelVisible() const {
    // One visible panel is enough for a yes, while the setter switches both together.
    return (rageBonusPanel && rageBonusPanel->IsVisible()) || (coinPanel && coinPanel->IsVisible());
}

void GameUI::SetIsScorePanelVisible(bool visible) {
    if (CoinPanel* coins = coinPanel.Get()) coins->SetIsVisible(visible);
    if (RageBonusPanel* bonus = rageBonusPanel.Get()) bonus->SetIsVisible(visible);
}

bool GameUI::IsNeighborHeadVisible() const {
    EnemyHeadsPanel* heads = enemyHeadsPanel.Get();
    return heads && heads->IsNeighborHeadVisible();
}

bool GameUI::IsMotherHeadVisible() const {
    EnemyHeadsPanel* heads = enemyHeadsPanel.Get();
    return heads && heads->IsMotherHeadVisible();
}

bool GameUI::IsJaskoBubbleVisible() const {
    PlayerHeadPanel* head = _playerHeadPanel.Get();
    return head && head->IsJaskoBubbleVisible();
}

void GameUI::SetJaskoBubbleVisible(bool visible) {
    if (PlayerHeadPanel* head = _playerHeadPanel.Get()) head->SetIsJaskoBubbleVisible(visible);
}

bool GameUI::IsCombineBubbleVisible() const {
    PlayerHeadPanel* head = _playerHeadPanel.Get();
    return head && head->IsCombineBubbleVisible();
}

void GameUI::SetCombineBubbleVisible(bool visible) {
    if (PlayerHeadPanel* head = _playerHeadPanel.Get()) head->SetIsCombineBubbleVisible(visible);
}

// All three panels have to exist and be interactable. With a game pad OnCreated removes the mouse
// panel, so the answer is then false.
bool GameUI::HUDReceivesPointerInput() const {
    auto interactable = [](PanelHandlerBase* panel) {
        Engine::UI::CanvasGroup* group = panel ? panel->PanelCanvasGroup() : nullptr;
        return group && group->Interactable();
    };
    return interactable(_trickCamHintPanel.Get()) && interactable(_inventoryPanel.Get()) &&
           interactable(_mouseControlPanel.Get());
}

void GameUI::SetHUDReceivesPointerInput(bool receives) {
    // Missing panels and panels without a canvas group are passed over, so this works with
    // whichever controls were kept.
    for (PanelHandlerBase* panel : std::initializer_list<PanelHandlerBase*>{
             _trickCamHintPanel.Get(), _inventoryPanel.Get(), _mouseControlPanel.Get()}) {
        if (Engine::UI::CanvasGroup* group = panel ? panel->PanelCanvasGroup() : nullptr)
            group->SetInteractable(receives);
    }
}

void GameUI::SaveCursorForMenus() {
    // The state has to be pushed before the arrow is set, or the pop on return would bring back
    // the arrow instead of the cursor of play. Each save needs its own restore.
    GameCursor::PushCursorState();
    GameCursor::SetType("arrow");
    // Shown, under the lock of play.
    GameCursor::Show();
}

void GameUI::RestoreCursorForPlay() {
    GameCursor::PopCursorState();
}

// --- status line

void GameUI::SetStatusText(std::string_view text, float seconds) {
    InventoryHUDPanel* bar = _inventoryPanel.Get();
    // A locked line refuses the text before the timer is touched, so a clearing that is already
    // due stays due.
    if (!bar || bar->IsStatusTextLocked()) return;
    bar->SetStatusText(text);
    // The earlier timer is cancelled first, or it would wipe the new text too soon.
    CancelInvoke(ClearStatusTextMethodName);
    // A text given 3 seconds is cleared after 3. With 1 second or less no timer starts, so 0 means
    // that the text stays until something replaces it.
    if (seconds > 1) Invoke(ClearStatusTextMethodName, seconds, [this] { ClearStatusText(); });
}

void GameUI::ClearStatusText() {
    InventoryHUDPanel* bar = _inventoryPanel.Get();
    // The lock is tested again because the line may have been locked while the timer ran.
    if (bar && !bar->IsStatusTextLocked()) bar->SetStatusText("");
}

bool GameUI::GetStatusTextLock() const {
    InventoryHUDPanel* bar = _inventoryPanel.Get();
    return bar && bar->IsStatusTextLocked();
}

void GameUI::SetStatusTextLock(bool locked) {
    if (InventoryHUDPanel* bar = _inventoryPanel.Get()) bar->SetIsStatusTextLocked(locked);
}

void GameUI::ChangeTheStatusText(InventoryItem* item, bool lock) {
    SetStatusTextLock(lock);
    std::string text;
    if (item) {
        std::string name = item->PrettyName();
        // An item without a display name is called by its internal item name, so the sentence does
        // not get a gap.
        if (name.empty()) name = item->ItemName();
        std::string use = ActionWords::GenericUse();
        // A language written right to left has its words in drawing order: the sentence runs backwards.
        bool backwards = Localization::LanguageManager::HasInstance() &&
                         Localization::LanguageManager::Instance()->IsInDrawingOrder(use);
        // For a saw the normal order gives "Use saw with ..."; in drawing order the same four
        // parts become "... with saw Use". The Use word alone decides which order is taken.
        if (backwards)
            text = fmt::format("{3} {2} {1} {0}", use, name, ActionWords::GenericWith(),
                               ActionWords::GenericEllipsis());
        else
            text = fmt::format("{0} {1} {2} {3}", use, name, ActionWords::GenericWith(),
                               ActionWords::GenericEllipsis());
    }
    SetStatusText(text, 0);
}

// --- hint icons

void GameUI::ShowHintIconSlot(Logic::HintIconSlot slot, std::string_view iconName) {
    mHintIcons.Show(slot, iconName);
}

// --- descriptions and inventory

void GameUI::ToggleEntityDescription(GameEntity& entity) {
    if (PlayerHeadPanel* head = _playerHeadPanel.Get()) head->ToggleDescriptionBubble(&entity);
}

void GameUI::ShowEntityDescription(GameEntity* entity) {
    PlayerHeadPanel* head = _playerHeadPanel.Get();
    if (!head) return;
    // A null entity stands for the one the level logic has marked as hot. If there is none either,
    // the bubble is hidden rather than left with an old text.
    if (!entity && Logic::LogicController::HasInstance()) {
        if (auto* logic = Logic::LogicController::Instance()) entity = logic->HotEntity();
    }
    if (!entity)
        head->HideDescriptionBubble();
    else
        head->ShowDescriptionBubble(entity);
}

void GameUI::HideEntityDescription() {
    if (PlayerHeadPanel* head = _playerHeadPanel.Get()) head->HideDescriptionBubble();
}

void GameUI::ToggleInventoryDescription(InventoryItem& item) {
    if (InventoryHUDPanel* bar = _inventoryPanel.Get()) bar->ToggleDescriptionBubble(&item);
}

void GameUI::ShowInventoryDescription(InventoryItem* item) {
    InventoryHUDPanel* bar = _inventoryPanel.Get();
    if (!bar) return;
    // A null item stands for the selected one; with nothing selected the bubble is hidden.
    if (!item) item = bar->SelectedItem();
    if (!item)
        bar->HideDescriptionBubble();
    else
        bar->ShowDescriptionBubble(item, true, nullptr);
}

void GameUI::HideInventoryDescription() {
    if (InventoryHUDPanel* bar = _inventoryPanel.Get()) bar->HideDescriptionBubble();
}

InventoryItem* GameUI::GetSelectedInventoryItem() const {
    InventoryHUDPanel* bar = _inventoryPanel.Get();
    return bar ? bar->SelectedItem() : nullptr;
}

InventoryItem* GameUI::SetSelectedInventoryItem(std::string_view itemName) {
    InventoryHUDPanel* bar = _inventoryPanel.Get();
    return bar ? bar->SelectItemByName(itemName) : nullptr;
}

void GameUI::SetSelectedInventoryItem(InventoryItem* item) {
    // Selection goes by name, so the pointer serves only to supply one, and a null item passes an
    // empty name on to the bar.
    SetSelectedInventoryItem(item ? std::string_view(item->ItemName()) : std::string_view());
}

InventoryItem* GameUI::HoveredInventoryItem() const {
    InventoryHUDPanel* bar = _inventoryPanel.Get();
    if (!bar) return nullptr;
    // The first hovered slot in the bar's order decides. A hovered slot that holds no item ends
    // the search too and gives null.
    for (const auto& slot : bar->Slots()) {
        Engine::UI::Toggle* toggle = slot ? slot->ItemToggle() : nullptr;
        if (toggle && toggle->IsHovered()) return slot->Item();
    }
    return nullptr;
}

bool GameUI::IsInventoryItemDragged() const {
    InventoryHUDPanel* bar = _inventoryPanel.Get();
    return bar && bar->IsItemBeingDragged();
}

void GameUI::ScrollInventoryLeft() {
    // The description in the player's head panel is closed before the bar scrolls, even when there
    // is no bar.
    HideEntityDescription();
    if (InventoryHUDPanel* bar = _inventoryPanel.Get()) bar->ScrollLeft();
}

void GameUI::ScrollInventoryRight() {
    HideEntityDescription();
    if (InventoryHUDPanel* bar = _inventoryPanel.Get()) bar->ScrollRight();
}

// --- heads, bubbles and progress

void GameUI::SetJaskoBubble(std::shared_ptr<Engine::Sprite> sprite, bool autoShow) {
    if (PlayerHeadPanel* head = _playerHeadPanel.Get())
        head->SetJaskoBubbleSprite(std::move(sprite), autoShow);
}

void GameUI::SetJaskoProgress(float progress) {
    if (PlayerHeadPanel* head = _playerHeadPanel.Get()) head->SetProgress(progress, true);
}

void GameUI::ShowNeighborHead() {
    if (EnemyHeadsPanel* heads = enemyHeadsPanel.Get()) heads->ShowNeighborHead();
}

void GameUI::HideNeighborHead() {
    if (EnemyHeadsPanel* heads = enemyHeadsPanel.Get()) heads->HideNeighborHead();
}

void GameUI::SetNeighborBubble(std::shared_ptr<Engine::Sprite> sprite) {
    if (EnemyHeadsPanel* heads = enemyHeadsPanel.Get()) heads->SetNeighborBubble(std::move(sprite));
}

void GameUI::SetNeighborProgress(float progress) {
    if (EnemyHeadsPanel* heads = enemyHeadsPanel.Get()) heads->SetNeighborProgress(progress);
}

void GameUI::SetNeighborRageMeterValue(float rage) {
    if (EnemyHeadsPanel* heads = enemyHeadsPanel.Get()) heads->SetRageMeterValue(rage);
}

void GameUI::ShowMotherHead() {
    if (EnemyHeadsPanel* heads = enemyHeadsPanel.Get()) heads->ShowMotherHead();
}

void GameUI::HideMotherHead() {
    if (EnemyHeadsPanel* heads = enemyHeadsPanel.Get()) heads->HideMotherHead();
}

void GameUI::SetMotherBubble(std::shared_ptr<Engine::Sprite> sprite) {
    if (EnemyHeadsPanel* heads = enemyHeadsPanel.Get()) heads->SetMotherBubble(std::move(sprite));
}

void GameUI::SetMotherProgress(float progress) {
    if (EnemyHeadsPanel* heads = enemyHeadsPanel.Get()) heads->SetMotherProgress(progress);
}

void GameUI::SetHeadAnim(Logic::HeadOwner head, std::string_view animName, bool loop) {
    // Sends one call to the panel of the head's owner: the player has a panel of his own, while
    // the neighbor and the mother share the enemy heads panel.
    switch (head) {
        case Logic::HeadOwner::Player:
            if (PlayerHeadPanel* panel = _playerHeadPanel.Get())
                panel->PlayHeadAnimByName(animName, loop, -1);
            break;
        case Logic::HeadOwner::Neighbor:
            if (EnemyHeadsPanel* heads = enemyHeadsPanel.Get()) heads->PlayNeighborHeadAnim(animName, loop);
            break;
        case Logic::HeadOwner::Mother:
            if (EnemyHeadsPanel* heads = enemyHeadsPanel.Get()) heads->PlayMotherHeadAnim(animName, loop);
            break;
    }
}

// Only the player's bubble takes `autoShow`; for the other two heads the flag is dropped and their
// panel gets just the sprite.
void GameUI::SetBubble(Logic::HeadOwner head, std::shared_ptr<Engine::Sprite> sprite, bool autoShow) {
    switch (head) {
        case Logic::HeadOwner::Player:
            SetJaskoBubble(std::move(sprite), autoShow);
            break;
        case Logic::HeadOwner::Neighbor:
            SetNeighborBubble(std::move(sprite));
            break;
        case Logic::HeadOwner::Mother:
            SetMotherBubble(std::move(sprite));
            break;
    }
}

// The player's progress goes to his own head panel, the other two through the shared enemy heads
// panel.
void GameUI::SetHeadProgress(Logic::HeadOwner head, float progress) {
    switch (head) {
        case Logic::HeadOwner::Player:
            SetJaskoProgress(progress);
            break;
        case Logic::HeadOwner::Neighbor:
            SetNeighborProgress(progress);
            break;
        case Logic::HeadOwner::Mother:
            SetMotherProgress(progress);
            break;
    }
}

std::string GameUI::Word(Logic::HudWord word) const {
    switch (word) {
        case Logic::HudWord::Use:
            return ActionWords::GenericUse();
        case Logic::HudWord::With:
            return ActionWords::GenericWith();
        case Logic::HudWord::Goto:
            return ActionWords::GenericGoto();
        case Logic::HudWord::Hide:
            return ActionWords::GenericHide();
        case Logic::HudWord::Open:
            return ActionWords::GenericOpen();
        case Logic::HudWord::UnHide:
            return ActionWords::GenericUnHide();
        // Look leaves the switch and shares the final return with values outside the enum, so
        // there is always a word to give.
        case Logic::HudWord::Look:
            break;
    }
    return ActionWords::GenericLook();
}

std::optional<bool> GameUI::SneakButtonState() const {
    SneakButtonScript* button = sneakTouchButton.Get();
    // No value means that there is no usable button, which a caller must not mistake for a button
    // that is switched off.
    if (!button || !button->IsActiveAndEnabled()) return std::nullopt;
    return button->State();
}

void GameUI::SetCursor(std::string_view cursorName) {
    GameCursor::SetType(cursorName);
}

// --- factories

ProgressBarHandler* GameUI::CreateProgressDisplay(std::string_view ownerName, Engine::Node* parent) {
    if (progressBarPrefab.empty()) return nullptr;
    // A null parent means the HUD's root canvas. If that is missing as well, the template is
    // created with a null parent.
    if (!parent && _hudRootCanvas) parent = &_hudRootCanvas->GetNode();
    Engine::Node* node = Engine::InstantiateTemplate(GetEngine(), progressBarPrefab, parent);
    auto* bar = node ? node->GetComponent<ProgressBarHandler>() : nullptr;
    // Null tells the caller that there is no bar: the template was empty, could not be created or
    // has no handler on its top node.
    if (!bar) return nullptr;
    node->SetName(fmt::format("ProgressDisplay<{0}>", ownerName));
    // Clears the offset and rotation stored in the template, so the bar starts exactly at its
    // parent's origin.
    node->SetLocalPosition({0, 0, 0});
    node->SetLocalRotation(0);
    // Initialised here, so the caller gets a bar that has been through FirstInit, after its name
    // and place are set.
    bar->FirstInit();
    return bar;
}

TextBubble* GameUI::CreateTextBubble(Engine::Node* parent) {
    // Takes the same steps as the progress display, with the same null results and the same
    // default parent, but leaves the node's name as it is.
    if (textBubblePrefab.empty()) return nullptr;
    if (!parent && _hudRootCanvas) parent = &_hudRootCanvas->GetNode();
    Engine::Node* node = Engine::InstantiateTemplate(GetEngine(), textBubblePrefab, parent);
    auto* bubble = node ? node->GetComponent<TextBubble>() : nullptr;
    if (!bubble) return nullptr;
    node->SetLocalPosition({0, 0, 0});
    node->SetLocalRotation(0);
    bubble->FirstInit();
    return bubble;
}

IProgressDisplay* GameUI::CreateProgressBar(std::string_view logicName) {
    // The logic gives no parent, so its bars end up under the HUD's root canvas.
    return CreateProgressDisplay(logicName, nullptr);
}

// --- score

void GameUI::SetCoinSlotCount(int count) {
    if (CoinPanel* coins = coinPanel.Get()) coins->SetSlotCount(count);
}

// --- trick camera

void GameUI::ShowTrickCamHintPanel() {
    TrickCamHintPanel* overlay = _trickCamHintPanel.Get();
    // Without the overlay the whole call is dropped, so the head stays at home and the cursor is
    // unchanged.
    if (!overlay) return;
    overlay->Show();
    if (trickCamShowsNeighborHead) ReparentNeighborHeadPanel(overlay->NeighborHeadRoot(), true);
    // The cursor type changes for mouse and keyboard alone; with other devices it is left as it
    // was.
    if (UIInput::Of(GetEngine()).CurrentDevice() == InputDevice::MouseKeyboard) GameCursor::SetType("camera");
}

void GameUI::HideTrickCamHintPanel() {
    // The head goes home before the overlay hides, so that it is not hidden along with it. This
    // runs even without an overlay, and a head that is already at home stays there.
    if (trickCamShowsNeighborHead && enemyHeadsPanel)
        ReparentNeighborHeadPanel(&enemyHeadsPanel->GetNode(), true);
    if (TrickCamHintPanel* overlay = _trickCamHintPanel.Get()) overlay->Hide();
    if (UIInput::Of(GetEngine()).CurrentDevice() == InputDevice::MouseKeyboard) GameCursor::SetType("arrow");
}

void GameUI::SetZoomCamToggleOn(bool on) {
    // Ignored while the panel is hidden, so the toggle keeps its earlier state until it is set
    // again.
    if (MouseControlPanel* panel = _mouseControlPanel.Get(); panel && panel->IsVisible())
        panel->SetZoomCamToggleOn(on);
}

void GameUI::ReparentNeighborHeadPanel(Engine::Node* newParent, bool fixLocalScale) {
    HeadPanel* head = NeighborHeadPanel();
    if (!head || !newParent) return;
    Engine::Node& node = head->GetNode();
    // The scale is taken only while the head is at home. Under the overlay it may differ, and
    // saving it there would lose the value to go back to.
    if (IsNeighborHeadPanelAttached()) neighborHeadBaseScale = node.LocalScale();
    // Already in place: moving it again could only disturb its order and scale.
    if (node.Parent() == newParent) return;
    node.SetParent(newParent, true);
    // Tested after the move, so it holds just for the way home. A head that left with a scale of
    // 0.8 gets 0.8 back whatever the move made of it; under the overlay the scale is left as the
    // move gave it.
    if (fixLocalScale && IsNeighborHeadPanelAttached()) node.SetLocalScale(neighborHeadBaseScale);
}

// --- touch objects

void GameUI::SetActiveTouchUI(bool active) {
    for (const auto& node : toDisableForSpecificPlatform) {
        // Entries may be empty or their nodes gone, so each is tested before it is switched.
        if (node) node->SetActive(active);
    }
}

}  // namespace Brakk::Game::UI
