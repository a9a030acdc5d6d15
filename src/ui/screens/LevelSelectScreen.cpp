/*
 * Shows the levels as rows of buttons, one row for each season, and turns a click on a button into
 * the path of its scene for the listeners. The rows are built when the screen is created; enabling
 * it or changing the language then refreshes locks, scores and coin lines from the current save
 * game. Buttons report selection and hovering to the nearest panel above them, and the screen
 * scrolls in answer. The refreshes find buttons by lower-case level name in levelBtnDict. Tweens
 * carry their owner's id, so that stopping one button's animation leaves the others alone.
 */
#include "ui/screens/LevelSelectScreen.h"

#include "flow/input/UIInput.h"
#include "ui/framework/Extensions.h"
#include "ui/framework/UIControllerBase.h"
#include "ui/screens/LevelScenePaths.h"
#include "ui/screens/ScreenTexts.h"

#include "flow/LevelSet.h"
#include "flow/SaveGameData.h"
#include "flow/UserDataController.h"
#include "localization/LanguageManager.h"
#include "world/descriptions/DescriptionHandler.h"

#include "engine/assets/SceneFile.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/TemplateReadAhead.h"
#include "engine/scene/Node.h"
#include "engine/scene/Registry.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"

#include "core/StringExtensions.h"

#include <fmt/format.h>

namespace Brakk::Game::UI {

namespace EUI = Engine::UI;

namespace {

std::string Lower(std::string_view text) {
    return Core::StringExtensions::ToLowerInvariant(text);
}

}  // namespace

// --- a button

LevelSelectButton::LevelSelectButton() : mTweenID(NextInstanceNumber()) {}

void LevelSelectButton::OnCreated() {
    Initialize();
}

void LevelSelectButton::OnEnabled() {
    // The title waits a moment, so that it shows where the row has laid it out.
    if (EUI::Text* text = caption.Get()) UIControllerBase::HideVisualsForSeconds(text, 0.25f);
}

void LevelSelectButton::OnDisabled() {
    Engine::Tweener::Install(GetEngine()).Complete(Engine::TweenId(mTweenID));
}

// May run more than once, as each step acts only while its member is unset. SetDescription calls
// it too, so a button can take a description before its OnCreated has run.
void LevelSelectButton::Initialize() {
    if (!mButton) {
        if (auto* button = GetNode().GetComponent<EUI::Button>()) mButton = button->GetHandle<EUI::Button>();
    }
    if (!mButton)
        Engine::Log::Error(
            "LevelSelectButton.Initialize(): 'Selectable' component required on {0} ( Button, Toggle etc... "
            ")",
            GetNode().Name());
    if (!descrHandler) {
        auto* handler = GetNode().GetComponent<DescriptionHandler>();
        // A button template need not carry a handler; one is added when it is missing.
        if (!handler) handler = GetNode().AddComponent<DescriptionHandler>();
        descrHandler = handler->GetHandle<DescriptionHandler>();
    }
    // The picture set in the template serves as the open photo until SetOpenPhoto replaces it.
    // Without the check for an existing one, a later call could take the locked picture for the
    // open one.
    if (EUI::Image* icon = iconImage.Get(); icon && !interactableIconSprite)
        interactableIconSprite = icon->GetSprite();
}

// Walks up from the parent, so a panel on the button's own node does not count. Gives null when no
// node above holds a panel, and callers then report to nobody.
PanelHandlerBase* LevelSelectButton::Owner() const {
    for (Engine::Node* node = GetNode().Parent(); node; node = node->Parent()) {
        if (auto* panel = node->GetComponent<PanelHandlerBase>()) return panel;
    }
    return nullptr;
}

DescriptionRecord* LevelSelectButton::Description() const {
    DescriptionHandler* handler = descrHandler.Get();
    return handler ? handler->Description() : nullptr;
}

void LevelSelectButton::SetDescription(const DescriptionRecord& record) {
    Initialize();
    if (DescriptionHandler* handler = descrHandler.Get()) {
        handler->SetDescription(record);
        // Has to come before UpdateLevelTitle, which reads the title from the handler's record.
        handler->Localize();
    }
    UpdateLevelTitle();
}

// The open state has no field of its own: it is the button's interactable flag, which
// SetInteractable writes. Without a button the level counts as locked.
bool LevelSelectButton::IsOpen() const {
    EUI::Button* button = mButton.Get();
    return button && button->Interactable();
}

void LevelSelectButton::SetOpenPhoto(std::shared_ptr<Engine::Sprite> sprite) {
    interactableIconSprite = std::move(sprite);
    // Applies the present state again, which puts the new photo on the image at once if the level
    // is open.
    SetInteractable(IsOpen());
}

void LevelSelectButton::SetInteractable(bool open) {
    if (EUI::Image* icon = iconImage.Get()) {
        // A locked level without a locked picture falls back to its photo, which the colour below
        // then dims.
        auto sprite =
            open ? interactableIconSprite : (disabledSprite ? disabledSprite : interactableIconSprite);
        icon->SetSprite(sprite);
        // A locked photo is shown faded; the lock marker says why.
        icon->SetColor(open ? Engine::Color{1, 1, 1, 1} : Engine::Color{0.55f, 0.5f, 0.55f, 1});
    }
    if (EUI::Button* button = mButton.Get()) button->SetInteractable(open);
    if (Engine::Node* lock = lockMarker.Get()) lock->SetActive(!open);
    SetScoreCaptionVisible(open);
}

void LevelSelectButton::SetScoreCaptionVisible(bool visible) {
    if (Engine::Node* panel = scoreCaptionPanel.Get()) panel->SetActive(visible);
    if (EUI::Text* text = scoreCaption.Get()) text->GetNode().SetActive(visible);
    // Only hiding touches the marker. Showing the caption does not say whether the level was ever
    // perfect, so UpdateScoreCaption is left to switch the marker on.
    if (!visible) {
        if (Engine::Node* marker = perfectMarker.Get()) marker->SetActive(false);
    }
}

void LevelSelectButton::UpdateScoreCaption(int achievedCoins, bool showPerfect) {
    DescriptionRecord* record = Description();
    // With 3 coins achieved and a record holding 5 this reads "3 / 5"; without a record it reads
    // "3 / 0".
    mShownCoins = fmt::format("{} / {}", achievedCoins, record ? record->IntegerData() : 0);
    SetShownText(scoreCaption.Get(), mShownCoins);
    // IsOpen reads the button's flag, so SetInteractable(true) has to come first, as in
    // RefreshButtonStates. The other way round, a level just unlocked would not show its marker.
    if (Engine::Node* marker = perfectMarker.Get()) marker->SetActive(showPerfect && IsOpen());
}

// An override wins over the record's title; with neither, the caption becomes empty.
void LevelSelectButton::UpdateLevelTitle(const std::string* titleOverride) {
    DescriptionRecord* record = Description();
    std::string title = titleOverride ? *titleOverride : (record ? record->LevelTitle() : std::string());
    SetShownText(caption.Get(), std::move(title));
}

void LevelSelectButton::OnSelect(EUI::UIEvent&) {
    EUI::Button* button = mButton.Get();
    if (button && button->Interactable()) {
        // A quick grow to the selected size, then a wobble that dies away.
        auto& tweener = Engine::Tweener::Install(GetEngine());
        // Stops a grow or wobble still running, as two tweens would otherwise both write the
        // node's scale.
        tweener.Kill(Engine::TweenId(mTweenID));
        // The completion callback runs later, when the button may be gone, so it holds a handle
        // and not the object itself.
        auto self = GetHandle<LevelSelectButton>();
        // Unscaled time keeps the animation going while game time stands still. The wobble below
        // takes the same id, so OnDeselect can stop whichever of the two is running.
        tweener.ScaleTo(GetNode(), {selectedScaleFactor, selectedScaleFactor}, 0.05f)
            .SetId(Engine::TweenId(mTweenID))
            .SetUnscaledTime()
            .OnComplete([self] {
                LevelSelectButton* me = self.Get();
                if (!me || me->punchScaleFactor == 0) return;
                // The wobble is sized by the scale reached: at a scale of 1.1 and a factor of 0.1
                // its amount is 0.11. A factor of 0 leaves the wobble out.
                Engine::Vec2 amount = me->GetNode().LocalScale() * me->punchScaleFactor;
                Engine::Tweener::Install(me->GetEngine())
                    .PunchScale(me->GetNode(), amount, 1, 5, 0)
                    .SetId(Engine::TweenId(me->mTweenID))
                    .SetUnscaledTime();
            });
    }
    // Sent for locked buttons as well, so the list can follow the selection onto them. Only the
    // animation is kept for open ones.
    if (PanelHandlerBase* owner = Owner()) owner->OnChildSelectionChanged(button, false);
}

void LevelSelectButton::OnDeselect(EUI::UIEvent&) {
    // A killed tween leaves the scale where it got to, hence the reset to 1 that follows.
    Engine::Tweener::Install(GetEngine()).Kill(Engine::TweenId(mTweenID));
    GetNode().SetLocalScale({1, 1});
}

void LevelSelectButton::OnPointerEnter(Engine::PointerEvent&) {
    EUI::Button* button = mButton.Get();
    // Hovering a locked level is not reported, unlike selecting one.
    if (!button || !button->Interactable()) return;
    if (PanelHandlerBase* owner = Owner()) owner->OnPointerEnteredChild(button);
}

// --- the screen

LevelSelectScreen::LevelSelectScreen() : mTweenID(NextInstanceNumber()) {}

// The scroll view has to be known before the buttons are built, because the season rows go into
// its content node.
void LevelSelectScreen::OnCreated() {
    ScreenHandler::OnCreated();
    if (levelButtonPrefab.empty())
        Engine::Log::Error("LevelSelectScreen: no LevelButton prefab assigned ...");
    if (!scrollRect) {
        if (auto* view = GetNode().GetComponentInChildren<EUI::ScrollView>(true))
            scrollRect = view->GetHandle<EUI::ScrollView>();
    }
    if (auto* scaler = GetNode().GetComponent<EUI::CanvasScaler>()) {
        scaler->SetMatchMode(screenMatchMode);
        scaler->SetMatchWidthOrHeight(matchWidthOrHeight);
    }
    if (EUI::Button* back = cancelButton.Get())
        back->Clicked.Add(this, &LevelSelectScreen::HandleCancelClicked);
    UserDataController* userData = UserDataController::Instance();
    // The rows are built at this point only, so the user data must have its level sequence by the
    // time the screen is created.
    if (userData && userData->GetLevelSetSequence()) BuildButtons(*userData->GetLevelSetSequence());
}

namespace {

// The field of the first component of the class in a template's document.
const Engine::Value* ComponentField(const Engine::Value& value, std::string_view className,
                                    std::string_view field) {
    // Searches depth first: this value, then its items, then its entries. A matching component
    // that lacks the field gives null, and the search goes on with the values beside it.
    if (const Engine::Value* kind = value.IsMap() ? value.Get("class") : nullptr;
        kind && kind->IsScalar() && kind->Text() == className)
        return value.Get(field);
    for (const Engine::Value& item : value.Items())
        if (const Engine::Value* found = ComponentField(item, className, field)) return found;
    for (const auto& [key, item] : value.Entries())
        if (const Engine::Value* found = ComponentField(item, className, field)) return found;
    return nullptr;
}

}  // namespace

// Has the screen's template and its level photos read before the screen is made. The level names
// and the class name are collected here and handed to the callback, which then needs neither the
// user data nor the registry.
void LevelSelectScreen::ReadAhead(Engine::Engine& engine, const std::string& templatePath) {
    auto& ahead = Engine::TemplateReadAhead::Of(engine);
    // Reading starts once for a template; later calls end here before collecting any names.
    if (templatePath.empty() || ahead.IsStarted(templatePath)) return;
    UserDataController* userData = UserDataController::Instance();
    // Without user data or a sequence the list of levels stays empty: the template is still read
    // ahead, but no photos are asked for.
    const LevelSetSequence* sequence = userData ? userData->GetLevelSetSequence() : nullptr;
    std::vector<std::string> levels;
    for (const auto& season :
         sequence ? sequence->LevelSets() : std::span<const std::shared_ptr<LevelSet>>()) {
        if (!season) continue;
        for (std::string& level : season->LevelNames()) levels.push_back(std::move(level));
    }
    // The template names the folder of the snapshots in the screen's component.
    const Engine::TypeInfo* type = engine.GetRegistry().Find(typeid(LevelSelectScreen));
    std::string className = type ? type->name : std::string();
    ahead.Start(templatePath, [levels = std::move(levels), className = std::move(className)](
                                  const Engine::TemplateReadAhead::Documents& read) {
        std::vector<std::string> photos;
        // This function is static and has no screen whose levelPhotoFolder it could use, so the
        // folder is taken from the first document read. If it is absent or empty, no photos are
        // named.
        const Engine::Value* folder =
            read.empty() ? nullptr : ComponentField(read.front().second, className, "levelPhotoFolder");
        if (!folder || !folder->IsScalar() || folder->Text().empty()) return photos;
        // LoadLevelPhoto builds its names with the same function, so what is read ahead carries
        // the name asked for later.
        for (const std::string& level : levels) photos.push_back(LevelPhotoName(level, folder->Text()));
        return photos;
    });
}

void LevelSelectScreen::BuildButtons(const LevelSetSequence& sequence) {
    EUI::ScrollView* view = scrollRect.Get();
    Engine::Node* content = view && view->Content() ? &view->Content()->GetNode() : nullptr;
    if (!content || levelButtonPrefab.empty() || seasonRowPrefab.empty()) return;
    int seasonNumber = 0;
    for (const auto& season : sequence.LevelSets()) {
        if (!season) continue;
        // An empty entry in the sequence takes no number: for a season, an empty entry and another
        // season the rows are named Season1 and Season2.
        ++seasonNumber;
        Engine::Node* row = Engine::InstantiateTemplate(GetEngine(), seasonRowPrefab, content);
        if (!row) continue;
        row->SetName(fmt::format("Season{}", seasonNumber));
        SeasonRow entry;
        entry.row = row->GetHandle();
        if (Engine::Node* title = row->Find("Header/Title"))
            if (auto* text = title->GetComponent<EUI::Text>()) entry.title = text->GetHandle<EUI::Text>();
        // A row template without this text leaves the handle unset, and RefreshButtonStates passes
        // over the coin line of such a row.
        if (Engine::Node* coins = row->Find("Header/Coins"))
            if (auto* text = coins->GetComponent<EUI::Text>()) entry.coins = text->GetHandle<EUI::Text>();
        Engine::Node* buttons = row->Find("Buttons");
        // A row template without a "Buttons" node takes the level buttons directly.
        if (!buttons) buttons = row;
        for (const std::string& level : season->LevelNames()) {
            Engine::Node* node = Engine::InstantiateTemplate(GetEngine(), levelButtonPrefab, buttons);
            auto* button = node ? node->GetComponent<LevelSelectButton>() : nullptr;
            if (!button) continue;
            node->SetName(level);
            // The click handler later searches the build's scenes by this name, so it keeps the
            // spelling of the level set; only the dictionary key is in lower case.
            button->SetSceneName(level);
            auto photo = LoadLevelPhoto(GetEngine(), level, levelPhotoFolder);
            if (DescriptionRecord* record = sequence.GetDescriptionByName(level)) {
                // The snapshot travels with the description to the loading and intro screens.
                DescriptionRecord withPhoto(*record);
                if (photo) withPhoto.SetIconSprite(photo);
                button->SetDescription(withPhoto);
            }
            // This moves the photo away, so it has to follow the description above, which still
            // needs it.
            if (photo) button->SetOpenPhoto(std::move(photo));
            std::string key = Lower(level);
            // Names that differ only in case share a key. The later button takes the entry, and
            // look-ups by name then no longer reach the earlier one.
            if (levelBtnDict.contains(key))
                Engine::Log::Error("LevelSelectScreen: two buttons for the level '{0}'", level);
            levelBtnDict[key] = button->GetHandle<LevelSelectButton>();
            if (EUI::Button* clickable = button->GetButton()) {
                // Emptied first, so that a click runs the one handler added below and nothing the
                // button had before.
                clickable->Clicked.Clear();
                // With a handle the click does nothing once the level button is gone, where a
                // plain pointer would dangle.
                auto handle = button->GetHandle<LevelSelectButton>();
                clickable->Clicked.Add(this, 1, [this, handle](EUI::Button&) {
                    if (LevelSelectButton* b = handle.Get()) HandleLevelButtonClicked(*b);
                });
            }
            // Reached only by levels that got a button. RefreshButtonStates uses the first of
            // these names to find the row's season.
            entry.levels.push_back(level);
        }
        mRows.push_back(std::move(entry));
    }
    // Comes after the loop, since it numbers and titles the rows held in mRows.
    UpdateLevelTitles();
}

// Gives null both for an unknown name and for a button that has been destroyed, so callers need a
// single check.
LevelSelectButton* LevelSelectScreen::GetButtonByLevelName(std::string_view levelName) const {
    auto it = levelBtnDict.find(Lower(levelName));
    return it == levelBtnDict.end() ? nullptr : it->second.Get();
}

void LevelSelectScreen::SelectButtonByLevelName(std::string_view levelName) {
    LevelSelectButton* button = GetButtonByLevelName(levelName);
    if (!button || !button->GetButton() || !GetNode().ActiveInHierarchy()) return;
    StartRoutine(DelayedSelection(button->GetButton()->GetHandle<EUI::Selectable>()));
}

Engine::Routine LevelSelectScreen::DelayedSelection(Engine::Handle<EUI::Selectable> selectable) {
    if (!UIInput::Of(GetEngine()).Controller()) co_return;
    co_await Engine::NextFrame();
    // The button may have been destroyed or the screen hidden while the routine waited, so both
    // are checked again before selecting.
    EUI::Selectable* control = selectable.Get();
    if (!control || !IsVisible()) co_return;
    UIInput::Of(GetEngine()).SetSelected(GetEngine(), &control->GetNode(), false);
    // Forced, so that the list scrolls to the level with a mouse or touch too, where a plain
    // selection would not move it.
    OnChildSelectionChanged(control, true);
}

// Sets all the buttons alike, whatever the save game says; RefreshButtonStates brings the real
// locks back.
void LevelSelectScreen::RefreshButtonLockStates(bool locked) {
    for (auto& [name, handle] : levelBtnDict) {
        if (LevelSelectButton* button = handle.Get()) button->SetInteractable(!locked);
    }
}

// Chooses between three states. Without a sequence or save game, all levels are open and no scores
// or coins are shown. While autoLockLevelsTillFirstSolved holds and the first level is unsolved,
// only one level is open. Otherwise each level in the save game's statistics follows the
// sequence's locks. The coin lines of the rows are filled in for the last two.
void LevelSelectScreen::RefreshButtonStates() {
    UserDataController* userData = UserDataController::Instance();
    LevelSetSequence* sequence = userData ? userData->GetLevelSetSequence() : nullptr;
    SaveGameData* save = userData ? userData->CurrentSaveGameData() : nullptr;
    if (!sequence || !save) {
        RefreshButtonLockStates(false);
        // Has to follow the unlocking above, because opening a button also switches its score
        // caption on.
        for (auto& [name, handle] : levelBtnDict) {
            if (LevelSelectButton* button = handle.Get()) button->SetScoreCaptionVisible(false);
        }
        for (auto& row : mRows) {
            if (EUI::Text* coins = row.coins.Get()) coins->GetNode().SetActive(false);
        }
        return;
    }
    // Renews the seasons' locks before they are read below; otherwise coins won since the last
    // refresh might not yet open a season.
    userData->RefreshLevelSetLocks();
    if (!autoLockLevelsTillFirstSolved || userData->IsFirstLevelCompleted()) {
        // Goes through the save game's statistics and not through the buttons: a button whose
        // level is not among them keeps its state.
        for (const PlayedLevelStats& stats : save->GetAllLevelStats(false)) {
            LevelSelectButton* button = GetButtonByLevelName(stats.LevelName());
            if (!button) continue;
            bool open = sequence->IsLevelUnlocked(stats.LevelName(), true);
            button->SetInteractable(open);
            if (open) button->UpdateScoreCaption(stats.MaxCoinsAchieved(), stats.TimesPerfect() > 0);
        }
    } else {
        // Locks everything first and then opens a single button; in the reverse order that one
        // would be locked again.
        RefreshButtonLockStates(true);
        LevelSelectButton* first = nullptr;
        if (auto name = sequence->FirstLevelName()) first = GetButtonByLevelName(*name);
        // If the sequence names no first level, or that level has no button, the first button
        // found below the screen is opened, so that the player has a level to start with.
        if (!first) first = GetNode().GetComponentInChildren<LevelSelectButton>(true);
        if (first) first->SetInteractable(true);
    }
    for (auto& row : mRows) {
        EUI::Text* coins = row.coins.Get();
        if (!coins) continue;
        // A row keeps no pointer to its season, so the season is looked up by the row's first
        // level. A row without levels gives null and has its coin line hidden, just like a locked
        // season.
        LevelSet* season = row.levels.empty() ? nullptr : sequence->GetLevelSet(row.levels.front());
        if (!season || !season->IsUnlocked()) {
            coins->GetNode().SetActive(false);
            continue;
        }
        coins->GetNode().SetActive(true);
        std::int32_t collected = 0;
        std::int32_t score = 0;
        std::vector<std::string> names = season->LevelNames();
        // Fills both sums in one call; the line uses only the coins.
        save->GetCoinsAndScoreSumsForLevels(collected, score, names);
        int achievable = season->GetTotalAchievableCoins();
        const std::string have = std::to_string(collected), all = std::to_string(achievable);
        LevelSet* next = season->NextLevelSet();
        std::string text;
        // The line depends on the season after this one. With 12 of 20 coins collected and no
        // further season it reads "12 / 20 coins"; if the next one is open or still locked, a
        // remark about it is added.
        if (!next) {
            text = ScreenTextWith("UI|LevelSelect|Coins", "{0} / {1} coins", {have, all});
        } else if (next->IsUnlocked()) {
            // The next season is open already: what it took to open it is of no more use.
            text = ScreenTextWith("UI|LevelSelect|CoinsNextOpen",
                                  "{0} / {1} coins \xC2\xB7 the next season is open", {have, all});
        } else {
            // Asked for only while the next season is locked. If it needs 15 coins, the line ends
            // with "the next season opens at 15".
            int needed = userData->CalcCoinsToUnlockLevelSet(next);
            text = ScreenTextWith("UI|LevelSelect|CoinsToNext",
                                  "{0} / {1} coins \xC2\xB7 the next season opens at {2}",
                                  {have, all, std::to_string(needed)});
        }
        SetShownText(coins, std::move(text));
    }
}

void LevelSelectScreen::UpdateLevelTitles() {
    for (auto& [name, handle] : levelBtnDict) {
        if (LevelSelectButton* button = handle.Get()) {
            // The record must be localized before the button reads its title from it, or the
            // caption would keep the former language.
            if (auto* handler = button->GetNode().GetComponent<DescriptionHandler>()) handler->Localize();
            button->UpdateLevelTitle();
        }
    }
    int number = 0;
    for (auto& row : mRows) {
        ++number;
        SetShownText(row.title.Get(),
                     ScreenTextWith("UI|LevelSelect|Season", "Season {0}", {std::to_string(number)}));
    }
}

// Gives one entry for each row, in row order. A hidden or missing coin line yields an empty text
// instead of being left out, so an index here is also the row's index.
std::vector<std::string> LevelSelectScreen::SeasonCaptions() const {
    std::vector<std::string> out;
    for (const auto& row : mRows) {
        EUI::Text* coins = row.coins.Get();
        out.push_back(coins && coins->GetNode().ActiveSelf() ? coins->GetText() : std::string());
    }
    return out;
}

void LevelSelectScreen::HandleLevelButtonClicked(LevelSelectButton& button) {
    std::optional<std::string> path = FindLevelScenePath(GetEngine().Scenes(), button.SceneName());
    // A level whose scene is not in the build makes the click do nothing.
    if (!path || path->empty()) return;
    Engine::Log::Info("LevelSelectScreen: LevelScene found '{0}' at [{1}]", button.SceneName(), *path);
    // Listeners get the lower-case path and a pointer to the button's own record, which is null if
    // the button has no description.
    OnLevelSceneClicked.Raise(*path, button.Description());
}

void LevelSelectScreen::HandleDevUnlockToggleChanged(EUI::Toggle& toggle) {
    if (auto* label = toggle.GetNode().GetComponentInChildren<EUI::Text>(true))
        label->GetNode().SetActive(toggle.IsOn());
    // Switching on opens all levels in the display only, without writing to the save game.
    // Switching off works the locks out again from the saved progress.
    if (toggle.IsOn())
        RefreshButtonLockStates(false);
    else
        RefreshButtonStates();
}

void LevelSelectScreen::HandleSubmitEvent() {
    if (!OnSubmitButtonPressed.Empty()) OnSubmitButtonPressed.Raise();
}

void LevelSelectScreen::ScrollIntoView(EUI::Selectable& control) {
    EUI::ScrollView* view = scrollRect.Get();
    if (!view) return;
    // The season row holding the control, else the control itself.
    Engine::Node* target = &control.GetNode();
    for (Engine::Node* node = target; node; node = node->Parent()) {
        bool isRow = false;
        // Compares each node on the way up with the known rows, so the climb ends at the row that
        // holds the control. If it reaches the top without a match, the target stays the control.
        for (auto& row : mRows) isRow = isRow || row.row.Get() == node;
        if (isRow) {
            target = node;
            break;
        }
    }
    if (auto* rect = target->GetComponent<EUI::UIRect>()) {
        // Tagged with the screen's id, which lets OnDisabled stop a scroll that is still running.
        Extensions::ScrollToCenter(*view, *rect, 0.5f).SetId(Engine::TweenId(mTweenID));
    }
}

void LevelSelectScreen::OnChildSelectionChanged(EUI::Selectable* newSelected, bool forceScroll) {
    ScreenHandler::OnChildSelectionChanged(newSelected, forceScroll);
    if (playUISelectSound) UIControllerBase::PlaySelectSound();
    // Scrolls for a game pad, where the selection may move out of view. With other devices the
    // list stays still under the pointer unless the caller forces it.
    if (newSelected && (UIInput::Of(GetEngine()).CurrentDevice() == InputDevice::GamePad || forceScroll))
        ScrollIntoView(*newSelected);
    previousSelected = newSelected ? newSelected->GetHandle<EUI::Selectable>() : nullptr;
}

void LevelSelectScreen::OnPointerEnteredChild(EUI::Selectable* hovered) {
    ScreenHandler::OnPointerEnteredChild(hovered);
    // A pointer resting over the list must not move it while another device is in use.
    if (!hovered || !UIInput::Of(GetEngine()).IsMouseOrTouchControlled()) return;
    if (autoSelectHighlighted) {
        // Selecting a level button leads through its OnSelect to OnChildSelectionChanged. In the
        // other case the selection stays where it is and the list only scrolls to the hovered
        // control.
        if (auto* events = EUI::EventSystem::Current(GetEngine())) events->SetSelected(&hovered->GetNode());
    } else {
        ScrollIntoView(*hovered);
    }
}

void LevelSelectScreen::OnCancel(EUI::UIEvent& evt) {
    ScreenHandler::OnCancel(evt);
    // The base sees the event first; if it has used it up, the screen must not report a cancel as
    // well. Marking the event as used afterwards tells later receivers that it was handled.
    if (evt.used || !IsVisible()) return;
    evt.used = true;
    OnCancelButtonPressed.Raise();
}

void LevelSelectScreen::HandleCancelClicked(EUI::Button&) {
    // A click takes the same way as the cancel action, with a fresh event, so the base's handling
    // and the visibility check apply to both.
    EUI::UIEvent evt;
    OnCancel(evt);
}

void LevelSelectScreen::HandleUIStateInput(InputAction act) {
    // Cancel comes as the base's cancel event; the screen takes no other action of its own.
    if (act == InputAction::Cancel) ScreenHandler::HandleUIStateInput(act);
}

void LevelSelectScreen::Show(float fade) {
    ScreenHandler::Show(fade);
    SetShownText(Caption(), ScreenText("UI|LevelSelect|Title", "Choose a prank"));
}

void LevelSelectScreen::OnEnabled() {
    if (Localization::LanguageManager::HasInstance()) {
        auto& event = Localization::LanguageManager::Instance()->OnChangeLanguage;
        // Removing before adding leaves one registration, even if this runs again without a
        // disable in between.
        event.Remove(this, &LevelSelectScreen::HandleLanguageChanged);
        event.Add(this, &LevelSelectScreen::HandleLanguageChanged);
    }
    ScreenHandler::OnEnabled();
    UserDataController* userData = UserDataController::Instance();
    RefreshButtonStates();
    // Brings the player back to the level played last. A name without a button selects nothing.
    if (userData && userData->CurrentSaveGameData())
        SelectButtonByLevelName(userData->CurrentSaveGameData()->LastPlayedLevelName);
}

void LevelSelectScreen::OnDisabled() {
    // Click listeners last only until the screen is disabled, so whoever shows it again has to add
    // its handler anew.
    OnLevelSceneClicked.Clear();
    ScreenHandler::OnDisabled();
    if (Localization::LanguageManager::HasInstance())
        Localization::LanguageManager::Instance()->OnChangeLanguage.Remove(
            this, &LevelSelectScreen::HandleLanguageChanged);
    // A scroll still running stays where it got to.
    Engine::Tweener::Install(GetEngine()).Kill(Engine::TweenId(mTweenID));
}

void LevelSelectScreen::HandleLanguageChanged(Localization::LanguageManager&) {
    UpdateLevelTitles();
    // The coin lines are made of translated text too, so they have to be built again along with
    // the titles.
    RefreshButtonStates();
    SetShownText(Caption(), ScreenText("UI|LevelSelect|Title", "Choose a prank"));
}

}  // namespace Brakk::Game::UI
