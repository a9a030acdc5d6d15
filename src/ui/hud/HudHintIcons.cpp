/*
 * Fills the HUD's hint slots with icons from the set that fits the hardware. RegisterSlots builds
 * the id map and UpdateSet picks the set; Show does nothing until both have happened, while Hide
 * and HideAll need only the map.
 */
#include "ui/hud/HudHintIcons.h"

#include "flow/input/UIInput.h"
#include "ui/hud/GameUI.h"
#include "ui/hud/Overlays.h"

#include "logic/controller/LogicController.h"

#include "world/descriptions/DescriptionSets.h"

#include "engine/base/Log.h"

namespace Brakk::Game::UI {

void HudHintIcons::RegisterSlots() {
    mRegistered = true;
    for (Engine::Node* root : mUi.HudSearchRoots()) {
        // The first handler found for an id wins, in the order of the search roots, and a repeated
        // call leaves existing entries as they are.
        for (auto* handler : root->GetComponentsInChildren<HintIconSlotHandler>(true))
            mSlots.try_emplace(handler->SlotID(), handler->GetHandle<HintIconSlotHandler>());
    }
}

HintIconSlotHandler* HudHintIcons::Slot(Logic::HintIconSlot slot) const {
    auto it = mSlots.find(slot);
    return it == mSlots.end() ? nullptr : it->second.Get();
}

void HudHintIcons::UpdateSet() {
    IUIInput* input = UIInput::Of(mUi.GetEngine()).Controller();
    // Without an input controller the Xbox set is chosen.
    bool ps4 = input && input->IsPS4Hardware();
    mCurrentSet = ps4 ? mUi.HintIconsPS4() : mUi.HintIconsXbox();
    // The new set has to be in place before this refresh, because Show takes its icons from
    // mCurrentSet.
    if (Logic::LogicController::HasInstance()) {
        if (auto* logic = Logic::LogicController::Instance()) logic->RefreshHUD();
    }
}

void HudHintIcons::Show(Logic::HintIconSlot slot, std::string_view iconName) {
    if (!mRegistered || !mCurrentSet) return;
    HintIconSlotHandler* handler = Slot(slot);
    if (!handler) return;
    LabeledIconDefinition* icon = mCurrentSet->GetIconByName(iconName);
    if (!icon) {
        Engine::Log::Error("ShowHintIconSlot: no icon named {0} in iconSet, using fallback...", iconName);
        return;
    }
    handler->SetVisuals(icon->Sprite(), icon->LabelText());
    handler->Show();
}

void HudHintIcons::Hide(Logic::HintIconSlot slot) {
    if (HintIconSlotHandler* handler = Slot(slot)) handler->Hide();
}

void HudHintIcons::HideAll() {
    for (const auto& [id, handler] : mSlots) {
        if (handler) handler->Hide();
    }
}

void HudHintIcons::Localize(Localization::LanguageManager& manager) {
    if (mCurrentSet) mCurrentSet->Localize(&manager);
}

}  // namespace Brakk::Game::UI
