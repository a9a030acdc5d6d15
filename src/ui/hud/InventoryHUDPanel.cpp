/*
 * Shows an inventory as a row of slots between two spacers, and keeps the selection, caption and
 * description bubble in step with it. A change in the inventory runs through
 * HandleInventoryChanged() to RefreshSlots(), which matches the number of slots, refills them and
 * sets the focus again. There are two modes: with mouse or touch the selected item is that of the
 * highlighted toggle, otherwise that of the focused slot. Scrolling does not move slots one by one
 * but changes the spacers' widths. Slots hold plain item pointers, so items are read through the
 * panel only while the source inventory exists.
 */
#include "ui/hud/InventoryHUDPanel.h"

#include "flow/input/UIInput.h"
#include "ui/framework/NodeSearch.h"
#include "ui/hud/GameUI.h"

#include "logic/controller/LogicController.h"

#include "core/StringExtensions.h"

#include "world/inventory/Inventory.h"

#include "localization/LocalizedComponents.h"

#include "engine/assets/SceneFile.h"
#include "engine/base/Log.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Layout.h"

#include <algorithm>

#include <fmt/format.h>

namespace Brakk::Game::UI {

namespace {

// Falls back to the plain item name, so a caption is not left blank just because an item has no
// pretty name.
std::string ItemDisplayName(const InventoryItem& item) {
    std::string name = item.PrettyName();
    return name.empty() ? item.ItemName() : name;
}

}  // namespace

// --- a slot

void InventoryHUDSlotHandler::OnCreated() {
    if (!itemToggle) {
        if (auto* toggle = GetNode().GetComponent<Engine::UI::Toggle>()) {
            itemToggle = toggle->GetHandle<Engine::UI::Toggle>();
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    // The slot's own sprites must be read before Initialize(), because ClearItemSprite()
    // overwrites them on the toggle. SetItemSprites() needs them later as the fallback for hover
    // and press.
    if (auto* toggle = itemToggle.Get()) mSlotSprites = toggle->Sprites();
    if (auto* effect = GetNode().GetComponent<UIEffectHandler>())
        uiEffect = effect->GetHandle<UIEffectHandler>();
}

void InventoryHUDSlotHandler::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    ClearItemSprite();
}

// Stores the pointer without owning the item. Null empties the slot and also stops it reacting to
// input.
void InventoryHUDSlotHandler::SetItem(InventoryItem* item) {
    _item = item;
    SetItemSprites(item);
}

void InventoryHUDSlotHandler::ClearItemSprite() {
    if (auto* toggle = itemToggle.Get()) {
        toggle->SetInteractable(false);
        toggle->SetSprites({});
    }
    if (auto* image = itemImage.Get()) {
        image->SetSprite(nullptr);
        // With no sprite an image could still draw as a plain rectangle, so it is made fully
        // transparent too.
        image->SetAlpha(0);
    }
}

void InventoryHUDSlotHandler::SetItemSprites(InventoryItem* item) {
    if (!item) {
        ClearItemSprite();
        return;
    }
    std::shared_ptr<Engine::Sprite> icon = item->NormalSprite();
    if (auto* toggle = itemToggle.Get()) {
        Engine::UI::SpriteState sprites;
        // An item without pictures of its own for hover and press keeps the slot's.
        sprites.highlighted = item->HoveredSprite() ? item->HoveredSprite() : mSlotSprites.highlighted;
        sprites.pressed = item->PressedSprite() ? item->PressedSprite() : mSlotSprites.pressed;
        toggle->SetSprites(sprites);
        toggle->SetInteractable(true);
    }
    if (auto* image = itemImage.Get()) {
        image->SetSprite(icon);
        // Opaque white undoes the zero alpha left by ClearItemSprite(); without it the new icon
        // would stay invisible.
        image->SetColor(Engine::Color{1, 1, 1, 1});
    }
}

bool InventoryHUDSlotHandler::IsHighlighted() const {
    auto* toggle = itemToggle.Get();
    return toggle && toggle->IsOn();
}

void InventoryHUDSlotHandler::SetIsHighlighted(bool on) {
    if (auto* toggle = itemToggle.Get()) toggle->SetIsOn(on);
}

void InventoryHUDSlotHandler::DoUIEffect() {
    if (auto* effect = uiEffect.Get()) effect->DoEffect();
}

void InventoryHUDSlotHandler::FadePicture(float alpha) {
    auto* image = itemImage.Get();
    if (!image) return;
    Engine::Tweener::Install(GetEngine()).FadeTo(*image, alpha, 0.1f);
}

void InventoryHUDSlotHandler::FadeIn() {
    FadePicture(1);
}
void InventoryHUDSlotHandler::FadeOut() {
    FadePicture(0.5f);
}

// Returns whether there was a drag icon to remove. The fade back to full alpha comes first and
// does not depend on the icon, but a slot without an item is not faded in, since its picture has
// to stay transparent.
bool InventoryHUDSlotHandler::KillDrag(bool fadeIn) {
    if (fadeIn && _item) FadeIn();
    Engine::Node* icon = dragIcon.Get();
    if (!icon) return false;
    GetEngine().Destroy(icon);
    // Clearing the handle makes a second call return false and not destroy the icon again.
    dragIcon = nullptr;
    return true;
}

// Pressing raises the event with true and releasing raises it with false, so the bubble is up
// while the pointer is held down. The slot passes itself along so that the panel can place the
// bubble over it.
void InventoryHUDSlotHandler::ShowItemDescription() {
    OnShowDescription.Raise(_item, true, this);
}
void InventoryHUDSlotHandler::HideItemDescription() {
    OnShowDescription.Raise(_item, false, this);
}

void InventoryHUDSlotHandler::OnPointerClick(Engine::PointerEvent&) {
    if (GameUI::HasInstance()) GameUI::Instance()->ChangeTheStatusText(_item, false);
}

void InventoryHUDSlotHandler::OnPointerDown(Engine::PointerEvent&) {
    ShowItemDescription();
}
void InventoryHUDSlotHandler::OnPointerUp(Engine::PointerEvent&) {
    HideItemDescription();
}

// --- the bar

void InventoryHUDPanel::OnCreated() {
    PanelHandlerBase::OnCreated();
    if (!standardBackground || !mouseModeBackground)
        Engine::Log::Error("InventoryHUDPanelHandler: missing some Background Image assignements...");
    if (!leftButton || !rightButton || !descriptionButton)
        Engine::Log::Error("InventoryHUDPanelHandler: missing some Button assignements...");
    if (itemSlotPrefab.empty() || spacerSlotPrefab.empty() || !inventorySlotGrid)
        Engine::Log::Error("InventoryHUDPanelHandler: missing some inventory slot element assignements...");
    if (!descriptionBubble) {
        if (auto* bubble = FirstInChildren<TextBubble>(GetNode(), true))
            descriptionBubble = bubble->GetHandle<TextBubble>();
    }
    if (!descriptionBubble)
        Engine::Log::Error("InventoryHUDPanelHandler: missing descriptionBubble assignment ....");
    // Remembers where the bubble was laid out, before ShowDescriptionBubble() moves it. Outside
    // mouse mode its height always comes from this value.
    if (auto* bubble = descriptionBubble.Get()) {
        Engine::Vec3 local = bubble->GetNode().LocalPosition();
        if (auto* rect = bubble->GetNode().GetComponent<Engine::UI::UIRect>())
            standardBubbleOffset = rect->Position();
        else
            standardBubbleOffset = {local.x, local.y};
    }
    hudSlots.clear();
    if (Engine::UI::UIRect* grid = inventorySlotGrid.Get(); grid && !spacerSlotPrefab.empty()) {
        for (auto* spacer : {&frontSpacer, &tailSpacer}) {
            Engine::Node* node = Engine::InstantiateTemplate(GetEngine(), spacerSlotPrefab, &grid->GetNode());
            auto* handler = node ? node->GetComponent<SpacerSlotHandler>() : nullptr;
            if (handler) *spacer = handler->GetHandle<SpacerSlotHandler>();
        }
        auto* group = FirstInChildren<Engine::UI::ToggleGroup>(grid->GetNode(), true);
        if (!group) group = grid->GetNode().AddComponent<Engine::UI::ToggleGroup>();
        // The row must be able to have no toggle on: SetFocusedSlotIndex() clears them all, and an
        // empty selection is a normal state in mouse mode.
        group->SetAllowSwitchOff(true);
        slotsGroup = group->GetHandle<Engine::UI::ToggleGroup>();
        // One slot pitch: the slot's width and the row's spacing.
        float slotWidth = 0;
        // A throwaway slot is built without a parent just to be measured. A preferred width above
        // zero wins over the rectangle's width. For example, a 90 wide rectangle with a preferred
        // width of 100 and a row spacing of 8 gives the spacers a pitch of 108.
        if (Engine::Node* probe = Engine::InstantiateTemplate(GetEngine(), itemSlotPrefab, nullptr)) {
            if (auto* rect = probe->GetComponent<Engine::UI::UIRect>()) slotWidth = rect->Size().x;
            if (auto* element = probe->GetComponent<Engine::UI::LayoutElement>();
                element && element->PreferredWidth() > 0)
                slotWidth = element->PreferredWidth();
            GetEngine().DestroyImmediate(probe);
        }
        float spacing = 0;
        if (auto* layout = grid->GetNode().GetComponent<Engine::UI::HorizontalLayout>())
            spacing = layout->Spacing();
        for (auto* spacer : {frontSpacer.Get(), tailSpacer.Get()})
            if (spacer) spacer->SetSlotWidth(slotWidth + spacing);
    }
    SetCaption("");
    focusedSlotIndex = 0;
    // SetIsStatusTextLocked(false) paints the label with this colour, so it has to be read before
    // the first unlocking.
    if (auto* label = _statusLabel.Get()) defaultStatusTextColor = label->GetColor();
}

void InventoryHUDPanel::OnEnabled() {
    PanelHandlerBase::OnEnabled();
    PrepareForMouseControl(UIInput::Of(GetEngine()).IsMouseOrTouchControlled());
    // Removing first keeps a single subscription however often the panel is enabled.
    OnSelectedItemChanged.Remove(this, &InventoryHUDPanel::HandleSelectedItemChanged);
    OnSelectedItemChanged.Add(this, &InventoryHUDPanel::HandleSelectedItemChanged);
}

void InventoryHUDPanel::OnDisabled() {
    PanelHandlerBase::OnDisabled();
    HideDescriptionBubble();
    OnSelectedItemChanged.Remove(this, &InventoryHUDPanel::HandleSelectedItemChanged);
}

void InventoryHUDPanel::OnDestroyed() {
    // The inventory can outlive the panel and would otherwise go on calling a destroyed object.
    if (InventoryHandler* inventory = _sourceInventory.Get())
        inventory->OnContentChanged.Remove(this, &InventoryHUDPanel::HandleInventoryChanged);
    PanelHandlerBase::OnDestroyed();
}

// Sets the parts of the bar that differ between the modes. It runs at each enabling, so it has to
// give the same result when repeated.
void InventoryHUDPanel::PrepareForMouseControl(bool useMouse) {
    useMouseMode = useMouse;
    SetIsStatusTextLocked(false);
    SetIsStatusTextVisible(useMouse);
    SetIsCaptionVisible(!useMouse);
    if (auto* background = PanelBackground()) {
        const auto& sprite = useMouse ? mouseModeBackground : standardBackground;
        if (sprite) background->SetSprite(sprite);
    }
    if (auto* button = descriptionButton.Get()) button->GetNode().SetActive(!useMouse);
    for (auto* button : {leftButton.Get(), rightButton.Get()}) {
        if (!button) continue;
        button->GetNode().SetActive(useMouse);
        // Clears the whole click list, so that repeated calls do not stack handlers and one click
        // does not trigger twice. Anything else added to these buttons is dropped as well.
        button->Clicked.Clear();
    }
    if (!useMouse) return;
    if (auto* button = leftButton.Get()) button->Clicked.Add(this, &InventoryHUDPanel::HandleButtonClicked);
    if (auto* button = rightButton.Get()) button->Clicked.Add(this, &InventoryHUDPanel::HandleButtonClicked);
    if (auto* spacer = tailSpacer.Get()) spacer->GetNode().SetActive(false);
    if (auto* grid = inventorySlotGrid.Get()) {
        // With the pivot at the left edge the row starts at x = 0, and a negative front spacer can
        // then pull it to the left.
        grid->SetPivot({0, grid->Pivot().y});
        grid->SetPosition({0, grid->Position().y});
    }
}

// Moves the subscription from the old inventory to the new one and rebuilds the row. Null is
// allowed: the slots are removed and the caption becomes empty.
void InventoryHUDPanel::SetSourceInventory(InventoryHandler* inventory) {
    if (InventoryHandler* previous = _sourceInventory.Get())
        previous->OnContentChanged.Remove(this, &InventoryHUDPanel::HandleInventoryChanged);
    _sourceInventory = inventory ? inventory->GetHandle<InventoryHandler>() : nullptr;
    RefreshSlots();
    if (inventory) {
        int total = inventory->GetTotalCount();
        // Starts a few places into the row: a total of 2 gives index 2, a total of 10 gives 3. The
        // index may lie one past the last slot for a moment; the RefreshSlots() reached through
        // HandleInventoryChanged() below clamps it.
        if (total > 0) focusedSlotIndex = std::min(3, total);
        RefreshScrollPosition();
        inventory->OnContentChanged.Remove(this, &InventoryHUDPanel::HandleInventoryChanged);
        inventory->OnContentChanged.Add(this, &InventoryHUDPanel::HandleInventoryChanged);
    }
    HandleInventoryChanged(inventory);
}

void InventoryHUDPanel::HandleInventoryChanged(InventoryHandler*) {
    RefreshSlots();
    // Called directly because RefreshSlots() raises the event only when the selected item differs,
    // while the caption has to be brought up to date in any case.
    HandleSelectedItemChanged(SelectedItem());
}

InventoryHUDSlotHandler* InventoryHUDPanel::SlotAt(int index) const {
    if (index < 0 || index >= static_cast<int>(hudSlots.size())) return nullptr;
    return hudSlots[static_cast<std::size_t>(index)].Get();
}

InventoryItem* InventoryHUDPanel::ItemAt(int index) const {
    // The items live in the inventory: without it, what the slots remember is gone.
    if (!_sourceInventory) return nullptr;
    InventoryHUDSlotHandler* slot = SlotAt(index);
    return slot ? slot->Item() : nullptr;
}

// The result can be null even with a full row: in mouse mode when no slot is highlighted,
// otherwise when the focused slot is empty.
InventoryItem* InventoryHUDPanel::SelectedItem() const {
    if (hudSlots.empty() || !_sourceInventory) return nullptr;
    if (!useMouseMode) return ItemAt(focusedSlotIndex);
    for (const auto& slot : hudSlots) {
        if (slot && slot->IsHighlighted()) return slot->Item();
    }
    return nullptr;
}

void InventoryHUDPanel::RefreshSlots() {
    // Taken before the slots are refilled and used only for comparing addresses at the end, so it
    // does no harm if the item has since left the inventory.
    InventoryItem* before = SelectedItem();
    InventoryHandler* inventory = _sourceInventory.Get();
    if (!inventory) {
        ClearSlots();
    } else {
        int wanted = inventory->SlotCount();
        int have = static_cast<int>(hudSlots.size());
        if (wanted > have) {
            for (int i = have; i < wanted; ++i) InstantiateSlot();
            // A longer row puts the focus on its new last slot: growing from 4 to 6 slots gives
            // index 5. The size is read again because InstantiateSlot() can fail and add nothing.
            focusedSlotIndex = static_cast<int>(hudSlots.size()) - 1;
        } else if (wanted < have) {
            RemoveSlots(have - wanted);
        }
        std::vector<InventoryItem*> content = inventory->GetContent();
        for (std::size_t i = 0; i < hudSlots.size(); ++i) {
            // Slots beyond the end of the content get null and are emptied.
            if (auto* slot = hudSlots[i].Get()) slot->SetItem(i < content.size() ? content[i] : nullptr);
        }
        // New slots are added as the grid's last children, behind the tail spacer, so both spacers
        // are sent back to the ends. HandleItemToggleValueChanged() counts on the front one being
        // first.
        if (auto* spacer = frontSpacer.Get()) spacer->MakeFirstSibling();
        if (auto* spacer = tailSpacer.Get()) spacer->MakeLastSibling();
    }
    int count = static_cast<int>(hudSlots.size());
    // An empty row has the focus index -1, any other an index from 0 to count - 1. With 3 slots
    // left, an old focus of 5 becomes 2.
    focusedSlotIndex = count == 0 ? -1 : std::clamp(focusedSlotIndex, 0, count - 1);
    SetFocusedSlotIndex(focusedSlotIndex, true);
    InventoryItem* after = SelectedItem();
    if (after != before && OnSelectedItemChanged.Count() > 0) OnSelectedItemChanged.Raise(after);
}

void InventoryHUDPanel::SetFocusedSlotIndex(int index, bool refreshScroll) {
    focusedSlotIndex = index;
    // Switches off the toggles in mouse mode too, so a caller that wants a slot highlighted must
    // do that after this call.
    if (auto* group = Group()) group->SetAllTogglesOff(true);
    if (InventoryHUDSlotHandler* slot = SlotAt(index)) slot->DoUIEffect();
    if (refreshScroll) RefreshScrollPosition();
}

void InventoryHUDPanel::RefreshScrollPosition() {
    int f = focusedSlotIndex;
    int c = static_cast<int>(hudSlots.size());
    SpacerSlotHandler* front = frontSpacer.Get();
    SpacerSlotHandler* tail = tailSpacer.Get();
    if (useMouseMode) {
        if (auto* button = leftButton.Get()) button->SetInteractable(f > FillSlotCount);
        // The right button works while a slot follows the focused one: with 8 slots, index 6
        // passes (6 + 2 <= 8) and index 7 does not. The row must also be longer than what is
        // visible.
        if (auto* button = rightButton.Get())
            button->SetInteractable(c >= VisibleSlotCount + 1 && f + 2 <= c);
        // The front spacer gets a negative count to shift the row left. The shift is limited to c
        // - VisibleSlotCount, so the row's end does not move in further than the last visible
        // place, and a short row does not shift at all.
        if (front)
            front->SetSlotCount(f < VisibleSlotCount
                                    ? 0
                                    : -std::clamp(f - FillSlotCount, 0, std::max(0, c - VisibleSlotCount)));
    } else if (f < 0) {
        if (front) front->SetSlotCount(0);
        if (tail) tail->SetSlotCount(0);
    } else {
        // As f grows by one, the front loses a slot and the tail gains one, so the total length
        // stays the same and the focused slot keeps its place. With c = 5, going from f = 1 to f =
        // 2 takes the front from 4 to 3 slots plus FillSlotCount.
        int frontCount = c - f + FillSlotCount;
        int tailCount = f + VisibleSlotCount;
        // An odd length keeps one slot in the middle.
        if ((frontCount + c + tailCount) % 2 == 0) frontCount += frontCount <= 0 ? 1 : -1;
        if (front) front->SetSlotCount(frontCount);
        if (tail) tail->SetSlotCount(tailCount);
    }
    // The UI service lays the row out again in the frame's layout pass.
}

// Wraps round: from index 0 in a row of 5 the focus goes to 4, and ScrollRight() goes from 4 back
// to 0.
void InventoryHUDPanel::ScrollLeft() {
    int c = static_cast<int>(hudSlots.size());
    if (c == 0) return;
    int index = focusedSlotIndex - 1;
    if (index < 0) index = c - 1;
    SetFocusedSlotIndex(index, true);
    // Takes the item from the focus index, not from SelectedItem(), which goes by the highlighted
    // toggle in mouse mode, and those have just been switched off.
    RaiseSelectedItemChanged(ItemAt(focusedSlotIndex));
}

void InventoryHUDPanel::ScrollRight() {
    int c = static_cast<int>(hudSlots.size());
    if (c == 0) return;
    int index = focusedSlotIndex + 1;
    if (index >= c) index = 0;
    SetFocusedSlotIndex(index, true);
    RaiseSelectedItemChanged(ItemAt(focusedSlotIndex));
}

void InventoryHUDPanel::RaiseSelectedItemChanged(InventoryItem* item) {
    OnSelectedItemChanged.Raise(item);
}

// Compares without regard to case and takes the first match. An unknown name returns null and
// leaves the selection as it is; an empty one clears the highlight in mouse mode, without raising
// the event here.
InventoryItem* InventoryHUDPanel::SelectItemByName(std::string_view name) {
    if (name.empty()) {
        if (useMouseMode) {
            if (auto* group = Group(); group && !group->ActiveToggles().empty())
                group->SetAllTogglesOff(true);
        }
        return nullptr;
    }
    for (int i = 0; i < static_cast<int>(hudSlots.size()); ++i) {
        InventoryItem* item = ItemAt(i);
        if (!item || !Core::StringExtensions::EqualsIgnoreCase(item->ItemName(), name)) continue;
        SetFocusedSlotIndex(i, true);
        if (useMouseMode) {
            // Has to follow SetFocusedSlotIndex(), which would switch this toggle off again.
            if (InventoryHUDSlotHandler* slot = SlotAt(i)) slot->SetIsHighlighted(true);
        }
        RaiseSelectedItemChanged(item);
        return item;
    }
    return nullptr;
}

// Raises the change event again for the item already selected, so that listeners can catch up.
void InventoryHUDPanel::RefreshSelectedItem() {
    if (InventoryItem* item = SelectedItem()) SelectItemByName(item->ItemName());
}

// An open bubble follows the selection. Null means that no particular item was given, so the
// caption falls back to whatever is selected now and is emptied if nothing is.
void InventoryHUDPanel::HandleSelectedItemChanged(InventoryItem* item) {
    if (item && IsDescriptionBubbleVisible()) ShowDescriptionBubble(item, true, nullptr);
    InventoryItem* shown = item ? item : SelectedItem();
    SetCaption(shown ? ItemDisplayName(*shown) : std::string());
}

void InventoryHUDPanel::HandleItemToggleValueChanged(InventoryHUDSlotHandler* slot, bool on) {
    if (on) {
        HandleSelectedItemChanged(slot ? slot->Item() : nullptr);
        if (centerSelectedInMouseMode && slot) {
            // The front spacer is child 0 of the grid, so the first slot has sibling index 1 and
            // focus index 0. The field is set directly because SetFocusedSlotIndex() would switch
            // off the toggle that was just turned on.
            focusedSlotIndex = slot->GetNode().SiblingIndex() - 1;
            RefreshScrollPosition();
        } else if (slot) {
            slot->DoUIEffect();
        }
    } else {
        HandleSelectedItemChanged(nullptr);
    }
    if (closeDescriptionBubbleOnClick) HideDescriptionBubble();
}

// The buttons do not scroll the row themselves; they pass a left or right trigger to the logic
// controller. Both share this handler and are told apart by address.
void InventoryHUDPanel::HandleButtonClicked(Engine::UI::Button& button) {
    if (!Logic::LogicController::HasInstance()) return;
    auto* logic = Logic::LogicController::Instance();
    if (!logic) return;
    if (&button == leftButton.Get())
        logic->TriggerControlStateEvent(Logic::StateEventType::TriggerLeft, 0);
    else if (&button == rightButton.Get())
        logic->TriggerControlStateEvent(Logic::StateEventType::TriggerRight, 0);
}

InventoryHUDSlotHandler* InventoryHUDPanel::InstantiateSlot() {
    Engine::UI::UIRect* grid = inventorySlotGrid.Get();
    if (!grid || itemSlotPrefab.empty()) return nullptr;
    Engine::Node* node = Engine::InstantiateTemplate(GetEngine(), itemSlotPrefab, &grid->GetNode());
    auto* slot = node ? node->GetComponent<InventoryHUDSlotHandler>() : nullptr;
    if (!slot) {
        // A template without the slot component is of no use here, so its node is not left behind
        // in the grid.
        if (node) GetEngine().Destroy(node);
        return nullptr;
    }
    slot->Initialize();
    hudSlots.push_back(slot->GetHandle<InventoryHUDSlotHandler>());
    if (useMouseMode) {
        if (auto* toggle = slot->ItemToggle()) {
            toggle->SetGroup(Group());
            // Initialize() has just made the toggle unresponsive through ClearItemSprite().
            // SetItem() decides again when the row is filled.
            toggle->SetInteractable(true);
            toggle->ValueChanged.Add(
                this, 0,
                [this, handle = slot->GetHandle<InventoryHUDSlotHandler>()](Engine::UI::Toggle&, bool on) {
                    HandleItemToggleValueChanged(handle.Get(), on);
                });
        }
        if (auto* effect = slot->Effect()) effect->SetEffectMask(UIEventMask::OnPointerEnter);
        slot->OnShowDescription.Add(this, &InventoryHUDPanel::ShowDescriptionBubble);
    }
    return slot;
}

// Takes slots from the end, so the indices of the remaining ones stay valid. Asking for more than
// there are just empties the row.
void InventoryHUDPanel::RemoveSlots(int count) {
    for (int i = 0; i < count && !hudSlots.empty(); ++i) {
        Engine::Handle<InventoryHUDSlotHandler> slot = hudSlots.back();
        // The entry leaves the list before its node is destroyed, so the list does not keep a slot
        // that is going away.
        hudSlots.pop_back();
        if (slot) GetEngine().Destroy(&slot->GetNode());
    }
}

void InventoryHUDPanel::ClearSlots() {
    for (const auto& slot : hudSlots) {
        if (!slot) continue;
        slot->SetItem(nullptr);
        slot->ClearItemSprite();
    }
    // Drops the focus while the list is still intact; index -1 matches no slot, so no effect is
    // played.
    SetFocusedSlotIndex(-1, true);
    RemoveSlots(static_cast<int>(hudSlots.size()));
}

bool InventoryHUDPanel::IsStatusTextVisible() const {
    auto* label = _statusLabel.Get();
    return label && label->IsActiveAndEnabled();
}

void InventoryHUDPanel::SetIsStatusTextVisible(bool visible) {
    if (auto* label = _statusLabel.Get()) label->GetNode().SetActive(visible);
}

// Works on the label's enabled flag, while SetIsStatusTextVisible() works on its node. The two are
// independent: uncovering does not show a label whose node is inactive, and IsStatusTextVisible()
// needs both.
void InventoryHUDPanel::SetIsStatusTextCovered(bool covered) {
    if (auto* label = _statusLabel.Get(); label && label->Enabled() == covered) label->SetEnabled(!covered);
}

// Records the lock and shows it by colour. SetStatusText() does not test the flag.
void InventoryHUDPanel::SetIsStatusTextLocked(bool locked) {
    _isStatusTextLocked = locked;
    if (auto* label = _statusLabel.Get()) label->SetColor(locked ? statusHighlight : defaultStatusTextColor);
}

void InventoryHUDPanel::SetStatusText(std::string_view text) {
    if (auto* label = _statusLabel.Get()) Localization::SetLocalizedText(*label, std::string(text));
}

std::string InventoryHUDPanel::StatusText() const {
    auto* label = _statusLabel.Get();
    return label ? label->GetText() : std::string();
}

bool InventoryHUDPanel::IsDescriptionBubbleVisible() const {
    TextBubble* bubble = descriptionBubble.Get();
    return bubble && bubble->IsVisible();
}

// Also serves as the slots' event handler, so show = false or an empty slot's null item ends in
// hiding the bubble.
void InventoryHUDPanel::ShowDescriptionBubble(InventoryItem* item, bool show,
                                              InventoryHUDSlotHandler* callingSlot) {
    TextBubble* bubble = descriptionBubble.Get();
    if (!bubble) return;
    if (!show || !item) {
        HideDescriptionBubble();
        return;
    }
    auto* rect = bubble->GetNode().GetComponent<Engine::UI::UIRect>();
    auto* slotRect = callingSlot ? callingSlot->GetNode().GetComponent<Engine::UI::UIRect>() : nullptr;
    auto* parentRect =
        bubble->GetNode().Parent() ? bubble->GetNode().Parent()->GetComponent<Engine::UI::UIRect>() : nullptr;
    // The slot's centre in the bubble parent's rectangle, measured from the bubble's anchors.
    std::optional<Engine::Vec2> overSlot;
    if (rect && slotRect && parentRect) {
        if (auto local = parentRect->ScreenToLocal(slotRect->ScreenBounds().Center())) {
            Engine::Rect parentLocal = parentRect->LocalRect();
            // Changes the origin from the parent's to the bubble's anchor. If the parent's
            // rectangle starts at x = -960 and is 1920 wide, a slot at x = 100 stays at 100 for an
            // anchor of 0.5 (-960 + 960 = 0) and becomes 1060 for an anchor of 0.
            overSlot = *local - Engine::Vec2{parentLocal.x + rect->AnchorMin().x * parentLocal.width,
                                             parentLocal.y + rect->AnchorMin().y * parentLocal.height};
        }
    }
    std::string name = ItemDisplayName(*item);
    if (useMouseMode) {
        // Without a calling slot the bubble stays where it was last placed, as when it merely
        // follows a changed selection.
        if (rect && overSlot) rect->SetPosition(*overSlot + mouseModeBubbleOffset);
        bubble->SetCaption("");
        // The header's format is a field, not a literal, so it is checked while running: a
        // malformed one makes fmt throw.
        bubble->SetText(fmt::format(fmt::runtime(descriptionHeaderFormat), name) + "\n" +
                        item->DescriptionText());
    } else {
        if (rect)
            rect->SetPosition({overSlot ? overSlot->x : standardBubbleOffset.x, standardBubbleOffset.y});
        bubble->SetCaption(name);
        std::string text = item->DescriptionText();
        bubble->SetText(text.empty() ? name : text);
    }
    bubble->SetIsVisible(true);
}

void InventoryHUDPanel::HideDescriptionBubble() {
    if (auto* label = Caption()) {
        Engine::Vec3 local = label->GetNode().LocalPosition();
        label->GetNode().SetLocalPosition({0, local.y, local.z});
    }
    // This may show the bubble again, since HandleSelectedItemChanged() refreshes one that is
    // still visible. Hiding must therefore stay the last step.
    HandleSelectedItemChanged(SelectedItem());
    if (auto* bubble = descriptionBubble.Get()) bubble->SetIsVisible(false);
}

// With a null item and no visible bubble, nothing is opened.
void InventoryHUDPanel::ToggleDescriptionBubble(InventoryItem* item) {
    if (IsDescriptionBubbleVisible())
        HideDescriptionBubble();
    else
        ShowDescriptionBubble(item, true, nullptr);
}

// Ends drags in all slots, whichever one started it, and brings faded pictures back to full alpha.
void InventoryHUDPanel::EndAllActivDrags() {
    for (const auto& slot : hudSlots) {
        if (slot) slot->KillDrag(true);
    }
    mIsItemBeingDragged = false;
}

}  // namespace Brakk::Game::UI
