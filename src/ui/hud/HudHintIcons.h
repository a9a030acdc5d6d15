#pragma once
// The controller hint icons of the HUD: the slots (which button does what) registered by slot id under
// game-controller play, the icon set of the controller family in use, and showing and hiding the slots
// that the active control state asks for.

#include "logic/services/LogicServices.h"

#include "engine/scene/Handle.h"

#include <map>
#include <memory>
#include <string_view>

namespace Brakk::Game {
class LabeledIconSet;
}

namespace Brakk::Game::Localization {
class LanguageManager;
}

namespace Brakk::Game::UI {

class GameUI;
class HintIconSlotHandler;

class HudHintIcons {
  public:
    explicit HudHintIcons(GameUI& ui) : mUi(ui) {}
    HudHintIcons(const HudHintIcons&) = delete;
    HudHintIcons& operator=(const HudHintIcons&) = delete;

    // Enters every slot below the HUD (inactive ones included), each id once.
    void RegisterSlots();
    bool HasSlots() const { return mRegistered; }
    HintIconSlotHandler* Slot(Logic::HintIconSlot slot) const;
    // The PlayStation set under PlayStation hardware, else the Xbox set; then the level logic shows
    // the slots of its active control state again.
    void UpdateSet();
    LabeledIconSet* CurrentSet() const { return mCurrentSet.get(); }
    void Show(Logic::HintIconSlot slot, std::string_view iconName);
    void Hide(Logic::HintIconSlot slot);
    void HideAll();
    void Localize(Localization::LanguageManager& manager);

  private:
    GameUI& mUi;
    bool mRegistered = false;
    std::map<Logic::HintIconSlot, Engine::Handle<HintIconSlotHandler>> mSlots;
    std::shared_ptr<LabeledIconSet> mCurrentSet;
};

}  // namespace Brakk::Game::UI
