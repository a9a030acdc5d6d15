#pragma once
// The in-level UI over the logic's small test level: the game's HUD template on the level's engine, an
// input controller for the UI that reports the device the test chooses, and, when asked, an offscreen
// picture of the HUD over the living room of the house.

#include "UIRig.h"

#include "logic/LogicFixture.h"

#include "flow/input/HudServices.h"
#include "ui/hud/GameUI.h"

#include "engine/render/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace Brakk::Game::UI::Testing {

// The input controller's pending pointer action and game state, as the HUD sees them.
class RigPointerInput : public IHudPointerInput {
  public:
    void SetPendingPointerAction(Logic::InputAction action) override { pending.push_back(action); }
    bool IsGameStateActive() const override { return gameState; }
    void SetGameState(bool active) {
        gameState = active;
        OnGameStateActive.Raise(active);
    }
    std::vector<Logic::InputAction> pending;
    bool gameState = true;
};

struct HudRig {
    Logic::Testing::LogicFixture level;
    Engine::Renderer* renderer = nullptr;
    Engine::Input* input = nullptr;
    RigInput* uiInput = nullptr;
    RigPointerInput pointer;
    GameUI* hud = nullptr;
    std::vector<std::string> errors;

    HudRig(InputDevice device, glm::ivec2 size = {1920, 1080}, bool draw = false);
    ~HudRig();

    // Puts the saw (a picture of its own) and `extra` more items into Jasko's pockets.
    void GiveJaskoItems(int extra);
    // The living room behind the HUD, around Jasko.
    void StageLivingRoom();
    void Frames(int n);
    std::shared_ptr<InventoryItem> Item(const std::string& name, const std::string& pretty,
                                        const char* sprite);
};

}  // namespace Brakk::Game::UI::Testing
