// The logic's small test level with the game's content, physics, the engine's input driven by virtual
// input, and a camera over the hall: the sofa to saw (a dexterity game), a drawer holding a key (a reel
// game) and a chest to hide in (a balance game). The level's input controller is played by a small
// adapter over the engine's input, as the game's own would read it.

#pragma once

#include "logic/LogicFixture.h"

#include "minigames/HideMiniGame.h"
#include "minigames/MiniGameHandler.h"
#include "minigames/SearchMiniGame.h"
#include "minigames/TrickMiniGame.h"

#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace Brakk::Game::MiniGames::Testing {

using Logic::InputDevice;

// The level's input as the input controller gives it: the device used last; the move axis from the
// arrow keys and the controller's left stick; the camera-pan axis as the test sets it.
class TestLevelInput : public Logic::ILevelInput {
  public:
    explicit TestLevelInput(Engine::Input& input) : mInput(input) {}
    void SetState(Logic::InputState state) override { mState = state; }
    Logic::InputState State() const override { return mState; }
    Logic::InputAction NextAction() override { return Logic::InputAction::None; }
    InputDevice CurrentDevice() const override;
    Engine::Vec2 MoveAxis() const override;
    Engine::Vec2 CameraPanAxis() const override { return pan + panKeys; }
    Engine::Vec2 CameraPanKeyAxis() const override { return panKeys; }
    bool WasAnyMouseButtonPressed() const override { return mInput.AnyMouseButtonPressed(); }
    bool IsFingerUsingCamera(std::int64_t) const override { return false; }
    bool IsPointOverUi() const override { return false; }
    Engine::Vec2 MousePosition() const override { return mInput.MousePosition(); }

    Engine::Vec2 pan{0, 0};      // a mouse at the screen's edge
    Engine::Vec2 panKeys{0, 0};  // the camera-pan keys

  private:
    Engine::Input& mInput;
    Logic::InputState mState = Logic::InputState::Game;
};

class MiniGameFixture : public Logic::Testing::LogicFixture {
  public:
    explicit MiniGameFixture(bool draw = false, int width = 1920, int height = 1080);
    ~MiniGameFixture();

    // Makes the level's three mini games and starts the level.
    void StartLevel();
    // The player starts each game as a level does: sawing the sofa, taking from the drawer, hiding.
    TrickMiniGame* StartTrick();
    SearchMiniGame* StartSearch();
    HideMiniGame* StartHide();
    template <class T>
    T* Current() const {
        return dynamic_cast<T*>(logic->CurrentMiniGame());
    }
    // Where a world point is on the screen, in window pixels.
    Engine::Vec2 ScreenOf(Engine::Vec3 world) const;
    // Runs a frame under virtual input.
    void Frame() { play->Frames(1); }
    void UseController();
    bool ActionStarted(GameEntity* entity, std::string_view action) const;

    Engine::Input* input = nullptr;
    Engine::Renderer* renderer = nullptr;
    Engine::Camera* camera = nullptr;
    std::unique_ptr<Engine::VirtualInput> play;
    std::unique_ptr<TestLevelInput> levelInput;
    Item* drawer = nullptr;
    Item* chest = nullptr;
    std::shared_ptr<InventoryItem> key;
    MiniGameHandler* sofaGame = nullptr;
    MiniGameHandler* drawerGame = nullptr;
    MiniGameHandler* chestGame = nullptr;
    std::vector<std::string> errors;
    std::vector<std::string> actionsStarted;
};

}  // namespace Brakk::Game::MiniGames::Testing
