/*
 * Passes a click on to the mini game that owns the button, found once at creation and held by
 * handle.
 */
#include "minigames/widget/ClickButtonWorldUI.h"

#include "minigames/MiniGameBase.h"
#include "minigames/widget/DragArea.h"

#include "engine/scene/Node.h"

namespace Brakk::Game::MiniGames::Widget {

ClickButtonWorldUI::ClickButtonWorldUI() {
    SetLayer(std::string(DragArea::MiniGameLayerName));
}

void ClickButtonWorldUI::OnCreated() {
    // An assigned game takes precedence over the parent search. If neither yields one, clicks
    // close nothing.
    if (mMasterMiniGame) return;
    if (auto* game = GetNode().GetComponentInParent<MiniGameBase>())
        mMasterMiniGame = game->GetHandle<MiniGameBase>();
}

void ClickButtonWorldUI::TryCloseMinigame() {
    if (MiniGameBase* game = MasterMiniGame()) game->CloseGame();
}

void ClickButtonWorldUI::OnPointerClick(Engine::PointerEvent& e) {
    TryCloseMinigame();
    PointerTarget::OnPointerClick(e);
}

}  // namespace Brakk::Game::MiniGames::Widget
