#pragma once
// The inventory bar: one slot per slot of the player's inventory, the chosen item's name and description
// bubble, and the status line where the level logic writes hover and action texts. Under a game
// controller the focus moves slot by slot with wrap-around and stays in the middle of the row; under
// mouse and touch the slots are toggles of one group, the row starts at the bar's left edge with five
// slots in view and two scroll buttons, and pressing a slot shows its description while the press lasts.

#include "ui/framework/PanelHandlerBase.h"
#include "ui/framework/SmallControls.h"
#include "ui/framework/UIEffectHandler.h"
#include "ui/hud/Bubbles.h"

#include "world/inventory/Inventory.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIRect.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game::UI {

class InventoryHUDSlotHandler : public Engine::Component,
                                public Engine::UI::PointerClickHandler,
                                public Engine::UI::PointerEnterHandler,
                                public Engine::UI::PointerExitHandler,
                                public Engine::UI::PointerUpHandler,
                                public Engine::UI::PointerDownHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("highlightColor", &InventoryHUDSlotHandler::highlightColor);
        f.Field("itemImage", &InventoryHUDSlotHandler::itemImage);
        f.Field("itemToggle", &InventoryHUDSlotHandler::itemToggle);
    }

    // Item, show, slot: raised on pointer down (show) and up (hide).
    Engine::Event<InventoryItem*, bool, InventoryHUDSlotHandler*> OnShowDescription;

    InventoryItem* Item() const { return _item; }
    void SetItem(InventoryItem* item);
    void SetItemSprites(InventoryItem* item);
    void ClearItemSprite();
    void Initialize();
    bool IsHighlighted() const;
    void SetIsHighlighted(bool on);
    void DoUIEffect();
    void FadeIn();
    void FadeOut();
    // Fades the picture back in and removes a drag icon; answers whether there was one.
    bool KillDrag(bool fadeIn);
    void ShowItemDescription();
    void HideItemDescription();

    Engine::UI::Toggle* ItemToggle() const { return itemToggle.Get(); }
    Engine::UI::Image* ItemImage() const { return itemImage.Get(); }
    UIEffectHandler* Effect() const { return uiEffect.Get(); }

    void OnPointerClick(Engine::PointerEvent& event) override;
    void OnPointerEnter(Engine::PointerEvent&) override {}
    void OnPointerExit(Engine::PointerEvent&) override {}
    void OnPointerUp(Engine::PointerEvent& event) override;
    void OnPointerDown(Engine::PointerEvent& event) override;

  protected:
    void OnCreated() override;
    void OnStarted() override { Initialize(); }
    void OnDisabled() override { KillDrag(true); }
    void OnDestroyed() override { ClearItemSprite(); }

  private:
    void FadePicture(float alpha);

    InventoryItem* _item = nullptr;  // a record of the level's data, which outlives the slot's use of it
    Engine::Color highlightColor = Engine::Color::FromRgba8(0x8f, 0xc2, 0x7a);
    Engine::Handle<Engine::UI::Image> itemImage;
    Engine::Handle<Engine::UI::Toggle> itemToggle;
    Engine::Handle<UIEffectHandler> uiEffect;
    Engine::Handle<Engine::Node> dragIcon;
    bool isInitialized = false;
    Engine::UI::SpriteState mSlotSprites;  // the template's hover and press pictures
};

class InventoryHUDPanel : public PanelHandlerBase {
  public:
    static constexpr int VisibleSlotCount = 5;
    static constexpr int FillSlotCount = 4;

    template <class F>
    static void Reflect(F& f) {
        PanelHandlerBase::Reflect(f);
        f.Field("standardBackground", &InventoryHUDPanel::standardBackground);
        f.Field("mouseModeBackground", &InventoryHUDPanel::mouseModeBackground);
        f.Field("descriptionButton", &InventoryHUDPanel::descriptionButton);
        f.Field("leftButton", &InventoryHUDPanel::leftButton);
        f.Field("rightButton", &InventoryHUDPanel::rightButton);
        f.Field("descriptionBubble", &InventoryHUDPanel::descriptionBubble);
        f.Field("statusLabel", &InventoryHUDPanel::_statusLabel);
        f.Field("statusHighlight", &InventoryHUDPanel::statusHighlight);
        f.Field("descriptionHeaderFormat", &InventoryHUDPanel::descriptionHeaderFormat);
        f.Field("mouseModeBubbleOffset", &InventoryHUDPanel::mouseModeBubbleOffset);
        f.Field("closeDescriptionBubbleOnClick", &InventoryHUDPanel::closeDescriptionBubbleOnClick);
        f.Field("centerSelectedInMouseMode", &InventoryHUDPanel::centerSelectedInMouseMode);
        f.Field("itemSlotPrefab", &InventoryHUDPanel::itemSlotPrefab);
        f.Field("spacerSlotPrefab", &InventoryHUDPanel::spacerSlotPrefab);
        f.Field("inventorySlotGrid", &InventoryHUDPanel::inventorySlotGrid);
    }

    Engine::Event<InventoryItem*> OnSelectedItemChanged;

    InventoryHandler* SourceInventory() const { return _sourceInventory.Get(); }
    void SetSourceInventory(InventoryHandler* inventory);
    InventoryItem* SelectedItem() const;
    InventoryItem* SelectItemByName(std::string_view name);
    void RefreshSelectedItem();
    void ScrollLeft();
    void ScrollRight();
    void SetFocusedSlotIndex(int index, bool refreshScroll);
    int FocusedSlotIndex() const { return focusedSlotIndex; }
    void RefreshSlots();
    void RefreshScrollPosition();
    void ClearSlots();
    InventoryHUDSlotHandler* InstantiateSlot();
    void RemoveSlots(int count);
    InventoryItem* ItemAt(int index) const;
    const std::vector<Engine::Handle<InventoryHUDSlotHandler>>& Slots() const { return hudSlots; }
    InventoryHUDSlotHandler* SlotAt(int index) const;
    SpacerSlotHandler* FrontSpacer() const { return frontSpacer.Get(); }
    SpacerSlotHandler* TailSpacer() const { return tailSpacer.Get(); }
    Engine::UI::Button* LeftButton() const { return leftButton.Get(); }
    Engine::UI::Button* RightButton() const { return rightButton.Get(); }
    bool IsMouseMode() const { return useMouseMode; }

    // --- the status line
    bool IsStatusTextVisible() const;
    void SetIsStatusTextVisible(bool visible);
    // A screen or a box over the level: the line is not drawn, whatever it holds, until it is gone.
    void SetIsStatusTextCovered(bool covered);
    bool IsStatusTextLocked() const { return _isStatusTextLocked; }
    void SetIsStatusTextLocked(bool locked);
    // Writes the line whatever the lock says.
    void SetStatusText(std::string_view text);
    std::string StatusText() const;
    Engine::UI::Text* StatusLabel() const { return _statusLabel.Get(); }

    // --- the description bubble
    void ShowDescriptionBubble(InventoryItem* item, bool show, InventoryHUDSlotHandler* callingSlot);
    void HideDescriptionBubble();
    void ToggleDescriptionBubble(InventoryItem* item);
    bool IsDescriptionBubbleVisible() const;
    TextBubble* DescriptionBubble() const { return descriptionBubble.Get(); }

    void PrepareForMouseControl(bool useMouse);
    void EndAllActivDrags();
    bool IsItemBeingDragged() const { return mIsItemBeingDragged; }
    void SetIsItemBeingDragged(bool dragged) { mIsItemBeingDragged = dragged; }

    void HandleInventoryChanged(InventoryHandler* inventory);
    void HandleSelectedItemChanged(InventoryItem* item);
    void HandleItemToggleValueChanged(InventoryHUDSlotHandler* slot, bool on);
    void HandleButtonClicked(Engine::UI::Button& button);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    void RaiseSelectedItemChanged(InventoryItem* item);
    Engine::UI::ToggleGroup* Group() const { return slotsGroup.Get(); }

    std::shared_ptr<Engine::Sprite> standardBackground;
    std::shared_ptr<Engine::Sprite> mouseModeBackground;
    Engine::Handle<Engine::UI::Button> descriptionButton;
    Engine::Handle<Engine::UI::Button> leftButton;
    Engine::Handle<Engine::UI::Button> rightButton;
    Engine::Handle<TextBubble> descriptionBubble;
    Engine::Handle<Engine::UI::Text> _statusLabel;
    Engine::Color statusHighlight = Engine::Color::FromRgba8(0xf9, 0xce, 0x1e);
    std::string descriptionHeaderFormat = "<size=125%><color=#999999>{0}</color></size>";
    Engine::Vec2 mouseModeBubbleOffset{40, 50};
    bool closeDescriptionBubbleOnClick = true;
    bool centerSelectedInMouseMode = false;
    std::string itemSlotPrefab;    // template path
    std::string spacerSlotPrefab;  // template path
    Engine::Handle<Engine::UI::UIRect> inventorySlotGrid;

    Engine::Handle<InventoryHandler> _sourceInventory;
    std::vector<Engine::Handle<InventoryHUDSlotHandler>> hudSlots;
    bool _isStatusTextLocked = false;
    Engine::Color defaultStatusTextColor = Engine::Color::FromRgba8(0xff, 0xff, 0xff);
    Engine::Handle<SpacerSlotHandler> frontSpacer;
    Engine::Handle<SpacerSlotHandler> tailSpacer;
    Engine::Handle<Engine::UI::ToggleGroup> slotsGroup;
    int focusedSlotIndex = 0;
    bool useMouseMode = false;
    Engine::Vec2 standardBubbleOffset{0, 0};
    bool mIsItemBeingDragged = false;
};

}  // namespace Brakk::Game::UI
